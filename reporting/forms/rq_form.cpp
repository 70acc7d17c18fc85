#include "reporting/forms/rq_form.h"

#include "forms/form_props.h"
#include "forms/toolbars.h"
#include "foundation/text.h"
#include "reporting/forms/ro_form.h"

namespace zyl {

O_RQForm::O_RQForm(platform::Component* owner) : O_Form(owner, T_Access_Type::REPORT_ACCESS) {
  form_data().Form_Type = T_Form_Type::ftRQ_Form;
  Set_ToolBar(new O_RQForm_ToolBar(this));
}

O_RQForm::~O_RQForm() {
  if (O_ROForm* ro = F_ROForm.get()) {
    F_ROForm = nullptr;
    ro->RQForm(nullptr);
    delete ro;
  }
}

O_RQFrmProp* O_RQForm::RQ_Prop() const { return dynamic_cast<O_RQFrmProp*>(Form_Prop()); }

void O_RQForm::Set_Form_Defaults() {
  O_Form::Set_Form_Defaults();
  if (const O_RQFrmProp* prop = RQ_Prop(); prop && F_ROForm_Id.empty()) F_ROForm_Id = prop->ROForm_Id();
  Assign_Btn_Event("SYS_BTN_DISPLAY", [this](platform::Component&) { Fire_Report(); });
  if (RQ_Prop()) Assign_Btn_Event("SYS_BTN_CLEAR_FORM", [this](platform::Component&) { Do_Clear_Form(this); });
  // Printing directly, the Excel export, page setup, added columns and the extra-object filter come
  // with their own forms; until then their buttons are not offered.
  for (std::string_view key : {"SYS_BTN_PRINT", "SYS_BTN_EXPORT", "SYS_BTN_PAGESETUP", "SYS_BTN_EXTRA_OBJ_FILTER"})
    Hide_Button(key);
  Assign_Btn_Event("SYS_BTN_ADD_COLUMNS", [this](platform::Component&) { Add_Columns(); });
  Set_Button_Visible("SYS_BTN_ADD_COLUMNS", !f_dict_columns.Entries().empty());
}

void O_RQForm::Add_Dict_Fields(std::string_view dict_id, std::string_view grid_alias, std::string_view table_alias,
                               T_Logic grouping) {
  f_dict_columns.Add_Dict_Fields(dict_id, grid_alias, table_alias, grouping);
  Set_Button_Visible("SYS_BTN_ADD_COLUMNS", true);
}

void O_RQForm::Clear_Dict_Fields_List() {
  f_dict_columns.Clear_Dict_Fields_List();
  Set_Button_Visible("SYS_BTN_ADD_COLUMNS", false);
}

bool O_RQForm::Load_Dict_Fields() {
  const bool offered = f_dict_columns.Load_Dict_Fields(session_id(), Dict_Fields_Form_Name());
  Set_Button_Visible("SYS_BTN_ADD_COLUMNS", offered);
  return offered;
}

void O_RQForm::Add_Columns() {
  if (f_dict_columns.Entries().empty()) return;
  f_dict_columns.Add_Columns(session_id(), Dict_Fields_Form_Name(), form_data().owner_module_id, Language());
}

O_ROForm* O_RQForm::ROForm() {
  // The held report form is fired again (its pages regenerated); Fire_Selected_Report replaces it.
  O_ROForm* ro = F_ROForm.get();
  if (!ro) {
    if (Trim_Text(F_ROForm_Id).empty()) return nullptr;
    ro = dynamic_cast<O_ROForm*>(Get_Form_By_Id(F_ROForm_Id));
    if (!ro) return nullptr;
    F_ROForm = ro;
  }
  ro->RQForm(this);
  ro->session_id(session_id());
  ro->Extra_Where_Lines().clear();
  if (f_extra_where_off != LOGIC_TRUE) ro->Extra_Where_Lines() = F_Extra_Where;
  ro->Extra_Rep_Filter_Lines() = F_Extra_Rep_Filter;
  ro->Title().Assign(Title().AText(), Title().LText());
  ro->form_data().owner_module_id = form_data().owner_module_id;
  return ro;
}

bool O_RQForm::Prepare_Firing(O_ROForm& ro) {
  ro.Language(Language());
  F_Dont_Fire = LOGIC_FALSE;
  if (const O_RQFrmProp* prop = RQ_Prop(); prop && prop->Before_Fire) prop->Before_Fire(this);
  if (F_Dont_Fire == LOGIC_TRUE) return false;
  // The before-fire event may have rebuilt the pieces.
  ro.Extra_Obj_SQL() = F_Extra_Obj_SQL;
  ro.Extra_Where_Lines().clear();
  if (f_extra_where_off != LOGIC_TRUE) ro.Extra_Where_Lines() = F_Extra_Where;
  ro.Extra_Rep_Filter_Lines() = F_Extra_Rep_Filter;
  return true;
}

void O_RQForm::Fire_Report() {
  if (Valid_current_Control() != LOGIC_TRUE) return;
  Fire_To_Screen();
}

void O_RQForm::Fire_Selected_Report(std::string_view rep_form_id) {
  if (Valid_current_Control() != LOGIC_TRUE) return;
  if (O_ROForm* old = F_ROForm.get()) {
    F_ROForm = nullptr;
    old->close();
    delete old;
  }
  F_ROForm_Id = Trim_Text(rep_form_id);
  Fire_To_Screen();
}

void O_RQForm::Fire_To_Screen() {
  O_ROForm* ro = ROForm();
  if (!ro) return;
  platform::ComponentRef<O_ROForm> alive(ro);
  if (!Prepare_Firing(*ro)) return;
  ro->Open_Started_Form(LOGIC_FALSE);
  if (!alive) return;
  ro->Fire_Report(T_Printing_Device::pdScreen);
  if (const O_RQFrmProp* prop = RQ_Prop(); prop && prop->after_Fire) prop->after_Fire(this);
  if (!alive) return;
  if (F_Report_is_Modal == LOGIC_TRUE) {
    ro->hide();
    ro->Show_Form(LOGIC_FALSE, LOGIC_TRUE);
  } else {
    ro->show();
  }
}

}  // namespace zyl
