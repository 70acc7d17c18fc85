// Preparing a data location: the statements of each dialect, and on every engine the creation of
// missing tables, the columns added to an older table, and the union of names sharing a table.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "database/query.h"
#include "database/records.h"
#include "database/schema.h"
#include "database/session_connections.h"
#include "database/sessions.h"
#include "database/system_tables.h"
#include "database/table_registry.h"
#include "db_fixture.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// Builds a schema without registering it. Keys are optional, and retired keys stay empty unless a
// test sets them.
T_Table_Schema Schema_Of(const std::string& name, T_Strings columns, std::vector<T_Strings> keys = {}) {
  T_Table_Schema schema;
  schema.Name = name;
  schema.Columns = std::move(columns);
  schema.Unique_Keys = std::move(keys);
  return schema;
}

// A specification reads name;type;size. "amount;N;20" gives "AMOUNT" DOUBLE: the name is put in
// capitals and the size is ignored for numbers. A text column without a size gets 50, and a
// specification lacking its type or its name gives an empty definition.
TEST(Schema_Text, ColumnDefinitionsPerDialect) {
  struct Case {
    const char* driver;
    const char* spec;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"SQLITE", "NAME;C;50", "\"NAME\" VARCHAR(50)"},
      {"SQLITE", "amount;N;20", "\"AMOUNT\" DOUBLE"},
      {"SQLITE", "NOTE;M", "\"NOTE\" TEXT"},
      {"SQLITE", "DAY;D;10", "\"DAY\" VARCHAR(10)"},
      {"SQLITE", "FLAG;L;1", "\"FLAG\" VARCHAR(1)"},
      {"SQLITE", "PIC;I", "\"PIC\" BLOB"},
      {"SQLITE", "CODE;C", "\"CODE\" VARCHAR(50)"},
      {"MYSQL", "NAME;C;50", "`NAME` VARCHAR(50)"},
      {"MYSQL", "AMOUNT;N;20", "`AMOUNT` DOUBLE"},
      {"MYSQL", "NOTE;M", "`NOTE` LONGTEXT"},
      {"MYSQL", "DAY;D;10", "`DAY` VARCHAR(10)"},
      {"MYSQL", "PIC;I", "`PIC` LONGBLOB"},
      {"MSSQL", "NAME;C;50", "[NAME] NVARCHAR(50)"},
      {"MSSQL", "AMOUNT;N;20", "[AMOUNT] FLOAT"},
      {"MSSQL", "NOTE;M", "[NOTE] NVARCHAR(MAX)"},
      {"MSSQL", "PIC;I", "[PIC] VARBINARY(MAX)"},
      {"SQLITE", "LONELY", ""},
      {"SQLITE", ";C;10", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Schema_Column_Def(c.driver, c.spec), c.expected) << c.driver << " " << c.spec;
}

TEST(Schema_Text, AMissingTableIsCreatedWithEveryColumnOnce) {
  // "code;C;99" repeats CODE in another case. The first definition wins, so the column is created
  // once, with length 20.
  const T_Table_Schema schema = Schema_Of("T", {"CODE;C;20", "AMOUNT;N;20", "code;C;99", "NOTE;M"});
  // An empty list of existing columns stands for a table that is not there yet, which selects
  // CREATE TABLE over ALTER TABLE.
  const T_Strings sqlite = Schema_Table_Statements("SQLITE", "A00003ZZ", schema, {});
  ASSERT_EQ(sqlite.size(), 1u);
  EXPECT_EQ(sqlite[0], "CREATE TABLE \"A00003ZZ\" (\"CODE\" VARCHAR(20), \"AMOUNT\" DOUBLE, \"NOTE\" TEXT)");
  const T_Strings mysql = Schema_Table_Statements("MYSQL", "A00003ZZ", schema, {});
  ASSERT_EQ(mysql.size(), 1u);
  EXPECT_EQ(
      mysql[0],
      "CREATE TABLE `A00003ZZ` (`CODE` VARCHAR(20), `AMOUNT` DOUBLE, `NOTE` LONGTEXT) ENGINE=InnoDB DEFAULT "
      "CHARSET=utf8mb4");
}

