// The grid's retrieve, save and delete road, and rows as field records. The grid stores nothing
// itself: it fires its events around each step and leaves the database work to the virtual steps
// that the data-bound grid implements.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "controls/form_services.h"
#include "database/fields.h"
#include "database/records.h"
#include "dictionary/dict_entry.h"
#include "dictionary/record_security.h"
#include "foundation/basic_session.h"
#include "foundation/globals.h"
#include "foundation/message_box.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "grids/custom_grid.h"
#include "grids/grid_distr.h"

namespace zyl {

namespace {

// A veto event: "1" unless its handler refused.
T_Logic fire(const T_Grid_Event& event, O_Custom_Grid& grid) {
  // The answer is preset to consent, so a missing handler, or one that leaves it alone, lets the
  // step go on.
  T_Logic ok = '1';
  if (event) event(grid, ok);
  return ok;
}

// Empty parts are kept so that ids and values stay paired by position: "A;;B" gives three entries.
// Empty text gives one empty entry, not none, so callers that need an empty list test for that
// first.
std::vector<std::string> split_ids(std::string_view text) {
  std::vector<std::string> out;
  std::string_view rest = text;
  while (true) {
    const std::size_t cut = rest.find(';');
    out.emplace_back(Trim_Text(rest.substr(0, cut)));
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  return out;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The road

T_Result O_Custom_Grid::Retrieve_Grid() {
  // This runs before the veto, so a refusal does not prevent it. A refused retrieve returns 0, the
  // same as a successful one.
  Init_Data();
  if (fire(Before_Retrieve, *this) == '0') return 0;
  const std::unique_ptr<O_Flds> key = Key_Flds();
  T_Result result = 0;
  // A handler takes the place of the normal retrieve. Its answer is not looked at and the result
  // stays 0; After_Retrieve fires either way, even after an error.
  if (On_Retrieve)
    fire(On_Retrieve, *this);
  else
    result = Retrieve_Normal(key.get());
  fire(After_Retrieve, *this);
  return result;
}

T_Result O_Custom_Grid::Save_Grid() {
  if (F_Saved2Disk && Table_Info() == nullptr) return -1192;
  // The record of what was written starts afresh before the veto, so after a refused save it does
  // not still describe an earlier one.
  f_rows_written.clear();
  f_deletes_written = false;
  if (fire(Before_Save, *this) == '0') return 0;
  const std::string session = session_id();
  // A filled row may not leave a forced distribution dictionary empty.
  // Empty distribution cells first take the document header's values.
  if (Use_Distr == '1' && Empty_Data() == '0')
    if (O_Distr_Dict_Col_Trans* distr = Distr_Form()) {
      if (Host != nullptr) {
        O_Flds header;
        Host->Distr_Header_Flds(header);
        distr->Fill_Distr_From_Header(header);
      }
      if (const int code = distr->Check_Empty_Forced_DD(); code != 0) return static_cast<T_Result>(code);
    }
  T_Result result = 0;
  if (On_Save) {
    // With a handler, a refusal becomes -2; without one, the virtual step gives the result.
    result = fire(On_Save, *this) == '0' ? -2 : 0;
    // The handler took the save over: every filled row is its to have written.
    if (result == 0) {
      for (int r = 1; r <= Row_Count(); ++r)
        if (Empty_Row(r) != '1') Row_Written(r);
      f_deletes_written = true;
    }
  } else
    result = Save_Normal();
  // An error left in the session outranks the step's own result, so a handler that consented still
  // fails the save. It is read before After_Save, which must not fire for a failed save, and again
  // afterwards to catch errors from that handler.
  if (const int error = get_session_error_no(session); error != 0) result = static_cast<T_Result>(error);
  if (result != 0) return result;
  const T_Logic ok = fire(After_Save, *this);
  if (const int error = get_session_error_no(session); error != 0) return static_cast<T_Result>(error);
  return ok == '0' ? -2 : 0;
}

// Rows are remembered by their info object, each once, and not by number. The list only borrows
// these pointers, so it is good only as long as the infos exist.
void O_Custom_Grid::Row_Written(int row) {
  const O_Row_Info* info = Row_Info(row);
  if (info != nullptr && std::find(f_rows_written.begin(), f_rows_written.end(), info) == f_rows_written.end())
    f_rows_written.push_back(info);
}

T_Result O_Custom_Grid::Delete_Grid() {
  if (fire(Before_Delete, *this) == '0') return 0;
  T_Result result = 0;
  if (On_Delete)
    fire(On_Delete, *this);
  else
    result = Delete_Normal();
  fire(After_Delete, *this);
  return result;
}

// The event takes precedence over the host. With neither, the record is empty but not null, which
// Get_Saved_Flds relies on when it dereferences the result.
std::unique_ptr<O_Flds> O_Custom_Grid::Key_Flds() {
  auto record = std::make_unique<O_Flds>();
  if (Key_Flds_Event)
    Key_Flds_Event(*record);
  else if (Host != nullptr)
    Host->Form_Key_Flds(*record);
  return record;
}

// Gathers the fields that are saved with the rows besides the cells: those of the event, then the
// host's, the approval state and last the key.
std::unique_ptr<O_Flds> O_Custom_Grid::Get_Saved_Flds() {
  auto record = std::make_unique<O_Flds>();
  if (Saved_Flds_Event) Saved_Flds_Event(*record);
  if (Host != nullptr && no_saved2table == '0') {
    O_Flds form;
    Host->Flds_Saved_With_Table(form);
    record->Add_Flds(form);
  }
  // Lines of a document under approval carry its approval state.
  if (O_Form_Services* form = Get_Control_O_Form(this)) {
    O_Flds approval;
    form->set_approve_flds(approval);
    record->Add_Flds(approval);
  }
  record->Add_Flds(*Key_Flds());
  return record;
}

void O_Custom_Grid::do_Saved_Row_Flds_Event(int row, O_Flds& record) {
  if (!Saved_Row_Flds_Event) return;
  // The handler fills a record of its own, so it neither sees nor changes the fields gathered so
  // far.
  O_Flds extra;
  Saved_Row_Flds_Event(extra, row);
  record.Add_Flds(extra);
}

// ---------------------------------------------------------------------------------------------
// Rows as records

std::unique_ptr<O_Flds> O_Custom_Grid::Row2Flds(int row, T_Logic saved_only) {
  // A row outside the grid gives null, so callers must test the result. Columns2Flds also gives
  // null for a secured row, which keeps its content out of the record.
  if (!Valid_row_Location(row)) return nullptr;
  auto record = std::make_unique<O_Flds>();
  for (O_Column* c : f_cols.Items()) {
    if (saved_only == '1' && !c->F_Saved2Disk) continue;
    c->Add_Cell_To_Flds(row, *record, Language());
  }
  return record;
}

std::unique_ptr<O_Flds> O_Custom_Grid::Columns2Flds(int row) {
  if (!Valid_row_Location(row) || Row_Is_Secured(row)) return nullptr;
  auto record = std::make_unique<O_Flds>();
  // Names go in as upper case here, whereas Row2Flds leaves it to each column how its cell is
  // added.
  for (O_Column* c : f_cols.Items()) record->Add_Fld(Upper_Text(c->name()), c->Get_Cell_Value(Language(), row));
  return record;
}

T_Result O_Custom_Grid::set_row_exist_by_flds(int row, const O_Flds& record) {
  O_Row_Info* info = Row_Info(row);
  const O_Fld* serial = record.Fld_Is_Exist("S_SERIAL");
  // Without a filled serial the row is not marked as existing and keeps its key.
  // Fill_Row_From_Flds ignores this result and fills the cells all the same.
  if (info == nullptr || serial == nullptr || Trim_Text(serial->AsText()).empty()) return -1;
  info->Exist('1');
  info->Row_Key = serial->AsText();
  return 0;
}

T_Result O_Custom_Grid::Fill_Row_From_Flds(int row, const O_Flds& record, T_Logic unsaved_slaves) {
  set_row_exist_by_flds(row, record);
  for (O_Column* c : f_cols.Items()) {
    // A shown name of another table's row comes with the row only through its master column.
    if (c->External_Ctrl() && c->Master_Ctrl_ID().empty()) continue;
    // A slave of a column of several dictionaries holds what its row's dictionary gave it: only a
    // stored slave is taken from the record.
    if (!c->Master_Ctrl_ID().empty() && !c->F_Saved2Disk)
      if (const O_Column* master = get_column_by_id(c->Master_Ctrl_ID()); master && master->Multi_Dict == '1')
        continue;
    c->Fill_From_Flds(row, &record);
  }
  // The loop runs over a copy of the column list, so a change to the list while slaves are filled
  // cannot invalidate the iteration.
  if (unsaved_slaves == LOGIC_TRUE)
    for (O_Column* c : std::vector<O_Column*>(f_cols.Items())) Fill_Non_Saved_Columns_By_Master_Column(*c, row);
  // This comes last so that the old values include the slaves just filled.
  Keep_Row_Old_Values(row);
  return 0;
}

// Looks at the record and not at the cells. The first code the session may not see ends the search
// with -1110; blank values and columns without a dictionary are skipped.
T_Result O_Custom_Grid::Check_Secured_Row(int row, const O_Flds& record) {
  const std::string session = session_id();
  for (O_Column* c : f_cols.Items()) {
    if (c->External_Ctrl() && c->Master_Ctrl_ID().empty()) continue;
    O_Dict* dict = c->Get_cell_Dict(row);
    if (dict == nullptr) continue;
    const O_Value* value = c->Get_Cell_value_From_Flds(&record, Get_Lang1(), row);
    if (value == nullptr || Trim_Text(value->AsText()).empty()) continue;
    if (code_is_secured(session, dict->Id(), c->Dict_Id_Master(), value->AsText()) == '1') return -1110;
  }
  return 0;
}

void O_Custom_Grid::Secure_Row(int row) {
  O_Row_Info* info = Row_Info(row);
  if (info == nullptr) return;
  // Securing goes by key, so a row without one gets a new serial. Row_Key must not change
  // afterwards: set_row_exist_by_flds overwrites it, and under another key the row would no longer
  // be found as secured.
  if (info->Row_Key.empty()) info->Row_Key = new_record_serial(session_id());
  f_secured_keys.insert(info->Row_Key);
  Set_Active_Row(row, '0');
}

bool O_Custom_Grid::Row_Is_Secured(int row) const {
  const O_Row_Info* info = Row_Info(row);
  return info != nullptr && !info->Row_Key.empty() && f_secured_keys.count(info->Row_Key) > 0;
}

T_Result O_Custom_Grid::Check_Grid_saved_Data() {
  // A grid with no saved columns needs no table. Save_Grid returns the same code for a missing
  // table, but without a message.
  if (Is_grid_Has_Saved_Columns() != '1' || Table_Info() != nullptr) return 0;
  const std::string text = "Table Info Not Exist in Grid " + name();
  Show_Msg(Language(), text, text);
  return -1192;
}

O_Table_Info* O_Custom_Grid::Column_Save_Table(const O_Column& column) {
  O_Table_Info* own = Table_Info();
  if (column.Other_Table() != LOGIC_TRUE) return own;
  O_Table_Info* other = column.Table_Info();
  // A column marked for another table falls back to the grid's own when that table is not set.
  return other != nullptr && other != own ? other : own;
}

void O_Custom_Grid::Fill_Extra_Master_Tables() {
  // The list is rebuilt on each call and holds each foreign table once, in the order of the
  // columns.
  Extra_Master_Tables_Info.clear();
  for (O_Column* c : f_cols.Items()) {
    if (!c->F_Saved2Disk) continue;
    O_Table_Info* table = Column_Save_Table(*c);
    if (table == nullptr || table == Table_Info()) continue;
    if (std::find(Extra_Master_Tables_Info.begin(), Extra_Master_Tables_Info.end(), table) ==
        Extra_Master_Tables_Info.end())
      Extra_Master_Tables_Info.push_back(table);
  }
}

// ---------------------------------------------------------------------------------------------
// Row searches and sums

int O_Custom_Grid::Same_Values_Row(std::string_view col_ids, int row) {
  std::vector<O_Column*> cols;
  // Ids that name no column are dropped here, while Get_Columns_Index gives up on them. If none is
  // left there is nothing to compare and the answer is -1.
  for (const std::string& id : split_ids(col_ids))
    if (O_Column* c = get_column_by_id(id)) cols.push_back(c);
  if (cols.empty() || !Valid_row_Location(row)) return -1;
  for (int r = 1; r <= Row_Count(); ++r) {
    // The row itself is passed over, since it would match itself. Cells with identical text match
    // even when blank, so two rows blank in all the listed columns count as the same.
    if (r == row) continue;
    bool same = true;
    for (O_Column* c : cols)
      if (Value_Compare_Text(c->Get_AsText(r)) != Value_Compare_Text(c->Get_AsText(row))) {
        same = false;
        break;
      }
    if (same) return r;
  }
  return -1;
}

T_Result O_Custom_Grid::Duplicate_Columns_Values(std::string_view col_ids, int row) {
  return Same_Values_Row(col_ids, row) >= 0 ? -1130 : 0;
}

int O_Custom_Grid::Get_Columns_Index(std::string_view col_ids, std::string_view values) {
  const std::vector<std::string> ids = split_ids(col_ids);
  const std::vector<std::string> wanted = split_ids(values);
  // The split of empty text still holds one entry, so the test is on the text itself.
  if (Trim_Text(col_ids).empty()) return -1;
  std::vector<O_Column*> cols;
  for (const std::string& id : ids) {
    O_Column* c = get_column_by_id(id);
    if (c == nullptr) return -1;  // a listed id that names no column never matches
    cols.push_back(c);
  }
  for (int r = 1; r <= Row_Count(); ++r) {
    bool match = true;
    for (std::size_t i = 0; i < cols.size() && match; ++i) {
      // A missing value is taken as empty: ids "A;B" with values "5" look for a row with 5 in A
      // and nothing in B.
      const std::string value = i < wanted.size() ? wanted[i] : std::string();
      match = Value_Compare_Text(cols[i]->Get_AsText(r)) == Value_Compare_Text(value);
    }
    if (match) return r;
  }
  return -1;
}

long double O_Custom_Grid::get_column_sum(std::string_view col_id, std::string_view filter_ids,
                                          std::string_view filter_values) {
  O_Column* sum = get_column_by_id(col_id);
  if (sum == nullptr) return 0;
  std::vector<std::pair<O_Column*, std::string>> filters;
  const std::vector<std::string> values = split_ids(filter_values);
  const std::vector<std::string> ids = Trim_Text(filter_ids).empty() ? std::vector<std::string>{}
                                                                     : split_ids(filter_ids);
  // Values are taken by the position of the id, so a dropped id does not shift the rest. For
  // "A;X;B" and "1;2;3" with no column X, the filters are A = 1 and B = 3, and the sum is not
  // narrowed by X.
  for (std::size_t i = 0; i < ids.size(); ++i)
    if (O_Column* c = get_column_by_id(ids[i])) filters.emplace_back(c, i < values.size() ? values[i] : "");
  long double total = 0;
  for (int r = 1; r <= Row_Count(); ++r) {
    bool match = true;
    // The cell text must equal the value exactly, without the Value_Compare_Text step used in the
    // row searches. With no filters each row counts.
    for (auto& [c, v] : filters)
      if (c->Get_AsText(r) != v) {
        match = false;
        break;
      }
    if (match) total += sum->Get_AsNum(r);
  }
  return total;
}

}  // namespace zyl
