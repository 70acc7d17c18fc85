/*
 * Holds the values of one grid column and moves them between record fields, the in-place editor
 * and the painted grid. Rows count from 1 while the cell lists count from 0, so list access by row
 * subtracts one. A write to a hooked buffer reaches Value_Changed, which finds the row, marks it
 * changed, repaints it and makes the total stale; code that must write quietly holds a Hook_Off
 * over the value. Typing goes from the editor straight into the current cell. Validate_Cell later
 * compares the cell with its old value, runs the checks and, if they pass, makes the present value
 * the old one.
 */
#include "grids/column.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "database/display_defaults.h"
#include "database/fields.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "foundation/message_box.h"
#include "foundation/numbers.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "grids/custom_grid.h"

namespace zyl {

namespace {

// Pads the row number to four digits: 7 gives "0007" while 12345 stays as it is. Up to row 9999
// the texts therefore sort in the same order as the numbers.
std::string counter_text(int row) {
  std::string s = std::to_string(row);
  if (s.size() < 4) s.insert(0, 4 - s.size(), '0');
  return s;
}
platform::Font default_font() {
  platform::Font f;
  f.set_name("MS Sans Serif");
  f.set_height(-11);
  return f;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Settings

O_Column::O_Column(platform::Component* owner)
    : O_CustomControl(owner), f_invalid_value(O_Value::Create(T_Data_Type::IS_TEXT)) {
  Set_Ctrl_Type();
  // The grid paints the column; the column itself never shows.
  set_visible(false);
  Head_Font = default_font();
  Cell_Font = default_font();
  Footer_Font = default_font();
}

// The editor is destroyed here, ahead of the other members, because its handlers capture this
// column and use f_grid.
O_Column::~O_Column() {
  if (f_grid != nullptr) f_grid->Column_Dying(this);
  f_editor.reset();
}

// Decides which of a cell's two buffers a language means. Only a two-valued column asked in
// Get_Lang1() uses the Arabic one; a single-valued column keeps its value in the Latin buffer
// whatever the language.
bool O_Column::Arabic_Side(T_Language language) const {
  return Single_Value() != LOGIC_TRUE && language == Get_Lang1();
}

// The format and all four cell lists are given the new type together, so that cells brought back
// by Swap match the column as well.
void O_Column::Data_Type(T_Data_Type type) {
  if (type == F_Data_Type) return;
  O_CustomControl::Data_Type(type);
  Format().data_type = type;
  f_cells.Data_Type(type);
  f_swap_cells.Data_Type(type);
  f_deleted_cells.Data_Type(type);
  f_swap_deleted_cells.Data_Type(type);
}

void O_Column::Ctrl_Mode(T_Control_Mode mode) {
  if (mode == F_Mode) return;
  O_CustomControl::Ctrl_Mode(mode);
  Apply_Edit_Mode();
  if (f_grid != nullptr) f_grid->Sort_Columns();
}

// The start mode is compared with the previous start mode, not with the current one. If a column
// started as edited and was hidden since, setting edited as its start mode again leaves it hidden.
void O_Column::Start_Mode(T_Control_Mode mode) {
  const bool changed = mode != F_Org_Ctrl_Mode;
  F_Org_Ctrl_Mode = mode;
  F_Initial_Mode = mode;
  if (changed) {
    if (F_Mode != mode) Ctrl_Mode(mode);
    if (f_grid != nullptr) f_grid->Sort_Columns();
  }
}

void O_Column::Language(T_Language language) {
  if (language == Language()) return;
  // Worked out before the base class stores the new language, since Language() gives the old one
  // only until then.
  const bool direction_changed = Lang_Direction(language) != Lang_Direction(Language());
  O_CustomControl::Language(language);
  if (direction_changed) {
    // Left and right trade places and other alignments stay, so switching the direction and back
    // restores the first layout.
    auto mirror = [](T_Cell_Alignment& a) {
      if (a == T_Cell_Alignment::taLeftJustify)
        a = T_Cell_Alignment::taRightJustify;
      else if (a == T_Cell_Alignment::taRightJustify)
        a = T_Cell_Alignment::taLeftJustify;
    };
    mirror(Header_Alignment);
    // Numbers keep their right alignment in both directions.
    if (!Is_Number_Column()) {
      mirror(Footer_Alignment);
      mirror(Cell_Alignment);
    }
  }
  if (f_editor) {
    f_editor->Language(language);
    Place_Edit_Control();
  }
}

T_Logic O_Column::DoPreValidate() {
  return PreValidate_Cell(Current_Cell());
}
T_Logic O_Column::DoValidate() {
  return Validate_Cell(Current_Cell());
}
void O_Column::Init_Data() {
  Init_Cell(Current_Cell());
}

// ---------------------------------------------------------------------------------------------
// Placement

void O_Column::Place_On_Grid(O_Custom_Grid* grid) {
  // A column already on this grid keeps its place, cells and editor.
  if (grid == f_grid) return;
  if (grid == nullptr) {
    O_Custom_Grid* old = f_grid;
    if (old != nullptr) old->Remove_Column(this);
    f_grid = nullptr;
    return;
  }
  for (O_Column* other : grid->Cols().Items())
    if (other == this) return;
  // Checked before anything is changed, so a counter column refused here stays on its former grid.
  if (f_counter == '1')
    for (O_Column* other : grid->Cols().Items())
      if (other->Counter() == '1') throw EInvalidGridOperation("Two Counter Columns Are Not Allowed");
  // A column stands on one grid at a time: it leaves the old one before f_grid points to the new
  // one.
  if (f_grid != nullptr) f_grid->Remove_Column(this);
  f_grid = grid;
  if (f_counter == '1') {
    f_order = 0;
    f_line_no = 1;
    Left = 0;
  }
  grid->Insert_Column(this);
  // A column without an id is named after the column count read once it has been inserted: with a
  // count of 3 it becomes "COL3".
  if (ID().empty()) ID("COL" + std::to_string(grid->columncount()));
  // Only now are the editor and the missing cells made, since both depend on the grid. Empty cells
  // are added until the column is as long as the grid; a column that already has enough cells gets
  // none.
  Create_Edit_Control();
  while (Cells_Count() < grid->Row_Count()) Add_Empty_Cell();
}

void O_Column::Col_Width(int width) {
  if (width == f_col_width) return;
  f_col_width = width;
  if (f_grid != nullptr) f_grid->Request_Grid_Paint();
}

void O_Column::Order(int order) {
  if (f_counter == '1') return;
  f_order = order;
  if (f_grid != nullptr) f_grid->Sort_Columns();
}

void O_Column::Line_No(int line) {
  if (line == f_line_no) return;
  f_line_no = line;
  if (f_grid != nullptr) f_grid->Sort_Columns();
}

// Keeps the order and line as loaded, since Order() and Line_No() overwrite the working ones.
void O_Column::Loaded() {
  Org_Order = f_order;
  Org_Line_No = f_line_no;
}

// The position counts from 0; a column without a grid gives -1.
int O_Column::Col_Order() const {
  return f_grid != nullptr ? f_grid->Cols().Index_Of(this) : -1;
}

// Without a grid row 1 is used, so DoValidate, DoPreValidate and Init_Data still have a row to
// name.
int O_Column::Current_Cell() const {
  return f_grid != nullptr ? f_grid->Current_Row() : 1;
}

// ---------------------------------------------------------------------------------------------
// Cells

void O_Column::Initial_Value(O_Value& value) {
  // Type and decimals are set before the event, so the handler receives a value of the column's
  // type and has the last word on its content. A text code starts from what its format makes of an
  // empty text. The old content is not cleared here; Init_Cell does that first where it matters.
  value.Data_Type(F_Data_Type);
  value.Decimals = Format().Dec;
  if (F_Data_Type == T_Data_Type::IS_TEXT && value_is_code()) value.Text(Format().Adjust_Format_Text(""));
  if (Init_Event) Init_Event(value);
}

// Each step overrides the one before: the initial value, then the dictionary's forced default in
// both buffers. The hooks come last, so filling a new cell does not count as a change. A counter
// cell takes only its row number.
std::unique_ptr<O_Cell_Data> O_Column::New_Cell(int counter_row) {
  auto cell = std::make_unique<O_Cell_Data>(F_Data_Type, Single_Value());
  if (f_counter == '1') {
    cell->Buffer_Latin().Text(counter_text(counter_row));
  } else {
    Initial_Value(cell->Buffer_Latin());
    if (Single_Value() != '1') Initial_Value(cell->Buffer_Arab());
    if (F_Dict != nullptr) {  // no default value made for a column without dictionary
      O_Value def(F_Data_Type);
      if (Forced_Dict_Default(F_Dict, def)) {
        cell->Buffer_Latin().Assign_Value(&def);
        cell->Buffer_Arab().Assign_Value(&def);
      }
    }
  }
  // The counter branch does not go through Initial_Value, so the decimals are set here for it too.
  cell->Buffer_Latin().Decimals = Format().Dec;
  Hook_Cell(*cell);
  return cell;
}

// The hook carries no row number. Value_Changed finds the row from the address of the sending
// value, so cells can be inserted, exchanged or reordered without being hooked again.
void O_Column::Hook_Cell(O_Cell_Data& cell) {
  auto hook = [this](O_Persistent* sender) { Value_Changed(sender); };
  cell.Buffer_Latin().OnChange = hook;
  if (Single_Value() != '1') cell.Buffer_Arab().OnChange = hook;
}

// Both buffers are released whatever Single_Value() says now, so a cell hooked while the column
// had two values does not keep a hook.
void O_Column::Unhook_Cell(O_Cell_Data& cell) {
  cell.Buffer_Latin().OnChange = nullptr;
  cell.Buffer_Arab().OnChange = nullptr;
}

// A row without a cell yields f_invalid_value, one scratch value shared by such rows. It is
// unhooked and initialised again on each request, so a write to it marks no row, and a reference
// to it should not be kept across calls.
O_Value& O_Column::Cell_Value_Made_Ready(T_Language language, int row) {
  O_Cell_Data* c = cell(row);
  if (c == nullptr) {
    f_invalid_value->OnChange = nullptr;
    Initial_Value(*f_invalid_value);
    return *f_invalid_value;
  }
  O_Value& v = Arabic_Side(language) ? c->Buffer_Arab() : c->Buffer_Latin();
  if (v.Data_Type() != F_Data_Type) {
    // Bringing the value to the column's type is no edit, so the hook must not mark the row as
    // changed.
    Hook_Off off(v);
    v.Data_Type(F_Data_Type);
  }
  return v;
}

O_Value& O_Column::Get_Old_Value_Cell_Value(T_Language language, int row) {
  O_Cell_Data* c = cell(row);
  if (c == nullptr) return Get_Cell_Value(language, row);
  return Arabic_Side(language) ? c->Old_Value_Arab() : c->Old_value_Latin();
}

// A row without a cell is left alone here and in the setters below, so callers need not check the
// row number first.
void O_Column::Set_AsText(int row, std::string_view text) {
  if (cell(row) != nullptr) Get_Cell_Val(row).AsText(text);
}
void O_Column::Set_AsNum(int row, long double number) {
  if (cell(row) != nullptr) Get_Cell_Val(row).AsNum(number);
}
void O_Column::Set_AsInt(int row, long long number) {
  if (cell(row) != nullptr) Get_Cell_Val(row).AsInt(number);
}
void O_Column::Set_AsLogic(int row, T_Logic logic) {
  if (cell(row) != nullptr) Get_Cell_Val(row).AsLogic(logic);
}
void O_Column::Set_AsDate(int row, std::string_view date) {
  if (cell(row) != nullptr) Get_Cell_Val(row).AsDate(date);
}
void O_Column::Set_AText(int row, std::string_view text) {
  if (cell(row) != nullptr) Get_Cell_Value(T_Language::ARABIC, row).AsText(text);
}
void O_Column::Set_LText(int row, std::string_view text) {
  if (cell(row) != nullptr) Get_Cell_Value(T_Language::LATIN, row).AsText(text);
}

void O_Column::set_Old_Value_astext(int row, std::string_view text) {
  if (cell(row) != nullptr) Get_Old_Value_Cell_Value(Language(), row).AsText(text);
}
std::string O_Column::Get_Old_Value_astext(int row) {
  return cell(row) != nullptr ? Get_Old_Value_Cell_Value(Language(), row).AsText() : std::string();
}

// Makes the present value the one that later edits are compared with. Validate_Cell calls this
// only after its checks have passed, so a refused value goes on counting as changed.
void O_Column::assign_Old_Value_Cell(int row) {
  O_Cell_Data* c = cell(row);
  if (c == nullptr) return;
  c->Old_value_Latin().Assign(&c->Buffer_Latin());
  if (Single_Value() != '1') c->Old_Value_Arab().Assign(&c->Buffer_Arab());
}

void O_Column::Clear_Old_Value_Cell(int row) {
  O_Cell_Data* c = cell(row);
  if (c == nullptr) return;
  c->Old_value_Latin().Clear();
  if (Single_Value() != '1') c->Old_Value_Arab().Clear();
}

// A row the swap copy lacks reads as an empty text. Is_swap_Value_Changed therefore reports a row
// added since the copy as changed as soon as its text is not empty.
std::string O_Column::Get_Swap_Cell_text(int row) const {
  O_Cell_Data* c = f_swap_cells.Get_Cell_Data(row - 1);
  if (c == nullptr) return {};
  return Arabic_Side(Language()) ? c->Buffer_Arab().AsText() : c->Buffer_Latin().AsText();
}

long double O_Column::Get_Swap_Cell_num(int row) const {
  O_Cell_Data* c = f_swap_cells.Get_Cell_Data(row - 1);
  if (c == nullptr) return 0;
  return Arabic_Side(Language()) ? c->Buffer_Arab().AsNum() : c->Buffer_Latin().AsNum();
}

// The index counts from 0 over the deleted cells, not over grid rows. A wrong index throws,
// because there is no cell to return a reference to.
O_Value& O_Column::Get_Deleted_Cell_Value(T_Language language, int index) {
  O_Cell_Data* c = f_deleted_cells.Get_Cell_Data(index);
  if (c == nullptr) throw std::out_of_range("deleted cell index");
  return Arabic_Side(language) ? c->Buffer_Arab() : c->Buffer_Latin();
}

// Hints follow the language alone, not Arabic_Side, so even a single-valued column has a hint in
// each language.
std::string O_Column::Get_Cell_Hint(T_Language language, int row) const {
  O_Cell_Data* c = cell(row);
  if (c == nullptr) return {};
  return language == Get_Lang1() ? c->Hint_Arab() : c->Hint_Latin();
}

void O_Column::Set_Cell_Hint(T_Language language, int row, std::string_view hint) {
  O_Cell_Data* c = cell(row);
  if (c == nullptr) return;
  if (language == Get_Lang1())
    c->Hint_Arab(hint);
  else
    c->Hint_Latin(hint);
}

O_Cell_Info* O_Column::Get_Cell_Info(int row) const {
  O_Cell_Data* c = cell(row);
  return c != nullptr ? &c->Cell_Info() : nullptr;
}

// A cell's own format goes before the column's. Set_Cell_Dict_Prop gives a cell one from its
// dictionary, so rows of the same column may compare and round differently.
const O_Format& O_Column::Get_Cell_format(int row) const {
  O_Cell_Data* c = cell(row);
  if (c != nullptr && c->Cell_Info().Has_Cell_Format()) return c->Cell_Info().Cell_Format();
  return Format();
}

void O_Column::Set_Cell_Changed(int row, T_Logic on_off) {
  O_Cell_Data* c = cell(row);
  if (c == nullptr) return;
  c->Cell_Info().Changed = on_off;
  if (f_grid != nullptr) f_grid->Set_Row_Changed(row, on_off);
}

// A row without a cell counts as changed, just as Get_Active_Cell counts it as active.
T_Logic O_Column::Get_Cell_Changed(int row) const {
  O_Cell_Data* c = cell(row);
  return c != nullptr ? c->Cell_Info().Changed : '1';
}

void O_Column::Set_Active_Cell(int row, T_Logic on_off) {
  O_Cell_Data* c = cell(row);
  if (c == nullptr || c->Cell_Info().Active == on_off) return;
  c->Cell_Info().Active = on_off;
  if (f_grid != nullptr) f_grid->Paint_Cell(*this, row);
}

T_Logic O_Column::Get_Active_Cell(int row) const {
  O_Cell_Data* c = cell(row);
  return c != nullptr ? c->Cell_Info().Active : '1';
}

void O_Column::Assign_Value2cell(const O_Value& value, int row) {
  if (cell(row) == nullptr) return;
  O_Value& v = Get_Cell_Val(row);
  v.Assign_Value(&value);
  // If the assignment brought the source's type along, the column's type is put back with the hook
  // off, so that one assignment is not reported as two changes.
  if (v.Data_Type() != F_Data_Type) {
    Hook_Off off(v);
    v.Data_Type(F_Data_Type);
  }
}

// ---------------------------------------------------------------------------------------------
// Row maintenance

void O_Column::Fix_Text_Value_Count() {
  // Settles whether a text column holds one value or two. It holds two only when both field names
  // are known, from the column or else its dictionary, and differ in more than case: "NAME_A" with
  // "NAME_L" gives two values, "NAME" with "name" gives one.
  if (Ctrl_Type() != T_Control_Type::IS_TEXT_COLUMN) return;
  std::string arab = Fld_Name_Arab(), latin = Fld_Name_Latin();
  if (F_Dict != nullptr) {
    if (arab.empty()) arab = F_Dict->AFld_Name();
    if (latin.empty()) latin = F_Dict->LFld_Name();
  }
  Single_Value(!arab.empty() && !latin.empty() && Upper_Text(arab) != Upper_Text(latin) ? '0' : '1');
}

void O_Column::Add_Empty_Cell() {
  // The value count is settled only while the column is empty, because each cell is built and
  // hooked for the count in force when it is made.
  if (Cells_Count() == 0) Fix_Text_Value_Count();
  f_cells.Add(New_Cell(Cells_Count() + 1));
}

// The new cell takes the given row and the cells from there on move down by one. In a counter
// column they are then renumbered, starting with the new cell.
void O_Column::Insert_Empty_Cell(int row) {
  f_total_dirty = true;
  f_cells.insert(row - 1, New_Cell(row));
  if (f_counter == '1') Adjust_Counter(row);
}

// With rec_exist '1' the cell moves to f_deleted_cells, where Get_Deleted_Cell_Value can still
// read it; otherwise it is destroyed here. The grid must still have the row at this point, because
// its hidden state is asked for by row number.
void O_Column::Delete_Cell(int row, T_Logic rec_exist) {
  f_total_dirty = true;
  if (row >= 1 && row <= Cells_Count()) {
    std::unique_ptr<O_Cell_Data> taken = f_cells.Delete(row - 1);
    // The kept total is lowered at once so the handler hears the new figure: taking 50 from 150
    // reports 100. A hidden row was left out by Calc_Summed_Value, so nothing is taken off for it.
    if (f_summed == '1' && (f_grid == nullptr || f_grid->Row_Mode_Is_Hidden(row) != '1')) {
      f_summed_value -= taken->Buffer_Latin().AsNum();
      if (On_Change_Total) On_Change_Total(f_summed_value);
      if (f_grid != nullptr) f_grid->Paint_Footer(*this);
    }
    if (rec_exist == '1') {
      // A deleted cell belongs to no row any more, so a later write to it must not start a search
      // for one.
      Unhook_Cell(*taken);
      f_deleted_cells.Add(std::move(taken));
    }
    Adjust_Counter(row);
  }
  if (O_Cell_Data* swap = f_swap_cells.Get_Cell_Data(row - 1)) {
    swap->Buffer_Latin().Clear();
    swap->Buffer_Arab().Clear();
  }
}

void O_Column::Exchange_Cells(int a, int b) {
  if (a == b || cell(a) == nullptr || cell(b) == nullptr) return;
  std::unique_ptr<O_Cell_Data> first = f_cells.Delete(a - 1);
  // With the first cell gone, b lies one lower if it came after a. For a = 2 and b = 5 the index
  // is 3; for a = 5 and b = 2 it is 1, which is still row 2.
  std::unique_ptr<O_Cell_Data> second = f_cells.Delete(b - 2 + (b < a ? 1 : 0));
  // Put them back at each other's place; the lower index first so positions stay right.
  if (a < b) {
    f_cells.insert(a - 1, std::move(second));
    f_cells.insert(b - 1, std::move(first));
  } else {
    f_cells.insert(b - 1, std::move(first));
    f_cells.insert(a - 1, std::move(second));
  }
}

// order lists present row numbers in their new sequence: {3, 1, 2} puts row 3 first. It must name
// each row exactly once, since a row left out is destroyed with the local list and a repeated one
// has already been moved away.
void O_Column::Reorder_Cells(const std::vector<int>& order) {
  std::vector<std::unique_ptr<O_Cell_Data>> taken;
  taken.reserve(order.size());
  while (f_cells.count() > 0) taken.push_back(f_cells.Delete(0));
  std::vector<std::unique_ptr<O_Cell_Data>> old(taken.size());
  for (std::size_t i = 0; i < taken.size(); ++i) old[i] = std::move(taken[i]);
  for (int from : order) f_cells.Add(std::move(old[static_cast<std::size_t>(from - 1)]));
}

void O_Column::Adjust_Counter(int row) {
  if (f_counter != '1') return;
  // Rows above the given one keep their numbers, so the work starts there.
  for (int r = std::max(row, 1); r <= Cells_Count(); ++r) {
    O_Value& v = cell(r)->Buffer_Latin();
    {
      Hook_Off off(v);
      v.Text(counter_text(r));
    }
    // The number was written with the hook off, so the row is reported as changed here instead.
    if (f_grid != nullptr) f_grid->Set_Row_Changed(r, '1');
  }
}

// A counter cell gets its number back, and a column with an Init_Event leaves the content to the
// handler. Otherwise the buffers are cleared and initialised quietly, the Arabic one only in a
// two-valued column.
void O_Column::Init_Cell(int row) {
  O_Cell_Data* c = cell(row);
  if (c == nullptr) return;
  f_total_dirty = true;
  if (f_counter == '1') {
    Hook_Off off(c->Buffer_Latin());
    c->Buffer_Latin().Text(counter_text(row));
  } else if (Init_Event) {
    Init_Event(c->Buffer_Latin());
  } else {
    // A reset cell holds nothing of its old value: setting the type alone keeps a text.
    {
      Hook_Off off(c->Buffer_Latin());
      c->Buffer_Latin().Clear();
      Initial_Value(c->Buffer_Latin());
    }
    Initial_Value(c->Old_value_Latin());
    if (Single_Value() != '1') {
      {
        Hook_Off off(c->Buffer_Arab());
        c->Buffer_Arab().Clear();
        Initial_Value(c->Buffer_Arab());
      }
      Initial_Value(c->Old_Value_Arab());
    }
  }
  // The editor shows the current row of the focused column, so only in that case does it have to
  // be emptied along with the cell.
  if (f_grid != nullptr && row == f_grid->Current_Row() && f_focused == '1' && f_editor) f_editor->Reset();
  if (f_grid != nullptr) {
    f_grid->Paint_Cell(*this, row);
    f_grid->Paint_Footer(*this);
  }
}

void O_Column::Init_Cells_Data() {
  for (int r = 1; r <= Cells_Count(); ++r) Init_Cell(r);
}

// Drops the cells before settling the value count, because cells already made keep the shape of
// the old count. The swap copy and both lists of deleted cells go as well, and a summed column
// announces a total of 0.
void O_Column::Init_Col_Data() {
  f_total_dirty = true;
  f_cells.Clear();
  Fix_Text_Value_Count();
  f_swap_cells.Clear();
  f_deleted_cells.Clear();
  f_swap_deleted_cells.Clear();
  Init_Edit_Control();
  if (f_summed == '1') {
    f_summed_value = 0;
    if (On_Change_Total) On_Change_Total(f_summed_value);
  }
}

void O_Column::Clear_Deleted_Buffer() {
  f_deleted_cells.Clear();
  f_swap_deleted_cells.Clear();
}

// Only the live cells and their swap copy change places; the lists of deleted cells stay where
// they are. A second call brings the first state back.
void O_Column::Swap() {
  f_total_dirty = true;
  // Exchange the current cells and the swap copy; the hooks follow the list that holds the cells.
  std::vector<std::unique_ptr<O_Cell_Data>> a, b;
  while (f_cells.count() > 0) a.push_back(f_cells.Delete(0));
  while (f_swap_cells.count() > 0) b.push_back(f_swap_cells.Delete(0));
  // In the swap list a value has no row that Value_Changed could find, so the outgoing cells lose
  // their hooks and the incoming ones gain them.
  for (auto& c : a) {
    Unhook_Cell(*c);
    f_swap_cells.Add(std::move(c));
  }
  for (auto& c : b) {
    Hook_Cell(*c);
    f_cells.Add(std::move(c));
  }
}

// Takes the copy that Swap exchanges and that Is_swap_Value_Changed and Is_Org_Value_Changed
// compare with. The copies are unhooked so that writing to one does not run the change handling of
// a live row.
void O_Column::Init_Swap_Value() {
  f_swap_deleted_cells.Assign(f_deleted_cells);
  f_swap_cells.Assign(f_cells);
  for (int i = 0; i < f_swap_cells.count(); ++i) Unhook_Cell(*f_swap_cells.Get_Cell_Data(i));
  for (int i = 0; i < f_swap_deleted_cells.count(); ++i) Unhook_Cell(*f_swap_deleted_cells.Get_Cell_Data(i));
}

// ---------------------------------------------------------------------------------------------
// Comparisons and searches

namespace {

// The value's text as AsText gives it, where the value holds that very text (a number too, held as
// its written-out text): the checks of every cell typed or imported read it in place.
const std::string* Text_In_Place(const O_Value& value) {
  // The pointer returned leads into the value itself and holds only until that value is written.
  // Null tells the caller to make the text with AsText.
  if (const std::string* held = value.Held_AsText()) return held;
  if (value.Data_Type() == T_Data_Type::IS_NUMBER) {
    static const std::string zero = "0";  // what a new number value's empty text gives
    if (value.Text().empty()) return &zero;
    // A number's text is lent only in its canonical form, because Is_Value_Changed compares two
    // such texts byte by byte instead of as numbers.
    if (Canonical_Number_Text(value.Text())) return &value.Text();
  }
  return nullptr;
}

}  // namespace

// A row without a cell counts as unchanged. Apart from the shortcut for numbers the cell's format
// decides, so a difference that the format ignores is no change.
T_Logic O_Column::Is_Value_Changed(int row) {
  if (cell(row) == nullptr) return '0';
  const O_Value& now = Get_Cell_Value(Language(), row);
  const O_Value& old = Get_Old_Value_Cell_Value(Language(), row);
  const std::string* now_held = Text_In_Place(now);
  const std::string* old_held = Text_In_Place(old);
  const O_Format& format = Get_Cell_format(row);
  // Two numbers in the written-out form are one number only when they are one text: neither is read
  // as a number (asked for every amount typed or imported).
  if (now_held && old_held && format.data_type == T_Data_Type::IS_NUMBER &&
      now.Data_Type() == T_Data_Type::IS_NUMBER && old.Data_Type() == T_Data_Type::IS_NUMBER)
    return *now_held != *old_held ? '1' : '0';
  // A text is made only where none is held, so the usual case compares without a copy.
  const std::string now_made = now_held ? std::string() : now.AsText();
  const std::string old_made = old_held ? std::string() : old.AsText();
  return format.is_not_equal(now_held ? *now_held : now_made, old_held ? *old_held : old_made) ? '1' : '0';
}

T_Logic O_Column::Is_swap_Value_Changed(int row) {
  return Get_Swap_Cell_text(row) != Get_AsText(row) ? '1' : '0';
}

// Compares a row with the swap copy; a row missing on either side counts as changed. Numbers
// compare by value, however they are written, and texts by their bytes. A two-valued column is
// changed as soon as either language differs.
T_Logic O_Column::Is_Org_Value_Changed(int row) {
  O_Cell_Data* s = f_swap_cells.Get_Cell_Data(row - 1);
  O_Cell_Data* c = cell(row);
  if (s == nullptr || c == nullptr) return '1';
  if (Is_Number_Column()) return s->Buffer_Latin().AsNum() != c->Buffer_Latin().AsNum() ? '1' : '0';
  if (Single_Value() == '1') return s->Buffer_Latin().AsText() != c->Buffer_Latin().AsText() ? '1' : '0';
  if (s->Buffer_Arab().AsText() != c->Buffer_Arab().AsText()) return '1';
  return s->Buffer_Latin().AsText() != c->Buffer_Latin().AsText() ? '1' : '0';
}

// Gives the first matching row, counted from 1, or -1. The column's format decides what is equal,
// not a cell's own format.
int O_Column::Get_Text_Index(std::string_view text) const {
  for (int r = 1; r <= Cells_Count(); ++r) {
    O_Cell_Data* c = cell(r);
    const O_Value& v = Arabic_Side(Language()) ? c->Buffer_Arab() : c->Buffer_Latin();
    if (Format().is_equal(v.AsText(), text)) return r;
  }
  return -1;
}

// Tells which occurrence of its text a row is: with the texts A, B, A row 3 gives 2. A row without
// a cell gives 0.
int O_Column::Text_Value_Order(int row) {
  if (cell(row) == nullptr) return 0;
  const std::string text = Get_AsText(row);
  int n = 1;
  for (int r = 1; r < row; ++r)
    if (Get_AsText(r) == text) ++n;
  return n;
}

// Brings a text to a form in which equal values have equal bytes, so that the key index can hash
// and compare it. The view returned points into either text or made, so both must outlive it.
std::string_view O_Column::Key_Of(std::string_view text, std::string& made) const {
  switch (Format().data_type) {
    case T_Data_Type::IS_NUMBER: {
      char out[64];
      // Two ways of writing one amount, such as "1.5" and "1.50", give the same key. The 21
      // significant digits keep neighbouring 80-bit long doubles apart, and the sign, point and
      // exponent still fit well within 64 characters.
      std::snprintf(out, sizeof out, "%.21Lg", Text2Num(text));
      return made = out;
    }
    case T_Data_Type::IS_DATE:
      return made = Str2Date(text);
    case T_Data_Type::IS_LOGIC:
      return made = std::string(1, Text2Logic(text));
    default:
      // A text is its own key, passed on without a copy and with made left untouched.
      return text;
  }
}

std::string_view O_Column::Row_Key_Text(int row, std::string& made) {
  // The held text read in place where the value has one (a text or code column's): no copy.
  const O_Value& value = Get_Cell_Val(row);
  if (const std::string* held = value.Held_AsText()) return Key_Of(*held, made);
  std::string text = value.AsText();
  const std::string_view key = Key_Of(text, made);
  // If the key is the local text itself, it would end with this method, so the text is moved into
  // made and the view taken from there. Keys of numbers, dates and logic values already live in
  // made.
  if (key.data() != text.data()) return key;
  made = std::move(text);
  return made;
}

void O_Column::Begin_Key_Index(std::size_t expected) {
  // A column whose cells carry formats of their own compares each pair by its own rules.
  if (Multi_Dict == '1') return;
  // The size is a power of two, so that a mask can replace the division, and at least twice the
  // expected number of keys: 100 expected keys need 202 slots and get 256.
  std::size_t size = 16;
  while (size < 2 * expected + 2) size *= 2;
  // Row 0 marks a free slot, which works because rows count from 1.
  f_key_slots.assign(size, T_Key_Slot{});
  f_key_count = 0;
  f_key_index_on = true;
  f_last_probe = {};
}

// Walks from the key's start slot, wrapping at the end, to the slot that holds the key or to the
// first free one. It comes to an end because Index_Row keeps at least half of the slots free.
// Slots hold row numbers, not texts, so indexed rows must neither move nor change their value
// while the index is in use.
O_Column::T_Key_Slot& O_Column::Key_Slot(std::size_t hash, std::string_view key) {
  const std::size_t mask = f_key_slots.size() - 1;
  // The start comes from the 32 bits kept in the slot, not from the full hash, so that
  // Grow_Key_Index can work out the same start without reading the row.
  const auto low = static_cast<std::uint32_t>(hash);
  std::string made;
  for (std::size_t i = low & mask;; i = (i + 1) & mask) {
    T_Key_Slot& slot = f_key_slots[i];
    // The stored hash is compared first, so a row's text is read only when a match is likely.
    if (slot.row == 0 || (slot.hash == low && Row_Key_Text(slot.row, made) == key)) return slot;
  }
}

// Doubles the table and places each filled slot anew. The keys stored are all different, so the
// first free slot will do and no text is compared.
void O_Column::Grow_Key_Index() {
  T_Key_Slots old(f_key_slots.size() * 2);
  old.swap(f_key_slots);
  const std::size_t mask = f_key_slots.size() - 1;
  for (const T_Key_Slot& slot : old) {
    if (slot.row == 0) continue;
    std::size_t i = slot.hash & mask;
    while (f_key_slots[i].row != 0) i = (i + 1) & mask;
    f_key_slots[i] = slot;
  }
}

void O_Column::Index_Row(int row) {
  if (!f_key_index_on || cell(row) == nullptr) return;
  // Grows before more than half of the slots are filled: 16 slots take eight keys and the ninth
  // makes it 32. The remembered probe names a slot of the smaller table, so it is forgotten.
  if (2 * (f_key_count + 1) > f_key_slots.size()) {
    Grow_Key_Index();
    f_last_probe.row = 0;
  }
  std::string made;
  const std::string_view key = Row_Key_Text(row, made);
  // The slot the repeat check found for this row and key is still the key's place: only Index_Row
  // fills slots, and it forgets the probe when it does. The check looked only at a key that was
  // not empty.
  const bool probed = f_last_probe.row == row && f_last_probe.filled && f_last_probe.key == key;
  // An empty cell is not entered in the index, so blank rows do not count as repeats of each
  // other.
  if (!probed && Empty_Cell(row) == '1') return;
  const std::size_t hash = probed ? f_last_probe.hash : std::hash<std::string_view>{}(key);
  T_Key_Slot& slot = probed ? f_key_slots[f_last_probe.slot] : Key_Slot(hash, key);
  f_last_probe.row = 0;
  if (slot.row != 0) return;  // the first row of a key stays its row
  slot = T_Key_Slot{static_cast<std::uint32_t>(hash), row};
  ++f_key_count;
}

void O_Column::End_Key_Index() {
  // Swapping with an empty list gives the memory back, which clearing it would not. From here on
  // Duplicate_Index_Value walks the rows again.
  T_Key_Slots().swap(f_key_slots);
  f_key_count = 0;
  f_key_index_on = false;
  f_last_probe = {};
}

// Returns another row with the same value, or -1. With the key index on this is a single look-up,
// which knows only the rows already given to Index_Row; without it every other row is compared,
// except those the grid calls empty.
int O_Column::Duplicate_Index_Value(int row) {
  if (cell(row) == nullptr) return -1;
  if (f_key_index_on) {
    std::string made;
    const std::string_view key = Row_Key_Text(row, made);
    const std::size_t hash = std::hash<std::string_view>{}(key);
    const T_Key_Slot& slot = Key_Slot(hash, key);
    // The look-up is remembered so that Index_Row can fill the slot found here without hashing and
    // searching again. It counts as filled only after Validate_Cell has made sure that the key is
    // not empty.
    f_last_probe.row = row;
    f_last_probe.filled = false;
    f_last_probe.hash = hash;
    f_last_probe.slot = static_cast<std::size_t>(&slot - f_key_slots.data());
    f_last_probe.key.assign(key);
    // A slot holding the row itself means it was indexed before, which is no repeat.
    return slot.row != 0 && slot.row != row ? slot.row : -1;
  }
  const std::string text = Get_AsText(row);
  for (int r = 1; r <= Cells_Count(); ++r) {
    if (r == row) continue;
    if (f_grid != nullptr && f_grid->Empty_Row(r) == '1') continue;
    if (Get_Cell_format(row).is_equal(Get_AsText(r), text)) return r;
  }
  return -1;
}

T_Logic O_Column::Duplicate_value(int row) const {
  return const_cast<O_Column*>(this)->Duplicate_Index_Value(row) >= 0 ? '1' : '0';
}

T_Logic O_Column::Empty_Cell(int row) {
  // Asked for every cell a row's checks touch: the held text is read in place where there is one.
  const O_Value& value = Get_Cell_Val(row);
  const std::string* held = Text_In_Place(value);
  const std::string made = held ? std::string() : value.AsText();
  const std::string& text = held ? *held : made;
  const O_Format& format = Get_Cell_format(row);
  // A text holding a digit 1-9 or a Latin letter is filled as a code and as a text (a key typed or
  // imported nearly always starts with one): the answer without the code and format questions.
  if (format.data_type == T_Data_Type::IS_TEXT && !text.empty()) {
    const char c = text.front();
    // A leading 0 is left out of this shortcut, since the code and format questions below must
    // decide whether such a text counts as filled.
    if ((c >= '1' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return '0';
  }
  if (value_is_code()) return Is_Empty_Code(text) ? '1' : '0';
  return format.empty_str(text);
}

// One filled cell is enough for '0'. Rows the grid calls empty are passed over, and a column
// without cells counts as empty.
T_Logic O_Column::Empty_Data() const {
  auto* self = const_cast<O_Column*>(this);
  for (int r = 1; r <= Cells_Count(); ++r) {
    if (f_grid != nullptr && f_grid->Empty_Row(r) == '1') continue;
    if (self->Empty_Cell(r) == '0') return '0';
  }
  return '1';
}

T_Logic O_Column::DoGeneral_Event(int row) {
  T_Logic result = '1';
  if (On_General_Event) On_General_Event(*this, row, result);
  return result;
}

void O_Column::Do_Display_Data(int row, O_Value& value) {
  if (On_Display) On_Display(*this, row, value);
}

void O_Column::do_DblClick(int row) {
  if (OnDblClick) OnDblClick(*this, row);
}

// ---------------------------------------------------------------------------------------------
// Validation

void O_Column::Normalise_Cell_Text(int row) {
  // Applies only to single-valued text columns; other cells stay as they were entered.
  if (Single_Value() != '1' || Is_Number_Column() || cell(row) == nullptr) return;
  if (F_Data_Type != T_Data_Type::IS_TEXT) return;
  O_Value& v = Get_Cell_Val(row);
  // A text value's text is the one it holds: read in place.
  std::string_view text = v.Text();
  const std::size_t whole = text.size();
  while (!text.empty() &&
         (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
    text.remove_suffix(1);
  O_Format& format = const_cast<O_Format&>(Get_Cell_format(row));
  // A plain text only loses its trailing blanks: asked for every cell, most of which have none.
  if (format.Only_Trims_Text()) {
    // Written only if blanks were cut, because each write fires the hook and marks the row as
    // changed. The copy is needed because the view looks into the very string that AsText
    // replaces.
    if (text.size() != whole) v.AsText(std::string(text));
    return;
  }
  const std::string adjusted = format.Adjust_Format_Text(text);
  if (adjusted != v.Text()) v.AsText(adjusted);
}

bool O_Column::Is_Row_Key_Column() const {
  if (f_grid == nullptr) return false;
  // Asked several times for every cell checked: the answer stands while the grid's key list and the
  // column's id do.
  if (!f_key_known || f_key_known_for != f_grid->Row_Key_Col_Id || f_key_known_id != F_ID) {
    f_key_known_for = f_grid->Row_Key_Col_Id;
    f_key_known_id = F_ID;
    f_is_row_key = f_grid->Col_In_Key_Row(F_ID) == '1';
    f_key_known = true;
  }
  return f_is_row_key;
}

// 1 when the grid has key columns, this column is not among them and the row's key is empty.
int O_Column::Row_Key_Column_Empty(int row) {
  // A key column gives 0 even when the key is empty, since it has to be entered for the key to be
  // filled.
  if (f_grid == nullptr || f_grid->key_col() == nullptr || Is_Row_Key_Column()) return 0;
  return f_grid->Empty_Key_Row(row) == '1' ? 1 : 0;
}

T_Logic O_Column::PreValidate_Cell(int row) {
  if (f_grid != nullptr && f_grid->Ctrl_Mode() == T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP) return '0';
  return Cell_Can_Be_Focused(row);
}

// Says whether the cursor may enter the cell. The text is normalised whatever the answer, while
// On_PreValid is asked only after the key rule has passed. A hidden column is exempt from the key
// rule.
T_Logic O_Column::Cell_Can_Be_Focused(int row) {
  T_Logic ok = '1';
  // No other cell of a row may be entered before its key.
  if (!Hidden() && Row_Key_Column_Empty(row) == 1) ok = '0';
  Normalise_Cell_Text(row);
  if (ok == '1' && On_PreValid) On_PreValid(*this, row, ok);
  return ok;
}

void O_Column::Cell_Change_Notification(int row) {
  // The column's handler runs before the grid is told, so what follows in the grid sees any value
  // the handler has set.
  if (OnCellChange) OnCellChange(*this, row);
  if (f_grid != nullptr) f_grid->Form_Calc_Exp_Ctrl(*this, row);
}

// Runs the checks in order: amount, repeated value, dictionary, foreign value, On_Valid and the
// key rule, where a refusal keeps the later ones from running. Only when all pass does the present
// value become the old one. A refused cell still differs from its old value, so the next call
// checks it again even under F_Validate_On_Change_Only.
T_Logic O_Column::Validate_Cell(int row) {
  // Asked three times below, for every cell typed or imported; it stands through the check.
  const bool key_column = Is_Row_Key_Column();
  // A cell of a row without its key is not checked (as Row_Key_Column_Empty tells).
  if (!key_column && f_grid != nullptr && f_grid->Empty_Key_Row(row) == '1') return '1';
  Normalise_Cell_Text(row);
  T_Logic ok = '1';
  // Asked after normalising, so trailing blanks alone are no change. The answer is kept because
  // assign_Old_Value_Cell below makes both values the same.
  const bool changed = Is_Value_Changed(row) == '1';
  if (changed) {
    Set_Cell_Changed(row, '1');
    if (f_grid != nullptr && F_Saved2Disk) f_grid->Form_Data_Changed();
    if (key_column && Clear_Row_On_Change == '1' && f_grid != nullptr)
      f_grid->Clear_Row_From_Col(Col_Order() + 1, row);
  } else if (F_Validate_On_Change_Only == LOGIC_TRUE) {
    return '1';
  }
  // An amount its column cannot hold (1e309 is finite only as a long double; 1e100 has more digits
  // than the column is declared with) is refused naming the column.
  if (Is_Number_Column() && cell(row) != nullptr && !Amount_Fits_Column(Get_Cell_Val(row).AsNum()))
    return Show_Error_Extra(Language(), -1108, " : " + Ctrl_Caption(T_Language::ARABIC),
                            " : " + Ctrl_Caption(T_Language::LATIN));
  // Empty cells may repeat freely; only a filled one is looked up.
  if (No_Duplication == '1' && Empty_Cell(row) == '0') {
    const bool repeated = Duplicate_value(row) == '1';
    // The key index's look-up just made was of a key that is not empty.
    f_last_probe.filled = f_last_probe.row == row;
    if (repeated) {
      Show_Error(Language(), -1130);
      ok = '0';
    }
  }
  if (ok == '1') {
    if (O_Dict* dict = Get_cell_Dict(row)) ok = dict->DoValidate(Get_Cell_Val(row));
  }
  if (ok == '1' && f_grid != nullptr &&
      (F_Validate_Foreign == LOGIC_TRUE || f_valid_type == T_ctrl_valid_Type::cvtforiegn)) {
    // A result other than 0 is the number of the message to show.
    const T_Result r = f_grid->Form_Valid_Cell_Id(*this, row);
    if (r != 0) ok = Show_Error(Language(), r);
  }
  if (ok == '1' && On_Valid) On_Valid(*this, row, ok);
  // A keyless row may not stand between keyed rows.
  if (ok == '1' && key_column && f_grid != nullptr && Empty_Cell(row) == '1' &&
      row < f_grid->Row_Count() && f_grid->Empty_Key_Row(row + 1) == '0')
    ok = '0';
  if (ok == '1') {
    if (changed) {
      // The notification comes before the old value is replaced, so handlers can still read both
      // values.
      Cell_Change_Notification(row);
      // An import sums its columns once at its end, not once for each row it adds.
      if (f_grid != nullptr && f_grid->control_state_is_load_from_file()) {
        f_total_dirty = true;
      } else {
        // Summed first, so that the handler is given the total with this change in it.
        Calc_Total();
        if (Is_Number_Column() && On_Change_Total) On_Change_Total(f_summed_value);
      }
    }
    assign_Old_Value_Cell(row);
  }
  return ok;
}

// Clearing the old value makes a filled cell count as changed, so F_Validate_On_Change_Only does
// not let it pass unchecked.
T_Logic O_Column::force_Validate_Cell(int row) {
  if (cell(row) != nullptr) Get_Old_Value_Cell_Value(Language(), row).Clear();
  return Validate_Cell(row);
}

// Stops at the first refused cell, so the rows after it stay unchecked. Empty cells are skipped.
T_Logic O_Column::Validate_all_Cells() {
  for (int r = 1; r <= Cells_Count(); ++r) {
    if (Empty_Cell(r) == '1') continue;
    if (force_Validate_Cell(r) != '1') return '0';
  }
  return '1';
}

// ---------------------------------------------------------------------------------------------
// Cell dictionaries

O_Dict* O_Column::Get_cell_Dict(int row) {
  if (Multi_Dict == '1') {
    if (O_Cell_Data* c = cell(row)) {
      O_Cell_Info& info = c->Cell_Info();
      auto* dict = static_cast<O_Dict*>(info.dict());
      // The dictionary kept in the cell is used as long as its id is still the cell's id;
      // otherwise it is fetched once and kept. The session is the cell's own or, if that is empty,
      // the column's.
      if (dict == nullptr || dict->Id() != info.cell_Dict_Id()) {
        dict = info.cell_Dict_Id().empty()
                   ? nullptr
                   : get_or_load_comp_dict(info.session_id().empty() ? session_id() : info.session_id(),
                                           Master_Comp_Id(), info.cell_Dict_Id());
        info.dict(dict);
      }
      if (dict != nullptr) return dict;
    }
  }
  // A cell without an id, or whose dictionary was not found, falls back to the column's.
  return F_Dict;
}

// With Multi_Dict on the answer belongs to the current row and may change as the cursor moves. The
// cast is needed because the look-up stores the dictionary it found in the cell.
O_Dict* O_Column::Dictionary() const {
  if (Multi_Dict != '1' || f_grid == nullptr) return F_Dict;
  return const_cast<O_Column*>(this)->Get_cell_Dict(Current_Cell());
}

std::string O_Column::Get_cell_Dict_Id(int row) const {
  if (Multi_Dict == '1')
    if (O_Cell_Data* c = cell(row); c != nullptr && !c->Cell_Info().cell_Dict_Id().empty())
      return c->Cell_Info().cell_Dict_Id();
  return Dict_ID();
}

void O_Column::Set_Cell_Dict_Id(int row, std::string_view dict_id, std::string_view session) {
  O_Cell_Data* c = cell(row);
  if (c == nullptr) return;
  O_Cell_Info& info = c->Cell_Info();
  // Stored trimmed and in upper case, so " cust " becomes "CUST". Get_cell_Dict compares this with
  // the dictionary's id letter by letter.
  info.cell_Dict_Id(Upper_Text(Trim_Text(dict_id)));
  info.session_id(session);
  // Dropping the dictionary kept makes the next Get_cell_Dict look it up in the session given
  // here, even if the id is the same as before.
  info.dict(nullptr);
}

void O_Column::Set_Cell_Dict(int row, O_Dict* dict) {
  O_Cell_Data* c = cell(row);
  if (c == nullptr) return;
  c->Cell_Info().cell_Dict_Id(dict != nullptr ? dict->Id() : std::string());
  c->Cell_Info().dict(dict);
}

// Gives the cell its dictionary's format and then binds the whole column to that dictionary. The
// column's settings thus fit this row until the call is made for a row with another dictionary.
void O_Column::Set_Cell_Dict_Prop(int row) {
  if (Multi_Dict != '1' || F_Data_Type != T_Data_Type::IS_TEXT) return;
  O_Cell_Data* c = cell(row);
  if (c == nullptr || c->Cell_Info().cell_Dict_Id().empty()) return;
  O_Dict* dict = Get_cell_Dict(row);
  if (dict == nullptr) return;
  c->Cell_Info().Cell_Format(dict->Format);
  const std::string text = Get_Cell_Val(row).AsText();
  Dict_ID(dict->Id());
  force_Load_From_Dict();
  Apply_Edit_Mode();
  // Rebinding may retype or reformat the cell; the user's text stays.
  if (Get_Cell_Val(row).AsText() != text) {
    Hook_Off off_l(c->Buffer_Latin());
    Hook_Off off_a(c->Buffer_Arab());
    Get_Cell_Val(row).AsText(text);
  }
}

// A default is forced only if both the column and the dictionary ask for it, the grid is not a
// search grid and the dictionary has a default at all. out is written only when the answer is
// true.
bool O_Column::Forced_Dict_Default(O_Dict* dict, O_Value& out) {
  if (dict == nullptr || F_Force_Dict_Default != LOGIC_TRUE || dict->Force_Default != '1') return false;
  if (f_grid != nullptr && f_grid->Ctrl_Type() == T_Control_Type::IS_SEARCH_GRID) return false;
  if (dict->Has_Default_Value() != '1') return false;
  out.Assign_Value(&dict->Dict_Default_Value);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Record exchange

bool O_Column::Stored_In_Param() const {
  // Such a column has no field of its own: its value is a named entry inside the S_PARAM field,
  // and the master field names serve as the entry names.
  return Fld_Name() == "S_PARAM" && (!Master_FldName_Arab().empty() || !Master_FldName_Latin().empty());
}

namespace {
// The Latin field name, taken from the dictionary like the Arabic one when the column names none.
std::string latin_name(const O_Column& col, O_Dict* dict) {
  std::string name = col.Fld_Name_Latin();
  if (name.empty() && dict != nullptr && col.F_Saved2Disk) name = dict->LFld_Name();
  return name;
}
}  // namespace

const O_Value* O_Column::Get_Cell_value_From_Flds(const O_Flds* record, T_Language language, int row) const {
  if (record == nullptr || record->count() == 0) return nullptr;
  // A single-valued column is looked up by its Arabic names for either language, though its value
  // is kept in the Latin buffer.
  const bool arab = language == Get_Lang1() || Single_Value() == '1';
  const std::string name = arab ? Ctrl_Fld_Name_Arab(row) : Ctrl_Fld_Name_Latin(row);
  const std::string master = arab ? Master_FldName_Arab() : Master_FldName_Latin();
  std::string names[3];
  // The names are tried from the most to the least specific. With table letter "T", name "CODE"
  // and master "ID" the order is T_CODE, CODE, ID, and the first one present in the record wins.
  if (!F_Table_Letter.empty() && !name.empty()) names[0] = F_Table_Letter + "_" + name;
  names[1] = name.empty() && arab ? Fld_Name() : name;
  names[2] = master;
  for (const std::string& n : names) {
    if (n.empty()) continue;
    if (const O_Fld* fld = record->Fld_Is_Exist(n)) return &fld->Value();
  }
  return nullptr;
}

// A field the record lacks leaves the cell as it was. The writes go through the hooks, so filling
// a row marks it as changed.
void O_Column::Fill_From_Flds(int row, const O_Flds* record) {
  if (record == nullptr || cell(row) == nullptr) return;
  if (Stored_In_Param()) {
    if (Single_Value() != '1' && !Master_FldName_Latin().empty())
      Get_Cell_Value(Get_Lang2(), row).AsText(record->get_text_param("S_PARAM", Master_FldName_Latin()));
    if (!Master_FldName_Arab().empty())
      Get_Cell_Val(row).AsText(record->get_text_param("S_PARAM", Master_FldName_Arab()));
    return;
  }
  if (Single_Value() != '1')
    if (const O_Value* v = Get_Cell_value_From_Flds(record, Get_Lang2(), row))
      Get_Cell_Value(Get_Lang2(), row).Assign_Value(v);
  if (const O_Value* v = Get_Cell_value_From_Flds(record, Get_Lang1(), row))
    Get_Cell_Value(Get_Lang1(), row).Assign_Value(v);
}

// param_language chooses the value stored under the Arabic entry name in S_PARAM; ordinary fields
// ignore it. A column without field names adds nothing to the record.
void O_Column::Add_Cell_To_Flds(int row, O_Flds& record, T_Language param_language) {
  if (cell(row) == nullptr) return;
  if (Stored_In_Param()) {
    if (!Master_FldName_Arab().empty())
      record.put_text_param("S_PARAM", Master_FldName_Arab(), Get_Cell_Value(param_language, row).AsText());
    if (Single_Value() != '1' && !Trim_Text(Master_FldName_Latin()).empty())
      record.put_text_param("S_PARAM", Master_FldName_Latin(), Get_Cell_Value(Get_Lang2(), row).AsText());
    return;
  }
  const std::string arab = Fld_Name();
  if (!arab.empty()) record.Add_Fld(arab, Get_Cell_Value(Get_Lang1(), row));
  if (Single_Value() != '1') {
    const std::string latin = latin_name(*this, F_Dict);
    if (!latin.empty()) record.Add_Fld(latin, Get_Cell_Value(Get_Lang2(), row));
  }
}

// ---------------------------------------------------------------------------------------------
// Change hook and totals

void O_Column::Value_Changed(O_Persistent* sender) {
  // The row is found by the value's identity. Rows are written mostly in order (a retrieve, a
  // renumbering) or where the cursor stands, so the search starts at the row found last and walks
  // outwards: a load of n rows costs n steps, not n * n / 2.
  const int n = Cells_Count();
  auto holds = [&](int r) {
    O_Cell_Data* c = cell(r);
    return &c->Buffer_Latin() == sender || &c->Buffer_Arab() == sender;
  };
  // Rows may have been deleted since the last change, so the start is brought back into range. The
  // upper bound is at least 1 because std::clamp needs a range that is not reversed, even for an
  // empty column.
  const int start = std::clamp(f_last_changed_row, 1, std::max(n, 1));
  int row = 0;
  // Each round looks one row further down and then up. Starting at row 5 of 8 the order is 5, 6,
  // 4, 7, 3, 8, 2, 1, and the loop ends once both sides have run out.
  for (int d = 0; row == 0 && (start - d >= 1 || start + d <= n); ++d) {
    if (start + d <= n && holds(start + d))
      row = start + d;
    else if (d > 0 && start - d >= 1 && holds(start - d))
      row = start - d;
  }
  if (row == 0) return;
  f_last_changed_row = row;
  Row_Changed(row);
}

void O_Column::Row_Changed(int row) {
  Set_Cell_Changed(row, '1');
  const int current = f_grid != nullptr ? f_grid->Current_Row() : 0;
  // Most columns have no dictionary: no default value is made for them on every write.
  if (O_Dict* dict = f_grid != nullptr ? Get_cell_Dict(current) : nullptr) {
    O_Value def(F_Data_Type);
    // A forced default wins over the value just written. It is stored with both hooks off, since
    // otherwise the assignment would lead back into this method.
    if (Forced_Dict_Default(dict, def)) {
      O_Cell_Data* c = cell(row);
      Hook_Off off_l(c->Buffer_Latin());
      Hook_Off off_a(c->Buffer_Arab());
      Get_Cell_Val(row).Assign_Value(&def);
    }
  }
  if (f_grid != nullptr) {
    f_grid->Paint_Cell(*this, row);
    if (row == current) Copy_Value_From_Cell2Control(row);
  }
  // The footer recomputes the total when it paints and every reader recomputes it, so a change only
  // asks for the footer: loading n rows does not sum the column n times.
  f_total_dirty = true;
  if (f_summed == '1' && f_grid != nullptr) f_grid->Paint_Footer(*this);
  Cell_Change_Notification(row);
}

void O_Column::Summed(T_Logic summed) {
  f_summed = summed;
  if (summed == '0') {
    Footer_Draw = '0';
  } else if (Is_Number_Column()) {
    Cell_Alignment = T_Cell_Alignment::taRightJustify;
    Footer_Alignment = T_Cell_Alignment::taRightJustify;
  }
  // Nothing is summed here: the handler is told the total kept so far.
  if (On_Change_Total) On_Change_Total(f_summed_value);
}

void O_Column::Calc_Summed_Value() {
  if (f_summed != '1' || !Is_Number_Column()) return;
  long double total = 0;
  for (int r = 1; r <= Cells_Count(); ++r) {
    if (f_grid != nullptr && f_grid->Row_Mode_Is_Hidden(r) == '1') continue;
    total += Get_Cell_Val(r).AsNum();
  }
  f_summed_value = Round_Num(Format().Dec, total);
  f_total_dirty = false;
}

// Sums only when something has changed, so repeated painting of the footer costs no walk over the
// rows.
long double O_Column::Footer_Total() {
  if (f_total_dirty) Calc_Summed_Value();
  return f_summed_value;
}

void O_Column::Calc_Total() {
  // An import's rows ask for the total line by line (a form's amount checks do): summing every row
  // each time made a long file's import quadratic. The total waits, marked stale, until the import
  // announces it once at its end (the footer and every reader sum a stale total first).
  if (f_grid != nullptr && f_grid->control_state_is_load_from_file()) {
    f_total_dirty = true;
    return;
  }
  Calc_Summed_Value();
  if (f_grid != nullptr) f_grid->Paint_Footer(*this);
}

// Moves the kept total without reading the cells; the amount lasts until the next full summing
// replaces it.
void O_Column::add2Summed_Value(long double v) {
  if (f_summed != '1') return;
  f_summed_value += v;
  if (On_Change_Total) On_Change_Total(f_summed_value);
}

// Sums afresh on each call, whether the total is marked stale or not.
std::string O_Column::Summed_Value() {
  Calc_Summed_Value();
  return Num2Fixed_Text(Format().Dec, f_summed_value);
}

// Runs over the live rows; one without a swap cell adds 0.
long double O_Column::Summed_swap_Value() const {
  long double total = 0;
  for (int r = 1; r <= Cells_Count(); ++r) total += Get_Swap_Cell_num(r);
  return total;
}

// ---------------------------------------------------------------------------------------------
// The in-place editor

void O_Column::Set_Editor(std::unique_ptr<O_Cell_Editor> editor) {
  f_editor = std::move(editor);
  if (!f_editor) return;
  // Language and mode are set before On_Change is attached, so preparing a new editor cannot write
  // into the cell.
  f_editor->Language(Language());
  f_editor->Mode(T_Control_Mode::CONTROL_IS_HIDDEN);
  f_editor->On_Change = [this] { Copy_Value_From_Control2Cell(); };
  // The handlers go on the inner widget, because that is where focus and keys arrive. The grid's
  // answer in on_exit decides whether the focus may leave.
  if (platform::WinControl* w = f_editor->Key_Control()) {
    w->on_key_down = [this](platform::Component&, std::uint16_t& key, platform::ShiftState shift) {
      Editor_Key_Down(key, shift);
    };
    w->on_enter = [this](platform::Component&) {
      if (f_grid != nullptr) f_grid->Editor_Enter();
    };
    w->on_exit = [this](platform::Component&, bool& allow) {
      if (f_grid != nullptr) allow = f_grid->Editor_Exit();
    };
  }
  Place_Edit_Control();
}

void O_Column::Editor_Key_Down(std::uint16_t& key, platform::ShiftState shift) {
  if (f_grid != nullptr) f_grid->Editor_Key_Down(key, shift);
}

void O_Column::Place_Edit_Control() {
  // Only the position is settled here; whether the editor shows is up to Apply_Edit_Mode.
  if (!f_editor || f_grid == nullptr) return;
  if (f_grid->Ctrl_Type() == T_Control_Type::IS_GRID ||
      f_grid->Ctrl_Type() == T_Control_Type::IS_Custom_GRID) {
    const int row = f_grid->Current_Row();
    f_editor->Place(Left, f_grid->Get_data_Cell_Top(*this, row), Width, f_grid->Geometry().Row_Height);
  } else {
    // Search and query grids never show an editor.
    f_editor->Place(Left, 0, 0, 0);
  }
}

void O_Column::Refresh_Edit_Control() {
  // Works only for the focused column while the grid is not Out; in other cases there is no open
  // editor to bring up to date.
  if (!f_editor || f_focused != '1' || f_grid == nullptr || f_grid->Out() == '1') return;
  Place_Edit_Control();
  Apply_Edit_Mode();
  Copy_Value_From_Cell2Control(f_grid->Current_Row());
}

void O_Column::Prepare_Edit_Control() {
  if (!f_editor) return;
  f_editor->Language(Language());
  if (f_focused != '1') f_editor->Mode(T_Control_Mode::CONTROL_IS_HIDDEN);
  Place_Edit_Control();
}

// Works out the editor's mode from the column's and the grid's. An edited grid lets the column's
// mode through, a displayed grid allows showing only, and a hidden grid hides the editor. A column
// without the focus has its editor hidden whatever the modes say.
void O_Column::Apply_Edit_Mode() {
  if (!f_editor) return;
  if (f_focused != '1') {
    if (f_editor->Mode() != T_Control_Mode::CONTROL_IS_HIDDEN)
      f_editor->Mode(T_Control_Mode::CONTROL_IS_HIDDEN);
    return;
  }
  if (f_grid == nullptr || f_grid->Out() == '1') return;
  T_Control_Mode mode = F_Mode;
  // The two always modes become their plain forms first, so the editor is given the ordinary
  // displayed or edited mode.
  if (mode == T_Control_Mode::CONTROL_IS_ALWAYS_DISPLAYED) mode = T_Control_Mode::CONTROL_IS_DISPLAYED;
  if (mode == T_Control_Mode::CONTROL_IS_ALWAYS_EDITED) mode = T_Control_Mode::CONTROL_IS_EDITED;
  T_Control_Mode editor = f_editor->Mode();
  switch (f_grid->Ctrl_Mode()) {
    case T_Control_Mode::CONTROL_IS_EDITED:
    case T_Control_Mode::CONTROL_IS_ALWAYS_EDITED:
      editor = (mode == T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP ||
                mode == T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN)
                   ? T_Control_Mode::CONTROL_IS_HIDDEN
                   : mode;
      break;
    case T_Control_Mode::CONTROL_IS_DISPLAYED:
    case T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP:
    case T_Control_Mode::CONTROL_IS_ALWAYS_DISPLAYED:
      editor = T_Control_Mode::CONTROL_IS_DISPLAYED;
      break;
    case T_Control_Mode::CONTROL_IS_HIDDEN:
    case T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN:
      editor = T_Control_Mode::CONTROL_IS_HIDDEN;
      break;
    default:
      break;
  }
  // Comes last because it overrides the modes worked out above: the value of an inactive row can
  // be seen but not typed over.
  if (f_grid->Get_Active_Row(f_grid->Current_Row()) == '0') editor = T_Control_Mode::CONTROL_IS_DISPLAYED;
  f_editor->Mode(editor);
}

// Runs on each change in the editor, so the cell follows the typing and Validate_Cell later finds
// the value already in place.
void O_Column::Copy_Value_From_Control2Cell() {
  if (!f_editor || f_focused != '1' || f_grid == nullptr) return;
  const int row = f_grid->Current_Row();
  O_Cell_Data* c = cell(row);
  if (c == nullptr) return;
  std::string text = f_editor->Value_Text(Language());
  O_Value& v = Get_Cell_Val(row);
  if (Is_Number_Column()) {
    auto number = O_Value::Create(T_Data_Type::IS_NUMBER);
    number->AsText(text);
    // Rounded to the cell's decimals: with two of them, 12.346 is stored as 12.35. The rounded
    // text is not put back into the editor here, which would disturb the typing.
    text = Num2Text(Round_Num(Get_Cell_format(row).Dec, number->AsNum()));
  }
  // Compared before the write, since afterwards both texts would be the same.
  if (Get_Cell_format(row).is_not_equal(text, v.AsText())) f_grid->Set_Row_Changed(row, '1');
  {
    // With the hooks on, Row_Changed would copy the cell back into the editor being typed in and
    // could put a forced default over the text. The lines below do the needed part of its work:
    // the stale mark, the painting and the notification.
    Hook_Off off_l(c->Buffer_Latin());
    Hook_Off off_a(c->Buffer_Arab());
    v.AsText(text);
  }
  f_total_dirty = true;
  f_grid->Paint_Cell(*this, row);
  if (Is_Value_Changed(row) == '1') Cell_Change_Notification(row);
}

void O_Column::Copy_Value_From_Cell2Control(int row) {
  O_Cell_Data* c = cell(row);
  if (c == nullptr) return;
  if (Is_Number_Column()) {
    O_Value& v = c->Buffer_Latin();
    // Rounding the stored number to the column's decimals is no edit by the user, so it happens
    // quietly; it only marks the total stale. This is done even if the editor is not open.
    Hook_Off off(v);
    if (v.Data_Type() != T_Data_Type::IS_NUMBER) v.Data_Type(T_Data_Type::IS_NUMBER);
    const long double rounded = Round_Num(Format().Dec, v.AsNum());
    if (rounded != v.AsNum()) {
      v.AsNum(rounded);
      f_total_dirty = true;
    }
  }
  if (!f_editor || f_focused != '1' || f_grid == nullptr || row != f_grid->Current_Row()) return;
  // The value of a secured row is kept out of the editor, which is emptied instead.
  if (f_grid->Row_Is_Secured(row)) {
    f_editor->Reset();
    return;
  }
  if (Single_Value() != '1') f_editor->Set_Value_Text(Get_Lang1(), c->Buffer_Arab().AsText());
  // A single value is given to the editor in the language shown and, if that is another one, in
  // Get_Lang2() too, so both of the editor's texts agree.
  f_editor->Set_Value_Text(Single_Value() != '1' ? Get_Lang2() : Language(), c->Buffer_Latin().AsText());
  if (Single_Value() == '1' && Language() != Get_Lang2())
    f_editor->Set_Value_Text(Get_Lang2(), c->Buffer_Latin().AsText());
}

void O_Column::Set_Col_Focused() {
  if (!f_editor || f_grid == nullptr || Is_Tab_Stop() != '1') return;
  if (PreValidate_Cell(f_grid->Current_Row()) != '1') return;
  const bool had = f_focused == '1';
  // Set before the refresh, which does nothing for a column without the focus. Go_In comes before
  // it for a similar reason: the refresh also returns early while the grid is Out.
  f_focused = '1';
  f_grid->Go_In();
  // The text held on entry is what Cancel_Cell_Edit puts back.
  f_entry_row = f_grid->Current_Row();
  f_entry_text = Get_AsText(f_entry_row);
  Refresh_Edit_Control();
  // Entering a cell selects what it holds: typing replaces the value, never adds to it.
  if (f_grid->Focus_Editor(*f_editor)) f_editor->Select_All();
  // Moving between rows of the same column finds the other editors already hidden, so this is done
  // only when the focus arrives from elsewhere.
  if (!had) {
    Hide_Other_Columns_Controls();
    f_grid->Paint_Header(*this);
  }
}

// Puts back the text the cell had on entry, provided the current row is still the one entered.
// False means that nothing was undone.
bool O_Column::Cancel_Cell_Edit() {
  if (!f_editor || f_focused != '1' || f_grid == nullptr || f_entry_row != f_grid->Current_Row()) return false;
  if (Get_AsText(f_entry_row) == f_entry_text) return false;
  Set_AsText(f_entry_row, f_entry_text);
  Copy_Value_From_Cell2Control(f_entry_row);
  f_editor->Select_All();
  f_grid->Paint_Cell(*this, f_entry_row);
  return true;
}

void O_Column::Set_Col_Not_Focused() {
  if (!f_editor) return;
  if (f_editor->Mode() != T_Control_Mode::CONTROL_IS_HIDDEN) {
    // The grid is told while the editor is still visible, since hiding a widget that has the focus
    // can send the focus elsewhere.
    if (f_grid != nullptr) f_grid->Keep_Focus_From(*f_editor);
    f_editor->Mode(T_Control_Mode::CONTROL_IS_HIDDEN);
  }
  if (f_focused == '1') {
    // Cleared before the header and the cell are painted, so that both are drawn without the
    // focus.
    f_focused = '0';
    if (f_grid != nullptr) {
      f_grid->Paint_Header(*this);
      f_grid->Paint_Cell(*this, f_grid->Current_Row());
    }
  }
}

void O_Column::Init_Edit_Control() {
  if (!f_editor) return;
  f_editor->Mode(T_Control_Mode::CONTROL_IS_HIDDEN);
  f_editor->Reset();
}

void O_Column::Hide_Other_Columns_Controls() {
  if (f_grid == nullptr) return;
  for (O_Column* other : f_grid->Cols().Items())
    if (other != this) other->Set_Col_Not_Focused();
}

T_Logic O_Column::Is_Tab_Stop() const {
  if (f_counter == '1') return '0';
  // A column on a line beyond the grid's Max_Lines() is not a stop.
  if (f_grid != nullptr && f_line_no > f_grid->Max_Lines()) return '0';
  if (Hidden() || F_Mode == T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP) return '0';
  return '1';
}

// A cell's own mode can only take the stop away; it cannot make a stop in a column that is none.
T_Logic O_Column::Is_Cell_Tab_Stop(int row) const {
  if (Is_Tab_Stop() != '1') return '0';
  O_Cell_Data* c = cell(row);
  if (c == nullptr) return '1';
  const T_Control_Mode m = c->Cell_Info().Cell_Mode;
  if (m == T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP || Is_Hidden_Mode(m)) return '0';
  return '1';
}

// Later choices win over earlier ones, and a forced colour wins over all: the cell's own, or else
// the row's. Without display defaults in use, marks, activity and the current row play no part.
platform::Color O_Column::Get_Paint_Color(int row) const {
  O_Cell_Data* c = cell(row);
  platform::Color color = Cell_Color;
  if (c != nullptr && c->Cell_Info().Color != CL_NONE) color = c->Cell_Info().Color;
  // The forced colour: the cell's own, else the grid row's.
  platform::Color forced = CL_NONE;
  if (c != nullptr && c->Cell_Info().Color != CL_NONE) {
    forced = c->Cell_Info().Color;
  } else if (f_grid != nullptr) {
    if (const O_Row_Info* info = f_grid->Row_Info(row); info != nullptr && info->Color != CL_NONE)
      forced = info->Color;
  }
  if (!UseDefaults()) return forced != CL_NONE ? forced : color;

  // Without display defaults the grid colours are not user defined and the mark colour is the
  // defaults' own (green); no default set is built for every painted cell.
  const O_Defaults* defaults = Get_Defaults();
  const T_Color mark_color = defaults != nullptr ? defaults->Grid_Mark_Color : 32768;
  const T_Control_Type kind = f_grid != nullptr ? f_grid->Ctrl_Type() : T_Control_Type::IS_GRID;
  const bool search_or_query =
      kind == T_Control_Type::IS_SEARCH_GRID || kind == T_Control_Type::IS_QUERY_GRID;
  const int current = f_grid != nullptr ? const_cast<O_Custom_Grid*>(f_grid)->Current_Row() : 1;
  const bool marked =
      f_grid != nullptr && f_grid->Row_Info(row) != nullptr && f_grid->Row_Info(row)->marked == '1';
  const bool inactive = c != nullptr && c->Cell_Info().Active == '0';
  const bool even = row % 2 == 0;
  if (defaults != nullptr && defaults->Grid_User_Defined == '1') {
    color = defaults->Grid_Cell_Color;
    if (!search_or_query) {
      // The order of these lines is the ranking: in user-defined colours a mark covers an inactive
      // cell, which covers the second row colour.
      if (even && f_counter != '1') color = defaults->Grid_Second_Color;
      if (inactive) color = defaults->Grid_Inactive_Color;
      if (marked && kind == T_Control_Type::IS_GRID) color = defaults->Grid_Mark_Color;
    } else if (marked) {
      color = (row == current && kind == T_Control_Type::IS_SEARCH_GRID) ? defaults->Grid_Mark_Hilight_Color
                                                                         : defaults->Grid_Mark_Color;
    } else if (row == current) {
      color = defaults->Grid_Hilight_Color;
    }
  } else {
    if (f_counter == '1') color = row == current ? platform::clGray : platform::clSilver;
    if (!search_or_query) {
      // Even rows get a colour of their own only when the grid's rows have more than one line. In
      // this branch the inactive colour is set after the mark and so covers it.
      if (even && f_counter != '1' && f_grid != nullptr && f_grid->Max_Lines() > 1) color = 13369084;
      if (marked && kind == T_Control_Type::IS_GRID) color = mark_color;
      if (inactive) color = platform::clBtnFace;
    } else if (marked) {
      color =
          (row == current && kind == T_Control_Type::IS_SEARCH_GRID) ? platform::clRed : platform::clGreen;
    } else if (row == current) {
      color = platform::clYellow;
    }
  }
  return forced != CL_NONE ? forced : color;
}

// ---------------------------------------------------------------------------------------------
// O_Columns

O_Column* O_Columns::Get_Item(int index) const {
  if (index < 0 || index >= Col_Count()) return nullptr;
  return f_items[static_cast<std::size_t>(index)];
}

O_Column* O_Columns::Get_Col(std::string_view col_id) const {
  // Ids are tried across all columns before any name, so a column whose id matches wins over one
  // that only has a matching name. Case and outer blanks do not count: " col2 " finds "COL2".
  const std::string key = Upper_Text(Trim_Text(col_id));
  for (O_Column* c : f_items)
    if (Upper_Text(Trim_Text(c->ID())) == key) return c;
  for (O_Column* c : f_items)
    if (Upper_Text(Trim_Text(c->name())) == key) return c;
  return nullptr;
}

// Compares the id exactly as it is written, unlike Get_Col, and ignores names.
int O_Columns::Get_Index(std::string_view col_id) const {
  for (int i = 0; i < Col_Count(); ++i)
    if (f_items[static_cast<std::size_t>(i)]->ID() == col_id) return i;
  return -1;
}

int O_Columns::Index_Of(const O_Column* col) const {
  for (int i = 0; i < Col_Count(); ++i)
    if (f_items[static_cast<std::size_t>(i)] == col) return i;
  return -1;
}

void O_Columns::Insert(int order, O_Column* col) {
  // An order outside the list is brought to its nearest end. If the place belongs to the counter
  // column, the new one goes behind it: order 0 becomes 1, which keeps the counter first.
  if (order < 0) order = 0;
  if (order > Col_Count()) order = Col_Count();
  if (order < Col_Count() && f_items[static_cast<std::size_t>(order)]->Counter() == '1') ++order;
  f_items.insert(f_items.begin() + order, col);
}

// The order counts in the list without the column: moving A to 2 in A, B, C gives B, C, A.
void O_Columns::ReInsert(int order, O_Column* col) {
  Remove(col);
  Insert(order, col);
}

// Only the pointer leaves the list; the column itself lives on. A column that is not listed
// changes nothing.
void O_Columns::Remove(O_Column* col) {
  f_items.erase(std::remove(f_items.begin(), f_items.end(), col), f_items.end());
}

// Both indexes count from 0 and must lie inside the list.
void O_Columns::Exchange(int a, int b) {
  std::swap(f_items[static_cast<std::size_t>(a)], f_items[static_cast<std::size_t>(b)]);
}

}  // namespace zyl
