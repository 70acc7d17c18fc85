// The report form's sending: the send menu (e-mail, WhatsApp) and the internal mail of a stored
// report.

#include "reporting/forms/report_send.h"

#include <filesystem>

#include "dictionary/system_services.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/file_names.h"
#include "foundation/globals.h"
#include "reporting/forms/ro_form.h"
#include "reporting/forms/ro_form_output.h"

namespace zyl {

namespace {

// The static is built at the first call, so forms can be installed during start-up whatever the
// order in which modules are set up.
T_Report_Send_Forms& Send_Forms() {
  static T_Report_Send_Forms forms;
  return forms;
}

}  // namespace

// Replaces the whole set: a form left empty in the new one is then reported as not available.
void Set_Report_Send_Forms(T_Report_Send_Forms forms) { Send_Forms() = std::move(forms); }
const T_Report_Send_Forms& Report_Send_Forms() { return Send_Forms(); }

bool O_ROForm::Internal_Mail_In_Use() const {
  return dureve_table_exists(session_id()) == 0;
}

void O_ROForm::Show_Send_Menu() {
  const std::string chosen =
      Drop_Menu("SYS_BTN_SEND_EMAIL", {{"_ROFROM_SEND_EMAIL", "إرسال بريد إلكتروني", "Send by EMain"},
                                      {"_ROFROM_SEND_WHATS", "إرسال واتس", "Send By WhatsApp"}});
  // An answer that is neither id sends nothing.
  if (chosen == "_ROFROM_SEND_EMAIL") Send_By_EMail();
  if (chosen == "_ROFROM_SEND_WHATS") Send_By_WhatsApp();
}

void O_ROForm::Send_By_EMail() {
  // The sending is done by the report toolbar; with a panel of another kind, nothing happens.
  if (auto* bar = dynamic_cast<O_ROForm_ToolBar*>(Panel())) bar->SEND_Rep2EMAIL(*this);
}

void O_ROForm::Send_By_WhatsApp() {
  if (F_Report->PageCount() == 0) return;
  const T_Report_Send_Forms& forms = Report_Send_Forms();
  if (!forms.Show_Send_Whats_Form) {
    show_message("الإرسال عبر الوتس غير متاح", "Sending by WhatsApp is not available");
    return;
  }
  const std::string sid = session_id();
  const std::string file = get_session_temp_file_name(sid, ".PDF");
  std::error_code ec;
  // The error code keeps a failure from throwing; whether anything is sent depends on `written`
  // alone.
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
  const std::string written = Write_Report_PDF(*F_Report, file);
  // The files are removed as soon as this call returns, so the form must have finished with them
  // by then. Both names are cleared away, since the written one may differ from the one asked for.
  if (!written.empty()) forms.Show_Send_Whats_Form(sid, Language(), Title().Get(Language()), {written});
  // The file was written for this sending only.
  for (const std::string& f : {file, written})
    if (!f.empty()) std::filesystem::remove(f, ec);
}

void O_ROForm::Dureve_Send() {
  const T_Report_Send_Forms& forms = Report_Send_Forms();
  if (!forms.Show_Send_Resalah_Form) {
    show_message("البريد الداخلي غير متاح", "Internal mail is not available");
    return;
  }
  // Saved only after the mail form is known to be there, so no stored report is left behind for
  // nothing. The mail refers to the report by this number, and an empty one ends the sending.
  const std::string number = Save_As_Data();
  if (number.empty()) return;
  forms.Show_Send_Resalah_Form(session_id(), Language(), "S_SAVED_REP", number);
}

}  // namespace zyl
