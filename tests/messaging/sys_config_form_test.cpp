// The system configuration form from System Tools: the administrator types the mail and WhatsApp
// settings and tries them with the test buttons against loopback fakes ("Operation Done
// Successfully"), then saves: the secrets are stored sealed and the parameters read back; the
// working date and the "No Security" flag are an administrator's and leave an audit row.

#include "config_form_fixture.h"
#include "admin/form_params.h"
#include "admin/secret_store.h"
#include "admin/sys_config_form.h"
#include "controls/combo_box.h"
#include "database/param_table.h"
#include "database/records.h"
#include "dictionary/companies.h"
#include "dictionary/login.h"
#include "dictionary/users.h"
#include "foundation/dates.h"
#include "foundation/globals.h"
#include "foundation/sys_params.h"
#include "loopback_fakes.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

class Sys_Config_Form_Test : public Config_Form_Test {
 protected:
  void SetUp() override {
    Config_Form_Test::SetUp();
    if (!IsSkipped()) kept_today = O_Main_Data().Today_Date;
  }
  void TearDown() override {
    if (!IsSkipped()) O_Main_Data().Today_Date = kept_today;
    // A save reloads the process's system parameters: the next test starts from the defaults.
    Main_Sys_Params() = o_main_sys_params();
    Config_Form_Test::TearDown();
  }
  TSys_Config_form* Open_Config() { return Config_Form_Test::Open_Config<TSys_Config_form>("SYS_CONFIG_FORM"); }
  std::string Stored(const std::string& id) {
    return Trim_Text(Get_Param_Value(session_id(), "NO", id));
  }
  std::string kept_today;
};

TEST_P(Sys_Config_Form_Test, TheTestButtonsSendWithTheTypedSettings) {
  Fake_Smtp_Server smtp;
  Fake_Http_Server gateway;
  TSys_Config_form* f = Open_Config();
  ASSERT_NE(f, nullptr);
  // A new installation: passwords of at least 8 characters.
  EXPECT_EQ(f->Ctrl("S_PASSWORD_LEN")->AsText(), "8");
  Type_In(*f, "S_SMTP_SERVER_NAME", "127.0.0.1");
  Type_In(*f, "S_SMTP_PORT_NO", std::to_string(smtp.Port()));
  Type_In(*f, "S_SMTP_USER_NAME", "mailer");
  Type_In(*f, "S_SMTP_USER_PASSWORD", "Mail-Secret-7");
  Type_In(*f, "S_SMTP_MAIL", "ledger@acme.test");
  // An empty test address: told, nothing sent.
  Click(*f, "TEST_MAIL_BTN");
  EXPECT_EQ(shown.back(), "Empty test Mail Name");
  Type_In(*f, "S_SMTP_TEST_MAIL", "boss@acme.test");
  Click(*f, "TEST_MAIL_BTN");
  EXPECT_NE(shown.back().find("Operation Done Successfully"), std::string::npos);
  ASSERT_EQ(smtp.Sessions_After(1).size(), 1u);
  EXPECT_EQ(smtp.Sessions()[0].Mail_From, "<ledger@acme.test>");
  EXPECT_EQ(smtp.Sessions()[0].Rcpt_To, std::vector<std::string>{"<boss@acme.test>"});
  EXPECT_EQ(smtp.Sessions()[0].Auth, Base64_Of(std::string("\0mailer\0Mail-Secret-7", 21)));

  Type_In(*f, "S_WHATS_PROVIDER_URL", gateway.Url("/gw"));
  Type_In(*f, "S_WHATS_USER_ID", "INST1");
  Type_In(*f, "S_WHATS_TOKEN", "Tok-Secret-9");
  Type_In(*f, "S_WHATS_TEST", "+966 501");
  Click(*f, "TEST_WHATS_BTN");
  EXPECT_NE(shown.back().find("Operation Done Successfully"), std::string::npos);
  ASSERT_EQ(gateway.Requests().size(), 1u);
  EXPECT_EQ(gateway.Requests()[0].Path, "/gw/INST1/messages/chat");
  const auto fields = Form_Fields(gateway.Requests()[0].Body);
  EXPECT_EQ(fields.at("token"), "Tok-Secret-9");
  EXPECT_EQ(fields.at("to"), "966501");
  EXPECT_EQ(fields.at("body"), "إختبار من ZYL");
  // A gateway that refuses: "not done".
  gateway.Answer(500, "down");
  Click(*f, "TEST_WHATS_BTN");
  EXPECT_NE(shown.back().find("Operation Done Not Successfully"), std::string::npos);

  Save_Png(*f, "admin_sys_config_latin");
  f->Language(T_Language::ARABIC);
  Save_Png(*f, "admin_sys_config_arabic");
  f->Language(T_Language::LATIN);

  // Saved: the secrets sealed in the table, every value read back by a new form.
  platform::simulate_click(*f->Panel()->Button("SYS_BTN_PROCESS"));
  platform::Application::instance().process_messages();
  EXPECT_EQ(Stored("S_SMTP_SERVER_NAME"), "127.0.0.1");
  EXPECT_EQ(Stored("S_PASSWORD_LEN"), "8");
  for (const char* secret : {"S_SMTP_USER_PASSWORD", "S_WHATS_TOKEN"}) {
    EXPECT_TRUE(Is_Sealed(Stored(secret))) << secret;
    EXPECT_EQ(Stored(secret).find("Secret"), std::string::npos) << secret;
  }
  TSys_Config_form* g = Open_Config();
  EXPECT_EQ(g->Ctrl("S_SMTP_USER_PASSWORD")->AsText(), "Mail-Secret-7");
  EXPECT_EQ(g->Ctrl("S_WHATS_TOKEN")->AsText(), "Tok-Secret-9");
  EXPECT_EQ(g->Ctrl("S_SMTP_PORT_NO")->AsText(), std::to_string(smtp.Port()));
}

