/*
 * Checks what a control does on its form: mirroring its position when the language changes,
 * scaling its bounds and font, drawing itself on the designer, and taking its module and session
 * from the form that holds it. The control tests share a fixture that builds a form, a panel 500
 * wide and one control on it, so the expected positions follow from those sizes. The last two
 * tests use no form and work on process-wide state instead, the pixels per inch and the list of
 * sessions, and put it back before they end.
 */
#include "controls/abs_control.h"

#include <gtest/gtest.h>

#include "database/display_defaults.h"
#include "controls/pre_edit.h"
#include "foundation/globals.h"
#include "platform/ui/font.h"
#include "platform/ui/graphics.h"
#include "platform/ui/simulated_input.h"
#include "platform/ui/application.h"
#include "tests/controls/form_double.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using testing::Test_Form;

// The bounds set here are the base of the numbers in the tests: the control starts at left 20 and
// is 100 wide inside a panel 500 wide.
class Abs_Control_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Application::instance();
    form_ = new Test_Form();
    parent_ = new platform::CustomPanel(form_);
    parent_->set_parent(form_);
    parent_->set_bounds(0, 0, 500, 300);
    control_ = new O_abs_Control(form_);
    control_->set_parent(parent_);
    control_->set_bounds(20, 10, 100, 21);
  }
  // The panel and the control were created with the form as their owner, so deleting the form
  // frees them too; deleting them here as well would free them twice.
  void TearDown() override { delete form_; }

  Test_Form* form_ = nullptr;
  platform::CustomPanel* parent_ = nullptr;
  O_abs_Control* control_ = nullptr;
};

// Arabic forms are the mirror image of Latin ones: the framework moves its controls itself.
TEST_F(Abs_Control_Test, SwitchingLatinToArabicMirrorsThePositionAndBack) {
  // Latin is set first so that the switch to Arabic starts from a known side.
  control_->Language(T_Language::LATIN);
  EXPECT_EQ(control_->left(), 20);
  EXPECT_EQ(control_->Direction(), 1u);

  control_->Language(T_Language::ARABIC);
  // The mirrored left is the parent's width less the old left and the control's own width: 500 -
  // 20 - 100 = 380.
  EXPECT_EQ(control_->left(), 380);
  EXPECT_EQ(control_->Direction(), 0u);
  EXPECT_EQ(control_->Direction_Changed(), '1');
  EXPECT_TRUE(control_->right2left());
  EXPECT_EQ(control_->bidi_mode(), platform::BiDiMode::bdRightToLeft);

  control_->Language(T_Language::ARABIC);  // the same language again: no second mirroring
  EXPECT_EQ(control_->left(), 380);

  control_->Language(T_Language::LATIN);
  EXPECT_EQ(control_->left(), 20);
  EXPECT_EQ(control_->bidi_mode(), platform::BiDiMode::bdLeftToRight);
}

TEST_F(Abs_Control_Test, ALanguageObjectThatIsNotBilingualIgnoresSwitches) {
  // The mode has to be set before the switch; the language then stays Latin and the position is
  // not mirrored.
  control_->Lang()->Mode(T_Language_Mode::English);
  control_->Language(T_Language::ARABIC);
  EXPECT_EQ(control_->left(), 20);
  EXPECT_EQ(control_->Language(), T_Language::LATIN);
  EXPECT_EQ(control_->Direction(), 1u);
}

TEST_F(Abs_Control_Test, ScalingRoundsHalvesToEven) {
  EXPECT_EQ(Scale_Half_Even(-11, 120, 96), -14);  // -13.75
  EXPECT_EQ(Scale_Half_Even(10, 120, 96), 12);    // 12.5 to even
  control_->set_bounds(10, 10, 100, 21);
  // Each bound is multiplied by 120 / 96 = 1.25: the left 10 becomes 12.5 and goes down to the
  // even 12, the width 100 becomes 125.
  control_->change_scale(120, 96);
  EXPECT_EQ(control_->left(), 12);
  EXPECT_EQ(control_->width(), 125);
  EXPECT_EQ(control_->height(), 26);  // 26.25
  EXPECT_EQ(Round_Half_Even(13.5), 14);
  EXPECT_EQ(Round_Half_Even(-2.5), -2);

  // The ratio applies to the bounds as they now are, not to the first ones: 12 * 2 = 24, where the
  // original 10 would give 20.
  control_->ScaleToRatio(2);
  EXPECT_EQ(control_->left(), 24);
}

