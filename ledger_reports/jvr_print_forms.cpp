/*
 * Prints journal vouchers as a table with two lines of columns: a heading, the lines and a sum for
 * each voucher, then a grand total. The criteria form checks what the user enters and Criteria()
 * turns it into a plain record. When the report starts, Start_Form copies that record, reads the
 * voucher headers and hands them to Start_Vouchers, which restarts the feed; the feed then calls
 * Print_Voucher by index, and this asks the virtual Read_Lines for one voucher's lines at a time.
 * The running totals live in the report object, so they are reset at the start and complete only
 * when the last index is reached.
 */
#include "ledger_reports/jvr_print_forms.h"
#include "ledger_reports/jvr_ref_search.h"

#include <map>
#include <utility>

#include "controls/combo_box.h"
#include "controls/data_control.h"
#include "database/query.h"
#include "database/records.h"
#include "database/sql_text.h"
#include "database/table_registry.h"
#include "dictionary/code_lookups.h"
#include "dictionary/dict_lists.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/form_registry.h"
#include "forms/toolbars.h"
#include "foundation/dates.h"
#include "foundation/text.h"
#include "ledger/budget_percent.h"
#include "ledger/jv_search_forms.h"
#include "ledger/jv_tables.h"
#include "ledger/jvr_types.h"
#include "ledger/posting.h"
#include "ledger/process_codes.h"
#include "reporting/model/report_bands.h"
#include "reporting/tables/report_image.h"
#include "reporting/model/report_items.h"
#include "reporting/tables/rep_column.h"
#include "reporting/tables/rep_table.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

inline constexpr T_Result JVR_PRINT_DATES_REVERSED = -1221;  // "To Date must be more than From Date"

// One printed column. The order values run 0 to 7 on the first line and 20 to 28 on the second, so
// they stay distinct across both lines.
struct T_Print_Col {
  const char* id;
  int line;
  int order;
  const char* acaption;
  const char* lcaption;
  int width;
  bool amount;
  bool currency;  // shown by the preview only
};
// Both lines are equally wide, so their cells can stand under each other: with the currency
// columns each adds up to 635, without them to 595. At the end, DOC_TYPE (50) and DOC_NO (40)
// together fill the 90 of DESCRIPTION. A change of one width needs the matching change on the
// other line.
constexpr T_Print_Col kPrint_Columns[] = {
    {"AC_ID_COL", 1, 0, "رقم الحســاب", "Account ID", 85, false, false},
    {"AC_DESCR", 1, 1, "إسم الحســـاب", "Account Description", 120, false, false},
    {"ID_ID", 1, 2, "الرقم التحليلى", "Analytical Id.", 60, false, false},
    {"ID_ID_NAME", 1, 3, "إسم الرقم التحليلى", "Analytical No. Name", 80, false, false},
    {"CURR_ID", 1, 4, "", "", 40, false, true},
    {"DEBIT_COL", 1, 5, "مـــدين ", "Debit", 80, true, false},
    {"CREDIT_COL", 1, 6, "دائــــن", "Credit", 80, true, false},
    {"DESCRIPTION", 1, 7, "الوصـــف", "Description", 90, false, false},
    {"CC_ID", 2, 20, "مركز التكلفة", "Cost Center", 85, false, false},
    {"CC_NAME", 2, 21, "إسم مركز التكلفة", "Cost Center Name", 120, false, false},
    {"PRJ_ID", 2, 22, "النشـــاط", "Activity Id", 60, false, false},
    {"PRJ_NAME", 2, 23, "إسم النشـــاط", "Activity Name", 80, false, false},
    {"CURR_NAME", 2, 24, "إسم العملة", "Curr Name", 40, false, true},
    {"CUR_DEBIT_COL", 2, 25, "مدين عملة", "Curr. Debit", 80, true, false},
    {"CUR_CREDIT_COL", 2, 26, "دائن عملة", "Curr. Credit", 80, true, false},
    {"DOC_TYPE", 2, 27, "نوع المستند", "Doc. Type", 50, false, false},
    {"DOC_NO", 2, 28, "رقم المستند", "Doc. No", 40, false, false},
};

