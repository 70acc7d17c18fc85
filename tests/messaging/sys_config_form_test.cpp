// The system configuration form from System Tools: the administrator types the mail and WhatsApp
// settings and tries them with the test buttons against loopback fakes ("Operation Done
// Successfully"), then saves: the secrets are stored sealed and the parameters read back; the
// working date and the "No Security" flag are an administrator's and leave an audit row.

#include <filesystem>
#include <fstream>

#include "config_form_fixture.h"
#include "admin/form_params.h"
#include "foundation/secret_store.h"
#include "admin/sys_config_form.h"
#include "admin/defaults_ctrls.h"
#include "admin/menu_images_form.h"
#include "admin/user_config_form.h"
#include "shell/active_menu.h"
#include "shell/master_form.h"
#include "database/display_defaults.h"
#include "platform/ui/misc_controls.h"
#include "controls/combo_box.h"
#include "controls/dict_edit.h"
#include "controls/pre_edit.h"
#include "database/param_table.h"
#include "database/records.h"
#include "dictionary/companies.h"
#include "dictionary/dict_lists.h"
#include "dictionary/login.h"
#include "dictionary/module_config.h"
#include "dictionary/users.h"
#include "foundation/dates.h"
#include "foundation/globals.h"
#include "foundation/message_box.h"
#include "foundation/messages.h"
#include "foundation/error_log.h"
#include "foundation/sys_params.h"
#include "forms/search_form.h"
#include "loopback_fakes.h"
#include "../admin/search_listing.h"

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
// saved with the process button: stored in the company's rows and shown again, and the running session
// consolidates into the company set (then into none, once it is taken out) without a new log-in; a
// consolidation company the location does not have is refused when typed and at the save, and nothing
// is written then.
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
  // Nor the running company itself.
  shown.clear();
  Type_In(*f, "CNSLD_COMP_ID", comp);
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.back().find("1071"), std::string::npos) << shown.back();
  EXPECT_EQ(f->Save_Config(), -1071);
  shown.clear();
  Type_In(*f, "CNSLD_COMP_ID", "H01");
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(f->Ctrl("CNSLD_COMP_NAME")->AsText(), "Holding");
  Save_Png(*f, "admin_sys_config_company_latin");
  f->Language(T_Language::ARABIC);
  EXPECT_EQ(f->Ctrl("CNSLD_COMP_NAME")->AsText(), "القابضة");
  Save_Png(*f, "admin_sys_config_company_arabic");
  f->Language(T_Language::LATIN);
  shown.clear();
  platform::simulate_click(*f->Panel()->Button("SYS_BTN_PROCESS"));
  platform::Application::instance().process_messages();
  // The save says so, once, before the form closes.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown.front().find(Get_Message_LText(-2001)), std::string::npos) << shown.front();
  EXPECT_TRUE(!first || !first->visible());
  EXPECT_EQ(Trim_Text(Get_Rec_Fld_Text(session_id(), "S_MASTER_COMP_TBL", "COMP_ID", "COMP_LADDR", comp)), "Nile Street");
  EXPECT_EQ(Trim_Text(Get_Rec_Fld_Text(session_id(), "S_MASTER_COMP_TBL", "COMP_ID", "CURR_LNAME", comp)), "Pound");
  const std::string module = O_Main_Data().main_module_id;
  EXPECT_EQ(Trim_Text(Get_Rec_Fld_Text(session_id(), "S_MODULE_COMP_TBL", "MODULE_ID;COMP_ID", "SYS_PREFIX",
                                       module + ";" + comp)),
            "77");
  EXPECT_EQ(Trim_Text(Get_Rec_Fld_Text(session_id(), "S_MODULE_COMP_TBL", "MODULE_ID;COMP_ID", "CNSLD_COMP",
                                       module + ";" + comp)),
            "H01");
  // The running session consolidates into it at once (no new log-in), the holding company's data
  // loaded as a log-in loads them.
  EXPECT_EQ(Trim_Text(get_session_consolid_comp_id(session_id())), "H01");
  EXPECT_NE(Company_List().Get(session_id(), module, "H01"), nullptr);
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
  // The consolidation company taken out: the session stops consolidating at once too.
  platform::ComponentRef<TSys_Config_form> second(again);
  O_Control* consolid = again->Ctrl("CNSLD_COMP_ID");
  Show_Page_Of_Ctrl(*consolid);
  again->focus_control(consolid->Edit_Ctrl(), true);
  dynamic_cast<platform::Edit*>(consolid->Edit_Ctrl())->select_all();
  platform::simulate_key(*again, platform::vk::kDelete);
  platform::simulate_key(*again, platform::vk::kTab);
  EXPECT_EQ(Trim_Text(consolid->AsText()), "");
  platform::simulate_click(*again->Panel()->Button("SYS_BTN_PROCESS"));
  platform::Application::instance().process_messages();
  EXPECT_EQ(Trim_Text(Get_Rec_Fld_Text(session_id(), "S_MODULE_COMP_TBL", "MODULE_ID;COMP_ID", "CNSLD_COMP",
                                       module + ";" + comp)),
            "");
  EXPECT_EQ(Trim_Text(get_session_consolid_comp_id(session_id())), "");
  if (second) delete second.get();
}

