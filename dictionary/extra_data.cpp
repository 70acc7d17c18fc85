#include "dictionary/extra_data.h"
