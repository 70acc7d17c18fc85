// The rights on one form's menu item, edited from the form itself: the administrator right-clicks the
// ledger report form, chooses "Form Menu Secrity", picks a user, ticks Print and runs PROCESS. The
// row of that item holds Print and Access for the user (granting a kind gives Access), and a run with
// nothing ticked still writes the row, emptied. The boxes follow the item's access type, a principal
// that is not a normal user or group is refused (-1250), a super user may not touch his own group,
// and a form that no menu item opens gets no form.

#include <gtest/gtest.h>

#include "admin/admin_module.h"
#include "admin/form_menu_perm.h"
#include "admin/form_menu_security.h"
#include "admin/admin_search_forms.h"
#include "grids/search_grid.h"
#include "admin/security_admin.h"
#include "database/query.h"
#include "database/records.h"
#include "admin_fixture.h"
#include "dictionary/admin_rights.h"
#include "forms/popup_menu.h"
#include "forms/med_form.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edits.h"
#include "platform/ui/keys.h"
#include "platform/ui/lists.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// A ledger form as the menu opens it: its name is the form id of a menu item of module GL.
class Ledger_Form : public O_MedForm {
 public:
  Ledger_Form(platform::Component* owner, const std::string& name) : O_MedForm(owner) {
    set_name(name);
    Owner_Module_Id("GL");
  }
};

class Form_Menu_Security_Test : public test_admin::Admin_Module_Test {
 protected:
  void SetUp() override {
    Admin_Module_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // The host keeps its first script for a form: one for every showing, running the current one.
    host.on_form("FORM_MENU_SECURITY", [this](platform::Form& form) {
      ++security_forms;
      if (script_) script_(dynamic_cast<TForm_Menu_Security&>(form));
      return platform::mrOk;
    });
  }

  Ledger_Form* Open_Ledger_Form(const std::string& name) {
    auto* f = new Ledger_Form(&platform::Application::instance(), name);
    f->session_id(session_id());
    f->Language(T_Language::LATIN);
    f->Start_Form(f);
    f->show();
    return f;
  }

  // Chooses the form's context-menu entry; `script` runs on the security form while it is shown.
  bool Use_Entry(Ledger_Form& f, std::function<void(TForm_Menu_Security&)> script) {
    const int before = security_forms;
    script_ = std::move(script);
    o_form_popup_item* entry = f.APopupMenu()->Get_Menu_By_Name("FORM_MENU_SECURITY");
    EXPECT_NE(entry, nullptr);
    if (entry != nullptr) entry->click();
    script_ = nullptr;
    return security_forms > before;
  }

  static void Type_Id(TForm_Menu_Security& sec, const std::string& id) {
    sec.User_No()->set_focus();
    sec.User_No()->select_all();
    platform::simulate_typing(sec, id);
    platform::simulate_key(sec, platform::vk::kTab);
  }

  void Add_Group(const std::string& id, const T_Strings& members) {
    T_Group_Edit group;
    group.id = id;
    group.lname = id == "TELLERS" ? "Tellers" : id;
    group.aname = "م " + id;
    group.module_id = "GL";
    group.members = members;
    ASSERT_EQ(Save_Group(session_id(), group), 0) << id;
  }

  long long Perm_Rows(const std::string& user) {
    O_Query q;
    q.SQL = {"Select A.MENU_ID From &S_User_Perm_Tbl A Where A.USER_ID = '" + user + "'"};
    if (const T_Result r = q.Open_Query(session_id()); r != 0) return r == -1225 ? 0 : -1;
    long long n = 0;
    for (q.First(); !q.Eof(); q.Next()) ++n;
    return n;
  }

  int security_forms = 0;
  std::function<void(TForm_Menu_Security&)> script_;
};

