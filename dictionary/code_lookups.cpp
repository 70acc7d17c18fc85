/*
 * Answers common questions about a session's dictionary entries: the row and names behind a code,
 * the SQL condition that picks codes, how many records exist and how amounts are rounded. Most
 * functions find the entry by its id, take its format, filter or table from it, and either build
 * condition text or run a read with it. Voucher names work differently: they sit in one list for
 * the whole process, filled by a bulk load or one by one on demand, and stay there until the list
 * is cleared.
 */
#include "dictionary/code_lookups.h"

#include <memory>
#include <string>
#include <string_view>

#include "database/connections.h"
#include "database/query.h"
#include "database/records.h"
#include "database/sql_text.h"
#include "database/table_registry.h"
#include "database/table_schema_ops.h"
#include "dictionary/dict_lists.h"
#include "dictionary/modules.h"
#include "dictionary/numbering.h"
#include "foundation/code_format.h"
#include "foundation/globals.h"
#include "foundation/lang_records.h"
#include "foundation/numbers.h"
#include "foundation/text.h"

namespace zyl {

namespace {

// Stands in the list as the line "_LOADED;;" to tell that the bulk load has run. No real entry may
// have this id.
constexpr std::string_view kLoadedMarker = "_LOADED";

// Built on the first call and shared by all sessions. Each line is "id;aname;lname", with at most
// one line for an id.
T_Strings& Module_Voucher_Lines() {
  static T_Strings lines;
  return lines;
}

// Adds no parentheses: "A=1" and "B=2" give "A=1 And B=2". A part that holds an Or must bring its
// own, because And binds tighter.
std::string Joined_Condition(std::string_view condition, std::string_view more) {
  if (more.empty()) return std::string(condition);
  if (Trim_Text(condition).empty()) return std::string(more);
  return std::string(condition) + " And " + std::string(more);
}

// Trims the list's items but not the text, so the caller passes it trimmed. Case counts.
int Index_Of_Exact(const T_Strings& list, std::string_view text) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (Trim_Text(list[i]) == text) return static_cast<int>(i);
  return -1;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Rows and names

T_Result read_dict_code_row(O_Dict* dict, std::string_view code, std::string_view condition,
                            T_Logic disable_prefix, O_Flds& record) {
  if (dict == nullptr) return -1;
  // An entry that is not text is not looked up: the answer is 0 and the record stays as it came. A
  // caller that needs a field must therefore check that it is there, as Dict_Posted_Flag does.
  if (dict->Data_Type() != T_Data_Type::IS_TEXT) return 0;
  if (dict->Table_Info() == nullptr) return DB_TABLE_MISSING;
  std::string where(condition);
  // Only '0' adds the prefix filter; with another value a code is found whatever prefix it has.
  if (disable_prefix == '0') where = Joined_Condition(where, get_dict_prefix_filter(dict, ""));
  const std::unique_ptr<O_Flds> key = dict->Key_Flds(code);
  return Read_Rec_Info(dict->session_id, dict->Table_Info(), key.get(), where, &record);
}

// Adds the entry's own search filter, when it has one, and leaves the read to read_dict_code_row.
// A null entry passes through and gets its -1 there.
T_Result read_dict_code_row_filtered(O_Dict* dict, std::string_view code, std::string_view condition,
                                     T_Logic disable_prefix, O_Flds& record) {
  std::string where(condition);
  if (dict != nullptr && dict->Search_Filter_Event) {
    std::string filter;
    // The event's text counts only when it answers '1'; otherwise the condition stays the
    // caller's.
    if (dict->DoSearch_Filter("", filter) == '1') where = Joined_Condition(where, filter);
  }
  return read_dict_code_row(dict, code, where, disable_prefix, record);
}

// The flag is written only on success; after another answer posted still holds what the caller put
// there.
T_Result Dict_Posted_Flag(std::string_view session_id, std::string_view dict_id, std::string_view code,
                          T_Logic& posted, std::string_view posted_fld) {
  O_Dict* dict = get_session_dict(session_id, dict_id);
  if (dict == nullptr) return -1;
  if (dict->Table_Info() == nullptr) return DB_TABLE_MISSING;
  O_Flds row;
  // The flag belongs to the document whatever prefix rule the entry has for choosing codes.
  if (const T_Result r = read_dict_code_row(dict, code, "", LOGIC_TRUE, row); r != 0) return r;
  const O_Fld* fld = row.Fld_Is_Exist(posted_fld.empty() ? std::string_view("POSTED") : posted_fld);
  // Reached when the row lacks the field, and also when the entry is not text and no row was read.
  if (fld == nullptr) return -1112;
  posted = Trim_Text(fld->AsText()) == "1" ? LOGIC_TRUE : LOGIC_FALSE;
  return 0;
}

// Takes the names from the fields the entry itself points to, then fills a blank one from a second
// pair of fields. An entry that names no field gets two empty names, without the second try.
void get_dict_row_names(const O_Dict* dict, const O_Flds& row, std::string& aname, std::string& lname) {
  aname.clear();
  lname.clear();
  if (dict == nullptr) return;
  const std::string own_a = Upper_Text(Trim_Text(dict->Name_AFld_Name));
  const std::string own_l = Upper_Text(Trim_Text(dict->Name_LFld_Name));
  if (own_a.empty() && own_l.empty()) return;
  if (!own_a.empty()) aname = row.get_text(own_a);
  if (!own_l.empty()) lname = row.get_text(own_l);
  // Decides the second pair for both languages at once. With ANAME as the Arabic field a blank
  // name comes from ASHORT, and the Latin one from LSHORT even if the entry has no Latin field.
  // With ASHORT and LSHORT as its own fields, it falls back to ANAME and LNAME.
  const bool by_full_names = own_a == "ANAME" || own_l == "LNAME";
  if (Trim_Text(aname).empty()) aname = row.get_text(by_full_names ? "ASHORT" : "ANAME");
  if (Trim_Text(lname).empty()) lname = row.get_text(by_full_names ? "LSHORT" : "LNAME");
}

T_Result get_code_names(std::string_view session_id, std::string_view dict_id, std::string_view code,
                        std::string& aname, std::string& lname) {
  aname.clear();
  lname.clear();
  O_Dict* dict = get_session_dict(session_id, dict_id);
  if (dict == nullptr) return -1;
  // A list dictionary carries its items in its own definition, so its names come without a read.
  // For the others the prefix rule is off: a stored code is named even if it could not be chosen
  // now.
  if (dict->Ctrl_Type != T_Control_Type::IS_LIST) {
    O_Flds row;
    const T_Result result = read_dict_code_row(dict, code, "", '1', row);
    if (result == 0) get_dict_row_names(dict, row, aname, lname);
    return result;
  }
  // A list dictionary: the items' codes are the second parts, their names the third.
  T_Strings arabic_codes, latin_codes, arabic_names, latin_names;
  Split_Lang_Items(dict->Modules_Forms, arabic_codes, latin_codes, arabic_names, latin_names);
  const std::string wanted = Trim_Text(code);
  // The Arabic codes are tried first and the Latin ones only when that fails. The place found
  // serves for both name lists.
  int index = Index_Of_Exact(arabic_codes, wanted);
  if (index < 0) index = Index_Of_Exact(latin_codes, wanted);
  if (index < 0) return -1;
  const auto at = static_cast<std::size_t>(index);
  // A name list may be shorter than the code list. With place 2 and only two Latin names, lname
  // stays empty and the answer is still 0.
  if (at < arabic_names.size()) aname = arabic_names[at];
  if (at < latin_names.size()) lname = latin_names[at];
  return 0;
}

void get_dict_fld_name(std::string_view session_id, std::string_view dict_id, std::string_view table_name,
                       std::string& field_name, std::string_view default_field_name) {
  field_name = Upper_Text(default_field_name);
  const std::string id = Upper_Text(dict_id);
  const std::string table = Upper_Text(table_name);
  // A field registered for this entry in this table wins over the default, and the first match
  // ends the search.
  for (const auto& item : Registered_Map_Flds()) {
    if (item && Upper_Text(item->Dict_Id) == id && Upper_Text(item->Table_Info_Name) == table) {
      field_name = Upper_Text(item->Fld_Name);
      break;
    }
  }
  // Reached when neither the map nor the default gave a name, and also when the matching map item
  // has an empty one.
  if (field_name.empty())
    if (const O_Dict* dict = get_session_dict(session_id, dict_id)) field_name = dict->AFld_Name();
}

T_Result read_dict_table_columns(O_Dict* dict, O_Flds& record) {
  if (dict == nullptr) return -1;
  if (dict->Table_Info() == nullptr) return DB_TABLE_MISSING;
  Read_Table_Structure(dict->session_id, dict->Table_Info(), record);
  return 0;
}

// Keys the record already has keep their place and value. last_value goes to Key_Flds, which gives
// the values of the added ones.
T_Result add_missing_key_flds(const O_Dict* dict, O_Flds& record, std::string_view last_value) {
  if (dict == nullptr) return -1;
  const std::unique_ptr<O_Flds> keys = dict->Key_Flds(last_value);
  bool added = false;
  // From the last key to the first, each to the front: the record then starts in key order.
  for (int i = keys->count() - 1; i >= 0; --i) {
    const O_Fld* key = keys->Get(i);
    if (key == nullptr || record.Fld_Is_Exist(key->Name()) != nullptr) continue;
    record.Insert_text_Fld(0, key->Name(), key->AsText());
    added = true;
  }
  // Here -1 can also mean that no key was missing, so it is not always a failure.
  return added ? 0 : -1;
}

// ---------------------------------------------------------------------------------------------
// Conditions

long long count_dict_records(std::string_view session_id, const O_Dict* dict) {
  // A failed count looks like 0 here. Code that decides on the number has to call the overload
  // that returns the result.
  long long count = 0;
  return count_dict_records(session_id, dict, count) == 0 ? count : 0;
}

T_Result count_dict_records(std::string_view session_id, const O_Dict* dict, long long& count) {
  count = 0;
  // No entry or no table counts as 0 records with success, so a save that asks for stored codes
  // goes on for an entry without a table.
  if (dict == nullptr || dict->Table_Info() == nullptr) return 0;
  return Table_Rec_Count(session_id, dict->Table_Info(), dict->Dict_Filter("", '0'), count);
}

void add_dict_filter_line(std::string_view session_id, std::string_view dict_id, std::string_view alias,
                          T_Strings& lines) {
  const O_Dict* dict = get_session_dict(session_id, dict_id);
  if (dict == nullptr) return;
  const std::string filter = dict->Dict_Filter(alias, '0');
  if (filter.empty()) return;
  // The first condition goes in bare and later ones start with And. The lines may thus hold
  // conditions only: a "where" put there first would be followed by an And.
  lines.push_back(lines.empty() ? filter : "And " + filter);
}

void get_dict_code_pattern(std::string_view session_id, std::string_view code, std::string_view dict_id,
                           std::string& pattern) {
  // The code itself is the answer when the session has no such entry.
  pattern = std::string(code);
  if (const O_Dict* dict = get_session_dict(session_id, dict_id))
    pattern = Level_Search_Text(&dict->Format, code);
}

void get_dict_code_filter(std::string_view field_name, std::string_view code, const O_Dict* dict,
                          std::string& condition) {
  const std::string pattern = dict != nullptr ? Level_Search_Text(&dict->Format, code) : std::string(code);
  const std::string field(field_name);
  // The pattern decides the operator: only one that ends in a wildcard needs like and its escape
  // clause. field_name goes into the text as it is and has to be a column name.
  if (Ends_With_Wildcard(pattern))
    condition = "(" + field + " like " + Sql_Literal(pattern) + std::string(LIKE_ESCAPE) + ")";
  else
    condition = "(" + field + "=" + Sql_Literal(pattern) + ")";
}

// One parenthesised part for each code, with the joiner between them exactly as given, so it must
// bring its own spaces. The whole has no outer parentheses. An empty list gives an empty
// condition, not one that matches nothing.
void build_codes_filter(std::string_view session_id, std::string_view dict_id, const T_Strings& codes,
                        std::string& condition, std::string_view joiner, std::string_view field_name) {
  condition.clear();
  const O_Dict* dict = get_session_dict(session_id, dict_id);
  const std::string field(field_name);
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const std::string& code = codes[i];
    const int levels = dict != nullptr ? dict->Format.Max_levels() : 1;
    std::string part;
    // A code at the deepest level is matched exactly; one higher up stands for the codes beneath
    // it. In a format of two levels, a level 1 code with net text 01 becomes like '01***'. The
    // code is escaped before the stars are added, so they alone act as a wildcard.
    if (dict == nullptr || levels <= 1 || dict->Format.Get_Level(code) >= levels)
      part = "(" + field + "=" + Sql_Literal(code) + ")";
    else  // "***" is the program's wildcard; the query turns it into the engine's
      part = "(" + field + " like " + Sql_Literal(Like_Escape(dict->Format.Get_Net_Text(code)) + "***") +
             std::string(LIKE_ESCAPE) + ")";
    if (i > 0) condition += joiner;
    condition += part;
  }
}

// ---------------------------------------------------------------------------------------------
// Amounts

int get_dict_decimals(std::string_view session_id, std::string_view dict_id) {
  // An unknown entry gives 0 decimals, so an amount rounded by it comes out whole.
  const O_Dict* dict = get_session_dict(session_id, dict_id);
  return dict != nullptr ? dict->Format.Dec : 0;
}

int get_local_amount_decimals() {
  // Works on the current session, so callers pass no id. The decimals are read at each call, so a
  // change of the entry's format shows at the next rounding.
  return get_dict_decimals(Current_Session_Id(), LOCAL_AMOUNT_DICT);
}

int get_curr_amount_decimals() {
  return get_dict_decimals(Current_Session_Id(), CURR_AMOUNT_DICT);
}

int get_curr_rate_decimals() {
  return get_dict_decimals(Current_Session_Id(), CURR_RATE_DICT);
}

long double round_local_amount(long double amount) {
  // With 2 decimals in the entry, 12.347 becomes 12.35.
  return Round_Num(get_local_amount_decimals(), amount);
}

long double round_curr_amount(long double amount) {
  return Round_Num(get_curr_amount_decimals(), amount);
}

long double round_curr_rate(long double rate) {
  return Round_Num(get_curr_rate_decimals(), rate);
}

// ---------------------------------------------------------------------------------------------
// Names of other modules' vouchers

int find_module_voucher_line(std::string_view dict_id) {
  // The semicolon is part of the search, so the id AB does not match a line that starts with ABC.
  const std::string head = std::string(dict_id) + ";";
  const T_Strings& lines = Module_Voucher_Lines();
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].compare(0, head.size(), head) == 0) return static_cast<int>(i);
  return -1;
}

