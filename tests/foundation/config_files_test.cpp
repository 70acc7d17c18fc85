/*
 * Writes connection and start-up settings to files or text lists, reads them back, and checks
 * which record fields, process options and session company change. The fixture gives each test its
 * own temporary folder and a known engine, because reading a connection file can also switch the
 * engine for the whole process. Records filled with old values beforehand show whether a field was
 * overwritten, emptied or left alone. The start-up test works on a session of its own and briefly
 * places a file in the program folder.
 */
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "foundation/basic_session.h"
#include "foundation/config_files.h"
#include "foundation/error_log.h"
#include "foundation/globals.h"
#include "foundation/ini_file.h"
#include "foundation/scramble.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

namespace fs = std::filesystem;

// A data folder, and the process options this concern changes put back afterwards.
class ConfigFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so the pattern has to be a writable string.
    // It creates a folder with a unique name.
    std::string pattern = (fs::temp_directory_path() / "zyl_cfg_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    // The tests append file names directly, and DB_Path is expected to end with the slash too.
    dir_ = pattern + "/";
    T_Main_Data& data = O_Main_Data();
    saved_dbe_ = data.DBE();
    saved_multi_acc_ = data.is_multi_account;
    saved_multi_comp_ = data.is_multi_comp;
    // Set after the old engine is saved. Starting from BDE makes a switch to SQLite visible, and
    // also the lack of one.
    data.Set_DBE(T_DBE::dbeBDE);
  }
  // Runs after a failed ASSERT in a test body as well, so the options do not leak into later
  // tests. Subfolders such as "DATA/" go with the folder.
  void TearDown() override {
    T_Main_Data& data = O_Main_Data();
    data.Set_DBE(saved_dbe_);
    data.is_multi_account = saved_multi_acc_;
    data.is_multi_comp = saved_multi_comp_;
    fs::remove_all(dir_);
  }

  static T_DB_Data Filled_Record() {
    T_DB_Data data;
    data.DB_Path = "/before/";
    data.Server_Name = "old server";
    data.Sql_DB_Name = "old db";
    data.Driver_Name = "OLD";
    data.User_Name = "old user";
    data.Password = "old password";
    return data;
  }

  std::string dir_;
  T_DBE saved_dbe_ = T_DBE::dbeBDE;
  bool saved_multi_acc_ = false;
  bool saved_multi_comp_ = false;
};

TEST_F(ConfigFilesTest, IniFormWithAScrambledPassword) {
  // The space and the Arabic letters check that scrambling keeps bytes outside ASCII.
  const std::string password = "s3cret كلمة";
  const std::string codes = text_to_codes(password);
  std::string folder = dir_ + "DATA/";
  ASSERT_EQ(
      Save_Text_File(Ini_Cfg_Name(folder), {"[MAIN]", "SERVER=db.example", "DATABASE=GLDB", "DRIVER=SQLITE",
                                            "USER=gl", "PASSWORD=" + codes, "PATH=/other/"}),
      0);
  T_DB_Data data = Filled_Record();
  // One call has two results: it fills the record and, through DRIVER=SQLITE, sets the engine of
  // the process.
  ASSERT_EQ(Read_Conn_Cfg(Ini_Cfg_Name(folder), data), 0);
  EXPECT_EQ(data.Server_Name, "db.example");
  EXPECT_EQ(data.Sql_DB_Name, "GLDB");
  EXPECT_EQ(data.Driver_Name, "SQLITE");
  EXPECT_EQ(data.User_Name, "gl");
  EXPECT_EQ(data.Password, password);
  EXPECT_EQ(data.DB_Path, folder);  // the file's folder, whatever PATH says
  EXPECT_EQ(O_Main_Data().DBE(), T_DBE::dbeSqlite);
}

TEST_F(ConfigFilesTest, DriverCaseMissingKeysAndLowerCaseSection) {
  std::string name = dir_ + "ZYLINI.CFG";
  // The section name is matched in any case, or SERVER would not be found, while the driver's
  // value must match exactly.
  ASSERT_EQ(Save_Text_File(name, {"[main]", "SERVER=s", "DRIVER=sqlite"}), 0);
  T_DB_Data data = Filled_Record();
  ASSERT_EQ(Read_Conn_Cfg(name, data), 0);
  EXPECT_EQ(O_Main_Data().DBE(), T_DBE::dbeBDE);  // only "SQLITE" exactly switches the engine
  EXPECT_EQ(data.Server_Name, "s");
  EXPECT_EQ(data.User_Name, "");  // a missing key empties its field
  EXPECT_EQ(data.Password, "");
  EXPECT_EQ(data.Sql_DB_Name, "");
  EXPECT_EQ(data.DB_Path, dir_);
}

// The readers report the absent file with -1 or false and do not touch the record, in contrast to
// a file that exists but lacks keys.
TEST_F(ConfigFilesTest, MissingFileLeavesTheRecord) {
  T_DB_Data data = Filled_Record();
  EXPECT_EQ(Read_Conn_Cfg(dir_ + "ZYLINI.CFG", data), -1);
  EXPECT_FALSE(Load_Ini_Cfg(dir_, data));
  EXPECT_EQ(data.Server_Name, "old server");
  EXPECT_EQ(data.DB_Path, "/before/");
  EXPECT_EQ(Read_Ini_Conn_Cfg(dir_ + "ZYLINI.CFG", data), -1);
  EXPECT_EQ(data.User_Name, "old user");
}

