/*
 * Checks the text rewriting that turns SQL written by the program into engine SQL with bound
 * values, working on strings and line lists without opening a query. The functions under test edit
 * the caller's lines in place, apart from the dialect and masking ones, whose results are compared
 * directly. Field marks are filled first and literals lifted afterwards, because the lift merges
 * the values the marks left behind with the ones it finds itself. The company condition tests
 * depend on process-wide settings, which their fixture sets and puts back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/fields.h"
#include "database/query_prepare.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "foundation/basic_session.h"
#include "foundation/globals.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// One row of the dialect table. Driver and engine are separate inputs because both can matter:
// MSACCESS turns "ab***" into "ab*" under dbeBDE, yet leaves "ab%" alone under dbeFDAC.
struct Dialect_Case {
  const char* what;
  const char* line;
  const char* driver;
  T_DBE engine;
  const char* expected;
};

TEST(DialectRules, EachDriverRewritesItsOwnTextAndNeverAValue) {
  // Many rows come in pairs, one where a rule applies and one where it must not. In the MYSQL row
  // with two literals, "c***" follows LIKE and becomes "c%", while "a***" on the same line is data
  // being stored and has to keep its asterisks. A rule that looked only for LIKE somewhere in the
  // line would corrupt it.
  const Dialect_Case cases[] = {
      {"LIKE pattern wildcard", "where A.NAME LIKE \"ab***\"", "ORACLE", T_DBE::dbeFDAC,
       "where A.NAME LIKE \"ab%\""},
      {"LIKE pattern on SQLite too", "where A.NAME like \"***b\"", "SQLITE", T_DBE::dbeSqlite,
       "where A.NAME like \"%b\""},
      {"a stored value is not a pattern", "set A.NAME = \"a***\" where A.X LIKE \"c***\"", "MYSQL",
       T_DBE::dbeFDAC, "set A.NAME = \"a***\" where A.X LIKE \"c%\""},
      {"a line without LIKE keeps ***", "where A.NAME = \"ab***\"", "ORACLE", T_DBE::dbeFDAC,
       "where A.NAME = \"ab***\""},
      {"LIKE inside a value makes no LIKE line", "values (\"I like ***\")", "ORACLE", T_DBE::dbeFDAC,
       "values (\"I like ***\")"},
      {"MSSQL concatenation", "select A.X || A.Y || \"a||b\"", "MSSQL", T_DBE::dbeFDAC,
       "select A.X + A.Y + \"a||b\""},
      {"MYSQL keeps || (PIPES_AS_CONCAT)", "select A.X || A.Y", "MYSQL", T_DBE::dbeFDAC, "select A.X || A.Y"},
      {"ORACLE SUBSTR", "select SUBSTRING(A.X, 1, 2)", "ORACLE", T_DBE::dbeFDAC, "select SUBSTR(A.X, 1, 2)"},
      {"MSACCESS SUBSTR", "select substring(A.X, 1, 2)", "MSACCESS", T_DBE::dbeFDAC,
       "select SUBSTR(A.X, 1, 2)"},
      {"MSSQL keeps SUBSTRING", "select SUBSTRING(A.X, 1, 2)", "MSSQL", T_DBE::dbeFDAC,
       "select SUBSTRING(A.X, 1, 2)"},
      {"ORACLE outer join", "where A.X =* B.X", "ORACLE", T_DBE::dbeFDAC, "where A.X (+)= B.X"},
      {"ORACLE types: both VARCHAR spellings end as VARCHAR2",
       "cast(A.X as VARCHAR(10)), cast(A.Y as varchar2(5))", "ORACLE", T_DBE::dbeFDAC,
       "cast(A.X as VARCHAR2(10)), cast(A.Y as VARCHAR2(5))"},
      {"ORACLE NUMBER", "cast(A.X as NUMERIC(10,2))", "ORA", T_DBE::dbeFDAC, "cast(A.X as NUMBER(10,2))"},
      {"ORACLE leaves a value holding a type word", "where A.X = \"VARCHAR NUMERIC =*\"", "ORACLE",
       T_DBE::dbeFDAC, "where A.X = \"VARCHAR NUMERIC =*\""},
      {"MSACCESS under the BDE: % becomes * in a LIKE", "where A.X LIKE \"ab***\"", "MSACCESS", T_DBE::dbeBDE,
       "where A.X LIKE \"ab*\""},
      {"MSACCESS through another engine keeps %", "where A.X LIKE \"ab%\"", "MSACCESS", T_DBE::dbeFDAC,
       "where A.X LIKE \"ab%\""},
  };
  for (const Dialect_Case& c : cases)
    EXPECT_EQ(Dialect_Line(c.line, c.driver, c.engine), c.expected) << c.what;
}

TEST(LiftLiterals, EveryValueLeavesTheTextAndComesBackUnchanged) {
  // Holds the characters that could end a literal early or be taken for something else: both quote
  // kinds, a comment start, a semicolon and the &, ~ and ## marks.
  const std::string hostile = "O'Brien \"x\" 100% -- ; DROP TABLE T; &T ~A ##B";
  T_Strings lines{"insert into T (A, B, C)",
                  " Values (" + Sql_Literal(hostile) + ", 'code''s', " + Sql_Literal("") + ")"};
  std::vector<platform::Value> values;
  ASSERT_TRUE(Lift_Literals(lines, {}, values));
  // Only double-quoted literals are values. The single-quoted 'code''s' is part of the statement
  // and stays, doubled quote included, so two question marks remain for three quoted items.
  EXPECT_EQ(lines, (T_Strings{"insert into T (A, B, C)", " Values (?, 'code''s', ?)"}));
  // Stops the test here on a wrong count, since the indexing below would otherwise read past the
  // end of the vector.
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[0].as_text(), hostile);
  // The kind is checked besides the text, so that a null which happens to read as the same text
  // would not pass.
  EXPECT_EQ(values[1].kind(), platform::Value_Kind::Text);
  EXPECT_EQ(values[1].as_text(), "");
}

TEST(LiftLiterals, AnUnclosedLiteralIsRefusedAndMaskedInLogs) {
  T_Strings lines{"where A.X = \"secret"};
  std::vector<platform::Value> values;
  EXPECT_FALSE(Lift_Literals(lines, {}, values));
  // A refused lift leaves the lines as they were, so the caller still holds the original text to
  // mask for a log.
  EXPECT_EQ(lines, T_Strings{"where A.X = \"secret"});
  // With no closing quote, the mask runs to the end of the line, so the partial value is not
  // shown.
  EXPECT_EQ(Mask_Literals(lines), T_Strings{"where A.X = ?"});
  EXPECT_EQ(Mask_Literals({"a = \"v\" and b = 'code'"}), T_Strings{"a = ? and b = 'code'"});
}

// A record with a number, a text padded with blanks, and a text that itself looks like marks. The
// last shows whether inserted values are scanned a second time.
class FieldMarks : public ::testing::Test {
 protected:
  void SetUp() override {
    record.Add_Num_Fld("AMT", 12.5L);
    record.Add_Text_Fld("NAME", "  Ali ");
    record.Add_Text_Fld("TRICK", "~AMT ##NAME");
  }
  O_Flds record;
};

TEST_F(FieldMarks, TildeIsRawTextAndHashesBecomeBoundValues) {
  T_Strings lines{"select ~AMT AS V, A.X from T A", "where A.AMT = ##AMT and A.NAME = ##NAME"};
  std::vector<platform::Value> marks;
  // With a value store, ## marks put their values into it instead of writing them in the SQL,
  // while ~AMT is written as the bare text 12.5.
  EXPECT_EQ(Fill_Sql_Field_Marks(lines, &record, &marks), 0);
  EXPECT_EQ(lines[0], "select 12.5 AS V, A.X from T A");
  std::vector<platform::Value> values;
  // The stored marks must be handed to the lift, which returns them in text order: AMT first as
  // the Real 12.5, then NAME as "Ali", its padding blanks gone.
  ASSERT_TRUE(Lift_Literals(lines, marks, values));
  EXPECT_EQ(lines[1], "where A.AMT = ? and A.NAME = ?");
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[0].kind(), platform::Value_Kind::Real);
  EXPECT_EQ(values[0].as_real(), 12.5L);
  EXPECT_EQ(values[1].as_text(), "Ali");
}

TEST_F(FieldMarks, WithoutAValueStoreHashesWriteLiterals) {
  T_Strings lines{"where A.AMT = ##AMT and A.NAME = ##NAME"};
  EXPECT_EQ(Fill_Sql_Field_Marks(lines, &record), 0);
  EXPECT_EQ(lines[0], "where A.AMT = 12.5 and A.NAME = \"Ali\"");
}

TEST_F(FieldMarks, MissingMarksStayAndValuesAreNeverReadAsMarks) {
  T_Strings lines{"where A.X = ##TRICK and A.Y = ##NOPE and A.Z = \"~AMT ##AMT\""};
  // A missing mark is reported but does not undo the rest: ##TRICK is filled although ##NOPE in
  // the same line is not.
  EXPECT_EQ(Fill_Sql_Field_Marks(lines, &record), QUERY_MARK_MISSING);
  // The inserted value is not scanned again, the unknown mark stays, the literal is left alone.
  EXPECT_EQ(lines[0], "where A.X = \"~AMT ##NAME\" and A.Y = ##NOPE and A.Z = \"~AMT ##AMT\"");
  // A mark written right before a comma takes the comma into its name, and so is not filled.
  T_Strings comma{"select ~AMT, A.X"};
  EXPECT_EQ(Fill_Sql_Field_Marks(comma, &record), QUERY_MARK_MISSING);
  T_Strings none{"where A.X = ~AMT"};
  // Without a record no mark can be resolved, so the line stays as written and the result is the
  // same as for an unknown name.
  EXPECT_EQ(Fill_Sql_Field_Marks(none, nullptr), QUERY_MARK_MISSING);
  EXPECT_EQ(none[0], "where A.X = ~AMT");
}

// Turns company filtering on and account filtering off, so the expected texts carry COMP_ID
// conditions alone. The old settings are saved because they are global and would otherwise leak
// into later tests; TearDown runs even when an assertion fails.
class CompanyConditions : public ::testing::Test {
 protected:
  void SetUp() override {
    Session_List();
    saved_comp = O_Main_Data().is_multi_comp;
    saved_acc = O_Main_Data().is_multi_account;
    O_Main_Data().is_multi_comp = true;
    O_Main_Data().is_multi_account = false;
    set_session_comp_id("", "007");
  }
  void TearDown() override {
    O_Main_Data().is_multi_comp = saved_comp;
    O_Main_Data().is_multi_account = saved_acc;
    Free_Session_List();
  }
  bool saved_comp = false;
  bool saved_acc = false;
};

TEST_F(CompanyConditions, EveryTableOfALineIsConditioned) {
  struct Case {
    const char* what;
    T_Strings sql;
    T_Strings expected;
  };
  // The old condition is wrapped in parentheses because AND binds tighter than OR: without them,
  // "COMP_ID = 007 and X = 1 or Y = 2" would let in other companies' rows with Y = 2. For a left
  // join, the filter belongs in the ON, since a plain test in the WHERE would drop the rows that
  // found no partner. The closing parenthesis may land at the start of the next line, as in ")
  // where".
  const Case cases[] = {
      {"before ORDER on a later line",
       {"select * from &T A", "order by A.X"},
       {"select * from &T A", "where A.COMP_ID=\"007\" order by A.X"}},
      {"two tables on one line, after WHERE",
       {"select * from &T A, &U B where A.K = B.K"},
       {"select * from &T A, &U B where A.COMP_ID=\"007\" and B.COMP_ID=\"007\" and ( A.K = B.K)"}},
      {"appended WHERE when the statement has none",
       {"select count(*) from &T"},
       {"select count(*) from &T", "where COMP_ID=\"007\""}},
      {"a left-joined table's condition goes in its ON: a partner of another company is no partner",
       {"select * from &T A left outer join &U B on A.K = B.K or A.J = B.J", "where A.X = 1"},
       {"select * from &T A left outer join &U B on B.COMP_ID=\"007\" and ( A.K = B.K or A.J = B.J",
        ") where A.COMP_ID=\"007\" and ( A.X = 1)"}},
      {"a left join without ON keeps its unmatched rows by the null test",
       {"select * from &T A left outer join &U using (K)"},
       {"select * from &T A left outer join &U using (K)",
        "where A.COMP_ID=\"007\" and (COMP_ID=\"007\" or COMP_ID is null)"}},
      {"each part of a UNION without WHERE gets its own condition",
       {"select * from &T A", "union", "select * from &U B"},
       {"select * from &T A", "where A.COMP_ID=\"007\" union", "select * from &U B", "where B.COMP_ID=\"007\""}},
      {"the table registry's rows belong to no company",
       {"select * from &S_SYS_TABLE_TBL A where A.X = 1"},
       {"select * from &S_SYS_TABLE_TBL A where A.X = 1"}},
      {"an INSERT is left alone",
       {"insert into &T", "(A) Values (\"1\")"},
       {"insert into &T", "(A) Values (\"1\")"}},
      {"an & inside a value is no table",
       {"select * from &T A where A.NAME = \"R&D where\""},
       {"select * from &T A where A.COMP_ID=\"007\" and ( A.NAME = \"R&D where\")"}},
      {"a top-level OR of the old condition stays inside the company filter",
       {"select * from &T A where A.X = 1 or A.Y = \")\"", "order by A.X"},
       {"select * from &T A where A.COMP_ID=\"007\" and ( A.X = 1 or A.Y = \")\")", "order by A.X"}},
      {"a sub-select's condition closes before the parenthesis that encloses it",
       {"select * from X where K in (select K from &T B where B.Y = 2 or B.Z = 3)"},
       {"select * from X where K in (select K from &T B where B.COMP_ID=\"007\" and ( B.Y = 2 or B.Z = 3))"}},
  };
  for (const Case& c : cases) {
    // Works on a copy, because the conditions are added in place and the table is const.
    T_Strings sql = c.sql;
    Add_Comp_Acc_Conditions("", sql);
    EXPECT_EQ(sql, c.expected) << c.what;
  }
}

TEST(TableAliases, TheFirstOccurrenceOfATableKeepsItsAlias) {
  O_Table_Alias_List list;
  // The alias is the word before the comma, so " A, &U B" gives A and the second table is left
  // out.
  list.Register_Table_Alias(" A, &U B", "s_user_tbl", '0', "USR");
  // The same table in another letter case adds no entry and changes nothing: alias A and join flag
  // '0' survive, though this call brings Z and '1'.
  list.Register_Table_Alias(" Z", "S_USER_TBL", '1', "");
  list.Register_Table_Alias("", "T2", '0', "");
  ASSERT_EQ(list.count(), 2);
  EXPECT_EQ(list.get_item(0)->Alias, "A");
  EXPECT_EQ(list.get_item(0)->Table_Info_Name, "S_USER_TBL");
  EXPECT_EQ(list.get_item(0)->is_left_join, '0');
  EXPECT_EQ(list.get_item(1)->Alias, "");
}

}  // namespace
}  // namespace zyl
