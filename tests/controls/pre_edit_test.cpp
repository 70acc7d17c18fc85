// The captioned edit base: modes on the inner box, the format's entry type, the edit keys, the
// search and user buttons and the properties menu of a user who is no administrator.

#include "controls/pre_edit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/code_format.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/keys.h"
#include "platform/ui/menus.h"
#include "platform/ui/simulated_input.h"
#include "controls/search_lookup.h"
#include "tests/controls/form_double.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// Stands for the form engine's search form: it writes the chosen code into the control.
struct Search_Double {
  T_Result open(T_Search_Request& r) {
    ++calls;
    if (auto* c = dynamic_cast<O_Control*>(r.control)) c->AsText(answer);
    return 0;
  }
  int calls = 0;
  std::string answer = "C-17";
};

class Pre_Edit_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Application::instance();
    Set_Search_Form_Opener([this](T_Search_Request& r) { return search_.open(r); });
    form_ = new testing::Test_Form(T_Form_Type::ftDE_Form);
    form_->set_client_size(400, 100);
    edit_ = new O_PreEDIT(form_);
    edit_->set_name("CODE");
    edit_->ID("CODE");
    edit_->set_parent(form_);
    edit_->set_bounds(10, 10, 300, 21);
    edit_->Put_Caption_Width(80);
    form_->Set_Language(T_Language::LATIN);
    form_->Start_Form();
  }
  void TearDown() override {
    delete form_;
    Set_Search_Form_Opener({});
  }
  void Key(std::uint16_t key, platform::ShiftState shift = {}) {
    edit_->EDIT().key_down(key, shift);
    EXPECT_EQ(key, 0);
  }
  Search_Double search_;
  testing::Test_Form* form_ = nullptr;
  O_PreEDIT* edit_ = nullptr;
};

TEST_F(Pre_Edit_Test, ModesSetTheBoxAndItsButtons) {
  edit_->Button_Visible(true);
  edit_->User_Button_Visible(true);
  using M = T_Control_Mode;
  struct Case {
    M mode;
    bool read_only, password, button, user_button, box_visible;
  };
  const std::vector<Case> cases = {
      {M::CONTROL_IS_PASSWORD, false, true, true, true, true},
      {M::CONTROL_IS_EDITED, false, false, true, true, true},
      {M::CONTROL_IS_DISPLAYED, true, false, false, false, true},
      {M::CONTROL_IS_DISPLAYED_NON_STOP, true, false, false, false, true},
      {M::CONTROL_IS_HIDDEN, true, false, true, true, false},
  };
  for (const Case& c : cases) {
    edit_->Ctrl_Mode(c.mode);
    SCOPED_TRACE(static_cast<int>(c.mode));
    EXPECT_EQ(edit_->EDIT().read_only(), c.read_only);
    EXPECT_EQ(edit_->EDIT().model().password(), c.password);
    EXPECT_EQ(edit_->EDIT().password_char() != 0, c.password);
    EXPECT_EQ(edit_->Search_Button()->enabled(), c.button);
    EXPECT_EQ(edit_->User_Button()->enabled(), c.user_button);
    EXPECT_EQ(edit_->EDIT().visible(), c.box_visible);
  }
}

TEST_F(Pre_Edit_Test, TheFormatChoosesTheEntryType) {
  struct Case {
    T_Logic pad_zero;
    std::string mask;
    T_Data_Type type;
    T_Type entry;
    bool only_digits;
  };
  const std::vector<Case> cases = {
      {LOGIC_TRUE, "", T_Data_Type::IS_TEXT, T_Type::tMask, false},
      {LOGIC_TRUE, "9999", T_Data_Type::IS_TEXT, T_Type::tMask, true},
      {LOGIC_TRUE, "99-cc", T_Data_Type::IS_TEXT, T_Type::tMask, false},
      {LOGIC_TRUE, "cccc", T_Data_Type::IS_TEXT, T_Type::tMask, true},  // zero-padded: digit places
      {LOGIC_FALSE, "9999", T_Data_Type::IS_TEXT, T_Type::tMask, false},
      {LOGIC_FALSE, "", T_Data_Type::IS_TEXT, T_Type::tNormal, false},
      {LOGIC_FALSE, "99", T_Data_Type::IS_NUMBER, T_Type::tNumeric, false},
  };
  for (const Case& c : cases) {
    auto* e = new O_PreEDIT(form_);
    e->set_parent(form_);
    e->Data_Type(c.type);
    e->Format().Length(static_cast<int>(c.mask.size()));
    e->Format().Pad_Zero = c.pad_zero;
    e->Format().Edit_Format(c.mask);
    e->Set_Format();
    SCOPED_TRACE(c.mask);
    EXPECT_EQ(e->EDIT().EntryRequired(), c.entry);
    EXPECT_EQ(e->EDIT().OnlyDigits(), c.only_digits);
    if (c.mask.empty() && c.pad_zero == LOGIC_TRUE) {
      EXPECT_EQ(e->EDIT().model().mask(), "");
    }
  }
  // In password mode the mask is dropped.
  edit_->Data_Type(T_Data_Type::IS_TEXT);
  edit_->Format().Edit_Format("9999");
  edit_->Ctrl_Mode(T_Control_Mode::CONTROL_IS_PASSWORD);
  edit_->Set_Format();
  EXPECT_EQ(edit_->EDIT().EntryRequired(), T_Type::tNormal);
  EXPECT_EQ(edit_->EDIT().model().mask(), "");
}

