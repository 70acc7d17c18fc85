#pragma once

// The filter definition form `TB_GL_FILTER` (form id "B_GL_FILTER", menu item `B_GL_FILTER`): a
// filter's code and names, and its items built with the choices of the form: a condition from the
// chosen dictionary ("Object"), operator and value ("&Add"; a code of the dictionary must exist, the
// same condition twice is refused), a connective or parenthesis ("Add ( And &Or )"), "&Remove" of
// the chosen item and "Cl&ear" of all. F2 runs the expression check (ledger/gl_filters.h) and
// stores the filter with its items; loading a stored code shows its items again.

#include <string>
#include <string_view>
#include <vector>

#include "forms/de_form.h"
#include "ledger/gl_filters.h"

namespace zyl {

namespace platform {
class ListBox;
}

class O_ComboBox;
class O_Control;

// The operator choice and the connective choice ("AND", "OR", "(", ")" as their stored values) of the
// forms that build filter items, the first item chosen.
void Fill_Filter_Choices(O_ComboBox* operators, O_ComboBox* connectives);
// The connective or parenthesis of the connective choice's value; false for none.
bool Filter_Connective_Of(std::string_view code, T_Filter_Kind& kind);
// The items' display lines in the language, read in its direction.
void Show_Filter_Items(platform::ListBox& list, const std::vector<T_Filter_Item>& items, T_Language language);

class TB_GL_FILTER : public O_DEForm {
 public:
  explicit TB_GL_FILTER(platform::Component* owner);

  O_Control* Ctrl(std::string_view id) const;
  O_ComboBox* Combo(std::string_view id) const;
  platform::ListBox& Items_List() const { return *f_list; }
  const std::vector<T_Filter_Item>& Items() const { return f_items; }

  // The buttons' work.
  void Add_Condition();
  void Add_Connective();
  void Remove_Item();
  void Clear_Items();

  T_Result Activate_Form() override;
  void Clear_Form() override;
  T_Result Copy_Flds2Form(const O_Flds& record) override;
  T_Result Save_Form2Disk() override;
  T_Result Del_Master_Rec() override;
  void Language(T_Language language) override;
  using O_DEForm::Language;
  std::string Form_Name() const override { return "B_GL_FILTER"; }

 protected:
  void Set_Form_Defaults() override;
  T_Result Do_Before_Save() override;

 private:
  void Fill_Choices();
  void Show_Items();
  void Show_Filter_Message(T_Result code);

  platform::ListBox* f_list = nullptr;
  std::vector<T_Filter_Item> f_items;
  bool f_started = false;
};

}  // namespace zyl
