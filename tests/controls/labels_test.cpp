// Labels and frames: the label that never paints a background, names its captions, sizes itself and
// aligns from the reading side; the frame's edges; the captioned frame's margins; the graphic
// label's gradient and its growth to the left.

#include <gtest/gtest.h>

#include <string>

#include "controls/labels.h"
#include "platform/ui/application.h"
#include "platform/ui/color.h"
#include "platform/ui/form.h"
#include "platform/ui/graphics.h"
#include "platform/ui/simulated_input.h"
#include "tests/controls/test_output.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// Gives each test a white form with a client area of 400 by 200. The white ground lets a test
// recognise text as whatever is not white.
class Labels_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Application::instance();
    frame_ = new platform::Form(nullptr);
    frame_->set_client_size(400, 200);
    frame_->set_color(platform::clWhite);
  }
  void TearDown() override { delete frame_; }
  // Creates a control owned by the form, which frees it in TearDown. The parent is set before the
  // bounds, so the position is given within the form.
  template <class T>
  T* Place(int left, int top, int width, int height) {
    auto* c = new T(frame_);
    c->set_parent(frame_);
    c->set_bounds(left, top, width, height);
    return c;
  }
  platform::Form* frame_ = nullptr;
};

TEST_F(Labels_Test, ALabelStaysTransparentAndIsNamedByItsName) {
  auto* label = Place<O_Label>(10, 10, 100, 20);
  // The setter can be called but has no effect: the label still reports itself transparent.
  label->Transparent(false);
  EXPECT_TRUE(label->Transparent());
  // A new name fills both captions as long as none has been assigned. Once real captions are set,
  // renaming leaves them alone, as the second set_name shows.
  label->set_name("ACC_LABEL");
  EXPECT_EQ(label->Caption().AText(), "ACC_LABEL");
  EXPECT_EQ(label->Caption().LText(), "ACC_LABEL");
  label->Caption().Assign("الحساب", "Account");
  label->set_name("OTHER");
  EXPECT_EQ(label->Caption().LText(), "Account");
}

TEST_F(Labels_Test, AnAutoWidthLabelFollowsTheCaptionOfItsLanguage) {
  auto* label = Place<O_Label>(10, 10, 40, 20);
  label->Language(T_Language::LATIN);
  // The two captions differ greatly in length, so the width shows which one was measured. The
  // label must outgrow its 40 pixels for the Latin text, then shrink when the language changes
  // without a new caption.
  label->Caption().Assign("أ", "A much longer English caption");
  label->IsAutoWidth(true);
  const int latin = label->width();
  EXPECT_GT(latin, 100);
  label->Language(T_Language::ARABIC);
  EXPECT_LT(label->width(), latin);
}

TEST_F(Labels_Test, LeftAlignmentStartsAtTheRightForArabic) {
  auto* label = Place<O_Label>(0, 0, 200, 20);
  label->Caption().Assign("نص", "Text");
  frame_->show();
  // Scans the label's columns from left to right and returns the first that holds a non-white
  // pixel, or -1 when all are white. With a width of 200, a result below 50 means that the text
  // starts at the left, above 150 at the right.
  auto ink_side = [&](T_Language language) {
    label->Language(language);
    platform::Bitmap shot;
    EXPECT_TRUE(platform::render_control(*frame_, shot));
    // The label moves to its mirror place for Arabic: measured from its own left edge.
    int first = -1;
    for (int x = 0; x < 200 && first < 0; ++x)
      for (int y = 0; y < 20; ++y)
        if (shot.pixel(label->left() + x, y) != platform::resolve_color(platform::clWhite)) {
          // The break leaves just the inner loop; the outer one ends through its first < 0
          // condition.
          first = x;
          break;
        }
    return first;
  };
  EXPECT_LT(ink_side(T_Language::LATIN), 50);
  EXPECT_GT(ink_side(T_Language::ARABIC), 150);
}

TEST_F(Labels_Test, AFramesRightAndBottomAreItsLastPixels) {
  auto* frame = Place<O_Frame>(50, 20, 10, 10);
  // Right names the last pixel inside the frame, so the width is 200 - 50 + 1 = 151. Bottom works
  // the same way: 80 - 20 + 1 = 61.
  frame->Right(200);
  EXPECT_EQ(frame->Right(), 200);
  EXPECT_EQ(frame->width(), 151);
  frame->Bottom(80);
  EXPECT_EQ(frame->height(), 61);
}

