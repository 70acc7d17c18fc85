// The ledger's goals, each as a ratio measured in the same run on one SQLite location:
//  1. 100,000 vouchers of 2-4 lines over 1,000 accounts saved through the voucher service's bulk
//     path (many vouchers in one unit of work), then posted by the bulk routine: posting's time
//     against one raw UPDATE of the same rows (goal: at most 2x);
//  2. the full trial balance (every account: opening, period and closing debit and credit) through
//     the balance routines against the best hand-written query over the same rows, reading a
//     covering index (goal: at most 1.5x), and the trial balance's peak memory (goal: under 100 MB);
//  3. single-voucher saves, each its own unit of work, with WAL and synchronous NORMAL (goal: 2,000
//     or more per second), against the same vouchers written raw (one transaction each: the header
//     and its lines through prepared statements, the same page cache (size, and the page cache layer,
//     which is the process's), and SQLite's own checkpoint at the program's page count, run inside
//     the commit, where the program runs it on a thread of its own; SQLite's own file layer, where the
//     program's writes a commit's WAL frames with one call); wall-clock and CPU rates and the load
//     average, as the machine may be shared.
// Usage: ledger_bench [vouchers] (100000 by default);
//        ledger_bench --singles [saves] [vouchers]: only the single saves (3000 by default) and their raw
//        writes, after a bulk save of [vouchers] (2000 by default) and without posting or trial balance.
//        With ZYL_BENCH_KEEP set the database is left in /tmp for a look at it.

#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "database/connection_records.h"
#include "database/connections.h"
#include "database/data_table.h"
#include "database/param_table.h"
#include "database/records.h"
#include "database/schema.h"
#include "database/session_connections.h"
#include "database/sessions.h"
#include "database/system_tables.h"
#include "database/table_registry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/modules.h"
#include "dictionary/periods.h"
#include "foundation/basic_session.h"
#include "foundation/config_files.h"
#include "foundation/globals.h"
#include "ledger/balances.h"
#include "ledger/gl_params.h"
#include "ledger/gl_system.h"
#include "ledger/gl_tables.h"
#include "ledger/jvr_types.h"
#include "ledger/jv_class.h"
#include "ledger/jv_tables.h"
#include "ledger/posting.h"
#include "platform/db/connection.h"

namespace {

using namespace zyl;
using Clock = std::chrono::steady_clock;

double Seconds_Since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The peak resident memory (VmHWM) in kB, and its reset to the current size.
long Peak_Kb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}
long Current_Kb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}
void Reset_Peak() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

// 1,000 detail accounts in the chart's form 1-22-333-4444, spread over the four groups.
std::string Account_Of(int n) {
  char text[24];
  std::snprintf(text, sizeof text, "%d-%02d-%03d-%04d", 1 + n % 4, 1 + n / 100, n % 100, n);
  return text;
}

void Must(T_Result result, const char* what) {
  if (result == 0) return;
  std::fprintf(stderr, "%s failed: %d\n", what, result);
  std::exit(1);
}

}  // namespace

