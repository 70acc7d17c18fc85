// The whole process of a trial balance (start, open the location, read every account's balance, print
// it, exit) against ledger-cli's `ledger -f FILE balance` over the same ledger written as its journal
// file: the ledger benches' data (bench_ledger.h: 1,000 accounts, N vouchers of 2024, a third unposted),
// each voucher a transaction of the journal with its lines as postings (the posted ones cleared, "*").
// Goal: ours at least 10x faster than ledger-cli at 100,000 and 1,000,000 vouchers, peak memory under
// 100 MB at 1,000,000.
//
// The program has no command-line trial balance, so our side is this program started again with
// `--trial-balance DIR`: the smallest real entry into the routine, a process that opens the location as
// the ledger benches do (the system and ledger tables prepared, the dictionaries, company "001", the GL
// module started; no log-in, whose password hash is slow by design), runs the trial balance routine
// (`Get_Trial_Balance_Table`, the year 2024) and prints each account's closing debit and credit.
// `--posted` reads posted vouchers only, against `ledger balance --cleared`.
//
// Each side is a process of its own under /usr/bin/time (processor time, peak resident memory); the
// sides take turns to go first, medians, the load average. Both outputs are read back and compared
// account by account (to the cent) before anything is timed.
//
//   tb_process_bench [--rounds R] [--vouchers N] [--keep DIR]   (DIR: seed there, or reuse a seeded one)

#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench_ledger.h"
#include "database/data_table.h"
#include "gl_location.h"
#include "ledger/balances.h"

using namespace zyl;

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "tb_process_bench: %s\n", what.c_str());
  std::exit(1);
}

// Our side: the process that opens the location and prints the trial balance.
int Trial_Balance_Process(const std::string& dir, bool posted) {
  const std::string sid = bench::Use_Bench_Location(dir, bench::SQLite_Bench_Data(), "SQLITE");
  if (const std::string failed = bench::Start_GL_Location(sid); !failed.empty()) Fail(failed);
  O_Data_Table tb;
  if (Get_Trial_Balance_Table(sid, tb, "2024-01-01", "2024-12-31", posted ? LOGIC_TRUE : LOGIC_FALSE) != 0)
    Fail("trial balance");
  long double debit = 0, credit = 0;
  for (int r = 0; r < tb.Rows_Count(); ++r) {
    const long double d = tb.Get_Cell_AsNum("CLOSE_DEBIT", r), c = tb.Get_Cell_AsNum("CLOSE_CREDIT", r);
    std::printf("%-16s %18.2Lf %18.2Lf\n", tb.Get_Cell_AsText("GL_AC_ID", r).c_str(), d, c);
    debit += d;
    credit += c;
  }
  std::printf("%-16s %18.2Lf %18.2Lf\n", "TOTAL", debit, credit);
  return 0;
}

