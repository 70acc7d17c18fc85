// Module documents: a waiting document counts through the view, posts into one GL voucher once,
// refuses to post unbalanced lines (leaving nothing), and un-posts under the guards of bulk un-posting.

#include <gtest/gtest.h>

#include <string>

#include "ledger/balances.h"
#include "ledger/module_jvr.h"
#include "ledger_fixture.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

class Module_JV_Test : public Ledger_Test {
 protected:
  void SetUp() override {
    Ledger_Test::SetUp();
    if (IsSkipped()) return;
    Add_Account("1-01-001-0001", "0");
    Add_Account("2-01-001-0001", "1");
  }
  // One line of an AR invoice document.
  void Doc_Line(const std::string& doc, const std::string& counter, const std::string& account, const char* debit,
                const char* credit, const std::string& date = "2024-02-10", const std::string& type = "01") {
    ASSERT_EQ(Add("GL_MODULE_JV_TBL", {{"SOURCE_MODULE", "AR"}, {"DICT_ID", "AR_INV"}, {"DOC_ID", doc},
                                       {"COUNTER", counter}, {"JVR_TYPE", type}, {"TRANS_NO", ""},
                                       {"POSTED", "0"}, {"TRANS_DATE", date}, {"GL_AC_ID", account},
                                       {"CC_ID", "CC1"}, {"DEBIT", debit}, {"CREDIT", credit}}),
              0);
  }
  long double All_Debit(const std::string& account) {
    T_Trans_Balance b;
    EXPECT_EQ(Get_Acc_Balance(session_id(), account, LOGIC_FALSE, b, "", LOGIC_FALSE, "2024-12-31", ""), 0);
    return b.Debit;
  }
};

TEST_P(Module_JV_Test, ADocumentPostsIntoTheViewOnce) {
  Doc_Line("INV1", "0001", "1-01-001-0001", "80", "0");
  Doc_Line("INV1", "0002", "2-01-001-0001", "0", "80");
  EXPECT_EQ(All_Debit("1-01-001-0001"), 80);  // waiting: counted through the view

  T_Module_Post_Result posted;
  ASSERT_EQ(Post_Module_Document(session_id(), "AR", "", LOGIC_FALSE, T_Module_Optimize::None, "", "INV1", "AR_INV",
                                 &posted),
            0);
  EXPECT_EQ(posted.jv_type, "01");
  EXPECT_EQ(posted.trans_no, "000001");
  EXPECT_EQ(All_Debit("1-01-001-0001"), 80);  // once: the voucher's lines replaced the waiting ones
  T_Trans_Balance b;
  ASSERT_EQ(Get_Acc_Balance(session_id(), "1-01-001-0001", LOGIC_FALSE, b, "", LOGIC_TRUE, "2024-12-31", ""), 0);
  EXPECT_EQ(b.Debit, 80);  // and it is posted
  EXPECT_EQ(Count("GL_MODULE_JV_TBL", "POSTED = \"1\" And TRANS_NO = \"000001\""), 2);
  const auto source = Rows({"Select SOURCE_MODULE, POSTED From &GL_TRANS_VIEW_TBL"});
  ASSERT_EQ(source->Rows_Count(), 2);
  EXPECT_EQ(Trim_Text(source->Get_Cell_AsText("SOURCE_MODULE", 0)), "AR");

  // Posting it again finds no waiting line.
  EXPECT_EQ(Post_Module_Document(session_id(), "AR", "", LOGIC_FALSE, T_Module_Optimize::None, "", "INV1", "AR_INV",
                                 nullptr),
            GL_MSG_DOC_HAS_NO_JV);
  EXPECT_EQ(Count("JVR_HEADER_TBL"), 1);

  // Un-posting deletes the voucher and puts the lines back to waiting.
  ASSERT_EQ(UnPost_Module_Documents(session_id(), "AR", "AR_INV", "", ""), 0);
  EXPECT_EQ(Count("JVR_HEADER_TBL"), 0);
  EXPECT_EQ(Count("TRANSACTION_TBL"), 0);
  EXPECT_EQ(Count("GL_MODULE_JV_TBL", "POSTED = \"0\" And TRANS_NO = \"\""), 2);
  EXPECT_EQ(All_Debit("1-01-001-0001"), 80);
}

