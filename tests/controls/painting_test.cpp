/*
 * Draws into bitmaps in memory and reads the pixels back, so the painting routines are checked
 * without a window. The tests cover plain fills and lines, check glyphs, cell frames, grid texts,
 * bevels and text with shadows or graduated colours. Geometry is checked at single pixels on
 * either side of an edge, while text is measured by the extent or number of pixels in a colour,
 * since letter shapes depend on the font. Tests that draw several times refill the bitmap between
 * the drawings they measure separately, because old pixels would be counted too.
 */
#include <algorithm>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "controls/font_texts.h"
#include "controls/painting.h"
#include "database/display_defaults.h"
#include "foundation/sys_params.h"
#include "platform/ui/application.h"
#include "platform/ui/graphics.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using platform::Bitmap;
using platform::clBlack;
using platform::clRed;
using platform::clWhite;

// Holds an 80 by 30 white bitmap, made anew for each test, and two ways to measure what was drawn
// on it. Both compare colours exactly, so blended edge pixels of smoothed letters don't count.
class PaintingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Application::instance();
    bmp.set_size(80, 30);
    bmp.fill(clWhite);
  }
  Canvas& canvas() { return bmp.canvas(); }
  // The extent of the pixels of one colour: {left, top, right, bottom}, right and bottom inclusive.
  Rect extent_of(Color c) {
    // The rectangle starts inside out, so the first matching pixel sets its four sides. If no
    // pixel matches, right stays -1, which is why tests check right >= 0 to see that something was
    // drawn.
    Rect r{1 << 20, 1 << 20, -1, -1};
    for (int y = 0; y < bmp.height(); ++y)
      for (int x = 0; x < bmp.width(); ++x)
        if (bmp.pixel(x, y) == c)
          r = Rect{std::min(r.left, x), std::min(r.top, y), std::max(r.right, x), std::max(r.bottom, y)};
    return r;
  }
  int count_of(Color c) {
    int n = 0;
    // The comparison counts as 1 or 0, so the sum is the number of matching pixels.
    for (int y = 0; y < bmp.height(); ++y)
      for (int x = 0; x < bmp.width(); ++x) n += bmp.pixel(x, y) == c;
    return n;
  }
  Bitmap bmp;
};

TEST_F(PaintingTest, FillKeepsTheBrushStyleAndLinesIncludeBothEnds) {
  canvas().brush().style = platform::BrushStyle::bsClear;
  // A clear brush would paint nothing, so the fill needs a solid one for a moment and then
  // restores the style, while the colour stays red. Right and bottom are exclusive: (5, 4) is the
  // last pixel of {2, 2, 6, 5}.
  Fill_Rect_Color(canvas(), {2, 2, 6, 5}, clRed);
  EXPECT_EQ(bmp.pixel(5, 4), clRed);
  EXPECT_EQ(canvas().brush().style, platform::BrushStyle::bsClear);
  EXPECT_EQ(canvas().brush().color, clRed);

  bmp.fill(clWhite);
  canvas().brush().color = platform::clLime;
  Draw_Line_Color(canvas(), {3, 5}, {3, 9}, clBlack);
  // Rows 5 to 9 make five pixels; leaving out the end point would give four.
  EXPECT_EQ(count_of(clBlack), 5);
  EXPECT_EQ(canvas().brush().color, platform::clLime);

  bmp.fill(clWhite);
  // The pieces have length 2 and lie at the far ends of the top and left sides, so they start at
  // 20 - 2 = 18 and pixel 17 stays white.
  Draw_Side_Lines(canvas(), {10, 10, 20, 20}, clBlack, false, 2);
  EXPECT_EQ(bmp.pixel(18, 10), clBlack);
  EXPECT_EQ(bmp.pixel(17, 10), clWhite);
  EXPECT_EQ(bmp.pixel(10, 18), clBlack);
  EXPECT_EQ(bmp.pixel(10, 17), clWhite);
}

