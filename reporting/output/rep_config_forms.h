#pragma once

// The two small forms of report configurations:
//   TRep_Config_Caption  the caption of a configuration saved as new ("Copy_Ctrl", 40 characters);
//                        `Ask_Rep_Config_Caption` shows it modally and answers the accepted text.
//   TChoose_Rep_Config   ("CHOOSE_REP_CONFIG") the company's other configurations of a report form
//                        in the running module, the default one left out; OK (also a double click
//                        or Enter) picks the selected entry, the first when none is selected.
// Both are shown through the program's modal host, so tests script them by name.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"
#include "platform/ui/form.h"

namespace zyl {

namespace platform {
class Edit;
class ListBox;
class PushButton;
}  // namespace platform

class TRep_Config_Caption : public platform::Form {
 public:
  explicit TRep_Config_Caption(platform::Component* owner, T_Language language);
  platform::Edit* Rep_Config_Caption_Ctrl = nullptr;
  platform::PushButton* Accept_Btn = nullptr;
  platform::PushButton* Cancel_Btn = nullptr;
  T_Logic Accepted = LOGIC_FALSE;
  void Adjust_Form() {}
};

// The caption typed when the user accepts; empty otherwise.
std::string Ask_Rep_Config_Caption(std::string_view session_id, T_Language language);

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
