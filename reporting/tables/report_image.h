#pragma once

// The small picture a report criteria form shows of its report: a table header with the column
// titles and a few sample rows (data, group and total rows), in the form's language and reading
// direction, over the control's own picture. Everything it draws comes from its design settings;
// it reads nothing from the database.

#include <string>
#include <utility>
#include <vector>

#include "controls/font_texts.h"
#include "controls/pictures.h"
#include "foundation/enums.h"
#include "foundation/text.h"
#include "platform/ui/form.h"
#include "platform/ui/geometry.h"

namespace zyl {

class O_Custom_Report_Image : public O_Image {
 public:
  explicit O_Custom_Report_Image(platform::Component* owner);

  int Table_Top() const { return F_Table_Top; }
  void Table_Top(int v);
  int Table_Width() const { return F_Table_Width; }
  void Table_Width(int v);
  int Column_Count() const { return F_Column_Count; }
  void Column_Count(int v);
  const T_Strings& Cols_AText() const { return F_Cols_AText; }
  void Cols_AText(const T_Strings& v);
  const T_Strings& Cols_LText() const { return F_Cols_LText; }
  void Cols_LText(const T_Strings& v);
  const T_Strings& Cols_Width() const { return F_Cols_Width; }
  void Cols_Width(const T_Strings& v);
  int Table_Header_Height() const { return F_Table_Header_Height; }
  void Table_Header_Height(int v);
  T_Color Table_Header_Color() const { return F_Table_Header_Color; }
  void Table_Header_Color(T_Color v);
  const t_font& Table_Header_Font() const { return F_Table_Header_Font; }
  // Forces "Arabic Transparent", bold, 9 points, black onto the given font, then copies it.
  void Table_Header_Font(platform::Font font);
  const t_font& Rows_Data_Font() const { return F_Rows_Data_Font; }
  void Rows_Data_Font(const platform::Font& font);
  const t_font& Rows_Group_Font() const { return F_Rows_Group_Font; }
  void Rows_Group_Font(const platform::Font& font);
  int Rows_Count() const { return F_Rows_Count; }
  void Rows_Count(int v);
  int Row_Height() const { return F_Row_Height; }
  void Row_Height(int v);
  const T_Strings& Rows_AText() const { return F_Rows_AText; }
  void Rows_AText(const T_Strings& v);
  const T_Strings& Rows_LText() const { return F_Rows_LText; }
  void Rows_LText(const T_Strings& v);
  const T_Strings& Rows_Order() const { return F_Rows_Order; }
  void Rows_Order(const T_Strings& v);
  const T_Strings& Rows_Types() const { return F_Rows_Types; }
  void Rows_Types(const T_Strings& v);
  int Current_Rows_Order() const { return F_Current_Rows_Order; }
  // Only -1 (rows in their own order) up to the last line of Rows_Order.
  void Current_Rows_Order(int v);
  T_Logic Hor_Lines() const { return F_Hor_Lines; }
  void Hor_Lines(T_Logic v);
  T_Logic Ver_Lines() const { return F_Ver_Lines; }
  void Ver_Lines(T_Logic v);
  // The page header's labels ("Voucher No. :" ...) above the table, two to a line from the reading
  // side, each followed by a stand-in for its value; the table starts below them (Table_Top).
  const std::vector<std::pair<std::string, std::string>>& Header_Labels() const { return F_Header_Labels; }
  void Header_Labels(std::vector<std::pair<std::string, std::string>> labels);
  static constexpr int kLabel_Height = 18;

  // The computed width of column i (0-based).
  int Column_Width(int i) const;
  // The cell of column i from top y, h high, in the control's reading direction.
  platform::Rect Cell_Rect(int i, int y, int h) const;
  int Table_Left() const;
  int Table_Right() const;

  void loaded() override;
  void paint(platform::Canvas& canvas) override;

 private:
  void Calc_Columns_Width();
  void Repaint() { invalidate(); }
  void Draw_Ver_Line(platform::Canvas& canvas, const platform::Rect& cell) const;

  int F_Table_Top = 0;
  int F_Table_Width = 0;
  int F_Column_Count = 0;
  T_Strings F_Cols_AText;
  T_Strings F_Cols_LText;
  T_Strings F_Cols_Width;
  int F_Table_Header_Height = 25;
  T_Color F_Table_Header_Color = 0xC0C0C0;
  t_font F_Table_Header_Font;
  t_font F_Rows_Data_Font;
  t_font F_Rows_Group_Font;
  int F_Rows_Count = 0;
  int F_Row_Height = 20;
  T_Strings F_Rows_AText;
  T_Strings F_Rows_LText;
  T_Strings F_Rows_Order;
  T_Strings F_Rows_Types;
  int F_Current_Rows_Order = -1;
  std::vector<int> F_Cols_Widths;  // computed, one per column
  T_Logic F_Hor_Lines = LOGIC_TRUE;
  T_Logic F_Ver_Lines = LOGIC_FALSE;
  int F_Col_Gap = 2;
  std::vector<std::pair<std::string, std::string>> F_Header_Labels;  // (Arabic, Latin)
};

class O_Report_Image : public O_Custom_Report_Image {
 public:
  using O_Custom_Report_Image::O_Custom_Report_Image;
};

// What a criteria form's sample picture shows: its columns' titles (Arabic, Latin), their widths
// (empty or 0: a share of what is left) and its sample rows, one line of cells per row separated
// by ";" (an empty cell shows a placeholder), each "Data", "Group" or "Total".
struct T_Report_Image_Decl {
  std::vector<std::pair<std::string, std::string>> Columns;
  T_Strings Cols_Width;
  T_Strings Rows_Types = {"Group", "Data", "Data", "Data", "Total"};
  // The page header's labels above the table (Arabic, Latin), if the report prints any.
  std::vector<std::pair<std::string, std::string>> Header_Labels = {};
};

// The sample picture placed under the form's controls, across the form, named "O_Report_Image1";
// the form grows by its height.
O_Report_Image* Place_Report_Image(platform::Form& form, const T_Report_Image_Decl& decl);

}  // namespace zyl
