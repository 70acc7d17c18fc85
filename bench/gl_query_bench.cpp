// The account inquiry over a 100,000-voucher ledger (or --vouchers N): the form's Process for the
// busiest account (a line in every voucher), in "Transactions" and in "Balances", against one
// hand-written query giving the same figures (each period's movement and the balances from the
// opening; the ledger holds one year, so the year before is empty on both sides; the void rule
// through the headers). Every round checks that both sides
// give the same figures. The raw side runs on its own connection to the same file.
//
//   cmake -S . -B build/rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DZYL_BENCH=ON -DZYL_TESTS=OFF
//   ninja -C build/rel gl_query_bench && taskset -c 6,7 build/rel/bench/gl_query_bench

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../tests/database/db_fixture.h"
#include "bench_ledger.h"
#include "controls/choice_controls.h"
#include "controls/data_control.h"
#include "database/sessions.h"
#include "forms/data_ctrl_makers.h"
#include "forms/form_registry.h"
#include "foundation/basic_session.h"
#include "foundation/message_box.h"
#include "gl_location.h"
#include "grids/column.h"
#include "grids/custom_grid.h"
#include "ledger_reports/gl_queries.h"
#include "platform/ui/application.h"
#include "time_interleaved.h"

using namespace zyl;

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "gl_query_bench: %s\n", what.c_str());
  std::exit(1);
}

// One figure a period: the movement or the balance at its end, and the movement a year earlier.
struct T_Figures {
  std::vector<long double> current, last;
};

}  // namespace

int main(int argc, char** argv) {
  int rounds = 7, vouchers = 100000;
  bench::Bench_Args(argc, argv, rounds, vouchers, Fail);
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  platform::Application::instance();
  test_db::Data_Location location(test_db::Engine::SQLite);
  location.Use_In_Global_Session();
  const std::string sid = Session_List().global_session()->session_id();
  if (const std::string failed = bench::Start_GL_Location(sid); !failed.empty()) Fail(failed);
  const bench::T_Bench_Ledger ledger = bench::Seed_Bench_Ledger(sid, location.folder(), vouchers, Fail);
  set_session_user_id(sid, "001");
  std::vector<std::string> said;
  Set_Message_Dialog([&said](T_Language, const std::string& text, const std::string&, T_Msg_Dlg_Kind) {
    said.push_back(text);
    return LOGIC_TRUE;
  });
  Register_Data_Ctrl_Makers();
  Register_GL_Query_Forms();

  auto* form = dynamic_cast<TGL_Code_Query*>(Create_Form_By_Id("ACCOUNT_QUERY"));
  if (form == nullptr) Fail("the account inquiry's form");
  form->session_id(sid);
  form->Complete_Creation();
  form->set_full_permission();
  form->form_data().owner_module_id = "GL";
  form->Language(T_Language::LATIN);
  form->Open_Started_Form(LOGIC_FALSE);
  form->show();
  const auto ctrl = [&](const char* id) {
    auto* c = dynamic_cast<O_Control*>(form->Get_Control(id));
    if (c == nullptr) Fail(std::string("no control ") + id);
    return c;
  };
  const std::string account = bench::Bench_Account_Of(0);
  ctrl("ACC_ID")->AsText(account);
  ctrl("INCLUDE_NON_POSTED")->AsText("1");
  const auto column = [&](const char* id) {
    std::vector<long double> out;
    for (int row = 1; row <= form->DATA_TABLE->Row_Count(); ++row)
      if (form->DATA_TABLE->Empty_Row(row) != '1') out.push_back(form->DATA_TABLE->get_column_by_id(id)->Get_AsNum(row));
    return out;
  };
  const auto inquiry = [&](int mode) {
    form->SELECTION->RadioChecked(mode);
    said.clear();
    form->Start_Query();
    if (!said.empty()) Fail("the inquiry said: " + said.front());
    return T_Figures{column("CURRENT_INTERVAL"), mode == 1 ? column("LAST_INTERVAL") : std::vector<long double>{}};
  };

  // The hand-written side: one statement over the lines and their headers, summed by the headers'
  // period up to the run's last (periods 1-12 are the year, earlier ones would be the opening); the
  // balances run on from the opening in the same loop. The "+" keeps SQLite off the account's index:
  // through it every line looks its header up at random (1.7 s here), where walking the headers
  // by period and their lines by key takes a quarter of that; the fairer raw side is the faster one.
  sqlite3* raw = ledger.raw;
  sqlite3_stmt* by_period = nullptr;
  const std::string sql = "SELECT H.PERIOD, SUM(T.DEBIT), SUM(T.CREDIT) FROM " + ledger.line_table + " T, " +
                          ledger.head_table +
                          " H WHERE +T.GL_AC_ID = ? AND H.PERIOD <= '012' AND T.JVR_TYPE = H.JVR_TYPE AND"
                          " T.TRANS_NO = H.TRANS_NO AND (H.VOID < '1' OR H.VOID IS NULL) GROUP BY H.PERIOD";
  if (sqlite3_prepare_v2(raw, sql.c_str(), -1, &by_period, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(raw));
  const auto hand_written = [&](int mode) {
    T_Figures f{std::vector<long double>(12, 0), std::vector<long double>(mode == 1 ? 12 : 0, 0)};
    long double opening = 0;
    sqlite3_bind_text(by_period, 1, account.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(by_period) == SQLITE_ROW) {
      const int period = std::atoi(reinterpret_cast<const char*>(sqlite3_column_text(by_period, 0)));
      const long double amount =
          static_cast<long double>(sqlite3_column_double(by_period, 1)) - sqlite3_column_double(by_period, 2);
      if (period >= 1) f.current[static_cast<std::size_t>(period - 1)] += amount;
      else opening += amount;
    }
    sqlite3_reset(by_period);
    if (mode == 1) {
      long double running = opening;
      for (long double& p : f.current) p = running += p;
    }
    return f;
  };
  const auto same = [](const T_Figures& a, const T_Figures& b) {
    const auto close = [](const std::vector<long double>& x, const std::vector<long double>& y) {
      if (x.size() != y.size()) return false;
      for (std::size_t i = 0; i < x.size(); ++i)
        if (std::fabs(x[i] - y[i]) > 0.005L) return false;
      return true;
    };
    return close(a.current, b.current) && close(a.last, b.last);
  };

  std::printf("gl_query_bench: %d vouchers, account %s (a line in every voucher), %d rounds; load %s\n", vouchers,
              account.c_str(), rounds, bench::Load_Average().c_str());
  for (const int mode : {0, 1}) {
    T_Figures ours_figures, raw_figures;
    std::vector<double> ours_ms, raw_ms;
    bench::Time_Interleaved(
        rounds, [&] { ours_figures = inquiry(mode); }, [&] { raw_figures = hand_written(mode); }, ours_ms, raw_ms);
    if (!same(ours_figures, raw_figures)) Fail(std::string("the figures differ in ") + (mode ? "Balances" : "Transactions"));
    const double o = bench::Median(ours_ms), r = bench::Median(raw_ms);
    std::printf("  %-13s inquiry %8.1f ms, hand-written query %8.1f ms (medians): %.2fx (goal 1.5x)\n",
                mode ? "Balances" : "Transactions", o, r, r > 0 ? o / r : 0.0);
  }
  std::printf("  load average after: %s\n", bench::Load_Average().c_str());
  sqlite3_finalize(by_period);
  delete form;
  sqlite3_close(raw);
  return 0;
}
