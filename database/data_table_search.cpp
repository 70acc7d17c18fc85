#include "database/data_table_search.h"
