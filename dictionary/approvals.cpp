/*
 * Turns the approval grants of two level tables into one list of rows, and answers from that list
 * how far a user may approve a dictionary's records and whether a stored record may still be
 * changed. Direct and group grants are read apart, merged and sorted, then searched by pure
 * functions that touch no database. The record checks take the number of levels from the
 * dictionary list and the user's rights through a replaceable set of services, whose defaults read
 * the tables on each call. A dictionary with no levels ends each check early with nothing refused.
 */
#include "dictionary/approvals.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "database/fields.h"
#include "database/query.h"
#include "database/query_prepare.h"
#include "database/records.h"
#include "database/sql_text.h"
#include "foundation/basic_session.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "foundation/numbers.h"
#include "foundation/text.h"

namespace zyl {

namespace {

// The one set of services the whole process shares; being a function-local static, it is built on
// first use, so other start-up code can call it in any order.
T_Approval_Services& Installed() {
  static T_Approval_Services services;
  return services;
}

int Level_Of(const O_Query& q) {
  return static_cast<int>(q.AsNum("CLOSE_LEVEL"));
}

// The group rights: the user's approval groups (or every user's) and, for each, the members of the
// object group whose documents they approve.
T_Result Read_Group_Rows(std::string_view session_id, std::string_view user_id,
                         std::vector<T_Approval_Row>& rows) {
  // Values are put in q.Bound_Values and bind returns the text that stands for them in the
  // statement, so no id is written into the SQL itself.
  O_Query q;
  q.Name = "Read_Approval_Group_Rows";
  const auto bind = [&](std::string_view v) {
    return Bind_Slot(q.Bound_Values, platform::Value(std::string(v)));
  };
  const std::string comp = get_session_comp_id(session_id);
  // The conditions on USER_GRP sit in the On clause, not in Where: an object group without members
  // then still gives a row, with an empty DATA_USER_ID. Moved to Where, they would drop that grant
  // and turn the outer join into an inner one.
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
    // A new key starts at 0, so the first row sets the level and later ones can only raise it:
    // levels 1 and 3 for the same user, dictionary and owner leave one row with 3.
    int& level = best[{q.AsText_trim("USER_ID"), q.AsText_trim("DICT_ID"), q.AsText_trim("DATA_USER_ID")}];
    level = std::max(level, Level_Of(q));
  }
  // Max_Level stays 0 here; Read_Approval_Rows fills it once it has the rows of every user.
  for (const auto& [key, level] : best)
    rows.push_back({.Comp_Id = comp,
                    .User_Id = std::get<0>(key),
                    .Dict_Id = std::get<1>(key),
                    .Data_User_Id = std::get<2>(key),
                    .Close_Level = level,
                    .Approve_Type = "L"});
  return 0;
}

// Direct grants hold for any owner, which the fixed "NO" records. Rows are passed on one by one
// without merging, and a blank APPROVE_TYPE counts as "L".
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

// Replaces the whole set: a member left empty does not keep its earlier function but gets the
// default at the next Approval_Services call.
void Set_Approval_Services(T_Approval_Services services) { Installed() = std::move(services); }

// Empty members are filled here, at each request, so callers can invoke all four without testing
// them. The reference is to the shared set and shows later replacements too.
const T_Approval_Services& Approval_Services() {
  T_Approval_Services& s = Installed();
  if (!s.user_approve_type) s.user_approve_type = Read_User_Approve_Type;
  if (!s.user_close_level) s.user_close_level = Read_User_Close_Level;
  if (!s.send_request)
    s.send_request = [](std::string_view, std::string_view, int, std::string_view, std::string_view) {
      return T_Result{0};
    };
  if (!s.prepare_request) s.prepare_request = [](std::string_view) { return T_Result{0}; };
  return s;
}

T_Result Read_Approval_Rows(std::string_view session_id, std::string_view user_id,
                            std::vector<T_Approval_Row>& rows) {
  rows.clear();
  // Every user's rights are read: a dictionary's highest level is the highest granted to anybody.
  std::vector<T_Approval_Row> group, direct;
  T_Result result = 0;
  // A missing table is skipped with result still 0. A failed direct read also skips the group
  // read, so that error is the one returned.
  if (Table_Exist_By_Name(session_id, "S_CLOSE_USER_DICT_TBL") == 0)
    result = Read_Direct_Rows(session_id, "", direct);
  if (result == 0 && Table_Exist_By_Name(session_id, "S_CLOSE_GRP_DICT_TBL") == 0 &&
      Table_Exist_By_Name(session_id, "S_OBJ_DEF_DETAIL_TBL") == 0)
    result = Read_Group_Rows(session_id, "", group);
  // The highest level is worked out per kind before the user filter: with group grants up to 2 and
  // direct ones up to 3 for a dictionary, its group rows carry 2 and its direct rows 3. Filtering
  // first would give the user's own highest level instead.
  for (std::vector<T_Approval_Row>* kind : {&group, &direct}) {
    std::map<std::string, int> max_level;
    for (const T_Approval_Row& r : *kind)
      max_level[r.Dict_Id] = std::max(max_level[r.Dict_Id], r.Close_Level);
    for (T_Approval_Row& r : *kind) {
      r.Max_Level = max_level[r.Dict_Id];
      if (user_id.empty() || r.User_Id == user_id) rows.push_back(r);
    }
  }
  // Stable, so rows with equal keys keep the order they were added in, group before direct.
  std::stable_sort(rows.begin(), rows.end(), [](const T_Approval_Row& a, const T_Approval_Row& b) {
    return std::tie(a.User_Id, a.Dict_Id, a.Data_User_Id) < std::tie(b.User_Id, b.Dict_Id, b.Data_User_Id);
  });
  return result;
}

t_user_approve_type Rows_User_Approve_Type(const std::vector<T_Approval_Row>& rows, std::string_view dict_id,
                                           std::string_view user_id) {
  t_user_approve_type type = t_user_approve_type::uatNone;
  for (const T_Approval_Row& r : rows) {
    if (r.User_Id != user_id || r.Dict_Id != dict_id) continue;
    // A "T" grant wins wherever it stands in the list, so it returns at once, while an ordinary
    // match is only noted and the search goes on.
    if (r.Data_User_Id == "NO" && r.Approve_Type == "T") return t_user_approve_type::uatTrans;
    type = t_user_approve_type::uatApprove;
  }
  return type;
}

// With a direct level 1 and a group level 3 over owner A, owner A gives 3, owner B gives 1 and a
// blank owner gives 3; a max_level of 2 cuts each 3 to 2. A "T" grant gives max_level only for a
// blank owner; for a named one its row counts by its Close_Level.
int Rows_User_Close_Level(const std::vector<T_Approval_Row>& rows, std::string_view dict_id,
                          std::string_view user_id, std::string_view owner_id, int max_level) {
  const std::string owner = Trim_Text(owner_id);
  if (owner.empty() && Rows_User_Approve_Type(rows, dict_id, user_id) == t_user_approve_type::uatTrans)
    return max_level;
  int level = 0;
  for (const T_Approval_Row& r : rows)
    if (r.User_Id == user_id && r.Dict_Id == dict_id &&
        (owner.empty() || r.Data_User_Id == "NO" || r.Data_User_Id == owner))
      level = std::max(level, r.Close_Level);
  return std::min(level, max_level);
}

t_user_approve_type Read_User_Approve_Type(std::string_view session_id, std::string_view dict_id,
                                           std::string_view user_id) {
  if (Load_Dict_Max_Close_Level(session_id, dict_id) <= 0) return t_user_approve_type::uatNone;
  std::vector<T_Approval_Row> rows;
  // The read's result is not looked at: a failure leaves fewer rows, which can only lower the
  // right found.
  Read_Approval_Rows(session_id, user_id, rows);
  return Rows_User_Approve_Type(rows, Trim_Text(dict_id), user_id);
}

int Read_User_Close_Level(std::string_view session_id, std::string_view dict_id, std::string_view user_id,
                          std::string_view owner_id) {
  const int max_level = Load_Dict_Max_Close_Level(session_id, dict_id);
  if (max_level <= 0) return 0;
  std::vector<T_Approval_Row> rows;
  Read_Approval_Rows(session_id, user_id, rows);
  return Rows_User_Close_Level(rows, Trim_Text(dict_id), user_id, owner_id, max_level);
}

// A blank id gives 0, which the callers take as no approval rule.
int Load_Dict_Max_Close_Level(std::string_view session_id, std::string_view dict_id) {
  if (Trim_Text(dict_id).empty()) return 0;
  return get_dict_close_level(Trim_Text(dict_id));
}

T_Result Check_Rec_Approved(std::string_view session_id, std::string_view dict_id, const O_Flds& record) {
  const int max_level = Load_Dict_Max_Close_Level(session_id, dict_id);
  if (max_level <= 0) return 0;
  const std::string level_text = Trim_Text(record.Name_AsText("CLOSE_LEVEL"));
  // Both fields must be empty for this exemption. A CLOSE_LEVEL of "0" is not empty and goes on to
  // the comparison, as does an empty level in a dictionary of another approval type, where it
  // counts as 0.
  if (level_text.empty() && Trim_Text(record.Name_AsText("S_APPROVED")).empty())
    if (const O_Dict* dict = get_session_dict(session_id, Trim_Text(dict_id));
        dict && (dict->approve_type == t_dict_approve_type::datTransOn ||
                 dict->approve_type == t_dict_approve_type::datTransOff))
      return 0;
  const long double level = level_text.empty() ? 0 : Str2Num(level_text);
  return level < max_level ? REC_NOT_APPROVED : 0;
}

// A row read without the CLOSE_LEVEL column is treated like one with an empty level.
int Stored_Close_Level(const O_Flds& row) {
  const O_Fld* level = row.Fld_Is_Exist("CLOSE_LEVEL");
  const std::string text = level ? Trim_Text(level->AsText()) : std::string();
  return text.empty() ? 0 : static_cast<int>(Str2Num(text));
}

T_Result Check_Stored_Close_Level(std::string_view session_id, std::string_view dict_id, const O_Flds& stored) {
  const int max_level = Load_Dict_Max_Close_Level(session_id, dict_id);
  if (max_level <= 0) return 0;
  const int level = Stored_Close_Level(stored);
  if (level <= 0) return 0;
  // The user's level for this owner as the record's form gives it, never above the dictionary's.
  const std::string user = get_session_user_id(session_id);
  const T_Approval_Services& rights = Approval_Services();
  // The type is asked first because the default user_close_level, given an owner, does not raise a
  // "T" user to max_level.
  int user_level = rights.user_approve_type(session_id, dict_id, user) == t_user_approve_type::uatTrans
                       ? max_level
                       : rights.user_close_level(session_id, dict_id, user, Trim_Text(stored.Name_AsText("USER_ID")));
  // An installed service may answer above the dictionary's number of levels, so the cap is applied
  // again here.
  user_level = std::min(user_level, max_level);
  if (level <= user_level) return 0;
  // With 3 levels and a user at 1, a row at 1 passes, one at 2 gives REC_NOT_APPROVED and one at 3
  // gives REC_CLOSED_BY_LEVEL.
  return level >= max_level ? REC_CLOSED_BY_LEVEL : REC_NOT_APPROVED;
}

// A stored record at level 1 of 3 reads "Existing Record 1/3"; a new one under datTransOn reads
// "New Record On-0/3". Without levels the text ends after the blank.
T_Record_State_Text Record_State_Text(bool exists, int record_level, int max_level,
                                      t_dict_approve_type in_force) {
  std::string levels;
  if (max_level > 0) {
    levels = std::to_string(record_level) + "/" + std::to_string(max_level);
    if (!exists || record_level == 0) {
      if (in_force == t_dict_approve_type::datTransOn)
        levels = "On-" + levels;
      else if (in_force == t_dict_approve_type::datTransOff)
        levels = "Off-" + levels;
    }
  }
  if (exists) return {"سجل موجود " + levels, "Existing Record " + levels};
  return {"سجل جديد " + levels, "New Record " + levels};
}

}  // namespace zyl
