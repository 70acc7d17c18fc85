#include "reporting/forms/draw_report.h"

#include <algorithm>

#include "platform/ui/canvas.h"
#include "platform/ui/keys.h"
#include "foundation/sys_params.h"
#include "reporting/model/elements.h"
#include "reporting/model/rep_page.h"
#include "reporting/model/report.h"

namespace zyl {

using platform::ScrollBarKind;

namespace {
constexpr int kLine_Step = 20;  // report pixels per arrow key
}

O_DrawReport::O_DrawReport(platform::Component* owner) : platform::WinControl(owner) {
  set_scroll_bars(platform::ScrollBars::ssBoth);
  set_tab_stop(true);
  set_wants(platform::WantKey::wkArrows, true);
  set_color(platform::Color(0xFFFFFF));
}

void O_DrawReport::Report(O_CustomReport* report) {
  f_report = report;
  Adjust_Range();
  invalidate();
}

int O_DrawReport::HScroll() const { return scroll_pos(ScrollBarKind::sbHorizontal); }
int O_DrawReport::VScroll() const { return scroll_pos(ScrollBarKind::sbVertical); }

void O_DrawReport::Set_Ranges() {
  const int w = f_report ? f_report->NetReportWidth() : 0;
  const int h = f_report ? f_report->ReportHeight : 0;
  set_scroll_range(ScrollBarKind::sbHorizontal, 0, w, client_width());
  set_scroll_range(ScrollBarKind::sbVertical, 0, h, client_height());
}

void O_DrawReport::bounds_changed() {
  platform::WinControl::bounds_changed();
  Set_Ranges();
}

void O_DrawReport::Adjust_Range() {
  Set_Ranges();
  const int w = f_report ? f_report->NetReportWidth() : 0;
  set_scroll_pos(ScrollBarKind::sbVertical, 0);
  const bool rtl = f_report && Lang_Direction(f_report->Language()) == 0;
  set_scroll_pos(ScrollBarKind::sbHorizontal, rtl ? std::max(0, w - client_width()) : 0);
}

void O_DrawReport::paint(platform::Canvas& canvas) {
  canvas.brush().color = f_report ? static_cast<platform::Color>(f_report->Report_Color()) : color();
  canvas.fill_rect(client_rect());
  if (!f_report) return;
  const T_Printing_Device device = f_report->Print_Device();
  if (device == T_Printing_Device::pdPrinter || device == T_Printing_Device::pdExcel) return;
  if (f_report->valid_page_no(f_report->Current_Page) != LOGIC_TRUE) return;
  const O_Rep_Page* page = f_report->Pages.Get_Item(f_report->Current_Page);
  page->Paint_Page(canvas, HScroll(), VScroll(), 1.0, 1.0, T_Printing_Device::pdScreen);
}

void O_DrawReport::mouse_down(platform::MouseButton button, platform::ShiftState shift, int x, int y) {
  f_press_x = x;
  f_press_y = y;
  platform::WinControl::mouse_down(button, shift, x, y);
}

void O_DrawReport::dbl_click() {
  platform::WinControl::dbl_click();
  if (O_Element* element = Element_At(f_press_x, f_press_y)) element->Do_Double_Click();
}

O_Element* O_DrawReport::Element_At(int x, int y) const {
  if (!f_report || f_report->valid_page_no(f_report->Current_Page) != LOGIC_TRUE) return nullptr;
  const O_Rep_Page* page = f_report->Pages.Get_Item(f_report->Current_Page);
  for (int i = 0; i < page->Element_Count(); ++i) {
    const O_Element* e = page->Get_Element(i);
    if (e->Parent_Item != nullptr && e->AdjustedRect(HScroll(), VScroll()).contains({x, y}))
      return const_cast<O_Element*>(e);
  }
  return nullptr;
}

void O_DrawReport::key_down(std::uint16_t& key, platform::ShiftState shift) {
  namespace vk = platform::vk;
  const bool plain = shift.keys().empty();
  const bool ctrl_only = shift.keys() == platform::ShiftState(platform::Shift::ssCtrl);
  const int h = HScroll(), v = VScroll();
  const int h_end = std::max(0, (f_report ? f_report->NetReportWidth() : 0) - client_width());
  const int v_end = std::max(0, (f_report ? f_report->ReportHeight : 0) - client_height());
  bool moved = true;
  if (key == vk::kLeft && (plain || ctrl_only))
    set_scroll_pos(ScrollBarKind::sbHorizontal, ctrl_only ? 0 : std::max(0, h - kLine_Step));
  else if (key == vk::kRight && (plain || ctrl_only))
    set_scroll_pos(ScrollBarKind::sbHorizontal, ctrl_only ? h_end : std::min(h_end, h + kLine_Step));
  else if (key == vk::kUp)
    set_scroll_pos(ScrollBarKind::sbVertical, plain ? std::max(0, v - kLine_Step) : 0);
  else if (key == vk::kDown)
    set_scroll_pos(ScrollBarKind::sbVertical, plain && v < v_end ? std::min(v_end, v + kLine_Step) : v_end);
  else
    moved = false;
  if (moved) invalidate();
  platform::WinControl::key_down(key, shift);
}

void O_DrawReport::scroll(ScrollBarKind kind, platform::ScrollCode code, int pos) {
  platform::WinControl::scroll(kind, code, pos);
  invalidate();
}

}  // namespace zyl