TEST_F(PaintingTest, TheCheckGlyphIsASunkenBoxWithACross) {
  Draw_Check_Glyph(canvas(), {0, 0, 21, 17}, 0x00FFFF, true, 1);
  // The 13 x 13 box starts at ((21 - 13) div 2, (17 - 13) div 2) = (4, 2).
  EXPECT_EQ(bmp.pixel(0, 0), 0x00FFFF);
  EXPECT_EQ(bmp.pixel(4, 2), Gray_Color);
  // The right column of the box is 4 + 13 - 1 = 16. Its top corner belongs to the silver part,
  // while further down the same column is white.
  EXPECT_EQ(bmp.pixel(16, 2), Silver_Color);
  EXPECT_EQ(bmp.pixel(16, 8), clWhite);
  EXPECT_EQ(bmp.pixel(5, 3), clBlack);
  EXPECT_EQ(bmp.pixel(15, 8), Silver_Color);
  EXPECT_EQ(bmp.pixel(6, 4), clWhite) << "inside the border";
  // The mark is inset by 3 from the box: 4 + 3 = 7 and 2 + 3 = 5. It runs to column 13, with its
  // centre at (10, 8).
  EXPECT_EQ(bmp.pixel(7, 5), clBlack) << "the cross starts at the corner of the 7 x 7 mark";
  EXPECT_EQ(bmp.pixel(10, 8), clBlack) << "and passes the centre";
  EXPECT_EQ(bmp.pixel(13, 5), clBlack) << "the other diagonal";
  // Halfway between the two upper arms of the cross the box must still be white, so a filled mark
  // would fail here.
  EXPECT_EQ(bmp.pixel(10, 5), clWhite);
}

TEST_F(PaintingTest, AGrayedDisabledGlyphIsAGrayCheckerboardOnSilver) {
  // The cell is as large as the box, so the box starts at (0, 0) and the 7 x 7 mark covers 3 to 9
  // both ways.
  Draw_Check_Glyph(canvas(), {0, 0, 13, 13}, clWhite, false, 2);
  for (int y = 3; y < 10; ++y) {
    for (int x = 3; x < 10; ++x) {
      // Pixels whose offsets from the mark's corner add up to an even number are gray: (3, 3) is
      // gray, (4, 3) silver and (4, 4) gray again.
      EXPECT_EQ(bmp.pixel(x, y), ((x - 3 + y - 3) % 2 == 0) ? Gray_Color : Silver_Color) << x << "," << y;
    }
  }
}

TEST_F(PaintingTest, CellFramesSwapTheirSidesRightToLeft) {
  // Right is exclusive, so a cell from 0 to 10 has its outer sides in columns 0 and 9 and its
  // inner ones in 1 and 8. Left to right, the dark sides are on the left.
  Draw_Cell_Frame(canvas(), {0, 0, 10, 8}, true, clWhite, false);
  EXPECT_EQ(bmp.pixel(0, 4), Gray_Color);
  EXPECT_EQ(bmp.pixel(9, 4), clWhite);
  EXPECT_EQ(bmp.pixel(1, 4), clBlack);
  EXPECT_EQ(bmp.pixel(8, 4), Silver_Color);
  // Red is in none of the frames below, so a pixel the frame failed to paint can't pass for a
  // right one.
  bmp.fill(clRed);
  Draw_Cell_Frame(canvas(), {20, 0, 30, 8}, true, platform::clYellow, true);
  EXPECT_EQ(bmp.pixel(29, 4), Gray_Color) << "outer right";
  EXPECT_EQ(bmp.pixel(20, 4), clWhite) << "outer left";
  EXPECT_EQ(bmp.pixel(28, 4), clBlack) << "inner right";
  // The inner light side is gray here, where the left to right frame has silver, so the result is
  // not an exact mirror image.
  EXPECT_EQ(bmp.pixel(21, 4), Gray_Color) << "inner left";
  EXPECT_EQ(bmp.pixel(25, 1), clBlack) << "inner top";
  EXPECT_EQ(bmp.pixel(25, 4), platform::clYellow);
  bmp.fill(clRed);
  // With the third argument false the frame is a plain black line. The two corners tested are the
  // first and last pixels of the cell.
  Draw_Cell_Frame(canvas(), {40, 0, 50, 8}, false, clWhite, false);
  EXPECT_EQ(bmp.pixel(40, 0), clBlack);
  EXPECT_EQ(bmp.pixel(49, 7), clBlack);
  EXPECT_EQ(bmp.pixel(45, 4), clWhite);
}

