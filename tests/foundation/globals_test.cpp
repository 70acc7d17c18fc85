/*
 * Exercises the state that lives as long as the process: silent modes, the main data record, the
 * trace, module lists, the command line, unique ids and the registry of live fields. Since one
 * test's changes are visible to the next, tests drain, restore or reset what they touch, or
 * measure against a count taken at the start. Two fixtures put the command line and the id clock
 * back after each test. The shut-down test at the end clears the globals and expects no field left
 * registered by the tests before it.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "foundation/globals.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

TEST(SilentMode, StackOfModes) {
  // Drains modes an earlier test may have left. Popping an empty stack changes nothing, so surplus
  // rounds do no harm.
  for (int i = 0; i < 64; ++i) Pop_Silent_Mode();
  ASSERT_EQ(Get_Silent_Mode(), '0');
  // Pushes and pops both return the mode in force before the call: the first push returns '0'
  // while switching to '1', and the first pop returns '0' while bringing '1' back.
  EXPECT_EQ(Push_Silent_On(), '0');
  EXPECT_EQ(Push_Silent_Mode('0'), '1');
  EXPECT_EQ(Get_Silent_Mode(), '0');
  EXPECT_EQ(Pop_Silent_Mode(), '0');
  EXPECT_EQ(Get_Silent_Mode(), '1');
  EXPECT_EQ(Pop_Silent_On(), '1');
  EXPECT_EQ(Get_Silent_Mode(), '0');
  EXPECT_EQ(Pop_Silent_Mode(), '0');  // a pop on an empty stack changes nothing
  EXPECT_EQ(Get_Silent_Mode(), '0');
}

TEST(MainData, DefaultsVersionAndLookups) {
  // This is a reference to the one shared record, so the security list is saved and put back and
  // the key procedure is cleared at the end.
  T_Main_Data& d = O_Main_Data();
  EXPECT_EQ(d.Version_No(), "20250109");
  EXPECT_EQ(d.Date_Type, T_Date_Type::GREGORIAN);
  EXPECT_TRUE(d.single_session);

  const T_Strings saved = d.User_Dict_Security;
  d.User_Dict_Security = {"ACC", "cc"};
  // Ids match without regard to case, and a blank id counts as empty.
  EXPECT_EQ(d.Dict_is_Secured("", "acc"), '1');
  EXPECT_EQ(d.Dict_is_Secured("CC", ""), '1');
  EXPECT_EQ(d.Dict_is_Secured("PRJ", "ACC"), '0');  // the first non-empty id decides
  EXPECT_EQ(d.Dict_is_Secured(" ", ""), '0');
  d.User_Dict_Security = saved;

  int ran = 0;
  // The lambda refers to a local variable, so leaving it in the shared record after the test would
  // leave a dangling reference.
  d.Process_Key_Procedure_02 = [&ran] { ++ran; };
  EXPECT_EQ(d.Do_Process_Key_Procedure(2), '1');
  EXPECT_EQ(d.Do_Process_Key_Procedure(1), '0');
  EXPECT_EQ(d.Do_Process_Key_Procedure(4), '0');
  EXPECT_EQ(ran, 1);
  d.Process_Key_Procedure_02 = nullptr;
}

TEST(MainData, PasswordIsHandedOverOnce) {
  T_Main_Data& d = O_Main_Data();
  d.Give_Password("s3cret");
  EXPECT_TRUE(d.Password_Given());
  EXPECT_EQ(d.Take_Password(), "s3cret");
  EXPECT_EQ(d.Take_Password(), "");
  // Taking the password removes its text but not the mark that one was given; only Forget_Password
  // resets that mark here.
  EXPECT_TRUE(d.Password_Given());
  d.Forget_Password();
  EXPECT_FALSE(d.Password_Given());
}

TEST(Trace, LinesCarryTheTime) {
  Start_Trace("fire form JVR_FORM");
  Add_Trace("form is showed  JVR_FORM");
  const T_Strings& t = Get_Trace_List();
  ASSERT_EQ(t.size(), 2u);
  // The time fills the first eight characters and varies from run to run, so only its first colon
  // and the text after it are checked.
  EXPECT_EQ(t[0].substr(8), "  --  fire form JVR_FORM");
  EXPECT_EQ(t[0][2], ':');
  Start_Trace("again");
  EXPECT_EQ(Get_Trace_List().size(), 1u);
}

TEST(ModuleLists, StartedModulesMustBeSuiteModules) {
  // Each add returns whether the entry was accepted, and a repeat is refused. GL must be a suite
  // module before it can be started, while AR can be linked without being added to the suite here.
  // The first line also relies on no earlier test having added GL.
  EXPECT_TRUE(Add_Suite_Module("GL"));
  EXPECT_FALSE(Add_Suite_Module("GL"));
  EXPECT_FALSE(Add_Started_Module("ZZ"));
  EXPECT_TRUE(Add_Started_Module("GL"));
  EXPECT_TRUE(Add_Linked_Module("AR"));
  EXPECT_FALSE(Add_Linked_Module("AR"));
  O_Main_Data().main_module_id = "GL";
  EXPECT_EQ(Get_Main_Module_Id(), "GL");
}

class CommandLine : public ::testing::Test {
 protected:
  void TearDown() override {
    // The variable goes first, because Set_Command_Line reads it and would carry the password over
    // into the next test.
    unsetenv("ZYL_PASSWORD");
    Set_Command_Line(std::vector<std::string>{"prog"});
  }
};

TEST_F(CommandLine, AutomationMarkerShiftsPositions) {
  // With the marker at index 1, the path is read from index 2 and the rest follow one place later.
  // Two quote characters stand for an empty argument: in the password place that is a given but
  // empty password, in the user place an empty user id.
  Set_Command_Line({"prog", "-Embedding", "/data/co1", "01", "admin", "''"});
  EXPECT_EQ(Cmd_Line_Path(), "/data/co1");
  EXPECT_EQ(Cmd_Line_Comp_Id(), "01");
  EXPECT_EQ(Cmd_Line_User_Id(), "admin");
  EXPECT_TRUE(Cmd_Line_Password_Given());
  EXPECT_EQ(Cmd_Line_Password(), "");

  Set_Command_Line({"prog", "/data/co2", "02", "''"});
  EXPECT_EQ(Cmd_Line_User_Id(), "");
  EXPECT_FALSE(Cmd_Line_Password_Given());
  Set_Command_Line({"prog"});
  EXPECT_EQ(Cmd_Line_Path(), "");
  EXPECT_EQ(Cmd_Line_Comp_Id(), "");
}

TEST_F(CommandLine, PositionalPasswordIsTakenOnceAndBlankedInArgv) {
  // Writable arrays are needed here, as blanking the password changes the characters that argv
  // points to.
  char a0[] = "prog", a1[] = "/d", a2[] = "01", a3[] = "001", a4[] = "pw1";
  char* argv[] = {a0, a1, a2, a3, a4, nullptr};
  Set_Command_Line(5, argv);
  EXPECT_EQ(std::string(argv[4]), "");  // gone from the process's own argument memory
  EXPECT_EQ(Cmd_Line_User_Id(), "001");
  EXPECT_EQ(Cmd_Line_Password(), "pw1");
  // Here taking the password also ends its given state, unlike Password_Given of the main data
  // record.
  EXPECT_FALSE(Cmd_Line_Password_Given());
  EXPECT_EQ(Cmd_Line_Password(), "");
}

TEST_F(CommandLine, PasswordFromTheEnvironmentLeavesTheEnvironment) {
  setenv("ZYL_PASSWORD", "from env", 1);
  Set_Command_Line({"prog", "/d", "01", "001"});
  EXPECT_EQ(std::getenv("ZYL_PASSWORD"), nullptr);
  EXPECT_EQ(Cmd_Line_Password(), "from env");

  // The variable is removed even when the positional password wins, so processes started later do
  // not inherit it.
  setenv("ZYL_PASSWORD", "ignored", 1);
  Set_Command_Line({"prog", "/d", "01", "001", "positional"});
  EXPECT_EQ(std::getenv("ZYL_PASSWORD"), nullptr);
  EXPECT_EQ(Cmd_Line_Password(), "positional");
}

TEST_F(CommandLine, DashReadsThePasswordFromStandardInput) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  // Standard input is swapped for the pipe and put back from this duplicate. The write end is
  // closed before reading, so the reader meets the end of the data instead of waiting. Of the nine
  // bytes written, the line feed is not part of the password.
  const int saved_stdin = dup(0);
  ASSERT_EQ(write(fds[1], "piped pw\n", 9), 9);
  close(fds[1]);
  dup2(fds[0], 0);
  close(fds[0]);
  // The dash is resolved inside this call: the password is fetched only after the real standard
  // input is back.
  Set_Command_Line({"prog", "/d", "01", "001", "-"});
  dup2(saved_stdin, 0);
  close(saved_stdin);
  // Reading to the end of the pipe can leave cin with its end-of-file flag set, which would make
  // later reads fail.
  std::cin.clear();
  EXPECT_EQ(Cmd_Line_Password(), "piped pw");
}

TEST(ProgramPath, FolderEndsWithASlash) {
  const std::string path = Program_Path();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.back(), '/');
  EXPECT_FALSE(Program_File_Name().empty());
}

// Holds the id clock at one instant, so ids made in a test differ only by the counter or the
// process part. The instant is captured by value because the lambda outlives SetUp. TearDown drops
// the clock, which matters for the test whose clock refers to a local variable.
class UniqueIds : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto fixed = std::chrono::system_clock::now();
    Set_Unique_Id_Clock([fixed] { return fixed; });
  }
  void TearDown() override { Set_Unique_Id_Clock(nullptr); }
};

TEST_F(UniqueIds, SameMillisecondDiffersByTheCounterWhichWrapsAfter999) {
  const std::string first = Unique_Time_Text();
  ASSERT_EQ(first.size(), 11u);
  std::set<std::string> seen{first};
  // The first nine characters hold day and time, the last two the counter. With the id made above,
  // the loop brings the total to 1000, one for each counter value.
  for (int i = 1; i < 1000; ++i) {
    const std::string id = Unique_Time_Text();
    EXPECT_EQ(id.substr(0, 9), first.substr(0, 9));
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 1000u);
  EXPECT_EQ(Unique_Time_Text(), first);  // the 1001st call reuses the counter value
}

TEST_F(UniqueIds, TheTimePartFollowsTheClockToTheMillisecondAndTheDay) {
  // The day and time part is written once per millisecond and kept: a clock that moves on, by a
  // millisecond or by exactly a day (same time of day), must still change it.
  auto now = std::chrono::system_clock::now();
  // Captured by reference, so each change of now below is seen by the next call.
  Set_Unique_Id_Clock([&now] { return now; });
  const std::string first = Unique_Time_Text();
  now += std::chrono::milliseconds(1);
  const std::string next_ms = Unique_Time_Text();
  now += std::chrono::hours(24);
  const std::string next_day = Unique_Time_Text();
  now -= std::chrono::hours(24);
  const std::string back = Unique_Time_Text();
  EXPECT_EQ(next_ms.substr(0, 3), first.substr(0, 3));  // same day
  EXPECT_NE(next_ms.substr(3, 6), first.substr(3, 6));  // another millisecond
  EXPECT_NE(next_day.substr(0, 3), next_ms.substr(0, 3));
  EXPECT_EQ(next_day.substr(3, 6), next_ms.substr(3, 6));  // the same time of day
  // The counter has moved on meanwhile, so only the nine day and time characters can be equal.
  EXPECT_EQ(back.substr(0, 9), next_ms.substr(0, 9));
}

TEST_F(UniqueIds, ProcessesNeverShareAnId) {
  // Parent and child share the clock (fixed) and the counter (inherited by fork): only the process
  // part can tell their ids apart, though the parent made one before the fork.
  (void)New_Unique_Id();
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const std::string id = New_Unique_Id();
    const ssize_t n = write(fds[1], id.data(), id.size());
    // Ends the child at once, without running exit handlers or flushing output buffers copied from
    // the parent, so only the parent reports results.
    _exit(n == static_cast<ssize_t>(id.size()) ? 0 : 1);
  }
  // Parent and child each make exactly one id after the fork, which is why the counter part
  // agrees.
  const std::string mine = New_Unique_Id();
  // If the parent kept its write end open, a child that died before writing would leave the read
  // below waiting forever.
  close(fds[1]);
  char buf[64];
  const ssize_t n = read(fds[0], buf, sizeof buf);
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_GT(n, 0);
  const std::string theirs(buf, static_cast<std::size_t>(n));
  // Eleven characters of time and counter plus five for the process.
  EXPECT_EQ(mine.size(), 16u);
  EXPECT_EQ(theirs.substr(0, 11), mine.substr(0, 11));  // same time and counter
  EXPECT_NE(theirs, mine);
}

TEST_F(UniqueIds, PrefixedAndSessionIds) {
  EXPECT_EQ(New_Session_Id().substr(0, 1), "S");
  EXPECT_EQ(New_Session_Id().size(), 17u);
  // 71 = 1*36 + 35, and 35 is written as Z.
  EXPECT_EQ(New_Unique_Id_With("71").substr(0, 2), "1Z");         // digits go to base 36
  EXPECT_EQ(New_Unique_Id_With("ABCDEFG").substr(0, 4), "DEFG");  // last four characters
  EXPECT_EQ(New_Unique_Id_With("AB").substr(0, 2), "AB");
}

// Thousands of fields registered and removed in a scrambled order: the registry knows exactly the
// ones still alive after every step (removal moves entries within the list). Every other object
// keeps its place in the registry (a slot, as a field does), the others are looked for.
TEST(LiveFields, RegistryKnowsExactlyTheLiveOnes) {
  // Both vectors get their full size here and never grow, since the registry works with the
  // addresses of their elements.
  std::vector<O_Plain_Object> objects(6000);
  std::vector<std::size_t> slots(objects.size(), O_Live_Flds::kNot_Live);
  const auto slot_of = [&](std::size_t k) { return k % 2 == 0 ? &slots[k] : nullptr; };
  std::vector<bool> live(objects.size(), false);
  const int before = Live_Fld_Registry().count();
  int alive = 0;
  std::uint32_t seed = 5;
  for (int step = 0; step < 40000; ++step) {
    // A fixed seed and wrapping unsigned arithmetic give the same sequence on every run. The low
    // eight bits are dropped because they repeat after short periods in such a generator.
    seed = seed * 1103515245u + 12345u;
    const std::size_t i = (seed >> 8) % objects.size();
    if (live[i]) {
      Unregister_Fld(&objects[i], slot_of(i));
      --alive;
    } else {
      Register_Fld(&objects[i], slot_of(i));
      ++alive;
    }
    live[i] = !live[i];
    // Looking up all 6000 objects is costly, so it is done ten times over the run instead of at
    // each step.
    if (step % 4000 == 3999) {
      ASSERT_EQ(Live_Fld_Registry().count(), before + alive) << "step " << step;
      for (std::size_t k = 0; k < objects.size(); ++k)
        ASSERT_EQ(Live_Fld_Registry().contains(&objects[k]), live[k]) << "step " << step << ", object " << k;
    }
  }
  for (std::size_t k = 0; k < objects.size(); ++k)
    if (live[k]) Unregister_Fld(&objects[k], slot_of(k));
  EXPECT_EQ(Live_Fld_Registry().count(), before);
  for (std::size_t k = 0; k < objects.size(); k += 2) EXPECT_EQ(slots[k], O_Live_Flds::kNot_Live);
}

TEST(Shutdown, FreesRegisteredFieldsAndClearsState) {
  // Registers itself when built and unregisters before giving up its buffer. The overriding
  // destructor means that deletion through the base type frees the buffer too.
  struct Field : O_Plain_Object {
    Field() : buffer(new char[32]) { Register_Fld(this); }
    ~Field() override {
      Unregister_Fld(this);
      delete[] buffer;
    }
    char* buffer;
  };
  // Nothing in the test frees these: LeakSanitizer reports them unless the shut-down does.
  new Field;
  new Field;
  {
    Field scoped;  // registered and unregistered by its own lifetime
  }
  // Exact and without a starting count: a field left registered by an earlier test would fail
  // here.
  EXPECT_EQ(Live_Fld_Registry().count(), 2);
  Current_Session_Id() = "S123";
  Push_Silent_On();
  // Deleting a field runs its destructor, which calls Unregister_Fld, so the registry changes
  // while the shut-down is still at work.
  Shutdown_Globals();
  EXPECT_EQ(Live_Fld_Registry().count(), 0);
  EXPECT_EQ(Current_Session_Id(), "");
  EXPECT_EQ(Get_Silent_Mode(), '0');
  EXPECT_TRUE(Suite_Modules().empty());
}

}  // namespace
}  // namespace zyl