// A form designed at 96 pixels per inch shown at 120: the scaled font is exactly the scaled height
// (-11 becomes -14, 13.75 rounded).
TEST_F(Abs_Control_Test, ScalingAFontGivesTheRoundedScaledHeight) {
  auto* edit = new O_PreEDIT(form_);
  edit->set_parent(parent_);
  edit->set_bounds(10, 40, 200, 21);
  edit->font().set_height(-11);
  form_->show();
  edit->change_scale(120, 96);
  EXPECT_EQ(edit->font().height(), -14);
  control_->font().set_height(-11);
  control_->change_scale(120, 96);
  EXPECT_EQ(control_->font().height(), -14);
  // A size given in points keeps its height.
  platform::Font f;
  // At 96 pixels per inch 8 points are 8 * 96 / 72 = 10.67 pixels, rounded to 11; the minus sign
  // marks a character height.
  f.set_size(8);
  EXPECT_EQ(f.height(), -11);
}

// On the designer a control is marked by a one-pixel black frame; its inside stays its own colour.
TEST_F(Abs_Control_Test, TheDesignerDrawsAFrameAroundAControl) {
  auto* c = new O_PreControl(form_);
  c->set_parent(parent_);
  c->set_bounds(10, 40, 60, 30);
  c->set_color(platform::clWhite);
  c->set_designing(true);
  form_->show();
  platform::Application::instance().process_messages();
  platform::Bitmap shot;
  ASSERT_TRUE(platform::render_control(*c, shot));
  EXPECT_EQ(shot.pixel(0, 0), platform::clBlack);
  // The control is 60 by 30, so its last pixel is (59, 29); the white pixel at (1, 1) below proves
  // the frame is no thicker than one pixel.
  EXPECT_EQ(shot.pixel(59, 29), platform::clBlack);
  EXPECT_EQ(shot.pixel(30, 0), platform::clBlack);
  EXPECT_EQ(shot.pixel(0, 15), platform::clBlack);
  EXPECT_EQ(shot.pixel(30, 15), platform::clWhite);
  EXPECT_EQ(shot.pixel(1, 1), platform::clWhite);
}

// A transparent control lets its parent show through, except while it is being designed.
TEST_F(Abs_Control_Test, TransparencyAtRunTimeOnly) {
  control_->Transparent(true);
  EXPECT_TRUE(control_->parent_background());
  // Switched off first, so that the false below comes from the designing state and not from a
  // value left over.
  control_->Transparent(false);
  control_->set_designing(true);
  control_->Transparent(true);
  EXPECT_FALSE(control_->parent_background());
  control_->set_designing(false);
}

TEST_F(Abs_Control_Test, NamesAreUpperCaseAndTheIdStandsInForAnEmptyName) {
  control_->ID("acc_no");
  EXPECT_EQ(control_->ID(), "ACC_NO");
  EXPECT_EQ(control_->Ctrl_Name(), "ACC_NO");
  // Until here the control had no name and answered with its id; once a name is set it wins over
  // the id.
  control_->set_name("acc_edit");
  EXPECT_EQ(control_->name(), "ACC_EDIT");
  EXPECT_EQ(control_->Ctrl_Name(), "ACC_EDIT");
}

