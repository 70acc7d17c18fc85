/*
 * Keeps program parameters per company and user, both as records in memory and as rows of
 * S_PARAM_TBL. Database reads go through Query_Param_Rows, which asks for machine, user and
 * general rows and can merge them to one row per id; the value getters, list loaders and password
 * routines build on it. Parameter values are written through Save_Param_List, which asks the write
 * check, drops stale cached records, seals secrets and saves in a transaction. The process-wide
 * list and the write check are shared state made on first use. Password dates and old passwords
 * are stored as ordinary parameters of their user.
 */
#include "database/param_table.h"

#include <algorithm>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "database/data_table.h"
#include "database/fields.h"
#include "database/query.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "foundation/basic_session.h"
#include "foundation/dates.h"
#include "foundation/globals.h"
#include "foundation/machine.h"
#include "foundation/numbers.h"
#include "foundation/scramble.h"
#include "foundation/secret_store.h"

namespace zyl {

namespace {

constexpr std::string_view kTable = "S_PARAM_TBL";
// The same text "NO" stands for every company in COMP_NO and for every user in USER_NO; the two
// names tell which column is meant.
constexpr std::string_view kAllCompanies = "NO";
constexpr std::string_view kNoUser = "NO";
// The width of PARAM_VAL in characters.
constexpr int kShortValueWidth = 250;

// Serves company and user numbers alike. The comparison is exact, so text that may carry blanks
// has to be trimmed by the caller first.
bool Is_All(std::string_view text) {
  return text.empty() || text == kAllCompanies;
}

// A stored date counts as missing when it holds no digit other than "0" ("", "0000-00-00").
bool Date_Is_Missing(std::string_view date) {
  return std::none_of(date.begin(), date.end(), [](char c) { return c >= '1' && c <= '9'; });
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// O_Param_Data

void O_Param_Data::assign_to_param(O_Param_Data& target) const {
  // Param_Found and param_type stay as they are in the target; Copy_Obj adds those two itself to
  // get a full copy.
  target.Comp_No = Comp_No;
  target.User_No = User_No;
  target.Param_Id(Param_Id());
  target.Param_Val = Param_Val;
  target.param_data_kind = param_data_kind;
}

std::unique_ptr<O_Param_Data> O_Param_Data::Copy_Obj() const {
  auto copy = std::make_unique<O_Param_Data>();
  assign_to_param(*copy);
  copy->Param_Found = Param_Found;
  copy->param_type = param_type;
  return copy;
}

// ---------------------------------------------------------------------------------------------
// O_Param_Data_List

std::string O_Param_Data_List::user_no() const {
  // Without a user set on the list, the session's user is looked up at each call, so the answer
  // follows the session instead of being fixed when the list was made.
  return f_user_no.empty() ? get_session_user_id(session_id) : f_user_no;
}

std::string O_Param_Data_List::comp_id() const {
  return f_comp_id.empty() ? get_session_comp_id(session_id) : f_comp_id;
}

// Param_Names holds trimmed, upper-cased ids, each once. The result is the zero-based position
// there, so adding "abc" after "ABC" gives the position of the first one and adds nothing.
int O_Param_Data_List::Add_Param_Id(std::string_view id) {
  const std::string upper = Upper_Text(Trim_Text(id));
  const auto at = std::find(Param_Names.begin(), Param_Names.end(), upper);
  if (at != Param_Names.end()) return static_cast<int>(at - Param_Names.begin());
  Param_Names.push_back(upper);
  return static_cast<int>(Param_Names.size()) - 1;
}

// The index returned is the id's place in Param_Names, which can differ from the record's place in
// the list. A record is made only when the id has none at all, whoever owns it.
int O_Param_Data_List::Add_Param_obj(std::string_view id) {
  const int index = Add_Param_Id(id);
  if (Get_Param_by_id(id) == nullptr) {
    auto* record = new O_Param_Data();
    record->Param_Id(Trim_Text(id));
    add(record);
  }
  return index;
}

// Returns the first record in list order that fits, without ranking the owners: the machine's, the
// given user's and the general records are equally acceptable. List order therefore decides
// between them; Get_Param_by_user is the lookup that ranks.
O_Param_Data* O_Param_Data_List::Find_Param(std::string_view comp, std::string_view user,
                                            std::string_view id) const {
  const std::string upper = Upper_Text(Trim_Text(id));
  for (int i = 0; i < count(); ++i) {
    O_Param_Data* record = get(i);
    if (record == nullptr || record->Param_Id() != upper) continue;
    if (record->Comp_No != comp && !Is_All(record->Comp_No)) continue;
    const std::string& owner = record->User_No;
    if (owner == local_machine_name || owner == user || owner.empty() || owner == kNoUser) return record;
  }
  return nullptr;
}

// Updates the record Find_Param accepts and creates one only when there is none. Since Find_Param
// also accepts records for every company or user, such a record is updated rather than a narrower
// one added beside it.
O_Param_Data* O_Param_Data_List::Set_Param(std::string_view comp, std::string_view user, std::string_view id,
                                           std::string_view value) {
  O_Param_Data* record = Find_Param(comp, user, id);
  if (record == nullptr) {
    record = new O_Param_Data();
    record->Comp_No = std::string(comp);
    record->User_No = std::string(user);
    record->Param_Id(Trim_Text(id));
    // "NO" is tested before the machine name, so a general record keeps its type whatever the
    // machine is called.
    if (user == kNoUser)
      record->param_type = t_param_type::ptno_user;
    else if (user == local_machine_name)
      record->param_type = t_param_type::ptmachine;
    else
      record->param_type = t_param_type::ptuser;
    add(record);
  }
  // The machine's own record is set where it is read from the table, never overridden here.
  if (!local_machine_name.empty() && record->User_No == local_machine_name) return record;
  // An empty new value does not erase a value already held: "5" followed by "" stays "5", while
  // "5" followed by "7" becomes "7".
  if (Is_Empty_Text(record->Param_Val) || !Is_Empty_Text(value)) record->Param_Val = std::string(value);
  record->Param_Found = '1';
  return record;
}

// Registers the id in Param_Names as well, because remove_dupliaction and the cache clearing in
// Save_Param_List walk that list of names and not the records.
int O_Param_Data_List::Add_Param(std::string_view comp, std::string_view user, std::string_view id,
                                 std::string_view value) {
  Set_Param(comp, user, id, value);
  return Add_Param_Id(id);
}

O_Param_Data* O_Param_Data_List::Add_Param_kind(std::string_view comp, std::string_view user,
                                                std::string_view id, std::string_view value,
                                                t_data_kind kind) {
  O_Param_Data* record = Set_Param(comp, user, id, value);
  // The kind is set even when Set_Param kept the old value. Save_Param_List reads it: dkparam
  // sends the value to the long column whatever its length.
  record->param_data_kind = kind;
  Add_Param_Id(id);
  return record;
}

// Looks at the id alone, so the first record of any company or user answers.
O_Param_Data* O_Param_Data_List::Get_Param_by_id(std::string_view id) const {
  const std::string upper = Upper_Text(Trim_Text(id));
  for (int i = 0; i < count(); ++i)
    if (O_Param_Data* record = get(i); record != nullptr && record->Param_Id() == upper) return record;
  return nullptr;
}

// Leaves value untouched when no record fits, unlike Param_Value, which empties it.
bool O_Param_Data_List::Get_Param_Value(std::string_view comp, std::string_view user, std::string_view id,
                                        std::string& value) const {
  const O_Param_Data* record = Find_Param(comp, user, id);
  if (record == nullptr) return false;
  value = record->Param_Val;
  return true;
}

O_Param_Data* O_Param_Data_List::Get_Param_Data(std::string_view id) const {
  // Find_Param accepts machine and general owners by itself, so the first call already covers them
  // for the session's company and for every company. The call with "000" brings in the records
  // filed under that company number.
  const std::string comp = comp_id();
  if (O_Param_Data* record = Find_Param(comp, user_no(), id)) return record;
  if (!Is_Empty_Text(local_machine_name))
    if (O_Param_Data* record = Find_Param(comp, local_machine_name, id)) return record;
  if (O_Param_Data* record = Find_Param(kAllCompanies, "", id)) return record;
  if (O_Param_Data* record = Find_Param("000", "", id)) return record;
  if (O_Param_Data* record = Find_Param(comp, kNoUser, id)) return record;
  return Find_Param(kAllCompanies, kNoUser, id);
}

bool O_Param_Data_List::In_Session_Company(const O_Param_Data& record) const {
  return record.Comp_No == comp_id() || Is_All(record.Comp_No);
}

// Ranks the owners: machine first, then the user, then the general record. Within one rank a later
// record replaces an earlier one, so the last in list order is returned; records of other users
// are passed over.
O_Param_Data* O_Param_Data_List::Get_Param_by_user(std::string_view id) const {
  const std::string upper = Upper_Text(Trim_Text(id));
  const std::string user = user_no();
  O_Param_Data* machine = nullptr;
  O_Param_Data* by_user = nullptr;
  O_Param_Data* general = nullptr;
  for (int i = 0; i < count(); ++i) {
    O_Param_Data* record = get(i);
    if (record == nullptr || record->Param_Id() != upper || !In_Session_Company(*record)) continue;
    // The test for an empty machine name matters: without it a record with an empty User_No would
    // equal the unset name and be ranked as the machine's instead of as general.
    if (!local_machine_name.empty() && record->User_No == local_machine_name)
      machine = record;
    else if (record->User_No == user)
      by_user = record;
    else if (Is_All(record->User_No))
      general = record;
  }
  if (machine) return machine;
  return by_user ? by_user : general;
}

// A missing parameter gives found '0' and an empty value. The typed readers below convert that
// empty text too, so their callers need found to tell a missing parameter from a stored one.
void O_Param_Data_List::Param_Value(std::string_view id, T_Logic& found, std::string& value) const {
  const O_Param_Data* record = Get_Param_Data(id);
  found = record ? '1' : '0';
  value = record ? record->Param_Val : std::string();
}

long double O_Param_Data_List::Param_AsNum(std::string_view id, T_Logic& found) const {
  std::string value;
  Param_Value(id, found, value);
  return Text2Num(value);
}

long long O_Param_Data_List::Param_AsInt(std::string_view id, T_Logic& found) const {
  return Num2Int(Param_AsNum(id, found));
}

// The stored text is passed on unchanged; nothing checks that it is a date.
std::string O_Param_Data_List::Param_AsDate(std::string_view id, T_Logic& found) const {
  std::string value;
  Param_Value(id, found, value);
  return value;
}

T_Logic O_Param_Data_List::Param_AsLogic(std::string_view id, T_Logic& found) const {
  std::string value;
  Param_Value(id, found, value);
  // Only the first character decides and the text is not trimmed, so a leading blank is what gets
  // converted. Get_Param_Logic trims before it takes the character.
  return value.empty() ? '0' : Text2Logic(value.substr(0, 1));
}

// Like the other Assign_ methods, writes to the variable only when the parameter was found, so a
// caller can put its default there beforehand and leave the result unchecked.
T_Logic O_Param_Data_List::Assign_Param_AsText(std::string_view id, std::string& variable) const {
  T_Logic found = '0';
  std::string value;
  Param_Value(id, found, value);
  if (found == '1') variable = value;
  return found;
}

T_Logic O_Param_Data_List::Assign_Param_AsNum(std::string_view id, long double& variable) const {
  T_Logic found = '0';
  const long double value = Param_AsNum(id, found);
  if (found == '1') variable = value;
  return found;
}

T_Logic O_Param_Data_List::Assign_Param_AsInt(std::string_view id, long long& variable) const {
  T_Logic found = '0';
  const long long value = Param_AsInt(id, found);
  if (found == '1') variable = value;
  return found;
}

T_Logic O_Param_Data_List::Assign_Param_AsDate(std::string_view id, std::string& variable) const {
  T_Logic found = '0';
  const std::string value = Param_AsDate(id, found);
  if (found == '1') variable = value;
  return found;
}

T_Logic O_Param_Data_List::Assign_Param_AsLogic(std::string_view id, T_Logic& variable) const {
  T_Logic found = '0';
  const T_Logic value = Param_AsLogic(id, found);
  if (found == '1') variable = value;
  return found;
}

// Removes the id's records of all companies and users, and answers 0 also when there were none.
// The id stays in Param_Names.
T_Result O_Param_Data_List::delete_param(std::string_view id) {
  const std::string upper = Upper_Text(Trim_Text(id));
  // Runs backwards so that removing a record does not shift the ones still to be visited.
  for (int i = count() - 1; i >= 0; --i)
    if (O_Param_Data* record = get(i); record != nullptr && record->Param_Id() == upper) delete_free(i);
  return 0;
}

// Leaves one record per registered id among those of the session's company and of every company.
// Ids missing from Param_Names and records of other companies are not touched.
void O_Param_Data_List::remove_dupliaction() {
  const std::string user = user_no();
  for (const std::string& id : Param_Names) {
    std::vector<O_Param_Data*> machine, by_user, general;
    for (int i = 0; i < count(); ++i) {
      O_Param_Data* record = get(i);
      if (record == nullptr || record->Param_Id() != id || !In_Session_Company(*record)) continue;
      if (!local_machine_name.empty() && record->User_No == local_machine_name)
        machine.push_back(record);
      else if (record->User_No == user)
        by_user.push_back(record);
      else if (Is_All(record->User_No))
        general.push_back(record);
    }
    // The group is chosen by whether it has records, not by their values: a machine record with a
    // blank value still wins over a user record holding "5".
    const std::vector<O_Param_Data*>& group = !machine.empty()   ? machine
                                              : !by_user.empty() ? by_user
                                                                 : general;
    // With no machine, user or general record there is nothing to keep, so records of other users
    // are left alone.
    if (group.empty()) continue;
    // Within the group the first record with a value is kept, or simply the first when all are
    // blank.
    O_Param_Data* keep = group.front();
    for (O_Param_Data* record : group)
      if (!Is_Empty_Text(record->Param_Val)) {
        keep = record;
        break;
      }
    // Drops everything else the session's company can see for this id, including records of other
    // users, which belonged to none of the three groups.
    for (int i = count() - 1; i >= 0; --i) {
      O_Param_Data* record = get(i);
      if (record != nullptr && record != keep && record->Param_Id() == id && In_Session_Company(*record))
        delete_free(i);
    }
  }
}

// Collects the ids of the records first and then those of Param_Names, upper-cased, without blanks
// or repeats. The list is emptied before Param_Names is read, so it must not be Param_Names
// itself.
void O_Param_Data_List::get_params_as_stringlist(T_Strings& list) const {
  list.clear();
  const auto add_once = [&list](const std::string& id) {
    const std::string upper = Upper_Text(Trim_Text(id));
    if (!upper.empty() && std::find(list.begin(), list.end(), upper) == list.end()) list.push_back(upper);
  };
  for (int i = 0; i < count(); ++i)
    if (const O_Param_Data* record = get(i)) add_once(record->Param_Id());
  for (const std::string& id : Param_Names) add_once(id);
}

namespace {

std::unique_ptr<O_Param_Data_List>& Param_List_Holder() {
  static std::unique_ptr<O_Param_Data_List> list;
  return list;
}

}  // namespace

O_Param_Data_List& Param_Data_List() {
  auto& holder = Param_List_Holder();
  if (!holder) {
    holder = std::make_unique<O_Param_Data_List>();
    // The session is taken once, when the list is made. A later change of the current session does
    // not reach it until Free_Param_Data_List has run and the list is made anew.
    holder->session_id = Current_Session_Id();
  }
  return *holder;
}

void Free_Param_Data_List() {
  // References obtained from Param_Data_List earlier are invalid after this; the next call to it
  // makes an empty list.
  Param_List_Holder().reset();
}

// ---------------------------------------------------------------------------------------------
// Reading the table

namespace {

// One part of the union: its number (USER_ORDER) and the owner its rows must have.
T_Strings Param_Part_Lines(int part, std::string_view owner, const T_Strings& id_lines,
                           std::string_view comp_condition) {
  T_Strings lines;
  // The part number travels with each row as USER_ORDER, which is how the merge knows which part a
  // row came from. The aliases PARAM and COMP are the names the union's Order By sorts on.
  const std::string order = Sql_Literal(std::to_string(part));
  if (part == 0)
    lines.push_back("Select " + order + " as USER_ORDER,A.PARAM_ID as PARAM , A.COMP_NO as COMP ,A.*");
  else
    lines.push_back("Select " + order + " as USER_ORDER,A.PARAM_ID as PARAM ,A.COMP_NO as COMP ,A.*");
  lines.push_back("From &S_PARAM_TBL A");
  lines.push_back("where ");
  lines.insert(lines.end(), id_lines.begin(), id_lines.end());
  lines.push_back("and A.USER_NO =" + Sql_Literal(owner));
  lines.push_back("and " + std::string(comp_condition));
  return lines;
}

// A row as read, before merging. The merge keeps pointers to these, so the vector holding them
// must not change once merging has begun.
struct T_Param_Row {
  std::string id, comp, user, value;
  int order = 0;
};

// Indexed by part number, so the order must stay in step with the add_part calls;
// Load_Param_Data_List compares against these texts.
const char* const kPartType[] = {"MACHINE", "USER", "NO"};

// The last four columns exist only for a merged result; a reader of PARAM_TYPE or the three
// separate values has to know which form it receives.
void Make_Row_Columns(O_Data_Table& table, bool merged) {
  table.Clear();
  table.Add_text_Column("PARAM_ID");
  table.Add_text_Column("PARAM_VAL");
  table.Add_text_Column("COMP_NO");
  table.Add_text_Column("USER_NO");
  table.Add_text_Column("USER_ORDER");
  if (merged) {
    table.Add_text_Column("MACHINE_VAL");
    table.Add_text_Column("USER_VAL");
    table.Add_text_Column("NO_USER_VAL");
    table.Add_text_Column("PARAM_TYPE");
  }
}

}  // namespace

T_Result Query_Param_Rows(std::string_view session_id, std::string_view machine_name, std::string_view user,
                          std::string_view extra_condition, bool machine_part, bool user_part,
                          bool general_part, const T_Strings& ids, O_Data_Table& table) {
  // An empty id list would leave the condition "( )" in the SQL; it is refused before the table is
  // touched.
  if (ids.empty()) return -1;
  const std::string comp = get_session_comp_id(session_id);
  std::string comp_condition =
      "(A.COMP_NO = " + Sql_Literal(comp) + " OR A.COMP_NO = " + Sql_Literal(kAllCompanies) + ")";
  // The extra text goes into the SQL as it stands, joined by "and", so a condition containing OR
  // must come with its own parentheses.
  if (!Is_Empty_Text(extra_condition)) comp_condition += " and " + std::string(extra_condition);

  // Ids A and B become ( (A.PARAM_ID="A") OR (A.PARAM_ID="B") ). The outer pair keeps the owner
  // and company conditions that follow from binding to the last id alone.
  T_Strings id_lines = {"("};
  for (std::size_t i = 0; i < ids.size(); ++i)
    id_lines.push_back(std::string(i == 0 ? "" : "OR ") + "(A.PARAM_ID=" + Sql_Literal(Upper_Text(ids[i])) +
                       ")");
  id_lines.push_back(")");

  T_Strings lines;
  int parts = 0;
  const auto add_part = [&](int part, std::string_view owner) {
    if (parts > 0) lines.push_back("UNION ALL");
    const T_Strings part_lines = Param_Part_Lines(part, owner, id_lines, comp_condition);
    lines.insert(lines.end(), part_lines.begin(), part_lines.end());
    ++parts;
  };
  // A machine called "NO" would read the general rows as if they were the machine's.
  if (machine_part && machine_name != kNoUser) add_part(0, machine_name);
  if (user_part) add_part(1, user);
  // For the user "NO" the user part already names the general rows, so a third part would repeat
  // them.
  if (general_part && user != kNoUser) add_part(2, kNoUser);
  // Whether the rows are merged depends on how many parts were really added, not on how many were
  // asked for: the two tests above can bring two requested parts down to one.
  const bool merged = parts > 1;
  if (merged) lines.push_back("Order By PARAM,USER_ORDER,COMP");
  // The columns are made before the query opens, so a failed or skipped query leaves an empty
  // table with its columns in place.
  Make_Row_Columns(table, merged);
  if (parts == 0) return 0;

  O_Query query;
  query.Name = "Query_Param_Rows";
  const T_Result result = Open_Sql(session_id, lines, nullptr, query);
  if (result != 0) return result;

  std::vector<T_Param_Row> rows;
  for (query.First(); !query.Eof(); query.Next()) {
    T_Param_Row row;
    row.id = Upper_Text(Trim_Text(query.AsText("PARAM_ID")));
    row.comp = query.AsText_trim("COMP_NO");
    row.user = query.AsText_trim("USER_NO");
    row.order = static_cast<int>(Text2Num(query.AsText("USER_ORDER")));
    row.value = query.AsText("PARAM_VAL");
    // The long value exactly as stored (a memo read as lines would gain a line break).
    if (Trim_Text(row.value) == PARAM_LONG_VALUE_MARKER) {
      const std::unique_ptr<O_Fld> long_value = query.Get_Dataset_Field("S_PARAM");
      row.value = long_value ? long_value->AsText() : std::string();
    }
    rows.push_back(std::move(row));
  }
  query.Close();

  // A single part is passed on row by row: blank values are included, and an id may appear both
  // for the company and for "NO". Choosing between those is left to the caller, as Read_Param_Set
  // does.
  if (!merged) {
    for (const T_Param_Row& row : rows) {
      const int r = table.Add_Empty_Row() - 1;
      table.Set_Cell_AsText("PARAM_ID", r, row.id);
      table.Set_Cell_AsText("PARAM_VAL", r, row.value);
      table.Set_Cell_AsText("COMP_NO", r, row.comp);
      table.Set_Cell_AsText("USER_NO", r, row.user);
      table.Set_Cell_AsText("USER_ORDER", r, std::to_string(row.order));
    }
    return 0;
  }

  // One entry per id and part. Within a part the company's own row wins over the row of every
  // company, whichever the order of the result put first.
  struct T_Merged {
    std::string id;
    const T_Param_Row* part[3] = {nullptr, nullptr, nullptr};
  };
  std::vector<T_Merged> merged_rows;
  for (const T_Param_Row& row : rows) {
    // USER_ORDER indexes the three slots below, so anything outside 0 to 2 has to be dropped here.
    if (row.order < 0 || row.order > 2 || row.id.empty()) continue;
    auto at = std::find_if(merged_rows.begin(), merged_rows.end(),
                           [&](const T_Merged& m) { return m.id == row.id; });
    if (at == merged_rows.end()) {
      merged_rows.push_back(T_Merged{row.id, {}});
      // The push may move the vector's storage, so the iterator is taken again before it is used.
      at = merged_rows.end() - 1;
    }
    const T_Param_Row*& slot = at->part[row.order];
    // A row takes the slot when it is free, when it is the company's own and the holder is not, or
    // when both have equal standing and the holder is blank. So an own row with a blank value
    // still displaces a "NO" row holding "5"; that part then counts as blank below and the next
    // part is tried.
    const bool own_company = row.comp == comp;
    if (slot == nullptr || (own_company && slot->comp != comp) ||
        (own_company == (slot->comp == comp) && Is_Empty_Text(slot->value)))
      slot = &row;
  }

  for (const T_Merged& m : merged_rows) {
    const T_Param_Row* taken = nullptr;
    int taken_part = -1;
    // Goes machine, user, general. A blank value is skipped, and the first value that
    // Is_Empty_Value does not count as empty ends the search. Text that it does count as empty is
    // taken provisionally and gives way to a later part that has text.
    for (int part = 0; part < 3; ++part) {
      const T_Param_Row* candidate = m.part[part];
      if (candidate == nullptr || Is_Empty_Text(candidate->value)) continue;
      if (taken != nullptr && !Is_Empty_Value(taken->value)) break;
      taken = candidate;
      taken_part = part;
    }
    if (taken == nullptr) continue;  // an id without any value has no row
    const int r = table.Add_Empty_Row() - 1;
    table.Set_Cell_AsText("PARAM_ID", r, m.id);
    table.Set_Cell_AsText("PARAM_VAL", r, taken->value);
    table.Set_Cell_AsText("COMP_NO", r, taken->comp);
    table.Set_Cell_AsText("USER_NO", r, taken->user);
    // Records the part that supplied the value, so a general value found because the user's was
    // blank is marked 2 and "NO".
    table.Set_Cell_AsText("USER_ORDER", r, std::to_string(taken_part));
    table.Set_Cell_AsText("PARAM_TYPE", r, kPartType[taken_part]);
    // The value of each part is kept beside the chosen one, so a reader can see what was passed
    // over.
    if (m.part[0]) table.Set_Cell_AsText("MACHINE_VAL", r, m.part[0]->value);
    if (m.part[1]) table.Set_Cell_AsText("USER_VAL", r, m.part[1]->value);
    if (m.part[2]) table.Set_Cell_AsText("NO_USER_VAL", r, m.part[2]->value);
  }
  return 0;
}

namespace {

// Reading for one user, or at session level when the user is blank: the user's name stands for the
// machine as well, and the general rows are read only at session level.
T_Result Query_User_Rows(std::string_view session_id, std::string_view user, const T_Strings& ids,
                         O_Data_Table& table) {
  // For user "U7" both the machine and the user part look for "U7", and there is no fall-back to
  // the general rows. A blank user reads the rows with a blank owner and those of "NO". The user
  // "NO" leaves a single part, so that table is not merged.
  const bool has_user = !Is_Empty_Text(user);
  return Query_Param_Rows(session_id, user, user, "", true, has_user, !has_user, ids, table);
}

}  // namespace

// A failed read and a missing parameter both give an empty text; a caller that must tell them
// apart needs Query_Param_Rows.
std::string Get_Param_Value(std::string_view session_id, std::string_view user, std::string_view id) {
  O_Data_Table table;
  if (Query_User_Rows(session_id, user, {std::string(id)}, table) != 0 || table.Rows_Count() == 0) return "";
  return table.Get_Cell_AsText("PARAM_VAL", 0);
}

std::string Get_Param_Text(std::string_view session_id, std::string_view user, std::string_view id) {
  return Get_Param_Value(session_id, user, id);
}

// The blank user selects the session-level reading, which includes the general rows.
std::string Get_Session_Param_Text(std::string_view session_id, std::string_view id) {
  return Get_Param_Value(session_id, "", id);
}

long long Get_User_Param_Int(std::string_view session_id, std::string_view user, std::string_view id) {
  return Num2Int(Text2Num(Get_Param_Value(session_id, user, id)));
}

long long Get_Param_AsInt(std::string_view session_id, std::string_view id) {
  return Get_User_Param_Int(session_id, "", id);
}

T_Logic Get_Param_Logic(std::string_view session_id, std::string_view user, std::string_view id) {
  // Trimming comes first so that a value stored with leading blanks is still judged by its first
  // real character.
  const std::string value = Trim_Text(Get_Param_Value(session_id, user, id));
  return value.empty() ? '0' : Text2Logic(value.substr(0, 1));
}

bool Get_Param_Boolean(std::string_view session_id, std::string_view id) {
  return Get_Param_Logic(session_id, "", id) == '1';
}

// Reads the database at each call and puts the answer into the session for later use. An empty
// text from a missing parameter or a failed read is put there as well.
std::string Get_Session_Param_Value(std::string_view session_id, std::string_view id) {
  const std::string value = Get_Session_Param_Text(session_id, id);
  put_session_text_param(session_id, id, value);
  return value;
}

T_Logic Get_Session_Param_Logic(std::string_view session_id, std::string_view id) {
  const T_Logic value = Get_Param_Logic(session_id, "", id);
  put_session_logic_param(session_id, id, value);
  return value;
}

// Takes the whole set from one owner and does not mix: the user's values count only when the one
// under server_id is not blank, otherwise all are replaced by the general ones. An empty id list
// comes back as -1 from the query.
T_Result Read_Param_Set(std::string_view session_id, std::string_view user, std::string_view server_id,
                        const T_Strings& ids, std::map<std::string, std::string>& values) {
  values.clear();
  const std::string comp = get_session_comp_id(session_id);
  const auto read_level = [&](std::string_view owner) -> T_Result {
    values.clear();
    O_Data_Table table;
    // Asks for the user part alone, even for the general rows, so the table is not merged and may
    // hold an id twice.
    const T_Result result = Query_Param_Rows(session_id, kNoUser, owner, "", false, true, false, ids, table);
    // The code -1225 is treated as an empty set, which lets the general level still be tried.
    if (result != 0) return result == -1225 ? 0 : result;
    std::map<std::string, bool> own_company;
    for (int r = 0; r < table.Rows_Count(); ++r) {
      const std::string id = Upper_Text(Trim_Text(table.Get_Cell_AsText("PARAM_ID", r)));
      const bool own = Trim_Text(table.Get_Cell_AsText("COMP_NO", r)) == comp;
      // The company's own row wins in either order of arrival: own then "NO" skips the second,
      // "NO" then own overwrites the first.
      if (values.contains(id) && own_company[id] && !own) continue;
      values[id] = table.Get_Cell_AsText("PARAM_VAL", r);
      own_company[id] = own;
    }
    return 0;
  };
  const std::string server = Upper_Text(server_id);
  if (!Is_Empty_Text(user) && !Is_All(Trim_Text(user))) {
    if (const T_Result r = read_level(Trim_Text(user)); r != 0) return r;
    if (values.contains(server) && !Trim_Text(values[server]).empty()) return 0;
  }
  return read_level(kNoUser);
}

T_Result Load_Param_List(std::string_view session_id, o_param_list& list) {
  T_Strings ids;
  for (int i = 0; i < list.count(); ++i) {
    const std::string name = Upper_Text(list.get_name(i));
    // The same name in different case is asked for once.
    if (!Is_Empty_Text(name) && std::find(ids.begin(), ids.end(), name) == ids.end()) ids.push_back(name);
  }
  O_Data_Table table;
  const T_Result result = Query_Param_Rows(session_id, Get_Computer_Name(), get_session_user_id(session_id),
                                           "", true, true, true, ids, table);
  if (result != 0) return result;
  // An id without a value has no row, so the list's entry for it is left as it was.
  for (int r = 0; r < table.Rows_Count(); ++r)
    list.put_param(table.Get_Cell_AsText("PARAM_ID", r), table.Get_Cell_AsText("PARAM_VAL", r));
  return 0;
}

T_Result Load_Param_Data_List(std::string_view session_id, std::string_view user, O_Param_Data_List& list) {
  T_Strings ids;
  // The ids wanted are those the list already holds, so they must be taken before Clear.
  list.get_params_as_stringlist(ids);
  O_Data_Table table;
  const T_Result result = Query_User_Rows(session_id, user, ids, table);
  // The list is cleared on failure too, so old values cannot pass for freshly read ones.
  list.Clear();
  if (result != 0) return result;
  for (int r = 0; r < table.Rows_Count(); ++r) {
    const std::string id = table.Get_Cell_AsText("PARAM_ID", r);
    auto* record = new O_Param_Data();
    record->Comp_No = table.Get_Cell_AsText("COMP_NO", r);
    record->User_No = table.Get_Cell_AsText("USER_NO", r);
    record->Param_Id(id);
    record->Param_Val = table.Get_Cell_AsText("PARAM_VAL", r);
    record->Param_Found = '1';
    const std::string type = table.Get_Cell_AsText("PARAM_TYPE", r);
    record->param_type = type == "MACHINE" ? t_param_type::ptmachine
                         : type == "NO"    ? t_param_type::ptno_user
                                           : t_param_type::ptuser;
    list.add(record);
    list.Add_Param_Id(id);
  }
  return 0;
}

void Install_Session_Param_Loader() {
  // The lambda captures nothing, so it stays valid for as long as the session code holds it.
  Set_Session_Param_Loader(
      [](std::string_view session_id, o_param_list& params) { return Load_Param_List(session_id, params); });
}

// ---------------------------------------------------------------------------------------------
// Writing the table

T_Param_Write_Check& Param_Write_Check() {
  // One check for the whole process. While it is empty, Save_Param_List asks nobody and writes
  // directly.
  static T_Param_Write_Check check;
  return check;
}

void Set_Param_Write_Check(T_Param_Write_Check check) { Param_Write_Check() = std::move(check); }

// Asks about all records before anything is changed, so a refusal leaves both the cache and the
// table as they were. Records without an id are passed over in both loops.
T_Result Save_Param_List(std::string_view module_id, O_Param_Data_List& list) {
  // Every row but the session's own user's is asked about: the rows of all users and another user's.
  const std::string own_user = Upper_Text(Trim_Text(get_session_user_id(list.session_id)));
  if (Param_Write_Check())
    for (int i = 0; i < list.count(); ++i)
      if (const O_Param_Data* record = list.get(i); record != nullptr && !Is_Empty_Text(record->Param_Id())) {
        const std::string user = Trim_Text(record->User_No);
        // Is_All is tested first so that a row for every user is asked about even when the
        // session's own user is blank.
        if (!Is_All(user) && Upper_Text(user) == own_user) continue;
        if (const T_Result refused = Param_Write_Check()(list.session_id, user, record->Param_Id()); refused != 0)
          return refused;
      }
  // Cached values of these ids are stale once written. The process-wide list itself is not emptied
  // before its own records are written.
  O_Param_Data_List& cache = Param_Data_List();
  if (&cache != &list)
    for (const std::string& id : list.Param_Names) cache.delete_param(id);

  // The cached records are already gone at this point; a rollback does not bring them back, and
  // the values have to be read again.
  T_Session_Transaction transaction(list.session_id);
  if (!transaction.started()) return transaction.start_result();
  for (int i = 0; i < list.count(); ++i) {
    const O_Param_Data* record = list.get(i);
    if (record == nullptr || Is_Empty_Text(record->Param_Id())) continue;
    // Company, user and id together name the row; the value and the module are the data written to
    // it.
    O_Flds key;
    key.Add_Text_Fld("COMP_NO", record->Comp_No);
    key.Add_Text_Fld("USER_NO", record->User_No);
    key.Add_Text_Fld("PARAM_ID", record->Param_Id());
    O_Flds data;
    // A secret is stored sealed whoever writes it (a value sealed already stays as it is).
    const std::string value =
        Is_Secret_Param(record->Param_Id()) ? Seal_Secret(list.session_id, record->Param_Val) : record->Param_Val;
    // A value too long for PARAM_VAL goes to the long column as well, so it is kept whole instead of
    // being refused or cut by the database; readers follow the marker either way.
    if (record->param_data_kind == t_data_kind::dkparam || Text_Length(value) > kShortValueWidth) {
      // The length tested is that of the text to be stored, after sealing. At 250 characters a
      // value still fits PARAM_VAL; at 251 the marker goes there and the text to S_PARAM, where
      // Query_Param_Rows fetches it on seeing the marker.
      data.Add_Text_Fld("PARAM_VAL", PARAM_LONG_VALUE_MARKER);
      data.Add_Memo_text_Fld("S_PARAM", value);
    } else {
      data.Add_Text_Fld("PARAM_VAL", value);
    }
    data.Add_Text_Fld("MODULE_ID", module_id);
    const T_Result result = Save_Rec(list.session_id, module_id, kTable, data, key);
    if (result != 0) return transaction.Rollback(result);
  }
  return transaction.Commit();
}

// Goes through a list of one record so that the write check, the sealing and the long-value rule
// apply to a single value as well.
T_Result Save_Param_Value(std::string_view session_id, std::string_view module_id, std::string_view comp,
                          std::string_view user, std::string_view id, std::string_view value) {
  O_Param_Data_List list;
  list.session_id = std::string(session_id);
  auto* record = new O_Param_Data();
  record->Comp_No = std::string(comp);
  record->User_No = std::string(user);
  record->Param_Id(id);
  record->Param_Val = std::string(value);
  list.add(record);
  // Needed for the cache: Save_Param_List drops cached records by the names registered here.
  list.Add_Param_Id(id);
  return Save_Param_List(module_id, list);
}

T_Result Put_Param_Value(std::string_view session_id, std::string_view module_id, std::string_view comp,
                         std::string_view user, std::string_view id, std::string_view value) {
  return Save_Param_Value(session_id, module_id, comp, user, id, value);
}

T_Result Save_Comp_Param_Value(std::string_view session_id, std::string_view module_id, std::string_view id,
                               std::string_view value) {
  // Stored for the user "NO", so it is the company's general value.
  return Save_Param_Value(session_id, module_id, get_session_comp_id(session_id), kNoUser, id, value);
}

// ---------------------------------------------------------------------------------------------
// Password age

std::string Get_Password_Date(std::string_view session_id, std::string_view user) {
  return Get_Param_Value(session_id, user, PASSWORD_DATE_PARAM);
}

T_Result Save_Password_Date(std::string_view session_id, std::string_view user, std::string_view date) {
  // Filed under every company, so a user has one password date and not one per company.
  return Save_Param_Value(session_id, "NO", kAllCompanies, user, PASSWORD_DATE_PARAM, date);
}

// Writes today's date when the password really changed or when no usable date is stored; saving
// the same password again does not extend its life. Without a lifetime nothing is dated.
T_Result Renew_Password_Date(std::string_view session_id, std::string_view user,
                             std::string_view old_password, std::string_view new_password,
                             long long lifetime_days) {
  if (lifetime_days <= 0) return 0;
  // The old password may be a hash or plain text. A hash cannot be compared as text with the typed
  // password, so it has to go through passwords_match.
  const bool changed = is_password_hash(old_password) ? !passwords_match(new_password, old_password)
                                                      : new_password != old_password;
  if (!changed && !Date_Is_Missing(Get_Password_Date(session_id, user))) return 0;
  return Save_Password_Date(session_id, user, Get_Today());
}

T_Result Check_Password_Expiry(std::string_view session_id, std::string_view user, T_Logic record_missing,
                               std::string& date) {
  const long long lifetime = Get_Param_AsInt(session_id, PASSWORD_DAYS_PARAM);
  if (lifetime <= 0) return 0;
  date = Trim_Text(Get_Password_Date(session_id, user));
  if (!Date_Is_Missing(date)) {
    // The stored date is today's Gregorian date of its day, so the lifetime is counted in the same
    // calendar whatever the session shows.
    const std::string expiry = Add_Days_By_Type(T_Date_Type::GREGORIAN, date, lifetime);
    // Compared as text, which needs year-first dates of fixed width. A password dated the 1st with
    // a lifetime of 30 days has its expiry on the 31st: it is still accepted that day and expired
    // the day after.
    return expiry < Get_Today() ? PASSWORD_EXPIRED : 0;
  }
  // With no usable date, the lifetime starts today if the caller says the record is missing;
  // otherwise the answer is 0 and nothing is written.
  if (record_missing == '1') {
    date = Get_Today();
    return Save_Password_Date(session_id, user, date);
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Password history

T_Result Load_Old_Passwords(std::string_view session_id, std::string_view user, int count, T_Strings& list) {
  list.clear();
  if (count <= 0) return 0;
  T_Strings ids;
  // Entries are numbered from 1, the oldest first, because Add_Old_Password appends the newest at
  // the end.
  for (int i = 1; i <= count; ++i) ids.push_back(std::string(OLD_PASSWORD_PARAM) + std::to_string(i));
  O_Data_Table table;
  const T_Result result = Query_User_Rows(session_id, user, ids, table);
  if (result != 0) return result;
  // Walks the ids and not the rows, because the query sorts ids as text and would put number 10
  // before number 2. Row ids come back upper-cased, so the match relies on the prefix being upper
  // case. Missing or blank numbers are skipped.
  for (const std::string& id : ids)
    for (int r = 0; r < table.Rows_Count(); ++r)
      if (table.Get_Cell_AsText("PARAM_ID", r) == id) {
        const std::string stored = Trim_Text(table.Get_Cell_AsText("PARAM_VAL", r));
        if (!stored.empty()) list.push_back(stored);
        break;
      }
  return 0;
}

// Removes entries of all companies and of any number, including numbers above the count now in
// use.
T_Result Delete_Old_Passwords(std::string_view session_id, std::string_view user) {
  // The rows are the user's by USER_NO, as they are written; USER_ID holds whoever wrote them.
  const std::string condition = "USER_NO = " + Sql_Literal(user) + " and PARAM_ID like " +
                                Sql_Literal(std::string(OLD_PASSWORD_PARAM) + "%");
  return Delete_Recs_Where(session_id, kTable, condition);
}

T_Result Save_Old_Passwords(std::string_view session_id, std::string_view user, int count,
                            const T_Strings& list) {
  T_Strings kept;
  // The count limits the entries looked at, before blanks are dropped: with a count of 3, the list
  // a, blank, b, c keeps a and b, stored as 1 and 2. Entries that are hashes already are not
  // hashed again.
  for (int i = 0; i < count && i < static_cast<int>(list.size()); ++i) {
    const std::string entry = Trim_Text(list[static_cast<std::size_t>(i)]);
    if (!entry.empty()) kept.push_back(is_password_hash(entry) ? entry : hash_password(entry));
  }
  T_Session_Transaction transaction(session_id);
  if (!transaction.started()) return transaction.start_result();
  // The old rows go first, since a shorter new list would otherwise leave the higher numbers of
  // the old one behind.
  T_Result result = Delete_Old_Passwords(session_id, user);
  if (result != 0) return transaction.Rollback(result);
  const std::string comp = get_session_comp_id(session_id);
  for (std::size_t i = 0; i < kept.size(); ++i) {
    result = Save_Param_Value(session_id, "00", comp, user,
                              std::string(OLD_PASSWORD_PARAM) + std::to_string(i + 1), kept[i]);
    if (result != 0) return transaction.Rollback(result);
  }
  return transaction.Commit();
}

// With a count of 3 and entries A, B, C, adding D drops A and stores B, C, D as 1, 2, 3. A failed
// load ends here, before the stored history could be replaced by an incomplete one.
T_Result Add_Old_Password(std::string_view session_id, std::string_view user, int count,
                          std::string_view new_password) {
  if (count <= 0) return 0;
  T_Strings list;
  const T_Result result = Load_Old_Passwords(session_id, user, count, list);
  if (result != 0) return result;
  list.push_back(hash_password(new_password));
  while (static_cast<int>(list.size()) > count) list.erase(list.begin());
  return Save_Old_Passwords(session_id, user, count, list);
}

T_Result Check_Old_Passwords(std::string_view session_id, std::string_view user, int count,
                             std::string_view typed_password) {
  T_Strings list;
  const T_Result result = Load_Old_Passwords(session_id, user, count, list);
  // A failed load is reported as such, so it is not mistaken for a password that was not used
  // before.
  if (result != 0) return result;
  return password_in_list(typed_password, list);
}

}  // namespace zyl
