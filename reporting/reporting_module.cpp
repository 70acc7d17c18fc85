#include "reporting/reporting_module.h"

#include "forms/de_form.h"
#include "forms/med_form.h"
#include "forms/form_registry.h"
#include "platform/ui/application.h"
#include "reporting/data_changes_log.h"
#include "reporting/data_changes_report.h"
#include "reporting/forms/form_rep_ctrl_list.h"
#include "reporting/forms/prn_list.h"
#include "reporting/forms/report_items_list.h"
#include "reporting/forms/ro_form_output.h"
#include "reporting/forms/saved_report_form.h"
#include "reporting/preprint/dict_images.h"
#include "reporting/output/report_config.h"

namespace zyl {

T_Result Open_Data_Changes_Log(O_DEForm& form) {
  auto* criteria = new TQ_SYS_Form_Data_CHANGES_LOG(&platform::Application::instance());
  // Freed once it has closed, whether the user closed it or the program did.
  platform::ComponentRef<TQ_SYS_Form_Data_CHANGES_LOG> alive(criteria);
  criteria->session_id(form.session_id());
  criteria->form_data().owner_module_id = form.Owner_Module_Id();
  criteria->Complete_Creation();
  criteria->set_full_permission();
  criteria->Language(form.Language());
  criteria->Obj_Form(&form);
  criteria->Show_Form(LOGIC_TRUE, LOGIC_TRUE);
  if (alive) delete alive.get();
  return 0;
}

T_Result Start_Reporting_Module() {
  // Before the data location is prepared, so that preparing it makes the configuration tables.
  Declare_Rep_Config_Tables();
  Declare_Saved_Reports_Table();
  Declare_Dict_Image_Table();
  Set_Data_Changes_Log_Opener(Open_Data_Changes_Log);
  // Ctrl+Shift+F10 on a report output form lists its report's items.
  Set_Report_Items_Lister(List_Report_Items);
  Register_Data_Changes_Report_Form();
  Install_Report_Output_Service();
  // System Tools > Reports > Printing Saved Reports.
  Register_Form_Class("Saved_Report_Form", [](platform::Component* o) { return new TSaved_Report_Form(o); });
  // The list reports of definition forms, which menu items open with the form (and report) named.
  Register_Prn_List_Forms();
  // A definition form's "Create Report": the user list report of its records.
  Set_Form_Admin_Entry_Opener("FORM_REP_CTRLS", [](O_MedForm& form, std::string_view) -> T_Result {
    auto* source = dynamic_cast<O_Form*>(&form);
    return source != nullptr ? Show_Form_Rep_Ctrl_List(*source) : FORM_ENTRY_NOT_AVAILABLE;
  });
  return 0;
}

void Stop_Reporting_Module() {
  Set_Data_Changes_Log_Opener(nullptr);
  Set_Report_Items_Lister(nullptr);
  Unregister_Data_Changes_Report_Form();
  Remove_Report_Output_Service();
  Unregister_Form_Class("Saved_Report_Form");
  Set_Form_Admin_Entry_Opener("FORM_REP_CTRLS", nullptr);
  Unregister_Form_Class("O_Q_PRN_LIST");
  Unregister_Form_Class("O_R_PRN_LIST");
}

}  // namespace zyl
