/*
 * Gives window-based controls their shared base of language switching, mirroring, scaling,
 * position measuring and access to the holding form's data, and keeps drag state per session. A
 * language write goes through Switch_Language, which records the old direction, stores the
 * language and hands the new direction to Set_Direction; the platform's reading order follows
 * last. The module and session getters look the form up through form_data and fall back to empty
 * text off a form. The drag functions reach their state through Get_UI_Session, and sessions enter
 * and leave one process-wide list in their own constructor and destructor.
 */
#include "controls/abs_control.h"

#include <cfenv>
#include <cmath>

#include "controls/form_services.h"
#include "database/display_defaults.h"
#include "foundation/globals.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "platform/ui/application.h"
#include "platform/ui/pages.h"

namespace zyl {

// The mode is put back before returning, so other floating-point code on the thread keeps its own
// rounding. The rounded value must fit an int, since the cast is undefined beyond that range.
int Round_Half_Even(long double value) {
  // nearbyint rounds in the current rounding mode; the default mode is to nearest, ties to even.
  const int saved = std::fegetround();
  if (saved != FE_TONEAREST) std::fesetround(FE_TONEAREST);
  const long double r = std::nearbyint(value);
  if (saved != FE_TONEAREST) std::fesetround(saved);
  return static_cast<int>(r);
}

// The product is formed in long double, so value * m cannot overflow an int. A zero d gives the
// value back unchanged; 10 scaled by 120 / 96 is 12.5 and gives 12.
int Scale_Half_Even(int value, int m, int d) {
  if (d == 0) return value;
  return Round_Half_Even(static_cast<long double>(value) * m / d);
}

// ---------------------------------------------------------------------------------------------
// O_abs_Control

O_abs_Control::O_abs_Control(platform::Component* owner) : platform::CustomPanel(owner) {
  // Inside a constructor the virtual call reaches this class's version, not a descendant's, so a
  // descendant has to set its own kind after this constructor has run.
  Set_Ctrl_Type();
  // The panel shows no caption of its own (its name is no caption).
  set_show_caption(false);
  set_parent_background(false);
  F_Lang = std::make_unique<O_Language>(T_Language_Mode::BILENGUAL, T_Language::LANG_NONE);
}

// Defined here because the header only forward-declares O_Language, and unique_ptr needs the
// complete type to delete it.
O_abs_Control::~O_abs_Control() = default;

void O_abs_Control::Transparent(bool transparent) {
  if (transparent == F_Transparent) return;
  F_Transparent = transparent;
  // At design time the flag is stored, but the panel keeps its own background.
  set_parent_background(F_Transparent && !Is_Design_Time());
  restyle();
}

void O_abs_Control::Set_Ctrl_Type() {
  F_Control_Type = T_Control_Type::IS_EDIT;
}

// While the control loads or has no parent, neither the stored direction nor the position changes.
// The equality test matters because mirroring twice would put the control back where it was.
void O_abs_Control::Set_Direction(unsigned direction) {
  if (Is_Loading() || !parent() || direction == F_Direction) return;
  F_Direction = direction;
  mirror_in_parent();
}

T_Language O_abs_Control::Language() const {
  return F_Lang ? F_Lang->Lang() : T_Language::LATIN;
}

unsigned O_abs_Control::Current_Lang_Direction() const {
  return static_cast<unsigned>(Lang_Direction(Language()));
}

bool O_abs_Control::Switch_Language(T_Language language) {
  // Taken from the language still held, ahead of the early return, so a direction left behind by a
  // skipped Set_Direction is caught up here.
  F_Direction = Current_Lang_Direction();
  if (language == F_Lang->Lang() || F_Lang->Mode() != T_Language_Mode::BILENGUAL) return false;
  // Must be saved before Set_Direction overwrites F_Direction, because Direction_Changed compares
  // the two.
  F_Old_Direction = F_Direction;
  F_Lang->Lang(language);
  Set_Direction(static_cast<unsigned>(Lang_Direction(language)));
  return true;
}

void O_abs_Control::Apply_Bidi_Mode() {
  set_bidi_mode(F_Direction == 0 ? platform::BiDiMode::bdRightToLeft : platform::BiDiMode::bdLeftToRight);
}

void O_abs_Control::Language(T_Language language) {
  if (!F_Lang) return;
  if (Switch_Language(language)) Apply_Bidi_Mode();
}

void O_abs_Control::ID(std::string_view id) {
  F_ID = Upper_Text(id);
  invalidate();
}

// The four values are rounded separately, so the right edge can differ from the rounded product:
// left 1 and width 1 at ratio 1.5 both become 2, which puts the edge at 4, not 3.
void O_abs_Control::ScaleToRatio(long double ratio) {
  set_bounds(Round_Half_Even(left() * ratio), Round_Half_Even(top() * ratio),
             Round_Half_Even(width() * ratio), Round_Half_Even(height() * ratio));
}

std::string O_abs_Control::Module_Id() const {
  o_form_data* data = form_data();
  return data ? data->f_Module_Id : std::string();
}

std::string O_abs_Control::Owner_Module_Id() const {
  o_form_data* data = form_data();
  return data ? data->owner_module_id : std::string();
}

// An external id set on the control wins over the session of its form.
std::string O_abs_Control::session_id() const {
  if (Is_Not_Empty_Text(f_session_id_external)) return f_session_id_external;
  o_form_data* data = form_data();
  return data ? data->session_id : std::string();
}

void O_abs_Control::set_name(const std::string& name) {
  platform::CustomPanel::set_name(Upper_Text(name));
}

std::string O_abs_Control::Ctrl_Name() const {
  return name().empty() ? F_ID : Upper_Text(name());
}

bool O_abs_Control::right2left() const {
  return Current_Lang_Direction() == 0;
}

o_form_data* O_abs_Control::form_data() const {
  O_Form_Services* form = Get_Parent_Abs_Form(this);
  return form ? &form->form_data() : nullptr;
}

// Adds the tops of the parents, the outermost window included. When the direct parent has no
// parent itself, the control's own top is the whole result.
int O_abs_Control::GetClientTop() const {
  int top_sum = top();
  const platform::WinControl* p = parent();
  if (p && p->parent()) {
    // A sheet counts by its page number, so at equal heights a control on a later page sorts
    // lower: with the page control at top 50, page index 0 adds 50 and index 1 adds 100.
    if (auto* sheet = dynamic_cast<const platform::TabSheet*>(p); sheet && sheet->page_control())
      top_sum += (sheet->page_index() + 1) * sheet->page_control()->top();
    else
      top_sum += p->top();
    for (const platform::WinControl* a = p->parent(); a; a = a->parent()) top_sum += a->top();
  }
  return top_sum;
}

int O_abs_Control::GetClientLeft() const {
  int left_sum = left();
  // Right to left, the position is taken at the control's right edge, where reading begins.
  if (F_Direction == 0) left_sum += width();
  const platform::WinControl* p = parent();
  if (p && p->parent()) {
    for (const platform::WinControl* a = p; a; a = a->parent()) left_sum += a->left();
  }
  return left_sum;
}

void O_abs_Control::click() {
  platform::CustomPanel::click();
  if (O_Form_Services* form = Get_Parent_Abs_Form(this)) form->Form_Click();
}

// Current values are scaled, so successive calls accumulate their rounding.
void O_abs_Control::ChangeScale(int m, int d) {
  if (m == d || d == 0) return;
  font().set_height(Scale_Half_Even(font().height(), m, d));
  set_bounds(Scale_Half_Even(left(), m, d), Scale_Half_Even(top(), m, d), Scale_Half_Even(width(), m, d),
             Scale_Half_Even(height(), m, d));
}

// ---------------------------------------------------------------------------------------------
// Screen metrics

int Screen_Width() {
  return platform::Screen::width();
}
int Screen_Height() {
  return platform::Screen::height();
}
int Screen_PPI_X() {
  return platform::Screen::pixels_per_inch_x();
}
int Screen_PPI_Y() {
  return platform::Screen::pixels_per_inch_y();
}
long double Screen_Ratio_X() {
  return static_cast<long double>(Screen_PPI_X()) / Design_PPI_X;
}
long double Screen_Ratio_Y() {
  return static_cast<long double>(Screen_PPI_Y()) / Design_PPI_Y;
}
int Pixels_Per_MM_X() {
  // An inch is 25.4 mm: 96 / 25.4 is about 3.78 and gives 4. lround takes halves away from zero,
  // unlike Round_Half_Even.
  return static_cast<int>(std::lround(Screen_PPI_X() / 25.4));
}
int Pixels_Per_MM_Y() {
  return static_cast<int>(std::lround(Screen_PPI_Y() / 25.4));
}

// ---------------------------------------------------------------------------------------------
// UI sessions

o_ui_session_list& UI_Session_List() {
  // Built on the first call, so a session constructed early still finds its list.
  static o_ui_session_list list;
  return list;
}

o_ui_session::o_ui_session(std::string_view session_id) : f_session_id(session_id) {
  UI_Session_List().add(this);
}

o_ui_session::~o_ui_session() {
  UI_Session_List().Remove(this);
}

o_ui_session_list::~o_ui_session_list() {
  clear_data();
}

namespace {

// The session the desktop program opened at start-up stands for an empty id and, in single-session
// mode, for every id.
std::string UI_Session_Key(std::string_view session_id) {
  if (Is_Empty_Text(session_id) || O_Main_Data().single_session) return Current_Session_Id();
  return std::string(session_id);
}

}  // namespace

o_ui_session* o_ui_session_list::Find_UI_Session(std::string_view session_id) {
  // The same mapping is used for finding and removing, so an empty id and the main session's id
  // lead to one item.
  const std::string key = UI_Session_Key(session_id);
  for (int i = 0; i < count(); ++i) {
    auto* item = static_cast<o_ui_session*>(get_obj(i));
    if (item && item->f_session_id == key) return item;
  }
  return new o_ui_session(key);  // adds itself
}

void o_ui_session_list::Remove_UI_Session(std::string_view session_id) {
  const std::string key = UI_Session_Key(session_id);
  for (int i = 0; i < count(); ++i) {
    auto* item = static_cast<o_ui_session*>(get_obj(i));
    if (item && item->f_session_id == key) {
      delete item;  // takes itself out of the list
      // The deletion has shifted the list, so the loop must not go on with its old index.
      return;
    }
  }
}

// Creates the session when it is absent, so even the getters below add an item: an unknown id
// reads as empty text, point 0, 0 and dragging off.
o_ui_session* Get_UI_Session(std::string_view session_id) {
  return UI_Session_List().Find_UI_Session(session_id);
}

int Set_Drag_Text(std::string_view session_id, std::string_view text) {
  Get_UI_Session(session_id)->f_drag_drop_text = std::string(text);
  return 0;
}

std::string Get_Drag_Text(std::string_view session_id) {
  return Get_UI_Session(session_id)->f_drag_drop_text;
}

int Set_Drag_Point(std::string_view session_id, platform::Point point) {
  Get_UI_Session(session_id)->f_start_drag_drop_point = point;
  return 0;
}

platform::Point Get_Drag_Point(std::string_view session_id) {
  return Get_UI_Session(session_id)->f_start_drag_drop_point;
}

int Set_Drag_Mode(std::string_view session_id, t_drag_mode mode) {
  Get_UI_Session(session_id)->f_drag_mode = mode;
  return 0;
}

// Changes the mode alone; text and point are set by their own calls and stay in the session after
// Drag_Stop.
int Drag_Start(std::string_view session_id) {
  return Set_Drag_Mode(session_id, t_drag_mode::dmon);
}
int Drag_Stop(std::string_view session_id) {
  return Set_Drag_Mode(session_id, t_drag_mode::dmoff);
}

bool Is_Dragging(std::string_view session_id) {
  return Get_UI_Session(session_id)->f_drag_mode == t_drag_mode::dmon;
}

}  // namespace zyl
