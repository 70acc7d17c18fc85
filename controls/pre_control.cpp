/*
 * Gives a panel-based control its two-language caption and hint, its colours and font from the
 * shared defaults, and a list of named parameters. Changes to the caption or hint texts come back
 * through callbacks set in the constructor, which show the text of the current language. Form
 * activation applies the defaults and then lays the control out, while a language switch refreshes
 * the hint, captions and layout. Colours are looked up from the parent, then the form, then the
 * control itself, except that column kinds keep their own.
 */
#include "controls/pre_control.h"

#include "controls/font_texts.h"
#include "controls/form_services.h"
#include "controls/painting.h"
#include "database/display_defaults.h"
#include "foundation/basic_session.h"
#include "foundation/captions.h"
#include "foundation/message_box.h"
#include "foundation/sys_params.h"
#include "platform/ui/canvas.h"
#include "platform/ui/form.h"

namespace zyl {

namespace {

// The text of a language in a pair: the Arabic text serves the system's first language.
const std::string& Text_Of(const O_Text& text, T_Language language) {
  return language == Get_Lang1() ? text.AText() : text.LText();
}

// Relies on the enum order: a kind declared between the two bounds counts as a grid.
bool Is_Grid_Kind(T_Control_Type kind) {
  return kind >= T_Control_Type::IS_Custom_GRID && kind <= T_Control_Type::IS_QUERY_GRID;
}

}  // namespace

O_PreControl::O_PreControl(platform::Component* owner) : O_abs_Control(owner) {
  set_tab_stop(Default_Tab_Stop());
  f_session_id_external.clear();
  // A virtual call made during construction does not reach a derived class's override, so a
  // derived kind is set only by later calls such as the one in Apply_Defaults.
  Set_Ctrl_Type();
  set_bevel_outer(platform::BevelCut::bvNone);
  set_parent_font(false);
  set_parent_color(false);
  set_color(platform::clBtnFace);
  F_Cap = std::make_unique<O_Text>();
  F_Cap->OnChange = [this](O_Persistent*) { Caption_Changed(); };
  // The forced caption has no change callback, so setting it does not by itself refresh what is
  // shown.
  F_Forced_Cap = std::make_unique<O_Text>();
  F_Hint = std::make_unique<O_Text>();
  F_Hint->OnChange = [this](O_Persistent*) { Hint_Changed(); };
}

O_PreControl::~O_PreControl() {
  // The notifications must not reach a control that is going away.
  F_Cap->OnChange = nullptr;
  F_Hint->OnChange = nullptr;
}

void O_PreControl::Hint_Changed() {
  set_hint(Text_Of(*F_Hint, Language()));
}

void O_PreControl::Language_Changed() {
  invalidate();
  if (OnChange_Language) OnChange_Language(*this);
}

void O_PreControl::Caption_Changed() {
  Show_Caption(Ctrl_Caption(Language()));
}

// Negative widths count as 0, and an unchanged width returns before any repaint. The layout is
// redone here only at design time; at run time the new width just triggers a repaint.
void O_PreControl::Caption_Width(int width) {
  if (width < 0) width = 0;
  if (width == F_Caption_Width) return;
  F_Caption_Width = width;
  if (Is_Design_Time()) Adjust_Layout();
  invalidate();
}

// The returned reference may point into `fallback`, so the caller must keep that pointer alive as
// long as it uses the defaults.
O_Defaults& O_PreControl::Defaults_Or(std::unique_ptr<O_Defaults>& fallback) {
  if (O_Defaults* defaults = Get_Defaults()) return *defaults;
  fallback = std::make_unique<O_Defaults>();
  return *fallback;
}

// Looks at the immediate parent only; without a parent the cast gives null and the answer is
// false.
bool O_PreControl::In_Grid() const {
  auto* grid = dynamic_cast<const O_abs_Control*>(parent());
  return grid && Is_Grid_Kind(grid->Ctrl_Type());
}

void O_PreControl::Apply_Defaults() {
  Set_Ctrl_Type();
  std::unique_ptr<O_Defaults> fresh;
  O_Defaults& defaults = Defaults_Or(fresh);
  if (F_UseDefaults) {
    Color(Parent_Back_Color());
    // Both texts go to the same font, so the edit font, applied last, wins wherever the two
    // overlap. A size of 10 at a screen ratio of 1.5 then becomes 15.
    set_font_from_text(font(), defaults.Caption_Font_astext());
    set_font_from_text(font(), defaults.Edit_Font_astext);
    // The font was just taken from the defaults, so scaling it here never compounds.
    if (Screen_Ratio_Y() != 1) font().set_size(Round_Half_Even(font().size() * Screen_Ratio_Y()));
  }
  // A control in a grid is flat even when it does not use the defaults. Outside a grid without
  // defaults, F_Ctl3D keeps its value.
  if (In_Grid())
    F_Ctl3D = false;
  else if (F_UseDefaults)
    F_Ctl3D = defaults.Edit_Ctrl3D == LOGIC_TRUE;
}

void O_PreControl::Set_Caption_Text() {
  if (F_Caption_Id.empty()) return;
  if (get_session_params(session_id()).Use_Caption_Text() == LOGIC_FALSE) return;
  const std::string first = Get_Caption_Lang1(F_Caption_Id, "");
  if (!first.empty()) {
    // The forced text is cleared first because Ctrl_Caption prefers it: the change callback of
    // F_Cap would otherwise still show the old forced text. An empty looked-up caption leaves both
    // texts of that language alone.
    F_Forced_Cap->AText("");
    F_Cap->AText(first);
  }
  const std::string second = Get_Caption_Lang2(F_Caption_Id, "");
  if (!second.empty()) {
    F_Forced_Cap->LText("");
    F_Cap->LText(second);
  }
}

void O_PreControl::Fill_Background() {
  invalidate();
}

void O_PreControl::on_activate_form() {
  Apply_Defaults();
  Adjust_Layout();
}

// The forced text wins per language, so forcing one language leaves the other with its normal
// caption.
std::string O_PreControl::Ctrl_Caption(T_Language language) const {
  const std::string& forced = Text_Of(*F_Forced_Cap, language);
  return forced.empty() ? Text_Of(*F_Cap, language) : forced;
}

// Climbs from the focused control and stops at the first O_PreControl. An inner editor therefore
// counts for the control around it, but an outer control is not active when a nested O_PreControl
// holds the focus.
T_Logic O_PreControl::Is_Active_Control() const {
  O_Form_Services* form = Get_Control_Main_Form(this);
  if (!form) return LOGIC_FALSE;
  for (const platform::Control* c = form->Get_Active_Control(); c; c = c->parent()) {
    if (dynamic_cast<const O_PreControl*>(c)) return c == this ? LOGIC_TRUE : LOGIC_FALSE;
  }
  return LOGIC_FALSE;
}

void O_PreControl::PreControl_Language(T_Language language) {
  // The hint reads Language(), so it must follow the switch. Captions and layout are refreshed
  // even when the switch reports no change.
  if (Switch_Language(language)) {
    Hint_Changed();
    Language_Changed();
    Apply_Bidi_Mode();
  }
  Set_Caption_Text();
  Adjust_Layout();
}

void O_PreControl::Language(T_Language language) {
  PreControl_Language(language);
}

// Turning the defaults off keeps the colour and font already applied, since Apply_Defaults then
// skips them.
void O_PreControl::UseDefaults(bool use) {
  if (use == F_UseDefaults) return;
  F_UseDefaults = use;
  if (Is_Run_Time()) Apply_Defaults();
  invalidate();
}

T_Logic O_PreControl::execute_error(T_Result code) const {
  return Show_Error(Language(), code);
}

// --- parameters

o_param_list& O_PreControl::Params() {
  // The list is created on first use here; the getters below test for null instead, so reading a
  // parameter creates nothing.
  if (!f_value_list) f_value_list = std::make_unique<o_param_list>();
  return *f_value_list;
}

bool O_PreControl::is_param_exist(std::string_view name) const {
  return f_value_list && f_value_list->is_exist(name);
}

void O_PreControl::set_param_text(std::string_view name, std::string_view value) {
  Params().add_param_text(name, value);
}
void O_PreControl::set_param_num(std::string_view name, long double value) {
  Params().add_param_num(name, value);
}
void O_PreControl::set_param_int(std::string_view name, long long value) {
  Params().add_param_int(name, value);
}
void O_PreControl::set_param_date(std::string_view name, std::string_view value) {
  Params().add_param_date(name, value);
}
void O_PreControl::set_param_logic(std::string_view name, T_Logic value) {
  Params().add_param_logic(name, value);
}

std::string O_PreControl::get_param_text(std::string_view name) const {
  return f_value_list ? f_value_list->get_param_text(name) : std::string();
}

std::string O_PreControl::get_param_date(std::string_view name) const {
  return f_value_list ? f_value_list->get_param_date(name) : std::string();
}

// Gives -1 when no list exists yet and 0 when the list lacks the name; is_param_exist tells these
// from stored values.
long double O_PreControl::get_param_num(std::string_view name) const {
  if (!f_value_list) return -1;
  if (!f_value_list->is_exist(name)) return 0;
  return f_value_list->get_param_num(name);
}

// The cast drops the fraction, so 2.9 gives 2 and -2.9 gives -2.
long long O_PreControl::get_param_int(std::string_view name) const {
  return static_cast<long long>(get_param_num(name));
}

T_Logic O_PreControl::get_param_logic(std::string_view name) const {
  return f_value_list ? f_value_list->get_param_logic(name) : LOGIC_FALSE;
}

// --- colours

bool O_PreControl::Is_Column_Kind() const {
  return F_Control_Type >= T_Control_Type::IS_COLUMN && F_Control_Type <= T_Control_Type::IS_MAX_COLUMN;
}

platform::Color O_PreControl::Form_Back_Color() const {
  if (Is_Column_Kind()) return Color();
  platform::Form* form = Get_Control_Form(this);
  return form ? form->color() : Color();
}

platform::Color O_PreControl::Parent_Back_Color() {
  // The kind is set again first because the column test below depends on it.
  Set_Ctrl_Type();
  if (Is_Column_Kind()) return Color();
  if (parent()) return parent()->color();
  return Form_Back_Color();
}

void O_PreControl::paint(platform::Canvas& canvas) {
  platform::CustomPanel::paint(canvas);
  if (Is_Design_Time()) {
    // A one-pixel black frame marks the control's area on the designer.
    const platform::Rect r = client_rect();
    // The right and bottom edges lie just outside the rectangle, hence the minus one: a 100 by 20
    // area is framed at x 0 and 99 and y 0 and 19.
    Draw_Line_Color(canvas, {r.left, r.top}, {r.right - 1, r.top}, platform::clBlack);
    Draw_Line_Color(canvas, {r.left, r.bottom - 1}, {r.right - 1, r.bottom - 1}, platform::clBlack);
    Draw_Line_Color(canvas, {r.left, r.top}, {r.left, r.bottom - 1}, platform::clBlack);
    Draw_Line_Color(canvas, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, platform::clBlack);
  }
}

void O_PreControl::mouse_down(platform::MouseButton button, platform::ShiftState shift, int x, int y) {
  O_abs_Control::mouse_down(button, shift, x, y);
  if (can_focus() && !focused()) set_focus();
}

}  // namespace zyl
