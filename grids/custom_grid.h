#pragma once

// O_Custom_Grid: the owner-drawn grid every grid of the system derives from. It is one focusable
// platform control with its own two scroll bars (the vertical one on the left for a right-to-left
// language); its columns (O_Column) hold the cells, and their in-place editors are laid over the
// current cell. This class keeps the rows (one O_Row_Info per row, plus the deleted rows that exist
// in the table), the cursor and the navigation dispatcher, the layout and the painting, and the
// focus, mouse and scroll-bar handling. Its movement operations (Move_Down, Move_Next, ...) do
// nothing here: the data-bound grid and the query grid supply them.
//
// Rows are numbered from 1; columns by their 0-based position in the column list. Row_Count is the
// cell count of column 0.
//
// Cursor state (FStable, FOld_Col/FOld_Row): a navigation command runs with FStable '0' from the
// moment its operation starts until the dispatcher has settled the cursor; FOld_Col/FOld_Row are taken
// only while FStable is '1', so nested follow-up runs keep the position from before the whole command.
//
// Painting: operations that change data set FPaint_Data_Flag, layout changes FPaint_Grid_Flag;
// Paint_If_Needed applies them. Only the rows shown in the window are ever painted, so the cost of a
// repaint depends on Height_In_Rows and the visible columns, never on the row count.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "controls/data_control.h"
#include "database/row_info.h"
#include "dictionary/ctrl_security.h"
#include "dictionary/menus.h"
#include "foundation/enums.h"
#include "foundation/values.h"
#include "grids/column.h"
#include "grids/grid_geometry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/control.h"

namespace zyl {

class O_Custom_Grid;
class O_Grid_General_ToolBar;
class O_Grid_Bar_Btn;
class O_Data_Table;
class TO_Distr_Dict_Col_Trans;
class TO_Extra_Grid_Data;
class O_Form_Services;
// The distribution form's earlier name, which the grid code still uses.
using O_Distr_Dict_Col_Trans = TO_Distr_Dict_Col_Trans;
class O_Btn_Column;

using T_Row_Event = std::function<void(int row_no, O_Custom_Grid& grid, T_Logic& ok)>;
using T_Grid_Event = std::function<void(O_Custom_Grid& grid, T_Logic& ok)>;
using T_Change_Row_Event = std::function<void(int current_row, int new_current_row, O_Custom_Grid& grid)>;
using T_Change_Col_Event =
    std::function<void(const std::string& old_id, const std::string& new_id, O_Custom_Grid& grid)>;
using T_Grid_row_Event = std::function<void(O_Custom_Grid& grid, const std::string& col_id, int row_no)>;

// What the grid asks of the data-entry form that holds it. The form engine implements it; a grid
// without a host (a dialog, a test) skips the form's steps and moves the focus through the platform
// form's tab order.
class O_Grid_Host {
 public:
  virtual ~O_Grid_Host() = default;
  // A saved column's value changed: the form's data changed.
  virtual void Data_Changed() = 0;
  // The form's foreign-key check of a cell; 0 or an error number.
  virtual T_Result Valid_Cell_Id(O_Column& column, int row) = 0;
  // Recomputes the calculated controls and columns that use the column, for the row.
  virtual void Calc_Exp_Ctrl(O_Column& column, int row) = 0;
  // Moves the focus from the grid to the next (forward) or previous control.
  virtual void Go_Next_Control_Of(O_Custom_Grid& grid, bool forward) = 0;
  // The form is clearing, closing, hidden or being destroyed.
  virtual bool Form_Is_Closing() const = 0;
  // The form's key fields (the document's key: a voucher's type and number) into the record.
  virtual void Form_Key_Flds(O_Flds& record) {}
  // The values of the form's controls that are stored on every row of the grid's table.
  virtual void Flds_Saved_With_Table(O_Flds& record) {}
  // A calculated column of the grid and the operands its expression reads (the form recalculates
  // it when one of them changes).
  virtual void Add_Calc_Operand_List(std::string_view col_id, const T_Strings& operands) {}
  // The values of the form's distribution header (the document's own cost centre, project ...): one
  // field per distribution dictionary, named by the dictionary's distribution field. Nothing when
  // the form has no such header.
  virtual void Distr_Header_Flds(O_Flds& record) {}
};

using T_Flds_Event = std::function<void(O_Flds& record)>;
using T_Row_Flds_Event = std::function<void(O_Flds& record, int row_no)>;

// The permission ids of the row commands, as popup items and toolbar buttons carry them.
inline constexpr std::string_view GRID_DELETE_ROW = "_GRID_DELETE_ROW";
inline constexpr std::string_view GRID_INSERT_ROW = "_GRID_INSERT_ROW";
inline constexpr std::string_view GRID_CLEAR = "CLEAR_GRID";

class O_Custom_Grid : public O_Control, public O_Secured_Grid {
 public:
  explicit O_Custom_Grid(platform::Component* owner);
  ~O_Custom_Grid() override;

