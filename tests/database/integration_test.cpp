// The database engine end to end: a data location prepared from nothing, rows written and read
// through logical table names, nested transactions, and values that must never act as SQL; on
// SQLite always and on MariaDB when the test server runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/query.h"
#include "database/query_prepare.h"
#include "database/records.h"
#include "database/schema.h"
#include "database/session_connections.h"
#include "database/sessions.h"
#include "database/system_tables.h"
#include "database/table_registry.h"
#include "db_fixture.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using test_db::Db_Test;

class Integration_Test : public Db_Test {
 protected:
  void SetUp() override {
    Db_Test::SetUp();
    if (IsSkipped()) return;
    create_system_tables();
    test_db::Forget_Table_Answers();
    ASSERT_EQ(Prepare_Data_Location(session_id()), 0);
  }

  // A user row of S_USER_TBL.
  T_Result Add_User(const std::string& id, const std::string& aname) {
    O_Flds row;
    row.Add_Text_Fld("OBJ_TYPE", "U");
    row.Add_Text_Fld("USER_ID", id);
    row.Add_Text_Fld("ANAME", aname);
    row.Add_Text_Fld("USER_TYPE", "N");
    return Add_Rec(session_id(), "00", "S_USER_TBL", row);
  }

  // The user's row, or -1225 when there is none.
  T_Result Read_User(const std::string& id, O_Flds& row) {
    return Read_Rec_By_Keys(session_id(), "S_USER_TBL", "OBJ_TYPE;USER_ID", "U;" + id, &row);
  }

  long long User_Count() {
    return Table_Rec_Count(session_id(), Registered_Table_By_Name("S_USER_TBL"), "OBJ_TYPE = \"U\"");
  }

  // The physical tables of the system database, upper-cased, without owner.
  std::vector<std::string> Physical_Tables() {
    std::vector<std::string> names;
    O_DB_Info* db = get_session_sys_db_info(session_id());
    if (db == nullptr || db->connection() == nullptr) return names;
    db->connection()->table_names(names);
    for (std::string& name : names) {
      const std::size_t dot = name.rfind('.');
      if (dot != std::string::npos) name = name.substr(dot + 1);
      name = Upper_Text(name);
    }
    return names;
  }
};

TEST_P(Integration_Test, PreparesEveryDeclaredSystemTableUnderItsPhysicalName) {
  const std::vector<std::string> tables = Physical_Tables();
  const auto has = [&](const std::string& name) {
    return std::find(tables.begin(), tables.end(), name) != tables.end();
  };
  // Names as the registry builds them: module "00", company "00", the role digit, the table id.
  EXPECT_TRUE(has("A00003STB"));  // S_SYS_TABLE_TBL
  EXPECT_TRUE(has("A0000301"));   // S_USER_TBL, S_GRP_TBL and S_SECURITY_TBL share it
  EXPECT_TRUE(has("A000032P"));   // S_PARAM_TBL
  EXPECT_TRUE(has("A0000000"));   // S_CONFIG_TBL, a configuration table
  for (const auto& schema : Table_Schemas()) {
    // Other tests of the same program may declare tables of their own; this one is about the system's.
    if (Find_System_Table(schema->Name) == nullptr) continue;
    O_Table_Info* table = Registered_Table_By_Name(schema->Name);
    ASSERT_NE(table, nullptr) << schema->Name;
    if (table->DB_Type() == T_DB_TYPE::LOC_DB_TYPE) continue;  // no locations database here
    EXPECT_EQ(Table_Exist_By_Name(session_id(), schema->Name), 0) << schema->Name;
  }
  // Preparing again finds everything in place.
  EXPECT_EQ(Prepare_Data_Location(session_id()), 0);
  EXPECT_EQ(Physical_Tables().size(), tables.size());
}

TEST_P(Integration_Test, InsertReadUpdateDeleteThroughLogicalNames) {
  ASSERT_EQ(Add_User("U1", "مستخدم"), 0);
  ASSERT_EQ(Add_User("U2", "second"), 0);

  O_Flds row;
  ASSERT_EQ(Read_User("U1", row), 0);
  EXPECT_EQ(row.get_text("ANAME"), "مستخدم");
  EXPECT_EQ(row.get_text("MODULE_ID"), "00");  // a standard column of the insert
  EXPECT_FALSE(row.get_text("S_SERIAL").empty());

  O_Flds key;
  key.Add_Text_Fld("OBJ_TYPE", "U");
  key.Add_Text_Fld("USER_ID", "U1");
  O_Flds data;
  data.Add_Text_Fld("ANAME", "renamed");
  ASSERT_EQ(Update_Rec(session_id(), "S_USER_TBL", key, data), 0);
  O_Flds updated;
  ASSERT_EQ(Read_User("U1", updated), 0);
  EXPECT_EQ(updated.get_text("ANAME"), "renamed");
  EXPECT_FALSE(updated.get_text("LAST_DATE").empty());  // the audit columns of an update

  ASSERT_EQ(Delete_Rec(session_id(), "S_USER_TBL", &key), 0);
  O_Flds gone;
  EXPECT_EQ(Read_User("U1", gone), DATA_NOT_EXIST);
  O_Flds other;
  EXPECT_EQ(Read_User("U2", other), 0);
}

