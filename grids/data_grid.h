#pragma once

// O_Grid: the editable grid bound to one table definition (a voucher's lines). It writes its own
// SELECT from its columns, joining the master tables of its look-up columns with outer joins, loads
// one row per record, and saves its rows back by their serial keys (S_SERIAL) inside the form's
// transaction: deleted stored rows first, then the changed stored rows, then the new ones.
//
// Every value in its statements is bound, never written into the text: the document's key values
// (typed by the user), the constants of the join conditions and the serial keys of a delete.
//
// A save leaves the rows' flags alone: the transaction may still roll back. The form tells the grid
// that its transaction committed (Saved_Committed); only then do the rows count as stored and
// unchanged, so a save that rolled back is written again in full by the next one.

#include <memory>
#include <string>
#include <string_view>

#include "database/query.h"
#include "grids/custom_grid.h"
#include "grids/grid_toolbar.h"
#include "platform/ui/menus.h"

namespace zyl {

// The administrator's popup item that opens the grid's control security.
inline constexpr std::string_view GRID_SECURITY = "GRID_SECURITY";

class O_Grid : public O_Custom_Grid {
 public:
  explicit O_Grid(platform::Component* owner);
  ~O_Grid() override;

  void Set_Ctrl_Type() override { F_Control_Type = T_Control_Type::IS_GRID; }

  // ---- settings
  // A condition that replaces the key-field condition of the form's retrieve (code-written only).
  std::string SQL_Retrieve;
  // A condition added to every retrieve (code-written only).
  std::string Retrieve_Filter;
  std::function<void(O_Custom_Grid&)> OnInitData;
  std::function<void(O_Custom_Grid&)> After_Delete_Row;
  T_Row_Event On_Save_Row, ABefore_Delete_Deleted_Row, On_Disk_Delete_Row;
  T_Logic Has_Deleted_Rows() const { return f_has_deleted_rows; }

  // ---- retrieve
  void Init_Data() override;
  T_Result Retrieve_Normal(const O_Flds* key) override;
  T_Result Retrieve_By_Query(const O_Flds* key) { return Retrieve_Rows(key, SQL_Retrieve); }
  T_Result Retrieve_By_Filter(std::string_view filter) { return Retrieve_Rows(nullptr, filter); }
  // Builds the SELECT into Grid_Query (its lines and bound values) without running it.
  void Build_Retrieve_Sql(const O_Flds* key, std::string_view filter);
  const T_Strings& Retrieve_SQL() const { return f_query->SQL; }
  O_Query& Grid_Query() { return *f_query; }
  // Fills the grid from a query the caller opened (clear "1" empties the grid first).
  T_Result Load_From_Query(O_Query& query, T_Logic clear);
  T_Logic Fill_Retrieved_Row(int row, const O_Flds& record);

  // ---- save and delete
  T_Result Save_Normal() override;
  T_Result Delete_Normal() override;
  T_Result Delete_Deleted_Rows();
  T_Result Save_Grid_Row(int row);
  // Deletes every stored row the grid holds, by S_SERIAL (bound, in bounded chunks).
  T_Result Delete_Grid_By_Row_Key();
  // Sets the fields on every stored row of the document (by the grid's key fields).
  T_Result update_close_level(O_Flds& fields);
  // -1176 when the stored row differs from the grid's copy (another user changed it); else 0.
  T_Result Row_Data_Changed(int row);
  T_Result Data_Table_Changed();
  // Gives the grid's table a physical column for each related dictionary configured for the grid
  // (S_EXTRA_DATA_CONFIG_TBL rows of the company whose DICT_ID is the grid's full name). It alters a
  // table every user's documents live in, so only an administrator may: LOGIN_NO_PERMISSION (-1088)
  // for anyone else. 0, or the database layer's code.
  T_Result Add_Extra_Data_Columns();
  // The column specs Add_Extra_Data_Columns asks for ("FIELD;TYPE;WIDTH"), without altering anything.
  T_Strings Extra_Data_Column_Specs();

  // The form's transaction committed: the rows written by the save are stored and unchanged, the
  // deleted ones are gone. Never call it before the commit.
  void Saved_Committed();

