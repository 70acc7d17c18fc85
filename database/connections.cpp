#include "database/connections.h"
