#include "controls/check_list_box.h"

#include <string>

#include "controls/abs_control.h"
#include "controls/list_mode.h"
#include "database/display_defaults.h"
#include "database/fields.h"
#include "foundation/basic_session.h"
#include "foundation/sys_params.h"

namespace zyl {

O_check_ListBox::O_check_ListBox(platform::Component* owner) : O_Basic_caption_Control(owner) {
  Set_Ctrl_Type();
  Caption_Width(0);
  Data_Type(T_Data_Type::IS_TEXT);
  f_list = new O_Inner_Check_List(this);
  f_list->set_parent(this);
  f_list->set_tab_stop(true);
  f_list->set_item_height(17);
  f_list->on_select = [this](platform::Component&) { List_Click(); };
  Edit_Ctrl(f_list);
  set_bounds(left(), top(), f_list->width(), f_list->height());
  Adjust_Layout();
}

void O_check_ListBox::bounds_changed() {
  O_Basic_caption_Control::bounds_changed();
  if (f_list) Adjust_Layout();
}

bool O_check_ListBox::get_checked(int index) const {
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
  for (int i = 0; i < n; ++i) f_list->set_checked(i, i < static_cast<int>(states.size()) && states[i]);
}

void O_check_ListBox::Rebuild_Rows() {
  const std::vector<bool> states = States();
  f_list->set_items(f_items.Shown(Language() == Get_Lang1()));
  Put_States(states);
}

int O_check_ListBox::Add_raw_element(const std::string& buffer, const std::string& arabic, const std::string& latin,
                                     O_Plain_Object* obj) {
  f_items.Append({buffer, buffer, arabic, latin, {}, obj});
  return f_items.Count();
}

int O_check_ListBox::Add_element(const std::string& buffer, const std::string& arabic, const std::string& latin) {
  const int result = Add_raw_element(buffer, arabic, latin);
  Refresh_Lists();
  return result;
}

int O_check_ListBox::Insert_Empty_Item(int from_index) {
  if (from_index > Items_Count()) from_index = Items_Count();
  if (from_index < 0) from_index = 0;
  std::vector<bool> states = States();
  const int index = f_items.Insert_Empty(from_index);
  if (f_list) {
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

void O_check_ListBox::Items_Count(int n) {
  if (n < 0 || n == Items_Count()) return;
  f_items.Fit(n);
  Refresh_Lists();
  if (!f_list) return;
  if (n == 0)
    f_list->set_item_index(-1);
  else if (Selected_Item() < 0 || Selected_Item() >= n)
    f_list->set_item_index(0);
}

void O_check_ListBox::Items_Arabic(const T_Strings& lines) {
  f_items.Assign(f_items.f_arabic, lines);
  if (f_list && Language() == Get_Lang1()) Refresh_Lists();
}

void O_check_ListBox::Items_Latin(const T_Strings& lines) {
  f_items.Assign(f_items.f_latin, lines);
  if (f_list && Language() != Get_Lang1()) Refresh_Lists();
}

void O_check_ListBox::Items_Buffer(const T_Strings& lines) {
  f_items.Assign(f_items.f_buffer_arabic, lines);
  f_items.Assign(f_items.f_buffer_latin, lines);
}

void O_check_ListBox::Selected_Item(int index) {
  if (!f_list || index == Selected_Item()) return;
  f_list->set_item_index(index);
  List_Click();
}

void O_check_ListBox::List_Click() {
  DoScreen2Buffer();
  Fire_Change();
}

void O_check_ListBox::Refresh_Lists() {
  if (!f_list) return;
  f_items.Fit(f_items.Count());
  Set_Caption_Text();
  Rebuild_Rows();
}

void O_check_ListBox::Language(T_Language language) {
  O_Basic_caption_Control::Language(language);
  if (!f_list) return;
  f_list->set_bidi_mode(F_Direction == 0 ? platform::BiDiMode::bdRightToLeft : platform::BiDiMode::bdLeftToRight);
  const int selected = f_list->item_index();
  Rebuild_Rows();
  f_list->set_item_index(selected < Items_Count() ? selected : -1);
}

void O_check_ListBox::Clear_Data() {
  O_Basic_caption_Control::Clear_Data();
  if (f_list && Items_Count() > 0) f_list->set_item_index(0);
}

void O_check_ListBox::Init_Data() {
  O_Basic_caption_Control::Init_Data();
  if (f_list && Items_Count() > 0) f_list->set_item_index(0);
  clear_checked();
}

void O_check_ListBox::Set_Caption_Text() {
  if (Is_Design_Time() || !f_list) return;
  if (get_session_params(session_id()).Use_Caption_Text() == LOGIC_FALSE) return;
  O_Basic_caption_Control::Set_Caption_Text();
  f_items.Catalogue_Texts();
}

void O_check_ListBox::Ctrl_Mode(T_Control_Mode mode) {
  O_Basic_caption_Control::Ctrl_Mode(mode);
  if (f_list) Show_List_Mode(*this, *f_list);
}

void O_check_ListBox::Edit_Color(platform::Color c) {
  if (!f_list || f_list->color() == c) return;
  f_list->set_color(c);
  invalidate();
}

platform::Color O_check_ListBox::Edit_Color() const {
  return f_list ? f_list->color() : platform::clNone;
}

void O_check_ListBox::Load_From_Dict() {
  std::vector<O_Item_Row> rows;
  switch (List_Dict_Rows(*this, Items_Count(), rows)) {
    case T_List_Dict_Answer::ldBind:
      O_Basic_caption_Control::Load_From_Dict();
      return;
    case T_List_Dict_Answer::ldNothing:
      return;
    case T_List_Dict_Answer::ldRows:
      break;
  }
  Items_Count(0);
  // One stored value per row: the Arabic side's.
  for (const O_Item_Row& row : rows) Add_raw_element(row.buffer_arabic, row.arabic, row.latin);
  Refresh_Lists();
}

void O_check_ListBox::Load_Data(std::string_view filter, std::string_view arabic_flds,
                                std::string_view latin_flds) {
  if (Load_Data_Event) Load_Data_Event(*this);
  std::string condition;
  O_Table_Info* table = Choice_Source(*this, filter, condition);
  if (!table) return;
  Items_Count(0);
  Add_raw_element(Format().Adjust_Format_Text(""), " بدون ", " None ");
  for (const O_Item_Row& row : Table_Rows(session_id(), table, condition, arabic_flds, latin_flds))
    Add_raw_element(row.buffer_arabic, row.arabic, row.latin);
  Refresh_Lists();
  if (f_list && Items_Count() > 0) f_list->set_item_index(0);
}

void O_check_ListBox::Buffer2Screen(T_Language) {
  if (!f_list) return;
  const int index = f_items.Exact_Index(true, AsText());
  if (index >= 0) f_list->set_item_index(index);
}

void O_check_ListBox::Screen2Buffer() {
  const int index = Selected_Item();
  if (!f_items.Valid(index)) return;
  F_LValue->Text(f_items.Row(index).buffer_arabic);
}

}  // namespace zyl
