// Master and voucher classes on every engine: a voucher saved, saved again, refused and deleted as
// one unit of work with its lines, cross references and audit rows; a failed line leaves nothing; a
// nested save never commits or forgets the caller's unit of work.

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "database/session_connections.h"
#include "database/sessions.h"
#include "voucher_fixture.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using test_vouchers::kLineTable;
using test_vouchers::kVchTable;
using test_vouchers::T_Vch_Class;
using test_vouchers::Voucher_Test;

class Master_Class_Test : public Voucher_Test {
 protected:
  // A new voucher of two lines, the second naming the same account as the first.
  std::unique_ptr<T_Vch_Class> Voucher_Of_Two_Lines() {
    auto vch = New_Voucher();
    vch->Date_prop->AsDate("2024-03-05");
    vch->Descr_AProp->AsText("rent");
    vch->Add_Line("10100", 150);
    vch->Add_Line("10200", -150);
    return vch;
  }

  std::unique_ptr<O_Flds> Dict_Trans_Row(const std::string& acc, const std::string& number) {
    O_Flds key;
    key.Add_Text_Fld("DICT_ID", "ZT_ACC");
    key.Add_Text_Fld("DICT_VAL", acc);
    key.Add_Text_Fld("TRANS_DICT_ID", "ZT_VCH");
    key.Add_Text_Fld("TRANS_DICT_VAL", number);
    auto row = std::make_unique<O_Flds>();
    Read_Rec(session_id(), "S_DICT_TRANS_TBL", &key, "", row.get());
    return row;
  }

  void Expect_Nothing_Written() {
    EXPECT_EQ(Count(kVchTable), 0);
    EXPECT_EQ(Count(kLineTable), 0);
    EXPECT_EQ(Count("S_DICT_TRANS_TBL"), 0);
    EXPECT_EQ(Audit_Count(), 0);
  }
};

TEST_P(Master_Class_Test, SaveNumbersAndWritesHeaderLinesCrossReferencesAndAudit) {
  auto vch = Voucher_Of_Two_Lines();
  ASSERT_EQ(vch->Owner_Module_Id(), "GL");
  ASSERT_EQ(vch->Save2Disk(), 0);
  const std::string number = vch->ID_Prop->AsText();
  EXPECT_EQ(number, "000001");
  EXPECT_EQ(vch->Rec_Exist, '1');
  EXPECT_EQ(vch->op_error, 0);
  EXPECT_EQ(Count(kVchTable), 1);
  EXPECT_EQ(Count(kLineTable, "TRANS_NO = \"000001\""), 2);
  EXPECT_EQ(Count("S_DICT_TRANS_TBL"), 2);
  const auto ref = Dict_Trans_Row("10200", number);
  EXPECT_EQ(ref->get_text("TRANS_COUNTER"), "0001");  // the row counted from 0
  EXPECT_EQ(Trim_Text(ref->get_text("TRANS_ANAME")), "rent -");
  EXPECT_EQ(ref->get_date("TRANS_DICT_DATE"), "2024-03-05");
  EXPECT_EQ(Audit_Ops("ZT_VCH", number), std::vector<std::string>{"10"});

  // Saving again updates: no second header, the same lines and references, audit "11".
  vch->Line_Amount->Set_AsNum(0, 175);
  ASSERT_EQ(vch->Save2Disk(), 0);
  EXPECT_EQ(vch->ID_Prop->AsText(), number);
  EXPECT_EQ(Count(kVchTable), 1);
  EXPECT_EQ(Count(kLineTable), 2);
  EXPECT_EQ(Count("S_DICT_TRANS_TBL"), 2);
  EXPECT_EQ(Audit_Ops("ZT_VCH", number), (std::vector<std::string>{"10", "11"}));

  // Loaded back: the lines in their saved order.
  auto loaded = New_Voucher();
  loaded->ID_Prop->AsText(number);
  ASSERT_EQ(loaded->Disk2Class_By_Key(), '1');
  ASSERT_EQ(loaded->Detail().Rows_Count(), 2);
  EXPECT_EQ(loaded->Line_Acc->Get_AsText(0), "10100");
  EXPECT_EQ(loaded->Line_Amount->Get_AsNum(0), 175);
  EXPECT_EQ(loaded->Line_Counter->Get_AsText(1), "0002");

  // The account a saved line names is in use; another is not.
  auto acc = New_Account();
  acc->ID_Prop->AsText("10100");
  EXPECT_EQ(acc->Has_Transaction(), '1');
  acc->ID_Prop->AsText("10300");
  EXPECT_EQ(acc->Has_Transaction(), '0');

  // Delete: header and lines go, audit "15".
  ASSERT_EQ(loaded->Del_From_Disk(), 0);
  EXPECT_EQ(Count(kVchTable), 0);
  EXPECT_EQ(Count(kLineTable), 0);
  EXPECT_EQ(Audit_Ops("ZT_VCH", number), (std::vector<std::string>{"10", "11", "15"}));
}

