// The statements' report forms: the criteria read from their query form, the statement's rows filled
// (trial balance, income statement, balance sheets, cash flow) and their header lines.

#include "statements/statement_forms.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "controls/choice_controls.h"
#include "controls/combo_box.h"
#include "controls/dict_choices.h"
#include "controls/data_control.h"
#include "database/data_table.h"
#include "database/query.h"
#include "database/records.h"
#include "database/sql_text.h"
#include "dictionary/code_lookups.h"
#include "dictionary/dict_lists.h"
#include "dictionary/module_config.h"
#include "dictionary/perms.h"
#include "foundation/basic_session.h"
#include "dictionary/periods.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/form_registry.h"
#include "forms/search_form.h"
#include "forms/toolbars.h"
#include "foundation/code_format.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "foundation/numbers.h"
#include "ledger/balances.h"
#include "ledger/gl_params.h"
#include "ledger/jv_class.h"
#include "ledger/jv_tables.h"
#include "ledger_reports/balances_report.h"
#include "ledger_reports/balance_report_forms.h"
#include "ledger_reports/criteria_controls.h"
#include "reporting/model/report_bands.h"
#include "reporting/model/report_items.h"
#include "reporting/tables/rep_column.h"
#include "reporting/tables/rep_table.h"
#include "statements/captions.h"

namespace zyl {

// ---------------------------------------------------------------------------------------------
// Report forms

namespace {

// The statements' table: it reads the account fields the user added as columns itself, through the
// table's own validated select lines.
class T_Stmt_Table : public o_rep_table {
 public:
  // Fill_Account_Columns reaches this method by casting f_table down to T_Stmt_Table. The cast
  // holds only because the TR_Statement constructor adds the DATA_TABLE band with exactly this
  // type, so a change of the band's type there must change the cast as well.
  T_Strings Account_Field_Lines() const { return Dict_Field_Select_Lines(); }

};

// An amount column: a cell a row leaves empty prints nothing; a zero prints as 0.00 on the rows that
// mark their zeros as figures (ZERO_SHOWN "1"), blank on the others.
class T_Stmt_Amount_Column : public O_Rep_Num_Column {
 public:
  // Not owned: Add_Amount_Column points it at the form's f_query, the same query the table prints
  // from, so its current row is the row being drawn. Left null, the column prints as an ordinary
  // amount column and never looks for the zero mark.
  O_Query* Rows = nullptr;  // the statement's rows, at the row printed
  std::unique_ptr<O_Element> Generate_Element(const O_Value* forced_arabic, const O_Value* forced_latin, int height,
                                              int width, int top, int left, int row_no) override {
    // The base class builds the element first, with the column's own blank-when-empty setting; the
    // override below then changes that one element and not the column, so the next row starts from
    // the column's setting again.
    std::unique_ptr<O_Element> element =
        O_Rep_Num_Column::Generate_Element(forced_arabic, forced_latin, height, width, top, left, row_no);
    // ZERO_SHOWN is written by Add_Row. The field is looked up before it is read because the rows
    // get their columns only when the table opens.
    if (Rows != nullptr && Rows->Fld_is_Exist("ZERO_SHOWN") != nullptr && Rows->AsText_trim("ZERO_SHOWN") == "1")
      element->Clear_On_Empty = LOGIC_FALSE;
    return element;
  }
};

}  // namespace

// Builds the fixed layout once and leaves what changes from run to run to two events. Before_Event
// takes the criteria and decides the columns; AfterOpenQuery then computes the rows from those
// criteria. Read_Criteria has to come first, since Fill and Header_Lines both work from the
// f_criteria it stores.
TR_Statement::TR_Statement(platform::Component* owner, std::string_view id, std::vector<T_Stmt_Column> columns)
    : O_ROForm(owner), f_query(std::make_unique<O_Query>()), f_columns(std::move(columns)) {
  Form_Prop()->Id(id);
  f_query->Name = "Stmt_Rows";
  // The query keeps its rows in an in-memory table instead of reading them by SQL: the
  // AfterOpenQuery handler below empties and fills that table through Data_Table().
  f_query->use_data_table(LOGIC_TRUE);
  O_CustomReport& report = Get_Report();
  // The report itself runs over no query. The rows belong to the DATA_TABLE band, which gets
  // f_query as its own further down.
  report.Query = nullptr;
  report.Separate_Pages = LOGIC_TRUE;
  // The handler is only stored here. It uses f_table, which is assigned later in the constructor,
  // and that works because the event fires when a report starts and not while the form is being
  // built.
  report.Before_Event = [this](T_Logic&) {
    Read_Criteria();
    // The account's fields the user added as columns (Add Columns on the criteria form).
    if (Account_Columns()) {
      // Columns made from chosen fields outlive a run, so those of the run before are dropped
      // first; otherwise a field the user has since removed would still print, and one kept would
      // be added twice.
      f_table->Clear_Columns_From_Dict_Fields();
      f_table->Create_Columns_From_Dict_Fields();
    }
  };

  auto* header = report.Add_Band<O_PageHeader>("PAGE_HEADER");
  header->F_ATop = 0;
  header->Height = 180;
  // Adds one header text line whose value is asked for when it prints, once through the Arabic
  // event and once through the Latin one. The events keep their own copy of the function, because
  // the local one is gone when the constructor ends.
  const auto line = [&](const char* item_id, int top, std::function<std::string(bool)> value) {
    auto* item = header->Add_Item<O_Text_Item>(item_id);
    item->Cap_Width = 0;
    item->Left = 20;
    item->Top = top;
    item->Width = 640;
    item->Get_Data_Arab_Event = [value](O_Value& v) { v.AsText(value(true)); };
    item->Get_Data_Latin_Event = [value](O_Value& v) { v.AsText(value(false)); };
  };
  // Under the page's own decorations (date, page, company).
  line("REP_TITLE", 45, [this](bool) { return Get_Control_astext("REPORTTITLE_EDIT"); });
  // Five places at tops 70, 90, 110, 130 and 150, inside the band's height of 180. Each asks
  // Header_Lines for the whole list and prints its own entry, or nothing when the list is shorter.
  // A sixth entry would have no place, so a form that returns more lines needs more items here and
  // a taller band.
  for (int n = 0; n < 5; ++n)
    line(("HEADER_LINE_" + std::to_string(n)).c_str(), 70 + 20 * n, [this, n](bool arabic) {
      const std::vector<std::string> lines = Header_Lines(arabic);
      return n < static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(n)] : std::string();
    });

