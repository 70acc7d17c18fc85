#pragma once

// Printing a generated report on pre-printed stationery: `O_Ini_Rep_Form_Data` takes each page of
// the report form's report and places chosen values of it at the positions of a layout file
// ("PrePrn/<layout>.ini"): values of report items, column footers, the rows of report tables
// column by column, fixed texts, frames, pictures and amounts in words. One sheet per report page,
// to the printer (the caller ran the print dialog). The entries the report form's print command
// reaches: `PrePrint_Report` reads the report's layout list ("PrePrn/<form>.Prp"), prints on the
// only layout, lets the user choose among several (`TChoose_Rep_Preprint`), else tries the
// report's default layout; "0" when it printed nothing, so the report prints as drawn.
//
// A table's rows print as the page holds them, its column-title row left out (a table printed
// without titles loses no data row); table rules come on only with "1".

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"
#include "platform/ui/font.h"
#include "platform/ui/form.h"
#include "reporting/preprint/form_layout.h"

namespace zyl {

namespace platform {
class ListBox;
class PushButton;
}  // namespace platform

class O_ROForm;
class O_Rep_Page;
class O_Rep_Rows_Block;
class O_Element;

// One report table on the layout: its item, its column items and, on the page printed, its rows.
struct O_Ini_Rep_Table_Data {
  O_Ini_Data* Ini_Data = nullptr;
  std::vector<O_Ini_Data*> Columns_Ini_Data;
  O_Rep_Rows_Block* Rep_Table_Rows = nullptr;
};

class O_Ini_Rep_Form_Data {
 public:
  explicit O_Ini_Rep_Form_Data(O_ROForm* form);
  ~O_Ini_Rep_Form_Data();
  O_Ini_Rep_Form_Data(const O_Ini_Rep_Form_Data&) = delete;
  O_Ini_Rep_Form_Data& operator=(const O_Ini_Rep_Form_Data&) = delete;

  // "1" when the layout file exists and was read.
  T_Logic Load_Ini(std::string_view layout_name);
  // Prints every page of the report on the layout to the current printer: "0" without a report
  // form or printer, or when the layout file is missing.
  T_Logic Print_Form(std::string_view layout_name);

  int Count() const { return static_cast<int>(F_Items.size()); }
  O_Ini_Data* get_item(int index) const;
  O_Ini_Data* get_ini_data_by_name(std::string_view name) const;
  const std::vector<T_Layout_Op>& Drawn() const { return F_Drawn; }

 private:
  void Scale_Items(double wx, double hy);
  void Print_Page(const O_Rep_Page& page);
  bool Scope_Passes(const O_Ini_Data& item) const;
  void Print_Table(O_Ini_Rep_Table_Data& table);
  std::string Function_Value(O_Ini_Data& item, bool& known);
  // The value, on the page printed, of the report item named; found false when none.
  const O_Element* Item_Element(const std::string& name) const;
  std::string Element_Text(O_Ini_Data& item, const O_Element& element, int item_decimals) const;
  std::string Number_Text(const O_Ini_Data& item, long double n, int decimals) const;
  platform::Rect Place(platform::Rect box) const;
  platform::Font Item_Font(const O_Ini_Data& item) const;
  void Draw_Text(O_Ini_Data& item, const platform::Rect& box, const std::string& text, int alignment);
  void Draw_Frame(const platform::Rect& box, int width);

  O_ROForm* F_Form;
  std::string F_Session;
  std::vector<std::unique_ptr<O_Ini_Data>> F_Items;
  std::vector<O_Ini_Rep_Table_Data> F_Rep_Tables;
  platform::Font F_Font;
  int F_Copies = 1;
  int F_X_Offset = 0, F_Y_Offset = 0;
  std::string F_Print_Scale = "PIXEL", F_Print_Direction = "PORT";
  bool F_Right_To_Left = false;
  T_Language F_language = T_Language::ARABIC;
  int F_Decimals = -1;
  int F_Page_No = 1, F_Last_Page_No = 1;
  int F_Page_Width = 0;
  // Where the printer's printable page starts on the sheet, and the sheet's width: the layout
  // measures from the sheet's edges.
  int F_Sheet_Left = 0, F_Sheet_Top = 0, F_Sheet_Width = 0;
  const O_Rep_Page* F_Rep_Page = nullptr;
  std::vector<T_Layout_Op> F_Drawn;
};

// Prints the report on the layout of that name (else the name with "_A" or "_E" by the form's
// language); "0" when neither file exists.
T_Logic Print_Report_Layout(O_ROForm& form, std::string_view layout_name);
// The report's own layout: its component name, then its form name.
T_Logic Print_Report_Default_Layout(O_ROForm& form);
// The report's layouts before a normal print: "1" when it was printed on one (or the user chose),
// "0" when it has none or the choice was cancelled.
T_Logic PrePrint_Report(O_ROForm& form);

// "Choose_Rep_Preprint": the single choice among a report's layouts.
class TChoose_Rep_Preprint : public platform::Form {
 public:
  TChoose_Rep_Preprint(O_ROForm& form, std::vector<O_Form_Preprint> entries);
  platform::ListBox* Items_List = nullptr;
  platform::PushButton* OK_Btn = nullptr;
  platform::PushButton* O_UserBtn1 = nullptr;
  T_Logic OK_Close = LOGIC_FALSE;

  void OK_BtnClick();
  void O_UserBtn1Click();
  void key_up(std::uint16_t& key, platform::ShiftState shift) override;

 private:
  O_ROForm& Form;
  std::vector<O_Form_Preprint> Entries;
};

}  // namespace zyl
