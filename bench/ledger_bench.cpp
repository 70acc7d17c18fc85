// The ledger's goals, each as a ratio against SQLite used directly, measured in the same run on one
// data location, both sides doing the same work:
//  - bulk load: vouchers of 2-4 lines over 1,000 accounts saved through the voucher service's bulk
//    road (T_Voucher_Bulk: Save_Voucher under a savepoint each, many vouchers per unit of work), against prepared INSERTs of the same rows (every
//    column of the header, of each line and of the save's audit row, as the service stored them) in
//    units of work of the same size (goal: at most 3x), and the bytes each side writes (/proc/self/io, its closing checkpoint
//    included) against the database's growth (goal: under 5x);
//  - single saves, each its own unit of work, against the same rows written the same way (goal: at
//    most 1.3x at synchronous FULL, 1.5x at NORMAL);
//  - posting a year of vouchers by the bulk routine against the line and header UPDATEs it runs,
//    written by hand in one transaction (goal: at most 2x);
//  - the trial balance (every account: opening, period and closing debit and credit) through the
//    balance routines against the best hand-written query over the same rows, warm (goal: at most
//    1.3x), and its peak memory (goal: under 100 MB). Both sides count a line through its voucher's
//    header and take the header's posted and void flags, as every balance read does.
// Both sides run at the program's settings: synchronous FULL (the program's; --sync NORMAL beside it),
// WAL, the program's page cache size, and the program's checkpoint interval (the raw side through
// SQLite's own automatic checkpoint). The raw connection opens through SQLite's default file layer.
// Every timed part starts from a folded WAL (wal_checkpoint(TRUNCATE)); parts run in rounds, the two
// sides one after the other in each round (the raw writes copy the rows the service has just
// written, so in the writing parts the service goes first; in the reading and posting parts the
// order alternates), and the medians of the rounds are compared. The load average is printed with
// every figure: the machine may be shared.
//
// Usage: ledger_bench [--sync FULL|NORMAL] [--rounds R] [--bulk N] [--unit N] [--singles N]
//                     [--parts bulk,singles,post,tb] [--small] [--preload N] [--bulk-cache N]
//                     [--bulk-checkpoint N] [--date-order] [--chunk N]
//   --bulk N: vouchers per side per round of the bulk load (20,000), --unit N: vouchers per unit of
//   work in it (the program's bulk road's, 10,000), --singles N: single saves per side per round
//   (300), --rounds R (5); --small: 3 rounds of 2,000 bulk vouchers in units of 1,000 and 50 single
//   saves.
//   --preload N: N vouchers written first by raw INSERTs, untimed (copies of one voucher the service
//   saved, each with a number, date and accounts of its own, dated the year before): a database of
//   a realistic size for the bytes a bulk load writes (100,000 make about 95 MB).
//   --bulk-cache N, --bulk-checkpoint N: the page cache (cache_size: pages, KB when negative) and the
//   checkpoint interval (pages) of both sides for the bulk load's time; --date-order: its vouchers
//   dated in ascending order rather than round the year.
//   --chunk N: each round of single saves taken in turns of N saves a side (service N, raw the
//   same N, each turn from a folded WAL), so that both sides meet the disk's sync latency of the same
//   moments; the round's figures are the sums of its turns. Without it each side writes its whole
//   round in one turn.
//   --extra-read: one more keyed read of an account (Read_Rec) timed with each save of the service,
//   for the margin a further check reading the chart would leave.
//   Under callgrind (`valgrind --tool=callgrind --collect-atstart=no --instr-atstart=no ledger_bench
//   ...`, or bench/save_instructions.sh) the writing parts also count the instructions of each side per
//   voucher (the service: its saves and the unit of work's commit, not the filling of the voucher;
//   the raw side: its INSERTs, BEGINs and COMMITs), read back from callgrind's dump after each side.
//   With ZYL_BENCH_KEEP set the database is left in /tmp for a look at it.
//   With ZYL_BENCH_MARIADB set (an ODBC connection string as scripts/test-mariadb.sh prints it) the
//   bulk load alone runs on a database of its own on that server, the raw side being prepared
//   single-row INSERTs through the program's connection (no checkpoints or bytes there).

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "instructions.h"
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
#include "dictionary/audit_log.h"
#include "dictionary/dict_lists.h"
#include "dictionary/modules.h"
#include "dictionary/periods.h"
#include "foundation/basic_session.h"
#include "foundation/config_files.h"
#include "foundation/globals.h"
#include "gl_location.h"
#include "ledger/balances.h"
#include "ledger/gl_params.h"
#include "ledger/gl_system.h"
#include "ledger/gl_tables.h"
#include "ledger/jv_class.h"
#include "ledger/jv_tables.h"
#include "ledger/jvr_types.h"
#include "ledger/posting.h"
#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "platform/db/result_set.h"

namespace {

using namespace zyl;
using Clock = std::chrono::steady_clock;

double Seconds_Since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The processor time of the whole process (the program's checkpoint thread included): on a loaded
// machine the clock also counts the time spent waiting for a processor.
double Cpu_Seconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  std::fflush(stdout);
  std::_Exit(1);  // the session's objects are left as they are
}

void Must(T_Result result, const char* what) {
  if (result != 0) Fail(std::string(what) + " failed: " + std::to_string(result));
}

long Status_Kb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::size_t length = std::char_traits<char>::length(field);
  while (std::getline(status, line))
    if (line.compare(0, length, field) == 0) return std::atol(line.c_str() + length);
  return 0;
}
// The peak resident memory (VmHWM) in kB, and its reset to the current size.
long Peak_Kb() {
  return Status_Kb("VmHWM:");
}
long Current_Kb() {
  return Status_Kb("VmRSS:");
}
void Reset_Peak() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

