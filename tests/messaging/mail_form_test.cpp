// Sending a report by e-mail, the road a user takes: the administrator, logged in through the real
// log-in, shows a report, presses the report form's send button and chooses "Send by EMain". The
// e-mail form opens with the report's PDF attached; he types the addressee, the subject and a line
// of text, attaches a file of his own, thinks better of it and clears the attachments (the report's
// PDF stays), and sends: the loopback mail server receives the message with the PDF, whose text is
// the report's. Closing the form deletes the PDF written for the sending and nothing of the other
// sessions sharing the data location's "Temp" folder. Opened again, the form offers the address
// sent to, and adding it twice writes it once.

#include <gmock/gmock.h>

#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../admin/admin_fixture.h"
#include "../reporting/print_capture.h"
#include "controls/choice_controls.h"
#include "controls/combo_box.h"
#include "controls/custom_buttons.h"
#include "controls/data_control.h"
#include "controls/memo.h"
#include "database/param_table.h"
#include "database/query.h"
#include "forms/data_ctrl_makers.h"
#include "forms/form_props.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/file_names.h"
#include "foundation/session_temp.h"
#include "loopback_fakes.h"
#include "messaging/mail_form.h"
#include "messaging/messaging_module.h"
#include "messaging/whats_form.h"
#include "grids/column.h"
#include "grids/data_grid.h"
#include "grids/cell_editor.h"
#include "platform/ui/application.h"
#include "platform/ui/edits.h"
#include "platform/ui/keys.h"
#include "platform/ui/simulated_input.h"
#include "database/records.h"
#include "platform/ui/modal_host.h"
#include "reporting/forms/ro_form.h"
#include "reporting/model/report.h"
#include "reporting/model/report_bands.h"
#include "reporting/model/report_items.h"
#include "reporting/output/report_config.h"
#include "reporting/reporting_module.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

namespace fs = std::filesystem;

// A report of the location's users: one line per user in the page header.
class TR_MAIL : public O_ROForm {
 public:
  explicit TR_MAIL(platform::Component* owner) : O_ROForm(owner) {
    Form_Prop()->Id("R_MAIL");
    set_name("TR_MAIL");
    query.SQL = {"select A.USER_ID as USER_ID from &S_USER_TBL A", "order by A.USER_ID"};
    O_CustomReport& report = Get_Report();
    report.Query = &query;
    auto* header = report.Add_Band<O_PageHeader>("PAGE_HEADER");
    header->Height = 80;
    header->Query = &query;
    auto* title = header->Add_Item<O_Rep_Label_Item>("MAIL_TITLE");
    title->Caption.Assign("تقرير البريد", "Quarterly mail report");
    title->Top = 10;
    title->Left = 20;
    title->Width = 300;
  }
  O_Query query;
};

// The bytes of the attachment named so in a message, from its Base64 part.
std::string Attachment_Of(const std::string& data, const std::string& name) {
  const std::size_t at = data.find("filename=\"" + name + "\"");
  if (at == std::string::npos) return {};
  const std::size_t start = data.find("\r\n\r\n", at);
  const std::size_t end = data.find("\r\n--", start);
  if (start == std::string::npos || end == std::string::npos) return {};
  std::string base64;
  for (const char c : data.substr(start + 4, end - start - 4))
    if (c != '\r' && c != '\n') base64 += c;
  static const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string bytes;
  unsigned value = 0;
  int bits = 0;
  for (const char c : base64) {
    const std::size_t v = kAlphabet.find(c);
    if (v == std::string::npos) break;  // "=" padding
    value = (value << 6) | static_cast<unsigned>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes += static_cast<char>((value >> bits) & 0xFF);
    }
  }
  return bytes;
}

