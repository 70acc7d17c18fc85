// The administration's road through the real program (SQLite and MariaDB). First run: the
// administrator sets his first password at the first log-in, then in the main window opens the
// group form from System Tools and saves group TELLERS, opens the user form, types user CLERK2 with
// a password that keeps the rules, puts him in TELLERS, grants Print on the General Reports branch
// in the permission editor and saves with F2; the permissions report then shows "X" under Print and
// Access. Second run: CLERK2 logs in with his password and finds the granted reports open to him,
// while the accounts item and the users form (neither granted) answer "User Has No Permission"
// (-1088). The administrator also denies CLERK2 the cost centre 200 in "User Data Security" (System
// Tools) and makes SUPER2 a super user: CLERK2's cost-centre search lists 100 but not 200, and in a
// third run SUPER2, who may open the users form, is refused the administrator 001 (-1280).
//
// Each run is a child process of this test program (see ../shell/child_road.h).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../database/db_fixture.h"
#include "../reporting/column_cells.h"
#include "../shell/child_road.h"
#include "admin_program.h"
#include "search_listing.h"
#include "admin/admin_module.h"
#include "admin/due_alarms.h"
#include "admin/data_security_form.h"
#include "admin/form_menu_security.h"
#include "admin/perm_report_form.h"
#include "admin/permission_form.h"
#include "admin/text_list_report.h"
#include "admin/user_form.h"
#include "database/param_table.h"
#include "database/records.h"
#include "forms/med_form.h"
#include "forms/popup_menu.h"
#include "foundation/basic_session.h"
#include "foundation/globals.h"
#include "foundation/message_box.h"
#include "foundation/scramble.h"
#include "grids/custom_grid.h"
#include "ledger/gl_code_form.h"
#include "ledger/gl_forms.h"
#include "ledger/gl_search_forms.h"
#include "grids/search_grid.h"
#include "controls/data_control.h"
#include "dictionary/dict_entry.h"
#include "foundation/text.h"
#include "ledger/gl_system.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edits.h"
#include "platform/ui/graphics.h"
#include "platform/ui/keys.h"
#include "platform/ui/lists.h"
#include "platform/ui/simulated_input.h"
#include "shell/active_menu.h"
#include "shell/main_module.h"
#include "shell/program.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

namespace fs = std::filesystem;
namespace vk = platform::vk;
using test_road::Report;

constexpr const char* kClerk_Password = "Clerk#2024x";
constexpr const char* kSuper_Password = "Super#2024x";

// Every message shown is reported and answered yes; the texts are kept.
std::shared_ptr<std::vector<std::string>> Record_Messages(const fs::path& report) {
  auto shown = std::make_shared<std::vector<std::string>>();
  Set_Message_Dialog([shown, report](T_Language, const std::string& text, const std::string&, T_Msg_Dlg_Kind) {
    Report(report, "message: " + text);
    shown->push_back(text);
    return LOGIC_TRUE;
  });
  return shown;
}

o_preForm* Open_Item(const fs::path& report, const std::string& id) {
  auto* item = dynamic_cast<O_Active_Menu_Item*>(Active_Main_Menu().Get_Menu_Item(id));
  if (item == nullptr) {
    Report(report, "no menu item " + id);
    return nullptr;
  }
  Active_Main_Menu().Language = T_Language::LATIN;
  item->Do_Menu_Click();
  o_preForm* f = Get_Current_Open_Form();
  if (f != nullptr) {
    if (!f->visible()) f->show();
    platform::Application::instance().process_messages();
  }
  return f;
}

void Type(o_preForm& f, platform::Edit* edit, const std::string& text) {
  edit->set_focus();
  edit->select_all();
  platform::simulate_typing(f, text);
  platform::simulate_key(f, vk::kTab);
}

void Png(platform::WinControl& w, const fs::path& folder, const std::string& name) {
  platform::Application::instance().process_messages();
  platform::Bitmap shot;
  if (platform::render_control(w, shot)) shot.save_to_file((folder / (name + ".png")).string());
}

