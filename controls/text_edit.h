#pragma once

// O_Text_EDIT: the captioned edit for free text that keeps one value per language (names and
// descriptions: the Arabic value in the first-language buffer, the Latin one in the other), with
// the edit base's search button. The box shows the value of the control's language. A letter case
// chosen for the box applies to left-to-right languages only: right-to-left text keeps its letters
// as typed.

#include "controls/pre_edit.h"
#include "platform/ui/edits.h"

namespace zyl {

class O_Text_EDIT : public O_PreEDIT {
 public:
  explicit O_Text_EDIT(platform::Component* owner);

  platform::EditCharCase CharCase() const { return F_CharCase; }
  void CharCase(platform::EditCharCase char_case);

  void Set_Ctrl_Type() override;
  using O_PreEDIT::Language;
  void Language(T_Language language) override;

 private:
  void Apply_Char_Case();
  platform::EditCharCase F_CharCase = platform::EditCharCase::ecNormal;
};

}  // namespace zyl
