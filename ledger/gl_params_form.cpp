/*
 * Shows the ledger's parameters as a form and stores them, driven by one table of control
 * declarations in which a control's id is also its parameter's id. The constructor builds the
 * controls from that table and hooks their events; the start event then fills the boxes, and the
 * process command checks the codes, writes the parameter rows and brings the dependent
 * dictionaries into line. Entry checks and the save share one routine, so a code is judged the
 * same way in both places. Two check boxes drive the state of others in a chain, and loading ends
 * by running that chain once.
 */
#include "ledger/gl_params_form.h"

#include "controls/choice_controls.h"
#include "controls/custom_buttons.h"
#include "controls/data_control.h"
#include "database/data_table.h"
#include "database/param_table.h"
#include "dictionary/admin_rights.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/dict_rows.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "database/records.h"
#include "foundation/message_box.h"
#include "ledger/gl_names.h"
#include "ledger/gl_params.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

// Built at the first call and kept for the life of the process, so the references handed out stay
// valid. The constructor, the load, the save and the caption lookup all walk this one table, and
// its order is the order in which the parameters are saved. An entry added here is built, asked
// for at the load and stored without further code. A dkCode entry also needs a line in
// kCode_Filters, or Check_Code is not run for it.
const T_Form_Decl& Params_Decl() {
  static const T_Form_Decl decl{
      .Id = "P_GL_PARAMS",
      .ACaption = "تعريف محددات النظام",
      .LCaption = "System Parameters Definition",
      .Width = 960,
      .Columns = 2,
      .Caption_Width = 230,
      .Pages = {{.Id = "PARAMS_ACCOUNTS", .ACaption = "الحسابات واليوميات", .LCaption = "Accounts And Journals"},
                {.Id = "PARAMS_RULES", .ACaption = "قواعد العمل", .LCaption = "Rules"},
                {.Id = "PARAMS_TEXTS", .ACaption = "أوصاف القوائم", .LCaption = "Statement Texts"}},
      .Ctrls = {
          {.Id = "GL_CLOSE_JVR", .Kind = dkCode, .Dict_Fld = "JVR_TYPE", .ACaption = "رقم اليومية - قيـد الأقفــال",
           .LCaption = "Closing Voucher JVR Type", .Page = "PARAMS_ACCOUNTS"},
          {.Id = "GL_PROF_ASST", .Kind = dkCode, .Dict_Fld = "ACC", .ACaption = "حساب الأرباح المرحلة",
           .LCaption = "Profits A/c In Fin. Statement", .Col = 1, .Page = "PARAMS_ACCOUNTS"},
          {.Id = "GL_PROF_REV", .Kind = dkCode, .Dict_Fld = "ACC", .ACaption = "حساب أرباح العام بقائمة الدخل",
           .LCaption = "Profit A/C in Profits And Losses", .Row = 1, .Col = 1, .Page = "PARAMS_ACCOUNTS"},
          {.Id = "GL_SUPPORTCUR", .Kind = dkCheck, .ACaption = "النظـام يـدعم عمليات تعــدد العمـــلات",
           .LCaption = "System Support Multi-Currency Feature", .Row = 2, .Page = "PARAMS_ACCOUNTS"},
          {.Id = "GL_AUTO_CUDIF", .Kind = dkCheck, .ACaption = "إنشـاء قيـود فـروقات العملة أليـاً أثناء إقفـال الفترات",
           .LCaption = "Auto-Create Currency Difference Voucher While Closing Period", .Row = 2, .Col = 1,
           .Page = "PARAMS_ACCOUNTS"},
          {.Id = "GL_CURR_JVR", .Kind = dkCode, .Dict_Fld = "JVR_TYPE", .ACaption = "رقم اليومية - فــروقات العملـــة",
           .LCaption = "Currency Differences JVR Type", .Row = 3, .Page = "PARAMS_ACCOUNTS"},
          {.Id = "GL_CURR_DIFF", .Kind = dkCode, .Dict_Fld = "ACC", .ACaption = "رقــم حســـاب فروق العملة",
           .LCaption = "Currency Def. Acc. Id.", .Row = 3, .Col = 1, .Page = "PARAMS_ACCOUNTS"},
          {.Id = "GL_DECIMALS", .Kind = dkNum, .ACaption = "العلامات العشرية", .LCaption = "Decimals", .Row = 4,
           .Page = "PARAMS_ACCOUNTS"},
          {.Id = "GL_CURR_DECIMALS", .Kind = dkNum, .ACaption = "العلامات العشرية للعملة",
           .LCaption = "Currency Decimals", .Row = 4, .Col = 1, .Page = "PARAMS_ACCOUNTS"},
          {.Id = "GL_WHL_LNK2GL", .Kind = dkCheck,
           .ACaption = "الأرقـام التحليلية لابد من ربطها بأرقـام حسـابات الأسـتاذ العـام",
           .LCaption = "Analytical No. Must Be Linked To GL Accounts", .Span = 2, .Page = "PARAMS_RULES"},
          {.Id = "GL_EMPTY_CC", .Kind = dkCheck, .ACaption = "يمكن ترك مراكز التكلفة خالية فى القيود",
           .LCaption = "Accept Empty Cost Center In JVR Vouchers", .Row = 1, .Page = "PARAMS_RULES"},
          {.Id = "GL_EMPTY_PRJ", .Kind = dkCheck, .ACaption = "يمكن ترك أرقام  الأنشطة/المشروعات خالية فى القيود",
           .LCaption = "Accept Empty Activities/Projects In JVR Vouchers", .Row = 1, .Col = 1, .Page = "PARAMS_RULES"},
          {.Id = "GL_AC_MULTI_CURR", .Kind = dkCheck, .ACaption = "يقبل الحساب أكثر من عملة",
           .LCaption = "Account Accept multi-Currencies", .Row = 2, .Page = "PARAMS_RULES"},
          {.Id = "GL_FORCE_CC_WITH_ACC", .Kind = dkCheck, .ACaption = "لايمكن ترك مراكز التكلفة خالية فى الحساب",
           .LCaption = "Don't Accept Empty Cost Center In A/c Def.", .Row = 2, .Col = 1, .Page = "PARAMS_RULES"},
          {.Id = "GL_DISABLE_CC_WITH_JV", .Kind = dkCheck, .ACaption = "لايمكن تغيير مراكز التكلفة فى القيد",
           .LCaption = "Don't Accept Change Cost Center In JV", .Row = 3, .Page = "PARAMS_RULES"},
          {.Id = "GL_CURR_DIFF_NOT_ANALYZED", .Kind = dkCheck, .ACaption = "لا يحلل قيد فروق العملة",
           .LCaption = "Curr. Diff. not analyzed", .Row = 3, .Col = 1, .Page = "PARAMS_RULES"},
          {.Id = "GL_CLOSE_JV_NOT_ANALYZED", .Kind = dkCheck, .ACaption = "لا يحلل قيد نهاية العام",
           .LCaption = "End Year JV not analyzed", .Row = 4, .Page = "PARAMS_RULES"},
          {.Id = "GL_CURR_DIFF_OPTIMIZED", .Kind = dkCheck, .ACaption = "إختصار قيد فروق العملة",
           .LCaption = "Curr. Diff. Optimized", .Row = 4, .Col = 1, .Page = "PARAMS_RULES"},
          {.Id = "GL_ANALYSIS_FOR_INCOME", .Kind = dkCheck, .ACaption = "التحليل لحسابات قائمة الدخل فقط",
           .LCaption = "Analysis from income statement GL/ac only", .Row = 5, .Page = "PARAMS_RULES"},
          {.Id = "GL_USE_AC_REF_NO", .Kind = dkCheck, .ACaption = "يستخدم رقم مرجعي للحساب",
           .LCaption = "Use Ref No For A/c", .Row = 5, .Col = 1, .Page = "PARAMS_RULES"},
          {.Id = "GL_ACCEPT_FINAL_REP_CC", .Kind = dkCheck, .ACaption = "GL_ACCEPT_FINAL_REP_CC",
           .LCaption = "GL_ACCEPT_FINAL_REP_CC", .Row = 6, .Page = "PARAMS_RULES"},
          {.Id = "GL_AC_MULTI_CURR_DIFF", .Kind = dkCheck, .ACaption = "يقبل فروق العملة لحساب متعدد العملات",
           .LCaption = "Accept Curr. Diff. For multi-curr A/c", .Row = 6, .Col = 1, .Page = "PARAMS_RULES"},
          {.Id = "GL_USE_7C", .Kind = dkCheck, .ACaption = "يستخدم ملف الحركة مباشرة", .LCaption = "Don't use Trans View",
           .Row = 7, .Page = "PARAMS_RULES"},
          {.Id = "RECREATE_VIEW_BTN", .Kind = dkButton, .ACaption = "إعادة عمل ملف الحركة",
           .LCaption = "Recreate Trans. View", .Row = 7, .Col = 1, .Page = "PARAMS_RULES"},
          {.Id = "GL_PROFIT_LOSSES_ATEXT", .ACaption = "وصف الربح /الخسارة", .LCaption = "Profit Losses Description",
           .Page = "PARAMS_TEXTS"},
          {.Id = "GL_PROFIT_LOSSES_LTEXT", .ACaption = "وصف الربح /الخسارة (لاتيني)",
           .LCaption = "Profit Losses Description (Latin)", .Col = 1, .Page = "PARAMS_TEXTS"},
          {.Id = "GL_EXP_PROFIT_LOSSES_ATEXT", .ACaption = "وصف مصروفات الأرباح ", .LCaption = "Prof. Loss. Exp. Desc.",
           .Row = 1, .Page = "PARAMS_TEXTS"},
          {.Id = "GL_EXP_PROFIT_LOSSES_LTEXT", .ACaption = "وصف مصروفات الأرباح (لاتيني)",
           .LCaption = "Prof. Loss. Exp. Desc. (Latin)", .Row = 1, .Col = 1, .Page = "PARAMS_TEXTS"},
          {.Id = "GL_EXP_OPERATION_ATEXT", .ACaption = "وصف مصروفات التشغيل", .LCaption = "Operation Exp. Desc.",
           .Row = 2, .Page = "PARAMS_TEXTS"},
          {.Id = "GL_EXP_OPERATION_LTEXT", .ACaption = "وصف مصروفات التشغيل (لاتيني)",
           .LCaption = "Operation Exp. Desc. (Latin)", .Row = 2, .Col = 1, .Page = "PARAMS_TEXTS"},
          {.Id = "GL_REVENUE_PROFIT_LOSSES_ATEXT", .ACaption = "وصف إيرادات غير النشاط",
           .LCaption = "Profit Losses Rev. Desc.", .Row = 3, .Page = "PARAMS_TEXTS"},
          {.Id = "GL_REVENUE_PROFIT_LOSSES_LTEXT", .ACaption = "وصف إيرادات غير النشاط (لاتيني)",
           .LCaption = "Profit Losses Rev. Desc. (Latin)", .Row = 3, .Col = 1, .Page = "PARAMS_TEXTS"},
          {.Id = "GL_REVENUE_OPERATION_ATEXT", .ACaption = "وصف إيرادات التشغيل", .LCaption = "Operation Rev. Desc.",
           .Row = 4, .Page = "PARAMS_TEXTS"},
          {.Id = "GL_REVENUE_OPERATION_LTEXT", .ACaption = "وصف إيرادات التشغيل (لاتيني)",
           .LCaption = "Operation Rev. Desc. (Latin)", .Row = 4, .Col = 1, .Page = "PARAMS_TEXTS"},
          {.Id = "GL_EXP_TRADE_ATEXT", .ACaption = "وصف مصروفات المتاجرة", .LCaption = "Trading Exp. Desc.", .Row = 5,
           .Page = "PARAMS_TEXTS"},
          {.Id = "GL_EXP_TRADE_LTEXT", .ACaption = "وصف مصروفات المتاجرة", .LCaption = "Trading Exp. Desc.", .Row = 5,
           .Col = 1, .Page = "PARAMS_TEXTS"},
          {.Id = "GL_REVENUE_TRADE_ATEXT", .ACaption = "وصف إيرادات المتاجرة", .LCaption = "Trading Rev. Desc.",
           .Row = 6, .Page = "PARAMS_TEXTS"},
          {.Id = "GL_REVENUE_TRADE_LTEXT", .ACaption = "وصف إيرادات المتاجرة", .LCaption = "Trading Rev. Desc.",
           .Row = 6, .Col = 1, .Page = "PARAMS_TEXTS"},
          {.Id = "GL_DIFFERNCE_ATEXT", .ACaption = "وصف الفرق في ميزان المراجعة", .LCaption = "Diff. Desc. in Trial Balance",
           .Row = 7, .Page = "PARAMS_TEXTS"},
          {.Id = "GL_DIFFERNCE_LTEXT", .ACaption = "وصف الفرق في ميزان المراجعة (لاتيني)",
           .LCaption = "Diff. Desc. in Trial Balance (Latin)", .Row = 7, .Col = 1, .Page = "PARAMS_TEXTS"},
      }};
  return decl;
}

