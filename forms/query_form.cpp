/*
 * Sets up a form that answers queries on the screen. Set_Form_Defaults copies the property
 * component's handlers into the form and then binds the toolbar buttons to the form's own
 * operations. Fire_Query stands apart from that binding and passes the controls' values to the
 * query.
 */
#include "forms/query_form.h"

#include "controls/control_lists.h"
#include "database/records.h"
#include "forms/form_props.h"
#include "forms/toolbars.h"

namespace zyl {

O_QForm::O_QForm(platform::Component* owner) : O_Form(owner, T_Access_Type::REPORT_ACCESS) {
  form_data().Form_Type = T_Form_Type::ftQ_Form;
  Set_ToolBar(new O_QForm_ToolBar(this));
}

void O_QForm::Set_Form_Defaults() {
  O_Form::Set_Form_Defaults();
  auto* prop = dynamic_cast<O_QFrmProp*>(Form_Prop());
  if (prop) {
    F_Default_Events = prop->Default_Events ? 1 : 0;
    F_Clear_Ev = prop->OnClear;
    F_Before_Clear_Form = prop->Before_Clear_Form;
    F_Prn_Ev = prop->OnPrint;
    F_before_print_event = prop->before_Print_event;
    F_after_print_event = prop->after_Print_event;
    F_First_Ev = prop->OnFirst;
    F_Last_Ev = prop->OnLast;
    F_Next_Ev = prop->OnNext;
    F_Prev_Ev = prop->OnPrev;
  }
  const auto bind = [this](std::string_view key, std::function<void()> run) {
    Assign_Btn_Event(key, [run](platform::Component&) { run(); });
  };
  // The handler is copied into the binding, so a later change to the component's OnDoIt does not
  // reach the button.
  if (prop && prop->OnDoIt) bind("SYS_BTN_PROCESS", [this, run = prop->OnDoIt] { run(this); });
  bind("SYS_BTN_CLEAR_FORM", [this] { Do_Clear_Form(this); });
  bind("SYS_BTN_FIRST", [this] { Do_First(); });
  bind("SYS_BTN_PREV", [this] { Do_Prev(); });
  bind("SYS_BTN_NEXT", [this] { Do_Next(); });
  bind("SYS_BTN_LAST", [this] { Do_Last(); });
  bind("SYS_BTN_PRINT", [this] {
    // Only results below -10 are reported, and a veto is not: -10 itself stays silent, -11 is
    // shown.
    if (const T_Result r = Do_Print_Form(); r < -10 && r != OP_VETOED) Execute_Error(r);
  });
}

T_Btn_Event O_QForm::OnDoIt() const {
  O_Bar_Btn* b = Panel() ? Panel()->Button("SYS_BTN_PROCESS") : nullptr;
  return b ? b->OnClick : T_Btn_Event{};
}

void O_QForm::OnDoIt(T_Btn_Event handler) {
  if (O_Bar_Btn* b = Panel() ? Panel()->Button("SYS_BTN_PROCESS") : nullptr) b->OnClick = std::move(handler);
}

T_Result O_QForm::Fire_Query() {
  F_Query.Close();
  const std::unique_ptr<O_Flds> values = Form_Controls().Get_As_Flds(Language());
  // The query gets a plain pointer; the fields stay owned here until the open has returned.
  F_Query.Query_Flds(values.get());
  return F_Query.Open_Query(session_id());
}

}  // namespace zyl
