#include "dictionary/companies.h"
