#include "dictionary/perms.h"
