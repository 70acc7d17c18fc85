/*
 * Runs the error log, the version text and the file helpers against real files in a temporary
 * folder. TempDirTest makes and removes that folder; ErrorLogTest builds on it with an open
 * session whose data path lies inside, a fixed date, and process-wide values that are put back at
 * the end. The log tests write through the log functions and then read the file back with
 * Load_Text_File, so they depend on the loader as well. The PathNames tests only work on strings
 * and need no fixture.
 */
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "foundation/basic_session.h"
#include "foundation/dates.h"
#include "foundation/error_log.h"
#include "foundation/globals.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own, so leftovers from one test can't affect another. dir_ ends
// with a slash, which lets tests append a file name directly.
class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zyl_log_XXXXXX").string();
    // mkdtemp replaces the X characters in the buffer it is given, so the pattern has to be a
    // writable string and holds the real folder name afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern + "/";
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string dir_;
};

// A session with a data folder, and the process record's version and engine put back afterwards.
class ErrorLogTest : public TempDirTest {
 protected:
  void SetUp() override {
    // Must come first, because the session path below is built from dir_.
    TempDirTest::SetUp();
    T_Main_Data& data = O_Main_Data();
    // The order here is the order of the indexes in TearDown; a field added or moved must change
    // in both places.
    saved_ = {data.Version_Year, data.Version_month, data.Version_day, data.Upgrade_No, data.FixBug_No};
    saved_dbe_ = data.DBE();
    saved_session_ = Current_Session_Id();
    Current_Session_Id() = "LOGTEST";
    Open_Basic_Session("LOGTEST");
    set_session_comp_id("LOGTEST", "C01");
    set_session_user_id("LOGTEST", "U7");
    set_session_path("LOGTEST", dir_ + "data/");
    // A fixed day keeps the date in the log header predictable, so the test can compare it
    // literally.
    Set_Today_Source([] { return std::chrono::sys_days{std::chrono::year{2025} / 5 / 26}; });
  }
  void TearDown() override {
    Set_Today_Source({});
    Close_Basic_Session("LOGTEST");
    // The session id, version fields and engine belong to the whole process; left changed, they
    // would leak into tests that run later.
    Current_Session_Id() = saved_session_;
    T_Main_Data& data = O_Main_Data();
    data.Version_Year = saved_[0];
    data.Version_month = saved_[1];
    data.Version_day = saved_[2];
    data.Upgrade_No = saved_[3];
    data.FixBug_No = saved_[4];
    data.Set_DBE(saved_dbe_);
    TempDirTest::TearDown();
  }

  std::array<std::string, 5> saved_;
  T_DBE saved_dbe_ = T_DBE::dbeBDE;
  std::string saved_session_;
};

TEST_F(ErrorLogTest, EntryFrameOnAMissingFolderThenAppends) {
  Set_Version_Date();
  O_Main_Data().Set_DBE(T_DBE::dbeBDE);
  // The data folder doesn't exist yet, so the first entry also has to create it.
  ASSERT_EQ(Log_Error("LOGTEST", "Can Not Open DB"), 0);
  ASSERT_EQ(Log_Error("LOGTEST", "second entry"), 0);

  T_Strings lines = Load_Text_File(dir_ + "data/ERRLog.Log");
  // An entry is four lines: stars, header, text and equal signs. Two entries make 8, which also
  // proves that the second was appended and didn't replace the first.
  ASSERT_EQ(lines.size(), 8u);
  // Only the time is matched as a pattern, since the clock is not fixed. The "B" near the end
  // comes from the engine set above.
  const std::regex header(
      R"(  Comp Id : <C01>  User Id : <U7>  Date :<2025-05-26>  Time :<\d\d:\d\d:\d\d> - Version )"
      R"(V\.\[20250526\]\.1/\(10\.4\.2\)\.1\.0\.B\.32)");
  for (int entry = 0; entry < 2; ++entry) {
    SCOPED_TRACE(entry);
    EXPECT_EQ(lines[entry * 4 + 0], std::string(200, '*'));
    EXPECT_TRUE(std::regex_match(lines[entry * 4 + 1], header)) << lines[entry * 4 + 1];
    EXPECT_EQ(lines[entry * 4 + 3], std::string(200, '='));
  }
  EXPECT_EQ(lines[2], "Can Not Open DB");
  EXPECT_EQ(lines[6], "second entry");
}