TEST_P(Master_Class_Test, AFailedLineInsertLeavesNoHeaderNoLineNoAudit) {
  auto vch = Voucher_Of_Two_Lines();
  O_Abs_Detail_Class& lines = vch->Detail();
  vch->Detail().On_Save_Row = [&lines](O_Row_Info* info, O_Flds& flds) {
    // The second line takes the first one's serial: the unique index on serials refuses its insert.
    if (info->row_no == 1) flds.put_Text_Fld("S_SERIAL", lines.Get_Row_Info(0)->Row_Key);
  };
  const T_Result result = vch->Save2Disk();
  EXPECT_NE(result, 0);
  EXPECT_NE(result, OPERATION_REFUSED);  // the insert's own code
  EXPECT_EQ(vch->op_error, result);
  Expect_Nothing_Written();
  // The object does not pretend otherwise: new, without a number, its lines unsaved.
  EXPECT_EQ(vch->Rec_Exist, '0');
  EXPECT_EQ(vch->ID_Prop->Empty_Data(), '1');
  EXPECT_EQ(vch->Record_Key, "");
  EXPECT_TRUE(vch->Detail().Get_Rows_Row_Key_List().empty());

  // With the fault gone the same object saves cleanly, from number 1.
  vch->Detail().On_Save_Row = nullptr;
  ASSERT_EQ(vch->Save2Disk(), 0);
  EXPECT_EQ(vch->ID_Prop->AsText(), "000001");
  EXPECT_EQ(Count(kLineTable), 2);
}

TEST_P(Master_Class_Test, NewLinesAreStoredTogetherBesideDeletedAndStoredOnes) {
  auto vch = Voucher_Of_Two_Lines();
  ASSERT_EQ(vch->Save2Disk(), 0);
  const std::string number = vch->ID_Prop->AsText();
  // Row 0 deleted, row 1 changed, rows 2 and 3 new.
  vch->Detail().Mark_Delete(0);
  vch->Line_Amount->Set_AsNum(1, -190);
  vch->Add_Line("10300", 40);
  vch->Add_Line("10100", 150);
  ASSERT_EQ(vch->Save2Disk(), 0);
  EXPECT_EQ(Count(kLineTable, "TRANS_NO = \"" + number + "\""), 3);
  EXPECT_EQ(Count(kLineTable, "ACC_ID = \"10200\" And AMOUNT = -190"), 1);
  EXPECT_EQ(Count(kLineTable, "ACC_ID = \"10300\" And AMOUNT = 40"), 1);
  EXPECT_EQ(Count(kLineTable, "ACC_ID = \"10100\" And AMOUNT = 150"), 1);
  // Each new line knows its own stored row.
  const std::string key2 = vch->Detail().Get_Row_Info(2)->Row_Key;
  const std::string key3 = vch->Detail().Get_Row_Info(3)->Row_Key;
  EXPECT_NE(key2, key3);
  EXPECT_EQ(Count(kLineTable, "S_SERIAL = \"" + key2 + "\" And ACC_ID = \"10300\""), 1);
  EXPECT_EQ(Count(kLineTable, "S_SERIAL = \"" + key3 + "\" And ACC_ID = \"10100\""), 1);
}

