#include "dictionary/ctrl_services.h"
