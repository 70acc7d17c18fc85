#include "dictionary/login.h"
