/*
 * Checks reading, changing and writing ini files held in memory as an ordered list of sections,
 * each with an ordered list of name and value lines. Text enters through Parse, a file or the
 * write calls, is looked up by section and line name, and leaves through write_Ini_File; round
 * trips load the result into a second object. Parsing stores names in upper case, whereas a name
 * written by code can keep its case until it is parsed again, and several expectations turn on
 * that difference. Sections may repeat, and lookups by name then use the first.
 */
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "foundation/error_log.h"
#include "foundation/ini_file.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

namespace fs = std::filesystem;

// Gives each test its own temporary folder and deletes it with its contents afterwards. The stored
// path ends in a slash, so file names are simply appended.
class IniFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zyl_ini_XXXXXX").string();
    // mkdtemp replaces the X characters in pattern itself, so dir_ can only be set after this
    // call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern + "/";
  }
  void TearDown() override { fs::remove_all(dir_); }

  static O_Ini_File Parse(T_Strings lines) {
    O_Ini_File ini;
    ini.fill_Ini_File_form_string_list(lines);
    return ini;
  }

  std::string dir_;
};

TEST_F(IniFileTest, ParsesTheFileSyntax) {
  // Lines before the first section are dropped; the blank after "=" stays; the trailing one goes
  // with the line trim.
  O_Ini_File ini =
      Parse({"A=1", "[x]", "b = 2 ", "", "comment without equals", "NAME='x'", "KEY=a=b", "\tTAB\t=\tv\t"});
  ASSERT_EQ(ini.Sections.count(), 1);
  const O_Ini_Section* x = ini.Sections.Get_Item(0);
  EXPECT_EQ(x->Name, "X");
  // Eight input lines leave four: A=1 stands before any section, and the header, the empty line
  // and the line without an equals sign add no entry.
  ASSERT_EQ(x->count(), 4);
  EXPECT_EQ(x->Get_Item(0)->Line_name, "B");
  EXPECT_EQ(x->Get_Item(0)->Line_Value, " 2");
  // Quotes are kept as part of the value, and only the first equals sign separates, so KEY=a=b has
  // the value a=b.
  EXPECT_EQ(ini.ReadString("x", "name", "?"), "'x'");
  EXPECT_EQ(ini.ReadString("X", "KEY", "?"), "a=b");
  // Control characters leave name and value; the name is trimmed.
  EXPECT_EQ(ini.ReadString("X", "TAB", "?"), "v");
  EXPECT_EQ(ini.ReadString("X", "A", "missing"), "missing");
  EXPECT_EQ(ini.ReadString("NOPE", "B", "missing"), "missing");
}

TEST_F(IniFileTest, HeadersWithTrailingTextAndBrokenHeaders) {
  // Text after the closing bracket is ignored. A header without that bracket, or with a blank
  // name, opens no section, so B and C still land in MAIN.
  O_Ini_File ini = Parse({"[Main] trailing", "A=1", "[Main", "B=2", "[  ]", "C=3", "[Other]", "D=4"});
  T_Strings names;
  ini.ReadSections(names);
  EXPECT_EQ(names, (T_Strings{"MAIN", "OTHER"}));
  EXPECT_EQ(ini.ReadString("MAIN", "B", ""), "2");
  EXPECT_EQ(ini.ReadString("MAIN", "C", ""), "3");
}

TEST_F(IniFileTest, DuplicateSectionsAreKeptAndTheFirstWins) {
  // A lookup stops at the first MAIN and at the first K inside it; L is not searched for in the
  // second section. Deleting by name removes just the first MAIN, after which the second one
  // answers.
  O_Ini_File ini = Parse({"[MAIN]", "K=first", "K=second", "[MAIN]", "K=third", "L=only in second"});
  T_Strings names;
  ini.ReadSections(names);
  EXPECT_EQ(names, (T_Strings{"MAIN", "MAIN"}));
  EXPECT_EQ(ini.ReadString("MAIN", "K", ""), "first");
  EXPECT_EQ(ini.ReadString("MAIN", "L", "none"), "none");
  ini.delete_section("main");
  EXPECT_EQ(ini.ReadString("MAIN", "K", ""), "third");
}