std::string Perm_Row(const std::string& menu) {
  const std::string sid = Current_Session_Id();
  return Get_Rec_Fld_Text(sid, "S_User_Perm_Tbl", "OBJ_TYPE;USER_ID;COMP_ID;MODULE_ID;MENU_ID", "PERMISSION",
                          "U;CLERK2;" + get_session_comp_id(sid) + ";GL;" + menu);
}

// The log-in window answered with the user's id and password.
void Script_Log_In(platform::ScriptedModalHost& host, const std::string& user, const std::string& password) {
  host.on_form("PASSWORD_USER_FORM", [user, password](platform::Form& f) {
    auto& dialog = dynamic_cast<TPassword_User_Form&>(f);
    dialog.User_Edit()->set_text(user);
    dialog.Password_Edit()->set_text(password);
    dialog.Check_Password();
    return dialog.modal_result();
  });
}

void Drive_Administrator(platform::ScriptedModalHost& host, const fs::path& folder, const fs::path& report) {
  const auto shown = Record_Messages(report);
  const auto step = [&](const std::string& name, bool ok) {
    Report(report, name + (ok ? " ok" : " FAILED"));
    return ok;
  };
  auto* groups = dynamic_cast<TGroup_Security_Form*>(Open_Item(report, "_GROUP_SECURITY"));
  if (!step("group form", groups != nullptr)) return;
  Type(*groups, groups->Id_Edit(), "TELLERS");
  Type(*groups, groups->Edit("LNAME"), "Tellers");
  platform::simulate_key(*groups, vk::f(2));
  if (!step("group saved", !shown->empty() && shown->back().find("saved") != std::string::npos)) return;
  groups->close();

  auto* users = dynamic_cast<TSecurity_Form*>(Open_Item(report, "_SECURITY"));
  if (!step("user form", users != nullptr)) return;
  Type(*users, users->Id_Edit(), "CLERK2");
  Type(*users, users->Edit("LNAME"), "Clerk two");
  Type(*users, users->Edit("PASSWORD"), kClerk_Password);
  Type(*users, users->Edit("VALID_PASSWORD"), kClerk_Password);
  users->Group_Grid()->astext("GROUP_ID", 1, "TELLERS");
  host.on_form("PERMISSION_FORM", [&](platform::Form& form) {
    auto& editor = dynamic_cast<TPermission_Form&>(form);
    step("branch chosen", editor.Select_Item("GL_GEN_REP"));
    platform::simulate_click(*editor.Kind_Box(T_Perm_Type::ptPRN_PERM), 8, 11);
    Png(editor, folder, "admin_road_permissions");
    platform::simulate_click(*dynamic_cast<platform::Control*>(editor.find_component("Save_Btn")));
    return 1;
  });
  platform::simulate_click(*users->Button("User_Perm_Btn"));
  Png(*users, folder, "admin_road_user");
  platform::simulate_key(*users, vk::f(2));
  if (!step("user saved", !shown->empty() && shown->back().find("saved") != std::string::npos)) return;
  const std::string sid = Current_Session_Id();
  const std::string word = Get_Rec_Fld_Text(sid, "S_USER_TBL", "OBJ_TYPE;USER_ID", "USER_WORD", "U;CLERK2");
  step("salted hash", is_password_hash(word) && word.find(kClerk_Password) == std::string::npos);
  Report(report, "rows " + Perm_Row("GL_GEN_REP") + "/" + Perm_Row("Q_GL_MONTHLY") + "/" + Perm_Row("GL_REPORTS") +
                     "/" + Perm_Row("B_GL_AC") + ".");
  users->close();

  auto* rep = dynamic_cast<TQ_SYS_USER_PERM*>(Open_Item(report, "_Q_USER_PERM"));
  if (!step("report form", rep != nullptr)) return;
  rep->From_Box()->set_text("CLERK2");
  rep->To_Box()->set_text("CLERK2");
  platform::simulate_click(*rep->Button("Show_Btn"));
  O_Custom_Grid* grid = rep->Grid();
  for (int r = 1; r <= grid->Row_Count(); ++r)
    if (grid->astext("MENU_NAME", r) == "General Reports")
      Report(report, "report General Reports print=" + grid->astext("PRN_PERM", r) +
                         " access=" + grid->astext("ACCESS_PERM", r));
  Png(*rep, folder, "admin_road_report");
  rep->close();

  // The rights on one form's item from the form itself: Add on the cost centres for CLERK2.
  auto* cc = dynamic_cast<O_MedForm*>(Open_Item(report, "B_GL_CC"));
  if (!step("cost centres form", cc != nullptr)) return;
  host.on_form("FORM_MENU_SECURITY", [&](platform::Form& form) {
    auto& sec = dynamic_cast<TForm_Menu_Security&>(form);
    Report(report, "form menu item " + sec.Target().menu_id);
    Type(sec, sec.User_No(), "CLERK2");
    platform::simulate_click(*sec.Kind_Box(T_Perm_Type::ptADD_PERM), 8, 11);
    Png(sec, folder, "admin_road_form_menu_security");
    platform::simulate_click(*sec.Process_Button());
    return platform::mrOk;
  });
  cc->APopupMenu()->Get_Menu_By_Name("FORM_MENU_SECURITY")->click();
  Report(report, "cost centres row " + Perm_Row("B_GL_CC") + ".");
  cc->close();

  // Two cost centres; CLERK2 is denied the second in "User Data Security" of System Tools.
  O_Dict* cc_dict = get_session_dict(sid, "CC");
  if (!step("cost centre dictionary", cc_dict != nullptr)) return;
  for (const char* code : {"100", "200"}) {
    O_Flds row;
    row.Add_Text_Fld("CC_ID", cc_dict->Adjust_Code_Text(code));
    row.Add_Text_Fld("LNAME", std::string("Centre ") + code);
    row.Add_Text_Fld("DETAILED", "1");
    row.Add_Text_Fld("COMP_ID", get_session_comp_id(sid));
    step(std::string("cost centre ") + code, Add_Rec(sid, "GL", "CC_TABLE", row) == 0);
  }
  auto* sec = dynamic_cast<TDict_Data_User_Security_Form*>(Open_Item(report, "_DICT_DATA_USER_SECURITY"));
  if (!step("data security form", sec != nullptr)) return;
  int cc_item = -1;
  for (int i = 0; i < static_cast<int>(sec->Dict_Box()->items().size()); ++i) {
    sec->Dict_Box()->set_item_index(i);
    if (sec->Dict_Id() == "CC") cc_item = i;
  }
  if (!step("cost centres listed", cc_item >= 0)) return;
  sec->Dict_Box()->set_item_index(cc_item);
  if (sec->Dict_Box()->on_change) sec->Dict_Box()->on_change(*sec->Dict_Box());
  Type(*sec, sec->User_Box(), "CLERK2");
  O_Custom_Grid* codes = sec->Grid();
  codes->astext("ID_CODE", codes->Row_Count() == 1 && codes->Empty_Row(1) == LOGIC_TRUE ? 1 : codes->Add_Empty_Row(),
                cc_dict->Adjust_Code_Text("200"));
  shown->clear();
  platform::simulate_click(*dynamic_cast<platform::Control*>(sec->find_component("SYS_BTN_PROCESS")));
  step("codes saved", !shown->empty() && shown->back().find("saved") != std::string::npos);
  Png(*sec, folder, "admin_road_data_security");
  sec->close();

  // A super user, made in the users form.
  users = dynamic_cast<TSecurity_Form*>(Open_Item(report, "_SECURITY"));
  if (!step("user form again", users != nullptr)) return;
  Type(*users, users->Id_Edit(), "SUPER2");
  Type(*users, users->Edit("LNAME"), "Super two");
  Type(*users, users->Edit("PASSWORD"), kSuper_Password);
  Type(*users, users->Edit("VALID_PASSWORD"), kSuper_Password);
  users->User_Type_Group()->set_item_index(1);
  if (users->User_Type_Group()->on_click) users->User_Type_Group()->on_click(*users->User_Type_Group());
  shown->clear();
  platform::simulate_key(*users, vk::f(2));
  step("super user saved", !shown->empty() && shown->back().find("saved") != std::string::npos);
  users->close();

  // An alarm on the users added today, listed at the next start.
  step("alarms on", Save_Param_Value(sid, "00", get_session_comp_id(sid), "NO", "_USE_ALARM", "1") == 0);
  O_Flds alarm;
  for (auto [name, value] : {std::pair<const char*, const char*>{"S_FORM_ALARM", "00000001"}, {"DICT_ID", "S_USER"},
                             {"DATE_FIELD", "ADD_DATE"}, {"ID_FIELD", "USER_ID"}, {"ANAME", "مستخدمون جدد"},
                             {"LNAME", "New users"}, {"HELD", "0"}})
    alarm.Add_Text_Fld(name, value);
  alarm.Add_Text_Fld("COMP_ID", get_session_comp_id(sid));
  alarm.Add_Num_Fld("FROM_ALARM_DAYS", 0);
  alarm.Add_Num_Fld("TO_ALARM_DAYS", 0);
  step("alarm row", Add_Rec(sid, "00", "S_FORM_ALARM_TBL", alarm) == 0);
}

