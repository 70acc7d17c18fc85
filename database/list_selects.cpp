#include "database/list_selects.h"