TEST_F(ErrorLogTest, OpenWriteLinesCloseAndThePlainLine) {
  ASSERT_EQ(Open_Err_Log("LOGTEST"), 0);
  EXPECT_EQ(Write_Log_Lines({"select *", "from &S_USER_TBL"}), 0);
  EXPECT_EQ(Write_Log_Line("one more"), 0);
  Close_Err_Log();
  Close_Err_Log();  // a second close has no log to write to
  EXPECT_EQ(Write_Err_Log("LOGTEST", "no frame"), 0);
  // Trace_Log reports success but adds no line to this file; the count of 7 below would fail if it
  // did.
  EXPECT_EQ(Trace_Log("nothing"), 0);

  T_Strings lines = Load_Text_File(Err_Log_Name("LOGTEST"));
  // Opening writes 2 lines, the writers add 3, the first close adds the closing rule and
  // Write_Err_Log adds 1 without a frame: 7 in all.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[2], "select *");
  EXPECT_EQ(lines[3], "from &S_USER_TBL");
  EXPECT_EQ(lines[4], "one more");
  EXPECT_EQ(lines[5], std::string(200, '='));
  EXPECT_EQ(lines[6], "no frame");
  // Writing without an open log fails instead of writing somewhere.
  EXPECT_NE(Write_Log_Line("lost"), 0);
}

TEST_F(ErrorLogTest, AFolderThatCannotBeMadeFailsTheLog) {
  // A plain file in place of a parent folder makes creation fail even for root, which missing
  // permissions would not.
  ASSERT_EQ(Save_Text_File(dir_ + "blocker", {"a file where a folder should be"}), 0);
  set_session_path("LOGTEST", dir_ + "blocker/data/");
  EXPECT_NE(Log_Error("LOGTEST", "text"), 0);
  Close_Err_Log();
}

TEST_F(ErrorLogTest, VersionCaptionAndCheck) {
  Set_Version_Date();
  struct EngineCase {
    T_DBE dbe;
    const char* caption;
  };
  // The engine adds one letter before ".32". Sqlite has none, and its dot disappears too.
  const EngineCase engines[] = {
      {T_DBE::dbeADO, "V.[20250526].1/(10.4.2).1.0.A.32"},
      {T_DBE::dbeBDE, "V.[20250526].1/(10.4.2).1.0.B.32"},
      {T_DBE::dbeFDAC, "V.[20250526].1/(10.4.2).1.0.F.32"},
      {T_DBE::dbeExpress, "V.[20250526].1/(10.4.2).1.0.X.32"},
      {T_DBE::dbeSqlite, "V.[20250526].1/(10.4.2).1.0.32"},
  };
  for (const EngineCase& c : engines) {
    O_Main_Data().Set_DBE(c.dbe);
    EXPECT_EQ(Version_Caption(), c.caption);
  }
  O_Main_Data().FixBug_No.clear();
  O_Main_Data().Upgrade_No.clear();
  // Version_Text does more than read: with both numbers cleared it still ends in ".1.0", and
  // FixBug_No holds "0" afterwards.
  EXPECT_EQ(Version_Text(), "[20250526].1/(10.4.2).1.0");
  EXPECT_EQ(O_Main_Data().FixBug_No, "0");

  struct CheckCase {
    const char* required;
    T_Result result;
  };
  // Compared as dates, not as texts: "99" sorts after "2025..." as a text but is no later version.
  const CheckCase checks[] = {
      {"20250526", 0},   {"20250527", -1005}, {"20241231", 0}, {"250526", 0},
      {"250527", -1005}, {"99", 0},           {"", 0},         {"20260101", -1005},
  };
  for (const CheckCase& c : checks) EXPECT_EQ(Check_Valid_Version(c.required), c.result) << c.required;
}

class TextFileTest : public TempDirTest {};

TEST_F(TextFileTest, SaveAppendLoad) {
  std::string name = dir_ + "a/b/lines.txt";
  // The folders a/b are created on the way. The empty last line must survive loading, which shows
  // that it isn't mistaken for the end of the file.
  ASSERT_EQ(Save_Text_File(name, {"first", "ثانية", ""}), 0);
  ASSERT_EQ(Append_Text_File(name, {"x", "y"}), 0);
  ASSERT_EQ(Append_File_Line(name, "last"), 0);
  EXPECT_EQ(Load_Text_File(name), (T_Strings{"first", "ثانية", "", "x", "y", "last"}));
  ASSERT_EQ(Save_Text_File(name, {"replaced"}), 0);
  EXPECT_EQ(Load_File_As_Text(name), "replaced\n");

  ASSERT_EQ(Append_File_Line(dir_ + "new/folder/file.txt", "created"), 0);
  EXPECT_EQ(Load_Text_File(dir_ + "new/folder/file.txt"), (T_Strings{"created"}));
}

