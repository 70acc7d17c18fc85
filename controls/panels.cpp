/*
 * Paints the framework's panels, keeps a caption panel's label in step with its caption, and runs
 * the status bar's clock and mail notice. The setters store a value and call invalidate, and paint
 * later draws from what is stored. Once Start_Status has registered the two timer events, the
 * clock event runs Refresh_Status, while the mail event runs Poll_Mail, which stores the unread
 * count that Refresh_Status turns into a warning. Started panels also stand in a shared list so
 * that Recount_Unread_Mail can reach them, and the destructor must undo both registrations.
 */
#include "controls/panels.h"

#include <string>
#include <utility>
#include <vector>

#include "controls/font_texts.h"
#include "controls/timers.h"
#include "database/display_defaults.h"
#include "foundation/basic_session.h"
#include "foundation/captions.h"
#include "foundation/dates.h"
#include "foundation/globals.h"
#include "foundation/numbers.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "platform/ui/canvas.h"
#include "platform/ui/color.h"
#include "platform/ui/misc_controls.h"

namespace zyl {

// ---------------------------------------------------------------------------------------------
// O_Custom_Panel

O_Custom_Panel::O_Custom_Panel(platform::Component* owner) : O_PreControl(owner) {
  // A virtual call inside a constructor runs this class's version, so an override in a derived
  // class is not reached from here.
  Set_Ctrl_Type();
  set_bounds(left(), top(), 185, 41);
  set_bevel_outer(platform::BevelCut::bvRaised);
  set_bevel_width(1);
  Transparent(true);
}

void O_Custom_Panel::Frame(bool v) {
  if (v == F_Frame) return;
  F_Frame = v;
  invalidate();
}

void O_Custom_Panel::BorderEdge(bool v) {
  if (v == FBorderEdge) return;
  FBorderEdge = v;
  invalidate();
}

void O_Custom_Panel::paint(platform::Canvas& canvas) {
  O_PreControl::paint(canvas);
  platform::Rect r = client_rect();
  if (FBorderEdge) {
    // `edge` is copied from `r` again before the second call, so whatever draw_edge does to its
    // rectangle reaches neither the other edge nor the frame below.
    platform::Rect edge = r;
    canvas.draw_edge(edge, platform::EDGE_RAISED, platform::BF_TOP);
    edge = r;
    canvas.draw_edge(edge, platform::EDGE_ETCHED, platform::BF_BOTTOM);
  }
  if (!F_Frame) return;
  auto bevel = [&](platform::BevelCut cut) {
    if (cut == platform::BevelCut::bvNone) return;
    // A lowered bevel is the raised one with its two colours swapped.
    const bool lowered = cut == platform::BevelCut::bvLowered;
    canvas.frame3d(r, lowered ? platform::clBtnShadow : platform::clBtnHighlight,
                   lowered ? platform::clBtnHighlight : platform::clBtnShadow, bevel_width());
  };
  // Both bevels work on the same `r`, which the lambda holds by reference, so a change frame3d
  // makes to it for the outer bevel carries over to the inner one.
  bevel(bevel_outer());
  bevel(bevel_inner());
}

// ---------------------------------------------------------------------------------------------
// O_caption_Panel

O_caption_Panel::O_caption_Panel(platform::Component* owner) : O_Custom_Panel(owner) {
  f_label = new platform::Label(this);
  f_label->set_parent(this);
  f_label->set_transparent(true);
}

void O_caption_Panel::Show_Caption_Label(const std::string& text) {
  // An unchanged text stops here, which spares the repaint and leaves the write counter alone. The
  // alignment below is therefore applied together with the first text that differs from the
  // label's own.
  if (!f_label || f_label->text() == text) return;
  f_label->set_align(platform::Align::alTop);
  f_label->set_alignment(platform::Alignment::taCenter);
  if (!f_label->text().empty()) invalidate();
  f_label->set_text(text);
  ++f_label_writes;
  invalidate();
}

void O_caption_Panel::Caption_Changed() {
  O_Custom_Panel::Caption_Changed();
  Show_Caption_Label(Ctrl_Caption(Language()));
}

void O_caption_Panel::Set_Caption_Text() {
  // With the parameter at LOGIC_FALSE both the caption and the label stay as they are.
  if (get_session_params(session_id()).Use_Caption_Text() == LOGIC_FALSE) return;
  if (!Caption_Id().empty()) {
    const std::string arabic = Get_Caption_Lang1(Caption_Id(), Caption().AText());
    const std::string latin = Get_Caption_Lang2(Caption_Id(), Caption().LText());
    // An empty lookup result keeps the text the caption already has, separately for each language.
    if (!arabic.empty()) Caption().AText(arabic);
    if (!latin.empty()) Caption().LText(latin);
  }
  Show_Caption_Label(Ctrl_Caption(Language()));
}

void O_caption_Panel::Apply_Defaults() {
  O_Custom_Panel::Apply_Defaults();
  // The label is written before the early return, so a panel that does not use the defaults still
  // shows its caption.
  Show_Caption_Label(Ctrl_Caption(Language()));
  if (!UseDefaults() || !f_label) return;
  // `fresh` lives to the end of the method, so defaults that Defaults_Or may place in it are still
  // there while the font is set.
  std::unique_ptr<O_Defaults> fresh;
  set_font_from_text(f_label->font(), Defaults_Or(fresh).Title_Font_astext());
}

// ---------------------------------------------------------------------------------------------
// The unread-mail counter

namespace {

T_Unread_Mail_Counter& Mail_Counter() {
  // A function-local static is built on first use, so the counter can be installed from start-up
  // code whatever the order of static initialisation.
  static T_Unread_Mail_Counter counter;
  return counter;
}

// The status panels that poll the mail (started ones), for a recount on demand.
std::vector<ZYL_Status_Panel*>& Mail_Panels() {
  static std::vector<ZYL_Status_Panel*> panels;
  return panels;
}

}  // namespace

void Set_Unread_Mail_Counter(T_Unread_Mail_Counter counter) {
  Mail_Counter() = std::move(counter);
}

void Recount_Unread_Mail(std::string_view session_id) {
  // A copy: a recount may not add or remove panels, but the list must not be walked while it could.
  const std::vector<ZYL_Status_Panel*> panels = Mail_Panels();
  for (ZYL_Status_Panel* panel : panels)
    if (panel->session_id() == session_id) panel->Poll_Mail();
}

int Unread_Mail_Count(std::string_view session_id) {
  // Tested before the counter is looked at, so a session with internal mail off does not cause a
  // count.
  if (get_session_params(session_id).use_Dureve() == LOGIC_FALSE) return 0;
  return Mail_Counter() ? Mail_Counter()(session_id) : 0;
}

std::int32_t Dureve_Poll_Interval(std::string_view session_id) {
  // Minutes become milliseconds: 5 gives 300000, while 0 falls back to three minutes.
  const std::int32_t ms = get_session_params(session_id).Dureve_interval() * 60000;
  return ms == 0 ? 180000 : ms;
}

// ---------------------------------------------------------------------------------------------
// ZYL_Status_Panel

ZYL_Status_Panel::ZYL_Status_Panel(platform::Component* owner) : O_Panel(owner) {
  BorderEdge(true);
  // Filled at once, so there is a text to paint before the first clock tick.
  F_DateTimeStr = Date_Time_Text();
}

ZYL_Status_Panel::~ZYL_Status_Panel() {
  // The timer outlives the panel: its events must not call a freed panel.
  if (!f_started) return;
  std::erase(Mail_Panels(), this);
  remove_default_timer_event(Clock_Event_Id);
  remove_default_timer_event(Mail_Event_Id);
}

void ZYL_Status_Panel::Start_Status() {
  // A second call must not add the panel to the list or register its events again.
  if (Is_Design_Time() || f_started) return;
  f_started = true;
  Mail_Panels().push_back(this);
  // The clock follows every tick of the default timer; the mail is polled at its own interval.
  add_default_timer_event(Clock_Event_Id, t_event_type::etmemory, default_timer()->interval(),
                          [this](void*) { Refresh_Status(); });
  // The interval is worked out once, here; a parameter changed later does not alter an event that
  // is already registered.
  add_default_timer_event(Mail_Event_Id, t_event_type::etdb, Dureve_Poll_Interval(session_id()),
                          [this](void*) { Poll_Mail(); });
}

void ZYL_Status_Panel::Bar_Text(std::string_view text) {
  if (f_bar_text == text) return;
  f_bar_text = std::string(text);
  invalidate();
}

std::string ZYL_Status_Panel::Date_Time_Text() const {
  return Format_Date_Text(O_Main_Data().Date_Type, Get_Today(), T_Date_Format::DAY_DD_MM_YY, Language()) +
         "    " + Get_Time_Text();
}

void ZYL_Status_Panel::Show(const std::string& text) {
  // A tick that yields the same text causes no repaint.
  if (text == F_DateTimeStr) return;
  F_DateTimeStr = text;
  invalidate();
}

void ZYL_Status_Panel::Refresh_Status() {
  if (Is_Design_Time()) return;
  std::string text = Date_Time_Text();
  // Uses the count kept by the last Poll_Mail and does no counting itself, as this runs on every
  // tick.
  if (f_unread > 0)
    text = (Language() != T_Language::ARABIC ? "!!!! Unread DUREVE            " : "!!!! بريد لم يقرأ            ") +
           text;
  Show(text);
}

void ZYL_Status_Panel::Poll_Mail() {
  if (Is_Design_Time()) return;
  f_unread = Unread_Mail_Count(session_id());
  if (f_unread <= 0) {
    // With nothing unread the panel takes its owner's colour when the owner is a visual control,
    // and otherwise keeps its own.
    Color(owner() && dynamic_cast<platform::Control*>(owner()) ? dynamic_cast<platform::Control*>(owner())->color()
                                                              : color());
    f_sound_on = false;
  } else {
    // The flag holds the beep back while mail stays unread: successive counts 0, 3, 5, 0, 2 beep
    // at 3 and at 2.
    if (!f_sound_on) Beep_Sound();
    f_sound_on = true;
    Color(Mail_Color);
  }
  // Shows or drops the warning now instead of at the next clock tick.
  Refresh_Status();
}

void ZYL_Status_Panel::Language(T_Language language) {
  O_Panel::Language(language);
  // Emptied so that Show sees a difference and repaints. At design time Refresh_Status returns
  // without writing, and the last line of this method fills the text instead.
  F_DateTimeStr.clear();
  Refresh_Status();
  if (F_DateTimeStr.empty()) F_DateTimeStr = Date_Time_Text();
}

void ZYL_Status_Panel::paint(platform::Canvas& canvas) {
  O_Panel::paint(canvas);
  if (Is_Design_Time()) return;
  canvas.brush().style = platform::BrushStyle::bsClear;
  canvas.font().assign(font());
  platform::Rect r = client_rect();
  r.left += 5;
  r.right -= 5;
  const unsigned line = platform::DT_SINGLELINE | platform::DT_VCENTER;
  platform::Rect lead = r, trail = r;
  // A non-zero direction puts the status text on the left and the date on the right; zero mirrors
  // them and asks for right-to-left reading.
  if (F_Direction != 0) {
    canvas.draw_text(f_bar_text, lead, line | platform::DT_LEFT);
    canvas.draw_text(F_DateTimeStr, trail, line | platform::DT_RIGHT);
  } else {
    canvas.draw_text(f_bar_text, lead, line | platform::DT_RIGHT | platform::DT_RTLREADING);
    canvas.draw_text(F_DateTimeStr, trail, line | platform::DT_LEFT | platform::DT_RTLREADING);
  }
}

}  // namespace zyl
