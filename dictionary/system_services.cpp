#include "dictionary/system_services.h"
