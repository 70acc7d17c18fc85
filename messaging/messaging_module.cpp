#include "messaging/messaging_module.h"

#include <utility>

#include "admin/config_senders.h"
#include "controls/panels.h"
#include "dictionary/approvals.h"
#include "forms/data_form.h"
#include "forms/form_notify_hook.h"
#include "forms/form_registry.h"
#include "forms/med_form.h"
#include "foundation/basic_session.h"
#include "messaging/approval_requests.h"
#include "messaging/dureve.h"
#include "messaging/dureve_forms.h"
#include "messaging/form_alarm_def.h"
#include "messaging/notification_send.h"
#include "messaging/notify_def_form.h"
#include "messaging/post_dict_data.h"
#include "messaging/mail_form.h"
#include "messaging/sms_config_form.h"
#include "messaging/smtp_mail.h"
#include "messaging/whats.h"
#include "messaging/whats_form.h"
#include "reporting/forms/report_send.h"
#include "shell/master_form.h"

namespace zyl {

T_Result Start_Messaging_Module() {
  Declare_Dureve_Columns();
  Set_Form_Admin_Entry_Opener("FORM_ALARM", [](O_MedForm& form, std::string_view) -> T_Result {
    auto* data_form = dynamic_cast<O_Form*>(&form);
    return data_form ? Open_Form_Alarm_Def(*data_form) : 0;
  });
  Set_Form_Admin_Entry_Opener("NOTIFY_DEF", [](O_MedForm& form, std::string_view) -> T_Result {
    auto* data_form = dynamic_cast<O_Form*>(&form);
    return data_form ? Show_Notify_Def_Form(*data_form) : 0;
  });
  // The configuration forms' test buttons send with the settings typed on them.
  Set_Test_Mail_Sender([](const T_Test_Mail& m) {
    const T_Smtp_Settings settings{.Server = m.Server, .Port = m.Port, .User = m.User, .Password = m.Password,
                                   .Mode = m.Mode, .Sender = m.Sender};
    return Send_SMTP_Mail(settings, m.Receiver, "", "ZYL mail test", "A test message of the mail settings.", {});
  });
  Set_Test_Whats_Sender([](const T_Test_Whats& w) {
    std::string reply;
    return Send_Whats_Message(w.Base_Url, w.Instance_Id, w.Token, w.Receiver, w.Text, "", std::nullopt, reply);
  });
  Set_SMS_Config_Opener([](std::string_view session_id) { Show_SMS_Config(session_id); });
  // The report forms' and definition forms' send commands.
  T_Report_Send_Forms send_forms;
  send_forms.Show_Mail_Form = Show_Outlook_Mail_Form;
  send_forms.Show_Send_Whats_Form = Show_Send_Whats_Form;
  send_forms.Show_Send_Resalah_Form = Show_Send_Resalah_Form;
  Set_Report_Send_Forms(std::move(send_forms));
  // The status bar's unread-mail warning polls the user's mailbox.
  Set_Unread_Mail_Counter(Poll_Dureve_Unread_Count);
  // The main window's mail button and status bar open the user's mailbox.
  Set_Mail_Form_Opener([](std::string_view session_id, T_Language language) {
    Show_User_Dureve_Form(session_id, language);
  });
  // Once the user stands in the main window: his approval rights are read and his new mail loaded.
  Set_Main_Window_Start("DUREVE", [](std::string_view session_id, T_Language) {
    Load_User_Approval_Levels(session_id, get_session_user_id(session_id));
    Refresh_Dureve(session_id);
  });
  // The definition forms ask the rights read at log-in, and raising a record's level asks the next
  // level's users by internal mail.
  Set_Approval_Services({.user_approve_type = Get_User_Dict_Approve_Type,
                         .user_close_level = Get_User_Close_Level,
                         .send_request = Send_Approval_Request,
                         .prepare_request = Prepare_Approval_Requests});
  // A data-entry form's mail button opens its record's mailbox.
  Set_Record_Mailbox_Opener(Show_Record_Dureve_Form);
  // The data-entry forms' notification rules run once a save or a delete is committed.
  Set_Form_Committed_Hook(Run_Form_Notifications);
  // The system tools' "Approve Documents".
  Register_Form_Class("O_POST_DICT_DATA", [](platform::Component* o) { return new TO_POST_DICT_DATA(o); });
  return 0;
}

void Stop_Messaging_Module() {
  Unregister_Form_Class("O_POST_DICT_DATA");
  Set_Form_Committed_Hook(nullptr);
  Set_Record_Mailbox_Opener(nullptr);
  Set_Approval_Services({});
  Set_Main_Window_Start("DUREVE", nullptr);
  Set_Mail_Form_Opener(nullptr);
  Clear_User_Approval_Levels();
  Set_Unread_Mail_Counter(nullptr);
  Free_Shared_Dureve();
  Set_Report_Send_Forms({});
  Set_SMS_Config_Opener(nullptr);
  Set_Test_Whats_Sender(nullptr);
  Set_Test_Mail_Sender(nullptr);
  Set_Form_Admin_Entry_Opener("NOTIFY_DEF", nullptr);
  Set_Form_Admin_Entry_Opener("FORM_ALARM", nullptr);
}

}  // namespace zyl
