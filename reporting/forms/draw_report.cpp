/*
 * Shows the current page of a report in a scrollable view and turns mouse, key and menu actions
 * into changes of the report. A press picks the element under the pointer, and the release or a
 * menu choice acts on that pick. Changes to a report item are recorded in the form's configuration
 * and the form refreshes the report; changes to a single element are marked on its page. The pick
 * is dropped after such a change, since its element may not survive a refresh. Views of one form
 * can share a scroll position, which is read and set on the view that leads in that direction.
 */
#include "reporting/forms/draw_report.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "controls/font_texts.h"
#include "dictionary/users.h"
#include "platform/ui/application.h"
#include "platform/ui/modal_host.h"
#include "platform/ui/canvas.h"
#include "platform/ui/keys.h"
#include "platform/ui/menus.h"
#include "reporting/forms/graph_form.h"
#include "reporting/forms/ro_form.h"
#include "reporting/output/report_config.h"
#include "foundation/sys_params.h"
#include "reporting/model/elements.h"
#include "reporting/model/rep_page.h"
#include "reporting/model/report.h"
#include "reporting/model/report_items.h"
#include "reporting/tables/rep_column.h"
#include "reporting/tables/rep_table.h"

namespace zyl {

using platform::ScrollBarKind;

namespace {
constexpr int kLine_Step = 20;  // report pixels per arrow key
// How near an edge (inside the element) the pointer counts as on it.
constexpr int kEdge_Pixels = 2;
}

O_DrawReport::O_DrawReport(platform::Component* owner) : platform::WinControl(owner) {
  set_scroll_bars(platform::ScrollBars::ssBoth);
  set_tab_stop(true);
  // A click on the page takes the keys there (the arrows scroll it, not a box of the toolbar).
  set_focus_on_click(true);
  set_wants(platform::WantKey::wkArrows, true);
  set_color(platform::Color(0xFFFFFF));
}

// Keeps a plain pointer, so the report must stay alive while it is shown here. Null is allowed and
// gives an empty range and a blank view.
void O_DrawReport::Report(O_CustomReport* report) {
  f_report = report;
  Adjust_Range();
  invalidate();
}

O_ROForm* O_DrawReport::Report_Form() const { return dynamic_cast<O_ROForm*>(parent_form()); }

// Outside a report form a view leads itself, so callers need no null check. The reference is not
// const because callers move the leader's bar through it.
O_DrawReport& O_DrawReport::Horz_Leader() const {
  const O_ROForm* form = Report_Form();
  return form ? form->Horz_Leader(*this) : const_cast<O_DrawReport&>(*this);
}

O_DrawReport& O_DrawReport::Vert_Leader() const {
  const O_ROForm* form = Report_Form();
  return form ? form->Vert_Leader(*this) : const_cast<O_DrawReport&>(*this);
}

// The views of a report form that follow another one in a direction show its position there.
int O_DrawReport::HScroll() const { return Horz_Leader().scroll_pos(ScrollBarKind::sbHorizontal); }
int O_DrawReport::VScroll() const { return Vert_Leader().scroll_pos(ScrollBarKind::sbVertical); }

int O_DrawReport::Range_Width() const {
  const O_ROForm* form = Report_Form();
  const double zoom = form ? form->ZoomPercent() / 100.0 : 1.0;
  return f_report ? static_cast<int>(f_report->NetReportWidth() / zoom) : 0;
}

int O_DrawReport::Range_Height() const {
  const O_ROForm* form = Report_Form();
  const double zoom = form ? form->ZoomPercent() / 100.0 : 1.0;
  return f_report ? static_cast<int>(f_report->ReportHeight / zoom) : 0;
}

void O_DrawReport::Set_Ranges() {
  // Only a view that leads its column (row) has a horizontal (vertical) bar of its own.
  const bool own_h = &Horz_Leader() == this, own_v = &Vert_Leader() == this;
  set_scroll_bars(own_h && own_v ? platform::ScrollBars::ssBoth
                  : own_h        ? platform::ScrollBars::ssHorizontal
                  : own_v        ? platform::ScrollBars::ssVertical
                                 : platform::ScrollBars::ssNone);
  // A following view gets a range of 0 in that direction, as its position comes from the leader
  // through HScroll and VScroll.
  set_scroll_range(ScrollBarKind::sbHorizontal, 0, own_h ? Range_Width() : 0, client_width());
  set_scroll_range(ScrollBarKind::sbVertical, 0, own_v ? Range_Height() : 0, client_height());
}

// The range depends on the client size, so it is set again on a resize. Adjust_Range is not used
// here because it would also throw the view back to its start.
void O_DrawReport::bounds_changed() {
  platform::WinControl::bounds_changed();
  Set_Ranges();
}

// The ranges come first, as the positions are placed within them. A right-to-left report starts at
// its right end: a range of 1000 in a view 600 wide starts at 400, and a page narrower than the
// view at 0.
void O_DrawReport::Adjust_Range() {
  Set_Ranges();
  set_scroll_pos(ScrollBarKind::sbVertical, 0);
  const bool rtl = f_report && Lang_Direction(f_report->Language()) == 0;
  set_scroll_pos(ScrollBarKind::sbHorizontal, rtl ? std::max(0, Range_Width() - client_width()) : 0);
}

void O_DrawReport::paint(platform::Canvas& canvas) {
  canvas.brush().color = f_report ? static_cast<platform::Color>(f_report->Report_Color()) : color();
  canvas.fill_rect(client_rect());
  if (!f_report) return;
  const T_Printing_Device device = f_report->Print_Device();
  // The background is already filled, so a report meant for the printer or Excel, or one without a
  // valid current page, leaves a plain area and no remains of the last drawing.
  if (device == T_Printing_Device::pdPrinter || device == T_Printing_Device::pdExcel) return;
  if (f_report->valid_page_no(f_report->Current_Page) != LOGIC_TRUE) return;
  const O_Rep_Page* page = f_report->Pages.Get_Item(f_report->Current_Page);
  page->Paint_Page(canvas, HScroll(), VScroll(), 1.0, 1.0, T_Printing_Device::pdScreen);
}

bool O_DrawReport::Right_To_Left() const { return f_report && Lang_Direction(f_report->Language()) == 0; }

// Answers the cursor and, through it, whether a press would size: callers take any cursor but
// crDefault as being on an edge. A column is sized at its trailing edge, the left one in a
// right-to-left report, and a free item at its bottom. With a right edge of 200, x from 197 to 199
// counts. Column elements return early, so they have no height edge.
platform::Cursor O_DrawReport::Sizing_Cursor(const O_Element* element, int x, int y) const {
  if (element == nullptr) return platform::Cursor::crDefault;
  const platform::Rect r = element->AdjustedRect(HScroll(), VScroll());
  if (dynamic_cast<const O_Rep_Column*>(element->Parent_Item) != nullptr) {
    const bool on_edge = Right_To_Left() ? x >= r.left && x <= r.left + kEdge_Pixels
                                         : x <= r.right - 1 && x >= r.right - 1 - kEdge_Pixels;
    return on_edge ? platform::Cursor::crSizeWE : platform::Cursor::crDefault;
  }
  if (element->Element_Parent == T_Element_Parent::epItem && y <= r.bottom - 1 && y >= r.bottom - 1 - kEdge_Pixels)
    return platform::Cursor::crSizeNS;
  return platform::Cursor::crDefault;
}

void O_DrawReport::mouse_move(platform::ShiftState shift, int x, int y) {
  platform::WinControl::mouse_move(shift, x, y);
  // While the button is down the state found at the press is kept; otherwise leaving the edge
  // during a drag would turn the sizing into a column move in mouse_up.
  if (F_Mouse_is_Down) return;
  const platform::Cursor c = Sizing_Cursor(Element_At(x, y), x, y);
  F_Mouse_is_Sizing = c != platform::Cursor::crDefault;
  set_cursor(c);
}

void O_DrawReport::Rebuild() {
  // Cleared before the refresh, which generates the pages again, so that no later action uses an
  // element of the old pages.
  F_Selected_Element = nullptr;
  if (auto* form = dynamic_cast<O_ROForm*>(parent_form()))
    form->Refresh_Report();
  else
    invalidate();
}

// Ends the action begun in mouse_down, trying in turn a column's new width, a column's new place
// and a free item's new height. A plain click on a column reaches the second case and changes
// nothing, because the drop target is the column itself.
void O_DrawReport::mouse_up(platform::MouseButton button, platform::ShiftState shift, int x, int y) {
  platform::WinControl::mouse_up(button, shift, x, y);
  const bool sizing = F_Mouse_is_Sizing;
  F_Mouse_is_Down = false;
  if (button != platform::MouseButton::mbLeft || !F_Selected_Element || !f_report) return;
  auto* form = dynamic_cast<O_ROForm*>(parent_form());
  O_Element* selected = F_Selected_Element;
  const platform::Rect r = selected->AdjustedRect(HScroll(), VScroll());
  auto* column = dynamic_cast<O_Rep_Column*>(selected->Parent_Item);
  const auto record = [form](O_Rep_Custom_Item& item) {
    if (form) form->Rep_Config_Class().Put_Item(item);
  };
  if (column != nullptr && sizing) {
    // The trailing edge follows the pointer: the width in design pixels, through the table's ratio.
    const o_rep_table_abs* table = column->Table();
    const double ratio = table != nullptr && table->Get_Columns_Ratio() > 0 ? table->Get_Columns_Ratio() : 1.0;
    // Measured from the edge that stays put, the right one in a right-to-left report. A distance
    // of 60 with a ratio of 0.5 gives a design width of 120; a release on or beyond the fixed edge
    // is ignored.
    const int distance = Right_To_Left() ? r.right - x : x - r.left;
    F_Mouse_is_Sizing = false;
    if (distance <= 0) return;
    column->Width = static_cast<int>(std::lround(distance / ratio));
    record(*column);
    Rebuild();
    return;
  }
  if (column != nullptr) {
    // Dropped on another column of the table: it takes the place next to that column.
    O_Element* target = Element_At(x, y);
    auto* onto = target ? dynamic_cast<O_Rep_Column*>(target->Parent_Item) : nullptr;
    if (onto == nullptr || onto == column || onto->Table() != column->Table()) return;
    if (column->Column_Order() == onto->Column_Order()) return;
    // A column dragged forward goes one past the target, one dragged back goes one before it:
    // order 2 dropped on 5 becomes 6, order 5 dropped on 2 becomes 1.
    column->Column_Order(column->Column_Order() < onto->Column_Order() ? onto->Column_Order() + 1
                                                                       : onto->Column_Order() - 1);
    // The new order is just a number until the table sorts by it, which has to happen before the
    // report is rebuilt.
    if (o_rep_table_abs* table = column->Table()) table->Sort_Columns();
    record(*column);
    Rebuild();
    return;
  }
  if (sizing && selected->Element_Parent == T_Element_Parent::epItem && y > r.top) {
    // The bottom edge follows the pointer.
    const int change = y - r.bottom;
    F_Mouse_is_Sizing = false;
    if (auto* item = dynamic_cast<O_Rep_Custom_Item*>(selected->Parent_Item)) {
      // With the bottom at 130 and a release at 110 the change is -20, so a height of 30 becomes
      // 10. The floor of 1 keeps the height positive.
      item->Height = std::max(1, item->Height + change);
      record(*item);
    }
    Rebuild();
  }
}

void O_DrawReport::mouse_down(platform::MouseButton button, platform::ShiftState shift, int x, int y) {
  // Kept for dbl_click, which is given no position of its own.
  f_press_x = x;
  f_press_y = y;
  F_Selected_Element = Element_At(x, y);
  if (f_report) {
    // A press on empty ground passes null, so the report drops its earlier selection together with
    // the view.
    f_report->Select_Element(F_Selected_Element);
    invalidate();
  }
  if (button == platform::MouseButton::mbLeft) {
    F_Mouse_is_Down = true;
    // A press on a draggable edge starts sizing even without resting there first.
    F_Mouse_is_Sizing = Sizing_Cursor(F_Selected_Element, x, y) != platform::Cursor::crDefault;
  }
  platform::WinControl::mouse_down(button, shift, x, y);
  // The menu of the element under the pointer shows on the desktop's context-menu request that
  // follows the press; shown here as well, the request would go on to the form's own menu after it.
  if (button == platform::MouseButton::mbRight) set_popup_menu(Popup_Menu());
}

platform::PopupMenu* O_DrawReport::Popup_Menu() {
  auto* form = dynamic_cast<O_ROForm*>(parent_form());
  // Build_Menu relies on these checks: it uses the report and the form without testing them again.
  if (!f_report || !form || form->no_popup_menu()) return nullptr;
  Build_Menu();
  return RepPopupMenu;
}

void O_DrawReport::Build_Menu() {
  // Built anew for each request, because the captions and the offered entries depend on the
  // language, the picked element, the user and the loaded configuration. A pointer from an earlier
  // Popup_Menu call is no longer valid after this.
  delete RepPopupMenu;
  RepPopupMenu = new platform::PopupMenu(this);
  auto* form = dynamic_cast<O_ROForm*>(parent_form());
  const bool latin = Lang_Direction(f_report->Language()) != 0;
  RepPopupMenu->set_right_to_left(!latin);
  // An entry without an action, such as a separator or the parent of the alignments, gets no click
  // handler. The actions read the picked element when clicked, not when the menu is built.
  const auto add = [&](const char* id, const char* acaption, const char* lcaption, std::function<void()> act) {
    platform::MenuItem* item = RepPopupMenu->add(id, latin ? lcaption : acaption);
    if (act) item->on_click = [act](platform::Component&) { act(); };
    return item;
  };
  add("_REP_DEL_ITEM", "حذف ", "Delete Item", [this] { Hide_Selected(); });
  platform::MenuItem* align = add("_REP_ALIFN", "محاذاه", "Align Item", nullptr);
  const auto add_align = [&](const char* id, const char* acaption, const char* lcaption, int alignment) {
    align->add(id, latin ? lcaption : acaption)->on_click = [this, alignment](platform::Component&) {
      Align_Selected(alignment);
    };
  };
  // The alignment codes are 0 for left, 1 for right and 2 for centre, so they do not follow the
  // order of the entries.
  add_align("_REP_LALIGN", "شمال", "Align Left", 0);
  add_align("_REP_CALIGN", "وسط", "Align Center", 2);
  add_align("_REP_RALIGN", "يمين", "Align Right", 1);
  add("_REP_FORN", "بنط ", "Font", [this] { Font_Selected(); });
  add("_REP_BG_COLOR", "لون الخلفية ", "Background Color", [this] { Color_Selected(); });
  add("_REP_BG_ROW_COLOR", "لون  الصف خلفية ", "Background Row Color", [this] { Color_Selected_Row(); });
  add("_REP_SEPARATOR_01", "-", "-", nullptr);
  if (form->Internal_Mail_In_Use()) {
    add("_REP_DUREVE_SEND", "بريد", "Dureve", [form] { form->Dureve_Send(); });
    add("_REP_SEPARATOR_10", "-", "-", nullptr);
  }
  // The graph: of a row's numbers from a text column's cell, of a number column's cells from its
  // header.
  add("_REP_DRAW_GRAPH", "رسم بياني", "Graph", [this] { Draw_Graph(); })->set_enabled(Graph_Offered());
  // Sorting a table by a column: offered on a column header, in a report without active groups.
  const bool header = F_Selected_Element && F_Selected_Element->Element_Parent == T_Element_Parent::epColumnHeader;
  const bool sortable = header && f_report->has_active_group() != LOGIC_TRUE;
  add("_SORT_ASCENDING", "ترتيب تصاعدي", "Sort Ascending", [this] { Sort_Selected(false); })->set_visible(sortable);
  add("_SORT_DESCENDING", "ترتيب تنازلي", "Sort Descending", [this] { Sort_Selected(true); })->set_visible(sortable);
  add("_REP_SEPARATOR_02", "-", "-", nullptr);
  const bool admin = Current_User().Is_Admin() == LOGIC_TRUE;
  TRep_Config& config = form->Rep_Config_Class();
  const bool loaded = config.Rec_Exist == LOGIC_TRUE;
  // Counts as the default only when a record is loaded and marked so. Plain Save is then disabled,
  // which leaves Save Default, an administrator's entry, for changing it.
  const bool is_default = loaded && Trim_Text(config.Get("DEFAULT_REP")) == "1";
  if (admin)
    add("_REP_SAVE_NEW", "حفظ جديد", "Save New", [form] {
      form->Rep_Config_Class().Init_Data();
      form->Rep_Config_Class().Init_Rec_Info();
      form->Save_Rep_Config();
    });
  if (admin) add("_REP_SAVE_DEF", "حفظ قياسى", "Save Default", [form] { form->Save_Default_Rep_Config(); });
  add("_REP_SAVE_NORMAL", "حفظ", "Save", [form] { form->Save_Rep_Config(); })->set_enabled(loaded && !is_default);
  if (admin) add("_REP_DELETE", "ألغاء المحددات", "Delete Rep. Config.", [form] { form->Delete_Rep_Config(); });
  add("_REP_LOAD_NORMAL", "تحميل", "Load", [form] { form->Load_Rep_Config(); });
  add("_REP_LOAD_DEF", "تحميل قياسى", "Load Default", [form] { form->Load_Rep_Defaults(); })->set_enabled(!is_default);
  if (admin) add("_REP_RESTORE", "إعادة", "Restore Defaults", [form] { form->Restore_Rep_Design(); });
}

namespace {

bool Is_Number_Column(const O_Rep_Column& column) { return column.Data_Type == T_Data_Type::IS_NUMBER; }

}  // namespace

// Draw_Graph checks the kind of the picked element but not its column's data type, so this test is
// what keeps the graph from being offered on a number cell or a text column's header.
bool O_DrawReport::Graph_Offered() const {
  if (!F_Selected_Element) return false;
  const auto* column = dynamic_cast<const O_Rep_Column*>(F_Selected_Element->Parent_Item);
  if (column == nullptr) return false;
  const T_Element_Parent kind = F_Selected_Element->Element_Parent;
  return (kind == T_Element_Parent::epColumnData && !Is_Number_Column(*column)) ||
         (kind == T_Element_Parent::epColumnHeader && Is_Number_Column(*column));
}

// Gathers titles and name and value pairs from the current page alone, so a table running over
// several pages is graphed by the part in view. Without a value no window opens.
void O_DrawReport::Draw_Graph() {
  auto* form = dynamic_cast<O_ROForm*>(parent_form());
  if (!F_Selected_Element || !form || !f_report || f_report->valid_page_no(f_report->Current_Page) != LOGIC_TRUE)
    return;
  const O_Element& selected = *F_Selected_Element;
  auto* column = dynamic_cast<O_Rep_Column*>(selected.Parent_Item);
  if (column == nullptr) return;
  const T_Language language = f_report->Language();
  // A cell's text: its first-language value when the report reads in the system's first language.
  const auto text_of = [language](const O_Element& e) {
    return language == Get_Lang1() ? e.Arabic_Value.AsText() : e.Latin_Value().AsText();
  };
  const auto caption_of = [language](O_Rep_Column& c) { return c.Get_Header_Caption().Get(language); };
  // Also guards the cast in the row graph below: an element passing this test has a column as its
  // parent item, so the result can be dereferenced.
  const auto number_cell = [](const O_Element& e) {
    const auto* c = dynamic_cast<const O_Rep_Column*>(e.Parent_Item);
    return e.Element_Parent == T_Element_Parent::epColumnData && e.Is_Visible() == LOGIC_TRUE && c != nullptr &&
           Is_Number_Column(*c);
  };
  TO_Graph_Rep_Tbl_Data graph(nullptr, form->session_id(), language);
  graph.Clear_Values();
  graph.Add_Title(form->Title().Get(language));
  const O_Rep_Page& page = *f_report->Pages.Get_Item(f_report->Current_Page);
  if (selected.Element_Parent == T_Element_Parent::epColumnData) {
    graph.Add_Title(caption_of(*column) + " : " + text_of(selected));
    for (int i = 0; i < page.Element_Count(); ++i) {
      const O_Element& e = *page.Get_Element(i);
      // The table must match as well as the row number, so that cells of another table on the page
      // stay out of the graph.
      if (e.Row_No() != selected.Row_No() || e.Parent_Table != selected.Parent_Table || !number_cell(e)) continue;
      graph.Add_Value(caption_of(*dynamic_cast<O_Rep_Column*>(e.Parent_Item)), e.Latin_Value().AsNum());
    }
  } else if (selected.Element_Parent == T_Element_Parent::epColumnHeader) {
    graph.Add_Title(caption_of(*column));
    // The rows are named by the table's first text column (the column itself when it has none).
    O_Rep_Column* label_column = column;
    if (o_rep_table_abs* table = column->Table())
      for (int c = 0; c < table->Column_Count(); ++c)
        if (O_Rep_Column* candidate = table->Get_Column(c); candidate->Data_Type == T_Data_Type::IS_TEXT) {
          label_column = candidate;
          break;
        }
    // The page is searched again for the label of each number, so the work grows with the square
    // of the element count. A row without a label cell adds its value under an empty name.
    for (int i = 0; i < page.Element_Count(); ++i) {
      const O_Element& e = *page.Get_Element(i);
      if (e.Parent_Item != column || !number_cell(e)) continue;
      std::string label;
      for (int j = 0; j < page.Element_Count(); ++j)
        if (const O_Element& l = *page.Get_Element(j); l.Parent_Item == label_column && l.Row_No() == e.Row_No() &&
                                                       l.Element_Parent == T_Element_Parent::epColumnData) {
          label = text_of(l);
          break;
        }
      graph.Add_Value(label, e.Latin_Value().AsNum());
    }
  }
  if (graph.Values_Count() > 0) graph.show_modal();
}

void O_DrawReport::Hide_Selected() {
  auto* form = dynamic_cast<O_ROForm*>(parent_form());
  if (!F_Selected_Element || !form) return;
  // For a table cell the parent item is its column, so hiding one cell hides the whole column and
  // records that. Without such an item the single element is hidden, and nothing goes into the
  // configuration.
  if (auto* item = dynamic_cast<O_Rep_Custom_Item*>(F_Selected_Element->Parent_Item)) {
    item->Item_Mode(T_Rep_Item_Mode::imHidden);
    form->Rep_Config_Class().Put_Item(*item);
  } else {
    F_Selected_Element->Element_Mode(T_Rep_Item_Mode::imHidden);
    Current_Page_Changed();
  }
  F_Selected_Element = nullptr;
  form->Refresh_Report();
}

void O_DrawReport::Align_Selected(int alignment) {
  auto* form = dynamic_cast<O_ROForm*>(parent_form());
  if (!F_Selected_Element || !form) return;
  F_Selected_Element->Alignment(alignment);
  Current_Page_Changed();
  if (auto* item = dynamic_cast<O_Rep_Custom_Item*>(F_Selected_Element->Parent_Item)) {
    // Title and footer alignment are kept apart from that of the data, so aligning a column's
    // title leaves its cells as they were.
    if (F_Selected_Element->Element_Parent == T_Element_Parent::epColumnHeader)
      item->Header_Alignment(alignment);
    else if (F_Selected_Element->Element_Parent == T_Element_Parent::epColumnFooter)
      item->Footer_Alignment(alignment);
    else
      item->Alignment = static_cast<std::uint8_t>(alignment);
    form->Rep_Config_Class().Put_Item(*item);
  }
  F_Selected_Element = nullptr;
  form->Refresh_Report();
}

void O_DrawReport::Font_Selected() {
  auto* form = dynamic_cast<O_ROForm*>(parent_form());
  if (!F_Selected_Element || !form) return;
  O_Element& element = *F_Selected_Element;
  const T_Element_Parent kind = element.Element_Parent;
  auto* item = dynamic_cast<O_Rep_Custom_Item*>(element.Parent_Item);
  TRep_Config& config = form->Rep_Config_Class();
  platform::Font font;
  // The dialog opens with the font in use: for an item, the configuration's font for this kind of
  // element, otherwise the element's own. Cancelling returns before anything is changed.
  if (item != nullptr)
    config.Get_Item_Font(item->Name, kind, font);
  else
    font.assign(static_cast<const t_font&>(element.Font));
  if (!platform::Application::instance().modal_host().choose_font(font)) return;
  if (item == nullptr) {
    element.Font.assign(font);
    Current_Page_Changed();
    F_Selected_Element = nullptr;
    invalidate();
    return;
  }
  item->Font.assign(font);
  // Table cells share the table's fonts: a cell or footer changes the data font, a title the header
  // font, a group header the group font; a free item keeps its own.
  switch (kind) {
    case T_Element_Parent::epColumnData:
    case T_Element_Parent::epColumnFooter: config.Set("TBL_DATA_FONT", font_to_text(font)); break;
    case T_Element_Parent::epColumnHeader: config.Set("TBL_HEADER_FONT", font_to_text(font)); break;
    case T_Element_Parent::epGroupHeader: config.Set("GRP_HEADER_FONT", font_to_text(font)); break;
    case T_Element_Parent::epGroupFooter: break;
    default: config.Put_Item(*item); break;
  }
  Rebuild();
}

void O_DrawReport::Color_Selected() {
  auto* form = dynamic_cast<O_ROForm*>(parent_form());
  if (!F_Selected_Element || !form) return;
  platform::Color color = static_cast<platform::Color>(F_Selected_Element->Color());
  if (!platform::Application::instance().modal_host().choose_color(color)) return;
  // An item keeps the colour as the user's own and is recorded, and the report is rebuilt with it.
  // A lone element is coloured in place, where marking the page and repainting are enough.
  if (auto* item = dynamic_cast<O_Rep_Custom_Item*>(F_Selected_Element->Parent_Item)) {
    item->F_User_Color = static_cast<T_Color>(color);
    form->Rep_Config_Class().Put_Item(*item);
    Rebuild();
    return;
  }
  F_Selected_Element->Color(static_cast<T_Color>(color));
  Current_Page_Changed();
  F_Selected_Element = nullptr;
  invalidate();
}

// A page changed here is written again when the page list writes it out.
void O_DrawReport::Current_Page_Changed() {
  if (f_report != nullptr && f_report->valid_page_no(f_report->Current_Page) == LOGIC_TRUE)
    f_report->Pages.Get_Item(f_report->Current_Page)->Changed();
}

// The row's colour is the shown pages' only: it is not recorded, and the pages are repainted rather
// than generated again (a new generation would drop it).
void O_DrawReport::Color_Selected_Row() {
  if (!F_Selected_Element || !f_report) return;
  platform::Color color = static_cast<platform::Color>(F_Selected_Element->Color());
  if (!platform::Application::instance().modal_host().choose_color(color)) return;
  O_Element& element = *F_Selected_Element;
  element.Color(static_cast<T_Color>(color));
  // With row information one write sets the row's colour. Without it, the visible elements of the
  // current page with the same row number are coloured one by one.
  if (element.Row_Info != nullptr) {
    element.Row_Info->Color = static_cast<T_Color>(color);
  } else if (f_report->valid_page_no(f_report->Current_Page) == LOGIC_TRUE) {
    O_Rep_Page& page = *f_report->Pages.Get_Item(f_report->Current_Page);
    for (int i = 0; i < page.Element_Count(); ++i)
      if (O_Element* e = page.Get_Element(i); e->Is_Visible() == LOGIC_TRUE && e->Row_No() == element.Row_No())
        e->Color(static_cast<T_Color>(color));
  }
  Current_Page_Changed();
  F_Selected_Element = nullptr;
  invalidate();
}

void O_DrawReport::Sort_Selected(bool descending) {
  if (!F_Selected_Element || !F_Selected_Element->Parent_Item) return;
  const auto* table = dynamic_cast<const Element_Band_Hooks*>(F_Selected_Element->Parent_Table);
  if (!table) return;
  // Reorders the pages already generated, so a repaint is enough. The order is not put into the
  // configuration.
  f_report->Pages.sort_table_pages(table, F_Selected_Element->Parent_Item, descending ? LOGIC_TRUE : LOGIC_FALSE);
  F_Selected_Element = nullptr;
  invalidate();
}

void O_DrawReport::dbl_click() {
  platform::WinControl::dbl_click();
  // Looked up again at the press position, because the selected element may have been cleared by a
  // rebuild since the press.
  if (O_Element* element = Element_At(f_press_x, f_press_y)) element->Do_Double_Click();
}

// Takes view coordinates, as the rectangles are shifted by the scroll position. The first match in
// page order wins where elements overlap, and an element without a parent item cannot be picked.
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
  // Left and Right move a line, or to the end with Ctrl alone, and ignore other modifiers. Up and
  // Down move a line when plain and go to the end with any modifier.
  const bool plain = shift.keys().empty();
  const bool ctrl_only = shift.keys() == platform::ShiftState(platform::Shift::ssCtrl);
  const int h = HScroll(), v = VScroll();
  // A view that follows another one in a direction scrolls it there.
  O_DrawReport& h_view = Horz_Leader();
  O_DrawReport& v_view = Vert_Leader();
  // The end is reckoned with the leader's client size, since its bar is the one moved: a range of
  // 1000 in a view of 400 ends at 600.
  const int h_end = std::max(0, Range_Width() - h_view.client_width());
  const int v_end = std::max(0, Range_Height() - v_view.client_height());
  bool moved = true;
  if (key == vk::kLeft && (plain || ctrl_only))
    h_view.set_scroll_pos(ScrollBarKind::sbHorizontal, ctrl_only ? 0 : std::max(0, h - kLine_Step));
  else if (key == vk::kRight && (plain || ctrl_only))
    h_view.set_scroll_pos(ScrollBarKind::sbHorizontal, ctrl_only ? h_end : std::min(h_end, h + kLine_Step));
  else if (key == vk::kUp)
    v_view.set_scroll_pos(ScrollBarKind::sbVertical, plain ? std::max(0, v - kLine_Step) : 0);
  else if (key == vk::kDown)
    v_view.set_scroll_pos(ScrollBarKind::sbVertical, plain && v < v_end ? std::min(v_end, v + kLine_Step) : v_end);
  else
    moved = false;
  if (moved) Scrolled(key == vk::kLeft || key == vk::kRight);
  platform::WinControl::key_down(key, shift);
}

