/*
 * Finds, filters, sorts and de-duplicates the rows of an in-memory table. Conditions arrive as two
 * ";"-lists, column ids and values, which are paired by position and resolved to column numbers
 * before rows are tested. Search and Search_Single use an index over the same column list if there
 * is one, and otherwise scan from row 0. An index stores row numbers, so create_index must run
 * again after rows or their values change. Sorting works out an order of row numbers first and
 * then moves the row pointers. Filtered copies give the target its structure before appending
 * matching rows.
 */
#include "database/data_table_search.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "database/fields.h"
#include "foundation/numbers.h"
#include "foundation/text.h"

namespace zyl {

namespace {

// The parts of a ";"-list; n separators give n + 1 parts, so an empty text is one empty part.
std::vector<std::string> Split_Semi(std::string_view text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t p = text.find(';', start);
    if (p == std::string_view::npos) {
      // The rest after the last separator is added even when empty: "A;" gives "A" and an empty
      // part.
      parts.emplace_back(text.substr(start));
      return parts;
    }
    parts.emplace_back(text.substr(start, p - start));
    start = p + 1;
  }
}

// An empty part is found in every text, so it matches all cells; the same holds for
// Begins_Any_Case.
bool Contains_Any_Case(std::string_view text, std::string_view part) {
  return Upper_Text(text).find(Upper_Text(part)) != std::string::npos;
}

bool Begins_Any_Case(std::string_view text, std::string_view part) {
  return Upper_Text(text).starts_with(Upper_Text(part));
}

}  // namespace

t_search_compare_type Parse_Search_Col_Id(std::string_view col_id, std::string& actual_col_id) {
  const std::string id = Trim_Text(col_id);
  t_search_compare_type type = t_search_compare_type::sctExact;
  // "%%" must be tested before "%", which it also starts with. So "%%NAME" gives sctMatchAny,
  // "%NAME" sctMatchNear, "NAME%" sctMatchFirst and plain "NAME" sctExact.
  if (id.starts_with("%%"))
    type = t_search_compare_type::sctMatchAny;
  else if (id.starts_with("%"))
    type = t_search_compare_type::sctMatchNear;
  else if (id.ends_with("%"))
    type = t_search_compare_type::sctMatchFirst;
  // Strips every "%" at both ends but keeps those inside. An id made of nothing else becomes
  // empty.
  std::size_t first = id.find_first_not_of('%');
  std::size_t last = id.find_last_not_of('%');
  actual_col_id = first == std::string::npos ? std::string() : id.substr(first, last - first + 1);
  return type;
}

// ---------------------------------------------------------------------------------------------
// Indexes

void o_data_index::sort() {
  // Builds the index from nothing each time, so calling it again brings the keys and row numbers
  // up to date with the table.
  f_entries.clear();
  const std::vector<std::string> ids = Split_Semi(fld_names);
  std::vector<int> columns;
  for (const std::string& id : ids) columns.push_back(f_table->Get_Col_Index(Trim_Text(id)));
  f_entries.reserve(static_cast<std::size_t>(f_table->Rows_Count()));
  for (int r = 0; r < f_table->Rows_Count(); ++r) {
    std::string key;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      // Joins the cells in the order of fld_names, the same form in which search expects its key:
      // cells "ab" and "7" give "AB;7" once upper-cased.
      if (i > 0) key += ';';
      key += f_table->Get_Value_astext(r, columns[i]);
    }
    f_entries.emplace_back(Upper_Text(key), r);
  }
  // Stable, so rows with equal keys stay in table order. Keys B, A, B of rows 0 to 2 become A/1,
  // B/0, B/2, and a search for "b" gives row 0.
  std::stable_sort(f_entries.begin(), f_entries.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
}

