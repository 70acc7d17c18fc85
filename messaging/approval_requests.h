#pragma once

// The users' approval rights as the approving forms ask for them, and the approval requests sent by
// internal mail.
//
// A right says up to which level a user approves the documents of a dictionary: directly
// (S_CLOSE_USER_DICT_TBL, any owner of the data, type "L" by level or "T" in the transaction), or
// through an approval group over the documents of the users of an object group
// (S_CLOSE_GRP_DICT_TBL with the groups' members in S_OBJ_DEF_DETAIL_TBL, type "L").
//
// The logged-in user's rights are read once at log-in into the process-wide approval rows. The
// request to approve a document next must reach the other users, whose rights are not among those
// rows: the receivers are read from the level tables when the request is sent.

#include <string>
#include <string_view>
#include <vector>

#include "dictionary/approvals.h"
#include "foundation/enums.h"
#include "foundation/text.h"

namespace zyl {

// The process-wide rows: the logged-in user's.
const std::vector<T_Approval_Row>& User_Approval_Rows();
T_Result Load_User_Approval_Levels(std::string_view session_id, std::string_view user_id);
void Clear_User_Approval_Levels();

t_user_approve_type Get_User_Dict_Approve_Type(std::string_view session_id, std::string_view dict_id,
                                               std::string_view user_id);
// The user's level for the documents of the owner (any owner when empty: the dictionary's highest
// level for a "T" right).
int Get_User_Close_Level(std::string_view session_id, std::string_view dict_id, std::string_view user_id,
                         std::string_view data_owner_id);
int Get_User_All_Close_Level(std::string_view session_id, std::string_view dict_id, std::string_view user_id);
// The dictionaries the user holds rights for, without repeats; 0.
T_Result Get_User_Approval_Dicts(std::string_view user_id, T_Strings& list);
// The users who approve the dictionary at exactly that level, from the level tables (every user of the
// company, direct or through a group), each once.
T_Strings Get_Close_Level_Users(std::string_view session_id, std::string_view dict_id, int level);
// Asks the users of the next level (level + 1) by internal mail to approve the record: the message from
// the sender with the record as its attachment. 0 when sent or when there is nobody to ask.
T_Result Send_Approval_Request(std::string_view session_id, std::string_view sender_user_id, int sender_level,
                               std::string_view dict_id, std::string_view record_key);
// The same for many records, all in one unit of work (the caller's when it has one): the receivers are
// read once. 0, or the first failure (nothing sent then).
T_Result Send_Approval_Requests(std::string_view session_id, std::string_view sender_user_id, int sender_level,
                                std::string_view dict_id, const T_Strings& record_keys);
// A record's key as a request names it: the values of its key fields joined by ";" (the code alone for
// a one-field key).
std::string Approval_Request_Key(const T_Strings& key_values);
// The mail table made ready for requests, before a unit of work that sends them (a change of structure
// commits on some engines); 0 while internal mail is off.
T_Result Prepare_Approval_Requests(std::string_view session_id);

}  // namespace zyl
