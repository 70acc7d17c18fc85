#include "foundation/scramble.h"
