#include "forms/abs_form.h"

#include <cmath>

#include "controls/data_control.h"
#include "controls/graphic_controls.h"
#include "database/display_defaults.h"
#include "forms/form_props.h"
#include "foundation/basic_session.h"
#include "foundation/captions.h"
#include "foundation/globals.h"
#include "foundation/message_box.h"
#include "foundation/numbers.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "platform/ui/application.h"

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
  form_data().session_id = Current_Session_Id();
  // Init_Form_Objects of this level: the caption id is empty until the design gives one.
  F_Caption_Id.clear();
  Add_Form_State(T_Form_Operation::foCreate);
  F_no_popup_menu = false;
  form_data().Form_Type = T_Form_Type::ftAbs_Form;
}

o_Abs_form::~o_Abs_form() = default;

void o_Abs_form::Complete_Creation() {
  if (f_completed) return;
  f_completed = true;
  Set_Form_Defaults();
  Remove_Form_State(T_Form_Operation::foCreate);
}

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

void o_Abs_form::Stamp_Start_Time() {
  if (f_start_time.empty()) f_start_time = Get_Time_Text();
}

void o_Abs_form::Stamp_End_Time() {
  f_end_time = Get_Time_Text();
}

std::string o_Abs_form::Form_Name() const {
  const std::string id = Upper_Text(F_Id);
  const std::string n = Upper_Text(name());
  if (!id.empty() && n.rfind(id, 0) == 0) return id;
  return n;
}

void o_Abs_form::set_name(const std::string& name) {
  const std::string upper = Upper_Text(name);
  platform::Form::set_name(upper);
  F_Id = upper;
}

void o_Abs_form::Add_Unique_Form_State(T_Form_Operation s) {
  if (!form_data().form_state.contains(s)) Add_Form_State(s);
}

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

void o_Abs_form::Language(T_Language language) {
  form_data().language(language);
  Language_Changed(Language());
}

T_Language_Mode o_Abs_form::Lang_Mode() const {
  return form_data().lang->Mode();
}

void o_Abs_form::Lang_Mode(T_Language_Mode mode) {
  O_Language& l = Lang();
  l.Mode(T_Language_Mode::BILENGUAL);
  if (mode == T_Language_Mode::Arab) Language(Get_Lang1());
  if (mode == T_Language_Mode::English) Language(Get_Lang2());
  l.Mode(mode);
}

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
  F_Text->OnChange = [this](O_Persistent*) { Refresh_Caption(); };
}

U_Abs_form::~U_Abs_form() {
  // Sub-forms forget their parent; the parent's list only refers to them.
  for (U_Abs_form* f : F_Sub_Forms_List) f->F_Sub_Form_Parent = nullptr;
}

