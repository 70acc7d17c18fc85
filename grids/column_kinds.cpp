/*
 * Gives each kind of grid column its cell data type, its in-place editor and the checks its cells
 * must pass. Constructors fix the type and the layout; the editor comes later, because
 * Create_Edit_Control does nothing until the column has a grid, and nothing again once an editor
 * exists. Cells are the lasting store and count from row 1, while the one editor of a column
 * serves the grid's current row. Overrides of validation and refreshing add their own step around
 * the O_Column behaviour, and the order of the two matters.
 */
#include "grids/column_kinds.h"

#include <algorithm>

#include "controls/date_edit.h"
#include "foundation/dates.h"
#include "foundation/globals.h"
#include "foundation/message_box.h"
#include "foundation/text.h"
#include "grids/custom_grid.h"

namespace zyl {

O_PreEdit_Column::O_PreEdit_Column(platform::Component* owner) : O_Column(owner) {
  // A virtual call inside a constructor reaches only the version of the class under construction,
  // so each derived constructor that needs its own control type calls this again.
  Set_Ctrl_Type();
}

void O_PreEdit_Column::Create_Edit_Control() {
  if (Edit_Control() != nullptr || Parent_Grid() == nullptr) return;
  if (!f_search_button) {
    Set_Editor(New_Edit_Editor(this, Parent_Grid(), false));
    return;
  }
  Set_Editor(New_Search_Editor(this, Parent_Grid()));
  // The grid knows the cell: its search fills the row the editor stands on.
  Edit_Control()->On_Fire_Button = [this] {
    // The grid is looked up at the click, not captured, so the handler follows the column's parent
    // as it is then.
    if (O_Custom_Grid* grid = Parent_Grid()) grid->Fire_Click_Button();
  };
}

void O_PreEdit_Column::Search_Button(bool on) {
  if (on == f_search_button) return;
  f_search_button = on;
  if (Edit_Control() == nullptr) return;
  // The old editor must go first, since Create_Edit_Control returns at once while one exists.
  // Without an editor the flag alone is enough: it is read when the editor is made.
  Set_Editor(nullptr);
  Create_Edit_Control();
}

void O_PreEdit_Column::Copy_Prev_cell_Data() {
  const int row = Current_Cell();
  // Row 1 has no row above it. On row 5 the value of row 4 is copied into row 5.
  if (row <= 1 || row > Cells_Count()) return;
  Get_Cell_Val(row).Assign_Value(&Get_Cell_Val(row - 1));
}

void O_PreEdit_Column::Editor_Key_Down(std::uint16_t& key, platform::ShiftState shift) {
  // The keys held must be exactly Ctrl: Ctrl+Shift+R fails the comparison and goes to the base
  // handler.
  if (key == 'R' && shift.keys() == platform::ShiftState(platform::Shift::ssCtrl)) {
    Copy_Prev_cell_Data();
    // The key is passed by reference, and zero tells the caller that it has been used up.
    key = 0;
    return;
  }
  O_Column::Editor_Key_Down(key, shift);
}

O_ID_Column::O_ID_Column(platform::Component* owner) : O_PreEdit_Column(owner) {
  Set_Ctrl_Type();
  Clear_Empty_Cell = '1';
}

T_Logic O_ID_Column::Validate_Cell(int row) {
  // The handler is set aside for both the upper-casing and the base validation, then put back
  // before returning, whether or not the cell is valid.
  T_Column_Value_Event kept = std::move(OnCellChange);
  // A moved-from std::function is not guaranteed to be empty, so it is cleared explicitly.
  OnCellChange = nullptr;
  if (Case_Sensitive == '0' && row >= 1 && row <= Cells_Count()) {
    O_Value& v = Get_Cell_Val(row);
    const std::string* held = v.Held_AsText();
    // The text is made only when the value holds none ready. The string must be a named local,
    // because the reference below may point to it.
    const std::string made = held ? std::string() : v.AsText();
    const std::string& text = held ? *held : made;
    // Upper-casing changes only the letters a-z: a code without one is left as it is, uncopied.
    if (std::any_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; })) v.AsText(Upper_Text(text));
  }
  const T_Logic ok = O_PreEdit_Column::Validate_Cell(row);
  OnCellChange = std::move(kept);
  return ok;
}