  void Set_Ctrl_Type() override { F_Control_Type = T_Control_Type::IS_Custom_GRID; }
  bool Default_Tab_Stop() const override { return true; }
  void ID(std::string_view id) override;
  using O_Control::ID;
  // The columns, the scroll-bar side and the layout follow the language.
  void Language(T_Language language) override;
  using O_Control::Language;
  // The edited and displayed modes make the grid enabled and visible; the password mode is ignored.
  void Ctrl_Mode(T_Control_Mode mode) override;
  using O_Control::Ctrl_Mode;
  // The form's data-entry services, when the grid stands on a framework form; a host set here
  // takes their place (a dialog, a test).
  O_Grid_Host* Host = nullptr;  // not owned
  void Form_Data_Changed();
  T_Result Form_Valid_Cell_Id(O_Column& column, int row);
  void Form_Calc_Exp_Ctrl(O_Column& column, int row);
  bool Form_Is_Closing() const;
  // While an import fills the grid with many rows: the form's services are looked up once and the
  // scroll bars are set once at the end instead of for each row added.
  void Begin_Bulk_Fill();
  void End_Bulk_Fill();
  // The grid-level checks: the inherited one, then the current cell's.
  T_Logic DoPreValidate() override;
  T_Logic DoValidate() override;

  // ---- columns
  O_Columns& Cols() { return f_cols; }
  int columncount() const { return f_cols.Col_Count(); }
  O_Column* get_column(int index) const { return f_cols.Get_Item(index); }
  O_Column* get_column_by_id(std::string_view id) const { return f_cols.Get_Col(id); }
  O_Column* get_column_by_fld_name(std::string_view name) const;
  int Col_Index_Of(std::string_view id) const { return f_cols.Get_Index(id); }
  std::string Col_Id_Of(int index) const;
  // A new column of the kind, owned by the grid's owner, named and identified by the id.
  O_Column* Add_column(std::string_view col_id, T_Control_Type kind);

  // ---- rows
  // The rows as they stand (every column's cells, swap copies and deleted cells, the row states, the
  // cursor), taken out whole while an import fills the grid: a stopped import puts them back as they
  // were. Taking them leaves the grid as Init_Data does (one empty row); putting them back frees the
  // rows the grid holds then.
  struct T_Rows_Aside {
    struct T_Column_Cells {
      O_Column* Column = nullptr;
      std::vector<std::unique_ptr<O_Cell_Data>> Cells, Swap, Deleted, Swap_Deleted;
    };
    std::vector<T_Column_Cells> Columns;
    std::vector<std::unique_ptr<O_Row_Info>> Rows, Swap_Rows, Deleted_Rows;
    int Current_Row = 1, Current_Col = 0, Old_Col = 0, Old_Row = 1;
    int First_Visible_Row = 1, Last_Visible_Row = 1, First_Visible_Col = 0;
    std::set<std::string> Secured_Keys;
  };
  std::unique_ptr<T_Rows_Aside> Set_Rows_Aside();
  void Put_Rows_Back(std::unique_ptr<T_Rows_Aside> rows);
  int Row_Count() const override;
  O_Row_Info* Get_Row_Info(int row) override;
  O_Row_Info* Row_Info(int row) const;
  int Row_Info_Count() const { return f_rows_info.count(); }
  int Deleted_Row_Count() const { return f_deleted_rows_info.count(); }
  O_Row_Info* Deleted_Row_Info(int index) const;
  O_Rows_Info& Rows_Info() { return f_rows_info; }
  O_Rows_Info& Deleted_Rows_Info() { return f_deleted_rows_info; }
  bool Valid_row_Location(int row) const { return row >= 1 && row <= Row_Count(); }
  T_Logic Valid_Cell_Location(std::string_view col_id, int row) const;

