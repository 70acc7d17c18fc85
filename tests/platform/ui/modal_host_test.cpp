#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/menus.h"
#include "platform/ui/modal_host.h"

namespace zyl::platform::ZYL_TEST_FILE {
namespace {

class ModalTest : public ::testing::Test {
 protected:
  void SetUp() override { Application::instance().set_modal_host(&host); }
  void TearDown() override { Application::instance().set_modal_host(nullptr); }
  ScriptedModalHost host;
};

TEST_F(ModalTest, AModalFormIsAnsweredByItsScriptWhileShown) {
  Form form(nullptr);
  form.set_name("ASK_FORM");
  bool was_visible = false;
  host.on_form("ask_form", [&](Form& f) {
    was_visible = f.visible() && f.modal();
    return mrOk;
  });
  EXPECT_EQ(form.show_modal(), mrOk);
  EXPECT_TRUE(was_visible);
  EXPECT_FALSE(form.visible());
  EXPECT_FALSE(form.modal());
  EXPECT_TRUE(host.unexpected.empty());
}

TEST_F(ModalTest, ACloseQueryThatRefusesTurnsTheResultIntoCancel) {
  Form form(nullptr);
  form.set_name("GUARDED");
  int asked = 0;
  form.on_close_query = [&](Component&, bool& can) {
    ++asked;
    can = false;
  };
  host.on_form("GUARDED", [](Form& f) {
    f.set_modal_result(mrYes);
    return mrNone;
  });
  EXPECT_EQ(form.show_modal(), mrCancel);
  EXPECT_EQ(asked, 1);
}

TEST_F(ModalTest, MessagesTakeQueuedAnswersAndUnscriptedQuestionsAreRecorded) {
  host.answer_message(IDYES);
  ModalHost& h = Application::instance().modal_host();
  EXPECT_EQ(h.message_box("متأكد؟", "تأكيد", MB_YESNO | MB_ICONQUESTION | MB_RTLREADING), IDYES);
  EXPECT_EQ(h.message_box("Sure?", "Confirm", MB_OKCANCEL), IDCANCEL);
  EXPECT_EQ(h.message_box("Saved", "Info", MB_OK), IDOK);
  ASSERT_EQ(host.messages.size(), 3u);
  EXPECT_EQ(host.messages[0].text, "متأكد؟");
  EXPECT_EQ(host.unexpected.size(), 2u);

  Form unknown(nullptr);
  unknown.set_name("NOBODY_EXPECTS");
  EXPECT_EQ(unknown.show_modal(), mrCancel);
  EXPECT_EQ(host.unexpected.back(), "modal form NOBODY_EXPECTS");
}

TEST_F(ModalTest, FileDialogsAndPopupMenusTakeScriptedAnswers) {
  host.answer_file("/tmp/out.pdf");
  host.cancel_file();
  std::string path;
  EXPECT_TRUE(Application::instance().modal_host().save_file({}, path));
  EXPECT_EQ(path, "/tmp/out.pdf");
  EXPECT_FALSE(Application::instance().modal_host().open_file({}, path));

  PopupMenu menu(nullptr);
  int deleted = 0;
  menu.add("DELETE_ROW", "Delete row")->on_click = [&](Component&) { ++deleted; };
  menu.add("INSERT_ROW", "Insert row")->set_enabled(false);
  host.choose_menu_item("delete_row");
  host.choose_menu_item("INSERT_ROW");
  EXPECT_EQ(menu.popup(10, 10), "delete_row");
  EXPECT_EQ(menu.popup(10, 10), "INSERT_ROW");
  EXPECT_EQ(deleted, 1) << "a disabled item is not clicked";
}

TEST(FileDialogFilter, EachEntryNamesItsPatternsOnce) {
  struct Case {
    const char* given;
    const char* shown;
  };
  for (const Case c : {
           Case{"Text files (*.txt)|*.txt", "Text files (*.txt)"},
           Case{"Text files|*.txt", "Text files (*.txt)"},
           Case{"Text files (*.txt)|*.txt|All files (*.*)|*.*", "Text files (*.txt);;All files (*)"},
           Case{"Pictures (*.bmp;*.png)|*.bmp;*.png", "Pictures (*.bmp *.png)"},
           Case{"|*.csv", "*.csv (*.csv)"},
       }) {
    EXPECT_EQ(file_dialog_filter(c.given), c.shown) << c.given;
  }
}

// The open dialog lists a file by its filter's patterns in any case: "photo.png" and "scan.Jpg" under
// "*.PNG *.JPG" (the program's filters name extensions in capitals), a text file not.
TEST(Qt_Modal_Host, TheOpenDialogsPatternsMatchAnyCaseOfAnExtension) {
  Application::instance();
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("zyl_filter_case_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  for (const char* name : {"photo.png", "scan.Jpg", "notes.txt"}) std::ofstream(folder / name) << "x";
  QtModalHost qt;
  QStringList listed;
  int waited = 0;
  std::function<void()> read_and_close = [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    QAbstractItemView* view = dialog != nullptr ? dialog->findChild<QAbstractItemView*>("listView") : nullptr;
    if (view != nullptr && view->model() != nullptr) {
      const QModelIndex root = view->rootIndex();
      listed.clear();
      for (int r = 0; r < view->model()->rowCount(root); ++r) listed << view->model()->index(r, 0, root).data().toString();
      // The folder is read in the background: asked again until both pictures show or 5 s passed.
      if (listed.size() >= 2 || waited >= 5000) {
        dialog->reject();
        return;
      }
    }
    waited += 50;
    QTimer::singleShot(50, read_and_close);
  };
  QTimer::singleShot(50, read_and_close);
  FileDialogRequest req;
  req.initial_dir = folder.string();
  req.filter = "Pictures|*.PNG;*.JPG|ALL|*.*";
  std::string chosen;
  EXPECT_FALSE(qt.open_file(req, chosen));
  listed.sort();
  EXPECT_EQ(listed, (QStringList{"photo.png", "scan.Jpg"}));
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

// A form's menu in Arabic reads right to left: laid out so, and hanging to the left of the point it
// is opened at (the form's menu button), as the menu bar's branches do; in English it hangs to the right.
TEST(Qt_Modal_Host, APopupMenuHangsTowardsItsReadingDirection) {
  Application::instance();
  QtModalHost qt;
  for (const bool rtl : {true, false}) {
    PopupMenu menu(nullptr);
    menu.add("CLEAR", "&1 مسح الشاشة");
    menu.add("SAVE", "&2 حفظ إضافة");
    menu.set_right_to_left(rtl);
    QRect shown;
    Qt::LayoutDirection direction = Qt::LayoutDirectionAuto;
    QTimer::singleShot(0, [&] {
      if (QWidget* popup = QApplication::activePopupWidget()) {
        shown = popup->geometry();
        direction = popup->layoutDirection();
        popup->close();
      }
    });
    EXPECT_EQ(qt.popup_menu(menu, 400, 100), "");
    ASSERT_FALSE(shown.isNull()) << rtl;
    EXPECT_EQ(direction, rtl ? Qt::RightToLeft : Qt::LeftToRight);
    EXPECT_EQ(shown.top(), 100);
    if (rtl)
      EXPECT_EQ(shown.right() + 1, 400);
    else
      EXPECT_EQ(shown.left(), 400);
  }
}

}  // namespace
}  // namespace zyl::platform

namespace zyl::platform::ZYL_TEST_FILE {
namespace {

// The program's first window runs its modal loop over nothing: it shuts nothing out, so a window it
// opens later takes the user's keys and clicks. A modal form shown over a window on screen is
// application-modal; once it is done, the windows it shut out take input again (a search form
// closed over a voucher form left the voucher form deaf to keys and clicks).
TEST(Qt_Modal_Host, OnlyAFormOverAShownWindowShutsTheOthersOut) {
  Application::instance();
  QtModalHost qt;
  Form main(nullptr);
  Form later(nullptr);
  Form dialog(nullptr);
  Qt::WindowModality main_modality = Qt::ApplicationModal, dialog_modality = Qt::NonModal;
  bool later_blocked = true, blocked_by_dialog = false, blocked_after = true;
  QTimer::singleShot(0, [&] {
    main_modality = main.native_widget()->windowModality();
    later.show();
    later_blocked = QGuiApplication::modalWindow() != nullptr;
    QTimer::singleShot(0, [&] {
      dialog_modality = dialog.native_widget()->windowModality();
      blocked_by_dialog = QGuiApplication::modalWindow() != nullptr;
      dialog.set_modal_result(mrOk);
    });
    qt.run_modal(dialog);
    // As the form's own showing ends: hidden once its loop is over.
    if (dialog.visible()) dialog.set_visible(false);
    blocked_after = QGuiApplication::modalWindow() != nullptr;
    later.hide();
    main.set_modal_result(mrOk);
  });
  EXPECT_EQ(qt.run_modal(main), mrOk);
  EXPECT_EQ(main_modality, Qt::NonModal);
  EXPECT_FALSE(later_blocked);
  EXPECT_EQ(dialog_modality, Qt::ApplicationModal);
  EXPECT_TRUE(blocked_by_dialog);
  EXPECT_FALSE(blocked_after);
}

}  // namespace
}  // namespace zyl::platform

namespace zyl::platform::ZYL_TEST_FILE {
namespace {

// Whether some lock (another process's, or this process's own record lock) covers the byte: asked
// through an open-file-description lock, which conflicts with record locks even of this process.
// The probe's descriptor stays open: closing one would itself drop the process's record locks.
bool Byte_Locked(int probe_fd, off_t byte) {
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  probe.l_start = byte;
  probe.l_len = 1;
  return ::fcntl(probe_fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
}

// The embedded database holds a record lock on its file for as long as it is open, and such locks
// belong to the process: closing any descriptor of the file drops them all. A file dialog opened on
// the data folder must not read the files it lists, or the program loses its lock and another
// session ending believes itself the last one and removes the database's write-ahead log.
TEST(Qt_Modal_Host, AFileDialogOverTheDataFolderLeavesTheDatabasesLockInPlace) {
  Application::instance();
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("zyl_dialog_lock_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string db = (folder / "ZYLDATA.DB").string();
  {
    std::ofstream out(db, std::ios::binary);
    out << std::string("SQLite format 3\0", 16) << std::string(4096, '\x01');
  }
  const int held = ::open(db.c_str(), O_RDWR);
  const int probe = ::open(db.c_str(), O_RDWR);
  ASSERT_GE(held, 0);
  ASSERT_GE(probe, 0);
  struct flock shared {};
  shared.l_type = F_RDLCK;
  shared.l_whence = SEEK_SET;
  shared.l_start = 100;
  shared.l_len = 10;
  ASSERT_EQ(::fcntl(held, F_SETLK, &shared), 0);
  ASSERT_TRUE(Byte_Locked(probe, 100));

  QtModalHost qt;
  bool shown = false;
  std::function<void()> close_when_listed = [&] {
    if (QWidget* dialog = QApplication::activeModalWidget()) {
      shown = true;
      // The dialog lists the folder and reads what it shows before it is closed.
      QTimer::singleShot(1500, dialog, [dialog] { dialog->close(); });
      return;
    }
    QTimer::singleShot(50, close_when_listed);
  };
  QTimer::singleShot(50, close_when_listed);
  FileDialogRequest req;
  req.initial_dir = folder.string();
  req.filter = "ALL|*.*";
  std::string chosen;
  EXPECT_FALSE(qt.open_file(req, chosen));
  EXPECT_TRUE(shown);
  EXPECT_TRUE(Byte_Locked(probe, 100)) << "the dialog dropped the program's lock on the database";
  ::close(probe);
  ::close(held);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

}  // namespace
}  // namespace zyl::platform

namespace zyl::platform::ZYL_TEST_FILE {
namespace {

// The program's file dialog speaks the user's language: in Arabic its buttons and labels are Qt's
// Arabic ones and it reads right to left; back in English it is English again. (Qt's translations
// come with the system's package of them.)
TEST(Qt_Modal_Host, TheFileDialogShowsTheUsersLanguage) {
  Application& app = Application::instance();
  struct Seen {
    QString accept, cancel;
    Qt::LayoutDirection direction = Qt::LeftToRight;
  };
  auto save_dialog = [&] {
    Seen seen;
    QtModalHost qt;
    std::function<void()> read_and_close = [&] {
      if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
        for (QDialogButtonBox* box : dialog->findChildren<QDialogButtonBox*>()) {
          if (QPushButton* b = box->button(QDialogButtonBox::Save)) seen.accept = b->text();
          if (QPushButton* b = box->button(QDialogButtonBox::Cancel)) seen.cancel = b->text();
        }
        seen.direction = dialog->layoutDirection();
        dialog->reject();
        return;
      }
      QTimer::singleShot(20, read_and_close);
    };
    QTimer::singleShot(20, read_and_close);
    FileDialogRequest req;
    req.initial_dir = std::filesystem::temp_directory_path().string();
    req.filter = "PDF (*.PDF)|*.PDF";
    std::string chosen;
    EXPECT_FALSE(qt.save_file(req, chosen));
    return seen;
  };

  app.set_dialog_language("ar");
  ASSERT_TRUE(app.dialogs_translated()) << "Qt's Arabic translation (qt6-translations-l10n) is not installed";
  const Seen arabic = save_dialog();
  EXPECT_EQ(QString(arabic.accept).remove('&'), QString::fromUtf8("احفظ"));
  EXPECT_EQ(QString(arabic.cancel).remove('&'), QString::fromUtf8("ألغِ"));
  EXPECT_EQ(arabic.direction, Qt::RightToLeft);
  // The program's own windows keep their layout: only Qt's dialogs read right to left.
  EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);

  app.set_dialog_language("en");
  EXPECT_FALSE(app.dialogs_translated());
  const Seen english = save_dialog();
  EXPECT_EQ(QString(english.accept).remove('&'), "Save");
  EXPECT_EQ(english.direction, Qt::LeftToRight);
}

}  // namespace
}  // namespace zyl::platform