  // ---- navigation: the cursor stops only where it may, and moving past the last filled row appends
  // one entry row.
  int Next_Tab_Col(int col);
  int Prev_Tab_Col(int col);
  int First_Row() const override;
  // "1" when the cursor moved.
  T_Logic Step_Down();
  T_Logic Step_Up();
  T_Logic Move_Down() override { return Step_Down(), '1'; }
  T_Logic Move_Up() override { return Step_Up(), '1'; }
  T_Logic Move_Next() override;
  T_Logic Move_Prev() override;
  T_Logic Move_PgUp() override;
  T_Logic Move_PgDn() override;
  T_Logic Move_Top() override;
  T_Logic Move_Bottom() override;
  void Move_Home() override;
  void Move_End() override;
  T_Logic Go_To_Location(int col, int row) override;
  void Go_To_Row(int col, int row) override;
  void After_Move() override;
  void After_Delete_Row_Hook() override;
  void Delete_Row(int row) override;
  void Force_Delete_Row(int row) override;
  void Mark_Row(int row) override;
  void unMark_Row(int row) override;
  int Is_Row_Marked(int row) const override;
  // Toggles between the designed multi-line layout and one line per row (same pixel height).
  void Switch_Grid_Line_No();
  // The first other row equal to the given one in every listed column (';'-separated); -1 when none.
  int Columns_Values_Index(std::string_view columns, int current_row);
  // The grid no longer saves: no table, no field names, nothing saved.
  void set_grid_not_save();

  // ---- toolbar: "1" makes the grid's toolbar (once) along its top edge, anything else frees it.
  using O_Custom_Grid::Has_Panel;
  void Has_Panel(T_Logic v) override;
  O_Grid_General_ToolBar* Grid_Bar() const override;
  void set_button_status(std::string_view btn_id, T_Logic status);
  void set_button_visible(std::string_view btn_id, T_Logic status);
  // The grid's language reaches its toolbar.
  using O_Custom_Grid::Language;
  void Language(T_Language language) override;

  // ---- popup menu
  // The menu a right click on the grid shows (the cursor first moves to the cell clicked): the
  // popup items that show, in the grid's language, enabled as they stand when it pops up (their
  // states as Enable_Popup_Items leaves them, less what control security denies the user). A chosen
  // item runs Popup_Item_Click. Null while the grid is designed.
  platform::PopupMenu* Shown_Popup() const { return f_shown_popup.get(); }
  // Runs the item's action, when the item is there, visible, enabled and allowed; false otherwise.
  bool Popup_Item_Click(std::string_view item_id);
  // The row-command items follow the grid's data, mode, Append and Editable (run when it pops up).
  void Enable_Popup_Items();
  // Enables an item, never one the user is not allowed.
  void Set_Popmenu_Grid(std::string_view item_id, bool enabled);
  void Set_Popmenu_Grid_show(std::string_view item_id, bool show);
  void hide_Popmenu_Grid();
  // A grid without any popup menu (a dialog's own helper grid): true drops the items and a right
  // click shows nothing; false builds the items again. Nothing when the value does not change.
  bool No_PopupMenu() const { return f_no_popup_menu; }
  void No_PopupMenu(bool none);

  // The administrator item: the grid's control-security editor, modally (administrators only).
  void Grid_Security_Click();
  // The core's activation, then the session user's control security: toolbar buttons take their
  // security action, popup items it switches off stay off.
  void Activate_Grid() override;

  // The serial keys of one delete statement at most (bounded IN lists).
  static constexpr int Delete_Chunk = 200;

 protected:
  void Build_Popup_Menu() override;
  T_Result Retrieve_Rows(const O_Flds* key, std::string_view filter);

 private:
  void Build_SQL_Parts(T_Strings& columns, T_Strings& tables);
  // "1" with the row's record in the table for the pass ('1' update, '0' insert); "0" to skip the
  // row. The pass and the row event decide only for the grid's own table; the stamp (null for
  // another table) is added after the columns.
  T_Logic Build_Row_Flds(int row, O_Table_Info* table, T_Logic pass, O_Flds& record, const O_Flds* stamp);
  T_Result Save_Row_To_Table(const O_Flds& stamp, T_Logic pass, int row);
  T_Result Write_Row_Flds(O_Table_Info* table, O_Flds& record, O_Row_Info& info);
  T_Result Report(T_Result code);

  std::unique_ptr<O_Query> f_query;
  platform::ComponentRef<O_Grid_ToolBar> f_toolbar;
  platform::ComponentRef<platform::PopupMenu> f_shown_popup;
  bool f_no_popup_menu = false;
  void Fill_Shown_Popup();
  T_Strings f_master_ctrl_list;
  T_Logic f_has_deleted_rows = '0';
  int f_org_max_lines = 0;
};

}  // namespace zyl
