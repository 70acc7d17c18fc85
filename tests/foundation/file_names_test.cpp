/*
 * Compares the text helpers for folders, report file names, lookup keys and SQL fragments with
 * literal expected results. Each test calls free functions and sets up no state, so the tests can
 * run in any order. Some helpers build on one another: a saved report name is the report folder,
 * the stem and an extension, and the stem is also checked alone, which shows which part has
 * changed when a name no longer matches.
 */
#include <string>

#include <gtest/gtest.h>

#include "foundation/file_names.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

TEST(FileNamesTest, FoldersUnderADataPath) {
  // The blank at the end is trimmed before the slash is added. Blank text stays empty, so an unset
  // path does not become the root folder.
  EXPECT_EQ(Path_With_Slash("/data/gl "), "/data/gl/");
  EXPECT_EQ(Path_With_Slash("/data/gl/"), "/data/gl/");
  EXPECT_EQ(Path_With_Slash("C:\\DATA\\"), "C:\\DATA\\");  // a stored path keeps its separator
  EXPECT_EQ(Path_With_Slash(""), "");
  EXPECT_EQ(Path_With_Slash("   "), "");

  EXPECT_EQ(Rep_Folder("/data/"), "/data/Rep/");
  EXPECT_EQ(Rep_Folder("/data"), "/data/Rep/");
  EXPECT_EQ(Rep_Img_Folder("/data/"), "/data/RepImg/");
  EXPECT_EQ(PDF_Folder("/data/"), "/data/PDF/");
  EXPECT_EQ(Temp_Folder("/data/"), "/data/Temp/");
}

TEST(FileNamesTest, SavedReportNames) {
  // The first argument is a decimal number rewritten as two base 36 digits, and the second is
  // padded to three: 10 gives 0A, and 36 = 1*36 + 0 gives 10.
  EXPECT_EQ(Saved_Report_Stem("10", 7), "R0A007");
  EXPECT_EQ(Saved_Report_Stem("5", "12"), "R05012");
  EXPECT_EQ(Saved_Report_Stem("36", 1234), "R101234");  // longer numbers are not cut
  EXPECT_EQ(Saved_Report_File_Name("/data/", "10", 7), "/data/Rep/R0A007.RPT");
  EXPECT_EQ(Saved_Report_File_Name("/data/", "10", "7"), "/data/Rep/R0A007.RPT");
  EXPECT_EQ(Saved_Report_Img_Name("/data/", "10", 7), "/data/RepImg/R0A007");
}

TEST(FileNamesTest, Keys) {
  // A blank second part returns the first as it stands. Otherwise both are trimmed, upper-cased
  // and joined by an underscore for '1' or a hyphen for '0'.
  EXPECT_EQ(Menu_Form_Key("gl", "", '1'), "gl");  // not upper-cased
  EXPECT_EQ(Menu_Form_Key("gl", "b_ac", '1'), "GL_B_AC");
  EXPECT_EQ(Menu_Form_Key(" gl", "b_ac ", '0'), "GL-B_AC");
  EXPECT_EQ(Dict_Form_Key("ac", "f1", '1'), "AC_F1");
  EXPECT_EQ(Dict_Form_Key("ac", "  ", '1'), "ac");
  EXPECT_EQ(Added_Ctrls_Dict_Id("gl_jv"), "GL_JV__ADD");
  EXPECT_EQ(Added_Cols_Dict_Id("gl_jv", "grid1"), "GL_JV_GRID1__ADD");
  EXPECT_EQ(Tbl_Name("AC", "2"), "TBL_AC_2");
  EXPECT_EQ(Tbl_Name("AC", " "), "TBL_AC");
}

