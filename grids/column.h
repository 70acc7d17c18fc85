#pragma once

// O_Column: one column of the owner-drawn grid. It owns one cell per grid row (an Arabic and a Latin
// value, their old values, two hints and a small display record), a swap copy of the cells as last
// loaded, and the cells of deleted stored rows until the save removes them. It validates its cells
// (entry and exit checks, duplicates, the row key), keeps its footer total, and lays its in-place
// editor over the current cell while it has the grid's focus.
//
// Rows are numbered from 1 in every operation; the cell lists are 0-based. Rows are held by pointer
// (O_Cells_Data), so inserting or deleting a row moves pointers and never copies a cell.
//
// Invariants:
//  1. On a grid, every column holds exactly Row_Count cells; the swap copy may be shorter.
//  2. Every value the column creates for a cell carries the column's change hook; swap copies and
//     deleted cells carry none. The framework writes without notification by taking the hook off
//     around the write (Hook_Off).
//
// A column is a data control of its own (bound to a dictionary entry like any edit); it is never
// shown itself: the grid paints its cells and its editor shows the current one.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "controls/custom_control.h"
#include "dictionary/ctrl_services.h"
#include "foundation/block_pool.h"
#include "foundation/code_format.h"
#include "foundation/code_records.h"
#include "foundation/enums.h"
#include "foundation/values.h"
#include "grids/cell_editor.h"
#include "platform/ui/color.h"
#include "platform/ui/component.h"
#include "platform/ui/font.h"
#include "platform/ui/keys.h"

namespace zyl {

class O_Custom_Grid;
class O_Column;

class EInvalidGridOperation : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using T_Valid_Cell_Event = std::function<void(O_Column& col, int row, T_Logic& ok)>;
using T_Column_Value_Event = std::function<void(O_Column& col, int row)>;
using T_Column_Display_Event = std::function<void(O_Column& col, int row, O_Value& value)>;
using T_Column_Event = std::function<void(O_Column& col)>;
using T_OnInitCell = std::function<void(O_Value& value)>;
using T_Column_General_Event = std::function<void(O_Column& col, int row, T_Logic& result)>;

// Alignment kinds as the painting routines take them.
enum class T_Cell_Alignment { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };

class O_Column : public O_CustomControl, public O_Column_Services {
 public:
  explicit O_Column(platform::Component* owner);
  ~O_Column() override;

  // ---- settings of the data-control base, with a column's meaning
  void Set_Ctrl_Type() override { F_Control_Type = T_Control_Type::IS_COLUMN; }
  // Re-types the four cell lists too.
  void Data_Type(T_Data_Type type) override;
  using O_CustomControl::Data_Type;
  // Fixed ("always") modes refuse a change; the editor's mode follows; the grid re-sorts.
  void Ctrl_Mode(T_Control_Mode mode) override;
  using O_CustomControl::Ctrl_Mode;
  // The mode as designed (restored by Init_Mode).
  T_Control_Mode Start_Mode() const { return F_Org_Ctrl_Mode; }
  void Start_Mode(T_Control_Mode mode);
  // Mirrors the header, footer and cell alignments when the writing direction changes.
  void Language(T_Language language) override;
  using O_CustomControl::Language;
  O_Text Footer_Caption;
  bool Hidden() const { return Is_Hidden() == LOGIC_TRUE; }
  std::string Related_Control_Id;
  T_Logic No_Duplication = '0';
  T_Logic Clear_Row_On_Change = '1';
  T_Logic Clear_Empty_Cell = '1';
  T_Logic Multi_Dict = '0';
  // The current row's cell: entry and exit checks, reset.
  T_Logic DoPreValidate() override;
  T_Logic DoValidate() override;
  void Init_Data() override;

  // ---- placement and layout
  O_Custom_Grid* Parent_Grid() const { return f_grid; }
  // Places the column on the grid (null detaches it). A second counter column throws.
  void Place_On_Grid(O_Custom_Grid* grid);
  int Col_Width() const { return f_col_width; }
  void Col_Width(int width);
  int Width = 0;  // given by the layout
  int Left = 0;
  int Order() const { return f_order; }
  void Order(int order);
  int Line_No() const { return f_line_no; }
  void Line_No(int line);
  int Org_Order = 0;
  int Org_Line_No = 1;
  // Records the designed order and line.
  void Loaded();
  T_Logic Counter() const { return f_counter; }
  int Col_Order() const;
  T_Logic Full_Displayed() const { return Width >= f_col_width ? '1' : '0'; }

