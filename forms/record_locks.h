#pragma once

// Record-in-use locks. While a user has a code or document on a data-entry form, the running
// program instance holds a row of S_CONCURENCY_TBL for it, and the same record is refused to the
// other users (-1160, "Object ID is used by another user"). Only with the system parameter
// use_concurency "1"; otherwise every operation answers 0 and touches nothing.
//
// Every instance that shows a record holds a row of its own (unique key COMP_ID, DICT_ID,
// DICT_VALUE, INSTANCEID), the same user's second instance too: the record stays held while any of
// them has it. Taking a lock writes this instance's row first and then reads the others': a live
// instance of another user makes it "in use" (and this instance's row is removed again), so of two
// users who take the record at the same moment neither keeps it; a row of an instance whose marker
// file no live process holds is stale and is removed. A table made before the instance was part of
// its key refuses the second row: the same user then works beside the holder without a row.
//
// Each write of the table is a unit of work of its own, whatever the caller runs: a refused lock
// never rolls the caller's transaction back, and on a server a lock taken while the caller's
// transaction runs is written on a connection of its own and seen by the other users at once. On
// SQLite the caller's transaction holds the file's only write lock, so no one else can write or see
// a write before it ends: there the write joins it, its refusal kept from the caller.
//
// Each instance is known by its instance marker name; start-up installs the two services below (the
// marker name and whether a marker is held by a live process) once, before any form opens.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"
#include "platform/ui/component.h"

namespace zyl {

inline constexpr T_Result REC_IN_USE = -1160;
inline constexpr std::string_view CONCURENCY_TBL = "S_CONCURENCY_TBL";

struct T_Lock_Instance_Services {
  // The running instance's marker name (upper-cased when written).
  std::function<std::string()> Instance_Name;
  // True when the instance of that marker name still runs (its marker is held).
  std::function<bool(std::string_view instance)> Instance_Live;
};
void Set_Lock_Instance_Services(T_Lock_Instance_Services services);
void Remove_Lock_Instance_Services();
std::string Lock_Instance_Name();

// -1160 when a live instance of another user holds the code of the dictionary; 0 otherwise (-1057
// when the table cannot be read, logged).
T_Result Check_Rec_In_Use(std::string_view session_id, std::string_view dict_id, std::string_view code);
// Takes the lock for this instance (see the header comment): 0, -1160, or -1057.
T_Result Set_Rec_Lock(std::string_view session_id, std::string_view module_id, std::string_view dict_id,
                      std::string_view code, std::string_view form_name);
// Deletes this instance's rows of the form.
T_Result Release_Form_Locks(std::string_view session_id, std::string_view form_name);
// Deletes this instance's rows of the dictionary and form for the session's user.
T_Result Release_User_Lock(std::string_view session_id, std::string_view dict_id, std::string_view form_name);
// Deletes the rows of every instance that no longer runs (run at start, before the own marker).
T_Result Clear_Stale_Locks(std::string_view session_id);
T_Result Clear_All_Locks(std::string_view session_id);

// A record-lock definition: the key control Ctrl_Id of the form Form_Id holds its record's lock
// only while it holds a value, so emptying it releases the lock at once instead of when the form
// takes another record. The program's modules register theirs at start-up; the registry owns them.
class O_Ctrl_Concurency : public platform::Component {
 public:
  explicit O_Ctrl_Concurency(platform::Component* owner = nullptr) : platform::Component(owner) {}
  std::string ID, Form_Id, Ctrl_Id;
};
// Adds a definition (ids upper-cased and trimmed); one of the same form and control replaces it.
O_Ctrl_Concurency* Register_Ctrl_Concurency(std::string_view id, std::string_view form_id,
                                            std::string_view ctrl_id);
// Frees every definition (controls bound to one let go of it).
void Unregister_Ctrl_Concurencies();
// The definitions of the form (names compared upper-cased).
std::vector<O_Ctrl_Concurency*> Concurency_Defs_Of_Form(std::string_view form_name);

}  // namespace zyl
