#pragma once

// The GL's periods form `TGL_Periods` (form id "GL_PeriodS", System Tools): the framework's periods
// form whose closing step is the ledger's. Closing the first open period first shows the vouchers up
// to its end that do not balance (and stops), announces the currency-difference voucher when the GL
// parameters make one, and at the end of a fiscal year asks whether to close the year; then the
// closing (period_closing.h) posts, generates and closes in one unit of work with the form's audit
// row, so a refusal anywhere leaves the period open and nothing posted or generated.

#include "forms/period_form.h"

namespace zyl {

class TGL_Periods : public TAbsPeriod_Form {
 public:
  explicit TGL_Periods(platform::Component* owner);

  void Load_periods(platform::Component* sender) override;
  void Close_Period(platform::Component* sender) override;
  // The last closing's result (0 closed, -2 declined by the user, else the refusal shown).
  T_Result F_Last_Result = 0;
};

}  // namespace zyl
