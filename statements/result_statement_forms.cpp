/*
 * Holds the criteria forms and the printed reports for the operational, trading and
 * profit-and-loss statements, the two-sided balance sheet and the suggested budget. A criteria
 * form declares its controls, fills in defaults, checks the input and packs it into a criteria
 * struct. The matching report takes that struct from the criteria form in Read_Criteria, chooses
 * its columns, then in Fill runs the calculation and lays the result out as heading (H), account
 * (A) and total (T) rows. Read_Criteria has to run before Fill and Header_Lines, because both work
 * from the stored criteria. The registration function at the end ties form ids to constructors.
 */
#include "statements/result_statement_forms.h"

#include <algorithm>
#include <map>

#include "controls/combo_box.h"
#include "controls/data_control.h"
#include "database/data_table.h"
#include "dictionary/code_lookups.h"
#include "dictionary/dict_lists.h"
#include "dictionary/periods.h"
#include "forms/form_decl.h"
#include "forms/form_registry.h"
#include "foundation/code_format.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "foundation/numbers.h"
#include "ledger/balances.h"
#include "ledger_reports/criteria_controls.h"
#include "reporting/tables/rep_column.h"
#include "reporting/tables/rep_table.h"
#include "statements/captions.h"
#include "statements/expected_cash.h"
#include "statements/object_statement_forms.h"
#include "statements/summary_statement.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

// Returned by the period check when the from period is greater than the to period. Equal periods
// pass, so a statement of a single period is allowed.
inline constexpr T_Result TO_NOT_ABOVE_FROM = -1222;     // "To Field must be more than From Field"
// A level below 2 is taken as 2 without a word.
inline constexpr T_Result RS_LEVEL_NOT_ABOVE_ZERO = -1215;

// The combined statement's controls; the profit-and-loss form leaves out the comparisons and the
// debit and credit columns.
std::vector<T_Ctrl_Decl> Result_Ctrls(bool pl) {
  // The ids are the keys by which Defaults, Check, Criteria and the report read these controls, so
  // renaming one here means renaming it there as well. The pl flag also picks slightly different
  // captions for the level and the two periods.
  std::vector<T_Ctrl_Decl> ctrls = {
      {.Id = "REP_TYPE", .Kind = dkCombo, .ACaption = "على مستوى", .LCaption = "For"},
      {.Id = "LEVEL_NO", .Kind = dkNum, .ACaption = pl ? "مسـتوى الحســاب المطــلوب" : "مستوى الحساب المطلوب",
       .LCaption = "Up To Level", .Col = 1},
      {.Id = "FROM_ID", .Kind = dkCode, .ACaption = "من", .LCaption = "From", .Row = 1},
      {.Id = "TO_ID", .Kind = dkCode, .ACaption = "إلى", .LCaption = "To", .Row = 1, .Col = 1},
      {.Id = "FROM_ID_NAME", .ACaption = "من وصف", .LCaption = "From Description", .Row = 2},
      {.Id = "TO_ID_NAME", .ACaption = "الى وصف", .LCaption = "To Description", .Row = 2, .Col = 1},
      {.Id = "FROM_PERIOD", .ACaption = "بداية من الفتـرة رقــم",
       .LCaption = pl ? "Starting From Period" : "Starting From Period No.", .Row = 3},
      {.Id = "TO_PERIOD", .ACaption = "حتى نهـاية الفـترة رقــم",
       .LCaption = pl ? "Till The End Of Period" : "Till The End Of Period No.", .Row = 3, .Col = 1},
      {.Id = "FROM_DATE", .Kind = dkDate, .ACaption = "تاريخ بدء الفترة", .LCaption = "Period Starting Date", .Row = 4},
      {.Id = "TO_DATE", .Kind = dkDate, .ACaption = "تاريخ نهـاية الفتـرة", .LCaption = "Period End Date", .Row = 4, .Col = 1},
      {.Id = "INCLUDE_NON_POSTED", .Kind = dkCheck, .ACaption = "يشـمل الحـركة غير المرحلــة",
       .LCaption = "Include Non-Posted Vouchers", .Row = 5},
      {.Id = "INCLUDE_ZERO_BALANCES", .Kind = dkCheck, .ACaption = "يشمل حسابات رصيدها صفر",
       .LCaption = "Include Zero Balances", .Row = 5, .Col = 1},
      {.Id = "SHOW_REF_NO", .Kind = dkCheck, .ACaption = "إظهار رقم الحساب المرجعي", .LCaption = "Show Account Ref. No.",
       .Row = 6},
  };
  // The report tests for profit and loss again before it shows the budget, last-year, debit and
  // credit columns. Adding one of these controls to the profit-and-loss form would therefore not
  // be enough to make its column appear.
  if (!pl) {
    const std::vector<T_Ctrl_Decl> more = {
        {.Id = "INCLUDE_TRANS_DEBIT_CREDIT", .Kind = dkCheck, .ACaption = "يشمل دائن و مدين الحركة",
         .LCaption = "Include Transaction Debit and Credit", .Row = 6, .Col = 1},
        {.Id = "BUDGET_COMPARE", .Kind = dkCheck, .ACaption = "مقارن مع الموازنــــة", .LCaption = "Comparative With Budget",
         .Row = 7},
        {.Id = "LAST_YEAR_COMPARE", .Kind = dkCheck, .ACaption = "مقارن مع العام الماضـى",
         .LCaption = "Comparative With Last Year", .Row = 7, .Col = 1},
    };
    ctrls.insert(ctrls.end(), more.begin(), more.end());
  }
  // The title and the hint have fixed rows, 8 and 9, whichever set of controls came before. In the
  // profit-and-loss form row 7 is therefore left without a control.
  ctrls.push_back({.Id = "REPORTTITLE_EDIT", .ACaption = "عنوان التقرير", .LCaption = "Report Title", .Row = 8, .Span = 2});
  ctrls.push_back({.Id = "Non_Posted_Hint", .Kind = dkLabel, .ACaption = "التقرير يشمل القيود الغير مرحلة",
                   .LCaption = "Include Non-Posted Vouchers", .Row = 9, .Span = 2, .Caption_Width = 400});
  return ctrls;
}

// Returns the stored declaration for a form id, building it on the first request. The captions and
// pl count on that first call alone: a later call with the same id gets the stored declaration
// whatever else it passes, so two forms must not share an id.
const T_Form_Decl& Result_Decl(const char* id, const char* acaption, const char* lcaption, bool pl) {
  // One declaration per form id, kept for the program's life: the controls refer to it.
  static std::map<std::string, T_Form_Decl> decls;
  // try_emplace leaves an existing entry untouched and reports through added whether it made a new
  // one. Nodes of a std::map do not move, so references handed out earlier stay valid when further
  // ids are added.
  auto [it, added] = decls.try_emplace(id);
  if (added)
    it->second = T_Form_Decl{.Id = id, .ACaption = acaption, .LCaption = lcaption, .Width = 760, .Columns = 2,
                             .Caption_Width = 175, .Ctrls = Result_Ctrls(pl)};
  return it->second;
}