TEST_F(PaintingTest, ArabicTextIsDrawnRightToLeftAgainstTheRightEdge) {
  // The first system language is Arabic, written right to left.
  ASSERT_EQ(Lang_Direction(T_Language::ARABIC), 0);
  platform::Font font;
  font.set_name("Tahoma");
  font.set_size(10);
  font.set_color(clBlack);
  // Without smoothing the letters are pure black, which extent_of needs to find their true edges.
  font.set_quality(platform::FontQuality::fqNonAntialiased);
  Draw_Text_In_Rect(canvas(), {0, 0, 80, 30}, "حساب", '0', T_Language::ARABIC, 1, &font);
  const Rect plain = extent_of(clBlack);
  // The last column is 79, so the text must end within three pixels of it.
  EXPECT_GE(plain.right, 76);
  EXPECT_GT(plain.left, 40);
  // The drawing leaves the brush clear, so a caller that fills afterwards has to set the style
  // again.
  EXPECT_EQ(canvas().brush().style, platform::BrushStyle::bsClear);

  bmp.fill(clWhite);
  font.set_style(platform::FontStyle::fsItalic, true);
  Draw_Text_In_Rect(canvas(), {0, 0, 80, 30}, "حساب", '0', T_Language::ARABIC, 1, &font);
  const Rect italic = extent_of(clBlack);
  EXPECT_LT(italic.right, plain.right - 4) << "two blanks lead the italic text on the right";
}

// Grid cell texts keep clear of the cell lines and stand in the middle of the cell, on either side.
TEST_F(PaintingTest, GridCellTextsKeepAMarginAndAreCentredInTheHeight) {
  platform::Font font;
  font.set_name("Tahoma");
  font.set_size(8);
  font.set_color(clBlack);
  font.set_quality(platform::FontQuality::fqNonAntialiased);
  const Rect cell{0, 0, 80, 30};
  struct Case {
    const char* text;
    T_Language language;
    int alignment;
  };
  // Alignment 1 puts the text on the right and 0 on the left, in both languages, so the alignment
  // and not the direction of the script decides the side.
  for (const Case c : {Case{"HHHH", T_Language::LATIN, 0}, Case{"HHHH", T_Language::LATIN, 1},
                       Case{"حساب", T_Language::ARABIC, 1}, Case{"حساب", T_Language::ARABIC, 0}}) {
    SCOPED_TRACE(std::string(c.text) + " alignment " + std::to_string(c.alignment));
    bmp.fill(clWhite);
    Paint_Grid_Cell(canvas(), cell, clWhite, c.text, c.language, T_Control_Type::IS_EDIT_COLUMN, c.alignment,
                    &font, '0', '0', '1', '0', '0', '0');
    const Rect ink = extent_of(clBlack);
    ASSERT_GE(ink.right, 0) << "the text was drawn";
    EXPECT_GE(ink.left, cell.left + kTextMargin);
    // cell.right is exclusive, so the last column is 79 and the margin is counted inwards from
    // there.
    EXPECT_LE(ink.right, cell.right - 1 - kTextMargin);
    // Centred: as much room above the letters as below them, within a couple of pixels.
    const int above = ink.top - cell.top;
    // Bottom is exclusive as well. Ink in rows 10 to 19 of a cell 30 high leaves 10 rows above and
    // 29 - 19 = 10 below.
    const int below = cell.bottom - 1 - ink.bottom;
    EXPECT_LE(std::abs(above - below), 4) << "above " << above << ", below " << below;
    if (c.alignment == 1) {
      EXPECT_GT(ink.left, 40);
    }
    if (c.alignment == 0) {
      EXPECT_LT(ink.right, 40);
    }
  }
}

TEST_F(PaintingTest, AnEmptyButtonColumnCellShowsThreeDots) {
  Bitmap dots(40, 20), empty(40, 20);
  for (Bitmap* b : {&dots, &empty}) {
    b->fill(clWhite);
    // The text is the one thing that differs between the two calls, so equal pictures mean the
    // empty cell got the same dots.
    Paint_Grid_Cell(b->canvas(), {0, 0, 40, 20}, clWhite, b == &dots ? "..." : "", T_Language::LATIN,
                    T_Control_Type::IS_BTN_COLUMN, 0, nullptr, '0', '0', '1', '0', '0', '0');
  }
  int differing = 0, ink = 0;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 40; ++x) {
      differing += dots.pixel(x, y) != empty.pixel(x, y);
      // Two blank cells would be equal too, so dark pixels are also counted in the middle of the
      // cell. The threshold takes in pixels that smoothing has left short of black.
      ink += platform::red_of(empty.pixel(x, y)) < 0x80 && x > 10 && x < 30 && y > 5 && y < 15;
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(ink, 0);
}