// The bars move the view: their arrows a line, a click beside the thumb a view's height (width),
// a drag where it is dropped. The bar's thumb is put where the view went.
void O_DrawReport::scroll(ScrollBarKind kind, platform::ScrollCode code, int pos) {
  const bool horizontal = kind == ScrollBarKind::sbHorizontal;
  // The view's own bar is read without asking for the leader, because a view that follows in this
  // direction has no bar to scroll.
  const int current = scroll_pos(kind);
  const int page = horizontal ? client_width() : client_height();
  const int end = std::max(0, (horizontal ? Range_Width() : Range_Height()) - page);
  // A page step keeps one line of the old view in sight: a view of 400 moves by 380. In a view of
  // 40 or less it falls back to a line of 20.
  const int to = platform::scroll_target(code, current, pos, kLine_Step, std::max(kLine_Step, page - kLine_Step), end);
  if (to != current) set_scroll_pos(kind, to);
  platform::WinControl::scroll(kind, code, pos);
  Scrolled(horizontal);
}

// The wheel scrolls three lines a notch (sideways with Shift), the view leading this one in that
// direction included.
void O_DrawReport::mouse_wheel(platform::ShiftState shift, int delta, int x, int y, bool& handled) {
  (void)x;
  (void)y;
  const bool horizontal = shift.keys() == platform::ShiftState(platform::Shift::ssShift);
  O_DrawReport& view = horizontal ? Horz_Leader() : Vert_Leader();
  const ScrollBarKind kind = horizontal ? ScrollBarKind::sbHorizontal : ScrollBarKind::sbVertical;
  const int current = horizontal ? HScroll() : VScroll();
  const int end = horizontal ? std::max(0, Range_Width() - view.client_width())
                             : std::max(0, Range_Height() - view.client_height());
  // 120 makes a notch, and a smaller turn counts as one by its sign: 240 gives 2, 30 gives 1 and
  // -30 gives -1. A positive turn goes towards the start, so one notch takes position 100 to 40.
  const int notches = delta / 120 != 0 ? delta / 120 : (delta > 0 ? 1 : delta < 0 ? -1 : 0);
  const int to = std::clamp(current - notches * 3 * kLine_Step, 0, end);
  // Set before the early return, so a turn at the end of the range counts as handled too.
  handled = true;
  if (to == current) return;
  view.set_scroll_pos(kind, to);
  Scrolled(horizontal);
}

