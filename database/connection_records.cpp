#include "database/connection_records.h"
