// The control attributes form ("Ctrls Attributes" of a form's context menu): the administrator opens
// the accounts form, asks for its controls' attributes, ticks the Latin short name, chooses "Hide" and
// presses PROCESS with the user box empty. The row is stored for every user ("NO"), and the next time
// the accounts form opens the box is hidden, for the administrator and for a clerk alike; reopening
// the attributes form shows the line ticked, so it can be undone, and undoing it removes the row. A
// clerk is refused the form and the save.

#include "controls/ctrl_attributes.h"
#include "database/sessions.h"
#include "dictionary/admin_rights.h"
#include "dictionary/dict_lists.h"
#include "dictionary/login.h"
#include "dictionary/users.h"
#include "forms/ctrl_attrs_form.h"
#include "forms/med_form.h"
#include "forms/popup_menu.h"
#include "foundation/globals.h"
#include "gl_form_fixture.h"
#include "grids/combo_column.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

class Ctrl_Attrs_Form_Test : public GL_Form_Test {
 protected:
  void SetUp() override {
    GL_Form_Test::SetUp();
    if (IsSkipped()) return;
    Register_Ctrls_Attributes_Form();
  }
  void TearDown() override {
    Set_Form_Admin_Entry_Opener("CTRL_ATTRIBUTES", nullptr);
    Unregister_Form_Class(TCtrls_Attributes_Form::Form_Id);
    GL_Form_Test::TearDown();
  }
  void Log_In_As(const std::string& id, T_User_Type type) {
    O_User user;
    user.session_id = session_id();
    user.Comp_Id = "001";
    user.SetId(id);
    user.Name.Assign("م " + id, "User " + id);
    user.Local_User_Type = type;
    user.Set_Password(id + "-pass1");
    ASSERT_EQ(save_security_object(user), 0);
    if (type != T_User_Type::utADMIN_USER) {
      auto* gl = new O_Module_Security_Class(&user, "GL");
      gl->User_Type = type;
      ASSERT_EQ(save_module_security(*gl), 0);
    }
    forget_session_authentication(session_id());
    ASSERT_EQ(login_user(session_id(), "GL", id, id + "-pass1", "001"), 0);
  }
  // A click on a tick-box cell of the attributes grid, as the user clicks it.
  static void Click_Cell(O_Grid& g, const char* col_id, int row) {
    O_Column& col = *g.get_column_by_id(col_id);
    const platform::Rect h = g.Header_Rect(col);
    const int x = (h.left + h.right) / 2, y = g.Get_data_Cell_Top(col, row) + 4;
    const std::string before = Trim_Text(g.astext(col_id, row));
    platform::simulate_click(g, x, y);
    if (Trim_Text(g.astext(col_id, row)) == before) platform::simulate_click(g, x, y);
    platform::Application::instance().process_messages();
  }
  // The accounts form opened afresh, its "Ctrls Attributes" entry clicked; the script runs on the
  // attributes form while it is shown.
  O_MedForm* Open_Accounts() {
    if (O_MedForm* old = dynamic_cast<O_MedForm*>(Find_Open_Form("GL_AC_FORM"))) delete old;
    return Open<O_MedForm>("GL_AC_FORM");
  }
  std::function<void(TCtrls_Attributes_Form&)> f_script;
  bool f_ran = false, f_hosted = false;
  void Attributes_Of(O_MedForm* accounts, std::function<void(TCtrls_Attributes_Form&)> script) {
    // The host keeps the first script of a name: one script, running the one given now.
    f_script = std::move(script);
    f_ran = false;
    if (!f_hosted) {
      host.on_form(TCtrls_Attributes_Form::Form_Id, [this](platform::Form& form) {
        auto* f = dynamic_cast<TCtrls_Attributes_Form*>(&form);
        EXPECT_NE(f, nullptr);
        if (f != nullptr && f_script) f_script(*f);
        f_ran = true;
        return platform::mrOk;
      });
      f_hosted = true;
    }
    O_Form_PopupMenu* menu = accounts->APopupMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->Get_Menu_By_Name("CTRL_ATTRIBUTES"), nullptr);
    menu->Get_Menu_By_Name("CTRL_ATTRIBUTES")->click();
    EXPECT_TRUE(f_ran);
  }
  long long Rows_Of(const std::string& user) {
    return Count("S_CTRL_ATTR_TBL", "A.FORM_NAME = \"GL_AC_FORM\" And A.USER_ID = \"" + user + "\"");
  }
};

