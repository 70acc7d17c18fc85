// The SMS settings form: it opens on the settings file of the data folder, the administrator changes
// the address and the fixed fields (shown with their values masked) and presses Save: the file holds
// the new settings (an empty row dropped, a mask left in place keeping its value) and the form closes.

#include <filesystem>
#include <fstream>

#include "../controls/test_output.h"
#include "../forms/data_form_fixture.h"
#include "controls/custom_buttons.h"
#include "forms/data_ctrl_makers.h"
#include "grids/custom_grid.h"
#include "messaging/sms.h"
#include "messaging/sms_config_form.h"
#include "platform/ui/graphics.h"
#include "platform/ui/simulated_input.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

class Sms_Config_Form_Test : public Data_Form_Test {
 protected:
  void SetUp() override {
    Data_Form_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Register_Data_Ctrl_Makers();
    setenv("XDG_CONFIG_HOME", zyl::testing::Process_Output_Folder("sms_config_form").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("XDG_CONFIG_HOME");
    SMS().Clear();
    Data_Form_Test::TearDown();
  }
  void Save_Png(TO_SMS_Config_Form& f, const std::string& language) {
    platform::Application::instance().process_messages();
    platform::Bitmap png;
    ASSERT_TRUE(platform::render_control(f, png));
    png.save_to_file(
        (Output_Dir() / ("messaging_sms_config_" + language + "_" + (maria() ? "maria" : "sqlite") + ".png")).string());
  }
};

TEST_P(Sms_Config_Form_Test, TheSettingsAreShownChangedAndSaved) {
  O_SMS start;
  start.URL = "https://sms.example.test/old";
  start.Message_Param_Name = "msg=";
  start.To_Param_Name = "to=";
  start.Add("user=acme");
  start.Add("password=Sms-Secret#1");
  ASSERT_EQ(start.Save2Ini(session_id()), 0);
  int opened = 0;
  host.on_form("O_SMS_CONFIG_FORM", [&](platform::Form& form) {
    auto& f = dynamic_cast<TO_SMS_Config_Form&>(form);
    ++opened;
    EXPECT_EQ(f.Ctrl("URL")->AsText(), "https://sms.example.test/old");
    EXPECT_EQ(f.Ctrl("MESSAGE_PARAM_NAME")->AsText(), "msg=");
    // The fixed fields carry the gateway's account and password: their values never show.
    EXPECT_EQ(f.Params_Grid()->astext("PARAMS", 1), "user=********");
    EXPECT_EQ(f.Params_Grid()->astext("PARAMS", 2), "password=********");
    f.Language(T_Language::ARABIC);
    Save_Png(f, "arabic");
    f.Language(T_Language::LATIN);
    Save_Png(f, "latin");
    // The address typed, the encoding ticked, the first field emptied and one added.
    O_Control* url = f.Ctrl("URL");
    f.focus_control(url->Edit_Ctrl(), true);
    if (auto* edit = dynamic_cast<platform::Edit*>(url->Edit_Ctrl())) edit->select_all();
    platform::simulate_typing(f, "https://sms.example.test/new");
    platform::simulate_key(f, platform::vk::kTab);
    f.Ctrl("MSG_ENCODED")->AsText("1");
    f.Params_Grid()->astext("PARAMS", 1, "");
    f.Params_Grid()->astext("PARAMS", f.Params_Grid()->Add_Empty_Row(), "sender=ACME");
    platform::simulate_click(*dynamic_cast<o_button*>(f.find_component("SAVE_BTB")));
    platform::Application::instance().process_messages();
    return platform::mrOk;
  });
  Show_SMS_Config(session_id());
  ASSERT_EQ(opened, 1);
  O_SMS saved;
  ASSERT_EQ(saved.Load_From_Ini(session_id()), 0);
  EXPECT_EQ(saved.URL, "https://sms.example.test/new");
  EXPECT_EQ(saved.Message_Encoded, LOGIC_TRUE);
  EXPECT_EQ(saved.To_Param_Name, "to=");
  // The password's mask left in place kept the stored password.
  EXPECT_EQ(saved.Lines(), T_Strings({"password=Sms-Secret#1", "sender=ACME"}));
}

INSTANTIATE_TEST_SUITE_P(Engines, Sms_Config_Form_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
