// The chart of accounts as a tree: 10,000 accounts over five levels read from the ledger's
// account table by the account tree form ("A/c Tree", Load_Accounts) and fully expanded, shown,
// against the same rows read straight through sqlite3 (one prepared statement, ordered by code)
// and put under their fathers in a plain QTreeWidget, expanded and shown, in the same run.
// Goal: the account tree within 3x of the plain widget.
//
// Both sides read the same rows, build one node per account with the code and the name of the
// form's language, find each father by its code, expand everything and let the window paint once.
// Each round builds its window afresh (the form and its tree, or the widget) and frees it; the
// rounds alternate which side goes first; medians of wall-clock time, with the load average.
//
//   ac_tree_bench [--rounds R] [--accounts N] [--arabic]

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
#include "controls/tree.h"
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
#include "ledger/gl_ac_tree.h"
#include "ledger/gl_system.h"
#include "ledger/gl_tables.h"
#include "platform/ui/application.h"

namespace {

using namespace zyl;
using Clock = std::chrono::steady_clock;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "ac_tree_bench: %s\n", what.c_str());
  std::exit(1);
}

void Must(T_Result r, const char* what) {
  if (r != 0) Fail(std::string(what) + " gave " + std::to_string(r));
}

}  // namespace

int main(int argc, char** argv) {
  bench::Chart_Location chart = bench::Prepare_Chart_Location("ac_tree_bench", argc, argv, false);
  const int rounds = chart.rounds;
  const bool arabic = chart.arabic;
  const std::string& table = chart.table;
  const std::vector<std::string>& codes = chart.codes;
  sqlite3* raw = chart.raw;

  // Each round makes its window afresh: the account tree form, shown as the chart form's button
  // shows it, and a plain widget of the same size, so neither keeps what an earlier round measured.
  int tree_rows = 0;
  int tree_width = 400, tree_height = 400;
  auto tree_side = [&] {
    auto* form = new TGL_AC_Tree(&platform::Application::instance());
    form->Language(arabic ? T_Language::ARABIC : T_Language::LATIN);
    form->show();
    Must(form->Load_Accounts(), "Load_Accounts");
    form->Tree()->repaint();
    platform::Application::instance().process_messages();
    tree_rows = form->Tree()->row_count();
    tree_width = form->Tree()->width();
    tree_height = form->Tree()->height();
    delete form;
  };

  sqlite3_stmt* sel = nullptr;
  const std::string read = "SELECT GL_AC_ID, ANAME, LNAME FROM " + table + " ORDER BY GL_AC_ID";
  if (sqlite3_prepare_v2(raw, read.c_str(), -1, &sel, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(raw));
  int widget_rows = 0;
  auto widget_side = [&] {
    widget_rows = bench::Plain_Tree_Side(sel, arabic, tree_width, tree_height, "  ");
  };

  std::vector<double> tree_ms, widget_ms;
  bench::Time_Interleaved(rounds, tree_side, widget_side, tree_ms, widget_ms);
  sqlite3_finalize(sel);
  sqlite3_close(raw);
  const double t = bench::Median(tree_ms), w = bench::Median(widget_ms);
  std::printf("accounts %zu, five levels, %s; rounds %d; load average %s\n", codes.size(),
              arabic ? "Arabic" : "Latin", rounds, bench::Load_Average().c_str());
  std::printf("rows shown: account tree %d, QTreeWidget %d\n", tree_rows, widget_rows);
  std::printf("account tree (Load_Accounts, fully expanded, painted): median %.1f ms\n", t);
  std::printf("QTreeWidget (same rows, expandAll, painted):           median %.1f ms\n", w);
  std::printf("ratio %.2f (goal: 3 or less)\n", t / w);
  std::fflush(stdout);
  Free_Session_List();
  platform::Connection::release_shared();
  return tree_rows == widget_rows && t / w <= 3.0 ? 0 : 2;
}