TEST_P(Master_Class_Test, ARefusedLineAmongNewOnesLeavesNothing) {
  // The refused line in the first run of new lines, and in a later run, after a whole run was
  // written: either way nothing stays, and no line claims a stored row.
  constexpr std::size_t kRun = O_Abs_Detail_Class::kNew_Rows_Per_Write;
  const std::size_t lines = kRun + 3;
  std::unique_ptr<T_Vch_Class> vch;
  std::size_t refused = 0;
  for (const std::size_t at : {std::size_t{1}, kRun + 1}) {
    SCOPED_TRACE(at);
    refused = at;
    vch = New_Voucher();
    vch->Date_prop->AsDate("2024-03-05");
    for (std::size_t i = 0; i < lines; ++i)
      vch->Add_Line(i == at ? std::string(25, '9') : "10300", 0);  // longer than the line's account column
    EXPECT_EQ(vch->Save2Disk(), VALUE_REFUSED);
    Expect_Nothing_Written();
    EXPECT_EQ(vch->Rec_Exist, '0');
    EXPECT_TRUE(vch->Detail().Get_Rows_Row_Key_List().empty());
  }

  vch->Line_Acc->Set_AsText(static_cast<int>(refused), "10200");
  ASSERT_EQ(vch->Save2Disk(), 0);
  EXPECT_EQ(Count(kLineTable), static_cast<long long>(lines));
  EXPECT_EQ(Count(kLineTable, "ACC_ID = \"10200\""), 1);
  EXPECT_EQ(vch->Detail().Get_Rows_Row_Key_List().size(), lines);
}

TEST_P(Master_Class_Test, RefusalsLeaveNothing) {
  // After_Save refuses: the header, lines, references and audit row written before it go back.
  auto vch = Voucher_Of_Two_Lines();
  vch->After_Save = [](T_Logic& answer) { answer = LOGIC_FALSE; };
  EXPECT_EQ(vch->Save2Disk(), OPERATION_REFUSED);
  Expect_Nothing_Written();
  EXPECT_EQ(vch->Rec_Exist, '0');

  // Before_Save refuses: nothing runs.
  auto before = Voucher_Of_Two_Lines();
  before->Before_Save = [](T_Logic& answer) { answer = LOGIC_FALSE; };
  EXPECT_EQ(before->Save2Disk(), OPERATION_REFUSED);
  Expect_Nothing_Written();

  // A handler that reports a failure through op_error without refusing fails the save as well.
  auto reported = Voucher_Of_Two_Lines();
  T_Vch_Class* raw = reported.get();
  reported->After_Save = [raw](T_Logic&) { raw->op_error = -1117; };
  EXPECT_EQ(reported->Save2Disk(), -1117);
  Expect_Nothing_Written();
}

TEST_P(Master_Class_Test, DeleteRefusedOrReportedDeletesNothing) {
  auto vch = Voucher_Of_Two_Lines();
  ASSERT_EQ(vch->Save2Disk(), 0);
  T_Vch_Class* raw = vch.get();
  vch->Before_Delete = [raw](T_Logic&) { raw->op_error = -1117; };
  EXPECT_EQ(vch->Del_From_Disk(), OPERATION_REFUSED);
  vch->Before_Delete = nullptr;
  vch->After_Delete = [](T_Logic& answer) { answer = LOGIC_FALSE; };
  EXPECT_EQ(vch->Del_From_Disk(), OPERATION_REFUSED);
  EXPECT_EQ(Count(kVchTable), 1);
  EXPECT_EQ(Count(kLineTable), 2);
  EXPECT_EQ(Audit_Ops("ZT_VCH", vch->ID_Prop->AsText()), std::vector<std::string>{"10"});
}

TEST_P(Master_Class_Test, ANestedSaveJoinsTheCallersUnitOfWork) {
  // A success inside a failed unit of work does not erase the failure: everything rolls back.
  {
    T_Session_Transaction batch(session_id());
    ASSERT_TRUE(batch.started());
    // A header number stored twice: the unique index refuses the second.
    for (int i = 0; i < 2; ++i) {
      O_Flds row;
      row.Add_Text_Fld("TRANS_NO", "X");
      Add_Rec(session_id(), "GL", kVchTable, row);
    }
    const int failed = get_session_error_no(session_id());
    ASSERT_NE(failed, 0);
    auto vch = Voucher_Of_Two_Lines();
    EXPECT_NE(vch->Save2Disk(), 0);
    EXPECT_EQ(batch.Commit(), failed);
  }
  Expect_Nothing_Written();

  // With a forced connection the save runs inside the caller's transaction and does not commit it:
  // when the caller then rolls back, the voucher goes too.
  O_DB_Info* connection = get_table_db_info(session_id(), *vch_table_);
  ASSERT_NE(connection, nullptr);
  {
    T_Session_Transaction batch(session_id());
    ASSERT_TRUE(batch.started());
    auto vch = Voucher_Of_Two_Lines();
    vch->set_force_db_info(connection);
    ASSERT_EQ(vch->Save2Disk(), 0);
    EXPECT_EQ(find_session(session_id())->force_db_info(), nullptr);  // put back after the save
    EXPECT_EQ(get_session_transaction_depth(session_id()), 1);        // the caller's level still runs
    batch.Rollback();
  }
  Expect_Nothing_Written();

  // Committed by the caller, it stays.
  {
    T_Session_Transaction batch(session_id());
    auto vch = Voucher_Of_Two_Lines();
    vch->set_force_db_info(connection);
    ASSERT_EQ(vch->Save2Disk(), 0);
    EXPECT_EQ(batch.Commit(), 0);
  }
  EXPECT_EQ(Count(kVchTable), 1);
  EXPECT_EQ(Count(kLineTable), 2);
}

