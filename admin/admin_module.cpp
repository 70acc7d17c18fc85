#include "admin/admin_module.h"

#include "admin/system_dict.h"

namespace zyl {

T_Result Start_Admin_Module() {
  return Create_System_Dict();
}

void Stop_Admin_Module() {
  Free_System_Dict();
}

}  // namespace zyl
