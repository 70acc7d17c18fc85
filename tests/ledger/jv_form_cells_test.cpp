// The journal-voucher form's cells, typed with the keys: currency arithmetic on a line in its
// account's currency (amount x rate, the rate from two amounts, a rate of 0 refused), the
// analytical-number, cost-centre and activity checks with the parameters that lock those cells, the
// opening-balance type's date and its closed first period; and the voucher service refusing what
// those cells refuse. PNGs of a voucher in currency mode.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "../grids/jv_grid_fixture.h"
#include "dictionary/periods.h"
#include "forms/toolbars.h"
#include "foundation/messages.h"
#include "grids/cell_editor.h"
#include "grids/data_grid.h"
#include "platform/ui/edits.h"
#include "jv_form_fixture.h"
#include "platform/ui/graphics.h"
#include "platform/ui/keys.h"
#include "platform/ui/simulated_input.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

namespace vk = platform::vk;

class JV_Cells_Test : public Ledger_Form_Test {
 protected:
  void SetUp() override {
    Ledger_Form_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Add_Account("1-01-001-0001", "0");
    Add_Account("2-01-001-0001", "1");
    Add_Account("3-01-001-0001", "2");
    ASSERT_EQ(Save_Code<TC_GL_Curr>("USD", {{"PUR_RATE", "3.75"}, {"LNAME", "US Dollar"}, {"ANAME", "دولار"}}), 0);
    ASSERT_EQ(Add("ACC_TABLE", {{"GL_AC_ID", "1-01-001-0009"}, {"ANAME", "بنك دولار"}, {"LNAME", "Dollar bank"},
                                {"AC_GRP", "0"}, {"DETAILED", "1"}, {"CURR_ID", "USD"}}),
              0);
    for (const char* cc : {"CC1", "CC9"})
      ASSERT_EQ(Add("CC_TABLE", {{"CC_ID", cc}, {"LNAME", std::string("Centre ") + cc}, {"DETAILED", "1"}}), 0);
    for (const char* prj : {"P1", "P9"})
      ASSERT_EQ(Add("PRJ_TABLE", {{"PRJ_ID", prj}, {"LNAME", std::string("Activity ") + prj}, {"DETAILED", "1"}}), 0);
    // Type 07 keeps its own cost centre and activity: no other type's line may take them.
    Add_JV_Type("07");
    ASSERT_EQ(Exec_Sql(session_id(), {"Update &JVR_TYPE_TBL Set CC_ID = \"CC9\", PRJ_ID = \"P9\"",
                                      "Where JVR_TYPE = \"07\""}),
              0);
  }

  static long double Num(TJVR_FORM& f, const char* col, int row) {
    return f.Col(col) ? f.Col(col)->Get_AsNum(row) : -1;
  }
  static std::string Text(TJVR_FORM& f, const char* col, int row) {
    return f.Col(col) ? Trim_Text(f.Col(col)->Get_AsText(row)) : "<no column " + std::string(col) + ">";
  }
  static std::string Box(TJVR_FORM& f, const char* id) {
    return f.Ctrl(id) ? f.Ctrl(id)->AsText() : "<no box " + std::string(id) + ">";
  }
  static bool Enterable(TJVR_FORM& f, const char* col, int row) {
    return f.Col(col)->PreValidate_Cell(row) == LOGIC_TRUE;
  }
  std::string Shown_Since(size_t from) const {
    std::string all;
    for (size_t i = from; i < shown.size(); ++i) all += shown[i] + "\n";
    return all;
  }
};

