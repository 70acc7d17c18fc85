#include "controls/mask_edit.h"

#include <algorithm>
#include <optional>

#include "foundation/numbers.h"
#include "foundation/text.h"
#include "platform/ui/application.h"

namespace zyl {

namespace {

using platform::Shift;
namespace vk = platform::vk;

bool is_digit(char32_t c) {
  return c >= U'0' && c <= U'9';
}

int len(const std::u32string& s) {
  return static_cast<int>(s.size());
}

// A digit place takes digits, the date and sign separators, capital letters and the blank.
bool digit_place_takes(char32_t c, char32_t blank) {
  return is_digit(c) || c == U'-' || c == U'/' || (c >= U'A' && c <= U'Z') || c == blank;
}

std::vector<T_Place> read_mask(const std::u32string& m) {
  std::vector<T_Place> places;
  for (std::size_t i = 0; i < m.size(); ++i) {
    const char32_t c = m[i];
    if (c == U'9') {
      places.push_back({T_PlaceType::ptdigit, 0});
    } else if (c == U'C' || c == U'c') {
      places.push_back({T_PlaceType::ptChar, 0});
    } else if (c == U'\\' && i + 1 < m.size() &&
               (m[i + 1] == U'9' || m[i + 1] == U'C' || m[i + 1] == U'c' || m[i + 1] == U'\\')) {
      places.push_back({T_PlaceType::ptFIXED, m[++i]});
    } else {
      places.push_back({T_PlaceType::ptFIXED, c});
    }
  }
  return places;
}

}  // namespace

O_Mask_Model::O_Mask_Model() = default;

// ---------------------------------------------------------------------------------------------
// Settings

void O_Mask_Model::set_type(T_Type t) {
  if (t == type_) return;
  type_ = t;
  Reset_Text();
}

void O_Mask_Model::set_mask(const std::string& mask) {
  if (mask == mask_) return;
  mask_ = mask;
  places_ = read_mask(Utf8_To_U32(mask));
  if (type_ == T_Type::tMask) {
    Set_Text_Silently(Empty_Mask_Text());
    caret_ = first_editable();
    sel_len_ = 0;
  }
}

void O_Mask_Model::set_blank(char32_t ch) {
  if (ch == blank_) return;
  std::u32string t = Utf8_To_U32(text_);
  for (int i = 0; i < len(t) && i < Mask_Length(); ++i)
    if (editable(i) && t[i] == blank_) t[i] = ch;
  blank_ = ch;
  Set_Text_Silently(U32_To_Utf8(t));
}

bool O_Mask_Model::set_width(int w) {
  if (w == width_) return true;
  if (w < decimals_ + (decimals_ > 0 ? 1 : 0)) return false;
  width_ = w;
  if (type_ == T_Type::tMask) Set_Text_Silently(Empty_Mask_Text());
  return true;
}

bool O_Mask_Model::set_decimals(int d) {
  if (d == decimals_) return true;
  if (d < 0 || width_ < d + (d > 0 ? 1 : 0)) return false;
  decimals_ = d;
  if (type_ == T_Type::tNumeric) Set_Text_Silently(Zero_Text());
  return true;
}

void O_Mask_Model::set_signed(bool v) {
  if (v == signed_) return;
  signed_ = v;
  if (type_ == T_Type::tNumeric) Set_Text_Silently(Zero_Text());
}

void O_Mask_Model::set_thousand_separators(bool v) {
  if (v == thousands_) return;
  thousands_ = v;
  if (type_ != T_Type::tNumeric || focused_) return;
  Set_Text_Silently(v ? with_separators(text_) : Remove_Commas(text_));
}

int O_Mask_Model::max_length() const {
  switch (type_) {
    case T_Type::tMask:
      return Mask_Length();
    case T_Type::tNumeric:
      return width_;
    default:
      return normal_max_;
  }
}

// ---------------------------------------------------------------------------------------------
// Mask and number texts

T_Place O_Mask_Model::Get_Place(int n) const {
  if (n < 1 || n > Mask_Length()) return {T_PlaceType::ptFIXED, 0};
  T_Place p = places_[n - 1];
  if (p.kind != T_PlaceType::ptFIXED) {
    const std::u32string t = Utf8_To_U32(text_);
    p.ch = n <= len(t) ? t[n - 1] : 0;
  }
  return p;
}

bool O_Mask_Model::editable(int pos) const {
  return pos >= 0 && pos < Mask_Length() && places_[pos].kind != T_PlaceType::ptFIXED;
}

int O_Mask_Model::first_editable() const {
  return next_editable(-1);
}

int O_Mask_Model::First_Free_Place() const {
  const std::u32string t = Utf8_To_U32(text_);
  bool only_zeros = true;
  for (int i = first_editable(); i < Mask_Length(); i = next_editable(i)) {
    if (i >= len(t) || t[static_cast<size_t>(i)] == blank_) return i;
    if (t[static_cast<size_t>(i)] != U'0') only_zeros = false;
  }
  // A code padded with zeros and still empty (all zeros) is typed from its first place.
  return only_zeros ? first_editable() : -1;
}

// The first editable place after pos; after the last place when there is none.
int O_Mask_Model::next_editable(int pos) const {
  for (int i = pos + 1; i < Mask_Length(); ++i)
    if (editable(i)) return i;
  return Mask_Length();
}

// The last editable place before pos; -1 when there is none.
int O_Mask_Model::prev_editable(int pos) const {
  for (int i = pos - 1; i >= 0; --i)
    if (editable(i)) return i;
  return -1;
}

std::string O_Mask_Model::Empty_Mask_Text() const {
  std::u32string t;
  for (const T_Place& p : places_) t += p.kind == T_PlaceType::ptFIXED ? p.ch : blank_;
  return U32_To_Utf8(t);
}

std::string O_Mask_Model::Zero_Text() const {
  const int room = decimals_ > 0 ? width_ - decimals_ - 1 : width_;
  std::string t = room > 0 ? "0" : "";
  if (decimals_ > 0) t += "." + std::string(static_cast<std::size_t>(decimals_), '0');
  return t;
}

int O_Mask_Model::Display_Width(const std::string& text) const {
  const std::string plain = Remove_Commas(text);
  const int n = Text_Length(plain);
  if (!thousands_) return n;
  int digits = 0;
  for (char c : plain) {
    if (c == '.') break;
    if (c != '-') ++digits;
  }
  return n + (digits >= 4 ? (digits + 2) / 3 - 1 : 0);
}

std::string O_Mask_Model::with_separators(const std::string& t) const {
  std::string s = Remove_Commas(t);
  const std::size_t sign = !s.empty() && s[0] == '-' ? 1 : 0;
  std::size_t point = s.find('.');
  if (point == std::string::npos) point = s.size();
  if (point - sign <= 3) return s;
  std::string out = s.substr(0, sign);
  for (std::size_t i = sign; i < point; ++i) {
    if (i > sign && (point - i) % 3 == 0) out += ',';
    out += s[i];
  }
  return out + s.substr(point);
}

// ---------------------------------------------------------------------------------------------
// Text writes

void O_Mask_Model::Set_Text_Silently(const std::string& t) {
  text_ = t;
  const int n = Text_Length(text_);
  if (caret_ > n) caret_ = n;
  if (caret_ + sel_len_ > n) sel_len_ = n - caret_;
}

void O_Mask_Model::display(const std::string& t) {
  text_ = t;
  const int n = Text_Length(text_);
  if (caret_ > n) caret_ = n;
  if (caret_ + sel_len_ > n) sel_len_ = n - caret_;
  if (on_change) on_change();
}

void O_Mask_Model::Reset_Text() {
  const int caret = caret_;
  switch (type_) {
    case T_Type::tNormal:
      Set_Text_Silently("");
      break;
    case T_Type::tMask:
      Set_Text_Silently(Empty_Mask_Text());
      break;
    case T_Type::tNumeric:
      Set_Text_Silently(Zero_Text());
      break;
  }
  set_caret(caret);
}

void O_Mask_Model::set_text(const std::string& t) {
  if (t == text_) return;
  switch (type_) {
    case T_Type::tNormal:
      display(normal_max_ > 0 ? Copy_Text(t, 1, normal_max_) : t);
      break;
    case T_Type::tMask:
      write_mask_text(t);
      break;
    case T_Type::tNumeric:
      write_numeric_text(t);
      break;
  }
}

void O_Mask_Model::write_mask_text(const std::string& t) {
  Reset_Text();
  const std::u32string chars = Utf8_To_U32(t);
  const int n = std::min(len(chars), Mask_Length());
  bool ok = true;
  for (int i = 0; i < n && ok; ++i) {
    const T_Place& p = places_[i];
    if (p.kind == T_PlaceType::ptFIXED) ok = chars[i] == p.ch;
    else if (p.kind == T_PlaceType::ptdigit) ok = digit_place_takes(chars[i], blank_);
  }
  // The new text is taken whole or not at all; when nothing changed the change is still raised,
  // since callers write through here to announce a retyped value.
  std::string result = text_;
  if (ok) {
    const std::u32string empty = Utf8_To_U32(Empty_Mask_Text());
    result = Trim_Right_Text(U32_To_Utf8(chars.substr(0, n) + empty.substr(n)));
  }
  display(result);
}

// The text a numeric box shows for a given text (without the thousands separators); nothing when
// the text is no number the box takes.
std::optional<std::string> O_Mask_Model::numeric_text(const std::string& t) const {
  std::string s = Remove_Commas(t);
  if (s.empty()) return std::nullopt;
  int signs = 0, points = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '+' || c == '-') {
      if (i != 0) return std::nullopt;
      ++signs;
    } else if (c == '.') {
      ++points;
    } else if (c < '0' || c > '9') {
      return std::nullopt;
    }
  }
  if (signs > 1 || points > 1) return std::nullopt;
  if (s[0] == '+') s.erase(0, 1);
  // Excess decimals are rounded half away from zero on the number's decimal digits, so 1.005 gives
  // 1.01 and -1.005 gives -1.01: an amount and its negative always show the same digits.
  const long double n = Round_Num(decimals_, Text2Num(s));
  // A number no column stores (1e309) is not taken: the box keeps what it held.
  if (!Storable_Number(n)) return std::nullopt;
  std::string result = Fix_Decimals_Text(Num2Text(n), decimals_);
  if (result.empty() || result[0] == '.') result.insert(0, "0");
  // A minus typed before the digits stays: the sign is the user's even while the number is 0.
  if (s[0] == '-' && n == 0 && result[0] != '-') result.insert(0, "-");
  return result;
}

