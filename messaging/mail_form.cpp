/*
 * Builds a form for writing a mail from a declared table of controls, gathers what the user types
 * and attaches, and passes it to Send_EMail. The attachment combo is itself the record of what
 * will be sent: files are added to it, cut from it and read back from it at sending. Beside it,
 * f_caller_files remembers which entries came from the caller, so that closing the form can delete
 * the temporary ones. Show_Outlook_Mail_Form runs the whole sequence, and its order matters
 * because the session and the caller's file count must be known before the steps that use them.
 */
#include "messaging/mail_form.h"

#include <filesystem>

#include "controls/combo_box.h"
#include "controls/custom_buttons.h"
#include "controls/data_control.h"
#include "controls/list_utils.h"
#include "controls/memo.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/session_temp.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "messaging/smtp_mail.h"
#include "platform/ui/application.h"
#include "platform/ui/modal_host.h"
#include "reporting/model/user_emails.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

// Built once, on the first call, and shared by later forms. The ids tie the table to the code: the
// constructor and the handlers find their controls by these strings, so renaming one here means
// renaming it there too. On the four-column grid "SEND_TO_EDT" spans columns 0 to 2, which leaves
// column 3 for its Clear button.
const T_Form_Decl& Mail_Decl() {
  static const T_Form_Decl decl{
      .Id = "OUTLOOK_MAIL_FORM",
      .ACaption = "البريد الإلكتروني",
      .LCaption = "Sending E-Mail",
      .Width = 640,
      .Columns = 4,
      .Caption_Width = 90,
      .Ctrls = {
          {.Id = "SEND_TO_EDT", .ACaption = "إلى", .LCaption = "To", .Span = 3},
          {.Id = "O_UserBtn2", .Kind = dkButton, .ACaption = "مسح", .LCaption = "Clear", .Col = 3},
          {.Id = "EXIST_EMAILS", .Kind = dkCombo, .ACaption = "سابق", .LCaption = "Prev. EMail", .Row = 1, .Span = 3},
          {.Id = "O_UserBtn1", .Kind = dkButton, .ACaption = "إضافة", .LCaption = "Add", .Row = 1, .Col = 3},
          {.Id = "SUBJECT_EDT", .ACaption = "الموضوع", .LCaption = "Subject", .Row = 2, .Span = 4},
          {.Id = "ATTACHED_COMBO", .Kind = dkCombo, .ACaption = "مرفقات", .LCaption = "Attaches", .Row = 3, .Span = 2},
          {.Id = "ADD_ATTACH_BTN", .Kind = dkButton, .ACaption = "إضافة", .LCaption = "Add", .Row = 3, .Col = 2},
          {.Id = "CLEAR_ATTACH_BTN", .Kind = dkButton, .ACaption = "مسح", .LCaption = "Clear", .Row = 3, .Col = 3},
          {.Id = "SEND_BTN", .Kind = dkButton, .ACaption = "إرسال", .LCaption = "Send", .Row = 4, .Col = 3},
      }};
  return decl;
}

}  // namespace

