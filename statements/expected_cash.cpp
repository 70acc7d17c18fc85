/*
 * Works out the cash expected over a range of dates from up to three sources: cash account
 * balances before the range, documents with a value date in it, and budget balances. The criteria
 * form turns its fields into T_EC_Criteria, the report form takes them over in Read_Criteria, and
 * Fill hands them to Expected_Cash, which collects, sorts and totals the rows. Sort_Order links
 * the two halves: the sources set it, and Fill opens a new heading whenever it changes.
 * Read_Criteria has to run before Fill, which uses the stored criteria.
 */
#include "statements/expected_cash.h"

#include <algorithm>
#include <tuple>

#include "controls/custom_buttons.h"
#include "controls/list_box.h"
#include "database/data_table.h"
#include "database/query.h"
#include "database/sql_text.h"
#include "dictionary/code_lookups.h"
#include "dictionary/periods.h"
#include "forms/form_decl.h"
#include "forms/form_registry.h"
#include "foundation/dates.h"
#include "foundation/numbers.h"
#include "ledger/balances.h"
#include "ledger_reports/adv_selection.h"
#include "ledger_reports/balances_report.h"
#include "ledger_reports/code_sums.h"
#include "reporting/tables/rep_column.h"
#include "reporting/tables/rep_table.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

// What the two selections may narrow: the lines' account, cost centre, project, analytical number
// and currency.
const T_Strings& Selectable() {
  // Each entry pairs a dictionary code with the column it narrows. The columns carry the alias
  // TRANS, which Document_Rows must therefore keep for its voucher lines.
  static const T_Strings list = {"ACC;TRANS.GL_AC_ID", "CC;TRANS.CC_ID", "PRJ;TRANS.PRJ_ID", "ID;TRANS.ID_ID",
                                 "CURR;TRANS.CURR_ID"};
  return list;
}

// An amount as a row of its source: above 0 a debit, otherwise (0 too) a credit of its absolute value.
void Place(T_EC_Row& row, long double amount, const char* debit_order, const char* credit_order) {
  // An amount of 120 becomes Debit 120 under debit_order; -80 becomes Credit 80 under
  // credit_order.
  if (amount > 0) {
    row.Debit = amount;
    row.Sort_Order = debit_order;
  } else {
    row.Credit = -amount;
    row.Sort_Order = credit_order;
  }
}

// Drops an amount only when its own side was not asked for. With debit alone asked for, 50 passes
// and -50 does not; 0 belongs to neither test and passes in every case.
bool Wanted(long double amount, bool debit, bool credit) { return !((!debit && amount > 0) || (!credit && amount < 0)); }

T_Result Cash_Rows(std::string_view session_id, const T_EC_Criteria& c, std::vector<T_EC_Row>& rows) {
  // The cash accounts' balances brought forward to the range, every voucher not void.
  T_Code_Sums sums;
  T_Line_Selection selection;
  // The balance stops on the day before the range: for a range from the 1st of March it takes
  // lines up to the last day of February.
  selection.To_Date = Shift_Date(c.From_Date, -1);
  selection.Extra_Where = {"ACC.CASH_FLOW = \"4\""};
  // One key and one window are asked for, so index 0 of Keys and of Sums below is the account and
  // its only balance.
  if (const T_Result r = sums.Read(session_id, {"GL_AC_ID"}, {Open_Balance_Window(session_id, c.From_Date)}, selection, false);
      r != 0)
    return r;
  for (int i = 0; i < sums.Combinations(); ++i) {
    T_EC_Row row;
    row.Type = "CASH";
    row.Doc_Type = "ACC";
    row.Obj_Id = sums.Keys(i)[0];
    // A chart may keep an account's full names only: read as every report reads them.
    Code_Names(session_id, "ACC", row.Obj_Id, row.AName, row.LName);
    // Both sides get the same order, so an overdrawn cash account stays in the opening cash group,
    // with its amount in the credit column.
    Place(row, sums.Sums(i)[0].Balance, "0_00", "0_00");
    rows.push_back(std::move(row));
  }
  return 0;
}

