#include "dictionary/business_object.h"