void get_module_voucher_line_names(int index, std::string& aname, std::string& lname) {
  aname.clear();
  lname.clear();
  const T_Strings& lines = Module_Voucher_Lines();
  if (index < 0 || index >= static_cast<int>(lines.size())) return;
  const std::string& line = lines[static_cast<std::size_t>(index)];
  const std::size_t first = line.find(';');
  if (first == std::string::npos) return;
  const std::size_t second = line.find(';', first + 1);
  // In "V1;Aname;Lname" the semicolons are at 2 and 8, so aname is 5 characters from 3 and lname
  // is the rest from 9. The Arabic name may therefore hold no semicolon, while the Latin one may.
  aname = line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
  if (second != std::string::npos) lname = line.substr(second + 1);
}

// On false the two names are left untouched, so the caller has to clear them.
bool get_cached_module_voucher_names(std::string_view dict_id, std::string& aname, std::string& lname) {
  const int index = find_module_voucher_line(dict_id);
  if (index < 0) return false;
  get_module_voucher_line_names(index, aname, lname);
  return true;
}

void put_module_voucher_names(std::string_view dict_id, std::string_view aname, std::string_view lname) {
  std::string line = std::string(dict_id) + ";" + std::string(aname) + ";" + std::string(lname);
  T_Strings& lines = Module_Voucher_Lines();
  // A known id has its line replaced in place, which keeps one line for each id and leaves the
  // places of the others valid.
  const int index = find_module_voucher_line(dict_id);
  if (index >= 0)
    lines[static_cast<std::size_t>(index)] = std::move(line);
  else
    lines.push_back(std::move(line));
}

