#pragma once

// What the chart benches share: a chart of accounts in five levels (widths 1, 2, 2, 2 and 3), written
// into the ledger's account table straight through sqlite3, and the plain side they are measured
// against: the same rows read through one prepared statement, ordered by code, put under their
// fathers in a QTreeWidget, expanded and painted. Medians and the load average for the report.

#include <sqlite3.h>

#include <QApplication>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <unordered_map>
#include <vector>

namespace zyl::bench {

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

inline std::string Load_Average() {
  std::ifstream in("/proc/loadavg");
  std::string a, b, c;
  in >> a >> b >> c;
  return a + " " + b + " " + c;
}

// Widths 1, 2, 2, 2 and 3: "1-01-01-01-001".
inline constexpr int kWidths[] = {1, 2, 2, 2, 3};

inline std::string Code(const std::vector<int>& parts) {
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
inline std::vector<std::string> Chart(int total) {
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

// The level of a chart code: its last filled level.
inline int Code_Level(const std::string& code) {
  int level = 1;
  int start = 0;
  for (int k = 0; k < 5; ++k) {
    for (int j = start; j < start + kWidths[k]; ++j)
      if (code[static_cast<size_t>(j)] != '0') level = k + 1;
    start += kWidths[k] + 1;
  }
  return level;
}

// The codes into the account table in one transaction, with bilingual names; with `levels` also
// ID_LEVEL and DETAILED (the fifth level detailed). The engine's error text, or empty.
inline std::string Insert_Chart(sqlite3* raw, const std::string& table, const std::vector<std::string>& codes,
                                bool levels) {
  sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* ins = nullptr;
  const std::string sql = "INSERT INTO " + table + " (S_SERIAL, GL_AC_ID, ANAME, LNAME" +
                          (levels ? ", ID_LEVEL, DETAILED) VALUES (?, ?, ?, ?, ?, ?)" : ") VALUES (?, ?, ?, ?)");
  if (sqlite3_prepare_v2(raw, sql.c_str(), -1, &ins, nullptr) != SQLITE_OK) return sqlite3_errmsg(raw);
  int serial = 0;
  for (const std::string& c : codes) {
    const std::string an = "حساب المصروفات والإيرادات " + c, ln = "Expenses and revenues account " + c;
    sqlite3_bind_int(ins, 1, ++serial);
    sqlite3_bind_text(ins, 2, c.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(ins, 3, an.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(ins, 4, ln.c_str(), -1, SQLITE_TRANSIENT);
    if (levels) {
      const int level = Code_Level(c);
      sqlite3_bind_int(ins, 5, level);
      sqlite3_bind_text(ins, 6, level == 5 ? "1" : "0", -1, SQLITE_TRANSIENT);
    }
    if (sqlite3_step(ins) != SQLITE_DONE) {
      const std::string error = sqlite3_errmsg(raw);
      sqlite3_finalize(ins);
      return error;
    }
    sqlite3_reset(ins);
  }
  sqlite3_finalize(ins);
  sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
  return {};
}

// The plain side: the rows of `sel` (code, Arabic name, Latin name) under their fathers in a
// QTreeWidget of the size given, each row "code" + between + name, expanded and painted; the rows shown.
inline int Plain_Tree_Side(sqlite3_stmt* sel, bool arabic, int tree_width, int tree_height, const std::string& between) {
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
    const QStringList text{QString::fromUtf8((code + between + name).c_str())};
    auto* item = father ? new QTreeWidgetItem(father, text) : new QTreeWidgetItem(&widget, text);
    by_code.emplace(code, item);
  }
  sqlite3_reset(sel);
  widget.expandAll();
  widget.repaint();
  QApplication::processEvents();
  int n = 0;
  for (QTreeWidgetItemIterator it(&widget); *it; ++it) ++n;
  return n;
}

}  // namespace zyl::bench
