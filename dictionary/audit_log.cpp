/*
 * Builds audit rows, completes and inserts them, and answers whether a code is still in use before
 * it is deleted or changed. The builders fill a record of fields or a T_Log_Row through shared
 * templates that need just Fld_Is_Exist and Add_Text_Fld, so both kinds get the same columns.
 * Adding never overwrites, so a column set earlier wins over what a builder or the writer would
 * put there. The builders run first and write_trans_log last, since it fills the gaps and inserts
 * at once. The field-transaction checks stand apart: they bind a table and a dictionary to the
 * transaction on first use and then read one row.
 */
#include "dictionary/audit_log.h"

#include <memory>
#include <string>
#include <vector>

#include "database/connections.h"
#include "database/data_table.h"
#include "database/query_prepare.h"
#include "database/records.h"
#include "database/table_registry.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/modules.h"
#include "foundation/basic_session.h"
#include "foundation/captions.h"
#include "foundation/error_log.h"
#include "foundation/globals.h"
#include "foundation/machine.h"
#include "foundation/name_keys.h"
#include "foundation/numbers.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"

namespace zyl {

namespace {

// Whether the table is there. A check that could not reach the database leaves its code in error;
// a missing or unregistered table is no error (nothing to write).
bool Table_Present(std::string_view session_id, O_Table_Info* table, T_Result& error) {
  // The null test comes first, so an unregistered table is not handed to the existence check; it
  // takes the same way out as an unknown query name.
  const T_Result found = table != nullptr ? Table_Exist_Cached(session_id, table) : QUERY_NAME_UNKNOWN;
  // Callers return this value when the answer is false. An absent table therefore ends the write
  // with 0, while a failed check hands its own code up.
  error = (found == 0 || found == DB_TABLE_MISSING || found == QUERY_NAME_UNKNOWN) ? 0 : found;
  return found == 0;
}

// Adds the text column as "NO" when absent, replaces an empty one by "NO".
template <class Row>
void Default_To_No(Row& row, std::string_view name) {
  if (auto* fld = row.Fld_Is_Exist(name)) {
    // A text of spaces counts as empty, so "  " becomes "NO" while "12" stays as it is.
    if (Trim_Text(fld->AsText()).empty()) fld->AsText("NO");
  } else {
    row.Add_Text_Fld(name, "NO");
  }
}

// A code text read as a number; -1 (no code) for a text that is none.
int Code_Number(std::string_view code) {
  // "01" and " 1 " both give 1, while "1a" and "-1" give -1. No case of trans_log_op_names matches
  // -1, so such a code ends up with empty names.
  const std::string text = Trim_Text(code);
  if (text.empty()) return -1;
  for (char c : text)
    if (c < '0' || c > '9') return -1;
  return static_cast<int>(Text2Num(text));
}


// The machine and the operating-system user of this process are looked up once: the user lookup
// reads the password database, and every saved voucher writes an audit row.
const std::string& Process_Machine() {
  // A function-local static is set at the first call, also when threads arrive together, and then
  // lives to the end of the process, so the reference stays valid. A machine renamed meanwhile
  // keeps its old name here until a restart.
  static const std::string name = Get_Computer_Name();
  return name;
}

const std::string& Process_Os_User() {
  static const std::string name = Get_Windows_User();
  return name;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// A row without a record

O_Value* T_Log_Row::Fld_Is_Exist(std::string_view name) {
  // The search is linear, which suits the dozen or so columns of a row. Names are compared
  // trimmed, so " ANAME" finds "ANAME", and the length test spares the full comparison for most
  // names.
  const std::string_view key = Trimmed_Name(name);
  if (key.empty()) return nullptr;  // a record never finds a blank name
  for (std::size_t i = 0; i < f_keys.size(); ++i)
    if (f_keys[i].size() == key.size() && Same_Name_Key(f_keys[i], key)) return &f_values[i];
  return nullptr;
}

// A column already held is returned with its text untouched; the text passed in is then dropped.
// Callers that must replace a value use put_Text_Fld.
O_Value* T_Log_Row::Add_Text_Fld(std::string_view name, std::string_view text) {
  if (O_Value* held = Fld_Is_Exist(name)) return held;
  // The two name lists and the values grow together and nothing is ever removed, so one index
  // means the same column in all three. write_trans_log pairs Names() with Values() on that basis.
  f_names.push_back(name);
  f_keys.push_back(Trimmed_Name(name));
  O_Value& value = f_values.emplace_back(T_Data_Type::IS_TEXT);
  value.AsText(text);
  return &value;
}

O_Value* T_Log_Row::put_Text_Fld(std::string_view name, std::string_view text) {
  O_Value* value = Add_Text_Fld(name, text);
  // Needed for a column that was there before, whose old text Add_Text_Fld leaves alone. For a
  // column just added it sets the same text again.
  value->AsText(text);
  return value;
}

std::string T_Log_Row::get_text(std::string_view name) {
  // A missing column and an empty one both answer an empty text; use Fld_Is_Exist to tell them
  // apart.
  const O_Value* value = Fld_Is_Exist(name);
  return value != nullptr ? value->AsText() : std::string();
}

// ---------------------------------------------------------------------------------------------
// The writer

namespace {

// What write_trans_log adds to a row, a record of fields or a row without one (both answer
// Fld_Is_Exist and Add_Text_Fld alike).
template <class Row>
void Complete_Trans_Log(std::string_view session_id, Row& row, std::string_view version) {
  // A replicated installation writes the same rows on several machines: the machine and the
  // operating-system user would differ between the copies, so they are left out there.
  if (get_session_params(session_id).Replication() != LOGIC_TRUE) {
    // Add_Text_Fld gives the field of that name the row holds already, or the one it adds.
    const std::string machine = row.Add_Text_Fld("MACHINE_NAME", Process_Machine())->AsText();
    const std::string os_user = row.Add_Text_Fld("OS_USER", Process_Os_User())->AsText();
    // Built from the texts the row holds, so a machine or user set by the caller shows up here
    // too. OS_USER "u1" and MACHINE_NAME "m1" give "Win. User = u1 , Machine = m1". An LNAME set
    // by the caller stays.
    row.Add_Text_Fld("LNAME", "Win. User = " + os_user + " , Machine = " + machine);
    if (auto* aname = row.Fld_Is_Exist("ANAME")) {
      // The version is appended to the caller's text: "Main" with version "5" becomes "Main - 5".
      // Completing the same row twice would append it twice.
      aname->AsText(aname->AsText() + " - " + std::string(version));
    } else {
      row.Add_Text_Fld("ANAME", version);
    }
  }
  // These defaults stand outside the replication test, so the three code columns are filled on
  // replicated installations as well.
  Default_To_No(row, "DICT_ID");
  Default_To_No(row, "DICT_VAL");
  Default_To_No(row, "DICT_VAL_TYPE");
}

}  // namespace

// The caller's record is changed in place: it loses VERSION_NO and gains the completing columns.
// With no table to write to, it is left as it came.
T_Result write_trans_log(std::string_view session_id, std::string_view module_id, O_Flds& flds) {
  T_Result error = 0;
  if (!Table_Present(session_id, Get_Table_Info(session_id, TRANS_LOG_TBL), error)) return error;

  // The caller's version text replaces the caption. It is no column of the table, so it leaves the
  // row whether or not it is used.
  std::string version;
  if (const O_Fld* given = flds.Fld_Is_Exist("VERSION_NO")) {
    // The text is copied out before the field is deleted, so it does not depend on the field
    // afterwards.
    version = given->AsText();
    flds.Delete_Fld_By_name("VERSION_NO");
  } else {
    version = Version_Caption();
  }
  Complete_Trans_Log(session_id, flds, version);
  return Add_Rec(session_id, module_id, TRANS_LOG_TBL, flds);
}

T_Result write_trans_log(std::string_view session_id, std::string_view module_id, T_Log_Row& row) {
  T_Result error = 0;
  // Kept in a variable because the insert below takes the table itself, not its name.
  O_Table_Info* table = Get_Table_Info(session_id, TRANS_LOG_TBL);
  if (!Table_Present(session_id, table, error)) return error;
  Complete_Trans_Log(session_id, row, Version_Caption());
  // The record road puts the serial it gives first (Add_Rec).
  O_Value serial(T_Data_Type::IS_TEXT);
  // The rows built below hold pointers to this value and to the values inside the row. Both must
  // stay alive and unchanged until Add_Value_Rows_Info returns.
  serial.AsText(new_record_serial(session_id));
  T_Value_Rows rows;
  rows.names.reserve(row.Names().size() + 1);
  // Names and values are matched by position, so the serial leads both lists. A row of three
  // columns gives four names and four pointers.
  rows.names.push_back("S_SERIAL");
  rows.names.insert(rows.names.end(), row.Names().begin(), row.Names().end());
  std::vector<const O_Value*>& values = rows.rows.emplace_back();
  values.reserve(rows.names.size());
  values.push_back(&serial);
  for (const O_Value& value : row.Values()) values.push_back(&value);
  return Add_Value_Rows_Info(session_id, module_id, table, rows);
}

T_Result write_logout_log(std::string_view session_id, std::string_view module_id) {
  T_Result error = 0;
  // Asked here as well as in write_trans_log, so that no record is built when there is no table to
  // take it.
  if (!Table_Present(session_id, Get_Table_Info(session_id, TRANS_LOG_TBL), error)) return error;
  O_Flds flds;
  flds.Add_Text_Fld("OP_CATEGORY", "0");
  flds.Add_Text_Fld("FORM_ANAME", "خروج من النظام");
  flds.Add_Text_Fld("FORM_LNAME", "Logout from module");
  // Code 5 has no case in trans_log_op_names, so the operation names are written out below;
  // add_trans_log_op would leave them empty.
  flds.Add_Text_Fld("OP_TYPE", TRANS_LOG_LOGOUT);
  flds.Add_Text_Fld("OP_ANAME", "خروج");
  flds.Add_Text_Fld("OP_LNAME", "Logout");
  // The writer turns these two empty texts into "NO", and adds DICT_VAL_TYPE as "NO" too.
  flds.Add_Text_Fld("DICT_ID", "");
  flds.Add_Text_Fld("DICT_VAL", "");
  return write_trans_log(session_id, module_id, flds);
}

// ---------------------------------------------------------------------------------------------
// Builders

void trans_log_op_names(int code, std::string& aname, std::string& lname) {
  // Cleared first, so that an unknown code does not leave the caller's earlier texts standing as
  // its names.
  aname.clear();
  lname.clear();
  const auto caption = [&](std::string_view id, std::string_view arabic, std::string_view latin) {
    aname = Get_Caption_Lang1(id, arabic);
    lname = Get_Caption_Lang2(id, latin);
  };
  // The cases are the numbers of the TRANS_LOG_ codes. A new code needs a case here, or its rows
  // are stored with empty names.
  switch (code) {
    case 1:
      aname = "دخول";
      lname = "Login";
      break;
    case 2:
      aname = "دحول فاشل";
      lname = "Illegal Log";
      break;
    case 6:
      aname = "تغيير كلمة السر بنجاح";
      lname = "Change Password Successful";
      break;
    case 7:
      aname = "تغيير كلمة السر  - لم تنجح العملية";
      lname = "Change Password - Failed";
      break;
    case 10:
      caption("S_ADD", "إضافة", "Add");
      break;
    case 11:
      caption("S_MODIFY", "تعديل", "Modify");
      break;
    case 15:
      caption("S_DELETE", "حذف", "Delete");
      break;
    case 16:
      caption("S_PROCESS", "إجراء عملية", "Process");
      break;
    case 18:
      caption("S_PREPRINT", "طباعة نموذج", "Form Print");
      break;
    case 20:
      aname = "فتح فترة";
      lname = "Open Period";
      break;
    case 21:
      aname = "فتح فترة سابقة";
      lname = "Open Prev. Period";
      break;
    case 22:
      aname = "إقفال فترة";
      lname = "Close Period";
      break;
    case 23:
      aname = "إقفال آخر فترة";
      lname = "Close Last Open Period";
      break;
    default:
      break;
  }
}

namespace {

// OP_TYPE keeps the code as the caller wrote it, while the names follow its number: "1" and "01"
// get equal names but different OP_TYPE texts.
template <class Row>
void Add_Op(std::string_view code, Row& row) {
  std::string aname;
  std::string lname;
  trans_log_op_names(Code_Number(code), aname, lname);
  row.Add_Text_Fld("OP_TYPE", code);
  row.Add_Text_Fld("OP_ANAME", aname);
  row.Add_Text_Fld("OP_LNAME", lname);
}

// With atext "Internal " and an object named "Bank" the result is "Internal  - Bank", as the given
// text is not trimmed. Without a dictionary the texts go in alone.
template <class Row>
void Add_Form_Names(const O_Dict* dict, std::string_view atext, Row& row, std::string_view ltext) {
  std::string arabic(atext);
  std::string latin(ltext);
  if (dict != nullptr) {
    arabic += " - " + dict->Obj_Name.AText();
    latin += " - " + dict->Obj_Name.LText();
  }
  row.Add_Text_Fld("FORM_ANAME", arabic);
  row.Add_Text_Fld("FORM_LNAME", latin);
}

const O_Dict* Log_Dict(std::string_view session_id, std::string_view dict_id) {
  // A blank id skips the session lookup and gives no dictionary, so the form names stay without an
  // object name.
  return Trim_Text(dict_id).empty() ? nullptr : get_session_dict(session_id, dict_id);
}

}  // namespace

void add_trans_log_op(std::string_view code, O_Flds& flds) {
  Add_Op(code, flds);
}

void add_trans_log_op(std::string_view code, T_Log_Row& row) {
  Add_Op(code, row);
}

std::string form_op_log_code(T_Form_Operation op, T_Logic exists) {
  switch (op) {
    case T_Form_Operation::foSave:
      // Anything other than LOGIC_FALSE counts as an existing record. The other operations do not
      // look at exists.
      return std::string(exists == LOGIC_FALSE ? TRANS_LOG_ADD : TRANS_LOG_MODIFY);
    case T_Form_Operation::foSaveAdd:
      return std::string(TRANS_LOG_ADD);
    case T_Form_Operation::foSaveModify:
      return std::string(TRANS_LOG_MODIFY);
    case T_Form_Operation::foDelete:
      return std::string(TRANS_LOG_DELETE);
    case T_Form_Operation::foProcess:
      return std::string(TRANS_LOG_PROCESS);
    case T_Form_Operation::foPrint:
      return std::string(TRANS_LOG_FORM_PRINT);
    default:
      // An empty code reads as -1 in Code_Number, so the row gets an empty OP_TYPE and empty
      // names.
      return {};
  }
}

void add_trans_log_form_op(T_Form_Operation op, T_Logic exists, O_Flds& flds) {
  Add_Op(form_op_log_code(op, exists), flds);
}

void add_trans_log_form_op(T_Form_Operation op, T_Logic exists, T_Log_Row& row) {
  Add_Op(form_op_log_code(op, exists), row);
}

std::string form_op_log_name(int lang_flag, T_Form_Operation op) {
  std::string aname;
  std::string lname;
  // LOGIC_FALSE makes a plain foSave read as "10", so it is named as an add even when the record
  // existed.
  trans_log_op_names(Code_Number(form_op_log_code(op, LOGIC_FALSE)), aname, lname);
  return lang_flag != 0 ? lname : aname;
}

void add_trans_log_form_names(std::string_view session_id, const O_Dict* dict, std::string_view atext,
                              O_Flds& flds, std::string_view ltext) {
  (void)session_id;
  Add_Form_Names(dict, atext, flds, ltext);
}

void add_trans_log_form_names(std::string_view session_id, const O_Dict* dict, std::string_view atext,
                              T_Log_Row& row, std::string_view ltext) {
  (void)session_id;
  Add_Form_Names(dict, atext, row, ltext);
}

void add_trans_log_dict_names(std::string_view session_id, std::string_view dict_id, std::string_view atext,
                              O_Flds& flds, std::string_view ltext) {
  Add_Form_Names(Log_Dict(session_id, dict_id), atext, flds, ltext);
}

void add_trans_log_dict_names(std::string_view session_id, std::string_view dict_id, std::string_view atext,
                              T_Log_Row& row, std::string_view ltext) {
  Add_Form_Names(Log_Dict(session_id, dict_id), atext, row, ltext);
}

// ---------------------------------------------------------------------------------------------
// Field-transaction checks

O_Table_Info* fld_trans_table_info(std::string_view session_id, O_Fld_Transaction& trans) {
  // Once bound, the table is answered without asking the session or the name again. A lookup that
  // finds nothing leaves the transaction unbound, so the next call tries again.
  if (trans.Master_Table_Info != nullptr) return trans.Master_Table_Info;
  const std::string name = trans.master_Table_Info_Name();
  if (Trim_Text(name).empty()) return nullptr;
  trans.Master_Table_Info = Get_Table_Info(session_id, name);
  return trans.Master_Table_Info;
}

// Both modes share the way up to the read: table, dictionary, then the key moved into the table's
// own column names. Only child mode needs the dictionary, for its code format; without one, exact
// mode still gives its answer.
T_Logic fld_trans_has_value(std::string_view session_id, O_Fld_Transaction& trans, const O_Flds& key,
                            T_Fld_Trans_Mode mode) {
  O_Table_Info* table = fld_trans_table_info(session_id, trans);
  if (table == nullptr) {
    Trace_Msg("Table_Info <" + trans.master_Table_Info_Name() + "> is not exist in fld_trans Component " +
              trans.ID + " in Module " + trans.Module_Id);
    return LOGIC_FALSE;
  }
  if (trans.Dictionary == nullptr && !Trim_Text(trans.Dict_Id).empty())
    trans.Dictionary = get_or_load_comp_dict(session_id, Table_Comp_Id(session_id, table), trans.Dict_Id);
  const O_Format* format = nullptr;
  if (trans.Dictionary != nullptr) {
    format = &trans.Dictionary->Format;
  } else {
    Trace_Msg("Dictionary is not exist in fld_trans Component " + trans.ID);
  }

  const std::unique_ptr<O_Flds> fields = Create_Names_Flds(trans.Fld_Name());
  fields->pack();
  const int count = fields->count();
  // Without a field there is no code to look for, and the last position taken below would be -1.
  if (count == 0) return LOGIC_FALSE;
  // Values are carried over by position, so unequal counts would put texts under the wrong
  // columns.
  if (count != key.count()) {
    Trace_Msg("Fld_name <" + trans.Fld_Name() +
              ">  in Table <1F> has fields is not equal to Ctrls or to the key fields of the form");
    return LOGIC_FALSE;
  }
  // The key's texts go, by position, into the transaction's own column names; the caller's record
  // stays as it was.
  for (int i = 0; i < count; ++i) fields->Get(i)->AsText(Trim_Text(key.Fld_AsText(i)));
  const O_Fld* code = fields->Get(count - 1);
  const std::string code_name = code->Name();

  // A read that found no row says "not used"; any other failure cannot say so, and an answer of
  // "not used" would let a code in use be deleted: it counts as used.
  const auto unanswered = [](T_Result read) { return read != DATA_NOT_EXIST && read != DB_TABLE_MISSING; };
  O_Flds found;
  if (mode == T_Fld_Trans_Mode::ftmExact) {
    if (const T_Result read = Read_Rec_Info(session_id, table, fields.get(), "", &found); read != 0)
      return Boolean2Logic(unanswered(read));
    const O_Fld* found_code = found.Fld_Is_Exist(code_name);
    if (found_code == nullptr) return LOGIC_FALSE;
    // Finding a row is not enough: its stored code must also equal the key's code as a value.
    return code->Value().Is_Equal(found_code->Value());
  }

  // A format of one level has no child codes, and without a format none can be recognised, so the
  // read is spared.
  if (format == nullptr || format->Max_levels() == 1) return LOGIC_FALSE;
  // One row is enough because a code's children sort right after it. With "1", "101" and "2"
  // stored as texts, the first code above "1" is "101"; if the first were "2", there would be no
  // child.
  if (const T_Result read = Read_Rec_By_Key_Op_Info(session_id, table, *fields, "", ">", &found); read != 0)
    return Boolean2Logic(unanswered(read));
  const O_Fld* found_code = found.Fld_Is_Exist(code_name);
  if (found_code == nullptr) return LOGIC_FALSE;
  return format->Is_Father(code->AsText(), found_code->AsText());
}

T_Logic fld_trans_has_row(std::string_view session_id, O_Fld_Transaction& trans, const O_Flds& key) {
  return fld_trans_has_value(session_id, trans, key, T_Fld_Trans_Mode::ftmExact);
}

T_Logic fld_trans_has_son(std::string_view session_id, O_Fld_Transaction& trans, const O_Flds& key) {
  // Has_Transaction asks this when the transaction's table is the object's own, where exact mode
  // would find the object's own row and report the code as used.
  return fld_trans_has_value(session_id, trans, key, T_Fld_Trans_Mode::ftmChild);
}

}  // namespace zyl
