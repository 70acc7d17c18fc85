// Whole results read into memory, on every engine: a column into a list, rows into an in-memory table,
// and the control attributes of a form, tidied in memory while the stored rows stay as they are until
// the maintenance step removes the duplicates.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "database/data_table.h"
#include "database/list_selects.h"
#include "database/query.h"
#include "database/records.h"
#include "database/schema.h"
#include "database/sessions.h"
#include "database/system_tables.h"
#include "database/table_registry.h"
#include "database/table_schema_ops.h"
#include "db_fixture.h"
#include "foundation/basic_session.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using test_db::Db_Test;

constexpr const char* kTable = "ZT_LIST_SELECT_TBL";
constexpr const char* kCtrlAttr = "S_CTRL_ATTR_TBL";

// The table keeps a raw pointer to comp, so comp is declared first and is destroyed last, and the
// object must not be moved or copied while the table is in use.
struct Test_Tables {
  O_Comp_Info comp;
  std::unique_ptr<O_Table_Info> table;
  Test_Tables() {
    comp.Module_Id("00");
    table = std::make_unique<O_Table_Info>();
    table->Name(kTable);
    table->Table_Id("ZLS");
    table->DB_Type(T_DB_TYPE::SYS_DB_TYPE);
    table->Comp_Info = &comp;
    Register_Table_Schema(kTable, {"CODE;C;20", "ANAME;C;200", "AMOUNT;N;20", "NOTE;M"}, {{"CODE"}});
  }
};

// The static is built on the first call and lives until the program ends, so the schema is
// registered once and the table object stays valid for the tests of every engine.
Test_Tables& Tables() {
  static Test_Tables tables;
  return tables;
}

class List_Selects_Test : public Db_Test {
 protected:
  // A skip inside the base SetUp only leaves that function, so the check after it is what stops
  // this one when an engine is not available. Tables() must run before the first Prepare_Table,
  // because it registers the schema that Get_Table_Schema looks up.
  void SetUp() override {
    Db_Test::SetUp();
    if (IsSkipped()) return;
    Tables();
    create_system_tables();
    test_db::Forget_Table_Answers();
    ASSERT_EQ(Prepare_Table(session_id(), *Tables().table, *Get_Table_Schema(kTable)), 0);
    ASSERT_EQ(Prepare_Table(session_id(), *Registered_Table_By_Name(kCtrlAttr), *Get_Table_Schema(kCtrlAttr)),
              0);
  }

  // A failing ASSERT in here leaves only this helper; the calling test records the failure and
  // goes on.
  void Add(const std::string& code, const std::string& aname, long double amount) {
    O_Flds row;
    row.Add_Text_Fld("CODE", code);
    row.Add_Text_Fld("ANAME", aname);
    row.Add_Num_Fld("AMOUNT", amount);
    ASSERT_EQ(Insert_Serial_Rec(session_id(), kTable, row), 0);
  }

  // One stored control-attribute row; its serial.
  std::string Add_Attr(const std::string& form, const std::string& ctrl, const std::string& user,
                       const std::string& prop, const std::string& changed = "1",
                       const std::string& comp = "") {
    O_Flds row;
    // An empty comp means the session's own company, so a test names a company only when the row
    // must belong to another one.
    row.Add_Text_Fld("COMP_ID", comp.empty() ? get_session_comp_id(session_id()) : comp);
    row.Add_Text_Fld("FORM_NAME", form);
    row.Add_Text_Fld("CTRL_NAME", ctrl);
    row.Add_Text_Fld("USER_ID", user);
    row.Add_Text_Fld("CHANGED", changed);
    row.Add_Text_Fld("CTRL_PROP", prop);
    // The serial goes in empty and is read from the same record after the insert, so the insert
    // writes the serial it made back into the caller's row. The check is an EXPECT because ASSERT
    // cannot be used in a function that returns a value.
    row.Add_Text_Fld("S_SERIAL", "");
    EXPECT_EQ(Insert_Serial_Rec(session_id(), kCtrlAttr, row), 0);
    return row.get_text("S_SERIAL");
  }

  // The empty condition counts the rows of all forms, users and companies, so a row removed
  // anywhere changes the number.
  long long Attr_Count() { return Table_Rec_Count(session_id(), Registered_Table_By_Name(kCtrlAttr), ""); }

