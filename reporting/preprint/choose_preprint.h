#pragma once

// TChoose_Preprint ("CHOOSE_PREPRINT"): the choice among a form's pre-printed layouts when its list
// names several. A check list of the layouts' descriptions in the form's language; "Select ALL"
// checks every row; OK (also a double click or Enter) prints on every checked layout from the top,
// one after the other, and refuses with "Data is empty" when none is checked; Cancel prints nothing.
// To the printer the checked layouts make one job (one dialog, each layout's sheets in turn); to
// PDF one file. The files written by all the checked layouts come back together. Shown through the program's
// modal host, so tests script it by name.

#include <string>
#include <vector>

#include "foundation/enums.h"
#include "platform/ui/form.h"
#include "reporting/preprint/form_layout.h"

namespace zyl {

namespace platform {
class CheckListBox;
class PushButton;
}  // namespace platform

class TChoose_Preprint : public platform::Form {
 public:
  TChoose_Preprint(O_Form& form, T_Printing_Device device, std::vector<O_Form_Preprint> entries);
  platform::CheckListBox* ITEMS_LIST = nullptr;
  platform::PushButton* OK_Btn = nullptr;
  platform::PushButton* Cancel_Btn = nullptr;
  platform::PushButton* SELECT_ALL_BTN = nullptr;
  T_Logic OK_Close = LOGIC_FALSE;
  // The caller's file names in, the files written out.
  std::vector<std::string> Print2File_Name_List;

  void OK_BtnClick();
  void Cancel_BtnClick();
  void SELECT_ALL_BTNClick();
  void key_up(std::uint16_t& key, platform::ShiftState shift) override;

 private:
  std::string Layout_File(const O_Form_Preprint& entry) const;
  void Print_In_One_Job(const std::vector<std::size_t>& chosen);

  O_Form& Form;
  T_Printing_Device Print_Device;
  std::vector<O_Form_Preprint> Entries;
};

}  // namespace zyl
