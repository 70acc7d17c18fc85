// Trial balances read while other programs save vouchers on the same location, as separate processes
// (this test program started again, running only the child case below), on every engine. Each trial
// balance must finish within a time limit (a reader still inside one when the limit passes is stopped
// by its alarm, which fails the test) and must balance: a reader never sees part of a voucher.
// Every voucher a saver was told was saved is there afterwards.
//
// ZYL_SAVERS, ZYL_SAVES and ZYL_TB_LIMIT_S (seconds) change the number of savers, the vouchers each
// saves and the limit, for a longer run.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "database/connections.h"
#include "database/sessions.h"
#include "ledger/balances.h"
#include "ledger_fixture.h"
#include "tests/spawn_case.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

int Env_Int(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::atoi(text) : fallback;
}

constexpr int kAccounts = 8;

std::string Account(char group, int n) {
  return std::string(1, group) + "-01-001-" + (n < 10 ? "000" : "00") + std::to_string(n);
}

// What a child sends down the shared pipe (one write each, so the children's reports never mix).
struct Report {
  enum Kind : int { Save, Trial_Balance } kind;
  int child;
  T_Result result;  // the save's or the trial balance's answer
  int ms;           // a trial balance's time
  int balanced;     // its closing debits equal its closing credits
};

void Send(int fd, const Report& report) {
  ASSERT_EQ(write(fd, &report, sizeof report), static_cast<ssize_t>(sizeof report));
}

// The child: a saver or a reader, on the location the parent prepared.
class Readers_Beside_Savers_Child : public Ledger_Test {
 protected:
  void SetUp() override {}
  void TearDown() override {}
};

TEST_F(Readers_Beside_Savers_Child, Run) {
  const char* folder = std::getenv("ZYL_TB_FOLDER");
  const char* role = std::getenv("ZYL_TB_ROLE");
  if (folder == nullptr || role == nullptr) GTEST_SKIP() << "runs only as a child of TrialBalancesBesideSavers";
  const int fd = Env_Int("ZYL_TB_REPORT_FD", -1);
  const int child = Env_Int("ZYL_TB_CHILD", 0);
  Reset();
  Basic_Session_List().main_path = folder;
  Load_Engine_Choice_From(folder);
  Session_List().global_session()->path(folder);
  create_system_tables();
  create_gl_tables();
  Install_Dict_Lists();
  session().comp_id("001");
  ASSERT_EQ(Start_GL_Module(), 0);

  if (std::string(role) == "saver") {
    const int saves = Env_Int("ZYL_SAVES", 6);
    for (int seq = 0; seq < saves; ++seq) {
      const int n = 1 + (child + seq) % kAccounts;
      auto jv = New_JV(seq % 2 == 0 ? "01" : "02", "2024-" + std::string(seq % 12 < 9 ? "0" : "") +
                                                       std::to_string(1 + seq % 12) + "-15");
      Line(*jv, Account('1', n), 10 + seq, 0);
      Line(*jv, Account('2', n), 0, 10 + seq);
      Send(fd, {Report::Save, child, jv->Save_Voucher(), 0, 0});
    }
  } else {
    const int stop = Env_Int("ZYL_TB_STOP_FD", -1);
    const unsigned limit = static_cast<unsigned>(Env_Int("ZYL_TB_LIMIT_S", 20));
    for (;;) {
      // A trial balance still running when the limit passes ends this process.
      alarm(limit);
      const auto start = std::chrono::steady_clock::now();
      O_Data_Table tb;
      const T_Result result = Get_Trial_Balance_Table(session_id(), tb, "2024-01-01", "2024-12-31", LOGIC_FALSE);
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
      alarm(0);
      long double debit = 0, credit = 0;
      for (int r = 0; r < tb.Rows_Count(); ++r) {
        debit += tb.Get_Cell_AsNum("CLOSE_DEBIT", r);
        credit += tb.Get_Cell_AsNum("CLOSE_CREDIT", r);
      }
      Send(fd, {Report::Trial_Balance, child, result, static_cast<int>(ms.count()), debit == credit ? 1 : 0});
      // The parent closes its end of the stop pipe once the savers are done.
      pollfd done{stop, POLLIN, 0};
      if (poll(&done, 1, 0) > 0) break;
    }
  }
  Reset();
  Free_Session_List();
  platform::Connection::release_shared();
}