O_Text_Column::O_Text_Column(platform::Component* owner) : O_PreEdit_Column(owner) {
  Set_Ctrl_Type();
  // One value until the column is stored in two language fields (O_Column::Fix_Text_Value_Count).
  Single_Value('1');
}

O_Num_Column::O_Num_Column(platform::Component* owner) : O_PreEdit_Column(owner) {
  Set_Ctrl_Type();
  Data_Type(T_Data_Type::IS_NUMBER);
  Clear_Empty_Cell = '0';
  Cell_Alignment = T_Cell_Alignment::taRightJustify;
}

bool O_Num_Column::Set_Parse_Exp() {
  Parse_Error.clear();
  // The error was cleared first, so the result speaks of this parse alone. True does not promise
  // an expression: an empty Calc_Exp also succeeds and leaves f_parse_exp null.
  f_parse_exp = Create_Parse_Exp(Calc_Exp, &Parse_Error);
  return Parse_Error.empty();
}

long double O_Num_Column::Calc_Value(int row) {
  if (!f_parse_exp) return row >= 1 && row <= Cells_Count() ? Get_AsNum(row) : 0;
  O_Custom_Grid* grid = Parent_Grid();
  // The operand lookup is set on every call because it captures the row. For row 3, an operand QTY
  // gives the number in row 3 of the column with id QTY, or 0 if that column is absent or has
  // fewer than 3 rows.
  f_parse_exp->Exp_Value_Event([grid, row](const std::string& operand) -> long double {
    O_Column* c = grid != nullptr ? grid->get_column_by_id(operand) : nullptr;
    return c != nullptr && row >= 1 && row <= c->Cells_Count() ? c->Get_AsNum(row) : 0;
  });
  return f_parse_exp->Calc_Exp_Value();
}

void O_Num_Column::Create_Edit_Control() {
  if (Edit_Control() != nullptr || Parent_Grid() == nullptr) return;
  Set_Editor(New_Edit_Editor(this, Parent_Grid(), true));
}

O_Date_Column::O_Date_Column(platform::Component* owner) : O_PreEdit_Column(owner) {
  Set_Ctrl_Type();
  Data_Type(T_Data_Type::IS_DATE);
  Clear_Empty_Cell = '0';
  SizeInChar(10);
  // The system's calendar replaces the member's GREGORIAN default for every new column.
  F_Date_Type = O_Main_Data().Date_Type;
}

O_Date_EDIT* O_Date_Column::Date_Edit() const {
  // Null means either no editor yet or one whose data control is not a date edit, so callers test
  // the result before use.
  return Edit_Control() != nullptr ? dynamic_cast<O_Date_EDIT*>(Edit_Control()->Data_Control()) : nullptr;
}

void O_Date_Column::Century_On(bool on) {
  f_century = on;
  // Eight characters of day, month and year with two separators, or ten when the year has four
  // digits.
  SizeInChar(on ? 10 : 8);
  Set_Format();
}

void O_Date_Column::Date_Format(T_Input_Date_Format format) {
  F_Date_Format = format;
  Set_Format();
}

void O_Date_Column::Date_Type(T_Date_Type type) {
  F_Date_Type = type;
  // An editor that is already made is told directly; a later one gets the calendar from
  // Prepare_Date_Editor. The cells' stored texts are not converted here.
  if (O_Date_EDIT* e = Date_Edit()) e->Date_Type(type);
  if (Parent_Grid() != nullptr) Parent_Grid()->invalidate();
}

void O_Date_Column::Date_Type_Original(T_Logic v) {
  F_Date_Type_Original = v;
  // At design time only the flag is stored. Turning it off leaves the current calendar in place.
  if (v == LOGIC_TRUE && Is_Run_Time()) Date_Type(O_Main_Data().Date_Type);
}

