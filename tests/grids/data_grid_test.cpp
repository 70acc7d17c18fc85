// The data-bound grid on SQLite and MariaDB: the SELECT it builds (one own and one joined column),
// a load, edit, insert, delete and save inside one transaction, a second save, a row another user
// changed, a failing query and key values that hold quotes and wildcards.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "database/data_table.h"
#include "database/query.h"
#include "database/records.h"
#include "database/schema.h"
#include "database/sessions.h"
#include "database/system_tables.h"
#include "database/table_registry.h"
#include "database/table_schema_ops.h"
#include "foundation/globals.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/extra_data.h"
#include "dictionary/login.h"
#include "foundation/message_box.h"
#include "grids/column_kinds.h"
#include "grids/combo_column.h"
#include "grids/data_grid.h"
#include "grids/grid_add_def_col.h"
#include "grids/grid_distr.h"
#include "controls/combo_box.h"
#include "controls/dict_edit.h"
#include "controls/text_edit.h"
#include "dictionary/module_config.h"
#include "platform/ui/modal_host.h"
#include "platform/ui/simulated_input.h"
#include "platform/ui/graphics.h"
#include "foundation/text.h"
#include "grids/query_grid.h"
#include "grid_db_fixture.h"
#include "jv_grid_fixture.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// The SELECT test and the query grid test spell these two table names out in their SQL text, there
// with a leading &, so a new name has to be changed in those strings too.
constexpr const char* kLines = "ZT_GRID_LINE_TBL";
constexpr const char* kAccounts = "ZT_GRID_ACC_TBL";
// A table beside the lines holding one record per line under the line's serial key.
constexpr const char* kLineCosts = "ZT_GRID_LINE_COST_TBL";
// More lines than one delete statement names.
constexpr int Data_Grid_Test_Chunk_Rows = O_Grid::Delete_Chunk + 5;

// comp is declared first so that it is built before, and destroyed after, the table infos that are
// made with it.
struct Test_Tables {
  O_Comp_Info comp;
  std::unique_ptr<O_Table_Info> lines;
  std::unique_ptr<O_Table_Info> accounts;
  std::unique_ptr<O_Table_Info> costs;
  Test_Tables() {
    costs = test_db::Test_Sys_Table(kLineCosts, "ZGC", comp);
    Register_Table_Schema(kLineCosts, {"DOC_NO;C;20", "COST_ID;C;20"}, {{"S_SERIAL"}});
    lines = test_db::Test_Sys_Table(kLines, "ZGL", comp);
    accounts = test_db::Test_Sys_Table(kAccounts, "ZGA", comp);
    Register_Table_Schema(kLines, {"DOC_NO;C;20", "LINE_NO;C;4", "ACC_ID;C;20", "DEBIT;N;20", "NOTE;C;100"},
                          {{"S_SERIAL"}});
    // Accounts are keyed by their own code, the column a line's ACC_ID is joined on, while the
    // other two tables are keyed by the record serial.
    Register_Table_Schema(kAccounts, {"ACC_ID;C;20", "ANAME;C;100"}, {{"ACC_ID"}});
  }
};

// The function-local static is built on the first call and kept to the end of the program, so the
// schemas are registered once and the raw info pointers handed to grids and columns stay valid
// through each test on each engine.
Test_Tables& Tables() {
  static Test_Tables tables;
  return tables;
}

// Puts a five-column voucher grid on a form over the lines table, with account names joined from
// the accounts table. Tests write lines behind the grid's back with Store, work on the grid, save
// through Save and then compare with what Stored reads from the database, not with the grid's own
// memory.
class Data_Grid_Test : public test_db::Db_Test {
 protected:
  void SetUp() override {
    Db_Test::SetUp();
    // A skip in the base set-up merely returns from that function, so it has to be asked for here
    // or the rest would go on without a database. TearDown still runs after a skip, when form is
    // null and resetting it does nothing.
    if (IsSkipped()) return;
    testing_grids::Prepare_Grid_Tables(session_id(),
                                       {Tables().lines.get(), Tables().accounts.get(), Tables().costs.get()});
    // A failed ASSERT inside the helper ends the helper alone; this check stops the set-up as
    // well.
    if (HasFatalFailure()) return;
    // The tests rely on these codes and names, as in 1201 giving Bank, and on there being no
    // account 9999.
    for (auto [id, name] : {std::pair{"1101", "Cash"}, {"1201", "Bank"}, {"4101", "Sales"}}) {
      O_Flds row;
      row.Add_Text_Fld("ACC_ID", id);
      row.Add_Text_Fld("ANAME", name);
      ASSERT_EQ(Add_Rec(session_id(), "00", kAccounts, row), 0);
    }
    // Messages are collected instead of shown and are answered with LOGIC_TRUE, so no test waits
    // for a user. The handler captures this fixture, which is why TearDown has to take it away
    // again.
    Set_Message_Dialog([this](T_Language, const std::string& text, const std::string&, T_Msg_Dlg_Kind) {
      messages.push_back(text);
      return LOGIC_TRUE;
    });

    platform::Application::instance();
    form = std::make_unique<platform::Form>(nullptr);
    form->set_bounds(0, 0, 640, 400);
    // The form is the grid's owner; nothing here deletes the grid, and TearDown resets just the
    // form.
    grid = new O_Grid(form.get());
    grid->set_name("LINES");
    grid->set_parent(form.get());
    grid->set_bounds(8, 8, 600, 300);
    grid->session_id_external(session_id());
    grid->Table_Info(Tables().lines.get());
    // The event reads doc_no each time the grid asks for its key, so a test changes to another
    // document by assigning doc_no, without touching the grid. The value is passed as plain text,
    // with no quoting.
    grid->Key_Flds_Event = [this](O_Flds& key) { key.Add_Text_Fld("DOC_NO", doc_no); };

    counter = grid->Add_column("IS_COUNTER", T_Control_Type::IS_COUNTER_COLUMN);
    counter->F_Saved2Disk = true;
    counter->Fld_Name("LINE_NO");
    account = grid->Add_column("ACC_ID", T_Control_Type::IS_TEXT_EDIT);
    account->Order(1);
    account->F_Saved2Disk = true;
    account->Fld_Name("ACC_ID");
    // The master table and its key field make the join the name column depends on; without them
    // there would be no B table to take ANAME from.
    account->Master_Table_Info(Tables().accounts.get());
    account->Master_FldName_Arab("ACC_ID");
    name = grid->Add_column("ACC_NAME", T_Control_Type::IS_TEXT_EDIT);
    name->Order(2);
    // The name column is shown and not saved: it names ACC_ID as its master column, and its field
    // ANAME is read from that column's master table.
    name->External_Ctrl(true);
    name->Master_Ctrl_ID("ACC_ID");
    name->Fld_Name_Arab("ANAME");
    debit = grid->Add_column("DEBIT", T_Control_Type::IS_NUM_EDIT);
    debit->Order(3);
    debit->Decimals(2);
    debit->F_Saved2Disk = true;
    debit->Fld_Name("DEBIT");
    note = grid->Add_column("NOTE", T_Control_Type::IS_TEXT_EDIT);
    note->Order(4);
    note->F_Saved2Disk = true;
    note->Fld_Name("NOTE");
    grid->Language(T_Language::LATIN);
    // A column added later by a test is not covered by this loop and must be given its session,
    // single value and language by the test itself.
    for (O_Column* c : {counter, account, name, debit, note}) {
      c->session_id_external(session_id());
      c->Single_Value('1');
      c->Language(T_Language::LATIN);
    }
    // This names a column and is not the same thing as Row_Info()->Row_Key, which holds the line's
    // S_SERIAL.
    grid->Row_Key_Col_Id = "ACC_ID";
    grid->Init_Data();
  }
  void TearDown() override {
    // The grid goes with its form while the session of the base fixture is still there; the base
    // is torn down last.
    form.reset();
    Set_Message_Dialog({});
    Db_Test::TearDown();
  }