TEST_F(ConfigFilesTest, OlderOneLineForm) {
  // The file is the scrambled text and nothing else: no line break after it.
  std::ofstream(dir_ + "ZYLLOC.CFG", std::ios::binary)
      << scramble_connection_text("srv##locdb##MSSQL##sa##pw");
  T_DB_Data data = Filled_Record();
  EXPECT_TRUE(Load_Ini_Cfg(dir_, data) == false);  // Load_Ini_Cfg reads only ZYLINI.CFG
  // The same reader takes the ini form and this one, so it tells them apart itself. The parts
  // between "##" are server, database, driver, user and password, in that order.
  ASSERT_EQ(Read_Conn_Cfg(Loc_Cfg_Name(dir_), data), 0);
  EXPECT_EQ(data.Server_Name, "srv");
  EXPECT_EQ(data.Sql_DB_Name, "locdb");
  EXPECT_EQ(data.Driver_Name, "MSSQL");
  EXPECT_EQ(data.User_Name, "sa");
  EXPECT_EQ(data.Password, "pw");
  EXPECT_EQ(data.DB_Path, dir_);
}

TEST_F(ConfigFilesTest, WrittenFileIsPrivateAndReadsBack) {
  T_DB_Data data;
  data.Server_Name = "srv";
  data.Sql_DB_Name = "GLDB";
  data.Driver_Name = "MYSQL";
  data.User_Name = "gl";
  // Quote, semicolon and equals sign could be taken for syntax in a settings file, so the password
  // must survive them unchanged.
  data.Password = "p\"w;=1";
  std::string name = Ini_Cfg_Name(dir_ + "LOC1/");
  ASSERT_EQ(Write_Conn_Cfg(name, data), 0);

  struct stat st;
  ASSERT_EQ(stat(name.c_str(), &st), 0);
  // The mask keeps the permission bits and the three special bits. 0600 means that the owner can
  // read and write and nobody else has access.
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(Load_File_As_Text(name).find("p\"w;=1"), std::string::npos);

  T_DB_Data back;
  // Takes the folder and adds the file name itself, which must agree with the name Ini_Cfg_Name
  // gave for writing.
  ASSERT_TRUE(Load_Ini_Cfg(dir_ + "LOC1/", back));
  EXPECT_EQ(back.Server_Name, "srv");
  EXPECT_EQ(back.Driver_Name, "MYSQL");
  EXPECT_EQ(back.Password, data.Password);
  EXPECT_EQ(back.DB_Path, dir_ + "LOC1/");
}

// Applies the sections of a start-up keys file the way Load_Prog_Cfg does.
void Apply_Prog_Keys(const T_Strings& lines, const std::string& session, const std::string& module) {
  O_Ini_File ini;
  T_Strings copy = lines;
  ini.fill_Ini_File_form_string_list(copy);
  // Read once, before either section is applied, so both calls get the same company to fall back
  // on. Read again after MAIN, it would give "007" instead of "001".
  std::string comp_before = get_session_comp_id(session);
  // A section that is not there is skipped. MAIN goes first so that the module's keys can override
  // it.
  if (const O_Ini_Section* main = ini.Section_By_Name("MAIN"))
    Read_Prog_Keys(session, "", comp_before, *main);
  if (const O_Ini_Section* mod = ini.Section_By_Name(module))
    Read_Prog_Keys(session, module, comp_before, *mod);
}

TEST_F(ConfigFilesTest, StartUpKeys) {
  std::string saved_session = Current_Session_Id();
  Current_Session_Id() = "PROGCFG";
  Open_Basic_Session("PROGCFG");
  set_session_comp_id("PROGCFG", "001");

  // Switched on first so that MULTI_COMP=0 has something to clear; the fixture restores the flag.
  O_Main_Data().is_multi_comp = true;
  Apply_Prog_Keys(
      {"[MAIN]", "DBE=FDAC", "MULTI_COMP=0", "MULTI_ACC=1", "FORCED_COMP_ID=007", "[GL]", "DBE=BDE"},
      "PROGCFG", "GL");
  EXPECT_EQ(O_Main_Data().DBE(), T_DBE::dbeBDE);  // the module's section comes last
  EXPECT_TRUE(O_Main_Data().is_multi_comp);       // a false value never clears the flag
  EXPECT_TRUE(O_Main_Data().is_multi_account);
  // The module section has no FORCED_COMP_ID, so it sets the company back to the one before.
  EXPECT_EQ(get_session_comp_id("PROGCFG"), "001");

  // Both sections name a company this time, and the later one wins: "007" gives way to "009".
  Apply_Prog_Keys({"[MAIN]", "FORCED_COMP_ID=007", "[GL]", "FORCED_COMP_ID=009"}, "PROGCFG", "GL");
  EXPECT_EQ(get_session_comp_id("PROGCFG"), "009");

  // The file in the program folder.
  std::string prog = Prog_Cfg_Name();
  // This path lies outside the temporary folder, so the test stops rather than overwrite a file
  // that is already there.
  ASSERT_FALSE(fs::exists(prog)) << "a stray " << prog;
  ASSERT_EQ(Save_Text_File(prog, {"[MAIN]", "DBE=sqlite", "[AR]", "FORCED_COMP_ID=002"}), 0);
  // The module "ar" finds the section [AR], and the engine name "sqlite" works in lower case,
  // unlike DRIVER in a connection file.
  Load_Prog_Cfg("PROGCFG", "ar");
  // Removed before the checks; a file left behind would stop the next run at the test for a stray
  // one.
  Delete_File(prog);
  EXPECT_EQ(O_Main_Data().DBE(), T_DBE::dbeSqlite);
  EXPECT_EQ(get_session_comp_id("PROGCFG"), "002");

  Close_Basic_Session("PROGCFG");
  Current_Session_Id() = saved_session;
}

}  // namespace
}  // namespace zyl
