// The code tree of a levelled dictionary over a chart of 10,000 accounts in five levels: the code
// tree control (O_IDTree) bound to the ledger's account dictionary, its first loading pass and a full
// expansion (which reads every level at once), shown and painted, against the same rows read straight
// through sqlite3 (one prepared statement, ordered by code) and put under their fathers in a plain
// QTreeWidget, expanded and painted, in the same run. Goal: the code tree within 3x of the plain widget.
//
// Each round builds its window afresh; the rounds alternate which side goes first; medians of
// wall-clock time, with the load average.
//
//   code_tree_bench [--rounds R] [--accounts N] [--arabic]

#include <sqlite3.h>

#include <QApplication>
#include <QTreeWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "../tests/database/db_fixture.h"
#include "controls/id_tree.h"
#include "database/fields.h"
#include "platform/ui/form.h"
#include "gl_location.h"
#include "database/records.h"
#include "database/session_connections.h"
#include "platform/db/connection.h"
#include "database/schema.h"
#include "database/sessions.h"
#include "database/system_tables.h"
#include "database/table_registry.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/modules.h"
#include "foundation/basic_session.h"
#include "foundation/globals.h"
#include "ledger/gl_system.h"
#include "ledger/gl_tables.h"
#include "platform/ui/application.h"

namespace {

using namespace zyl;
using Clock = std::chrono::steady_clock;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "code_tree_bench: %s\n", what.c_str());
  std::exit(1);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

std::string Load_Average() {
  std::ifstream in("/proc/loadavg");
  std::string a, b, c;
  in >> a >> b >> c;
  return a + " " + b + " " + c;
}

// Widths 1, 2, 2, 2 and 3: "1-01-01-01-001".
constexpr int kWidths[] = {1, 2, 2, 2, 3};

std::string Code(const std::vector<int>& parts) {
  std::string s;
  for (int k = 0; k < 5; ++k) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%0*d", kWidths[k], k < static_cast<int>(parts.size()) ? parts[k] : 0);
    if (k > 0) s += "-";
    s += buf;
  }
  return s;
}

