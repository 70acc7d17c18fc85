#include "dictionary/properties.h"
