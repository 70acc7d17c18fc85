/*
 * Keeps a grid column whose cells store codes while the user sees and picks names. The choices
 * live in f_items as parallel lists of codes and names for two languages, and the combo-box editor
 * holds a copy that Refresh_Lists rebuilds. Painting and selecting look the cell's code up in
 * those lists; a choice in the editor writes the codes at its index back to the cell. While code
 * itself changes the editor, f_setting_editor is raised so that the change is not taken for the
 * user's. The free functions fill the lists from tables and dictionaries, or put a combo column in
 * the place of an existing column.
 */
#include "grids/combo_column.h"

#include "controls/dict_choices.h"

#include "controls/combo_box.h"
#include "controls/list_utils.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "grids/custom_grid.h"

namespace zyl {

O_Combo_Column::O_Combo_Column(platform::Component* owner) : O_Column(owner) {
  Set_Ctrl_Type();
  Single_Value(LOGIC_FALSE);
  Data_Type(T_Data_Type::IS_TEXT);
}

void O_Combo_Column::Bind_Fields(std::string_view arabic, std::string_view latin) {
  Fld_Name_Arab(arabic);
  Fld_Name_Latin(latin);
  const std::string a = Fld_Name_Arab();
  // The names are compared as the setters stored them. One field bound for both languages means
  // one value per cell; two different names, or two empty ones, mean a value for each language.
  Single_Value(!a.empty() && a == Fld_Name_Latin() ? LOGIC_TRUE : LOGIC_FALSE);
}

T_Language O_Combo_Column::Grid_Language() const {
  // The grid's language decides which names are shown; the column's own serves only until it has a
  // grid.
  return Parent_Grid() != nullptr ? Parent_Grid()->Language() : Language();
}

bool O_Combo_Column::First_Language() const { return Grid_Language() == Get_Lang1(); }

// ---------------------------------------------------------------------------------------------
// The editor

void O_Combo_Column::Create_Edit_Control() {
  if (Edit_Control() != nullptr || Parent_Grid() == nullptr) return;
  auto* combo = new O_ComboBox(this);
  combo->set_parent(Parent_Grid());
  combo->ID(ID());
  combo->Disable_Selected_Keys(LOGIC_TRUE);
  Set_Editor(New_Control_Editor(combo));
  // The choices may have been added before there was an editor, so they are copied in now. This
  // must follow Set_Editor, through which Refresh_Lists finds the combo.
  Refresh_Lists();
}

O_ComboBox* O_Combo_Column::Combo_Editor() {
  // Makes the editor on demand, unlike Combo_Column_Editor, which only looks for one. The result
  // is still null while the column has no grid.
  Create_Edit_Control();
  return dynamic_cast<O_ComboBox*>(Editor_Data_Control(Edit_Control()));
}

O_ComboBox* Combo_Column_Editor(const O_Combo_Column& column) {
  return dynamic_cast<O_ComboBox*>(Editor_Data_Control(column.Edit_Control()));
}

void O_Combo_Column::Refresh_Lists() {
  O_ComboBox* combo = Combo_Column_Editor(*this);
  if (combo == nullptr || Is_Design_Time()) return;
  // The earlier state is kept and restored, not simply cleared, so a refresh made inside another
  // guarded step does not lift the guard too early.
  const bool was = f_setting_editor;
  f_setting_editor = true;
  // The copy is rebuilt from nothing in the order of f_items, because Copy_Value_From_Control2Cell
  // uses the combo's index directly on f_items.
  combo->Items_Count(0);
  for (int i = 0; i < f_items.Count(); ++i) {
    const O_Item_Row row = f_items.Row(i);
    combo->Add_raw_Item(row.buffer_arabic, row.buffer_latin, row.arabic, row.latin);
  }
  combo->Refresh_Lists();
  f_setting_editor = was;
}

void O_Combo_Column::Refresh_Edit_Control() {
  if (O_ComboBox* combo = Combo_Column_Editor(*this)) combo->assign_Combo_Items();
  O_Column::Refresh_Edit_Control();
}

int O_Combo_Column::Selected_Item() const {
  const O_ComboBox* combo = Combo_Column_Editor(*this);
  // -1 stands for no editor as well as for no selection.
  return combo != nullptr ? combo->Selected_Item() : -1;
}

void O_Combo_Column::Selected_Item(int index) {
  O_ComboBox* combo = Combo_Column_Editor(*this);
  if (combo != nullptr && Is_Run_Time()) combo->Selected_Item(index);
}

bool O_Combo_Column::DroppedDown() const {
  const O_ComboBox* combo = Combo_Column_Editor(*this);
  return combo != nullptr && Is_Run_Time() && combo->Combo() != nullptr && combo->Combo()->dropped_down();
}

// ---------------------------------------------------------------------------------------------
// The lists

void O_Combo_Column::Items_Count(int n) {
  f_items.Fit(n);
  Refresh_Lists();
}

void O_Combo_Column::Write_List(T_Strings& list, const T_Strings& lines) {
  // The list passed in is one of f_items' own four, so the assignment changes the choices in place
  // and the editor is then rebuilt.
  f_items.Assign(list, lines);
  Refresh_Lists();
}

void O_Combo_Column::Items_Arabic(const T_Strings& lines) { Write_List(f_items.f_arabic, lines); }
void O_Combo_Column::Items_Latin(const T_Strings& lines) { Write_List(f_items.f_latin, lines); }
void O_Combo_Column::Items_Buffer_Arabic(const T_Strings& lines) { Write_List(f_items.f_buffer_arabic, lines); }
void O_Combo_Column::Items_Buffer_Latin(const T_Strings& lines) { Write_List(f_items.f_buffer_latin, lines); }

int O_Combo_Column::Add_raw_Item(const std::string& buffer_arabic, const std::string& buffer_latin,
                                 const std::string& arabic, const std::string& latin) {
  // Only f_items changes here. After a run of raw additions the caller must call Refresh_Lists
  // once, which saves rebuilding the editor for each item. The result is the new item's index.
  return f_items.Append({buffer_arabic, buffer_latin, arabic, latin, {}, nullptr});
}

int O_Combo_Column::Add_raw_empty_Item() { return Add_raw_Item({}, {}, "بدون", "None"); }

int O_Combo_Column::Add_Item(const std::string& buffer_arabic, const std::string& buffer_latin,
                             const std::string& arabic, const std::string& latin) {
  const int index = Add_raw_Item(buffer_arabic, buffer_latin, arabic, latin);
  Refresh_Lists();
  return index;
}

void O_Combo_Column::Insert_Item(int index, const std::string& buffer_arabic, const std::string& buffer_latin,
                                 const std::string& arabic, const std::string& latin) {
  // The index is taken back from Insert_Empty, so the row is filled at the place really opened,
  // even if that differs from the one asked for.
  index = f_items.Insert_Empty(index);
  f_items.Set_Row(index, {buffer_arabic, buffer_latin, arabic, latin, {}, nullptr});
  Refresh_Lists();
}

void O_Combo_Column::Delete_Item(int index) {
  if (!f_items.Valid(index)) return;
  f_items.Erase(index);
  Refresh_Lists();
}

void O_Combo_Column::Delete_By_Refrence(std::string_view ref) {
  // Both sides are upper-cased, so the case of the code does not matter. Only the first match
  // among the first-language codes is removed, and the loop ends there because the later indexes
  // have shifted.
  const std::string wanted = Upper_Text(ref);
  for (int i = 0; i < f_items.Count(); ++i)
    if (Upper_Text(f_items.f_buffer_arabic[i]) == wanted) {
      Delete_Item(i);
      return;
    }
}

int O_Combo_Column::Get_Value_Index(T_Language language, std::string_view text) const {
  // The language picks which side of the lists is searched: the first language's, or the other for
  // any other language.
  return f_items.Exact_Index(language == Get_Lang1(), text);
}

// ---------------------------------------------------------------------------------------------
// Cells

int O_Combo_Column::Get_Selected_Cell_Selected_Item(int row) {
  if (row < 1 || row > Cells_Count()) return -1;
  // The lookup uses the cell's value in the grid's language, so the same row can match through a
  // different code when the grid changes language.
  return Choice_Of(Get_Cell_Value(Grid_Language(), row).AsText());
}

std::string O_Combo_Column::Cell_caption_atext(int row) {
  const int index = Get_Selected_Cell_Selected_Item(row);
  return f_items.Valid(index) ? f_items.f_arabic[index] : std::string();
}

std::string O_Combo_Column::Cell_caption_ltext(int row) {
  const int index = Get_Selected_Cell_Selected_Item(row);
  return f_items.Valid(index) ? f_items.f_latin[index] : std::string();
}

std::string O_Combo_Column::Cell_caption_text(int row) {
  return First_Language() ? Cell_caption_atext(row) : Cell_caption_ltext(row);
}

T_Logic O_Combo_Column::Empty_Cell(int row) {
  // Item 0 is not enough to call a cell filled, since it may be a None choice. A cell on item 2 is
  // not empty; one on item 0, or on no item (-1), is judged by the base class.
  if (Get_Selected_Cell_Selected_Item(row) > 0) return LOGIC_FALSE;
  return O_Column::Empty_Cell(row);
}

void O_Combo_Column::Do_Display_Data(int row, O_Value& value) {
  // The value may hold another type, and a name can be put in it only as text.
  if (value.Data_Type() != T_Data_Type::IS_TEXT) value.Data_Type(T_Data_Type::IS_TEXT);
  const int index = Choice_Of(value.AsText());
  // A value that is no choice (written by another program, a choice removed since) shows as it is.
  if (f_items.Valid(index)) value.AsText(First_Language() ? f_items.f_arabic[index] : f_items.f_latin[index]);
  O_Column::Do_Display_Data(row, value);
}

void O_Combo_Column::Copy_Value_From_Control2Cell() {
  // Stops changes made by Refresh_Lists or Copy_Value_From_Cell2Control, and those of a column
  // without the focus, from being written to the cell.
  if (f_setting_editor || Col_Is_Focused() != LOGIC_TRUE || Parent_Grid() == nullptr) return;
  O_ComboBox* combo = Combo_Column_Editor(*this);
  const int index = combo != nullptr ? combo->Selected_Item() : -1;
  const int row = Parent_Grid()->Current_Row();
  if (!f_items.Valid(index) || row < 1 || row > Cells_Count()) return;
  O_Value& latin = Get_Cell_Value(Get_Lang2(), row);
  O_Value& arabic = Get_Cell_Value(Get_Lang1(), row);
  // Must be worked out before the writes below, which would make both sides equal. With a single
  // value only the second language's code is compared, as it is the only one written.
  const bool changed = latin.AsText() != f_items.f_buffer_latin[index] ||
                       (Single_Value() != LOGIC_TRUE && arabic.AsText() != f_items.f_buffer_arabic[index]);
  {
    // Lives only to the end of this block, so the notification is held back for this one write.
    Hook_Off off_l(latin);
    latin.AsText(f_items.f_buffer_latin[index]);
  }
  // With a single value the write above has already stored the code, and a second one could
  // replace it with the other list's code.
  if (Single_Value() != LOGIC_TRUE) {
    Hook_Off off_a(arabic);
    arabic.AsText(f_items.f_buffer_arabic[index]);
  }
  // The choice is written without the cell's own notification, but the row must still count as
  // changed, or the save would pass it by and the user's choice would be lost.
  if (changed) {
    Parent_Grid()->Set_Row_Changed(row, LOGIC_TRUE);
    Total_Changed();
    Parent_Grid()->Paint_Cell(*this, row);
    Cell_Change_Notification(row);
  }
  // Fires for a valid choice even when it equals the old one, unlike Cell_Change_Notification
  // above.
  if (On_Change_Value) On_Change_Value(*this);
}

void O_Combo_Column::Copy_Value_From_Cell2Control(int row) {
  O_ComboBox* combo = Combo_Column_Editor(*this);
  // The one editor stands on the current row, so loading another row's value would show the wrong
  // choice there.
  if (combo == nullptr || Parent_Grid() == nullptr || row != Parent_Grid()->Current_Row()) return;
  if (row < 1 || row > Cells_Count() || combo->Combo() == nullptr) return;
  // A secured row selects nothing (-1), so the editor does not show its choice.
  const int index = Parent_Grid()->Row_Is_Secured(row) ? -1 : Get_Selected_Cell_Selected_Item(row);
  const bool was = f_setting_editor;
  // Without the guard, selecting the item could come back through Copy_Value_From_Control2Cell as
  // if the user had chosen it.
  f_setting_editor = true;
  combo->Combo()->set_item_index(index);
  f_setting_editor = was;
}

// ---------------------------------------------------------------------------------------------
// Filling from tables and dictionaries

void Load_Combo_Column_Lists(O_Combo_Column& column) {
  O_ComboBox* combo = Combo_Column_Editor(column);
  if (combo == nullptr) return;
  combo->Dict_ID(column.Dict_ID());
  combo->Load_From_Dict();
  column.Items_Count(0);
  for (int i = 0; i < combo->Items_Count(); ++i)
    column.Add_raw_Item(combo->get_buffer_atext(i), combo->get_buffer_ltext(i), combo->get_items_atext(i),
                        combo->get_items_ltext(i));
  column.Refresh_Lists();
}

T_Result Load_Combo_Column_From_Table(O_Combo_Column& column, const O_Table_Info* table, std::string_view key_fld,
                                      std::string_view arabic_flds, std::string_view latin_flds,
                                      std::string_view filter) {
  std::vector<O_Item_Row> rows;
  const T_Result result =
      Read_Table_Items(column.session_id(), table, key_fld, arabic_flds, latin_flds, filter, rows);
  // The rows are read before the old choices are dropped, but the list is replaced whatever the
  // result says. After a failed read the column holds just the rows that were collected.
  column.Items_Count(0);
  for (const O_Item_Row& row : rows) column.Add_raw_Item(row.buffer_arabic, row.buffer_latin, row.arabic, row.latin);
  column.Refresh_Lists();
  return result;
}

int Add_Dict_Name_To_Combo_Column(const O_Dict* dict, O_Combo_Column& column) {
  if (dict == nullptr)
    column.Add_raw_empty_Item();
  else
    column.Add_raw_Item(dict->Id(), dict->Id(), dict->Obj_Name.AText(), dict->Obj_Name.LText());
  column.Refresh_Lists();
  // The item was appended, so its index is the last: with 4 items now in the list the result is 3.
  return column.Items_Count() - 1;
}

int Add_Dict_Name_To_Combo_Column(std::string_view dict_id, O_Combo_Column& column) {
  // If the lookup gives null, the overload above adds the None item instead of a dictionary name.
  return Add_Dict_Name_To_Combo_Column(get_session_dict(column.session_id(), dict_id), column);
}

void Fill_Combo_Column_With_Dicts(O_Combo_Column& column, const std::vector<O_Dict*>& dicts,
                                  std::string_view except_id, T_Logic with_table_only) {
  column.Items_Count(0);
  for (const O_Item_Row& row : Dict_Name_Rows(dicts, except_id, with_table_only))
    column.Add_raw_Item(row.buffer_arabic, row.buffer_latin, row.arabic, row.latin);
  column.Refresh_Lists();
  // Takes effect only at run time and with an editor; otherwise Selected_Item does nothing and the
  // list is merely filled.
  if (column.Items_Count() > 0) column.Selected_Item(0);
}

void Fill_Combo_Column_With_Comp_Dicts(std::string_view module_id, O_Combo_Column& column, T_Dict_Status_Set statuses,
                                       std::string_view except_id, T_Logic with_table_only) {
  // The list is kept in a local for the whole call because the entries handed on are plain
  // pointers obtained from it.
  const std::unique_ptr<O_Dict_Copy_List> dicts = Comp_Visible_Dicts(column.session_id(), module_id, statuses);
  Fill_Combo_Column_With_Dicts(column, Dict_List_Entries(*dicts), except_id, with_table_only);
}

void Fill_Combo_Column_With_Visible_Dicts(std::string_view module_id, O_Combo_Column& column,
                                          T_Dict_Status_Set statuses, std::string_view except_id,
                                          T_Logic with_table_only) {
  O_Dict_Copy_List dicts;
  // This variant fills a list owned here, which likewise has to outlast the pointers taken from it
  // for the fill.
  load_visible_dicts(column.session_id(), dicts, module_id, statuses);
  Fill_Combo_Column_With_Dicts(column, Dict_List_Entries(dicts), except_id, with_table_only);
}

O_Combo_Column* Create_Client_Combo_Column(O_Column& column) {
  O_Custom_Grid* grid = column.Parent_Grid();
  // Null is a normal answer: the column has no grid to work in, or it is always hidden and needs
  // no replacement.
  if (grid == nullptr || column.Ctrl_Org_Mode() == T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN) return nullptr;
  const std::string name = Upper_Text(Trim_Text(column.name())) + "_CLIENT";
  // The derived name makes a repeated call return the client made earlier: a column named branch
  // gives BRANCH_CLIENT. If a column of another kind bears that name, the cast gives null.
  if (O_Column* existing = grid->Cols().Get_Col(name)) return dynamic_cast<O_Combo_Column*>(existing);

  auto* client = new O_Combo_Column(column.owner());
  client->set_name(name);
  client->ID(name);
  const std::string key_id = Upper_Text(Trim_Text(grid->Row_Key_Col_Id));
  // The grid may name its key column by id or by name, in any case of letters. When that is the
  // replaced column, the key moves to the client, whose id and name are the same.
  if (!key_id.empty() && (key_id == Upper_Text(column.ID()) || key_id == Upper_Text(column.name())))
    grid->Row_Key_Col_Id = name;
  client->Bind_Fields(column.Fld_Name_Arab(), column.Fld_Name_Latin());
  // Read before Hide_Org_Ctrl, since hiding the original would otherwise be what the client takes
  // over. The kept mode is used again once the client is placed.
  const T_Control_Mode mode = column.Ctrl_Mode();
  column.Hide_Org_Ctrl();
  client->Main_Control(&column);
  client->Ctrl_Org_Mode(mode);
  client->Start_Mode(mode);
  client->Language(column.Language());
  client->Col_Width(column.Col_Width());
  client->Line_No(column.Line_No());
  client->Dict_ID(column.Dict_ID());
  client->Dictionary(column.Dictionary());
  client->Master_FldName(column.Master_FldName());
  client->Master_Table_Info(column.Master_Table_Info());
  client->Caption().Assign(column.Caption());
  client->On_Valid = column.On_Valid;
  client->On_PreValid = column.On_PreValid;
  client->F_Saved2Disk = column.F_Saved2Disk;
  // The saved flag moves over to the client instead of being shared, as both columns are bound to
  // the same fields.
  column.F_Saved2Disk = false;
  client->Order(column.Order());
  client->Place_On_Grid(grid);
  // Puts the client at the original column's index, so it takes that place in the column order.
  grid->Cols().ReInsert(grid->Cols().Index_Of(&column), client);
  client->Ctrl_Mode(mode);

  // The choices: the master table's codes under the column's filter (detail codes only for a
  // levelled code), after the None choice that stands for no code.
  column.Do_Filter_Event();
  std::string filter = column.F_valid_Filter;
  // The joining And is added only when there is a filter to join. With more than one level, an
  // empty filter becomes just the DETAILED condition; a filter F becomes F, then And, then that
  // condition.
  if (column.max_levels() > 1) filter += std::string(filter.empty() ? "" : " And ") + " DETAILED = \"1\" ";
  const O_Dict* dict = column.Dictionary();
  Load_Combo_Column_From_Table(*client, column.Master_Table_Info(), column.Master_FldName(),
                               dict != nullptr ? dict->Name_AFld_Name : std::string(),
                               dict != nullptr ? dict->Name_LFld_Name : std::string(), filter);
  // An empty code passed through the column's format gives the text that format makes of a blank,
  // so such a cell can match the None choice.
  const std::string none = column.Format().Adjust_Format_Text("");
  // Inserted after the load, which clears the list first. At index 0 it is also the item that
  // Empty_Cell does not count as a filled cell.
  client->Insert_Item(0, none, none, "بدون", "None");
  grid->Adjust_Grid();
  return client;
}

}  // namespace zyl
