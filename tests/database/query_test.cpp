/*
 * Runs O_Query against a real table on each engine the suite is instantiated for. The fixture
 * creates the physical table directly on the connection, and the tests then reach it by its
 * logical name, writing through Insert and reading through Open_Query and the cursor calls. Insert
 * keeps the statement text it produced, so a test can look at what was sent as well as what was
 * stored. The read-only flag lives in the session's parameters, outside the fixture, so TearDown
 * puts it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "database/connections.h"
#include "database/query.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "database/table_registry.h"
#include "db_fixture.h"
#include "foundation/basic_session.h"
#include "foundation/sys_params.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using test_db::Db_Test;

// A query fixture: one logical table QT_ITEM_TBL (module GL, data role, id "Q1") made on the engine.
class Query_Test : public Db_Test {
 protected:
  // A skip inside the base SetUp only returns from the base, so it has to be asked for again here
  // before a connection is used. The table description is filled in before the physical name is
  // built from it: with Table_Id "Q1" the name comes out as "ACC011Q1".
  void SetUp() override {
    Db_Test::SetUp();
    if (IsSkipped()) return;
    table_ = std::make_unique<O_Table_Info>();
    table_->Name("QT_ITEM_TBL");
    table_->Module_Id("GL");
    table_->DB_Type(T_DB_TYPE::DATA_DB_TYPE);
    table_->Table_Id("Q1");
    physical_ = Build_Physical_Table_Name(session_id(), table_.get());
    O_DB_Info* db = Table_Connection(session_id(), table_.get());
    ASSERT_NE(db, nullptr);
    ASSERT_NE(db->connection(), nullptr);
    // Created under the physical name, past O_Query, because the "&" names are themselves under
    // test. The four columns are the ones Insert fills.
    ASSERT_EQ(db->connection()->execute_direct("CREATE TABLE " + physical_ +
                                               " (CODE VARCHAR(20), NAME VARCHAR(200), AMT NUMERIC(18,4), "
                                               "S_ROW_NO INTEGER)"),
              platform::Db_Status::Ok)
        << db->connection()->last_error_text();
    // The table was made behind the back of the O_DB_Info object, so it has to read its tables
    // again before a query looks for this one.
    db->force_Read_Db_Tables();
  }
  void TearDown() override {
    // Done before the base class tears the session down. googletest calls TearDown after a skipped
    // SetUp too; table_ is then still null and its reset does nothing.
    get_session_params(session_id()).Read_Only('0');
    table_.reset();
    Db_Test::TearDown();
  }

  T_Result Insert(const std::string& code, const std::string& name, long double amt = 0, int row_no = 0) {
    O_Flds record;
    record.Add_Text_Fld("CODE", code);
    record.Add_Text_Fld("NAME", name);
    record.Add_Num_Fld("AMT", amt);
    record.Add_Num_Fld("S_ROW_NO", row_no);
    O_Query query;
    query.SQL = {"insert into &QT_ITEM_TBL"};
    for (const std::string& line : Flds2Insert_Lines("SQLITE", record)) query.SQL.push_back(line);
    const T_Result result = query.Exec_Query(session_id());
    // Taken after Exec_Query and before the result is looked at, so the text is replaced on a
    // refused insert as well.
    last_statement_ = query.Statement_Text();
    return result;
  }

  int Count_Rows() {
    O_Query query;
    query.SQL = {"select count(*) AS N from &QT_ITEM_TBL A"};
    // An ASSERT cannot be used in a function that returns a value, so a failed open is recorded
    // here and the count is still read and returned.
    EXPECT_EQ(query.Open_Query(session_id()), 0);
    return static_cast<int>(query.AsInt("N"));
  }

  // A log that cannot be opened reads as "". A test that a text is absent from the log therefore
  // needs a second check that something expected is present.
  std::string Read_Log() {
    std::ifstream in(location().folder() + "ERRLog.Log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Owned by the fixture; the calls in SetUp only get the raw pointer.
  std::unique_ptr<O_Table_Info> table_;
  std::string physical_;
  std::string last_statement_;
};

TEST_P(Query_Test, LogicalNamesResolveToThePhysicalTableOfTheCompany) {
  EXPECT_EQ(physical_, "ACC011Q1");
  O_Query query;
  query.SQL = {"select A.CODE from &QT_ITEM_TBL A"};
  ASSERT_EQ(query.Open_Query(session_id()), 0);
  // The blanks on both sides make sure the whole name was replaced, with the alias still standing
  // apart from it.
  EXPECT_NE(query.Statement_Text().find(" ACC011Q1 "), std::string::npos) << query.Statement_Text();
  EXPECT_TRUE(query.Eof());
  EXPECT_EQ(table_->Table_Is_Exist(), T_Logic_Type::ltOn);
}

// Stores each value through a record, then looks each one up through a literal in the where
// clause. The two loops cover the two ways a value enters a statement. Each value is stored once,
// so a lookup that finds more than one row has treated part of the value as a pattern.
TEST_P(Query_Test, HostileValuesAreStoredUnchangedAndChangeNoStatement) {
  const std::vector<std::string> values = {"O'Brien said \"hi\"",
                                           "100% sure",
                                           "a -- comment",
                                           "x'); DROP TABLE " + physical_ + "; --",
                                           "&QT_ITEM_TBL ~CODE ##CODE :CODE",
                                           "a||b \\ c",
                                           "***",
                                           "",
                                           "عربي \"نص\""};
  std::string first_statement;
  for (std::size_t i = 0; i < values.size(); ++i) {
    ASSERT_EQ(Insert("C" + std::to_string(i), values[i], 7), 0) << values[i];
    // The text that reached the engine holds no value, so every insert is the same statement.
    if (i == 0) first_statement = last_statement_;
    EXPECT_EQ(last_statement_, first_statement);
    // Searching for an empty text succeeds at position 0, so the check would fail for the "" value
    // without this guard.
    if (!values[i].empty()) {
      EXPECT_EQ(last_statement_.find(values[i]), std::string::npos);
    }
  }
  EXPECT_EQ(Count_Rows(), static_cast<int>(values.size()));
  for (std::size_t i = 0; i < values.size(); ++i) {
    O_Query query;
    query.SQL = {"select A.NAME, A.AMT from &QT_ITEM_TBL A", "where A.NAME = " + Sql_Literal(values[i])};
    ASSERT_EQ(query.Open_Query(session_id()), 0);
    // Has to stop the test when no row came back, because the next line dereferences the field of
    // the current row.
    ASSERT_FALSE(query.Eof()) << values[i];
    EXPECT_EQ(query.Fld_Get("NAME")->AsText(), values[i]);
    EXPECT_EQ(query.AsNum("AMT"), 7);
    EXPECT_EQ(query.RecordCount(), 1) << values[i];
  }
}

TEST_P(Query_Test, DialectRulesRunOnTheEngine) {
  ASSERT_EQ(Insert("K1", "abcdef"), 0);
  ASSERT_EQ(Insert("K2", "xyz***"), 0);
  struct Case {
    const char* what;
    T_Strings sql;
    const char* column;
    const char* expected;
  };
  // Both rows are present for each case, so the single row expected below also shows that the
  // other one was left out. SUBSTRING counts from 1: 3 characters from position 2 of "abcdef" are
  // "bcd". The four backslashes in the last source text are two in the SQL, and both come back.
  const Case cases[] = {
      {"the *** wildcard of a LIKE pattern",
       {"select A.CODE from &QT_ITEM_TBL A", "where A.NAME LIKE \"abc***\""},
       "CODE",
       "K1"},
      {"a stored *** is matched as text where it is no pattern",
       {"select A.CODE from &QT_ITEM_TBL A", "where A.NAME = \"xyz***\""},
       "CODE",
       "K2"},
      {"|| concatenates",
       {"select A.CODE || \"-\" || A.NAME AS J from &QT_ITEM_TBL A", "where A.CODE = \"K1\""},
       "J",
       "K1-abcdef"},
      {"SUBSTRING stays",
       {"select SUBSTRING(A.NAME, 2, 3) AS P from &QT_ITEM_TBL A", "where A.CODE = \"K1\""},
       "P",
       "bcd"},
      {"a backslash is an ordinary character",
       {"select \"a\\\\b\" AS S from &QT_ITEM_TBL A", "where A.CODE = \"K1\""},
       "S",
       "a\\\\b"},
  };
  for (const Case& c : cases) {
    O_Query query;
    query.SQL = c.sql;
    ASSERT_EQ(query.Open_Query(session_id()), 0) << c.what << ": " << query.Last_Error_Text();
    ASSERT_FALSE(query.Eof()) << c.what;
    EXPECT_EQ(query.AsText(c.column), c.expected) << c.what;
    EXPECT_EQ(query.RecordCount(), 1) << c.what;
  }
}

TEST_P(Query_Test, ADatabaseErrorWhileOpeningIsAnErrorNeverAnEmptyResult) {
  // With a row in the table, an empty answer below could not be mistaken for a correct one.
  ASSERT_EQ(Insert("K1", "v"), 0);
  O_Query query;
  query.SQL = {"select A.NO_SUCH_COLUMN from &QT_ITEM_TBL A", "where A.NAME = \"secret-value-42\""};
  const T_Result result = query.Open_Query(session_id());
  EXPECT_NE(result, 0);
  EXPECT_FALSE(query.Active());
  // Eof is true after a failed open just as it is for no rows, so only the result of Open_Query
  // tells the two apart. Reads by name then give "" and '0'.
  EXPECT_TRUE(query.Eof());
  EXPECT_EQ(query.AsText("CODE"), "");
  EXPECT_EQ(query.AsLogic("CODE"), '0');
  const std::string log = Read_Log();
  // Shows that the failure was logged at all; the next check would also pass on an empty log.
  EXPECT_NE(log.find("NO_SUCH_COLUMN"), std::string::npos);
  EXPECT_EQ(log.find("secret-value-42"), std::string::npos) << "a bound value reached the log";
  // The next open of the same object starts again from its source lines.
  query.SQL = {"select A.CODE from &QT_ITEM_TBL A"};
  EXPECT_EQ(query.Open_Query(session_id()), 0);
  EXPECT_EQ(query.AsText("CODE"), "K1");
}

TEST_P(Query_Test, ReadOnlySessionsRefuseEveryWrite) {
  get_session_params(session_id()).Read_Only('1');
  EXPECT_EQ(Insert("K1", "v"), DATA_CANNOT_CHANGE);
  // Lifted before counting, so that the count depends only on what the refused insert left behind.
  get_session_params(session_id()).Read_Only('0');
  EXPECT_EQ(Count_Rows(), 0);
}

TEST_P(Query_Test, ExecFailuresAreAnsweredAndRollTheTransactionBack) {
  {
    // The inner block ends the transaction before the rows are counted. The insert succeeds and
    // only the update fails, so a count of 0 means the failure undid the earlier work too, and
    // Commit reports it instead of answering 0.
    T_Session_Transaction transaction(session_id());
    ASSERT_EQ(transaction.start_result(), 0);
    ASSERT_EQ(Insert("K1", "kept only if all succeeds"), 0);
    O_Query bad;
    bad.SQL = {"update &QT_ITEM_TBL set NO_SUCH_COLUMN = \"x\""};
    EXPECT_EQ(bad.Exec_Query(session_id()), DB_EXEC_ERROR);
    EXPECT_NE(transaction.Commit(), 0);
  }
  EXPECT_EQ(Count_Rows(), 0);
}

// Each case has its own code: a logical name that is not known, a literal whose quote is never
// closed, and a select that names no logical table. The unknown name gives the same code from
// Exec_Query and Open_Query.
TEST_P(Query_Test, PreparationFailuresStopBeforeAnyStatementRuns) {
  O_Query unknown;
  unknown.SQL = {"delete from &NO_SUCH_LOGICAL_TBL"};
  EXPECT_EQ(unknown.Exec_Query(session_id()), DB_TABLE_MISSING);
  EXPECT_EQ(unknown.Open_Query(session_id()), DB_TABLE_MISSING);

  O_Query broken;
  broken.SQL = {"select A.CODE from &QT_ITEM_TBL A where A.NAME = \"open"};
  EXPECT_EQ(broken.Open_Query(session_id()), QUERY_BAD_LITERAL);

  O_Query no_table;
  no_table.SQL = {"select 1 AS ONE"};
  EXPECT_EQ(no_table.Open_Query(session_id()), QUERY_CANNOT_OPEN);
}

TEST_P(Query_Test, NamedParametersComeFromTheRecordThenFromParams) {
  ASSERT_EQ(Insert("K1", "one", 1), 0);
  ASSERT_EQ(Insert("K2", "two", 2), 0);
  O_Query query;
  // CODE is only in the record and LOW only in Params, so both sources are needed. K2 has amount
  // 2, which is above 1.
  query.SQL = {"select A.NAME from &QT_ITEM_TBL A where A.CODE = :CODE and A.AMT > :LOW"};
  O_Flds record;
  record.Add_Text_Fld("CODE", "K2");
  query.Query_Flds(&record);
  query.Params.Set("LOW", platform::Value(1));
  ASSERT_EQ(query.Open_Query(session_id()), 0) << query.Last_Error_Text();
  EXPECT_EQ(query.AsText("NAME"), "two");
}

TEST_P(Query_Test, NavigationRowNumbersAndLocations) {
  // Row i gets S_ROW_NO i * 10, so the first row's Row_No of 9 cannot be confused with a cursor
  // position.
  for (int i = 1; i <= 3; ++i)
    ASSERT_EQ(Insert("K" + std::to_string(i), "n" + std::to_string(i), i, i * 10), 0);
  O_Query query;
  query.SQL = {"select A.CODE, A.S_ROW_NO from &QT_ITEM_TBL A order by A.CODE"};
  ASSERT_EQ(query.Open_Query(session_id()), 0);
  EXPECT_EQ(query.RecordCount(), 3);
  EXPECT_EQ(query.Row_No(), 9);  // S_ROW_NO - 1
  query.Next();
  EXPECT_EQ(query.AsText("CODE"), "K2");
  std::unique_ptr<O_Rec_Location> mark = query.GetBookmark();
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->Flds.get_text("CODE"), "K2");
  query.Last();
  EXPECT_EQ(query.AsText("CODE"), "K3");
  query.Next();
  EXPECT_TRUE(query.Eof());
  // The mark was taken on K2 and still works after the cursor has run past the last row.
  EXPECT_TRUE(query.Bookmarkvalid(*mark));
  query.GoToBookMark(*mark);
  EXPECT_EQ(query.AsText("CODE"), "K2");
  EXPECT_TRUE(query.Locate("CODE", {"K3"}, '0'));
  EXPECT_EQ(query.AsText("CODE"), "K3");
  // With '1' the start of a value is enough. The cursor stands on K3, yet K1 is found, so the
  // search is not limited to the rows ahead.
  EXPECT_TRUE(query.search_fld("CODE", "K", '1'));
  EXPECT_EQ(query.AsText("CODE"), "K1");
  // A failed Locate leaves the cursor where it was: the row read next is still K1.
  EXPECT_FALSE(query.Locate("CODE", {"k1"}, '0'));  // case-sensitive
  std::unique_ptr<O_Flds> row = query.Flds();
  EXPECT_EQ(row->get_text("CODE"), "K1");
  EXPECT_EQ(row->Table_Name, query.Name);
}

// Numbers read by a column's name come straight from the cell; they must read as the cell's field
// does (a number through its written-out text of 15 significant digits, a text through its digits, a
// null as 0), whatever the column's kind on the engine.
TEST_P(Query_Test, NumbersReadFromCellsAsTheirFieldsReadThem) {
  ASSERT_EQ(Insert("12.50", " 7 ", 0.1L, 3), 0);
  ASSERT_EQ(Insert("x", "", 0.2L, -4), 0);
  O_Query query;
  query.SQL = {"select A.CODE, A.NAME, A.AMT, A.S_ROW_NO, A.AMT / 3 AS THIRD, NULL AS EMPTY_CELL,",
               "A.S_ROW_NO * 1234567890123457 AS BIG, -A.AMT * 0 AS NEG_ZERO",
               "from &QT_ITEM_TBL A order by A.S_ROW_NO"};
  ASSERT_EQ(query.Open_Query(session_id()), 0) << query.Last_Error_Text();
  // BIG has 16 digits in both rows (3 * 1234567890123457 = 3703703670370371), one more than the
  // written-out text keeps. MISSING is not in the select, so a column the result lacks is compared
  // as well.
  const std::vector<std::string> columns{"CODE", "NAME",    "AMT", "S_ROW_NO", "THIRD",
                                         "BIG",  "NEG_ZERO", "EMPTY_CELL", "MISSING"};
  int rows = 0;
  for (query.First(); !query.Eof(); query.Next(), ++rows)
    for (const std::string& column : columns) {
      const long double read = query.AsNum(column), field = zyl::AsNum(query.Fld_is_Exist(column).get());
      EXPECT_EQ(read, field) << column << " row " << rows;
      // 0 and -0 compare equal, so the sign needs a check of its own; NEG_ZERO is there for it.
      EXPECT_EQ(std::signbit(read), std::signbit(field)) << column << " row " << rows;
    }
  EXPECT_EQ(rows, 2);

  // A sum of amounts that binary floating point does not hold exactly, and the sum of no rows.
  O_Query sums;
  sums.SQL = {"select SUM(A.AMT) AS TOTAL, SUM(A.S_ROW_NO) AS ROWS_SUM from &QT_ITEM_TBL A",
              "union all select SUM(A.AMT), SUM(A.S_ROW_NO) from &QT_ITEM_TBL A where A.CODE = 'none'"};
  ASSERT_EQ(sums.Open_Query(session_id()), 0) << sums.Last_Error_Text();
  // 0.1 + 0.2 in binary doubles is 0.30000000000000004; at 15 significant digits it reads as 0.3.
  EXPECT_EQ(sums.AsNum("TOTAL"), 0.3L);
  EXPECT_EQ(sums.AsNum("ROWS_SUM"), -1.0L);
  for (const char* column : {"TOTAL", "ROWS_SUM"})
    EXPECT_EQ(sums.AsNum(column), zyl::AsNum(sums.Fld_is_Exist(column).get())) << column;
  sums.Next();
  // A sum over no rows still gives a row, whose null cell reads as 0.
  ASSERT_FALSE(sums.Eof());
  EXPECT_EQ(sums.AsNum("TOTAL"), 0.0L);
  EXPECT_EQ(sums.AsNum("TOTAL"), zyl::AsNum(sums.Fld_is_Exist("TOTAL").get()));
}

TEST_P(Query_Test, CacheModeReadsTheTableOthersFill) {
  O_Query query;
  query.use_data_table('1');
  ASSERT_NE(query.Data_Table(), nullptr);
  query.SQL = {"select * from &QT_ITEM_TBL A"};
  // Opening runs nothing on the engine and empties the table for the code that fills it.
  ASSERT_EQ(query.Open_Query(session_id()), 0);
  EXPECT_FALSE(query.Active());
  query.Data_Table()->Add_text_Column("CODE");
  // Add_Empty_Row answers a number one above the index Set_Text takes, so the first row added is
  // written at index 0. It runs as an argument, before Set_Text itself.
  query.Data_Table()->Set_Text("CODE", query.Data_Table()->Add_Empty_Row() - 1, "A");
  query.Data_Table()->Set_Text("CODE", query.Data_Table()->Add_Empty_Row() - 1, "B");
  // Filling the table does not activate the query; First does, on the rows present by then.
  query.First();
  EXPECT_TRUE(query.Active());
  EXPECT_EQ(query.RecordCount(), 2);
  EXPECT_EQ(query.AsText("CODE"), "A");
  query.Next();
  EXPECT_EQ(query.AsText("CODE"), "B");
  // The two rows exist only in the data table; the engine's table stays empty.
  EXPECT_EQ(Count_Rows(), 0);
}

// The TEST_P bodies above get their engine from here, and each runs once per engine.
INSTANTIATE_TEST_SUITE_P(Engines, Query_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
