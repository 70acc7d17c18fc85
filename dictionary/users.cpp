#include "dictionary/users.h"
