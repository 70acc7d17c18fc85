#include "reporting/forms/rq_form.h"

#include <functional>

#include "controls/list_box.h"
#include "forms/abs_form.h"
#include "forms/form_props.h"
#include "forms/form_registry.h"
#include "forms/popup_menu.h"
#include "forms/saved_keys.h"
#include "forms/toolbars.h"
#include "foundation/dates.h"
#include "foundation/text.h"
#include "platform/ui/application.h"
#include "platform/ui/printer.h"
#include "reporting/forms/page_setup.h"
#include "reporting/forms/prn_prev.h"
#include "reporting/preprint/dict_images.h"
#include "reporting/forms/ro_form.h"
#include "reporting/output/report_config.h"

namespace zyl {

O_RQForm::O_RQForm(platform::Component* owner) : O_Form(owner, T_Access_Type::REPORT_ACCESS) {
  form_data().Form_Type = T_Form_Type::ftRQ_Form;
  Set_ToolBar(new O_RQForm_ToolBar(this));
  F_Extra_Obj_Query_Form = Make_Extra_Obj_Filter();
  Measure_Page_Size();
}

O_RQForm::~O_RQForm() {
  delete F_Page_Setup.get();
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
  Assign_Btn_Event("SYS_BTN_PRINT", [this](platform::Component&) { Fire_Report_Direct_To_Printer(); });
  Assign_Btn_Event("SYS_BTN_EXPORT", [this](platform::Component&) { Fire_Report_Direct_To_Excel(); });
  Assign_Btn_Event("SYS_BTN_PAGESETUP", [this](platform::Component&) { Show_Page_Setup(); });
  Assign_Btn_Event("SYS_BTN_EXTRA_OBJ_FILTER", [this](platform::Component&) { Show_Extra_Obj_Filter(); });
  Set_Button_Visible("SYS_BTN_EXTRA_OBJ_FILTER",
                     F_Extra_Obj_Query_Form != nullptr && F_Extra_Obj_Query_Form->Has_Selected_Dict());
  Assign_Btn_Event("SYS_BTN_ADD_COLUMNS", [this](platform::Component&) { Add_Columns(); });
  Set_Button_Visible("SYS_BTN_ADD_COLUMNS", !f_dict_columns.Entries().empty());
}

// The criteria form's own entries come after those of the data form (its administration entries,
// added when the form is activated), and the window's commands stay last.
void O_RQForm::Add_Criteria_Menu_Items() {
  // The report form's configurations (each entry makes the report form when there is none yet; the
  // report form checks who may save or delete).
  auto config = [this](std::string_view id, std::string_view lcaption, std::string_view acaption,
                       std::function<void(O_ROForm&)> act) {
    Add_Popup_Menu(id, "", [this, act](platform::Component&) {
      if (O_ROForm* ro = ROForm()) act(*ro);
    }, LOGIC_FALSE, LOGIC_FALSE, lcaption, acaption);
  };
  // What the user typed, kept under a caption of the company and brought back.
  Add_Popup_separator("SEPARATOR_RQ_05");
  Add_Popup_Menu("SAVE_FORM_CONTENT", "", [this](platform::Component&) { Save_Form_Contents(); }, LOGIC_FALSE,
                 LOGIC_FALSE, "Save Form Content", "حفظ بيانات الشاشة");
  Add_Popup_Menu("LOAD_FORM_CONTENT", "", [this](platform::Component&) { Load_Saved_Form_Contents(); }, LOGIC_FALSE,
                 LOGIC_FALSE, "Load Form Content", "تحميل بيانات الشاشة");
  Add_Popup_Menu("REMOVE_FORM_CONTENT", "",
                 [this](platform::Component&) {
                   if (const T_Result r = Delete_Saved_Form_Key(session_id(), Form_Name(), Language()); r != 0)
                     Execute_Error(r);
                 },
                 LOGIC_FALSE, LOGIC_FALSE, "Remove Saved Form Content", "مسح بيانات الشاشة المحفوظة");
  Add_Popup_separator("SEPARATOR_RQ_03");
  // The company's logo on the report's page header; ticked while it is asked for.
  o_form_popup_item* logo = Add_Popup_Menu(
      "SHOW_REP_IMAGE", "",
      [this](platform::Component& sender) {
        f_print_comp_logo = f_print_comp_logo == LOGIC_TRUE ? LOGIC_FALSE : LOGIC_TRUE;
        if (auto* item = dynamic_cast<platform::MenuItem*>(&sender)) item->set_checked(f_print_comp_logo == LOGIC_TRUE);
      },
      LOGIC_FALSE, LOGIC_FALSE, "Show Comp. Logo", "إظهار شعار الشركة");
  if (logo != nullptr) logo->set_checked(f_print_comp_logo == LOGIC_TRUE);
  Add_Popup_separator("SEPARATOR_RQ_04");
  config("SAVE_NEW", "Save New", "حفظ جديد", [](O_ROForm& ro) {
    ro.Rep_Config_Class().Init_Data();
    ro.Rep_Config_Class().Init_Rec_Info();
    ro.Save_Rep_Config();
  });
  config("SAVE", "Save", "حفظ ", [](O_ROForm& ro) { ro.Save_Rep_Config(); });
  config("SAVE_DEFAULTS", "Save As Default", "حفظ قياسي", [](O_ROForm& ro) { ro.Save_Default_Rep_Config(); });
  config("LOAD", "Load", "تحميل", [](O_ROForm& ro) { ro.Load_Rep_Config(); });
  config("LOAD_DEFAULT", "Load Default", "تحميل قياسى", [](O_ROForm& ro) { ro.Load_Rep_Defaults(); });
  config("DELETE_REP_DEF", "Delete Rep. Config.", "ألغاء المحددات", [](O_ROForm& ro) { ro.Delete_Rep_Config(); });
  config("CLEAR_REP_DEF", "Clear", "إعادة", [](O_ROForm& ro) {
    ro.Rep_Config_Class().Init_Data();
    ro.Rep_Config_Class().Init_Rec_Info();
  });
  Apply_Menu_Attrs();
  Add_Window_Command_Items();
}

T_Result O_RQForm::Activate_Form() {
  Clear_Filter_Dict();
  const T_Result r = O_Form::Activate_Form();
  Add_Criteria_Menu_Items();
  if (O_ROForm* ro = ROForm()) ro->Load_Rep_Defaults();
  Add_Filter_List();
  return r;
}

void O_RQForm::DeActivate_Form() {
  O_Form::DeActivate_Form();
  if (O_ROForm* ro = F_ROForm.get(); ro != nullptr && F_Report_Closed == LOGIC_FALSE) ro->close();
}

void O_RQForm::Add_Filter_Dict_Id(std::string_view dict_id, std::string_view table_alias,
                                  std::string_view trans_table_name) {
  if (F_Extra_Obj_Query_Form) F_Extra_Obj_Query_Form->Add_Selected_Dict_Id(dict_id, table_alias, trans_table_name);
  Set_Button_Visible("SYS_BTN_EXTRA_OBJ_FILTER",
                     F_Extra_Obj_Query_Form != nullptr && F_Extra_Obj_Query_Form->Has_Selected_Dict());
}

void O_RQForm::Clear_Filter_Dict() {
  if (F_Extra_Obj_Query_Form) F_Extra_Obj_Query_Form->Clear_Selected_Dict();
  Set_Button_Visible("SYS_BTN_EXTRA_OBJ_FILTER", false);
}

void O_RQForm::Show_Extra_Obj_Filter() {
  if (!F_Extra_Obj_Query_Form || !F_Extra_Obj_Query_Form->Has_Selected_Dict()) return;
  F_Extra_Obj_Query_Form->Show_Filter(session_id(), Language());
  // The conditions replace the lines, bracketed as one condition; their values stay bound.
  T_Bound_Values values;
  std::string sql;
  F_Extra_Obj_SQL.clear();
  F_Extra_Obj_Values.clear();
  if (F_Extra_Obj_Query_Form->Condition_Sql(values, sql) != 0 || Trim_Text(sql).empty()) return;
  F_Extra_Obj_SQL = {"(", sql, ")"};
  F_Extra_Obj_Values = std::move(values);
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
    // An open report form is reused only while no criteria form holds it: a criteria form frees its
    // report form with itself, so sharing one would take the report of a second copy of the
    // criteria form (another user's view of it on the screen) away when the first closes.
    o_preForm* found = Get_Form_By_Id(F_ROForm_Id);
    ro = dynamic_cast<O_ROForm*>(found);
    if (ro && ro->RQForm() != nullptr && ro->RQForm() != this) {
      o_Abs_form* made = Create_Form_By_Id(F_ROForm_Id);
      ro = dynamic_cast<O_ROForm*>(made);
      if (!ro) delete made;
    }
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

bool Refuse_Reversed_Date_Range(O_Form& form) {
  // A reversed range printed a normal-looking report (or was quietly exchanged): the user meant
  // something else, and is asked, whichever report it is.
  auto* from_ctrl = dynamic_cast<O_Control*>(form.Get_Control("FROM_DATE"));
  auto* to_ctrl = dynamic_cast<O_Control*>(form.Get_Control("TO_DATE"));
  if (from_ctrl == nullptr || to_ctrl == nullptr || !from_ctrl->visible() || !to_ctrl->visible()) return false;
  const std::string from = Trim_Text(from_ctrl->AsText()), to = Trim_Text(to_ctrl->AsText());
  if (!Has_Nonzero_Digit(from) || !Has_Nonzero_Digit(to)) return false;
  if (Normalize_Date_Text(from) <= Normalize_Date_Text(to)) return false;
  form.show_message("تاريخ البداية " + from + " بعد تاريخ النهاية " + to,
                    "The from date " + from + " is after the to date " + to);
  return true;
}

bool O_RQForm::Prepare_Firing(O_ROForm& ro) {
  ro.Language(Language());
  F_Dont_Fire = LOGIC_FALSE;
  if (Refuse_Reversed_Date_Range(*this)) return false;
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
    ro->Focus_View();
  }
}

void O_RQForm::Release_Direct(O_ROForm& ro) {
  // The pages of a direct run are not kept; the report form stays this form's (hidden, not closed:
  // a closed report form is freed, and the next run would find it gone in the middle).
  ro.Release_Pages();
  ro.hide();
}

T_Logic O_RQForm::Fire_Report_Direct_To_Printer() {
  if (!platform::Printer::installed()) {
    show_message("No Installed Printers", "No Installed Printers");
    return LOGIC_FALSE;
  }
  if (Valid_current_Control() != LOGIC_TRUE) return LOGIC_FALSE;
  platform::Printer& printer = platform::Printer::current();
  if (printer.printer_name().empty()) {
    show_message("No Default Printer", "No Default Printer");
    return LOGIC_FALSE;
  }
  O_ROForm* ro = ROForm();
  if (!ro) return LOGIC_FALSE;
  platform::ComponentRef<O_ROForm> alive(ro);
  ro->Set_Printers_Data_From_Config();
  platform::PrintDialogOptions options;
  if (!platform::Printer::execute_dialog(options)) return LOGIC_FALSE;
  if (!alive || !Prepare_Firing(*ro)) return LOGIC_FALSE;
  printer.set_title(caption());
  if (!Begin_Print_Job(printer, *this)) return LOGIC_FALSE;
  // Started, not shown: a direct run never puts the report form on the screen.
  ro->Start_Form(ro);
  TABORT_PRINTING abort_form(nullptr, Language());
  abort_form.Complete_Creation();
  abort_form.show();
  platform::Application::instance().process_messages();
  if (alive) {
    // The abort window's button stops the generation before its next page.
    ro->Direct_Print_Abort(&abort_form);
    ro->Get_Report().Set_Printer(&printer);
    ro->Fire_Report(T_Printing_Device::pdPrinter);
    if (alive) {
      ro->Get_Report().Set_Printer(nullptr);
      ro->Direct_Print_Abort(nullptr);
    }
    if (const O_RQFrmProp* prop = RQ_Prop(); prop && prop->after_Fire) prop->after_Fire(this);
    if (alive) Release_Direct(*ro);
  }
  const bool aborted = abort_form.Aborted() || !alive;
  if (aborted)
    printer.abort();
  else
    printer.end_doc();
  abort_form.hide();
  return aborted ? LOGIC_FALSE : LOGIC_TRUE;
}

T_Logic O_RQForm::Fire_Report_Direct_To_Excel() {
  if (Valid_current_Control() != LOGIC_TRUE) return LOGIC_FALSE;
  O_ROForm* ro = ROForm();
  if (!ro) return LOGIC_FALSE;
  platform::ComponentRef<O_ROForm> alive(ro);
  // The old road ran no before-fire event here and exported the pieces of the last firing (or
  // none); it runs, and may cancel, as on every other road.
  if (!Prepare_Firing(*ro)) return LOGIC_FALSE;
  // Started, not shown: a direct run never puts the report form on the screen.
  ro->Start_Form(ro);
  if (!alive) return LOGIC_FALSE;
  ro->Fire_Report(T_Printing_Device::pdExcel);
  if (!alive) return LOGIC_FALSE;
  const T_Result result = ro->Get_Report().PageCount() > 0 ? ro->Export_Excel() : 0;
  if (!alive) return LOGIC_FALSE;
  Release_Direct(*ro);
  return result == 0 ? LOGIC_TRUE : LOGIC_FALSE;
}

O_ListBox* O_RQForm::New_Where_List(const char* id, int left, int top, int width, int height) {
  auto* list = new O_ListBox(this);
  list->set_name(id);
  list->ID(id);
  list->set_parent(this);
  list->Caption().Assign("صندوق الإضافات", "Additional Box");
  list->caption_align(t_caption_align::caTop);
  list->Edit_Width(width);
  list->set_bounds(left, top, width, height);
  return list;
}

}  // namespace zyl
