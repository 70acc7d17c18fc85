// Painting and hit-testing a DrawGrid of 10,000 rows, against the same grid with one screen of rows
// and against raw QPainter drawing of the same visible cells. Both costs should be those of one
// screen, whatever the row count; the program prints the ratios at the end.

#include <benchmark/benchmark.h>

#include <QColor>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/draw_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/graphics.h"

namespace {

using namespace zyl::platform;

constexpr int kWidth = 600;
constexpr int kHeight = 400;
constexpr int kCols = 8;

struct Grid_Fixture {
  explicit Grid_Fixture(int rows) {
    Application::instance();
    form = std::make_unique<Form>(nullptr);
    form->set_client_size(kWidth + 50, kHeight + 50);
    grid = new DrawGrid(form.get());
    grid->set_parent(form.get());
    grid->set_bounds(0, 0, kWidth, kHeight);
    grid->set_col_count(kCols);
    grid->set_row_count(rows);
    grid->set_top_row(rows / 2);  // the middle of the rows, where a walk from the first one costs most
  }
  std::unique_ptr<Form> form;
  DrawGrid* grid = nullptr;
};

void BM_Paint_Grid(benchmark::State& state) {
  Grid_Fixture f(static_cast<int>(state.range(0)));
  Bitmap target(kWidth, kHeight);
  for (auto _ : state) {
    target.canvas().font().assign(f.grid->font());
    f.grid->paint(target.canvas());
    benchmark::ClobberMemory();
  }
}

// The same visible cells drawn straight with QPainter: a filled rectangle and two grid lines each.
void BM_Raw_QPainter(benchmark::State& state) {
  Grid_Fixture f(static_cast<int>(state.range(0)));
  const int rows = f.grid->visible_row_count() + 2;
  const int cols = f.grid->visible_col_count() + 1;
  const int w = f.grid->default_col_width(), h = f.grid->default_row_height();
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter p(&image);
    p.fillRect(0, 0, kWidth, kHeight, Qt::white);
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < cols; ++c) {
        const int x = c * (w + 1), y = r * (h + 1);
        p.fillRect(x, y, w, h, (r == 0 || c == 0) ? QColor(0xF0, 0xF0, 0xF0) : QColor(Qt::white));
        p.fillRect(x + w, y, 1, h + 1, Qt::lightGray);
        p.fillRect(x, y + h, w, 1, Qt::lightGray);
      }
    }
    p.end();
    benchmark::ClobberMemory();
  }
}

void BM_Hit_Test(benchmark::State& state) {
  Grid_Fixture f(static_cast<int>(state.range(0)));
  int col = 0, row = 0;
  for (auto _ : state) {
    // A point in the last visible row and column: the far end of what shows.
    benchmark::DoNotOptimize(f.grid->mouse_to_cell(kWidth - 40, kHeight - 40, col, row));
  }
}

BENCHMARK(BM_Paint_Grid)->Arg(12)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raw_QPainter)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Hit_Test)->Arg(12)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's time per iteration to print the ratios at the end.
class Ratio_Reporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.iterations > 0) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
  }
  double Time(const std::string& name) const {
    for (const std::string& key : {name, name + "_mean"})
      if (const auto found = times_.find(key); found != times_.end()) return found->second;
    return 0;
  }

 private:
  std::map<std::string, double> times_;
};

void Print_Ratio(const char* what, double a, double b, const char* goal) {
  if (a > 0 && b > 0) std::printf("%s: %.1f us / %.1f us = %.2fx (%s)\n", what, a, b, a / b, goal);
}

}  // namespace

int main(int argc, char** argv) {
  // A benchmark draws off screen on purpose.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  Ratio_Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double paint_large = reporter.Time("BM_Paint_Grid/10000");
  Print_Ratio("paint 10,000 rows / paint one screen (12 rows)", paint_large, reporter.Time("BM_Paint_Grid/12"),
              "goal: about 1x");
  Print_Ratio("paint 10,000 rows / raw QPainter of the visible cells", paint_large,
              reporter.Time("BM_Raw_QPainter/10000"), "the layer's own drawing rules on top of QPainter");
  Print_Ratio("hit-test 10,000 rows / hit-test one screen (12 rows)", reporter.Time("BM_Hit_Test/10000"),
              reporter.Time("BM_Hit_Test/12"), "goal: about 1x");
  benchmark::Shutdown();
  return 0;
}
