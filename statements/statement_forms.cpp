/*
 * Builds the criteria screens of the trial balances, income statement, balance sheets and cash
 * flow, and turns what the user chose into the records the statements are computed from. A screen
 * is a static declaration of controls plus a small class; the shared base constructor creates the
 * controls and hooks their handlers, and Defaults fills the starting values when the form starts.
 * When the user fires the report, Check answers 0 or an error code, and a nonzero code stops it;
 * Criteria reads the controls into the record. Control ids tie declaration, handlers, Defaults,
 * Check and Criteria together. An id a form does not declare reads as empty text and is skipped
 * when set, which lets the shared code serve screens with different controls.
 */
#include "statements/statement_forms.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "controls/choice_controls.h"
#include "controls/combo_box.h"
#include "controls/dict_choices.h"
#include "controls/data_control.h"
#include "controls/date_combo.h"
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
#include "ledger/gl_names.h"
#include "ledger/gl_params.h"
#include "ledger/jv_tables.h"
#include "ledger_reports/balance_report_forms.h"
#include "ledger_reports/balances_report.h"
#include "ledger_reports/criteria_controls.h"
#include "reporting/model/report_bands.h"
#include "reporting/model/report_items.h"
#include "reporting/tables/rep_column.h"
#include "reporting/tables/rep_table.h"
#include "reporting/tables/report_image.h"
#include "statements/captions.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

// A level deeper than the chart has two codes, and Check_Level's argument picks one. The trial
// balances and the balance sheet with comparisons answer this one; the income statement, the
// classic balance sheet and the cash flow answer GL message 15.
inline constexpr T_Result LEVEL_ABOVE_MAX = -1230;        // "Level must not be more than max level"
inline constexpr T_Result GL_MSG_LEVEL_ABOVE_MAX = 15;    // GL message 15
inline constexpr T_Result GL_MSG_CC_WITHOUT_JVR = 5;      // "This Cost Center is not defined with any JVR"
inline constexpr T_Result GL_MSG_PRJ_WITHOUT_JVR = 6;     // "This Project is not defined with any JVR"

// Gives both the level Defaults proposes and the upper limit Check_Level enforces, so the proposal
// passes the check. With no account dictionary in the session the answer is 1, and level 1 is then
// the only one accepted.
int Acc_Levels(std::string_view session_id) {
  O_Dict* dict = get_session_dict(session_id, "ACC");
  return dict != nullptr ? dict->Format.Max_levels() : 1;
}

}  // namespace

// The scope items of the trial balance and the balance sheets.
void Fill_Scope_Combo(O_Control* control) {
  // The texts "0", "1" and "2" are a contract: Rep_Type_Dict maps them to dictionaries, the
  // Criteria methods cast them to T_Stmt_Scope, and the Titles methods of these forms read the
  // item's position. A new or moved item must be matched in all three places.
  auto* types = dynamic_cast<O_ComboBox*>(control);
  if (types == nullptr) return;
  types->Items_Count(0);
  types->Add_Item("0", "0", "الشركة", "Company");
  types->Add_Item("1", "1", "مركز تكلفة", "Cost Center");
  types->Add_Item("2", "2", "نشاط/ مشروع", "Project");
  types->Selected_Item(0);
}

// The dimension items of the income statement and the cash flow: the dictionary in the item's Arabic
// buffer, the lines' column in its Latin buffer; then every distribution dictionary of the ledger.
void Fill_Dimension_Combo(O_Control* control, std::string_view session_id) {
  // The company item has both buffers empty. Rep_Type_Dict and the Latin buffer are then empty
  // too, which the forms take as "no range": the code boxes are hidden and no codes are copied
  // into the criteria.
  auto* types = dynamic_cast<O_ComboBox*>(control);
  if (types == nullptr) return;
  types->Items_Count(0);
  types->Add_Item("", "", "الشركة", "Company");
  types->Add_Item("CC", "CC_ID", "مركز تكلفة", "Cost Center");
  types->Add_Item("PRJ", "PRJ_ID", "نشاط/ مشروع", "Project");
  types->Add_Item("ID", "ID_ID", "الرقم التحليلي", "Analytical No");
  types->Add_Item("JVR_TYPE", "JVR_TYPE", "أنواع اليوميات", "Jvr Types");
  load_distr_dicts(session_id, "GL");
  Fill_Combo_With_Module_Dicts(*types);
  types->Selected_Item(0);
}

// The chosen item's buffer: the scope ("0", "1", "2") or the dimension's dictionary (Arabic), the
// dimension's column (Latin).
std::string Combo_Buffer(O_Control* control, bool latin) {
  // A missing control, one that is not a combo and a combo with nothing selected all answer empty
  // text. On a dimension combo that cannot be told from the company item, whose buffers are empty
  // as well.
  auto* combo = dynamic_cast<O_ComboBox*>(control);
  if (combo == nullptr || combo->Selected_Item() < 0) return {};
  return Trim_Text(latin ? combo->get_buffer_ltext(combo->Selected_Item()) : combo->get_buffer_atext(combo->Selected_Item()));
}

