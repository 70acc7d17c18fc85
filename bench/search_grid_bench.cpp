// The paged search grid over 1,000,000 accounts on SQLite: the first page, each next page and each
// previous page, against the same keyset read run straight on the engine (sqlite3, one prepared
// statement, the same LIMIT) in the same run. Goal: every page under 50 ms.
//
// The table is made through the system (its descriptor, schema and index on the sort field and
// S_SERIAL) and filled straight through sqlite3 in one transaction.

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "../tests/database/db_fixture.h"
#include "database/schema.h"
#include "database/system_tables.h"
#include "database/table_registry.h"
#include "grids/column_kinds.h"
#include "grids/search_grid.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"

namespace {

using namespace zyl;
using Clock = std::chrono::steady_clock;

constexpr int kRows = 1000000;
constexpr int kPage = 25;
constexpr const char* kTable = "ZB_SRCH_ACC_TBL";

double median_ms(int runs, const std::function<void()>& work) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto t0 = Clock::now();
    work();
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

std::string code(int i) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "A%07d", i);
  return buf;
}

}  // namespace

int main(int argc, char** argv) {
  test_db::Data_Location location(test_db::Engine::SQLite);
  location.Use_In_Global_Session();
  const std::string session = Session_List().global_session()->session_id();
  O_Comp_Info comp;
  auto table = test_db::Test_Sys_Table(kTable, "ZBS", comp);
  Register_Table_Schema(kTable, {"ACC_ID;C;20", "ANAME;C;100", "CITY_ID;C;10"},
                        {{"ACC_ID", "S_SERIAL"}, {"CITY_ID", "S_SERIAL"}});
  create_system_tables();
  if (Prepare_Data_Location(session) != 0 || Prepare_Table(session, *table, *Get_Table_Schema(kTable)) != 0) {
    std::fprintf(stderr, "cannot prepare the table\n");
    return 1;
  }
  const std::string physical = Get_Physical_Table_Name(session, table.get());
  const std::string file = location.folder() + "ZYLDATA.DB";

  sqlite3* raw = nullptr;
  if (sqlite3_open(file.c_str(), &raw) != SQLITE_OK) return 1;
  {
    const auto t0 = Clock::now();
    sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* ins = nullptr;
    // Every tenth account has no city (NULL): a sort by the city pages across that segment.
    const std::string sql = "INSERT INTO " + physical + " (S_SERIAL, ACC_ID, ANAME, CITY_ID) VALUES (?, ?, ?, ?)";
    if (sqlite3_prepare_v2(raw, sql.c_str(), -1, &ins, nullptr) != SQLITE_OK) {
      std::fprintf(stderr, "insert: %s\n", sqlite3_errmsg(raw));
      return 1;
    }
    for (int i = 1; i <= kRows; ++i) {
      const std::string c = code(i);
      const std::string serial = "S" + c;
      const std::string name = "Account " + std::to_string(i);
      sqlite3_bind_text(ins, 1, serial.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(ins, 2, c.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(ins, 3, name.c_str(), -1, SQLITE_TRANSIENT);
      const std::string city = "C" + std::to_string(i % 7);
      if (i % 10 == 0)
        sqlite3_bind_null(ins, 4);
      else
        sqlite3_bind_text(ins, 4, city.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_step(ins);
      sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    std::printf("filled %d rows in %.0f ms\n", kRows,
                std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }

  platform::Application::instance();
  auto form = std::make_unique<platform::Form>(nullptr);
  form->set_bounds(0, 0, 700, 900);
  auto* grid = new O_Query_Search_Grid(form.get());
  grid->set_parent(form.get());
  grid->set_bounds(0, 0, 680, 880);
  grid->session_id_external(session);
  grid->Table_Info(table.get());
  O_Column* acc = grid->Add_column("ACC_COL", T_Control_Type::IS_TEXT_EDIT);
  acc->Fld_Name("ACC_ID");
  O_Column* name = grid->Add_column("NAME_COL", T_Control_Type::IS_TEXT_EDIT);
  name->Order(2);
  name->Fld_Name("ANAME");
  grid->Language(T_Language::LATIN);
  for (O_Column* c : {acc, name}) {
    c->session_id_external(session);
    c->Single_Value('1');
    c->Language(T_Language::LATIN);
  }
  grid->Max_Lines(1);
  grid->Height_In_Rows(kPage);

  const int runs = 15;
  const double first = median_ms(runs, [&] { grid->Load_Data(); });
  // Walk forward from the middle so every next page has pages after it.
  grid->Move2Search_Flds(*acc, code(kRows / 2));
  const std::string middle = acc->Get_AsText(1);
  if (grid->Last_Result() != 0 || grid->Last_Visible_Record() != kPage) {
    std::fprintf(stderr, "the grid read nothing: %d\n", grid->Last_Result());
    return 1;
  }
  const double next = median_ms(runs, [&] { grid->Move_PgDn(); });
  const std::string after = acc->Get_AsText(1);
  const double prev = median_ms(runs, [&] { grid->Move_PgUp(); });

  // Sorted by the city: the first page (accounts without a city come first), and the pages either
  // side of the end of the NULL segment, reached from the first account with a city.
  O_Column* city = grid->Add_column("CITY_COL", T_Control_Type::IS_TEXT_EDIT);
  city->Order(3);
  city->Fld_Name("CITY_ID");
  city->session_id_external(session);
  city->Single_Value('1');
  city->Language(T_Language::LATIN);
  grid->Choose_Column(*city);
  const double null_first = median_ms(runs, [&] { grid->Load_Data(); });
  const std::string null_top = acc->Get_AsText(1);
  grid->Move2Search_Flds(*city, "");
  const std::string boundary = city->Get_AsText(1);
  const double cross_back = median_ms(runs, [&] {
    grid->Move_PgUp();
    grid->Move_PgDn();
  });
  const std::string boundary_again = city->Get_AsText(1);

  // The raw engine: the same keyset read of one page, forward, from the middle.
  sqlite3_stmt* page = nullptr;
  const std::string sql = "SELECT S_SERIAL, ACC_ID, ANAME FROM " + physical +
                          " WHERE (ACC_ID, S_SERIAL) > (?, ?) ORDER BY ACC_ID, S_SERIAL LIMIT " +
                          std::to_string(kPage);
  sqlite3_prepare_v2(raw, sql.c_str(), -1, &page, nullptr);
  int at = kRows / 2;
  const double raw_page = median_ms(runs, [&] {
    const std::string c = code(at), s = "S" + c;
    sqlite3_bind_text(page, 1, c.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(page, 2, s.c_str(), -1, SQLITE_TRANSIENT);
    int n = 0;
    while (sqlite3_step(page) == SQLITE_ROW) ++n;
    sqlite3_reset(page);
    at += n;
  });
  sqlite3_finalize(page);
  sqlite3_close(raw);

  std::printf("search grid over %d rows, %d rows a page (SQLite); pages read: from %s, %d pages on to %s\n",
              kRows, kPage, middle.c_str(), runs, after.c_str());
  std::printf("first page %.2f ms, next page %.2f ms, previous page %.2f ms; raw keyset page %.3f ms\n", first,
              next, prev, raw_page);
  std::printf("ratio against raw: first %.1f, next %.1f, previous %.1f; goal < 50 ms each: %s\n",
              first / raw_page, next / raw_page, prev / raw_page,
              std::max({first, next, prev}) < 50 ? "met" : "NOT met");
  std::printf("sorted by a column NULL in every tenth row: first page %.2f ms (starts at %s, no city); "
              "one page back across the end of the NULL rows and forward again %.2f ms (page starts at city %s, "
              "after the walk %s)\n",
              null_first, null_top.c_str(), cross_back, boundary.c_str(), boundary_again.c_str());
  form.reset();
  return 0;
}