TEST_P(JV_Cells_Test, ACurrencyLineComputesItsAmountsFromTheRate) {
  // Enter after an amount goes on to the line's cost centre; leaving it empty is no refusal here.
  Set_Param("GL_EMPTY_CC", "1");
  TJVR_FORM* f = Open_At_Account_Cell("01");
  Type_Into(*f, "JVR_DATE", "2024-02-15");
  f->Ctrl("DESCR")->AsText("Dollar deposit");
  // The account's currency puts the line in currency mode: its currency, name and purchase rate.
  ASSERT_TRUE(Type_Cell(*f, "AC_COL", 1, "1-01-001-0009")) << Last_Shown();
  EXPECT_EQ(Text(*f, "CURR_COL", 1), "USD");
  EXPECT_EQ(Text(*f, "CURR_NAME_COL", 1), "US Dollar");
  EXPECT_EQ(Num(*f, "CURR_RATE_COL", 1), 3.75L);
  EXPECT_TRUE(Enterable(*f, "CURR_DEBIT_COL", 1));
  // A local debit gives the currency debit at the rate.
  ASSERT_TRUE(Type_Cell(*f, "DEBIT_COL", 1, "375")) << Last_Shown();
  EXPECT_EQ(Num(*f, "CURR_DEBIT_COL", 1), 100);
  EXPECT_FALSE(Enterable(*f, "CURR_CREDIT_COL", 1));  // one side only
  // A new rate: the local amount is the currency amount at it.
  ASSERT_TRUE(Type_Cell(*f, "CURR_RATE_COL", 1, "4")) << Last_Shown();
  EXPECT_EQ(Num(*f, "DEBIT_COL", 1), 400);
  EXPECT_EQ(f->Ctrl("DIFFERENCE")->AsText(), "400.00");
  // A rate of 0 is refused with -1215 and the user stays in the cell (a minus sign cannot be typed).
  const size_t before = shown.size();
  EXPECT_FALSE(Type_Cell(*f, "CURR_RATE_COL", 1, "0"));
  EXPECT_THAT(Shown_Since(before), ::testing::HasSubstr(Get_Message_LText(-1215)));
  ASSERT_TRUE(Type_Cell(*f, "CURR_RATE_COL", 1, "4")) << Last_Shown();
  EXPECT_EQ(Num(*f, "DEBIT_COL", 1), 400);
  // The line's document follows its amount.
  f->Col("DOC_NO_COL")->Set_AsText(1, "D-1");
  ASSERT_TRUE(Type_Cell(*f, "DEBIT_COL", 1, "420")) << Last_Shown();
  EXPECT_EQ(Num(*f, "DOC_AMOUNT_COL", 1), 420);
  // Both amounts given: the rate is theirs.
  EXPECT_EQ(Num(*f, "CURR_RATE_COL", 1), 4.2L);

  // A currency credit on a second line in dollars: credit = 100 x 4.2 at the line's own rate.
  ASSERT_TRUE(Type_Cell(*f, "AC_COL", 2, "1-01-001-0009")) << Last_Shown();
  ASSERT_TRUE(Type_Cell(*f, "CURR_RATE_COL", 2, "4.2")) << Last_Shown();
  ASSERT_TRUE(Type_Cell(*f, "CURR_CREDIT_COL", 2, "50")) << Last_Shown();
  EXPECT_EQ(Num(*f, "CREDIT_COL", 2), 210);
  // A local account: its line has no currency, and no currency cell can be entered.
  ASSERT_TRUE(Type_Cell(*f, "AC_COL", 3, "2-01-001-0001")) << Last_Shown();
  EXPECT_EQ(Text(*f, "CURR_COL", 3), "");
  for (const char* col : {"CURR_DEBIT_COL", "CURR_CREDIT_COL", "CURR_RATE_COL"}) EXPECT_FALSE(Enterable(*f, col, 3)) << col;
  ASSERT_TRUE(Type_Cell(*f, "CREDIT_COL", 3, "210")) << Last_Shown();
  for (int row : {1, 2, 3}) f->Col("CC_COL")->Set_AsText(row, "CC1");
  EXPECT_EQ(f->Ctrl("DIFFERENCE")->AsText(), "0.00");

  f->show();
  platform::Application::instance().process_messages();
  platform::Bitmap png;
  ASSERT_TRUE(platform::render_control(*f, png));
  png.save_to_file(testing_grids::output_folder() + "/jv_form_currency_" + (maria() ? "maria" : "sqlite") + ".png");

  ASSERT_EQ(f->Do_Save(), 0) << Last_Shown();
  const auto lines = Rows({"Select A.DEBIT, A.CREDIT, A.CUR_DEBIT, A.CUR_CREDIT, A.CURR_RATE, A.CURR_ID",
                           "From &TRANSACTION_TBL A", "Where A.CURR_ID = \"USD\"", "Order By A.DEBIT Desc"});
  ASSERT_EQ(lines->Rows_Count(), 2);
  EXPECT_EQ(Round_Num(2, lines->Get_Cell_AsNum("DEBIT", 0)), 420);
  EXPECT_EQ(Round_Num(2, lines->Get_Cell_AsNum("CUR_DEBIT", 0)), 100);
  EXPECT_EQ(Round_Num(4, lines->Get_Cell_AsNum("CURR_RATE", 0)), 4.2L);
  EXPECT_EQ(Round_Num(2, lines->Get_Cell_AsNum("CREDIT", 1)), 210);
  EXPECT_EQ(Round_Num(2, lines->Get_Cell_AsNum("CUR_CREDIT", 1)), 50);
}