TEST_F(TextFileTest, ReadsWindowsLineEndsAndMissingFiles) {
  std::string name = dir_ + "crlf.txt";
  // Saving adds "\n" after each "\r", which gives Windows line ends on disk; the loader has to
  // drop the "\r".
  ASSERT_EQ(Save_Text_File(name, {"a\r", "b\r"}), 0);
  EXPECT_EQ(Load_Text_File(name), (T_Strings{"a", "b"}));
  EXPECT_TRUE(Load_Text_File(dir_ + "missing.txt").empty());
  EXPECT_EQ(Load_File_As_Text(dir_ + "missing.txt"), "");
  EXPECT_EQ(Load_File_As_Text(dir_), "");  // a folder is no file
  EXPECT_EQ(Save_Text_File("", {"x"}), -1031);
}

TEST(PathNames, NamePartsWorkOnTheLastComponent) {
  struct Case {
    const char* name;
    const char* ext;
    const char* without_ext;
  };
  // Dots in folder names don't count, with either separator. For "report.tar.gz" the extension
  // starts after the last dot but removal cuts at the first, so the two parts don't add up to the
  // original name.
  const Case cases[] = {
      {"/data/A.B/file.txt", "txt", "/data/A.B/file"},
      {"C:\\A.B\\file.txt", "txt", "C:\\A.B\\file"},
      {"/data/A.B/file", "", "/data/A.B/file"},
      {"report.tar.gz", "gz", "report"},
      {"noext", "", "noext"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Get_Name_Ext(c.name), c.ext);
    EXPECT_EQ(Remove_Name_Ext(c.name), c.without_ext);
  }
  EXPECT_EQ(Change_Name_Ext("/x.y/layout.Prp", "ini"), "/x.y/layout.ini");
}

TEST(PathNames, FolderPart) {
  struct Case {
    const char* path;
    const char* folder;
  };
  // A closing separator marks the whole path as a folder; without it the last component is
  // dropped, so "/data/sub" gives "/data". The root keeps its slash.
  const Case cases[] = {
      {"/data/sub/file.txt", "/data/sub"},
      {"/data/sub/", "/data/sub"},
      {"/data/sub", "/data"},
      {"/file", "/"},
      {"file", ""},
      {"C:\\Data\\Sub", "C:\\Data"},
      {"C:\\Data\\Sub\\", "C:\\Data\\Sub"},
      {"INI\\ZYLSMS.CFG", "INI"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Folder_Part(c.path), c.folder) << c.path;
}

TEST_F(TextFileTest, ForceDirWorksOnTheFolderPart) {
  // Without a closing separator "Sub" is taken for a file name and only "Data" is made.
  // Backslashes in the argument become real folder levels.
  EXPECT_EQ(Force_Dir(dir_ + "Data\\Sub"), '1');
  EXPECT_TRUE(fs::is_directory(dir_ + "Data"));
  EXPECT_FALSE(fs::exists(dir_ + "Data/Sub"));
  EXPECT_EQ(Force_Dir(dir_ + "Data\\Sub\\"), '1');
  EXPECT_TRUE(fs::is_directory(dir_ + "Data/Sub"));
  // A bare name has no folder part, so there is nothing to make and the answer is success.
  EXPECT_EQ(Force_Dir("bare_name_without_folder"), '1');
  EXPECT_FALSE(fs::exists("bare_name_without_folder"));
  EXPECT_EQ(Dir_Exists(dir_ + "Data/"), '1');
  EXPECT_EQ(Dir_Exists(dir_ + "Nope/"), '0');

  ASSERT_EQ(Save_Text_File(dir_ + "plain", {"x"}), 0);
  EXPECT_EQ(Force_Dir(dir_ + "plain/sub/"), '0');
}

TEST_F(TextFileTest, FileExistsDeleteAndCopy) {
  std::string source = dir_ + "src.txt";
  std::string target = dir_ + "copy/dst.txt";
  ASSERT_EQ(Save_Text_File(source, {"payload"}), 0);
  EXPECT_EQ(File_Exists(source), '1');
  EXPECT_EQ(File_Exists(dir_), '0');

  // Given a file name, Force_Dir prepares the folder that the copy needs.
  ASSERT_EQ(Force_Dir(target), '1');
  EXPECT_EQ(Copy_File_If_New(source, target), '1');
  EXPECT_EQ(Load_File_As_Text(target), "payload\n");
  ASSERT_EQ(Save_Text_File(source, {"changed"}), 0);
  EXPECT_EQ(Copy_File_If_New(source, target), '0');  // the target exists: never overwritten
  EXPECT_EQ(Load_File_As_Text(target), "payload\n");
  EXPECT_EQ(Copy_File_If_New(dir_ + "missing", dir_ + "other"), '0');

  EXPECT_EQ(Delete_File(target), '1');
  EXPECT_EQ(Delete_File(target), '0');
}

TEST_F(TextFileTest, DeleteDirFilesKeepsFoldersAndDoesNotFollowLinks) {
  ASSERT_EQ(Save_Text_File(dir_ + "tree/a.txt", {"a"}), 0);
  ASSERT_EQ(Save_Text_File(dir_ + "tree/sub/b.txt", {"b"}), 0);
  ASSERT_EQ(Save_Text_File(dir_ + "outside/keep.txt", {"keep"}), 0);
  fs::create_directory_symlink(dir_ + "outside", dir_ + "tree/link");

  Delete_Dir_Files(dir_ + "tree/");
  EXPECT_TRUE(fs::is_directory(dir_ + "tree/sub"));
  EXPECT_FALSE(fs::exists(dir_ + "tree/a.txt"));
  EXPECT_FALSE(fs::exists(dir_ + "tree/sub/b.txt"));
  // symlink_status looks at the link itself. Plain exists would follow it to the outside folder,
  // which is still there, and report true.
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir_ + "tree/link")));
  EXPECT_TRUE(fs::exists(dir_ + "outside/keep.txt"));
}