TEST_F(Labels_Test, ACaptionedFrameMakesRoomForItsCaption) {
  auto* frame = Place<O_Lable_Frame>(10, 10, 200, 100);
  // Fixing the resolution makes the margins independent of the screen: 8 points at 96 pixels per
  // inch are 8 * 96 / 72 = 10.67, rounded to a height of 11. The minus sign marks a character
  // height. The height is asserted first because the expected margins hold for this font size.
  frame->font().set_pixels_per_inch(96);
  frame->font().set_size(8);
  ASSERT_EQ(frame->font().height(), -11);
  frame->Align_Virtical(T_Ver_Alignment::vaTop);
  frame->Align_Text(T_Frame_Location::flOutside);
  // A caption outside needs room above the frame line, one on the line needs less, and one inside
  // takes nothing from the top.
  EXPECT_EQ(frame->Top_Margin(), 14);
  frame->Align_Text(T_Frame_Location::flOnline);
  EXPECT_EQ(frame->Top_Margin(), 6);
  frame->Align_Text(T_Frame_Location::flInside);
  EXPECT_EQ(frame->Top_Margin(), 0);
}

TEST_F(Labels_Test, AGradientOfOneColourPaintsTheLettersInIt) {
  auto* label = Place<O_GraphicLabel>(10, 10, 120, 30);
  label->Language(T_Language::LATIN);
  label->Caption().Assign("م", "WWW");
  label->font().set_size(14);
  label->font().set_color(platform::clBlack);
  // With equal end colours every step of the gradient is the same green, so pixels can be compared
  // exactly. The font is black, so a black pixel would mean that the letters were drawn in the
  // font's colour.
  label->GFromColor(0x00FF00);
  label->GToColor(0x00FF00);
  label->Gradation(true);
  platform::Bitmap picture;
  // Draws the label into a bitmap of its own, so the form need not be shown and its background is
  // not counted.
  label->Paint_To(picture);
  int green = 0, black = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      if (picture.pixel(x, y) == 0x00FF00) ++green;
      if (picture.pixel(x, y) == platform::resolve_color(platform::clBlack)) ++black;
    }
  EXPECT_GT(green, 10);
  EXPECT_EQ(black, 0);
}

TEST_F(Labels_Test, AnAutoSizedRightToLeftGraphicLabelGrowsToTheLeft) {
  auto* label = Place<O_GraphicLabel>(100, 10, 50, 25);
  label->Language(T_Language::ARABIC);
  // Taken after the language switch, which may itself move the label; from here on the right edge
  // must stay fixed while the width changes.
  const int right = label->left() + label->width();
  // Switched on before the caption is assigned, so it is the new text that makes the label grow.
  // To keep the right edge in place, left has to move back by as much as the width gains.
  label->AutoSize(true);
  label->Caption().Assign("عنوان طويل جدا للتقرير", "Title");
  EXPECT_GT(label->width(), 50);
  EXPECT_EQ(label->left() + label->width(), right);
}

TEST_F(Labels_Test, RendersInBothLanguages) {
  auto* frame = Place<O_Lable_Frame>(10, 10, 380, 120);
  frame->Caption().Assign("بيانات الحساب", "Account data");
  frame->Align_Text(T_Frame_Location::flOnline);
  auto* label = Place<O_Label>(30, 40, 150, 20);
  label->Caption().Assign("رقم الحساب", "Account number");
  auto* title = Place<O_GraphicLabel>(30, 80, 300, 30);
  title->Caption().Assign("ميزان المراجعة", "Trial balance");
  title->font().set_size(14);
  title->Shadow(true);
  frame_->show();
  for (T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    // The three pointers have different types, so the list names their common base explicitly; a
    // bare braced list could not be deduced.
    for (O_Graphics* g : std::initializer_list<O_Graphics*>{frame, label, title}) g->Language(language);
    platform::Bitmap shot;
    ASSERT_TRUE(platform::render_control(*frame_, shot));
    EXPECT_TRUE(shot.save_to_file(testing::Test_Output_Folder() + "/labels_" +
                                  (language == T_Language::ARABIC ? "arabic" : "latin") + ".png"));
  }
}

}  // namespace
}  // namespace zyl
