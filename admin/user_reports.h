#pragma once

// The users' own reports. A report is a code of the type "USER_REP" (dictionary S_USER_REP) with a
// description and a place in the main menu:
// - `TO_USER_REP_DEF` ("O_USER_REP_DEF") keeps the definition; its save writes the menu item
//   "Q_<module>_<company>_<id>" under the chosen father item (opening "O_Q_User_Rep" with the report id)
//   and, when missing, the report's criteria file "UREP/Q_<module>_<company>_<id>.URQ" (from/to code,
//   from/to date) and an empty layout file "UREP/R_<module>_<company>_<id>.URP"; existing files are
//   never touched. Its delete removes the menu item, the files stay.
// - `TO_Q_User_Rep` ("O_Q_User_Rep", from the menu item) builds its criteria controls from the
//   criteria file and fires `TO_R_User_Rep` ("O_R_USER_REP"), which builds its report from the layout
//   file (the layout reader's rules: names inside the data folder, each statement one read-only
//   SELECT, criteria bound).
// The layout files carry statements the program runs: writing a definition (its row, its menu item,
// its files) is an administrator's or a module super user's, checked in the services. While the
// report is generated no message box shows (a report's queries must not stop it); before and after,
// boxes show as always.
//
// User-interface thread only.

#include <deque>
#include <string>
#include <string_view>

#include "forms/de_form.h"
#include "forms/form_decl.h"
#include "reporting/forms/ro_form.h"
#include "reporting/forms/rq_form.h"

namespace zyl {

inline constexpr T_Result NO_MENU_CHOSEN = -1095;     // "No Menu choosen"
inline constexpr T_Result REP_OF_OTHER_MODULE = -1166;  // the report belongs to another module

// A report id names files: letters, digits and "_" only.
bool Valid_User_Rep_Id(std::string_view rep_id);
// The menu item's id: "Q_" + module + "_" + company + "_" + report id.
std::string User_Rep_Menu_Id(std::string_view session_id, std::string_view module_id, std::string_view rep_id);
// The files' names relative to the data folder.
std::string User_Rep_Criteria_File(std::string_view session_id, std::string_view module_id, std::string_view rep_id);
std::string User_Rep_Layout_File(std::string_view session_id, std::string_view module_id, std::string_view rep_id);

// The menu item of the report under the father item, written or replaced.
T_Result Save_Rep_Menu(std::string_view session_id, std::string_view module_id, std::string_view rep_id,
                       std::string_view aname, std::string_view lname, std::string_view father_id);
// The default criteria file and an empty layout file, each only when missing.
T_Result Ensure_Rep_Files(std::string_view session_id, std::string_view module_id, std::string_view rep_id);
// The menu item removed.
T_Result Delete_Rep_Menu(std::string_view session_id, std::string_view module_id, std::string_view rep_id);

class TO_USER_REP_DEF : public O_DEForm {
 public:
  explicit TO_USER_REP_DEF(platform::Component* owner);
  O_Control* Ctrl(std::string_view id) const;
  // The father item's id and captions from the report's stored menu item.
  void Load_Father_Menu();

 private:
  T_Logic O_DEFrmProp1Before_Save();
  T_Logic O_DEFrmProp1After_Save();
};

class TO_Q_User_Rep : public O_RQForm {
 public:
  explicit TO_Q_User_Rep(platform::Component* owner);
  // The report's id (the menu item's parameter).
  std::string Rep_Id() const;
  O_ROForm* GetROForm();

 private:
  void O_RQFrmProp1StartForm();
  // The controls of the criteria file (kept: the controls refer to their declarations).
  T_Form_Decl f_decl;
  std::deque<std::string> f_texts;
};

class TO_R_User_Rep : public O_ROForm {
 public:
  explicit TO_R_User_Rep(platform::Component* owner);
  ~TO_R_User_Rep() override;
  std::string rep_id;
  // Whether the layout file was read.
  bool Layout_Loaded() const { return f_loaded; }

 private:
  void O_ROFrmProp1StartForm();
  void End_Silence();
  bool f_loaded = false;
  bool f_started = false;
  bool f_silent = false;  // silent mode pushed for the generation running
};

void Register_User_Report_Forms();
void Unregister_User_Report_Forms();

}  // namespace zyl
