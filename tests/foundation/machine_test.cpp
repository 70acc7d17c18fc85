/*
 * Checks the machine helpers by what they return: names, hex text, the keyboard layout last
 * requested, argument lists and folder listings. Argument lists are compared as vectors, one
 * element per argument, so quoting and splitting are checked without starting a process. One test
 * does start programs and reads the result as a number, where above 32 means started. The listing
 * test first builds its own folder on disk through Test_Folder.
 */
#include "foundation/machine.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace zyl::ZYL_TEST_FILE {
namespace {

using Args = std::vector<std::string>;

TEST(MachineTest, NamesOfMachineAndUser) {
  EXPECT_FALSE(Get_Computer_Name().empty());
  std::string user = Get_Windows_User();
  ASSERT_FALSE(user.empty());
  // The expected name comes from the account entry of the effective user id, not from an
  // environment variable. getpwuid gives null for an id without an entry, so the assertion below
  // must come before the dereference.
  const passwd* entry = getpwuid(geteuid());
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(user, entry->pw_name);
}

TEST(MachineTest, Byte2Hex) {
  EXPECT_EQ(Byte2Hex(0), "00");
  EXPECT_EQ(Byte2Hex(9), "09");
  EXPECT_EQ(Byte2Hex(0x1A), "1A");
  EXPECT_EQ(Byte2Hex(255), "FF");
}

TEST(MachineTest, KeyboardLayoutFollowsTheLanguageDirection) {
  struct Case {
    T_Language language;
    std::string layout;
  };
  for (const Case& c : std::vector<Case>{{T_Language::ARABIC, "00000401"},
                                         {T_Language::LATIN, "00000409"},
                                         {T_Language::LANG_02, "00000409"}}) {
    Set_Keyboard_For_Lang(c.language);
    EXPECT_EQ(Requested_Keyboard_Layout(), c.layout);
  }

  // The steps below depend on each other. Arabic is the known start, so a call that changes
  // nothing is told apart from one that asks for Latin again.
  Set_Keyboard_Lang(T_Language::ARABIC);
  Switch_Form_Keyboard(T_Language::LATIN, false);  // changes nothing
  EXPECT_EQ(Requested_Keyboard_Layout(), "00000401");
  Switch_Form_Keyboard(T_Language::ARABIC, false);
  EXPECT_EQ(Requested_Keyboard_Layout(), "00000409");
  Switch_Form_Keyboard(T_Language::ARABIC, true);
  EXPECT_EQ(Requested_Keyboard_Layout(), "00000401");
  Set_Latin_Keyboard();
  EXPECT_EQ(Requested_Keyboard_Layout(), "00000409");
}

TEST(MachineTest, OpenArgumentsNeverReadAsCommands) {
  EXPECT_EQ(Shell_Open_Arguments("/data/My Report.pdf"), (Args{"xdg-open", "/data/My Report.pdf"}));
  // Blanks and the semicolon stay inside one element, so the text remains a single argument.
  EXPECT_EQ(Shell_Open_Arguments("https://example.org/?q=a;rm -rf ~"),
            (Args{"xdg-open", "https://example.org/?q=a;rm -rf ~"}));
  // A leading dash would be taken as an option by xdg-open; the "./" turns the same name into a
  // path.
  EXPECT_EQ(Shell_Open_Arguments("--help"), (Args{"xdg-open", "./--help"}));
  EXPECT_EQ(Shell_Open_Arguments("تقرير.pdf"), (Args{"xdg-open", "تقرير.pdf"}));
}

TEST(MachineTest, ParameterTextSplitsLikeACommandLine) {
  struct Case {
    std::string text;
    Args expected;
  };
  // Blanks alone give no argument, but a quoted empty text gives one empty argument. Inside quotes
  // a doubled quote stands for one quote, and quotes may open in the middle of a word: a"b c"d is
  // the single argument ab cd.
  const std::vector<Case> cases = {
      {"", {}},
      {"   ", {}},
      {"a b\tc", {"a", "b", "c"}},
      {"\"/tmp/with space/x.txt\" -v", {"/tmp/with space/x.txt", "-v"}},
      {"\"\"", {""}},
      {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
      {"a\"b c\"d", {"ab cd"}},
      {"$(reboot) `id` ; | &&", {"$(reboot)", "`id`", ";", "|", "&&"}},
      {"ملف عربي", {"ملف", "عربي"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Split_Parameter_Text(c.text), c.expected) << c.text;
  EXPECT_EQ(Program_Arguments("/opt/forms/GL_FORM", "x \"y z\""), (Args{"/opt/forms/GL_FORM", "x", "y z"}));
}

TEST(MachineTest, StartingPrograms) {
  EXPECT_GT(Shell_Execute_Program("true", "ignored arguments"), 32);
  EXPECT_LE(Shell_Execute_Program("zyl-no-such-program-here", ""), 32);
  EXPECT_LE(Shell_Execute_Program("", ""), 32);
  EXPECT_LE(Shell_Open("  "), 32);
  // A document that is not there is not "started".
  EXPECT_EQ(Shell_Open("/zyl/no/such/folder/report.pdf"), SHELL_NOT_FOUND);
  EXPECT_EQ(Shell_Open("relative-missing-report.pdf"), SHELL_NOT_FOUND);
}

// Gives an empty folder, deleting what an earlier run left there, since the listings are compared
// whole. Pass a relative name: joining an absolute path drops the root, and remove_all would then
// delete that path.
std::filesystem::path Test_Folder(const std::string& name) {
  const char* root = std::getenv("ZYL_TEST_OUTPUT");
  std::filesystem::path folder =
      std::filesystem::path(root ? root : std::filesystem::temp_directory_path().string()) / name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

TEST(MachineTest, ListDirFiles) {
  std::filesystem::path folder = Test_Folder("machine_list");
  for (const char* name : {"b.txt", "A.TXT", "noext", ".hidden", "صورة.png"})
    std::ofstream(folder / name) << "x";
  // A directory whose name matches *.txt; it must be absent from the listings below.
  std::filesystem::create_directories(folder / "sub.txt");
  std::string base = folder.string() + "/";

  // "*.*" also takes names without a dot, such as noext, and hidden ones.
  EXPECT_EQ(List_Dir_Files(base, "*.*"),
            (T_Strings{base + ".hidden", base + "A.TXT", base + "b.txt", base + "noext", base + "صورة.png"}));
  EXPECT_EQ(List_Dir_Files(base, "*.txt"), (T_Strings{base + "A.TXT", base + "b.txt"}));
  // Letter case is ignored in the pattern, and a folder given without its closing slash, or with a
  // backslash, still yields paths joined by "/".
  EXPECT_EQ(List_Dir_Files(folder.string(), "?.TXT"), (T_Strings{base + "A.TXT", base + "b.txt"}));
  EXPECT_EQ(List_Dir_Files(folder.string() + "\\", "*.png"), T_Strings{base + "صورة.png"});
  EXPECT_TRUE(List_Dir_Files(base + "missing/", "*.*").empty());
}

}  // namespace
}  // namespace zyl