  // A stored line of a document, written as another process would; answers its serial.
  std::string Store(const std::string& doc, const std::string& line, const std::string& acc, long double dr,
                    const std::string& text) {
    O_Flds row;
    // The serial is made here rather than left to the insert so that the caller can find the same
    // record again in the map Stored returns.
    const std::string serial = new_record_serial(session_id());
    row.Add_Text_Fld("S_SERIAL", serial);
    row.Add_Text_Fld("DOC_NO", doc);
    row.Add_Text_Fld("LINE_NO", line);
    row.Add_Text_Fld("ACC_ID", acc);
    row.Add_Num_Fld("DEBIT", dr);
    row.Add_Text_Fld("NOTE", text);
    // EXPECT is used because ASSERT cannot stand in a function that returns a value; after a
    // failure the serial is still returned.
    EXPECT_EQ(Add_Rec(session_id(), "00", kLines, row), 0);
    return serial;
  }

  struct Stored_Line {
    std::string line, acc, note;
    long double debit;
  };
  // The stored lines of a document by S_SERIAL.
  std::map<std::string, Stored_Line> Stored(const std::string& doc) {
    std::map<std::string, Stored_Line> out;
    O_Query q;
    O_Flds key;
    key.Add_Text_Fld("DOC_NO", doc);
    const T_Result read = Select_Recs_Info(session_id(), Tables().lines.get(), &key, &q, "", false, nullptr);
    // A document without lines answers DATA_NOT_EXIST, which is a valid outcome here and gives an
    // empty map; another non-zero code fails the test.
    EXPECT_TRUE(read == 0 || read == DATA_NOT_EXIST) << read;
    for (; !q.Eof(); q.Next())
      out[q.AsText("S_SERIAL")] = {q.AsText("LINE_NO"), q.AsText("ACC_ID"), q.AsText("NOTE"), q.AsNum("DEBIT")};
    q.Close();
    return out;
  }

  // Saves inside one transaction, as the form does, and tells the grid when it committed.
  T_Result Save() {
    // A non-zero result from Save_Grid rolls the whole unit back and is handed to the caller
    // unchanged, so tests can compare it with a certain code such as -1107.
    T_Session_Transaction unit(session_id());
    const T_Result result = grid->Save_Grid();
    if (result != 0) {
      unit.Rollback(result);
      return result;
    }
    const int committed = unit.Commit();
    // Save_Grid by itself does not turn new rows into stored ones. That happens here, after a
    // commit that answered 0; told earlier, the grid would take rows for stored that a failed
    // commit never kept.
    if (committed == 0) grid->Saved_Committed();
    return static_cast<T_Result>(committed);
  }

  // The dictionary is one of the ledger's distribution dictionaries in the session's company.
  void Use_In_GL(const std::string& dict_id) {
    O_Flds row;
    row.Add_Text_Fld("COMP_ID", get_session_comp_id(session_id()));
    row.Add_Text_Fld("DICT_ID", dict_id);
    row.Add_Text_Fld("DICT_MODULE_ID", "GL");
    row.Add_Text_Fld("MODULE_ID", "GL");
    // A failed ASSERT leaves just this helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE
    // to stop their own test too.
    ASSERT_EQ(Add_Rec(session_id(), "00", "S_DICT_MODULE_TBL", row), 0);
  }

  std::string doc_no = "JV-1";
  std::vector<std::string> messages;
  std::unique_ptr<platform::Form> form;
  // These pointers own nothing; they are good until TearDown resets the form.
  O_Grid* grid = nullptr;
  O_Column *counter = nullptr, *account = nullptr, *name = nullptr, *debit = nullptr, *note = nullptr;
};

// A bar after each line lets the expected text pin down where lines begin and end: the lines
// "Select " and "A.S_SERIAL" come out as "Select |A.S_SERIAL|".
std::string joined(const T_Strings& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "|";
  return out;
}

TEST_P(Data_Grid_Test, TheSelectJoinsTheMasterTableAndBindsTheKey) {
  // The quote in the key would break the statement if the value were written into its text.
  doc_no = "JV'1";
  // The statement is built and not run, so no line has to be stored for this test.
  grid->Build_Retrieve_Sql(grid->Key_Flds().get(), "");
  const std::string sql = joined(grid->Retrieve_SQL());
  // The grid's own fields carry the letter A and the joined one the letter B, with the alias
  // B_ANAME keeping it apart from a field of the same name in the lines table. The fields follow
  // the order of the columns, after the serial.
  EXPECT_NE(sql.find("Select |A.S_SERIAL|,A.LINE_NO|,A.ACC_ID|,B.ANAME as B_ANAME|,A.DEBIT|,A.NOTE|"),
            std::string::npos)
      << sql;
  EXPECT_NE(sql.find("|From (  &ZT_GRID_LINE_TBL A| Left Outer Join &ZT_GRID_ACC_TBL B On (A.ACC_ID = B.ACC_ID) )|"),
            std::string::npos)
      << sql;
  EXPECT_NE(sql.find("|Where |"), std::string::npos) << sql;
  EXPECT_NE(sql.find("|Order By A.LINE_NO|"), std::string::npos) << sql;
  // The typed key is a bound value, not text of the statement.
  EXPECT_EQ(sql.find("JV"), std::string::npos) << sql;
  // DOC_NO is the one key field the key event adds, hence one bound value.
  ASSERT_EQ(grid->Grid_Query().Bound_Values.size(), 1u);
  EXPECT_EQ(name->F_Table_Letter, "B");
}

