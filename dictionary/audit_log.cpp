#include "dictionary/audit_log.h"