TEST_F(IniFileTest, TypedReads) {
  // Text that does not convert gives the numeric default, and an integer read cuts the fraction,
  // so -12.5 gives -12. Logic and boolean reads compare text with "0": Y sorts above it and gives
  // '1', while -12.5 starts with a minus sign, sorts below it and gives '0'.
  O_Ini_File ini = Parse({"[S]", "BAD=12abc", "NUM=-12.5", "INT=42", "ZERO=0", "YES=Y", "EMPTY="});
  struct Case {
    const char* name;
    long double number;
    long long integer;
    T_Logic logic;
    bool boolean;
  };
  // Defaults: number 7.5, integer 5, logic '0', boolean false.
  const Case cases[] = {
      {"BAD", 7.5L, 5, '1', true},  // "12abc" is no number, but its text compares above "0"
      {"NUM", -12.5L, -12, '0', false}, {"INT", 42, 42, '1', true},     {"ZERO", 0, 0, '0', false},
      {"YES", 7.5L, 5, '1', true},      {"EMPTY", 7.5L, 5, '0', false}, {"MISSING", 7.5L, 5, '0', false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ini.Readnumber("S", c.name, 7.5L), c.number);
    EXPECT_EQ(ini.ReadInteger("S", c.name, 5), c.integer);
    EXPECT_EQ(ini.ReadLogic("S", c.name, '0'), c.logic);
    EXPECT_EQ(ini.Readboolean("S", c.name, false), c.boolean);
  }
  // The default of a logic or boolean read counts only for a missing line.
  EXPECT_EQ(ini.ReadLogic("S", "EMPTY", '1'), '0');
  EXPECT_EQ(ini.ReadLogic("S", "MISSING", '1'), '1');
  EXPECT_EQ(ini.ReadInteger("NO_SECTION", "INT", 9), 9);
}

TEST_F(IniFileTest, WriteThenReadBackTheParts_Example) {
  O_Ini_File ini;
  ini.WriteString("Main", "Key", "v");
  std::string name = dir_ + "sub/folder/example.ini";
  // The write creates the missing folders. The file keeps the case of the names, ends lines with
  // CR LF and puts an empty line after the section.
  ASSERT_EQ(ini.write_Ini_File(name), 0);
  EXPECT_EQ(Load_File_As_Text(name), "[Main]\r\nKey=v\r\n\r\n");

  O_Ini_File back(name);
  ASSERT_EQ(back.Sections.count(), 1);
  EXPECT_EQ(back.Sections.Get_Item(0)->Name, "MAIN");
  EXPECT_EQ(back.Sections.Get_Item(0)->Get_Item(0)->Line_name, "KEY");
  EXPECT_EQ(back.ReadString("MAIN", "KEY", ""), "v");

  // KEY already exists in upper case here, so its value is replaced and the line count stays at
  // one.
  back.WriteString("MAIN", "KEY", "w");
  EXPECT_EQ(back.Sections.Get_Item(0)->count(), 1);
  EXPECT_EQ(back.ReadString("MAIN", "KEY", ""), "w");
}

TEST_F(IniFileTest, WritingWithMixedCaseNamesAppendsSections) {
  // The second write does not find the section stored as Main and adds another one. With MAIN and
  // KEY, as below, the second write finds both and replaces the value.
  O_Ini_File mixed;
  mixed.WriteString("Main", "Key", "1");
  mixed.WriteString("Main", "Key", "2");
  EXPECT_EQ(mixed.Sections.count(), 2);

  O_Ini_File upper;
  upper.WriteString("MAIN", "KEY", "1");
  upper.WriteString("MAIN", "KEY", "2");
  ASSERT_EQ(upper.Sections.count(), 1);
  EXPECT_EQ(upper.Sections.Get_Item(0)->count(), 1);
  EXPECT_EQ(upper.ReadString("MAIN", "KEY", ""), "2");
}

TEST_F(IniFileTest, RoundTripKeepsOrderDuplicatesAndValues) {
  O_Ini_File ini;
  // add_section returns the new section, which is the way to fill the second FIRST further down,
  // as Section_By_Name finds the earlier one.
  ini.add_section("first")->WriteString("A", " leading blank");
  ini.Section_By_Name("FIRST")->WriteInteger("N", -17);
  ini.Section_By_Name("FIRST")->WriteNumber("X", 2.5L);
  ini.Section_By_Name("FIRST")->WriteLogic("L", '1');
  ini.Section_By_Name("FIRST")->Writeboolean("B", false);
  ini.add_section("SECOND")->WriteString("ARABIC", "الحسابات العامة");
  ini.add_section("FIRST")->WriteString("A", "in the duplicate");
  std::string name = dir_ + "round.ini";
  ASSERT_EQ(ini.write_Ini_File(name), 0);

  O_Ini_File back(name);
  T_Strings names;
  back.ReadSections(names);
  EXPECT_EQ(names, (T_Strings{"FIRST", "SECOND", "FIRST"}));
  EXPECT_EQ(back.ReadString("FIRST", "A", ""), " leading blank");
  EXPECT_EQ(back.ReadInteger("FIRST", "N", 0), -17);
  EXPECT_EQ(back.Readnumber("FIRST", "X", 0), 2.5L);
  EXPECT_EQ(back.ReadLogic("FIRST", "L", '0'), '1');
  EXPECT_EQ(back.Readboolean("FIRST", "B", true), false);
  EXPECT_EQ(back.ReadString("SECOND", "ARABIC", ""), "الحسابات العامة");
  // Only the position reaches the duplicate; by name the first section would answer.
  EXPECT_EQ(back.Sections.Get_Item(2)->ReadString("A", ""), "in the duplicate");
}

