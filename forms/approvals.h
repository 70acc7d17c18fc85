#pragma once

// Approval levels of documents, as far as the data-entry form needs them today: how many levels a
// dictionary's records must pass, whether a record has passed them all, and the record-state text of
// the form's footer.
//
// The number of levels of a dictionary is the highest level granted for it to any user or group, kept
// in the dictionary start list the program fills at start from S_CLOSE_USER_DICT_TBL and
// S_CLOSE_GRP_DICT_TBL. A dictionary without levels has no approval rule: nothing is refused.

#include <string>
#include <string_view>

#include "foundation/enums.h"

namespace zyl {

class O_Flds;

inline constexpr T_Result REC_NOT_APPROVED = -1128;

// The dictionary's number of approval levels; 0 without an approval rule.
int Load_Dict_Max_Close_Level(std::string_view session_id, std::string_view dict_id);

// -1128 when the record's CLOSE_LEVEL is below its dictionary's number of levels, else 0. A record of
// a dictionary whose approval is switched per record, stored with approval off (empty S_APPROVED and
// CLOSE_LEVEL), is not subject to approval.
T_Result Check_Rec_Approved(std::string_view session_id, std::string_view dict_id, const O_Flds& record);

// What the footer of a data-entry form says of its record: "New Record " / "سجل جديد " or
// "Existing Record " / "سجل موجود ", then, under an approval rule (max_level above 0), the record's level,
// "/" and the number of levels. A dictionary whose approval is switched per record puts "On-" or
// "Off-" before the levels while the record is new or still at level 0.
struct T_Record_State_Text {
  std::string atext, ltext;
};
T_Record_State_Text Record_State_Text(bool exists, int record_level, int max_level,
                                      t_dict_approve_type in_force);

}  // namespace zyl
