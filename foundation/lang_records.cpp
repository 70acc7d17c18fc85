#include "foundation/lang_records.h"
