#pragma once

// Printing a form on pre-printed stationery: the layout files under the data folder's "PrePrn/"
// (a list file "<form>.Prp" naming the layouts a user may choose, one INI file per layout), and
// `O_Ini_Form_Data`, which places the form's controls, grid rows, amounts in words, barcodes and QR
// codes at the layout's positions on as many sheets as the grids need, to the printer, to one PNG
// picture per sheet, or to a PDF of those pictures.
//
// What a layout may reach is limited, because the file is written by users: "PARAM" prints only the
// printable parameters (names beginning "PRN_", never a secret one); "FLD_NAME" reads only a
// dictionary's own table, never a system table nor a secret column, and only a code the user's data
// security lets him see; "QUERY" runs one read-only statement with the form's values bound; files
// ("P") are taken relative to the data folder, never absolute or climbing out of it.
//
// The page loop always ends: a grid without rows counts as finished once, a grid on another layout
// page does not hold this one, a sheet that moves no grid on ends the loop, and a box lower than one
// row still prints one row per sheet.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/dates.h"
#include "foundation/enums.h"
#include "platform/ui/color.h"
#include "platform/ui/font.h"
#include "platform/ui/geometry.h"

namespace zyl {

namespace platform {
class Bitmap;
class Canvas;
}  // namespace platform

class O_Form;
class O_Custom_Grid;
class O_Column;
class O_CustomControl;

// The folder of the layouts and their lists, "PrePrn/" in the data folder.
std::string Layout_Folder(std::string_view session_id);
// A layout's date FORMAT; `with_day` false when it names no format that shows the day.
T_Date_Format Layout_Date_Format(const std::string& format, bool& with_day);

// One line of a layout list.
struct O_Form_Preprint {
  std::string User_Id;
  std::string File_Name;
  std::string ADescr;
  std::string LDescr;
};

// The layouts listed for the session's company and user and the form's language, last line first;
// with `files_must_exist` a line whose layout file is missing is skipped. -1 when the list file is
// missing or no line remains.
T_Result Read_Preprint_List(std::string_view session_id, std::string_view list_name, T_Language language,
                            bool files_must_exist, std::vector<O_Form_Preprint>& entries);

// One item of a layout (a section of its file).
struct O_Ini_Data {
  std::string F_Name;
  int F_Prn_X = -1, F_Prn_Y = -1, F_Prn_W = -1, F_Prn_H = -1, F_Prn_Row_Height = -1, F_Prn_Height_in_rows = -1, Line_No = 1;
  std::string Text, F_Path, F_Function_Name, F_Ctrl_Name, F_Ctrl_data_type = "DATA", F_Ctrl_Fld_Name, F_Table_info_name, Dict_Id, F_AFld_Name,
      F_LFld_Name, F_Grid_Name, F_grid_group_by, f_grid_page_Group_By, F_Caption, F_Footer, f_col_widths, Alignment = "C",
      F_caption_text_Alignment = "C", Format, F_Scope = "ALL";
  bool F_grid_ordered = false, F_Hor_Lines = false, F_Ver_Lines = false, F_Hidden = false, F_Print_Empty = true;
  int F_header_height = 0, F_footer_height = 0, F_Caption_Width = 0, Decimals = -1, F_Num_Separator = -1, Barcode_Type = -1,
      f_ratio = -1, F_Cell_Row = -1, Page_No = 0, F_BG_Color = -1;
  std::string F_Font_Name, F_Font_Styles, F_caption_text_Font_Name, F_caption_text_Font_Styles;
  int F_Size = -1, Font_Color = -1, F_caption_text_Font_Size = -1, F_caption_text_Font_Color = -1;
  T_Language_Mode F_Force_Language = T_Language_Mode::BILENGUAL;