  f_table = report.Add_Band<T_Stmt_Table>("DATA_TABLE");
  f_table->Query = f_query.get();
  f_table->ignore_extra_where = LOGIC_TRUE;
  f_table->F_ATop = 185;
  f_table->Height = 900;
  // "Open Debit", "Close Credit" ... head their columns in two lines: the header row holds both.
  f_table->Header_Height_Value = 32;
  f_table->Rep_Footer_Draw = LOGIC_FALSE;
  auto* code = f_table->Add_Column<O_Rep_ID_Column>("ACCOUNT_ID");
  code->Fld_Name("ACCOUNT_ID");
  code->Caption.Assign("رقــم الحســـاب", "Account Id.");
  code->order = 0;
  code->Width = 105;
  auto* ref = f_table->Add_Column<O_Rep_ID_Column>("REF_NO");
  ref->Fld_Name("REF_NO");
  ref->Caption.Assign("رقم الحساب المرجعي", "Account Ref. No.");
  ref->order = 1;
  ref->Width = 70;
  // Hidden from the start. The Read_Criteria of each report form shows or hides it again according
  // to SHOW_REF_NO.
  ref->Hide_Item();
  auto* name = f_table->Add_Column<O_Rep_Text_Column>("ACCOUNT_NAME");
  name->Fld_Name_Arab = "ANAME";
  name->Fld_Name_Latin = "LNAME";
  name->Caption.Assign("أسم الحســاب", "Account Name");
  name->order = 2;
  name->Width = 230;
  // Orders 0 to 2 belong to the code, reference number and name, so amounts start at 3.
  // Set_Run_Columns counts from the same 3: a fixed column added before the amounts must change
  // both places.
  int order = 3;
  for (const T_Stmt_Column& column : f_columns) Add_Amount_Column(column, order++);
  // The rows are the statement's, computed when the table opens (each generation anew).
  f_table->AfterOpenQuery = [this](O_Query* query) {
    O_Data_Table& rows = *query->Data_Table();
    rows.Clear_Rows();
    // KIND stands for the whole set of text columns: they are added together, so finding one means
    // that all are there.
    if (rows.Get_Col_Index("KIND") < 0)
      for (const char* id : {"KIND", "ACCOUNT_ID", "REF_NO", "ANAME", "LNAME", "ZERO_SHOWN"}) rows.Add_text_Column(id);
    // The amount columns have to exist before Fill runs, because Add_Row writes its figures by
    // column id. Hidden ones are added too, so a statement may hand over a figure whose column is
    // not shown.
    for (const T_Stmt_Column& column : f_columns)
      if (rows.Get_Col_Index(column.Id) < 0) rows.Add_num_Column(column.Id);
    for (const std::string& id : f_run_columns)
      if (rows.Get_Col_Index(id) < 0) rows.Add_num_Column(id);
    // Kept for Statement_Error(), so a caller can tell an empty statement from a failed one. The
    // account fields come second because they are matched against the account rows that Fill has
    // just added.
    f_error = Fill(rows);
    if (f_error == 0 && Account_Columns()) f_error = Fill_Account_Columns(rows);
    if (f_error != 0) {
      // Nothing prints in place of figures that could not be read. The accounts of no result class
      // were named by the statement itself: a second, generic message would only hide that one.
      rows.Clear_Rows();
      if (f_error != STMT_UNCLASSIFIED_ACCOUNTS) Execute_Error(f_error);
    }
    // Filling goes by row index and does not place the query's cursor; printing starts from the
    // first row, and the amount columns read ZERO_SHOWN at the cursor.
    query->First();
  };
}

TR_Statement::~TR_Statement() = default;

// Makes a fixed or a run column alike. The column's id is also the name of the field it prints, so
// the ids in Add_Row's amounts must be spelled exactly as in the T_Stmt_Column lists: an amount
// under another id would not reach this column.
void TR_Statement::Add_Amount_Column(const T_Stmt_Column& column, int order) {
  auto* c = f_table->Add_Column<T_Stmt_Amount_Column>(column.Id);
  c->Rows = f_query.get();
  c->Fld_Name(column.Id);
  c->Caption.Assign(column.ACaption, column.LCaption);
  c->order = order;
  c->Width = 85;
  // The dictionary entry carries the number format: S_LOCAL_AMOUNT unless the column names
  // another, as the trial balance's currency columns do with S_CURR_AMOUNT.
  c->F_Dict_Id = column.Dict_Id;
  // Figures print signed under the sign rule; a cell a row leaves empty prints nothing.
  c->Negative_Format = T_Negative_Num_Format::nfSigned;
  // The setting for the whole column; T_Stmt_Amount_Column lifts it on single elements, for rows
  // marked to show their zeros.
  c->Clear_On_Empty = LOGIC_TRUE;
}

// Removes the earlier run's columns before adding the new ones, since both runs may use the same
// ids. Only the report's columns are made here; the matching data columns are added when the table
// opens, from the ids kept in f_run_columns, so the call must come before that.
void TR_Statement::Set_Run_Columns(const std::vector<T_Stmt_Column>& columns) {
  for (const std::string& id : f_run_columns) f_table->remove_Column(f_table->Column(id));
  f_run_columns.clear();
  // Places the run columns after the fixed amounts. With ten fixed columns, for example, those
  // hold orders 3 to 12 and the first run column takes 13.
  int order = 3 + static_cast<int>(f_columns.size());
  for (const T_Stmt_Column& column : columns) {
    Add_Amount_Column(column, order++);
    f_run_columns.push_back(column.Id);
  }
}

// Reads the chosen fields for the accounts in one select, keeps them in memory by account code,
// and copies them onto the rows already filled. It must run after Fill. With no fields chosen it
// returns 0 without touching the database.
T_Result TR_Statement::Fill_Account_Columns(O_Data_Table& rows) {
  // The fields chosen, as the table validated them (plain names of the account table's columns).
  const T_Strings fields = static_cast<T_Stmt_Table*>(f_table)->Account_Field_Lines();
  if (fields.empty()) return 0;
  // The account code is selected under a name of its own, STMT_ACC_ID, so it can be read back
  // without depending on what the chosen fields are called. Each chosen field follows on its own
  // line with a leading comma.
  T_Strings sql = {"Select ACC.GL_AC_ID As STMT_ACC_ID"};
  for (const std::string& f : fields) sql.push_back("  ," + f);
  sql.push_back("From &ACC_TABLE ACC");
  O_Query query;
  query.Name = "Stmt_Acc_Columns";
  // Finding no data is no failure here: the added columns then stay blank and the statement still
  // prints. Any other code goes back to the open handler, which empties the rows and reports it.
  if (const T_Result r = Open_Sql(session_id(), sql, nullptr, query); r != 0 && r != DATA_NOT_EXIST) return r;
  std::vector<std::string> columns;
  // Each field may name an Arabic and a Latin column. Blank names are skipped and a name met twice
  // is taken once, so a field with the same column in both languages is read a single time. The
  // order of this list matters below: it is also the order of the values kept for each account.
  for (const T_Rep_Dict_Field& f : Selected_Dict_Fields())
    for (const std::string& c : {f.Col_Afld_Name, f.Col_Lfld_Name})
      if (!Trim_Text(c).empty() && std::find(columns.begin(), columns.end(), c) == columns.end()) columns.push_back(c);
  // Added only when absent, because a column from an earlier generation is still in the data
  // table; only the rows were cleared.
  for (const std::string& c : columns)
    if (rows.Get_Col_Index(c) < 0) rows.Add_text_Column(c);
  std::map<std::string, std::vector<std::string>> by_code;
  if (query.Active())
    for (query.First(); !query.Eof(); query.Next()) {
      // Values are stored in the order of the columns list, so position k means the same column
      // here and in the copy below. If a code came back twice, its later values would be appended
      // behind the first ones, and the copy would still take the first.
      std::vector<std::string>& values = by_code[query.AsText_trim("STMT_ACC_ID")];
      for (const std::string& c : columns) values.push_back(query.AsText_trim(c));
    }
  for (int r = 0; r < rows.Rows_Count(); ++r) {
    // Section titles and totals carry no account, so their cells stay blank. Both sides of the
    // match are trimmed, so padding in a stored code does not break it; an account row whose code
    // is not found keeps blank cells as well.
    if (rows.Get_Cell_AsText("KIND", r) != "A") continue;
    const auto found = by_code.find(Trim_Text(rows.Get_Cell_AsText("ACCOUNT_ID", r)));
    if (found == by_code.end()) continue;
    for (std::size_t k = 0; k < columns.size(); ++k) rows.Set_Text(columns[k], r, found->second[k]);
  }
  return 0;
}

