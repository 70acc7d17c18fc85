// Instance marker files: live processes keep theirs, a killed process's file is reclaimed by the
// next start, and a normal end leaves nothing behind.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "shell/instance_file.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

namespace fs = std::filesystem;

// A child process that takes a marker, reports its name through a pipe and lives until killed.
struct Child {
  pid_t pid = -1;
  std::string name;
};

Child Start_Holder(const std::string& folder) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    O_Instance_File marker;
    const std::string name = marker.Create(folder, "gl") == 0 ? marker.Name() : "FAILED";
    (void)!write(fds[1], name.c_str(), name.size());
    close(fds[1]);
    for (;;) pause();
  }
  close(fds[1]);
  char buf[64] = {};
  const ssize_t n = read(fds[0], buf, sizeof buf - 1);
  close(fds[0]);
  return Child{pid, n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string()};
}

void Kill(Child& c) {
  if (c.pid <= 0) return;
  kill(c.pid, SIGKILL);
  waitpid(c.pid, nullptr, 0);
  c.pid = -1;
}

class InstanceFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* out = std::getenv("ZYL_TEST_OUTPUT");
    folder_ = (fs::path(out ? out : "/tmp") / ("markers_" + std::to_string(getpid()))).string();
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    Kill(a_);
    Kill(b_);
    fs::remove_all(folder_);
  }
  std::string folder_;
  Child a_, b_;
};

TEST_F(InstanceFileTest, LiveProcessesKeepTheirMarkersAndAKilledOneIsReclaimed) {
  // A marker of another module left by a dead process goes too.
  std::ofstream(fs::path(folder_) / "T$AR00").put('\n');
  a_ = Start_Holder(folder_);
  b_ = Start_Holder(folder_);
  EXPECT_EQ(a_.name, "T$GL00");
  EXPECT_EQ(b_.name, "T$GL01");
  EXPECT_FALSE(fs::exists(fs::path(folder_) / "T$AR00"));
  EXPECT_TRUE(Instance_File_Live(folder_, "T$GL00"));
  EXPECT_TRUE(Instance_File_Live(folder_, "T$GL01"));

  {
    // Both live: a third process takes the next number and removes nothing.
    O_Instance_File third;
    ASSERT_EQ(third.Create(folder_, "GL"), 0);
    EXPECT_EQ(third.Name(), "T$GL02");
    EXPECT_EQ(Instance_Marker_Name(), "T$GL02");
  }
  // A normal end leaves no marker of its own.
  EXPECT_FALSE(fs::exists(fs::path(folder_) / "T$GL02"));
  EXPECT_EQ(Instance_Marker_Name(), "");

  // Killed, T$GL01 stays on disk but nobody holds it: the next start deletes and takes it.
  Kill(b_);
  EXPECT_TRUE(fs::exists(fs::path(folder_) / "T$GL01"));
  EXPECT_FALSE(Instance_File_Live(folder_, "T$GL01"));
  O_Instance_File next;
  ASSERT_EQ(next.Create(folder_, "GL"), 0);
  EXPECT_EQ(next.Name(), "T$GL01");
  EXPECT_TRUE(Instance_File_Live(folder_, "T$GL00"));
}

TEST_F(InstanceFileTest, AFolderThatCannotHoldMarkersIsAnError) {
  O_Instance_File marker;
  EXPECT_LT(marker.Create(folder_ + "/missing", "GL"), 0);
  EXPECT_FALSE(marker.Held());
}

}  // namespace
}  // namespace zyl
