// The menus the user meets, on every engine: the ledger's tree changed by the company's menu-table
// rows, the active main menu with System Tools last and numbered accelerators, what a data-entry user
// keeps, and the click road that checks the permission before anything runs.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "../dictionary/services_fixture.h"
#include "controls/timers.h"
#include "dictionary/login.h"
#include "forms/form_registry.h"
#include "forms/pre_form.h"
#include "foundation/captions.h"
#include "foundation/error_log.h"
#include "foundation/globals.h"
#include "foundation/message_box.h"
#include "foundation/sys_params.h"
#include "platform/ui/application.h"
#include "platform/ui/modal_host.h"
#include "shell/active_menu.h"
#include "shell/gl_menu.h"
#include "shell/login_forms.h"
#include "shell/main_module.h"
#include "shell/master_form.h"
#include "platform/ui/misc_controls.h"
#include "shell/menu_attribute.h"
#include "controls/choice_controls.h"
#include "controls/text_edit.h"
#include "database/module_tables.h"
#include "database/records.h"
#include "database/system_tables.h"
#include "controls/page_control.h"
#include "forms/abs_form.h"
#include "platform/ui/form.h"
#include "platform/ui/graphics.h"
#include "platform/ui/keys.h"
#include "platform/ui/pages.h"
#include "platform/ui/simulated_input.h"
#include "controls/panels.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

class Menus_Test : public test_services::Services_Db_Test {
 protected:
  void SetUp() override {
    Services_Db_Test::SetUp();
    if (IsSkipped()) return;
    for (TDLLModule* m : TDLL_module_list())
      if (m->Module_Id == "GL") Declare_GL_Menu(*m);
    Install_Shell_Menu_Services();
    Linked_Modules() = {"GL"};
    Set_Message_Dialog([this](T_Language, const std::string& text, const std::string&, T_Msg_Dlg_Kind) {
      shown.push_back(text);
      return LOGIC_TRUE;
    });
  }
  void TearDown() override {
    Set_Message_Dialog(nullptr);
    Remove_Shell_Menu_Services();
    Linked_Modules().clear();
    Services_Db_Test::TearDown();
  }

  void Menu_Row(std::initializer_list<std::pair<const char*, std::string>> fields) {
    O_Flds row;
    row.Add_Text_Fld("COMP_ID", comp_);
    row.Add_Text_Fld("MAIN_MENU", "GL");
    for (const auto& [name, value] : fields) row.Add_Text_Fld(name, value);
    ASSERT_EQ(Add_Rec(session_id(), "GL", "S_MENU_TBL", row), 0);
  }

  o_main_menu& Module_Menu() {
    load_module_comp_menu(session_id(), "GL", comp_, "");
    o_main_menu* menu = Main_Menu_List().Get_Module_Comp_Menu("GL", comp_, "");
    EXPECT_NE(menu, nullptr);
    return *menu;
  }

  std::vector<std::string> shown;
};

TEST_P(Menus_Test, TheMenuTableChangesTheDesignedTree) {
  // The cost-centre item and its branch go; a renamed item keeps its Arabic caption.
  Menu_Row({{"MENU_ID", "B_GL_CC"}, {"VISIBLE", "0"}, {"MODULE_ID", "GL"}});
  Menu_Row({{"MENU_ID", "GL_BUDGET"}, {"VISIBLE", "0"}, {"MODULE_ID", ""}});
  Menu_Row({{"MENU_ID", "B_GL_AC"}, {"LCAPTION", "Chart of accounts"}, {"MODULE_ID", "GL"}});
  // A child read before its new father attaches once the father is read; a row whose father exists
  // nowhere is not shown; a row of another module does not reach the ledger's menu.
  Menu_Row({{"MENU_ID", "JVR_7"}, {"FATHER_ID", "MY_BRANCH"}, {"ACAPTION", "قيد"}, {"LCAPTION", "Type 7"},
            {"FORM_ID", "JVR_FORM"}, {"ACCESSTYPE", "readwrite "}, {"MODULE_ID", "GL"}});
  Menu_Row({{"MENU_ID", "MY_BRANCH"}, {"FATHER_ID", "JVR"}, {"ACAPTION", "فرع"}, {"LCAPTION", "Branch"},
            {"MODULE_ID", "GL"}});
  Menu_Row({{"MENU_ID", "LOST"}, {"FATHER_ID", "NOWHERE"}, {"LCAPTION", "Lost"}, {"MODULE_ID", "GL"}});
  Menu_Row({{"MENU_ID", "AR_ONLY"}, {"FATHER_ID", "GL_BASICS"}, {"LCAPTION", "AR"}, {"MODULE_ID", "AR"}});
  Menu_Row({{"MENU_ID", "X_UNKNOWN_ACCESS"}, {"FATHER_ID", "GL_BASICS"}, {"LCAPTION", "X"},
            {"ACCESSTYPE", "WHATEVER"}, {"MODULE_ID", "GL"}});

  o_main_menu& menu = Module_Menu();
  EXPECT_EQ(menu.Get_Menu_Item("B_GL_CC"), nullptr);
  EXPECT_EQ(menu.Get_Menu_Item("GL_BUDGET"), nullptr);
  EXPECT_EQ(menu.Get_Menu_Item("B_GL_ACC_BUDGET"), nullptr);  // went with its branch
  const O_Menu_Item* accounts = menu.Get_Menu_Item("B_GL_AC");
  ASSERT_NE(accounts, nullptr);
  EXPECT_EQ(accounts->LCaption, "Chart of accounts");
  EXPECT_EQ(accounts->ACaption, "دليل حسابات الأستاذ العام");
  const O_Menu_Item* type7 = menu.Get_Menu_Item("JVR_7");
  ASSERT_NE(type7, nullptr);
  ASSERT_NE(type7->Father_Menu(), nullptr);
  EXPECT_EQ(type7->Father_Menu()->Id(), "MY_BRANCH");
  EXPECT_EQ(type7->Father_Menu()->Father_Menu()->Id(), "JVR");
  EXPECT_EQ(type7->Access_Type(), T_Access_Type::READ_WRITE_ACCESS);
  EXPECT_EQ(menu.Get_Menu_Item("X_UNKNOWN_ACCESS")->Access_Type(), T_Access_Type::PROCESS_ACCESS);
  EXPECT_EQ(menu.Get_Menu_Item("LOST"), nullptr);
  EXPECT_EQ(menu.Get_Menu_Item("AR_ONLY"), nullptr);
  // Asked again, the same menu is kept (built once).
  load_module_comp_menu(session_id(), "GL", comp_, "");
  EXPECT_EQ(&Module_Menu(), &menu);
}

// The ledger menu's English captions are spelled right (the Arabic captions are the system's own).
TEST_P(Menus_Test, TheLedgerMenusEnglishCaptionsAreSpelledRight) {
  TDLLModule* gl = nullptr;
  for (TDLLModule* m : TDLL_module_list())
    if (m->Module_Id == "GL") gl = m;
  ASSERT_NE(gl, nullptr);
  auto* menu = dynamic_cast<O_ZYLMenu*>(gl->Get_Menu_By_id("GL"));
  ASSERT_NE(menu, nullptr);
  std::vector<std::string> captions;
  const std::function<void(const O_ZYLMenuItem&)> walk = [&](const O_ZYLMenuItem& item) {
    for (int i = 0; i < item.Count(); ++i) {
      captions.push_back(item.Get_Item(i)->Def.LCaption);
      walk(*item.Get_Item(i));
    }
  };
  walk(menu->Items);
  ASSERT_GT(captions.size(), 20u);
  for (const std::string& caption : captions)
    for (const char* wrong : {"Monthes", "Alnalsis", "Trail", "Comparitive", "Repots", "Budjet", "Previouse"})
      EXPECT_EQ(caption.find(wrong), std::string::npos) << caption;
}

