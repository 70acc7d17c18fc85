#include "foundation/code_format.h"
