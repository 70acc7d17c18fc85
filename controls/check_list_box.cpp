/*
 * Keeps two stores in step: f_items holds the rows' texts and stored values, while the inner list
 * holds what is shown and ticked. A row change goes to f_items first and reaches the screen when
 * the inner list is filled again, so in between the two can differ in length. Tick access is
 * therefore bounded by the inner list. Records of logic fields are matched to rows by stored
 * value, not by position.
 */
#include "controls/check_list_box.h"

#include <string>

#include "controls/abs_control.h"
#include "database/display_defaults.h"
#include "database/fields.h"
#include "foundation/basic_session.h"
#include "foundation/sys_params.h"

namespace zyl {

O_check_ListBox::O_check_ListBox(platform::Component* owner) : O_Item_List_Control(owner) {
  Set_Ctrl_Type();
  Caption_Width(0);
  Data_Type(T_Data_Type::IS_TEXT);
  f_list = new O_Inner_Check_List(this);
  Take_Inner(f_list, 17);
}

bool O_check_ListBox::get_checked(int index) const {
  // The bound is the inner list's length, not Items_Count: a row added raw but not yet shown
  // answers false.
  if (!f_list || index < 0 || index >= static_cast<int>(f_list->items().size())) return false;
  return f_list->checked(index);
}

void O_check_ListBox::set_checked(int index, bool v) {
  if (!f_list || index < 0 || index >= static_cast<int>(f_list->items().size())) return;
  f_list->set_checked(index, v);
}

void O_check_ListBox::Set_All(bool v) {
  if (!f_list) return;
  const int n = static_cast<int>(f_list->items().size());
  for (int i = 0; i < n; ++i) f_list->set_checked(i, v);
}

void O_check_ListBox::select_all() {
  for (int i = 0; i < Items_Count(); ++i) set_checked(i, true);
}

void O_check_ListBox::deselect_all() {
  for (int i = 0; i < Items_Count(); ++i) set_checked(i, false);
}

int O_check_ListBox::select_count() const {
  int n = 0;
  for (int i = 0; i < Items_Count(); ++i) n += get_checked(i) ? 1 : 0;
  return n;
}

void O_check_ListBox::fill_flds_from_check_list(O_Flds& flds) const {
  flds.clear_data();
  for (int i = 0; i < Items_Count(); ++i) flds.Add_Logic_Fld(Get_Buffer_Item(i), get_item_checked(i));
}

void O_check_ListBox::fill_check_list_from_flds(const O_Flds& flds) {
  for (int i = 0; i < flds.count(); ++i) {
    const O_Fld* fld = flds.Get(i);
    if (!fld) continue;
    // A field whose name no row stores gives a negative index and is passed over.
    const int row = Get_Value_Index(Language(), fld->Name());
    if (row >= 0) set_item_checked(row, fld->Value().AsLogic());
  }
}

std::vector<bool> O_check_ListBox::States() const {
  std::vector<bool> states;
  if (!f_list) return states;
  const int n = static_cast<int>(f_list->items().size());
  for (int i = 0; i < n; ++i) states.push_back(f_list->checked(i));
  return states;
}

void O_check_ListBox::Put_States(const std::vector<bool>& states) {
  if (!f_list) return;
  // Every shown row gets its state set, which also makes it checkable by the user.
  const int n = static_cast<int>(f_list->items().size());
  // States missing at the end count as false: two states put on three rows leave the third
  // unticked. Surplus states are ignored.
  for (int i = 0; i < n; ++i) f_list->set_checked(i, i < static_cast<int>(states.size()) && states[i]);
}

void O_check_ListBox::Show_Rows() {
  // The ticks must be read before set_items replaces the rows that carry them.
  const std::vector<bool> states = States();
  f_list->set_items(f_items.Shown(Language() == Get_Lang1()));
  Put_States(states);
}

int O_check_ListBox::Add_raw_element(const std::string& buffer, const std::string& arabic, const std::string& latin,
                                     O_Plain_Object* obj) {
  // The one stored value fills both language sides. The inner list is not touched, so many rows
  // can be added before a single refresh. The answer is the count, so the new row's index is one
  // less.
  f_items.Append({buffer, buffer, arabic, latin, {}, obj});
  return f_items.Count();
}

int O_check_ListBox::Add_element(const std::string& buffer, const std::string& arabic, const std::string& latin) {
  const int result = Add_raw_element(buffer, arabic, latin);
  Refresh_Lists();
  return result;
}

int O_check_ListBox::Insert_Empty_Item(int from_index) {
  // Positions outside the list are pulled in: with three rows, 9 becomes 3 (the end) and -1
  // becomes 0.
  if (from_index > Items_Count()) from_index = Items_Count();
  if (from_index < 0) from_index = 0;
  std::vector<bool> states = States();
  const int index = f_items.Insert_Empty(from_index);
  if (f_list) {
    // The ticks move with their rows: true, true with a row put at 1 becomes true, false, true.
    // The size test covers an inner list showing fewer rows than f_items holds, where the insert
    // position would be invalid.
    if (index <= static_cast<int>(states.size())) states.insert(states.begin() + index, false);
    f_list->set_items(f_items.Shown(Language() == Get_Lang1()));
    Put_States(states);
  }
  return index;
}

int O_check_ListBox::insert_Item(int index, const std::string& arabic, const std::string& latin,
                                 const std::string& buffer) {
  index = Insert_Empty_Item(index);
  O_Item_Row row = f_items.Row(index);
  row.arabic = arabic;
  row.latin = latin;
  row.buffer_arabic = row.buffer_latin = buffer;
  f_items.Set_Row(index, row);
  Refresh_Lists();
  return index;
}

void O_check_ListBox::Delete_Item(int index) {
  if (!f_items.Valid(index)) return;
  std::vector<bool> states = States();
  f_items.Erase(index);
  // Dropping the deleted row's own tick keeps the later ones on their rows: true, false, true
  // without row 0 becomes false, true.
  if (index < static_cast<int>(states.size())) states.erase(states.begin() + index);
  if (f_list) {
    f_list->set_items(f_items.Shown(Language() == Get_Lang1()));
    Put_States(states);
  }
  Refresh_Lists();
}

int O_check_ListBox::Get_Value_Index(T_Language, std::string_view text) const {
  return f_items.Value_Index(true, text);
}

bool O_check_ListBox::remove_value(T_Language language, std::string_view text) {
  const int index = Get_Value_Index(language, text);
  if (index < 0) return false;
  Delete_Item(index);
  return true;
}

void O_check_ListBox::Items_Buffer(const T_Strings& lines) {
  // Both sides take the same lines, which keeps one stored value per row.
  f_items.Assign(f_items.f_buffer_arabic, lines);
  f_items.Assign(f_items.f_buffer_latin, lines);
}

void O_check_ListBox::Add_Item_Row(const O_Item_Row& row) {
  Add_raw_element(row.buffer_arabic, row.arabic, row.latin);
}

void O_check_ListBox::Init_Data() {
  O_Item_List_Control::Init_Data();
  if (f_list && Items_Count() > 0) f_list->set_item_index(0);
  clear_checked();
}

void O_check_ListBox::Load_Data(std::string_view filter, std::string_view arabic_flds,
                                std::string_view latin_flds) {
  if (Load_Data_Event) Load_Data_Event(*this);
  Load_Table_Rows(filter, arabic_flds, latin_flds);
}

void O_check_ListBox::Buffer2Screen(T_Language) {
  if (!f_list) return;
  const int index = f_items.Exact_Index(true, AsText());
  if (index >= 0) f_list->set_item_index(index);
}

void O_check_ListBox::Screen2Buffer() {
  const int index = Selected_Item();
  // Without a valid selected row the buffer keeps its value.
  if (!f_items.Valid(index)) return;
  F_LValue->Text(f_items.Row(index).buffer_arabic);
}

}  // namespace zyl
