#include "foundation/enums.h"