// Both records of a printed line: the Arabic and the Latin text of each text column (every one
// present, empty unless given, so each printed line has a cell in each of them) and the figures.
struct T_Print_Records {
  std::map<std::string, std::pair<std::string, std::string>> texts;
  // Filled through Num, so a record that does not call it, such as a voucher's heading, has no
  // amount fields at all rather than zeros.
  std::map<std::string, long double> nums;
  explicit T_Print_Records(bool with_currency) {
    for (const T_Print_Col& c : kPrint_Columns)
      if (!c.amount && (with_currency || !c.currency)) texts[c.id] = {};
  }
  // Text for an id the constructor did not enter is dropped silently, so a currency text given to
  // a report without currency adds no field for a column that does not exist.
  void Text(const char* id, const std::string& a, const std::string& l) {
    if (auto it = texts.find(id); it != texts.end()) it->second = {a, l};
  }
  void Text(const char* id, const std::string& both) { Text(id, both, both); }
  void Num(const char* id, long double v) { nums[id] = v; }
  // The four amount columns.
  void Amounts(long double debit, long double credit, long double cur_debit, long double cur_credit) {
    Num("DEBIT_COL", debit);
    Num("CREDIT_COL", credit);
    Num("CUR_DEBIT_COL", cur_debit);
    Num("CUR_CREDIT_COL", cur_credit);
  }
  void Fill(O_Flds& arabic, O_Flds& latin) const {
    for (const auto& [id, t] : texts) {
      arabic.Add_Text_Fld(id, t.first);
      latin.Add_Text_Fld(id, t.second);
    }
    for (const auto& [id, v] : nums) {
      arabic.Add_Num_Fld(id, v);
      latin.Add_Num_Fld(id, v);
    }
  }
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// O_JVR_Print_Report

O_JVR_Print_Report::O_JVR_Print_Report(platform::Component* owner, bool with_currency)
    : O_ROForm(owner), f_with_currency(with_currency) {
  Form_Prop()->Caption().Assign(JVR_PRINT_ACAPTION, JVR_PRINT_LCAPTION);
  Title().Assign(JVR_PRINT_ACAPTION, JVR_PRINT_LCAPTION);
  O_CustomReport& report = Get_Report();
  report.Query = nullptr;

  auto* header = report.Add_Band<O_PageHeader>("PAGE_HEADER");
  // The title stands under the page's top lines (page number and date, then the module and the
  // company, whose name may run over half the page's width), not on them.
  header->F_ATop = 0;
  header->Height = 76;
  auto* title = header->Add_Item<O_Text_Item>("REP_TITLE");
  title->Cap_Width = 0;
  title->Left = 150;
  title->Top = 52;
  title->Width = 400;
  title->Get_Data_Arab_Event = [](O_Value& v) { v.AsText(JVR_PRINT_ACAPTION); };
  title->Get_Data_Latin_Event = [](O_Value& v) { v.AsText(JVR_PRINT_LCAPTION); };

  f_table = report.Add_Band<o_rep_table>("data_table");
  f_table->F_ATop = 81;
  f_table->Height = 900;
  f_table->Rep_Footer_Draw = LOGIC_FALSE;
  // Two lines for the titles that take two in their narrow columns ("Analytical Id.", "Doc. No").
  f_table->Header_Height_Value = 30;
  for (const T_Print_Col& c : kPrint_Columns) {
    // A skipped column must also be missing from the records; T_Print_Records applies the same
    // test of the currency flag.
    if (c.currency && !with_currency) continue;
    O_Rep_Column* column = nullptr;
    if (c.amount) {
      auto* n = f_table->Add_Column<O_Rep_Num_Column>(c.id);
      n->Negative_Format = T_Negative_Num_Format::nfSigned;
      column = n;
    } else {
      column = f_table->Add_Column<O_Rep_Text_Column>(c.id);
    }
    column->Caption.Assign(c.acaption, c.lcaption);
    column->Line_No = c.line;
    column->order = c.order;
    column->Width = c.width;
  }
  f_table->Sort_Columns();
  // One offer per voucher, then one for the grand total (printed also when nothing was chosen).
  f_feed.Attach(
      *f_table, [this] { return static_cast<int>(f_vouchers.size()) + 1; },
      [this](int index) { return Print_Voucher(index); });
}

void O_JVR_Print_Report::Separate_Vouchers(bool on) { f_separate = on; }

// Begins a new print. Totals and list are cleared first so that nothing of an earlier run carries
// over; after a failed read the error is shown and the list stays empty, so what remains to print
// is a grand total of zeros.
void O_JVR_Print_Report::Start_Vouchers(T_Result read, std::vector<T_JVR_Print_Voucher> vouchers) {
  Tot_Debit = Tot_Credit = Tot_Curr_Debit = Tot_Curr_Credit = 0;
  f_vouchers.clear();
  if (read != 0)
    Execute_Error(read);
  else
    f_vouchers = std::move(vouchers);
  // The feed takes its count from f_vouchers, so it is restarted after the list is in place.
  f_feed.Restart();
}

// Prints one step of the feed: a voucher with heading, lines and sums, or the grand total. Each
// row is built as a T_Print_Records and printed from an Arabic and a Latin copy.
bool O_JVR_Print_Report::Print_Voucher(int index) {
  const auto print = [this](const T_Print_Records& rec) {
    O_Flds arabic, latin;
    rec.Fill(arabic, latin);
    f_table->Print_Columns_Data(arabic, latin);
  };
  // With three vouchers the feed offers 0 to 3: 0, 1 and 2 are vouchers, and 3 falls here. The
  // totals are complete at this point because the vouchers before it have added theirs.
  if (index >= static_cast<int>(f_vouchers.size())) {
    T_Print_Records total(f_with_currency);
    total.Text("ID_ID_NAME", "الإجمالى", "Total ");
    total.Amounts(Tot_Debit, Tot_Credit, Tot_Curr_Debit, Tot_Curr_Credit);
    print(total);
    return false;
  }
  // With separate pages every voucher after the first starts a page (the grand total stays with the last).
  if (f_separate && index > 0) f_table->New_Page();
  const T_JVR_Print_Voucher& v = f_vouchers[static_cast<std::size_t>(index)];
  // The voucher's heading: its number, journal (and the journal's name), date, kind, posting state,
  // description and reference.
  T_Print_Records head(f_with_currency);
  // The number as the type's numbering writes it: a voucher stored short by an older program ("42")
  // shows as its type numbers vouchers ("000042").
  std::string number = v.trans_no;
  if (const O_Dict* numbering = get_session_dict(session_id(), Get_JVR_Type_Dict_Id(session_id(), v.jvr_type)))
    number = numbering->Adjust_Code_Text(number);
  head.Text("AC_ID_COL", number);
  const auto named = [](const std::string& name) { return name.empty() ? std::string() : " " + name; };
  // Type "5" named "Cash" gives "Journal 5 Cash"; with no name, as when a subclass leaves the
  // names unset, it gives "Journal 5" with no trailing space.
  head.Text("AC_DESCR", "اليوميـــة " + v.jvr_type + named(F_JVR_AName), "Journal " + v.jvr_type + named(F_JVR_LName));
  // The heading borrows cells of the line columns: the date stands under the analytical id, the
  // posting state under the cost center name.
  head.Text("ID_ID", v.date);
  head.Text("ID_ID_NAME", v.is_void ? "عديم التأثــير" : "قــيد عــادى", v.is_void ? "Void Voucher" : "Normal Voucher");
  head.Text("DESCRIPTION", v.aname, v.lname);
  head.Text("CC_NAME", v.posted ? " مـرحـــل" : " غيرمــرحل", v.posted ? "Posted" : "Not Posted");
  head.Text("DOC_NO", v.ref_no);
  print(head);

  std::vector<T_JVR_Print_Line> lines;
  // The heading is already printed when this fails. The voucher then gets no lines and no sums,
  // and adds nothing to the grand total.
  if (const T_Result r = Read_Lines(v, lines); r != 0) {
    Execute_Error(r);
    return false;
  }
  // Sums are gathered per voucher and added to the totals after the loop, so the same four figures
  // serve the voucher's sum row and the grand total. Lines of 100 and 50 debit print a sum of 150
  // and raise Tot_Debit by 150.
  long double debit = 0, credit = 0, cur_debit = 0, cur_credit = 0;
  for (const T_JVR_Print_Line& l : lines) {
    T_Print_Records line(f_with_currency);
    line.Text("AC_ID_COL", l.gl_ac);
    line.Text("AC_DESCR", l.acc_aname, l.acc_lname);
    line.Text("DESCRIPTION", l.adescr, l.ldescr);
    // The names of the line's codes (none for a code that is empty or not found).
    const auto name = [&](const char* dict, const std::string& code, const char* id, const char* name_id) {
      // Both names start empty, and an empty code is not looked up; a code that has no names is
      // still printed itself.
      std::string a, l2;
      if (!code.empty()) get_code_names(session_id(), dict, code, a, l2);
      if (id != nullptr) line.Text(id, code);
      line.Text(name_id, a, l2);
    };
    name("PRJ", l.prj, "PRJ_ID", "PRJ_NAME");
    name("CC", l.cc, "CC_ID", "CC_NAME");
    name("ID", l.id, "ID_ID", "ID_ID_NAME");
    if (f_with_currency) name("CURR", l.curr, "CURR_ID", "CURR_NAME");
    // The document type has one column, so its name is printed there and its code is not.
    name("DOC", l.doc_type, nullptr, "DOC_TYPE");
    line.Text("DOC_NO", l.doc_no);
    line.Amounts(l.debit, l.credit, l.cur_debit, l.cur_credit);
    print(line);
    debit += l.debit;
    credit += l.credit;
    cur_debit += l.cur_debit;
    cur_credit += l.cur_credit;
  }
  Tot_Debit += debit;
  Tot_Credit += credit;
  Tot_Curr_Debit += cur_debit;
  Tot_Curr_Credit += cur_credit;
  T_Print_Records sums(f_with_currency);
  sums.Amounts(debit, credit, cur_debit, cur_credit);
  print(sums);
  return false;
}

// ---------------------------------------------------------------------------------------------
// Reading

T_Result Read_JVR_Print_Vouchers(std::string_view session_id, const T_JVR_Print_Criteria& c,
                                 std::vector<T_JVR_Print_Voucher>& vouchers) {
  vouchers.clear();
  O_Query q;
  q.Name = "JVR_Query";
  // Values go into q.Bound_Values and the statement gets what Bind_Slot returns for them; the
  // conditions are built from first to last, so slots and values are made in the same order.
  const auto bind = [&q](const std::string& value) { return Bind_Slot(q.Bound_Values, platform::Value(value)); };
  q.SQL = {"Select A.JVR_TYPE, A.TRANS_NO, A.TRANS_DATE, A.ANAME, A.LNAME, A.REF_NO, A.POSTED, A.VOID",
           "From &JVR_HEADER_TBL A", "Where A.JVR_TYPE = " + bind(Upper_Text(Trim_Text(c.jvr_type)))};
  // A bound left empty sets no limit.
  const auto limit = [&](const std::string& value, const char* condition) {
    // With from_number "000010" and to_number blank, just the lower condition is added and the
    // list has no upper number.
    if (!Trim_Text(value).empty()) q.SQL.push_back(std::string(condition) + bind(Trim_Text(value)));
  };
  limit(c.from_number, "And A.TRANS_NO >= ");
  limit(c.to_number, "And A.TRANS_NO <= ");
  limit(c.from_date, "And A.TRANS_DATE >= ");
  limit(c.to_date, "And A.TRANS_DATE <= ");
  // A voucher stored without a reference (null) counts as one with an empty reference.
  limit(c.from_ref, "And Coalesce(A.REF_NO, '') >= ");
  limit(c.to_ref, "And Coalesce(A.REF_NO, '') <= ");
  // The print shows void vouchers or the others, not both. A null VOID counts as not void, and
  // needs its own test because a comparison with null is not true in SQL.
  q.SQL.push_back(c.void_only ? "And A.VOID = \"1\"" : "And (A.VOID < \"1\" Or A.VOID Is Null)");
  // Both boxes ticked and neither ticked mean the same: no condition on POSTED.
  if (c.posted != c.non_posted) q.SQL.push_back(c.posted ? "And A.POSTED = \"1\"" : "And A.POSTED = \"0\"");
  // The Order By text is taken from this fixed map and not from the criteria, because a column
  // list cannot be bound as a value. The keys must stay equal to the items TQ_JVR_Trans puts in
  // ORDER_BY; an unknown or empty choice sorts by number.
  static const std::map<std::string, std::string> orders = {
      {"TRANS_NO", "A.TRANS_NO"},
      {"TRANS_DATE,TRANS_NO", "A.TRANS_DATE, A.TRANS_NO"},
      {"REF_NO,TRANS_DATE,TRANS_NO", "A.REF_NO, A.TRANS_DATE, A.TRANS_NO"}};
  const auto order = orders.find(Upper_Text(Trim_Text(c.order_by)));
  q.SQL.push_back("Order By " + (order != orders.end() ? order->second : std::string("A.TRANS_NO")));
  if (const T_Result r = q.Open_Query(session_id); r != 0) return r;
  for (q.First(); !q.Eof(); q.Next())
    vouchers.push_back({q.AsText_trim("JVR_TYPE"), q.AsText_trim("TRANS_NO"), q.AsText_trim("TRANS_DATE"),
                        q.AsText_trim("ANAME"), q.AsText_trim("LNAME"), q.AsText_trim("REF_NO"),
                        q.AsText_trim("POSTED") == "1", q.AsText_trim("VOID") == "1"});
  return 0;
}

// Copies the row the query stands on and leaves the query there; the caller moves it on. The
// account name fields are parameters because the two callers alias them differently.
T_JVR_Print_Line JVR_Print_Line(O_Query& q, const char* acc_aname, const char* acc_lname, bool with_currency) {
  T_JVR_Print_Line l;
  l.gl_ac = q.AsText_trim("GL_AC_ID");
  l.acc_aname = q.AsText_trim(acc_aname);
  l.acc_lname = q.AsText_trim(acc_lname);
  l.cc = q.AsText_trim("CC_ID");
  l.prj = q.AsText_trim("PRJ_ID");
  l.id = q.AsText_trim("ID_ID");
  // Read_JVR_Print_Lines does not select CURR_ID, so it passes false and curr is left as
  // constructed.
  if (with_currency) l.curr = q.AsText_trim("CURR_ID");
  l.doc_type = q.AsText_trim("DOC_TYPE");
  l.doc_no = q.AsText_trim("DOC_NO");
  l.adescr = q.AsText_trim("ADESCR");
  l.ldescr = q.AsText_trim("LDESCR");
  l.debit = q.AsNum("DEBIT");
  l.credit = q.AsNum("CREDIT");
  l.cur_debit = q.AsNum("CUR_DEBIT");
  l.cur_credit = q.AsNum("CUR_CREDIT");
  return l;
}

// Reads one voucher's lines, either one row per COUNTER or one per account. Grouped by account,
// debits of 100 and 50 on the same account print as a single line of 150.
T_Result Read_JVR_Print_Lines(std::string_view session_id, const T_JVR_Print_Voucher& voucher, bool group_by_account,
                              std::vector<T_JVR_Print_Line>& lines) {
  lines.clear();
  O_Query q;
  q.Name = "JVR_TRANS_QUERY";
  // Columns outside the grouping need an aggregate. MAX picks each column's greatest value on its
  // own, so in a grouped row the cost center and the description can come from different lines.
  // TRANS_COUNTER, the smallest COUNTER of a group, puts the accounts in the order of their first
  // appearance in the voucher.
  q.SQL = {std::string("Select ") + (group_by_account ? "A.GL_AC_ID" : "A.COUNTER, MAX(A.GL_AC_ID) As GL_AC_ID"),
           ", MAX(A.CC_ID) As CC_ID, MAX(A.PRJ_ID) As PRJ_ID, MAX(A.ID_ID) As ID_ID",
           ", SUM(A.DEBIT) As DEBIT, SUM(A.CREDIT) As CREDIT",
           ", SUM(A.CUR_DEBIT) As CUR_DEBIT, SUM(A.CUR_CREDIT) As CUR_CREDIT",
           ", MAX(A.DOC_TYPE) As DOC_TYPE, MAX(A.DOC_NO) As DOC_NO",
           ", MAX(A.ADESCR) As ADESCR, MAX(A.LDESCR) As LDESCR",
           ", MAX(B.ANAME) As ACC_ANAME, MAX(B.LNAME) As ACC_LNAME",
           ", MIN(A.COUNTER) As TRANS_COUNTER",
           "From &TRANSACTION_TBL A Left Outer Join &ACC_TABLE B On A.GL_AC_ID = B.GL_AC_ID",
           "Where A.JVR_TYPE = " + Bind_Slot(q.Bound_Values, platform::Value(voucher.jvr_type)),
           "And A.TRANS_NO = " + Bind_Slot(q.Bound_Values, platform::Value(voucher.trans_no)),
           group_by_account ? "Group By A.GL_AC_ID" : "Group By A.COUNTER",
           group_by_account ? "Order By TRANS_COUNTER, A.GL_AC_ID" : "Order By A.COUNTER"};
  if (const T_Result r = q.Open_Query(session_id); r != 0) return r;
  for (q.First(); !q.Eof(); q.Next()) lines.push_back(JVR_Print_Line(q, "ACC_ANAME", "ACC_LNAME", false));
  return 0;
}

// ---------------------------------------------------------------------------------------------
// TQ_JVR_Trans, TQ_JVR_VOID

namespace {

// The declaration is built at the first call and shared by both criteria forms. Controls are found
// later by these Ids in Set_Checks, Criteria and the constructor, so renaming one means changing
// it there too.
const T_Form_Decl& JVR_Print_Decl() {
  static const T_Form_Decl decl{
      .Id = "Q_JVR_TRANS",
      .ACaption = JVR_PRINT_ACAPTION,
      .LCaption = JVR_PRINT_LCAPTION,
      .Width = 640,
      .Columns = 2,
      .Caption_Width = 130,
      .Ctrls = {
          {.Id = "JVR_TYPE", .Kind = dkCode, .Dict_Fld = "JVR_TYPE", .ACaption = "رقم اليومية", .LCaption = "JVR Type"},
          {.Id = "JVR_NAME", .ACaption = "الوصف", .LCaption = "Discription", .Col = 1},
          {.Id = "FROM_NUMBER", .ACaption = "من القــيد رقــم", .LCaption = "From Voucher No.", .Row = 1},
          {.Id = "TO_NUMBER", .ACaption = "إلى القـيد رقـم", .LCaption = "To Voucher No.", .Row = 1, .Col = 1},
          {.Id = "FROM_REF_NO", .Kind = dkCode, .ACaption = "مـن المستند رقــــم", .LCaption = "From Ref No.",
           .Row = 2},
          {.Id = "TO_REF_NO", .Kind = dkCode, .ACaption = "إلى االمستند رقــــم", .LCaption = "To Ref No.", .Row = 2,
           .Col = 1},
          {.Id = "FROM_DATE", .Kind = dkDate, .ACaption = "مـن تـاريــخ", .LCaption = "From Date", .Row = 3},
          {.Id = "TO_DATE", .Kind = dkDate, .ACaption = "إلى تـاريــخ", .LCaption = "To   Date", .Row = 3, .Col = 1},
          {.Id = "ORDER_BY", .Kind = dkCombo, .ACaption = "الترتيب", .LCaption = "Order By", .Row = 4},
          {.Id = "GROUP_BY_DETAIL", .Kind = dkCombo, .ACaption = "مجمع على", .LCaption = "Group By", .Row = 4,
           .Col = 1},
          {.Id = "SEPARATE_PAGES", .Kind = dkCheck, .ACaption = "  طباعـة كل قيـد فـى صفحـة",
           .LCaption = "  Print Each Voucher In Page", .Row = 5, .Span = 2},
          {.Id = "POSTED", .Kind = dkCheck, .ACaption = "المرحل", .LCaption = " Posted", .Row = 6},
          {.Id = "NON_POSTED", .Kind = dkCheck, .ACaption = "الغير مرحل", .LCaption = " Non Posted", .Row = 6,
           .Col = 1},
      }};
  return decl;
}

bool Ticked(O_Control* c) { return c != nullptr && Trim_Text(c->AsText()) == "1"; }

// Gives an empty text when nothing is selected (a negative index) or the control is no combo box.
// For ORDER_BY that means the order by number, for GROUP_BY_DETAIL no grouping.
std::string Chosen_Value(const O_Control* c) {
  auto* combo = dynamic_cast<const O_ComboBox*>(c);
  if (combo == nullptr || combo->Selected_Item() < 0) return {};
  return Trim_Text(combo->get_buffer_atext(combo->Selected_Item()));
}

}  // namespace

TQ_JVR_Trans::TQ_JVR_Trans(platform::Component* owner) : TQ_JVR_Trans(owner, false) {}

// Builds the form for both prints; void_only decides which report it fires, and through
// f_void_only which vouchers the checks accept and the reader selects.
TQ_JVR_Trans::TQ_JVR_Trans(platform::Component* owner, bool void_only) : O_RQForm(owner), f_void_only(void_only) {
  auto* prop = new O_RQFrmProp(this);
  prop->Id("Q_JVR_FORM");
  prop->ROForm_Id(void_only ? "R_JVR_VOID" : "R_JVR_TRANS");
  prop->Caption().Assign(JVR_PRINT_ACAPTION, JVR_PRINT_LCAPTION);
  prop->OnStartForm = [this](platform::Component*) {
    // The JV type is checked against its table in the session the form started in.
    if (O_Control* c = Ctrl("JVR_TYPE")) c->force_Load_From_Dict();
    if (O_Control* to = Ctrl("TO_DATE")) to->AsText(Today_Greg_Text());
  };
  // Nothing prints without a JV type.
  prop->Before_Fire = [this](platform::Component*) {
    // Criteria() trims, so a type of blanks is caught as well.
    if (!Criteria().jvr_type.empty()) return;
    Execute_Error(GL_MSG_EMPTY_JVR_TYPE);
    Dont_Fire(LOGIC_TRUE);
  };
  Title().Assign(JVR_PRINT_ACAPTION, JVR_PRINT_LCAPTION);
  Build_Form_Decl(*this, JVR_Print_Decl(), O_Custom_Bar::kHeight);
  // What a printed voucher's lines show.
  Place_Report_Image(*this, {.Columns = {{"رقم الحساب", "Acc. Id."}, {"أسم الحساب", "Acc. Name"}, {"رقم م.ت.", "C.C. Id."},
                                         {"الرقم التحليلي", "Analytical No."}, {"رقم النشاط", "Activity Id."},
                                         {"مدين", "Debit"}, {"دائن", "Credit"}, {"الوصف", "Description"}},
                             .Cols_Width = {},
                             .Rows_Types = {"Data", "Data", "Data", "Total"},
                             .Header_Labels = {{"اليومية رقم :", "Journal No :"}, {"رقم القيد :", "Voucher No. :"},
                                               {"نوع القيد :", "Voucher Type :"}, {"التاريخ :", "Voucher Date :"},
                                               {"حالة القيد :", "Status :"}, {"الوصف :", "Description :"}}});
  // These texts must be keys of the orders map in Read_JVR_Print_Vouchers; any other text would
  // sort by number.
  if (auto* order = dynamic_cast<O_ComboBox*>(Ctrl("ORDER_BY"))) {
    order->Add_Item("TRANS_NO", "TRANS_NO", "الرقم", "Trans. No.");
    order->Add_Item("TRANS_DATE,TRANS_NO", "TRANS_DATE,TRANS_NO", "التاريخ", "Date");
    order->Add_Item("REF_NO,TRANS_DATE,TRANS_NO", "REF_NO,TRANS_DATE,TRANS_NO", "رقم المستند", "Ref. No.");
  }
  if (auto* group = dynamic_cast<O_ComboBox*>(Ctrl("GROUP_BY_DETAIL"))) {
    group->Add_Item("", "", "", "");
    group->Add_Item("1", "1", "الحسابات", "Accounts");
  }
  if (O_Control* name = Ctrl("JVR_NAME")) name->Ctrl_Org_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_DISPLAYED);
  Set_Checks();
}

