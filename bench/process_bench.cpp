// Two of the ledger's processes over a year of vouchers, each as a ratio against hand-written SQL
// statements that produce the same rows, measured in the same run on one SQLite data location:
//  - consolidation: the subsidiary's posted vouchers copied into its holding company in the holding
//    company's codes (one consolidated voucher per consolidated JV type, saved and posted through the
//    voucher service) and every source header and line marked (Consolidate), against an INSERT of
//    the header, an INSERT ... SELECT of the mapped lines and the two marking UPDATEs, which write
//    every column the program writes with its values (the first round compares the two sides' rows
//    column by column and stops when they differ) (goal: 3x);
//  - closing the year: period 12 closed (Close_GL_Period: the year's vouchers posted, the closing
//    voucher made from the result accounts by cost centre and activity, saved and posted, the
//    window moved), against the two posting UPDATEs, the INSERT of the closing header and an
//    INSERT ... SELECT of its lines (goal: 3x; these write the columns that carry the ledger's
//    meaning, not the record's own columns).
// Each round runs both sides, one after the other (alternating which goes first), each side's
// work undone untimed before the other's; the medians of the rounds are compared. The load
// average is printed: the machine may be shared.
//
// With --one-jv the consolidation makes one consolidated voucher per source voucher (the run's
// "one JV for each JV" choice), against INSERT ... SELECT of the headers and of the lines.
//
// Usage: process_bench [--vouchers N (100,000)] [--rounds R (3)] [--one-jv]

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "database/connection_records.h"
#include "database/param_table.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/table_registry.h"
#include "dictionary/periods.h"
#include "foundation/basic_session.h"
#include "foundation/config_files.h"
#include "foundation/text.h"
#include "gl_location.h"
#include "ledger/consolidation.h"
#include "ledger/gl_params.h"
#include "ledger/jv_class.h"
#include "ledger/jv_tables.h"
#include "ledger/jvr_types.h"
#include "ledger/period_closing.h"
#include "platform/db/connection.h"

using namespace zyl;

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fflush(stdout);
  std::fprintf(stderr, "%s\n", what.c_str());
  std::_Exit(1);
}
void Must(T_Result result, const std::string& what) {
  if (result != 0) Fail(what + " failed: " + std::to_string(result));
}
std::string Load_Average() {
  std::ifstream file("/proc/loadavg");
  std::string one, five, fifteen;
  file >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}
