#include "database/list_selects.h"

#include <memory>
#include <set>
#include <vector>

#include "database/data_table.h"
#include "database/data_table_search.h"
#include "database/fields.h"
#include "database/query.h"
#include "database/records.h"
#include "database/records_internal.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "database/table_schema_ops.h"
#include "foundation/basic_session.h"

namespace zyl {

namespace {

constexpr std::string_view kCtrlAttrTable = "S_CTRL_ATTR_TBL";
constexpr std::string_view kEveryUser = "NO";

// The sort that groups a control's rows per user; S_SERIAL, when loaded, decides between duplicates
// so that the loading and the maintenance step keep the same row.
std::string Ctrl_Attr_Sort(const O_Data_Table& table, bool with_form) {
  std::string columns = with_form ? "FORM_NAME;CTRL_NAME;USER_ID" : "CTRL_NAME;USER_ID";
  if (table.Get_Col_Index("S_SERIAL") >= 0) columns += ";S_SERIAL";
  return columns;
}

bool Same_Cell(const O_Data_Table& table, std::string_view column, int a, int b) {
  return Key_Text(table.Get_Cell_AsText(column, a)) == Key_Text(table.Get_Cell_AsText(column, b));
}

// Sorts the table and answers, from last to first, the rows that repeat the row before them in the
// form (when asked), control and user.
std::vector<int> Duplicate_Rows(O_Data_Table& table, bool with_form) {
  table.Sort_By_Columns(Ctrl_Attr_Sort(table, with_form));
  std::vector<int> rows;
  for (int row = table.Rows_Count() - 1; row >= 1; --row)
    if ((!with_form || Same_Cell(table, "FORM_NAME", row, row - 1)) &&
        Same_Cell(table, "CTRL_NAME", row, row - 1) && Same_Cell(table, "USER_ID", row, row - 1))
      rows.push_back(row);
  return rows;
}

// The rows in force of the session's company: lines of the select, with the form and user conditions
// when given.
T_Strings Ctrl_Attr_Lines(std::string_view session_id, std::string_view form_name, std::string_view user_id,
                          bool by_user) {
  // One alias spelling throughout: MySQL on Linux compares table aliases case-sensitively.
  T_Strings lines{"Select A.* ", "From &" + std::string(kCtrlAttrTable) + " A",
                  "Where COMP_ID =" + Sql_Literal(get_session_comp_id(session_id))};
  // The loading always names one form; the maintenance step covers every form when given none.
  if (by_user || !Blank(form_name))
    lines.push_back("And FORM_NAME =" + Sql_Literal(Upper_Text(Trim_Text(form_name))));
  lines.push_back("And CHANGED =" + Sql_Literal("1"));
  if (by_user)
    lines.push_back("And (USER_ID =" + Sql_Literal(user_id) + " OR USER_ID =" + Sql_Literal(kEveryUser) +
                    ")");
  return lines;
}

}  // namespace

T_Result Select_Col_Into_List(std::string_view session_id, std::string_view name, std::string_view column,
                              std::string_view condition, T_Strings& list) {
  O_Query query;
  const T_Result code = Select_Rows(session_id, name, condition, query, false, false, column, column, {});
  if (code == DATA_NOT_EXIST) return -1;
  if (code != 0) return code;
  // The column may be written with its alias ("A.CODE"); the result names it without.
  const std::size_t dot = column.rfind('.');
  const std::string field = Trim_Text(dot == std::string_view::npos ? column : column.substr(dot + 1));
  bool appended = false;
  for (query.First(); !query.Eof(); query.Next()) {
    list.push_back(query.AsText(field));
    appended = true;
  }
  return appended ? 0 : -1;
}

void Query2Data_Table(O_Query& query, O_Data_Table& table) {
  if (!query.Active()) return;
  table.Clear();
  query.First();
  const std::unique_ptr<O_Flds> definitions = query.FieldDefs2flds();
  std::vector<std::string> names;
  for (int i = 0; i < definitions->count(); ++i) {
    const O_Fld* field = definitions->Get(i);
    if (field == nullptr) continue;
    table.Add_Column(field->Name(), field->Data_Type(), field->Name());
    names.push_back(field->Name());
  }
  while (!query.Eof()) {
    const int row = table.Add_Empty_Row() - 1;
    for (const std::string& name : names) table.Set_Cell_AsText(name, row, query.AsText(name));
    query.Next();
  }
  query.First();
  table.First();
}

T_Result Select_Cols_Into_Data_Table(std::string_view session_id, std::string_view alias,
                                     std::string_view name, O_Data_Table& table, std::string_view condition,
                                     std::string_view order, std::string_view columns) {
  const std::string qualifier = Blank(alias) ? std::string() : Trim_Text(alias) + ".";
  const std::string column_list = Blank(columns) ? std::string("*") : std::string(columns);
  T_Strings lines{"select " + qualifier + column_list, "from &" + std::string(name) + " " + Trim_Text(alias)};
  if (!Blank(condition)) lines.push_back("where " + std::string(condition));
  if (!Blank(order)) lines.push_back("order by " + std::string(order));
  return Open_Sql_Into_Data_Table(session_id, lines, table);
}

T_Result Select_Into_Data_Table(std::string_view session_id, std::string_view name, std::string_view columns,
                                O_Data_Table& table, std::string_view condition, std::string_view order) {
  return Select_Cols_Into_Data_Table(session_id, "", name, table, condition, order, columns);
}

T_Result Select_All_Into_Data_Table(std::string_view session_id, std::string_view name, O_Data_Table& table,
                                    std::string_view condition, std::string_view order) {
  return Select_Into_Data_Table(session_id, name, "*", table, condition, order);
}

T_Result Open_Sql_Into_Data_Table_Db(std::string_view session_id, const T_Strings& lines,
                                     O_DB_Info* connection, O_Data_Table& table, const O_Flds* params) {
  O_Query query;
  query.SQL = lines;
  if (params != nullptr) query.Query_Flds(params);
  query.Copy_Sql();
  if (connection != nullptr) query.set_db_info(connection);
  const T_Result code = query.Open_fast_query(session_id);
  if (code == 0) Query2Data_Table(query, table);
  return code;
}

T_Result Open_Sql_Into_Data_Table_Flds(std::string_view session_id, const T_Strings& lines,
                                       const O_Flds* params, O_Data_Table& table) {
  return Open_Sql_Into_Data_Table_Db(session_id, lines, nullptr, table, params);
}

T_Result Open_Sql_Into_Data_Table(std::string_view session_id, const T_Strings& lines, O_Data_Table& table) {
  return Open_Sql_Into_Data_Table_Db(session_id, lines, nullptr, table, nullptr);
}

T_Result Load_Ctrl_Attr_Rows(std::string_view session_id, std::string_view form_name,
                             std::string_view user_id, O_Data_Table& table) {
  // A location without the table has no changed attributes; a check that could not ask the database
  // is a failure, not an empty answer.
  const T_Result exists = Is_Table_Exist(session_id, kCtrlAttrTable);
  if (exists == DB_TABLE_MISSING || exists == QUERY_NAME_UNKNOWN) return 0;
  if (exists != 0) return exists;
  T_Strings lines = Ctrl_Attr_Lines(session_id, form_name, user_id, true);
  lines.push_back("ORDER BY USER_ID Desc");
  const T_Result code = Open_Sql_Into_Data_Table(session_id, lines, table);
  if (code == 0) Tidy_Ctrl_Attr_Rows(table);
  return code;
}

void Tidy_Ctrl_Attr_Rows(O_Data_Table& table) {
  for (int row : Duplicate_Rows(table, false)) table.Delete_Record(row);

  // A user's own row replaces the row for every user (in memory; the stored row stays for the others).
  std::set<std::string> user_controls;
  for (int row = 0; row < table.Rows_Count(); ++row)
    if (Key_Text(table.Get_Cell_AsText("USER_ID", row)) != kEveryUser)
      user_controls.insert(Key_Text(table.Get_Cell_AsText("CTRL_NAME", row)));
  for (int row = table.Rows_Count() - 1; row >= 0; --row)
    if (Key_Text(table.Get_Cell_AsText("USER_ID", row)) == kEveryUser &&
        user_controls.count(Key_Text(table.Get_Cell_AsText("CTRL_NAME", row))) > 0)
      table.Delete_Record(row);
  table.First();
}

T_Result Delete_Duplicate_Ctrl_Attr_Rows(std::string_view session_id, std::string_view form_name,
                                         int* deleted) {
  if (deleted != nullptr) *deleted = 0;
  const T_Result exists = Is_Table_Exist(session_id, kCtrlAttrTable);
  if (exists == DB_TABLE_MISSING || exists == QUERY_NAME_UNKNOWN) return 0;
  if (exists != 0) return exists;

  O_Data_Table rows;
  const T_Result read =
      Open_Sql_Into_Data_Table(session_id, Ctrl_Attr_Lines(session_id, form_name, "", false), rows);
  if (read != 0) return read;
  std::vector<std::string> serials;
  for (int row : Duplicate_Rows(rows, true)) {
    const std::string serial = Trim_Text(rows.Get_Cell_AsText("S_SERIAL", row));
    // A row without a serial cannot be named alone: deleting by an empty serial would take its twins.
    if (!serial.empty()) serials.push_back(serial);
  }
  if (serials.empty()) return 0;

  T_Session_Transaction transaction(session_id);
  if (!transaction.started()) return transaction.start_result();
  for (const std::string& serial : serials) {
    const T_Result code = Delete_Recs_Where(session_id, kCtrlAttrTable, "S_SERIAL=" + Sql_Literal(serial));
    if (code != 0) {
      transaction.Rollback(code);
      return code;
    }
  }
  const int committed = transaction.Commit();
  if (committed == 0 && deleted != nullptr) *deleted = static_cast<int>(serials.size());
  return committed;
}

}  // namespace zyl
