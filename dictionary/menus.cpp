#include "dictionary/menus.h"
