/*
 * Turns dates between stored text and the box's layout, checks them, and lets the user pick one
 * from a pop-up month grid. The edit's value stays in the control's own calendar: drawing the box
 * formats it, and leaving the typed text different from that drawing parses it back. The button
 * runs Show_Calendar, which builds a form around one grid, gives it the calendar, language and
 * date in that order, and copies the result back only on OK. In the grid a single date drives
 * everything; its setters change it, recompute the cell offset and then notify the form, which
 * refreshes its title.
 */
#include "controls/date_edit.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "controls/abs_control.h"
#include "controls/form_services.h"
#include "dictionary/periods.h"
#include "foundation/basic_session.h"
#include "foundation/globals.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"

namespace zyl {

namespace {

// Pads to two digits but does not cut longer numbers, so a four-digit year has to be reduced with
// % 100 before it comes here.
std::string Two(int n) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d", n);
  return b;
}

std::string Four(int n) {
  char b[16];
  std::snprintf(b, sizeof b, "%04d", n);
  return b;
}

// Collects the digits and skips every other character, so " 7" reads as 7. A part without digits
// counts as 0.
int Part(const std::string& s) {
  int v = 0;
  bool any = false;
  for (char c : s) {
    if (c >= '0' && c <= '9') {
      v = v * 10 + (c - '0');
      any = true;
    }
  }
  return any ? v : 0;
}

// The stored date of another calendar.
std::string Convert(const std::string& stored, T_Date_Type from, T_Date_Type to) {
  if (from == to) return stored;
  O_Date d(from);
  d.Date_Buffer(stored);
  // An empty date has no counterpart in the other calendar, so its text is handed back as it came.
  if (d.Empty() == LOGIC_TRUE) return stored;
  return (to == T_Date_Type::GREGORIAN ? d.Conv2Greg() : d.Conv2Hej()).Date_Buffer();
}

}  // namespace

std::string Date_Mask(T_Input_Date_Format format, bool century) {
  if (!century) return "99-99-99";
  return format == T_Date_Format::YY_MM_DD ? "9999-99-99" : "99-99-9999";
}

// Only a date whose three fields are all 0 gives an empty text. A partly filled one, such as year
// 2024 with month 0, is still written out so that the user can see and correct it.
std::string Date_To_Layout(const std::string& stored, T_Input_Date_Format format, bool century) {
  const T_Date_Record r = Decode_Date_Text(stored);
  if (r.Year == 0 && r.Month == 0 && r.Day == 0) return "";
  const std::string y = century ? Four(r.Year) : Two(r.Year % 100);
  switch (format) {
    case T_Date_Format::YY_MM_DD: return y + "-" + Two(r.Month) + "-" + Two(r.Day);
    case T_Date_Format::MM_DD_YY: return Two(r.Month) + "-" + Two(r.Day) + "-" + y;
    default: return Two(r.Day) + "-" + Two(r.Month) + "-" + y;
  }
}

