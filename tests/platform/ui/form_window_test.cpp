#include <memory>

#include <gtest/gtest.h>

#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/modal_host.h"

#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace zyl::platform::ZYL_TEST_FILE {
namespace {

// The desktop's own moves and drags reach the window as Qt events; these tests make them on the
// native window as the window manager would.

TEST(FormWindowTest, AWindowTheUserMovedStaysThereWhenTheProgramResizesIt) {
  Application::instance();
  Form form(nullptr);
  form.set_bounds(10, 10, 300, 200);
  form.show();
  const Rect frame = form.frame_extents();
  QWidget* window = form.native_widget();
  window->setGeometry(QRect(QPoint(200 + frame.left, 150 + frame.top), window->size()));
  Application::instance().process_messages();
  EXPECT_EQ(form.left(), 200);
  EXPECT_EQ(form.top(), 150);
  form.set_width(350);
  form.set_client_size(300, 250);
  EXPECT_EQ(form.left(), 200);
  EXPECT_EQ(form.top(), 150);
  EXPECT_EQ(form.native_widget()->geometry().topLeft(), QPoint(200 + frame.left, 150 + frame.top));
  EXPECT_EQ(form.native_widget()->height(), 250);
}

TEST(FormWindowTest, OnlySizeableBordersLetTheUserChangeTheSize) {
  Application::instance();
  struct Case {
    FormBorderStyle style;
    bool sizeable;
  };
  for (const Case c : {Case{FormBorderStyle::bsSizeable, true}, Case{FormBorderStyle::bsSizeToolWin, true},
                       Case{FormBorderStyle::bsDialog, false}, Case{FormBorderStyle::bsSingle, false},
                       Case{FormBorderStyle::bsToolWindow, false}, Case{FormBorderStyle::bsNone, false}}) {
    SCOPED_TRACE(static_cast<int>(c.style));
    Form form(nullptr);
    form.set_border_style(c.style);
    form.set_client_size(300, 200);
    form.show();
    // The user drags the frame.
    form.native_widget()->resize(420, 330);
    Application::instance().process_messages();
    if (c.sizeable) {
      EXPECT_EQ(form.client_width(), 420);
      EXPECT_EQ(form.client_height(), 330);
    } else {
      EXPECT_EQ(form.native_widget()->size(), QSize(300, 200));
      EXPECT_EQ(form.client_width(), 300);
      EXPECT_EQ(form.client_height(), 200);
    }
    // The program may always set a size; a form made sizeable again can be dragged again.
    form.set_client_size(250, 150);
    EXPECT_EQ(form.native_widget()->size(), QSize(250, 150));
    form.set_border_style(FormBorderStyle::bsSizeable);
    form.native_widget()->resize(260, 170);
    Application::instance().process_messages();
    EXPECT_EQ(form.client_width(), 260);
  }
}

// A dialog's frame (the message boxes, the log-in) and a tool window's offer no minimise and no
// maximise button; a sizeable window keeps them.
TEST(FormWindowTest, DialogFramesOfferNoMinimiseOrMaximiseButton) {
  Application::instance();
  for (const auto& [style, buttons] : {std::pair{FormBorderStyle::bsDialog, false},
                                       std::pair{FormBorderStyle::bsToolWindow, false},
                                       std::pair{FormBorderStyle::bsSizeable, true}}) {
    SCOPED_TRACE(static_cast<int>(style));
    Form form(nullptr);
    form.set_border_style(style);
    const Qt::WindowFlags flags = form.native_widget()->windowFlags();
    EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), buttons);
    EXPECT_EQ(flags.testFlag(Qt::WindowMaximizeButtonHint), buttons);
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  }
}

// Without a window manager a dialog has no frame to set it apart: the one opened over another dialog
// (the first password over the log-in, a message over either) goes below it, or above it when the
// screen has no room below; a dialog over a plain window stays where it was put.
TEST(FormWindowTest, ADialogDoesNotCoverTheDialogBeneathIt) {
  Application::instance();
  const Rect work = Screen::work_area();
  const int centred = work.top + (work.height() - 150) / 2;
  struct Case {
    const char* what;
    FormBorderStyle beneath;
    int beneath_top, beneath_height;  // the dialog beneath, over the centre of the screen
    int expect;                       // -1 above the one beneath, 1 below it, 0 in its centred place
  };
  for (const Case& c : {Case{"below", FormBorderStyle::bsDialog, centred - 100, 200, 1},
                        Case{"above", FormBorderStyle::bsDialog, centred - 20, work.bottom - centred, -1},
                        Case{"over a plain window", FormBorderStyle::bsSizeable, centred - 100, 200, 0}}) {
    SCOPED_TRACE(c.what);
    Form first(nullptr);
    first.set_border_style(c.beneath);
    first.set_bounds(work.left + 100, c.beneath_top, 300, c.beneath_height);
    first.show();
    Form second(nullptr);
    second.set_border_style(FormBorderStyle::bsDialog);
    second.set_bounds(0, 0, 280, 150);
    second.set_position(Position::poScreenCenter);
    second.show();
    if (c.expect > 0) {
      EXPECT_EQ(second.top(), first.top() + first.height());
    } else if (c.expect < 0) {
      EXPECT_EQ(second.top() + second.height(), first.top());
    } else {
      EXPECT_EQ(second.top(), centred);
    }
  }
}

// The program's other windows (a report's criteria, its preview, the forms of the menu) belong to
// the main window: each is tied to it (its transient parent), as a dialog, which is what an X11
// window manager reads, so a click on the main window's menu does not bury them. A sizeable one
// keeps its maximise button. A modal form belongs to the window it was raised over; the windows
// shown before the main window (the log-in) and the main window itself stand alone.
TEST(FormWindowTest, TheProgramsOtherWindowsAreTiedToTheMainWindow) {
  Application& app = Application::instance();
  Form login(nullptr);
  login.set_border_style(FormBorderStyle::bsDialog);
  login.show();
  EXPECT_EQ(login.tied_to(), nullptr);
  login.hide();

  Form main(nullptr);
  main.set_bounds(0, 0, 800, 600);
  app.set_main_form(&main);
  main.show();
  Form criteria(nullptr);
  criteria.set_bounds(100, 100, 400, 300);
  criteria.show();
  EXPECT_EQ(main.tied_to(), nullptr);
  EXPECT_EQ(criteria.tied_to(), &main);
  ASSERT_NE(criteria.native_widget()->windowHandle(), nullptr);
  EXPECT_EQ(criteria.native_widget()->windowHandle()->transientParent(), main.native_widget()->windowHandle());
  EXPECT_EQ(criteria.native_widget()->windowType(), Qt::Dialog);
  EXPECT_TRUE(criteria.native_widget()->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(criteria.left(), 100);
  EXPECT_EQ(criteria.top(), 100);

  QtModalHost qt;
  Form message(nullptr);
  message.set_border_style(FormBorderStyle::bsDialog);
  Form* message_tied_to = nullptr;
  QTimer::singleShot(0, [&] {
    message_tied_to = message.tied_to();
    message.set_modal_result(mrOk);
  });
  EXPECT_EQ(qt.run_modal(message), mrOk);
  EXPECT_EQ(message_tied_to, &criteria);
  app.set_main_form(nullptr);
}

}  // namespace
}  // namespace zyl::platform
