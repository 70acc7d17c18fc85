#include "foundation/basic_session.h"