  // ---- cells by column id
  O_Value& Cells(std::string_view col_id, int row);
  void Set_Cell_Value(std::string_view col_id, int row, const O_Value& value);
  std::string astext(std::string_view col_id, int row);
  void astext(std::string_view col_id, int row, std::string_view text);
  long double asnum(std::string_view col_id, int row);
  void asnum(std::string_view col_id, int row, long double number);
  std::string asdate(std::string_view col_id, int row);
  T_Logic aslogic(std::string_view col_id, int row);
  void Init_Cell(std::string_view col_id, int row);
  T_Logic Empty_Cell(std::string_view col_id, int row);
  std::string Column_Total(std::string_view col_id);

  // ---- row state
  void Set_Row_Changed(int row, T_Logic flag);
  T_Logic Get_Row_Changed(int row) const;
  void Set_Grid_Data_Not_Changed();
  T_Logic Grid_Data_Changed() const;
  void Set_Active_Row(int row, T_Logic flag);
  T_Logic Get_Active_Row(int row) const;
  T_Control_Mode Get_Row_Mode(int row) const;
  void set_Row_Mode(int row, T_Control_Mode mode);
  void Hide_row(int row);
  void show_row(int row);
  T_Logic Row_Mode_Is_Hidden(int row) const;
  T_Logic Row_Mode_Is_Stopped(int row) const;
  T_Logic Row_Can_Stopped(int row);
  T_Logic Cell_Can_Stopped(int col, int row);
  void Keep_Row_Old_Values(int row);
  void Swap() override;
  void Init_Swap_Value() override;
  T_Logic Is_row_Changed(int row);
  T_Logic Is_swap_row_Changed(int row);
  T_Logic Is_data_Changed();
  void Init_deleted_Data();
  void Clear_Deleted_Buffer();

  // ---- key columns and empty rows
  std::string Row_Key_Col_Id;
  // Whether the id is one of the ';'-separated key ids (whole ids, any case).
  T_Logic Col_In_Key_Row(std::string_view col_id) const;
  void Build_Key_Cols();
  O_Column* key_col() const;
  T_Logic Empty_Key_Row(int row);
  T_Row_Event empty_row_event;
  // Whether a row holds data. See the source for the rule without key columns.
  T_Logic Empty_Row(int row) const override;
  T_Logic Empty_Data() const override;
  int non_empty_row_count() const;
  T_Logic Has_Active_Row() const;
  T_Logic Is_grid_Has_Saved_Columns() const;

  // ---- settings
  T_Logic Append = '0';
  T_Logic Editable = '1';
  T_Logic Confirm_Exit = '0';
  T_Logic Edit_empty_row = '0';
  T_Logic f_for_show = '0';
  int Max_Entry_Lines = 0;
  int Fixed_Columns = 0;
  T_Logic F_Cell_Has_Frame = '0';
  T_Logic auto_adjust_multi_line = '0';
  T_Logic Header_Color_Forced = '1', Cells_Color_Forced = '1', Footer_Color_Forced = '1';
  platform::Color Header_Color = platform::clBtnFace;
  platform::Color Cells_Color = 0xFFFFFF;
  platform::Color Footer_Color = platform::clBtnFace;
  O_Grid_Geometry& Geometry() { return f_geo; }
  const O_Grid_Geometry& Geometry() const { return f_geo; }
  int Max_Lines() const { return f_geo.Max_Lines; }
  void Max_Lines(int n);
  int Height_In_Rows() const { return f_geo.Height_In_Rows; }
  void Height_In_Rows(int n);
  void Row_Height(int h);
  void Header_Height(int h);
  void Footer_Height(int h);
  void Line_Width(int w);
  T_Logic Footer_Draw() const { return f_geo.Footer_Draw ? '1' : '0'; }
  void Footer_Draw(T_Logic v);
  T_Logic show_title() const { return f_geo.show_title ? '1' : '0'; }
  void show_title(T_Logic v);
  T_Logic Has_Panel() const { return f_geo.Has_Panel ? '1' : '0'; }
  // The data-bound grid makes or frees its toolbar.
  virtual void Has_Panel(T_Logic v);

  // ---- events
  T_Grid_Event Before_Clear_Data;
  T_Row_Event Before_Delete_Row, On_Delete_Row, On_Insert_Row, On_Append_Row, after_add_Row, On_Row_DblClick;
  T_Change_Row_Event On_Change_Row;
  T_Change_Col_Event On_Change_Col;
  T_Column_Event On_Header_DblClick;
  T_Grid_row_Event onclick_event, on_select_row_event;
  std::function<void(O_Custom_Grid&)> OnStart;