TEST_P(Form_Menu_Security_Test, PrintTickedOnTheReportFormIsStoredWithAccessOnItsItem) {
  Add_Principal("CLERK", T_User_Type::utNORMAL_USER, "Clerk-pass1");
  // A grant from the whole-menu editor that this form replaces.
  O_Flds old;
  for (auto [name, value] : {std::pair<const char*, std::string>{"COMP_ID", comp_}, {"MODULE_ID", "GL"},
                             {"USER_ID", "CLERK"}, {"OBJ_TYPE", "U"}, {"MENU_ID", "R_LEDGER"}, {"MAIN_ID", ""},
                             {"ACCESSTYPE", "QUERYREPORT"}, {"PERMISSION", "VA"}})
    old.Add_Text_Fld(name, value);
  ASSERT_EQ(Add_Rec(session_id(), "GL", "S_USER_PERM_TBL", old), 0);
  Ledger_Form* f = Open_Ledger_Form("Q_GL_LEDGER");
  const bool opened = Use_Entry(*f, [&](TForm_Menu_Security& sec) {
    EXPECT_EQ(sec.Target().menu_id, "R_LEDGER");
    EXPECT_EQ(sec.Form_Name_Ctrl()->text(), "Q_GL_LEDGER");
    EXPECT_FALSE(sec.Form_Name_Ctrl()->visible());
    EXPECT_FALSE(sec.Process_Button()->enabled());  // nobody chosen yet
    Type_Id(sec, "CLERK");
    EXPECT_EQ(sec.User_Name_Ctrl()->text(), "User CLERK");
    EXPECT_EQ(sec.User_Type_Box()->item_index(), 2);  // Normal User
    // The stored rights show; a report item offers Access, Print, Display and Customize only.
    EXPECT_TRUE(sec.Kind_Box(T_Perm_Type::ptDISP_PERM)->checked());
    EXPECT_FALSE(sec.Kind_Box(T_Perm_Type::ptADD_PERM)->enabled());
    EXPECT_FALSE(sec.Kind_Box(T_Perm_Type::ptDEL_PERM)->enabled());
    EXPECT_TRUE(sec.Kind_Box(T_Perm_Type::ptPRN_PERM)->enabled());
    platform::simulate_click(*sec.Kind_Box(T_Perm_Type::ptDISP_PERM), 8, 11);  // Display withdrawn
    platform::simulate_click(*sec.Kind_Box(T_Perm_Type::ptACCESS_PERM), 8, 11);  // and Access
    EXPECT_FALSE(sec.Kind_Box(T_Perm_Type::ptACCESS_PERM)->checked());
    platform::simulate_click(*sec.Kind_Box(T_Perm_Type::ptPRN_PERM), 8, 11);
    EXPECT_TRUE(sec.Kind_Box(T_Perm_Type::ptACCESS_PERM)->checked());  // Print brings Access back
    Png(sec, "form_menu_security_en");
    sec.Language(T_Language::ARABIC);
    Png(sec, "form_menu_security_ar");
    sec.Language(T_Language::LATIN);
    platform::simulate_click(*sec.Process_Button());
    EXPECT_EQ(sec.User_No()->text(), "");  // cleared after the run
    EXPECT_FALSE(sec.Kind_Box(T_Perm_Type::ptPRN_PERM)->checked());
  });
  ASSERT_TRUE(opened);
  EXPECT_EQ(Permission("U", "CLERK", "R_LEDGER"), "PA");
  EXPECT_EQ(Cell("S_User_Perm_Tbl", "OBJ_TYPE;USER_ID;COMP_ID;MENU_ID", "ACCESSTYPE", "U;CLERK;" + comp_ + ";R_LEDGER"),
            "QUERYREPORT");
  EXPECT_EQ(Perm_Rows("CLERK"), 1);

  // Nothing ticked: the row stays, emptied, so the user loses the item.
  Use_Entry(*f, [&](TForm_Menu_Security& sec) {
    Type_Id(sec, "CLERK");
    EXPECT_TRUE(sec.Kind_Box(T_Perm_Type::ptPRN_PERM)->checked());
    platform::simulate_click(*sec.Kind_Box(T_Perm_Type::ptPRN_PERM), 8, 11);
    platform::simulate_click(*sec.Kind_Box(T_Perm_Type::ptACCESS_PERM), 8, 11);
    platform::simulate_click(*sec.Process_Button());
  });
  EXPECT_EQ(Perm_Rows("CLERK"), 1);
  EXPECT_EQ(Permission("U", "CLERK", "R_LEDGER"), "");
}