// Controls kept on the form but never shown.
constexpr const char* kHidden[] = {"GL_EXP_TRADE_ATEXT",    "GL_EXP_TRADE_LTEXT", "GL_REVENUE_TRADE_ATEXT",
                                   "GL_REVENUE_TRADE_LTEXT", "GL_ACCEPT_FINAL_REP_CC", "GL_AC_MULTI_CURR_DIFF",
                                   "GL_USE_7C"};
// Checked on a cleared form (a new company's proposal).
constexpr const char* kChecked_When_New[] = {"GL_WHL_LNK2GL", "GL_EMPTY_CC", "GL_EMPTY_PRJ", "GL_SUPPORTCUR",
                                             "GL_AUTO_CUDIF"};

// Accepts null so that callers can pass the result of Ctrl() directly, whether or not the form has
// the control.
void Enable(O_Control* c, bool on) {
  if (!c) return;
  if (on)
    c->Enable_Ctrl();
  else
    c->Disable_Ctrl();
}

}  // namespace

// The code parameters and the accounts each accepts.
const std::pair<const char*, const char*> TP_GL_Params::kCode_Filters[5] = {
    {"GL_PROF_ASST", kProfit_Asset_Filter},
    {"GL_PROF_REV", kProfit_Revenue_Filter},
    {"GL_CURR_DIFF", ""},
    {"GL_CLOSE_JVR", ""},
    {"GL_CURR_JVR", ""}};

