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
#include "ledger/jv_tables.h"
#include "ledger_reports/balance_report_forms.h"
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

inline constexpr T_Result VALUE_NOT_ABOVE_ZERO = -1215;   // "Value must be more than Zero"
inline constexpr T_Result LEVEL_ABOVE_MAX = -1230;        // "Level must not be more than max level"
inline constexpr T_Result GL_MSG_LEVEL_ABOVE_MAX = 15;    // GL message 15
inline constexpr T_Result GL_MSG_CC_WITHOUT_JVR = 5;      // "This Cost Center is not defined with any JVR"
inline constexpr T_Result GL_MSG_PRJ_WITHOUT_JVR = 6;     // "This Project is not defined with any JVR"

int Acc_Levels(std::string_view session_id) {
  O_Dict* dict = get_session_dict(session_id, "ACC");
  return dict != nullptr ? dict->Format.Max_levels() : 1;
}

// The scope items of the trial balance and the balance sheets.
void Fill_Scope_Combo(O_Control* control) {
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
std::string Combo_Buffer(O_Control* control, bool latin = false) {
  auto* combo = dynamic_cast<O_ComboBox*>(control);
  if (combo == nullptr || combo->Selected_Item() < 0) return {};
  return Trim_Text(latin ? combo->get_buffer_ltext(combo->Selected_Item()) : combo->get_buffer_atext(combo->Selected_Item()));
}

// The controls a criteria form fills for itself and never shows: the periods of the months and the
// dates the months give (the fiscal year's start, the end of the last period, the calendar's start).
std::vector<std::string_view> Kept_Controls(std::string_view form_id) {
  if (form_id == "Q_GL_DATA_INCOME_STATEMENT" || form_id == "Q_CASH_FLOW")
    return {"FROM_PERIOD", "TO_PERIOD", "YEAR_START_DATE", "LAST_TO_DATE", "START_DATE"};
  if (form_id == "Q_BALANCE_SHEET") return {"TO_PERIOD"};
  return {};
}

// A name display beside a code: shown, never typed into, never a tab stop.
void Name_Display(O_Control* control) {
  if (control != nullptr) control->Disable_Org_Ctrl();
}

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
  auto* prop = new O_RQFrmProp(this);
  prop->Id(ro_form_id);
  prop->ROForm_Id(ro_form_id);
  prop->OnStartForm = [this](platform::Component*) {
    Defaults();
    Show_Codes();
    if (f_non_posted_hint != nullptr) f_non_posted_hint->set_visible(Flag("INCLUDE_NON_POSTED"));
  };
  // A criterion that cannot make the statement is said so, and nothing is fired.
  prop->Before_Fire = [this](platform::Component*) {
    if (const T_Result bad = Check(); bad != 0) {
      Execute_Error(bad);
      Dont_Fire(LOGIC_TRUE);
    }
  };
  // The month edits are the criteria controls' own kind: the form's other controls are built from
  // the declaration, the months placed in their cells of the same layout.
  const auto is_month = [](const T_Ctrl_Decl& d) { return d.Id == "FROM_MONTH" || d.Id == "TO_MONTH"; };
  const auto is_own = [&](const T_Ctrl_Decl& d) { return is_month(d) || d.Id == "BEFORE_OR_AFTER_POSTING"; };
  f_built_decl = std::make_unique<T_Form_Decl>(decl);
  std::erase_if(f_built_decl->Ctrls, is_own);
  Build_Form_Decl(*this, *f_built_decl, O_Custom_Bar::kHeight);
  // The kept controls stand below the form's shown area.
  {
    T_Form_Decl shown = decl;
    const std::vector<std::string_view> kept = Kept_Controls(decl.Id);
    std::erase_if(shown.Ctrls, [&](const T_Ctrl_Decl& d) { return std::find(kept.begin(), kept.end(), d.Id) != kept.end(); });
    if (!kept.empty()) set_client_size(client_width(), Layout_Form_Decl(shown, O_Custom_Bar::kHeight).Client_Height);
  }
  T_Form_Decl wide = decl;
  wide.Width = std::max(decl.Width, client_width());
  for (const T_Placed& place : Layout_Form_Decl(wide, O_Custom_Bar::kHeight).Ctrls) {
    if (!is_own(*place.Decl)) continue;
    T_Placed at = place;
    at.Decl = &decl.Ctrls[static_cast<std::size_t>(place.Decl - wide.Ctrls.data())];
    if (is_month(*at.Decl)) {
      Place_Decl_Edit(*new O_Month_EDIT(this), *this, at);
      continue;
    }
    // The trial balance's status: before posting (every voucher) or after it (posted ones only).
    auto* status = new o_radiogroupbox(this);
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
      code->OnValidate = [this, first = std::string_view(id) == "FROM_ID"](O_Control& control, T_Logic& ok) {
        if (Rep_Type_Dict().empty()) return;
        const T_Result r = first ? Valid_first_Id(control, LOGIC_TRUE) : Valid_last_Id(control, LOGIC_TRUE);
        if (r != 0) {
          Execute_Error(r);
          ok = LOGIC_FALSE;
        }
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
    hint->set_visible(false);
    f_non_posted_hint = hint;
    if (auto* non_posted = dynamic_cast<O_MedControl*>(Ctrl("INCLUDE_NON_POSTED")))
      non_posted->OnChangeValue = [this, hint](O_Control&) { hint->set_visible(Flag("INCLUDE_NON_POSTED")); };
  }
  // A month gives the movement's first or last day and the budget's period holding it; a period
  // number is kept as three digits and gives its first or last day.
  const auto on_valid = [this](const char* id, std::function<void(O_Control&)> derive) {
    if (auto* c = dynamic_cast<O_MedControl*>(Ctrl(id)))
      c->OnValidate = [derive = std::move(derive)](O_Control& control, T_Logic&) { derive(control); };
  };
  // A first month gives the movement's first day, its period, the fiscal year's start and the
  // calendar's; a last month the movement's last day (the statement's date: the end of the period
  // holding the month), its period and that period's end.
  on_valid("FROM_MONTH", [this](O_Control& control) {
    auto& month = dynamic_cast<O_Month_EDIT&>(control);
    if (month.AsMonth() == "0000-00") return;
    const std::string date = month.First_Date_In_Month();
    Set("FROM_DATE", date);
    Set("FROM_PERIOD", Three_Digits(get_period_num(session_id(), "GL", date)));
    Set("YEAR_START_DATE", Get_Fiscal_Year_Start(session_id(), date));
    std::string calendar_start;
    if (o_periods_basic* p = get_session_periods(session_id(), "GL")) p->Start_Date_Of_Period(0, calendar_start);
    Set("START_DATE", calendar_start);
    // A statement of a year: its first month proposes the twelve months from it.
    if (Year_From_First_Month())
      if (O_Month_EDIT* to = Month("TO_MONTH")) {
        to->AsDate(Add_Months_To_Date(date, 11));
        To_Month_Days(*to);
      }
  });
  on_valid("TO_MONTH", [this](O_Control& control) { To_Month_Days(dynamic_cast<O_Month_EDIT&>(control)); });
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

TQ_Statement::~TQ_Statement() = default;

void TQ_Statement::To_Month_Days(O_Month_EDIT& month) {
  if (month.AsMonth() == "0000-00") return;
  o_periods_basic* periods = get_session_periods(session_id(), "GL");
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

O_Month_EDIT* TQ_Statement::Month(std::string_view id) const { return dynamic_cast<O_Month_EDIT*>(Ctrl(id)); }

void TQ_Statement::Titles(int, const std::string&, const std::string&, std::string&, std::string&) const {}

void TQ_Statement::Rep_TypeChangeValue() {
  auto* combo = dynamic_cast<O_ComboBox*>(Ctrl("REP_TYPE"));
  if (combo == nullptr || combo->Selected_Item() < 0) return;
  const int index = combo->Selected_Item();
  std::string atitle, ltitle;
  Titles(index, combo->get_items_atext(index), combo->get_items_ltext(index), atitle, ltitle);
  if (!atitle.empty() || !ltitle.empty()) Set("REPORTTITLE_EDIT", Language() == T_Language::ARABIC ? atitle : ltitle);
  Show_Codes();
  for (const char* id : {"ID_CODE", "FROM_ID", "TO_ID", "ID_NAME", "FROM_ID_NAME", "TO_ID_NAME"}) Set(id, "");
}

std::string TQ_Statement::Rep_Type_Dict() const {
  // The scope's "1" / "2" are the cost centre and the project; a dimension's item holds its dictionary.
  const std::string chosen = Combo_Buffer(Ctrl("REP_TYPE"));
  return chosen == "1" ? "CC" : chosen == "2" ? "PRJ" : chosen == "0" ? "" : chosen;
}

void TQ_Statement::Show_Codes() {
  // The codes are asked for only when a cost centre, project or other dimension is chosen, and are
  // searched (F5) and checked in its dictionary; their names show beside them.
  const std::string dict = Rep_Type_Dict();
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
  std::string aname, lname;
  const std::string code = Text(code_id), dict = Rep_Type_Dict();
  if (!code.empty() && !dict.empty()) get_code_names(session_id(), dict, code, aname, lname);
  Set(name_id, Language() == T_Language::ARABIC ? aname : lname);
}

void TQ_TRAIL_BALANCE::Titles(int index, const std::string&, const std::string&, std::string& a,
                              std::string& l) const {
  a = index == 1 ? "ميزان المراجعة لمركز تكلفة" : index == 2 ? "ميزان المراجعة لنشاط / مشروع " : "ميزان المراجعة";
  l = index == 1 ? "Trial Balance For Cost Center" : index == 2 ? "Trial Balance For Activity/Project" : "Trial Balance ";
}

void TQ_GL_DATA_INCOME_STATEMENT::Titles(int, const std::string& aitem, const std::string& litem, std::string& a,
                                         std::string& l) const {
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
  a = index == 1   ? "قائمة الموقف المالى الميزانية العمومية  لمركز تكلفة"
      : index == 2 ? "قائمة الموقف المالى الميزانية العمومية لنشاط / مشروع "
                   : "قائمة الموقف المالى الميزانية العمومية ";
  l = index == 1 ? "Balance Sheet For Cost Center" : index == 2 ? "Balance Sheet For Activity/Project" : "Balance Sheet";
}

void TQ_CASH_FLOW::Titles(int, const std::string& aitem, const std::string& litem, std::string& a,
                          std::string& l) const {
  a = "قائمــة الـتدفق النقدي " + aitem;
  l = litem + " Cash Flow Statement  ";
}

O_Control* TQ_Statement::Ctrl(std::string_view id) const {
  return dynamic_cast<O_Control*>(const_cast<TQ_Statement*>(this)->Get_Control(id));
}

std::string TQ_Statement::Text(std::string_view id) const {
  O_Control* c = Ctrl(id);
  return c == nullptr || c->Empty_Data() == LOGIC_TRUE ? std::string() : Trim_Text(c->AsText());
}

bool TQ_Statement::Flag(std::string_view id) const { return Text(id) == "1"; }

int TQ_Statement::Number(std::string_view id) const { return static_cast<int>(Str2Num(Text(id))); }

void TQ_Statement::Set(std::string_view id, std::string_view value) {
  if (O_Control* c = Ctrl(id)) c->AsText(std::string(value));
}

void TQ_Statement::Set_Form_Defaults() {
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
  Set("LEVEL_NO", std::to_string(Acc_Levels(session_id())));
  Set("FROM_DATE", First_Open_Start());
  Set("TO_DATE", Last_Open_End());
  if (O_Month_EDIT* from = Month("FROM_MONTH")) from->AsDate(First_Open_Start());
  if (O_Month_EDIT* to = Month("TO_MONTH")) to->AsDate(Last_Open_End());
}

T_Result TQ_Statement::Check() const { return Check_Level(false); }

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
  if (Open_Sql_Rec(session_id(), {"Select JVR_TYPE From &JVR_TYPE_TBL Where " + column + " = " + Sql_Literal(code)},
                   nullptr, &type) != 0)
    return scope == 1 ? GL_MSG_CC_WITHOUT_JVR : GL_MSG_PRJ_WITHOUT_JVR;
  return 0;
}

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

T_Result TQ_Statement::Check_Level(bool gl_message) const {
  const int level = Number("LEVEL_NO");
  if (level <= 0) return VALUE_NOT_ABOVE_ZERO;
  if (level > Acc_Levels(session_id())) return gl_message ? GL_MSG_LEVEL_ABOVE_MAX : LEVEL_ABOVE_MAX;
  return 0;
}

// --- trial balance

TQ_TRAIL_BALANCE::TQ_TRAIL_BALANCE(platform::Component* owner)
    : TQ_Statement(owner, Trial_Balance_Decl(), "R_GL_TRAIL_BALANCE") {}

TQ_TRAIL_BALANCE::TQ_TRAIL_BALANCE(platform::Component* owner, const T_Form_Decl& decl, std::string_view ro_form_id)
    : TQ_Statement(owner, decl, ro_form_id) {}

void TQ_Statement::Offer_Account_Fields() {
  Clear_Dict_Fields_List();
  Add_Dict_Fields("ACC", "", "ACC", LOGIC_FALSE);
  Load_Dict_Fields();
}

void TQ_TRAIL_BALANCE::Defaults() {
  TQ_Statement::Defaults();
  Offer_Account_Fields();
  Fill_Scope_Combo(Ctrl("REP_TYPE"));
  for (const char* id : {"INCLUDE_ZERO_BALANCES", "PRINT_GROUP_FLAG"}) Set(id, "1");
  // A comparison with no budget would print an empty column: proposed only where a budget exists.
  Set("COMPARE_WITH_BUDGET", Budget_Exists(session_id(), Three_Digits(get_period_num(session_id(), "GL", Text("FROM_DATE"))),
                                           Three_Digits(get_period_num(session_id(), "GL", Text("TO_DATE"))))
                                 ? "1"
                                 : "0");
  Set("BEFORE_OR_AFTER_POSTING", "0");
  Set("REPORTTITLE_EDIT", Language() == T_Language::ARABIC ? "ميزان المراجعة" : "Trial Balance ");
}

T_Result TQ_TRAIL_BALANCE::Check() const {
  if (const T_Result level = Check_Level(false); level != 0) return level;
  if (const T_Result code = Check_Scope_Code(); code != 0) return code;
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
  c.Scope = static_cast<T_Stmt_Scope>(std::clamp(static_cast<int>(Str2Num(Combo_Buffer(Ctrl("REP_TYPE")))), 0, 2));
  c.Id_Code = Text("ID_CODE");
  c.Budget = Flag("COMPARE_WITH_BUDGET");
  c.From_Period = Three_Digits(get_period_num(session_id(), "GL", c.From_Date));
  c.To_Period = Three_Digits(get_period_num(session_id(), "GL", c.To_Date));
  c.Object_Lines = const_cast<TQ_TRAIL_BALANCE*>(this)->Extra_Obj_SQL();
  c.Object_Values = const_cast<TQ_TRAIL_BALANCE*>(this)->Extra_Obj_Values();
  return c;
}

TQ_GL_Data_TRAIL_BALANCE::TQ_GL_Data_TRAIL_BALANCE(platform::Component* owner)
    : TQ_TRAIL_BALANCE(owner, Period_Trial_Balance_Decl(), "R_GL_DATA_TRAIL_BALANCE") {}

void TQ_GL_Data_TRAIL_BALANCE::Defaults() {
  TQ_TRAIL_BALANCE::Defaults();
  if (o_periods_basic* p = get_session_periods(session_id(), "GL")) {
    Set("FROM_PERIOD", Three_Digits(p->First_Open()));
    Set("TO_PERIOD", Three_Digits(p->Last_Open()));
  }
}

T_Result TQ_GL_Data_TRAIL_BALANCE::Check() const {
  if (const T_Result level = Check_Level(false); level != 0) return level;
  if (const T_Result code = Check_Scope_Code(); code != 0) return code;
  std::string from, to;
  return Period_Range_Dates(session_id(), Text("FROM_PERIOD"), Text("TO_PERIOD"), from, to);
}

T_TB_Criteria TQ_GL_Data_TRAIL_BALANCE::Criteria() const {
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

void TQ_GL_DATA_INCOME_STATEMENT::Defaults() {
  TQ_Statement::Defaults();
  Fill_Dimension_Combo(Ctrl("REP_TYPE"), session_id());
  for (const char* id : {"INCLUDE_NON_POSTED", "EXCLUDE_CLOSE_AC", "NO_UPPER_LEVEL"}) Set(id, "1");
  Set("PERIODS_COUNT", "5");
  Set("MONTHES_COUNT", "12");
  Set("REPORTTITLE_EDIT", Language() == T_Language::ARABIC ? "قائمة الدخل للشركة" : "Company Income Statement ");
}

T_Result TQ_GL_DATA_INCOME_STATEMENT::Check() const {
  if (const T_Result level = Check_Level(true); level != 0 && level != VALUE_NOT_ABOVE_ZERO) return level;
  if (const T_Result codes = Check_Range_Codes(); codes != 0) return codes;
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
  c.Dim_Field = Combo_Buffer(Ctrl("REP_TYPE"), true);
  c.Dim_Dict = Rep_Type_Dict();
  if (!c.Dim_Field.empty()) {
    c.From_Id = Text("FROM_ID");
    c.To_Id = Text("TO_ID");
  }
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

void TBalance_Sheet_Query::Defaults() {
  TQ_Statement::Defaults();
  Fill_Scope_Combo(Ctrl("REP_TYPE"));
  Set("INCLUDE_GROUPING", "1");
  Set("REPORTTITLE_EDIT", Language() == T_Language::ARABIC ? "قائمة المركز المالى الميزانية العمومية " : "Balance Sheet");
}

T_Result TBalance_Sheet_Query::Check() const {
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
  Set("REPORTTITLE_EDIT",
      Language() == T_Language::ARABIC ? "قائمة الموقف المالى الميزانية العمومية " : "Balance Sheet");
  // The statement's date: the end of the last open period.
  if (o_periods_basic* p = get_session_periods(session_id(), "GL"); p != nullptr && p->Last_Open() > 0)
    Set("TO_PERIOD", Three_Digits(p->Last_Open()));
  // Reference numbers only for a company that keeps them.
  if (!Use_Ac_Ref_No(session_id()))
    if (O_Control* ref = Ctrl("SHOW_REF_NO")) {
      ref->AsText("0");
      ref->Always_Hide_Org_Ctrl();
    }
}

T_Result TQ_Balance_Sheet::Check() const {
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
  c.Scope = static_cast<T_Stmt_Scope>(std::clamp(static_cast<int>(Str2Num(Combo_Buffer(Ctrl("REP_TYPE")))), 0, 2));
  c.Id_Code = Text("ID_CODE");
  c.Object_Lines = const_cast<TQ_Balance_Sheet*>(this)->Extra_Obj_SQL();
  c.Object_Values = const_cast<TQ_Balance_Sheet*>(this)->Extra_Obj_Values();
  return c;
}

// --- cash flow

TQ_CASH_FLOW::TQ_CASH_FLOW(platform::Component* owner) : TQ_Statement(owner, Cash_Flow_Decl(), "R_CASH_FLOW") {}

void TQ_CASH_FLOW::Defaults() {
  TQ_Statement::Defaults();
  Fill_Dimension_Combo(Ctrl("REP_TYPE"), session_id());
  for (const char* id : {"INCLUDE_NON_POSTED", "EXCLUDE_CLOSE_AC", "INCLUDE_ZERO_BALANCE"}) Set(id, "1");
  Set("REPORTTITLE_EDIT", Language() == T_Language::ARABIC ? "قائمــة الـتدفق النقدي" : "Cash Flow Statement ");
}

T_Result TQ_CASH_FLOW::Check() const {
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
  if (!c.Dim_Field.empty()) {
    c.From_Id = Text("FROM_ID");
    c.To_Id = Text("TO_ID");
  }
  c.Include_Zero = Flag("INCLUDE_ZERO_BALANCE");
  c.Object_Lines = const_cast<TQ_CASH_FLOW*>(this)->Extra_Obj_SQL();
  c.Object_Values = const_cast<TQ_CASH_FLOW*>(this)->Extra_Obj_Values();
  return c;
}

// ---------------------------------------------------------------------------------------------
// Report forms

namespace {

// The statements' table: it reads the account fields the user added as columns itself, through the
// table's own validated select lines.
class T_Stmt_Table : public o_rep_table {
 public:
  T_Strings Account_Field_Lines() const { return Dict_Field_Select_Lines(); }

};

}  // namespace

TR_Statement::TR_Statement(platform::Component* owner, std::string_view id, std::vector<T_Stmt_Column> columns)
    : O_ROForm(owner), f_query(std::make_unique<O_Query>()), f_columns(std::move(columns)) {
  Form_Prop()->Id(id);
  f_query->Name = "Stmt_Rows";
  f_query->use_data_table(LOGIC_TRUE);
  O_CustomReport& report = Get_Report();
  report.Query = nullptr;
  report.Separate_Pages = LOGIC_TRUE;
  report.Before_Event = [this](T_Logic&) {
    Read_Criteria();
    // The account's fields the user added as columns (Add Columns on the criteria form).
    if (Account_Columns()) {
      f_table->Clear_Columns_From_Dict_Fields();
      f_table->Create_Columns_From_Dict_Fields();
    }
  };

  auto* header = report.Add_Band<O_PageHeader>("PAGE_HEADER");
  header->F_ATop = 0;
  header->Height = 180;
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
  ref->Hide_Item();
  auto* name = f_table->Add_Column<O_Rep_Text_Column>("ACCOUNT_NAME");
  name->Fld_Name_Arab = "ANAME";
  name->Fld_Name_Latin = "LNAME";
  name->Caption.Assign("أسم الحســاب", "Account Name");
  name->order = 2;
  name->Width = 230;
  int order = 3;
  for (const T_Stmt_Column& column : f_columns) {
    auto* c = f_table->Add_Column<O_Rep_Num_Column>(column.Id);
    c->Fld_Name(column.Id);
    c->Caption.Assign(column.ACaption, column.LCaption);
    c->order = order++;
    c->Width = 85;
    c->F_Dict_Id = column.Dict_Id;
    // Figures print signed under the sign rule; a cell a row leaves empty prints nothing.
    c->Negative_Format = T_Negative_Num_Format::nfSigned;
    c->Clear_On_Empty = LOGIC_TRUE;
  }
  // The rows are the statement's, computed when the table opens (each generation anew).
  f_table->AfterOpenQuery = [this](O_Query* query) {
    O_Data_Table& rows = *query->Data_Table();
    rows.Clear_Rows();
    if (rows.Get_Col_Index("KIND") < 0) {
      for (const char* id : {"KIND", "ACCOUNT_ID", "REF_NO", "ANAME", "LNAME"}) rows.Add_text_Column(id);
      for (const T_Stmt_Column& column : f_columns) rows.Add_num_Column(column.Id);
    }
    f_error = Fill(rows);
    if (f_error == 0 && Account_Columns()) f_error = Fill_Account_Columns(rows);
    if (f_error != 0) {
      // Nothing prints in place of figures that could not be read.
      rows.Clear_Rows();
      Execute_Error(f_error);
    }
    query->First();
  };
}

TR_Statement::~TR_Statement() = default;

T_Result TR_Statement::Fill_Account_Columns(O_Data_Table& rows) {
  // The fields chosen, as the table validated them (plain names of the account table's columns).
  const T_Strings fields = static_cast<T_Stmt_Table*>(f_table)->Account_Field_Lines();
  if (fields.empty()) return 0;
  T_Strings sql = {"Select ACC.GL_AC_ID As STMT_ACC_ID"};
  for (const std::string& f : fields) sql.push_back("  ," + f);
  sql.push_back("From &ACC_TABLE ACC");
  O_Query query;
  query.Name = "Stmt_Acc_Columns";
  if (const T_Result r = Open_Sql(session_id(), sql, nullptr, query); r != 0 && r != DATA_NOT_EXIST) return r;
  std::vector<std::string> columns;
  for (const T_Rep_Dict_Field& f : Selected_Dict_Fields())
    for (const std::string& c : {f.Col_Afld_Name, f.Col_Lfld_Name})
      if (!Trim_Text(c).empty() && std::find(columns.begin(), columns.end(), c) == columns.end()) columns.push_back(c);
  for (const std::string& c : columns)
    if (rows.Get_Col_Index(c) < 0) rows.Add_text_Column(c);
  std::map<std::string, std::vector<std::string>> by_code;
  if (query.Active())
    for (query.First(); !query.Eof(); query.Next()) {
      std::vector<std::string>& values = by_code[query.AsText_trim("STMT_ACC_ID")];
      for (const std::string& c : columns) values.push_back(query.AsText_trim(c));
    }
  for (int r = 0; r < rows.Rows_Count(); ++r) {
    if (rows.Get_Cell_AsText("KIND", r) != "A") continue;
    const auto found = by_code.find(Trim_Text(rows.Get_Cell_AsText("ACCOUNT_ID", r)));
    if (found == by_code.end()) continue;
    for (std::size_t k = 0; k < columns.size(); ++k) rows.Set_Text(columns[k], r, found->second[k]);
  }
  return 0;
}

void TR_Statement::Add_Row(O_Data_Table& rows, std::string_view kind, std::string_view code, std::string_view aname,
                           std::string_view lname, const std::vector<std::pair<std::string, long double>>& amounts,
                           std::string_view ref_no) {
  const int r = rows.Add_Empty_Row() - 1;
  rows.Set_Text("KIND", r, kind);
  rows.Set_Text("ACCOUNT_ID", r, code);
  rows.Set_Text("REF_NO", r, ref_no);
  rows.Set_Text("ANAME", r, aname);
  rows.Set_Text("LNAME", r, lname);
  for (const auto& [id, value] : amounts) rows.Set_Cell_AsNum(id, r, value);
}

void TR_Statement::Show_Column(std::string_view id, bool shown) {
  if (O_Rep_Column* c = f_table->Column(id)) shown ? c->Show_Item() : c->Hide_Item();
}

std::string TR_Statement::Posting_Text(bool posted_only, bool arabic) {
  if (posted_only) return arabic ? "لايشمـل الحـركة غير المرحــلة" : "Not Include Non Posted Transaction";
  return arabic ? "يشمــل الحـركة غيـر المــرحلــة" : "Include Non Posted Transaction";
}

std::string TR_Statement::Code_Name(std::string_view dict_id, std::string_view code, bool arabic) const {
  std::string aname, lname;
  if (Trim_Text(code).empty() || Trim_Text(dict_id).empty()) return {};
  get_code_names(session_id(), dict_id, code, aname, lname);
  return arabic ? aname : lname;
}

std::vector<std::string> TR_Statement::Date_Lines(const std::string& to_date, bool posted_only, T_Stmt_Scope scope,
                                                  const std::string& id_code, bool arabic) const {
  std::vector<std::string> lines = {(arabic ? "فى " : "In ") + to_date, Posting_Text(posted_only, arabic)};
  if (scope != T_Stmt_Scope::ssCompany)
    lines.push_back(id_code + "  " + Code_Name(scope == T_Stmt_Scope::ssCost_Center ? "CC" : "PRJ", id_code, arabic));
  return lines;
}

std::string TR_Statement::Range_Text(std::string_view dict_id, const std::string& from, const std::string& to,
                                     bool arabic) const {
  if (Trim_Text(dict_id).empty()) return {};
  return (arabic ? "من " : "From ") + from + " " + Code_Name(dict_id, from, arabic) + (arabic ? "  إلى " : "  To ") +
         to + " " + Code_Name(dict_id, to, arabic);
}

std::vector<std::string> TR_Statement::Period_Lines(const std::string& from_date, const std::string& to_date,
                                                    bool posted_only, int level, const std::string& range,
                                                    bool arabic) {
  std::vector<std::string> lines = {
      (arabic ? "فى الفتـرة مـن " : "From Date ") + from_date + (arabic ? "  وحتــــى " : "  To Date ") + to_date,
      (arabic ? "يشمل الحركة الغيرمرحـلة : " : "Include Non Posted trans. : ") + Posting_Text(posted_only, arabic),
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
                    {"CLOSE_DEBIT", "الرصـيد مدين", "Close (Debit)"},
                    {"CLOSE_CREDIT", "الرصيد دائن", "Close Credit"},
                    {"CLOSE_CURR", "الختامي عملة", "Close Curr", "S_CURR_AMOUNT"},
                    {"BUDGET_AMOUNT_1", "الموازنة", "Budget "}}) {}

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

T_Result TR_GL_TRAIL_BALANCE::Fill(O_Data_Table& rows) {
  const T_Result result = Trial_Balance(session_id(), f_criteria, f_tb);
  if (result != 0) return result;
  const bool grouped = Get_Control_aslogic("PRINT_GROUP_FLAG") != LOGIC_TRUE;
  std::string group;
  for (const T_TB_Row& r : f_tb.Rows) {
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
  T_Trial_Balance total = f_tb;
  // A cost centre's lines need not balance (a voucher's other side may stand on another centre):
  // when the company prints statements of any cost centre, one difference line makes it balance.
  if (f_criteria.Scope == T_Stmt_Scope::ssCost_Center && Get_GL_Params(session_id()).Flag("GL_ACCEPT_FINAL_REP_CC")) {
    const long double open = f_tb.Open_Debit - f_tb.Open_Credit, trans = f_tb.Trans_Debit - f_tb.Trans_Credit;
    if (open != 0 || trans != 0) {
      const long double close = -open - trans;
      T_Trial_Balance d;
      d.Open_Debit = -open > 0 ? -open : 0;
      d.Open_Credit = -open > 0 ? 0 : open;
      d.Trans_Debit = -trans > 0 ? -trans : 0;
      d.Trans_Credit = -trans > 0 ? 0 : trans;
      d.Close_Debit = close > 0 ? close : 0;
      d.Close_Credit = close > 0 ? 0 : -close;
      const TC_GL_Params& params = Get_GL_Params(session_id());
      Add_Row(rows, "T", "", params.Text("GL_DIFFERNCE_ATEXT"), params.Text("GL_DIFFERNCE_LTEXT"),
              {{"OPEN_DEBIT", d.Open_Debit}, {"OPEN_CREDIT", d.Open_Credit}, {"TRANS_DEBIT", d.Trans_Debit},
               {"TRANS_CREDIT", d.Trans_Credit}, {"CLOSE_DEBIT", d.Close_Debit}, {"CLOSE_CREDIT", d.Close_Credit}});
      total.Open_Debit += d.Open_Debit;
      total.Open_Credit += d.Open_Credit;
      total.Trans_Debit += d.Trans_Debit;
      total.Trans_Credit += d.Trans_Credit;
      total.Close_Debit += d.Close_Debit;
      total.Close_Credit += d.Close_Credit;
    }
  }
  Add_Row(rows, "T", "", " إجمالي التقرير ", "Report Total",
          {{"OPEN_DEBIT", total.Open_Debit}, {"OPEN_CREDIT", total.Open_Credit}, {"TRANS_DEBIT", total.Trans_Debit},
           {"TRANS_CREDIT", total.Trans_Credit}, {"CLOSE_DEBIT", total.Close_Debit},
           {"CLOSE_CREDIT", total.Close_Credit}, {"BUDGET_AMOUNT_1", total.Budget}});
  return 0;
}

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
  const std::size_t n = static_cast<std::size_t>(f_criteria.Periods);
  Show_Column("BUDGET", f_criteria.Budget);
  for (std::size_t i = 1; i <= 5; ++i) Show_Column("BALANCE_" + std::to_string(i), i <= n);
  Show_Column("TOTAL", n > 0 && Get_Control_aslogic("COMPARISON_TOTALED") == LOGIC_TRUE);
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
  int type = -1;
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
  const auto open_section = [&](int t) {
    const char* aprefix = t == 1 || t == 2 ? " يطرح  " : t == 3 ? " يضاف  " : "";
    const char* lprefix = t == 1 || t == 2 ? " Subtract  " : t == 3 ? " Add  " : "";
    Add_Row(rows, "H", "", aprefix + Get_Ac_Result_Caption(0, t, texts), lprefix + Get_Ac_Result_Caption(1, t, texts), {});
  };
  const bool upper = Get_Control_aslogic("NO_UPPER_LEVEL") != LOGIC_TRUE;
  // Every section prints, empty ones too, so the gross and net lines always stand where they belong.
  for (int t = 0; t < 4; ++t) {
    if (type >= 0) close_section(type);
    type = t;
    open_section(t);
    // The ancestor groups, unless "No Upper Level A/c": headed by the ancestor's name (with its
    // add or subtract word at level 3), closed by its column sums. A row at the ancestor's level
    // stands outside.
    std::string ancestor;
    std::map<std::string, long double> sums;
    std::string total_a, total_l;
    const auto close_ancestor = [&] {
      if (ancestor.empty()) return;
      Add_Row(rows, "T", "", total_a, total_l, {sums.begin(), sums.end()});
      ancestor.clear();
      sums.clear();
    };
    for (const T_IS_Row& r : f_is.Rows) {
      if (r.Type != t) continue;
      auto a = amounts([&](std::size_t s) { return s <= n ? r.Signed(s) : Adjust_Group_Sign(r.Acc.Group, r.Total); });
      a.emplace_back("BUDGET", Adjust_Group_Sign(r.Acc.Group, r.Budget));
      const std::string key = upper && !r.Group_Code.empty() && r.Group_Code != r.Acc.Code ? r.Group_Code : "";
      if (key != ancestor) {
        close_ancestor();
        if (!key.empty()) {
          const bool add = r.Group_Group == "2";
          const bool words = f_criteria.Level == 3;
          Add_Row(rows, "H", "", (words ? (add ? "يضـــاف " : "يطــرح ") : "") + r.Group_AName,
                  (words ? (add ? " Add " : " Subtract ") : "") + r.Group_LName, {});
          ancestor = key;
          total_a = "إجـمــالـــى " + r.Group_AName;
          total_l = "Total Of " + r.Group_LName;
        }
      }
      if (!ancestor.empty())
        for (const auto& [id, value] : a) sums[id] += value;
      Add_Row(rows, "A", r.Acc.Code, r.Acc.AName, r.Acc.LName, a, r.Acc.Ref_No);
    }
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
  for (int y = 1; y <= 5; ++y) {
    Show_Column("YEAR_BALANCE_" + std::to_string(y), y <= f_criteria.Years);
    if (y <= f_criteria.Years)
      if (O_Rep_Column* c = Data_Table()->Column("YEAR_BALANCE_" + std::to_string(y)))
        c->Caption.Assign("الرصيد في " + Add_Years_To_Date(f_criteria.To_Date, -y).substr(0, 4),
                          "Balance in  " + Add_Years_To_Date(f_criteria.To_Date, -y).substr(0, 4));
  }
}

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
  std::vector<T_Open_Group> open;
  const auto close_to = [&](std::size_t depth) {
    while (open.size() > depth) {
      const T_Open_Group& g = open.back();
      Add_Row(rows, "T", "", "إجمــالــى " + g.aname, "Total Of " + g.lname, {g.sums.begin(), g.sums.end()});
      open.pop_back();
    }
  };
  std::string group;
  const auto total = [&](const std::string& g) {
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
    std::vector<std::pair<std::string, long double>> a = {{"CLOSE_BALANCE_1", Adjust_Group_Sign(g, r.Close)}};
    if (f_criteria.Include_Open) a.emplace_back("OPEN_BALANCE_1", Adjust_Group_Sign(g, r.Open));
    if (f_criteria.Include_Trans) a.emplace_back("TRANS_BALANCE_1", Adjust_Group_Sign(g, r.Trans));
    if (f_criteria.Budget) {
      a.emplace_back("BUDGET_AMOUNT_1", Adjust_Group_Sign(g, r.Budget));
      a.emplace_back("VARIANCE_1", Adjust_Group_Sign(g, r.Budget - r.Close));
      // No ratio against a budget of 0: the cell stays empty.
      if (const auto ratio = Get_Variance_Ratio(r.Close, r.Budget)) a.emplace_back("VARIANCE_RATIO_1", *ratio);
    }
    for (int y = 0; y < f_criteria.Years; ++y)
      a.emplace_back("YEAR_BALANCE_" + std::to_string(y + 1), Adjust_Group_Sign(g, r.Prev[static_cast<std::size_t>(y)]));
    if (grouping) {
      std::vector<T_Open_Group> wanted;
      if (!r.Group_Code2.empty() && r.Group_Code2 != r.Acc.Code) wanted.push_back({r.Group_Code2, r.Group2_AName, r.Group2_LName, {}});
      if (!r.Group_Code1.empty() && r.Group_Code1 != r.Acc.Code && r.Group_Code1 != r.Group_Code2)
        wanted.push_back({r.Group_Code1, r.Group1_AName, r.Group1_LName, {}});
      std::size_t same = 0;
      while (same < open.size() && same < wanted.size() && open[same].code == wanted[same].code) ++same;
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
  if (!group.empty()) total(group);
  // The footer: the sum of every asset and liability balance, the profit not yet in equity.
  std::vector<std::pair<std::string, long double>> footer = {{"CLOSE_BALANCE_1", f_bs.Close}};
  if (f_criteria.Include_Open) footer.emplace_back("OPEN_BALANCE_1", f_bs.Open);
  if (f_criteria.Include_Trans) footer.emplace_back("TRANS_BALANCE_1", f_bs.Trans);
  for (int y = 0; y < f_criteria.Years; ++y)
    footer.emplace_back("YEAR_BALANCE_" + std::to_string(y + 1), f_bs.Prev[static_cast<std::size_t>(y)]);
  Add_Row(rows, "T", "", Language() == T_Language::ARABIC ? Get_Profit_Caption(session_id(), 0, " صافي ", "", " الغير مرحلة", "")
                                                          : Get_Profit_Caption(session_id(), 1, "", "", "", ""),
          Get_Profit_Caption(session_id(), 1, "", "", "", ""), footer);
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

T_Result TR_Balance_Sheet::Fill(O_Data_Table& rows) {
  const T_Result result = Classic_Balance_Sheet(session_id(), f_criteria, f_bs);
  if (result != 0) return result;
  struct T_Title {
    const char *a, *l;
  };
  constexpr T_Title titles[] = {{"الأصول طويلة الأجل", "Long Term Assets"},
                                {"الأصول المتداولة", "Current Assets"},
                                {"الخصوم المتداولة", "Current Liabilities"},
                                {"حقوق المساهمين", "Share Holders"}};
  const auto amount = [](long double v) { return std::vector<std::pair<std::string, long double>>{{"BALANCE", v}}; };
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
        head(level_2, r.Group_Code2, shown2, r.Group2_AShort, r.Group2_LShort);
        head(level_1, r.Group_Code1, shown1, r.Group1_AName, r.Group1_LName);
        Add_Row(rows, "A", r.Acc.Code, r.Acc.AName, r.Acc.LName, amount(Adjust_Group_Sign(r.Acc.Group, r.Balance)),
                r.Acc.Ref_No);
      }
    }
    if (s == 0 && !f_bs.Sections[0].empty())
      Add_Row(rows, "T", "", "الأصول طويلة الأجل", "Fixed Assets", amount(f_bs.FA()));
  }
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
  return 0;
}

std::vector<std::string> TR_CASH_FLOW::Header_Lines(bool arabic) const {
  std::vector<std::string> lines =
      Period_Lines(f_criteria.From_Date, f_criteria.To_Date, f_criteria.Posted_Only, f_criteria.Level,
                   Range_Text(f_criteria.Dim_Dict, f_criteria.From_Id, f_criteria.To_Id, arabic), arabic);
  return lines;
}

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
