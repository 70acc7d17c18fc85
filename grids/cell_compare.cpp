/*
 * Reads both cells as long doubles or as strings and compares those, so the answer is exactly -1,
 * 0 or 1.
 */
#include "grids/cell_compare.h"

#include "foundation/values.h"

namespace zyl {

int Compare_Cell_Values(T_Data_Type type, const O_Value& a, const O_Value& b) {
  switch (type) {
    case T_Data_Type::IS_NUMBER: {
      const long double x = a.AsNum(), y = b.AsNum();
      return x < y ? -1 : (y < x ? 1 : 0);
    }
    default: {
      const std::string x = a.AsText(), y = b.AsText();
      return x.compare(y) < 0 ? -1 : (x == y ? 0 : 1);
    }
  }
}

}  // namespace zyl
