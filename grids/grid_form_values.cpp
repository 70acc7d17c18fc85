/*
 * Stores a grid's cells as one table record per cell and rebuilds the grid from those records; it
 * can also create a grid column from a record of attributes. Saving and loading meet in the four
 * key fields (company, form, save id, grid name) and in the row number, which groups cells back
 * into rows. A save deletes the old records and inserts the new ones inside one transaction, then
 * registers the form. A load empties the grid before it queries, and depends on the query's row
 * order to tell where one grid row ends and the next begins.
 */
#include "grids/grid_form_values.h"

#include <cstdio>
#include <string>

#include "database/fields.h"
#include "database/query.h"
#include "database/query_prepare.h"
#include "database/records.h"
#include "database/sessions.h"
#include "dictionary/dict_lists.h"
#include "dictionary/extra_data.h"
#include "foundation/basic_session.h"
#include "foundation/globals.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "grids/column.h"
#include "grids/column_kinds.h"
#include "grids/custom_grid.h"

namespace zyl {

namespace {

T_Language Other_Language(T_Language language) {
  return language == T_Language::ARABIC ? T_Language::LATIN : T_Language::ARABIC;
}

// The control type a column record names: its CTRL_TYPE letter, else its data type's.
T_Control_Type Record_Ctrl_Type(const O_Flds& record, bool& any) {
  // Stays true unless neither letter names a type, so the caller can tell a real IS_EDIT from the
  // fallback. With CTRL_TYPE empty and DATA_TYPE "num", the text becomes "NUM", its first letter
  // 'N' is switched on, and the result is IS_NUM_EDIT.
  any = true;
  const std::string ctrl = Upper_Text(Trim_Text(record.Name_AsText("CTRL_TYPE")));
  if (!ctrl.empty()) return Code2Ctrl_Type(ctrl);
  const std::string data = Upper_Text(Trim_Text(record.Name_AsText("DATA_TYPE")));
  switch (data.empty() ? ' ' : data.front()) {
    case 'C':
      return T_Control_Type::IS_EDIT;
    case 'N':
      return T_Control_Type::IS_NUM_EDIT;
    case 'M':
      return T_Control_Type::IS_MEMO_CTRL;
    case 'D':
      return T_Control_Type::IS_DATE_EDIT;
    case 'I':
      return T_Control_Type::IS_PICTURE;
    case 'L':
      return T_Control_Type::IS_CHECK;
    default:
      any = false;
      return T_Control_Type::IS_EDIT;
  }
}

}  // namespace

// The save uses these fields both to delete the old records and to start each new one, so a record
// written here is found again by the next save's delete.
void Saved_Grid_Rows_Key(O_Flds& key, std::string_view comp, std::string_view form_name, std::string_view save_id,
                         std::string_view grid_name) {
  key.Add_Text_Fld("COMP_NO", comp);
  key.Add_Text_Fld("FORM_NAME", form_name);
  key.Add_Text_Fld("KEY_VAL", save_id);
  key.Add_Text_Fld("GRID_NAME", grid_name);
}

// The zeros make text order agree with number order: "0009" sorts before "0010", while "9" would
// sort after "10". This holds up to row 9999.
std::string Form_Values_Row_No(int row) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d", row);
  return text;
}

T_Result Open_Saved_Grid_Rows(O_Query& q, std::string_view session_id, std::string_view form_name,
                              std::string_view save_id, std::string_view grid_name) {
  q.session_id(session_id);
  T_Bound_Values& bound = q.Bound_Values;
  // Elements of a braced list are evaluated left to right, so the values are bound in the order in
  // which their slots stand in the statement.
  q.SQL = {"Select A.*", "From &" + std::string(Form_Values_Tbl) + " A",
           "Where A.COMP_NO = " + Bind_Slot(bound, platform::Value(get_session_comp_id(session_id))),
           "And A.FORM_NAME = " + Bind_Slot(bound, platform::Value(std::string(form_name))),
           "And A.KEY_VAL = " + Bind_Slot(bound, platform::Value(std::string(save_id))),
           "And A.GRID_NAME = " + Bind_Slot(bound, platform::Value(std::string(grid_name))), "Order By A.ROW_NO"};
  return q.Open_Query(session_id);
}

// Grid rows count from 1 and columns from 0. Both loops test the result, so the first failing
// delete or insert ends them and leads to the rollback.
T_Result Save_Grid_Form_Values(std::string_view form_name, std::string_view save_id, O_Custom_Grid& grid) {
  const std::string session = grid.session_id();
  const std::string comp = get_session_comp_id(session);
  const std::string module = grid.Owner_Module_Id();
  const T_Language first = Get_Lang1();
  T_Session_Transaction work(session);
  if (!work.started()) return work.start_result();
  O_Flds key;
  Saved_Grid_Rows_Key(key, comp, form_name, save_id, grid.name());
  // Deleting first also removes the records of rows that the user has since taken out of the grid.
  T_Result result = Delete_Rows(session, Form_Values_Tbl, &key, "");
  for (int row = 1; result == 0 && row <= grid.Row_Count(); ++row) {
    // Skipped rows leave gaps in the stored numbers: with row 2 empty, rows 1 and 3 are stored as
    // "0001" and "0003".
    if (grid.Empty_Row(row) == '1') continue;
    for (int i = 0; result == 0 && i < grid.columncount(); ++i) {
      O_Column* col = grid.get_column(i);
      O_Flds record;
      Saved_Grid_Rows_Key(record, comp, form_name, save_id, grid.name());
      record.Add_Text_Fld("ROW_NO", Form_Values_Row_No(row));
      record.Add_Text_Fld("CTRL_NAME", col->name());
      // CTRL_AVAL follows the configured first language, whichever that is, and the load maps it
      // back the same way.
      record.Add_Text_Fld("CTRL_AVAL", col->Get_Cell_Value(first, row).AsText());
      record.Add_Text_Fld("CTRL_LVAL", col->Get_Cell_Value(Other_Language(first), row).AsText());
      result = Add_Rec(session, module, Form_Values_Tbl, record);
    }
  }
  if (result != 0) {
    work.Rollback(result);
    return result;
  }
  result = work.Commit();
  // Registered after the commit, so a save that was rolled back doesn't mark the form as having
  // stored values.
  if (result == 0) add_extra_data_dict(form_name);
  return result;
}

