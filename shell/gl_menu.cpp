/*
 * Declares the General Ledger menu tree on the module it is given: definitions, journal vouchers,
 * processes and reports. Add returns a reference to the new item, and a branch uses that reference
 * to take its own children, so the calls mirror the nesting of the menu. Leaves name the form they
 * open and an access type, while branches leave both out. Each branch reference is last used
 * before its parent gets another child, so the code doesn't depend on earlier siblings staying in
 * place.
 */
#include "shell/gl_menu.h"

#include "dictionary/modules.h"

namespace zyl {

// Create_System_Modules calls this only for a GL module it has just made, since a second call on
// the same module would run Add_Menu("GL") again. The designated initialisers must follow the
// field order of the item type: Id, ACaption, LCaption, Form_id, Dict_Id, Access_Type, then
// Visible or Group_Id. C++ rejects them in another order.
void Declare_GL_Menu(TDLLModule& gl) {
  // RW goes with definition and budget forms, RP with every leaf under the reports branch, and PR
  // with the process items and two of the budget items. Separators spell out NO_ACCESS instead.
  constexpr auto RW = T_Access_Type::READ_WRITE_ACCESS;
  constexpr auto RP = T_Access_Type::REPORT_ACCESS;
  constexpr auto PR = T_Access_Type::PROCESS_ACCESS;
  // Has to be a reference: items added to a copy would never reach the module's menu.
  O_ZYLMenuItem& root = gl.Add_Menu("GL").Items;

  // Without a Form_id this is a branch that opens nothing itself.
  O_ZYLMenuItem& basics = root.Add({.Id = "GL_BASICS", .ACaption = "البيانات الأساسية", .LCaption = "Definitions"});
  // Id, Form_id and Dict_Id are separate keys: item B_GL_AC opens form GL_AC_FORM and names
  // dictionary ACC. Changing one of them doesn't carry over to the others.
  basics.Add({.Id = "B_GL_AC", .ACaption = "دليل حسابات الأستاذ العام", .LCaption = "General Ledger Accounts",
              .Form_id = "GL_AC_FORM", .Dict_Id = "ACC", .Access_Type = RW});
  basics.Add({.Id = "B_GL_CC", .ACaption = "تعريف مراكز التكلفة", .LCaption = "Cost Centers Definition",
              .Form_id = "CC_FORM", .Dict_Id = "CC", .Access_Type = RW});
  basics.Add({.Id = "B_GL_PRJ", .ACaption = "تعريف الأنشطة", .LCaption = "Activities Definitions",
              .Form_id = "PRJ_FORM", .Dict_Id = "PRJ", .Access_Type = RW});
  basics.Add({.Id = "B_GL_ID", .ACaption = "الرقم التحليلى", .LCaption = "Analytical No.", .Form_id = "ID_FORM",
              .Dict_Id = "ID", .Access_Type = RW});
  basics.Add({.Id = "B_GL_CURR", .ACaption = "العملات", .LCaption = "Currencies", .Form_id = "CURR_FORM",
              .Dict_Id = "CURR", .Access_Type = RW});
  basics.Add({.Id = "B_GL_DOC", .ACaption = "تعريف أنواع المستندات", .LCaption = "Source Documents Definition",
              .Form_id = "DOC_FORM", .Dict_Id = "DOC", .Access_Type = RW});
  // A separator has "-" in both captions, no form and no access, but still an id of its own. As it
  // lacks a Form_id like a branch does, code looking for branches has to rule separators out, as
  // Is_Menu_Branch does.
  basics.Add({.Id = "BASICS_SEP1", .ACaption = "-", .LCaption = "-", .Access_Type = T_Access_Type::NO_ACCESS});
  // From here to the distribution item, Form_id repeats the item id and no Dict_Id is given. The
  // two texts are still independent: renaming the item must leave Form_id alone, or the item would
  // ask for a different form.
  basics.Add({.Id = "B_GL_JVR_TYPE", .ACaption = "تعريف أنواع اليوميات", .LCaption = "Journal Types Definition",
              .Form_id = "B_GL_JVR_TYPE", .Access_Type = RW});
  basics.Add({.Id = "B_GL_SEC", .ACaption = "أقسام القوائم المالية", .LCaption = "Statement Sections",
              .Form_id = "B_GL_SEC", .Access_Type = RW});
  basics.Add({.Id = "B_GL_SEC_REP", .ACaption = "تقارير المقاطع المالية", .LCaption = "Section Reports",
              .Form_id = "B_GL_SEC_REP", .Access_Type = RW});
  basics.Add({.Id = "B_GL_FILTER", .ACaption = "المرشحات", .LCaption = "Filters", .Form_id = "B_GL_FILTER",
              .Access_Type = RW});
  basics.Add({.Id = "B_GL_RECU", .ACaption = "بيانات القيد التكرارى", .LCaption = "Recurring JVR Definition",
              .Form_id = "B_GL_RECU", .Access_Type = RW});
  basics.Add({.Id = "B_GL_DISTR", .ACaption = "القيود التوزيعية", .LCaption = "Distribution Definition",
              .Form_id = "B_GL_DISTR", .Access_Type = RW});
  // One level deeper than its neighbours. The reference is kept because the budget items hang
  // under this branch: the path to the period budget is GL, GL_BASICS, GL_BUDGET, B_GL_BUDGET.
  O_ZYLMenuItem& budget = basics.Add({.Id = "GL_BUDGET", .ACaption = "الموازنة التقديرية", .LCaption = "Budgets"});
  budget.Add({.Id = "B_GL_BUDGET", .ACaption = "الموازنة التقديرية لفترات", .LCaption = "Period Budget",
              .Form_id = "B_GL_BUDGET", .Access_Type = RW});
  // Id and form put the same parts in a different order, B_GL_DC_BUDGET and B_GL_BUDGET_DC. The
  // activities budget below does the same.
  budget.Add({.Id = "B_GL_DC_BUDGET", .ACaption = "الموازنة التقديرية لأرقام التوزيع", .LCaption = "DC Code Budgets",
              .Form_id = "B_GL_BUDGET_DC", .Access_Type = RW});
  // This item and the percent one after it have process access among read-write neighbours, so an
  // item's access can't be told from its branch.
  budget.Add({.Id = "B_GL_ACC_BUDGET", .ACaption = "الموازنة التقديرية", .LCaption = "Account Budget Definition",
              .Form_id = "B_GL_BUDGET_AC", .Access_Type = PR});
  budget.Add({.Id = "P_GL_ACC_BUDGET_PERCENT", .ACaption = "موازنة تقديرية نسبة مئوية",
              .LCaption = "Percent A/c Budgeting", .Form_id = "P_GL_ACC_BUDGET_PERCENT", .Access_Type = PR});
  // Names the same dictionary, CC, as the cost center definition above, and the next item does so
  // with PRJ. A change to either dictionary id concerns both places.
  budget.Add({.Id = "B_GL_CC_BUDGET", .ACaption = "الموازنة التقديرية لمراكز التكلفة",
              .LCaption = "Cost Centers Budget", .Form_id = "B_Gl_BUDGET_CC", .Dict_Id = "CC", .Access_Type = RW});
  budget.Add({.Id = "B_GL_PRJ_BUDGET", .ACaption = "الموازنة التقديرية للأنشطة", .LCaption = "Activities Budget",
              .Form_id = "B_GL_BUDGET_PRJ", .Dict_Id = "PRJ", .Access_Type = RW});

  // One item per JV type ("JVR_" + type) comes from the menu table under this branch.
  root.Add({.Id = "JVR", .ACaption = "اليوميات", .LCaption = "Journal Vouchers", .Group_Id = "JVR"});

  // Several processes come in pairs, one item to perform and one to cancel, such as P_GL_POST and
  // P_GL_UNPOST. Each half is an item with its own form.
  O_ZYLMenuItem& process = root.Add({.Id = "GL_PROCESS", .ACaption = "العمليات", .LCaption = "Processes"});
  // The item P_GL_POST opens P_GL_NEW_POST, while the cancelling item below uses one text for both
  // keys.
  process.Add({.Id = "P_GL_POST", .ACaption = "إجراء الترحيل إلى الأستاذ العام",
               .LCaption = "Perform Posting Procedure", .Form_id = "P_GL_NEW_POST", .Access_Type = PR});
  process.Add({.Id = "P_GL_UNPOST", .ACaption = "إلغاء الترحيل إلى الأستاذ العام",
               .LCaption = "Cancel Posting Procedure", .Form_id = "P_GL_UNPOST", .Access_Type = PR});
  // Posting of document vouchers has its own pair of items and forms, apart from the ledger
  // posting above.
  process.Add({.Id = "P_GL_MODULE_POSTING", .ACaption = "ترحيل قيود المستندات", .LCaption = "Posting Doc. JV",
               .Form_id = "P_GL_MODULE_POSTING", .Access_Type = PR});
  process.Add({.Id = "P_GL_MODULE_UNPOSTING", .ACaption = "إلغاء ترحيل قيود المستندات",
               .LCaption = "Cancel Doc. JV Posting", .Form_id = "P_GL_MODULE_UNPOSTING", .Access_Type = PR});
  process.Add({.Id = "P_GL_RECUR", .ACaption = "اليوميات التكرارية", .LCaption = "Recurring JVR",
               .Form_id = "P_GL_RECU", .Access_Type = PR});
  // Declared but hidden; the other items leave Visible out and take its default. The captions
  // equal those of the item above, so the ids P_GL_RECUR and P_GL_UN_RECU are what tells the two
  // apart.
  process.Add({.Id = "P_GL_UN_RECU", .ACaption = "اليوميات التكرارية", .LCaption = "Recurring JVR",
               .Form_id = "P_GL_UNDO_RECU", .Access_Type = PR, .Visible = false});
  process.Add({.Id = "P_GL_DISTR", .ACaption = "القيود التوزيعية", .LCaption = "Distributing Journals",
               .Form_id = "P_GL_DISTR", .Access_Type = PR});
  process.Add({.Id = "P_GL_UNDISTR", .ACaption = "إلغاء القيود التوزيعية", .LCaption = "Cancel Distribution",
               .Form_id = "P_GL_UNDISTR", .Access_Type = PR});
  process.Add({.Id = "P_GL_CURR_DIFF", .ACaption = "فروقات العملة", .LCaption = "Currency Differences",
               .Form_id = "P_GL_CURR_DIFF", .Access_Type = PR});
  // This form and the one for voiding have names without the P_GL_ prefix, so a search by that
  // prefix finds the items but not their forms.
  process.Add({.Id = "P_GL_REVERSE_JVR", .ACaption = "القيود العكسية", .LCaption = "Reversing Vouchers",
               .Form_id = "REVERSE_JVR_FORM", .Access_Type = PR});
  process.Add({.Id = "P_GL_VOID_JVR", .ACaption = "إلغاء تأثير القيود", .LCaption = "Mark Voucher As Void",
               .Form_id = "VOID_JVR_FORM", .Access_Type = PR});
  // Item and form shorten the word differently, P_GL_CONSALID and P_GL_CONSLD. The cancelling item
  // has P_GL_UNCONSLD for both.
  process.Add({.Id = "P_GL_CONSALID", .ACaption = "إجراء الترحيل للشركة القابضة", .LCaption = "Perform Consolidation",
               .Form_id = "P_GL_CONSLD", .Access_Type = PR});
  process.Add({.Id = "P_GL_UNCONSLD", .ACaption = "إلغاء التجميع ", .LCaption = "Cancel Consolidation",
               .Form_id = "P_GL_UNCONSLD", .Access_Type = PR});
  // Separator ids start with the name of their section, BASICS_SEP1 above and PROCESS_SEP1 here,
  // which keeps them distinct across the tree.
  process.Add({.Id = "PROCESS_SEP1", .ACaption = "-", .LCaption = "-", .Access_Type = T_Access_Type::NO_ACCESS});
  // Here the form has the P_ prefix and the item id doesn't.
  process.Add({.Id = "GL_OPTIMIZE", .ACaption = "ضغط البيانات", .LCaption = "Data Summarising",
               .Form_id = "P_GL_OPTIMIZE", .Access_Type = PR});
  process.Add({.Id = "P_GL_CHECK_LIST", .ACaption = "قـائمة متطلبات العمل بالنظـام", .LCaption = "System Check List ",
               .Form_id = "CHECK_LIST", .Access_Type = PR});
  // The form id is the item id with an S added, P_GL_PARAMS, so the two are easy to mix up when
  // searching.
  process.Add({.Id = "P_GL_PARAM", .ACaption = "تعريف محددات النظام", .LCaption = "System Parameters Definition",
               .Form_id = "P_GL_PARAMS", .Access_Type = PR});

  // Takes only branches directly; the reports themselves sit one level further down, as in GL,
  // GL_REPORTS, GL_GEN_REP, Q_GL_BALANCES.
  O_ZYLMenuItem& reports = root.Add({.Id = "GL_REPORTS", .ACaption = "التقارير", .LCaption = "Reports"});
  O_ZYLMenuItem& general = reports.Add({.Id = "GL_GEN_REP", .ACaption = "التقارير العامة", .LCaption = "General Reports"});
  // Some forms drop the GL part of the item id, as Q_BALANCES does here, while others, such as
  // Q_GL_SUMMARY, repeat the id whole. A form id therefore can't be built from the item id and has
  // to be written out.
  general.Add({.Id = "Q_GL_BALANCES", .ACaption = "تقرير أرصدة الحسابات", .LCaption = "Accounts Balances Report",
               .Form_id = "Q_BALANCES", .Access_Type = RP});
  // The item id ends in ANALYSYS and the form id in ANALYSIS. Both are lookup texts, so keep each
  // spelling as it stands unless its users change too.
  general.Add({.Id = "Q_GL_BALANCE_ANALYSYS", .ACaption = "تقرير الأرصدة محلل على عناصر",
               .LCaption = "Balance Rep. Analysis by Object", .Form_id = "Q_GL_BALANCE_ANALYSIS", .Access_Type = RP});
  general.Add({.Id = "Q_GL_SUMMARY", .ACaption = "تقرير الملخصات", .LCaption = "Summary Reports",
               .Form_id = "Q_GL_SUMMARY", .Access_Type = RP});
  general.Add({.Id = "Q_GL_DATA_PERIODS", .ACaption = "بيانات الفترات", .LCaption = "Periods Data",
               .Form_id = "Q_GL_DATA_PERIODS", .Access_Type = RP});
  general.Add({.Id = "Q_GL_CODE_ANALYSIS", .ACaption = "تحليل أرصدة العناصر", .LCaption = "Obj. Balances Analysis Rep",
               .Form_id = "Q_GL_CODE_ANALYSIS", .Access_Type = RP});
  general.Add({.Id = "Q_GL_ANALYSIS", .ACaption = "تقرير تحليل الأرصدة", .LCaption = "Balances Analysis Rep",
               .Form_id = "Q_GL_ANALYSIS", .Access_Type = RP});
  general.Add({.Id = "Q_GL_MONTHLY", .ACaption = "الحركة الشهرية", .LCaption = "Monthly Movement",
               .Form_id = "Q_MONTHLY", .Access_Type = RP});
  general.Add({.Id = "Q_GL_PERIODS", .ACaption = "ملخص سـنوى للأرقـام التحليلية", .LCaption = "Analytical No. Summary Report",
               .Form_id = "Q_PERIODS", .Access_Type = RP});
  general.Add({.Id = "Q_GL_ACTIVITY", .ACaption = "كشف حساب", .LCaption = "Account Activity",
               .Form_id = "Q_ACTIVITY", .Access_Type = RP});
  general.Add({.Id = "Q_GL_OBJ_BALANCES", .ACaption = "أرصدة البيانات الإضافية", .LCaption = "Additional Data Balances",
               .Form_id = "Q_GL_OBJ_BALANCES", .Access_Type = RP});
  general.Add({.Id = "Q_GL_OBJ_TRANS", .ACaption = "حركة البيانات الإضافية", .LCaption = "Additional Data Transactions",
               .Form_id = "Q_GL_OBJ_TRANS", .Access_Type = RP});
  // Form_id decides what opens: the captions speak of codes lists in general, but the form is
  // PRJ_LIST_FORM.
  general.Add({.Id = "Q_GL_LISTS", .ACaption = "قوائم الأكواد", .LCaption = "Codes Lists", .Form_id = "PRJ_LIST_FORM",
               .Access_Type = RP});
  // The query screens carry report access, the same as the reports around them.
  O_ZYLMenuItem& queries = reports.Add({.Id = "GL_QUERIES", .ACaption = "الإستعلامات", .LCaption = "Queries"});
  queries.Add({.Id = "Q_GL_ACCOUNT_QUERY", .ACaption = "إسـتعلام عـن الحســابات", .LCaption = "Account Query Form",
               .Form_id = "ACCOUNT_QUERY", .Access_Type = RP});
  queries.Add({.Id = "Q_GL_CC_QUERY", .ACaption = "إسـتعلام عـن مـراكـز التكلفة", .LCaption = "Cost Center Query Form",
               .Form_id = "CC_QUERY", .Access_Type = RP});
  queries.Add({.Id = "Q_GL_PRJ_QUERY", .ACaption = "إحصـائيـات الأنشـــطة", .LCaption = "Activities Queries",
               .Form_id = "PRJ_QUERY_FORM", .Access_Type = RP});
  queries.Add({.Id = "Q_GL_WHL_QUERY", .ACaption = "إحصـائيــات الأرقـام التحليلية", .LCaption = "Analytical Numbers Query",
               .Form_id = "WHL_QUERY_FORM", .Access_Type = RP});
  O_ZYLMenuItem& voucher_printing =
      reports.Add({.Id = "GL_JVR_PRINTING", .ACaption = "طباعة كشوف اليوميات", .LCaption = "Voucher Printing"});
  // Carries the group of the journal vouchers branch, "JVR", not the id of the branch it stands
  // in. The item for void vouchers beside it has no group.
  voucher_printing.Add({.Id = "Q_GL_JVR_TRANS", .ACaption = "طباعة القيود العادية", .LCaption = "Normal Vouchers Printing",
                        .Form_id = "Q_JVR_TRANS", .Access_Type = RP, .Group_Id = "JVR"});
  voucher_printing.Add({.Id = "Q_GL_JVR_VOID", .ACaption = "طباعة القيود الملغي تأثيرها",
                        .LCaption = "Void Vouchers Printing", .Form_id = "Q_JVR_VOID", .Access_Type = RP});
  // Separate from the document type definition B_GL_DOC, which is read-write; the items here only
  // report.
  O_ZYLMenuItem& doc_reports = reports.Add(
      {.Id = "GL_SOURCE_DOC_REP", .ACaption = "تقارير المستندات", .LCaption = "Source Document Reports"});
  doc_reports.Add({.Id = "Q_GL_Doc_Activity", .ACaption = "حركة أنواع المستندات", .LCaption = "Doc. Types Transaction",
                   .Form_id = "Q_DOC_ACTIVITY", .Access_Type = RP});
  doc_reports.Add({.Id = "Q_GL_DOC_ANALYSIS_TRANS", .ACaption = "تقرير تحليل المستندات ",
                   .LCaption = "Documents Analysis Report", .Form_id = "Q_DOC_TRANS", .Access_Type = RP});
  doc_reports.Add({.Id = "Q_GL_DOC_BALANCES", .ACaption = "إرصدة المستندات", .LCaption = "Documents Balances",
                   .Form_id = "Q_DOC_BALANCES", .Access_Type = RP});
  doc_reports.Add({.Id = "Q_GL_DOC_NON_MOVEMENT", .ACaption = "مستندات لم يتم عليها حركة",
                   .LCaption = "Non Movement Documents", .Form_id = "Q_DOC_NON_MOVEMENT", .Access_Type = RP});
  // This id is also the Group_Id of six items below, while the other statements have no group.
  // Renaming the branch doesn't change those texts, so they must be looked at together.
  O_ZYLMenuItem& statements =
      reports.Add({.Id = "FIN_STATEMENT", .ACaption = "القوائم المالية", .LCaption = "Financial Statements"});
  // The item id has TRIAL and the form id TRAIL; a search for one spelling misses the other.
  statements.Add({.Id = "Q_GL_TRIAL_BALANCE", .ACaption = "ميزان المراجعة", .LCaption = "Trial Balance",
                  .Form_id = "Q_TRAIL_BALANCE", .Access_Type = RP});
  statements.Add({.Id = "Q_GL_DATA_INCOME_STATEMENT", .ACaption = "قائمة الدخل", .LCaption = "Income Statement",
                  .Form_id = "Q_GL_DATA_INCOME_STATEMENT", .Access_Type = RP, .Group_Id = "FIN_STATEMENT"});
  // Three balance sheet items follow one another. This one opens BALANCE_SHEET_QUERY and belongs
  // to the FIN_STATEMENT group; the next two open Q_BALANCE_SHEET and Q_T_BALANCE_SHEET and have
  // no group.
  statements.Add({.Id = "Q_GL_SEC_BALANCE_SHEET", .ACaption = "قائمة المركز المالي", .LCaption = "Balance Sheet",
                  .Form_id = "BALANCE_SHEET_QUERY", .Access_Type = RP, .Group_Id = "FIN_STATEMENT"});
  statements.Add({.Id = "Q_GL_BALANCE_SHEET", .ACaption = "الميزانية حسب التبويب الجديد", .LCaption = "New Balance_Sheet",
                  .Form_id = "Q_BALANCE_SHEET", .Access_Type = RP});
  statements.Add({.Id = "Q_GL_T_BALANCE_SHEET", .ACaption = "الميزانية حرف [T]",
                  .LCaption = "[T] Balance_Sheet", .Form_id = "Q_T_BALANCE_SHEET", .Access_Type = RP});
  // The Arabic caption covers operation and trading together; the two items after it open a
  // separate form for each.
  statements.Add({.Id = "Q_GL_OPER_TRADING_STATEMENT", .ACaption = "قائمة التشغيل والمتاجرة",
                  .LCaption = "Operation Statement Report", .Form_id = "OPERATIONAL_TRADING_STATEMENT", .Access_Type = RP});
  statements.Add({.Id = "Q_GL_OPERATIONAL_STATEMENT", .ACaption = "قائمة التشغيل", .LCaption = "Operational Statement",
                  .Form_id = "Operational_Statement", .Access_Type = RP});
  statements.Add({.Id = "Q_GL_Trading_Statement", .ACaption = "قائمة المتاجرة", .LCaption = "Trading Statement",
                  .Form_id = "Trading_Statement", .Access_Type = RP});
  statements.Add({.Id = "Q_GL_Profit_Losses_Statement", .ACaption = "قائمة الأرباح والخسائر",
                  .LCaption = "Profit And Losses Statement", .Form_id = "PROFIT_AND_LOSSES_QUERY", .Access_Type = RP});
  // The analysis and the summary of the income statement are items of their own beside
  // Q_GL_DATA_INCOME_STATEMENT, and all three share the FIN_STATEMENT group.
  statements.Add({.Id = "Q_GL_INCOME_STATEMENT_ANALYSIS", .ACaption = "قائمة الدخل التحليلية",
                  .LCaption = "Income Statement Analysis", .Form_id = "Q_GL_INCOME_STATEMENT_ANALYSIS",
                  .Access_Type = RP, .Group_Id = "FIN_STATEMENT"});
  statements.Add({.Id = "Q_GL_INCOME_STATEMENT_SUMMARY", .ACaption = "قائمة الدخل الملخصة",
                  .LCaption = "Income Statement Summary", .Form_id = "Q_GL_INCOME_STATEMENT_SUMMARY", .Access_Type = RP,
                  .Group_Id = "FIN_STATEMENT"});
  statements.Add({.Id = "Q_GL_SEC_REP", .ACaption = "التقارير المالية", .LCaption = "Financial Reports",
                  .Form_id = "Q_GL_SEC_REP", .Access_Type = RP, .Group_Id = "FIN_STATEMENT"});
  statements.Add({.Id = "Q_GL_CASH_FLOW", .ACaption = "التدفقات النقدية", .LCaption = "Cash Flow",
                  .Form_id = "Q_CASH_FLOW", .Access_Type = RP, .Group_Id = "FIN_STATEMENT"});
  // Budget reports only read, hence report access throughout. The forms that maintain budgets
  // stand under GL_BUDGET in the definitions, so a new budget item goes here or there by what its
  // form does.
  O_ZYLMenuItem& budget_reports =
      reports.Add({.Id = "GL_BUDGET_REP", .ACaption = "تقارير الموازنة", .LCaption = "Budget Reports"});
  budget_reports.Add({.Id = "Q_GL_QUARTER_BUDGET", .ACaption = "تقرير الموزنة ربع السنوى مقارن",
                      .LCaption = "Quarter Comparison Budget Rep.", .Form_id = "Q_QUARTER_BUDGET", .Access_Type = RP});
  budget_reports.Add({.Id = "Q_GL_MONTHES_BUDGET", .ACaption = "تقرير مقارنة الشهور للموازنة التقديرية ",
                      .LCaption = "Months Budget Comparison", .Form_id = "Q_MONTHES_BUDGET", .Access_Type = RP});
  budget_reports.Add({.Id = "Q_GL_ONE_MONTH_BUDGET", .ACaption = "الموازنة التقديرية لشهر",
                      .LCaption = "Budget Monthly Report", .Form_id = "Q_ONE_MONTH_BUDGET", .Access_Type = RP});
  // Item and form differ in one letter, PECENT and PERCENT, so each has to be searched for by its
  // own spelling.
  budget_reports.Add({.Id = "Q_GL_BALANCE_PECENT", .ACaption = "تقرير مقترح موازنة تقديرية",
                      .LCaption = "Suggested Budgeting Report", .Form_id = "Q_GL_BALANCE_PERCENT", .Access_Type = RP});
  budget_reports.Add({.Id = "Q_GL_EXPECT_CASH_DETAILS", .ACaption = "تقرير تفصيل النقدية  المتوقع",
                      .LCaption = "Expexted Cash Detials Report", .Form_id = "Q_GL_EXPECT_CASH_DETAILS", .Access_Type = RP});
  // Item and form share neither word order nor letter case here: Q_GL_PERIOD_BUDGET_COMPARE opens
  // Q_Compare_Budget.
  budget_reports.Add({.Id = "Q_GL_PERIOD_BUDGET_COMPARE", .ACaption = "موزنة فترة مقارن",
                      .LCaption = "Period Budget Comparison", .Form_id = "Q_Compare_Budget", .Access_Type = RP});
}

}  // namespace zyl
