#pragma once

// The column kinds designed forms place on grids: edit columns for codes, bilingual texts, numbers
// and dates; a check-box column; a memo column; a button column; the row counter; a picture column.
// Each fixes its cells' data type and its in-place editor; the rest is O_Column.
//
// Editors (cell_editor.h): codes and texts in a masked edit box, numbers in the numeric edit, dates in
// the date edit (the cell keeps "YYYY-MM-DD" of the column's calendar, the box and the painted cell
// show the column's layout, F5 or the box's button opens the calendar), check boxes, memos and push
// buttons; the picture column has no editor (its cells paint the picture).

#include <functional>
#include <memory>
#include <string>

#include "controls/parse_exp.h"
#include "foundation/dates.h"
#include "grids/column.h"

namespace zyl {

class O_PreEdit_Column : public O_Column {
 public:
  explicit O_PreEdit_Column(platform::Component* owner);
  void Set_Ctrl_Type() override { F_Control_Type = T_Control_Type::IS_EDIT_COLUMN; }
  bool Button_Visible = true;
  bool User_Button_Visible = false;
  // A code or text cell's editor with the search button of a form's edit: its click, as F5, opens
  // the column's search. Off unless a caller asks, as the plain box is what most grids show; a change
  // makes the editor again.
  bool Search_Button() const { return f_search_button; }
  void Search_Button(bool on);
  // The row above's value in the column language (nothing on row 1).
  void Copy_Prev_cell_Data();
  void Editor_Key_Down(std::uint16_t& key, platform::ShiftState shift) override;

 protected:
  void Create_Edit_Control() override;

 private:
  bool f_search_button = false;
};

class O_ID_Column : public O_PreEdit_Column {
 public:
  explicit O_ID_Column(platform::Component* owner);
  T_Logic Case_Sensitive = '0';
  // Upper-cases the text first unless case-sensitive; OnCellChange does not fire meanwhile.
  T_Logic Validate_Cell(int row) override;
};

class O_Text_Column : public O_PreEdit_Column {
 public:
  explicit O_Text_Column(platform::Component* owner);
  void Set_Ctrl_Type() override { F_Control_Type = T_Control_Type::IS_TEXT_COLUMN; }
};

class O_Num_Column : public O_PreEdit_Column {
 public:
  explicit O_Num_Column(platform::Component* owner);
  void Set_Ctrl_Type() override { F_Control_Type = T_Control_Type::IS_NUM_COLUMN; }
  T_Logic Signed = '1';
  T_Logic Calculated = '0';
  std::string Calc_Exp;
  // Parses Calc_Exp into the column's expression (none for an empty or one-operand text); false,
  // with the error kept in Parse_Error and no expression, for a malformed text.
  bool Set_Parse_Exp();
  const O_Parse_Exp* Parse_Exp() const { return f_parse_exp.get(); }
  std::string Parse_Error;
  // The expression's value for a row, each operand the number of the grid's column of that id in
  // the row (0 for an id the grid lacks); the cell's own number without an expression.
  long double Calc_Value(int row);

 protected:
  void Create_Edit_Control() override;

 private:
  std::unique_ptr<O_Parse_Exp> f_parse_exp;
};

class O_Date_EDIT;

class O_Date_Column : public O_PreEdit_Column {
 public:
  explicit O_Date_Column(platform::Component* owner);
  void Set_Ctrl_Type() override { F_Control_Type = T_Control_Type::IS_DATE_COLUMN; }

  // The editor; null before the column has a grid.
  O_Date_EDIT* Date_Edit() const;
  bool Century_On() const { return f_century; }
  // Four-digit years (10 characters) or two (8).
  void Century_On(bool on);
  T_Input_Date_Format Date_Format() const { return F_Date_Format; }
  void Date_Format(T_Input_Date_Format format);
  T_Date_Type Date_Type() const { return F_Date_Type; }
  void Date_Type(T_Date_Type type);
  T_Logic Date_Type_Original() const { return F_Date_Type_Original; }
  // "1" at run time: the column takes the system's calendar.
  void Date_Type_Original(T_Logic v);

  void Set_Format() override;
  // A date the column's calendar does not have is refused with "Invalid Date".
  T_Logic Validate_Cell(int row) override;
  // F5 or the editor's button: the calendar on the current cell's date, in the column's language
  // and calendar; a chosen date becomes the cell's.
  void Do_Fire_Button() override;
  bool Has_Own_Button() const override { return true; }

 protected:
  void Create_Edit_Control() override;

 private:
  void Prepare_Date_Editor();
  bool f_century = true;
  T_Input_Date_Format F_Date_Format = T_Date_Format::DD_MM_YY;
  T_Date_Type F_Date_Type = T_Date_Type::GREGORIAN;
  T_Logic F_Date_Type_Original = LOGIC_TRUE;
};

class O_Check_Column : public O_Column {
 public:
  explicit O_Check_Column(platform::Component* owner);
  void Set_Ctrl_Type() override { F_Control_Type = T_Control_Type::IS_CHECK_COLUMN; }
  // Every row that is not an empty row and differs takes "1" (or "0") and is validated.
  void select_all() { set_all('1'); }
  void deselect_all() { set_all('0'); }
  void Refresh_Edit_Control() override;

 protected:
  void Create_Edit_Control() override;

 private:
  void set_all(T_Logic value);
};

class O_Memo_Column : public O_Column {
 public:
  explicit O_Memo_Column(platform::Component* owner);
  void Set_Ctrl_Type() override { F_Control_Type = T_Control_Type::IS_MEMO_COLUMN; }
  static constexpr int Memo_Height = 50;
  // Opens downwards over the rows below, 50 pixels high.
  void Refresh_Edit_Control() override;

 protected:
  void Create_Edit_Control() override;
};

class O_Btn_Column : public O_Column {
 public:
  explicit O_Btn_Column(platform::Component* owner);
  void Set_Ctrl_Type() override { F_Control_Type = T_Control_Type::IS_BTN_COLUMN; }
  std::function<void(O_Column& col, int row)> OnClick;
  // Only for the current row: the cell's text, or "..." when it is blank.
  void refresh_button_caption(int row);
  void Refresh_Edit_Control() override;
  // A click on the button: OnClick with the current row when the column is editable.
  void Click_Button();

 protected:
  void Create_Edit_Control() override;
};

class O_Counter_Column : public O_Column {
 public:
  explicit O_Counter_Column(platform::Component* owner);
  // The total of a counter column is its number of rows.
  void Calc_Summed_Value() override;
  void adjust_col_counter_data() { Adjust_Counter(1); }
};

class O_Image_Column : public O_Column {
 public:
  explicit O_Image_Column(platform::Component* owner);
  void Set_Ctrl_Type() override { F_Control_Type = T_Control_Type::IS_IMAGE_COLUMN; }
  bool Stretch = true;
  // Empty when the row's image stream holds nothing.
  T_Logic Empty_Cell(int row) override;
};

}  // namespace zyl