TEST_P(Menus_Test, TheActiveMenuEndsWithSystemToolsAndNumbersItsItems) {
  Menu_Row({{"MENU_ID", "JVR_1"}, {"FATHER_ID", "JVR"}, {"ACAPTION", "قيد عام"}, {"LCAPTION", "General"},
            {"FORM_ID", "JVR_FORM"}, {"ACCESSTYPE", "READWRITE"}, {"MODULE_ID", "GL"}});
  // A system-level row reaches the active menu only.
  O_Flds sys;
  sys.Add_Text_Fld("COMP_ID", comp_);
  sys.Add_Text_Fld("MAIN_MENU", "GL");
  sys.Add_Text_Fld("MODULE_ID", "00");
  sys.Add_Text_Fld("MENU_ID", "_SYS_ABOUT");
  sys.Add_Text_Fld("LCAPTION", "About this ledger");
  ASSERT_EQ(Add_Rec(session_id(), "00", "S_MENU_TBL", sys), 0);

  ASSERT_EQ(Build_Active_Main_Menu(session_id(), ""), 0);
  O_Active_Main_Menu& menu = Active_Main_Menu();
  ASSERT_GE(menu.Count(), 5);
  EXPECT_EQ(menu.Get_item(menu.Count() - 1)->Id(), "_TOOLS_DEF");
  EXPECT_EQ(menu.Get_item(0)->Id(), "GL_BASICS");
  EXPECT_EQ(Menu_Item_Caption(*menu.Get_item(0), T_Language::ARABIC), "&1 البيانات الأساسية");
  EXPECT_EQ(Menu_Item_Caption(*menu.Get_item(0), T_Language::LATIN), "&1 Definitions");
  EXPECT_EQ(Menu_Item_Caption(*menu.Get_item(1), T_Language::LATIN), "&2 Journal Vouchers");
  EXPECT_EQ(menu.Get_Menu_Item("_SYS_ABOUT")->LCaption, "About this ledger");
  // "About" is the first entry of the branch; the separator repeats the number before it.
  const O_Menu_Item* tools = menu.Get_item(menu.Count() - 1);
  EXPECT_EQ(tools->Get_Item(0)->Id(), "_SYS_ABOUT");
  EXPECT_EQ(menu.Get_Menu_Item("_USER_SITES"), nullptr);  // sites are off
  EXPECT_EQ(Menu_Item_Caption(*menu.Get_Menu_Item("_SEP_LINE_1"), T_Language::LATIN), "-");
  // Accelerators past nine run on in letters.
  EXPECT_EQ(Menu_Accelerator(9), "&9 ");
  EXPECT_EQ(Menu_Accelerator(10), "&A ");
  EXPECT_EQ(Menu_Accelerator(12), "&C ");
  EXPECT_EQ(Menu_Accelerator(0), "");
}

TEST_P(Menus_Test, ADataEntryUserLosesTheReportItems) {
  ASSERT_EQ(Build_Active_Main_Menu(session_id(), ""), 0);
  O_Active_Main_Menu& menu = Active_Main_Menu();
  ASSERT_EQ(menu.Assign_Perm(true, T_User_Type::utDATA_ENTRY_USER, nullptr), 0);
  EXPECT_FALSE(menu.Get_Menu_Item("Q_GL_TRIAL_BALANCE")->Visible);
  EXPECT_FALSE(menu.Get_Menu_Item("GL_REPORTS")->Visible);  // every leaf below is a report
  EXPECT_FALSE(menu.Get_Menu_Item("P_GL_POST")->Visible);
  EXPECT_TRUE(menu.Get_Menu_Item("B_GL_AC")->Visible);
  EXPECT_TRUE(menu.Get_Menu_Item("GL_BASICS")->Visible);
  // A report user keeps the reports.
  ASSERT_EQ(menu.Assign_Perm(true, T_User_Type::utQUERY_REPORT_USER, nullptr), 0);
  EXPECT_TRUE(menu.Get_Menu_Item("Q_GL_TRIAL_BALANCE")->Visible);
  EXPECT_FALSE(menu.Get_Menu_Item("B_GL_AC")->Visible);
}

// A user whose rights leave him no menu entry (System Tools aside) is told so in the main window, in
// its language, instead of being shown an empty window; a user with entries sees no such notice.
TEST_P(Menus_Test, AUserWithoutAnyMenuEntryIsToldSoInTheMainWindow) {
  ASSERT_EQ(Build_Active_Main_Menu(session_id(), ""), 0);
  O_Active_Main_Menu& menu = Active_Main_Menu();
  ASSERT_EQ(menu.Assign_Perm(true, T_User_Type::utNORMAL_USER, nullptr), 0);
  ASSERT_FALSE(menu.Get_Menu_Item("B_GL_AC")->Visible);
  auto* window = new TMaster_Form(&platform::Application::instance());
  static_cast<o_preForm*>(window)->Start_Form(window);
  window->Language(T_Language::LATIN);
  ASSERT_NE(window->No_Menu_Notice(), nullptr);
  EXPECT_TRUE(window->No_Menu_Notice()->visible());
  EXPECT_NE(window->No_Menu_Notice()->text().find("no entry of the program's menus but System Tools"), std::string::npos);
  window->Language(T_Language::ARABIC);
  EXPECT_NE(window->No_Menu_Notice()->text().find("غير وسائل النظام ... اطلب الصلاحيات من مدير النظام"), std::string::npos);
  delete window;
  ASSERT_EQ(menu.Assign_Perm(true, T_User_Type::utDATA_ENTRY_USER, nullptr), 0);
  window = new TMaster_Form(&platform::Application::instance());
  static_cast<o_preForm*>(window)->Start_Form(window);
  EXPECT_FALSE(window->No_Menu_Notice()->visible());
  delete window;
}

// The module's report-writer branch ("_RW_" + module) stays in the main window while the module has a
// visible table with fields for the company, and is hidden at the window's start when it has none.
// Which tables count: those of the module (every module's for an empty id) that are visible and
// have fields.
TEST_P(Menus_Test, TheReportWriterBranchIsHiddenWhenTheModuleHasNoVisibleTables) {
  {
    O_Table_Info with_columns, invisible, no_columns;
    with_columns.Name("ZT_RW_WITH_COLUMNS");
    invisible.Name("ZT_RW_INVISIBLE");
    no_columns.Name("ZT_RW_NO_COLUMNS");
    for (O_Table_Info* t : {&with_columns, &invisible, &no_columns}) t->Module_Id("ZT9");
    Register_Table_Schema("ZT_RW_WITH_COLUMNS", {"CODE;C;5"}, {{"CODE"}});
    Register_Table_Schema("ZT_RW_INVISIBLE", {"CODE;C;5"}, {{"CODE"}});
    invisible.Visible = LOGIC_FALSE;
    O_Tables_Info all_of_module;
    Collect_Module_Tables("ZT9", comp_, all_of_module);
    EXPECT_EQ(all_of_module.count(), 3);
    O_Tables_Info visible;
    Collect_Visible_Module_Tables(session_id(), "ZT9", comp_, visible);
    ASSERT_EQ(visible.count(), 1);
    EXPECT_EQ(visible.Get_table(0), &with_columns);
    EXPECT_EQ(Count_Visible_Module_Tables(session_id(), "ZT9", comp_), 1);
    EXPECT_EQ(Count_Visible_Module_Tables(session_id(), "ZT_NONE", comp_), 0);
    // Every module's: the ledger's tables and this one, each once.
    const int every = Count_Visible_Module_Tables(session_id(), "", comp_);
    EXPECT_GT(every, Count_Visible_Module_Tables(session_id(), "GL", comp_));
    O_Tables_Info twice;
    Collect_Visible_Module_Tables(session_id(), "", comp_, twice);
    Collect_Visible_Module_Tables(session_id(), "", comp_, twice);
    EXPECT_EQ(twice.count(), every);
  }

  // A table of the ledger (the module's own tables are made by the module's start, which this test
  // does not run).
  O_Table_Info ledger_table;
  ledger_table.Name("ZT_RW_LEDGER");
  ledger_table.Module_Id("GL");
  Register_Table_Schema("ZT_RW_LEDGER", {"CODE;C;5"}, {{"CODE"}});
  // The branch, as a company adds it through the menu table, with one report under it.
  Menu_Row({{"MENU_ID", "_RW_GL"}, {"ACAPTION", "مولد التقارير"}, {"LCAPTION", "Report Writer"}, {"MODULE_ID", "GL"}});
  Menu_Row({{"MENU_ID", "RW_ONE"}, {"FATHER_ID", "_RW_GL"}, {"ACAPTION", "تقرير"}, {"LCAPTION", "A report"},
            {"FORM_ID", "O_R_MODULE_SCHEMA"}, {"ACCESSTYPE", "QUERYREPORT"}, {"MODULE_ID", "GL"}});
  const auto bar_captions = [](TMaster_Form& window) {
    std::string all;
    for (int i = 0; i < window.Menu_Bar()->Count(); ++i) all += window.Menu_Bar()->Button_Caption(i) + "|";
    return all;
  };
  const auto open_window = [&](T_Language language) {
    EXPECT_EQ(Build_Active_Main_Menu(session_id(), ""), 0);
    EXPECT_EQ(Active_Main_Menu().Assign_Perm(true, T_User_Type::utADMIN_USER, nullptr), 0);
    auto* window = new TMaster_Form(&platform::Application::instance());
    window->Language(language);
    static_cast<o_preForm*>(window)->Start_Form(window);
    return window;
  };
  ASSERT_GT(Count_Visible_Module_Tables(session_id(), "GL", comp_), 0);
  for (const auto& [language, caption] : {std::pair{T_Language::LATIN, "Report Writer"},
                                          std::pair{T_Language::ARABIC, "مولد التقارير"}}) {
    TMaster_Form* window = open_window(language);
    ASSERT_NE(Active_Main_Menu().Get_Menu_Item("_RW_GL"), nullptr);
    EXPECT_TRUE(Active_Main_Menu().Get_Menu_Item("_RW_GL")->Visible);
    EXPECT_NE(bar_captions(*window).find(caption), std::string::npos) << bar_captions(*window);
    delete window;
  }

  // The ledger's tables all hidden from listing: the branch goes at the window's start.
  struct Shown_Again {
    std::vector<O_Table_Info*> tables;
    ~Shown_Again() {
      for (O_Table_Info* t : tables) t->Visible = LOGIC_TRUE;
    }
  } again;
  std::vector<O_Table_Info*>& hidden = again.tables;
  O_Tables_Info& registry = Tables_Info();
  for (int i = 0; i < registry.count(); ++i)
    if (O_Table_Info* t = registry.Get_table(i); t != nullptr && t->Module_Id() == "GL" && t->Visible == LOGIC_TRUE) {
      t->Visible = LOGIC_FALSE;
      hidden.push_back(t);
    }
  ASSERT_EQ(Count_Visible_Module_Tables(session_id(), "GL", comp_), 0);
  for (const auto& [language, caption] : {std::pair{T_Language::LATIN, "Report Writer"},
                                          std::pair{T_Language::ARABIC, "مولد التقارير"}}) {
    TMaster_Form* window = open_window(language);
    ASSERT_NE(Active_Main_Menu().Get_Menu_Item("_RW_GL"), nullptr);
    EXPECT_FALSE(Active_Main_Menu().Get_Menu_Item("_RW_GL")->Visible);
    EXPECT_EQ(bar_captions(*window).find(caption), std::string::npos) << bar_captions(*window);
    delete window;
  }
}