TEST_F(PaintingTest, BevelsAndBevelFramesUseTheButtonColours) {
  Draw_Bevel(canvas(), clRed, platform::clBlue, 2, {2, 2, 12, 12});
  EXPECT_EQ(bmp.pixel(2, 5), clRed);
  EXPECT_EQ(bmp.pixel(3, 5), clRed);
  // The bevel's right edge is inclusive, unlike that of a fill: at width 2 the blue side takes
  // columns 12 and 11.
  EXPECT_EQ(bmp.pixel(12, 5), platform::clBlue);
  EXPECT_EQ(bmp.pixel(11, 5), platform::clBlue);
  bmp.fill(clWhite);
  Draw_Bevel_Frame(canvas(), T_Frame_Shape::bsBox, T_Frame_Style::bsLowered, 1, {0, 0, 10, 10}, clRed);
  // The frame uses system colours, which must be resolved to real ones before they can be compared
  // with a pixel.
  EXPECT_EQ(bmp.pixel(0, 5), platform::resolve_color(platform::clBtnShadow));
  EXPECT_EQ(bmp.pixel(10, 5), platform::resolve_color(platform::clBtnHighlight));
  bmp.fill(clRed);
  Draw_Bevel_Frame(canvas(), T_Frame_Shape::bsTopLine, T_Frame_Style::bsRaised, 1, {0, 0, 10, 10}, clRed);
  Draw_Bevel_Frame(canvas(), T_Frame_Shape::bsBox, T_Frame_Style::bsNoFrame, 1, {0, 0, 10, 10}, clRed);
  // Neither the raised top line nor the frame without a style changes a pixel here, so all 2400
  // stay red.
  EXPECT_EQ(count_of(clRed), 80 * 30);
  std::uint8_t r, g, b;
  // Red is the lowest byte of a colour and blue the highest, so 0x123456 splits into red 0x56,
  // green 0x34 and blue 0x12.
  Split_RGB(0x123456, r, g, b);
  EXPECT_EQ(r, 0x56);
  EXPECT_EQ(g, 0x34);
  EXPECT_EQ(b, 0x12);
}

// Adds one call that clears a larger bitmap and draws black letters with a red shadow. As it
// starts from white, two calls in one test don't mix.
class EffectTextTest : public PaintingTest {
 protected:
  void draw(TShadowStyle style, TShadowDirection dir, int distance) {
    bmp.set_size(120, 40);
    bmp.fill(clWhite);
    O_Text_Attributes a;
    // The second field is the letters' colour as a decimal number; 0 gives the black that the
    // tests look for.
    a.Font_astext = "Tahoma,0,16,1000";
    a.ShadowColor = 0x0000FF;  // red
    a.ShadowDistance = distance;
    a.ShadowDirection = dir;
    a.ShadowStyle = style;
    canvas().brush().style = platform::BrushStyle::bsClear;
    Draw_Effect_Text(&canvas(), "Ledger", {0, 0, 120, 40}, &a, platform::VerticalAlignment::taAlignTop,
                     platform::Alignment::taLeftJustify);
  }
};

TEST_F(EffectTextTest, APlainShadowLiesTheDistanceAwayInTheShadowColour) {
  draw(TShadowStyle::eoNormal, TShadowDirection::edDownRight, 2);
  const Rect text = extent_of(clBlack), shadow = extent_of(clRed);
  ASSERT_GE(text.right, 0);
  // The shadow lies to the right of and below the text, so its right and bottom edges stick out
  // uncovered and can be measured. Its left and top may be hidden by the letters.
  EXPECT_EQ(shadow.right, text.right + 2);
  EXPECT_EQ(shadow.bottom, text.bottom + 2);
  EXPECT_EQ(text.left, extent_of(clBlack).left);

  draw(TShadowStyle::eoNormal, TShadowDirection::edNone, 2);
  EXPECT_EQ(count_of(clRed), 0) << "without a direction the shadow lies under the text";
}

