#pragma once

// The bilingual list box: the captioned data control that shows its rows (an Arabic and a Latin
// text, a stored value per language, a caption id and an object reference each, as in
// controls/item_lists.h) in an inner list and reports the selected row's stored value. Unlike the
// combo it refuses a row whose four texts are all known already, can hold at most `max_lines`
// rows, may allow several selected rows, and moves rows by drag and drop: within itself (two rows
// exchange places) and from another list box (the row is copied once).

#include <functional>
#include <string>
#include <string_view>

#include "controls/inner_focus.h"
#include "controls/item_list_control.h"
#include "platform/ui/lists.h"

namespace zyl {

class O_Inner_List : public O_Inner_Focus<platform::ListBox> {
 public:
  explicit O_Inner_List(platform::Component* owner) : O_Inner_Focus<platform::ListBox>(owner) {}
};

class O_PreListBox : public O_Item_List_Control {
 public:
  using Load_Event = std::function<void(O_PreListBox& sender)>;
  explicit O_PreListBox(platform::Component* owner);

  O_Inner_List* ListBox() const { return f_list; }
  Load_Event Load_Data_Event;

  // --- rows; the adding operations answer the new count, or 0 when the row was refused
  int Add_raw_element(const std::string& buffer_arabic, const std::string& buffer_latin, const std::string& arabic,
                      const std::string& latin, O_Plain_Object* obj = nullptr);
  int Add_raw_Item(const std::string& arabic, const std::string& latin, const std::string& buffer_arabic,
                   const std::string& buffer_latin, O_Plain_Object* obj = nullptr) {
    return Add_raw_element(buffer_arabic, buffer_latin, arabic, latin, obj);
  }
  int Add_element(const std::string& buffer_arabic, const std::string& buffer_latin, const std::string& arabic,
                  const std::string& latin);
  int Add_Item(const std::string& arabic, const std::string& latin, const std::string& buffer_arabic,
               const std::string& buffer_latin) {
    return Add_element(buffer_arabic, buffer_latin, arabic, latin);
  }
  int Add_raw_empty_element() { return Add_raw_element({}, {}, "بدون", "None"); }
  // Appends whole lists, fitted to the number of Arabic values, without the duplicate and limit
  // checks; 0.
  int Add_elements(const T_Strings& buffer_arabic, T_Strings buffer_latin, T_Strings arabic, T_Strings latin);
  int Insert_Empty_Item(int from_index);
  int insert_Item(int index, const std::string& arabic, const std::string& latin, const std::string& buffer_arabic,
                  const std::string& buffer_latin);
  void Delete_Item(int index);
  bool Delete_Item_by_id(std::string_view buffer_id);
  int Get_Value_Index(T_Language language, std::string_view text) const;
  bool remove_value(T_Language language, std::string_view text);
  void Shift_Up(int from_index, int to_index, int step);
  void Shift_Down(int from_index, int to_index, int step);
  void Clear_list();
  const T_Strings& Items_Buffer_Arabic() const { return f_items.f_buffer_arabic; }
  void Items_Buffer_Arabic(const T_Strings& lines) { f_items.Assign(f_items.f_buffer_arabic, lines); }
  const T_Strings& Items_Buffer_Latin() const { return f_items.f_buffer_latin; }
  void Items_Buffer_Latin(const T_Strings& lines) { f_items.Assign(f_items.f_buffer_latin, lines); }

  std::string Get_AItem(int i) const { return f_items.Row(i).arabic; }
  std::string Get_LItem(int i) const { return f_items.Row(i).latin; }
  std::string Get_Buffer_Item(int i) const { return f_items.Row(i).buffer_arabic; }
  std::string Get_Buffer_Latin_Item(int i) const { return f_items.Row(i).buffer_latin; }
  void Set_AItem(int i, const std::string& t) {
    if (f_items.Valid(i)) f_items.f_arabic[i] = t;
  }
  void Set_LItem(int i, const std::string& t) {
    if (f_items.Valid(i)) f_items.f_latin[i] = t;
  }
  void Set_Buffer_Item(int i, const std::string& t) {
    if (f_items.Valid(i)) f_items.f_buffer_arabic[i] = t;
  }
  void Set_Buffer_Latin_Item(int i, const std::string& t) {
    if (f_items.Valid(i)) f_items.f_buffer_latin[i] = t;
  }
  void Set_Buffer(int i, O_Plain_Object* obj) {
    if (f_items.Valid(i)) f_items.f_objs[i] = obj;
  }

  int max_lines() const { return f_max_lines; }
  void max_lines(int n) { f_max_lines = n; }
  bool multi_selection() const { return f_multi_selection; }
  void multi_selection(bool v);

  // --- selection and display
  bool get_selected(int index) const;
  void set_selected(int index, bool v);
  std::string atext_caption() const { return Get_AItem(Selected_Item()); }
  std::string ltext_caption() const { return Get_LItem(Selected_Item()); }
  std::string text_caption() const;

  // The rows from a table: a None row, then one per row under the filter (see O_ComboBox).
  virtual void Load_Data(std::string_view filter, std::string_view arabic_flds, std::string_view latin_flds);

  // --- drag and drop on the inner list: a press of the left button starts the drag, the platform's
  // drop on the inner list runs List_Drop
  void List_Mouse_Down(int x, int y);
  void List_Drop(platform::Component& source, int x, int y);

  // --- overrides
  void Buffer2Screen(T_Language language) override;
  void Screen2Buffer() override;
  void on_activate_form() override;

 protected:
  // The multi-selection setting with the rows.
  void Show_Rows() override;
  void Add_Item_Row(const O_Item_Row& row) override;
  O_Inner_List* f_list = nullptr;
  bool f_multi_selection = false;
  int f_max_lines = 0;
};

class O_ListBox : public O_PreListBox {
 public:
  explicit O_ListBox(platform::Component* owner) : O_PreListBox(owner) {}
};

}  // namespace zyl
