// The user's control security when a document form starts: the secured toolbar buttons and the
// buttons of the form's sub-forms take the user's choice with the form's own buttons, and a button
// switched off stays off whatever the form's enabling rules say afterwards.

#include "controls/custom_buttons.h"
#include "data_form_fixture.h"
#include "dictionary/dict_lists.h"
#include "forms/pre_form.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

class Form_Security_Test : public Data_Form_Test {
 protected:
  void Row(const std::string& form, const std::string& ctrl, const std::string& choice) {
    O_Flds row;
    row.Add_Text_Fld("COMP_NO", get_session_comp_id(session_id()));
    row.Add_Text_Fld("FORM_NAME", form);
    row.Add_Text_Fld("USER_NO", "SAM");
    row.Add_Text_Fld("OBJ_TYPE", "U");
    row.Add_Text_Fld("CTRL_NAME", ctrl);
    row.Add_Text_Fld("ACTION_ID", "ON_OFF");
    row.Add_Text_Fld("ACTION_CHOICE", choice);
    row.Add_Text_Fld("MENU_ID", "BTN");
    ASSERT_EQ(Add_Rec(session_id(), "00", "S_FORM_CTRL_SECURITY_TBL", row), 0);
  }
};

TEST_P(Form_Security_Test, ToolbarAndSubFormButtonsAreSecuredWithTheFormAndStayOff) {
  auto* f = new Doc_Form(&platform::Application::instance(), session_id());
  const std::string form_name = f->Form_Name();  // the designed form's name
  ASSERT_FALSE(form_name.empty());
  Row(form_name, "SYS_BTN_DELETE", "1");
  Row(form_name, "SYS_BTN_PRINT", "2");
  Row(form_name, "SUB_POST_BTN", "1");
  add_ctrl_security_form(form_name);
  // A sub-form shown inside the document form, with a secured button and a toolbar of its own.
  auto* sub = new o_preForm(&platform::Application::instance());
  sub->set_name("ZT_SUB_FORM");
  sub->Set_ToolBar(new O_Basic_ToolBar(sub));
  auto* post = new o_button(sub);
  post->set_name("Sub_Post_Btn");
  post->set_parent(sub);
  post->Ctrl_Security(T_Ctrl_Security::csSecured);
  f->Add_Sub_Form(sub);
  Open_Form(f);

  O_Basic_ToolBar& bar = *f->Panel();
  O_Bar_Btn* del = bar.Button("SYS_BTN_DELETE");
  ASSERT_NE(del, nullptr);
  EXPECT_EQ(del->Security_Action(), T_Security_Action::saOff);
  EXPECT_FALSE(bar.btn_enable("SYS_BTN_DELETE"));
  EXPECT_EQ(bar.Button("SYS_BTN_PRINT")->Security_Action(), T_Security_Action::saOn);
  EXPECT_EQ(bar.Button("SYS_BTN_SAVE")->Security_Action(), T_Security_Action::saNon);  // no row: as it was
  // The form's enabling rules do not bring it back, and neither its key nor a click runs it.
  bar.Status_Btn("SYS_BTN_DELETE", LOGIC_TRUE);
  EXPECT_FALSE(bar.btn_enable("SYS_BTN_DELETE"));
  int deletes = 0;
  bar.Set_Button_Event("SYS_BTN_DELETE", [&](platform::Component&) { ++deletes; });
  bar.click_btn("SYS_BTN_DELETE");
  EXPECT_EQ(deletes, 0);
  // The sub-form's button follows the document form's rows.
  EXPECT_EQ(post->Security_Action(), T_Security_Action::saOff);
  EXPECT_FALSE(post->Enabled());
  EXPECT_EQ(sub->Sub_Form_Parent(), f);
  ASSERT_EQ(f->Sub_Forms_List().size(), 1u);
  // A freed sub-form leaves the list.
  delete sub;
  EXPECT_TRUE(f->Sub_Forms_List().empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, Form_Security_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test
