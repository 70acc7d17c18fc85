/*
 * Offers database services that work in the context of a session: settings naming a dictionary's
 * email and SMS fields, checks on tables and versions, form key numbers, and the voucher types of
 * modules. Most build a key or a statement, pass it to the record or query layer and return its
 * result code, with 0 for success. Several yes-or-no questions use the same convention, 0 for yes
 * and -1 for no. Voucher types travel as ";"-separated lines, which one function writes, another
 * parses and the registration stores; registering a module's dictionaries first collects the
 * visible ones and then feeds their ids through that path.
 */
#include "dictionary/system_services.h"

#include <memory>
#include <string>

#include "database/connections.h"
#include "database/data_table.h"
#include "database/list_selects.h"
#include "database/query.h"
#include "database/query_prepare.h"
#include "database/records.h"
#include "database/session_connections.h"
#include "database/sql_text.h"
#include "database/table_schema_ops.h"
#include "dictionary/admin_rights.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "foundation/basic_session.h"
#include "foundation/error_log.h"
#include "foundation/globals.h"
#include "foundation/numbers.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"

namespace zyl {

namespace {

constexpr std::string_view kValuesTbl = "S_VALUES_TBL";
constexpr std::string_view kModuleVoucherTbl = "S_Module_Voucher_Tbl";
// The two keys separate the email and SMS settings, which share one table and otherwise have
// identical rows.
constexpr std::string_view kEmailKey = "DICT_EMAIL_FLD_NAME";
constexpr std::string_view kSmsKey = "DICT_SMS_FLD_NAME";

// The column names mislead: DICT_ID holds the name of the setting and DICT_VAL the dictionary's
// id. Reading and saving both build their key here, so a saved row is found again, and only for
// the session's company.
void Values_Key(std::string_view session_id, std::string_view setting, std::string_view dict_id,
                O_Flds& key) {
  key.Add_Text_Fld("DICT_ID", setting);
  key.Add_Text_Fld("DICT_VAL", dict_id);
  key.Add_Text_Fld("COMP_NO", get_session_comp_id(session_id));
}

T_Result Get_Values_Fld_Name(std::string_view session_id, std::string_view setting, std::string_view dict_id,
                             std::string& field_name) {
  // Clearing first means that a missing row or a failed read leaves an empty name and not the
  // caller's old value; the code returned tells the two apart.
  field_name.clear();
  O_Flds key;
  Values_Key(session_id, setting, dict_id, key);
  O_Flds row;
  const T_Result read = Read_Rec(session_id, kValuesTbl, &key, "", &row);
  if (read == 0) field_name = row.get_text("FLD_NAME");
  return read;
}

T_Result Save_Values_Fld_Name(std::string_view session_id, std::string_view setting, std::string_view dict_id,
                              std::string_view field_name) {
  O_Flds key;
  Values_Key(session_id, setting, dict_id, key);
  O_Flds data;
  data.Add_Text_Fld("FLD_NAME", field_name);
  // The same text goes into both columns, though Get_Values_Fld_Name reads only FLD_NAME.
  data.Add_Text_Fld("FLD_VAL", field_name);
  return Save_Rec(session_id, "00", kValuesTbl, data, key);
}

// 0 when the table exists; -1173 when it is missing or not registered; another code when the database
// could not be asked.
T_Result Table_State(std::string_view session_id, std::string_view name) {
  const T_Result exists = Is_Table_Exist(session_id, name);
  // An unregistered name and a missing table become one code, so callers need a single comparison
  // to tell absence from a database failure.
  return exists == QUERY_NAME_UNKNOWN ? DB_TABLE_MISSING : exists;
}

// Makes trailing fields of a line optional: an index past the end reads as empty text.
std::string Part(const T_Strings& parts, std::size_t index) {
  return index < parts.size() ? parts[index] : std::string();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Tables and settings

T_Result dureve_table_exists(std::string_view session_id) {
  // A session without this option answers -1 without asking the database, the same value the other
  // yes-or-no checks here use for no.
  if (get_session_params(session_id).use_Dureve() != LOGIC_TRUE) return -1;
  return Table_Exist_By_Name(session_id, "S_DUREVE_TBL");
}

T_Result get_dict_email_fld_name(std::string_view session_id, std::string_view dict_id,
                                 std::string& field_name) {
  return Get_Values_Fld_Name(session_id, kEmailKey, dict_id, field_name);
}

T_Result get_dict_sms_fld_name(std::string_view session_id, std::string_view dict_id,
                               std::string& field_name) {
  return Get_Values_Fld_Name(session_id, kSmsKey, dict_id, field_name);
}

T_Result save_dict_email_fld_name(std::string_view session_id, std::string_view dict_id,
                                  std::string_view field_name) {
  return Save_Values_Fld_Name(session_id, kEmailKey, dict_id, field_name);
}

T_Result save_dict_sms_fld_name(std::string_view session_id, std::string_view dict_id,
                                std::string_view field_name) {
  return Save_Values_Fld_Name(session_id, kSmsKey, dict_id, field_name);
}

T_Result delete_user_perm_rows(std::string_view session_id, std::string_view module_id,
                               std::string_view comp_id, std::string_view user_id,
                               std::string_view obj_type) {
  // An empty module id counts as nothing to do and returns 0 before the right is checked, so 0
  // does not prove that the session has administrator rights.
  if (module_id.empty()) return 0;
  if (const T_Result refused = check_admin_right(session_id); refused != 0) return refused;
  const T_Strings lines = {"delete From &S_User_Perm_Tbl", "where OBJ_TYPE=" + Sql_Literal(obj_type),
                           "and USER_ID=" + Sql_Literal(user_id), "and COMP_ID=" + Sql_Literal(comp_id),
                           "and MODULE_ID=" + Sql_Literal(module_id)};
  return Exec_Sql(session_id, lines);
}

T_Result load_dict_table_fields(std::string_view session_id, std::string_view dict_id,
                                std::string_view form_name, O_Data_Table& table,
                                std::string_view extra_condition) {
  // Comparing the column with itself supplies a Where clause, so every later condition can start
  // with "And". It also leaves out rows whose MODULE_ID is null, because null does not equal null
  // in SQL.
  T_Strings lines = {"Select A.*", "From &S_DICT_TABLE_FIELDS_TBL A", "Where A.MODULE_ID= A.MODULE_ID"};
  // A form name takes precedence; the dictionary id is used only when the form name is empty.
  if (!form_name.empty())
    lines.push_back("And A.FORM_NAME=" + Sql_Literal(form_name));
  else
    lines.push_back("And A.DICT_ID=" + Sql_Literal(dict_id));
  // The extra condition goes into the statement as SQL text, so it must be a complete condition
  // without a leading "And", with its values already quoted. The table's alias in it is A.
  if (!Trim_Text(extra_condition).empty()) lines.push_back("And " + std::string(extra_condition));
  lines.push_back("Order By A.CTRL_NAME");
  return Open_Sql_Into_Data_Table(session_id, lines, table);
}

// The requirement is optional at three levels: no configuration table, no row for the main module,
// or a blank VALID_VERSION all count as accepted. Any other failure is returned, so a database
// that cannot be asked is not mistaken for one without a requirement.
T_Result check_module_valid_version(std::string_view session_id) {
  const T_Result exists = Table_State(session_id, "S_Config_Tbl");
  if (exists == DB_TABLE_MISSING) return 0;
  if (exists != 0) return exists;
  O_Flds row;
  const T_Result read = Read_Rec_By_Keys(session_id, "S_CONFIG_TBL", "MODULE_ID", Get_Main_Module_Id(), &row);
  if (read == DATA_NOT_EXIST) return 0;
  if (read != 0) return read;
  const std::string required = Trim_Text(row.get_text("VALID_VERSION"));
  if (required.empty()) return 0;
  return Check_Valid_Version(required);
}

T_Result loc_table_exists() {
  return Table_Exist_By_Name(Current_Session_Id(), "S_LOC_TBL");
}

T_Result loc_paths_have_password(std::string_view session_id) {
  if (locations_db_configured() != LOGIC_TRUE) return -1;
  O_Flds result;
  const T_Strings lines = {"Select Count(A.PATH_PASS) As PATH_COUNT", "From &S_LOC_TBL A",
                           "Where A.PATH_PASS > " + Sql_Literal("")};
  // A failed select answers -1 just as a count of zero does, so the caller cannot tell them apart;
  // only 0 is a definite statement.
  if (Open_Sql_Rec(session_id, lines, nullptr, &result) != 0) return -1;
  return result.get_int("PATH_COUNT") > 0 ? 0 : -1;
}

T_Result next_form_key_val(std::string_view session_id, std::string_view form_name, std::string& value) {
  value.clear();
  // A form without extra data returns 0 with an empty value, so the caller must look at the value
  // as well as the code.
  if (dict_has_extra_data(form_name) != LOGIC_TRUE) return 0;
  // Every stored value is written here, padded to eight digits, so the greatest text is the greatest
  // number.
  O_Query query;
  query.Name = "next_form_key_val";
  query.SQL = {"Select MAX(Key_Val) As Key_Val", "From  &S_FORM_VALUES_TBL a",
               "Where COMP_NO = " + Sql_Literal(get_session_comp_id(session_id)),
               "And Form_name = " + Sql_Literal(form_name)};
  const T_Result opened = query.Open_Query(session_id);
  if (opened != 0) return opened;
  // MAX without grouping returns one row even when no row matches, with a null in it. The
  // end-of-data test and the empty-text test below therefore both lead to the start value "0".
  std::string greatest = query.Eof() ? std::string() : query.AsText_trim("Key_Val");
  query.Close();
  if (greatest.empty()) greatest = "0";
  // The width of eight keeps the text comparison valid for the next call: as text "00000010"
  // follows "00000009", while a bare "10" would sort before "9".
  value = Next_Num_Text(greatest, LOGIC_TRUE, 8);
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Module voucher types

void parse_module_voucher_line(std::string_view line, T_Module_Voucher_Rec& record) {
  // The fields are dictionary id, voucher type, two names and the posted flag. A line "JV;2" gives
  // the id JV, the type 2, empty names and LOGIC_FALSE; a bare id is a valid line too, which
  // register_module_voucher_dicts relies on.
  const T_Strings parts = Text2List(line, ";");
  record.Dict_Id = Part(parts, 0);
  record.Voucher_type = Part(parts, 1);
  record.AName = Part(parts, 2);
  record.LName = Part(parts, 3);
  record.Posted = parts.size() > 4 ? Text2Logic(parts[4]) : LOGIC_FALSE;
}

T_Result list_module_vouchers(std::string_view session_id, std::string_view source_module,
                              std::string_view extra_condition, T_Strings& list) {
  // Every state other than 0 becomes -1 here, so a missing table looks like a module without
  // voucher types.
  if (Table_State(session_id, kModuleVoucherTbl) != 0) return -1;
  O_Query query;
  query.Name = "list_module_vouchers";
  query.SQL = {"Select *", "From &" + std::string(kModuleVoucherTbl) + " A",
               "Where SRC_MODULE_ID =" + Sql_Literal(source_module),
               "And COMP_ID =" + Sql_Literal(get_session_comp_id(session_id))};
  if (!Trim_Text(extra_condition).empty()) query.SQL.push_back(" And " + std::string(extra_condition));
  const T_Result opened = query.Open_Query(session_id);
  if (opened != 0) return opened;
  bool listed = false;
  for (; !query.Eof(); query.Next()) {
    // The field order is the one parse_module_voucher_line expects, and the two must change
    // together. Lines are appended, so entries the caller's list already holds stay.
    list.push_back(query.AsText_trim("DICT_ID") + ";" + query.AsText_trim("VOUCHER_TYPE") + ";" +
                   query.AsText_trim("ANAME") + ";" + query.AsText_trim("LNAME") + ";" +
                   std::string(1, query.AsLogic("POSTED")));
    listed = true;
  }
  query.Close();
  // The result depends on the rows added by this call, not on whether the list is empty.
  return listed ? 0 : -1;
}

T_Result get_module_voucher_names(std::string_view session_id, std::string_view dict_id,
                                  std::string& arabic_name, std::string& latin_name) {
  arabic_name.clear();
  latin_name.clear();
  O_Flds row;
  // The names are cleared above and filled only when the read succeeds, so after any other code
  // both are empty.
  const T_Result read = Read_Rec_By_Keys(session_id, kModuleVoucherTbl, "DICT_ID", dict_id, &row);
  if (read == 0) {
    arabic_name = row.get_text("ANAME");
    latin_name = row.get_text("LNAME");
  }
  return read;
}

T_Result register_module_voucher_types(std::string_view session_id, std::string_view source_module,
                                       const T_Strings& lines) {
  const std::string comp = get_session_comp_id(session_id);
  T_Result result = 0;
  for (const std::string& line : lines) {
    T_Module_Voucher_Rec record;
    parse_module_voucher_line(line, record);
    record.Dict_Id = Trim_Text(record.Dict_Id);
    // A line without a dictionary id skips this block: its names and type are stored as given, and
    // the row is identified below by module and voucher type.
    if (!record.Dict_Id.empty()) {
      O_Dict* dict = get_session_dict(session_id, record.Dict_Id);
      // A dictionary the session does not know is passed over without touching the result, so a 0
      // at the end does not mean that every line was stored.
      if (dict == nullptr) continue;
      if (Trim_Text(record.AName).empty()) record.AName = dict->Obj_Name.AText();
      if (Trim_Text(record.LName).empty()) record.LName = dict->Obj_Name.LText();
      // The default type is taken from the dictionary's initial value only when the dictionary has
      // more than one field name; otherwise the type stays blank.
      if (Trim_Text(record.Voucher_type).empty() && dict->AFld_Name_List.size() > 1)
        record.Voucher_type = dict->Init_Value.AsText();
    }

    // The earlier rows of the dictionary (or of the module's voucher type) give way to the new one.
    O_Flds old_key;
    // The company is always in the key, so replacing a row leaves the other companies' rows alone.
    old_key.Add_Text_Fld("COMP_ID", comp);
    if (!record.Dict_Id.empty()) {
      old_key.Add_Text_Fld("DICT_ID", record.Dict_Id);
    } else if (!Trim_Text(record.Voucher_type).empty()) {
      old_key.Add_Text_Fld("SRC_MODULE_ID", source_module);
      old_key.Add_Text_Fld("VOUCHER_TYPE", record.Voucher_type);
    }
    T_Result written = 0;
    // A count of 1 means the key holds only the company, and deleting by it would reach all
    // voucher rows of that company. Such a line, with neither dictionary nor voucher type, goes
    // straight to the insert.
    if (old_key.count() > 1) {
      // The read comes first to separate nothing to replace, which is normal, from a real failure,
      // which is kept in written and stops the insert.
      const T_Result found = Read_Rec(session_id, kModuleVoucherTbl, &old_key, "", nullptr);
      if (found == 0)
        written = Delete_Rec(session_id, kModuleVoucherTbl, &old_key);
      else if (found != DATA_NOT_EXIST)
        written = found;
    }
    if (written == 0) {
      O_Flds row;
      row.Add_Text_Fld("SRC_MODULE_ID", source_module);
      row.Add_Text_Fld("COMP_ID", comp);
      row.Add_Text_Fld("DICT_ID", record.Dict_Id);
      row.Add_Text_Fld("VOUCHER_TYPE", record.Voucher_type);
      row.Add_Text_Fld("ANAME", record.AName);
      row.Add_Text_Fld("LNAME", record.LName);
      row.Add_Text_Fld("OTHERS", "  ");
      written = Add_Rec(session_id, source_module, kModuleVoucherTbl, row);
    }
    // The first failure is kept and the loop goes on: if the second of three lines fails with -5,
    // the third is still attempted and -5 is returned.
    if (written != 0 && result == 0) result = written;
  }
  return result;
}

void collect_visible_dicts(std::string_view session_id, O_Dict_Copy_List& target, std::string_view module_id,
                           const T_Dict_Status_Set& statuses, std::string_view comp_id) {
  // A blank company means the session's own company.
  const std::string comp =
      Trim_Text(comp_id).empty() ? get_session_comp_id(session_id) : std::string(comp_id);
  O_module_Dict_List loaded;
  // Without dictionary lists for the session, loaded stays empty and is still passed on, leaving
  // the registered dictionaries as the other source.
  if (o_comp_dict_lists* lists = get_session_dict_lists(session_id))
    loaded.assign_from(*lists->get_comp_list(comp));
  const std::unique_ptr<O_module_Dict_List> registered = get_module_registered_dicts(module_id);
  std::unique_ptr<O_Dict_Copy_List> offered =
      get_visible_dict_list(session_id, &loaded, registered.get(), statuses);
  // The offered copies move into the target: a copy of an id the target holds replaces (and frees)
  // the target's.
  for (int i = 0; i < offered->count(); ++i) {
    O_Dict* copy = offered->Get_Item(i);
    if (copy == nullptr) continue;
    // The index is looked up afresh for every copy, so an id that occurs twice in the offered list
    // also ends up once in the target, with the later copy.
    const int index = target.Get_index(copy->Id());
    if (index >= 0) {
      O_Dict* earlier = target.Get_Item(index);
      // The slot is pointed at the new copy before the earlier one is freed, so the target never
      // holds a pointer to a deleted dictionary.
      target.Set_Item(index, copy);
      delete earlier;
    } else {
      target.Add(copy);
    }
  }
  // The target now holds these pointers, so the offered list has to let go of them before it is
  // destroyed at the end of the function.
  offered->clear();
}

T_Result register_module_voucher_dicts(std::string_view session_id, std::string_view module_id) {
  O_Dict_Copy_List visible;
  T_Dict_Status_Set statuses;
  statuses.include(T_Dict_Status::dtVoucher);
  collect_visible_dicts(session_id, visible, module_id, statuses);
  // No visible voucher dictionary is a normal outcome and returns 0 without touching the table.
  if (visible.count() == 0) return 0;
  T_Strings lines;
  for (int i = 0; i < visible.count(); ++i)
    if (const O_Dict* dict = visible.Get_Item(i)) lines.push_back(dict->Id());
  // Each line is a bare id, so the names and the voucher type are filled from the dictionary
  // during registration.
  return register_module_voucher_types(session_id, module_id, lines);
}

}  // namespace zyl
