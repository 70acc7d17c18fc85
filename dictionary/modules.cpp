#include "dictionary/modules.h"
