#include "foundation/code_records.h"