// The system parameters of the "Gen. Parameters" page start from the session's parameters (a
// consolidation company in use, mail checked every 3 minutes, no logo size), are typed and saved under
// their keys (the logo's under S_comp_logo_width / S_comp_logo_HEIGHT), and the process goes on with
// them at once. "Save" beside the style asks, stores the installation's style and closes the form.
// F5 in the consolidation company's box, with the search services the program's start-up installs:
// the companies' search lists the location's companies but the running one; the row chosen with Enter
// becomes the company and its name is shown as the box is left.
TEST_P(Sys_Config_Form_Test, TheConsolidationCompanysSearchListsTheOtherCompanies) {
  const std::string comp = Trim_Text(get_session_comp_id(session_id()));
  // The running company has its row too (a new location writes it at the first save).
  const bool running_listed =
      !Trim_Text(Get_Rec_Fld_Text(session_id(), "S_MASTER_COMP_TBL", "COMP_ID", "COMP_ID", comp)).empty();
  for (auto [id, name] : {std::pair<std::string, const char*>{"H01", "Holding"}, {"H02", "Group"}, {comp, "Running"}}) {
    if (id == comp && running_listed) continue;
    O_Flds company;
    company.Add_Text_Fld("COMP_ID", id);
    company.Add_Text_Fld("LNAME", name);
    ASSERT_EQ(Add_Rec(session_id(), "00", "S_MASTER_COMP_TBL", company), 0);
  }
  Install_Search_Form_Services();
  struct Remove {
    ~Remove() { Remove_Search_Form_Services(); }
  } remove;
  TSys_Config_form* f = Open_Config();
  ASSERT_NE(f, nullptr);
  std::vector<std::string> listed;
  host.on_form("_S_COMP", [&](platform::Form& form) {
    auto& search = dynamic_cast<TGL_Search_Form&>(form);
    listed = test_admin::Listed(search, "COMP_ID");
    const auto h02 = std::ranges::find(listed, "H02");
    if (h02 != listed.end()) {
      search.Grid().Current_Row(static_cast<int>(h02 - listed.begin()) + 1);
      platform::simulate_key(search, platform::vk::kReturn);
    }
    return search.modal_result();
  });
  O_Control* box = f->Ctrl("CNSLD_COMP_ID");
  ASSERT_NE(box, nullptr);
  Show_Page_Of(*box);
  f->focus_control(box->Edit_Ctrl(), true);
  platform::simulate_key(*box->Edit_Ctrl(), platform::vk::f(5));
  platform::Application::instance().process_messages();
  std::ranges::sort(listed);
  EXPECT_EQ(listed, (std::vector<std::string>{"H01", "H02"})) << "running company " << comp;
  EXPECT_EQ(Trim_Text(box->AsText()), "H02");
  // Leaving the box validates it: the name is shown.
  platform::simulate_key(*f, platform::vk::kTab);
  EXPECT_EQ(f->Ctrl("CNSLD_COMP_NAME")->AsText(), "Group");
  EXPECT_TRUE(host.unexpected.empty()) << (host.unexpected.empty() ? "" : host.unexpected.front());
}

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
  // The images path's button: the folder dialog; cancelled, the path stays; a folder chosen (written
  // with the other separator) becomes the path, ending with its separator.
  auto* image_path = dynamic_cast<O_PreEDIT*>(f->Ctrl("_IMAGE_PATH"));
  ASSERT_NE(image_path, nullptr);
  ASSERT_NE(image_path->User_Button(), nullptr);
  const std::string default_path = image_path->AsText();
  EXPECT_FALSE(default_path.empty());
  host.cancel_file();
  platform::simulate_click(*image_path->User_Button());
  EXPECT_EQ(image_path->AsText(), default_path);
  host.answer_file("D:\\Pictures\\Ledger");
  platform::simulate_click(*image_path->User_Button());
  EXPECT_EQ(image_path->AsText(), "D:/Pictures/Ledger/");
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
  EXPECT_EQ(Stored("_IMAGE_PATH"), "D:/Pictures/Ledger/");
  EXPECT_EQ(Main_Sys_Params().get_param_text("_IMAGE_PATH"), "D:/Pictures/Ledger/");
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

