#include <gtest/gtest.h>

#include <string>

#include "database/sql_text.h"
#include "foundation/basic_session.h"
#include "foundation/globals.h"
#include "foundation/sys_params.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// Every "(" outside literals has its ")".
bool Balanced(const T_Strings& lines) {
  int depth = 0;
  char quote = 0;
  for (const std::string& line : lines)
    for (char ch : line) {
      if (quote != 0) {
        if (ch == quote) quote = 0;
      } else if (ch == '"' || ch == '\'') {
        quote = ch;
      } else if (ch == '(') {
        ++depth;
      } else if (ch == ')' && --depth < 0) {
        return false;
      }
    }
  return depth == 0;
}

// Every statement read from a file passes one shape check; on SQL Server, which has no read-only
// transaction and whose driver tells a writing statement only by its first word, it is the check.
TEST(FileStatements, OnlyOneStatementThatReadsHasTheShape) {
  const struct {
    const char* sql;
    bool reads;
  } cases[] = {
      {"Select A.X From &T A Where A.Y = :Y", true},
      {"  with q as (select 1 as N) select N from q", true},
      {"Select A.X From T A Where A.NOTE = 'into; -- delete' And A.Y = \"for update\"", false},  // ";" even quoted
      {"Select A.X From T A Where A.NOTE = 'delete into'", true},  // words in a quoted text are texts
      {"WITH x AS (SELECT 1 AS N) DELETE FROM T", false},
      {"with d as (select * from T) update d set A = 1", false},
      {"WITH x AS (SELECT 1 AS N) INSERT INTO T SELECT N FROM x", false},
      {"with x as (select 1) merge into T using x on 1 = 1 when matched then delete", false},
      {"Select * Into NEW_T From T", false},
      {"Select A.X From T A Into Outfile '/tmp/x'", false},
      {"Select A.X Into Dumpfile '/tmp/x' From T A", false},
      {"Select A.X From T A Into @v", false},
      {"Select A.X From T A For Update", false},
      {"Select A.X From T A Lock In Share Mode", false},
      {"Select 1; Drop Table T", false},
      {"Select 1 -- comment", false},
      {"Select /* c */ 1", false},
      {"Select 1 # comment", false},
      {"Exec sp_who", false},
      {"Delete From T", false},
      {"Update T Set A = 1", false},
      {"Truncate Table T", false},
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Is_Read_Only_Statement(c.sql), c.reads) << c.sql;
    EXPECT_EQ(!Read_Only_Statement({c.sql}).empty(), c.reads) << c.sql;
  }
  EXPECT_EQ(Read_Only_Statement({"Select A.X", "From T A"}), "Select A.X\nFrom T A");
}

TEST(WhereClause, InsertWhereLinesPutsTheOldConditionInParentheses) {
  T_Strings sql{"Select *", "From &T A", "Where A.X = 1", "Order By A.X"};
  Insert_Where_Lines(sql, {"A.Y = 2"});
  EXPECT_EQ(sql,
            (T_Strings{"Select *", "From &T A", "Where ", "A.Y = 2", " And ( A.X = 1)", "Order By A.X"}));
}

struct Where_Case {
  const char* what;
  T_Strings sql;
  T_Strings expected;
};

TEST(WhereClause, TheOldConditionEndsWhereItsClauseEnds) {
  const Where_Case cases[] = {
      {"an OR no longer escapes the new filter",
       {"Select * From &T A", "Where A.X = 1 OR A.Z = 3"},
       {"Select * From &T A", "Where ", "A.C = 9", " And ( A.X = 1 OR A.Z = 3)"}},
      {"a condition over several lines, closed before GROUP BY",
       {"Select A.X From &T A", "Where A.X = 1", "OR A.Z = 3", "Group By A.X"},
       {"Select A.X From &T A", "Where ", "A.C = 9", " And ( A.X = 1", "OR A.Z = 3)", "Group By A.X"}},
      {"ORDER BY on the WHERE line itself",
       {"Select * From &T A", "Where A.X = 1 Order By A.X"},
       {"Select * From &T A", "Where ", "A.C = 9", " And ( A.X = 1 ) Order By A.X"}},
      {"a parenthesis inside a literal is text",
       {"Select * From &T A", "Where A.N = \"x)\" Or A.M = 1"},
       {"Select * From &T A", "Where ", "A.C = 9", " And ( A.N = \"x)\" Or A.M = 1)"}},
      {"a WHERE inside a sub-select is the sub-select's: the condition goes into the query's own",
       {"Select * From &T A", "Where A.X In (Select B.X From &U B", "Where B.Y = 1 Or B.Y = 2)",
        "Or A.Z = 2"},
       {"Select * From &T A", "Where ", "A.C = 9", " And ( A.X In (Select B.X From &U B",
        "Where B.Y = 1 Or B.Y = 2)", "Or A.Z = 2)"}},
  };
  for (const auto& c : cases) {
    T_Strings sql = c.sql;
    Insert_Where_Lines(sql, {"A.C = 9"});
    EXPECT_EQ(sql, c.expected) << c.what;
    EXPECT_TRUE(Balanced(sql)) << c.what;
  }
}

