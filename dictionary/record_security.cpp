#include "dictionary/record_security.h"
