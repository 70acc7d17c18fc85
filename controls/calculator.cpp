/*
 * Runs a modal pocket calculator whose arithmetic is kept apart from its window. Button clicks and
 * key presses meet in handle, which feeds one character to O_Calculator::Key, refreshes the two
 * displays and closes the window when Key answers true. The calculator holds a running result, one
 * pending operator and the number being typed as text, and works strictly from left to right
 * without precedence. Show_Calculator builds the form, places it by a control and hands back the
 * result when it was confirmed.
 */
#include "controls/calculator.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "foundation/numbers.h"
#include "foundation/sys_params.h"
#include "platform/ui/application.h"

namespace zyl {

// ---------------------------------------------------------------------------------------------
// The arithmetic

void O_Calculator::compute() {
  // The typed number is the right operand and result_ the left. For 2 + 3 * 4 = the second
  // operator first computes 5, and = then gives 20.
  const long double v = Text2Num(num_str_);
  switch (op_) {
    case '%':
      // Tells what percentage the first number is of the second: 50 % 200 gives 25. A zero divisor
      // gives 0, here and in the division.
      result_ = v == 0 ? 0 : result_ / v * 100;
      break;
    case '*':
      result_ *= v;
      break;
    case '+':
      result_ += v;
      break;
    case '-':
      result_ -= v;
      break;
    case '/':
      result_ = v == 0 ? 0 : result_ / v;
      break;
    default:
      // With no operator pending the typed number itself becomes the result, so confirming a
      // single number returns it.
      result_ = v;
  }
  // Cleared so that a second = does not apply the same operator again.
  op_ = 0;
  num_str_ = Num2Text(result_);
}

// Normalises the typed text: 007 becomes 7, .5 becomes 0.5 and -.5 becomes -0.5. Text with nothing
// left after the zeros becomes 0 and loses its sign, so -0 shows as 0.
void O_Calculator::show() {
  std::string n = num_str_;
  const bool negative = !n.empty() && n[0] == '-';
  if (negative) n.erase(0, 1);
  n.erase(0, std::min(n.find_first_not_of('0'), n.size()));
  if (!n.empty() && n[0] == '.') n.insert(0, "0");
  if (negative && !n.empty()) n.insert(0, "-");
  if (n.empty()) n = "0";
  num_str_ = n;
}

// Answers true when the window should close, which is for Enter (13) and Escape (27). Only Enter
// sets ok_result, and that is how the caller tells the two apart.
bool O_Calculator::Key(char32_t ch) {
  switch (ch) {
    case 8:
      operator_active_ = false;
      // Removing the last digit may leave nothing or a lone minus; show turns both into 0.
      if (!num_str_.empty()) num_str_.pop_back();
      show();
      return false;
    case 13:
      ok_result = LOGIC_TRUE;
      operator_active_ = false;
      compute();
      show();
      return true;
    case 27:
      return true;
    case U'%':
    case U'*':
    case U'+':
    case U'-':
    case U'/':
      // Keeps the left operand on display until the next digit or point, which then starts a new
      // number.
      operator_active_ = true;
      if (op_) {
        compute();
        show();
      } else {
        result_ = Text2Num(num_str_);
      }
      op_ = static_cast<char>(ch);
      return false;
    case U'=':
      operator_active_ = false;
      compute();
      show();
      return false;
    case U'C':
    case U'c':
      // result_ may keep its old value: with no operator pending, the next operator or compute
      // overwrites it before using it.
      op_ = 0;
      num_str_ = "0";
      return false;
    case U'_':
      if (!num_str_.empty() && num_str_[0] == '-') num_str_.erase(0, num_str_.find_first_not_of('-'));
      else num_str_.insert(0, "-");
      show();
      return false;
    default:
      break;
  }
  if (ch == U'.' || (ch >= U'0' && ch <= U'9')) {
    // A second point is refused within one number, but after an operator the old text is about to
    // be dropped, so its point does not count.
    if (ch == U'.' && num_str_.find('.') != std::string::npos && !operator_active_) return false;
    if (operator_active_) {
      num_str_.clear();
      operator_active_ = false;
    }
    num_str_ += static_cast<char>(ch);
    show();
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// The window

namespace {

// One key of the pad. ch is what the calculator receives and can differ from the caption: the X
// button sends * and the +/- button sends an underscore.
struct Button_Def {
  char32_t ch;
  const char* caption;
  enum { kRed, kBlack } color;
};

// Rows of the keypad as the calculator shows them.
const std::vector<std::vector<Button_Def>>& Rows() {
  // The constructor creates the buttons from this table and layout positions them from it, so each
  // lookup by ch in layout finds a button.
  static const std::vector<std::vector<Button_Def>> rows = {
      {{U'C', "C", Button_Def::kRed}, {8, "<-", Button_Def::kRed}, {U'%', "%", Button_Def::kRed},
       {U'_', "+/-", Button_Def::kRed}},
      {{U'7', "7", Button_Def::kBlack}, {U'8', "8", Button_Def::kBlack}, {U'9', "9", Button_Def::kBlack},
       {U'/', "/", Button_Def::kRed}},
      {{U'4', "4", Button_Def::kBlack}, {U'5', "5", Button_Def::kBlack}, {U'6', "6", Button_Def::kBlack},
       {U'*', "X", Button_Def::kRed}},
      {{U'1', "1", Button_Def::kBlack}, {U'2', "2", Button_Def::kBlack}, {U'3', "3", Button_Def::kBlack},
       {U'-', "-", Button_Def::kRed}},
      {{U'0', "0", Button_Def::kBlack}, {U'.', ".", Button_Def::kBlack}, {U'=', "=", Button_Def::kRed},
       {U'+', "+", Button_Def::kRed}},
  };
  return rows;
}

}  // namespace

TCalculator_Form::TCalculator_Form(platform::Component* owner) : platform::Form(owner) {
  set_name("TCalculator_Form");
  set_border_style(platform::FormBorderStyle::bsSingle);
  // Lets the form see key presses before the focused child does.
  set_key_preview(true);
  LCD = new platform::Label(this);
  LCD->set_parent(this);
  LCD->set_alignment(platform::Alignment::taRightJustify);
  Operator_lcd = new platform::Label(this);
  Operator_lcd->set_parent(this);
  for (platform::Label* l : {LCD, Operator_lcd}) {
    l->set_color(platform::clGray);
    l->font().set_color(platform::clLime);
    l->set_transparent(false);
    l->set_auto_size(false);
    l->set_layout(platform::TextLayout::tlCenter);
  }
  for (const auto& row : Rows())
    for (const Button_Def& d : row) {
      auto* b = new platform::SpeedButton(this);
      b->set_parent(this);
      b->set_text(d.caption);
      b->font().set_color(d.color == Button_Def::kRed ? platform::clRed : platform::clBlack);
      b->font().set_style(platform::FontStyle::fsBold, d.color == Button_Def::kRed);
      const char32_t ch = d.ch;
      b->on_click = [this, ch](platform::Component&) { handle(ch); };
      buttons_[ch] = b;
    }
  BtnDone = new platform::SpeedButton(this);
  BtnCancel = new platform::SpeedButton(this);
  for (auto [b, ch] : {std::pair{BtnDone, char32_t(13)}, std::pair{BtnCancel, char32_t(27)}}) {
    b->set_parent(this);
    b->font().set_color(platform::clBlue);
    b->on_click = [this, ch](platform::Component&) { handle(ch); };
    buttons_[ch] = b;
  }
  // Puts 0 into the display before the first layout shows it; Language then sets the captions and
  // runs that layout.
  calc_.Key(U'C');
  Language(T_Language::LATIN);
}

void TCalculator_Form::Language(T_Language language) {
  lang_ = language;
  const bool first = language == Main_Sys_Params().Lang1();
  set_caption(first ? "آلة حاسبة" : "Calculator");
  BtnDone->set_text(first ? "&تم" : "&Done");
  BtnCancel->set_text(first ? "&خروج" : "C&ancel");
  layout();
}

void TCalculator_Form::Ratio(double ratio) {
  if (ratio == ratio_) return;
  ratio_ = ratio;
  layout();
}

// Puts the form 20 pixels below the control, with parent offsets added up to screen coordinates.
// The edge tests use the form's present size, so language and ratio should be set first.
void TCalculator_Form::Control(platform::Control* control) {
  if (!control) return;
  int left = control->left(), top = control->top() + control->height() + 20;
  for (platform::Control* p = control->parent(); p; p = p->parent()) {
    left += p->left();
    top += p->top();
  }
  if (left + width() > platform::Screen::width()) left = platform::Screen::width() - width();
  if (top + height() > platform::Screen::height()) top -= height() + control->height();
  set_bounds(left, top, width(), height());
  layout();
}

void TCalculator_Form::layout() {
  const double q = ratio_;
  const int lcd_h = static_cast<int>(30 * q);
  // A small ratio could truncate the size to 0, so it is held at 1 or more.
  const int size = std::max(1, static_cast<int>(font().size() * q));
  Operator_lcd->font().set_size(size);
  Operator_lcd->set_bounds(4, 4, size + 5, lcd_h);
  const int bw = static_cast<int>(35 * q), bh = static_cast<int>(32 * q), gap = 10;
  // At ratio 1 this is 4 * 35 + 3 * 10 = 170, so the columns start at 4, 49, 94 and 139. The gap
  // of 10 is not scaled.
  const int pad_w = 4 * bw + 3 * gap;
  LCD->font().set_size(std::max(1, static_cast<int>(font().size() * q * 4 / 5)));
  LCD->set_bounds(4 + size + 5, 4, pad_w - size - 5, lcd_h);
  int top = 4 + lcd_h + 1;
  for (const auto& row : Rows()) {
    int left = 4;
    for (const Button_Def& d : row) {
      buttons_[d.ch]->font().set_size(size);
      buttons_[d.ch]->set_bounds(left, top, bw, bh);
      left += bw + gap;
    }
    top += bh + gap;
  }
  // Two buttons and one gap fill the pad's width: (170 - 10) / 2 gives 80 each.
  const int half = (pad_w - gap) / 2;
  BtnDone->set_bounds(4, top, half, bh);
  BtnCancel->set_bounds(4 + half + gap, top, half, bh);
  const platform::Rect frame = frame_extents();
  // Bounds include the window frame, so its extents are added to the content size; without them
  // the last row and column would be cut off.
  set_bounds(left(), this->top(), 4 + pad_w + 4 + frame.left + frame.right, top + bh + 4 + frame.top + frame.bottom);
  refresh();
}

void TCalculator_Form::refresh() {
  LCD->set_text(calc_.Display());
  Operator_lcd->set_text(calc_.Operator_Text());
}

void TCalculator_Form::handle(char32_t ch) {
  const bool done = calc_.Key(ch);
  refresh();
  if (done) set_modal_result(calc_.ok_result == LOGIC_TRUE ? platform::mrOk : platform::mrCancel);
}

bool TCalculator_Form::Press(char32_t ch) {
  // The button map holds the capital letter only.
  if (ch == U'c') ch = U'C';
  auto it = buttons_.find(ch);
  if (it == buttons_.end()) return false;
  it->second->click();
  return true;
}

void TCalculator_Form::key_press(char32_t& ch) {
  if (ch == U'x' || ch == U'X') ch = U'*';
  handle(ch);
  // Zeroing the character marks it as used, so the focused control does not handle it as well.
  ch = 0;
}

T_Logic Show_Calculator(T_Language language, platform::Control* control, long double& result) {
  auto form = std::make_unique<TCalculator_Form>(nullptr);
  form->Language(language);
  form->Control(control);
  form->show_modal();
  // On cancel the caller's value stays untouched.
  if (form->Calc().ok_result == LOGIC_TRUE) result = form->Calc().Result();
  return form->Calc().ok_result;
}

}  // namespace zyl