// The same through the program's own road: the user types his id and password into the log-in window,
// the module's start builds the menu from his stored rights, and the main window opens. A user with no
// right at all is told; one right to a ledger entry is enough to show no notice.
class No_Menu_Log_In_Test : public test_services::Login_Db_Test {
 protected:
  void SetUp() override {
    Login_Db_Test::SetUp();
    if (IsSkipped()) return;
    for (TDLLModule* m : TDLL_module_list())
      if (m->Module_Id == "GL") Declare_GL_Menu(*m);
    Install_Shell_Menu_Services();
    Linked_Modules() = {"GL"};
    platform::Application::instance().set_modal_host(&host);
    Set_Message_Dialog([this](T_Language, const std::string& text, const std::string&, T_Msg_Dlg_Kind) {
      shown.push_back(text);
      return LOGIC_TRUE;
    });
    Register_Login_Forms();
    ASSERT_EQ(create_default_admin(session_id()), 0);
    for (const char* id : {"CLERK", "TELLER"}) {
      O_User user;
      user.session_id = session_id();
      user.Comp_Id = comp_;
      user.SetId(id);
      user.Name.Assign(std::string("م ") + id, std::string("User ") + id);
      user.Local_User_Type = T_User_Type::utNORMAL_USER;
      user.Set_Password("Clerk-pass1");
      ASSERT_EQ(save_security_object(user), 0) << id;
      auto* gl = new O_Module_Security_Class(&user, "GL");
      gl->User_Type = T_User_Type::utNORMAL_USER;
      ASSERT_EQ(save_module_security(*gl), 0) << id;
    }
  }
  void TearDown() override {
    auto forms = platform::Application::instance().forms();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) delete *it;
    Free_Active_Main_Menu();
    Set_Message_Dialog(nullptr);
    platform::Application::instance().set_modal_host(nullptr);
    Remove_Shell_Menu_Services();
    Linked_Modules().clear();
    Login_Db_Test::TearDown();
  }

  // The log-in window as the user fills it: his id and password typed, F2 pressed.
  void Log_In_As(const std::string& id) {
    forget_session_authentication(session_id());
    user_ = id;
    if (!scripted_) {
      scripted_ = true;
      host.on_form("PASSWORD_USER_FORM", [this](platform::Form& f) {
        auto& dialog = dynamic_cast<TPassword_User_Form&>(f);
        platform::simulate_click(*dialog.User_Edit());
        platform::simulate_typing(*dialog.User_Edit(), user_);
        platform::simulate_click(*dialog.Password_Edit());
        platform::simulate_typing(*dialog.Password_Edit(), "Clerk-pass1");
        platform::simulate_key(*dialog.Password_Edit(), platform::vk::kF1 + 1);
        return dialog.modal_result() != 0 ? dialog.modal_result() : static_cast<int>(platform::mrCancel);
      });
    }
  }

  platform::ScriptedModalHost host;
  std::vector<std::string> shown;
  std::string user_;
  bool scripted_ = false;
};

