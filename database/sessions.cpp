#include "database/sessions.h"
