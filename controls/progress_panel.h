#pragma once

// The progress panel of the desktop program: a two-part bilingual message (main and detail) over or
// beside a progress bar, which long operations (saving grids, imports, reports, posting) fill while
// they run and clear at their end. The bar cycles (it returns to 0 at its maximum) while its
// counter keeps counting the steps.
//
// Showing a message lets pending painting through at once, but never user input: a click or key
// waiting while a long operation reports its progress must not re-enter the program. A message
// shows the panel; clearing it hides the panel until the next operation.
//
// Only the desktop program has the panel; elsewhere the process-wide operations do nothing and no
// window is made. The splash form and the main window give it a parent; until then it lays
// nothing out.

#include <memory>
#include <string>

#include "foundation/enums.h"
#include "foundation/values.h"
#include "platform/ui/buttons.h"
#include "platform/ui/control.h"
#include "platform/ui/misc_controls.h"

namespace zyl {

enum class T_Progress_Align { paNone, paOver, paLine };

class T_ProgressBar : public platform::ProgressBar {
 public:
  explicit T_ProgressBar(platform::Component* owner);
  int counter() const { return f_counter; }
  void counter(int value) { f_counter = value; }
  // One step: the position wraps to 0 at the maximum; the counter keeps counting.
  void Step(int s = 1);
  // An endless animation, for work of unknown length.
  void Marquee(bool on);

 private:
  int f_counter = 0;
};

class T_label : public platform::Label {
 public:
  explicit T_label(platform::Component* owner);
};

class O_Gage_Process : public platform::CustomPanel {
 public:
  explicit O_Gage_Process(platform::Component* owner);
  ~O_Gage_Process() override;

  T_Language Language() const { return F_Lang; }
  void Language(T_Language language);
  T_Progress_Align Progress_Align() const { return F_Progress_Align; }
  void Progress_Align(T_Progress_Align align);
  // Lays the label and the bar out in the parent.
  void Adjust();

  void Assign_Cap1(const std::string& atext, const std::string& ltext);
  void Assign_Cap2(const std::string& atext, const std::string& ltext);
  // The bar shows the share of the work done (done of total) instead of counting the captions,
  // until `Clear`.
  void Share(long long done, long long total);
  // The label's text: main " -- " detail, either alone when the other is empty.
  std::string Label_Text() const;
  T_ProgressBar* Progress_Bar() const { return F_Progress_Bar; }
  T_label* Label() const { return F_Label1; }
  // The Cancel button of an operation the user may stop; shown by `Allow_Cancel`, hidden by `Clear`.
  platform::PushButton* Cancel_Button() const { return F_Cancel; }
  void Allow_Cancel();
  // True once the Cancel button was clicked or Escape pressed since `Allow_Cancel`: pending input
  // for the button is let through first.
  bool Cancel_Requested();
  void Clear();

 protected:
  void bounds_changed() override;

 private:
  void Place_Parts();
  T_Language F_Lang;
  T_ProgressBar* F_Progress_Bar = nullptr;
  T_label* F_Label1 = nullptr;
  platform::PushButton* F_Cancel = nullptr;
  bool F_Cancelled = false;
  bool F_Share = false;  // the bar shows a share, the captions leave it be
  std::unique_ptr<O_Text> F_Cap1;
  std::unique_ptr<O_Text> F_Cap2;
  T_Progress_Align F_Progress_Align = T_Progress_Align::paOver;
};

// The process-wide panel, made on first use; null outside the desktop program.
O_Gage_Process* Get_Gage_Process();
void Begin_Process();
void Set_Process_Marquee();
void Show_Process_Cap1(const std::string& atext, const std::string& ltext);
void Show_Process_Cap2(const std::string& atext, const std::string& ltext);
// The bar shows the share done of a work of known length (lines or bytes of a file); set before
// the caption that goes with it, which shows both.
void Set_Process_Share(long long done, long long total);
void Set_Process_Language(T_Language language);
void Clear_Process();
// A long operation the user may stop shows the Cancel button until `Clear_Process`, and asks now and
// then whether the user stopped it (always false outside the desktop program).
void Allow_Process_Cancel();
bool Process_Cancel_Requested();

}  // namespace zyl
