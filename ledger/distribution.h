#pragma once

// Distribution: the movement recorded on one code (an account, a cost centre, an activity, an
// analytical number, or a code of another distribution dictionary of the GL) spread over other codes
// of the same dictionary by fixed ratios.
//
// Definitions: GL_DISTR_TBL ("7DS"), one row per distributed code (DICT_ID, CODE_ID, JVR_TYPE,
// FROM_DATE, TO_DATE, HELD), and its targets GL_DISTR_DETAIL_TBL ("7DS1": COUNTER, DISTR_CODE_ID,
// RATIO in percent). Ratios are above 0 and total at most 100; what a total below 100 leaves stays on
// the source code.
//
// A run (Distribute) reads, per definition, the movement of its code in the dates both the run and
// the definition cover (void lines left out, posted and unposted counted), grouped by account,
// analytical number, cost centre, activity, currency and the distribution columns. Each group's net
// gives one line per target (net x ratio rounded to the amount decimals, the currency net likewise)
// and one line that takes the sum of those rounded shares off the source code, so every group is
// balanced by construction. The vouchers carry the run's operation number in DISTR_ID and go through
// the voucher service (Save_Voucher, every check of a save), unposted. With separate vouchers each
// definition gets its own voucher of its own JV type; without, one voucher per JV type (a single
// voucher would have had to take one definition's type for all). A preview writes the preview
// tables only and takes no operation number of the real ones. The run is one unit of work.
//
// Every operation records the source codes it distributed with the dates it read
// (GL_DISTR_RUN_TBL, "7DS2": DISTR_ID, DICT_ID, CODE_ID, FROM_DATE, TO_DATE). A run that would read
// a code's movement over dates an operation with vouchers already read for that code is refused
// whole (GL message 88) and names that operation: distributing the same movement twice would move it
// twice. Undistributing the operation (or deleting its vouchers) frees the dates.
//
// Undistribution (Undistribute) deletes the vouchers of the operations listed, each found by its
// (type, number) pair; it refuses a run that would delete a posted voucher (GL message 34) or one
// dated outside the open periods or on or before the closing date (-1152, -1185), and then deletes
// nothing. One unit of work.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"
#include "ledger/gl_names.h"  // VALUE_NOT_ABOVE_ZERO

namespace zyl {

inline constexpr std::string_view GL_DISTR_TBL = "GL_DISTR_TBL";
inline constexpr std::string_view GL_DISTR_DETAIL_TBL = "GL_DISTR_DETAIL_TBL";
inline constexpr std::string_view GL_DISTR_RUN_TBL = "GL_DISTR_RUN_TBL";
inline constexpr T_Result GL_MSG_ALREADY_DISTRIBUTED = 88;  // "Already distributed by operation"
inline constexpr T_Result RATIO_MORE_THAN_100 = -1214;  // "Ratio more than 100"

// Declares the two tables' schemas (once); their descriptors are entries of the GL table list.
void Declare_Distribution_Tables();

struct T_Distr_Target {
  std::string code;
  long double ratio = 0;
};

struct T_Distr_Definition {
  std::string dict_id, code, jv_type, from_date, to_date;
  bool held = false;
  std::vector<T_Distr_Target> targets{};
};

// The dictionaries a distribution is made on: ACC, CC, PRJ, ID and the GL's distribution dictionaries.
std::vector<std::string> Distribution_Dict_Ids();
// The dictionary's column in the voucher lines: GL_AC_ID, CC_ID, PRJ_ID, ID_ID, else "DA_" + id.
std::string Distribution_Field(std::string_view dict_id);

// The targets' ratios: each above 0 (-1215), their total at most 100 (-1214).
T_Result Check_Distr_Ratios(const std::vector<T_Distr_Target>& targets);
// Stores the definition with its targets (replacing what was stored), after Check_Distr_Ratios;
// joins the caller's unit of work.
T_Result Save_Distr_Definition(std::string_view session_id, const T_Distr_Definition& definition);
T_Result Load_Distr_Definition(std::string_view session_id, std::string_view dict_id, std::string_view code,
                               T_Distr_Definition& definition);
T_Result Delete_Distr_Definition(std::string_view session_id, std::string_view dict_id, std::string_view code);

struct T_Distr_Run {
  std::string dict_id = "ACC";
  std::string from_code, to_code;   // inclusive range of source codes
  std::vector<std::string> codes{};  // further chosen source codes
  std::string from_date, to_date;    // the movement's dates
  std::string trans_date;            // the vouchers' date
  bool separate = true;              // a voucher per definition
  bool preview = false;
  bool optimize = false;             // like lines merged
};

// The run; `operation` gets the operation number ("" for a preview), `made` the vouchers saved. The
// voucher date must be usable (-1152, -1185). Refused with GL_MSG_ALREADY_DISTRIBUTED, `operation`
// then naming the operation that already covers a code's dates.
T_Result Distribute(std::string_view session_id, const T_Distr_Run& run, std::string* operation = nullptr,
                    int* made = nullptr);

struct T_Distr_Operation {
  std::string id, last_date;
};
// The operations with vouchers dated from .. to, the latest first.
T_Result List_Distr_Operations(std::string_view session_id, std::string_view from_date, std::string_view to_date,
                               std::vector<T_Distr_Operation>& operations);
// Deletes the vouchers of the operations (see above); `deleted` counts them.
T_Result Undistribute(std::string_view session_id, const std::vector<std::string>& operations,
                      int* deleted = nullptr);

}  // namespace zyl