class Mail_Form_Test : public test_admin::Admin_Module_Test {
 protected:
  void SetUp() override {
    Declare_Rep_Config_Tables();
    Admin_Module_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Register_Data_Ctrl_Makers();
    setenv("XDG_CONFIG_HOME", zyl::testing::Process_Output_Folder("mail_form").c_str(), 1);
    ASSERT_EQ(Start_Reporting_Module(), 0);
    ASSERT_EQ(Start_Messaging_Module(), 0);
    modules = true;
  }
  void TearDown() override {
    if (modules) {
      Stop_Messaging_Module();
      Stop_Reporting_Module();
    }
    unsetenv("XDG_CONFIG_HOME");
    Admin_Module_Test::TearDown();
  }
  void System_Param(const std::string& id, const std::string& value) {
    ASSERT_EQ(Save_Param_Value(session_id(), "00", comp_, "NO", id, value), 0) << id;
  }
  TR_MAIL& Shown_Report() {
    auto* f = new TR_MAIL(&platform::Application::instance());
    f->Complete_Creation();
    f->session_id(session_id());
    f->form_data().owner_module_id = "GL";
    f->Language(T_Language::LATIN);
    f->Open_Started_Form(LOGIC_FALSE);
    f->Title().Assign("تقرير المستخدمين", "Users report");  // as its criteria form names it
    f->Fire_Report(T_Printing_Device::pdScreen);
    f->show();
    return *f;
  }
  static void Type_Into(TOutlook_Mail_Form& f, const char* id, const std::string& text) {
    O_Control* c = f.Ctrl(id);
    ASSERT_NE(c, nullptr) << id;
    c->Edit_Ctrl()->set_focus();
    platform::simulate_typing(f, text);
    platform::simulate_key(f, platform::vk::kTab);
  }
  static void Click(TOutlook_Mail_Form& f, const char* id) {
    auto* b = dynamic_cast<o_button*>(f.find_component(id));
    ASSERT_NE(b, nullptr) << id;
    platform::simulate_click(*b);
  }
  bool modules = false;
};

TEST_P(Mail_Form_Test, TheReportGoesByMailAndOnlyItsOwnTemporaryFileIsDeleted) {
  Fake_Smtp_Server server;
  System_Param("S_SMTP_SERVER_NAME", "127.0.0.1");
  System_Param("S_SMTP_PORT_NO", std::to_string(server.Port()));
  System_Param("S_SMTP_MAIL", "ledger@acme.test");
  System_Param("S_SMTP_MODE", "1");
  // Files of other sessions of the location, and one in the shared folder itself.
  const std::string temp = Temp_Folder(get_session_path(session_id()));
  fs::create_directories(temp + "OTHER_4242");
  const std::string others[] = {temp + "OTHER_4242/sending.PDF", temp + "shared.PDF"};
  for (const std::string& f : others) std::ofstream(f) << "%PDF-1.4 of another user";
  const std::string own = zyl::testing::Process_Output_Folder("mail_form_own") + "/notes.txt";
  fs::create_directories(fs::path(own).parent_path());
  std::ofstream(own) << "my own notes";

  TR_MAIL& report = Shown_Report();
  ASSERT_GT(report.Get_Report().PageCount(), 0);
  std::vector<std::string> attached, after_clear;
  std::string pdf;
  std::function<int(TOutlook_Mail_Form&)> script;
  // One script for the form's every opening (the scripted host keeps the first of a form's name).
  host.on_form("OUTLOOK_MAIL_FORM", [&](platform::Form& form) {
    return script(dynamic_cast<TOutlook_Mail_Form&>(form));
  });
  script = [&](TOutlook_Mail_Form& f) {
    attached = f.Attached_Files();
    if (attached.size() != 1u) return platform::mrCancel;
    pdf = attached[0];
    EXPECT_TRUE(In_Session_Temp_Folder(session_id(), pdf)) << pdf;
    EXPECT_TRUE(fs::exists(pdf));
    Type_Into(f, "SEND_TO_EDT", "boss@acme.test");
    Type_Into(f, "SUBJECT_EDT", "Quarterly report");
    auto* memo = dynamic_cast<O_MEMO*>(f.Ctrl("TEXT_MEMO"));
    EXPECT_NE(memo, nullptr);
    if (memo) {
      memo->Memo()->set_focus();
      platform::simulate_typing(f, "Please find the report attached.");
    }
    host.answer_file(own);
    Click(f, "ADD_ATTACH_BTN");
    EXPECT_EQ(f.Attached_Files().size(), 2u);
    Click(f, "CLEAR_ATTACH_BTN");
    after_clear = f.Attached_Files();
    Png(f, "mail_form");
    Click(f, "SEND_BTN");
    return platform::mrOk;
  };
  host.choose_menu_item("_ROFROM_SEND_EMAIL");
  platform::simulate_click(*report.Panel()->Button("SYS_BTN_SEND_EMAIL"));
  ASSERT_EQ(attached.size(), 1u) << ::testing::PrintToString(shown);
  EXPECT_EQ(after_clear, attached);  // the report's PDF stays; the user's file is gone

  ASSERT_EQ(server.Sessions_After(1).size(), 1u) << ::testing::PrintToString(shown);
  const T_Smtp_Session got = server.Sessions()[0];
  EXPECT_EQ(got.Mail_From, "<ledger@acme.test>");
  EXPECT_EQ(got.Rcpt_To, std::vector<std::string>{"<boss@acme.test>"});
  EXPECT_NE(got.Data.find("Please find the report attached."), std::string::npos);
  EXPECT_EQ(got.Data.find("notes.txt"), std::string::npos);
  const std::string name = fs::path(pdf).filename().string();
  const std::string bytes = Attachment_Of(got.Data, name);
  ASSERT_EQ(bytes.rfind("%PDF-", 0), 0u) << name;
  const std::string received = zyl::testing::Process_Output_Folder("mail_form_received") + "/" + name;
  fs::create_directories(fs::path(received).parent_path());
  std::ofstream(received, std::ios::binary) << bytes;
  EXPECT_THAT(test_print::Output_Of("pdftotext '" + received + "' -"), ::testing::HasSubstr("Quarterly mail report"));
  EXPECT_THAT(shown, ::testing::Contains("The mail was sent"));

  // Closed: the PDF written for the sending is gone; the other sessions' files and the user's are not.
  EXPECT_FALSE(fs::exists(pdf));
  for (const std::string& f : others) EXPECT_TRUE(fs::exists(f)) << f;
  EXPECT_TRUE(fs::exists(own));

  // The address is remembered for the user and offered again; adding it twice writes it once.
  O_Query rows;
  rows.SQL = {"select count(*) as N from &S_VALUES_TBL A where A.DICT_ID = 'USER_EMAIL' and A.FLD_VAL = 'boss@acme.test'"};
  ASSERT_EQ(rows.Open_Query(session_id()), 0);
  EXPECT_EQ(rows.AsText_trim("N"), "1");
  rows.Close();
  std::string to;
  script = [&](TOutlook_Mail_Form& f) {
    O_ComboBox* exist = f.Combo("EXIST_EMAILS");
    EXPECT_EQ(exist->Items_Count(), 1);
    exist->Selected_Item(0);
    Click(f, "O_UserBtn1");
    Click(f, "O_UserBtn1");
    to = Trim_Text(f.Ctrl("SEND_TO_EDT")->AsText());
    return platform::mrCancel;
  };
  host.choose_menu_item("_ROFROM_SEND_EMAIL");
  platform::simulate_click(*report.Panel()->Button("SYS_BTN_SEND_EMAIL"));
  EXPECT_EQ(to, "boss@acme.test");
  EXPECT_EQ(server.Sessions().size(), 1u);  // closed without sending: nothing more sent
}

