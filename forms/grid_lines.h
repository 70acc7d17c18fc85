#pragma once

// The data-bound grid as the lines of a data-entry form. The grid keeps its own rows, statements and
// row flags; this adapter hands it the header's key, runs its retrieve, save and delete steps in the
// form's session (so its writes are part of the form's one transaction), and tells it when that
// transaction committed: only then do the written rows count as stored. A save that rolled back
// leaves the rows new, and the next save writes them again in full.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "database/fields.h"
#include "forms/form_lines.h"

namespace zyl {

class O_Grid;

class O_Grid_Lines : public I_Form_Lines {
 public:
  // The grid is not owned; it must outlive the adapter's use. The adapter installs the grid's key
  // event: the grid's rows are keyed by the header key the form hands over.
  explicit O_Grid_Lines(O_Grid& grid);
  ~O_Grid_Lines() override;

  // The header-key fields stored on every row. Empty: every field of the form's key except the
  // header's serial (which only tables that name it carry).
  std::vector<std::string> Key_Fields;

  std::string Lines_Name() const override;
  int Filled_Lines() const override;
  T_Result Save_Lines(std::string_view session_id, std::string_view module_id, const O_Flds& header_key) override;
  T_Result Retrieve_Lines(std::string_view session_id, const O_Flds& header_key) override;
  T_Result Delete_Lines(std::string_view session_id, const O_Flds& header_key) override;
  T_Result Update_Close_Level(std::string_view session_id, const O_Flds& header_key, O_Flds& fields) override;
  void Clear_Lines() override;
  void Lines_Committed() override;
  // Each stored row of the grid read again by its serial: -1176 when it is gone or a saved column
  // no longer holds the value loaded (numbers compared as numbers).
  T_Result Stored_Lines_Changed(std::string_view session_id) override;
  // For every column whose dictionary records its codes' uses, each non-empty cell; the description
  // is caption=value of the row's columns flagged for it.
  std::vector<T_Line_Code_Use> Code_Uses() const override;
  std::vector<T_Line_Change> Changed_Values(bool deleting, bool all_columns) const override;

  O_Grid& Grid() { return f_grid; }

 private:
  void Use_Key(std::string_view session_id, const O_Flds& header_key);
  // The stored rows' saved values as loaded (after a retrieve) or as written (after a commit), by the
  // row's serial: what a change is measured against. A cell's own old value is no such measure: the
  // cell's validation takes the typed value as its old one.
  void Keep_Loaded_Values();
  // The value the row's cell had when loaded or last stored; a row not stored had none.
  std::string Loaded_Value(int row, O_Column& column, T_Language language) const;

  O_Grid& f_grid;
  O_Flds f_key;
  std::map<std::string, std::map<std::string, std::pair<std::string, std::string>>> f_loaded;
};

}  // namespace zyl
