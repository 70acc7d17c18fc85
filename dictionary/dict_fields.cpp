#include "dictionary/dict_fields.h"
