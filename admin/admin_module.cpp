#include "admin/admin_module.h"

namespace zyl {

T_Result Start_Admin_Module() { return 0; }

void Stop_Admin_Module() {}

}  // namespace zyl
