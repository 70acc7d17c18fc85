// The menu bar (branches at any depth, states, right to left, clicks on the bar) and the window-state
// question a form may answer (a window that refuses to be restored stays maximised).

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>

#include "platform/ui/application.h"
#include "platform/ui/edits.h"
#include "platform/ui/form.h"
#include "platform/ui/graphics.h"
#include "platform/ui/menus.h"
#include "platform/ui/simulated_input.h"
#include "text_ink.h"

namespace zyl::platform::ZYL_TEST_FILE {
namespace {

struct MenuFixture : ::testing::Test {
  void SetUp() override {
    Application::instance();
    form = new Form(nullptr);
    form->set_bounds(0, 0, 500, 300);
    bar = new MainMenu(form);
    bar->set_parent(form);
    MenuItem* file = bar->add("FILE", "&1 File");
    open = file->add("OPEN", "&1 Open");
    open->on_click = [this](Component&) { clicks.push_back("OPEN"); };
    file->add("SEP", "-");
    MenuItem* recent = file->add("RECENT", "&2 Recent");
    MenuItem* last = recent->add("LAST", "&1 Last");
    last->on_click = [this](Component&) { clicks.push_back("LAST"); };
    MenuItem* locked = recent->add("LOCKED", "&2 Locked");
    locked->set_enabled(false);
    locked->on_click = [this](Component&) { clicks.push_back("LOCKED"); };
    MenuItem* hidden = bar->add("HIDDEN", "Hidden");
    hidden->set_visible(false);
    hidden->add("UNDER_HIDDEN", "Under")->on_click = [this](Component&) { clicks.push_back("UNDER_HIDDEN"); };
    MenuItem* tools = bar->add("TOOLS", "&2 Tools");
    tools->add("ABOUT", "&1 About")->on_click = [this](Component&) { clicks.push_back("ABOUT"); };
    bar->rebuild();
    form->show();
  }
  void TearDown() override { delete form; }
  Form* form = nullptr;
  MainMenu* bar = nullptr;
  MenuItem* open = nullptr;
  std::vector<std::string> clicks;
};

TEST_F(MenuFixture, ShownEntriesAndChoosingItemsAtAnyDepth) {
  ASSERT_EQ(bar->shown_count(), 2);
  EXPECT_EQ(bar->shown_name(0), "FILE");
  EXPECT_EQ(bar->shown_caption(1), "&2 Tools");
  EXPECT_EQ(bar->top(), 0);
  EXPECT_EQ(bar->width(), form->client_width());
  EXPECT_GT(bar->height(), 10);

  EXPECT_TRUE(bar->choose("open"));
  EXPECT_TRUE(bar->choose("LAST"));
  EXPECT_TRUE(bar->choose("ABOUT"));
  // Disabled, under a hidden branch, a branch itself, unknown: nothing runs.
  for (const char* refused : {"LOCKED", "UNDER_HIDDEN", "RECENT", "NOTHING"}) EXPECT_FALSE(bar->choose(refused)) << refused;
  EXPECT_EQ(clicks, (std::vector<std::string>{"OPEN", "LAST", "ABOUT"}));

  // A change shows after the rebuild; an item freed by its own click's rebuild is not touched again.
  open->set_caption("&1 Open again");
  open->on_click = [this](Component&) {
    clicks.push_back("REBUILT");
    bar->find_item("TOOLS")->set_visible(false);
    bar->rebuild();
  };
  bar->rebuild();
  EXPECT_TRUE(bar->choose("OPEN"));
  EXPECT_EQ(bar->shown_count(), 1);
  EXPECT_EQ(clicks.back(), "REBUILT");
}

TEST_F(MenuFixture, AClickOnTheBarOpensTheBranchFromTheReadingEdge) {
  for (const bool rtl : {false, true}) {
    bar->set_right_to_left(rtl);
    const Rect first = bar->shown_rect(0), second = bar->shown_rect(1);
    if (rtl) {
      EXPECT_GT(first.left, second.left);
      EXPECT_GT(first.right, bar->client_width() - 20);
    } else {
      EXPECT_LT(first.left, second.left);
      EXPECT_LT(first.left, 20);
    }
    simulate_click(*bar, (first.left + first.right) / 2, (first.top + first.bottom) / 2);
    EXPECT_EQ(bar->open_branch(), "FILE");
    EXPECT_EQ(bar->open_branch_captions(), (std::vector<std::string>{"&1 Open", "-", "&2 Recent"}));
    // The branch writes its items from its reading edge: the short "1 Open" stands on that side of
    // the branch's middle (the wider "2 Recent" sets the branch's width).
    QMenu* branch = nullptr;
    for (QAction* entry : static_cast<QMenuBar*>(bar->native_widget())->actions())
      if (QMenu* m = entry->menu(); m != nullptr && m->isVisible()) branch = m;
    ASSERT_NE(branch, nullptr);
    const QImage shot = branch->grab().toImage();
    if (const char* out = std::getenv("ZYL_TEST_OUTPUT")) {
      std::filesystem::create_directories(out);
      shot.save(QString::fromStdString(std::string(out) + "/menu_branch_" + (rtl ? "rtl" : "ltr") + ".png"));
    }
    const QRect row = branch->actionGeometry(branch->actions().value(0));
    const auto [ink_from, ink_to] = zyl::testing::Ink_Columns(shot, row);
    ASSERT_GE(ink_from, 0) << "no text drawn in the branch";
    if (rtl)
      EXPECT_GT(ink_from + ink_to, shot.width()) << "ink from " << ink_from << " to " << ink_to << " of " << shot.width();
    else
      EXPECT_LT(ink_from + ink_to, shot.width()) << "ink from " << ink_from << " to " << ink_to << " of " << shot.width();
    if (rtl) {
      if (const char* out = std::getenv("ZYL_TEST_OUTPUT")) {
        Bitmap shot;
        if (render_control(*form, shot)) shot.save_to_file(std::string(out) + "/menu_bar_rtl.png");
      }
    }
    simulate_key(*form, vk::kEscape);
    bar->rebuild();
  }
}

// Forms are windows of their own: Alt and a main-menu mnemonic typed in another form's box opens
// the main window's branch and types nothing.
TEST_F(MenuFixture, AltAndAMnemonicInAnotherFormOpensTheMainMenu) {
  Application::instance().set_main_form(form);
  Form other(nullptr);
  other.set_bounds(100, 100, 300, 200);
  auto* box = new Edit(&other);
  box->set_parent(&other);
  other.show();
  other.focus_control(box, true);

  simulate_key(*box, '2', ShiftState(Shift::ssAlt), "2");
  EXPECT_EQ(bar->open_branch(), "TOOLS");
  EXPECT_EQ(box->text(), "");
  simulate_key(*form, vk::kEscape);
  bar->rebuild();

  // Alt with a key no entry has types nothing either: Alt keys are commands, not text.
  simulate_key(*box, '7', ShiftState(Shift::ssAlt), "7");
  EXPECT_EQ(bar->open_branch(), "");
  EXPECT_EQ(box->text(), "");
  simulate_key(*box, '7', ShiftState(), "7");
  EXPECT_EQ(box->text(), "7");
  Application::instance().set_main_form(nullptr);
}

TEST(WindowState, AWindowThatRefusesRestoreStaysMaximised) {
  Application::instance();
  for (const bool refuse : {false, true}) {
    Form form(nullptr);
    form.set_bounds(0, 0, 400, 300);
    std::vector<WindowState> asked;
    if (refuse)
      form.on_window_state_query = [&](Form&, WindowState to) {
        asked.push_back(to);
        return to != WindowState::wsNormal;
      };
    form.show();
    form.set_window_state(WindowState::wsMaximized);
    Application::instance().process_messages();
    simulate_window_state(form, WindowState::wsNormal);
    Application::instance().process_messages();
    EXPECT_EQ(form.window_state(), refuse ? WindowState::wsMaximized : WindowState::wsNormal);
    if (refuse) {
      // Qt may report the one change more than once; each report asks.
      ASSERT_FALSE(asked.empty());
      for (const WindowState s : asked) EXPECT_EQ(s, WindowState::wsNormal);
    }
  }
}

}  // namespace
}  // namespace zyl::platform
