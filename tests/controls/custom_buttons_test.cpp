// The framework's buttons: the click's steps and the named-action registry, before-click refusals,
// the form's check of its current control, short keys, mirrored captions, inner button types,
// word-wrapped captions and security actions.

#include "controls/custom_buttons.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "controls/timers.h"
#include "../database/db_fixture.h"
#include "database/fields.h"
#include "database/records.h"
#include "database/schema.h"
#include "database/system_tables.h"
#include "dictionary/ctrl_services.h"
#include "dictionary/dict_lists.h"
#include "foundation/basic_session.h"
#include "platform/ui/application.h"
#include "platform/ui/graphics.h"
#include "platform/ui/services.h"
#include "tests/controls/form_double.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// Drives o_button and O_CustomSpeedBtn on an in-memory form, then runs control security against
// rows in a real database. The first fixture hooks OnClick, After_Click and the global event list
// so that each appends a word to one shared vector, which lets a test compare both which steps ran
// and their order. The second fixture stores security rows for a user, builds a form whose names
// match those rows, shows it and calls Apply_Button_Security, after which the tests read back each
// button's action and enabled state. The event list and the form services are global, so whatever
// a test installs there has to be gone before the fixture is.
class Buttons_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Application::instance();
    form_ = new testing::Test_Form(T_Form_Type::ftDE_Form);
    form_->set_client_size(300, 100);
    // The form is the button's owner and teardown deletes only the form, so btn_ must not be
    // deleted separately.
    btn_ = new o_button(form_);
    btn_->set_name("Save_Btn");
    btn_->set_parent(form_);
    btn_->set_bounds(10, 10, 80, 25);
    btn_->OnClick = [this](platform::Component&) { steps.push_back("click"); };
    btn_->After_Click = [this](T_Logic&) { steps.push_back("after"); };
    // The key is the upper-case form of the button's name: "Save_Btn" fires "SAVE_BTN", the same
    // text btn_name() returns.
    global_event_list().add_event("SAVE_BTN", [this](void*) { steps.push_back("registry"); });
  }
  void TearDown() override {
    // The handler captures this fixture and the list outlives it, so an entry left behind would
    // call into a destroyed object.
    global_event_list().remove_event("SAVE_BTN");
    // A test may have installed a services object from its own stack, which is already destroyed
    // here. The pointer is cleared before the form is deleted so that nothing can reach it during
    // destruction.
    platform::Services::instance().forms = nullptr;
    delete form_;
  }
  std::vector<std::string> steps;
  testing::Test_Form* form_ = nullptr;
  o_button* btn_ = nullptr;
};

TEST_F(Buttons_Test, AClickRunsItsStepsAndFiresTheRegistryUnderItsName) {
  btn_->click();
  EXPECT_EQ(steps, (std::vector<std::string>{"click", "after", "registry"}));
  // The user clicks the inner button: the same steps.
  steps.clear();
  // The whole vector is compared again, so an inner click that ran the steps twice, or skipped the
  // outer button's handlers, would fail.
  btn_->Speed_Button()->click();
  EXPECT_EQ(steps, (std::vector<std::string>{"click", "after", "registry"}));
  EXPECT_EQ(btn_->btn_name(), "SAVE_BTN");
}

TEST_F(Buttons_Test, ARefusingBeforeClickStopsEverything) {
  // The handler answers through its reference argument. LOGIC_FALSE stops the click before
  // OnClick, so After_Click and the registry stay silent too.
  btn_->Before_Click = [](T_Logic& r) { r = LOGIC_FALSE; };
  btn_->click();
  EXPECT_TRUE(steps.empty());
}

// Stands in for the form services and answers the current-control check with a flag. The flag
// starts false, so clicks are refused until the test sets it.
class Refusing_Forms : public platform::FormServices {
 public:
  const platform::Bitmap* form_background(const platform::Control&) const override { return nullptr; }
  bool validate_current_control(const platform::Form&) override { return valid; }
  bool valid = false;
};

TEST_F(Buttons_Test, AnInvalidCurrentControlRefusesTheClick) {
  Refusing_Forms forms;
  platform::Services::instance().forms = &forms;
  btn_->click();
  EXPECT_TRUE(steps.empty());
  forms.valid = true;
  btn_->click();
  // The vector was not cleared in between: the three entries are click, after and registry from
  // the second click, and the refused one added none.
  EXPECT_EQ(steps.size(), 3u);
}

