// The root levels: running states, form names, the resize rule, control look-ups, hidden showing,
// and the language relay.

#include "controls/custom_control.h"
#include "controls/graphic_controls.h"
#include "forms/abs_form.h"
#include "forms_fixture.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

TEST_F(FormsTest, RunningStateAnswersOnlyForTheThirtyTwoStates) {
  auto* f = New_Form<Test_DE_Form>(&platform::Application::instance());
  f->Add_Form_State(T_Form_Operation::foPrint);
  EXPECT_EQ(f->Running_State(T_Form_Operation::foPrint), LOGIC_TRUE);
  EXPECT_EQ(f->Running_State(T_Form_Operation::foSave), LOGIC_FALSE);
  EXPECT_EQ(f->Running_State(32), LOGIC_FALSE);
  EXPECT_EQ(f->Running_State(-1), LOGIC_FALSE);
  // Creation is over once the defaults ran.
  EXPECT_EQ(f->Running_State(T_Form_Operation::foCreate), LOGIC_FALSE);
}

TEST_F(FormsTest, FormNameIsTheIdWhenTheComponentNameBeginsWithIt) {
  auto* f = New_Form<Test_DE_Form>(&platform::Application::instance());
  f->set_name("jvr_form2");
  EXPECT_EQ(f->Id(), "JVR_FORM2");  // renaming copies the name into the id
  f->Id("JVR_FORM");
  EXPECT_EQ(f->Form_Name(), "JVR_FORM");
  f->set_name("MY_JVR_FORM");
  f->Id("JVR_FORM");
  EXPECT_EQ(f->Form_Name(), "MY_JVR_FORM");
}

TEST_F(FormsTest, ResizeBelowEightPercentInBothDirectionsIsRefused) {
  auto* f = New_Form<Test_DE_Form>(&platform::Application::instance());
  f->resize_type(t_form_resize_type{t_form_resize_type_element::frtfit});
  f->set_bounds(0, 0, 500, 400);
  EXPECT_FALSE(f->Can_Resize(525, 428));  // +5% and +7%
  EXPECT_TRUE(f->Can_Resize(540, 400));   // +8% of the width
  EXPECT_FALSE(f->Can_Resize(470, 380));  // -6% and -5%: the reference stays the first size
  f->resize_type(t_form_resize_type{t_form_resize_type_element::frtresize});
  EXPECT_TRUE(f->Can_Resize(501, 401));
}

TEST_F(FormsTest, GetControlFindsByIdIgnoringCaseAndNeverForAnEmptyId) {
  auto* f = New_Form<Test_DE_Form>(&platform::Application::instance());
  EXPECT_EQ(f->Get_Control(""), nullptr);
  EXPECT_EQ(f->Get_Control("  "), nullptr);
  ASSERT_NE(f->Get_Control("trans_no"), nullptr);
  EXPECT_EQ(f->Get_Control("trans_no")->name(), "TRANS_NO");
  EXPECT_EQ(f->Get_Control("NO_SUCH"), nullptr);
  // The text kinds are data controls of the form; the check box and the memo plain widgets.
  EXPECT_EQ(f->Form_Controls().count(), 5);
  EXPECT_EQ(f->Get_Control("POSTED"), nullptr);
  EXPECT_NE(f->get_component("POSTED"), nullptr);
}

TEST_F(FormsTest, HiddenFormShowsNothing) {
  auto* f = New_Form<Test_DE_Form>(&platform::Application::instance());
  f->Add_Form_State(T_Form_Operation::foHidden);
  EXPECT_EQ(f->Show_Form(LOGIC_TRUE, LOGIC_TRUE), 0);
  EXPECT_FALSE(f->visible());
  EXPECT_TRUE(host.modal_forms.empty());
}

// A component that counts the languages relayed to it.
class Language_Probe : public platform::Component, public I_Form_Language {
 public:
  using platform::Component::Component;
  void Take_Form_Language(T_Language language, U_Abs_form*) override { seen.push_back(language); }
  std::vector<T_Language> seen;
};

TEST_F(FormsTest, LanguageIsRelayedEvenWhenItDoesNotChange) {
  auto* f = New_Form<Test_DE_Form>(&platform::Application::instance());
  auto* probe = new Language_Probe(f);
  f->Language(T_Language::LATIN);
  f->Language(T_Language::LATIN);
  EXPECT_EQ(probe->seen, (std::vector<T_Language>{T_Language::LATIN, T_Language::LATIN}));
  f->Language(T_Language::ARABIC);
  EXPECT_TRUE(f->right2left());
  EXPECT_EQ(f->caption(), "قيد يومية");
  // Alt+L switches to the other language.
  std::uint16_t key = 'L';
  f->key_down(key, platform::ShiftState(platform::Shift::ssAlt));
  EXPECT_EQ(key, 0);
  EXPECT_EQ(f->Language(), T_Language::LATIN);
  EXPECT_EQ(f->caption(), "Journal voucher");
}

// The window-less controls (labels, frames, buttons) take the form's language and mirror with it.
TEST_F(FormsTest, WindowLessControlsFollowTheFormsLanguage) {
  auto* f = New_Form<Test_DE_Form>(&platform::Application::instance());
  auto* label = new O_Graphics(f);
  label->set_parent(f);
  label->set_bounds(20, 10, 100, 20);
  f->Language(T_Language::ARABIC);
  EXPECT_EQ(label->Language(), T_Language::ARABIC);
  EXPECT_EQ(label->left(), f->client_width() - 20 - 100);
  f->Language(T_Language::LATIN);
  EXPECT_EQ(label->left(), 20);
}

TEST_F(FormsTest, AFormIsFoundByEitherKindOfId) {
  Register_Form_Class(
      "B_GL_AC",
      [](platform::Component* owner) -> o_Abs_form* {
        static const T_Form_Decl decl{.Id = "GL_AC_FORM", .ACaption = "الحسابات", .LCaption = "Accounts"};
        return new Test_DE_Form(owner, decl);
      },
      "GL_AC_FORM");
  EXPECT_EQ(Resolve_Form_Id(" b_gl_ac "), "B_GL_AC");
  EXPECT_EQ(Resolve_Form_Id("gl_ac_form"), "B_GL_AC");
  EXPECT_EQ(Resolve_Form_Id("NO_SUCH_FORM"), "");
  EXPECT_EQ(Create_Form_By_Id("NO_SUCH_FORM"), nullptr);

  o_preForm* by_alias = Get_Form_By_Id("gl_ac_form");
  ASSERT_NE(by_alias, nullptr);
  EXPECT_EQ(by_alias->owner(), &platform::Application::instance());
  EXPECT_EQ(by_alias->Id(), "GL_AC_FORM");
  // Open under its property id, the form is reused when asked for by its class's form id.
  EXPECT_EQ(Get_Form_By_Id("B_GL_AC"), by_alias);
  Unregister_Form_Class("B_GL_AC");
  EXPECT_EQ(Resolve_Form_Id("GL_AC_FORM"), "");
}

}  // namespace
}  // namespace zyl::test
