/*
 * Moves rows within and between list boxes, fills list boxes and combos from database tables, and
 * offers small helpers for levelled codes, keyboard layouts and hexadecimal text. The loaders
 * share one course: empty the control, read the table, add the rows raw and refresh the control
 * once at the end. A null table leaves the control empty and answers -1173. List boxes are filled
 * from a grouped select with one row per key, while combos read the records themselves; the
 * variants that take a table name look up the table and pass the work on.
 */
#include "controls/list_utils.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "controls/combo_box.h"
#include "controls/list_box.h"
#include "database/fields.h"
#include "database/query.h"
#include "database/records.h"
#include "database/sql_text.h"
#include "database/table_registry.h"
#include "dictionary/code_lookups.h"
#include "dictionary/dict_entry.h"
#include "foundation/code_format.h"
#include "foundation/text.h"
#include "platform/ui/application.h"

namespace zyl {

namespace {

// The caption id list may be shorter than the rows; a row beyond its end gets an empty id.
O_Item_Row List_Row(const O_PreListBox& list, int i) {
  return {list.Get_Buffer_Item(i), list.Get_Buffer_Latin_Item(i), list.Get_AItem(i), list.Get_LItem(i),
          i < static_cast<int>(list.Caption_Id_Items().size()) ? list.Caption_Id_Items()[i] : std::string(),
          list.Get_Buffer(i)};
}

// The caption id goes into the caller's list, which must already reach index i. The caller gives
// the whole list back to the box afterwards.
void Put_List_Row(O_PreListBox& list, int i, const O_Item_Row& row, T_Strings& caption_ids) {
  list.Set_Buffer_Item(i, row.buffer_arabic);
  list.Set_Buffer_Latin_Item(i, row.buffer_latin);
  list.Set_AItem(i, row.arabic);
  list.Set_LItem(i, row.latin);
  list.Set_Buffer(i, row.obj);
  caption_ids[i] = row.caption_id;
}

// The texts of the named columns of the current row, each followed by two blanks.
std::string Columns_Text(O_Query& query, const T_Strings& columns) {
  // A column the query does not have still adds its two blanks instead of failing, so texts A and
  // B with a missing column between them give A, four blanks, B and two blanks.
  std::string text;
  for (const std::string& column : columns)
    text += (query.Fld_is_Exist(column) ? query.AsText(column) : std::string()) + "  ";
  return text;
}

}  // namespace

void Shift_List_Item(O_PreListBox& list, T_Logic direction) {
  const int selected = list.Selected_Item();
  if (selected < 0) return;
  // LOGIC_FALSE moves the row down and any other value moves it up. At either end of the list the
  // call does nothing.
  const int other = direction == LOGIC_FALSE ? selected + 1 : selected - 1;
  if (other < 0 || other >= list.Items_Count()) return;
  T_Strings caption_ids = list.Caption_Id_Items();
  // Put_List_Row writes by index, so the list needs an entry for every row first.
  caption_ids.resize(static_cast<size_t>(list.Items_Count()));
  // Both rows are copied before either is written, otherwise the exchange would leave the same row
  // twice.
  const O_Item_Row a = List_Row(list, selected);
  const O_Item_Row b = List_Row(list, other);
  Put_List_Row(list, selected, b, caption_ids);
  Put_List_Row(list, other, a, caption_ids);
  list.Caption_Id_Items(caption_ids);
  list.Refresh_Lists();
  // No row stays chosen, so a caller that wants to move the same row further must select it again.
  list.Selected_Item(-1);
}

void Copy_List_Item(int index, O_PreListBox& source, O_PreListBox& target) {
  if (source.Items_Count() == 0) return;
  // An index below 0, such as that of a list with no row chosen, copies the first row; one past
  // the end copies nothing.
  index = std::max(index, 0);
  if (index >= source.Items_Count()) return;
  // Rows count as equal by their Arabic stored value without outer blanks and letter case: " ab1 "
  // is not added to a target that holds "AB1".
  const std::string key = Trim_Upper(source.Get_Buffer_Item(index));
  for (int i = 0; i < target.Items_Count(); ++i)
    if (Trim_Upper(target.Get_Buffer_Item(i)) == key) return;
  target.Add_Item(source.Get_AItem(index), source.Get_LItem(index), source.Get_Buffer_Item(index),
                  source.Get_Buffer_Latin_Item(index));
}

// The target is emptied before the source is read, so the two must be different lists. A key
// repeated in the source arrives once, because each row goes through Copy_List_Item.
void Copy_List_Items(O_PreListBox& source, O_PreListBox& target) {
  target.Items_Count(0);
  target.Refresh_Lists();
  for (int i = 0; i < source.Items_Count(); ++i) Copy_List_Item(i, source, target);
}

void Move_List_Item(O_PreListBox& source, O_PreListBox& target) {
  const int row = source.Selected_Item();
  if (row < 0 || row >= source.Items_Count()) return;
  // Both indexes are taken before the rows change, since adding and deleting refresh the lists.
  const int source_index = row;
  const int target_index = target.Selected_Item();
  const int added = target.Add_Item(source.Get_AItem(row), source.Get_LItem(row), source.Get_Buffer_Item(row),
                                    source.Get_Buffer_Latin_Item(row));
  // The target answers 0 for a row it refuses, as a duplicate or above its limit; the row then
  // stays in the source instead of being lost.
  if (added > 0) source.Delete_Item(row);
  source.Refresh_Lists();
  target.Refresh_Lists();
  auto reselect = [](O_PreListBox& list, int index) {
    // The old index now holds the row that followed the moved one. Past the end the last row is
    // taken: after moving row 2 of 3, row 1 is chosen. A target with no row chosen goes to its
    // last row, and an empty list gets -1.
    list.Selected_Item(index >= 0 && index < list.Items_Count() ? index : list.Items_Count() - 1);
  };
  reselect(source, source_index);
  reselect(target, target_index);
}

// For key CODE and texts ANAME and LNAME this gives SELECT CODE, MAX(ANAME) As ANAME, MAX(LNAME)
// As LNAME, grouped and ordered by CODE. The filter is placed after Where as it stands, so it must
// be a bare condition.
T_Strings List_Keys_Select(const O_Table_Info& table, std::string_view Key_Fld, std::string_view key2_fld,
                           std::string_view AStrFlds, std::string_view LStrFlds, std::string_view filter) {
  std::string grouping(Key_Fld);
  if (key2_fld != Key_Fld) grouping += "," + std::string(key2_fld);
  T_Strings sql{"SELECT " + grouping};
  T_Strings seen;
  T_Strings columns = Text2List(AStrFlds, ";");
  for (const std::string& column : Text2List(LStrFlds, ";")) columns.push_back(column);
  for (const std::string& column : columns) {
    if (column.empty() || column == grouping) continue;
    // A column named for both languages is selected once; the two texts are later read from the
    // same result column.
    if (std::find(seen.begin(), seen.end(), column) != seen.end()) continue;
    seen.push_back(column);
    // Columns outside the grouping need an aggregate. The alias keeps the column's own name, by
    // which Columns_Text looks it up.
    sql.push_back(",MAX(" + column + ") As " + column);
  }
  sql.push_back("From &" + table.Name() + " A");
  if (!filter.empty()) sql.push_back("Where " + std::string(filter));
  sql.push_back("GROUP BY " + grouping);
  sql.push_back("ORDER BY " + grouping);
  return sql;
}

T_Result Load_List_From_Table_Keys(O_PreListBox& list, const O_Table_Info* table, std::string_view Key_Fld,
                                   std::string_view key2_fld, std::string_view AStrFlds,
                                   std::string_view LStrFlds, std::string_view filter) {
  list.Items_Count(0);
  if (table == nullptr) {
    list.Refresh_Lists();
    return -1173;
  }
  O_Query query;
  query.SQL = List_Keys_Select(*table, Key_Fld, key2_fld, AStrFlds, LStrFlds, filter);
  const T_Result result = query.Open_Query(list.session_id());
  if (result == 0) {
    const T_Strings arabic_columns = Text2List(AStrFlds, ";");
    const T_Strings latin_columns = Text2List(LStrFlds, ";");
    // Key_Fld becomes the Arabic stored value and key2_fld the Latin one. The raw call still
    // applies the list's duplicate check and row limit.
    for (query.First(); !query.Eof(); query.Next())
      list.Add_raw_Item(Columns_Text(query, arabic_columns), Columns_Text(query, latin_columns),
                        query.AsText(std::string(Key_Fld)), query.AsText(std::string(key2_fld)));
  }
  list.Refresh_Lists();
  return result;
}

T_Result Load_List_From_Table(O_PreListBox& list, const O_Table_Info* table, std::string_view Key_Fld,
                              std::string_view AStrFlds, std::string_view LStrFlds, std::string_view filter) {
  // With one key the row stores the same value for both languages.
  return Load_List_From_Table_Keys(list, table, Key_Fld, Key_Fld, AStrFlds, LStrFlds, filter);
}

T_Result Load_List_From_Table_Name(O_PreListBox& list, std::string_view table_name, std::string_view Key_Fld,
                                   std::string_view AStrFlds, std::string_view LStrFlds,
                                   std::string_view filter) {
  return Load_List_From_Table(list, Get_Table_Info(list.session_id(), table_name), Key_Fld, AStrFlds,
                              LStrFlds, filter);
}

T_Result Read_Table_Items(std::string_view session_id, const O_Table_Info* table, std::string_view Key_Fld,
                          std::string_view AStrFlds, std::string_view LStrFlds, std::string_view filter,
                          std::vector<O_Item_Row>& rows) {
  // Cleared before anything can fail, so the caller never sees rows of an earlier read.
  rows.clear();
  if (table == nullptr) return -1173;
  O_Query query;
  const T_Result result = Select_Recs_Info(session_id, table, nullptr, &query, filter, false, nullptr);
  // A result of 0 with an inactive query is passed on as success with no rows.
  if (result != 0 || !query.Active()) return result;
  const T_Strings arabic_columns = Text2List(AStrFlds, ";");
  const T_Strings latin_columns = Text2List(LStrFlds, ";");
  const std::string key(Key_Fld);
  for (query.First(); !query.Eof(); query.Next()) {
    const std::string value = query.AsText(key);
    rows.push_back({value, value, Columns_Text(query, arabic_columns), Columns_Text(query, latin_columns), {}, nullptr});
  }
  return result;
}

T_Result Load_Combo_From_Table(O_PreComboBox& combo, const O_Table_Info* table, std::string_view Key_Fld,
                               std::string_view AStrFlds, std::string_view LStrFlds,
                               std::string_view filter) {
  combo.Items_Count(0);
  std::vector<O_Item_Row> rows;
  const T_Result result = Read_Table_Items(combo.session_id(), table, Key_Fld, AStrFlds, LStrFlds, filter, rows);
  for (const O_Item_Row& row : rows) combo.Add_raw_Item(row.buffer_arabic, row.buffer_latin, row.arabic, row.latin);
  combo.Refresh_Lists();
  // Chooses the first row only when none is chosen after the refresh; the list box loaders leave
  // the selection alone.
  if (combo.Items_Count() > 0 && combo.Selected_Item() < 0) combo.Selected_Item(0);
  return result;
}

T_Result Load_Combo_From_Table_Name(O_PreComboBox& combo, std::string_view table_name, std::string_view Key_Fld,
                                    std::string_view AStrFlds, std::string_view LStrFlds,
                                    std::string_view filter) {
  return Load_Combo_From_Table(combo, Get_Table_Info(combo.session_id(), table_name), Key_Fld, AStrFlds,
                               LStrFlds, filter);
}

T_Result Load_Combo_From_Dict_Table(O_PreComboBox& combo, const O_Table_Info* table, std::string_view Key_Fld,
                                    const O_Dict* dict, std::string_view filter) {
  combo.Items_Count(0);
  // Stands as the answer when there is no table; otherwise the read replaces it.
  T_Result result = -1173;
  if (table != nullptr) {
    const std::string key(Key_Fld);
    O_Query query;
    result = Select_Recs_Info(combo.session_id(), table, nullptr, &query, filter, false, nullptr);
    if (result == 0 && query.Active())
      for (query.First(); !query.Eof(); query.Next()) {
        const std::string value = query.AsText(key);
        std::string aname, lname;
        // The dictionary works out the names from the whole record. Without a record both names
        // stay empty and the row shows just blanks.
        if (const auto row = query.Get_Row_Flds()) get_dict_row_names(dict, *row, aname, lname);
        combo.Add_raw_Item(value, value, Trim_Text(aname) + "  ", Trim_Text(lname) + "  ");
      }
  }
  combo.Refresh_Lists();
  if (combo.Items_Count() > 0 && combo.Selected_Item() < 0) combo.Selected_Item(0);
  return result;
}

std::string Code_Like_Pattern(std::string_view code, const O_Dict* dict) {
  // Without a dictionary there is no level format to apply, so the code is returned unchanged.
  return dict != nullptr ? Level_Search_Text(&dict->Format, code) : std::string(code);
}

std::string Code_Filter_Condition(std::string_view field, std::string_view code, const O_Dict* dict) {
  std::string condition;
  get_dict_code_filter(field, code, dict, condition);
  return condition;
}

// Looks for one record that matches the code's filter but is not the code itself. A dictionary
// with a single level, without a table or without a code column answers LOGIC_FALSE before any
// read.
T_Logic Code_Has_Sub_Codes(std::string_view session_id, std::string_view code, const O_Dict* dict) {
  if (dict == nullptr || dict->max_levels() <= 1 || dict->Table_Info() == nullptr) return LOGIC_FALSE;
  const std::string field = dict->AFld_Name();
  if (field.empty()) return LOGIC_FALSE;
  T_Strings conditions;
  // The dictionary's own filter is added only when it has one, as an empty part would leave a
  // stray And in the condition.
  if (std::string filter = dict->Dict_Filter("", LOGIC_FALSE); !filter.empty()) conditions.push_back(filter);
  conditions.push_back(Code_Filter_Condition(field, code, dict));
  // Without this the code's own record could count as its sub code.
  conditions.push_back(field + " <> " + Sql_Literal(std::string(code)));
  O_Flds found;
  const T_Result read = Read_Rec_Info(session_id, dict->Table_Info(), nullptr, List2Text(conditions, " And "), &found);
  // Only a read that answers 0 counts as found; any other result, a failed read included, gives
  // LOGIC_FALSE.
  return read == 0 ? LOGIC_TRUE : LOGIC_FALSE;
}

T_Result Check_Ctrl_Table_Info(const O_Table_Info* table_info, const O_CustomControl&) {
  return table_info == nullptr ? -1173 : 0;
}

void Activate_Keyboard_Layout(bool latin) {
  // The layout name needs eight digits, so the two-digit form matters: latin gives 00000409,
  // otherwise 00000401.
  platform::KeyboardLayout::activate("000004" + Byte_To_Hex(latin ? 0x09 : 0x01));
}

std::string Byte_To_Hex(int value) {
  char text[8];
  // Only the low eight bits count: 9 gives 09, 300 gives 2C and -1 gives FF.
  std::snprintf(text, sizeof text, "%.2X", static_cast<unsigned>(value) & 0xFFu);
  return text;
}

std::string Color_To_Hex_RGB(platform::Color color) {
  char text[8];
  // Red comes first, in lower case: red 255, green 128 and blue 0 give ff8000. Six digits and the
  // end mark fit into the eight characters.
  std::snprintf(text, sizeof text, "%.2x%.2x%.2x", platform::red_of(color), platform::green_of(color),
                platform::blue_of(color));
  return text;
}

}  // namespace zyl
