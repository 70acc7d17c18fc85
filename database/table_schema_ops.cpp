#include "database/table_schema_ops.h"