// "Send By WhatsApp": the form lists numbers of the shared mobile list; a number not on it is refused,
// a known one shows its owner; OK sends the report's PDF with the report's caption to the gateway and
// closes, and the PDF written for the sending is gone afterwards. Without numbers OK sends nothing.
// A mail that cannot go says why: with no server set, the setting to fill; with the server not
// answering, the server and the client's error (not a message about a mail program).
TEST_P(Mail_Form_Test, AMailThatCannotGoSaysWhatFailed) {
  TR_MAIL& report = Shown_Report();
  host.on_form("OUTLOOK_MAIL_FORM", [&](platform::Form& form) {
    auto& f = dynamic_cast<TOutlook_Mail_Form&>(form);
    Type_Into(f, "SEND_TO_EDT", "boss@acme.test");
    Type_Into(f, "SUBJECT_EDT", "Quarterly report");
    Click(f, "SEND_BTN");
    return platform::mrOk;
  });
  const auto send = [&] {
    const std::size_t before = shown.size();
    host.choose_menu_item("_ROFROM_SEND_EMAIL");
    platform::simulate_click(*report.Panel()->Button("SYS_BTN_SEND_EMAIL"));
    return shown.size() > before ? shown.back() : std::string();
  };
  EXPECT_EQ(send(), "No mail server is set: the setting S_SMTP_SERVER_NAME is empty in the system configuration");
  // A port where nothing listens: a server that cannot be reached.
  int port = 0;
  {
    Fake_Smtp_Server closed;
    port = closed.Port();
  }
  System_Param("S_SMTP_SERVER_NAME", "127.0.0.1");
  System_Param("S_SMTP_PORT_NO", std::to_string(port));
  System_Param("S_SMTP_MAIL", "ledger@acme.test");
  const std::string why = send();
  EXPECT_THAT(why, ::testing::StartsWith("The mail was not sent through the server 127.0.0.1:" + std::to_string(port) +
                                         " (setting S_SMTP_SERVER_NAME): "));
  EXPECT_THAT(why, ::testing::HasSubstr("connect"));
  EXPECT_THAT(why, ::testing::Not(::testing::HasSubstr("Invalid Data")));
}

