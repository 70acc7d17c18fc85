#include "reporting/forms/ro_form_output.h"

#include <memory>
#include <system_error>
#include <vector>

#include "forms/data_form.h"
#include "forms/toolbars.h"
#include "foundation/error_log.h"
#include "foundation/message_box.h"
#include "foundation/sys_params.h"
#include "platform/ui/bidi_text.h"
#include "platform/ui/graphics.h"
#include "reporting/forms/report_send.h"
#include "reporting/forms/ro_form.h"
#include "reporting/output/report_config.h"
#include "reporting/output/report_pdf.h"
#include "reporting/preprint/form_print.h"

namespace zyl {

std::string Write_Report_PDF(const O_CustomReport& report, const std::string& file_name) {
  // A report form's PDF is on the paper its page setup chose, else on A4 (what the page setup
  // shows until one is chosen), turned as its layout says.
  T_Report_Paper paper;
  if (const auto* form = dynamic_cast<const O_ROForm*>(report.Host)) {
    if (!form->Chosen_Paper(paper.Width_Inches, paper.Height_Inches)) {
      paper.Width_Inches = 210 / 25.4;
      paper.Height_Inches = 297 / 25.4;
    }
    paper.Landscape = report.Host->Config() && report.Host->Config()->Page_Orientation();
  }
  return Save_Report_As_PDF(report, file_name, paper);
}

void Install_Report_Output_Service() {
  T_Report_Output_Service service;
  service.Has_Report = [](o_preForm& form) {
    auto* ro = dynamic_cast<O_ROForm*>(&form);
    return ro && ro->Get_Report().PageCount() > 0 ? LOGIC_TRUE : LOGIC_FALSE;
  };
  service.Write_PDF = [](o_preForm& form, const std::string& file) -> std::string {
    auto* ro = dynamic_cast<O_ROForm*>(&form);
    if (!ro) return {};
    try {
      return Write_Report_PDF(ro->Get_Report(), file);
    } catch (const std::system_error& e) {
      Log_Error(form.session_id(), std::string("Report PDF: ") + e.what());
      form.show_message("تعذر حفظ الملف : " + platform::isolate_path(file), "The file could not be written : " + file);
      return {};
    }
  };
  // A definition form prints, to the printer or to a PDF, the way it looks (its own pre-printed
  // layouts are not read yet).
  service.Print_Form = [](o_preForm& form) {
    auto* data_form = dynamic_cast<O_Form*>(&form);
    return data_form ? PrePrint_Form_To_Printer(*data_form) : LOGIC_FALSE;
  };
  service.PrePrint_Form_To_PDF = [](o_preForm& form, std::vector<std::string>& files) {
    auto* data_form = dynamic_cast<O_Form*>(&form);
    return data_form ? PrePrint_Form_To_PDF(*data_form, files) : LOGIC_FALSE;
  };
  // The report forms' and definition forms' e-mail commands reach the messaging subsystem's form.
  service.Show_Mail_Form = [](const std::string& session_id, T_Language language,
                              const std::vector<std::string>& files) {
    if (const auto& forms = Report_Send_Forms(); forms.Show_Mail_Form)
      forms.Show_Mail_Form(session_id, language, files);
    else
      Show_Msg(language, "الإرسال بالبريد الإلكتروني غير متاح", "Sending by e-mail is not available");
  };
  service.Export_HTML = [](o_preForm& form) -> T_Result {
    auto* ro = dynamic_cast<O_ROForm*>(&form);
    return ro ? ro->Export_HTML() : 0;
  };
  Set_Report_Output_Service(std::move(service));
}

void Remove_Report_Output_Service() { Set_Report_Output_Service({}); }

}  // namespace zyl