// Called after a position has been set. The form is given this view and takes over from there;
// without a form the view repaints itself.
void O_DrawReport::Scrolled(bool horizontal) {
  O_ROForm* form = Report_Form();
  if (!form) return invalidate();
  horizontal ? form->HScrolled(*this) : form->VScrolled(*this);
}

// Null clears the pick and repaints without scrolling.
void O_DrawReport::Show_Element(O_Element* element) {
  F_Selected_Element = element;
  if (element != nullptr) {
    // Scrolled (by the views that lead this one) so that the element stands inside the client area.
    const platform::Rect r = element->AdjustedRect(0, 0);
    O_DrawReport& h_view = Horz_Leader();
    O_DrawReport& v_view = Vert_Leader();
    const int h = HScroll(), v = VScroll();
    // The rectangle was taken at scroll 0, so it compares directly with the scroll position. An
    // element not wholly in view is brought to 10 pixels from the left, or a third of the height
    // from the top: a top of 900 in a view 300 high scrolls to 800.
    if (r.left < h || r.right > h + client_width()) {
      h_view.set_scroll_pos(ScrollBarKind::sbHorizontal, std::max(0, r.left - 10));
      h_view.Scrolled(true);
    }
    if (r.top < v || r.bottom > v + client_height()) {
      v_view.set_scroll_pos(ScrollBarKind::sbVertical, std::max(0, r.top - client_height() / 3));
      v_view.Scrolled(false);
    }
  }
  invalidate();
}

}  // namespace zyl
