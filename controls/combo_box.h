#pragma once

// The bilingual combo box: the captioned data control that lets the user pick one of a list of
// choices. Each item has a display text and a stored value in each language and an optional
// caption-catalogue id (controls/item_lists.h). The control shows the texts of its language in an
// inner drop-down list and keeps the selected item's stored values in its two value buffers, so it
// reports, saves and validates the stored value like any data control.
//
// A value that no item stores (a record written by another program, an item removed since) is kept
// as loaded and nothing is shown selected: the shown item's value is never written in its place,
// so saving the record again does not change it behind the user's back.
//
// O_ComboBox adds loading the choices from a table, with a leading "None" item.

#include <functional>
#include <string>
#include <string_view>

#include "controls/basic_controls.h"
#include "controls/inner_focus.h"
#include "controls/item_lists.h"
#include "platform/ui/lists.h"

namespace zyl {

class O_ComboBox;

// The inner drop-down list: its focus runs the data control's checks; Space or a printable key
// opens the list.
class O_Inner_Combo : public O_Inner_Focus<platform::ComboBox> {
 public:
  explicit O_Inner_Combo(platform::Component* owner) : O_Inner_Focus<platform::ComboBox>(owner) {}
  void key_down(std::uint16_t& key, platform::ShiftState shift) override;
};

class O_PreComboBox : public O_Basic_caption_Control {
 public:
  explicit O_PreComboBox(platform::Component* owner);
  ~O_PreComboBox() override;

  O_Inner_Combo* Combo() const { return f_combo; }

  // --- items
  int Add_raw_Item(const std::string& buffer_arabic, const std::string& buffer_latin, const std::string& arabic,
                   const std::string& latin, O_Plain_Object* obj = nullptr);
  int Add_raw_empty_Item();
  int Add_Item(const std::string& buffer_arabic, const std::string& buffer_latin, const std::string& arabic,
               const std::string& latin);
  int Add_item_row(const std::string& buffer, const std::string& arabic, const std::string& latin);
  void Insert_Item(int index, const std::string& buffer_arabic, const std::string& buffer_latin,
                   const std::string& arabic, const std::string& latin);
  void Delete_Item(int index);
  void Delete_By_Refrence(std::string_view ref);
  void clear_Lists();
  void free_obj_list() { f_items.Free_Objects(); }

  int Items_Count() const { return f_items.Count(); }
  virtual void Items_Count(int n);
  const T_Strings& Items_Arabic() const { return f_items.f_arabic; }
  virtual void Items_Arabic(const T_Strings& lines);
  const T_Strings& Items_Latin() const { return f_items.f_latin; }
  virtual void Items_Latin(const T_Strings& lines);
  const T_Strings& Items_Buffer_Arabic() const { return f_items.f_buffer_arabic; }
  virtual void Items_Buffer_Arabic(const T_Strings& lines);
  const T_Strings& Items_Buffer_Latin() const { return f_items.f_buffer_latin; }
  virtual void Items_Buffer_Latin(const T_Strings& lines);
  const T_Strings& Caption_Id_Items() const { return f_items.f_caption_ids; }
  void Caption_Id_Items(const T_Strings& lines) { f_items.Assign(f_items.f_caption_ids, lines); }
  O_Plain_Object* Obj_Buffer(int index) const { return f_items.Row(index).obj; }
  void Obj_Buffer(int index, O_Plain_Object* obj) {
    if (f_items.Valid(index)) f_items.f_objs[index] = obj;
  }

  std::string get_items_atext(int index) const { return f_items.Row(index).arabic; }
  std::string get_items_ltext(int index) const { return f_items.Row(index).latin; }
  std::string get_buffer_atext(int index) const { return f_items.Row(index).buffer_arabic; }
  std::string get_buffer_ltext(int index) const { return f_items.Row(index).buffer_latin; }
  int Get_Value_Index(T_Language language, std::string_view text) const;

  // --- selection and display
  int Selected_Item() const { return f_combo ? f_combo->item_index() : -1; }
  // Chooses an item as the user would (the value follows and the change fires); nothing for the
  // current index or an index not below the count; a negative index clears the choice.
  void Selected_Item(int index);
  void assign_Combo_Items();
  void Refresh_Lists();
  std::string atext_caption() const { return get_items_atext(Selected_Item()); }
  std::string ltext_caption() const { return get_items_ltext(Selected_Item()); }
  std::string text_caption() const;
  int List_Width() const { return f_combo ? f_combo->width() : 80; }
  void List_Width(int width);
  T_Logic Disable_Selected_Keys() const { return F_Disable_Selected_Keys; }
  void Disable_Selected_Keys(T_Logic v) { F_Disable_Selected_Keys = v; }
  // With Disable_Selected_Keys, Up and Down (without Alt alone) leave a closed list's choice alone:
  // the key is cleared.
  void Keep_Choice_Keys(std::uint16_t& key, platform::ShiftState shift) const;
  // "1" when the record holds one field for the choice (the same Arabic and Latin field name, or no
  // Latin one).
  bool Single_Field() const;

  // --- overrides
  // A choice kept in one field has one value in either language (the Latin buffer): a value written
  // while the form shows one language is what the other shows and what is saved.
  O_Value* Get_Buffer(T_Language language) const override;
  O_Value* Get_Swap_Value(T_Language language) const override;
  void Set_Ctrl_Type() override { Ctrl_Type(T_Control_Type::IS_COMBO); }
  using O_Basic_caption_Control::Language;
  void Language(T_Language language) override;
  void Clear_Data() override;
  void Apply_Defaults() override;
  void Set_Caption_Text() override;
  using O_Basic_caption_Control::Ctrl_Mode;
  void Ctrl_Mode(T_Control_Mode mode) override;
  void Load_From_Dict() override;
  using O_Basic_caption_Control::Edit_Color;
  void Edit_Color(platform::Color c) override;
  platform::Color Edit_Color() const override;
  void Buffer2Screen(T_Language language) override;
  void Screen2Buffer() override;
  void ChangeScale(int m, int d) override;
  void key_down(std::uint16_t& key, platform::ShiftState shift) override;

 protected:
  // The user or the code chose another item: its values into the buffers, then the change event.
  virtual void Selection_Changed();
  void bounds_changed() override;
  O_Item_Lists f_items;
  O_Inner_Combo* f_combo = nullptr;
  T_Logic F_Disable_Selected_Keys = LOGIC_FALSE;
};

class O_ComboBox : public O_PreComboBox {
 public:
  using Load_Event = std::function<void(O_ComboBox& sender)>;
  explicit O_ComboBox(platform::Component* owner) : O_PreComboBox(owner) {}

  Load_Event Load_Data_Event;
  // The choices from the dictionary's table (or the master table): a "None" item first, then one
  // item per row under the filter, ordered by the first Arabic column. The columns are named in
  // ";"-separated lists; the first of each is the stored value of its language.
  virtual void Load_Data(std::string_view filter, std::string_view arabic_flds, std::string_view latin_flds);
  // The master table's rows (the master field as key, the dictionary's name fields as texts) under
  // the validation filter of the main control (else the combo's own), only detail codes of a levelled
  // format, after a first "None" item; nothing without a master table.
  void Load_Data_Form_Master_table();
};

}  // namespace zyl