// SQLite and MySQL get one statement for each missing column, in schema order, while MSSQL gets a
// single statement that adds them all.
TEST(Schema_Text, MissingColumnsAreAddedAsEachDialectAllows) {
  const T_Table_Schema schema = Schema_Of("T", {"CODE;C;20", "AMOUNT;N;20", "NOTE;M"});
  const T_Strings existing = {"CODE"};
  EXPECT_EQ(Schema_Table_Statements("SQLITE", "X", schema, existing),
            (T_Strings{"ALTER TABLE \"X\" ADD COLUMN \"AMOUNT\" DOUBLE",
                       "ALTER TABLE \"X\" ADD COLUMN \"NOTE\" TEXT"}));
  EXPECT_EQ(Schema_Table_Statements("MYSQL", "X", schema, existing),
            (T_Strings{"ALTER TABLE `X` ADD COLUMN `AMOUNT` DOUBLE",
                       "ALTER TABLE `X` ADD COLUMN `NOTE` LONGTEXT"}));
  EXPECT_EQ(Schema_Table_Statements("MSSQL", "X", schema, existing),
            (T_Strings{"ALTER TABLE [X] ADD [AMOUNT] FLOAT, [NOTE] NVARCHAR(MAX)"}));
  // Columns are only ever added here: with none missing there is nothing to run, and OTHER, which
  // the schema does not name, is left in the table.
  EXPECT_TRUE(Schema_Table_Statements("SQLITE", "X", schema, {"CODE", "AMOUNT", "NOTE", "OTHER"}).empty());
}

TEST(Schema_Text, UniqueIndexesAreMadeOnlyWhenAbsent) {
  // The index name is U, the table name and a further part that depends on the key. The test fixes
  // only the start, so that part may change its form.
  const std::string sqlite = Schema_Unique_Index_Statement("SQLITE", "A0000301", {"OBJ_TYPE", "USER_ID"});
  EXPECT_EQ(sqlite.rfind("CREATE UNIQUE INDEX IF NOT EXISTS \"UA0000301_", 0), 0u) << sqlite;
  EXPECT_NE(sqlite.find("ON \"A0000301\" (\"OBJ_TYPE\", \"USER_ID\")"), std::string::npos) << sqlite;
  // The same key, however spelt, is the same index; another key is another.
  EXPECT_EQ(Schema_Unique_Index_Statement("SQLITE", "A0000301", {"obj_type", "user_id"}), sqlite);
  // The order of the columns belongs to the key, so swapping them gives another index.
  EXPECT_NE(Schema_Unique_Index_Statement("SQLITE", "A0000301", {"USER_ID", "OBJ_TYPE"}), sqlite);
  // MSSQL leaves rows without a value outside the index.
  const std::string mssql = Schema_Unique_Index_Statement("MSSQL", "A0000301", {"S_SERIAL"});
  // For MSSQL the check for an existing index is a query on sys.indexes in front of the statement.
  EXPECT_EQ(mssql.rfind("IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = 'UA0000301_", 0), 0u) << mssql;
  EXPECT_NE(mssql.find("WHERE [S_SERIAL] IS NOT NULL"), std::string::npos) << mssql;
  // Index names stay within MySQL's 64 characters even for long keys.
  const std::string mysql = Schema_Unique_Index_Statement(
      "MYSQL", "A000030FCS", {"COMP_NO", "FORM_NAME", "USER_NO", "OBJ_TYPE", "CTRL_NAME", "ACTION_ID"});
  // The first pair of backquotes encloses the index name, so the distance between them less one is
  // its length.
  const std::size_t open = mysql.find('`');
  const std::size_t close = mysql.find('`', open + 1);
  EXPECT_LE(close - open - 1, 64u) << mysql;
}

// ---------------------------------------------------------------------------------------------
// On the engines

using test_db::Db_Test;

// Test tables of the system database, registered once.
struct Schema_Tables {
  // Each table keeps a pointer to this member, so the object has to stay where it was built and
  // outlive their use.
  O_Comp_Info comp;
  std::vector<std::unique_ptr<O_Table_Info>> tables;
  // The table is owned through a unique_ptr, so the raw pointer returned stays valid when the
  // vector grows.
  O_Table_Info* Add(const char* name, const char* id) {
    auto table = std::make_unique<O_Table_Info>();
    table->Name(name);
    table->Table_Id(id);
    table->DB_Type(T_DB_TYPE::SYS_DB_TYPE);
    table->Comp_Info = &comp;
    tables.push_back(std::move(table));
    return tables.back().get();
  }
  O_Table_Info* older;
  O_Table_Info* shared_a;
  O_Table_Info* shared_b;
  O_Table_Info* rekeyed;
  // The two shared names carry the same id, ZTS, and so lead to one physical table. The rekeyed
  // table gets no registered schema because its test passes an older and a newer one itself.
  Schema_Tables() {
    comp.Module_Id("00");
    older = Add("ZT_OLDER_TBL", "ZTO");
    shared_a = Add("ZT_SHARED_A_TBL", "ZTS");
    shared_b = Add("ZT_SHARED_B_TBL", "ZTS");
    rekeyed = Add("ZT_REKEYED_TBL", "ZTK");
    Register_Table_Schema("ZT_OLDER_TBL", {"CODE;C;20", "ANAME;C;100", "AMOUNT;N;20"}, {{"CODE"}});
    Register_Table_Schema("ZT_SHARED_A_TBL", {"KIND;C;5", "A_ONLY;C;10"}, {{"KIND", "USER_ID"}});
    Register_Table_Schema("ZT_SHARED_B_TBL", {"KIND;C;5", "B_ONLY;N;20"}, {{"KIND", "USER_ID"}});
  }
};

