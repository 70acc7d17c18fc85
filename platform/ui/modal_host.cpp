#include "platform/ui/modal_host.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFontDialog>
#include <QMenu>
#include <QMessageBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <QWidget>

#include "platform/ui/application.h"
#include "platform/ui/component.h"
#include "platform/ui/form.h"
#include "platform/ui/menus.h"
#include "platform/ui/qt_bridge.h"

namespace zyl::platform {
namespace {

QString qt_filter(const std::string& filter) {
  return to_qstring(file_dialog_filter(filter));
}

QWidget* dialog_parent() {
  Form* f = Application::instance().active_form();
  return f ? f->native_widget() : nullptr;
}

void fill_menu(QMenu& qmenu, MenuItem& parent, std::string& chosen) {
  for (int i = 0; i < parent.count(); ++i) {
    MenuItem* item = parent.item(i);
    if (!item->visible()) continue;
    if (item->is_separator()) {
      qmenu.addSeparator();
      continue;
    }
    if (item->count() > 0) {
      QMenu* sub = qmenu.addMenu(to_qstring(item->caption()));
      sub->setEnabled(item->enabled());
      set_menu_direction(*sub, qmenu.layoutDirection() == Qt::RightToLeft);
      fill_menu(*sub, *item, chosen);
      continue;
    }
    QAction* a = qmenu.addAction(to_qstring(item->caption()));
    a->setEnabled(item->enabled());
    a->setCheckable(item->checked());
    a->setChecked(item->checked());
    if (item->short_cut() != 0)
      a->setShortcut(QKeySequence(to_qstring(short_cut_to_text(item->short_cut()))));
    const std::string name = item->name();
    QObject::connect(a, &QAction::triggered, a, [&chosen, name] { chosen = name; });
  }
}

}  // namespace

std::string file_dialog_filter(const std::string& filter) {
  const QStringList parts = to_qstring(filter).split('|');
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1].trimmed();
    patterns.replace(';', ' ');
    patterns.replace("*.*", "*");
    // Descriptions usually name their patterns already ("Text files (*.txt)"). Qt reads the patterns
    // from the bracket that ends the entry, so that bracket is replaced by the real patterns rather
    // than followed by them a second time.
    QString description = parts[i].trimmed();
    if (description.endsWith(')')) {
      const qsizetype open = description.lastIndexOf('(');
      if (open >= 0) description = description.left(open).trimmed();
    }
    out << (description.isEmpty() ? patterns : description) + " (" + patterns + ")";
  }
  return from_qstring(out.join(";;"));
}

// --- the host that shows Qt's dialogs ---

namespace {

// The window the user goes back to once a modal form is done: the one that was active when it was
// shown (normally the form that raised it), else the newest other window on the screen.
Form* Return_Window(const Form& modal) {
  if (Form* active = Application::instance().active_form(); active && active != &modal) return active;
  const std::vector<Form*>& forms = Application::instance().forms();
  for (auto it = forms.rbegin(); it != forms.rend(); ++it)
    if (*it != &modal && (*it)->visible() && !(*it)->parent() && !(*it)->modal()) return *it;
  return nullptr;
}

}  // namespace