void O_Date_Column::Set_Format() {
  O_PreEdit_Column::Set_Format();
  if (O_Date_EDIT* e = Date_Edit()) {
    e->Century_On(f_century);
    e->Date_Format(F_Date_Format);
  }
  if (Parent_Grid() != nullptr) Parent_Grid()->invalidate();
}

void O_Date_Column::Create_Edit_Control() {
  if (Edit_Control() != nullptr || Parent_Grid() == nullptr) return;
  Set_Editor(New_Date_Editor(this, Parent_Grid()));
  Edit_Control()->On_Fire_Button = [this] { Do_Fire_Button(); };
  // Must follow Set_Editor, because Date_Edit finds the box through Edit_Control.
  Prepare_Date_Editor();
}

void O_Date_Column::Prepare_Date_Editor() {
  O_Date_EDIT* e = Date_Edit();
  if (e == nullptr) return;
  e->Button_Visible(Button_Visible);
  // The editor follows the column's calendar, not the system's, once the column has one.
  e->Date_Type_Original(LOGIC_FALSE);
  e->Date_Type(F_Date_Type);
  e->Century_On(f_century);
  e->Date_Format(F_Date_Format);
}

T_Logic O_Date_Column::Validate_Cell(int row) {
  if (row >= 1 && row <= Cells_Count()) {
    const std::string date = Get_Cell_Val(row).AsText();
    // A refused date returns before the base validation is reached. A row out of range skips this
    // check and is left to the base.
    if (Date_Text_Is_Valid(F_Date_Type, date) != LOGIC_TRUE) {
      Show_Error(Language(), Err_Invalid_Date);
      return LOGIC_FALSE;
    }
  }
  return O_PreEdit_Column::Validate_Cell(row);
}

void O_Date_Column::Do_Fire_Button() {
  O_Custom_Grid* grid = Parent_Grid();
  // Only while the editor stands editable over the cell.
  if (!Button_Visible || grid == nullptr || Edit_Control() == nullptr || !Is_Editable_Mode(Edit_Control()->Mode()))
    return;
  const int row = grid->Current_Row();
  if (row < 1 || row > Cells_Count() || grid->Get_Active_Row(row) != LOGIC_TRUE) return;
  std::string date = Get_Cell_Val(row).AsText();
  platform::Control* at = Edit_Control() != nullptr ? Edit_Control()->Control() : nullptr;
  // The date goes in as the calendar's starting point and comes back as the choice; any result but
  // LOGIC_TRUE leaves the cell untouched.
  if (Show_Calendar(Language(), F_Date_Type, date, at != nullptr ? at : grid) != LOGIC_TRUE) return;
  Set_AsDate(row, date);
  // The cell is written first, as the editor is then reloaded from it and the cell painted from
  // it.
  Copy_Value_From_Cell2Control(row);
  grid->Paint_Cell(*this, row);
}

O_Check_Column::O_Check_Column(platform::Component* owner) : O_Column(owner) {
  Set_Ctrl_Type();
  Data_Type(T_Data_Type::IS_LOGIC);
  Cell_Alignment = T_Cell_Alignment::taCenter;
}

void O_Check_Column::Create_Edit_Control() {
  if (Edit_Control() != nullptr || Parent_Grid() == nullptr) return;
  Set_Editor(New_Check_Editor(this, Parent_Grid()));
}

void O_Check_Column::Refresh_Edit_Control() {
  O_Column::Refresh_Edit_Control();
  O_Cell_Editor* e = Edit_Control();
  if (e == nullptr || e->Control() == nullptr || Col_Is_Focused() != '1') return;
  platform::WinControl* w = e->Control();
  // A 13 by 13 box centred where the cell is.
  const int dx = (w->width() - 13) / 2, dy = (w->height() - 13) / 2;
  // The position and size are read after the base refresh has run, so the centring starts from
  // them. For a control 45 wide and 21 high, dx is 16 and dy is 4.
  e->Place(w->left() + dx, w->top() + dy, 13, 13);
}

