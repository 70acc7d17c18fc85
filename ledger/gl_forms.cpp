/*
 * Ties the ledger's screens to the names they are created by. One static list pairs a form id with
 * a factory and, where it differs, the id of the form's property component; Register_GL_Forms
 * hands each entry to the form registry. The list holds factories, not forms: a form object is
 * made when its factory is called with an owner component. Other ledger code refers to forms by
 * these ids, as the JV types form does when it gives its menu component "JVR_FORM", so changing an
 * id here means changing it there as well.
 */
#include "ledger/gl_forms.h"

#include "ledger/gl_ac_form.h"
#include "ledger/jv_form.h"
#include "ledger/jv_search_forms.h"
#include "ledger/posting_forms.h"
#include "ledger/gl_ac_tree.h"
#include "ledger/gl_budget_dc_form.h"
#include "ledger/gl_budget_form.h"
#include "ledger/gl_search_forms.h"
#include "ledger/gl_code_forms.h"
#include "ledger/gl_filter_form.h"
#include "ledger/gl_section_form.h"
#include "ledger/gl_section_report_form.h"
#include "ledger/selected_codes_form.h"
#include "ledger/gl_params_form.h"
#include "ledger/gl_jvr_type_form.h"
#include "ledger/budget_grid_forms.h"
#include "ledger/budget_percent_form.h"
#include "ledger/check_list_form.h"
#include "ledger/consolidation_forms.h"
#include "ledger/curr_diff_form.h"
#include "ledger/dict_relation_form.h"
#include "ledger/extra_query_form.h"
#include "ledger/distribution_forms.h"
#include "ledger/gl_periods_form.h"
#include "ledger/recurring_forms.h"
#include "ledger/reverse_void_forms.h"
#include "ledger/summarising_form.h"

