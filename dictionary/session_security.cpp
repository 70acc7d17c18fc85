#include "dictionary/session_security.h"
