/*
 * Answers questions about approval rights from two sources and sends requests for approval by
 * internal mail. The rights of the logged-in user come from one shared vector, which
 * Load_User_Approval_Levels has to fill before the lookups can find anything.
 * Get_Close_Level_Users reads fresh rows into a local vector instead, leaving the shared one
 * untouched, and Send_Approval_Requests builds on it to find the receivers.
 */
#include "messaging/approval_requests.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "database/query.h"
#include "database/query_prepare.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "foundation/basic_session.h"
#include "foundation/sys_params.h"
#include "messaging/dureve.h"

namespace zyl {

namespace {

// Constructed at the first call, so it does not depend on the order in which other files' globals
// are set up. References to single rows must not be kept across a load or a clear.
std::vector<T_Approval_Row>& Rows() {
  static std::vector<T_Approval_Row> rows;
  return rows;
}

}  // namespace

const std::vector<T_Approval_Row>& User_Approval_Rows() {
  return Rows();
}

T_Result Load_User_Approval_Levels(std::string_view session_id, std::string_view user_id) {
  return Read_Approval_Rows(session_id, user_id, Rows());
}

void Clear_User_Approval_Levels() {
  Rows().clear();
}

// The session plays no part in the answer, since the rows are shared by the whole process.
t_user_approve_type Get_User_Dict_Approve_Type(std::string_view, std::string_view dict_id,
                                               std::string_view user_id) {
  return Rows_User_Approve_Type(Rows(), dict_id, user_id);
}

int Get_User_All_Close_Level(std::string_view session_id, std::string_view dict_id,
                             std::string_view user_id) {
  return Get_User_Close_Level(session_id, dict_id, user_id, "");
}

int Get_User_Close_Level(std::string_view, std::string_view dict_id, std::string_view user_id,
                         std::string_view data_owner_id) {
  // The dictionary's highest level is taken from the loaded rows; without a row for the dictionary
  // it is 0.
  int max_level = 0;
  for (const T_Approval_Row& r : Rows())
    if (r.Dict_Id == dict_id) max_level = std::max(max_level, r.Max_Level);
  return Rows_User_Close_Level(Rows(), dict_id, user_id, data_owner_id, max_level);
}

T_Result Get_User_Approval_Dicts(std::string_view user_id, T_Strings& list) {
  for (const T_Approval_Row& r : Rows())
    if (r.User_Id == user_id) Add_If_Not_Exist(list, r.Dict_Id);
  return 0;
}

T_Strings Get_Close_Level_Users(std::string_view session_id, std::string_view dict_id, int level) {
  T_Strings users;
  std::vector<T_Approval_Row> rows;
  if (Read_Approval_Rows(session_id, "", rows) != 0) return users;
  for (const T_Approval_Row& r : rows)
    if (r.Dict_Id == dict_id && r.Close_Level == level) Add_If_Not_Exist(users, r.User_Id);
  return users;
}

T_Result Send_Approval_Request(std::string_view session_id, std::string_view sender_user_id, int sender_level,
                               std::string_view dict_id, std::string_view record_key) {
  return Send_Approval_Requests(session_id, sender_user_id, sender_level, dict_id, {std::string(record_key)});
}

T_Result Send_Approval_Requests(std::string_view session_id, std::string_view sender_user_id, int sender_level,
                                std::string_view dict_id, const T_Strings& record_keys) {
  if (get_session_params(session_id).use_Dureve() != LOGIC_TRUE || record_keys.empty()) return 0;
  // A document approved at level 2 goes to the users whose level is 3.
  const T_Strings receivers = Get_Close_Level_Users(session_id, dict_id, sender_level + 1);
  if (receivers.empty()) return 0;
  T_Session_Transaction work(session_id);
  if (!work.started()) return work.start_result();
  for (const std::string& key : record_keys)
    if (const T_Result r = Send_Resalah_To_List(session_id, "S_USER", sender_user_id, "S_USER", receivers, dict_id, key,
                                                "مطلوب إجازة المستند", "Need For Your Approval", nullptr);
        r != 0) {
      // One failed message undoes those already written for the earlier records.
      work.Rollback(r);
      return r;
    }
  return work.Commit();
}

std::string Approval_Request_Key(const T_Strings& key_values) {
  std::string key;
  // The values "01" and "125 " give "01;125".
  for (const std::string& v : key_values) key += (key.empty() ? "" : ";") + Trim_Text(v);
  return key;
}

T_Result Prepare_Approval_Requests(std::string_view session_id) {
  if (get_session_params(session_id).use_Dureve() != LOGIC_TRUE) return 0;
  return Prepare_Dureve_Table(session_id);
}

}  // namespace zyl
