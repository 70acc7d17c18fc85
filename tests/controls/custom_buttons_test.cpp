// The framework's buttons: the click's steps and the named-action registry, before-click refusals,
// the form's check of its current control, short keys, mirrored captions, inner button types,
// word-wrapped captions and security actions.

#include "controls/custom_buttons.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "controls/timers.h"
#include "platform/ui/application.h"
#include "platform/ui/graphics.h"
#include "platform/ui/services.h"
#include "tests/controls/form_double.h"

namespace zyl {
namespace {

class Buttons_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Application::instance();
    form_ = new testing::Test_Form(T_Form_Type::ftDE_Form);
    form_->set_client_size(300, 100);
    btn_ = new o_button(form_);
    btn_->set_name("Save_Btn");
    btn_->set_parent(form_);
    btn_->set_bounds(10, 10, 80, 25);
    btn_->OnClick = [this](platform::Component&) { steps.push_back("click"); };
    btn_->After_Click = [this](T_Logic&) { steps.push_back("after"); };
    global_event_list().add_event("SAVE_BTN", [this](void*) { steps.push_back("registry"); });
  }
  void TearDown() override {
    global_event_list().remove_event("SAVE_BTN");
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
  btn_->Speed_Button()->click();
  EXPECT_EQ(steps, (std::vector<std::string>{"click", "after", "registry"}));
  EXPECT_EQ(btn_->btn_name(), "SAVE_BTN");
}

TEST_F(Buttons_Test, ARefusingBeforeClickStopsEverything) {
  btn_->Before_Click = [](T_Logic& r) { r = LOGIC_FALSE; };
  btn_->click();
  EXPECT_TRUE(steps.empty());
}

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
  EXPECT_EQ(steps.size(), 3u);
}

TEST_F(Buttons_Test, ShortKeysAndSecurity) {
  btn_->Short_Key("Ctrl+S");
  const platform::ShortCut ctrl_s = platform::make_short_cut('S', platform::Shift::ssCtrl);
  EXPECT_EQ(btn_->ShortCut(), ctrl_s);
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
  EXPECT_EQ(btn_->left(), 300 - 10 - 80);
  EXPECT_EQ(btn_->Speed_Button()->left(), btn_->left());
  EXPECT_EQ(btn_->btn_caption(), ">> رجوع");
  btn_->Language(T_Language::LATIN);
  EXPECT_EQ(btn_->btn_caption(), "<< Back");
  EXPECT_EQ(btn_->Speed_Button()->left(), 10);
}

TEST_F(Buttons_Test, ChangingTheTypeDiscardsTheInnerButtonButNotTheCaption) {
  btn_->Caption().Assign("حفظ", "Save");
  btn_->Down(true);
  platform::Bitmap glyph(8, 8);
  btn_->Glyph(glyph);
  btn_->button_type(t_button_type::btshape);
  EXPECT_EQ(btn_->Speed_Button(), nullptr);
  ASSERT_NE(btn_->Shape_Button(), nullptr);
  EXPECT_FALSE(btn_->Down());
  EXPECT_TRUE(btn_->Glyph().empty());
  EXPECT_EQ(btn_->btn_caption(), "Save");
  EXPECT_EQ(btn_->Shape_Button()->bounds_rect(), btn_->bounds_rect());
  btn_->click();
  EXPECT_EQ(steps, (std::vector<std::string>{"click", "after", "registry"}));
}

TEST_F(Buttons_Test, AWrappedCaptionBreaksBetweenWords) {
  platform::Bitmap measure(1, 1);
  const std::string text = "Post all open vouchers";
  const std::string wrapped = Wrap_Text_To_Width(measure.canvas(), text, 40);
  EXPECT_NE(wrapped.find("\r\n"), std::string::npos);
  std::istringstream in(text), out(wrapped);
  std::string a, b;
  while (in >> a) {
    ASSERT_TRUE(static_cast<bool>(out >> b));
    EXPECT_EQ(a, b);  // every word whole, in order
  }
  EXPECT_EQ(Wrap_Text_To_Width(measure.canvas(), "OK", 40), "OK");
  btn_->set_width(40);
  btn_->Caption().Assign("", text);
  btn_->wordwrap(true);
  EXPECT_NE(btn_->btn_caption().find("\r\n"), std::string::npos);
}

TEST_F(Buttons_Test, FindFormButtonAndTheSpeedButtonsEvents) {
  EXPECT_EQ(Find_Form_Button(*form_, "save_btn"), btn_);
  EXPECT_EQ(Find_Form_Button(*form_, "none"), nullptr);

  auto* speed = new O_CustomSpeedBtn(form_);
  speed->set_parent(form_);
  int clicks = 0, afters = 0;
  speed->on_click = [&](platform::Component&) { ++clicks; };
  speed->After_Click = [&](T_Logic&) { ++afters; };
  speed->Before_Click = [](T_Logic& r) { r = '2'; };
  speed->Click_Button();
  EXPECT_EQ(clicks + afters, 0);
  speed->Before_Click = nullptr;
  speed->Click_Button();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(afters, 1);
}

}  // namespace
}  // namespace zyl
