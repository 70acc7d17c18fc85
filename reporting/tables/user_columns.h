#pragma once

// Columns users add to a designed report table without changing the report form: each row of
// S_REP_USER_COL_TBL (per form, upper-cased table name and company) describes one extra column, its
// captions, width, order, decimals, data type and how its value is obtained. The same table holds
// texts for group headers under the group's name. The report table makes the columns at its first
// print and asks the descriptions for values row by row. Values reach SQL only as bound parameters.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"
#include "foundation/text.h"
#include "foundation/values.h"

namespace zyl {

class O_Flds;
class O_Ini_Section;
class O_Value;

enum class T_User_Obj_Data_Type { uodtColExp = 0, uodtObjFld = 1, uodtDBFld = 2, uodtQuery = 3, uodtQueryFld = 4 };
enum class t_user_rep_load_type { urltNone = 0, urltINI = 1, urltDB = 2 };

// "DB_FLD", "REP_FLD", "QUERY", "QUERY_FLD" (exactly); anything else is an expression column.
T_User_Obj_Data_Type User_Obj_Data_Type(std::string_view word);

class O_User_Obj_Data {
 public:
  explicit O_User_Obj_Data(t_user_rep_load_type load = t_user_rep_load_type::urltNone) : load_type(load) {}

  std::string Form_Name, Obj_Name, Data_Name;
  T_User_Obj_Data_Type Obj_User_Type = T_User_Obj_Data_Type::uodtColExp;
  std::string Caption_Id, ACaption, LCaption;
  std::string Columns_Key, Fld_Names, Table_Name, Exp_Result, Col_Data_Type;
  T_Data_Type Data_Type = T_Data_Type::IS_UNKNOWN;
  int Width = 0, Order = 0, Dec = 0;
  std::string Query_File_Name;
  t_user_rep_load_type load_type = t_user_rep_load_type::urltNone;
  // The statement lines of a "QUERY" description read from a layout section.
  T_Strings sql;

  // Computes the value from a record (the row); 0 when computed, -1 when there was no source.
  // A number sums (or evaluates its expression over) the operands found; any other type appends
  // each operand's text and one blank. A "QUERY" description's source is the first row of its own
  // statement (the section's lines, or the file `Query_File_Name` inside the data folder), run only
  // when it is one read-only statement, the row's fields bound to its ":" parameters.
  int Get_Col_Value(std::string_view session_id, const O_Flds& record, O_Value& value) const;
};

class O_User_Obj_Data_List {
 public:
  std::string Form_Name;
  std::string Obj_Name;  // the upper-cased table name

  int count() const { return static_cast<int>(f_items.size()); }
  void Clear() { f_items.clear(); }
  void Add(std::unique_ptr<O_User_Obj_Data> item) { f_items.push_back(std::move(item)); }
  O_User_Obj_Data* Get_Index(int i) const { return f_items.at(static_cast<std::size_t>(i)).get(); }
  // The first whose Data_Name equals the name exactly; null when none.
  O_User_Obj_Data* Get_User_Column(std::string_view name) const;
  void Sort_by_Order();
  // A description from a layout section named after the column (`Data_Name`).
  void Add_From_Ini_Section(const O_Ini_Section& section, std::string_view data_name);
  // Adds the table's columns (the list is not emptied). Nothing when the table is missing.
  T_Result Load(std::string_view session_id);
  // Empties the list and reads the group texts of the names (";"-separated).
  T_Result Load_Grp_data(std::string_view session_id, std::string_view group_names);

 private:
  T_Result Read(std::string_view session_id, const T_Strings& names, bool groups);
  std::vector<std::unique_ptr<O_User_Obj_Data>> f_items;
};

}  // namespace zyl