  // ---- look
  T_Logic Head_3d = '1';
  platform::Color Head_Color = platform::clBtnFace;
  platform::Font Head_Font;
  T_Logic Header_Draw = '1';
  T_Cell_Alignment Header_Alignment = T_Cell_Alignment::taLeftJustify;
  T_Logic Cell_3d = '0';
  platform::Color Cell_Color = platform::clWhite;
  platform::Font Cell_Font;
  T_Cell_Alignment Cell_Alignment = T_Cell_Alignment::taLeftJustify;
  T_Logic Footer_Draw = '0';
  T_Cell_Alignment Footer_Alignment = T_Cell_Alignment::taLeftJustify;
  T_Logic Footer_3d = '1';
  platform::Color Footer_Color = platform::clBtnFace;
  platform::Font Footer_Font;
  T_Sort_Order Sort_Order = T_Sort_Order::soNone;

  // ---- events
  T_Column_Value_Event OnCellChange;
  T_Column_General_Event On_General_Event;
  T_Valid_Cell_Event On_PreValid;
  T_Valid_Cell_Event On_Valid;
  T_Column_Display_Event On_Display;
  T_OnInitCell Init_Event;
  T_Column_Event On_Paint_Header, On_Paint_Cell, On_Paint_Footer;
  T_Number_Event On_Change_Total;
  T_Column_Value_Event OnDblClick, After_Select_Search;

  // ---- cells
  O_Cells_Data& Cells_data() { return f_cells; }
  O_Cells_Data& Swap_Cells_data() { return f_swap_cells; }
  O_Cells_Data& Deleted_Cells_data() { return f_deleted_cells; }
  O_Cells_Data& Swap_Deleted_Cells_data() { return f_swap_deleted_cells; }
  int Cells_Count() const { return f_cells.count(); }
  int Swap_Cells_Count() const { return f_swap_cells.count(); }
  int Deleted_Cells_Count() const { return f_deleted_cells.count(); }
  // The grid's current row; 1 without a grid.
  int Current_Cell() const;

  // Asked many times for every cell a grid writes or checks: a cell holding a value of the column's
  // type is answered here, the rest (no such row, a type to set first) out of line.
  O_Value& Get_Cell_Value(T_Language language, int row) final {
    if (O_Cell_Data* c = cell(row)) {
      // A single-valued cell (most are) answers without the system's first language asked.
      O_Value& v = Single_Value() != LOGIC_TRUE && Arabic_Side(language) ? c->Buffer_Arab() : c->Buffer_Latin();
      if (v.Data_Type() == F_Data_Type) return v;
    }
    return Cell_Value_Made_Ready(language, row);
  }
  O_Value& Get_Cell_Val(int row) final { return Get_Cell_Value(Language(), row); }
  O_Value& Get_Old_Value_Cell_Value(T_Language language, int row);
  std::string Get_AsText(int row) { return Get_Cell_Val(row).AsText(); }
  void Set_AsText(int row, std::string_view text) override;
  long double Get_AsNum(int row) { return Get_Cell_Val(row).AsNum(); }
  void Set_AsNum(int row, long double number);
  long long Get_AsInt(int row) { return Get_Cell_Val(row).AsInt(); }
  void Set_AsInt(int row, long long number) override;
  T_Logic Get_AsLogic(int row) { return Get_Cell_Val(row).AsLogic(); }
  void Set_AsLogic(int row, T_Logic logic);
  virtual std::string Get_AsDate(int row) { return Get_Cell_Val(row).AsDate(); }
  virtual void Set_AsDate(int row, std::string_view date);
  std::string Get_AText(int row) { return Get_Cell_Value(T_Language::ARABIC, row).AsText(); }
  void Set_AText(int row, std::string_view text);
  std::string Get_LText(int row) { return Get_Cell_Value(T_Language::LATIN, row).AsText(); }
  void Set_LText(int row, std::string_view text);
  void set_Old_Value_astext(int row, std::string_view text);
  std::string Get_Old_Value_astext(int row);
  void assign_Old_Value_Cell(int row);
  void Clear_Old_Value_Cell(int row);
  std::string Get_Swap_Cell_text(int row) const;
  long double Get_Swap_Cell_num(int row) const;
  O_Value& Get_Deleted_Cell_Value(T_Language language, int index);
  std::string Get_Cell_Hint(T_Language language, int row) const;
  void Set_Cell_Hint(T_Language language, int row, std::string_view hint);
  O_Cell_Info* Get_Cell_Info(int row) const;
  const O_Format& Get_Cell_format(int row) const;
  void Set_Cell_Changed(int row, T_Logic on_off);
  T_Logic Get_Cell_Changed(int row) const;
  void Set_Active_Cell(int row, T_Logic on_off);
  T_Logic Get_Active_Cell(int row) const;
  // Assigns V into a cell's value (hook fires when it changes).
  void Assign_Value2cell(const O_Value& value, int row);

