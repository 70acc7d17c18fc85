/*
 * Holds fetched rows in memory and moves one current-row index over them, with two flags for the
 * ends. Columns must be set before rows are appended, since each row is cut or padded to the
 * column count and setting columns drops the rows. While there are rows, the index stays on an
 * existing one, even when an end flag is set.
 */
#include "platform/db/result_set.h"

namespace zyl::platform {

namespace {

const Value kNull;

bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

const std::vector<Column_Info>& Result_Set::no_columns() {
  static const std::vector<Column_Info> none;
  return none;
}

void Result_Set::reset(std::vector<Column_Info> columns) {
  share_columns(columns.empty() ? nullptr
                                : std::make_shared<const std::vector<Column_Info>>(std::move(columns)));
}

void Result_Set::share_columns(std::shared_ptr<const std::vector<Column_Info>> columns) {
  columns_ = std::move(columns);
  rows_.clear();
  row_ = 0;
  eof_ = bof_ = true;
}

void Result_Set::retype_columns(std::vector<Column_Info> columns) {
  // Keeping the old count means the stored rows still match the width that the cell readers check
  // against.
  columns.resize(column_count());
  columns_ = std::make_shared<const std::vector<Column_Info>>(std::move(columns));
}

void Result_Set::append_row(std::vector<Value> row) {
  row.resize(column_count());
  rows_.push_back(std::move(row));
  // Only the first row places the cursor; later appends leave the position and flags alone.
  if (rows_.size() == 1) first();
}

int Result_Set::column_index(std::string_view name) const {
  const std::vector<Column_Info>& columns = this->columns();
  for (std::size_t i = 0; i < columns.size(); ++i)
    if (same_name(columns[i].name, name)) return static_cast<int>(i);
  return -1;
}

void Result_Set::first() {
  row_ = 0;
  bof_ = true;
  eof_ = rows_.empty();
}

void Result_Set::last() {
  row_ = rows_.empty() ? 0 : rows_.size() - 1;
  eof_ = true;
  bof_ = rows_.empty();
}

void Result_Set::next() {
  if (rows_.empty()) return;
  if (row_ + 1 < rows_.size()) {
    ++row_;
    bof_ = false;
  } else {
    // With 3 rows, the index goes 0, 1, 2 and the third call sets only the flag, so a loop until
    // eof sees each row once.
    eof_ = true;
  }
}

void Result_Set::prior() {
  if (rows_.empty()) return;
  if (row_ > 0) {
    --row_;
    eof_ = false;
  } else {
    bof_ = true;
  }
}

bool Result_Set::go_to(std::size_t row) {
  if (row >= rows_.size()) return false;
  row_ = row;
  // Both flags clear even when the target is the first or last row.
  eof_ = bof_ = false;
  return true;
}

const Value& Result_Set::value(std::size_t column) const {
  // Checking for rows is enough here, because the index is below the row count whenever rows
  // exist.
  if (rows_.empty() || column >= column_count()) return kNull;
  return rows_[row_][column];
}

const Value& Result_Set::value(std::string_view column_name) const {
  const int i = column_index(column_name);
  return i < 0 ? kNull : value(static_cast<std::size_t>(i));
}

const Value& Result_Set::at(std::size_t row, std::size_t column) const {
  if (row >= rows_.size() || column >= column_count()) return kNull;
  return rows_[row][column];
}

}  // namespace zyl::platform