// Splits at "-" or "/" and reads the three parts in the order of the layout. For example
// "09-02-24" in DD_MM_YY gives day 9, month 2, year 24; the Gregorian century makes that 2024, and
// the result is "2024-02-09". Missing parts are added as empty ones, so the indexes 0 to 2 exist
// for short input too.
std::string Date_From_Layout(const std::string& typed, T_Input_Date_Format format, T_Date_Type calendar) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : typed) {
    if (c == '-' || c == '/') {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  parts.push_back(cur);
  while (parts.size() < 3) parts.emplace_back();
  int y = 0, m = 0, d = 0;
  switch (format) {
    case T_Date_Format::YY_MM_DD: y = Part(parts[0]), m = Part(parts[1]), d = Part(parts[2]); break;
    case T_Date_Format::MM_DD_YY: m = Part(parts[0]), d = Part(parts[1]), y = Part(parts[2]); break;
    default: d = Part(parts[0]), m = Part(parts[1]), y = Part(parts[2]); break;
  }
  // Must come before the century is added, or an all-zero entry would turn into year 2000 or 1400
  // instead of the empty date.
  if (y == 0 && m == 0 && d == 0) return std::string(Empty_Date_Text);
  const std::string& year_part = format == T_Date_Format::YY_MM_DD ? parts[0] : parts[2];
  // The length of the typed year decides, not its value: "45" becomes 1445 in the Hijri calendar,
  // while "0045" stays year 45. A year left out has length 0 and becomes 1400 or 2000.
  if (Trim_Text(year_part).size() <= 2) y += calendar == T_Date_Type::HEJRY ? 1400 : 2000;
  return Four(y) + "-" + Two(m) + "-" + Two(d);
}

// ---------------------------------------------------------------------------------------------
// O_Date_EDIT

O_Date_EDIT::O_Date_EDIT(platform::Component* owner) : O_PreEDIT(owner) {
  // Virtual calls made in this constructor run the versions of this class, even while a derived
  // edit is being built.
  Set_Ctrl_Type();
  Data_Type(T_Data_Type::IS_DATE);
  F_Date_Type = O_Main_Data().Date_Type;
  // Ten characters fit the four-digit year that f_century starts with; Century_On keeps width and
  // mask in step later.
  SizeInChar(10);
  Button_Visible(true);
  Set_Format();
}

void O_Date_EDIT::Set_Ctrl_Type() {
  Ctrl_Type(T_Control_Type::IS_DATE_EDIT);
}

void O_Date_EDIT::Century_On(bool on) {
  f_century = on;
  SizeInChar(on ? 10 : 8);
  Set_Format();
}

void O_Date_EDIT::Date_Format(T_Input_Date_Format format) {
  F_Date_Format = format;
  Set_Format();
}

// Changes the calendar in which the value is read and redraws the box. The digits of the stored
// date are not converted here.
void O_Date_EDIT::Date_Type(T_Date_Type type) {
  F_Date_Type = type;
  DoBuffer2Screen(Language());
}

// At run time LOGIC_TRUE replaces the control's calendar with the one in the main data. Setting it
// back to another value does not restore the earlier calendar.
void O_Date_EDIT::Date_Type_Original(T_Logic v) {
  F_Date_Type_Original = v;
  if (v == LOGIC_TRUE && Is_Run_Time()) Date_Type(O_Main_Data().Date_Type);
}

// The mask is set before the value is redrawn, so that the text is written in the new layout and
// not left in the old one.
void O_Date_EDIT::Set_Format() {
  edit_->Set_EntryRequired(T_Type::tMask);
  edit_->Set_Mask_Blank(U'0');
  edit_->Set_EditMask(Date_Mask(F_Date_Format, f_century));
  DoBuffer2Screen(Language());
}

// The language plays no part because the layouts hold digits and dashes only. Without a value the
// box is cleared.
void O_Date_EDIT::Buffer2Screen(T_Language) {
  const O_Value* v = LValue();
  const std::string shown = v ? Date_To_Layout(v->AsText(), F_Date_Format, f_century) : std::string();
  edit_->Set_Text(shown);
}

void O_Date_EDIT::Screen2Buffer() {
  const std::string shown = LValue() ? Date_To_Layout(LValue()->AsText(), F_Date_Format, f_century) : "";
  // Untouched text must not be parsed back, because a short layout has lost the century:
  // 1998-05-01 shows as "01-05-98" and would return as 2098-05-01.
  if (edit_->text() == shown) return;
  AsDate(Date_From_Layout(edit_->text(), F_Date_Format, F_Date_Type));
}

void O_Date_EDIT::Button_Visible(bool visible) {
  O_PreEDIT::Button_Visible(visible);
  if (visible) Set_Button_Glyph(F_Button, "CALENDAR");
  invalidate();
}

// The calendar works on a copy of the text, and the value is written only after OK, so cancelling
// leaves it as it was. With no value the empty text makes the grid open on today.
void O_Date_EDIT::Fire_Click_Button() {
  if (!Own_Popup_Allowed()) return;
  std::string date = LValue() ? LValue()->AsText() : std::string();
  if (Show_Calendar(Language(), F_Date_Type, date, this) == LOGIC_TRUE) AsDate(date);
}

void O_Date_EDIT::Init_Data() {
  O_PreEDIT::Init_Data();
  // A control with an OnInitData handler gets neither of the defaults below. Of those two,
  // F_Init_Today wins over f_init_date_type.
  if (OnInitData) return;
  if (F_Init_Today) {
    O_Date today(F_Date_Type);
    today.Put_Today();
    AsDate(today.Date_Buffer());
  } else {
    init_date(f_init_date_type);
  }
}

// Gives the starting date as text in the control's calendar, or an empty text when no kind is set
// or the company has no periods for this module.
std::string O_Date_EDIT::get_init_date(t_init_date_type kind) {
  switch (kind) {
    case t_init_date_type::idtoday: {
      O_Date today(F_Date_Type);
      today.Put_Today();
      return today.Date_Buffer();
    }
    case t_init_date_type::idfirstPeriod:
    case t_init_date_type::idlastPeriod: {
      o_periods_basic* periods = get_comp_periods(session_id(), Module_Id(), get_session_comp_id(session_id()));
      if (!periods) return {};
      const O_Date d = kind == t_init_date_type::idfirstPeriod ? periods->Period_Start_Date(periods->First_Open())
                                                                : periods->Period_End_Date(periods->Last_Open());
      // The periods may be kept in another calendar than the control, so the boundary date is
      // converted from its own.
      return Convert(d.Date_Buffer(), d.Date_Type(), F_Date_Type);
    }
    case t_init_date_type::idnone: break;
  }
  return {};
}

// Compares the names without regard to case. An empty id is ruled out first, since it would
// otherwise match a control that has no name.
bool O_Date_EDIT::Is_Form_Date_Control() {
  O_Form_Services* form = Get_Parent_Abs_Form(this);
  if (form == nullptr) return false;
  const std::string id = form->Date_Ctrl_Id();
  return !id.empty() && Upper_Text(id) == Upper_Text(name());
}

// Checks in order: a value exists, the date is real in the control's calendar, the period or
// closing date allows it, and last the base class agrees. The first failure reports its error,
// where it has one, and ends the check.
T_Logic O_Date_EDIT::DoValidate() {
  O_Value* v = LValue();
  if (!v) return LOGIC_FALSE;
  std::string date = v->AsText();
  if (Trim_Text(date).empty()) {
    // Blank text is written back as the empty date, so the value holds one single form of "no
    // date" from here on.
    v->AsText(std::string(Empty_Date_Text));
    date = std::string(Empty_Date_Text);
  }
  O_Date check(F_Date_Type);
  // An empty date skips only the calendar check. It still goes through the period or closing-date
  // checks below.
  const bool empty = date == Empty_Date_Text;
  if (!empty && check.Valid(date) != LOGIC_TRUE) {
    execute_error(Err_Invalid_Date);
    return LOGIC_FALSE;
  }
  if (F_Validate_Period) {
    // Period and closing dates are compared in the calendar of the main data, so the control's
    // date is converted first. The stored value itself stays unchanged.
    const std::string process_date = Convert(date, F_Date_Type, O_Main_Data().Date_Type);
    T_Result r = check_comp_date_open(session_id(), Module_Id(), get_session_comp_id(session_id()), process_date);
    // Runs only when the period check returned 0, so that the first error is the one reported.
    if (r == 0) r = check_comp_close_date(session_id(), Module_Id(), process_date);
    if (r != 0) {
      execute_error(r);
      return LOGIC_FALSE;
    }
  } else if (Is_Form_Date_Control()) {
    // The document date of a form may lie in any period, but never on or before the closing date.
    const std::string process_date = Convert(date, F_Date_Type, O_Main_Data().Date_Type);
    if (const T_Result r = check_comp_close_date(session_id(), Module_Id(), process_date); r != 0) {
      execute_error(r);
      return LOGIC_FALSE;
    }
  }
  return O_PreEDIT::DoValidate();
}

// ---------------------------------------------------------------------------------------------
// O_Calendar

namespace {

// Both name tables start at Sunday as index 0, the same numbering FStartOfWeek uses. They must
// keep the same order.
constexpr const char* kLatinDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kArabicDays[] = {"الأحد", "الإثنين", "الثلاثاء", "الأربعاء", "الخميس", "الجمعة", "السبت"};

}  // namespace

O_Calendar::O_Calendar(platform::Component* owner) : platform::DrawGrid(owner) {
  set_col_count(7);
  set_row_count(7);
  set_fixed_cols(0);
  set_fixed_rows(1);
  set_scroll_bars(platform::ScrollBars::ssNone);
  FDate.Put_Today();
  UpdateCalendar();
}

// Redraws because the direction may mirror the columns, but does not fire OnChange; the form
// refreshes its own texts after this call.
void O_Calendar::Language(T_Language language) {
  FLang = language;
  UpdateCalendar();
}

// The text is read in the calendar the grid has at that moment. Choose the calendar with Greg
// before calling this, as a later Greg converts the date.
void O_Calendar::Date(const std::string& date) {
  const bool empty = Trim_Text(date).empty() || date == Empty_Date_Text;
  if (empty)
    FDate.Put_Today();
  else
    FDate.Date_Buffer(date);
  UpdateCalendar();
  Changed();
}

void O_Calendar::Greg(bool greg) {
  if (greg == Greg()) return;
  FDate = greg ? FDate.Conv2Greg() : FDate.Conv2Hej();
  UpdateCalendar();
  Changed();
}

// Falls back to 30 when the first of the month is not a valid date, so callers get a usable limit
// in that case as well.
int O_Calendar::DaysThisMonth() const {
  O_Date first(FDate.Date_Type());
  first.Date_Buffer(Make_Date_Text(Year(), Month(), 1));
  if (first.Valid(first.Date_Buffer()) != LOGIC_TRUE) return 30;
  return first.Last_Day_In_Month();
}

// Choosing the day already selected does nothing, so OnChange does not fire for it.
void O_Calendar::Day(int day) {
  if (day <= 0 || day > DaysThisMonth() || day == Day()) return;
  FDate.Date_Buffer(Make_Date_Text(Year(), Month(), day));
  UpdateCalendar();
  Changed();
}

void O_Calendar::Month(int month) {
  if (month <= 0 || month > 12 || month == Month()) return;
  O_Date next(FDate.Date_Type());
  next.Date_Buffer(Make_Date_Text(Year(), month, 1));
  // Keeps the day inside the shorter month: from 31 January, month 2 of a 28-day February gives
  // the 28th.
  const int day = std::min(Day(), next.Last_Day_In_Month());
  FDate.Date_Buffer(Make_Date_Text(Year(), month, day));
  UpdateCalendar();
  Changed();
}

void O_Calendar::Year(int year) {
  if (year <= 0 || year == Year()) return;
  FDate = FDate.Add_Years(year - Year());
  UpdateCalendar();
  Changed();
}

void O_Calendar::StartOfWeek(int day) {
  // The second modulus brings negative input into 0 to 6, as % keeps the sign in C++: -1 becomes
  // 6.
  FStartOfWeek = ((day % 7) + 7) % 7;
  UpdateCalendar();
}

void O_Calendar::Move_Months(int n) {
  FDate = FDate.Add_Months(n);
  UpdateCalendar();
  Changed();
}

void O_Calendar::Move_Years(int n) {
  FDate = FDate.Add_Years(n);
  UpdateCalendar();
  Changed();
}

std::string O_Calendar::DateStr() const {
  return FDate.Get_Month_Name(FLang) + "  " + std::to_string(Year());
}

// Finds where the 1st falls and selects the cell of the current day. It must run after each change
// of the date, the language or the first weekday, since Day_Of_Cell relies on FMonthOffset.
void O_Calendar::UpdateCalendar() {
  FUpdating = true;
  O_Date first(FDate.Date_Type());
  first.Date_Buffer(Make_Date_Text(Year(), Month(), 1));
  // The weekday is worked out from a Gregorian date, so the first of a Hijri month is converted
  // beforehand.
  const O_Date greg = first.Date_Type() == T_Date_Type::HEJRY ? first.Conv2Greg() : first;
  const int w = Serial_Day_Of_Week(Safe_Encode_Date(greg.Get_Year_Num(), greg.Get_Month_Num(), greg.Get_Day_Num()));
  const int a = (w - FStartOfWeek + 7) % 7;
  // FMonthOffset is the day number in column 0 of the first week row, from -5 to 1. With w = 5 and
  // a week starting at 6, a is 6 and the offset -4, which puts day 1 in column 5. When a is 0, the
  // plain formula would give 2 and lose day 1 off the left edge; -5 puts it in the last column.
  FMonthOffset = a == 0 ? -5 : 2 - a;
  // Counts cells from the first week row. With offset -4, day 9 has index 13, which is column 6 of
  // row 2. The largest case, day 31 with offset -5, has index 36 and still fits in row 6.
  const int index = Day() - FMonthOffset;
  int c = ((index % 7) + 7) % 7;
  if (Lang_Direction(FLang) == 0) c = 6 - c;
  set_cell(c, index / 7 + 1);
  FUpdating = false;
  invalidate();
}

// The reverse of the placement in UpdateCalendar, with the same mirroring. The answer 0 means no
// day: the header row, or a cell before or after the month.
int O_Calendar::Day_Of_Cell(int col, int row) const {
  if (row == 0) return 0;
  if (Lang_Direction(FLang) == 0) col = 6 - col;
  const int day = col + FMonthOffset + 7 * row - 7;
  return day >= 1 && day <= DaysThisMonth() ? day : 0;
}

std::string O_Calendar::GetCellText(int col, int row) const {
  const bool rtl = Lang_Direction(FLang) == 0;
  if (row == 0) {
    const int c = rtl ? 6 - col : col;
    // Shifts the column by the first weekday: with a week starting at 6, column 0 shows index 6,
    // Saturday, and column 1 wraps round to Sunday.
    const int day = (c + FStartOfWeek) % 7;
    return rtl ? kArabicDays[day] : kLatinDays[day];
  }
  const int day = Day_Of_Cell(col, row);
  return day ? std::to_string(day) : std::string();
}

void O_Calendar::draw_cell(platform::Canvas& canvas, int col, int row, const platform::Rect& rect, unsigned state) {
  platform::DrawGrid::draw_cell(canvas, col, row, rect, state);
  const std::string text = GetCellText(col, row);
  if (text.empty()) return;
  platform::Rect r = rect;
  // A clear brush leaves the cell background, drawn just before by the base class, visible behind
  // the text.
  canvas.brush().style = platform::BrushStyle::bsClear;
  unsigned flags = platform::DT_CENTER | platform::DT_VCENTER | platform::DT_SINGLELINE;
  if (Lang_Direction(FLang) == 0) flags |= platform::DT_RTLREADING;
  canvas.draw_text(text, r, flags);
}

// Refuses cells without a day, so the selection cannot land on a blank or on the header.
bool O_Calendar::select_cell(int col, int row) {
  if (Day_Of_Cell(col, row) == 0) return false;
  return platform::DrawGrid::select_cell(col, row);
}

void O_Calendar::click() {
  platform::DrawGrid::click();
  const int day = Day_Of_Cell(this->col(), this->row());
  if (day) Day(day);
}

void O_Calendar::bounds_changed() {
  platform::DrawGrid::bounds_changed();
  const int lines = grid_line_width() * 7;
  // The seven grid lines are taken off before dividing, and at least 1 pixel is kept while the
  // control is still very small. A width of 365 with 1-pixel lines gives columns of 51.
  set_default_col_width(std::max(1, (width() - lines) / 7));
  set_default_row_height(std::max(1, (height() - lines) / 7));
}

void O_Calendar::Changed() {
  if (OnChange) OnChange(*this);
}

// ---------------------------------------------------------------------------------------------
// TCalendar_Form

TCalendar_Form::TCalendar_Form(platform::Component* owner) : platform::Form(owner) {
  set_name("TCalendar_Form");
  set_border_style(platform::FormBorderStyle::bsSingle);
  // Lets the form see keys before the focused control, which key_press and key_down depend on.
  set_key_preview(true);
  auto panel = [&](const char* name) {
    auto* p = new platform::CustomPanel(this);
    p->set_name(name);
    p->set_parent(this);
    return p;
  };
  Top_Panel = panel("Top_Panel");
  Top_Panel->font().set_color(platform::clBlue);
  Bottom_Panel = panel("Bottom_Panel");
  auto button = [&](platform::WinControl* parent, const char* name) {
    auto* b = new platform::SpeedButton(this);
    b->set_name(name);
    b->set_parent(parent);
    return b;
  };
  Prev_Year = button(Top_Panel, "Prev_Year");
  Prev_Month = button(Top_Panel, "Prev_Month");
  Next_Year = button(Top_Panel, "Next_Year");
  Next_Month = button(Top_Panel, "Next_Month");
  for (platform::SpeedButton* b : {Prev_Year, Prev_Month, Next_Year, Next_Month}) b->font().set_color(platform::clTeal);
  Cancel = button(Bottom_Panel, "Cancel");
  Date_Type = button(Bottom_Panel, "Date_Type");
  OK_btn = button(Bottom_Panel, "OK_btn");
  Calendar_ = new O_Calendar(this);
  Calendar_->set_parent(this);
  Calendar_->set_color(static_cast<platform::Color>(0xB0FFFF));  // light yellow
  // Weeks start on Saturday, index 6 of the day names.
  Calendar_->StartOfWeek(6);
  Calendar_->OnChange = [this](O_Calendar&) { Refresh_Texts(); };
  Prev_Year->on_click = [this](platform::Component&) { Calendar_->PrevYear(); };
  Prev_Month->on_click = [this](platform::Component&) { Calendar_->PrevMonth(); };
  Next_Year->on_click = [this](platform::Component&) { Calendar_->NextYear(); };
  Next_Month->on_click = [this](platform::Component&) { Calendar_->NextMonth(); };
  for (platform::SpeedButton* b : {Prev_Year, Prev_Month, Next_Year, Next_Month})
    b->on_mouse_up = [this, b](platform::Component&, platform::MouseButton, platform::ShiftState s, int, int) {
      Move_Button_Mouse_Up(*b, s);
    };
  Date_Type->on_click = [this](platform::Component&) {
    Calendar_->Greg(!Calendar_->Greg());
    Refresh_Texts();
  };
  OK_btn->on_click = [this](platform::Component&) { OK_Click(); };
  Cancel->on_click = [this](platform::Component&) { set_modal_result(platform::mrCancel); };
  Layout();
  Refresh_Texts();
}

// Adds to the single step of the button's own click, so Ctrl gives 1 + 5 = 6 months or 1 + 9 = 10
// years in all.
void TCalendar_Form::Move_Button_Mouse_Up(platform::SpeedButton& b, platform::ShiftState shift) {
  if (!shift.has(platform::Shift::ssCtrl)) return;
  if (&b == Prev_Month) Calendar_->Move_Months(-5);
  if (&b == Next_Month) Calendar_->Move_Months(5);
  if (&b == Prev_Year) Calendar_->Move_Years(-9);
  if (&b == Next_Year) Calendar_->Move_Years(9);
}

// Remembers the calendar in which OK must answer. The user may switch the grid to the other one
// meanwhile without changing this.
void TCalendar_Form::DType(T_Date_Type type) {
  f_ctrl_date_type = type;
  Calendar_->Greg(type == T_Date_Type::GREGORIAN);
  Refresh_Texts();
}

void TCalendar_Form::Language(T_Language language) {
  lang_ = language;
  // Comes before Refresh_Texts, because the title takes the month name in the grid's language.
  Calendar_->Language(language);
  const bool rtl = Lang_Direction(language) == 0;
  set_bidi_mode(rtl ? platform::BiDiMode::bdRightToLeft : platform::BiDiMode::bdLeftToRight);
  Refresh_Texts();
  Layout();
}

void TCalendar_Form::Ratio(double ratio) {
  F_Ratio = ratio;
  Layout();
}

void TCalendar_Form::Refresh_Texts() {
  const bool first = lang_ == Get_Lang1();
  set_caption(lang_ == T_Language::ARABIC ? "نتيجة" : "Calendar");
  const bool greg = Calendar_->Greg();
  // The button names the calendar it switches to, not the one on show.
  Date_Type->set_text(first ? (greg ? "هجري" : "ميلادي") : (greg ? "HEJRI" : "GREG"));
  Cancel->set_text(first ? "إلغاء" : "Cancel");
  OK_btn->set_text(first ? "موافق" : "OK");
  Next_Year->set_text(first ? "عام تالي" : "N. Year");
  Next_Month->set_text(first ? "شهر تالي" : "N. Month");
  Prev_Year->set_text(first ? "سنة سابقة" : "P. Year");
  Prev_Month->set_text(first ? "شهر سابق" : "P. Month");
  Top_Panel->set_text(Calendar_->DateStr());
}

void TCalendar_Form::Layout() {
  // Scales a size and rounds it to the nearest pixel: 25 at a ratio of 1.5 gives 38.
  auto q = [this](int v) { return static_cast<int>(v * F_Ratio + 0.5); };
  set_client_size(q(365), q(260));
  const int w = client_width(), h = client_height(), ph = q(25), bw = q(60);
  Top_Panel->set_bounds(0, 0, w, ph);
  Bottom_Panel->set_bounds(0, h - ph, w, ph);
  const int bh = Top_Panel->client_height();
  Prev_Year->set_bounds(0, 0, bw, bh);
  Prev_Month->set_bounds(bw, 0, bw, bh);
  Next_Year->set_bounds(w - bw, 0, bw, bh);
  Next_Month->set_bounds(w - 2 * bw, 0, bw, bh);
  const int wide = q(100);
  Cancel->set_bounds(1, 0, wide, Bottom_Panel->client_height());
  OK_btn->set_bounds(w - wide, 0, wide, Bottom_Panel->client_height());
  Date_Type->set_bounds((w - wide) / 2, 0, wide, Bottom_Panel->client_height());
  // The grid takes the height left between the two panels, less one pixel below the top one.
  Calendar_->set_bounds(0, ph + 1, w, h - 2 * ph - 1);
}

void TCalendar_Form::OK_Click() {
  OK_result = LOGIC_TRUE;
  const bool shows_ctrl_calendar = Calendar_->Greg() == (f_ctrl_date_type == T_Date_Type::GREGORIAN);
  // Brings the date back to the caller's calendar when the user has switched the grid. This has to
  // happen before the date is read into result_date.
  if (!shows_ctrl_calendar) Calendar_->Greg(f_ctrl_date_type == T_Date_Type::GREGORIAN);
  result_date = Calendar_->Date();
  set_modal_result(platform::mrOk);
}

// Enter accepts and Escape cancels. Setting the character to 0 marks it as handled.
void TCalendar_Form::key_press(char32_t& ch) {
  if (ch == 13) {
    OK_Click();
    ch = 0;
  } else if (ch == 27) {
    set_modal_result(platform::mrCancel);
    ch = 0;
  }
}

void TCalendar_Form::key_down(std::uint16_t& key, platform::ShiftState shift) {
  // Arrow keys move through the days; Page Up / Down through the months.
  if (shift.keys().empty()) {
    int day = Calendar_->Day();
    switch (key) {
      // In a right-to-left language the columns are mirrored, so the left arrow leads to the next
      // day.
      case platform::vk::kLeft: day += Lang_Direction(lang_) == 0 ? 1 : -1; break;
      case platform::vk::kRight: day += Lang_Direction(lang_) == 0 ? -1 : 1; break;
      case platform::vk::kUp: day -= 7; break;
      case platform::vk::kDown: day += 7; break;
      case platform::vk::kPrior: Calendar_->PrevMonth(); key = 0; return;
      case platform::vk::kNext: Calendar_->NextMonth(); key = 0; return;
      default: platform::Form::key_down(key, shift); return;
    }
    // Arrow moves stop at the ends of the month: Down from the 28th asks for 35 and is ignored.
    // The key counts as handled even then.
    if (day >= 1 && day <= Calendar_->DaysThisMonth()) Calendar_->Day(day);
    key = 0;
    return;
  }
  platform::Form::key_down(key, shift);
}

T_Logic Show_Calendar(T_Language language, T_Date_Type calendar, std::string& date, platform::Control* control,
                      const platform::Point* at) {
  TCalendar_Form form(nullptr);
  // The calendar is set before the date is passed in below, so that the text is read in the
  // caller's calendar and not converted.
  form.DType(calendar);
  form.Language(language);
  if (at) {
    form.set_bounds(at->x, at->y, form.width(), form.height());
  } else if (control) {
    const platform::Point p = control->client_to_screen({0, control->height()});
    // Lines up the left edges, or the right edges in a right-to-left language. The next line then
    // keeps the form on the screen, with the left edge taking priority if it is too wide.
    int x = Lang_Direction(language) != 0 ? p.x : p.x + control->width() - form.width();
    x = std::max(0, std::min(x, Screen_Width() - form.width()));
    int y = std::max(0, p.y);
    // Opens above the control when fewer than 50 pixels would remain below. With p.y 700, control
    // height 20, form height 290 and screen height 768, 990 exceeds 718 and y becomes 390.
    if (y + form.height() > Screen_Height() - 50) y = std::max(0, p.y - control->height() - form.height());
    form.set_bounds(x, y, form.width(), form.height());
  }
  form.Calendar().Date(date);
  form.show_modal();
  // The caller's text is touched only after OK; on cancel it keeps the value it came with.
  if (form.OK_result == LOGIC_TRUE) date = form.result_date;
  return form.OK_result;
}

}  // namespace zyl
