#include "foundation/captions.h"
