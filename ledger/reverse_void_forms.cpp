/*
 * Runs one form that either saves a reversing voucher or switches a voucher's void flag, as f_void
 * decides at construction. Validating the typed number calls Show_Voucher, which fills the other
 * fields from the stored header or refuses the number. The click calls Do_Process, with Run
 * registered as the work; Run leaves its result in F_Op_Error and the outcome in Made_Number or
 * Now_Void for the closing message.
 */
#include "ledger/reverse_void_forms.h"

#include "controls/data_control.h"
#include "database/query.h"
#include "database/sql_text.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/toolbars.h"
#include "foundation/text.h"
#include "ledger/gl_names.h"
#include "ledger/reverse_void.h"
#include "ledger/process_codes.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

// Both variants hold the same controls under the same ids, so the code below can look them up in
// either form; only the captions of POSTED differ. Each declaration is built once and shared by
// later forms.
const T_Form_Decl& Decl(bool void_form) {
  static const auto ctrls = [](bool for_void) {
    return std::vector<T_Ctrl_Decl>{
        {.Id = "JVR_TYPE", .Kind = dkCode, .Dict_Fld = "JVR_TYPE", .ACaption = "رقم اليومية", .LCaption = "JVR Type"},
        {.Id = "TRANS_NO", .ACaption = "رقم القيد", .LCaption = "Trans #", .Row = 1},
        {.Id = "TRANS_DATE", .Kind = dkDate, .ACaption = "تاريخ القيد", .LCaption = "JVR Date", .Row = 2},
        {.Id = "JVR_DESCR", .ACaption = "وصف القيد", .LCaption = "JVR Descr.", .Row = 3},
        {.Id = "POSTED", .Kind = dkCheck, .ACaption = for_void ? "مرحل  " : "تم الترحيل للحسابات  ",
         .LCaption = for_void ? "  Posted" : "  Posted To GL", .Row = 4},
        {.Id = "VOID", .Kind = dkCheck, .ACaption = "لإلغاء التأثير  ", .LCaption = "  Void JV", .Row = 5},
    };
  };
  static const std::vector<T_Ctrl_Decl> reverse_ctrls = ctrls(false), void_ctrls = ctrls(true);
  static const T_Form_Decl reverse{.Id = "REVERSE_JVR_FORM", .ACaption = "القيود العكسية",
                                   .LCaption = "Reversing Vouchers", .Width = 560, .Columns = 1,
                                   .Caption_Width = 150, .Ctrls = reverse_ctrls};
  static const T_Form_Decl voiding{.Id = "VOID_JVR_FORM", .ACaption = "إلغاء تأثير القيود",
                                   .LCaption = "Mark Voucher As Void", .Width = 560, .Columns = 1,
                                   .Caption_Width = 150, .Ctrls = void_ctrls};
  return void_form ? voiding : reverse;
}

}  // namespace

TP_GL_REVERSE_JVR::TP_GL_REVERSE_JVR(platform::Component* owner, bool void_form)
    : O_PForm(owner), f_void(void_form) {
  auto* prop = new O_PFrmProp(this);
  if (void_form)
    prop->Button_Caption.Assign("تشغيل", "PROCESS");
  else
    prop->Button_Caption.Assign("حفظ القيد المعكوس", "Save As Reverse Voucher");
  prop->OnDoIt = [this](platform::Component*) { Run(); };
  prop->OnStartForm = [this](platform::Component*) {
    if (O_Control* c = Ctrl("JVR_TYPE")) c->force_Load_From_Dict();
    DataChanged(LOGIC_FALSE);
  };
  Build_Form_Decl(*this, Decl(void_form), O_Custom_Bar::kHeight);
  // What the voucher holds is shown; the reversing voucher's date is the one thing typed after it.
  for (const char* id : {"JVR_DESCR", "POSTED", "VOID"})
    if (O_Control* c = Ctrl(id)) c->Ctrl_Org_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_DISPLAYED);
  // When voiding, the date is only information. In the reversal it stays open, because Run passes
  // it on as the new voucher's date.
  if (void_form)
    if (O_Control* c = Ctrl("TRANS_DATE")) c->Ctrl_Org_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_DISPLAYED);
  // The control still exists when hidden, so Show_Voucher can fill it in both forms.
  if (!void_form)
    if (O_Control* c = Ctrl("VOID")) c->Ctrl_Org_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN);
}

