#include "foundation/param_list.h"