// Appends one row, so the order of the calls in Fill is the order on the page. Titles and totals
// pass an empty code. An amount that is left out differs from an amount of zero: its cell is never
// written, and so it prints empty even where zeros are shown.
void TR_Statement::Add_Row(O_Data_Table& rows, std::string_view kind, std::string_view code, std::string_view aname,
                           std::string_view lname, const std::vector<std::pair<std::string, long double>>& amounts,
                           std::string_view ref_no) {
  // Add_Empty_Row gives a number one above the new row's index, since rows are addressed from 0.
  const int r = rows.Add_Empty_Row() - 1;
  rows.Set_Text("KIND", r, kind);
  rows.Set_Text("ACCOUNT_ID", r, code);
  rows.Set_Text("REF_NO", r, ref_no);
  rows.Set_Text("ANAME", r, aname);
  rows.Set_Text("LNAME", r, lname);
  // Marked only when the row brings amounts, so a title row never starts printing zeros across its
  // columns.
  if (f_zeros_shown && !amounts.empty()) rows.Set_Text("ZERO_SHOWN", r, "1");
  for (const auto& [id, value] : amounts) rows.Set_Cell_AsNum(id, r, value);
}

// An id the table does not have is passed over silently, so a misspelled one shows up only as a
// column that fails to appear or disappear.
void TR_Statement::Show_Column(std::string_view id, bool shown) {
  if (O_Rep_Column* c = f_table->Column(id)) shown ? c->Show_Item() : c->Hide_Item();
}

std::string TR_Statement::Posting_Text(bool posted_only, bool arabic) {
  if (posted_only) return arabic ? "لايشمـل الحـركة غير المرحــلة" : "Not Include Non Posted Transaction";
  return arabic ? "يشمــل الحـركة غيـر المــرحلــة" : "Include Non Posted Transaction";
}

// Both languages are looked up together and one is returned. Nothing is looked up for a blank code
// or dictionary. The lookup's own result is not examined: a code it does not find simply leaves
// the names empty, and the header prints the code alone.
std::string TR_Statement::Code_Name(std::string_view dict_id, std::string_view code, bool arabic) const {
  std::string aname, lname;
  if (Trim_Text(code).empty() || Trim_Text(dict_id).empty()) return {};
  // The dictionary's names, else the code's full names (a code kept without short names).
  Code_Names(session_id(), dict_id, code, aname, lname);
  return arabic ? aname : lname;
}

// Gives two lines for the company and a third, with the code and its name, for any other scope.
// Whatever is neither company nor cost centre is looked up as a project, so a further scope value
// would need its own dictionary here.
std::vector<std::string> TR_Statement::Date_Lines(const std::string& to_date, bool posted_only, T_Stmt_Scope scope,
                                                  const std::string& id_code, bool arabic) const {
  std::vector<std::string> lines = {(arabic ? "فى " : "In ") + to_date, Posting_Text(posted_only, arabic)};
  if (scope != T_Stmt_Scope::ssCompany)
    lines.push_back(id_code + "  " + Code_Name(scope == T_Stmt_Scope::ssCost_Center ? "CC" : "PRJ", id_code, arabic));
  return lines;
}

// The empty result is what tells Period_Lines to leave the range line out. That depends on the
// dictionary alone and not on the two codes.
std::string TR_Statement::Range_Text(std::string_view dict_id, const std::string& from, const std::string& to,
                                     bool arabic) const {
  if (Trim_Text(dict_id).empty()) return {};
  return (arabic ? "من " : "From ") + from + " " + Code_Name(dict_id, from, arabic) + (arabic ? "  إلى " : "  To ") +
         to + " " + Code_Name(dict_id, to, arabic);
}

// Three lines, or four with a range, which fits the five places of the page header. It is static:
// everything it prints comes through its arguments, so the income statement and the cash flow can
// share it.
std::vector<std::string> TR_Statement::Period_Lines(const std::string& from_date, const std::string& to_date,
                                                    bool posted_only, int level, const std::string& range,
                                                    bool arabic) {
  std::vector<std::string> lines = {
      (arabic ? "فى الفتـرة مـن " : "From Date ") + from_date + (arabic ? "  وحتــــى " : "  To Date ") + to_date,
      Posting_Text(posted_only, arabic),  // the answer says what the question would ask
      (arabic ? "يشمل الحسـابات حتى المسـتوى " : "Include Accounts Up To Level ") + std::to_string(level)};
  if (!range.empty()) lines.push_back(range);
  return lines;
}

// --- trial balance

TR_GL_TRAIL_BALANCE::TR_GL_TRAIL_BALANCE(platform::Component* owner, std::string_view id)
    : TR_Statement(owner, id,
                   {{"OPEN_DEBIT", "مدين إفتتاحى", "Open Debit"},
                    {"OPEN_CREDIT", "دائن إفتتاحى", "Open Credit"},
                    {"OPEN_CURR", "إفتتاحى عملة", "Open Curr", "S_CURR_AMOUNT"},
                    {"TRANS_DEBIT", "حركة مدين", "Trans. Debit"},
                    {"TRANS_CREDIT", "حركة دائن", "Trans. Credit"},
                    {"TRANS_CURR", "الحركة عملة", "Trans Curr", "S_CURR_AMOUNT"},
                    {"CLOSE_DEBIT", "الرصـيد مدين", "Close Debit"},
                    {"CLOSE_CREDIT", "الرصيد دائن", "Close Credit"},
                    {"CLOSE_CURR", "الختامي عملة", "Close Curr", "S_CURR_AMOUNT"},
                    {"BUDGET_AMOUNT_1", "الموازنة", "Budget "}}) {}

// The range-of-periods trial balance uses this method too. Its query form derives from
// TQ_TRAIL_BALANCE and Criteria() is virtual, so the cast succeeds and the derived criteria are
// the ones read. When the criteria form is of another type, or there is none, f_criteria keeps
// what it held.
void TR_GL_TRAIL_BALANCE::Read_Criteria() {
  if (auto* q = dynamic_cast<TQ_TRAIL_BALANCE*>(RQForm())) f_criteria = q->Criteria();
  // No budget in the range: no Budget column of nothing but zeros.
  if (f_criteria.Budget) f_criteria.Budget = Budget_Exists(session_id(), f_criteria.From_Period, f_criteria.To_Period);
  // The columns (and their headers) are chosen here, before the table places them.
  Show_Column("REF_NO", Get_Control_aslogic("SHOW_REF_NO") == LOGIC_TRUE);
  Show_Column("BUDGET_AMOUNT_1", f_criteria.Budget);
  // Plain sums of the lines' currency amounts, whatever their currency.
  for (const char* id : {"OPEN_CURR", "TRANS_CURR", "CLOSE_CURR"})
    Show_Column(id, Get_Control_aslogic("INCLUDE_CURR_BALANCE") == LOGIC_TRUE);
}

