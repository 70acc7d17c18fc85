#pragma once

// The services the lower layers reach through hooks, installed in one place. The program's start-up
// runs Install_Program_Services before it touches any data and Remove_Program_Services when it shuts
// down; tests that walk the program's road run the same pair, so what a test relies on the program
// has too.
//
// Installed here:
//  - the build date and upgrade number in the process record (Set_Version_Date);
//  - the message catalogue's reader of S_SYS_MESSAGE_TBL (a code missing from memory is fetched
//    from the session's table);
//  - the sessions' loader of their system parameters from S_PARAM_TBL (in single-session mode it
//    fills the process-wide set);
//  - the dictionary services of the query layer (filters, key fields, object conditions), the
//    module resolver of permissions and the saver of dictionary segments (Install_Dict_Lists);
//  - the company loader's last step: a company's own dictionary definitions of its module go to the
//    session's dictionary cache (load_module_comp_dicts);
//  - the menus the registered module definitions describe (Install_Data_Module_Menus);
//  - the sessions' loader of their security tables.

#include <string_view>

#include "foundation/messages.h"

namespace zyl {

void Install_Program_Services();
// Removes every hook Install_Program_Services installed, so nothing reaches freed data after the
// sessions are gone.
void Remove_Program_Services();

// The data location's start, as the program runs it once the global session has its folder: the
// system tables are prepared, then the system parameters stored there are read (into the
// process-wide set in single-session mode; a log-in reads them again for its user and company).
// The preparation's code.
T_Result Start_Data_Location(std::string_view session_id);

// The message catalogue's reader: the first S_SYS_MESSAGE_TBL row of the code. Without the
// physical table: no row, no query. A database error is no answer (asked again later).
T_Module_Message_Answer Read_Sys_Message_Row(std::string_view session_id, T_Result code,
                                             T_Module_Message_Row& row);

}  // namespace zyl
