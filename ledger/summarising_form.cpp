/*
 * Asks for a date range, a voucher type and a way of grouping, then replaces the range's vouchers
 * by summaries. A click reaches Fire_Process_Click, which needs two confirmations before
 * Do_Process; the work itself is in Run, hooked to the form's OnDoIt property. Run passes the
 * fields to Summarise_GL_Data and leaves the outcome in F_Op_Error and the counts in NO_OF_RECORDS
 * and Vouchers.
 */
#include "ledger/summarising_form.h"

#include <algorithm>
#include <utility>

#include "controls/choice_controls.h"
#include "controls/data_control.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/toolbars.h"
#include "foundation/dates.h"
#include "foundation/text.h"
#include "ledger/posting_forms.h"
#include "ledger/process_codes.h"
#include "ledger/summarising.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

const T_Form_Decl& Optimize_Decl() {
  static const T_Form_Decl decl{
      .Id = "P_GL_OPTIMIZE",
      .ACaption = "مسح البيانات",
      .LCaption = "Remove Data",
      .Width = 640,
      .Columns = 2,
      .Caption_Width = 120,
      .Ctrls = {
          {.Id = "FROM_DATE", .Kind = dkDate, .ACaption = "من تاريخ", .LCaption = "From date"},
          {.Id = "TO_DATE", .Kind = dkDate, .ACaption = "إلى تاريخ", .LCaption = "To Date", .Col = 1},
          {.Id = "JVR_TYPE", .Kind = dkCode, .Dict_Fld = "JVR_TYPE", .ACaption = "رقم اليومية",
           .LCaption = "JVR Type", .Row = 1},
          {.Id = "JVR_TYPE_NAME", .Row = 1, .Col = 1, .Caption_Width = 0},
          {.Id = "NO_OF_RECORDS", .Kind = dkNum, .ACaption = "عدد السجلات", .LCaption = "No of Records", .Row = 2},
      }};
  return decl;
}

}  // namespace

TP_GL_OPTIMIZE::TP_GL_OPTIMIZE(platform::Component* owner) : O_PForm(owner) {
  auto* prop = new O_PFrmProp(this);
  prop->Button_Caption.Assign("تشغيل", "PROCESS");
  prop->OnDoIt = [this](platform::Component*) { Run(); };
  prop->OnStartForm = [this](platform::Component*) {
    for (const char* id : {"FROM_DATE", "TO_DATE"}) Ctrl(id)->AsText(Get_Today());
    Ctrl("JVR_TYPE")->force_Load_From_Dict();
    Ctrl("NO_OF_RECORDS")->Disable_Org_Ctrl();
    f_kind->RadioChecked(0);
    DataChanged(LOGIC_FALSE);
  };
  const T_Form_Layout layout = Build_Form_Decl(*this, Optimize_Decl(), O_Custom_Bar::kHeight);
  // The radio group is not part of the declaration, so it is built by hand and placed at
  // layout.Client_Height, just below the declared controls.
  f_kind = new o_radiogroupbox(this);
  f_kind->set_name("OPT_TYPE");
  f_kind->ID("OPT_TYPE");
  f_kind->set_parent(this);
  const int width = std::max(640, client_width());
  f_kind->set_bounds(kDecl_Margin, layout.Client_Height, width - 2 * kDecl_Margin, 48);
  f_kind->Caption().Assign("طريقة الإختصار", "Optimize Type");
  // The order must match T_Summary_Kind, because Run casts the checked index straight to it: index
  // 2 is Monthly. Moving a radio would change how the data is summarised.
  f_kind->add_radio("0", "الكل", "All");
  f_kind->add_radio("1", "سنوى", "Yearly");
  f_kind->add_radio("2", "شهري", "Monthly");
  f_kind->add_radio("3", "يومي", "Daily");
  f_kind->Columns_Count(4);
  set_client_size(width, layout.Client_Height + 48 + kDecl_Margin);
}

// Returns null when the id is unknown or names something that is not an O_Control.
O_Control* TP_GL_OPTIMIZE::Ctrl(std::string_view id) const {
  return dynamic_cast<O_Control*>(const_cast<TP_GL_OPTIMIZE*>(this)->Get_Control(id));
}

void TP_GL_OPTIMIZE::Set_Form_Defaults() {
  O_PForm::Set_Form_Defaults();
  form_data().owner_module_id = "GL";
  OnDoIt([this](platform::Component&) { Fire_Process_Click(); });
  O_Control* name = Ctrl("JVR_TYPE_NAME");
  if (name) name->Ctrl_Org_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_DISPLAYED);
  // The callback receives the record of the accepted type and shows its name in the form's
  // language.
  Require_Existing_Code(*this, Ctrl("JVR_TYPE"), [this, name](const O_Flds& row) {
    if (name) name->AsText(Trim_Text(row.get_text(Language() == T_Language::ARABIC ? "ANAME" : "LNAME")));
  });
}

void TP_GL_OPTIMIZE::Run() {
  O_Control* type = Ctrl("JVR_TYPE");
  // An empty type goes on as an empty string, which the service refuses before it touches any
  // data.
  const std::string jv_type = type->Empty_Data() == LOGIC_TRUE ? std::string() : Trim_Text(type->AsText());
  // A negative index, meaning no radio is checked, is treated as 0, the whole range.
  const int kind = std::max(0, f_kind->RadioChecked());
  int rows = 0;
  F_Op_Error = Summarise_GL_Data(session_id(), Trim_Text(Ctrl("FROM_DATE")->AsText()),
                                 Trim_Text(Ctrl("TO_DATE")->AsText()), jv_type, static_cast<T_Summary_Kind>(kind),
                                 &rows, &Vouchers);
  // Also written after a refusal, when the service has left rows at 0.
  Ctrl("NO_OF_RECORDS")->AsText(std::to_string(rows));
}

T_Result TP_GL_OPTIMIZE::Fire_Process_Click() {
  // Reset before the questions, so that a declined run does not keep the count of the previous
  // one.
  Vouchers = 0;
  // Declining the first question skips the second, and declining either returns -2 with nothing
  // deleted.
  if (confirm_msg("سيتم مسح بيانات الفترة وعمل قيد مختصر بها ",
                  "Data will be deleted and summary JV will be created ..", T_Confirm_Risk::crDestructive) != LOGIC_TRUE ||
      confirm_msg("سيتم مسح البيانات .. يجب أخذ نسخة إحتياطية أولا ... ",
                  "Data will be deleted .. you must take Backup  ..", T_Confirm_Risk::crDestructive) != LOGIC_TRUE)
    return F_Last_Result = -2;
  F_Last_Result = Do_Process();
  // The done message appears only for a result of 0; other results go back to the caller as they
  // are.
  if (F_Last_Result != 0) return F_Last_Result;
  Execute_Error(OPERATION_DONE);
  return F_Last_Result;
}

}  // namespace zyl