  // ---- row operations
  int Add_Empty_Row();
  int Get_New_Row() override;
  T_Logic Can_Append_Row();
  int Insert_Empty_Row(int row);
  int force_Insert_Empty_Row(int row);
  void Insert_Current_Row_By_Key();
  void Insert_Current_Row();
  virtual void Delete_Row(int row);
  virtual void Force_Delete_Row(int row);
  void Delete_Current_Row_By_Key();
  void Delete_Current_Row();
  void Delete_Rows_data();
  void Delete_grid_data();
  void Clear_grid_data();
  void Remove_Empty_Rows();
  void Clear_Row_From_Col(int col, int row);
  void Clear_Row(int row) { Clear_Row_From_Col(0, row); }
  void Init_Data() override;
  void Swap_Rows_Location(int a, int b);
  void Init_Row_Info(int row);
  void Delete_Row_Info(int row, T_Logic exists);
  // The popup item (or toolbar button) of that id may be used: absent, or not switched off for the
  // user by control security.
  bool Popup_Item_Allowed(std::string_view item_id) const;
  // Reads which row-command items control security switched off (run after it was applied).
  void Take_Popup_Security();
  O_PopupMenu* Popup_Menu() const override { return f_popup.get(); }
  O_Grid_General_ToolBar_Services* ToolBar() const override;
  // The grid's toolbar; null without one (only the data-bound grid has one).
  virtual O_Grid_General_ToolBar* Grid_Bar() const { return nullptr; }
  // A button at the end of (or at `order` in) the toolbar; nothing and null without a toolbar.
  O_Grid_Bar_Btn* add_panel_Btn(std::string_view btn_id, std::string_view arabic_hint, std::function<void()> click,
                                std::string_view short_key, std::string_view res_id, std::string_view latin_hint);
  O_Grid_Bar_Btn* Insert_panel_Btn(std::string_view btn_id, std::string_view arabic_hint,
                                   std::function<void()> click, int order, std::string_view short_key,
                                   std::string_view res_id, std::string_view latin_hint);
  void set_panel_Btn_visible(std::string_view btn_id, bool on);
  // The actions of the toolbar buttons and popup items that belong to later features: the
  // extra-data form of the current row, the search in the grid, the columns dialog. The program's
  // start-up installs what exists (Set_Grid_Feature_Service); without it they do nothing.
  virtual void Extra_Grid_data_Click_Event();
  virtual void Search_In_Grid();
  virtual void Set_Columns_Fields();
  // The events around an import from a file: each starts with "1"; "0" before it stops the import.
  using T_Load_File_Event = std::function<void(O_Custom_Grid& grid, T_Logic& go_on)>;
  T_Load_File_Event before_load_from_file, after_load_from_file;
  T_Logic do_before_load_from_file();
  T_Logic do_after_load_from_file();
  // The form's focused control validated even when its value did not change; "1" off a form.
  T_Logic force_valid_current_form_control();
  std::string session_id() const override { return O_Control::session_id(); }
  std::string Grid_Full_Name() const override;

  // ---- retrieve, save and delete: the fixed road with its events; the data-bound grid supplies
  // the database work (Retrieve_Normal, Save_Normal, Delete_Normal). Results are 0 or an error code.
  T_Grid_Event Before_Retrieve, After_Retrieve, On_Retrieve;
  T_Grid_Event Before_Save, On_Save, After_Save;
  T_Grid_Event Before_Delete, On_Delete, After_Delete;
  T_Row_Event On_Retrieve_Row, After_Retrieve_Row;
  T_Flds_Event Key_Flds_Event, Saved_Flds_Event;
  T_Row_Flds_Event Saved_Row_Flds_Event;
  std::string Retrieve_SQL_Order;
  T_Logic no_saved2table = '0';
  T_Result Retrieve_Grid();
  T_Result Save_Grid();
  T_Result Delete_Grid();
  virtual T_Result Retrieve_Normal(const O_Flds* key) { return 0; }
  virtual T_Result Save_Normal() { return 0; }
  virtual T_Result Delete_Normal() { return 0; }
  // The document's key fields: the event's, else the form's.
  std::unique_ptr<O_Flds> Key_Flds();
  // The fields stamped on every saved row: the event's, the form's saved-with-table values, the key.
  std::unique_ptr<O_Flds> Get_Saved_Flds();
  void do_Saved_Row_Flds_Event(int row, O_Flds& record);