// Tab walks a line in its account's currency through its currency cells too (the second text line
// of the row): the currency debit, the rate; a local line's currency cells are passed by.
TEST_P(JV_Cells_Test, TabWalksTheCurrencyCellsOfALineInCurrency) {
  Set_Param("GL_EMPTY_CC", "1");
  TJVR_FORM* f = Open_At_Account_Cell("01");
  const auto cell = [&] {
    O_Grid& g = f->Grid();
    return (g.Current_Column() ? g.Current_Column()->ID() : std::string("?")) + ":" + std::to_string(g.Current_Row());
  };
  const auto tab = [&] {
    platform::simulate_key(*f, vk::kTab);
    platform::Application::instance().process_messages();
    return cell();
  };
  platform::simulate_typing(*f, "1-01-001-0009");
  std::vector<std::string> walked;
  for (int i = 0; i < 14; ++i) {
    walked.push_back(tab());
    if (walked.back() == "AC_COL:2") break;
  }
  std::string all;
  for (const std::string& w : walked) all += w + " ";
  EXPECT_NE(all.find("CURR_DEBIT_COL:1"), std::string::npos) << all;
  EXPECT_NE(all.find("CURR_RATE_COL:1"), std::string::npos) << all;
}

TEST_P(JV_Cells_Test, GlAcMultiCurrLetsTheLineTakeAnotherCurrency) {
  TJVR_FORM* f = Open_At_Account_Cell("01");
  ASSERT_TRUE(Type_Cell(*f, "AC_COL", 1, "1-01-001-0009"));
  EXPECT_EQ(f->Col("CURR_COL")->Is_Cell_Tab_Stop(1), LOGIC_FALSE);  // the account's currency is taken
  delete f;
  Set_Param("GL_AC_MULTI_CURR", "1");
  f = Open_At_Account_Cell("01");
  ASSERT_TRUE(Type_Cell(*f, "AC_COL", 1, "1-01-001-0001"));
  EXPECT_EQ(f->Col("CURR_COL")->Is_Cell_Tab_Stop(1), LOGIC_TRUE);
  // A currency typed for the line fills its rate and name; an unknown one is refused.
  ASSERT_TRUE(Type_Cell(*f, "CURR_COL", 1, "USD")) << Last_Shown();
  EXPECT_EQ(Num(*f, "CURR_RATE_COL", 1), 3.75L);
  EXPECT_FALSE(Type_Cell(*f, "CURR_COL", 1, "XXX"));
  EXPECT_THAT(Last_Shown(), ::testing::HasSubstr(Get_Message_LText(-1106)));
}

TEST_P(JV_Cells_Test, TheAnalyticalNumberIsADetailedOneOfTheLinesAccount) {
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &ACC_TABLE Set LNK2WHL_NO = \"1\"",
                                    "Where GL_AC_ID In (\"1-01-001-0001\", \"3-01-001-0001\")"}),
            0);
  for (const auto& [id, detailed, account] :
       std::vector<std::tuple<std::string, std::string, std::string>>{{"S1", "0", ""},
                                                                      {"N1", "1", "1-01-001-0001"},
                                                                      {"N2", "1", "3-01-001-0001"},
                                                                      {"N3", "1", ""}})
    ASSERT_EQ(Add("WHEEL_NO_TBL", {{"ID_ID", id}, {"LNAME", "Number " + id}, {"DETAILED", detailed},
                                   {"GL_AC_ID", account}}),
              0);
  TJVR_FORM* f = Open_At_Account_Cell("01");
  // The account typed without its separators is the account whose places those digits fill.
  ASSERT_TRUE(Type_Cell(*f, "AC_COL", 1, "1010010001")) << Last_Shown();
  EXPECT_EQ(Text(*f, "AC_COL", 1), "1-01-001-0001");
  struct Case {
    const char* number;
    std::string refusal;  // empty: accepted
  };
  const Case cases[] = {
      {"S1", Get_Message_LText(SUMMARY_CODE_NOT_ALLOWED)},
      {"N2", GL_Message_Text(T_Language::LATIN, GL_MSG_ACC_NOT_ANALYTICAL_ACC)},
      {"N3", GL_Message_Text(T_Language::LATIN, GL_MSG_ANALYTICAL_NOT_IN_SET)},
      {"N9", Get_Message_LText(-1106)},
      {"", GL_Message_Text(T_Language::LATIN, GL_MSG_ANALYTICAL_EMPTY)},
      {"N1", ""},
  };
  for (const Case& c : cases) {
    const size_t before = shown.size();
    const bool left = Type_Cell(*f, "ID_COL", 1, c.number);
    EXPECT_EQ(left, c.refusal.empty()) << c.number;
    if (!c.refusal.empty()) {
      EXPECT_THAT(Shown_Since(before), ::testing::HasSubstr(c.refusal)) << c.number;
    }
  }
  EXPECT_EQ(Box(*f, "ID_CTRL_NAME"), "Number N1");
  // A line on an account bound to no numbers takes one bound to no account.
  ASSERT_TRUE(Type_Cell(*f, "AC_COL", 2, "2-01-001-0001"));
  EXPECT_TRUE(Type_Cell(*f, "ID_COL", 2, "N3")) << Last_Shown();

  // The service refuses a summary number whichever road writes the voucher.
  auto jv = New_JV("01", "2024-02-01");
  Line(*jv, "2-01-001-0001", 10, 0);
  Line(*jv, "2-01-001-0001", 0, 10);
  jv->ID_ACC->Set_AsText(0, "S1");
  EXPECT_EQ(jv->Save_Voucher(), SUMMARY_CODE_NOT_ALLOWED);
  EXPECT_EQ(Count("JVR_HEADER_TBL"), 0);
}