// Reads the database each time and does not touch the shared list. Each line joins the five
// columns, as in "D1;T1;N1;N2;1".
T_Result Get_Module_Vouchers(std::string_view session_id, std::string_view module_id, std::string_view where,
                             T_Strings& lines) {
  lines.clear();
  T_Strings sql{"select A.DICT_ID,A.VOUCHER_TYPE,A.ANAME,A.LNAME,A.POSTED", "from &S_Module_Voucher_Tbl A",
                "where A.SRC_MODULE_ID = " + Sql_Literal(Trim_Text(module_id)) +
                    " and A.COMP_ID = " + Sql_Literal(get_session_comp_id(session_id))};
  // The parentheses keep an Or in the caller's condition from reaching past the module and company
  // limits.
  if (!Trim_Text(where).empty()) sql.push_back("and (" + std::string(where) + ")");
  sql.push_back("order by A.DICT_ID,A.VOUCHER_TYPE");
  O_Query query;
  const T_Result result = Open_Sql(session_id, sql, nullptr, query);
  if (result != 0 || !query.Active()) return result;
  for (query.First(); !query.Eof(); query.Next()) {
    std::string line;
    for (const char* column : {"DICT_ID", "VOUCHER_TYPE", "ANAME", "LNAME", "POSTED"})
      line += (line.empty() ? "" : ";") + query.AsText_trim(column);
    lines.push_back(line);
  }
  return 0;
}

