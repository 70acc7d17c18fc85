#include "database/schema.h"
