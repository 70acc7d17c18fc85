/*
 * Starts Qt on first use and puts the program's event loop, form lists, cursor, screen, clipboard
 * and drags on top of it. Application::instance() is the way in: it makes sure a QApplication
 * exists, and the screen size and clipboard calls go through it before they ask Qt for anything.
 * The form lists hold plain pointers, so a form has to leave them through remove_form before it is
 * freed. The modal host and the clock are borrowed pointers, with built-in ones standing in while
 * they are null.
 */
#include "platform/ui/application.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFont>
#include <QIcon>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWidget>
#include <QWindow>
#include <QPointer>
#include <QMimeData>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QStyleFactory>

#include "platform/ui/form.h"
#include "platform/ui/graphics.h"
#include "platform/ui/image_data.h"
#include "platform/ui/modal_host.h"
#include "platform/ui/qt_bridge.h"
#include "platform/ui/services.h"
#include "platform/ui/timer.h"

namespace zyl::platform {
namespace {

int g_ppi_x = 96;
int g_ppi_y = 96;

// The palette of the fixed desktop scheme, so that Qt's own widgets look alike on every machine.
QPalette fixed_palette() {
  QPalette p;
  p.setColor(QPalette::Window, to_qcolor(clBtnFace));
  p.setColor(QPalette::WindowText, to_qcolor(clWindowText));
  p.setColor(QPalette::Base, to_qcolor(clWindow));
  p.setColor(QPalette::AlternateBase, to_qcolor(clBtnFace));
  p.setColor(QPalette::Text, to_qcolor(clWindowText));
  p.setColor(QPalette::Button, to_qcolor(clBtnFace));
  p.setColor(QPalette::ButtonText, to_qcolor(clBtnText));
  p.setColor(QPalette::Highlight, to_qcolor(clHighlight));
  p.setColor(QPalette::HighlightedText, to_qcolor(clHighlightText));
  p.setColor(QPalette::ToolTipBase, to_qcolor(clInfoBk));
  p.setColor(QPalette::ToolTipText, to_qcolor(clInfoText));
  p.setColor(QPalette::Light, to_qcolor(clBtnHighlight));
  p.setColor(QPalette::Midlight, to_qcolor(cl3DLight));
  p.setColor(QPalette::Mid, to_qcolor(clBtnShadow));
  p.setColor(QPalette::Dark, to_qcolor(clBtnShadow));
  p.setColor(QPalette::Shadow, to_qcolor(cl3DDkShadow));
  // Setting a role without a group covers the disabled state too, so these three have to come
  // after the general colours or they would be overwritten.
  p.setColor(QPalette::Disabled, QPalette::Text, to_qcolor(clGrayText));
  p.setColor(QPalette::Disabled, QPalette::WindowText, to_qcolor(clGrayText));
  p.setColor(QPalette::Disabled, QPalette::ButtonText, to_qcolor(clGrayText));
  return p;
}

// A variable that is set but empty counts as not set.
bool env_set(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

QApplication* start_qt() {
  // A QApplication that already exists is used as it is, without the style, palette and font set
  // below.
  if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return existing;
  // Drawing off screen is for those who ask for it (tests set QT_QPA_PLATFORM=offscreen). A program
  // started with no display at all says so and stops: off screen, its first dialog would wait for an
  // answer nobody can give.
  if (!env_set("QT_QPA_PLATFORM") && !env_set("DISPLAY") && !env_set("WAYLAND_DISPLAY")) {
    std::fputs(
        "No display was found (neither DISPLAY nor WAYLAND_DISPLAY is set). Start the program in a "
        "desktop session, or set QT_QPA_PLATFORM to choose a display platform.\n",
        stderr);
    std::exit(EXIT_FAILURE);
  }
  // QApplication keeps referring to argc and argv for as long as it lives, so they are static
  // rather than locals of this call.
  static int argc = 1;
  static char name[] = "zyl";
  static char* argv[] = {name, nullptr};
  // Lives until the process ends: widgets may be freed during static destruction.
  auto* app = new QApplication(argc, argv);
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  QApplication::setPalette(fixed_palette());
  Font ui;
  QApplication::setFont(to_qfont(ui, 96));
  QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
  QApplication::setEffectEnabled(Qt::UI_AnimateMenu, false);
  QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, false);
  return app;
}

}  // namespace

Application::Application() : Component(nullptr) {}

Application& Application::instance() {
  // Qt has to be running before the Application is built. Later calls find the running
  // QApplication and return at once.
  start_qt();
  static Application* app = new Application;  // never freed: forms may outlive static destruction order
  return *app;
}

void Application::set_title(const std::string& t) {
  title_ = t;
  QApplication::setApplicationDisplayName(to_qstring(t));
}

bool Application::set_icon(const Icon& icon) {
  const ImageData* data = icon.image_data();
  // An empty icon leaves the one set before in place.
  if (data == nullptr || data->image.isNull()) return false;
  QApplication::setWindowIcon(QIcon(QPixmap::fromImage(data->image)));
  return true;
}

bool Application::has_icon() const {
  return !QApplication::windowIcon().isNull();
}

bool Application::save_icon(const std::string& path) const {
  const QIcon icon = QApplication::windowIcon();
  if (icon.isNull()) return false;
  const QList<QSize> sizes = icon.availableSizes();
  // An icon that lists no sizes of its own is drawn at 32 by 32; otherwise the last size listed is
  // taken.
  const QSize size = sizes.isEmpty() ? QSize(32, 32) : sizes.back();
  // The format follows the file name (".ico", ".png").
  return icon.pixmap(size).save(to_qstring(path));
}

namespace {

// Qt's translation of its own dialogs, less the one entry that would turn the whole program's
// layout right to left: the windows of the program keep theirs, and the dialogs are set to the
// language's direction one by one.
class Dialog_Translator final : public QTranslator {
 public:
  QString translate(const char* context, const char* source, const char* disambiguation, int n) const override {
    // A null string means "no translation here", so Qt ends up with the source text, which is not
    // "RTL", and the layout stays left to right.
    if (qstrcmp(source, "QT_LAYOUT_DIRECTION") == 0) return {};
    return QTranslator::translate(context, source, disambiguation, n);
  }
};

// The translator now installed, or null while Qt's dialogs show their built-in English. It is
// returned by reference so that set_dialog_language can replace it.
Dialog_Translator*& installed_dialog_translator() {
  static Dialog_Translator* translator = nullptr;
  return translator;
}

}  // namespace

void Application::set_dialog_language(const std::string& code) {
  if (code == dialog_language_) return;
  // Kept even when no translation can be loaded, because dialogs_right_to_left works from the code
  // alone. Asking for the same code again therefore does not try the load again.
  dialog_language_ = code;
  Dialog_Translator*& installed = installed_dialog_translator();
  // The old translation goes before the new one is tried, so a failed load leaves English and not
  // the previous language.
  if (installed != nullptr) {
    QCoreApplication::removeTranslator(installed);
    delete installed;
    installed = nullptr;
  }
  if (code.empty() || code == "en") return;
  auto* translator = new Dialog_Translator;
  // For "ar" this looks for "qtbase_ar" in the folder of Qt's own translations.
  if (!translator->load("qtbase_" + to_qstring(code), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return;
  }
  QCoreApplication::installTranslator(translator);
  installed = translator;
}

bool Application::dialogs_translated() const {
  return installed_dialog_translator() != nullptr;
}

bool Application::dialogs_right_to_left() const {
  return QLocale(to_qstring(dialog_language_)).textDirection() == Qt::RightToLeft;
}

void Application::set_style_sheet(const std::string& sheet) {
  style_sheet_ = sheet;
  qApp->setStyleSheet(to_qstring(sheet));
}

Form* Application::main_form() const {
  return main_form_.get();
}
void Application::set_main_form(Form* f) {
  main_form_ = f;
}

// Null when the active window belongs to none of the listed forms, as with one of Qt's own
// dialogs.
Form* Application::active_form() const {
  QWidget* w = QApplication::activeWindow();
  for (Form* f : forms_) {
    if (f->native_widget() == w) return f;
  }
  return nullptr;
}

void Application::add_form(Form* f) {
  // Adding a form twice keeps its first place, so the list stays oldest first.
  if (std::find(forms_.begin(), forms_.end(), f) == forms_.end()) forms_.push_back(f);
}

void Application::remove_form(Form* f) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), f), forms_.end());
  // The form must leave this list as well, since last_active_form calls methods on every pointer
  // it visits here until one fits.
  activation_order_.erase(std::remove(activation_order_.begin(), activation_order_.end(), f), activation_order_.end());
}