void O_Mask_Model::write_numeric_text(const std::string& t) {
  std::optional<std::string> result = numeric_text(t);
  if (!result) return;
  if (thousands_ && !focused_) *result = with_separators(*result);
  display(*result);
}

long double O_Mask_Model::AsNum() const {
  const std::string t = type_ == T_Type::tNumeric ? Remove_Commas(text_) : text_;
  if (Is_Number_Text_Logic(t) != '1') return 0;
  return Text2Num(t);
}

// ---------------------------------------------------------------------------------------------
// Caret and focus

void O_Mask_Model::set_caret(int pos) {
  caret_ = std::clamp(pos, 0, Text_Length(text_));
  sel_len_ = 0;
}

void O_Mask_Model::select(int start, int length) {
  const int n = Text_Length(text_);
  caret_ = std::clamp(start, 0, n);
  sel_len_ = std::clamp(length, 0, n - caret_);
}

void O_Mask_Model::focus_enter() {
  focused_ = true;
  if (type_ == T_Type::tNumeric && thousands_) Set_Text_Silently(Remove_Commas(text_));
}

void O_Mask_Model::focus_exit() {
  focused_ = false;
  if (type_ == T_Type::tNumeric && thousands_) Set_Text_Silently(with_separators(text_));
}

void O_Mask_Model::ResetPos() {
  if (focused_ && caret_ != 0) set_caret(0);
}

