// Business objects that once gave wrong answers or lost data, on every engine: a usage check that
// cannot read refuses the delete; a refused After_Delete undoes the delete; an update of a row that
// is gone fails instead of answering "saved"; a new record whose code is taken is not turned into an
// update; cross references follow the stored lines; an impossible date is refused with the entered
// data kept.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "database/connections.h"
#include "database/query.h"
#include "database/records.h"
#include "database/session_connections.h"
#include "database/sessions.h"
#include "database/table_registry.h"
#include "dictionary/master_class.h"
#include "foundation/dates.h"
#include "foundation/messages.h"
#include "platform/db/connection.h"
#include "voucher_fixture.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using test_vouchers::kAccTable;
using test_vouchers::kLineTable;
using test_vouchers::kVchTable;
using test_vouchers::T_Acc_Class;
using test_vouchers::T_Vch_Class;
using test_vouchers::Voucher_Test;

class Lost_Data_Test : public Voucher_Test {
 protected:
  std::unique_ptr<T_Acc_Class> Saved_Account(const std::string& id) {
    auto acc = New_Account();
    acc->ID_Prop->AsText(id);
    acc->Name_Prop->AsText("account " + id);
    EXPECT_EQ(acc->Save2Disk(), 0) << id;
    return acc;
  }

  std::unique_ptr<T_Vch_Class> Saved_Voucher(const std::vector<std::string>& accounts) {
    auto vch = New_Voucher();
    vch->Date_prop->AsDate("2024-03-05");
    vch->Descr_AProp->AsText("rent");
    long double amount = 10;
    for (const std::string& acc : accounts) vch->Add_Line(acc, amount++);
    EXPECT_EQ(vch->Save2Disk(), 0);
    return vch;
  }

  // The accounts the cross references say the voucher uses, sorted.
  std::vector<std::string> Referenced(const std::string& number) {
    std::vector<std::string> accounts;
    O_Query query;
    O_Flds key;
    key.Add_Text_Fld("TRANS_DICT_ID", "ZT_VCH");
    key.Add_Text_Fld("TRANS_DICT_VAL", number);
    if (Select_Recs(session_id(), "S_DICT_TRANS_TBL", &key, &query, "", false, nullptr) != 0) return accounts;
    for (query.First(); !query.Eof(); query.Next()) accounts.push_back(query.AsText_trim("DICT_VAL"));
    std::sort(accounts.begin(), accounts.end());
    return accounts;
  }
};

TEST_P(Lost_Data_Test, AUsageCheckThatCannotReadCountsAsUsed) {
  Saved_Voucher({"10100"});
  auto acc = New_Account();
  acc->ID_Prop->AsText("10200");
  ASSERT_EQ(acc->Has_Transaction(), '0');  // a read that finds no row: not used
  // The line table now lacks the column the check reads: the read fails, and a failed check must
  // not let a code that may be in use be deleted.
  ASSERT_EQ(Exec_Sql(session_id(), {"Drop Table &" + std::string(kLineTable)}), 0);
  ASSERT_EQ(Exec_Sql(session_id(), {"Create Table &" + std::string(kLineTable) + " (OTHER_COL varchar(10))"}),
            0);
  EXPECT_EQ(acc->Has_Transaction(), '1');
}

TEST_P(Lost_Data_Test, ARefusedAfterDeleteUndoesTheDelete) {
  auto acc = Saved_Account("10");
  acc->After_Delete = [](T_Logic& answer) { answer = LOGIC_FALSE; };
  EXPECT_EQ(acc->Del_From_Disk(), OPERATION_REFUSED);
  EXPECT_EQ(Count(kAccTable), 1);
  EXPECT_EQ(Audit_Ops("ZT_ACC", "10"), std::vector<std::string>{"10"});

  // A voucher whose lines' After_Delete refuses keeps header and lines.
  auto vch = Saved_Voucher({"10100", "10200"});
  vch->Detail().After_Delete = [](T_Logic& answer) { answer = LOGIC_FALSE; };
  EXPECT_EQ(vch->Del_From_Disk(), OPERATION_REFUSED);
  EXPECT_EQ(Count(kVchTable), 1);
  EXPECT_EQ(Count(kLineTable), 2);
}

TEST_P(Lost_Data_Test, AnUpdateOfARowThatIsGoneFails) {
  // The account was deleted elsewhere after it was read: saving it again writes nothing, so it must
  // not answer "saved" nor write the modification's audit row.
  auto acc = Saved_Account("10");
  ASSERT_EQ(Delete_Rec_Info(session_id(), acc_table_.get(), acc->Key_Flds().get()), 0);
  acc->Name_Prop->AsText("renamed");
  EXPECT_EQ(acc->Save2Disk(), RECORD_NOT_STORED);
  EXPECT_EQ(Audit_Ops("ZT_ACC", "10"), std::vector<std::string>{"10"});

  // A voucher saved again after one of its lines was deleted elsewhere.
  auto vch = Saved_Voucher({"10100", "10200"});
  const std::string line_serial = vch->Detail().Get_Row_Info(1)->Row_Key;
  ASSERT_EQ(Exec_Sql(session_id(), {"Delete From &" + std::string(kLineTable) + " Where S_SERIAL = \"" +
                                    line_serial + "\""}),
            0);
  vch->Line_Amount->Set_AsNum(1, 99);
  EXPECT_EQ(vch->Save2Disk(), RECORD_NOT_STORED);
  EXPECT_EQ(Count(kLineTable), 1);
}

TEST_P(Lost_Data_Test, ANewRecordWhoseCodeIsTakenIsNotTurnedIntoAnUpdate) {
  Saved_Account("10");
  // Another object, not loaded, with the same code: its save is an insert the unique key refuses,
  // not an update of a row it never read (which once wrote nothing and answered 0).
  auto twin = New_Account();
  twin->ID_Prop->AsText("10");
  twin->Name_Prop->AsText("someone else's");
  EXPECT_NE(twin->Save2Disk(), 0);
  EXPECT_EQ(twin->Rec_Exist, '0');
  auto stored = New_Account();
  stored->ID_Prop->AsText("10");
  ASSERT_EQ(stored->Disk2Class_By_Key(), '1');
  EXPECT_EQ(stored->Name_Prop->AsText(), "account 10");

  // The code found first (Key_Is_Exist) makes the object stand for that row: its save updates it.
  auto found = New_Account();
  found->ID_Prop->AsText("10");
  ASSERT_EQ(found->Key_Is_Exist(), '1');
  found->Name_Prop->AsText("found and renamed");
  ASSERT_EQ(found->Save2Disk(), 0);
  EXPECT_EQ(Count(kAccTable), 1);
}

TEST_P(Lost_Data_Test, CrossReferencesFollowTheStoredLines) {
  auto vch = Saved_Voucher({"10100", "10200"});
  const std::string number = vch->ID_Prop->AsText();
  EXPECT_EQ(Referenced(number), (std::vector<std::string>{"10100", "10200"}));

  // A line's account changes: the old account is no longer referenced by this voucher.
  vch->Line_Acc->Set_AsText(1, "10300");
  ASSERT_EQ(vch->Save2Disk(), 0);
  EXPECT_EQ(Referenced(number), (std::vector<std::string>{"10100", "10300"}));

  // Deleted: nothing refers to it any more.
  ASSERT_EQ(vch->Del_From_Disk(), 0);
  EXPECT_TRUE(Referenced(number).empty());
}

TEST_P(Lost_Data_Test, AnImpossibleDateIsRefusedAndTheEnteredDataKept) {
  auto vch = New_Voucher();
  vch->Date_prop->AsDate("2024-02-31");
  vch->Descr_AProp->AsText("typed by hand");
  vch->Add_Line("10100", 5);
  EXPECT_EQ(vch->Save2Disk(), INVALID_DATE);
  EXPECT_EQ(Count(kVchTable), 0);
  EXPECT_EQ(vch->Descr_AProp->AsText(), "typed by hand");
  EXPECT_EQ(vch->Detail().Rows_Count(), 1);

  vch->Date_prop->AsDate("2024-02-29");
  EXPECT_EQ(vch->Save2Disk(), 0);
  EXPECT_EQ(Count(kVchTable), 1);
}

TEST_P(Lost_Data_Test, CodesAreStoredAsTheyAreReadBack) {
  // Outer blanks go on the way in, as they go on the way out: the code is found again by itself.
  auto vch = New_Voucher();
  vch->Date_prop->AsDate("2024-03-05");
  vch->Add_Line(" 10100  ", 5);
  ASSERT_EQ(vch->Save2Disk(), 0);
  EXPECT_EQ(vch->Line_Acc->Get_AsText(0), "10100");
  auto acc = New_Account();
  acc->ID_Prop->AsText("10100");
  EXPECT_EQ(acc->Has_Transaction(), '1');

  // A control character in a code is refused before anything is written; the entry stays.
  for (const char* typed : {"10\x01"
                            "100",
                            "10100\t",
                            "\x1f"
                            "10100"}) {
    auto bad = New_Voucher();
    bad->Date_prop->AsDate("2024-03-05");
    bad->Add_Line(typed, 5);
    EXPECT_EQ(bad->Save2Disk(), INVALID_FIELD_DATA);
    EXPECT_NE(Last_Value_Refusal().find("ACC_ID"), std::string::npos) << Last_Value_Refusal();
    EXPECT_EQ(bad->Line_Acc->Get_AsText(0), typed);
  }
  EXPECT_EQ(Count(kVchTable), 1);
}

TEST_P(Lost_Data_Test, AKeyIsRefusedNotChangedAndATextKeepsWhatWasTyped) {
  // "a<TAB>b" would become "ab", another record's code: it is refused, naming the field.
  auto tabbed = New_Account();
  tabbed->ID_Prop->AsText("a\tb");
  EXPECT_EQ(tabbed->Save2Disk(), INVALID_FIELD_DATA);
  EXPECT_NE(Last_Value_Refusal().find("ACC_ID"), std::string::npos) << Last_Value_Refusal();
  EXPECT_EQ(Count(kAccTable), 0);

  auto plain = New_Account();
  plain->ID_Prop->AsText("ab");
  plain->Name_Prop->AsText("first line\r\n\tindented");
  ASSERT_EQ(plain->Save2Disk(), 0);
  auto stored = New_Account();
  stored->ID_Prop->AsText("ab");
  ASSERT_EQ(stored->Disk2Class_By_Key(), '1');
  EXPECT_EQ(stored->Name_Prop->AsText(), "first line\r\n\tindented");
}

TEST_P(Lost_Data_Test, ADateTypedWithOneDigitPartsIsStoredInItsOneForm) {
  auto vch = New_Voucher();
  vch->Date_prop->AsDate("2024-3-5");
  vch->Add_Line("10100", 5);
  ASSERT_EQ(vch->Save2Disk(), 0);
  EXPECT_EQ(vch->Date_prop->AsDate(), "2024-03-05");
  EXPECT_EQ(Count(kVchTable, "VDATE = \"2024-03-05\""), 1);
}

TEST_P(Lost_Data_Test, DataHeldByAnotherUserIsBusyAndTheEntryStays) {
  // Another program holds the voucher table past the wait allowed; this one waits briefly.
  O_DB_Info* ours = get_table_db_info(session_id(), *vch_table_);
  ASSERT_NE(ours, nullptr);
  ASSERT_EQ(ours->Open_DB(), 0);
  platform::Connection other(ours->Connection_String());
  ASSERT_EQ(other.open(), platform::Db_Status::Ok);
  if (maria()) {
    ASSERT_EQ(ours->connection()->execute_direct("SET SESSION lock_wait_timeout = 1"),
              platform::Db_Status::Ok);
    ASSERT_EQ(ours->connection()->execute_direct("SET SESSION innodb_lock_wait_timeout = 1"),
              platform::Db_Status::Ok);
    ASSERT_EQ(other.execute_direct("LOCK TABLES " + Get_Physical_Table_Name(session_id(), vch_table_.get()) +
                                   " WRITE"),
              platform::Db_Status::Ok);
  } else {
    ASSERT_EQ(ours->connection()->execute_direct("PRAGMA busy_timeout = 50"), platform::Db_Status::Ok);
    ASSERT_EQ(other.start_transaction(), platform::Db_Status::Ok);  // takes the write lock
  }

  auto vch = New_Voucher();
  vch->Date_prop->AsDate("2024-03-05");
  vch->Descr_AProp->AsText("entered while busy");
  vch->Add_Line("10100", 5);
  EXPECT_EQ(vch->Save2Disk(), DATA_BUSY);  // not the generic database error
  EXPECT_EQ(Get_Message_LText(DATA_BUSY), "The Data Table is used by another user");
  EXPECT_EQ(vch->Descr_AProp->AsText(), "entered while busy");
  EXPECT_EQ(vch->Detail().Rows_Count(), 1);
  EXPECT_EQ(vch->Rec_Exist, '0');

  // Once the other program lets go, the same entry saves.
  if (maria())
    ASSERT_EQ(other.execute_direct("UNLOCK TABLES"), platform::Db_Status::Ok);
  else
    ASSERT_EQ(other.rollback(), platform::Db_Status::Ok);
  other.close();
  ASSERT_EQ(vch->Save2Disk(), 0);
  EXPECT_EQ(Count(kVchTable), 1);
}

// An account whose commit step can be asked what a failed commit means.
class T_Commit_Probe : public T_Acc_Class {
 public:
  using O_Abs_Basic_Class::Settle_Failed_Commit;
  using T_Acc_Class::T_Acc_Class;
};

TEST_P(Lost_Data_Test, ACommitCutOffIsSettledByLookingTheRecordUp) {
  // The link broke while the server committed: the new record's row is there under its serial, so
  // the save happened and must not be reported as failed (the user would enter it again).
  auto stored = O_Abs_Class::create_session_class<T_Commit_Probe>(nullptr, session_id());
  stored->ID_Prop->AsText("10");
  ASSERT_EQ(stored->Save2Disk(), 0);
  EXPECT_EQ(stored->Settle_Failed_Commit(DB_CANNOT_COMMIT), 0);

  // Not there: the commit did fail, and says so.
  ASSERT_EQ(Delete_Rec_Info(session_id(), acc_table_.get(), stored->Key_Flds().get()), 0);
  EXPECT_EQ(stored->Settle_Failed_Commit(DB_CANNOT_COMMIT), DB_CANNOT_COMMIT);
  // Busy is no broken link: nothing was stored.
  EXPECT_EQ(stored->Settle_Failed_Commit(DATA_BUSY), DATA_BUSY);
}

INSTANTIATE_TEST_SUITE_P(Engines, Lost_Data_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