// Seeds the location in `dir` and writes the same vouchers as ledger-cli's journal "ledger.journal".
int Seed(const std::string& dir, int vouchers) {
  std::filesystem::create_directories(dir);
  const std::string sid = bench::Use_Bench_Location(dir, bench::SQLite_Bench_Data(), "SQLITE");
  if (const std::string failed = bench::Start_GL_Location(sid); !failed.empty()) Fail(failed);
  const bench::T_Bench_Ledger ledger = bench::Seed_Bench_Ledger(sid, dir + "/", vouchers, Fail);
  // The journal, read back from the rows the location holds: every voucher with its lines in order.
  std::FILE* out = std::fopen((dir + "/ledger.journal").c_str(), "w");
  if (out == nullptr) Fail("journal");
  const std::string sql = "SELECT H.TRANS_NO, H.TRANS_DATE, H.POSTED, T.GL_AC_ID, T.DEBIT, T.CREDIT FROM " +
                          ledger.head_table + " H JOIN " + ledger.line_table +
                          " T ON T.JVR_TYPE = H.JVR_TYPE AND T.TRANS_NO = H.TRANS_NO"
                          " WHERE H.VOID < '1' OR H.VOID IS NULL ORDER BY H.JVR_TYPE, H.TRANS_NO, T.COUNTER";
  sqlite3_stmt* rows = nullptr;
  if (sqlite3_prepare_v2(ledger.raw, sql.c_str(), -1, &rows, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(ledger.raw));
  std::string current;
  while (sqlite3_step(rows) == SQLITE_ROW) {
    const std::string no = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
    if (no != current) {
      std::string date = reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
      for (char& c : date)
        if (c == '-') c = '/';
      const char* posted = reinterpret_cast<const char*>(sqlite3_column_text(rows, 2));
      std::fprintf(out, "%s%s%s Bench voucher %s\n", current.empty() ? "" : "\n", date.c_str(),
                   posted != nullptr && std::string(posted) == "1" ? " *" : "", no.c_str());
      current = no;
    }
    const double amount = sqlite3_column_double(rows, 4) - sqlite3_column_double(rows, 5);
    std::fprintf(out, "    %s    %.2f\n", reinterpret_cast<const char*>(sqlite3_column_text(rows, 3)), amount);
  }
  sqlite3_finalize(rows);
  std::fclose(out);
  sqlite3_close(ledger.raw);
  return 0;
}

// One run of a side's process: its clock time (ms), processor time (ms) and peak resident memory (MB),
// its standard output kept in `output`.
struct T_Run {
  double ms = 0, cpu_ms = 0, peak_mb = 0;
};

T_Run Run(const std::string& command, const std::string& output) {
  const std::string times = output + ".time";
  const std::string line = "/usr/bin/time -f '%U %S %M' -o '" + times + "' " + command + " > '" + output + "'";
  const auto t0 = std::chrono::steady_clock::now();
  if (std::system(line.c_str()) != 0) Fail("failed: " + line);
  T_Run run;
  run.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  std::ifstream in(times);
  double user = 0, system = 0, kb = 0;
  if (!(in >> user >> system >> kb)) Fail("no times from " + line);
  run.cpu_ms = (user + system) * 1e3;
  run.peak_mb = kb / 1024.0;
  return run;
}

// Each account's balance (debit less credit) in cents, from our output (code, closing debit, closing
// credit) or ledger-cli's (amount, account); zero balances left out, as ledger-cli leaves them out.
std::map<std::string, long long> Balances(const std::string& file, bool ours) {
  std::map<std::string, long long> balances;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string first, second, third;
    words >> first >> second >> third;
    long long cents = 0;
    std::string account;
    if (ours) {
      if (third.empty() || first == "TOTAL") continue;
      account = first;
      cents = std::llround(std::stold(second) * 100) - std::llround(std::stold(third) * 100);
    } else {
      if (second.empty()) continue;  // the rule and the total
      account = second;
      cents = std::llround(std::stold(first) * 100);
    }
    if (cents != 0) balances[account] = cents;
  }
  return balances;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == "--trial-balance")
    return Trial_Balance_Process(argv[2], argc >= 4 && std::string(argv[3]) == "--posted");
  if (argc >= 4 && std::string(argv[1]) == "--seed") return Seed(argv[2], std::atoi(argv[3]));

  int rounds = 5, vouchers = 100000;
  std::string dir;
  std::vector<char*> rest = {argv[0]};
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]) == "--keep" && i + 1 < argc) dir = argv[++i];
    else rest.push_back(argv[i]);
  bench::Bench_Args(static_cast<int>(rest.size()), rest.data(), rounds, vouchers, Fail);
  const bool keep = !dir.empty();
  if (!keep) dir = (std::filesystem::temp_directory_path() / ("zyl_tb_process_" + std::to_string(getpid()))).string();
  const std::string self = std::filesystem::canonical("/proc/self/exe").string();
  if (!std::filesystem::exists(dir + "/ledger.journal")) {
    std::printf("tb_process_bench: seeding %d vouchers into %s\n", vouchers, dir.c_str());
    std::fflush(stdout);
    if (std::system(("'" + self + "' --seed '" + dir + "' " + std::to_string(vouchers)).c_str()) != 0) Fail("seed");
  }
  std::printf("tb_process_bench: %d vouchers, %d accounts, %d rounds; journal %.1f MB, location %.1f MB; load %s\n",
              vouchers, bench::kBench_Accounts, rounds,
              static_cast<double>(std::filesystem::file_size(dir + "/ledger.journal")) / 1048576.0,
              static_cast<double>(std::filesystem::file_size(dir + "/ZYLDATA.DB")) / 1048576.0,
              bench::Load_Average().c_str());

  for (const bool posted : {false, true}) {
    const std::string ours = "'" + self + "' --trial-balance '" + dir + "'" + (posted ? " --posted" : "");
    const std::string theirs = "ledger -f '" + dir + "/ledger.journal' balance" + (posted ? " --cleared" : "");
    const std::string ours_out = dir + "/ours.txt", theirs_out = dir + "/ledger.txt";
    // Once each, untimed: the page cache warm for both, and the two outputs compared.
    Run(ours, ours_out);
    Run(theirs, theirs_out);
    const auto a = Balances(ours_out, true), b = Balances(theirs_out, false);
    if (a.size() < 100 || a != b)
      Fail(std::string(posted ? "posted" : "all") + ": the two trial balances differ (" + std::to_string(a.size()) +
           " and " + std::to_string(b.size()) + " accounts with a balance; " + ours_out + ", " + theirs_out + ")");
    std::vector<double> ms[2], cpu[2], peak[2];
    for (int r = 0; r < rounds; ++r)
      for (int k = 0; k < 2; ++k) {
        const int side = (k + r) % 2;
        const T_Run run = Run(side == 0 ? ours : theirs, side == 0 ? ours_out : theirs_out);
        ms[side].push_back(run.ms);
        cpu[side].push_back(run.cpu_ms);
        peak[side].push_back(run.peak_mb);
      }
    std::printf("%s (%zu accounts with a balance, both outputs equal): load %s\n",
                posted ? "posted vouchers (ledger --cleared)" : "all vouchers", a.size(), bench::Load_Average().c_str());
    const char* names[2] = {"ours (open, trial balance, exit)", "ledger -f FILE balance"};
    for (int s = 0; s < 2; ++s) {
      std::printf("  %-34s %9.1f ms, CPU %9.1f ms, peak %7.1f MB  (rounds:", names[s], bench::Median(ms[s]),
                  bench::Median(cpu[s]), bench::Median(peak[s]));
      for (double v : ms[s]) std::printf(" %.0f", v);
      std::printf(")\n");
    }
    const double speed = bench::Median(ms[1]) / bench::Median(ms[0]);
    const double cpu_speed = bench::Median(cpu[1]) / bench::Median(cpu[0]);
    std::printf("  goal: ours at least 10x faster than ledger-cli: %.2fx (CPU %.2fx) %s; our peak %.1f MB (goal at "
                "1M: under 100 MB)\n",
                speed, cpu_speed, speed >= 10 && cpu_speed >= 10 ? "met" : "NOT met", bench::Median(peak[0]));
    std::fflush(stdout);
  }
  if (!keep) std::filesystem::remove_all(dir);
  return 0;
}
