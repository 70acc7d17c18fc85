#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/form.h"

namespace zyl::platform::ZYL_TEST_FILE {
namespace {

// Off screen only when asked for: a program started with no display must not fall back to drawing
// off screen, where its first dialog would wait for ever. It says what is missing and stops.
TEST(ApplicationDeathTest, WithoutADisplayTheLayerSaysSoAndStops) {
  // A fresh process: this one started Qt already.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        unsetenv("QT_QPA_PLATFORM");
        unsetenv("DISPLAY");
        setenv("WAYLAND_DISPLAY", "", 1);
        Application::instance();
        std::exit(0);
      },
      ::testing::ExitedWithCode(EXIT_FAILURE), "No display was found");
}

// While a long process runs, only its Cancel button takes the mouse. On a display the click comes to
// the window first, which hands it to the widget under it: the click on the allowed button arrives
// (it used to be stopped at the window, so Cancel could not be clicked in the running program), a
// click on another button of the same window does not.
TEST(Application, DuringAProcessAClickThroughTheWindowReachesOnlyTheAllowedButton) {
  Application::instance();
  auto form = std::make_unique<Form>(nullptr);
  form->set_bounds(0, 0, 400, 200);
  auto* cancel = new PushButton(form.get());
  cancel->set_parent(form.get());
  cancel->set_bounds(10, 10, 100, 30);
  auto* other = new PushButton(form.get());
  other->set_parent(form.get());
  other->set_bounds(200, 10, 100, 30);
  int cancels = 0, others = 0;
  cancel->on_click = [&](Component&) { ++cancels; };
  other->on_click = [&](Component&) { ++others; };
  form->show();
  Application::instance().process_messages();
  QWindow* window = form->native_widget()->windowHandle();
  ASSERT_NE(window, nullptr);
  const auto click_at = [&](QPoint at) {
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent* e = new QMouseEvent(type, at, window->mapToGlobal(at), Qt::LeftButton,
                                       type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                       Qt::NoModifier);
      QApplication::postEvent(window, e);
    }
    Application::instance().process_messages_allowing(cancel);
  };
  click_at(QPoint(60, 25));
  EXPECT_EQ(cancels, 1);
  click_at(QPoint(250, 25));
  EXPECT_EQ(others, 0);
}

}  // namespace
}  // namespace zyl::platform
