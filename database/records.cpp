#include "database/records.h"