// The first three figures of /proc/loadavg: the machine may be shared.
std::string Load_Average() {
  std::ifstream file("/proc/loadavg");
  std::string one, five, fifteen;
  file >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

// What the process has written: bytes given to write calls (wchar) and bytes sent to the disk
// (write_bytes), the checkpoint thread's included.
struct T_Io {
  long long wchar = 0, write_bytes = 0;
};
T_Io Read_Io() {
  std::ifstream file("/proc/self/io");
  T_Io io;
  std::string key;
  long long value = 0;
  while (file >> key >> value) {
    if (key == "wchar:") io.wchar = value;
    if (key == "write_bytes:") io.write_bytes = value;
  }
  return io;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string Joined(const std::vector<double>& values, const char* format) {
  std::string text;
  char number[32];
  for (double value : values) {
    std::snprintf(number, sizeof number, format, value);
    if (!text.empty()) text += ' ';
    text += number;
  }
  return text;
}

// 1,000 detail accounts in the chart's form 1-22-333-4444, spread over the four groups.
std::string Account_Of(int n) {
  char text[24];
  std::snprintf(text, sizeof text, "%d-%02d-%03d-%04d", 1 + n % 4, 1 + n / 100, n % 100, n);
  return text;
}

struct T_Options {
  std::string sync = "FULL";
  int rounds = 5;
  int bulk = 20000;
  int unit = kVoucher_Bulk_Unit;
  int singles = 300;
  // The bulk load's own settings, on both sides for its time: page cache (cache_size: pages, or KB
  // when negative; 0 keeps the program's), checkpoint interval in pages (0 keeps the program's).
  long long bulk_cache = 0;
  long long bulk_checkpoint = 0;
  bool date_order = false;  // the bulk vouchers dated in ascending order instead of round the year
  int preload = 0;          // vouchers written before the timed parts (raw INSERTs, dated the year before)
  bool extra_read = false;  // one more keyed read of an account timed with every save of the service
  int chunk = 0;            // single saves per turn of a side within a round (0: the whole round)
  std::set<std::string> parts{"bulk", "singles", "post", "tb"};
};

T_Options Read_Options(int argc, char** argv) {
  T_Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto next = [&]() -> std::string {
      if (i + 1 >= argc) Fail(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--sync") {
      options.sync = next();
      if (options.sync != "FULL" && options.sync != "NORMAL") Fail("--sync FULL or NORMAL");
    } else if (arg == "--rounds") {
      options.rounds = std::max(1, std::atoi(next().c_str()));
    } else if (arg == "--bulk") {
      options.bulk = std::max(1, std::atoi(next().c_str()));
    } else if (arg == "--unit") {
      options.unit = std::max(1, std::atoi(next().c_str()));
    } else if (arg == "--singles") {
      options.singles = std::max(1, std::atoi(next().c_str()));
    } else if (arg == "--bulk-cache") {
      options.bulk_cache = std::atoll(next().c_str());
    } else if (arg == "--bulk-checkpoint") {
      options.bulk_checkpoint = std::max(0LL, std::atoll(next().c_str()));
    } else if (arg == "--chunk") {
      options.chunk = std::max(0, std::atoi(next().c_str()));
    } else if (arg == "--extra-read") {
      options.extra_read = true;
    } else if (arg == "--date-order") {
      options.date_order = true;
    } else if (arg == "--preload") {
      options.preload = std::max(0, std::atoi(next().c_str()));
    } else if (arg == "--parts") {
      options.parts.clear();
      std::stringstream list(next());
      for (std::string part; std::getline(list, part, ',');) options.parts.insert(part);
    } else if (arg == "--small") {
      options.rounds = 3;
      options.bulk = 2000;
      options.unit = 1000;
      options.singles = 50;
    } else {
      Fail("unknown option " + arg + " (see the head of bench/ledger_bench.cpp)");
    }
  }
  return options;
}

// --- SQLite used directly

void Exec(sqlite3* db, const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string text = error ? error : "?";
    sqlite3_free(error);
    Fail("raw: " + sql + ": " + text);
  }
}

sqlite3_stmt* Prepare(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
    Fail("raw: " + sql + ": " + sqlite3_errmsg(db));
  return statement;
}

void Step_Done(sqlite3* db, sqlite3_stmt* statement) {
  if (sqlite3_step(statement) != SQLITE_DONE) Fail(std::string("raw write: ") + sqlite3_errmsg(db));
  sqlite3_reset(statement);
}

// Folds the whole WAL back into the database and empties it: every timed part starts from here.
void Checkpoint(sqlite3* db) {
  for (int attempt = 0; attempt < 200; ++attempt) {
    if (sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK) return;
    usleep(20000);
  }
  Fail(std::string("wal_checkpoint(TRUNCATE): ") + sqlite3_errmsg(db));
}

// Rows of one table as the service stored them, kept to be written again by the raw side under
// another voucher type (JVR_TYPE "R") and serial.
struct T_Rows {
  std::vector<std::string> columns;
  std::vector<std::vector<sqlite3_value*>> rows;
  T_Rows() = default;
  T_Rows(const T_Rows&) = delete;
  T_Rows& operator=(const T_Rows&) = delete;
  T_Rows(T_Rows&&) = default;
  T_Rows& operator=(T_Rows&&) = default;
  ~T_Rows() {
    for (auto& row : rows)
      for (sqlite3_value* value : row) sqlite3_value_free(value);
  }
};

// The rows of type "01" whose numbers lie in the range: type_column names the type, number_column the
// number (JVR_TYPE and TRANS_NO, or on the audit rows DICT_VAL_TYPE and DICT_VAL).
T_Rows Copy_Rows(sqlite3* db, const std::string& table, const std::string& type_column,
                 const std::string& number_column, const std::string& order, const std::string& from_no,
                 const std::string& to_no) {
  std::string select_sql = "SELECT * FROM " + table + " WHERE " + type_column + " = '01' AND " + number_column +
                           " BETWEEN ? AND ?";
  if (table.empty()) Fail("no table");
  if (type_column == "DICT_VAL_TYPE") select_sql += " AND DICT_ID = 'JVR-01'";
  sqlite3_stmt* select = Prepare(db, select_sql + " ORDER BY " + order);
  sqlite3_bind_text(select, 1, from_no.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(select, 2, to_no.c_str(), -1, SQLITE_TRANSIENT);
  T_Rows out;
  const int count = sqlite3_column_count(select);
  for (int c = 0; c < count; ++c) out.columns.emplace_back(sqlite3_column_name(select, c));
  sqlite3* scratch = nullptr;  // makes the replaced values
  sqlite3_open(":memory:", &scratch);
  sqlite3_stmt* make = Prepare(scratch, "SELECT ?");
  const auto text_value = [&](const std::string& text) {
    sqlite3_bind_text(make, 1, text.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(make);
    sqlite3_value* value = sqlite3_value_dup(sqlite3_column_value(make, 0));
    sqlite3_reset(make);
    return value;
  };
  while (sqlite3_step(select) == SQLITE_ROW) {
    std::vector<sqlite3_value*> row;
    for (int c = 0; c < count; ++c) {
      const std::string& name = out.columns[static_cast<std::size_t>(c)];
      if (name == type_column) {
        row.push_back(text_value("R"));
      } else if (name == "S_SERIAL") {
        const unsigned char* serial = sqlite3_column_text(select, c);
        std::string text = "R";
        if (serial != nullptr) text += reinterpret_cast<const char*>(serial);
        row.push_back(text_value(text));
      } else {
        row.push_back(sqlite3_value_dup(sqlite3_column_value(select, c)));
      }
    }
    out.rows.push_back(std::move(row));
  }
  sqlite3_finalize(make);
  sqlite3_close(scratch);
  sqlite3_finalize(select);
  return out;
}

sqlite3_stmt* Insert_Of(sqlite3* db, const std::string& table, const T_Rows& rows) {
  std::string columns, marks;
  for (const std::string& column : rows.columns) {
    columns += (columns.empty() ? "" : ", ") + column;
    marks += marks.empty() ? "?" : ", ?";
  }
  return Prepare(db, "INSERT INTO " + table + " (" + columns + ") VALUES (" + marks + ")");
}

// The row's values lent to the statement as they are kept (texts bound SQLITE_STATIC, numbers by
// value), as the program lends its values to its statements: sqlite3_bind_value would copy every
// text, which the program does not do (at the time it cost the raw side about half its instructions).
void Insert_Row(sqlite3* db, sqlite3_stmt* insert, const std::vector<sqlite3_value*>& row) {
  for (std::size_t c = 0; c < row.size(); ++c) {
    sqlite3_value* value = row[c];
    const int at = static_cast<int>(c) + 1;
    switch (sqlite3_value_type(value)) {
      case SQLITE_INTEGER:
        sqlite3_bind_int64(insert, at, sqlite3_value_int64(value));
        break;
      case SQLITE_FLOAT:
        sqlite3_bind_double(insert, at, sqlite3_value_double(value));
        break;
      case SQLITE_TEXT:
        sqlite3_bind_text(insert, at, reinterpret_cast<const char*>(sqlite3_value_text(value)),
                          sqlite3_value_bytes(value), SQLITE_STATIC);
        break;
      case SQLITE_BLOB:
        sqlite3_bind_blob(insert, at, sqlite3_value_blob(value), sqlite3_value_bytes(value), SQLITE_STATIC);
        break;
      default:
        sqlite3_bind_null(insert, at);
    }
  }
  Step_Done(db, insert);
}

// The vouchers of a copy: the header row and the range of its line rows.
struct T_Voucher_Rows {
  std::size_t header;
  std::size_t first_line, end_line;
};

std::vector<T_Voucher_Rows> Group_Vouchers(const T_Rows& headers, const T_Rows& lines) {
  const auto column_of = [](const T_Rows& rows, const char* name) {
    for (std::size_t c = 0; c < rows.columns.size(); ++c)
      if (rows.columns[c] == name) return c;
    Fail(std::string("no column ") + name);
  };
  const std::size_t header_no = column_of(headers, "TRANS_NO");
  const std::size_t line_no = column_of(lines, "TRANS_NO");
  const auto text_of = [](sqlite3_value* value) {
    const unsigned char* text = sqlite3_value_text(value);
    return std::string(text ? reinterpret_cast<const char*>(text) : "");
  };
  std::vector<T_Voucher_Rows> vouchers;
  std::size_t line = 0;
  for (std::size_t h = 0; h < headers.rows.size(); ++h) {
    const std::string number = text_of(headers.rows[h][header_no]);
    const std::size_t first = line;
    while (line < lines.rows.size() && text_of(lines.rows[line][line_no]) == number) ++line;
    vouchers.push_back({h, first, line});
  }
  if (line != lines.rows.size()) Fail("lines without their header in the copy");
  return vouchers;
}

// One part of one side: its time and what it wrote.
struct T_Part {
  double seconds = 0;
  double cpu = 0;
  long long instructions = 0;  // under callgrind
  T_Io io;
  long long db_growth = 0;
};

long long File_Size(const std::string& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  return error ? 0 : static_cast<long long>(size);
}

}  // namespace

int main(int argc, char** argv) {
  const T_Options options = Read_Options(argc, argv);
  constexpr int kAccounts = 1000;
  const auto dir = std::filesystem::temp_directory_path() / ("zyl_ledger_bench_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string folder = dir.string() + "/";
  // On MariaDB: a database of its own on the server ZYL_BENCH_MARIADB names (the ODBC connection
  // string scripts/test-mariadb.sh prints), dropped at the end.
  const char* maria_env = std::getenv("ZYL_BENCH_MARIADB");
  const bool maria = maria_env != nullptr && *maria_env != '\0';
  T_DB_Data data;
  std::unique_ptr<platform::Connection> maria_admin;
  std::string maria_database;
  if (maria) {
    platform::Connection_Settings settings;
    std::string error;
    if (!settings.parse(maria_env, error)) Fail("ZYL_BENCH_MARIADB: " + error);
    const std::string user = settings.get_any({"UID", "USER_NAME"});
    const std::string password = settings.get_any({"PWD", "PASSWORD"});
    maria_admin = std::make_unique<platform::Connection>(
        "DRIVERID=MYSQL;DRIVER=" + platform::quote_connection_value(settings.get("DRIVER")) +
        ";SERVER=" + settings.get("SERVER") + ";PORT=" + settings.get("PORT") + ";DATABASE=" +
        settings.get("DATABASE") + ";USER_NAME=" + platform::quote_connection_value(user) +
        ";PASSWORD=" + platform::quote_connection_value(password));
    maria_database = "zyl_bench_" + std::to_string(getpid());
    if (maria_admin->open() != platform::Db_Status::Ok ||
        maria_admin->execute_direct("CREATE DATABASE " + maria_database +
                                    " CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci") != platform::Db_Status::Ok)
      Fail("MariaDB: " + maria_admin->last_error_text());
    data.Server_Name = settings.get("SERVER") + ":" + settings.get("PORT");
    data.Sql_DB_Name = maria_database;
    data.Driver_Name = "MYSQL$$" + settings.get("DRIVER");
    data.User_Name = user;
    data.Password = password;
  } else {
    data = bench::SQLite_Bench_Data();
  }
  const std::string sid = bench::Use_Bench_Location(dir, data, maria ? "FDAC" : "SQLITE");

  if (const std::string failed = bench::Start_GL_Location(sid); !failed.empty()) Fail(failed);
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

  // The program's connections to the file, all at the chosen durability; the raw side takes the
  // same durability and the page cache size and checkpoint interval the program runs with.
  std::vector<platform::Connection*> program;
  for (platform::Connection* connection :
       {Table_Connection(sid, Registered_Table_By_Name(TRANSACTION_TBL))->connection(),
        Table_Connection(sid, Registered_Table_By_Name(JVR_HEADER_TBL))->connection(),
        get_session_sys_db_info(sid)->connection()})
    if (std::find(program.begin(), program.end(), connection) == program.end()) program.push_back(connection);
  std::mt19937 random(42);
  auto jv = O_Abs_Class::create_session_class<TC_GL_JVR>(nullptr, sid, "GL");
  unsigned voucher_counter = 0;
  bool date_order = false;  // the bulk load's choice, for its time
  const auto fill = [&]() {
    const unsigned i = voucher_counter++;
    jv->Init_Data();
    jv->Set_JVR_Type("01");
    char date[16];
    if (date_order) {
      // Fifty vouchers a day through the year's 336 days, then round again.
      const unsigned day = (i / 50) % 336;
      std::snprintf(date, sizeof date, "2024-%02u-%02u", 1 + day / 28, 1 + day % 28);
    } else {
      std::snprintf(date, sizeof date, "2024-%02u-%02u", 1 + i % 12, 1 + i % 28);
    }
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
  const auto trans_no = [&]() { return Trim_Text(jv->TRANS_NO->AsText()); };
  const auto finish = [&]() {
    std::printf("load average at the end: %s\n", Load_Average().c_str());
    jv.reset();
    Free_Session_List();
    platform::Connection::release_shared();
    if (maria_admin) maria_admin->execute_direct("DROP DATABASE IF EXISTS " + maria_database);
    maria_admin.reset();
    std::error_code ignored;
    if (std::getenv("ZYL_BENCH_KEEP") == nullptr) std::filesystem::remove_all(dir, ignored);
  };

  if (maria) {
    // The bulk load only: the service against prepared single-row INSERTs of the same rows (header,
    // lines, audit row; read back from what the service stored) through the program's connection,
    // in units of work of the same size.
    platform::Connection* connection = program.front();
    const auto physical = [&](std::string_view name) {
      return Get_Physical_Table_Name(sid, Registered_Table_By_Name(name));
    };
    struct T_Table_Copy {
      std::string table, type_column, number_column, order;
      platform::Result_Set rows;
      std::string insert;
    };
    std::vector<double> service_rate, direct_rate, ratio;
    for (int r = 0; r < options.rounds; ++r) {
      std::string first_no, last_no;
      double seconds = 0;
      T_Voucher_Bulk bulk(sid, options.unit);
      for (int i = 0; i < options.bulk; ++i) {
        fill();
        const auto save = Clock::now();
        Must(bulk.Save(*jv), "Save_Voucher");
        seconds += Seconds_Since(save);
        if (first_no.empty()) first_no = trans_no();
        last_no = trans_no();
      }
      const auto commit = Clock::now();
      Must(bulk.Finish(), "unit of work");
      seconds += Seconds_Since(commit);
      T_Table_Copy copies[] = {{physical(JVR_HEADER_TBL), "JVR_TYPE", "TRANS_NO", "TRANS_NO", {}, {}},
                               {physical(TRANSACTION_TBL), "JVR_TYPE", "TRANS_NO", "TRANS_NO, COUNTER", {}, {}},
                               {physical(TRANS_LOG_TBL), "DICT_VAL_TYPE", "DICT_VAL", "DICT_VAL", {}, {}}};
      for (T_Table_Copy& copy : copies) {
        std::string sql = "SELECT * FROM " + copy.table + " WHERE " + copy.type_column + " = '01' AND " +
                          copy.number_column + " BETWEEN ? AND ?";
        if (copy.type_column == "DICT_VAL_TYPE") sql += " AND DICT_ID = 'JVR-01'";
        if (connection->query(sql + " ORDER BY " + copy.order, {platform::Value(first_no), platform::Value(last_no)},
                              copy.rows) != platform::Db_Status::Ok)
          Fail("MariaDB copy: " + connection->last_error_text());
        std::string columns, marks;
        for (const platform::Column_Info& column : copy.rows.columns()) {
          columns += (columns.empty() ? "" : ", ") + column.name;
          marks += marks.empty() ? "?" : ", ?";
        }
        copy.insert = "INSERT INTO " + copy.table + " (" + columns + ") VALUES (" + marks + ")";
      }
      // Each voucher's rows, with the raw type "R" and serials of their own.
      const auto raw_row = [&](T_Table_Copy& copy, std::size_t row) {
        std::vector<platform::Value> values = copy.rows.row(row);
        for (std::size_t c = 0; c < values.size(); ++c) {
          const std::string& name = copy.rows.columns()[c].name;
          if (name == copy.type_column) values[c] = platform::Value("R");
          if (name == "S_SERIAL") values[c] = platform::Value("R" + values[c].as_text());
        }
        return values;
      };
      std::vector<std::vector<std::vector<platform::Value>>> vouchers;  // per voucher: header, lines, audit
      std::size_t line = 0;
      const int line_no = copies[1].rows.column_index("TRANS_NO");
      const int header_no = copies[0].rows.column_index("TRANS_NO");
      for (std::size_t h = 0; h < copies[0].rows.row_count(); ++h) {
        std::vector<std::vector<platform::Value>> rows{raw_row(copies[0], h)};
        const std::string number = copies[0].rows.at(h, static_cast<std::size_t>(header_no)).as_text();
        while (line < copies[1].rows.row_count() &&
               copies[1].rows.at(line, static_cast<std::size_t>(line_no)).as_text() == number)
          rows.push_back(raw_row(copies[1], line++));
        if (h < copies[2].rows.row_count()) rows.push_back(raw_row(copies[2], h));
        vouchers.push_back(std::move(rows));
      }
      if (static_cast<int>(vouchers.size()) != options.bulk || copies[2].rows.row_count() != vouchers.size())
        Fail("the copy has another number of vouchers");
      const auto start = Clock::now();
      for (std::size_t v = 0; v < vouchers.size();) {
        if (connection->start_transaction() != platform::Db_Status::Ok) Fail("MariaDB: begin");
        for (int k = 0; k < options.unit && v < vouchers.size(); ++k, ++v) {
          const auto& rows = vouchers[v];
          for (std::size_t n = 0; n < rows.size(); ++n) {
            const std::string& insert = n == 0 ? copies[0].insert : n + 1 == rows.size() ? copies[2].insert
                                                                                        : copies[1].insert;
            if (connection->execute(insert, rows[n]) != platform::Db_Status::Ok)
              Fail("MariaDB raw insert: " + connection->last_error_text());
          }
        }
        if (connection->commit() != platform::Db_Status::Ok) Fail("MariaDB: commit");
      }
      const double direct_seconds = Seconds_Since(start);
      service_rate.push_back(options.bulk / seconds);
      direct_rate.push_back(options.bulk / direct_seconds);
      ratio.push_back(seconds / direct_seconds);
    }
    std::printf("MariaDB bulk load (%d vouchers per round and side, %d per unit of work): service %.0f vouchers/s, "
                "raw prepared single-row INSERTs through the program's connection %.0f vouchers/s (medians of %d "
                "rounds); service/raw %.2fx (rounds: %s); load %s\n",
                options.bulk, options.unit, Median(service_rate), Median(direct_rate), options.rounds, Median(ratio),
                Joined(ratio, "%.2f").c_str(), Load_Average().c_str());
    finish();
    return 0;
  }

  const auto program_pragma = [&](const std::string& name) {
    platform::Result_Set answer;
    if (program.front()->query("PRAGMA " + name, {}, answer) != platform::Db_Status::Ok || answer.empty())
      Fail("PRAGMA " + name + " on the program's connection");
    answer.first();
    return answer.value(std::size_t{0}).as_integer();
  };
  const long long program_sync_default = program_pragma("synchronous");
  for (platform::Connection* connection : program) connection->execute_direct("PRAGMA synchronous=" + options.sync);
  const long long cache_size = program_pragma("cache_size");
  // 0 when the program runs its checkpoints itself (by its WAL hook) rather than through SQLite's.
  long long checkpoint_pages = program_pragma("wal_autocheckpoint");
  if (checkpoint_pages <= 0) checkpoint_pages = platform::kSqlite_Wal_Checkpoint_Pages;

  const std::string header_table = Get_Physical_Table_Name(sid, Registered_Table_By_Name(JVR_HEADER_TBL));
  const std::string lines_table = Get_Physical_Table_Name(sid, Registered_Table_By_Name(TRANSACTION_TBL));
  const std::string audit_table = Get_Physical_Table_Name(sid, Registered_Table_By_Name(TRANS_LOG_TBL));
  const std::string db_file = folder + "ZYLDATA.DB";
  sqlite3* raw = nullptr;
  // The program's threading mode too: SQLite's lock around every call, or not (kSqlite_Serialized).
  const int open_flags =
      SQLITE_OPEN_READWRITE | (platform::kSqlite_Serialized ? SQLITE_OPEN_FULLMUTEX : SQLITE_OPEN_NOMUTEX);
  if (sqlite3_open_v2(db_file.c_str(), &raw, open_flags, nullptr) != SQLITE_OK)
    Fail("raw open: " + db_file);
  sqlite3_busy_timeout(raw, 10000);
  Exec(raw, "PRAGMA synchronous=" + options.sync);
  Exec(raw, "PRAGMA cache_size=" + std::to_string(cache_size));
  Exec(raw, "PRAGMA wal_autocheckpoint=" + std::to_string(checkpoint_pages));
  std::printf("SQLite %s; synchronous %s (the program's own setting: %s) on both sides; WAL; page cache %lld "
              "(cache_size); checkpoint every %lld pages; rounds %d\n",
              sqlite3_libversion(), options.sync.c_str(),
              program_sync_default == 2 ? "FULL" : program_sync_default == 1 ? "NORMAL" : "other",
              cache_size, checkpoint_pages, options.rounds);
  std::printf("load average at the start: %s\n", Load_Average().c_str());


  // A writing part: the service saves `count` vouchers in units of `unit`; then the raw side
  // writes the same rows in the same units. Each side starts from a folded WAL and its part ends
  // with the fold of what it wrote, which is counted in its bytes (not in its time).
  bench::T_Instructions instructions(Fail);
  const auto write_round = [&](int count, int unit, T_Part& service, T_Part& direct) {
    Checkpoint(raw);
    instructions.Take();  // what went before is no side's
    long long size_before = File_Size(db_file);
    T_Io io_before = Read_Io();
    std::string first_no, last_no;
    double seconds = 0, cpu = 0;
    for (int i = 0; i < count;) {
      // A unit of work of one voucher is the save's own; larger ones are the program's bulk road
      // (T_Voucher_Bulk: a savepoint per voucher, one commit per unit).
      std::unique_ptr<T_Voucher_Bulk> bulk;
      if (unit > 1) bulk = std::make_unique<T_Voucher_Bulk>(sid, unit);
      for (int k = 0; k < unit && i < count; ++k, ++i) {
        fill();
        const auto save = Clock::now();
        double cpu_begin = Cpu_Seconds();
        if (options.extra_read) {
          O_Flds key, account;
          key.Add_Text_Fld("GL_AC_ID", Trim_Text(jv->GL_AC_ID->Get_AsText(0)));
          Must(Read_Rec(sid, "ACC_TABLE", &key, "", &account), "extra keyed read");
        }
        instructions.Start();
        Must(bulk ? bulk->Save(*jv) : jv->Save_Voucher(), "Save_Voucher");
        instructions.Stop();
        seconds += Seconds_Since(save);
        cpu += Cpu_Seconds() - cpu_begin;
        if (first_no.empty()) first_no = trans_no();
        last_no = trans_no();
      }
      const auto commit = Clock::now();
      const double cpu_begin = Cpu_Seconds();
      instructions.Start();
      if (bulk) Must(bulk->Finish(), "unit of work");
      instructions.Stop();
      seconds += Seconds_Since(commit);
      cpu += Cpu_Seconds() - cpu_begin;
    }
    service.seconds = seconds;
    service.cpu = cpu;
    service.instructions = instructions.Take();
    Checkpoint(raw);
    T_Io io_after = Read_Io();
    service.io = {io_after.wchar - io_before.wchar, io_after.write_bytes - io_before.write_bytes};
    service.db_growth = File_Size(db_file) - size_before;

    const T_Rows headers = Copy_Rows(raw, header_table, "JVR_TYPE", "TRANS_NO", "TRANS_NO", first_no, last_no);
    const T_Rows lines =
        Copy_Rows(raw, lines_table, "JVR_TYPE", "TRANS_NO", "TRANS_NO, COUNTER", first_no, last_no);
    // The save's audit row is one of the rows it writes: the raw side writes it too.
    const T_Rows audit = Copy_Rows(raw, audit_table, "DICT_VAL_TYPE", "DICT_VAL", "DICT_VAL", first_no, last_no);
    const std::vector<T_Voucher_Rows> vouchers = Group_Vouchers(headers, lines);
    if (static_cast<int>(vouchers.size()) != count || audit.rows.size() != vouchers.size())
      Fail("the copy has another number of vouchers");
    sqlite3_stmt* insert_header = Insert_Of(raw, header_table, headers);
    sqlite3_stmt* insert_line = Insert_Of(raw, lines_table, lines);
    sqlite3_stmt* insert_audit = Insert_Of(raw, audit_table, audit);
    sqlite3_stmt* begin = Prepare(raw, "BEGIN IMMEDIATE");
    sqlite3_stmt* commit = Prepare(raw, "COMMIT");
    Checkpoint(raw);
    size_before = File_Size(db_file);
    io_before = Read_Io();
    instructions.Take();  // the copy is no side's
    const auto start = Clock::now();
    const double cpu_start = Cpu_Seconds();
    instructions.Start();
    for (std::size_t v = 0; v < vouchers.size();) {
      Step_Done(raw, begin);
      for (int k = 0; k < unit && v < vouchers.size(); ++k, ++v) {
        Insert_Row(raw, insert_header, headers.rows[vouchers[v].header]);
        for (std::size_t l = vouchers[v].first_line; l < vouchers[v].end_line; ++l)
          Insert_Row(raw, insert_line, lines.rows[l]);
        Insert_Row(raw, insert_audit, audit.rows[v]);
      }
      Step_Done(raw, commit);
    }
    instructions.Stop();
    direct.seconds = Seconds_Since(start);
    direct.cpu = Cpu_Seconds() - cpu_start;
    direct.instructions = instructions.Take();
    Checkpoint(raw);
    io_after = Read_Io();
    direct.io = {io_after.wchar - io_before.wchar, io_after.write_bytes - io_before.write_bytes};
    direct.db_growth = File_Size(db_file) - size_before;
    for (sqlite3_stmt* statement : {insert_header, insert_line, insert_audit, begin, commit})
      sqlite3_finalize(statement);
  };

  const auto report_writes = [&](const char* what, int count, const std::vector<T_Part>& service,
                                 const std::vector<T_Part>& direct, const char* goal) {
    std::vector<double> cpu_ratio, service_rate, direct_rate, ratio, service_bytes, direct_bytes, service_growth,
        direct_growth, service_amp, direct_amp, service_wchar, direct_wchar;
    for (std::size_t r = 0; r < service.size(); ++r) {
      service_rate.push_back(count / service[r].seconds);
      direct_rate.push_back(count / direct[r].seconds);
      ratio.push_back(service[r].seconds / direct[r].seconds);
      cpu_ratio.push_back(service[r].cpu / direct[r].cpu);
      service_bytes.push_back(static_cast<double>(service[r].io.write_bytes) / count);
      direct_bytes.push_back(static_cast<double>(direct[r].io.write_bytes) / count);
      service_wchar.push_back(static_cast<double>(service[r].io.wchar) / count);
      direct_wchar.push_back(static_cast<double>(direct[r].io.wchar) / count);
      service_growth.push_back(static_cast<double>(service[r].db_growth) / count);
      direct_growth.push_back(static_cast<double>(direct[r].db_growth) / count);
      if (service[r].db_growth > 0) service_amp.push_back(static_cast<double>(service[r].io.write_bytes) / service[r].db_growth);
      if (direct[r].db_growth > 0) direct_amp.push_back(static_cast<double>(direct[r].io.write_bytes) / direct[r].db_growth);
    }
    std::printf("%s: service %.0f vouchers/s, raw %.0f vouchers/s (medians of %zu rounds); service/raw %.2fx "
                "(rounds: %s; %s); load %s\n",
                what, Median(service_rate), Median(direct_rate), service.size(), Median(ratio),
                Joined(ratio, "%.2f").c_str(), goal, Load_Average().c_str());
    std::vector<double> service_cpu, direct_cpu;  // microseconds of processor time per voucher
    for (std::size_t r = 0; r < service.size(); ++r) {
      service_cpu.push_back(1e6 * service[r].cpu / count);
      direct_cpu.push_back(1e6 * direct[r].cpu / count);
    }
    std::printf("  processor time service/raw %.2fx (rounds: %s); per voucher service %.0f us, raw %.0f us\n",
                Median(cpu_ratio), Joined(cpu_ratio, "%.2f").c_str(), Median(service_cpu), Median(direct_cpu));
    std::printf("  bytes written per voucher (write_bytes, its checkpoint included): service %.0f, raw %.0f; "
                "write calls (wchar) service %.0f, raw %.0f; database growth per voucher: service %.0f, raw %.0f\n",
                Median(service_bytes), Median(direct_bytes), Median(service_wchar), Median(direct_wchar),
                Median(service_growth), Median(direct_growth));
    if (instructions.on()) {
      std::vector<double> service_ins, direct_ins, ins_ratio;
      for (std::size_t r = 0; r < service.size(); ++r) {
        service_ins.push_back(static_cast<double>(service[r].instructions) / count);
        direct_ins.push_back(static_cast<double>(direct[r].instructions) / count);
        ins_ratio.push_back(service_ins.back() / direct_ins.back());
      }
      std::printf("  instructions per voucher (callgrind): service %.0f, raw %.0f; service/raw %.2fx (rounds: %s; "
                  "goal: at most 2x)\n",
                  Median(service_ins), Median(direct_ins), Median(ins_ratio), Joined(ins_ratio, "%.2f").c_str());
    }
    if (!service_amp.empty() && !direct_amp.empty())
      std::printf("  bytes written / database growth: service %.1fx (rounds: %s), raw %.1fx (rounds: %s)\n",
                  Median(service_amp), Joined(service_amp, "%.1f").c_str(), Median(direct_amp),
                  Joined(direct_amp, "%.1f").c_str());
  };

  // 0. A database of a realistic size first, untimed: vouchers of type "P" dated the year before,
  // each a copy of one voucher the service saved with a number, serial, date and accounts of its
  // own, in units of 10,000 (the order of the rows in every index as a load round the year makes).
  if (options.preload > 0) {
    fill();
    Must(jv->Save_Voucher(), "Save_Voucher");
    const std::string no = trans_no();
    const T_Rows headers = Copy_Rows(raw, header_table, "JVR_TYPE", "TRANS_NO", "TRANS_NO", no, no);
    const T_Rows lines = Copy_Rows(raw, lines_table, "JVR_TYPE", "TRANS_NO", "TRANS_NO, COUNTER", no, no);
    const T_Rows audit = Copy_Rows(raw, audit_table, "DICT_VAL_TYPE", "DICT_VAL", "DICT_VAL", no, no);
    if (headers.rows.size() != 1 || lines.rows.empty() || audit.rows.size() != 1) Fail("preload: no template");
    const auto column = [](const T_Rows& rows, const char* name) {
      for (std::size_t c = 0; c < rows.columns.size(); ++c)
        if (rows.columns[c] == name) return static_cast<int>(c) + 1;
      return 0;
    };
    sqlite3_stmt* insert_header = Insert_Of(raw, header_table, headers);
    sqlite3_stmt* insert_line = Insert_Of(raw, lines_table, lines);
    sqlite3_stmt* insert_audit = Insert_Of(raw, audit_table, audit);
    const auto bind = [](sqlite3_stmt* insert, const std::vector<sqlite3_value*>& row) {
      for (std::size_t c = 0; c < row.size(); ++c) sqlite3_bind_value(insert, static_cast<int>(c) + 1, row[c]);
    };
    const auto set = [](sqlite3_stmt* insert, int column_no, const std::string& text) {
      if (column_no > 0) sqlite3_bind_text(insert, column_no, text.c_str(), -1, SQLITE_TRANSIENT);
    };
    const auto start = Clock::now();
    for (int k = 0; k < options.preload;) {
      Exec(raw, "BEGIN IMMEDIATE");
      for (int u = 0; u < 10000 && k < options.preload; ++u, ++k) {
        char number[16], date[16];
        std::snprintf(number, sizeof number, "%010d", k);
        std::snprintf(date, sizeof date, "2023-%02u-%02u", 1 + static_cast<unsigned>(random() % 12),
                      1 + static_cast<unsigned>(random() % 28));
        bind(insert_header, headers.rows[0]);
        set(insert_header, column(headers, "JVR_TYPE"), "P");
        set(insert_header, column(headers, "TRANS_NO"), number);
        set(insert_header, column(headers, "TRANS_DATE"), date);
        set(insert_header, column(headers, "S_SERIAL"), std::string("PH") + number);
        Step_Done(raw, insert_header);
        for (std::size_t l = 0; l < lines.rows.size(); ++l) {
          bind(insert_line, lines.rows[l]);
          set(insert_line, column(lines, "JVR_TYPE"), "P");
          set(insert_line, column(lines, "TRANS_NO"), number);
          set(insert_line, column(lines, "TRANS_DATE"), date);
          set(insert_line, column(lines, "GL_AC_ID"), Account_Of(static_cast<int>(random() % kAccounts)));
          set(insert_line, column(lines, "S_SERIAL"), "PL" + std::to_string(l) + number);
          Step_Done(raw, insert_line);
        }
        bind(insert_audit, audit.rows[0]);
        set(insert_audit, column(audit, "DICT_VAL_TYPE"), "P");
        set(insert_audit, column(audit, "DICT_VAL"), number);
        set(insert_audit, column(audit, "S_SERIAL"), std::string("PA") + number);
        Step_Done(raw, insert_audit);
      }
      Exec(raw, "COMMIT");
    }
    for (sqlite3_stmt* statement : {insert_header, insert_line, insert_audit}) sqlite3_finalize(statement);
    Checkpoint(raw);
    std::printf("preloaded %d vouchers (raw INSERTs, untimed, %.0f s): database %.1f MB\n", options.preload,
                Seconds_Since(start), File_Size(db_file) / 1048576.0);
  }

  // 1. Bulk load, with its own page cache and checkpoint interval when asked (both sides).
  if (options.parts.count("bulk") != 0) {
    const auto set_pragma = [&](const std::string& name, long long value) {
      for (platform::Connection* connection : program)
        connection->execute_direct("PRAGMA " + name + "=" + std::to_string(value));
      Exec(raw, "PRAGMA " + name + "=" + std::to_string(value));
    };
    if (options.bulk_cache != 0) set_pragma("cache_size", options.bulk_cache);
    if (options.bulk_checkpoint != 0) set_pragma("wal_autocheckpoint", options.bulk_checkpoint);
    date_order = options.date_order;
    std::vector<T_Part> service(static_cast<std::size_t>(options.rounds));
    std::vector<T_Part> direct(service.size());
    for (std::size_t r = 0; r < service.size(); ++r) write_round(options.bulk, options.unit, service[r], direct[r]);
    date_order = false;
    if (options.bulk_cache != 0) set_pragma("cache_size", cache_size);
    if (options.bulk_checkpoint != 0) set_pragma("wal_autocheckpoint", checkpoint_pages);
    char what[160];
    std::snprintf(what, sizeof what,
                  "bulk load (%d vouchers per round and side, %d per unit of work; page cache %lld, checkpoint "
                  "every %lld pages%s)",
                  options.bulk, options.unit, options.bulk_cache != 0 ? options.bulk_cache : cache_size,
                  options.bulk_checkpoint != 0 ? options.bulk_checkpoint : checkpoint_pages,
                  options.date_order ? ", dated in order" : "");
    report_writes(what, options.bulk, service, direct, "goal: at most 3x");
    std::printf("  database after the bulk load: %.1f MB, WAL %.1f MB\n", File_Size(db_file) / 1048576.0,
                File_Size(db_file + "-wal") / 1048576.0);
  }

  // 2. Single saves.
  if (options.parts.count("singles") != 0) {
    if (options.parts.count("bulk") == 0) {
      T_Part ignored_service, ignored_direct;
      write_round(2000, 1000, ignored_service, ignored_direct);  // something to write beside
    }
    std::vector<T_Part> service(static_cast<std::size_t>(options.rounds));
    std::vector<T_Part> direct(service.size());
    for (std::size_t r = 0; r < service.size(); ++r) {
      if (options.chunk <= 0 || options.chunk >= options.singles) {
        write_round(options.singles, 1, service[r], direct[r]);
        continue;
      }
      // The round in turns: each side's figures summed over its turns.
      const auto add = [](T_Part& sum, const T_Part& turn) {
        sum.seconds += turn.seconds;
        sum.cpu += turn.cpu;
        sum.instructions += turn.instructions;
        sum.io.wchar += turn.io.wchar;
        sum.io.write_bytes += turn.io.write_bytes;
        sum.db_growth += turn.db_growth;
      };
      for (int done = 0; done < options.singles; done += options.chunk) {
        T_Part service_turn, direct_turn;
        write_round(std::min(options.chunk, options.singles - done), 1, service_turn, direct_turn);
        add(service[r], service_turn);
        add(direct[r], direct_turn);
      }
    }
    char what[128];
    if (options.chunk > 0 && options.chunk < options.singles)
      std::snprintf(what, sizeof what,
                    "single saves (%d per round and side in turns of %d, each its own unit of work)",
                    options.singles, options.chunk);
    else
      std::snprintf(what, sizeof what, "single saves (%d per round and side, each its own unit of work)",
                    options.singles);
    report_writes(what, options.singles, service, direct,
                  options.sync == "FULL" ? "goal at FULL: at most 1.3x" : "goal at NORMAL: at most 1.5x");
  }

  const T_Strings all = Posting_Range_Lines({"01", "R"}, T_Posting_Choice::ByDate, "2024-01-01", "2024-12-31");
  // 3. Posting: the routine against the same work by hand, the raw header UPDATE in one transaction (the
  // location's triggers give the lines their flags on both sides); every round starts from unposted
  // vouchers (un-posting between rounds, untimed). Then what the triggers cost: that raw UPDATE against
  // plain UPDATEs of the lines and of the headers with the triggers dropped (made again between turns,
  // untimed), the same vouchers posted either way.
  if (options.parts.count("post") != 0) {
    const std::string chosen = "MODULE_ID = ? AND (JVR_TYPE = ? OR JVR_TYPE = ?) AND TRANS_DATE >= ? AND TRANS_DATE <= ?";
    const auto bound = [&](const std::string& sql) {
      sqlite3_stmt* statement = Prepare(raw, sql);
      int n = 1;
      for (const char* value : {"GL", "01", "R", "2024-01-01", "2024-12-31"})
        sqlite3_bind_text(statement, n++, value, -1, SQLITE_STATIC);
      return statement;
    };
    sqlite3_stmt* post_headers =
        bound("UPDATE " + header_table + " SET POSTED = '1' WHERE (POSTED < '1' OR POSTED IS NULL) AND " + chosen);
    sqlite3_stmt* post_lines = bound("UPDATE " + lines_table +
                                     " SET POSTED = '1' WHERE (POSTED < '1' OR POSTED IS NULL)"
                                     " AND (JVR_TYPE, TRANS_NO) IN (SELECT JVR_TYPE, TRANS_NO FROM " +
                                     header_table + " WHERE " + chosen + ")");
    sqlite3_stmt* begin = Prepare(raw, "BEGIN IMMEDIATE");
    sqlite3_stmt* commit = Prepare(raw, "COMMIT");
    // The triggers as the location holds them, to drop and make again.
    std::vector<std::pair<std::string, std::string>> triggers;
    {
      sqlite3_stmt* list = Prepare(raw, "SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND name LIKE '%\\_FLAGS\\_%' ESCAPE '\\'");
      while (sqlite3_step(list) == SQLITE_ROW)
        triggers.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)),
                              reinterpret_cast<const char*>(sqlite3_column_text(list, 1)));
      sqlite3_finalize(list);
    }
    const auto exec = [&](const std::string& sql) {
      if (sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql.c_str(), sqlite3_errmsg(raw));
        std::exit(1);
      }
    };
    int changed_headers = 0, changed_lines = 0;
    const auto raw_headers = [&]() {
      Step_Done(raw, begin);
      Step_Done(raw, post_headers);
      changed_headers = sqlite3_changes(raw);
      Step_Done(raw, commit);
    };
    const auto plain_updates = [&]() {
      Step_Done(raw, begin);
      Step_Done(raw, post_lines);
      changed_lines = sqlite3_changes(raw);
      Step_Done(raw, post_headers);
      Step_Done(raw, commit);
    };
    // One comparison: `first` against `second`, order alternating, medians of the rounds (seconds,
    // and processor seconds, which a busy machine moves less).
    struct T_Sides {
      std::vector<double> first, second, ratio, cpu_ratio;
    };
    const auto compare = [&](const std::function<void()>& first, const std::function<void()>& second,
                             const std::function<void()>& before_second, const std::function<void()>& after_second) {
      T_Sides sides;
      Must(UnPost_Module_Transactions(sid, "GL", all), "UnPost_Module_Transactions");
      for (int r = 0; r < options.rounds; ++r) {
        double seconds[2] = {0, 0}, cpu[2] = {0, 0};
        for (int turn = 0; turn < 2; ++turn) {
          const int side = (turn == 0) == (r % 2 == 0) ? 0 : 1;
          if (side == 1 && before_second) before_second();
          Checkpoint(raw);
          const double cpu_start = Cpu_Seconds();
          const auto start = Clock::now();
          (side == 0 ? first : second)();
          seconds[side] = Seconds_Since(start);
          cpu[side] = Cpu_Seconds() - cpu_start;
          if (side == 1 && after_second) after_second();
          Must(UnPost_Module_Transactions(sid, "GL", all), "UnPost_Module_Transactions");
        }
        sides.first.push_back(seconds[0]);
        sides.second.push_back(seconds[1]);
        sides.ratio.push_back(seconds[0] / seconds[1]);
        sides.cpu_ratio.push_back(cpu[0] / cpu[1]);
      }
      return sides;
    };
    const T_Sides posting = compare([&]() { Must(Post_Module_Transactions(sid, "GL", all), "Post_Module_Transactions"); },
                                    raw_headers, {}, {});
    std::printf("posting (%d headers, their lines given their flags by the triggers): routine %.3f s, raw header "
                "UPDATE %.3f s (medians of %d rounds, order alternating); routine/raw %.2fx, processor time %.2fx "
                "(rounds: %s; goal: at most 2x); load %s\n",
                changed_headers, Median(posting.first), Median(posting.second), options.rounds, Median(posting.ratio),
                Median(posting.cpu_ratio), Joined(posting.ratio, "%.2f").c_str(), Load_Average().c_str());
    const T_Sides cost = compare(
        raw_headers, plain_updates,
        [&]() {
          for (const auto& trigger : triggers) exec("DROP TRIGGER " + trigger.first);
        },
        [&]() {
          for (const auto& trigger : triggers) exec(trigger.second);
        });
    std::printf("the triggers' cost: raw header UPDATE with the triggers %.3f s, plain UPDATEs of %d lines and "
                "their headers without them %.3f s (medians of %d rounds, order alternating); with/without %.2fx, "
                "processor time %.2fx (rounds: %s); load %s\n",
                Median(cost.first), changed_lines, Median(cost.second), options.rounds, Median(cost.ratio),
                Median(cost.cpu_ratio), Joined(cost.ratio, "%.2f").c_str(), Load_Average().c_str());
    for (sqlite3_stmt* statement : {post_lines, post_headers, begin, commit}) sqlite3_finalize(statement);
  }

  // 4. The trial balance, warm: one reading of each side first, then the rounds.
  if (options.parts.count("tb") != 0) {
    Must(Post_Module_Transactions(sid, "GL", all), "Post_Module_Transactions");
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
        " INNER JOIN " + header_table + " H ON H.JVR_TYPE = T.JVR_TYPE AND H.TRANS_NO = T.TRANS_NO"
        " WHERE T.GL_AC_ID = A.GL_AC_ID AND T.TRANS_DATE <= '2024-12-31' AND H.POSTED = '1'"
        " AND (H.VOID < '1' OR H.VOID IS NULL) GROUP BY T.GL_AC_ID ORDER BY T.GL_AC_ID";
    int raw_rows = 0;
    double raw_debit = 0;
    const auto raw_query = [&]() {
      sqlite3_stmt* statement = Prepare(raw, raw_sql);
      raw_rows = 0;
      raw_debit = 0;
      while (sqlite3_step(statement) == SQLITE_ROW) {
        ++raw_rows;
        raw_debit += sqlite3_column_double(statement, 2) + sqlite3_column_double(statement, 4);
      }
      sqlite3_finalize(statement);
    };
    O_Data_Table tb;
    const auto routine = [&]() {
      tb.Clear();
      Must(Get_Trial_Balance_Table(sid, tb, "2024-07-01", "2024-12-31", LOGIC_TRUE), "trial balance");
    };
    Checkpoint(raw);
    routine();
    raw_query();
    const long before_kb = Current_Kb();
    std::vector<double> service, direct, ratio;
    long peak_kb = 0;
    for (int r = 0; r < options.rounds; ++r) {
      double service_seconds = 0, direct_seconds = 0;
      for (int side = 0; side < 2; ++side) {
        const bool program_side = (side == 0) == (r % 2 == 0);
        if (program_side && r == 0) Reset_Peak();
        const auto start = Clock::now();
        if (program_side) {
          routine();
          service_seconds = Seconds_Since(start);
          if (r == 0) peak_kb = Peak_Kb();
        } else {
          raw_query();
          direct_seconds = Seconds_Since(start);
        }
      }
      service.push_back(service_seconds);
      direct.push_back(direct_seconds);
      ratio.push_back(service_seconds / direct_seconds);
    }
    long double debit = 0, credit = 0;
    for (int r = 0; r < tb.Rows_Count(); ++r) {
      debit += tb.Get_Cell_AsNum("CLOSE_DEBIT", r);
      credit += tb.Get_Cell_AsNum("CLOSE_CREDIT", r);
    }
    std::printf("trial balance (%d accounts, raw %d): routine %.4f s, raw query %.4f s (medians of %d rounds, warm, "
                "order alternating); routine/raw %.2fx (rounds: %s; goal: at most 1.3x); load %s\n",
                tb.Rows_Count(), raw_rows, Median(service), Median(direct), options.rounds, Median(ratio),
                Joined(ratio, "%.2f").c_str(), Load_Average().c_str());
    std::printf("  closing debit %.2Lf, credit %.2Lf; peak memory %.1f MB above the %.1f MB before it (goal: under "
                "100 MB)\n",
                debit, credit, (peak_kb - before_kb) / 1024.0, before_kb / 1024.0);
  }

  sqlite3_close(raw);
  finish();
  return 0;
}
