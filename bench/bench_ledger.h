/*
 * Builds a repeatable ledger for timing runs, along with the small helpers the benches share for
 * arguments, medians and load. The seeding has two halves: company, period and view go through the
 * system's services under the session id, then accounts and vouchers are bulk-loaded over a
 * separate sqlite3 connection. That connection and the physical table names are handed back, so a
 * bench can run its own SQL on the same rows the services read. Failures go to the caller's
 * callback, which has to end the program, since the code after a failed step carries on as if it
 * had succeeded.
 */
#pragma once

// The ledger benches' data: 1,000 detail accounts and N vouchers of 2024 (2 to 4 lines each, a third
// unposted, every voucher's last line on the busiest account), written by raw INSERTs on an embedded
// SQLite location whose company "001" has one open fiscal year of twelve periods. The statements'
// bench and the account activity's read the same ledger.

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "database/records.h"
#include "database/table_registry.h"
#include "ledger/gl_params.h"
#include "ledger/jv_tables.h"

namespace zyl::bench {

inline constexpr int kBench_Accounts = 1000;

// Account n's code: the four groups in turn.
inline std::string Bench_Account_Of(int n) {
  // The trailing n + 1 keeps every code distinct. n = 0 gives "1-01-000-0001" and n = 999 gives
  // "4-10-099-1000", so the range "1" to "4-99-999-9999" takes in all of them.
  char text[48];
  std::snprintf(text, sizeof text, "%d-%02d-%03d-%04d", 1 + n % 4, 1 + n / 100, n % 100, n + 1);
  return text;
}

using T_Bench_Fail = void (*)(const std::string& what);

inline void Exec(sqlite3* db, T_Bench_Fail fail, const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) fail(sql + ": " + (error ? error : ""));
}

// If the file can't be read, the three words stay empty and only the separating spaces come back.
inline std::string Load_Average() {
  std::ifstream file("/proc/loadavg");
  std::string one, five, fifteen;
  file >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

// Takes a copy, so sorting leaves the caller's order alone. An even count averages the middle two:
// 1, 2, 4, 10 gives 3. An empty list gives 0.
inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The benches' arguments "--rounds R" and "--vouchers N"; anything else calls `fail`.
inline void Bench_Args(int argc, char** argv, int& rounds, int& vouchers, T_Bench_Fail fail) {
  // An absent option leaves the caller's default in place. An option given last without its value
  // also ends up in `fail`.
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--rounds" && i + 1 < argc) rounds = std::atoi(argv[++i]);
    else if (a == "--vouchers" && i + 1 < argc) vouchers = std::atoi(argv[++i]);
    else fail("unknown argument " + a);
  }
}

// The seeded ledger: the raw connection to its file (the caller closes it) and the physical names.
struct T_Bench_Ledger {
  sqlite3* raw = nullptr;
  std::string acc_table, head_table, line_table;
};

