#pragma once

// The user permissions report `TQ_SYS_USER_PERM` (form id Q_SYS_USER_PERM, "User Permissions
// Report"): the range of users (or groups), all modules or the main module, and the lines of
// perm_report.h shown in a read-only grid: per user a header line (id, name, type, status), its groups
// (or a group's users), then one line per menu item with an "X" under each kind granted. Printing
// says it is not available in this version.

#include <string>
#include <string_view>
#include <vector>

#include "admin/perm_report.h"
#include "forms/pre_form.h"

namespace zyl {

namespace platform {
class CheckBox;
class Edit;
class PushButton;
class RadioGroup;
}  // namespace platform

class O_Custom_Grid;

class TQ_SYS_USER_PERM : public o_preForm {
 public:
  explicit TQ_SYS_USER_PERM(platform::Component* owner);

  platform::Edit* From_Box() const { return f_from; }
  platform::Edit* To_Box() const { return f_to; }
  platform::CheckBox* All_Modules() const { return f_all; }
  platform::RadioGroup* Choice() const { return f_choice; }
  O_Custom_Grid* Grid() const { return f_grid; }
  platform::PushButton* Button(std::string_view name) const;

  // "Show": the lines for the criteria into the grid; 0 or the service's code.
  T_Result Show_Report();
  const std::vector<T_Perm_Report_Block>& Blocks() const { return f_blocks; }

  void Language_Changed(T_Language) override { Take_Language(); }

 private:
  void Take_Language();
  void Fill_Grid();
  platform::Edit* f_from = nullptr;  // children the form owns
  platform::Edit* f_to = nullptr;
  platform::CheckBox* f_all = nullptr;
  platform::RadioGroup* f_choice = nullptr;
  O_Custom_Grid* f_grid = nullptr;
  std::vector<T_Perm_Report_Block> f_blocks;
};

}  // namespace zyl
