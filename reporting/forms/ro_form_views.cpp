// The report form's split views: the grid of views, the splitter bars and their dragging, the
// shared scrolling and the zoom.

#include <algorithm>

#include "forms/toolbars.h"
#include "platform/ui/canvas.h"
#include "reporting/forms/draw_report.h"
#include "reporting/forms/ro_form.h"

namespace zyl {

namespace {

// Lays out a grid of report views split by draggable bars. One list holds the x positions of the
// vertical bars and another the y positions of the horizontal ones, both numbered from the far
// edge, so positions run downward and the first view sits at the bottom right. Changing a count
// resizes the bar list, then the view list, then scroll ranges and bounds. A drag only records
// mouse positions for the painted ghost; the bar lists change on release, and the views are
// arranged from them.
constexpr int kBar = O_ROForm::kSplitter_Width;
constexpr int kMax_Views = 5;

// Where the view of number `index` (0 = next to the far edge) of `count` spans between the area's
// near edge `lo` and far edge `hi`, the bars numbered from the far edge.
std::pair<int, int> View_Span(int index, int count, const std::vector<int>& bars, int lo, int hi) {
  // With lo 0, hi 100 and bars {60, 30}, view 0 runs from 60 + kBar to 100, view 1 from 30 + kBar
  // to 60, and view 2 from 0 to 30.
  if (count == 1) return {lo, hi};
  const int from = index == count - 1 ? lo : bars[index] + kBar;
  const int to = index == 0 ? hi : bars[index - 1];
  // Two bars parked at the same place would put `from` beyond `to`; the span then becomes empty
  // instead of negative.
  return {from, std::max(from, to)};
}

// The dragged bar k dropped with its near side at p, in an area from lo to hi.
void Place_Bar(std::vector<int>& bars, int k, int p, int lo, int hi) {
  const int n = static_cast<int>(bars.size());
  if (p < lo) {
    // The later bars lie nearer the near edge, so they collapse with bar k and the list stays in
    // descending order. The views between them become empty.
    for (int i = k; i < n; ++i) bars[i] = lo;
  } else if (p < hi - kBar) {
    // Between its neighbours: never over the bar before it nor under the one after it.
    if (k > 0 && p > bars[k - 1] - kBar)
      bars[k] = bars[k - 1] - kBar;
    else if (k + 1 < n && p < bars[k + 1] + kBar)
      bars[k] = bars[k + 1] + kBar;
    else
      bars[k] = p;
  } else {
    // Dropped on the far edge: bars 0 to k go, the later ones take their places and the freed
    // places at the end wait at the near edge.
    const std::vector<int> rest(bars.begin() + k + 1, bars.end());
    // With bars {60, 30} and lo 0, dropping bar 0 on the far edge leaves {30, 0}. The remaining
    // bars are copied first because this loop overwrites the elements it would otherwise read.
    for (int i = 0; i < n; ++i) bars[i] = i < static_cast<int>(rest.size()) ? rest[i] : lo;
  }
}

// Added bars start at the near edge, so the views they add are empty until a bar is dragged out.
// Shrinking drops the bars at the end of the list. The count must be at least 1.
void Resize_Bars(std::vector<int>& bars, int count, int start) {
  if (static_cast<int>(bars.size()) > count - 1) bars.resize(count - 1);
  while (static_cast<int>(bars.size()) < count - 1) bars.push_back(start);
}

}  // namespace

platform::Rect O_ROForm::Views_Area() const {
  platform::Rect area = client_rect();
  // The toolbar takes space only while it is visible and a child of this form.
  if (const O_Basic_ToolBar* bar = Panel(); bar && bar->visible() && bar->parent() == this)
    area.top = std::max(area.top, bar->top() + bar->height());
  if (F_Status_Bar && F_Status_Bar->visible()) area.bottom = std::min(area.bottom, F_Status_Bar->top());
  // On a form too low for both toolbar and status bar the area becomes empty, never of negative
  // height.
  area.bottom = std::max(area.top, area.bottom);
  return area;
}

void O_ROForm::MReports(int count) {
  // A count out of range or unchanged is ignored without any message.
  if (count < 1 || count > kMax_Views || count == MReports()) return;
  Resize_Bars(F_MReports, count, Views_Area().left);
  Set_View_Count();
}

void O_ROForm::NReports(int count) {
  if (count < 1 || count > kMax_Views || count == NReports()) return;
  Resize_Bars(F_NReports, count, Views_Area().top);
  Set_View_Count();
}

// Views are stored row by row, so a new column count moves surviving views to other cells: index 2
// is row 1, column 0 with two columns, but row 0, column 2 with three.
void O_ROForm::Set_View_Count() {
  const std::size_t wanted = static_cast<std::size_t>(MReports() * NReports());
  while (F_DrawnReports.size() > wanted) {
    delete F_DrawnReports.back();
    F_DrawnReports.pop_back();
  }
  while (F_DrawnReports.size() < wanted) {
    auto* view = new O_DrawReport(this);
    // The suffix is the view's index, read before the view is added: the first has none, the
    // second gets 1.
    view->set_name("REPORT_VIEW" + (F_DrawnReports.empty() ? std::string() : std::to_string(F_DrawnReports.size())));
    F_DrawnReports.push_back(view);
    view->set_parent(this);
    view->Report(F_Report.get());
  }
  ReAdjust_Horz_ScrollBars();
  ReAdjustVertScrollBars();
  Arrange_Views();
}

void O_ROForm::Arrange_Views() {
  const platform::Rect area = Views_Area();
  // A horizontal bar above the area (the toolbar grew) comes down to its top.
  for (int& y : F_NReports) y = std::max(y, area.top);
  const int m = MReports(), n = NReports();
  for (std::size_t i = 0; i < F_DrawnReports.size(); ++i) {
    // With three columns, index 4 gives row 1, column 1.
    const int row = static_cast<int>(i) / m, column = static_cast<int>(i) % m;
    const auto [left, right] = View_Span(column, m, F_MReports, area.left, area.right);
    const auto [top, bottom] = View_Span(row, n, F_NReports, area.top, area.bottom);
    O_DrawReport* view = F_DrawnReports[i];
    view->set_bounds(left, top, right - left, bottom - top);
    // A view squeezed to nothing is hidden but kept, so dragging its bar back shows it again.
    view->set_visible(right > left && bottom > top);
  }
  if (Panel()) Panel()->Arrange_Ctrls();
  invalidate();
}

void O_ROForm::bounds_changed() {
  o_preForm::bounds_changed();
  // Bounds can change before any view has been created.
  if (!F_DrawnReports.empty()) Arrange_Views();
}

void O_ROForm::FreeScrollHorz(bool on) {
  if (on == F_HorzFreeScroll) return;
  F_HorzFreeScroll = on;
  // The flag decides which view leads, so the ranges are adjusted after it is set.
  ReAdjust_Horz_ScrollBars();
}

void O_ROForm::FreeScrollVert(bool on) {
  if (on == F_VertFreeScroll) return;
  F_VertFreeScroll = on;
  ReAdjustVertScrollBars();
}

void O_ROForm::ReAdjust_Horz_ScrollBars() {
  for (O_DrawReport* view : F_DrawnReports) view->Adjust_Range();
}

void O_ROForm::ReAdjustVertScrollBars() {
  for (O_DrawReport* view : F_DrawnReports) view->Adjust_Range();
}

// Unless scrolling is free, the views of a column share the leader in row 0, the bottom one: with
// three columns, index 4 gives 4 % 3 = 1. A view not in the list leads itself.
O_DrawReport& O_ROForm::Horz_Leader(const O_DrawReport& view) const {
  const auto it = std::find(F_DrawnReports.begin(), F_DrawnReports.end(), &view);
  if (F_HorzFreeScroll || it == F_DrawnReports.end()) return const_cast<O_DrawReport&>(view);
  const std::size_t m = F_MReports.size() + 1;
  return *F_DrawnReports[static_cast<std::size_t>(it - F_DrawnReports.begin()) % m];
}

O_DrawReport& O_ROForm::Vert_Leader(const O_DrawReport& view) const {
  const auto it = std::find(F_DrawnReports.begin(), F_DrawnReports.end(), &view);
  if (F_VertFreeScroll || it == F_DrawnReports.end()) return const_cast<O_DrawReport&>(view);
  const std::size_t m = F_MReports.size() + 1;
  // The integer division finds the row and the product its first view, the rightmost: with three
  // columns, index 4 gives 4 / 3 * 3 = 3.
  return *F_DrawnReports[static_cast<std::size_t>(it - F_DrawnReports.begin()) / m * m];
}

void O_ROForm::HScrolled(O_DrawReport& view) {
  (void)view;
  InvalidateReports();
}

void O_ROForm::VScrolled(O_DrawReport& view) {
  (void)view;
  InvalidateReports();
}

void O_ROForm::Adjust_Views_To_Language() {
  for (O_DrawReport* view : F_DrawnReports) view->Adjust_Range();
  InvalidateReports();
}

// --- zoom

void O_ROForm::ZoomPercent(int percent) {
  if (percent == F_ZoomPercent) return;
  F_ZoomPercent = percent;
  // Each view is handed the same report again, after the new percentage is stored.
  for (O_DrawReport* view : F_DrawnReports) view->Report(F_Report.get());
}

void O_ROForm::Zoom_In() {
  // The limits are kept here and in Zoom_Out, not in ZoomPercent: 175 steps to 200, and there a
  // further step does nothing.
  if (F_ZoomPercent < 200) ZoomPercent(F_ZoomPercent + 25);
  Set_Zoom_Buttons();
}

void O_ROForm::Zoom_Out() {
  if (F_ZoomPercent > 25) ZoomPercent(F_ZoomPercent - 25);
  Set_Zoom_Buttons();
}

// These limits must match those of Zoom_In and Zoom_Out, or a button would be enabled without
// effect.
void O_ROForm::Set_Zoom_Buttons() {
  Set_Button_Status("SYS_BTN_ZOOM_OUT", F_ZoomPercent > 25 ? LOGIC_TRUE : LOGIC_FALSE);
  Set_Button_Status("SYS_BTN_ZOOM_IN", F_ZoomPercent < 200 ? LOGIC_TRUE : LOGIC_FALSE);
}

// --- the splitter bars

int O_ROForm::Vert_Bar_At(int x, int y) const {
  const platform::Rect area = Views_Area();
  if (MReports() < 2 || y < area.top || y >= area.bottom) return -1;
  // Where bars lie on top of each other the lowest number wins. That one can be dragged away from
  // the near edge, while a later bar would be held back by the one before it.
  for (std::size_t k = 0; k < F_MReports.size(); ++k)
    if (x >= F_MReports[k] && x < F_MReports[k] + kBar) return static_cast<int>(k);
  return -1;
}

int O_ROForm::Horz_Bar_At(int x, int y) const {
  const platform::Rect area = Views_Area();
  if (NReports() < 2 || x < area.left || x >= area.right) return -1;
  for (std::size_t k = 0; k < F_NReports.size(); ++k)
    if (y >= F_NReports[k] && y < F_NReports[k] + kBar) return static_cast<int>(k);
  return -1;
}

void O_ROForm::paint(platform::Canvas& canvas) {
  o_preForm::paint(canvas);
  const platform::Rect area = Views_Area();
  const auto bar = [&](platform::Rect r, bool vertical) {
    canvas.pen().color = platform::clBlack;
    canvas.brush().color = platform::clSilver;
    canvas.rectangle(r);
    const auto line = [&](int at, platform::Color c) {
      canvas.pen().color = c;
      if (vertical) {
        canvas.move_to(at, r.top);
        canvas.line_to(at, r.bottom);
      } else {
        canvas.move_to(r.left, at);
        canvas.line_to(r.right, at);
      }
    };
    line((vertical ? r.left : r.top) + 1, platform::clGray);
    line((vertical ? r.left : r.top) + 3, platform::clWhite);
  };
  if (MReports() > 1)
    for (int x : F_MReports) bar({x, area.top, x + kBar, area.bottom}, true);
  if (NReports() > 1)
    for (int y : F_NReports) bar({area.left, y, area.right, y + kBar}, false);
  // The ghost of a dragged bar where it would go.
  canvas.brush().color = platform::clGray;
  // The ghost follows the mouse without the limits Place_Bar applies, so the bar may land
  // elsewhere. The real bar stays painted at its old place meanwhile.
  if (F_OkToDrag == T_Drag_Kind::dtHorz || F_OkToDrag == T_Drag_Kind::dtBoth)
    canvas.fill_rect({F_Oldx - F_xOffset, area.top, F_Oldx - F_xOffset + kBar, area.bottom});
  if (F_OkToDrag == T_Drag_Kind::dtVert || F_OkToDrag == T_Drag_Kind::dtBoth)
    canvas.fill_rect({area.left, F_Oldy - F_yOffset, area.right, F_Oldy - F_yOffset + kBar});
}

void O_ROForm::mouse_down(platform::MouseButton button, platform::ShiftState shift, int x, int y) {
  o_preForm::mouse_down(button, shift, x, y);
  if (button != platform::MouseButton::mbLeft) return;
  F_Oldm = Vert_Bar_At(x, y);
  F_Oldn = Horz_Bar_At(x, y);
  if (F_Oldm < 0 && F_Oldn < 0) return;
  // A press where two bars cross drags both at once.
  F_OkToDrag = F_Oldm >= 0 && F_Oldn >= 0 ? T_Drag_Kind::dtBoth
               : F_Oldm >= 0              ? T_Drag_Kind::dtHorz
                                          : T_Drag_Kind::dtVert;
  // The offset keeps the grabbed point under the mouse: a bar at 100 pressed at 102 gives 2, so
  // releasing at 152 asks for 150.
  F_xOffset = F_Oldm >= 0 ? x - F_MReports[static_cast<std::size_t>(F_Oldm)] : 0;
  F_yOffset = F_Oldn >= 0 ? y - F_NReports[static_cast<std::size_t>(F_Oldn)] : 0;
  F_Oldx = x;
  F_Oldy = y;
  invalidate();
}

void O_ROForm::mouse_move(platform::ShiftState shift, int x, int y) {
  o_preForm::mouse_move(shift, x, y);
  // During a drag the cursor keeps its shape, even when the mouse leaves the bar.
  if (F_OkToDrag != T_Drag_Kind::dtNone) {
    F_Oldx = x;
    F_Oldy = y;
    invalidate();
    return;
  }
  const bool on_vert = Vert_Bar_At(x, y) >= 0, on_horz = Horz_Bar_At(x, y) >= 0;
  set_cursor(on_vert && on_horz ? platform::Cursor::crSizeAll
             : on_vert          ? platform::Cursor::crSizeWE
             : on_horz          ? platform::Cursor::crSizeNS
                                : platform::Cursor::crDefault);
}

void O_ROForm::mouse_up(platform::MouseButton button, platform::ShiftState shift, int x, int y) {
  o_preForm::mouse_up(button, shift, x, y);
  if (F_OkToDrag == T_Drag_Kind::dtNone) return;
  const platform::Rect area = Views_Area();
  // Each test excludes only the other direction, so a drag of both kinds places both bars.
  if (F_OkToDrag != T_Drag_Kind::dtVert) Place_Bar(F_MReports, F_Oldm, x - F_xOffset, area.left, area.right);
  if (F_OkToDrag != T_Drag_Kind::dtHorz) Place_Bar(F_NReports, F_Oldn, y - F_yOffset, area.top, area.bottom);
  // The drag ends before the views are arranged, so the repaint that follows no longer draws the
  // ghost.
  F_OkToDrag = T_Drag_Kind::dtNone;
  F_Oldm = F_Oldn = -1;
  Arrange_Views();
  ReAdjust_Horz_ScrollBars();
  ReAdjustVertScrollBars();
}

}  // namespace zyl
