#pragma once

// What the system and the user configuration forms share: a process form whose process button saves
// and closes ("Save Data  and Exit"), built from its declaration, carrying the messaging settings'
// controls and test buttons (messaging_ctrls.h).

#include <string_view>

#include "forms/form_decl.h"
#include "forms/process_form.h"

namespace zyl {

// The pages both configuration forms open with: the basic settings and the general parameters.
inline constexpr const char* kConfig_Basic_Page = "BASIC_PAGE";
inline constexpr const char* kConfig_Gen_Page = "GEN_PAGE";

class O_Config_Form_Base : public O_PForm {
 public:
  O_Control* Ctrl(std::string_view id) const;

  // The start: the stored settings into the controls.
  virtual void Start_Config_Form() = 0;
  // The process: 0, or the refusal or first failure (nothing written then).
  virtual T_Result Save_Config() = 0;

 protected:
  // The form of that component name, on its declaration (which must outlive it).
  O_Config_Form_Base(platform::Component* owner, const T_Form_Decl& decl, std::string_view name);
};

}  // namespace zyl
