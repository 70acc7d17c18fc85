#include "dictionary/periods.h"