TEST_P(Form_Menu_Security_Test, GroupsGetTheirRowAndADataEntryItemOffersItsKinds) {
  Add_Group("TELLERS", {});
  Ledger_Form* f = Open_Ledger_Form("B_GL_AC");
  ASSERT_TRUE(Use_Entry(*f, [&](TForm_Menu_Security& sec) {
    sec.Obj_Type_Box()->set_item_index(1);
    sec.Obj_Type_Box()->on_change(*sec.Obj_Type_Box());
    Type_Id(sec, "TELLERS");
    EXPECT_EQ(sec.User_Name_Ctrl()->text(), "Tellers");
    EXPECT_TRUE(sec.Kind_Box(T_Perm_Type::ptADD_PERM)->enabled());
    EXPECT_FALSE(sec.Kind_Box(T_Perm_Type::ptDISP_PERM)->enabled());
    platform::simulate_click(*sec.Kind_Box(T_Perm_Type::ptADD_PERM), 8, 11);
    platform::simulate_click(*sec.Kind_Box(T_Perm_Type::ptUPD_PERM), 8, 11);
    platform::simulate_click(*sec.Process_Button());
  }));
  EXPECT_EQ(Permission("G", "TELLERS", "B_GL_AC"), "IUA");
}

TEST_P(Form_Menu_Security_Test, WhoMayBeChosenAndWhoMayChoose) {
  Add_Principal("CLERK", T_User_Type::utNORMAL_USER, "Clerk-pass1");
  Add_Principal("BOSS", T_User_Type::utNORMAL_USER, "Boss-pass11", T_User_Type::utMODULE_SUPER_USER);
  Add_Principal("ENTRY", T_User_Type::utNORMAL_USER, "Entry-pass1", T_User_Type::utDATA_ENTRY_USER);
  Ledger_Form* f = Open_Ledger_Form("Q_GL_LEDGER");
  // Typed ids: each answer, whether PROCESS stays open, and the type shown.
  const struct {
    const char* id;
    T_Result answer;
    bool process;
    int type_item;
  } cases[] = {{"CLERK", 0, true, 2},
               {"001", NOT_NORMAL_USER, false, 0},    // the administrator
               {"ENTRY", NOT_NORMAL_USER, false, 3},  // a data-entry user of the ledger
               {"BOSS", NOT_NORMAL_USER, false, 1},   // a super user of the ledger
               {"NOBODY", -1225, false, -1}};
  ASSERT_TRUE(Use_Entry(*f, [&](TForm_Menu_Security& sec) {
    for (const auto& c : cases) {
      shown.clear();
      Type_Id(sec, c.id);
      EXPECT_EQ(sec.Process_Button()->enabled(), c.process) << c.id;
      EXPECT_EQ(sec.User_Type_Box()->item_index(), c.type_item) << c.id;
      if (c.answer == 0)
        EXPECT_TRUE(shown.empty()) << c.id;
      else
        EXPECT_TRUE(!shown.empty() && shown.back().find(std::to_string(c.answer)) != std::string::npos) << c.id;
    }
  }));
  // Round the form, the service refuses the same.
  T_Form_Menu_Target target{.module_id = "GL", .comp_id = comp_, .menu_id = "R_LEDGER", .main_id = "",
                            .access = T_Access_Type::REPORT_ACCESS};
  EXPECT_EQ(Save_Form_Menu_Perm(session_id(), target, "U", "ENTRY", "PA"), NOT_NORMAL_USER);
  EXPECT_EQ(Perm_Rows("ENTRY"), 0);

  // A super user of the ledger may secure others, but not a group he belongs to.
  Add_Group("MINE", {"BOSS"});
  Log_In("BOSS", "Boss-pass11");
  EXPECT_EQ(Save_Form_Menu_Perm(session_id(), target, "U", "CLERK", "PA"), 0);
  EXPECT_EQ(Save_Form_Menu_Perm(session_id(), target, "G", "MINE", "PA"), USER_SECURITY_HIGH);
  // A normal user reaches neither the entry nor the service.
  Log_In("CLERK", "Clerk-pass1");
  shown.clear();
  EXPECT_EQ(Open_Form_Admin_Entry(*f, "FORM_MENU_SECURITY"), -1088);
  EXPECT_EQ(Save_Form_Menu_Perm(session_id(), target, "U", "CLERK", "PA"), ADMIN_ONLY);
  EXPECT_EQ(Permission("U", "CLERK", "R_LEDGER"), "PA");  // the super user's grant stands
}

