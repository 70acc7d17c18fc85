#include "database/query.h"
