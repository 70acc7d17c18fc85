// Schema operations at run time, on every engine: columns a newer version needs are added to a table
// that lacks them (its rows kept), the checks of tables and columns, structures read from the
// catalogue, drops, and the cases in which nothing may change.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "database/records.h"
#include "database/schema.h"
#include "database/sessions.h"
#include "database/system_tables.h"
#include "database/table_registry.h"
#include "database/table_schema_ops.h"
#include "db_fixture.h"
#include "foundation/basic_session.h"
#include "foundation/sys_params.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using test_db::Db_Test;

constexpr const char* kTable = "ZT_SCHEMA_OPS_TBL";
constexpr const char* kView = "ZT_SCHEMA_OPS_VIEW";
constexpr const char* kNeverMade = "ZT_SCHEMA_NEVER_TBL";

// Test tables of the system database. The table starts as an older version of itself: a code and a
// serial only.
struct Test_Tables {
  // The descriptors hold a raw pointer to this member. It is declared first and so destroyed last,
  // and must stay ahead of them.
  O_Comp_Info comp;
  std::unique_ptr<O_Table_Info> table, view, never_made;
  Test_Tables() {
    comp.Module_Id("00");
    table = Make(kTable, "ZSO");
    view = Make(kView, "ZSV");
    never_made = Make(kNeverMade, "ZSN");
  }
  std::unique_ptr<O_Table_Info> Make(const char* name, const char* id) {
    auto info = std::make_unique<O_Table_Info>();
    info->Name(name);
    info->Table_Id(id);
    info->DB_Type(T_DB_TYPE::SYS_DB_TYPE);
    info->Comp_Info = &comp;
    return info;
  }
};

// Built on the first call and kept until the process ends, so all tests and engines share the same
// descriptors, and anything cached on them carries over unless it is cleared.
Test_Tables& Tables() {
  static Test_Tables tables;
  return tables;
}

// Nothing is added to the given columns, neither the standard ones nor keys, so the table starts
// with exactly the two columns that the later counts rely on.
T_Table_Schema Old_Schema(const std::string& name, T_Strings columns) {
  T_Table_Schema schema;
  schema.Name = name;
  schema.Columns = std::move(columns);
  return schema;
}

class Table_Schema_Ops_Test : public Db_Test {
 protected:
  void SetUp() override {
    Db_Test::SetUp();
    if (IsSkipped()) return;
    // Creates the shared descriptors if this is the first test, since Prepare_Table and the
    // lookups by name need them.
    Tables();
    test_db::Forget_Table_Answers();
    // Each test starts from CODE and S_SERIAL only; the counts of 2 and 5 further down are based
    // on this.
    ASSERT_EQ(Prepare_Table(session_id(), *table(), Old_Schema(kTable, {"CODE;C;20", "S_SERIAL;C;50"})), 0);
  }
  void TearDown() override {
    // The descriptors outlive the test; the fields of a loaded structure must not outlive the process's
    // live-field registry.
    Tables().table->Flds_Struct.clear_data();
    // Also covers a test that stops while the flag is on; a session still marked as a replica
    // would pass over schema changes without an error.
    get_session_params(session_id()).Replication('0');
    Db_Test::TearDown();
  }

  O_Table_Info* table() { return Tables().table.get(); }

  T_Result Add_Code(const std::string& code) {
    O_Flds row;
    row.Add_Text_Fld("CODE", code);
    return Insert_Serial_Rec(session_id(), kTable, row);
  }

  // The structure as the catalogue has it now.
  std::unique_ptr<O_Flds> Structure() {
    auto record = std::make_unique<O_Flds>();
    Read_Table_Structure(session_id(), table(), *record);
    return record;
  }

  bool Has(const std::string& column) { return Table_Has_Column(session_id(), table(), column) == '1'; }
};