// Built once, on first use, and returned by reference to the same static object. TO_MONTH serves
// to propose the date in Defaults; Check and Criteria read the statement's date from TO_DATE.
const T_Form_Decl& T_Balance_Sheet_Decl() {
  static const T_Form_Decl decl{
      .Id = "Q_T_BALANCE_SHEET", .ACaption = "طباعـة الميزانيــة العـامـة", .LCaption = "Balance Sheet Printing Report",
      .Width = 760, .Columns = 2, .Caption_Width = 175,
      .Ctrls = {
          {.Id = "REP_TYPE", .Kind = dkCombo, .ACaption = "على مستوى", .LCaption = "For"},
          {.Id = "ID_CODE", .Kind = dkCode, .ACaption = "الرقم", .LCaption = "Code", .Col = 1},
          {.Id = "ID_NAME", .ACaption = "الوصف", .LCaption = "Description", .Row = 1, .Col = 1},
          {.Id = "TO_MONTH", .Kind = dkDate, .ACaption = "إلى شهر", .LCaption = "To Month", .Row = 2},
          {.Id = "TO_DATE", .Kind = dkDate, .ACaption = "حتى تاريخ ", .LCaption = "To Date", .Row = 2, .Col = 1},
          {.Id = "LEVEL_NO", .Kind = dkNum, .ACaption = "مستوى الحساب ", .LCaption = "Up To Level", .Row = 3},
          {.Id = "INCLUDE_NON_POSTED", .Kind = dkCheck, .ACaption = "يشـمل الحـركة غير المرحلــة  ",
           .LCaption = "Include Non-Posted Vouchers", .Row = 3, .Col = 1},
          {.Id = "COMPARE_WITH_LAST_YEAR", .Kind = dkCheck, .ACaption = "مقارن بالعام الماضي",
           .LCaption = "Comparative with prev. Year", .Row = 4},
          {.Id = "INCLUDE_ZERO_BALANCES", .Kind = dkCheck, .ACaption = "يشمل حسابات رصيدها صفر",
           .LCaption = "Include Zero Balances ", .Row = 4, .Col = 1},
          {.Id = "SHOW_REF_NO", .Kind = dkCheck, .ACaption = "إظهار رقم الحساب المرجعي", .LCaption = "Show Account Ref. No.",
           .Row = 5},
          {.Id = "REPORTTITLE_EDIT", .ACaption = "عنوان التقرير", .LCaption = "Report Title", .Row = 6, .Span = 2},
          {.Id = "Non_Posted_Hint", .Kind = dkLabel, .ACaption = "التقرير يشمل القيود الغير مرحلة",
           .LCaption = "Include Non-Posted Vouchers", .Row = 7, .Span = 2, .Caption_Width = 400},
      }};
  return decl;
}


