#include "controls/memo.h"

#include "controls/abs_control.h"
#include "controls/font_texts.h"
#include "controls/list_utils.h"
#include "database/display_defaults.h"
#include "foundation/sys_params.h"
#include "foundation/values.h"
#include "platform/ui/font.h"

namespace zyl {

namespace {

// A memo's text as stored: the lines typed, joined by CR LF; nothing is added after the last one, so
// a text shown and taken back is the text the user typed.
std::string Stored_Text(const T_Strings& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? "\r\n" : "") + lines[i];
  return out;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// O_CustomMEMO

O_CustomMEMO::O_CustomMEMO(platform::Component* owner) : O_Inner_Focus<platform::Memo>(owner) {
  // Enter and Tab move between controls; they are never typed into the text.
  set_wants(platform::WantKey::wkReturn, false);
  set_wants(platform::WantKey::wkTab, false);
  set_parent_color(false);
  set_parent_font(false);
}

void O_CustomMEMO::Alignment(platform::Alignment a) {
  if (a == alignment()) return;
  set_alignment(a);
}

void O_CustomMEMO::Language(T_Language language) {
  if (language == f_language) return;
  f_language = language;
  f_direction = Lang_Direction(language);
  set_bidi_mode(f_direction == 0 ? platform::BiDiMode::bdRightToLeft : platform::BiDiMode::bdLeftToRight);
  if (parent()) {
    set_sel_start(0);
    // The user types the text of the language shown.
    Activate_Keyboard_Layout(f_direction != 0);
  }
  invalidate();
}

void O_CustomMEMO::key_press(char32_t& ch) {
  if (ch == U'\t' || ch == U'\r' || ch == U'\n') {
    ch = 0;
    return;
  }
  platform::Memo::key_press(ch);
}

// ---------------------------------------------------------------------------------------------
// O_PreMEMO

O_PreMEMO::O_PreMEMO(platform::Component* owner) : O_Basic_caption_Control(owner) {
  Set_Ctrl_Type();
  Single_Value(LOGIC_FALSE);
  Data_Type(T_Data_Type::IS_MEMO);
  f_memo = new O_CustomMEMO(this);
  f_memo->set_parent(this);
  f_memo->set_memo_scroll_bars(platform::ScrollBars::ssVertical);
  f_memo->on_change = [this](platform::Component&) {
    DoScreen2Buffer();
    Fire_Change();
  };
  Edit_Ctrl(f_memo);
  set_bounds(left(), top(), 180, 20);
  Edit_Width(120);
  font().set_style(platform::FontStyle::fsBold, true);
  font().set_color(platform::clNavy);
  Adjust_Layout();
}

void O_PreMEMO::bounds_changed() {
  O_Basic_caption_Control::bounds_changed();
  if (f_memo) Adjust_Layout();
}

void O_PreMEMO::Language(T_Language language) {
  if (language == Language() && f_memo->Language() == language) return;
  // The memo's text goes back to the buffer it came from (a memo not yet shown holds none).
  // An unchanged text is left as stored, so switching the language changes no value.
  if (f_memo->Language() == Language()) {
    const O_Value* shown = Get_Buffer(Language());
    if (!shown || Text2Lines(shown->Text()) != f_memo->lines()) DoScreen2Buffer();
  }
  O_Basic_caption_Control::Language(language);
  f_memo->Language(Language());
  DoBuffer2Screen(Language());
  f_memo->Alignment(right2left() || Data_Type() == T_Data_Type::IS_NUMBER ? platform::Alignment::taRightJustify
                                                                           : platform::Alignment::taLeftJustify);
  Adjust_Layout();
}

void O_PreMEMO::Buffer2Screen(T_Language language) {
  // Only the shown language's text is on screen; showing it is no change of the user's.
  if (language != Language()) return;
  const O_Value* buffer = Get_Buffer(language);
  f_memo->set_text_silently("");
  const T_Strings lines = buffer ? Text2Lines(buffer->Text()) : T_Strings{};
  std::string all;
  for (size_t i = 0; i < lines.size(); ++i) all += (i ? "\n" : "") + lines[i];
  f_memo->set_text_silently(all);
}

void O_PreMEMO::Screen2Buffer() {
  Data_Type(T_Data_Type::IS_MEMO);
  if (O_Value* buffer = Get_Buffer(Language())) buffer->Text(Stored_Text(f_memo->lines()));
}

void O_PreMEMO::Clear_Data() {
  O_Basic_caption_Control::Clear_Data();
  f_memo->set_text_silently("");
}

void O_PreMEMO::add_lang_text(T_Language language, const std::string& text) {
  O_Value* buffer = Get_Buffer(language);
  if (!buffer) return;
  // One more line; like a typed text, the stored one ends with its last line, not a line break.
  T_Strings lines;
  if (!Trim_Text(Remove_Control_Chars(buffer->Text())).empty()) lines = Text2Lines(buffer->Text());
  lines.push_back(text);
  buffer->Text(Stored_Text(lines));
}

std::string O_PreMEMO::memo_astext() const {
  const O_Value* buffer = Get_Buffer(Language());
  return buffer ? buffer->AsMemoText() : std::string();
}

void O_PreMEMO::fill_from_stringlist(const T_Strings& list) {
  if (O_Value* buffer = Get_Buffer(Language())) buffer->Text(Stored_Text(list));
}

void O_PreMEMO::fill2stringlist(T_Strings& list) const {
  list.clear();
  if (const O_Value* buffer = Get_Buffer(Language())) list = Text2Lines(buffer->Text());
}

void O_PreMEMO::Edit_Color(platform::Color c) {
  f_memo->set_color(c);
  f_memo->invalidate();
}

platform::Color O_PreMEMO::Edit_Color() const {
  return f_memo->color();
}

O_PreMEMO::Colors O_PreMEMO::Edit_Colors() const {
  Colors colors;
  if (const O_Defaults* defaults = Get_Defaults()) {
    colors.ctl3d = defaults->Edit_Ctrl3D == LOGIC_TRUE;
    colors.edit = defaults->Edit_Color;
    colors.disabled = defaults->Disable_Edit_Color;
  }
  return colors;
}

void O_PreMEMO::Display_Settings_Changed() {
  const Colors colors = Edit_Colors();
  // A memo inside a grid is always flat.
  f_memo->Ctl3D(!In_Grid() && colors.ctl3d);
  switch (O_Basic_caption_Control::Ctrl_Mode()) {
    case T_Control_Mode::CONTROL_IS_EDITED:
      Edit_Color(colors.edit);
      break;
    case T_Control_Mode::CONTROL_IS_DISPLAYED:
    case T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP:
      Edit_Color(colors.disabled);
      break;
    default:
      break;
  }
  Adjust_Layout();
}

void O_PreMEMO::Ctrl_Mode(T_Control_Mode mode) {
  if (mode == O_Basic_caption_Control::Ctrl_Mode() && !Dictionary()) return;
  O_Basic_caption_Control::Ctrl_Mode(mode);
  const Colors colors = Edit_Colors();
  if (const O_Defaults* defaults = Get_Defaults()) set_font_from_text(f_memo->font(), defaults->Edit_Font_astext);
  const T_Control_Mode now = O_Basic_caption_Control::Ctrl_Mode();
  if (now != T_Control_Mode::CONTROL_IS_HIDDEN && !f_memo->visible()) f_memo->set_visible(true);
  switch (now) {
    case T_Control_Mode::CONTROL_IS_EDITED:
      f_memo->set_read_only(false);
      Edit_Color(colors.edit);
      break;
    case T_Control_Mode::CONTROL_IS_DISPLAYED:
      f_memo->set_read_only(true);
      Edit_Color(colors.disabled);
      break;
    case T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP:
      f_memo->set_read_only(true);
      set_enabled(false);
      Edit_Color(colors.disabled);
      break;
    case T_Control_Mode::CONTROL_IS_HIDDEN:
      f_memo->set_visible(false);
      break;
    default:
      break;
  }
}

void O_PreMEMO::ChangeScale(int m, int d) {
  const int old_width = width();
  O_Basic_caption_Control::ChangeScale(m, d);
  if (m == d || d == 0 || width() != old_width) return;
  set_bounds(Scale_Half_Even(left(), m, d), Scale_Half_Even(top(), m, d), Scale_Half_Even(width(), m, d),
             Scale_Half_Even(height(), m, d));
}

}  // namespace zyl
