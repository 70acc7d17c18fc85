// The financial statements over the ledger benches' data (bench_ledger.h): 1,000 detail accounts and
// 100,000 vouchers of 2024, their lines spread over ten cost centres. Four statements, every
// movement, posted or not:
//   - the trial balance of every account, July to December (opening balance, movement, closing);
//   - the income statement of the year (the revenue and expense accounts, half of them activity
//     accounts, half profit-and-loss ones);
//   - the income statement analysed by the ten cost centres (a column each), the year;
//   - the summary income statement, one row per cost centre, the year.
// Goal: each within 1.5x of one hand-written SQL query giving the same figures (the sums per account
// over the stored lines and headers, void ones left out, through a prepared sqlite3 statement on the
// same file, the query's rows added up per section in a loop), and the process's peak memory under
// 100 MB. Rounds interleaved (each side first in turn), medians, with the load average.
//
//   statement_bench [--rounds R] [--vouchers N]      (QT_QPA_PLATFORM=offscreen is set when missing)

#include <sqlite3.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../tests/database/db_fixture.h"
#include "bench_ledger.h"
#include "database/sessions.h"
#include "gl_location.h"
#include "platform/ui/application.h"
#include "statements/captions.h"
#include "statements/statement_data.h"
#include "statements/summary_statement.h"
#include "time_interleaved.h"

using namespace zyl;

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "statement_bench: %s\n", what.c_str());
  std::exit(1);
}

sqlite3_stmt* Prepare(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(db));
  return statement;
}

long Peak_MB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

