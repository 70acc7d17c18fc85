// Control loads, as an administrator sets them up: a ".LOD" file in the data folder's INI folder says
// that choosing an account on the document form fills the description from the account's row, or
// from a query, and fills the lines from another query. The file is other people's configuration:
// only one read-only statement runs, the form's values reach it bound, and the file's name never
// leaves the INI folder.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "data_form_fixture.h"
#include "forms/ctrl_load.h"
#include "foundation/file_names.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

class Ctrl_Load_Test : public Data_Form_Test {
 protected:
  void Write_Lod(const std::string& text) {
    const std::string folder = Path_With_Slash(get_session_path(session_id())) + "INI/";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "ZT_DOC_FORM_LOAD_001.LOD") << text;
  }
  Doc_Form* Form_With(const std::string& lod) {
    Write_Lod(lod);
    Doc_Form* f = New_Doc_Form();
    f->Ctrl("REF_ACC")->F_Validate_Foreign = LOGIC_TRUE;
    return f;
  }
};

TEST_P(Ctrl_Load_Test, AChosenAccountFillsTheControlsItsFileNames) {
  // From the code's own row; a line without ";" and a section of no control are ignored.
  Doc_Form* f = Form_With("[REF_ACC]\nCTRL1=ANAME;ANAME\nCTRL2=NOSEMI\n[NO_SUCH_CTRL]\nCTRL1=ANAME;ACC_ID\n");
  ASSERT_NE(f->Ctrl_Load_List(), nullptr);
  EXPECT_EQ(f->Ctrl_Load_List()->items.size(), 1u);
  EXPECT_EQ(f->Ctrl_Load_List()->items[0]->f_ctrl_load_data_list.items.size(), 1u);
  EXPECT_EQ(f->set_ctrl_value("REF_ACC", "1002"), 0);
  EXPECT_EQ(f->Ctrl("ANAME")->AsText(), "Account 1002");
  delete f;

  // From a query given the form's values as bound parameters; a value that looks like SQL stays a value.
  f = Form_With("[REF_ACC]\nCTRL1=ANAME;LOADED\nSQL_CTRL1=Select A.ANAME As LOADED From &ZT_DACC_TBL A\n"
                "SQL_CTRL2=Where A.ACC_ID = :REF_ACC\n");
  EXPECT_EQ(f->set_ctrl_value("REF_ACC", "1003"), 0);
  EXPECT_EQ(f->Ctrl("ANAME")->AsText(), "Account 1003");
  delete f;

  // Lines from a query: one row per result row.
  f = Form_With("[REF_ACC]\nCOL1=ACC_ID;ACC_ID\nSQL_GRID1=Select A.ACC_ID From &ZT_DACC_TBL A\n"
                "SQL_GRID2=Where A.HELD = \"0\" Order By A.ACC_ID\n");
  EXPECT_EQ(f->set_ctrl_value("REF_ACC", "1001"), 0);
  ASSERT_GE(f->grid->Row_Count(), 3);
  EXPECT_EQ(Trim_Text(f->grid->astext("ACC_ID", 1)), "1001");
  EXPECT_EQ(Trim_Text(f->grid->astext("ACC_ID", 3)), "1003");
}

TEST_P(Ctrl_Load_Test, OnlyOneReadOnlyStatementEverRuns) {
  const long long accounts = Count(kAcc);
  for (const char* sql : {"Delete From &ZT_DACC_TBL", "Select A.ANAME As LOADED From &ZT_DACC_TBL A; Delete From &ZT_DACC_TBL",
                          "Update &ZT_DACC_TBL Set ANAME = \"x\""}) {
    SCOPED_TRACE(sql);
    Doc_Form* f = Form_With(std::string("[REF_ACC]\nCTRL1=ANAME;LOADED\nSQL_CTRL1=") + sql + "\n");
    f->Ctrl("ANAME")->AsText("kept");
    EXPECT_EQ(f->set_ctrl_value("REF_ACC", "1002"), 0);
    EXPECT_EQ(Count(kAcc), accounts);
    EXPECT_EQ(f->Ctrl("ANAME")->AsText(), "kept") << "a refused query fills nothing";
    EXPECT_EQ(Apply_Ctrl_Load(*f, *f->Ctrl("REF_ACC"), O_Flds()), -1106);
    delete f;
  }
  const struct {
    T_Strings lines;
    bool ok;
  } cases[] = {{{"Select A.X", "From T A"}, true},  {{"  with q as (select 1) select * from q"}, true},
               {{"Select 1; Select 2"}, false},     {{"Select 1 -- comment"}, false},
               {{"Select /* c */ 1"}, false},       {{"Drop Table T"}, false},
               {{""}, false}};
  for (const auto& c : cases) EXPECT_EQ(!Single_Read_Statement(c.lines).empty(), c.ok) << c.lines[0];
}