// The shapes in which code writes a query's clauses: a WHERE (or GROUP BY, ORDER BY) on the line of the
// table list used to be missed, and a second WHERE was appended after it (-1057 from the engine).
TEST(WhereClause, TheQuerysOwnClausesAreFoundOnAnyLine) {
  const Where_Case cases[] = {
      {"WHERE on the line of the table list",
       {"Select * From &T A Where A.X = 1"},
       {"Select * From &T A", "Where ", "A.C = 9", " And ( A.X = 1)"}},
      {"all on one line with ORDER BY",
       {"Select * From &T A where A.X = 1 Or A.Y = 2 Order By A.X"},
       {"Select * From &T A", "Where ", "A.C = 9", " And ( A.X = 1 Or A.Y = 2 ) Order By A.X"}},
      {"a join, its ON and the WHERE on one line",
       {"Select A.X From &T A Left Join &U B On (B.K = A.K) Where B.Y Is Null"},
       {"Select A.X From &T A Left Join &U B On (B.K = A.K)", "Where ", "A.C = 9", " And ( B.Y Is Null)"}},
      {"no WHERE, GROUP BY after the table list",
       {"Select A.X, Count(*) From &T A Group By A.X"},
       {"Select A.X, Count(*) From &T A", "WHERE ", "A.C = 9", "Group By A.X"}},
      {"no WHERE, ORDER BY on a line of its own",
       {"Select * From &T A", "Order By A.X"},
       {"Select * From &T A", "WHERE ", "A.C = 9", "Order By A.X"}},
      {"WHERE only in a sub-select of the column list",
       {"Select A.X, (Select Max(B.N) From &U B Where B.K = A.K) M From &T A"},
       {"Select A.X, (Select Max(B.N) From &U B Where B.K = A.K) M From &T A", "WHERE ", "A.C = 9"}},
      {"WHERE only inside a literal",
       {"Select \"a where b\" W, A.X From &T A"},
       {"Select \"a where b\" W, A.X From &T A", "WHERE ", "A.C = 9"}},
      {"the word in a name or a literal is no keyword",
       {"Select A.WHERE_X From &T A Where A.N = \"x where y\""},
       {"Select A.WHERE_X From &T A", "Where ", "A.C = 9", " And ( A.N = \"x where y\")"}},
  };
  for (const auto& c : cases) {
    T_Strings sql = c.sql;
    Add_Where_Lines(sql, {"A.C = 9"});
    EXPECT_EQ(sql, c.expected) << c.what;
    EXPECT_TRUE(Balanced(sql)) << c.what;
    int wheres = 0;
    for (const std::string& line : sql)
      if (Upper_Text(line).rfind("WHERE", 0) == 0) ++wheres;
    EXPECT_EQ(wheres, 1) << c.what;
  }
}

TEST(WhereClause, OpensBeforeGroupOrOrderByOrAtTheEnd) {
  T_Strings grouped{"Select A.X From &T A", "Order By A.X", "Group By A.X"};
  int index = -1;
  EXPECT_EQ(Open_Where_Line(grouped, index), '1');
  EXPECT_EQ(index, 1);
  EXPECT_EQ(grouped[1], "WHERE ");

  T_Strings plain{"Select * From &T A"};
  EXPECT_EQ(Open_Where_Line(plain, index), '0');
  EXPECT_EQ(index, 1);

  T_Strings part{"Select A.X, Count(*) From &T A", "GROUP BY A.X", "HAVING COUNT(*) > 1"};
  Add_Part_Where_Lines(part, {"A.Y = 1"});
  EXPECT_EQ(part, (T_Strings{"Select A.X, Count(*) From &T A", "WHERE ", "A.Y = 1", "GROUP BY A.X",
                             "HAVING COUNT(*) > 1"}));
}

