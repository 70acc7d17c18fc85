// The users' own reports through the real menu: the administrator defines report 00000001 under the
// ledger's Reports branch on "Users Reports Definition"; the save writes its menu item
// "Q_GL_<company>_00000001", the default criteria file with its four sections and an empty layout
// file (a second save leaves an edited file as it is); the new menu item opens the report's criteria
// form built from that file, which fires the report form of the layout; while that report is open a
// message box still shows. A normal user, logged in through the log-in, cannot define one.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "admin/user_reports.h"
#include "admin_fixture.h"
#include "controls/combo_box.h"
#include "controls/data_control.h"
#include "database/records.h"
#include "dictionary/admin_rights.h"
#include "forms/data_ctrl_makers.h"
#include "foundation/basic_session.h"
#include "foundation/scramble.h"
#include "shell/active_menu.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

namespace fs = std::filesystem;

class User_Reports_Test : public test_admin::Admin_Module_Test {
 protected:
  static void SetUpTestSuite() { Set_Password_Hash_Limits(Min_Password_Hash_Limits()); }
  static void TearDownTestSuite() { Set_Password_Hash_Limits(Default_Password_Hash_Limits()); }
  void SetUp() override {
    Admin_Module_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Register_Data_Ctrl_Makers();
    Prepare_Location();
    // The ledger's menu with its stored rows, as the program's menu builder makes it.
    kept_modules_ = Linked_Modules();
    Linked_Modules() = {"GL"};
    Set_Module_Menu_Builder([](std::string_view sid, std::string_view module_id, std::string_view comp_id,
                               std::string_view) -> std::unique_ptr<o_main_menu> {
      if (module_id != "GL") return nullptr;
      O_ZYLMenu tree;
      tree.module_id = "GL";
      O_ZYLMenuItem& reports = tree.Items.Add({.Id = "GL_REPORTS", .ACaption = "التقارير", .LCaption = "Reports",
                                               .Access_Type = T_Access_Type::REPORT_ACCESS});
      reports.Add({.Id = "R_TRIAL", .ACaption = "ميزان المراجعة", .LCaption = "Trial balance",
                   .Form_id = "Q_GL_TRIAL", .Access_Type = T_Access_Type::REPORT_ACCESS});
      auto menu = std::make_unique<O_Active_Main_Menu>();
      menu->Assign_From_ZYLMenu(&tree);
      menu->Id = "GL";
      menu->Comp_Id = std::string(comp_id);
      Load_Menu_Table_Rows(sid, "GL", *menu);
      return menu;
    });
  }
  void TearDown() override {
    if (!kept_modules_.empty() || !IsSkipped()) Linked_Modules() = kept_modules_;
    Admin_Module_Test::TearDown();
  }
  T_Strings kept_modules_;

  template <class F>
  F* Click(const std::string& item_id) {
    return Click_Menu_Item<F>(item_id);
  }
  static void Choose_Father(TO_USER_REP_DEF& f, const std::string& id) {
    auto* box = dynamic_cast<O_ComboBox*>(Ctrl(f, "FATHER_MENU_ID"));
    ASSERT_NE(box, nullptr);
    int chosen = -1;
    for (int i = 0; i < box->Items_Count(); ++i)
      if (box->get_buffer_atext(i) == id) chosen = i;
    std::string all;
    for (int i = 0; i < box->Items_Count(); ++i) all += box->get_buffer_atext(i) + ",";
    ASSERT_GE(chosen, 0) << all;
    box->Selected_Item(chosen);
  }
  // Defines a report on the definition form; what the form showed.
  void Define(TO_USER_REP_DEF& f, const std::string& id, const std::string& lname) {
    Type(f, "USER_REP_ID", id);
    O_Control* name = Ctrl(f, "ID_NAME");
    name->AText("تقرير " + lname);
    name->LText(lname);
    Choose_Father(f, "GL_REPORTS");
    shown.clear();
    platform::simulate_key(f, platform::vk::f(2));
  }
  static std::vector<std::string> Lines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }
};

