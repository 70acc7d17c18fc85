// Captions, catalogue captions, parameters and display defaults of the data-control base.

#include "controls/pre_control.h"

#include <gtest/gtest.h>

#include <memory>

#include "controls/custom_control.h"
#include "database/display_defaults.h"
#include "dictionary/dict_entry.h"
#include "foundation/captions.h"
#include "foundation/sys_params.h"
#include "platform/ui/application.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// Each test gets a new control without an owner, held by the fixture until the test is over. The
// caption catalogue, system parameters, display defaults and screen resolution live outside the
// control and are shared by the process.
class Pre_Control_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Application::instance();
    control_ = std::make_unique<O_CustomControl>(nullptr);
  }
  std::unique_ptr<O_CustomControl> control_;
};

TEST_F(Pre_Control_Test, TheCaptionCatalogueGivesTheCaptionsWhenTheSystemAsksForIt) {
  Add_Caption("COST_NO_TEST", "رقم مركز التكلفة", "Cost centre no.");
  // The id is stored in upper case, which is how it matches the catalogue entry added above.
  control_->Caption_Id("cost_no_test");
  EXPECT_EQ(control_->Caption_Id(), "COST_NO_TEST");
  control_->Forced_Caption().Assign("مفروض", "Forced");

  Main_Sys_Params().Use_Caption_Text(LOGIC_FALSE);
  control_->Language(T_Language::LATIN);
  EXPECT_EQ(control_->Caption_astext(), "Forced");  // the id is ignored

  Main_Sys_Params().Use_Caption_Text(LOGIC_TRUE);
  control_->Language(T_Language::ARABIC);
  EXPECT_EQ(control_->Caption_astext(), "رقم مركز التكلفة");
  // Taking the caption from the catalogue also empties the forced caption in both languages, so
  // "Forced" is gone, not merely covered.
  EXPECT_EQ(control_->Forced_Caption().AText(), "");
  EXPECT_EQ(control_->Forced_Caption().LText(), "");
  control_->Language(T_Language::LATIN);
  EXPECT_EQ(control_->Caption_astext(), "Cost centre no.");
}

// The dictionary's forced text, the forced caption, the designed caption, the dictionary's caption.
TEST_F(Pre_Control_Test, CaptionChoiceOrder) {
  control_->Caption().Assign("رمز", "Code");
  // Only the Latin text is forced. The choice is made per language, so Arabic falls through to the
  // designed caption.
  control_->Forced_Caption().LText("Ref");
  EXPECT_EQ(control_->Ctrl_Caption(T_Language::LATIN), "Ref");
  EXPECT_EQ(control_->Ctrl_Caption(T_Language::ARABIC), "رمز");

  // The control is given a plain pointer while this local owns the entry. The control outlives the
  // local, so the dictionary is detached on the last line.
  auto dict = New_Dict({.Id = "CC", .Caption = {"مركز", "Cost centre"}});
  control_->Dictionary(dict.get());
  EXPECT_EQ(control_->Ctrl_Caption(T_Language::LATIN), "Ref");
  control_->Caption().AText("   ");
  EXPECT_EQ(control_->Ctrl_Caption(T_Language::ARABIC), "مركز");  // blanks only: the dictionary's
  // With this flag the dictionary's text outranks even the forced "Ref".
  dict->Force_Text = LOGIC_TRUE;
  EXPECT_EQ(control_->Ctrl_Caption(T_Language::LATIN), "Cost centre");
  control_->Dictionary(nullptr);
}

TEST_F(Pre_Control_Test, ParametersReadEmptyWithoutAList) {
  EXPECT_FALSE(control_->is_param_exist("X"));
  // -1 means there is no parameter list at all; once a list exists, a missing name reads as 0, as
  // checked below.
  EXPECT_EQ(control_->get_param_num("X"), -1);
  EXPECT_EQ(control_->get_param_text("X"), "");
  EXPECT_EQ(control_->get_param_logic("X"), LOGIC_FALSE);
  control_->set_param_text("X", "12.7");
  // The fraction is cut off, not rounded: "12.7" gives 12.
  EXPECT_EQ(control_->get_param_int("X"), 12);
  EXPECT_EQ(control_->get_param_num("MISSING"), 0);
  control_->set_param_logic("FLAG", LOGIC_TRUE);
  EXPECT_EQ(control_->get_param_logic("FLAG"), LOGIC_TRUE);
}

TEST_F(Pre_Control_Test, DisplayDefaultsScaleTheFontToTheScreenOnce) {
  // A reference to the shared defaults, so the changed font text is put back at the end along with
  // the resolution.
  O_Defaults& defaults = *Get_Defaults();
  const std::string saved = defaults.Edit_Font_astext;
  defaults.Edit_Font_astext = Make_Font_Text("Tahoma", 0, 8, {});

  control_->Apply_Defaults();
  EXPECT_EQ(control_->font().size(), 8);
  platform::Screen::set_pixels_per_inch(120, 120);
  control_->Apply_Defaults();
  // 8 * 120 / 96 = 10. Scaling the control's current font instead would make the second call give
  // 10 * 120 / 96 = 12.5.
  EXPECT_EQ(control_->font().size(), 10);
  control_->Apply_Defaults();  // again: taken from the defaults afresh, not grown
  EXPECT_EQ(control_->font().size(), 10);
  platform::Screen::set_pixels_per_inch(96, 96);
  defaults.Edit_Font_astext = saved;
}

}  // namespace
}  // namespace zyl
