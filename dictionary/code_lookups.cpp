#include "dictionary/code_lookups.h"
