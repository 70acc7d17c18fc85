#include "database/query_prepare.h"