TEST_P(Mail_Form_Test, TheReportGoesByWhatsAppToTheListedNumbers) {
  Fake_Http_Server gateway;
  gateway.Answer(200, R"({"id":"1","sent":"true"})");
  System_Param("S_WHATS_PROVIDER_URL", gateway.Url());
  System_Param("S_WHATS_USER_ID", "INST7");
  System_Param("S_WHATS_TOKEN", "Tok-Secret-7");
  O_Flds mobile;
  mobile.Add_Text_Fld("DICT_TYPE_ID", "S_MOBILE_DATA");
  mobile.Add_Text_Fld("DICT_VAL_ID", "201000000001");
  mobile.Add_Text_Fld("ANAME", "المدير");
  mobile.Add_Text_Fld("LNAME", "The manager");
  ASSERT_EQ(Add_Rec(session_id(), "00", "S_DICT_VAL_TBL", mobile), 0);
  TR_MAIL& report = Shown_Report();
  const auto type_cell = [](Tsend_whats_form& f, const char* col, int row, const std::string& text) {
    O_Grid& g = *f.MOBILE_GRID();
    f.focus_control(&g, true);
    g.Go_To(col, row);
    platform::Application::instance().process_messages();
    if (O_Cell_Editor* editor = g.Current_Column() ? g.Current_Column()->Edit_Control() : nullptr)
      if (auto* edit = dynamic_cast<platform::Edit*>(editor->Key_Control())) edit->select_all();
    platform::simulate_typing(g, text);
    platform::simulate_key(g, platform::vk::kReturn);
    platform::Application::instance().process_messages();
  };
  std::string owner, numbers, pdf;
  std::function<int(Tsend_whats_form&)> script;
  host.on_form("SEND_WHATS_FORM", [&](platform::Form& form) {
    return script(dynamic_cast<Tsend_whats_form&>(form));
  });
  const auto listed = [&](const std::string& number) {
    O_Query q;
    q.SQL = {"select count(*) as N from &S_DICT_VAL_TBL A where A.DICT_TYPE_ID = 'S_MOBILE_DATA' and A.DICT_VAL_ID = '" +
                 number + "'"};
    EXPECT_EQ(q.Open_Query(session_id()), 0);
    return q.AsText_trim("N");
  };
  std::string new_owner;
  bool save_ticked = false;
  script = [&](Tsend_whats_form& f) {
    if (f.file_list().size() == 1u) pdf = f.file_list()[0];
    save_ticked = dynamic_cast<O_Control*>(f.Get_Control("SAVE_WITH_OK"))->AsLogic() == LOGIC_TRUE;
    shown.clear();
    type_cell(f, "MOBILE_NO", 1, "20-abc");
    EXPECT_FALSE(shown.empty());
    type_cell(f, "MOBILE_NO", 1, "201000000001");
    owner = Trim_Text(f.Col("MOBILE_OWNER_NAME")->Get_AsText(1));
    // A number not on the list is a new entry: its owner's name is typed beside it.
    f.MOBILE_GRID()->Add_Empty_Row();
    type_cell(f, "MOBILE_NO", 2, "209999999999");
    type_cell(f, "MOBILE_OWNER_NAME", 2, "Auditor");
    new_owner = Trim_Text(f.Col("MOBILE_OWNER_NAME")->Get_AsText(2));
    numbers = f.Numbers();
    Png(f, "whats_form");
    platform::simulate_click(*dynamic_cast<o_button*>(f.find_component("OK_Btn")));
    EXPECT_EQ(f.OK_Close, LOGIC_TRUE);
    return platform::mrOk;
  };
  host.choose_menu_item("_ROFROM_SEND_WHATS");
  platform::simulate_click(*report.Panel()->Button("SYS_BTN_SEND_EMAIL"));
  EXPECT_TRUE(save_ticked);
  EXPECT_EQ(owner, "The manager");
  EXPECT_EQ(new_owner, "Auditor");
  EXPECT_EQ(numbers, "201000000001,209999999999");
  // "Save with OK": the new number is on the shared list with its name, the known one once.
  EXPECT_EQ(listed("209999999999"), "1");
  EXPECT_EQ(listed("201000000001"), "1");
  {
    O_Flds key, row;
    key.Add_Text_Fld("DICT_TYPE_ID", "S_MOBILE_DATA");
    key.Add_Text_Fld("DICT_VAL_ID", "209999999999");
    ASSERT_EQ(Read_Rec(session_id(), "S_DICT_VAL_TBL", &key, "", &row), 0);
    EXPECT_EQ(Trim_Text(row.get_text("LNAME")), "Auditor");
  }
  ASSERT_EQ(gateway.Requests().size(), 1u) << ::testing::PrintToString(shown);
  const T_Http_Request got = gateway.Requests()[0];
  EXPECT_EQ(got.Path, "/INST7/messages/document");
  const auto fields = Form_Fields(got.Body);
  EXPECT_EQ(fields.at("to"), "201000000001,209999999999");
  EXPECT_EQ(fields.at("caption"), "Users report");
  EXPECT_EQ(fields.at("filename"), fs::path(pdf).filename().string());
  EXPECT_GT(fields.at("document").size(), 100u);
  EXPECT_FALSE(pdf.empty());
  EXPECT_FALSE(fs::exists(pdf));

  // "Save with OK" unticked: a number typed for one sending goes but is not kept; the Save button
  // keeps one.
  script = [&](Tsend_whats_form& f) {
    auto* save = dynamic_cast<O_CHECKBOX*>(f.Get_Control("SAVE_WITH_OK"));
    platform::simulate_click(*save->Check(), 8, save->Check()->height() / 2);
    EXPECT_EQ(save->AsLogic(), LOGIC_FALSE);
    type_cell(f, "MOBILE_NO", 1, "201555000000");
    platform::simulate_click(*dynamic_cast<o_button*>(f.find_component("OK_Btn")));
    return platform::mrOk;
  };
  host.choose_menu_item("_ROFROM_SEND_WHATS");
  platform::simulate_click(*report.Panel()->Button("SYS_BTN_SEND_EMAIL"));
  ASSERT_EQ(gateway.Requests().size(), 2u);
  EXPECT_EQ(Form_Fields(gateway.Requests()[1].Body).at("to"), "201555000000");
  EXPECT_EQ(listed("201555000000"), "0");
  script = [&](Tsend_whats_form& f) {
    type_cell(f, "MOBILE_NO", 1, "201777000000");
    type_cell(f, "MOBILE_OWNER_NAME", 1, "Clerk");
    platform::simulate_click(*dynamic_cast<o_button*>(f.find_component("Save_Btn")));
    EXPECT_EQ(listed("201777000000"), "1");
    // Known now: its name is the list's and no longer typed.
    EXPECT_EQ(Trim_Text(f.Col("MOBILE_OWNER_NAME")->Get_AsText(1)), "Clerk");
    platform::simulate_click(*dynamic_cast<o_button*>(f.find_component("O_UserBtn1")));
    return platform::mrCancel;
  };
  host.choose_menu_item("_ROFROM_SEND_WHATS");
  platform::simulate_click(*report.Panel()->Button("SYS_BTN_SEND_EMAIL"));
  EXPECT_EQ(gateway.Requests().size(), 2u);

  // No number: OK closes and nothing goes.
  script = [&](Tsend_whats_form& f) {
    platform::simulate_click(*dynamic_cast<o_button*>(f.find_component("OK_Btn")));
    return platform::mrOk;
  };
  host.choose_menu_item("_ROFROM_SEND_WHATS");
  platform::simulate_click(*report.Panel()->Button("SYS_BTN_SEND_EMAIL"));
  EXPECT_EQ(gateway.Requests().size(), 2u);
}