int o_data_index::search(std::string_view key) const {
  const std::string wanted = Upper_Text(key);
  // The binary search relies on the order made by sort and uses the same upper-casing. It lands on
  // the first key not below the wanted one, which may be a different key, hence the check for
  // equality.
  auto it = std::lower_bound(f_entries.begin(), f_entries.end(), wanted,
                             [](const auto& entry, const std::string& k) { return entry.first < k; });
  if (it == f_entries.end() || it->first != wanted) return -1;
  // This is the row number in the table, not the position in the index.
  return it->second;
}

// Positions follow key order, so going from 0 to rows_count() - 1 visits the table's rows sorted
// without moving them.
int o_data_index::get_table_row(int position) const {
  if (position < 0 || position >= rows_count()) return -1;
  return f_entries[static_cast<std::size_t>(position)].second;
}

o_data_index* o_data_index_list::get(int position) const {
  // Also catches the -1 of a failed lookup by columns, which get_index_by_flds passes straight in.
  if (position < 0 || position >= count()) return nullptr;
  return f_items[static_cast<std::size_t>(position)].get();
}

o_data_index* o_data_index_list::get_index_by_name(std::string_view name) const {
  for (const auto& index : f_items)
    if (index->index_name == name) return index.get();
  return nullptr;
}

int o_data_index_list::get_index_pos_by_flds(std::string_view col_ids) const {
  // fld_names is stored in capitals by create_index. The lists must otherwise be spelled alike:
  // "A;B" is not found by "B;A" or "A; B".
  const std::string key = Upper_Text(col_ids);
  for (int i = 0; i < count(); ++i)
    if (f_items[static_cast<std::size_t>(i)]->fld_names == key) return i;
  return -1;
}

o_data_index* o_data_index_list::get_index_by_flds(std::string_view col_ids) const {
  return get(get_index_pos_by_flds(col_ids));
}

int o_data_index_list::add(std::unique_ptr<o_data_index> index) {
  f_items.push_back(std::move(index));
  return count() - 1;
}

void o_data_index_list::Delete_free(int position) {
  // Later indexes move down one place, so positions kept from create_index may no longer fit. A
  // position out of range is ignored.
  if (position >= 0 && position < count()) f_items.erase(f_items.begin() + position);
}

int O_Data_Table::create_index(std::string_view name, std::string_view col_ids) {
  // An index over the same column list is reused and only sorted again; it then keeps its first
  // name, and the new one is not stored.
  int position = f_indexes->get_index_pos_by_flds(col_ids);
  if (position < 0) {
    auto index = std::make_unique<o_data_index>(this);
    index->index_name = Upper_Text(name);
    index->fld_names = Upper_Text(col_ids);
    position = f_indexes->add(std::move(index));
  }
  f_indexes->get(position)->sort();
  return position;
}

T_Result O_Data_Table::free_index_by_flds(std::string_view col_ids) {
  // Without such an index the position is -1, which Delete_free ignores.
  f_indexes->Delete_free(f_indexes->get_index_pos_by_flds(col_ids));
  return 0;
}

o_data_index* O_Data_Table::get_index(int position) const {
  return f_indexes->get(position);
}

int O_Data_Table::index_count() const {
  return f_indexes->count();
}

// ---------------------------------------------------------------------------------------------
// Search conditions

bool o_data_table_search_list::build(const O_Data_Table& table, std::string_view col_ids,
                                     std::string_view values) {
  f_items.clear();
  const std::vector<std::string> ids = Split_Semi(col_ids);
  const std::vector<std::string> vals = Split_Semi(values);
  // Each id needs its own value: "A;B" with "1;2" gives two conditions, while "A;B" with "1"
  // fails.
  if (ids.size() != vals.size()) return false;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    auto condition = std::make_unique<o_data_table_search>();
    condition->col_id = ids[i];
    condition->compare_type = Parse_Search_Col_Id(ids[i], condition->actual_col_id);
    condition->col_index = table.Get_Col_Index(condition->actual_col_id);
    condition->search_col = table.Get_Column_Item(condition->col_index);
    if (!condition->search_col) {
      // One unknown column voids the whole list. Callers must check the result, because
      // row_matches accepts every row when the list is empty.
      f_items.clear();
      return false;
    }
    // Converted once here, so the scan does not repeat it for each row.
    condition->search_value = Value_Compare_Text(vals[i]);
    f_items.push_back(std::move(condition));
  }
  return true;
}

