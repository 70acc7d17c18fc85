/*
 * Turns the session's fiscal periods into the choices a criteria form offers, and converts month
 * values between their stored and typed forms. The item builders are plain functions of a periods
 * object; the combos call them through Items, and Fill_Items loads the result when the form is
 * activated. The month edit keeps "YYYY-MM" text in its value and converts it at the two buffer
 * hooks, so code that writes the value directly has to redraw afterwards. The last function links
 * a name box to a code box through the code box's events.
 */
#include "ledger_reports/criteria_controls.h"

#include <algorithm>
#include <cstdio>

#include "controls/data_control.h"
#include "controls/pre_edit.h"
#include "dictionary/periods.h"
#include "foundation/dates.h"
#include "foundation/globals.h"
#include "foundation/text.h"
#include "ledger_reports/balances_report.h"

namespace zyl {

namespace {

// Pads with zeros to at least the width and never cuts a longer number: (7, 3) gives "007", (1234,
// 3) gives "1234".
std::string Padded(int n, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*d", width, n);
  return text;
}

// The month of a "YYYY-MM" value ("MM-YYYY" on the screen).
std::string Month_To_Screen(const std::string& month) {
  // "2025-03" becomes "03-2025"; a shorter text passes through unchanged, so an incomplete value
  // still shows.
  return month.size() >= 7 ? month.substr(5, 2) + "-" + month.substr(0, 4) : month;
}
// Reads by fixed offsets, the month at 0 and the year at 3, so "03-2025" becomes "2025-03". A text
// under seven characters comes back trimmed but otherwise as typed, for validation to refuse.
std::string Month_From_Screen(const std::string& shown) {
  const std::string t = Trim_Text(shown);
  return t.size() >= 7 ? t.substr(3, 4) + "-" + t.substr(0, 2) : t;
}

}  // namespace

// Both texts are cleared before the periods are looked up, so a caller gets empty dates, not its
// old ones, when there are none.
void Open_Periods_Range(std::string_view session_id, std::string& from, std::string& to) {
  from.clear();
  to.clear();
  const o_periods_basic* periods = get_session_periods(session_id, "GL");
  if (periods == nullptr || periods->Initialized() != LOGIC_TRUE) return;
  periods->Start_Date_Of_Period(std::max(1, periods->First_Open()), from);
  periods->End_Date_Of_Period(std::max(1, periods->Last_Open()), to);
}

// The year 2000 and day 1 are only there to make a whole date; the name depends on the month. A
// month outside 1 to 12 gives an empty name.
std::string Period_Month_Name(int month, T_Language language) {
  if (month < 1 || month > 12) return {};
  O_Date date(O_Main_Data().Date_Type);
  date.Make_Date(2000, month, 1);
  return date.Get_Month_Name(language);
}

std::vector<T_Period_Item> Year_Combo_Items(const o_periods_basic& periods) {
  std::vector<T_Period_Item> items;
  const std::string start = periods.Year_Start();
  std::string end;
  periods.End_Date_Of_Period(periods.Last_Open(), end);
  // The last year is held to at least the first, so the list has one year even when the end date
  // is missing or earlier.
  const int first = Date_Year(start), last = std::max(first, Date_Year(end));
  const bool january_first = Date_Month(start) == 1 && start.size() >= 10 && start.substr(8, 2) == "01";
  const int first_order = std::max(1, periods.Year_Order(start));
  for (int y = first; y <= last; ++y) {
    const std::string caption = january_first ? std::to_string(y) : std::to_string(y) + "/" + std::to_string(y + 1);
    // The value counts on from the order of the first year: a start of 2024-01-01 with order 1 and
    // a last open period ending in 2025 give "0001" for 2024 and "0002" for 2025.
    items.push_back({Padded(first_order + (y - first), 4), caption, caption});
  }
  return items;
}

std::vector<T_Period_Item> Period_Combo_Items(const o_periods_basic& periods, bool open_periods_only) {
  std::vector<T_Period_Item> items;
  const std::string start = periods.Year_Start();
  const int ys = Date_Year(start), ms = Date_Month(start);
  const int ds = start.size() >= 10 ? std::atoi(start.substr(8, 2).c_str()) : 1;
  const int p = periods.Periods_per_Year();
  const int first = open_periods_only ? periods.First_Open() : 1;
  for (int n = std::max(1, first); n <= periods.Last_Open(); ++n) {
    const int c = n - 1;
    // Months are counted from January of the start year, then split by the periods per year. With
    // a start in April 2024 and 12 periods, period 10 has c = 9, so (9 + 3) / 12 adds one year and
    // the remainder 0 makes month 1: January 2025.
    const int y = ys + (c + ms - 1) / p;
    const int m = (c + ms - 1) % p + 1;
    std::string atext = std::to_string(y) + " " + Period_Month_Name(m, T_Language::ARABIC);
    std::string ltext = std::to_string(y) + " " + Period_Month_Name(m, T_Language::LATIN);
    // A year that starts after day 1 has periods reaching into the next month, so both are named;
    // the month after the last one wraps to 1. The year shown is that of the first month.
    if (ds != 1) {
      const int m2 = m + 1 > p ? 1 : m + 1;
      atext += " / " + Period_Month_Name(m2, T_Language::ARABIC);
      ltext += " / " + Period_Month_Name(m2, T_Language::LATIN);
    }
    const std::string value = Padded(n, 3);
    items.push_back({value, value + "-" + atext, value + "-" + ltext});
  }
  return items;
}

std::vector<T_Period_Item> Month_Combo_Items(const o_periods_basic& periods) {
  std::vector<T_Period_Item> items;
  const std::string start = periods.Year_Start();
  const int ds = start.size() >= 10 ? std::atoi(start.substr(8, 2).c_str()) : 1;
  for (int i = 1; i <= 12; ++i) {
    std::string a = Period_Month_Name(i, T_Language::ARABIC), l = Period_Month_Name(i, T_Language::LATIN);
    if (ds != 1) {
      const int next = i == 12 ? 1 : i + 1;
      a += " / " + Period_Month_Name(next, T_Language::ARABIC);
      l += " / " + Period_Month_Name(next, T_Language::LATIN);
    }
    items.push_back({Padded(i, 2), a, l});
  }
  return items;
}

std::vector<T_Period_Item> Quarter_Combo_Items() {
  return {{"1", "الربع الأول", "First Quarter"},
          {"2", "الربع الثاني", "Second Quarter"},
          {"3", "الربع الثالث", "Third Quarter"},
          {"4", "الربع الرابع", "Fourth Quarter"}};
}

// ---------------------------------------------------------------------------------------------

O_Month_EDIT::O_Month_EDIT(platform::Component* owner) : O_Date_EDIT(owner) {
  // The value is the month text itself, "YYYY-MM", never read as a day.
  Data_Type(T_Data_Type::IS_TEXT);
  Set_Format();
}

void O_Month_EDIT::Set_Format() {
  EDIT().Set_EntryRequired(T_Type::tMask);
  EDIT().Set_Mask_Blank(U'0');
  // Two digits, a dash and four digits: Month_From_Screen cuts the text at these positions, so the
  // mask and its offsets must change together.
  EDIT().Set_EditMask("99-9999");
  DoBuffer2Screen(Language());
}

// An empty value reads as "0000-00", the form AsDate and DoValidate treat as no month. A short
// text is returned as it stands.
std::string O_Month_EDIT::AsMonth() {
  const O_Value* v = LValue();
  const std::string t = v != nullptr ? Trim_Text(v->AsText()) : std::string();
  return t.size() >= 7 ? t.substr(0, 7) : (t.empty() ? std::string("0000-00") : t);
}

void O_Month_EDIT::AsDate(std::string_view date) {
  if (O_Value* v = LValue()) v->AsText(Date2Year_Month(date));
  DoBuffer2Screen(Language());
}

// A text under seven characters counts as month 0. Year and month both zero give the empty date;
// "2025-03" gives March 1, 2025.
std::string O_Month_EDIT::AsDate() {
  const std::string month = AsMonth();
  const int y = std::atoi(month.substr(0, 4).c_str()), m = month.size() >= 7 ? std::atoi(month.substr(5, 2).c_str()) : 0;
  if (y == 0 && m == 0) return "0000-00-00";
  return Make_Date_Text(y, m, 1);
}

std::string O_Month_EDIT::First_Date_In_Month() { return Month_Start_Date(AsDate()); }
std::string O_Month_EDIT::Last_Date_In_Month() { return Month_End_Date(AsDate()); }

void O_Month_EDIT::Init_Data() {
  O_Date_EDIT::Init_Data();
  if (Init_Today()) {
    const std::string today = Today_Greg_Text();
    if (O_Value* v = LValue()) v->AsText(today.substr(0, 7));
    DoBuffer2Screen(Language());
  }
}

// An empty month is stored as "0000-00" and skips the calendar check; anything else must be seven
// characters long and a valid month. Either way the inherited checks still follow.
T_Logic O_Month_EDIT::DoValidate() {
  O_Value* v = LValue();
  if (v == nullptr) return LOGIC_FALSE;
  std::string month = Trim_Text(v->AsText());
  if (month.empty()) {
    v->AsText("0000-00");
    month = "0000-00";
  }
  if (month != "0000-00") {
    O_Date check(Date_Type());
    if (month.size() != 7 || check.Valid_Month_Date(AsDate()) != LOGIC_TRUE) {
      execute_error(Err_Invalid_Date);
      return LOGIC_FALSE;
    }
  }
  // The date edit's own checks run on the month's first day.
  const std::string kept = v->AsText();
  // The value is swapped for a full date while the inherited checks run and put back whatever they
  // answer, so the field holds month text again on return.
  v->AsText(AsDate());
  const T_Logic ok = O_Date_EDIT::DoValidate();
  v->AsText(kept);
  return ok;
}

void O_Month_EDIT::Buffer2Screen(T_Language) {
  const O_Value* v = LValue();
  EDIT().Set_Text(v != nullptr ? Month_To_Screen(Trim_Text(v->AsText())) : std::string());
}

void O_Month_EDIT::Screen2Buffer() {
  if (O_Value* v = LValue()) v->AsText(Month_From_Screen(EDIT().text()));
}

// ---------------------------------------------------------------------------------------------

O_Period_Items_Combo::O_Period_Items_Combo(platform::Component* owner) : O_ComboBox(owner) {}

void O_Period_Items_Combo::on_activate_form() {
  O_ComboBox::on_activate_form();
  Fill_Items();
}

// Deletes from the end, refills and selects again, so an earlier choice is lost. Periods may be
// null: the combos that need them then stay empty and nothing is selected.
void O_Period_Items_Combo::Fill_Items() {
  while (Items_Count() > 0) Delete_Item(Items_Count() - 1);
  const o_periods_basic* periods = get_session_periods(session_id(), Owner_Module_Id().empty() ? "GL" : Owner_Module_Id());
  for (const T_Period_Item& item : Items(periods)) Add_Item(item.Value, item.Value, item.ACaption, item.LCaption);
  if (Items_Count() > 0) Selected_Item(Select_Last() ? Items_Count() - 1 : 0);
}

O_Year_Combo::O_Year_Combo(platform::Component* owner) : O_Period_Items_Combo(owner) {
  Caption().Assign("السنة", "Year");
  Put_Caption_Width(60);
}
std::vector<T_Period_Item> O_Year_Combo::Items(const o_periods_basic* periods) const {
  return periods != nullptr ? Year_Combo_Items(*periods) : std::vector<T_Period_Item>{};
}

O_Period_Combo::O_Period_Combo(platform::Component* owner) : O_Period_Items_Combo(owner) {
  Caption().Assign("الفترة", "Period");
  Put_Caption_Width(60);
}
// Open_Periods_Only is read when the items are filled; after changing it, Fill_Items has to run
// again.
std::vector<T_Period_Item> O_Period_Combo::Items(const o_periods_basic* periods) const {
  return periods != nullptr ? Period_Combo_Items(*periods, Open_Periods_Only == LOGIC_TRUE)
                            : std::vector<T_Period_Item>{};
}
// Empty without periods or without a selection. The period number is taken from the leading digits
// of the item's text, "013" giving 13.
std::string O_Period_Combo::Period_Start_Date() {
  const o_periods_basic* periods = get_session_periods(session_id(), Owner_Module_Id().empty() ? "GL" : Owner_Module_Id());
  std::string date;
  if (periods != nullptr && Selected_Item() >= 0)
    periods->Start_Date_Of_Period(std::atoi(get_buffer_atext(Selected_Item()).c_str()), date);
  return date;
}
std::string O_Period_Combo::Period_End_Date() {
  const o_periods_basic* periods = get_session_periods(session_id(), Owner_Module_Id().empty() ? "GL" : Owner_Module_Id());
  std::string date;
  if (periods != nullptr && Selected_Item() >= 0)
    periods->End_Date_Of_Period(std::atoi(get_buffer_atext(Selected_Item()).c_str()), date);
  return date;
}

O_Month_Combo::O_Month_Combo(platform::Component* owner) : O_Period_Items_Combo(owner) {
  Caption().Assign("الشهر", "Month");
  Put_Caption_Width(60);
}
std::vector<T_Period_Item> O_Month_Combo::Items(const o_periods_basic* periods) const {
  return periods != nullptr ? Month_Combo_Items(*periods) : std::vector<T_Period_Item>{};
}

O_Quarter_Combo::O_Quarter_Combo(platform::Component* owner) : O_Period_Items_Combo(owner) {
  Caption().Assign("الربع رقم", "Quarter No.");
  Put_Caption_Width(80);
}
// The quarters are fixed, so this combo fills even when the session has no periods.
std::vector<T_Period_Item> O_Quarter_Combo::Items(const o_periods_basic*) const { return Quarter_Combo_Items(); }

// The handlers hold the name box by reference, so it must live as long as the code box can raise
// events. The session id is copied, since the view may not outlast the call.
void Show_Name_Beside_Code(std::string_view session_id, O_Control& code, O_Control& name) {
  name.Disable_Org_Ctrl();
  const std::string session(session_id);
  const auto show = [session, &name](O_Control& changed) {
    std::string aname, lname;
    const std::string text = Trim_Text(changed.AsText());
    if (!text.empty() && !changed.Dict_ID().empty()) Code_Names(session, changed.Dict_ID(), text, aname, lname);
    aname = Trim_Text(aname);
    lname = Trim_Text(lname);
    const bool arabic = name.Language() == T_Language::ARABIC;
    name.AsText(arabic ? (aname.empty() ? lname : aname) : (lname.empty() ? aname : lname));
  };
  // A code being typed is named once it is accepted (the name box written at each keystroke put the
  // code's held form, "1-00-000-0000" for the "1" typed so far, back into the box under the caret);
  // a code set otherwise (a search's pick, a proposal, emptied) at once.
  code.OnValidate = [show, checks = std::move(code.OnValidate)](O_Control& c, T_Logic& ok) {
    // The handler set before this call runs first, and a code it refuses leaves the name as it
    // was.
    if (checks) checks(c, ok);
    if (ok != LOGIC_FALSE) show(c);
  };
  // Assigned outright, whereas the OnValidate above keeps the earlier handler and calls it.
  code.OnChangeValue = [show, &code](O_Control& changed) {
    const platform::WinControl* box = code.Edit_Ctrl();
    if (box == nullptr || !box->focused()) show(changed);
  };
}

}  // namespace zyl
