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

#include "controls/inner_focus.h"
#include "controls/item_list_control.h"
#include "platform/ui/lists.h"

namespace zyl {

class O_Flds;

class O_Inner_Check_List : public O_Inner_Focus<platform::CheckListBox> {
 public:
  explicit O_Inner_Check_List(platform::Component* owner) : O_Inner_Focus<platform::CheckListBox>(owner) {}
};

class O_check_ListBox : public O_Item_List_Control {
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
  const T_Strings& Items_Buffer() const { return f_items.f_buffer_arabic; }
  void Items_Buffer(const T_Strings& lines);
  std::string Get_Buffer_Item(int i) const { return f_items.Row(i).buffer_arabic; }

  // The rows from a table: a None row, then one per row under the filter; the stored value is the
  // first Arabic column.
  virtual void Load_Data(std::string_view filter, std::string_view arabic_flds, std::string_view latin_flds);

  // --- overrides
  void Init_Data() override;
  void Buffer2Screen(T_Language language) override;
  void Screen2Buffer() override;

 protected:
  // The rows shown again with their ticks kept by position.
  void Show_Rows() override;
  // One stored value per row: the Arabic side's.
  void Add_Item_Row(const O_Item_Row& row) override;

 private:
  void Set_All(bool v);
  std::vector<bool> States() const;
  void Put_States(const std::vector<bool>& states);
  O_Inner_Check_List* f_list = nullptr;
};

}  // namespace zyl
