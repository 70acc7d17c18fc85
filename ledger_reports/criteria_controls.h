#pragma once

// The controls the ledger's report criteria, budget forms and statements pick a period with: the
// month edit (`O_Month_EDIT`, a month "YYYY-MM" shown and typed as "MM-YYYY"), and the combos of a
// fiscal year (`O_Year_Combo`, "0001" the first), a fiscal period (`O_Period_Combo`, "001"), a month
// number (`O_Month_Combo`, "01".."12") and a quarter (`O_Quarter_Combo`, "1".."4"). The combos fill
// their items from the session's fiscal periods of the control's owner module when their form
// starts; the item lists are plain functions as well, for the criteria forms that build the same.

#include <string>
#include <string_view>
#include <vector>

#include "controls/combo_box.h"
#include "controls/date_edit.h"
#include "forms/date_range_decl.h"
#include "forms/form_decl.h"
#include "foundation/enums.h"

namespace zyl {

class O_Control;
class o_periods_basic;

struct T_Period_Item {
  std::string Value, ACaption, LCaption;
};

// The date range a criteria form proposes: the first open GL period's first day to the last open
// one's last day (the months the user can still post in). Empty texts without GL periods.
void Open_Periods_Range(std::string_view session_id, std::string& from, std::string& to);

// The month's name in the calendar (the system's date type): Hijri names under HEJRY.
std::string Period_Month_Name(int month, T_Language language);
// The fiscal years from the first year's start to the year of the last open period's end: caption
// "2024" (a year starting on January 1) or "2024/2025", value the 4-digit year number.
std::vector<T_Period_Item> Year_Combo_Items(const o_periods_basic& periods);
// The periods from the first open one (or 1) to the last open one: value "013", captions
// "013-2025 Jan." ("013-2025 Jan. / Feb." for a year starting mid-month).
std::vector<T_Period_Item> Period_Combo_Items(const o_periods_basic& periods, bool open_periods_only);
// Months "01".."12" named from the year start's day: one month, or "Jan. / Feb." mid-month.
std::vector<T_Period_Item> Month_Combo_Items(const o_periods_basic& periods);
std::vector<T_Period_Item> Quarter_Combo_Items();

class O_Month_EDIT : public O_Date_EDIT {
 public:
  explicit O_Month_EDIT(platform::Component* owner);
  // "YYYY-MM" of the value.
  std::string AsMonth();
  // Stores the month of a date ("2025-03-17" keeps "2025-03").
  void AsDate(std::string_view date) override;
  // The first day of the month ("0000-00-00" for the empty month).
  std::string AsDate();
  std::string First_Date_In_Month();
  std::string Last_Date_In_Month();

  void Set_Format() override;
  void Init_Data() override;
  T_Logic DoValidate() override;
  void Buffer2Screen(T_Language language) override;
  void Screen2Buffer() override;
};

// The combos fill their items when the form starts.
class O_Period_Items_Combo : public O_ComboBox {
 public:
  explicit O_Period_Items_Combo(platform::Component* owner);
  void on_activate_form() override;
  // The items again (from the session's periods of the owner module).
  void Fill_Items();

 protected:
  virtual std::vector<T_Period_Item> Items(const o_periods_basic* periods) const = 0;
  virtual bool Select_Last() const { return false; }
};

class O_Year_Combo : public O_Period_Items_Combo {
 public:
  explicit O_Year_Combo(platform::Component* owner);
 protected:
  std::vector<T_Period_Item> Items(const o_periods_basic* periods) const override;
  bool Select_Last() const override { return true; }
};

class O_Period_Combo : public O_Period_Items_Combo {
 public:
  explicit O_Period_Combo(platform::Component* owner);
  T_Logic Open_Periods_Only = LOGIC_TRUE;
  std::string Period_Start_Date();
  std::string Period_End_Date();
 protected:
  std::vector<T_Period_Item> Items(const o_periods_basic* periods) const override;
  bool Select_Last() const override { return true; }
};

class O_Month_Combo : public O_Period_Items_Combo {
 public:
  explicit O_Month_Combo(platform::Component* owner);
 protected:
  std::vector<T_Period_Item> Items(const o_periods_basic* periods) const override;
};

class O_Quarter_Combo : public O_Period_Items_Combo {
 public:
  explicit O_Quarter_Combo(platform::Component* owner);
 protected:
  std::vector<T_Period_Item> Items(const o_periods_basic* periods) const override;
};

// The name box beside a code box (FROM_ID_NAME beside FROM_ID): display only; each change of the
// code shows the code's name in the code box's dictionary, in the name box's language (the other
// language's name when it has none), and empties it for an empty or unknown code.
void Show_Name_Beside_Code(std::string_view session_id, O_Control& code, O_Control& name);

}  // namespace zyl