// Built once, on first use. The ids PERCENT_1 to PERCENT_6 are put together from a running number
// in Defaults and Criteria, so the numbering has to stay unbroken and in step with the loops
// there.
const T_Form_Decl& Balance_Percent_Decl() {
  static const T_Form_Decl decl{
      .Id = "Q_GL_BALANCE_PERCENT", .ACaption = "تقرير مقترح موازنة تقديرية", .LCaption = "Suggested Budgeting Report",
      .Width = 760, .Columns = 2, .Caption_Width = 175,
      .Ctrls = {
          {.Id = "DATE_COMBO", .Kind = dkCombo, .ACaption = "نوع التاريخ", .LCaption = "Date Type"},
          {.Id = "FROM_DATE", .Kind = dkDate, .ACaption = "من تاريخ", .LCaption = "From Date", .Row = 1},
          {.Id = "TO_DATE", .Kind = dkDate, .ACaption = "إلى تاريخ", .LCaption = "To Date", .Row = 1, .Col = 1},
          {.Id = "LEVEL_NO", .Kind = dkNum, .ACaption = "رقم المستوى", .LCaption = "Level No", .Row = 2},
          {.Id = "PRINT_PROFIT", .Kind = dkCheck, .ACaption = "يشمل أرباح الفترة", .LCaption = "Include Period Profit",
           .Row = 2, .Col = 1},
          {.Id = "INCLUDE_REVENUE_ACTIVITY", .Kind = dkCheck, .ACaption = "يشمل إيرادات النشاط",
           .LCaption = "Include Revenue Activity", .Row = 3},
          {.Id = "INCLUDE_REVENUE_NON_ACTIVITY", .Kind = dkCheck, .ACaption = "يشمل إيرادات غير النشاط",
           .LCaption = "Include Revenue Non Activity", .Row = 3, .Col = 1},
          {.Id = "INCLUDE_EXPENSES_ACTIVITY", .Kind = dkCheck, .ACaption = "يشمل مصروفات النشاط",
           .LCaption = "Include Expenses Activity", .Row = 4},
          {.Id = "INCLUDE_EXPENSES_NON_ACTIVITY", .Kind = dkCheck, .ACaption = "يشمل مصروفات غير النشاط",
           .LCaption = "Include Expenses Non Activity", .Row = 4, .Col = 1},
          {.Id = "INCLUDE_ASSETS", .Kind = dkCheck, .ACaption = "يشمل الأصول", .LCaption = "Include Assets", .Row = 5},
          {.Id = "INCLUDE_LIABILITIES", .Kind = dkCheck, .ACaption = "يشمل الخصوم", .LCaption = "Include Liabilities",
           .Row = 5, .Col = 1},
          {.Id = "INCLUDE_ZERO_BALANCE", .Kind = dkCheck, .ACaption = "يشمل الرصيد صفر", .LCaption = "Include Zero Balance",
           .Row = 6},
          {.Id = "HAS_BUDGET_ONLY", .Kind = dkCheck, .ACaption = "من له موازنة تقديرية فقط", .LCaption = "Has Budget Only",
           .Row = 6, .Col = 1},
          {.Id = "PERCENT_1", .Kind = dkNum, .ACaption = "النسبة 1", .LCaption = "Percent 1", .Row = 7},
          {.Id = "PERCENT_2", .Kind = dkNum, .ACaption = "النسبة 2", .LCaption = "Percent 2", .Row = 7, .Col = 1},
          {.Id = "PERCENT_3", .Kind = dkNum, .ACaption = "النسبة 3", .LCaption = "Percent 3", .Row = 8},
          {.Id = "PERCENT_4", .Kind = dkNum, .ACaption = "النسبة 4", .LCaption = "Percent 4", .Row = 8, .Col = 1},
          {.Id = "PERCENT_5", .Kind = dkNum, .ACaption = "النسبة 5", .LCaption = "Percent 5", .Row = 9},
          {.Id = "PERCENT_6", .Kind = dkNum, .ACaption = "النسبة 6", .LCaption = "Percent 6", .Row = 9, .Col = 1},
          {.Id = "REPORTTITLE_EDIT", .ACaption = "عنوان التقرير", .LCaption = "Report Title", .Row = 10, .Span = 2},
      }};
  return decl;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Criteria forms

TOperational_Trading_Statement::TOperational_Trading_Statement(platform::Component* owner)
    : TOperational_Trading_Statement(owner,
                                     Result_Decl("OPERATIONAL_TRADING_STATEMENT", "قائمة التشغيل والمتاجرة",
                                                 "Operation Statement Report", false),
                                     "OPERATIONAL_TRADING_REPORT", T_Result_Member::rmOper_Trading) {}

// The constructor that the variants go through. The declaration decides the controls, ro_form_id
// names the report form as it is registered below, and member travels through Criteria to the
// calculation and the report, where it tells profit and loss from the others.
TOperational_Trading_Statement::TOperational_Trading_Statement(platform::Component* owner, const T_Form_Decl& decl,
                                                               std::string_view ro_form_id, T_Result_Member member)
    : TQ_Statement(owner, decl, ro_form_id), f_member(member) {
  // The period's days are the periods' own: shown, not typed.
  for (const char* id : {"FROM_DATE", "TO_DATE", "FROM_ID_NAME", "TO_ID_NAME"})
    if (O_Control* c = Ctrl(id)) c->Disable_Org_Ctrl();
}

void TOperational_Trading_Statement::Add_Filter_List() { Offer_Line_Dicts(); }

// Defaults writes this text into the report title edit. The operational, trading and
// profit-and-loss forms each supply their own wording.
std::string TOperational_Trading_Statement::First_Title() const {
  return Language() == T_Language::ARABIC ? "قائمة التشغيل و المتاجرة" : "Operational / Trading Statement";
}

// The base defaults run first so that the values set here are the ones that remain. If the session
// has no general ledger periods, the period and date controls stay as the base left them, while
// the flags and the title are still set.
void TOperational_Trading_Statement::Defaults() {
  TQ_Statement::Defaults();
  Fill_Dimension_Combo(Ctrl("REP_TYPE"), session_id());
  // The open periods: the first and the last, their first and last days.
  if (o_periods_basic* p = get_session_periods(session_id(), "GL")) {
    Set("FROM_PERIOD", Three_Digits(p->First_Open()));
    Set("TO_PERIOD", Three_Digits(p->Last_Open()));
    std::string from, to;
    // The periods are read back from the controls just filled, so the dates shown belong to the
    // periods shown. The date controls are touched only when the lookup returns 0; otherwise they
    // keep what they had.
    if (Period_Range_Dates(session_id(), Text("FROM_PERIOD"), Text("TO_PERIOD"), from, to) == 0) {
      Set("FROM_DATE", from);
      Set("TO_DATE", to);
    }
  }
  Set("INCLUDE_NON_POSTED", "0");
  Set("INCLUDE_ZERO_BALANCES", "1");
  Set("REPORTTITLE_EDIT", First_Title());
}

// Tests in order the level, the order of the periods, the periods themselves and the range of
// codes, and returns the first failure. Criteria relies on this having passed, because it does not
// look at the result of its own period lookup.
T_Result TOperational_Trading_Statement::Check() const {
  // A level that is not above zero is let through on purpose, since Criteria raises it to 2: an
  // entered 0 gives a statement at level 2. Other level errors stop the check here.
  if (const T_Result level = Check_Level(true); level != 0 && level != RS_LEVEL_NOT_ABOVE_ZERO) return level;
  const std::string from = Text("FROM_PERIOD"), to = Text("TO_PERIOD");
  // The order is tested only when both periods are filled in; an empty one is left for the period
  // lookup below to judge. Both sides go through Number and Three_Digits, so 2 and 002 count as
  // the same period.
  if (!from.empty() && !to.empty() && Three_Digits(Number("FROM_PERIOD")) > Three_Digits(Number("TO_PERIOD")))
    return TO_NOT_ABOVE_FROM;
  std::string d1, d2;
  // The lookup is made for its result code alone. The two dates are dropped here, and Criteria
  // fetches them again when it builds the struct.
  if (const T_Result periods = Period_Range_Dates(session_id(), from, to, d1, d2); periods != 0) return periods;
  return Check_Range_Codes();
}

// Fills empty periods in before the shared check, so that check, and Criteria after it, read
// complete values from the controls. The filled values stay visible in the form, and a period the
// user typed is left alone.
T_Result TProfit_And_Losses_Query::Check() const {
  // An empty period is the first or the last open one.
  if (o_periods_basic* p = get_session_periods(session_id(), "GL")) {
    // Check is const but has to write to the controls. The cast is well defined because the
    // registered maker creates the form as a non-const object.
    auto* self = const_cast<TProfit_And_Losses_Query*>(this);
    if (Text("FROM_PERIOD").empty()) self->Set("FROM_PERIOD", Three_Digits(p->First_Open()));
    if (Text("TO_PERIOD").empty()) self->Set("TO_PERIOD", Three_Digits(p->Last_Open()));
  }
  // This has to come after the filling above; otherwise the shared check would still see the empty
  // periods.
  return TOperational_Trading_Statement::Check();
}

// Turns the controls into the struct that the report keeps and hands to the calculation. It
// expects Check to have passed: the dates come from a period lookup whose result code is not
// examined here.
T_RS_Criteria TOperational_Trading_Statement::Criteria() const {
  T_RS_Criteria c;
  c.Member = f_member;
  c.From_Period = Three_Digits(Number("FROM_PERIOD"));
  c.To_Period = Three_Digits(Number("TO_PERIOD"));
  Period_Range_Dates(session_id(), c.From_Period, c.To_Period, c.From_Date, c.To_Date);
  c.Level = std::max(2, Number("LEVEL_NO"));  // a level below 2 becomes 2
  // The control asks whether to include unposted vouchers while the criterion asks for posted ones
  // only, hence the negation: an unticked box gives Posted_Only true.
  c.Posted_Only = !Flag("INCLUDE_NON_POSTED");
  c.Dim_Field = Combo_Buffer(Ctrl("REP_TYPE"), true);
  c.Dim_Dict = Rep_Type_Dict();
  // The code range has a meaning only within a chosen dimension. With none chosen From_Id and
  // To_Id stay empty, even if codes are still standing in the controls, so leftovers do not narrow
  // the statement.
  if (!c.Dim_Field.empty()) {
    c.From_Id = Text("FROM_ID");
    c.To_Id = Text("TO_ID");
  }
  c.Budget = Flag("BUDGET_COMPARE");
  c.Last_Year = Flag("LAST_YEAR_COMPARE");
  c.Include_Zero = Flag("INCLUDE_ZERO_BALANCES");
  // The Extra_Obj calls are made through a non-const pointer because Criteria itself is const. The
  // lines and their values are taken one after the other from the same form, so they describe the
  // same state of its filters.
  c.Object_Lines = const_cast<TOperational_Trading_Statement*>(this)->Extra_Obj_SQL();
  c.Object_Values = const_cast<TOperational_Trading_Statement*>(this)->Extra_Obj_Values();
  return c;
}

// The index is ignored, so one wording serves whatever choice was made. The item follows the
// Arabic text but precedes the English: an litem of "Branch" gives "Branch Operational / Trading
// Statement ".
void TOperational_Trading_Statement::Titles(int, const std::string& aitem, const std::string& litem, std::string& a,
                                            std::string& l) const {
  a = "قائمة تشغيل  ومتاجرة " + aitem;
  l = litem + " Operational / Trading Statement ";
}

// Passing false to Result_Decl keeps the comparison, debit and credit controls. Defaults, Check
// and Criteria are the shared ones; the form's own parts are its declaration, report id, member
// and titles.
TOperational_Statement::TOperational_Statement(platform::Component* owner)
    : TOperational_Trading_Statement(owner,
                                     Result_Decl("Operational_Statement", "قائمة التشغيل", "Operational Statement", false),
                                     "Operational_Report", T_Result_Member::rmOperational) {}

// The statement of the operational accounts alone is titled so (not as the combined one).
std::string TOperational_Statement::First_Title() const {
  return Language() == T_Language::ARABIC ? "قائمة التشغيل" : "Operational Statement";
}

void TOperational_Statement::Titles(int, const std::string& aitem, const std::string& litem, std::string& a,
                                    std::string& l) const {
  a = "قائمة التشغيل   " + aitem;
  l = litem + " Operational Statement ";
}

TTrading_Statement::TTrading_Statement(platform::Component* owner)
    : TOperational_Trading_Statement(owner, Result_Decl("Trading_Statement", "قائمة المتاجرة", "Trading Statement", false),
                                     "Trading_Report", T_Result_Member::rmTrading) {}

std::string TTrading_Statement::First_Title() const {
  return Language() == T_Language::ARABIC ? "قائمة المتاجرة" : "Trading Statement";
}

// Choices 1 and 2 have fixed wordings that leave the item texts out. Other indexes build the title
// from the item, as the sibling statements do.
void TTrading_Statement::Titles(int index, const std::string& aitem, const std::string& litem, std::string& a,
                                std::string& l) const {
  if (index == 1) {
    a = "قائمة  المتاجرة  لمركز تكلفة";
    l = "Trading Statement For Cost Center";
  } else if (index == 2) {
    a = "قائمة المتاجرة  لنشاط / مشروع ";
    l = "Trading Statement For Activity/Project";
  } else {
    // The other choices name the statement as trading too, not as the combined one.
    a = "قائمة المتاجرة " + aitem;
    l = litem + " Trading Statement ";
  }
}

// Passing true to Result_Decl leaves out the comparison, debit and credit controls. The member
// rmProfit_Loss is what the report later tests to add the opening result line and to call the last
// line net instead of gross.
TProfit_And_Losses_Query::TProfit_And_Losses_Query(platform::Component* owner)
    : TOperational_Trading_Statement(owner,
                                     Result_Decl("PROFIT_AND_LOSSES_QUERY", "قائمة الأرباح والخسائر",
                                                 "Profit And Losses Statement", true),
                                     "PROFIT_AND_LOSSES_REPORT", T_Result_Member::rmProfit_Loss) {}

std::string TProfit_And_Losses_Query::First_Title() const {
  return Language() == T_Language::ARABIC ? "قائمة الأرباح و الخسائر" : "Profit and Losses Statement";
}

void TProfit_And_Losses_Query::Titles(int, const std::string& aitem, const std::string& litem, std::string& a,
                                      std::string& l) const {
  a = "قائمة الأرباح و الخسائر " + aitem;
  l = litem + " Profit and Losses Statement  ";
}

// --- T-form balance sheet

TQ_T_Balance_Sheet::TQ_T_Balance_Sheet(platform::Component* owner)
    : TQ_Statement(owner, T_Balance_Sheet_Decl(), "R_T_Balance_Sheet") {}

// The base defaults run first so that the proposals made here are the ones that remain. LEVEL_NO
// and ID_CODE are not set here, so they start as the base leaves them.
void TQ_T_Balance_Sheet::Defaults() {
  TQ_Statement::Defaults();
  Fill_Scope_Combo(Ctrl("REP_TYPE"));
  // The statement's date: the last day of the last open period's month.
  if (O_Month_EDIT* to = Month("TO_MONTH")) To_Month_Days(*to);
  Set("INCLUDE_ZERO_BALANCES", "1");
  Set("INCLUDE_NON_POSTED", "0");
  Propose_Title("قائمة الموقف المالى الميزانية العمومية ", "Balance Sheet");
}

// The choice alone decides the wording: 1 names the cost center, 2 the activity or project, and
// other values give the plain balance sheet title. The item texts are not used.
void TQ_T_Balance_Sheet::Titles(int index, const std::string&, const std::string&, std::string& a,
                                std::string& l) const {
  a = index == 1   ? "قائمة الموقف المالى الميزانية العمومية  لمركز تكلفة"
      : index == 2 ? "قائمة الموقف المالى الميزانية العمومية لنشاط / مشروع "
                   : "قائمة الموقف المالى الميزانية العمومية ";
  l = index == 1 ? "Balance Sheet For Cost Center" : index == 2 ? "Balance Sheet For Activity/Project" : "Balance Sheet";
}

// Unlike the trading statements, this form excuses no level error, because Criteria passes the
// level on unchanged instead of raising it. The scope's code is tested next, and last that a date
// is present.
T_Result TQ_T_Balance_Sheet::Check() const {
  if (const T_Result level = Check_Level(false); level != 0) return level;
  if (const T_Result code = Check_Scope_Code(); code != 0) return code;
  return Text("TO_DATE").empty() ? INVALID_DATE : 0;
}

T_T_BS_Criteria TQ_T_Balance_Sheet::Criteria() const {
  T_T_BS_Criteria c;
  c.To_Date = Text("TO_DATE");
  c.Level = Number("LEVEL_NO");
  c.Posted_Only = !Flag("INCLUDE_NON_POSTED");
  c.Include_Zero = Flag("INCLUDE_ZERO_BALANCES");
  c.Last_Year = Flag("COMPARE_WITH_LAST_YEAR");
  // The combo's stored text becomes a number, loses its fraction and is held within 0 to 2 before
  // the cast, so the scope cannot fall outside that range: a 7 would become 2 and a -1 would
  // become 0.
  c.Scope = static_cast<T_Stmt_Scope>(std::clamp(static_cast<int>(Str2Num(Combo_Buffer(Ctrl("REP_TYPE")))), 0, 2));
  c.Id_Code = Text("ID_CODE");
  c.Object_Lines = const_cast<TQ_T_Balance_Sheet*>(this)->Extra_Obj_SQL();
  c.Object_Values = const_cast<TQ_T_Balance_Sheet*>(this)->Extra_Obj_Values();
  return c;
}

// ---------------------------------------------------------------------------------------------
// Report forms

TOperational_Trading_Report::TOperational_Trading_Report(platform::Component* owner, std::string_view id)
    : TR_Statement(owner, id,
                   {{"OPEN_BALANCE_1", "رصـيدأول المدة", "Open Balance "},
                    {"TRANS_DEBIT_1", "رصيد الحـركة(مدين)", "Transaction Debit"},
                    {"TRANS_CREDIT_1", "رصيد الحـركة(دائن)", "Transaction Credit"},
                    {"TRANS_BALANCE_1", "رصيد حـركة الفترة", "Period transaction "},
                    {"CLOSE_BALANCE_1", "رصـيد أخـر المدة", "Close Balance"},
                    {"BUDGET", "الموازنة", "Budget"},
                    {"LAST_YEAR", "رصيدالعام الماضى", "Last Year Bal."}}) {}

// The cast is to the shared base, so this one method reads the criteria of the combined,
// operational, trading and profit-and-loss forms alike. If the requesting form is of another kind,
// the criteria keep the values they had.
void TOperational_Trading_Report::Read_Criteria() {
  if (auto* q = dynamic_cast<TOperational_Trading_Statement*>(RQForm())) f_criteria = q->Criteria();
  const bool pl = f_criteria.Member == T_Result_Member::rmProfit_Loss;
  // The columns (and their headers) are chosen here, before the table places them.
  Show_Column("REF_NO", Get_Control_aslogic("SHOW_REF_NO") == LOGIC_TRUE);
  // These two switches affect display alone. Fill puts the debit and credit amounts in the account
  // rows whether or not the columns are shown.
  for (const char* id : {"TRANS_DEBIT_1", "TRANS_CREDIT_1"})
    Show_Column(id, !pl && Get_Control_aslogic("INCLUDE_TRANS_DEBIT_CREDIT") == LOGIC_TRUE);
  // The tests match those in the amounts helper of Fill: a budget or last-year column that is
  // hidden here gets no figures there either. The two places have to change together.
  Show_Column("BUDGET", !pl && f_criteria.Budget);
  Show_Column("LAST_YEAR", !pl && f_criteria.Last_Year);
}

// Walks the calculated rows once, in the order they come, and opens and closes headings whenever
// the group or a parent changes. The rows must arrive with equal groups and parents side by side;
// one that returned after another had come between would be headed and totalled a second time.
T_Result TOperational_Trading_Report::Fill(O_Data_Table& rows) {
  // On a failure the code is passed back before any row has been added.
  const T_Result result = Result_Statement(session_id(), f_criteria, f_rs);
  if (result != 0) return result;
  const bool pl = f_criteria.Member == T_Result_Member::rmProfit_Loss;
  using T_Amounts = std::vector<std::pair<std::string, long double>>;
  // Every balance under the sign rule of its group: revenues turned round. The movement's debit and
  // credit are amounts of their side, printed as they are (a revenue's credit turned round read as a
  // negative credit).
  const auto amounts = [&](const std::string& group, const T_Trans_Balance& open, const T_Trans_Balance& trans,
                           const T_Trans_Balance& budget, const T_Trans_Balance& last_year) {
    // The closing balance is worked out here, and the sign rule is applied after the addition. A
    // revenue account with an opening balance of -500 and a movement of -200 prints 500, 200 and
    // 700.
    T_Amounts a = {{"OPEN_BALANCE_1", Adjust_Group_Sign(group, open.Balance)},
                   {"TRANS_BALANCE_1", Adjust_Group_Sign(group, trans.Balance)},
                   {"CLOSE_BALANCE_1", Adjust_Group_Sign(group, open.Balance + trans.Balance)},
                   {"TRANS_DEBIT_1", trans.Debit},
                   {"TRANS_CREDIT_1", trans.Credit}};
    // An amount left out here is missing from the parent and group sums as well, since those are
    // built from the ids found in this list.
    if (f_criteria.Budget && !pl) a.emplace_back("BUDGET", Adjust_Group_Sign(group, budget.Balance));
    if (f_criteria.Last_Year && !pl) a.emplace_back("LAST_YEAR", Adjust_Group_Sign(group, last_year.Balance));
    return a;
  };
  // The profit-and-loss statement opens with the operational and trading result.
  if (pl) {
    // The activity balances are negated so that a credit result reads as a profit: -1000 open and
    // -250 movement print as 1000, 250 and 1250. The line is written before the first group and is
    // not added to group_sums, so the revenue total does not contain it.
    Add_Row(rows, "T", "", Get_Profit_Caption(session_id(), 0, "مجمل ", "Total ", "", ""),
            Get_Profit_Caption(session_id(), 1, "مجمل ", "Total ", "", ""),
            {{"OPEN_BALANCE_1", -f_rs.Activity_Open.Balance},
             {"TRANS_BALANCE_1", -f_rs.Activity_Trans.Balance},
             {"CLOSE_BALANCE_1", -(f_rs.Activity_Open.Balance + f_rs.Activity_Trans.Balance)}});
  }
  // Groups, outermost first: the account group (revenues, expenses), the parent two levels up (from
  // level 4), the parent one level up (from level 3); each headed by its parent's names and closed
  // by its sums. A row at a parent's own level stands outside it.
  struct T_Open {
    // The code identifies the parent when the next row is compared with it, the names are kept for
    // its total line, and sums gathers the amounts by column id.
    std::string code, aname, lname;
    std::map<std::string, long double> sums;
  };
  // Used as a stack with the outermost parent first. It never holds more than two, because a row
  // asks for at most two parents.
  std::vector<T_Open> open;
  // Closes parents from the innermost outwards until depth of them remain, printing a total for
  // each. The total is written before the pop because g refers to the element that the pop
  // destroys.
  const auto close_to = [&](std::size_t depth) {
    while (open.size() > depth) {
      T_Open& g = open.back();
      Add_Row(rows, "T", "", "إجمالى " + g.aname, "Total Of " + g.lname, {g.sums.begin(), g.sums.end()});
      open.pop_back();
    }
  };
  std::string group;
  std::map<std::string, long double> group_sums;
  // Closes the parents still open first, so their totals stand above the total of the group. An
  // empty group name is the state before the first row, when there is nothing to total.
  const auto close_group = [&] {
    close_to(0);
    if (group.empty()) return;
    // Group "2" is captioned as revenue; whatever other code arrives gets the expenses caption.
    Add_Row(rows, "T", "", group == "2" ? "إجمـالـى الإيـرادات" : "إجمـالـى المصـروفـات",
            group == "2" ? "Total Of revenue" : "Total Of Expenses", {group_sums.begin(), group_sums.end()});
    group_sums.clear();
  };
  const int level = f_criteria.Level;
  for (const T_RS_Row& r : f_rs.Rows) {
    if (r.Acc.Group != group) {
      // The old group has to be closed before its name is replaced, because the caption of its
      // total depends on that name. It also empties the stack, so the new group starts with fresh
      // headings even if a parent code were the same.
      close_group();
      group = r.Acc.Group;
    }
    // Lists the parents this row belongs under, outermost first. At level 4, a level-4 account
    // passes both tests (4 > 2 and 4 > 3) and gets two parents; a level-3 account passes only the
    // first and gets the outer one; a level-2 account gets none. A parent without a name in either
    // language is left out.
    std::vector<T_Open> wanted;
    // A parent stands above the row's own level only (a detail account of a shallower branch has none).
    if (level >= 4 && r.Acc.Level > level - 2 && !r.Group_Code2.empty() && r.Group_Code2 != r.Acc.Code &&
        !(r.Group2_LName.empty() && r.Group2_AName.empty()))
      wanted.push_back({r.Group_Code2, r.Group2_AName, r.Group2_LName, {}});
    // The comparison with Group_Code2 matters when both codes name the same parent, which would
    // otherwise be headed and totalled twice, one inside the other.
    if (level >= 3 && r.Acc.Level > level - 1 && !r.Group_Code1.empty() && r.Group_Code1 != r.Acc.Code && r.Group_Code1 != r.Group_Code2 &&
        !(r.Group1_LName.empty() && r.Group1_AName.empty()))
      wanted.push_back({r.Group_Code1, r.Group1_AName, r.Group1_LName, {}});
    // Counts how many parents, from the outside in, the row shares with those already open. With A
    // and B open and A and C wanted the count is 1: B is closed with its total, C is opened, and A
    // goes on gathering.
    std::size_t same = 0;
    while (same < open.size() && same < wanted.size() && open[same].code == wanted[same].code) ++same;
    close_to(same);
    // The new parents are headed from the outside in and start with empty sums. After this loop
    // the stack holds exactly the parents this row wants.
    for (std::size_t k = same; k < wanted.size(); ++k) {
      Add_Row(rows, "H", "", wanted[k].aname, wanted[k].lname, {});
      open.push_back(wanted[k]);
    }
    const T_Amounts a = amounts(r.Acc.Group, r.Open, r.Trans, r.Budget, r.Last_Year);
    // The adding comes after the closing and opening above, so the row counts towards its own
    // parents and not towards those just closed. The amounts already carry their printed sign, so
    // the totals need no further turning.
    for (T_Open& o : open)
      for (const auto& [id, value] : a) o.sums[id] += value;
    for (const auto& [id, value] : a) group_sums[id] += value;
    Add_Row(rows, "A", r.Acc.Code, r.Acc.AName, r.Acc.LName, a, r.Acc.Ref_No);
  }
  // No following row announces the end of the last group, so it is closed here. With no rows the
  // call prints nothing.
  close_group();
  // The last line: every row's figures (and the first line's) as a profit.
  T_Trans_Balance open_total = f_rs.Open, trans_total = f_rs.Trans;
  // The totals are copied, so the calculated result stays as it was. Only the balance is replaced
  // by the net figure; the debit and credit remain the sums of their sides.
  open_total.Balance = f_rs.Net_Open();
  trans_total.Balance = f_rs.Net_Trans();
  const char* aprefix = pl ? " صافى " : " مجمل ";
  const char* lprefix = pl ? " Net " : "Total ";
  // The totals go through the sign rule of the revenue group, which makes a surplus of credits
  // print as a positive profit. The caption is fetched once for each language.
  Add_Row(rows, "T", "", Get_Profit_Caption(session_id(), 0, aprefix, lprefix, "", ""),
          Get_Profit_Caption(session_id(), 1, aprefix, lprefix, "", ""),
          amounts("2", open_total, trans_total, f_rs.Budget, f_rs.Last_Year));
  return 0;
}

// Built from the stored criteria instead of the controls, so the heading describes the figures
// printed even if the criteria form has been changed since.
std::vector<std::string> TOperational_Trading_Report::Header_Lines(bool arabic) const {
  return Period_Lines(f_criteria.From_Date, f_criteria.To_Date, f_criteria.Posted_Only, f_criteria.Level,
                      Range_Text(f_criteria.Dim_Dict, f_criteria.From_Id, f_criteria.To_Id, arabic), arabic);
}

// --- T-form balance sheet

TR_T_Balance_Sheet::TR_T_Balance_Sheet(platform::Component* owner)
    : TR_Statement(owner, "R_T_Balance_Sheet",
                   {{"BALANCE_1", "الرصـيد", "Balance "},
                    {"PREV_BALANCE_1", "العام السابق", "Prev Year"},
                    {"BALANCE_2", "الرصـيد", "Balance "},
                    {"PREV_BALANCE_2", "العام السابق", "Prev. Year"}}) {
  // The base constructor has already made the common columns and the four amount columns. The body
  // adapts the first half for the assets and adds the separator and the liabilities' code,
  // reference and name columns.
  o_rep_table& t = *Data_Table();
  // The first half's columns are the common ones, captioned for the assets.
  if (O_Rep_Column* name = t.Column("ACCOUNT_NAME")) {
    name->Caption.Assign("حســابات الأصول", "Assets Accounts");
    name->Width = 180;
  }
  if (O_Rep_Column* code = t.Column("ACCOUNT_ID")) code->Width = 95;
  // The gap between the two halves. Fill adds a field of this name to the rows but puts no text in
  // it.
  auto* separator = t.Add_Column<O_Rep_Text_Column>("SEPARATOR_COL");
  separator->Fld_Name_Arab = "SEPARATOR";
  separator->Fld_Name_Latin = "SEPARATOR";
  separator->order = 7;
  separator->Width = 12;
  auto* code = t.Add_Column<O_Rep_ID_Column>("ACCOUNT_ID_2");
  code->Fld_Name("ACCOUNT_ID_2");
  code->Caption.Assign("رقــم الحســـاب", "Account Id.");
  // Orders 10 to 14 place the second half after the separator's 7: code, reference number, name,
  // balance and previous balance. A column added to this half needs an order within that run.
  code->order = 10;
  code->Width = 95;
  auto* ref = t.Add_Column<O_Rep_ID_Column>("REF_NO_2");
  ref->Fld_Name("REF_NO_2");
  ref->Caption.Assign("رقم الحساب المرجعي", "Account Ref. No.");
  ref->order = 11;
  ref->Width = 70;
  // Starts hidden; Read_Criteria switches it together with the reference column of the first half.
  ref->Hide_Item();
  auto* name = t.Add_Column<O_Rep_Text_Column>("ACCOUNT_NAME_2");
  // The name column has a separate field for each language, and Fill writes both, whereas the code
  // columns use one field for both languages.
  name->Fld_Name_Arab = "ANAME_2";
  name->Fld_Name_Latin = "LNAME_2";
  name->Caption.Assign("حســابات الخصوم ورأس المال", "Liability and Capitals Accounts");
  name->order = 12;
  name->Width = 180;
  // The base made these two together with the first half's amounts, so they are moved behind the
  // liabilities' names here.
  if (O_Rep_Column* c = t.Column("BALANCE_2")) c->order = 13;
  if (O_Rep_Column* c = t.Column("PREV_BALANCE_2")) c->order = 14;
}

// The reference and previous-year columns are switched in pairs, so both halves show the same set
// of columns. If the requesting form is of another kind, the earlier criteria stay in force.
void TR_T_Balance_Sheet::Read_Criteria() {
  if (auto* q = dynamic_cast<TQ_T_Balance_Sheet*>(RQForm())) f_criteria = q->Criteria();
  const bool ref = Get_Control_aslogic("SHOW_REF_NO") == LOGIC_TRUE;
  Show_Column("REF_NO", ref);
  Show_Column("REF_NO_2", ref);
  Show_Column("PREV_BALANCE_1", f_criteria.Last_Year);
  Show_Column("PREV_BALANCE_2", f_criteria.Last_Year);
}

// Sets the two halves side by side: line i of the assets shares a printed row with line i of the
// liabilities, purely by position. The pairing says nothing about a relation between the two
// accounts.
T_Result TR_T_Balance_Sheet::Fill(O_Data_Table& rows) {
  const T_Result result = T_Form_Balance_Sheet(session_id(), f_criteria, f_bs);
  if (result != 0) return result;
  // The common rows have no fields for the second half, so they are added before the first
  // Set_Text needs them. The index test keeps a field that is already there from being added
  // again.
  for (const char* id : {"ACCOUNT_ID_2", "REF_NO_2", "ANAME_2", "LNAME_2", "SEPARATOR"})
    if (rows.Get_Col_Index(id) < 0) rows.Add_text_Column(id);
  const bool prev = f_criteria.Last_Year;
  // A half's line: the account's figure (the liabilities turned round), or a parent's subtotal.
  const auto names = [](const T_T_Line& l, bool arabic) {
    return l.Subtotal ? (arabic ? "إجمالي - " + l.AName : "Total - " + l.LName) : (arabic ? l.AName : l.LName);
  };
  const std::vector<T_T_Line>& assets = f_bs.Halves[0];
  const std::vector<T_T_Line>& liabilities = f_bs.Halves[1];
  // The longer half sets the number of rows, and the shorter one leaves its side blank. With 5
  // asset lines and 3 liability lines there are 5 rows, the last two without a right side.
  for (std::size_t i = 0; i < std::max(assets.size(), liabilities.size()); ++i) {
    std::vector<std::pair<std::string, long double>> a;
    const T_T_Line* left = i < assets.size() ? &assets[i] : nullptr;
    const T_T_Line* right = i < liabilities.size() ? &liabilities[i] : nullptr;
    if (left != nullptr) {
      a.emplace_back("BALANCE_1", left->Balance);
      if (prev) a.emplace_back("PREV_BALANCE_1", left->Prev);
    }
    if (right != nullptr) {
      a.emplace_back("BALANCE_2", Adjust_Group_Sign("1", right->Balance));
      if (prev) a.emplace_back("PREV_BALANCE_2", Adjust_Group_Sign("1", right->Prev));
    }
    // A printed row has one kind for both halves. A subtotal on either side makes the whole row a
    // total row, including an ordinary account that happens to stand opposite.
    const bool subtotal = (left != nullptr && left->Subtotal) || (right != nullptr && right->Subtotal);
    Add_Row(rows, subtotal ? "T" : "A", left ? left->Code : "", left ? names(*left, true) : "",
            left ? names(*left, false) : "", a, left ? left->Ref_No : "");
    // Add_Row fills the common fields, which belong to the left half, and appends the row at the
    // end. The right half is then written into that same row by field name, so this index must be
    // taken after Add_Row and before another row is added.
    const int r = rows.Rows_Count() - 1;
    if (right != nullptr) {
      rows.Set_Text("ACCOUNT_ID_2", r, right->Code);
      rows.Set_Text("REF_NO_2", r, right->Ref_No);
      rows.Set_Text("ANAME_2", r, names(*right, true));
      rows.Set_Text("LNAME_2", r, names(*right, false));
    }
  }
  // The halves' totals, then both in debit - credit terms: the profit not yet carried to equity.
  Add_Row(rows, "T", "", "إجمالي الأصول", "Assets Total",
          prev ? std::vector<std::pair<std::string, long double>>{{"BALANCE_1", f_bs.Totals[0]},
                                                                   {"PREV_BALANCE_1", f_bs.Prev_Totals[0]},
                                                                   {"BALANCE_2", Adjust_Group_Sign("1", f_bs.Totals[1])},
                                                                   {"PREV_BALANCE_2", Adjust_Group_Sign("1", f_bs.Prev_Totals[1])}}
               : std::vector<std::pair<std::string, long double>>{{"BALANCE_1", f_bs.Totals[0]},
                                                                   {"BALANCE_2", Adjust_Group_Sign("1", f_bs.Totals[1])}});
  // The total row is completed in the same way: its captions for the second half are written after
  // the row exists.
  int r = rows.Rows_Count() - 1;
  rows.Set_Text("ANAME_2", r, "إجمالي الخصوم");
  rows.Set_Text("LNAME_2", r, "Liabilities Total");
  // The footer's figures go into the assets' amount columns; the second half of this row stays
  // empty.
  std::vector<std::pair<std::string, long double>> footer = {{"BALANCE_1", f_bs.Footer()}};
  if (prev) footer.emplace_back("PREV_BALANCE_1", f_bs.Prev_Footer());
  Add_Row(rows, "T", "", Get_Profit_Caption(session_id(), 0, " صافي ", "", " الغير مرحلة", ""),
          Get_Profit_Caption(session_id(), 1, "", "", "", ""), footer);
  return 0;
}

std::vector<std::string> TR_T_Balance_Sheet::Header_Lines(bool arabic) const {
  return Date_Lines(f_criteria.To_Date, f_criteria.Posted_Only, f_criteria.Scope, f_criteria.Id_Code, arabic);
}

// --- suggested budgeting

TQ_GL_BALANCE_PERCENT::TQ_GL_BALANCE_PERCENT(platform::Component* owner)
    : TQ_Statement(owner, Balance_Percent_Decl(), "R_GL_BALANCE_PERCENT") {}

// Ticks the period profit and the two expense groups; the other boxes, the dates and the level are
// left as the base sets them. The percentages are proposed in steps of five, from 5 for the first
// to 30 for the sixth.
void TQ_GL_BALANCE_PERCENT::Defaults() {
  TQ_Statement::Defaults();
  for (const char* id : {"PRINT_PROFIT", "INCLUDE_EXPENSES_ACTIVITY", "INCLUDE_EXPENSES_NON_ACTIVITY"}) Set(id, "1");
  for (int i = 1; i <= 6; ++i) Set("PERCENT_" + std::to_string(i), std::to_string(5 * i));
  Propose_Title("تقرير مقترح موازنة تقديرية", "Suggested Budgeting Report");
}

// Both dates are required. A level error is returned as it is, because Criteria takes LEVEL_NO
// over without raising it.
T_Result TQ_GL_BALANCE_PERCENT::Check() const {
  if (const T_Result level = Check_Level(false); level != 0) return level;
  return Text("FROM_DATE").empty() || Text("TO_DATE").empty() ? INVALID_DATE : 0;
}

T_BP_Criteria TQ_GL_BALANCE_PERCENT::Criteria() const {
  T_BP_Criteria c;
  c.From_Date = Text("FROM_DATE");
  c.To_Date = Text("TO_DATE");
  c.Level = Number("LEVEL_NO");
  c.Print_Profit = Flag("PRINT_PROFIT");
  c.Rev_Activity = Flag("INCLUDE_REVENUE_ACTIVITY");
  c.Rev_Non_Activity = Flag("INCLUDE_REVENUE_NON_ACTIVITY");
  c.Exp_Activity = Flag("INCLUDE_EXPENSES_ACTIVITY");
  c.Exp_Non_Activity = Flag("INCLUDE_EXPENSES_NON_ACTIVITY");
  c.Assets = Flag("INCLUDE_ASSETS");
  c.Liabilities = Flag("INCLUDE_LIABILITIES");
  c.Include_Zero = Flag("INCLUDE_ZERO_BALANCE");
  c.Has_Budget_Only = Flag("HAS_BUDGET_ONLY");
  // The controls are numbered from 1 and the array from 0, so PERCENT_1 goes to Percents[0] and
  // PERCENT_6 to Percents[5]. Read_Criteria and Fill in the report use the same shift for the
  // BALANCE_ columns.
  for (std::size_t i = 0; i < 6; ++i) c.Percents[i] = Str2Num(Text("PERCENT_" + std::to_string(i + 1)));
  return c;
}

// The six raised columns get empty captions here because their percentages are known only after
// the criteria have been read.
TR_GL_BALANCE_PERCENT::TR_GL_BALANCE_PERCENT(platform::Component* owner)
    : TR_Statement(owner, "R_GL_BALANCE_PERCENT",
                   {{"BALANCE", "رصيد حـركة الفترة", "Period transaction "},
                    {"BALANCE_1", "", ""},
                    {"BALANCE_2", "", ""},
                    {"BALANCE_3", "", ""},
                    {"BALANCE_4", "", ""},
                    {"BALANCE_5", "", ""},
                    {"BALANCE_6", "", ""}}) {}

void TR_GL_BALANCE_PERCENT::Read_Criteria() {
  if (auto* q = dynamic_cast<TQ_GL_BALANCE_PERCENT*>(RQForm())) f_criteria = q->Criteria();
  // Each raised column is headed by its percentage.
  for (std::size_t i = 0; i < 6; ++i)
    if (O_Rep_Column* c = Data_Table()->Column("BALANCE_" + std::to_string(i + 1))) {
      // The same text serves both languages, since it is only a number and a percent sign.
      const std::string head = Num2Str(f_criteria.Percents[i]) + "%";
      c->Caption.Assign(head, head);
    }
}

// Prints the optional profit line, then the accounts with a heading and a total for each group.
// There are no parent levels here, so one set of running sums is enough. The rows must arrive with
// equal groups side by side, or a group would be headed more than once.
T_Result TR_GL_BALANCE_PERCENT::Fill(O_Data_Table& rows) {
  const T_Result result = Balance_Percent(session_id(), f_criteria, f_bp);
  if (result != 0) return result;
  // Makes the seven amounts of a row: the figure itself under BALANCE, then the same figure raised
  // by each of the six percentages under BALANCE_1 to BALANCE_6.
  const auto raised = [&](long double v) {
    std::vector<std::pair<std::string, long double>> a = {{"BALANCE", v}};
    for (std::size_t i = 0; i < 6; ++i) a.emplace_back("BALANCE_" + std::to_string(i + 1), Raised_By(v, f_criteria.Percents[i]));
    return a;
  };
  // The period's profit heads the statement, outside every total, set off from the accounts by two
  // empty rows.
  if (f_criteria.Print_Profit) {
    Add_Row(rows, "T", "", "أرباح الفترة", "Period Profit", raised(f_bp.Profit));
    for (int i = 0; i < 2; ++i) Add_Row(rows, "H", "", "", "", {});
  }
  // The accounts by group, each group headed by its name and closed by its sums.
  std::string group;
  std::map<std::string, long double> sums;
  // Before the first account the group name is empty and nothing is printed. Clearing the sums
  // keeps one group's amounts out of the next group's total.
  const auto close_group = [&] {
    if (group.empty()) return;
    Add_Row(rows, "T", "", "الإجمالي", "Total", {sums.begin(), sums.end()});
    sums.clear();
  };
  for (const T_BP_Row& r : f_bp.Rows) {
    if (r.Acc.Group != group) {
      // The old group's total has to be written before the new heading; otherwise it would appear
      // beneath the wrong name.
      close_group();
      group = r.Acc.Group;
      std::string aname, lname;
      Get_Ac_Grp_AName(group, aname);
      Get_Ac_Grp_LName(group, lname);
      Add_Row(rows, "H", "", aname, lname, {});
    }
    // The sign is turned before the percentages are applied, so the raised figures follow the
    // printed balance. The totals add up the raised figures of the rows instead of raising the
    // total again, so a column's total agrees with the lines above it.
    const auto a = raised(Adjust_Group_Sign(r.Acc.Group, r.Balance));
    for (const auto& [id, value] : a) sums[id] += value;
    Add_Row(rows, "A", r.Acc.Code, r.Acc.AName, r.Acc.LName, a, r.Acc.Ref_No);
  }
  // Closes the last group, which has no following row to do it.
  close_group();
  return 0;
}

std::vector<std::string> TR_GL_BALANCE_PERCENT::Header_Lines(bool arabic) const {
  return {(arabic ? "من تاريخ " : "From Date ") + f_criteria.From_Date + (arabic ? "  إلى تاريخ " : "  To Date ") +
          f_criteria.To_Date};
}

// Makes the forms known under the ids that the declarations and constructors use. The report id
// passed by a criteria form, such as "Trading_Report", has to be spelled here exactly as it is
// there.
void Register_Result_Statement_Forms() {
  // The wrapper exists for the default property id, so that most forms can leave it out. The
  // makers spell out o_Abs_form* as their return type because a lambda would otherwise return a
  // pointer to its own form class.
  const auto reg = [](const char* id, auto make, const char* property_id = "") { Register_Form_Class(id, make, property_id); };
  reg("OPERATIONAL_TRADING_STATEMENT",
      [](platform::Component* o) -> o_Abs_form* { return new TOperational_Trading_Statement(o); });
  reg("OPERATIONAL_TRADING_REPORT", [](platform::Component* o) -> o_Abs_form* { return new TOperational_Trading_Report(o); });
  reg("Operational_Statement", [](platform::Component* o) -> o_Abs_form* { return new TOperational_Statement(o); });
  reg("Operational_Report", [](platform::Component* o) -> o_Abs_form* { return new TOperational_Report(o); });
  reg("Trading_Statement", [](platform::Component* o) -> o_Abs_form* { return new TTrading_Statement(o); });
  reg("Trading_Report", [](platform::Component* o) -> o_Abs_form* { return new TTrading_Report(o); });
  reg("PROFIT_AND_LOSSES_QUERY", [](platform::Component* o) -> o_Abs_form* { return new TProfit_And_Losses_Query(o); });
  reg("PROFIT_AND_LOSSES_REPORT", [](platform::Component* o) -> o_Abs_form* { return new TProfit_And_Losses_Report(o); });
  // The one form here that gives a property id of its own, which differs from its form id in
  // letter case alone.
  reg("Q_T_BALANCE_SHEET", [](platform::Component* o) -> o_Abs_form* { return new TQ_T_Balance_Sheet(o); },
      "Q_T_Balance_Sheet");
  reg("R_T_Balance_Sheet", [](platform::Component* o) -> o_Abs_form* { return new TR_T_Balance_Sheet(o); });
  reg("Q_GL_BALANCE_PERCENT", [](platform::Component* o) -> o_Abs_form* { return new TQ_GL_BALANCE_PERCENT(o); });
  reg("R_GL_BALANCE_PERCENT", [](platform::Component* o) -> o_Abs_form* { return new TR_GL_BALANCE_PERCENT(o); });
  // The summary, object and expected-cash statements are registered from here as well, so a single
  // call covers those forms together with the ones above.
  Register_Summary_Statement_Forms();
  Register_Object_Statement_Forms();
  Register_Expected_Cash_Forms();
}

}  // namespace zyl
