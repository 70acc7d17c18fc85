/*
 * Works out how many approval levels a dictionary's records need, how far a user may approve,
 * whether a record has passed every level, and the footer text for that state. The count from
 * Load_Dict_Max_Close_Level gates the rights and record checks: at 0 they grant nothing and refuse
 * nothing before a rights table is read. User rights come from direct rows and then from approval
 * groups, through one query helper. A shared set of replaceable services offers the rights
 * functions, and its empty entries fall back to the ones here.
 */
#include "forms/approvals.h"

#include <algorithm>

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

T_Approval_Services& Installed() {
  static T_Approval_Services services;
  return services;
}

// A lookup result of 0 means the table is there. Callers test this first, so a database without
// the approval tables gives no right instead of a failing statement.
bool Level_Tables_Exist(std::string_view session_id, std::initializer_list<std::string_view> tables) {
  for (std::string_view t : tables)
    if (Table_Exist_By_Name(session_id, t) != 0) return false;
  return true;
}

// Runs the program's own statement with bound values; each row's first column to the callback.
template <class Each>
void For_Rows(std::string_view session_id, const std::string& sql, const T_Bound_Values& bound, Each each) {
  O_Query q;
  // A failed statement calls back for no row, so callers keep their starting value, uatNone or
  // level 0.
  if (Run_Sql(session_id, {sql}, nullptr, nullptr, &q, false, nullptr, &bound) != 0) return;
  for (; !q.Eof(); q.Next()) each(q);
  q.Close();
}

}  // namespace

// Replaces the whole set, so an entry left empty here returns to its default at the next
// Approval_Services call.
void Set_Approval_Services(T_Approval_Services services) { Installed() = std::move(services); }

// Fills empty entries on each call and returns the shared set by reference, so a later
// Set_Approval_Services shows through references already held. The default send_request sends
// nothing and reports 0.
const T_Approval_Services& Approval_Services() {
  T_Approval_Services& s = Installed();
  if (!s.user_approve_type) s.user_approve_type = Read_User_Approve_Type;
  if (!s.user_close_level) s.user_close_level = Read_User_Close_Level;
  if (!s.send_request)
    s.send_request = [](std::string_view, std::string_view, int, std::string_view, std::string_view) {
      return T_Result{0};
    };
  return s;
}

t_user_approve_type Read_User_Approve_Type(std::string_view session_id, std::string_view dict_id,
                                           std::string_view user_id) {
  if (Load_Dict_Max_Close_Level(session_id, dict_id) <= 0) return t_user_approve_type::uatNone;
  if (!Level_Tables_Exist(session_id, {"S_CLOSE_USER_DICT_TBL"})) return t_user_approve_type::uatNone;
  T_Bound_Values bound;
  const std::string sql = "Select A.APPROVE_TYPE From &S_CLOSE_USER_DICT_TBL A Where A.OWNER_COMP_ID = " +
                          Bind_Slot(bound, platform::Value(get_session_comp_id(session_id))) +
                          " And A.OWNER_USER_ID = " + Bind_Slot(bound, platform::Value(std::string(user_id))) +
                          " And A.DICT_ID = " + Bind_Slot(bound, platform::Value(Trim_Text(dict_id)));
  t_user_approve_type type = t_user_approve_type::uatNone;
  For_Rows(session_id, sql, bound, [&type](O_Query& q) {
    const std::string t = Upper_Text(Trim_Text(q.AsText("APPROVE_TYPE")));
    // A direct right without a type approves by level.
    type = t == "T" ? t_user_approve_type::uatTrans : t_user_approve_type::uatApprove;
  });
  // A direct row settles the type; the groups are asked only when there was none.
  if (type != t_user_approve_type::uatNone) return type;
  // A right through an approval group approves by level.
  return Read_User_Close_Level(session_id, dict_id, user_id, "") > 0 ? t_user_approve_type::uatApprove
                                                                      : t_user_approve_type::uatNone;
}