  // ---- rows as records
  // The row's fields by the columns' field names (saved columns only with saved_only "1"); null for
  // an invalid row.
  std::unique_ptr<O_Flds> Row2Flds(int row, T_Logic saved_only);
  // One field per column named by the column's id, with the cell in the grid's language.
  std::unique_ptr<O_Flds> Columns2Flds(int row);
  // A record holding a non-blank "S_SERIAL" makes the row a stored one with that key (0); else -1.
  T_Result set_row_exist_by_flds(int row, const O_Flds& record);
  // Fills the row's cells from a record and takes them as unchanged.
  // With unsaved_slaves "1" the unsaved slave columns are then filled from their masters' records.
  T_Result Fill_Row_From_Flds(int row, const O_Flds& record, T_Logic unsaved_slaves = LOGIC_FALSE);
  // -1110 when the record holds a code of a secured dictionary the user may not see; else 0.
  T_Result Check_Secured_Row(int row, const O_Flds& record);
  // A row that holds a code the user may not see: it stays (a save writes the document whole) but
  // inactive, its cells are shown masked and it is left out of copies (Columns2Flds).
  void Secure_Row(int row);
  bool Row_Is_Secured(int row) const;
  // -1192 (with a message) when some column is saved and the grid has no table definition.
  T_Result Check_Grid_saved_Data();
  // The table a saved column writes to: its own table definition when it stores into another table
  // (Other_Table "1") and that definition differs from the grid's; else the grid's table.
  O_Table_Info* Column_Save_Table(const O_Column& column);
  // The distinct other tables the saved columns write to, collected before every save and load.
  std::vector<O_Table_Info*> Extra_Master_Tables_Info;
  void Fill_Extra_Master_Tables();
  // The first other row equal to the row in every listed column (';'-separated ids; texts compared
  // upper-cased, a text of zeros as empty); -1 when none.
  int Same_Values_Row(std::string_view col_ids, int row);
  // -1130 when another row equals the row in every listed column; else 0.
  T_Result Duplicate_Columns_Values(std::string_view col_ids, int row);
  // The first row whose listed columns hold the listed values; -1 when none.
  int Get_Columns_Index(std::string_view col_ids, std::string_view values);
  int search_for_row(std::string_view col_ids, std::string_view values) {
    return Get_Columns_Index(col_ids, values);
  }
  // The column's sum over the rows whose filter columns hold exactly the filter values.
  long double get_column_sum(std::string_view col_id, std::string_view filter_ids, std::string_view filter_values);

  // ---- what the form engine attaches while it sets the form up
  // Every column bound to a combo dictionary without a main control gets its companion combo
  // column; the number of companions made.
  int Create_Main_Columns();
  // Every number column parses its expression (a calculated column tells the form its operands);
  // columns shown through a companion take the companion's field names.
  void Adjust_Main_Columns();
  // Every column with a main column takes, row by row, the main column's text.
  void Copy_Main_Columns_Data();

  // ---- distribution of rows over further dictionaries (grid_distr.h)
  T_Logic Use_Distr = '0';
  // The module whose distribution dictionaries the rows use: this when set, else the form's owner
  // module, else the grid's module.
  std::string Distr_Module_Id;
  std::string Distr_Module() const;
  // Run by the form's setup: the module's distribution columns join the grid's table, the dialog
  // is made once with its columns and edits, the button column follows. The dialog's edit count
  // (0 at design time).
  int Create_Dict_Distr_Data();
  // With edits in the dialog, the button column (made on first need) is shown and captioned
  // "Distr" / "توزيع" (+ "-Add" / "-إضافة" for related dictionaries); without, it stays hidden.
  void Adjust_Distr_Btn();
  // The dialog for the row (nothing without one).
  void Distr_Btn_Click(int row);
  // A validated key brought its record: every empty distribution cell of the row takes the
  // record's value of its field. A filled cell is never overwritten.
  void Fill_Distr_Grid_Flds(int row, const O_Flds& record);
  O_Distr_Dict_Col_Trans* Distr_Form() const;
  O_Btn_Column* Distr_Btn() const;
  // The dialog's columns; empty without a dialog.
  std::vector<O_Column*> Distr_Columns() const;