  // ---- row maintenance (the grid core calls these)
  void Add_Empty_Cell();
  void Insert_Empty_Cell(int row);
  // Takes the row's cell out; a stored row's cell goes to the deleted list, a new row's is freed.
  void Delete_Cell(int row, T_Logic rec_exist);
  // Exchanges the cells of two rows (both languages move with their row).
  void Exchange_Cells(int a, int b);
  // Moves every cell to the positions the permutation gives: new row i holds old row order[i-1].
  void Reorder_Cells(const std::vector<int>& order);
  void Adjust_Counter(int row);
  virtual void Init_Cell(int row);
  void Init_Current_Cell() { Init_Cell(Current_Cell()); }
  void Init_Cells_Data();
  void Init_Col_Data();
  void Clear_Deleted_Buffer();
  void Swap() override;
  void Init_Swap_Value() override;

  // ---- cell dictionaries: in a multi-dictionary column every cell may name its own entry (an
  // account cell and a cost-centre cell in one column); otherwise every cell uses the column's.
  O_Dict* fixed_Dict() const { return F_Dict; }
  // The current row's cell dictionary in a multi-dictionary column, else the column's.
  O_Dict* Dictionary() const override;
  using O_CustomControl::Dictionary;
  O_Dict* Get_cell_Dict(int row);
  std::string Get_cell_Dict_Id(int row) const;
  // Names the cell's entry (resolved in the session given, else the column's, on first use).
  void Set_Cell_Dict_Id(int row, std::string_view dict_id, std::string_view session = {});
  // Gives the cell an entry the caller already holds (not owned).
  void Set_Cell_Dict(int row, O_Dict* dict);
  // Binds the column (format, mode, editor) to the cell's entry while the cell is being edited.
  void Set_Cell_Dict_Prop(int row);

  // ---- record exchange
  // Fills a row's cell from a record: by the column's field names (the table letter's alias first),
  // or from the NAME=VALUE lines of "S_PARAM" for a column stored under a master field name. A field
  // the record lacks leaves the cell as it is.
  void Fill_From_Flds(int row, const O_Flds* record);
  using O_CustomControl::Fill_From_Flds;
  // The record field that holds the cell's value of one language; null when none.
  const O_Value* Get_Cell_value_From_Flds(const O_Flds* record, T_Language language, int row) const;
  // Whether the column stores its values as NAME=VALUE lines of the "S_PARAM" field.
  bool Stored_In_Param() const;
  // Adds the row's cell to a record (the first language under the Arabic field name, the second
  // under the Latin one, or as "S_PARAM" lines); a field already present keeps its value.
  void Add_Cell_To_Flds(int row, O_Flds& record, T_Language param_language);

  // ---- comparisons and searches
  T_Logic Is_Value_Changed(int row);
  T_Logic Is_swap_Value_Changed(int row);
  T_Logic Is_Org_Value_Changed(int row);
  int Get_Text_Index(std::string_view text) const override;
  int Text_Value_Order(int row);
  int Duplicate_Index_Value(int row);
  T_Logic Duplicate_value(int row) const override;
  // While an import fills the grid row by row: the values of the rows it kept, so that the duplicate
  // check of each new row is one look-up instead of a pass over every row. `Index_Row` adds a kept
  // row; rows must not move or change while the index is on. `expected` rows are made room for at once.
  void Begin_Key_Index(std::size_t expected = 0);
  void Index_Row(int row);
  void End_Key_Index();
  virtual T_Logic Empty_Cell(int row);
  T_Logic Empty_Data() const override;
  T_Logic DoGeneral_Event(int row);
  // What a cell shows in place of its value (the text of a choice, ...), then On_Display.
  virtual void Do_Display_Data(int row, O_Value& value);
  // Whether the painter must run Do_Display_Data for the column's cells.
  virtual bool Has_Display_Step() const { return On_Display != nullptr; }
  void do_DblClick(int row);

