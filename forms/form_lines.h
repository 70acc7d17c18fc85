#pragma once

// The detail rows of a data-entry form as its save, load and delete roads see them. A grid of lines
// stores its rows through its own table definition; the form only hands it the header's key and
// asks it, in order, inside the one transaction of the operation. The data-bound grid implements
// this; a form may also register any other holder of rows (a test form keeps its own row records
// behind the first-layer grid).

#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"

namespace zyl {

class O_Flds;

// One use of a dictionary code on a row, for the dictionary-transaction records (S_DICT_TRANS_TBL).
struct T_Line_Code_Use {
  std::string Dict_Id;
  std::string Code;
  int Row = 0;
  std::string ADesc, LDesc;  // caption=value texts of the row's flagged columns
};

// One value of a row for the change log (S_FORM_TRANS_LOG_TBL).
struct T_Line_Change {
  int Row = 0;
  std::string Ctrl_Name;   // the column's name, upper-cased
  std::string AVal, LVal;  // the texts now
  std::string AOld, LOld;  // the texts loaded
};

class I_Form_Lines {
 public:
  virtual ~I_Form_Lines() = default;
  virtual std::string Lines_Name() const = 0;
  // Rows that hold data.
  virtual int Filled_Lines() const = 0;
  // Empty required cells: an Arabic and a Latin line for each; nothing when all are filled.
  virtual void Check_Required(std::vector<std::string>& alines, std::vector<std::string>& llines) {}
  // Writes the rows for the header key, inside the running transaction; 0 or the failure.
  virtual T_Result Save_Lines(std::string_view session_id, std::string_view module_id, const O_Flds& header_key) = 0;
  // Reads the stored rows of the header key; 0 (also for none) or the failure.
  virtual T_Result Retrieve_Lines(std::string_view session_id, const O_Flds& header_key) = 0;
  // Deletes the stored rows of the header key, inside the running transaction.
  virtual T_Result Delete_Lines(std::string_view session_id, const O_Flds& header_key) = 0;
  virtual void Clear_Lines() = 0;
  // Sets the fields (the approval level and status) on every stored row of the header key, inside
  // the running transaction; 0 or the failure. Holders without such rows answer 0.
  virtual T_Result Update_Close_Level(std::string_view /*session_id*/, const O_Flds& /*header_key*/,
                                      O_Flds& /*fields*/) {
    return 0;
  }
  // The transaction of a save committed: the rows written are stored now. Never called after a
  // rollback, so a holder that tracks stored rows keeps them new for the next save.
  virtual void Lines_Committed() {}
  // The save's transaction was rolled back: what the lines prepared for after the commit is dropped.
  virtual void Lines_Rolled_Back() {}
  // -1176 when a stored row the holder loaded was changed or removed by someone else since; else 0.
  virtual T_Result Stored_Lines_Changed(std::string_view session_id) { return 0; }
  // The codes the rows use whose dictionary records its uses.
  virtual std::vector<T_Line_Code_Use> Code_Uses() const { return {}; }
  // The values of the rows for the change log. A modification: in the rows flagged changed, each
  // saved cell whose value differs from the one loaded; a deletion: every non-empty saved cell of
  // every filled row. Only the columns whose own change-log flag is on, unless `all_columns`; never
  // memos.
  virtual std::vector<T_Line_Change> Changed_Values(bool deleting, bool all_columns) const { return {}; }
};

}  // namespace zyl