// ---------------------------------------------------------------------------------------------
// Deleting

// Deletes places run by run: within each run of editable places the characters after the deleted
// ones move left and the run ends in blanks; literals stay where they are.
void O_Mask_Model::delete_places(int start, int count) {
  if (count <= 0) count = 1;
  std::u32string t = Utf8_To_U32(text_);
  const std::u32string empty = Utf8_To_U32(Empty_Mask_Text());
  if (len(t) < Mask_Length()) t += empty.substr(t.size());
  const int end = start + count;
  int i = 0;
  while (i < Mask_Length()) {
    if (!editable(i)) {
      ++i;
      continue;
    }
    int j = i;
    while (j < Mask_Length() && editable(j)) ++j;
    const int a = std::max(i, start), b = std::min(j, end);
    if (a < b) {
      std::u32string run = t.substr(i, a - i) + t.substr(b, j - b);
      run.append(static_cast<std::size_t>(b - a), blank_);
      for (int k = 0; k < len(run); ++k)
        if (places_[i + k].kind == T_PlaceType::ptdigit && !is_digit(run[k])) run[k] = blank_;
      t.replace(i, j - i, run);
    }
    i = j;
  }
  const int caret = start;
  write_mask_text(U32_To_Utf8(t));
  set_caret(caret);
}

