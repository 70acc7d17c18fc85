#include "foundation/machine.h"
