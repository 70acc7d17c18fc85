#include "database/joins.h"
