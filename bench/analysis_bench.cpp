// The analysis of accounts by cost centre and the twelve-period report over the ledger benches' data
// (100,000 vouchers of 2024 over 1,000 accounts, bench_ledger.h, their lines spread over ten cost
// centres). Goal: the data part (the report's rows with their figures, read through the system's
// services) within 2x of one hand-written grouped query giving the same figures, through a prepared
// sqlite3 statement on the same file:
//   - analysis, 2024-07-01 .. 2024-12-31: per account and per account and cost centre the balance
//     brought forward (balance-sheet accounts from their first line, the others from the year's start)
//     and the movement (the query's rows per pair, added up per account in the loop);
//   - twelve one-month periods of 2024, running balances: per account and month the net movement.
// Rounds interleaved (each side first in turn), medians, with the load average.
//
//   analysis_bench [--rounds R] [--vouchers N]

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_ledger.h"
#include "database/sessions.h"
#include "gl_location.h"
#include "ledger_reports/analysis_reports.h"
#include "ledger_reports/monthly_report.h"
#include "platform/ui/application.h"
#include "reporting/output/report_config.h"
#include "../tests/database/db_fixture.h"
#include "time_interleaved.h"

using namespace zyl;

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "analysis_bench: %s\n", what.c_str());
  std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 5, vouchers = 100000;
  bench::Bench_Args(argc, argv, rounds, vouchers, Fail);
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  platform::Application::instance();
  Declare_Rep_Config_Tables();
  test_db::Data_Location location(test_db::Engine::SQLite);
  location.Use_In_Global_Session();
  const std::string sid = Session_List().global_session()->session_id();
  if (const std::string failed = bench::Start_GL_Location(sid); !failed.empty()) Fail(failed);
  const bench::T_Bench_Ledger data = bench::Seed_Bench_Ledger(sid, location.folder(), vouchers, Fail);
  // Ten cost centres over the lines (untimed).
  const std::string cc_table = Get_Physical_Table_Name(sid, Registered_Table_By_Name("CC_TABLE"));
  bench::Exec(data.raw, Fail, "BEGIN");
  for (int c = 0; c < 10; ++c)
    bench::Exec(data.raw, Fail,
                "INSERT INTO " + cc_table + " (CC_ID, ANAME, LNAME, DETAILED, ID_LEVEL, COMP_ID) VALUES ('C" +
                    std::to_string(c) + "', 'C', 'Centre', '1', 1, '001')");
  bench::Exec(data.raw, Fail, "UPDATE " + data.line_table + " SET CC_ID = 'C' || ((COUNTER + CAST(TRANS_NO AS INTEGER)) % 10)");
  bench::Exec(data.raw, Fail, "COMMIT");
  bench::Exec(data.raw, Fail, "PRAGMA wal_checkpoint(TRUNCATE)");
  bench::Exec(data.raw, Fail, "ANALYZE");
  std::printf("analysis_bench: %d vouchers, %d accounts, %d rounds; load %s\n", vouchers, bench::kBench_Accounts, rounds,
              bench::Load_Average().c_str());

  const auto run = [&](const char* name, const std::function<long double()>& ours, const std::string& sql,
                       const std::vector<std::string>& values, int first_sum, int sum_column) {
    sqlite3_stmt* plain = nullptr;
    if (sqlite3_prepare_v2(data.raw, sql.c_str(), -1, &plain, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(data.raw));
    long double ours_sum = 0, raw_sum = 0;
    long long raw_rows = 0;
    const auto hand = [&] {
      sqlite3_reset(plain);
      for (std::size_t v = 0; v < values.size(); ++v)
        sqlite3_bind_text(plain, static_cast<int>(v + 1), values[v].c_str(), -1, SQLITE_TRANSIENT);
      raw_sum = 0;
      raw_rows = 0;
      while (sqlite3_step(plain) == SQLITE_ROW) {
        for (int c = 0; c < first_sum; ++c) (void)sqlite3_column_text(plain, c);
        for (int c = first_sum; c <= sum_column; ++c) raw_sum += sqlite3_column_double(plain, c);
        ++raw_rows;
      }
    };
    std::vector<double> ours_ms, hand_ms;
    bench::Time_Interleaved(rounds, [&] { ours_sum = ours(); }, hand, ours_ms, hand_ms);
    sqlite3_finalize(plain);
    const double ratio = bench::Median(ours_ms) / bench::Median(hand_ms);
    std::printf("%s: %lld query rows; figures %.2Lf (query %.2Lf)\n", name, raw_rows, ours_sum, raw_sum);
    std::printf("  data part %.1f ms, hand-written grouped SQL %.1f ms: %.2fx (goal 2x) %s\n", bench::Median(ours_ms),
                bench::Median(hand_ms), ratio, ratio <= 2 ? "met" : "NOT met");
    std::printf("  load %s\n", bench::Load_Average().c_str());
  };
  const std::string joins = " FROM " + data.line_table + " T JOIN " + data.head_table +
                            " H ON H.JVR_TYPE = T.JVR_TYPE AND H.TRANS_NO = T.TRANS_NO JOIN " + data.acc_table +
                            " A ON A.GL_AC_ID = T.GL_AC_ID";

  // Every account by cost centre, the second half of 2024: the accounts' and the pairs' figures.
  T_Analysis_Criteria analysis;
  analysis.Base.From_Id = "1";
  analysis.Base.To_Id = "4-99-999-9999";
  analysis.Base.From_Date = "2024-07-01";
  analysis.Base.To_Date = "2024-12-31";
  analysis.Anl_Type = "CC";
  analysis.Anl_From_Id = "";
  analysis.Anl_To_Id = "C9";
  const std::string opening = "(T.TRANS_DATE < ?1 AND (A.AC_GRP IN ('0', '1') OR T.TRANS_DATE >= ?3))";
  run("analysis of 1,000 accounts by 10 cost centres",
      [&] {
        std::vector<T_Analysis_Row> rows;
        if (Analysis_Rows(sid, analysis, rows) != 0) Fail("analysis rows");
        // The pairs' figures: the accounts' own rows are their sums.
        long double sum = 0;
        for (const T_Analysis_Row& r : rows)
          if (r.Sub) sum += r.Row.Open.Debit + r.Row.Open.Credit + r.Row.Trans.Debit + r.Row.Trans.Credit;
        return sum;
      },
      "SELECT T.GL_AC_ID, T.CC_ID,"
      " SUM(CASE WHEN " + opening + " THEN T.DEBIT ELSE 0 END), SUM(CASE WHEN " + opening + " THEN T.CREDIT ELSE 0 END),"
      " SUM(CASE WHEN T.TRANS_DATE >= ?1 THEN T.DEBIT ELSE 0 END), SUM(CASE WHEN T.TRANS_DATE >= ?1 THEN T.CREDIT ELSE 0 END)" +
          joins + " WHERE T.TRANS_DATE <= ?2 AND (H.VOID < '1' OR H.VOID IS NULL)"
                  " GROUP BY T.GL_AC_ID, T.CC_ID ORDER BY T.GL_AC_ID, T.CC_ID",
      {analysis.Base.From_Date, analysis.Base.To_Date, "2024-01-01"}, 2, 5);

  // Twelve one-month periods of 2024 in running balances (the periods report's criteria form's).
  T_Monthly_Criteria periods;
  periods.From_Id = "1";
  periods.To_Id = "4-99-999-9999";
  std::string to_month;
  Monthly_Dates("2024-01", 12, 1, periods.From_Date, to_month, periods.To_Date);
  periods.No_Of_Periods = 12;
  periods.Balances = true;
  periods.Include_Zero_Balance = true;
  run("twelve periods of 1,000 accounts",
      [&] {
        std::vector<T_Monthly_Row> rows;
        if (Monthly_Rows(sid, periods, rows) != 0) Fail("periods rows");
        // The last period's running balance: the sum of the twelve movements.
        long double sum = 0;
        for (const T_Monthly_Row& r : rows) sum += r.Slots[11];
        return sum;
      },
      "SELECT T.GL_AC_ID, SUBSTR(T.TRANS_DATE, 1, 7), SUM(T.DEBIT) - SUM(T.CREDIT)" + joins +
          " WHERE T.TRANS_DATE >= ?1 AND T.TRANS_DATE <= ?2 AND (H.VOID < '1' OR H.VOID IS NULL)"
          " GROUP BY T.GL_AC_ID, SUBSTR(T.TRANS_DATE, 1, 7) ORDER BY T.GL_AC_ID",
      {periods.From_Date, periods.To_Date}, 2, 2);
  sqlite3_close(data.raw);
  return 0;
}