// Prints the accounts under their ancestors' headings, then an optional difference line, then the
// total. A failed computation returns at once with no rows added. The rows are taken in the order
// Trial_Balance gives them, and the headings count on accounts of one group standing together.
T_Result TR_GL_TRAIL_BALANCE::Fill(O_Data_Table& rows) {
  const T_Result result = Trial_Balance(session_id(), f_criteria, f_tb);
  if (result != 0) return result;
  // A true PRINT_GROUP_FLAG switches the group headings off, not on.
  const bool grouped = Get_Control_aslogic("PRINT_GROUP_FLAG") != LOGIC_TRUE;
  std::string group;
  for (const T_TB_Row& r : f_tb.Rows) {
    // A heading prints when the group's code differs from the last one headed. An account without
    // a group prints no heading and does not reset the memory, so the same group continuing after
    // it is not headed a second time.
    if (grouped && !r.Group_Code.empty() && r.Group_Code != group) {
      group = r.Group_Code;
      // The ancestor's code and name head its accounts.
      Add_Row(rows, "H", "", r.Group_AName.empty() ? "" : " : " + group + " -  " + r.Group_AName,
              r.Group_LName.empty() ? " : " : " : " + group + " -  " + r.Group_LName, {});
    }
    Add_Row(rows, "A", r.Acc.Code, r.Acc.AName, r.Acc.LName,
            {{"OPEN_DEBIT", r.Open_Debit()}, {"OPEN_CREDIT", r.Open_Credit()}, {"TRANS_DEBIT", r.Trans.Debit},
             {"TRANS_CREDIT", r.Trans.Credit}, {"CLOSE_DEBIT", r.Close_Debit()}, {"CLOSE_CREDIT", r.Close_Credit()},
             {"BUDGET_AMOUNT_1", r.Budget.Balance}, {"OPEN_CURR", r.Open.Curr_Balance},
             {"TRANS_CURR", r.Trans.Curr_Balance}, {"CLOSE_CURR", r.Open.Curr_Balance + r.Trans.Curr_Balance}},
            r.Acc.Ref_No);
  }
  // A copy, so that the difference line can be added to the printed total while f_tb, which
  // Statement() hands out, keeps the totals as computed.
  T_Trial_Balance total = f_tb;
  // A cost centre's lines need not balance (a voucher's other side may stand on another centre):
  // when the company prints statements of any cost centre, one difference line makes it balance.
  if (f_criteria.Scope == T_Stmt_Scope::ssCost_Center && Get_GL_Params(session_id()).Flag("GL_ACCEPT_FINAL_REP_CC")) {
    // Nets of the opening and of the movement. The line below puts each net on the opposite side.
    // Opening 100 debit and 80 credit give 20, so the line takes 20 credit; movement 50 debit and
    // 90 credit give -40, so it takes 40 debit.
    const long double open = f_tb.Open_Debit - f_tb.Open_Credit, trans = f_tb.Trans_Debit - f_tb.Trans_Credit;
    if (open != 0 || trans != 0) {
      // The closing difference undoes both nets together. With an opening net of 20 and a movement
      // net of -40 it is -20 + 40 = 20, which goes to the debit side.
      const long double close = -open - trans;
      T_Trial_Balance d;
      // Each pair of assignments fills one side and puts 0 on the other, so the line never shows a
      // debit and a credit for the same stage, nor a negative figure. When one of the nets is 0,
      // both of its sides are 0.
      d.Open_Debit = -open > 0 ? -open : 0;
      d.Open_Credit = -open > 0 ? 0 : open;
      d.Trans_Debit = -trans > 0 ? -trans : 0;
      d.Trans_Credit = -trans > 0 ? 0 : trans;
      d.Close_Debit = close > 0 ? close : 0;
      d.Close_Credit = close > 0 ? 0 : -close;
      // The line's wording is the company's own, read from the ledger parameters in both
      // languages.
      const TC_GL_Params& params = Get_GL_Params(session_id());
      Add_Row(rows, "T", "", params.Text("GL_DIFFERNCE_ATEXT"), params.Text("GL_DIFFERNCE_LTEXT"),
              {{"OPEN_DEBIT", d.Open_Debit}, {"OPEN_CREDIT", d.Open_Credit}, {"TRANS_DEBIT", d.Trans_Debit},
               {"TRANS_CREDIT", d.Trans_Credit}, {"CLOSE_DEBIT", d.Close_Debit}, {"CLOSE_CREDIT", d.Close_Credit}});
      // The total now includes the difference line, so each debit total meets its credit total:
      // the 100 and 80 above become 100 and 100. The budget is left as it was, since the
      // difference line carries none.
      total.Open_Debit += d.Open_Debit;
      total.Open_Credit += d.Open_Credit;
      total.Trans_Debit += d.Trans_Debit;
      total.Trans_Credit += d.Trans_Credit;
      total.Close_Debit += d.Close_Debit;
      total.Close_Credit += d.Close_Credit;
    }
  }
  // The total gives no figures for the three currency columns, so those cells stay empty even when
  // the columns are shown.
  Add_Row(rows, "T", "", " إجمالي التقرير ", "Report Total",
          {{"OPEN_DEBIT", total.Open_Debit}, {"OPEN_CREDIT", total.Open_Credit}, {"TRANS_DEBIT", total.Trans_Debit},
           {"TRANS_CREDIT", total.Trans_Credit}, {"CLOSE_DEBIT", total.Close_Debit},
           {"CLOSE_CREDIT", total.Close_Credit}, {"BUDGET_AMOUNT_1", total.Budget}});
  return 0;
}

// Uses the criteria as Read_Criteria left them, not the controls, so the lines describe the
// figures that were computed. The scope line comes last and only for a cost centre or project.
std::vector<std::string> TR_GL_TRAIL_BALANCE::Header_Lines(bool arabic) const {
  const std::string status = f_criteria.Posted_Only ? (arabic ? "بعـــد الترحيـــل" : "After Posting")
                                                    : (arabic ? "قبـــل الترحيـــل" : "Before Posting");
  std::vector<std::string> lines = {
      (arabic ? "من تاريخ " : "From Date ") + f_criteria.From_Date + (arabic ? "  إلى تاريخ " : "  To Date ") +
          f_criteria.To_Date,
      (arabic ? "تمت الطباعـة " : "Printed ") + status,
      (arabic ? "الطباعة حتى مستوى " : "Up To Level ") + std::to_string(f_criteria.Level)};
  if (f_criteria.Scope != T_Stmt_Scope::ssCompany)
    lines.push_back(f_criteria.Id_Code + "  " +
                    Code_Name(f_criteria.Scope == T_Stmt_Scope::ssCost_Center ? "CC" : "PRJ", f_criteria.Id_Code, arabic));
  return lines;
}

// --- income statement

TR_GL_DATA_INCOME_STATEMENT::TR_GL_DATA_INCOME_STATEMENT(platform::Component* owner)
    : TR_Statement(owner, "R_GL_DATA_INCOME_STATEMENT",
                   {{"BALANCE_0", "رصيد حـركة الفترة", "Period transaction "},
                    {"BUDGET", "الموازنة", "Budget"},
                    {"BALANCE_1", "رصيد السنة السابقة", "Last Year Balance"},
                    {"BALANCE_2", "رصيد السنة السابقة", "Last Year Balance"},
                    {"BALANCE_3", "رصيد السنة السابقة", "Last Year Balance"},
                    {"BALANCE_4", "رصيد السنة السابقة", "Last Year Balance"},
                    {"BALANCE_5", "رصيد السنة السابقة", "Last Year Balance"},
                    {"TOTAL", "الإجمالي", "Total"}}) {}

void TR_GL_DATA_INCOME_STATEMENT::Read_Criteria() {
  if (auto* q = dynamic_cast<TQ_GL_DATA_INCOME_STATEMENT*>(RQForm())) f_criteria = q->Criteria();
  // The columns (and their headers) are chosen here, before the table places them.
  Show_Column("REF_NO", Get_Control_aslogic("SHOW_REF_NO") == LOGIC_TRUE);
  // The number of comparison periods beside the main one. It has to lie between 0 and 5: the table
  // has five comparison columns, BALANCE_1 to BALANCE_5, while BALANCE_0 is the period asked for.
  const std::size_t n = static_cast<std::size_t>(f_criteria.Periods);
  Show_Column("BUDGET", f_criteria.Budget);
  for (std::size_t i = 1; i <= 5; ++i) Show_Column("BALANCE_" + std::to_string(i), i <= n);
  // A total across periods appears only when there is something to compare, however the control is
  // set.
  Show_Column("TOTAL", n > 0 && Get_Control_aslogic("COMPARISON_TOTALED") == LOGIC_TRUE);
  // With comparisons, every period column, the main one included, is headed by its own months.
  // Each step goes back Months months: for a From_Date in January 2024 and Months of 12, column 2
  // moves back 24 months and reads "from 01/2022". The substr calls rely on dates written year
  // first, with the month at positions 5 and 6. The \r splits the caption over the header's two
  // lines.
  for (std::size_t i = 0; i <= n && n > 0; ++i) {
    const std::string from = Add_Months_To_Date(f_criteria.From_Date, -static_cast<int>(i) * f_criteria.Months);
    const std::string to = Add_Months_To_Date(f_criteria.To_Date, -static_cast<int>(i) * f_criteria.Months);
    const std::string a = "من " + from.substr(5, 2) + "/" + from.substr(0, 4) + "\r إلى " + to.substr(5, 2) + "/" +
                          to.substr(0, 4);
    const std::string l = "from " + from.substr(5, 2) + "/" + from.substr(0, 4) + "\r to " + to.substr(5, 2) + "/" +
                          to.substr(0, 4);
    if (O_Rep_Column* c = Data_Table()->Column("BALANCE_" + std::to_string(i))) c->Caption.Assign(a, l);
  }
}