TEST_P(No_Menu_Log_In_Test, AUserWithoutRightsLoggedInIsToldSoAndOneRightIsEnough) {
  O_Flds right;
  for (const auto& [name, value] : {std::pair<const char*, std::string>{"OBJ_TYPE", "U"}, {"USER_ID", "TELLER"},
                                    {"COMP_ID", comp_}, {"MODULE_ID", "GL"}, {"MENU_ID", "B_GL_AC"},
                                    {"MAIN_ID", ""}, {"ACCESSTYPE", "ALL_ACCESS"}, {"PERMISSION", "VA"}})
    right.Add_Text_Fld(name, value);
  ASSERT_EQ(Add_Rec(session_id(), "GL", "S_USER_PERM_TBL", right), 0);
  struct Case {
    const char* user;
    bool told;
  };
  for (const Case c : {Case{"CLERK", true}, Case{"TELLER", false}}) {
    SCOPED_TRACE(c.user);
    Log_In_As(c.user);
    C_GL gl;
    ASSERT_EQ(gl.Init(), 0) << ::testing::PrintToString(shown);
    EXPECT_EQ(Current_User().Id(), c.user);
    EXPECT_EQ(Active_Main_Menu().Get_Menu_Item("B_GL_AC")->Visible, !c.told);
    auto* window = new TMaster_Form(&platform::Application::instance());
    static_cast<o_preForm*>(window)->Start_Form(window);
    window->Language(T_Language::LATIN);
    ASSERT_NE(window->No_Menu_Notice(), nullptr);
    EXPECT_EQ(window->No_Menu_Notice()->visible(), c.told);
    if (c.told) {
      EXPECT_NE(window->No_Menu_Notice()->text().find("no entry of the program's menus but System Tools"),
                std::string::npos);
    }
    delete window;
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, No_Menu_Log_In_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

TEST_P(Menus_Test, TheGroupPanelShowsTheUsersGroupsAndThoseOfAllUsers) {
  ASSERT_EQ(Build_Active_Main_Menu(session_id(), ""), 0);
  auto group_row = [&](const char* user, const char* group, const char* menu_id, const char* lname) {
    ASSERT_EQ(Add("S_MENU_GROUP_TBL", {{"MODULE_ID", "GL"}, {"COMP_ID", comp_}, {"USER_NO", user},
                                        {"GROUP_ID", group}, {"MENU_ID", menu_id}, {"LNAME", lname}}),
              0);
  };
  auto* form = new platform::Form(&platform::Application::instance());
  auto* panel = new O_Groups_Menu_Panel(form);
  panel->set_parent(form);
  // No rows: no active group (the main window then hides its toggle).
  ASSERT_EQ(panel->Load_Groups(session_id(), "GL", "U1", Active_Main_Menu()), 0);
  EXPECT_EQ(panel->Active_Group_Index(), -1);
  group_row("U1", "DAILY", "B_GL_AC", "Daily work");
  group_row("U1", "DAILY", "NO_SUCH_ITEM", "Daily work");
  group_row("NO", "ALL", "P_GL_POST", "Everyone");
  group_row("U2", "OTHER", "B_GL_CC", "Someone else");
  ASSERT_EQ(panel->Load_Groups(session_id(), "GL", "U1", Active_Main_Menu()), 0);
  ASSERT_EQ(panel->Group_Count(), 2);
  EXPECT_EQ(panel->Group(0).Id, "ALL");  // "NO" sorts before "U1"
  EXPECT_EQ(panel->Group(1).Id, "DAILY");
  ASSERT_EQ(panel->Group(1).Items.size(), 1u);  // the unknown item makes no entry
  EXPECT_EQ(panel->Group(1).Items[0]->Id(), "B_GL_AC");
  EXPECT_EQ(panel->Active_Group_Index(), 0);
  panel->Active_Group_Index(1);
  EXPECT_EQ(panel->Active_Group_Index(), 1);
  panel->Active_Group_Index(5);  // outside: nothing
  EXPECT_EQ(panel->Active_Group_Index(), 1);
  delete form;
}

// An item saved from a description: made under its father (his settings, his sons renumbered) and
// stored; saved again under another father it moves there; an empty id changes nothing; a father the
// menu lacks leaves it out of the menu, its row stored all the same.
TEST_P(Menus_Test, SaveMenuItemPlacesMovesAndStoresTheItem) {
  ASSERT_EQ(Build_Active_Main_Menu(session_id(), ""), 0);
  O_Active_Main_Menu& menu = Active_Main_Menu();
  auto* basics = dynamic_cast<O_Active_Menu_Item*>(menu.Get_Menu_Item("GL_BASICS"));
  ASSERT_NE(basics, nullptr);
  basics->In_Bar = LOGIC_TRUE;
  basics->Group_Id = "DEFS";
  const auto describe = [](const std::string& id, const std::string& father, const std::string& form) {
    auto described = std::make_unique<O_Flds>();
    O_Flds& d = *described;
    for (const auto& [name, value] :
         {std::pair<const char*, std::string>{"MENU_ID", id}, {"FATHER_ID", father}, {"ACAPTION", "تقرير خاص"},
          {"LCAPTION", "Own report"}, {"FORM_ID", form}, {"FORM_PARAM", "P1"}, {"ACCESS_TYPE", "QUERYREPORT"},
          {"DICT_ID", ""}, {"MODULE_ID", "GL"}})
      d.Add_Text_Fld(name, value);
    return described;
  };
  const auto stored = [&](const std::string& id, const char* column) {
    O_Query q;
    if (Select_Rows(session_id(), "S_MENU_TBL", "A.MENU_ID = \"" + id + "\"", q, false, false, "", "A.*", {}) != 0 ||
        q.Eof())
      return std::string("(none)");
    return Trim_Text(q.AsText(column));
  };
  const int sons_before = basics->Count();
  ASSERT_EQ(Save_Menu_Item(session_id(), *describe("own_rep", "GL_BASICS", "O_Q_USER_REP")), 0);
  auto* item = dynamic_cast<O_Active_Menu_Item*>(menu.Get_Menu_Item("OWN_REP"));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Father_Menu(), basics);
  EXPECT_EQ(basics->Count(), sons_before + 1);
  int counted = 0;  // the shown sons that are no separator, numbered in order
  for (int i = 0; i < basics->Count(); ++i)
    if (const O_Menu_Item* son = basics->Get_Item(i);
        son->Visible && Trim_Text(son->ACaption) != "-" && Trim_Text(son->LCaption) != "-")
      ++counted;
  EXPECT_EQ(item->list_order, counted) << "the father's sons renumbered";
  EXPECT_EQ(item->In_Bar, LOGIC_TRUE);
  EXPECT_EQ(item->Group_Id, "DEFS");
  EXPECT_EQ(item->Access_Type(), T_Access_Type::REPORT_ACCESS);
  EXPECT_EQ(stored("OWN_REP", "FATHER_ID"), "GL_BASICS");
  EXPECT_EQ(stored("OWN_REP", "LCAPTION"), "Own report");
  EXPECT_EQ(stored("OWN_REP", "MODULE_ID"), "GL");
  EXPECT_EQ(stored("OWN_REP", "MAIN_MENU"), menu.Id);

  // Saved again under another father: it leaves the first.
  ASSERT_EQ(Save_Menu_Item(session_id(), *describe("OWN_REP", "GL_PROCESS", "O_Q_USER_REP")), 0);
  item = dynamic_cast<O_Active_Menu_Item*>(menu.Get_Menu_Item("OWN_REP"));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Father_Menu(), menu.Get_Menu_Item("GL_PROCESS"));
  EXPECT_EQ(basics->Count(), sons_before);
  EXPECT_EQ(item->In_Bar, LOGIC_FALSE);
  EXPECT_EQ(stored("OWN_REP", "FATHER_ID"), "GL_PROCESS");
  // Under one of its own sons it cannot go: it keeps its place.
  ASSERT_EQ(Save_Menu_Item(session_id(), *describe("GL_BASICS", "B_GL_AC", "")), 0);
  EXPECT_EQ(menu.Get_Menu_Item("GL_BASICS")->Father_Menu(), nullptr);
  EXPECT_EQ(stored("GL_BASICS", "FATHER_ID"), "");
  EXPECT_NE(menu.Get_Menu_Item("B_GL_AC"), nullptr);

  // No id: nothing; an unknown father: stored, not in the menu.
  EXPECT_EQ(Save_Menu_Item(session_id(), *describe("", "GL_BASICS", "X")), 0);
  ASSERT_EQ(Save_Menu_Item(session_id(), *describe("LOST_REP", "NO_SUCH_BRANCH", "O_Q_USER_REP")), 0);
  EXPECT_EQ(menu.Get_Menu_Item("LOST_REP"), nullptr);
  EXPECT_EQ(stored("LOST_REP", "FATHER_ID"), "NO_SUCH_BRANCH");
}

TEST_P(Menus_Test, TheButtonGridLeavesOutSystemToolsAndBranches) {
  ASSERT_EQ(Build_Active_Main_Menu(session_id(), ""), 0);
  auto* form = new platform::Form(&platform::Application::instance());
  O_Menus_Areas areas(*form);
  areas.Load_From_Menu(Active_Main_Menu(), T_Language::LATIN);
  ASSERT_GT(areas.count(), 0);
  bool tools = false, branch = false, budget_leaf = false;
  for (int i = 0; i < areas.count(); ++i) {
    const O_Menu_Item* item = areas.Item(i);
    for (const O_Menu_Item* f = item; f != nullptr; f = f->Father_Menu())
      if (f->Id() == "_TOOLS_DEF") tools = true;
    if (item->Count() > 0 || Is_Menu_Separator(*item)) branch = true;
    if (item->Id() == "B_GL_ACC_BUDGET") budget_leaf = true;  // a leaf two levels down
  }
  EXPECT_FALSE(tools);
  EXPECT_FALSE(branch);
  EXPECT_TRUE(budget_leaf);
  delete form;
}

