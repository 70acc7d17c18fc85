#pragma once

// The framework's panels. O_Custom_Panel is a data-control panel (it follows the form's language
// and display defaults) with an optional 3-D frame drawn from its bevel settings and an optional
// border edge; O_caption_Panel shows a centred bilingual caption at its top.
//
// ZYL_Status_Panel is the main window's status bar: a status text at its leading end, today's date
// and the time at its trailing end. The clock is refreshed on every tick of the default timer; the
// internal mail is polled at its own interval ("_DUREVE_EVENT"). While unread mail exists the panel
// is green and the date is preceded by a warning, and the beep sounds once per arrival: again only
// after the unread count has fallen to 0.
//
// The unread count comes from the messaging layer, which sits above the controls: the program's
// start-up installs it with `Set_Unread_Mail_Counter`; without one there is no unread mail.

#include <functional>
#include <string>
#include <string_view>

#include "controls/pre_control.h"

namespace zyl {

namespace platform {
class Label;
}

class O_Custom_Panel : public O_PreControl {
 public:
  explicit O_Custom_Panel(platform::Component* owner);

  bool Frame() const { return F_Frame; }
  void Frame(bool v);
  bool BorderEdge() const { return FBorderEdge; }
  void BorderEdge(bool v);

  void Set_Ctrl_Type() override { Ctrl_Type(T_Control_Type::IS_PANEL); }
  void paint(platform::Canvas& canvas) override;

 private:
  bool F_Frame = false;
  bool FBorderEdge = false;
};

class O_Panel : public O_Custom_Panel {
 public:
  explicit O_Panel(platform::Component* owner) : O_Custom_Panel(owner) {}
};

class O_caption_Panel : public O_Custom_Panel {
 public:
  explicit O_caption_Panel(platform::Component* owner);

  platform::Label* Caption_Label() const { return f_label; }
  void Show_Caption_Label(const std::string& text);
  // How often the label was cleared and written (a test sees an unchanged text leave it alone).
  int Label_Writes() const { return f_label_writes; }

  void Caption_Changed() override;
  void Set_Caption_Text() override;
  void Apply_Defaults() override;

 private:
  platform::Label* f_label = nullptr;
  int f_label_writes = 0;
};

// The number of unread internal messages of a session (0 when internal mail is off).
using T_Unread_Mail_Counter = std::function<int(std::string_view session_id)>;
void Set_Unread_Mail_Counter(T_Unread_Mail_Counter counter);
int Unread_Mail_Count(std::string_view session_id);
// The status panels of the session count their unread mail again now, not at their next poll: the
// mailbox calls it when the user read or deleted messages, so the notice goes as soon as nothing is
// left unread.
void Recount_Unread_Mail(std::string_view session_id);
// The mail poll interval: the system parameter Dureve_interval (minutes) in ms, 180000 when 0.
std::int32_t Dureve_Poll_Interval(std::string_view session_id);

class ZYL_Status_Panel : public O_Panel {
 public:
  static constexpr const char* Mail_Event_Id = "_DUREVE_EVENT";
  static constexpr const char* Clock_Event_Id = "_STATUS_CLOCK_EVENT";
  static constexpr platform::Color Mail_Color = 0x8000;

  explicit ZYL_Status_Panel(platform::Component* owner);
  ~ZYL_Status_Panel() override;

  // Registers the clock and the mail poll on the default timer (run time only; the main window
  // calls it once it stands in its session).
  void Start_Status();
  const std::string& Bar_Text() const { return f_bar_text; }
  void Bar_Text(std::string_view text);
  const std::string& DateTimeStr() const { return F_DateTimeStr; }
  bool Sound_On() const { return f_sound_on; }
  // Today's date (display format 8 in the panel's language), four blanks and the time.
  std::string Date_Time_Text() const;
  // The clock (every tick of the default timer).
  void Refresh_Status();
  // The mail poll: the unread count, the colour and the beep.
  void Poll_Mail();

  using O_Panel::Language;
  void Language(T_Language language) override;
  void paint(platform::Canvas& canvas) override;

 private:
  void Show(const std::string& text);
  std::string F_DateTimeStr;
  bool f_sound_on = false;
  int f_unread = 0;
  std::string f_bar_text;
  bool f_started = false;
};

}  // namespace zyl