void O_Check_Column::set_all(T_Logic value) {
  for (int r = 1; r <= Cells_Count(); ++r) {
    if (Parent_Grid() != nullptr && Parent_Grid()->Empty_Row(r) == '1') continue;
    // Rows that already hold the value are passed over, so only real changes are written and
    // validated.
    if (Get_AsLogic(r) == value) continue;
    Set_AsLogic(r, value);
    Validate_Cell(r);
  }
}

O_Memo_Column::O_Memo_Column(platform::Component* owner) : O_Column(owner) {
  Set_Ctrl_Type();
  Data_Type(T_Data_Type::IS_MEMO);
  Single_Value('0');
}

void O_Memo_Column::Create_Edit_Control() {
  if (Edit_Control() != nullptr || Parent_Grid() == nullptr) return;
  Set_Editor(New_Memo_Editor(this, Parent_Grid()));
}

void O_Memo_Column::Refresh_Edit_Control() {
  O_Column::Refresh_Edit_Control();
  O_Cell_Editor* e = Edit_Control();
  if (e == nullptr || Parent_Grid() == nullptr || Col_Is_Focused() != '1') return;
  // Done after the base refresh so that this taller placement is the one that stays.
  e->Place(Left, Parent_Grid()->Get_data_Cell_Top(*this, Parent_Grid()->Current_Row()), Width, Memo_Height);
}

O_Btn_Column::O_Btn_Column(platform::Component* owner) : O_Column(owner) {
  Set_Ctrl_Type();
}

void O_Btn_Column::Create_Edit_Control() {
  if (Edit_Control() != nullptr || Parent_Grid() == nullptr) return;
  Set_Editor(New_Button_Editor(this, Parent_Grid()));
  // The button's click is the column's click, not a change of value.
  Edit_Control()->On_Change = [this] { Click_Button(); };
}

void O_Btn_Column::refresh_button_caption(int row) {
  // The column has one button for all its rows, so a caption for a row other than the current one
  // would show the wrong text.
  if (Edit_Control() == nullptr || Parent_Grid() == nullptr || row != Parent_Grid()->Current_Row()) return;
  const std::string text = Trim_Text(Get_AsText(row));
  Edit_Control()->Set_Value_Text(T_Language::LATIN, text.empty() ? "..." : text);
}

void O_Btn_Column::Refresh_Edit_Control() {
  O_Column::Refresh_Edit_Control();
  // Comes after the base refresh, so the caption is the last text written to the button.
  if (Parent_Grid() != nullptr) refresh_button_caption(Parent_Grid()->Current_Row());
}

void O_Btn_Column::Click_Button() {
  if (Is_Editable() != LOGIC_TRUE || !OnClick) return;
  OnClick(*this, Current_Cell());
}

O_Counter_Column::O_Counter_Column(platform::Component* owner) : O_Column(owner) {
  Set_Ctrl_Type();
  Set_Counter();
  ID("IS_COUNTER");
  Col_Width(45);
  Format().Length(4);
  Head_3d = '0';
  Cell_Color = platform::clBtnFace;
  Cell_3d = '1';
  Cell_Alignment = T_Cell_Alignment::taCenter;
  Start_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
}

void O_Counter_Column::Calc_Summed_Value() {
  Set_Summed_Number(Cells_Count());
}

O_Image_Column::O_Image_Column(platform::Component* owner) : O_Column(owner) {
  Set_Ctrl_Type();
  Data_Type(T_Data_Type::IS_IMAGE);
}

T_Logic O_Image_Column::Empty_Cell(int row) {
  // A row outside the column counts as empty, which also keeps Get_Cell_Val within its range.
  if (row < 1 || row > Cells_Count()) return '1';
  T_Stream* stream = Get_Cell_Val(row).Asstream();
  return stream == nullptr || stream->Bytes().empty() ? '1' : '0';
}

}  // namespace zyl
