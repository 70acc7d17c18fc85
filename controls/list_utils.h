#pragma once

// Free routines around the combo and list boxes: moving rows between an "available" and a
// "selected" list, filling lists and combos from a table (one row per key), the like-condition
// that selects a levelled code and the codes below it, and small hexadecimal texts. None of them
// keeps state.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/values.h"
#include "platform/ui/color.h"

namespace zyl {

class O_PreListBox;
class O_PreComboBox;
class O_Table_Info;
class O_Dict;
class O_CustomControl;
struct O_Item_Row;

// With a selected row: direction "0" exchanges it with the next row, any other value with the
// previous one (nothing at either end). The two rows exchange all their texts, caption ids and
// objects; afterwards no row is selected.
void Shift_List_Item(O_PreListBox& list, T_Logic direction);
// The source row (a negative index is 0) is added to the target unless the target holds a row
// with the same Arabic stored value (ignoring case); the target's own refusal still holds.
void Copy_List_Item(int index, O_PreListBox& source, O_PreListBox& target);
// The target is emptied, then every source row is copied in order.
void Copy_List_Items(O_PreListBox& source, O_PreListBox& target);
// Moves the selected source row to the target. The row leaves the source only when the target
// took it, so a refused row is never lost. Each list then selects its former index, or its last
// row when that index is gone.
void Move_List_Item(O_PreListBox& source, O_PreListBox& target);

// The grouped query over the table: one row per key (or key pair), the text columns through MAX.
// The filter is code-written, never a user's text.
T_Strings List_Keys_Select(const O_Table_Info& table, std::string_view Key_Fld, std::string_view key2_fld,
                           std::string_view AStrFlds, std::string_view LStrFlds, std::string_view filter);
// The list's rows become the query's rows: texts from the named columns (each followed by two
// blanks), stored values the two key columns. Answers the query's code; the list stays empty on
// a failure.
T_Result Load_List_From_Table_Keys(O_PreListBox& list, const O_Table_Info* table, std::string_view Key_Fld,
                                   std::string_view key2_fld, std::string_view AStrFlds,
                                   std::string_view LStrFlds, std::string_view filter);
T_Result Load_List_From_Table(O_PreListBox& list, const O_Table_Info* table, std::string_view Key_Fld,
                              std::string_view AStrFlds, std::string_view LStrFlds, std::string_view filter);
T_Result Load_List_From_Table_Name(O_PreListBox& list, std::string_view table_name, std::string_view Key_Fld,
                                   std::string_view AStrFlds, std::string_view LStrFlds,
                                   std::string_view filter);
// The rows of the table under the filter as items: both stored values the key column, the texts
// the named columns (each followed by two blanks). The rows stay empty when the query cannot be
// opened; the query's code (-1173 without a table).
T_Result Read_Table_Items(std::string_view session_id, const O_Table_Info* table, std::string_view Key_Fld,
                          std::string_view AStrFlds, std::string_view LStrFlds, std::string_view filter,
                          std::vector<O_Item_Row>& rows);
// The combo's items become the table's rows under the filter (both stored values the key column);
// the first item is then selected. The combo stays empty when the query cannot be opened.
T_Result Load_Combo_From_Table(O_PreComboBox& combo, const O_Table_Info* table, std::string_view Key_Fld,
                               std::string_view AStrFlds, std::string_view LStrFlds, std::string_view filter);
T_Result Load_Combo_From_Table_Name(O_PreComboBox& combo, std::string_view table_name, std::string_view Key_Fld,
                                    std::string_view AStrFlds, std::string_view LStrFlds,
                                    std::string_view filter);
// The same for the codes of a dictionary's table, each named as codes are named everywhere else: by
// the dictionary's name fields, and where those are empty for a code (an account typed with its full
// names only), by its ANAME and LNAME.
T_Result Load_Combo_From_Dict_Table(O_PreComboBox& combo, const O_Table_Info* table, std::string_view Key_Fld,
                                    const O_Dict* dict, std::string_view filter);

// The pattern that selects the code and the codes below it (the code itself at the last level or
// without a format); a wildcard character the code holds is escaped.
std::string Code_Like_Pattern(std::string_view code, const O_Dict* dict);
// "(field like "pattern" Escape "!")" for a parent code, "(field="code")" for a detail code. The
// quoted text is bound as a value when the query is prepared, never pasted into the statement.
std::string Code_Filter_Condition(std::string_view field, std::string_view code, const O_Dict* dict);

// "1" when the levelled dictionary's table holds a code below the code (under the dictionary's own
// filter); "0" otherwise, also for a dictionary of one level, without a table, or null.
T_Logic Code_Has_Sub_Codes(std::string_view session_id, std::string_view code, const O_Dict* dict);
// -1173 ("DATA TABLE IS NOT EXIST") when the control has no table information, else 0.
T_Result Check_Ctrl_Table_Info(const O_Table_Info* table_info, const O_CustomControl& control);

// Two upper-case hexadecimal digits.
std::string Byte_To_Hex(int value);
// Asks the desktop for the English keyboard layout ("00000409") or the Arabic one ("00000401").
void Activate_Keyboard_Layout(bool latin);
// The colour's red, green and blue as six lower-case hexadecimal digits (HTML export).
std::string Color_To_Hex_RGB(platform::Color color);

}  // namespace zyl
