// The ledger statement (account activity) over the ledger bench's data size: 1,000 detail accounts
// and 100,000 vouchers of 2024 (2 to 4 lines each; every voucher's last line on the busiest account),
// written by raw INSERTs. Two statements, the second half of 2024:
//   - the busiest account alone (about 50,000 lines in the period);
//   - all 1,000 accounts (about 150,000 lines), one group per account.
// Goals: the data part (the statement's rows read through the system's statement, each group's
// balance brought forward, the running balance) within 1.5x of one hand-written SQL query returning
// the same rows with a window-function running balance started from each account's balance brought
// forward, through a prepared sqlite3 statement on the same file (the two sides' running balances
// are checked equal); the whole report (criteria form, report form, pages, written as PDF) within 3x of that
// query. Rounds interleaved (each side first in turn), medians, with the load average.
//
//   activity_bench [--rounds R] [--vouchers N] [--part data|report] [--keep-pdf PREFIX]
//   (QT_QPA_PLATFORM=offscreen is set when missing; --part runs that part alone, for a profiler;
//   --keep-pdf copies each case's last PDF to PREFIX + "_1.pdf", "_2.pdf", to compare outputs)

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../tests/database/db_fixture.h"
#include "controls/data_control.h"
#include "database/query.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/table_registry.h"
#include "dictionary/periods.h"
#include "forms/data_ctrl_makers.h"
#include "forms/form_registry.h"
#include "foundation/basic_session.h"
#include "bench_ledger.h"
#include "gl_location.h"
#include "time_interleaved.h"
#include "ledger/balances.h"
#include "ledger/gl_params.h"
#include "ledger/jv_tables.h"
#include "ledger_reports/activity.h"
#include "ledger_reports/activity_forms.h"
#include "platform/ui/application.h"
#include "reporting/forms/ro_form_output.h"
#include "reporting/output/report_config.h"
#include "reporting/reporting_module.h"

using namespace zyl;

