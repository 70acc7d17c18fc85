#pragma once

// Dictionary lists, the loading road and the caches. Every control, column, property and report asks
// for a dictionary entry by id ("ACC", "CC", "JVR") through its session: get_session_dict is the main
// entry point of the whole system.
//
// Where an entry comes from. The first look-up of an id in a session builds the entry and keeps it in
// the session's cache (o_comp_dict_lists, one list per company), merging in this order:
//   1. the module definition of the id (the registry below, filled when module data modules are
//      registered at start: dictionary/modules.h), copied with O_Dict::Assign;
//   2. without one, and for an id that is not user-defined ("DICT_..."), the S_SYS_DICT_TBL row;
//   3. the company's S_DICT_TBL row, when the company has one for the id. Over a module definition
//      it replaces captions, format, numbering and general properties but keeps the key and name
//      columns, forms and table (O_Dict::copy_disk_flds2dict);
//   4. after each row, the master entry's table, columns and forms; at the end its detail, level and
//      date column names.
// An id no source knows gives nil, leaves nothing in the cache and is recorded as missing.
//
// Ownership. The registry owns its entries until the end of the process. A session's cache owns the
// entries in its company lists (clear_dict_lists and the session's end free them). Plain
// O_module_Dict_List lists refer to entries and never free them unless clear_data is called; the
// visible lists of choice forms hold copies and are O_Dict_Copy_List, which frees them.
//
// Company-row ids: which ids have a row in S_DICT_TBL is read once per data location and company and
// kept, so that the many entries without a company row cost no query. (Kept per company: a list
// filled for one company and used for the next would hide the second company's rows and read rows
// that do not exist.)
//
// User-interface thread only; only the look-up of the session takes the session lock.

#include <memory>
#include <string>
#include <string_view>

#include "database/fields.h"
#include "database/sessions.h"
#include "dictionary/dict_entry.h"
#include "foundation/enums.h"
#include "foundation/obj_list.h"
#include "foundation/text.h"

namespace zyl {

using T_Dict_Status_Set = Enum_Set<T_Dict_Status>;

// ---------------------------------------------------------------------------------------------
// Lists of entries

// Entries kept under their Id in key order. Refers to its entries: freeing the list leaves them
// alive, clear_data frees them.
class O_module_Dict_List : public o_sort_list {
 public:
  O_module_Dict_List() = default;

  // Sets an empty Module_Id to "00", then inserts the entry under its Id in key order; false (not
  // added) when the list holds that Id already, so a list never holds two entries of one id.
  virtual bool Add(O_Dict* dict);
  O_Dict* Get_Item(int index) const;
  // Replaces the entry at the index (the key follows the new entry's Id; the list re-sorts on its
  // next look-up).
  void Set_Item(int index, O_Dict* dict);
  // Removes the entry when present, without freeing it.
  void Delete_Dict(O_Dict* dict);
  // Adds every entry of the other list.
  void assign_from(const O_module_Dict_List& other);

  // The position of the entry whose Id equals the id trimmed and upper-cased; -1 when none.
  int Get_index(std::string_view id);
  O_Dict* Get_By_Id(std::string_view id);
  // The first entry whose key-column names (Fld_Names_Arab), trimmed and upper-cased, equal the name
  // trimmed and upper-cased; nil when none.
  O_Dict* Get_By_fld_name(std::string_view field_name) const;

  // Orders by Status, lower first (each position compared with every later one, swapped when the
  // later one's status is lower). A later look-up by id sorts the list by key again.
  void Sort_By_Status();
};

// A list of copies that the receiver owns: it frees its entries when it is freed.
class O_Dict_Copy_List : public O_module_Dict_List {
 public:
  ~O_Dict_Copy_List() override { All_Dicts_Freed_At_Exit() ? clear() : clear_data(); }
};

// One company's entries in one session.
class O_comp_Dict_List : public O_module_Dict_List {
 public:
  std::string Comp_Id;
  std::string session_id;
};

// A session's cache: one list per company. The session owns it (its dictionary slot); it owns the
// company lists and the entries in them.
class o_comp_dict_lists : public o_session_extension {
 public:
  explicit o_comp_dict_lists(std::string_view session_id);
  ~o_comp_dict_lists() override;
  // A cache of the target session holding a copy of every entry, company by company, in order.
  std::unique_ptr<o_session_extension> clone_for(o_session& target) const override;

  std::string session_id;

  int count() const { return f_lists.count(); }
  O_comp_Dict_List* get_item(int index) const { return f_lists.get(index); }
  // The list whose Comp_Id equals the company exactly; asking creates an empty one.
  O_comp_Dict_List* get_comp_list(std::string_view comp_id);
  // Adds the entry to the company's list and answers it.
  O_Dict* add_comp_dict(std::string_view comp_id, O_Dict* dict);
  // Removes the entry without freeing it; "1".
  T_Logic remove_comp_dict(std::string_view comp_id, O_Dict* dict);
  O_Dict* get_comp_dict(std::string_view comp_id, std::string_view id);
  O_Dict* get_comp_dict_by_fld_name(std::string_view comp_id, std::string_view field_name);
  // Frees every entry of every company list, then the company lists.
  void clear_dict_lists();

