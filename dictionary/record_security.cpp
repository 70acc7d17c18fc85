/*
 * Answers whether a dictionary code is barred to the session's user, builds the matching SQL
 * condition, and loads the access codes, permissions and sites these rest on. Loads write into the
 * session's dictionary entries and O_Main_Data(), and the tests then read the entries. Beside them
 * stands a failure register keyed by session id: load_user_dict_security reports its outcome
 * there, and both code tests consult it before they trust an entry's list. A load therefore has to
 * come before the tests, and a failed one turns their answer to denial instead of leaving an empty
 * list to speak.
 */
#include "dictionary/record_security.h"

#include <map>
#include <string>

#include "database/query.h"
#include "database/query_prepare.h"
#include "database/records.h"
#include "database/sql_text.h"
#include "database/table_schema_ops.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/users.h"
#include "foundation/basic_session.h"
#include "foundation/code_format.h"
#include "foundation/error_log.h"
#include "foundation/globals.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"

namespace zyl {

namespace {

constexpr std::string_view kUserAccessTbl = "S_User_Access_Tbl";
constexpr std::string_view kDictPermTbl = "S_Dict_Perm_Tbl";
constexpr std::string_view kUserSiteTbl = "S_USER_SITE_TBL";

// Types 0 and 1 are the two that give the list a meaning. For other types a recorded load failure
// is ignored too, so a dictionary that secures nothing is not denied by a failed load of all.
bool Takes_Part_In_Security(const O_Dict& dict) {
  return dict.User_Secured_Access_Type == 0 || dict.User_Secured_Access_Type == 1;
}

// The load failures of one session. A failed load of every dictionary denies them all except those
// loaded successfully one by one since; a failed load of one entry denies that entry until it loads.
struct T_Security_Failures {
  bool all_failed = false;
  T_Strings reloaded;  // ids loaded successfully one by one since the failed load of all
  T_Strings failed;    // ids whose own load failed
};

// The register lives for the whole process and is created on first use. A session without an entry
// has no remembered failure, so look-ups use find; operator[] would add an entry for every session
// asked about.
std::map<std::string, T_Security_Failures>& Failures() {
  static std::map<std::string, T_Security_Failures> failures;
  return failures;
}

void Remove_Text(T_Strings& list, std::string_view text) {
  const int index = Index_Of_Text(text, list);
  if (index >= 0) list.erase(list.begin() + index);
}

// Moves the register from one state to the next; a null dict means the load covered every
// dictionary. Example: a failed load of all sets all_failed and denies A and B. A then loads alone
// and joins reloaded, so A is judged by its list while B stays denied. If A fails again it moves
// from reloaded to failed. A later successful load of all erases the session's entry, and both are
// judged by their lists.
void Record_Load_Result(std::string_view session_id, const O_Dict* dict, T_Result result) {
  auto& failures = Failures();
  const std::string sid(session_id);
  if (result == 0) {
    auto found = failures.find(sid);
    if (found == failures.end()) return;
    if (dict == nullptr) {
      failures.erase(found);
      return;
    }
    Remove_Text(found->second.failed, dict->Id());
    // The exception list matters only while all_failed holds; without it, taking the id out of
    // failed is enough to lift the denial.
    if (found->second.all_failed) Add_If_Not_Exist(found->second.reloaded, dict->Id());
    return;
  }
  T_Security_Failures& entry = failures[sid];
  if (dict == nullptr) {
    entry.all_failed = true;
    // Earlier single loads no longer count once a newer load of all has failed, so their
    // exceptions are dropped.
    entry.reloaded.clear();
  } else {
    Add_If_Not_Exist(entry.failed, dict->Id());
    // Keeps an id from standing in both lists at once.
    Remove_Text(entry.reloaded, dict->Id());
  }
  Log_Error(session_id, "Record security of " +
                            (dict == nullptr ? std::string("every dictionary") : dict->Id()) +
                            " could not be loaded (code " + std::to_string(result) +
                            "): its codes are denied until a load succeeds");
}

// "Where " for the first condition of a select, "And " after it.
std::string Condition_Line(bool first, std::string_view column, std::string_view value) {
  return std::string(first ? "Where " : "And ") + std::string(column) + " = " + Sql_Literal(value);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Testing a code

T_Logic dict_security_load_failed(std::string_view session_id, std::string_view dict_id) {
  const auto& failures = Failures();
  const auto found = failures.find(std::string(session_id));
  if (found == failures.end()) return LOGIC_FALSE;
  const std::string id = Key_Text(dict_id);
  // The entry's own failure is tested first and decides alone; the session-wide flag counts only
  // for ids that have not been reloaded since.
  if (Index_Of_Text(id, found->second.failed) >= 0) return LOGIC_TRUE;
  return Boolean2Logic(found->second.all_failed && Index_Of_Text(id, found->second.reloaded) < 0);
}

void Forget_Dict_Security_Failures() {
  Failures().clear();
}

T_Logic code_is_secured(std::string_view session_id, std::string_view dict_id, std::string_view alt_dict_id,
                        std::string_view code) {
  // An id of blanks counts as empty, so the alternative id is used for it as well.
  const std::string_view id = Trim_Text(dict_id).empty() ? alt_dict_id : dict_id;
  if (Trim_Text(id).empty()) return LOGIC_FALSE;
  O_Dict* dict = get_session_dict(session_id, id);
  if (dict == nullptr) return LOGIC_FALSE;
  // Tested before the failure register, so a super user of the module keeps access even while the
  // loads fail.
  if (Current_User().Is_Super(dict->Module_Id) == LOGIC_TRUE) return LOGIC_FALSE;
  if (Takes_Part_In_Security(*dict) && dict_security_load_failed(session_id, dict->Id()) == LOGIC_TRUE)
    return LOGIC_TRUE;
  return dict->Code_Is_Secured(code);
}

// Builds one parenthesised condition that a caller can join with And. For type 0 with codes A and
// B in a one-level format it reads ((col Is Null Or col = s1) Or Not (col = s2 Or col = s3)),
// where s1 binds the empty text, s2 A and s3 B. For type 1 it reads ((col Is Null Or col = s1) Or
// col = s2 Or col = s3).
std::string secured_codes_condition(std::string_view session_id, std::string_view dict_id, std::string_view column,
                                    std::vector<platform::Value>& values) {
  O_Dict* dict = Trim_Text(dict_id).empty() ? nullptr : get_session_dict(session_id, dict_id);
  if (dict == nullptr || !Takes_Part_In_Security(*dict)) return {};
  if (Current_User().Is_Super(dict->Module_Id) == LOGIC_TRUE) return {};
  const std::string col(column);
  // The null test has to be explicit: in SQL a comparison with null is unknown, and so is its Not,
  // so rows without a code would otherwise drop out. The empty text is bound first, matching its
  // place at the front of the finished condition.
  const std::string no_code = "(" + col + " Is Null Or " + col + " = " + Bind_Slot(values, platform::Value(std::string())) + ")";
  if (dict_security_load_failed(session_id, dict->Id()) == LOGIC_TRUE) return no_code;
  const T_Strings& codes = dict->user_secured_codes();
  const bool denied = dict->User_Secured_Access_Type == 0;
  if (denied && codes.empty()) {
    // No condition is returned, so the empty text bound for no_code must go again; left in, it
    // would be a value without a slot in the statement.
    values.pop_back();
    return {};
  }
  // The listed codes and, in a levelled format, everything below each of them.
  std::string listed;
  for (const std::string& code : codes) {
    if (!listed.empty()) listed += " Or ";
    listed += col + " = " + Bind_Slot(values, platform::Value(code));
    // Only a code above the deepest level can have codes below it. With three levels, a code of
    // level 1 or 2 gets an equality and a Like, and a code of level 3 just the equality.
    if (dict->Format.Max_levels() >= 2 && dict->Format.Get_Level(code) < dict->Format.Max_levels())
      listed += " Or " + col + " Like " + Bind_Slot(values, platform::Value(Level_Search_Text(&dict->Format, code)));
  }
  if (denied) return "(" + no_code + " Or Not (" + listed + "))";
  // An empty list of type 1 permits no code at all, so only rows without a code remain.
  return listed.empty() ? no_code : "(" + no_code + " Or " + listed + ")";
}

// The code comes before the dictionary id here, the reverse of code_is_secured. Both are string
// views, so swapped arguments would still compile.
T_Logic code_is_accessible(std::string_view session_id, std::string_view code, std::string_view dict_id) {
  return Boolean2Logic(code_is_secured(session_id, dict_id, "", code) != LOGIC_TRUE);
}

// ---------------------------------------------------------------------------------------------
// Loading the secured codes

T_Result load_user_dict_security(O_Dict* dict, std::string_view session_id) {
  const std::string user = get_session_user_id(session_id);
  const std::string comp = get_session_comp_id(session_id);
  T_Strings& secured_ids = O_Main_Data().User_Dict_Security;
  if (dict != nullptr) {
    // Emptied before the query runs, so codes from an earlier load cannot survive. Should the
    // query then fail, the register does the denying, not the empty list.
    dict->clear_user_secured_codes();
    Add_If_Not_Exist(secured_ids, dict->Id());
  }

  O_Query query;
  query.Name = "load_user_dict_security";
  T_Strings& sql = query.SQL;
  sql.push_back("Select A.DICT_ID,A.ID_CODE");
  sql.push_back("From &" + std::string(kUserAccessTbl) + " A");
  sql.push_back(Condition_Line(true, "A.COMP_ID", comp));
  sql.push_back(Condition_Line(false, "A.USER_ID", user));
  if (dict != nullptr) sql.push_back(Condition_Line(false, "A.DICT_ID", dict->Id()));
  // Union without All drops duplicate rows, so a code given both to the user and to one of the
  // user's groups arrives once.
  sql.push_back("Union");
  // A group's rows are kept under "G_" + the group id. The concatenation is written with "||", which
  // the dialect rules turn into the operator of the connection's engine.
  sql.push_back("Select A.DICT_ID,A.ID_CODE");
  sql.push_back("From &" + std::string(kUserAccessTbl) + " A");
  sql.push_back(",&S_USER_GRP_TBL B");
  sql.push_back(Condition_Line(true, "B.USER_ID", user));
  sql.push_back(Condition_Line(false, "A.COMP_ID", comp));
  // Membership counts within one company: a group joined in another company brings no codes here.
  sql.push_back("and A.COMP_ID = B.COMP_ID");
  sql.push_back("And (" + Sql_Literal("G_") + " || B.GROUP_ID) = A.USER_ID");
  if (dict != nullptr) sql.push_back(Condition_Line(false, "A.DICT_ID", dict->Id()));
  // The loop below relies on this order. If a dictionary's rows were scattered, each return to its
  // id would clear the codes already added.
  sql.push_back("Order By DICT_ID,ID_CODE");

  const T_Result opened = query.Open_Query(session_id);
  if (opened != 0) {
    Record_Load_Result(session_id, dict, opened);
    return opened;
  }

  O_Dict* current = dict;
  std::string current_row_id;
  // A separate flag, because current_row_id starts empty and a first row with a blank id would
  // otherwise not look like a new dictionary.
  bool have_current_row = false;
  for (; !query.Eof(); query.Next()) {
    const std::string row_dict_id = query.AsText_trim("DICT_ID");
    // Example for a load of all: rows A/1, A/2, B/7 look up and clear A once, add 1 and 2, then
    // look up and clear B and add 7. If B is unknown, current is null and its rows pass unused.
    // With a given dict this block is skipped, since the query selects that id alone.
    if (dict == nullptr && (!have_current_row || row_dict_id != current_row_id)) {
      // The rows come ordered by dictionary: a new id starts that dictionary's list afresh.
      have_current_row = true;
      current_row_id = row_dict_id;
      current = get_session_dict(session_id, row_dict_id);
      if (current != nullptr) {
        current->clear_user_secured_codes();
        Add_If_Not_Exist(secured_ids, row_dict_id);
      }
    }
    if (current != nullptr) current->add_user_secured_code(query.AsText_trim("ID_CODE"));
  }
  query.Close();
  Record_Load_Result(session_id, dict, 0);
  return 0;
}

T_Result load_all_dict_security(std::string_view session_id) {
  return load_user_dict_security(nullptr, session_id);
}

// ---------------------------------------------------------------------------------------------
// Dictionary permissions

T_Result load_dict_perms(std::string_view session_id, std::string_view comp_id, std::string_view user_id) {
  const T_Result exists = Is_Table_Exist(session_id, kDictPermTbl);
  // A missing table means the feature is not in use and counts as success; any other code is a
  // real failure and goes to the caller.
  if (exists == DB_TABLE_MISSING || exists == QUERY_NAME_UNKNOWN) return 0;
  if (exists != 0) return exists;

  O_Flds key;
  key.Add_Text_Fld("COMP_ID", comp_id);
  key.Add_Text_Fld("USER_ID", user_id);
  O_Query query;
  const T_Result selected = Select_Recs(session_id, kDictPermTbl, &key, &query, "", false, nullptr);
  if (selected == DATA_NOT_EXIST) return 0;
  if (selected != 0) return selected;

  const std::string comp = Trim_Text(comp_id);
  // Rows are selected under the company as given but applied to this one. With "NO" given and
  // session company "002", the "NO" rows set permissions on the dictionaries of "002".
  const std::string dict_comp =
      comp.empty() || Key_Text(comp) == "NO" ? get_session_comp_id(session_id) : comp;
  for (; !query.Eof(); query.Next()) {
    // A fresh record per row keeps letters of the previous row from carrying over. It stores the
    // company and user as given, so a permission shows which rows it came from.
    O_Access_Perm perm;
    perm.PermAsText(query.AsText_trim("ACCESSPERM"));
    perm.Comp_Id = std::string(comp_id);
    perm.User_Id = std::string(user_id);
    if (O_Dict* dict = get_or_load_comp_dict(session_id, dict_comp, query.AsText_trim("DICT_ID")))
      dict->Dict_Perm.Assign(perm);
  }
  query.Close();
  return 0;
}

// ---------------------------------------------------------------------------------------------
// User sites

T_Result load_user_sites(std::string_view session_id) {
  const T_Result exists = Table_Exist_By_Name(session_id, kUserSiteTbl);
  if (exists == DB_TABLE_MISSING || exists == QUERY_NAME_UNKNOWN) return 0;
  if (exists != 0) return exists;
  T_Main_Data& main = O_Main_Data();
  // Emptied before the parameter is tested, so switching the site field off leaves no old sites
  // behind. When the table is missing, the return above comes first and the lists stay as they
  // were.
  main.User_Site_Show.clear();
  main.User_Site_Hide.clear();
  if (get_session_params(session_id).Add_Site_Field() == LOGIC_FALSE) return 0;

  O_Query query;
  query.Name = "load_user_sites";
  query.SQL = {"Select SITE_ID,VIEW_TYPE",
               "From &" + std::string(kUserSiteTbl) + " A",
               "Where USER_ID = " + Sql_Literal(get_session_user_id(session_id)),
               "And COMP_ID = " + Sql_Literal(get_session_comp_id(session_id)),
               "And OBJ_TYPE = " + Sql_Literal("U"),
               "Order By SITE_ID"};
  const T_Result opened = query.Open_Query(session_id);
  if (opened != 0) return opened;
  for (; !query.Eof(); query.Next()) {
    const std::string site = query.AsText_trim("SITE_ID");
    if (query.AsInt("VIEW_TYPE") != 0)
      main.User_Site_Hide.push_back(site);
    else
      main.User_Site_Show.push_back(site);
  }
  query.Close();
  return 0;
}

}  // namespace zyl
