#include "dictionary/dict_entry.h"