TEST_F(IniFileTest, LoadAppendsToSectionsAlreadyPresent) {
  std::string name = dir_ + "load.ini";
  ASSERT_EQ(Save_Text_File(name, {"[FROM_FILE]", "K=1"}), 0);
  O_Ini_File ini;
  ini.add_section("BEFORE");
  ini.File_Name = name;
  ini.Load_Ini_File();
  T_Strings names;
  ini.ReadSections(names);
  EXPECT_EQ(names, (T_Strings{"BEFORE", "FROM_FILE"}));
  // A file that does not exist gives an object without sections.
  EXPECT_EQ(O_Ini_File(dir_ + "missing.ini").Sections.count(), 0);
}

TEST_F(IniFileTest, SectionLineOperations) {
  O_Ini_Section section("S");
  // Text without an equals sign adds nothing and returns null, so a caller has to check the result
  // before using it.
  EXPECT_EQ(section.add_line_from_text("no equals sign"), nullptr);
  // Three of the six texts become lines: the empty, the blank and the junk one are skipped, and
  // the tag leaves no line either.
  section.writeStringList("ignored tag", {"COL_1=a", "", "  ", "junk", "col_2=b", "OTHER=c"});
  ASSERT_EQ(section.count(), 3);
  // Returns the values of the lines whose names begin with the prefix, in line order and whatever
  // the letter case.
  EXPECT_EQ(section.ReadStringList("col_"), (T_Strings{"a", "b"}));
  EXPECT_EQ(section.line_index("Col_2"), 1);
  EXPECT_EQ(section.is_line_exist("OTHER"), '1');
  EXPECT_EQ(section.is_line_exist("NONE"), '0');

  section.WriteString("lower", "z");  // the name is kept as given ...
  section.sort_by_line_name();        // ... and comes back upper-cased from the re-parse
  T_Strings texts;
  for (int i = 0; i < section.count(); ++i) texts.push_back(section.Get_Item(i)->line_astext());
  EXPECT_EQ(texts, (T_Strings{"COL_1=a", "COL_2=b", "LOWER=z", "OTHER=c"}));
}

TEST_F(IniFileTest, FailedWriteKeepsTheOldFile) {
  std::string name = dir_ + "keep.ini";
  O_Ini_File old_model;
  old_model.WriteString("MAIN", "KEY", "old");
  ASSERT_EQ(old_model.write_Ini_File(name), 0);
  std::string old_text = Load_File_As_Text(name);

  O_Ini_File new_model;
  new_model.WriteString("MAIN", "KEY", std::string(4096, 'n'));
  // A file-size limit makes the write fail the way a full disk would, even for root.
  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Only the soft limit is lowered, so the process may raise it again without special rights.
  struct rlimit small = saved;
  small.rlim_cur = 64;
  // Passing the limit raises SIGXFSZ, which ends the process by default. When it is ignored, the
  // write call fails with an error instead.
  sighandler_t old_handler = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  T_Result result = new_model.write_Ini_File(name);
  // The limit covers every file the process writes, so it is lifted before the checks report
  // anything.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, old_handler);

  EXPECT_NE(result, 0);
  EXPECT_EQ(Load_File_As_Text(name), old_text);
  // No temporary file is left behind.
  EXPECT_EQ(Get_Folder_Files(dir_, "*"), (T_Strings{name}));
}

TEST_F(IniFileTest, PermissionBits) {
  std::string name = dir_ + "secret.cfg";
  O_Ini_File ini;
  ini.WriteString("MAIN", "KEY", "v");
  ASSERT_EQ(ini.write_Ini_File(name, 0600), 0);
  struct stat st;
  ASSERT_EQ(stat(name.c_str(), &st), 0);
  // The mask removes the file type bits, which st_mode holds together with the permissions.
  EXPECT_EQ(st.st_mode & 07777, 0600u);

  // Rewriting without a mode keeps the bits the file has.
  ASSERT_EQ(chmod(name.c_str(), 0640), 0);
  ini.WriteString("MAIN", "KEY", "w");
  ASSERT_EQ(ini.write_Ini_File(name), 0);
  ASSERT_EQ(stat(name.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(O_Ini_File(name).ReadString("MAIN", "KEY", ""), "w");
}

}  // namespace
}  // namespace zyl