void Exec(sqlite3* db, const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
    Fail("raw: " + std::string(error ? error : "?") + " in " + sql);
}
std::string Account_Of(int n, char prefix = '0') {
  char text[24];
  std::snprintf(text, sizeof text, "%d-%02d-%03d-%04d", 1 + n % 4, 1 + n / 100 + (prefix == '9' ? 50 : 0), n % 100, n);
  return text;
}
void Checkpoint(sqlite3* db) {
  for (int attempt = 0; attempt < 200; ++attempt) {
    if (sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK) return;
    usleep(20000);
  }
  Fail(std::string("wal_checkpoint(TRUNCATE): ") + sqlite3_errmsg(db));
}
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}
double Cpu_Seconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}
// The clock time of f, and its processor time added to `cpu`: on a loaded machine the clock also
// counts the time spent waiting for a processor, so both are reported.
template <class F>
double Seconds(F&& f, std::vector<double>& cpu) {
  const auto start = std::chrono::steady_clock::now();
  const double cpu_start = Cpu_Seconds();
  f();
  cpu.push_back(Cpu_Seconds() - cpu_start);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  int vouchers = 100000, rounds = 3;
  bool one_jv = false;
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (name == "--one-jv") one_jv = true;
    if (i + 1 >= argc) continue;
    if (name == "--vouchers") vouchers = std::atoi(argv[i + 1]);
    if (name == "--rounds") rounds = std::atoi(argv[i + 1]);
  }
  constexpr int kAccounts = 1000;
  const auto dir = std::filesystem::temp_directory_path() / ("zyl_process_bench_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string folder = dir.string() + "/";
  const std::string sid = bench::Use_Bench_Location(dir, bench::SQLite_Bench_Data(), "SQLITE");
  if (const std::string failed = bench::Start_GL_Location(sid); !failed.empty()) Fail(failed);

  // Two companies: "001" sends to "002". Each: a calendar of 2024-2025, cost centres not required,
  // the chart (the holding company's codes are the subsidiary's with 50 added to the second level).
  for (const char* comp : {"001", "002"}) {
    Session_List().global_session()->comp_id(comp);
    if (std::string(comp) == "002") Must(Prepare_Data_Location(sid), "holding tables");
    O_Flds master;
    master.Add_Text_Fld("COMP_ID", comp);
    master.Add_Num_Fld("DATE_TYPE", 1);
    master.Add_Date_Fld("YEAR_START", "2024-01-01");
    Must(Add_Rec(sid, "00", "S_MASTER_COMP_TBL", master), "company");
    O_Flds module;
    module.Add_Text_Fld("MODULE_ID", "GL");
    module.Add_Text_Fld("COMP_ID", comp);
    module.Add_Date_Fld("YEAR_START", "2024-01-01");
    module.Add_Num_Fld("START_OPEN", 1);
    module.Add_Num_Fld("FIRST_OPEN", 1);
    module.Add_Num_Fld("LAST_OPEN", 24);
    Must(Add_Rec(sid, "GL", "S_MODULE_COMP_TBL", module), "periods");
    for (const char* param : {"GL_EMPTY_CC", "GL_EMPTY_PRJ"}) Must(Save_Comp_Param_Value(sid, "GL", param, "1"), param);
    for (const char* type : {"01", "09", "90"}) {
      auto jv_type = O_Abs_Class::create_session_class<TC_GL_JVR_Type>(nullptr, sid);
      jv_type->Code(type);
      jv_type->set_prop_astext("ANAME", "يومية");
      jv_type->set_prop_astext("AUTO_NUM", "1");
      jv_type->set_prop_astext("PAD_ZERO", "1");
      jv_type->Get_Prop("NUM_WIDTH")->AsNum(8);
      Must(jv_type->Save2Disk(), std::string("JV type ") + type);
    }
    T_Session_Transaction work(sid);
    for (int n = 0; n < kAccounts; ++n) {
      O_Flds acc;
      acc.Add_Text_Fld("GL_AC_ID", Account_Of(n, std::string(comp) == "001" ? '0' : '9'));
      acc.Add_Text_Fld("AC_GRP", std::to_string(n % 4));
      acc.Add_Text_Fld("DETAILED", "1");
      if (std::string(comp) == "001") acc.Add_Text_Fld("CNSLD_ID", Account_Of(n, '9'));
      Must(Add_Rec(sid, "GL", "ACC_TABLE", acc), "account");
    }
    Must(work.Commit(), "accounts");
  }
  Session_List().global_session()->comp_id("001");
  Forget_GL_Params();
  Free_Periods();
  Must(Exec_Sql(sid, {"Update &JVR_TYPE_TBL Set CNSLD_ID = \"90\" Where JVR_TYPE = \"01\""}), "type map");
  Must(Save_Comp_Param_Value(sid, "GL", "GL_CLOSE_JVR", "09"), "GL_CLOSE_JVR");
  Must(Save_Comp_Param_Value(sid, "GL", "GL_PROF_ASST", Account_Of(1)), "GL_PROF_ASST");
  Must(Save_Comp_Param_Value(sid, "GL", "GL_PROF_REV", Account_Of(2)), "GL_PROF_REV");
  Forget_GL_Params();
  set_session_consolid_comp_id(sid, "002");

  // The year: vouchers of two lines over the chart, through the bulk road, then posted (untimed).
  {
    std::mt19937 random(42);
    T_Voucher_Bulk bulk(sid);
    auto jv = O_Abs_Class::create_session_class<TC_GL_JVR>(nullptr, sid, "GL");
    for (int i = 0; i < vouchers; ++i) {
      jv->Init_Data();
      jv->Set_JVR_Type("01");
      char date[16];
      std::snprintf(date, sizeof date, "2024-%02d-%02d", 1 + i % 12, 1 + i % 28);
      jv->TRANS_DATE->AsDate(date);
      T_GL_JVR_Detail d;
      d.GL_Ac = Account_Of(static_cast<int>(random() % kAccounts));
      d.CC_id = "CC" + std::to_string(i % 5);
      d.Debit = 1 + static_cast<long double>(random() % 100000) / 100;
      jv->Add_Trans_Line(d);
      T_GL_JVR_Detail c = d;
      c.GL_Ac = Account_Of(static_cast<int>(random() % kAccounts));
      c.Credit = d.Debit;
      c.Debit = 0;
      jv->Add_Trans_Line(c);
      if (const T_Result r = bulk.Save(*jv); r != 0 && bulk.Unit_Lost() > 0) Fail("bulk save");
    }
    Must(bulk.Finish(), "bulk finish");
    if (bulk.Committed() != vouchers) Fail("vouchers stored: " + std::to_string(bulk.Committed()));
  }
  // December is the first open period: the year's close is next.
  Must(Exec_Sql(sid, {"Update &S_MODULE_COMP_TBL Set FIRST_OPEN = 12 Where MODULE_ID = \"GL\" And COMP_ID = \"001\""}),
       "window");
  Free_Periods();
  const auto physical = [&](const char* comp, std::string_view name) {
    Session_List().global_session()->comp_id(comp);
    const std::string text = Get_Physical_Table_Name(sid, Registered_Table_By_Name(name));
    Session_List().global_session()->comp_id("001");
    return text;
  };
  const std::string head = physical("001", JVR_HEADER_TBL), lines = physical("001", TRANSACTION_TBL);
  const std::string hold_head = physical("002", JVR_HEADER_TBL), hold_lines = physical("002", TRANSACTION_TBL);
  const std::string acc = physical("001", "ACC_TABLE");
  sqlite3* raw = nullptr;
  // The program's durability, page cache size and threading mode on the raw side too.
  const int open_flags =
      SQLITE_OPEN_READWRITE | (platform::kSqlite_Serialized ? SQLITE_OPEN_FULLMUTEX : SQLITE_OPEN_NOMUTEX);
  if (sqlite3_open_v2((folder + "ZYLDATA.DB").c_str(), &raw, open_flags, nullptr) != SQLITE_OK) Fail("raw open");
  sqlite3_busy_timeout(raw, 10000);
  Exec(raw, std::string("PRAGMA synchronous=") + platform::kSqlite_Synchronous);
  Exec(raw, "PRAGMA cache_size=-" + std::to_string(platform::kSqlite_Cache_Kb));
  Exec(raw, "PRAGMA wal_autocheckpoint=" + std::to_string(platform::kSqlite_Wal_Checkpoint_Pages));
  Exec(raw, "Update " + head + " Set POSTED = '1' Where TRANS_DATE < '2024-12-01'");
  Exec(raw, "Update " + lines + " Set POSTED = '1' Where TRANS_DATE < '2024-12-01'");
  int posted = 0;
  {
    sqlite3_stmt* count = nullptr;
    const std::string sql = "Select Count(*) From " + head + " Where POSTED = '1'";
    if (sqlite3_prepare_v2(raw, sql.c_str(), -1, &count, nullptr) != SQLITE_OK) Fail("count posted");
    if (sqlite3_step(count) == SQLITE_ROW) posted = sqlite3_column_int(count, 0);
    sqlite3_finalize(count);
  }
  std::printf("%d vouchers, %d rounds; load average at the start: %s\n", vouchers, rounds, Load_Average().c_str());

  // --- consolidation
  // The raw side writes every column the program writes, with the program's values: the holding
  // company's codes through the same left joins (a cost centre, activity or analytical number
  // without a consolidated code becomes empty), the header from the last source voucher (its
  // date, reference and names), the period of that date in the holding company's calendar (months
  // of 2024 here), the lines debit first in source order and numbered so, the record's own columns
  // (owner, module, company, dates and time, serial). Round 0 compares the two sides' rows column
  // by column (all but the insert time and the serial) and stops when they differ.
  const std::string cc = physical("001", "CC_TABLE"), prj = physical("001", "PRJ_TABLE");
  const std::string wheel = physical("001", "WHEEL_NO_TBL");
  // The day and time of a write, taken once per run as a writer binds them.
  std::string today, now;
  const auto take_time = [&]() {
    const std::time_t clock = std::time(nullptr);
    std::tm local{};
    localtime_r(&clock, &local);
    char text[32];
    std::strftime(text, sizeof text, "'%Y-%m-%d'", &local);
    today = text;
    std::strftime(text, sizeof text, "'%H:%M:%S'", &local);
    now = text;
  };
  const std::string sources =
      " Where T.JVR_TYPE = H.JVR_TYPE And T.TRANS_NO = H.TRANS_NO And T.GL_AC_ID = A.GL_AC_ID And "
      "T.JVR_TYPE = Y.JVR_TYPE And H.TRANS_DATE >= '2024-01-01' And H.TRANS_DATE <= '2024-12-31' And "
      "(H.CONSLD <> '1' Or H.CONSLD Is Null) And H.POSTED = '1' And (H.VOID < '1' Or H.VOID Is Null) And "
      "Y.CNSLD_ID > '00000000000000000000'";
  const std::string source_joins = " From " + lines + " T Left Outer Join " + cc + " C On T.CC_ID = C.CC_ID Left Outer Join " +
                                   prj + " P On T.PRJ_ID = P.PRJ_ID Left Outer Join " + wheel +
                                   " W On T.ID_ID = W.ID_ID, " + head + " H, " + acc + " A, " +
                                   physical("001", "JVR_TYPE_TBL") + " Y";
  const std::string head_columns =
      " (JVR_TYPE, TRANS_NO, TRANS_DATE, ANAME, LNAME, REF_NO, POSTED, VOID, CONSLD, CNSLD_JVR, CNSLD_ID, RECUR_ID, "
      "PERIOD, JVR_SOURCE, OWNER, DISTR_ID, S_PARAM, REC_OWNER, MODULE_ID, COMP_ID, LAST_DATE, USER_ID, LAST_USER, "
      "SENT, ADD_TIME, ADD_DATE, SITE_ID, S_ACC_ID, S_SERIAL) ";
  const std::string line_columns =
      " (JVR_TYPE, TRANS_NO, PERIOD, CONSLD, COUNTER, TRANS_DATE, GL_AC_ID, ID_ID, CC_ID, PRJ_ID, DEBIT, CREDIT, "
      "CUR_DEBIT, CUR_CREDIT, CURR_ID, CURR_RATE, ADESCR, LDESCR, DOC_TYPE, DOC_NO, DOC_DATE, DOC_AMOUNT, "
      "DOC_ADESCR, DOC_LDESCR, ORG_DOC_TYPE, ORG_DOC_NO, APPLY2DOC, CURR_DIFF_ID, VALUE_DATE, VOID, POSTED, "
      "REC_OWNER, MODULE_ID, COMP_ID, LAST_DATE, USER_ID, LAST_USER, SENT, ADD_TIME, ADD_DATE, SITE_ID, S_ACC_ID, "
      "S_SERIAL) ";
  // A header's values from the source header H, its number from `number`.
  const auto head_values = [&](const std::string& number, const std::string& serial) {
    return "Select '90', " + number + ", H.TRANS_DATE, Trim(Coalesce(H.ANAME, '')) || ' من الشركة 001', "
           "Trim(Coalesce(H.LNAME, '')) || ' From Company 001', Trim(Coalesce(H.REF_NO, '')), '1', '0', '', '', "
           "Null, '', printf('%03d', Cast(substr(H.TRANS_DATE, 6, 2) As Integer)), 'JVR', '', '', '', 'O', 'GL', "
           "'002', " + today + ", '', '', '0', " + now + ", " + today + ", Null, Null, " + serial;
  };
  // A line's values from the source line T and the consolidated header CH, numbered by `counter`.
  const auto line_values = [&](const std::string& counter) {
    return "Select CH.JVR_TYPE, CH.TRANS_NO, CH.PERIOD, '', printf('%04d', " + counter + "), CH.TRANS_DATE, A.CNSLD_ID, "
           "Coalesce(W.CNSLD_ID, ''), Coalesce(C.CNSLD_ID, ''), Coalesce(P.CNSLD_ID, ''), round(T.DEBIT, 2), "
           "round(T.CREDIT, 2), 0.0, 0.0, '', 1.0, Trim(Coalesce(T.ADESCR, '')), Trim(Coalesce(T.LDESCR, '')), '', '', "
           "'', 0.0, '', '', '', '', '0', '', '', '0', '1', Null, 'GL', '002', " + today + ", '', '', '0', " + now +
           ", " + today + ", Null, Null, 'RAW' || CH.TRANS_NO || printf('%06d', " + counter + ")";
  };
  const auto mark_sources = [&]() {
    const std::string consolidated = " Where POSTED = '1' And TRANS_DATE >= '2024-01-01' And TRANS_DATE <= "
                                     "'2024-12-31' And (CONSLD <> '1' Or CONSLD Is Null) And (VOID < '1' Or VOID Is Null)";
    Exec(raw, "Update " + lines + " Set CONSLD = '1' Where Exists (Select 1 From " + head + " H Where H.JVR_TYPE = " +
                  lines + ".JVR_TYPE And H.TRANS_NO = " + lines + ".TRANS_NO And H.POSTED = '1' And H.TRANS_DATE >= "
                  "'2024-01-01' And H.TRANS_DATE <= '2024-12-31' And (H.CONSLD <> '1' Or H.CONSLD Is Null) And "
                  "(H.VOID < '1' Or H.VOID Is Null))");
    return consolidated;
  };
  const auto undo_consolidation = [&]() {
    Exec(raw, "Delete From " + hold_lines);
    Exec(raw, "Delete From " + hold_head);
    Exec(raw, "Update " + head + " Set CONSLD = '0', CNSLD_JVR = '', CNSLD_ID = ''");
    Exec(raw, "Update " + lines + " Set CONSLD = '0'");
  };
  const auto raw_one_jv_consolidation = [&]() {
    take_time();
    Exec(raw, "Begin");
    Exec(raw, "Insert Into " + hold_head + head_columns +
                  head_values("printf('%08d', Row_Number() Over (Order By H.JVR_TYPE, H.TRANS_NO))",
                              "'RAWH' || H.JVR_TYPE || H.TRANS_NO") +
                  " From " + head + " H Where H.TRANS_DATE >= '2024-01-01' And H.TRANS_DATE <= '2024-12-31' And "
                  "(H.CONSLD <> '1' Or H.CONSLD Is Null) And H.POSTED = '1' And (H.VOID < '1' Or H.VOID Is Null) And "
                  "Exists (Select 1 From " + lines + " T Where T.JVR_TYPE = H.JVR_TYPE And T.TRANS_NO = H.TRANS_NO)");
    // The consolidated header of each source is found by its serial, which names the source.
    Exec(raw, "Insert Into " + hold_lines + line_columns +
                  line_values("Row_Number() Over (Partition By T.JVR_TYPE, T.TRANS_NO Order By T.CREDIT <> 0, "
                              "T.COUNTER)") + source_joins + ", " + hold_head + " CH" + sources +
                  " And CH.S_SERIAL = 'RAWH' || H.JVR_TYPE || H.TRANS_NO");
    const std::string consolidated = mark_sources();
    Exec(raw, "Update " + head + " Set CONSLD = '1', CNSLD_JVR = '90', CNSLD_ID = (Select CH.TRANS_NO From " +
                  hold_head + " CH Where CH.S_SERIAL = 'RAWH' || " + head + ".JVR_TYPE || " + head + ".TRANS_NO)" +
                  consolidated);
    Exec(raw, "Commit");
  };
  const auto raw_consolidation = [&]() {
    if (one_jv) return raw_one_jv_consolidation();
    take_time();
    Exec(raw, "Begin");
    // The last source voucher, walked to backwards along the headers' key.
    Exec(raw, "Insert Into " + hold_head + head_columns + head_values("'00000001'", "'RAWH00000001'") + " From " +
                  head + " H Where H.TRANS_DATE >= '2024-01-01' And H.TRANS_DATE <= '2024-12-31' And (H.CONSLD <> "
                  "'1' Or H.CONSLD Is Null) And H.POSTED = '1' And (H.VOID < '1' Or H.VOID Is Null) And H.JVR_TYPE "
                  "In (Select JVR_TYPE From " + physical("001", "JVR_TYPE_TBL") + " Where CNSLD_ID = '90') And "
                  "Exists (Select 1 From " + lines + " T, " + acc + " A Where T.JVR_TYPE = H.JVR_TYPE And "
                  "T.TRANS_NO = H.TRANS_NO And T.GL_AC_ID = A.GL_AC_ID) Order By H.JVR_TYPE Desc, H.TRANS_NO Desc "
                  "Limit 1");
    Exec(raw, "Insert Into " + hold_lines + line_columns +
                  line_values("Row_Number() Over (Order By T.CREDIT <> 0, T.JVR_TYPE, T.TRANS_NO, T.COUNTER)") +
                  source_joins + ", " + hold_head + " CH" + sources + " And CH.JVR_TYPE = '90' And CH.TRANS_NO = '00000001'");
    const std::string consolidated = mark_sources();
    Exec(raw, "Update " + head + " Set CONSLD = '1', CNSLD_JVR = '90', CNSLD_ID = '00000001'" + consolidated);
    Exec(raw, "Commit");
  };
  const auto our_consolidation = [&]() {
    int made = 0;
    Must(Consolidate(sid, {.from_date = "2024-01-01", .to_date = "2024-12-31", .one_jv = one_jv}, &made),
         "Consolidate");
    if (made != (one_jv ? posted : 1)) Fail("consolidated vouchers: " + std::to_string(made));
  };
  // The rows a side wrote, kept in tables of their own: the holding company's header and lines and
  // the sources' marks.
  const std::vector<std::pair<std::string, std::string>> compared = {
      {hold_head, "JVR_TYPE, TRANS_NO"}, {hold_lines, "JVR_TYPE, TRANS_NO, COUNTER"}, {head, "JVR_TYPE, TRANS_NO"},
      {lines, "JVR_TYPE, TRANS_NO, COUNTER"}};
  const auto keep_rows = [&](const std::string& side) {
    for (std::size_t t = 0; t < compared.size(); ++t) {
      const std::string kept = "CMP_" + side + std::to_string(t);
      Exec(raw, "Create Table CMP." + kept + " As Select * From " + compared[t].first);
      Exec(raw, "Create Unique Index CMP." + kept + "_KEY On " + kept + " (" + compared[t].second + ")");
    }
  };
  const auto column_names = [&](const std::string& table) {
    std::vector<std::string> names;
    sqlite3_stmt* info = nullptr;
    if (sqlite3_prepare_v2(raw, ("Select name From pragma_table_info('" + table + "')").c_str(), -1, &info, nullptr) !=
        SQLITE_OK)
      Fail("columns of " + table);
    while (sqlite3_step(info) == SQLITE_ROW) names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(info, 0)));
    sqlite3_finalize(info);
    return names;
  };
  const auto count_of = [&](const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(raw, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
      Fail("compare: " + std::string(sqlite3_errmsg(raw)) + " in " + sql);
    long long n = -1;
    if (sqlite3_step(statement) == SQLITE_ROW) n = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return n;
  };
  // Every column but the insert time and the serial, by type and value (`Is`: 1.0 is not '1.0').
  const auto compare_rows = [&]() {
    for (std::size_t t = 0; t < compared.size(); ++t) {
      const std::string ours = "CMP.CMP_OURS" + std::to_string(t), theirs = "CMP.CMP_RAW" + std::to_string(t);
      const long long rows = count_of("Select Count(*) From " + ours);
      if (rows != count_of("Select Count(*) From " + theirs))
        Fail(compared[t].first + ": the program wrote " + std::to_string(rows) + " rows, the raw side " +
             std::to_string(count_of("Select Count(*) From " + theirs)));
      std::string on;
      T_Strings keys;
      Split_Text(compared[t].second, ", ", keys);
      for (const std::string& key : keys) on += (on.empty() ? "" : " And ") + ("O." + key + " = R." + key);
      if (count_of("Select Count(*) From " + ours + " O Join " + theirs + " R On " + on) != rows)
        Fail(compared[t].first + ": the two sides' rows have different keys");
      for (const std::string& column : column_names(compared[t].first)) {
        if (column == "ADD_TIME" || column == "S_SERIAL") continue;
        const std::string differ = " From " + ours + " O Join " + theirs + " R On " + on + " Where Not (O." + column +
                                   " Is R." + column + ")";
        if (const long long n = count_of("Select Count(*)" + differ); n != 0) {
          sqlite3_stmt* example = nullptr;
          sqlite3_prepare_v2(raw, ("Select Quote(O." + column + "), Quote(R." + column + ")" + differ + " Limit 1").c_str(),
                             -1, &example, nullptr);
          std::string what;
          if (example != nullptr && sqlite3_step(example) == SQLITE_ROW)
            what = std::string(reinterpret_cast<const char*>(sqlite3_column_text(example, 0))) + " against " +
                   reinterpret_cast<const char*>(sqlite3_column_text(example, 1));
          sqlite3_finalize(example);
          Fail(compared[t].first + "." + column + " differs in " + std::to_string(n) + " rows (program " + what +
               " raw)");
        }
      }
    }
    std::printf("consolidation: the two sides wrote the same rows (%lld lines)\n",
                count_of("Select Count(*) From CMP.CMP_OURS1"));
    Exec(raw, "Detach CMP");
    std::filesystem::remove(folder + "COMPARED.DB");
  };
  // --- the year's close
  const auto undo_close = [&]() {
    Exec(raw, "Delete From " + lines + " Where JVR_TYPE = '09'");
    Exec(raw, "Delete From " + head + " Where JVR_TYPE = '09'");
    Exec(raw, "Update " + head + " Set POSTED = '0' Where TRANS_DATE >= '2024-12-01'");
    Exec(raw, "Update " + lines + " Set POSTED = '0' Where TRANS_DATE >= '2024-12-01'");
    Exec(raw, "Update " + physical("001", "S_MODULE_COMP_TBL") +
                  " Set FIRST_OPEN = 12 Where MODULE_ID = 'GL' And COMP_ID = '001'");
    Free_Periods();
  };
  const auto raw_close = [&]() {
    Exec(raw, "Begin");
    Exec(raw, "Update " + lines + " Set POSTED = '1' Where (POSTED < '1' Or POSTED Is Null) And TRANS_DATE <= '2024-12-31'");
    Exec(raw, "Update " + head + " Set POSTED = '1' Where (POSTED < '1' Or POSTED Is Null) And TRANS_DATE <= '2024-12-31'");
    Exec(raw, "Insert Into " + head + " (JVR_TYPE, TRANS_NO, TRANS_DATE, LNAME, POSTED, VOID, CONSLD, PERIOD) "
              "Values ('09', '00000001', '2024-12-31', 'Closing Year Voucher', '1', '0', '0', '012')");
    Exec(raw, "Insert Into " + lines + " (JVR_TYPE, TRANS_NO, COUNTER, GL_AC_ID, CC_ID, PRJ_ID, DEBIT, CREDIT, TRANS_DATE, "
              "PERIOD, POSTED, VOID, CONSLD) Select '09', '00000001', T.CC_ID || 'P', '" + Account_Of(1) + "', T.CC_ID, "
              "T.PRJ_ID, 0, SUM(T.CREDIT) - SUM(T.DEBIT), '2024-12-31', '012', '1', '0', '0' From " + lines + " T, " +
              head + " H, " + acc + " A Where T.JVR_TYPE = H.JVR_TYPE And T.TRANS_NO = H.TRANS_NO And T.GL_AC_ID = "
              "A.GL_AC_ID And A.AC_GRP In ('2', '3') And T.TRANS_DATE >= '2024-01-01' And T.TRANS_DATE <= '2024-12-31' "
              "And (H.VOID < '1' Or H.VOID Is Null) Group By T.CC_ID, T.PRJ_ID");
    Exec(raw, "Insert Into " + lines + " (JVR_TYPE, TRANS_NO, COUNTER, GL_AC_ID, CC_ID, PRJ_ID, DEBIT, CREDIT, TRANS_DATE, "
              "PERIOD, POSTED, VOID, CONSLD) Select '09', '00000001', CC_ID || 'R', '" + Account_Of(2) + "', CC_ID, PRJ_ID, "
              "CREDIT, 0, TRANS_DATE, PERIOD, '1', '0', '0' From " + lines + " Where JVR_TYPE = '09'");
    Exec(raw, "Update " + physical("001", "S_MODULE_COMP_TBL") +
                  " Set FIRST_OPEN = 13 Where MODULE_ID = 'GL' And COMP_ID = '001'");
    Exec(raw, "Commit");
  };
  const auto our_close = [&]() {
    T_GL_Close_Plan plan;
    Must(Plan_GL_Close(sid, plan), "Plan_GL_Close");
    if (plan.period != 12) Fail("first open period " + std::to_string(plan.period));
    Must(Close_GL_Period(sid, plan), "Close_GL_Period");
  };

  std::vector<double> ours_c, raws_c, ours_y, raws_y;
  std::vector<double> cpu_ours_c, cpu_raws_c, cpu_ours_y, cpu_raws_y;
  // The rows each side wrote in round 0 are kept in a file of their own for the comparison.
  {
    sqlite3* make = nullptr;
    if (sqlite3_open_v2((folder + "COMPARED.DB").c_str(), &make, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
      Fail("COMPARED.DB");
    sqlite3_close(make);
  }
  Exec(raw, "Attach '" + folder + "COMPARED.DB' As CMP");
  // Both sides start from the marks the undoing leaves.
  undo_consolidation();
  for (int round = 0; round < rounds; ++round) {
    const bool ours_first = round % 2 == 0;
    for (int side = 0; side < 2; ++side) {
      Checkpoint(raw);
      if ((side == 0) == ours_first) {
        ours_c.push_back(Seconds(our_consolidation, cpu_ours_c));
        if (round == 0) keep_rows("OURS");
      } else {
        raws_c.push_back(Seconds(raw_consolidation, cpu_raws_c));
        if (round == 0) keep_rows("RAW");
      }
      undo_consolidation();
    }
    if (round == 0) compare_rows();
    for (int side = 0; side < 2; ++side) {
      Checkpoint(raw);
      if ((side == 0) == ours_first) {
        ours_y.push_back(Seconds(our_close, cpu_ours_y));
      } else {
        raws_y.push_back(Seconds(raw_close, cpu_raws_y));
      }
      undo_close();
    }
    std::printf("round %d: consolidation %.2f s / raw %.2f s; year close %.2f s / raw %.2f s; load %s\n", round,
                ours_c.back(), raws_c.back(), ours_y.back(), raws_y.back(), Load_Average().c_str());
  }
  std::printf("consolidation of %d vouchers: %.2f s against %.2f s raw: %.2fx (goal 3x); processor time %.2f s "
              "against %.2f s: %.2fx\n",
              vouchers, Median(ours_c), Median(raws_c), Median(ours_c) / Median(raws_c), Median(cpu_ours_c),
              Median(cpu_raws_c), Median(cpu_ours_c) / Median(cpu_raws_c));
  std::printf("year close over them: %.2f s against %.2f s raw: %.2fx (goal 3x); processor time %.2f s against "
              "%.2f s: %.2fx\n",
              Median(ours_y), Median(raws_y), Median(ours_y) / Median(raws_y), Median(cpu_ours_y),
              Median(cpu_raws_y), Median(cpu_ours_y) / Median(cpu_raws_y));
  std::printf("load average at the end: %s\n", Load_Average().c_str());
  sqlite3_close(raw);
  std::filesystem::remove_all(dir);
  std::fflush(stdout);
  std::_Exit(0);
}
