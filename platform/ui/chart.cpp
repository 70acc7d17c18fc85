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

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QPainter>
#include <QStackedWidget>
#include <QtDataVisualization/q3dbars.h>
#include <QtDataVisualization/q3dcamera.h>
#include <QtDataVisualization/q3dscene.h>
#include <QtDataVisualization/q3dtheme.h>
#include <QtDataVisualization/q3dscatter.h>
#include <QtDataVisualization/q3dsurface.h>
#include <QtDataVisualization/qbar3dseries.h>
#include <QtDataVisualization/qbardataproxy.h>
#include <QtDataVisualization/qcategory3daxis.h>
#include <QtDataVisualization/qscatter3dseries.h>
#include <QtDataVisualization/qscatterdataproxy.h>
#include <QtDataVisualization/qsurface3dseries.h>
#include <QtDataVisualization/qsurfacedataproxy.h>
#include <QtDataVisualization/qvalue3daxis.h>
#include <QtDataVisualization/qvalue3daxisformatter.h>

#include "platform/ui/graphics.h"
#include "platform/ui/image_data.h"
#include "platform/ui/qt_bridge.h"

namespace zyl::platform {

namespace {

// The control's widget holds the flat chart (page 0) and, once 3D is asked for, the 3D graph's
// window (page 1).
QStackedWidget* stack(const WinControl& c) { return static_cast<QStackedWidget*>(c.native_widget()); }
QChartView* view(const WinControl& c) { return static_cast<QChartView*>(stack(c)->widget(0)); }

QStackedWidget* New_Chart_Stack() {
  auto* s = new QStackedWidget;
  s->addWidget(new QChartView);
  return s;
}

bool Drawn_In_3D_Kind(ChartKind kind) {
  return kind == ChartKind::ckBar || kind == ChartKind::ckHorzBar || kind == ChartKind::ckPoint || kind == ChartKind::ckArea;
}

QChart* chart_of(const WinControl& c) { return view(c)->chart(); }

// What the value axis and the margins take of the chart's width, and the room a category label
// needs beside its neighbours.
constexpr int kValue_Axis_Room = 90;
constexpr int kLabel_Gap = 6;
// The 3D graph's label font.
constexpr int kThree_D_Label_Points = 36;

// The flat chart's value axis: its range, its steps and the decimals its labels show (Qt Charts
// writes one decimal more than the step needs: 0.0, 10.0, 20.0).
struct Value_Ticks {
  double min = 0;
  double max = 0;
  int segments = 0;
  int decimals = 0;
};

Value_Ticks Ticks_Of(const QChart* chart) {
  Value_Ticks t;
  for (QAbstractAxis* axis : chart->axes())
    if (auto* v = qobject_cast<QValueAxis*>(axis)) {
      t.min = v->min();
      t.max = v->max();
      t.segments = std::max(1, v->tickCount() - 1);
      const double step = (t.max - t.min) / t.segments;
      t.decimals = step > 0 ? std::max(0, static_cast<int>(-std::floor(std::log10(step)))) + 1 : 1;
    }
  return t;
}

// A 3D value axis labelled with texts at the whole numbers 0, 1, 2...: the categories along a
// scatter's or a surface's width (its points stand at their indexes), the series along its depth.
class Index_Labels : public QValue3DAxisFormatter {
 public:
  explicit Index_Labels(QStringList labels = {}) : labels_(std::move(labels)) {}

 protected:
  QValue3DAxisFormatter* createNewInstance() const override { return new Index_Labels; }
  void populateCopy(QValue3DAxisFormatter& copy) const override {
    QValue3DAxisFormatter::populateCopy(copy);
    static_cast<Index_Labels&>(copy).labels_ = labels_;
  }
  QString stringForValue(qreal value, const QString&) const override {
    const qsizetype i = qRound(value);
    return i >= 0 && i < labels_.size() && std::fabs(value - static_cast<qreal>(i)) < 1e-3 ? labels_[i] : QString();
  }