// The addressees are typed in Latin letters: entering them asks for the Latin keyboard layout,
// leaving them the form language's again (Arabic here).
TEST_P(Mail_Form_Test, TheKeyboardTurnsLatinForTheAddressees) {
  TOutlook_Mail_Form form(&platform::Application::instance());
  form.session_id(session_id());
  form.Complete_Creation();
  form.set_full_permission();
  form.Language(T_Language::ARABIC);
  form.Start_Form(&form);
  form.show();
  O_Control* subject = form.Ctrl("SUBJECT_EDT");
  O_Control* to = form.Ctrl("SEND_TO_EDT");
  subject->Edit_Ctrl()->set_focus();
  platform::Application::instance().process_messages();
  platform::KeyboardLayout::activate(platform::KeyboardLayout::kArabic);
  to->Edit_Ctrl()->set_focus();
  platform::Application::instance().process_messages();
  EXPECT_EQ(platform::KeyboardLayout::requested(), platform::KeyboardLayout::kUsEnglish);
  platform::simulate_typing(form, "boss@acme.test");
  platform::simulate_key(form, platform::vk::kTab);
  platform::Application::instance().process_messages();
  EXPECT_EQ(Trim_Text(to->AsText()), "boss@acme.test");
  EXPECT_EQ(platform::KeyboardLayout::requested(), platform::KeyboardLayout::kArabic);
  form.close();
}

INSTANTIATE_TEST_SUITE_P(Engines, Mail_Form_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
