#pragma once

// The date combo: a combo of ten fixed period choices ("Current Period", "Year To Date", "Last
// Quarter" ...) linked to a from-date and a to-date control. Choosing a period fills both dates
// from the company's fiscal periods of the form's module, or from the calendar when the module has
// no initialised periods; a date the user types into a linked control sets the combo back to
// "Custom date".
//
// The linked controls are date range edits (O_Date_Range_Edit): date edits that start on today and
// know their combo. The combo and its edits do not own each other; either forgets the other when it
// is freed.

#include <string>
#include <string_view>

#include "controls/combo_box.h"
#include "controls/date_edit.h"
#include "platform/ui/component.h"

namespace zyl {

class o_periods_basic;

enum class T_Period_Choice {
  pcCustom,
  pcCurrent_Period,
  pcCurrent_Quarter,
  pcCurrent_Year,
  pcMonth_To_Date,
  pcQuarter_To_Date,
  pcYear_To_Date,
  pcLast_Period,
  pcLast_Quarter,
  pcLast_Year
};
inline constexpr int Period_Choice_Count = 10;

// The first date and the last date (texts "YYYY-MM-DD") of a period choice on the day `today`:
// from the fiscal periods when they are given and initialised, else from the calendar. False for
// "Custom date" and for an index outside the ten choices.
bool Period_Choice_Dates(int choice, const o_periods_basic* periods, std::string_view today, std::string& from,
                         std::string& to);

class O_Date_Combo;

// A date edit linked to a date combo as its from-date or to-date. It starts on today; a date the
// user types into it sets the combo back to "Custom date".
class O_Date_Range_Edit : public O_Date_EDIT {
 public:
  explicit O_Date_Range_Edit(platform::Component* owner);

  O_Date_Combo* DateCombo() const { return FDateCombo.get(); }

  void Fire_Change() override;

 private:
  friend class O_Date_Combo;
  platform::ComponentRef<O_Date_Combo> FDateCombo;
};

class O_Date_Combo : public O_PreComboBox {
 public:
  explicit O_Date_Combo(platform::Component* owner);

  O_Date_Range_Edit* FromDateEdit() const { return f_from.get(); }
  // Refused for the linked from-date or to-date; a linked edit without captions is captioned
  // "من تاريخ" / "From Date"; then the choice is applied.
  void FromDateEdit(O_Date_Range_Edit* edit);
  O_Date_Range_Edit* ToDateEdit() const { return f_to.get(); }
  void ToDateEdit(O_Date_Range_Edit* edit);
  // A linked edit's date was changed by the user: the range becomes a custom one.
  void Date_Typed();
  // The current choice into the linked dates.
  void EditConnectedNow() { Apply_Choice(); }

  // The items are fixed: the list writes do nothing and the count is always ten.
  using O_PreComboBox::Items_Arabic;
  using O_PreComboBox::Items_Buffer_Arabic;
  using O_PreComboBox::Items_Buffer_Latin;
  using O_PreComboBox::Items_Count;
  using O_PreComboBox::Items_Latin;
  void Items_Count(int) override {}
  void Items_Arabic(const T_Strings&) override {}
  void Items_Latin(const T_Strings&) override {}
  void Items_Buffer_Arabic(const T_Strings&) override {}
  void Items_Buffer_Latin(const T_Strings&) override {}

 protected:
  void loaded() override;
  void Selection_Changed() override;

 private:
  void Fill_Choices();
  void Link(platform::ComponentRef<O_Date_Range_Edit>& slot, O_Date_Range_Edit* edit, const char* arabic,
            const char* latin);
  void Apply_Choice();
  platform::ComponentRef<O_Date_Range_Edit> f_from;
  platform::ComponentRef<O_Date_Range_Edit> f_to;
  // Set while the combo writes the dates, so the linked edits' change does not reset it.
  bool f_applying = false;
};

}  // namespace zyl
