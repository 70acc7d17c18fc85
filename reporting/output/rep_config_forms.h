#pragma once

// The small forms of report configurations (the caption of one saved as new is asked with
// `Ask_Rep_Config_Caption` of forms/saved_keys.h, the form engine's caption dialog):
//   TChoose_Rep_Config   ("CHOOSE_REP_CONFIG") the company's other configurations of a report form
//                        in the running module, the default one left out; OK (also a double click
//                        or Enter) picks the selected entry, the first when none is selected.
// Both are shown through the program's modal host, so tests script them by name.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"
#include "forms/saved_keys.h"
#include "platform/ui/form.h"

namespace zyl {

namespace platform {
class Edit;
class ListBox;
class PushButton;
}  // namespace platform

class TChoose_Rep_Config : public platform::Form {
 public:
  TChoose_Rep_Config(platform::Component* owner, std::string_view session_id);
  platform::ListBox* ITEMS_LIST = nullptr;
  platform::PushButton* OK_Btn = nullptr;
  platform::PushButton* Cancel_Btn = nullptr;
  std::string Running_Module_Id;
  std::string Rep_Form_name;
  std::string Rep_Config_Id;
  T_Logic OK_Close = LOGIC_FALSE;

  // Fills the list (values bound) in the language; answers the number of entries.
  int Start(T_Language language);
  void OK_BtnClick();
  void Cancel_BtnClick();
  void key_up(std::uint16_t& key, platform::ShiftState shift) override;

 private:
  std::string f_session_id;
  std::vector<std::string> f_keys;
};

}  // namespace zyl