TEST_F(Abs_Control_Test, FormDataComesFromTheHoldingFormAndAnExternalSessionWins) {
  form_->data = {"GL", "AR", "S1"};
  EXPECT_EQ(control_->Module_Id(), "GL");
  EXPECT_EQ(control_->Owner_Module_Id(), "AR");
  EXPECT_EQ(control_->session_id(), "S1");
  control_->session_id_external("S2");
  EXPECT_EQ(control_->session_id(), "S2");

  // A control with no owner and no parent finds no form, so its look-ups answer empty texts;
  // nothing else owns it, so the test deletes it itself.
  auto* loose = new O_abs_Control(nullptr);
  EXPECT_EQ(loose->form_data(), nullptr);
  EXPECT_EQ(loose->Module_Id(), "");
  EXPECT_EQ(loose->Owner_Module_Id(), "");
  EXPECT_EQ(loose->session_id(), "");
  delete loose;
}

// Positions through the parents: on a right-to-left form the right edge counts.
TEST_F(Abs_Control_Test, ClientPositionAddsTheParents) {
  parent_->set_bounds(7, 30, 500, 300);
  EXPECT_EQ(control_->GetClientTop(), 10 + 30 + form_->top());
  EXPECT_EQ(control_->GetClientLeft(), 20 + 7 + form_->left());
  control_->Language(T_Language::ARABIC);
  // The right edge is the mirrored left plus the width, 380 + 100 = 480; the panel adds its left
  // of 7 unmirrored, since only the control changed language.
  EXPECT_EQ(control_->GetClientLeft(), 380 + 100 + 7 + form_->left());
}

TEST(Screen_Metrics, RatiosFollowThePixelsPerInch) {
  platform::Application::instance();
  platform::Screen::set_pixels_per_inch(120, 120);
  EXPECT_DOUBLE_EQ(static_cast<double>(Screen_Ratio_X()), 1.25);
  EXPECT_DOUBLE_EQ(static_cast<double>(Screen_Ratio_Y()), 1.25);
  // 120 pixels per inch over 25.4 mm is 4.72, rounded to 5; at 96 it is 3.78, rounded to 4.
  EXPECT_EQ(Pixels_Per_MM_X(), 5);  // 4.72
  // The pixels per inch are shared by the whole process, so 96 must be back before other tests
  // scale or measure.
  platform::Screen::set_pixels_per_inch(96, 96);
  EXPECT_DOUBLE_EQ(static_cast<double>(Screen_Ratio_X()), 1.0);
  EXPECT_EQ(Pixels_Per_MM_Y(), 4);
}

TEST(UI_Sessions, OneItemPerSessionAndTheDragState) {
  // This setting is global too; it is kept here and restored on the last line.
  const bool single = O_Main_Data().single_session;
  O_Main_Data().single_session = false;
  const int before = UI_Session_List().count();
  // Looking up an unknown id adds an item for it, hence the count grows by one; the second look-up
  // returns the same pointer and adds nothing.
  o_ui_session* s = UI_Session_List().Find_UI_Session("UI_TEST_SESSION");
  EXPECT_EQ(UI_Session_List().count(), before + 1);
  EXPECT_EQ(UI_Session_List().Find_UI_Session("UI_TEST_SESSION"), s);
  EXPECT_EQ(UI_Session_List().count(), before + 1);
  EXPECT_EQ(s->f_drag_mode, t_drag_mode::dmoff);

  EXPECT_FALSE(Is_Dragging("UI_TEST_SESSION"));
  Drag_Start("UI_TEST_SESSION");
  Set_Drag_Text("UI_TEST_SESSION", "1-01");
  EXPECT_TRUE(Is_Dragging("UI_TEST_SESSION"));
  EXPECT_EQ(Get_Drag_Text("UI_TEST_SESSION"), "1-01");
  EXPECT_FALSE(Is_Dragging("OTHER_UI_SESSION"));
  Drag_Stop("UI_TEST_SESSION");
  EXPECT_FALSE(Is_Dragging("UI_TEST_SESSION"));

  // Both ids used above are removed, so that the list ends with the count it had at the start.
  UI_Session_List().Remove_UI_Session("UI_TEST_SESSION");
  UI_Session_List().Remove_UI_Session("OTHER_UI_SESSION");
  EXPECT_EQ(UI_Session_List().count(), before);
  O_Main_Data().single_session = single;
}

}  // namespace
}  // namespace zyl
