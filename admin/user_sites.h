#pragma once

// The sites users may see, per company: rows of S_USER_SITE_TBL (COMP_ID the running company,
// OBJ_TYPE "U", USER_ID, SITE_ID, VIEW_TYPE "0" Show). The form `TO_User_Sites` (form id
// O_USER_SITES, System Tools "User Sites") edits them by user (the sites of one user) or by site (the
// users of one site); PROCESS replaces that user's or that site's rows in one unit of work and
// reloads the logged-in user's sites. Written by an administrator or a module super user only.

#include <string>
#include <string_view>
#include <vector>

#include "forms/pre_form.h"
#include "foundation/text.h"

namespace zyl {

namespace platform {
class Edit;
class PushButton;
class RadioGroup;
}  // namespace platform

class O_Custom_Grid;

// By user: the sites of the user `id`; by site: the users of the site `id`.
T_Result Load_User_Sites(std::string_view session_id, bool by_site, std::string_view id, T_Strings& others);
// Replaces them: 0, the refusal, -1225 for an unknown user, -1130 for a value listed twice, or the
// first failing write (nothing written then).
T_Result Save_User_Sites(std::string_view session_id, bool by_site, std::string_view id, const T_Strings& others);

class TO_User_Sites : public o_preForm {
 public:
  explicit TO_User_Sites(platform::Component* owner);

  platform::RadioGroup* Entry_Type() const { return f_entry; }
  platform::Edit* Id_Box() const { return f_id; }
  O_Custom_Grid* Grid() const { return f_grid; }
  platform::PushButton* Process_Button() const { return f_process; }
  bool By_Site() const;
  // The id entered: its rows into the grid; 0 or the answer (shown).
  T_Result IDValidate();
  // PROCESS: 0 (the form cleared) or the answer (shown).
  T_Result O_PFrmProp1DoIt();

  void Language_Changed(T_Language) override { Take_Language(); }

 private:
  void Take_Language();
  void Clear_Grid();
  platform::RadioGroup* f_entry = nullptr;  // children the form owns
  platform::Edit* f_id = nullptr;
  O_Custom_Grid* f_grid = nullptr;
  platform::PushButton* f_process = nullptr;
};

}  // namespace zyl
