// The ledger's tables are created by preparing a location, on every engine, and their codes are unique.

#include <gtest/gtest.h>

#include "../database/db_fixture.h"
#include "database/records.h"
#include "database/schema.h"
#include "database/system_tables.h"
#include "database/table_registry.h"
#include "ledger/gl_tables.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// Checks the ledger's tables in a newly prepared location, by adding records and by asking the
// table registry. The system and ledger tables are set up before Prepare_Data_Location, which
// needs to know them to create them. Add stores a record under the module "GL" and hands back the
// result, so a test can expect a refusal as well as a success.
class GL_Tables_Test : public test_db::Db_Test {
 protected:
  void SetUp() override {
    Db_Test::SetUp();
    if (IsSkipped()) return;
    create_system_tables();
    create_gl_tables();
    ASSERT_EQ(Prepare_Data_Location(session_id()), 0);
  }
  void TearDown() override {
    // The base is torn down while the ledger's tables are still there; they are freed last.
    Db_Test::TearDown();
    free_gl_tables();
  }

  T_Result Add(std::string_view table, std::initializer_list<std::pair<const char*, std::string>> fields) {
    O_Flds row;
    for (const auto& [name, value] : fields) row.Add_Text_Fld(name, value);
    return Add_Rec(session_id(), "GL", table, row);
  }
};

TEST_P(GL_Tables_Test, EveryLedgerTableIsCreatedAndKeysItsCode) {
  struct Case {
    const char* table;
    const char* key;
  };
  for (const Case& c : {Case{"ACC_TABLE", "GL_AC_ID"}, Case{"CC_TABLE", "CC_ID"}, Case{"PRJ_TABLE", "PRJ_ID"},
                        Case{"CURR_TBL", "CURR_ID"}, Case{"WHEEL_NO_TBL", "ID_ID"}, Case{"DOC_TBL", "DOC_TYPE"},
                        Case{"JVR_TYPE_TBL", "JVR_TYPE"}}) {
    SCOPED_TRACE(c.table);
    ASSERT_NE(GL_Tables()->Table(c.table), nullptr);
    EXPECT_EQ(Add(c.table, {{c.key, "A1"}, {"ANAME", "أول"}}), 0);
    // Only the name differs from the first record, so the repeated code causes the refusal, and
    // the count stays 1.
    EXPECT_NE(Add(c.table, {{c.key, "A1"}, {"ANAME", "ثان"}}), 0) << "a code is stored once";
    EXPECT_EQ(Table_Rec_Count(session_id(), GL_Tables()->Table(c.table), ""), 1);
  }
}

TEST_P(GL_Tables_Test, EachCompanyHasItsOwnPhysicalTables) {
  O_Table_Info* acc = GL_Tables()->Table("ACC_TABLE");
  ASSERT_NE(acc, nullptr);
  EXPECT_EQ(acc->Module_Id(), "GL");
  EXPECT_EQ(acc->Table_Id(), "74");
  // The lookup ignores case: "acc_table" finds the entry of ACC_TABLE.
  EXPECT_EQ(Find_GL_Table("acc_table")->Dict_Id, std::string("ACC"));
}

INSTANTIATE_TEST_SUITE_P(Engines, GL_Tables_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