TEST_P(Table_Schema_Ops_Test, AddsTheMissingColumnsAndKeepsTheRows) {
  ASSERT_EQ(Add_Code("C1"), 0);
  // Makes sure the column is absent beforehand, so that finding it later can only be the work of
  // the call below.
  ASSERT_FALSE(Has("PATH_CODE"));

  // A single-part column spec names no column and is passed over.
  const T_Strings col_specs = {"CODE;C;20", "PATH_CODE;C;50", "PATH_ORDER;N;50", "NOTE;M", "JUNK"};
  // CODE is already there and JUNK has no semicolon, so three of the five specs lead to a change:
  // 2 columns become 5.
  ASSERT_EQ(Add_Table_Columns(session_id(), kTable, col_specs), 0);

  // The list is both input and output: names that are found are removed, whatever their case, so
  // an empty list afterwards means none was missing.
  T_Strings names = {"code", "Path_Code", "PATH_ORDER", "NOTE"};
  EXPECT_EQ(Table_Has_Columns(session_id(), table(), names), '1');
  EXPECT_TRUE(names.empty());
  const auto structure = Structure();
  ASSERT_EQ(structure->count(), 5);  // CODE, S_SERIAL and the three added
  EXPECT_EQ(structure->Fld_By_Name("PATH_CODE")->Data_Type(), T_Data_Type::IS_TEXT);
  EXPECT_EQ(structure->Fld_By_Name("PATH_CODE")->Size, 50);
  EXPECT_EQ(structure->Fld_By_Name("PATH_ORDER")->Data_Type(), T_Data_Type::IS_NUMBER);
  EXPECT_EQ(structure->Fld_By_Name("NOTE")->Data_Type(), T_Data_Type::IS_MEMO);

  // The old row is there and the new columns take values.
  O_Flds key;
  key.Add_Text_Fld("CODE", "C1");
  O_Flds data;
  // Quotes, a semicolon and a comment mark would break a statement built by pasting the value in,
  // so reading the text back unchanged shows that it travels as data.
  data.Add_Text_Fld("PATH_CODE", "it's \"x\"; --");
  data.Add_Num_Fld("PATH_ORDER", 12.5L);
  ASSERT_EQ(Update_Rows(session_id(), kTable, &key, "", data), 0);
  O_Flds row;
  ASSERT_EQ(Read_Rec(session_id(), kTable, &key, "", &row), 0);
  EXPECT_EQ(row.get_text("PATH_CODE"), "it's \"x\"; --");
  // 12.5 has an exact binary form, so comparing for equality is sound here; a value such as 0.1
  // could differ after the round trip.
  EXPECT_EQ(row.Fld_By_Name("PATH_ORDER")->AsNum(), 12.5L);

  // Adding again finds everything in place.
  EXPECT_EQ(Add_Table_Columns(session_id(), kTable, col_specs), 0);
  EXPECT_EQ(Structure()->count(), 5);
}

TEST_P(Table_Schema_Ops_Test, EachMissingNameTakesItsOwnCol_Spec) {
  // Searched by containment, LEVEL would take the line of CLOSE_LEVEL and be added as a number.
  ASSERT_EQ(Add_Table_Columns(session_id(), kTable, {"CLOSE_LEVEL;N;20", "LEVEL;C;10"}), 0);
  const auto structure = Structure();
  ASSERT_NE(structure->Fld_By_Name("LEVEL"), nullptr);
  EXPECT_EQ(structure->Fld_By_Name("LEVEL")->Data_Type(), T_Data_Type::IS_TEXT);
  EXPECT_EQ(structure->Fld_By_Name("CLOSE_LEVEL")->Data_Type(), T_Data_Type::IS_NUMBER);
}

TEST_P(Table_Schema_Ops_Test, SingleColumnAndCloseLevelColumns) {
  ASSERT_EQ(Add_Table_Column(session_id(), kTable, "REMARK", 30, T_Data_Type::IS_TEXT), 0);
  // This call adds both CLOSE_LEVEL and S_APPROVED, as text. The numeric CLOSE_LEVEL in the test
  // above is only that test's own spec.
  ASSERT_EQ(Add_Close_Level_Columns(session_id(), kTable), 0);
  const auto structure = Structure();
  for (const char* name : {"REMARK", "CLOSE_LEVEL", "S_APPROVED"}) {
    ASSERT_NE(structure->Fld_By_Name(name), nullptr) << name;
    EXPECT_EQ(structure->Fld_By_Name(name)->Data_Type(), T_Data_Type::IS_TEXT) << name;
  }
  EXPECT_EQ(structure->Fld_By_Name("REMARK")->Size, 30);
  // An unregistered name has no descriptor and so no physical table to alter; it is answered with
  // the same code as an absent table.
  EXPECT_EQ(Add_Table_Column(session_id(), "ZT_NOT_REGISTERED", "X", 10, T_Data_Type::IS_TEXT),
            DB_TABLE_MISSING);
}

