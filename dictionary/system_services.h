#pragma once

// Small services over single system tables (the tables themselves are described and registered by
// database/system_tables.h): whether internal mail and the locations table are there, the e-mail and
// SMS field names of a dictionary, deleting a principal's menu permissions, the dictionary table-field
// rows of a form, the program version a data location requires, the next key value of a form's stored
// values, and the register of module voucher types (S_Module_Voucher_Tbl).
//
// Every service takes the session id first (except the two that use the process's current session).
// Values reach the database as literals the query layer binds; the extra conditions some services
// accept are fragments written in program code, never text a user typed.

#include <string>
#include <string_view>

#include "foundation/enums.h"
#include "foundation/text.h"

namespace zyl {

class O_Data_Table;
class O_Dict_Copy_List;

// -1 when the session's system parameter use_Dureve is not "1" (the database is not asked); else
// Table_Exist_By_Name for S_DUREVE_TBL (0 when it exists).
T_Result dureve_table_exists(std::string_view session_id);

// The FLD_NAME of the S_VALUES_TBL row keyed "DICT_EMAIL_FLD_NAME" ("DICT_SMS_FLD_NAME"), the
// dictionary id and the session's company; empty when there is none. The read's code.
T_Result get_dict_email_fld_name(std::string_view session_id, std::string_view dict_id,
                                 std::string& field_name);
T_Result get_dict_sms_fld_name(std::string_view session_id, std::string_view dict_id,
                               std::string& field_name);
// Insert-or-update of that row with FLD_NAME and FLD_VAL both the field name; the save's code.
T_Result save_dict_email_fld_name(std::string_view session_id, std::string_view dict_id,
                                  std::string_view field_name);
T_Result save_dict_sms_fld_name(std::string_view session_id, std::string_view dict_id,
                                std::string_view field_name);

// Deletes the principal's S_User_Perm_Tbl rows of the object type, user, company and module; 0 without
// deleting anything when the module id is empty; else the statement's code.
T_Result delete_user_perm_rows(std::string_view session_id, std::string_view module_id,
                               std::string_view comp_id, std::string_view user_id, std::string_view obj_type);

// The S_DICT_TABLE_FIELDS_TBL rows of the form (when a form name is given) or else of the dictionary,
// with the extra condition when given, ordered by control name, into the table; the open's code.
T_Result load_dict_table_fields(std::string_view session_id, std::string_view dict_id,
                                std::string_view form_name, O_Data_Table& table,
                                std::string_view extra_condition);

// 0 when S_CONFIG_TBL does not exist, or the main module's row has no VALID_VERSION; otherwise the
// version check's answer (-1005 when the location requires a newer program). A database that cannot
// be asked answers its code.
T_Result check_module_valid_version(std::string_view session_id);

// Table_Exist_By_Name for S_LOC_TBL in the process's current session.
T_Result loc_table_exists();
// -1 when no locations database is configured; else 0 when at least one location has a path
// password, -1 otherwise (also when the count cannot be read).
T_Result loc_paths_have_password(std::string_view session_id);

// Empty unless the form is in the start list of dictionaries and forms with extra data; otherwise
// the greatest KEY_VAL of the form's S_FORM_VALUES_TBL rows in the session's company ("0" when none)
// plus one, zero-padded to eight digits. The select's code (0 when nothing was asked).
T_Result next_form_key_val(std::string_view session_id, std::string_view form_name, std::string& value);

// Module voucher types: lines DICT_ID;VOUCHER_TYPE;ANAME;LNAME;POSTED.
void parse_module_voucher_line(std::string_view line, T_Module_Voucher_Rec& record);
// Appends one line per S_Module_Voucher_Tbl row of the source module in the session's company (with
// the extra condition when given); 0 when at least one line was appended, else -1 (the list left as
// it was), or the select's code when it failed. -1 when the table does not exist.
T_Result list_module_vouchers(std::string_view session_id, std::string_view source_module,
                              std::string_view extra_condition, T_Strings& list);
// ANAME and LNAME of the row of the dictionary; the read's code.
T_Result get_module_voucher_names(std::string_view session_id, std::string_view dict_id,
                                  std::string& arabic_name, std::string& latin_name);
// For each line DICT_ID;VOUCHER_TYPE;ANAME;LNAME: a line naming an unknown dictionary is skipped;
// empty names take the dictionary's object names; an empty voucher type takes the dictionary's
// initial value when its code lives under master codes. The company's earlier rows of the
// dictionary (or, without a dictionary, of the source module and voucher type) are replaced by one
// new row. 0, or the first failing write's code (the remaining lines are still registered).
T_Result register_module_voucher_types(std::string_view session_id, std::string_view source_module,
                                       const T_Strings& lines);
// Registers the ids of the module's visible voucher dictionaries (status dtVoucher); 0 when there is
// none.
T_Result register_module_voucher_dicts(std::string_view session_id, std::string_view module_id);
// Offers copies of dictionaries to the target list (not hidden, visible, status in the set; a copy
// replaces the target's copy of the same id, which is freed, or is appended): first the loaded entries
// of the company (empty: the session's), then the registered entries of the module and the shared
// ones.
void collect_visible_dicts(std::string_view session_id, O_Dict_Copy_List& target, std::string_view module_id,
                           const Enum_Set<T_Dict_Status>& statuses, std::string_view comp_id = {});

}  // namespace zyl