TEST_P(Data_Grid_Test, LoadEditInsertDeleteAndSaveInOneTransaction) {
  const std::string s1 = Store("JV-1", "0001", "1101", 100, "one");
  const std::string s2 = Store("JV-1", "0002", "1201", 50, "two");
  const std::string s3 = Store("JV-1", "0003", "4101", 25, "three");
  Store("JV-2", "0001", "1101", 7, "other document");

  ASSERT_EQ(grid->Retrieve_Grid(), 0);
  ASSERT_EQ(grid->Row_Count(), 4) << "three lines and one empty row for entry";
  EXPECT_EQ(account->Get_AsText(1), "1101");
  EXPECT_EQ(name->Get_AsText(1), "Cash") << "the joined master column";
  EXPECT_EQ(name->Get_AsText(2), "Bank");
  EXPECT_EQ(debit->Get_AsNum(3), 25);
  EXPECT_EQ(grid->Row_Info(2)->Row_Key, s2);
  EXPECT_EQ(grid->Row_Info(4)->Exist(), '0');

  debit->Set_AsNum(1, 120);                             // edit
  grid->Force_Delete_Row(2);                            // delete
  const int fresh = grid->Get_New_Row();                // insert
  account->Set_AsText(fresh, "4101");
  debit->Set_AsNum(fresh, 5);
  note->Set_AsText(fresh, "new");
  // The key is read before the save and the stored line is looked up by it afterwards, so a new
  // row must have its serial before it is written.
  const std::string new_key = grid->Row_Info(fresh)->Row_Key;
  ASSERT_EQ(Save(), 0);

  auto stored = Stored("JV-1");
  // The size is asserted before the lookups because [] on the map adds a missing serial as an
  // empty line with debit 0. Three lines were stored, one was deleted and one added: 3 - 1 + 1 =
  // 3.
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(stored.count(s2), 0u) << "the deleted line is gone";
  EXPECT_EQ(stored[s1].debit, 120);
  EXPECT_EQ(stored[s3].line, "0002") << "lines are renumbered";
  ASSERT_EQ(stored.count(new_key), 1u);
  EXPECT_EQ(stored[new_key].acc, "4101");
  EXPECT_EQ(stored[new_key].line, "0003");
  EXPECT_EQ(Stored("JV-2").size(), 1u) << "another document is untouched";

  // A second save after the committed one inserts nothing again.
  ASSERT_EQ(Save(), 0);
  EXPECT_EQ(Stored("JV-1").size(), 3u);
  EXPECT_EQ(grid->Row_Info(fresh)->Exist(), '1');
}

TEST_P(Data_Grid_Test, ARolledBackSaveLeavesTheRowsNewForTheNextSave) {
  // JV-1 has no lines yet, which is no error: the retrieve answers 0 and row 1 is the empty row to
  // be filled.
  ASSERT_EQ(grid->Retrieve_Grid(), 0);
  account->Set_AsText(1, "1101");
  debit->Set_AsNum(1, 10);
  {
    // The fixture's Save would commit, so the transaction is opened by hand here and
    // Saved_Committed is not called.
    T_Session_Transaction unit(session_id());
    ASSERT_EQ(grid->Save_Grid(), 0);
    unit.Rollback();
  }
  EXPECT_EQ(Stored("JV-1").size(), 0u);
  EXPECT_EQ(grid->Row_Info(1)->Exist(), '0') << "nothing counts as stored before a commit";
  // Row 1 must be inserted again. Had Save_Grid already marked it as stored, this save would
  // update a record the rollback took away, and the count below would stay 0.
  ASSERT_EQ(Save(), 0);
  EXPECT_EQ(Stored("JV-1").size(), 1u);
}

// Only what a committed save wrote counts as stored: a vetoed save and a row the row event held
// back are written by the next save, not updated where no record is.
TEST_P(Data_Grid_Test, RowsASaveDidNotWriteAreWrittenByTheNextOne) {
  ASSERT_EQ(grid->Retrieve_Grid(), 0);
  account->Set_AsText(1, "1101");
  debit->Set_AsNum(1, 10);
  bool veto = true;
  // The handler holds veto by reference, so changing the local variable below changes its answer
  // without setting the event again.
  grid->Before_Save = [&veto](O_Custom_Grid&, T_Logic& ok) { ok = veto ? '0' : '1'; };
  // A vetoed save answers 0, so Save goes on to commit and calls Saved_Committed. The row must
  // come through that as not stored, since nothing was written for it.
  ASSERT_EQ(Save(), 0);
  EXPECT_EQ(Stored("JV-1").size(), 0u);
  EXPECT_EQ(grid->Row_Info(1)->Exist(), '0');
  veto = false;
  ASSERT_EQ(Save(), 0) << "the line is inserted, not updated";
  EXPECT_EQ(Stored("JV-1").size(), 1u);

  // A second line the row event holds back until its note is filled.
  const int second = grid->Get_New_Row();
  account->Set_AsText(second, "1201");
  debit->Set_AsNum(second, 20);
  // Row 1 has no note either and is let through by its number. The second row is held back while
  // its note is empty, so the count stays at 1 until "filled" is set and then becomes 2.
  grid->On_Save_Row = [this](int row, O_Custom_Grid&, T_Logic& ok) {
    if (Trim_Text(note->Get_AsText(row)).empty() && row != 1) ok = '0';
  };
  ASSERT_EQ(Save(), 0);
  EXPECT_EQ(Stored("JV-1").size(), 1u);
  EXPECT_EQ(grid->Row_Info(second)->Exist(), '0');
  note->Set_AsText(second, "filled");
  ASSERT_EQ(Save(), 0);
  const auto stored = Stored("JV-1");
  ASSERT_EQ(stored.size(), 2u);
  // The map is const, so at() is used; it throws if the second line's serial is not there instead
  // of adding an empty line.
  EXPECT_EQ(stored.at(grid->Row_Info(second)->Row_Key).note, "filled");
}