TEST(FileNamesTest, AliasAndFieldTexts) {
  struct Case {
    const char* text;
    const char* alias;
    const char* field;
  };
  // Only the first two pieces between dots count: DB.A.ACC_NO yields DB and A, and ACC_NO is
  // dropped.
  const Case cases[] = {
      {"A.ACC_NO", "A", "ACC_NO"},
      {"ACC_NO", "", "ACC_NO"},
      {"DB.A.ACC_NO", "DB", "A"},
      {"A.", "A", ""},
  };
  for (const Case& c : cases) {
    T_Alias_Fld_Name split = Split_Alias_Fld(c.text);
    EXPECT_EQ(split.Alias, c.alias) << c.text;
    EXPECT_EQ(split.Fld_Name, c.field) << c.text;
    EXPECT_EQ(Fld_Name_Part(c.text), c.field) << c.text;
  }
  EXPECT_EQ(Alias_Dot("A"), "A.");
  EXPECT_EQ(Alias_Dot("A."), "A.");
  EXPECT_EQ(Alias_Dot(""), "");
  // The alias and the letter case are ignored, but the name must match whole.
  EXPECT_TRUE(Is_S_Param_Name("A.S_PARAM"));
  EXPECT_TRUE(Is_S_Param_Name("s_param"));
  EXPECT_FALSE(Is_S_Param_Name("XS_PARAMX"));
  EXPECT_FALSE(Is_S_Param_Name("S_PARAMS"));
}

TEST(FileNamesTest, SqlPieces) {
  // An empty substitute becomes 0, so an empty SQL string has to be passed as two quotes.
  EXPECT_EQ(Sql_Null_Value("SUM(A.DEBIT)", ""),
            "case when SUM(A.DEBIT) is null then 0 else SUM(A.DEBIT) end");
  EXPECT_EQ(Sql_Null_Value("X", "''"), "case when X is null then '' else X end");
  EXPECT_EQ(Adjust_From_Text("MSSQL", "from T A"), "from T A");
  EXPECT_EQ(Add_And_Cond("", "B=1"), "B=1");
  EXPECT_EQ(Add_And_Cond("A=1", " "), "A=1");
  EXPECT_EQ(Add_And_Cond("A=1", "B=1"), "A=1 and B=1");
  EXPECT_EQ(Concat_Operator("MSSQL", "select A||B from T"), "select A+B from T");
  EXPECT_EQ(Concat_Operator("ORACLE", "select A||B from T"), "select A||B from T");
}

TEST(FileNamesTest, NoLockHintPlacement) {
  struct Case {
    const char* sql;
    const char* table;
    int start;
    const char* result;
  };
  // The hint brings a blank on both sides, which is why two blanks stand before a following word.
  // Counted from zero, offset 28 is the second select, past the first GL_AC at 14.
  const Case cases[] = {
      {"select * from GL_AC A where A.X=1", "GL_AC", 0, "select * from GL_AC A (NOLOCK)  where A.X=1"},
      {"select * from GL_AC, GL_CC B", "GL_AC", 0, "select * from GL_AC (NOLOCK) , GL_CC B"},
      {"select * from gl_ac", "GL_AC", 0, "select * from gl_ac (NOLOCK) "},
      {"select * from X join GL_AC on X.A=GL_AC.A", "GL_AC", 0,
       "select * from X join GL_AC (NOLOCK)  on X.A=GL_AC.A"},
      {"select * from T", "GL_AC", 0, " (NOLOCK) select * from T"},  // not found: at the start
      // A clause word is no alias: the hint stays right after the table.
      {"select * from GL_AC where X=1", "GL_AC", 0, "select * from GL_AC (NOLOCK)  where X=1"},
      {"select * from GL_AC as A where X=1", "GL_AC", 0, "select * from GL_AC as A (NOLOCK)  where X=1"},
      // Only the text after the start position is searched; the head is kept as it is.
      {"select * from GL_AC A union select * from GL_AC B", "GL_AC", 28,
       "select * from GL_AC A union select * from GL_AC B (NOLOCK) "},
  };
  for (const Case& c : cases) EXPECT_EQ(Add_NoLock_Hint(c.sql, c.table, c.start), c.result) << c.sql;
}

}  // namespace
}  // namespace zyl
