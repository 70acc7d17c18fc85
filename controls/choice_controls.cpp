/*
 * Moves a value between a data control's buffers and an inner platform control. Buffer2Screen
 * shows the stored value; a click runs DoScreen2Buffer before Fire_Change, so the buffer is
 * brought up to date before the change is reported. The check box blocks that click path with
 * f_showing while it shows a buffer. The radio group keeps captions and stored values in lists of
 * F_Num entries, and Resync restores that length and refills the inner group after captions or the
 * count change.
 */
#include "controls/choice_controls.h"

#include <string>

#include "controls/abs_control.h"
#include "foundation/basic_session.h"
#include "foundation/captions.h"
#include "foundation/sys_params.h"
#include "platform/ui/font.h"

namespace zyl {

namespace {

// Cut or pad a list to n entries.
void Fit(T_Strings& list, int n) {
  // A negative n is taken as 0, since its cast to size_t would ask for a huge list. Padding adds
  // empty entries.
  list.resize(static_cast<size_t>(n < 0 ? 0 : n));
}

bool Hidden_Mode(T_Control_Mode mode) {
  return mode == T_Control_Mode::CONTROL_IS_HIDDEN || mode == T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN;
}

bool Shown_Only_Mode(T_Control_Mode mode) {
  return mode == T_Control_Mode::CONTROL_IS_DISPLAYED || mode == T_Control_Mode::CONTROL_IS_ALWAYS_DISPLAYED ||
         mode == T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP;
}

// The integer a text names exactly ("2"), or -1.
int Index_Text(const std::string& text) {
  // Nine digits is the limit because 999999999 still fits a 32-bit int, so the sum below cannot
  // overflow. A sign or a space gives -1; "12" builds up as 1, then 1 * 10 + 2 = 12.
  if (text.empty() || text.size() > 9) return -1;
  int n = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return -1;
    n = n * 10 + (ch - '0');
  }
  return n;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// O_CHECKBOX

O_CHECKBOX::O_CHECKBOX(platform::Component* owner) : O_Basic_Control(owner) {
  Set_Ctrl_Type();
  set_height(20);
  f_check = new o_checkbox_ctrl(this);
  f_check->set_parent(this);
  f_check->set_bounds(0, 0, width(), height());
  f_check->on_click = [this](platform::Component&) {
    if (f_showing) return;
    DoScreen2Buffer();
    Fire_Change();
  };
  Edit_Ctrl(f_check);
  Data_Type(T_Data_Type::IS_LOGIC);
}

void O_CHECKBOX::Checked(bool value) {
  // f_showing is not set here, so a state change that the box reports as a click is stored and
  // fires the change, unlike one shown by Buffer2Screen.
  if (f_check) f_check->set_checked(value);
}

void O_CHECKBOX::bounds_changed() {
  O_Basic_Control::bounds_changed();
  if (!f_check || !parent()) return;
  f_check->set_bounds(0, 0, client_width(), client_height());
  Edit_Width(width());
}

void O_CHECKBOX::Show_Caption(const std::string& text) {
  if (!f_check) return;
  f_check->set_text(text.empty() && Is_Design_Time() ? name() : text);
  Edit_Width(width());
}

void O_CHECKBOX::Language(T_Language language) {
  O_Basic_Control::Language(language);
  // The inner box follows the language's direction: in Arabic the box stands at the right of its
  // caption, as the whole form is mirrored.
  if (f_check)
    f_check->set_bidi_mode(F_Direction == 0 ? platform::BiDiMode::bdRightToLeft : platform::BiDiMode::bdLeftToRight);
  Show_Caption(Caption_astext());
}

void O_CHECKBOX::Caption_Changed() {
  O_Basic_Control::Caption_Changed();
  Show_Caption(Caption_astext());
}

platform::Color O_CHECKBOX::Color() const {
  return f_check ? f_check->color() : O_Basic_Control::Color();
}

void O_CHECKBOX::Color(platform::Color c) {
  if (!f_check) {
    O_Basic_Control::Color(c);
    return;
  }
  f_check->set_color(c);
  if (UseDefaults()) f_check->set_parent_color(true);
}

void O_CHECKBOX::Buffer2Screen(T_Language language) {
  if (!f_check) return;
  const O_Value* buffer = Get_Buffer(language);
  f_showing = true;
  f_check->set_checked(buffer && buffer->AsLogic() == LOGIC_TRUE);
  f_showing = false;
}

void O_CHECKBOX::Screen2Buffer() {
  const T_Logic logic = Checked() ? LOGIC_TRUE : LOGIC_FALSE;
  // A two-language field gets the same logic value in both languages.
  if (Two_Values() && F_AValue) F_AValue->AsLogic(logic);
  F_LValue->AsLogic(logic);
}

void O_CHECKBOX::Ctrl_Mode(T_Control_Mode mode) {
  if (!f_check) {
    O_Basic_Control::Ctrl_Mode(mode);
    return;
  }
  Control_Ctrl_Mode(mode);
  // Both flags are reset first, so a control leaving a hidden or display-only mode comes back; the
  // mode tests below only take away. At design time the box stays visible and enabled.
  f_check->set_visible(true);
  f_check->set_enabled(true);
  if (Is_Design_Time()) return;
  set_enabled(true);
  set_visible(true);
  const T_Control_Mode now = O_Basic_Control::Ctrl_Mode();
  if (Shown_Only_Mode(now)) {
    set_enabled(false);
    f_check->set_enabled(false);
  } else if (Hidden_Mode(now)) {
    set_visible(false);
    f_check->set_visible(false);
  }
}

void O_CHECKBOX::ChangeScale(int m, int d) {
  const int old_width = width();
  O_Basic_Control::ChangeScale(m, d);
  if (!f_check) return;
  // The product is taken in long double so that halves reach the rounding: size 9 at 3/2 gives
  // 13.5, which int division would cut to 13.
  f_check->font().set_size(Round_Half_Even(static_cast<long double>(f_check->font().size()) * m / d));
  // An unchanged width is taken as the sign that the base class did not scale the bounds; scaling
  // them regardless could apply m/d twice.
  if (width() == old_width)
    set_bounds(Scale_Half_Even(left(), m, d), Scale_Half_Even(top(), m, d), Scale_Half_Even(width(), m, d),
               Scale_Half_Even(height(), m, d));
}

// ---------------------------------------------------------------------------------------------
// o_radiogroupbox

o_radiogroupbox::o_radiogroupbox(platform::Component* owner) : O_Basic_Control(owner) {
  Set_Ctrl_Type();
  Single_Value(LOGIC_TRUE);
  O_Basic_Control::Save_Empty(true);
  set_bounds(left(), top(), 185, 105);
  F_Radio = new O_Radiogroup_ctrl(this);
  F_Radio->set_parent(this);
  F_Radio->set_tab_stop(true);
  F_Radio->set_bounds(0, 0, client_width(), client_height());
  F_Radio->on_click = [this](platform::Component&) {
    DoScreen2Buffer();
    Fire_Change();
  };
  Edit_Ctrl(F_Radio);
  Transparent(true);
}

void o_radiogroupbox::bounds_changed() {
  O_Basic_Control::bounds_changed();
  if (F_Radio) F_Radio->set_bounds(0, 0, client_width(), client_height());
}

void o_radiogroupbox::enabled_changed() {
  O_Basic_Control::enabled_changed();
  if (F_Radio) F_Radio->set_enabled(enabled());
  invalidate();
}

void o_radiogroupbox::loaded() {
  O_Basic_Control::loaded();
  Resync();
}

void o_radiogroupbox::Resync() {
  // Every index below F_Num must be valid in all three lists; the getters, setters and
  // Buffer2Screen rely on it. F_RadioCaptions_Id is not fitted here.
  Fit(f_arabic, F_Num);
  Fit(f_latin, F_Num);
  Fit(F_values, F_Num);
  if (!F_Radio) return;
  // The choice is read before the items are replaced and put back after: when F_Num drops from 4
  // to 2, choice 3 becomes -1 and choice 1 stays.
  const int chosen = F_Radio->item_index();
  F_Radio->set_items(Language() == Get_Lang1() ? f_arabic : f_latin);
  F_Radio->set_item_index(chosen < F_Num ? chosen : -1);
}

void o_radiogroupbox::Number(int n) {
  if (n < 0) n = 0;
  if (n == F_Num) return;
  F_Num = n;
  Resync();
  // Outside loading, a group with buttons gets a choice: going from 0 to 3 finds no chosen button
  // and picks button 0 through RadioChecked, which also runs DoScreen2Buffer and fires the change.
  if (Is_Loading() || !F_Radio) return;
  if (n > 0) {
    if (F_Radio->item_index() < 0 || F_Radio->item_index() >= n) RadioChecked(0);
  } else {
    F_Radio->set_item_index(-1);
  }
}

void o_radiogroupbox::add_radio(const std::string& id_val, const std::string& atext, const std::string& ltext) {
  // Number makes the room first, so that last is a valid index in all three lists. Its own Resync
  // runs before the captions are set, hence the second one below.
  Number(F_Num + 1);
  const int last = F_Num - 1;
  F_values[last] = id_val;
  f_arabic[last] = atext;
  f_latin[last] = ltext;
  Resync();
}

std::string o_radiogroupbox::Get_id_value(int index) const {
  return index >= 0 && index < F_Num ? F_values[index] : std::string();
}
std::string o_radiogroupbox::Get_AText(int index) const {
  return index >= 0 && index < F_Num ? f_arabic[index] : std::string();
}
std::string o_radiogroupbox::Get_LText(int index) const {
  return index >= 0 && index < F_Num ? f_latin[index] : std::string();
}

void o_radiogroupbox::Set_id_value(int index, const std::string& text) {
  if (index >= 0 && index < F_Num) F_values[index] = text;
}
void o_radiogroupbox::Set_AText(int index, const std::string& text) {
  if (index < 0 || index >= F_Num) return;
  f_arabic[index] = text;
  Resync();
}
void o_radiogroupbox::Set_LText(int index, const std::string& text) {
  if (index < 0 || index >= F_Num) return;
  f_latin[index] = text;
  Resync();
}

void o_radiogroupbox::RadioValues(const T_Strings& values) {
  F_values = values;
  // The given list does not set the number of buttons: five values for three buttons keep the
  // first three.
  Fit(F_values, F_Num);
}

void o_radiogroupbox::RadioCaptions_Id(T_Strings ids) {
  Fit(ids, F_Num);
  F_RadioCaptions_Id = std::move(ids);
}

void o_radiogroupbox::RadioCaptionArabic(const T_Strings& captions) {
  f_arabic = captions;
  Resync();
  invalidate();
}

void o_radiogroupbox::RadioCaptionLatin(const T_Strings& captions) {
  f_latin = captions;
  Resync();
  invalidate();
}

void o_radiogroupbox::RadioChecked(int index) {
  if (!F_Radio || index >= static_cast<int>(F_Radio->items().size())) return;
  F_Radio->set_item_index(index);
  DoScreen2Buffer();
  Fire_Change();
}

void o_radiogroupbox::Columns_Count(int n) {
  if (n == F_Columns || n <= 0) return;
  F_Columns = n;
  if (F_Radio) F_Radio->set_columns(n);
  invalidate();
}

std::string o_radiogroupbox::selected_caption_text(T_Language language) const {
  const int chosen = RadioChecked();
  if (chosen < 0 || chosen > F_Num - 1) return {};
  return language == Get_Lang1() ? f_arabic[chosen] : f_latin[chosen];
}

void o_radiogroupbox::Language(T_Language language) {
  // Resync picks the captions by Language(), so the base class must take the new language first.
  O_Basic_Control::Language(language);
  // The buttons read, stand and step (Left and Right) in the language's direction.
  if (F_Radio)
    F_Radio->set_bidi_mode(right2left() ? platform::BiDiMode::bdRightToLeft : platform::BiDiMode::bdLeftToRight);
  Resync();
  Set_Caption_Text();
  Set_Ctrl_Caption();
  invalidate();
}

void o_radiogroupbox::Caption_Changed() {
  O_Basic_Control::Caption_Changed();
  Set_Ctrl_Caption();
}

void o_radiogroupbox::Set_Ctrl_Caption() {
  O_Basic_Control::Set_Ctrl_Caption();
  if (F_Radio) F_Radio->set_text(Caption_astext());
}

void o_radiogroupbox::Set_Caption_Text() {
  if (get_session_params(session_id()).Use_Caption_Text() == LOGIC_FALSE) return;
  O_Basic_Control::Set_Caption_Text();
  // The id list can be shorter or longer than the button count, because Resync does not fit it
  // when Number changes; the smaller length keeps both indexes valid.
  const int n = std::min<int>(F_Num, static_cast<int>(F_RadioCaptions_Id.size()));
  for (int i = 0; i < n; ++i) {
    // Designed ids carry a trailing tab; they are looked up as stored.
    const std::string& id = F_RadioCaptions_Id[i];
    if (id.empty()) continue;
    f_arabic[i] = Get_Caption_Lang1(id, f_arabic[i]);
    f_latin[i] = Get_Caption_Lang2(id, f_latin[i]);
  }
  Resync();
}

void o_radiogroupbox::Buffer2Screen(T_Language) {
  if (!F_Radio) return;
  const std::string text = AsText();
  int index = -1;
  // Stored values win over indexes: with values "5" and "0", the text "0" chooses button 1, not
  // button 0. An empty text is not compared, because it would match the first button without a
  // stored value. With duplicates the first match counts.
  for (int i = 0; i < F_Num; ++i)
    if (!text.empty() && F_values[i] == text) {
      index = i;
      break;
    }
  // Else the value is read as a button index. Any other value names no button: the choice is
  // cleared rather than left as the previous record's (a text that is no number is no index 0).
  if (index < 0) {
    // Reads back what Screen2Buffer writes for a button without a stored value: "2" is button 2 if
    // there are at least three buttons.
    const int n = Index_Text(text);
    if (n >= 0 && n < F_Num) index = n;
  }
  F_Radio->set_item_index(index);
}

void o_radiogroupbox::Screen2Buffer() {
  const int index = RadioChecked();
  // With no choice both buffers keep what they hold.
  if (index < 0) return;
  std::string text = index < static_cast<int>(F_values.size()) ? F_values[index] : std::string();
  if (text.empty()) text = std::to_string(index);
  AText(text);
  LText(text);
}

void o_radiogroupbox::Ctrl_Mode(T_Control_Mode mode) {
  if (mode == O_Basic_Control::Ctrl_Mode() && !Dictionary()) return;
  Control_Ctrl_Mode(mode);
  if (!F_Radio) return;
  const T_Control_Mode now = O_Basic_Control::Ctrl_Mode();
  if (now == T_Control_Mode::CONTROL_IS_UNKNOWN) return;
  if (Shown_Only_Mode(now)) {
    F_Radio->set_visible(true);
    F_Radio->set_enabled(false);
  } else if (Hidden_Mode(now)) {
    // At design time a hidden group is coloured yellow and its visibility is left alone, so it can
    // still be seen on the form being designed.
    if (Is_Design_Time()) {
      F_Radio->set_color(platform::clYellow);
      Edit_Color(platform::clYellow);
    } else {
      F_Radio->set_visible(false);
    }
  } else {
    F_Radio->set_visible(true);
    F_Radio->set_enabled(true);
  }
}

}  // namespace zyl
