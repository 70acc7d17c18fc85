#include "dictionary/suites.h"
