/*
 * Connects the lower layers to the dictionary code by handing callbacks to setters that take no
 * session, and empties the same slots at shutdown. One of these callbacks, the message reader, is
 * written here and turns a table row into an answer that keeps a missing row apart from a failed
 * read. Starting a data location is a separate step for one session: tables first, then the
 * parameters stored in them.
 */
#include "dictionary/program_services.h"

#include <mutex>

#include "database/connections.h"
#include "database/data_table.h"
#include "database/param_table.h"
#include "database/query_prepare.h"
#include "database/records.h"
#include "database/schema.h"
#include "database/sessions.h"
#include "database/system_tables.h"
#include "database/table_registry.h"
#include "dictionary/admin_rights.h"
#include "dictionary/companies.h"
#include "dictionary/dict_lists.h"
#include "dictionary/dict_rows.h"
#include "dictionary/menus.h"
#include "dictionary/modules.h"
#include "dictionary/perms.h"
#include "dictionary/session_security.h"
#include "foundation/error_log.h"

namespace zyl {

T_Module_Message_Answer Read_Sys_Message_Row(std::string_view session_id, T_Result code,
                                             T_Module_Message_Row& row) {
  const T_Result exists = Table_Exist_By_Name(session_id, "S_SYS_MESSAGE_TBL");
  if (exists == DB_TABLE_MISSING || exists == QUERY_NAME_UNKNOWN) return T_Module_Message_Answer::mmaNoRow;
  // A missing table is a definite "no row", but any other non-zero code leaves the question open,
  // so it must not be reported as a missing message.
  if (exists != 0) return T_Module_Message_Answer::mmaFailed;
  O_Flds found;
  const T_Result read = Open_Sql_Rec(session_id, Module_Message_Query(code), nullptr, &found);
  // Tested before the general check below; otherwise a code without a row would be answered as a
  // database failure.
  if (read == DATA_NOT_EXIST) return T_Module_Message_Answer::mmaNoRow;
  if (read != 0) return T_Module_Message_Answer::mmaFailed;
  row.Offset = static_cast<std::int32_t>(found.AsInt("OFFSET"));
  row.Module_Message_Id = static_cast<std::int32_t>(found.AsInt("MODULE_MESSAGE_ID"));
  row.AText = Trim_Text(found.AsText("ATEXT"));
  row.LText = Trim_Text(found.AsText("LTEXT"));
  return T_Module_Message_Answer::mmaFound;
}

T_Result Start_Data_Location(std::string_view session_id) {
  create_system_tables();
  // A non-zero code ends the start here, so parameters are not reloaded from a table that could
  // not be prepared.
  const T_Result prepared = Prepare_Data_Location(session_id);
  if (prepared != 0) return prepared;
  // The stored parameters read afresh now that their table is prepared; a session whose parameters
  // were never read reads them once here (`find_session` would read them first, then again).
  o_session* session = nullptr;
  {
    std::lock_guard<std::recursive_mutex> guard(Session_Lock());
    session = Session_List().get_session(session_id);
  }
  // An id that is not in the session list is no error: the preparation has succeeded, so the
  // answer is still 0.
  if (session != nullptr) session->reload_main_params();
  return 0;
}

void Install_Program_Services() {
  Set_Version_Date();
  Set_Module_Message_Loader(Read_Sys_Message_Row);
  Install_Session_Param_Loader();
  Install_Dict_Lists();
  Set_Company_Dict_Loader(
      [](std::string_view session_id, std::string_view module_id, std::string_view comp_id) {
        load_module_comp_dicts(session_id, module_id, comp_id);
      });
  Install_Data_Module_Menus();
  install_session_security_loader();
  install_param_write_check();
}

// Each setter gets an empty callback. The module resolver, query services and segments saver undo
// what Install_Dict_Lists set, so a hook added there needs its counterpart here too.
void Remove_Program_Services() {
  Set_Module_Message_Loader({});
  Set_Session_Param_Loader({});
  Set_Dict_Module_Resolver({});
  Set_Dict_Query_Services({});
  Set_Dict_Segments_Saver({});
  Set_Company_Dict_Loader({});
  Set_Module_Menu_Builder({});
  Set_Session_Security_Loader({});
  Set_Param_Write_Check({});
}

}  // namespace zyl