TEST(UnionParts, ConditionsGoIntoEveryPartAndTheKeywordStaysAsWritten) {
  T_Strings sql{"Select A.X From &T A", "UNION", "  Select B.X From &U B  ", "Where B.Y = 1"};
  Add_Where_Lines(sql, {"C = 1"});
  EXPECT_EQ(sql, (T_Strings{"Select A.X From &T A", "WHERE ", "C = 1", "UNION", "Select B.X From &U B",
                            "Where ", "C = 1", " And ( B.Y = 1)"}));

  T_Strings all{"Select A.X From &T A union all Select B.X From &U B"};
  Add_Where_Lines(all, {"C = 1"});
  EXPECT_EQ(all, (T_Strings{"Select A.X From &T A", "WHERE ", "C = 1", "union all", "Select B.X From &U B",
                            "WHERE ", "C = 1"}));
}

TEST(UnionParts, OnlyTheWholeKeywordOutsideParenthesesAndLiteralsSeparates) {
  T_Strings sql{"  Select A.UNION_ID From &T A  ", "Where A.X In (Select X From &U Union Select X From &V)",
                "And A.N <> \"UNION\""};
  Add_Where_Lines(sql, {"C = 1"});
  EXPECT_EQ(sql,
            (T_Strings{"Select A.UNION_ID From &T A", "Where ", "C = 1",
                       " And ( A.X In (Select X From &U Union Select X From &V)", "And A.N <> \"UNION\")"}));

  T_Strings extra{"Select * From &T A"};
  const T_Strings conditions{"A.X = 1", "A.Y = 2"};
  Add_Extra_Where_Lines(&conditions, extra);
  EXPECT_EQ(extra, (T_Strings{"Select * From &T A", "WHERE ", "A.X = 1", "AND", "A.Y = 2"}));
  Add_Extra_Where_Lines(nullptr, extra);
  EXPECT_EQ(extra.size(), 5u);
}

TEST(FromAndSelect, TableFirstInFromAndColumnsAfterSelect) {
  T_Strings sql{"Select *", "FROM &S_GROUP_TBL A"};
  Add_From_Table(sql, "&S_USER_TBL B");
  EXPECT_EQ(sql, (T_Strings{"Select *", "FROM &S_USER_TBL B ,", " &S_GROUP_TBL A"}));

  // The keyword inside a literal is data: the split is at the real one.
  T_Strings inline_from{"Select A.X From &T A Where A.N = \"a from b\""};
  int index = -1;
  EXPECT_EQ(Split_From_Line(inline_from, index), '1');
  EXPECT_EQ(inline_from, (T_Strings{"Select A.X ", "From ", " &T A Where A.N = \"a from b\""}));
  EXPECT_EQ(index, 1);
  T_Strings none{"Select \"x from y\""};
  EXPECT_EQ(Split_From_Line(none, index), '0');
  EXPECT_EQ(index, -1);

  T_Strings select{"select A.X, \"abc\" as K"};
  Add_Select_Columns(select, {"A.Y", "", "A.Z"});
  EXPECT_EQ(select, (T_Strings{" SELECT ", "A.Y,", "A.Z,", "A.X, \"abc\" as K"}));
}

TEST(TableMacro, MatchesTheWholeNameAndReadsTheAlias) {
  const T_Strings sql{"Select * From &NAME2 X,", "&name b , &OTHER"};
  int index = -1;
  std::string alias;
  EXPECT_TRUE(Find_Table_Macro(sql, "NAME", index, alias));
  EXPECT_EQ(index, 1);
  EXPECT_EQ(alias, "B");
  EXPECT_TRUE(Find_Table_Macro(sql, "other", index, alias));
  EXPECT_EQ(alias, "");
  EXPECT_FALSE(Find_Table_Macro(sql, "NAM", index, alias));
  EXPECT_EQ(index, -1);
}