TEST_P(Module_JV_Test, OneCheckOneRoundingNothingLeftOnRefusal) {
  // Off by 0.02: the voucher alone would absorb it, the document's lines would stay unbalanced.
  Doc_Line("INV2", "0001", "1-01-001-0001", "100.02", "0");
  Doc_Line("INV2", "0002", "2-01-001-0001", "0", "100");
  EXPECT_EQ(Post_Module_Document(session_id(), "AR", "", LOGIC_FALSE, T_Module_Optimize::None, "", "INV2", "AR_INV",
                                 nullptr),
            GL_MSG_JV_NOT_BALANCED);
  EXPECT_EQ(Count("JVR_HEADER_TBL"), 0);
  EXPECT_EQ(Count("GL_MODULE_JV_TBL", "POSTED = \"1\""), 0);
  // Off by less than the amount decimals: balanced after the one rounding.
  Doc_Line("INV3", "0001", "1-01-001-0001", "100.001", "0");
  Doc_Line("INV3", "0002", "2-01-001-0001", "0", "100");
  EXPECT_EQ(Post_Module_Document(session_id(), "AR", "", LOGIC_FALSE, T_Module_Optimize::None, "", "INV3", "AR_INV",
                                 nullptr),
            0);
  // No type on the lines and none given.
  Doc_Line("INV4", "0001", "1-01-001-0001", "5", "0", "2024-02-10", "");
  Doc_Line("INV4", "0002", "2-01-001-0001", "0", "5", "2024-02-10", "");
  EXPECT_EQ(Post_Module_Document(session_id(), "AR", "", LOGIC_FALSE, T_Module_Optimize::None, "", "INV4", "AR_INV",
                                 nullptr),
            GL_MSG_NO_JV);
}

TEST_P(Module_JV_Test, OptimisedRunsMakeOneVoucherPerDictionaryAndType) {
  for (const char* doc : {"A", "B", "C"}) {
    Doc_Line(doc, "0001", "1-01-001-0001", "10", "0");
    Doc_Line(doc, "0002", "2-01-001-0001", "0", "10");
  }
  Doc_Line("D", "0001", "1-01-001-0001", "7", "0", "2024-02-10", "02");
  Doc_Line("D", "0002", "2-01-001-0001", "0", "7", "2024-02-10", "02");
  T_GL_POST_DOC_LIST list;
  for (const char* doc : {"C", "A", "D", "B"}) list.Add(std::string(doc) == "D" ? "02" : "01", "AR_INV", doc);
  ASSERT_EQ(Post_Module_Document_List(session_id(), list, "01", LOGIC_FALSE, T_Module_Optimize::Both, "ترحيل",
                                      "Posting Doc.", "2024-02-28", "AR"),
            0);
  EXPECT_EQ(Count("JVR_HEADER_TBL"), 2);
  EXPECT_EQ(Count("TRANSACTION_TBL", "JVR_TYPE = \"01\""), 2);  // three documents merged into two lines
  EXPECT_EQ(Count("TRANSACTION_TBL", "JVR_TYPE = \"01\" And DEBIT = 30"), 1);
  EXPECT_EQ(Count("GL_MODULE_JV_TBL", "POSTED = \"1\""), 8);
}

TEST_P(Module_JV_Test, UnPostingKeepsVouchersBeforeTheFirstOpenPeriod) {
  Doc_Line("OLD", "0001", "1-01-001-0001", "3", "0", "2024-01-10");
  Doc_Line("OLD", "0002", "2-01-001-0001", "0", "3", "2024-01-10");
  ASSERT_EQ(Post_Module_Document(session_id(), "AR", "", LOGIC_FALSE, T_Module_Optimize::None, "", "OLD", "AR_INV",
                                 nullptr),
            0);
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &S_MODULE_COMP_TBL Set FIRST_OPEN = 2 Where MODULE_ID = \"GL\""}), 0);
  Free_Periods();
  ASSERT_EQ(UnPost_Module_Documents(session_id(), "AR", "", "", ""), 0);
  EXPECT_EQ(Count("JVR_HEADER_TBL"), 1);
  EXPECT_EQ(Count("GL_MODULE_JV_TBL", "POSTED = \"1\""), 2);
}

// The class of module-document posting: a document loaded by its code tells its type, date and
// reference; posted, it knows its voucher.
TEST_P(Module_JV_Test, TheDocumentClassLoadsAndPostsOneDocument) {
  Doc_Line("INV9", "0001", "1-01-001-0001", "12", "0", "2024-03-05", "02");
  Doc_Line("INV9", "0002", "2-01-001-0001", "0", "12", "2024-03-05", "02");
  TC_GL_MODULE_JVR document(session_id(), "AR", "AR_INV");
  document.DOC_ID = "NONE";
  EXPECT_EQ(document.Load_Details(), CODE_NOT_EXIST);
  document.DOC_ID = "INV9";
  ASSERT_EQ(document.Load_Details(), 0);
  EXPECT_EQ(document.GL_Jvr_Type, "02");
  EXPECT_EQ(document.Trans_date, "2024-03-05");
  EXPECT_EQ(document.Posted, '0');
  ASSERT_EQ(document.Post2GL_Jv("", "", LOGIC_FALSE, T_Module_Optimize::None), 0);
  EXPECT_EQ(document.Posted, '1');
  EXPECT_EQ(document.Trans_No, "000001");
  EXPECT_EQ(Count("JVR_HEADER_TBL", "JVR_TYPE = \"02\" And TRANS_NO = \"000001\" And TRANS_DATE = \"2024-03-05\""), 1);
  EXPECT_EQ(Count("GL_MODULE_JV_TBL", "POSTED = \"1\" And TRANS_NO = \"000001\""), 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, Module_JV_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger
