// Distribution as the accountant runs it, through its three forms: a definition of the expense account
// spread 33.33 % and 33.33 % over two others is typed into the definition form (a ratio of 0 and a total
// above 100 refused); the run form moves 33.33 to each target and takes 66.66 off the source, leaving
// 33.34 there, in one balanced voucher carrying the operation number; without separate vouchers two
// definitions of different JV types still give one voucher per type; a preview stores nothing real;
// the undistribution form lists the operations and deletes exactly their vouchers, refusing while
// one of them is posted. On every engine.

#include <algorithm>
#include <string>
#include <vector>

#include "controls/combo_box.h"
#include "forms/toolbars.h"
#include "gl_form_fixture.h"
#include "grids/cell_editor.h"
#include "grids/data_grid.h"
#include "ledger/distribution.h"
#include "ledger/distribution_forms.h"
#include "ledger/recurring.h"
#include "platform/ui/lists.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

constexpr const char* kCash = "1-01-001-0001";
constexpr const char* kRent = "3-01-001-0001";
constexpr const char* kShopA = "3-01-001-0002";
constexpr const char* kShopB = "3-01-001-0003";
constexpr const char* kPower = "3-01-001-0004";

class Distribution_Test : public GL_Form_Test {
 protected:
  void SetUp() override {
    GL_Form_Test::SetUp();
    if (IsSkipped()) return;
    Add_Account(kCash, "0");
    for (const char* account : {kRent, kShopA, kShopB, kPower}) Add_Account(account, "3");
    Add_Account("3-01-000-0000", "3", "0");
    Save_JV("01", "2024-03-10", kRent, kCash, 100);
    Save_JV("01", "2024-03-12", kPower, kCash, 50);
  }

  
  // The balance (debit - credit) of the account over every voucher line.
  long double Balance(const std::string& account) {
    auto rows = Rows({"Select SUM(T.DEBIT) As D, SUM(T.CREDIT) As C From &TRANSACTION_TBL T",
                      "Where T.GL_AC_ID = \"" + account + "\""});
    return rows->Get_Cell_AsNum("D", 0) - rows->Get_Cell_AsNum("C", 0);
  }

  T_Result Run(const std::string& from, const std::string& to, bool separate, bool preview = false,
              const std::string& from_date = "2024-01-01", const std::string& to_date = "2024-03-31") {
    auto* f = Open<TP_GL_DISTR>("P_GL_DISTR");
    EXPECT_NE(f, nullptr);
    if (!f) return -9;
    Type(f, "FROM_DATE", from_date);
    Type(f, "TO_DATE", to_date);
    Type(f, "FROM_ID", from);
    Type(f, "TO_ID", to);
    Type(f, "TRANS_DATE", to_date);  // the vouchers dated at the end of the dates they distribute
    if (!separate) Tick(f, "SEPARATE");
    if (preview) Tick(f, "PREVIEW");
    platform::simulate_click(*f->Panel()->Button("SYS_BTN_PROCESS"));
    const T_Result r = f->F_Last_Result;
    last_operation = f->Operation;
    delete f;
    return r;
  }

  std::string last_operation;
};