  // The rows a grid's box holds, counted in the layout's own units (scaled heights are rounded
  // each on its own: 50 mm of 10 mm rows is five rows, though 189 device units hold 4.97 of 38).
  int Fit_Rows = -1;
  // Printing state of a grid item (rows copied at its first print, in print order).
  O_Custom_Grid* Grid = nullptr;
  std::vector<int> f_grid_col_list;
  O_Ini_Data* f_grid_ini_data = nullptr;
  std::vector<int> Grid_Rows;
  bool Grid_Rows_Taken = false;
  std::size_t F_grid_Current_Row = 0;
  int F_Prn_Current_Row = 1;
  int Current_Grid_Row = 0;  // the grid row a row item is printing (0 outside grids)
  std::vector<std::string> f_printed_rows_data;
  bool Finished = false;
  bool F_Has_Value = false;
  std::string Value;  // what the item printed last
};

// What a print drew on a sheet, in device units, in order.
struct T_Layout_Op {
  enum Kind { Text, Frame, Fill, Picture, Barcode };
  int Sheet = 1;
  Kind What = Text;
  platform::Rect Box;
  std::string Value;
  platform::Font Font;
  T_Language Language = T_Language::LATIN;
  int Alignment = 2;
  int Background = -1;
  int Line_Width = 1;
  std::shared_ptr<platform::Bitmap> Picture_Data;
  int Barcode_Type = 5;
  int Module_Width = 3;
  // A barcode's texts: the encoded text under the bars, or the lines its label file places.
  bool Barcode_Caption = true;
  struct Label_Line {
    std::string Text;
    int X = 0, Y = 0;
    int Font_Size = 10;
  };
  std::vector<Label_Line> Label_Lines;
};

// What a barcode item's label file says (keys left out stay -1 or empty).
struct T_Barcode_Label {
  int Left = 0, Top = 0, Height = -1, Font_Size = -1, Ratio = -1, Type = -1;
  struct Line {
    std::string Caption, Ctrl_Id;
    int Font_Size = -1, Left = 0, Top = 0;
  };
  Line Code_Line;           // section IDCOL: the code's own line
  std::vector<Line> Lines;  // sections COL1 .. COL20
};

// Puts what a layout print gathered for one sheet on a canvas.
void Paint_Layout_Sheet(platform::Canvas& canvas, const std::vector<T_Layout_Op>& drawn, int sheet);

class O_Ini_File;
class o_preForm;

// Why a layout file's positions and sizes may not be printed, naming the line ("[TOTAL] X=99999999");
// empty when they may. A position or size far off any sheet asked for a picture of gigabytes; the
// bounds are those of a sheet in the file's unit (device units with SCALE PIXEL, else millimetres),
// and a page number (PAGE_NO) is at most 1000 either way. Values are judged as the readers take
// them, in any spelling ("99999999.5", "1e8").
std::string Layout_Sizes_Refused(const O_Ini_File& ini);
// Layout_Sizes_Refused told: logged, and shown on the form when there is one; true when refused.
bool Refuse_Layout_Sizes(std::string_view session_id, const O_Ini_File& ini, std::string_view layout_name,
                         o_preForm* form);

class O_Ini_Form_Data {
 public:
  O_Ini_Form_Data(O_Form* form, T_Printing_Device device);
  ~O_Ini_Form_Data();
  O_Ini_Form_Data(const O_Ini_Form_Data&) = delete;
  O_Ini_Form_Data& operator=(const O_Ini_Form_Data&) = delete;

  // "1" when the layout file exists and was read.
  T_Logic Load_Ini(std::string_view session_id, std::string_view layout_name);
  // Prints the form on the layout: "0" without a form, when the print dialog is cancelled, when
  // the layout file is missing, or when a value does not suit its barcode or an e-invoice field is
  // too long (the message, naming the item, is shown).
  T_Logic Print_Form(std::string_view layout_name, int copies);

  // Several layouts in one job: with this set, Print_Form shows no print dialog (the caller chose
  // the printer and the copies) and sends nothing to the device; the sheets stay in Drawn() until
  // Send_Sheets.
  bool F_Hold_Sheets = false;
  // Sends this print's sheets, then each following print's in turn, to the device as one job (one
  // printer document; the copies are the printer's). "0" when the device refused it.
  T_Logic Send_Sheets(const std::vector<const O_Ini_Form_Data*>& following);
  // The layout's count of copies (`C`), once loaded.
  int Copies() const { return F_Copies; }

  int Count() const { return static_cast<int>(F_Items.size()); }
  O_Ini_Data* Get_Item(int index) const;
  O_Ini_Data* get_ini_data_by_name(std::string_view name) const;

  // The base name of the PNG pictures (its extension is dropped); empty: a temporary name.
  std::string F_Default_Save_File_Name;
  const std::vector<std::string>& Saved_File_List() const { return F_Saved_File_List; }
  const std::vector<T_Layout_Op>& Drawn() const { return F_Drawn; }
  int Sheets() const { return F_Page_No; }
  double Width_Ratio() const { return f_Width_ratio; }
  double Height_Ratio() const { return f_height_ratio; }

