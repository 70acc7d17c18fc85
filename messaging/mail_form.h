#pragma once

// The e-mail form ("OUTLOOK_MAIL_FORM", "Sending E-Mail") a report or a definition form is sent
// through: addressees (";"-separated, with the addresses this user sent to before offered again),
// subject, text and attached files; Send hands them to the mail sender (`Send_EMail`, SMTP) and
// remembers the addressees for the user. The caller's files (a report's PDF written for the
// sending) stay attached whatever the user clears; the ones the user adds may be cleared.
//
// Temporary files: when the form closes it deletes the caller's files that lie in the session's own
// temporary folder (written only for this sending), nothing else. The old form emptied the whole
// "Temp" folder of the data location, which every user shares, and so deleted files other sessions
// were still sending or showing.
// User-interface thread only.

#include <string>
#include <string_view>
#include <vector>

#include "forms/process_form.h"

namespace zyl {

class O_ComboBox;
class O_Control;

class TOutlook_Mail_Form : public O_PForm {
 public:
  explicit TOutlook_Mail_Form(platform::Component* owner);

  O_Control* Ctrl(std::string_view id) const;
  O_ComboBox* Combo(std::string_view id) const;

  // The number of files the caller attached (they are never cleared).
  int F_Min_File_Count = 0;
  // Adds a file as an attachment entry (no entry selected afterwards).
  void ADD_ATTACH_File(const std::string& file_name);
  // The attached files, in order.
  std::vector<std::string> Attached_Files() const;
  // The user picks a file to attach.
  void ADD_ATTACH_BTNClick();
  // The attachments cut back to the caller's.
  void CLEAR_ATTACH_BTNClick();
  // The chosen previous address appended to the addressees (once).
  void O_UserBtn1Click();
  // The addressees emptied.
  void O_UserBtn2Click();
  // Entering the addressees asks for the Latin keyboard layout; leaving them, the form language's.
  void SEND_TO_EDTPreValidate();
  void SEND_TO_EDTValidate();
  // Sends; 0, or the sender's code (shown).
  T_Result SEND_BTNClick();
  // On close: the caller's files that lie in the session's temporary folder are deleted.
  void O_IFFrmProp1CloseForm();

 protected:
  void Set_Form_Defaults() override;

 private:
  std::vector<std::string> f_caller_files;
  void Fill_Exist_Emails();
};

// Creates the form for the session in the language, attaches the files, shows it modally and frees
// it (the report form's and the definition form's e-mail commands).
void Show_Outlook_Mail_Form(const std::string& session_id, T_Language language, const std::vector<std::string>& files);

}  // namespace zyl
