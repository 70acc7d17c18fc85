/*
 * Reads and replaces the lists that say which user or group approves a dictionary's documents up
 * to which level, and keeps the groups themselves. A save checks the admin right, brings the
 * tables' columns up to date, validates the whole list and only then replaces the stored rows
 * through Replace_Rows in one unit of work. The structure changes come first because they are made
 * outside that unit. After a successful save of levels, Levels_Saved refreshes the level counts
 * held in memory. Users' levels can be edited from two sides, per dictionary or per user, and both
 * sides write the same table.
 */
#include "admin/approval_levels.h"

#include <functional>
#include <memory>

#include "admin/security_admin.h"
#include "database/query.h"
#include "database/records.h"
#include "database/schema.h"
#include "database/table_registry.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "database/system_tables.h"
#include "database/table_schema_ops.h"
#include "dictionary/basic_class.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/dict_rows.h"
#include "dictionary/login.h"
#include "dictionary/users.h"
#include "foundation/basic_session.h"
#include "foundation/messages.h"
#include "foundation/text.h"

namespace zyl {

namespace {

// Users' levels are matched by OWNER_COMP_ID, groups' levels by COMP_ID. A condition written for
// one table does not fit the other.
constexpr std::string_view kUserLevels = "S_CLOSE_USER_DICT_TBL";
constexpr std::string_view kGroupLevels = "S_CLOSE_GRP_DICT_TBL";

// The columns that say whose levels a row holds (the standard COMP_ID, USER_ID and MODULE_ID name the
// row's writer), declared here and added to a location made before they were.
const T_Strings kUser_Level_Columns = {"OWNER_COMP_ID;C;20", "OWNER_USER_ID;C;50", "OWNER_MODULE_ID;C;20"};
// In a group's level row the BASE_ pair holds the approval group and the DETAIL_ pair the object
// group it is combined with, whose value may be empty.
const T_Strings kGroup_Level_Columns = {"BASE_DICT_ID;C;50", "BASE_DICT_VAL;C;100", "DETAIL_DICT_ID;C;50",
                                        "DETAIL_DICT_VAL;C;100"};

// Both kinds of group share these two tables and are told apart by BASE_DICT_ID. The first holds
// one row with the names per group, the second one row per member.
constexpr std::string_view kObjGroups = "S_OBJ_DEF_TBL";
constexpr std::string_view kObjMembers = "S_OBJ_DEF_DETAIL_TBL";
const T_Strings kObj_Group_Columns = {"BASE_DICT_ID;C;50", "BASE_DICT_VAL;C;100", "ANAME;C;200", "LNAME;C;200"};

// The schemas must be declared before columns are added. The groups' table is tried only when the
// users' table succeeded, so the first failure is the one returned.
T_Result Ensure_Level_Columns(std::string_view session_id) {
  Declare_Approval_Level_Columns();
  T_Result result = Add_Table_Columns(session_id, kUserLevels, kUser_Level_Columns);
  if (result == 0) result = Add_Table_Columns(session_id, kGroupLevels, kGroup_Level_Columns);
  return result;
}

// The groups' own table had no declared columns before: a location made then may lack it or its
// columns, which its declaration brings (outside any unit of work).
T_Result Ensure_Group_Table(std::string_view session_id) {
  // This call also registers the schema that Get_Table_Schema looks up below; without it the
  // lookup could find nothing and give -1173.
  if (const T_Result r = Ensure_Level_Columns(session_id); r != 0) return r;
  O_Table_Info* table = Get_Table_Info(session_id, kObjGroups);
  const T_Table_Schema* schema = Get_Table_Schema(kObjGroups);
  if (table == nullptr || schema == nullptr) return -1173;
  return Prepare_Table(session_id, *table, *schema);
}

// The two kinds of group kept in kObjGroups: those that approve and those that gather objects.
// Other ids are refused before they reach a condition or a row.
bool Group_Kind(std::string_view base_dict_id) {
  return base_dict_id == "S_APPROVE_GRP" || base_dict_id == "S_DICT_OBJ_GRP";
}

// The group exists when the code read back equals the one asked for, both trimmed. The comparison
// is case-sensitive, so a code must be given as it was stored. Callers leave out empty codes
// before asking.
bool Group_Exists(std::string_view session_id, std::string_view base_dict_id, std::string_view id) {
  return Trim_Text(Get_Rec_Fld_Text(session_id, kObjGroups, "COMP_ID;BASE_DICT_ID;BASE_DICT_VAL", "BASE_DICT_VAL",
                                    get_session_comp_id(session_id) + ";" + std::string(base_dict_id) + ";" +
                                        Trim_Text(id))) == Trim_Text(id);
}

// Selects one group of the running company. The groups' table and the members' table both have
// these three columns, so the same text serves to read, replace and delete in either.
std::string Group_Condition(std::string_view session_id, std::string_view base_dict_id, std::string_view id) {
  return "COMP_ID = " + Sql_Literal(get_session_comp_id(session_id)) + " And BASE_DICT_ID = " +
         Sql_Literal(base_dict_id) + " And BASE_DICT_VAL = " + Sql_Literal(Trim_Text(id));
}

// Accepts an empty level, meaning none, or a single digit from 1 to 9. " 3 " passes after
// trimming, while "0", "10" and "2.5" are refused.
bool Valid_Level(std::string_view level) {
  const std::string l = Trim_Text(level);
  return l.empty() || (l.size() == 1 && l[0] >= '1' && l[0] <= '9');
}

// A stored level as its text: an empty or zero column reads as no level.
std::string Level_Text(std::string text) {
  // The column is numeric and may come back with decimals, so the text is cut at the dot before
  // the test for zero: "3.00" gives "3", and "0.00" gives "0" and then an empty text.
  text = Trim_Text(text);
  if (const auto dot = text.find('.'); dot != std::string::npos) text.resize(dot);
  return text == "0" ? std::string() : text;
}

// An empty level adds no CLOSE_LEVEL field to the row, and Level_Text turns such a column back
// into an empty text on loading. Call it only after Valid_Level has passed the text, since
// std::stold throws on text that is not a number.
void Put_Level(O_Flds& row, std::string_view level) {
  if (!Trim_Text(level).empty()) row.Add_Num_Fld("CLOSE_LEVEL", std::stold(Trim_Text(level)));
}

using T_Rows = std::vector<std::unique_ptr<O_Flds>>;

// Replaces the rows the condition selects by the records, in one unit of work that stops at the first
// failure; `after` runs inside it once the rows are written.
T_Result Replace_Rows(std::string_view session_id, std::string_view module_id, std::string_view table,
                      const std::string& condition, T_Rows& rows, const std::function<T_Result()>& after = {}) {
  // The old rows go first so that the new ones cannot meet them. Once a step fails the remaining
  // records are skipped, and the rollback brings the deleted rows back. An empty list of records
  // is a plain deletion, and `after` still runs.
  T_Session_Transaction work(session_id);
  if (!work.started()) return work.start_result();
  T_Result result = Delete_Recs_Where(session_id, table, condition);
  for (auto& row : rows)
    if (result == 0) result = Add_Rec(session_id, module_id, table, *row);
  if (result == 0 && after) result = after();
  if (result != 0) {
    work.Rollback(result);
    return result;
  }
  return work.Commit();
}

// The voucher dictionary whose levels are kept: its master table gets CLOSE_LEVEL and S_APPROVED
// first (a change of the table's structure, made outside the unit of work). Nil when unknown.
O_Dict* Level_Dict(std::string_view session_id, std::string_view dict_id, T_Result& result) {
  // A null return leaves the reason in `result`: -1225 for an unknown dictionary, otherwise the
  // failure of adding the columns. A dictionary without a master table is returned as it is, with
  // nothing to add.
  O_Dict* dict = get_session_dict(session_id, dict_id);
  result = dict == nullptr ? -1225 : 0;
  if (dict != nullptr && !Trim_Text(dict->master_Table_Info_Name()).empty())
    result = Add_Close_Level_Columns(session_id, dict->master_Table_Info_Name());
  return result == 0 ? dict : nullptr;
}

// A levels list replaced: the dictionaries' level counts are read again, so that a voucher saved next
// in this program takes the levels as they now are.
T_Result Levels_Saved(std::string_view session_id, T_Result saved) {
  // The save is passed in as its result, so it has already been committed or rolled back here. A
  // failed save skips the reload and keeps its own code; a non-zero result of the reload itself
  // comes after the rows were stored.
  if (saved != 0) return saved;
  return Reload_Dict_Close_Levels(session_id);
}

// The text is registered on the first refusal, just before the code is returned, so that it can be
// shown. The flag keeps later refusals from registering it again.
void Add_Level_Messages() {
  static bool added = false;
  if (added) return;
  added = true;
  Add_Sys_Message(APPROVAL_LEVELS_ON_MAIN_DICT, "مستويات الإعتماد تعرف على المستند الرئيسي وليس على نوعه",
                  "Approval levels are set on the main document, not on one of its types");
}

// Levels kept on a dictionary that only numbers another voucher dictionary's documents (a voucher
// type's own dictionary) would never apply: those documents are approved under the main one.
T_Result Check_Approving_Dict(std::string_view session_id, std::string_view dict_id) {
  // An unknown dictionary passes here, because Approving_Dict_Id returns its own id for it. Saves
  // made for one dictionary then meet -1225 in Level_Dict.
  if (Approving_Dict_Id(session_id, dict_id) == Trim_Upper(dict_id)) return 0;
  Add_Level_Messages();
  return APPROVAL_LEVELS_ON_MAIN_DICT;
}

}  // namespace

// Goes up one step at most. With a dictionary SALE_A whose Master_Dict_Id is SALE, the answer is
// SALE if the session knows SALE and it is a voucher dictionary. If SALE is unknown, is not a
// voucher or is the dictionary itself, the answer stays SALE_A. The id comes back trimmed and in
// upper case, so compare it with an id treated the same way.
std::string Approving_Dict_Id(std::string_view session_id, std::string_view dict_id) {
  const std::string id = Trim_Upper(dict_id);
  const O_Dict* dict = get_session_dict(session_id, id);
  if (dict == nullptr || Trim_Text(dict->Master_Dict_Id).empty()) return id;
  const std::string master_id = Trim_Upper(dict->Master_Dict_Id);
  const O_Dict* master = get_session_dict(session_id, master_id);
  return master != nullptr && master_id != id && master->Status == T_Dict_Status::dtVoucher ? master_id : id;
}

T_Result Prepare_Obj_Group_Table(std::string_view session_id) { return Ensure_Group_Table(session_id); }

// Runs again on each load and save through Ensure_Level_Columns, so it must stay repeatable. The
// last argument names the columns that identify a group, the same ones Group_Exists searches by.
void Declare_Approval_Level_Columns() {
  Register_Table_Schema(kUserLevels, kUser_Level_Columns);
  Register_Table_Schema(kGroupLevels, kGroup_Level_Columns);
  Register_Table_Schema(kObjGroups, kObj_Group_Columns, {{"COMP_ID", "BASE_DICT_ID", "BASE_DICT_VAL"}});
}

// Expects an empty text for no level, as Level_Text gives it: "" becomes "No Level" and "3"
// becomes "Level 3", but "0" would become "Level 0".
std::string Approval_Level_Caption(std::string_view level, T_Language language) {
  const std::string l = Trim_Text(level);
  const bool arabic = language == T_Language::ARABIC;
  if (l.empty()) return arabic ? "بدون" : "No Level";
  return (arabic ? "المستوى " : "Level ") + l;
}

// The list is cleared before the checks, so a refused or failed call does not leave the rows of an
// earlier dictionary. Rows of all owner modules are read, as Save_Dict_User_Levels also replaces
// them whatever their module.
T_Result Load_Dict_User_Levels(std::string_view session_id, std::string_view dict_id, std::vector<T_User_Level>& rows) {
  rows.clear();
  if (const T_Result refused = check_admin_form(session_id); refused != 0) return refused;
  if (const T_Result r = Ensure_Level_Columns(session_id); r != 0) return r;
  O_Query q;
  q.SQL = {"Select A.OWNER_USER_ID,A.CLOSE_LEVEL,A.APPROVE_TYPE", "From &" + std::string(kUserLevels) + " A",
           "Where A.OWNER_COMP_ID = " + Sql_Literal(get_session_comp_id(session_id)),
           "And A.DICT_ID = " + Sql_Literal(dict_id), "Order By A.OWNER_USER_ID"};
  if (const T_Result r = q.Open_Query(session_id); r != 0) return r;
  for (q.First(); !q.Eof(); q.Next()) {
    T_User_Level row{q.AsText_trim("OWNER_USER_ID"), Level_Text(q.AsText_trim("CLOSE_LEVEL")),
                     q.AsText_trim("APPROVE_TYPE")};
    // Rows written by Save_User_Dict_Levels carry no approval type, and they read as "L", the same
    // default the save below applies.
    if (row.approve_type.empty()) row.approve_type = "L";
    rows.push_back(std::move(row));
  }
  return 0;
}

// Replaces the levels of all users on one dictionary in the running company. Rows the caller
// leaves out are therefore removed, and the rows written all take `module_id` as their owner
// module.
T_Result Save_Dict_User_Levels(std::string_view session_id, std::string_view module_id, std::string_view dict_id,
                               const std::vector<T_User_Level>& rows, t_dict_approve_type approve_type) {
  if (const T_Result refused = check_admin_form(session_id); refused != 0) return refused;
  if (const T_Result r = Ensure_Level_Columns(session_id); r != 0) return r;
  T_Strings users;
  for (const T_User_Level& r : rows) {
    if (!Valid_Level(r.level)) return INVALID_APPROVAL_LEVEL;
    users.push_back(r.user_id);
  }
  if (const T_Result r = Check_No_Duplicates(users); r != 0) return r;
  // Comes before Level_Dict so that a voucher type's own dictionary is refused before its master
  // table is given new columns.
  if (const T_Result r = Check_Approving_Dict(session_id, dict_id); r != 0) return r;
  T_Result found = 0;
  O_Dict* dict = Level_Dict(session_id, dict_id, found);
  if (dict == nullptr) return found;
  const std::string comp = get_session_comp_id(session_id);
  T_Rows records;
  for (const T_User_Level& r : rows) {
    if (Trim_Text(r.user_id).empty()) continue;
    auto& row = *records.emplace_back(std::make_unique<O_Flds>());
    row.Add_Text_Fld("OWNER_COMP_ID", comp);
    row.Add_Text_Fld("OWNER_USER_ID", Trim_Text(r.user_id));
    row.Add_Text_Fld("DICT_ID", dict_id);
    row.Add_Text_Fld("OWNER_MODULE_ID", module_id);
    Put_Level(row, r.level);
    row.Add_Text_Fld("APPROVE_TYPE", r.approve_type.empty() ? "L" : r.approve_type);
  }
  // An empty list leaves the dictionary's approval type as it was.
  return Levels_Saved(session_id,
                      Replace_Rows(session_id, module_id, kUserLevels,
                                   "OWNER_COMP_ID = " + Sql_Literal(comp) + " And DICT_ID = " + Sql_Literal(dict_id),
                                   records, [&]() -> T_Result {
                                     // Tests the caller's list and not the records built from it.
                                     // Saving the definition inside the unit of work means that a
                                     // failure here also undoes the new levels.
                                     if (rows.empty()) return 0;
                                     dict->approve_type = approve_type;
                                     return save_dict_def(session_id, module_id, *dict);
                                   }));
}

// The per-user view of the table that Load_Dict_User_Levels reads per dictionary. It is limited to
// one owner module, and the approval type is not part of it.
T_Result Load_User_Dict_Levels(std::string_view session_id, std::string_view module_id, std::string_view user_id,
                               std::vector<T_Dict_Level>& rows) {
  rows.clear();
  if (const T_Result refused = check_admin_form(session_id); refused != 0) return refused;
  if (const T_Result r = Ensure_Level_Columns(session_id); r != 0) return r;
  O_Query q;
  q.SQL = {"Select A.DICT_ID,A.CLOSE_LEVEL", "From &" + std::string(kUserLevels) + " A",
           "Where A.OWNER_COMP_ID = " + Sql_Literal(get_session_comp_id(session_id)),
           "And A.OWNER_MODULE_ID = " + Sql_Literal(module_id), "And A.OWNER_USER_ID = " + Sql_Literal(user_id),
           "Order By A.DICT_ID"};
  if (const T_Result r = q.Open_Query(session_id); r != 0) return r;
  for (q.First(); !q.Eof(); q.Next())
    rows.push_back({q.AsText_trim("DICT_ID"), Level_Text(q.AsText_trim("CLOSE_LEVEL"))});
  return 0;
}

// Replaces one user's levels within one module; the user's rows under other modules stay. A row
// without a level is still written, so the dictionary remains in the user's list when it is loaded
// again.
T_Result Save_User_Dict_Levels(std::string_view session_id, std::string_view module_id, std::string_view user_id,
                               const std::vector<T_Dict_Level>& rows) {
  if (const T_Result refused = check_admin_form(session_id); refused != 0) return refused;
  if (const T_Result r = Ensure_Level_Columns(session_id); r != 0) return r;
  T_Strings dicts;
  for (const T_Dict_Level& r : rows) {
    if (!Valid_Level(r.level)) return INVALID_APPROVAL_LEVEL;
    dicts.push_back(r.dict_id);
  }
  if (const T_Result r = Check_No_Duplicates(dicts); r != 0) return r;
  // Only rows that really set a level are checked. A voucher type's own dictionary may stay in the
  // list with an empty level.
  for (const T_Dict_Level& r : rows)
    if (!Trim_Text(r.dict_id).empty() && !Trim_Text(r.level).empty())
      if (const T_Result refused = Check_Approving_Dict(session_id, r.dict_id); refused != 0) return refused;
  const std::string comp = get_session_comp_id(session_id);
  T_Rows records;
  for (const T_Dict_Level& r : rows) {
    if (Trim_Text(r.dict_id).empty()) continue;
    auto& row = *records.emplace_back(std::make_unique<O_Flds>());
    row.Add_Text_Fld("OWNER_COMP_ID", comp);
    row.Add_Text_Fld("OWNER_USER_ID", user_id);
    row.Add_Text_Fld("OWNER_MODULE_ID", module_id);
    // Stored in upper case, the form in which Check_Approving_Dict compared it.
    row.Add_Text_Fld("DICT_ID", Trim_Upper(r.dict_id));
    Put_Level(row, r.level);
  }
  return Levels_Saved(session_id,
                      Replace_Rows(session_id, module_id, kUserLevels,
                                   "OWNER_COMP_ID = " + Sql_Literal(comp) + " And OWNER_MODULE_ID = " +
                                       Sql_Literal(module_id) + " And OWNER_USER_ID = " + Sql_Literal(user_id),
                                   records));
}

T_Result Load_Dict_Group_Levels(std::string_view session_id, std::string_view dict_id,
                                std::vector<T_Group_Level>& rows) {
  rows.clear();
  if (const T_Result refused = check_admin_form(session_id); refused != 0) return refused;
  if (const T_Result r = Ensure_Level_Columns(session_id); r != 0) return r;
  O_Query q;
  q.SQL = {"Select A.BASE_DICT_VAL,A.CLOSE_LEVEL,A.DETAIL_DICT_VAL", "From &" + std::string(kGroupLevels) + " A",
           "Where A.COMP_ID = " + Sql_Literal(get_session_comp_id(session_id)),
           "And A.DICT_ID = " + Sql_Literal(dict_id), "Order By A.BASE_DICT_VAL,A.DETAIL_DICT_VAL"};
  if (const T_Result r = q.Open_Query(session_id); r != 0) return r;
  for (q.First(); !q.Eof(); q.Next())
    rows.push_back({q.AsText_trim("BASE_DICT_VAL"), Level_Text(q.AsText_trim("CLOSE_LEVEL")),
                    q.AsText_trim("DETAIL_DICT_VAL")});
  return 0;
}

// Replaces all group levels of one dictionary. The level of every row is checked first, even where
// the approval group is empty, although such rows are then left out.
T_Result Save_Dict_Group_Levels(std::string_view session_id, std::string_view dict_id,
                                const std::vector<T_Group_Level>& rows) {
  if (const T_Result refused = check_admin_form(session_id); refused != 0) return refused;
  if (const T_Result r = Ensure_Level_Columns(session_id); r != 0) return r;
  for (const T_Group_Level& r : rows)
    if (!Valid_Level(r.level)) return INVALID_APPROVAL_LEVEL;
  // The existence checks below read the groups' own table, so it has to be there with its columns
  // before the loop.
  if (const T_Result r = Ensure_Group_Table(session_id); r != 0) return r;
  for (const T_Group_Level& r : rows) {
    if (Trim_Text(r.approve_group).empty()) continue;
    // The approval group must exist, while the object group may be left empty and is looked up
    // only when given. One unknown code refuses the whole list before anything is replaced.
    if (!Group_Exists(session_id, "S_APPROVE_GRP", r.approve_group) ||
        (!Trim_Text(r.object_group).empty() && !Group_Exists(session_id, "S_DICT_OBJ_GRP", r.object_group)))
      return CODE_NOT_EXIST;
  }
  if (const T_Result r = Check_Approving_Dict(session_id, dict_id); r != 0) return r;
  T_Result found = 0;
  if (Level_Dict(session_id, dict_id, found) == nullptr) return found;
  const std::string comp = get_session_comp_id(session_id);
  T_Rows records;
  for (const T_Group_Level& r : rows) {
    if (Trim_Text(r.approve_group).empty()) continue;
    auto& row = *records.emplace_back(std::make_unique<O_Flds>());
    row.Add_Text_Fld("COMP_ID", comp);
    row.Add_Text_Fld("DICT_ID", dict_id);
    row.Add_Text_Fld("BASE_DICT_ID", "S_APPROVE_GRP");
    row.Add_Text_Fld("BASE_DICT_VAL", Trim_Text(r.approve_group));
    Put_Level(row, r.level);
    row.Add_Text_Fld("DETAIL_DICT_ID", "S_DICT_OBJ_GRP");
    row.Add_Text_Fld("DETAIL_DICT_VAL", Trim_Text(r.object_group));
  }
  return Levels_Saved(session_id, Replace_Rows(session_id, "00", kGroupLevels,
                                               "COMP_ID = " + Sql_Literal(comp) + " And DICT_ID = " + Sql_Literal(dict_id),
                                               records));
}

// The group is reset first, so a failure never shows an earlier one. Members are read only once
// the group's own row is found; if that second query fails, the names are filled and the users are
// not.
T_Result Load_Obj_Group(std::string_view session_id, std::string_view base_dict_id, std::string_view id,
                        T_Obj_Group& group) {
  group = T_Obj_Group{};
  if (!Group_Kind(base_dict_id)) return -1225;
  if (const T_Result r = Ensure_Group_Table(session_id); r != 0) return r;
  O_Query q;
  q.SQL = {"Select A.BASE_DICT_VAL,A.ANAME,A.LNAME From &" + std::string(kObjGroups) + " A",
           "Where " + Group_Condition(session_id, base_dict_id, id)};
  if (const T_Result r = q.Open_Query(session_id); r != 0) return r;
  if (q.Eof()) return CODE_NOT_EXIST;
  group.id = q.AsText_trim("BASE_DICT_VAL");
  group.aname = q.AsText_trim("ANAME");
  group.lname = q.AsText_trim("LNAME");
  O_Query members;
  members.SQL = {"Select A.DETAIL_DICT_VAL From &" + std::string(kObjMembers) + " A",
                 "Where " + Group_Condition(session_id, base_dict_id, id),
                 "And A.DETAIL_DICT_ID = " + Sql_Literal("S_USER"), "Order By A.DETAIL_DICT_VAL"};
  if (const T_Result r = members.Open_Query(session_id); r != 0) return r;
  for (members.First(); !members.Eof(); members.Next()) group.users.push_back(members.AsText_trim("DETAIL_DICT_VAL"));
  return 0;
}

// Creates or changes a group by the same path: its row and members are deleted by code and written
// anew. Every member is checked before the first write.
T_Result Save_Obj_Group(std::string_view session_id, std::string_view base_dict_id, const T_Obj_Group& group) {
  if (const T_Result refused = check_admin_form(session_id); refused != 0) return refused;
  const std::string id = Trim_Text(group.id);
  if (!Group_Kind(base_dict_id) || id.empty()) return -1225;
  if (const T_Result r = Ensure_Group_Table(session_id); r != 0) return r;
  T_Strings users;
  for (const std::string& user : group.users) {
    const std::string u = Trim_Text(user);
    if (u.empty()) continue;
    // `users` holds upper-case ids only for this comparison, so "Ali" and "ALI" count as the same
    // user. The members are stored trimmed but in the case they were given.
    if (Index_Of_Text(Upper_Text(u), users) >= 0) return DUPLICATED_DATA;
    O_User found;
    found.session_id = std::string(session_id);
    found.SetId(u);
    // Loading the user is the test that the id exists; the loaded object is not used further.
    if (load_security_object(session_id, found) != 0) return CODE_NOT_EXIST;
    users.push_back(Upper_Text(u));
  }
  const std::string comp = get_session_comp_id(session_id);
  const std::string condition = Group_Condition(session_id, base_dict_id, id);
  T_Rows members;
  for (const std::string& user : group.users) {
    if (Trim_Text(user).empty()) continue;
    auto& row = *members.emplace_back(std::make_unique<O_Flds>());
    row.Add_Text_Fld("COMP_ID", comp);
    row.Add_Text_Fld("BASE_DICT_ID", base_dict_id);
    row.Add_Text_Fld("BASE_DICT_VAL", id);
    row.Add_Text_Fld("DETAIL_DICT_ID", "S_USER");
    row.Add_Text_Fld("DETAIL_DICT_VAL", Trim_Text(user));
  }
  // The group's own row, then its members, in the same unit of work.
  T_Rows head;
  auto& row = *head.emplace_back(std::make_unique<O_Flds>());
  row.Add_Text_Fld("COMP_ID", comp);
  row.Add_Text_Fld("BASE_DICT_ID", base_dict_id);
  row.Add_Text_Fld("BASE_DICT_VAL", id);
  row.Add_Text_Fld("ANAME", Trim_Text(group.aname));
  row.Add_Text_Fld("LNAME", Trim_Text(group.lname));
  // Runs as `after`, once the group's row is in place. The condition that replaced that row also
  // selects its members, and a member that cannot be added rolls the whole group back.
  return Replace_Rows(session_id, "00", kObjGroups, condition, head, [&]() -> T_Result {
    T_Result result = Delete_Recs_Where(session_id, kObjMembers, condition);
    for (auto& member : members)
      if (result == 0) result = Add_Rec(session_id, "00", kObjMembers, *member);
    return result;
  });
}

// Removes a group, its members and the level rows that name it, together or not at all.
T_Result Delete_Obj_Group(std::string_view session_id, std::string_view base_dict_id, std::string_view id) {
  if (const T_Result refused = check_admin_form(session_id); refused != 0) return refused;
  if (!Group_Kind(base_dict_id) || Trim_Text(id).empty()) return -1225;
  if (const T_Result r = Ensure_Group_Table(session_id); r != 0) return r;
  const std::string condition = Group_Condition(session_id, base_dict_id, id);
  // The column depends on the kind of group: an approval group is named in BASE_DICT_VAL, an
  // object group in DETAIL_DICT_VAL. No dictionary is given, so the group's levels go from every
  // dictionary of the company.
  const std::string levels = "COMP_ID = " + Sql_Literal(get_session_comp_id(session_id)) + " And " +
                             (base_dict_id == "S_APPROVE_GRP" ? "BASE_DICT_VAL" : "DETAIL_DICT_VAL") + " = " +
                             Sql_Literal(Trim_Text(id));
  // With no records to write, Replace_Rows only deletes the group's row and then runs the two
  // deletions below.
  T_Rows none;
  return Replace_Rows(session_id, "00", kObjGroups, condition, none, [&]() -> T_Result {
    T_Result result = Delete_Recs_Where(session_id, kObjMembers, condition);
    if (result == 0) result = Delete_Recs_Where(session_id, kGroupLevels, levels);
    return result;
  });
}

}  // namespace zyl