// The running menu composed again (a JV type saved, the menu read anew) holds each item once, and
// the main window's button grid takes it again; an id standing twice makes two buttons, not a fault.
TEST_P(Menus_Test, TheActiveMenuComposedAgainHoldsEachItemOnce) {
  ASSERT_EQ(Build_Active_Main_Menu(session_id(), ""), 0);
  const auto count_items = [] {
    int n = 0;
    std::function<void(O_Menu_Item&)> walk = [&](O_Menu_Item& item) {
      ++n;
      for (int i = 0; i < item.Count(); ++i) walk(*item.Get_Item(i));
    };
    for (int i = 0; i < Active_Main_Menu().Count(); ++i) walk(*Active_Main_Menu().Get_item(i));
    return n;
  };
  const int first = count_items();
  auto* form = new platform::Form(&platform::Application::instance());
  O_Menus_Areas areas(*form);
  areas.Load_From_Menu(Active_Main_Menu(), T_Language::LATIN);
  const int buttons = areas.count();
  // A new item in the menu table, then the menu composed again as a refresh does.
  Menu_Row({{"MENU_ID", "JVR_07"}, {"FATHER_ID", "JVR"}, {"LCAPTION", "Cash"}, {"FORM_ID", "JVR_FORM"},
            {"ACCESSTYPE", "READWRITE"}, {"MODULE_ID", "GL"}});
  Main_Menu_List().Delete("GL");
  ASSERT_EQ(Build_Active_Main_Menu(session_id(), ""), 0);
  EXPECT_EQ(count_items(), first + 1);
  EXPECT_NE(Active_Main_Menu().Get_Menu_Item("JVR_07"), nullptr);
  EXPECT_NO_THROW(areas.Load_From_Menu(Active_Main_Menu(), T_Language::LATIN));
  EXPECT_EQ(areas.count(), buttons + 1);
  // The same id under two branches.
  O_Menu_Item* basics = Active_Main_Menu().Get_Menu_Item("GL_BASICS");
  ASSERT_NE(basics, nullptr);
  auto twin = Active_Main_Menu().Create_Menu_Item();
  twin->Id("B_GL_AC");
  twin->LCaption = "Accounts again";
  Active_Main_Menu().Get_Menu_Item("JVR")->add(std::move(twin));
  EXPECT_NO_THROW(areas.Load_From_Menu(Active_Main_Menu(), T_Language::LATIN));
  EXPECT_EQ(areas.count(), buttons + 2);
  delete form;
}

TEST_P(Menus_Test, MenuPropertyRenamesTheItemAndWritesTheCompanysRow) {
  ASSERT_EQ(Build_Active_Main_Menu(session_id(), ""), 0);
  platform::ScriptedModalHost host;
  platform::Application::instance().set_modal_host(&host);
  const T_User_Type saved = Current_User().Local_User_Type;
  Current_User().Local_User_Type = T_User_Type::utADMIN_USER;
  auto* form = new platform::Form(&platform::Application::instance());
  auto* panel = new O_Panel_MenuTree(form);
  panel->set_parent(form);
  O_Panel_Menu_Tree& tree = *panel->Tree();
  tree.Main_Menu_Id("GL");
  ASSERT_EQ(panel->Begin_Loading(Active_Main_Menu()), 0);
  int changed = 0;
  tree.On_Menu_Changed = [&] { ++changed; };
  O_TreeNode* node = tree.Find_Node("B_GL_AC");
  ASSERT_NE(node, nullptr);

  // The host answers the form with the script of the step.
  std::function<int(TO_Menu_Attribute&)> step;
  host.on_form("O_MENU_ATTRIBUTE", [&](platform::Form& f) { return step(dynamic_cast<TO_Menu_Attribute&>(f)); });

  // Cancelled: nothing changes and no row is written.
  step = [](TO_Menu_Attribute& attribute) {
    attribute.Cancel();
    return attribute.modal_result();
  };
  EXPECT_EQ(tree.Menu_Property(node), LOGIC_FALSE);
  O_Flds key;
  key.Add_Text_Fld("COMP_ID", comp_);
  key.Add_Text_Fld("MENU_ID", "B_GL_AC");
  O_Flds row;
  EXPECT_NE(Read_Rec(session_id(), "S_MENU_TBL", &key, "", &row), 0);

  // Saved: the form showed the item's captions; the node, the item and the row take the new ones.
  std::string shown_lcaption;
  step = [&](TO_Menu_Attribute& attribute) {
    shown_lcaption = attribute.Caption_Edit()->LText();
    attribute.Caption_Edit()->AText("دليل الحسابات");
    attribute.Caption_Edit()->LText("Chart of accounts");
    attribute.In_Bar_Box()->Checked(true);
    attribute.Save();
    return attribute.modal_result();
  };
  EXPECT_EQ(tree.Menu_Property(node), LOGIC_TRUE);
  EXPECT_EQ(shown_lcaption, "General Ledger Accounts");
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(node->GetLText(0), "Chart of accounts");
  EXPECT_EQ(node->GetAText(0), "دليل الحسابات");
  ASSERT_EQ(Read_Rec(session_id(), "S_MENU_TBL", &key, "", &row), 0);
  EXPECT_EQ(Trim_Text(row.AsText("LCAPTION")), "Chart of accounts");
  EXPECT_EQ(Trim_Text(row.AsText("IN_BAR")), "1");
  EXPECT_EQ(Trim_Text(row.AsText("MAIN_MENU")), "GL");
  EXPECT_EQ(Trim_Text(row.AsText("MODULE_ID")), "GL");
  // A second save updates the same row; the next start's menu reads it.
  step = [&](TO_Menu_Attribute& attribute) {
    attribute.Caption_Edit()->LText("Accounts chart");
    attribute.Save();
    return attribute.modal_result();
  };
  EXPECT_EQ(tree.Menu_Property(node), LOGIC_TRUE);
  delete form;
  Free_Active_Main_Menu();
  Main_Menu_List().Clear();
  EXPECT_EQ(Module_Menu().Get_Menu_Item("B_GL_AC")->LCaption, "Accounts chart");
  EXPECT_TRUE(host.unexpected.empty());
  Current_User().Local_User_Type = saved;
  platform::Application::instance().set_modal_host(nullptr);
}

TEST_P(Menus_Test, CaptionTextsOfTheTableRenameTheMenu) {
  auto text_row = [&](const char* id, const char* category, const char* texts) {
    O_Flds row;
    row.Add_Text_Fld("TEXT_ID", id);
    row.Add_Text_Fld("CATEGORY_ID", category);
    row.Add_Memo_text_Fld("TEXTS", texts);
    ASSERT_EQ(Add_Rec(session_id(), "00", "S_CAPTION_TEXT_TBL", row), 0);
  };
  text_row("S_SM_TOOLS", "SITE", "0=أدوات\r\n1=Tools");
  text_row("S_SM_ABOUT", "OTHER", "1=About us");
  const T_Logic used = Main_Sys_Params().Use_Caption_Text();
  const std::string category = Main_Sys_Params().Caption_Text_Category();
  // Switched off, nothing is read.
  Main_Sys_Params().Use_Caption_Text(LOGIC_FALSE);
  ASSERT_EQ(Load_Session_Caption_Texts(session_id()), 0);
  EXPECT_NE(Caption_Store().Captions.Get_Lang_Text(T_Language::LATIN, "S_SM_TOOLS"), "Tools");
  // On, for one category: its rows only; the System Tools branch takes the new caption.
  Main_Sys_Params().Use_Caption_Text(LOGIC_TRUE);
  Main_Sys_Params().Caption_Text_Category("SITE");
  ASSERT_EQ(Load_Session_Caption_Texts(session_id()), 0);
  EXPECT_EQ(Get_Caption_Lang(T_Language::LATIN, "S_SM_TOOLS", "System Tools"), "Tools");
  EXPECT_EQ(Get_Caption_Lang(T_Language::ARABIC, "s_sm_tools", "وسائل النظام"), "أدوات");
  EXPECT_NE(Caption_Store().Captions.Get_Lang_Text(T_Language::LATIN, "S_SM_ABOUT"), "About us");
  ASSERT_EQ(Build_Active_Main_Menu(session_id(), ""), 0);
  EXPECT_EQ(Menu_Item_LCaption(*Active_Main_Menu().Get_Menu_Item("_TOOLS_DEF")), "Tools");
  Main_Sys_Params().Use_Caption_Text(used);
  Main_Sys_Params().Caption_Text_Category(category);
  Caption_Store().Captions.Get_caption("S_SM_TOOLS")->caption.Clear_data();
}

