// A form's control security, on SQLite and MariaDB, the way an administrator sets it: a right click
// on the document form, "Form Secrity", the editor for a group, the form's delete button switched
// off, "PROCESS". The group's member then opens the form and finds its delete button off; the
// administrator's own form keeps it. A second visit shows the stored choice, and setting it back to
// none keeps no row.

#include <map>
#include <string>
#include <vector>

#include "data_form_fixture.h"
#include "dictionary/ctrl_security.h"
#include "dictionary/users.h"
#include "forms/toolbars.h"
#include "grids/form_ctrl_security.h"
#include "platform/ui/buttons.h"
#include "platform/ui/graphics.h"
#include "platform/ui/simulated_input.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

class Form_Ctrl_Security_Test : public Data_Form_Test {
 protected:
  void SetUp() override {
    Data_Form_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Add_User("ADM", "A");
    Add_User("CLERK1", "N");
    O_Flds group;
    group.Add_Text_Fld("OBJ_TYPE", "G");
    group.Add_Text_Fld("USER_ID", "CLERKS");
    group.Add_Text_Fld("USER_TYPE", "N");
    group.Add_Text_Fld("LNAME", "Clerks");
    ASSERT_EQ(Add_Rec(session_id(), "00", "S_USER_TBL", group), 0);
    O_Flds member;
    member.Add_Text_Fld("GROUP_ID", "CLERKS");
    member.Add_Text_Fld("USER_ID", "CLERK1");
    ASSERT_EQ(Add_Rec(session_id(), "00", "S_USER_GRP_TBL", member), 0);
    Log_In("ADM", T_User_Type::utADMIN_USER);
    host.on_form(TForm_Ctrl_Security::Form_Id, [this](platform::Form& form) {
      if (f_script) f_script(dynamic_cast<TForm_Ctrl_Security&>(form));
      return form.modal_result();
    });
  }
  void TearDown() override {
    Current_User().Local_User_Type = f_kept_type;
    Data_Form_Test::TearDown();
  }
  // The session's user, and the process's log-in the menus are built for.
  void Log_In(const char* user, T_User_Type type) {
    set_session_user_id(session_id(), user);
    Current_User().Local_User_Type = type;
  }
  T_User_Type f_kept_type = Current_User().Local_User_Type;
  // The form's "Form Secrity" entry through a right click on its name box; the script runs in the
  // editor. False when the editor did not open.
  bool Edit_Security(Doc_Form* f, const std::function<void(TForm_Ctrl_Security&)>& script) {
    bool opened = false;
    f_script = [&](TForm_Ctrl_Security& editor) {
      opened = true;
      script(editor);
    };
    f->show();
    host.choose_menu_item("FORM_SECURITY");
    platform::simulate_right_click(*f->Ctrl("ANAME"));
    f_script = nullptr;
    return opened;
  }
  std::function<void(TForm_Ctrl_Security&)> f_script;
  static bool Delete_Enabled(Doc_Form* f) { return f->Panel()->Button("SYS_BTN_DELETE")->enabled(); }
  size_t Stored_Rows() {
    return static_cast<size_t>(Count("S_FORM_CTRL_SECURITY_TBL", "A.USER_NO = \"CLERKS\" And A.OBJ_TYPE = \"G\""));
  }
};

TEST_P(Form_Ctrl_Security_Test, AGroupsButtonSwitchedOffIsOffForItsMember) {
  Doc_Form* f = New_Doc_Form();
  ASSERT_TRUE(Edit_Security(f, [&](TForm_Ctrl_Security& editor) {
    EXPECT_EQ(editor.Form_Name(), f->Form_Name());
    editor.Obj_Type("G");
    EXPECT_EQ(editor.Take_User_No("CLERKS"), 0);
    const int del = editor.Row_Of("SYS_BTN_DELETE");
    ASSERT_GT(del, 0);
    EXPECT_EQ(editor.Ctrl_Kind(del), "BTN");
    EXPECT_FALSE(editor.Ctrl_Caption(del).empty());
    editor.Choice(del, 1);
    editor.show();
    platform::Bitmap shot;
    if (platform::render_control(editor, shot)) shot.save_to_file((Output_Dir() / "form_ctrl_security.png").string());
    platform::simulate_click(*const_cast<platform::PushButton*>(editor.Process_Button()));
  }));
  EXPECT_EQ(Stored_Rows(), 1u);
  EXPECT_TRUE(host.unexpected.empty());

  // The member's form: the delete button stays off whatever the form's state asks.
  Log_In("CLERK1", T_User_Type::utNORMAL_USER);
  Doc_Form* theirs = New_Doc_Form();
  EXPECT_EQ(theirs->Panel()->Button("SYS_BTN_DELETE")->Security_Action(), T_Security_Action::saOff);
  theirs->Panel()->Button("SYS_BTN_DELETE")->set_enabled(true);
  EXPECT_FALSE(Delete_Enabled(theirs));
  // ... and, being no administrator, cannot open the editor.
  shown.clear();
  EXPECT_FALSE(Edit_Security(theirs, [](TForm_Ctrl_Security&) {}));

  // The administrator's form is not touched; the stored choice comes back and is set back to none.
  Log_In("ADM", T_User_Type::utADMIN_USER);
  Doc_Form* mine = New_Doc_Form();
  EXPECT_EQ(mine->Panel()->Button("SYS_BTN_DELETE")->Security_Action(), T_Security_Action::saNon);
  ASSERT_TRUE(Edit_Security(mine, [&](TForm_Ctrl_Security& editor) {
    editor.Obj_Type("G");
    EXPECT_EQ(editor.Take_User_No("CLERKS"), 0);
    EXPECT_EQ(editor.Choice(editor.Row_Of("SYS_BTN_DELETE")), 1);
    editor.Choice(editor.Row_Of("SYS_BTN_DELETE"), 0);
    platform::simulate_click(*const_cast<platform::PushButton*>(editor.Process_Button()));
  }));
  EXPECT_EQ(Stored_Rows(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Engines, Form_Ctrl_Security_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