TEST_F(Pre_Edit_Test, F5AndAltF5ActOnlyWithTheSearchButtonShown) {
  Key(platform::vk::f(5));
  Key(platform::vk::f(5), platform::Shift::ssAlt);
  EXPECT_EQ(search_.calls, 0);
  EXPECT_EQ(edit_->AsText(), "");

  edit_->Button_Visible(true);
  Key(platform::vk::f(5));
  EXPECT_EQ(search_.calls, 1);
  EXPECT_EQ(edit_->AsText(), "C-17");
  // The search button's click does the same.
  edit_->Search_Button()->click();
  EXPECT_EQ(search_.calls, 2);

  // A displayed control searches only with a segmented format.
  edit_->Ctrl_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED);
  Key(platform::vk::f(5));
  EXPECT_EQ(search_.calls, 2);

  // A pre-validation that refuses stops the search.
  edit_->Ctrl_Mode(T_Control_Mode::CONTROL_IS_EDITED);
  edit_->OnPreValidate = [](O_Control&, T_Logic& ok) { ok = LOGIC_FALSE; };
  Key(platform::vk::f(5));
  EXPECT_EQ(search_.calls, 2);
}

// The box's own key handling comes first: a key-down handler of the form's that takes F5 keeps the
// search from opening; the keys it leaves still run the control's commands.
TEST_F(Pre_Edit_Test, TheBoxsKeyHandlingSeesTheEditKeysFirst) {
  edit_->Button_Visible(true);
  form_->show();
  platform::Application::instance().process_messages();
  ASSERT_TRUE(form_->focus_control(&edit_->EDIT(), true));
  std::vector<std::uint16_t> seen;
  edit_->EDIT().on_key_down = [&](platform::Component&, std::uint16_t& key, platform::ShiftState) {
    seen.push_back(key);
    if (key == platform::vk::f(5)) key = 0;  // the form's own use of F5
  };
  platform::simulate_key(*form_, platform::vk::f(5));
  EXPECT_EQ(search_.calls, 0);
  EXPECT_EQ(seen, (std::vector<std::uint16_t>{platform::vk::f(5)}));
  edit_->EDIT().on_key_down = [&](platform::Component&, std::uint16_t& key, platform::ShiftState) {
    seen.push_back(key);
  };
  platform::simulate_key(*form_, platform::vk::f(5));
  EXPECT_EQ(search_.calls, 1);
  EXPECT_EQ(edit_->EDIT().text(), "C-17");
  EXPECT_EQ(seen.size(), 2u);
}

