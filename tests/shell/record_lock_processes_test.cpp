// Record-in-use locks between real program instances: separate processes on one data location (a
// SQLite file, a MariaDB database), each started as the program's start-up starts an instance. The
// second user is refused while the first holds the record; a killed holder's lock is stale and is
// taken over by a live instance, and a normal end leaves no rows.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "../database/db_fixture.h"
#include "database/fields.h"
#include "database/query.h"
#include "database/records.h"
#include "database/schema.h"
#include "database/system_tables.h"
#include "forms/record_locks.h"

extern char** environ;

namespace zyl::ZYL_TEST_FILE {
namespace {

// One zyl_lock_holder process with a pipe to its input and one from its output.
class Holder {
 public:
  Holder(const std::string& folder, const std::string& user) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
    std::vector<std::string> args{ZYL_LOCK_HOLDER, folder, "GL", user, "ZT_DOC", "000001"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, ZYL_LOCK_HOLDER, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    to_ = in[1];
    from_ = out[0];
  }
  ~Holder() {
    if (pid_ > 0) Kill();
    if (to_ >= 0) close(to_);
    if (from_ >= 0) close(from_);
  }
  bool started() const { return pid_ > 0; }

  // The next line of its output; "timeout" when none comes within 30 s.
  std::string Read_Line() {
    std::string line;
    for (;;) {
      if (const auto nl = buffer_.find('\n'); nl != std::string::npos) {
        line = buffer_.substr(0, nl);
        buffer_.erase(0, nl + 1);
        return line;
      }
      pollfd p{from_, POLLIN, 0};
      if (poll(&p, 1, 30000) <= 0) return "timeout";
      char chunk[256];
      const ssize_t n = read(from_, chunk, sizeof chunk);
      if (n <= 0) return "closed";
      buffer_.append(chunk, static_cast<std::size_t>(n));
    }
  }
  std::string Ask(const std::string& command) {
    const std::string line = command + "\n";
    if (write(to_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return "unwritten";
    return Read_Line();
  }
  // Dies at once: no release, no clean-up of its own.
  void Kill() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  // Ends its input and answers its exit status (0 for a clean end without sanitizer reports).
  int Finish() {
    close(to_);
    to_ = -1;
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

 private:
  pid_t pid_ = -1;
  int to_ = -1, from_ = -1;
  std::string buffer_;
};

class Record_Lock_Processes_Test : public test_db::Db_Test {
 protected:
  void SetUp() override {
    Db_Test::SetUp();
    if (IsSkipped()) return;
    create_system_tables();
    test_db::Forget_Table_Answers();
    ASSERT_EQ(Prepare_Data_Location(session_id()), 0);
  }
  // The lock rows as "instance user" texts.
  std::vector<std::string> Lock_Rows() {
    std::vector<std::string> rows;
    O_Query q;
    if (Select_Rows(session_id(), CONCURENCY_TBL, "", q, false, false, "", "A.*", {}) == 0)
      for (; q.not_eof(); q.Next()) rows.push_back(q.AsText("INSTANCEID") + " " + q.AsText("USER_ID"));
    return rows;
  }
};

TEST_P(Record_Lock_Processes_Test, ASecondInstanceIsRefusedAndAKilledHoldersLockIsTakenOver) {
  const std::string folder = location().folder();
  Holder first(folder, "SAM");
  ASSERT_TRUE(first.started());
  ASSERT_EQ(first.Read_Line(), "take 0 T$GL00");
  EXPECT_EQ(Lock_Rows(), std::vector<std::string>{"T$GL00 SAM"});

  // Another user in another process: refused while the first lives.
  Holder second(folder, "ALI");
  ASSERT_TRUE(second.started());
  ASSERT_EQ(second.Read_Line(), "take -1160 T$GL01");
  EXPECT_EQ(second.Ask("take"), "take -1160 T$GL01");

  // The first dies without releasing: its row stays, but no live process holds its marker, so the
  // second takes the record over.
  first.Kill();
  EXPECT_EQ(Lock_Rows(), std::vector<std::string>{"T$GL00 SAM"});
  EXPECT_EQ(second.Ask("take"), "take 0 T$GL01");
  EXPECT_EQ(Lock_Rows(), std::vector<std::string>{"T$GL01 ALI"});

  // A third instance (the dead one's marker name is free again) is refused by the live holder.
  Holder third(folder, "SAM");
  ASSERT_EQ(third.Read_Line(), "take -1160 T$GL00");
  EXPECT_EQ(third.Finish(), 0);

  // The holder releases and ends cleanly: no rows are left.
  EXPECT_EQ(second.Ask("release"), "release 0 T$GL01");
  EXPECT_EQ(second.Finish(), 0);
  EXPECT_TRUE(Lock_Rows().empty());
}

TEST_P(Record_Lock_Processes_Test, AStartingInstanceClearsTheRowsOfKilledOnes) {
  const std::string folder = location().folder();
  Holder first(folder, "SAM");
  ASSERT_EQ(first.Read_Line(), "take 0 T$GL00");
  first.Kill();
  // The next instance's start clears the dead one's row before it takes the record itself.
  Holder next(folder, "ALI");
  ASSERT_EQ(next.Read_Line(), "take 0 T$GL00");
  EXPECT_EQ(Lock_Rows(), std::vector<std::string>{"T$GL00 ALI"});
  EXPECT_EQ(next.Finish(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, Record_Lock_Processes_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