  // ---- validation and totals
  T_Logic PreValidate_Cell(int row);
  T_Logic Cell_Can_Be_Focused(int row);
  virtual T_Logic Validate_Cell(int row);
  T_Logic force_Validate_Cell(int row);
  T_Logic Validate_all_Cells();
  T_Logic Summed() const { return f_summed; }
  void Summed(T_Logic summed);
  virtual void Calc_Summed_Value();
  void Calc_Total();
  void add2Summed_Value(long double v);
  // Recomputed, as text with the column's decimals.
  std::string Summed_Value();
  long double Summed_Number() const { return f_summed_value; }
  // The total for the footer: recomputed only after a change, so repainting a footer does not sum
  // every row of a long grid again.
  long double Footer_Total();
  void Total_Changed() { f_total_dirty = true; }
  long double Summed_swap_Value() const;

  // ---- the in-place editor
  O_Cell_Editor* Edit_Control() const { return f_editor.get(); }
  bool Has_Edit_Control() const { return f_editor != nullptr; }
  T_Logic Col_Is_Focused() const { return f_focused; }
  virtual void Place_Edit_Control();
  virtual void Refresh_Edit_Control();
  void Prepare_Edit_Control();
  void Apply_Edit_Mode();
  virtual void Copy_Value_From_Control2Cell();
  virtual void Copy_Value_From_Cell2Control(int row);
  virtual void Set_Col_Focused();
  void Set_Col_Not_Focused();
  // Esc in the cell's editor: the cell takes again the value it held when it was entered, the editor
  // shows it selected; false when the column is not being edited there or the value is unchanged.
  bool Cancel_Cell_Edit();
  void Init_Edit_Control();
  void Hide_Other_Columns_Controls();
  // F5 or the editor's own button on the current cell (the calendar of a date column).
  virtual void Do_Fire_Button() {}
  // A column whose button is its own (the date column's calendar) rather than a search.
  virtual bool Has_Own_Button() const { return false; }
  // A key pressed in the editor: offered to the grid's navigation first.
  virtual void Editor_Key_Down(std::uint16_t& key, platform::ShiftState shift);
  T_Logic Is_Tab_Stop() const;
  T_Logic Is_Cell_Tab_Stop(int row) const;
  // The background colour the painter asks for a data cell.
  platform::Color Get_Paint_Color(int row) const;

 protected:
  // Creates the kind's editor (none for a plain column).
  virtual void Create_Edit_Control() {}
  void Set_Editor(std::unique_ptr<O_Cell_Editor> editor);
  void Set_Counter() { f_counter = '1'; }
  void Set_Summed_Number(long double v) { f_summed_value = v; }
  // The initial value of a new or reset cell.
  void Initial_Value(O_Value& value);
  void Normalise_Cell_Text(int row);
  // The cell-change notification: OnCellChange, then the host's calculated controls.
  void Cell_Change_Notification(int row);
  bool Is_Number_Column() const { return Ctrl_Type() == T_Control_Type::IS_NUM_COLUMN; }
  // The language's value of a cell: the Arabic one for the system's first language unless the
  // column keeps one value.
  bool Arabic_Side(T_Language language) const;
  O_Value& Cell_Value_Made_Ready(T_Language language, int row);
  // A text column keeps one value for both languages, so that what is typed survives a language
  // switch, unless it is stored in two language fields (its own names, else its dictionary's).
  void Fix_Text_Value_Count();

 private:
  friend class O_Custom_Grid;
  std::unique_ptr<O_Cell_Data> New_Cell(int counter_row);
  void Hook_Cell(O_Cell_Data& cell);
  void Unhook_Cell(O_Cell_Data& cell);
  void Value_Changed(O_Persistent* sender);
  // The dictionary's default for a column that forces it; false when none applies.
  bool Forced_Dict_Default(O_Dict* dict, O_Value& out);
  void Row_Changed(int row);
  O_Cell_Data* cell(int row) const { return f_cells.Get_Cell_Data(row - 1); }
  bool Is_Row_Key_Column() const;
  int Row_Key_Column_Empty(int row);