// A click into a masked code box past what was typed puts the caret on the first free place, so the
// digits typed next fill the code from there (a click anywhere in an empty code, all zeros, starts
// at its first place).
TEST_F(Pre_Edit_Test, AClickPastTheTypedPlacesPutsTheCaretOnTheFirstFreePlace) {
  edit_->Format().Edit_Format("9-99-999-9999");
  edit_->Set_Format();
  ASSERT_EQ(edit_->EDIT().EntryRequired(), T_Type::tMask);
  auto* other = new O_PreEDIT(form_);
  other->set_parent(form_);
  other->set_bounds(10, 50, 300, 21);
  form_->show();
  platform::Application::instance().process_messages();
  ASSERT_TRUE(form_->focus_control(&other->EDIT(), true));
  const int right_end = edit_->EDIT().client_width() - 4;
  const int middle = edit_->EDIT().client_height() / 2;
  platform::simulate_click(edit_->EDIT(), right_end, middle);
  ASSERT_EQ(form_->active_control(), &edit_->EDIT());
  EXPECT_EQ(edit_->EDIT().sel_start(), 0);
  platform::simulate_typing(*form_, "101");
  EXPECT_EQ(edit_->EDIT().text(), "1-01-000-0000");
  EXPECT_EQ(edit_->AsText(), "1-01-000-0000");
  // A box whose places are blanks until typed: the caret goes to the first blank place.
  edit_->EDIT().Set_Mask_Blank(U'_');
  edit_->EDIT().Set_Text("1-01-___-____");
  platform::simulate_click(edit_->EDIT(), right_end, middle);
  EXPECT_EQ(edit_->EDIT().sel_start(), 5);
  platform::simulate_typing(*form_, "2");
  EXPECT_EQ(edit_->EDIT().text(), "1-01-2__-____");
}

TEST_F(Pre_Edit_Test, CtrlF5ClicksTheUserButtonInAnEditMode) {
  int clicks = 0;
  edit_->User_Button_Click = [&](O_PreEDIT&) { ++clicks; };
  Key(platform::vk::f(5), platform::Shift::ssCtrl);
  EXPECT_EQ(clicks, 0);  // not shown
  edit_->User_Button_Visible(true);
  Key(platform::vk::f(5), platform::Shift::ssCtrl);
  EXPECT_EQ(clicks, 1);
  edit_->Ctrl_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED);
  edit_->User_Button()->click();
  EXPECT_EQ(clicks, 1);
}

class Composing_Edit : public O_PreEDIT {
 public:
  using O_PreEDIT::O_PreEDIT;
  void Compose_Code() override { calls.push_back("code"); }
  void Compose_Level_Code() override { calls.push_back("level"); }
  void dbl_click() override { calls.push_back("form"); }
  std::vector<std::string> calls;
};

TEST_F(Pre_Edit_Test, SpaceWithCtrlOrShiftComposesAndF8OpensTheForm) {
  auto* c = new Composing_Edit(form_);
  c->set_parent(form_);
  std::uint16_t k = platform::vk::kSpace;
  c->EDIT().key_down(k, platform::Shift::ssCtrl);
  k = platform::vk::kSpace;
  c->EDIT().key_down(k, platform::Shift::ssShift);
  k = platform::vk::f(8);
  c->EDIT().key_down(k, {});
  k = platform::vk::f(8);
  c->EDIT().key_down(k, platform::Shift::ssCtrl);  // F8 acts with no modifier only
  EXPECT_EQ(c->calls, (std::vector<std::string>{"code", "level", "form"}));
}

TEST_F(Pre_Edit_Test, TheButtonsStandBesideTheBoxInBothDirections) {
  edit_->Button_Visible(true);
  edit_->User_Button_Visible(true);
  edit_->Adjust_Layout();
  const O_CustomEDIT& box = edit_->EDIT();
  const int bw = box.height();
  EXPECT_EQ(box.left(), 80);
  EXPECT_EQ(edit_->Search_Button()->left(), box.left() + box.width());
  EXPECT_EQ(edit_->User_Button()->left(), box.left() + box.width() + bw);
  EXPECT_EQ(box.width() + 2 * bw + 80, 300);

  form_->Set_Language(T_Language::ARABIC);
  EXPECT_EQ(edit_->Search_Button()->left() + bw, box.left());
  EXPECT_EQ(edit_->User_Button()->left() + bw, edit_->Search_Button()->left());
  EXPECT_EQ(edit_->User_Button()->left(), 0);
}

TEST_F(Pre_Edit_Test, OnAFormWithABackgroundPictureAnEditStaysTransparent) {
  edit_->Transparent(false);
  EXPECT_FALSE(edit_->Transparent());
  form_->background_picture = true;
  edit_->Transparent(false);
  EXPECT_TRUE(edit_->Transparent());
  form_->background_picture = false;
  edit_->Transparent(false);
  EXPECT_FALSE(edit_->Transparent());
}

TEST_F(Pre_Edit_Test, ANonAdministratorGetsNoPropertiesItem) {
  EXPECT_EQ(edit_->Rebuild_Properties_Menu().items().count(), 0);
}

}  // namespace
}  // namespace zyl