TEST_P(Sys_Config_Form_Test, TheWorkingDateAndNoSecurityAreAnAdministratorsAndAudited) {
  // Log-in without password is switched by an administrator who logged in with his own.
  O_User adm;
  adm.session_id = session_id();
  adm.SetId("ADM2");
  adm.Local_User_Type = T_User_Type::utADMIN_USER;
  adm.Set_Password("Adm2-pass-x");
  ASSERT_EQ(save_security_object(adm), 0);
  const std::string comp = get_session_comp_id(session_id());
  ASSERT_EQ(login_user(session_id(), O_Main_Data().main_module_id, "ADM2", "Adm2-pass-x", comp), 0);
  TSys_Config_form* f = Open_Config();
  ASSERT_NE(f, nullptr);
  const long long before = Log_Rows("16");
  Type_In(*f, "TODAY_DATE", "2020-01-31");
  EXPECT_EQ(O_Main_Data().Today_Date, "2020-01-31");
  EXPECT_EQ(Log_Rows("16"), before + 1);
  f->Ctrl("NO_SECURE")->AsText("1");
  ASSERT_EQ(f->Save_Config(), 0);
  EXPECT_EQ(Log_Rows("16"), before + 2);
  // Stored where the log-in reads it.
  EXPECT_EQ(Get_Rec_Fld_Text(session_id(), "S_MASTER_COMP_TBL", "COMP_ID", "TON_SSAP", comp), "1");
}

