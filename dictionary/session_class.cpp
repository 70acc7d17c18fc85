#include "dictionary/session_class.h"
