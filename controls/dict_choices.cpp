/*
 * Turns dictionary entries and a module's voucher lines into rows of combo and list boxes. The
 * single-row routines take an entry or look up its id in the control's own session; the list
 * fillers first reduce their source to O_Item_Row values in Dict_Name_Rows, so combos and list
 * boxes filter alike. The Add routines and the module-dictionary fillers append to what the
 * control holds, while the other fillers empty it first. Raw adds are followed by Refresh_Lists
 * before the item count is read back or the first row is selected.
 */
#include "controls/dict_choices.h"

#include "controls/combo_box.h"
#include "controls/list_box.h"
#include "dictionary/code_lookups.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "database/sql_text.h"
#include "dictionary/module_config.h"
#include "dictionary/system_services.h"
#include "foundation/basic_session.h"
#include "foundation/text.h"

namespace zyl {

// A kind other than 1 or 2 falls back to the code column, so no value is rejected. The prefix
// comes without its dot: kind 1 with prefix "A" gives "A." followed by the distribution column.
std::string Dict_Item_Column(const O_Dict& dict, int kind, std::string_view prefix) {
  std::string column = kind == 1 ? dict.Distr_Fld_name() : kind == 2 ? dict.ADD_Fld_name() : dict.AFld_Name();
  if (!prefix.empty()) column = std::string(prefix) + "." + column;
  return column;
}

// A null entry still adds a row, so the count grows either way. The result is the count less one:
// a combo left with four items returns 3.
int Add_Dict_Item_To_Combo(const O_Dict* dict, O_PreComboBox& combo, int kind, std::string_view prefix,
                           O_Plain_Object* obj) {
  if (dict == nullptr)
    combo.Add_raw_empty_Item();
  else
    combo.Add_raw_Item(dict->Id(), Dict_Item_Column(*dict, kind, prefix), dict->Obj_Name.AText(),
                       dict->Obj_Name.LText(), obj);
  combo.Refresh_Lists();
  return combo.Items_Count() - 1;
}

int Add_Dict_Item_To_List(const O_Dict* dict, O_PreListBox& list, int kind, std::string_view prefix,
                          O_Plain_Object* obj) {
  if (dict == nullptr)
    list.Add_raw_empty_element();
  else
    list.Add_raw_element(dict->Id(), Dict_Item_Column(*dict, kind, prefix), dict->Obj_Name.AText(),
                         dict->Obj_Name.LText(), obj);
  list.Refresh_Lists();
  return list.Items_Count() - 1;
}

// An id the session does not know comes back as null and so adds the empty item; callers that want
// no row for it must check the id first.
int Add_Dict_To_Combo(std::string_view dict_id, O_PreComboBox& combo, int kind) {
  return Add_Dict_Item_To_Combo(get_session_dict(combo.session_id(), dict_id), combo, kind, "", nullptr);
}

int Add_Dict_To_List(std::string_view dict_id, O_PreListBox& list, int kind) {
  return Add_Dict_Item_To_List(get_session_dict(list.session_id(), dict_id), list, kind, "", nullptr);
}

namespace {

// The kept distribution dictionaries of every module, known in the session.
std::vector<O_Dict*> Module_Distr_Dicts(std::string_view session_id) {
  std::vector<O_Dict*> out;
  // Ids whose lookup gives null are dropped here, so the two fillers below never add an empty row
  // for them.
  for (const std::string& id : get_distr_dict_ids(""))
    if (O_Dict* dict = get_session_dict(session_id, id)) out.push_back(dict);
  return out;
}

}  // namespace

// Nothing is cleared here: rows already in the combo stay in front of the new ones, and a caller
// that wants only these must empty it first.
void Fill_Combo_With_Module_Dicts(O_PreComboBox& combo) {
  for (O_Dict* dict : Module_Distr_Dicts(combo.session_id())) Add_Dict_Item_To_Combo(dict, combo, 1, "", nullptr);
  combo.Refresh_Lists();
}

void Fill_List_With_Module_Dicts(O_PreListBox& list) {
  // Unlike the combo version, each row carries the entry pointer as its object, so code that reads
  // the selected object gets the session's dictionary without a lookup.
  for (O_Dict* dict : Module_Distr_Dicts(list.session_id())) Add_Dict_Item_To_List(dict, list, 1, "", dict);
  list.Refresh_Lists();
}

int Add_Dict_Name_To_Combo(const O_Dict* dict, O_PreComboBox& combo) {
  if (dict == nullptr)
    combo.Add_raw_empty_Item();
  else
    combo.Add_raw_Item(dict->Id(), dict->Id(), dict->Obj_Name.AText(), dict->Obj_Name.LText());
  combo.Refresh_Lists();
  return combo.Items_Count() - 1;
}

int Add_Dict_Name_To_Combo(std::string_view dict_id, O_PreComboBox& combo) {
  return Add_Dict_Name_To_Combo(get_session_dict(combo.session_id(), dict_id), combo);
}

std::vector<O_Item_Row> Dict_Name_Rows(const std::vector<O_Dict*>& dicts, std::string_view except_id,
                                       T_Logic with_table_only) {
  std::vector<O_Item_Row> rows;
  // The excluded id is trimmed and upper-cased once, and each entry's id is upper-cased to match:
  // " acc " leaves out an entry with the id "Acc".
  const std::string except = Upper_Text(Trim_Text(except_id));
  for (const O_Dict* dict : dicts) {
    if (dict == nullptr || Upper_Text(dict->Id()) == except) continue;
    // Only LOGIC_TRUE filters; with another value, entries without a table are offered too.
    if (with_table_only == LOGIC_TRUE && dict->Table_Info() == nullptr) continue;
    rows.push_back({dict->Id(), dict->Id(), dict->Obj_Name.AText(), dict->Obj_Name.LText(), {}, nullptr});
  }
  return rows;
}

void Fill_Combo_With_Dicts(O_PreComboBox& combo, const std::vector<O_Dict*>& dicts, std::string_view except_id,
                           T_Logic with_table_only) {
  // The old items go before the new rows are added, so calling this again replaces the choices
  // instead of extending them.
  combo.Items_Count(0);
  // Only the Arabic stored value is passed on; nothing is lost, as Dict_Name_Rows puts the same id
  // in both stored values.
  for (const O_Item_Row& row : Dict_Name_Rows(dicts, except_id, with_table_only))
    combo.Add_item_row(row.buffer_arabic, row.arabic, row.latin);
  combo.Refresh_Lists();
  if (combo.Items_Count() > 0) combo.Selected_Item(0);
}

// The pointers are borrowed from the list and must not be used after it frees its entries. Null
// entries are skipped, so an index in the result may differ from the one in the list.
std::vector<O_Dict*> Dict_List_Entries(const O_module_Dict_List& list) {
  std::vector<O_Dict*> out;
  for (int i = 0; i < list.count(); ++i)
    if (O_Dict* dict = list.Get_Item(i)) out.push_back(dict);
  return out;
}

std::unique_ptr<O_Dict_Copy_List> Comp_Visible_Dicts(std::string_view session_id, std::string_view module_id,
                                                     T_Dict_Status_Set statuses) {
  const std::unique_ptr<O_module_Dict_List> module_list = get_module_dicts(session_id, module_id);
  // Stays null when the session has no dictionary lists; the call below then works from the
  // module's list alone. The company list is borrowed from the session, while the module's list is
  // freed on return.
  const O_module_Dict_List* comp_list = nullptr;
  if (o_comp_dict_lists* lists = get_session_dict_lists(session_id))
    comp_list = lists->get_comp_list(get_session_comp_id(session_id));
  return get_visible_dict_list(session_id, module_list.get(), comp_list, statuses);
}

void Fill_Combo_With_Comp_Dicts(std::string_view module_id, O_PreComboBox& combo, T_Dict_Status_Set statuses,
                                std::string_view except_id, T_Logic with_table_only) {
  // The copies must live until the fill below ends, since it reads them through borrowed pointers.
  // The combo receives ids and texts only, so they can be freed afterwards.
  const std::unique_ptr<O_Dict_Copy_List> dicts = Comp_Visible_Dicts(combo.session_id(), module_id, statuses);
  Fill_Combo_With_Dicts(combo, Dict_List_Entries(*dicts), except_id, with_table_only);
}

void Fill_Dict_ListBox(O_PreListBox& list, const std::vector<O_Dict*>& dicts, std::string_view except_id,
                       T_Logic with_table_only) {
  list.Clear_list();
  // An id the session does not know still gives a row, with a null object, so readers of the
  // object must allow for null.
  for (const O_Item_Row& row : Dict_Name_Rows(dicts, except_id, with_table_only)) {
    // The object is the session's entry, which outlives any list of copies the caller frees.
    list.Add_raw_element(row.buffer_arabic, row.buffer_latin, row.arabic, row.latin,
                         get_session_dict(list.session_id(), row.buffer_arabic));
  }
  list.Refresh_Lists();
  if (list.Items_Count() > 0) list.Selected_Item(0);
}

void Fill_Module_Dict_ListBox(std::string_view module_id, O_PreListBox& list, T_Dict_Status_Set statuses,
                              T_Logic with_table_only, std::string_view except_id) {
  O_Dict_Copy_List dicts;
  collect_visible_dicts(list.session_id(), dicts, module_id, statuses);
  // The session's own entries stand for the copies: their tables are resolved, and they outlive the list.
  std::vector<O_Dict*> entries;
  for (O_Dict* copy : Dict_List_Entries(dicts)) {
    O_Dict* own = get_session_dict(list.session_id(), copy->Id());
    // The copy is a fallback for an id without a session entry, and it is why the local list has
    // to stay alive until the fill below returns.
    entries.push_back(own != nullptr ? own : copy);
  }
  Fill_Dict_ListBox(list, entries, except_id, with_table_only);
}

// The prefix is joined as it stands, so it must bring its own dot ("A."), unlike the prefix of
// Dict_Item_Column. A caller adding the result to other conditions must test for empty before
// writing " AND ".
std::string ListBox_Values_Condition(const O_PreListBox& list, std::string_view prefix, std::string_view field) {
  std::string terms;
  for (int i = 0; i < list.Items_Count(); ++i)
    terms += std::string(i == 0 ? "" : " OR ") + "(" + std::string(prefix) + std::string(field) + "= " +
             Sql_Literal(list.Get_Buffer_Item(i)) + ")";
  return terms.empty() ? terms : "(" + terms + ")";
}

T_Result Fill_Voucher_Types_Combo(std::string_view module_id, std::string_view where, O_PreComboBox& combo,
                                  T_Logic with_all) {
  T_Strings lines;
  if (Get_Module_Vouchers(combo.session_id(), module_id, where, lines) != 0) return 0;
  combo.Items_Count(0);
  if (with_all == LOGIC_TRUE) combo.Add_raw_Item("", "", "الكل", "All");
  for (const std::string& line : lines) {
    const T_Strings parts = Text2List(line, ";");
    // Reading past the end gives an empty text instead of failing, so short lines need no length
    // check of their own.
    auto part = [&parts](std::size_t i) { return i < parts.size() ? Trim_Text(parts[i]) : std::string(); };
    // Field 4 must be "1" and field 0 must hold the dictionary id. "D1;V1;A;B;1" stores D1 and V1
    // and shows A and B; "D1;V1;A;B" has no field 4 and is skipped.
    if (part(4) != "1" || part(0).empty()) continue;
    combo.Add_raw_Item(part(0), part(1), part(2), part(3));
  }
  combo.Refresh_Lists();
  return 0;
}

}  // namespace zyl