  O_Custom_Grid* f_grid = nullptr;
  int f_col_width = 64;
  int f_order = 0;
  int f_line_no = 1;
  T_Logic f_counter = '0';
  T_Logic f_summed = '0';
  long double f_summed_value = 0;
  T_Logic f_focused = '0';
  // The cell's value when its editor was entered (Cancel_Cell_Edit); row 0 for none.
  int f_entry_row = 0;
  std::string f_entry_text;
  int f_last_changed_row = 1;
  bool f_total_dirty = true;  // where the change hook's search for a value starts

  O_Cells_Data f_cells;
  O_Cells_Data f_swap_cells;
  O_Cells_Data f_deleted_cells;
  O_Cells_Data f_swap_deleted_cells;
  std::unique_ptr<O_Value> f_invalid_value;
  std::unique_ptr<O_Cell_Editor> f_editor;
  // A cell's value as the duplicate check compares it (equal keys exactly when the column's format
  // calls the texts equal): the text itself where the format compares texts as they are (then
  // `made` stays unused), else its canonical form made into `made`.
  std::string_view Key_Of(std::string_view text, std::string& made) const;
  std::string_view Row_Key_Text(int row, std::string& made);
  // The index: open addressing over the keys' hashes, each slot a hash and a row (0: free), kept at
  // most half full; equal hashes are confirmed by comparing the keys. No allocation per row, one
  // probe per look-up.
  struct T_Key_Slot {
    std::uint32_t hash = 0;  // the hash's low half: a slot of 8 bytes keeps more of the index in cache
    std::int32_t row = 0;
  };
  using T_Key_Slots = std::vector<T_Key_Slot, T_Large_Allocator<T_Key_Slot>>;
  T_Key_Slots f_key_slots;
  std::size_t f_key_count = 0;
  bool f_key_index_on = false;
  // The slot holding the key (its row), or the free slot where it would go.
  T_Key_Slot& Key_Slot(std::size_t hash, std::string_view key);
  // The last look-up of a row's key: a row is checked for a repeat and then indexed, and the second
  // look-up of the same key (a cache miss in a large index) is spared while the key is unchanged.
  struct T_Last_Probe {
    int row = 0;
    bool filled = false;  // the row's check found its key not empty
    std::size_t hash = 0, slot = 0;
    std::string key;
  };
  T_Last_Probe f_last_probe;
  void Grow_Key_Index();
  // Whether the column is among the grid's row keys, for that key list and this column's id.
  mutable std::string f_key_known_for, f_key_known_id;
  mutable bool f_key_known = false, f_is_row_key = false;
};

// Takes a value's change hook off for a write the framework makes without notification.
class Hook_Off {
 public:
  explicit Hook_Off(O_Value& value) : f_value(value), f_hook(std::move(value.OnChange)) {
    value.OnChange = nullptr;
  }
  ~Hook_Off() { f_value.OnChange = std::move(f_hook); }
  Hook_Off(const Hook_Off&) = delete;
  Hook_Off& operator=(const Hook_Off&) = delete;

 private:
  O_Value& f_value;
  O_Persistent::T_Change_Event f_hook;
};

// A grid's columns in display order. It does not own them (the form does).
class O_Columns {
 public:
  int Col_Count() const { return static_cast<int>(f_items.size()); }
  // Null outside 0..count-1.
  O_Column* Get_Item(int index) const;
  // By id, else by component name: trimmed and upper-cased on both sides; null when none.
  O_Column* Get_Col(std::string_view col_id) const;
  // Position of the column whose id is exactly the text; -1 when none.
  int Get_Index(std::string_view col_id) const;
  int Index_Of(const O_Column* col) const;
  void Add(O_Column* col) { f_items.push_back(col); }
  // Inserts at the position, one further when the column there is the counter column.
  void Insert(int order, O_Column* col);
  void ReInsert(int order, O_Column* col);
  void Remove(O_Column* col);
  void Exchange(int a, int b);
  void Clear() { f_items.clear(); }
  std::vector<O_Column*>& Items() { return f_items; }
  const std::vector<O_Column*>& Items() const { return f_items; }

 private:
  std::vector<O_Column*> f_items;
};

}  // namespace zyl
