#pragma once

// The voucher preview of the processes that can run "Preview Only" (currency differences,
// distribution, the modules' document vouchers): their vouchers are written into the preview tables
// under this program instance's marker (`GL_Instance_Marker_Name`), then shown by the preview
// report, which removes them again when it is closed. The report lives above the ledger: the ledger
// reports' registration installs the road that shows it; without one the process says the preview
// is not available.
//
// User-interface thread only.

#include <functional>
#include <string_view>

namespace zyl {

class o_preForm;

// Shows the previewed vouchers of the marker, in the caller's language, for the caller (the report's
// criteria form belongs to the caller and goes with it).
using T_JV_Preview_Show = std::function<void(o_preForm& caller, std::string_view marker)>;
void Set_JV_Preview_Show(T_JV_Preview_Show show);
// The preview of this instance's vouchers, or "not available" when no report is installed.
void Show_JV_Preview(o_preForm& caller);

}  // namespace zyl
