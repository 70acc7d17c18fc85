// The ledger's trial balance routine (Get_Trial_Balance_Table: every account's opening, movement and
// closing) over the ledger benches' data (bench_ledger.h: 1,000 accounts, N vouchers of 2024 by raw
// INSERTs, a third unposted), July to December, warm, for all lines and for posted lines only, against:
//  - the lines-only query: the same sums over the lines' (account, date) index alone, taking the lines'
//    own posted and void copies, which give the same figures on this consistent ledger (goal: the
//    routine within 1.5x of it);
//  - the same query with each line's header joined by its key (the routine's meaning: a line counts
//    through its header and the header's flags), the best a hand-written query does with that meaning;
//  - the statement over the transactions view the routine read before (the view's join of lines and
//    headers plus the other modules' waiting lines), through the same raw connection.
// Every side's figures are checked equal to the routine's. Rounds interleaved (the order turns each
// round), medians, the load average; the peak memory of the routine's first reading above what the
// process held before it; and the engine's plan of the routine's statements (EXPLAIN QUERY PLAN,
// through the database layer as the routine runs them). Each side's clock and processor time, and
// under callgrind (valgrind --tool=callgrind --collect-atstart=no --instr-atstart=no) its instructions.
//
//   trial_balance_bench [--rounds R] [--vouchers N] [--no-view] [--goal-only] [--location DIR]
//                                                        (QT_QPA_PLATFORM=offscreen is set when missing)
//
// --no-view leaves the statement over the view out (at 1,000,000 vouchers under callgrind it alone
// takes most of an hour); --goal-only keeps the routine and the lines-only query alone, for all lines;
// --location reads a location the benches seeded before (tb_process_bench --keep DIR) instead of
// seeding one.

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../tests/database/db_fixture.h"
#include "bench_ledger.h"
#include "database/data_table.h"
#include "database/list_selects.h"
#include "database/sessions.h"
#include "gl_location.h"
#include "instructions.h"
#include "ledger/balances.h"
#include "platform/ui/application.h"

using namespace zyl;

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "trial_balance_bench: %s\n", what.c_str());
  std::exit(1);
}

long Status_Kb(const char* key) {
  std::ifstream file("/proc/self/status");
  std::string word;
  while (file >> word)
    if (word == key) {
      long kb = 0;
      file >> kb;
      return kb;
    }
  return 0;
}

double Cpu_Ms() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// One run of a side: its clock time, its processor time and (under callgrind) its instructions.
struct T_Cost {
  double ms = 0, cpu_ms = 0, instructions = 0;
};

T_Cost Measure(const std::function<void()>& work, bench::T_Instructions& instructions) {
  T_Cost cost;
  const double cpu0 = Cpu_Ms();
  const auto t0 = std::chrono::steady_clock::now();
  instructions.Start();
  work();
  instructions.Stop();
  cost.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  cost.cpu_ms = Cpu_Ms() - cpu0;
  cost.instructions = static_cast<double>(instructions.Take());
  return cost;
}

// The closing debit total and the movement debit total of a reading: what every side must agree on.
struct T_Figures {
  long double close = 0, movement = 0;
  int rows = 0;
};

}  // namespace

