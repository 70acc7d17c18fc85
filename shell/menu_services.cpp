#include "shell/menu_services.h"