// Searches the declarations rather than a live form, so the periods form can name a parameter in
// its messages while this form is not open. Every language other than ARABIC gets the LCaption
// text.
std::string GL_Param_Caption(std::string_view id, T_Language language) {
  for (const T_Ctrl_Decl& d : Params_Decl().Ctrls)
    if (d.Id == id) return std::string(language == T_Language::ARABIC ? d.ACaption : d.LCaption);
  return {};
}

// The order matters: Build_Form_Decl creates the controls, and each Ctrl() lookup after it depends
// on them. Since a lookup that finds nothing is skipped, hooking events before the build would
// leave them unset without any error.
TP_GL_Params::TP_GL_Params(platform::Component* owner) : O_PForm(owner) {
  set_name("P_GL_PARAMS");
  form_data().owner_module_id = "GL";
  auto* prop = new O_PFrmProp(this);
  prop->Button_Caption.Assign("البيانات الأساسية للنظام", "Basic System Parameters");
  prop->OnDoIt = [this](platform::Component*) { F_Op_Error = Save_Param_Data(); };
  prop->After_Commit = [this](platform::Component*) {
    // The process's parameters are read again at their next use; the form's work is done, and the
    // user is told so before it closes, as every form that saves says.
    Forget_GL_Params();
    Execute_Error(DATA_SAVED);
    close();
  };
  // The boxes are filled when the form starts, not during construction, so by then the filters and
  // change handlers set below are in place.
  prop->OnStartForm = [this](platform::Component*) { Load_Params_Data(); };
  Build_Form_Decl(*this, Params_Decl(), O_Custom_Bar::kHeight);
  for (const char* id : kHidden)
    if (O_Control* c = Ctrl(id)) c->Ctrl_Org_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN);
  for (const T_Ctrl_Decl& d : Params_Decl().Ctrls)
    if (O_Control* c = Ctrl(d.Id)) {
      // The field name carries the parameter's id; Check_Code reads it back to find the caption
      // for a refusal, so the two must stay the same.
      c->Fld_Name(std::string(d.Id));
      if (d.Kind == dkCode) c->F_Validate_Foreign = LOGIC_TRUE;
    }
  for (const auto& [id, filter] : kCode_Filters)
    if (O_Control* c = Ctrl(id)) {
      // The filter is a pointer to constant text that lives as long as the program, so the
      // handlers below may keep a copy of the pointer instead of the text. The empty filter of the
      // JV types and the currency-difference account means that any existing code will do.
      c->F_valid_Filter = filter;
      // Check_Code shows the refusal itself, so the handler only turns ok to false. On success it
      // leaves ok as it came and does not overrule a refusal already recorded there.
      c->OnValidate = [this, filter](O_Control& code, T_Logic& ok) {
        if (Check_Code(code, filter) != 0) ok = LOGIC_FALSE;
      };
      // The search lists the codes the box accepts, no other.
      if (*filter != '\0')
        c->F_Search_Query_Filter_Event = [filter](O_CustomControl& box, O_Flds&) { box.F_SQL_Where = filter; };
    }
  // The two change handlers form a chain: multi-currency support governs the automatic voucher,
  // and the automatic voucher governs its JV type and account. Set_Currency_Controls therefore
  // ends by calling Set_Auto_Create_Control.
  if (O_Control* c = Ctrl("GL_SUPPORTCUR")) c->OnChangeValue = [this](O_Control&) { Set_Currency_Controls(); };
  if (O_Control* c = Ctrl("GL_AUTO_CUDIF")) c->OnChangeValue = [this](O_Control&) { Set_Auto_Create_Control(); };
  if (auto* b = dynamic_cast<o_button*>(find_component("RECREATE_VIEW_BTN")))
    b->OnClick = [this](platform::Component&) { Execute_Error(Recreate_Trans_View()); };
}

