/*
 * Supplies the mail and WhatsApp settings controls that configuration forms share, together with
 * their behaviour. Messaging_Ctrl_Decls gives the form builder the layout, and once the controls
 * exist Bind_Messaging_Ctrls finds them by id and adds field names, masks, choices and button
 * actions. The two test functions read the current texts from the controls, so settings can be
 * tried before they are saved. The ids tie these steps together and must match in all of them.
 */
#include "admin/messaging_ctrls.h"

#include <functional>

#include "admin/config_senders.h"
#include "controls/combo_box.h"
#include "controls/custom_buttons.h"
#include "controls/data_control.h"
#include "forms/data_form.h"
#include "foundation/message_box.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "platform/ui/edits.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

// The controls that get a field name and are marked for saving. The two test targets and the
// buttons are left out, so they get neither.
constexpr const char* kSaved[] = {"S_SMTP_SERVER_NAME", "S_SMTP_PORT_NO",      "S_SMTP_USER_NAME", "S_SMTP_USER_PASSWORD",
                                  "S_SMTP_MAIL",        "S_SMTP_MODE",         "S_WHATS_PROVIDER_URL",
                                  "S_WHATS_USER_ID",    "S_WHATS_TOKEN"};

// Null when the form has no such control or it is of another class; callers test for this.
O_Control* Ctrl(O_Form& form, std::string_view id) { return dynamic_cast<O_Control*>(form.Get_Control(id)); }

// A control that is not on the form reads the same as an empty one.
std::string Text_Of(O_Form& form, std::string_view id) {
  O_Control* c = Ctrl(form, id);
  return c ? Trim_Text(c->AsText()) : std::string();
}

}  // namespace

// The block takes seven rows, r to r + 6: with r = 3 the server is on row 3 and the WhatsApp test
// on row 9. A caller must place further controls below that.
std::vector<T_Ctrl_Decl> Messaging_Ctrl_Decls(std::string_view page, int r) {
  return {
      {.Id = "S_SMTP_SERVER_NAME", .ACaption = "SMTP Server", .LCaption = "SMTP Server", .Row = r, .Page = page},
      {.Id = "S_SMTP_PORT_NO", .Kind = dkNum, .ACaption = "Port No", .LCaption = "Port No", .Row = r, .Col = 1,
       .Page = page},
      {.Id = "S_SMTP_USER_NAME", .ACaption = "Mail User Name", .LCaption = "Mail User Name", .Row = r + 1, .Page = page},
      {.Id = "S_SMTP_USER_PASSWORD", .ACaption = "User Password", .LCaption = "User Password", .Row = r + 1, .Col = 1,
       .Page = page},
      {.Id = "S_SMTP_MAIL", .ACaption = "Mail Name", .LCaption = "Mail Name", .Row = r + 2, .Page = page},
      {.Id = "S_SMTP_MODE", .Kind = dkCombo, .ACaption = "Encrypction Type", .LCaption = "Encrypction Type",
       .Row = r + 2, .Col = 1, .Page = page},
      {.Id = "S_SMTP_TEST_MAIL", .ACaption = "ميل الإختبار", .LCaption = "Test Mail name", .Row = r + 3, .Page = page},
      {.Id = "TEST_MAIL_BTN", .Kind = dkButton, .ACaption = "إختبار الميل", .LCaption = "Test Mail", .Row = r + 3,
       .Col = 1, .Page = page},
      {.Id = "S_WHATS_PROVIDER_URL", .ACaption = "Provider URL", .LCaption = "Provider URL", .Row = r + 4, .Span = 2,
       .Page = page},
      {.Id = "S_WHATS_USER_ID", .ACaption = "User ID", .LCaption = "User ID", .Row = r + 5, .Page = page},
      {.Id = "S_WHATS_TOKEN", .ACaption = "Token", .LCaption = "Token", .Row = r + 5, .Col = 1, .Page = page},
      {.Id = "S_WHATS_TEST", .ACaption = "رقم الإختبار", .LCaption = "Test Whats Number", .Row = r + 6, .Page = page},
      {.Id = "TEST_WHATS_BTN", .Kind = dkButton, .ACaption = "إختبار واتس", .LCaption = "Test Whats", .Row = r + 6,
       .Col = 1, .Page = page},
  };
}