TEST_P(JV_Cells_Test, CostCentreAndActivityCellsFollowTheParametersAndTheTypes) {
  Set_Param("GL_EMPTY_PRJ", "0");
  TJVR_FORM* f = Open_At_Account_Cell("01");
  // The account typed without its separators is the account whose places those digits fill.
  ASSERT_TRUE(Type_Cell(*f, "AC_COL", 1, "1010010001")) << Last_Shown();
  EXPECT_EQ(Text(*f, "AC_COL", 1), "1-01-001-0001");
  struct Case {
    const char* col;
    const char* code;
    std::string refusal;
  };
  const Case cases[] = {
      {"CC_COL", "", GL_Message_Text(T_Language::LATIN, GL_MSG_CC_REQUIRED)},
      {"CC_COL", "CC9", GL_Message_Text(T_Language::LATIN, GL_MSG_CC_OF_OTHER_TYPE)},
      {"CC_COL", "CC7", Get_Message_LText(-1106)},
      {"CC_COL", "CC1", ""},
      {"PRJ_COL", "", GL_Message_Text(T_Language::LATIN, GL_MSG_PRJ_REQUIRED)},
      {"PRJ_COL", "P9", GL_Message_Text(T_Language::LATIN, GL_MSG_PRJ_OF_OTHER_TYPE)},
      {"PRJ_COL", "P1", ""},
  };
  for (const Case& c : cases) {
    const size_t before = shown.size();
    EXPECT_EQ(Type_Cell(*f, c.col, 1, c.code), c.refusal.empty()) << c.col << " " << c.code;
    if (!c.refusal.empty()) {
      EXPECT_THAT(Shown_Since(before), ::testing::HasSubstr(c.refusal)) << c.code;
    }
  }
  EXPECT_EQ(Box(*f, "CC_NAME_CTRL"), "Centre CC1");
  EXPECT_EQ(Box(*f, "PRJ_NAME_CTRL"), "Activity P1");

  // Type 07's own cost centre and activity are written into its lines and never entered.
  TJVR_FORM* own = Open_At_Account_Cell("07");
  ASSERT_TRUE(Type_Cell(*own, "AC_COL", 1, "1-01-001-0001"));
  EXPECT_EQ(Text(*own, "CC_COL", 1), "CC9");
  EXPECT_EQ(Text(*own, "PRJ_COL", 1), "P9");
  EXPECT_EQ(own->Col("CC_COL")->Is_Cell_Tab_Stop(1), LOGIC_FALSE);

  // The parameters that lock the cells.
  EXPECT_TRUE(Enterable(*f, "CC_COL", 1));
  Set_Param("GL_DISABLE_CC_WITH_JV", "1");
  EXPECT_FALSE(Enterable(*f, "CC_COL", 1));
  EXPECT_TRUE(Enterable(*f, "PRJ_COL", 1));
  Set_Param("GL_DISABLE_CC_WITH_JV", "0");
  Set_Param("GL_ANALYSIS_FOR_INCOME", "1");
  ASSERT_TRUE(Type_Cell(*f, "AC_COL", 2, "3-01-001-0001"));  // a revenue account
  EXPECT_FALSE(Enterable(*f, "CC_COL", 1));
  EXPECT_FALSE(Enterable(*f, "PRJ_COL", 1));
  EXPECT_TRUE(Enterable(*f, "CC_COL", 2));
  EXPECT_TRUE(Enterable(*f, "PRJ_COL", 2));

  // The service refuses another type's cost centre or activity on any road.
  for (const auto& [cc, prj, refusal] : {std::tuple{"CC9", "P1", GL_MSG_CC_OF_OTHER_TYPE},
                                         std::tuple{"CC1", "P9", GL_MSG_PRJ_OF_OTHER_TYPE}}) {
    auto jv = New_JV("01", "2024-02-01");
    Line(*jv, "1-01-001-0001", 10, 0, cc);
    Line(*jv, "2-01-001-0001", 0, 10, "CC1");
    jv->PRJ_ID->Set_AsText(0, prj);
    jv->PRJ_ID->Set_AsText(1, "P1");
    EXPECT_EQ(jv->Save_Voucher(), refusal) << cc << " " << prj;
  }
  EXPECT_EQ(Count("JVR_HEADER_TBL"), 0);
}