  // "CTRL/USER=PROP" per row, in table order.
  static std::vector<std::string> Attr_Rows(const O_Data_Table& table) {
    std::vector<std::string> rows;
    for (int row = 0; row < table.Rows_Count(); ++row)
      rows.push_back(table.Get_Cell_AsText("CTRL_NAME", row) + "/" + table.Get_Cell_AsText("USER_ID", row) +
                     "=" +
                     Trim_Text(table.Get_Cell_AsText("CTRL_PROP", row)));  // a memo reads with its line end
    return rows;
  }
};

TEST_P(List_Selects_Test, ColumnIntoListAppendsInOrder) {
  Add("C3", "ثالث", 3);
  Add("C1", "first", 1);
  Add("C2", "it's \"two\"", 2);

  // The entry already in the list must stay in front, and the codes must follow in sorted order
  // although they were stored as C3, C1, C2.
  T_Strings list = {"kept"};
  EXPECT_EQ(Select_Col_Into_List(session_id(), kTable, "CODE", "", list), 0);
  EXPECT_EQ(list, (T_Strings{"kept", "C1", "C2", "C3"}));

  T_Strings names;
  // The condition drops C1, whose amount is exactly 1. The quotes in the name of C2 must come back
  // unchanged.
  EXPECT_EQ(Select_Col_Into_List(session_id(), kTable, "ANAME", "AMOUNT > 1", names), 0);
  EXPECT_EQ(names, (T_Strings{"it's \"two\"", "ثالث"}));

  // No row: the list stays and the answer is -1; a failed select is no "no row".
  T_Strings none = {"kept"};
  EXPECT_EQ(Select_Col_Into_List(session_id(), kTable, "CODE", "CODE = \"none\"", none), -1);
  EXPECT_EQ(none, T_Strings{"kept"});
  // An unregistered table must answer a negative code other than -1, otherwise a caller could not
  // tell a failure from an empty result.
  const T_Result failed = Select_Col_Into_List(session_id(), "ZT_NOT_REGISTERED", "CODE", "", none);
  EXPECT_LT(failed, 0);
  EXPECT_NE(failed, -1);
  EXPECT_EQ(none, T_Strings{"kept"});
}

TEST_P(List_Selects_Test, RowsIntoDataTable) {
  Add("C2", "second", 2.5L);
  Add("C1", "أول", -1);

  O_Data_Table all;
  // C2 was stored first, so finding C1 in row 0 shows that the rows are sorted by CODE.
  ASSERT_EQ(Select_Cols_Into_Data_Table(session_id(), "A", kTable, all, "", "CODE", ""), 0);
  ASSERT_EQ(all.Rows_Count(), 2);
  EXPECT_EQ(all.Get_Cell_AsText("CODE", 0), "C1");
  EXPECT_EQ(all.Get_Cell_AsText("ANAME", 0), "أول");
  ASSERT_NE(all.Column("AMOUNT"), nullptr);
  EXPECT_EQ(all.Column("AMOUNT")->Data_Type, T_Data_Type::IS_NUMBER);
  // 2.5 has an exact binary form, so comparing for equality is fine here.
  EXPECT_EQ(all.Get_Cell_AsNum("AMOUNT", 1), 2.5L);
  EXPECT_NE(all.Column("S_SERIAL"), nullptr);  // every column with "*"
  EXPECT_EQ(all.Current_Row(), 0);

  O_Data_Table some;
  // The amount of C1 is -1, so only C2 passes the filter. Exactly two columns are expected: a
  // named column list brings in no serial or other standard column.
  ASSERT_EQ(Select_Into_Data_Table(session_id(), kTable, "CODE, AMOUNT", some, "AMOUNT > 0", "CODE desc"), 0);
  ASSERT_EQ(some.Rows_Count(), 1);
  EXPECT_EQ(some.Columns_Count(), 2);
  EXPECT_EQ(some.Get_Cell_AsText("CODE", 0), "C2");

  // Values of the lines come from a record's marks, bound like every value.
  O_Flds params;
  // The mark ##CODE takes its value from the field of the same name in this record.
  params.Add_Text_Fld("CODE", "C1");
  O_Data_Table by_mark;
  ASSERT_EQ(Open_Sql_Into_Data_Table_Flds(session_id(),
                                          {"select CODE from &" + std::string(kTable), "where CODE = ##CODE"},
                                          &params, by_mark),
            0);
  ASSERT_EQ(by_mark.Rows_Count(), 1);
  EXPECT_EQ(by_mark.Get_Cell_AsText("CODE", 0), "C1");

  // A failed open leaves the table as it was.
  EXPECT_NE(Select_All_Into_Data_Table(session_id(), "ZT_NOT_REGISTERED", all, "", ""), 0);
  EXPECT_EQ(all.Rows_Count(), 2);
}