void Drive_Clerk(platform::ScriptedModalHost& host, const fs::path& report) {
  const auto shown = Record_Messages(report);
  Report(report, "logged in as " + get_session_user_id(Current_Session_Id()));
  const O_Menu_Item* monthly = Active_Main_Menu().Get_Menu_Item("Q_GL_MONTHLY");
  Report(report, std::string("monthly granted=") +
                     (monthly != nullptr && monthly->Perm().Has_One_True() == LOGIC_TRUE ? "yes" : "no"));
  shown->clear();
  Open_Item(report, "B_GL_AC");
  Report(report, "accounts answer=" + (shown->empty() ? std::string("none") : shown->back()));
  shown->clear();
  Open_Item(report, "_SECURITY");
  Report(report, "users answer=" + (shown->empty() ? std::string("none") : shown->back()));
  // The item granted from the cost centres form opens with the rights given there.
  shown->clear();
  o_preForm* cc = Open_Item(report, "B_GL_CC");
  Report(report, "cost centres rights=" + (cc != nullptr ? cc->perm_astext() : std::string("none")) +
                     " answer=" + (shown->empty() ? std::string("none") : shown->back()));
  if (cc == nullptr) return;
  // His search of the cost centres leaves out the one denied him.
  std::vector<std::string> listed;
  host.on_form("S_GL_CC", [&](platform::Form& form) {
    listed = test_admin::Listed(dynamic_cast<TGL_Search_Form&>(form), "CC_ID");
    return platform::mrCancel;
  });
  if (auto* code_form = dynamic_cast<TGL_Code_Form*>(cc)) {
    code_form->focus_control(code_form->Key()->Edit_Ctrl(), true);
    platform::simulate_key(*code_form, vk::f(5));
  }
  std::string all;
  for (const std::string& code : listed) all += code + ";";
  Report(report, "clerk cost centres " + all);
  cc->close();
}

