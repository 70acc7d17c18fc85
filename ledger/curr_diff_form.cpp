/*
 * Collects a closing date, a voucher type, a difference account and three options, and has the
 * ledger build the currency difference voucher from them. Set_Form_Defaults ties each code to its
 * name box and the button to Fire_Process_Click. That method asks for confirmation and enters
 * Do_Process, where Run passes the boxes to Build_Curr_Diff_Voucher and leaves the result in
 * F_Op_Error. A successful run ends in the voucher preview or the done message, depending on the
 * PREVIEW box.
 */
#include "ledger/curr_diff_form.h"

#include "controls/data_control.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/med_form.h"
#include "forms/toolbars.h"
#include "foundation/dates.h"
#include "foundation/text.h"
#include "ledger/jv_class.h"
#include "ledger/jv_preview.h"
#include "ledger/posting_forms.h"
#include "ledger/process_codes.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

// Used as the number of the question put by confirm_err; this form does not return it as a result.
inline constexpr T_Result ARE_YOU_SURE = -1003;

// The two name boxes have no caption and sit in the second column beside their codes;
// Set_Form_Defaults fills them from the row found.
const T_Form_Decl& Curr_Diff_Decl() {
  static const T_Form_Decl decl{
      .Id = "P_GL_CURR_DIFF",
      .ACaption = "فروقات العملة",
      .LCaption = "Currency Differences",
      .Width = 860,
      .Columns = 2,
      .Caption_Width = 190,
      .Ctrls = {
          {.Id = "TO_DATE", .Kind = dkDate, .ACaption = "حتى تاريخ", .LCaption = "To Date"},
          {.Id = "JVR_TYPE", .Kind = dkCode, .Dict_Fld = "JVR_TYPE", .ACaption = "رقم اليومية",
           .LCaption = "JVR Type", .Row = 1},
          {.Id = "JVR_TYPE_NAME", .Row = 1, .Col = 1, .Caption_Width = 0},
          {.Id = "GL_AC_ID", .Kind = dkCode, .Dict_Fld = "ACC", .ACaption = "رقــم حســـاب فروق العملة",
           .LCaption = "Currency Def. Acc. Id.", .Row = 2},
          {.Id = "GL_AC_NAME", .Row = 2, .Col = 1, .Caption_Width = 0},
          {.Id = "NOT_ANALYZED", .Kind = dkCheck, .ACaption = "بدون تحليل", .LCaption = "Without analysis",
           .Row = 3},
          {.Id = "PREVIEW", .Kind = dkCheck, .ACaption = "للمراجعة فقط", .LCaption = "Preview Only", .Row = 4},
          {.Id = "OPTIMIZE", .Kind = dkCheck, .ACaption = "إختصار القيد", .LCaption = "Optimize", .Row = 5},
      }};
  return decl;
}

}  // namespace

TP_GL_CURR_DIFF::TP_GL_CURR_DIFF(platform::Component* owner) : O_PForm(owner) {
  auto* prop = new O_PFrmProp(this);
  prop->Button_Caption.Assign("تشغيل", "PROCESS");
  prop->OnDoIt = [this](platform::Component*) { Run(); };
  prop->OnStartForm = [this](platform::Component*) {
    // A starting value that the user can change; Run reads the box again.
    if (O_Control* c = Ctrl("TO_DATE")) c->AsText(Get_Today());
    // The codes take their dictionaries (format, search, the row their check reads).
    for (const char* id : {"JVR_TYPE", "GL_AC_ID"})
      if (O_Control* c = Ctrl(id)) c->force_Load_From_Dict();
    DataChanged(LOGIC_FALSE);
  };
  Build_Form_Decl(*this, Curr_Diff_Decl(), O_Custom_Bar::kHeight);
}

O_Control* TP_GL_CURR_DIFF::Ctrl(std::string_view id) const {
  return dynamic_cast<O_Control*>(const_cast<TP_GL_CURR_DIFF*>(this)->Get_Control(id));
}

// A control that is missing counts as unchecked, and so does any text other than "1".
bool TP_GL_CURR_DIFF::Checked(std::string_view id) const {
  O_Control* c = Ctrl(id);
  return c && Trim_Text(c->AsText()) == "1";
}

void TP_GL_CURR_DIFF::Set_Form_Defaults() {
  O_PForm::Set_Form_Defaults();
  form_data().owner_module_id = "GL";
  OnDoIt([this](platform::Component&) { Fire_Process_Click(); });
  // Each code must exist; its name is shown beside it in the form's language (empty for none).
  for (auto [id, name_id] : {std::pair{"JVR_TYPE", "JVR_TYPE_NAME"}, std::pair{"GL_AC_ID", "GL_AC_NAME"}}) {
    O_Control* name = Ctrl(name_id);
    if (name) name->Ctrl_Org_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_DISPLAYED);
    // The name is taken in the form's language at the time of the check, falling back to the
    // other: with an empty ANAME an Arabic form shows LNAME. The callback holds the name box by
    // pointer, so the box has to live as long as the code's check.
    Require_Existing_Code(*this, Ctrl(id), [this, name](const O_Flds& row) {
      if (!name) return;
      const bool arabic = Language() == T_Language::ARABIC;
      const std::string first = Trim_Text(row.get_text(arabic ? "ANAME" : "LNAME"));
      name->AsText(first.empty() ? Trim_Text(row.get_text(arabic ? "LNAME" : "ANAME")) : first);
    });
  }
}

void TP_GL_CURR_DIFF::Run() {
  // An empty code box holds its format's mask: the service is told it is empty.
  const auto text = [this](std::string_view id) {
    // Not tested for null, so the ids passed here must be among those declared in Curr_Diff_Decl.
    O_Control* c = Ctrl(id);
    // Without this test the mask's characters would reach the service as if they were a code.
    return c->Empty_Data() == LOGIC_TRUE ? std::string() : Trim_Text(c->AsText());
  };
  const auto logic = [this](std::string_view id) { return Checked(id) ? LOGIC_TRUE : LOGIC_FALSE; };
  // The three flags in the middle share one type, so the compiler won't notice a swap: preview,
  // optimize, then without analysis.
  F_Op_Error = Build_Curr_Diff_Voucher(session_id(), text("JVR_TYPE"), text("GL_AC_ID"), logic("PREVIEW"),
                                       logic("OPTIMIZE"), logic("NOT_ANALYZED"), text("TO_DATE"));
}

// Returns -2 when the question is declined, before anything is built; otherwise the result of
// Do_Process, also kept in F_Last_Result.
T_Result TP_GL_CURR_DIFF::Fire_Process_Click() {
  if (confirm_err(ARE_YOU_SURE) != LOGIC_TRUE) return F_Last_Result = -2;
  // The voucher is built and saved in the process road's unit of work with its audit row; a refusal
  // (no account or type, a refused save) is shown by the road.
  F_Last_Result = Do_Process();
  if (F_Last_Result != 0) return F_Last_Result;
  // Reached after success alone. The preview takes the place of the done message, so a preview run
  // does not report a finished operation.
  if (Checked("PREVIEW"))
    Show_JV_Preview(*this);
  else
    Execute_Error(OPERATION_DONE);
  return F_Last_Result;
}

}  // namespace zyl
