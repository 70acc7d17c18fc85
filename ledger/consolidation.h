#pragma once

// Consolidation: the running company's posted vouchers of a date range copied into its holding
// company (the consolidation company of the session), every JV type, account, cost centre, activity
// and analytical number replaced by the code the holding company uses for it (the CNSLD_ID of each),
// amounts multiplied by an exchange rate (rounded to the amount decimals), saved there through the
// voucher service (Save_Voucher under the holding company: its chart, numbering, periods and
// parameters) and posted; every source voucher (header and lines) is marked with the type and number
// of the consolidated voucher that took it. One consolidated voucher per consolidated JV type, or one
// per source voucher.
//
// The holding company's vouchers are written with the session switched to the holding company for
// the time of each save; everything (all vouchers, all marks) is one unit of work on the one
// connection: a failure anywhere, a refused save included, leaves nothing.
//
// A run whose lines name an account without a consolidated account is refused before anything is
// written (-1106); `unmapped` lists those accounts (a line left empty would have dropped its
// voucher).
//
// Cancelling takes the consolidated vouchers that sources of the range point at (by their type and
// number pair), deletes exactly those from the holding company, and unmarks exactly the sources that
// point at them (also those dated outside the range, which would otherwise stay marked for a voucher
// that no longer exists). Vouchers never consolidated are not touched. A consolidated voucher dated
// outside the holding company's open periods refuses the cancelling (-1152).

#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"

namespace zyl {

inline constexpr T_Result GL_MSG_NO_CONSOLIDATION_COMPANY = 13;  // "Consolidated Company Is not defined ..."

// The session works for another company (the holding company) while this lives: its tables (the
// table names follow the session's company) and, with `with_params`, its ledger parameters; the
// running company's come back at the end.
class T_In_Company {
 public:
  T_In_Company(std::string_view session_id, std::string_view comp_id, bool with_params = true);
  ~T_In_Company();
  T_In_Company(const T_In_Company&) = delete;
  T_In_Company& operator=(const T_In_Company&) = delete;

 private:
  void Switch(std::string_view comp_id);
  std::string f_sid, f_own;
  bool f_with_params;
};

struct T_Consolidation_Run {
  std::string from_date, to_date;
  long double rate = 1;
  bool one_jv = false;    // a consolidated voucher per source voucher
  bool optimize = false;  // like lines merged
};

T_Result Consolidate(std::string_view session_id, const T_Consolidation_Run& run, int* made = nullptr,
                     std::vector<std::string>* unmapped = nullptr);

T_Result Cancel_Consolidation(std::string_view session_id, std::string_view from_date, std::string_view to_date,
                              int* cancelled = nullptr);

}  // namespace zyl
