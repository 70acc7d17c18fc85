#pragma once

// Report table columns: one column of a report table. For every row the table asks each column for
// one element of the row's kind (data, empty, title, page footer, report footer, group footer, group
// footer line). A column keeps its totals: the page total, the report total and one per group level.
//
// Totals are kept rounded to the column's decimals: every amount is rounded before it is added and
// the sum is rounded again, so a total that cancels out prints "0.00", never "-0.00".
//
// A column belongs to its table (the table is its band and owns it). User-interface thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "database/table_registry.h"
#include "reporting/model/report_items.h"

namespace zyl {

class o_rep_table_abs;

class O_Rep_Column : public O_Rep_Item {
 public:
  O_Rep_Column();

  int Line_No = 1;
  T_Logic Accum = LOGIC_FALSE;
  T_Logic Summed = LOGIC_FALSE;
  T_Logic Prn_Page_Sum = LOGIC_FALSE, Prn_Rep_Sum = LOGIC_FALSE;
  T_Logic Header_Draw = LOGIC_TRUE;
  T_Logic Footer_Draw = LOGIC_FALSE;
  T_Logic Group_Footer_Draw = LOGIC_FALSE;
  T_Logic disable_prefix = LOGIC_FALSE;
  // "1": showing or hiding the column widens or narrows the report by its width.
  T_Logic Width_Affect_Rep_Width = LOGIC_FALSE;
  O_Text Footer_Caption;
  int F_Header_Alignment = 2, F_Footer_Alignment = 2;
  std::string Parent_Title_Item;
  int Decimals = 2;
  int Tag = 0;  // 999: made at run time
  int visual_Order = 0;  // the sheet column of the cells in a spreadsheet export, when above 0
  long double Page_Total = 0, Rep_Total = 0;
  // The running figure of an accumulating column (the sum of the rows printed so far).
  long double Running_Total = 0;
  // One total per group level, per language.
  std::vector<long double> Groups_Values, Groups_Arabic_Values;
  std::function<void(O_Rep_Column& column, int row_no)> After_Print_data;
  // Report-form handlers of group footers: a value per language and level, whether a level's
  // footer (and its line) prints, and the report-footer values.
  std::function<void(T_Language language, O_Value& value, int level)> OnPrint_Group_Footer;
  std::function<void(O_Rep_Column& column, T_Language language, int level, O_Value& value)> OnPrint_col_Group_Footer;
  std::function<void(T_Logic& flag, int level)> Print_Group, OnPrint_Group_Footer_Line;
  T_Rep_Value_Event Rep_Footer_Arabic_Data_Event, Rep_Footer_Latin_Data_Event;
  // Id of the column whose current value keys this column's master record.
  std::string Master_Column_Id;
  std::function<void(O_Rep_Column& column, O_Value& value, int row_no)> Col_Value_Arabic_Event, Col_Value_Latin_Event;
  // The report form may change the header / footer caption before it is read.
  std::function<void(O_Text& caption)> HeadCaption_Event, FootCaption_Event;
  std::string Footer_Caption_ID;
  // The table of the master record (else the table of the column's master dictionary).
  const O_Table_Info* Master_table_Info = nullptr;

  // Accepts only a report table (or nothing).
  void SetParent(O_BLOCK* band) override;
  o_rep_table_abs* Table() const;
  T_Element_Item_Kind Element_Item_Kind() const override { return T_Element_Item_Kind::ikColumn; }
  bool Is_Table_Column() const override { return true; }
  std::int32_t Column_Order() const override { return order; }
  void Column_Order(std::int32_t o) override { order = o; }
  int Header_Alignment() const override { return F_Header_Alignment; }
  void Header_Alignment(int a) override { F_Header_Alignment = a; }
  int Footer_Alignment() const override { return F_Footer_Alignment; }
  void Footer_Alignment(int a) override { F_Footer_Alignment = a; }
  const Element_Table_Hooks* Item_Table() const override;
  platform::Rect Get_Adjusted_Rect(const O_Element& element, platform::Rect rect) const override;
  int Order_Visible() const override;
  int Actual_Left() const override { return Left; }

  void Item_Mode_Changed(T_Rep_Item_Mode from, T_Rep_Item_Mode to) override;
  void make_column_summed(bool summed);
  void make_column_not_summed() { make_column_summed(false); }
  O_Rep_Column* Master_Column() const;
  // The record of the master table keyed by the master column's current value; false without one.
  bool Read_Master_Record(O_Flds& record) const;
  const O_Table_Info* Master_Table() const;
  // The header caption as printed: the dictionary's when it forces its text, else after the report
  // form's event and the caption id.
  const O_Text& Get_Header_Caption();
  const O_Text& Get_Footer_Caption();
  void Set_Footer_Caption_Text();
  T_Logic Is_Group_Footer_Draw(int level);
  T_Logic Print_Group_Line(int level);
  // The group total of a level as the footer shows it (after the report form's handlers).
  void Get_Group_Value(T_Language language, int level, O_Value& value);
  long double get_Group_Value_asnum(T_Language language, int level);
  std::string get_Group_Value_astext(T_Language language, int level);
  std::string Group_Value_astext(T_Language language, int level) const;
  long double sum_groups_total() const;
  // A single-valued column keeps the value whatever the language.
  void Init_Column_Value(T_Language language, const O_Value& value);
  void Init_Page_Total() { Page_Total = 0; }
  void Init_Report_Total() { Rep_Total = 0; }
  void Init_Group_Total(int level);
  void Init_Groups_Total();
  void Set_Group_Count(int n);
  long double Group_Value_asnum(T_Language language, int level) const;
  virtual void Add2Total(long double number);
  void Init_Current_value();