TEST_F(Buttons_Test, ShortKeysAndSecurity) {
  btn_->Short_Key("Ctrl+S");
  const platform::ShortCut ctrl_s = platform::make_short_cut('S', platform::Shift::ssCtrl);
  EXPECT_EQ(btn_->ShortCut(), ctrl_s);
  // Assigning the value already held must leave it in place; the text setter and the numeric
  // setter work on the same short key.
  btn_->ShortCut(ctrl_s);
  EXPECT_EQ(btn_->ShortCut(), ctrl_s);

  btn_->Security_Action(T_Security_Action::saOff);
  EXPECT_FALSE(btn_->Enabled());
  btn_->click();
  EXPECT_TRUE(steps.empty());  // an o_button that is not enabled does nothing
  btn_->Security_Action(T_Security_Action::saOn);
  EXPECT_FALSE(btn_->Enabled());  // saOn enables nothing
}

TEST_F(Buttons_Test, MirroringSwapsArrowsAndTheInnerButtonFollows) {
  btn_->Caption().Assign("<< رجوع", "<< Back");
  EXPECT_EQ(btn_->btn_caption(), "<< Back");
  btn_->Language(T_Language::ARABIC);
  // Mirroring keeps the distance to the opposite edge: client width 300, less the old left 10,
  // less the width 80, gives 210.
  EXPECT_EQ(btn_->left(), 300 - 10 - 80);
  EXPECT_EQ(btn_->Speed_Button()->left(), btn_->left());
  // The stored Arabic caption begins with "<<". Only the displayed text has its arrows turned, so
  // they point the right way on the mirrored form.
  EXPECT_EQ(btn_->btn_caption(), ">> رجوع");
  btn_->Language(T_Language::LATIN);
  EXPECT_EQ(btn_->btn_caption(), "<< Back");
  // Mirroring a second time gives 300 - 210 - 80 = 10, so switching languages back and forth does
  // not make the button drift.
  EXPECT_EQ(btn_->Speed_Button()->left(), 10);
}

TEST_F(Buttons_Test, ChangingTheTypeDiscardsTheInnerButtonButNotTheCaption) {
  btn_->Caption().Assign("حفظ", "Save");
  // The down state and the glyph are set first so that their loss with the inner button shows up
  // below.
  btn_->Down(true);
  platform::Bitmap glyph(8, 8);
  btn_->Glyph(glyph);
  btn_->button_type(t_button_type::btshape);
  EXPECT_EQ(btn_->Speed_Button(), nullptr);
  ASSERT_NE(btn_->Shape_Button(), nullptr);
  EXPECT_FALSE(btn_->Down());
  EXPECT_TRUE(btn_->Glyph().empty());
  EXPECT_EQ(btn_->btn_caption(), "Save");
  // The replacement inner button has to take over the outer button's position and size, since it
  // is created after set_bounds was called.
  EXPECT_EQ(btn_->Shape_Button()->bounds_rect(), btn_->bounds_rect());
  // The handlers belong to the outer button, so the new inner type still runs the same three
  // steps.
  btn_->click();
  EXPECT_EQ(steps, (std::vector<std::string>{"click", "after", "registry"}));
}

TEST_F(Buttons_Test, AWrappedCaptionBreaksBetweenWords) {
  // Only the canvas is needed, to measure text; nothing is drawn, so one pixel is enough.
  platform::Bitmap measure(1, 1);
  const std::string text = "Post all open vouchers";
  const std::string wrapped = Wrap_Text_To_Width(measure.canvas(), text, 40);
  EXPECT_NE(wrapped.find("\r\n"), std::string::npos);
  // Stream extraction treats a space and a line break alike, so the two texts can be compared word
  // by word wherever the breaks fell.
  std::istringstream in(text), out(wrapped);
  std::string a, b;
  while (in >> a) {
    ASSERT_TRUE(static_cast<bool>(out >> b));
    EXPECT_EQ(a, b);  // every word whole, in order
  }
  // Text that already fits comes back unchanged, without a trailing break.
  EXPECT_EQ(Wrap_Text_To_Width(measure.canvas(), "OK", 40), "OK");
  btn_->set_width(40);
  btn_->Caption().Assign("", text);
  btn_->wordwrap(true);
  EXPECT_NE(btn_->btn_caption().find("\r\n"), std::string::npos);
}

