#include "foundation/globals.h"
