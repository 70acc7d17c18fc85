/*
 * Holds one replaceable callback in a function-local static and passes it the caller and the
 * instance's marker; while it is empty, the caller gets the not-available notice.
 */
#include "ledger/jv_preview.h"

#include <utility>

#include "forms/med_form.h"
#include "forms/pre_form.h"
#include "ledger/jv_class.h"

namespace zyl {

namespace {

T_JV_Preview_Show& Preview_Show() {
  static T_JV_Preview_Show show;
  return show;
}

}  // namespace

void Set_JV_Preview_Show(T_JV_Preview_Show show) { Preview_Show() = std::move(show); }

void Show_JV_Preview(o_preForm& caller) {
  if (!Preview_Show()) {
    Show_Not_Available(caller);
    return;
  }
  Preview_Show()(caller, GL_Instance_Marker_Name());
}

}  // namespace zyl