 private:
  O_Owned_List<O_comp_Dict_List> f_lists;
};

// The session's cache, attached on first use; nil for an unknown session.
o_comp_dict_lists* get_session_dict_lists(std::string_view session_id);

// The session's entries as lists (each answers nil when there is no session). A list handed out
// holds the very entries the session has loaded for the company; the caller owns the list, never the
// entries, which stay the session's.
std::unique_ptr<O_comp_Dict_List> get_session_comp_dict_list(std::string_view session_id,
                                                             std::string_view comp_id);
// The same for the session's company.
std::unique_ptr<O_comp_Dict_List> get_session_dict_list(std::string_view session_id);
// The entry joins the session's list of the company (the session owns it from then on); nil when there
// is no session or the list holds an entry of that id already (the entry then stays the caller's).
O_Dict* add_comp_dict_to_session(std::string_view session_id, std::string_view comp_id, O_Dict* dict);
O_Dict* add_dict_to_session(std::string_view session_id, O_Dict* dict);
// The loaded entry of the session's company whose key column is the field; nothing is loaded.
O_Dict* get_session_dict_by_fld_name(std::string_view session_id, std::string_view field_name);
// The loaded entry of the company, without loading.
O_Dict* get_cached_comp_dict(std::string_view session_id, std::string_view comp_id, std::string_view id);

// ---------------------------------------------------------------------------------------------
// Look-ups (the session id first; an unknown session gives nil)

// The session company's entry, loaded on first use, with its table descriptor and prefix entry
// bound.
O_Dict* get_session_dict(std::string_view session_id, std::string_view id);
// The loading road for a company: binds the table descriptor; records the id as missing when no
// entry results. Nil for an empty id.
O_Dict* get_or_load_comp_dict(std::string_view session_id, std::string_view comp_id, std::string_view id);
// The cached entry only (nil for an empty id), its table descriptor bound when it had none.
O_Dict* find_comp_dict(std::string_view session_id, std::string_view comp_id, std::string_view id);
// The loading road without the table binding and the missing-id record.
O_Dict* load_comp_dict(std::string_view session_id, std::string_view comp_id, std::string_view id);
O_Dict* get_session_comp_dict(std::string_view session_id, std::string_view id);
// Sets the entry's Module_Id and session_id. When the session company has, or can load, an entry of
// that id, the given entry is copied into it (Assign) and stays the caller's; otherwise the session
// company's list takes the entry. Answers 0.
T_Result add_session_dict(std::string_view session_id, std::string_view module_id, O_Dict* dict);
// Reads every S_DICT_TBL row of the module and company and makes or completes the session's entry of
// each; the select's code (0 also when there is no row).
T_Result load_module_comp_dicts(std::string_view session_id, std::string_view module_id,
                                std::string_view comp_id);

// Reads a company row of S_DICT_TBL (company "NO" or empty: the session's) into the entry, by Id or
// its raw form; the read's code.
T_Result read_comp_dict_row(std::string_view session_id, std::string_view comp_id, O_Dict& dict);
// Reads the S_SYS_DICT_TBL row of Id (then of raw_Id when that differs); the read's code.
T_Result read_sys_dict_row(std::string_view session_id, O_Dict& dict);
// What every definition row brings: the row's columns, the segments, the table descriptor and the
// master entry's table, columns and forms.
void copy_row_into_dict(std::string_view session_id, O_Dict& dict, const O_Flds& row);

// Makes or updates the session company's entry of the record's DICT_ID from a short record (the
// columns copy_short_flds2dict reads) and saves its definition row. A new entry gets the module id and
// Dict_Visible "1". The save's code; -1 for a record without DICT_ID. The ledger gives every JV type a
// voucher entry of its own this way.
T_Result define_dict_from_flds(std::string_view session_id, std::string_view module_id, const O_Flds& record);

// ---------------------------------------------------------------------------------------------
// The registry of module definitions (process-wide)

O_module_Dict_List& get_registered_dicts();
// Takes a module definition: company "NO", an empty module becomes the given one; added when the
// registry holds no entry of its Id (true), else freed (false: the first registration wins).
bool register_module_dict(std::string_view module_id, std::unique_ptr<O_Dict> dict);
// Frees every registered entry (the end of the process; tests start afresh after it).
void Free_Registered_Dicts();
// Saves the system definition row (S_SYS_DICT_TBL) of every registered entry of the module; 0, or
// the first failing save's code (the rest not tried).
T_Result save_module_sys_dicts(std::string_view session_id, std::string_view module_id);
// A new list of the registry's entries of the module and the shared ones (Module_Id empty or "00");
// all of them for an empty module. The caller frees the list, not its entries.
std::unique_ptr<O_module_Dict_List> get_module_registered_dicts(std::string_view module_id);
// The registered entries of the module, then the session company's loaded entries of the module
// merged in (a loaded entry replaces the registered one of its id). Empty for an empty module.
std::unique_ptr<O_module_Dict_List> get_module_dicts(std::string_view session_id, std::string_view module_id);

// For every entry of the source, last to first: replaces the target's entry of its id or appends it.
void merge_dict_list(O_module_Dict_List& target, O_module_Dict_List& source);
// Appends to the company list every entry of the list whose id it lacks; answers the company list.
O_module_Dict_List& add_missing_dicts(O_module_Dict_List& comp_list, const O_module_Dict_List& list);
void sort_dicts_by_status(O_module_Dict_List& list);

// ---------------------------------------------------------------------------------------------
// Visible lists for choice forms. An entry is offered when its Ctrl_Mode is not CONTROL_IS_HIDDEN,
// Dict_Visible is "1" and its Status is in the set; the offer is a copy with Comp_Id set to the
// session's company, which replaces (and frees) an earlier copy of that id or is appended.

std::unique_ptr<O_Dict_Copy_List> get_visible_dict_list(std::string_view session_id,
                                                        const O_module_Dict_List* module_list,
                                                        const O_module_Dict_List* comp_list,
                                                        T_Dict_Status_Set statuses);
// Offers the session company's loaded entries of the module, then the registered entries of the
// module (entries of another module or shared ones are not offered).
void load_visible_dicts(std::string_view session_id, O_Dict_Copy_List& target, std::string_view module_id,
                        T_Dict_Status_Set statuses);
// For every linked module, the entries of get_module_dicts with Use_System_Prefix "1" (the entries
// themselves, not copies).
void get_linked_prefix_dicts(std::string_view session_id, O_module_Dict_List& target);

// ---------------------------------------------------------------------------------------------
// Company-row ids (per data location and company)

// Appends the DICT_ID of every S_DICT_TBL row of the company (empty or "NO": the session's company);
// the select's code (0 also when there is none).
T_Result fill_comp_dict_ids(std::string_view session_id, std::string_view comp_id, T_Strings& list);
// Whether the company has a row for the id; the company's list is read on its first question.
bool comp_dict_ids_has(std::string_view session_id, std::string_view comp_id, std::string_view id);
// Adds the id to the company's kept list when one was read (a row this process just saved).
void note_comp_dict_id(std::string_view session_id, std::string_view comp_id, std::string_view id);
// Forgets every kept list (after company rows were added or removed, or a change of data location).
void Forget_Comp_Dict_Ids();

// ---------------------------------------------------------------------------------------------
// Missing ids ("session id;ID")

void record_missing_dict(std::string_view session_id, std::string_view id);
T_Logic missing_dict_recorded(std::string_view session_id, std::string_view id);
void Forget_Missing_Dicts();

// ---------------------------------------------------------------------------------------------
// Start lists: filled once at start from the company's customisation tables, so that forms and
// entries ask cheaply whether they have attributes, control security, extra data or close levels.
// Texts are kept upper-cased; look-ups upper-case their argument; a text is added once.

void add_ctrl_attr_form(std::string_view form_name);
T_Logic form_has_ctrl_attr(std::string_view form_name);
void add_form_attr_form(std::string_view form_name);
T_Logic form_has_form_attr(std::string_view form_name);
void add_ctrl_security_form(std::string_view form_name);
T_Logic form_has_ctrl_security(std::string_view form_name);
// Dictionaries and forms with extra data.
void add_extra_data_dict(std::string_view id);
T_Logic dict_has_extra_data(std::string_view id);
// The first level given for an id wins.
void add_dict_close_level(std::string_view id, int level);
T_Logic dict_has_close_level(std::string_view id);
// The id's level, never below 0; 0 when there is none.
int get_dict_close_level(std::string_view id);

// Fills the start lists from the session company's rows of S_CTRL_ATTR_TBL, S_FORM_ATTR_TBL,
// S_FORM_CTRL_SECURITY_TBL, S_EXTRA_DATA_CONFIG_TBL (OBJ_ADD or OBJ_SEGMENT "1"), S_FORM_VALUES_TBL and
// the highest CLOSE_LEVEL per dictionary of S_CLOSE_USER_DICT_TBL and S_CLOSE_GRP_DICT_TBL. Tables
// that do not exist are passed over. 0, or the first failing select's code.
T_Result Load_Dict_Start_Lists(std::string_view session_id);
// The close levels read again from those two tables, replacing the list: levels the administrator
// saves take effect in the running program at once. 0, or the failing select's code (the list is
// then left as it was).
T_Result Reload_Dict_Close_Levels(std::string_view session_id);
// Empties the start lists (a change of data location; tests).
void Clear_Dict_Start_Lists();

// ---------------------------------------------------------------------------------------------
// Start-up

// Installs what the layers below and beside ask of the dictionary lists: the module of an entry for
// the permission checks, the dictionary filter and key fields for the table registry and the query
// (the object-condition service is left as it is), and the saver of segment rows.
void Install_Dict_Lists();

}  // namespace zyl