// Prints four sections in the fixed order of result types 0 to 3, each as title, accounts and
// total, with the profit lines between them. Types 1 and 2 are subtracted and type 3 is added back
// at the end, which is why the intermediate profits stand after types 1 and 2.
T_Result TR_GL_DATA_INCOME_STATEMENT::Fill(O_Data_Table& rows) {
  const T_Result result = Income_Statement(session_id(), f_criteria, f_is);
  if (result == STMT_UNCLASSIFIED_ACCOUNTS) {
    // Named, so the user can give them a result class.
    std::string codes;
    for (const std::string& code : f_is.Unclassified) codes += (codes.empty() ? "" : ", ") + code;
    Show_Msg(Language(), "حسابات إيرادات أو مصروفات بلا نوع نتيجة ولها حركة: " + codes,
             "Revenue or expense accounts without a result class have movement: " + codes);
    return result;
  }
  if (result != 0) return result;
  const std::size_t n = static_cast<std::size_t>(f_criteria.Periods);
  const t_gl_ac_result_text texts = Load_Ac_Result_Texts(session_id());
  // Turns a function of the slot number into the row's amounts. Slots 0 to n are the periods and
  // slot n + 1 is their total: with two comparisons, slots 0, 1 and 2 go to BALANCE_0 to BALANCE_2
  // and slot 3 to TOTAL. TOTAL is filled even when its column is hidden.
  const auto amounts = [&](const std::function<long double(std::size_t)>& value) {
    std::vector<std::pair<std::string, long double>> a;
    for (std::size_t i = 0; i <= n; ++i) a.emplace_back("BALANCE_" + std::to_string(i), value(i));
    a.emplace_back("TOTAL", value(n + 1));
    return a;
  };
  // A section's and a net line's figures with the budget's: the same sums over the signed budgets.
  const auto B = [&](int t) { return f_is.Budget[static_cast<std::size_t>(t)]; };
  const auto with_budget = [&](std::vector<std::pair<std::string, long double>> a, long double budget) {
    if (f_criteria.Budget) a.emplace_back("BUDGET", budget);
    return a;
  };
  const auto profit = [&](const char* ap, const char* lp, const char* as, const char* ls, int language) {
    return Get_Profit_Caption(session_id(), language, ap, lp, as, ls);
  };
  // No section is open yet, so the first pass of the loop closes nothing.
  int type = -1;
  // Prints a section's total and, after types 1 and 2, the profit reached so far. With budgets of
  // 1000, 600, 150 and 50 for types 0 to 3, the gross line shows 1000 - 600 = 400 and the next one
  // 400 - 150 = 250; the final net adds the 50 and gives 300.
  const auto close_section = [&](int t) {
    Add_Row(rows, "T", "", " إجمالى " + Get_Ac_Result_Caption(0, t, texts), " Total Of " + Get_Ac_Result_Caption(1, t, texts),
            with_budget(amounts([&](std::size_t s) { return f_is.R(t, s); }), B(t)));
    if (t == 1)
      Add_Row(rows, "T", "", profit(" مجمل ", "Gross ", "", "", 0), profit(" مجمل ", "Gross ", "", "", 1),
              with_budget(amounts([&](std::size_t s) { return f_is.Gross(s); }), B(0) - B(1)));
    if (t == 2)
      Add_Row(rows, "T", "", profit(" صافي ", "Net ", " بدون إيرادات غير النشاط ", " without Non Activity Revenues", 0),
              profit(" صافي ", "Net ", " بدون إيرادات غير النشاط ", " without Non Activity Revenues", 1),
              with_budget(amounts([&](std::size_t s) { return f_is.Net_Without_Non_Activity_Revenue(s); }),
                          B(0) - B(1) - B(2)));
  };
  // The title says how the section enters the result: subtract for types 1 and 2, add for type 3,
  // and no word for type 0, from which the others start.
  const auto open_section = [&](int t) {
    const char* aprefix = t == 1 || t == 2 ? " يطرح  " : t == 3 ? " يضاف  " : "";
    const char* lprefix = t == 1 || t == 2 ? " Subtract  " : t == 3 ? " Add  " : "";
    Add_Row(rows, "H", "", aprefix + Get_Ac_Result_Caption(0, t, texts), lprefix + Get_Ac_Result_Caption(1, t, texts), {});
  };
  const bool upper = Get_Control_aslogic("NO_UPPER_LEVEL") != LOGIC_TRUE;
  // Every section prints, empty ones too, so the gross and net lines always stand where they belong.
  for (int t = 0; t < 4; ++t) {
    // The previous section is closed here, when the next one opens, so the last section is left to
    // the call after the loop.
    if (type >= 0) close_section(type);
    type = t;
    open_section(t);
    // The ancestor groups, unless "No Upper Level A/c": headed by the ancestor's name (with its
    // add or subtract word at level 3), closed by its column sums. A row at the ancestor's level
    // stands outside.
    std::string ancestor;
    std::map<std::string, long double> sums;
    std::string total_a, total_l;
    // Prints the open ancestor's total and forgets it. Clearing the sums matters as much as
    // clearing the code, since the next ancestor adds into the same map. The total's texts were
    // stored when the heading printed, because the row in hand may by now belong to another
    // ancestor.
    const auto close_ancestor = [&] {
      if (ancestor.empty()) return;
      Add_Row(rows, "T", "", total_a, total_l, {sums.begin(), sums.end()});
      ancestor.clear();
      sums.clear();
    };
    // All rows are scanned once for each section, so the sections come out in order however the
    // rows are ordered by type. Within a type, the accounts of one ancestor have to follow each
    // other, or its heading and total print more than once.
    for (const T_IS_Row& r : f_is.Rows) {
      if (r.Type != t) continue;
      // The period slots take the row's own signed figures; the total and the budget are put under
      // the same sign rule here by the account's group, so that one row never mixes signs between
      // its columns.
      auto a = amounts([&](std::size_t s) { return s <= n ? r.Signed(s) : Adjust_Group_Sign(r.Acc.Group, r.Total); });
      a.emplace_back("BUDGET", Adjust_Group_Sign(r.Acc.Group, r.Budget));
      // An empty key means that the account stands outside any ancestor: the headings are switched
      // off, it has no group, or it is the ancestor itself.
      const std::string key = upper && !r.Group_Code.empty() && r.Group_Code != r.Acc.Code ? r.Group_Code : "";
      if (key != ancestor) {
        close_ancestor();
        if (!key.empty()) {
          // An ancestor in group "2" is worded as added and every other one as subtracted, but the
          // word is printed only for a level 3 statement.
          const bool add = r.Group_Group == "2";
          const bool words = f_criteria.Level == 3;
          Add_Row(rows, "H", "", (words ? (add ? "يضـــاف " : "يطــرح ") : "") + r.Group_AName,
                  (words ? (add ? " Add " : " Subtract ") : "") + r.Group_LName, {});
          ancestor = key;
          total_a = "إجـمــالـــى " + r.Group_AName;
          total_l = "Total Of " + r.Group_LName;
        }
      }
      // Added after the ancestor was changed, so the account counts in its own group and not in
      // the one just closed. The map holds every amount by its column id, including the total and
      // the budget.
      if (!ancestor.empty())
        for (const auto& [id, value] : a) sums[id] += value;
      Add_Row(rows, "A", r.Acc.Code, r.Acc.AName, r.Acc.LName, a, r.Acc.Ref_No);
    }
    // The last ancestor is closed before the section's total, which prints on the next pass or
    // after the loop.
    close_ancestor();
  }
  close_section(type);
  Add_Row(rows, "T", "", profit("صـافى ", "Net ", "", "", 0), profit("صـافى ", "Net ", "", "", 1),
          with_budget(amounts([&](std::size_t s) { return f_is.Net(s); }), B(0) + B(3) - B(1) - B(2)));
  return 0;
}

