// The additional-data balances report over the ledger benches' data (100,000 vouchers of 2024 and
// 1,000 accounts, bench_ledger.h), the accounts carrying a region (cost centre) as additional data:
// the report's rows with their figures (`Obj_Balances_Rows`: every account under its region's value,
// the balance brought forward at 2024-07-01 by the year-start rule and the movement to 2024-12-31)
// against one hand-written grouped query giving the same figures through a prepared sqlite3 statement
// on the same file. Goal: within 1.5x. Rounds interleaved (each side first in turn), medians, with
// the load average.
//
//   obj_balances_bench [--rounds R] [--vouchers N]

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_ledger.h"
#include "database/records.h"
#include "database/sessions.h"
#include "dictionary/dict_lists.h"
#include "dictionary/extra_data.h"
#include "gl_location.h"
#include "ledger_reports/obj_balances.h"
#include "platform/ui/application.h"
#include "reporting/output/report_config.h"
#include "../tests/database/db_fixture.h"
#include "time_interleaved.h"

using namespace zyl;

namespace {

// Also handed to Bench_Args and Seed_Bench_Ledger as their failure handler.
[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "obj_balances_bench: %s\n", what.c_str());
  std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 5, vouchers = 100000;
  bench::Bench_Args(argc, argv, rounds, vouchers, Fail);
  // Must precede the application object, which fixes the Qt platform when it is created.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  platform::Application::instance();
  Declare_Rep_Config_Tables();
  test_db::Data_Location location(test_db::Engine::SQLite);
  location.Use_In_Global_Session();
  const std::string sid = Session_List().global_session()->session_id();
  if (const std::string failed = bench::Start_GL_Location(sid); !failed.empty()) Fail(failed);
  // The accounts' additional data: a cost centre as their region.
  {
    // This row ties the accounts dictionary ACC to the cost centres CC. It is stored before the
    // two calls below, and all three steps come before the UPDATE further down, which needs a
    // DA_CC column on the accounts table.
    O_Flds row;
    row.Add_Text_Fld("COMP_ID", "001");
    row.Add_Text_Fld("MODULE_ID", "GL");
    row.Add_Text_Fld("DICT_ID", "ACC");
    row.Add_Text_Fld("RELATED_DICT", "CC");
    row.Add_Text_Fld("SHOW_TYPE", "");
    row.Add_Text_Fld("OBJ_ADD", "1");
    if (Add_Rec(sid, "GL", "S_EXTRA_DATA_CONFIG_TBL", row) != 0) Fail("extra data");
    add_extra_data_dict("ACC");
    if (add_related_dict_columns(sid, "ACC") != 0) Fail("DA_CC");
  }
  const bench::T_Bench_Ledger data = bench::Seed_Bench_Ledger(sid, location.folder(), vouchers, Fail);
  // Ten regions over the accounts.
  if (sqlite3_exec(data.raw, ("UPDATE " + data.acc_table + " SET DA_CC = 'R' || (rowid % 10)").c_str(), nullptr,
                   nullptr, nullptr) != SQLITE_OK)
    Fail(sqlite3_errmsg(data.raw));
  std::printf("obj_balances_bench: %d vouchers, %d accounts, %d rounds; load %s\n", vouchers, bench::kBench_Accounts,
              rounds, bench::Load_Average().c_str());

  T_Obj_Balances_Criteria c;
  c.Selection.Dict_Id = "ACC";
  // The query compares the limits as text, so a code such as "4-10-099-1000" lies between "1" and
  // "9".
  c.Selection.From_Id = "1";
  c.Selection.To_Id = "9";
  c.Use_Additional_Data = true;
  // The UPDATE above writes R0 to R9 from rowid % 10, so this range takes in every region and
  // leaves no account out.
  c.Ranges = {{"CC", "R0", "R9", "", ""}};
  // Built from the criteria themselves, so the ranges have to be set first.
  c.Selection.Extra_Lines = Obj_Range_Lines(sid, c);
  c.Detailed_By_Ac = true;
  c.From_Date = "2024-07-01";
  c.To_Date = "2024-12-31";
  c.Include_Zero_Balances = true;