// The const_cast is there because Get_Control is not callable on a const form; nothing is changed
// through it here. The result is null when the id is unknown or when what is found is not an
// O_Control, so each caller has to test it.
O_Control* TP_GL_Params::Ctrl(std::string_view id) const {
  return dynamic_cast<O_Control*>(const_cast<TP_GL_Params*>(this)->Get_Control(id));
}

// Only the text "1" counts as checked. A missing control, an empty box and "0" all give false.
bool TP_GL_Params::Checked(std::string_view id) const {
  O_Control* c = Ctrl(id);
  return c && Trim_Text(c->AsText()) == "1";
}

// Fills the boxes in layers, each laid over the one before: dictionary defaults, the proposal for
// a new company, the stored rows, then fallbacks for what is still empty. The order decides the
// result: GL_EMPTY_CC is proposed as "1", and a stored "0" then replaces it. Were the proposal
// written after the rows, it would undo the stored choice.
void TP_GL_Params::Load_Params_Data() {
  for (const T_Ctrl_Decl& d : Params_Decl().Ctrls)
    if (O_Control* c = Ctrl(d.Id); c && !d.Dict_Fld.empty()) c->force_Load_From_Dict();
  for (const char* id : kChecked_When_New)
    if (O_Control* c = Ctrl(id)) c->AsText("1");
  // The company-wide rows (user "NO") over the proposal.
  T_Strings ids;
  // The button holds no value, so its id is not asked for; the save leaves it out in the same way.
  for (const T_Ctrl_Decl& d : Params_Decl().Ctrls)
    if (d.Kind != dkButton) ids.push_back(std::string(d.Id));
  // If the query fails, the proposal stays in the boxes. Rows may come in any order, since each
  // finds its box by PARAM_ID, and a row without a matching control is passed over.
  O_Data_Table rows;
  const std::string sid = session_id();
  if (Query_Param_Rows(sid, "NO", get_session_user_id(sid), "", false, false, true, ids, rows) == 0)
    for (int r = 0; r < rows.Rows_Count(); ++r)
      if (O_Control* c = Ctrl(Trim_Text(rows.Get_Cell_AsText("PARAM_ID", r))))
        c->AsText(Trim_Text(rows.Get_Cell_AsText("PARAM_VAL", r)));
  // Decimals never stored are those the amount and rate dictionaries have now, so that accepting
  // the proposal keeps them (an empty box would store 0 decimals).
  for (auto [dict_id, param] : {std::pair{"S_CURR_RATE", "GL_CURR_DECIMALS"}, std::pair{"S_LOCAL_AMOUNT", "GL_DECIMALS"}})
    if (O_Control* c = Ctrl(param); c && Trim_Text(c->AsText()).empty())
      if (const O_Dict* dict = get_session_dict(sid, dict_id)) c->AsText(std::to_string(dict->Format.Dec));
  // Tested after the rows are in, so a description stored as empty gets the standard text just as
  // one that has no row does.
  if (O_Control* c = Ctrl("GL_PROFIT_LOSSES_ATEXT"); c && c->Empty_Data() == LOGIC_TRUE)
    c->AsText("الربح ـ( الخسارة )ـ");
  if (O_Control* c = Ctrl("GL_PROFIT_LOSSES_LTEXT"); c && c->Empty_Data() == LOGIC_TRUE) c->AsText("Profit (Losses)");
  // The check box that governs these two texts is hidden, so its value comes from the stored row
  // and not from the user. That is why their state is settled here once, with no change handler.
  for (const char* id : {"GL_DIFFERNCE_ATEXT", "GL_DIFFERNCE_LTEXT"})
    Enable(Ctrl(id), Checked("GL_ACCEPT_FINAL_REP_CC"));
  // Run after all values are in place, so that the enabled state follows the final check boxes
  // whatever order the rows came in.
  Set_Currency_Controls();
  // Must stay last: the steps above write into the boxes, and the form should not count its own
  // loading as a change by the user.
  DataChanged(LOGIC_FALSE);
}