// The declared controls are built first because their layout height tells where the memo starts.
// The memo is made by hand afterwards and takes part in Register_Controls under its own name, and
// the handlers are attached last, once the buttons they look up exist.
TOutlook_Mail_Form::TOutlook_Mail_Form(platform::Component* owner) : O_PForm(owner) {
  set_name("OUTLOOK_MAIL_FORM");
  set_position(platform::Position::poScreenCenter);
  auto* prop = new O_PFrmProp(this);
  prop->Button_Caption.Assign("إرسال", "Send");
  prop->OnDoIt = [this](platform::Component*) { SEND_BTNClick(); };
  prop->OnCloseForm = [this](platform::Component*) { O_IFFrmProp1CloseForm(); };
  const T_Form_Layout layout = Build_Form_Decl(*this, Mail_Decl(), O_Custom_Bar::kHeight);
  // The text fills the rest of the form.
  const int width = client_width();
  auto* memo = new O_MEMO(this);
  memo->set_name("TEXT_MEMO");
  memo->set_parent(this);
  memo->set_bounds(kDecl_Margin, layout.Client_Height, width - 2 * kDecl_Margin, 200);
  // The form grows by the memo's 200 and a bottom margin: with a layout height of 180 the memo
  // covers 180 to 380, and the client height is 380 plus kDecl_Margin.
  set_client_size(width, layout.Client_Height + 200 + kDecl_Margin);
  Register_Controls();
  // Handlers of type void() only. SEND_BTNClick returns a T_Result and does not fit this pointer
  // type, so it is attached separately below.
  const std::pair<const char*, void (TOutlook_Mail_Form::*)()> buttons[] = {
      {"O_UserBtn1", &TOutlook_Mail_Form::O_UserBtn1Click},
      {"O_UserBtn2", &TOutlook_Mail_Form::O_UserBtn2Click},
      {"ADD_ATTACH_BTN", &TOutlook_Mail_Form::ADD_ATTACH_BTNClick},
      {"CLEAR_ATTACH_BTN", &TOutlook_Mail_Form::CLEAR_ATTACH_BTNClick}};
  // The handler is copied into the closure, since the button keeps the closure long after this
  // local table is gone. A name that is not found, or is not an o_button, is passed over.
  for (const auto& [name, handler] : buttons)
    if (auto* b = dynamic_cast<o_button*>(find_component(name)))
      b->on_click = [this, h = handler](platform::Component&) { (this->*h)(); };
  if (auto* b = dynamic_cast<o_button*>(find_component("SEND_BTN")))
    b->on_click = [this](platform::Component&) { SEND_BTNClick(); };
  // Addresses are typed in Latin letters whatever the form's language: the keyboard follows.
  if (O_Control* to = Ctrl("SEND_TO_EDT")) {
    to->OnPreValidate = [this](O_Control&, T_Logic&) { SEND_TO_EDTPreValidate(); };
    to->OnValidate = [this](O_Control&, T_Logic&) { SEND_TO_EDTValidate(); };
  }
}

void TOutlook_Mail_Form::SEND_TO_EDTPreValidate() { Activate_Keyboard_Layout(true); }

// True asks for the Latin layout, as on entry, so a form language whose Lang_Direction is 0 gets
// the other one back.
void TOutlook_Mail_Form::SEND_TO_EDTValidate() { Activate_Keyboard_Layout(Lang_Direction(Language()) != 0); }

// Null when the id is unknown or names something that is not an O_Control.
O_Control* TOutlook_Mail_Form::Ctrl(std::string_view id) const {
  return dynamic_cast<O_Control*>(const_cast<TOutlook_Mail_Form*>(this)->Get_Control(id));
}

O_ComboBox* TOutlook_Mail_Form::Combo(std::string_view id) const { return dynamic_cast<O_ComboBox*>(Ctrl(id)); }

// The previous addresses are read here and not in the constructor because they belong to the
// session, which is set only after construction.
void TOutlook_Mail_Form::Set_Form_Defaults() {
  O_PForm::Set_Form_Defaults();
  OnDoIt([this](platform::Component&) { SEND_BTNClick(); });
  Fill_Exist_Emails();
}

void TOutlook_Mail_Form::Fill_Exist_Emails() {
  O_ComboBox* exist = Combo("EXIST_EMAILS");
  if (!exist) return;
  exist->clear_Lists();
  for (const std::string& mail : Read_User_Emails(session_id())) exist->Add_Item(mail, mail, mail, mail);
  exist->Refresh_Lists();
}

// The first F_Min_File_Count files accepted count as the caller's. With a count of 2, the first
// two calls also fill f_caller_files; a third file, picked by the user, goes into the combo only.
void TOutlook_Mail_Form::ADD_ATTACH_File(const std::string& file_name) {
  O_ComboBox* attached = Combo("ATTACHED_COMBO");
  if (!attached || Trim_Text(file_name).empty()) return;
  attached->Add_Item(file_name, file_name, file_name, file_name);
  attached->Refresh_Lists();
  attached->Selected_Item(-1);
  if (static_cast<int>(f_caller_files.size()) < F_Min_File_Count) f_caller_files.push_back(file_name);
}

std::vector<std::string> TOutlook_Mail_Form::Attached_Files() const {
  std::vector<std::string> files;
  if (O_ComboBox* attached = Combo("ATTACHED_COMBO"))
    for (int i = 0; i < attached->Items_Count(); ++i) files.push_back(attached->get_buffer_ltext(i));
  return files;
}

void TOutlook_Mail_Form::ADD_ATTACH_BTNClick() {
  platform::FileDialogRequest request;
  request.title = Language() == Get_Lang1() ? "إضافة ملف" : "Add Attached File";
  request.filter = "All Files|*.*";
  std::string file;
  if (platform::Application::instance().modal_host().open_file(request, file) && !Trim_Text(file).empty())
    ADD_ATTACH_File(file);
}