TEST_P(User_Reports_Test, ADefinitionWritesItsFilesAndMenuItemAndOpensFromIt) {
  ASSERT_FALSE(get_session_path(session_id()).empty());
  auto* def = Click<TO_USER_REP_DEF>("_USER_REP_DEF");
  ASSERT_NE(def, nullptr);
  // The places offered read apart: the ledger's "Reports" and the one under System Tools are two
  // branches of the same caption, told by their path.
  {
    auto* fathers = dynamic_cast<O_ComboBox*>(Ctrl(*def, "FATHER_MENU_ID"));
    ASSERT_NE(fathers, nullptr);
    const std::vector<std::string>& offered = fathers->Combo()->items();
    EXPECT_EQ(std::set<std::string>(offered.begin(), offered.end()).size(), offered.size())
        << ::testing::PrintToString(offered);
    EXPECT_THAT(offered, ::testing::Contains("Reports"));
    EXPECT_THAT(offered, ::testing::Contains("System Tools › Reports"));
  }
  Define(*def, "1", "Stock Movement");
  Png(*def, "user_rep_def_en");
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.back().find("saved"), std::string::npos) << shown.back();
  const std::string menu_id = "Q_GL_" + comp_ + "_00000001";
  EXPECT_EQ(Trim_Text(Cell("S_DICT_VAL_TBL", "COMP_ID;DICT_TYPE_ID;DICT_VAL_ID", "LNAME", comp_ + ";USER_REP;00000001")),
            "Stock Movement");
  EXPECT_EQ(Trim_Text(Cell("S_MENU_TBL", "COMP_ID;MENU_ID", "FORM_ID", comp_ + ";" + menu_id)), "O_Q_User_Rep");
  EXPECT_EQ(Trim_Text(Cell("S_MENU_TBL", "COMP_ID;MENU_ID", "FORM_PARAM", comp_ + ";" + menu_id)), "00000001");
  EXPECT_EQ(Trim_Text(Cell("S_MENU_TBL", "COMP_ID;MENU_ID", "FATHER_ID", comp_ + ";" + menu_id)), "GL_REPORTS");
  EXPECT_EQ(Trim_Text(Cell("S_MENU_TBL", "COMP_ID;MENU_ID", "ACCESSTYPE", comp_ + ";" + menu_id)), "QUERYREPORT");

  // The default criteria file: four sections, each key in its order, three empty lines after each.
  const fs::path folder = fs::path(get_session_path(session_id())) / "UREP";
  const std::string urq = (folder / (menu_id + ".URQ")).string();
  const std::string urp = (folder / ("R_GL_" + comp_ + "_00000001.URP")).string();
  ASSERT_TRUE(fs::exists(urq));
  ASSERT_TRUE(fs::exists(urp));
  EXPECT_EQ(fs::file_size(urp), 0u);
  const std::vector<std::string> lines = Lines(urq);
  std::vector<std::string> sections;
  for (const std::string& l : lines)
    if (!l.empty() && l[0] == '[') sections.push_back(l);
  EXPECT_EQ(sections, (std::vector<std::string>{"[FROM_ID]", "[TO_ID]", "[FROM_DATE]", "[TO_DATE]"}));
  ASSERT_GE(lines.size(), 15u);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 15),
            (std::vector<std::string>{"[FROM_ID]", "CTRL_TYPE=ID", "LEFT=5", "TOP=5", "HEIGHT=20", "WIDTH=200",
                                      "CAPTION_WIDTH=100", "BUTTON_VISIBLE=1", "ACAPTION=من رقم", "LCAPTION=From Id",
                                      "DICT_ID=ST_ITEM", "VALIDATE=1", "", "", ""}));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "LEFT=250"), lines.end());

  // An edited file stays as it is when the definition is saved again.
  { std::ofstream(urq, std::ios::app) << "[NOTE_TEXT]\nCTRL_TYPE=TEXT\nLEFT=5\nTOP=80\nLCAPTION=Note\n"; }
  const auto edited = Lines(urq);
  Define(*def, "1", "Stock Movement Report");
  EXPECT_EQ(Lines(urq), edited);
  delete def;
  platform::Application::instance().process_messages();

  // A report named in one language only is named so in both: its Arabic menu item is not blank.
  def = Click<TO_USER_REP_DEF>("_USER_REP_DEF");
  ASSERT_NE(def, nullptr);
  Type(*def, "USER_REP_ID", "7");
  Type(*def, "ID_NAME", "Latin Only");
  Choose_Father(*def, "GL_REPORTS");
  shown.clear();
  platform::simulate_key(*def, platform::vk::f(2));
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.back().find("saved"), std::string::npos) << shown.back();
  const std::string latin_only = "Q_GL_" + comp_ + "_00000007";
  EXPECT_EQ(Trim_Text(Cell("S_MENU_TBL", "COMP_ID;MENU_ID", "ACAPTION", comp_ + ";" + latin_only)), "Latin Only");
  def->close();
  Main_Menu_List().Clear();  // the menu as the next log-in builds it, from the rows stored
  ASSERT_EQ(Build_Active_Main_Menu(session_id(), ""), 0);
  ASSERT_NE(Active_Main_Menu().Get_Menu_Item(latin_only), nullptr);
  EXPECT_EQ(Active_Main_Menu().Get_Menu_Item(latin_only)->ACaption, "Latin Only");

  // The menu item opens the report's criteria form, built from its file, which fires the report.
  auto* q = Click<TO_Q_User_Rep>(menu_id);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->Rep_Id(), "00000001");
  EXPECT_EQ(q->name(), menu_id);
  for (const char* id : {"FROM_ID", "TO_ID", "FROM_DATE", "TO_DATE", "NOTE_TEXT"}) EXPECT_NE(Ctrl(*q, id), nullptr) << id;
  Png(*q, "user_rep_criteria_en");
  platform::simulate_key(*q, platform::vk::f(4));
  auto* ro = dynamic_cast<TO_R_User_Rep*>(q->ROForm());
  ASSERT_NE(ro, nullptr);
  EXPECT_TRUE(ro->Layout_Loaded());
  EXPECT_EQ(ro->name(), "R_GL_" + comp_ + "_00000001");
  EXPECT_EQ(ro->rep_id, "00000001");
  // While the report is open a message box still shows.
  shown.clear();
  Show_Msg(T_Language::LATIN, "رسالة", "Still shown");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "Still shown");
  Png(*ro, "user_rep_report_en");
}

