#pragma once

// What the list box and the check list box share: a captioned data control over an inner platform
// list and the parallel bilingual rows of controls/item_lists.h (texts, stored values, caption ids,
// objects). The class that knows the inner list's kind makes it and hands it over (`Take_Inner`);
// how the rows are shown (`Show_Rows`: the check list keeps its ticks) and how a row read from the
// dictionary or a table is kept (`Add_Item_Row`) are each kind's own.

#include <string_view>

#include "controls/basic_controls.h"
#include "controls/item_lists.h"
#include "platform/ui/lists.h"

namespace zyl {

class O_Item_List_Control : public O_Basic_caption_Control {
 public:
  explicit O_Item_List_Control(platform::Component* owner) : O_Basic_caption_Control(owner) {}

  // --- the rows as parallel lists
  int Items_Count() const { return f_items.Count(); }
  // Fits every list to n rows; the selection stays on a row (none without rows).
  void Items_Count(int n);
  const T_Strings& Items_Arabic() const { return f_items.f_arabic; }
  void Items_Arabic(const T_Strings& lines);
  const T_Strings& Items_Latin() const { return f_items.f_latin; }
  void Items_Latin(const T_Strings& lines);
  const T_Strings& Caption_Id_Items() const { return f_items.f_caption_ids; }
  void Caption_Id_Items(const T_Strings& lines) { f_items.Assign(f_items.f_caption_ids, lines); }
  void free_obj_list() { f_items.Free_Objects(); }
  using O_Basic_caption_Control::Get_Buffer;
  O_Plain_Object* Get_Buffer(int i) const { return f_items.Row(i).obj; }

  // --- selection and display
  int Selected_Item() const { return f_inner ? f_inner->item_index() : -1; }
  // Selects the row (-1 none) and takes its stored value, as a click does.
  void Selected_Item(int index);
  // Shows the rows again in the control's language (catalogue captions first).
  void Refresh_Lists();
  int ItemHeight() const { return f_inner ? f_inner->item_height() : 10; }
  void ItemHeight(int h) {
    if (f_inner) f_inner->set_item_height(h);
  }

  // --- overrides
  void Set_Ctrl_Type() override { Ctrl_Type(T_Control_Type::IS_LIST); }
  using O_Basic_caption_Control::Language;
  void Language(T_Language language) override;
  void Clear_Data() override;
  void Set_Caption_Text() override;
  using O_Basic_caption_Control::Ctrl_Mode;
  void Ctrl_Mode(T_Control_Mode mode) override;
  void Load_From_Dict() override;
  using O_Basic_caption_Control::Edit_Color;
  void Edit_Color(platform::Color c) override;
  platform::Color Edit_Color() const override;

 protected:
  // Takes the inner list the constructor made: a child of the control that selects by click.
  void Take_Inner(platform::ListBox* list, int item_height);
  // The inner list's rows become the items' texts in the control's language.
  virtual void Show_Rows();
  // Keeps a row read from the dictionary or a table.
  virtual void Add_Item_Row(const O_Item_Row& row) = 0;
  // The rows from a table: a None row, then one per row under the filter.
  void Load_Table_Rows(std::string_view filter, std::string_view arabic_flds, std::string_view latin_flds);
  void List_Click();
  void bounds_changed() override;
  O_Item_Lists f_items;
  platform::ListBox* f_inner = nullptr;
};

}  // namespace zyl