namespace {

constexpr int kAccounts = bench::kBench_Accounts;
using bench::Load_Average;
using bench::Median;

std::string Account_Of(int n) { return bench::Bench_Account_Of(n); }

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "activity_bench: %s\n", what.c_str());
  std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 5, vouchers = 100000;
  std::string part;  // "data" or "report": that part alone (for a profiler), without its ratio
  std::string keep_pdf;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--rounds" && i + 1 < argc) rounds = std::atoi(argv[++i]);
    else if (a == "--part" && i + 1 < argc) part = argv[++i];
    else if (a == "--vouchers" && i + 1 < argc) vouchers = std::atoi(argv[++i]);
    else if (a == "--keep-pdf" && i + 1 < argc) keep_pdf = argv[++i];
    else if (a == "--help") {
      std::printf("activity_bench [--rounds R] [--vouchers N] [--part data|report] [--keep-pdf PREFIX]\n");
      return 0;
    }
    else Fail("unknown argument " + a);
  }
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  platform::Application::instance();
  Declare_Rep_Config_Tables();
  test_db::Data_Location location(test_db::Engine::SQLite);
  location.Use_In_Global_Session();
  const std::string sid = Session_List().global_session()->session_id();
  if (const std::string failed = bench::Start_GL_Location(sid); !failed.empty()) Fail(failed);
  // The data, by raw INSERTs (untimed).
  const bench::T_Bench_Ledger ledger = bench::Seed_Bench_Ledger(sid, location.folder(), vouchers, Fail);
  sqlite3* raw = ledger.raw;
  const std::string& acc_table = ledger.acc_table;
  const std::string& head_table = ledger.head_table;
  const std::string& line_table = ledger.line_table;

  // The forms as the program registers them.
  if (Start_Reporting_Module() != 0) Fail("reporting");
  Register_Data_Ctrl_Makers();
  Register_Ledger_Report_Forms();
  set_session_user_id(sid, "001");

  const std::string from_date = "2024-07-01", to_date = "2024-12-31";
  struct T_Case {
    const char* name;
    std::string from_id, to_id;
  };
  const T_Case cases[] = {{"busiest account", Account_Of(0), Account_Of(0)},
                          {"all 1,000 accounts", "1", "4-99-999-9999"}};
  std::printf("activity_bench: %d vouchers, %d accounts, %s .. %s, %d rounds; load %s\n", vouchers, kAccounts,
              from_date.c_str(), to_date.c_str(), rounds, Load_Average().c_str());
  int case_no = 0;
  for (const T_Case& k : cases) {
    ++case_no;
    T_Activity_Criteria c;
    c.From_Id = k.from_id;
    c.To_Id = k.to_id;
    c.From_Date = from_date;
    c.To_Date = to_date;
    c.Order_Levels = {"ACC"};
    long long ours_rows = 0, raw_rows = 0;
    long double ours_sum = 0, raw_sum = 0;
    // The data part: the statement's rows, each group's balance brought forward, the running balance.
    const auto ours = [&] {
      O_Query q;
      if (Activity_Statement(sid, c, q) != 0 || q.Open_Query(sid) != 0) Fail("statement");
      T_Activity_Openings openings;
      if (openings.Load(sid, c) != 0) Fail("openings");
      std::string group;
      long double running = 0;
      ours_rows = 0;
      ours_sum = 0;
      for (q.First(); !q.Eof(); q.Next()) {
        const std::string code = q.AsText_trim("CODE");
        if (code != group) {
          group = code;
          T_Trans_Balance open;
          if (!openings.Lookup(sid, code, open) && Activity_Open_Balance(sid, c, {code}, "", "", open) != 0)
            Fail("opening balance");
          running = open.Balance;
        }
        running += q.AsNum("DEBIT") - q.AsNum("CREDIT");
        (void)q.AsText_trim("TRANS_NO");
        (void)q.AsText_trim("TRANS_DATE");
        (void)q.AsText_trim("LDESCR");
        ours_sum += running;
        ++ours_rows;
      }
    };
    // One hand-written query: the same rows, the running balance by a window function, started (as
    // the statement's) from each account's balance brought forward: its lines before the from date,
    // a revenue or expense account's from the start of the fiscal year (the data's year, 2024).
    const std::string sql =
        "WITH OPENING AS (SELECT T.GL_AC_ID, SUM(T.DEBIT - T.CREDIT) AS BALANCE"
        " FROM " +
        line_table + " T JOIN " + head_table +
        " H ON H.JVR_TYPE = T.JVR_TYPE AND H.TRANS_NO = T.TRANS_NO"
        " JOIN " +
        acc_table +
        " A ON A.GL_AC_ID = T.GL_AC_ID"
        " WHERE T.TRANS_DATE < ?1 AND T.GL_AC_ID >= ?3 AND T.GL_AC_ID <= ?4"
        " AND T.TRANS_DATE >= CASE WHEN A.AC_GRP IN ('0', '1') THEN '' ELSE '2024-01-01' END"
        " AND (H.VOID < '1' OR H.VOID IS NULL) GROUP BY T.GL_AC_ID)"
        " SELECT T.JVR_TYPE, T.TRANS_NO, T.TRANS_DATE, T.GL_AC_ID, T.LDESCR, T.DEBIT, T.CREDIT, A.LNAME,"
        " COALESCE(O.BALANCE, 0) + SUM(T.DEBIT - T.CREDIT) OVER (PARTITION BY T.GL_AC_ID ORDER BY "
        "T.TRANS_DATE,"
        " T.JVR_TYPE, T.TRANS_NO, T.COUNTER ROWS UNBOUNDED PRECEDING) AS RUNNING"
        " FROM " +
        line_table + " T JOIN " + head_table +
        " H ON H.JVR_TYPE = T.JVR_TYPE AND H.TRANS_NO = T.TRANS_NO"
        " JOIN " +
        acc_table +
        " A ON A.GL_AC_ID = T.GL_AC_ID"
        " LEFT JOIN OPENING O ON O.GL_AC_ID = T.GL_AC_ID"
        " WHERE T.TRANS_DATE >= ?1 AND T.TRANS_DATE <= ?2 AND T.GL_AC_ID >= ?3 AND T.GL_AC_ID <= ?4"
        " AND (H.VOID < '1' OR H.VOID IS NULL)"
        " ORDER BY T.GL_AC_ID, T.TRANS_DATE, T.JVR_TYPE, T.TRANS_NO, T.COUNTER";
    sqlite3_stmt* plain = nullptr;
    if (sqlite3_prepare_v2(raw, sql.c_str(), -1, &plain, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(raw));
    const auto hand = [&] {
      sqlite3_reset(plain);
      sqlite3_bind_text(plain, 1, from_date.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(plain, 2, to_date.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(plain, 3, k.from_id.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(plain, 4, k.to_id.c_str(), -1, SQLITE_TRANSIENT);
      raw_rows = 0;
      raw_sum = 0;
      while (sqlite3_step(plain) == SQLITE_ROW) {
        for (int col : {0, 1, 2, 3, 4, 7}) (void)sqlite3_column_text(plain, col);
        raw_sum += sqlite3_column_double(plain, 8);
        ++raw_rows;
      }
    };
    // The whole report: criteria form, report form (its pages), the PDF.
    const std::string pdf = location.folder() + "activity.pdf";
    int pages = 0;
    const auto report = [&] {
      auto* q = dynamic_cast<TQ_ACTIVITY*>(Create_Form_By_Id("Q_ACTIVITY"));
      if (q == nullptr) Fail("Q_ACTIVITY");
      q->session_id(sid);
      q->set_full_permission();
      q->Language(T_Language::LATIN);
      q->Open_Started_Form(LOGIC_FALSE);
      q->Ctrl("FROM_ID")->AsText(k.from_id);
      q->Ctrl("TO_ID")->AsText(k.to_id);
      q->Ctrl("FROM_DATE")->AsText(from_date);
      q->Ctrl("TO_DATE")->AsText(to_date);
      q->Fire_Report();
      auto* ro = dynamic_cast<TR_Activity*>(q->ROForm());
      if (ro == nullptr || ro->Statement_Error() != 0) Fail("report");
      pages = ro->Get_Report().PageCount();
      if (Write_Report_PDF(ro->Get_Report(), pdf).empty()) Fail("pdf");
      delete ro;
      delete q;
    };
    if (!part.empty()) {
      const std::function<void()> run = part == "data" ? std::function<void()>(ours) : std::function<void()>(report);
      const auto cpu = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
      };
      const auto start = std::chrono::steady_clock::now();
      const double cpu_start = cpu();
      for (int r = 0; r < rounds; ++r) run();
      std::printf("%s, %s part alone: %.1f ms a round (processor %.1f ms)\n", k.name, part.c_str(),
                  std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / rounds,
                  (cpu() - cpu_start) / rounds);
      sqlite3_finalize(plain);
      if (!keep_pdf.empty() && part == "report")
        std::filesystem::copy_file(pdf, keep_pdf + "_" + std::to_string(case_no) + ".pdf",
                                   std::filesystem::copy_options::overwrite_existing);
      continue;
    }
    std::vector<double> ours_ms, hand_ms, report_ms, hand2_ms;
    bench::Time_Interleaved(rounds, ours, hand, ours_ms, hand_ms);
    bench::Time_Interleaved(rounds, report, hand, report_ms, hand2_ms);
    sqlite3_finalize(plain);
    // Both sides give the same running balances (a cent of rounding per row at most).
    if (ours_rows != raw_rows ||
        std::fabs(static_cast<double>(ours_sum - raw_sum)) > 0.01 * static_cast<double>(raw_rows) + 0.01)
      Fail(std::string(k.name) + ": the statement's running balances differ from the query's");
    if (!keep_pdf.empty())
      std::filesystem::copy_file(pdf, keep_pdf + "_" + std::to_string(case_no) + ".pdf",
                                 std::filesystem::copy_options::overwrite_existing);
    const double data_ratio = Median(ours_ms) / Median(hand_ms);
    const double report_ratio = Median(report_ms) / Median(hand2_ms);
    std::printf("%s: %lld rows (query %lld rows)\n", k.name, ours_rows, raw_rows);
    std::printf("  data part %.1f ms, query %.1f ms: %.2fx (goal 1.5x) %s\n", Median(ours_ms), Median(hand_ms),
                data_ratio, data_ratio <= 1.5 ? "met" : "NOT met");
    std::printf("  whole report to PDF (%d pages) %.1f ms, query %.1f ms: %.2fx (goal 3x) %s\n", pages,
                Median(report_ms), Median(hand2_ms), report_ratio, report_ratio <= 3 ? "met" : "NOT met");
    std::printf("  load %s\n", Load_Average().c_str());
  }
  sqlite3_close(raw);
  Stop_Reporting_Module();
  return 0;
}