void Application::note_activated(Form* f) {
  // Taking the form out first keeps it in the list once: with A, B, C in order, activating A gives
  // B, C, A.
  activation_order_.erase(std::remove(activation_order_.begin(), activation_order_.end(), f), activation_order_.end());
  activation_order_.push_back(f);
}

Form* Application::last_active_form(const Form* except) const {
  // Walks from the latest activation back, passing over forms that have a parent, are hidden or
  // are being destroyed.
  for (auto it = activation_order_.rbegin(); it != activation_order_.rend(); ++it)
    if (*it != except && !(*it)->parent() && (*it)->visible() && !(*it)->destroying()) return *it;
  return nullptr;
}

void Application::process_messages() {
  // processEvents does not carry out deleteLater requests by itself, so they are sent here first;
  // otherwise a long operation would pile up objects waiting to be freed.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // User input is held back, not lost: it stays queued until events are next processed without
  // this flag.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

namespace {

// Drops the user's input except the mouse on one widget (and its children); notes the Escape key.
class Input_Gate : public QObject {
 public:
  explicit Input_Gate(QWidget* allowed) : allowed_(allowed) {}
  bool escape = false;

 protected:
  // Returning true drops the event for good. Paints, timers and the other types not listed pass
  // through, so the windows keep redrawing.
  bool eventFilter(QObject* target, QEvent* e) override {
    switch (e->type()) {
      case QEvent::KeyPress:
        // Noted before the key is dropped; process_messages_allowing hands the flag to its caller.
        if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) escape = true;
        return true;
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
      case QEvent::InputMethod:
      case QEvent::Close:
      case QEvent::ContextMenu:
      case QEvent::Wheel:
      case QEvent::DragEnter:
      case QEvent::DragMove:
      case QEvent::Drop:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
        return true;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove: {
        const auto* w = qobject_cast<QWidget*>(target);
        // On a display the window gets the mouse first and hands it to the widget under it: a click
        // over the allowed widget passes the window, or it would never reach the widget at all.
        if (!w && allowed_) w = widget_under(target, static_cast<QMouseEvent*>(e)->position().toPoint());
        // Passes the mouse just to the allowed widget and its children. With no allowed widget,
        // all of these mouse events are dropped.
        return !(allowed_ && w && (w == allowed_ || allowed_->isAncestorOf(w)));
      }
      default:
        return false;
    }
  }

 private:
  // The widget of the window at a point of the window, or nil.
  static QWidget* widget_under(QObject* window, QPoint at) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->windowHandle() != window) continue;
      QWidget* child = top->childAt(at);
      // childAt gives null where no child covers the point, and the window's own widget is then
      // the one hit.
      return child ? child : top;
    }
    return nullptr;
  }

  // Becomes null if an event handled during the pass destroys the widget, so the filter never
  // compares against a freed one.
  QPointer<QWidget> allowed_;
};

}  // namespace

