// The program as a user starts it: on a fresh machine it makes its embedded data location and prepares
// it; started again it finds it; pointed at a folder that is no data location it says so and stops.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Run_Result {
  int exit_code = -1;
  std::string output;
};

// Runs the program in the folder with the arguments (a fixed, code-written command line).
Run_Result Run_Program(const fs::path& folder, const std::string& arguments) {
  const std::string command =
      "cd '" + folder.string() + "' && '" + ZYLGL_PROGRAM + "' " + arguments + " 2>&1";
  Run_Result result;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) result.output += buffer;
  const int status = pclose(pipe);
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

class Program_Start_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(std::getenv("ZYL_TEST_OUTPUT")) / ("start_" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

TEST_F(Program_Start_Test, AFreshStartMakesAndPreparesTheEmbeddedLocation) {
  const Run_Result first = Run_Program(folder_, "");
  EXPECT_EQ(first.exit_code, 0) << first.output;
  EXPECT_NE(first.output.find("system tables are in place"), std::string::npos) << first.output;
  const fs::path cfg = folder_ / "data" / "ZYLINI.CFG";
  ASSERT_TRUE(fs::exists(cfg));
  EXPECT_TRUE(fs::exists(folder_ / "data" / "ZYLDATA.DB"));
  struct stat info {};
  ASSERT_EQ(stat(cfg.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);  // the connection file holds a (scrambled) password

  const Run_Result again = Run_Program(folder_, "");
  EXPECT_EQ(again.exit_code, 0) << again.output;
}

TEST_F(Program_Start_Test, TheDefaultAdministratorWithoutPasswordIsRefusedAndLeavesNoMarker) {
  // The start-up object makes administrator "001" with no usable password on a fresh location; the
  // command-line log-in refuses it until a password is set, and the process leaves no marker file.
  const Run_Result plain = Run_Program(folder_, "");
  EXPECT_EQ(plain.exit_code, 0) << plain.output;
  EXPECT_NE(plain.output.find("No user was given"), std::string::npos) << plain.output;
  const Run_Result run = Run_Program(folder_, "data \"''\" 001 - < /dev/null");
  EXPECT_EQ(run.exit_code, 1) << run.output;
  EXPECT_NE(run.output.find("-1073"), std::string::npos) << run.output;
  for (const auto& entry : fs::directory_iterator(folder_ / "data"))
    EXPECT_NE(entry.path().filename().string().rfind("T$", 0), 0u) << entry.path();
}

TEST_F(Program_Start_Test, AFolderWithoutConfigurationIsNoDataLocation) {
  fs::create_directories(folder_ / "empty");
  const Run_Result run = Run_Program(folder_, "empty");
  EXPECT_EQ(run.exit_code, 2) << run.output;
  EXPECT_NE(run.output.find("ZYLINI.CFG"), std::string::npos) << run.output;
  EXPECT_FALSE(fs::exists(folder_ / "empty" / "ZYLINI.CFG"));
}

}  // namespace