O_Control* TP_GL_REVERSE_JVR::Ctrl(std::string_view id) const {
  return dynamic_cast<O_Control*>(const_cast<TP_GL_REVERSE_JVR*>(this)->Get_Control(id));
}

void TP_GL_REVERSE_JVR::Set_Form_Defaults() {
  O_PForm::Set_Form_Defaults();
  form_data().owner_module_id = "GL";
  OnDoIt([this](platform::Component&) { Fire_Process_Click(); });
  Require_Existing_Code(*this, Ctrl("JVR_TYPE"));
  if (O_Control* c = Ctrl("TRANS_NO"))
    c->OnValidate = [this](O_Control& number, T_Logic& ok) {
      // An empty number may be left here; the service functions refuse it with
      // REQUIRED_DATA_MISSING if it is still empty at the run.
      if (Trim_Text(number.AsText()).empty()) return;
      if (!Show_Voucher()) ok = LOGIC_FALSE;
    };
}

bool TP_GL_REVERSE_JVR::Show_Voucher() {
  O_Query q;
  q.Name = "Reverse_Void_Voucher";
  const auto bind = [&q](const std::string& v) { return Bind_Slot(q.Bound_Values, platform::Value(v)); };
  // A braced list is evaluated from left to right, so the type is bound before the number, in the
  // order in which they stand in the statement.
  q.SQL = {"Select A.TRANS_DATE, A.ANAME, A.LNAME, A.POSTED, A.VOID From &JVR_HEADER_TBL A",
           "Where A.JVR_TYPE = " + bind(Trim_Text(Ctrl("JVR_TYPE")->AsText())),
           "And A.TRANS_NO = " + bind(Trim_Text(Ctrl("TRANS_NO")->AsText()))};
  T_Result r = q.Open_Query(session_id());
  if (r == 0) {
    q.First();
    // A query that finds no row still opens without an error, so the missing voucher has to be
    // detected here.
    if (q.Eof()) r = GL_MSG_JV_MUST_EXIST;
  }
  // Tells the user early; Switch_Voucher_Void tests it again at the run. The reversal accepts a
  // posted voucher.
  if (r == 0 && f_void && q.AsText_trim("POSTED") == "1") r = GL_MSG_CANNOT_VOID_POSTED;
  if (r != 0) {
    Execute_Error(r);
    return false;
  }
  // For a reversal this is just the starting value: the source's own date, used for the new
  // voucher unless another is typed.
  Ctrl("TRANS_DATE")->AsText(q.AsText_trim("TRANS_DATE"));
  Ctrl("JVR_DESCR")->AsText(q.AsText_trim(Language() == T_Language::ARABIC ? "ANAME" : "LNAME"));
  // Any value other than "1", a blank included, shows as not ticked.
  Ctrl("POSTED")->AsText(q.AsText_trim("POSTED") == "1" ? "1" : "0");
  Ctrl("VOID")->AsText(q.AsText_trim("VOID") == "1" ? "1" : "0");
  return true;
}

void TP_GL_REVERSE_JVR::Run() {
  const std::string type = Trim_Text(Ctrl("JVR_TYPE")->AsText());
  const std::string number = Trim_Text(Ctrl("TRANS_NO")->AsText());
  if (f_void)
    F_Op_Error = Switch_Voucher_Void(session_id(), type, number, &Now_Void);
  else
    F_Op_Error = Reverse_Voucher(session_id(), type, number, Trim_Text(Ctrl("TRANS_DATE")->AsText()), &Made_Number);
}

T_Result TP_GL_REVERSE_JVR::Fire_Process_Click() {
  // Emptied first, so a number from an earlier run cannot linger after a failed one.
  Made_Number.clear();
  F_Last_Result = Do_Process();
  if (F_Last_Result != 0) return F_Last_Result;
  if (f_void)
    show_message(Now_Void ? "تم إلغاء تأثير القيد" : "تمت إعادة تأثير القيد",
                 Now_Void ? "Void JVR" : "Cancel Void JVR");
  else
    show_message("تم حفـظ القيــــد برقــــم : " + Made_Number, "Record is Saved with no. :" + Made_Number);
  // Reached only after a success; a refused run returns earlier and leaves the entries in place to
  // be corrected.
  Clear_Form();
  return F_Last_Result;
}

}  // namespace zyl
