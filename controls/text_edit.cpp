/*
 * Sets up the free-text edit and applies its letter case again when the case or the language
 * changes.
 */
#include "controls/text_edit.h"

namespace zyl {

O_Text_EDIT::O_Text_EDIT(platform::Component* owner) : O_PreEDIT(owner) {
  Set_Ctrl_Type();
  F_Single_Value = LOGIC_FALSE;
  Data_Type(T_Data_Type::IS_TEXT);
  SizeInChar(100);
}

void O_Text_EDIT::Set_Ctrl_Type() {
  Ctrl_Type(T_Control_Type::IS_TEXT_EDIT);
}

void O_Text_EDIT::CharCase(platform::EditCharCase char_case) {
  F_CharCase = char_case;
  Apply_Char_Case();
}

void O_Text_EDIT::Language(T_Language language) {
  O_PreEDIT::Language(language);
  Apply_Char_Case();
}

void O_Text_EDIT::Apply_Char_Case() {
  // F_CharCase itself is kept, so returning to a left-to-right language restores the chosen case.
  edit_->set_char_case(right2left() ? platform::EditCharCase::ecNormal : F_CharCase);
}

}  // namespace zyl
