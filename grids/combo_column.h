#pragma once

// O_Combo_Column: the grid column whose cells hold one of a fixed list of choices. Each choice has
// a stored value and a display text in each language (the bilingual item lists of the combo box);
// a cell keeps the stored values and shows the display text of its choice. While a cell is edited a
// bilingual combo box (O_ComboBox) is laid over it, and the column hands it its lists.
//
// Invariant: the four lists always hold Items_Count entries (every writer pads or cuts them).
//
// The free routines at the end fill combo columns from tables and dictionaries, and put a
// companion combo column ("<name>_CLIENT") in place of a column whose dictionary is a combo.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/item_lists.h"
#include "dictionary/dict_lists.h"
#include "grids/column.h"

namespace zyl {

class O_ComboBox;
class O_Combo_Column;
class O_Custom_Grid;
class O_Dict;
class O_Table_Info;

using T_Combo_Column_Load_Data_Event = std::function<void(O_Combo_Column& sender)>;

class O_Combo_Column : public O_Column {
 public:
  explicit O_Combo_Column(platform::Component* owner);
  void Set_Ctrl_Type() override { F_Control_Type = T_Control_Type::IS_COMBO_COLUMN; }

  // The field names; a column whose two names are one non-empty name keeps one value (set this
  // before the column is placed on its grid).
  void Bind_Fields(std::string_view arabic, std::string_view latin);

  // ---- the lists
  int Items_Count() const { return f_items.Count(); }
  void Items_Count(int n);
  const T_Strings& Items_Arabic() const { return f_items.f_arabic; }
  void Items_Arabic(const T_Strings& lines);
  const T_Strings& Items_Latin() const { return f_items.f_latin; }
  void Items_Latin(const T_Strings& lines);
  const T_Strings& Items_Buffer_Arabic() const { return f_items.f_buffer_arabic; }
  void Items_Buffer_Arabic(const T_Strings& lines);
  const T_Strings& Items_Buffer_Latin() const { return f_items.f_buffer_latin; }
  void Items_Buffer_Latin(const T_Strings& lines);
  // Hands the lists to the editor (run time, when the column has one) and rebuilds its list.
  void Refresh_Lists();

  int Add_raw_Item(const std::string& buffer_arabic, const std::string& buffer_latin, const std::string& arabic,
                   const std::string& latin);
  // The choice with empty stored values shown "بدون" / "None".
  int Add_raw_empty_Item();
  int Add_Item(const std::string& buffer_arabic, const std::string& buffer_latin, const std::string& arabic,
               const std::string& latin);
  void Insert_Item(int index, const std::string& buffer_arabic, const std::string& buffer_latin,
                   const std::string& arabic, const std::string& latin);
  void Delete_Item(int index);
  // Removes the choice whose Arabic stored value is the text, ignoring case.
  void Delete_By_Refrence(std::string_view ref);

  // The editor's selected index (-1 without editor); writing selects in the editor.
  int Selected_Item() const;
  void Selected_Item(int index);
  bool DroppedDown() const;

  // The first choice whose stored value of the language (first language: the Arabic values) is
  // exactly the text; -1 when none.
  int Get_Value_Index(T_Language language, std::string_view text) const;
  // The choice the row's cell holds, in the grid's language; -1 when none.
  int Get_Selected_Cell_Selected_Item(int row);
  std::string Cell_caption_atext(int row);
  std::string Cell_caption_ltext(int row);
  std::string Cell_caption_text(int row);

  T_Combo_Column_Load_Data_Event Load_Data_Event;
  void Load_Data() {
    if (Load_Data_Event) Load_Data_Event(*this);
  }
  // Fired after the user chose another item in the editor.
  std::function<void(O_Combo_Column& sender)> On_Change_Value;
  // The editor; created on first need (null without a grid).
  O_ComboBox* Combo_Editor();

  // ---- column steps
  // A cell holding any choice but the first is never empty; otherwise the column's own test.
  T_Logic Empty_Cell(int row) override;
  void Do_Display_Data(int row, O_Value& value) override;
  bool Has_Display_Step() const override { return true; }
  void Copy_Value_From_Control2Cell() override;
  void Copy_Value_From_Cell2Control(int row) override;
  void Refresh_Edit_Control() override;

 protected:
  void Create_Edit_Control() override;

 private:
  // Whether the grid shows the system's first language (its Arabic lists).
  bool First_Language() const;
  // The index of the choice a stored value makes in the grid's language; -1 when none.
  int Choice_Of(std::string_view value) const { return Get_Value_Index(Grid_Language(), value); }
  T_Language Grid_Language() const;
  // A list takes the lines (fitted to the count) and the editor follows.
  void Write_List(T_Strings& list, const T_Strings& lines);
  O_Item_Lists f_items;
  // Set while the column itself moves the editor's selection: that is no user's choice.
  bool f_setting_editor = false;
};

// The column's in-place combo box for code outside the column classes; null without one.
O_ComboBox* Combo_Column_Editor(const O_Combo_Column& column);

// The editor loads its look-up items from its dictionary once, then the column takes the editor's
// lists. The form engine runs it for the combo columns of its grids when a form opens.
void Load_Combo_Column_Lists(O_Combo_Column& column);

// The column's choices become the table's rows under the filter (both stored values the key
// column); the query's code (-1173 without a table), the column left empty on a failure.
T_Result Load_Combo_Column_From_Table(O_Combo_Column& column, const O_Table_Info* table, std::string_view key_fld,
                                      std::string_view arabic_flds, std::string_view latin_flds,
                                      std::string_view filter);
// A choice with the dictionary's id as both stored values and its object names as texts (the None
// choice for null); the last choice's index.
int Add_Dict_Name_To_Combo_Column(const O_Dict* dict, O_Combo_Column& column);
int Add_Dict_Name_To_Combo_Column(std::string_view dict_id, O_Combo_Column& column);
// The column's choices become the dictionaries of the list other than except_id (only those with a
// table when with_table_only is "1"); the first is selected.
void Fill_Combo_Column_With_Dicts(O_Combo_Column& column, const std::vector<O_Dict*>& dicts,
                                  std::string_view except_id, T_Logic with_table_only);
// The same over copies of the visible dictionaries of the statuses from the module's and the
// company's lists (Comp_Visible_Dicts), or from the session company's and the registered entries of
// the module alone (load_visible_dicts).
void Fill_Combo_Column_With_Comp_Dicts(std::string_view module_id, O_Combo_Column& column, T_Dict_Status_Set statuses,
                                       std::string_view except_id, T_Logic with_table_only);
void Fill_Combo_Column_With_Visible_Dicts(std::string_view module_id, O_Combo_Column& column,
                                          T_Dict_Status_Set statuses, std::string_view except_id,
                                          T_Logic with_table_only);

// The combo column that stands in for a column whose dictionary is shown as a combo: named after it
// with "_CLIENT", at its place in the grid, taking over its dictionary, captions and saving, with
// the master table's codes as choices after "None". Nothing for an always-hidden column or when the
// grid holds the companion already; the companion (existing or new) or null.
O_Combo_Column* Create_Client_Combo_Column(O_Column& column);

}  // namespace zyl