TQ_JVR_VOID::TQ_JVR_VOID(platform::Component* owner) : TQ_JVR_Trans(owner, true) {}

O_Control* TQ_JVR_Trans::Ctrl(std::string_view id) const {
  return dynamic_cast<O_Control*>(const_cast<TQ_JVR_Trans*>(this)->Get_Control(id));
}

void TQ_JVR_Trans::Set_Form_Defaults() {
  O_RQForm::Set_Form_Defaults();
  form_data().owner_module_id = "GL";
}

// Attaches the validation to the controls. The handlers are kept by the controls and run after
// this method has returned, so they capture this and copies of local values, not references.
void TQ_JVR_Trans::Set_Checks() {
  // Reads the box when it is called, so a handler made now sees the type the user enters later.
  const auto type = [this] { return Upper_Text(Trim_Text(Ctrl("JVR_TYPE")->AsText())); };
  // The JV type is required and must be one; its name shows beside it, the voucher numbers start
  // again under its numbering.
  O_Control* jvr_type = Ctrl("JVR_TYPE");
  // Must come before the OnValidate wrapper below, which keeps the handler it finds there and
  // calls it for a filled type.
  Require_Existing_Code(*this, jvr_type, [this](const O_Flds&) {
    const std::string jvr = Upper_Text(Trim_Text(Ctrl("JVR_TYPE")->AsText()));
    // Remembered for the number checks and for F5, which both depend on the type's numbering.
    f_numbering = jvr.empty() ? std::string() : Get_JVR_Type_Dict_Id(session_id(), jvr);
    for (const char* id : {"FROM_NUMBER", "TO_NUMBER"})
      if (O_Control* c = Ctrl(id)) c->AsText("");
    if (O_Control* name = Ctrl("JVR_NAME")) {
      const bool arabic = Language() == T_Language::ARABIC;
      const auto read = [&](const char* field) {
        return jvr.empty() ? std::string()
                           : Trim_Text(Get_Rec_Fld_Text(session_id(), "JVR_TYPE_TBL", "JVR_TYPE", field, jvr));
      };
      const std::string first = read(arabic ? "ANAME" : "LNAME");
      // The form's language comes first: in Arabic a type with an empty ANAME shows its LNAME.
      name->AsText(first.empty() ? read(arabic ? "LNAME" : "ANAME") : first);
    }
  });
  if (jvr_type != nullptr) {
    auto code_check = jvr_type->OnValidate;
    jvr_type->OnValidate = [this, code_check](O_Control& c, T_Logic& ok) {
      if (c.Empty_Data() == LOGIC_TRUE || Trim_Text(c.AsText()).empty()) {
        Execute_Error(GL_MSG_EMPTY_JVR_TYPE);
        ok = LOGIC_FALSE;
        return;
      }
      if (code_check) code_check(c, ok);
    };
  }
  // A voucher number or reference of the type (void ones only on the void print): a filled one must
  // be found; an empty first number is the type's first, an empty last number or last reference the
  // type's last; an empty first reference sets no lower bound.
  const bool void_only = f_void_only;
  // Makes the handlers for four boxes: reference chooses reference or voucher number, last the
  // upper or lower end. The inner lambda copies both flags, so each box keeps its own.
  const auto check = [this, type, void_only](bool reference, bool last) {
    return [this, type, void_only, reference, last](O_Control& c, T_Logic& ok) {
      std::string value = c.Empty_Data() == LOGIC_TRUE ? std::string() : Trim_Text(c.AsText());
      const std::string jvr = type();
      if (value.empty()) {
        // Without a type there is nothing to take an end from, so the box stays empty and the
        // field passes.
        if (jvr.empty() || (reference && !last)) return;
        const std::string end = reference ? Last_JVR_Ref_No(session_id(), jvr)
                                          : JVR_Range_End_No(session_id(), jvr, last, void_only);
        c.AsText(end);
        return;
      }
      if (!reference)
        // A number typed short ("2") is the type's numbering's "00002".
        if (O_Dict* numbering = f_numbering.empty() ? nullptr : get_session_dict(session_id(), f_numbering))
          if (const std::string full = numbering->Adjust_Code_Text(value); full != value) {
            value = full;
            c.AsText(full);
          }
      // Both look-ups are brought to one result code, 0 for found, so a single branch reports the
      // error and refuses the field.
      const T_Result found = reference ? Valid_JVR_Ref_No(session_id(), jvr, value)
                                       : (JVR_Number_Exists(session_id(), jvr, value, void_only) ? 0 : -1106);
      if (found != 0) {
        Execute_Error(found);
        ok = LOGIC_FALSE;
      }
    };
  };
  if (O_Control* c = Ctrl("FROM_NUMBER")) c->OnValidate = check(false, false);
  if (O_Control* c = Ctrl("TO_NUMBER")) c->OnValidate = check(false, true);
  if (O_Control* c = Ctrl("FROM_REF_NO")) c->OnValidate = check(true, false);
  if (O_Control* c = Ctrl("TO_REF_NO")) c->OnValidate = check(true, true);
  // The dates: the first not after the last (equal dates pass).
  const auto dates = [this](O_Control&, T_Logic& ok) {
    const std::string from = Trim_Text(Ctrl("FROM_DATE")->AsText()), to = Trim_Text(Ctrl("TO_DATE")->AsText());
    // Dates are compared as text, which relies on a form that sorts by time, such as year, month,
    // day with leading zeros. An empty side passes, since it sets no limit; from 2024/02/01 to
    // 2024/01/31 is refused.
    if (!from.empty() && !to.empty() && from > to) {
      Execute_Error(JVR_PRINT_DATES_REVERSED);
      ok = LOGIC_FALSE;
    }
  };
  for (const char* id : {"FROM_DATE", "TO_DATE"})
    if (O_Control* c = Ctrl(id)) c->OnValidate = dates;
  // F5 in a reference lists the chosen JV type's references (void ones on the void print).
  for (const char* id : {"FROM_REF_NO", "TO_REF_NO"})
    if (O_Control* c = Ctrl(id)) Search_JVR_Refs_Of_Type(*c, type, void_only);
}

