// The window-less controls: language and mirroring, caption placement, catalogue captions,
// spacings and the separator's fixed width; a look at them on Arabic and Latin forms.

#include "controls/graphic_controls.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/captions.h"
#include "foundation/sys_params.h"
#include "platform/ui/application.h"
#include "platform/ui/graphics.h"
#include "platform/ui/simulated_input.h"
#include "tests/controls/form_double.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// Gives each test a form with a client width of 300, the number that the mirrored positions below
// are worked out from. The form owns the controls and frees them when it is deleted, so no test
// deletes one itself.
class Graphic_Controls_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Application::instance();
    form_ = new testing::Test_Form(T_Form_Type::ftDE_Form);
    form_->set_client_size(300, 120);
  }
  void TearDown() override { delete form_; }
  testing::Test_Form* form_ = nullptr;
};

TEST_F(Graphic_Controls_Test, ALanguageSwitchMirrorsOnceAndSwitchingBackRestores) {
  auto* label = new O_Graphics(form_);
  label->set_parent(form_);
  label->set_bounds(20, 10, 100, 20);
  EXPECT_EQ(label->Language(), Get_Lang2());
  label->Language(T_Language::ARABIC);
  // The mirrored left edge is the parent's client width less the old left and the control's width:
  // 300 - 20 - 100 = 180. Applying the same rule again restores it: 300 - 180 - 100 = 20.
  EXPECT_EQ(label->left(), 300 - 20 - 100);
  label->Language(T_Language::ARABIC);  // the same language: no second move
  EXPECT_EQ(label->left(), 180);
  label->Language(T_Language::LATIN);
  EXPECT_EQ(label->left(), 20);

  // Without a parent nothing moves, and the control mirrors once it has one.
  auto* loose = new O_Graphics(form_);
  loose->set_bounds(30, 10, 50, 20);
  loose->Language(T_Language::ARABIC);
  // With no parent there is no width to mirror in, so the position stays.
  EXPECT_EQ(loose->left(), 30);
  loose->set_parent(form_);
  // Arabic was already asked for above, but that call could not move the control, so the mirroring
  // is still due: 300 - 30 - 50 = 220.
  loose->Language(T_Language::ARABIC);
  EXPECT_EQ(loose->left(), 300 - 30 - 50);
}

TEST_F(Graphic_Controls_Test, HintAndLanguageEventFollowTheLanguage) {
  auto* label = new O_Graphics(form_);
  label->set_parent(form_);
  label->Hint().Assign("تلميح", "Hint");
  EXPECT_EQ(label->hint(), "Hint");
  int changes = 0;
  // The handler is attached before the switch and counts calls: one real change of language must
  // raise the event once.
  label->OnChange_Language = [&](O_Graphics&) { ++changes; };
  label->Language(T_Language::ARABIC);
  EXPECT_EQ(label->hint(), "تلميح");
  EXPECT_EQ(changes, 1);
}

// Caption origins for the alignments, frame locations and writing directions.
TEST(Caption_Origin, Table) {
  Caption_Layout base;
  base.width = 200;
  base.height = 60;
  base.left_margin = 4;
  base.right_margin = 6;
  base.top_margin = 3;
  base.bottom_margin = 2;
  base.line_width = 1;
  base.h_spacing = 2;
  base.v_spacing = 1;
  struct Case {
    T_Hor_Alignment h;
    T_Ver_Alignment v;
    T_Frame_Location loc;
    bool rtl;
    int x, y;
  };
  // Size of the caption text. The origin is the text's top left corner, so positions measured from
  // the right or the bottom also subtract w or h.
  const int w = 40, h = 12;
  // Left margin, line width, horizontal spacing and a fixed gap of 5. The right-hand counterpart
  // subtracts the right margin, two line widths, the spacing, the text width and the same gap: 200
  // - 6 - 2 - 2 - 40 - 5 = 145.
  const int near_left = 4 + 1 + 2 + 5;                 // 12
  const int near_right = 200 - 6 - 2 * 1 - 2 - w - 5;  // 145
  // Right-to-left swaps the two sides, so haRight then lands on near_left. Centring works between
  // the side margins, (200 - 4 - 6) / 2 + 4 - 20 = 79, but vertically uses the full height, 30 - 6
  // = 24. At the top, inside gives 3 + 1 + 1 + 1 = 6, while online and outside give 0. At the
  // bottom, inside gives 60 - 2 - 15 = 43 and online 60 - 12 - 1 = 47.
  const std::vector<Case> cases = {
      {T_Hor_Alignment::haLeft, T_Ver_Alignment::vaTop, T_Frame_Location::flInside, false, near_left, 3 + 1 + 1 + 1},
      // a frame caption aligned left on a right-to-left form starts from the right side
      {T_Hor_Alignment::haLeft, T_Ver_Alignment::vaTop, T_Frame_Location::flInside, true, near_right, 6},
      {T_Hor_Alignment::haRight, T_Ver_Alignment::vaTop, T_Frame_Location::flOnline, false, near_right, 0},
      {T_Hor_Alignment::haRight, T_Ver_Alignment::vaTop, T_Frame_Location::flOutside, true, near_left, 0},
      {T_Hor_Alignment::haCenter, T_Ver_Alignment::vaCenter, T_Frame_Location::flOutside, false, 190 / 2 + 4 - 20,
       30 - 6},
      {T_Hor_Alignment::haLeft, T_Ver_Alignment::vaBottom, T_Frame_Location::flInside, false, near_left,
       60 - 2 - (1 + 1 + h + 1)},
      {T_Hor_Alignment::haLeft, T_Ver_Alignment::vaBottom, T_Frame_Location::flOnline, false, near_left, 60 - h - 1},
  };
  for (const Case& c : cases) {
    Caption_Layout l = base;
    l.horizontal = c.h;
    l.vertical = c.v;
    l.location = c.loc;
    l.right_to_left = c.rtl;
    const platform::Point p = Caption_Origin(l, w, h);
    // The cases have no names, so a failure prints the alignment numbers and the direction to tell
    // which row it was.
    EXPECT_EQ(p.x, c.x) << static_cast<int>(c.h) << " " << static_cast<int>(c.v) << " " << c.rtl;
    EXPECT_EQ(p.y, c.y) << static_cast<int>(c.h) << " " << static_cast<int>(c.v) << " " << c.rtl;
  }
}

