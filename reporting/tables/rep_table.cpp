/*
 * Lays out and prints a table of columns onto the pages of a report. Print_Table leads the work:
 * it sets up and sorts the columns, opens the query, prints the header, then the rows, then the
 * footers. Each of these bands goes through Print_Row, which asks the columns for elements and
 * passes them to the report through Hand_To_Report. The steps share Current_Top, the next free
 * vertical position, and the counters Row_No and Data_order_Row_No. The working list f_columns is
 * derived from the table's items, so Sort_Columns has to run after columns are added, removed,
 * reordered or hidden.
 */
#include "reporting/tables/rep_table.h"

#include <algorithm>
#include <map>
#include <cstdlib>
#include <stdexcept>

#include "database/query.h"
#include "database/records.h"
#include "database/sql_text.h"
#include "database/table_registry.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "platform/ui/canvas.h"
#include "dictionary/record_security.h"
#include "foundation/basic_session.h"
#include "foundation/error_log.h"
#include "foundation/ini_file.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "reporting/model/elements.h"
#include "reporting/model/rep_page.h"
#include "reporting/model/report.h"

namespace zyl {

// The tag that marks the users' own columns of a table.
constexpr int kUser_Column_Tag = 12347;

// ---------------------------------------------------------------- the table

o_rep_table_abs::o_rep_table_abs() { Cap_Text.Assign("ذيل الجدول", "Table Footer Area"); }
o_rep_table_abs::~o_rep_table_abs() = default;

// Arab mode means Element_Lang1() and English mode means the other of the two languages, so with
// LATIN as Element_Lang1() the English mode gives ARABIC. Any other mode follows the report, or
// the block itself when there is no report.
T_Language o_rep_table_abs::Language() const {
  switch (Language_Mode) {
    case T_Language_Mode::Arab: return Element_Lang1();
    case T_Language_Mode::English: return Element_Lang1() == T_Language::ARABIC ? T_Language::LATIN : T_Language::ARABIC;
    default: return Report() != nullptr ? Report()->Language() : O_BLOCK::Language();
  }
}

int o_rep_table_abs::Report_Left_Margin() const { return Report() != nullptr ? Report()->Left_Margin() : 0; }

// Ids are compared trimmed and without regard to case, and the first match in print order wins.
// The search runs over f_columns, the list rebuilt by Sort_Columns, and gives null when nothing
// matches.
O_Rep_Column* o_rep_table_abs::Column(std::string_view id) const {
  const std::string key = Upper_Text(Trim_Text(id));
  for (O_Rep_Column* column : f_columns)
    if (Upper_Text(Trim_Text(column->Id())) == key) return column;
  return nullptr;
}

// The row-number column is the one with the empty id, so asking again returns the same column and
// repeated prints do not add another.
O_Rep_Column* o_rep_table_abs::Create_Row_Order_Col() {
  if (O_Rep_Column* existing = Column("")) return existing;
  auto* column = Add_Item<O_Rep_ID_Column>("");
  column->Caption.Assign("#", "#");
  // Sorts the number column ahead of the columns on its line whose order is 0 or more.
  column->order = -1;
  column->Width = 30;
  // The counter is read when a cell is made, not now. Print_Row therefore has to advance
  // Data_order_Row_No before it asks the columns for their elements.
  column->Get_Data_Event([this](O_Value& value) { value.AsText(std::to_string(Data_order_Row_No)); });
  Sort_Columns();
  return column;
}

// An existing column is returned as it is, whatever type is asked for; the type matters only when
// a new column is made.
O_Rep_Column* o_rep_table_abs::Create_Column(std::string_view name, T_Control_Type type) {
  if (O_Rep_Column* existing = Column(name)) return existing;
  O_Rep_Column* column = nullptr;
  // The two range tests depend on the order of the enum's values: anything below IS_EDIT or above
  // IS_LIST becomes an id column. Moving a value in T_Control_Type can change the kind of column
  // made here.
  if (type == T_Control_Type::IS_EDIT || type == T_Control_Type::IS_EDIT_NAME || type < T_Control_Type::IS_EDIT ||
      type > T_Control_Type::IS_LIST) {
    column = Add_Item<O_Rep_ID_Column>(name);
  } else if (type == T_Control_Type::IS_DATE_EDIT) {
    column = Add_Item<O_Rep_Date_Column>(name);
  } else if (type == T_Control_Type::IS_NUM_EDIT) {
    column = Add_Item<O_Rep_Num_Column>(name);
  } else if (type == T_Control_Type::IS_PICTURE) {
    column = Add_Item<O_Rep_Picture_Column>(name);
  } else {
    column = Add_Item<O_Rep_Text_Column>(name);
    // A check box prints as a text column whose value is replaced by a yes or no word when the
    // cell is made.
    if (type == T_Control_Type::IS_CHECK) column->Get_Data_Event([this](O_Value& value) { Logic_Text(value); });
  }
  column->Width = 70;
  column->Tag = 999;
  Sort_Columns();
  return column;
}

// Finds or makes the column, then overwrites its field, captions and order even if it was there
// before. One field serves both languages. Create_Column has already sorted with the old order, so
// the list is sorted again at the end.
O_Rep_Column* o_rep_table_abs::Create_Data_Column(std::string_view name, std::string_view arabic_caption, int order,
                                                  T_Control_Type type, std::string_view field,
                                                  std::string_view latin_caption) {
  O_Rep_Column* column = Column(name);
  if (column == nullptr) column = Create_Column(name, type);
  column->Fld_Name_Arab = column->Fld_Name_Latin = std::string(field);
  column->Caption.Assign(std::string(arabic_caption), std::string(latin_caption));
  column->order = order;
  Sort_Columns();
  return column;
}

// Only a value that trims to "1" is a yes; an empty value, "0" or "true" all give the no word. The
// test is made before the value is turned into text.
void o_rep_table_abs::Logic_Text(O_Value& value) const {
  const bool yes = Trim_Text(value.AsText()) == "1";
  value.Data_Type(T_Data_Type::IS_TEXT);
  if (Language() == Element_Lang1())
    value.AsText(yes ? "نعم" : "لا");
  else
    value.AsText(yes ? "YES" : "NO");
}

const O_Value* o_rep_table_abs::Get_Col_Value(T_Language language, std::string_view id) const {
  const O_Rep_Column* column = Column(id);
  return column == nullptr ? nullptr : &column->Get_Current_Value(language);
}

// Gives the 1-based place among the visible columns: with A, a hidden B and C, asking for C gives
// 2. A hidden or unknown name gives -1. The match is on Name, not on Id as in Column.
int o_rep_table_abs::Get_Column_Visual_Order(std::string_view name) const {
  int n = 0;
  for (const O_Rep_Column* column : f_columns) {
    if (column->IS_Visible() != LOGIC_TRUE) continue;
    ++n;
    if (Upper_Text(column->Name) == Upper_Text(name)) return n;
  }
  return -1;
}

int o_rep_table_abs::Get_Equivalent_Visual_Column_Order(const O_Element& element) const {
  const int x = element.ARect.left;
  int n = 0;
  for (const O_Rep_Column* column : f_columns) {
    if (column->IS_Visible() != LOGIC_TRUE) continue;
    ++n;
    // A column matches when the element starts within 5 units of its left edge or anywhere inside
    // it, both ends included. With Left 100 and Width 70, x = 95 and x = 170 match and x = 171
    // does not. Where two columns could match, the earlier one in the list wins.
    if (std::abs(column->Left - x) <= 5 || (x >= column->Left && x <= column->Left + column->Width)) return n;
  }
  return -1;
}

void o_rep_table_abs::Init_Columns() {
  for (O_Rep_Column* column : f_columns) column->Init_Current_value();
}
void o_rep_table_abs::Init_Report_Totals() {
  for (O_Rep_Column* column : f_columns) column->Init_Report_Total();
}
void o_rep_table_abs::Init_Groups_Totals() {
  for (O_Rep_Column* column : f_columns) column->Init_Groups_Total();
}

T_Logic o_rep_table_abs::Row_Passes_Filter() {
  T_Logic pass = LOGIC_TRUE;
  if (OnFilter) OnFilter(Query, pass);
  return pass;
}
T_Logic o_rep_table_abs::Can_Print_Table() {
  T_Logic flag = LOGIC_TRUE;
  if (OnPrintTable) OnPrintTable(Query, flag);
  return flag;
}
T_Logic o_rep_table_abs::Can_Print_Header() {
  // The designed setting is only the starting value; a handler can turn the header on as well as
  // off for this call. Can_Print_Footer works the same way.
  T_Logic flag = Header_Draw;
  if (OnPrintHeader) OnPrintHeader(flag);
  return flag;
}
T_Logic o_rep_table_abs::Can_Print_Footer() {
  T_Logic flag = Footer_Draw;
  if (OnPrintFooter) OnPrintFooter(flag);
  return flag;
}

// The handler fills one record for each language and may clear the flag to print nothing. Without
// a handler there is no row at all.
void o_rep_table_abs::Print_User_Rows(const std::function<void(bool&, O_Flds&, O_Flds&)>& event) {
  if (!event) return;
  O_Flds arabic, latin;
  bool print = true;
  event(print, arabic, latin);
  if (print) Print_Columns_Data(arabic, latin);
}

// The records are lent to Print_Row through two pointers for the length of one kind 2 row. They
// belong to the caller, so the pointers are cleared at once and never outlive the records.
void o_rep_table_abs::Print_Columns_Data(O_Flds& arabic, O_Flds& latin) {
  f_user_arabic = &arabic;
  f_user_latin = &latin;
  Print_Row(2);
  f_user_arabic = f_user_latin = nullptr;
}

void o_rep_table_abs::Fill_Page_With_Empty_Rows() {
  if (Footer_At_EndOfPage != LOGIC_TRUE) return;
  const int footer_area = Footer_Draw == LOGIC_TRUE ? Footer_Height() + 2 : 1;
  // Stops when one more row would reach the area kept for the footer, when the report is
  // cancelled, or when Print_Row refuses a row.
  while (Data_Bottom() - footer_area >= Current_Top + Row_Height() && Check_Cancel_Rep() != LOGIC_FALSE)
    if (Print_Row(0) != LOGIC_TRUE) break;
}

// Rebuilds f_columns from the table's items, orders it by line and then by order, and places the
// columns again. The sort is stable, so columns with equal line and order keep the order in which
// they were added. f_max_lines is only ever raised here; hiding a column does not lower it.
void o_rep_table_abs::Sort_Columns() {
  f_columns.clear();
  for (int i = 0; i < Item_Count(); ++i)
    if (auto* column = dynamic_cast<O_Rep_Column*>(Get_Item(i))) {
      f_columns.push_back(column);
      if (column->IS_Visible() == LOGIC_TRUE) f_max_lines = std::max(f_max_lines, column->Line_No);
    }
  std::stable_sort(f_columns.begin(), f_columns.end(), [](const O_Rep_Column* a, const O_Rep_Column* b) {
    return a->Line_No != b->Line_No ? a->Line_No < b->Line_No : a->order < b->order;
  });
  Calc_Columns_left();
}

// Columns are placed from the left in list order in every language; an element that reads right to
// left is mirrored within the page when it is painted or written (`O_Element::AdjustedRect`).
void o_rep_table_abs::Calc_Columns_left() {
  // Positions run from here with no room given to hidden columns. With a start of 10, a separator
  // of 2, no vertical lines and widths 70 and 50, the columns stand at 10 and 82. Vertical lines
  // add 1 to the start and 1 to each gap.
  const int start = Left_Margin() + F_ALeft + (Ver_Lines == LOGIC_TRUE ? 1 : 0);
  int x = start, line = 1;
  for (std::size_t i = 0; i < f_columns.size(); ++i) {
    O_Rep_Column* column = f_columns[i];
    if (column->IS_Hidden() == LOGIC_TRUE) continue;
    // A higher Line_No starts again at the left edge, so each line of columns is laid out
    // independently of the widths above it.
    if (column->Line_No > line) {
      x = start;
      line = column->Line_No;
    }
    column->Left = x;
    x += column->Width;
    if (i + 1 < f_columns.size()) x += Col_Separator() + (Ver_Lines == LOGIC_TRUE ? 1 : 0);
  }
  Calculate_Ratio_Of_Columns();
  // Header labels: a label standing above columns (their Parent_Title_Item) spans them; one above
  // none takes its own place after the previous label.
  x = start;
  // Labels are placed after the column loop because a spanning label takes its position from the
  // Left and Width of the columns under it.
  const std::vector<O_Rep_Label_Item*> labels = Header_Labels();
  for (std::size_t i = 0; i < labels.size(); ++i) {
    O_Rep_Label_Item* label = labels[i];
    std::vector<const O_Rep_Column*> under;
    for (const O_Rep_Column* column : f_columns)
      if (Upper_Text(column->Parent_Title_Item) == Upper_Text(label->Id())) under.push_back(column);
    if (under.empty()) {
      label->Left = x;
      x += label->Width;
      if (i + 1 < labels.size()) x += Col_Separator() + (Ver_Lines == LOGIC_TRUE ? 1 : 0);
      continue;
    }
    // The span runs from the first column under the label to the right edge of the last one that
    // is not hidden. Columns at 100 (width 70) and 172 (width 50) give Left 100 and Width 172 + 50
    // - 100 = 122. If all of them are hidden the width stays 0.
    label->Width = 0;
    label->Left = under.front()->Left;
    for (auto it = under.rbegin(); it != under.rend(); ++it)
      if ((*it)->IS_Hidden() != LOGIC_TRUE) {
        label->Width = (*it)->Left + (*it)->Width - label->Left;
        break;
      }
  }
  // Parent_Title_Item may also name a column instead of a label. Such a column is moved to its
  // parent's left edge, which is why this pass waits until the positions have been worked out.
  for (O_Rep_Column* column : f_columns)
    if (!column->Parent_Title_Item.empty())
      if (const O_Rep_Column* parent = Column(column->Parent_Title_Item)) column->Left = parent->Left;
}

std::vector<O_Rep_Label_Item*> o_rep_table_abs::Header_Labels() const {
  std::vector<O_Rep_Label_Item*> labels;
  for (int i = 0; i < Item_Count(); ++i)
    if (auto* label = dynamic_cast<O_Rep_Label_Item*>(Get_Item(i)); label != nullptr && label->IS_Hidden() != LOGIC_TRUE)
      labels.push_back(label);
  return labels;
}

void o_rep_table_abs::Print_Header_Labels() {
  bool printed = false;
  const std::vector<O_Rep_Label_Item*> labels = Header_Labels();
  for (std::size_t i = 0; i < labels.size(); ++i) {
    O_Rep_Label_Item* label = labels[i];
    if (Ver_Lines == LOGIC_TRUE) {
      auto line = O_Line_Element::Create_Vertical(label->Left - 3, Header_Height() + 1, Current_Top - 1);
      if (i == 0) line->Line_Type = T_Line_Type::ltTableLeft;
      if (i + 1 == labels.size()) line->Line_Type = T_Line_Type::ltTableRight;
      Hand_To_Report(std::move(line));
    }
    if (auto element = label->Generate_Element(label->Left, Current_Top, label->Width, Header_Height())) {
      Hand_To_Report(std::move(element));
      printed = true;
    }
  }
  // Without any label element there is no label band: Current_Top stays, and the column titles
  // printed next start right at the top of the header.
  if (!printed) return;
  Current_Top += Header_Height() + 1;
  if (F_Hor_Lines == LOGIC_TRUE) Add_Table_Line();
}

// The widest of the table's lines of columns: a second line wider than the first (more columns,
// so more separators) ran past the page's edge when only the first was counted.
int o_rep_table_abs::Table_Width() const {
  if (f_columns.empty()) return 0;
  const int line = Ver_Lines == LOGIC_TRUE ? 1 : 0;
  std::map<int, int> sums;
  for (const O_Rep_Column* column : f_columns)
    if (column->IS_Visible() == LOGIC_TRUE) sums[column->Line_No] += column->Width + Col_Separator() + line;
  int widest = 0;
  for (const auto& [no, sum] : sums) widest = std::max(widest, sum);
  // Each visible column was summed with a separator and a line after it, so one separator too many
  // is taken off and the outer border line added. With separator 2, vertical lines and widths 70
  // and 50 the sum is 73 + 53 = 126, and the width 126 + 1 - 2 = 125.
  return sums.empty() ? 0 : widest + line - Col_Separator();
}

// An empty list means no choice was made and leaves the columns alone. Otherwise the columns not
// named are hidden, and the rest are shown in the order of the list: for "B", "A", column B gets
// order 0 and A gets 1. A repeated id counts at its first place.
void o_rep_table_abs::set_selected_columns(const T_Strings& column_ids) {
  if (column_ids.empty()) return;
  for (O_Rep_Column* column : f_columns) {
    const auto found = std::find_if(column_ids.begin(), column_ids.end(), [&](const std::string& id) {
      return Upper_Text(Trim_Text(id)) == Upper_Text(column->Name);
    });
    if (found == column_ids.end()) {
      column->Hide_Item();
    } else {
      column->order = static_cast<std::int32_t>(found - column_ids.begin());
      column->Show_Item();
    }
  }
  // Sorting waits until the loop is over because Sort_Columns clears and refills the very list
  // being walked.
  Sort_Columns();
}

// The lowest position for data rows. A footer 20 high with the table's bottom at 1000 leaves 1000
// - 22 - 1 = 977.
int o_rep_table_abs::Data_Bottom() const {
  return Footer_Draw == LOGIC_TRUE ? Table_Bottom() - (Footer_Height() + 2) - 1 : Table_Bottom();
}

// Takes ownership of the element and stamps it with this table and the current Row_No.
// Set_Cell_Color later finds cells by these two marks, so Row_No has to be right before the
// hand-over. Without a report the element is simply dropped.
void o_rep_table_abs::Hand_To_Report(std::unique_ptr<O_Element> element) {
  if (element == nullptr || Report() == nullptr) return;
  element->Parent_Table = this;
  element->Row_No(Row_No);
  Report()->Add_Element(std::move(element));
}

void o_rep_table_abs::Add_Table_Line() {
  auto line = O_Line_Element::Create_Horizontal(Left_Margin() + F_ALeft + 1, Table_Width() - 1, Current_Top);
  line->Line_Type = T_Line_Type::ltHorizontalFullWidth;
  line->Parent_Table = this;
  // A visible line takes its own thickness plus one: top 100 and bottom 101 move Current_Top by 2.
  // The height has to be read before the hand-over, because the pointer is empty after the move.
  if (line->Is_Visible() == LOGIC_TRUE) Current_Top += line->ARect.bottom - line->ARect.top + 1;
  Hand_To_Report(std::move(line));
}

// Null when there is no report or its host is not a table host. The callers then go without the
// chosen dictionary fields and the object conditions.
O_Rep_Table_Host* o_rep_table_abs::Table_Host() const {
  return Report() != nullptr ? dynamic_cast<O_Rep_Table_Host*>(Report()->Host) : nullptr;
}

// A handler replaces the host's parameters completely; the two sources are not merged.
void o_rep_table_abs::DoAssign_Query_Flds(O_Flds& record) {
  if (On_open_Query_Flds)
    On_open_Query_Flds(record);
  else if (Report() != nullptr && Report()->Host != nullptr)
    Report()->Host->Get_Query_Flds(Language(), record);
}

namespace {

// A name that may stand in a select list as it is: letters, digits and "_", not starting with a digit.
bool Plain_Name(const std::string& name) {
  // The casts are needed because the character tests are undefined for negative values, which the
  // bytes of Arabic text have where char is signed.
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// Empty, or only blanks, zeros and separators: no field at all.
bool No_Field(const std::string& name) {
  return name.find_first_not_of(" 0;,.-") == std::string::npos;
}

}  // namespace

// The chosen fields are read as they were saved; each name goes into the statement only as a plain
// name, and a field only when it is a column of its dictionary's table. One refused field refuses
// the whole list, so the statement and the columns made from the list stay in step.
T_Strings o_rep_table_abs::Dict_Field_Select_Lines() const {
  O_Rep_Table_Host* host = Table_Host();
  if (host == nullptr) return {};
  const std::string sid = session_id();
  T_Strings lines;
  for (const T_Rep_Dict_Field& f : host->Selected_Dict_Fields()) {
    // A field with a blank column name is passed over without refusing the list.
    // Create_Columns_From_Dict_Fields skips the same entries, so statement and columns agree.
    if (Trim_Text(f.Col_Afld_Name).empty()) continue;
    if (No_Field(f.AFld_Name)) return {};
    // Different column names for the two languages mean a second select line, and then the Latin
    // names have to pass the same tests as the Arabic ones.
    const bool second = f.Col_Lfld_Name != f.Col_Afld_Name;
    bool valid = (f.Alias.empty() || Plain_Name(f.Alias)) && Plain_Name(f.AFld_Name) && Plain_Name(f.Col_Afld_Name) &&
                 (!second || (Plain_Name(f.LFld_Name) && Plain_Name(f.Col_Lfld_Name)));
    if (valid && !f.Dict_Id.empty()) {
      const O_Dict* dict = get_session_dict(sid, f.Dict_Id);
      const O_Table_Info* table = dict != nullptr ? dict->Table_Info() : nullptr;
      // A field naming a dictionary the session cannot find is refused.
      if (dict == nullptr) valid = false;
      if (table != nullptr && table->Flds_Struct.count() > 0)
        valid = valid && table->Flds_Struct.Fld_Is_Exist(f.AFld_Name) != nullptr &&
                (!second || table->Flds_Struct.Fld_Is_Exist(f.LFld_Name) != nullptr);
    }
    if (!valid) {
      Log_Error(sid, "Report column field refused: " + f.Col_Afld_Name);
      return {};
    }
    const std::string prefix = f.Alias.empty() ? std::string() : f.Alias + ".";
    // With alias T, field NAME and column C1 this gives "T.NAME As C1", or "MAX(T.NAME) As C1" for
    // a grouped statement. The aggregate lets the field stand in the select list without being
    // part of the GROUP BY.
    auto line = [&](const std::string& field, const std::string& column) {
      return f.Grouping == LOGIC_TRUE ? "MAX(" + prefix + field + ") As " + column
                                      : prefix + field + " As " + column;
    };
    lines.push_back(line(f.AFld_Name, f.Col_Afld_Name));
    if (second) lines.push_back(line(f.LFld_Name, f.Col_Lfld_Name));
  }
  return lines;
}

// Unlike Add_Table_Line, this line has its own start and length and belongs to a single item.
void o_rep_table_abs::Add_Item_Line(int x, int length, O_Rep_Custom_Item* item) {
  if (Check_Row_Room(0, 1) == LOGIC_TRUE) return;
  auto line = O_Line_Element::Create_Horizontal(x, length, Current_Top);
  line->Parent_Item = item;
  if (line->Is_Visible() == LOGIC_TRUE) Current_Top += line->ARect.bottom - line->ARect.top + 1;
  Hand_To_Report(std::move(line));
}

void o_rep_table_abs::remove_Column(O_Rep_Column* column) {
  if (column == nullptr) return;
  // Current_Column is cleared before the removal and f_columns rebuilt after it, so neither goes
  // on pointing to a column the table no longer has.
  if (Current_Column == column) Current_Column = nullptr;
  Remove_Item(column);
  Sort_Columns();
}

// The caller owns the returned record. Null stands for no query, a query that is not open, or one
// read past its last row, so the result has to be tested before use.
std::unique_ptr<O_Flds> o_rep_table_abs::Current_Query_Flds() const {
  if (Query == nullptr || !Query->Active() || Query->Eof()) return nullptr;
  return Query->Flds();
}

// Joins the query's row with the values already made for the row being printed. Print_Row fills
// Row_Data_AsFlds column by column, so an expression sees the columns that come before its own in
// print order.
void o_rep_table_abs::Fill_Exp_Record(O_Flds& record) const {
  if (const std::unique_ptr<O_Flds> row = Current_Query_Flds()) record.Add_Flds(*row);
  record.Add_Flds(Row_Data_AsFlds);
}

void o_rep_table::Fill_Exp_Record(O_Flds& record) const {
  o_rep_table_abs::Fill_Exp_Record(record);
  const O_CustomReport* report = Report();
  // Pages are added at the end, so the last one is the page being printed, and its items are the
  // ones an expression can use.
  if (report != nullptr && report->Pages.count() > 0)
    report->assign_Page_Items2Flds(*report->Pages.Get_Item(report->Pages.count() - 1), record);
}

void o_rep_table_abs::fill_query_flds(O_Flds& record) const {
  if (const std::unique_ptr<O_Flds> row = Current_Query_Flds()) record.Add_Flds(*row);
  record.Add_Flds(Row_Data_AsFlds);
  const O_CustomReport* report = Report();
  if (report != nullptr && report->Pages.count() > 0)
    report->assign_Page_Items2Flds(*report->Pages.Get_Item(report->Pages.count() - 1), record);
}

// Gathers the host's conditions, the parameters and the extra select lines before the query opens,
// since they have to be in place when the statement runs. The query is closed first so that a
// second print reads fresh rows.
void o_rep_table_abs::Open_Query() {
  if (Query == nullptr) return;
  Query->Close();
  O_Report_Host* host = Report() != nullptr ? Report()->Host : nullptr;
  // A table with ignore_extra_where set keeps the conditions its query already has, even when the
  // host offers others.
  if (host != nullptr && ignore_extra_where != LOGIC_TRUE) {
    Query->Extra_Where = host->Extra_Where();
    Query->Extra_Rep_Filter = host->Extra_Rep_Filter();
  }
  O_Flds params;
  DoAssign_Query_Flds(params);
  Query->Query_Flds(&params);
  if (O_Rep_Table_Host* table_host = Table_Host()) {
    const T_Strings* objects = table_host->Extra_Obj_SQL();
    // Obj_Where is replaced only when the host has object conditions and lets them through;
    // otherwise the query's own value stays.
    if (objects != nullptr && !objects->empty() && table_host->Pass_Obj_SQL() != LOGIC_FALSE)
      Query->Obj_Where = *objects;
  }
  // The chosen fields join the select list for this opening only: the rows are fetched whole when
  // the query opens, and the next print starts again from the designed statement.
  T_Strings select = Dict_Field_Select_Lines();
  select.insert(select.end(), f_user_select_lines.begin(), f_user_select_lines.end());
  const T_Strings designed = Query->SQL;
  if (!select.empty()) Add_Select_Columns(Query->SQL, select);
  Query->Open_Query(session_id());
  Query->SQL = designed;
  if (Query->Active()) Query->First();
  // The handler runs after the move to the first row, so it can read that row. It is also called
  // when the query did not open and has to check for that itself.
  if (AfterOpenQuery) AfterOpenQuery(Query);
}

void o_rep_table_abs::add_user_rep_col_from_ini(const O_Ini_Section& section, std::string_view column_id) {
  // A section with no REP_USER_Type value does not describe a user column and is skipped.
  if (Trim_Text(section.ReadString("REP_USER_Type", "")).empty()) return;
  User_Col_List.Obj_Name = Upper_Text(Name);
  User_Col_List.Add_From_Ini_Section(section, column_id);
}

namespace {

// One entry of a select list a user column asks for: a plain name, "alias.name", either with
// "As column"; anything else (a function, a sub-select, a quote) is refused.
bool Plain_Select_Entry(const std::string& entry) {
  T_Strings words;
  Split_By_Char(Trim_Text(entry), U' ', words);
  words.erase(std::remove_if(words.begin(), words.end(), [](const std::string& w) { return Trim_Text(w).empty(); }),
              words.end());
  // Blank words are already dropped, so extra spaces do no harm. "T.NAME As C1" has three words
  // and passes; "NAME C1" has two and is refused. "MAX(NAME)" is one word but fails the plain-name
  // test below because of its brackets, and "A.B.C" fails for having three parts.
  if (words.size() != 1 && !(words.size() == 3 && Upper_Text(words[1]) == "AS")) return false;
  if (words.size() == 3 && !Plain_Name(words[2])) return false;
  T_Strings parts;
  Split_By_Char(words[0], U'.', parts);
  if (parts.empty() || parts.size() > 2) return false;
  return std::all_of(parts.begin(), parts.end(), [](const std::string& p) { return Plain_Name(p); });
}

}  // namespace

// All the entries are tested before the first is added, so one refused entry keeps the column's
// whole field list out of the statement. The accepted ones wait in f_user_select_lines until
// Open_Query adds them.
void o_rep_table_abs::Add_User_Col_Fields_To_SQL(const O_User_Obj_Data& data) {
  if (Query == nullptr || data.Fld_Names.empty()) return;
  T_Strings entries;
  Split_By_Char(data.Fld_Names, U',', entries);
  for (const std::string& e : entries)
    if (!Plain_Select_Entry(e)) {
      Log_Error(session_id(), "User report column " + data.Data_Name + ": its fields are refused: " + data.Fld_Names);
      return;
    }
  for (const std::string& e : entries) f_user_select_lines.push_back(Trim_Text(e));
}

// Turns the stored descriptions of user columns into columns with a value handler. It has to run
// before Open_Query, which reads the select lines collected here. Without a host that has a form
// name there is nothing to look the descriptions up by.
void o_rep_table_abs::Create_User_Columns() {
  O_Report_Host* host = Report() != nullptr ? Report()->Host : nullptr;
  if (host == nullptr || host->Form_Name().empty()) return;
  User_Col_List.Form_Name = host->Form_Name();
  User_Col_List.Obj_Name = Upper_Text(Name);
  // The layout's descriptions stay in the list; the table's rows join them.
  if (User_Col_List.Load(session_id()) != 0) return;
  // Emptied before the loop fills it again, so a repeated call does not put the same fields into
  // the statement twice.
  f_user_select_lines.clear();
  for (int i = 0; i < User_Col_List.count(); ++i) {
    const O_User_Obj_Data& d = *User_Col_List.Get_Index(i);
    O_Rep_Column* column = Column(d.Data_Name);
    // A description may name a column the table already has. That column keeps its type, width,
    // order and totals and takes only the tag, the captions and the value handler.
    if (column == nullptr) {
      switch (d.Data_Type) {
        case T_Data_Type::IS_NUMBER: column = Add_Item<O_Rep_Num_Column>(d.Data_Name); break;
        case T_Data_Type::IS_DATE: column = Add_Item<O_Rep_Date_Column>(d.Data_Name); break;
        case T_Data_Type::IS_LOGIC: column = Add_Item<O_Rep_Logic_Column>(d.Data_Name); break;
        default: column = Add_Item<O_Rep_Text_Column>(d.Data_Name); break;
      }
      column->order = d.Order;
      column->Width = d.Width;
      column->Decimals = d.Dec;
      // Report and group totals; a page total only where the designer asks for one.
      if (d.Data_Type == T_Data_Type::IS_NUMBER)
        column->Summed = column->Footer_Draw = column->Prn_Rep_Sum = column->Group_Footer_Draw = LOGIC_TRUE;
    }
    // Print_Row looks for this tag: while one such column exists, hidden columns are still worked
    // out for each row, because a user column's value may draw on them.
    column->Tag = kUser_Column_Tag;
    if (!d.ACaption.empty()) column->Caption.AText(d.ACaption);
    if (!d.LCaption.empty()) column->Caption.LText(d.LCaption);
    column->Caption_ID = d.Caption_Id;
    // These types stop here: they get no value handler and are not recorded with the host.
    if (static_cast<int>(d.Obj_User_Type) > 4) continue;
    const bool from_query = d.Obj_User_Type == T_User_Obj_Data_Type::uodtObjFld;
    if (d.Obj_User_Type == T_User_Obj_Data_Type::uodtQueryFld) Add_User_Col_Fields_To_SQL(d);
    // The handler looks its description up by name each time and keeps no reference to the list
    // entry, so reloading the list leaves nothing dangling. If the name is no longer listed, the
    // value stays as it was. An object field is worked out from the query's row alone; the others
    // also see the printed values and the page's items.
    column->Col_Value_Event([this, from_query](O_Rep_Column& c, O_Value& value, int) {
      const O_User_Obj_Data* data = User_Col_List.Get_User_Column(c.Name);
      if (data == nullptr) return;
      O_Flds record;
      if (from_query) {
        if (const std::unique_ptr<O_Flds> row = Current_Query_Flds()) record.Add_Flds(*row);
      } else {
        fill_query_flds(record);
      }
      data->Get_Col_Value(session_id(), record, value);
    });
    if (O_Rep_Table_Host* table_host = Table_Host()) table_host->Record_Column(*column);
  }
  Sort_Columns();
}

void o_rep_table::Load_User_Groups_Data() {
  O_Report_Host* host = Report() != nullptr ? Report()->Host : nullptr;
  if (host == nullptr || host->Form_Name().empty()) return;
  std::string names;
  // Each name is followed by a semicolon, so groups G1 and G2 are asked for as "G1;G2;".
  for (const O_Rep_Group* group : f_groups) names += group->Name + ";";
  User_Grp_List.Form_Name = host->Form_Name();
  User_Grp_List.Obj_Name = Upper_Text(Name);
  User_Grp_List.Load_Grp_data(session_id(), names);
}

// Joins the user data of one group into a single text. A caption Total with value 5 adds " - Total
// : 5", and an empty caption adds " - 5". The group name is upper-cased before it is compared with
// the stored names.
std::string o_rep_table::Get_User_Grp_Data(std::string_view group_name, T_Language language) const {
  std::string text;
  const std::string wanted = Upper_Text(group_name);
  const bool first = Element_Lang1() == language;
  for (int i = 0; i < User_Grp_List.count(); ++i) {
    const O_User_Obj_Data& d = *User_Grp_List.Get_Index(i);
    if (d.Obj_Name != wanted) continue;
    O_Value value(d.Data_Type == T_Data_Type::IS_NUMBER ? T_Data_Type::IS_NUMBER : T_Data_Type::IS_TEXT);
    if (const std::unique_ptr<O_Flds> row = Current_Query_Flds())
      d.Get_Col_Value(session_id(), *row, value);
    else
      d.Get_Col_Value(session_id(), O_Flds(), value);
    const std::string caption = first ? d.ACaption : d.LCaption;
    text += caption.empty() ? " - " + value.AsText() : " - " + caption + " : " + value.AsText();
  }
  return text;
}

void o_rep_table_abs::Create_Columns_From_Dict_Fields() {
  O_Rep_Table_Host* host = Table_Host();
  if (host == nullptr) return;
  // Only fields the statement reads as columns.
  if (Dict_Field_Select_Lines().empty()) return;
  // Chosen fields are numbered 101, 102 and so on, which puts them after the columns of the same
  // line whose order is lower.
  int order = 101;
  for (const T_Rep_Dict_Field& f : host->Selected_Dict_Fields()) {
    // A column already in the table under this name is kept and not made again.
    if (Trim_Text(f.Col_Afld_Name).empty() || Column(f.Col_Afld_Name) != nullptr) continue;
    O_Rep_Column* column = nullptr;
    double limit = 70;
    switch (f.Data_Type) {
      case T_Data_Type::IS_NUMBER: column = Add_Item<O_Rep_Num_Column>(f.Col_Afld_Name); break;
      case T_Data_Type::IS_DATE: column = Add_Item<O_Rep_Date_Column>(f.Col_Afld_Name); break;
      case T_Data_Type::IS_LOGIC: column = Add_Item<O_Rep_Logic_Column>(f.Col_Afld_Name); break;
      case T_Data_Type::IS_TEXT:
        limit = 200;
        column = Add_Item<O_Rep_Text_Column>(f.Col_Afld_Name);
        break;
      default: column = Add_Item<O_Rep_Text_Column>(f.Col_Afld_Name); break;
    }
    // The mark by which Clear_Columns_From_Dict_Fields recognises the columns made here.
    column->Tag = 12345;
    column->Caption.Assign(f.Arabic_Caption, f.Latin_Caption);
    column->Fld_Name_Arab = f.Col_Afld_Name;
    column->Fld_Name_Latin = f.Col_Lfld_Name.empty() ? f.Col_Afld_Name : f.Col_Lfld_Name;
    column->F_Dict_Id = f.Dict_Id;
    // The saved width is capped at 200 for text and 70 for the rest: a text field of 250 gets 200,
    // a number of 50 keeps 50. A width of zero or less takes the cap itself.
    column->Width = static_cast<int>(std::min(limit, f.Width > 0 ? f.Width : limit));
    column->order = order++;
    column->Decimals = 2;
    if (f.Data_Type == T_Data_Type::IS_NUMBER) column->make_column_summed(true);
    host->Record_Column(*column);
  }
  Sort_Columns();
}

void o_rep_table_abs::Clear_Columns_From_Dict_Fields() {
  // Runs backwards because removing an item shifts the ones after it; a forward loop would skip
  // the next item.
  for (int i = Item_Count() - 1; i >= 0; --i)
    if (auto* column = dynamic_cast<O_Rep_Column*>(Get_Item(i)); column != nullptr && column->Tag == 12345)
      Remove_Item(column);
  Sort_Columns();
}

void o_rep_table_abs::Set_Row_Color(int row, T_Color color) {
  Set_Cell_Color(nullptr, row, color);
}

// Recolours elements already handed to the report, found by table and row number. Only the
// report's last page is searched, so a row on an earlier page is not reached. A null column means
// the whole row.
void o_rep_table_abs::Set_Cell_Color(const O_Rep_Column* column, int row, T_Color color) {
  O_CustomReport* report = Report();
  if (report == nullptr || report->Pages.count() == 0) return;
  const O_Rep_Page& page = *report->Pages.Get_Item(report->Pages.count() - 1);
  for (int i = 0; i < page.Element_Count(); ++i) {
    O_Element* e = page.Get_Element(i);
    if (e->Parent_Table != this || e->Row_No() != row || e->Is_Visible() != LOGIC_TRUE) continue;
    if (column != nullptr && e->Parent_Item != column) continue;
    e->Color(color);
  }
}

// Mirrored within the report's width when the table's language reads right to left.
void o_rep_table_abs::Paint_Table_Ver_Lines(platform::Canvas& canvas, T_Color color) const {
  // Print_Row draws vertical lines piece by piece when Ver_Lines is true; these full-height ones
  // are painted only when it is false, so a table never gets both.
  if (Ver_Lines != LOGIC_FALSE) return;
  const bool mirror = Element_Direction(Language()) == 0;
  const int net = Report() != nullptr ? Report()->NetReportWidth() : 0;
  // f_printed_bottom is set at the end of Print_Table, so the table has to be printed before these
  // lines are painted.
  const int top = Table_Top(), bottom = f_printed_bottom;
  canvas.pen().color = platform::Color(color);
  // Columns stand without the report's left margin, which the report adds to every element.
  const int margin = Report() != nullptr ? Report()->Left_Margin() : 0;
  auto line = [&](int x) {
    x += margin;
    canvas.move_to(mirror ? net - x : x, top);
    canvas.line_to(mirror ? net - x : x, bottom);
  };
  const O_Rep_Column* first = nullptr;
  const O_Rep_Column* last = nullptr;
  for (const O_Rep_Column* column : f_columns) {
    if (column->IS_Visible() != LOGIC_TRUE) continue;
    if (first == nullptr) first = column;
    last = column;
    // Either way this is the column's left edge on the page. With a report width of 600, no
    // margin, Left 100 and Width 70, a mirrored column covers 430 to 500, and 600 - 170 = 430.
    line(mirror ? column->Left + column->Width : column->Left);
  }
  if (first == nullptr) return;
  // The table's borders: plain x values, mirrored as they are.
  line(first->Left);
  line(last->Left + last->Width);
}

// Cancelling comes first, then the handler, and the query is asked only when there is no handler.
// A handler therefore has to answer false at some point, or Print_Rows goes on until the report is
// cancelled or max_rows is reached. With neither handler nor query there are no rows.
T_Logic o_rep_table_abs::In_Scope() {
  if (Check_Cancel_Rep() == LOGIC_FALSE) return LOGIC_FALSE;
  if (OnScope) {
    T_Logic flag = LOGIC_TRUE;
    OnScope(Query, flag);
    return flag;
  }
  if (Query != nullptr) return Query->Active() && !Query->Eof() ? LOGIC_TRUE : LOGIC_FALSE;
  return LOGIC_FALSE;
}

void o_rep_table_abs::Skip_Row() {
  if (Query != nullptr) Query->Next();
}

// Returns the position below the table where the next one may start. A table that is hidden or
// refused by its handler returns top unchanged and takes no room.
int o_rep_table_abs::Print_Table(int top) {
  if (IS_Hidden() == LOGIC_TRUE) return top;
  // The plain table prints at its own place; the grouped one continues where the report stands.
  Current_Top = Is_Placed_Table() ? top : F_ATop;
  if (Draw_Rows_Count() == LOGIC_TRUE) Create_Row_Order_Col();
  // The chosen-field columns are made once per table object; later prints reuse them.
  if (!f_started) {
    Org_Hor_Lines = F_Hor_Lines;
    Org_Ver_Lines = Ver_Lines;
    // Columns carrying the chosen-field mark are cleared first; otherwise the creation step would
    // find them by name and keep their old settings. User columns follow, so that a description
    // can take over a chosen-field column.
    Clear_Columns_From_Dict_Fields();
    Create_Columns_From_Dict_Fields();
    Create_User_Columns();
    After_First_Print_Setup();
    f_started = true;
  }
  Sort_Columns();
  // Asked before the page break and the opening of the query, so a refused table neither starts a
  // page nor reads data.
  if (Can_Print_Table() == LOGIC_FALSE) return top;
  if (Table_Needs_New_Page() == LOGIC_TRUE && Report() != nullptr) {
    // The report gets the table's position before it ends the page, and the table then goes on
    // from the top of the new one.
    Report()->Current_Top = Current_Top;
    Report()->New_Page();
    Current_Top = Table_Top();
  }
  Init_Columns();
  Calc_Columns_left();
  After_Columns_Placed();
  f_prefix_logged = false;
  Open_Query();
  Print_Header();
  // Print_Row counts a row before making its elements, so the first data row gets number 1.
  Row_No = 0;
  Data_order_Row_No = 0;
  Print_Data();
  if (After_Print_Table_Data) After_Print_Table_Data();
  Fill_Page_With_Empty_Rows();
  // The table footer is left out when the table stayed on one page and has a report footer, which
  // then closes the table alone.
  if ((Report() != nullptr && Report()->Local_PageCount > 1) || Rep_Footer_Draw == LOGIC_FALSE) Print_Footer();
  Print_Rep_Footer();
  f_printed_bottom = Current_Top;
  // A query read to its end has no current row left to give: its rows are let go now rather than
  // kept while the pages are shown, printed or exported (they are the size of the report's data).
  if (Query != nullptr && Query->Active() && Query->Eof()) Query->Close();
  // Totals are cleared only after the footers have printed them, so that the next print starts
  // from nothing.
  for (O_Rep_Column* column : f_columns) {
    column->Init_Page_Total();
    column->Init_Groups_Total();
    column->Init_Report_Total();
  }
  // The next table counts its own pages.
  if (Is_Placed_Table() && Report() != nullptr) Report()->Init_Local_PageCount();
  return Current_Top + 1;
}

void o_rep_table_abs::Print_Data() { Print_Rows(); }

// Prints rows until the scope ends or the limit is reached. Row_No also counts the users' own
// rows, so these use up max_rows too, while a refused row gives its number back. A row that fails
// the filter prints neither itself nor the user rows around it.
T_Logic o_rep_table_abs::Print_Rows() {
  while (In_Scope() == LOGIC_TRUE) {
    if (Row_Passes_Filter() == LOGIC_TRUE) {
      Print_User_Rows_Before();
      const T_Logic printed = Print_Row(1);
      // The plain table stops at its row limit without moving the query further.
      if (max_rows > 0 && Row_No >= max_rows) return printed;
      Print_User_Rows_After();
    }
    Skip_Row();
  }
  return LOGIC_FALSE;
}

void o_rep_table_abs::Print_Header() {
  if (IS_Hidden() == LOGIC_TRUE) return;
  if (Header_Has_Top_Line == LOGIC_TRUE) Add_Table_Line();
  if (Can_Print_Header() == LOGIC_TRUE) {
    Print_Header_Labels();
    Print_Row(3);
    // With horizontal lines on, Print_Row has already drawn a line under the titles, so this one
    // is added only when they are off. The footers follow the same rule.
    if (F_Hor_Lines == LOGIC_FALSE && Header_Has_Under_Line == LOGIC_TRUE) Add_Table_Line();
  }
  if (After_Print_Header) After_Print_Header();
}

void o_rep_table_abs::Print_Footer() {
  // Runs before the footer is allowed or refused, so the handler can still change Footer_Draw, and
  // it is called even when no footer follows.
  if (Before_Print_Footer) Before_Print_Footer();
  if (Can_Print_Footer() != LOGIC_TRUE) return;
  if (F_Hor_Lines == LOGIC_FALSE) Add_Table_Line();
  Print_Row(4);
}

void o_rep_table_abs::Print_Rep_Footer() {
  if (Rep_Footer_Draw == LOGIC_FALSE) return;
  if (F_Hor_Lines == LOGIC_FALSE) Add_Table_Line();
  if (Before_Print_Rep_Footer) Before_Print_Rep_Footer();
  if (Print_Row(5) == LOGIC_TRUE && F_Hor_Lines == LOGIC_FALSE) Add_Table_Line();
  if (After_Print_Rep_Footer) After_Print_Rep_Footer();
}

// A true answer makes Print_Row drop the whole row, not just this cell. The test applies to text
// columns tied to a dictionary, unless the column has its prefix check switched off, and uses the
// cell's Arabic value as the code.
bool o_rep_table_abs::Column_Secures_Row(const O_Rep_Column& column, const O_Element& element) const {
  if (column.F_Dict_Id.empty() || column.Data_Type != T_Data_Type::IS_TEXT || column.disable_prefix == LOGIC_TRUE)
    return false;
  const std::string code = element.Arabic_Value.AsText();
  const std::string sid = session_id();
  if (code_is_secured(sid, column.F_Dict_Id, column.Dict_Master_Id, code) == LOGIC_TRUE) return true;
  return Check_Auto_Num_Prefix(sid, column.F_Dict_Id, code) != 0;
}

// A user of a prefix site: the fact is logged once per print, not once per row.
bool o_rep_table_abs::Row_Outside_Site_Prefix() {
  if (disable_prefix == LOGIC_TRUE) return false;
  const std::string sid = session_id();
  const std::string prefix = get_session_site_prefix(sid);
  if (Trim_Text(prefix).empty()) return false;
  if (!f_prefix_logged) {
    f_prefix_logged = true;
    Log_Error(sid, "User " + get_session_user_id(sid) + " has site prefix " + prefix);
  }
  // The report keeps no list of site-prefixed dictionaries yet: nothing to test the row against.
  return false;
}

namespace {

// The row's value of a column, as Add_Fld keeps it (a name kept already stays as it is). An amount
// held as its rounded text is taken as that text: Add_Fld would read it and write it out again,
// the same text after a slow print of a long double's digits.
void Keep_Row_Value(O_Flds& row, const std::string& name, const O_Value& value) {
  if (value.Data_Type() == T_Data_Type::IS_NUMBER && Is_Rounded_Number_Text(value.Text(), 4) &&
      row.Fld_Is_Exist(name) == nullptr) {
    row.Add_empty_Fld(name, T_Data_Type::IS_NUMBER)->Value().Text(value.Text());
    return;
  }
  row.Add_Fld(name, value);
}

}  // namespace

// Prints one band of the table: 0 empty row, 1 data row, 2 user row, 3 titles, 4 footer, 5 report
// footer, 6 group footer, 7 group footer line. The elements are collected first and reach the
// report only at the end, so a handler or a secured code met halfway can still drop the whole row.
// In that case the counters and Current_Top go back to where they stood.
T_Logic o_rep_table_abs::Print_Row(int kind, O_Rep_Group* group) {
  Row_Data_AsFlds.clear_data();
  Current_Printed_Row_Type = kind;
  Current_Column = nullptr;
  Is_Row_Printed = LOGIC_TRUE;
  if (kind == 1 && Before_Print_Row) {
    Before_Print_Row(Is_Row_Printed);
    if (Is_Row_Printed == LOGIC_FALSE) {
      // Nothing has been counted yet, so only the handler's row info has to go; left in place, it
      // would be applied to the next row.
      Current_Row_Info.reset();
      return LOGIC_FALSE;
    }
  }
  int h = kind == 3 ? Header_Height() : kind == 7 ? 2 : Row_Height();
  // A height set through the row info overrides the usual one for this band, whatever its kind.
  if (Current_Row_Info != nullptr && Current_Row_Info->Height > 0) h = Current_Row_Info->Height;
  // The footer goes into the room Data_Bottom keeps free for it, so it does not ask for any.
  if (kind != 4) Check_Row_Room(kind, h);
  if (Check_Cancel_Rep() == LOGIC_FALSE) {
    Current_Row_Info.reset();
    return LOGIC_FALSE;
  }
  if (kind == 1) {
    Before_Data_Row();
    // Headers printed just now may have used the room the row was checked for.
    Check_Row_Room(kind, h);
  }
  // In a secured group the column loop below never starts, and the row leaves through the same
  // path as one refused by a column.
  bool secured = Group_Secured();
  // Titles and group lines are not rows and do not move Row_No.
  const bool counts = kind == 0 || kind == 1 || kind == 2 || kind == 4 || kind == 5 || kind == 6;
  if (counts) ++Row_No;
  // Saved as a whole and not counted back, because Add_Data_Order_Rows decides by how much the
  // number moves.
  const int saved_data_order = Data_order_Row_No;
  if (kind == 1 || kind == 2) Add_Data_Order_Rows();
  // Taken after the room checks and the group headers, which may move Current_Top, so a dropped
  // row returns to the right place.
  const int row_top = Current_Top;
  const int x0 = Left_Margin() + F_ALeft;
  std::vector<std::unique_ptr<O_Element>> collected;
  bool any_visible = false;
  int line = 1;
  const O_Rep_Column* last_visible = nullptr;
  if (Ver_Lines == LOGIC_TRUE) {
    auto border = O_Line_Element::Create_Vertical(x0 - 3, h + 1, Current_Top - 1);
    border->Line_Type = T_Line_Type::ltTableLeft;
    collected.push_back(std::move(border));
  }
  const int level = Group_Index(group);
  // Hidden columns can be skipped to save work only while no user column may need their values.
  // Hidden columns with a dictionary are made even then, because their codes can still secure the
  // row.
  const bool idle_hidden =
      Hidden_Columns_Idle == LOGIC_TRUE &&
      std::none_of(f_columns.begin(), f_columns.end(),
                   [](const O_Rep_Column* c) { return c->Tag == kUser_Column_Tag; });
  for (std::size_t i = 0; i < f_columns.size() && !secured; ++i) {
    O_Rep_Column* column = f_columns[i];
    const bool visible = column->IS_Visible() == LOGIC_TRUE;
    if (!visible && idle_hidden && column->F_Dict_Id.empty()) continue;
    Current_Column = column;
    if (visible && column->Line_No > line) {
      Current_Top += h;
      line = column->Line_No;
    }
    std::unique_ptr<O_Element> element;
    if (column->Printing_Status == T_basic_Printing_status::psCancel) {
      element = column->Generate_Empty_Element(Current_Top, h);
    } else {
      switch (kind) {
        case 0: element = column->Generate_Empty_Element(Current_Top, h); break;
        case 1:
          element = column->Generate_Element(nullptr, nullptr, h, column->Width, Current_Top, column->Left, Row_No);
          column->DoAfter_Print_Data(Row_No);
          if (!column->Name.empty()) Keep_Row_Value(Row_Data_AsFlds, column->Name, element->Arabic_Value);
          break;
        case 2: {
          if (f_user_arabic == nullptr) break;
          // A user-data row takes each column's field, by the column's id, from both records.
          const std::string id = Upper_Text(Trim_Text(column->Id()));
          O_Fld* a = f_user_arabic->Fld_Is_Exist(id);
          O_Fld* l = f_user_latin != nullptr ? f_user_latin->Fld_Is_Exist(id) : nullptr;
          // A column found in neither record gets no element. One found in a single record gets an
          // empty value of its own type for the other language.
          if (a == nullptr && l == nullptr) break;
          O_Value empty_a(column->Data_Type), empty_l(column->Data_Type);
          element = column->Generate_Element(a != nullptr ? &a->Value() : &empty_a, l != nullptr ? &l->Value() : &empty_l,
                                             h, column->Width, Current_Top, column->Left, Row_No);
          if (!column->Name.empty()) Keep_Row_Value(Row_Data_AsFlds, column->Name, element->Arabic_Value);
          break;
        }
        case 3: element = column->Generate_Title_Element(column->Left, Current_Top, column->Width, h); break;
        case 4: element = column->Generate_Footer_Element(column->Left, Current_Top, column->Width, h); break;
        case 5: element = column->Generate_Report_Footer_Element(column->Left, Current_Top, column->Width, h); break;
        case 6:
          element = column->Generate_Group_Footer_Element(column->Left, Current_Top, level, Row_No, h, column->Width);
          break;
        case 7: element = column->Generate_Group_Footer_Line_Element(column->Left, Current_Top, level, column->Width); break;
        default: break;
      }
    }
    if (element != nullptr) {
      if (kind == 6 || kind == 7) element->Second_Parent = group;
      element->ARect = column->Get_Adjusted_Rect(*element, element->ARect);
      // Empty rows, titles and group lines carry no code to test. Setting secured also ends the
      // column loop.
      if (kind != 0 && kind != 3 && kind != 7 && Column_Secures_Row(*column, *element)) secured = true;
      if (element->Is_Visible() == LOGIC_TRUE && visible) any_visible = true;
      collected.push_back(std::move(element));
    }
    if (visible) {
      last_visible = column;
      if (Ver_Lines == LOGIC_TRUE) {
        auto sep = O_Line_Element::Create_Vertical(column->Left + column->Width - 3, h + 2, Current_Top - 1);
        sep->Parent_Item = column;
        collected.push_back(std::move(sep));
      }
    }
    // A column's handler may have refused the row while its value was being made; the remaining
    // columns are then not worked out.
    if (Is_Row_Printed == LOGIC_FALSE) break;
  }
  Current_Column = nullptr;
  if (Ver_Lines == LOGIC_TRUE && last_visible != nullptr) {
    auto border = O_Line_Element::Create_Vertical(last_visible->Left + last_visible->Width - 3, h + 2, Current_Top - 1);
    border->Line_Type = T_Line_Type::ltTableRight;
    collected.push_back(std::move(border));
  }
  // The last chance to refuse a data row: its values are complete, but nothing has been handed to
  // the report.
  if (kind == 1 && after_prepare_Row) after_prepare_Row(Is_Row_Printed);
  if (Is_Row_Printed == LOGIC_TRUE && !secured && kind == 1 && Row_Outside_Site_Prefix()) Is_Row_Printed = LOGIC_FALSE;
  if (Is_Row_Printed == LOGIC_TRUE && !secured) {
    // The handler's row goes to the page with its elements.
    O_Rep_Row_Info* row = Current_Row_Info.release();
    for (auto& element : collected) {
      // All elements of the row point to the same info object.
      if (row != nullptr) element->Row_Info = row;
      Hand_To_Report(std::move(element));
    }
    // A row without a visible element takes no height, although its hidden elements still go to
    // the report.
    if (any_visible) Current_Top += h;
    if (kind != 7 && F_Hor_Lines == LOGIC_TRUE) Add_Table_Line();
  } else {
    // The row leaves no trace: its counts go back, so the numbering has no gap.
    if (counts) --Row_No;
    Data_order_Row_No = saved_data_order;
    Current_Top = row_top;
  }
  Current_Row_Info.reset();
  // A cancelled column is blank for this row only; its status starts afresh for the next.
  for (O_Rep_Column* column : f_columns) column->Init_Printing_Status();
  if (Is_Row_Printed == LOGIC_TRUE && kind == 1 && After_Print_Row) After_Print_Row(kind);
  return Is_Row_Printed;
}

}  // namespace zyl
