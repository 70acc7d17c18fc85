#include "database/system_tables.h"
