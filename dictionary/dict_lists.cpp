#include "dictionary/dict_lists.h"