// Gives one row per document. An amount is the document's lines with a value date in the range,
// less what has been applied to it. Several lines of a document are netted by the grouping before
// their side is decided.
T_Result Document_Rows(std::string_view session_id, const T_EC_Criteria& c, std::vector<T_EC_Row>& rows) {
  O_Query q;
  q.Name = "EC_Documents";
  // Grouping is by document only, so the other columns need an aggregate. A document with several
  // value dates inside the range therefore shows the latest of them.
  q.SQL = {"Select TRANS.DOC_TYPE,TRANS.DOC_NO", ",MAX(TRANS.VALUE_DATE) As VALUE_DATE",
           ",(SUM(TRANS.DEBIT) - SUM(TRANS.CREDIT)) As BALANCE", " ,MAX(DOC.ANAME) as DOC_ANAME",
           " ,MAX(DOC.LNAME) as DOC_LNAME",
           // What lines not void have applied to the document up to the range's end.
           ",( Select (SUM(D.DEBIT) - SUM(D.CREDIT))", "    From &TRANSACTION_TBL D",
           "    Where D.ORG_DOC_TYPE = TRANS.DOC_TYPE", "    And D.ORG_DOC_NO = TRANS.DOC_NO", "    And D.APPLY2DOC = \"1\"",
           "    And D.TRANS_DATE <= " + Sql_Literal(c.To_Date), "    And (D.VOID < \"1\" Or D.VOID Is Null)",
           " ) As DOC_BALANCE", "From &TRANSACTION_TBL TRANS", " ,&DOC_TBL DOC",
           "Where TRANS.VALUE_DATE >=" + Sql_Literal(c.From_Date), "And TRANS.VALUE_DATE <=" + Sql_Literal(c.To_Date),
           "And TRANS.DOC_TYPE = DOC.DOC_TYPE", "And (TRANS.VOID < \"1\" Or TRANS.VOID Is Null)"};
  // The Where clause is already open, so each line is joined with AND, and it has to come before
  // Group By. A blank line would leave a bare AND and break the statement. These conditions narrow
  // the document's own lines, not the inner sum of applied ones.
  for (const std::string& line : c.Deserve_Where)
    if (!Trim_Text(line).empty()) q.SQL.push_back("AND " + line);
  q.SQL.push_back("Group By TRANS.DOC_TYPE,TRANS.DOC_NO");
  q.SQL.push_back("Order By TRANS.DOC_TYPE,TRANS.DOC_NO");
  const T_Result r = q.Open_Query(session_id);
  // No documents is a normal outcome: the other sources must still be listed. Any other non-zero
  // result ends the report.
  if (r == DATA_NOT_EXIST) return 0;
  if (r != 0) return r;
  for (q.First(); !q.Eof(); q.Next()) {
    const long double amount = q.AsNum("BALANCE") - q.AsNum("DOC_BALANCE");
    // Tested here and not in the query, because the side is known only once both sums have been
    // combined.
    if (!Wanted(amount, c.Debit_Docs, c.Credit_Docs)) continue;
    T_EC_Row row;
    row.Type = "DOC_TYPE";
    row.Doc_Type = q.AsText_trim("DOC_TYPE");
    row.Obj_Id = q.AsText_trim("DOC_NO");
    row.Value_Date = q.AsText_trim("VALUE_DATE");
    // The names come from DOC_TBL, joined by type alone, so all documents of a type share them and
    // only the number in Obj_Id tells the rows apart.
    row.AName = q.AsText_trim("DOC_ANAME");
    row.LName = q.AsText_trim("DOC_LNAME");
    Place(row, amount, "0_01", "1_01");
    rows.push_back(std::move(row));
  }
  return 0;
}

