// The program as a user starts it: on a fresh machine it makes its embedded data location and prepares
// it; started again it finds it; pointed at a folder that is no data location it says so and stops; a
// broken configuration is named with what is wrong with it; several first starts at once all succeed.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/error_log.h"

namespace ZYL_TEST_FILE {

namespace fs = std::filesystem;

struct Run_Result {
  int exit_code = -1;
  std::string output;
};

// The command that runs the program in the folder with the arguments (fixed, code-written texts).
std::string Program_Command(const fs::path& folder, const std::string& arguments) {
  return "cd '" + folder.string() + "' && '" + ZYLGL_PROGRAM + "' " + arguments + " 2>&1 </dev/null";
}

Run_Result Finish(FILE* pipe) {
  Run_Result result;
  if (pipe == nullptr) return result;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) result.output += buffer;
  const int status = pclose(pipe);
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

Run_Result Run_Program(const fs::path& folder, const std::string& arguments) {
  return Finish(popen(Program_Command(folder, arguments).c_str(), "r"));
}

void Write_File(const fs::path& file, const std::string& content) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << content;
}

// The entries of a data folder's error log: each opens with a frame line of stars.
int Log_Entries(const fs::path& folder) {
  std::ifstream in(folder / "ERRLog.Log");
  int entries = 0;
  for (std::string line; std::getline(in, line);) {
    if (line == std::string(zyl::Log_Frame_Width, '*')) ++entries;
  }
  return entries;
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
  const Run_Result first = Run_Program(folder_, "--prepare");
  EXPECT_EQ(first.exit_code, 0) << first.output;
  EXPECT_NE(first.output.find("system tables are in place"), std::string::npos) << first.output;
  const fs::path cfg = folder_ / "data" / "ZYLINI.CFG";
  ASSERT_TRUE(fs::exists(cfg));
  EXPECT_TRUE(fs::exists(folder_ / "data" / "ZYLDATA.DB"));
  struct stat info {};
  ASSERT_EQ(stat(cfg.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);  // the connection file holds a (scrambled) password

  const Run_Result again = Run_Program(folder_, "--prepare");
  EXPECT_EQ(again.exit_code, 0) << again.output;
}

// A location elsewhere than ./data is made the same way, by naming its folder to --prepare; a window
// start on a folder that holds none still makes nothing.
TEST_F(Program_Start_Test, PrepareMakesALocationInTheFolderItNames) {
  const Run_Result made = Run_Program(folder_, "--prepare books/2024");
  EXPECT_EQ(made.exit_code, 0) << made.output;
  EXPECT_NE(made.output.find("system tables are in place"), std::string::npos) << made.output;
  EXPECT_TRUE(fs::exists(folder_ / "books" / "2024" / "ZYLINI.CFG"));
  EXPECT_TRUE(fs::exists(folder_ / "books" / "2024" / "ZYLDATA.DB"));
  EXPECT_FALSE(fs::exists(folder_ / "data"));
  const Run_Result again = Run_Program(folder_, "--prepare books/2024");
  EXPECT_EQ(again.exit_code, 0) << again.output;
}

TEST_F(Program_Start_Test, TheDefaultAdministratorWithoutPasswordIsRefusedAndLeavesNoMarker) {
  // The start-up object makes administrator "001" with no usable password on a fresh location; the
  // command-line log-in refuses it until a password is set, and the process leaves no marker file.
  const Run_Result plain = Run_Program(folder_, "--prepare");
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
  // The answer says how a location is made there.
  EXPECT_NE(run.output.find("run once: zylgl --prepare \"" + (folder_ / "empty").string() + "\""), std::string::npos)
      << run.output;
  EXPECT_FALSE(fs::exists(folder_ / "empty" / "ZYLINI.CFG"));
}

// A data location on a PostgreSQL server (an ODBC data source of its own kind): the program makes no
// table there and keeps no ledger there, so the connection is refused with a message naming the server,
// before anything is written. On the test run's throw-away server (scripts/test-postgres.sh).
TEST_F(Program_Start_Test, ALocationOnAPostgreSQLServerIsRefusedAtConnectionNamed) {
  const char* env = std::getenv("ZYL_TEST_POSTGRES");
  if (env == nullptr || *env == '\0') GTEST_SKIP() << "no test PostgreSQL server (scripts/test-postgres.sh)";
  std::string server, port, database, user;
  std::string rest = env;
  while (!rest.empty()) {
    const std::size_t end = rest.find(';');
    const std::string part = rest.substr(0, end);
    rest = end == std::string::npos ? "" : rest.substr(end + 1);
    const std::size_t eq = part.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = part.substr(0, eq), value = part.substr(eq + 1);
    (key == "SERVER" ? server : key == "PORT" ? port : key == "DATABASE" ? database : user) = value;
  }
  Write_File(folder_ / "odbc.ini", "[PGSQL]\nDriver=PostgreSQL Unicode\nServername=" + server + "\nPort=" + port +
                                       "\nDatabase=" + database + "\n");
  Write_File(folder_ / "pg" / "ZYLINI.CFG",
             "[MAIN]\nSERVER=" + server + "\nDATABASE=" + database + "\nDRIVER=PGSQL\nUSER=" + user + "\nPASSWORD=\n");
  const std::string command = "cd '" + folder_.string() + "' && ODBCINI='" + (folder_ / "odbc.ini").string() + "' '" +
                              ZYLGL_PROGRAM + "' --prepare pg 2>&1 </dev/null";
  const Run_Result run = Finish(popen(command.c_str(), "r"));
  EXPECT_EQ(run.exit_code, 1) << run.output;
  EXPECT_NE(run.output.find("reaches a PostgreSQL"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("cannot keep a ledger"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("Schema statement failed"), std::string::npos) << run.output;
}

TEST_F(Program_Start_Test, HelpAndVersionAreAnsweredNotTakenForADataPath) {
  for (const char* option : {"--help", "-h"}) {
    const Run_Result run = Run_Program(folder_, option);
    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_NE(run.output.find("Usage: zylgl [--prepare] [DATA_PATH"), std::string::npos) << run.output;
  }
  for (const char* option : {"--version", "-V"}) {
    const Run_Result run = Run_Program(folder_, option);
    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_EQ(run.output.rfind("General ledger ", 0), 0u) << run.output;
  }
  EXPECT_TRUE(fs::is_empty(folder_)) << "no data location was made";
}

// Each broken configuration is named: which file, what is wrong, and where the log is; the log holds
// one entry for the one failure.
TEST_F(Program_Start_Test, ABrokenConfigurationIsNamedWithWhatIsWrongAndLoggedOnce) {
  struct Case {
    const char* name;
    std::string cfg;       // the connection file's content
    std::string db;        // the embedded database file's content, when there is one
    const char* names;     // the file or server the message names
    const char* expected;  // what the message says is wrong
  };
  const std::string sqlite = "[MAIN]\nSERVER=LOCAL\nDATABASE=.\\ZYLDATA.DB\nDRIVER=SQLITE\n";
  const std::vector<Case> cases = {
      {"empty", "", "", "ZYLINI.CFG", "is empty"},
      {"garbled", std::string("\x01\x7f garbage \xfe\n", 14), "", "ZYLINI.CFG", "has no MAIN section"},
      {"no_driver", "[MAIN]\nSERVER=LOCAL\nDATABASE=x\n", "", "ZYLINI.CFG", "names no DRIVER"},
      {"unknown_driver", "[MAIN]\nSERVER=LOCAL\nDATABASE=x\nDRIVER=NOSUCHENGINE\n", "", "ZYLINI.CFG",
       "unknown driver \"NOSUCHENGINE\""},
      {"not_a_database", sqlite, "this is a text file, not a database\n", "ZYLDATA.DB", "is not a database"},
      // Nothing listens on port 1: one attempt, a few seconds at most.
      {"unreachable", "[MAIN]\nSERVER=127.0.0.1:1\nDATABASE=zyl\nDRIVER=MYSQL\nUSER=zyl\n", "",
       "127.0.0.1", "was not reachable or refused the connection"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path location = folder_ / c.name;
    Write_File(location / "ZYLINI.CFG", c.cfg);
    if (!c.db.empty()) Write_File(location / "ZYLDATA.DB", c.db);
    const auto start = std::chrono::steady_clock::now();
    const Run_Result run = Run_Program(folder_, c.name);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(run.exit_code, 1) << run.output;
    EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(c.names), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("The error log is \"" + (location / "ERRLog.Log").string() + "\""),
              std::string::npos)
        << run.output;
    EXPECT_EQ(Log_Entries(location), 1);
    EXPECT_LT(seconds, 30.0);
  }
}

TEST_F(Program_Start_Test, ADataFolderThatCannotBeReadIsNamedNotThrown) {
  // A folder that cannot be looked into: a link to itself (unreadable folders stop only other
  // users, and the tests may run as the superuser).
  fs::create_symlink("looping", folder_ / "looping");
  const Run_Result run = Run_Program(folder_, "looping");
  EXPECT_EQ(run.exit_code, 1) << run.output;
  EXPECT_NE(run.output.find("cannot be read"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("looping"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("filesystem_error"), std::string::npos) << run.output;
}

// Six first starts at the same moment on one fresh location: each prepares it, none fails because
// another has just made a table.
TEST_F(Program_Start_Test, SimultaneousFirstStartsOnAFreshLocationAllSucceed) {
  Write_File(folder_ / "shared" / "ZYLINI.CFG", "[MAIN]\nSERVER=LOCAL\nDATABASE=.\\ZYLDATA.DB\nDRIVER=SQLITE\n");
  std::vector<FILE*> runs;
  for (int i = 0; i < 6; ++i) runs.push_back(popen(Program_Command(folder_, "--prepare shared").c_str(), "r"));
  for (FILE* pipe : runs) {
    const Run_Result run = Finish(pipe);
    EXPECT_EQ(run.exit_code, 0) << run.output;
  }
  EXPECT_EQ(Log_Entries(folder_ / "shared"), 0);
}

// "-" reads the password from standard input; from a terminal the program asks for it and does not
// echo what is typed.
TEST_F(Program_Start_Test, APasswordReadFromATerminalIsAskedForAndNotEchoed) {
  Write_File(folder_ / "data" / "ZYLINI.CFG", "[MAIN]\nSERVER=LOCAL\nDATABASE=.\\ZYLDATA.DB\nDRIVER=SQLITE\n");
  int terminal = -1;
  const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (chdir(folder_.c_str()) != 0) _exit(127);
    execl(ZYLGL_PROGRAM, ZYLGL_PROGRAM, "data", "''", "001", "-", static_cast<char*>(nullptr));
    _exit(127);
  }
  // Reads what the terminal shows until `until` appears or the program ends.
  std::string shown;
  const auto read_until = [&](const std::string& until) {
    char buffer[256];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (shown.find(until) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
      pollfd p{terminal, POLLIN, 0};
      if (poll(&p, 1, 200) <= 0) continue;
      const ssize_t n = read(terminal, buffer, sizeof buffer);
      if (n <= 0) break;
      shown.append(buffer, static_cast<size_t>(n));
    }
  };
  read_until("Password: ");
  EXPECT_NE(shown.find("Password: "), std::string::npos) << shown;
  const std::string secret = "s3cret-typed\n";
  ASSERT_EQ(write(terminal, secret.data(), secret.size()), static_cast<ssize_t>(secret.size()));
  // The log-in then goes on with the password typed: the fresh location's administrator has none
  // that could match yet, so it is refused (-1073).
  read_until("-1073");
  int status = 0;
  pid_t ended = 0;
  for (int i = 0; i < 300 && (ended = waitpid(child, &status, WNOHANG)) == 0; ++i) usleep(100000);
  if (ended == 0) {
    // Still waiting after half a minute: the password never reached it.
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  close(terminal);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << shown;
  EXPECT_NE(shown.find("-1073"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("s3cret-typed"), std::string::npos) << "the typed password was echoed:\n" << shown;
}

}  // namespace