// Deletes numeric characters: integer characters go, a deleted decimal digit is replaced by a "0"
// at the end so the count of decimals stays, and the point is never deleted.
void O_Mask_Model::delete_chars(int start, int count) {
  if (count <= 0) count = 1;
  std::u32string t = Utf8_To_U32(Remove_Commas(text_));
  const int point = static_cast<int>(t.find(U'.'));
  std::u32string out;
  int zeros = 0;
  for (int i = 0; i < len(t); ++i) {
    const bool gone = i >= start && i < start + count && t[i] != U'.';
    if (!gone) out += t[i];
    else if (point >= 0 && i > point) ++zeros;
  }
  out.append(static_cast<std::size_t>(zeros), U'0');
  text_ = U32_To_Utf8(out);
  set_caret(start);
}

// ---------------------------------------------------------------------------------------------
// Typing

void O_Mask_Model::mask_type(char32_t ch) {
  if (caret_ >= Mask_Length()) return;
  if (sel_len_ > 0) {
    const int start = caret_;
    delete_places(start, sel_len_);
    set_caret(start);
  }
  const int pos = caret_;
  if (pos >= Mask_Length()) return;
  const T_Place& p = places_[pos];
  if (p.kind == T_PlaceType::ptFIXED || (p.kind == T_PlaceType::ptdigit && !is_digit(ch))) return;
  // Short text is padded from the empty mask text, so literals land on their own places.
  std::u32string t = Utf8_To_U32(text_);
  const std::u32string empty = Utf8_To_U32(Empty_Mask_Text());
  if (len(t) <= pos) t += empty.substr(t.size(), pos + 1 - t.size());
  if (t[pos] == ch) {
    set_caret(next_editable(pos));
    return;
  }
  t[pos] = ch;
  write_mask_text(U32_To_Utf8(t));
  set_caret(next_editable(pos));
}