// A column stored in another table: its value goes there under the line's serial key with the
// document's key, comes back with the line, and goes when the line or the document goes.
TEST_P(Data_Grid_Test, AColumnOfAnotherTableIsWrittenToThatTable) {
  O_Column* cost = grid->Add_column("COST_ID", T_Control_Type::IS_TEXT_EDIT);
  cost->Order(5);
  cost->F_Saved2Disk = true;
  cost->Fld_Name("COST_ID");
  // Other_Table together with the column's own Table_Info sends the value to the costs table; the
  // lines table has no COST_ID field in its schema.
  cost->Other_Table(LOGIC_TRUE);
  cost->Table_Info(Tables().costs.get());
  cost->session_id_external(session_id());
  cost->Single_Value('1');
  cost->Language(T_Language::LATIN);
  // No key is given, so the whole costs table is read and a record left behind for any line would
  // show up in the size.
  auto costs = [this] {
    std::map<std::string, std::pair<std::string, std::string>> out;
    O_Query q;
    const T_Result read = Select_Recs_Info(session_id(), Tables().costs.get(), nullptr, &q, "", false, nullptr);
    EXPECT_TRUE(read == 0 || read == DATA_NOT_EXIST) << read;
    for (; !q.Eof(); q.Next()) out[q.AsText("S_SERIAL")] = {q.AsText("DOC_NO"), q.AsText("COST_ID")};
    q.Close();
    return out;
  };

  ASSERT_EQ(grid->Retrieve_Grid(), 0);
  for (int row = 1; row <= 2; ++row) {
    // Row 1 is the entry row the retrieve of an empty document leaves; the second row has to be
    // made before its cells are set.
    if (row > 1) grid->Get_New_Row();
    account->Set_AsText(row, row == 1 ? "1101" : "1201");
    debit->Set_AsNum(row, 10 * row);
    cost->Set_AsText(row, "CC" + std::to_string(row));
  }
  // The collected message texts are printed on failure, as the result code alone does not tell
  // what the database refused.
  ASSERT_EQ(Save(), 0) << ::testing::PrintToString(messages);
  ASSERT_EQ(Stored("JV-1").size(), 2u);
  const std::string k1 = grid->Row_Info(1)->Row_Key, k2 = grid->Row_Info(2)->Row_Key;
  auto stored = costs();
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[k1], std::make_pair(std::string("JV-1"), std::string("CC1")));
  EXPECT_EQ(stored[k2].second, "CC2");

  // The grid is loaded again so that CC1 and CC2 come from the costs table and not from the cells
  // set above.
  ASSERT_EQ(grid->Retrieve_Grid(), 0);
  EXPECT_EQ(cost->Get_AsText(1), "CC1") << "read back through the line's serial key";
  EXPECT_EQ(cost->Get_AsText(2), "CC2");
  // One save has to do both kinds of work in the other table: update the record under k1 to CC9
  // and remove the one under k2.
  cost->Set_AsText(1, "CC9");
  grid->Force_Delete_Row(2);
  ASSERT_EQ(Save(), 0);
  stored = costs();
  ASSERT_EQ(stored.size(), 1u) << "the deleted line's record went with it";
  EXPECT_EQ(stored[k1].second, "CC9");

  {
    T_Session_Transaction unit(session_id());
    ASSERT_EQ(grid->Delete_Grid(), 0);
    ASSERT_EQ(unit.Commit(), 0);
  }
  EXPECT_TRUE(costs().empty());
}

TEST_P(Data_Grid_Test, ARowAnotherUserChangedIsReported) {
  const std::string s1 = Store("JV-1", "0001", "1101", 100, "one");
  Store("JV-1", "0002", "1201", 50, "two");
  ASSERT_EQ(grid->Retrieve_Grid(), 0);
  // The unchanged state is checked first, so that the -1176 below can be put down to the update in
  // between.
  EXPECT_EQ(grid->Data_Table_Changed(), 0);
  O_Flds change;
  change.Add_Num_Fld("DEBIT", 99);
  // The update goes straight to the table by serial, past the grid, which still holds the debit of
  // 100 it loaded.
  ASSERT_EQ(Update_Serial_Rec_Info(session_id(), Tables().lines.get(), change, s1), 0);
  EXPECT_EQ(grid->Row_Data_Changed(1), -1176);
  EXPECT_EQ(grid->Row_Data_Changed(2), 0);
  // One changed row is enough for the whole grid: row 1 answers -1176 and row 2 answers 0, and the
  // grid passes on the -1176.
  EXPECT_EQ(grid->Data_Table_Changed(), -1176);
}

TEST_P(Data_Grid_Test, AFailingQueryIsReportedAndDoesNotLookLikeAnEmptyVoucher) {
  Store("JV-1", "0001", "1101", 100, "one");
  // The filter names a field the table does not have, so the database refuses the statement. A
  // line is stored for the document, so showing an empty voucher would be wrong.
  grid->Retrieve_Filter = "NO_SUCH_COLUMN = 1";
  const T_Result result = grid->Retrieve_Grid();
  EXPECT_NE(result, 0);
  EXPECT_FALSE(messages.empty()) << "the error is shown";
}

TEST_P(Data_Grid_Test, KeyValuesWithQuotesAndWildcardsMatchOnlyThemselves) {
  // Each value would find more than itself if it were read as a pattern or as SQL: "A%" as a
  // pattern also fits "AB", "A_" and "AX", and the forms with OR would fit each line.
  const std::vector<std::string> docs = {"A%", "AB", "A_", "AX", "x' OR '1'='1", "x\" OR \"1\"=\"1", "--", "-- x"};
  // All documents are stored before the first retrieve, since a match that is too wide shows only
  // when the other lines exist. The note repeats the document number, so it tells which line was
  // loaded.
  for (const std::string& d : docs) Store(d, "0001", "1101", 1, d);
  for (const std::string& d : docs) {
    doc_no = d;
    ASSERT_EQ(grid->Retrieve_Grid(), 0) << d;
    EXPECT_EQ(note->Get_AsText(1), d);
    EXPECT_EQ(grid->non_empty_row_count(), 1) << d;
  }
}

TEST_P(Data_Grid_Test, DeletingTheDocumentAndByRowKeys) {
  // Delete_Chunk + 5 lines need more than one statement: a delete that stopped after its first
  // chunk would leave 5 lines and fail the count below.
  for (int i = 1; i <= Data_Grid_Test_Chunk_Rows; ++i) Store("JV-1", "", "1101", i, std::to_string(i));
  Store("JV-2", "0001", "1101", 7, "kept");
  ASSERT_EQ(grid->Retrieve_Grid(), 0);
  ASSERT_EQ(grid->non_empty_row_count(), Data_Grid_Test_Chunk_Rows);
  {
    T_Session_Transaction unit(session_id());
    // This way of deleting works from the serials of the loaded rows, so the grid had to be
    // retrieved first.
    ASSERT_EQ(grid->Delete_Grid_By_Row_Key(), 0);
    ASSERT_EQ(unit.Commit(), 0);
  }
  EXPECT_EQ(Stored("JV-1").size(), 0u) << "more rows than one IN list holds";
  EXPECT_EQ(Stored("JV-2").size(), 1u);

  // The line is stored after the last retrieve, so the grid holds no row for it, and Delete_Grid
  // can reach it through the document's key alone.
  Store("JV-1", "0001", "1101", 1, "again");
  {
    T_Session_Transaction unit(session_id());
    ASSERT_EQ(grid->Delete_Grid(), 0);
    ASSERT_EQ(unit.Commit(), 0);
  }
  EXPECT_EQ(Stored("JV-1").size(), 0u) << "the document's rows by its key, also those not shown";
  EXPECT_EQ(Stored("JV-2").size(), 1u);
}

