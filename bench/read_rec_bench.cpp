// Reading one record by key: Read_Rec (logical name, key record, query preparation, bound values,
// result record) against a raw prepared sqlite3 statement on the same 100,000-row table. Prints the
// ratio of the median times per read (clock and processor time), warm and cold apart, with the
// machine's load:
//  - warm: a working set of 500 keys read over and over, so both sides find their pages in the
//    engine's cache and the time measured is each side's own cost (goal: at most 1.5x);
//  - cold: a stride over all 100,000 keys of a 13 MB table, so many reads go past the engine's cache
//    (the engine's cost dominates both sides).
// Both sides read the same columns (every column of the row) with the same page cache size (the
// raw connection takes the program's cache_size) and threading mode (kSqlite_Serialized), from a
// folded WAL (the load is checkpointed before the first timed run).
// It also times registering 200,000 live fields (the registry is a set).

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "database/connection_records.h"
#include "database/connections.h"
#include "database/records.h"
#include "database/schema.h"
#include "database/session_connections.h"
#include "database/sessions.h"
#include "database/system_tables.h"
#include "database/table_registry.h"
#include "foundation/basic_session.h"
#include "foundation/config_files.h"
#include "foundation/globals.h"
#include "platform/db/connection.h"
#include "platform/db/result_set.h"

namespace {

using namespace zyl;

constexpr int kRows = 100000;
constexpr const char* kTable = "ZB_READ_TBL";
constexpr const char* kPhysical = "A00003ZBR";

std::string Code_Of(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "C%07d", n);
  return text;
}

// A data location on SQLite with one table of kRows rows.
class Bench_Location {
 public:
  Bench_Location() {
    dir_ = std::filesystem::temp_directory_path() / ("zyl_read_rec_bench_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    const std::string folder = dir_.string() + "/";
    std::ofstream(dir_ / "ZYLDBE.Cfg") << "SQLITE\n";
    T_DB_Data data;
    data.Server_Name = "LOCAL";
    data.Sql_DB_Name = ".\\ZYLDATA.DB";
    data.Driver_Name = "SQLITE";
    Write_Conn_Cfg(folder + "ZYLINI.CFG", data);
    Basic_Session_List().main_path = folder;
    Load_Engine_Choice_From(folder);
    Session_List().global_session()->path(folder);
    session_ = Session_List().global_session()->session_id();

    comp_.Module_Id("00");
    table_ = std::make_unique<O_Table_Info>();
    table_->Name(kTable);
    table_->Table_Id("ZBR");
    table_->DB_Type(T_DB_TYPE::SYS_DB_TYPE);
    table_->Comp_Info = &comp_;
    Register_Table_Schema(kTable, {"CODE;C;20", "ANAME;C;100", "LNAME;C;100", "AMOUNT;N;20"}, {{"CODE"}});
    if (Prepare_Table(session_, *table_, *Get_Table_Schema(kTable)) != 0) std::abort();

    platform::Connection* connection = get_session_sys_db_info(session_)->connection();
    connection->start_transaction();
    for (int n = 0; n < kRows; ++n)
      connection->execute(
          "INSERT INTO A00003ZBR (S_SERIAL, CODE, ANAME, LNAME, AMOUNT, MODULE_ID, COMP_ID) "
          "VALUES (?, ?, ?, ?, ?, ?, ?)",
          {platform::Value(New_Unique_Id()), platform::Value(Code_Of(n)),
           platform::Value("اسم " + Code_Of(n)), platform::Value("name " + Code_Of(n)),
           platform::Value(static_cast<long double>(n) / 4), platform::Value(std::string("00")),
           platform::Value(std::string("000"))});
    connection->commit();
    db_file_ = folder + "ZYLDATA.DB";
    // Both sides read from the database file, not through the WAL of the load.
    connection->execute_direct("PRAGMA wal_checkpoint(TRUNCATE)");
    platform::Result_Set answer;
    if (connection->query("PRAGMA cache_size", {}, answer) != platform::Db_Status::Ok || answer.empty()) std::abort();
    answer.first();
    cache_size_ = answer.value(std::size_t{0}).as_integer();
  }

  ~Bench_Location() {
    table_.reset();
    Free_Session_List();
    platform::Connection::release_shared();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  const std::string& session() const { return session_; }
  const std::string& db_file() const { return db_file_; }
  long long cache_size() const { return cache_size_; }

 private:
  std::filesystem::path dir_;
  std::string session_;
  std::string db_file_;
  long long cache_size_ = 0;
  O_Comp_Info comp_;
  std::unique_ptr<O_Table_Info> table_;
};

Bench_Location* location = nullptr;

// The key sequence of a run: a stride over the first `span` codes.
struct Key_Walk {
  int span;
  int n = 0;
  int next() {
    const int current = n;
    n = (n + 7919) % span;
    return current;
  }
};

constexpr int kWarmKeys = 500;

void Read_Rec_Loop(benchmark::State& state, int span) {
  Key_Walk walk{span};
  for (auto _ : state) {
    O_Flds key;
    key.Add_Text_Fld("CODE", Code_Of(walk.next()));
    O_Flds row;
    if (Read_Rec(location->session(), kTable, &key, "", &row) != 0) state.SkipWithError("Read_Rec failed");
    benchmark::DoNotOptimize(row.count());
  }
}

void Raw_Sqlite_Loop(benchmark::State& state, int span) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(location->db_file().c_str(), &db,
                  SQLITE_OPEN_READONLY | (platform::kSqlite_Serialized ? SQLITE_OPEN_FULLMUTEX : SQLITE_OPEN_NOMUTEX),
                  nullptr);
  sqlite3_exec(db, ("PRAGMA cache_size=" + std::to_string(location->cache_size())).c_str(), nullptr, nullptr,
               nullptr);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "SELECT * FROM A00003ZBR A WHERE CODE = ?", -1, &statement, nullptr);
  Key_Walk walk{span};
  for (auto _ : state) {
    const std::string code = Code_Of(walk.next());
    sqlite3_bind_text(statement, 1, code.c_str(), static_cast<int>(code.size()), SQLITE_TRANSIENT);
    std::vector<std::string> row;  // every column's text: the least a caller keeps of a row
    if (sqlite3_step(statement) == SQLITE_ROW) {
      const int columns = sqlite3_column_count(statement);
      row.reserve(static_cast<std::size_t>(columns));
      for (int c = 0; c < columns; ++c) {
        const unsigned char* text = sqlite3_column_text(statement, c);
        row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
      }
    } else {
      state.SkipWithError("no row");
    }
    sqlite3_reset(statement);
    benchmark::DoNotOptimize(row.size());
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
}

void BM_Read_Rec_Warm(benchmark::State& state) {
  Read_Rec_Loop(state, kWarmKeys);
}
void BM_Raw_Sqlite_Warm(benchmark::State& state) {
  Raw_Sqlite_Loop(state, kWarmKeys);
}
void BM_Read_Rec_Cold(benchmark::State& state) {
  Read_Rec_Loop(state, kRows);
}
void BM_Raw_Sqlite_Cold(benchmark::State& state) {
  Raw_Sqlite_Loop(state, kRows);
}

// 200,000 fields made and freed: each registers and unregisters itself in the live-field registry.
void BM_Live_Fields_200k(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<std::unique_ptr<O_Fld>> fields;
    fields.reserve(200000);
    for (int i = 0; i < 200000; ++i) fields.push_back(O_Fld::Create_Text("F", "x"));
    benchmark::DoNotOptimize(fields.size());
  }
}

