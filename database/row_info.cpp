#include "database/row_info.h"