void TQ_JVR_Trans::KeysHandling(std::uint16_t& key, platform::ShiftState shift) {
  // F5 in a voucher number: the JV type's vouchers; the pick is checked as a typed number.
  if (Voucher_Number_Search_Key(*this, key, shift, !f_numbering.empty(), Ctrl("FROM_NUMBER"), Ctrl("TO_NUMBER"),
                                Upper_Text(Trim_Text(Ctrl("JVR_TYPE")->AsText())))) {
    // The key is used up; without this and the return, the base class would be given F5 as well.
    key = 0;
    return;
  }
  O_RQForm::KeysHandling(key, shift);
}

// A snapshot of the form as plain values. Empty texts mean no limit to the reader, and a missing
// or empty control gives just that.
T_JVR_Print_Criteria TQ_JVR_Trans::Criteria() const {
  const auto text = [this](const char* id) {
    O_Control* c = Ctrl(id);
    return c == nullptr || c->Empty_Data() == LOGIC_TRUE ? std::string() : Trim_Text(c->AsText());
  };
  T_JVR_Print_Criteria c;
  c.jvr_type = Upper_Text(text("JVR_TYPE"));
  c.from_number = text("FROM_NUMBER");
  c.to_number = text("TO_NUMBER");
  c.from_ref = text("FROM_REF_NO");
  c.to_ref = text("TO_REF_NO");
  c.from_date = text("FROM_DATE");
  c.to_date = text("TO_DATE");
  c.order_by = Chosen_Value(Ctrl("ORDER_BY"));
  c.group_by_account = Chosen_Value(Ctrl("GROUP_BY_DETAIL")) == "1";
  c.separate_pages = Ticked(Ctrl("SEPARATE_PAGES"));
  c.posted = Ticked(Ctrl("POSTED"));
  c.non_posted = Ticked(Ctrl("NON_POSTED"));
  c.void_only = f_void_only;
  return c;
}