TEST_F(Graphic_Controls_Test, NegativeSpacingsAreIgnoredAndTheSeparatorStaysFourWide) {
  auto* label = new O_Graphics(form_);
  label->Spacing_Ver(5);
  // A negative value is dropped, not clamped to zero: the 5 set before survives. For the
  // horizontal spacing the untouched value is the initial 0.
  label->Spacing_Ver(-3);
  EXPECT_EQ(label->Spacing_Ver(), 5);
  label->Spacing_Hor(-1);
  EXPECT_EQ(label->Spacing_Hor(), 0);

  auto* line = new O_Separator(form_);
  line->set_parent(form_);
  // A width of 20 is asked for and 4 is kept, while the height is taken as given. Scaling by 2/1
  // follows the same rule: the height doubles to 100 and the width stays 4.
  line->set_bounds(10, 10, 20, 50);
  EXPECT_EQ(line->width(), 4);
  EXPECT_EQ(line->height(), 50);
  line->change_scale(2, 1);
  EXPECT_EQ(line->width(), 4);
  EXPECT_EQ(line->height(), 100);

  auto* frame = new O_CustomGraphics(form_);
  EXPECT_EQ(frame->width(), 50);
  EXPECT_EQ(frame->LineWidth(), 1);
  EXPECT_EQ(frame->Style(), T_Frame_Style::bsLowered);
  frame->set_bounds(3, 5, 25, 10);
  // Each bound is multiplied by 3/2: 3 gives 4.5 and becomes 4, 5 gives 7.5 and becomes 8, 25
  // gives 37.5 and becomes 38, and 10 gives exactly 15.
  frame->change_scale(3, 2);  // ties go to the even neighbour
  EXPECT_EQ(frame->left(), 4);
  EXPECT_EQ(frame->top(), 8);
  EXPECT_EQ(frame->width(), 38);
  EXPECT_EQ(frame->height(), 15);
}

TEST_F(Graphic_Controls_Test, CatalogueCaptionsOnlyWhenTheSystemAsksForThem) {
  Add_Caption("GRAPHIC_TEST_CAP", "عنوان الإطار", "Frame title");
  auto* label = new O_Graphics(form_);
  label->set_parent(form_);
  label->Caption().Assign("مصمم", "Designed");
  // Set explicitly because the parameter is system-wide and its value decides whether the id
  // replaces the designed caption.
  Main_Sys_Params().Use_Caption_Text(LOGIC_FALSE);
  label->Caption_Id("GRAPHIC_TEST_CAP");
  EXPECT_EQ(label->Caption().LText(), "Designed");
  Main_Sys_Params().Use_Caption_Text(LOGIC_TRUE);
  // The id is the same as before, yet assigning it must look the caption up again; changing the
  // parameter alone is not expected to do so.
  label->Caption_Id("GRAPHIC_TEST_CAP");
  EXPECT_EQ(label->Caption().AText(), "عنوان الإطار");
  EXPECT_EQ(label->Caption().LText(), "Frame title");
}

TEST_F(Graphic_Controls_Test, RendersOnArabicAndLatinForms) {
  const char* env = std::getenv("ZYL_TEST_OUTPUT");
  const std::string dir =
      env && *env ? env : (std::filesystem::temp_directory_path() / "zyl-test-output").string();
  std::filesystem::create_directories(dir);
  auto* title = new O_Graphics(form_);
  title->set_parent(form_);
  title->set_bounds(10, 10, 200, 30);
  title->Caption().Assign("دليل الحسابات", "Chart of accounts");
  // Painting its own background is what the pixel check below relies on; a transparent label would
  // show the form there.
  title->Transparent(false);
  title->set_color(platform::clWindow);
  auto* line = new O_Separator(form_);
  line->set_parent(form_);
  line->set_bounds(230, 10, 4, 80);
  form_->show();
  for (T_Language lang : {T_Language::LATIN, T_Language::ARABIC}) {
    // Arabic moves the title from 10 to 300 - 10 - 200 = 90, so the pixel to test is found from
    // title->left() after the switch, not from the bounds set above.
    title->Language(lang);
    line->Language(lang);
    platform::Bitmap shot;
    ASSERT_TRUE(platform::render_control(*form_, shot));
    EXPECT_TRUE(shot.save_to_file(dir + (lang == T_Language::ARABIC ? "/graphics_arabic.png" : "/graphics_latin.png")));
    // The opaque caption area is painted in the window colour where the control stands.
    const platform::Color inside = shot.pixel(title->left() + 1, title->top() + 1);
    // clWindow is a system colour, so it is resolved to the actual colour before it is compared
    // with a painted pixel.
    EXPECT_EQ(inside, platform::resolve_color(platform::clWindow));
  }
}

}  // namespace
}  // namespace zyl