TEST_P(List_Selects_Test, QueryToDataTable) {
  Add("C1", "first", 1);
  O_Data_Table table;
  // An old column and an old row make both outcomes visible: the closed query must leave them
  // alone, while the open one must replace the columns as well as the rows.
  table.Add_text_Column_with_value("OLD", "x");
  table.Add_Empty_Row();

  O_Query closed;
  Query2Data_Table(closed, table);  // not open: nothing changes
  EXPECT_EQ(table.Columns_Count(), 1);
  EXPECT_EQ(table.Rows_Count(), 1);

  O_Query query;
  query.SQL = {"select CODE, ANAME from &" + std::string(kTable)};
  ASSERT_EQ(query.Open_Query(session_id()), 0);
  // The query is moved to its last row first, so the copy has to start from the beginning by
  // itself and not from where the cursor stands.
  query.Last();
  Query2Data_Table(query, table);
  EXPECT_EQ(table.Columns_Count(), 2);
  ASSERT_EQ(table.Rows_Count(), 1);
  EXPECT_EQ(table.Get_Cell_AsText("ANAME", 0), "first");
  // After the copy the query must stand at its start again, ready for another loop, and not at its
  // end.
  EXPECT_TRUE(query.Bof() || query.Row_No() == 0);
  EXPECT_FALSE(query.Eof());
}

// Nine rows are stored, and five of them fit the form, the company, the CHANGED mark and the user
// U1 or NO: a, b, all1, all2 and u3. Tidying then drops one of the duplicates a and b, and all1
// because U1 has a row of his own for EDIT1, which leaves three.
TEST_P(List_Selects_Test, ControlAttributesTidiedInMemoryNothingDeleted) {
  const std::string serial_a = Add_Attr("MY_FORM", "EDIT1", "U1", "a");
  const std::string serial_b = Add_Attr("MY_FORM", "EDIT1", "U1", "b");  // a duplicate of the user's row
  Add_Attr("MY_FORM", "EDIT1", "NO", "all1");                            // replaced by the user's row
  Add_Attr("MY_FORM", "EDIT2", "NO", "all2");
  Add_Attr("MY_FORM", "EDIT3", "U1", "u3");
  Add_Attr("MY_FORM", "EDIT3", "U2", "other user");
  Add_Attr("MY_FORM", "EDIT4", "U1", "not in force", "0");
  Add_Attr("OTHER_FORM", "EDIT1", "U1", "other form");
  Add_Attr("MY_FORM", "EDIT5", "U1", "other company", "1", "ZZZ");
  ASSERT_EQ(Attr_Count(), 9);

  O_Data_Table table;
  // The form name is given in lower case and must still find the rows stored under MY_FORM.
  ASSERT_EQ(Load_Ctrl_Attr_Rows(session_id(), "my_form", "U1", table), 0);
  const std::vector<std::string> rows = Attr_Rows(table);
  ASSERT_EQ(rows.size(), 3u) << testing::PrintToString(rows);
  // Of the duplicates the row with the first serial stays, on every load.
  EXPECT_EQ(rows[0], std::string("EDIT1/U1=") + (Upper_Text(serial_a) < Upper_Text(serial_b) ? "a" : "b"));
  EXPECT_EQ(rows[1], "EDIT2/NO=all2");
  EXPECT_EQ(rows[2], "EDIT3/U1=u3");
  EXPECT_EQ(table.Current_Row(), 0);
  // Loading wrote nothing: the duplicate and the row for every user are still stored.
  EXPECT_EQ(Attr_Count(), 9);

  // The maintenance step deletes the one duplicate, in a transaction, and keeps the row loading keeps.
  const std::string loaded_serial = table.Get_Cell_AsText("S_SERIAL", 0);
  // Starting from -1 shows that the call really writes the count, also when it deletes nothing.
  int deleted = -1;
  // With an empty form name the step still finds the duplicate of MY_FORM, so the name is a limit
  // and not a requirement.
  ASSERT_EQ(Delete_Duplicate_Ctrl_Attr_Rows(session_id(), "", &deleted), 0);
  EXPECT_EQ(deleted, 1);
  // Only the second row of U1 for EDIT1 goes. The NO row of the same control has to stay, since
  // other users still depend on it.
  EXPECT_EQ(Attr_Count(), 8);
  O_Data_Table again;
  ASSERT_EQ(Load_Ctrl_Attr_Rows(session_id(), "MY_FORM", "U1", again), 0);
  EXPECT_EQ(Attr_Rows(again), rows);
  EXPECT_EQ(again.Get_Cell_AsText("S_SERIAL", 0), loaded_serial);
  ASSERT_EQ(Delete_Duplicate_Ctrl_Attr_Rows(session_id(), "MY_FORM", &deleted), 0);
  EXPECT_EQ(deleted, 0);

  // Another user sees the row for every user.
  O_Data_Table other;
  // U9 has no rows, so the NO rows of EDIT1 and EDIT2 come through. EDIT3 is absent because its
  // rows belong to U1 and U2 only.
  ASSERT_EQ(Load_Ctrl_Attr_Rows(session_id(), "MY_FORM", "U9", other), 0);
  EXPECT_EQ(Attr_Rows(other), (std::vector<std::string>{"EDIT1/NO=all1", "EDIT2/NO=all2"}));
}