T_Result load_module_vouchers(std::string_view session_id) {
  // The marker is set before the query runs, so later calls return 0 at once, however the query
  // ended, until Clear_Module_Vouchers removes it.
  if (find_module_voucher_line(kLoadedMarker) >= 0) return 0;
  put_module_voucher_names(kLoadedMarker, "", "");
  const T_Strings lines{"select A.DICT_ID,A.ANAME,A.LNAME", "from &S_Module_Voucher_Tbl A",
                        "where A.DICT_ID > " + Sql_Literal(std::string(20, '0')), "order by A.DICT_ID"};
  O_Query query;
  const T_Result result = Open_Sql(session_id, lines, nullptr, query);
  if (result != 0 || !query.Active()) return result;
  // Goes through the same function as single names, so names cached earlier are replaced by the
  // table's, and an id met twice keeps the last ones.
  for (query.First(); !query.Eof(); query.Next())
    put_module_voucher_names(query.AsText_trim("DICT_ID"), query.AsText_trim("ANAME"),
                             query.AsText_trim("LNAME"));
  return result;
}

T_Result get_voucher_dict_names(std::string_view session_id, std::string_view dict_id, std::string& aname,
                                std::string& lname) {
  // A name in the shared list wins over the session's entry, so a changed name shows only after
  // the list is cleared or its line replaced.
  if (get_cached_module_voucher_names(dict_id, aname, lname)) return 0;
  aname.clear();
  lname.clear();
  if (const O_Dict* dict = get_session_dict(session_id, dict_id)) {
    aname = dict->Obj_Name.AText();
    lname = dict->Obj_Name.LText();
    // Kept for the next call. An id without an entry is not kept: it answers 0 with empty names
    // and is looked up again next time.
    put_module_voucher_names(dict_id, aname, lname);
  }
  return 0;
}

void Clear_Module_Vouchers() {
  // Takes the loaded marker away with the names, so the next load_module_vouchers reads the table
  // again.
  Module_Voucher_Lines().clear();
}

}  // namespace zyl
