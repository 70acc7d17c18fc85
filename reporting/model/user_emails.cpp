/*
 * Keeps, per user and company, the addresses reports were sent to. Save_User_Emails splits a list
 * and hands each address to Save_User_Email inside one transaction; that method looks the row up
 * first and adds it only when it is absent. Read_User_Emails returns the rows stored under the
 * same three keys. Where the table does not exist, saving succeeds without writing and reading
 * gives an empty list.
 */
#include "reporting/model/user_emails.h"

#include "database/data_table.h"
#include "database/query.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "database/table_schema_ops.h"
#include "foundation/basic_session.h"
#include "foundation/globals.h"
#include "foundation/message_box.h"

namespace zyl {

namespace {

constexpr std::string_view kValues_Tbl = "S_VALUES_TBL";

}  // namespace

T_Result Save_User_Email(std::string_view session_id, std::string_view address) {
  const std::string mail = Trim_Text(address);
  // Returning 0 for a blank address lets the loop in Save_User_Emails go on to the next one.
  if (mail.empty() || Is_Table_Exist(session_id, kValues_Tbl) != 0) return 0;
  O_Flds key;
  key.Add_Text_Fld("COMP_NO", get_session_comp_id(session_id));
  key.Add_Text_Fld("DICT_ID", kUser_Email_Dict);
  key.Add_Text_Fld("DICT_VAL", get_session_user_id(session_id));
  key.Add_Text_Fld("FLD_NAME", mail);
  O_Flds found;
  const T_Result read = Read_Rec_Cond(session_id, kValues_Tbl, &key, "", "", &found);
  if (read == 0) return 0;  // remembered already
  // Only a definite "not there" leads to the add; any other read error goes back to the caller.
  if (read != DATA_NOT_EXIST) return read;
  O_Flds row;
  row.Add_Text_Fld("COMP_NO", get_session_comp_id(session_id));
  row.Add_Text_Fld("DICT_ID", kUser_Email_Dict);
  row.Add_Text_Fld("DICT_VAL", get_session_user_id(session_id));
  row.Add_Text_Fld("FLD_NAME", mail);
  row.Add_Text_Fld("FLD_VAL", mail);
  return Add_Rec(session_id, "00", kValues_Tbl, row);
}

T_Result Save_User_Emails(std::string_view session_id, std::string_view addresses) {
  T_Session_Transaction unit(session_id);
  if (!unit.started()) return unit.start_result();
  T_Result result = 0;
  for (const std::string& address : Split2List(addresses, ";"))
    if (result = Save_User_Email(session_id, address); result != 0) break;
  const int ended = result != 0 ? unit.Rollback(result) : unit.Commit();
  if (ended != 0) Show_Error(O_Main_Data().Current_Language, static_cast<T_Result>(ended));
  return result;
}

T_Strings Read_User_Emails(std::string_view session_id) {
  T_Strings mails;
  if (Is_Table_Exist(session_id, kValues_Tbl) != 0) return mails;
  O_Query q;
  q.Name = "User_Emails";
  // Braced initialisers run from left to right, so the values are bound in the order their slots
  // appear in the SQL.
  const auto bind = [&q](std::string_view v) { return Bind_Slot(q.Bound_Values, platform::Value(std::string(v))); };
  q.SQL = {"Select A.FLD_VAL From &S_VALUES_TBL A",
           "Where A.DICT_ID = " + bind(kUser_Email_Dict),
           "And A.DICT_VAL = " + bind(get_session_user_id(session_id)),
           "And A.COMP_NO = " + bind(get_session_comp_id(session_id)),
           "Order By A.S_SERIAL"};
  // A failed query looks the same to the caller as a user with no addresses.
  if (q.Open_Query(session_id) != 0) return mails;
  for (q.First(); !q.Eof(); q.Next())
    if (std::string mail = q.AsText_trim("FLD_VAL"); !mail.empty()) mails.push_back(std::move(mail));
  return mails;
}

}  // namespace zyl
