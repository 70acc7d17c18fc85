#pragma once

// Dates are stored as "YYYY-MM-DD" in the Hijri or the Gregorian calendar ("0000-00-00" is the
// empty date). O_Date_EDIT is the captioned edit for a date: a masked box in the control's layout,
// conversion between that layout and the stored text, validation (a real date of its calendar;
// optionally inside an open period and after the closing date) and a button that opens the
// calendar. O_Calendar is the month grid of either calendar; TCalendar_Form is the pop-up that
// holds it and hands the chosen date back in the calendar of the control that asked.

#include <functional>
#include <memory>
#include <string>

#include "controls/pre_edit.h"
#include "foundation/dates.h"
#include "foundation/enums.h"
#include "platform/ui/draw_grid.h"
#include "platform/ui/form.h"

namespace zyl {

namespace platform {
class CustomPanel;
class SpeedButton;
}  // namespace platform

inline constexpr T_Result Err_Invalid_Date = -1115;

// The box's mask of a layout: 99-99-99 without the century; with it 9999-99-99 for YY_MM_DD and
// 99-99-9999 for the other two.
std::string Date_Mask(T_Input_Date_Format format, bool century);
// A stored date written in a layout ("2024-02-09" in DD_MM_YY with century: "09-02-2024"); the
// empty date gives an empty text.
std::string Date_To_Layout(const std::string& stored, T_Input_Date_Format format, bool century);
// A text typed in a layout rebuilt as "YYYY-MM-DD" (a two-digit year takes the calendar's
// century); impossible days are kept as typed, for validation to refuse.
std::string Date_From_Layout(const std::string& typed, T_Input_Date_Format format, T_Date_Type calendar);

class O_Date_EDIT : public O_PreEDIT {
 public:
  explicit O_Date_EDIT(platform::Component* owner);

  bool Century_On() const { return f_century; }
  void Century_On(bool on);
  T_Input_Date_Format Date_Format() const { return F_Date_Format; }
  void Date_Format(T_Input_Date_Format format);
  T_Date_Type Date_Type() const { return F_Date_Type; }
  void Date_Type(T_Date_Type type);
  T_Logic Date_Type_Original() const { return F_Date_Type_Original; }
  void Date_Type_Original(T_Logic v);
  bool Validate_Period() const { return F_Validate_Period; }
  void Validate_Period(bool v) { F_Validate_Period = v; }
  bool Init_Today() const { return F_Init_Today; }
  void Init_Today(bool v) { F_Init_Today = v; }
  t_init_date_type init_date_type() const { return f_init_date_type; }
  void init_date_type(t_init_date_type t) { f_init_date_type = t; }

  // --- overrides
  void Set_Ctrl_Type() override;
  void Init_Data() override;
  void Set_Format() override;
  T_Logic DoValidate() override;
  void Buffer2Screen(T_Language language) override;
  void Screen2Buffer() override;
  void Fire_Click_Button() override;
  std::string get_init_date(t_init_date_type kind) override;
  using O_PreEDIT::Button_Visible;
  void Button_Visible(bool visible) override;

 private:
  // The control is its form's date control.
  bool Is_Form_Date_Control();
  bool f_century = true;
  T_Input_Date_Format F_Date_Format = T_Date_Format::DD_MM_YY;
  T_Date_Type F_Date_Type = T_Date_Type::GREGORIAN;
  T_Logic F_Date_Type_Original = LOGIC_TRUE;
  bool F_Validate_Period = false;
  bool F_Init_Today = false;
  t_init_date_type f_init_date_type = t_init_date_type::idnone;
};

// The month grid: a header row of day names and six rows of days, in either calendar.
class O_Calendar : public platform::DrawGrid {
 public:
  explicit O_Calendar(platform::Component* owner);

