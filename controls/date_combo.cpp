/*
 * Turns a row picked in a combo into a pair of from and to dates and writes them into up to two
 * linked date edits. The row index is the choice itself: it goes to Period_Choice_Dates, which
 * works from the session's fiscal periods when they are initialized and from plain calendar
 * arithmetic otherwise. Control also runs the other way, since a date changed in a linked edit
 * puts the combo back on row 0, the custom range. Both directions share f_applying, which tells
 * the combo's own writes from the user's.
 */
#include "controls/date_combo.h"

#include <string>

#include "dictionary/periods.h"
#include "foundation/dates.h"
#include "foundation/sys_params.h"

namespace zyl {

namespace {

struct Choice_Texts {
  const char* arabic;
  const char* latin;
};

// The order must follow T_Period_Choice, because the index of a row is cast straight to that enum.
// Row 0 computes no dates.
constexpr Choice_Texts kChoices[Period_Choice_Count] = {
    {"تعـــريف التاريــــــــخ", "Custom date"},   {"الفتـــرة الحاليـــــــــة", "Current Period"},
    {"الـربـــع الحـالــــــــى", "Current Quarter"}, {"السنـــة الحاليــــــــــة", "Current Year"},
    {"الشهر حتى تاريخ اليوم", "Month To date"},     {"الربع حتى تاريخ اليوم", "Quarter To Date"},
    {"السنة حتى تاريخ اليوم", "Year To Date"},      {"الشهــر الماضـــــــــى", "Last Period"},
    {"الربــع الماضــــــــــى", "Last Quarter"},    {"الســنة الماضـــــــــية", "Last Year"}};

using C = T_Period_Choice;

// Finds the period that holds today, then derives the range from its number. An unhandled choice
// returns false and leaves both outputs untouched.
bool Fiscal_Dates(C choice, const o_periods_basic& periods, std::string_view today, std::string& from,
                  std::string& to) {
  const int p = periods.Period_Num(Date_In_Periods_Calendar(periods, today));
  auto start = [&](int period) { return periods.Period_Start_Date(period).Date_Buffer(); };
  auto end = [&](int period) { return periods.Period_End_Date(period).Date_Buffer(); };
  const int quarter = periods.Get_Quarter(p);
  switch (choice) {
    case C::pcCurrent_Period:
      from = start(p), to = end(p);
      break;
    case C::pcCurrent_Quarter:
      from = periods.Quarter_Start_Date(quarter).Date_Buffer(), to = periods.Quarter_End_Date(quarter).Date_Buffer();
      break;
    case C::pcCurrent_Year:
      from = start(periods.First_Period_Of_The_Year(p)), to = end(periods.Last_Period_Of_The_Year(p));
      break;
    case C::pcMonth_To_Date:
      from = start(p), to = std::string(today);
      break;
    case C::pcQuarter_To_Date:
      from = periods.Quarter_Start_Date(quarter).Date_Buffer(), to = std::string(today);
      break;
    case C::pcYear_To_Date:
      from = start(periods.First_Period_Of_The_Year(p)), to = std::string(today);
      break;
    case C::pcLast_Period:
      from = start(p - 1), to = end(p - 1);
      break;
    case C::pcLast_Quarter:
      from = periods.Quarter_Start_Date(quarter - 1).Date_Buffer();
      to = periods.Quarter_End_Date(quarter - 1).Date_Buffer();
      break;
    case C::pcLast_Year:
      // Steps back twelve periods and widens to the whole year found there. With twelve periods a
      // year numbered on from 1, period 17 gives 5, so the range runs from period 1 to period 12.
      from = start(periods.First_Period_Of_The_Year(p - 12)), to = end(periods.Last_Period_Of_The_Year(p - 12));
      break;
    default:
      return false;
  }
  return true;
}

bool Calendar_Dates(C choice, std::string_view today, std::string& from, std::string& to) {
  // Month shifts start from the first day of the month, so a day the target month lacks cannot
  // arise: 31 March becomes 1 March, and one month back is 1 February.
  const std::string t = Month_Start_Date(today);
  switch (choice) {
    case C::pcCurrent_Period:
      from = t, to = Month_End_Date(t);
      break;
    case C::pcCurrent_Quarter:
      from = Quarter_Start_Date(t), to = Quarter_End_Date(t);
      break;
    case C::pcCurrent_Year:
      from = Year_Start_Date(t), to = Year_End_Date(t);
      break;
    case C::pcMonth_To_Date:
      from = t, to = std::string(today);
      break;
    case C::pcQuarter_To_Date:
      from = Quarter_Start_Date(t), to = std::string(today);
      break;
    case C::pcYear_To_Date:
      from = Year_Start_Date(t), to = std::string(today);
      break;
    case C::pcLast_Period: {
      const std::string month = Add_Months_To_Date(t, -1);
      from = month, to = Month_End_Date(month);
      break;
    }
    case C::pcLast_Quarter:
      from = Prev_Quarter_Start_Date(t), to = Prev_Quarter_End_Date(t);
      break;
    case C::pcLast_Year: {
      const std::string year = Add_Years_To_Date(t, -1);
      from = Year_Start_Date(year), to = Year_End_Date(year);
      break;
    }
    default:
      return false;
  }
  return true;
}

}  // namespace

bool Period_Choice_Dates(int choice, const o_periods_basic* periods, std::string_view today, std::string& from,
                         std::string& to) {
  // Refuses the custom row and an index outside the table, such as a negative one for no
  // selection, before the cast.
  if (choice <= 0 || choice >= Period_Choice_Count) return false;
  if (periods && periods->Initialized() == LOGIC_TRUE)
    return Fiscal_Dates(static_cast<C>(choice), *periods, today, from, to);
  return Calendar_Dates(static_cast<C>(choice), today, from, to);
}

// ---------------------------------------------------------------------------------------------
// O_Date_Range_Edit

O_Date_Range_Edit::O_Date_Range_Edit(platform::Component* owner) : O_Date_EDIT(owner) {
  Init_Today(true);
}

// Bound here rather than to OnChangeValue, so the form's own change handler is kept beside it.
void O_Date_Range_Edit::Fire_Change() {
  O_Date_EDIT::Fire_Change();
  // Dates set while the form loads must not count as typed, or they would reset the combo's
  // choice.
  if (Is_Loading()) return;
  if (O_Date_Combo* combo = FDateCombo.get()) combo->Date_Typed();
}

// ---------------------------------------------------------------------------------------------
// O_Date_Combo

O_Date_Combo::O_Date_Combo(platform::Component* owner) : O_PreComboBox(owner) {
  Fill_Choices();
}

void O_Date_Combo::Fill_Choices() {
  f_items.Fit(Period_Choice_Count);
  for (int i = 0; i < Period_Choice_Count; ++i)
    f_items.Set_Row(i, {kChoices[i].arabic, kChoices[i].latin, kChoices[i].arabic, kChoices[i].latin, {}, nullptr});
  assign_Combo_Items();
  if (Caption().AText().empty() && Caption().LText().empty()) Caption().Assign("نوع التاريخ", "Date Type");
}

void O_Date_Combo::loaded() {
  Fill_Choices();
  O_PreComboBox::loaded();
}

void O_Date_Combo::Link(platform::ComponentRef<O_Date_Range_Edit>& slot, O_Date_Range_Edit* edit,
                        const char* arabic, const char* latin) {
  // A null edit leaves the slot as it is, and one edit cannot serve as both ends of the range.
  if (!edit || edit == f_from.get() || edit == f_to.get()) return;
  // An edit replaced in its slot no longer reports typed dates to this combo.
  if (O_Date_Range_Edit* old = slot.get(); old && old->FDateCombo.get() == this) old->FDateCombo = nullptr;
  slot = edit;
  edit->FDateCombo = this;
  if (edit->Caption().AText().empty()) edit->Caption().AText(arabic);
  if (edit->Caption().LText().empty()) edit->Caption().LText(latin);
  // A newly linked edit takes the current choice's date at once; an edit already in the other slot
  // is rewritten too.
  Apply_Choice();
}

void O_Date_Combo::FromDateEdit(O_Date_Range_Edit* edit) {
  Link(f_from, edit, "من تاريخ", "From Date");
}

void O_Date_Combo::ToDateEdit(O_Date_Range_Edit* edit) {
  Link(f_to, edit, "إلى تاريخ", "To Date");
}

void O_Date_Combo::Date_Typed() {
  // Moving to row 0 keeps the typed date, as Apply_Choice gets no range for that row and returns
  // before writing.
  if (!f_applying && Selected_Item() != 0) Selected_Item(0);
}

void O_Date_Combo::Selection_Changed() {
  O_PreComboBox::Selection_Changed();
  Apply_Choice();
}

void O_Date_Combo::Apply_Choice() {
  if (Is_Design_Time() || (!f_from && !f_to)) return;
  const std::string today = Get_Today();
  o_periods_basic* periods = get_session_periods(session_id(), Module_Id());
  std::string from, to;
  if (!Period_Choice_Dates(Selected_Item(), periods, today, from, to)) return;
  // Writing an edit can come back through Fire_Change to Date_Typed; without the flag, the first
  // write would switch the combo to custom.
  f_applying = true;
  if (O_Date_Range_Edit* edit = f_from.get()) edit->AsDate(from);
  if (O_Date_Range_Edit* edit = f_to.get()) edit->AsDate(to);
  f_applying = false;
}

}  // namespace zyl
