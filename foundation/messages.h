#pragma once

// The message catalogue. Every operation reports its outcome as a result code (`T_Result`): 0 for
// success, a negative message number for a failure or a notice. The catalogue turns a code into an
// Arabic and a Latin text. It is one process-wide list, filled at start with the framework's
// built-in messages; module data modules add their own numbered messages when they are registered,
// and a code still unknown when it is asked for is fetched from the table `S_SYS_MESSAGE_TBL` and
// kept. Adding a code that exists replaces its texts, so the catalogue holds one entry per code.
//
// The catalogue sits below the database layer, so it cannot query the table itself: the database
// layer installs a loader at start-up (`Set_Module_Message_Loader`). A code the loader definitely
// does not find is remembered, so an unknown code costs one query per run, not one per look-up.
//
// User-interface thread only; no locking.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"
#include "foundation/text.h"
#include "foundation/values.h"

namespace zyl {

// One catalogue entry: its id is the result code, its text the Arabic and the Latin text.
class O_Message_Text : public o_id_text {
 public:
  explicit O_Message_Text(std::int32_t id) : o_id_text(id) {}
};

// The catalogue list: owns its entries, keeps them in the order they were added, one per id.
class O_Message_Text_List {
 public:
  O_Message_Text_List() = default;
  O_Message_Text_List(const O_Message_Text_List&) = delete;
  O_Message_Text_List& operator=(const O_Message_Text_List&) = delete;

  int count() const { return static_cast<int>(f_items.size()); }
  // Appends an entry (an entry whose id exists replaces the old one in its place).
  O_Message_Text* Add(std::unique_ptr<O_Message_Text> item);
  // Appends an entry for a new id; an existing entry gets the two texts.
  O_Message_Text* Add_Message(std::int32_t id, std::string_view atext, std::string_view ltext);
  O_Message_Text* Get_Message_text(std::int32_t id) const;
  std::string Get_AMessage(std::int32_t id) const;  // empty when unknown
  std::string Get_LMessage(std::int32_t id) const;
  O_Message_Text* Get_Item(int index) const;
  void Clear() { f_items.clear(); }

 private:
  int Index_Of(std::int32_t id) const;
  std::vector<std::unique_ptr<O_Message_Text>> f_items;
};

// The process-wide catalogue, filled with the built-in messages on first use.
O_Message_Text_List& Message_Catalog();

// Adds the 174 built-in messages (run once when the catalogue is created; running it again puts
// back the built-in texts of those codes).
void Load_Basic_Messages();
void Add_Sys_Message(T_Result id, std::string_view atext, std::string_view ltext);

// Memory only: 0 and both texts when the catalogue holds the code; -1 (texts untouched) otherwise.
T_Result Find_Catalog_Message(T_Result code, std::string& atext, std::string& ltext);
std::string Get_Catalog_AText(T_Result code);
std::string Get_Catalog_LText(T_Result code);
// The Latin text when the flag is set, else the Arabic one; memory only.
std::string Get_Message_By_Lang(bool latin, T_Result code);

// ---------------------------------------------------------------------------------------------
// Module messages from the database

// One row of `S_SYS_MESSAGE_TBL`; the row is filed under OFFSET + MODULE_MESSAGE_ID.
struct T_Module_Message_Row {
  std::int32_t Offset = 0;
  std::int32_t Module_Message_Id = 0;
  std::string AText;
  std::string LText;
};

// What the loader found: a row; definitely no row (or no physical table); or nothing it can be
// sure of (a database error), which is not remembered.
enum class T_Module_Message_Answer { mmaFound, mmaNoRow, mmaFailed };

// Reads the first row for the code in the session's `S_SYS_MESSAGE_TBL`; without a physical table
// it answers mmaNoRow and runs no query.
using T_Module_Message_Loader = std::function<T_Module_Message_Answer(
    std::string_view session_id, T_Result code, T_Module_Message_Row& row)>;

// Installs (or, with an empty function, removes) the loader and forgets the remembered misses.
void Set_Module_Message_Loader(T_Module_Message_Loader loader);
// Forgets the codes remembered as missing from the table (after the table has changed).
void Forget_Message_Misses();
// The statement the loader runs for a code: "Select * ", "From &S_SYS_MESSAGE_TBL A",
// "Where MESSAGE_ID=" + the code, "Order By MESSAGE_ID".
T_Strings Module_Message_Query(T_Result code);

// Fetches the code's row into the catalogue: 0 when a row was found, else -1106. Without a loader,
// and for a code remembered as missing, -1106 at once.
T_Result Load_Module_Message(std::string_view session_id, T_Result code);
// The same for the process-wide current session.
T_Result Load_Current_Module_Message(T_Result code);

// Memory, then the database, then memory again: 0 and both texts, or -1.
T_Result Lookup_Message_Texts(T_Result code, std::string& atext, std::string& ltext);
// Clears both texts, then `Lookup_Message_Texts`; "1" when found.
T_Logic Get_Message_Texts(T_Result code, std::string& atext, std::string& ltext);
std::string Get_Message_AText(T_Result code);  // empty when unknown everywhere
std::string Get_Message_LText(T_Result code);

}  // namespace zyl