  // ---- extra columns from the records of a column's dictionary (grid_extra_cols.h)
  // "1" when the company has a stored choice of such fields for this grid of its form.
  T_Logic Has_Added_Columns_Data() const;
  // Run by the form's setup: with a stored choice, the extra-data form (made once) builds its
  // display controls and the grid's hidden columns: "1"; without, a form it had is freed: "0".
  T_Logic Create_Extra_Grid_Data_Form();
  TO_Extra_Grid_Data* Extra_Grid_Data_Form() const;

  // ---- master and slave columns: a slave names its master in Master_Ctrl_ID and the field it
  // takes from the master's record in its master field names.
  bool Is_Slave_Of(const O_Column& slave, const O_Column& master) const;
  // Reads the master cell's record (its dictionary's row, else its master table's) and fills the
  // slaves from it (the unsaved ones only unless all is "1"); the read's code (0 when nothing was
  // read).
  T_Result Fill_Slaves_From_Master(O_Column& master, int row, T_Logic all);
  T_Result Fill_Columns_By_Master_Column(O_Column& master, int row) {
    return Fill_Slaves_From_Master(master, row, LOGIC_TRUE);
  }
  T_Result Fill_Non_Saved_Columns_By_Master_Column(O_Column& master, int row) {
    return Fill_Slaves_From_Master(master, row, LOGIC_FALSE);
  }
  // Reads the master's row for one slave; a failed read empties the slave's cell. A missing
  // master, master table or master field name goes to the developer trace only.
  void Fill_Slave_Column_By_Master_Column(O_Column& slave, int row);
  // Every slave of the sender is emptied and filled from the record.
  void Fill_Related_Columns(O_Column& sender, int row, const O_Flds& record);
  // Every column takes the record's field of its master field names.
  void Fill_Columns_Direct(int row, const O_Flds& record);

  // ---- rows to and from an in-memory table (one column per grid column, by component name,
  // and "ROW_TYPE" naming the grid); the number of rows copied. Secured rows are never copied out.
  int copy_grid2data_table(O_Data_Table& table);
  // Only the table's rows of this grid; the rows come in unchanged (new rows of the grid).
  int copy_data_table2grid(O_Data_Table& table);

  // ---- cursor and navigation
  int Current_Row();
  void Current_Row(int row) { Go_To_Location(f_current_col, row); }
  int Current_Col() const { return f_current_col; }
  std::string Current_Col_Id() const;
  void Current_Col_Id(std::string_view id) { Go_To(id, Current_Row()); }
  O_Column* Current_Column() const { return get_column(f_current_col); }
  virtual int First_Row() const { return 1; }
  int First_Tab_Col() const;
  int Last_Tab_Col() const;
  void Move_Current_Row(int row);
  int Next_Active_Row(int row) const;
  void Set_Current_Col(int col);
  virtual T_Logic Go_To_Location(int col, int row);
  T_Logic Go_To(std::string_view col_id, int row);
  int get_editable_row(int row, int step) const;
  T_Logic Go_To_next_Location(int col, int row);
  T_Logic Go_To_prev_Location(int col, int row);
  virtual void Go_To_Row(int col, int row) {}
  T_Logic Out() const { return f_in_grid != '1' ? '1' : '0'; }
  void Go_In();
  void Go_Out() { f_in_grid = '0'; }
  T_Logic Hit_Top() const { return f_hit_top; }
  T_Logic Hit_Bottom() const { return f_hit_bottom; }
  T_Logic Stable() const { return f_stable; }
  int Handle_The_Key(std::uint16_t key, platform::ShiftState shift);
  void Move(T_Key_Action action);
  virtual T_Logic Do_Key_Action(T_Key_Action action, bool skip_validation);
  void PageUp() { Move(T_Key_Action::kaPGUP); }
  void PageDown() { Move(T_Key_Action::kaPGDN); }
  virtual T_Logic Move_Down() { return '1'; }
  virtual T_Logic Move_Up() { return '1'; }
  virtual T_Logic Move_Next() { return '1'; }
  virtual T_Logic Move_Prev() { return '1'; }
  virtual T_Logic Move_PgUp() { return '1'; }
  virtual T_Logic Move_PgDn() { return '1'; }
  virtual T_Logic Move_Top() { return '1'; }
  virtual T_Logic Move_Bottom() { return '1'; }
  virtual void Move_Home() {}
  virtual void Move_End() {}
  virtual void Mark_Row(int row) {}
  virtual void unMark_Row(int row) {}
  virtual int Is_Row_Marked(int row) const { return -1; }
  // The current column's search and definition form (grid_search.cpp).
  void Fire_Click_Button() override;
  void Fire_Form() override;
  // What a cell shows: the value as the column formats it (numbers with their decimals, dates in the
  // column's layout), "*****" on a row the user may not see.
  std::string Cell_Display_Text(const O_Column& column, int row);
  virtual void After_Move() {}
  virtual void After_Delete_Row_Hook() {}
  T_Logic PreValid_Cell(std::string_view col_id, int row);
  T_Logic Valid_Cell(std::string_view col_id, int row);
  T_Logic Valid_Current_Cell();
  T_Logic Validate_row(int row);
  void Display_Related_Form_Controls(int row) {}