TEST_F(Buttons_Test, FindFormButtonAndTheSpeedButtonsEvents) {
  // The lookup ignores case: "save_btn" finds the button named "Save_Btn".
  EXPECT_EQ(Find_Form_Button(*form_, "save_btn"), btn_);
  EXPECT_EQ(Find_Form_Button(*form_, "none"), nullptr);

  auto* speed = new O_CustomSpeedBtn(form_);
  speed->set_parent(form_);
  int clicks = 0, afters = 0;
  speed->on_click = [&](platform::Component&) { ++clicks; };
  speed->After_Click = [&](T_Logic&) { ++afters; };
  speed->Before_Click = [](T_Logic& r) { r = '2'; };
  speed->Click_Button();
  // Neither counter can go below zero, so a zero sum proves that both handlers were held back.
  EXPECT_EQ(clicks + afters, 0);
  speed->Before_Click = nullptr;
  speed->Click_Button();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(afters, 1);
}

// The user's control security reaches the form's buttons when the form engine starts the form.
class Button_Security_Test : public test_db::Db_Test {
 protected:
  void SetUp() override {
    Db_Test::SetUp();
    // A skip raised in the base SetUp only leaves that function, so it has to be checked here
    // before the database is touched.
    if (IsSkipped()) return;
    create_system_tables();
    test_db::Forget_Table_Answers();
    ASSERT_EQ(Prepare_Data_Location(session_id()), 0);
    platform::Application::instance();
  }
  // Stores one choice for a user and a control, under the session's company and the fixed form
  // name TBTN_FORM. The controls are given in upper case, while the tests name their forms and
  // buttons in mixed case.
  void Row(const std::string& user, const std::string& ctrl, const std::string& choice) {
    O_Flds row;
    row.Add_Text_Fld("COMP_NO", get_session_comp_id(session_id()));
    row.Add_Text_Fld("FORM_NAME", "TBTN_FORM");
    row.Add_Text_Fld("USER_NO", user);
    row.Add_Text_Fld("OBJ_TYPE", "U");
    row.Add_Text_Fld("CTRL_NAME", ctrl);
    row.Add_Text_Fld("ACTION_ID", "ON_OFF");
    row.Add_Text_Fld("ACTION_CHOICE", choice);
    row.Add_Text_Fld("MENU_ID", "BTN");
    ASSERT_EQ(Add_Rec(session_id(), "00", "S_FORM_CTRL_SECURITY_TBL", row), 0);
  }
};

TEST_P(Button_Security_Test, SecuredButtonsTakeTheUsersChoiceAndOnlyThey) {
  // Choices: "0" none, "1" off, "2" on.
  Row("U1", "POST_BTN", "2");
  Row("U1", "DELETE_BTN", "1");
  Row("U1", "PLAIN_BTN", "1");
  Row("U1", "CLOSE_BTN", "0");
  Row("U2", "SAVE_BTN", "1");
  add_ctrl_security_form("TBTN_FORM");
  testing::Test_Form form(T_Form_Type::ftDE_Form);
  form.set_name("TBtn_Form");
  auto button = [&](const char* name, T_Ctrl_Security security) {
    auto* b = new o_button(&form);
    b->set_name(name);
    b->set_parent(&form);
    b->Ctrl_Security(security);
    return b;
  };
  o_button* post = button("Post_Btn", T_Ctrl_Security::csSecured);
  o_button* del = button("Delete_Btn", T_Ctrl_Security::csSecuredIfExist);
  o_button* close = button("Close_Btn", T_Ctrl_Security::csSecured);  // secured without a choice: off
  o_button* save = button("Save_Btn", T_Ctrl_Security::csSecured);    // only U2 has a row: left alone
  o_button* maybe = button("Print_Btn", T_Ctrl_Security::csSecuredIfExist);  // no row: left alone
  o_button* plain = button("Plain_Btn", T_Ctrl_Security::csNotSecured);
  form.show();
  ASSERT_EQ(Apply_Button_Security(form, session_id(), "U1"), 0);
  EXPECT_EQ(post->Security_Action(), T_Security_Action::saOn);
  EXPECT_TRUE(post->Enabled());
  EXPECT_EQ(del->Security_Action(), T_Security_Action::saOff);
  EXPECT_FALSE(del->Enabled());
  EXPECT_EQ(close->Security_Action(), T_Security_Action::saOff);
  EXPECT_FALSE(close->Enabled());
  // A missing row differs from a row with choice "0": Close_Btn has such a row and is turned off,
  // while Save_Btn has none for U1 and keeps saNon.
  EXPECT_EQ(save->Security_Action(), T_Security_Action::saNon);
  EXPECT_TRUE(save->Enabled());
  EXPECT_EQ(maybe->Security_Action(), T_Security_Action::saNon);
  EXPECT_TRUE(maybe->Enabled());
  // PLAIN_BTN does have a row saying off, but a button marked csNotSecured ignores it.
  EXPECT_EQ(plain->Security_Action(), T_Security_Action::saNon);
  EXPECT_TRUE(plain->Enabled());
}