TEST_F(TextFileTest, FolderFilesByMask) {
  for (const char* name : {"b.FRM", "a.frm", "c.txt", "noext"}) ASSERT_EQ(Save_Text_File(dir_ + name, {}), 0);
  // A folder whose name fits the mask, to show that only files are listed.
  fs::create_directory(dir_ + "folder.frm");
  // The mask ignores case and the result is sorted: "b.FRM" was created first but comes second.
  EXPECT_EQ(Get_Folder_Files(dir_, "*.frm"), (T_Strings{dir_ + "a.frm", dir_ + "b.FRM"}));
  // "*.*" also takes a name without a dot, so all 4 files count.
  EXPECT_EQ(Get_Folder_Files(dir_, "*.*").size(), 4u);
  // Only the folder part of the first argument is used, and "?" stands for a single character.
  EXPECT_EQ(Get_Folder_Files(dir_ + "c.txt", "?.TXT"), (T_Strings{dir_ + "c.txt"}));
  EXPECT_TRUE(Get_Folder_Files(dir_ + "missing/", "*").empty());
}

TEST_F(ErrorLogTest, PrePrintedLayoutStaysInItsFolder) {
  ASSERT_EQ(Save_Text_File(dir_ + "data/PrePrn/INV.ini", {"[MAIN]"}), 0);
  // This file really exists one level above PrePrn, so the '0' for "../secret" comes from refusing
  // the name and not from a missing file.
  ASSERT_EQ(Save_Text_File(dir_ + "data/secret.ini", {"[MAIN]"}), 0);
  EXPECT_EQ(PrePrn_Ini_Exists("LOGTEST", "INV"), '1');
  EXPECT_EQ(PrePrn_Ini_Exists("LOGTEST", "OTHER"), '0');
  EXPECT_EQ(PrePrn_Ini_Exists("LOGTEST", "../secret"), '0');
  EXPECT_EQ(PrePrn_Ini_Exists("LOGTEST", "..\\secret"), '0');
}

TEST(PathNames, IdentifiersAndConfigurationNames) {
  // Characters that can't stand in an identifier each become one underscore, so the length stays
  // the same.
  EXPECT_EQ(Valid_Ident_Text("a-b c.d_9"), "a_b_c_d_9");
  EXPECT_EQ(Ini_Cfg_Name("/data/"), "/data/ZYLINI.CFG");
  EXPECT_EQ(Loc_Cfg_Name("/prog/"), "/prog/ZYLLOC.CFG");
  EXPECT_EQ(Prog_Cfg_Name(), Program_Path() + "ZYLPROG.CFG");
}

}  // namespace
}  // namespace zyl
