/*
 * Marks the session's dictionaries that take part in relations, and works out which codes of a
 * related dictionary fit the base codes already chosen. Load_Dict_Relations has to run first,
 * because the base list it fills decides which chosen names count in Dict_Relation_Values.
 * Dict_Relation_Filter then turns the resulting codes into a condition text for a query.
 */
#include "dictionary/dict_relations.h"

#include <algorithm>
#include <memory>

#include "database/data_table.h"
#include "database/fields.h"
#include "database/list_selects.h"
#include "database/query_prepare.h"
#include "database/sql_text.h"
#include "dictionary/code_lookups.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "foundation/basic_session.h"

namespace zyl {

namespace {

bool Relations_Kept(std::string_view session_id) {
  return Table_Exist_By_Name(session_id, DICT_RELATION_TABLE) == 0;
}

// Shared by both queries, so rows of another company or another owner in the same table do not
// count.
std::string Company_Relation_Condition(std::string_view session_id) {
  return "COMP_ID = " + Sql_Literal(get_session_comp_id(session_id)) +
         " And OWNER = " + Sql_Literal(DICT_RELATION_OWNER);
}

}  // namespace

void Load_Dict_Relations(std::string_view session_id, std::string_view extra_condition) {
  if (!Relations_Kept(session_id)) return;
  T_Strings sql = {"Select BASE_DICT_ID,DETAIL_DICT_ID", "From &" + std::string(DICT_RELATION_TABLE),
                   "Where " + Company_Relation_Condition(session_id)};
  // The parentheses keep an OR inside the extra condition from escaping the company and owner
  // limits.
  if (!Trim_Text(extra_condition).empty()) sql.push_back("And (" + std::string(extra_condition) + ")");
  // Grouping gives one row per pair of dictionaries, however many of their codes are related.
  sql.push_back("Group By BASE_DICT_ID,DETAIL_DICT_ID");
  sql.push_back("Order By BASE_DICT_ID,DETAIL_DICT_ID");
  O_Data_Table rows;
  if (Open_Sql_Into_Data_Table(session_id, sql, rows) != 0) return;
  for (int r = 0; r < rows.Rows_Count(); ++r) {
    const std::string base_id = Upper_Text(Trim_Text(rows.Get_Cell_AsText("BASE_DICT_ID", r)));
    O_Dict* base = base_id.empty() ? nullptr : get_session_dict(session_id, base_id);
    if (base == nullptr) continue;
    // Set before the related dictionary is looked up, so a base is marked even when the session
    // does not know the other side.
    base->has_base_relation = true;
    const std::string detail_id = Upper_Text(Trim_Text(rows.Get_Cell_AsText("DETAIL_DICT_ID", r)));
    O_Dict* detail = detail_id.empty() ? nullptr : get_session_dict(session_id, detail_id);
    if (detail == nullptr) continue;
    detail->has_detail_relation = true;
    T_Strings& bases = detail->detail_relation_base_list;
    if (std::find(bases.begin(), bases.end(), base_id) == bases.end()) bases.push_back(base_id);
  }
}

// Codes are appended to the list, which is not cleared first. When no chosen name is in the
// dictionary's base list, it returns 0 without running a query.
T_Result Dict_Relation_Values(std::string_view session_id, std::string_view names, std::string_view values,
                              T_Strings& list, T_Logic mandatory_only, std::string_view dict_id) {
  const std::string related = Upper_Text(Trim_Text(dict_id));
  O_Dict* dict = related.empty() ? nullptr : get_session_dict(session_id, related);
  if (dict == nullptr || !Relations_Kept(session_id)) return 0;
  const T_Strings& bases = dict->detail_relation_base_list;
  const std::unique_ptr<O_Flds> chosen = Names_Values2Flds(names, values);
  std::string joined;
  int n = 0;
  for (int i = 0; chosen && i < chosen->count(); ++i) {
    const O_Fld* f = chosen->Get(i);
    if (f == nullptr) continue;
    const std::string name = Upper_Text(Trim_Text(f->Name()));
    const std::string value = f->AsText();
    if (name == related || Is_Empty_Value(value)) continue;
    if (std::find(bases.begin(), bases.end(), name) == bases.end()) continue;
    // A relation row holds one base code, so the chosen pairs are joined with OR, and the count
    // per related code does the work of an AND afterwards.
    joined += std::string(n == 0 ? "" : " OR ") + "(BASE_DICT_ID = " + Sql_Literal(name) +
              " And BASE_DICT_VAL = " + Sql_Literal(Trim_Text(value)) + ")";
    ++n;
  }
  if (n == 0) return 0;
  T_Strings sql = {"select DETAIL_DICT_VAL,COUNT(DETAIL_DICT_VAL) as VAL_COUNT",
                   "From &" + std::string(DICT_RELATION_TABLE), "Where (" + joined + ")"};
  if (mandatory_only == LOGIC_TRUE) sql.push_back("And ID_LEVEL = " + Sql_Literal("X"));
  sql.push_back("And " + Company_Relation_Condition(session_id));
  sql.push_back("And DETAIL_DICT_ID = " + Sql_Literal(related));
  sql.push_back("group by DETAIL_DICT_VAL");
  sql.push_back("order by DETAIL_DICT_VAL");
  O_Data_Table rows;
  const T_Result r = Open_Sql_Into_Data_Table(session_id, sql, rows);
  if (r != 0) return r;
  // A related code stays only when every chosen base code names it.
  bool kept = false;
  for (int row = 0; row < rows.Rows_Count(); ++row) {
    // With ACC 1101 and CC 20 chosen, n is 2: a code tied to both counts 2 and stays, a code tied
    // to one counts 1 and is dropped. This relies on each relation being stored once.
    if (static_cast<int>(rows.Get_Cell_AsNum("VAL_COUNT", row)) != n) continue;
    list.push_back(Trim_Text(rows.Get_Cell_AsText("DETAIL_DICT_VAL", row)));
    kept = true;
  }
  // No rows at all means the chosen codes have no relations to this dictionary, so the list stays
  // empty and nothing is limited. Rows that all fail the count must limit everything, hence the
  // filler code.
  if (rows.Rows_Count() > 0 && !kept) list.push_back("00000000000000000000");
  return r;
}

void Dict_Relation_Filter(std::string_view session_id, std::string_view alias, std::string_view names,
                          std::string_view values, std::string& condition, T_Logic mandatory_only,
                          std::string_view dict_id) {
  // Cleared first, so each early return leaves the caller without a limit.
  condition.clear();
  O_Dict* dict = get_session_dict(session_id, dict_id);
  if (dict == nullptr) return;
  T_Strings codes;
  // The result code can be dropped: a failed read returns before adding codes, which ends in the
  // empty condition below.
  Dict_Relation_Values(session_id, names, values, codes, mandatory_only, dict_id);
  if (codes.empty()) return;
  const std::string column = (alias.empty() ? std::string() : std::string(alias) + ".") + dict->AFld_Name();
  std::string joined;
  build_codes_filter(session_id, dict->Id(), codes, joined, " OR ", column);
  condition = "(" + joined + ")";
}

}  // namespace zyl
