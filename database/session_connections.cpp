#include "database/session_connections.h"
