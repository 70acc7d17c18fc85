/*
 * Runs a single-line data edit as two cooperating parts: an inner masked box that receives the
 * input, and the control around it that decides what the input means. The box finds its control
 * through its parent and passes on command keys, double clicks, focus changes and mouse presses.
 * Text goes from the value to the box in Buffer2Screen and back in Screen2Buffer. Mode, format
 * type and display defaults meet in Apply_Mode, so it runs again after the buttons, the mode or
 * the defaults change. Search and user-button actions must get past DoPreValidate before they
 * start.
 */
#include "controls/pre_edit.h"

#include <algorithm>
#include <memory>

#include "controls/ctrl_attributes.h"
#include "controls/font_texts.h"
#include "controls/form_services.h"
#include "controls/painting.h"
#include "controls/pictures.h"
#include "controls/search_lookup.h"
#include "database/display_defaults.h"
#include "database/fields.h"
#include "dictionary/perms.h"
#include "foundation/basic_session.h"
#include "foundation/code_format.h"
#include "foundation/globals.h"
#include "foundation/sys_params.h"
#include "platform/ui/buttons.h"
#include "platform/ui/graphics.h"
#include "platform/ui/menus.h"

namespace zyl {

bool Current_User_Is_Admin(std::string_view session_id) {
  // A session without a user id counts as not an administrator, and the administrator lookup is
  // then not made at all.
  const std::string user = get_session_user_id(session_id);
  return !user.empty() && get_user_is_admin(session_id, user) == LOGIC_TRUE;
}

// ---------------------------------------------------------------------------------------------
// O_CustomEDIT

O_CustomEDIT::O_CustomEDIT(platform::Component* owner) : O_CustomMaskEdit(owner) {
  // The control sets the box's colour and font itself (Apply_Mode, Apply_Defaults), so the box
  // must not take them over from its parent.
  set_auto_select(false);
  set_parent_color(false);
  set_parent_font(false);
}

// Null when the box sits in something other than an O_PreEDIT; callers test for that and then
// leave out the control's part.
O_PreEDIT* O_CustomEDIT::Owner_Edit() const {
  return dynamic_cast<O_PreEDIT*>(parent());
}

void O_CustomEDIT::key_down(std::uint16_t& key, platform::ShiftState shift) {
  // The box's own handling comes first (with it the control's key-down event, where a form may take
  // a key for itself); the control's commands act on the keys left over.
  O_CustomMaskEdit::key_down(key, shift);
  O_PreEDIT* c = Owner_Edit();
  // A key of 0 means the base handling has already used it up.
  if (!c || key == 0) return;
  using platform::Shift;
  // The held keys are compared as a whole set, so a combination matches only exactly:
  // Ctrl+Shift+F5 is neither the plain, the Ctrl nor the Alt form of F5 and falls through
  // untouched.
  const platform::ShiftState held = shift.keys();
  const bool none = held.empty();
  const bool only_ctrl = held == platform::ShiftState(Shift::ssCtrl);
  const bool only_shift = held == platform::ShiftState(Shift::ssShift);
  const bool only_alt = held == platform::ShiftState(Shift::ssAlt);
  const std::uint16_t f5 = platform::vk::f(5), f8 = platform::vk::f(8);
  // The key is zeroed before the button is tested, here and in the branches below, so a command
  // key is used up even when its button is not shown.
  if (key == f5 && none) {
    key = 0;
    if (c->Button_Visible()) c->Fire_Click_Button();
    return;
  }
  if (key == f8 && none) {
    key = 0;
    c->dbl_click();
    return;
  }
  if (key == platform::vk::kSpace && only_ctrl) {
    key = 0;
    c->Compose_Code();
    return;
  }
  if (key == f5 && only_ctrl) {
    key = 0;
    if (c->User_Button_Visible()) c->User_Button_Clicked();
    return;
  }
  if (key == platform::vk::kSpace && only_shift) {
    key = 0;
    c->Compose_Level_Code();
    return;
  }
  if (key == f5 && only_alt) {
    key = 0;
    if (c->Button_Visible()) c->Show_Fire_Tree_Search();
    return;
  }
}

void O_CustomEDIT::key_press(char32_t& ch) {
  // Codes below 32 are control characters such as Backspace (8) and must still get through for
  // editing to work. With digits only, "7" passes on to the mask handling, while "a" (97) is
  // zeroed and goes no further.
  if (f_only_digits && ch >= 32 && !(ch >= U'0' && ch <= U'9')) {
    ch = 0;
    return;
  }
  O_CustomMaskEdit::key_press(ch);
}

void O_CustomEDIT::dbl_click() {
  if (O_PreEDIT* c = Owner_Edit()) {
    // The control takes the double click instead of the box's own handling; F8 reaches the same
    // method.
    c->dbl_click();
    return;
  }
  O_CustomMaskEdit::dbl_click();
}

bool O_CustomEDIT::do_enter() {
  // When the base refuses the focus change, the colour stays as it was. The colour is taken from
  // the process-wide parameters here, not from the session's.
  if (!O_CustomMaskEdit::do_enter()) return false;
  if (O_PreEDIT* c = Owner_Edit()) c->Apply_Focus_Color(false);
  return true;
}

bool O_CustomEDIT::do_exit() {
  if (!O_CustomMaskEdit::do_exit()) return false;
  if (O_PreEDIT* c = Owner_Edit()) c->Apply_Focus_Color(false);
  return true;
}

void O_CustomEDIT::mouse_down(platform::MouseButton button, platform::ShiftState shift, int x, int y) {
  O_CustomMaskEdit::mouse_down(button, shift, x, y);
  if (O_PreEDIT* c = Owner_Edit()) c->Edit_Button_Mouse_Down(button);
}

// ---------------------------------------------------------------------------------------------
// O_PreEDIT

O_PreEDIT::O_PreEDIT(platform::Component* owner) : O_Basic_caption_Control(owner) {
  // The box must exist and have this control as its parent before layout can work: Adjust_Layout
  // returns at once until both hold. The pointer is not deleted here, since the box is created
  // with this control as its owner.
  edit_ = new O_CustomEDIT(this);
  edit_->set_parent(this);
  edit_->set_tab_stop(true);
  Edit_Ctrl(edit_);
  f_name_width = 0;
  set_bounds(left(), top(), 180, 20);
  F_Edit_Width = 120;
  edit_->font().set_style(platform::FontStyle::fsBold, true);
  font().set_style(platform::FontStyle::fsBold, true);
  font().set_color(platform::clNavy);
  // During construction a virtual call reaches this class's version, not a descendant's, so the
  // type set here is IS_EDIT even for a derived edit.
  Set_Ctrl_Type();
  Data_Type(T_Data_Type::IS_TEXT);
  F_Single_Value = LOGIC_TRUE;
  f_prop_menu = new platform::PopupMenu(this);
  f_prop_menu->add("E_PROP", "Properties");
  // The program's background picture shows through every edit.
  if (!Background_Picture("ZYLBG").empty()) Transparent(true);
}

void O_PreEDIT::Transparent(bool transparent) {
  // Only a request for an opaque edit is overruled; a request for transparency goes through
  // unchanged, as does any request at design time.
  if (!transparent && Is_Run_Time())
    if (O_Form_Services* form = Get_Parent_Abs_Form(this); form != nullptr && form->Has_Background_Picture())
      transparent = true;
  O_Basic_caption_Control::Transparent(transparent);
}

O_PreEDIT::~O_PreEDIT() = default;

void O_PreEDIT::Set_Ctrl_Type() {
  Ctrl_Type(T_Control_Type::IS_EDIT);
}

void O_PreEDIT::Set_Button_Glyph(platform::SpeedButton* button, const char* glyph_name) {
  platform::Bitmap glyph;
  // A missing resource leaves the button without a new picture but still usable.
  if (button && platform::load_bitmap_resource(glyph_name, glyph)) button->set_glyph(glyph);
}

platform::SpeedButton* O_PreEDIT::Make_Button(const char* glyph_name) {
  auto* b = new platform::SpeedButton(this);
  b->set_parent(this);
  Set_Button_Glyph(b, glyph_name);
  return b;
}

void O_PreEDIT::Button_Visible(bool visible) {
  // The early return keeps flag and pointer in step: the button exists exactly while the flag is
  // true, and a repeated call cannot create a second one over the first.
  if (visible == F_Button_Visible) return;
  F_Button_Visible = visible;
  if (visible) {
    F_Button = Make_Button("SEARCH");
    F_Button->on_click = [this](platform::Component&) { Search_Button_Click(); };
    F_Button->on_mouse_down = [this](platform::Component&, platform::MouseButton b, platform::ShiftState,
                                     int, int) { Edit_Button_Mouse_Down(b); };
  } else {
    delete F_Button;
    F_Button = nullptr;
  }
  // A new button has no place or enabled state yet, and the box must give up or regain the
  // button's width, so layout and mode are applied again after either change.
  Adjust_Layout();
  Apply_Mode();
  invalidate();
}

void O_PreEDIT::User_Button_Visible(bool visible) {
  if (visible == F_User_Button_Visible) return;
  F_User_Button_Visible = visible;
  if (visible) {
    F_User_Button = Make_Button("USER_BTN");
    F_User_Button->on_click = [this](platform::Component&) { User_Button_Clicked(); };
    F_User_Button->on_mouse_down = [this](platform::Component&, platform::MouseButton b, platform::ShiftState,
                                          int, int) {
      // Unlike the search button, this one ignores the right button, so it does not open the
      // properties menu; a left press only moves the focus into the box.
      if (b == platform::MouseButton::mbLeft && Is_Editable() == LOGIC_TRUE && edit_->can_focus() &&
          !edit_->focused())
        set_focus();
    };
  } else {
    delete F_User_Button;
    F_User_Button = nullptr;
  }
  Adjust_Layout();
  Apply_Mode();
  invalidate();
}

bool O_PreEDIT::Search_Allowed() const {
  // A segmented format allows the search in any mode, also when the control only displays its
  // value. Apply_Mode follows the same rule when it leaves the search button enabled in the
  // displayed modes.
  return F_Mode == T_Control_Mode::CONTROL_IS_EDITED || F_Mode == T_Control_Mode::CONTROL_IS_ALWAYS_EDITED ||
         Format_Type() == T_Format_Type::ftSegmented;
}

void O_PreEDIT::Fire_Click_Button() {
  // Pre-validation comes last, so it does not run for a click that would be turned down anyway.
  // Only LOGIC_FALSE refuses; any other answer lets the search go on.
  if (!F_Button_Visible || !Search_Allowed() || DoPreValidate() == LOGIC_FALSE) return;
  Start_Trace("start search proc=Fire_Click_Button in o_predit");
  Fire_Search_Form(T_Search_Parent_Type::spControl);
}

bool O_PreEDIT::Own_Popup_Allowed() {
  // Stricter than Search_Allowed: an always-edited control or a segmented format does not open the
  // pop-up.
  if (!F_Button_Visible || F_Mode != T_Control_Mode::CONTROL_IS_EDITED) return false;
  if (!F_Search_ID.empty()) {
    // The class name switches off virtual dispatch. A descendant whose Fire_Click_Button asks this
    // method first would otherwise be called again from here without end.
    O_PreEDIT::Fire_Click_Button();
    return false;
  }
  return DoPreValidate() != LOGIC_FALSE;
}

void O_PreEDIT::Search_Button_Click() {
  if (F_Button) Fire_Click_Button();
}

void O_PreEDIT::Fire_Search_Form(T_Search_Parent_Type parent_type) {
  // The zyl:: prefix is needed to reach the free function; inside the class the plain name finds
  // this member instead.
  zyl::Fire_Search_Form(*this, parent_type);
}

void O_PreEDIT::User_Button_Clicked() {
  if (!F_User_Button_Visible) return;
  if (F_Mode != T_Control_Mode::CONTROL_IS_EDITED && F_Mode != T_Control_Mode::CONTROL_IS_ALWAYS_EDITED) return;
  // Pre-validation runs even when no handler is set. The handler test must stay, because calling
  // an empty std::function throws.
  if (DoPreValidate() == LOGIC_FALSE || !User_Button_Click) return;
  User_Button_Click(*this);
}

// Returns a reference that is good only until the next rebuild, which deletes the menu. Don't keep
// it, or a pointer to the old menu, across calls. A control without a parent form counts as
// allowing the menu, so an administrator still gets the item there.
platform::PopupMenu& O_PreEDIT::Rebuild_Properties_Menu() {
  // Emptied by making it anew: the menu owns its items.
  delete f_prop_menu;
  f_prop_menu = new platform::PopupMenu(this);
  O_Form_Services* form = Get_Parent_Abs_Form(this);
  const bool no_menu = form && form->F_no_popup_menu();
  if (!no_menu && Current_User_Is_Admin(session_id())) {
    const bool arabic = Language() == T_Language::ARABIC;
    f_prop_menu->add("S_EDIT_PROP", arabic ? "مواصفات " : "Properties");
  }
  f_prop_menu->set_right_to_left(right2left());
  return *f_prop_menu;
}

void O_PreEDIT::Show_Properties_Menu() {
  platform::PopupMenu& menu = Rebuild_Properties_Menu();
  // For a user who is not an administrator the rebuilt menu is empty, and nothing pops up.
  if (menu.items().count() == 0) return;
  // The menu opens at the middle of the lower edge: a control 180 wide and 20 high gives the point
  // (90, 20), turned into screen coordinates.
  const platform::Point below = client_to_screen({width() / 2, height()});
  if (menu.popup(below.x, below.y) == "S_EDIT_PROP") Open_Ctrl_Prop_Form(*this);
}

void O_PreEDIT::Edit_Button_Mouse_Down(platform::MouseButton button) {
  if (button == platform::MouseButton::mbRight) {
    Show_Properties_Menu();
    return;
  }
  if (button == platform::MouseButton::mbLeft && Is_Edit_Mode_Logic(F_Mode) == LOGIC_TRUE && edit_->can_focus() &&
      !edit_->focused())
    set_focus();
}

void O_PreEDIT::mouse_down(platform::MouseButton button, platform::ShiftState shift, int x, int y) {
  Edit_Button_Mouse_Down(button);
  O_Basic_caption_Control::mouse_down(button, shift, x, y);
  O_Control::Edit_Mouse_Down(button);
}

// The caller does not say whether the box is being entered or left; whether the box has the focus
// at the moment of the call decides. A forced colour wins in both cases and skips the parameters.
void O_PreEDIT::Apply_Focus_Color(bool from_session) {
  if (f_edit_color_forced != static_cast<platform::Color>(CL_NONE)) {
    edit_->set_color(f_edit_color_forced);
    return;
  }
  const o_param_list& params = from_session ? get_session_params(session_id()) : Main_Sys_Params();
  const long long focus = params.is_exist("S_FOCUS_COLOR") ? params.get_param_int("S_FOCUS_COLOR") : 0;
  // The focus colour marks the box that has the focus; a box without it keeps the edit colour.
  if (edit_->focused())
    edit_->set_color(static_cast<platform::Color>(focus));
  else
    Apply_Mode();
}

void O_PreEDIT::Language(T_Language language) {
  // The base switches first, because the direction and the text below are read back from the
  // control and not from the argument.
  O_Basic_caption_Control::Language(language);
  edit_->set_bidi_mode(right2left() ? platform::BiDiMode::bdRightToLeft : platform::BiDiMode::bdLeftToRight);
  edit_->set_popup_menu(popup_menu());
  DoBuffer2Screen(Language());
}

void O_PreEDIT::Hint_Changed() {
  O_Basic_caption_Control::Hint_Changed();
  const std::string& text = Language() == Get_Lang1() ? F_Hint->AText() : F_Hint->LText();
  edit_->set_hint(text);
  // With an empty text the hint is switched off, so no empty hint can appear over the box.
  edit_->set_show_hint(!text.empty());
}

// The buttons take their room from the edit width, so showing one narrows the box instead of
// widening the control. With an edit width of 120, a client height of 18 and both buttons shown,
// the box gets 120 - 18 - 18 = 84; the result never drops below 0.
int O_PreEDIT::Layout_Edit_Width() const {
  const int button = edit_->client_height();
  int w = Edit_Width();
  if (F_Button) w -= button;
  if (F_User_Button) w -= button;
  return std::max(0, w);
}

void O_PreEDIT::Adjust_Layout() {
  // Layout can be asked for before the parts are in place, so it waits for the parent, the box and
  // the label.
  if (!parent() || !edit_ || edit_->parent() != this || !f_label) return;
  O_Basic_caption_Control::Adjust_Layout();
  const int bw = edit_->height();
  const bool left_to_right = F_Direction != 0;
  // Only a caption at the side moves the box here; for other alignments the box stays where the
  // base put it. Right to left, room is kept on the left for the name and the shown buttons: name
  // width 50, box height 20 and both buttons put the box at 90.
  if (f_caption_align == t_caption_align::caside) {
    if (left_to_right) {
      edit_->set_left(F_Caption_Width);
    } else {
      edit_->set_left((F_Button ? bw : 0) + f_name_width + (F_User_Button ? bw : 0));
    }
  }
  // Buttons are set outward from the box, the search button nearest to it. Left to right, a box at
  // 60 with width 84 and height 20 puts them at 144 and 164. Right to left, a box at 90 puts them
  // at 70 and 50, so they end where the name area begins.
  int next = left_to_right ? edit_->left() + edit_->width() : edit_->left();
  for (platform::SpeedButton* b : {F_Button, F_User_Button}) {
    if (!b) continue;
    if (left_to_right) {
      b->set_bounds(next, edit_->top(), bw, edit_->height());
      next += bw;
    } else {
      next -= bw;
      b->set_bounds(next, edit_->top(), bw, edit_->height());
    }
  }
}

void O_PreEDIT::Apply_Defaults() {
  O_Basic_caption_Control::Apply_Defaults();
  // Holds the fallback defaults when there are no process-wide ones; it must live as long as the
  // reference below is used.
  std::unique_ptr<O_Defaults> fresh;
  O_Defaults& defaults = Defaults_Or(fresh);
  if (F_UseDefaults)
    set_font_from_text(edit_->font(), defaults.Edit_Font_astext);
  else
    edit_->set_font(font());
  // Scaling multiplies the current size, so it must follow the font assignment above. Without that
  // fresh start, repeated calls would enlarge the font again and again. Size 10 at a ratio of 1.5
  // becomes 15.
  if (Screen_Ratio_Y() != 1) edit_->font().set_size(Round_Half_Even(edit_->font().size() * Screen_Ratio_Y()));
  edit_->set_border(In_Grid() ? false : true);
  Apply_Mode();
}

void O_PreEDIT::Apply_Mode() {
  using M = T_Control_Mode;
  if (!edit_) return;
  const bool design = Is_Design_Time();
  // Start from a visible box and enabled buttons; the cases below then only take away. Without
  // this reset, a button disabled by an earlier mode would stay disabled after a return to
  // editing.
  if (F_Mode != M::CONTROL_IS_HIDDEN) edit_->set_visible(true);
  for (platform::SpeedButton* b : {F_Button, F_User_Button})
    if (b) b->set_enabled(true);
  std::unique_ptr<O_Defaults> fresh;
  O_Defaults& defaults = Defaults_Or(fresh);
  const auto edit_color = static_cast<platform::Color>(defaults.Edit_Color);
  const auto disabled_color = static_cast<platform::Color>(defaults.Disable_Edit_Color);
  // At run time a control that does not use the defaults keeps its own colour; at design time the
  // mode's colour is set regardless.
  auto paint = [&](platform::Color run_time, platform::Color design_time) {
    if (design) edit_->set_color(design_time);
    else if (F_UseDefaults) edit_->set_color(run_time);
  };
  switch (F_Mode) {
    case M::CONTROL_IS_EDITED:
    case M::CONTROL_IS_ALWAYS_EDITED:
    case M::CONTROL_IS_UNKNOWN:
      edit_->set_read_only(false);
      edit_->Set_Password(false);
      paint(edit_color, platform::clWhite);
      break;
    case M::CONTROL_IS_PASSWORD:
      edit_->set_read_only(false);
      edit_->Set_Password(true);
      paint(edit_color, platform::clWhite);
      break;
    case M::CONTROL_IS_DISPLAYED:
    case M::CONTROL_IS_ALWAYS_DISPLAYED:
      edit_->set_read_only(true);
      edit_->Set_Password(false);
      // Looking up a segment changes no value of a read-only box by itself, so the search button
      // stays usable for a segmented format; the user button does not.
      if (F_Button) F_Button->set_enabled(Format_Type() == T_Format_Type::ftSegmented);
      if (F_User_Button) F_User_Button->set_enabled(false);
      paint(disabled_color, Gray_Color);
      break;
    case M::CONTROL_IS_DISPLAYED_NON_STOP:
      edit_->set_read_only(true);
      edit_->Set_Password(false);
      for (platform::SpeedButton* b : {F_Button, F_User_Button})
        if (b) b->set_enabled(false);
      paint(disabled_color, Silver_Color);
      break;
    case M::CONTROL_IS_HIDDEN:
      edit_->set_visible(false);
      if (design) edit_->set_color(platform::clYellow);
      break;
    case M::CONTROL_IS_ALWAYS_HIDDEN:
      if (design) edit_->set_color(platform::clYellow);
      break;
  }
}

void O_PreEDIT::Ctrl_Mode(T_Control_Mode mode) {
  const T_Control_Mode before = F_Mode;
  O_Basic_caption_Control::Ctrl_Mode(mode);
  // The mode is compared after the base has run, because the base decides which mode really holds.
  // A control with a dictionary is refreshed even when the mode stayed the same.
  if (F_Mode != before || F_Dict) Apply_Mode();
}

void O_PreEDIT::Force_Mode(T_Control_Mode mode) {
  O_Basic_caption_Control::Force_Mode(mode);
  Apply_Mode();
}

void O_PreEDIT::Decimals(int decimals) {
  O_Basic_caption_Control::Decimals(decimals);
  // The box gets the number read back from the base, not the argument, so both work with the value
  // the base kept.
  edit_->Set_Decimals(O_Basic_caption_Control::Decimals());
}

void O_PreEDIT::SizeInChar(int size) {
  O_Basic_caption_Control::SizeInChar(size);
  edit_->Set_DigitWidth(size);
}

void O_PreEDIT::Init_Data() {
  O_Basic_caption_Control::Init_Data();
  edit_->ResetPos();
  Apply_Focus_Color(true);
}

T_Logic O_PreEDIT::DoPreValidate() {
  const T_Logic ok = O_Basic_caption_Control::DoPreValidate();
  // The box position is reset only on LOGIC_TRUE, while the callers here go on with anything but
  // LOGIC_FALSE; the base's answer is passed on unchanged.
  if (ok == LOGIC_TRUE) edit_->ResetPos();
  return ok;
}

// Focus goes to the control first and then on to the box, which takes the typing. The result is
// that of the last attempt made, and true when no attempt was needed or possible.
bool O_PreEDIT::set_focus() {
  bool ok = true;
  if (can_focus() && !focused()) ok = O_Basic_caption_Control::set_focus();
  if (edit_->can_focus() && !edit_->focused()) {
    ok = edit_->set_focus();
    edit_->ResetPos();
  }
  return ok;
}

void O_PreEDIT::Set_User_Attributes(const O_Flds& record) {
  O_Basic_caption_Control::Set_User_Attributes(record);
  // A row without a search setting (every all-users row) leaves the search button as designed.
  std::string status;
  if (!Read_Search_Status(record, status)) return;
  // The search type is stored before the button changes, so code run by the virtual Button_Visible
  // already sees the new type.
  f_search_type = Text2Ctrl_Search_Type(status);
  Button_Visible(f_search_type != T_ctrl_search_type::cstNone);
}

namespace {

// The format's mask: built from its levels or segments, else the mask it was given.
std::string Format_Mask(O_Format& format) {
  std::string mask = format.Get_Edit_Format();
  return mask.empty() ? format.Edit_Format() : mask;
}

}  // namespace

// Sets the box up for the control's format, with the mode and data type already known, since both
// steer the choice. A password box gets no mask, so its characters are not tied to places. A
// number uses numeric entry whatever its mask; other types use mask entry when there is a mask or
// zero padding, else normal entry.
void O_PreEDIT::Set_Format() {
  O_Format& format = Format();
  edit_->Set_DigitWidth(format.Net_Length());
  if (F_Mode == T_Control_Mode::CONTROL_IS_PASSWORD) {
    edit_->Set_EditMask("");
    edit_->Set_EntryRequired(T_Type::tNormal);
  } else {
    const std::string mask = Format_Mask(format);
    edit_->Set_EditMask(mask);
    if (F_Data_Type == T_Data_Type::IS_NUMBER)
      edit_->Set_EntryRequired(T_Type::tNumeric);
    else
      edit_->Set_EntryRequired(!mask.empty() || format.Pad_Zero == LOGIC_TRUE ? T_Type::tMask : T_Type::tNormal);
  }
  const std::string mask = Format_Mask(format);
  // Digits only needs zero padding, no prefix or postfix, and a mask made of 9s alone: "9999"
  // qualifies, "99-99" does not because of the dash, and neither does an empty mask.
  if (format.Pad_Zero != LOGIC_TRUE || !format.Prefix.empty() || !format.Postfix.empty())
    edit_->OnlyDigits(false);
  else
    edit_->OnlyDigits(!mask.empty() && mask.find_first_not_of('9') == std::string::npos);
  // Clearing comes last, so a value has to be loaded after the format is set, not before.
  Clear_Data();
}

void O_PreEDIT::Edit_Color(platform::Color color) {
  edit_->set_color(color);
}

platform::Color O_PreEDIT::Edit_Color() const {
  return edit_->color();
}

void O_PreEDIT::Buffer2Screen(T_Language language) {
  // A single value is shown in the control's own language whichever language was asked for.
  // Otherwise a call for the other language is ignored, since the one box shows only the control's
  // language.
  if (F_Single_Value == LOGIC_TRUE) {
    edit_->Set_Text(Screen_Text(Language()));
  } else if (language == Language()) {
    edit_->Set_Text(Screen_Text(language));
  }
}

void O_PreEDIT::Screen2Buffer() {
  // A control without a value object has nowhere to store the text, and the call does nothing.
  if (O_Value* target = asValue()) target->AsText(edit_->text());
}

void O_PreEDIT::ChangeScale(int m, int d) {
  const int before = width();
  O_Basic_caption_Control::ChangeScale(m, d);
  // Equal factors change nothing, and a zero divisor cannot be used for scaling.
  if (m == d || d == 0) return;
  edit_->font().set_size(Scale_Half_Even(edit_->font().size(), m, d));
  // An unchanged width means the base did not scale the bounds, so it is done here; the test keeps
  // them from being scaled twice. With m = 3 and d = 2, a control of 180 by 20 becomes 270 by 30.
  if (width() == before)
    set_bounds(Scale_Half_Even(left(), m, d), Scale_Half_Even(top(), m, d), Scale_Half_Even(width(), m, d),
               Scale_Half_Even(height(), m, d));
}

void O_PreEDIT::handle_message(platform::Message& m) {
  // The control renews its own defaults, then hands the message down to its children. It ends here
  // with result 0 and does not reach the base handler.
  if (m.msg == Display_Settings_Message) {
    Set_Edit_Defaults();
    broadcast(m);
    m.result = 0;
    return;
  }
  O_Basic_caption_Control::handle_message(m);
}

}  // namespace zyl
