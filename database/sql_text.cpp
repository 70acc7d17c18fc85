#include "database/sql_text.h"
