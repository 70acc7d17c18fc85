// The data-bound grid's navigation, row marks, layout switch and popup menu.

#include <string>
#include <vector>

#include "dictionary/ctrl_security.h"
#include "dictionary/perms.h"
#include "foundation/captions.h"
#include "grids/form_ctrl_security.h"
#include "grids/grid_add_def_col.h"
#include "grids/grid_excel.h"
#include "grids/grid_load_columns_form.h"
#include "foundation/basic_session.h"
#include "foundation/text.h"
#include "grids/data_grid.h"

namespace zyl {

namespace {
// These two modes make Enable_Popup_Items switch off the clear, delete and insert commands, while
// the other items keep their own rules.
bool display_only(T_Control_Mode mode) {
  return mode == T_Control_Mode::CONTROL_IS_DISPLAYED || mode == T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Tab columns and stop rows

int O_Grid::Next_Tab_Col(int col) {
  // Tab stops are asked for the current row, since the same column may be a stop in one row and
  // not in another. Passing -1 as col finds the row's first stop.
  const int row = Current_Row();
  for (int c = col + 1; c < columncount(); ++c)
    if (get_column(c)->Is_Cell_Tab_Stop(row) == '1') return c;
  // The wrap runs from column 0 up to and including col itself. A result that is not greater than
  // col therefore tells the caller that no stop is left to the right: with stops at 1 and 3,
  // starting from 3 gives 1.
  for (int c = 0; c <= col && c < columncount(); ++c)
    if (get_column(c)->Is_Cell_Tab_Stop(row) == '1') return c;
  return -1;
}

int O_Grid::Prev_Tab_Col(int col) {
  const int row = Current_Row();
  for (int c = col - 1; c >= 0; --c)
    if (get_column(c)->Is_Cell_Tab_Stop(row) == '1') return c;
  // The mirror of Next_Tab_Col: a result of col or more means that no stop is left on the left
  // side. Passing columncount() finds the row's last stop, and this second loop then has nothing
  // to do.
  for (int c = columncount() - 1; c >= col && c >= 0; --c)
    if (get_column(c)->Is_Cell_Tab_Stop(row) == '1') return c;
  return -1;
}

int O_Grid::First_Row() const {
  // The result has two special values: 0 for a grid without rows, and Row_Count() + 1 when rows
  // exist but none can take the cursor. Callers must compare it with Row_Count() before they use
  // it as a row.
  if (Row_Count() == 0) return 0;
  auto* self = const_cast<O_Grid*>(this);
  for (int r = 1; r <= Row_Count(); ++r)
    if (self->Row_Can_Stopped(r) == '1' && Row_Mode_Is_Hidden(r) == '0') return r;
  return Row_Count() + 1;
}

// ---------------------------------------------------------------------------------------------
// Steps

T_Logic O_Grid::Step_Down() {
  // The flag describes the latest step only, so it is cleared first and set again only where the
  // cursor has run into the end of the grid.
  f_hit_bottom = '0';
  // Hidden rows at the end do not count as the bottom. When every row is hidden, last ends at 0.
  int last = Row_Count();
  while (last >= 1 && Row_Mode_Is_Hidden(last) == '1') --last;
  const int current = Current_Row();
  int target = 0;
  if (current < last) {
    for (int r = current + 1; r <= last && target == 0; ++r)
      if (Row_Can_Stopped(r) == '1') target = r;
    // Rows follow, but none of them can take the cursor. Without Append the last shown row is
    // scrolled into view and the cursor leaves the grid; with Append a new entry row becomes the
    // target.
    if (target == 0) {
      if (Append != '1') {
        Set_Last_Visible_Row(last);
        f_hit_bottom = '1';
        Go_Out();
        return '0';
      }
      // A refused append leaves the cursor where it is and does not report the bottom as hit.
      if (Can_Append_Row() != '1') return '0';
      target = Add_Empty_Row();
      Request_Data_Paint();
    }
  } else if (Empty_Row(current) == '0' && Append == '1') {
    // Only a limit above 1 counts as a limit here. With Max_Entry_Lines at 5, a step down from a
    // filled row 4 may append row 5, but from a filled row 5 the cursor goes out instead.
    if (Max_Entry_Lines > 1 && last >= Max_Entry_Lines) {
      f_hit_bottom = '1';
      Go_Out();
      return '0';
    }
    if (Can_Append_Row() != '1') {
      // The current row may lie below last when the rows at the end are hidden; the cursor goes
      // out only when it stands exactly on the last shown row.
      if (last == current) Go_Out();
      return '0';
    }
    target = Add_Empty_Row();
    Request_Data_Paint();
  } else {
    // Reached on the last row when it is still empty or Append is off, so an empty entry row is
    // never followed by a second one from here.
    f_hit_bottom = '1';
    Go_Out();
    return '0';
  }
  Go_To_Row(Current_Col(), target);
  return '1';
}

T_Logic O_Grid::Step_Up() {
  f_hit_top = '0';
  Go_In();
  const int current = Current_Row();
  // When no row can take the cursor, First_Row() is past the end, so this branch is taken from
  // every row.
  if (current <= First_Row()) {
    // The rows above the first stop row cannot be entered but can still be scrolled into view:
    // with the cursor on row 3 as the first stop, row 2 becomes the first visible row.
    if (current > 1) First_Visible_Row(current - 1);
    f_hit_top = '1';
    Go_Out();
    Paint_If_Needed();
    return '0';
  }
  for (int r = current - 1; r >= 1; --r)
    if (Row_Can_Stopped(r) == '1') {
      Go_To_Row(Current_Col(), r);
      return '1';
    }
  return '0';
}

T_Logic O_Grid::Move_Next() {
  const int col = Current_Col();
  const int next = Next_Tab_Col(col);
  // Only a stop further right keeps the cursor in this row. With stops at 1 and 4, column 1 leads
  // to 4, while column 4 gets the wrapped result 1 and steps down instead.
  if (next > col) {
    Go_To_Row(next, Current_Row());
    return '1';
  }
  // The last tab-stop column: the first one of the next stop row.
  const int first = Next_Tab_Col(-1);
  // The column was worked out on the row being left, whereas Current_Row() is read after the step
  // and gives the new row. If Step_Down refuses, the column stays as it was.
  if (Step_Down() == '1' && first >= 0) Go_To_Row(first, Current_Row());
  return '1';
}

T_Logic O_Grid::Move_Prev() {
  const int col = Current_Col();
  const int prev = Prev_Tab_Col(col);
  if (prev >= 0 && prev < col) {
    Go_To_Row(prev, Current_Row());
    return '1';
  }
  if (Step_Up() == '1') {
    // Asked after the step, so the last stop is that of the row just reached.
    const int last = Prev_Tab_Col(columncount());
    if (last >= 0) Go_To_Row(last, Current_Row());
  }
  return '1';
}

T_Logic O_Grid::Move_PgUp() {
  const int page = Height_In_Rows();
  // With row 1 already in view there is nothing to scroll, so the cursor goes to the first stop
  // row, provided that one exists and PreValid_Cell accepts the cell.
  if (First_Visible_Row() == 1) {
    const int first = First_Row();
    if (first <= Row_Count() && PreValid_Cell(Current_Col_Id(), first) == '1') Go_To_Row(Current_Col(), first);
    return '1';
  }
  // The offset keeps the cursor at the same height in the view. With a page of 10, first visible
  // row 21 and cursor on 24, the offset is 3, the view moves to 11 and the cursor to 14. It must
  // be taken before the view scrolls.
  const int offset = Current_Row() - First_Visible_Row();
  First_Visible_Row(std::max(1, First_Visible_Row() - page));
  int target = First_Visible_Row() + offset;
  if (target < 1) target = First_Row();
  Go_To_Row(Current_Col(), std::min(target, Row_Count()));
  return '1';
}

T_Logic O_Grid::Move_PgDn() {
  const int page = Height_In_Rows();
  if (Last_Visible_Row() < Row_Count()) {
    // As in Move_PgUp, the offset is taken before scrolling. With 30 rows, a page of 10, first
    // visible row 15 and cursor on 18, the view moves to 25 and the cursor to 28; both are capped
    // at Row_Count().
    const int offset = Current_Row() - First_Visible_Row();
    First_Visible_Row(std::min(Row_Count(), First_Visible_Row() + page));
    Go_To_Row(Current_Col(), std::min(Row_Count(), First_Visible_Row() + offset));
  } else {
    Go_To_Row(Current_Col(), Last_Visible_Row());
  }
  return '1';
}

T_Logic O_Grid::Move_Top() {
  const int first = First_Row();
  // A first row past the end means that no row can take the cursor, so neither the view nor the
  // cursor moves.
  if (first > Row_Count()) return '1';
  First_Visible_Row(first);
  Go_To_Row(Current_Col(), first);
  return '1';
}

T_Logic O_Grid::Move_Bottom() {
  int last = Row_Count();
  while (last >= 1 && Row_Mode_Is_Hidden(last) == '1') --last;
  // Every row is hidden or there are none, so there is nowhere to go.
  if (last < 1) return '1';
  Set_Last_Visible_Row(last);
  Go_To_Row(Current_Col(), last);
  return '1';
}

void O_Grid::Move_Home() {
  const int first = Next_Tab_Col(-1);
  if (first >= 0) Go_To_Row(first, Current_Row());
}

void O_Grid::Move_End() {
  const int last = Prev_Tab_Col(columncount());
  if (last >= 0) Go_To_Row(last, Current_Row());
}

// ---------------------------------------------------------------------------------------------
// Going to a cell

T_Logic O_Grid::Go_To_Location(int col, int row) {
  // This mode has its own handling in the base class; the search for a tab stop below is not used
  // for it.
  if (Ctrl_Mode() == T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP) return O_Custom_Grid::Go_To_Location(col, row);
  if (Has_Active_Row() != '1' || col < 0) return '0';
  // A walk over cells that are no stops ends after one appended row at most.
  for (int guard = 0; guard <= columncount() * 2 + 2; ++guard) {
    // Running past the last column continues at the first column of the next row.
    if (col >= columncount()) {
      col = 0;
      ++row;
    }
    if (row > Row_Count()) {
      // A row is appended only behind a filled last row. The fresh row is empty, so unless adding
      // it fills it, a walk that finds no stop there ends at the return below.
      if (Row_Count() >= 1 && Empty_Row(Row_Count()) == '0' && Append == '1') {
        Add_Empty_Row();
        row = Row_Count();
      } else {
        return '0';
      }
    }
    if (row < 1) return '0';
    // An inactive row is not searched for stops; the base class's own walk takes over from this
    // cell.
    if (Get_Active_Row(row) == '0') return Go_To_next_Location(col, row);
    if (get_column(col)->Is_Cell_Tab_Stop(row) == '1') break;
    ++col;
  }
  // The loop can also end because its guard ran out, with col possibly past the last column, so
  // the target is checked again before it is used.
  if (col >= columncount() || get_column(col)->Is_Cell_Tab_Stop(row) != '1') return '0';
  // The cursor is already in this cell and has not left the grid, so the focus is given again
  // without validating anything.
  if (Out() == '0' && col == Current_Col() && row == Current_Row()) {
    After_Move();
    return '0';
  }
  Go_In();
  if (col != Current_Col() || row != Current_Row()) {
    // The cell being left must pass validation first; a rejected value keeps the cursor there. The
    // target cell has its own check afterwards.
    if (Valid_Current_Cell() != '1') return '0';
  }
  if (PreValid_Cell(Col_Id_Of(col), row) != '1') return '0';
  Go_To_Row(col, row);
  return '0';
}

void O_Grid::Go_To_Row(int col, int row) {
  // An invalid row changes nothing at all, not even the column.
  if (!Valid_row_Location(row)) return;
  // The old column must lose its focus before Set_Current_Col, because Current_Column() would
  // return the new one afterwards. A negative col keeps the present column.
  if (col >= 0 && col != Current_Col()) {
    if (O_Column* old = Current_Column()) old->Set_Col_Not_Focused();
    Set_Current_Col(col);
  }
  Move_Current_Row(row);
  // An inactive last row cannot hold the cursor, so an entry row is added and the move starts
  // again for it. The inner call does the painting, the focus and the related controls, hence the
  // early return.
  if (Get_Active_Row(Current_Row()) == '0' && Current_Row() == Row_Count()) {
    Add_Empty_Row();
    Go_To_Row(col, Row_Count());
    return;
  }
  Paint_If_Needed();
  After_Move();
  Display_Related_Form_Controls(Current_Row());
}

void O_Grid::After_Move() {
  if (columncount() == 0) return;
  if (O_Column* c = Current_Column()) c->Set_Col_Focused();
}

void O_Grid::After_Delete_Row_Hook() {
  if (After_Delete_Row) After_Delete_Row(*this);
}

// ---------------------------------------------------------------------------------------------
// Rows

void O_Grid::Delete_Row(int row) {
  // The user's right to delete rows is checked here, so it holds for callers other than the popup
  // item too. Force_Delete_Row has no such check.
  if (!Valid_row_Location(row) || !Popup_Item_Allowed(GRID_DELETE_ROW)) return;
  if (row == 1 && Row_Count() == 1 && Last_Visible_Row() < row) Request_Data_Paint();
  if (row == Row_Count() && row > 1) Step_Up();
  O_Custom_Grid::Delete_Row(row);
}

void O_Grid::Force_Delete_Row(int row) {
  if (!Valid_row_Location(row)) return;
  // The cursor moves up while the row still exists, since deleting the last row under it would
  // leave the current row past the end. Row 1 has no row above to go to.
  if (row == Row_Count() && row == Current_Row() && row > 1) Step_Up();
  O_Custom_Grid::Force_Delete_Row(row);
}

void O_Grid::Mark_Row(int row) {
  if (O_Row_Info* info = Row_Info(row)) {
    info->marked = '1';
    Paint_Row(row);
  }
}

void O_Grid::unMark_Row(int row) {
  if (O_Row_Info* info = Row_Info(row)) {
    info->marked = '0';
    Paint_Row(row);
  }
}

int O_Grid::Is_Row_Marked(int row) const {
  const O_Row_Info* info = Row_Info(row);
  // The answer is the row's own number rather than a flag; a row without a mark here gets the base
  // class's answer.
  if (info != nullptr && info->marked == '1') return row;
  return O_Custom_Grid::Is_Row_Marked(row);
}

void O_Grid::Switch_Grid_Line_No() {
  const int lines_before = Max_Lines();
  // The designed line count is remembered at the first switch only, because Max_Lines() is 1 in
  // the compact layout; 0 means that no switch has happened yet.
  if (f_org_max_lines == 0) f_org_max_lines = lines_before;
  const int col = Current_Col(), row = Current_Row();
  if (lines_before == 1 && f_org_max_lines > 1) {
    Max_Lines(f_org_max_lines);
    for (O_Column* c : Cols().Items()) {
      c->Line_No(c->Org_Line_No);
      c->Order(c->Org_Order);
    }
  } else {
    for (O_Column* c : Cols().Items()) {
      if (c->Hidden()) continue;
      c->Org_Line_No = c->Line_No();
      c->Org_Order = c->Order();
    }
    for (O_Column* c : Cols().Items())
      if (!c->Hidden()) c->Line_No(1);
    // The height below uses lines_before because Max_Lines() is now 1. Ten rows of 3 lines become
    // (10 + 1) * 3 - 1 = 32 rows without a footer, or (10 + 2) * 3 - 2 = 34 with one.
    Max_Lines(1);
    // One line per row keeps the grid's pixel height.
    Height_In_Rows(Footer_Draw() == '1' ? (Height_In_Rows() + 2) * lines_before - 2
                                        : (Height_In_Rows() + 1) * lines_before - 1);
  }
  Sort_Columns();
  Adjust_Grid();
  Go_To_Row(col, row);
}

int O_Grid::Columns_Values_Index(std::string_view columns, int current_row) {
  return Same_Values_Row(columns, current_row);
}

void O_Grid::set_grid_not_save() {
  // The table goes first and then the field names of each column, so neither the grid nor its
  // columns are left pointing at stored data.
  Table_Info(nullptr);
  Table_Info_Name("");
  F_Saved2Disk = false;
  for (O_Column* c : Cols().Items()) {
    c->Fld_Name_Arab("");
    c->Fld_Name_Latin("");
    c->F_Saved2Disk = false;
    c->Save_Empty(true);
  }
}

// ---------------------------------------------------------------------------------------------
// Popup menu

void O_Grid::Build_Popup_Menu() {
  O_PopupMenu* menu = Popup_Menu();
  // The flag is tested here as well, so a grid set to have no popup menu stays without items
  // whoever calls this.
  if (menu == nullptr || f_no_popup_menu) return;
  auto add = [menu](std::string_view id, std::string_view atext, std::string_view ltext, bool secured) {
    o_popup_menu_item* item = menu->Add_Menu(id, atext, ltext);
    // The tag marks the items that control security may govern. The separator and the
    // administrators' security item are added without it.
    if (secured) item->Tag = SECURED_MENU_ITEM_TAG;
  };
  add("SEPARATOR1", "-", "-", false);
  add(GRID_CLEAR, "مسح بيانات الجدول", "Clear Grid", true);
  add(GRID_DELETE_ROW, "حذف صف", "Delete Row", true);
  add(GRID_INSERT_ROW, "إضافة صف", "Insert Row", true);
  add("_GERID_SEARCH", "بحث", "Search", true);
  add("_GERID_EXCEL_EXPORT", "تصدير إلى إكسيل", "Export to excel", true);
  add("_GRID_IMPORT_EXPORT", "تحميل من ملف (إكسيل- نصي)ـ", "Import From File (Excel-Text-csv)", true);
  add("_GRID_CREATE_LOAD_INI", "عمل ملف تعريف التحميل", "Create Load Ini File", true);
  add("_GRID_CREATE_ADD_COL", "بيانات إضافية", "Add Columns", true);
  // The grid's security item is for administrators only, whatever form security says.
  std::string arabic, latin;
  Get_Caption_Texts("S_FORM_SECURITY", arabic, latin, "سرية الجدول ", "Grid Secrity");
  add(GRID_SECURITY, arabic, latin, false);
}

void O_Grid::Set_Popmenu_Grid(std::string_view item_id, bool enabled) {
  O_PopupMenu* menu = Popup_Menu();
  if (menu == nullptr) return;
  // The permission is combined with the wish of the caller, so passing true cannot switch on a
  // denied item. An unknown id is ignored.
  if (o_popup_menu_item* item = menu->Get_Menu_By_Name(item_id))
    item->menu_enable(enabled && Popup_Item_Allowed(item_id));
}

void O_Grid::Set_Popmenu_Grid_show(std::string_view item_id, bool show) {
  O_PopupMenu* menu = Popup_Menu();
  if (menu == nullptr) return;
  if (o_popup_menu_item* item = menu->Get_Menu_By_Name(item_id)) item->Visible = show && Popup_Item_Allowed(item_id);
}

void O_Grid::hide_Popmenu_Grid() {
  // The items stay in the menu, so Set_Popmenu_Grid_show can bring them back; while hidden,
  // Popup_Item_Click refuses them.
  if (O_PopupMenu* menu = Popup_Menu())
    for (int i = 0; i < menu->Count(); ++i) menu->get_item(i)->Visible = false;
}

void O_Grid::No_PopupMenu(bool none) {
  if (none == f_no_popup_menu) return;
  // The flag must change before the rebuild below, because Build_Popup_Menu returns at once while
  // it is set.
  f_no_popup_menu = none;
  O_PopupMenu* menu = Popup_Menu();
  if (menu == nullptr) return;
  // Clearing drops every item, including those a form added; only the grid's own items are built
  // again.
  menu->Clear();
  if (!none) Build_Popup_Menu();
  set_popup_menu(none ? nullptr : f_shown_popup.get());
}

void O_Grid::Enable_Popup_Items() {
  const bool shown_only = display_only(Ctrl_Mode());
  // A single empty entry row does not count as data, but two or more rows do, whatever they hold.
  const bool has_data = Row_Count() > 1 || (Row_Count() == 1 && Empty_Row(1) == '0');
  Set_Popmenu_Grid(GRID_DELETE_ROW, has_data && !shown_only && Append == '1' && Editable == '1');
  Set_Popmenu_Grid(GRID_CLEAR, Empty_Data() == '0' && !shown_only);
  Set_Popmenu_Grid(GRID_INSERT_ROW, has_data && !shown_only);
  // The grid's security and its related dictionaries (which change a table every user's documents
  // live in) are for administrators only, whatever form security says.
  const std::string session = session_id();
  const bool admin = get_user_is_admin(session, get_session_user_id(session)) == '1';
  if (O_PopupMenu* menu = Popup_Menu()) {
    // This item depends on the administrator flag alone, while the one below also needs a bound
    // table and the permission of control security.
    if (o_popup_menu_item* item = menu->Get_Menu_By_Name(GRID_SECURITY)) item->menu_enable(admin);
    if (o_popup_menu_item* item = menu->Get_Menu_By_Name("_GRID_CREATE_ADD_COL"))
      item->menu_enable(admin && Table_Info() != nullptr && Popup_Item_Allowed(item->Name));
  }
}

// ---------------------------------------------------------------------------------------------
// Toolbar

void O_Grid::Has_Panel(T_Logic v) {
  O_Custom_Grid::Has_Panel(v);
  if (Is_Design_Time()) return;
  if (v == LOGIC_TRUE) {
    // Asking for the toolbar again keeps the present one together with its button states.
    if (f_toolbar) return;
    auto* bar = new O_Grid_ToolBar(this, this);
    bar->set_parent(this);
    const O_Grid_Geometry& g = Geometry();
    // The bar lies below the title when one is shown: with Client_Top 2 and Title_Height 20 it
    // starts at 22, otherwise at 2.
    bar->set_bounds(0, g.Client_Top + (g.show_title ? g.Title_Height : 0), client_width(), g.Panel_Height);
    bar->Language(Language());
    bar->Create_Buttons();
    if (O_Grid_Bar_Btn* add = bar->Button(SYS_BTN_ADD_CTRLS))
      add->OnClick = [this](platform::Component&) { Set_Columns_Fields(); };
    f_toolbar = bar;
  } else if (O_Grid_ToolBar* bar = f_toolbar.get()) {
    // The reference is cleared before the delete, so Grid_Bar() already returns null while the bar
    // is being destroyed.
    f_toolbar = nullptr;
    delete bar;
  }
}

O_Grid_General_ToolBar* O_Grid::Grid_Bar() const { return f_toolbar.get(); }

void O_Grid::set_button_status(std::string_view btn_id, T_Logic status) {
  if (O_Grid_ToolBar* bar = f_toolbar.get()) bar->Status_Btn(btn_id, status);
}

void O_Grid::set_button_visible(std::string_view btn_id, T_Logic status) {
  set_panel_Btn_visible(btn_id, status == LOGIC_TRUE);
}

void O_Grid::Language(T_Language language) {
  O_Custom_Grid::Language(language);
  if (O_Grid_ToolBar* bar = f_toolbar.get()) bar->Language(language);
}

bool O_Grid::Popup_Item_Click(std::string_view item_id) {
  O_PopupMenu* menu = Popup_Menu();
  if (menu == nullptr) return false;
  // The states are brought up to date first, so a call from code is judged by the grid's present
  // data and mode and not by the last time the menu was shown.
  Enable_Popup_Items();
  o_popup_menu_item* item = menu->Get_Menu_By_Name(item_id);
  if (item == nullptr || !item->Visible || !item->menu_enable() || !Popup_Item_Allowed(item_id)) return false;
  // The comparisons below use upper-case ids, so the caller's letter case does not matter to them.
  const std::string id = Upper_Text(item_id);
  if (id == GRID_CLEAR)
    Clear_grid_data();
  else if (id == GRID_DELETE_ROW)
    Delete_Current_Row();
  else if (id == GRID_INSERT_ROW)
    Insert_Current_Row();
  else if (id == "_GERID_SEARCH")
    Search_In_Grid();
  else if (id == "_GERID_EXCEL_EXPORT")
    Export_To_Excel(*this);
  else if (id == "_GRID_IMPORT_EXPORT")
    Import_From_File(*this);
  else if (id == "_GRID_CREATE_LOAD_INI")
    Show_Grid_Load_Columns_Form(*this);
  else if (id == "_GRID_CREATE_ADD_COL" && Table_Info() != nullptr)
    Show_Add_Def_Col(*this);
  else if (id == GRID_SECURITY)
    Grid_Security_Click();
  else
    return false;
  // True means that an action was run, not that it succeeded or that the user went through with
  // it.
  return true;
}

void O_Grid::Fill_Shown_Popup() {
  platform::PopupMenu* shown = f_shown_popup.get();
  O_PopupMenu* menu = Popup_Menu();
  if (shown == nullptr || menu == nullptr) return;
  Enable_Popup_Items();
  shown->set_right_to_left(Language() == T_Language::ARABIC);
  // The entries follow the items in their order; items a form adds later are appended, and an entry
  // never outlives its item's name, so one entry per item is made once and brought up to date. The
  // items that show are numbered for the keyboard, separators aside.
  int number = 0;
  for (int i = 0; i < menu->Count(); ++i) {
    const o_popup_menu_item* item = menu->get_item(i);
    platform::MenuItem* entry = shown->find_item(item->Name);
    if (entry == nullptr) {
      entry = shown->add(item->Name, "");
      const std::string id = item->Name;
      // The id is captured by value because the item may be gone by the time of the click, for
      // example after No_PopupMenu. The click goes through Popup_Item_Click, which checks the item
      // again.
      entry->on_click = [this, id](platform::Component&) { Popup_Item_Click(id); };
    }
    const std::string& caption = item->Caption.Get(Language());
    const bool numbered = item->Visible && caption != "-";
    // The number advances only for visible items with a real caption. If the clear item shows, the
    // delete item is hidden and the insert item shows, they are numbered 1 and 2 without a gap.
    entry->set_caption(numbered ? platform::numbered_caption(++number, caption) : caption);
    entry->set_visible(item->Visible);
    entry->set_enabled(item->menu_enable() && Popup_Item_Allowed(item->Name));
  }
}

void O_Grid::Grid_Security_Click() {
  const std::string session = session_id();
  // The right is checked again here because this method can be called without going through the
  // menu.
  if (get_user_is_admin(session, get_session_user_id(session)) != LOGIC_TRUE) return;
  show_grid_ctrl_security(*this);
}

void O_Grid::Activate_Grid() {
  O_Custom_Grid::Activate_Grid();
  if (Is_Design_Time()) return;
  const std::string session = session_id();
  O_PopupMenu* menu = Popup_Menu();
  // Items the grid's state switched off are switched on while security is applied, so that what is
  // then off is what security denies; afterwards each keeps its state unless denied.
  std::vector<bool> enabled;
  if (menu != nullptr)
    for (int i = 0; i < menu->Count(); ++i) {
      // The states are saved by position, so entry i belongs to item i when they are restored
      // below.
      enabled.push_back(menu->get_item(i)->menu_enable());
      menu->get_item(i)->menu_enable(true);
    }
  // Security is applied even without a popup menu, since it also covers the toolbar; only the
  // steps after it need the menu.
  const T_Result applied = apply_grid_ctrl_security(get_session_user_id(session), *this);
  if (menu == nullptr) return;
  // The denials are read from the items' states, so this must run before the saved states are put
  // back, and only when security was applied without an error code.
  if (applied == 0) Take_Popup_Security();
  // Both limits are needed in case the number of items changed while security was applied; an item
  // without a saved state is left as it is.
  for (int i = 0; i < menu->Count() && i < static_cast<int>(enabled.size()); ++i) {
    o_popup_menu_item* item = menu->get_item(i);
    // An item ends up enabled only if it was enabled before and is allowed: one that was off stays
    // off even when allowed, and one that was on goes off when denied.
    item->menu_enable(enabled[static_cast<std::size_t>(i)] && Popup_Item_Allowed(item->Name));
  }
}

}  // namespace zyl