namespace zyl {

// Built on the first call and kept until the program ends, so the returned reference stays valid,
// as do the string views, which point at literals. Each factory passes the given component to the
// form's constructor. Where a lambda has no written return type it yields the concrete form's
// pointer, which T_Form_Factory converts to the base. The second text has to agree with the form's
// own property id: B_GL_JVR_TYPE carries "JVR_TYPE_FORM", the Id in that form's declaration. One
// class may serve two ids, as TS_GL_Org_Doc_NO does for SEARCH_DOC_NO and S_GL_DOC_NO.
const std::vector<T_GL_Form_Class>& GL_Form_Classes() {
  // The ledger's screens (accounts and codes, JV types, the JV entry form, posting, the processes and
  // report criteria) add their lines here as they are built; each adds its line.
  static const std::vector<T_GL_Form_Class> classes = {
      {"JVR_FORM", "", [](platform::Component* o) -> o_Abs_form* { return new TJVR_FORM(o); }},
      {"JVR_DOCUMENT", "", [](platform::Component* o) -> o_Abs_form* { return new TGL_JVR_DOCUMENT(o); }},
      {"SEARCH_JVR", "", [](platform::Component* o) -> o_Abs_form* { return new TSEARCH_JVR(o); }},
      {"S_GL_DOC_BALANCE", "", [](platform::Component* o) -> o_Abs_form* { return new TS_GL_Doc_Balance(o); }},
      {"SEARCH_DOC_NO", "", [](platform::Component* o) -> o_Abs_form* { return new TS_GL_Org_Doc_NO(o); }},
      // The document number box of the JV line's document searches the same list under this id.
      {"S_GL_DOC_NO", "", [](platform::Component* o) -> o_Abs_form* { return new TS_GL_Org_Doc_NO(o); }},
      {"P_GL_NEW_POST", "", [](platform::Component* o) -> o_Abs_form* { return new TP_GL_New_Post(o); }},
      {"P_GL_UNPOST", "", [](platform::Component* o) -> o_Abs_form* { return new TP_GL_unPost(o); }},
      {"P_GL_MODULE_POSTING", "", [](platform::Component* o) -> o_Abs_form* { return new TP_GL_MODULE_POSTING(o); }},
      {"P_GL_MODULE_UNPOSTING", "",
       [](platform::Component* o) -> o_Abs_form* { return new TP_GL_MODULE_UnPOSTING(o); }},
      {"B_GL_AC", "GL_AC_FORM", [](platform::Component* o) { return new TB_GL_AC(o); }},
      {"GL_AC_Tree", "", [](platform::Component* o) { return new TGL_AC_Tree(o); }},
      {"B_GL_JVR_TYPE", "JVR_TYPE_FORM", [](platform::Component* o) { return new TB_GL_JVR_TYPE(o); }},
      {"B_GL_CC", "CC_FORM", [](platform::Component* o) { return new TB_GL_CC(o); }},
      {"B_GL_PRJ", "PRJ_FORM", [](platform::Component* o) { return new TB_GL_PRJ(o); }},
      {"B_GL_ID", "ID_FORM", [](platform::Component* o) { return new TB_GL_ID(o); }},
      {"B_GL_CURR", "CURR_FORM", [](platform::Component* o) { return new TB_GL_CURR(o); }},
      {"B_GL_DOC", "DOC_FORM", [](platform::Component* o) { return new TB_GL_DOC(o); }},
      {"P_GL_Params", "", [](platform::Component* o) { return new TP_GL_Params(o); }},
      {"B_GL_BUDGET", "", [](platform::Component* o) { return new TB_GL_BUDGET(o); }},
      {"B_GL_BUDGET_DC", "", [](platform::Component* o) -> o_Abs_form* { return new TB_GL_BUDGET_DC(o); }},
      // The search forms of the ledger's codes: the dictionaries name them by class ("TS_GL_AC").
      {"S_GL_AC", "TS_GL_AC", [](platform::Component* o) -> o_Abs_form* { return new TS_GL_AC(o); }},
      {"S_GL_CC", "TS_GL_CC", [](platform::Component* o) -> o_Abs_form* { return new TS_GL_CC(o); }},
      {"S_GL_PRJ", "TS_GL_PRJ", [](platform::Component* o) -> o_Abs_form* { return new TS_GL_PRJ(o); }},
      {"S_GL_ID", "TS_GL_ID", [](platform::Component* o) -> o_Abs_form* { return new TS_GL_ID(o); }},
      {"S_GL_CURR", "TS_GL_CURR", [](platform::Component* o) -> o_Abs_form* { return new TS_GL_Curr(o); }},
      {"S_GL_DOC", "TS_GL_DOC", [](platform::Component* o) -> o_Abs_form* { return new TS_GL_DOC(o); }},
      // The GL's periods (System Tools, "_PERIODS_GL"): the framework's periods form with the
      // ledger's closing.
      {"GL_PeriodS", "", [](platform::Component* o) { return new TGL_Periods(o); }},
      {"P_GL_CURR_DIFF", "", [](platform::Component* o) { return new TP_GL_CURR_DIFF(o); }},
      {"B_GL_DISTR", "", [](platform::Component* o) -> o_Abs_form* { return new TB_GL_DISTR(o); }},
      {"P_GL_DISTR", "", [](platform::Component* o) -> o_Abs_form* { return new TP_GL_DISTR(o); }},
      {"P_GL_UNDISTR", "", [](platform::Component* o) -> o_Abs_form* { return new TP_GL_UNDISTR(o); }},
      {"P_GL_OPTIMIZE", "", [](platform::Component* o) -> o_Abs_form* { return new TP_GL_OPTIMIZE(o); }},
      {"P_GL_CONSLD", "", [](platform::Component* o) -> o_Abs_form* { return new TP_GL_CONSLD(o); }},
      {"P_GL_UNCONSLD", "", [](platform::Component* o) -> o_Abs_form* { return new TP_GL_UnCONSLD(o); }},
      {"O_DICT_RELATION_FORM", "", [](platform::Component* o) -> o_Abs_form* { return new TO_DICT_RELATION_FORM(o); }},
      {"CHECK_LIST", "", [](platform::Component* o) -> o_Abs_form* { return new TP_GL_CHECK_LIST(o); }},
      {"P_GL_ACC_BUDGET_PERCENT", "",
       [](platform::Component* o) -> o_Abs_form* { return new TP_GL_ACC_BUDGET_PERCENT(o); }},
      // The budget grids by account, cost centre and activity (the menu's form ids, then their own).
      {"B_GL_BUDGET_AC", "ACC_BUDGET_FORM", [](platform::Component* o) -> o_Abs_form* { return new TB_GL_Budget_AC(o); }},
      {"B_GL_BUDGET_CC", "CC_BUDGET_FORM", [](platform::Component* o) -> o_Abs_form* { return new TB_GL_Budget_CC(o); }},
      {"B_GL_BUDGET_PRJ", "PRJ_BUDGET_FORM",
       [](platform::Component* o) -> o_Abs_form* { return new TB_GL_Budget_Prj(o); }},
      {"O_SELECTED_CODES", "", [](platform::Component* o) -> o_Abs_form* { return new To_selected_codes(o); }},
      {"B_GL_SEC", "", [](platform::Component* o) -> o_Abs_form* { return new TB_GL_SEC(o); }},
      {"B_GL_SEC_REP", "", [](platform::Component* o) -> o_Abs_form* { return new TB_GL_SEC_REP(o); }},
      {"B_GL_FILTER", "", [](platform::Component* o) -> o_Abs_form* { return new TB_GL_FILTER(o); }},
      {"B_GL_RECU", "", [](platform::Component* o) -> o_Abs_form* { return new TB_GL_RECU(o); }},
      {"P_GL_RECU", "", [](platform::Component* o) -> o_Abs_form* { return new TP_GL_RECU(o); }},
      {"P_GL_UNDO_RECU", "", [](platform::Component* o) -> o_Abs_form* { return new TP_GL_UNDO_RECU(o); }},
      {"REVERSE_JVR_FORM", "", [](platform::Component* o) -> o_Abs_form* { return new TP_GL_REVERSE_JVR(o); }},
      {"VOID_JVR_FORM", "", [](platform::Component* o) -> o_Abs_form* { return new TP_GL_VOID_JVR(o); }},
  };
  return classes;
}

// Walks the list in its order and counts the entries handed over. The outcome of a single
// registration is not examined, so the answer equals the length of the list; two lines with the
// same form id would count as two. The filter is installed on each call, before the first class is
// registered.
int Register_GL_Forms() {
  // The report criteria forms' extra-object filter is the ledger's condition dialog.
  Install_Extra_Query_Filter();
  int n = 0;
  for (const T_GL_Form_Class& c : GL_Form_Classes()) {
    // The factory is the second argument here but the last member of T_GL_Form_Class, so the
    // members are not passed in their declared order. An empty Property_Id goes on as it stands:
    // for "JVR_FORM" the registry receives "", not a copy of the form id.
    Register_Form_Class(c.Form_Id, c.Make, c.Property_Id);
    ++n;
  }
  return n;
}

}  // namespace zyl
