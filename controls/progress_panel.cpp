/*
 * Reports the progress of long operations in a label and a bar, with an optional Cancel button, on
 * one panel shared by the whole process. The free functions fetch that panel from Get_Gage_Process
 * and forward to it when there is one. A caption call stores both language texts, rebuilds the
 * label, steps the bar unless a share of the work is shown, and then lets the painting through.
 * Share mode, the cancel wish and the panel's visibility last from call to call, so an operation
 * has to end with Clear_Process.
 */
#include "controls/progress_panel.h"

#include <algorithm>

#include "foundation/globals.h"
#include "foundation/sys_params.h"
#include "platform/ui/application.h"

namespace zyl {

// ---------------------------------------------------------------------------------------------
// The bar and the label

T_ProgressBar::T_ProgressBar(platform::Component* owner) : platform::ProgressBar(owner) {
  set_height(15);
}

void T_ProgressBar::Step(int s) {
  // At position 99 with a maximum of 100, one step gives 100 and so shows 0; the counter takes the
  // step unwrapped.
  int p = position() + s;
  if (p == max()) p = 0;
  set_position(p);
  f_counter += s;
}

void T_ProgressBar::Marquee(bool on) {
  // An empty range is the platform's endless animation.
  if (on)
    set_range(0, 0);
  else
    set_range(0, 100);
}

T_label::T_label(platform::Component* owner) : platform::Label(owner) {
  set_auto_size(false);
  set_height(15);
  set_alignment(platform::Alignment::taCenter);
  set_transparent(false);
}

// ---------------------------------------------------------------------------------------------
// O_Gage_Process

O_Gage_Process::O_Gage_Process(platform::Component* owner)
    : platform::CustomPanel(owner),
      F_Lang(Get_Lang1()),
      F_Cap1(std::make_unique<O_Text>()),
      F_Cap2(std::make_unique<O_Text>()) {
  F_Progress_Bar = new T_ProgressBar(this);
  F_Progress_Bar->set_parent(this);
  F_Label1 = new T_label(this);
  F_Label1->set_parent(this);
  F_Cancel = new platform::PushButton(this);
  F_Cancel->set_name("CANCEL_PROCESS");
  F_Cancel->set_parent(this);
  F_Cancel->set_height(23);
  F_Cancel->set_visible(false);
  // The click just records the wish. The running operation finds it through Cancel_Requested and
  // has to stop itself.
  F_Cancel->on_click = [this](platform::Component&) { F_Cancelled = true; };
}

O_Gage_Process::~O_Gage_Process() = default;

void O_Gage_Process::Language(T_Language language) {
  // Mirroring needs the parent's client width, so without a parent nothing changes, F_Lang
  // included. In a parent 1000 wide, a panel 300 wide at 20 moves to 680; a second call with the
  // same language must not move it back.
  if (language == F_Lang || !parent()) return;
  F_Lang = language;
  // The panel takes the mirrored place in its parent.
  set_left(parent()->client_width() - width() - left());
  F_Label1->set_text(Label_Text());
  Place_Parts();
  F_Label1->invalidate();
}

void O_Gage_Process::Progress_Align(T_Progress_Align align) {
  F_Progress_Align = align;
  Adjust();
}

void O_Gage_Process::Adjust() {
  if (!parent()) return;
  switch (F_Progress_Align) {
    case T_Progress_Align::paOver:
      F_Label1->set_auto_size(false);
      set_align(platform::Align::alBottom);
      F_Progress_Bar->set_align(platform::Align::alBottom);
      F_Label1->set_align(platform::Align::alBottom);
      F_Cancel->set_align(platform::Align::alBottom);
      break;
    case T_Progress_Align::paLine:
      set_align(platform::Align::alNone);
      F_Progress_Bar->set_align(platform::Align::alNone);
      F_Label1->set_align(platform::Align::alNone);
      // One pixel stays free above and below: a parent 25 high gives a panel 23 high.
      set_bounds(left(), 1, width(), parent()->client_height() - 2);
      Place_Parts();
      break;
    case T_Progress_Align::paNone:
      break;
  }
}

void O_Gage_Process::bounds_changed() {
  platform::CustomPanel::bounds_changed();
  // In line layout the parts have no alignment of their own, so a resize has to place them again.
  if (F_Progress_Align == T_Progress_Align::paLine) Place_Parts();
}

void O_Gage_Process::Place_Parts() {
  if (F_Progress_Align != T_Progress_Align::paLine || !F_Label1) return;
  // The label takes two thirds, the bar one third; the label stands first in the reading direction.
  const int third = width() / 3;
  // A width of 300 gives thirds of 100. Left to right, the label spans 0 to 200 and the bar 200 to
  // 300; right to left, the bar starts at 0 and the label at 100.
  const int label_width = third * 2;
  const bool left_to_right = Lang_Direction(F_Lang) != 0;
  F_Label1->set_bounds(left_to_right ? 0 : third, 0, label_width, height());
  F_Progress_Bar->set_bounds(left_to_right ? label_width : 0, 0, third, height());
}

std::string O_Gage_Process::Label_Text() const {
  const std::string& main = F_Cap1->Get(F_Lang);
  const std::string& detail = F_Cap2->Get(F_Lang);
  if (detail.empty()) return main;
  return main.empty() ? detail : main + " -- " + detail;
}

void O_Gage_Process::Assign_Cap1(const std::string& atext, const std::string& ltext) {
  // Empty texts do not show the panel, so blanking the captions cannot bring it up.
  if (!atext.empty() || !ltext.empty()) set_visible(true);
  F_Cap1->Assign(atext, ltext);
  F_Label1->set_text(Label_Text());
  // In share mode a step would push the bar off its measured position.
  if (!F_Share) F_Progress_Bar->Step();
}

void O_Gage_Process::Assign_Cap2(const std::string& atext, const std::string& ltext) {
  if (!atext.empty() || !ltext.empty()) set_visible(true);
  F_Cap2->Assign(atext, ltext);
  F_Label1->set_text(Label_Text());
  if (!F_Share) F_Progress_Bar->Step();
}

void O_Gage_Process::Share(long long done, long long total) {
  // Tenths of a percent: a long file moves the bar visibly.
  constexpr int kScale = 1000;
  F_Share = true;
  if (F_Progress_Bar->max() != kScale) F_Progress_Bar->set_range(0, kScale);
  // 1500 of 2000 gives 750. Clamping holds a count beyond the total at 1000 and a negative one at
  // 0; a total of zero or less gives 0 and avoids the division.
  const long long at = total > 0 ? std::clamp(done, 0LL, total) * kScale / total : 0;
  F_Progress_Bar->set_position(static_cast<int>(at));
}

void O_Gage_Process::Allow_Cancel() {
  // Forgets a click left from an earlier operation, which would otherwise stop the new one at its
  // first question.
  F_Cancelled = false;
  F_Cancel->set_text(F_Lang == T_Language::ARABIC ? "إلغاء" : "Cancel");
  F_Cancel->set_visible(true);
  set_visible(true);
}

bool O_Gage_Process::Cancel_Requested() {
  // While the button is hidden no input is let through, so an operation that did not call
  // Allow_Cancel cannot be interrupted here.
  if (!F_Cancel->visible()) return false;
  // The flag is raised but not lowered here: once the user has asked, later calls keep answering
  // true until Allow_Cancel or Clear.
  if (platform::Application::instance().process_messages_allowing(F_Cancel)) F_Cancelled = true;
  return F_Cancelled;
}

void O_Gage_Process::Clear() {
  F_Cancel->set_visible(false);
  F_Cancelled = false;
  // With share mode off, the two caption calls below step the bar, so range, position and counter
  // are reset after them.
  F_Share = false;
  Assign_Cap1("", "");
  Assign_Cap2("", "");
  F_Progress_Bar->Marquee(false);
  F_Progress_Bar->set_position(0);
  F_Progress_Bar->counter(0);
  // Between operations the panel shows nothing: an empty bar would sit in its window for no reason.
  set_visible(false);
}

// ---------------------------------------------------------------------------------------------
// The process-wide panel

O_Gage_Process* Get_Gage_Process() {
  if (O_Main_Data().env_type != t_env_type::etdesktop) return nullptr;
  // Owned by the application, so it lives as long as the program's windows; made again should a
  // window that carried it have freed it.
  static platform::ComponentRef<O_Gage_Process> panel;
  if (!panel) {
    auto* p = new O_Gage_Process(&platform::Application::instance());
    // Adjust returns at once while there is no parent, so whoever gives the panel one has to call
    // Adjust or Progress_Align afterwards.
    p->Adjust();
    panel = p;
  }
  return panel.get();
}

void Begin_Process() {}

void Set_Process_Marquee() {
  if (O_Gage_Process* p = Get_Gage_Process()) p->Progress_Bar()->Marquee(true);
}

namespace {
void Show_Now(O_Gage_Process& p) {
  p.Label()->invalidate();
  // Painting only: user input waits until the operation ends, so no click re-enters the program.
  platform::Application::instance().process_messages();
}
}  // namespace

void Show_Process_Cap1(const std::string& atext, const std::string& ltext) {
  O_Gage_Process* p = Get_Gage_Process();
  if (!p) return;
  p->Assign_Cap1(atext, ltext);
  Show_Now(*p);
}

void Show_Process_Cap2(const std::string& atext, const std::string& ltext) {
  O_Gage_Process* p = Get_Gage_Process();
  if (!p) return;
  p->Assign_Cap2(atext, ltext);
  Show_Now(*p);
}

void Set_Process_Share(long long done, long long total) {
  if (O_Gage_Process* p = Get_Gage_Process()) p->Share(done, total);
}

void Set_Process_Language(T_Language language) {
  if (O_Gage_Process* p = Get_Gage_Process()) p->Language(language);
}

void Allow_Process_Cancel() {
  if (O_Gage_Process* p = Get_Gage_Process()) p->Allow_Cancel();
}

bool Process_Cancel_Requested() {
  O_Gage_Process* p = Get_Gage_Process();
  return p != nullptr && p->Cancel_Requested();
}

void Clear_Process() {
  if (O_Gage_Process* p = Get_Gage_Process()) p->Clear();
}

}  // namespace zyl