// Built on the first call and kept until the program ends, so the tables are set up once however
// many tests and engines run.
Schema_Tables& Test_Tables() {
  static Schema_Tables tables;
  return tables;
}

class Schema_Test : public Db_Test {
 protected:
  void SetUp() override {
    Db_Test::SetUp();
    // A skip inside the base SetUp returns only from that function, so it has to be asked for
    // again here before going on.
    if (IsSkipped()) return;
    Test_Tables();
    test_db::Forget_Table_Answers();
  }

  // Hands out the session's own connection, so SQL run directly by a test meets the same database
  // as the calls under test.
  platform::Connection& connection() {
    O_DB_Info* db = get_session_sys_db_info(session_id());
    EXPECT_NE(db, nullptr);
    EXPECT_NE(db->connection(), nullptr);
    return *db->connection();
  }

  // Names are put in capitals so that comparisons do not depend on how an engine reports them. The
  // status is not checked: a table that does not exist simply yields an empty list, which the
  // transaction test relies on.
  T_Strings Columns(const std::string& physical) {
    std::vector<platform::Column_Info> columns;
    connection().table_columns(physical, columns);
    T_Strings names;
    for (const auto& column : columns) names.push_back(Upper_Text(column.name));
    return names;
  }
};

// Plays an upgrade: a table with one column and one row, made by hand, is prepared against a
// schema that wants more columns and a unique key.
TEST_P(Schema_Test, AnOlderTableGainsItsMissingColumnsAndKeepsItsRows) {
  O_Table_Info& table = *Test_Tables().older;
  const std::string physical = Get_Physical_Table_Name(session_id(), &table);
  ASSERT_EQ(physical, "A00003ZTO");
  ASSERT_EQ(connection().execute_direct("CREATE TABLE A00003ZTO (CODE VARCHAR(20))"),
            platform::Db_Status::Ok);
  ASSERT_EQ(
      connection().execute("INSERT INTO A00003ZTO (CODE) VALUES (?)", {platform::Value(std::string("OLD"))}),
      platform::Db_Status::Ok);

  ASSERT_EQ(Prepare_Table(session_id(), table, *Get_Table_Schema("ZT_OLDER_TBL")), 0);
  const T_Strings columns = Columns(physical);
  // ANAME and AMOUNT come from the registered schema; S_SERIAL, MODULE_ID and LAST_DATE are not in
  // its list and have to be supplied along with it.
  for (const char* name : {"CODE", "ANAME", "AMOUNT", "S_SERIAL", "MODULE_ID", "LAST_DATE"})
    EXPECT_NE(std::find(columns.begin(), columns.end(), name), columns.end()) << name;

  O_Flds key;
  key.Add_Text_Fld("CODE", "OLD");
  O_Flds row;
  // The old row has no values in the new columns, and reading it by key must still succeed.
  ASSERT_EQ(Read_Rec(session_id(), "ZT_OLDER_TBL", &key, "", &row), 0);
  EXPECT_EQ(row.get_text("CODE"), "OLD");
  O_Flds added;
  added.Add_Text_Fld("CODE", "NEW");
  added.Add_Num_Fld("AMOUNT", 3.5);
  EXPECT_EQ(Add_Rec(session_id(), "00", "ZT_OLDER_TBL", added), 0);
  O_Flds again;
  again.Add_Text_Fld("CODE", "NEW");
  EXPECT_NE(Add_Rec(session_id(), "00", "ZT_OLDER_TBL", again), 0);  // the key index came with it

  // Preparing again changes nothing.
  EXPECT_EQ(Prepare_Table(session_id(), table, *Get_Table_Schema("ZT_OLDER_TBL")), 0);
  // The lists are compared whole, so an added, lost or reordered column would show.
  EXPECT_EQ(Columns(physical), columns);
}

