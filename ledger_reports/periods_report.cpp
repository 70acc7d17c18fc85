/*
 * Builds a per-period statement of balances in two steps. Periods_Statement writes the query that
 * lists the codes; Periods_Rows runs it, copies the codes into memory, reads the sums of all of
 * them in one call and then walks code by code, period by period. The order of the sum windows
 * ties the two halves together: window 0 is the balance brought forward and window p + 1 the
 * movement of the p-th period of the range. A row's closing balance becomes the next row's opening
 * one, so the periods have to be walked in ascending order.
 */
#include "ledger_reports/periods_report.h"

#include <algorithm>

#include "dictionary/basic_class.h"
#include "database/query.h"
#include "database/sql_text.h"
#include "dictionary/dict_entry.h"
#include "dictionary/periods.h"
#include "foundation/code_format.h"
#include "ledger/balances.h"
#include "ledger_reports/balances_report.h"
#include "ledger_reports/code_sums.h"

namespace zyl {

namespace {

// Debit and credit netted to the side that is larger (the credit side when they are equal).
void Per_Net_Sides(long double debit, long double credit, long double& net_debit, long double& net_credit) {
  // A debit of 500 against a credit of 200 gives 300 and 0; equal amounts give 0 on both sides, so
  // at most one result differs from zero.
  if (debit <= credit) {
    net_credit = credit - debit;
    net_debit = 0;
  } else {
    net_debit = debit - credit;
    net_credit = 0;
  }
}

}  // namespace

T_Result Periods_Statement(std::string_view session_id, const T_Periods_Criteria& c, O_Query& query) {
  query.SQL.clear();
  O_Dict* dict = Report_Dict(session_id, c.Rep_Type);
  if (dict == nullptr) return INVALID_FIELD_DATA;
  for (const std::string* code : {&c.From_Id, &c.To_Id})
    if (!Report_Code_Ok(*code)) return INVALID_FIELD_DATA;
  const std::string code = dict->AFld_Name();
  T_Strings& sql = query.SQL;
  // The name columns carry the CODE_ prefix that Periods_Rows later hands to Code_Name_Values; the
  // two have to change together.
  sql = {"Select A." + code + " As CODE," + Code_Name_Columns(*dict, "A", "CODE_", false),
         "From &" + dict->master_Table_Info_Name() + " A",
         "WHERE A." + code + " >=" + Sql_Literal(Trim_Text(c.From_Id)),
         "And A." + code + " <=" + Sql_Literal(Trim_Text(c.To_Id))};
  if (const std::string filter = dict->Dict_Filter("A", LOGIC_FALSE); !Trim_Text(filter).empty())
    sql.push_back("And " + filter);
  const int levels = std::max(1, dict->max_levels());
  if (levels > 1) {
    // A level outside the format falls back to the last one: with 4 levels, 0 and 7 both become 4,
    // while 2 stays 2.
    const int level = c.Level_No < 1 || c.Level_No > levels ? levels : c.Level_No;
    const std::string l = Sql_Literal(std::to_string(level));
    sql.push_back("And ( (A.ID_LEVEL =" + l + ")");
    // A detailed code above the chosen level has no codes below it to stand for it, so it is
    // listed itself. At level 3, a detailed code of level 2 appears and an undetailed one does
    // not.
    sql.push_back("OR ( (A.ID_LEVEL <" + l + ") And (A.DETAILED = \"1\") ) )");
  }
  sql.push_back("Order By A." + code);
  return 0;
}

T_Result Periods_Rows(std::string_view session_id, const T_Periods_Criteria& c, std::vector<T_Periods_Row>& rows) {
  rows.clear();
  O_Dict* dict = Report_Dict(session_id, c.Rep_Type);
  if (dict == nullptr || c.From_Period < 1 || c.To_Period < 1) return INVALID_FIELD_DATA;
  o_periods_basic* periods = get_session_periods(session_id, "GL");
  if (periods == nullptr) return INVALID_DATE;
  // A range of 5 to 3 is not refused: last becomes 5 and period 5 is reported alone.
  const int first = c.From_Period, last = std::max(c.From_Period, c.To_Period);
  O_Query query;
  query.Name = "Rep_Query";
  if (const T_Result r = Periods_Statement(session_id, c, query); r != 0) return r;
  // An empty result is let through here and ends below as success without rows.
  if (const T_Result r = query.Open_Query(session_id); r != 0 && r != DATA_NOT_EXIST) return r;
  struct T_Code {
    std::string Id, AName, LName;
  };
  std::vector<T_Code> codes;
  for (query.First(); query.Active() && !query.Eof(); query.Next()) {
    T_Code code{query.AsText_trim("CODE"), {}, {}};
    Code_Name_Values(query, "CODE_", code.AName, code.LName);
    codes.push_back(std::move(code));
  }
  query.Close();
  if (codes.empty()) return 0;

  // The windows: the balance brought forward at the from period's start, then each period's movement.
  std::vector<std::pair<std::string, std::string>> dates;
  // dates is indexed from 0 whatever the first period is: for periods 4 to 6, dates[0] belongs to
  // period 4.
  for (int p = first; p <= last; ++p) {
    std::string start, end;
    periods->Start_Date_Of_Period(p, start);
    periods->End_Date_Of_Period(p, end);
    dates.emplace_back(start, end);
  }
  std::vector<T_Sum_Window> windows = {Open_Balance_Window(session_id, dates.front().first)};
  for (const auto& [start, end] : dates) windows.push_back(Movement_Window(start, end));
  T_Line_Selection selection;
  // Only the upper date is set on the selection, because the opening window needs lines from
  // before the first period.
  selection.To_Date = dates.back().second;
  selection.Posted_Only = c.Posted_Only;
  selection.Extra_Where = c.Extra_Where;
  selection.Object_Lines = c.Object_Lines;
  selection.Object_Values = c.Object_Values;
  T_Code_Sums sums;
  if (const T_Result r = sums.Read(session_id, {Report_Trans_Field(*dict)}, windows, selection, false); r != 0) return r;

  for (const T_Code& code : codes) {
    std::vector<T_Trans_Balance> found;
    sums.Add_Under({T_Code_Sums::Under(&dict->Format, code.Id)}, found);
    // found is read at 0 and at p + 1 without a size check, so it must hold one entry for each
    // window, even for a code without lines.
    long double open_debit = 0, open_credit = 0;
    Per_Net_Sides(found[0].Debit, found[0].Credit, open_debit, open_credit);
    for (std::size_t p = 0; p < dates.size(); ++p) {
      T_Periods_Row row;
      row.Id = code.Id;
      row.AName = code.AName;
      row.LName = code.LName;
      row.Period = first + static_cast<int>(p);
      row.Start_Date = dates[p].first;
      row.End_Date = dates[p].second;
      row.Open_Debit = open_debit;
      row.Open_Credit = open_credit;
      row.Trans_Debit = found[p + 1].Debit;
      row.Trans_Credit = found[p + 1].Credit;
      // Opening debit 300 with movement 100 debit and 450 credit compares 400 with 450, so the
      // period closes with 50 on the credit side.
      Per_Net_Sides(row.Open_Debit + row.Trans_Debit, row.Open_Credit + row.Trans_Credit, row.Close_Debit,
                row.Close_Credit);
      // A period without movement is left out on request; its closing balance still opens the next.
      row.Printed = c.Include_Period_Has_No_Trans || !Is_Zero_Amount(row.Trans_Debit) || !Is_Zero_Amount(row.Trans_Credit);
      open_debit = row.Close_Debit;
      open_credit = row.Close_Credit;
      rows.push_back(std::move(row));
    }
  }
  return 0;
}

}  // namespace zyl
