#include "dictionary/ctrl_security.h"