TEST_P(Integration_Test, NestedTransactionWithARecordedErrorRollsEverythingBack) {
  ASSERT_EQ(Add_User("DUP", "before"), 0);  // committed before the unit of work

  ASSERT_EQ(session_start_transaction(session_id()), 0);
  EXPECT_EQ(Add_User("A", "outer"), 0);
  ASSERT_EQ(session_start_transaction(session_id()), 0);
  EXPECT_EQ(Add_User("B", "inner"), 0);
  const T_Result refused = Add_User("DUP", "again");  // the unique key refuses it
  EXPECT_NE(refused, 0);
  // Every later write of the session answers the recorded error and runs nothing.
  EXPECT_EQ(Add_User("C", "after the failure"), refused);
  session_end_transaction(session_id());  // inner end: only counts down
  // A start at depth 1 must not forget the error.
  ASSERT_EQ(session_start_transaction(session_id()), 0);
  session_end_transaction(session_id());
  EXPECT_EQ(session_end_transaction(session_id()), refused);  // outermost end: rollback

  O_Flds row;
  EXPECT_EQ(Read_User("A", row), DATA_NOT_EXIST);
  EXPECT_EQ(Read_User("B", row), DATA_NOT_EXIST);
  EXPECT_EQ(Read_User("C", row), DATA_NOT_EXIST);
  ASSERT_EQ(Read_User("DUP", row), 0);
  EXPECT_EQ(row.get_text("ANAME"), "before");
  EXPECT_EQ(User_Count(), 1);
  // The next unit of work starts clean.
  EXPECT_EQ(Add_User("D", "later"), 0);
}

TEST_P(Integration_Test, AFailingStatementInsideATransactionLeavesNothing) {
  {
    T_Session_Transaction work(session_id());
    ASSERT_EQ(work.start_result(), 0);
    ASSERT_EQ(Add_User("X1", "first"), 0);
    O_Flds bad;
    bad.Add_Text_Fld("OBJ_TYPE", "U");
    bad.Add_Text_Fld("USER_ID", "X2");
    bad.Add_Text_Fld("NO_SUCH_COLUMN", "value");
    EXPECT_NE(Add_Rec(session_id(), "00", "S_USER_TBL", bad), 0);
    EXPECT_NE(work.Commit(), 0);  // the commit becomes a rollback and says so
  }
  {
    // A unit of work left without Commit (an early return) rolls back as well.
    T_Session_Transaction work(session_id());
    ASSERT_EQ(Add_User("X3", "abandoned"), 0);
  }
  O_Flds row;
  EXPECT_EQ(Read_User("X1", row), DATA_NOT_EXIST);
  EXPECT_EQ(Read_User("X3", row), DATA_NOT_EXIST);
  EXPECT_EQ(User_Count(), 0);
}

TEST_P(Integration_Test, ValuesThatLookLikeSqlAreStoredAndReadBackUnchanged) {
  const std::vector<std::string> values = {
      "O'Brien \"the\" 'quoted'",
      "100% -- not a comment",
      "a; DELETE FROM A0000301; --",
      "\" OR \"\"=\"",
      "back\\slash \\' \\\" end",
      "&S_USER_TBL ~ANAME ##USER_ID ***",
      ":USER_ID",  // a typed text that looks like a parameter reference stays a text
  };
  for (std::size_t i = 0; i < values.size(); ++i)
    ASSERT_EQ(Add_User("V" + std::to_string(i), values[i]), 0) << i;
  ASSERT_EQ(Add_User("OTHER", "untouched"), 0);

  for (std::size_t i = 0; i < values.size(); ++i) {
    O_Flds row;
    ASSERT_EQ(Read_User("V" + std::to_string(i), row), 0) << i;
    EXPECT_EQ(row.get_text("ANAME"), values[i]) << i;
    // The value as a key: it finds its own row and nothing else.
    O_Flds by_value;
    by_value.Add_Text_Fld("ANAME", values[i]);
    O_Flds found;
    ASSERT_EQ(Read_Rec(session_id(), "S_USER_TBL", &by_value, "", &found), 0) << i;
    EXPECT_EQ(found.get_text("USER_ID"), "V" + std::to_string(i));
  }
  // Updating and deleting by such a value touches only its row.
  O_Flds key;
  key.Add_Text_Fld("ANAME", values[3]);
  O_Flds data;
  data.Add_Text_Fld("LNAME", values[2]);
  ASSERT_EQ(Update_Rec(session_id(), "S_USER_TBL", key, data), 0);
  ASSERT_EQ(Delete_Rec(session_id(), "S_USER_TBL", &key), 0);
  EXPECT_EQ(User_Count(), static_cast<long long>(values.size()));
  O_Flds other;
  ASSERT_EQ(Read_User("OTHER", other), 0);
  EXPECT_EQ(other.get_text("ANAME"), "untouched");
  EXPECT_TRUE(other.get_text("LNAME").empty());
}

TEST_P(Integration_Test, UniqueKeysRefuseACollision) {
  ASSERT_EQ(Add_User("K1", "first"), 0);
  EXPECT_NE(Add_User("K1", "second"), 0);
  O_Flds row;
  ASSERT_EQ(Read_User("K1", row), 0);
  EXPECT_EQ(row.get_text("ANAME"), "first");

  // A serial given twice is refused too: serials identify rows across processes.
  O_Flds first;
  first.Add_Text_Fld("PARAM_ID", "P1");
  first.Add_Text_Fld("S_SERIAL", "SAME-SERIAL");
  ASSERT_EQ(Add_Rec(session_id(), "00", "S_PARAM_TBL", first), 0);
  O_Flds second;
  second.Add_Text_Fld("PARAM_ID", "P2");
  second.Add_Text_Fld("S_SERIAL", "SAME-SERIAL");
  EXPECT_NE(Add_Rec(session_id(), "00", "S_PARAM_TBL", second), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, Integration_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