// The display defaults of the "Fonts and Colors Data" and basic pages: colours chosen by a double
// click on their labels, a title font, the grid's own colours (their labels usable only while "User
// Defined" is ticked), then "Save Data  and Exit": the company's row holds them (the report fonts,
// left to the standard, written empty) and a form already open takes the new edit colour at once.
// Changing "Show Forms in separate sheets" asks -2005 and, answered OK, ends the program.
TEST_P(Sys_Config_Form_Test, TheDisplayDefaultsAreStoredAndTheOpenFormsTakeThem) {
  // The company the session logged in to, as the log-in makes it.
  const std::string module = O_Main_Data().main_module_id, comp = get_session_comp_id(session_id());
  O_Flds master, module_row;
  master.Add_Text_Fld("COMP_ID", comp);
  master.Add_Text_Fld("LNAME", "Acme");
  ASSERT_EQ(Add_Rec(session_id(), "00", "S_MASTER_COMP_TBL", master), 0);
  module_row.Add_Text_Fld("MODULE_ID", module);
  module_row.Add_Text_Fld("COMP_ID", comp);
  ASSERT_EQ(Add_Rec(session_id(), "00", "S_MODULE_COMP_TBL", module_row), 0);
  ASSERT_NE(create_session_module(session_id(), module), nullptr);
  ASSERT_NE(set_session_company(session_id(), module, comp), nullptr);
  // A form already on the screen.
  TConfig_form* other = Config_Form_Test::Open_Config<TConfig_form>("CONFIG_FORM");
  ASSERT_NE(other, nullptr);
  platform::ComponentRef<TConfig_form> other_alive(other);
  // A data-entry box on it (the configuration forms' own boxes are plain ones).
  auto* box = new O_EDIT(other);
  box->set_parent(other);
  box->Apply_Defaults();
  EXPECT_NE(box->Edit_Ctrl()->color(), platform::make_rgb(255, 250, 205));
  TSys_Config_form* f = Open_Config();
  ASSERT_NE(f, nullptr);
  platform::ComponentRef<TSys_Config_form> alive(f);
  platform::Label* edit_color = Decl_Label(*f, "EDIT_COLOR_CTRL");
  platform::Label* mark = Decl_Label(*f, "Grid_Mark_Color");
  ASSERT_NE(edit_color, nullptr);
  ASSERT_NE(mark, nullptr);
  // The grid's colours are the standard ones until the grid is user-defined.
  EXPECT_FALSE(mark->enabled());
  EXPECT_FALSE(dynamic_cast<o_button*>(f->find_component("Caption_Item_Font_Button"))->enabled());
  const platform::Color kEdit = platform::make_rgb(255, 250, 205), kMark = platform::make_rgb(0, 90, 160);
  host.answer_color(kEdit);
  platform::simulate_double_click(*edit_color);
  EXPECT_EQ(edit_color->color(), kEdit);
  platform::simulate_click(*f->Ctrl("GRID_USER_DEFINED_CHECK")->Edit_Ctrl(), 8, 10);
  EXPECT_TRUE(mark->enabled());
  host.answer_color(kMark);
  platform::simulate_double_click(*mark);
  EXPECT_EQ(mark->color(), kMark);
  platform::Font title;
  title.set_name("Tahoma");
  title.set_size(12);
  host.answer_font(title);
  Click(*f, "Title_Font_Btn");
  EXPECT_EQ(Decl_Label(*f, "Title_Font_Label")->font().name(), "Tahoma");
  platform::simulate_click(*f->Ctrl("TITLE_SHADOW_EXIST")->Edit_Ctrl(), 8, 10);
  // 3-D edits are never shaded.
  platform::simulate_click(*f->Ctrl("EDIT_CTRL_SHADED")->Edit_Ctrl(), 8, 10);
  platform::simulate_click(*f->Ctrl("EDIT_CTRL_3D")->Edit_Ctrl(), 8, 10);
  EXPECT_EQ(f->Ctrl("EDIT_CTRL_SHADED")->AsText(), "0");
  EXPECT_NE(f->Ctrl("EDIT_CTRL_SHADED")->Is_Editable(), LOGIC_TRUE);
  for (platform::Control* p = f->Ctrl("GRID_USER_DEFINED_CHECK"); p; p = p->parent())
    if (auto* sheet = dynamic_cast<platform::TabSheet*>(p)) {
      dynamic_cast<platform::PageControl*>(sheet->parent())->set_active_page(sheet);
      break;
    }
  Save_Png(*f, "admin_sys_config_fonts_latin");
  f->Language(T_Language::ARABIC);
  Save_Png(*f, "admin_sys_config_fonts_arabic");
  f->Language(T_Language::LATIN);
  platform::simulate_click(*f->Panel()->Button("SYS_BTN_PROCESS"));
  platform::Application::instance().process_messages();
  const std::string key = module + ";" + comp;
  auto stored = [&](const char* column) {
    return Trim_Text(Get_Rec_Fld_Text(session_id(), "S_MODULE_COMP_TBL", "MODULE_ID;COMP_ID", column, key));
  };
  EXPECT_EQ(stored("EDIT_COLOR"), std::to_string(kEdit));
  EXPECT_EQ(stored("G_USER"), "1");
  EXPECT_EQ(stored("G_MCLR"), std::to_string(kMark));
  EXPECT_EQ(stored("EDIT_3D"), "1");
  EXPECT_EQ(stored("R_User"), "0");
  EXPECT_EQ(stored("R_CAPFNT"), "");
  O_Text_Attributes title_attr;
  title_attr.Load_From_Text(stored("TITLE_ATTR"));
  EXPECT_EQ(Split_Font_Text(title_attr.Font_astext).name, "Tahoma");
  EXPECT_EQ(title_attr.ShadowDirection, TShadowDirection::edDownRight);
  // The program goes on with them: the open form's boxes have the new colour.
  EXPECT_EQ(Get_Defaults()->Edit_Color, static_cast<T_Color>(kEdit));
  EXPECT_EQ(Get_Defaults()->Grid_Mark_Color, static_cast<T_Color>(kMark));
  ASSERT_TRUE(other_alive);
  EXPECT_EQ(box->Edit_Ctrl()->color(), kEdit);
  if (alive) delete alive.get();

  // Opened again: the stored colours; forms as sheets changed and the question answered OK: the
  // program ends (its main window closed) with the new value kept.
  TSys_Config_form* g = Open_Config();
  ASSERT_NE(g, nullptr);
  platform::ComponentRef<TSys_Config_form> second(g);
  EXPECT_EQ(Decl_Label(*g, "EDIT_COLOR_CTRL")->color(), kEdit);
  EXPECT_EQ(Decl_Label(*g, "Grid_Mark_Color")->color(), kMark);
  auto* main = new platform::Form(&platform::Application::instance());
  platform::ComponentRef<platform::Form> main_alive(main);
  main->show();
  platform::Application::instance().set_main_form(main);
  platform::simulate_click(*g->Ctrl("_ASSIGN_FORM2TAB")->Edit_Ctrl(), 8, 10);
  shown.clear();
  platform::simulate_click(*g->Panel()->Button("SYS_BTN_PROCESS"));
  platform::Application::instance().process_messages();
  // Asked about the restart, then told the settings were stored.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NE(shown.front().find("2005"), std::string::npos) << shown.front();
  EXPECT_NE(shown.back().find(Get_Message_LText(-2001)), std::string::npos) << shown.back();
  EXPECT_EQ(Stored("_ASSIGN_FORM2TAB"), "1");
  EXPECT_TRUE(platform::Application::instance().terminated());
  EXPECT_FALSE(main->visible());
  platform::Application::instance().set_main_form(nullptr);
  EXPECT_EQ(Pop_Silent_On(), LOGIC_TRUE) << "the way out asks nothing";
  if (main_alive) delete main_alive.get();
  if (second) delete second.get();
  if (other_alive) delete other_alive.get();
  // The next tests start from the standard look.
  Get_Defaults()->Init_Defaults();
}