void O_Mask_Model::numeric_type(char32_t ch) {
  if (!is_digit(ch) && ch != U'-' && ch != U'.') return;
  if (is_digit(ch) && caret_ >= Text_Length(text_) && decimals_ > 0) return;
  if (sel_len_ > 0) delete_chars(caret_, sel_len_);
  std::u32string t = Utf8_To_U32(Remove_Commas(text_));
  int caret = caret_;
  const int point = static_cast<int>(t.find(U'.'));
  if (ch == U'-') {
    if (!t.empty() && t[0] == U'-') {
      set_caret(1);
      return;
    }
    if (!signed_ || t.empty() || Display_Width(text_) >= width_) return;
    t.insert(t.begin(), U'-');
    caret = 1;
  } else if (ch == U'.') {
    if (decimals_ >= 1 && point >= 0) set_caret(point + 1);
    return;
  } else {
    if (caret == 0 && !t.empty() && t[0] == U'-') caret = 1;  // never type over the sign
    if (point < 0) {
      if (caret >= len(t)) {
        if (Display_Width(text_) >= width_) return;
        t += ch;
      } else {
        t[caret] = ch;
      }
      ++caret;
    } else if (caret == point) {
      if (Display_Width(text_) >= width_) return;
      t.insert(t.begin() + caret, ch);
      ++caret;  // still just before the point, which moved right
    } else {
      t[caret] = ch;
      ++caret;
    }
  }
  // A leading "0" of the integer part gives way to the digit typed before it (05.00 is 5.00).
  const int sign = !t.empty() && t[0] == U'-' ? 1 : 0;
  const int before = len(t);
  while (len(t) > sign + 1 && t[sign] == U'0' && is_digit(t[sign + 1])) t.erase(t.begin() + sign);
  caret -= before - len(t);
  const std::string s = U32_To_Utf8(t);
  const int new_point = static_cast<int>(t.find(U'.'));
  write_numeric_text(s);
  if (new_point >= 0 && caret == new_point && Display_Width(text_) >= width_) ++caret;
  set_caret(std::max(caret, 0));
}

// ---------------------------------------------------------------------------------------------
// Keys

O_Mask_Model::Key_Result O_Mask_Model::key_down(std::uint16_t key, platform::ShiftState shift) {
  const platform::ShiftState keys = shift.keys();
  if (keys.has(Shift::ssAlt)) return Key_Result::kPlatform;
  const bool ctrl_only = keys == platform::ShiftState(Shift::ssCtrl);
  if (ctrl_only && (key == 'C' || key == 'G')) {
    // A password box gives nothing to the clipboard, even through its own copy keys.
    if (!password_ && set_clipboard_text) set_clipboard_text(text_);
    return Key_Result::kHandled;
  }
  if (read_only_) return Key_Result::kPlatform;
  if (ctrl_only && key == 'V' && type_ != T_Type::tNormal) {
    if (!clipboard_text) return Key_Result::kHandled;
    const std::string pasted = Remove_Control_Chars(clipboard_text());
    // A pasted amount is held to the box's width as a typed one is: more digits than the amount
    // takes are refused whole, never cut.
    if (type_ == T_Type::tNumeric) {
      const std::optional<std::string> shown = numeric_text(pasted);
      if (!shown || Display_Width(*shown) > width_) return Key_Result::kHandled;
    }
    set_text(pasted);
    return Key_Result::kHandled;
  }
  if (ctrl_only && key == 'P') {
    if (clipboard_text) set_text(clipboard_text());
    return Key_Result::kHandled;
  }
  if (key == vk::kTab) return Key_Result::kPassOn;
  if (type_ == T_Type::tNormal) return Key_Result::kPlatform;
  // Ctrl+A selects the whole text, so typing replaces it from its first place (a date typed over
  // the one proposed).
  if (ctrl_only && key == 'A') {
    select(0, Text_Length(text_));
    return Key_Result::kHandled;
  }
  if (key == vk::kEscape || key == vk::kPrior || key == vk::kNext || key == vk::kInsert)
    return Key_Result::kPlatform;

  const bool mask = type_ == T_Type::tMask;
  const int n = Text_Length(text_);
  switch (key) {
    case vk::kBack:
      if (!mask && ctrl_only) {
        set_text(Zero_Text());
        set_caret(0);
      } else {
        delete_selection_or(true);
      }
      break;
    case vk::kDelete:
      delete_selection_or(false);
      break;
    case vk::kHome:
      set_caret(mask ? first_editable() : 0);
      break;
    case vk::kEnd:
      set_caret(mask ? Mask_Length() : n);
      break;
    case vk::kLeft:
    case vk::kUp:
      if (mask) {
        const int p = prev_editable(caret_);
        set_caret(p >= 0 ? p : caret_);
      } else {
        set_caret(caret_ - 1);
      }
      break;
    case vk::kRight:
    case vk::kDown:
      set_caret(mask ? next_editable(caret_) : caret_ + 1);
      break;
    default:
      return Key_Result::kPlatform;
  }
  return Key_Result::kHandled;
}