bool o_data_table_search_list::row_matches(const O_Data_Table& table, int row) const {
  // All conditions must hold; the first that fails decides the row.
  for (const auto& condition : f_items) {
    const std::string cell = table.Get_Value_astext(row, condition->col_index);
    if (!Text_Matches(cell, condition->search_value, condition->compare_type)) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Searches

int O_Data_Table::Search(std::string_view col_ids, std::string_view values) {
  if (const o_data_index* index = f_indexes->get_index_by_flds(col_ids)) return index->search(values);
  if (Rows_Count() == 0) return -1;
  o_data_table_search_list conditions;
  if (!conditions.build(*this, col_ids, values)) return -1;
  for (int r = 0; r < Rows_Count(); ++r) {
    if (conditions.row_matches(*this, r)) {
      // A hit in the scan becomes the current row; a scan without a hit leaves the current row
      // where it was.
      f_current_row = r;
      return r;
    }
  }
  return -1;
}

// Takes the value whole, so a ";" in it is plain text, where Search would split it into two
// values.
int O_Data_Table::Search_Single(std::string_view col_id, std::string_view value) {
  if (const o_data_index* index = f_indexes->get_index_by_flds(col_id)) return index->search(value);
  std::string actual;
  const t_search_compare_type type = Parse_Search_Col_Id(col_id, actual);
  const int c = Get_Col_Index(actual);
  if (c < 0) return -1;
  for (int r = 0; r < Rows_Count(); ++r) {
    if (Text_Matches(Get_Value_astext(r, c), value, type)) {
      f_current_row = r;
      return r;
    }
  }
  return -1;
}

int O_Data_Table::Search_like(std::string_view col_id, std::string_view value) {
  const int c = Get_Col_Index(col_id);
  if (c < 0 || Rows_Count() == 0) return -1;
  const std::string wanted = Trim_Upper(value);
  for (int r = 0; r < Rows_Count(); ++r) {
    const std::string cell = Trim_Upper(Get_Value_astext(r, c));
    // Pos_Text counts from 1 and gives 0 for no match. Either text may contain the other: "RED"
    // matches a cell "DARK RED", and "DARK RED" matches a cell "RED".
    if (Pos_Text(wanted, cell) > 0 || Pos_Text(cell, wanted) > 0) {
      f_current_row = r;
      return r;
    }
  }
  return -1;
}

int O_Data_Table::Search_Partially(std::string_view col_id, std::string_view value) {
  const int c = Get_Col_Index(col_id);
  if (c < 0 || Rows_Count() == 0) return -1;
  const std::string wanted = Trim_Upper(value);
  for (int r = 0; r < Rows_Count(); ++r) {
    const std::string cell = Trim_Upper(Get_Value_astext(r, c));
    // Position 1 means that one text begins with the other: "AB" and "ABCD" both match a cell
    // "ABC", but "BC" does not.
    if (Pos_Text(wanted, cell) == 1 || Pos_Text(cell, wanted) == 1) {
      f_current_row = r;
      return r;
    }
  }
  return -1;
}

// Only a known column with a different text rejects the row. Empty names, lists of unequal length
// and unknown columns do not, and the comparison is exact, including case.
T_Logic O_Data_Table::Is_Row_Matched(int row, std::string_view names, std::string_view values) const {
  if (names.empty()) return '1';
  const std::vector<std::string> ids = Split_Semi(names);
  const std::vector<std::string> vals = Split_Semi(values);
  if (ids.size() != vals.size()) return '1';
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const int c = Get_Col_Index(ids[i]);
    if (c < 0) continue;
    if (Get_Value_astext(row, c) != vals[i]) return '0';
  }
  return '1';
}

bool O_Data_Table::Row_Matches_Filter(int row, const O_Flds& filter) const {
  // Remembers whether the filter named a column of this table at all. If none applied, the row is
  // rejected, so an empty filter matches no row.
  bool any_column = false;
  for (int i = 0; i < filter.count(); ++i) {
    const O_Fld* field = filter.Get(i);
    if (!field) continue;
    const int c = Get_Col_Index(field->Name());
    if (c < 0) continue;
    any_column = true;

    const std::string cell_text = Get_Value_astext(row, c);
    const std::string field_text = field->AsText();
    int order = 0;  // cell against field: <0, 0, >0
    // The field's type decides how to compare, not the column's. Numbers need this branch because
    // as text "10" comes before "9".
    if (field->Data_Type() == T_Data_Type::IS_NUMBER) {
      const long double a = Get_Value_asnum(row, c);
      const long double b = field->AsNum();
      order = a < b ? -1 : (a > b ? 1 : 0);
    } else {
      // Compares byte by byte with case, unlike the two "like" operators below.
      const int cmp = cell_text.compare(field_text);
      order = cmp < 0 ? -1 : (cmp > 0 ? 1 : 0);
    }

    bool match = false;
    switch (field->Update_Op) {
      // A field without a comparison operator of its own is taken as a test for equality.
      case T_Update_State::usNone:
      case T_Update_State::usReplace:
      case T_Update_State::usEqual:
        match = order == 0;
        break;
      case T_Update_State::usEqualNot:
        match = order != 0;
        break;
      case T_Update_State::usLess:
        match = order < 0;
        break;
      case T_Update_State::usEqualLess:
        match = order <= 0;
        break;
      case T_Update_State::usGreater:
        match = order > 0;
        break;
      case T_Update_State::usEqualGreater:
        match = order >= 0;
        break;
      // Both "like" forms ignore the order worked out above and work on the texts, for number
      // fields too.
      case T_Update_State::usLikeAll:
        match = Contains_Any_Case(cell_text, field_text);
        break;
      case T_Update_State::usLike:
        match = Begins_Any_Case(cell_text, field_text);
        break;
      // An operator that is not a comparison rejects the row.
      default:
        match = false;
        break;
    }
    if (!match) return false;
  }
  return any_column;
}

// ---------------------------------------------------------------------------------------------
// Sorting

std::string Num_Sort_Key(long double number) {
  // Turns a number into text whose byte order is numeric order, for whole parts of up to 20
  // digits. 12.5 becomes "1", eighteen zeros, "12", "5" and nineteen zeros. -12.5 becomes "0",
  // eighteen nines, "87", "4" and nineteen nines.
  constexpr std::size_t WIDTH = 20;
  const bool negative = number < 0;
  // The sign is taken off here because the complement below works on digits alone.
  const std::string text = Num2Text(std::fabs(number));
  const std::size_t dot = text.find('.');
  std::string whole = text.substr(0, dot);
  std::string fraction = dot == std::string::npos ? std::string() : text.substr(dot + 1);
  if (whole.size() < WIDTH) whole.insert(0, WIDTH - whole.size(), '0');
  // A fixed-width fraction makes byte order numeric order, also once the digits are complemented.
  fraction.resize(WIDTH, '0');
  std::string digits = whole + fraction;
  if (negative) {
    // The nines' complement reverses the order, so a larger magnitude gives a smaller key.
    for (char& ch : digits) ch = static_cast<char>('9' - (ch - '0'));
  }
  // The leading character puts all negative numbers before the others.
  return (negative ? "0" : "1") + digits;
}

void O_Data_Table::Sort_By_Column(std::string_view col_id, bool ascending) {
  if (Columns_Count() == 0 || Rows_Count() == 0) return;
  const int c = Get_Col_Index(col_id);
  if (c < 0) return;
  const bool numeric = f_columns.get(c)->Data_Type == T_Data_Type::IS_NUMBER;

  const std::size_t n = static_cast<std::size_t>(Rows_Count());
  // Values are read once before sorting rather than at each comparison; only the vector that fits
  // the column's type gets a size.
  std::vector<long double> numbers(numeric ? n : 0);
  std::vector<std::string> texts(numeric ? 0 : n);
  for (std::size_t r = 0; r < n; ++r) {
    if (numeric)
      numbers[r] = Get_Value_asnum(static_cast<int>(r), c);
    else
      texts[r] = Get_Value_astext(static_cast<int>(r), c);
  }
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    // Descending order swaps the operands instead of negating the result. The comparison stays
    // strict, as std::stable_sort requires, and equal rows keep their order in both directions.
    if (numeric) return ascending ? numbers[a] < numbers[b] : numbers[b] < numbers[a];
    return ascending ? texts[a] < texts[b] : texts[b] < texts[a];
  });
  std::vector<std::unique_ptr<O_Data_Row>> sorted(n);
  // Each row number occurs once in the order, so every row is moved exactly once and none is lost.
  // The current row keeps its number, which may now belong to another row.
  for (std::size_t i = 0; i < n; ++i) sorted[i] = std::move(f_rows.f_items[order[i]]);
  f_rows.f_items = std::move(sorted);
}