class Readers_Beside_Savers_Test : public Ledger_Test {
 protected:
  pid_t Start(const std::string& role, int child, int report_fd, int stop_fd) {
    const pid_t pid = test_support::Spawn_Test_Case(
        "Readers_Beside_Savers_Child.Run",
        {"ZYL_TB_FOLDER=" + location().folder(), "ZYL_TB_ROLE=" + role, "ZYL_TB_CHILD=" + std::to_string(child),
         "ZYL_TB_REPORT_FD=" + std::to_string(report_fd), "ZYL_TB_STOP_FD=" + std::to_string(stop_fd)});
    EXPECT_GT(pid, 0) << role;
    return pid;
  }
};

TEST_P(Readers_Beside_Savers_Test, TrialBalancesBesideSaversFinishInTimeAndBalance) {
  constexpr int kReaders = 2;
  constexpr int kSeeded = 20;
  const int savers = Env_Int("ZYL_SAVERS", 4);
  const int saves = Env_Int("ZYL_SAVES", 6);
  const int limit_s = Env_Int("ZYL_TB_LIMIT_S", 20);
  for (int n = 1; n <= kAccounts; ++n) {
    Add_Account(Account('1', n), "0");
    Add_Account(Account('2', n), "1");
  }
  for (int i = 0; i < kSeeded; ++i)
    Save_JV("01", "2024-02-10", Account('1', 1 + i % kAccounts), Account('2', 1 + i % kAccounts), 5 + i);

  // The children write their reports to one pipe and readers watch the other for its end; the
  // parent's own ends are not inherited.
  int report[2], stop[2];
  ASSERT_EQ(pipe2(report, O_CLOEXEC), 0);
  ASSERT_EQ(pipe2(stop, O_CLOEXEC), 0);
  ASSERT_EQ(fcntl(report[1], F_SETFD, 0), 0);
  ASSERT_EQ(fcntl(stop[0], F_SETFD, 0), 0);
  std::vector<Report> reports;
  std::vector<pid_t> readers;
  for (int r = 0; r < kReaders; ++r) readers.push_back(Start("reader", 100 + r, report[1], stop[0]));
  // The savers start once each reader has finished a first trial balance, so the readers are at work
  // while the savers save.
  bool readers_ready = true;
  for (std::set<int> started; readers_ready && static_cast<int>(started.size()) < kReaders;) {
    pollfd ready{report[0], POLLIN, 0};
    Report one{};
    readers_ready = poll(&ready, 1, (limit_s + 60) * 1000) > 0 &&
                    read(report[0], &one, sizeof one) == static_cast<ssize_t>(sizeof one);
    reports.push_back(one);
    started.insert(one.child);
  }
  if (!readers_ready) {
    for (pid_t pid : readers) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    FAIL() << "the readers did not answer a first trial balance";
  }
  std::vector<pid_t> saver_pids;
  for (int s = 0; s < savers; ++s) saver_pids.push_back(Start("saver", s, report[1], stop[0]));
  close(report[1]);
  close(stop[0]);
  // Reads every report until the last child has ended.
  std::thread drain([&] {
    Report one{};
    while (read(report[0], &one, sizeof one) == static_cast<ssize_t>(sizeof one)) reports.push_back(one);
  });
  for (pid_t pid : saver_pids) {
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a saver process failed";
  }
  close(stop[1]);
  for (pid_t pid : readers) {
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
      ADD_FAILURE() << "a trial balance took longer than " << limit_s << " s";
    else
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a reader process failed";
  }
  drain.join();
  close(report[0]);

  int acknowledged = 0, busy = 0, trial_balances = 0, longest = 0;
  for (const Report& r : reports) {
    if (r.kind == Report::Save) {
      if (r.result == 0)
        ++acknowledged;
      else if (r.result == DATA_BUSY)
        ++busy;
      else
        ADD_FAILURE() << "saver " << r.child << " was told " << r.result;
      continue;
    }
    ++trial_balances;
    longest = std::max(longest, r.ms);
    EXPECT_EQ(r.result, 0) << "reader " << r.child;
    EXPECT_TRUE(r.balanced) << "reader " << r.child << " read a trial balance that does not balance";
    EXPECT_LT(r.ms, limit_s * 1000) << "reader " << r.child;
  }
  EXPECT_EQ(acknowledged + busy, savers * saves);
  EXPECT_GT(trial_balances, kReaders);
  EXPECT_EQ(Count("JVR_HEADER_TBL"), kSeeded + acknowledged);
  std::cout << savers << " savers, " << acknowledged << " saved, " << busy << " data busy; " << trial_balances
            << " trial balances, the longest " << longest << " ms\n";
}

INSTANTIATE_TEST_SUITE_P(Engines, Readers_Beside_Savers_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger
