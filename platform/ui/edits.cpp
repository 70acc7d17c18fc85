/*
 * Wraps Qt's line edit and plain text edit as the platform's one-line and multi-line text
 * controls. The Qt widget holds the text being edited, and its textChanged signal copies that text
 * into the control's own store before on_change is raised. Text assigned by the program takes the
 * same path as typing, so it raises on_change too, unless set_text_silently holds the silent_
 * counter above zero. Alignment depends on the right-to-left mode as well as on the property, so a
 * change of either applies it again.
 */
#include "platform/ui/edits.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include "platform/ui/qt_bridge.h"

namespace zyl::platform {
namespace {

// The cast is not checked: it holds because the Edit constructor hands WinControl a QLineEdit, so
// only an Edit may be passed.
QLineEdit* line(const WinControl& c) {
  return static_cast<QLineEdit*>(c.native_widget());
}
QPlainTextEdit* plain(const WinControl& c) {
  return static_cast<QPlainTextEdit*>(c.native_widget());
}

// Upper-casing maps only a to z, as everywhere in the program.
char32_t apply_case(char32_t ch, EditCharCase c) {
  if (c == EditCharCase::ecUpperCase && ch >= 'a' && ch <= 'z') return ch - 'a' + 'A';
  if (c == EditCharCase::ecLowerCase && ch >= 'A' && ch <= 'Z') return ch - 'A' + 'a';
  return ch;
}

// A control that aligns right to left shows a left-justified text at its right edge (the edge its
// reading starts from) and a right-justified one at its left edge.
Qt::Alignment qt_alignment(Alignment a, bool right_to_left) {
  if (right_to_left && a != Alignment::taCenter)
    a = a == Alignment::taLeftJustify ? Alignment::taRightJustify : Alignment::taLeftJustify;
  switch (a) {
    case Alignment::taLeftJustify:
      // AlignAbsolute stops Qt from swapping left and right itself in a right-to-left widget,
      // which would undo the swap made above.
      return Qt::AlignLeft | Qt::AlignAbsolute;
    case Alignment::taRightJustify:
      return Qt::AlignRight | Qt::AlignAbsolute;
    case Alignment::taCenter:
      return Qt::AlignHCenter;
  }
  return Qt::AlignLeft;
}

}  // namespace

// --- edit ---

Edit::Edit(Component* owner) : WinControl(owner, new QLineEdit) {
  set_tab_stop(true);
  set_focus_on_click(true);
  set_parent_color(false);
  set_color(clWindow);
  set_bounds(0, 0, 121, 21);
  // The text is stored before silent_ is tested, so the control's own copy stays in step during
  // silent changes too. With the widget as context, the connection ends when the widget does.
  QObject::connect(line(*this), &QLineEdit::textChanged, line(*this), [this](const QString& t) {
    assign_text_silently(from_qstring(t));
    if (silent_ > 0) return;
    modified_ = true;
    change();
  });
  font_changed();
  // Qt's own default aligns by the text's direction (an Arabic text goes to the right even in a
  // left-to-right edit); the edit's alignment and reading order decide instead.
  apply_alignment();
}

void Edit::change() {
  if (on_change) on_change(*this);
}

void Edit::set_text(const std::string& t) {
  // Setting the same text again returns here, which keeps the caret and selection that setText
  // would reset.
  if (from_qstring(line(*this)->text()) == t) return;
  line(*this)->setText(to_qstring(t));
}

void Edit::set_text_silently(const std::string& t) {
  // A counter and not a flag, so a silent change made inside another one does not end the silence
  // early.
  ++silent_;
  set_text(t);
  assign_text_silently(t);
  --silent_;
}

void Edit::set_max_length(int n) {
  max_length_ = std::max(0, n);
  // Zero means no limit of the program's own; 32767 is QLineEdit's default maximum.
  line(*this)->setMaxLength(max_length_ == 0 ? 32767 : max_length_);
}

void Edit::set_read_only(bool v) {
  read_only_ = v;
  line(*this)->setReadOnly(v);
}

void Edit::set_password_char(char32_t ch) {
  password_char_ = ch;
  QLineEdit* e = line(*this);
  // Qt's password echo already refuses copy, cut and drag; the context menu goes too, so that
  // nothing offers them.
  e->setEchoMode(ch ? QLineEdit::Password : QLineEdit::Normal);
  e->setContextMenuPolicy(ch ? Qt::NoContextMenu : Qt::DefaultContextMenu);
  e->setDragEnabled(false);
}

void Edit::set_char_case(EditCharCase c) {
  char_case_ = c;
  if (c == EditCharCase::ecNormal) return;
  std::string t = text();
  // Works byte by byte. Bytes above 127 match neither letter range, so the parts of a multi-byte
  // UTF-8 character pass unchanged.
  for (auto& ch : t) ch = static_cast<char>(apply_case(static_cast<unsigned char>(ch), c));
  set_text(t);
}

void Edit::set_alignment(Alignment a) {
  alignment_ = a;
  apply_alignment();
}

void Edit::apply_alignment() {
  line(*this)->setAlignment(qt_alignment(alignment_, use_right_to_left_alignment()) | Qt::AlignVCenter);
}

void Edit::set_border(bool v) {
  border_ = v;
  line(*this)->setFrame(v);
}

int Edit::sel_start() const {
  QLineEdit* e = line(*this);
  // Without a selection the caret position is the start, so set_sel_length can select onwards from
  // the caret.
  return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}

// Drops the selection, so a caller that wants a range sets the start first and the length after
// it.
void Edit::set_sel_start(int pos) {
  line(*this)->deselect();
  line(*this)->setCursorPosition(pos);
}

int Edit::sel_length() const {
  // Counts QString's UTF-16 units, not the bytes of the std::string that sel_text returns.
  return static_cast<int>(line(*this)->selectedText().size());
}

void Edit::set_sel_length(int n) {
  line(*this)->setSelection(sel_start(), n);
}

std::string Edit::sel_text() const {
  return from_qstring(line(*this)->selectedText());
}

void Edit::select_all() {
  line(*this)->selectAll();
}
void Edit::clear_selection() {
  // Qt's delete takes the character after the caret when nothing is selected; clearing a selection
  // that is not there changes nothing.
  if (line(*this)->hasSelectedText()) line(*this)->del();
}
void Edit::copy_to_clipboard() {
  line(*this)->copy();
}
void Edit::cut_to_clipboard() {
  // On a read-only edit this does nothing at all: the selection is not copied either.
  if (!read_only_) line(*this)->cut();
}
void Edit::paste_from_clipboard() {
  if (!read_only_) line(*this)->paste();
}

void Edit::key_press(char32_t& ch) {
  // The case is changed before the base class gets the character, so what runs there sees the
  // converted one.
  ch = apply_case(ch, char_case_);
  WinControl::key_press(ch);
}

bool Edit::do_enter() {
  // Selects before the base class runs, so a selection made there on entry is not overwritten.
  if (auto_select_) select_all();
  return WinControl::do_enter();
}

void Edit::bidi_mode_changed() {
  WinControl::bidi_mode_changed();
  apply_alignment();
}

void Edit::color_changed() {
  WinControl::color_changed();
}

// --- memo ---

Memo::Memo(Component* owner) : WinControl(owner, new QPlainTextEdit) {
  set_tab_stop(true);
  set_focus_on_click(true);
  set_wants(WantKey::wkReturn, true);
  set_wants(WantKey::wkArrows, true);
  set_parent_color(false);
  set_color(clWindow);
  set_bounds(0, 0, 185, 89);
  plain(*this)->setTabChangesFocus(false);
  QObject::connect(plain(*this), &QPlainTextEdit::textChanged, plain(*this), [this] {
    assign_text_silently(from_qstring(plain(*this)->toPlainText()));
    if (silent_ == 0 && on_change) on_change(*this);
  });
  font_changed();
  apply_alignment();
}

void Memo::set_text(const std::string& t) {
  if (from_qstring(plain(*this)->toPlainText()) == t) return;
  plain(*this)->setPlainText(to_qstring(t));
  apply_alignment();
}

void Memo::set_text_silently(const std::string& t) {
  ++silent_;
  set_text(t);
  assign_text_silently(t);
  --silent_;
}

std::vector<std::string> Memo::lines() const {
  std::vector<std::string> out;
  const QStringList parts = plain(*this)->toPlainText().split('\n');
  // Splitting an empty text gives one empty part; it is reported as no lines. A text ending in a
  // newline does keep its empty last line: "a" and a newline give two lines.
  if (parts.size() == 1 && parts.front().isEmpty()) return out;
  for (const QString& p : parts) out.push_back(from_qstring(p));
  return out;
}

void Memo::set_lines(const std::vector<std::string>& lines) {
  std::string all;
  for (size_t i = 0; i < lines.size(); ++i) {
    // Newlines go only between lines, so the lines "a" and "" come back the same from lines(),
    // while a single empty line comes back as none.
    if (i) all += '\n';
    all += lines[i];
  }
  set_text(all);
}

void Memo::set_read_only(bool v) {
  read_only_ = v;
  plain(*this)->setReadOnly(v);
}

void Memo::set_word_wrap(bool v) {
  word_wrap_ = v;
  plain(*this)->setLineWrapMode(v ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void Memo::set_alignment(Alignment a) {
  alignment_ = a;
  apply_alignment();
}

void Memo::apply_alignment() {
  // Starts from the current option so that its other settings survive. The direction is set
  // explicitly, so the reading order and not the text's own characters decides it.
  QTextOption opt = plain(*this)->document()->defaultTextOption();
  opt.setAlignment(qt_alignment(alignment_, use_right_to_left_alignment()));
  opt.setTextDirection(use_right_to_left_reading() ? Qt::RightToLeft : Qt::LeftToRight);
  plain(*this)->document()->setDefaultTextOption(opt);
}

void Memo::set_memo_scroll_bars(ScrollBars s) {
  const bool h = s == ScrollBars::ssHorizontal || s == ScrollBars::ssBoth;
  const bool v = s == ScrollBars::ssVertical || s == ScrollBars::ssBoth;
  // Each bar is either permanently shown or hidden, never shown on demand.
  plain(*this)->setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  plain(*this)->setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

int Memo::sel_start() const {
  return plain(*this)->textCursor().selectionStart();
}

void Memo::set_sel_start(int pos) {
  QTextCursor c = plain(*this)->textCursor();
  // Moves the anchor along with the caret, which drops any selection. textCursor() returns a copy,
  // so the change takes effect only through setTextCursor.
  c.setPosition(pos);
  plain(*this)->setTextCursor(c);
}

int Memo::sel_length() const {
  const QTextCursor c = plain(*this)->textCursor();
  return c.selectionEnd() - c.selectionStart();
}

void Memo::select_all() {
  plain(*this)->selectAll();
}

void Memo::key_press(char32_t& ch) {
  // A full memo takes no more characters; control characters (Backspace, Return) still work.
  if (max_length_ > 0 && ch >= 32 && static_cast<int>(plain(*this)->toPlainText().size()) >= max_length_ &&
      sel_length() == 0) {
    // Zero drops the character, and the return keeps the base class from seeing it. With text
    // selected the character is let through, since typing replaces the selection: a memo full at
    // 10 with 3 selected ends at 8.
    ch = 0;
    return;
  }
  WinControl::key_press(ch);
}

void Memo::bidi_mode_changed() {
  // The base class goes first, and the alignment is then worked out from the new mode.
  WinControl::bidi_mode_changed();
  apply_alignment();
}

void Memo::color_changed() {
  WinControl::color_changed();
}

}  // namespace zyl::platform