  T_Language Language() const { return FLang; }
  void Language(T_Language language);
  // The date text; an empty or zero date takes today in the calendar's own calendar.
  const std::string& Date() const { return FDate.Date_Buffer(); }
  void Date(const std::string& date);
  bool Greg() const { return FDate.Date_Type() == T_Date_Type::GREGORIAN; }
  // Converts the date to the other calendar.
  void Greg(bool greg);
  T_Date_Type Date_Type() const { return FDate.Date_Type(); }
  int Day() const { return FDate.Get_Day_Num(); }
  int Month() const { return FDate.Get_Month_Num(); }
  int Year() const { return FDate.Get_Year_Num(); }
  // Ignored for values of 0 or less, beyond the month or the year, or unchanged.
  void Day(int day);
  void Month(int month);
  void Year(int year);
  int StartOfWeek() const { return FStartOfWeek; }
  void StartOfWeek(int day);
  int MonthOffset() const { return FMonthOffset; }
  // The month's name in the calendar's language, two blanks and the year.
  std::string DateStr() const;
  void PrevMonth() { Move_Months(-1); }
  void NextMonth() { Move_Months(1); }
  void PrevYear() { Move_Years(-1); }
  void NextYear() { Move_Years(1); }
  void Move_Months(int n);
  void Move_Years(int n);
  void UpdateCalendar();
  // What a cell shows (columns mirrored in a right-to-left language).
  std::string GetCellText(int col, int row) const;
  int DaysThisMonth() const;
  std::function<void(O_Calendar& sender)> OnChange;

  void click() override;
  void draw_cell(platform::Canvas& canvas, int col, int row, const platform::Rect& rect, unsigned state) override;
  bool select_cell(int col, int row) override;

 protected:
  void bounds_changed() override;

 private:
  int Day_Of_Cell(int col, int row) const;
  void Changed();
  T_Language FLang = T_Language::LATIN;
  O_Date FDate{T_Date_Type::GREGORIAN};
  int FMonthOffset = 0;
  int FStartOfWeek = 0;
  bool FUpdating = false;
};

class TCalendar_Form : public platform::Form {
 public:
  explicit TCalendar_Form(platform::Component* owner);

  void Language(T_Language language);
  T_Language Language() const { return lang_; }
  // The calling control's calendar; the grid shows it.
  void DType(T_Date_Type type);
  void Ratio(double ratio);
  O_Calendar& Calendar() const { return *Calendar_; }

  platform::CustomPanel* Top_Panel = nullptr;
  platform::CustomPanel* Bottom_Panel = nullptr;
  platform::SpeedButton* Prev_Year = nullptr;
  platform::SpeedButton* Prev_Month = nullptr;
  platform::SpeedButton* Next_Year = nullptr;
  platform::SpeedButton* Next_Month = nullptr;
  platform::SpeedButton* Cancel = nullptr;
  platform::SpeedButton* Date_Type = nullptr;
  platform::SpeedButton* OK_btn = nullptr;
  T_Logic OK_result = LOGIC_FALSE;
  std::string result_date;

  // Releasing the mouse with Ctrl on a move button moves 5 months or 9 years more.
  void Move_Button_Mouse_Up(platform::SpeedButton& button, platform::ShiftState shift);
  void OK_Click();
  void key_press(char32_t& ch) override;
  void key_down(std::uint16_t& key, platform::ShiftState shift) override;

 private:
  void Refresh_Texts();
  void Layout();
  O_Calendar* Calendar_ = nullptr;
  T_Language lang_ = T_Language::LATIN;
  T_Date_Type f_ctrl_date_type = T_Date_Type::GREGORIAN;
  double F_Ratio = 1;
};

// Shows the calendar at `at` (screen point) when given, else below (or above) the control; on OK the
// chosen date, in the calendar asked for, is put in `date` and the answer is LOGIC_TRUE.
T_Logic Show_Calendar(T_Language language, T_Date_Type calendar, std::string& date, platform::Control* control,
                      const platform::Point* at = nullptr);

}  // namespace zyl