// Lists the accounts' budget balances. Only period numbers are passed on, not the dates, so a
// range that begins in the middle of a period still takes in that whole period's budget.
T_Result Budget_Rows(std::string_view session_id, const T_EC_Criteria& c, std::vector<T_EC_Row>& rows) {
  const std::string from = Three_Digits(get_period_num(session_id, "GL", c.From_Date));
  const std::string to = Three_Digits(get_period_num(session_id, "GL", c.To_Date));
  T_Strings lines;
  // The same rule as for documents: each condition brings its own AND, and blank lines are left
  // out.
  for (const std::string& line : c.Budget_Where)
    if (!Trim_Text(line).empty()) lines.push_back("AND " + line);
  O_Data_Table table;
  const T_Result r = Get_Budget_Balances_Table(session_id, table, from, to, "", lines);
  if (r == DATA_NOT_EXIST) return 0;
  if (r != 0) return r;
  for (int i = 0; i < table.Rows_Count(); ++i) {
    // The sign decides the side as for documents, but the orders end in 02, which keeps budget
    // rows in groups of their own. Value_Date is not set, as a budget has no single day.
    const long double amount = table.Get_Cell_AsNum("BUDGET_BALANCE", i);
    if (!Wanted(amount, c.Debit_Budget, c.Credit_Budget)) continue;
    T_EC_Row row;
    row.Type = "BUDGET";
    row.Doc_Type = "ACC";
    row.Obj_Id = Trim_Text(table.Get_Cell_AsText("GL_AC_ID", i));
    row.AName = Trim_Text(table.Get_Cell_AsText("ACC_ANAME", i));
    row.LName = Trim_Text(table.Get_Cell_AsText("ACC_LNAME", i));
    Place(row, amount, "0_02", "1_02");
    rows.push_back(std::move(row));
  }
  return 0;
}

}  // namespace

