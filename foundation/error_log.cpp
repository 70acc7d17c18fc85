#include "foundation/error_log.h"