std::vector<std::string> TR_GL_DATA_INCOME_STATEMENT::Header_Lines(bool arabic) const {
  std::vector<std::string> lines =
      Period_Lines(f_criteria.From_Date, f_criteria.To_Date, f_criteria.Posted_Only, f_criteria.Level,
                   Range_Text(f_criteria.Dim_Dict, f_criteria.From_Id, f_criteria.To_Id, arabic), arabic);
  return lines;
}

// --- balance sheet with comparisons

TBal_Sheet_Rep::TBal_Sheet_Rep(platform::Component* owner)
    : TR_Statement(owner, "BAL_SHEET_REP",
                   {{"OPEN_BALANCE_1", "رصـيدأول المدة", "Open Balance "},
                    {"TRANS_BALANCE_1", "رصيد حـركة الفترة", "Period transaction "},
                    {"CLOSE_BALANCE_1", "رصـيد أخـر المدة", "Close Balance"},
                    {"BUDGET_AMOUNT_1", "الموازنة", "Budget "},
                    {"VARIANCE_1", "مقدار التغير ", "Variance Amount"},
                    {"VARIANCE_RATIO_1", "نسبة التغير ", "Variance Ratio (%)"},
                    {"YEAR_BALANCE_1", "رصيد السنة السابقة", "Last Year Balance"},
                    {"YEAR_BALANCE_2", "رصيد السنة السابقة", "Last Year Balance"},
                    {"YEAR_BALANCE_3", "رصيد السنة السابقة", "Last Year Balance"},
                    {"YEAR_BALANCE_4", "رصيد السنة السابقة", "Last Year Balance"},
                    {"YEAR_BALANCE_5", "رصيد السنة السابقة", "Last Year Balance"}}) {}

// Columns and captions survive from one run to the next, so every one that depends on the criteria
// is set again in both directions, shown or hidden. Only captions of visible earlier years are
// renewed, as the others do not print.
void TBal_Sheet_Rep::Read_Criteria() {
  if (auto* q = dynamic_cast<TBalance_Sheet_Query*>(RQForm())) f_criteria = q->Criteria();
  // The columns (and their headers) are chosen here, before the table places them.
  Show_Column("REF_NO", Get_Control_aslogic("SHOW_REF_NO") == LOGIC_TRUE);
  Show_Column("OPEN_BALANCE_1", f_criteria.Include_Open);
  Show_Column("TRANS_BALANCE_1", f_criteria.Include_Trans);
  for (const char* id : {"BUDGET_AMOUNT_1", "VARIANCE_1", "VARIANCE_RATIO_1"}) Show_Column(id, f_criteria.Budget);
  // Compared with earlier years, the closing column says its year.
  if (O_Rep_Column* close = Data_Table()->Column("CLOSE_BALANCE_1"))
    f_criteria.Years > 0 ? close->Caption.Assign("الرصيد في " + f_criteria.To_Date.substr(0, 4),
                                                 "Balance in  " + f_criteria.To_Date.substr(0, 4))
                         : close->Caption.Assign("رصـيد أخـر المدة", "Close Balance");
  // With a To_Date in 2024 and two years compared, YEAR_BALANCE_1 reads 2023, YEAR_BALANCE_2 reads
  // 2022, and 3 to 5 are hidden. The table has five such columns, so Years must not exceed 5.
  for (int y = 1; y <= 5; ++y) {
    Show_Column("YEAR_BALANCE_" + std::to_string(y), y <= f_criteria.Years);
    if (y <= f_criteria.Years)
      if (O_Rep_Column* c = Data_Table()->Column("YEAR_BALANCE_" + std::to_string(y)))
        c->Caption.Assign("الرصيد في " + Add_Years_To_Date(f_criteria.To_Date, -y).substr(0, 4),
                          "Balance in  " + Add_Years_To_Date(f_criteria.To_Date, -y).substr(0, 4));
  }
}

// Prints the assets, then the other side, each between a title and a total, then the profit and
// the second side's whole. It relies on the rows arriving with each side together, because a
// change of group closes one side and opens the next.
T_Result TBal_Sheet_Rep::Fill(O_Data_Table& rows) {
  const T_Result result = Balance_Sheet(session_id(), f_criteria, f_bs);
  if (result != 0) return result;
  // The parent groups (two levels up, then one), when asked: each headed by its code and name and
  // closed by its sums; a row at or above a group's level stands outside it.
  const bool grouping = Get_Control_aslogic("INCLUDE_GROUPING") == LOGIC_TRUE;
  struct T_Open_Group {
    std::string code, aname, lname;
    std::map<std::string, long double> sums;
  };
  // The parent groups now open, outermost first. With grouping off it stays empty, and close_to
  // then does nothing.
  std::vector<T_Open_Group> open;
  // Closes from the innermost outward until depth groups remain, so a subgroup's total always
  // prints before that of the group around it. close_to(0) closes them all.
  const auto close_to = [&](std::size_t depth) {
    while (open.size() > depth) {
      const T_Open_Group& g = open.back();
      Add_Row(rows, "T", "", "إجمــالــى " + g.aname, "Total Of " + g.lname, {g.sums.begin(), g.sums.end()});
      open.pop_back();
    }
  };
  std::string group;
  const auto total = [&](const std::string& g) {
    // Groups still open belong to the side that is ending, so their totals must print above the
    // side's own.
    close_to(0);
    const long double raw = g == "0" ? f_bs.Assets : f_bs.Liabilities;
    Add_Row(rows, "T", "", std::string("إجمــالــى ") + (g == "0" ? "الأصول" : "الخصوم"),
            std::string("Total Of ") + (g == "0" ? "Assets" : "Liabilities"),
            {{"CLOSE_BALANCE_1", Adjust_Group_Sign(g, raw)}});
  };
  for (const T_BS_Row& r : f_bs.Rows) {
    if (r.Acc.Group != group) {
      if (!group.empty()) total(group);
      group = r.Acc.Group;
      Add_Row(rows, "H", "", group == "0" ? "الاصـــــــول" : "الخصــــــوم", group == "0" ? "Assets" : "Liabilities", {});
    }
    const std::string& g = r.Acc.Group;
    // The statement holds raw balances; each is turned by the sign rule of the account's group on
    // its way to the row. The optional figures below are added only when their columns are shown.
    std::vector<std::pair<std::string, long double>> a = {{"CLOSE_BALANCE_1", Adjust_Group_Sign(g, r.Close)}};
    if (f_criteria.Include_Open) a.emplace_back("OPEN_BALANCE_1", Adjust_Group_Sign(g, r.Open));
    if (f_criteria.Include_Trans) a.emplace_back("TRANS_BALANCE_1", Adjust_Group_Sign(g, r.Trans));
    if (f_criteria.Budget) {
      a.emplace_back("BUDGET_AMOUNT_1", Adjust_Group_Sign(g, r.Budget));
      // Budget less actual, taken before the sign rule is applied, so the variance follows the
      // same rule as the two figures it compares.
      a.emplace_back("VARIANCE_1", Adjust_Group_Sign(g, r.Budget - r.Close));
      // No ratio against a budget of 0: the cell stays empty.
      if (const auto ratio = Get_Variance_Ratio(r.Close, r.Budget)) a.emplace_back("VARIANCE_RATIO_1", *ratio);
    }
    for (int y = 0; y < f_criteria.Years; ++y)
      a.emplace_back("YEAR_BALANCE_" + std::to_string(y + 1), Adjust_Group_Sign(g, r.Prev[static_cast<std::size_t>(y)]));
    if (grouping) {
      // The chain of groups this account should stand under, outer one first. A group is left out
      // when its code is empty or is the account's own, and the inner one also when it repeats the
      // outer.
      std::vector<T_Open_Group> wanted;
      if (!r.Group_Code2.empty() && r.Group_Code2 != r.Acc.Code) wanted.push_back({r.Group_Code2, r.Group2_AName, r.Group2_LName, {}});
      if (!r.Group_Code1.empty() && r.Group_Code1 != r.Acc.Code && r.Group_Code1 != r.Group_Code2)
        wanted.push_back({r.Group_Code1, r.Group1_AName, r.Group1_LName, {}});
      std::size_t same = 0;
      while (same < open.size() && same < wanted.size() && open[same].code == wanted[same].code) ++same;
      // Only what differs is closed and opened. If groups 1 and 11 are open and the account wants
      // 1 and 12, then 1 is kept and goes on summing, 11 is closed with its total, and 12 is
      // headed and opened with empty sums.
      close_to(same);
      for (std::size_t k = same; k < wanted.size(); ++k) {
        Add_Row(rows, "H", "", wanted[k].code + " " + wanted[k].aname, wanted[k].code + " " + wanted[k].lname, {});
        open.push_back(wanted[k]);
      }
      // A ratio is no sum: the groups total the amounts only.
      for (T_Open_Group& o : open)
        for (const auto& [id, value] : a)
          if (id != "VARIANCE_RATIO_1") o.sums[id] += value;
    }
    Add_Row(rows, "A", r.Acc.Code, r.Acc.AName, r.Acc.LName, a, r.Acc.Ref_No);
  }
  // Closes the last side. With no rows at all no side was opened, and none is totalled.
  if (!group.empty()) total(group);
  // The footer: the sum of every asset and liability balance, the profit not yet in equity.
  std::vector<std::pair<std::string, long double>> footer = {{"CLOSE_BALANCE_1", f_bs.Close}};
  // The footer's sums are raw, not turned by a group's sign. With assets of 1000 and a raw 700 on
  // the opposite side, held as -700, the close is 300. The last line turns the -700 into 700 and
  // adds the 300, which comes back to the 1000 of the assets.
  if (f_criteria.Include_Open) footer.emplace_back("OPEN_BALANCE_1", f_bs.Open);
  if (f_criteria.Include_Trans) footer.emplace_back("TRANS_BALANCE_1", f_bs.Trans);
  for (int y = 0; y < f_criteria.Years; ++y)
    footer.emplace_back("YEAR_BALANCE_" + std::to_string(y + 1), f_bs.Prev[static_cast<std::size_t>(y)]);
  Add_Row(rows, "T", "", Language() == T_Language::ARABIC ? Get_Profit_Caption(session_id(), 0, " صافي ", "", " الغير مرحلة", "")
                                                          : Get_Profit_Caption(session_id(), 1, "", "", "", ""),
          Get_Profit_Caption(session_id(), 1, "", "", "", ""), footer);
  // The other side's whole: liabilities and equity with the profit not yet carried to them, which
  // equals the assets' total.
  Add_Row(rows, "T", "", "إجمــالــى الخصوم وحقوق الملكية والأرباح", "Total Of Liabilities, Equity And Profit",
          {{"CLOSE_BALANCE_1", Adjust_Group_Sign("1", f_bs.Liabilities) + f_bs.Close}});
  return 0;
}