// With GL_SUPPORTCUR off, GL_AUTO_CUDIF is set to "0" before it is disabled, and the call at the
// end then clears and disables the JV type and the account. With it on, GL_AUTO_CUDIF is enabled
// but keeps the value it had. The call is made directly so that the chain does not depend on a
// change event being raised by AsText.
void TP_GL_Params::Set_Currency_Controls() {
  O_Control* auto_diff = Ctrl("GL_AUTO_CUDIF");
  if (!Checked("GL_SUPPORTCUR") && auto_diff) auto_diff->AsText("0");
  Enable(auto_diff, Checked("GL_SUPPORTCUR"));
  Set_Auto_Create_Control();
}

// Switching off clears both boxes as well as disabling them, so a stale code is not stored by the
// save. Switching on again only enables them: the former codes do not come back and have to be
// entered anew.
void TP_GL_Params::Set_Auto_Create_Control() {
  const bool on = Checked("GL_AUTO_CUDIF");
  for (const char* id : {"GL_CURR_JVR", "GL_CURR_DIFF"}) {
    O_Control* c = Ctrl(id);
    if (!on && c) c->Init_Data();
    Enable(c, on);
  }
}

// Serves both the validation of a box and the save. An empty box passes, so whether a parameter is
// required is not decided here. A refusal is shown before it is returned, and callers need not
// show it again.
T_Result TP_GL_Params::Check_Code(O_Control& code, const char* filter) {
  if (code.Empty_Data() == LOGIC_TRUE) return 0;
  T_Result r = Valid_Foreign_Key_Id(code, LOGIC_TRUE, LOGIC_FALSE, nullptr, filter);
  if (r == 0) return 0;
  // An account of the chart that is not of the kind the parameter takes is told so, not "does not exist".
  const std::string value = Trim_Text(code.AsText());
  // The second read uses the account number alone, without the filter. Take an existing account
  // with AC_GRP "2" entered in GL_PROF_ASST: the filter excludes it, the plain read finds it, and
  // the message becomes GL_MSG_NOT_BALANCE_SHEET_DETAIL. Only the two profit accounts have a
  // filter, so a JV type is not looked up in ACC_TABLE. A further filter added to kCode_Filters
  // would get the result-account message unless it is given a case of its own.
  O_Flds key, row;
  key.Add_Text_Fld("GL_AC_ID", value);
  if (r == DATA_NOT_EXIST && *filter != '\0' && Read_Rec(session_id(), "ACC_TABLE", &key, "", &row) == 0)
    r = std::string_view(filter) == kProfit_Asset_Filter ? GL_MSG_NOT_BALANCE_SHEET_DETAIL : GL_MSG_NOT_RESULT_DETAIL;
  const std::string id = code.Fld_Name();
  Show_Error_Extra(Language(), r, " : " + GL_Param_Caption(id, T_Language::ARABIC) + " " + value,
                   " : " + GL_Param_Caption(id, T_Language::LATIN) + " " + value);
  return r;
}

