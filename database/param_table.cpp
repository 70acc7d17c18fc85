#include "database/param_table.h"