bool Application::process_messages_allowing(const WinControl* allowed) {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // A hidden control lets nothing through, just like a null one.
  Input_Gate gate(allowed != nullptr && allowed->visible() ? allowed->native_widget() : nullptr);
  // A filter on the application object sees each event before its target does, so a single gate
  // covers all windows.
  qApp->installEventFilter(&gate);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  qApp->removeEventFilter(&gate);
  return gate.escape;
}

int Application::run() {
  // Cleared before the main form is shown, so a terminate called while it is showing still ends
  // the loop, whereas one from before run has no effect.
  terminated_ = false;
  if (Form* f = main_form()) {
    if (!f->visible()) f->show();
  }
  while (!terminated_) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return 0;
}

void Application::terminate() {
  // Just sets the flag: run leaves its loop once the current round of events returns.
  terminated_ = true;
}

void Application::beep() {
  // Counted before the handler is looked at, so beep_count covers silent beeps too. A handler
  // replaces the sound.
  ++beep_count_;
  if (on_beep) {
    on_beep();
    return;
  }
  QApplication::beep();
}

ModalHost& Application::modal_host() {
  static QtModalHost qt_host;
  return modal_host_ ? *modal_host_ : qt_host;
}

bool Application::dialogs_answerable() const {
  // A host that was set is taken to answer by itself; the built-in one needs a platform other than
  // "offscreen".
  return modal_host_ != nullptr || QGuiApplication::platformName() != "offscreen";
}

Clock& Application::clock() {
  static SystemClock system;
  return clock_ ? *clock_ : system;
}

