#include "dictionary/basic_class.h"
