#include "dictionary/detail_class.h"
