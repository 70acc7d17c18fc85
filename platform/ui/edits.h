#pragma once

#include <string>
#include <vector>

#include "platform/ui/control.h"

namespace zyl::platform {

enum class EditCharCase { ecNormal, ecUpperCase, ecLowerCase };

// A single-line edit over Qt's line edit. Setting the text from code can be silent (no change
// event); the caret and selection count characters; a password edit shows bullets and lets nothing
// be copied or dragged out of it.
class Edit : public WinControl {
 public:
  explicit Edit(Component* owner);

  void set_text(const std::string& t) override;
  // Sets the text without a change event (the framework fills values this way).
  void set_text_silently(const std::string& t);

  int max_length() const { return max_length_; }
  void set_max_length(int n);
  bool read_only() const { return read_only_; }
  void set_read_only(bool v);
  char32_t password_char() const { return password_char_; }
  // Any character other than 0 turns on password echo.
  void set_password_char(char32_t ch);
  EditCharCase char_case() const { return char_case_; }
  void set_char_case(EditCharCase c);
  Alignment alignment() const { return alignment_; }
  void set_alignment(Alignment a);
  bool border() const { return border_; }
  void set_border(bool v);
  bool auto_select() const { return auto_select_; }
  void set_auto_select(bool v) { auto_select_ = v; }

  // Positions count characters from 0.
  int sel_start() const;
  void set_sel_start(int pos);
  int sel_length() const;
  void set_sel_length(int n);
  std::string sel_text() const;
  void select_all();
  void clear_selection();
  void copy_to_clipboard();
  void cut_to_clipboard();
  void paste_from_clipboard();
  bool modified() const { return modified_; }
  void set_modified(bool v) { modified_ = v; }

  NotifyEvent on_change;

  void key_press(char32_t& ch) override;
  bool do_enter() override;

 protected:
  void bidi_mode_changed() override;
  void color_changed() override;
  virtual void change();

 private:
  void apply_alignment();
  int max_length_ = 0;
  bool read_only_ = false;
  char32_t password_char_ = 0;
  EditCharCase char_case_ = EditCharCase::ecNormal;
  Alignment alignment_ = Alignment::taLeftJustify;
  bool border_ = true;
  bool auto_select_ = true;
  bool modified_ = false;
  int silent_ = 0;
};

// A multi-line edit over Qt's plain-text edit.
class Memo : public WinControl {
 public:
  explicit Memo(Component* owner);

  void set_text(const std::string& t) override;
  void set_text_silently(const std::string& t);
  std::vector<std::string> lines() const;
  void set_lines(const std::vector<std::string>& lines);
  bool read_only() const { return read_only_; }
  void set_read_only(bool v);
  bool word_wrap() const { return word_wrap_; }
  void set_word_wrap(bool v);
  int max_length() const { return max_length_; }
  void set_max_length(int n) { max_length_ = n; }
  Alignment alignment() const { return alignment_; }
  void set_alignment(Alignment a);
  void set_memo_scroll_bars(ScrollBars s);
  int sel_start() const;
  void set_sel_start(int pos);
  int sel_length() const;
  void select_all();

  NotifyEvent on_change;

  void key_press(char32_t& ch) override;

 protected:
  void bidi_mode_changed() override;
  void color_changed() override;

 private:
  void apply_alignment();
  bool read_only_ = false;
  bool word_wrap_ = true;
  int max_length_ = 0;
  Alignment alignment_ = Alignment::taLeftJustify;
  int silent_ = 0;
};

}  // namespace zyl::platform