void Report(const char* name, const std::vector<double>& ours_ms, const std::vector<double>& hand_ms,
            long double ours, long double hand) {
  const double ratio = bench::Median(ours_ms) / bench::Median(hand_ms);
  std::printf("%s: %.1f ms, query %.1f ms: %.2fx (goal 1.5x) %s; figures %.2Lf / %.2Lf %s\n", name,
              bench::Median(ours_ms), bench::Median(hand_ms), ratio, ratio <= 1.5 ? "met" : "NOT met", ours, hand,
              std::fabs(static_cast<double>(ours - hand)) < 0.005 ? "agree" : "DIFFER");
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 5, vouchers = 100000;
  bench::Bench_Args(argc, argv, rounds, vouchers, Fail);
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  platform::Application::instance();
  test_db::Data_Location location(test_db::Engine::SQLite);
  location.Use_In_Global_Session();
  const std::string sid = Session_List().global_session()->session_id();
  if (const std::string failed = bench::Start_GL_Location(sid); !failed.empty()) Fail(failed);
  const bench::T_Bench_Ledger ledger = bench::Seed_Bench_Ledger(sid, location.folder(), vouchers, Fail);
  sqlite3* raw = ledger.raw;
  // Result classes for the revenue and expense accounts: odd codes profit-and-loss, even ones activity.
  bench::Exec(raw, Fail,
              "UPDATE " + ledger.acc_table +
                  " SET AC_RSLT = CASE WHEN CAST(substr(GL_AC_ID, -1) AS INTEGER) % 2 = 1 THEN '2' ELSE '0' END"
                  " WHERE AC_GRP IN ('2', '3')");
  std::printf("statement_bench: %d vouchers, %d accounts, %d rounds; load %s\n", vouchers, bench::kBench_Accounts,
              rounds, bench::Load_Average().c_str());
  const std::string lines_of = " FROM " + ledger.line_table + " T JOIN " + ledger.head_table +
                               " H ON H.JVR_TYPE = T.JVR_TYPE AND H.TRANS_NO = T.TRANS_NO"
                               " AND (H.VOID < '1' OR H.VOID IS NULL)";

  // --- trial balance, July to December: the column totals of every account's row.
  {
    T_TB_Criteria c;
    c.From_Date = "2024-07-01";
    c.To_Date = "2024-12-31";
    long double ours_total = 0, hand_total = 0;
    const auto ours = [&] {
      T_Trial_Balance tb;
      if (Trial_Balance(sid, c, tb) != 0) Fail("trial balance");
      if (tb.Rows.size() != static_cast<std::size_t>(bench::kBench_Accounts)) Fail("trial balance rows");
      ours_total = tb.Open_Debit + tb.Trans_Debit + tb.Close_Debit;
    };
    // Every account (with movement or not), its opening (revenues and expenses from the year start)
    // and its movement.
    sqlite3_stmt* plain = Prepare(
        raw, "SELECT A.GL_AC_ID, A.LNAME,"
             " SUM(CASE WHEN L.TRANS_DATE < ?1 AND (A.AC_GRP IN ('0','1') OR L.TRANS_DATE >= ?3)"
             " THEN L.DEBIT - L.CREDIT ELSE 0 END),"
             " SUM(CASE WHEN L.TRANS_DATE >= ?1 THEN L.DEBIT ELSE 0 END),"
             " SUM(CASE WHEN L.TRANS_DATE >= ?1 THEN L.CREDIT ELSE 0 END)"
             " FROM " + ledger.acc_table + " A LEFT JOIN (SELECT T.GL_AC_ID, T.TRANS_DATE, T.DEBIT, T.CREDIT" +
             lines_of + " WHERE T.TRANS_DATE <= ?2) L ON L.GL_AC_ID = A.GL_AC_ID"
             " GROUP BY A.GL_AC_ID ORDER BY A.GL_AC_ID");
    const auto hand = [&] {
      sqlite3_reset(plain);
      sqlite3_bind_text(plain, 1, c.From_Date.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(plain, 2, c.To_Date.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(plain, 3, "2024-01-01", -1, SQLITE_TRANSIENT);
      long double open_debit = 0, trans_debit = 0, close_debit = 0;
      while (sqlite3_step(plain) == SQLITE_ROW) {
        (void)sqlite3_column_text(plain, 0);
        (void)sqlite3_column_text(plain, 1);
        const long double open = sqlite3_column_double(plain, 2);
        const long double debit = sqlite3_column_double(plain, 3), credit = sqlite3_column_double(plain, 4);
        open_debit += open > 0 ? open : 0;
        trans_debit += debit;
        const long double close = open + debit - credit;
        close_debit += close > 0 ? close : 0;
      }
      hand_total = open_debit + trans_debit + close_debit;
    };
    std::vector<double> ours_ms, hand_ms;
    bench::Time_Interleaved(rounds, ours, hand, ours_ms, hand_ms);
    sqlite3_finalize(plain);
    Report("trial balance (1,000 accounts, opening + movement + closing debits)", ours_ms, hand_ms, ours_total,
           hand_total);
  }

  // --- income statement of the year: the net.
  {
    T_IS_Criteria c;
    c.From_Date = "2024-01-01";
    c.To_Date = "2024-12-31";
    long double ours_net = 0, hand_net = 0;
    const auto ours = [&] {
      T_Income_Statement is;
      if (Income_Statement(sid, c, is) != 0) Fail("income statement");
      ours_net = is.Net(0);
    };
    sqlite3_stmt* plain = Prepare(raw, "SELECT A.GL_AC_ID, A.AC_GRP, A.AC_RSLT, SUM(T.DEBIT - T.CREDIT)" + lines_of +
                                           " JOIN " + ledger.acc_table +
                                           " A ON A.GL_AC_ID = T.GL_AC_ID"
                                           " WHERE T.TRANS_DATE >= ?1 AND T.TRANS_DATE <= ?2 AND A.AC_GRP IN ('2','3')"
                                           " GROUP BY A.GL_AC_ID ORDER BY A.GL_AC_ID");
    const auto hand = [&] {
      sqlite3_reset(plain);
      sqlite3_bind_text(plain, 1, c.From_Date.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(plain, 2, c.To_Date.c_str(), -1, SQLITE_TRANSIENT);
      long double sections[4] = {0, 0, 0, 0};
      while (sqlite3_step(plain) == SQLITE_ROW) {
        (void)sqlite3_column_text(plain, 0);
        const std::string group = reinterpret_cast<const char*>(sqlite3_column_text(plain, 1));
        const std::string result = reinterpret_cast<const char*>(sqlite3_column_text(plain, 2));
        const long double balance = sqlite3_column_double(plain, 3);
        const int type = group == "2" ? (result == "2" ? 3 : 0) : (result == "2" ? 2 : 1);
        sections[type] += Adjust_Group_Sign(group, balance);
      }
      hand_net = sections[0] + sections[3] - sections[1] - sections[2];
    };
    std::vector<double> ours_ms, hand_ms;
    bench::Time_Interleaved(rounds, ours, hand, ours_ms, hand_ms);
    sqlite3_finalize(plain);
    Report("income statement (500 revenue and expense accounts, the net)", ours_ms, hand_ms, ours_net, hand_net);
  }
  // --- the two statements by cost centre: the lines spread over ten cost centres (untimed).
  bench::Exec(raw, Fail, "UPDATE " + ledger.line_table + " SET CC_ID = 'CC' || (CAST(TRANS_NO AS INTEGER) % 10)");
  const std::string cc_table = Get_Physical_Table_Name(sid, Registered_Table_By_Name("CC_TABLE"));
  for (int n = 0; n < 10; ++n)
    bench::Exec(raw, Fail,
                "INSERT INTO " + cc_table + " (CC_ID, ANAME, LNAME, ID_LEVEL, DETAILED, COMP_ID) VALUES ('CC" +
                    std::to_string(n) + "', 'Centre', 'Centre', 1, '1', '001')");
  bench::Exec(raw, Fail, "ANALYZE");
  // One hand-written query for both: the year's revenue and expense movement per account and cost
  // centre, filed into the four sections per cost centre.
  sqlite3_stmt* by_cc = Prepare(raw, "SELECT A.AC_GRP, A.AC_RSLT, T.CC_ID, SUM(T.DEBIT - T.CREDIT)" + lines_of + " JOIN " +
                                         ledger.acc_table +
                                         " A ON A.GL_AC_ID = T.GL_AC_ID"
                                         " WHERE T.TRANS_DATE >= ?1 AND T.TRANS_DATE <= ?2 AND A.AC_GRP IN ('2','3')"
                                         " GROUP BY A.GL_AC_ID, T.CC_ID ORDER BY A.GL_AC_ID, T.CC_ID");
  // The net of each cost centre; their sum.
  const auto hand_by_cc = [&](std::vector<long double>& nets) {
    sqlite3_reset(by_cc);
    sqlite3_bind_text(by_cc, 1, "2024-01-01", -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(by_cc, 2, "2024-12-31", -1, SQLITE_TRANSIENT);
    nets.assign(10, 0);
    while (sqlite3_step(by_cc) == SQLITE_ROW) {
      const std::string group = reinterpret_cast<const char*>(sqlite3_column_text(by_cc, 0));
      const std::string cc = reinterpret_cast<const char*>(sqlite3_column_text(by_cc, 2));
      const long double balance = sqlite3_column_double(by_cc, 3);
      if (cc.size() < 3) continue;
      nets[static_cast<std::size_t>(cc[2] - '0')] -= balance;
      (void)group;
    }
    long double total = 0;
    for (long double n : nets) total += n;
    return total;
  };
  {
    T_ISA_Criteria c;
    c.From_Date = "2024-01-01";
    c.To_Date = "2024-12-31";
    c.Exclude_Close_AC = false;
    c.Dim_Dict = "CC";
    c.Dim_Field = "CC_ID";
    for (int n = 0; n < 10; ++n) c.Objects.push_back({"CC" + std::to_string(n), "", ""});
    long double ours_net = 0, hand_net = 0;
    const auto ours = [&] {
      T_Income_Statement_Analysis isa;
      if (Income_Statement_Analysis(sid, c, isa) != 0) Fail("income statement analysis");
      const std::vector<long double> net = isa.Net();
      // The objects' nets added up (the statement's own net is the same figure).
      ours_net = 0;
      for (std::size_t i = 1; i < net.size(); ++i) ours_net -= net[i];
      if (std::fabs(static_cast<double>(ours_net + net[0])) > 0.005) Fail("the objects do not add up to the statement");
    };
    std::vector<long double> nets;
    const auto hand = [&] { hand_net = hand_by_cc(nets); };
    std::vector<double> ours_ms, hand_ms;
    bench::Time_Interleaved(rounds, ours, hand, ours_ms, hand_ms);
    Report("income statement by ten cost centres (the objects' nets added up)", ours_ms, hand_ms, ours_net, hand_net);
  }
  {
    T_ISS_Criteria c;
    c.Dict = "CC";
    c.From_Date = "2024-01-01";
    c.To_Date = "2024-12-31";
    long double ours_net = 0, hand_net = 0;
    const auto ours = [&] {
      T_Income_Statement_Summary iss;
      if (Income_Statement_Summary(sid, c, iss) != 0) Fail("summary income statement");
      if (iss.Rows.size() != 10) Fail("summary income statement rows");
      ours_net = iss.Total.Net;
    };
    std::vector<long double> nets;
    const auto hand = [&] { hand_net = hand_by_cc(nets); };
    std::vector<double> ours_ms, hand_ms;
    bench::Time_Interleaved(rounds, ours, hand, ours_ms, hand_ms);
    Report("summary income statement (ten cost centres, the net)", ours_ms, hand_ms, ours_net, hand_net);
  }
  sqlite3_finalize(by_cc);
  std::printf("peak memory %ld MB (goal under 100 MB) %s; load %s\n", Peak_MB(), Peak_MB() < 100 ? "met" : "NOT met",
              bench::Load_Average().c_str());
  sqlite3_close(raw);
  return 0;
}
