#pragma once

// A scrolling view of a report output form: it shows the report's current page at full size, the
// page area `NetReportWidth` x `ReportHeight` in report pixels, scrolled by its two bars (and by
// the arrow keys). A form may hold several views of the same report (its split views): a view
// follows the first view of its column horizontally and of its row vertically, whose bars it
// shows, unless the form lets its views scroll freely.
// User-interface thread only.

#include <cstdint>

#include "platform/ui/control.h"

namespace zyl {

namespace platform {
class PopupMenu;
}

class O_CustomReport;
class O_Element;
class O_ROForm;

class O_DrawReport : public platform::WinControl {
 public:
  explicit O_DrawReport(platform::Component* owner);

  O_CustomReport* Report() const { return f_report; }
  // The view shows this report (not owned); the scroll ranges follow it.
  void Report(O_CustomReport* report);
  // Ranges from the report's page size; a right-to-left report starts scrolled fully right.
  void Adjust_Range();
  int HScroll() const;
  int VScroll() const;
  // The view whose position this one shows in that direction (itself outside a report form).
  O_DrawReport& Horz_Leader() const;
  O_DrawReport& Vert_Leader() const;

  void paint(platform::Canvas& canvas) override;
  void bounds_changed() override;
  void key_down(std::uint16_t& key, platform::ShiftState shift) override;
  void scroll(platform::ScrollBarKind kind, platform::ScrollCode code, int pos) override;
  void mouse_wheel(platform::ShiftState shift, int delta, int x, int y, bool& handled) override;
  // A double click acts on the element under the pointer (its item's double-click: a report form's
  // drill-down, or the code's definition form).
  void mouse_down(platform::MouseButton button, platform::ShiftState shift, int x, int y) override;
  void dbl_click() override;
  // Resting on an edge the layout can drag (a column's trailing edge: right in a left-to-right
  // report, left in a right-to-left one; a free item's bottom edge) shows the split cursor, and a
  // drag from it sizes the column or the item. A column dragged onto another column moves next to
  // it. Every change is recorded in the form's configuration and the report rebuilt.
  void mouse_move(platform::ShiftState shift, int x, int y) override;
  void mouse_up(platform::MouseButton button, platform::ShiftState shift, int x, int y) override;
  bool Mouse_Is_Sizing() const { return F_Mouse_is_Sizing; }
  // The element of the current page painted at the point of the client area; nil when none.
  O_Element* Element_At(int x, int y) const;
  // The right button's menu on the element under the pointer (its item hidden or aligned, its
  // table sorted by its column) and the report form's layouts (saving them anew, as the default,
  // deleting and restoring for administrators only). Built for the menu's showing, in the report's
  // language; empty when the form has its popup menus switched off.
  platform::PopupMenu* Popup_Menu();
  O_Element* Selected_Element() const { return F_Selected_Element; }
  // The element (on the shown page) becomes the selection and is scrolled into sight.
  void Show_Element(O_Element* element);

 private:
  O_CustomReport* f_report = nullptr;
  O_Element* F_Selected_Element = nullptr;
  platform::PopupMenu* RepPopupMenu = nullptr;
  void Build_Menu();
  void Align_Selected(int alignment);
  void Hide_Selected();
  void Sort_Selected(bool descending);
  // The shown page was changed by hand: marked so, it is written again when written out.
  void Current_Page_Changed();
  // The font dialog for the element's item (or the element), the colour dialog for its item's user
  // colour, and for its row on the shown page.
  void Font_Selected();
  // The graph: offered on a text column's data cell (the numbers of its row, labelled by their
  // columns' titles) and on a number column's title (its cells on the page, labelled by the row's
  // first text cell); shown only when it found values.
  bool Graph_Offered() const;
  void Draw_Graph();
  void Color_Selected();
  void Color_Selected_Row();
  int f_press_x = -1, f_press_y = -1;
  bool F_Mouse_is_Down = false, F_Mouse_is_Sizing = false;
  // The split cursor a point on the element's draggable edge shows (the default cursor elsewhere).
  platform::Cursor Sizing_Cursor(const O_Element* element, int x, int y) const;
  bool Right_To_Left() const;
  // The form's report rebuilt after a layout change (the elements are new: nothing stays selected).
  void Rebuild();
  // The ranges from the page and the client size, positions kept within them; a view that follows
  // another one in a direction has no bar there.
  void Set_Ranges();
  // The page's size as the ranges count it (the form's zoom applied).
  int Range_Width() const;
  int Range_Height() const;
  O_ROForm* Report_Form() const;
  // The form told, so the views that follow this one repaint.
  void Scrolled(bool horizontal);
};

}  // namespace zyl
