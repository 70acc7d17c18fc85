#pragma once

// The set-up both chart benches start from: their arguments (--rounds, --accounts, --arabic), a
// throw-away SQLite data location (the database tests' helper) with the ledger's tables and the GL
// module started, the account dictionary in five levels, and the chart written into the account
// table through a raw connection that the plain side reads again.

#include <sqlite3.h>

#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../tests/database/db_fixture.h"
#include "chart_bench.h"
#include "database/sessions.h"
#include "database/table_registry.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "gl_location.h"
#include "time_interleaved.h"
#include "platform/ui/application.h"

namespace zyl::bench {

struct Chart_Location {
  int rounds = 7;
  bool arabic = false;
  std::unique_ptr<test_db::Data_Location> location;
  std::string sid;
  std::string table;  // the account table's physical name
  std::vector<std::string> codes;
  sqlite3* raw = nullptr;
};

[[noreturn]] inline void Fail(const char* bench, const std::string& what) {
  std::fprintf(stderr, "%s: %s\n", bench, what.c_str());
  std::exit(1);
}

// `levels`: the chart carries ID_LEVEL and DETAILED (the code tree reads them; the account tree
// works them out).
inline Chart_Location Prepare_Chart_Location(const char* bench, int argc, char** argv, bool levels) {
  Chart_Location c;
  int accounts = 10000;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--rounds" && i + 1 < argc)
      c.rounds = std::atoi(argv[++i]);
    else if (a == "--accounts" && i + 1 < argc)
      accounts = std::atoi(argv[++i]);
    else if (a == "--arabic")
      c.arabic = true;
    else
      Fail(bench, "unknown argument " + a);
  }
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  platform::Application::instance();

  c.location = std::make_unique<test_db::Data_Location>(test_db::Engine::SQLite);
  c.location->Use_In_Global_Session();
  c.sid = Session_List().global_session()->session_id();
  if (const std::string failed = Start_GL_Location(c.sid); !failed.empty()) Fail(bench, failed);
  O_Dict* acc = get_session_dict(c.sid, "ACC");
  if (!acc) Fail(bench, "no ACC dictionary");
  O_Levels& format = acc->Format.Levels();
  format.Count(5);
  for (int k = 0; k < 5; ++k) format.Put(k + 1, kWidths[k]);

  c.codes = Chart(accounts);
  c.table = Get_Physical_Table_Name(c.sid, Registered_Table_By_Name("ACC_TABLE"));
  if (sqlite3_open((c.location->folder() + "ZYLDATA.DB").c_str(), &c.raw) != SQLITE_OK) Fail(bench, "open");
  if (const std::string error = Insert_Chart(c.raw, c.table, c.codes, levels); !error.empty()) Fail(bench, error);
  return c;
}

}  // namespace zyl::bench
