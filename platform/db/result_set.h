#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/value.h"

namespace zyl::platform {

// The type of a result or table column, as the engine declares it. Dates and times travel as text
// ("YYYY-MM-DD", "HH:MM:SS", "YYYY-MM-DD HH:MM:SS"); Null is an expression column whose type the
// engine does not say and whose rows are all null.
enum class Column_Kind { Unknown, Null, Text, Memo, Integer, Float, Boolean, Date, Time, Date_Time, Blob };

struct Column_Info {
  std::string name;
  Column_Kind kind = Column_Kind::Unknown;
  std::string type_name;  // the engine's own type name ("VARCHAR(50)", "varchar", "INTEGER"), may be empty
  int size = 0;           // declared length of a text column, precision of a decimal; 0 when not known
  int scale = 0;          // decimals of a decimal column
  bool required = false;  // declared NOT NULL, where the engine tells
};

// A result fetched whole into memory. The current row moves as in a dataset: First sets Bof, Last sets
// Eof, Next past the last row sets Eof and stays on it, Prior before the first sets Bof and stays. A
// bookmark is a row index.
class Result_Set {
 public:
  // Filling, for back ends and for callers that build results themselves.
  void reset(std::vector<Column_Info> columns);
  // reset with a description that does not change, shared rather than copied: a prepared statement
  // run again hands the same one to every result.
  void share_columns(std::shared_ptr<const std::vector<Column_Info>> columns);
  // The same number of columns described anew (an expression column's kind learnt from its values);
  // the rows stay.
  void retype_columns(std::vector<Column_Info> columns);
  void append_row(std::vector<Value> row);

  const std::vector<Column_Info>& columns() const { return columns_ ? *columns_ : no_columns(); }
  // The description itself (nil without columns): the same object while the result's columns stay.
  const std::shared_ptr<const std::vector<Column_Info>>& shared_columns() const { return columns_; }
  std::size_t column_count() const { return columns().size(); }
  std::size_t row_count() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }

  // The index of the first column of that name, compared case-blind (a-z only); -1 when none.
  int column_index(std::string_view name) const;

  void first();
  void last();
  void next();
  void prior();
  bool eof() const { return eof_; }
  bool bof() const { return bof_; }

  std::size_t bookmark() const { return row_; }
  bool bookmark_valid(std::size_t row) const { return row < rows_.size(); }
  // Moves to a row; false (and nothing moves) when the row does not exist.
  bool go_to(std::size_t row);

  // Cells of the current row; a null value when there is no current row or no such column.
  const Value& value(std::size_t column) const;
  const Value& value(std::string_view column_name) const;
  bool has_column(std::string_view column_name) const { return column_index(column_name) >= 0; }

  const Value& at(std::size_t row, std::size_t column) const;
  const std::vector<Value>& row(std::size_t row) const { return rows_.at(row); }

 private:
  static const std::vector<Column_Info>& no_columns();

  std::shared_ptr<const std::vector<Column_Info>> columns_;  // nil: no columns
  std::vector<std::vector<Value>> rows_;
  std::size_t row_ = 0;
  bool eof_ = true;
  bool bof_ = true;
};

}  // namespace zyl::platform