TEST_P(Table_Schema_Ops_Test, TableHasColumnsLeavesTheMissingNames) {
  // What remains in the list are the missing names, in their original order and spelling;
  // missing_b stays in lower case.
  T_Strings names = {"MISSING_A", "CODE", "missing_b", "s_serial"};
  EXPECT_EQ(Table_Has_Columns(session_id(), table(), names), '0');
  EXPECT_EQ(names, (T_Strings{"MISSING_A", "missing_b"}));
  EXPECT_EQ(Table_Has_Column(session_id(), table(), "code"), '1');
  // No physical table: nothing to compare with, nothing missing.
  T_Strings unknown = {"ANY"};
  // With no physical table the result is '1' although the list keeps its one name, so '1' alone
  // does not prove that a column exists.
  EXPECT_EQ(Table_Has_Columns(session_id(), Tables().never_made.get(), unknown), '1');
  EXPECT_EQ(unknown.size(), 1u);
}

TEST_P(Table_Schema_Ops_Test, CasesThatChangeNothing) {
  struct Case {
    const char* what;
    // A result of 0 does not mean that a column was added: the replica and the list of single-part
    // specs both give 0 and change nothing.
    std::function<T_Result()> call;
    T_Result expected;
  };
  const std::string id = session_id();
  const std::vector<Case> cases = {
      {"unregistered name", [&] { return Add_Table_Columns(id, "ZT_NOT_REGISTERED", {"A1;C;10"}); },
       DB_TABLE_MISSING},
      {"nil descriptor", [&] { return Alter_Table_Add_Columns(id, nullptr, {"A1;C;10"}); }, DB_TABLE_MISSING},
      {"empty list", [&] { return Alter_Table_Add_Columns(id, table(), {}); }, DB_TABLE_MISSING},
      {"table never made", [&] { return Add_Table_Columns(id, kNeverMade, {"A1;C;10"}); }, DB_TABLE_MISSING},
      {"only single-part col_specs",
       [&] {
         // Neither spec has a semicolon, so nothing is left to add and the result is 0. A list
         // that is empty from the start gives DB_TABLE_MISSING instead, as the case above shows.
         return Add_Table_Columns(id, kTable, {"A1", "A2"});
       },
       0},
      {"replica",
       [&] {
         // The flag is put back inside the case because the following cases and the structure
         // check use the same session.
         get_session_params(id).Replication('1');
         const T_Result code = Add_Table_Columns(id, kTable, {"A1;C;10"});
         get_session_params(id).Replication('0');
         return code;
       },
       0},
      {"inside a transaction",
       [&] {
         // MySQL and MariaDB commit an open transaction implicitly on ALTER TABLE, so adding
         // columns here would end the caller's transaction early. The object goes out of scope
         // when the lambda returns, before the structure is read.
         T_Session_Transaction transaction(id);
         EXPECT_TRUE(transaction.started());
         return Add_Table_Columns(id, kTable, {"A1;C;10"});
       },
       SCHEMA_IN_TRANSACTION},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.call(), c.expected) << c.what;
    EXPECT_EQ(Structure()->count(), 2) << c.what;
  }
  // Asking for columns must not create the table as a side effect. This function returns a result
  // code, so non-zero means that the table is not there.
  EXPECT_NE(Is_Table_Exist(id, kNeverMade), 0);
}

TEST_P(Table_Schema_Ops_Test, StructureOfAMissingTableLeavesTheRecord) {
  O_Flds record;
  record.Add_Text_Fld("KEEP", "me");
  // The result is the character '0', not a number, and the record must come back untouched so that
  // a caller can keep using the fields it had.
  EXPECT_EQ(Read_Table_Structure(session_id(), Tables().never_made.get(), record), '0');
  ASSERT_EQ(record.count(), 1);
  EXPECT_EQ(record.get_text("KEEP"), "me");

  // The table's own structure replaces what the record held; a qualified name reads the same table.
  EXPECT_EQ(Read_Table_Structure(session_id(), table(), record), '1');
  EXPECT_EQ(record.Fld_Is_Exist("KEEP"), nullptr);
  EXPECT_NE(record.Fld_Is_Exist("CODE"), nullptr);
  O_DB_Info* connection = Table_Connection(session_id(), table());
  const std::string physical = Get_Physical_Table_Name(session_id(), table());
  O_Flds qualified;
  EXPECT_EQ(Read_Physical_Structure("owner." + physical, connection, &qualified), '1');
  EXPECT_EQ(qualified.count(), 2);

  // This fills the structure held by the shared descriptor, which is why TearDown clears it.
  Load_Table_Structure(session_id(), table());
  EXPECT_EQ(table()->Flds_Struct.count(), 2);
}