T_Result Load_Grid_Form_Values(std::string_view form_name, std::string_view save_id, O_Custom_Grid& grid) {
  const std::string session = grid.session_id();
  // Happens before the query, so a failed read leaves the grid emptied, not with its former rows.
  grid.Init_Data();
  O_Query q;
  if (const T_Result r = Open_Saved_Grid_Rows(q, session, form_name, save_id, grid.name()); r != 0) return r;
  const T_Language first = Get_Lang1();
  // Row 1 is written without asking for a new row; later rows come from Get_New_Row.
  int grid_row = 1;
  long long stored_row = 1;
  for (; !q.Eof(); q.Next()) {
    const long long row_no = q.Fld_Get_AsInt("ROW_NO");
    if (row_no < 1) continue;  // a process form's marker of the grid, no cell
    // A change of number starts a grid row, whatever the size of the step. Records numbered 1, 1,
    // 3, 3 call Get_New_Row once, at the first 3, so gaps in the numbering do not come back as
    // empty rows.
    if (row_no != stored_row) {
      grid_row = grid.Get_New_Row();
      stored_row = row_no;
    }
    O_Column* col = grid.get_column_by_id(Trim_Text(q.AsText("CTRL_NAME")));
    if (col == nullptr) continue;  // a column the grid no longer has
    // A single-value column is set from CTRL_LVAL alone; other columns take both texts.
    if (col->Single_Value() != LOGIC_TRUE) col->Get_Cell_Value(first, grid_row).AsText(q.AsText("CTRL_AVAL"));
    col->Get_Cell_Value(Other_Language(first), grid_row).AsText(q.AsText("CTRL_LVAL"));
    if (grid.Col_In_Key_Row(col->ID()) == '1') col->Validate_Cell(grid_row);
  }
  q.Close();
  grid.invalidate();
  return 0;
}

T_Result Load_Grid_Form_Values_If_Any(std::string_view form_name, std::string_view save_id, O_Custom_Grid& grid) {
  // An unregistered form costs no query, and its grid keeps its present rows because Init_Data is
  // not reached.
  if (dict_has_extra_data(form_name) != LOGIC_TRUE) return 0;
  return Load_Grid_Form_Values(form_name, save_id, grid);
}

O_Column* Add_Column_From_Flds(O_Custom_Grid& grid, std::string_view name, const O_Flds& record) {
  std::string id = Trim_Text(name);
  if (id.empty()) id = Trim_Text(record.Name_AsText("CTRL_NAME"));
  // Null also when neither the argument nor CTRL_NAME gives a name, so callers must test the
  // result.
  if (id.empty() || grid.get_column_by_id(id) != nullptr) return nullptr;
  bool any = false;
  const T_Control_Type type = Record_Ctrl_Type(record, any);
  // The kinds of column a record can make; every other control type is an id column.
  T_Control_Type kind = T_Control_Type::IS_EDIT;
  if (any)
    switch (type) {
      case T_Control_Type::IS_TEXT_EDIT:
      case T_Control_Type::IS_DATE_EDIT:
      case T_Control_Type::IS_NUM_EDIT:
      case T_Control_Type::IS_CHECK:
      case T_Control_Type::IS_MEMO_CTRL:
        kind = type;
        break;
      // DATA_TYPE "I", for example, names IS_PICTURE, which isn't listed above, so the column is
      // made as IS_EDIT.
      default:
        break;
    }
  O_Column* col = grid.Add_column(id, kind);
  if (auto* date = dynamic_cast<O_Date_Column*>(col)) date->Date_Type(O_Main_Data().Date_Type);
  const std::string afld = Trim_Text(record.Name_AsText("AFLD_NAME"));
  const std::string lfld = Trim_Text(record.Name_AsText("LFLD_NAME"));
  col->Fld_Name_Arab(afld);
  // Without a Latin field, both languages use the Arabic one.
  col->Fld_Name_Latin(lfld.empty() ? afld : lfld);
  col->Caption().Assign(record.Name_AsText("ANAME"), record.Name_AsText("LNAME"));
  const std::string dict_id = Trim_Text(record.Name_AsText("DICT_ID"));
  col->Dict_ID(dict_id);
  if (!dict_id.empty())
    if (O_Dict* dict = get_session_dict(grid.session_id(), dict_id)) col->Dictionary(dict);
  col->External_Ctrl(record.Name_AsLogic("EXTERNAL") == LOGIC_TRUE);
  col->Master_Ctrl_ID(Trim_Text(record.Name_AsText("MASTER_CTRL")));
  col->Start_Mode(Text2Ctrl_Mode(Trim_Text(record.Name_AsText("CTRL_MODE"))));
  col->Init_Mode();
  const int width = static_cast<int>(record.Name_AsInt("WIDTH"));
  // A WIDTH of zero gives 80; Width below is then read back from the column so that the two agree.
  col->Col_Width(width == 0 ? 80 : width);
  col->Width = col->Col_Width();
  col->F_Saved2Disk = record.Name_AsLogic("SAVED") == LOGIC_TRUE;
  col->Init_Mode();
  col->Language(grid.Language());
  return col;
}

}  // namespace zyl
