#include "database/data_table.h"
