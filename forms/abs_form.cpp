/*
 * Provides the two base layers on which the program's forms are built. The lower layer keeps the
 * session id, language, state flags, name and time stamps; the upper one adds captions, data
 * controls, sub-forms, sizing, a footer, a background, tab sheets and key handling. After
 * construction, Complete_Creation runs density scaling and then the defaults. A language change
 * goes from Language through Relay_Language to the child components, while Show_Form fits and
 * places a window before it appears. The default background picture, the calendar service and the
 * main page control are held once for the whole program and shared by its forms.
 */
#include "forms/abs_form.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "controls/calculator.h"
#include "controls/data_control.h"
#include "controls/graphic_controls.h"
#include "controls/pictures.h"
#include "database/display_defaults.h"
#include "forms/form_props.h"
#include "grids/custom_grid.h"
#include "foundation/basic_session.h"
#include "foundation/captions.h"
#include "foundation/globals.h"
#include "foundation/message_box.h"
#include "foundation/numbers.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "foundation/dates.h"
#include "foundation/error_log.h"
#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/misc_controls.h"
#include "platform/ui/pages.h"

namespace zyl {

using platform::Component;
using platform::Control;
using platform::ShiftState;
using platform::WinControl;
namespace vk = platform::vk;

// ---------------------------------------------------------------------------------------------
// o_abs_form_data

o_abs_form_data::o_abs_form_data()
    : lang(std::make_unique<O_Language>(T_Language_Mode::BILENGUAL, T_Language::LANG_NONE)) {}
o_abs_form_data::~o_abs_form_data() = default;

T_Language o_abs_form_data::language() const {
  return lang->Lang();
}
void o_abs_form_data::language(T_Language value) {
  lang->Lang(value);
}

// ---------------------------------------------------------------------------------------------
// o_Abs_form

o_Abs_form::o_Abs_form(Component* owner) : platform::Form(owner) {
  Stamp_Start_Time();
  // form_data() builds the data object on first use, so this line is also what creates it, before
  // the later steps store the state and form type in it.
  form_data().session_id = Current_Session_Id();
  // Init_Form_Objects of this level: the caption id is empty until the design gives one.
  F_Caption_Id.clear();
  // foCreate stays set from here until Complete_Creation removes it, so code that runs in between
  // can tell that the form is still being built.
  Add_Form_State(T_Form_Operation::foCreate);
  F_no_popup_menu = false;
  form_data().Form_Type = T_Form_Type::ftAbs_Form;
}

o_Abs_form::~o_Abs_form() = default;

// Second stage of construction, called after the constructors so that overrides in derived forms
// take part. The flag is raised before the work starts, which makes a repeated or nested call
// return at once. Loaded scales the designed layout first, and the defaults follow.
void o_Abs_form::Complete_Creation() {
  if (f_completed) return;
  f_completed = true;
  Loaded();
  Set_Form_Defaults();
  Remove_Form_State(T_Form_Operation::foCreate);
}

// Creates the data object on demand, so callers in this class may use the returned reference at
// any time without a null check.
o_abs_form_data& o_Abs_form::form_data() {
  if (!f_form_data) f_form_data = std::make_unique<o_abs_form_data>();
  return *f_form_data;
}

void o_Abs_form::Set_Form_Defaults() {
  set_color(platform::clBtnFace);
  F_release_On_Close = true;
  set_key_preview(true);
  F_Is_Master_Form = LOGIC_FALSE;
}

// Keeps the first stamp: later calls find the text filled and change nothing, unlike
// Stamp_End_Time, which overwrites its value on each call.
void o_Abs_form::Stamp_Start_Time() {
  if (f_start_time.empty()) f_start_time = Get_Time_Text();
}

void o_Abs_form::Stamp_End_Time() {
  f_end_time = Get_Time_Text();
}

// Returns the id when the upper-cased name begins with it, otherwise the whole name. With id
// "INV", the name "inv_2" gives "INV", while "STOCK" gives "STOCK". Numbered or suffixed instances
// of a form thus share one form name, which Background_Files uses to find pictures.
std::string o_Abs_form::Form_Name() const {
  const std::string id = Upper_Text(F_Id);
  const std::string n = Upper_Text(name());
  if (!id.empty() && n.rfind(id, 0) == 0) return id;
  return n;
}

// Stores the name in upper case and copies it to the id as well, so an id set earlier is
// overwritten; a different id has to be assigned after the name.
void o_Abs_form::set_name(const std::string& name) {
  const std::string upper = Upper_Text(name);
  platform::Form::set_name(upper);
  F_Id = upper;
}

void o_Abs_form::Add_Unique_Form_State(T_Form_Operation s) {
  if (!form_data().form_state.contains(s)) Add_Form_State(s);
}

// Tests one bit of the state set, so state 3 looks at the bit of value 8. Numbers outside 0 to 31
// answer LOGIC_FALSE and never reach the shift.
T_Logic o_Abs_form::Running_State(int state) const {
  if (state < 0 || state > 31) return LOGIC_FALSE;
  return (form_data().form_state.bits() >> state) & 1u ? LOGIC_TRUE : LOGIC_FALSE;
}

O_Language& o_Abs_form::Lang() {
  return *form_data().lang;
}

T_Language o_Abs_form::Language() const {
  return form_data().language();
}

// The language is read back after being stored, so Language_Changed receives what the language
// object now holds rather than the value that was asked for.
void o_Abs_form::Language(T_Language language) {
  form_data().language(language);
  Language_Changed(Language());
}

T_Language_Mode o_Abs_form::Lang_Mode() const {
  return form_data().lang->Mode();
}

// The language object is put in bilingual mode first, the language is chosen under that mode, and
// the requested mode is set last. Arab selects the first system language and English the second;
// with another mode the current language stays.
void o_Abs_form::Lang_Mode(T_Language_Mode mode) {
  O_Language& l = Lang();
  l.Mode(T_Language_Mode::BILENGUAL);
  if (mode == T_Language_Mode::Arab) Language(Get_Lang1());
  if (mode == T_Language_Mode::English) Language(Get_Lang2());
  l.Mode(mode);
}

// A Lang_Direction of 0 means right to left. Footer placement, the bidi mode and the calculator
// position depend on this answer.
bool o_Abs_form::right2left() const {
  return Lang_Direction(Language()) == 0;
}

Component* o_Abs_form::Find_Component(std::string_view name) const {
  return find_component_deep(name);
}

// ---------------------------------------------------------------------------------------------
// U_Abs_form

U_Abs_form::U_Abs_form(Component* owner) : o_Abs_form(owner) {
  F_Text = std::make_unique<O_Text>();
  // Caption changes are meant to go through F_Text: its change event redraws the window caption
  // and the tab text, so code that assigns new texts does not call Refresh_Caption itself.
  F_Text->OnChange = [this](O_Persistent*) { Refresh_Caption(); };
}

U_Abs_form::~U_Abs_form() {
  // Sub-forms forget their parent; the parent's list only refers to them.
  for (U_Abs_form* f : F_Sub_Forms_List) f->F_Sub_Form_Parent = nullptr;
}

// Links both sides: the list here and the parent pointer in the sub-form. Null, the form itself
// and a sub-form already listed are ignored. The free notification makes a sub-form's destruction
// reach notification().
void U_Abs_form::Add_Sub_Form(U_Abs_form* sub) {
  if (sub == nullptr || sub == this) return;
  if (std::find(F_Sub_Forms_List.begin(), F_Sub_Forms_List.end(), sub) != F_Sub_Forms_List.end()) return;
  F_Sub_Forms_List.push_back(sub);
  free_notification(sub);
  sub->F_Sub_Form_Parent = this;
  // The sub-form's controls stay in its own list: this form's clearing, validation and language
  // relay (which makes a listed control this form's) are not for them.
  if (sub->System_Form() != LOGIC_TRUE) Load_Ctrls_Attr(sub->Form_Controls());
}

void U_Abs_form::Remove_Sub_Form(U_Abs_form* sub) {
  if (sub == nullptr) return;
  const auto it = std::find(F_Sub_Forms_List.begin(), F_Sub_Forms_List.end(), sub);
  if (it == F_Sub_Forms_List.end()) return;
  F_Sub_Forms_List.erase(it);
  // The parent pointer is cleared only while it still names this form, so a sub-form that has
  // since been attached to another parent keeps that newer link.
  if (sub->F_Sub_Form_Parent.get() == this) sub->F_Sub_Form_Parent = nullptr;
}

// Runs from Complete_Creation, after the constructors. It resets the sub-form parent and the group
// id, so values given to them before that call do not survive.
void U_Abs_form::Set_Form_Defaults() {
  o_Abs_form::Set_Form_Defaults();
  F_Fire_Mode = T_Form_Fire_Mode::ffmMaster;
  F_Sub_Form_Parent = nullptr;
  F_Group_Id.clear();
  // Masks out the minimise and maximise bits and leaves the other border icons as they were.
  set_border_icons(border_icons() & ~(static_cast<unsigned>(platform::BorderIcon::biMinimize) |
                                      static_cast<unsigned>(platform::BorderIcon::biMaximize)));
  FShowingFlag = false;
  F_Controled_Not_Entered = nullptr;
  F_On_Top = LOGIC_FALSE;
  F_Form_Active = LOGIC_FALSE;
  // The property record is optional. Without one, the caption texts and caption id keep their
  // present values.
  if (O_PREFrmProp* prop = F_Form_Prop.get()) {
    F_Text->Assign(prop->Caption().AText(), prop->Caption().LText());
    Caption_Id(prop->Caption_Id());
  }
  AdjustSysMenu(Language(), LOGIC_FALSE);
  F_With_Start_Form = LOGIC_TRUE;
}

O_PREFrmProp* U_Abs_form::Form_Prop() const {
  return F_Form_Prop.get();
}

void U_Abs_form::Form_Prop(O_PREFrmProp* prop) {
  F_Form_Prop = prop;
}

// The window caption uses the Arabic-side text when the form is in the first system language and
// the other text otherwise. A form on a tab sheet also updates the sheet's text, where report
// forms get a suffix in the matching language, for example "Sales - report".
void U_Abs_form::Refresh_Caption() {
  const bool first = Language() == Get_Lang1();
  set_caption(first ? F_Text->AText() : F_Text->LText());
  if (platform::TabSheet* sheet = Tab_Sheet()) {
    std::string text = F_Text->Get(Language());
    if (Form_Type() == T_Form_Type::ftRO_Form) text += first ? " - تقرير" : " - report";
    sheet->set_text(text);
  }
}

// Looks up both language texts by caption id, but only when the system parameter allows it and an
// id exists. Both are fetched before the single Assign, so the present texts are still intact when
// they are passed to the lookups.
void U_Abs_form::Set_Caption_Text() {
  if (Main_Sys_Params().Use_Caption_Text() == LOGIC_FALSE || Caption_Id().empty()) return;
  const std::string a = Get_Caption_Lang(T_Language::ARABIC, Caption_Id(), F_Text->AText());
  const std::string l = Get_Caption_Lang(T_Language::LATIN, Caption_Id(), F_Text->LText());
  F_Text->Assign(a, l);
}

void U_Abs_form::Stamp_End_Time() {
  o_Abs_form::Stamp_End_Time();
  Refresh_Caption();
}

// Duplicates are found by pointer, not by id, so repeated calls from Register_Controls add
// nothing. Controls with another owner are subscribed to explicitly, so that their removal is
// reported here before the list can hold a dead pointer.
void U_Abs_form::Add_Form_Control(O_Control* c) {
  if (!c) return;
  for (int i = 0; i < F_Form_Controls.count(); ++i)
    if (F_Form_Controls.Get_Index(i) == c) return;
  F_Form_Controls.Add_Control(c);
  if (c->owner() != this) free_notification(c);
}

void U_Abs_form::Remove_Form_Control(Component* c) {
  // Walks backwards so that deleting an entry does not shift the ones still to be checked.
  for (int i = F_Form_Controls.count() - 1; i >= 0; --i)
    if (static_cast<Component*>(F_Form_Controls.Get_Index(i)) == c) F_Form_Controls.Delete(i);
}

void U_Abs_form::Register_Controls() {
  for_each_component([this](Component& c) {
    // A control already being destroyed is passed over; otherwise a registration made during
    // teardown could put it back in the list after it had been removed.
    if (auto* control = dynamic_cast<O_Control*>(&c); control && !control->destroying())
      Add_Form_Control(control);
  });
}

O_CustomControl* U_Abs_form::Get_Control(std::string_view id) const {
  if (Trim_Text(id).empty()) return nullptr;
  return F_Form_Controls.Get_Control(id);
}

// Goes up one level only: a sub-form answers with its direct parent, not with the topmost form,
// and a form without a parent answers with itself.
O_Form_Services& U_Abs_form::Main_Form() {
  if (U_Abs_form* parent = F_Sub_Form_Parent.get()) return *parent;
  return *this;
}

// Code 0 means success. A hidden form shows no message, but the caller still gets LOGIC_FALSE for
// a non-zero code.
T_Logic U_Abs_form::Execute_Error(T_Result code) {
  if (code != 0 && !in_hidden_state()) Show_Error(Language(), code);
  return code == 0 ? LOGIC_TRUE : LOGIC_FALSE;
}

Component* U_Abs_form::get_component(std::string_view name) const {
  return find_component(name);
}

// Finds the lowest edge among the direct children, hidden ones included. The footer is left out
// because it sits at the bottom of the form and would hide where the content ends. A form without
// other children gives 0.
int U_Abs_form::max_bottom() const {
  int m = 0;
  for (int i = 0; i < control_count(); ++i) {
    const Control* c = control(i);
    if (c == f_footer_panel.get()) continue;
    m = std::max(m, c->top() + c->height());
  }
  return m;
}

void U_Abs_form::Set_StayOnTop(T_Logic on) {
  F_On_Top = on;
  set_form_style(on == LOGIC_TRUE ? platform::FormStyle::fsStayOnTop : platform::FormStyle::fsNormal);
}

void U_Abs_form::set_extra_value(std::string_view name, std::string_view value) {
  f_extra_values_list.put_param(name, value);
}
std::string U_Abs_form::get_extra_value(std::string_view name) const {
  return f_extra_values_list.get_param_exact_text(name);
}
// Numbers share the text list used by set_extra_value, so one name holds one value whichever
// setter wrote it last. A missing or blank entry reads back as 0.
void U_Abs_form::set_extra_asnum(std::string_view name, long double value) {
  f_extra_values_list.put_param(name, Num2Text(value));
}
long double U_Abs_form::get_extra_asnum(std::string_view name) const {
  const std::string t = Trim_Text(get_extra_value(name));
  if (t.empty()) return 0;
  return Str2Num(t);  // an unreadable text reads as 0
}

// Decides whether a new size differs enough from the reference size. The two ratios stay in the
// members after the call.
bool U_Abs_form::Can_Resize(int new_width, int new_height) {
  if (in_hidden_state() || f_resize_type.contains(t_form_resize_type_element::frtresize) ||
      f_resize_type.contains(t_form_resize_type_element::frtallowmax))
    return true;
  // The reference size is taken from the current size the first time it is needed, and is not
  // moved by later calls here. If the form still has no positive size, the change is allowed,
  // which also avoids a division by zero below.
  if (f_resize_prev_width <= 0 || f_resize_prev_height <= 0) {
    f_resize_prev_width = width();
    f_resize_prev_height = height();
  }
  if (f_resize_prev_width <= 0 || f_resize_prev_height <= 0) return true;
  // Changes under 8 percent either way count as none. From 1000, a width of 1050 gives 0.05 and
  // becomes 0, while 1100 gives 0.10 and is kept. The size is refused only when both directions
  // come out as 0.
  auto ratio = [](int now, int ref) {
    const long double r = static_cast<long double>(now - ref) / ref;
    return (r > -0.08L && r < 0.08L) ? 0.0L : r;
  };
  f_resize_hor_ratio = ratio(new_width, f_resize_prev_width);
  f_resize_ver_ratio = ratio(new_height, f_resize_prev_height);
  return !(f_resize_hor_ratio == 0 && f_resize_ver_ratio == 0);
}

// The rule applies to a completed, visible form; before that, layout code may set sizes freely.
// Fit_Form_To_Screen and Change_Scale call the base version directly, because their sizes must not
// be refused.
void U_Abs_form::set_bounds(int left, int top, int w, int h) {
  // A size change that the resize rule refuses keeps the size (moves pass).
  if (Creation_Completed() && visible() && (w != width() || h != height()) && !Can_Resize(w, h)) {
    w = width();
    h = height();
  }
  o_Abs_form::set_bounds(left, top, w, h);
}

// Shrinks a form that is larger than the screen less 50 pixels and scales its controls by the same
// share. It acts only on forms that carry the frtfit flag and are not master forms.
void U_Abs_form::Fit_Form_To_Screen() {
  if (!f_resize_type.contains(t_form_resize_type_element::frtfit) || Is_Master_Form() == LOGIC_TRUE) return;
  // A maximised window has the size the desktop gives it; a new size would restore it.
  if (window_state() == platform::WindowState::wsMaximized) return;
  const int max_h = platform::Screen::height() - 50;
  const int max_w = platform::Screen::width() - 50;
  int w = width(), h = height();
  long double vertical = 0, horizontal = 0;
  if (h > max_h && h > 0) {
    // The share is negative, as the form shrinks. A height of 1250 with a limit of 1000 gives
    // -0.2, so a control at top 100 with height 50 moves to 80 and becomes 40 high.
    vertical = -static_cast<long double>(h - max_h) / h;
    h = max_h;
  }
  if (w > max_w && w > 0) {
    horizontal = -static_cast<long double>(w - max_w) / w;
    w = max_w;
  }
  if (w == width() && h == height()) return;
  o_Abs_form::set_bounds(left(), top(), w, h);
  Rescale_Form_Controls(vertical, horizontal);
}

// Moves a free-standing form down when its top would lie under the main window's bars. Embedded,
// master, minimised and maximised forms are left alone, and so is the case where the main window
// is not visible.
void U_Abs_form::Keep_Below_Main_Bars() {
  platform::Form* main = platform::Application::instance().main_form();
  if (main == nullptr || main == this || !main->visible() || parent() != nullptr || Is_Master_Form() == LOGIC_TRUE ||
      window_state() != platform::WindowState::wsNormal)
    return;
  // The bars are the main window's children aligned to its top (the menu bar, the toolbar).
  int bars_bottom = 0;
  for (int i = 0; i < main->control_count(); ++i) {
    platform::Control* c = main->control(i);
    if (c->visible() && c->align() == platform::Align::alTop) bars_bottom = std::max(bars_bottom, c->top() + c->height());
  }
  // Control positions are relative to the main window's client area while the form's top is in
  // screen pixels, so the lower edge of the bars is converted before the two are compared.
  const int below = main->client_to_screen({0, bars_bottom}).y;
  if (top() < below) set_bounds(left(), below, width(), height());
}

void U_Abs_form::Keep_Clear_Of_Open_Forms() {
  platform::Application& app = platform::Application::instance();
  if (parent() != nullptr || Is_Master_Form() == LOGIC_TRUE || window_state() != platform::WindowState::wsNormal)
    return;
  // Without a window manager a window has no frame: a form opened exactly where another one stands
  // (the voucher search over the voucher form, both below the main window's bars) reads as one
  // window with the boxes of both. It steps down and right until no other form's corner is at its
  // own, as far as the screen allows.
  constexpr int kStep = 24;
  const platform::Rect work = platform::Screen::work_area();
  // One step may land on a form that was already checked, so the list is scanned again until a
  // full pass moves nothing. The loop ends because each move goes 24 pixels towards the edge of
  // the work area, and reaching that edge returns.
  for (bool moved = true; moved;) {
    moved = false;
    for (platform::Form* other : app.forms()) {
      if (other == this || other == app.main_form() || other->parent() != nullptr || !other->visible()) continue;
      // Two corners clash only if they are less than 24 pixels apart in both directions. With
      // another form at 100,100, a form at 100,100 steps to 124,124 and is then clear of it.
      if (std::abs(other->left() - left()) >= kStep || std::abs(other->top() - top()) >= kStep) continue;
      if (left() + kStep + width() > work.right || top() + kStep + height() > work.bottom) return;
      set_bounds(left() + kStep, top() + kStep, width(), height());
      moved = true;
    }
  }
}

namespace {

// Applies the shares to position and size through the whole control tree. A tab sheet's own bounds
// are skipped, but the controls on it are still scaled. With a share of -0.2, a left of 33 changes
// by -6.6, cut to -6, and becomes 27.
void Rescale_Children(platform::WinControl& parent, long double vertical, long double horizontal) {
  for (int i = 0; i < parent.control_count(); ++i) {
    Control* c = parent.control(i);
    if (!dynamic_cast<platform::TabSheet*>(c)) {
      // Each product is cut toward zero, as the form's design pixels are whole.
      const int l = c->left() + static_cast<int>(horizontal * c->left());
      const int w = c->width() + static_cast<int>(horizontal * c->width());
      const int t = c->top() + static_cast<int>(vertical * c->top());
      const int h = c->height() + static_cast<int>(vertical * c->height());
      c->set_bounds(l, t, w, h);
      c->invalidate();
    }
    if (auto* w = dynamic_cast<WinControl*>(c)) Rescale_Children(*w, vertical, horizontal);
  }
}

void Scale_Children(platform::WinControl& parent, int m, int d) {
  for (int i = 0; i < parent.control_count(); ++i) {
    Control* c = parent.control(i);
    if (!dynamic_cast<platform::TabSheet*>(c)) c->change_scale(m, d);
    if (auto* w = dynamic_cast<WinControl*>(c)) Scale_Children(*w, m, d);
  }
}

}  // namespace

void U_Abs_form::Rescale_Form_Controls(long double vertical, long double horizontal) {
  if (vertical == 0 && horizontal == 0) return;
  Rescale_Children(*this, vertical, horizontal);
}

// Scales the controls, font and form by m/d. Equal values need no work, and a zero divisor is
// turned away before the division.
void U_Abs_form::Change_Scale(int m, int d) {
  if (in_hidden_state() || m == d || d == 0) return;
  const int w = width();
  Scale_Children(*this, m, d);
  font().set_size(static_cast<int>(std::lround(static_cast<double>(font().size()) * m / d)));
  // The form's own bounds are scaled only if its width is still the one read at the start; had the
  // steps above already resized the form, scaling here would apply the factor twice. For 120/96, a
  // left of 100 becomes 125.
  if (width() == w) {
    auto mul = [m, d](int v) { return static_cast<int>(std::lround(static_cast<double>(v) * m / d)); };
    o_Abs_form::set_bounds(mul(left()), mul(top()), mul(width()), mul(height()));
  }
}

void U_Abs_form::Loaded() {
  // The design is in pixels of a 96-per-inch screen: the form follows the screen's density.
  const int px = platform::Screen::pixels_per_inch_x(), py = platform::Screen::pixels_per_inch_y();
  if (py == 96 && px == 96) return;
  if (in_hidden_state()) return;
  // The client size is read before the controls and font are scaled, so the final size is worked
  // out from the design size. At 120 pixels per inch, a client width of 400 becomes 500. Controls
  // and font follow the vertical density, the client width the horizontal one.
  const int cw = client_width(), ch = client_height();
  if (py != 96) Scale_Children(*this, py, 96);
  font().set_size(static_cast<int>(std::lround(static_cast<double>(font().size()) * py / 96)));
  set_client_size(cw * px / 96, ch * py / 96);
}

// Stretches left and width by the ratio and leaves top and height alone. The shift is added after
// the ratio and only for controls lying directly on a form, since nested ones move with their
// parent: with ratio 1.5 and shift 10, a left of 20 becomes 40 on the form and 30 inside a panel.
void U_Abs_form::Update_Controls_Locations(int shift, long double ratio) {
  if (ratio == 1 && shift == 0) return;
  for_each_component([&](Component& comp) {
    auto* c = dynamic_cast<Control*>(&comp);
    if (!c || c == this) return;
    int l = static_cast<int>(c->left() * ratio);
    if (dynamic_cast<platform::Form*>(c->parent())) l += shift;
    c->set_bounds(l, c->top(), static_cast<int>(c->width() * ratio), c->height());
  });
  // Page controls lay their tabs out again through a language round trip.
  const T_Language l = Language();
  // Relay_Language does not alter the form's stored language, so passing the other language and
  // then the current one makes the children lay out twice and end where they began.
  Relay_Language(Other_Lang(l));
  Relay_Language(l);
  invalidate();
}

// ---------------------------------------------------------------------------------------------
// Footer panel

void U_Abs_form::Create_Footer_Panel() {
  if (f_footer_panel) return;
  auto* panel = new platform::CustomPanel(this);
  panel->set_name("FOOTER_PANEL");
  panel->set_bevel_outer(platform::BevelCut::bvNone);
  panel->set_bevel_inner(platform::BevelCut::bvNone);
  panel->set_show_caption(false);
  // The bottom-aligned controls are taken off and put back so that the footer ends below them.
  std::vector<Control*> bottoms;
  for (int i = 0; i < control_count(); ++i)
    if (control(i)->align() == platform::Align::alBottom) bottoms.push_back(control(i));
  for (Control* c : bottoms) c->set_parent(nullptr);
  // Makes room for a 30-pixel panel and a 2-pixel gap: a client height of 400 becomes 432 and the
  // panel starts at 402. The size is changed before the panel gets its bounds, which are taken
  // from the new height.
  set_client_size(client_width(), client_height() + 30 + 2);
  panel->set_parent(this);
  panel->set_bounds(0, client_height() - 30, client_width(), 30);
  panel->set_align(platform::Align::alBottom);
  for (Control* c : bottoms) c->set_parent(this);
  auto make_label = [panel](const char* name) {
    auto* l = new platform::Label(panel);
    l->set_name(name);
    l->set_parent(panel);
    l->set_transparent(true);
    l->set_layout(platform::TextLayout::tlCenter);
    return l;
  };
  // The members must be filled before Arrange_Footer_Labels runs, as it works through them. That
  // call also shows footer texts that were set before the panel existed.
  f_footer_panel = panel;
  f_footer_panel_label = make_label("FOOTER_LABEL");
  f_footer_panel_label2 = make_label("FOOTER_LABEL2");
  panel->set_visible(System_Form() != LOGIC_TRUE);
  Arrange_Footer_Labels();
}

void U_Abs_form::Arrange_Footer_Labels() {
  platform::CustomPanel* panel = f_footer_panel.get();
  if (!panel) return;
  const bool rtl = right2left();
  const int w = panel->client_width(), h = panel->client_height();
  auto place = [&](platform::Label* l, const O_Text& text, bool at_reading_edge) {
    if (!l) return;
    l->set_bidi_mode(rtl ? platform::BiDiMode::bdRightToLeft : platform::BiDiMode::bdLeftToRight);
    l->set_text(text.Get(Language()));
    l->set_auto_size(true);
    // The first label goes to the side where reading starts and the second to the opposite one, so
    // both swap sides in a right-to-left language.
    const bool left_side = at_reading_edge != rtl;
    l->set_alignment(left_side ? platform::Alignment::taLeftJustify : platform::Alignment::taRightJustify);
    // Each label is held to half the panel less 6 pixels so that the two cannot meet. In a panel
    // 400 wide the limit is 194: the left label ends at 198 and the right one starts at 202.
    const int lw = std::min(l->width(), w / 2 - 6);
    l->set_bounds(left_side ? 4 : w - lw - 4, (h - l->height()) / 2, lw, l->height());
  };
  place(f_footer_panel_label.get(), f_footer_text, true);
  place(f_footer_panel_label2.get(), f_footer_text2, false);
  panel->invalidate();
}

// The texts are kept even when there is no footer yet; the arranging step then returns early, and
// the texts appear once the panel is created.
void U_Abs_form::set_footer_panel_label_text(std::string_view atext, std::string_view ltext) {
  f_footer_text.Assign(atext, ltext);
  Arrange_Footer_Labels();
}

// Both languages get the same ending: the version caption, then the session's site prefix when
// there is one, as in "-[(AB)]" for the prefix "AB".
void U_Abs_form::set_footer_panel_label2_text(std::string_view atext, std::string_view ltext) {
  std::string suffix = " " + Version_Caption();
  if (const std::string prefix = get_session_site_prefix(session_id()); !prefix.empty())
    suffix += "-[(" + prefix + ")]";
  f_footer_text2.Assign(std::string(atext) + suffix, std::string(ltext) + suffix);
  Arrange_Footer_Labels();
}

void U_Abs_form::clear_footer_panel_labels() {
  f_footer_text.Assign("", "");
  f_footer_text2.Assign("", "");
  Arrange_Footer_Labels();
}

// The four text getters answer with an empty string while there is no panel, even if texts have
// already been stored for it.
std::string U_Abs_form::footer_panel_label_atext() const {
  return f_footer_panel ? f_footer_text.AText() : std::string();
}
std::string U_Abs_form::footer_panel_label_ltext() const {
  return f_footer_panel ? f_footer_text.LText() : std::string();
}
std::string U_Abs_form::footer_panel_label2_atext() const {
  return f_footer_panel ? f_footer_text2.AText() : std::string();
}
std::string U_Abs_form::footer_panel_label2_ltext() const {
  return f_footer_panel ? f_footer_text2.LText() : std::string();
}

// ---------------------------------------------------------------------------------------------
// Background

namespace {

// Held as a function-local static, like the two below it, so it is built on first use and does not
// depend on the start-up order of other static objects.
platform::Picture& Framework_Background() {
  static platform::Picture picture;
  return picture;
}

T_Calendar_Service& Calendar_Service() {
  static T_Calendar_Service service;
  return service;
}

platform::ComponentRef<platform::PageControl>& Main_Pages() {
  static platform::ComponentRef<platform::PageControl> pages;
  return pages;
}

}  // namespace

void Set_Form_Background_Picture(const platform::Picture& picture) {
  Framework_Background() = picture;
}
const platform::Picture& Form_Background_Picture() {
  return Framework_Background();
}

// The list is in order of preference, and Refresh_Background takes the first file that loads. A
// form with neither a name nor an id gets an empty list.
std::vector<std::string> U_Abs_form::Background_Files() const {
  const std::string form = Form_Name().empty() ? Upper_Text(Id()) : Form_Name();
  if (form.empty()) return {};
  // The background folder is the parameter's, else the data folder's "BACKGROUND/": with neither
  // there is nowhere to look (and no folder to make in the working folder).
  if (Trim_Text(get_session_params(session_id()).background_Images_Path()).empty() &&
      Trim_Text(get_session_path(session_id())).empty())
    return {};
  // The user's picture first, then the company's; the folders are made for the pictures to come.
  return {User_Background_Image_File(session_id(), form), Background_Image_File(session_id(), form)};
}

void U_Abs_form::Refresh_Background() {
  if (in_hidden_state()) return;
  platform::Picture picture;
  bool found = false;
  for (const std::string& f : Background_Files()) {
    std::error_code ec;
    // The error-code form of the check makes a path that cannot be examined count as "no file"
    // instead of throwing. A file that exists but does not load lets the next candidate be tried.
    if (std::filesystem::is_regular_file(f, ec) && picture.load_from_file(f)) {
      found = true;
      break;
    }
  }
  // A picture file wins over everything else. Without one, a form that has a resource id keeps the
  // bitmap it already holds, and a form with no id takes the shared framework picture.
  if (!found && F_Bgrnd_ResID.empty()) picture = Framework_Background();
  if (found || F_Bgrnd_ResID.empty()) F_background_bitmap = picture;
  invalidate();
}

// Setting the name already in use does nothing. An empty name, or one whose bitmap cannot be
// loaded, clears the background; in the second case the name is still kept, so Refresh_Background
// will not put the framework picture in its place.
void U_Abs_form::Bgrnd_ResID(std::string_view name) {
  if (in_hidden_state() || name == F_Bgrnd_ResID) return;
  F_Bgrnd_ResID = name;
  platform::Bitmap b;
  if (!F_Bgrnd_ResID.empty() && platform::load_bitmap_resource(F_Bgrnd_ResID, b))
    F_background_bitmap.assign_bitmap(b);
  else
    F_background_bitmap.clear();
  invalidate();
}

void U_Abs_form::paint(platform::Canvas& canvas) {
  o_Abs_form::paint(canvas);
  if (in_hidden_state() || F_background_bitmap.empty()) return;
  canvas.stretch_draw(client_rect(), F_background_bitmap);
}

// ---------------------------------------------------------------------------------------------
// Transparency

void U_Abs_form::make_transparent() {
  if (in_hidden_state()) return;
  const int w = width(), h = height(), cw = client_width(), ch = client_height();
  // The client area sits half the horizontal frame in from the left, above the bottom frame.
  const int cx = (w - cw) / 2, cy = h - ch - cx;
  using platform::Rect;
  std::vector<Rect> region{Rect{0, 0, w, cy}, Rect{0, cy + ch, w, h}, Rect{0, cy, cx, cy + ch},
                           Rect{cx + cw, cy, w, cy + ch}};
  // Frame strips without area, such as those of a form with no border, are dropped.
  std::erase_if(region, [](const Rect& r) { return r.empty(); });
  for (int i = 0; i < control_count(); ++i) {
    const Control* c = control(i);
    if (c->visible()) region.push_back(Rect::from_bounds(cx + c->left(), cy + c->top(), c->width(), c->height()));
  }
  set_window_region(std::move(region));
}

void U_Abs_form::undo_transparent() {
  set_window_region({});
}

// ---------------------------------------------------------------------------------------------
// Tab sheets

void Set_Main_Page_Control(platform::PageControl* pages) {
  Main_Pages() = pages;
}
platform::PageControl* Main_Page_Control() {
  return Main_Pages().get();
}

// A sheet that directly holds the form comes first. Otherwise the tag is read as a page number
// counted from 1 in the main page control: tag 3 means page index 2, and a tag of 0 or beyond the
// page count means no sheet.
platform::TabSheet* U_Abs_form::Tab_Sheet() const {
  if (auto* sheet = dynamic_cast<platform::TabSheet*>(parent())) return sheet;
  platform::PageControl* pc = Main_Page_Control();
  if (!pc || tag() < 1 || tag() > pc->page_count()) return nullptr;
  return pc->page(static_cast<int>(tag()) - 1);
}

void U_Abs_form::Remove_Tab_Sheet() {
  auto* sheet = dynamic_cast<platform::TabSheet*>(parent());
  if (!sheet) return;
  hide();
  // The page control is fetched while the sheet still exists, because it is needed again after the
  // sheet has been deleted.
  platform::PageControl* pc = sheet->page_control();
  if (pc) {
    if (platform::TabSheet* next = pc->find_next_page(sheet, true); next && next != sheet)
      pc->set_active_page(next);
  }
  // The form leaves the sheet before the sheet is deleted, so it is no longer a child of it at
  // that moment. Clearing the tag stops Tab_Sheet from finding another page by the old number.
  set_parent(nullptr);
  set_tag(0);
  delete sheet;
  if (pc && pc->page_count() > 0) pc->set_active_page_index(pc->page_count() - 1);
}

// ---------------------------------------------------------------------------------------------
// Calculator and calendar

void Set_Calendar_Service(T_Calendar_Service service) {
  Calendar_Service() = std::move(service);
}
bool Calendar_Service_Installed() {
  return static_cast<bool>(Calendar_Service());
}

void U_Abs_form::Show_Form_Calculator() {
  if (in_hidden_state()) return;
  auto calc = std::make_unique<TCalculator_Form>(nullptr);
  calc->Language(Language());
  const platform::Point origin = client_to_screen(platform::Point{0, 0});
  // Opens 30 pixels in from the side where reading starts. For a right-to-left form at 100, 800
  // wide, with a calculator 200 wide, the left is 100 + 800 - 30 - 200 = 670.
  const int l = right2left() ? origin.x + width() - 30 - calc->width() : origin.x + 30;
  calc->set_bounds(l, origin.y + 30, calc->width(), calc->height());
  calc->show_modal();
}

// An empty result covers a hidden form and a missing service, the latter after a message to the
// user. Otherwise the service's answer is passed on unchanged.
std::string U_Abs_form::Show_Form_Calendar() {
  if (in_hidden_state()) return {};
  if (!Calendar_Service()) {
    Show_Msg(Language(), "التقويم غير متاح في هذا البرنامج بعد", "The calendar is not available in this program yet");
    return {};
  }
  const platform::Point origin = client_to_screen(platform::Point{0, 0});
  return Calendar_Service()(Language(), O_Main_Data().Date_Type, Get_Today(), origin, this);
}


// Returns the modal result when the form is run modally and 0 in the other cases. A form that is
// already visible is not run modally a second time.
int U_Abs_form::Show_Form(T_Logic with_start, T_Logic modal) {
  if (in_hidden_state()) return 0;
  F_Is_Modal = modal;
  if (with_start == LOGIC_TRUE) Start_Form(this);
  Add_Form_State(T_Form_Operation::foShow);
  Stamp_End_Time();
  if (platform::TabSheet* sheet = Tab_Sheet())
    if (platform::PageControl* pc = sheet->page_control()) pc->set_active_page(sheet);
  // Size comes before position: the two placement steps use the final width and height. Clearing
  // the main bars comes before stepping away from other forms, since the corner has to be settled
  // before it is compared with theirs. A visible form is not moved.
  Fit_Form_To_Screen();
  if (!visible()) {
    Keep_Below_Main_Bars();
    Keep_Clear_Of_Open_Forms();
  }
  if (modal == LOGIC_TRUE && !visible()) return show_modal();
  // A window already open comes forward with the keyboard, as when it was first opened: the user
  // asked for it again (from the menu) and may not see it behind other windows.
  if (visible() && parent() == nullptr) {
    activate();
    return 0;
  }
  show();
  return 0;
}

void U_Abs_form::do_show() {
  // The flag is true only while the base class handles the showing, so code called from there can
  // recognise that phase.
  FShowingFlag = true;
  Add_Form_State(T_Form_Operation::foShow);
  Add_Trace("form doshow  ** " + name());
  o_Abs_form::do_show();
  FShowingFlag = false;
}

void U_Abs_form::do_hide() {
  o_Abs_form::do_hide();
}

void U_Abs_form::GoNextControlOf(WinControl* c, bool forward) {
  select_next(c, forward, true);
}

void U_Abs_form::GoNextControl(bool forward) {
  GoNextControlOf(active_control(), forward);
}

void U_Abs_form::Set_Controled_Not_Entered() {
  F_Controled_Not_Entered = active_control();
}

std::string U_Abs_form::User_no() const {
  return get_session_user_id(session_id());
}

void U_Abs_form::Lang_Mode(T_Language_Mode mode) {
  o_Abs_form::Lang_Mode(mode);
  AdjustSysMenu(Language(), LOGIC_FALSE);
}

// The foLanguage state is set for the whole change, including the relay to the children, and
// removed at the end.
void U_Abs_form::Language(T_Language language) {
  Add_Form_State(T_Form_Operation::foLanguage);
  // Relaying the language can move the focus or remove a control, so the focused one is kept
  // through a component reference and gets the focus back only if it still exists and accepts it.
  platform::ComponentRef<WinControl> remembered(active_control());
  if (language != Language()) {
    o_Abs_form::Language(language);
    Arrange_Footer_Labels();
    Refresh_Caption();
    AdjustSysMenu(Language(), LOGIC_FALSE);
    set_bidi_mode(right2left() ? platform::BiDiMode::bdRightToLeft : platform::BiDiMode::bdLeftToRight);
  }
  // Whether or not it changed, every child takes the language again.
  Relay_Language(Language());
  if (remembered && remembered->can_focus()) remembered->set_focus();
  Remove_Form_State(T_Form_Operation::foLanguage);
}

void U_Abs_form::Relay_Language(T_Language language) {
  // The receivers are gathered first and called afterwards, so a receiver that creates components
  // while handling the call does not disturb the walk over the component list.
  std::vector<I_Form_Language*> takers;
  for_each_component([&](Component& c) {
    if (auto* t = dynamic_cast<I_Form_Language*>(&c)) takers.push_back(t);
  });
  for (I_Form_Language* t : takers) t->Take_Form_Language(language, this);
  // The window-less controls (labels, frames, buttons) follow the form's language as well.
  std::vector<O_Graphics*> graphics;
  for_each_component([&](Component& c) {
    if (auto* g = dynamic_cast<O_Graphics*>(&c)) graphics.push_back(g);
  });
  for (O_Graphics* g : graphics) g->Language(language);
  // Every data control takes the language and this form as its form; those of sub-forms too.
  Register_Controls();
  for (int i = 0; i < F_Form_Controls.count(); ++i) {
    O_Control* c = F_Form_Controls.Get_Index(i);
    if (!c) continue;
    c->ParentForm(this);
    c->Language(language);
  }
}

// Only removals matter here. The free notifications requested by Add_Form_Control and Add_Sub_Form
// lead to this point.
void U_Abs_form::notification(Component* c, platform::Operation op) {
  o_Abs_form::notification(c, op);
  if (op != platform::Operation::opRemove) return;
  Remove_Form_Control(c);
  std::erase(F_Sub_Forms_List, static_cast<U_Abs_form*>(static_cast<void*>(c)));
}

// Offers a key in a fixed order: process shortcuts, the language switch, the grid around the
// focus, movement between controls, the base class and finally KeysHandling. Setting the key to 0
// marks it as used, and no later stage then sees it.
void U_Abs_form::key_down(std::uint16_t& key, ShiftState shift) {
  const ShiftState keys = shift.keys();
  using platform::Shift;
  // Ctrl+1/2/3: the process's key procedure.
  if (keys == ShiftState(Shift::ssCtrl) && (key == '1' || key == '2' || key == '3')) {
    // The digit's character code becomes its number, so '2' is passed as 2. If the procedure does
    // not answer LOGIC_TRUE, the key goes on through the later stages.
    if (O_Main_Data().Do_Process_Key_Procedure(key - '0') == LOGIC_TRUE) {
      key = 0;
      return;
    }
  }
  // Alt+L switches to the other system language and swallows the key.
  if (keys == ShiftState(Shift::ssAlt) && key == 'L') {
    Language(Other_Lang(Language()));
    key = 0;
    return;
  }
  // The nearest grid among the focused control and its parents moves through its own cells first:
  // Tab and Enter leave it only at its end.
  for (platform::Control* c = active_control(); c != nullptr && c != this; c = c->parent())
    if (auto* grid = dynamic_cast<O_Custom_Grid*>(c)) {
      if (grid->Handle_The_Key(key, shift) != 0) {
        key = 0;
        return;
      }
      // Only the nearest grid is asked; a grid that encloses it does not get the key as well.
      break;
    }
  // Tab or Enter that reached the form moves to the next control (Shift: the previous one).
  if ((key == vk::kReturn || key == vk::kTab) && (keys.empty() || keys == ShiftState(Shift::ssShift))) {
    WinControl* a = active_control();
    // Enter stays with a focused control that asks for it, such as one that takes line breaks,
    // while Tab moves on regardless. Shift reverses the direction for both keys.
    if (a == nullptr || a == this || !a->wants(platform::WantKey::wkReturn) || key == vk::kTab) {
      GoNextControl(!keys.has(Shift::ssShift));
      key = 0;
      return;
    }
  }
  o_Abs_form::key_down(key, shift);
  // Runs last, and only if the base class has not used up the key.
  if (key != 0) KeysHandling(key, shift);
}

}  // namespace zyl