void Bind_Messaging_Ctrls(O_Form& form) {
  for (const char* id : kSaved)
    if (O_Control* c = Ctrl(form, id)) {
      c->Fld_Name(id);
      c->F_Saved2Disk = true;
    }
  // Secrets are typed into password boxes.
  for (const char* id : {"S_SMTP_USER_PASSWORD", "S_WHATS_TOKEN"})
    if (O_Control* c = Ctrl(form, id))
      if (auto* edit = dynamic_cast<platform::Edit*>(c->Edit_Ctrl())) edit->set_password_char(U'●');
  if (auto* mode = dynamic_cast<O_ComboBox*>(Ctrl(form, "S_SMTP_MODE"))) {
    // Cleared first so that binding the form again does not double the choices. The codes 0 to 2
    // are what Test_Mail_Settings turns into mail.Mode.
    mode->clear_Lists();
    mode->Add_item_row("0", "None", "None");
    mode->Add_item_row("1", "Auto", "Auto");
    mode->Add_item_row("2", "SSL/TLS", "SSL/TLS");
    mode->Refresh_Lists();
  }
  // A button that is missing is skipped. The actions hold the form by reference, so it must live
  // as long as its buttons can be clicked.
  auto click = [&form](const char* id, std::function<void()> run) {
    if (auto* b = dynamic_cast<o_button*>(form.find_component(id))) b->OnClick = [run](platform::Component&) { run(); };
  };
  click("TEST_MAIL_BTN", [&form] { Test_Mail_Settings(form); });
  click("TEST_WHATS_BTN", [&form] { Test_Whats_Settings(form); });
}

T_Result Test_Mail_Settings(O_Form& form) {
  T_Test_Mail mail;
  mail.Receiver = Text_Of(form, "S_SMTP_TEST_MAIL");
  // Checked before the other fields are read: without a receiver nothing is sent, and the 0
  // returned does not mean that a test succeeded.
  if (mail.Receiver.empty()) {
    Show_Msg(form.Language(), "رقم ميل الإختبار خالي", "Empty test Mail Name");
    return 0;
  }
  mail.Server = Text_Of(form, "S_SMTP_SERVER_NAME");
  const std::string port = Text_Of(form, "S_SMTP_PORT_NO");
  // -1 marks a port left blank, which keeps it apart from a typed 0; the mode below follows the
  // same rule.
  mail.Port = port.empty() ? -1 : static_cast<int>(Text2Num(port));
  mail.User = Text_Of(form, "S_SMTP_USER_NAME");
  // Taken untrimmed, unlike the other texts, because blanks at either end may belong to the
  // password.
  if (O_Control* password = Ctrl(form, "S_SMTP_USER_PASSWORD")) mail.Password = password->AsText();
  const std::string mode = Text_Of(form, "S_SMTP_MODE");
  mail.Mode = mode.empty() ? -1 : static_cast<int>(Text2Num(mode));
  mail.Sender = Text_Of(form, "S_SMTP_MAIL");
  // Whatever code the sender fails with, the user sees the one result OPERATION_NOT_DONE.
  const T_Result result = Send_Test_Mail(mail) == 0 ? OPERATION_DONE : OPERATION_NOT_DONE;
  form.Execute_Error(result);
  return result;
}

// Follows the same path as the mail test: an empty number shows a box and answers 0, otherwise the
// outcome of the sending is both shown and returned.
T_Result Test_Whats_Settings(O_Form& form) {
  T_Test_Whats message;
  message.Receiver = Text_Of(form, "S_WHATS_TEST");
  if (message.Receiver.empty()) {
    Show_Msg(form.Language(), "رقم الإختبار خالي", "Empty Test Number");
    return 0;
  }
  message.Base_Url = Text_Of(form, "S_WHATS_PROVIDER_URL");
  message.Instance_Id = Text_Of(form, "S_WHATS_USER_ID");
  // Untrimmed like the mail password, so the token goes out exactly as entered.
  if (O_Control* token = Ctrl(form, "S_WHATS_TOKEN")) message.Token = token->AsText();
  message.Text = "إختبار من ZYL";
  const T_Result result = Send_Test_Whats(message) == 0 ? OPERATION_DONE : OPERATION_NOT_DONE;
  form.Execute_Error(result);
  return result;
}

}  // namespace zyl