 private:
  T_Result print(int copies);
  void Scale_Items(double wx, double hy);
  void Set_Grids_data();
  void Print_Page(int layout_page);
  bool Item_On_Page(const O_Ini_Data& item, int layout_page) const;
  bool Scope_Passes(const O_Ini_Data& item) const;
  bool Grids_Done() const;
  void Print_Item(O_Ini_Data& item);
  void Print_Grid(O_Ini_Data& grid);
  bool Print_Row_Columns(O_Ini_Data& grid, int row, int y);
  void Print_Row_Items(O_Ini_Data& grid, int row, int y);
  void Draw_Row_Cell(O_Ini_Data& grid, O_Ini_Data& item, platform::Rect box, std::string text);
  std::string Cell_Text(O_Ini_Data& item, O_Column& column, int row);
  std::string Item_Value(O_Ini_Data& item, int depth = 0);
  std::string Function_Value(O_Ini_Data& item);
  std::string Control_Value(O_Ini_Data& item, O_CustomControl& control);
  std::string Compose(const std::string& line);
  std::string Query_Value(O_Ini_Data& item, O_Custom_Grid* grid, int row);
  std::string Fld_Name_Value(O_Ini_Data& item, O_Custom_Grid* grid, int row);
  std::string Tafqeet_Value(O_Ini_Data& item);
  // "NUM_EXP": the expression in CTRL over the items printed so far and the form's numbers.
  std::string Num_Exp_Value(O_Ini_Data& item);
  std::string Sum_Value(O_Ini_Data& item);
  // The grid column of that name: in the grids the layout places, else in any grid of the form.
  O_Column* Form_Column(const std::string& id, O_Custom_Grid*& grid) const;
  // The label file of a barcode item ("preprn/<form>_<item>.ini" in the program's folder); false
  // without a form or a file.
  bool Read_Barcode_Label(const O_Ini_Data& item, T_Barcode_Label& label) const;
  // The bars placed and the label's texts set on the barcode's drawing.
  void Apply_Barcode_Label(const T_Barcode_Label& label, const std::string& encoded, T_Layout_Op& op) const;
  // Stops the print: the item cannot print what it was given (the message names it).
  [[noreturn]] void Refuse_Item(const O_Ini_Data& item, const std::string& arabic, const std::string& latin);
  std::string Number_Text(O_Ini_Data& item, long double n, int decimals);
  std::string Date_Text(O_Ini_Data& item, const std::string& date);
  std::string File_In_Data_Folder(const std::string& name) const;
  int Displacement(const O_Ini_Data& item) const;
  T_Language Item_Language(const O_Ini_Data& item) const;
  bool First_Language(const O_Ini_Data& item) const;

  platform::Rect Place(platform::Rect box) const;
  platform::Font Item_Font(const O_Ini_Data& item, bool caption) const;
  void Draw_Text(O_Ini_Data& item, const platform::Rect& box, const std::string& text, int kind, int background = -1);
  void Draw_Value_With_Caption(O_Ini_Data& item, std::string value, const std::string& caption, int shift);
  void Draw_Memo(O_Ini_Data& item, const std::string& text, const platform::Rect& box);
  void Draw_Frame(const platform::Rect& box, int width);
  void Draw_Fill(const platform::Rect& box);
  void Draw_Picture(const platform::Rect& box, std::shared_ptr<platform::Bitmap> picture);
  void Draw_QR(O_Ini_Data& item, const std::string& text);
  void New_Page();
  T_Logic Write_Device();
  void Paint_Sheet(platform::Canvas& canvas, int sheet) const;

  O_Form* F_Form;
  T_Printing_Device F_Print_Device;
  std::string F_Session;
  std::vector<std::unique_ptr<O_Ini_Data>> F_Items;
  platform::Font F_Font;
  int F_Copies = 1;
  int F_X_Offset = 0, F_Y_Offset = 0;
  std::string F_Print_Scale = "PIXEL", F_Print_Direction = "PORT";
  bool F_Continues = false, f_footer_after_grid = false;
  bool F_Right_To_Left = true;
  T_Language F_language = T_Language::ARABIC;
  int F_Page_No = 1, F_Pages = 1, F_Pages_Count = 1;
  int F_Max_grid = 0, F_Grid_Count = 0, F_Displacment = 0, f_last_grid_index = -1;
  bool F_Sheet_Progress = false;
  double f_Width_ratio = 1.0, f_height_ratio = 1.0;
  int F_Page_Width = 0, F_Page_Height = 0;
  // On a printer: where its printable page starts on the sheet, and the sheet's width (the layout
  // measures from the sheet's edges, the printer's canvas from its printable page).
  int F_Sheet_Left = 0, F_Sheet_Top = 0, F_Sheet_Width = 0;
  std::vector<T_Layout_Op> F_Drawn;
  std::vector<std::string> F_Saved_File_List;
  std::string F_Refusal_Arabic;  // the Arabic text of the refusal that stopped the print
};

// Prints the form on one layout (its name, else the name with "_A" or "_E" by the form's language).
// "0" when neither file exists; for pdFile and pdPDF `files` (a first name is the pictures' base
// name) receives the files written.
T_Logic Print_Form_Layout(O_Form& form, std::string_view layout_name, T_Printing_Device device, int copies,
                          std::vector<std::string>* files);
// The form's own layout: its component name, then its form name, then its design's id (the layout of
// every voucher type's form).
T_Logic Print_Form_Default_Layout(O_Form& form, T_Printing_Device device, std::vector<std::string>* files,
                                  int copies);

}  // namespace zyl