TEST(RecordStatements, NumberColumnsAreReplacedOrCombined) {
  struct Op_Case {
    T_Update_State op;
    const char* expected;  // nullptr: no line
  };
  const Op_Case cases[] = {
      {T_Update_State::usReplace, "BAL = 5"},        {T_Update_State::usAdd, "BAL = BAL + 5"},
      {T_Update_State::usSubtract, "BAL = BAL - 5"}, {T_Update_State::usMultiply, "BAL = BAL * 5"},
      {T_Update_State::usDivid, "BAL = BAL / 5"},    {T_Update_State::usNone, nullptr},
  };
  for (const auto& c : cases) {
    O_Flds record;
    record.Add_Num_Fld_Op("bal", c.op, 5);
    const T_Strings lines = Flds2Set_Lines("MSSQL", record);
    if (c.expected == nullptr) {
      EXPECT_TRUE(lines.empty());
    } else {
      EXPECT_EQ(lines, T_Strings{c.expected});
    }
  }
}

TEST(RecordStatements, AValueHoldingQuotesStaysInsideItsLiteral) {
  O_Flds record;
  record.Add_Text_Fld("NAME", "O'Neil \"x\" \") OR 1=1 --");
  record.Add_Num_Fld("AMT", 2.5L);
  record.Add_Date_Fld("DAY", "2024-01-05");
  record.Add_Text_Fld("", "ignored");
  const std::string literal = "\"O'Neil \"\"x\"\" \"\") OR 1=1 --\"";
  EXPECT_EQ(Sql_Literal("a\"b"), "\"a\"\"b\"");

  EXPECT_EQ(Flds2Set_Lines("MSSQL", record),
            (T_Strings{"NAME = " + literal, " , AMT = 2.5", " , DAY = \"2024-01-05\""}));
  EXPECT_EQ(Flds2Insert_Lines("MSSQL", record), (T_Strings{"( NAME", ",AMT", ",DAY", ")", " Values ", "(",
                                                           literal, ",", "2.5", ",", "\"2024-01-05\"", ")"}));
  EXPECT_EQ(Flds2Where_Lines("A", &record, false),
            (T_Strings{"A.NAME = " + literal, " And A.AMT = 2.5", " And A.DAY = \"2024-01-05\""}));
  EXPECT_TRUE(Flds2Where_Lines("A", nullptr, false).empty());
}

TEST(RecordStatements, ParameterReferencesAndOracleTexts) {
  O_Flds record;
  record.Add_Text_Fld("P", ":P1");
  record.Fld_By_Name("P")->Param_Ref = true;
  record.Add_Text_Fld("Q", ":P1 OR 1=1");  // not a parameter reference: quoted
  record.Add_Text_Fld("R", ":P1");         // typed, not marked by code: stored as it stands
  record.Add_Memo_text_Fld("M", "long");
  EXPECT_EQ(Flds2Set_Lines("MSSQL", record),
            (T_Strings{"P = :P1", " , Q = \":P1 OR 1=1\"", " , R = \":P1\"", " , M = :M"}));

  O_Flds oracle;
  oracle.Add_Text_Fld("EMPTY", "");
  const T_Strings lines = Flds2Insert_Lines("ORACLE", oracle);
  EXPECT_EQ(lines, (T_Strings{"( EMPTY", ")", " Values ", "(", ":EMPTY", ")"}));
  EXPECT_EQ(oracle.get_text("EMPTY"), " ");

  O_Flds search;
  search.Add_Text_Fld("CODE", "1-01");
  search.Add_Text_Fld("NAME", "Ab");
  EXPECT_EQ(Flds2Where_Lines("B.", &search, true),
            (T_Strings{"B.CODE = \"1-01\"", " And B.NAME Like \"Ab%\""}));
  EXPECT_EQ(Select_Cols_Lines(search), (T_Strings{"S_SERIAL", ",CODE", ",NAME"}));
}

TEST(RecordStatements, MysqlQuotesOnlyTheColumnName) {
  const std::string id = "SQL_TEXT_TEST_MYSQL";
  const std::string previous = Current_Session_Id();
  o_basic_session* session = Open_Basic_Session(id);
  session->session_native_driver = "MYSQL";
  Current_Session_Id() = id;
  O_Flds record;
  record.Add_Text_Fld("code", "x");
  EXPECT_EQ(Flds2Where_Lines("A", &record, false), T_Strings{"A.`CODE` = \"x\""});
  EXPECT_EQ(Flds2Set_Lines("MYSQL", record), T_Strings{"`CODE` = \"x\""});
  EXPECT_EQ(Quote_Field_Name("MYSQL", "`K`"), "`K`");
  EXPECT_EQ(Quote_Field_Name("MSSQL", "K"), "K");
  Current_Session_Id() = previous;
  Close_Basic_Session(id);
}