TEST_P(Data_Grid_Test, AQueryGridListsTheRecordsOfItsQuery) {
  O_Query query;
  query.SQL = {"Select ACC_ID, ANAME", "From &ZT_GRID_ACC_TBL", "Where ACC_ID <> :SKIP", "Order By ACC_ID"};
  auto* list = new O_QUERY_Grid(form.get());
  list->set_parent(form.get());
  list->set_bounds(8, 8, 300, 200);
  list->session_id_external(session_id());
  list->Language(T_Language::LATIN);
  O_Column* acc = list->Add_column("ACC", T_Control_Type::IS_TEXT_EDIT);
  acc->Fld_Name("ACC_ID");
  O_Column* aname = list->Add_column("NAME", T_Control_Type::IS_TEXT_EDIT);
  aname->Order(2);
  aname->Fld_Name("ANAME");
  for (O_Column* c : {acc, aname}) {
    c->Single_Value('1');
    c->Language(T_Language::LATIN);
  }
  list->Height_In_Rows(5);
  list->Query = &query;
  std::string skip = "none";
  // The record's field SKIP supplies the :SKIP parameter of the query. The event reads the local
  // variable at each load, so "none" excludes no account and "1201" later leaves out Bank, giving
  // 2 rows.
  list->OnAssign_Query_Flds = [&skip](O_Query&, O_Flds& record) { record.Add_Text_Fld("SKIP", skip); };
  std::vector<std::string> filled;
  list->On_Fill_Column = [&filled](O_Column& c, int row) { filled.push_back(c.ID() + std::to_string(row)); };

  ASSERT_EQ(list->Load_Data(), 0);
  EXPECT_EQ(list->Row_Count(), 3) << "three records, no trailing empty row";
  EXPECT_EQ(aname->Get_AsText(2), "Bank");
  // Cells are filled row by row, and within a row in column order: ACC1 comes first, then NAME1.
  EXPECT_EQ(filled.front(), "ACC1");
  EXPECT_EQ(filled[1], "NAME1");
  // The grid is five rows high and has three records, so going to the bottom moves the cursor to
  // row 3 and does not scroll.
  list->Move_Bottom();
  EXPECT_EQ(list->Current_Row(), 3);
  EXPECT_EQ(list->First_Visible_Row(), 1);
  list->Move_Top();
  // Moving up from row 1 leaves the cursor there and sets Hit_Top, which is how the attempt can be
  // noticed.
  list->Move_Up();
  EXPECT_EQ(list->Current_Row(), 1);
  EXPECT_EQ(list->Hit_Top(), '1');

  skip = "1201";
  ASSERT_EQ(list->Load_Data(), 0);
  EXPECT_EQ(list->Row_Count(), 2) << "the parameter comes from the event";

  query.SQL = {"Select ACC_ID From &ZT_GRID_ACC_TBL Where NO_SUCH_COLUMN = 1"};
  // Earlier messages are dropped so that what is found below can come just from the failing load.
  messages.clear();
  EXPECT_NE(list->Load_Data(), 0);
  EXPECT_FALSE(messages.empty());
}

TEST_P(Data_Grid_Test, OnlyAnAdministratorAddsRelatedDictionaryColumns) {
  register_module_dict("GL", New_Dict({.Id = "ZT_PROJECT", .Format = {.Length = 12}, .Fld_Names = "PROJECT_ID"}));
  // This record relates the dictionary to the grid: it is kept under the grid's full name, for the
  // module and the session's company.
  O_Flds config;
  config.Add_Text_Fld("MODULE_ID", "GL");
  config.Add_Text_Fld("COMP_ID", get_session_comp_id(session_id()));
  config.Add_Text_Fld("DICT_ID", grid->Grid_Full_Name());
  config.Add_Text_Fld("RELATED_DICT", "ZT_PROJECT");
  config.Add_Text_Fld("OBJ_ADD", "1");
  ASSERT_EQ(Add_Rec(session_id(), "GL", Extra_Data_Config_Tbl, config), 0);
  const T_Strings specs = grid->Extra_Data_Column_Specs();
  ASSERT_EQ(specs.size(), 1u);
  // The field name comes from the dictionary's Fld_Names, but the width does not come from its
  // Length: the dictionary says 12 and the column is specified with 50.
  EXPECT_EQ(specs[0], "PROJECT_ID;C;50");
  // The session's user is no administrator: the shared table is left as it is.
  EXPECT_EQ(grid->Add_Extra_Data_Columns(), LOGIN_NO_PERMISSION);
  // The dictionaries are registered for the whole program, and the next test registers ZT_PROJECT
  // again, so they are given up here.
  Free_Registered_Dicts();
}