TEST_P(Menus_Test, TheModuleIconComesFromTheImagesFolder) {
  namespace fs = std::filesystem;
  const fs::path file = Native_Path(Module_Icon_File(session_id(), "GL"));
  EXPECT_EQ(file.filename(), "GL.ico");
  EXPECT_EQ(file.parent_path().filename(), "PROG");
  fs::remove(file);
  EXPECT_EQ(Load_Module_Icon(session_id(), "GL"), -1179);
  fs::create_directories(file.parent_path());
  platform::Bitmap picture(16, 16);
  picture.fill(platform::make_rgb(0, 128, 0));
  const platform::Bytes png = picture.save_to_bytes("PNG");
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                              static_cast<std::streamsize>(png.size()));
  EXPECT_EQ(Load_Module_Icon(session_id(), "GL"), 0);
  EXPECT_TRUE(platform::Application::instance().has_icon());
  // Saved again (the configuration form's road) into a folder made on the way.
  fs::remove_all(file.parent_path());
  EXPECT_EQ(Save_Module_Icon(session_id(), "GL"), 0);
  EXPECT_TRUE(fs::exists(file));
  fs::remove_all(file.parent_path());
}

INSTANTIATE_TEST_SUITE_P(Engines, Menus_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

// ---------------------------------------------------------------------------------------------
// The click road (no database needed)

class Probe_Form : public o_preForm {
 public:
  explicit Probe_Form(platform::Component* owner) : o_preForm(owner) { ++made; }
  static inline int made = 0;
};

class Click_Road_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Application::instance().set_modal_host(&host);
    Set_Message_Dialog([this](T_Language, const std::string& text, const std::string&, T_Msg_Dlg_Kind) {
      shown.push_back(text);
      return LOGIC_TRUE;
    });
    Register_Form_Class("PROBE_FORM", [](platform::Component* o) { return new Probe_Form(o); });
    Set_Form_Open_Check(Menu_Form_Allowed);
    Probe_Form::made = 0;
    saved_type_ = Current_User().Local_User_Type;
    Current_User().Local_User_Type = T_User_Type::utNORMAL_USER;
    Active_Main_Menu().Module_Id = "GL";
    auto item = Active_Main_Menu().Create_Menu_Item();
    item->Id("PROBE");
    item->Form_id = "PROBE_FORM";
    item->Access_Type(T_Access_Type::READ_WRITE_ACCESS);
    Active_Main_Menu().Add_Menu(std::move(item));
    probe = dynamic_cast<O_Active_Menu_Item*>(Active_Main_Menu().Get_Menu_Item("PROBE"));
  }
  void TearDown() override {
    Set_Form_Open_Check({});
    Unregister_Form_Class("PROBE_FORM");
    Free_Active_Main_Menu();
    Set_Message_Dialog(nullptr);
    auto forms = platform::Application::instance().forms();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) delete *it;
    platform::Application::instance().set_modal_host(nullptr);
    Current_User().Local_User_Type = saved_type_;
  }
  platform::ScriptedModalHost host;
  std::vector<std::string> shown;
  O_Active_Menu_Item* probe = nullptr;
  T_User_Type saved_type_{};
};

TEST_F(Click_Road_Test, AClickWithoutPermissionMakesNoFormAndRunsNoHandler) {
  ASSERT_NE(probe, nullptr);
  bool handler_ran = false;
  global_event_list().add_obj_err_event("PROBE_FORM", [&](void*, T_Result& err) {
    handler_ran = true;
    err = -1;
  });
  probe->Do_Menu_Click();  // the normal user's set is empty
  EXPECT_FALSE(handler_ran);
  EXPECT_EQ(Probe_Form::made, 0);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("1088"), std::string::npos) << shown[0];
  // Another form asking for it by id meets the same check.
  EXPECT_EQ(Get_Form_By_Id("PROBE_FORM"), nullptr);
  EXPECT_EQ(Probe_Form::made, 0);

  // Granted, the handler goes first, then the form.
  probe->Perm().Put(T_Perm_Type::ptACCESS_PERM, LOGIC_TRUE);
  probe->Do_Menu_Click();
  EXPECT_TRUE(handler_ran);
  EXPECT_EQ(Probe_Form::made, 1);
  global_event_list().remove_event("PROBE_FORM");
  // A form no item opens is free to open.
  Register_Form_Class("FREE_FORM", [](platform::Component* o) { return new Probe_Form(o); });
  EXPECT_NE(Get_Form_By_Id("FREE_FORM"), nullptr);
  Unregister_Form_Class("FREE_FORM");
}

TEST_F(Click_Road_Test, AnItemWhoseFormIsNotBuiltSaysSoInTheMenusLanguage) {
  // A granted item naming a form this program does not hold (and no program of the Forms folder).
  auto item = Active_Main_Menu().Create_Menu_Item();
  item->Id("LATER");
  item->LCaption = "Later";
  item->ACaption = "لاحقا";
  item->Form_id = "NOT_BUILT_YET_FORM";
  item->Access_Type(T_Access_Type::READ_WRITE_ACCESS);
  Active_Main_Menu().Add_Menu(std::move(item));
  Adjust_Order_List(Active_Main_Menu());
  auto* later = dynamic_cast<O_Active_Menu_Item*>(Active_Main_Menu().Get_Menu_Item("LATER"));
  ASSERT_NE(later, nullptr);
  later->Perm().Put(T_Perm_Type::ptACCESS_PERM, LOGIC_TRUE);
  auto* window = new TMaster_Form(&platform::Application::instance());
  for (const auto& [language, text] : {std::pair{T_Language::LATIN, "This form is not available in this version"},
                                       std::pair{T_Language::ARABIC, "هذه الشاشة غير متاحة في هذا الإصدار"}}) {
    shown.clear();
    window->Language(language);
    EXPECT_TRUE(window->Menu_Bar()->Choose("LATER"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], text);
  }
  // An item whose handler answers opens nothing and adds no notice of its own.
  shown.clear();
  global_event_list().add_obj_err_event("NOT_BUILT_YET_FORM", [](void*, T_Result& err) { err = -1; });
  later->Do_Menu_Click();
  EXPECT_TRUE(shown.empty());
  global_event_list().remove_event("NOT_BUILT_YET_FORM");
  delete window;
}

