#pragma once

// Searching, sorting and indexing the in-memory table: the sorted indexes a table keeps, the
// conditions of a multi-column search, and the filtered copies between tables. The searches and sorts
// themselves are members of O_Data_Table (data_table.h).
//
// Search marks: in the column ids given to Search, Search_Single and copy2table_by_filter a column id
// may carry "%" marks that choose the comparison: "%%ID" the cell and the value contain one another,
// "%ID" the cell contains the value, "ID%" the cell begins with it, "ID" the cell equals it. Cell and
// value are compared upper-cased, a value made only of zeros and separators counting as empty.
//
// Indexes are not kept up to date: after rows are added, changed or deleted, create_index must be
// called again before the index answers for them.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "database/data_table.h"
#include "foundation/enums.h"

namespace zyl {

class O_Flds;

// Splits an id into its comparison and its column id without marks.
t_search_compare_type Parse_Search_Col_Id(std::string_view col_id, std::string& actual_col_id);

// ---------------------------------------------------------------------------------------------
// Indexes

class o_data_index {
 public:
  explicit o_data_index(O_Data_Table* table) : f_table(table) {}

  std::string index_name;  // upper-cased
  std::string fld_names;   // upper-cased ";"-list of column ids

  // One entry per row: the listed columns' texts joined by ";", with the row number; sorted by key
  // ignoring the case of a..z (rows of equal keys in row order).
  void sort();
  // The row of the first entry whose key equals the key (any case); -1 when none. A key over
  // several columns is the values joined by ";".
  int search(std::string_view key) const;
  // The row number of the entry at that sorted position; -1 outside.
  int get_table_row(int position) const;
  int rows_count() const { return static_cast<int>(f_entries.size()); }
  const std::string& key_at(int position) const {
    return f_entries.at(static_cast<std::size_t>(position)).first;
  }

 private:
  O_Data_Table* f_table;
  std::vector<std::pair<std::string, int>> f_entries;  // upper-cased key, row
};

// The table's owning list of indexes.
class o_data_index_list {
 public:
  int count() const { return static_cast<int>(f_items.size()); }
  o_data_index* get(int position) const;
  // Exact name.
  o_data_index* get_index_by_name(std::string_view name) const;
  // Upper-cased equality of the ";"-list; -1 when none.
  int get_index_pos_by_flds(std::string_view col_ids) const;
  o_data_index* get_index_by_flds(std::string_view col_ids) const;
  int add(std::unique_ptr<o_data_index> index);
  void Delete_free(int position);
  void clear_data() { f_items.clear(); }

 private:
  std::vector<std::unique_ptr<o_data_index>> f_items;
};

// ---------------------------------------------------------------------------------------------
// Conditions of a multi-column search

class o_data_table_search {
 public:
  std::string col_id;  // as written, with its marks
  O_Data_Column* search_col = nullptr;
  int col_index = -1;
  std::string actual_col_id;  // without marks
  std::string search_value;   // through Value_Compare_Text
  t_search_compare_type compare_type = t_search_compare_type::sctExact;
};

class o_data_table_search_list {
 public:
  int count() const { return static_cast<int>(f_items.size()); }
  o_data_table_search* get(int index) const { return f_items.at(static_cast<std::size_t>(index)).get(); }
  // Builds one condition per id; false (and the list emptied) when the counts differ or an id names
  // no column of the table.
  bool build(const O_Data_Table& table, std::string_view col_ids, std::string_view values);
  // Every condition holds for the row.
  bool row_matches(const O_Data_Table& table, int row) const;

 private:
  std::vector<std::unique_ptr<o_data_table_search>> f_items;
};

// ---------------------------------------------------------------------------------------------
// Filtered copies

// Clears the target, copies the source's structure, then appends every source row that satisfies
// all the conditions (same form as Search); no rows when the conditions cannot be built.
void copy2table_by_filter(const O_Data_Table& source, std::string_view col_ids, std::string_view values,
                          O_Data_Table& target);
// The same with a filter record: each field that names a column is tested by its Update_Op:
// usNone/usReplace/usEqual equal, usEqualNot differs, usLess, usEqualLess, usGreater,
// usEqualGreater, usLikeAll contains (any case), usLike begins with (any case), any other never.
// Numbers compare by value when the filter field is a number, otherwise texts compare exactly as
// byte strings. Fields that name no column are skipped; a filter with no field naming a column
// matches no row.
void copy2table_by_flds_filter(const O_Data_Table& source, const O_Flds& filter, O_Data_Table& target);

// The key of a number for the ";"-joined sort keys of Sort_By_Columns: byte order of the keys is the
// numeric order of the numbers.
std::string Num_Sort_Key(long double number);

}  // namespace zyl