// The second preparation finds the table already made for the first name and has to add B_ONLY
// without losing A_ONLY.
TEST_P(Schema_Test, NamesSharingATableBringItTheUnionOfTheirColumns) {
  Schema_Tables& tables = Test_Tables();
  ASSERT_EQ(Prepare_Table(session_id(), *tables.shared_a, *Get_Table_Schema("ZT_SHARED_A_TBL")), 0);
  ASSERT_EQ(Prepare_Table(session_id(), *tables.shared_b, *Get_Table_Schema("ZT_SHARED_B_TBL")), 0);
  const T_Strings columns = Columns("A00003ZTS");
  for (const char* name : {"KIND", "A_ONLY", "B_ONLY", "USER_ID"})
    EXPECT_NE(std::find(columns.begin(), columns.end(), name), columns.end()) << name;
  // Both names reach the same rows.
  O_Flds row;
  row.Add_Text_Fld("KIND", "K");
  row.Add_Text_Fld("A_ONLY", "a");
  ASSERT_EQ(Add_Rec(session_id(), "00", "ZT_SHARED_A_TBL", row), 0);
  O_Flds key;
  key.Add_Text_Fld("KIND", "K");
  O_Flds read;
  // The row was written under the first name and is read under the second. A_ONLY comes back
  // although the second name's schema does not list it.
  ASSERT_EQ(Read_Rec(session_id(), "ZT_SHARED_B_TBL", &key, "", &read), 0);
  EXPECT_EQ(read.get_text("A_ONLY"), "a");
}

TEST_P(Schema_Test, PreparationRunsOutsideTransactionsOnly) {
  ASSERT_EQ(session_start_transaction(session_id()), 0);
  // Both entry points, the whole location and a single table, must refuse while the session has a
  // transaction open.
  EXPECT_EQ(Prepare_Data_Location(session_id()), SCHEMA_IN_TRANSACTION);
  EXPECT_EQ(Prepare_Table(session_id(), *Test_Tables().older, *Get_Table_Schema("ZT_OLDER_TBL")),
            SCHEMA_IN_TRANSACTION);
  session_end_transaction(session_id());
  // The refused calls must not have created anything; the same preparation after the transaction
  // ends does create the table.
  EXPECT_TRUE(Columns("A00003ZTO").empty());
  EXPECT_EQ(Prepare_Data_Location(session_id()), 0);
  EXPECT_FALSE(Columns("A00003ZTO").empty());
}

// A key a newer version widened: a location an older version made still holds the old key's index,
// which would refuse the rows the new key allows; preparing it drops the retired index, makes the new
// one (the column it names added first), keeps the rows, and changes nothing when run again.
TEST_P(Schema_Test, ARetiredKeyIsDroppedFromALocationAnOlderVersionMade) {
  O_Table_Info& table = *Test_Tables().rekeyed;
  T_Table_Schema older;
  older.Name = "ZT_REKEYED_TBL";
  older.Columns = {"KIND;C;5", "CODE;C;20"};
  older.Unique_Keys = {{"S_SERIAL"}, {"KIND", "CODE"}};
  // This schema goes straight to Prepare_Table and is not registered, so the standard columns are
  // appended by hand.
  for (const std::string& spec : Standard_Column_Specs()) older.Columns.push_back(spec);
  ASSERT_EQ(Prepare_Table(session_id(), table, older), 0);
  const auto add = [&](const char* owner, const char* code) {
    O_Flds row;
    // A null owner leaves the field out altogether, which is needed while the table has no OWNER
    // column.
    if (owner != nullptr) row.Add_Text_Fld("OWNER", owner);
    row.Add_Text_Fld("KIND", "K");
    row.Add_Text_Fld("CODE", code);
    return Add_Rec(session_id(), "00", "ZT_REKEYED_TBL", row);
  };
  ASSERT_EQ(add(nullptr, "1"), 0);
  ASSERT_NE(add(nullptr, "1"), 0);  // the old key holds

  // The newer schema starts as a copy of the older one, so the two differ only in the OWNER column
  // and the keys.
  T_Table_Schema newer = older;
  newer.Columns.push_back("OWNER;C;50");
  newer.Unique_Keys = {{"S_SERIAL"}, {"OWNER", "KIND", "CODE"}};
  // The replaced key has to be named here, since taking it out of Unique_Keys does not by itself
  // say that an index is to be dropped.
  newer.Retired_Unique_Keys = {{"KIND", "CODE"}};
  ASSERT_EQ(Prepare_Table(session_id(), table, newer), 0);
  // K with code 1 is already stored without an owner, so the old index would refuse this row and
  // the next; both succeed only if it is gone.
  EXPECT_EQ(add("A", "1"), 0);
  EXPECT_EQ(add("B", "1"), 0);
  EXPECT_NE(add("A", "1"), 0);  // the new key holds
  EXPECT_EQ(Prepare_Table(session_id(), table, newer), 0);
  // Checked after the repeated run, to show that it left the new index in place.
  EXPECT_NE(add("B", "1"), 0);
  long long rows = -1;
  O_Query q;
  // The ampersand marks a table name that the query replaces with the physical table's name.
  q.SQL = {"Select Count(*) As N From &ZT_REKEYED_TBL"};
  ASSERT_EQ(q.Open_Query(session_id()), 0);
  rows = q.AsInt("N");
  // The row without an owner, the one for A and the one for B; the refused additions left nothing
  // behind.
  EXPECT_EQ(rows, 3);
}

INSTANTIATE_TEST_SUITE_P(Engines, Schema_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