void Drive_Super(const fs::path& report) {
  const auto shown = Record_Messages(report);
  Report(report, "logged in as " + get_session_user_id(Current_Session_Id()));
  auto* users = dynamic_cast<TSecurity_Form*>(Open_Item(report, "_SECURITY"));
  Report(report, std::string("super users form ") + (users != nullptr ? "open" : "refused"));
  if (users == nullptr) return;
  shown->clear();
  Type(*users, users->Id_Edit(), "001");
  Report(report, "super loads 001 answer=" + (shown->empty() ? std::string("none") : shown->back()) +
                     " id=" + users->Id_Edit()->text());
  users->close();
}

TEST(Admin_Road, AdministratorChild) {
  const char* folder_env = std::getenv("ZYL_ADMIN_ROAD_ADMIN");
  if (folder_env == nullptr) GTEST_SKIP() << "run by Admin_Road.AUserMadeByTheAdministratorLogsIn";
  const fs::path folder = folder_env;
  const fs::path report = folder / "report.txt";
  test_admin::Run_Scripted_Program(folder, "admin", [&](platform::ScriptedModalHost& host) {
    test_road::Script_First_Log_In(host, report, "First#2024");
    host.on_form("MASTER_FORM", [&](platform::Form&) {
      Drive_Administrator(host, folder, report);
      // The location's first company row, with a system prefix the next log-in to it takes on.
      const std::string sid = Current_Session_Id();
      O_Company company(sid, get_session_comp_id(sid));
      company.Module_Id(O_Main_Data().main_module_id);
      company.System_Prefix("77");
      Report(report, "company saved=" + std::to_string(save_company(company)));
      return platform::mrOk;
    });
  });
}