  // ---- layout and painting
  void Adjust_Grid();
  void Sort_Columns();
  void Sort_Data_By_Column(O_Column& column, T_Sort_Order order);
  int Fixed_Col_Count() const;
  int First_Visible_Row() const { return f_first_visible_row; }
  void First_Visible_Row(int row);
  int Last_Visible_Row() const { return f_last_visible_row; }
  void Set_Last_Visible_Row(int row);
  int First_Visible_Col() const { return f_first_visible_col; }
  int Last_Visible_Col() const { return f_last_visible_col; }
  void Set_First_Visible_Col(int col);
  void Set_Last_Visible_Col(int col);
  bool Grid_Scroll_Horizontal() const { return f_scroll_horizontal; }
  int Visible_Row_Order(int row) const;
  int Data_Row_Of(int k) const;
  int Get_data_Cell_Top(const O_Column& column, int row) const;
  int Get_Header_Top(const O_Column& column) const { return f_geo.Get_Header_Top(column.Line_No()); }
  platform::Rect Header_Rect(const O_Column& column) const;
  int Line_Columns_Width(int line) const;
  void Adjust_Height();
  void Set_adjust_Width(int width);
  void Set_Scroll_Ranges();
  void Adjust_ScrollIng();
  void Paint_If_Needed();
  void Request_Data_Paint() { f_paint_data = '1'; }
  void Request_Grid_Paint() { f_paint_grid = '1'; }
  void Paint_Row(int row);
  void Paint_Cell(const O_Column& column, int row);
  void Paint_Footer(const O_Column& column);
  void Paint_Header(const O_Column& column);
  void Set_Cell_Color(O_Column& column, int row, platform::Color color);
  void Set_row_Color(int row, platform::Color color);
  // Paints the whole grid on the canvas (what a window paint does).
  void Paint_Grid(platform::Canvas& canvas);
  // Painting counters for tests and the benchmark: cells painted by the last Paint_Grid.
  int Last_Painted_Cells() const { return f_painted_cells; }

  // ---- focus, mouse, scroll bars
  T_Logic Cell_At(int x, int y, int& row, int& col) const;
  O_Column* Header_Col_At(int x, int y) const;
  void Mouse_Click(int x, int y);
  void Resize_Column(O_Column& column, int x);
  // A press on a header's edge started a column resize (until the button is released).
  bool Mouse_Sizing() const { return f_mouse_sizing; }
  virtual void Activate_Grid();
  void Unfocus_Columns();
  // Whether the control is the grid or lies inside it (an editor or the editor's inner box).
  bool Holds_Focus(const platform::WinControl* active) const;

  // platform hooks
  void paint(platform::Canvas& canvas) override;
  void key_down(std::uint16_t& key, platform::ShiftState shift) override;
  bool do_enter() override;
  bool do_exit() override;
  void mouse_down(platform::MouseButton button, platform::ShiftState shift, int x, int y) override;
  void mouse_up(platform::MouseButton button, platform::ShiftState shift, int x, int y) override;
  void scroll(platform::ScrollBarKind kind, platform::ScrollCode code, int pos) override;
  void dbl_click() override {}

  // Offers keys typed in a column's editor to the grid first (the editors call it).
  void Editor_Key_Down(std::uint16_t& key, platform::ShiftState shift);
  // Esc in the current cell's editor: its edit undone (O_Column::Cancel_Cell_Edit); false when
  // nothing was being edited, so that Esc does what it does on the form.
  bool Cancel_Cell_Edit();
  // The grid moves the keyboard focus to a column's editor; the grid does not count as left.
  bool Focus_Editor(O_Cell_Editor& editor);
  // An editor about to hide while it holds the focus hands it to the grid itself, so that the
  // platform does not pass it on to the next control of the form while the cursor moves on.
  void Keep_Focus_From(O_Cell_Editor& editor);
  // An editor gains or loses the focus from or to a control outside the grid.
  bool Editor_Enter();
  bool Editor_Exit();

