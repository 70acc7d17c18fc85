/*
 * Holds the rows of a bilingual list box in f_items and shows them through the inner list f_list.
 * A change goes into f_items first and is then brought to the screen, so a caller of
 * Add_raw_element or Insert_Empty_Item must run Refresh_Lists itself, once after a batch.
 * Buffer2Screen finds the row for the control's stored value, and Screen2Buffer writes the chosen
 * row's values back. A drag keeps its start point and text in the session: List_Mouse_Down records
 * them, List_Drop reads them, and both work only after on_activate_form has attached them to the
 * inner list.
 */
#include "controls/list_box.h"

#include <algorithm>
#include <memory>
#include <string>

#include "controls/abs_control.h"
#include "database/display_defaults.h"
#include "foundation/basic_session.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"

namespace zyl {

O_PreListBox::O_PreListBox(platform::Component* owner) : O_Item_List_Control(owner) {
  Set_Ctrl_Type();
  Single_Value(LOGIC_FALSE);
  Caption_Width(0);
  Data_Type(T_Data_Type::IS_TEXT);
  f_list = new O_Inner_List(this);
  Take_Inner(f_list, 13);
}

int O_PreListBox::Add_raw_element(const std::string& buffer_arabic, const std::string& buffer_latin,
                                  const std::string& arabic, const std::string& latin, O_Plain_Object* obj) {
  const O_Item_Row row{buffer_arabic, buffer_latin, arabic, latin, {}, obj};
  // A row is refused when each of its texts is known already, even from different rows.
  if (f_items.Count() > 0 && f_items.All_Texts_Known(row)) return 0;
  // A limit of 0 or less means no limit. With a limit of 3 the fourth row answers 0 and the count
  // stays 3.
  if (f_max_lines > 0 && f_items.Count() >= f_max_lines) return 0;
  f_items.Append(row);
  return f_items.Count();
}

int O_PreListBox::Add_element(const std::string& buffer_arabic, const std::string& buffer_latin,
                              const std::string& arabic, const std::string& latin) {
  const int result = Add_raw_element(buffer_arabic, buffer_latin, arabic, latin);
  Refresh_Lists();
  return result;
}

int O_PreListBox::Add_elements(const T_Strings& buffer_arabic, T_Strings buffer_latin, T_Strings arabic,
                               T_Strings latin) {
  const size_t n = buffer_arabic.size();
  // The row count comes from buffer_arabic alone: with 3 Arabic values and 2 Latin captions, the
  // third row gets an empty Latin caption, and surplus entries are cut.
  buffer_latin.resize(n);
  arabic.resize(n);
  latin.resize(n);
  for (size_t i = 0; i < n; ++i) f_items.Append({buffer_arabic[i], buffer_latin[i], arabic[i], latin[i], {}, nullptr});
  Refresh_Lists();
  return 0;
}

int O_PreListBox::Insert_Empty_Item(int from_index) {
  return f_items.Insert_Empty(from_index);
}

int O_PreListBox::insert_Item(int index, const std::string& arabic, const std::string& latin,
                              const std::string& buffer_arabic, const std::string& buffer_latin) {
  // The row is written at the index the store answers, which may differ from the one asked for,
  // and the caller gets that index back.
  index = Insert_Empty_Item(index);
  f_items.Set_Row(index, {buffer_arabic, buffer_latin, arabic, latin, {}, nullptr});
  Refresh_Lists();
  return index;
}

void O_PreListBox::Delete_Item(int index) {
  if (!f_items.Valid(index)) return;
  f_items.Erase(index);
  Refresh_Lists();
}

// One call removes at most one row, so a repeated id needs a call for each.
bool O_PreListBox::Delete_Item_by_id(std::string_view buffer_id) {
  const int index = f_items.Reference_Index(buffer_id);
  if (index < 0) return false;
  Delete_Item(index);
  return true;
}

int O_PreListBox::Get_Value_Index(T_Language language, std::string_view text) const {
  return f_items.Value_Index(language == Get_Lang1(), text);
}

bool O_PreListBox::remove_value(T_Language language, std::string_view text) {
  const int index = Get_Value_Index(language, text);
  if (index < 0) return false;
  Delete_Item(index);
  return true;
}

void O_PreListBox::Shift_Up(int from_index, int to_index, int step) {
  // Keeps the lowest target at row 0: from_index 1 with step 3 moves by 1.
  if (step > from_index) step = from_index;
  // Runs upwards so that each row is read before it is overwritten. Rows 2 to 4 with step 1 land
  // on 1 to 3; row 4 also keeps its content, as the count does not change.
  for (int i = from_index; i <= to_index; ++i) f_items.Copy_Row(i, i - step);
  Refresh_Lists();
}

void O_PreListBox::Shift_Down(int from_index, int to_index, int step) {
  // The rows left below the block limit the step: with 6 rows and to_index 4 there is room for 1.
  // Without room nothing moves.
  const int room = f_items.Count() - 1 - to_index;
  if (step > room) step = room;
  if (step > 0)
    for (int i = to_index; i >= from_index; --i) f_items.Copy_Row(i, i + step);
  Refresh_Lists();
}

void O_PreListBox::Clear_list() {
  f_items.Clear();
  if (f_list) f_list->clear_items();
}

void O_PreListBox::multi_selection(bool v) {
  f_multi_selection = v;
  if (f_list) f_list->set_multi_select(v);
}

// False in single selection mode even for the chosen row; Selected_Item tells that one.
bool O_PreListBox::get_selected(int index) const {
  return f_multi_selection && f_list && f_list->selected(index);
}

void O_PreListBox::set_selected(int index, bool v) {
  if (f_multi_selection && f_list) f_list->set_selected(index, v);
}

void O_PreListBox::Show_Rows() {
  f_list->set_multi_select(f_multi_selection);
  O_Item_List_Control::Show_Rows();
}

// Rows handed over by the base class pass the duplicate and max_lines checks as well.
void O_PreListBox::Add_Item_Row(const O_Item_Row& row) {
  Add_raw_element(row.buffer_arabic, row.buffer_latin, row.arabic, row.latin);
}

std::string O_PreListBox::text_caption() const {
  return Language() == Get_Lang1() ? atext_caption() : ltext_caption();
}

void O_PreListBox::Load_Data(std::string_view filter, std::string_view arabic_flds, std::string_view latin_flds) {
  // The handler runs before the table is read, so what it sets on the control is in place for the
  // loading.
  if (Load_Data_Event) Load_Data_Event(*this);
  Load_Table_Rows(filter, arabic_flds, latin_flds);
}

void O_PreListBox::Buffer2Screen(T_Language language) {
  if (!f_list) return;
  const bool single = !Two_Values();
  const O_Value* buffer = single ? LValue() : Get_Buffer(language);
  // A control with one value is matched against the Latin stored values whatever the language. A
  // missing buffer counts as empty text, which can match a None row.
  const int index = f_items.Exact_Index(single ? false : language == Get_Lang1(), buffer ? buffer->Text() : "");
  // A value no row stores shows no row chosen (not the row of the record shown before).
  f_list->set_item_index(index);
}

void O_PreListBox::Screen2Buffer() {
  const int index = Selected_Item();
  // With no row chosen the buffers keep their values.
  if (!f_items.Valid(index)) return;
  const O_Item_Row row = f_items.Row(index);
  F_LValue->Text(row.buffer_latin);
  if (Two_Values() && F_AValue) F_AValue->Text(row.buffer_arabic);
}

void O_PreListBox::on_activate_form() {
  O_Basic_caption_Control::on_activate_form();
  if (!f_list) return;
  f_list->on_mouse_down = [this](platform::Component&, platform::MouseButton button, platform::ShiftState, int x,
                                 int y) {
    if (button == platform::MouseButton::mbLeft) List_Mouse_Down(x, y);
  };
  f_list->on_drag_drop = [this](platform::Component&, platform::Component& source, int x, int y) {
    List_Drop(source, x, y);
  };
}

void O_PreListBox::List_Mouse_Down(int x, int y) {
  if (f_drag_begin_accept == LOGIC_FALSE || !f_list) return;
  f_list->begin_drag();
  Drag_Start(session_id());
  Set_Drag_Point(session_id(), {x, y});
  // The press comes before the list selects the row under it: the row dragged is that one.
  const int under = f_list->item_at(x, y);
  const int index = under >= 0 ? under : Selected_Item();
  const O_Item_Row row = f_items.Row(index);
  // List_Drop searches with the same choice of language, Arabic values for Arabic and Latin ones
  // otherwise, so the two must be changed together.
  Set_Drag_Text(session_id(), Language() != T_Language::ARABIC ? row.buffer_latin : row.buffer_arabic);
}

void O_PreListBox::List_Drop(platform::Component& source, int x, int y) {
  if (f_drag_over_accept == LOGIC_FALSE || !Is_Dragging(session_id()) || !f_list) return;
  T_Result error = 0;
  if (drag_before_event) drag_before_event(*f_list, source, error);
  // A handler refuses the drop by setting a nonzero error.
  if (error != 0) return;
  const std::string text = Get_Drag_Text(session_id());
  bool done = false;
  if (&source == f_list) {
    // The row that was pressed is found again from the recorded start point. A drop beside the
    // rows or on the same row changes nothing.
    const platform::Point start = Get_Drag_Point(session_id());
    const int from = f_list->item_at(start.x, start.y);
    const int to = f_list->item_at(x, y);
    if (from >= 0 && to >= 0 && from != to) {
      f_items.Exchange(from, to);
      f_list->set_items(f_items.Shown(Language() == Get_Lang1()));
      done = true;
    }
  } else if (auto* other_list = dynamic_cast<O_Inner_List*>(&source)) {
    auto* other = dynamic_cast<O_PreListBox*>(other_list->parent());
    const bool first = Language() == T_Language::ARABIC;
    // A value already stored here is not copied again.
    if (other && f_items.Exact_Index(first, text) < 0) {
      const int from = other->f_items.Exact_Index(first, text);
      if (from >= 0) {
        O_Item_Row row = other->f_items.Row(from);
        // The caption id and the object reference stay with the source row alone.
        row.caption_id.clear();
        row.obj = nullptr;
        const int at = f_list->item_at(x, y);
        // A drop on a row inserts there; one outside the rows appends, at index 4 in a list of 4.
        const int index = f_items.Insert_Empty(at < 0 ? f_items.Count() : at);
        f_items.Set_Row(index, row);
        Refresh_Lists();
        done = true;
      }
    }
  } else if (!dynamic_cast<platform::ListBox*>(&source)) {
    // Text from a component that is not a list adds no row: it chooses the row that has this
    // value.
    const int index = Get_Value_Index(Language(), text);
    if (index >= 0) {
      Selected_Item(index);
      done = true;
    }
  }
  // Runs only when the drop had an effect, and before Drag_Stop, so the handler still finds the
  // drag's data in the session.
  if (done && drag_after_event) drag_after_event(*f_list, source);
  Drag_Stop(session_id());
}

}  // namespace zyl