// The popup's "Add Columns" as an administrator uses it: a right click on the grid, the related
// dictionary chosen in the form's combo cell (its code length becomes the row's width), "PROCESS":
// the choice and its width are stored, the lines table gains the dictionary's column, and the form
// reads the stored widths back. A user who is no administrator finds the item off, and the process
// refuses.
TEST_P(Data_Grid_Test, AnAdministratorRelatesADictionaryThroughThePopupForm) {
  register_module_dict("GL", New_Dict({.Id = "ZT_PROJECT", .Format = {.Length = 12}, .Fld_Names = "PROJECT_ID",
                                       .Dict_Visible = LOGIC_TRUE}));
  platform::ScriptedModalHost host;
  platform::Application::instance().set_modal_host(&host);
  // The main module and the session's user are changed by this test and are kept here to be put
  // back at its end.
  const std::string kept_module = O_Main_Data().main_module_id;
  O_Main_Data().main_module_id = "GL";  // the program's module, which the dictionary is registered for
  const std::string clerk = get_session_user_id(session_id());
  O_Flds admin;
  admin.Add_Text_Fld("OBJ_TYPE", "U");
  admin.Add_Text_Fld("USER_ID", "ZADM");
  admin.Add_Text_Fld("USER_TYPE", "A");
  ASSERT_EQ(Add_Rec(session_id(), "00", "S_USER_TBL", admin), 0);
  auto right_click = [&](const std::string& item) {
    // The choice is set before the click because the click runs the menu, and a form opened by it,
    // to the end before it returns.
    host.choose_menu_item(item);
    form->show();
    const platform::Rect h = grid->Header_Rect(*note);
    platform::simulate_right_click(*grid, (h.left + h.right) / 2, grid->Get_data_Cell_Top(*note, 1) + 4);
    // The last menu shown is searched for the item. The answer is false for an item that is
    // switched off and also for one that is not in the menu.
    for (const auto& entry : host.menus.back())
      if (entry.name == item) return entry.enabled;
    return false;
  };
  auto stored = [&] {
    O_Query q;
    return Select_Rows(session_id(), Extra_Data_Config_Tbl,
                       "A.DICT_ID = \"" + grid->Grid_Full_Name() + "\" And A.RELATED_DICT = \"ZT_PROJECT\"", q, false,
                       false, "", "A.*", {}) == 0 && !q.Eof();
  };
  // The clerk: the item is off; the form's own process is refused too.
  EXPECT_FALSE(right_click("_GRID_CREATE_ADD_COL"));
  {
    // The form is made directly, without the menu, because a switched-off item would not open it;
    // the process must check the user for itself.
    TAdd_Def_Col def(nullptr, *grid);
    def.Set_Row(0, "ZT_PROJECT", true);
    messages.clear();
    EXPECT_EQ(def.Process(), LOGIN_NO_PERMISSION);
    EXPECT_FALSE(stored());
  }

  // From here on the session belongs to the user stored above with type A, so the same right click
  // now finds the item enabled.
  set_session_user_id(session_id(), "ZADM");
  int opened = 0;
  // The handler plays the user while the form is modal, and its return value is the form's result.
  // It uses EXPECT and a plain return on null, as ASSERT cannot stand in a function that returns a
  // value.
  host.on_form(TAdd_Def_Col::Form_Id, [&](platform::Form& f) {
    auto& def = dynamic_cast<TAdd_Def_Col&>(f);
    ++opened;
    EXPECT_GT(def.Dict_Combo().Items_Count(), 0);
    def.show();
    O_Custom_Grid& rows = def.Def_Grid();
    EXPECT_GE(rows.Row_Count(), 1);
    const platform::Rect h = rows.Header_Rect(def.Dict_Combo());
    // The dialog's grid offers no row commands: a right click on it pops nothing up.
    const std::size_t menus_shown = host.menus.size();
    platform::simulate_right_click(rows, (h.left + h.right) / 2, rows.Get_data_Cell_Top(def.Dict_Combo(), 1) + 4);
    EXPECT_EQ(host.menus.size(), menus_shown);
    rows.set_focus();
    // The in-place combo box belongs to the cell being edited, so the cell is clicked before its
    // editor is asked for.
    platform::simulate_click(rows, (h.left + h.right) / 2, rows.Get_data_Cell_Top(def.Dict_Combo(), 1) + 4);
    O_ComboBox* combo = Combo_Column_Editor(def.Dict_Combo());
    EXPECT_NE(combo, nullptr);
    if (combo == nullptr) return platform::mrCancel;
    // The editor selects by position, so the dictionary's id is first turned into its index in the
    // column's list.
    combo->Selected_Item(def.Dict_Combo().Get_Value_Index(T_Language::LATIN, "ZT_PROJECT"));  // as the user picks it
    EXPECT_EQ(def.Dict_Combo().Get_LText(1), "ZT_PROJECT");
    EXPECT_EQ(def.Col_Size(1), 12) << "the chosen dictionary's code length";
    // The width the choice has just brought in is handed back with the row, so that the stored
    // value is 12, as the later Fill_Grid check expects.
    def.Set_Row(1, "ZT_PROJECT", true, def.Col_Size(1));
    // The pictures are for looking at and nothing is asserted on them. Latin comes last, so the
    // form is in that language again when the button is clicked.
    for (const T_Language language : {T_Language::ARABIC, T_Language::LATIN}) {
      def.Apply_Language(language);
      platform::Bitmap shot;
      if (platform::render_control(def, shot))
        shot.save_to_file(testing_grids::output_folder() + "/grid_add_def_col_" +
                          (language == T_Language::ARABIC ? "arabic" : "latin") + ".png");
    }
    platform::simulate_click(*def.Process_Button());
    return f.modal_result();
  });
  // The field must not be there beforehand, or finding it after the process would prove nothing.
  ASSERT_NE(Table_Has_Column(session_id(), Tables().lines.get(), "PROJECT_ID"), LOGIC_TRUE);
  EXPECT_TRUE(right_click("_GRID_CREATE_ADD_COL"));
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(stored());
  EXPECT_EQ(Table_Has_Column(session_id(), Tables().lines.get(), "PROJECT_ID"), LOGIC_TRUE);
  {
    // Widths come back as stored, with their decimal, even for a dictionary this program lacks.
    O_Flds config;
    config.Add_Text_Fld("MODULE_ID", "GL");
    config.Add_Text_Fld("COMP_ID", get_session_comp_id(session_id()));
    config.Add_Text_Fld("DICT_ID", grid->Grid_Full_Name());
    config.Add_Text_Fld("RELATED_DICT", "ZT_GONE");
    config.Add_Num_Fld("CONT_SIZE", 7.5L);
    ASSERT_EQ(Add_Rec(session_id(), "GL", Extra_Data_Config_Tbl, config), 0);
    TAdd_Def_Col def(nullptr, *grid);
    ASSERT_EQ(def.Fill_Grid(), 0);
    ASSERT_GT(def.Row_Of("ZT_PROJECT"), 0);
    ASSERT_GT(def.Row_Of("ZT_GONE"), 0);
    EXPECT_EQ(def.Col_Size(def.Row_Of("ZT_PROJECT")), 12);
    EXPECT_EQ(def.Col_Size(def.Row_Of("ZT_GONE")), 7.5L);
  }
  EXPECT_TRUE(host.unexpected.empty());
  // Later tests use the same global data, so the user, the module, the modal host and the
  // registered dictionaries are all put back; the host is a local object and must not stay set
  // after the test.
  set_session_user_id(session_id(), clerk);
  O_Main_Data().main_module_id = kept_module;
  platform::Application::instance().set_modal_host(nullptr);
  Free_Registered_Dicts();
}

