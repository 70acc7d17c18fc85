#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <memory>

#include <gtest/gtest.h>

#include "platform/ui/application.h"
#include "platform/ui/draw_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/graphics.h"
#include "platform/ui/simulated_input.h"

namespace zyl::platform::ZYL_TEST_FILE {
namespace {

class GridScrollTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::instance();
    form = std::make_unique<Form>(nullptr);
    form->set_client_size(400, 300);
    grid = new DrawGrid(form.get());
    grid->set_parent(form.get());
    grid->set_bounds(10, 10, 300, 200);
    grid->set_col_count(4);
    grid->set_row_count(100);
    grid->set_scroll_bars(ScrollBars::ssVertical);
    form->show();
  }
  // The width of the scroll bar: what the control's width gives up to it.
  int bar_width() const { return grid->width() - grid->client_width(); }
  // A point on the vertical bar, in the grid's client coordinates: `from_bottom` pixels above its
  // lower end (the down arrow), on the side the bar shows.
  Point on_bar(int from_bottom) const {
    const int x = grid->scroll_bar_on_left() ? -bar_width() / 2 : grid->client_width() + bar_width() / 2;
    return {x, grid->client_height() - from_bottom};
  }
  std::unique_ptr<Form> form;
  DrawGrid* grid = nullptr;
};

TEST_F(GridScrollTest, TheThumbFollowsEveryMoveOfTheBarAndOfTheKeys) {
  ASSERT_GT(bar_width(), 0);
  const Point down_arrow = on_bar(bar_width() / 2);
  for (int i = 0; i < 3; ++i) simulate_click(*grid, down_arrow.x, down_arrow.y);
  EXPECT_EQ(grid->top_row(), 4);
  EXPECT_EQ(grid->scroll_pos(ScrollBarKind::sbVertical), 4) << "the thumb stays where the grid went";
  const int page = grid->visible_row_count();
  const Point trough = on_bar(bar_width() + 4);
  simulate_click(*grid, trough.x, trough.y);
  EXPECT_EQ(grid->top_row(), 4 + page);
  EXPECT_EQ(grid->scroll_pos(ScrollBarKind::sbVertical), 4 + page);
  // At the end the grid cannot move on, and the thumb stays with it.
  grid->set_top_row(99);
  const int bottom = grid->top_row();
  simulate_click(*grid, down_arrow.x, down_arrow.y);
  EXPECT_EQ(grid->top_row(), bottom);
  EXPECT_EQ(grid->scroll_pos(ScrollBarKind::sbVertical), bottom);
  // Keys move the thumb too.
  grid->set_top_row(1);
  grid->set_cell(1, 1);
  simulate_key(*form, vk::kNext);
  EXPECT_GT(grid->top_row(), 1);
  EXPECT_EQ(grid->scroll_pos(ScrollBarKind::sbVertical), grid->top_row());
}

TEST_F(GridScrollTest, ARightToLeftGridKeepsItsScrollBarOnTheLeftClearOfItsFirstColumn) {
  grid->set_bidi_mode(BiDiMode::bdRightToLeft);
  EXPECT_TRUE(grid->scroll_bar_on_left());
  EXPECT_EQ(grid->client_origin().x, bar_width());
  // The first column runs from the right edge of the control, where no bar stands.
  const Rect first = grid->cell_rect(0, 0);
  EXPECT_EQ(first.right, grid->client_width());
  Bitmap shot;
  ASSERT_TRUE(render_control(*grid, shot));
  // In the picture (the whole control, bar included) the bar stands on the left, beside the free
  // space the columns leave; the first column's face reaches the right edge.
  const int y = first.top + 3;
  const Color free_space = shot.pixel(bar_width() + 3, grid->height() - 3);
  EXPECT_NE(shot.pixel(bar_width() / 2, grid->height() / 2), free_space) << "the bar stands on the left";
  EXPECT_EQ(shot.pixel(grid->width() - 3, y), shot.pixel(bar_width() + first.left + 3, y)) << "no bar on the right";
  if (const char* out = std::getenv("ZYL_TEST_OUTPUT")) {
    std::filesystem::create_directories(out);
    shot.save_to_file(std::string(out) + "/grid_right_to_left.png");
  }
  // The bar on the left works.
  const Point down_arrow = on_bar(bar_width() / 2);
  simulate_click(*grid, down_arrow.x, down_arrow.y);
  EXPECT_EQ(grid->top_row(), 2);
  EXPECT_EQ(grid->scroll_pos(ScrollBarKind::sbVertical), 2);
  // Reading right to left without aligning right to left keeps the bar on the left as well; a
  // left-to-right grid has it on the right.
  grid->set_bidi_mode(BiDiMode::bdRightToLeftNoAlign);
  EXPECT_TRUE(grid->scroll_bar_on_left());
  grid->set_bidi_mode(BiDiMode::bdLeftToRight);
  EXPECT_FALSE(grid->scroll_bar_on_left());
  EXPECT_EQ(grid->client_origin().x, 0);
}

TEST_F(GridScrollTest, CellsFarDownAreFoundAndShownFromTheRowsThatShow) {
  grid->set_row_count(10000);
  grid->set_default_row_height(20);
  for (const bool rtl : {false, true}) {
    SCOPED_TRACE(rtl ? "right to left" : "left to right");
    grid->set_bidi_mode(rtl ? BiDiMode::bdRightToLeft : BiDiMode::bdLeftToRight);
    ASSERT_TRUE(grid->set_cell(2, 9990));
    EXPECT_EQ(grid->row(), 9990);
    // The current row shows whole at the bottom edge.
    const Rect current = grid->cell_rect(2, 9990);
    ASSERT_FALSE(current.empty());
    EXPECT_LE(current.bottom, grid->client_height());
    EXPECT_GT(current.bottom + 21, grid->client_height());
    int c = -1, r = -1;
    ASSERT_TRUE(grid->mouse_to_cell((current.left + current.right) / 2, current.top + 1, c, r));
    EXPECT_EQ(c, 2);
    EXPECT_EQ(r, 9990);
    // The fixed row stays on top; a row scrolled away has no rectangle.
    ASSERT_TRUE(grid->mouse_to_cell((current.left + current.right) / 2, 2, c, r));
    EXPECT_EQ(r, 0);
    EXPECT_TRUE(grid->cell_rect(2, 5000).empty());
    // The line between two cells and the space outside the cells belong to no cell.
    EXPECT_FALSE(grid->mouse_to_cell((current.left + current.right) / 2, current.bottom, c, r));
    EXPECT_FALSE(grid->mouse_to_cell(-1, 5, c, r));
    grid->set_cell(1, 1);
    EXPECT_EQ(grid->top_row(), 1);
  }
}

// Painting and hit-testing walk only what shows: a grid of 10,000 rows costs what one of 10 does.
TEST_F(GridScrollTest, PaintingAndHitTestingDoNotGrowWithTheRowCount) {
  auto measure = [&](int rows) {
    grid->set_row_count(rows);
    Bitmap shot;
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
      const auto start = std::chrono::steady_clock::now();
      render_control(*grid, shot);
      int c = 0, r = 0;
      for (int k = 0; k < 50; ++k) grid->mouse_to_cell(100, 150, c, r);
      best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
  };
  const double small = measure(10);
  const double large = measure(10000);
  EXPECT_LT(large, small * 4 + 0.005) << "10 rows: " << small << " s, 10,000 rows: " << large << " s";
}

}  // namespace
}  // namespace zyl::platform