// ---------------------------------------------------------------------------------------------
// TR_JVR_TRANS, TR_JVR_VOID

TR_JVR_TRANS::TR_JVR_TRANS(platform::Component* owner) : O_JVR_Print_Report(owner, false) {
  Form_Prop()->Id("R_JVR_TRANS");
  Get_Report().Before_Event = [this](T_Logic&) { Start_Form(); };
}

// Differs from the ordinary print by its id; that void vouchers are read follows from void_only in
// the criteria of the form that fired it.
TR_JVR_VOID::TR_JVR_VOID(platform::Component* owner) : TR_JVR_TRANS(owner) { Form_Prop()->Id("R_JVR_VOID"); }

// Takes a copy of the criteria for this run. If the report was fired by some other kind of form,
// the criteria are empty and the missing type is reported instead of a read.
void TR_JVR_TRANS::Start_Form() {
  auto* q = dynamic_cast<TQ_JVR_Trans*>(RQForm());
  f_criteria = q != nullptr ? q->Criteria() : T_JVR_Print_Criteria{};
  Separate_Vouchers(f_criteria.separate_pages);
  // The type's names beside it in each heading.
  F_JVR_AName = F_JVR_LName = {};
  if (!f_criteria.jvr_type.empty()) {
    F_JVR_AName = Trim_Text(Get_Rec_Fld_Text(session_id(), "JVR_TYPE_TBL", "JVR_TYPE", "ANAME", f_criteria.jvr_type));
    F_JVR_LName = Trim_Text(Get_Rec_Fld_Text(session_id(), "JVR_TYPE_TBL", "JVR_TYPE", "LNAME", f_criteria.jvr_type));
  }
  std::vector<T_JVR_Print_Voucher> vouchers;
  const T_Result r = f_criteria.jvr_type.empty() ? GL_MSG_EMPTY_JVR_TYPE
                                                 : Read_JVR_Print_Vouchers(session_id(), f_criteria, vouchers);
  Start_Vouchers(r, std::move(vouchers));
}

T_Result TR_JVR_TRANS::Read_Lines(const T_JVR_Print_Voucher& voucher, std::vector<T_JVR_Print_Line>& lines) {
  // Grouping comes from the copy in f_criteria, so a change in the form while the report prints
  // does not mix grouped and ungrouped vouchers.
  return Read_JVR_Print_Lines(session_id(), voucher, f_criteria.group_by_account, lines);
}

// The ids are how the forms are found by name: R_JVR_TRANS and R_JVR_VOID must match the ROForm_Id
// that the criteria form sets.
void Register_JVR_Print_Forms() {
  Register_Form_Class("Q_JVR_TRANS", [](platform::Component* o) -> o_Abs_form* { return new TQ_JVR_Trans(o); });
  Register_Form_Class("R_JVR_TRANS", [](platform::Component* o) -> o_Abs_form* { return new TR_JVR_TRANS(o); });
  Register_Form_Class("Q_JVR_VOID", [](platform::Component* o) -> o_Abs_form* { return new TQ_JVR_VOID(o); });
  Register_Form_Class("R_JVR_VOID", [](platform::Component* o) -> o_Abs_form* { return new TR_JVR_VOID(o); });
}

}  // namespace zyl