// Entries are deleted from the end, so the caller's files, which were added first, keep their
// places. With 2 caller's files and 3 of the user's, entries 4, 3 and 2 go and the loop stops at a
// count of 2.
void TOutlook_Mail_Form::CLEAR_ATTACH_BTNClick() {
  O_ComboBox* attached = Combo("ATTACHED_COMBO");
  if (!attached) return;
  while (attached->Items_Count() > F_Min_File_Count) attached->Delete_Item(attached->Items_Count() - 1);
  attached->Refresh_Lists();
  attached->Selected_Item(-1);
}

void TOutlook_Mail_Form::O_UserBtn1Click() {
  O_ComboBox* exist = Combo("EXIST_EMAILS");
  O_Control* to = Ctrl("SEND_TO_EDT");
  if (!exist || !to) return;
  const int chosen = exist->Selected_Item();
  if (chosen < 0 || chosen >= exist->Items_Count()) return;
  const std::string mail = Trim_Text(exist->get_buffer_ltext(chosen));
  // Brings text still being typed into the buffer; AsText would otherwise miss it and the
  // assignment below would overwrite it.
  to->Screen2Buffer();
  std::string addressees = Trim_Text(to->AsText());
  // Compared in upper case, so an address already there in other letter case is not appended
  // again.
  if (!addressees.empty() && Upper_Text(addressees).find(Upper_Text(mail)) != std::string::npos) return;
  if (!addressees.empty()) addressees += ";";
  to->AsText(addressees + mail);
}

void TOutlook_Mail_Form::O_UserBtn2Click() {
  if (O_Control* to = Ctrl("SEND_TO_EDT")) to->AsText("");
}

T_Result TOutlook_Mail_Form::SEND_BTNClick() {
  // The hourglass while the mail goes, the usual cursor again however this ends.
  struct Busy {
    Busy() { platform::Application::instance().set_busy_cursor(platform::Cursor::crHourGlass); }
    ~Busy() { platform::Application::instance().set_busy_cursor(platform::Cursor::crDefault); }
  } busy;
  for (const char* id : {"SEND_TO_EDT", "SUBJECT_EDT", "TEXT_MEMO"})
    if (O_Control* c = Ctrl(id)) c->Screen2Buffer();
  const std::string addressees = Trim_Text(Ctrl("SEND_TO_EDT")->AsText());
  const std::string sid = session_id();
  // Saved before the sending, so the addressees are offered again even when the mail fails.
  Save_User_Emails(sid, addressees);
  if (O_ComboBox* exist = Combo("EXIST_EMAILS"); exist && !addressees.empty() &&
                                                 exist->Get_Value_Index(T_Language::LATIN, addressees) < 0) {
    exist->Add_Item(addressees, addressees, addressees, addressees);
    exist->Refresh_Lists();
  }
  T_Strings lines;
  if (auto* memo = dynamic_cast<O_MEMO*>(Ctrl("TEXT_MEMO")))
    memo->fill2stringlist(lines);
  O_Text failure;
  const T_Result sent =
      Send_EMail(sid, addressees, "", Trim_Text(Ctrl("SUBJECT_EDT")->AsText()), lines, Attached_Files(), &failure);
  // The user reads what failed: the setting to fill, or the server and its error.
  if (sent != 0 && !failure.LText().empty())
    show_message(failure.AText(), failure.LText());
  else if (sent != 0)
    Execute_Error(sent);
  else
    show_message("تم إرسال البريد", "The mail was sent");
  return sent;
}

void TOutlook_Mail_Form::O_IFFrmProp1CloseForm() {
  const std::string sid = session_id();
  for (const std::string& file : f_caller_files) {
    // A file the user keeps elsewhere, such as a saved report, is left alone even though the
    // caller attached it.
    if (!In_Session_Temp_Folder(sid, file)) continue;
    std::error_code ec;
    // The error code form does not throw, so a file already gone or still in use does not stop the
    // others from being deleted.
    std::filesystem::remove(file, ec);
  }
}

void Show_Outlook_Mail_Form(const std::string& session_id, T_Language language, const std::vector<std::string>& files) {
  TOutlook_Mail_Form form(&platform::Application::instance());
  form.session_id(session_id);
  form.Complete_Creation();
  form.set_full_permission();
  form.Language(language);
  form.Start_Form(&form);
  // Must be set before the files are added: with the count still 0, none would be recorded as the
  // caller's and Clear would remove them all.
  form.F_Min_File_Count = static_cast<int>(files.size());
  for (const std::string& file : files) form.ADD_ATTACH_File(file);
  form.show_modal();
}

}  // namespace zyl