// Seeds the location of the global session `sid` in `folder` (its tables made and the GL module
// started already); a step that fails calls `fail`, which does not return.
inline T_Bench_Ledger Seed_Bench_Ledger(const std::string& sid, const std::string& folder, int vouchers,
                                        T_Bench_Fail fail) {
  T_Bench_Ledger ledger;
  const auto Fail = [fail](const std::string& what) { fail(what); };
  {
    O_Flds master;
    master.Add_Text_Fld("COMP_ID", "001");
    master.Add_Num_Fld("DATE_TYPE", 1);
    master.Add_Date_Fld("YEAR_START", "2024-01-01");
    if (Add_Rec(sid, "00", "S_MASTER_COMP_TBL", master) != 0) Fail("company");
    O_Flds module;
    // Open periods 1 to 12 match the "001" to "012" that the vouchers get below.
    module.Add_Text_Fld("MODULE_ID", "GL");
    module.Add_Text_Fld("COMP_ID", "001");
    module.Add_Date_Fld("YEAR_START", "2024-01-01");
    module.Add_Num_Fld("START_OPEN", 1);
    module.Add_Num_Fld("FIRST_OPEN", 1);
    module.Add_Num_Fld("LAST_OPEN", 12);
    if (Add_Rec(sid, "GL", "S_MODULE_COMP_TBL", module) != 0) Fail("periods");
  }
  if (Check_GL_Trans_View(sid) != 0 || Create_GL_Trans_View(sid) != 0) Fail("view");
  // The raw INSERTs bypass the services, so they need the names the tables have in the file
  // itself.
  ledger.acc_table = Get_Physical_Table_Name(sid, Registered_Table_By_Name("ACC_TABLE"));
  ledger.head_table = Get_Physical_Table_Name(sid, Registered_Table_By_Name(JVR_HEADER_TBL));
  ledger.line_table = Get_Physical_Table_Name(sid, Registered_Table_By_Name(TRANSACTION_TBL));

  // The data, by raw INSERTs (untimed).
  sqlite3*& raw = ledger.raw;
  // The folder is joined to the file name as it is, so it must end with a separator.
  if (sqlite3_open((folder + "ZYLDATA.DB").c_str(), &raw) != SQLITE_OK) Fail("open");
  Exec(raw, fail, "PRAGMA busy_timeout = 10000");
  // One transaction holds the whole load; otherwise each INSERT would commit by itself.
  Exec(raw, fail, "BEGIN");
  {
    sqlite3_stmt* acc = nullptr;
    sqlite3_prepare_v2(raw,
                       ("INSERT INTO " + ledger.acc_table +
                        " (GL_AC_ID, ANAME, LNAME, AC_GRP, DETAILED, ID_LEVEL, COMP_ID) VALUES (?, ?, ?, ?, '1', 4, '001')")
                           .c_str(),
                       -1, &acc, nullptr);
    for (int n = 0; n < kBench_Accounts; ++n) {
      const std::string code = Bench_Account_Of(n), name = "Account " + code;
      sqlite3_bind_text(acc, 1, code.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(acc, 2, name.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(acc, 3, name.c_str(), -1, SQLITE_TRANSIENT);
      // The group is one less than the code's first digit: "1-..." is group 0. SQLITE_TRANSIENT
      // makes SQLite copy the text, which is needed because the temporary string dies with this
      // statement.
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
                       ("INSERT INTO " + ledger.head_table +
                        " (JVR_TYPE, TRANS_NO, TRANS_DATE, LNAME, REF_NO, POSTED, VOID, PERIOD, MODULE_ID, COMP_ID)"
                        " VALUES ('01', ?, ?, 'Bench voucher', ?, ?, '0', ?, 'GL', '001')")
                           .c_str(),
                       -1, &head, nullptr);
    sqlite3_prepare_v2(raw,
                       ("INSERT INTO " + ledger.line_table +
                        " (JVR_TYPE, TRANS_NO, PERIOD, COUNTER, TRANS_DATE, GL_AC_ID, CC_ID, DEBIT, CREDIT,"
                        " CUR_DEBIT, CUR_CREDIT, LDESCR, ADESCR, POSTED, VOID, MODULE_ID, COMP_ID)"
                        " VALUES ('01', ?, ?, ?, ?, ?, '', ?, ?, 0, 0, 'Bench line', 'سطر', ?, '0', 'GL', '001')")
                           .c_str(),
                       -1, &line, nullptr);
    // The fixed seed gives the same ledger on every run. Adding or reordering a draw below changes
    // all the data after it.
    std::mt19937 random(42);
    for (int v = 0; v < vouchers; ++v) {
      char no[16], date[16], period[8];
      std::snprintf(no, sizeof no, "%08d", v + 1);
      // Days stop at 28 so that every month has them. Voucher v = 13 is dated 2024-02-14 in period
      // "002".
      std::snprintf(date, sizeof date, "2024-%02d-%02d", 1 + v % 12, 1 + v % 28);
      std::snprintf(period, sizeof period, "%03d", 1 + v % 12);
      // As 12 is a multiple of 3, the unposted vouchers fill whole months: all those of January,
      // April, July and October, and no others.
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
        // Each line but the last draws 1.00 to 1000.99, and the last takes their sum, so the
        // voucher balances: debits of 10.50 and 4.25 are met by a credit of 14.75.
        const double amount = last ? total : 1 + static_cast<double>(random() % 100000) / 100;
        total += last ? 0 : amount;
        // Every voucher's last line is on the busiest account.
        const std::string account = Bench_Account_Of(last ? 0 : 1 + static_cast<int>(random() % (kBench_Accounts - 1)));
        sqlite3_bind_text(line, 1, no, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(line, 2, period, -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(line, 3, l + 1);
        sqlite3_bind_text(line, 4, date, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(line, 5, account.c_str(), -1, SQLITE_TRANSIENT);
        // Only the last line is a credit, so account 0 carries nothing but credits and the other
        // accounts nothing but debits.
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
  Exec(raw, fail, "COMMIT");
  // Has to follow the COMMIT: it moves the write-ahead log's pages into the database file and
  // empties the log, so timed reads don't start with a large log.
  Exec(raw, fail, "PRAGMA wal_checkpoint(TRUNCATE)");
  // Gathers the index statistics that SQLite's planner uses to choose join orders and indexes.
  Exec(raw, fail, "ANALYZE");
  return ledger;
}

}  // namespace zyl::bench
