/*
 * Turns one report column into the page elements of a row and keeps the sums its footers print. A
 * data cell goes from Generate_Element to Get_Language_Value, which takes a forced value or reads
 * the source and runs the report form's handler; for single-valued number columns it also rounds
 * the amount and adds it to the page, report and group totals. Footer elements read those totals
 * later, so the data cells of a page or group must be made before its footer. Callers start a new
 * page, report or group through the Init_ methods.
 */
#include "reporting/tables/rep_column.h"

#include <stdexcept>

#include "database/records.h"
#include "database/table_registry.h"
#include "dictionary/dict_entry.h"
#include "foundation/basic_session.h"
#include "foundation/captions.h"
#include "foundation/numbers.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "reporting/model/elements.h"
#include "reporting/model/report.h"
#include "reporting/tables/rep_table.h"

namespace zyl {

O_Rep_Column::O_Rep_Column() { Item_Type = T_Rep_Item_Type::itColumn; }

// Null detaches the column. A band of another kind throws before f_parent is written, so the
// column keeps its old table.
void O_Rep_Column::SetParent(O_BLOCK* band) {
  if (band != nullptr && dynamic_cast<o_rep_table_abs*>(band) == nullptr)
    throw std::logic_error("Item Must Be Created On Report Table ");
  f_parent = band;
}

// Null while the column is detached, which is why the methods below test the table before using
// it.
o_rep_table_abs* O_Rep_Column::Table() const { return dynamic_cast<o_rep_table_abs*>(f_parent); }
const Element_Table_Hooks* O_Rep_Column::Item_Table() const { return Table(); }

platform::Rect O_Rep_Column::Get_Adjusted_Rect(const O_Element& element, platform::Rect rect) const {
  (void)element;
  // Only left and right are replaced; top and bottom stay as passed in. A column with Left 100 and
  // Width 50 gives 100 to 151.
  rect.left = Left;
  rect.right = Left + Width + 1;
  return rect;
}

// The position is counted from 1 among visible columns only. With columns A, B (hidden) and C, C
// gives 2 and B gives -1; a column without a table also gives -1.
int O_Rep_Column::Order_Visible() const {
  const o_rep_table_abs* table = Table();
  if (table == nullptr || IS_Visible() != LOGIC_TRUE) return -1;
  int n = 0;
  for (int i = 0; i < table->Column_Count(); ++i) {
    if (table->Get_Column(i)->IS_Visible() == LOGIC_TRUE) ++n;
    if (table->Get_Column(i) == this) return n;
  }
  return -1;
}

// The report width changes only on a direct step between hidden and visible; a change from or to
// another mode leaves it alone. The column ratios are recalculated after every mode change, once
// the width is settled.
void O_Rep_Column::Item_Mode_Changed(T_Rep_Item_Mode from, T_Rep_Item_Mode to) {
  o_rep_table_abs* table = Table();
  if (table == nullptr) return;
  O_CustomReport* report = table->Report();
  if (report != nullptr && Width_Affect_Rep_Width == LOGIC_TRUE) {
    // Subtracting a negative width widens the report, so showing a column undoes exactly what
    // hiding it did, as long as Width is the same both times.
    if (from == T_Rep_Item_Mode::imHidden && to == T_Rep_Item_Mode::imVisible)
      report->ReportWidth = report->Subtract_Width(-Width);
    else if (from == T_Rep_Item_Mode::imVisible && to == T_Rep_Item_Mode::imHidden)
      report->ReportWidth = report->Subtract_Width(Width);
  }
  table->Calculate_Ratio_Of_Columns();
}

void O_Rep_Column::make_column_summed(bool summed) {
  const T_Logic v = summed ? LOGIC_TRUE : LOGIC_FALSE;
  // Collecting and printing are separate flags: Summed makes Add2Total collect, the others let
  // footers show. They are set together here, so turning the sum off also turns off a page footer
  // that only carried a caption.
  Summed = Footer_Draw = Group_Footer_Draw = Prn_Page_Sum = Prn_Rep_Sum = v;
}

void O_Rep_Column::Init_Group_Total(int level) {
  // Levels count from 0, and a level outside the current group count is ignored, so callers need
  // not check it.
  if (level < 0 || level >= static_cast<int>(Groups_Values.size())) return;
  Groups_Values[static_cast<std::size_t>(level)] = 0;
  Groups_Arabic_Values[static_cast<std::size_t>(level)] = 0;
}
void O_Rep_Column::Init_Groups_Total() {
  for (int i = 0; i < static_cast<int>(Groups_Values.size()); ++i) Init_Group_Total(i);
}
void O_Rep_Column::Set_Group_Count(int n) {
  // Existing totals are not carried over: setting the count, even to the same number, puts every
  // level back to zero. A negative count is taken as none.
  Groups_Values.assign(static_cast<std::size_t>(std::max(0, n)), 0);
  Groups_Arabic_Values.assign(static_cast<std::size_t>(std::max(0, n)), 0);
}
// Gives the collected total without running the group footer handlers; Get_Group_Value is the one
// that runs them. An unknown level gives 0.
long double O_Rep_Column::Group_Value_asnum(T_Language language, int level) const {
  const auto& list = language == T_Language::LATIN ? Groups_Values : Groups_Arabic_Values;
  if (level < 0 || level >= static_cast<int>(list.size())) return 0;
  return list[static_cast<std::size_t>(level)];
}

O_Rep_Column* O_Rep_Column::Master_Column() const {
  const o_rep_table_abs* table = Table();
  return table == nullptr || Trim_Text(Master_Column_Id).empty() ? nullptr : table->Column(Master_Column_Id);
}

// A table set directly on the column wins; the master dictionary's table is used only without one,
// and the result may still be null.
const O_Table_Info* O_Rep_Column::Master_Table() const {
  if (Master_table_Info != nullptr) return Master_table_Info;
  const O_Dict* dict = get_master_Dict();
  return dict != nullptr ? dict->Table_Info() : nullptr;
}

// The table is asked of the master column, not of this one. The master's current value must
// already be that of the row being printed, since it is read at the moment of the call.
bool O_Rep_Column::Read_Master_Record(O_Flds& record) const {
  const O_Rep_Column* master = Master_Column();
  const O_Table_Info* table = master != nullptr ? master->Master_Table() : nullptr;
  if (table == nullptr) return false;
  O_Flds key;
  Add_Table_Key_Flds(session_id(), table, key);
  if (key.count() == 0) return false;
  // The master's value goes into the last key field only; the fields before it keep what
  // Add_Table_Key_Flds gave them. A table without key fields was refused above, so the index
  // cannot be -1.
  key.Get(key.count() - 1)->AsText(master->Get_Current_Value(Language()).AsText());
  record.clear_data();
  return Read_Rec_Info(session_id(), table, &key, {}, &record) == 0;
}

const O_Text& O_Rep_Column::Get_Header_Caption() {
  // A forced dictionary text returns at once, so neither the handler nor the caption id can change
  // it.
  if (const O_Dict* dict = Dict(); dict != nullptr && dict->Force_Text == LOGIC_TRUE) return dict->Caption;
  if (HeadCaption_Event) HeadCaption_Event(Caption);
  Set_Caption_Text();
  return Caption;
}

const O_Text& O_Rep_Column::Get_Footer_Caption() {
  // The handler works on the stored caption itself, so its change is still there at the next call.
  // The caption id is applied afterwards and replaces the handler's text when the session uses
  // caption texts and an id is set.
  if (FootCaption_Event) FootCaption_Event(Footer_Caption);
  Set_Footer_Caption_Text();
  return Footer_Caption;
}

void O_Rep_Column::Set_Footer_Caption_Text() {
  if (get_session_params(session_id()).Use_Caption_Text() == LOGIC_FALSE || Trim_Text(Footer_Caption_ID).empty())
    return;
  Footer_Caption.Assign(Get_Caption_Lang1(Footer_Caption_ID, Footer_Caption.AText()),
                        Get_Caption_Lang2(Footer_Caption_ID, Footer_Caption.LText()));
}

T_Logic O_Rep_Column::Is_Group_Footer_Draw(int level) {
  T_Logic flag = Group_Footer_Draw;
  // The handler gets a copy of the setting, so its answer holds for this call only. It is not
  // asked when the column's own flag is off: it can suppress a footer but not add one.
  if (flag != LOGIC_FALSE && Print_Group) Print_Group(flag, level);
  return flag;
}

T_Logic O_Rep_Column::Print_Group_Line(int level) {
  T_Logic flag = LOGIC_TRUE;
  if (OnPrint_Group_Footer_Line) OnPrint_Group_Footer_Line(flag, level);
  return flag;
}

void O_Rep_Column::Get_Group_Value(T_Language language, int level, O_Value& value) {
  value.Data_Type(T_Data_Type::IS_NUMBER);
  value.AsNum(Group_Value_asnum(language, level));
  // Only one handler runs, the per-column one first. The collected total is already in the value,
  // so a handler that leaves it alone prints the plain sum.
  if (OnPrint_col_Group_Footer)
    OnPrint_col_Group_Footer(*this, language, level, value);
  else if (OnPrint_Group_Footer)
    OnPrint_Group_Footer(language, value, level);
}
long double O_Rep_Column::get_Group_Value_asnum(T_Language language, int level) {
  O_Value value(T_Data_Type::IS_NUMBER);
  Get_Group_Value(language, level, value);
  return value.AsNum();
}
std::string O_Rep_Column::get_Group_Value_astext(T_Language language, int level) {
  O_Value value(T_Data_Type::IS_NUMBER);
  Get_Group_Value(language, level, value);
  return value.AsText();
}

// Skips the handlers, unlike get_Group_Value_astext, and gives an empty text instead of zero for
// an unknown level.
std::string O_Rep_Column::Group_Value_astext(T_Language language, int level) const {
  const auto& list = language == T_Language::LATIN ? Groups_Values : Groups_Arabic_Values;
  if (level < 0 || level >= static_cast<int>(list.size())) return {};
  O_Value value(T_Data_Type::IS_NUMBER);
  value.AsNum(list[static_cast<std::size_t>(level)]);
  return value.AsText();
}

// Add2Total puts each amount into every level, so this counts it once per level: a single amount
// of 10 with three levels gives 30.
long double O_Rep_Column::sum_groups_total() const {
  long double sum = 0;
  for (const long double v : Groups_Values) sum += v;
  return sum;
}

void O_Rep_Column::Init_Column_Value(T_Language language, const O_Value& value) {
  // The Arabic slot holds the value of the column's first language, whichever language that is.
  // The Latin slot is used only by two-language columns, for the other language.
  if (Single_Value == LOGIC_TRUE || Element_Lang1() == language)
    F_Current_Arabic_Value.Assign(&value);
  else
    F_Current_Latin_Value.Assign(&value);
}

// Rounding both sides keeps a total that cancels out at an exact zero (no "-0.00").
long double O_Rep_Column::Rounded(long double n) const {
  const long double r = Round_Num(Decimals, n);
  // Minus zero compares equal to zero, so the test catches it and returns a positive zero.
  return r == 0 ? 0.0L : r;
}

void O_Rep_Column::Add2Total(long double number) {
  const o_rep_table_abs* table = Table();
  // A row the table marks as not to be added leaves all totals unchanged. A column without a table
  // still collects when it is summed.
  if ((table != nullptr && table->row_add2total == LOGIC_FALSE) || Summed != LOGIC_TRUE) return;
  // Rounding comes before adding so that a footer equals the sum of the printed cells: with 2
  // decimals, 1.004 and 1.004 print as 1.00 each and total 2.00, where the raw sum 2.008 would
  // show 2.01.
  const long double a = Rounded(number);
  // Every total is kept rounded (only this and the resets write them), and rounding a rounded
  // number gives it back: a zero amount changes none, and each sum is rounded once.
  if (a == 0) return;
  Rep_Total = Rounded(a + Rep_Total);
  Page_Total = Rounded(a + Page_Total);
  for (auto& v : Groups_Values) v = Rounded(a + v);
  for (auto& v : Groups_Arabic_Values) v = Rounded(a + v);
}

void O_Rep_Column::Init_Current_value() {
  // The running figure restarts together with the current values; page, report and group totals
  // are not touched here.
  Running_Total = 0;
  F_Current_Arabic_Value.Data_Type(Data_Type);
  F_Current_Arabic_Value.Clear();
  F_Current_Latin_Value.Data_Type(Data_Type);
  F_Current_Latin_Value.Clear();
}

// The handler also runs on a forced value and may replace it. The handler is picked by position,
// so the first language takes the Arabic one even when that language is Latin.
void O_Rep_Column::Get_Language_Value(const O_Value* forced, T_Language language, O_Value& value, int row_no) {
  Fill_Value(forced, language, value);
  const auto& event = Element_Lang1() == language ? Col_Value_Arabic_Event : Col_Value_Latin_Event;
  if (event) event(*this, value, row_no);
}

// For numbers each call adds to the totals and advances the running figure, so it must be called
// once per printed row. A forced value is taken as it is, without the handler, but is still
// rounded and added.
void O_Rep_Single_Value_Column::Get_Language_Value(const O_Value* forced, T_Language language, O_Value& value,
                                                   int row_no) {
  value.Data_Type(Data_Type);
  if (forced != nullptr) {
    value.Assign(forced);
    // The type is set again after the copy, so the value ends with the column's type whatever type
    // the forced one had.
    value.Data_Type(Data_Type);
  } else {
    // The source is read in the first language whatever language is asked for, since there is only
    // one value to show.
    Fill_From_Source(Element_Lang1(), value, true);
    const auto& event = Element_Lang1() == language ? Col_Value_Arabic_Event : Col_Value_Latin_Event;
    if (event) event(*this, value, row_no);
  }
  if (Data_Type == T_Data_Type::IS_NUMBER) {
    const long double n = Rounded(value.AsNum());
    // The totals take the row's own amount, before the running figure replaces it below. Rows of
    // 10.00, -4.50 and 2.25 print 10.00, 5.50 and 7.75 in an accumulating column, while the page
    // total becomes 7.75 and not the sum of those figures.
    Add2Total(n);
    value.AsNum(n);
    if (Accum == LOGIC_TRUE) {
      // A running total: the current value carries the sum of the rows so far.
      // It is kept apart from the current values, which the value rule overwrites with each row.
      Running_Total = Rounded(Rounded(Running_Total) + n);
      value.AsNum(Running_Total);
      // The current values take the total's text as written once (a long double's digits take a
      // slow print, and a running balance is seldom a double).
      F_Current_Arabic_Value.Data_Type(T_Data_Type::IS_NUMBER);
      F_Current_Arabic_Value.Text(value.Text());
      F_Current_Latin_Value.Data_Type(T_Data_Type::IS_NUMBER);
      F_Current_Latin_Value.Text(value.Text());
      // Both current values are already written, so the common assignment below is skipped.
      return;
    }
  }
  F_Current_Arabic_Value.Assign(&value);
}

void O_Rep_Column::Fill_Element_Style(O_Element& element) {
  element.Single_Value = Single_Value;
  // Marks the element as a data cell, so a caller making another kind of cell must set
  // Element_Parent after this call. Single_Value is overwritten in the same way.
  element.Element_Parent = T_Element_Parent::epColumnData;
  element.Font = Font;
  element.Border = Border;
  element.Alignment(Alignment);
  element.Parent_Item = this;
}

std::unique_ptr<O_Element> O_Rep_Column::Generate_Element(const O_Value* forced_arabic, const O_Value* forced_latin,
                                                          int height, int width, int top, int left, int row_no) {
  auto element = std::make_unique<O_Element>(left, height, width, top);
  element->Clear_On_Empty = Clear_On_Empty;
  element->Line_No = Line_No;
  element->Data_Type = Data_Type;
  element->Single_Value = Single_Value;
  element->Dict_Id(F_Dict_Id);
  element->form_param(F_form_param);
  // A column keyed by another column's value reads its fields from that master record.
  O_Flds master;
  // The master record is read once and serves both languages.
  const bool has_master = Master_Column() != nullptr && Read_Master_Record(master);
  // A forced value wins over the master record. A field found in the record goes straight into the
  // element, without Get_Language_Value, so no handler runs and nothing is added to totals; if the
  // record lacks the field, the normal path is taken.
  const O_Fld* arabic = has_master && forced_arabic == nullptr ? master.Fld_Is_Exist(Fld_Name_Arab) : nullptr;
  if (arabic != nullptr)
    element->Arabic_Value.Assign_Value(&arabic->Value());
  else
    Get_Language_Value(forced_arabic, Element_Lang1(), element->Arabic_Value, row_no);
  if (Single_Value != LOGIC_TRUE) {
    const T_Language second = Element_Lang1() == T_Language::ARABIC ? T_Language::LATIN : T_Language::ARABIC;
    const O_Fld* latin = has_master && forced_latin == nullptr ? master.Fld_Is_Exist(Fld_Name_Latin) : nullptr;
    if (latin != nullptr)
      element->Latin_Value().Assign_Value(&latin->Value());
    else
      Get_Language_Value(forced_latin, second, element->Latin_Value(), row_no);
  }
  element->Row_No(row_no);
  Fill_Element_Style(*element);
  return element;
}

std::unique_ptr<O_Element> O_Rep_Date_Column::Generate_Element(const O_Value* forced_arabic,
                                                               const O_Value* forced_latin, int height, int width,
                                                               int top, int left, int row_no) {
  // The base makes a plain element only to obtain the value with its master record and handler;
  // the value then moves into a date element, which carries the format and calendar. Asking for
  // the value a second time would run the handler twice for one row.
  auto base = O_Rep_Column::Generate_Element(forced_arabic, forced_latin, height, width, top, left, row_no);
  auto element = std::make_unique<O_Date_Element>(left, height, width, top);
  element->Clear_On_Empty = base->Clear_On_Empty;
  element->Line_No = base->Line_No;
  element->Data_Type = T_Data_Type::IS_DATE;
  element->Arabic_Value.Assign(&base->Arabic_Value);
  element->Dict_Id(F_Dict_Id);
  element->Date_Format = Date_Format;
  element->Date_Type = Date_Type;
  element->Row_No(row_no);
  Fill_Element_Style(*element);
  return element;
}

std::unique_ptr<O_Element> O_Rep_Picture_Column::Generate_Element(const O_Value* forced_arabic,
                                                                  const O_Value* forced_latin, int height, int width,
                                                                  int top, int left, int row_no) {
  (void)forced_latin;
  auto element = std::make_unique<O_Picture_Element>(left, height, width, top);
  element->Data_Type = T_Data_Type::IS_IMAGE;
  element->Arabic_Value.Data_Type(T_Data_Type::IS_IMAGE);
  Get_Language_Value(forced_arabic, Element_Lang1(), element->Arabic_Value, row_no);
  element->Row_No(row_no);
  element->Line_No = Line_No;
  Fill_Element_Style(*element);
  // Must follow Fill_Element_Style, which copies the column's own setting into the element.
  element->Single_Value = LOGIC_TRUE;
  return element;
}

O_Rep_Num_Column::O_Rep_Num_Column() {
  Data_Type = T_Data_Type::IS_NUMBER;
  // Used for the data cells and, through Total_Element, for the totals below them, so both line
  // up. Titles and caption footers keep their own alignments.
  Alignment = 1;
}

std::unique_ptr<O_Element> O_Rep_Num_Column::Generate_Element(const O_Value* forced_arabic, const O_Value* forced_latin,
                                                              int height, int width, int top, int left, int row_no) {
  (void)forced_latin;
  auto element = std::make_unique<O_Num_Element>(left, height, width, top);
  element->Clear_On_Empty = Clear_On_Empty;
  element->Line_No = Line_No;
  element->Data_Type = T_Data_Type::IS_NUMBER;
  element->Dict_Id(F_Dict_Id);
  // This one call also feeds the totals. The base Generate_Element is not used here, so a number
  // column does not take its value from a master record.
  Get_Language_Value(forced_arabic, Element_Lang1(), element->Arabic_Value, row_no);
  element->Arabic_Value.AsNum(Rounded(element->Arabic_Value.AsNum()));
  element->Negative_Format = Negative_Format;
  element->Dec = static_cast<std::uint32_t>(Decimals);
  element->PrintingFormat(PrintingFormat);
  element->Row_No(row_no);
  Fill_Element_Style(*element);
  return element;
}

// An empty cell spans the row's height: a page makes a row from the first element at its top, so a
// flat empty cell first in the row would cut the cells after it to nothing.
std::unique_ptr<O_Element> O_Rep_Column::Generate_Empty_Element(int top, int height) {
  // Position and width come from the column itself, not from the left and width the calling method
  // was given.
  auto element = std::make_unique<O_Element>(Left, height, Width, top);
  element->Clear_On_Empty = Clear_On_Empty;
  element->Line_No = Line_No;
  Fill_Element_Style(*element);
  return element;
}

std::unique_ptr<O_Element> O_Rep_Column::Generate_Title_Element(int left, int top, int width, int height) {
  const o_rep_table_abs* table = Table();
  // A column without a title gives an empty cell while the table prints its title row, so that its
  // place in the row is kept. When the table prints none either, the result is null and the caller
  // must accept that.
  if (Header_Draw == LOGIC_FALSE)
    return table != nullptr && table->Header_Draw == LOGIC_TRUE ? Generate_Empty_Element(top, height) : nullptr;
  auto element = std::make_unique<O_Text_Element>(left, height, width, top);
  element->Border = Border;
  // Both captions are stored whatever the column's own setting, so a single-valued column still
  // has a title in either language.
  element->Single_Value = LOGIC_FALSE;
  if (table != nullptr) element->Font = table->Header_Font;
  element->Alignment(F_Header_Alignment);
  const O_Text& caption = Get_Header_Caption();
  element->Arabic_Value.AsText(caption.AText());
  element->Latin_Value().AsText(caption.LText());
  element->Parent_Item = this;
  element->Element_Parent = T_Element_Parent::epColumnHeader;
  return element;
}

void O_Rep_Column::Footer_Texts(O_Element& element, long double total) {
  (void)total;
  element.Single_Value = LOGIC_FALSE;
  const O_Text& caption = Get_Footer_Caption();
  element.Arabic_Value.AsText(caption.AText());
  element.Latin_Value().AsText(caption.LText());
}

// Follows the title's rule: own footer, else an empty cell while the table prints footers, else
// null. The base shows only the caption; sums are printed by the number column's override.
std::unique_ptr<O_Element> O_Rep_Column::Generate_Footer_Element(int left, int top, int width, int height) {
  const o_rep_table_abs* table = Table();
  if (Footer_Draw == LOGIC_FALSE)
    return table != nullptr && table->Footer_Draw == LOGIC_TRUE ? Generate_Empty_Element(top, height) : nullptr;
  auto element = std::make_unique<O_Text_Element>(left, height, width, top);
  Footer_Texts(*element, Page_Total);
  if (table != nullptr) element->Font = table->Font;
  element->Alignment(F_Footer_Alignment);
  element->Parent_Item = this;
  element->Element_Parent = T_Element_Parent::epColumnFooter;
  return element;
}

std::unique_ptr<O_Element> O_Rep_Column::Generate_Report_Footer_Element(int left, int top, int width, int height) {
  const o_rep_table_abs* table = Table();
  // Only the table's setting decides here; the column's Footer_Draw is not looked at.
  if (table != nullptr && table->Rep_Footer_Draw == LOGIC_FALSE) return Generate_Empty_Element(top, height);
  auto element = std::make_unique<O_Text_Element>(left, height, width, top);
  Footer_Texts(*element, Rep_Total);
  // Runs after the captions are filled in, so a handler sees the caption and can replace it.
  if (Rep_Footer_Arabic_Data_Event) Rep_Footer_Arabic_Data_Event(element->Arabic_Value);
  if (Rep_Footer_Latin_Data_Event) Rep_Footer_Latin_Data_Event(element->Latin_Value());
  if (table != nullptr) element->Font = table->Font;
  element->Alignment(F_Footer_Alignment);
  element->Parent_Item = this;
  element->Element_Parent = T_Element_Parent::epColumnFooter;
  return element;
}

std::unique_ptr<O_Element> O_Rep_Column::Generate_Group_Footer_Element(int left, int top, int level, int row_no,
                                                                       int height, int width) {
  if (Is_Group_Footer_Draw(level) == LOGIC_FALSE) {
    auto empty = Generate_Empty_Element(top, height);
    // Generate_Empty_Element marks its cell as column data, so the kind is corrected afterwards.
    empty->Element_Parent = T_Element_Parent::epGroupFooter;
    return empty;
  }
  auto element = std::make_unique<O_Text_Element>(left, height, width, top);
  element->Single_Value = Single_Value;
  Get_Group_Value(Element_Lang1(), level, element->Arabic_Value);
  // The group handlers run a second time, for the other language, only when the column shows two
  // values.
  if (Single_Value != LOGIC_TRUE)
    Get_Group_Value(Element_Lang1() == T_Language::ARABIC ? T_Language::LATIN : T_Language::ARABIC, level,
                    element->Latin_Value());
  element->Row_No(row_no);
  element->Alignment(F_Footer_Alignment);
  element->Parent_Item = this;
  (void)level;
  element->Element_Parent = T_Element_Parent::epGroupFooter;
  return element;
}

std::unique_ptr<O_Element> O_Rep_Column::Generate_Group_Footer_Line(int left, int top, int level, int width) {
  auto line = O_Line_Element::Create_Horizontal(left, width, top);
  line->Parent_Item = this;
  // Ties the line to its group as well as to the column. Only an o_rep_table is asked for a group;
  // with another table, or a negative level, the line belongs to the column alone.
  if (auto* table = dynamic_cast<o_rep_table*>(Table()); table != nullptr && level >= 0)
    line->Second_Parent = table->Get_Group(level);
  return line;
}

std::unique_ptr<O_Element> O_Rep_Column::Generate_Group_Footer_Line_Element(int left, int top, int level, int width) {
  // Both answers must allow the line. Print_Group is asked here and again for the footer itself,
  // so its handler should answer the same each time for a level.
  if (Print_Group_Line(level) == LOGIC_FALSE || Is_Group_Footer_Draw(level) == LOGIC_FALSE) return nullptr;
  return Generate_Group_Footer_Line(left, top, level, width);
}

std::unique_ptr<O_Element> O_Rep_Num_Column::Total_Element(int left, int top, int width, int height,
                                                           long double total) {
  auto element = std::make_unique<O_Num_Element>(left, height, width, top);
  element->Data_Type = T_Data_Type::IS_NUMBER;
  element->Single_Value = LOGIC_TRUE;
  element->Alignment(Alignment);
  element->Negative_Format = Negative_Format;
  element->Dec = static_cast<std::uint32_t>(Decimals);
  element->Arabic_Value.Data_Type(T_Data_Type::IS_NUMBER);
  // Rounded again because a group total may come from a handler and need not have the column's
  // decimals.
  element->Arabic_Value.AsNum(Rounded(total));
  element->PrintingFormat(PrintingFormat);
  element->Border = Border;
  if (const o_rep_table_abs* table = Table()) element->Font = table->Font;
  element->Parent_Item = this;
  element->Element_Parent = T_Element_Parent::epColumnFooter;
  return element;
}

std::unique_ptr<O_Element> O_Rep_Num_Column::Generate_Footer_Element(int left, int top, int width, int height) {
  // Gives an empty cell without asking the table, so unlike the base footer it is not null when
  // the table prints no footers.
  if (Footer_Draw == LOGIC_FALSE) return Generate_Empty_Element(top, height);
  // A summed column prints its page total or, with Prn_Page_Sum off, no element at all. A column
  // that is not summed falls back to the caption footer.
  if (Summed == LOGIC_TRUE) return Prn_Page_Sum == LOGIC_FALSE ? nullptr : Total_Element(left, top, width, height, Page_Total);
  return O_Rep_Column::Generate_Footer_Element(left, top, width, height);
}

std::unique_ptr<O_Element> O_Rep_Num_Column::Generate_Report_Footer_Element(int left, int top, int width,
                                                                            int height) {
  // Prn_Rep_Sum alone decides; the table's report footer setting and Summed are not looked at
  // here.
  if (Prn_Rep_Sum == LOGIC_FALSE) {
    auto empty = Generate_Empty_Element(top, height);
    empty->Element_Parent = T_Element_Parent::epColumnFooter;
    return empty;
  }
  auto element = Total_Element(left, top, width, height, Rep_Total);
  if (Rep_Footer_Arabic_Data_Event) Rep_Footer_Arabic_Data_Event(element->Arabic_Value);
  return element;
}

std::unique_ptr<O_Element> O_Rep_Num_Column::Generate_Group_Footer_Element(int left, int top, int level, int row_no,
                                                                           int height, int width) {
  if (Is_Group_Footer_Draw(level) == LOGIC_FALSE)
    return O_Rep_Column::Generate_Group_Footer_Element(left, top, level, row_no, height, width);
  // Add2Total keeps both language lists equal, so reading one is enough for a single value.
  // Handlers are told the Latin language here.
  auto element = Total_Element(left, top, width, height, get_Group_Value_asnum(T_Language::LATIN, level));
  element->Row_No(row_no);
  element->Element_Parent = T_Element_Parent::epGroupFooter;
  // A running column's group footer closes its running figure for the level.
  if (Accum == LOGIC_TRUE) Init_Group_Total(level);
  return element;
}

}  // namespace zyl