  // Groups 0 and 1 bring forward everything before the start date, while groups 2 and 3 count only
  // from the year start. A line of 2023-12-31 would open an account of group 1 but not one of
  // group 2; a line of 2024-03-10 opens both. The numbered parameters let one bound value serve
  // each place it appears.
  const std::string opening = "(H.TRANS_DATE < ?1 AND (A.AC_GRP IN ('0', '1') OR (A.AC_GRP IN ('2', '3') AND H.TRANS_DATE >= ?3)))";
  // One pass over the lines splits each into opening or movement: a date before ?1 can only be
  // opening, and ?1 itself, 2024-07-01, already counts as movement. The inner joins give a group
  // only to accounts with at least one line up to ?2, so the row counts compared at the end agree
  // only if the report returns as many accounts.
  const std::string sql =
      "SELECT A.DA_CC, T.GL_AC_ID,"
      " SUM(CASE WHEN " + opening + " THEN T.DEBIT ELSE 0 END), SUM(CASE WHEN " + opening + " THEN T.CREDIT ELSE 0 END),"
      " SUM(CASE WHEN H.TRANS_DATE >= ?1 THEN T.DEBIT ELSE 0 END), SUM(CASE WHEN H.TRANS_DATE >= ?1 THEN T.CREDIT ELSE 0 END)"
      " FROM " + data.line_table + " T JOIN " + data.head_table +
      " H ON H.JVR_TYPE = T.JVR_TYPE AND H.TRANS_NO = T.TRANS_NO JOIN " + data.acc_table +
      " A ON A.GL_AC_ID = T.GL_AC_ID"
      " WHERE H.TRANS_DATE <= ?2 AND (H.VOID < '1' OR H.VOID IS NULL) AND A.DA_CC >= 'R0' AND A.DA_CC <= 'R9'"
      " AND A.GL_AC_ID >= '1' AND A.GL_AC_ID <= '9'"
      " GROUP BY A.DA_CC, T.GL_AC_ID ORDER BY A.DA_CC, T.GL_AC_ID";
  sqlite3_stmt* plain = nullptr;
  // Prepared once, ahead of the rounds, so parsing and planning are not part of the measured
  // query.
  if (sqlite3_prepare_v2(data.raw, sql.c_str(), -1, &plain, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(data.raw));
  // Kept outside the two lambdas, which overwrite them on each call; the figures printed are those
  // of the last round.
  long double ours_sum = 0, raw_sum = 0;
  long long ours_rows = 0, raw_rows = 0;
  const auto ours = [&] {
    // A new vector for each call, so the report side pays for building its rows every time.
    std::vector<T_Obj_Balances_Row> rows;
    if (Obj_Balances_Rows(sid, c, rows) != 0) Fail("rows");
    ours_sum = 0;
    for (const T_Obj_Balances_Row& r : rows) ours_sum += r.Open.Debit + r.Open.Credit + r.Trans.Debit + r.Trans.Credit;
    ours_rows = static_cast<long long>(rows.size());
  };
  const auto hand = [&] {
    // Parameters cannot be bound while a statement is still in the middle of a run, so the reset
    // comes first; on the first call it does nothing.
    sqlite3_reset(plain);
    const std::string values[] = {c.From_Date, c.To_Date, "2024-01-01"};
    for (int v = 0; v < 3; ++v) sqlite3_bind_text(plain, v + 1, values[v].c_str(), -1, SQLITE_TRANSIENT);
    raw_sum = 0;
    raw_rows = 0;
    // The two key columns are fetched as text though unused, so that this side also pays for
    // delivering them. Columns 2 to 5 are the four sums, added up as the report side does.
    while (sqlite3_step(plain) == SQLITE_ROW) {
      (void)sqlite3_column_text(plain, 0);
      (void)sqlite3_column_text(plain, 1);
      for (int k = 2; k <= 5; ++k) raw_sum += sqlite3_column_double(plain, k);
      ++raw_rows;
    }
  };
  std::vector<double> ours_ms, hand_ms;
  bench::Time_Interleaved(rounds, ours, hand, ours_ms, hand_ms);
  // Only after the last round, as the hand lambda uses the statement, and before the close, which
  // SQLite refuses while a statement is open.
  sqlite3_finalize(plain);
  const double ratio = bench::Median(ours_ms) / bench::Median(hand_ms);
  // The two sides may add in a different order, so totals within 0.01 count as equal, while row
  // counts must match exactly. A difference is printed but does not change the exit status.
  std::printf("additional-data balances: %lld rows (query %lld); figures %.2Lf (query %.2Lf)%s\n", ours_rows, raw_rows,
              ours_sum, raw_sum, std::fabs(static_cast<double>(ours_sum - raw_sum)) < 0.01 && ours_rows == raw_rows
                                     ? ""
                                     : "  FIGURES DIFFER");
  std::printf("  report rows %.1f ms, hand-written grouped SQL %.1f ms: %.2fx (goal 1.5x) %s\n", bench::Median(ours_ms),
              bench::Median(hand_ms), ratio, ratio <= 1.5 ? "met" : "NOT met");
  std::printf("  load %s\n", bench::Load_Average().c_str());
  sqlite3_close(data.raw);
  return 0;
}