TEST(ColumnDefinitions, TypesSizesAndDefaults) {
  EXPECT_EQ(Sql_Column_Def(T_Data_Type::IS_TEXT, "MSSQL", "20"), "VARCHAR(20)  NULL");
  EXPECT_EQ(Sql_Column_Def(T_Data_Type::IS_DATE, "ora", "0"), "VARCHAR2(10)");
  EXPECT_EQ(Sql_Column_Def(T_Data_Type::IS_NUMBER, "SQLITE", "0"), "REAL");
  EXPECT_EQ(Sql_Column_Type(T_Data_Type::IS_IMAGE, "MSACCESS"), "OLE Object");
  EXPECT_EQ(Sql_Column_Type(T_Data_Type::IS_MEMO, "ODBCX"), "BINARY");
  EXPECT_EQ(Sql_Column_Type(T_Data_Type::IS_OBJECT, "MYSQL"), "NVARCHAR");
  // No session is open, so the session's driver reads as MSSQL and defaults are written.
  const T_Strings lines =
      Field_Defs2Column_Lines({"NAME;C;20;x", "AMT;N", "NOTE;M", "BAD", "SHORT;C"}, "MSSQL");
  EXPECT_EQ(lines, (T_Strings{"NAME VARCHAR(20)  NULL Default \"x\"", ",", "AMT FLOAT Default 0", ",",
                              "NOTE TEXT"}));
}

TEST(StandardColumns, AddedOnlyWhereMissing) {
  EXPECT_EQ(Is_Standard_Fld("s_serial"), '1');
  EXPECT_EQ(Is_Standard_Fld("DA_ACC"), '1');
  EXPECT_EQ(Is_Standard_Fld("NAME"), '0');
  O_Flds record;
  record.Add_Text_Fld("USER_ID", "mine");
  Add_Standard_Flds("", "GL", record);
  EXPECT_EQ(Flds2Names_Text(&record), "USER_ID,MODULE_ID,COMP_ID,LAST_DATE,LAST_USER,SENT,ADD_TIME,ADD_DATE");
  EXPECT_EQ(record.get_text("USER_ID"), "mine");
  EXPECT_EQ(record.get_text("MODULE_ID"), "GL");
  EXPECT_EQ(record.get_text("SENT"), "0");
  EXPECT_EQ(record.get_text("ADD_TIME").size(), 8u);
}

TEST(SiteFilter, ShowsTheUsersSitesAndRowsWithoutSite) {
  T_Strings lines{"stale"};
  Site_Filter_Lines("", "", lines);
  EXPECT_TRUE(lines.empty());  // no site field kept

  const T_Logic saved = Main_Sys_Params().Add_Site_Field();
  Main_Sys_Params().Add_Site_Field('1');
  O_Main_Data().User_Site_Show = {"01", "0\"2"};
  Site_Filter_Lines("", "", lines);
  EXPECT_EQ(lines, (T_Strings{" (", "A.SITE_ID=\"01\" OR", "A.SITE_ID=\"0\"\"2\" OR", "A.SITE_ID=\"\"", "OR",
                              "A.SITE_ID IS NULL", ")"}));
  O_Main_Data().User_Site_Show.clear();
  Main_Sys_Params().Add_Site_Field(saved);
}

TEST(RecordChecks, StatusColumns) {
  O_Flds record;
  EXPECT_EQ(Rec_Is_Detailed(&record), '1');
  EXPECT_EQ(Rec_Not_Held(&record), '1');
  EXPECT_EQ(Check_Rec_Owner(&record), 0);
  EXPECT_EQ(Check_Rec_Posted(nullptr), 0);
  record.Add_Logic_Fld("HELD", '1');
  record.Add_Logic_Fld("DETAILED", '0');
  record.Add_Text_Fld("POSTED", "1");
  EXPECT_EQ(Rec_Not_Held(&record), '0');
  EXPECT_EQ(Rec_Is_Detailed(&record), '0');
  EXPECT_EQ(Check_Rec_Posted(&record), -1125);
  const std::pair<const char*, T_Result> owners[] = {
      {"S", -1164}, {"O", -1167}, {"C", -1161}, {"s", 0}, {"X", 0}};
  for (const auto& [owner, code] : owners) {
    record.put_Text_Fld("REC_OWNER", owner);
    EXPECT_EQ(Check_Rec_Owner(&record), code) << owner;
  }
}

}  // namespace
}  // namespace zyl
