#pragma once

// The graph of report values: the numbers of one report row, or of one column over the rows of
// the shown page, as a chart the user switches between an area, horizontal bars, bars, a line,
// points and a pie, flat or (bars, points and areas) in 3D (the view's "Graph" command opens it). The values are labelled texts with
// amounts; each point's label is its text, a blank and the amount. Its Print button prints the
// chart as it is shown; its Close button (Escape) closes it, also where no window manager draws a
// frame to close it by.
// User-interface thread only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"
#include "platform/ui/chart.h"
#include "platform/ui/form.h"

namespace zyl {

namespace platform {
class PushButton;
class SpeedButton;
class WinControl;
}

// A chart's 3D switch on its form: a toggle captioned "3D" named THREE_D_BTN, down at start (the
// kinds 3D can draw are drawn so), that runs `on_toggle` when pressed; the caller places it.
platform::SpeedButton* New_Three_D_Btn(platform::WinControl& form, std::function<void()> on_toggle);

// The chart's picture stretched over one landscape page of the printer the print dialog chooses
// (nothing when it is cancelled or no printer is there); the printer's orientation is given back.
void Print_Chart(platform::Chart& chart);

class TO_Graph_Rep_Tbl_Data : public platform::Form {
 public:
  TO_Graph_Rep_Tbl_Data(platform::Component* owner, std::string_view session_id, T_Language language);

  platform::Chart* Chart1 = nullptr;
  // The kind buttons, tagged 0 to 5 (area, horizontal bar, bar, line, point, pie).
  std::vector<platform::SpeedButton*> Kind_Buttons;
  // The 3D switch (down at start).
  platform::SpeedButton* Three_D_Btn = nullptr;
  platform::PushButton* Print_Btn = nullptr;
  platform::PushButton* Close_Btn = nullptr;

  // The values and the title emptied.
  void Clear_Values();
  void Add_Title(const std::string& text);
  void Add_Value(const std::string& label, long double value);
  int Values_Count() const { return static_cast<int>(F_values_List.size()); }
  // The chart drawn again from the values in the chosen kind.
  void Draw_Graph();
  int GraphType() const { return F_GraphType; }
  // A different kind is kept and drawn; 0 to 5, any other kind draws no series.
  void GraphType(int kind);
  // A kind button pressed: its tag becomes the kind.
  void Chart_Button_Click(platform::Component& sender);
  // The 3D switch pressed: the chart drawn in 3D or flat.
  void Chart_Button_Click_3D();
  // The chart printed (`Print_Chart`).
  void Print_btnClick();
  // The form closed (its Close button, Escape).
  void Close_BtnClick();
  T_Language Language() const { return f_language; }
  const std::string& session_id() const { return f_session_id; }

 private:
  std::string f_session_id;
  T_Language f_language;
  int F_GraphType = 5;
  std::vector<platform::ChartPoint> F_values_List;
  std::vector<std::string> f_titles;
};

}  // namespace zyl
