/*
 * Keeps the installed dialog maker in a function-local static, so it exists whenever the first
 * caller reaches it.
 */
#include "forms/extra_obj_filter.h"

namespace zyl {

namespace {

T_Extra_Obj_Filter_Maker& Maker() {
  static T_Extra_Obj_Filter_Maker maker;
  return maker;
}

}  // namespace

void Set_Extra_Obj_Filter_Maker(T_Extra_Obj_Filter_Maker maker) { Maker() = std::move(maker); }

std::unique_ptr<O_Extra_Obj_Filter> Make_Extra_Obj_Filter() { return Maker() ? Maker()() : nullptr; }

}  // namespace zyl
