// Distribution over a further dictionary: the voucher's lines carry a "DA_" column per distribution
// dictionary of the GL module (the line and preview tables gain it), a record's codes reach it, lines
// that differ in it are not merged, and the transactions view shows it, on every engine.

#include <gtest/gtest.h>

#include <string>

#include "database/table_schema_ops.h"
#include "dictionary/module_config.h"
#include "ledger_fixture.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

class Distr_Test : public Ledger_Test {
 protected:
  void SetUp() override {
    Ledger_Test::SetUp();
    if (IsSkipped()) return;
    Add_Account("1-01-001-0001", "0");
    Add_Account("2-01-001-0001", "1");
    // Activities distribute the GL module's vouchers.
    Distribute_GL_Over("PRJ");
  }
  void TearDown() override {
    Forget_Distr_Dicts();
    Ledger_Test::TearDown();
  }
};

TEST_P(Distr_Test, LinesCarryTheDistributionCodesIntoTheView) {
  auto jv = New_JV("01", "2024-01-10");
  O_Detail_Property* distr = jv->Lines().Get_Col("JVR_TRANS_DA_PRJ");
  ASSERT_NE(distr, nullptr);
  EXPECT_EQ(distr->Fld_Name(), "DA_PRJ");
  for (const char* table : {"TRANSACTION_TBL", "TRANSACTION_PREVIEW_TBL"}) {
    O_Flds structure;
    ASSERT_EQ(Read_Table_Structure(session_id(), Registered_Table_By_Name(table), structure), '1');
    EXPECT_NE(structure.Fld_Is_Exist("DA_PRJ"), nullptr) << table;
  }

  // Two like lines apart from their distribution code stay two lines.
  Line(*jv, "1-01-001-0001", 60, 0);
  Line(*jv, "1-01-001-0001", 40, 0);
  Line(*jv, "2-01-001-0001", 0, 100);
  O_Flds first, second;
  first.Add_Text_Fld("DA_PRJ", "P1");
  second.Add_Text_Fld("DA_PRJ", "P2");
  jv->Add_Dict_Distr_Flds(first, 0);
  jv->Add_Dict_Distr_Flds(second, 1);
  jv->OPTIMIZE();
  ASSERT_EQ(jv->Lines_Count(), 3);
  ASSERT_EQ(jv->Save_Voucher(), 0);

  ASSERT_EQ(Check_GL_Trans_View(session_id()), 0);
  ASSERT_EQ(Create_GL_Trans_View(session_id()), 0);
  const auto rows = Rows({"Select DA_PRJ, DEBIT From &GL_TRANS_VIEW_TBL", "Where DEBIT > 0", "Order By DEBIT"});
  ASSERT_EQ(rows->Rows_Count(), 2);
  EXPECT_EQ(Trim_Text(rows->Get_Cell_AsText("DA_PRJ", 0)), "P2");
  EXPECT_EQ(Trim_Text(rows->Get_Cell_AsText("DA_PRJ", 1)), "P1");
}

INSTANTIATE_TEST_SUITE_P(Engines, Distr_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger
