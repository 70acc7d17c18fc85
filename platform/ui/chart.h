#pragma once

// A chart of labelled values (Qt Charts): one series drawn as an area, horizontal bars, bars, a
// line, points or a pie, under a title of one or more lines; no legend. The points are read back
// from the drawn series, so what a caller sees is what the chart holds.
//
// In 3D (Qt Data Visualization) the kinds it can draw are drawn in depth: bars and horizontal bars
// as 3D bars (standing, a row of bars per series), points as a 3D scatter (a row per series) and
// an area as a surface over the series; a line and a pie stay flat. 3D needs OpenGL: where none
// can start (a display without it), the flat chart is shown and `drawn_in_3d` says so.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/control.h"

namespace zyl::platform {

class Bitmap;

// The kinds in the order of the old chart's kind numbers 0 to 5.
enum class ChartKind { ckArea, ckHorzBar, ckBar, ckLine, ckPoint, ckPie, ckNone };

struct ChartPoint {
  std::string label;
  double value = 0;
};

// One series of a chart with several: its title (shown in the legend) and its values; the first
// series' labels name the categories.
struct ChartSeries {
  std::string title;
  std::vector<ChartPoint> points;
};

// The labels of a 3D graph: the categories along its width, the series along its depth, the value
// ticks up its height.
struct ChartLabels3D {
  std::vector<std::string> categories;
  std::vector<std::string> series;
  std::vector<std::string> values;
};

class Chart : public WinControl {
 public:
  explicit Chart(Component* owner);
  ~Chart() override;

  ChartKind kind() const { return kind_; }
  // The series is drawn again in the new kind (ckNone draws none).
  void set_kind(ChartKind kind);
  // One title line under another; `title` gives them joined by new lines.
  void set_title(const std::vector<std::string>& lines);
  std::string title() const;
  // The values, drawn in their order.
  void set_points(std::vector<ChartPoint> points);
  // Several series of the one kind, side by side (a pie shows the first); the legend shows their
  // titles. Replaces the values set by `set_points`.
  void set_series(std::vector<ChartSeries> series);
  int series_count() const;
  // The drawn points of series i (as `drawn_points` for the first).
  std::vector<ChartPoint> drawn_points(int series) const;
  std::vector<std::string> series_titles() const;
  // The drawn series' points: a pie's slices, the bar set's values, or the line's points with their
  // category labels; empty when no series is drawn.
  std::vector<ChartPoint> drawn_points() const;
  // Whether the values run along the horizontal axis (the horizontal bars) rather than the vertical
  // one; a pie has no axes.
  bool values_along_x() const;
  // The angle the category labels are drawn at: 0 when they fit side by side, -90 (upright) when
  // they are too wide for their share of the axis; 0 with no category axis.
  int category_labels_angle() const;
  // A caption under (beside, for horizontal bars) the category labels, naming what they count.
  void set_category_title(const std::string& text);
  std::string category_title() const { return category_title_; }

  // The 3D switch: on, the kinds 3D can draw are drawn in 3D.
  void set_three_d(bool on);
  bool three_d() const { return three_d_; }
  // Whether the chart shows in 3D now (the switch on, a kind 3D draws, OpenGL there).
  bool drawn_in_3d() const;
  // Whether 3D can be drawn on this display at all.
  static bool three_d_available();
  // The values the 3D graph holds for series i, with their category labels (empty when not in 3D).
  std::vector<ChartPoint> drawn_points_3d(int series) const;
  // The labels the 3D graph is given: the flat chart's categories and value ticks (the same range,
  // steps and decimals) and the series' titles. Worked out also where no 3D can show.
  ChartLabels3D labels_3d() const;
  // The labels the shown 3D graph's axes hold (empty when not in 3D).
  ChartLabels3D drawn_labels_3d() const;
  // The chart as it shows, 3D included, into a picture of its size; false when it has none.
  bool render(Bitmap& picture) const;

 private:
  void Redraw();
  void Redraw_3D();
  struct Three_D;
  std::unique_ptr<Three_D> three_d_graph_;
  bool three_d_ = false;
  ChartKind kind_ = ChartKind::ckPie;
  std::vector<ChartSeries> series_{ChartSeries{}};
  std::vector<std::string> title_lines_;
  std::string category_title_;
};

}  // namespace zyl::platform