TEST_P(Distribution_Test, ThirdsOfTheRentGoToTheShopsAndTheRestStaysOnTheSource) {
  auto* f = Open<TB_GL_DISTR>("B_GL_DISTR");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(Value(f, "DICT_ID"), "ACC");
  // Not an account of the chart.
  shown.clear();
  Type(f, "CODE_ID", "9-99");
  EXPECT_FALSE(shown.empty());
  Type(f, "CODE_ID", kRent);
  Type(f, "JVR_TYPE", "02");
  Type(f, "FROM_DATE", "2024-01-01");
  Type(f, "TO_DATE", "2024-12-31");
  int row = f->New_Line();
  // A summary account is no target.
  EXPECT_FALSE(Type_Cell(*f, f->Grid(), "CODE_COL", row, "3-01-000-0000"));
  ASSERT_TRUE(Type_Cell(*f, f->Grid(), "CODE_COL", row, kShopA));
  shown.clear();
  EXPECT_FALSE(Type_Cell(*f, f->Grid(), "RATIO_COL", row, "0"));
  EXPECT_TRUE(Last_Shown(VALUE_NOT_ABOVE_ZERO)) << (shown.empty() ? "" : shown.back());
  ASSERT_TRUE(Type_Cell(*f, f->Grid(), "RATIO_COL", row, "33.33"));
  row = f->New_Line();
  ASSERT_TRUE(Type_Cell(*f, f->Grid(), "CODE_COL", row, kShopB));
  shown.clear();
  EXPECT_FALSE(Type_Cell(*f, f->Grid(), "RATIO_COL", row, "70"));
  EXPECT_TRUE(Last_Shown(RATIO_MORE_THAN_100)) << (shown.empty() ? "" : shown.back());
  ASSERT_TRUE(Type_Cell(*f, f->Grid(), "RATIO_COL", row, "33.33"));
  EXPECT_EQ(Value(f, "TOTAL_RATIO"), "66.66");
  shown.clear();
  platform::simulate_key(*f, platform::vk::f(2));
  EXPECT_EQ(Other_Than_Saved(), std::vector<std::string>{});
  T_Distr_Definition stored;
  ASSERT_EQ(Load_Distr_Definition(session_id(), "ACC", kRent, stored), 0);
  EXPECT_EQ(stored.jv_type, "02");
  ASSERT_EQ(stored.targets.size(), 2u);
  EXPECT_EQ(stored.targets[1].code, kShopB);
  EXPECT_EQ(stored.targets[1].ratio, 33.33L);
  delete f;

  // The run: one voucher of type 02 with the operation number.
  EXPECT_EQ(Run(kRent, kRent, true), 0);
  EXPECT_EQ(last_operation, "00000001");
  EXPECT_EQ(Count("JVR_HEADER_TBL", "A.DISTR_ID = \"00000001\" And A.JVR_TYPE = \"02\""), 1);
  EXPECT_EQ(Balance(kShopA), 33.33L);
  EXPECT_EQ(Balance(kShopB), 33.33L);
  EXPECT_EQ(Balance(kRent), 100 - 66.66L);
  EXPECT_EQ(Balance(kCash), -150);
  auto lines = Rows({"Select T.GL_AC_ID, T.DEBIT, T.CREDIT, T.CC_ID From &TRANSACTION_TBL T, &JVR_HEADER_TBL H",
                     "Where T.JVR_TYPE = H.JVR_TYPE And T.TRANS_NO = H.TRANS_NO And H.DISTR_ID = \"00000001\"",
                     "Order By T.GL_AC_ID"});
  ASSERT_EQ(lines->Rows_Count(), 3);
  EXPECT_EQ(lines->Get_Cell_AsNum("CREDIT", 0), 66.66L);  // the rent
  EXPECT_EQ(Trim_Text(lines->Get_Cell_AsText("CC_ID", 1)), "CC1");

  // A preview stores nothing real.
  EXPECT_EQ(Run(kRent, kRent, true, true), 0);
  EXPECT_EQ(Count("JVR_HEADER_TBL", "A.DISTR_ID > \"\""), 1);
}

TEST_P(Distribution_Test, OneVoucherPerJvTypeWithoutSeparateVouchersAndUndistribution) {
  T_Distr_Definition rent{.dict_id = "ACC", .code = kRent, .jv_type = "02", .from_date = "2024-01-01",
                          .to_date = "2024-12-31", .targets = {{kShopA, 50}}};
  T_Distr_Definition power{.dict_id = "ACC", .code = kPower, .jv_type = "01", .from_date = "2024-01-01",
                           .to_date = "2024-12-31", .targets = {{kShopB, 100}}};
  ASSERT_EQ(Save_Distr_Definition(session_id(), rent), 0);
  ASSERT_EQ(Save_Distr_Definition(session_id(), power), 0);
  EXPECT_EQ(Run(kRent, kPower, false), 0);
  auto types = Rows({"Select H.JVR_TYPE From &JVR_HEADER_TBL H Where H.DISTR_ID = \"00000001\"",
                     "Order By H.JVR_TYPE"});
  ASSERT_EQ(types->Rows_Count(), 2);
  EXPECT_EQ(Trim_Text(types->Get_Cell_AsText("JVR_TYPE", 0)), "01");
  EXPECT_EQ(Trim_Text(types->Get_Cell_AsText("JVR_TYPE", 1)), "02");
  EXPECT_EQ(Balance(kShopA), 50);
  EXPECT_EQ(Balance(kShopB), 50);
  EXPECT_EQ(Balance(kPower), 0);
  // The rent of April, distributed by operation 00000002.
  Save_JV("01", "2024-04-10", kRent, kCash, 40);
  EXPECT_EQ(Run(kRent, kRent, true, false, "2024-04-01", "2024-04-30"), 0);
  EXPECT_EQ(last_operation, "00000002");
  const long long before = Count("TRANSACTION_TBL");

  auto* f = Open<TP_GL_UNDISTR>("P_GL_UNDISTR");
  ASSERT_NE(f, nullptr);
  Type(f, "FROM_DATE", "2024-01-01");
  Type(f, "TO_DATE", "2024-12-31");
  f->Fill();
  ASSERT_EQ(f->Operations().items().size(), 2u);
  // Operation 00000002 stays: its row is taken off the list.
  for (std::size_t i = 0; i < f->Operations().items().size(); ++i)
    if (f->Operations().items()[i].rfind("00000002", 0) == 0) f->Operations().set_item_index(static_cast<int>(i));
  f->Delete_Row();
  ASSERT_EQ(f->Operations().items().size(), 1u);
  // A posted voucher of the operation refuses the whole undistribution.
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &JVR_HEADER_TBL Set POSTED = \"1\" Where DISTR_ID = \"00000001\" And JVR_TYPE = \"01\""}), 0);
  platform::simulate_click(*f->Panel()->Button("SYS_BTN_PROCESS"));
  EXPECT_EQ(f->F_Last_Result, GL_MSG_POSTED_JV_NOT_DELETED);
  EXPECT_EQ(Count("TRANSACTION_TBL"), before);
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &JVR_HEADER_TBL Set POSTED = \"0\""}), 0);
  platform::simulate_click(*f->Panel()->Button("SYS_BTN_PROCESS"));
  EXPECT_EQ(f->F_Last_Result, 0);
  EXPECT_EQ(f->Count, 2);
  EXPECT_EQ(Count("JVR_HEADER_TBL", "A.DISTR_ID = \"00000001\""), 0);
  EXPECT_EQ(Count("JVR_HEADER_TBL", "A.DISTR_ID = \"00000002\""), 1);
  EXPECT_EQ(Count("TRANSACTION_TBL"), before - 4);
  EXPECT_EQ(Balance(kShopB), 0);
}

