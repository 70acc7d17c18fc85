#include "dictionary/numbering.h"
