#include "foundation/sys_params.h"
