// The senders' settings and secrets as the roles meet them, each logged in through the real log-in, the
// mail and WhatsApp services being loopback fakes reached by address. The administrator keeps the
// system's mail and gateway settings; a normal user who keeps only his own server on the user
// configuration form sends through it with his own (empty) credentials, never the system's. A name
// that only looks like this machine is no loopback address. The SMS settings form is an administrator's:
// a super user or a normal user sees none of it and saves nothing. A secret sealed on one workstation
// opens on another that shares the data location, one sealed under the older per-machine key opens
// where that key is, and elsewhere the mail is not sent and the log says why.

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../admin/admin_fixture.h"
#include "config_form_fixture.h"
#include "admin/config_form_base.h"
#include "admin/user_config_form.h"
#include "controls/data_control.h"
#include "dictionary/admin_rights.h"
#include "database/param_table.h"
#include "database/records.h"
#include "database/sessions.h"
#include "forms/data_ctrl_makers.h"
#include "forms/form_registry.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/error_log.h"
#include "foundation/secret_store.h"
#include "loopback_fakes.h"
#include "messaging/messaging_module.h"
#include "messaging/sms.h"
#include "messaging/sms_config_form.h"
#include "messaging/smtp_mail.h"
#include "messaging/web_request.h"
#include "messaging/whats.h"
#include "platform/ui/edits.h"
#include "platform/ui/keys.h"
#include "platform/ui/pages.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

