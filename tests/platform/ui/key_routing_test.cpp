/*
 * Follows simulated keys through a form with key preview to the control that has the focus. The
 * form sees a key down first and can stop it by setting the key to zero; otherwise the focused
 * control gets it next. Form, grid and boxes write to one shared log, so its order shows who was
 * asked and when. The last test uses plain controls, where Tab moves the focus before any key down
 * handler runs.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/simulated_input.h"

namespace zyl::platform::ZYL_TEST_FILE {
namespace {

std::vector<std::string> g_log;

class LoggingBox : public WinControl {
 public:
  LoggingBox(Component* owner, WinControl* parent, const std::string& name, int left) : WinControl(owner) {
    set_name(name);
    set_parent(parent);
    set_bounds(left, 5, 50, 20);
    set_tab_stop(true);
    // Data controls want every key: the form decides what Tab and Enter do.
    set_wants(WantKey::wkAllKeys, true);
  }
  void key_down(std::uint16_t& key, ShiftState s) override {
    g_log.push_back(name() + " down " + std::to_string(key));
    WinControl::key_down(key, s);
  }
  void key_press(char32_t& ch) override {
    g_log.push_back(name() + " press " + std::to_string(static_cast<unsigned>(ch)));
  }
  void key_up(std::uint16_t& key, ShiftState) override {
    g_log.push_back(name() + " up " + std::to_string(key));
  }
};

// A container that handles the arrow keys for the controls inside it, as grids do.
class GridLike : public LoggingBox {
 public:
  using LoggingBox::LoggingBox;
  // A false answer lets the form go on to the next parent; a key that nobody takes reaches the
  // focused control.
  bool handle_the_key(std::uint16_t key) {
    if (key != vk::kDown && key != vk::kUp) return false;
    g_log.push_back(name() + " handles " + std::to_string(key));
    return true;
  }
};

// A form whose key preview walks from the focused control up through its parents offering the key
// to a grid, and turns Tab and Enter into moves through the tab order, as the framework's forms do.
class RoutingForm : public Form {
 public:
  explicit RoutingForm() : Form(nullptr) { set_key_preview(true); }
  bool consume_f2 = false;
  void key_down(std::uint16_t& key, ShiftState shift) override {
    g_log.push_back("form down " + std::to_string(key));
    if (key == vk::f(2) && consume_f2) {
      key = 0;
      return;
    }
    // The walk begins at the focused control itself, so a grid that has the focus is offered the
    // key too.
    for (Control* c = active_control(); c; c = c->parent()) {
      if (auto* grid = dynamic_cast<GridLike*>(c); grid && grid->handle_the_key(key)) {
        key = 0;
        return;
      }
    }
    // Shift reverses the direction, and a key held with Ctrl is left alone. The key is zeroed
    // whether or not the focus moved, so the control gets no key down.
    if ((key == vk::kTab || key == vk::kReturn) && !shift.has(Shift::ssCtrl)) {
      select_next(active_control(), !shift.has(Shift::ssShift), true);
      key = 0;
    }
  }
  void key_press(char32_t& ch) override {
    g_log.push_back("form press " + std::to_string(static_cast<unsigned>(ch)));
  }
};

class KeyRoutingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::instance();
    g_log.clear();
    form = std::make_unique<RoutingForm>();
    form->set_client_size(400, 80);
    first = new LoggingBox(form.get(), form.get(), "first", 5);
    grid = new GridLike(form.get(), form.get(), "grid", 60);
    grid->set_bounds(60, 5, 200, 60);
    // Owned by the form but parented to the grid, so the walk up from cell meets the grid.
    cell = new LoggingBox(form.get(), grid, "cell", 5);
    last = new LoggingBox(form.get(), form.get(), "last", 300);
    form->show();
    g_log.clear();
  }
  std::unique_ptr<RoutingForm> form;
  LoggingBox* first = nullptr;
  GridLike* grid = nullptr;
  LoggingBox* cell = nullptr;
  LoggingBox* last = nullptr;
};

TEST_F(KeyRoutingTest, KeyPreviewSeesEveryKeyBeforeTheControlInThePlatformsOrder) {
  simulate_key(*form, 'A', {}, "a");
  // 65 is the key code of A, 97 the character a. RoutingForm does not override key_up, so the
  // release logs no form line.
  EXPECT_EQ(g_log, (std::vector<std::string>{"form down 65", "first down 65", "form press 97",
                                             "first press 97", "first up 65"}));
}

TEST_F(KeyRoutingTest, AKeyThePreviewConsumesNeverReachesTheControl) {
  form->consume_f2 = true;
  simulate_key(*form, vk::f(2));
  // Zeroing the key cancels only the key down; the release still goes to the focused control.
  EXPECT_EQ(g_log, (std::vector<std::string>{"form down 113", "first up 113"}));
}

TEST_F(KeyRoutingTest, TheGridAroundTheFocusedControlIsOfferedTheKeyFirst) {
  form->focus_control(cell, true);
  g_log.clear();
  simulate_key(*form, vk::kDown);
  EXPECT_EQ(g_log, (std::vector<std::string>{"form down 40", "grid handles 40", "cell up 40"}));
  g_log.clear();
  // The grid declines Right (39), so cell gets its key down this time.
  simulate_key(*form, vk::kRight);
  EXPECT_EQ(g_log, (std::vector<std::string>{"form down 39", "cell down 39", "cell up 39"}));
}

TEST_F(KeyRoutingTest, TabAndEnterMoveThroughTheTabOrderIncludingNestedControls) {
  // The focus starts on first and the order is first, grid, cell, last: a parent comes before the
  // controls inside it, and Shift+Tab from last goes back to cell.
  simulate_key(*form, vk::kReturn);
  EXPECT_EQ(form->active_control(), grid);
  simulate_key(*form, vk::kTab);
  EXPECT_EQ(form->active_control(), cell);
  simulate_key(*form, vk::kReturn);
  EXPECT_EQ(form->active_control(), last);
  simulate_key(*form, vk::kTab, Shift::ssShift);
  EXPECT_EQ(form->active_control(), cell);
}

TEST(KeyRouting, WithoutWantingTabAControlLeavesTabToTheFormBeforeAnyKeyDown) {
  Application::instance();
  g_log.clear();
  Form form(nullptr);
  form.set_key_preview(true);
  form.on_key_down = [](Component&, std::uint16_t& key, ShiftState) {
    g_log.push_back("preview " + std::to_string(key));
  };
  // Unlike LoggingBox, these controls do not ask for wkAllKeys, which is why Tab stays with the
  // form.
  auto* one = new WinControl(&form);
  one->set_parent(&form);
  one->set_tab_stop(true);
  one->set_bounds(0, 0, 10, 10);
  auto* two = new WinControl(&form);
  two->set_parent(&form);
  two->set_tab_stop(true);
  two->set_bounds(20, 0, 10, 10);
  form.show();
  ASSERT_EQ(form.active_control(), one);
  simulate_key(form, vk::kTab);
  EXPECT_EQ(form.active_control(), two);
  EXPECT_TRUE(g_log.empty()) << "the form used Tab as a dialog key before any key down ran";
}

}  // namespace
}  // namespace zyl::platform