TEST_P(Data_Grid_Test, SlaveColumnsTakeTheirMastersRecord) {
  name->Master_FldName_Arab("ANAME");
  // Row 2 takes the code 9999, for which the set-up stores no account.
  grid->Add_Empty_Row();
  account->Set_AsText(1, "1201");
  account->Set_AsText(2, "9999");
  // The cell is filled first, so that an emptied cell can be told from one that was never touched.
  name->Set_AsText(2, "stale");
  grid->Fill_Slave_Column_By_Master_Column(*name, 1);
  EXPECT_EQ(name->Get_AsText(1), "Bank");
  grid->Fill_Slave_Column_By_Master_Column(*name, 2);
  EXPECT_EQ(name->Get_AsText(2), "") << "a code without a master row empties its slave";

  // From the master: an unsaved slave follows unless the master's row cannot be read.
  account->Set_AsText(1, "4101");
  EXPECT_EQ(grid->Fill_Non_Saved_Columns_By_Master_Column(*account, 1), 0);
  EXPECT_EQ(name->Get_AsText(1), "Sales");
  // The two fills now differ. With account 1101 the non-saved fill passes the column by and Sales
  // stays, while Fill_Columns_By_Master_Column fills it regardless and gives Cash.
  name->F_Saved2Disk = true;
  account->Set_AsText(1, "1101");
  grid->Fill_Non_Saved_Columns_By_Master_Column(*account, 1);
  EXPECT_EQ(name->Get_AsText(1), "Sales") << "a saved slave keeps its stored value";
  grid->Fill_Columns_By_Master_Column(*account, 1);
  EXPECT_EQ(name->Get_AsText(1), "Cash");

  // A slave naming no column of the grid is left as it is.
  note->Master_Ctrl_ID("NO_SUCH_COLUMN");
  note->Set_AsText(1, "kept");
  grid->Fill_Slave_Column_By_Master_Column(*note, 1);
  EXPECT_EQ(note->Get_AsText(1), "kept");
}

// Two distribution dictionaries of the GL module for the voucher lines: a forced cost centre
// edited in the dialog and a project shown as a column.
TEST_P(Data_Grid_Test, RowsAreDistributedThroughTheDialogAndTheForcedOneIsChecked) {
  register_module_dict("GL", New_Dict({.Id = "ZT_CC",
                                       .Obj_Name = {"مركز التكلفة", "Cost centre"},
                                       .Format = {.Length = 10},
                                       .Fld_Names = "CC_ID",
                                       .Distr_Is_forced = '1'}));
  register_module_dict("GL", New_Dict({.Id = "ZT_PRJ",
                                       .Obj_Name = {"المشروع", "Project"},
                                       .Format = {.Length = 10},
                                       .Fld_Names = "PRJ_ID",
                                       .Distr_Is_column = '1'}));
  // Each dictionary is registered in the program and also needs its record in the company's module
  // table, which this adds.
  for (const char* id : {"ZT_CC", "ZT_PRJ"}) ASSERT_NO_FATAL_FAILURE(Use_In_GL(id));
  platform::ScriptedModalHost modal;
  platform::Application::instance().set_modal_host(&modal);
  grid->Use_Distr = '1';
  grid->Distr_Module_Id = "GL";
  // The answer counts the shown columns, here the project alone, while Distr_Col_Count below
  // counts both dictionaries.
  ASSERT_EQ(grid->Create_Dict_Distr_Data(), 1) << "the project is a column, the cost centre an edit";
  TO_Distr_Dict_Col_Trans* distr = grid->Distr_Form();
  ASSERT_NE(distr, nullptr);
  EXPECT_EQ(distr->Distr_Col_Count, 2);
  O_Column* cc = grid->get_column_by_id("LINES_ZT_CC");
  O_Column* prj = grid->get_column_by_id("LINES_ZT_PRJ");
  ASSERT_NE(cc, nullptr);
  ASSERT_NE(prj, nullptr);
  // The distribution columns are numbered from 51, well after the grid's own columns, which end at
  // 4. Their ids are the grid's name and the dictionary's id, as in LINES_ZT_CC.
  EXPECT_EQ(cc->Order(), 51);
  EXPECT_EQ(prj->Order(), 52);
  EXPECT_TRUE(cc->Hidden());
  EXPECT_FALSE(prj->Hidden());
  EXPECT_EQ(cc->Fld_Name(), "DA_ZT_CC");
  ASSERT_NE(grid->Distr_Btn(), nullptr);
  EXPECT_EQ(grid->Distr_Btn()->Caption().LText(), "Distr");
  EXPECT_FALSE(grid->Distr_Btn()->Hidden());

  grid->Fill_Row_From_Flds(1, O_Flds());
  account->Set_AsText(1, "1101");
  debit->Set_AsNum(1, 5);
  // Closing the dialog without processing leaves the row as it was.
  bool process = false;
  // One handler serves both openings: it reads process by reference and cancels the first time,
  // then processes once the flag is set.
  modal.on_form(TO_Distr_Dict_Col_Trans::Form_Id, [&process](platform::Form& form) {
    auto& dialog = static_cast<TO_Distr_Dict_Col_Trans&>(form);
    O_EDIT* edit = dialog.Control("LINES_ZT_CC");
    if (edit == nullptr) return platform::IDCANCEL;
    edit->asValue()->AsText("C1");
    edit->DoBuffer2Screen(edit->Language());
    // C1 is already in the edit at this point, so cancelling here shows that the dialog's value
    // does not reach the row by itself.
    if (!process) return platform::IDCANCEL;
    platform::Bitmap shot;
    if (platform::render_control(dialog, shot))
      shot.save_to_file(testing_grids::output_folder() + "/distr_dialog.png");
    return dialog.Process() ? platform::IDOK : platform::IDCANCEL;
  });
  grid->Distr_Btn_Click(1);
  EXPECT_EQ(cc->Get_AsText(1), "");
  // The line has an account and a debit, so the forced cost centre is demanded of it. Save rolls
  // back on this code.
  EXPECT_EQ(Save(), -1107) << "a filled line leaves the forced cost centre empty";

  process = true;
  grid->Distr_Btn_Click(1);
  EXPECT_EQ(cc->Get_AsText(1), "C1");
  EXPECT_EQ(grid->Get_Row_Changed(1), LOGIC_TRUE);
  EXPECT_TRUE(modal.unexpected.empty());

  // A validated key's record fills only the empty distribution cells.
  O_Flds record;
  // C9 must not replace the C1 already in the row, whereas P7 goes into the project cell, which is
  // still empty.
  record.Add_Text_Fld("DA_ZT_CC", "C9");
  record.Add_Text_Fld("DA_ZT_PRJ", "P7");
  grid->Fill_Distr_Grid_Flds(1, record);
  EXPECT_EQ(cc->Get_AsText(1), "C1");
  EXPECT_EQ(prj->Get_AsText(1), "P7");

  ASSERT_EQ(Save(), 0);
  O_Query q;
  ASSERT_EQ(Select_Where(session_id(), kLines, "DA_ZT_CC,DA_ZT_PRJ", q, "DOC_NO = 'JV-1'", ""), 0);
  ASSERT_FALSE(q.Eof());
  EXPECT_EQ(Trim_Text(q.AsText("DA_ZT_CC")), "C1");
  EXPECT_EQ(Trim_Text(q.AsText("DA_ZT_PRJ")), "P7");
  q.Close();
  platform::Application::instance().set_modal_host(nullptr);
  // What the grids keep about distribution dictionaries is forgotten along with the registered
  // ones, so the next test starts with its own set.
  Forget_Distr_Dicts();
  Free_Registered_Dicts();
}

