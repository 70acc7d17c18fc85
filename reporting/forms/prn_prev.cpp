/*
 * Shows a report as it would sit on the current printer's paper, and lets the user page, scroll
 * and zoom through it. Rebuild renders one page into the bitmap F_Meta at 96 pixels per inch;
 * paint only stretches that bitmap by the zoom, so scrolling and zooming do not run the report's
 * painting again. O_PrnPrev drives the viewer from buttons and keys and counts pages from 1, while
 * the viewer counts from 0; Go converts. The page keys act through the buttons, so the buttons'
 * states must be refreshed after a page change.
 */
#include "reporting/forms/prn_prev.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "forms/toolbars.h"
#include "platform/ui/canvas.h"
#include "platform/ui/keys.h"
#include "platform/ui/misc_controls.h"
#include "platform/ui/printer.h"
#include "reporting/forms/ro_form.h"
#include "reporting/model/report.h"

namespace zyl {

using platform::ScrollBarKind;

namespace {
constexpr int kZoom_Min = 10, kZoom_Max = 200, kZoom_Step = 10;
constexpr int kPreview_Ppi = 96;
constexpr int kPreview_Status_Height = 20;
constexpr int kPreview_Line = 20;  // pixels a bar's arrow, an arrow key or a third of a wheel notch moves
}  // namespace

// --- O_Preview

O_Preview::O_Preview(platform::Component* owner, O_CustomReport* report)
    : platform::WinControl(owner), F_Report(report) {
  set_scroll_bars(platform::ScrollBars::ssBoth);
  set_color(platform::Color(0xFFFFFF));
  // With no printer both sizes stay 0: Rebuild then returns at once and paint draws just the small
  // frame of an empty picture.
  if (platform::Printer::installed()) {
    platform::Printer& printer = platform::Printer::current();
    // Printer dots become screen pixels: 4960 dots at 600 per inch give 4960 * 96 / 600 = 793.6,
    // rounded to 794. The max keeps a resolution of 0 from dividing by zero.
    F_Pagew = static_cast<int>(std::lround(static_cast<double>(printer.page_width()) * kPreview_Ppi /
                                           std::max(1, printer.pixels_per_inch_x())));
    F_Pageh = static_cast<int>(std::lround(static_cast<double>(printer.page_height()) * kPreview_Ppi /
                                           std::max(1, printer.pixels_per_inch_y())));
  }
  F_Meta.set_size(F_Pagew, F_Pageh);
  Set_Ranges();
}

// The ranges follow the view's size too: made while the view had none, the bar's page was one
// pixel, its thumb a sliver and the page's foot past the bar's end.
void O_Preview::Set_Ranges() {
  // The 12 pixels beyond the zoomed page are what paint puts around it: a gap of 5, 2 for the
  // frame's lines and a gap of 5 after it. Scroll_End must use the same sum.
  set_scroll_range(ScrollBarKind::sbVertical, 0,
                   static_cast<int>(std::lround(F_Pageh * F_ZoomRatio / 100.0)) + 12, client_height());
  set_scroll_range(ScrollBarKind::sbHorizontal, 0,
                   static_cast<int>(std::lround(F_Pagew * F_ZoomRatio / 100.0)) + 12, client_width());
  // Zooming out or enlarging the window shortens the range, so a position that was valid may now
  // lie past the end.
  for (const ScrollBarKind kind : {ScrollBarKind::sbVertical, ScrollBarKind::sbHorizontal})
    if (scroll_pos(kind) > Scroll_End(kind)) set_scroll_pos(kind, Scroll_End(kind));
}

// A page 1123 pixels high at 100 percent needs 1135, so in a view of 700 the last position is 435.
// A page smaller than the view gives 0, as a negative end would break the clamp in Scroll_By.
int O_Preview::Scroll_End(ScrollBarKind kind) const {
  const bool horizontal = kind == ScrollBarKind::sbHorizontal;
  const int extent = static_cast<int>(std::lround((horizontal ? F_Pagew : F_Pageh) * F_ZoomRatio / 100.0)) + 12;
  return std::max(0, extent - (horizontal ? client_width() : client_height()));
}

void O_Preview::bounds_changed() {
  platform::WinControl::bounds_changed();
  Set_Ranges();
}

void O_Preview::Scroll_By(ScrollBarKind kind, int pixels) {
  const int current = scroll_pos(kind);
  const int to = std::clamp(current + pixels, 0, Scroll_End(kind));
  if (to == current) return;
  set_scroll_pos(kind, to);
  invalidate();
}

// Needs no Rebuild, since the page picture is held unzoomed. Values out of range are clamped, so
// 250 becomes 200.
void O_Preview::ZoomRatio(int zoom) {
  zoom = std::clamp(zoom, kZoom_Min, kZoom_Max);
  if (zoom == F_ZoomRatio) return;
  F_ZoomRatio = zoom;
  Set_Ranges();
  invalidate();
}

void O_Preview::CurrentPage(int page) {
  // Asking for the page already shown returns before Rebuild, so a caller that wants it painted
  // again has to call Rebuild itself.
  if (page == F_CurrentPage || !F_Report || F_Report->valid_page_no(page) != LOGIC_TRUE) return;
  F_CurrentPage = page;
  Rebuild();
}

void O_Preview::Rebuild() {
  if (!F_Report || F_Pagew <= 0 || F_Pageh <= 0) return;
  // Wiped before the page number is checked, so a number that is no longer valid leaves blank
  // paper, not the previous page.
  F_Meta.fill(platform::clWhite);
  if (F_Report->valid_page_no(F_CurrentPage) == LOGIC_TRUE) {
    // The report spread over the printable page both ways as printing spreads it, so the preview is
    // as wide (and as high) as the page it shows and the page it prints; painted straight onto the
    // page picture, what falls beyond the paper is cut as the printer would cut it.
    double h_ratio = 1.0, v_ratio = 1.0;
    // A net report width of 1588 on a 794 pixel page gives a ratio of 0.5. The flag is read only
    // here, so a change to it shows after the next Rebuild.
    if (F_FitToPage) {
      h_ratio = static_cast<double>(F_Pagew) / std::max(1, F_Report->NetReportWidth());
      v_ratio = static_cast<double>(F_Pageh) / std::max(1, F_Report->ReportHeight) * F_Report->Margin_Height_Ratio();
    }
    F_Report->Pages.Get_Item(F_CurrentPage)
        ->Paint_Page(F_Meta.canvas(), 0, 0, h_ratio, v_ratio, T_Printing_Device::pdImage);
  }
  invalidate();
}

void O_Preview::paint(platform::Canvas& canvas) {
  canvas.brush().color = color();
  canvas.fill_rect(client_rect());
  const int w = static_cast<int>(std::lround(F_Meta.width() * F_ZoomRatio / 100.0)) + 1;
  const int h = static_cast<int>(std::lround(F_Meta.height() * F_ZoomRatio / 100.0)) + 1;
  // Each direction is decided alone. At 100 percent a 794 pixel page has w = 795, so a 900 pixel
  // view centres it at x = 52; at 200 percent w is 1589, x comes out negative, and the page starts
  // at 5 less the scroll position.
  int x = (client_width() - w) / 2, y = (client_height() - h) / 2;
  if (x < 5) x = 5 - scroll_pos(ScrollBarKind::sbHorizontal);
  if (y < 5) y = 5 - scroll_pos(ScrollBarKind::sbVertical);
  const platform::Rect frame{x, y, x + w + 1, y + h + 1};
  canvas.brush().color = platform::clBlack;
  canvas.frame_rect(frame);
  if (F_Meta.width() > 0 && F_Meta.height() > 0)
    canvas.stretch_draw(platform::Rect{x + 1, y + 1, x + w, y + h}, F_Meta);
}

void O_Preview::scroll(ScrollBarKind kind, platform::ScrollCode code, int pos) {
  const int current = scroll_pos(kind);
  const int page = kind == ScrollBarKind::sbHorizontal ? client_width() : client_height();
  // A page step is the view less one line, so a strip of 20 pixels stays in sight: a 700 pixel
  // view moves 680.
  const int to = platform::scroll_target(code, current, pos, kPreview_Line, std::max(kPreview_Line, page - kPreview_Line),
                                         Scroll_End(kind));
  if (to != current) set_scroll_pos(kind, to);
  platform::WinControl::scroll(kind, code, pos);
  invalidate();
}

void O_Preview::mouse_wheel(platform::ShiftState shift, int delta, int x, int y, bool& handled) {
  (void)x;
  (void)y;
  const bool horizontal = shift.keys() == platform::ShiftState(platform::Shift::ssShift);
  // A notch is 120 units. Integer division would drop the smaller deltas of finer wheels, so these
  // count as one notch in their direction: 240 gives 2, 40 gives 1, -40 gives -1.
  const int notches = delta / 120 != 0 ? delta / 120 : (delta > 0 ? 1 : delta < 0 ? -1 : 0);
  Scroll_By(horizontal ? ScrollBarKind::sbHorizontal : ScrollBarKind::sbVertical, -notches * 3 * kPreview_Line);
  handled = true;
}

// --- O_PrnPrev

O_PrnPrev::O_PrnPrev(platform::Component* owner, O_ROForm& rep_form)
    : o_preForm(owner, T_Access_Type::REPORT_ACCESS), F_Rep_form(&rep_form), f_report(rep_form.Report()) {
  set_name("PrnPrev");
  Set_ToolBar(new O_PrnPrevForm_ToolBar(this));
  // Counted from 1 for the user; 0 stands for a report without pages and keeps the paging methods
  // inactive.
  F_CurrentPage = f_report && f_report->PageCount() > 0 ? 1 : 0;
  F_Status_Bar = new platform::CustomPanel(this);
  F_Status_Bar->set_parent(this);
  F_Status_Bar->set_height(kPreview_Status_Height);
  F_Status_Bar->set_align(platform::Align::alBottom);
  F_Status_Bar->set_alignment(platform::Alignment::taLeftJustify);
  F_Viewer = new O_Preview(this, f_report);
  F_Viewer->set_name("PREVIEW");
  F_Viewer->set_parent(this);
  F_Viewer->set_align(platform::Align::alClient);
  F_Viewer->ZoomRatio(F_Zoom);
  F_Viewer->CurrentPage(std::max(0, F_CurrentPage - 1));
  set_caption(rep_form.caption());
  set_client_size(900, 700);
  Language(rep_form.Language());
  // Needed even after CurrentPage above: the viewer starts on page 0, so asking it for page 0
  // returned early without painting.
  F_Viewer->Rebuild();
}

void O_PrnPrev::Set_Form_Defaults() {
  o_preForm::Set_Form_Defaults();
  Assign_Btn_Event("SYS_BTN_FIRST", [this](platform::Component&) { First(); });
  Assign_Btn_Event("SYS_BTN_PREV", [this](platform::Component&) { Prev(); });
  Assign_Btn_Event("SYS_BTN_NEXT", [this](platform::Component&) { Next(); });
  Assign_Btn_Event("SYS_BTN_LAST", [this](platform::Component&) { Last(); });
  Assign_Btn_Event("SYS_BTN_ZOOM_IN", [this](platform::Component&) { Zoom_In(); });
  Assign_Btn_Event("SYS_BTN_ZOOM_OUT", [this](platform::Component&) { Zoom_Out(); });
  Set_Buttons();
  Update_Status_Bar();
}

// Takes a page from 1 to the page count, which the callers check. F_CurrentPage is set first
// because Set_Buttons and the status text read it.
void O_PrnPrev::Go(int page) {
  F_CurrentPage = page;
  F_Viewer->CurrentPage(F_CurrentPage - 1);
  // Another page is read from its top.
  F_Viewer->Scroll_By(ScrollBarKind::sbVertical, -F_Viewer->scroll_pos(ScrollBarKind::sbVertical));
  Set_Buttons();
  Update_Status_Bar();
}

void O_PrnPrev::First() {
  const int n = f_report ? f_report->PageCount() : 0;
  if (n > 0 && F_CurrentPage > 1) Go(1);
}
void O_PrnPrev::Prev() {
  if (F_CurrentPage > 1) Go(F_CurrentPage - 1);
}
void O_PrnPrev::Next() {
  if (f_report && F_CurrentPage < f_report->PageCount()) Go(F_CurrentPage + 1);
}
void O_PrnPrev::Last() {
  if (f_report && F_CurrentPage < f_report->PageCount()) Go(f_report->PageCount());
}

void O_PrnPrev::Zoom_In() {
  F_Zoom = std::min(kZoom_Max, F_Zoom + kZoom_Step);
  F_Viewer->ZoomRatio(F_Zoom);
  Set_Buttons();
}

void O_PrnPrev::Zoom_Out() {
  F_Zoom = std::max(kZoom_Min, F_Zoom - kZoom_Step);
  F_Viewer->ZoomRatio(F_Zoom);
  Set_Buttons();
}

// On page 1 of 3 the forward buttons are on and the back ones off; with no pages both pairs are
// off.
void O_PrnPrev::Set_Buttons() {
  const int n = f_report ? f_report->PageCount() : 0;
  const bool has = F_Rep_form && f_report;
  const T_Logic forward = has && n > 0 && F_CurrentPage < n ? LOGIC_TRUE : LOGIC_FALSE;
  const T_Logic back = has && n > 0 && F_CurrentPage > 1 ? LOGIC_TRUE : LOGIC_FALSE;
  Set_Button_Status("SYS_BTN_NEXT", forward);
  Set_Button_Status("SYS_BTN_LAST", forward);
  Set_Button_Status("SYS_BTN_FIRST", back);
  Set_Button_Status("SYS_BTN_PREV", back);
  Set_Button_Status("SYS_BTN_ZOOM_IN", F_Zoom < kZoom_Max ? LOGIC_TRUE : LOGIC_FALSE);
  Set_Button_Status("SYS_BTN_ZOOM_OUT", F_Zoom > kZoom_Min ? LOGIC_TRUE : LOGIC_FALSE);
}

std::string O_PrnPrev::Status_Text() const {
  const std::string n = std::to_string(F_CurrentPage);
  const std::string count = std::to_string(F_Rep_form && f_report ? f_report->PageCount() : 0);
  if (Language() == T_Language::LATIN) return "Page No : " + n + " From " + count;
  return "صفحة رقم : " + n + " من " + count;
}

void O_PrnPrev::Update_Status_Bar() {
  if (F_Status_Bar) F_Status_Bar->set_text(Status_Text());
}

void O_PrnPrev::Language_Changed(T_Language language) {
  o_preForm::Language_Changed(language);
  if (F_Viewer) F_Viewer->Rebuild();
  Update_Status_Bar();
}

void O_PrnPrev::KeysHandling(std::uint16_t& key, platform::ShiftState shift) {
  o_preForm::KeysHandling(key, shift);
  const bool plain = shift.keys().empty();
  const bool ctrl = shift.keys() == platform::ShiftState(platform::Shift::ssCtrl);
  if (!plain && !ctrl) return;
  // The arrows move the page shown a line, Home and End (with Ctrl) to its top and its foot.
  const int line = kPreview_Line;
  int dx = 0, dy = 0;
  if (plain && key == platform::vk::kUp) dy = -line;
  if (plain && key == platform::vk::kDown) dy = line;
  if (plain && key == platform::vk::kLeft) dx = -line;
  if (plain && key == platform::vk::kRight) dx = line;
  // The extra -1 keeps dy from being 0 when the page is already at its top, so the key still
  // counts as used; Scroll_By clamps the overshoot.
  if (ctrl && key == platform::vk::kHome) dy = -F_Viewer->scroll_pos(ScrollBarKind::sbVertical) - 1;
  // Half the largest int lies far past the page's foot, yet lets Scroll_By add the current
  // position without overflow.
  if (ctrl && key == platform::vk::kEnd) dy = std::numeric_limits<int>::max() / 2;
  if (dx != 0 || dy != 0) {
    if (dx != 0) F_Viewer->Scroll_By(ScrollBarKind::sbHorizontal, dx);
    if (dy != 0) F_Viewer->Scroll_By(ScrollBarKind::sbVertical, dy);
    key = 0;
    return;
  }
  const char* button = nullptr;
  if (key == platform::vk::kPrior) button = ctrl ? "SYS_BTN_FIRST" : "SYS_BTN_PREV";
  if (key == platform::vk::kNext) button = ctrl ? "SYS_BTN_LAST" : "SYS_BTN_NEXT";
  if (!button) return;
  // As a click on the button: nothing when it is off.
  if (O_Bar_Btn* b = Panel() ? Panel()->Button(button) : nullptr; b && b->enabled()) b->click();
  // The key is used up even when the button is off, as on the first or last page.
  key = 0;
}

// --- TABORT_PRINTING

TABORT_PRINTING::TABORT_PRINTING(platform::Component* owner, T_Language language)
    : o_preForm(owner, T_Access_Type::REPORT_ACCESS) {
  set_name("ABORT_PRINTING");
  Language(language);
  const bool latin = language == T_Language::LATIN;
  set_caption(latin ? "Printing Status" : "حالة طباعة");
  set_client_size(300, 110);
  set_form_style(platform::FormStyle::fsStayOnTop);
  set_position(platform::Position::poScreenCenter);
  auto* printing = new platform::Label(this);
  printing->set_parent(this);
  printing->set_bounds(20, 10, 260, 20);
  printing->set_text(latin ? "Printing..." : "طباعة...");
  f_page_label = new platform::Label(this);
  f_page_label->set_parent(this);
  f_page_label->set_bounds(20, 35, 260, 20);
  auto* abort = new platform::PushButton(this);
  abort->set_name("O_UserBtn1");
  abort->set_parent(this);
  abort->set_bounds(90, 65, 120, 30);
  abort->set_text(latin ? "&Abort Printing" : "إلغاء الطباعة");
  // Only raises a flag; the window stays open, and the printing code has to read Aborted() to
  // stop.
  abort->on_click = [this](platform::Component&) { F_Aborted = true; };
}

void TABORT_PRINTING::Show_Page(int i, int n) {
  const bool latin = Language() == T_Language::LATIN;
  f_page_label->set_text(latin ? "Page " + std::to_string(i) + "Of " + std::to_string(n)
                               : "صفحة " + std::to_string(i) + "من " + std::to_string(n));
}

}  // namespace zyl