// User reports and user list reports make their menu ids alike from codes numbered apart: a report
// whose id is a list report's item is refused, and that item stays the list report's.
TEST_P(User_Reports_Test, AReportNeverTakesAListReportsMenuItem) {
  const std::string menu_id = "Q_GL_" + comp_ + "_00000003";
  O_Flds row;
  row.Add_Text_Fld("COMP_ID", comp_);
  row.Add_Text_Fld("MENU_ID", menu_id);
  row.Add_Text_Fld("MODULE_ID", "GL");
  row.Add_Text_Fld("FATHER_ID", "GL_REPORTS");
  row.Add_Text_Fld("LCAPTION", "Accounts list");
  row.Add_Text_Fld("FORM_ID", "O_Q_Prn_List");
  row.Add_Text_Fld("FORM_PARAM", "GL_AC_FORM;00000003");
  ASSERT_EQ(Add_Rec(session_id(), "00", "S_MENU_TBL", row), 0);
  auto* def = Click<TO_USER_REP_DEF>("_USER_REP_DEF");
  ASSERT_NE(def, nullptr);
  Define(*def, "3", "Clash");
  EXPECT_NE(std::find_if(shown.begin(), shown.end(),
                         [](const std::string& m) { return m.find("1113") != std::string::npos; }),
            shown.end())
      << ::testing::PrintToString(shown);
  EXPECT_EQ(Trim_Text(Cell("S_MENU_TBL", "COMP_ID;MENU_ID", "FORM_ID", comp_ + ";" + menu_id)), "O_Q_Prn_List");
  EXPECT_EQ(Trim_Text(Cell("S_MENU_TBL", "COMP_ID;MENU_ID", "LCAPTION", comp_ + ";" + menu_id)), "Accounts list");
  EXPECT_EQ(Trim_Text(Cell("S_DICT_VAL_TBL", "COMP_ID;DICT_TYPE_ID;DICT_VAL_ID", "LNAME", comp_ + ";USER_REP;00000003")), "");
  EXPECT_EQ(Save_Rep_Menu(session_id(), "GL", "00000003", "ت", "Clash", "GL_REPORTS"), -1113);
  def->close();
}

TEST_P(User_Reports_Test, ANormalUserCannotDefineAReport) {
  Add_Principal("CLERK", T_User_Type::utNORMAL_USER, "Clerk-pass1");
  Log_In("CLERK", "Clerk-pass1");
  EXPECT_EQ(Save_Rep_Menu(session_id(), "GL", "00000002", "ت", "Mine", "GL_REPORTS"), ADMIN_ONLY);
  EXPECT_EQ(Ensure_Rep_Files(session_id(), "GL", "00000002"), ADMIN_ONLY);
  auto* def = Open_By_Id<TO_USER_REP_DEF>("O_USER_REP_DEF");
  ASSERT_NE(def, nullptr);
  Type(*def, "USER_REP_ID", "2");
  O_Control* name = Ctrl(*def, "ID_NAME");
  name->LText("Mine");
  shown.clear();
  platform::simulate_key(*def, platform::vk::f(2));
  EXPECT_NE(std::find_if(shown.begin(), shown.end(),
                         [](const std::string& m) { return m.find("1101") != std::string::npos; }),
            shown.end());
  EXPECT_EQ(Trim_Text(Cell("S_DICT_VAL_TBL", "COMP_ID;DICT_TYPE_ID;DICT_VAL_ID", "LNAME", comp_ + ";USER_REP;00000002")), "");
  EXPECT_FALSE(fs::exists(fs::path(get_session_path(session_id())) / "UREP" / ("Q_GL_" + comp_ + "_00000002.URQ")));
  // A file name climbing out of the data folder is no report id.
  EXPECT_FALSE(Valid_User_Rep_Id("../x"));
}

INSTANTIATE_TEST_SUITE_P(Engines, User_Reports_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::ZYL_TEST_FILE