// A chart of `total` codes in code order: 5 top accounts, 5 below each, then 6, 6 and the rest spread
// over the fourth level's accounts.
std::vector<std::string> Chart(int total) {
  std::vector<std::string> codes;
  const int fourth = 5 * 5 * 6 * 6;
  const int above = 5 + 25 + 150 + fourth;
  const int leaves = std::max(0, total - above);
  int leaf = 0;
  int fourth_seen = 0;
  for (int a = 1; a <= 5; ++a) {
    codes.push_back(Code({a}));
    for (int b = 1; b <= 5; ++b) {
      codes.push_back(Code({a, b}));
      for (int c = 1; c <= 6; ++c) {
        codes.push_back(Code({a, b, c}));
        for (int d = 1; d <= 6; ++d) {
          codes.push_back(Code({a, b, c, d}));
          ++fourth_seen;
          const int upto = static_cast<int>(static_cast<long long>(leaves) * fourth_seen / fourth);
          for (int e = 1; leaf < upto; ++e, ++leaf) codes.push_back(Code({a, b, c, d, e}));
        }
      }
    }
  }
  return codes;
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 7;
  int accounts = 10000;
  bool arabic = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--rounds" && i + 1 < argc)
      rounds = std::atoi(argv[++i]);
    else if (a == "--accounts" && i + 1 < argc)
      accounts = std::atoi(argv[++i]);
    else if (a == "--arabic")
      arabic = true;
    else
      Fail("unknown argument " + a);
  }
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  platform::Application::instance();

  // A throw-away SQLite data location (the database tests' helper) with the ledger's tables and the
  // GL module started.
  test_db::Data_Location location(test_db::Engine::SQLite);
  location.Use_In_Global_Session();
  const std::string folder = location.folder();
  const std::string sid = Session_List().global_session()->session_id();
  if (const std::string failed = bench::Start_GL_Location(sid); !failed.empty()) Fail(failed);
  // The chart of five levels.
  O_Dict* acc = get_session_dict(sid, "ACC");
  if (!acc) Fail("no ACC dictionary");
  O_Levels& levels = acc->Format.Levels();
  levels.Count(5);
  for (int k = 0; k < 5; ++k) levels.Put(k + 1, kWidths[k]);

  const std::vector<std::string> codes = Chart(accounts);
  const std::string table = Get_Physical_Table_Name(sid, Registered_Table_By_Name("ACC_TABLE"));
  sqlite3* raw = nullptr;
  if (sqlite3_open((folder + "ZYLDATA.DB").c_str(), &raw) != SQLITE_OK) Fail("open");
  {
    sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* ins = nullptr;
    const std::string sql =
        "INSERT INTO " + table + " (S_SERIAL, GL_AC_ID, ANAME, LNAME, ID_LEVEL, DETAILED) VALUES (?, ?, ?, ?, ?, ?)";
    if (sqlite3_prepare_v2(raw, sql.c_str(), -1, &ins, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(raw));
    int serial = 0;
    for (const std::string& c : codes) {
      const std::string an = "حساب المصروفات والإيرادات " + c, ln = "Expenses and revenues account " + c;
      sqlite3_bind_int(ins, 1, ++serial);
      sqlite3_bind_text(ins, 2, c.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(ins, 3, an.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(ins, 4, ln.c_str(), -1, SQLITE_TRANSIENT);
      const int level = acc->Format.Get_Level(c);
      sqlite3_bind_int(ins, 5, level);
      sqlite3_bind_text(ins, 6, level == 5 ? "1" : "0", -1, SQLITE_TRANSIENT);
      if (sqlite3_step(ins) != SQLITE_DONE) Fail(sqlite3_errmsg(raw));
      sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
  }

  // Each round makes its window afresh: a form holding the code tree control, and a plain widget of
  // the same size, so neither keeps what an earlier round measured.
  int tree_rows = 0;
  int tree_width = 400, tree_height = 400;
  auto tree_side = [&] {
    auto* form = new platform::Form(&platform::Application::instance());
    form->set_bounds(0, 0, 640, 700);
    auto* control = new O_IDTree(form);
    control->set_parent(form);
    control->set_bounds(0, 0, 640, 700);
    control->Language(arabic ? T_Language::ARABIC : T_Language::LATIN);
    O_CustomIDTree& tree = *control->Tree();
    tree.session_id(sid);
    // Each node reads "code name", as the tree search shows it.
    tree.Get_Arabic_Fields_Event = [](O_Flds& f) {
      f.Add_Text_Fld("GL_AC_ID", "");
      f.Add_Text_Fld("ANAME", "");
    };
    tree.Get_Latin_Fields_Event = [](O_Flds& f) {
      f.Add_Text_Fld("GL_AC_ID", "");
      f.Add_Text_Fld("LNAME", "");
    };
    tree.Dictionary_Id("ACC");
    tree.Key_fld_Name("GL_AC_ID");
    tree.Max_Level(9);
    // As the tree search opens it: every level in the first pass.
    tree.Incremental_Loading(LOGIC_FALSE);
    form->show();
    if (tree.Begin_Loading() != LOGIC_TRUE) Fail("Begin_Loading");
    tree.FullExpand();
    if (tree.Last_Load_Error() != 0) Fail("loading gave " + std::to_string(tree.Last_Load_Error()));
    tree.repaint();
    platform::Application::instance().process_messages();
    tree_rows = tree.row_count();
    tree_width = tree.width();
    tree_height = tree.height();
    delete form;
  };

  sqlite3_stmt* sel = nullptr;
  const std::string read = "SELECT GL_AC_ID, ANAME, LNAME FROM " + table + " ORDER BY GL_AC_ID";
  if (sqlite3_prepare_v2(raw, read.c_str(), -1, &sel, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(raw));
  int widget_rows = 0;
  auto widget_side = [&] {
    QTreeWidget widget;
    widget.setHeaderHidden(true);
    widget.resize(tree_width, tree_height);
    if (arabic) widget.setLayoutDirection(Qt::RightToLeft);
    widget.show();
    std::unordered_map<std::string, QTreeWidgetItem*> by_code;
    while (sqlite3_step(sel) == SQLITE_ROW) {
      const std::string code = reinterpret_cast<const char*>(sqlite3_column_text(sel, 0));
      const char* name = reinterpret_cast<const char*>(sqlite3_column_text(sel, arabic ? 1 : 2));
      // The father: the code with its last filled level zeroed, looked up level by level.
      QTreeWidgetItem* father = nullptr;
      std::string up = code;
      for (int k = 4; k >= 1 && !father; --k) {
        int start = 0;
        for (int j = 0; j < k; ++j) start += kWidths[j] + 1;
        bool filled = false;
        for (int j = start; j < start + kWidths[k]; ++j) filled = filled || up[static_cast<size_t>(j)] != '0';
        for (int j = start; j < start + kWidths[k]; ++j) up[static_cast<size_t>(j)] = '0';
        if (!filled) continue;
        const auto found = by_code.find(up);
        if (found != by_code.end()) father = found->second;
      }
      const QStringList text{QString::fromUtf8((code + " " + name).c_str())};
      auto* item = father ? new QTreeWidgetItem(father, text) : new QTreeWidgetItem(&widget, text);
      by_code.emplace(code, item);
    }
    sqlite3_reset(sel);
    widget.expandAll();
    widget.repaint();
    QApplication::processEvents();
    int n = 0;
    for (QTreeWidgetItemIterator it(&widget); *it; ++it) ++n;
    widget_rows = n;
  };

  std::vector<double> tree_ms, widget_ms;
  auto time = [](auto&& work) {
    const auto t0 = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  };
  tree_side();  // warm: the dictionaries, the fonts, the page cache
  widget_side();
  for (int r = 0; r < rounds; ++r) {
    if (r % 2 == 0) {
      tree_ms.push_back(time(tree_side));
      widget_ms.push_back(time(widget_side));
    } else {
      widget_ms.push_back(time(widget_side));
      tree_ms.push_back(time(tree_side));
    }
  }
  sqlite3_finalize(sel);
  sqlite3_close(raw);
  const double t = Median(tree_ms), w = Median(widget_ms);
  std::printf("accounts %zu, five levels, %s; rounds %d; load average %s\n", codes.size(),
              arabic ? "Arabic" : "Latin", rounds, Load_Average().c_str());
  std::printf("rows shown: code tree %d, QTreeWidget %d\n", tree_rows, widget_rows);
  std::printf("code tree (first pass, full expansion, painted):        median %.1f ms\n", t);
  std::printf("QTreeWidget (same rows, expandAll, painted):           median %.1f ms\n", w);
  std::printf("ratio %.2f (goal: 3 or less)\n", t / w);
  std::fflush(stdout);
  Free_Session_List();
  platform::Connection::release_shared();
  return tree_rows == widget_rows && t / w <= 3.0 ? 0 : 2;
}
