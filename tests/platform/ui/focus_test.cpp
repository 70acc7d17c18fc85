#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/simulated_input.h"

namespace zyl::platform::ZYL_TEST_FILE {
namespace {

// A focusable box standing in for an edit: takes the focus on click and is a tab stop.
class Box : public WinControl {
 public:
  Box(Form* form, const std::string& name, int left) : WinControl(form) {
    set_name(name);
    set_parent(form);
    set_bounds(left, 10, 60, 22);
    set_tab_stop(true);
    set_focus_on_click(true);
  }
  bool refuse_exit = false;
  bool refuse_enter = false;
  int mouse_downs = 0;
  bool do_exit() override { return !refuse_exit && WinControl::do_exit(); }
  bool do_enter() override { return !refuse_enter && WinControl::do_enter(); }
  void mouse_down(MouseButton b, ShiftState s, int x, int y) override {
    ++mouse_downs;
    WinControl::mouse_down(b, s, x, y);
  }
};

class FocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::instance();
    form = std::make_unique<Form>(nullptr);
    form->set_client_size(300, 60);
    a = new Box(form.get(), "A", 10);
    b = new Box(form.get(), "B", 80);
    c = new Box(form.get(), "C", 150);
    form->show();
  }
  std::unique_ptr<Form> form;
  Box* a = nullptr;
  Box* b = nullptr;
  Box* c = nullptr;
};

TEST_F(FocusTest, ShowingAFormFocusesItsFirstTabStopAndTabMovesOn) {
  EXPECT_EQ(form->active_control(), a);
  simulate_key(*form, vk::kTab);
  EXPECT_EQ(form->active_control(), b);
  simulate_key(*form, vk::kTab, Shift::ssShift);
  EXPECT_EQ(form->active_control(), a);
  simulate_key(*form, vk::kTab, Shift::ssShift);
  EXPECT_EQ(form->active_control(), c) << "the tab order wraps round";
}

TEST_F(FocusTest, AControlRefusingItsExitKeepsTheFocusAgainstTabAndClick) {
  a->refuse_exit = true;
  simulate_key(*form, vk::kTab);
  EXPECT_EQ(form->active_control(), a);
  simulate_click(*b);
  EXPECT_EQ(form->active_control(), a);
  EXPECT_EQ(b->mouse_downs, 0) << "the click that could not move the focus is lost";
  a->refuse_exit = false;
  simulate_click(*b);
  EXPECT_EQ(form->active_control(), b);
  EXPECT_EQ(b->mouse_downs, 1);
}

TEST_F(FocusTest, ARefusedEntryMovesOnInTheDirectionOfTravel) {
  b->refuse_enter = true;
  simulate_key(*form, vk::kTab);
  EXPECT_EQ(form->active_control(), c);
  simulate_key(*form, vk::kTab, Shift::ssShift);
  EXPECT_EQ(form->active_control(), a);
}

TEST_F(FocusTest, WhenEveryControlRefusesEntryTheFormKeepsNoFocusInsteadOfLooping) {
  b->refuse_enter = true;
  c->refuse_enter = true;
  a->refuse_enter = true;
  EXPECT_FALSE(form->focus_control(b, true));
  EXPECT_EQ(form->active_control(), nullptr);
}

TEST_F(FocusTest, HidingOrFreeingTheFocusedControlTakesTheFocusAway) {
  form->focus_control(b, true);
  b->hide();
  EXPECT_EQ(form->active_control(), nullptr);
  form->focus_control(c, true);
  delete c;
  c = nullptr;
  EXPECT_EQ(form->active_control(), nullptr);
  simulate_key(*form, vk::kTab);
  EXPECT_EQ(form->active_control(), a) << "B is hidden, so Tab from nowhere lands on A";
}

// A form closed over the window left open gives that window the keyboard again, its focused control
// included: on a bare X server nobody else does, and the keys (Alt+1..5 among them) went nowhere.
// The window that was activated last before the closed one is chosen, not the first one made.
TEST_F(FocusTest, ClosingAFormActivatesTheWindowLeftOpenWithItsFocus) {
  form->focus_control(b, true);
  Form other(nullptr);
  other.set_client_size(200, 60);
  Box* x = new Box(&other, "X", 10);
  other.show();
  Form dialog(nullptr);
  dialog.set_client_size(200, 60);
  new Box(&dialog, "D", 10);
  // The main window activated again, then the dialog over it.
  form->activate();
  dialog.show();
  Application::instance().process_messages();
  ASSERT_EQ(Application::instance().active_form(), &dialog);
  dialog.close();
  Application::instance().process_messages();
  EXPECT_EQ(Application::instance().active_form(), form.get());
  EXPECT_TRUE(b->focused());
  // Closing the main window's last partner leaves the other window active in turn.
  other.activate();
  Application::instance().process_messages();
  form->hide();
  Application::instance().process_messages();
  EXPECT_EQ(Application::instance().active_form(), &other);
  EXPECT_TRUE(x->focused());
}

}  // namespace
}  // namespace zyl::platform
