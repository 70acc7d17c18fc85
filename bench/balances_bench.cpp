// The balances report of the 1,000 accounts and the monthly report of the year over the ledger
// benches' data (100,000 vouchers of 2024, bench_ledger.h). Goal: the data part (the report's
// rows with their figures, read through the system's services: the listing statement and the grouped
// reading) within 2x of hand-written grouped SQL over the same rows, through a prepared sqlite3
// statement on the same file:
//   - balances, 2024-07-01 .. 2024-12-31: per account the balance brought forward (balance-sheet
//     accounts from their first line, the others from the year's start) and the movement;
//   - monthly, twelve one-month slots of 2024 in movement: per account and month the net movement.
// Rounds interleaved (each side first in turn), medians, with the load average.
//
//   balances_bench [--rounds R] [--vouchers N]

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_ledger.h"
#include "database/sessions.h"
#include "gl_location.h"
#include "platform/ui/application.h"
#include "reporting/output/report_config.h"
#include "../tests/database/db_fixture.h"
#include "ledger_reports/balances_report.h"
#include "ledger_reports/monthly_report.h"
#include "time_interleaved.h"

using namespace zyl;

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "balances_bench: %s\n", what.c_str());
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
  // The data, by raw INSERTs (untimed).
  const bench::T_Bench_Ledger data = bench::Seed_Bench_Ledger(sid, location.folder(), vouchers, Fail);
  std::printf("balances_bench: %d vouchers, %d accounts, %d rounds; load %s\n", vouchers, bench::kBench_Accounts, rounds,
              bench::Load_Average().c_str());

  const auto run = [&](const char* name, const std::function<long double()>& ours, const std::string& sql,
                       const std::vector<std::string>& values, int sum_column) {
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
        (void)sqlite3_column_text(plain, 0);
        (void)sqlite3_column_text(plain, 1);
        for (int c = 2; c <= sum_column; ++c) raw_sum += sqlite3_column_double(plain, c);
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

  // The balances report: every account, its last level, the second half of 2024.
  T_Balances_Criteria balances;
  balances.From_Id = "1";
  balances.To_Id = "4-99-999-9999";
  balances.From_Date = "2024-07-01";
  balances.To_Date = "2024-12-31";
  const std::string year_start = "2024-01-01";
  const std::string joins = " FROM " + data.line_table + " T JOIN " + data.head_table +
                            " H ON H.JVR_TYPE = T.JVR_TYPE AND H.TRANS_NO = T.TRANS_NO JOIN " + data.acc_table +
                            " A ON A.GL_AC_ID = T.GL_AC_ID";
  const std::string opening = "(T.TRANS_DATE < ?1 AND (A.AC_GRP IN ('0', '1') OR T.TRANS_DATE >= ?3))";
  run("balances of 1,000 accounts",
      [&] {
        std::vector<T_Balances_Row> rows;
        if (Balances_Rows(sid, balances, rows) != 0) Fail("balances rows");
        long double sum = 0;
        for (const T_Balances_Row& r : rows) sum += r.Open.Debit + r.Open.Credit + r.Trans.Debit + r.Trans.Credit;
        return sum;
      },
      "SELECT T.GL_AC_ID, MAX(A.LNAME),"
      " SUM(CASE WHEN " + opening + " THEN T.DEBIT ELSE 0 END), SUM(CASE WHEN " + opening + " THEN T.CREDIT ELSE 0 END),"
      " SUM(CASE WHEN T.TRANS_DATE >= ?1 THEN T.DEBIT ELSE 0 END), SUM(CASE WHEN T.TRANS_DATE >= ?1 THEN T.CREDIT ELSE 0 END)" +
          joins + " WHERE T.TRANS_DATE <= ?2 AND (H.VOID < '1' OR H.VOID IS NULL)"
                  " GROUP BY T.GL_AC_ID ORDER BY T.GL_AC_ID",
      {balances.From_Date, balances.To_Date, year_start}, 5);

  // The monthly report: twelve months of 2024, movement.
  T_Monthly_Criteria monthly;
  monthly.From_Id = "1";
  monthly.To_Id = "4-99-999-9999";
  std::string to_month;
  Monthly_Dates("2024-01", 12, 1, monthly.From_Date, to_month, monthly.To_Date);
  monthly.Balances = false;
  run("monthly of 1,000 accounts",
      [&] {
        std::vector<T_Monthly_Row> rows;
        if (Monthly_Rows(sid, monthly, rows) != 0) Fail("monthly rows");
        long double sum = 0;
        for (const T_Monthly_Row& r : rows) sum += r.Total();
        return sum;
      },
      "SELECT T.GL_AC_ID, SUBSTR(T.TRANS_DATE, 1, 7), SUM(T.DEBIT) - SUM(T.CREDIT)" + joins +
          " WHERE T.TRANS_DATE >= ?1 AND T.TRANS_DATE <= ?2 AND (H.VOID < '1' OR H.VOID IS NULL)"
          " GROUP BY T.GL_AC_ID, SUBSTR(T.TRANS_DATE, 1, 7) ORDER BY T.GL_AC_ID",
      {monthly.From_Date, monthly.To_Date}, 2);
  sqlite3_close(data.raw);
  return 0;
}
