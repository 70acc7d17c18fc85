/*
 * Turns the chosen columns into a search definition file: a section per control, the query that
 * fetches the columns, and the values its parameters need. Writing first checks names and rights,
 * then removes the old file, and builds a new one only when columns were chosen. Building walks
 * the columns in order, and each may add joined tables, select expressions, a filter and a
 * grouping term to shared lists. The query is put together from those lists afterwards, because
 * its From line depends on the number of joins.
 */
#include "forms/dict_search_file.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "controls/data_control.h"
#include "database/fields.h"
#include "database/sql_text.h"
#include "database/table_registry.h"
#include "dictionary/dict_entry.h"
#include "dictionary/perms.h"
#include "forms/data_form.h"
#include "foundation/basic_session.h"
#include "foundation/ini_file.h"

namespace zyl {

namespace {

// Null both when the form has no such control and when what it finds is not an O_Control, so
// callers need only one test.
O_Control* Ctrl_Of(const O_Form& form, const std::string& name) {
  return dynamic_cast<O_Control*>(form.Get_Control(name));
}

// The table a control's code row lives in: its own master table, else its dictionary's.
O_Table_Info* Code_Table_Of(const O_Control& c) {
  if (O_Table_Info* t = c.Master_Table_Info()) return t;
  return c.Dictionary() != nullptr ? c.Dictionary()->Table_Info() : nullptr;
}

// A part of the file's name: letters, digits and "_" only, so the name cannot leave its folder.
bool Name_Part(std::string_view text) {
  // Empty text fails, so an optional part is tested for being empty before it comes here.
  return !text.empty() && Is_Name_Text(text);
}

}  // namespace

O_Dict_Search::O_Dict_Search(O_Form& form, std::vector<T_Dict_Search_Col> chosen, std::string module_id,
                             std::string user_id)
    : f_form(form), f_chosen(std::move(chosen)), f_module_id(std::move(module_id)), f_user_id(std::move(user_id)) {}

// A control of the master table reads as "A". A control that shows a field of a code's row (an
// external control) reads from that row's table, joined once per table on the code its master
// control holds: B for the first table joined, C for the next.
std::string O_Dict_Search::Table_Alias(const std::string& ctrl_name, int depth) {
  O_Control* c = Ctrl_Of(f_form, ctrl_name);
  // The depth limit ends the walk when controls name each other as master in a ring.
  if (!c || !c->External_Ctrl() || depth > 8) return "A";
  O_Control* master = c->Master_Ctrl_ID().empty() ? nullptr : Ctrl_Of(f_form, c->Master_Ctrl_ID());
  if (!master) return "A";
  // The master is resolved first, and that may itself add a join. Its table then stands ahead of
  // this one, so the condition below can use its alias. The letter for this table depends on the
  // list's size and must be taken after this call.
  const std::string previous = Table_Alias(master->name(), depth + 1);
  O_Table_Info* table = Code_Table_Of(*c);
  if (!table) table = Code_Table_Of(*master);
  const O_Dict* dict = master->Dictionary();
  if (!table || !dict) return previous;
  const std::string wanted = Upper_Text(table->Name());
  // The letter comes from the position, 0 for B and 1 for C, so entries must keep their places
  // once added.
  for (std::size_t i = 0; i < f_tables_sql.size(); ++i)
    if (f_tables_sql[i].alias_table == wanted) return std::string(1, static_cast<char>('B' + i));
  const std::string alias(1, static_cast<char>('B' + f_tables_sql.size()));
  // The code row: the dictionary's fixed key values (a user's "U" type and the like), then the code.
  std::string condition;
  // The last key field holds the code and those before it hold fixed values. With three fields, 0
  // and 1 become parameters and 2 is compared with the master control's field; with none, the
  // master's own field name is used on both sides.
  const std::unique_ptr<O_Flds> key = dict->Key_Flds("");
  const int keys = key ? key->count() : 0;
  for (int i = 0; i + 1 < keys; ++i) {
    if (!condition.empty()) condition += " AND ";
    // The alias keeps the names apart when two joined tables share a key field name: OBJ_TYPE
    // gives SRCH_B_OBJ_TYPE for one and SRCH_C_OBJ_TYPE for the other.
    const std::string param = "SRCH_" + alias + "_" + Upper_Text(key->Get(i)->Name());
    condition += alias + "." + key->Get(i)->Name() + " = :" + param;
    f_params.emplace_back(param, key->Get(i)->AsText());
  }
  const std::string code_field = keys > 0 ? key->Get(keys - 1)->Name() : Upper_Text(master->Fld_Name_Arab());
  if (!condition.empty()) condition += " AND ";
  condition += previous + "." + Upper_Text(master->Fld_Name_Arab()) + " = " + alias + "." + code_field;
  // The first closing bracket ends the On condition; the second matches one of those opened on the
  // From line.
  f_tables_sql.push_back({wanted, table->Name() + " " + alias + " On (" + condition + ") )"});
  return alias;
}

// Clears all it gathers before it starts, so a second call does not add to the first. The result
// refers to a member and changes with the next call.
const T_Strings& O_Dict_Search::Build_Ini_Text() {
  f_ini_text.clear();
  f_query.clear();
  f_key_columns_sql.clear();
  f_columns_sql.clear();
  f_tables_sql.clear();
  f_params.clear();
  f_group_by.clear();
  // One column with a grouping order above 0 switches the whole query to grouping.
  f_has_grouping = std::any_of(f_chosen.begin(), f_chosen.end(), [](const T_Dict_Search_Col& c) {
    return c.Grouping_Order > 0;
  }) ? LOGIC_TRUE : LOGIC_FALSE;
  const bool grouping = f_has_grouping == LOGIC_TRUE;
  if (grouping) {
    // In a grouped query a column outside GROUP BY has to be aggregated, hence MAX around each of
    // these. Only the first piece goes without a leading comma.
    f_columns_sql = {"MAX(A.S_SERIAL) As S_SERIAL", ",MAX(A.MODULE_ID) As MODULE_ID,MAX(A.COMP_ID) As COMP_ID",
                     ",MAX(A.USER_ID) As USER_ID,MAX(A.LAST_USER) As LAST_USER",
                     ",MAX(A.ADD_DATE) As ADD_DATE,MAX(A.LAST_DATE) As LAST_DATE,MAX(A.ADD_TIME) As ADD_TIME"};
  } else {
    f_columns_sql = {"A.S_SERIAL", ",A.MODULE_ID,A.COMP_ID,A.USER_ID,A.LAST_USER,A.ADD_DATE,A.LAST_DATE,A.ADD_TIME"};
  }
  // The alias is part of the result name, so the same field from two tables stays distinct. In a
  // grouped query B.ANAME becomes "B.ANAME as B_ANAME" plus a GROUP BY term if its column is
  // grouped, and "MAX(B.ANAME) as B_ANAME" if not.
  auto add_column = [&](const std::string& alias, const std::string& field, bool group_column) {
    const std::string expression = alias + "." + field;
    const std::string name = alias + "_" + field;
    if (grouping && group_column) {
      f_group_by += (f_group_by.empty() ? "" : ",") + expression;
      f_columns_sql.push_back("," + expression + " as " + name);
    } else {
      f_columns_sql.push_back("," + (grouping ? "MAX(" + expression + ")" : expression) + " as " + name);
    }
  };
  for (const T_Dict_Search_Col& col : f_chosen) {
    O_Control* c = Ctrl_Of(f_form, col.Ctrl_Name);
    if (!c) continue;  // a control no longer on the form
    // Besides giving the letter, this may add joins to f_tables_sql.
    const std::string alias = Table_Alias(col.Ctrl_Name);
    // The form's own codes: the dictionary's filter (always true when it has none).
    if (!c->Dict_ID().empty() && Upper_Text(c->Dict_ID()) == Upper_Text(f_form.Dict_ID()) && alias == "A") {
      std::string filter = c->Dict_Filter("A");
      if (Trim_Text(filter).empty() && !c->Fld_Name_Arab().empty())
        filter = "A." + Upper_Text(c->Fld_Name_Arab()) + "=A." + Upper_Text(c->Fld_Name_Arab());
      // Several controls can yield the same filter; it is kept once.
      if (!filter.empty() && std::find(f_key_columns_sql.begin(), f_key_columns_sql.end(), filter) ==
                                 f_key_columns_sql.end())
        f_key_columns_sql.push_back(filter);
    }
    const std::string afield = Upper_Text(c->Fld_Name_Arab());
    // A control without a field gets neither a select column nor a section.
    if (afield.empty()) continue;
    add_column(alias, afield, col.Grouping_Order > 0);
    const std::string lfield = Upper_Text(c->Fld_Name_Latin());
    // When both languages share one field, selecting it twice would repeat the result name.
    if (!lfield.empty() && lfield != afield) add_column(alias, lfield, col.Grouping_Order > 0);
    // The control's section.
    f_ini_text.push_back("");
    // Load_Ctrls_From_Ini reads the captions, WIDTH, ORDER and GROUPING_ORDER back under these
    // same key names, so a renamed key has to change in both places.
    f_ini_text.push_back("[" + Upper_Text(col.Ctrl_Name) + "]");
    f_ini_text.push_back("FLD_ANAME=" + afield);
    f_ini_text.push_back("FLD_LNAME=" + (lfield.empty() ? afield : lfield));
    f_ini_text.push_back("TABLE_LETTER=" + alias);
    f_ini_text.push_back("ACAPTION=" + col.ACaption);
    f_ini_text.push_back("LCAPTION=" + col.LCaption);
    f_ini_text.push_back("WIDTH=" + std::to_string(col.Width));
    f_ini_text.push_back("ORDER=" + std::to_string(col.Order));
    f_ini_text.push_back("DICT_ID=" + c->Dict_ID());
    f_ini_text.push_back("CTRL_TYPE=" + Ctrl_Type2Code(c->Ctrl_Type()));
    f_ini_text.push_back("DEC=" + std::to_string(c->Decimals()));
    f_ini_text.push_back("GROUPING_ORDER=" + std::to_string(col.Grouping_Order));
    f_ini_text.push_back("");
  }
  O_Table_Info* master = f_form.Master_Table_Info();
  f_query.push_back("Select ");
  for (const std::string& line : f_columns_sql) f_query.push_back(line);
  // One opening bracket per joined table, each closed by its join line, so two joins nest as ((A
  // join B) join C).
  f_query.push_back("From " + std::string(f_tables_sql.size(), '(') + "  &" + (master ? master->Name() : "") + " A");
  for (const T_Joined& t : f_tables_sql) f_query.push_back(" Left Outer Join &" + t.line);
  for (std::size_t i = 0; i < f_key_columns_sql.size(); ++i)
    f_query.push_back((i == 0 ? "Where " : "And ") + f_key_columns_sql[i]);
  if (grouping && !f_group_by.empty()) f_query.push_back("GROUP BY " + f_group_by);
  f_ini_text.push_back("");
  f_ini_text.push_back("[SQL]");
  // The lines share one key, so their order in the section is what holds the query together.
  for (const std::string& line : f_query) f_ini_text.push_back("SQL_LINE=" + line);
  f_ini_text.push_back("");
  if (!f_params.empty()) {
    f_ini_text.push_back("[" + std::string(kSearch_Params_Section) + "]");
    for (const auto& [name, value] : f_params) f_ini_text.push_back(name + "=" + value);
    f_ini_text.push_back("");
  }
  return f_ini_text;
}

// A refusal comes before the disk is touched. The name stays empty on each return but the last,
// which lets a caller tell a written file from a removed one.
T_Result O_Dict_Search::Write_Seach_Ini_Data(std::string& file_name) {
  file_name.clear();
  // Asked here, not only in the form: whoever calls the writer meets the same refusal.
  if (const T_Result refused = Check_Dict_Search_Write(f_form, f_module_id, f_user_id); refused != 0) return refused;
  const std::string name = Dict_Search_File_Name(f_form, f_module_id, f_user_id);
  std::error_code ec;
  // The error_code forms do not throw, and removing a file that is not there is no error.
  std::filesystem::create_directories(std::filesystem::path(name).parent_path(), ec);
  std::filesystem::remove(name, ec);
  if (f_chosen.empty()) return 0;
  Build_Ini_Text();
  O_Ini_File ini;
  T_Strings lines = f_ini_text;
  ini.fill_Ini_File_form_string_list(lines);
  if (const T_Result r = ini.write_Ini_File(name); r != 0) return r;
  file_name = name;
  return 0;
}

// Names are judged before rights. A user may write the file for his own id, compared without
// regard to case; a file for another user, or for no user and so for everybody, needs a super user
// of the module that owns the form.
T_Result Check_Dict_Search_Write(const O_Form& form, std::string_view module_id, std::string_view user_id) {
  const std::string module(Trim_Text(module_id)), user(Trim_Text(user_id)), dict(Trim_Text(form.Dict_ID()));
  if (!Name_Part(dict) || (!module.empty() && !Name_Part(module)) || (!user.empty() && !Name_Part(user)))
    return SEARCH_FILE_BAD_NAME;
  const std::string session(form.session_id());
  const std::string me = get_session_user_id(session);
  if (!user.empty() && Upper_Text(user) == Upper_Text(Trim_Text(me))) return 0;
  if (Is_Super_User_Type(get_user_module_type(session, me, form.Owner_Module_Id(), form.Comp_Id()))) return 0;
  return ADMIN_ONLY;
}

// Module and user are trimmed here, so " HR " and "HR" lead to the same file.
std::string Dict_Search_File_Name(const O_Form& form, std::string_view module_id, std::string_view user_id) {
  return get_session_search_file(form.session_id(), form.Dict_ID(), Trim_Text(module_id), Trim_Text(user_id));
}

// The columns and ids are copied into a writer that lives for this call only.
T_Result Write_Dict_Search_File(O_Form& form, const std::vector<T_Dict_Search_Col>& chosen,
                                std::string_view module_id, std::string_view user_id, std::string& file_name) {
  O_Dict_Search writer(form, chosen, std::string(module_id), std::string(user_id));
  return writer.Write_Seach_Ini_Data(file_name);
}

}  // namespace zyl