// A statement in the file may not read the users' table (with the password hashes) nor the
// parameter rows (password history, sealed settings), by its logical or its physical name; and a
// ".LOD" file that is a link out of the data location is not read at all.
TEST_P(Ctrl_Load_Test, NoStatementReadsTheUsersAndNoLinkLeadsOutOfTheDataLocation) {
  Add_User("SPY", "N");
  for (const char* sql : {"Select A.USER_ID As LOADED From &S_USER_TBL A",
                          "Select Max(USER_ID) As LOADED From s_user_tbl",
                          "Select Count(*) As LOADED From &S_PARAM_TBL A"}) {
    SCOPED_TRACE(sql);
    Doc_Form* f = Form_With(std::string("[REF_ACC]\nCTRL1=ANAME;LOADED\nSQL_CTRL1=") + sql + "\n");
    f->Ctrl("ANAME")->AsText("kept");
    EXPECT_EQ(f->set_ctrl_value("REF_ACC", "1002"), 0);
    EXPECT_EQ(f->Ctrl("ANAME")->AsText(), "kept") << "the users' table is never read from a file";
    delete f;
  }
  const std::filesystem::path outside = Output_Dir() / ("ctrl_load_outside_" + std::string(maria() ? "maria" : "sqlite"));
  std::filesystem::create_directories(outside);
  std::ofstream(outside / "planted.LOD") << "[REF_ACC]\nCTRL1=ANAME;ANAME\n";
  const std::string lod = Path_With_Slash(get_session_path(session_id())) + "INI/ZT_DOC_FORM_LOAD_001.LOD";
  std::filesystem::remove(lod);
  std::filesystem::create_symlink(outside / "planted.LOD", lod);
  Doc_Form* f = New_Doc_Form();
  f->Ctrl("REF_ACC")->F_Validate_Foreign = LOGIC_TRUE;
  EXPECT_EQ(f->Ctrl_Load_List(), nullptr);
  f->Ctrl("ANAME")->AsText("kept");
  EXPECT_EQ(f->set_ctrl_value("REF_ACC", "1002"), 0);
  EXPECT_EQ(f->Ctrl("ANAME")->AsText(), "kept");
  delete f;
  std::filesystem::remove(lod);
}

// A statement may not send its rows INTO anything: on a database server "Into Outfile" and "Into
// Dumpfile" write a file there, which a read-only transaction does not stop.
TEST_P(Ctrl_Load_Test, NoStatementWritesAFileOnTheServer) {
  const std::filesystem::path outside = Output_Dir() / ("ctrl_load_into_" + std::string(maria() ? "maria" : "sqlite"));
  std::filesystem::remove_all(outside);
  std::filesystem::create_directories(outside);
  std::filesystem::permissions(outside, std::filesystem::perms::all);
  const std::string out = (outside / "out.txt").string(), dump = (outside / "dump.bin").string();
  for (const std::string& sql :
       {"Select A.ANAME As LOADED From &ZT_DACC_TBL A Where A.ACC_ID = :REF_ACC Into Outfile '" + out + "'",
        "Select A.ANAME As LOADED Into Dumpfile '" + dump + "' From &ZT_DACC_TBL A Where A.ACC_ID = :REF_ACC",
        "with q as (select A.ANAME As LOADED from &ZT_DACC_TBL A) select LOADED from q Into Outfile '" + out + "'"}) {
    SCOPED_TRACE(sql);
    Doc_Form* f = Form_With("[REF_ACC]\nCTRL1=ANAME;LOADED\nSQL_CTRL1=" + sql + "\n");
    f->Ctrl("ANAME")->AsText("kept");
    EXPECT_EQ(f->set_ctrl_value("REF_ACC", "1002"), 0);
    EXPECT_EQ(f->Ctrl("ANAME")->AsText(), "kept");
    EXPECT_EQ(Apply_Ctrl_Load(*f, *f->Ctrl("REF_ACC"), O_Flds()), -1106);
    delete f;
    EXPECT_FALSE(std::filesystem::exists(out)) << "the server wrote " << out;
    EXPECT_FALSE(std::filesystem::exists(dump)) << "the server wrote " << dump;
  }
  // The query layer holds every reader to it, whichever check the reader made itself.
  O_Query q;
  q.Read_Only_Required = true;
  q.SQL = {"Select A.ANAME From &ZT_DACC_TBL A Into Outfile '" + out + "'"};
  EXPECT_EQ(q.Open_Query(session_id()), DB_ERROR);
  EXPECT_EQ(q.Last_Error_Text(), "not one read-only statement");
  EXPECT_FALSE(std::filesystem::exists(out));
  std::filesystem::remove_all(outside);
}

TEST_P(Ctrl_Load_Test, TheFileNameStaysInTheIniFolder) {
  Doc_Form* f = New_Doc_Form();
  const std::string base = Path_With_Slash(get_session_path(session_id())) + "INI/";
  EXPECT_EQ(Ctrl_Load_File_Name(*f), base + "ZT_DOC_FORM_LOAD_001.LOD");
  session().comp_id("../../x");
  EXPECT_EQ(Ctrl_Load_File_Name(*f), base + "ZT_DOC_FORM_LOAD_______x.LOD");
  session().comp_id("001");
}

INSTANTIATE_TEST_SUITE_P(Engines, Ctrl_Load_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