void U_Abs_form::Set_Form_Defaults() {
  o_Abs_form::Set_Form_Defaults();
  F_Fire_Mode = T_Form_Fire_Mode::ffmMaster;
  F_Sub_Form_Parent = nullptr;
  F_Group_Id.clear();
  set_border_icons(border_icons() & ~(static_cast<unsigned>(platform::BorderIcon::biMinimize) |
                                      static_cast<unsigned>(platform::BorderIcon::biMaximize)));
  FShowingFlag = false;
  F_Controled_Not_Entered = nullptr;
  F_On_Top = LOGIC_FALSE;
  F_Form_Active = LOGIC_FALSE;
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

void U_Abs_form::Refresh_Caption() {
  set_caption(Language() == Get_Lang1() ? F_Text->AText() : F_Text->LText());
}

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

void U_Abs_form::Add_Form_Control(O_Control* c) {
  if (!c) return;
  for (int i = 0; i < F_Form_Controls.count(); ++i)
    if (F_Form_Controls.Get_Index(i) == c) return;
  F_Form_Controls.Add_Control(c);
  if (c->owner() != this) free_notification(c);
}

void U_Abs_form::Remove_Form_Control(Component* c) {
  for (int i = F_Form_Controls.count() - 1; i >= 0; --i)
    if (static_cast<Component*>(F_Form_Controls.Get_Index(i)) == c) F_Form_Controls.Delete(i);
}

void U_Abs_form::Register_Controls() {
  for_each_component([this](Component& c) {
    if (auto* control = dynamic_cast<O_Control*>(&c); control && !control->destroying())
      Add_Form_Control(control);
  });
}

O_CustomControl* U_Abs_form::Get_Control(std::string_view id) const {
  if (Trim_Text(id).empty()) return nullptr;
  return F_Form_Controls.Get_Control(id);
}

O_Form_Services& U_Abs_form::Main_Form() {
  if (U_Abs_form* parent = F_Sub_Form_Parent.get()) return *parent;
  return *this;
}

T_Logic U_Abs_form::Execute_Error(T_Result code) {
  if (code != 0 && !in_hidden_state()) Show_Error(Language(), code);
  return code == 0 ? LOGIC_TRUE : LOGIC_FALSE;
}

Component* U_Abs_form::get_component(std::string_view name) const {
  return find_component(name);
}

int U_Abs_form::max_bottom() const {
  int m = 0;
  for (int i = 0; i < control_count(); ++i) {
    const Control* c = control(i);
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
void U_Abs_form::set_extra_asnum(std::string_view name, long double value) {
  f_extra_values_list.put_param(name, Num2Text(value));
}
long double U_Abs_form::get_extra_asnum(std::string_view name) const {
  const std::string t = Trim_Text(get_extra_value(name));
  if (t.empty()) return 0;
  return Str2Num(t);  // an unreadable text reads as 0
}

bool U_Abs_form::Can_Resize(int new_width, int new_height) {
  if (in_hidden_state() || f_resize_type.contains(t_form_resize_type_element::frtresize) ||
      f_resize_type.contains(t_form_resize_type_element::frtallowmax))
    return true;
  if (f_resize_prev_width <= 0 || f_resize_prev_height <= 0) {
    f_resize_prev_width = width();
    f_resize_prev_height = height();
  }
  if (f_resize_prev_width <= 0 || f_resize_prev_height <= 0) return true;
  auto ratio = [](int now, int ref) {
    const long double r = static_cast<long double>(now - ref) / ref;
    return (r > -0.08L && r < 0.08L) ? 0.0L : r;
  };
  f_resize_hor_ratio = ratio(new_width, f_resize_prev_width);
  f_resize_ver_ratio = ratio(new_height, f_resize_prev_height);
  return !(f_resize_hor_ratio == 0 && f_resize_ver_ratio == 0);
}

void U_Abs_form::set_bounds(int left, int top, int w, int h) {
  // A size change that the resize rule refuses keeps the size (moves pass).
  if (Creation_Completed() && visible() && (w != width() || h != height()) && !Can_Resize(w, h)) {
    w = width();
    h = height();
  }
  o_Abs_form::set_bounds(left, top, w, h);
}

void U_Abs_form::Fit_Form_To_Screen() {
  if (!f_resize_type.contains(t_form_resize_type_element::frtfit) || Is_Master_Form() == LOGIC_TRUE) return;
  const int max_h = platform::Screen::height() - 50;
  const int max_w = platform::Screen::width() - 50;
  int w = width(), h = height();
  if (h > max_h) h = max_h;
  if (w > max_w) w = max_w;
  if (w != width() || h != height()) o_Abs_form::set_bounds(left(), top(), w, h);
}

int U_Abs_form::Show_Form(T_Logic with_start, T_Logic modal) {
  if (in_hidden_state()) return 0;
  F_Is_Modal = modal;
  if (with_start == LOGIC_TRUE) Start_Form(this);
  Add_Form_State(T_Form_Operation::foShow);
  Stamp_End_Time();
  Fit_Form_To_Screen();
  if (modal == LOGIC_TRUE && !visible()) return show_modal();
  show();
  return 0;
}

void U_Abs_form::do_show() {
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

void U_Abs_form::Language(T_Language language) {
  Add_Form_State(T_Form_Operation::foLanguage);
  platform::ComponentRef<WinControl> remembered(active_control());
  if (language != Language()) {
    o_Abs_form::Language(language);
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

void U_Abs_form::notification(Component* c, platform::Operation op) {
  o_Abs_form::notification(c, op);
  if (op != platform::Operation::opRemove) return;
  Remove_Form_Control(c);
  std::erase(F_Sub_Forms_List, static_cast<U_Abs_form*>(static_cast<void*>(c)));
}

void U_Abs_form::key_down(std::uint16_t& key, ShiftState shift) {
  const ShiftState keys = shift.keys();
  using platform::Shift;
  // Ctrl+1/2/3: the process's key procedure.
  if (keys == ShiftState(Shift::ssCtrl) && (key == '1' || key == '2' || key == '3')) {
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
  // Tab or Enter that reached the form moves to the next control (Shift: the previous one).
  if ((key == vk::kReturn || key == vk::kTab) && (keys.empty() || keys == ShiftState(Shift::ssShift))) {
    WinControl* a = active_control();
    if (a == nullptr || a == this || !a->wants(platform::WantKey::wkReturn) || key == vk::kTab) {
      GoNextControl(!keys.has(Shift::ssShift));
      key = 0;
      return;
    }
  }
  o_Abs_form::key_down(key, shift);
  if (key != 0) KeysHandling(key, shift);
}

}  // namespace zyl