// A toolbar button as the form engine hands it to control security.
class Fake_Toolbar_Button : public O_custom_btn_Services {
 public:
  Fake_Toolbar_Button(const char* id, T_Ctrl_Security security) {
    Btn_Id = id;
    Ctrl_Security = security;
  }
  const O_Text& Hint() const override { return hint; }
  const O_Ctrl_Bitmap* Glyph() const override { return nullptr; }
  bool Visible() const override { return visible; }
  // Keeps only the last action received; a value still at saNon afterwards means that no on or off
  // arrived.
  void Security_Action(T_Security_Action a) override { action = a; }
  O_Text hint;
  bool visible = true;
  T_Security_Action action = T_Security_Action::saNon;
};

TEST_P(Button_Security_Test, ToolbarButtonsAndSubFormButtonsFollowTheFormsRowsAndStayOff) {
  Row("U1", "SYS_BTN_DELETE", "1");
  Row("U1", "SYS_BTN_SAVE", "2");
  // The sub-form's button is filed under the main form's name, not under Sub_Form, and is still
  // found.
  Row("U1", "SUB_POST_BTN", "1");
  add_ctrl_security_form("TBTN_FORM");
  testing::Test_Form form(T_Form_Type::ftDE_Form);
  form.set_name("TBtn_Form");
  // A sub-form the form shows inside it, not owned by it.
  testing::Test_Form sub(T_Form_Type::ftDE_Form);
  sub.set_name("Sub_Form");
  auto* sub_post = new o_button(&sub);
  sub_post->set_name("Sub_Post_Btn");
  sub_post->set_parent(&sub);
  sub_post->Ctrl_Security(T_Ctrl_Security::csSecured);
  Fake_Toolbar_Button del("SYS_BTN_DELETE", T_Ctrl_Security::csSecured);
  Fake_Toolbar_Button save("SYS_BTN_SAVE", T_Ctrl_Security::csSecured);
  // Shares its id with the first toolbar button, so a matching row exists and only its
  // invisibility can explain the untouched action.
  Fake_Toolbar_Button hidden("SYS_BTN_DELETE", T_Ctrl_Security::csSecured);  // invisible: not secured
  hidden.visible = false;
  Fake_Toolbar_Button sub_tool("SYS_BTN_DELETE", T_Ctrl_Security::csNotSecured);
  form.show();
  sub.show();
  T_Secured_Form_Parts parts;
  parts.Toolbar = {&del, &save, &hidden};
  // Each sub-form is passed with its own toolbar list, because it is not owned by the main form.
  parts.Sub_Forms.push_back({&sub, {&sub_tool}});
  ASSERT_EQ(Apply_Button_Security(form, session_id(), "U1", parts), 0);
  EXPECT_EQ(del.action, T_Security_Action::saOff);
  EXPECT_EQ(save.action, T_Security_Action::saOn);
  EXPECT_EQ(hidden.action, T_Security_Action::saNon);
  EXPECT_EQ(sub_tool.action, T_Security_Action::saNon);
  EXPECT_EQ(sub_post->Security_Action(), T_Security_Action::saOff);
  EXPECT_FALSE(sub_post->Enabled());
  // The form enabling its buttons later does not undo the user's security.
  sub_post->Enabled(true);
  EXPECT_FALSE(sub_post->Enabled());
}

INSTANTIATE_TEST_SUITE_P(Engines, Button_Security_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
