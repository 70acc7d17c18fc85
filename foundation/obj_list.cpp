#include "foundation/obj_list.h"