void O_Mask_Model::delete_selection_or(bool backspace) {
  const bool mask = type_ == T_Type::tMask;
  int start = caret_, count = sel_len_;
  if (count == 0) {
    if (mask) {
      start = backspace ? prev_editable(caret_) : caret_;
      if (start < 0 || start >= Mask_Length()) return;
    } else {
      const std::string plain = Remove_Commas(text_);
      if (backspace) {
        if (caret_ == 0) return;
        start = caret_ - 1;
        if (Char_At(plain, start + 1) == U'.') --start;  // step over the point
        if (start < 0) return;
      } else if (caret_ >= Text_Length(plain)) {
        return;
      }
    }
    count = 1;
  }
  if (mask) {
    delete_places(start, count);
    return;
  }
  delete_chars(start, count);
  const int caret = caret_;
  if (text_.empty() || text_ == "-") {
    Reset_Text();
    if (on_change) on_change();
  } else {
    write_numeric_text(text_);
  }
  set_caret(caret);
}

O_Mask_Model::Key_Result O_Mask_Model::key_press(char32_t ch) {
  if (read_only_) return Key_Result::kPlatform;
  if (ch == 0 || ch == U'\t' || ch == U'\r' || ch == 27) return Key_Result::kHandled;
  if (type_ == T_Type::tNormal) return Key_Result::kPlatform;
  if (ch == 8) return Key_Result::kHandled;
  if (type_ == T_Type::tMask) mask_type(ch);
  else numeric_type(ch);
  return Key_Result::kHandled;
}

// ---------------------------------------------------------------------------------------------
// The edit box

O_CustomMaskEdit::O_CustomMaskEdit(platform::Component* owner) : O_Inner_Edit(owner) {
  set_auto_select(false);
  set_text_silently("");
  model_.clipboard_text = [] { return platform::Clipboard::as_text(); };
  model_.set_clipboard_text = [](const std::string& t) { platform::Clipboard::set_as_text(t); };
  model_.on_change = [this] {
    if (pushing_) return;
    push();
    if (!showing_) change();
  };
}

void O_CustomMaskEdit::pull() {
  if (model_.type() == T_Type::tNormal) model_.Set_Text_Silently(platform::Edit::text());
  model_.set_read_only(read_only());
  model_.select(sel_start(), sel_length());
}

void O_CustomMaskEdit::push() {
  pushing_ = true;
  set_text_silently(model_.text());
  set_sel_start(model_.caret());
  set_sel_length(model_.sel_length());
  pushing_ = false;
}

void O_CustomMaskEdit::Set_EntryRequired(T_Type t) {
  model_.set_type(t);
  // Numbers line up on the right in either writing direction.
  set_alignment(t == T_Type::tNumeric ? platform::Alignment::taRightJustify : platform::Alignment::taLeftJustify);
  set_max_length(Platform_Max_Length());
  push();
}