// Clears the result first, so rows of an earlier call never mix in. When a source fails, its code
// is returned at once; rows of sources read before it may then remain in out without totals, so
// the result has to be checked before out is used.
T_Result Expected_Cash(std::string_view session_id, const T_EC_Criteria& c, T_Expected_Cash& out) {
  out = T_Expected_Cash{};
  // A date with blanks or zeros only is refused before any table is read.
  if (!Has_Nonzero_Digit(c.From_Date) || !Has_Nonzero_Digit(c.To_Date)) return INVALID_DATE;
  if (c.Cash_Open)
    if (const T_Result r = Cash_Rows(session_id, c, out.Rows); r != 0) return r;
  if (c.Debit_Docs || c.Credit_Docs)
    if (const T_Result r = Document_Rows(session_id, c, out.Rows); r != 0) return r;
  if (c.Debit_Budget || c.Credit_Budget)
    if (const T_Result r = Budget_Rows(session_id, c, out.Rows); r != 0) return r;
  // As text the orders sort into "0_00" cash, "0_01" debit documents, "0_02" debit budget, "1_01"
  // credit documents and "1_02" credit budget. Fill relies on the rows of a group standing
  // together. The sort is stable, so documents of different types with the same number keep the
  // query's order by type.
  std::stable_sort(out.Rows.begin(), out.Rows.end(), [](const T_EC_Row& x, const T_EC_Row& y) {
    return std::tie(x.Sort_Order, x.Obj_Id) < std::tie(y.Sort_Order, y.Obj_Id);
  });
  for (const T_EC_Row& row : out.Rows) {
    out.Debit += row.Debit;
    out.Credit += row.Credit;
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Criteria form

namespace {

// Built once and returned by reference. The constructor, Defaults, Check and Criteria find the
// fields by these ids, so an id must be changed in all places together, and "Budgrt_Filter_Btn"
// must be spelled alike in both.
const T_Form_Decl& Expected_Cash_Decl() {
  static const T_Form_Decl decl{
      .Id = "Q_GL_EXPECT_CASH_DETAILS", .ACaption = "تقرير تفصيل النقدية  المتوقع",
      .LCaption = "Expexted Cash Detials Report", .Width = 760, .Columns = 2, .Caption_Width = 175,
      .Ctrls = {
          {.Id = "FROM_DATE", .Kind = dkDate, .ACaption = "من تاريخ", .LCaption = "from Date"},
          {.Id = "TO_DATE", .Kind = dkDate, .ACaption = "إلى تاريخ", .LCaption = "to Date", .Col = 1},
          {.Id = "INCLUDE_CASH_OPEN", .Kind = dkCheck, .ACaption = "يشمل أرصدة إفتتاحية لحسابات النقدية",
           .LCaption = "Include Cash A/c Open Balance", .Row = 1, .Span = 2, .Caption_Width = 300},
          {.Id = "INCLUDE_DEBIT_DESERVE_DOC", .Kind = dkCheck, .ACaption = "يشمل المستندات المستحقة مدين",
           .LCaption = "Include Debit Desrve Doc", .Row = 2},
          {.Id = "INCLUDE_CREDIT_DESERVE_DOC", .Kind = dkCheck, .ACaption = "يشمل المستندات المستحقة دائن",
           .LCaption = "Include Credit Desrve Doc", .Row = 2, .Col = 1},
          {.Id = "INCLUDE_DEBIT_BUDGET", .Kind = dkCheck, .ACaption = "يشمل الموازنة التقديرية مدين",
           .LCaption = "Include Debit Budget", .Row = 3},
          {.Id = "INCLUDE_CREDIT_BUDGET", .Kind = dkCheck, .ACaption = "يشمل الموازنة التقديرية دائن",
           .LCaption = "Include Credit Budget", .Row = 3, .Col = 1},
          {.Id = "Deserve_Filter_Btn", .Kind = dkButton, .ACaption = "تر&شيح المستحق", .LCaption = "Deserve Filt&er", .Row = 4},
          {.Id = "Budgrt_Filter_Btn", .Kind = dkButton, .ACaption = "ترش&يح الموازنة", .LCaption = "Bud&get Filter", .Row = 4,
           .Col = 1},
          {.Id = "REPORTTITLE_EDIT", .ACaption = "عنوان التقرير", .LCaption = "Report Title", .Row = 5, .Span = 2},
      }};
  return decl;
}

}  // namespace

TQ_GL_EXPECT_CASH_DETAILS::TQ_GL_EXPECT_CASH_DETAILS(platform::Component* owner)
    : TQ_Statement(owner, Expected_Cash_Decl(), "R_GL_EXPECT_CASH_DETAILS") {
  // The lists begin 10 below the title field, or at 0 if the form has none.
  int top = 0;
  if (O_Control* title = Ctrl("REPORTTITLE_EDIT")) top = title->top() + title->height() + 10;
  f_deserve_list = Where_List("DESERVE_WHERE_LIST", top);
  f_budget_list = Where_List("BUDGET_WHERE_LIST", top);
  // Where_List puts both lists at left 8 with a width of 360, so the second is moved to 390. The
  // first ends at 368 and the second at 750, inside the form's width of 760.
  f_budget_list->set_bounds(390, top, 360, 70);
  // The sample of the statement's page stands under the two lists.
  constexpr int lists_height = 95;
  // The lists are 70 high and 25 is left as a gap, which makes 95. The sample moves down by that
  // much and the form grows by the same amount, so the sample is not cut off.
  if (auto* sample = dynamic_cast<platform::Control*>(find_component("O_Report_Image1"))) {
    sample->set_bounds(sample->left(), sample->top() + lists_height, sample->width(), sample->height());
    set_client_size(client_width(), client_height() + lists_height);
  }
  // Each button opens the advanced selection over the lines' dictionaries; its ranges narrow its part.
  if (auto* deserve = dynamic_cast<o_button*>(find_component("Deserve_Filter_Btn")))
    deserve->on_click = [this](platform::Component&) {
      Set_Adv_Selection_Where(session_id(), Selectable(), f_deserve_list, f_deserve_where, Language());
    };
  if (auto* budget = dynamic_cast<o_button*>(find_component("Budgrt_Filter_Btn")))
    budget->on_click = [this](platform::Component&) {
      Set_Adv_Selection_Where(session_id(), Selectable(), f_budget_list, f_budget_where, Language());
    };
}

O_ListBox* TQ_GL_EXPECT_CASH_DETAILS::Where_List(const char* id, int top) {
  return New_Where_List(id, 8, top, 360, 70);
}

void TQ_GL_EXPECT_CASH_DETAILS::Defaults() {
  // The base class goes first, so that the values set here are the ones that stay.
  TQ_Statement::Defaults();
  Set("FROM_DATE", First_Open_Start());
  Set("TO_DATE", Last_Open_End());
  // All five parts start switched on, so an untouched form reports every source on both sides.
  for (const char* id : {"INCLUDE_CASH_OPEN", "INCLUDE_DEBIT_DESERVE_DOC", "INCLUDE_CREDIT_DESERVE_DOC", "INCLUDE_DEBIT_BUDGET",
                         "INCLUDE_CREDIT_BUDGET"})
    Set(id, "1");
  Propose_Title("قائمة النقدية المتوقعة", "Expected Cash Statement");
}

// Looks for empty fields only. Dates made of zeros are caught later by Expected_Cash, with the
// same code.
T_Result TQ_GL_EXPECT_CASH_DETAILS::Check() const {
  return Text("FROM_DATE").empty() || Text("TO_DATE").empty() ? INVALID_DATE : 0;
}

// Returns a copy, conditions included, so later changes in the form do not touch a report that
// already holds its criteria.
T_EC_Criteria TQ_GL_EXPECT_CASH_DETAILS::Criteria() const {
  T_EC_Criteria c;
  c.From_Date = Text("FROM_DATE");
  c.To_Date = Text("TO_DATE");
  c.Cash_Open = Flag("INCLUDE_CASH_OPEN");
  c.Debit_Docs = Flag("INCLUDE_DEBIT_DESERVE_DOC");
  c.Credit_Docs = Flag("INCLUDE_CREDIT_DESERVE_DOC");
  c.Debit_Budget = Flag("INCLUDE_DEBIT_BUDGET");
  c.Credit_Budget = Flag("INCLUDE_CREDIT_BUDGET");
  c.Deserve_Where = f_deserve_where;
  c.Budget_Where = f_budget_where;
  return c;
}

// ---------------------------------------------------------------------------------------------
// Report form

TR_GL_EXPECT_CASH_DETAILS::TR_GL_EXPECT_CASH_DETAILS(platform::Component* owner)
    : TR_Statement(owner, "R_GL_EXPECT_CASH_DETAILS",
                   {{"DEBIT", "القيمة مدين", "Debit Amount"}, {"CREDIT", "القيمة دائن", "Credit Amount"}}) {
  // The account columns of the base report are given wider captions, because here they hold
  // document numbers and type names as well as accounts.
  o_rep_table& t = *Data_Table();
  if (O_Rep_Column* code = t.Column("ACCOUNT_ID")) code->Caption.Assign("الرقم", "ID");
  if (O_Rep_Column* name = t.Column("ACCOUNT_NAME")) name->Caption.Assign("الوصف", "Descr.");
  auto* date = t.Add_Column<O_Rep_Text_Column>("DOC_DATE");
  // A date needs no translation, so both languages read the same field. The name must match the
  // column that Fill adds to the table.
  date->Fld_Name_Arab = "VALUE_DATE";
  date->Fld_Name_Latin = "VALUE_DATE";
  date->Caption.Assign("التاريخ", "Date");
  date->order = 4;
  date->Width = 80;
}

void TR_GL_EXPECT_CASH_DETAILS::Read_Criteria() {
  if (auto* q = dynamic_cast<TQ_GL_EXPECT_CASH_DETAILS*>(RQForm())) f_criteria = q->Criteria();
  Show_Column("REF_NO", false);
}

// Turns the sorted rows into printed ones: "H" opens a group, "A" is a detail line, and "T" is
// used for a group's sums and for the closing balance.
T_Result TR_GL_EXPECT_CASH_DETAILS::Fill(O_Data_Table& rows) {
  const T_Result result = Expected_Cash(session_id(), f_criteria, f_ec);
  if (result != 0) return result;
  // Added before the first row is written, since every detail line sets this column. The test
  // avoids a second column when the table already has one.
  if (rows.Get_Col_Index("VALUE_DATE") < 0) rows.Add_text_Column("VALUE_DATE");
  // Each kind of row under its heading, closed by its sums; the balance of the whole last.
  std::string order;
  long double debit = 0, credit = 0;
  // Prints the sums of the group just ended and starts again from zero. Before the first group
  // order is still empty, so nothing is printed. With debits of 100 and 50 under "0_01", the first
  // "1_01" row brings a total line of 150 and 0.
  const auto close = [&] {
    if (order.empty()) return;
    Add_Row(rows, "T", "", "الإجمالي", "Total", {{"DEBIT", debit}, {"CREDIT", credit}});
    debit = credit = 0;
  };
  for (const T_EC_Row& r : f_ec.Rows) {
    if (r.Sort_Order != order) {
      // Must come before order changes, because close tests the old value to know whether a group
      // is open.
      close();
      order = r.Sort_Order;
      // The first character of the order tells the side. Opening cash is named separately, since
      // its one group holds debits and credits alike.
      const bool is_debit = order.starts_with("0_");
      std::string aname, lname;
      if (r.Type == "CASH") {
        aname = "نقدي إفتتاحي";
        lname = "Cash Open";
      } else {
        aname = std::string(r.Type == "BUDGET" ? "  موازنة تقديرية" : "  مستندات") + (is_debit ? "   مدين" : "   دائن");
        lname = std::string(r.Type == "BUDGET" ? "Budget" : "Documents") + (is_debit ? "   Debit" : "   Credit");
      }
      Add_Row(rows, "H", "", aname, lname, {});
    }
    debit += r.Debit;
    credit += r.Credit;
    Add_Row(rows, "A", r.Obj_Id, r.AName, r.LName, {{"DEBIT", r.Debit}, {"CREDIT", r.Credit}});
    // Writes to the row added just above, so nothing may be added in between. Cash and budget rows
    // have no date and leave the cell empty.
    rows.Set_Text("VALUE_DATE", rows.Rows_Count() - 1, r.Value_Date);
  }
  // No change of order follows the last group, so it has to be closed here. Without rows this
  // prints nothing and only the balance line remains.
  close();
  // Taken from the totals of the whole result, as the running debit and credit have just been
  // reset by close.
  Add_Row(rows, "T", "", "الرصيد", "Balance", {{"DEBIT", f_ec.Balance_Debit()}, {"CREDIT", f_ec.Balance_Credit()}});
  return 0;
}

std::vector<std::string> TR_GL_EXPECT_CASH_DETAILS::Header_Lines(bool arabic) const {
  return {(arabic ? "من تاريخ " : "From Date ") + f_criteria.From_Date + (arabic ? "  إلى تاريخ " : "  To Date ") +
          f_criteria.To_Date};
}

// Makes both forms available by id. The ids must agree with the declaration's Id and with the
// report name that both constructors pass to their base class.
void Register_Expected_Cash_Forms() {
  Register_Form_Class("Q_GL_EXPECT_CASH_DETAILS",
                      [](platform::Component* o) -> o_Abs_form* { return new TQ_GL_EXPECT_CASH_DETAILS(o); });
  Register_Form_Class("R_GL_EXPECT_CASH_DETAILS",
                      [](platform::Component* o) -> o_Abs_form* { return new TR_GL_EXPECT_CASH_DETAILS(o); });
}

}  // namespace zyl
