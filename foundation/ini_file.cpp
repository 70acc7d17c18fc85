#include "foundation/ini_file.h"
