#pragma once

// Dictionaries and voucher types as the choices of combo and list boxes: a dictionary entry
// becomes an item whose Arabic stored value is its id and whose texts are its object names; the
// Latin stored value names one of its columns (by kind). Posting and report forms offer the module's
// dictionaries, the company's visible ones and the vouchers other modules leave to the ledger this
// way. None of the routines keeps state.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "controls/item_lists.h"
#include "dictionary/dict_lists.h"
#include "foundation/values.h"

namespace zyl {

class O_Dict;
class O_PreComboBox;
class O_PreListBox;

// The column an item of the dictionary names: kind 0 its code column (AFld_Name), 1 its distribution
// column, 2 its added column (both "DA_" and the id); a non-empty prefix goes in front with ".".
std::string Dict_Item_Column(const O_Dict& dict, int kind, std::string_view prefix);

// The dictionary as an item (the None item for null), with the object; the index of the last item.
int Add_Dict_Item_To_Combo(const O_Dict* dict, O_PreComboBox& combo, int kind, std::string_view prefix,
                           O_Plain_Object* obj);
int Add_Dict_Item_To_List(const O_Dict* dict, O_PreListBox& list, int kind, std::string_view prefix,
                          O_Plain_Object* obj);
// The dictionary of the id in the control's session, without prefix or object.
int Add_Dict_To_Combo(std::string_view dict_id, O_PreComboBox& combo, int kind);
int Add_Dict_To_List(std::string_view dict_id, O_PreListBox& list, int kind);
// Every kept distribution dictionary of the modules (their distribution columns); the list's rows hold
// the dictionary itself as their object.
void Fill_Combo_With_Module_Dicts(O_PreComboBox& combo);
void Fill_List_With_Module_Dicts(O_PreListBox& list);
// An item with the dictionary's id as both stored values and its object names as texts (the None
// item for null); the index of the last item.
int Add_Dict_Name_To_Combo(const O_Dict* dict, O_PreComboBox& combo);
int Add_Dict_Name_To_Combo(std::string_view dict_id, O_PreComboBox& combo);

// The items of a dictionary list: every entry but except_id (ignoring case), only those with a table
// when with_table_only is "1"; the id as both stored values, the object names as texts.
std::vector<O_Item_Row> Dict_Name_Rows(const std::vector<O_Dict*>& dicts, std::string_view except_id,
                                       T_Logic with_table_only);
// The combo's items become those rows; the first is selected.
void Fill_Combo_With_Dicts(O_PreComboBox& combo, const std::vector<O_Dict*>& dicts, std::string_view except_id,
                           T_Logic with_table_only);
// The entries of a dictionary list, in its order.
std::vector<O_Dict*> Dict_List_Entries(const O_module_Dict_List& list);
// Copies of the visible dictionaries of the statuses from the module's and the session company's
// lists (the caller frees the list and with it the copies).
std::unique_ptr<O_Dict_Copy_List> Comp_Visible_Dicts(std::string_view session_id, std::string_view module_id,
                                                     T_Dict_Status_Set statuses);
// Fill_Combo_With_Dicts over Comp_Visible_Dicts in the combo's session.
void Fill_Combo_With_Comp_Dicts(std::string_view module_id, O_PreComboBox& combo, T_Dict_Status_Set statuses,
                                std::string_view except_id, T_Logic with_table_only);

// The list-box twins: the list's items become the rows (every entry but except_id, only those with a
// table when with_table_only is "1"), each holding the session's own entry of its id as its object,
// never a copy a caller frees; the first is selected. Fill_Module_Dict_ListBox offers the visible
// entries of the statuses of the company, the module (empty: every module) and the additional ids.
void Fill_Dict_ListBox(O_PreListBox& list, const std::vector<O_Dict*>& dicts, std::string_view except_id,
                       T_Logic with_table_only);
void Fill_Module_Dict_ListBox(std::string_view module_id, O_PreListBox& list, T_Dict_Status_Set statuses,
                              T_Logic with_table_only, std::string_view except_id);
// The list's Arabic stored values as one condition on prefix + field: "((A.F= "1") OR (A.F= "2"))";
// empty for an empty list. Each value is a literal (embedded quotes doubled), so an item's value
// never changes what the condition does.
std::string ListBox_Values_Condition(const O_PreListBox& list, std::string_view prefix, std::string_view field);

// The voucher types the module leaves to the ledger (Get_Module_Vouchers; `where` is program-written):
// "All" first when with_all is "1", then every posted type with a dictionary (the dictionary id and
// the voucher type as stored values, the names as texts). Always 0; a failed read leaves the combo as
// it was.
T_Result Fill_Voucher_Types_Combo(std::string_view module_id, std::string_view where, O_PreComboBox& combo,
                                  T_Logic with_all);

}  // namespace zyl