TEST_F(Click_Road_Test, TheMenuTreeRunsLeavesThroughTheRoadAndRenamingIsTheAdministratorsAlone) {
  auto* form = new platform::Form(&platform::Application::instance());
  auto* panel = new O_Panel_MenuTree(form);
  panel->set_parent(form);
  auto branch = Active_Main_Menu().Create_Menu_Item();
  branch->Id("BRANCH");
  branch->LCaption = "Branch";
  branch->ACaption = "فرع";
  Active_Main_Menu().Add_Menu(std::move(branch));
  auto line = Active_Main_Menu().Create_Menu_Item();
  line->Id("LINE");
  line->Father_Id = "BRANCH";
  line->LCaption = "Line";
  line->ACaption = "-";
  Active_Main_Menu().Add_Menu(std::move(line));
  auto leaf = Active_Main_Menu().Create_Menu_Item();
  leaf->Id("LEAF");
  leaf->Father_Id = "BRANCH";
  leaf->LCaption = "Leaf";
  leaf->Form_id = "PROBE_FORM";
  Active_Main_Menu().Add_Menu(std::move(leaf));
  auto hidden = Active_Main_Menu().Create_Menu_Item();
  hidden->Id("HIDDEN");
  hidden->Father_Id = "BRANCH";
  hidden->Visible = false;
  Active_Main_Menu().Add_Menu(std::move(hidden));
  ASSERT_EQ(panel->Begin_Loading(Active_Main_Menu()), 0);
  O_Panel_Menu_Tree& tree = *panel->Tree();
  EXPECT_EQ(panel->Node_Count(), 4);  // PROBE, the branch, its line and its leaf
  EXPECT_EQ(tree.Find_Node("HIDDEN"), nullptr);
  O_TreeNode* branch_node = tree.Find_Node("BRANCH");
  O_TreeNode* leaf_node = tree.Find_Node("LEAF");
  O_TreeNode* line_node = tree.Find_Node("LINE");
  ASSERT_NE(leaf_node, nullptr);
  ASSERT_NE(line_node, nullptr);
  EXPECT_EQ(leaf_node->Parent(), branch_node);
  EXPECT_EQ(tree.Node_Label(leaf_node), "2");
  EXPECT_EQ(O_Panel_Menu_Tree::Item_Of(leaf_node)->Id(), "LEAF");
  EXPECT_EQ(line_node->GetAText(0), std::string(70, '-'));  // either caption "-": a line in both
  EXPECT_EQ(line_node->GetLText(0), std::string(70, '-'));
  panel->Language(T_Language::LATIN);
  EXPECT_EQ(leaf_node->GetText(0), "Leaf");
  panel->Language(T_Language::ARABIC);
  EXPECT_EQ(branch_node->GetText(0), "فرع");

  // Enter on the leaf runs its click road: the normal user has no permission, no form is made.
  ASSERT_EQ(tree.Set_Current_Node_By_Id("LEAF"), leaf_node);
  ASSERT_EQ(tree.Current_Node(), leaf_node);
  std::uint16_t key = platform::vk::kReturn;
  tree.key_down(key, {});
  EXPECT_EQ(Probe_Form::made, 0);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("1088"), std::string::npos) << shown[0];
  // Granted, a double-click opens the form; on a branch it only opens or closes the branch.
  dynamic_cast<O_Active_Menu_Item*>(O_Panel_Menu_Tree::Item_Of(leaf_node))
      ->Perm()
      .Put(T_Perm_Type::ptACCESS_PERM, LOGIC_TRUE);
  tree.dbl_click();
  EXPECT_EQ(Probe_Form::made, 1);
  ASSERT_EQ(tree.Set_Current_Node_By_Id("BRANCH"), branch_node);
  const bool open = branch_node->Expanded();
  tree.dbl_click();
  EXPECT_NE(branch_node->Expanded(), open);
  EXPECT_EQ(Probe_Form::made, 1);
  shown.clear();

  // "Menu Property" from the tree's popup: refused to a normal user, nothing on a branch.
  ASSERT_EQ(tree.Set_Current_Node_By_Id("LEAF"), leaf_node);
  host.choose_menu_item(O_Panel_Menu_Tree::Menu_Attribute_Command);
  tree.Show_Popup(5, 5);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("1101"), std::string::npos) << shown[0];
  Current_User().Local_User_Type = T_User_Type::utADMIN_USER;
  host.on_form("O_MENU_ATTRIBUTE", [](platform::Form& f) {
    EXPECT_EQ(dynamic_cast<TO_Menu_Attribute&>(f).Caption_Edit()->LText(), "Leaf");
    return platform::mrCancel;
  });
  EXPECT_EQ(tree.Menu_Property(leaf_node), LOGIC_FALSE);  // shown, then cancelled
  EXPECT_EQ(host.modal_forms, std::vector<std::string>{"O_MENU_ATTRIBUTE"});
  EXPECT_EQ(tree.Menu_Property(branch_node), LOGIC_FALSE);
  EXPECT_EQ(host.modal_forms.size(), 1u);
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_EQ(tree.Command_Caption(O_Panel_Menu_Tree::Menu_Attribute_Command), "مواصفات القائمة");
  delete form;
}

TEST_F(Click_Road_Test, TheMenuBarShowsBranchesInTheWindowsLanguageAndRunsItemsThroughTheRoad) {
  auto branch = Active_Main_Menu().Create_Menu_Item();
  branch->Id("BRANCH");
  branch->ACaption = "فرع";
  branch->LCaption = "Branch";
  Active_Main_Menu().Add_Menu(std::move(branch));
  auto leaf = Active_Main_Menu().Create_Menu_Item();
  leaf->Id("LEAF");
  leaf->Father_Id = "BRANCH";
  leaf->LCaption = "Leaf";
  leaf->Form_id = "PROBE_FORM";
  leaf->Access_Type(T_Access_Type::READ_WRITE_ACCESS);
  Active_Main_Menu().Add_Menu(std::move(leaf));
  probe->LCaption = "Probe";  // an item without captions is a separator line
  probe->ACaption = "مسبار";
  Adjust_Order_List(Active_Main_Menu());
  auto* window = new TMaster_Form(&platform::Application::instance());
  O_Menu_Bar& bar = *window->Menu_Bar();
  window->Language(T_Language::LATIN);
  ASSERT_EQ(bar.Count(), 2);
  EXPECT_EQ(bar.Button_Caption(1), "&2 Branch");
  EXPECT_FALSE(bar.right_to_left());
  window->Language(T_Language::ARABIC);
  EXPECT_EQ(bar.Button_Caption(1), "&2 فرع");
  EXPECT_TRUE(bar.right_to_left());
  EXPECT_EQ(bar.top(), 0);

  // The leaf below the branch: refused without permission (no form), opened with it.
  EXPECT_TRUE(bar.Choose("LEAF"));
  EXPECT_EQ(Probe_Form::made, 0);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("1088"), std::string::npos) << shown[0];
  dynamic_cast<O_Active_Menu_Item*>(Active_Main_Menu().Get_Menu_Item("LEAF"))
      ->Perm()
      .Put(T_Perm_Type::ptACCESS_PERM, LOGIC_TRUE);
  EXPECT_TRUE(bar.Choose("LEAF"));
  EXPECT_EQ(Probe_Form::made, 1);
  EXPECT_FALSE(bar.Choose("BRANCH"));  // a branch opens, it runs nothing
  delete window;
}

// A form opened from the menu is tied to the main window (the desktop keeps it in front of it);
// choosing the item of a form already open again brings that form forward with the keyboard, even
// after the user clicked the main window or opened another form since, and makes no second one.
TEST_F(Click_Road_Test, ChoosingTheItemOfAnOpenFormAgainBringsItForward) {
  Register_Form_Class("PROBE_FORM_B", [](platform::Component* o) { return new Probe_Form(o); });
  for (const auto& [id, form_id, caption] : {std::tuple{"LEAF_A", "PROBE_FORM", "Form A"},
                                             std::tuple{"LEAF_B", "PROBE_FORM_B", "Form B"}}) {
    auto leaf = Active_Main_Menu().Create_Menu_Item();
    leaf->Id(id);
    leaf->LCaption = caption;
    leaf->ACaption = caption;
    leaf->Form_id = form_id;
    leaf->Access_Type(T_Access_Type::READ_WRITE_ACCESS);
    Active_Main_Menu().Add_Menu(std::move(leaf));
    dynamic_cast<O_Active_Menu_Item*>(Active_Main_Menu().Get_Menu_Item(id))
        ->Perm()
        .Put(T_Perm_Type::ptACCESS_PERM, LOGIC_TRUE);
  }
  probe->LCaption = "Probe";
  probe->ACaption = "مسبار";
  Adjust_Order_List(Active_Main_Menu());
  platform::Application& app = platform::Application::instance();
  auto* window = new TMaster_Form(&app);
  window->Language(T_Language::LATIN);
  app.set_main_form(window);
  window->show();
  app.process_messages();
  O_Menu_Bar& bar = *window->Menu_Bar();

  ASSERT_TRUE(bar.Choose("LEAF_A"));
  app.process_messages();
  platform::Form* a = app.active_form();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(a, window);
  EXPECT_EQ(a->tied_to(), window);
  ASSERT_TRUE(bar.Choose("LEAF_B"));
  app.process_messages();
  platform::Form* b = app.active_form();
  ASSERT_NE(b, a);
  EXPECT_EQ(b->tied_to(), window);

  // Form A again, after form B was opened, then after a click on the main window.
  ASSERT_TRUE(bar.Choose("LEAF_A"));
  app.process_messages();
  EXPECT_EQ(app.active_form(), a);
  window->activate();
  app.process_messages();
  ASSERT_EQ(app.active_form(), window);
  ASSERT_TRUE(bar.Choose("LEAF_A"));
  app.process_messages();
  EXPECT_EQ(app.active_form(), a);
  EXPECT_EQ(Probe_Form::made, 2);
  EXPECT_TRUE(shown.empty()) << shown.front();

  app.set_main_form(nullptr);
  delete window;
  Unregister_Form_Class("PROBE_FORM_B");
}