TEST_P(Master_Class_Test, CrossReferencesOfTheSameAccountAndOfEmptyCodes) {
  auto vch = New_Voucher();
  vch->Add_Line("10100", 1);
  vch->Add_Line("10100", 2);
  vch->Add_Line("0", 3);  // no code
  vch->Add_Line("", 4);
  ASSERT_EQ(vch->Save2Disk(), 0);
  EXPECT_EQ(Count("S_DICT_TRANS_TBL"), 1);
  EXPECT_EQ(Dict_Trans_Row("10100", vch->ID_Prop->AsText())->get_text("TRANS_COUNTER"),
            "0001");  // the later line
}

// The cross references are the codes the document's lines name as last saved: a row left for the
// new document's number (by a road that deleted its earlier holder without them) goes with the
// first save, and a line's old code goes when it names another.
TEST_P(Master_Class_Test, CrossReferencesFollowTheLinesOfTheLastSave) {
  O_Flds left;
  left.Add_Text_Fld("COMP_ID", get_session_comp_id(session_id()));
  left.Add_Text_Fld("DICT_ID", "ZT_ACC");
  left.Add_Text_Fld("DICT_VAL", "10900");
  left.Add_Text_Fld("TRANS_DICT_ID", "ZT_VCH");
  left.Add_Text_Fld("TRANS_DICT_VAL", "000001");
  ASSERT_EQ(Add_Rec(session_id(), "GL", "S_DICT_TRANS_TBL", left), 0);
  auto vch = Voucher_Of_Two_Lines();
  ASSERT_EQ(vch->Save2Disk(), 0);
  ASSERT_EQ(vch->ID_Prop->AsText(), "000001");
  EXPECT_EQ(Count("S_DICT_TRANS_TBL"), 2);
  EXPECT_EQ(Dict_Trans_Row("10900", "000001")->count(), 0);

  vch->Line_Acc->Set_AsText(0, "10300");
  ASSERT_EQ(vch->Save2Disk(), 0);
  EXPECT_EQ(Count("S_DICT_TRANS_TBL"), 2);
  EXPECT_EQ(Dict_Trans_Row("10100", "000001")->count(), 0);
  EXPECT_EQ(Dict_Trans_Row("10300", "000001")->get_text("TRANS_COUNTER"), "0000");
  EXPECT_EQ(Dict_Trans_Row("10200", "000001")->get_text("TRANS_COUNTER"), "0001");
}

TEST(Voucher_Class, PostOfAClassThatDoesNotOverrideItDoesNothing) {
  auto vch = O_Abs_Class::Create_Class<T_Vch_Class>(nullptr, "", "AR");
  EXPECT_EQ(vch->Post(), 0);
  EXPECT_EQ(vch->Owner_Module_Id(), "AR");
  EXPECT_EQ(vch->Class_Type, T_Class_Type::MASTER_DETAIL_CLASS);
  ASSERT_EQ(vch->Detail_Count(), 1);
  EXPECT_EQ(vch->Detail_By_Id("lines"), vch->Get_Detail_Class(0));
  EXPECT_EQ(vch->Get_Detail_Class(1), nullptr);
  EXPECT_EQ(vch->Detail().Col_Count(), 3);
}

INSTANTIATE_TEST_SUITE_P(Engines, Master_Class_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