// The same movement is never distributed twice: a run over dates an operation already read for a
// code is refused whole and names the operation; undistributing it frees the dates.
TEST_P(Distribution_Test, ARerunOverDistributedDatesIsRefusedNamingTheOperation) {
  T_Distr_Definition rent{.dict_id = "ACC", .code = kRent, .jv_type = "02", .from_date = "2024-01-01",
                          .to_date = "2024-12-31", .targets = {{kShopA, 50}}};
  T_Distr_Definition power{.dict_id = "ACC", .code = kPower, .jv_type = "01", .from_date = "2024-01-01",
                           .to_date = "2024-12-31", .targets = {{kShopB, 100}}};
  ASSERT_EQ(Save_Distr_Definition(session_id(), rent), 0);
  ASSERT_EQ(Save_Distr_Definition(session_id(), power), 0);
  EXPECT_EQ(Run(kRent, kRent, true), 0);
  EXPECT_EQ(last_operation, "00000001");
  EXPECT_EQ(Balance(kShopA), 50);
  const long long lines = Count("TRANSACTION_TBL");
  // Again over the same dates, over dates that overlap them, and with the rent among other codes.
  struct Case {
    std::string from_code, to_code, from_date, to_date;
  };
  for (const Case& c : {Case{kRent, kRent, "2024-01-01", "2024-03-31"}, Case{kRent, kRent, "2024-03-01", "2024-06-30"},
                        Case{kRent, kPower, "2024-01-01", "2024-03-31"}}) {
    shown.clear();
    EXPECT_EQ(Run(c.from_code, c.to_code, true, false, c.from_date, c.to_date), GL_MSG_ALREADY_DISTRIBUTED);
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const std::string& m) {
      return m.find("Already distributed for these dates by operation 00000001") != std::string::npos;
    })) << (shown.empty() ? "" : shown.back());
    EXPECT_EQ(Count("TRANSACTION_TBL"), lines);  // nothing added, the power's share included
    EXPECT_EQ(Balance(kShopA), 50);
  }
  // Dates the operation did not read are free; so is a preview.
  Save_JV("01", "2024-04-10", kRent, kCash, 40);
  EXPECT_EQ(Run(kRent, kRent, true, false, "2024-04-01", "2024-04-30"), 0);
  EXPECT_EQ(Balance(kShopA), 70);
  EXPECT_EQ(Run(kRent, kRent, true, true), 0);
  // Undistributed, the first dates can be distributed again, once.
  ASSERT_EQ(Undistribute(session_id(), {"00000001"}), 0);
  EXPECT_EQ(Balance(kShopA), 20);
  EXPECT_EQ(Run(kRent, kRent, true), 0);
  EXPECT_EQ(Balance(kShopA), 70);
}

TEST_P(Distribution_Test, TheFormsInBothLanguages) {
  const std::string engine = maria() ? "maria" : "sqlite";
  {
    auto* f = Open<TB_GL_DISTR>("B_GL_DISTR");
    ASSERT_NE(f, nullptr);
    Png(*f, "B_GL_DISTR_" + engine);
    f->Language(T_Language::ARABIC);
    Png(*f, "B_GL_DISTR_arabic_" + engine);
  }
  {
    auto* f = Open<TP_GL_DISTR>("P_GL_DISTR");
    ASSERT_NE(f, nullptr);
    Png(*f, "P_GL_DISTR_" + engine);
    f->Language(T_Language::ARABIC);
    Png(*f, "P_GL_DISTR_arabic_" + engine);
  }
  {
    auto* f = Open<TP_GL_UNDISTR>("P_GL_UNDISTR");
    ASSERT_NE(f, nullptr);
    Png(*f, "P_GL_UNDISTR_" + engine);
    f->Language(T_Language::ARABIC);
    Png(*f, "P_GL_UNDISTR_arabic_" + engine);
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, Distribution_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