namespace {

// The controls a criteria form fills for itself and never shows: the periods of the months and the
// dates the months give (the fiscal year's start, the end of the last period, the calendar's start).
std::vector<std::string_view> Kept_Controls(std::string_view form_id) {
  // The constructor uses this list twice: to leave the controls out when it measures the form's
  // height, and to hide them. A new kept control has to be declared in rows after the shown ones
  // and also be named here under its form's id; declared alone, it would stand on the screen as an
  // ordinary field.
  if (form_id == "Q_GL_DATA_INCOME_STATEMENT" || form_id == "Q_CASH_FLOW")
    return {"FROM_PERIOD", "TO_PERIOD", "YEAR_START_DATE", "LAST_TO_DATE", "START_DATE"};
  if (form_id == "Q_BALANCE_SHEET") return {"TO_PERIOD"};
  if (form_id == "Q_GL_INCOME_STATEMENT_ANALYSIS") return {"FROM_PERIOD", "TO_PERIOD"};
  return {};
}

// A name display beside a code: shown, never typed into, never a tab stop.
void Name_Display(O_Control* control) {
  // Null is accepted because callers pass the result of Ctrl directly, and a form need not declare
  // the id. The constructor also uses this for dates that a month edit fills in.
  if (control != nullptr) control->Disable_Org_Ctrl();
}

// Built once, on first use, and shared by the form's instances, so the constructor filters copies
// of it. BEFORE_OR_AFTER_POSTING has no control kind because the constructor makes it a radio
// group itself, in the two rows reserved here. The month edits are made there too, and their
// declared kind is not used.
const T_Form_Decl& Trial_Balance_Decl() {
  static const T_Form_Decl decl{
      .Id = "Q_TRAIL_BALANCE", .ACaption = "طباعــة ميــزان المــراجعــة", .LCaption = "Trial Balance Printing Report",
      .Width = 760, .Columns = 2, .Caption_Width = 175,
      .Ctrls = {
          {.Id = "REP_TYPE", .Kind = dkCombo, .ACaption = "على مستوى", .LCaption = "For"},
          {.Id = "ID_CODE", .Kind = dkCode, .ACaption = "الرقم", .LCaption = "Code", .Col = 1},
          {.Id = "ID_NAME", .ACaption = "الوصف", .LCaption = "Description", .Row = 1, .Col = 1},
          {.Id = "FROM_MONTH", .Kind = dkDate, .ACaption = "من شهر", .LCaption = "from Month", .Row = 2},
          {.Id = "TO_MONTH", .Kind = dkDate, .ACaption = "إلى شهر", .LCaption = "To Month", .Row = 2, .Col = 1},
          {.Id = "FROM_DATE", .Kind = dkDate, .ACaption = "تاريخ بدء الفترة", .LCaption = "Period Starting Date", .Row = 3},
          {.Id = "TO_DATE", .Kind = dkDate, .ACaption = "تاريخ نهـاية الفتـرة", .LCaption = "Period End Date", .Row = 3, .Col = 1},
          {.Id = "BEFORE_OR_AFTER_POSTING", .ACaption = "حالة ميزان المراجعـة", .LCaption = "Trial Balance Status", .Row = 4,
           .Span = 2, .Rows = 2},
          {.Id = "LEVEL_NO", .Kind = dkNum, .ACaption = "المستوى المطـلوب", .LCaption = "Up To Level", .Row = 1},
          {.Id = "INCLUDE_ZERO_BALANCES", .Kind = dkCheck, .ACaption = "يشمل حسابات رصيدها صفر ( إفتتاحي-حركة-ختامي)",
           .LCaption = "Include Zero Balances (Open-Transaction-Close)", .Row = 6, .Span = 2},
          {.Id = "PRINT_GROUP_FLAG", .Kind = dkCheck, .ACaption = "إلغـاء التجميع على المسـتوى الأعـلى",
           .LCaption = "Cancel Grouping Printing", .Row = 7},
          {.Id = "COMPARE_WITH_BUDGET", .Kind = dkCheck, .ACaption = "مقارن مع الموازنـــة  ",
           .LCaption = "  Comparative With Budget", .Row = 7, .Col = 1},
          {.Id = "SHOW_REF_NO", .Kind = dkCheck, .ACaption = "إظهار رقم الحساب المرجعي", .LCaption = "Show Account Ref. No.",
           .Row = 8},
          {.Id = "INCLUDE_CURR_BALANCE", .Kind = dkCheck, .ACaption = "يشمل أرصدة العملات", .LCaption = "Include Curr. Balances",
           .Row = 8, .Col = 1},
          {.Id = "REPORTTITLE_EDIT", .ACaption = "عنوان التقرير", .LCaption = "Report Title", .Row = 9, .Span = 2},
      }};
  return decl;
}

// Differs from the other trial balance by asking for period numbers where that one asks for
// months. The periods decide the movement range: Criteria converts them to dates, and the date
// boxes show the day a period gives when it is entered.
const T_Form_Decl& Period_Trial_Balance_Decl() {
  static const T_Form_Decl decl{
      .Id = "Q_GL_DATA_TRAIL_BALANCE", .ACaption = "طباعــة ميــزان المــراجعــة", .LCaption = "Trial Balance Printing Report",
      .Width = 760, .Columns = 2, .Caption_Width = 175,
      .Ctrls = {
          {.Id = "REP_TYPE", .Kind = dkCombo, .ACaption = "على مستوى", .LCaption = "For"},
          {.Id = "ID_CODE", .Kind = dkCode, .ACaption = "الرقم", .LCaption = "Code", .Col = 1},
          {.Id = "ID_NAME", .ACaption = "الوصف", .LCaption = "Description", .Row = 1, .Col = 1},
          {.Id = "FROM_PERIOD", .ACaption = "بداية من الفتـرة رقــم", .LCaption = "Starting From Period No.", .Row = 2},
          {.Id = "TO_PERIOD", .ACaption = "حتى نهـاية الفـترة رقــم", .LCaption = "Till The End Of Period No.", .Row = 2,
           .Col = 1},
          {.Id = "FROM_DATE", .Kind = dkDate, .ACaption = "تاريخ بدء الفترة", .LCaption = "Period Starting Date", .Row = 3},
          {.Id = "TO_DATE", .Kind = dkDate, .ACaption = "تاريخ نهـاية الفتـرة", .LCaption = "Period End Date", .Row = 3, .Col = 1},
          {.Id = "BEFORE_OR_AFTER_POSTING", .ACaption = "حالة ميزان المراجعـة", .LCaption = "Trial Balance Status", .Row = 4,
           .Span = 2, .Rows = 2},
          {.Id = "LEVEL_NO", .Kind = dkNum, .ACaption = "المستوى المطـلوب", .LCaption = "Up To Level", .Row = 1},
          {.Id = "INCLUDE_ZERO_BALANCES", .Kind = dkCheck,
           .ACaption = "يشمل حسابات رصيدها صفر ( إفتتاحي - حركة - ختامي )ّ ",
           .LCaption = "  Include Zero Balances (Open - Transaction - Close)", .Row = 6, .Span = 2},
          {.Id = "PRINT_GROUP_FLAG", .Kind = dkCheck, .ACaption = "إلغـاء التجميع على المسـتوى الأعـلى",
           .LCaption = "Cancel Grouping Printing", .Row = 7},
          {.Id = "COMPARE_WITH_BUDGET", .Kind = dkCheck, .ACaption = "مقارن مع الموازنـــة  ",
           .LCaption = "  Comparative With Budget", .Row = 7, .Col = 1},
          {.Id = "SHOW_REF_NO", .Kind = dkCheck, .ACaption = "إظهار رقم الحساب المرجعي", .LCaption = "Show Account Ref. No.",
           .Row = 8},
          {.Id = "REPORTTITLE_EDIT", .ACaption = "عنوان التقرير", .LCaption = "Report Title", .Row = 9, .Span = 2},
      }};
  return decl;
}

// The income statement's controls, which the cash flow's form shares (it derives from the income
// statement's): the dimension and its range with their names, the months and their dates, the
// posting and profit choices; then the form's own, then the kept controls from the row given.
std::vector<T_Ctrl_Decl> Income_Statement_Ctrls(std::initializer_list<T_Ctrl_Decl> own, int kept_row) {
  // The caller must pass as kept_row the first row after its own controls. The income statement's
  // own controls end in row 10 and it passes 11; the cash flow's end in row 8 and it passes 9. The
  // kept controls take that row and the two after it, which places them below the measured height.
  // A smaller number would lay them over shown controls.
  std::vector<T_Ctrl_Decl> ctrls = {
      {.Id = "REP_TYPE", .Kind = dkCombo, .ACaption = "على مستوى", .LCaption = "For"},
      {.Id = "LEVEL_NO", .Kind = dkNum, .ACaption = "مسـتوى الحســاب المطــلوب", .LCaption = "Up To Level", .Col = 1},
      {.Id = "FROM_ID", .Kind = dkCode, .ACaption = "من", .LCaption = "From", .Row = 1},
      {.Id = "TO_ID", .Kind = dkCode, .ACaption = "إلى", .LCaption = "To", .Row = 1, .Col = 1},
      {.Id = "FROM_ID_NAME", .ACaption = "من وصف", .LCaption = "From Description", .Row = 2},
      {.Id = "TO_ID_NAME", .ACaption = "الى وصف", .LCaption = "To Description", .Row = 2, .Col = 1},
      {.Id = "FROM_MONTH", .Kind = dkDate, .ACaption = "من شهر", .LCaption = "From Month", .Row = 3},
      {.Id = "TO_MONTH", .Kind = dkDate, .ACaption = "إلى شهر", .LCaption = "To Month", .Row = 3, .Col = 1},
      {.Id = "FROM_DATE", .Kind = dkDate, .ACaption = "تاريخ بدء الفترة", .LCaption = "Period Starting Date", .Row = 4},
      {.Id = "TO_DATE", .Kind = dkDate, .ACaption = "تاريخ نهـاية الفتـرة", .LCaption = "Period End Date", .Row = 4, .Col = 1},
      {.Id = "INCLUDE_NON_POSTED", .Kind = dkCheck, .ACaption = "يشـمل الحـركة غير المرحلــة  ",
       .LCaption = "  Include Non-Posted Vouchers", .Row = 5},
      {.Id = "EXCLUDE_CLOSE_AC", .Kind = dkCheck, .ACaption = "يحذف حساب أرباح العام بقائمة الدخل",
       .LCaption = "Exclude Profit A/C in Profits And Losses", .Row = 5, .Col = 1},
  };
  ctrls.insert(ctrls.end(), own.begin(), own.end());
  const std::vector<T_Ctrl_Decl> kept = {
      {.Id = "FROM_PERIOD", .ACaption = "بداية من الفتـرة رقــم", .LCaption = "Starting From Period No.",
       .Row = kept_row},
      {.Id = "TO_PERIOD", .ACaption = "حتى نهـاية الفـترة رقــم", .LCaption = "Till The End Of Period No.",
       .Row = kept_row, .Col = 1},
      {.Id = "YEAR_START_DATE", .Kind = dkDate, .ACaption = "YEAR_START_DATE", .LCaption = "YEAR_START_DATE",
       .Row = kept_row + 1},
      {.Id = "LAST_TO_DATE", .Kind = dkDate, .ACaption = "LAST_TO_DATE", .LCaption = "LAST_TO_DATE",
       .Row = kept_row + 1, .Col = 1},
      {.Id = "START_DATE", .Kind = dkDate, .ACaption = "START_DATE", .LCaption = "START_DATE", .Row = kept_row + 2},
  };
  ctrls.insert(ctrls.end(), kept.begin(), kept.end());
  return ctrls;
}

// PERIODS_COUNT and MONTHES_COUNT count only while COMPARED_PREV_PERIODS is ticked; the
// validators, Check and Criteria all look at that box before they use the two numbers.
const T_Form_Decl& Income_Statement_Decl() {
  static const T_Form_Decl decl{
      .Id = "Q_GL_DATA_INCOME_STATEMENT", .ACaption = "قائمــة الـدخـل للشـــركة",
      .LCaption = "Income Statement  Company Wise", .Width = 760, .Columns = 2, .Caption_Width = 175,
      .Ctrls = Income_Statement_Ctrls({
          {.Id = "INCLUDE_ZERO_BALANCES", .Kind = dkCheck, .ACaption = "يشمل حسابات رصيدها صفر",
           .LCaption = "Include Zero Balances ", .Row = 6},
          {.Id = "SHOW_REF_NO", .Kind = dkCheck, .ACaption = "إظهار رقم الحساب المرجعي", .LCaption = "Show Account Ref. No.",
           .Row = 6, .Col = 1},
          {.Id = "COMPARED_PREV_PERIODS", .Kind = dkCheck, .ACaption = "مقارن مع مدد سابقة",
           .LCaption = "Compared with Prev. Periods", .Row = 7},
          {.Id = "COMPARISON_TOTALED", .Kind = dkCheck, .ACaption = "تجميع السطر", .LCaption = "Comparison has total",
           .Row = 7, .Col = 1},
          {.Id = "PERIODS_COUNT", .Kind = dkNum, .ACaption = "عدد المدد", .LCaption = "Periods Count", .Row = 8},
          {.Id = "MONTHES_COUNT", .Kind = dkNum, .ACaption = "عدد أشهر المدة", .LCaption = "Period Months Count", .Row = 8,
           .Col = 1},
          {.Id = "BUDGET_COMPARE", .Kind = dkCheck, .ACaption = "مقارن مع الموازنــــة  ",
           .LCaption = "  Comparative With Budget", .Row = 9},
          {.Id = "NO_UPPER_LEVEL", .Kind = dkCheck, .ACaption = " إلغاء التجميع للمستوى الأعلى",
           .LCaption = "  No Upper Level A/c", .Row = 9, .Col = 1},
          {.Id = "REPORTTITLE_EDIT", .ACaption = "عنوان التقرير", .LCaption = "Report Title", .Row = 10, .Span = 2},
      }, 11)};
  return decl;
}

// Only a last month is declared, so TO_DATE is filled from it while FROM_DATE stays open for
// typing. Non_Posted_Hint is a label the constructor finds by its component name, so the id here
// and the one in that lookup must be the same.
const T_Form_Decl& Balance_Sheet_Decl() {
  static const T_Form_Decl decl{
      .Id = "BALANCE_SHEET_QUERY", .ACaption = "طباعـة الميزانيــة العـامـة", .LCaption = "Balance Sheet Printing Report",
      .Width = 760, .Columns = 2, .Caption_Width = 175,
      .Ctrls = {
          {.Id = "REP_TYPE", .Kind = dkCombo, .ACaption = "على مستوى", .LCaption = "For"},
          {.Id = "ID_CODE", .Kind = dkCode, .ACaption = "الرقم", .LCaption = "Code", .Col = 1},
          {.Id = "ID_NAME", .ACaption = "الوصف", .LCaption = "Description", .Row = 1, .Col = 1},
          {.Id = "TO_MONTH", .Kind = dkDate, .ACaption = "حتى شهر", .LCaption = "To Month", .Row = 2, .Col = 1},
          {.Id = "FROM_DATE", .Kind = dkDate, .ACaption = "تاريخ بدء الفترة", .LCaption = "Period Starting Date", .Row = 3},
          {.Id = "TO_DATE", .Kind = dkDate, .ACaption = "تاريخ نهـاية الفتـرة", .LCaption = "Period End Date", .Row = 3, .Col = 1},
          {.Id = "LEVEL_NO", .Kind = dkNum, .ACaption = "مستوى الحساب ", .LCaption = "Up To Level", .Row = 4},
          {.Id = "INCLUDE_NON_POSTED", .Kind = dkCheck, .ACaption = "يشـمل الحـركة غير المرحلــة  ",
           .LCaption = "  Include Non-Posted Vouchers", .Row = 4, .Col = 1},
          {.Id = "INCLUDE_OPEN_BALANCE", .Kind = dkCheck, .ACaption = "يشمل رصيد أول المدة  ",
           .LCaption = "  Include Open Balance", .Row = 5},
          {.Id = "INCLUDE_TRANS_BALANCE", .Kind = dkCheck, .ACaption = "يشمل حركـة الفـــترة  ",
           .LCaption = "  Include Transaction Balance", .Row = 5, .Col = 1},
          {.Id = "COMPARE_WITH_BUDGET", .Kind = dkCheck, .ACaption = "مقارن مع الموازنـــة  ",
           .LCaption = "  Comparative With Budget", .Row = 6},
          {.Id = "INCLUDE_ZERO_BALANCES", .Kind = dkCheck, .ACaption = "يشمل حسـابات رصـيدها صـفـر   ",
           .LCaption = "  Include Zero Balances ", .Row = 6, .Col = 1},
          {.Id = "COMPARED_PREV_YEARS", .Kind = dkCheck, .ACaption = "مقارن مع سنين سابقة",
           .LCaption = "Compared with Prev. Years", .Row = 7},
          {.Id = "YEARS", .Kind = dkNum, .ACaption = "عدد السنين", .LCaption = "Years", .Row = 7, .Col = 1},
          {.Id = "SHOW_REF_NO", .Kind = dkCheck, .ACaption = "إظهار رقم الحساب المرجعي", .LCaption = "Show Account Ref. No.",
           .Row = 8},
          {.Id = "INCLUDE_GROUPING", .Kind = dkCheck, .ACaption = "يشمل التجميع على المستوى الأعلى",
           .LCaption = "Include A/c Grouping", .Row = 8, .Col = 1},
          {.Id = "REPORTTITLE_EDIT", .ACaption = "عنوان التقرير", .LCaption = "Report Title", .Row = 9, .Span = 2},
          {.Id = "Non_Posted_Hint", .Kind = dkLabel, .ACaption = "التقرير يشمل القيود الغير مرحلة",
           .LCaption = "Include Non-Posted Vouchers", .Row = 10, .Span = 2, .Caption_Width = 400},
      }};
  return decl;
}

// TO_PERIOD is the one control here the user does not see: Kept_Controls names it for this form's
// id, and it stands in the last row, below the measured height. There is no starting date because
// the statement takes balances up to one day.
const T_Form_Decl& Classic_Balance_Sheet_Decl() {
  static const T_Form_Decl decl{
      .Id = "Q_BALANCE_SHEET", .ACaption = "طباعـة الميزانيــة العـامـة", .LCaption = "Balance Sheet Printing Report",
      .Width = 760, .Columns = 2, .Caption_Width = 175,
      .Ctrls = {
          {.Id = "REP_TYPE", .Kind = dkCombo, .ACaption = "على مستوى", .LCaption = "For"},
          {.Id = "ID_CODE", .Kind = dkCode, .ACaption = "الرقم", .LCaption = "Code", .Col = 1},
          {.Id = "ID_NAME", .ACaption = "الوصف", .LCaption = "Description", .Row = 1, .Col = 1},
          {.Id = "TO_MONTH", .Kind = dkDate, .ACaption = "حتى", .LCaption = "To", .Row = 2},
          {.Id = "TO_DATE", .Kind = dkDate, .ACaption = "حتى تاريخ", .LCaption = "To Date", .Row = 2, .Col = 1},
          {.Id = "LEVEL_NO", .Kind = dkNum, .ACaption = "مستوى الحساب ", .LCaption = "Up To Level", .Row = 3},
          {.Id = "INCLUDE_NON_POSTED", .Kind = dkCheck, .ACaption = "يشـمل الحـركة غير المرحلــة  ",
           .LCaption = "  Include Non-Posted Vouchers", .Row = 3, .Col = 1},
          {.Id = "INCLUDE_ZERO_BALANCES", .Kind = dkCheck, .ACaption = "يشمل حسابات رصيدها صفر",
           .LCaption = "Include Zero Balances ", .Row = 4},
          {.Id = "SHOW_REF_NO", .Kind = dkCheck, .ACaption = "إظهار رقم الحساب المرجعي", .LCaption = "Show Account Ref. No.",
           .Row = 4, .Col = 1},
          {.Id = "REPORTTITLE_EDIT", .ACaption = "عنوان التقرير", .LCaption = "Report Title", .Row = 5, .Span = 2},
          {.Id = "TO_PERIOD", .ACaption = "TO_PERIOD", .LCaption = "TO_PERIOD", .Row = 6},
      }};
  return decl;
}

// The zero-balance box is INCLUDE_ZERO_BALANCE here, in the singular, unlike the
// INCLUDE_ZERO_BALANCES of the other forms. Defaults and Criteria of the cash flow use this
// spelling, and a mismatch would go unnoticed, because an unknown id simply reads as unticked.
const T_Form_Decl& Cash_Flow_Decl() {
  static const T_Form_Decl decl{
      .Id = "Q_CASH_FLOW", .ACaption = "قائمــة الـتدفق النقدي", .LCaption = "Cash Flow Statement", .Width = 720,
      .Columns = 2, .Caption_Width = 175,
      .Ctrls = Income_Statement_Ctrls({
          {.Id = "INCLUDE_ZERO_BALANCE", .Kind = dkCheck, .ACaption = "يشمل حسابات رصـيدها صـفر",
           .LCaption = "  Include Accounts Has Zero Balance ", .Row = 6},
          {.Id = "SHOW_REF_NO", .Kind = dkCheck, .ACaption = "إظهار رقم الحساب المرجعي", .LCaption = "Show Account Ref. No.",
           .Row = 6, .Col = 1},
          {.Id = "REPORTTITLE_EDIT", .ACaption = "عنوان التقرير", .LCaption = "Report Title", .Row = 7, .Span = 2},
          {.Id = "Non_Posted_Hint", .Kind = dkLabel, .ACaption = "التقرير يشمل القيود الغير مرحلة",
           .LCaption = "Include Non-Posted Vouchers", .Row = 8, .Span = 2, .Caption_Width = 400},
      }, 9)};
  return decl;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Criteria forms

TQ_Statement::TQ_Statement(platform::Component* owner, const T_Form_Decl& decl, std::string_view ro_form_id)
    : O_RQForm(owner) {
  // Both ids are given the report form's id, not the one of this criteria form. It has to be a
  // name that Register_Statement_Forms registers for a report.
  auto* prop = new O_RQFrmProp(this);
  prop->Id(ro_form_id);
  prop->ROForm_Id(ro_form_id);
  // The starting values are set from this handler and not in the constructor body. While the base
  // constructor runs, a call to Defaults would reach TQ_Statement's own version and not that of
  // the derived form. The hint is refreshed last because Defaults may have ticked
  // INCLUDE_NON_POSTED.
  prop->OnStartForm = [this](platform::Component*) {
    Defaults();
    Show_Codes();
    if (f_non_posted_hint != nullptr) f_non_posted_hint->set_visible(Flag("INCLUDE_NON_POSTED"));
  };
  // A criterion that cannot make the statement is said so, and nothing is fired.
  prop->Before_Fire = [this](platform::Component*) {
    // Comes before Check so that the values checked are those the adjustment leaves behind.
    Adjust_Before_Fire();
    if (const T_Result bad = Check(); bad != 0) {
      Execute_Error(bad);
      Dont_Fire(LOGIC_TRUE);
    }
  };
  // The month edits are the criteria controls' own kind: the form's other controls are built from
  // the declaration, the months placed in their cells of the same layout.
  const auto is_month = [](const T_Ctrl_Decl& d) { return d.Id == "FROM_MONTH" || d.Id == "TO_MONTH"; };
  // A date type declared makes the two dates its range edits: the three are placed together.
  const bool date_type = std::any_of(decl.Ctrls.begin(), decl.Ctrls.end(), [](const T_Ctrl_Decl& d) { return d.Id == "DATE_COMBO"; });
  // Without a DATE_COMBO the two dates are ordinary edits built from the declaration. With one,
  // the three controls are handed to Place_Date_Range as a group and must be kept out of both the
  // general build and the loop below.
  const auto is_date_range = [&](const T_Ctrl_Decl& d) {
    return date_type && (d.Id == "DATE_COMBO" || d.Id == "FROM_DATE" || d.Id == "TO_DATE");
  };
  // Names what this constructor creates itself. These entries are removed from the declaration
  // given to Build_Form_Decl; one left in would be created twice under the same id.
  const auto is_own = [&](const T_Ctrl_Decl& d) {
    return is_month(d) || d.Id == "BEFORE_OR_AFTER_POSTING" || is_date_range(d);
  };
  // The trimmed copy is a member, so it lives as long as the form. The full declaration stays
  // untouched because the layouts below still need the removed entries to work out their cells.
  f_built_decl = std::make_unique<T_Form_Decl>(decl);
  std::erase_if(f_built_decl->Ctrls, is_own);
  Build_Form_Decl(*this, *f_built_decl, O_Custom_Bar::kHeight);
  // The kept controls stand below the form's shown area.
  {
    // The height comes from a layout without the kept controls, so the form ends under its last
    // shown row. Only the height changes here; the width stays as the build left it.
    T_Form_Decl shown = decl;
    const std::vector<std::string_view> kept = Kept_Controls(decl.Id);
    std::erase_if(shown.Ctrls, [&](const T_Ctrl_Decl& d) { return std::find(kept.begin(), kept.end(), d.Id) != kept.end(); });
    if (!kept.empty()) set_client_size(client_width(), Layout_Form_Decl(shown, O_Custom_Bar::kHeight).Client_Height);
  }
  // The cells of the controls still to be placed are worked out on a copy that holds every
  // control, using the larger of the declared and the actual width. Leaving entries out of this
  // copy could change the grid the months and the status are placed in, and it would also break
  // the index step below.
  T_Form_Decl wide = decl;
  wide.Width = std::max(decl.Width, client_width());
  if (date_type) {
    // Laid out in the same grid as the others, so each lands in its declared cell.
    T_Form_Decl range = wide;
    std::erase_if(range.Ctrls, [&](const T_Ctrl_Decl& d) { return !is_date_range(d); });
    Place_Date_Range(*this, range);
  }
  for (const T_Placed& place : Layout_Form_Decl(wide, O_Custom_Bar::kHeight).Ctrls) {
    if (!is_own(*place.Decl) || is_date_range(*place.Decl)) continue;
    T_Placed at = place;
    // The layout's pointers lead into wide, a local that ends with this constructor. The offset
    // inside wide.Ctrls finds the same entry in decl.Ctrls, which works because wide is an
    // unfiltered copy in the same order. The pointer then lives as long as the caller's
    // declaration, a static object for the forms defined here.
    at.Decl = &decl.Ctrls[static_cast<std::size_t>(place.Decl - wide.Ctrls.data())];
    if (is_month(*at.Decl)) {
      Place_Decl_Edit(*new O_Month_EDIT(this), *this, at);
      continue;
    }
    // The trial balance's status: before posting (every voucher) or after it (posted ones only).
    auto* status = new o_radiogroupbox(this);
    // The declared id is set as both name and ID so that the group can be looked up like the
    // declared controls. The values "0" and "1" matter: Flag reads "1" as true, and the trial
    // balance's Criteria turns that into Posted_Only.
    status->set_name(std::string(at.Decl->Id));
    status->ID(std::string(at.Decl->Id));
    status->set_parent(this);
    status->set_bounds(at.Left, at.Top, at.Width, at.Height);
    status->Caption().Assign(at.Decl->ACaption, at.Decl->LCaption);
    status->add_radio("0", " ميزان مراجعة قبل الترحيـــل", "Trial Balance Before Posting");
    status->add_radio("1", " ميزان مراجعة بعد الترحيـــل", "Trial Balance After  Posting");
    status->Columns_Count(2);
    status->RadioChecked(0);
  }
  // Stands after the months, the status and the declared controls have been created and before the
  // first lookup through Ctrl. A criteria control created later would not be covered by this call.
  Register_Controls();
  // Dates a month gives are shown, not typed.
  // (The balance sheet with comparisons has no first month: its movement's first day is typed.)
  if (std::find_if(decl.Ctrls.begin(), decl.Ctrls.end(), [&](const T_Ctrl_Decl& d) { return is_month(d); }) != decl.Ctrls.end())
    for (const char* id : {"FROM_DATE", "TO_DATE"})
      if (std::string_view(id) == "TO_DATE" || decl.Id != "BALANCE_SHEET_QUERY") Name_Display(Ctrl(id));
  if (auto* scope = dynamic_cast<O_MedControl*>(Ctrl("REP_TYPE")))
    scope->OnChangeValue = [this](O_Control&) { Rep_TypeChangeValue(); };
  // The name of a code chosen shows beside it.
  for (const auto& [code_id, name_id] : {std::pair<const char*, const char*>{"ID_CODE", "ID_NAME"},
                                        {"FROM_ID", "FROM_ID_NAME"}, {"TO_ID", "TO_ID_NAME"}}) {
    // A form declares either ID_CODE for a scope or the FROM_ID and TO_ID pair for a dimension, so
    // some of these names are missing on each form and are passed over.
    if (Ctrl(name_id) == nullptr) continue;
    Name_Display(Ctrl(name_id));
    if (auto* code = dynamic_cast<O_MedControl*>(Ctrl(code_id)))
      code->OnChangeValue = [this, code_id, name_id](O_Control&) { Show_Code_Name(code_id, name_id); };
  }
  // Counts refused where they are typed, while they count: -1108 above their limit.
  for (const auto& [id, flag, limit] : {std::tuple<const char*, const char*, int>{"PERIODS_COUNT", "COMPARED_PREV_PERIODS", 5},
                                        {"MONTHES_COUNT", "COMPARED_PREV_PERIODS", 12},
                                        {"YEARS", "COMPARED_PREV_YEARS", 5}})
    if (auto* count = dynamic_cast<O_MedControl*>(Ctrl(id)))
      count->OnValidate = [this, id, flag, limit](O_Control&, T_Logic& ok) {
        // The number is judged only while its comparison is ticked: 6 in PERIODS_COUNT is refused
        // with the box ticked and accepted without it. Only upper limits are tested here; the
        // lower ones (no negative count, at least one month) are left to Check, which also catches
        // a comparison ticked after the number was typed.
        if (!Flag(flag) || Number(id) <= limit) return;
        Execute_Error(INVALID_FIELD_DATA);
        ok = LOGIC_FALSE;
      };
  // The cost centre or project of a statement's scope: checked where it is typed, as when the
  // statement is asked for.
  if (auto* scope_code = dynamic_cast<O_MedControl*>(Ctrl("ID_CODE")))
    scope_code->OnValidate = [this](O_Control&, T_Logic& ok) {
      if (const T_Result bad = Check_Scope_Code(); bad != 0) {
        Execute_Error(bad);
        ok = LOGIC_FALSE;
      }
    };
  // A dimension's range: a code typed must exist; one left empty takes the dictionary's first (or
  // last) code.
  for (const char* id : {"FROM_ID", "TO_ID"})
    if (auto* code = dynamic_cast<O_MedControl*>(Ctrl(id)))
      code->OnValidate = [this, id, first = std::string_view(id) == "FROM_ID"](O_Control& control, T_Logic& ok) {
        // No dictionary means the company is chosen. The box is hidden then, and there is no first
        // or last code to fill in.
        if (Rep_Type_Dict().empty()) return;
        const T_Result r = first ? Valid_first_Id(control, LOGIC_TRUE) : Valid_last_Id(control, LOGIC_TRUE);
        if (r != 0) {
          Execute_Error(r);
          ok = LOGIC_FALSE;
          return;
        }
        // The first or last code put into an empty box comes with no change of the box's text:
        // its description is shown here.
        const char* name_id = first ? "FROM_ID_NAME" : "TO_ID_NAME";
        if (Ctrl(name_id) != nullptr) Show_Code_Name(id, name_id);
      };
  // A sample of the statement's page under the criteria.
  Place_Report_Image(*this, {.Columns = {{"رقــم الحســـاب", "Account Id."}, {"أسم الحســاب", "Account Name"},
                                         {"مدين", "Debit"}, {"دائن", "Credit"}},
                             .Cols_Width = {"110", "230"}});
  // What the form keeps for itself: never shown.
  for (const std::string_view id : Kept_Controls(decl.Id))
    if (O_Control* c = Ctrl(id)) c->Always_Hide_Org_Ctrl();
  // The hint that the statement counts vouchers not posted yet stands while they are included.
  if (auto* hint = dynamic_cast<platform::Control*>(find_component("Non_Posted_Hint"))) {
    // Hidden at first because the defaults are not set yet. The OnStartForm handler sets the
    // visibility after Defaults, and the change handler below follows the user's later clicks.
    hint->set_visible(false);
    f_non_posted_hint = hint;
    if (auto* non_posted = dynamic_cast<O_MedControl*>(Ctrl("INCLUDE_NON_POSTED")))
      non_posted->OnChangeValue = [this, hint](O_Control&) { hint->set_visible(Flag("INCLUDE_NON_POSTED")); };
  }
  // A month gives the movement's first or last day and the budget's period holding it; a period
  // number is kept as three digits and gives its first or last day.
  const auto on_valid = [this](const char* id, std::function<void(O_Control&)> derive) {
    // The handlers hooked here only fill other controls and leave the validation flag alone, so
    // none of them refuses the value entered. An id the form does not declare is skipped, which
    // lets the four calls below serve all the forms.
    if (auto* c = dynamic_cast<O_MedControl*>(Ctrl(id)))
      c->OnValidate = [derive = std::move(derive)](O_Control& control, T_Logic&) { derive(control); };
  };
  // A first month gives the movement's first day, its period, the fiscal year's start and the
  // calendar's; a last month the movement's last day (the statement's date: the end of the period
  // holding the month), its period and that period's end.
  on_valid("FROM_MONTH", [this](O_Control& control) {
    // The cast to a reference would throw on another kind of control; it holds because the
    // constructor makes every FROM_MONTH and TO_MONTH an O_Month_EDIT.
    auto& month = dynamic_cast<O_Month_EDIT&>(control);
    // A month not filled in leaves the dates and periods as they were, and does not clear them.
    if (month.AsMonth() == "0000-00") return;
    const std::string date = month.First_Date_In_Month();
    Set("FROM_DATE", date);
    // Set passes over ids a form lacks, so the same handler serves the trial balance, which
    // declares none of the period, year-start or calendar-start controls written here.
    Set("FROM_PERIOD", Three_Digits(get_period_num(session_id(), "GL", date)));
    Set("YEAR_START_DATE", Get_Fiscal_Year_Start(session_id(), date));
    std::string calendar_start;
    // Asked for as period 0. Without a period calendar in the session the text stays empty, and
    // START_DATE is emptied with it.
    if (o_periods_basic* p = get_session_periods(session_id(), "GL")) p->Start_Date_Of_Period(0, calendar_start);
    Set("START_DATE", calendar_start);
    // A statement of a year: its first month proposes the twelve months from it.
    if (Year_From_First_Month())
      if (O_Month_EDIT* to = Month("TO_MONTH")) {
        // Eleven months are added because the first month counts as one of the twelve: a first
        // month of January gives December of the same year, and April gives March of the next. The
        // last month's dates are derived by a direct call, so they do not depend on its validation
        // running.
        to->AsDate(Add_Months_To_Date(date, 11));
        To_Month_Days(*to);
      }
  });
  on_valid("TO_MONTH", [this](O_Control& control) { To_Month_Days(dynamic_cast<O_Month_EDIT&>(control)); });
  // Makes one handler for each end of the range. Typing "3" rewrites the box as "003" and sets the
  // first or last day of period 3. Zero or a negative number changes nothing. With no period
  // calendar the date is set to empty, not left at the day of an earlier period.
  const auto period_day = [this](bool first) {
    return [this, first](O_Control& control) {
      const int period = static_cast<int>(Str2Num(Trim_Text(control.AsText())));
      if (period <= 0) return;
      control.AsText(Three_Digits(period));
      std::string date;
      if (o_periods_basic* p = get_session_periods(session_id(), "GL"))
        first ? p->Start_Date_Of_Period(period, date) : p->End_Date_Of_Period(period, date);
      Set(first ? "FROM_DATE" : "TO_DATE", date);
    };
  };
  on_valid("FROM_PERIOD", period_day(true));
  on_valid("TO_PERIOD", period_day(false));
}

// Destroying f_built_decl needs the complete T_Form_Decl type, which is available here through
// form_decl.h.
TQ_Statement::~TQ_Statement() = default;

// The two branches differ when periods do not follow calendar months. Suppose periods run from the
// 16th to the 15th and the month is March. With Date_Is_Period_End, 1 March lies in the period
// ending 15 March, so TO_DATE is 15 March. Otherwise TO_DATE is 31 March, its period is the next
// one, and LAST_TO_DATE becomes 15 April.
void TQ_Statement::To_Month_Days(O_Month_EDIT& month) {
  if (month.AsMonth() == "0000-00") return;
  o_periods_basic* periods = get_session_periods(session_id(), "GL");
  // Answers empty text when there is no calendar or the day lies in no period. TO_DATE is then
  // emptied in the first branch, which the forms' date checks report as INVALID_DATE.
  const auto period_end = [&](int period) {
    std::string date;
    if (periods != nullptr && period > 0) periods->End_Date_Of_Period(period, date);
    return date;
  };
  if (Date_Is_Period_End()) {
    const int period = get_period_num(session_id(), "GL", month.First_Date_In_Month());
    Set("TO_PERIOD", Three_Digits(period));
    Set("TO_DATE", period_end(period));
    return;
  }
  const std::string last = month.Last_Date_In_Month();
  const int period = get_period_num(session_id(), "GL", last);
  Set("TO_DATE", last);
  Set("TO_PERIOD", Three_Digits(period));
  Set("LAST_TO_DATE", period_end(period));
}

// Null both when the form has no such control and when the control is not a month edit; callers
// must test the result.
O_Month_EDIT* TQ_Statement::Month(std::string_view id) const { return dynamic_cast<O_Month_EDIT*>(Ctrl(id)); }

// Leaves both texts empty, which Rep_TypeChangeValue takes as "no title to propose", so a form
// without its own version keeps its title when the scope changes.
void TQ_Statement::Titles(int, const std::string&, const std::string&, std::string&, std::string&) const {}

// Both languages are remembered, not just the one shown. Language_Changed needs them to tell a
// title still as proposed from one the user typed, and to put the other language in its place.
void TQ_Statement::Propose_Title(const std::string& arabic, const std::string& latin) {
  f_title_arabic = arabic;
  f_title_latin = latin;
  Set("REPORTTITLE_EDIT", Language() == T_Language::ARABIC ? arabic : latin);
}

void TQ_Statement::Language_Changed(T_Language language) {
  O_RQForm::Language_Changed(language);
  // The title the form proposed follows the language; one the user typed stays as typed.
  const std::string shown = Trim_Text(Text("REPORTTITLE_EDIT"));
  // The shown text is compared with both proposals, trimmed on each side because some of them end
  // in a blank, such as "Trial Balance ". An emptied title matches neither and stays empty.
  if (!shown.empty() && (shown == Trim_Text(f_title_arabic) || shown == Trim_Text(f_title_latin)))
    Set("REPORTTITLE_EDIT", language == T_Language::ARABIC ? f_title_arabic : f_title_latin);
  // The names beside the codes chosen are shown in the new language too.
  for (const auto& [code_id, name_id] : {std::pair<const char*, const char*>{"ID_CODE", "ID_NAME"},
                                        {"FROM_ID", "FROM_ID_NAME"}, {"TO_ID", "TO_ID_NAME"}})
    if (Ctrl(code_id) != nullptr && Ctrl(name_id) != nullptr) Show_Code_Name(code_id, name_id, language);
}

// Runs on each change of the scope or dimension. The title is proposed again even over one the
// user typed. The code boxes are first pointed at the new dictionary, then codes and names are
// emptied, because a code chosen for a cost centre would mean nothing, or something else, among
// projects.
void TQ_Statement::Rep_TypeChangeValue() {
  auto* combo = dynamic_cast<O_ComboBox*>(Ctrl("REP_TYPE"));
  if (combo == nullptr || combo->Selected_Item() < 0) return;
  const int index = combo->Selected_Item();
  std::string atitle, ltitle;
  Titles(index, combo->get_items_atext(index), combo->get_items_ltext(index), atitle, ltitle);
  if (!atitle.empty() || !ltitle.empty()) Propose_Title(atitle, ltitle);
  Show_Codes();
  for (const char* id : {"ID_CODE", "FROM_ID", "TO_ID", "ID_NAME", "FROM_ID_NAME", "TO_ID_NAME"}) Set(id, "");
}

std::string TQ_Statement::Rep_Type_Dict() const {
  // The scope's "1" / "2" are the cost centre and the project; a dimension's item holds its dictionary.
  const std::string chosen = Combo_Buffer(Ctrl("REP_TYPE"));
  // Serves both kinds of combo. A scope's "1" becomes "CC" and "2" becomes "PRJ", while a
  // dimension's text, such as "JVR_TYPE", is already the dictionary and passes through. Company
  // ends up empty in both cases, and callers test for that. It follows that no dimension may have
  // a dictionary called "0", "1" or "2".
  return chosen == "1" ? "CC" : chosen == "2" ? "PRJ" : chosen == "0" ? "" : chosen;
}

void TQ_Statement::Show_Codes() {
  // The codes are asked for only when a cost centre, project or other dimension is chosen, and are
  // searched (F5) and checked in its dictionary; their names show beside them.
  const std::string dict = Rep_Type_Dict();
  // The dictionary is assigned even when it is empty, so going back to the company detaches the
  // boxes from the one used before. Loading from the dictionary is asked for only when there is
  // one.
  for (const char* id : {"ID_CODE", "FROM_ID", "TO_ID"}) {
    O_Control* c = Ctrl(id);
    if (c == nullptr) continue;
    c->set_visible(!dict.empty());
    c->Dict_ID(dict);
    if (!dict.empty()) c->force_Load_From_Dict();
  }
  for (const char* id : {"ID_NAME", "FROM_ID_NAME", "TO_ID_NAME"})
    if (O_Control* c = Ctrl(id)) c->set_visible(!dict.empty());
}

void TQ_Statement::Show_Code_Name(std::string_view code_id, std::string_view name_id) {
  Show_Code_Name(code_id, name_id, Language());
}

// The language is an argument because Language_Changed passes on the one it was told of, while the
// shorter overload uses the form's current language.
void TQ_Statement::Show_Code_Name(std::string_view code_id, std::string_view name_id, T_Language language) {
  // The names start empty, so a cleared code or a company scope also wipes the description left by
  // the code before it.
  std::string aname, lname;
  const std::string code = Text(code_id), dict = Rep_Type_Dict();
  // A chart may keep a code's full names only: the names are read as every report reads them.
  if (!code.empty() && !dict.empty()) Code_Names(session_id(), dict, code, aname, lname);
  Set(name_id, language == T_Language::ARABIC ? aname : lname);
}

void TQ_TRAIL_BALANCE::Titles(int index, const std::string&, const std::string&, std::string& a,
                              std::string& l) const {
  // The index is the item's position as Fill_Scope_Combo adds them: 1 the cost centre, 2 the
  // project, and anything else the whole company.
  a = index == 1 ? "ميزان المراجعة لمركز تكلفة" : index == 2 ? "ميزان المراجعة لنشاط / مشروع " : "ميزان المراجعة";
  l = index == 1 ? "Trial Balance For Cost Center" : index == 2 ? "Trial Balance For Activity/Project" : "Trial Balance ";
}

void TQ_GL_DATA_INCOME_STATEMENT::Titles(int, const std::string& aitem, const std::string& litem, std::string& a,
                                         std::string& l) const {
  // The dimension combo can hold distribution dictionaries known only at run time, so the title is
  // composed from the chosen item's own captions and not from a fixed list.
  a = "قائمة دخل " + aitem;
  l = litem + " Income Statment Report";
}

void TBalance_Sheet_Query::Titles(int index, const std::string&, const std::string&, std::string& a,
                                  std::string& l) const {
  a = std::string("قائمة المركز المالى الميزانية العمومية ") + (index == 1 ? " لمركز تكلفة" : index == 2 ? " لنشاط / مشروع " : "");
  l = std::string("Balance Sheet") + (index == 1 ? " For Cost Center" : index == 2 ? " For Activity/Project" : "");
}

void TQ_Balance_Sheet::Titles(int index, const std::string&, const std::string&, std::string& a,
                              std::string& l) const {
  // The company title is the same text Defaults proposes, so going back to the company restores
  // the form's first title.
  a = index == 1   ? "قائمة الموقف المالى الميزانية العمومية  لمركز تكلفة"
      : index == 2 ? "قائمة الموقف المالى الميزانية العمومية لنشاط / مشروع "
                   : "قائمة الموقف المالى الميزانية العمومية ";
  l = index == 1 ? "Balance Sheet For Cost Center" : index == 2 ? "Balance Sheet For Activity/Project" : "Balance Sheet";
}

void TQ_CASH_FLOW::Titles(int, const std::string& aitem, const std::string& litem, std::string& a,
                          std::string& l) const {
  // The item's caption is joined in: "Cost Center" gives "Cost Center Cash Flow Statement" in
  // Latin, while in Arabic the caption follows the title.
  a = "قائمــة الـتدفق النقدي " + aitem;
  l = litem + " Cash Flow Statement  ";
}

O_Control* TQ_Statement::Ctrl(std::string_view id) const {
  // The const_cast is needed because Get_Control is not const. Null comes back for an unknown id
  // and for a component that is not an O_Control, and every caller has to allow for it.
  return dynamic_cast<O_Control*>(const_cast<TQ_Statement*>(this)->Get_Control(id));
}

std::string TQ_Statement::Text(std::string_view id) const {
  O_Control* c = Ctrl(id);
  // A missing control and an empty one read alike. That is what lets shared code ask for a box
  // only some forms have, but it also means a misspelt id shows up as an empty value and not as an
  // error.
  return c == nullptr || c->Empty_Data() == LOGIC_TRUE ? std::string() : Trim_Text(c->AsText());
}

// Just the text "1" counts as set. The check boxes and the trial balance's status group both store
// it, so both can be read this way.
bool TQ_Statement::Flag(std::string_view id) const { return Text(id) == "1"; }

int TQ_Statement::Number(std::string_view id) const { return static_cast<int>(Str2Num(Text(id))); }

void TQ_Statement::Set(std::string_view id, std::string_view value) {
  // An id the form does not declare is ignored, so Defaults and the month handlers can set the
  // full list of controls on every form.
  if (O_Control* c = Ctrl(id)) c->AsText(std::string(value));
}

void TQ_Statement::Set_Form_Defaults() {
  // The base class goes first so that its defaults cannot overwrite the module set on the next
  // line.
  O_RQForm::Set_Form_Defaults();
  form_data().owner_module_id = "GL";
}

void TQ_Statement::Offer_Line_Dicts() {
  // The lines' dictionaries but the account (the statements list accounts), and the distribution
  // dictionaries of the ledger.
  Offer_Trans_Filter_Dicts(*this, {"CC", "PRJ", "ID", "CURR", "JVR_TYPE"});
}

void TQ_GL_DATA_INCOME_STATEMENT::Add_Filter_List() { Offer_Line_Dicts(); }

void TQ_CASH_FLOW::Add_Filter_List() { Offer_Line_Dicts(); }

std::string TQ_Statement::First_Open_Start() const {
  std::string from, to;
  Open_Periods_Range(session_id(), from, to);
  return from;
}

std::string TQ_Statement::Last_Open_End() const {
  std::string from, to;
  Open_Periods_Range(session_id(), from, to);
  return to;
}

void TQ_Statement::Defaults() {
  // Derived forms call this first and then add their own values. The order matters where they read
  // what is set here: the trial balance looks for a budget in the periods of FROM_DATE and
  // TO_DATE. Dates and months are both set, from the same range of open periods, so a form showing
  // both starts with them in agreement.
  Set("LEVEL_NO", std::to_string(Acc_Levels(session_id())));
  // A date type starts as the user's own range ("Custom date"), the open periods proposed.
  if (auto* range = dynamic_cast<O_Date_Combo*>(Ctrl("DATE_COMBO"))) range->Selected_Item(0);
  Set("FROM_DATE", First_Open_Start());
  Set("TO_DATE", Last_Open_End());
  if (O_Month_EDIT* from = Month("FROM_MONTH")) from->AsDate(First_Open_Start());
  if (O_Month_EDIT* to = Month("TO_MONTH")) to->AsDate(Last_Open_End());
}

// Serves a form that brings no check of its own. The forms below replace it and call Check_Level
// themselves, partly to choose which of the two codes a level that is too deep gives.
T_Result TQ_Statement::Check() const { return Check_Level(false); }

// Answers 0 at once for the company. Otherwise the code has to pass two tests: it exists in its
// dictionary, and some JV type carries it. The GL_ACCEPT_FINAL_REP_CC parameter lifts the second
// test for cost centres only; a project must always pass it. An empty code is refused as
// DATA_NOT_EXIST.
T_Result TQ_Statement::Check_Scope_Code() const {
  const int scope = static_cast<int>(Str2Num(Combo_Buffer(Ctrl("REP_TYPE"))));
  if (scope != 1 && scope != 2) return 0;
  // The code must exist in its dictionary.
  const std::string code = Text("ID_CODE");
  O_Dict* dict = get_session_dict(session_id(), scope == 1 ? "CC" : "PRJ");
  O_Flds row;
  if (code.empty() || dict == nullptr || read_dict_code_row(dict, code, "", LOGIC_TRUE, row) != 0) return DATA_NOT_EXIST;
  // A statement of one cost centre or project balances only for a code some JV type carries,
  // unless the company accepts statements of any cost centre.
  if (scope == 1 && Get_GL_Params(session_id()).Flag("GL_ACCEPT_FINAL_REP_CC")) return 0;
  O_Flds type;
  const std::string column = scope == 1 ? "CC_ID" : "PRJ_ID";
  // One matching row is enough, and its contents are not used. The column is one of two fixed
  // names; the typed code goes in through Sql_Literal, after the dictionary has already confirmed
  // that it exists.
  if (Open_Sql_Rec(session_id(), {"Select JVR_TYPE From &JVR_TYPE_TBL Where " + column + " = " + Sql_Literal(code)},
                   nullptr, &type) != 0)
    return scope == 1 ? GL_MSG_CC_WITHOUT_JVR : GL_MSG_PRJ_WITHOUT_JVR;
  return 0;
}

// Each end is looked up on its own, and an empty end is no error. The order of the two codes is
// not compared here. With the company chosen there is no range, so nothing is checked.
T_Result TQ_Statement::Check_Range_Codes() const {
  const std::string dict = Rep_Type_Dict();
  if (dict.empty()) return 0;
  for (const char* id : {"FROM_ID", "TO_ID"}) {
    const std::string code = Text(id);
    std::string aname, lname;
    if (!code.empty() && get_code_names(session_id(), dict, code, aname, lname) != 0) return DATA_NOT_EXIST;
  }
  return 0;
}

// Accepts 1 up to the chart's deepest level. With five levels, 0 answers VALUE_NOT_ABOVE_ZERO, 5
// answers 0, and 6 answers either of the two codes for a level that is too deep. The income
// statement relies on the first code being distinct, because it lets that case through.
T_Result TQ_Statement::Check_Level(bool gl_message) const {
  const int level = Number("LEVEL_NO");
  if (level <= 0) return VALUE_NOT_ABOVE_ZERO;
  if (level > Acc_Levels(session_id())) return gl_message ? GL_MSG_LEVEL_ABOVE_MAX : LEVEL_ABOVE_MAX;
  return 0;
}

// --- trial balance

TQ_TRAIL_BALANCE::TQ_TRAIL_BALANCE(platform::Component* owner)
    : TQ_Statement(owner, Trial_Balance_Decl(), "R_GL_TRAIL_BALANCE") {}

// Lets the period trial balance reuse this form's defaults, titles and criteria with its own
// declaration and report.
TQ_TRAIL_BALANCE::TQ_TRAIL_BALANCE(platform::Component* owner, const T_Form_Decl& decl, std::string_view ro_form_id)
    : TQ_Statement(owner, decl, ro_form_id) {}

void TQ_Statement::Offer_Account_Fields() {
  // Cleared first because Defaults, which runs on each start of the form, calls this; without it
  // the account fields could be offered a second time.
  Clear_Dict_Fields_List();
  Add_Dict_Fields("ACC", "", "ACC", LOGIC_FALSE);
  Load_Dict_Fields();
}

void TQ_TRAIL_BALANCE::Defaults() {
  // Has to come first: the budget test below reads the FROM_DATE and TO_DATE that the base version
  // sets.
  TQ_Statement::Defaults();
  Offer_Account_Fields();
  Fill_Scope_Combo(Ctrl("REP_TYPE"));
  for (const char* id : {"INCLUDE_ZERO_BALANCES", "PRINT_GROUP_FLAG"}) Set(id, "1");
  // A comparison with no budget would print an empty column: proposed only where a budget exists.
  Set("COMPARE_WITH_BUDGET", Budget_Exists(session_id(), Three_Digits(get_period_num(session_id(), "GL", Text("FROM_DATE"))),
                                           Three_Digits(get_period_num(session_id(), "GL", Text("TO_DATE"))))
                                 ? "1"
                                 : "0");
  // Starts at "before posting", so posted and unposted vouchers both count until the user chooses
  // otherwise.
  Set("BEFORE_OR_AFTER_POSTING", "0");
  Propose_Title("ميزان المراجعة", "Trial Balance ");
}

T_Result TQ_TRAIL_BALANCE::Check() const {
  if (const T_Result level = Check_Level(false); level != 0) return level;
  if (const T_Result code = Check_Scope_Code(); code != 0) return code;
  // An empty date is the only fault looked for here; whether the first day comes after the last is
  // not compared.
  const std::string from = Text("FROM_DATE"), to = Text("TO_DATE");
  if (from.empty() || to.empty()) return INVALID_DATE;
  return 0;
}

T_TB_Criteria TQ_TRAIL_BALANCE::Criteria() const {
  T_TB_Criteria c;
  c.From_Date = Text("FROM_DATE");
  c.To_Date = Text("TO_DATE");
  c.Level = Number("LEVEL_NO");
  c.Posted_Only = Flag("BEFORE_OR_AFTER_POSTING");
  c.Include_Zero = Flag("INCLUDE_ZERO_BALANCES");
  // The number is held within 0 to 2 before the cast, so the result is always one of the three
  // declared scopes: a 7 would become the project, a negative number the company.
  c.Scope = static_cast<T_Stmt_Scope>(std::clamp(static_cast<int>(Str2Num(Combo_Buffer(Ctrl("REP_TYPE")))), 0, 2));
  c.Id_Code = Text("ID_CODE");
  c.Budget = Flag("COMPARE_WITH_BUDGET");
  // The budget range is given in whole periods, those holding the first and last day. A movement
  // that starts in the middle of period 3 is therefore compared with the budget from all of "003".
  c.From_Period = Three_Digits(get_period_num(session_id(), "GL", c.From_Date));
  c.To_Period = Three_Digits(get_period_num(session_id(), "GL", c.To_Date));
  // The casts are there because the two calls are not const. The lines hold the conditions and the
  // values are what those conditions bind, so they have to be taken together.
  c.Object_Lines = const_cast<TQ_TRAIL_BALANCE*>(this)->Extra_Obj_SQL();
  c.Object_Values = const_cast<TQ_TRAIL_BALANCE*>(this)->Extra_Obj_Values();
  return c;
}

TQ_GL_Data_TRAIL_BALANCE::TQ_GL_Data_TRAIL_BALANCE(platform::Component* owner)
    : TQ_TRAIL_BALANCE(owner, Period_Trial_Balance_Decl(), "R_GL_DATA_TRAIL_BALANCE") {}

void TQ_GL_Data_TRAIL_BALANCE::Defaults() {
  TQ_TRAIL_BALANCE::Defaults();
  // The trial balance's defaults have already set dates and a budget proposal; this adds the
  // period numbers of the open range. Without a calendar the two boxes are left alone.
  if (o_periods_basic* p = get_session_periods(session_id(), "GL")) {
    Set("FROM_PERIOD", Three_Digits(p->First_Open()));
    Set("TO_PERIOD", Three_Digits(p->Last_Open()));
  }
}

T_Result TQ_GL_Data_TRAIL_BALANCE::Check() const {
  if (const T_Result level = Check_Level(false); level != 0) return level;
  if (const T_Result code = Check_Scope_Code(); code != 0) return code;
  // The conversion itself is the test: its error code is returned as it stands, and the two dates
  // it yields are dropped. The date boxes are not looked at.
  std::string from, to;
  return Period_Range_Dates(session_id(), Text("FROM_PERIOD"), Text("TO_PERIOD"), from, to);
}

T_TB_Criteria TQ_GL_Data_TRAIL_BALANCE::Criteria() const {
  // The inherited criteria take dates and periods from the date boxes, so both are overwritten
  // here, periods first because the dates are derived from them. The result of the conversion is
  // not examined, since Check has already refused periods that give no range.
  T_TB_Criteria c = TQ_TRAIL_BALANCE::Criteria();
  // The periods as typed ("3" is period "003"), their first and last days the movement range.
  c.From_Period = Three_Digits(Number("FROM_PERIOD"));
  c.To_Period = Three_Digits(Number("TO_PERIOD"));
  Period_Range_Dates(session_id(), c.From_Period, c.To_Period, c.From_Date, c.To_Date);
  return c;
}

// --- income statement

TQ_GL_DATA_INCOME_STATEMENT::TQ_GL_DATA_INCOME_STATEMENT(platform::Component* owner)
    : TQ_Statement(owner, Income_Statement_Decl(), "R_GL_DATA_INCOME_STATEMENT") {}

// The 5 periods of 12 months are only a proposal: they take effect once the user ticks the
// comparison with earlier periods, which is not ticked here.
void TQ_GL_DATA_INCOME_STATEMENT::Defaults() {
  TQ_Statement::Defaults();
  Fill_Dimension_Combo(Ctrl("REP_TYPE"), session_id());
  for (const char* id : {"INCLUDE_NON_POSTED", "EXCLUDE_CLOSE_AC", "NO_UPPER_LEVEL"}) Set(id, "1");
  Set("PERIODS_COUNT", "5");
  Set("MONTHES_COUNT", "12");
  Propose_Title("قائمة الدخل للشركة", "Company Income Statement ");
}

T_Result TQ_GL_DATA_INCOME_STATEMENT::Check() const {
  // A level of 0 or less is let through on purpose, because Criteria raises anything below 2 to 2.
  // Only a level deeper than the chart is refused here. Changing one of the two places means
  // changing the other.
  if (const T_Result level = Check_Level(true); level != 0 && level != VALUE_NOT_ABOVE_ZERO) return level;
  if (const T_Result codes = Check_Range_Codes(); codes != 0) return codes;
  // The limits are 0 to 5 periods and 1 to 12 months, tested only with the comparison ticked. The
  // upper ones repeat the validators on the boxes; the lower ones are tested nowhere else in this
  // form.
  if (Flag("COMPARED_PREV_PERIODS") && (Number("PERIODS_COUNT") > 5 || Number("PERIODS_COUNT") < 0 ||
                                        Number("MONTHES_COUNT") > 12 || Number("MONTHES_COUNT") < 1))
    return INVALID_FIELD_DATA;
  return 0;
}

T_IS_Criteria TQ_GL_DATA_INCOME_STATEMENT::Criteria() const {
  T_IS_Criteria c;
  c.From_Date = Text("FROM_DATE");
  c.To_Date = Text("TO_DATE");
  c.Level = std::max(2, Number("LEVEL_NO"));  // a level below 2 becomes 2
  c.Posted_Only = !Flag("INCLUDE_NON_POSTED");
  c.Exclude_Close_AC = Flag("EXCLUDE_CLOSE_AC");
  // The two buffers of one item are read here: for a cost centre the Latin one gives the column
  // "CC_ID" and the other the dictionary "CC". They must come from the same selection, as the
  // range is applied to the column and its codes are named from the dictionary.
  c.Dim_Field = Combo_Buffer(Ctrl("REP_TYPE"), true);
  c.Dim_Dict = Rep_Type_Dict();
  if (!c.Dim_Field.empty()) {
    c.From_Id = Text("FROM_ID");
    c.To_Id = Text("TO_ID");
  }
  // With the box unticked the record keeps its own default of 0 earlier ranges, so the 5 proposed
  // on the form adds no columns.
  if (Flag("COMPARED_PREV_PERIODS")) {
    c.Periods = Number("PERIODS_COUNT");
    c.Months = Number("MONTHES_COUNT");
  }
  c.Budget = Flag("BUDGET_COMPARE");
  c.From_Period = Three_Digits(get_period_num(session_id(), "GL", c.From_Date));
  c.To_Period = Three_Digits(get_period_num(session_id(), "GL", c.To_Date));
  c.Include_Zero = Flag("INCLUDE_ZERO_BALANCES");
  c.Object_Lines = const_cast<TQ_GL_DATA_INCOME_STATEMENT*>(this)->Extra_Obj_SQL();
  c.Object_Values = const_cast<TQ_GL_DATA_INCOME_STATEMENT*>(this)->Extra_Obj_Values();
  return c;
}

// --- balance sheet with comparisons

TBalance_Sheet_Query::TBalance_Sheet_Query(platform::Component* owner)
    : TQ_Statement(owner, Balance_Sheet_Decl(), "BAL_SHEET_REP") {}

// The scope combo has to be filled here before the form is used, since Show_Codes and the criteria
// read its selection. Grouping on the level above starts ticked.
void TBalance_Sheet_Query::Defaults() {
  TQ_Statement::Defaults();
  Fill_Scope_Combo(Ctrl("REP_TYPE"));
  Set("INCLUDE_GROUPING", "1");
  Propose_Title("قائمة المركز المالى الميزانية العمومية ", "Balance Sheet");
}

T_Result TBalance_Sheet_Query::Check() const {
  // Level, scope code and number of years are tested in turn, and the first failure is the one
  // reported. Only the statement date is required; FROM_DATE may be empty without stopping the
  // form.
  if (const T_Result level = Check_Level(false); level != 0) return level;
  if (const T_Result code = Check_Scope_Code(); code != 0) return code;
  if (Flag("COMPARED_PREV_YEARS") && (Number("YEARS") > 5 || Number("YEARS") < 0)) return INVALID_FIELD_DATA;
  return Text("TO_DATE").empty() ? INVALID_DATE : 0;
}

T_BS_Criteria TBalance_Sheet_Query::Criteria() const {
  T_BS_Criteria c;
  c.From_Date = Text("FROM_DATE");
  c.To_Date = Text("TO_DATE");
  c.Level = Number("LEVEL_NO");
  c.Posted_Only = !Flag("INCLUDE_NON_POSTED");
  c.Include_Zero = Flag("INCLUDE_ZERO_BALANCES");
  c.Include_Open = Flag("INCLUDE_OPEN_BALANCE");
  c.Include_Trans = Flag("INCLUDE_TRANS_BALANCE");
  c.Budget = Flag("COMPARE_WITH_BUDGET");
  // Unticked gives 0 whatever number still stands in the box; ticked, Check has held it within 0
  // to 5, which matches the five slots for previous years in the result rows.
  c.Years = Flag("COMPARED_PREV_YEARS") ? Number("YEARS") : 0;
  c.Scope = static_cast<T_Stmt_Scope>(std::clamp(static_cast<int>(Str2Num(Combo_Buffer(Ctrl("REP_TYPE")))), 0, 2));
  c.Id_Code = Text("ID_CODE");
  c.Object_Lines = const_cast<TBalance_Sheet_Query*>(this)->Extra_Obj_SQL();
  c.Object_Values = const_cast<TBalance_Sheet_Query*>(this)->Extra_Obj_Values();
  return c;
}

// --- classic balance sheet

TQ_Balance_Sheet::TQ_Balance_Sheet(platform::Component* owner)
    : TQ_Statement(owner, Classic_Balance_Sheet_Decl(), "R_BALANCE_SHEET") {}

void TQ_Balance_Sheet::Defaults() {
  TQ_Statement::Defaults();
  Offer_Account_Fields();
  Fill_Scope_Combo(Ctrl("REP_TYPE"));
  Set("INCLUDE_ZERO_BALANCES", "1");
  Propose_Title("قائمة الموقف المالى الميزانية العمومية ", "Balance Sheet");
  // The statement's date: the end of the last open period.
  if (o_periods_basic* p = get_session_periods(session_id(), "GL"); p != nullptr && p->Last_Open() > 0)
    Set("TO_PERIOD", Three_Digits(p->Last_Open()));
  // Reference numbers only for a company that keeps them.
  if (!Use_Ac_Ref_No(session_id()))
    if (O_Control* ref = Ctrl("SHOW_REF_NO")) {
      // Turned off before it is hidden: a box left ticked would go on asking for reference numbers
      // and the user could no longer reach it.
      ref->AsText("0");
      ref->Always_Hide_Org_Ctrl();
    }
}

T_Result TQ_Balance_Sheet::Check() const {
  // Unlike on the income statement, a level of 0 or less is refused here, because Criteria passes
  // the number on as typed.
  if (const T_Result level = Check_Level(true); level != 0) return level;
  if (const T_Result code = Check_Scope_Code(); code != 0) return code;
  return Text("TO_DATE").empty() ? INVALID_DATE : 0;
}

T_Classic_BS_Criteria TQ_Balance_Sheet::Criteria() const {
  T_Classic_BS_Criteria c;
  c.To_Date = Text("TO_DATE");
  c.Level = Number("LEVEL_NO");
  c.Posted_Only = !Flag("INCLUDE_NON_POSTED");
  c.Include_Zero = Flag("INCLUDE_ZERO_BALANCES");
  // Held within the enum's three values before the cast, as in the other forms with a scope.
  c.Scope = static_cast<T_Stmt_Scope>(std::clamp(static_cast<int>(Str2Num(Combo_Buffer(Ctrl("REP_TYPE")))), 0, 2));
  c.Id_Code = Text("ID_CODE");
  c.Object_Lines = const_cast<TQ_Balance_Sheet*>(this)->Extra_Obj_SQL();
  c.Object_Values = const_cast<TQ_Balance_Sheet*>(this)->Extra_Obj_Values();
  return c;
}

// --- cash flow

TQ_CASH_FLOW::TQ_CASH_FLOW(platform::Component* owner) : TQ_Statement(owner, Cash_Flow_Decl(), "R_CASH_FLOW") {}

// The zero-balance box starts ticked here, while the income statement leaves it out of its
// defaults. Unposted vouchers are included from the start, so the hint about them shows as soon as
// the form opens.
void TQ_CASH_FLOW::Defaults() {
  TQ_Statement::Defaults();
  Fill_Dimension_Combo(Ctrl("REP_TYPE"), session_id());
  for (const char* id : {"INCLUDE_NON_POSTED", "EXCLUDE_CLOSE_AC", "INCLUDE_ZERO_BALANCE"}) Set(id, "1");
  Propose_Title("قائمــة الـتدفق النقدي", "Cash Flow Statement ");
}

T_Result TQ_CASH_FLOW::Check() const {
  // A level of 0 or less is refused, since Criteria does not raise it as the income statement's
  // does. Both dates are required too, because the statement needs the cash at the start and at
  // the end of its range.
  if (const T_Result level = Check_Level(true); level != 0) return level;
  if (const T_Result codes = Check_Range_Codes(); codes != 0) return codes;
  return Text("FROM_DATE").empty() || Text("TO_DATE").empty() ? INVALID_DATE : 0;
}

T_CF_Criteria TQ_CASH_FLOW::Criteria() const {
  T_CF_Criteria c;
  c.From_Date = Text("FROM_DATE");
  c.To_Date = Text("TO_DATE");
  c.Level = Number("LEVEL_NO");
  c.Posted_Only = !Flag("INCLUDE_NON_POSTED");
  c.Exclude_Close_AC = Flag("EXCLUDE_CLOSE_AC");
  c.Dim_Field = Combo_Buffer(Ctrl("REP_TYPE"), true);
  c.Dim_Dict = Rep_Type_Dict();
  // With the company chosen there is no column to apply a range to, so codes left in the boxes are
  // not passed on.
  if (!c.Dim_Field.empty()) {
    c.From_Id = Text("FROM_ID");
    c.To_Id = Text("TO_ID");
  }
  // The id is in the singular, as this form declares it.
  c.Include_Zero = Flag("INCLUDE_ZERO_BALANCE");
  c.Object_Lines = const_cast<TQ_CASH_FLOW*>(this)->Extra_Obj_SQL();
  c.Object_Values = const_cast<TQ_CASH_FLOW*>(this)->Extra_Obj_Values();
  return c;
}

// Must run before a form is asked for by its id. Each criteria form stands beside its report, and
// the report's name here has to equal the id that form's constructor gives TQ_Statement, such as
// "R_CASH_FLOW" or "BAL_SHEET_REP". A new statement needs both entries.
void Register_Statement_Forms() {
  const auto reg = [](const char* id, auto make) { Register_Form_Class(id, make); };
  reg("Q_TRAIL_BALANCE", [](platform::Component* o) -> o_Abs_form* { return new TQ_TRAIL_BALANCE(o); });
  reg("R_GL_TRAIL_BALANCE", [](platform::Component* o) -> o_Abs_form* { return new TR_GL_TRAIL_BALANCE(o); });
  reg("Q_GL_DATA_TRAIL_BALANCE", [](platform::Component* o) -> o_Abs_form* { return new TQ_GL_Data_TRAIL_BALANCE(o); });
  reg("R_GL_DATA_TRAIL_BALANCE", [](platform::Component* o) -> o_Abs_form* { return new TR_GL_DATA_TRAIL_BALANCE(o); });
  reg("Q_GL_DATA_INCOME_STATEMENT",
      [](platform::Component* o) -> o_Abs_form* { return new TQ_GL_DATA_INCOME_STATEMENT(o); });
  reg("R_GL_DATA_INCOME_STATEMENT",
      [](platform::Component* o) -> o_Abs_form* { return new TR_GL_DATA_INCOME_STATEMENT(o); });
  reg("BALANCE_SHEET_QUERY", [](platform::Component* o) -> o_Abs_form* { return new TBalance_Sheet_Query(o); });
  reg("BAL_SHEET_REP", [](platform::Component* o) -> o_Abs_form* { return new TBal_Sheet_Rep(o); });
  reg("Q_BALANCE_SHEET", [](platform::Component* o) -> o_Abs_form* { return new TQ_Balance_Sheet(o); });
  reg("R_BALANCE_SHEET", [](platform::Component* o) -> o_Abs_form* { return new TR_Balance_Sheet(o); });
  reg("Q_CASH_FLOW", [](platform::Component* o) -> o_Abs_form* { return new TQ_CASH_FLOW(o); });
  reg("R_CASH_FLOW", [](platform::Component* o) -> o_Abs_form* { return new TR_CASH_FLOW(o); });
}

}  // namespace zyl
