#pragma once

// The batch approval form ("O_POST_DICT_DATA", system tools, "Approve Documents"): a user with an
// approval level picks one of the voucher dictionaries he approves in the form's module, and either a
// range of document numbers (boxes bound to that dictionary: its search, first and last code, names)
// or of dates (the date type over the two dates, as on every criteria form), or documents ticked one
// by one in a loaded list; PROCESS raises them to his level
// or takes them back one level below it (batch_approval.h does the work and its checks). The next
// level's users are told by internal mail. User-interface thread only.

#include <string>
#include <string_view>
#include <vector>

#include "forms/process_form.h"
#include "messaging/batch_approval.h"

namespace zyl {

class O_ComboBox;
class O_Control;
class O_Column;
class O_Grid;

class TO_POST_DICT_DATA : public O_PForm {
 public:
  explicit TO_POST_DICT_DATA(platform::Component* owner);

  O_Control* Ctrl(std::string_view id) const;
  O_ComboBox* Combo(std::string_view id) const;
  O_Grid* Grid() const { return f_grid; }

  // The chosen dictionary (empty while none) and the user's standing for it.
  const std::string& Dict_Id() const { return f_dict_id; }
  int F_User_Level = 0;
  int F_Max_Close_Level = 0;
  t_user_approve_type F_User_approve_type = t_user_approve_type::uatNone;

  void O_DEFrmProp1StartForm();
  void DICT_CTRLChangeValue();
  // The first and the last code of the range (LOGIC_FALSE refused, said).
  T_Logic FROM_IDValidate(O_Control& code);
  T_Logic TO_IDValidate(O_Control& code);
  void Post_TypeChangeValue();
  void Select_FromChangeValue();
  void CLOSE_LEVELValidate();
  void Load_BtnClick();
  // PROCESS: the range or the ticked documents moved; 0 or the first failure (said).
  T_Result O_PFrmProp1DoIt();

 protected:
  void Set_Form_Defaults() override;

 private:
  O_Column* Col(std::string_view id) const;
  std::string Choice(std::string_view combo_id) const;
  T_Approval_Range Range() const;
  void Tick(int row, bool approved);
  T_Logic Range_End_Validate(O_Control& code, bool first);
  O_Grid* f_grid = nullptr;
  std::string f_dict_id;
  std::vector<T_Approval_Doc> f_docs;
};

}  // namespace zyl