// Works in a fixed order: the user's right, all the codes, the parameter rows, then the
// dictionaries. Checking every code before the first write means a refused code ends the save with
// nothing stored. From then on the first failing write ends it, and its code goes to F_Op_Error.
T_Result TP_GL_Params::Save_Param_Data() {
  const std::string sid = session_id();
  // The ledger's parameters are the administrators' alone, as its menu item says.
  if (const T_Result refused = check_admin_right(sid, T_Admin_Need::Administrator); refused != 0) return refused;
  // Every code the boxes hold is one the closing and the currency differences can use; the refusal
  // was shown with the parameter named, so nothing more is said.
  for (const auto& [id, filter] : kCode_Filters)
    if (O_Control* c = Ctrl(id); c && Check_Code(*c, filter) != 0) return -2;
  // Hidden controls are saved too, because only buttons are skipped. Their loaded values are
  // written back unchanged; a hidden check box that had no row is stored as "0".
  for (const T_Ctrl_Decl& d : Params_Decl().Ctrls) {
    O_Control* c = Ctrl(d.Id);
    if (!c || d.Kind == dkButton) continue;
    // An empty code box holds its mask's empty text: stored as nothing.
    std::string value = d.Kind == dkCode && c->Empty_Data() == LOGIC_TRUE ? std::string() : Trim_Text(c->AsText());
    // Brings a check box to exactly "1" or "0", so an empty one is stored as an explicit no that
    // the next load lays over the proposal.
    if (d.Kind == dkCheck) value = value == "1" ? "1" : "0";
    if (const T_Result r = Save_Comp_Param_Value(sid, "GL", d.Id, value); r != 0) return r;
  }
  // The dictionaries that follow the parameters: the currency shown or hidden, the decimals of
  // amounts and rates.
  auto save = [&](const char* id, const std::function<bool(O_Dict&)>& change) -> T_Result {
    // The change function alters the dictionary entry through this pointer and returns whether it
    // did so. When it returns false, or the session has no such dictionary, there is nothing to
    // store and the step counts as done.
    O_Dict* dict = get_session_dict(sid, id);
    if (!dict || !change(*dict)) return 0;
    return save_dict_def(sid, "GL", *dict);
  };
  const T_Control_Mode curr_mode =
      Checked("GL_SUPPORTCUR") ? T_Control_Mode::CONTROL_IS_UNKNOWN : T_Control_Mode::CONTROL_IS_HIDDEN;
  if (const T_Result r = save("CURR", [&](O_Dict& d) {
        // Compared with the stored mode, so saving the form without touching multi-currency
        // support does not write the dictionary again.
        if (d.Stored_Ctrl_Mode() == curr_mode) return false;
        d.Ctrl_Mode(curr_mode);
        return true;
      });
      r != 0)
    return r;
  // A missing control gives 0, and the cast keeps only the whole part of the number.
  auto decimals = [this](const char* id) {
    O_Control* c = Ctrl(id);
    return c ? static_cast<std::int32_t>(Text2Num(Trim_Text(c->AsText()))) : 0;
  };
  // The same pairs as in Load_Params_Data, and the two lists must stay in step. Suppose
  // GL_DECIMALS has no row and S_LOCAL_AMOUNT has 2 decimals: the load shows "2", the comparison
  // here finds 2 equal to 2, and the dictionary is left alone. Entering 3 sets Format.Dec to 3 and
  // saves it.
  for (auto [dict_id, param] : {std::pair{"S_CURR_RATE", "GL_CURR_DECIMALS"}, std::pair{"S_LOCAL_AMOUNT", "GL_DECIMALS"}}) {
    const std::int32_t dec = decimals(param);
    if (const T_Result r = save(dict_id, [dec](O_Dict& d) {
          if (d.Format.Dec == dec) return false;
          d.Format.Dec = dec;
          return true;
        });
        r != 0)
      return r;
  }
  return 0;
}

// Runs straight from its button, apart from the save, so no box is checked or stored. The result
// of the first call is not looked at; what the user is shown is the outcome of creating the view.
T_Result TP_GL_Params::Recreate_Trans_View() {
  const std::string sid = session_id();
  Check_GL_Trans_View(sid);
  return Create_GL_Trans_View(sid);
}

}  // namespace zyl