 private:
  QStringList labels_;
};

// An axis of the points' indexes 0 to count - 1, each tick named.
void Label_Index_Axis(QValue3DAxis* axis, const QStringList& labels) {
  const auto count = static_cast<int>(std::max<qsizetype>(labels.size(), 1));
  axis->setFormatter(new Index_Labels(labels));
  axis->setRange(0, static_cast<float>(std::max(count - 1, 1)));
  axis->setSegmentCount(std::max(count - 1, 1));
  axis->setSubSegmentCount(1);
}

// The value axis of a 3D graph on the flat chart's ticks.
void Label_Value_Axis(QValue3DAxis* axis, const Value_Ticks& t) {
  if (t.segments <= 0) return;
  axis->setRange(static_cast<float>(t.min), static_cast<float>(t.max));
  axis->setSegmentCount(t.segments);
  axis->setSubSegmentCount(1);
  axis->setLabelFormat(QString("%.%1f").arg(t.decimals));
}

std::vector<std::string> Texts_Of(const QStringList& labels) {
  std::vector<std::string> out;
  for (const QString& label : labels)
    if (!label.isEmpty()) out.push_back(from_qstring(label));
  return out;
}

}  // namespace

// The 3D graph of the kind shown and its window in the control.
struct Chart::Three_D {
  ChartKind kind = ChartKind::ckNone;
  QAbstract3DGraph* graph = nullptr;  // owned by its container
  QWidget* container = nullptr;       // owned by the control's widget
};

Chart::Chart(Component* owner) : WinControl(owner, New_Chart_Stack()) {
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

bool Chart::three_d_available() {
  static const bool available = [] {
    // A 3D graph is an OpenGL window: it needs a window system that shows windows (the offscreen
    // and minimal platforms of tests and servers do not) and an OpenGL context on it.
    const QString platform = QGuiApplication::platformName();
    if (platform == "offscreen" || platform == "minimal") return false;
    QOpenGLContext context;
    return context.create();
  }();
  return available;
}

void Chart::set_three_d(bool on) {
  if (on == three_d_) return;
  three_d_ = on;
  Redraw_3D();
}

bool Chart::drawn_in_3d() const { return stack(*this)->currentIndex() == 1; }

void Chart::Redraw_3D() {
  QStackedWidget* pages = stack(*this);
  if (!three_d_ || !Drawn_In_3D_Kind(kind_) || !three_d_available() || series_.front().points.empty()) {
    pages->setCurrentIndex(0);
    return;
  }
  if (!three_d_graph_) three_d_graph_ = std::make_unique<Three_D>();
  Three_D& d = *three_d_graph_;
  const bool bars = kind_ == ChartKind::ckBar || kind_ == ChartKind::ckHorzBar;
  const ChartKind graph_kind = bars ? ChartKind::ckBar : kind_;
  if (d.kind != graph_kind) {
    // A graph of another kind: its window replaces the one shown.
    if (d.container) {
      pages->removeWidget(d.container);
      delete d.container;
      d.container = nullptr;
      d.graph = nullptr;
    }
    if (bars) d.graph = new Q3DBars;
    else if (graph_kind == ChartKind::ckPoint) d.graph = new Q3DScatter;
    else d.graph = new Q3DSurface;
    d.graph->setShadowQuality(QAbstract3DGraph::ShadowQualityNone);
    // Seen from the front right and above, the graph fills its window and every axis's labels face
    // the reader; the default camera looks at it level and leaves the lower half empty.
    d.graph->scene()->activeCamera()->setCameraPreset(Q3DCamera::CameraPresetIsometricRightHigh);
    // The theme's labels are drawn at a size in proportion to its font: readable at a window's size.
    QFont font = d.graph->activeTheme()->font();
    font.setPointSize(kThree_D_Label_Points);
    d.graph->activeTheme()->setFont(font);
    d.container = QWidget::createWindowContainer(d.graph);
    pages->addWidget(d.container);
    d.kind = graph_kind;
  }
  d.graph->setTitle(to_qstring(title()));
  QStringList labels, titles;
  for (const ChartPoint& p : series_.front().points) labels << to_qstring(p.label);
  for (const ChartSeries& s : series_) titles << to_qstring(s.title);
  // The values up the flat chart's ticks, the categories and the series named as it names them.
  const Value_Ticks ticks = Ticks_Of(chart_of(*this));
  if (auto* graph = dynamic_cast<Q3DBars*>(d.graph)) {
    // One row of bars a series, the categories across.
    for (QBar3DSeries* old : graph->seriesList()) {
      graph->removeSeries(old);
      delete old;
    }
    auto* series = new QBar3DSeries;
    auto* rows = new QBarDataArray;
    for (const ChartSeries& s : series_) {
      auto* row = new QBarDataRow;
      for (const ChartPoint& p : s.points) row->append(QBarDataItem(static_cast<float>(p.value)));
      rows->append(row);
    }
    series->dataProxy()->resetArray(rows, titles, labels);
    graph->addSeries(series);
    graph->rowAxis()->setLabels(titles);
    graph->columnAxis()->setLabels(labels);
    Label_Value_Axis(graph->valueAxis(), ticks);
  } else if (auto* graph = dynamic_cast<Q3DScatter*>(d.graph)) {
    // The points of each series in a row of their own, one behind the other.
    for (QScatter3DSeries* old : graph->seriesList()) {
      graph->removeSeries(old);
      delete old;
    }
    for (std::size_t k = 0; k < series_.size(); ++k) {
      auto* series = new QScatter3DSeries;
      series->setName(titles[static_cast<qsizetype>(k)]);
      auto* items = new QScatterDataArray;
      for (std::size_t i = 0; i < series_[k].points.size(); ++i)
        items->append(QScatterDataItem(QVector3D(static_cast<float>(i), static_cast<float>(series_[k].points[i].value),
                                                 static_cast<float>(k))));
      series->dataProxy()->resetArray(items);
      graph->addSeries(series);
    }
    Label_Index_Axis(graph->axisX(), labels);
    Label_Index_Axis(graph->axisZ(), titles);
    Label_Value_Axis(graph->axisY(), ticks);
  } else if (auto* graph = dynamic_cast<Q3DSurface*>(d.graph)) {
    // The area as a surface over the series; one series is a ribbon (the same row twice), a single
    // category a strip as wide as one step.
    for (QSurface3DSeries* old : graph->seriesList()) {
      graph->removeSeries(old);
      delete old;
    }
    auto* series = new QSurface3DSeries;
    series->setDrawMode(QSurface3DSeries::DrawSurfaceAndWireframe);
    auto* rows = new QSurfaceDataArray;
    const auto add_row = [&](const ChartSeries& s, float z) {
      auto* row = new QSurfaceDataRow;
      for (std::size_t i = 0; i < s.points.size(); ++i)
        row->append(QSurfaceDataItem(QVector3D(static_cast<float>(i), static_cast<float>(s.points[i].value), z)));
      if (s.points.size() == 1) row->append(QSurfaceDataItem(QVector3D(1, static_cast<float>(s.points[0].value), z)));
      rows->append(row);
    };
    for (std::size_t k = 0; k < series_.size(); ++k) add_row(series_[k], static_cast<float>(k));
    if (series_.size() == 1) add_row(series_.front(), 1);
    series->dataProxy()->resetArray(rows);
    graph->addSeries(series);
    Label_Index_Axis(graph->axisX(), labels);
    Label_Index_Axis(graph->axisZ(), titles);
    Label_Value_Axis(graph->axisY(), ticks);
  }
  pages->setCurrentWidget(d.container);
}

std::vector<ChartPoint> Chart::drawn_points_3d(int index) const {
  std::vector<ChartPoint> out;
  if (!drawn_in_3d() || !three_d_graph_ || index < 0) return out;
  const std::vector<ChartPoint>& first = series_.front().points;
  const auto label = [&](std::size_t i) { return i < first.size() ? first[i].label : std::string(); };
  if (auto* graph = dynamic_cast<Q3DBars*>(three_d_graph_->graph)) {
    if (graph->seriesList().isEmpty()) return out;
    const QBarDataProxy* proxy = graph->seriesList().front()->dataProxy();
    if (index >= proxy->rowCount()) return out;
    const QBarDataRow* row = proxy->rowAt(index);
    for (qsizetype i = 0; row && i < row->size(); ++i)
      out.push_back({label(static_cast<std::size_t>(i)), row->at(i).value()});
  } else if (auto* graph = dynamic_cast<Q3DScatter*>(three_d_graph_->graph)) {
    if (index >= graph->seriesList().size()) return out;
    const QScatterDataProxy* proxy = graph->seriesList().at(index)->dataProxy();
    for (int i = 0; i < proxy->itemCount(); ++i)
      out.push_back({label(static_cast<std::size_t>(i)), proxy->itemAt(i)->y()});
  } else if (auto* graph = dynamic_cast<Q3DSurface*>(three_d_graph_->graph)) {
    if (graph->seriesList().isEmpty()) return out;
    const QSurfaceDataProxy* proxy = graph->seriesList().front()->dataProxy();
    if (index >= static_cast<int>(series_.size()) || index >= proxy->rowCount()) return out;
    for (std::size_t i = 0; i < series_[static_cast<std::size_t>(index)].points.size(); ++i)
      out.push_back({label(i), proxy->itemAt(index, static_cast<int>(i))->y()});
  }
  return out;
}

ChartLabels3D Chart::labels_3d() const {
  ChartLabels3D out;
  for (const ChartPoint& p : series_.front().points)
    if (!p.label.empty()) out.categories.push_back(p.label);
  for (const ChartSeries& s : series_)
    if (!s.title.empty()) out.series.push_back(s.title);
  const Value_Ticks t = Ticks_Of(chart_of(*this));
  for (int i = 0; t.segments > 0 && i <= t.segments; ++i)
    out.values.push_back(from_qstring(QString::number(t.min + i * (t.max - t.min) / t.segments, 'f', t.decimals)));
  return out;
}

ChartLabels3D Chart::drawn_labels_3d() const {
  ChartLabels3D out;
  if (!drawn_in_3d() || !three_d_graph_) return out;
  QAbstract3DAxis *across = nullptr, *deep = nullptr, *up = nullptr;
  if (auto* graph = dynamic_cast<Q3DBars*>(three_d_graph_->graph)) {
    across = graph->columnAxis();
    deep = graph->rowAxis();
    up = graph->valueAxis();
  } else if (auto* graph = dynamic_cast<Q3DScatter*>(three_d_graph_->graph)) {
    across = graph->axisX();
    deep = graph->axisZ();
    up = graph->axisY();
  } else if (auto* graph = dynamic_cast<Q3DSurface*>(three_d_graph_->graph)) {
    across = graph->axisX();
    deep = graph->axisZ();
    up = graph->axisY();
  }
  if (!across) return out;
  out.categories = Texts_Of(across->labels());
  out.series = Texts_Of(deep->labels());
  out.values = Texts_Of(up->labels());
  return out;
}

bool Chart::render(Bitmap& picture) const {
  QStackedWidget* pages = stack(*this);
  if (pages->width() <= 0 || pages->height() <= 0) return false;
  QImage image;
  if (drawn_in_3d() && three_d_graph_ && three_d_graph_->graph)
    image = three_d_graph_->graph->renderToImage(0, pages->size());
  if (image.isNull()) {
    image = QImage(pages->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    view(*this)->render(&painter);
  }
  picture.set_size(image.width(), image.height());
  QImage& target = picture.mutable_image_data().image;
  QPainter painter(&target);
  painter.drawImage(0, 0, image);
  return true;
}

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
  // The 3D graph shows the same values, when it shows.
  struct Then_3D {
    Chart* chart;
    ~Then_3D() { chart->Redraw_3D(); }
  } then_3d{this};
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
