#pragma once

// The system's own dictionaries (users, groups, companies, user dictionaries, alarms, notifications,
// background processes, report ids and the common value types such as S_LOCAL_AMOUNT) and the caption
// texts the administration forms share, kept in one data module registered for module "00" at start.
// Every administration form and every amount column binds to these entries; a module that registers
// an entry of the same id first keeps its own (the first registration of an id wins).
//
// The form alarms' table S_FORM_ALARM_TBL is declared here too: the alarm definition form writes it
// and the due-alarms list reads it.

#include <memory>

#include "foundation/enums.h"

namespace zyl {

class TDLLModule;

inline constexpr const char* SYSTEM_DICT_MODULE_ID = "00";

// The data module with every system dictionary and caption text (not registered).
std::unique_ptr<TDLLModule> Make_System_Dict();
// Declares the alarm table, keeps the module for the process and registers it for module "00" (once);
// the registration's answer.
T_Result Create_System_Dict();
// Nothing to free: the registered entries live on in the process-wide dictionary list, and the data
// module is freed with the other kept modules.
void Free_System_Dict();

// The column list of S_FORM_ALARM_TBL (its key S_FORM_ALARM per company).
void Declare_Form_Alarm_Table();

}  // namespace zyl