 protected:
  void bounds_changed() override;
  // Adds the grid's row-command items to its popup menu.
  virtual void Build_Popup_Menu();
  bool Is_Search_Grid() const { return Ctrl_Type() == T_Control_Type::IS_SEARCH_GRID; }
  void Layout_From_First_Col();
  void Layout_From_Last_Col();
  void Align_Line_Columns();
  void Place_Fixed_Columns();
  void Adjust_Horizontal_Scroll();
  void Paint_Col(platform::Canvas& canvas, const O_Column& column);
  void Paint_Col_Header(platform::Canvas& canvas, const O_Column& column);
  void Paint_Col_visible_Cell(platform::Canvas& canvas, const O_Column& column, int order);
  void Paint_Col_Footer(platform::Canvas& canvas, const O_Column& column);
  void Leave_Grid(bool forward);
  // Empties every list (rows, swap copies, deleted rows) to one new empty row; nothing is recorded as
  // deleted, so a following save deletes nothing.
  void Reset_Rows();
  // The cell lists, row infos and counters of a delete, without the permission check.
  void Do_Force_Delete_Row(int row);
  // The rows the running save wrote (or, with an On_Save handler, handed to it): only these count
  // as stored once the form's transaction commits. Emptied when a save starts.
  std::vector<const O_Row_Info*> f_rows_written;
  // Whether the running save deleted the deleted rows.
  bool f_deletes_written = false;
  void Row_Written(int row);

  int f_current_col = 0;
  int f_current_row = 1;
  int f_old_col = 0;
  int f_old_row = 1;
  T_Logic f_stable = '1';
  T_Logic f_hit_top = '1';
  T_Logic f_hit_bottom = '0';
  T_Logic f_in_grid = '0';
  bool f_moving = false;

 private:
  friend class O_Column;
  bool f_bulk_fill = false;
  O_Form_Services* f_bulk_form = nullptr;  // the form found when the bulk fill began
  std::string f_bulk_user;                 // and the session's user, whom each new row's serial names
  // The slave's cell takes the record's fields of its master field names.
  void Fill_Slave_From_Record(O_Column& slave, int row, const O_Flds& record);
  void Insert_Column(O_Column* col);
  void Remove_Column(O_Column* col);
  void Column_Dying(O_Column* col);
  bool Hidden_Row(int row) const { return Row_Mode_Is_Hidden(row) == '1'; }
  platform::Rect Visible_Cell_Rect(const O_Column& column, int order) const;

  O_Columns f_cols;
  O_Columns f_key_cols;
  O_Rows_Info f_rows_info;
  O_Rows_Info f_swap_rows_info;
  O_Rows_Info f_deleted_rows_info;
  O_Grid_Geometry f_geo;
  int f_first_visible_row = 1;
  int f_last_visible_row = 1;
  int f_first_visible_col = 0;
  int f_last_visible_col = 0;
  int f_min_last_visible_col = 0;
  int f_fixed_width = 0;
  bool f_scroll_horizontal = false;
  T_Logic f_paint_grid = '0';
  T_Logic f_paint_data = '0';
  int f_painted_cells = 0;
  bool f_mouse_sizing = false;
  O_Column* f_accessed_col = nullptr;
  std::unique_ptr<O_PopupMenu> f_popup;
  std::unique_ptr<O_Value> f_unknown_value;
  std::string f_key_cols_text;
  bool f_internal_focus = false;
  bool f_adjusting_height = false;
  bool Grid_Enter();
  bool Grid_Exit();
  // Stores a height or width of the layout when it changes, re-fits the height and repaints.
  void Change_Measure(int& measure, int value);
  platform::ComponentRef<O_Distr_Dict_Col_Trans> f_distr_form;
  platform::ComponentRef<O_Btn_Column> f_distr_btn;
  platform::ComponentRef<TO_Extra_Grid_Data> f_extra_form;
  std::set<std::string> f_denied_items;
  std::set<std::string> f_secured_keys;  // row keys of the secured rows
};

}  // namespace zyl
