// The keyboard on a bare X server (no window manager), as a user met it: a form closed over the
// main window left the X input focus on the root window, and no key reached the program until the
// main window was clicked. A real Xvfb is started; a second process of this program shows the
// windows on it through the xcb platform, closes the form, and types with xdotool (the keys go where
// the X server's focus is). Skipped without Xvfb or xdotool (scripts/install-deps.sh installs them).

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>

#include "../../controls/test_output.h"
#include "../../spawn_case.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"

namespace zyl::platform::ZYL_TEST_FILE {
namespace {

std::string Output_Of(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[256];
    while (std::size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    pclose(p);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

// A box that takes the focus and counts the keys that reach it.
class Key_Box : public WinControl {
 public:
  Key_Box(Form* form, const std::string& name, int left) : WinControl(form) {
    set_name(name);
    set_parent(form);
    set_bounds(left, 10, 60, 22);
    set_tab_stop(true);
    set_focus_on_click(true);
  }
  int keys = 0;
  void key_down(std::uint16_t& key, ShiftState shift) override {
    ++keys;
    WinControl::key_down(key, shift);
  }
};

// Pumps the program's events, the user's input included (the program's own pump leaves that to its
// event loop), until `done` or five seconds have passed.
template <class F>
bool Pump_Until(F done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

std::string Focused_X_Window() { return Output_Of("xdotool getwindowfocus 2>/dev/null"); }
std::string X_Window_Of(const Form& form) { return std::to_string(form.native_widget()->winId()); }

// The second process's part, on the X server its parent started.
TEST(Bare_X_Focus_Test, OnTheServer) {
  if (std::getenv("ZYL_BARE_X_CHILD") == nullptr) GTEST_SKIP() << "run by ClosingAFormGivesTheKeysBackToTheWindowLeftOpen";
  Application::instance();
  Form main(nullptr);
  main.set_client_size(300, 60);
  new Key_Box(&main, "A", 10);
  auto* b = new Key_Box(&main, "B", 80);
  main.show();
  ASSERT_TRUE(Pump_Until([&] { return Focused_X_Window() == X_Window_Of(main); })) << Focused_X_Window();
  main.focus_control(b, true);
  Form dialog(nullptr);
  dialog.set_client_size(200, 60);
  auto* d = new Key_Box(&dialog, "D", 10);
  dialog.show();
  ASSERT_TRUE(Pump_Until([&] { return Focused_X_Window() == X_Window_Of(dialog); })) << Focused_X_Window();
  std::system("xdotool key x");
  ASSERT_TRUE(Pump_Until([&] { return d->keys > 0; }));
  dialog.close();
  EXPECT_TRUE(Pump_Until([&] { return Focused_X_Window() == X_Window_Of(main); }))
      << "the X focus is on " << Focused_X_Window() << ", the main window is " << X_Window_Of(main);
  std::system("xdotool key x");
  EXPECT_TRUE(Pump_Until([&] { return b->keys > 0; })) << "a key typed after the close reached no control";
  EXPECT_EQ(d->keys, 1);
}

TEST(Bare_X_Focus_Test, ClosingAFormGivesTheKeysBackToTheWindowLeftOpen) {
  if (std::getenv("ZYL_BARE_X_CHILD") != nullptr) GTEST_SKIP();
  if (std::system("command -v Xvfb > /dev/null 2>&1 && command -v xdotool > /dev/null 2>&1") != 0)
    GTEST_SKIP() << "Xvfb or xdotool missing (scripts/install-deps.sh)";
  // The server picks a free display and writes its number to the file.
  const std::string folder = zyl::testing::Process_Output_Folder("bare_x");
  const std::string number = folder + "/display";
  std::remove(number.c_str());
  const std::string pid_text = Output_Of("Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3> '" + number +
                                         "' > /dev/null 2>&1 & echo $!");
  const pid_t server = static_cast<pid_t>(std::atoi(pid_text.c_str()));
  ASSERT_GT(server, 0);
  std::string display;
  for (int i = 0; i < 500 && display.empty(); ++i) {
    std::ifstream in(number);
    std::getline(in, display);
    if (display.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (display.empty()) {
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    FAIL() << "Xvfb gave no display";
  }
  const pid_t child = zyl::test_support::Spawn_Test_Case(
      "Bare_X_Focus_Test.OnTheServer", {"ZYL_BARE_X_CHILD=1", "QT_QPA_PLATFORM=xcb", "DISPLAY=:" + display});
  int status = -1;
  if (child > 0) waitpid(child, &status, 0);
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);
  ASSERT_GT(child, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the case on the X server failed (its output above)";
}

}  // namespace
}  // namespace zyl::platform
