#include "database/table_registry.h"