TEST_P(Table_Schema_Ops_Test, DropsViewsAndTables) {
  const std::string physical = Get_Physical_Table_Name(session_id(), table());
  const std::string view = Get_Physical_Table_Name(session_id(), Tables().view.get());
  O_DB_Info* db = Table_Connection(session_id(), table());
  ASSERT_NE(db, nullptr);
  ASSERT_EQ(db->connection()->execute_direct("CREATE VIEW " + view + " AS SELECT CODE FROM " + physical),
            platform::Db_Status::Ok);
  db->force_Read_Db_Tables();
  // A view is found by the same check as a table, and 0 means that it exists, the opposite of the
  // '1' that Table_Has_Column gives for a hit.
  ASSERT_EQ(Is_Table_Exist(session_id(), kView), 0);

  EXPECT_EQ(Drop_View(session_id(), kView), 0);
  EXPECT_EQ(Is_Table_Exist(session_id(), kView), DB_TABLE_MISSING);
  // Dropping an unregistered view counts as done and gives 0, while Drop_Table below answers
  // DB_TABLE_MISSING for the same name. Callers cannot treat the two alike.
  EXPECT_EQ(Drop_View(session_id(), "ZT_NOT_REGISTERED"), 0);

  EXPECT_EQ(Drop_Table(session_id(), kTable), 0);
  // Throws away remembered answers, so the next check reflects the database and not what was known
  // before the drop.
  test_db::Forget_Table_Answers();
  EXPECT_EQ(Is_Table_Exist(session_id(), kTable), DB_TABLE_MISSING);
  EXPECT_NE(Drop_Table(session_id(), kTable), 0);  // the engine refuses: there is none
  EXPECT_EQ(Drop_Table(session_id(), "ZT_NOT_REGISTERED"), DB_TABLE_MISSING);
}

TEST_P(Table_Schema_Ops_Test, UpgradeAddsTheNewerSystemColumnsToAnOlderLocation) {
  // The descriptors must exist before they are looked up by name below. Repeating the call in one
  // process is harmless, because it registers the tables only once.
  create_system_tables();
  // The control-attribute and dictionary tables as an older version made them.
  for (const char* name : {"S_CTRL_ATTR_TBL", "S_DICT_TBL"}) {
    O_Table_Info* system_table = Registered_Table_By_Name(name);
    ASSERT_NE(system_table, nullptr);
    // Both tables get the same five columns. What matters is what is left out: S_PARAM in both and
    // CTRL_PROP in the control-attribute table, which the upgrade has to supply.
    ASSERT_EQ(Prepare_Table(session_id(), *system_table,
                            Old_Schema(name, {"COMP_ID;C;20", "FORM_NAME;C;200", "CTRL_NAME;C;100",
                                              "DICT_ID;C;50", "S_SERIAL;C;50"})),
              0);
  }
  O_Table_Info* ctrl_attr = Registered_Table_By_Name("S_CTRL_ATTR_TBL");
  ASSERT_EQ(Table_Has_Column(session_id(), ctrl_attr, "CTRL_PROP"), '0');

  EXPECT_EQ(Upgrade_System_Columns(session_id()), 0);
  T_Strings names = {"CTRL_PROP", "S_PARAM"};
  // Names that are found leave the list, so on failure the message shows the first column the
  // upgrade did not add.
  EXPECT_EQ(Table_Has_Columns(session_id(), ctrl_attr, names), '1') << (names.empty() ? "" : names[0]);
  EXPECT_EQ(Table_Has_Column(session_id(), Registered_Table_By_Name("S_DICT_TBL"), "S_PARAM"), '1');
  // Tables this location lacks altogether are passed over.
  EXPECT_NE(Is_Table_Exist(session_id(), "S_DUREVE_TBL"), 0);
}

// Parameterised tests run only through an instantiation; this one repeats each test above for
// every engine.
INSTANTIATE_TEST_SUITE_P(Engines, Table_Schema_Ops_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
