// After a message box the user is back where he was: the form that raised the message is the active
// window again, with its focus in the box it had. (Without a window manager nobody else gives the
// focus back: the main window under the pointer took the keys, and Esc there asked to leave the
// program.) The boxes run through the program's own modal host, on the offscreen screen.

#include "controls/data_control.h"
#include "controls/message_dialog.h"
#include "forms_fixture.h"
#include "foundation/message_box.h"
#include "platform/ui/keys.h"
#include "platform/ui/simulated_input.h"
#include "platform/ui/timer.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

using platform::Application;

class Message_Focus_Test : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    Application::instance().set_modal_host(nullptr);  // the program's host: real windows
    O_Main_Data().env_type = t_env_type::etdesktop;
    Install_Message_Dialog();
  }
  void TearDown() override {
    Set_Message_Dialog({});
    Set_Beep_Handler({});
    O_Main_Data().show_massage_event = nullptr;
    FormsTest::TearDown();
  }

  // Answers the next message box with Return once it is on the screen; records its class name.
  void Answer_Next_Box() {
    answerer = std::make_unique<platform::WindowTimer>(nullptr);
    answerer->set_interval(20);
    answerer->on_timer = [this](platform::WindowTimer&) {
      for (platform::Form* f : Application::instance().forms())
        if (f->class_name() == "TMessageForm" && f->visible()) {
          answered.push_back(f->class_name());
          answerer->set_enabled(false);
          platform::simulate_key(*f, platform::vk::kReturn);
          return;
        }
    };
    answerer->set_enabled(true);
  }

  std::unique_ptr<platform::WindowTimer> answerer;
  std::vector<std::string> answered;
};

TEST_F(Message_Focus_Test, TheFormThatRaisedAMessageHasTheFocusBackInItsBox) {
  // The main window is on the screen behind the form, as in the program.
  auto* main = new Test_DE_Form(&Application::instance());
  main->set_caption("Main window");
  Application::instance().set_main_form(main);
  main->show();
  auto* form = new Test_DE_Form(&Application::instance());
  form->Complete_Creation();
  form->Language(T_Language::LATIN);
  form->show();
  auto* amount = dynamic_cast<O_Control*>(form->Get_Control("DOC_AMOUNT"));
  ASSERT_NE(amount, nullptr);
  ASSERT_NE(amount->Edit_Ctrl(), nullptr);
  ASSERT_TRUE(amount->Edit_Ctrl()->set_focus());
  Application::instance().process_messages();
  ASSERT_EQ(Application::instance().active_form(), form);
  platform::WinControl* focused = form->active_control();
  ASSERT_NE(focused, nullptr);

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Answer_Next_Box();
    form->Execute_Error(-1106);
    Application::instance().process_messages();
    EXPECT_EQ(answered.size(), static_cast<std::size_t>(round + 1));
    EXPECT_EQ(Application::instance().active_form(), form);
    EXPECT_EQ(form->active_control(), focused);
    EXPECT_TRUE(form->active());
    EXPECT_FALSE(main->active());
  }
}

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