// The company's address, local currency, consolidation company, code prefix and closing date typed and
// saved with the process button: stored in the company's rows and shown again; a consolidation company
// the location does not have is refused when typed and at the save, and nothing is written then.
TEST_P(Sys_Config_Form_Test, TheCompanysDataAreStoredAndShownAgain) {
  const std::string comp = get_session_comp_id(session_id());
  // The holding company the ledger consolidates into.
  O_Flds holding;
  holding.Add_Text_Fld("COMP_ID", "H01");
  holding.Add_Text_Fld("LNAME", "Holding");
  holding.Add_Text_Fld("ANAME", "القابضة");
  ASSERT_EQ(Add_Rec(session_id(), "00", "S_MASTER_COMP_TBL", holding), 0);
  TSys_Config_form* f = Open_Config();
  ASSERT_NE(f, nullptr);
  platform::ComponentRef<TSys_Config_form> first(f);
  f->Ctrl("MAIN_COMP_ADDR")->AText("شارع النيل");
  f->Ctrl("MAIN_COMP_ADDR")->LText("Nile Street");
  f->Ctrl("CURR_NAME")->AText("جنيه");
  f->Ctrl("CURR_NAME")->LText("Pound");
  Type_In(*f, "SYS_PREFIX", "77");
  dynamic_cast<O_ComboBox*>(f->Ctrl("LANG_MODE_CONT"))->Selected_Item(2);
  dynamic_cast<O_ComboBox*>(f->Ctrl("LANG"))->Selected_Item(1);
  Type_In(*f, "CLOSE_DATE", "2024-12-31");
  shown.clear();
  Type_In(*f, "CNSLD_COMP_ID", "999");
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(f->Save_Config(), COMPANY_NOT_EXIST);
  EXPECT_NE(Trim_Text(Get_Rec_Fld_Text(session_id(), "S_MASTER_COMP_TBL", "COMP_ID", "COMP_LADDR", comp)),
            "Nile Street");
  shown.clear();
  Type_In(*f, "CNSLD_COMP_ID", "H01");
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(f->Ctrl("CNSLD_COMP_NAME")->AsText(), "Holding");
  Save_Png(*f, "admin_sys_config_company_latin");
  f->Language(T_Language::ARABIC);
  EXPECT_EQ(f->Ctrl("CNSLD_COMP_NAME")->AsText(), "القابضة");
  Save_Png(*f, "admin_sys_config_company_arabic");
  f->Language(T_Language::LATIN);
  platform::simulate_click(*f->Panel()->Button("SYS_BTN_PROCESS"));
  platform::Application::instance().process_messages();
  EXPECT_EQ(Trim_Text(Get_Rec_Fld_Text(session_id(), "S_MASTER_COMP_TBL", "COMP_ID", "COMP_LADDR", comp)), "Nile Street");
  EXPECT_EQ(Trim_Text(Get_Rec_Fld_Text(session_id(), "S_MASTER_COMP_TBL", "COMP_ID", "CURR_LNAME", comp)), "Pound");
  const std::string module = O_Main_Data().main_module_id;
  EXPECT_EQ(Trim_Text(Get_Rec_Fld_Text(session_id(), "S_MODULE_COMP_TBL", "MODULE_ID;COMP_ID", "SYS_PREFIX",
                                       module + ";" + comp)),
            "77");
  EXPECT_EQ(Trim_Text(Get_Rec_Fld_Text(session_id(), "S_MODULE_COMP_TBL", "MODULE_ID;COMP_ID", "CNSLD_COMP",
                                       module + ";" + comp)),
            "H01");
  // Bilingual, starting in Latin.
  EXPECT_EQ(Trim_Text(Get_Rec_Fld_Text(session_id(), "S_MASTER_COMP_TBL", "COMP_ID", "LANG_MODE", comp)), "2");
  EXPECT_EQ(Trim_Text(Get_Rec_Fld_Text(session_id(), "S_MODULE_COMP_TBL", "MODULE_ID;COMP_ID", "LANGUAGE",
                                       module + ";" + comp)),
            "1");
  EXPECT_EQ(Trim_Text(Get_Rec_Fld_Text(session_id(), "S_MODULE_COMP_TBL", "MODULE_ID;COMP_ID", "CLOSE_DATE",
                                       module + ";" + comp)),
            "2024-12-31");
  // The process closes the form; opened again it shows the stored address (the company rows this
  // fixture starts without are made by the save).
  if (first) delete first.get();
  TSys_Config_form* again = Open_Config();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Ctrl("MAIN_COMP_ADDR")->LText(), "Nile Street");

}

