#include "dictionary/master_class.h"
