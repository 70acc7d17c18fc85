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
#include "chart_bench.h"
#include "chart_location.h"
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

}  // namespace

int main(int argc, char** argv) {
  bench::Chart_Location chart = bench::Prepare_Chart_Location("code_tree_bench", argc, argv, true);
  const int rounds = chart.rounds;
  const bool arabic = chart.arabic;
  const std::string& sid = chart.sid;
  const std::string& table = chart.table;
  const std::vector<std::string>& codes = chart.codes;
  sqlite3* raw = chart.raw;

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
    widget_rows = bench::Plain_Tree_Side(sel, arabic, tree_width, tree_height, " ");
  };

  std::vector<double> tree_ms, widget_ms;
  bench::Time_Interleaved(rounds, tree_side, widget_side, tree_ms, widget_ms);
  sqlite3_finalize(sel);
  sqlite3_close(raw);
  const double t = bench::Median(tree_ms), w = bench::Median(widget_ms);
  std::printf("accounts %zu, five levels, %s; rounds %d; load average %s\n", codes.size(),
              arabic ? "Arabic" : "Latin", rounds, bench::Load_Average().c_str());
  std::printf("rows shown: code tree %d, QTreeWidget %d\n", tree_rows, widget_rows);
  std::printf("code tree (first pass, full expansion, painted):        median %.1f ms\n", t);
  std::printf("QTreeWidget (same rows, expandAll, painted):           median %.1f ms\n", w);
  std::printf("ratio %.2f (goal: 3 or less)\n", t / w);
  std::fflush(stdout);
  Free_Session_List();
  platform::Connection::release_shared();
  return tree_rows == widget_rows && t / w <= 3.0 ? 0 : 2;
}
