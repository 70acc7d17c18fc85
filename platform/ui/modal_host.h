#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/font.h"

namespace zyl::platform {

class Form;
class PopupMenu;

// Message boxes as the platform asked for them: buttons, icon and default in the low bits,
// right-to-left flags above.
constexpr unsigned MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2, MB_YESNOCANCEL = 0x3,
                   MB_YESNO = 0x4, MB_RETRYCANCEL = 0x5, MB_ICONHAND = 0x10, MB_ICONERROR = 0x10,
                   MB_ICONQUESTION = 0x20, MB_ICONEXCLAMATION = 0x30, MB_ICONWARNING = 0x30,
                   MB_ICONASTERISK = 0x40, MB_ICONINFORMATION = 0x40, MB_DEFBUTTON2 = 0x100,
                   MB_DEFBUTTON3 = 0x200, MB_RIGHT = 0x80000, MB_RTLREADING = 0x100000;
constexpr int IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7;

struct FileDialogRequest {
  std::string title;
  std::string filter;  // "Text files (*.txt)|*.txt|All files (*.*)|*.*", as the platform wrote it
  std::string initial_dir;
  std::string default_ext;
  std::string file_name;
};

// Where an export (a workbook, a web page) is proposed: the folder this process last exported to,
// else the user's documents folder (the home folder when there is none).
std::string export_folder();
// Remembers the folder of a file just exported for the next proposal.
void remember_export_folder(const std::string& written_file);

// A filter as the platform wrote it in Qt's form: "Text files (*.txt)|*.txt|All files (*.*)|*.*"
// becomes "Text files (*.txt);;All files (*)", each entry naming its patterns once.
std::string file_dialog_filter(const std::string& filter);

// Everything that waits for the user goes through one host: modal forms, message boxes, file and
// folder dialogs. The program's host shows Qt's dialogs; tests install a scripted host, so that
// nothing blocks and every question is answered by the script.
class ModalHost {
 public:
  virtual ~ModalHost() = default;
  // Shows the form modally until its modal result is set and accepted; gives that result.
  virtual int run_modal(Form& form) = 0;
  // Gives the answer (IDOK, IDYES ...).
  virtual int message_box(const std::string& text, const std::string& caption, unsigned flags) = 0;
  // False when the user cancelled; else the chosen path in `out`.
  virtual bool open_file(const FileDialogRequest& req, std::string& out) = 0;
  virtual bool save_file(const FileDialogRequest& req, std::string& out) = 0;
  virtual bool select_directory(const std::string& title, const std::string& initial, std::string& out) = 0;
  // Shows a popup menu at a screen point; gives the name of the item chosen, or empty.
  virtual std::string popup_menu(PopupMenu& menu, int x, int y) = 0;
  // The font and colour dialogs, starting from the value given; false when cancelled, else the
  // chosen value in it (a font keeps its colour).
  virtual bool choose_font(Font& font) = 0;
  virtual bool choose_color(Color& color) = 0;
};

// Shows real dialogs: a modal form runs a nested event loop; boxes and file dialogs are Qt's.
class QtModalHost final : public ModalHost {
 public:
  int run_modal(Form& form) override;
  int message_box(const std::string& text, const std::string& caption, unsigned flags) override;
  bool open_file(const FileDialogRequest& req, std::string& out) override;
  bool save_file(const FileDialogRequest& req, std::string& out) override;
  bool select_directory(const std::string& title, const std::string& initial, std::string& out) override;
  std::string popup_menu(PopupMenu& menu, int x, int y) override;
  bool choose_font(Font& font) override;
  bool choose_color(Color& color) override;
};

// Answers from a script. A modal form is shown, handed to the script registered for its name (or
// class name), and closed with the result the script gave or set; message boxes and file dialogs
// take queued answers. Anything unscripted is answered with Cancel (or OK for an OK-only box) and
// recorded in `unexpected`, so a test can fail on it.
class ScriptedModalHost final : public ModalHost {
 public:
  using FormScript = std::function<int(Form&)>;

  struct ShownMessage {
    std::string text;
    std::string caption;
    unsigned flags;
  };

  // A script for forms of that component or class name (ignoring case); "*" matches any form.
  void on_form(const std::string& name, FormScript script);
  void answer_message(int answer) { message_answers_.push_back(answer); }
  void answer_file(const std::string& path) { file_answers_.push_back(path); }
  void cancel_file() { file_answers_.push_back({}); }
  // The name of the item the next popup menu chooses (empty: none).
  void choose_menu_item(const std::string& name) { menu_answers_.push_back(name); }
  // What the next font or colour dialog answers; a dialog without an answer is cancelled.
  void answer_font(const Font& font) { font_answers_.push_back(font); }
  void answer_color(Color color) { color_answers_.push_back(color); }

  int run_modal(Form& form) override;
  int message_box(const std::string& text, const std::string& caption, unsigned flags) override;
  bool open_file(const FileDialogRequest& req, std::string& out) override;
  bool save_file(const FileDialogRequest& req, std::string& out) override;
  bool select_directory(const std::string& title, const std::string& initial, std::string& out) override;
  std::string popup_menu(PopupMenu& menu, int x, int y) override;
  bool choose_font(Font& font) override;
  bool choose_color(Color& color) override;

  // A popup menu as it showed: the items that show, in order ("-" for a separator's caption).
  struct ShownMenuItem {
    std::string name;
    std::string caption;
    bool enabled;
  };
  using ShownMenu = std::vector<ShownMenuItem>;

  std::vector<ShownMessage> messages;
  std::vector<std::string> modal_forms;
  std::vector<ShownMenu> menus;
  // The open and save dialogs as they were asked for (title, proposed name ...), in order.
  std::vector<FileDialogRequest> file_requests;
  std::vector<std::string> unexpected;

 private:
  bool next_file(std::string& out);
  std::vector<std::pair<std::string, FormScript>> scripts_;
  std::deque<int> message_answers_;
  std::deque<std::string> file_answers_;
  std::deque<std::string> menu_answers_;
  std::deque<Font> font_answers_;
  std::deque<Color> color_answers_;
};

}  // namespace zyl::platform