int QtModalHost::run_modal(Form& form) {
  ComponentRef<Form> alive(&form);
  ComponentRef<Form> back_to(Return_Window(form));
  form.begin_modal();
  // A modal form shuts out the windows already on screen. The first window of the program (its
  // main window, after the log-in dialogs closed) has none to shut out, and the forms it opens
  // later are windows of their own that must take the user's keys and clicks: it runs its loop
  // without modality.
  bool others_shown = false;
  for (Form* other : Application::instance().forms())
    if (other != &form && other->visible()) others_shown = true;
  if (others_shown) form.native_widget()->setWindowModality(Qt::ApplicationModal);
  form.show();
  while (alive && !form.modal_finished()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  if (!alive) return mrCancel;
  // Qt reads a window's modality when it is shown and hidden: a window made non-modal while still on
  // screen stays registered as modal once hidden, and the windows it shut out never take input
  // again. So a modal form is hidden first.
  if (others_shown && form.visible()) form.set_visible(false);
  form.native_widget()->setWindowModality(Qt::NonModal);
  form.end_modal();
  // Without a window manager nobody hands the focus back when a window goes: the keys would go to
  // whatever window lies under the pointer (mostly the main window, where Esc asks to leave). The
  // window the user came from takes it back, with the control that had its focus.
  if (!form.visible() && back_to && back_to->visible()) back_to->activate();
  return form.modal_result();
}

int QtModalHost::message_box(const std::string& text, const std::string& caption, unsigned flags) {
  QMessageBox box(dialog_parent());
  box.setText(to_qstring(text));
  box.setWindowTitle(to_qstring(caption));
  if (flags & (MB_RTLREADING | MB_RIGHT)) box.setLayoutDirection(Qt::RightToLeft);
  switch (flags & 0xF0) {
    case MB_ICONHAND:
      box.setIcon(QMessageBox::Critical);
      break;
    case MB_ICONQUESTION:
      box.setIcon(QMessageBox::Question);
      break;
    case MB_ICONEXCLAMATION:
      box.setIcon(QMessageBox::Warning);
      break;
    case MB_ICONASTERISK:
      box.setIcon(QMessageBox::Information);
      break;
    default:
      break;
  }
  struct Choice {
    QMessageBox::StandardButton button;
    int answer;
  };
  std::vector<Choice> choices;
  switch (flags & 0xF) {
    case MB_OKCANCEL:
      choices = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
      break;
    case MB_ABORTRETRYIGNORE:
      choices = {
          {QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
      break;
    case MB_YESNOCANCEL:
      choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
      break;
    case MB_YESNO:
      choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
      break;
    case MB_RETRYCANCEL:
      choices = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
      break;
    default:
      choices = {{QMessageBox::Ok, IDOK}};
      break;
  }
  QMessageBox::StandardButtons buttons;
  for (const auto& c : choices) buttons |= c.button;
  box.setStandardButtons(buttons);
  const size_t def = (flags & MB_DEFBUTTON3) ? 2 : (flags & MB_DEFBUTTON2) ? 1 : 0;
  if (def < choices.size()) box.setDefaultButton(choices[def].button);
  ComponentRef<Form> back_to(Application::instance().active_form());
  const int r = box.exec();
  if (back_to && back_to->visible()) back_to->activate();
  for (const auto& c : choices) {
    if (r == c.button) return c.answer;
  }
  return choices.size() == 1 ? IDOK : IDCANCEL;
}

namespace {

// Icons and type names from a file's name alone. The stock provider reads the first bytes of every
// file it lists to learn its kind; opening and closing the database file that way drops the record
// locks the embedded engine holds on it (such locks belong to the process, and any close of the
// file releases them all), after which another session that ends takes itself for the last one and
// removes the database's write-ahead log under this one.
class Name_Only_Icon_Provider final : public QAbstractFileIconProvider {
 public:
  QIcon icon(IconType type) const override { return stock_.icon(type); }
  QIcon icon(const QFileInfo& info) const override {
    return stock_.icon(info.isDir() ? QAbstractFileIconProvider::Folder : QAbstractFileIconProvider::File);
  }
  QString type(const QFileInfo& info) const override {
    if (info.isDir()) return QStringLiteral("Folder");
    return info.suffix().isEmpty() ? QStringLiteral("File") : info.suffix().toUpper() + QStringLiteral(" File");
  }

 private:
  QFileIconProvider stock_;
};

// The layer's own file dialog (never the desktop's, which would list the folder its own way) with
// icons by name.
void Prepare_File_Dialog(QFileDialog& dialog, const Name_Only_Icon_Provider& icons) {
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setIconProvider(const_cast<Name_Only_Icon_Provider*>(&icons));
  // Shown in the user's language (Qt's translation, loaded with it), it reads that language's way.
  const Application& app = Application::instance();
  if (app.dialogs_translated() && app.dialogs_right_to_left()) dialog.setLayoutDirection(Qt::RightToLeft);
}

}  // namespace

namespace {

std::string& Last_Export_Folder() {
  static std::string folder;
  return folder;
}

}  // namespace

std::string export_folder() {
  if (const std::string& last = Last_Export_Folder(); !last.empty() && QDir(to_qstring(last)).exists()) return last;
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
  return from_qstring(folder);
}

void remember_export_folder(const std::string& written_file) {
  const QString folder = QFileInfo(to_qstring(written_file)).absolutePath();
  if (!folder.isEmpty()) Last_Export_Folder() = from_qstring(folder);
}

bool QtModalHost::open_file(const FileDialogRequest& req, std::string& out) {
  const Name_Only_Icon_Provider icons;
  QFileDialog dialog(dialog_parent(), to_qstring(req.title),
                     to_qstring(req.initial_dir.empty() ? req.file_name : req.initial_dir), qt_filter(req.filter));
  Prepare_File_Dialog(dialog, icons);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  out = from_qstring(dialog.selectedFiles().front());
  return true;
}

bool QtModalHost::save_file(const FileDialogRequest& req, std::string& out) {
  const Name_Only_Icon_Provider icons;
  QFileDialog dialog(dialog_parent(), to_qstring(req.title), to_qstring(req.initial_dir),
                     qt_filter(req.filter));
  Prepare_File_Dialog(dialog, icons);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  if (!req.default_ext.empty()) dialog.setDefaultSuffix(to_qstring(req.default_ext));
  if (!req.file_name.empty()) dialog.selectFile(to_qstring(req.file_name));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  out = from_qstring(dialog.selectedFiles().front());
  return true;
}

bool QtModalHost::select_directory(const std::string& title, const std::string& initial, std::string& out) {
  const Name_Only_Icon_Provider icons;
  QFileDialog dialog(dialog_parent(), to_qstring(title), to_qstring(initial));
  Prepare_File_Dialog(dialog, icons);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  out = from_qstring(dialog.selectedFiles().front());
  return true;
}

bool QtModalHost::choose_font(Font& font) {
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, to_qfont(font, 96), dialog_parent());
  if (!ok) return false;
  font.set_name(from_qstring(chosen.family()));
  if (chosen.pointSize() > 0) font.set_size(chosen.pointSize());
  int styles = 0;
  if (chosen.bold()) styles |= static_cast<int>(FontStyle::fsBold);
  if (chosen.italic()) styles |= static_cast<int>(FontStyle::fsItalic);
  if (chosen.underline()) styles |= static_cast<int>(FontStyle::fsUnderline);
  if (chosen.strikeOut()) styles |= static_cast<int>(FontStyle::fsStrikeOut);
  font.set_styles(styles);
  return true;
}

bool QtModalHost::choose_color(Color& color) {
  const QColor chosen = QColorDialog::getColor(to_qcolor(color), dialog_parent());
  if (!chosen.isValid()) return false;
  color = from_qcolor(chosen);
  return true;
}

std::string QtModalHost::popup_menu(PopupMenu& menu, int x, int y) {
  QMenu qmenu;
  set_menu_direction(qmenu, menu.right_to_left());
  std::string chosen;
  fill_menu(qmenu, menu.items(), chosen);
  // Qt opens a menu to the right of its point whatever its direction; a right-to-left one hangs to
  // the left of it, as the menu bar's branches do, and reads from the point towards the left.
  QPoint at(x, y);
  if (menu.right_to_left()) at.rx() -= qmenu.sizeHint().width();
  qmenu.exec(at);
  return chosen;
}

// --- the scripted host ---

void ScriptedModalHost::on_form(const std::string& name, FormScript script) {
  scripts_.emplace_back(upper_ascii(name), std::move(script));
}

int ScriptedModalHost::run_modal(Form& form) {
  const std::string name = upper_ascii(form.name());
  const std::string cls = upper_ascii(form.class_name());
  modal_forms.push_back(form.name());
  FormScript* script = nullptr;
  for (auto& [key, s] : scripts_) {
    if ((!name.empty() && key == name) || (!cls.empty() && key == cls)) {
      script = &s;
      break;
    }
  }
  if (!script) {
    for (auto& [key, s] : scripts_) {
      if (key == "*") {
        script = &s;
        break;
      }
    }
  }
  ComponentRef<Form> alive(&form);
  form.begin_modal();
  form.show();
  if (!script) {
    unexpected.push_back("modal form " + form.name());
    if (alive) form.set_modal_result(mrCancel);
  } else {
    const int r = (*script)(form);
    if (alive && r != mrNone) form.set_modal_result(r);
  }
  if (!alive) return mrCancel;
  if (form.modal_result() == mrNone) form.set_modal_result(mrCancel);
  // The close query may refuse a result the script gave; the script is not asked again, so
  // a refusal ends the showing with Cancel.
  if (!form.modal_finished()) form.set_modal_result(mrCancel);
  form.end_modal();
  return form.modal_result();
}

int ScriptedModalHost::message_box(const std::string& text, const std::string& caption, unsigned flags) {
  messages.push_back({text, caption, flags});
  if (!message_answers_.empty()) {
    const int a = message_answers_.front();
    message_answers_.pop_front();
    return a;
  }
  unexpected.push_back("message " + text);
  return (flags & 0xF) == MB_OK ? IDOK : IDCANCEL;
}

bool ScriptedModalHost::next_file(std::string& out) {
  if (file_answers_.empty()) {
    unexpected.push_back("file dialog");
    return false;
  }
  const std::string a = file_answers_.front();
  file_answers_.pop_front();
  if (a.empty()) return false;
  out = a;
  return true;
}

bool ScriptedModalHost::open_file(const FileDialogRequest& req, std::string& out) {
  file_requests.push_back(req);
  return next_file(out);
}
bool ScriptedModalHost::save_file(const FileDialogRequest& req, std::string& out) {
  file_requests.push_back(req);
  return next_file(out);
}
bool ScriptedModalHost::select_directory(const std::string&, const std::string&, std::string& out) {
  return next_file(out);
}

bool ScriptedModalHost::choose_font(Font& font) {
  if (font_answers_.empty()) {
    unexpected.push_back("font dialog");
    return false;
  }
  const Color kept = font.color();
  font.assign(font_answers_.front());
  font.set_color(kept);
  font_answers_.pop_front();
  return true;
}

bool ScriptedModalHost::choose_color(Color& color) {
  if (color_answers_.empty()) {
    unexpected.push_back("colour dialog");
    return false;
  }
  color = color_answers_.front();
  color_answers_.pop_front();
  return true;
}

std::string ScriptedModalHost::popup_menu(PopupMenu& menu, int, int) {
  ShownMenu shown;
  for (int i = 0; i < menu.items().count(); ++i)
    if (const MenuItem* item = menu.items().item(i); item->visible())
      shown.push_back({item->name(), item->caption(), item->enabled()});
  menus.push_back(std::move(shown));
  if (menu_answers_.empty()) {
    unexpected.push_back("popup menu");
    return {};
  }
  const std::string a = menu_answers_.front();
  menu_answers_.pop_front();
  return a;
}

}  // namespace zyl::platform
