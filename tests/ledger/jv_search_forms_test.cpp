// The voucher form's look-up forms: the voucher search lists one type's vouchers (the type a bound
// value), the original-document search lists only documents whose lines do not balance, and the
// document search sums each document's lines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grids/search_grid.h"
#include "jv_form_fixture.h"
#include "ledger/jv_search_forms.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

class JV_Search_Forms_Test : public Ledger_Form_Test {
 protected:
  void SetUp() override {
    Ledger_Form_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Add_Account("1-01-001-0001", "0");
    Add_Account("2-01-001-0001", "1");
  }
  // A voucher whose lines name a document and an original document.
  void Doc_Voucher(const std::string& doc, const std::string& org, long double debit, long double credit) {
    auto jv = New_JV("01", "2024-02-10");
    T_GL_JVR_Detail d;
    d.GL_Ac = "1-01-001-0001";
    d.CC_id = "CC1";
    d.Debit = debit;
    d.Doc_No = doc;
    d.Org_Doc_Type = "INV";
    d.Org_Doc_No = org;
    jv->Add_Trans_Line(d);
    jv->DOC_TYPE->Set_AsText(0, "INV");
    Line(*jv, "2-01-001-0001", 0, debit);
    ASSERT_EQ(jv->Save_Voucher(), 0);
    if (credit == 0) return;
    auto settle = New_JV("01", "2024-02-11");
    T_GL_JVR_Detail s;
    s.GL_Ac = "2-01-001-0001";
    s.CC_id = "CC1";
    s.Credit = credit;
    s.Org_Doc_Type = "INV";
    s.Org_Doc_No = org;
    settle->Add_Trans_Line(s);
    Line(*settle, "1-01-001-0001", credit, 0);
    ASSERT_EQ(settle->Save_Voucher(), 0);
  }
};

TEST_P(JV_Search_Forms_Test, TheVoucherSearchListsOneTypesVouchers) {
  Save_JV("01", "2024-02-10", "1-01-001-0001", "2-01-001-0001", 10);
  Save_JV("02", "2024-02-10", "1-01-001-0001", "2-01-001-0001", 20);
  Save_JV("01", "2024-02-12", "1-01-001-0001", "2-01-001-0001", 30);
  auto* s = Open(new TSEARCH_JVR(&platform::Application::instance()));
  s->Set_JVR_Type(session_id(), "01");
  EXPECT_EQ(s->Grid().Last_Visible_Record(), 2);
  s->Grid().Go_To_Location(1, 2);
  EXPECT_EQ(s->Picked_No(), "000002");
  // A type with a quote is a value: it finds nothing and breaks nothing.
  s->Set_JVR_Type(session_id(), "01\" OR \"1\"=\"1");
  EXPECT_EQ(s->Grid().Last_Visible_Record(), 0);
  EXPECT_EQ(s->Grid().Last_Result(), 0);
}

TEST_P(JV_Search_Forms_Test, TheDocumentSearchesSumTheLines) {
  Doc_Voucher("D1", "ORG1", 100, 100);  // settled: balances
  Doc_Voucher("D2", "ORG2", 80, 30);    // 50 still open
  std::vector<T_Doc_Search_Row> rows;
  ASSERT_EQ(Read_Unbalanced_Org_Docs(session_id(), "INV", rows), 0);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Doc_No, "ORG2");
  EXPECT_EQ(rows[0].Amount, 50);
  ASSERT_EQ(Read_Unbalanced_Org_Docs(session_id(), "X' OR '1'='1", rows), 0);
  EXPECT_TRUE(rows.empty());

  auto* f = Open(new TS_GL_Org_Doc_NO(&platform::Application::instance()));
  ASSERT_EQ(f->Load(session_id(), "INV"), 0);
  ASSERT_GE(f->Grid().Row_Count(), 2);
  EXPECT_EQ(Trim_Text(f->Grid().get_column_by_id("DOC_NO")->Get_AsText(1)), "D1");
  EXPECT_EQ(Trim_Text(f->Grid().get_column_by_id("DEBIT")->Get_AsText(2)), "80");
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Engines, JV_Search_Forms_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace zyl::test_ledger