  // The value of the current row in a language (forced when `forced` is set).
  virtual void Get_Language_Value(const O_Value* forced, T_Language language, O_Value& value, int row_no);
  virtual std::unique_ptr<O_Element> Generate_Element(const O_Value* forced_arabic, const O_Value* forced_latin,
                                                      int height, int width, int top, int left, int row_no);
  using O_Rep_Item::Generate_Element;
  std::unique_ptr<O_Element> Generate_Empty_Element(int top, int height);
  std::unique_ptr<O_Element> Generate_Title_Element(int left, int top, int width, int height);
  virtual std::unique_ptr<O_Element> Generate_Footer_Element(int left, int top, int width, int height);
  virtual std::unique_ptr<O_Element> Generate_Report_Footer_Element(int left, int top, int width, int height);
  virtual std::unique_ptr<O_Element> Generate_Group_Footer_Element(int left, int top, int level, int row_no,
                                                                   int height, int width);
  std::unique_ptr<O_Element> Generate_Group_Footer_Line_Element(int left, int top, int level, int width);
  // The line whatever the footer settings.
  std::unique_ptr<O_Element> Generate_Group_Footer_Line(int left, int top, int level, int width);
  void Col_Value_Event(std::function<void(O_Rep_Column&, O_Value&, int)> event) {
    Col_Value_Arabic_Event = Col_Value_Latin_Event = std::move(event);
  }
  void DoAfter_Print_Data(int row_no) {
    if (After_Print_data) After_Print_data(*this, row_no);
  }

 protected:
  void Fill_Element_Style(O_Element& element);
  void Footer_Texts(O_Element& element, long double total);
  long double Rounded(long double n) const;
};

class O_Value_Column : public O_Rep_Column {};

class O_Rep_Text_Column : public O_Value_Column {
 public:
  O_Rep_Text_Column() { Single_Value = LOGIC_FALSE; }
};

class O_Rep_Single_Value_Column : public O_Value_Column {
 public:
  O_Rep_Single_Value_Column() { Single_Value = LOGIC_TRUE; }
  void Get_Language_Value(const O_Value* forced, T_Language language, O_Value& value, int row_no) override;
};

class O_Rep_ID_Column : public O_Rep_Single_Value_Column {
 public:
  O_Rep_ID_Column() { Data_Type = T_Data_Type::IS_TEXT; }
};

class O_Rep_Date_Column : public O_Rep_Single_Value_Column {
 public:
  O_Rep_Date_Column() { Data_Type = T_Data_Type::IS_DATE; }
  T_Date_Format Date_Format = T_Date_Format::DD_MM_YY;
  T_Date_Type Date_Type = T_Date_Type::GREGORIAN;
  std::unique_ptr<O_Element> Generate_Element(const O_Value* forced_arabic, const O_Value* forced_latin, int height,
                                              int width, int top, int left, int row_no) override;
};

class O_Rep_Logic_Column : public O_Rep_Single_Value_Column {
 public:
  O_Rep_Logic_Column() { Data_Type = T_Data_Type::IS_LOGIC; }
};

class O_Rep_Picture_Column : public O_Rep_Single_Value_Column {
 public:
  O_Rep_Picture_Column() { Data_Type = T_Data_Type::IS_IMAGE; }
  std::unique_ptr<O_Element> Generate_Element(const O_Value* forced_arabic, const O_Value* forced_latin, int height,
                                              int width, int top, int left, int row_no) override;
};

class O_Rep_Num_Column : public O_Rep_Single_Value_Column {
 public:
  O_Rep_Num_Column();
  // Signed unless a column says otherwise: an amount without its sign reads as the other side.
  T_Negative_Num_Format Negative_Format = T_Negative_Num_Format::nfSigned;
  T_Numeric_Format PrintingFormat = T_Numeric_Format::nfDefined;
  bool Numeric_Format(T_Numeric_Format& format) const override {
    format = PrintingFormat;
    return true;
  }
  std::unique_ptr<O_Element> Generate_Element(const O_Value* forced_arabic, const O_Value* forced_latin, int height,
                                              int width, int top, int left, int row_no) override;
  std::unique_ptr<O_Element> Generate_Footer_Element(int left, int top, int width, int height) override;
  std::unique_ptr<O_Element> Generate_Report_Footer_Element(int left, int top, int width, int height) override;
  std::unique_ptr<O_Element> Generate_Group_Footer_Element(int left, int top, int level, int row_no, int height,
                                                           int width) override;

 private:
  std::unique_ptr<O_Element> Total_Element(int left, int top, int width, int height, long double total);
};

}  // namespace zyl
