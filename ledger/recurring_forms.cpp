#include "ledger/recurring_forms.h"

#include "controls/data_control.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/toolbars.h"
#include "foundation/dates.h"
#include "foundation/text.h"
#include "ledger/posting_forms.h"
#include "ledger/process_codes.h"
#include "ledger/recurring.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

const T_Form_Decl& Recu_Decl(bool undo) {
  static const auto make = [](bool for_undo) {
    return std::vector<T_Ctrl_Decl>{
        {.Id = "FROM_ID", .Kind = dkCode, .Dict_Fld = "GL_RECU", .ACaption = "من رقم تكراري",
         .LCaption = "From Recurring ID"},
        {.Id = "TO_ID", .Kind = dkCode, .Dict_Fld = "GL_RECU", .ACaption = "إلى رقم تكرارى",
         .LCaption = "To Recurring ID", .Row = 1},
        {.Id = "UP_TO_DATE", .Kind = dkDate, .ACaption = for_undo ? "التكرار أكبر من تاريخ" : "التكرار حتى تاريخ",
         .LCaption = for_undo ? "Recure More Than  Date" : "Recure Up To Date", .Row = 2},
    };
  };
  static const std::vector<T_Ctrl_Decl> generate_ctrls = make(false), undo_ctrls = make(true);
  static const T_Form_Decl generate{.Id = "P_GL_RECU", .ACaption = "اليوميات التكرارية", .LCaption = "Recurring JVR",
                                    .Width = 520, .Columns = 1, .Caption_Width = 190, .Ctrls = generate_ctrls};
  static const T_Form_Decl undo_decl{.Id = "P_GL_UNDO_RECU", .ACaption = "اليوميات التكرارية",
                                     .LCaption = "Recurring JVR", .Width = 520, .Columns = 1, .Caption_Width = 190,
                                     .Ctrls = undo_ctrls};
  return undo ? undo_decl : generate;
}

}  // namespace

TP_GL_RECU::TP_GL_RECU(platform::Component* owner, bool undo) : O_PForm(owner), f_undo(undo) {
  auto* prop = new O_PFrmProp(this);
  prop->Button_Caption.Assign("تشغيل", "PROCESS");
  prop->OnDoIt = [this](platform::Component*) { Run(); };
  prop->OnStartForm = [this](platform::Component*) {
    for (const char* id : {"FROM_ID", "TO_ID"})
      if (O_Control* c = Ctrl(id)) c->force_Load_From_Dict();
    if (O_Control* c = Ctrl("UP_TO_DATE")) c->AsText(Get_Today());
    DataChanged(LOGIC_FALSE);
  };
  Build_Form_Decl(*this, Recu_Decl(undo), O_Custom_Bar::kHeight);
}

O_Control* TP_GL_RECU::Ctrl(std::string_view id) const {
  return dynamic_cast<O_Control*>(const_cast<TP_GL_RECU*>(this)->Get_Control(id));
}

void TP_GL_RECU::Set_Form_Defaults() {
  O_PForm::Set_Form_Defaults();
  form_data().owner_module_id = "GL";
  OnDoIt([this](platform::Component&) { Fire_Process_Click(); });
  // A typed code must be a recurring voucher that exists.
  for (const char* id : {"FROM_ID", "TO_ID"}) Require_Existing_Code(*this, Ctrl(id));
}

std::string TP_GL_RECU::Code(std::string_view id) const {
  O_Control* c = Ctrl(id);
  return c == nullptr || c->Empty_Data() == LOGIC_TRUE ? std::string() : Trim_Text(c->AsText());
}

void TP_GL_RECU::Run() {
  // An empty "to" code reaches every code after the "from" one.
  std::string to = Code("TO_ID");
  if (to.empty()) to = std::string(20, 'z');
  const std::string date = Trim_Text(Ctrl("UP_TO_DATE")->AsText());
  F_Op_Error = f_undo ? Undo_Recurring_JVs(session_id(), Code("FROM_ID"), to, date, &Count)
                      : Do_Recurring_JVs(session_id(), Code("FROM_ID"), to, date, &Count);
}

T_Result TP_GL_RECU::Fire_Process_Click() {
  Count = 0;
  F_Last_Result = Do_Process();
  if (F_Last_Result != 0) return F_Last_Result;
  Execute_Error(OPERATION_DONE);
  if (f_undo) close();
  return F_Last_Result;
}

}  // namespace zyl