TEST_P(List_Selects_Test, ControlAttributesWithoutTheirTable) {
  // A missing table counts as having no attributes: both calls answer 0, the data table keeps its
  // old column and the deleted count is set to 0. The SetUp of the next test prepares the table
  // again.
  ASSERT_EQ(Drop_Table(session_id(), kCtrlAttr), 0);
  O_Data_Table table;
  table.Add_text_Column_with_value("OLD", "x");
  EXPECT_EQ(Load_Ctrl_Attr_Rows(session_id(), "MY_FORM", "U1", table), 0);
  EXPECT_EQ(table.Columns_Count(), 1);
  int deleted = -1;
  EXPECT_EQ(Delete_Duplicate_Ctrl_Attr_Rows(session_id(), "MY_FORM", &deleted), 0);
  EXPECT_EQ(deleted, 0);
}

// Runs on a table built in memory, so it needs no engine. For A the NO row gives way to the rows
// of U1, and of the serials 3, 1 and 2 the lowest stays. B and b are one control, so 5 stays and 6
// goes. The result is in order of control name, although B was added first.
TEST(Tidy_Ctrl_Attr_Rows_Test, KeepsOneRowPerControlAndUser) {
  O_Data_Table table;
  table.Add_text_Column("CTRL_NAME");
  table.Add_text_Column("USER_ID");
  table.Add_text_Column("S_SERIAL");
  const auto add = [&](const char* ctrl, const char* user, const char* serial) {
    // Add_Empty_Row answers the new number of rows, so the index of the added row is one less.
    const int row = table.Add_Empty_Row() - 1;
    table.Set_Cell_AsText("CTRL_NAME", row, ctrl);
    table.Set_Cell_AsText("USER_ID", row, user);
    table.Set_Cell_AsText("S_SERIAL", row, serial);
  };
  add("B", "NO", "5");
  add("A", "U1", "3");
  add("A", "NO", "4");
  add("A", "U1", "1");
  add("A", "U1", "2");
  add("b", "NO", "6");  // names compare without regard to case
  Tidy_Ctrl_Attr_Rows(table);
  ASSERT_EQ(table.Rows_Count(), 2);
  EXPECT_EQ(table.Get_Cell_AsText("S_SERIAL", 0), "1");
  EXPECT_EQ(table.Get_Cell_AsText("S_SERIAL", 1), "5");
}

// Each TEST_P above runs once per engine; the plain TEST of the tidying is not repeated.
INSTANTIATE_TEST_SUITE_P(Engines, List_Selects_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
