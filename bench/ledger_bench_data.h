/*
 * Builds a filled general-ledger database for timing runs and supplies the small helpers around
 * it: argument parsing, failure exit, load reading and median. Make_Bench_Ledger fills a
 * T_Bench_Ledger that the caller owns. It sets up company and periods through the program's own
 * record calls, looks up the physical table names, then opens the same database file directly and
 * inserts accounts and vouchers in one transaction. Bench_Args has to run before it, because the
 * application object is created there and Qt picks its platform at that moment. Errors end the
 * process through Bench_Fail, so callers get no status to check.
 */
#pragma once

// The ledger benches' data: a fresh SQLite location with one company whose GL year 2024 has twelve
// open periods, 1,000 detail accounts of the four groups and `vouchers` vouchers of 2024 (2 to 4 lines
// each, a third of them unposted; every voucher's last line on the busiest account, Account_Of(0)),
// written by raw INSERTs through the location's own file, which stays open for the hand-written side.

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "../tests/database/db_fixture.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/table_registry.h"
#include "gl_location.h"
#include "ledger/gl_params.h"
#include "ledger/jv_tables.h"
#include "platform/ui/application.h"
#include "reporting/output/report_config.h"

namespace zyl::bench {

inline constexpr int kBench_Accounts = 1000;

// The last field is n + 1, so no two indexes share a code. Index 0 gives "1-01-000-0001" and index
// 999 gives "4-10-099-1000". The first digit is 1 + n % 4, one more than the group number stored
// for the same account below.
inline std::string Account_Of(int n) {
  char text[64];
  std::snprintf(text, sizeof text, "%d-%02d-%03d-%04d", 1 + n % 4, 1 + n / 100, n % 100, n + 1);
  return text;
}

[[noreturn]] inline void Bench_Fail(const char* bench, const std::string& what) {
  std::fprintf(stderr, "%s: %s\n", bench, what.c_str());
  std::exit(1);
}

// sqlite3_exec may leave the message null even on failure, hence the fallback to an empty text.
inline void Bench_Exec(sqlite3* db, const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
    Bench_Fail("bench", sql + ": " + (error ? error : ""));
}

// "--rounds R" and "--vouchers N"; anything else ends the bench. Pages are drawn offscreen unless a
// platform is named.
inline void Bench_Args(int argc, char** argv, const char* bench, int& rounds, int& vouchers) {
  // The values passed in are the defaults and stay when an option is absent. An option given as
  // the last word has no value and falls through to the error branch; text that is not a number
  // becomes 0 through atoi.
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--rounds" && i + 1 < argc) rounds = std::atoi(argv[++i]);
    else if (a == "--vouchers" && i + 1 < argc) vouchers = std::atoi(argv[++i]);
    else Bench_Fail(bench, "unknown argument " + a);
  }
  // Qt reads this variable when the application object is built, so setting it later would have no
  // effect.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

// Gives the 1, 5 and 15 minute averages. If the file cannot be read the three texts stay empty and
// only the two separating spaces are returned.
inline std::string Load_Average() {
  std::ifstream file("/proc/loadavg");
  std::string one, five, fifteen;
  file >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

// Sorts its own copy, so the caller's timings keep their order. {3, 1, 2} gives 2, {4, 1, 3, 2}
// gives (2 + 3) / 2 = 2.5, and an empty list gives 0.
inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Holds a unique_ptr and declares a destructor, so it can be neither copied nor moved; that keeps
// one owner for raw and is why it is filled through a reference.
struct T_Bench_Ledger {
  std::unique_ptr<test_db::Data_Location> location;
  std::string sid;
  sqlite3* raw = nullptr;  // the location's file, for the hand-written side
  std::string acc_table, head_table, line_table;
  // The body runs before the members are destroyed, so the connection closes while the location
  // still exists. Statements prepared on raw must be finalized earlier, or sqlite3_close refuses
  // to close it.
  ~T_Bench_Ledger() {
    if (raw != nullptr) sqlite3_close(raw);
  }
};

inline void Make_Bench_Ledger(T_Bench_Ledger& b, int vouchers) {
  using namespace zyl;
  const auto Fail = [](const std::string& what) { Bench_Fail("bench data", what); };
  const auto Exec = [](sqlite3* db, const std::string& sql) { Bench_Exec(db, sql); };
  const int kAccounts = kBench_Accounts;
  platform::Application::instance();
  Declare_Rep_Config_Tables();
  b.location = std::make_unique<test_db::Data_Location>(test_db::Engine::SQLite);
  test_db::Data_Location& location = *b.location;
  // Comes before the session id is read, since every later table call uses that id.
  location.Use_In_Global_Session();
  const std::string sid = b.sid = Session_List().global_session()->session_id();
  // An empty text means success; otherwise it is the reason.
  if (const std::string failed = bench::Start_GL_Location(sid); !failed.empty()) Fail(failed);
  {
    O_Flds master;
    master.Add_Text_Fld("COMP_ID", "001");
    master.Add_Num_Fld("DATE_TYPE", 1);
    master.Add_Date_Fld("YEAR_START", "2024-01-01");
    if (Add_Rec(sid, "00", "S_MASTER_COMP_TBL", master) != 0) Fail("company");
    O_Flds module;
    module.Add_Text_Fld("MODULE_ID", "GL");
    module.Add_Text_Fld("COMP_ID", "001");
    module.Add_Date_Fld("YEAR_START", "2024-01-01");
    // Periods 1 to 12 are open, matching the PERIOD values "001" to "012" given to the vouchers.
    module.Add_Num_Fld("START_OPEN", 1);
    module.Add_Num_Fld("FIRST_OPEN", 1);
    module.Add_Num_Fld("LAST_OPEN", 12);
    if (Add_Rec(sid, "GL", "S_MODULE_COMP_TBL", module) != 0) Fail("periods");
  }
  if (Check_GL_Trans_View(sid) != 0 || Create_GL_Trans_View(sid) != 0) Fail("view");
  const std::string acc_table = b.acc_table = Get_Physical_Table_Name(sid, Registered_Table_By_Name("ACC_TABLE"));
  const std::string head_table = b.head_table = Get_Physical_Table_Name(sid, Registered_Table_By_Name(JVR_HEADER_TBL));
  const std::string line_table = b.line_table = Get_Physical_Table_Name(sid, Registered_Table_By_Name(TRANSACTION_TBL));

  // The data, by raw INSERTs (untimed).
  sqlite3*& raw = b.raw;
  // The handle goes straight into b.raw and so outlives this function. The folder is joined
  // without a separator, so its text must end with one.
  if (sqlite3_open((location.folder() + "ZYLDATA.DB").c_str(), &raw) != SQLITE_OK) Fail("open");
  // Waits up to ten seconds for a lock held by another connection instead of failing at once.
  Exec(raw, "PRAGMA busy_timeout = 10000");
  // One transaction for all the rows; otherwise each INSERT would commit on its own and filling
  // would be far slower.
  Exec(raw, "BEGIN");
  {
    sqlite3_stmt* acc = nullptr;
    sqlite3_prepare_v2(raw,
                       ("INSERT INTO " + acc_table +
                        " (GL_AC_ID, ANAME, LNAME, AC_GRP, DETAILED, ID_LEVEL, COMP_ID) VALUES (?, ?, ?, ?, '1', 4, '001')")
                           .c_str(),
                       -1, &acc, nullptr);
    for (int n = 0; n < kAccounts; ++n) {
      const std::string code = Account_Of(n), name = "Account " + code;
      sqlite3_bind_text(acc, 1, code.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(acc, 2, name.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(acc, 3, name.c_str(), -1, SQLITE_TRANSIENT);
      // The number's text is a temporary that dies with this statement, so SQLite must take its
      // own copy. Index 5 is in group "1" and its code starts with 2.
      sqlite3_bind_text(acc, 4, std::to_string(n % 4).c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(acc) != SQLITE_DONE) Fail(sqlite3_errmsg(raw));
      sqlite3_reset(acc);
    }
    sqlite3_finalize(acc);
  }
  {
    sqlite3_stmt* head = nullptr;
    sqlite3_stmt* line = nullptr;
    sqlite3_prepare_v2(raw,
                       ("INSERT INTO " + head_table +
                        " (JVR_TYPE, TRANS_NO, TRANS_DATE, LNAME, REF_NO, POSTED, VOID, PERIOD, MODULE_ID, COMP_ID)"
                        " VALUES ('01', ?, ?, 'Bench voucher', ?, ?, '0', ?, 'GL', '001')")
                           .c_str(),
                       -1, &head, nullptr);
    sqlite3_prepare_v2(raw,
                       ("INSERT INTO " + line_table +
                        " (JVR_TYPE, TRANS_NO, PERIOD, COUNTER, TRANS_DATE, GL_AC_ID, CC_ID, DEBIT, CREDIT,"
                        " CUR_DEBIT, CUR_CREDIT, LDESCR, ADESCR, POSTED, VOID, MODULE_ID, COMP_ID)"
                        " VALUES ('01', ?, ?, ?, ?, ?, '', ?, ?, 0, 0, 'Bench line', 'سطر', ?, '0', 'GL', '001')")
                           .c_str(),
                       -1, &line, nullptr);
    // A fixed seed with plain remainders gives the same data on each run, and a larger voucher
    // count starts with the same vouchers as a smaller one.
    std::mt19937 random(42);
    for (int v = 0; v < vouchers; ++v) {
      char no[16], date[16], period[8];
      std::snprintf(no, sizeof no, "%08d", v + 1);
      // Month and period share v % 12, so they agree, and days stop at 28 so that February stays
      // valid. v = 13 gives 2024-02-14 in period "002".
      std::snprintf(date, sizeof date, "2024-%02d-%02d", 1 + v % 12, 1 + v % 28);
      std::snprintf(period, sizeof period, "%03d", 1 + v % 12);
      // 12 is a multiple of 3, so the unposted vouchers are exactly those of periods 1, 4, 7 and
      // 10; the other periods hold posted ones only.
      const std::string posted = v % 3 == 0 ? "0" : "1";
      sqlite3_bind_text(head, 1, no, -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(head, 2, date, -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(head, 3, no, -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(head, 4, posted.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(head, 5, period, -1, SQLITE_TRANSIENT);
      if (sqlite3_step(head) != SQLITE_DONE) Fail(sqlite3_errmsg(raw));
      sqlite3_reset(head);
      const int lines = 2 + static_cast<int>(random() % 3);
      double total = 0;
      for (int l = 0; l < lines; ++l) {
        const bool last = l == lines - 1;
        // Earlier lines are debits of 1.00 to 1000.99, and the last line credits their running
        // total, so the voucher balances: debits of 12.50 and 7.25 are followed by a credit of
        // 19.75. Earlier lines draw accounts 1 to 999, which leaves account 0 to the closing line.
        const double amount = last ? total : 1 + static_cast<double>(random() % 100000) / 100;
        total += last ? 0 : amount;
        // Every voucher's last line is on the busiest account.
        const std::string account = Account_Of(last ? 0 : 1 + static_cast<int>(random() % (kAccounts - 1)));
        sqlite3_bind_text(line, 1, no, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(line, 2, period, -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(line, 3, l + 1);
        sqlite3_bind_text(line, 4, date, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(line, 5, account.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(line, 6, last ? 0 : amount);
        sqlite3_bind_double(line, 7, last ? amount : 0);
        sqlite3_bind_text(line, 8, posted.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(line) != SQLITE_DONE) Fail(sqlite3_errmsg(raw));
        sqlite3_reset(line);
      }
    }
    sqlite3_finalize(head);
    sqlite3_finalize(line);
  }
  // The checkpoint cannot run inside the open transaction, so the commit comes first. ANALYZE
  // follows once all rows are in, so that the planner's statistics describe the full tables.
  Exec(raw, "COMMIT");
  Exec(raw, "PRAGMA wal_checkpoint(TRUNCATE)");
  Exec(raw, "ANALYZE");

}

}  // namespace zyl::bench