TEST_F(EffectTextTest, AnExtrudedShadowDrawsACopyAtEveryStep) {
  draw(TShadowStyle::eoExtrude, TShadowDirection::edRight, 4);
  const Rect text = extent_of(clBlack), shadow = extent_of(clRed);
  EXPECT_EQ(shadow.right, text.right + 4);
  // The copies at 4, 3, 2 and 1 pixels leave no gap between the text and the farthest copy.
  const int y = (text.top + text.bottom) / 2;
  // Finds the last black pixel in the middle row of the text; the shadow's steps are then followed
  // outwards from there.
  int row_right_black = -1;
  for (int x = 0; x < bmp.width(); ++x)
    if (bmp.pixel(x, y) == clBlack) row_right_black = x;
  ASSERT_GE(row_right_black, 0);
  // The four pixels after the letter must be red without a break. A single copy at distance 4
  // could leave white between them where the stroke is thin.
  for (int x = row_right_black + 1; x <= row_right_black + 4; ++x) EXPECT_EQ(bmp.pixel(x, y), clRed) << x;
}

TEST_F(EffectTextTest, ARealShadowDarkensWhatLiesBelowItToHalf) {
  bmp.set_size(120, 40);
  // The ground is gray and not white so that halving gives a colour found neither in the ground
  // nor in the letters: 200 becomes 100 in each channel.
  bmp.fill(0xC8C8C8);
  O_Text_Attributes a;
  a.Font_astext = "Tahoma,0,16,1000";
  a.ShadowStyle = TShadowStyle::eoReal;
  a.ShadowDirection = TShadowDirection::edDownRight;
  a.ShadowDistance = 3;
  canvas().brush().style = platform::BrushStyle::bsClear;
  Draw_Effect_Text(&canvas(), "Ledger", {0, 0, 120, 40}, &a, platform::VerticalAlignment::taAlignTop,
                   platform::Alignment::taLeftJustify);
  EXPECT_GT(count_of(0x646464), 20) << "half of 0xC8 is 0x64";
  EXPECT_GT(count_of(clBlack), 20);
}

TEST_F(EffectTextTest, AGraduatedFaceRunsFromTheStartColourToTheFontColour) {
  bmp.set_size(120, 40);
  bmp.fill(clWhite);
  O_Text_Attributes a;
  // 16711680 is 0xFF0000, which is blue because blue is the highest byte.
  a.Font_astext = "Tahoma,16711680,16,1000";  // blue letters
  a.ShadowDirection = TShadowDirection::edNone;
  a.GraduationFace = TGraduationFace::goHorizontal;
  a.GraduationFrom = 0x0000FF;  // from red
  canvas().brush().style = platform::BrushStyle::bsClear;
  Draw_Effect_Text(&canvas(), "WWWW", {0, 0, 120, 40}, &a, platform::VerticalAlignment::taAlignTop,
                   platform::Alignment::taLeftJustify);
  // The first letters lean to red, the last to blue.
  int left_red = 0, right_blue = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 120; ++x) {
      const Color c = bmp.pixel(x, y);
      if (c == clWhite) continue;
      // The ends are judged by which channel is stronger, as the exact blend at a column depends
      // on the width of the letters. The middle columns 10 to 30 are left out because the colours
      // mix there.
      if (x < 10 && platform::red_of(c) > platform::blue_of(c)) ++left_red;
      if (x > 30 && x < 60 && platform::blue_of(c) > platform::red_of(c)) ++right_blue;
    }
  }
  EXPECT_GT(left_red, 5);
  EXPECT_GT(right_blue, 5);
  EXPECT_EQ(count_of(0xFE09F1), 0) << "no key colour is left behind";
}

TEST_F(EffectTextTest, NothingIsDrawnForAnEmptyTextOrRectangle) {
  Draw_Effect_Text(&canvas(), "", {0, 0, 80, 30}, nullptr, platform::VerticalAlignment::taAlignTop,
                   platform::Alignment::taLeftJustify);
  // Left and right are both 5, so this rectangle has height but no width. The calls around it try
  // an empty text and a missing canvas.
  Draw_Effect_Text(&canvas(), "x", {5, 5, 5, 20}, nullptr, platform::VerticalAlignment::taAlignTop,
                   platform::Alignment::taLeftJustify);
  Draw_Effect_Text(nullptr, "x", {0, 0, 80, 30}, nullptr, platform::VerticalAlignment::taAlignTop,
                   platform::Alignment::taLeftJustify);
  // The bitmap keeps the base fixture's 80 by 30 size, since this test doesn't call draw, so each
  // of its pixels must still be white.
  EXPECT_EQ(count_of(clWhite), 80 * 30);
}

}  // namespace
}  // namespace zyl