void O_Data_Table::Sort_By_Columns(std::string_view col_ids) {
  if (Columns_Count() == 0 || Rows_Count() == 0) return;
  std::vector<int> columns;
  for (const std::string& id : Split_Semi(col_ids)) {
    const int c = Get_Col_Index(Trim_Text(id));
    // One unknown column cancels the whole sort before any row has moved.
    if (c < 0) return;
    columns.push_back(c);
  }
  const std::size_t n = static_cast<std::size_t>(Rows_Count());
  std::vector<std::string> keys(n);
  for (std::size_t r = 0; r < n; ++r) {
    std::string key;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (i > 0) key += ';';
      const int c = columns[i];
      // Fixed-width keys let numbers sit inside a text key: 9 and 10 are padded to the same
      // length, so 9 sorts first.
      if (f_columns.get(c)->Data_Type == T_Data_Type::IS_NUMBER)
        key += Num_Sort_Key(Get_Value_asnum(static_cast<int>(r), c));
      else
        key += Get_Value_astext(static_cast<int>(r), c);
    }
    // Letter case does not affect this order, unlike in Sort_By_Column, which compares texts as
    // they are.
    keys[r] = Upper_Text(key);
  }
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  std::vector<std::unique_ptr<O_Data_Row>> sorted(n);
  for (std::size_t i = 0; i < n; ++i) sorted[i] = std::move(f_rows.f_items[order[i]]);
  f_rows.f_items = std::move(sorted);
}