// "Choose Menu images": every item of the active menu a row, indented by its level; "Process" on a
// row takes a picture through the image chooser (a PNG named ".gif", read as the PNG it is) and the
// row turns red; "Save" writes the item's picture file, refused with -1108 while its folder cannot be
// made (the row stays red), kept once it can. The main window's menu shows the picture, and a new
// start reads it back from the file.
TEST_P(Sys_Config_Form_Test, MenuItemsTakeTheirPicturesFromTheMenuImagesForm) {
  namespace fs = std::filesystem;
  Install_Shell_Menu_Services();
  struct Remove {
    ~Remove() { Remove_Shell_Menu_Services(); }
  } remove;
  const char* ids[] = {"IMG_BRANCH", "IMG_MIDDLE", "IMG_LEAF"};
  const char* fathers[] = {"", "IMG_BRANCH", "IMG_MIDDLE"};
  for (int i = 0; i < 3; ++i) {
    auto item = Active_Main_Menu().Create_Menu_Item();
    item->Id(ids[i]);
    item->Father_Id = fathers[i];
    item->ACaption = std::string("بند ") + std::to_string(i + 1);
    item->LCaption = std::string("Item ") + std::to_string(i + 1);
    item->Access_Type(T_Access_Type::PROCESS_ACCESS);
    Active_Main_Menu().Add_Menu(std::move(item));
  }
  auto* window = new TMaster_Form(&platform::Application::instance());
  platform::ComponentRef<TMaster_Form> window_alive(window);
  window->Language(T_Language::LATIN);
  EXPECT_TRUE(window->Menu_Bar()->shown_picture("IMG_LEAF").empty());

  const fs::path folder = zyl::testing::Process_Output_Folder("menu_pictures");
  fs::create_directories(folder);
  platform::Bitmap red(6, 4);
  red.fill(platform::make_rgb(220, 0, 0));
  ASSERT_TRUE(red.save_to_file((folder / "made.png").string()));
  fs::rename(folder / "made.png", folder / "red.gif");
  const fs::path menu_folder = Native_Path(get_session_menu_images_folder(session_id()));
  const fs::path leaf_file = Native_Path(get_session_menu_image_file(session_id(), "IMG_LEAF"));
  fs::remove_all(menu_folder);
  // A file where the folder should be: the picture cannot be kept.
  fs::create_directories(menu_folder.parent_path());
  std::ofstream(menu_folder) << "in the way";

  host.on_form("o_choose_image_Form", [&](platform::Form& chooser) {
    host.answer_file((folder / "red.gif").string());
    platform::simulate_click(*dynamic_cast<platform::Control*>(chooser.find_component("FULL_FILE_NAME_BTN")));
    platform::simulate_click(*dynamic_cast<platform::Control*>(chooser.find_component("OK_Btn")));
    return chooser.modal_result();
  });
  std::vector<T_Result> saves;
  host.on_form("O_MENU_IMAGES_FORM", [&](platform::Form& form) {
    auto& images = dynamic_cast<TO_menu_images_form&>(form);
    const auto& rows = images.Rows();
    int leaf = 0;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
      if (rows[static_cast<std::size_t>(i)].Menu_Id == "IMG_LEAF") leaf = i + 1;
    EXPECT_GT(leaf, 2);
    if (leaf <= 2) return platform::mrCancel;
    EXPECT_EQ(rows[static_cast<std::size_t>(leaf - 3)].LDescr, "Item 1");
    EXPECT_EQ(rows[static_cast<std::size_t>(leaf - 2)].LDescr, std::string(10, ' ') + "Item 2");
    EXPECT_EQ(rows[static_cast<std::size_t>(leaf - 1)].LDescr, std::string(20, ' ') + "Item 3");
    O_Menu_Images_Grid& grid = *images.Grid();
    grid.set_top_row(std::max(1, leaf - 2));
    auto click = [&](int col) {
      const platform::Rect r = grid.cell_rect(col, leaf);
      platform::simulate_click(grid, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
      platform::Application::instance().process_messages();
    };
    click(TO_menu_images_form::IMAGE_BTN);
    EXPECT_TRUE(rows[static_cast<std::size_t>(leaf - 1)].Changed);
    shown.clear();
    click(TO_menu_images_form::SAVE_ICON_BTN);
    EXPECT_TRUE(!shown.empty() && shown.back().find("1108") != std::string::npos);
    EXPECT_TRUE(rows[static_cast<std::size_t>(leaf - 1)].Changed);
    fs::remove(menu_folder);
    click(TO_menu_images_form::SAVE_ICON_BTN);
    EXPECT_TRUE(!shown.empty() && shown.back().find("Operation Done Successfully") != std::string::npos);
    EXPECT_FALSE(rows[static_cast<std::size_t>(leaf - 1)].Changed);
    platform::Bitmap png;
    EXPECT_TRUE(platform::render_control(images, png));
    png.save_to_file((Output_Dir() / (std::string("admin_menu_images_latin_") + (maria() ? "maria" : "sqlite") + ".png")).string());
    images.Language(T_Language::ARABIC);
    EXPECT_TRUE(platform::render_control(images, png));
    png.save_to_file((Output_Dir() / (std::string("admin_menu_images_arabic_") + (maria() ? "maria" : "sqlite") + ".png")).string());
    return platform::mrCancel;
  });
  TSys_Config_form* f = Open_Config();
  ASSERT_NE(f, nullptr);
  platform::ComponentRef<TSys_Config_form> alive(f);
  Click(*f, "Choose_menu_images_btn");
  // The file holds a PNG of the picture, and the menu shows it.
  std::ifstream in(leaf_file, std::ios::binary);
  const platform::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(platform::sniff_picture_format(bytes), platform::PictureFormat::pfPng);
  const platform::Bitmap shown_picture = window->Menu_Bar()->shown_picture("IMG_LEAF");
  ASSERT_FALSE(shown_picture.empty());
  EXPECT_EQ(shown_picture.pixel(shown_picture.width() / 2, shown_picture.height() / 2), platform::make_rgb(220, 0, 0));
  EXPECT_TRUE(window->Menu_Bar()->shown_picture("IMG_MIDDLE").empty());
  // The next start: read from the file.
  auto* leaf = dynamic_cast<O_Active_Menu_Item*>(Active_Main_Menu().Get_Menu_Item("IMG_LEAF"));
  ASSERT_NE(leaf, nullptr);
  leaf->Picture = platform::Bitmap();
  Load_Menu_Pictures(session_id(), Active_Main_Menu());
  EXPECT_EQ(leaf->Picture.width(), 6);
  if (alive) delete alive.get();
  if (window_alive) delete window_alive.get();
  fs::remove_all(menu_folder);
}

// "Save Internal Data": the table definitions the program knows and the system dictionaries become
// the system's rows (company "NO"), and the administrator is told it is done.
TEST_P(Sys_Config_Form_Test, SaveInternalDataWritesTheTablesAndTheDictionaries) {
  register_module_dict("00", New_Dict({.Id = "ZT_SYS_SAVED", .Fld_Names = "SAVED_ID"}));
  TSys_Config_form* f = Open_Config();
  ASSERT_NE(f, nullptr);
  platform::ComponentRef<TSys_Config_form> alive(f);
  shown.clear();
  Click(*f, "Save_Btn");
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.back().find("Operation Done Successfully"), std::string::npos) << shown.back();
  EXPECT_EQ(Trim_Text(Get_Rec_Fld_Text(session_id(), "S_SYS_TABLE_TBL", "TABLE_INFO_NAME", "COMP_ID", "S_USER_TBL")),
            "NO");
  EXPECT_EQ(Trim_Text(Get_Rec_Fld_Text(session_id(), "S_SYS_DICT_TBL", "DICT_ID", "COMP_ID", "ZT_SYS_SAVED")), "NO");
  if (alive) delete alive.get();
}

INSTANTIATE_TEST_SUITE_P(Engines, Sys_Config_Form_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