BENCHMARK(BM_Read_Rec_Warm);
BENCHMARK(BM_Raw_Sqlite_Warm);
BENCHMARK(BM_Read_Rec_Cold);
BENCHMARK(BM_Raw_Sqlite_Cold);
BENCHMARK(BM_Live_Fields_200k)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's time per iteration to print the ratio at the end.
class Ratio_Reporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.iterations > 0) {
        times_[run.benchmark_name()] = run.GetAdjustedRealTime();
        cpu_times_[run.benchmark_name()] = run.GetAdjustedCPUTime();
      }
  }
  // The median of the repetitions of that name, or its single run.
  double Time(const std::string& name) const { return Find(times_, name); }
  // The processor time: on a machine shared with other work the clock time also counts waiting.
  double Cpu_Time(const std::string& name) const { return Find(cpu_times_, name); }

 private:
  static double Find(const std::map<std::string, double>& times, const std::string& name) {
    for (const std::string& key : {name + "_median", name, name + "_mean"})
      if (const auto found = times.find(key); found != times.end()) return found->second;
    return 0;
  }
  std::map<std::string, double> times_;
  std::map<std::string, double> cpu_times_;
};

// The machine's load (/proc/loadavg: 1, 5 and 15 minutes): on a shared machine the clock time of
// both sides grows with it, so the figures are read with it.
std::string Load_Average() {
  std::ifstream file("/proc/loadavg");
  std::string one, five, fifteen;
  if (!(file >> one >> five >> fifteen)) return "unknown";
  return one + " " + five + " " + fifteen;
}

}  // namespace

int main(int argc, char** argv) {
  // On a shared machine a burst of other work during one side's run would decide the ratio: by
  // default each benchmark runs five times, the runs of the two sides interleaved at random, and
  // the medians are compared. Options given on the command line come after these and win.
  std::vector<char*> args{argv[0]};
  std::string repetitions = "--benchmark_repetitions=5";
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  std::string aggregates = "--benchmark_report_aggregates_only=true";
  args.insert(args.end(), {repetitions.data(), interleave.data(), aggregates.data()});
  args.insert(args.end(), argv + 1, argv + argc);
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&count, args.data());
  Bench_Location bench_location;
  location = &bench_location;
  Ratio_Reporter reporter;
  const std::string load_before = Load_Average();
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("Machine load (1, 5, 15 min) before: %s, after: %s\n", load_before.c_str(),
              Load_Average().c_str());
  for (const char* kind : {"Warm", "Cold"}) {
    const double wrapped = reporter.Time(std::string("BM_Read_Rec_") + kind);
    const double raw = reporter.Time(std::string("BM_Raw_Sqlite_") + kind);
    if (wrapped > 0 && raw > 0)
      std::printf("%s: Read_Rec / raw sqlite3 per read: %.0f ns / %.0f ns = %.2fx%s\n", kind, wrapped, raw,
                  wrapped / raw, std::string(kind) == "Warm" ? " (goal: at most 1.5x)" : "");
    const double wrapped_cpu = reporter.Cpu_Time(std::string("BM_Read_Rec_") + kind);
    const double raw_cpu = reporter.Cpu_Time(std::string("BM_Raw_Sqlite_") + kind);
    if (wrapped_cpu > 0 && raw_cpu > 0)
      std::printf("%s, processor time: %.0f ns / %.0f ns = %.2fx\n", kind, wrapped_cpu, raw_cpu,
                  wrapped_cpu / raw_cpu);
  }
  location = nullptr;
  benchmark::Shutdown();
  return 0;
}
