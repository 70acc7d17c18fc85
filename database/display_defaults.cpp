#include "database/display_defaults.h"
