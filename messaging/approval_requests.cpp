#include "messaging/approval_requests.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "database/query.h"
#include "database/query_prepare.h"
#include "database/sql_text.h"
#include "foundation/basic_session.h"
#include "foundation/sys_params.h"
#include "messaging/dureve.h"

namespace zyl {

namespace {

std::vector<T_Approval_Row>& Rows() {
  static std::vector<T_Approval_Row> rows;
  return rows;
}

int Level_Of(const O_Query& q) {
  return static_cast<int>(q.AsNum("CLOSE_LEVEL"));
}

// The group rights: the user's approval groups (or every user's) and, for each, the members of the
// object group whose documents they approve.
T_Result Read_Group_Rows(std::string_view session_id, std::string_view user_id,
                         std::vector<T_Approval_Row>& rows) {
  O_Query q;
  q.Name = "Read_Approval_Group_Rows";
  const auto bind = [&](std::string_view v) {
    return Bind_Slot(q.Bound_Values, platform::Value(std::string(v)));
  };
  const std::string comp = get_session_comp_id(session_id);
  q.SQL = {
      "Select APPROVE_GRP.DETAIL_DICT_VAL As USER_ID, CLOSE_GRP.DICT_ID As DICT_ID,",
      "USER_GRP.DETAIL_DICT_VAL As DATA_USER_ID, CLOSE_GRP.CLOSE_LEVEL As CLOSE_LEVEL",
      "From &S_OBJ_DEF_DETAIL_TBL APPROVE_GRP, &S_CLOSE_GRP_DICT_TBL CLOSE_GRP",
      "Left Outer Join &S_OBJ_DEF_DETAIL_TBL USER_GRP On (USER_GRP.BASE_DICT_ID = " + bind("S_DICT_OBJ_GRP") +
          " And USER_GRP.DETAIL_DICT_ID = " + bind("S_USER") +
          " And USER_GRP.BASE_DICT_VAL = CLOSE_GRP.DETAIL_DICT_VAL And USER_GRP.COMP_ID = " + bind(comp) +
          ")",
      "Where APPROVE_GRP.BASE_DICT_ID = " + bind("S_APPROVE_GRP"),
      "And APPROVE_GRP.DETAIL_DICT_ID = " + bind("S_USER"),
      "And APPROVE_GRP.COMP_ID = " + bind(comp),
      "And CLOSE_GRP.BASE_DICT_ID = " + bind("S_APPROVE_GRP"),
      "And CLOSE_GRP.DETAIL_DICT_ID = " + bind("S_DICT_OBJ_GRP"),
      "And CLOSE_GRP.COMP_ID = " + bind(comp),
      "And CLOSE_GRP.CLOSE_LEVEL > 0",
      "And CLOSE_GRP.BASE_DICT_VAL = APPROVE_GRP.BASE_DICT_VAL"};
  if (!user_id.empty()) q.SQL.push_back("And APPROVE_GRP.DETAIL_DICT_VAL = " + bind(user_id));
  if (const T_Result r = q.Open_Query(session_id); r != 0) return r;
  // The highest level per user, dictionary and owner (one user may be in several groups).
  std::map<std::tuple<std::string, std::string, std::string>, int> best;
  for (q.First(); !q.Eof(); q.Next()) {
    int& level = best[{q.AsText_trim("USER_ID"), q.AsText_trim("DICT_ID"), q.AsText_trim("DATA_USER_ID")}];
    level = std::max(level, Level_Of(q));
  }
  for (const auto& [key, level] : best)
    rows.push_back({.Comp_Id = comp,
                    .User_Id = std::get<0>(key),
                    .Dict_Id = std::get<1>(key),
                    .Data_User_Id = std::get<2>(key),
                    .Close_Level = level,
                    .Approve_Type = "L"});
  return 0;
}

T_Result Read_Direct_Rows(std::string_view session_id, std::string_view user_id,
                          std::vector<T_Approval_Row>& rows) {
  O_Query q;
  q.Name = "Read_Approval_User_Rows";
  const auto bind = [&](std::string_view v) {
    return Bind_Slot(q.Bound_Values, platform::Value(std::string(v)));
  };
  const std::string comp = get_session_comp_id(session_id);
  q.SQL = {"Select A.OWNER_USER_ID, A.DICT_ID, A.CLOSE_LEVEL, A.APPROVE_TYPE From &S_CLOSE_USER_DICT_TBL A",
           "Where A.OWNER_COMP_ID = " + bind(comp)};
  if (!user_id.empty()) q.SQL.push_back("And A.OWNER_USER_ID = " + bind(user_id));
  if (const T_Result r = q.Open_Query(session_id); r != 0) return r;
  for (q.First(); !q.Eof(); q.Next()) {
    std::string type = Upper_Text(q.AsText_trim("APPROVE_TYPE"));
    rows.push_back({.Comp_Id = comp,
                    .User_Id = q.AsText_trim("OWNER_USER_ID"),
                    .Dict_Id = q.AsText_trim("DICT_ID"),
                    .Data_User_Id = "NO",
                    .Close_Level = Level_Of(q),
                    .Approve_Type = type.empty() ? "L" : type});
  }
  return 0;
}

}  // namespace

T_Result Read_Approval_Rows(std::string_view session_id, std::string_view user_id,
                            std::vector<T_Approval_Row>& rows) {
  rows.clear();
  if (Table_Exist_By_Name(session_id, "S_CLOSE_USER_DICT_TBL") != 0 ||
      Table_Exist_By_Name(session_id, "S_CLOSE_GRP_DICT_TBL") != 0)
    return 0;
  // Every user's rights are read: a dictionary's highest level is the highest granted to anybody.
  std::vector<T_Approval_Row> group, direct;
  if (Table_Exist_By_Name(session_id, "S_OBJ_DEF_DETAIL_TBL") == 0)
    if (const T_Result r = Read_Group_Rows(session_id, "", group); r != 0) return r;
  if (const T_Result r = Read_Direct_Rows(session_id, "", direct); r != 0) return r;
  for (std::vector<T_Approval_Row>* kind : {&group, &direct}) {
    std::map<std::string, int> max_level;
    for (const T_Approval_Row& r : *kind)
      max_level[r.Dict_Id] = std::max(max_level[r.Dict_Id], r.Close_Level);
    for (T_Approval_Row& r : *kind) {
      r.Max_Level = max_level[r.Dict_Id];
      if (user_id.empty() || r.User_Id == user_id) rows.push_back(r);
    }
  }
  std::stable_sort(rows.begin(), rows.end(), [](const T_Approval_Row& a, const T_Approval_Row& b) {
    return std::tie(a.User_Id, a.Dict_Id, a.Data_User_Id) < std::tie(b.User_Id, b.Dict_Id, b.Data_User_Id);
  });
  return 0;
}

const std::vector<T_Approval_Row>& User_Approval_Rows() {
  return Rows();
}

T_Result Load_User_Approval_Levels(std::string_view session_id, std::string_view user_id) {
  return Read_Approval_Rows(session_id, user_id, Rows());
}

void Clear_User_Approval_Levels() {
  Rows().clear();
}

t_user_approve_type Get_User_Dict_Approve_Type(std::string_view, std::string_view dict_id,
                                               std::string_view user_id) {
  t_user_approve_type type = t_user_approve_type::uatNone;
  for (const T_Approval_Row& r : Rows())
    if (r.User_Id == user_id && r.Dict_Id == dict_id) type = Text2User_Approve_Type(r.Approve_Type);
  return type;
}

int Get_User_All_Close_Level(std::string_view session_id, std::string_view dict_id,
                             std::string_view user_id) {
  int level = 0, max_level = 0;
  for (const T_Approval_Row& r : Rows()) {
    if (r.User_Id != user_id || r.Dict_Id != dict_id) continue;
    level = std::max(level, r.Close_Level);
    max_level = std::max(max_level, r.Max_Level);
  }
  if (Get_User_Dict_Approve_Type(session_id, dict_id, user_id) == t_user_approve_type::uatTrans)
    return max_level;
  return level;
}

int Get_User_Close_Level(std::string_view session_id, std::string_view dict_id, std::string_view user_id,
                         std::string_view data_owner_id) {
  if (data_owner_id.empty()) return Get_User_All_Close_Level(session_id, dict_id, user_id);
  int level = 0;
  for (const T_Approval_Row& r : Rows())
    if (r.User_Id == user_id && r.Dict_Id == dict_id &&
        (r.Data_User_Id == data_owner_id || r.Data_User_Id == "NO"))
      level = std::max(level, r.Close_Level);
  return level;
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
  if (get_session_params(session_id).use_Dureve() != LOGIC_TRUE) return 0;
  const T_Strings receivers = Get_Close_Level_Users(session_id, dict_id, sender_level + 1);
  if (receivers.empty()) return 0;
  return Send_Resalah_To_List(session_id, "S_USER", sender_user_id, "S_USER", receivers, dict_id, record_key,
                              "مطلوب إجازة المستند", "Need For Your Approval", nullptr);
}

}  // namespace zyl