// ---------------------------------------------------------------------------------------------
// Removing duplicates

void O_Data_Table::Remove_Duplication(std::string_view col_ids) {
  std::vector<int> columns;
  for (const std::string& part : Split_Semi(col_ids)) {
    std::string id = Trim_Text(part);
    const std::size_t dot = id.find('.');
    // Drops a prefix up to the first dot, so "T.CODE" is looked up as "CODE".
    if (dot != std::string::npos) id = id.substr(dot + 1);
    const int c = Get_Col_Index(id);
    // Unknown columns are left out and the others still count, where Sort_By_Columns would give
    // up.
    if (c >= 0) columns.push_back(c);
  }
  // With no column left to compare there is no key, and the rows stay untouched.
  if (columns.empty()) return;

  const int n = Rows_Count();
  std::vector<std::unique_ptr<O_Flds>> keys;
  keys.reserve(static_cast<std::size_t>(n));
  // Builds each row's key once, as a set of fields holding the chosen columns, so that the
  // pairwise comparison below need not read the cells again.
  for (int r = 0; r < n; ++r) {
    auto key = std::make_unique<O_Flds>();
    for (int c : columns) {
      const O_Data_Column* column = f_columns.get(c);
      auto value = Get_Cell_Value(column->Id, r);
      key->Add_Fld_forced(column->Id, *value);
    }
    keys.push_back(std::move(key));
  }
  // The first row of each key stays where it is; every later row with an equal key goes.
  std::vector<bool> drop(static_cast<std::size_t>(n), false);
  for (int i = 0; i < n; ++i) {
    // A dropped row equals an earlier one that has already marked its duplicates. For keys A, B,
    // A, B, row 0 marks row 2, row 1 marks row 3, and rows 2 and 3 are skipped.
    if (drop[static_cast<std::size_t>(i)]) continue;
    for (int j = n - 1; j > i; --j) {
      if (!drop[static_cast<std::size_t>(j)] &&
          keys[static_cast<std::size_t>(i)]->Is_Equal(*keys[static_cast<std::size_t>(j)]) == '1')
        drop[static_cast<std::size_t>(j)] = true;
    }
  }
  std::vector<std::unique_ptr<O_Data_Row>> kept;
  for (int r = 0; r < n; ++r) {
    auto& row = f_rows.f_items[static_cast<std::size_t>(r)];
    // Rows are only marked until now, so that row numbers and keys stay in step during the
    // comparison. Dropped rows go through Free_Row, the others move over in their old order.
    if (drop[static_cast<std::size_t>(r)])
      Free_Row(row);
    else
      kept.push_back(std::move(row));
  }
  f_rows.f_items = std::move(kept);
}