std::vector<std::string> TBal_Sheet_Rep::Header_Lines(bool arabic) const {
  return Date_Lines(f_criteria.To_Date, f_criteria.Posted_Only, f_criteria.Scope, f_criteria.Id_Code, arabic);
}

// --- classic balance sheet

TR_Balance_Sheet::TR_Balance_Sheet(platform::Component* owner)
    : TR_Statement(owner, "R_BALANCE_SHEET", {{"BALANCE", "الرصـيد", "Balance"}}) {
  // The accounts two levels and one level above the statement's, hidden: a user's report
  // configuration that shows them heads the accounts under each (the rows print them, so the table
  // itself never draws these groups).
  for (const auto& [id, level] : {std::pair<const char*, int>{"ACCOUNT_GROUP_LEVEL_2", 2}, {"ACCOUNT_GROUP_LEVEL_1", 3}}) {
    O_Rep_Group* group = Data_Table()->Add_Group(id);
    group->Set_Group_Level(level);
    group->Header_Draw = LOGIC_FALSE;
    group->Footer_Draw = LOGIC_FALSE;
    group->Hide_Item();
  }
}

void TR_Balance_Sheet::Read_Criteria() {
  if (auto* q = dynamic_cast<TQ_Balance_Sheet*>(RQForm())) f_criteria = q->Criteria();
  // The columns (and their headers) are chosen here, before the table places them.
  Show_Column("REF_NO", Get_Control_aslogic("SHOW_REF_NO") == LOGIC_TRUE);
}

// Prints the four sections in order, with the working capital and the net investment between the
// third and the fourth, then the year's profit and the net share holders. Those two middle lines
// stand outside the test for an empty section, so they print even when no account follows them.
T_Result TR_Balance_Sheet::Fill(O_Data_Table& rows) {
  const T_Result result = Classic_Balance_Sheet(session_id(), f_criteria, f_bs);
  if (result != 0) return result;
  struct T_Title {
    const char *a, *l;
  };
  // Matched by position with f_bs.Sections: changing the order here without changing it in the
  // statement would put accounts under the wrong title.
  constexpr T_Title titles[] = {{"الأصول طويلة الأجل", "Long Term Assets"},
                                {"الأصول المتداولة", "Current Assets"},
                                {"الخصوم المتداولة", "Current Liabilities"},
                                {"حقوق المساهمين", "Share Holders"}};
  const auto amount = [](long double v) { return std::vector<std::pair<std::string, long double>>{{"BALANCE", v}}; };
  // Asks for the group's visibility while filling, not when the form is built, so a report
  // configuration applied in between takes effect. The hidden table groups serve only as switches;
  // the headings are rows like any other.
  const auto shown = [&](const char* id) {
    const O_Rep_Group* group = Data_Table()->Get_Group_By_Id(id);
    return group != nullptr && group->IS_Visible() == LOGIC_TRUE;
  };
  const bool level_2 = shown("ACCOUNT_GROUP_LEVEL_2"), level_1 = shown("ACCOUNT_GROUP_LEVEL_1");
  // An empty section is skipped; the statement goes on with the next.
  for (std::size_t s = 0; s < 4; ++s) {
    if (s == 3) {
      Add_Row(rows, "T", "", "صافى الأصول المتداولة - الخصوم المتداولة", "Net Current Assets - Current Liabilities",
              amount(f_bs.Working_Capital()));
      Add_Row(rows, "T", "", "صافى الإستثمار", "Net Investment", amount(f_bs.Net_Investment()));
      Add_Row(rows, "H", "", "يتم تمويلها على النحو التالي :", "Will Be Financed As :", {});
    }
    if (!f_bs.Sections[s].empty()) {
      Add_Row(rows, "H", "", titles[s].a, titles[s].l, {});
      // The last code headed at each level. They start empty in every section, so a group with
      // accounts in two sections is headed in both.
      std::string shown2, shown1;
      for (const T_Classic_Row& r : f_bs.Sections[s]) {
        // A group's heading before the first account under it; an account at or above the group's
        // level stands outside.
        const auto head = [&](bool visible, const std::string& code, std::string& shown, const std::string& aname,
                              const std::string& lname) {
          if (!visible || code.empty() || code == r.Acc.Code || code == shown) return;
          shown = code;
          Add_Row(rows, "H", "", "الحســـاب رقـــم " + code + "  " + aname, "Account Id. " + code + "  " + lname, {});
        };
        // The outer group comes before the inner one. It is headed by its short names, the inner
        // one by its full names.
        head(level_2, r.Group_Code2, shown2, r.Group2_AShort, r.Group2_LShort);
        head(level_1, r.Group_Code1, shown1, r.Group1_AName, r.Group1_LName);
        Add_Row(rows, "A", r.Acc.Code, r.Acc.AName, r.Acc.LName, amount(Adjust_Group_Sign(r.Acc.Group, r.Balance)),
                r.Acc.Ref_No);
      }
    }
    // Of the four sections only the long-term assets get a total line straight after their
    // accounts; an empty section gets neither title nor total.
    if (s == 0 && !f_bs.Sections[0].empty())
      Add_Row(rows, "T", "", "الأصول طويلة الأجل", "Fixed Assets", amount(f_bs.FA()));
  }
  // A profit of exactly 0 prints no line, while the share holders' net below is always printed.
  if (f_bs.Profit != 0)
    Add_Row(rows, "T", "", "صافى أرباح العام", "Year Profit", amount(Adjust_Group_Sign("2", f_bs.Profit)));
  Add_Row(rows, "T", "", "صافى حقوق المساهمين", "Net Share Holders",
          amount(Adjust_Group_Sign("1", f_bs.Net_Share_Holders())));
  return 0;
}

