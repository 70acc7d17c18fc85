#pragma once

// The check list box: a captioned data control that shows rows with a check box each. A row has an
// Arabic and a Latin display text, one stored value (the same for both languages), a caption id
// and an object reference the control never owns. The checked rows are what a form reads: a record
// of logic fields named by the rows' stored values. As a data control the list also reports the
// selected row's stored value.
//
// The check states live only in the inner platform list; every rebuild of the shown rows reads
// them first and puts them back by row position, and row inserts and deletes move them with their
// rows.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/basic_controls.h"
#include "controls/inner_focus.h"
#include "controls/item_lists.h"
#include "platform/ui/lists.h"

namespace zyl {

class O_Flds;

class O_Inner_Check_List : public O_Inner_Focus<platform::CheckListBox> {
 public:
  explicit O_Inner_Check_List(platform::Component* owner) : O_Inner_Focus<platform::CheckListBox>(owner) {}
};

class O_check_ListBox : public O_Basic_caption_Control {
 public:
  using Load_Event = std::function<void(O_check_ListBox& sender)>;
  explicit O_check_ListBox(platform::Component* owner);

  O_Inner_Check_List* ListBox() const { return f_list; }
  Load_Event Load_Data_Event;

  // --- check states (false / nothing for a row the inner list does not hold)
  bool get_checked(int index) const;
  void set_checked(int index, bool v);
  T_Logic get_item_checked(int index) const { return get_checked(index) ? LOGIC_TRUE : LOGIC_FALSE; }
  void set_item_checked(int index, T_Logic v) { set_checked(index, v == LOGIC_TRUE); }
  // Every row at once, greyed and disabled rows included.
  void check_all() { Set_All(true); }
  void clear_checked() { Set_All(false); }
  // The same, row by row.
  void select_all();
  void deselect_all();
  int select_count() const;
  // The record is emptied and takes one logic field per row, in row order, named by the row's
  // stored value.
  void fill_flds_from_check_list(O_Flds& flds) const;
  // Each field checks or unchecks the row storing its name; other rows keep their state.
  void fill_check_list_from_flds(const O_Flds& flds);

  // --- rows; the adding operations answer the new count (no duplicate check, no limit)
  int Add_raw_element(const std::string& buffer, const std::string& arabic, const std::string& latin,
                      O_Plain_Object* obj = nullptr);
  int Add_raw_Item(const std::string& arabic, const std::string& latin, const std::string& buffer,
                   O_Plain_Object* obj = nullptr) {
    return Add_raw_element(buffer, arabic, latin, obj);
  }
  int Add_element(const std::string& buffer, const std::string& arabic, const std::string& latin);
  int Add_Item(const std::string& arabic, const std::string& latin, const std::string& buffer) {
    return Add_element(buffer, arabic, latin);
  }
  int Add_raw_empty_element() { return Add_raw_element({}, "بدون", "None"); }
  int Insert_Empty_Item(int from_index);
  int insert_Item(int index, const std::string& arabic, const std::string& latin, const std::string& buffer);
  void Delete_Item(int index);
  // The language is not used: there is one list of stored values.
  int Get_Value_Index(T_Language language, std::string_view text) const;
  bool remove_value(T_Language language, std::string_view text);
  void free_obj_list() { f_items.Free_Objects(); }

  int Items_Count() const { return f_items.Count(); }
  void Items_Count(int n);
  const T_Strings& Items_Arabic() const { return f_items.f_arabic; }
  void Items_Arabic(const T_Strings& lines);
  const T_Strings& Items_Latin() const { return f_items.f_latin; }
  void Items_Latin(const T_Strings& lines);
  const T_Strings& Items_Buffer() const { return f_items.f_buffer_arabic; }
  void Items_Buffer(const T_Strings& lines);
  const T_Strings& Caption_Id_Items() const { return f_items.f_caption_ids; }
  void Caption_Id_Items(const T_Strings& lines) { f_items.Assign(f_items.f_caption_ids, lines); }
  std::string Get_Buffer_Item(int i) const { return f_items.Row(i).buffer_arabic; }
  using O_Basic_caption_Control::Get_Buffer;
  O_Plain_Object* Get_Buffer(int i) const { return f_items.Row(i).obj; }

  // --- selection and display
  int Selected_Item() const { return f_list ? f_list->item_index() : -1; }
  void Selected_Item(int index);
  void Refresh_Lists();
  int ItemHeight() const { return f_list ? f_list->item_height() : 10; }
  void ItemHeight(int h) {
    if (f_list) f_list->set_item_height(h);
  }

  // The rows from a table: a None row, then one per row under the filter; the stored value is the
  // first Arabic column.
  virtual void Load_Data(std::string_view filter, std::string_view arabic_flds, std::string_view latin_flds);

  // --- overrides
  void Set_Ctrl_Type() override { Ctrl_Type(T_Control_Type::IS_LIST); }
  using O_Basic_caption_Control::Language;
  void Language(T_Language language) override;
  void Clear_Data() override;
  void Init_Data() override;
  void Set_Caption_Text() override;
  using O_Basic_caption_Control::Ctrl_Mode;
  void Ctrl_Mode(T_Control_Mode mode) override;
  void Load_From_Dict() override;
  using O_Basic_caption_Control::Edit_Color;
  void Edit_Color(platform::Color c) override;
  platform::Color Edit_Color() const override;
  void Buffer2Screen(T_Language language) override;
  void Screen2Buffer() override;

 protected:
  void bounds_changed() override;

 private:
  void List_Click();
  void Set_All(bool v);
  std::vector<bool> States() const;
  void Put_States(const std::vector<bool>& states);
  void Rebuild_Rows();
  O_Item_Lists f_items;
  O_Inner_Check_List* f_list = nullptr;
};

}  // namespace zyl