TEST_P(JV_Cells_Test, AnOpeningBalanceTypeIsDatedBeforeTheFirstPeriodUntilItCloses) {
  Add_JV_Type("08");
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &JVR_TYPE_TBL Set OPEN_JV = \"1\"", "Where JVR_TYPE = \"08\""}), 0);
  TJVR_FORM* f = Open_JV_Form("08");
  // Dated the day before the first period, and the date cannot be changed.
  EXPECT_EQ(f->Ctrl("JVR_DATE")->AsText(), "2023-12-31");
  EXPECT_NE(f->Ctrl("JVR_DATE")->Is_Editable(), LOGIC_TRUE);
  ASSERT_EQ(Enter_Line(*f, "1-01-001-0001", 700, 0), LOGIC_TRUE);
  ASSERT_EQ(Enter_Line(*f, "2-01-001-0001", 0, 700), LOGIC_TRUE);
  ASSERT_EQ(f->Do_Save(), 0) << Last_Shown();
  EXPECT_EQ(Trim_Text(Get_Rec_Fld_Text(session_id(), "JVR_HEADER_TBL", "JVR_TYPE;TRANS_NO", "TRANS_DATE", "08;000001")),
            "2023-12-31");
  EXPECT_EQ(f->Ctrl("JVR_DATE")->AsText(), "2023-12-31");
  // The stored voucher brought back takes typing in its description, never in its date.
  ASSERT_EQ(f->Load_Voucher("000001"), 0) << Last_Shown();
  EXPECT_EQ(f->Ctrl("DESCR")->Is_Editable(), LOGIC_TRUE);
  EXPECT_NE(f->Ctrl("JVR_DATE")->Is_Editable(), LOGIC_TRUE);
  delete f;

  // The first period closed: the form opens with -1229 and without its keys, and saves nothing.
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &S_MODULE_COMP_TBL Set FIRST_OPEN = 2", "Where MODULE_ID = \"GL\""}), 0);
  Free_Periods();
  shown.clear();
  f = Open_JV_Form("08");
  EXPECT_THAT(Shown_Since(0), ::testing::HasSubstr(Get_Message_LText(FIRST_OPEN_PERIOD_CLOSED)));
  for (const char* key : {"SYS_BTN_SAVE", "SYS_BTN_MODIFY", "SYS_BTN_DELETE"})
    EXPECT_FALSE(f->Panel()->Button(key)->enabled()) << key;
  ASSERT_EQ(Enter_Line(*f, "1-01-001-0001", 5, 0), LOGIC_TRUE);
  ASSERT_EQ(Enter_Line(*f, "2-01-001-0001", 0, 5), LOGIC_TRUE);
  EXPECT_NE(f->Do_Save(), 0);
  EXPECT_EQ(Count("JVR_HEADER_TBL"), 1);
  // Another type keeps working in the open periods.
  TJVR_FORM* plain = Open_JV_Form("01");
  EXPECT_TRUE(plain->Panel()->Button("SYS_BTN_SAVE")->enabled());
}

INSTANTIATE_TEST_SUITE_P(Engines, JV_Cells_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
