/*
 * Finds, loads and caches dictionary entries per session and company, and keeps the process-wide
 * registry of definitions that modules supply. A look-up goes to the session's company list first;
 * on a miss a new entry is cached, filled from the registry or the system row, overlaid with the
 * company's row, and dropped again if nothing defined it. Lists handed out mostly share the cached
 * or registered pointers, while the visible lists hold copies. Start lists read from the database
 * answer quick questions about forms, extra data and close levels, and Install_Dict_Lists connects
 * the look-ups to the query layer.
 */
#include "dictionary/dict_lists.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

#include "database/query.h"
#include "database/query_prepare.h"
#include "database/records.h"
#include "database/sql_text.h"
#include "database/table_registry.h"
#include "dictionary/code_lookups.h"
#include "dictionary/dict_rows.h"
#include "dictionary/module_config.h"
#include "dictionary/extra_data.h"
#include "dictionary/perms.h"
#include "foundation/basic_session.h"
#include "foundation/globals.h"
#include "foundation/name_keys.h"
#include "foundation/param_list.h"

namespace zyl {

namespace {

// Trims before comparing, so a text of blanks counts as no company too.
bool Is_All_Companies(std::string_view comp_id) {
  const std::string trimmed = Trim_Text(comp_id);
  return trimmed.empty() || trimmed == "NO";
}

// An empty module and "00" mean the same here, because O_module_Dict_List::Add turns the first
// into the second.
bool Is_Shared_Module(std::string_view module_id) {
  return module_id.empty() || module_id == "00";
}

// The company a look-up means: "NO" and empty stand for the session's own.
std::string Effective_Comp(std::string_view session_id, std::string_view comp_id) {
  // A real company id is passed on exactly as given, without trimming.
  return Is_All_Companies(comp_id) ? get_session_comp_id(session_id) : std::string(comp_id);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// O_module_Dict_List

bool O_module_Dict_List::Add(O_Dict* dict) {
  // The result tells the caller whether the list took the pointer. clone_for and
  // add_comp_dict_to_session depend on it to decide who owns the entry afterwards.
  if (dict == nullptr) return false;
  if (dict->Module_Id.empty()) dict->Module_Id = "00";
  return add_node(dict->Id(), dict);
}

O_Dict* O_module_Dict_List::Get_Item(int index) const {
  // The range check lets Get_By_Id pass on the negative index of a failed search and get null
  // back.
  if (index < 0 || index >= count()) return nullptr;
  return static_cast<O_Dict*>(get_obj(index));
}

void O_module_Dict_List::Set_Item(int index, O_Dict* dict) {
  // Puts another pointer in the slot without freeing the earlier one; a caller whose list owns its
  // entries must delete that itself, as Offer_Copy does. The key is rebuilt from the new entry,
  // and the list is marked unsorted because that key may belong elsewhere. Indexes found earlier
  // should not be relied on after this.
  if (index < 0 || index >= count()) return;
  auto& item = items_[static_cast<std::size_t>(index)];
  item.first = dict != nullptr ? Upper_Text(dict->Id()) : std::string();
  item.second = dict;
  sorted_ = false;
}

// load_comp_dict deletes the entry itself after this call, so taking an entry out must leave the
// object alive. An entry that is not in the list is ignored.
void O_module_Dict_List::Delete_Dict(O_Dict* dict) {
  const int index = indexof(dict);
  if (index >= 0) Delete(index);
}

void O_module_Dict_List::assign_from(const O_module_Dict_List& other) {
  // Adds the other list's pointers to what is already here; no entry is copied and the list is not
  // emptied first.
  for (int i = 0; i < other.count(); ++i) Add(other.Get_Item(i));
}

int O_module_Dict_List::Get_index(std::string_view id) {
  // The sorted list upper-cases what it is asked: Key_Text without the copy.
  return get_index(Trimmed_Name(id));
}

O_Dict* O_module_Dict_List::Get_By_Id(std::string_view id) {
  return Get_Item(Get_index(id));
}

O_Dict* O_module_Dict_List::Get_By_fld_name(std::string_view field_name) const {
  // The list is keyed by id, so a field name needs a walk through the entries; the first match is
  // returned.
  const std::string wanted = Key_Text(field_name);
  for (int i = 0; i < count(); ++i) {
    O_Dict* dict = Get_Item(i);
    if (dict != nullptr && Key_Text(dict->Fld_Names_Arab()) == wanted) return dict;
  }
  return nullptr;
}

// Exchanges whole items, so each key stays with its entry. Every slot must hold an entry, since
// the status is read without a null check. The list is then no longer in id order, which the
// cleared flag records.
void O_module_Dict_List::Sort_By_Status() {
  const auto status = [this](int i) { return static_cast<int>(Get_Item(i)->Status); };
  for (int i = 0; i < count(); ++i)
    for (int j = i + 1; j < count(); ++j)
      if (status(j) < status(i))
        std::swap(items_[static_cast<std::size_t>(i)], items_[static_cast<std::size_t>(j)]);
  sorted_ = false;
}

// ---------------------------------------------------------------------------------------------
// o_comp_dict_lists

o_comp_dict_lists::o_comp_dict_lists(std::string_view id) : session_id(id) {}

o_comp_dict_lists::~o_comp_dict_lists() {
  clear_dict_lists();
}

// Builds a separate cache for the target session with an entry of its own for each cached one,
// company by company, so that either session can clear its cache without touching the other's
// entries.
std::unique_ptr<o_session_extension> o_comp_dict_lists::clone_for(o_session& target) const {
  auto copy = std::make_unique<o_comp_dict_lists>(target.session_id());
  for (int i = 0; i < f_lists.count(); ++i) {
    const O_comp_Dict_List* list = f_lists.get(i);
    if (list == nullptr) continue;
    O_comp_Dict_List* target_list = copy->get_comp_list(list->Comp_Id);
    for (int j = 0; j < list->count(); ++j) {
      const O_Dict* entry = list->Get_Item(j);
      if (entry == nullptr) continue;
      auto twin = std::make_unique<O_Dict>(entry->Id());
      twin->Assign(*entry);
      // Company and session are set after Assign, so the twin has the source entry's company but
      // the new session's id.
      twin->Comp_Id = entry->Comp_Id;
      twin->session_id = copy->session_id;
      // The twin is released only when the list took it; a refused one is still owned here and
      // freed at the end of the turn.
      if (target_list->Add(twin.get())) twin.release();
    }
  }
  return copy;
}

// Finds the company's list or makes an empty one, so callers can use the result without a null
// check. The id is compared exactly: "NO" or a differently written id gets a list of its own, and
// even a mere look-up for a new company creates one.
O_comp_Dict_List* o_comp_dict_lists::get_comp_list(std::string_view comp_id) {
  for (int i = 0; i < f_lists.count(); ++i)
    if (O_comp_Dict_List* list = f_lists.get(i); list != nullptr && list->Comp_Id == comp_id) return list;
  auto* list = new O_comp_Dict_List();
  if (!session_id.empty()) list->session_id = session_id;
  list->Comp_Id = std::string(comp_id);
  f_lists.add_item(list);
  return list;
}

O_Dict* o_comp_dict_lists::add_comp_dict(std::string_view comp_id, O_Dict* dict) {
  get_comp_list(comp_id)->Add(dict);
  return dict;
}

T_Logic o_comp_dict_lists::remove_comp_dict(std::string_view comp_id, O_Dict* dict) {
  // Answers LOGIC_TRUE whether or not the entry was in the list.
  get_comp_list(comp_id)->Delete_Dict(dict);
  return LOGIC_TRUE;
}

O_Dict* o_comp_dict_lists::get_comp_dict(std::string_view comp_id, std::string_view id) {
  return get_comp_list(comp_id)->Get_By_Id(id);
}

O_Dict* o_comp_dict_lists::get_comp_dict_by_fld_name(std::string_view comp_id, std::string_view field_name) {
  return get_comp_list(comp_id)->Get_By_fld_name(field_name);
}

void o_comp_dict_lists::clear_dict_lists() {
  // When all entries are freed together at exit, the lists may only be emptied with clear();
  // freeing the entries here as well would free them twice. Otherwise clear_data() frees them.
  // Either way this comes before the company lists themselves are dropped, since they are the way
  // to the entries.
  const bool freed = All_Dicts_Freed_At_Exit();
  for (int i = 0; i < f_lists.count(); ++i)
    if (O_comp_Dict_List* list = f_lists.get(i)) freed ? list->clear() : list->clear_data();
  f_lists.clear_data();
}

// Makes the session's cache on first use. Null comes back only when the session is not found,
// which is what the callers test for.
o_comp_dict_lists* get_session_dict_lists(std::string_view session_id) {
  o_session* session = find_session(session_id);
  if (session == nullptr) return nullptr;
  if (auto* lists = dynamic_cast<o_comp_dict_lists*>(session->dict_list())) return lists;
  auto lists = std::make_unique<o_comp_dict_lists>(session->session_id());
  // The plain pointer is taken before the move, because the session owns the cache from then on
  // and the local unique_ptr is empty.
  o_comp_dict_lists* raw = lists.get();
  session->dict_list(std::move(lists));
  return raw;
}

std::unique_ptr<O_comp_Dict_List> get_session_comp_dict_list(std::string_view session_id,
                                                             std::string_view comp_id) {
  o_comp_dict_lists* lists = get_session_dict_lists(session_id);
  if (lists == nullptr) return nullptr;
  // The list is new, but its entries are the cache's own. They stay valid only as long as the
  // cache keeps them, and a change to one is seen by the whole session.
  auto list = std::make_unique<O_comp_Dict_List>();
  list->Comp_Id = std::string(comp_id);
  list->session_id = lists->session_id;
  list->assign_from(*lists->get_comp_list(comp_id));
  return list;
}

std::unique_ptr<O_comp_Dict_List> get_session_dict_list(std::string_view session_id) {
  return get_session_comp_dict_list(session_id, get_session_comp_id(session_id));
}

O_Dict* add_comp_dict_to_session(std::string_view session_id, std::string_view comp_id, O_Dict* dict) {
  o_comp_dict_lists* lists = get_session_dict_lists(session_id);
  if (lists == nullptr || dict == nullptr) return nullptr;
  // Null means the entry was not taken, so it still belongs to the caller; otherwise the session's
  // cache owns it.
  return lists->get_comp_list(comp_id)->Add(dict) ? dict : nullptr;
}

O_Dict* add_dict_to_session(std::string_view session_id, O_Dict* dict) {
  return add_comp_dict_to_session(session_id, get_session_comp_id(session_id), dict);
}

O_Dict* get_session_dict_by_fld_name(std::string_view session_id, std::string_view field_name) {
  o_comp_dict_lists* lists = get_session_dict_lists(session_id);
  if (lists == nullptr) return nullptr;
  return lists->get_comp_dict_by_fld_name(get_session_comp_id(session_id), field_name);
}

O_Dict* get_cached_comp_dict(std::string_view session_id, std::string_view comp_id, std::string_view id) {
  // Looks in the cache alone: a miss loads nothing and is not recorded as missing.
  o_comp_dict_lists* lists = get_session_dict_lists(session_id);
  if (lists == nullptr) return nullptr;
  return lists->get_comp_dict(comp_id, id);
}

// ---------------------------------------------------------------------------------------------
// The registry, company-row ids, missing ids

namespace {

struct T_Registry_Holder {
  ~T_Registry_Holder() { list.clear(); }  // the entries are freed with every other entry at exit
  O_module_Dict_List list;
};

T_Registry_Holder& Registry_Holder() {
  // Built on the first call, so a module may register entries at any point of start-up, whatever
  // the order in which static objects are set up.
  static T_Registry_Holder holder;
  return holder;
}

// Kept per data location and company: "path|company" -> the ids with a company row.
std::map<std::string, T_Strings>& Comp_Dict_Ids() {
  // Shared by all sessions that work on the same path and company, so one read serves them
  // together until Forget_Comp_Dict_Ids.
  static std::map<std::string, T_Strings> ids;
  return ids;
}

T_Strings& Missing_Dicts() {
  static T_Strings missing;
  return missing;
}

// Returns 0 only when the registered definition was assigned just now. Both an entry that already
// has its module definition and an id no module registered give -1, so load_comp_dict can tell a
// fresh completion from the rest.
T_Result assign_registered_dict(O_Dict& dict) {
  if (dict.is_module_assigned() == LOGIC_TRUE) return -1;
  O_Dict* registered = get_registered_dicts().Get_By_Id(dict.Id());
  if (registered == nullptr) return -1;
  dict.Assign(*registered);
  return 0;
}

// Reads the company row only when the company is known to have one for the id or its raw form.
T_Result read_listed_comp_dict_row(std::string_view session_id, std::string_view comp_id, O_Dict& dict) {
  const bool listed = comp_dict_ids_has(session_id, comp_id, dict.Id()) ||
                      (dict.raw_Id() != dict.Id() && comp_dict_ids_has(session_id, comp_id, dict.raw_Id()));
  // 0 here means there was nothing to read, so a result of 0 does not prove that a row was copied;
  // load_comp_dict asks is_load_from_disk() for that.
  if (!listed) return 0;
  return read_comp_dict_row(session_id, comp_id, dict);
}

void Bind_Table(std::string_view session_id, O_Dict& dict) {
  // An entry that already has its table is left at once, which makes repeated calls cheap. If the
  // table is not found the entry stays unbound, and a later look-up tries again.
  if (dict.Table_Info() != nullptr) return;
  const std::string name = dict.master_Table_Info_Name();
  if (name.empty()) return;
  if (O_Table_Info* table = Find_Table_Info(session_id, dict.Module_Id, name)) dict.Master_Table_Info(table);
}

}  // namespace

O_module_Dict_List& get_registered_dicts() {
  return Registry_Holder().list;
}

bool register_module_dict(std::string_view module_id, std::unique_ptr<O_Dict> dict) {
  // Takes ownership in each case: an entry that is refused because its id is already registered is
  // freed on return. The first registration of an id therefore stands, and a module id the entry
  // brought along is kept over the argument.
  if (!dict) return false;
  dict->Comp_Id = "NO";
  if (dict->Module_Id.empty()) dict->Module_Id = std::string(module_id);
  if (get_registered_dicts().Get_By_Id(dict->Id()) != nullptr) return false;
  get_registered_dicts().Add(dict.release());
  return true;
}

void Free_Registered_Dicts() {
  // Frees the entries themselves. Lists from get_module_registered_dicts and get_module_dicts
  // point at them and must not be used afterwards.
  get_registered_dicts().clear_data();
}

T_Result fill_comp_dict_ids(std::string_view session_id, std::string_view comp_id, T_Strings& list) {
  O_Flds key;
  key.Add_Text_Fld("COMP_ID", Effective_Comp(session_id, comp_id));
  O_Query query;
  query.session_id(session_id);
  const T_Result result = Select_Recs(session_id, Dict_Tbl, &key, &query, "", false, nullptr);
  // No rows is a valid answer and leaves the list as it was; other failures go back to the caller,
  // so that comp_dict_ids_has does not keep an incomplete list.
  if (result == DATA_NOT_EXIST) return 0;
  if (result != 0) return result;
  for (query.First(); query.not_eof(); query.Next()) list.push_back(Trim_Text(query.AsText("DICT_ID")));
  return 0;
}

bool comp_dict_ids_has(std::string_view session_id, std::string_view comp_id, std::string_view id) {
  const std::string comp = Effective_Comp(session_id, comp_id);
  // The company is resolved first, so "NO", an empty id and the session's own company share one
  // key and one read. A company without rows is kept as an empty list and is not read again
  // either.
  const std::string key = get_session_path(session_id) + "|" + comp;
  auto found = Comp_Dict_Ids().find(key);
  if (found == Comp_Dict_Ids().end()) {
    T_Strings ids;
    // A read that failed is not kept: the next question asks again.
    if (fill_comp_dict_ids(session_id, comp, ids) != 0) return false;
    found = Comp_Dict_Ids().emplace(key, std::move(ids)).first;
  }
  return Index_Of_Text(Key_Text(id), found->second) >= 0;
}

void note_comp_dict_id(std::string_view session_id, std::string_view comp_id, std::string_view id) {
  const std::string key = get_session_path(session_id) + "|" + Effective_Comp(session_id, comp_id);
  auto found = Comp_Dict_Ids().find(key);
  // A list not read yet will read the new row with the others.
  if (found == Comp_Dict_Ids().end()) return;
  Add_If_Not_Exist(found->second, Key_Text(id));
}

void Forget_Comp_Dict_Ids() {
  // Each company's list is read again from the table at the next question about it.
  Comp_Dict_Ids().clear();
}

void record_missing_dict(std::string_view session_id, std::string_view id) {
  // For session "S1" and id "acc" the text is "S1;ACC". It is added once, so asking repeatedly for
  // a missing id does not lengthen the list.
  Add_If_Not_Exist(Missing_Dicts(), std::string(session_id) + ";" + Upper_Text(id));
}

T_Logic missing_dict_recorded(std::string_view session_id, std::string_view id) {
  // Must be built exactly as in record_missing_dict, since the texts are compared as a whole.
  const std::string text = std::string(session_id) + ";" + Upper_Text(id);
  return Boolean2Logic(std::find(Missing_Dicts().begin(), Missing_Dicts().end(), text) !=
                       Missing_Dicts().end());
}

void Forget_Missing_Dicts() {
  Missing_Dicts().clear();
}

// ---------------------------------------------------------------------------------------------
// Definition rows

T_Result read_sys_dict_row(std::string_view session_id, O_Dict& dict) {
  O_Flds row;
  O_Flds key;
  key.Add_Text_Fld("DICT_ID", dict.Id());
  T_Result result = Read_Rec(session_id, Sys_Dict_Tbl, &key, "", &row);
  // The second spelling is tried only when it differs from the first. The result of the last read
  // is the one returned, and the entry stays untouched unless a read succeeded.
  if (result != 0 && dict.raw_Id() != dict.Id()) {
    key.put_text("DICT_ID", dict.raw_Id());
    result = Read_Rec(session_id, Sys_Dict_Tbl, &key, "", &row);
  }
  if (result == 0) copy_row_into_dict(session_id, dict, row);
  return result;
}

T_Result read_comp_dict_row(std::string_view session_id, std::string_view comp_id, O_Dict& dict) {
  O_Flds key;
  key.Add_Text_Fld("COMP_ID", Effective_Comp(session_id, comp_id));
  // Both spellings go into one read, unlike the system row's two. The parentheses keep the OR
  // together when the condition joins the company key; without them a row of another company could
  // match the second spelling.
  std::string condition = "A.DICT_ID=" + Sql_Literal(dict.Id());
  if (dict.raw_Id() != dict.Id())
    condition = "(" + condition + " OR A.DICT_ID=" + Sql_Literal(dict.raw_Id()) + ")";
  O_Flds row;
  const T_Result result = Read_Rec(session_id, Dict_Tbl, &key, condition, &row);
  if (result == 0) copy_row_into_dict(session_id, dict, row);
  return result;
}

// The order matters: the row's fields come first, because the table binding needs the module id
// and table name, and the master step needs the master id, that the row may bring.
void copy_row_into_dict(std::string_view session_id, O_Dict& dict, const O_Flds& row) {
  dict.copy_disk_flds2dict(row);
  load_dict_segments(dict);
  Bind_Table(session_id, dict);
  // An entry that names itself as master is skipped. For two entries that name each other the
  // look-up ends at the cached one, which is why callers put an entry into the cache before they
  // copy its row.
  if (!dict.Master_Dict_Id.empty() && Key_Text(dict.Master_Dict_Id) != dict.Id()) {
    if (O_Dict* master = get_session_dict(session_id, dict.Master_Dict_Id))
      dict.Assign_From_main_Dict(*master);
  }
}

// ---------------------------------------------------------------------------------------------
// The loading road

O_Dict* load_comp_dict(std::string_view session_id, std::string_view comp_id, std::string_view id) {
  // Answers from the cache when it can, else builds the entry: cache it, lay the definitions over
  // each other, take the master's extra data, and keep it only if something defined it. Null means
  // no session or no definition. The cache owns what is returned, so callers must not delete it.
  o_comp_dict_lists* lists = get_session_dict_lists(session_id);
  if (lists == nullptr) return nullptr;

  // Found, as nearly always, the entry is given without any text made for the look-up.
  O_Dict* dict = lists->get_comp_dict(comp_id, id);
  if (dict == nullptr) {
    // A second try under the valid form of the id, made only when that form differs from what was
    // already asked.
    const std::string valid = Valid_Id_Text(Key_Text(id));
    if (valid != Key_Text(id)) dict = lists->get_comp_dict(comp_id, valid);
  }
  if (dict != nullptr) {
    // An entry cached before its module registered is completed now.
    if (assign_registered_dict(*dict) == 0) {
      const std::string sid = lists->session_id;
      // The registered definition has just been assigned to the entry, so the company's row is
      // read again to put the company's own settings on top.
      read_listed_comp_dict_row(sid, std::string(comp_id), *dict);
    }
    return dict;
  }
  const std::string sid = lists->session_id;
  const std::string comp(comp_id);

  dict = new O_Dict(id);
  dict->Comp_Id = comp;
  dict->session_id = sid;
  // In the cache at once, so that recursive look-ups (master, prefix, segments) find it.
  lists->add_comp_dict(comp, dict);

  // Later sources overlay earlier ones. A registered entry starts from its module definition and
  // skips the system row; an entry that is neither registered nor user defined reads the system
  // row and then the company's. The remaining case reads the company's row if nothing has come
  // from disk yet.
  const bool from_module = assign_registered_dict(*dict) == 0;
  if (!from_module && dict->Is_Dict_User_Defined() == LOGIC_FALSE) {
    read_sys_dict_row(sid, *dict);
    read_listed_comp_dict_row(sid, comp, *dict);
  } else if (dict->is_load_from_disk() == LOGIC_FALSE) {
    read_listed_comp_dict_row(sid, comp, *dict);
  }

  // Done after the rows, because they may be what names the master. A self reference is skipped.
  if (!dict->Master_Dict_Id.empty() && Key_Text(dict->Master_Dict_Id) != dict->Id()) {
    if (O_Dict* master = load_comp_dict(sid, comp, dict->Master_Dict_Id))
      dict->Assign_extra_data_from(*master);
  }

  // Neither a module nor a row defined the id, so the early cache entry must go. It is taken out
  // of the list before the delete; otherwise the cache would keep a pointer to freed memory.
  if (dict->is_module_assigned() == LOGIC_FALSE && dict->is_load_from_disk() == LOGIC_FALSE) {
    lists->remove_comp_dict(comp, dict);
    delete dict;
    return nullptr;
  }
  return dict;
}

O_Dict* get_session_comp_dict(std::string_view session_id, std::string_view id) {
  // Unlike get_session_dict, this neither records a missing id nor links a prefix entry.
  return load_comp_dict(session_id, get_session_comp_id(session_id), id);
}

O_Dict* get_or_load_comp_dict(std::string_view session_id, std::string_view comp_id, std::string_view id) {
  // A blank id is answered at once and not recorded as missing.
  if (Trim_Text(id).empty()) return nullptr;
  O_Dict* dict = load_comp_dict(session_id, comp_id, id);
  if (dict == nullptr) {
    record_missing_dict(session_id, id);
    return nullptr;
  }
  // Also needed for a cached entry, whose table may not have been known when it was loaded.
  Bind_Table(session_id, *dict);
  return dict;
}

O_Dict* find_comp_dict(std::string_view session_id, std::string_view comp_id, std::string_view id) {
  // The cache-only partner of get_or_load_comp_dict: it binds the table of an entry it finds, but
  // a miss reads nothing and records nothing.
  if (Trim_Text(id).empty()) return nullptr;
  o_comp_dict_lists* lists = get_session_dict_lists(session_id);
  if (lists == nullptr) return nullptr;
  O_Dict* dict = lists->get_comp_dict(comp_id, id);
  if (dict != nullptr) Bind_Table(session_id, *dict);
  return dict;
}

O_Dict* get_session_dict(std::string_view session_id, std::string_view id) {
  const std::string comp = get_session_comp_id(session_id);
  O_Dict* dict = get_or_load_comp_dict(session_id, comp, id);
  if (dict == nullptr) return nullptr;
  // An entry that names itself as its prefix entry would make its format its own prefix format.
  if (!dict->Prefix_Dict_Id.empty() && dict->Prefix_Dict() == nullptr &&
      Key_Text(dict->Prefix_Dict_Id) != dict->Id()) {
    // The prefix entry comes through this same function, so its own prefix is linked as well. Once
    // linked, an entry is not looked up for it again.
    if (O_Dict* prefix = get_session_dict(session_id, dict->Prefix_Dict_Id)) dict->Prefix_Dict(prefix);
  }
  return dict;
}

T_Result add_session_dict(std::string_view session_id, std::string_view module_id, O_Dict* dict) {
  // Ownership depends on what is found. If the id can already be loaded, its entry takes over the
  // values and dict stays with the caller; otherwise the cache is given dict. The result is 0 in
  // both cases, so a caller has to compare pointers, as define_dict_from_flds does.
  if (dict == nullptr) return 0;
  o_comp_dict_lists* lists = get_session_dict_lists(session_id);
  if (lists == nullptr) return 0;
  dict->Module_Id = std::string(module_id);
  dict->session_id = lists->session_id;
  const std::string comp = get_session_comp_id(session_id);
  if (O_Dict* existing = load_comp_dict(session_id, comp, dict->Id());
      existing != nullptr && existing != dict) {
    existing->Assign(*dict);
    return 0;
  }
  lists->add_comp_dict(comp, dict);
  return 0;
}

// Reads a module's rows for one company in a single query. Entries already cached get their row
// laid over them in place, so pointers held elsewhere stay valid; the others are made first.
T_Result load_module_comp_dicts(std::string_view session_id, std::string_view module_id,
                                std::string_view comp_id) {
  o_comp_dict_lists* lists = get_session_dict_lists(session_id);
  if (lists == nullptr) return 0;
  const std::string sid = lists->session_id;
  const std::string comp(comp_id);
  O_Flds key;
  key.Add_Text_Fld("MODULE_ID", module_id);
  key.Add_Text_Fld("COMP_ID", comp);
  O_Query query;
  query.session_id(sid);
  const T_Result result = Select_Recs(sid, Dict_Tbl, &key, &query, "", false, nullptr);
  if (result == DATA_NOT_EXIST) return 0;
  if (result != 0) return result;
  for (query.First(); query.not_eof(); query.Next()) {
    const std::unique_ptr<O_Flds> row = query.Flds();
    const std::string id = Trim_Text(row->AsText("DICT_ID"));
    if (id.empty()) continue;
    O_Dict* dict = lists->get_comp_dict(comp, id);
    if (dict == nullptr) {
      dict = new O_Dict(id);
      dict->Comp_Id = comp;
      dict->session_id = sid;
      // Cached before its row is copied, because copying may look up a master that refers back to
      // this entry.
      lists->add_comp_dict(comp, dict);
      O_Dict* registered = get_registered_dicts().Get_By_Id(id);
      const std::string main_dict = Trim_Text(row->AsText("MAIN_DICT"));
      // A row without a registered definition of its own starts from its main dictionary's. A row
      // with id "CUST2" and MAIN_DICT "CUST" begins with the values of the registered CUST, and
      // then its own row is laid on top.
      if (registered == nullptr && !main_dict.empty())
        registered = get_registered_dicts().Get_By_Id(main_dict);
      if (registered != nullptr) dict->Assign(*registered);
      dict->Comp_Id = comp;
    }
    copy_row_into_dict(sid, *dict, *row);
    // Set again after the copy, so the entry keeps the company whose list it is in, whatever
    // Assign or the row put there.
    dict->Comp_Id = comp;
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Lists handed out

std::unique_ptr<O_module_Dict_List> get_module_registered_dicts(std::string_view module_id) {
  // An empty module id asks for the whole registry; otherwise the module's own entries and the
  // shared ones are given. The list is new, but the entries still belong to the registry.
  auto list = std::make_unique<O_module_Dict_List>();
  O_module_Dict_List& registry = get_registered_dicts();
  for (int i = 0; i < registry.count(); ++i) {
    O_Dict* dict = registry.Get_Item(i);
    if (dict == nullptr) continue;
    if (module_id.empty() || dict->Module_Id == module_id || Is_Shared_Module(dict->Module_Id))
      list->Add(dict);
  }
  return list;
}

std::unique_ptr<O_module_Dict_List> get_module_dicts(std::string_view session_id,
                                                     std::string_view module_id) {
  // Here an empty module id gives an empty list, unlike get_module_registered_dicts, where it
  // means every module.
  if (module_id.empty()) return std::make_unique<O_module_Dict_List>();
  std::unique_ptr<O_module_Dict_List> list = get_module_registered_dicts(module_id);
  o_comp_dict_lists* lists = get_session_dict_lists(session_id);
  if (lists == nullptr) return list;
  O_module_Dict_List loaded;
  O_comp_Dict_List* comp_list = lists->get_comp_list(get_session_comp_id(session_id));
  for (int i = 0; i < comp_list->count(); ++i) {
    O_Dict* dict = comp_list->Get_Item(i);
    if (dict != nullptr && (dict->Module_Id == module_id || Is_Shared_Module(dict->Module_Id)))
      loaded.Add(dict);
  }
  // The company's loaded entries replace registered ones of the same id, so the caller sees the
  // company's settings where there are any.
  merge_dict_list(*list, loaded);
  return list;
}

// On an equal id the source's entry wins. The replaced pointer is simply dropped, not freed, so
// the target must not be its only owner. The index is searched anew for each entry, since adding
// or replacing can move positions.
void merge_dict_list(O_module_Dict_List& target, O_module_Dict_List& source) {
  for (int i = source.count() - 1; i >= 0; --i) {
    O_Dict* dict = source.Get_Item(i);
    if (dict == nullptr) continue;
    const int index = target.Get_index(dict->Id());
    if (index >= 0)
      target.Set_Item(index, dict);
    else
      target.Add(dict);
  }
}

O_module_Dict_List& add_missing_dicts(O_module_Dict_List& comp_list, const O_module_Dict_List& list) {
  // The reverse of merge_dict_list: an entry already in comp_list stays, and the other list only
  // fills the gaps.
  for (int i = 0; i < list.count(); ++i)
    if (O_Dict* dict = list.Get_Item(i); dict != nullptr && comp_list.Get_index(dict->Id()) < 0)
      comp_list.Add(dict);
  return comp_list;
}

void sort_dicts_by_status(O_module_Dict_List& list) {
  list.Sort_By_Status();
}

namespace {

void Offer_Copy(std::string_view session_id, O_Dict_Copy_List& target, const O_Dict& dict,
                T_Dict_Status_Set statuses) {
  // Hidden, invisible or unwanted entries are left out before a copy is made. One that is left out
  // does not remove an earlier copy of the same id from the target.
  if (dict.Ctrl_Mode() == T_Control_Mode::CONTROL_IS_HIDDEN || dict.Dict_Visible != LOGIC_TRUE ||
      !statuses.contains(dict.Status))
    return;
  auto copy = std::make_unique<O_Dict>();
  copy->Assign(dict);
  // The copy is made out to the session and its company, even when it comes from a registered
  // entry whose company is "NO".
  copy->Comp_Id = get_session_comp_id(session_id);
  copy->session_id = std::string(session_id);
  const int index = target.Get_index(copy->Id());
  if (index >= 0) {
    // The target owns its copies, so the earlier one is fetched before Set_Item overwrites its
    // slot and deleted after; the copy offered last stays.
    O_Dict* earlier = target.Get_Item(index);
    target.Set_Item(index, copy.release());
    delete earlier;
  } else {
    target.Add(copy.release());
  }
}

void Offer_All(std::string_view session_id, O_Dict_Copy_List& target, const O_module_Dict_List* list,
               T_Dict_Status_Set statuses, std::string_view only_module) {
  if (list == nullptr) return;
  for (int i = 0; i < list->count(); ++i) {
    const O_Dict* dict = list->Get_Item(i);
    // With a module given the match is exact, so shared entries are dropped here even when the
    // source list contains them.
    if (dict == nullptr || (!only_module.empty() && dict->Module_Id != only_module)) continue;
    Offer_Copy(session_id, target, *dict, statuses);
  }
}

}  // namespace

std::unique_ptr<O_Dict_Copy_List> get_visible_dict_list(std::string_view session_id,
                                                        const O_module_Dict_List* module_list,
                                                        const O_module_Dict_List* comp_list,
                                                        T_Dict_Status_Set statuses) {
  auto target = std::make_unique<O_Dict_Copy_List>();
  // The module's entries go first, so that a company entry of the same id replaces the module's
  // copy.
  Offer_All(session_id, *target, module_list, statuses, "");
  Offer_All(session_id, *target, comp_list, statuses, "");
  return target;
}

void load_visible_dicts(std::string_view session_id, O_Dict_Copy_List& target, std::string_view module_id,
                        T_Dict_Status_Set statuses) {
  if (module_id.empty()) return;
  if (o_comp_dict_lists* lists = get_session_dict_lists(session_id)) {
    // A separate list of the same pointers is walked; the entries remain the cache's, and the
    // target receives copies.
    O_module_Dict_List loaded;
    loaded.assign_from(*lists->get_comp_list(get_session_comp_id(session_id)));
    Offer_All(session_id, target, &loaded, statuses, module_id);
  }
  const std::unique_ptr<O_module_Dict_List> registered = get_module_registered_dicts(module_id);
  // Offered second, so for an id found in both places the copy of the registered entry is the one
  // that stays.
  Offer_All(session_id, target, registered.get(), statuses, module_id);
}

void get_linked_prefix_dicts(std::string_view session_id, O_module_Dict_List& target) {
  for (const std::string& module_id : Linked_Modules()) {
    // This list goes away at each turn, but its entries belong to the registry or the session's
    // cache, so the pointers added to the target remain good.
    const std::unique_ptr<O_module_Dict_List> dicts = get_module_dicts(session_id, module_id);
    for (int i = 0; i < dicts->count(); ++i)
      if (O_Dict* dict = dicts->Get_Item(i); dict != nullptr && dict->Use_System_Prefix == LOGIC_TRUE)
        target.Add(dict);
  }
}

// ---------------------------------------------------------------------------------------------
// Start lists

namespace {

struct T_Start_Lists {
  T_Strings ctrl_attr_forms;
  T_Strings form_attr_forms;
  T_Strings ctrl_security_forms;
  T_Strings extra_data;
  o_param_list close_levels;
};

T_Start_Lists& Start_Lists() {
  // One set for the whole process, not one per session: what is loaded for one session answers for
  // the others too.
  static T_Start_Lists lists;
  return lists;
}

void Add_Upper(T_Strings& list, std::string_view text) {
  // Names are kept in upper case and once each, and Has_Upper upper-cases what it is asked, so
  // "frmInv" and "FRMINV" are the same form.
  const std::string upper = Upper_Text(text);
  if (std::find(list.begin(), list.end(), upper) == list.end()) list.push_back(upper);
}

T_Logic Has_Upper(const T_Strings& list, std::string_view text) {
  return Boolean2Logic(std::find(list.begin(), list.end(), Upper_Text(text)) != list.end());
}

// Visits the rows of a table that match the key; 0 (without a query) when the table does not exist.
template <typename Visit>
T_Result For_Each_Row(std::string_view session_id, std::string_view table, const O_Flds& key,
                      std::string_view condition, Visit visit) {
  // The table is checked first so that a database without this optional table counts as having no
  // rows. The visitor is handed the query standing on the current row and must leave the moving to
  // this loop.
  if (Table_Exist_By_Name(session_id, table) != 0) return 0;
  O_Query query;
  query.session_id(session_id);
  const T_Result result = Select_Recs(session_id, table, &key, &query, condition, false, nullptr);
  if (result == DATA_NOT_EXIST) return 0;
  if (result != 0) return result;
  for (query.First(); query.not_eof(); query.Next()) visit(query);
  return 0;
}

std::unique_ptr<O_Flds> Comp_Key(std::string_view column, std::string_view comp_id) {
  // Callers pass the result dereferenced straight into For_Each_Row; the temporary lives until
  // that whole call has ended, so the key stays valid while the rows are read.
  auto key = std::make_unique<O_Flds>();
  key->Add_Text_Fld(column, comp_id);
  return key;
}

}  // namespace

void add_ctrl_attr_form(std::string_view form_name) {
  Add_Upper(Start_Lists().ctrl_attr_forms, form_name);
}
T_Logic form_has_ctrl_attr(std::string_view form_name) {
  return Has_Upper(Start_Lists().ctrl_attr_forms, form_name);
}
void add_form_attr_form(std::string_view form_name) {
  Add_Upper(Start_Lists().form_attr_forms, form_name);
}
T_Logic form_has_form_attr(std::string_view form_name) {
  return Has_Upper(Start_Lists().form_attr_forms, form_name);
}
void add_ctrl_security_form(std::string_view form_name) {
  Add_Upper(Start_Lists().ctrl_security_forms, form_name);
}
T_Logic form_has_ctrl_security(std::string_view form_name) {
  return Has_Upper(Start_Lists().ctrl_security_forms, form_name);
}
void add_extra_data_dict(std::string_view id) {
  Add_Upper(Start_Lists().extra_data, id);
}
T_Logic dict_has_extra_data(std::string_view id) {
  return Has_Upper(Start_Lists().extra_data, id);
}

void add_dict_close_level(std::string_view id, int level) {
  o_param_list& levels = Start_Lists().close_levels;
  const std::string name = Upper_Text(id);
  // The first level given for an id stands: adding 3 and then 5 leaves 3. Read_Dict_Close_Levels
  // therefore works out the highest level before it adds.
  if (!levels.is_exist(name)) levels.add_param_int(name, level);
}

T_Logic dict_has_close_level(std::string_view id) {
  return Boolean2Logic(Start_Lists().close_levels.is_exist(Upper_Text(id)));
}

int get_dict_close_level(std::string_view id) {
  const std::string name = Upper_Text(id);
  // 0 stands for no level, and a stored negative level is raised to 0 as well.
  // dict_has_close_level tells a level of 0 from none.
  if (!Start_Lists().close_levels.is_exist(name)) return 0;
  return std::max(0, static_cast<int>(Start_Lists().close_levels.get_param_int(name)));
}

void Clear_Dict_Start_Lists() {
  Start_Lists() = T_Start_Lists{};
}

namespace {

// The highest CLOSE_LEVEL per dictionary of the company's user and group levels. Replacing, the
// list is the tables' answer alone (a dictionary whose levels were all taken away has none).
T_Result Read_Dict_Close_Levels(std::string_view session_id, bool replace) {
  const std::string comp = get_session_comp_id(session_id);
  T_Result first_failure = 0;
  // Collected over both tables before anything is stored: a user level of 2 and a group level of 5
  // for the same dictionary give 5, whichever is read first.
  std::map<std::string, int> highest;
  for (const char* table : {"S_CLOSE_USER_DICT_TBL", "S_CLOSE_GRP_DICT_TBL"}) {
    const T_Result r = For_Each_Row(session_id, table, *Comp_Key("COMP_ID", comp), "", [&highest](O_Query& q) {
      const std::string id = Upper_Text(Trim_Text(q.AsText("DICT_ID")));
      const int level = static_cast<int>(q.AsInt("CLOSE_LEVEL"));
      auto [it, added] = highest.emplace(id, level);
      if (!added) it->second = std::max(it->second, level);
    });
    // The first failure is remembered, but the other table is still read.
    if (first_failure == 0) first_failure = r;
  }
  if (replace) {
    // A failed reload leaves the old levels in place, since half an answer could drop levels that
    // still apply. Without replacing, what could be read is added even after a failure.
    if (first_failure != 0) return first_failure;
    Start_Lists().close_levels = o_param_list{};
  }
  for (const auto& [id, level] : highest) add_dict_close_level(id, level);
  return first_failure;
}

}  // namespace

T_Result Load_Dict_Start_Lists(std::string_view session_id) {
  const std::string comp = get_session_comp_id(session_id);
  T_Result first_failure = 0;
  // Each table is read even when an earlier one failed, and the first failure is what the caller
  // gets.
  const auto keep = [&first_failure](T_Result result) {
    if (first_failure == 0) first_failure = result;
  };
  const auto form_names = [&](std::string_view table, std::string_view comp_column,
                              void (*add)(std::string_view)) {
    keep(For_Each_Row(session_id, table, *Comp_Key(comp_column, comp), "",
                      [add](O_Query& q) { add(Trim_Text(q.AsText("FORM_NAME"))); }));
  };
  form_names("S_CTRL_ATTR_TBL", "COMP_ID", add_ctrl_attr_form);
  form_names("S_FORM_ATTR_TBL", "COMP_ID", add_form_attr_form);
  // This table keeps its company in COMP_NO, which is why the column name is a parameter.
  form_names("S_FORM_CTRL_SECURITY_TBL", "COMP_NO", add_ctrl_security_form);
  keep(For_Each_Row(session_id, Extra_Data_Config_Tbl, *Comp_Key("COMP_ID", comp),
                    "OBJ_ADD = " + Sql_Literal("1") + " OR OBJ_SEGMENT = " + Sql_Literal("1"),
                    [](O_Query& q) { add_extra_data_dict(Trim_Text(q.AsText("DICT_ID"))); }));
  // The FORM_NAME values of this table go into the extra data list, so dict_has_extra_data answers
  // for them as well as for the configured dictionaries above.
  form_names(Form_Values_Tbl, "COMP_ID", add_extra_data_dict);

  keep(Read_Dict_Close_Levels(session_id, false));
  return first_failure;
}

T_Result Reload_Dict_Close_Levels(std::string_view session_id) {
  // To be used after levels were changed: a plain add would not alter a level already in the list,
  // so the list is replaced.
  return Read_Dict_Close_Levels(session_id, true);
}

// ---------------------------------------------------------------------------------------------
// Start-up

void Install_Dict_Lists() {
  // Only callbacks are set here and nothing is loaded; each looks its entry up when it is called.
  // An entry that cannot be found gives an empty text or false.
  Set_Dict_Module_Resolver(
      [](std::string_view session_id, std::string_view comp_id, std::string_view dict_id) {
        const O_Dict* dict = get_or_load_comp_dict(session_id, comp_id, dict_id);
        return dict != nullptr ? dict->Module_Id : std::string();
      });
  // Starts from the services in force, so the ones not set below remain as they were.
  T_Dict_Query_Services services = Dict_Query_Services();
  services.Dict_Filter = [](std::string_view session_id, std::string_view dict_id, std::string_view alias,
                            bool disable_prefix) {
    const O_Dict* dict = get_session_dict(session_id, dict_id);
    return dict != nullptr ? dict->Dict_Filter(alias, Boolean2Logic(disable_prefix)) : std::string();
  };
  services.Dict_Key_Flds = [](std::string_view session_id, std::string_view dict_id, O_Flds& keys) {
    const O_Dict* dict = get_session_dict(session_id, dict_id);
    // Without column names there is no key to build, so the caller is told false and its keys stay
    // untouched.
    if (dict == nullptr || dict->AFld_Name_List.empty()) return false;
    keys.Add_Flds(*dict->Key_Flds(""));
    return true;
  };
  // An object condition joins the entry's table to the master table: by the distribution column
  // when the dictionary distributes, else by the column the master table keeps its codes in.
  services.Obj_Dict_Info = [](std::string_view session_id, std::string_view dict_id,
                              std::string_view master_table, T_Obj_Dict_Info& info) {
    const O_Dict* dict = get_or_load_comp_dict(session_id, get_session_comp_id(session_id), dict_id);
    if (dict == nullptr) return false;
    // An entry whose table could not be bound gives an empty table name, yet the answer is still
    // true.
    info.Table_Name = dict->Table_Info() != nullptr ? dict->Table_Info()->Name() : std::string();
    info.AFld_Name = dict->AFld_Name();
    if (is_distr_dict(dict->Id()) == LOGIC_TRUE)
      info.Link_Fld_Name = dict->Distr_Fld_name();
    else
      get_dict_fld_name(session_id, dict->Id(), master_table, info.Link_Fld_Name, "");
    return true;
  };
  Set_Dict_Query_Services(std::move(services));
  Set_Dict_Segments_Saver(save_dict_segments);
}

// ---------------------------------------------------------------------------------------------
// Definitions made from short records, and the module's system rows

T_Result define_dict_from_flds(std::string_view session_id, std::string_view module_id,
                               const O_Flds& record) {
  const std::string id = Key_Text(record.AsText("DICT_ID"));
  // A record without an id is refused before anything is looked up or saved.
  if (id.empty()) return -1;
  O_Dict* dict = get_session_dict(session_id, id);
  if (dict == nullptr) {
    auto fresh = std::make_unique<O_Dict>(id);
    fresh->Module_Id = std::string(module_id);
    fresh->Dict_Visible = LOGIC_TRUE;
    add_session_dict(session_id, module_id, fresh.get());
    // Looked up again to learn which entry the cache now uses. If it is the new one, the cache
    // owns it and the unique_ptr must let go; if it is another, fresh is freed here on leaving the
    // block.
    dict = get_session_dict(session_id, id);
    // The company's list took the new entry, or copied it into one it could load.
    if (dict == fresh.get()) fresh.release();
    if (dict == nullptr) return -1;
  }
  // Applied to the cached entry itself, so the session sees the new values at once, even if the
  // save that follows fails.
  copy_short_flds2dict(*dict, record);
  const T_Result result = save_dict_def(session_id, module_id, *dict);
  // The company now has a row for the id: a later load (after the cache was cleared) must read it.
  if (result == 0) note_comp_dict_id(session_id, get_session_comp_id(session_id), id);
  return result;
}

T_Result save_module_sys_dicts(std::string_view session_id, std::string_view module_id) {
  O_module_Dict_List& registry = get_registered_dicts();
  // Both module ids are compared in key form, so their spelling need not match exactly. A module
  // without registered entries saves nothing and gives 0.
  const std::string module = Key_Text(module_id);
  for (int i = 0; i < registry.count(); ++i) {
    const O_Dict* dict = registry.Get_Item(i);
    // The first failure ends the save: a later success must not hide it.
    if (dict != nullptr && Key_Text(dict->Module_Id) == module)
      if (const T_Result r = save_sys_dict_def(session_id, module_id, *dict); r != 0) return r;
  }
  return 0;
}

}  // namespace zyl
