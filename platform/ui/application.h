#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/component.h"
#include "platform/ui/control.h"
#include "platform/ui/geometry.h"

namespace zyl::platform {

class Icon;

class Clock;
class Form;
class ModalHost;

// The process's user-interface side: it owns the forms it is asked to create, knows the main and
// the active form and every form on the screen, runs and drains the event loop, beeps, keeps the
// title, and holds the two services tests replace: the modal host and the clock.
//
// The first call of `instance()` starts Qt (with the offscreen platform when the environment says
// so) and sets the look up: the Fusion style, the fixed system colours, the substituted fonts.
class Application : public Component {
 public:
  static Application& instance();

  const std::string& title() const { return title_; }
  void set_title(const std::string& t);
  // The visual style of every widget, as a Qt style sheet (empty: the standard look).
  const std::string& style_sheet() const { return style_sheet_; }
  void set_style_sheet(const std::string& sheet);

  // The icon of every window of the program (the desktop's task bar shows it); false for an empty icon.
  bool set_icon(const Icon& icon);
  // The icon set, written in the format its file name says (".ico", ".png"); false when none is set
  // or the file cannot be written.
  bool save_icon(const std::string& path) const;
  bool has_icon() const;

  Form* main_form() const;
  void set_main_form(Form* f);
  Form* active_form() const;
  // Forms on the screen (created and not yet freed), oldest first.
  const std::vector<Form*>& forms() const { return forms_; }

  // Runs pending events (timers, paints, posted calls) without waiting for user input.
  void process_messages();
  // The same for a long operation the user may stop: the input meant for `allowed` (its Cancel
  // button) goes through, any other key, click or window closing is dropped, so nothing re-enters
  // the program. True when the Escape key was pressed.
  bool process_messages_allowing(const WinControl* allowed);
  // Runs the event loop until `terminate`.
  int run();
  void terminate();
  bool terminated() const { return terminated_; }

  void beep();
  int beep_count() const { return beep_count_; }
  std::function<void()> on_beep;

  ModalHost& modal_host();
  // Null restores the host that shows real dialogs.
  void set_modal_host(ModalHost* host) { modal_host_ = host; }
  // False when a dialog could never be answered: real dialogs drawn off screen, where nobody sees them.
  bool dialogs_answerable() const;
  Clock& clock();
  // Null restores the system clock.
  void set_clock(Clock* clock);

  // The language of Qt's own dialogs (the file dialog's buttons, labels and columns): "ar", "en" ...
  // Qt's translation of that language is loaded when the system has it installed; English needs
  // none. The program's own windows keep their layout (containers stay left to right); Qt's dialogs
  // read right to left in a right-to-left language.
  void set_dialog_language(const std::string& code);
  const std::string& dialog_language() const { return dialog_language_; }
  // Whether Qt's dialogs show translated (false for English and for a language without Qt's translation).
  bool dialogs_translated() const;
  bool dialogs_right_to_left() const;

  Cursor busy_cursor() const { return cursor_; }
  // The screen's cursor for the whole application (crHourGlass during long work); crDefault ends it.
  void set_busy_cursor(Cursor c);

  // For the layer.
  void add_form(Form* f);
  void remove_form(Form* f);
  // The window activated last: noted on each activation (moved to the end of the order).
  void note_activated(Form* f);
  // The visible top-level window activated most recently, other than `except`; null for none.
  Form* last_active_form(const Form* except) const;

 private:
  Application();
  std::string title_;
  std::string style_sheet_;
  std::string dialog_language_ = "en";
  ComponentRef<Form> main_form_;
  std::vector<Form*> forms_;
  std::vector<Form*> activation_order_;  // least recently activated first
  bool terminated_ = false;
  int beep_count_ = 0;
  ModalHost* modal_host_ = nullptr;
  Clock* clock_ = nullptr;
  Cursor cursor_ = Cursor::crDefault;
};

// The screen the program lays out for. Forms are designed at 96 pixels per inch; the logical
// density is 96 unless set otherwise (tests set it to check scaling).
class Screen {
 public:
  static int width();
  static int height();
  static Rect work_area();
  static int pixels_per_inch_x();
  static int pixels_per_inch_y();
  static void set_pixels_per_inch(int x, int y);
};

// Text on the clipboard.
class Clipboard {
 public:
  static std::string as_text();
  static void set_as_text(const std::string& text);
  static bool has_text();
  static void clear();
};

// The program asks for the Arabic or the US keyboard when the language changes. The desktop
// decides which layout is really active; this service records the request (for the desktop's
// own input-method switching and for tests) and tells who listens.
class KeyboardLayout {
 public:
  static constexpr const char* kArabic = "00000401";
  static constexpr const char* kUsEnglish = "00000409";

  static void activate(const std::string& layout_id);
  static const std::string& requested();
  static std::function<void(const std::string&)>& on_request();
};

// The in-process drag of a value from one control to another: started by the source control,
// moved over controls that may accept, and ended by a drop or a cancel.
class DragManager {
 public:
  static DragManager& instance();

  bool dragging() const { return static_cast<bool>(source_); }
  Control* source() const { return source_.get(); }
  void begin(Control& source);
  // The control under the mouse is asked whether it accepts; gives its answer.
  bool move_over(Control& target, int x, int y);
  // Drops on the target when it accepts; the source hears the end either way.
  bool drop(Control& target, int x, int y);
  void cancel();

 private:
  ComponentRef<Control> source_;
  ComponentRef<Control> over_;
  bool accepted_ = false;
};

}  // namespace zyl::platform