// The first three figures of /proc/loadavg: the machine may be shared.
std::string Load_Average() {
  std::ifstream file("/proc/loadavg");
  std::string one, five, fifteen;
  file >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

int main(int argc, char** argv) {
  const bool singles_only = argc > 1 && std::string(argv[1]) == "--singles";
  const int kSingles = singles_only && argc > 2 ? std::atoi(argv[2]) : 3000;
  const int vouchers = singles_only ? (argc > 3 ? std::atoi(argv[3]) : 2000)
                       : argc > 1   ? std::atoi(argv[1])
                                    : 100000;
  constexpr int kAccounts = 1000;
  const auto dir = std::filesystem::temp_directory_path() / ("zyl_ledger_bench_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string folder = dir.string() + "/";
  std::ofstream(dir / "ZYLDBE.Cfg") << "SQLITE\n";
  T_DB_Data data;
  data.Server_Name = "LOCAL";
  data.Sql_DB_Name = ".\\ZYLDATA.DB";
  data.Driver_Name = "SQLITE";
  Write_Conn_Cfg(folder + "ZYLINI.CFG", data);
  Basic_Session_List().main_path = folder;
  Load_Engine_Choice_From(folder);
  Session_List().global_session()->path(folder);
  const std::string sid = Session_List().global_session()->session_id();

  create_system_tables();
  create_gl_tables();
  Must(Prepare_Data_Location(sid), "Prepare_Data_Location");
  Install_Dict_Lists();
  Session_List().global_session()->comp_id("001");
  Must(Start_GL_Module(), "Start_GL_Module");
  {
    O_Flds master;
    master.Add_Text_Fld("COMP_ID", "001");
    master.Add_Num_Fld("DATE_TYPE", 1);
    master.Add_Date_Fld("YEAR_START", "2024-01-01");
    Must(Add_Rec(sid, "00", "S_MASTER_COMP_TBL", master), "company");
    O_Flds module;
    module.Add_Text_Fld("MODULE_ID", "GL");
    module.Add_Text_Fld("COMP_ID", "001");
    module.Add_Date_Fld("YEAR_START", "2024-01-01");
    module.Add_Num_Fld("START_OPEN", 1);
    module.Add_Num_Fld("FIRST_OPEN", 1);
    module.Add_Num_Fld("LAST_OPEN", 12);
    Must(Add_Rec(sid, "GL", "S_MODULE_COMP_TBL", module), "periods");
  }
  Must(Save_Comp_Param_Value(sid, "GL", "GL_EMPTY_CC", "1"), "GL_EMPTY_CC");
  Must(Save_Comp_Param_Value(sid, "GL", "GL_EMPTY_PRJ", "1"), "GL_EMPTY_PRJ");
  {
    auto jv_type = O_Abs_Class::create_session_class<TC_GL_JVR_Type>(nullptr, sid);
    jv_type->Code("01");
    jv_type->set_prop_astext("ANAME", "يومية");
    jv_type->set_prop_astext("AUTO_NUM", "1");
    jv_type->set_prop_astext("PAD_ZERO", "1");
    jv_type->Get_Prop("NUM_WIDTH")->AsNum(8);
    Must(jv_type->Save2Disk(), "JV type 01");
  }
  Must(Check_GL_Trans_View(sid), "Check_GL_Trans_View");
  Must(Create_GL_Trans_View(sid), "Create_GL_Trans_View");
  {
    T_Session_Transaction work(sid);
    for (int n = 0; n < kAccounts; ++n) {
      O_Flds acc;
      acc.Add_Text_Fld("GL_AC_ID", Account_Of(n));
      acc.Add_Text_Fld("ANAME", "حساب " + Account_Of(n));
      acc.Add_Text_Fld("AC_GRP", std::to_string(n % 4));
      acc.Add_Text_Fld("DETAILED", "1");
      Must(Add_Rec(sid, "GL", "ACC_TABLE", acc), "account");
    }
    Must(work.Commit(), "accounts");
  }
  platform::Connection* connection =
      Table_Connection(sid, Registered_Table_By_Name(TRANSACTION_TBL))->connection();
  connection->execute_direct("PRAGMA synchronous=NORMAL");

  // 1. The bulk path: vouchers of 2-4 lines saved through the service, 1,000 per unit of work.
  std::mt19937 random(42);
  auto jv = O_Abs_Class::create_session_class<TC_GL_JVR>(nullptr, sid, "GL");
  const auto fill = [&](int i) {
    jv->Init_Data();
    jv->Set_JVR_Type("01");
    char date[11];
    std::snprintf(date, sizeof date, "2024-%02d-%02d", 1 + i % 12, 1 + i % 28);
    jv->TRANS_DATE->AsDate(date);
    jv->LNAME->AsText("Bench voucher");
    const int lines = 2 + static_cast<int>(random() % 3);
    long double total = 0;
    for (int l = 0; l < lines - 1; ++l) {
      T_GL_JVR_Detail d;
      d.GL_Ac = Account_Of(static_cast<int>(random() % kAccounts));
      d.Debit = 1 + static_cast<long double>(random() % 100000) / 100;
      total += d.Debit;
      jv->Add_Trans_Line(d);
    }
    T_GL_JVR_Detail d;
    d.GL_Ac = Account_Of(static_cast<int>(random() % kAccounts));
    d.Credit = total;
    jv->Add_Trans_Line(d);
  };
  auto start = Clock::now();
  for (int i = 0; i < vouchers;) {
    T_Session_Transaction work(sid);
    for (int k = 0; k < 1000 && i < vouchers; ++k, ++i) {
      fill(i);
      Must(jv->Save_Voucher(), "Save_Voucher (bulk)");
    }
    Must(work.Commit(), "bulk unit of work");
  }
  const double bulk_seconds = Seconds_Since(start);
  std::printf("bulk save: %d vouchers in %.1f s = %.0f vouchers/s\n", vouchers, bulk_seconds,
              vouchers / bulk_seconds);

  const std::string lines_table = Get_Physical_Table_Name(sid, Registered_Table_By_Name(TRANSACTION_TBL));
  const std::string db_file = folder + "ZYLDATA.DB";
  sqlite3* raw = nullptr;
  sqlite3_open(db_file.c_str(), &raw);
  sqlite3_exec(raw, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  // The raw writer folds its WAL back after as many pages as the program's connections do (inside its
  // commits: SQLite's own way).
  sqlite3_exec(raw, ("PRAGMA wal_autocheckpoint=" + std::to_string(platform::kSqlite_Wal_Checkpoint_Pages)).c_str(),
               nullptr, nullptr, nullptr);
  // ... and keeps as large a page cache.
  sqlite3_exec(raw, ("PRAGMA cache_size=-" + std::to_string(platform::kSqlite_Cache_Kb)).c_str(), nullptr, nullptr,
               nullptr);
  if (!singles_only) {
    // 2. Posting against one raw UPDATE of the same rows.
    const T_Strings all = Posting_Range_Lines({"01"}, T_Posting_Choice::ByDate, "2024-01-01", "2024-12-31");
    start = Clock::now();
    Must(Post_Module_Transactions(sid, "GL", all), "Post_Module_Transactions");
    const double post_seconds = Seconds_Since(start);
    Must(UnPost_Module_Transactions(sid, "GL", all), "UnPost_Module_Transactions");
    start = Clock::now();
    sqlite3_exec(raw,
                 ("UPDATE " + lines_table + " SET POSTED = '1' WHERE POSTED < '1' OR POSTED IS NULL").c_str(),
                 nullptr, nullptr, nullptr);
    const double raw_post_seconds = Seconds_Since(start);
    Must(Post_Module_Transactions(sid, "GL", all), "Post_Module_Transactions (again)");
    std::printf("posting: %.3f s, raw UPDATE: %.3f s = %.2fx (goal: at most 2x)\n", post_seconds,
                raw_post_seconds, post_seconds / raw_post_seconds);

    // 3. The trial balance against the hand-written query over the covering index.
    O_Data_Table warm;
    Must(Get_Trial_Balance_Table(sid, warm, "2024-07-01", "2024-12-31", LOGIC_TRUE), "trial balance (warm)");
    const long before_kb = Current_Kb();
    Reset_Peak();
    start = Clock::now();
    O_Data_Table tb;
    Must(Get_Trial_Balance_Table(sid, tb, "2024-07-01", "2024-12-31", LOGIC_TRUE), "trial balance");
    const double tb_seconds = Seconds_Since(start);
    const long peak_kb = Peak_Kb();
    const std::string acc_physical = Get_Physical_Table_Name(sid, Registered_Table_By_Name("ACC_TABLE"));
    const std::string raw_sql =
        "SELECT T.GL_AC_ID, MAX(A.AC_GRP),"
        " SUM(CASE WHEN T.TRANS_DATE < '2024-07-01'"
        " AND (A.AC_GRP IN ('0','1') OR T.TRANS_DATE >= '2024-01-01') THEN T.DEBIT ELSE 0 END),"
        " SUM(CASE WHEN T.TRANS_DATE < '2024-07-01'"
        " AND (A.AC_GRP IN ('0','1') OR T.TRANS_DATE >= '2024-01-01') THEN T.CREDIT ELSE 0 END),"
        " SUM(CASE WHEN T.TRANS_DATE >= '2024-07-01' THEN T.DEBIT ELSE 0 END),"
        " SUM(CASE WHEN T.TRANS_DATE >= '2024-07-01' THEN T.CREDIT ELSE 0 END)"
        " FROM " + acc_physical + " A, " + lines_table + " T"
        " WHERE T.GL_AC_ID = A.GL_AC_ID AND T.TRANS_DATE <= '2024-12-31' AND T.POSTED = '1'"
        " AND (T.VOID < '1' OR T.VOID IS NULL) GROUP BY T.GL_AC_ID ORDER BY T.GL_AC_ID";
    sqlite3_stmt* statement = nullptr;
    double raw_tb_seconds = 1e9;
    int raw_rows = 0;
    for (int round = 0; round < 3; ++round) {
      start = Clock::now();
      sqlite3_prepare_v2(raw, raw_sql.c_str(), -1, &statement, nullptr);
      raw_rows = 0;
      while (sqlite3_step(statement) == SQLITE_ROW) ++raw_rows;
      sqlite3_finalize(statement);
      raw_tb_seconds = std::min(raw_tb_seconds, Seconds_Since(start));
    }
    double tb_best = tb_seconds;
    for (int round = 0; round < 2; ++round) {
      O_Data_Table again;
      start = Clock::now();
      Must(Get_Trial_Balance_Table(sid, again, "2024-07-01", "2024-12-31", LOGIC_TRUE),
           "trial balance (again)");
      tb_best = std::min(tb_best, Seconds_Since(start));
    }
    long double debit = 0, credit = 0;
    for (int r = 0; r < tb.Rows_Count(); ++r) {
      debit += tb.Get_Cell_AsNum("CLOSE_DEBIT", r);
      credit += tb.Get_Cell_AsNum("CLOSE_CREDIT", r);
    }
    std::printf(
        "trial balance: %d accounts (raw %d), %.3f s, raw query: %.3f s = %.2fx (goal: at most 1.5x)\n",
        tb.Rows_Count(), raw_rows, tb_best, raw_tb_seconds, tb_best / raw_tb_seconds);
    std::printf("trial balance closing debit %.2Lf, credit %.2Lf\n", debit, credit);
    std::printf(
        "trial balance peak memory: %.1f MB above the %.1f MB before it (peak %.1f MB; goal: under 100 MB)\n",
        (peak_kb - before_kb) / 1024.0, before_kb / 1024.0, peak_kb / 1024.0);
  }

  // 4. Single-voucher saves, each its own unit of work, then the same vouchers written raw.
  std::printf("load average before the single saves: %s\n", Load_Average().c_str());
  // The whole loop (filling each voucher, then saving it) and, within it, the saves alone: the raw
  // writes below get their vouchers made before their clock starts.
  start = Clock::now();
  std::clock_t cpu_start = std::clock();
  double save_seconds = 0;
  std::clock_t save_cpu_ticks = 0;
  for (int i = 0; i < kSingles; ++i) {
    fill(i);
    const auto save_start = Clock::now();
    const std::clock_t save_cpu_start = std::clock();
    Must(jv->Save_Voucher(), "Save_Voucher (single)");
    save_cpu_ticks += std::clock() - save_cpu_start;
    save_seconds += Seconds_Since(save_start);
  }
  const double single_seconds = Seconds_Since(start);
  const double single_cpu = static_cast<double>(std::clock() - cpu_start) / CLOCKS_PER_SEC;
  const double save_cpu = static_cast<double>(save_cpu_ticks) / CLOCKS_PER_SEC;
  const std::string header_table = Get_Physical_Table_Name(sid, Registered_Table_By_Name(JVR_HEADER_TBL));
  sqlite3_stmt* insert_header = nullptr;
  sqlite3_stmt* insert_line = nullptr;
  sqlite3_prepare_v2(raw, ("INSERT INTO " + header_table +
                           " (JVR_TYPE, TRANS_NO, TRANS_DATE, LNAME, POSTED, VOID, PERIOD) VALUES ('R', ?, ?, ?, '0', '0', ?)")
                              .c_str(),
                     -1, &insert_header, nullptr);
  sqlite3_prepare_v2(raw, ("INSERT INTO " + lines_table +
                           " (JVR_TYPE, TRANS_NO, COUNTER, GL_AC_ID, DEBIT, CREDIT, TRANS_DATE, PERIOD, VOID, POSTED)"
                           " VALUES ('R', ?, ?, ?, ?, ?, ?, ?, '0', '0')")
                              .c_str(),
                     -1, &insert_line, nullptr);
  // The same kind of vouchers, made before the clock starts.
  struct Raw_Line {
    std::string account;
    double debit, credit;
  };
  struct Raw_Voucher {
    std::string date, period;
    std::vector<Raw_Line> lines;
  };
  std::vector<Raw_Voucher> raw_vouchers;
  for (int i = 0; i < kSingles; ++i) {
    fill(i);
    Raw_Voucher v{jv->TRANS_DATE->AsText(), "0" + std::to_string(10 + i % 12).substr(0, 2), {}};
    for (int row = 0; row < jv->Lines_Count(); ++row)
      v.lines.push_back({jv->GL_AC_ID->Get_AsText(row), static_cast<double>(jv->DEBIT->Get_AsNum(row)),
                         static_cast<double>(jv->CREDIT->Get_AsNum(row))});
    raw_vouchers.push_back(std::move(v));
  }
  start = Clock::now();
  cpu_start = std::clock();
  for (int i = 0; i < kSingles; ++i) {
    const Raw_Voucher& v = raw_vouchers[static_cast<std::size_t>(i)];
    char number[16];
    std::snprintf(number, sizeof number, "%08d", i + 1);
    const std::string& date = v.date;
    const std::string& period = v.period;
    sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_bind_text(insert_header, 1, number, -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert_header, 2, date.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert_header, 3, "Bench voucher", -1, SQLITE_STATIC);
    sqlite3_bind_text(insert_header, 4, period.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(insert_header) != SQLITE_DONE) Must(-1, "raw header insert");
    sqlite3_reset(insert_header);
    for (std::size_t row = 0; row < v.lines.size(); ++row) {
      sqlite3_bind_text(insert_line, 1, number, -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(insert_line, 2, static_cast<int>(row) + 1);
      sqlite3_bind_text(insert_line, 3, v.lines[row].account.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_double(insert_line, 4, v.lines[row].debit);
      sqlite3_bind_double(insert_line, 5, v.lines[row].credit);
      sqlite3_bind_text(insert_line, 6, date.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(insert_line, 7, period.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(insert_line) != SQLITE_DONE) Must(-1, "raw line insert");
      sqlite3_reset(insert_line);
    }
    sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
  }
  const double raw_single_seconds = Seconds_Since(start);
  const double raw_single_cpu = static_cast<double>(std::clock() - cpu_start) / CLOCKS_PER_SEC;
  sqlite3_finalize(insert_header);
  sqlite3_finalize(insert_line);
  sqlite3_close(raw);
  std::printf("single-voucher saves: %d in %.2f s = %.0f per second (goal: at least 2000); CPU %.2f s = %.0f per "
              "CPU second\n",
              kSingles, single_seconds, kSingles / single_seconds, single_cpu, kSingles / single_cpu);
  std::printf("raw single-voucher writes: %.2f s = %.0f per second; CPU %.2f s; service/raw = %.1fx (wall), "
              "%.1fx (CPU)\n",
              raw_single_seconds, kSingles / raw_single_seconds, raw_single_cpu, single_seconds / raw_single_seconds,
              single_cpu / raw_single_cpu);
  std::printf("the saves alone (Save_Voucher, without filling the voucher): %.2f s = %.0f per second; CPU %.2f s = "
              "%.0f per CPU second; service/raw = %.1fx (wall), %.1fx (CPU)\n",
              save_seconds, kSingles / save_seconds, save_cpu, kSingles / save_cpu, save_seconds / raw_single_seconds,
              save_cpu / raw_single_cpu);

  std::printf("load average after the raw writes: %s\n", Load_Average().c_str());

  jv.reset();
  Free_Session_List();
  platform::Connection::release_shared();
  std::error_code ignored;
  if (std::getenv("ZYL_BENCH_KEEP") == nullptr) std::filesystem::remove_all(dir, ignored);
  return 0;
}