TEST_F(Click_Road_Test, TheOpenedFormsPopupAndTheNextAndPreviousFormKeys) {
  auto* window = new TMaster_Form(&platform::Application::instance());
  std::vector<o_preForm*> forms;
  for (const char* caption : {"First form", "Second form"}) {
    auto* form = new Probe_Form(&platform::Application::instance());
    form->set_caption(caption);
    Add_Open_Form(form);
    Activate_Open_Form(window, form);
    forms.push_back(form);
  }
  ASSERT_EQ(Open_Forms_Count(), 2);
  ASSERT_EQ(Get_Current_Open_Form(), forms[1]);
  window->Next_Form();  // already the last
  EXPECT_EQ(Get_Current_Open_Form(), forms[1]);
  window->Prev_Form();
  EXPECT_EQ(Get_Current_Open_Form(), forms[0]);
  window->Prev_Form();  // already the first
  EXPECT_EQ(Get_Current_Open_Form(), forms[0]);
  window->Next_Form();
  EXPECT_EQ(Get_Current_Open_Form(), forms[1]);

  // The popup: its title and line do nothing; an item makes its form current.
  std::vector<std::string> captions;
  std::vector<bool> checked;
  for (const char* choice : {"OPENED_FORMS", "OPENED_FORMS_SEP1", "OPENED_FORM_0"}) {
    host.choose_menu_item(choice);
    window->Show_Open_Forms(nullptr);
    EXPECT_EQ(Get_Current_Open_Form(), std::string(choice) == "OPENED_FORM_0" ? forms[0] : forms[1]) << choice;
  }
  EXPECT_TRUE(host.unexpected.empty());
  for (o_preForm* form : forms) delete form;
  delete window;
}

TEST_F(Click_Road_Test, TheStatusPanelOpensTheMailOnlyWithUnreadMail) {
  auto* window = new TMaster_Form(&platform::Application::instance());
  int unread = 0;
  Set_Unread_Mail_Counter([&](std::string_view) { return unread; });
  const T_Logic mail_used = Main_Sys_Params().use_Dureve();
  Main_Sys_Params().use_Dureve(LOGIC_TRUE);
  window->Status_Dbl_Click();
  EXPECT_TRUE(shown.empty());
  unread = 2;
  window->Status_Dbl_Click();  // the mail is not part of this program yet: it says so
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("not available"), std::string::npos) << shown[0];
  int opened = 0;
  Set_Mail_Form_Opener([&](std::string_view, T_Language) { ++opened; });
  platform::simulate_double_click(*window->Status_Panel());
  EXPECT_EQ(opened, 1);
  Set_Mail_Form_Opener(nullptr);
  Set_Unread_Mail_Counter(nullptr);
  Main_Sys_Params().use_Dureve(mail_used);
  delete window;
}

TEST_F(Click_Road_Test, InTabbedModeTheMainWindowHoldsTheFormsPageControl) {
  Main_Sys_Params().put_param("_ASSIGN_FORM2TAB", "1");
  auto* window = new TMaster_Form(&platform::Application::instance());
  Main_Sys_Params().put_param("_ASSIGN_FORM2TAB", "0");
  ASSERT_NE(window->Pages(), nullptr);
  EXPECT_EQ(Main_Page_Control(), window->Pages());
  ASSERT_EQ(window->Pages()->page_count(), 1);
  EXPECT_EQ(window->Pages()->page(0), window->Main_Tab());
  // The menu's own views live on the first sheet.
  EXPECT_EQ(window->Panel_Tree()->parent(), window->Main_Tab());
  EXPECT_EQ(window->Groups_Menu_Panel()->parent(), window->Main_Tab());
  window->Language(T_Language::LATIN);
  EXPECT_EQ(window->Main_Tab()->text(), "Main Data Sheet");
  window->Language(T_Language::ARABIC);
  EXPECT_EQ(window->Main_Tab()->text(), "الصفحة الرئيسية");
  delete window;
  EXPECT_EQ(Main_Page_Control(), nullptr);

  // Without the parameter forms are windows of their own.
  auto* plain = new TMaster_Form(&platform::Application::instance());
  EXPECT_EQ(plain->Pages(), nullptr);
  EXPECT_EQ(Main_Page_Control(), nullptr);
  EXPECT_EQ(plain->Panel_Tree()->parent(), plain);
  delete plain;
}

TEST_F(Click_Road_Test, TheMainWindowStaysWhenTheProgramMayNotClose) {
  auto* window = new TMaster_Form(&platform::Application::instance());
  Main_Sys_Params().put_param("S_NOT_CLOSED_PROG", "1");
  EXPECT_FALSE(window->close_query());
  EXPECT_TRUE(shown.empty());  // refused without any question
  Main_Sys_Params().put_param("S_NOT_CLOSED_PROG", "0");
  EXPECT_TRUE(window->close_query());  // the confirmation answered yes
  EXPECT_EQ(shown.size(), 1u);
  delete window;
}

// Esc on the shown main window asks before the program ends: the question names the program, and
// when the desktop closes the window with forms still open, those forms too. "No" keeps everything.
// (The window's status timer belongs to the process-wide timer list, freed only at exit.)
TEST_F(Click_Road_Test, TheMainWindowsExitQuestionNamesWhatGoesAndNoKeepsIt) {
  std::vector<std::string> asked;
  Set_Message_Dialog([&](T_Language, const std::string& text, const std::string&, T_Msg_Dlg_Kind) {
    asked.push_back(text);
    return LOGIC_FALSE;
  });
  auto* window = new TMaster_Form(&platform::Application::instance());
  window->Language(T_Language::LATIN);
  window->Title().Assign("دفتر الأستاذ", "General Ledger");
  platform::Application::instance().set_main_form(window);
  static_cast<o_preForm*>(window)->Start_Form(window);
  window->show();
  ASSERT_TRUE(window->visible());

  platform::simulate_key(*window, platform::vk::kEscape);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].rfind("Are you sure that you want to exit ? General Ledger", 0), 0u) << asked[0];
  EXPECT_TRUE(window->visible());
  EXPECT_FALSE(platform::Application::instance().terminated());

  auto* form = new Probe_Form(&platform::Application::instance());
  form->Title().Assign("قيد", "Voucher form");
  form->Open_Form(LOGIC_FALSE, LOGIC_TRUE);
  ASSERT_TRUE(form->visible());
  platform::simulate_window_close(*window);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_NE(asked[1].find("General Ledger (Voucher form)"), std::string::npos) << asked[1];
  EXPECT_TRUE(window->visible());
  EXPECT_TRUE(form->visible());
  EXPECT_FALSE(platform::Application::instance().terminated());
  platform::Application::instance().set_main_form(nullptr);
  delete window;
}

TEST_F(Click_Road_Test, AnExternalProgramIsOnlyAPlainNameOfTheFormsFolder) {
  namespace fs = std::filesystem;
  probe->Perm().Put(T_Perm_Type::ptACCESS_PERM, LOGIC_TRUE);
  const fs::path forms = fs::path(Native_Path(Program_Path())) / "Forms";
  fs::create_directories(forms);
  const fs::path marker = fs::path(std::getenv("ZYL_TEST_OUTPUT")) / ("external_" + std::to_string(getpid()));
  fs::remove(marker);
  // The program copies its parameter file and reports the file's mode.
  const fs::path program = forms / "probeprog";
  std::ofstream(program) << "#!/bin/sh\nstat -c %a \"$1\" > '" << marker.string() << "'\ncat \"$1\" >> '"
                         << marker.string() << "'\n";
  fs::permissions(program, fs::perms::owner_all);
  for (const char* refused : {"../probeprog", "/bin/sh", "sub/probeprog", ".."}) {
    probe->Exe_Name = refused;
    EXPECT_NE(probe->Fire_Form_Program(), 0) << refused;
  }
  probe->Exe_Name = "PROBEPROG";  // the menu table keeps names upper-cased
  ASSERT_EQ(probe->Fire_Form_Program(), 0);
  // The program runs on its own: wait (under load, for long) until it has written both lines.
  std::string mode, first;
  for (int i = 0; i < 1000 && first.empty(); ++i) {
    usleep(20000);
    std::ifstream in(marker);
    mode.clear();
    first.clear();
    std::getline(in, mode);
    std::getline(in, first);
  }
  EXPECT_EQ(mode, "600");
  EXPECT_EQ(first, "MODULE_ID=GL");
  // The folder is private and the file goes when the program has ended.
  struct stat info {};
  ASSERT_EQ(stat((forms / "TMP").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  bool left = true;
  for (int i = 0; i < 1000 && left; ++i) {  // as long as above: the program may still be ending
    left = !fs::is_empty(forms / "TMP");
    if (left) usleep(20000);
  }
  EXPECT_FALSE(left);
  fs::remove_all(forms);
  fs::remove(marker);
}

}  // namespace
}  // namespace zyl
