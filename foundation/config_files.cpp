#include "foundation/config_files.h"
