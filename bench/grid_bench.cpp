// The grid's two speed goals, each against a raw baseline in the same run:
//
// 1. Repainting a full screen of a 10,000-row journal-voucher grid (two lines per row, 1920x1080
//    client area): Paint_Grid against drawing the same cells straight onto the canvas (a filled
//    rectangle and one text per cell, no grid logic) and against the raw engine (QPainter on an
//    image, the same rectangles and texts). Goal: under 5 ms.
// 2. Inserting and deleting one row in the middle of a 10,000-row grid: force_Insert_Empty_Row and
//    Force_Delete_Row (every column's cell, the row info, the counter renumbered below the row)
//    against the same insert and erase in a plain std::vector of rows held by value, which copies
//    every row after the position. Goal: no copy of every row.

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <QFont>
#include <QImage>
#include <QPainter>

#include "controls/painting.h"
#include "grids/column_kinds.h"
#include "grids/custom_grid.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/graphics.h"

namespace {

using namespace zyl;
using Clock = std::chrono::steady_clock;

constexpr int kRows = 10000;

// The processor time of this thread, in microseconds: unlike the wall clock it does not grow when
// other programs share the processors.
double thread_cpu_us() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

// Median time of one run of `work`, in microseconds: wall clock, or this thread's processor time.
double median_us(int runs, const std::function<void()>& work, bool cpu = false) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto t0 = Clock::now();
    const double c0 = thread_cpu_us();
    work();
    times.push_back(cpu ? thread_cpu_us() - c0 : std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

struct Jv {
  Jv() {
    form = std::make_unique<platform::Form>(nullptr);
    form->set_bounds(0, 0, 1940, 1120);
    grid = new O_Custom_Grid(form.get());
    grid->set_parent(form.get());
    grid->set_bounds(0, 0, 1920, 1080);
    grid->Append = '1';
    grid->Add_column("IS_COUNTER", T_Control_Type::IS_COUNTER_COLUMN);
    const char* ids[] = {"ACC_ID", "ACC_NAME", "COST_ID", "DEBIT", "CREDIT", "CURR", "RATE"};
    int order = 1;
    for (const char* id : ids) {
      const bool number =
          std::string(id) == "DEBIT" || std::string(id) == "CREDIT" || std::string(id) == "RATE";
      O_Column* c = grid->Add_column(id, number ? T_Control_Type::IS_NUM_EDIT : T_Control_Type::IS_EDIT);
      c->Order(order++);
      c->Col_Width(240);
      c->Caption().Assign(id, id);
      if (number) {
        c->Decimals(2);
        c->Summed('1');
        c->Footer_Draw = '1';
      }
      columns.push_back(c);
    }
    O_Column* d = grid->Add_column("DESCR", T_Control_Type::IS_TEXT_EDIT);
    d->Line_No(2);
    d->Order(order);
    d->Col_Width(1200);
    columns.push_back(d);
    grid->Footer_Draw('1');
    grid->Adjust_Grid();
    grid->Init_Data();
    grid->set_bounds(0, 0, 1920, 1080);
    for (int r = 1; r <= kRows; ++r) {
      if (r > 1) grid->Add_Empty_Row();
      columns[0]->Set_AsText(r, std::to_string(100000 + r));
      columns[1]->Set_AsText(r, "Account " + std::to_string(r));
      columns[3]->Set_AsNum(r, r % 7 == 0 ? 0 : r * 1.25L);
      columns[4]->Set_AsNum(r, r % 7 == 0 ? r * 8.75L : 0);
      columns.back()->Set_AsText(r, "Line description " + std::to_string(r));
    }
    grid->First_Visible_Row(kRows / 2);
  }
  std::unique_ptr<platform::Form> form;
  O_Custom_Grid* grid = nullptr;
  std::vector<O_Column*> columns;
};

// A row as a plain program would keep it: values by value.
struct Raw_Row {
  std::string counter, account, name, cost, currency, description;
  long double debit = 0, credit = 0, rate = 0;
};

}  // namespace

int main() {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::Application::instance();
  Jv jv;
  O_Custom_Grid& grid = *jv.grid;
  std::printf("grid: %d rows, %d columns, %d rows shown (%d lines each), client %dx%d\n", grid.Row_Count(),
              grid.columncount(), grid.Height_In_Rows(), grid.Max_Lines(), grid.client_rect().width(),
              grid.client_rect().height());

  // ---- 1. A full-screen repaint
  platform::Bitmap bmp(grid.width(), grid.height());
  platform::Canvas& canvas = bmp.canvas();
  const auto paint_grid = [&] { grid.paint(canvas); };
  const double grid_paint = median_us(41, paint_grid);
  const int cells = grid.Last_Painted_Cells();
  // For profiling the painter alone.
  if (std::getenv("GRID_BENCH_PAINT_ONLY") != nullptr) {
    for (int i = 0; i < 400; ++i) grid.paint(canvas);
    return 0;
  }
  // The raw baseline: the same number of cells, each a filled rectangle and its text.
  std::vector<std::string> texts;
  for (int i = 0; i < cells; ++i) texts.push_back("Account " + std::to_string(5000 + i));
  const auto paint_canvas = [&] {
    Fill_Rect_Color(canvas, grid.client_rect(), 0xE6E6E6);
    for (int i = 0; i < cells; ++i) {
      const platform::Rect r = platform::Rect::from_bounds((i % 9) * 210, (i / 9) * 18, 200, 17);
      Fill_Rect_Color(canvas, r, 0xFFFFFF);
      canvas.text_out(r.left + 2, r.top + 1, texts[static_cast<std::size_t>(i)]);
    }
  };
  const double raw_paint = median_us(41, paint_canvas);
  // The raw engine: QPainter on an image of the grid's size, the same rectangles and texts.
  QImage image(grid.width(), grid.height(), QImage::Format_RGB32);
  QFont font;
  font.setFamily("DejaVu Sans");
  font.setPixelSize(11);
  const auto paint_qt = [&] {
    QPainter p(&image);
    p.setFont(font);
    p.fillRect(0, 0, image.width(), image.height(), QColor(0xE6, 0xE6, 0xE6));
    for (int i = 0; i < cells; ++i) {
      const QRect r((i % 9) * 210, (i / 9) * 18, 200, 17);
      p.fillRect(r, Qt::white);
      p.drawText(r.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                 QString::fromStdString(texts[static_cast<std::size_t>(i)]));
    }
  };
  const double qt_paint = median_us(41, paint_qt);
  std::printf(
      "repaint of a full screen, wall clock: grid %.0f us (%d cells), raw canvas %.0f us (ratio %.2f), raw "
      "QPainter %.0f us (ratio %.2f); goal < 5000 us: %s\n",
      grid_paint, cells, raw_paint, grid_paint / raw_paint, qt_paint, grid_paint / qt_paint,
      grid_paint < 5000 ? "met" : "NOT met");
  const double grid_cpu = median_us(41, paint_grid, true), canvas_cpu = median_us(41, paint_canvas, true),
               qt_cpu = median_us(41, paint_qt, true);
  std::printf(
      "repaint of a full screen, processor time: grid %.0f us, raw canvas %.0f us (ratio %.2f), raw QPainter %.0f "
      "us (ratio %.2f); goal < 5000 us: %s\n",
      grid_cpu, canvas_cpu, grid_cpu / canvas_cpu, qt_cpu, grid_cpu / qt_cpu, grid_cpu < 5000 ? "met" : "NOT met");

  // ---- 2. Insert and delete a row in the middle
  const int middle = kRows / 2;
  const double grid_move = median_us(201, [&] {
    grid.force_Insert_Empty_Row(middle);
    grid.Force_Delete_Row(middle);
  });
  std::vector<Raw_Row> raw(static_cast<std::size_t>(kRows));
  for (int r = 0; r < kRows; ++r) {
    raw[static_cast<std::size_t>(r)].account = std::to_string(100000 + r);
    raw[static_cast<std::size_t>(r)].name = "Account name long enough to own its buffer " + std::to_string(r);
    raw[static_cast<std::size_t>(r)].description =
        "Line description long enough to own its buffer " + std::to_string(r);
  }
  // Copying every row after the position, as a by-value store would on each insert and delete.
  const double raw_copy = median_us(201, [&] {
    std::vector<Raw_Row> copy;
    copy.reserve(raw.size() + 1);
    copy.insert(copy.end(), raw.begin(), raw.begin() + middle);
    copy.emplace_back();
    copy.insert(copy.end(), raw.begin() + middle, raw.end());
    copy.erase(copy.begin() + middle);
    raw.swap(copy);
  });
  std::printf(
      "insert+delete of row %d of %d: grid %.1f us, by-value store copying the rows %.1f us, ratio %.3f; "
      "rows "
      "after the change %d\n",
      middle, kRows, grid_move, raw_copy, grid_move / raw_copy, grid.Row_Count());
  return 0;
}
