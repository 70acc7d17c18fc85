#include "foundation/messages.h"