TEST(Admin_Road, ClerkChild) {
  const char* folder_env = std::getenv("ZYL_ADMIN_ROAD_CLERK");
  if (folder_env == nullptr) GTEST_SKIP() << "run by Admin_Road.AUserMadeByTheAdministratorLogsIn";
  const fs::path folder = folder_env;
  const fs::path report = folder / "report.txt";
  // The main window is shown again once the alarms' report closes: the road is driven once.
  bool driven = false;
  test_admin::Run_Scripted_Program(folder, "clerk", [&](platform::ScriptedModalHost& host) {
    Script_Log_In(host, "CLERK2", kClerk_Password);
    host.on_form("MASTER_FORM", [&](platform::Form&) {
      if (std::exchange(driven, true)) return platform::mrOk;
      test_admin::Report_Session_Company(report, "clerk");
      Report(report, "clerk site prefix=" + get_session_site_prefix(Current_Session_Id()));
      Drive_Clerk(host, report);
      return platform::mrOk;
    });
    // The due alarms show as the text-list report once the main window exists, before the menu:
    // its lines are read off the generated pages in the report's language.
    host.on_form("U_R_Text_List_Print", [&](platform::Form& f) {
      auto& ro = dynamic_cast<TU_R_Text_List_Print&>(f);
      const bool latin = ro.Language() == T_Language::LATIN;
      Report(report, std::string("alarm report ") + (latin ? "latin" : "arabic") + " pages=" +
                         std::to_string(ro.Get_Report().PageCount()));
      for (const O_Element* e : testing::Column_Cells(ro.Get_Report(), ro.Text_Column(), T_Element_Parent::epColumnData))
        Report(report, "alarm line: " + (latin ? e->Latin_Value().AsText() : e->Arabic_Value.AsText()));
      Png(ro, folder, "admin_road_alarms");
      return platform::mrOk;
    });
  });
}

TEST(Admin_Road, SuperChild) {
  const char* folder_env = std::getenv("ZYL_ADMIN_ROAD_SUPER");
  if (folder_env == nullptr) GTEST_SKIP() << "run by Admin_Road.AUserMadeByTheAdministratorLogsIn";
  const fs::path folder = folder_env;
  const fs::path report = folder / "report.txt";
  bool driven = false;
  test_admin::Run_Scripted_Program(folder, "super", [&](platform::ScriptedModalHost& host) {
    Script_Log_In(host, "SUPER2", kSuper_Password);
    host.on_form("MASTER_FORM", [&](platform::Form&) {
      if (std::exchange(driven, true)) return platform::mrOk;
      Drive_Super(report);
      return platform::mrOk;
    });
    // The due alarms of this start are the clerk's case.
    host.on_form("U_R_Text_List_Print", [](platform::Form&) { return platform::mrOk; });
  });
}

class Admin_Road : public ::testing::TestWithParam<test_db::Engine> {};

