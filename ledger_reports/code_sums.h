#pragma once

// The figures of the balances, monthly and periods-summary reports, read in one grouped statement:
// the ledger lines summed per combination of code columns (the detail codes the lines carry), one
// pair of debit and credit sums (and currency sums) per window of lines (the opening balance, the
// movement, a slot of periods). A report row of a code at a level then adds the combinations whose
// codes lie under its codes (`T_Code_Sums::Add_Under`), so the cost of a report is two statements
// (the codes listed, the sums) whatever its number of codes and periods.
//
// The windows follow the balance routines of ledger/balances.h line for line: void lines never count
// (a null VOID is not void), posted-only takes POSTED "1", the opening balance brought forward at a
// date counts balance-sheet accounts from their first line and income-statement accounts from the
// start of the fiscal year holding the date, a code selects its sub-codes through its level's pattern.
//
// Safety: every value (dates, codes, the module, the site prefix) is a literal the query layer binds;
// the column names come from the session's dictionaries only; the extra WHERE lines (the advanced
// selection's) and the extra-object lines are code-written.

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "database/sql_text.h"
#include "foundation/enums.h"
#include "foundation/text.h"

namespace zyl {

class O_Format;

// A window of lines: its condition on the view (alias TRANS) and the account table (alias ACC).
struct T_Sum_Window {
  std::string Condition;
};

// The window of the balance brought forward at the date (up to the day before, year-start rule).
T_Sum_Window Open_Balance_Window(std::string_view session_id, std::string_view date);
// The window of the movement from .. to (inclusive).
T_Sum_Window Movement_Window(std::string_view from_date, std::string_view to_date);

// Which lines the reading takes, beyond the windows.
struct T_Line_Selection {
  std::string To_Date;         // no line after it (empty: no bound)
  bool Posted_Only = false;
  std::string Module;          // "" every module
  T_Strings Extra_Where;       // conditions on TRANS, each its own
  T_Strings Object_Lines;      // the extra-object filter's lines
  T_Bound_Values Object_Values;  // the values its lines bind
  bool Site_Prefix = true;     // a user of a site prefix sees the vouchers numbered under it only
};

class T_Code_Sums {
 public:
  // One grouped reading: the key columns of the view (field names of TRANS) and the windows.
  // INVALID_FIELD_DATA for a key that is not a plain column name.
  T_Result Read(std::string_view session_id, const T_Strings& key_fields, const std::vector<T_Sum_Window>& windows,
                const T_Line_Selection& selection, bool with_currency);

  // A matcher of one key: a code and its sub-codes (the level pattern of the code in the format), a
  // code exactly (no format), or any value (an empty matcher).
  struct T_Match {
    bool Any = true;
    bool Prefix = false;
    std::string Text;
    bool Matches(std::string_view value) const;
  };
  static T_Match Any();
  static T_Match Exactly(std::string_view code);
  // The code and its sub-codes in the format (nil: the code exactly).
  static T_Match Under(const O_Format* format, std::string_view code);

  // Adds each window's sums of every combination whose keys match, key by key, into the balances
  // (one per window; the vector is sized to the windows).
  void Add_Under(const std::vector<T_Match>& keys, std::vector<T_Trans_Balance>& sums) const;

  // The combinations [first, last) whose first key matches (they stand together).
  std::pair<int, int> Range_Under(const T_Match& first_key) const;

  int Combinations() const { return static_cast<int>(f_rows.size()); }
  // The key values of combination i (in the order of the first key).
  const T_Strings& Keys(int i) const { return f_rows[static_cast<std::size_t>(i)].Keys; }
  // The sums of combination i, one per window.
  const std::vector<T_Trans_Balance>& Sums(int i) const { return f_rows[static_cast<std::size_t>(i)].Sums; }

 private:
  struct T_Row {
    T_Strings Keys;
    std::vector<T_Trans_Balance> Sums;
  };
  std::vector<T_Row> f_rows;  // in the order of the first key
  int f_windows = 0;
};

// An amount that rounds to zero at the amounts' two decimals: sums of fractions leave residues that
// must not make a row print.
bool Is_Zero_Amount(long double amount);
// The same at the amounts' own decimals (a currency of three keeps 0.004, one of none drops 0.3).
bool Is_Zero_Amount(long double amount, int decimals);

}  // namespace zyl