// The form has no toolbar and no Cancel: on a bare X server (no title bar) Escape is the way out,
// and it writes nothing.
TEST_P(Form_Menu_Security_Test, EscapeLeavesTheFormWithoutWriting) {
  Add_Principal("CLERK", T_User_Type::utNORMAL_USER, "Clerk-pass1");
  Ledger_Form* f = Open_Ledger_Form("Q_GL_LEDGER");
  int after_escape = platform::mrNone;
  ASSERT_TRUE(Use_Entry(*f, [&](TForm_Menu_Security& sec) {
    Type_Id(sec, "CLERK");
    platform::simulate_click(*sec.Kind_Box(T_Perm_Type::ptPRN_PERM), 8, 11);
    platform::simulate_key(sec, platform::vk::kEscape);
    after_escape = sec.modal_result();
  }));
  EXPECT_EQ(after_escape, platform::mrCancel);
  EXPECT_EQ(Perm_Rows("CLERK"), 0);
}

TEST_P(Form_Menu_Security_Test, AFormThatNoMenuItemOpensGetsNoForm) {
  Ledger_Form* f = Open_Ledger_Form("Z_NOT_IN_MENU");
  EXPECT_FALSE(Use_Entry(*f, [](TForm_Menu_Security&) {}));
  EXPECT_EQ(Show_Form_Menu_Security(*f), -1225);
}

// F5 in the id box: the users' search lists the normal users only (not the administrator, not a
// module super user); the row chosen (Enter) becomes the id and fills the boxes from its row.
TEST_P(Form_Menu_Security_Test, TheIdSearchListsNormalUsersOnly) {
  Add_Principal("CLERK", T_User_Type::utNORMAL_USER, "Clerk-pass1");
  Add_Principal("CHIEF", T_User_Type::utMODULE_SUPER_USER, "Chief-pass1");
  Ledger_Form* f = Open_Ledger_Form("Q_GL_LEDGER");
  std::vector<std::string> listed;
  host.on_form("SEARCH_USER", [&](platform::Form& form) {
    auto& search = dynamic_cast<TGL_Search_Form&>(form);
    int clerk = 0;
    for (int r = 1; r <= search.Grid().Last_Visible_Record(); ++r) {
      listed.push_back(Trim_Text(search.Grid().Cell_Display_Text(*search.Col("USER_ID"), r)));
      if (listed.back() == "CLERK") clerk = r;
    }
    if (clerk > 0) {
      search.Grid().Current_Row(clerk);
      platform::simulate_key(search, platform::vk::kReturn);
    }
    return search.modal_result();
  });
  std::string letters;
  const bool opened = Use_Entry(*f, [&](TForm_Menu_Security& sec) {
    sec.User_No()->set_focus();
    platform::simulate_key(*sec.User_No(), platform::vk::f(5));

    EXPECT_EQ(sec.User_No()->text(), "CLERK");
    EXPECT_TRUE(sec.Process_Button()->enabled());
  });
  EXPECT_TRUE(opened);
  EXPECT_EQ(listed, (std::vector<std::string>{"CLERK"}));
  EXPECT_TRUE(host.unexpected.empty()) << (host.unexpected.empty() ? "" : host.unexpected.front());
  EXPECT_TRUE(shown.empty()) << (shown.empty() ? "" : shown.front());
  delete f;
}

INSTANTIATE_TEST_SUITE_P(Engines, Form_Menu_Security_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