// What a data-entry form offers the grid: here only its distribution header (the document's own
// cost centre).
struct Header_Host : O_Grid_Host {
  // The other members do the least the interface allows: Valid_Cell_Id accepts each value with 0.
  // The header field carries the same name as the grid's column, DA_ZT_CCN, and that is how the
  // two are matched.
  std::string cost_centre;
  void Data_Changed() override {}
  T_Result Valid_Cell_Id(O_Column&, int) override { return 0; }
  void Calc_Exp_Ctrl(O_Column&, int) override {}
  void Go_Next_Control_Of(O_Custom_Grid&, bool) override {}
  bool Form_Is_Closing() const override { return false; }
  void Distr_Header_Flds(O_Flds& record) override { record.Add_Text_Fld("DA_ZT_CCN", cost_centre); }
};

// A cost centre kept in the account table (its codes have names): the dialog shows the name of the
// row's code beside its edit, and the header's cost centre fills the lines that have none.
TEST_P(Data_Grid_Test, TheDistributionDialogShowsNamesAndLinesTakeTheHeadersValue) {
  // The codes of this cost centre are account codes, and ANAME is given as the name field for both
  // languages, so 4101 is shown as Sales in Latin and in Arabic.
  register_module_dict("GL", New_Dict({.Id = "ZT_CCN",
                                       .Obj_Name = {"مركز التكلفة", "Cost centre"},
                                       .Format = {.Length = 10},
                                       .Caption = {"مركز التكلفة", "Cost centre"},
                                       .Name_AFld_Name = "ANAME",
                                       .Name_LFld_Name = "ANAME",
                                       .Fld_Names = "ACC_ID",
                                       .master_Table_Info_Name = kAccounts,
                                       .Distr_Is_forced = '1'}));
  ASSERT_NO_FATAL_FAILURE(Use_In_GL("ZT_CCN"));
  platform::ScriptedModalHost modal;
  platform::Application::instance().set_modal_host(&modal);
  grid->Use_Distr = '1';
  grid->Distr_Module_Id = "GL";
  ASSERT_EQ(grid->Create_Dict_Distr_Data(), 1);
  TO_Distr_Dict_Col_Trans* distr = grid->Distr_Form();
  ASSERT_NE(distr, nullptr);
  O_EDIT* edit = distr->Control("LINES_ZT_CCN");
  O_Text_EDIT* names = distr->Name_Box("LINES_ZT_CCN");
  ASSERT_NE(edit, nullptr);
  ASSERT_NE(names, nullptr);
  // The name box's caption is made from the dictionary's caption: " Descr." is put after it in
  // Latin, and the Arabic word for description before it.
  EXPECT_EQ(names->Caption().LText(), "Cost centre Descr.");
  EXPECT_EQ(names->Caption().AText(), "وصف مركز التكلفة");
  EXPECT_EQ(names->left(), edit->left() + edit->width() + 5);
  EXPECT_FALSE(names->enabled());
  EXPECT_FALSE(names->F_Saved2Disk);
  O_Column* cc = grid->get_column_by_id("LINES_ZT_CCN");
  ASSERT_NE(cc, nullptr);

  for (int row = 1; row <= 2; ++row) {
    // The grid already has a row to begin with; another is added just where the count falls short.
    if (row > grid->Row_Count()) grid->Add_Empty_Row();
    account->Set_AsText(row, "1101");
    debit->Set_AsNum(row, row);
  }
  // Row 1 is left without a cost centre on purpose, so that the header's value has one line to
  // fill and one to leave alone.
  cc->Set_AsText(2, "4101");
  std::string shown_name, picture = "distr_dialog_names.png";
  bool mirrored = false;
  modal.on_form(TO_Distr_Dict_Col_Trans::Form_Id, [&](platform::Form& form) {
    auto& dialog = static_cast<TO_Distr_Dict_Col_Trans&>(form);
    O_Text_EDIT* box = dialog.Name_Box("LINES_ZT_CCN");
    shown_name = box->AsText();
    // The name box counts as mirrored when it ends at or before the left edge of its edit.
    mirrored = box->left() + box->width() <= dialog.Control("LINES_ZT_CCN")->left();
    // The process button stands at the reading start too.
    const platform::PushButton* process = dialog.Process_Button();
    // The margin of 5 is measured from the side where reading starts: from the left edge in Latin,
    // and in Arabic from the right, as client width less the button's left and width.
    EXPECT_EQ(mirrored ? dialog.client_width() - process->left() - process->width() : process->left(), 5);
    platform::Bitmap shot;
    if (platform::render_control(dialog, shot)) shot.save_to_file(testing_grids::output_folder() + "/" + picture);
    return platform::IDCANCEL;
  });
  grid->Distr_Btn_Click(2);
  EXPECT_EQ(shown_name, "Sales");
  EXPECT_FALSE(mirrored);

  Header_Host host;
  host.cost_centre = "1201";
  grid->Host = &host;
  // The cost centre is forced and row 1 has none, which would be refused with -1107, so the
  // header's value must be filled in before that check is made.
  ASSERT_EQ(Save(), 0) << "the header's cost centre fills the line that had none";
  EXPECT_EQ(cc->Get_AsText(1), "1201");
  EXPECT_EQ(cc->Get_AsText(2), "4101") << "a line's own cost centre is kept";
  O_Query q;
  // Row 1 has debit 1 and row 2 debit 2, so ordering by DEBIT returns the lines in row order and
  // the vector can be compared directly.
  ASSERT_EQ(Select_Where(session_id(), kLines, "DEBIT,DA_ZT_CCN", q, "DOC_NO = 'JV-1'", "DEBIT"), 0);
  std::vector<std::string> stored;
  for (; !q.Eof(); q.Next()) stored.push_back(Trim_Text(q.AsText("DA_ZT_CCN")));
  q.Close();
  EXPECT_EQ(stored, (std::vector<std::string>{"1201", "4101"}));
  // The host is a local object and the grid lives until TearDown, so the pointer is taken back
  // before the host goes.
  grid->Host = nullptr;

  // In Arabic the name box stands on the other side of its edit.
  grid->Language(T_Language::ARABIC);
  picture = "distr_dialog_names_ar.png";
  grid->Distr_Btn_Click(2);
  EXPECT_TRUE(mirrored);
  EXPECT_EQ(shown_name, "Sales");
  platform::Application::instance().set_modal_host(nullptr);
  Forget_Distr_Dicts();
  Free_Registered_Dicts();
}

// Each test above runs once per engine, and the engine's name becomes part of the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, Data_Grid_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