// The system parameters of the "Gen. Parameters" page start from the session's parameters (a
// consolidation company in use, mail checked every 3 minutes, no logo size), are typed and saved under
// their keys (the logo's under S_comp_logo_width / S_comp_logo_HEIGHT), and the process goes on with
// them at once. "Save" beside the style asks, stores the installation's style and closes the form.
TEST_P(Sys_Config_Form_Test, TheSystemParametersAndTheStyleAreKept) {
  TSys_Config_form* f = Open_Config();
  ASSERT_NE(f, nullptr);
  platform::ComponentRef<TSys_Config_form> first(f);
  // The program runs one module: it is shown, and there is nothing to choose.
  auto* modules = dynamic_cast<O_ComboBox*>(f->Ctrl("MODULES"));
  ASSERT_NE(modules, nullptr);
  EXPECT_EQ(modules->Items_Count(), 1);
  EXPECT_EQ(modules->AsText(), O_Main_Data().main_module_id);
  EXPECT_NE(modules->Is_Editable(), LOGIC_TRUE);
  EXPECT_EQ(f->Ctrl("S_USE_CONSOLID_COMP")->AsText(), "1");
  EXPECT_EQ(Trim_Text(f->Ctrl("SYS_DUREVE_INTERVAL")->AsText()).substr(0, 1), "3");
  EXPECT_EQ(f->Ctrl("_SHOW_MENU_BUTTONS")->AsText(), "0");
  Type_In(*f, "_COMP_LOGO_WIDTH", "120");
  Type_In(*f, "_COMP_LOGO_HEIGHT", "40");
  Type_In(*f, "SYS_DUREVE_LOAD_DAYS", "15");
  platform::simulate_click(*f->Ctrl("_SHOW_MENU_BUTTONS")->Edit_Ctrl(), 8, 10);
  platform::simulate_click(*f->Ctrl("S_USE_OUTLOOK_MAIL")->Edit_Ctrl(), 8, 10);
  EXPECT_EQ(f->Ctrl("_SHOW_MENU_BUTTONS")->AsText(), "1");
  Save_Png(*f, "admin_sys_config_params_latin");
  f->Language(T_Language::ARABIC);
  Save_Png(*f, "admin_sys_config_params_arabic");
  f->Language(T_Language::LATIN);
  platform::simulate_click(*f->Panel()->Button("SYS_BTN_PROCESS"));
  platform::Application::instance().process_messages();
  EXPECT_EQ(Stored("S_comp_logo_width"), "120");
  EXPECT_EQ(Stored("S_comp_logo_HEIGHT"), "40");
  EXPECT_EQ(Stored("SYS_DUREVE_LOAD_DAYS"), "15");
  EXPECT_EQ(Stored("_SHOW_MENU_BUTTONS"), "1");
  EXPECT_EQ(Stored("_USE_OUTLOOK_MAIL"), "1");
  EXPECT_EQ(Main_Sys_Params().get_param_text("_SHOW_MENU_BUTTONS"), "1");
  EXPECT_EQ(Main_Sys_Params().get_param_text("S_comp_logo_width"), "120");
  if (first) delete first.get();

  // The style: the known styles listed, the one chosen stored for everybody after the question.
  TSys_Config_form* g = Open_Config();
  ASSERT_NE(g, nullptr);
  platform::ComponentRef<TSys_Config_form> second(g);
  EXPECT_EQ(g->Ctrl("_COMP_LOGO_WIDTH")->AsText(), "120");
  auto* styles = dynamic_cast<O_ComboBox*>(g->Ctrl("USER_STYLE"));
  ASSERT_NE(styles, nullptr);
  ASSERT_GE(styles->Items_Count(), 1);
  styles->Selected_Item(0);
  shown.clear();
  Click(*g, "SAVE_STYLE_BTN");
  EXPECT_EQ(Stored("_SYS_STYLE"), "Windows");
  platform::Application::instance().process_messages();
  EXPECT_FALSE(second && second->visible());
  if (second) delete second.get();
}

INSTANTIATE_TEST_SUITE_P(Engines, Sys_Config_Form_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
