#include "platform/ui/chart.h"

#include <cmath>

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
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

void Chart::set_points(std::vector<ChartPoint> points) {
  points_ = std::move(points);
  Redraw();
}

void Chart::Redraw() {
  QChart* chart = chart_of(*this);
  chart->removeAllSeries();
  for (QAbstractAxis* axis : chart->axes()) {
    chart->removeAxis(axis);
    delete axis;
  }
  if (kind_ == ChartKind::ckNone) return;
  QStringList labels;
  for (const ChartPoint& p : points_) labels << to_qstring(p.label);
  if (kind_ == ChartKind::ckPie) {
    auto* pie = new QPieSeries;
    // A slice is as large as its amount; its label keeps the sign.
    for (const ChartPoint& p : points_) pie->append(to_qstring(p.label), std::fabs(p.value))->setLabelVisible(true);
    chart->addSeries(pie);
    return;
  }
  double low = 0, high = 0;
  for (const ChartPoint& p : points_) {
    low = std::min(low, p.value);
    high = std::max(high, p.value);
  }
  auto* categories = new QBarCategoryAxis;
  categories->append(labels);
  auto* values = new QValueAxis;
  values->setRange(low, high > low ? high : low + 1);
  values->applyNiceNumbers();
  QAbstractSeries* series = nullptr;
  const bool horizontal = kind_ == ChartKind::ckHorzBar;
  if (kind_ == ChartKind::ckBar || horizontal) {
    auto* set = new QBarSet(QString());
    for (const ChartPoint& p : points_) *set << p.value;
    QAbstractBarSeries* bars = horizontal ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries)
                                          : static_cast<QAbstractBarSeries*>(new QBarSeries);
    bars->append(set);
    series = bars;
  } else {
    auto* line = kind_ == ChartKind::ckPoint ? static_cast<QXYSeries*>(new QScatterSeries)
                                             : static_cast<QXYSeries*>(new QLineSeries);
    for (std::size_t i = 0; i < points_.size(); ++i) line->append(static_cast<double>(i), points_[i].value);
    if (kind_ == ChartKind::ckArea) {
      auto* area = new QAreaSeries(static_cast<QLineSeries*>(line));
      line->setParent(area);
      series = area;
    } else {
      series = line;
    }
  }
  chart->addSeries(series);
  chart->addAxis(categories, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
  chart->addAxis(values, horizontal ? Qt::AlignBottom : Qt::AlignLeft);
  series->attachAxis(categories);
  series->attachAxis(values);
}

std::vector<ChartPoint> Chart::drawn_points() const {
  std::vector<ChartPoint> out;
  QChart* chart = chart_of(*this);
  if (chart->series().isEmpty()) return out;
  QAbstractSeries* series = chart->series().front();
  if (auto* pie = qobject_cast<QPieSeries*>(series)) {
    for (QPieSlice* slice : pie->slices()) out.push_back({from_qstring(slice->label()), slice->value()});
    return out;
  }
  QStringList labels;
  for (QAbstractAxis* axis : chart->axes())
    if (auto* c = qobject_cast<QBarCategoryAxis*>(axis)) labels = c->categories();
  const auto label = [&](qsizetype i) { return i < labels.size() ? from_qstring(labels[i]) : std::string(); };
  if (auto* bars = qobject_cast<QAbstractBarSeries*>(series)) {
    if (bars->barSets().isEmpty()) return out;
    const QBarSet* set = bars->barSets().front();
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

}  // namespace zyl::platform
