#include "database/fields.h"
