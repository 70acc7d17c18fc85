#pragma once

// Approval levels of documents: how many levels a dictionary's records must pass, whether a record
// has passed them all, whether the session user may still change a stored record (the one check every
// writer of such a record runs, below the forms: the business classes' save and delete and the forms'
// own writes), and the record-state text of the form's footer.
//
// The number of levels of a dictionary is the highest level granted for it to any user or group, kept
// in the dictionary start list the program fills at start from S_CLOSE_USER_DICT_TBL and
// S_CLOSE_GRP_DICT_TBL. A dictionary without levels has no approval rule: nothing is refused.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"

namespace zyl {

class O_Flds;

inline constexpr T_Result REC_NOT_APPROVED = -1128;
inline constexpr T_Result REC_CLOSED_BY_LEVEL = -1127;
inline constexpr T_Result OWNER_CANNOT_APPROVE = -1281;
// "Current Record is changed by another user": what the writer loaded is not what is stored now.
inline constexpr T_Result RECORD_CHANGED = -1176;

// What the form asks of the users' approval rights and of the internal mail. The messaging module's
// start installs its own (the logged-in user's rows read once at log-in, the request mailed to the
// next level's users); until then the rights are read from the level tables on each question and no
// request is sent.
struct T_Approval_Services {
  // The user's approval type for the dictionary (uatNone without levels or rows).
  std::function<t_user_approve_type(std::string_view session_id, std::string_view dict_id, std::string_view user_id)>
      user_approve_type;
  // The highest level granted to the user for the records of the owner (any owner when empty).
  std::function<int(std::string_view session_id, std::string_view dict_id, std::string_view user_id,
                    std::string_view owner_id)>
      user_close_level;
  // Asks the next level's users to approve the record; 0 when sent or nothing was to be sent.
  std::function<T_Result(std::string_view session_id, std::string_view user_id, int level, std::string_view dict_id,
                         std::string_view key)>
      send_request;
  // Makes the requests' table ready before the unit of work that changes the level and sends them
  // (a change of structure commits on some engines); 0 when nothing is to be made.
  std::function<T_Result(std::string_view session_id)> prepare_request;
};
void Set_Approval_Services(T_Approval_Services services);
const T_Approval_Services& Approval_Services();

// One right: User_Id approves Dict_Id up to Close_Level for the documents of Data_User_Id ("NO" for
// any owner: a direct right of S_CLOSE_USER_DICT_TBL; a member of the object group for a right of an
// approval group in S_CLOSE_GRP_DICT_TBL, empty when that object group has no members).
struct T_Approval_Row {
  std::string Comp_Id;
  std::string User_Id;
  std::string Dict_Id;
  std::string Data_User_Id;
  int Close_Level = 0;
  std::string Approve_Type;  // "L" or "T"
  int Max_Level = 0;         // the highest level of the dictionary in the same table and company
};

// Reads the rights of the user (every user when empty) in the session's company, ordered by user,
// dictionary and data owner. A missing table gives no rights of its kind; on a failed read the rows
// hold the kinds read before it. Every value bound.
T_Result Read_Approval_Rows(std::string_view session_id, std::string_view user_id,
                            std::vector<T_Approval_Row>& rows);

// The user's approval type and level as the rows give them: a direct "T" right approves in the
// transaction, any other right by level. The level for the documents of the owner counts the direct
// rights and the group rights over that owner; without an owner every right counts, and a "T" right
// gives max_level (the dictionary's number of levels).
t_user_approve_type Rows_User_Approve_Type(const std::vector<T_Approval_Row>& rows, std::string_view dict_id,
                                           std::string_view user_id);
int Rows_User_Close_Level(const std::vector<T_Approval_Row>& rows, std::string_view dict_id,
                          std::string_view user_id, std::string_view owner_id, int max_level);

// The level tables read on each question (the default services): the rows above, for a dictionary
// with levels. Missing tables give uatNone and 0.
t_user_approve_type Read_User_Approve_Type(std::string_view session_id, std::string_view dict_id,
                                           std::string_view user_id);
int Read_User_Close_Level(std::string_view session_id, std::string_view dict_id, std::string_view user_id,
                          std::string_view owner_id);

// The dictionary's number of approval levels; 0 without an approval rule.
int Load_Dict_Max_Close_Level(std::string_view session_id, std::string_view dict_id);

// -1128 when the record's CLOSE_LEVEL is below its dictionary's number of levels, else 0. A record of
// a dictionary whose approval is switched per record, stored with approval off (empty S_APPROVED and
// CLOSE_LEVEL), is not subject to approval.
T_Result Check_Rec_Approved(std::string_view session_id, std::string_view dict_id, const O_Flds& record);

// The level a stored row carries: its CLOSE_LEVEL, 0 when empty.
int Stored_Close_Level(const O_Flds& row);

// Whether the session user may change or delete the stored row of a dictionary under approval, read
// inside the unit of work that writes it: 0 without levels, for a row at level 0, or when the level
// granted to the user for the row's owner (its USER_ID) is at least the row's; else -1127 for a row at
// the dictionary's highest level and -1128 below it. Every writer of such a row asks it of what is
// stored, never of what it loaded: an approval made meanwhile in another program counts.
T_Result Check_Stored_Close_Level(std::string_view session_id, std::string_view dict_id, const O_Flds& stored);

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
