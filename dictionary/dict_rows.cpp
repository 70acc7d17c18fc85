#include "dictionary/dict_rows.h"
