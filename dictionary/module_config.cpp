#include "dictionary/module_config.h"
