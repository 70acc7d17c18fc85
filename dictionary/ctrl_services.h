#pragma once

// What the dictionary layer asks of the data-bound controls and of the grid framework.
//
// Controls and grids are built above this layer, and a lower layer never includes a higher one; yet
// control security (dictionary/ctrl_security.h) and its editor must reach buttons, toolbars, columns
// and grids. So the operations they call are declared here as abstract classes, and the controls and
// grids implement them (a button class derives from O_custom_btn_Services, the grid from
// O_Custom_Grid_Services, and so on). Each class holds only what this layer calls, nothing more: the
// rest of a control is the controls layer's own business.
//
// The names carry "_Services" so that the real classes above keep the plain names (O_custom_btn,
// O_Custom_Grid, ...). Everything here is plain C++: no widget type appears, and a picture is reached
// only through O_Ctrl_Bitmap. Nothing here owns the objects it hands out unless it says so.

#include <memory>
#include <string>
#include <string_view>

#include "foundation/enums.h"
#include "foundation/values.h"

namespace zyl {

class O_Row_Info;

// ---------------------------------------------------------------------------------------------
// Data-bound controls

// A picture held by a control (a button's glyph), as the controls layer keeps it.
class O_Ctrl_Bitmap {
 public:
  virtual ~O_Ctrl_Bitmap() = default;
  virtual bool Empty() const = 0;
  // The picture in the Windows bitmap file format ("BM" header), the way pictures are stored.
  virtual std::string BMP_Bytes() const = 0;
};

// A new stream with the file extension "BMP" holding the bitmap's BMP bytes; it stays empty (with
// the extension) for nil or an empty bitmap. The caller owns it.
std::unique_ptr<T_Stream> New_Stream_From_Bitmap(const O_Ctrl_Bitmap* bitmap);

class O_abs_Control_Services {
 public:
  virtual ~O_abs_Control_Services() = default;
  // The control's language; LATIN when the control has no language object of its own.
  virtual T_Language Language() const = 0;
};

// A list of controls.
class O_Controls_Services {
 public:
  virtual ~O_Controls_Services() = default;
  // The control at a position, counted from 0; nil for a position outside the list.
  virtual O_abs_Control_Services* Get_Index(int position) const = 0;
};

class O_Image_Column_Services {
 public:
  virtual ~O_Image_Column_Services() = default;
  // Stretches (true) or stops stretching the column's pictures, and repaints the column.
  virtual void Stretch(bool stretch) = 0;
};

class O_custom_btn_Services {
 public:
  virtual ~O_custom_btn_Services() = default;

  // Plain settings of the button, read as they are.
  std::string Btn_Id;
  T_Ctrl_Security Ctrl_Security = T_Ctrl_Security::csNotSecured;

  // The button's hint, Arabic and Latin.
  virtual const O_Text& Hint() const = 0;
  // The button's picture; nil when it has none.
  virtual const O_Ctrl_Bitmap* Glyph() const = 0;
  virtual bool Visible() const = 0;
  // Stores the security action; saOff also disables the button.
  virtual void Security_Action(T_Security_Action action) = 0;
};

// ---------------------------------------------------------------------------------------------
// Grid framework. Rows are counted from 1 in every operation.

class O_Grid_General_ToolBar_Services {
 public:
  virtual ~O_Grid_General_ToolBar_Services() = default;
  virtual int Count() const = 0;
  // The button at a position, counted from 0; nil outside the toolbar.
  virtual O_custom_btn_Services* Get_Button(int position) const = 0;
};

class O_Column_Services {
 public:
  virtual ~O_Column_Services() = default;
  // The cell's value object: the Arabic buffer of a column that is not single-valued when the
  // language is the system's first language, else the Latin buffer. For a row outside the column, a
  // scratch value of the column's type holding the column's default. The column owns it.
  virtual O_Value& Get_Cell_Value(T_Language language, int row) = 0;
  // Get_Cell_Value in the column's own language.
  virtual O_Value& Get_Cell_Val(int row) = 0;
  virtual void Set_AsText(int row, std::string_view text) = 0;
  virtual void Set_AsInt(int row, long long number) = 0;
  // The first row whose cell text equals the text by the comparison of the column's format; -1
  // when there is none.
  virtual int Get_Text_Index(std::string_view text) const = 0;
  // "1" when another row of the column holds the same value, else "0".
  virtual T_Logic Duplicate_value(int row) const = 0;
};

class O_Custom_Grid_Services {
 public:
  virtual ~O_Custom_Grid_Services() = default;

  // "0" (the default): the fields saved with each row of a grid on a framework form include the
  // values of the form's controls marked Saved2Table; "1" leaves them out.
  T_Logic no_saved2table = LOGIC_FALSE;

  // The form's name, "_" and the grid's name when the grid lies on a framework form; else the
  // grid's name alone.
  virtual std::string Grid_Full_Name() const = 0;
  // The last row when it is empty, else a new empty row appended; its number. A grid without rows
  // answers 0 and gets no row.
  virtual int Get_New_Row() = 0;
  // "1" for a row outside the grid; otherwise the grid's empty-row event when set; else, with a
  // row-key column, whether that key is empty; else "0" as soon as one of the first five columns
  // that is not a counter column holds a non-empty cell in the row, "1" otherwise.
  virtual T_Logic Empty_Row(int row) const = 0;
  // The number of cells of the first column; 0 for a grid without columns.
  virtual int Row_Count() const = 0;
  // The row's state; nil outside the grid. The grid owns it.
  virtual O_Row_Info* Get_Row_Info(int row) = 0;
};

}  // namespace zyl