// Takes the highest level among the user's direct rows and approval groups, capped at the
// dictionary's number of levels. The owner narrows the group rows only; direct rows count whoever
// the owner is.
int Read_User_Close_Level(std::string_view session_id, std::string_view dict_id, std::string_view user_id,
                          std::string_view owner_id) {
  const int max_level = Load_Dict_Max_Close_Level(session_id, dict_id);
  if (max_level <= 0) return 0;
  const std::string comp = get_session_comp_id(session_id);
  const std::string dict = Trim_Text(dict_id);
  const std::string owner = Trim_Text(owner_id);
  int level = 0;
  const auto take = [&level](O_Query& q) {
    level = std::max(level, static_cast<int>(Str2Num(Trim_Text(q.AsText("CLOSE_LEVEL")))));
  };
  bool trans = false;
  if (Level_Tables_Exist(session_id, {"S_CLOSE_USER_DICT_TBL"})) {
    T_Bound_Values bound;
    const std::string sql = "Select A.CLOSE_LEVEL, A.APPROVE_TYPE From &S_CLOSE_USER_DICT_TBL A Where A.OWNER_COMP_ID = " +
                            Bind_Slot(bound, platform::Value(comp)) + " And A.OWNER_USER_ID = " +
                            Bind_Slot(bound, platform::Value(std::string(user_id))) + " And A.DICT_ID = " +
                            Bind_Slot(bound, platform::Value(dict));
    For_Rows(session_id, sql, bound, [&](O_Query& q) {
      take(q);
      if (Upper_Text(Trim_Text(q.AsText("APPROVE_TYPE"))) == "T") trans = true;
    });
  }
  // Without an owner, an APPROVE_TYPE of T gives the full number of levels and spares the group
  // query; with one, the level still comes from the rows.
  if (trans && owner.empty()) return max_level;
  if (Level_Tables_Exist(session_id, {"S_CLOSE_GRP_DICT_TBL", "S_OBJ_DEF_DETAIL_TBL"})) {
    // The user's approval groups' levels over object groups; with an owner, only the groups he is in.
    T_Bound_Values bound;
    std::string sql =
        "Select G.CLOSE_LEVEL From &S_CLOSE_GRP_DICT_TBL G, &S_OBJ_DEF_DETAIL_TBL P Where G.COMP_ID = " +
        Bind_Slot(bound, platform::Value(comp)) + " And G.DICT_ID = " + Bind_Slot(bound, platform::Value(dict)) +
        " And G.BASE_DICT_ID = " + Bind_Slot(bound, platform::Value(std::string("S_APPROVE_GRP"))) +
        " And P.COMP_ID = G.COMP_ID And P.BASE_DICT_ID = G.BASE_DICT_ID And P.BASE_DICT_VAL = G.BASE_DICT_VAL" +
        " And P.DETAIL_DICT_ID = " + Bind_Slot(bound, platform::Value(std::string("S_USER"))) +
        " And P.DETAIL_DICT_VAL = " + Bind_Slot(bound, platform::Value(std::string(user_id)));
    // G.DETAIL_DICT_VAL names the object group the level covers; Exists tests the owner's
    // membership without multiplying the rows.
    if (!owner.empty())
      sql += " And Exists (Select 1 From &S_OBJ_DEF_DETAIL_TBL O Where O.COMP_ID = G.COMP_ID" +
             std::string(" And O.BASE_DICT_ID = ") + Bind_Slot(bound, platform::Value(std::string("S_DICT_OBJ_GRP"))) +
             " And O.BASE_DICT_VAL = G.DETAIL_DICT_VAL And O.DETAIL_DICT_ID = " +
             Bind_Slot(bound, platform::Value(std::string("S_USER"))) +
             " And O.DETAIL_DICT_VAL = " + Bind_Slot(bound, platform::Value(owner)) + ")";
    For_Rows(session_id, sql, bound, take);
  }
  // Rows of 2 and 5 under a maximum of 4 give 4; without a row the result is 0.
  return std::min(level, max_level);
}

int Load_Dict_Max_Close_Level(std::string_view session_id, std::string_view dict_id) {
  if (Trim_Text(dict_id).empty()) return 0;
  return get_dict_close_level(Trim_Text(dict_id));
}

T_Result Check_Rec_Approved(std::string_view session_id, std::string_view dict_id, const O_Flds& record) {
  const int max_level = Load_Dict_Max_Close_Level(session_id, dict_id);
  if (max_level <= 0) return 0;
  const std::string level_text = Trim_Text(record.Name_AsText("CLOSE_LEVEL"));
  // Both fields must be empty for the exemption: a CLOSE_LEVEL of "0" is text, so that record goes
  // on to the comparison and is refused.
  if (level_text.empty() && Trim_Text(record.Name_AsText("S_APPROVED")).empty())
    if (const O_Dict* dict = get_session_dict(session_id, Trim_Text(dict_id));
        dict && (dict->approve_type == t_dict_approve_type::datTransOn ||
                 dict->approve_type == t_dict_approve_type::datTransOff))
      return 0;
  // An empty level counts as 0. With three levels, 2 gives REC_NOT_APPROVED and 3 gives 0.
  const long double level = level_text.empty() ? 0 : Str2Num(level_text);
  return level < max_level ? REC_NOT_APPROVED : 0;
}

// With three levels under datTransOn, a new record at level 0 reads "New Record On-0/3" and an
// existing one at level 1 reads "Existing Record 1/3". Without levels the text ends in the space
// after "Record".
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