class Sender_Rights_Test : public test_admin::Admin_Module_Test {
 protected:
  void SetUp() override {
    Admin_Module_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Register_Data_Ctrl_Makers();
    workstation = zyl::testing::Process_Output_Folder("sender_rights");
    std::filesystem::remove_all(workstation);
    Use_Workstation("first");
    ASSERT_EQ(Start_Messaging_Module(), 0);
    Add_Principal("MSUP", T_User_Type::utNORMAL_USER, "Msup-pass1", T_User_Type::utMODULE_SUPER_USER);
    Add_Principal("CLERK", T_User_Type::utNORMAL_USER, "Clerk-pass1");
  }
  void TearDown() override {
    if (!IsSkipped()) Stop_Messaging_Module();
    unsetenv("XDG_CONFIG_HOME");
    SMS().Clear();
    Admin_Module_Test::TearDown();
  }
  // Another operating-system user or machine: a configuration folder (and per-user key) of its own.
  void Use_Workstation(const std::string& name) {
    setenv("XDG_CONFIG_HOME", (workstation + "/" + name).c_str(), 1);
  }
  void System_Param(const std::string& id, const std::string& value) {
    ASSERT_EQ(Save_Param_Value(session_id(), "00", comp_, "NO", id, value), 0) << id;
  }
  void System_Mail(int port, const std::string& password) {
    System_Param("S_SMTP_SERVER_NAME", "127.0.0.1");
    System_Param("S_SMTP_PORT_NO", std::to_string(port));
    System_Param("S_SMTP_USER_NAME", "sysmail");
    System_Param("S_SMTP_USER_PASSWORD", password);
    System_Param("S_SMTP_MAIL", "ledger@acme.test");
    System_Param("S_SMTP_MODE", "1");
  }
  T_Result Mail() { return Send_EMail(session_id(), "a@acme.test", "", "Subject", {"Body"}, {}); }
  std::string Error_Log() {
    std::ifstream in(Err_Log_Name(session_id()), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::string workstation;
};

TEST_P(Sender_Rights_Test, AUsersOwnServerGetsNoneOfTheSystemsCredentials) {
  Fake_Smtp_Server system_server, user_server;
  Fake_Http_Server system_gateway, user_gateway;
  System_Mail(system_server.Port(), "Sys-Secret-1");
  System_Param("S_WHATS_PROVIDER_URL", system_gateway.Url());
  System_Param("S_WHATS_USER_ID", "SYSINST");
  System_Param("S_WHATS_TOKEN", "Sys-Token-1");

  // Without a server of his own the clerk sends through the system's settings.
  Log_In("CLERK", "Clerk-pass1");
  ASSERT_EQ(Mail(), 0) << Error_Log();
  ASSERT_EQ(system_server.Sessions_After(1).size(), 1u);
  EXPECT_EQ(system_server.Sessions()[0].Auth, Base64_Of(std::string("\0sysmail\0Sys-Secret-1", 21)));

  // He keeps his own server and gateway (no account, no password, no token) on his configuration form.
  TConfig_form* f = Open_Config_Form<TConfig_form>(session_id(), "CONFIG_FORM");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(f->User_Id(), "CLERK");
  Type_Into_Config(*f, "S_SMTP_SERVER_NAME", "127.0.0.1");
  Type_Into_Config(*f, "S_SMTP_PORT_NO", std::to_string(user_server.Port()));
  Type_Into_Config(*f, "S_SMTP_MAIL", "clerk@acme.test");
  Type_Into_Config(*f, "S_WHATS_PROVIDER_URL", user_gateway.Url());
  Type_Into_Config(*f, "S_WHATS_USER_ID", "MYINST");
  Png(*f, "sender_rights_user_config");
  platform::simulate_click(*f->Panel()->Button("SYS_BTN_PROCESS"));
  platform::Application::instance().process_messages();
  ASSERT_EQ(Trim_Text(Get_Rec_Fld_Text(session_id(), "S_PARAM_TBL", "COMP_NO;USER_NO;PARAM_ID", "PARAM_VAL",
                                       comp_ + ";CLERK;S_SMTP_SERVER_NAME")),
            "127.0.0.1");

  Log_In("CLERK", "Clerk-pass1");
  ASSERT_EQ(Mail(), 0) << Error_Log();
  ASSERT_EQ(user_server.Sessions_After(1).size(), 1u);
  EXPECT_EQ(user_server.Sessions()[0].Auth, "");
  EXPECT_EQ(user_server.Sessions()[0].Mail_From, "<clerk@acme.test>");
  EXPECT_EQ(system_server.Sessions().size(), 1u);
  // His gateway without a token of his own: nothing is sent, least of all the system's token.
  EXPECT_EQ(Send_Whats(session_id(), "501", "Hi", ""), WHATS_MISSING_SETTINGS);
  EXPECT_TRUE(user_gateway.Requests().empty());
  EXPECT_TRUE(system_gateway.Requests().empty());
}

TEST_P(Sender_Rights_Test, ANameThatOnlyLooksLikeThisMachineIsNoLoopback) {
  struct T_Case {
    const char* address;
    bool allowed;
  };
  for (const T_Case& c : {T_Case{"http://127.0.0.1:1/send", true}, T_Case{"http://127.9.8.7/", true},
                          T_Case{"http://localhost/", true}, T_Case{"http://[::1]/", true},
                          T_Case{"http://127.attacker.example/", false}, T_Case{"http://10.1.2.3/", false},
                          T_Case{"https://gateway.example/", true}})
    EXPECT_EQ(Refuse_Address(c.address).empty(), c.allowed) << c.address;
  // The fake reached by address and by the name of this machine.
  Fake_Http_Server gateway;
  std::string reply;
  const std::string port = std::to_string(gateway.Port());
  for (const std::string& base : {"http://127.0.0.1:" + port + "/", "http://localhost:" + port + "/"})
    EXPECT_EQ(Send_Whats_Message(base, "I", "Tok-Secret-9", "501", "Hi", "", std::nullopt, reply), 0) << base;
  EXPECT_EQ(gateway.Requests().size(), 2u);
}

TEST_P(Sender_Rights_Test, TheSmsSettingsAreAnAdministratorsAlone) {
  O_SMS settings;
  settings.URL = "https://sms.example.test/send";
  settings.To_Param_Name = "to=";
  settings.Add("user=acme");
  settings.Add("password=Sms-Secret#1");
  ASSERT_EQ(settings.Save2Ini(session_id()), 0);
  const auto file_text = [this] {
    std::ifstream in(SMS_Cfg_File_Name(session_id()), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  const std::string before = file_text();
  for (const auto& [id, password] : {std::pair{"MSUP", "Msup-pass1"}, std::pair{"CLERK", "Clerk-pass1"}}) {
    Log_In(id, password);
    // System Tools' button: refused with a message, no form.
    int opened = 0;
    host.on_form("O_SMS_CONFIG_FORM", [&](platform::Form&) {
      ++opened;
      return platform::mrCancel;
    });
    shown.clear();
    Show_SMS_Config(session_id());
    EXPECT_EQ(opened, 0) << id;
    ASSERT_FALSE(shown.empty()) << id;
    EXPECT_NE(shown.back().find("1101"), std::string::npos) << shown.back();
    // The form itself shows nothing of them and saves nothing.
    auto* f = new TO_SMS_Config_Form(&platform::Application::instance());
    f->session_id(session_id());
    f->Complete_Creation();
    f->Load_SMS_Settings();
    EXPECT_EQ(f->Ctrl("URL")->AsText(), "") << id;
    EXPECT_EQ(Trim_Text(f->Params_Grid()->astext("PARAMS", 1)), "") << id;
    f->Ctrl("URL")->AsText("https://elsewhere.example/");
    EXPECT_EQ(f->Save_SMS_Settings(), ADMIN_ONLY) << id;
    delete f;
    O_SMS read;
    EXPECT_EQ(read.Load_For_Edit(session_id()), ADMIN_ONLY) << id;
    EXPECT_EQ(settings.Save2Ini(session_id()), ADMIN_ONLY) << id;
    EXPECT_EQ(file_text(), before) << id;
  }
  // A normal user still sends through them (the sender reads the file itself).
  EXPECT_EQ(SMS().Load_From_Ini(session_id()), 0);
  EXPECT_EQ(SMS().URL, settings.URL);
}

TEST_P(Sender_Rights_Test, ASecretSealedOnOneWorkstationOpensOnAnother) {
  Fake_Smtp_Server server;
  System_Mail(server.Port(), "Sys-Secret-1");
  // The key beside the location's connection file, its owner's alone.
  struct stat st {};
  ASSERT_EQ(::stat(Location_Key_File(session_id()).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(Location_Key_File(session_id())).parent_path() /
                                      "ZYLINI.CFG"));

  Use_Workstation("second");
  Log_In("CLERK", "Clerk-pass1");
  ASSERT_EQ(Mail(), 0) << Error_Log();
  ASSERT_EQ(server.Sessions_After(1).size(), 1u);
  EXPECT_EQ(server.Sessions()[0].Auth, Base64_Of(std::string("\0sysmail\0Sys-Secret-1", 21)));

  // A value sealed before, under the first workstation's own key, opens there still.
  Use_Workstation("first");
  const std::string path = get_session_path(session_id());
  Session_List().global_session()->path("");
  const std::string old_seal = Seal_Secret(session_id(), "Old-Secret-2");
  Session_List().global_session()->path(path);
  ASSERT_TRUE(Is_Sealed(old_seal));
  Log_In("001", "Adm-pass1");
  System_Param("S_SMTP_USER_PASSWORD", old_seal);
  Log_In("CLERK", "Clerk-pass1");
  ASSERT_EQ(Mail(), 0) << Error_Log();
  ASSERT_EQ(server.Sessions_After(2).size(), 2u);
  EXPECT_EQ(server.Sessions()[1].Auth, Base64_Of(std::string("\0sysmail\0Old-Secret-2", 21)));
  // Elsewhere it cannot be opened: not sent, and the log says so (without the secret).
  Use_Workstation("second");
  EXPECT_EQ(Mail(), MAIL_INVALID_DATA);
  EXPECT_NE(Error_Log().find("sealed with a key this workstation does not have"), std::string::npos) << Error_Log();
  EXPECT_EQ(Error_Log().find("Old-Secret"), std::string::npos);
  EXPECT_EQ(server.Sessions().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Engines, Sender_Rights_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