void Application::set_clock(Clock* c) {
  clock_ = c;
  // Every timer of the process moves to the new clock.
  WindowTimer::rearm_all();
}

void Application::set_busy_cursor(Cursor c) {
  if (c == cursor_) return;
  // Qt stacks override cursors. Taking the old one off before setting the next keeps at most one
  // from here on the stack, so a single crDefault brings the normal cursor back.
  if (cursor_ != Cursor::crDefault) QApplication::restoreOverrideCursor();
  cursor_ = c;
  if (c != Cursor::crDefault)
    QApplication::setOverrideCursor(QCursor(c == Cursor::crHourGlass ? Qt::WaitCursor : Qt::ArrowCursor));
}

// --- screen ---

int Screen::width() {
  Application::instance();
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().width() : 1024;
}

int Screen::height() {
  Application::instance();
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().height() : 768;
}

Rect Screen::work_area() {
  Application::instance();
  QScreen* s = QGuiApplication::primaryScreen();
  // The available geometry leaves out desktop panels where the platform reports them; the fixed
  // size serves when there is no screen.
  return s ? from_qrect(s->availableGeometry()) : Rect{0, 0, 1024, 768};
}

int Screen::pixels_per_inch_x() {
  return g_ppi_x;
}
int Screen::pixels_per_inch_y() {
  return g_ppi_y;
}

void Screen::set_pixels_per_inch(int x, int y) {
  // Zero or a negative number leaves that axis as it was: (0, 120) changes the vertical density
  // alone.
  if (x > 0) g_ppi_x = x;
  if (y > 0) g_ppi_y = y;
}

// --- clipboard ---

std::string Clipboard::as_text() {
  Application::instance();
  return from_qstring(QGuiApplication::clipboard()->text());
}

void Clipboard::set_as_text(const std::string& text) {
  Application::instance();
  QGuiApplication::clipboard()->setText(to_qstring(text));
}

bool Clipboard::has_text() {
  Application::instance();
  const QMimeData* m = QGuiApplication::clipboard()->mimeData();
  // The clipboard may have no data object at all, which counts as no text.
  return m && m->hasText();
}

void Clipboard::clear() {
  Application::instance();
  QGuiApplication::clipboard()->clear();
}

// --- keyboard layout ---

namespace {
std::string& requested_layout() {
  static std::string id;
  return id;
}
}  // namespace

void KeyboardLayout::activate(const std::string& layout_id) {
  // Stored before the handler runs, so a handler that calls requested() sees the new layout.
  requested_layout() = layout_id;
  if (on_request()) on_request()(layout_id);
}

const std::string& KeyboardLayout::requested() {
  return requested_layout();
}

// Listeners assign their function to the returned reference. There is one slot, so a new handler
// replaces the old, and an empty one means nobody is told.
std::function<void(const std::string&)>& KeyboardLayout::on_request() {
  static std::function<void(const std::string&)> handler;
  return handler;
}

// --- drag ---

DragManager& DragManager::instance() {
  static DragManager manager;
  return manager;
}

// End a running drag with drop or cancel before calling this: the new source simply takes its
// place, and the old one gets no end_drag.
void DragManager::begin(Control& source) {
  source_ = &source;
  over_ = nullptr;
  accepted_ = false;
}

bool DragManager::move_over(Control& target, int x, int y) {
  if (!source_) return false;
  over_ = &target;
  // Refusal is the default; the target has to set this to true in drag_over.
  bool accept = false;
  target.drag_over(*source_.get(), x, y, accept);
  accepted_ = accept;
  return accept;
}

bool DragManager::drop(Control& target, int x, int y) {
  if (!source_) return false;
  ComponentRef<Control> source = source_;
  // The target is asked again at the drop point, so an answer from an earlier move does not count.
  const bool accept = move_over(target, x, y);
  // Cleared before the handlers run, so dragging() is already false inside them; the local copy
  // still names the source.
  source_ = nullptr;
  over_ = nullptr;
  if (accept) target.drag_drop(*source.get(), x, y);
  // The source gets the target when the drop was accepted and null when it was refused.
  if (source) source->end_drag(accept ? &target : nullptr, x, y);
  return accept;
}

void DragManager::cancel() {
  ComponentRef<Control> source = source_;
  // With the source cleared first, a cancel called from within end_drag finds no drag and does
  // nothing.
  source_ = nullptr;
  over_ = nullptr;
  if (source) source->end_drag(nullptr, 0, 0);
}

}  // namespace zyl::platform