TEST_P(Ctrl_Attrs_Form_Test, AHideRowForEveryUserHidesTheBoxTheNextTimeTheFormOpens) {
  Log_In_As("ADM", T_User_Type::utADMIN_USER);
  O_MedForm* accounts = Open_Accounts();
  ASSERT_NE(accounts, nullptr);
  ASSERT_NE(accounts->Get_Control("LSHORT"), nullptr);
  EXPECT_TRUE(accounts->Get_Control("LSHORT")->visible());
  Png(*accounts, "ctrl_attrs_accounts_before_" + std::string(maria() ? "maria" : "sqlite"));

  Attributes_Of(accounts, [&](TCtrls_Attributes_Form& f) {
    O_Grid& g = *f.Ctrls_Grid();
    EXPECT_EQ(f.Frm_Name, "GL_AC_FORM");
    // Pages, controls, the buttons the form secures are listed; the line of a page takes only a mode.
    const int page = f.Line_Of("AC_BASIC_PAGE");
    ASSERT_GT(page, 0);
    EXPECT_NE(g.get_column_by_id("CTRL_CAPTION")->Get_LText(page).find("[Page]"), std::string::npos);
    const int line = f.Line_Of("LSHORT");
    ASSERT_GT(line, 0);
    EXPECT_EQ(g.get_column_by_id("CTRL_CAPTION")->Get_LText(line), "Latin Name");
    // Nothing can be set on a line not ticked.
    T_Logic ok = LOGIC_TRUE;
    g.get_column_by_id("CTRL_MODE")->On_PreValid(*g.get_column_by_id("CTRL_MODE"), line, ok);
    EXPECT_EQ(ok, LOGIC_FALSE);
    Click_Cell(g, "CHANGED", line);
    ASSERT_EQ(Trim_Text(g.astext("CHANGED", line)), "1");
    ok = LOGIC_TRUE;
    g.get_column_by_id("CTRL_MODE")->On_PreValid(*g.get_column_by_id("CTRL_MODE"), line, ok);
    EXPECT_EQ(ok, LOGIC_TRUE);
    g.get_column_by_id("CTRL_MODE")->Set_AsText(line, "H");
    Png(f, "ctrl_attrs_form_" + std::string(maria() ? "maria" : "sqlite"));
    f.Language(T_Language::ARABIC);
    Png(f, "ctrl_attrs_form_arabic_" + std::string(maria() ? "maria" : "sqlite"));
    f.Language(T_Language::LATIN);
    shown.clear();
    f.Panel()->Button("SYS_BTN_PROCESS")->click();
    EXPECT_TRUE(shown.empty()) << shown.back();
  });
  EXPECT_EQ(Rows_Of("NO"), 1);
  EXPECT_EQ(form_has_ctrl_attr("GL_AC_FORM"), LOGIC_TRUE);

  accounts = Open_Accounts();
  ASSERT_NE(accounts, nullptr);
  EXPECT_FALSE(accounts->Get_Control("LSHORT")->visible());
  Png(*accounts, "ctrl_attrs_accounts_after_" + std::string(maria() ? "maria" : "sqlite"));

  // The line shows ticked and hidden; cleared, its row goes.
  Attributes_Of(accounts, [&](TCtrls_Attributes_Form& f) {
    O_Grid& g = *f.Ctrls_Grid();
    const int line = f.Line_Of("LSHORT");
    ASSERT_GT(line, 0);
    EXPECT_EQ(Trim_Text(g.astext("CHANGED", line)), "1");
    EXPECT_EQ(Trim_Text(g.get_column_by_id("CTRL_MODE")->Get_AsText(line)), "H");
    Click_Cell(g, "CHANGED", line);
    ASSERT_EQ(Trim_Text(g.astext("CHANGED", line)), "0");
    f.Panel()->Button("SYS_BTN_PROCESS")->click();
  });
  EXPECT_EQ(Rows_Of("NO"), 0);
  accounts = Open_Accounts();
  EXPECT_TRUE(accounts->Get_Control("LSHORT")->visible());
}

TEST_P(Ctrl_Attrs_Form_Test, AClerkSeesTheHiddenBoxAndIsRefusedTheForm) {
  Log_In_As("ADM", T_User_Type::utADMIN_USER);
  std::vector<T_Ctrl_Attr_Line> lines(1);
  lines[0].name = "LSHORT";
  lines[0].type = T_Control_Type::IS_EDIT;
  lines[0].values.mode = "H";
  ASSERT_EQ(Save_Form_Ctrl_Attrs(session_id(), "GL_AC_FORM", "", lines), 0);

  Log_In_As("CLERK", T_User_Type::utNORMAL_USER);
  O_MedForm* accounts = Open_Accounts();
  ASSERT_NE(accounts, nullptr);
  EXPECT_FALSE(accounts->Get_Control("LSHORT")->visible());
  // The entry is refused, and so is the save itself.
  EXPECT_NE(Open_Form_Admin_Entry(*accounts, "CTRL_ATTRIBUTES"), 0);
  lines[0].values.mode = "";
  EXPECT_EQ(Save_Form_Ctrl_Attrs(session_id(), "GL_AC_FORM", "", lines), ADMIN_ONLY);
  EXPECT_EQ(Rows_Of("NO"), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, Ctrl_Attrs_Form_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
