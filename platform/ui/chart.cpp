#include "platform/ui/chart.h"

#include <algorithm>
#include <cmath>

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFontMetrics>
#include <QHorizontalBarSeries>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QScatterSeries>
#include <QValueAxis>

#include "platform/ui/qt_bridge.h"

namespace zyl::platform {

namespace {

QChartView* view(const WinControl& c) { return static_cast<QChartView*>(c.native_widget()); }

QChart* chart_of(const WinControl& c) { return view(c)->chart(); }

// What the value axis and the margins take of the chart's width, and the room a category label
// needs beside its neighbours.
constexpr int kValue_Axis_Room = 90;
constexpr int kLabel_Gap = 6;

}  // namespace

Chart::Chart(Component* owner) : WinControl(owner, new QChartView) {
  QChartView* v = view(*this);
  v->setRenderHint(QPainter::Antialiasing);
  QChart* chart = v->chart();
  chart->legend()->hide();
  QFont title_font = chart->titleFont();
  title_font.setBold(true);
  chart->setTitleFont(title_font);
  set_bounds(0, 0, 400, 300);
  Redraw();
}

Chart::~Chart() = default;

void Chart::set_kind(ChartKind kind) {
  if (kind == kind_) return;
  kind_ = kind;
  Redraw();
}

void Chart::set_title(const std::vector<std::string>& lines) {
  title_lines_ = lines;
  // The chart's title is rich text: the lines escaped, one under another.
  QString text;
  for (const std::string& line : lines) text += (text.isEmpty() ? "" : "<br>") + to_qstring(line).toHtmlEscaped();
  chart_of(*this)->setTitle(text);
}

std::string Chart::title() const {
  std::string text;
  for (const std::string& line : title_lines_) text += (text.empty() ? "" : "\n") + line;
  return text;
}

void Chart::set_category_title(const std::string& text) {
  if (text == category_title_) return;
  category_title_ = text;
  Redraw();
}

void Chart::set_points(std::vector<ChartPoint> points) {
  series_ = {ChartSeries{{}, std::move(points)}};
  Redraw();
}

void Chart::set_series(std::vector<ChartSeries> series) {
  series_ = std::move(series);
  if (series_.empty()) series_.push_back({});
  Redraw();
}

int Chart::series_count() const { return static_cast<int>(series_titles().size()); }

std::vector<std::string> Chart::series_titles() const {
  std::vector<std::string> out;
  for (QAbstractSeries* s : chart_of(*this)->series()) {
    if (auto* bars = qobject_cast<QAbstractBarSeries*>(s))
      for (const QBarSet* set : bars->barSets()) out.push_back(from_qstring(set->label()));
    else
      out.push_back(from_qstring(s->name()));
  }
  return out;
}

void Chart::Redraw() {
  QChart* chart = chart_of(*this);
  chart->removeAllSeries();
  for (QAbstractAxis* axis : chart->axes()) {
    chart->removeAxis(axis);
    delete axis;
  }
  // A legend names the series when there are several.
  if (series_.size() > 1) chart->legend()->show(); else chart->legend()->hide();
  if (kind_ == ChartKind::ckNone) return;
  const std::vector<ChartPoint>& first = series_.front().points;
  QStringList labels;
  for (const ChartPoint& p : first) labels << to_qstring(p.label);
  if (kind_ == ChartKind::ckPie) {
    auto* pie = new QPieSeries;
    pie->setName(to_qstring(series_.front().title));
    // A slice is as large as its amount; its label keeps the sign.
    for (const ChartPoint& p : first) pie->append(to_qstring(p.label), std::fabs(p.value))->setLabelVisible(true);
    chart->addSeries(pie);
    return;
  }
  double low = 0, high = 0;
  for (const ChartSeries& s : series_)
    for (const ChartPoint& p : s.points) {
      low = std::min(low, p.value);
      high = std::max(high, p.value);
    }
  auto* categories = new QBarCategoryAxis;
  categories->append(labels);
  if (!category_title_.empty()) categories->setTitleText(to_qstring(category_title_));
  const bool horizontal = kind_ == ChartKind::ckHorzBar;
  if (!horizontal && !labels.isEmpty()) {
    // Labels wider than their share of the axis would be cut to their first letters: they stand
    // upright instead, each readable whole.
    const QFontMetrics metrics(categories->labelsFont());
    int widest = 0;
    for (const QString& label : labels) widest = std::max(widest, metrics.horizontalAdvance(label));
    const int share = std::max(0, width() - kValue_Axis_Room) / static_cast<int>(labels.size());
    if (widest + kLabel_Gap > share) categories->setLabelsAngle(-90);
  }
  auto* values = new QValueAxis;
  values->setRange(low, high > low ? high : low + 1);
  values->applyNiceNumbers();
  chart->addAxis(categories, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
  chart->addAxis(values, horizontal ? Qt::AlignBottom : Qt::AlignLeft);
  QAbstractBarSeries* bars = nullptr;
  for (const ChartSeries& s : series_) {
    QAbstractSeries* series = nullptr;
    if (kind_ == ChartKind::ckBar || horizontal) {
      // Bars of several series stand side by side in one bar series, a set each.
      auto* set = new QBarSet(to_qstring(s.title));
      for (const ChartPoint& p : s.points) *set << p.value;
      if (!bars) {
        bars = horizontal ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries)
                          : static_cast<QAbstractBarSeries*>(new QBarSeries);
        series = bars;
      }
      bars->append(set);
    } else {
      auto* line = kind_ == ChartKind::ckPoint ? static_cast<QXYSeries*>(new QScatterSeries)
                                               : static_cast<QXYSeries*>(new QLineSeries);
      for (std::size_t i = 0; i < s.points.size(); ++i) line->append(static_cast<double>(i), s.points[i].value);
      if (kind_ == ChartKind::ckArea) {
        auto* area = new QAreaSeries(static_cast<QLineSeries*>(line));
        line->setParent(area);
        series = area;
      } else {
        series = line;
      }
    }
    if (!series) continue;
    series->setName(to_qstring(s.title));
    chart->addSeries(series);
    series->attachAxis(categories);
    series->attachAxis(values);
  }
}

std::vector<ChartPoint> Chart::drawn_points() const { return drawn_points(0); }

std::vector<ChartPoint> Chart::drawn_points(int index) const {
  std::vector<ChartPoint> out;
  QChart* chart = chart_of(*this);
  if (chart->series().isEmpty()) return out;
  // Bar series hold every series as a set of the one bar series.
  QAbstractSeries* series = chart->series().front();
  int set_index = index;
  if (!qobject_cast<QAbstractBarSeries*>(series)) {
    if (index < 0 || index >= chart->series().size()) return out;
    series = chart->series().at(index);
    set_index = 0;
  }
  if (auto* pie = qobject_cast<QPieSeries*>(series)) {
    for (QPieSlice* slice : pie->slices()) out.push_back({from_qstring(slice->label()), slice->value()});
    return out;
  }
  QStringList labels;
  for (QAbstractAxis* axis : chart->axes())
    if (auto* c = qobject_cast<QBarCategoryAxis*>(axis)) labels = c->categories();
  const auto label = [&](qsizetype i) { return i < labels.size() ? from_qstring(labels[i]) : std::string(); };
  if (auto* bars = qobject_cast<QAbstractBarSeries*>(series)) {
    if (set_index < 0 || set_index >= bars->barSets().size()) return out;
    const QBarSet* set = bars->barSets().at(set_index);
    for (qsizetype i = 0; i < set->count(); ++i) out.push_back({label(i), set->at(i)});
    return out;
  }
  const QXYSeries* xy = qobject_cast<QXYSeries*>(series);
  if (auto* area = qobject_cast<QAreaSeries*>(series)) xy = area->upperSeries();
  if (xy == nullptr) return out;
  for (const QPointF& p : xy->points()) out.push_back({label(static_cast<qsizetype>(p.x())), p.y()});
  return out;
}

bool Chart::values_along_x() const {
  for (QAbstractAxis* axis : chart_of(*this)->axes())
    if (qobject_cast<QValueAxis*>(axis)) return axis->orientation() == Qt::Horizontal;
  return false;
}

int Chart::category_labels_angle() const {
  for (QAbstractAxis* axis : chart_of(*this)->axes())
    if (auto* c = qobject_cast<QBarCategoryAxis*>(axis)) return c->labelsAngle();
  return 0;
}

}  // namespace zyl::platform