TEST_P(Admin_Road, AUserMadeByTheAdministratorLogsIn) {
  test_db::Data_Location location(GetParam());
  if (!location.ready()) GTEST_SKIP() << location.skip_reason();
  const fs::path folder = location.folder();
  EXPECT_TRUE(test_road::Exited_Cleanly(
      test_road::Run_Child_Case("Admin_Road.AdministratorChild", "ZYL_ADMIN_ROAD_ADMIN", folder)));
  EXPECT_TRUE(
      test_road::Exited_Cleanly(test_road::Run_Child_Case("Admin_Road.ClerkChild", "ZYL_ADMIN_ROAD_CLERK", folder)));
  EXPECT_TRUE(
      test_road::Exited_Cleanly(test_road::Run_Child_Case("Admin_Road.SuperChild", "ZYL_ADMIN_ROAD_SUPER", folder)));
  const std::string all = test_road::Read_Report(folder);
  EXPECT_EQ(all.find("FAILED"), std::string::npos) << all;
  EXPECT_NE(all.find("salted hash ok"), std::string::npos) << all;
  // Print and Access on the branch, Print below it, Access on its father, nothing elsewhere.
  EXPECT_NE(all.find("rows PA/P/A/."), std::string::npos) << all;
  EXPECT_NE(all.find("report General Reports print=X access=X"), std::string::npos) << all;
  EXPECT_NE(all.find("admin exit=0"), std::string::npos) << all;
  EXPECT_NE(all.find("logged in as CLERK2"), std::string::npos) << all;
  EXPECT_NE(all.find("company saved=0"), std::string::npos) << all;
  EXPECT_NE(all.find("clerk session company 001 is the session's\n"), std::string::npos) << all;
  EXPECT_NE(all.find("clerk site prefix=77\n"), std::string::npos) << all;
  EXPECT_NE(all.find("monthly granted=yes"), std::string::npos) << all;
  EXPECT_NE(all.find("accounts answer=Message No :-1088"), std::string::npos) << all;
  EXPECT_NE(all.find("users answer=Message No :-1088"), std::string::npos) << all;
  EXPECT_NE(all.find("clerk exit=0"), std::string::npos) << all;
  // The cost centre denied him is not in his search; the other is.
  EXPECT_NE(all.find("codes saved ok"), std::string::npos) << all;
  const auto searched = all.find("clerk cost centres ");
  ASSERT_NE(searched, std::string::npos) << all;
  const std::string line = all.substr(searched, all.find('\n', searched) - searched);
  EXPECT_NE(line.find("100"), std::string::npos) << line;
  EXPECT_EQ(line.find("200"), std::string::npos) << line;
  // A super user opens the users form but not the administrator.
  EXPECT_NE(all.find("super user saved ok"), std::string::npos) << all;
  EXPECT_NE(all.find("logged in as SUPER2"), std::string::npos) << all;
  EXPECT_NE(all.find("super users form open"), std::string::npos) << all;
  EXPECT_NE(all.find("super loads 001 answer=Message No :-1280"), std::string::npos) << all;
  EXPECT_NE(all.find("super exit=0"), std::string::npos) << all;
  // The cost centres form's own item: Add and Access for CLERK2, who then has them there.
  EXPECT_NE(all.find("form menu item B_GL_CC"), std::string::npos) << all;
  EXPECT_NE(all.find("cost centres row IA."), std::string::npos) << all;
  EXPECT_NE(all.find("cost centres rights=IA answer=none"), std::string::npos) << all;
  // The start of the clerk's run listed the users added today under the alarm's heading.
  // The clerk works in Arabic: the report shows the Arabic texts, once however often the main window
  // becomes current again.
  EXPECT_NE(all.find("alarm report arabic pages=1"), std::string::npos) << all;
  EXPECT_EQ(all.find("alarm report", all.find("alarm report") + 1), std::string::npos) << all;
  EXPECT_NE(all.find("alarm line: مستخدمون جدد\n"), std::string::npos) << all;
  EXPECT_NE(all.find("alarm line: المستخدمين - رقم :CLERK2- بتاريخ :"), std::string::npos) << all;
  const char* out = std::getenv("ZYL_TEST_OUTPUT");
  const std::string engine = GetParam() == test_db::Engine::MariaDB ? "maria" : "sqlite";
  for (const char* name :
       {"admin_road_permissions", "admin_road_user", "admin_road_report", "admin_road_form_menu_security",
        "admin_road_alarms", "admin_road_data_security"})
    if (out && fs::exists(folder / (std::string(name) + ".png")))
      fs::copy_file(folder / (std::string(name) + ".png"), fs::path(out) / (std::string(name) + "_" + engine + ".png"),
                    fs::copy_options::overwrite_existing);
}

INSTANTIATE_TEST_SUITE_P(Engines, Admin_Road, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