int O_CustomMaskEdit::Platform_Max_Length() const {
  // A numeric box reads every key itself and keeps its width in digits; what it shows unfocused
  // carries thousands separators on top, which the platform box must not cut off.
  return model_.type() == T_Type::tNumeric ? 0 : model_.max_length();
}

void O_CustomMaskEdit::Set_EditMask(const std::string& mask) {
  model_.set_mask(mask);
  if (model_.type() == T_Type::tMask) set_max_length(model_.Mask_Length());
  push();
}

bool O_CustomMaskEdit::Set_DigitWidth(int w) {
  if (!model_.set_width(w)) return false;
  if (model_.type() != T_Type::tMask) set_max_length(model_.type() == T_Type::tNormal ? w : Platform_Max_Length());
  push();
  return true;
}

bool O_CustomMaskEdit::Set_Decimals(int d) {
  if (!model_.set_decimals(d)) return false;
  push();
  return true;
}

void O_CustomMaskEdit::Set_Signed(bool v) {
  model_.set_signed(v);
  push();
}

void O_CustomMaskEdit::Set_Thousand_Separators(bool v) {
  model_.set_thousand_separators(v);
  push();
}

void O_CustomMaskEdit::Set_Mask_Blank(char32_t ch) {
  model_.set_blank(ch);
  push();
}

void O_CustomMaskEdit::Set_Password(bool v) {
  model_.set_password(v);
  set_password_char(v ? U'*' : 0);
}

void O_CustomMaskEdit::Set_Text(const std::string& t) {
  // Showing a value is no edit: the change notification would copy the shown text back into the
  // control's buffers (a secured code shown as stars would become the stars) and run the form's
  // change handlers on every load.
  pull();
  if (model_.type() == T_Type::tNormal) {
    if (t != platform::Edit::text()) set_text_silently(t);
    model_.Set_Text_Silently(platform::Edit::text());
    return;
  }
  showing_ = true;
  model_.set_text(t);
  showing_ = false;
  push();
}

void O_CustomMaskEdit::mouse_up(platform::MouseButton button, platform::ShiftState shift, int x, int y) {
  O_Inner_Edit::mouse_up(button, shift, x, y);
  if (button != platform::MouseButton::mbLeft || model_.type() != T_Type::tMask || sel_length() != 0) return;
  // A click past what was typed puts the caret on the first free place, where the next digit goes;
  // a click on a typed place stays there (to correct it).
  pull();
  const int free = model_.First_Free_Place();
  if (free >= 0 && model_.caret() > free) {
    model_.set_caret(free);
    push();
  }
}

void O_CustomMaskEdit::ResetPos() {
  pull();
  model_.ResetPos();
  push();
}

void O_CustomMaskEdit::key_down(std::uint16_t& key, platform::ShiftState shift) {
  // The key handler of the box's owner looks first, as on any edit: a grid takes its navigation
  // keys (arrows, Tab, Return) from the box that edits its cell before the box moves its caret.
  platform::Edit::key_down(key, shift);
  if (key == 0) return;
  pull();
  const auto r = model_.key_down(key, shift);
  if (r == O_Mask_Model::Key_Result::kHandled) {
    key = 0;
    push();
  }
}

void O_CustomMaskEdit::key_press(char32_t& ch) {
  pull();
  if (model_.key_press(ch) == O_Mask_Model::Key_Result::kPlatform) {
    platform::Edit::key_press(ch);
    return;
  }
  ch = 0;
  push();
}

bool O_CustomMaskEdit::do_enter() {
  if (!O_Inner_Edit::do_enter()) return false;
  model_.focus_enter();
  push();
  return true;
}

bool O_CustomMaskEdit::do_exit() {
  if (!O_Inner_Edit::do_exit()) return false;
  // A plain box's characters are put in by the platform after the model read the text, so the model
  // takes the box's text again before it shows its own on leaving (else the last key typed was lost).
  pull();
  model_.focus_exit();
  push();
  return true;
}

}  // namespace zyl