std::vector<std::string> TR_Balance_Sheet::Header_Lines(bool arabic) const {
  return Date_Lines(f_criteria.To_Date, f_criteria.Posted_Only, f_criteria.Scope, f_criteria.Id_Code, arabic);
}

// --- cash flow

TR_CASH_FLOW::TR_CASH_FLOW(platform::Component* owner)
    : TR_Statement(owner, "R_CASH_FLOW", {{"CURRENT_BALANCE", "رصــيد الفتـــرة", "Current Balance"}}) {}

void TR_CASH_FLOW::Read_Criteria() {
  if (auto* q = dynamic_cast<TQ_CASH_FLOW*>(RQForm())) f_criteria = q->Criteria();
  // The columns (and their headers) are chosen here, before the table places them.
  Show_Column("REF_NO", Get_Control_aslogic("SHOW_REF_NO") == LOGIC_TRUE);
}

// Starts from the profit, goes through the four cash flow sections, and ends with the net change
// and the opening and closing cash. If the result does not agree with the cash accounts, lines
// explaining the gap follow; the statement still prints and 0 is returned.
T_Result TR_CASH_FLOW::Fill(O_Data_Table& rows) {
  const T_Result result = Cash_Flow(session_id(), f_criteria, f_cf);
  if (result != 0) return result;
  const auto amount = [](long double v) {
    return std::vector<std::pair<std::string, long double>>{{"CURRENT_BALANCE", v}};
  };
  Add_Row(rows, "H", "", "التدفق النقدى المتحقق من عمليات التشغيل", "Cash Flow From Operations", {});
  Add_Row(rows, "A", "", "صـافــى الربح(الخسارة)،", "Total Profit(Losses)", amount(f_cf.Profit));
  struct T_Texts {
    const char *ah, *lh, *af, *lf;
  };
  // Matched by position with a row's Section number. Each entry holds the heading in Arabic and
  // Latin, then the total's wording in Arabic and Latin.
  constexpr T_Texts texts[] = {
      {"صـافى (الزيادة) النقـص فى الأصـــول", " Assets Net (Increasing) Decreasing ",
       "صـافى (الزيادة) النقـص فى الأصـــول", "Net Amount In Assets"},
      {"صـافى الزيادة (النقـص) فى الخصـــوم", "Liabilities Net Increasing (Decreasing)",
       "صـافى التدفق النقدى المتحقق من عمليات التشغيل", "Net Amount In Liabilities"},
      {"تدفق نقــدى من عمليات إسـتثمار", "Cash Flow Investment Operations ", "تدفق نقــدى من عمليات إسـتثمار",
       "Net Amount Of Investment Operations"},
      {"تدفق نقـدى من عمليـات التمويــل", "Cash Flow Financing Operations ", "تدفق نقـدى من عمليـات التمويــل",
       "Net Amount Of Finance Operations"}};
  for (std::size_t s = 0; s < 4; ++s) {
    // Delays the heading until the section's first row, so a section without movement prints
    // neither heading nor total. The operations line after section 1 does not depend on it: with a
    // profit of 500 and sections of -100 and 50, it shows 450.
    bool any = false;
    for (const T_CF_Row& r : f_cf.Rows) {
      if (static_cast<std::size_t>(r.Section) != s) continue;
      if (!any) Add_Row(rows, "H", "", texts[s].ah, texts[s].lh, {});
      any = true;
      Add_Row(rows, "A", r.Code, r.AName, r.LName, amount(r.Amount), r.Ref_No);
    }
    if (any) Add_Row(rows, "T", "", texts[s].af, texts[s].lf, amount(f_cf.Section_Totals[s]));
    // The operating part closes with its whole figure: the profit and both operating sections.
    if (s == 1)
      Add_Row(rows, "T", "", "صافى التدفق النقدى من عمليات التشغيل", "Net Cash Flow From Operations",
              amount(f_cf.Operations()));
  }
  Add_Row(rows, "T", "", "صافى الزيـادة (النقـص ) فى النقـــد", "Net Amount In Cash Operations", amount(f_cf.Net()));
  Add_Row(rows, "T", "", "رصيد النقد فى بداية الفترة", "Open Balance From Cash Operations", amount(f_cf.Opening_Cash));
  Add_Row(rows, "T", "", "رصـيد النقـد فى نهـاية المــدة", "Close Net Amount From Cash Operations",
          amount(f_cf.Closing_Cash()));
  // The statement checked against the cash accounts themselves: where they differ (an account moved
  // outside every class, the profit account left out), the page says so and names the accounts.
  if (!f_cf.Balanced) {
    Add_Row(rows, "H", "", "القائمة غير متوازنة", "The Statement Does Not Balance", {});
    Add_Row(rows, "T", "", "رصيد حسابات النقدية فى نهاية المدة", "Cash A/Cs Balance At End Date",
            amount(f_cf.Cash_At_End));
    // The statement's closing cash less what the accounts hold: 450 against 430 shows 20, and a
    // negative figure means that the accounts hold more than the statement explains.
    Add_Row(rows, "T", "", "فرق لم تفسره القائمة", "Difference Not Explained",
            amount(f_cf.Closing_Cash() - f_cf.Cash_At_End));
    // A range (or filter) that takes only part of a voucher's lines: the cash of a voucher crossing
    // into other codes is left out, or its other side is.
    if (Round_Num(Local_Amount_Decimals(session_id()), f_cf.Outside_Range) != 0)
      Add_Row(rows, "A", "", "منه: قيود النطاق التي لها سطور خارجه", "Of It: Range's Vouchers With Lines Outside It",
              amount(f_cf.Outside_Range));
    // Accounts without a cash flow class are listed only inside this branch, so a statement that
    // balances does not name them.
    if (!f_cf.Uncounted.empty()) {
      Add_Row(rows, "H", "", "حسابات متحركة بلا تصنيف تدفق", "Moved A/Cs Of No Cash Flow Class", {});
      for (const T_CF_Uncounted& u : f_cf.Uncounted) Add_Row(rows, "A", u.Code, u.AName, u.LName, amount(u.Amount));
    }
  }
  return 0;
}

std::vector<std::string> TR_CASH_FLOW::Header_Lines(bool arabic) const {
  std::vector<std::string> lines =
      Period_Lines(f_criteria.From_Date, f_criteria.To_Date, f_criteria.Posted_Only, f_criteria.Level,
                   Range_Text(f_criteria.Dim_Dict, f_criteria.From_Id, f_criteria.To_Id, arabic), arabic);
  return lines;
}

}  // namespace zyl
