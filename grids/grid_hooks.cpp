// What the form engine attaches to a grid while it sets a form up: the toolbar's buttons, the
// companion combo columns and the calculated columns; how slave columns follow the record of their
// master column; and how rows travel to and from an in-memory table.

#include <memory>
#include <string>

#include "database/data_table.h"
#include "database/fields.h"
#include "database/records.h"
#include "dictionary/code_lookups.h"
#include "dictionary/dict_entry.h"
#include "foundation/globals.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "grids/column_kinds.h"
#include "grids/combo_column.h"
#include "grids/custom_grid.h"
#include "grids/grid_search_form.h"
#include "grids/grid_toolbar.h"
#include "platform/ui/application.h"
#include "platform/ui/modal_host.h"

namespace zyl {

// ---------------------------------------------------------------------------------------------
// Toolbar

O_Grid_General_ToolBar_Services* O_Custom_Grid::ToolBar() const { return Grid_Bar(); }

O_Grid_Bar_Btn* O_Custom_Grid::add_panel_Btn(std::string_view btn_id, std::string_view arabic_hint,
                                             std::function<void()> click, std::string_view short_key,
                                             std::string_view res_id, std::string_view latin_hint) {
  return Insert_panel_Btn(btn_id, arabic_hint, std::move(click), -1, short_key, res_id, latin_hint);
}

// Null when the grid has no toolbar; the click handler is then dropped, so a caller that goes on
// to use the button must test for it.
O_Grid_Bar_Btn* O_Custom_Grid::Insert_panel_Btn(std::string_view btn_id, std::string_view arabic_hint,
                                                std::function<void()> click, int order, std::string_view short_key,
                                                std::string_view res_id, std::string_view latin_hint) {
  O_Grid_General_ToolBar* bar = Grid_Bar();
  if (bar == nullptr) return nullptr;
  return bar->Insert_Btn(btn_id, arabic_hint, std::move(click), order, short_key, res_id, latin_hint);
}

void O_Custom_Grid::set_panel_Btn_visible(std::string_view btn_id, bool on) {
  O_Grid_General_ToolBar* bar = Grid_Bar();
  if (bar == nullptr) return;
  if (on)
    bar->Show_Button(btn_id);
  else
    bar->Hide_Button(btn_id);
}

// The search in the grid; the extra-data form and the columns dialog are in grid_extra_cols.cpp.
void O_Custom_Grid::Search_In_Grid() {
  O_Column* column = Current_Column();
  if (column == nullptr) return;
  TSearch_in_Grid form(nullptr, *this);
  form.Column(column);
  platform::Application::instance().modal_host().run_modal(form);
  // Focus goes back to the grid once the modal run has returned.
  set_focus();
}

// ---------------------------------------------------------------------------------------------
// Companion and calculated columns

namespace {
bool Combo_Dict(const O_Column& c) {
  const O_Dict* dict = c.fixed_Dict();
  return dict != nullptr && dict->Ctrl_Type == T_Control_Type::IS_COMBO;
}
}  // namespace

// Passes over combo columns, columns that already are companions (they have a main control) and
// columns without a combo dictionary, so companions never get companions of their own.
int O_Custom_Grid::Create_Main_Columns() {
  // The list changes while companions are added: walk a copy.
  const std::vector<O_Column*> columns = f_cols.Items();
  int made = 0;
  for (O_Column* c : columns) {
    if (c->Ctrl_Type() == T_Control_Type::IS_COMBO_COLUMN || c->Main_Control() != nullptr || !Combo_Dict(*c))
      continue;
    // Looked up before the call, because afterwards a companion that was already there could not
    // be told from a new one. For a column named "cust" the name sought is "CUST_CLIENT"; running
    // this method again doesn't count it twice.
    const bool existed = f_cols.Get_Col(Upper_Text(Trim_Text(c->name())) + "_CLIENT") != nullptr;
    if (Create_Client_Combo_Column(*c) != nullptr && !existed) ++made;
  }
  return made;
}

// Re-parses the expression of each number column and hands its operands to the host, if there is
// one. Companions copy the field names of their main control as they stand now, so this belongs
// after those names are set.
void O_Custom_Grid::Adjust_Main_Columns() {
  for (O_Column* c : f_cols.Items()) {
    if (auto* number = dynamic_cast<O_Num_Column*>(c)) {
      number->Set_Parse_Exp();
      if (number->Parse_Exp() != nullptr && Host != nullptr)
        Host->Add_Calc_Operand_List(number->ID(), number->Parse_Exp()->Operand_List());
    }
    if (O_CustomControl* main = c->Main_Control()) {
      c->Fld_Name_Arab(main->Fld_Name_Arab());
      c->Fld_Name_Latin(main->Fld_Name_Latin());
    }
  }
}

void O_Custom_Grid::Copy_Main_Columns_Data() {
  for (O_Column* c : f_cols.Items()) {
    // A main control need not be a column; those that aren't have no cells by row to copy and are
    // passed over.
    auto* main = dynamic_cast<O_Column*>(c->Main_Control());
    if (main == nullptr) continue;
    for (int row = 1; row <= Row_Count(); ++row) c->Set_AsText(row, main->Get_AsText(row));
  }
}

// ---------------------------------------------------------------------------------------------
// Master and slave columns

bool O_Custom_Grid::Is_Slave_Of(const O_Column& slave, const O_Column& master) const {
  // A column is never its own slave, even if its master id names itself. Otherwise the trimmed,
  // upper-case id may match either the master's ID or its name, so " cust" finds "CUST".
  if (&slave == &master || slave.Master_Ctrl_ID().empty()) return false;
  const std::string id = Upper_Text(Trim_Text(slave.Master_Ctrl_ID()));
  return id == Upper_Text(Trim_Text(master.ID())) || id == Upper_Text(Trim_Text(master.name()));
}

// Copies the record's fields into one slave cell. A row beyond the cells is ignored, and an unset
// field name or a field the record lacks leaves the cell's value as it was; a caller that wants
// the old value gone must call Init_Cell first.
void O_Custom_Grid::Fill_Slave_From_Record(O_Column& slave, int row, const O_Flds& record) {
  if (row < 1 || row > slave.Cells_Count()) return;
  auto take = [&](T_Language language, const std::string& field) {
    if (field.empty()) return;
    if (const O_Fld* f = record.Fld_Is_Exist(field)) slave.Get_Cell_Value(language, row).Assign_Value(&f->Value());
  };
  // A single-value column takes just the first language's field. For the others the first language
  // is written last.
  if (slave.Single_Value() != LOGIC_TRUE) take(Get_Lang2(), slave.Master_FldName_Latin());
  take(Get_Lang1(), slave.Master_FldName_Arab());
}

// Reads the master's record once and spreads it over its slaves in the row. The cell's dictionary
// is the preferred source; without one, the master's table is read by its master field. If neither
// can supply a record, it stays empty and the result is still 0. A master that isn't text, or an
// invalid row, also returns 0 and changes nothing.
T_Result O_Custom_Grid::Fill_Slaves_From_Master(O_Column& master, int row, T_Logic all) {
  if (master.Data_Type() != T_Data_Type::IS_TEXT || !Valid_row_Location(row)) return 0;
  const std::string code = master.Get_AsText(row);
  O_Flds record;
  T_Result result = 0;
  if (O_Dict* dict = master.Get_cell_Dict(row)) {
    if (dict->Table_Info() != nullptr)
      result = read_dict_code_row_filtered(dict, code, "", master.F_Disable_Prefix, record);
  } else if (O_Table_Info* table = master.Master_Table_Info();
             table != nullptr && !master.Master_FldName().empty()) {
    O_Flds key;
    key.Add_Fld(master.Master_FldName(), master.Get_Cell_Val(row));
    result = Read_Rec_Info(master.session_id(), table, &key, "", &record);
  }
  // Leaves before hints and slaves are touched, so after a failed read the row still shows its
  // earlier values.
  if (result != 0) return result;
  if (const O_Dict* dict = master.Get_cell_Dict(row)) {
    std::string aname, lname;
    get_dict_row_names(dict, record, aname, lname);
    master.Set_Cell_Hint(T_Language::ARABIC, row, aname);
    master.Set_Cell_Hint(T_Language::LATIN, row, lname);
  }
  for (O_Column* c : f_cols.Items()) {
    // Unless all is asked for, slaves that are saved to disk keep their own value and the rest are
    // refilled from the master.
    if (!Is_Slave_Of(*c, master) || (all != LOGIC_TRUE && c->F_Saved2Disk)) continue;
    Fill_Slave_From_Record(*c, row, record);
    Paint_Cell(*c, row);
  }
  return 0;
}

// The opposite direction to Fill_Slaves_From_Master: one slave looks up its master and reads the
// record for itself. A missing master, table or key field is traced and leaves the cell unchanged.
void O_Custom_Grid::Fill_Slave_Column_By_Master_Column(O_Column& slave, int row) {
  if (slave.Master_Ctrl_ID().empty() || !Valid_row_Location(row)) return;
  O_Column* master = get_column_by_id(slave.Master_Ctrl_ID());
  const std::string form = owner() != nullptr ? owner()->name() : std::string();
  if (master == nullptr) {
    Trace_Msg("Master_Col_Id Property of Column : " + slave.name() + " has value : " + slave.Master_Ctrl_ID() +
              " is not exist in grid : " + name() + " in Form : " + form);
    return;
  }
  O_Table_Info* table = master->Master_Table_Info();
  if (table == nullptr) {
    Trace_Msg("Error .. Try to fill slave column from master column <" + master->name() +
              "> which has no master_Table_Info");
    return;
  }
  O_Dict* dict = master->Get_cell_Dict(row);
  // A dictionary builds the key itself, so the master field name matters just when the cell has
  // none.
  if (dict == nullptr && master->Master_FldName().empty()) {
    Trace_Msg("Error .. Try to fill slave column from master column <" + master->name() +
              "> which has no master_Fld_Name");
    return;
  }
  std::unique_ptr<O_Flds> key;
  if (dict != nullptr) {
    key = dict->Key_Flds(master->Get_AsText(row));
  } else {
    key = std::make_unique<O_Flds>();
    key->Add_Fld(master->Master_FldName(), master->Get_Cell_Val(row));
  }
  O_Flds record;
  if (Read_Rec_Info(master->session_id(), table, key.get(), "", &record) != 0) {
    // Here a failed read resets the cell, so the slave does not go on showing data of an earlier
    // master code.
    slave.Init_Cell(row);
    return;
  }
  Fill_Slave_From_Record(slave, row, record);
}

// For a caller that already holds the master's record, so nothing is read. Each slave is reset
// first; a field absent from the record then leaves the initial value, not the previous one. The
// row must exist, since Init_Cell runs before the range check in Fill_Slave_From_Record.
void O_Custom_Grid::Fill_Related_Columns(O_Column& sender, int row, const O_Flds& record) {
  for (O_Column* c : f_cols.Items()) {
    if (!Is_Slave_Of(*c, sender)) continue;
    c->Init_Cell(row);
    Fill_Slave_From_Record(*c, row, record);
  }
}

// Makes no master test: any column whose master field names occur in the record is filled,
// whichever master it belongs to.
void O_Custom_Grid::Fill_Columns_Direct(int row, const O_Flds& record) {
  for (O_Column* c : f_cols.Items()) Fill_Slave_From_Record(*c, row, record);
}

// ---------------------------------------------------------------------------------------------
// In-memory table exchange

int O_Custom_Grid::copy_grid2data_table(O_Data_Table& table) {
  const std::string grid_name = name();
  int copied = 0;
  for (int row = 1; row <= Row_Count(); ++row) {
    // Empty and secured rows stay out of the table and out of the returned count.
    if (Empty_Row(row) == LOGIC_TRUE || Row_Is_Secured(row)) continue;
    // Table rows are addressed from 0, grid rows from 1: the first row added is written at 0.
    const int target = table.Add_Empty_Row() - 1;
    // Tags the row with its grid, so that one table can hold rows of several grids and
    // copy_data_table2grid can pick out its own.
    table.Set_Text("ROW_TYPE", target, grid_name);
    for (O_Column* c : f_cols.Items()) {
      const std::string id = Upper_Text(c->name());
      // Numbers travel as numbers, everything else as text, and in the grid's current language
      // alone; the other language's value is not carried.
      if (c->Data_Type() == T_Data_Type::IS_NUMBER)
        table.Set_Num(id, target, c->Get_Cell_Value(Language(), row).AsNum());
      else
        table.Set_Text(id, target, c->Get_Cell_Value(Language(), row).AsText());
    }
    ++copied;
  }
  return copied;
}

// Adds to the rows the grid already has, since nothing is emptied first. Both directions use the
// current language, so it should be the same for the copy out and the copy back.
int O_Custom_Grid::copy_data_table2grid(O_Data_Table& table) {
  const std::string grid_name = name();
  int copied = 0;
  for (int t = 0; t < table.Rows_Count(); ++t) {
    if (table.Get_Cell_AsText("ROW_TYPE", t) != grid_name) continue;
    const int row = Get_New_Row();
    // The grid gave no further row, so the remaining table rows are left; the count returned tells
    // how many were taken.
    if (row < 1) break;
    for (int k = 0; k < table.Columns_Count(); ++k) {
      const O_Data_Column* column = table.Get_Column_Item(k);
      if (column == nullptr || column->Id == "ROW_TYPE") continue;
      O_Column* c = get_column_by_id(column->Id);
      // Table columns unknown to this grid are skipped, as happens when another grid added them.
      if (c == nullptr) continue;
      O_Value& cell = c->Get_Cell_Value(Language(), row);
      if (c->Data_Type() == T_Data_Type::IS_NUMBER)
        cell.AsNum(table.Get_Cell_AsNum(column->Id, t));
      else
        cell.AsText(table.Get_Cell_AsText(column->Id, t));
      // Must follow the assignment above, so that the old value is taken from the cell's new
      // content.
      c->assign_Old_Value_Cell(row);
    }
    ++copied;
  }
  return copied;
}

}  // namespace zyl