int main(int argc, char** argv) {
  int rounds = 7, vouchers = 100000;
  bool no_view = false, goal_only = false;
  std::string seeded;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i)
    if (std::string(argv[i]) == "--no-view") no_view = true;
    else if (std::string(argv[i]) == "--goal-only") goal_only = no_view = true;
    else if (std::string(argv[i]) == "--location" && i + 1 < argc) seeded = argv[++i];
    else args.push_back(argv[i]);
  bench::Bench_Args(static_cast<int>(args.size()), args.data(), rounds, vouchers, Fail);
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  platform::Application::instance();
  std::optional<test_db::Data_Location> location;
  std::string sid;
  if (seeded.empty()) {
    location.emplace(test_db::Engine::SQLite);
    location->Use_In_Global_Session();
    sid = Session_List().global_session()->session_id();
  } else {
    sid = bench::Use_Bench_Location(seeded, bench::SQLite_Bench_Data(), "SQLITE");
  }
  if (const std::string failed = bench::Start_GL_Location(sid); !failed.empty()) Fail(failed);
  bench::T_Bench_Ledger ledger;
  if (seeded.empty()) {
    ledger = bench::Seed_Bench_Ledger(sid, location->folder(), vouchers, Fail);
  } else {
    ledger.acc_table = Get_Physical_Table_Name(sid, Registered_Table_By_Name("ACC_TABLE"));
    ledger.head_table = Get_Physical_Table_Name(sid, Registered_Table_By_Name(JVR_HEADER_TBL));
    ledger.line_table = Get_Physical_Table_Name(sid, Registered_Table_By_Name(TRANSACTION_TBL));
    if (sqlite3_open((seeded + "/ZYLDATA.DB").c_str(), &ledger.raw) != SQLITE_OK) Fail("open " + seeded);
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(ledger.raw, ("SELECT COUNT(*) FROM " + ledger.head_table).c_str(), -1, &count, nullptr);
    if (count == nullptr || sqlite3_step(count) != SQLITE_ROW) Fail("count " + seeded);
    vouchers = sqlite3_column_int(count, 0);
    sqlite3_finalize(count);
  }
  sqlite3* raw = ledger.raw;
  const std::string view = Get_Physical_Table_Name(sid, Registered_Table_By_Name("GL_TRANS_VIEW_TBL"));
  std::printf("trial_balance_bench: %d vouchers, %d accounts, %d rounds, July to December 2024; load %s\n",
              vouchers, bench::kBench_Accounts, rounds, bench::Load_Average().c_str());

  const std::string from = "2024-07-01", to = "2024-12-31", year_start = "2024-01-01";
  // The sums of every side, as the routine's columns: opening (income-statement accounts from the year
  // start), movement.
  const auto sums = [&](const char* t) {
    const std::string opening = std::string(t) + ".TRANS_DATE < '" + from + "' AND (A.AC_GRP IN ('0','1') OR " + t +
                                ".TRANS_DATE >= '" + year_start + "')";
    const std::string period = std::string(t) + ".TRANS_DATE >= '" + from + "'";
    return "SELECT " + std::string(t) + ".GL_AC_ID, MAX(A.AC_GRP), SUM(CASE WHEN " + opening + " THEN " + t +
           ".DEBIT ELSE 0 END), SUM(CASE WHEN " + opening + " THEN " + t + ".CREDIT ELSE 0 END), SUM(CASE WHEN " +
           period + " THEN " + t + ".DEBIT ELSE 0 END), SUM(CASE WHEN " + period + " THEN " + t +
           ".CREDIT ELSE 0 END)";
  };
  const auto flags = [](const char* t, bool posted) {
    return std::string(posted ? " AND " + std::string(t) + ".POSTED = '1'" : "") + " AND (" + t + ".VOID < '1' OR " +
           t + ".VOID IS NULL)";
  };
  const auto lines_only = [&](bool posted) {
    return sums("T") + " FROM " + ledger.acc_table + " A, " + ledger.line_table +
           " T WHERE T.GL_AC_ID = A.GL_AC_ID AND T.TRANS_DATE <= '" + to + "'" + flags("T", posted) +
           " GROUP BY T.GL_AC_ID ORDER BY T.GL_AC_ID";
  };
  const auto joined = [&](bool posted) {
    return sums("T") + " FROM " + ledger.acc_table + " A, " + ledger.line_table + " T JOIN " + ledger.head_table +
           " H ON H.JVR_TYPE = T.JVR_TYPE AND H.TRANS_NO = T.TRANS_NO WHERE T.GL_AC_ID = A.GL_AC_ID AND T.TRANS_DATE <= '" +
           to + "'" + flags("H", posted) + " GROUP BY T.GL_AC_ID ORDER BY T.GL_AC_ID";
  };
  const auto over_view = [&](bool posted) {
    return sums("T") + " FROM " + ledger.acc_table + " A, " + view + " T WHERE T.GL_AC_ID = A.GL_AC_ID AND T.TRANS_DATE <= '" +
           to + "'" + flags("T", posted) + " GROUP BY T.GL_AC_ID ORDER BY T.GL_AC_ID";
  };
  const auto run_raw = [&](const std::string& sql, T_Figures& f) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(raw, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(raw));
    f = T_Figures{};
    while (sqlite3_step(statement) == SQLITE_ROW) {
      (void)sqlite3_column_text(statement, 0);
      const long double open = sqlite3_column_double(statement, 2) - sqlite3_column_double(statement, 3);
      const long double debit = sqlite3_column_double(statement, 4), credit = sqlite3_column_double(statement, 5);
      const long double close = open + debit - credit;
      f.close += close > 0 ? close : 0;
      f.movement += debit;
      ++f.rows;
    }
    sqlite3_finalize(statement);
  };

  bench::T_Instructions instructions(Fail);
  for (const bool posted : {false, true}) {
    if (posted && goal_only) break;
    const T_Logic flag = posted ? LOGIC_TRUE : LOGIC_FALSE;
    T_Figures ours_f, lines_f, joined_f, view_f;
    const auto ours = [&] {
      O_Data_Table tb;
      if (Get_Trial_Balance_Table(sid, tb, from, to, flag) != 0) Fail("trial balance");
      ours_f = T_Figures{};
      for (int r = 0; r < tb.Rows_Count(); ++r) {
        ours_f.close += tb.Get_Cell_AsNum("CLOSE_DEBIT", r);
        ours_f.movement += tb.Get_Cell_AsNum("PERIOD_DEBIT", r);
        ++ours_f.rows;
      }
    };
    // The routine's plan, through the database layer.
    {
      T_Strings explain = Trial_Balance_Statement(sid, from, to, flag);
      explain.insert(explain.begin(), "EXPLAIN QUERY PLAN");
      O_Data_Table plan;
      if (Open_Sql_Into_Data_Table(sid, explain, plan) != 0) Fail("plan");
      std::printf("\n%s lines: the routine's plan:\n", posted ? "posted" : "all");
      for (int r = 0; r < plan.Rows_Count(); ++r) std::printf("  %s\n", plan.Get_Cell_AsText("detail", r).c_str());
    }
    const long before_kb = Status_Kb("VmRSS:");
    std::ofstream("/proc/self/clear_refs") << "5";
    ours();
    const long peak_kb = Status_Kb("VmHWM:");
    std::vector<std::pair<const char*, std::function<void()>>> sides = {
        {"routine", ours},
        {"lines only", [&] { run_raw(lines_only(posted), lines_f); }},
        {"lines joined to headers", [&] { run_raw(joined(posted), joined_f); }},
        {"over the view (the routine before)", [&] { run_raw(over_view(posted), view_f); }}};
    if (no_view) sides.pop_back();
    if (goal_only) sides.pop_back();
    for (const auto& side : sides) side.second();  // warm
    std::vector<std::vector<double>> ms(sides.size()), cpu(sides.size()), instr(sides.size());
    for (int r = 0; r < rounds; ++r)
      for (std::size_t k = 0; k < sides.size(); ++k) {
        const std::size_t s = (k + static_cast<std::size_t>(r)) % sides.size();
        const T_Cost cost = Measure(sides[s].second, instructions);
        ms[s].push_back(cost.ms);
        cpu[s].push_back(cost.cpu_ms);
        instr[s].push_back(cost.instructions);
      }
    const double lines_ms = bench::Median(ms[1]), lines_cpu = bench::Median(cpu[1]);
    const double lines_instr = bench::Median(instr[1]);
    std::printf("%s lines (%d accounts): load %s\n", posted ? "posted" : "all", ours_f.rows,
                bench::Load_Average().c_str());
    const T_Figures* figures[] = {&ours_f, &lines_f, &joined_f, &view_f};
    for (std::size_t s = 0; s < sides.size(); ++s) {
      const bool agree = std::fabs(static_cast<double>(figures[s]->close - ours_f.close)) < 0.005 &&
                         std::fabs(static_cast<double>(figures[s]->movement - ours_f.movement)) < 0.005;
      std::printf("  %-36s %9.1f ms %5.2fx, CPU %9.1f ms %5.2fx the lines-only query%s  (rounds:", sides[s].first,
                  bench::Median(ms[s]), bench::Median(ms[s]) / lines_ms, bench::Median(cpu[s]),
                  bench::Median(cpu[s]) / lines_cpu, agree ? "" : "  FIGURES DIFFER");
      for (double v : ms[s]) std::printf(" %.0f", v);
      std::printf(")\n");
      if (instructions.on())
        std::printf("  %-36s %12.0f instructions %5.2fx\n", "", bench::Median(instr[s]),
                    bench::Median(instr[s]) / lines_instr);
    }
    const double ratio = bench::Median(ms[0]) / lines_ms, cpu_ratio = bench::Median(cpu[0]) / lines_cpu;
    std::printf("  goal: routine within 1.5x of the lines-only query: %.2fx (CPU %.2fx) %s; peak memory of a reading "
                "%.1f MB above the %.1f MB held before (goal: under 100 MB)\n",
                ratio, cpu_ratio, ratio <= 1.5 && cpu_ratio <= 1.5 ? "met" : "NOT met", (peak_kb - before_kb) / 1024.0,
                before_kb / 1024.0);
    std::fflush(stdout);
  }
  sqlite3_close(raw);
  return 0;
}
