/*
 * Draws on a small white bitmap in memory and reads single pixels back to pin down the canvas's
 * edge rules, colours and text measuring. The fixture gives each test a fresh bitmap, and the
 * tests draw through its canvas, whose pen, brush and font keep their settings between calls.
 * Several shapes share one bitmap in a test, so they are placed apart to keep one from hiding
 * another.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/application.h"
#include "platform/ui/graphics.h"

namespace zyl::platform::ZYL_TEST_FILE {
namespace {

class CanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::instance();
    bmp.set_size(60, 30);
    bmp.fill(clWhite);
  }
  // Counts the columns from `from` up to but not including `to` that hold a pixel other than
  // white. The break makes a column count once however much of it is inked.
  int ink_columns(int from, int to) {
    int n = 0;
    for (int x = from; x < to; ++x) {
      for (int y = 0; y < bmp.height(); ++y) {
        if (bmp.pixel(x, y) != clWhite) {
          ++n;
          break;
        }
      }
    }
    return n;
  }
  Bitmap bmp;
};

TEST_F(CanvasTest, LinesLeaveOutTheirEndPointAsThePlatformsDid) {
  Canvas& c = bmp.canvas();
  c.pen().color = clBlack;
  c.move_to(3, 5);
  c.line_to(3, 9);
  for (int y = 5; y < 9; ++y) EXPECT_EQ(bmp.pixel(3, y), clBlack) << y;
  EXPECT_EQ(bmp.pixel(3, 9), clWhite);
  // The pen still rests on the unpainted end point, so a following line_to would start there and
  // paint it.
  EXPECT_EQ(c.pen_pos(), (Point{3, 9}));
  c.move_to(10, 10);
  c.line_to(14, 14);
  EXPECT_EQ(bmp.pixel(13, 13), clBlack);
  EXPECT_EQ(bmp.pixel(14, 14), clWhite);
}

TEST_F(CanvasTest, RectanglesFillsAndFramesKeepToTheExclusiveEdges) {
  Canvas& c = bmp.canvas();
  c.pen().color = clRed;
  c.brush() = {clBlue, BrushStyle::bsSolid};
  // The right and bottom edges are exclusive: {2, 2, 8, 6} covers columns 2 to 7 and rows 2 to 5,
  // with the pen on the border and the brush inside.
  c.rectangle({2, 2, 8, 6});
  EXPECT_EQ(bmp.pixel(2, 2), clRed);
  EXPECT_EQ(bmp.pixel(7, 5), clRed);
  EXPECT_EQ(bmp.pixel(8, 6), clWhite);
  EXPECT_EQ(bmp.pixel(4, 4), clBlue);
  c.brush() = {clGreen, BrushStyle::bsSolid};
  c.fill_rect({20, 2, 25, 4});
  EXPECT_EQ(bmp.pixel(24, 3), clGreen);
  EXPECT_EQ(bmp.pixel(25, 3), clWhite);
  c.brush() = {clGreen, BrushStyle::bsClear};
  c.fill_rect({30, 2, 35, 4});
  EXPECT_EQ(bmp.pixel(31, 3), clWhite) << "a clear brush fills nothing";
  c.brush() = {clTeal, BrushStyle::bsSolid};
  // The frame takes the brush's colour, not the pen's, and leaves the inside alone.
  c.frame_rect({40, 2, 45, 7});
  EXPECT_EQ(bmp.pixel(40, 2), clTeal);
  EXPECT_EQ(bmp.pixel(44, 6), clTeal);
  EXPECT_EQ(bmp.pixel(42, 4), clWhite);
}

TEST_F(CanvasTest, AFocusRectangleDrawnTwiceLeavesNoTrace) {
  Canvas& c = bmp.canvas();
  const Rect r{5, 5, 25, 15};
  c.draw_focus_rect(r);
  EXPECT_EQ(bmp.pixel(5, 5), clBlack);
  EXPECT_EQ(bmp.pixel(6, 5), clWhite) << "the focus rectangle is dotted";
  c.draw_focus_rect(r);
  // The row is read from 0 to 29, wider than the rectangle's 5 to 24, so dots left beyond its ends
  // would show too.
  for (int x = 0; x < 30; ++x) EXPECT_EQ(bmp.pixel(x, 5), clWhite);
}

TEST_F(CanvasTest, Frame3dAndEdgesUseTheFixedSystemColours) {
  Canvas& c = bmp.canvas();
  Rect r{0, 0, 10, 10};
  // The first colour goes to the left and top, the second to the right. The rectangle is passed by
  // reference and comes back one pixel smaller on each side.
  c.frame3d(r, clGray, clWhite, 1);
  EXPECT_EQ(bmp.pixel(0, 5), clGray);
  EXPECT_EQ(bmp.pixel(5, 0), clGray);
  EXPECT_EQ(bmp.pixel(9, 5), clWhite);
  EXPECT_EQ(r, (Rect{1, 1, 9, 9}));
  bmp.fill(clWhite);
  Rect e{10, 0, 30, 20};
  // The sunken edge is two pixels thick, an outer and an inner line, so BF_ADJUST turns {10, 0,
  // 30, 20} into {12, 2, 28, 18}.
  c.draw_edge(e, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  EXPECT_EQ(bmp.pixel(10, 10), resolve_color(clBtnShadow));
  EXPECT_EQ(bmp.pixel(11, 10), resolve_color(cl3DDkShadow));
  EXPECT_EQ(e, (Rect{12, 2, 28, 18}));
}

// A font made a pixel smaller than its size's height (a text shrunk to its room) is a font of its
// own: measured and drawn smaller, and the whole font set after it is whole again, on a canvas of
// the font's resolution as on one of another.
TEST_F(CanvasTest, AFontShrunkBelowItsSizeIsNotTakenForTheWholeOne) {
  Canvas& c = bmp.canvas();
  Font whole;
  whole.set_name("Tahoma");
  whole.set_size(8);
  Font shrunk = whole;
  // Adding one makes the font smaller because heights are negative here: the value moves towards
  // zero.
  shrunk.set_height(whole.height() + 1);
  // Both fonts report the same size, so a canvas that told fonts apart by size alone would go on
  // using the whole one.
  ASSERT_EQ(shrunk.size(), whole.size());
  const std::string text = "Ledger accounts and their balances";
  c.set_font(whole);
  const int whole_width = c.text_width(text);
  c.set_font(shrunk);
  EXPECT_LT(c.text_width(text), whole_width);
  c.set_font(whole);
  EXPECT_EQ(c.text_width(text), whole_width);

  // The resolution is set before assign(), and the height is read afterwards as the reference for
  // the checks below.
  Font printer_font;
  printer_font.set_pixels_per_inch(300);
  printer_font.assign(whole);
  const int printer_height = printer_font.height();
  printer_font.set_height(printer_height + 1);
  ASSERT_EQ(printer_font.size(), whole.size());
  EXPECT_FALSE(printer_font.same_as(whole));
  // The sizes are already equal, yet assign() must still bring back the full height.
  printer_font.assign(whole);
  EXPECT_EQ(printer_font.height(), printer_height);
  EXPECT_TRUE(printer_font.same_as(whole));
}

TEST_F(CanvasTest, CalculatingATextRectangleMeasuresWithoutDrawing) {
  Canvas& c = bmp.canvas();
  c.font().set_name("Tahoma");
  c.font().set_size(8);
  Rect r{0, 0, 10, 10};
  // DT_CALCRECT widens the rectangle from 10 to the text's width and returns the height, leaving
  // the bitmap white.
  const int h = c.draw_text("Ledger", r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_EQ(r.width(), c.text_width("Ledger"));
  EXPECT_EQ(h, c.text_height("Ledger"));
  EXPECT_EQ(ink_columns(0, 60), 0);
}

TEST_F(CanvasTest, RightToLeftTextIsDrawnAgainstTheRightEdge) {
  Canvas& c = bmp.canvas();
  c.font().set_color(clBlack);
  // With a clear brush no background is filled behind the text, so the inked columns come from the
  // letters alone.
  c.brush().style = BrushStyle::bsClear;
  Rect r{0, 0, 60, 30};
  c.draw_text("دفتر", r, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_RTLREADING | DT_NOPREFIX);
  EXPECT_GT(ink_columns(40, 60), 0);
  EXPECT_EQ(ink_columns(0, 30), 0);
}

TEST_F(CanvasTest, KeyColourCopiesLeaveOutOrRepaintTheKey) {
  Bitmap glyph(2, 1);
  glyph.set_pixel(0, 0, clFuchsia);
  glyph.set_pixel(1, 0, clNavy);
  Canvas& c = bmp.canvas();
  // The fuchsia pixel is skipped and the white below it stays; the navy one is copied.
  c.draw_transparent({0, 0, 2, 1}, glyph, {0, 0, 2, 1}, clFuchsia);
  EXPECT_EQ(bmp.pixel(0, 0), clWhite);
  EXPECT_EQ(bmp.pixel(1, 0), clNavy);
  c.brush().color = clLime;
  // The same glyph goes one row lower, clear of the first copy, and here the key pixel is painted
  // in the brush's lime.
  c.brush_copy({0, 1, 2, 2}, glyph, {0, 0, 2, 1}, clFuchsia);
  EXPECT_EQ(bmp.pixel(0, 1), clLime);
  EXPECT_EQ(bmp.pixel(1, 1), clNavy);
}

}  // namespace
}  // namespace zyl::platform
