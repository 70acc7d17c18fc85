/*
 * Ties the grid's rows to a database table: it builds a joined SELECT from the columns, fills rows
 * from the records and writes them back. A row finds its record through the serial key in its
 * O_Row_Info, whose Exist tells stored rows from new ones. A full save deletes first, then
 * updates, then inserts; Saved_Committed afterwards marks the written rows as stored. Columns may
 * also save to other tables, whose records share the row's serial. The list of those tables has to
 * be filled before a save or delete goes through it.
 */
#include "grids/data_grid.h"

#include <algorithm>
#include <memory>
#include <string>

#include "controls/progress_panel.h"
#include "database/fields.h"
#include "database/records.h"
#include "database/sql_text.h"
#include "database/table_registry.h"
#include "database/table_schema_ops.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/extra_data.h"
#include "dictionary/login.h"
#include "dictionary/perms.h"
#include "foundation/basic_session.h"
#include "foundation/dates.h"
#include "foundation/globals.h"
#include "foundation/text.h"

namespace zyl {

O_Grid::O_Grid(platform::Component* owner) : O_Custom_Grid(owner), f_query(std::make_unique<O_Query>()) {
  Set_Ctrl_Type();
  Append = '1';
  Build_Popup_Menu();
  // The shown menu is created at run time only, and its items are filled in each time it opens.
  if (!Is_Design_Time()) {
    f_shown_popup = new platform::PopupMenu(this);
    f_shown_popup->set_name("GRID_POPUP");
    f_shown_popup->on_popup = [this](platform::Component&) { Fill_Shown_Popup(); };
    set_popup_menu(f_shown_popup.get());
  }
}

O_Grid::~O_Grid() = default;

void O_Grid::Init_Data() {
  O_Custom_Grid::Init_Data();
  // The base class leaves the rows of such a grid alone, so they are loaded here. The handler
  // below runs last and finds the rows in place.
  if (f_for_show == '1') Retrieve_By_Filter("");
  if (OnInitData) OnInitData(*this);
}

T_Result O_Grid::Report(T_Result code) {
  // The code is passed through unchanged, so a caller can report and return in one statement.
  if (code != 0) execute_error(code);
  return code;
}

// ---------------------------------------------------------------------------------------------
// The SELECT

void O_Grid::Build_SQL_Parts(T_Strings& columns, T_Strings& tables) {
  T_Bound_Values& bound = f_query->Bound_Values;
  // A master's place in this list fixes its table letter. A is the grid's own table, place 0 is B,
  // place 1 is C, and the extra tables follow after the last master.
  f_master_ctrl_list.clear();
  columns.push_back("A.S_SERIAL");
  auto joined_index = [this](const std::string& name) {
    for (std::size_t i = 0; i < f_master_ctrl_list.size(); ++i)
      if (f_master_ctrl_list[i] == name) return static_cast<int>(i);
    return -1;
  };
  for (O_Column* c : Cols().Items()) {
    const std::string arab = Trim_Text(c->Fld_Name_Arab());
    const std::string latin = Trim_Text(c->Fld_Name_Latin());
    if (!c->External_Ctrl()) {
      // A column stored in another table is read through that table's join, below.
      if (c->F_Saved2Disk && Column_Save_Table(*c) != Table_Info()) continue;
      if (!arab.empty()) columns.push_back(",A." + arab);
      // The second field is read only if the column has two values and they are stored in
      // different fields; otherwise the same field would be selected twice.
      if (c->Single_Value() != '1' && !latin.empty() && latin != arab) columns.push_back(",A." + latin);
      continue;
    }
    // A shown field of another table: joined through the master column that holds its code.
    O_Column* master = c->Master_Ctrl_ID().empty() ? nullptr : get_column_by_id(c->Master_Ctrl_ID());
    if (master == nullptr || master->Master_Table_Info() == nullptr || (arab.empty() && latin.empty())) continue;
    const std::string join_field = master->Fld_Name();
    // Without a field to join on there is no join, and the column is left out of the SELECT; a
    // master that is itself external is let through.
    if (join_field.empty() && !master->External_Ctrl()) continue;
    const std::string master_name = Upper_Text(master->name());
    // Columns that share a master share one join, so only the first of them adds a table.
    int index = joined_index(master_name);
    if (index < 0) {
      f_master_ctrl_list.push_back(master_name);
      index = static_cast<int>(f_master_ctrl_list.size()) - 1;
      const std::string letter(1, static_cast<char>('A' + index + 1));
      // The master's key: every field but the last is a constant (bound); the last one is the field
      // the join field equals.
      std::unique_ptr<O_Flds> key;
      if (O_Dict* dict = master->fixed_Dict())
        key = dict->Key_Flds("");
      else {
        key = std::make_unique<O_Flds>();
        if (!master->Master_FldName_Arab().empty()) key->Add_Text_Fld(master->Master_FldName_Arab(), "");
      }
      if (key->count() == 0) {
        // The name is taken off again, so that the next master gets this letter and the letters
        // stay in step with the joins.
        f_master_ctrl_list.pop_back();
        continue;
      }
      // For a key of K1 and K2 where K1 is a constant, the first master gives "B.K1 = slot AND A.F
      // = B.K2", F being the master's field in the grid's table.
      std::string condition;
      for (int i = 0; i + 1 < key->count(); ++i)
        condition += letter + "." + key->Get(i)->fld_Name + " = " +
                     Bind_Slot(bound, platform::Value(key->Get(i)->AsText())) + " AND ";
      // A master that is itself shown from another table joins on that table's letter.
      std::string left = "A.";
      if (master->External_Ctrl()) {
        // Only joins already in the list can be found, so the column that brings in the outer
        // master has to come before this one; if it is not there, the left side stays on table A.
        const int j = joined_index(Upper_Text(master->Master_Ctrl_ID()));
        O_Column* grand = get_column_by_id(master->Master_Ctrl_ID());
        const int k = grand != nullptr ? joined_index(Upper_Text(grand->name())) : j;
        if (k >= 0) left = std::string(1, static_cast<char>('A' + k + 1)) + ".";
      }
      condition += left + join_field + " = " + letter + "." + key->Get(key->count() - 1)->fld_Name;
      // The first bracket closes the ON condition, the second one of the brackets that
      // Build_Retrieve_Sql opens after From.
      tables.push_back("&" + master->Master_Table_Info()->Name() + " " + letter + " On (" + condition + ") )");
    }
    const std::string letter(1, static_cast<char>('A' + index + 1));
    // The letter is kept on the column and also prefixes the result name, so a field NAME from
    // table B comes back as B_NAME and does not collide with the same field of another table.
    c->F_Table_Letter = letter;
    if (!arab.empty()) columns.push_back("," + letter + "." + arab + " as " + letter + "_" + arab);
    if (!latin.empty() && latin != arab) columns.push_back("," + letter + "." + latin + " as " + letter + "_" + latin);
  }
  // The other tables saved columns write to: one record per row under the row's serial key.
  Fill_Extra_Master_Tables();
  // The letters go on after the masters: with two masters on B and C, the first extra table is D.
  // Each is joined on S_SERIAL, because its record carries the same serial as the row's own.
  for (std::size_t k = 0; k < Extra_Master_Tables_Info.size(); ++k) {
    O_Table_Info* extra = Extra_Master_Tables_Info[k];
    const std::string letter(1, static_cast<char>('A' + f_master_ctrl_list.size() + 1 + k));
    tables.push_back("&" + extra->Name() + " " + letter + " On (" + letter + ".S_SERIAL = A.S_SERIAL) )");
    for (O_Column* c : Cols().Items()) {
      if (!c->F_Saved2Disk || c->External_Ctrl() || Column_Save_Table(*c) != extra) continue;
      c->F_Table_Letter = letter;
      const std::string arab = Trim_Text(c->Fld_Name_Arab());
      const std::string latin = Trim_Text(c->Fld_Name_Latin());
      if (!arab.empty()) columns.push_back("," + letter + "." + arab + " as " + letter + "_" + arab);
      if (c->Single_Value() != '1' && !latin.empty() && latin != arab)
        columns.push_back("," + letter + "." + latin + " as " + letter + "_" + latin);
    }
  }
  // An outer join keeps a row in the result even if its master or extra record is missing.
  for (std::string& line : tables) line = " Left Outer Join " + line;
}

void O_Grid::Build_Retrieve_Sql(const O_Flds* key, std::string_view filter) {
  O_Query& q = *f_query;
  q.SQL.clear();
  // Cleared before Build_SQL_Parts, which already adds the constants of the join keys; clearing
  // any later would lose them.
  q.Bound_Values.clear();
  T_Strings columns, tables;
  Build_SQL_Parts(columns, tables);
  q.SQL.push_back("Select ");
  for (std::string& line : columns) q.SQL.push_back(line);
  O_Table_Info* table = Table_Info();
  // One bracket is opened for each joined table, matching the extra one at the end of each join:
  // two joins give "From ((", closed once after B and once after C.
  q.SQL.push_back("From " + std::string(tables.size(), '(') + "  &" + (table ? table->Name() : std::string()) + " A");
  for (std::string& line : tables) q.SQL.push_back(line);
  bool where = false;
  // The first condition is introduced by Where and each later one by and, whichever of the parts
  // below are present.
  auto open = [&] {
    q.SQL.push_back(where ? "and" : "Where ");
    where = true;
  };
  // A filter replaces the document key, it does not add to it. Retrieve_Filter is added in either
  // case.
  if (!Trim_Text(filter).empty()) {
    open();
    q.SQL.push_back(std::string(filter));
  } else if (key != nullptr && key->count() > 0) {
    // The document's key values (a voucher number the user typed) are bound, never written into the
    // statement; an empty numeric key is then an ordinary value.
    open();
    for (std::string& line : Flds2Where_Lines("A", key, false, &q.Bound_Values)) q.SQL.push_back("  " + line);
  }
  if (!Trim_Text(Retrieve_Filter).empty()) {
    open();
    q.SQL.push_back(Retrieve_Filter);
  }
  O_Column* first = get_column(0);
  // A stored counter in the first column also orders the rows. The term is written into
  // Retrieve_SQL_Order itself, so it is looked for first: "A.X" becomes "A.X,A.N" once and stays
  // so at the next retrieve.
  if (first != nullptr && first->Counter() == '1' && first->F_Saved2Disk && !first->Fld_Name().empty()) {
    const std::string term = "A." + Upper_Text(first->Fld_Name());
    if (Trim_Text(Retrieve_SQL_Order).empty())
      Retrieve_SQL_Order = term;
    else if (Upper_Text(Retrieve_SQL_Order).find(term) == std::string::npos)
      Retrieve_SQL_Order += "," + term;
  }
  if (!Trim_Text(Retrieve_SQL_Order).empty()) q.SQL.push_back("Order By " + Retrieve_SQL_Order);
}

// ---------------------------------------------------------------------------------------------
// Retrieve

T_Result O_Grid::Retrieve_Normal(const O_Flds* key) {
  // A grid without a table has nothing to load, which counts as success.
  if (Table_Info() == nullptr) return 0;
  return Retrieve_By_Query(key);
}

T_Logic O_Grid::Fill_Retrieved_Row(int row, const O_Flds& record) {
  T_Logic ok = '1';
  // Asked before the row gets any value, so a refusal here leaves it unfilled. After_Retrieve_Row
  // can refuse later, with the values in place; in both cases the callers clear the row on '0'.
  if (On_Retrieve_Row) On_Retrieve_Row(row, *this, ok);
  if (ok == '0') return ok;
  Fill_Row_From_Flds(row, record);
  if (After_Retrieve_Row) After_Retrieve_Row(row, *this, ok);
  O_Row_Info* info = Row_Info(row);
  // An accepted row is marked unchanged and stored under the record's serial. This makes the next
  // save skip it until it is edited, and then update exactly that record.
  if (ok == '1') {
    Set_Row_Changed(row, '0');
    if (info != nullptr) {
      info->Exist('1');
      info->Row_Key = record.Name_AsText("S_SERIAL");
    }
  } else if (info != nullptr) {
    info->Exist('0');
  }
  return ok;
}

T_Result O_Grid::Retrieve_Rows(const O_Flds* key, std::string_view filter) {
  // A grid that only shows data ignores the document and the filter passed in; Retrieve_Filter
  // alone limits it.
  if (f_for_show == '1') {
    key = nullptr;
    filter = {};
  }
  // A retrieve always starts from an empty grid; the rows it drops are not deletions.
  if (Row_Count() != 1 || Empty_Row(1) != '1' || Deleted_Row_Count() > 0) Reset_Rows();
  Build_Retrieve_Sql(key, filter);
  O_Query& q = *f_query;
  q.session_id(session_id());
  const T_Result opened = q.Open_Query(session_id());
  if (opened != 0) {
    // A failing query must not look like a document without lines.
    q.Close();
    return Report(opened);
  }
  T_Result result = 0;
  // Counts the rows kept, not the records read: if the third record is refused, n goes back to 2
  // and the fourth record lands in row 3.
  int n = 0;
  for (; !q.Eof(); q.Next()) {
    const std::unique_ptr<O_Flds> record = q.Flds();
    ++n;
    // The grid starts with one empty row, so the first record needs no new one.
    if (Row_Count() < n) Add_Empty_Row();
    if (Fill_Retrieved_Row(n, *record) == '0') {
      Clear_Row(n);
      --n;
      continue;
    }
    // A secured row does not stop the retrieve: the remaining records are still loaded, and the
    // caller learns of it from the result at the end.
    if (Check_Secured_Row(n, *record) != 0) {
      Secure_Row(n);
      result = -1110;
    }
  }
  // The extra row is for typing a new line. If nothing was loaded, the empty first row already
  // serves for that.
  if (Append == '1' && n >= 1) Add_Empty_Row();
  q.Close();
  Init_Swap_Value();
  Request_Data_Paint();
  Paint_If_Needed();
  return result;
}

T_Result O_Grid::Load_From_Query(O_Query& query, T_Logic clear) {
  if (clear == '1') Reset_Rows();
  // The query is the caller's: it has to be open already and is not closed here. A refused row is
  // cleared and, being the empty last row, is used again by Get_New_Row for the next record.
  for (; !query.Eof(); query.Next()) {
    const std::unique_ptr<O_Flds> record = query.Flds();
    const int row = Get_New_Row();
    if (row <= 0) break;
    if (Fill_Retrieved_Row(row, *record) == '0') Clear_Row(row);
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Save

T_Logic O_Grid::Build_Row_Flds(int row, O_Table_Info* table, T_Logic pass, O_Flds& record, const O_Flds* stamp) {
  O_Row_Info* info = Row_Info(row);
  // '0' means the row has nothing to write to this table. That is not an error, and the save goes
  // on with the next row.
  if (table == nullptr || info == nullptr || Empty_Row(row) == '1' || Empty_Key_Row(row) == '1') return '0';
  const bool own = table == Table_Info();
  // Pass '1' takes the stored rows and pass '0' the new ones, so each row is written in one pass
  // only. Another table's record skips these tests, since Save_Row_To_Table asks for it only after
  // the row's own record was written.
  if (own) {
    if (pass == '1' && info->Exist() != '1') return '0';
    if (pass == '0' && info->Exist() == '1') return '0';
    if (info->Exist() == '1' && Get_Row_Changed(row) != '1') return '0';
    T_Logic ok = '1';
    if (On_Save_Row) On_Save_Row(row, *this, ok);
    if (ok == '0') return '0';
  }
  for (O_Column* c : Cols().Items())
    if (c->F_Saved2Disk && Column_Save_Table(*c) == table) c->Add_Cell_To_Flds(row, record, Language());
  // What the row event adds belongs to the lines: another table's record holds its columns alone.
  if (own) do_Saved_Row_Flds_Event(row, record);
  // No column belongs to this table. Returning before the serial and user fields are added keeps
  // the record empty, which the caller recognises by its count.
  if (record.count() == 0) return '1';
  // The row's serial key comes first; a key supplied by a column or the row event wins unless empty.
  const std::string session = session_id();
  if (O_Fld* serial = record.Fld_Is_Exist("S_SERIAL"); serial != nullptr && Trim_Text(serial->AsText()).empty())
    record.Delete_Fld_By_name("S_SERIAL");
  if (record.Fld_Is_Exist("S_SERIAL") == nullptr) {
    // A missing key is created with the row's own record only; the extra tables, written
    // afterwards, then find the same key in the row state.
    if (info->Row_Key.empty() && own) info->Row_Key = new_record_serial(session);
    record.Insert_text_Fld(0, "S_SERIAL", info->Row_Key);
  }
  if (stamp != nullptr) record.Add_Flds(*stamp);
  record.Add_Date_Fld("LAST_DATE", Get_Today());
  record.Add_Text_Fld("LAST_USER", get_session_user_id(session));
  // Who created the record is written on insertion only, so a later update does not overwrite it;
  // LAST_DATE and LAST_USER above change every time.
  if (pass == '0') {
    record.Add_Text_Fld("MODULE_ID", Owner_Module_Id());
    record.Add_Text_Fld("COMP_ID", get_session_comp_id(session));
    record.Add_Text_Fld("USER_ID", get_session_user_id(session));
  }
  return '1';
}

T_Result O_Grid::Write_Row_Flds(O_Table_Info* table, O_Flds& record, O_Row_Info& info) {
  const std::string session = session_id();
  if (table != Table_Info()) {
    // Another table's record of the row: inserted or updated under the row's serial key.
    O_Flds key;
    key.Add_Text_Fld("S_SERIAL", info.Row_Key);
    return Save_Rec_Info(session, Owner_Module_Id(), table, record, key);
  }
  // A new row is added, a stored one is updated by its serial. Exist is not changed here; that
  // waits for Saved_Committed, so a failed save does not leave the row marked as stored.
  if (info.Exist() != '1') {
    record.Add_Date_Fld("ADD_DATE", Get_Today());
    return Add_Rec_Info(session, Owner_Module_Id(), table, record);
  }
  return Update_Serial_Rec_Info(session, table, record, info.Row_Key);
}

T_Result O_Grid::Save_Row_To_Table(const O_Flds& stamp, T_Logic pass, int row) {
  Show_Process_Cap2("جاري حفظ الجداول .. السطر رقم : " + std::to_string(row),
                    "Saving Grids .......Row No : " + std::to_string(row));
  O_Flds record;
  if (Build_Row_Flds(row, Table_Info(), pass, record, &stamp) != '1' || record.count() == 0) return 0;
  const std::string session = session_id();
  T_Result result = Write_Row_Flds(Table_Info(), record, *Row_Info(row));
  // An error noted in the session counts even if the write itself returned 0, and it replaces the
  // write's own code.
  if (const int error = get_session_error_no(session); error != 0) result = static_cast<T_Result>(error);
  // The row's records in the other tables go with its own: a row this pass skipped (unchanged, or
  // held back by the row event) writes none.
  for (O_Table_Info* extra : Extra_Master_Tables_Info) {
    if (result != 0) break;
    O_Flds other;
    if (Build_Row_Flds(row, extra, pass, other, nullptr) != '1' || other.count() == 0) continue;
    // The document's key fields go into the extra record as well, because Delete_Normal removes
    // these records by that key.
    other.Add_Flds(*Key_Flds());
    result = Write_Row_Flds(extra, other, *Row_Info(row));
    if (const int error = get_session_error_no(session); error != 0) result = static_cast<T_Result>(error);
  }
  // Reached with 0 only when the row's own record and those in the extra tables all went through,
  // so a partly written row is not noted as written.
  if (result == 0) Row_Written(row);
  return result;
}

T_Result O_Grid::Save_Normal() {
  if (f_for_show == '1') return 0;
  // A grid with no data may still have deleted rows whose records must go, so both have to be
  // absent before the save is skipped.
  if (Empty_Data() != '0' && Deleted_Row_Count() == 0) return 0;
  if (const T_Result r = Check_Grid_saved_Data(); r != 0) return r;
  if (Table_Info() == nullptr) return 0;
  Show_Process_Cap1("جاري حفظ الجداول", "Saving Grids .......");
  Fill_Extra_Master_Tables();
  // A stored row the user emptied is deleted, not updated.
  for (int r = Row_Count(); r >= 1; --r)
    if (Empty_Row(r) == '1' && Row_Info(r) != nullptr && Row_Info(r)->Exist() == '1') Do_Force_Delete_Row(r);
  // Deletions come before any update or insertion. They include the emptied rows that the loop
  // above has just moved to the deleted list.
  if (const T_Result r = Delete_Deleted_Rows(); r != 0) return r;
  const std::unique_ptr<O_Flds> stamp = Get_Saved_Flds();
  O_Column* first = get_column(0);
  // Renumbering can change rows the user never touched, so all of them are marked changed;
  // otherwise Build_Row_Flds would skip them and their old numbers would stay in the table.
  if (first != nullptr && first->Counter() == '1')
    for (int r = 1; r <= Row_Count(); ++r) {
      first->Adjust_Counter(r);
      Set_Row_Changed(r, '1');
    }
  T_Result result = 0;
  // The direction keeps renumbered rows from meeting a number still in use. After deleting row 1
  // of 3, the old 2 and 3 become 1 and 2, so going upwards writes to a number already free. After
  // an insertion at row 2, the old 2 and 3 become 3 and 4, so the highest has to be written first.
  if (f_has_deleted_rows == '1') {
    for (int r = 1; r <= Row_Count() && result == 0; ++r) result = Save_Row_To_Table(*stamp, '1', r);
  } else {
    for (int r = Row_Count(); r >= 1 && result == 0; --r) result = Save_Row_To_Table(*stamp, '1', r);
  }
  // New rows come last, when the stored ones have moved off the numbers the new ones take.
  for (int r = 1; r <= Row_Count() && result == 0; ++r)
    if (Empty_Row(r) != '1') result = Save_Row_To_Table(*stamp, '0', r);
  return result;
}

T_Result O_Grid::Save_Grid_Row(int row) {
  if (Table_Info() == nullptr) return -1192;
  Fill_Extra_Master_Tables();
  const std::unique_ptr<O_Flds> stamp = Get_Saved_Flds();
  O_Row_Info* info = Row_Info(row);
  if (info == nullptr) return 0;
  // The row's own Exist is used as the pass, so a stored row is updated and a new one inserted by
  // the same call. Deleted rows and the counter are not dealt with here.
  return Save_Row_To_Table(*stamp, info->Exist(), row);
}

void O_Grid::Saved_Committed() {
  // A row this save did not write (its save was vetoed, or On_Save_Row skipped it) keeps its state:
  // marked stored, it would be updated next time although no record holds it.
  for (int r = 1; r <= Row_Count(); ++r) {
    O_Row_Info* info = Row_Info(r);
    if (info == nullptr) continue;
    // Written rows are recognised by their state object and not by number, so the match does not
    // depend on the row's position.
    if (std::find(f_rows_written.begin(), f_rows_written.end(), info) == f_rows_written.end()) continue;
    // The key is kept across Exist('1') and put back, so the row goes on pointing to the record it
    // was saved under.
    const std::string key = info->Row_Key;
    info->Exist('1');
    info->Row_Key = key;
    Set_Row_Changed(r, '0');
    Keep_Row_Old_Values(r);
  }
  f_rows_written.clear();
  // The deleted rows are gone only when this save deleted them.
  if (f_deletes_written) {
    Init_deleted_Data();
    Clear_Deleted_Buffer();
  }
  f_deletes_written = false;
  Init_Swap_Value();
}

// ---------------------------------------------------------------------------------------------
// Related-dictionary columns

T_Strings O_Grid::Extra_Data_Column_Specs() {
  T_Strings specs;
  const std::string session = session_id();
  const std::string comp = get_session_comp_id(session);
  O_Query q;
  const std::string condition =
      "COMP_ID = " + Sql_Literal(comp) + " And DICT_ID = " + Sql_Literal(Grid_Full_Name());
  // A failed read gives an empty list, the same as no configuration, so no columns are added.
  if (Select_Where(session, Extra_Data_Config_Tbl, "RELATED_DICT", q, condition, "") != 0) return specs;
  for (; !q.Eof(); q.Next()) {
    O_Dict* dict = get_or_load_comp_dict(session, comp, Trim_Text(q.AsText("RELATED_DICT")));
    if (dict == nullptr || dict->AFld_Name().empty()) continue;
    // The column is at least 50 wide: a format length of 20 gives 50, a length of 80 gives 80. The
    // entry built from it reads field;type;width.
    const int width = std::max(50, dict->Format.Length());
    specs.push_back(dict->AFld_Name() + ";" + Data_Type2Text(dict->Data_Type()) + ";" + std::to_string(width));
  }
  q.Close();
  return specs;
}

T_Result O_Grid::Add_Extra_Data_Columns() {
  O_Table_Info* table = Table_Info();
  if (table == nullptr) return 0;
  const std::string session = session_id();
  // Adding columns changes the table for everybody, so it needs an administrator; others are
  // turned away before the configuration is read.
  if (get_user_is_admin(session, get_session_user_id(session)) != '1') return LOGIN_NO_PERMISSION;
  const T_Strings specs = Extra_Data_Column_Specs();
  if (specs.empty()) return 0;
  return Add_Table_Columns_Info(session, table, specs);
}

// ---------------------------------------------------------------------------------------------
// Delete

T_Result O_Grid::Delete_Deleted_Rows() {
  // Starts at '0' and is raised only when a stored record is about to be deleted. Save_Normal
  // takes the direction of its updates from it.
  f_has_deleted_rows = '0';
  if (Table_Info() == nullptr) return 0;
  f_deletes_written = true;
  for (int i = 0; i < Deleted_Row_Count(); ++i) {
    O_Row_Info* info = Deleted_Row_Info(i);
    // Only a stored row has a record to delete.
    if (info == nullptr || info->Exist() != '1') continue;
    T_Logic ok = '1';
    if (ABefore_Delete_Deleted_Row) ABefore_Delete_Deleted_Row(i, *this, ok);
    if (ok != '1') continue;
    f_has_deleted_rows = '1';
    if (const T_Result r = Delete_Serial_Rec_Info(session_id(), Table_Info(), info->Row_Key); r != 0) return r;
    // The row's records in the other tables its columns write to go with it.
    for (O_Table_Info* extra : Extra_Master_Tables_Info)
      if (const T_Result r = Delete_Serial_Rec_Info(session_id(), extra, info->Row_Key); r != 0) return r;
  }
  return 0;
}

T_Result O_Grid::Delete_Normal() {
  if (f_for_show == '1' || Table_Info() == nullptr) return 0;
  Fill_Extra_Master_Tables();
  // Rows already taken out of the grid but still stored are deleted by their serials first, then
  // the whole document by its key.
  if (const T_Result r = Delete_Deleted_Rows(); r != 0) return r;
  for (int r = 1; r <= Row_Count(); ++r) {
    if (Empty_Row(r) == '1' || Row_Info(r) == nullptr || Row_Info(r)->Exist() != '1') continue;
    T_Logic ok = '1';
    if (On_Disk_Delete_Row) On_Disk_Delete_Row(r, *this, ok);
  }
  const std::unique_ptr<O_Flds> key = Key_Flds();
  // Without key fields the condition would not be limited to this document, so nothing is deleted.
  if (key->count() == 0) return 0;
  // The other tables' records carry the document's key fields too.
  for (O_Table_Info* extra : Extra_Master_Tables_Info)
    if (const T_Result r = Delete_Rec_Info(session_id(), extra, key.get()); r != 0) return r;
  return Delete_Rec_Info(session_id(), Table_Info(), key.get());
}

T_Result O_Grid::Delete_Grid_By_Row_Key() {
  if (Table_Info() == nullptr) return 0;
  // Keys are collected from new rows too, since each row has one from the moment it is added; a
  // key without a record simply matches nothing.
  std::vector<std::string> keys;
  for (int r = 1; r <= Row_Count(); ++r)
    if (O_Row_Info* info = Row_Info(r); info != nullptr && !info->Row_Key.empty()) keys.push_back(info->Row_Key);
  // One bounded IN list per chunk: the values are literals the query layer binds.
  for (std::size_t at = 0; at < keys.size(); at += Delete_Chunk) {
    std::string list;
    for (std::size_t i = at; i < std::min(keys.size(), at + Delete_Chunk); ++i)
      list += (list.empty() ? "" : ",") + Sql_Literal(keys[i]);
    if (const T_Result r = Delete_Recs_Where_Info(session_id(), Table_Info(), "S_SERIAL IN (" + list + ")"); r != 0)
      return r;
  }
  return 0;
}

T_Result O_Grid::update_close_level(O_Flds& fields) {
  O_Table_Info* table = Table_Info();
  if (table == nullptr || table->Name().empty()) return 0;
  // The fields go to the records under the document's key, not to single rows, so the rows in the
  // grid play no part in this.
  const std::unique_ptr<O_Flds> key = Key_Flds();
  return Update_Rec_Info(session_id(), table, *key, fields);
}

T_Result O_Grid::Row_Data_Changed(int row) {
  O_Row_Info* info = Row_Info(row);
  // A row that was never stored has nothing to compare with and counts as unchanged.
  if (info == nullptr || info->Exist() != '1') return 0;
  O_Flds stored;
  // A record that cannot be read gives the same code as a differing one, so a line deleted by
  // someone else is also reported as changed.
  if (Read_Serial_Rec_Info(session_id(), Table_Info(), info->Row_Key, &stored) != 0) return -1176;
  const std::unique_ptr<O_Flds> mine = Row2Flds(row, '1');
  if (mine == nullptr) return 0;
  return stored.Flds_Matched(*mine) == '1' ? 0 : -1176;
}

T_Result O_Grid::Data_Table_Changed() {
  // Stops at the first row that differs; the rows after it are not read.
  for (int r = 1; r <= Row_Count(); ++r)
    if (const T_Result result = Row_Data_Changed(r); result != 0) return result;
  return 0;
}

}  // namespace zyl
