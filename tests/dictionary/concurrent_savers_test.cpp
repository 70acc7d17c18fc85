// Several programs saving numbered vouchers on one data location at once, as separate processes (this
// test program started again, running only the saver below), on every engine. Each saver saves,
// updates and deletes its vouchers and writes down every answer it was given. Afterwards: no
// acknowledged voucher is lost or mixed with another's lines, no number was acknowledged twice, no
// voucher is stored that its saver was told had failed, and nothing failed except as "data busy"
// after the retries.
//
// ZYL_SAVERS and ZYL_SAVES raise the number of processes and vouchers per process for a longer run.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "database/connection_records.h"
#include "database/query.h"
#include "database/records.h"
#include "database/sessions.h"
#include "foundation/basic_session.h"
#include "foundation/numbers.h"
#include "platform/db/connection.h"
#include "voucher_fixture.h"

extern char** environ;

namespace zyl::ZYL_TEST_FILE {
namespace {

using test_vouchers::kLineTable;
using test_vouchers::kVchTable;
using test_vouchers::T_Vch_Class;
using test_vouchers::Voucher_Test;

int Env_Int(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::atoi(text) : fallback;
}

// What a voucher of saver s, sequence i holds: its description and its two amounts.
std::string Descr(int saver, int seq, bool updated) {
  return "s" + std::to_string(saver) + "-" + std::to_string(seq) + (updated ? "-u" : "");
}
long double Amount(int saver, int seq, bool updated) {
  return saver * 1000 + seq + (updated ? 0.5L : 0);
}

// A clock all the processes share (CLOCK_MONOTONIC), in nanoseconds.
long long Now_Ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The saver: runs only when started by the test below with its settings in the environment.
class Concurrent_Saver_Child : public Voucher_Test {
 protected:
  void SetUp() override {}
  void TearDown() override {}
};

TEST_F(Concurrent_Saver_Child, DISABLED_Run) {
  const char* folder = std::getenv("ZYL_SAVER_FOLDER");
  const char* out_name = std::getenv("ZYL_SAVER_OUT");
  if (folder == nullptr || out_name == nullptr) GTEST_SKIP() << "started only by Concurrent_Savers_Test";
  const int saver = Env_Int("ZYL_SAVER_ID", 0);
  const int saves = Env_Int("ZYL_SAVES", 10);
  std::ofstream out(out_name);

  Reset();
  Basic_Session_List().main_path = folder;
  Load_Engine_Choice_From(folder);
  Session_List().global_session()->path(folder);
  const std::string sid = Session_List().global_session()->session_id();
  std::unique_ptr<O_Table_Info> acc, vch_table, line;
  ASSERT_EQ(Prepare_Voucher_Location(sid, acc, vch_table, line), 0);

  for (int seq = 0; seq < saves; ++seq) {
    auto vch = O_Abs_Class::create_session_class<T_Vch_Class>(nullptr, sid, "GL");
    vch->Date_prop->AsDate("2024-03-05");
    vch->Descr_AProp->AsText(Descr(saver, seq, false));
    vch->Add_Line("10100", Amount(saver, seq, false));
    vch->Add_Line("10200", -Amount(saver, seq, false));
    const T_Result saved = vch->Save2Disk();
    const std::string number = vch->ID_Prop->AsText();
    out << (saved == 0           ? "SAVED "
            : saved == DATA_BUSY ? "BUSY "
                                 : "FAILED ")
        << saved << " " << number << " " << saver << " " << seq << " " << Now_Ns() << std::endl;
    if (saved != 0) continue;
    if (seq % 3 == 1) {
      vch->Descr_AProp->AsText(Descr(saver, seq, true));
      vch->Line_Amount->Set_AsNum(0, Amount(saver, seq, true));
      vch->Line_Amount->Set_AsNum(1, -Amount(saver, seq, true));
      const T_Result updated = vch->Save2Disk();
      out << (updated == 0 ? "UPDATED " : "UPDATE_FAILED ") << updated << " " << number << std::endl;
    } else if (seq % 5 == 2) {
      // The time before the delete starts: nobody can take the number again before that.
      const long long started = Now_Ns();
      const T_Result deleted = vch->Del_From_Disk();
      out << (deleted == 0 ? "DELETED " : "DELETE_FAILED ") << deleted << " " << number << " " << started
          << std::endl;
    }
  }
  acc.reset();
  vch_table.reset();
  line.reset();
  Reset();
  Free_Session_List();
  platform::Connection::release_shared();
}

class Concurrent_Savers_Test : public Voucher_Test {
 protected:
  // One saver's voucher under a number: a number is drawn again after the voucher that held it
  // was deleted, so several may have held it, one after the other.
  struct T_Voucher {
    int saver = 0;
    int seq = 0;
    long long saved_at = 0;  // after its save answered
    bool updated = false;
    bool deleted = false;
    long long delete_started = 0;
  };