// ---------------------------------------------------------------------------------------------
// Subsets and filtered copies

void O_Data_Table::get_subset_data(std::string_view col_id, std::string_view value, O_Data_Table& target,
                                   int intersection_type) const {
  if (&target == this) return;
  // Done before the column is looked up, so an unknown column still gives the target its
  // structure, only without rows.
  target.copy_structure_from_table(*this);
  const int c = Get_Col_Index(col_id);
  if (c < 0) return;
  const std::string wanted = Upper_Text(value);
  for (int r = 0; r < Rows_Count(); ++r) {
    const std::string cell = Trim_Upper(Get_Value_astext(r, c));
    bool match = false;
    // 0 asks for the same value, 1 for a cell that begins with the wanted text, and 2 for either
    // text inside the other, which an empty cell also meets. With another number no row is copied.
    switch (intersection_type) {
      case 0:
        match = Is_Same_Value(cell, wanted);
        break;
      case 1:
        match = cell.starts_with(wanted);
        break;
      case 2:
        match = cell.find(wanted) != std::string::npos || wanted.find(cell) != std::string::npos;
        break;
      default:
        return;
    }
    if (match) target.Append_row_from_Data_Table(*this, r);
  }
}

void copy2table_by_filter(const O_Data_Table& source, std::string_view col_ids, std::string_view values,
                          O_Data_Table& target) {
  if (&source == &target) return;
  target.copy_structure_from_table(source);
  o_data_table_search_list conditions;
  // If the lists do not fit the table, the target keeps the copied structure and gets no rows from
  // here.
  if (!conditions.build(source, col_ids, values)) return;
  for (int r = 0; r < source.Rows_Count(); ++r)
    if (conditions.row_matches(source, r)) target.Append_row_from_Data_Table(source, r);
}

// Works like copy2table_by_filter, but the fields bring their own operators. A filter that names
// no column of the source copies no rows.
void copy2table_by_flds_filter(const O_Data_Table& source, const O_Flds& filter, O_Data_Table& target) {
  if (&source == &target) return;
  target.copy_structure_from_table(source);
  for (int r = 0; r < source.Rows_Count(); ++r)
    if (source.Row_Matches_Filter(r, filter)) target.Append_row_from_Data_Table(source, r);
}

}  // namespace zyl
