#pragma once

// The columns users add to a form's search grid. Each is a row of S_REP_USER_COL_TBL with
// REP_TABLE_NAME "SEARCH_GRID", kept per form and company (the reports keep their own user columns
// in the same table under other REP_TABLE_NAME values). O_Search_User_Col_List reads them;
// the search grid makes a grid column of each (O_Query_Search_Grid::Add_User_Columns).
//
// A column's field names are stored as "[alias.]arabic_field[;[alias.]latin_field]": the alias is
// the letter of the table the field is read from (A the grid's own table). They reach SQL text
// only as names, so a name that is not a plain identifier makes the column unusable (Plain_Names).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"

namespace zyl {

inline constexpr std::string_view SEARCH_GRID_REP_TABLE = "SEARCH_GRID";
inline constexpr std::string_view SEARCH_GRID_COL_PREFIX = "SEARCH_GRID_COL_";

// True for a letter or "_" followed by letters, digits and "_" (an SQL name needing no quotes).
bool Is_Plain_Sql_Name(std::string_view name);

class O_Search_User_Col {
 public:
  std::string Form_Name;
  std::string Col_Name;  // "SEARCH_GRID_COL_" and the order
  std::string Caption_Id;
  std::string ACaption, LCaption;
  std::string Col_Data_Type;  // the stored type letter
  T_Data_Type Data_Type = T_Data_Type::IS_TEXT;
  int Width = 0;
  int Order = 0;
  int Dec = 0;
  T_Logic Grouped = LOGIC_FALSE;  // an aggregate, read as a maximum

  const std::string& Fld_Names() const { return f_fld_names; }
  // Keeps the stored text and splits it at ";": the Arabic field with its alias (the text before
  // its first "."), the Latin field without one (the Arabic field when there is no second part).
  void Fld_Names(std::string_view names);
  const std::string& fld_aname() const { return f_fld_aname; }
  const std::string& fld_lname() const { return f_fld_lname; }
  const std::string& Table_Alias() const { return f_fld_alias; }
  // The field of the language (Arabic for the first language), without and with the alias.
  std::string NO_Alias_Fld_Name(T_Language language) const;
  std::string Alias_Fld_Name(T_Language language) const;
  // The alias (when any) and both field names are plain SQL names.
  bool Plain_Names() const;

 private:
  std::string f_fld_names, f_fld_aname, f_fld_lname, f_fld_alias;
};

class O_Search_User_Col_List {
 public:
  std::string Form_Name;  // the form whose columns the list holds

  // Reads the form's search-grid columns of the company, in their order; rows without field names
  // are skipped. Without the table nothing changes and the answer is 0; a failing read empties the
  // list and answers its code. Every value is bound.
  T_Result Load(std::string_view session_id, std::string_view comp_id);
  int count() const { return static_cast<int>(f_items.size()); }
  O_Search_User_Col* Get_Index(int index) const;
  void Add(std::unique_ptr<O_Search_User_Col> column) { f_items.push_back(std::move(column)); }
  void Clear() { f_items.clear(); }
  // The first column of exactly that name; null when none.
  O_Search_User_Col* Get_User_Column(std::string_view col_name) const;
  // By Order, ascending.
  void Sort_by_Order();

 private:
  std::vector<std::unique_ptr<O_Search_User_Col>> f_items;
};

}  // namespace zyl