  // Starts this program again as a saver; its process id.
  pid_t Start_Saver(int saver, int saves, const std::string& out_name) {
    std::vector<std::string> env_texts;
    for (char** e = environ; *e != nullptr; ++e) env_texts.emplace_back(*e);
    env_texts.push_back("ZYL_SAVER_FOLDER=" + location().folder());
    env_texts.push_back("ZYL_SAVER_OUT=" + out_name);
    env_texts.push_back("ZYL_SAVER_ID=" + std::to_string(saver));
    env_texts.push_back("ZYL_SAVES=" + std::to_string(saves));
    std::vector<char*> env;
    for (std::string& text : env_texts) env.push_back(text.data());
    env.push_back(nullptr);
    std::string program = "/proc/self/exe";
    std::string filter = "--gtest_filter=Concurrent_Saver_Child.DISABLED_Run";
    std::string disabled = "--gtest_also_run_disabled_tests";
    std::string quiet = "--gtest_brief=1";
    char* argv[] = {program.data(), filter.data(), disabled.data(), quiet.data(), nullptr};
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, env.data()), 0);
    return pid;
  }
};

TEST_P(Concurrent_Savers_Test, NoAcknowledgedVoucherIsLostMixedOrNumberedTwice) {
  const int savers = Env_Int("ZYL_SAVERS", maria() ? 8 : 4);
  const int saves = Env_Int("ZYL_SAVES", 12);
  std::vector<std::string> outputs;
  std::vector<pid_t> children;
  for (int saver = 0; saver < savers; ++saver) {
    outputs.push_back(location().folder() + "saver" + std::to_string(saver) + ".txt");
    children.push_back(Start_Saver(saver + 1, saves, outputs.back()));
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a saver process failed";
  }

  std::map<std::string, std::vector<T_Voucher>> holders;  // by number, in the order read
  int acknowledged = 0;
  int busy = 0;
  for (const std::string& name : outputs) {
    std::ifstream in(name);
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream words(line);
      std::string what, number;
      T_Result code = 0;
      words >> what >> code >> number;
      if (what == "SAVED") {
        T_Voucher vch;
        words >> vch.saver >> vch.seq >> vch.saved_at;
        holders[number].push_back(vch);
        ++acknowledged;
      } else if (what == "UPDATED") {
        holders[number].back().updated = true;  // a saver updates its latest voucher only
      } else if (what == "DELETED") {
        holders[number].back().deleted = true;
        words >> holders[number].back().delete_started;
      } else if (what == "BUSY") {
        ++busy;
      } else {
        ADD_FAILURE() << "a saver was told: " << line;
      }
    }
  }
  EXPECT_EQ(acknowledged + busy, savers * saves);

  // A number acknowledged again only after the voucher holding it began to be deleted; the last
  // holder of each number as its saver left it, with its own two lines and nothing else.
  int kept = 0;
  for (auto& [number, list] : holders) {
    SCOPED_TRACE("voucher " + number);
    std::sort(list.begin(), list.end(),
              [](const T_Voucher& a, const T_Voucher& b) { return a.saved_at < b.saved_at; });
    for (std::size_t i = 0; i + 1 < list.size(); ++i)
      EXPECT_TRUE(list[i].deleted && list[i].delete_started < list[i + 1].saved_at)
          << "number " << number << " acknowledged to two savers at once";
    const T_Voucher& vch = list.back();
    O_Flds key;
    key.Add_Text_Fld("TRANS_NO", number);
    O_Flds header;
    const T_Result read = Read_Rec(session_id(), kVchTable, &key, "", &header);
    const long long lines = Count(kLineTable, "TRANS_NO = \"" + number + "\"");
    if (vch.deleted) {
      EXPECT_NE(read, 0);
      EXPECT_EQ(lines, 0);
      continue;
    }
    ++kept;
    ASSERT_EQ(read, 0);
    EXPECT_EQ(Trim_Text(header.get_text("DESCR")), Descr(vch.saver, vch.seq, vch.updated));
    EXPECT_EQ(lines, 2);
    const long double amount = Amount(vch.saver, vch.seq, vch.updated);
    EXPECT_EQ(Count(kLineTable, "TRANS_NO = \"" + number + "\" And AMOUNT = " + Num2Text(amount)), 1);
    EXPECT_EQ(Count(kLineTable, "TRANS_NO = \"" + number + "\" And AMOUNT = " + Num2Text(-amount)), 1);
  }
  // Nothing stored that nobody was told about (a save answered as failed must not be there).
  EXPECT_EQ(Count(kVchTable), kept);
  EXPECT_EQ(Count(kLineTable), 2 * kept);
  // The savers drew one after the other: on a server under the table's numbering lock, one draw per
  // save at least; on SQLite under the file's write lock, which every unit of work takes at its start,
  // so no lock row was written (it would have cost every commit a page).
  O_Flds lock_key;
  lock_key.Add_Text_Fld("NUM_TABLE", Upper_Text(kVchTable));
  O_Flds lock_row;
  const T_Result lock_read = Read_Rec(session_id(), "S_AUTO_NUM_TBL", &lock_key, "", &lock_row);
  if (maria()) {
    ASSERT_EQ(lock_read, 0);
    EXPECT_GE(lock_row.get_num("DRAWS"), acknowledged);
  } else {
    EXPECT_NE(lock_read, 0) << "a lock row was written on SQLite";
  }
  std::cout << savers << " savers: " << acknowledged << " acknowledged, " << busy << " data busy\n";
}

INSTANTIATE_TEST_SUITE_P(Engines, Concurrent_Savers_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
