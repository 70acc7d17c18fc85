// The posting process forms over the posting services: types moved between the lists, a run by
// date posting exactly the chosen types' vouchers, declining the confirmation changing nothing, no
// type refused with GL message 14, a typed range reaching the database only as bound values,
// un-posting back; the module documents posted one voucher each (a failing document leaves the
// others posted) and un-posted. The posting form's picture.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../grids/jv_grid_fixture.h"
#include "controls/choice_controls.h"
#include "controls/data_control.h"
#include "controls/list_box.h"
#include "jv_form_fixture.h"
#include "ledger/posting_forms.h"
#include "platform/ui/simulated_input.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

class Posting_Forms_Test : public Ledger_Form_Test {
 protected:
  void SetUp() override {
    Ledger_Form_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Add_Account("1-01-001-0001", "0");
    Add_Account("2-01-001-0001", "1");
  }
  long long Posted(const std::string& type) {
    return Count("JVR_HEADER_TBL", "A.JVR_TYPE = \"" + type + "\" AND A.POSTED = \"1\"");
  }
  long long Posted_Lines() { return Count("TRANSACTION_TBL", "A.POSTED = \"1\""); }
};

TEST_P(Posting_Forms_Test, PostingByDateTakesTheChosenTypesOnlyAndUnPostingReturnsThem) {
  Add_JV_Type("03");
  Save_JV("01", "2024-02-10", "1-01-001-0001", "2-01-001-0001", 10);
  Save_JV("02", "2024-02-11", "1-01-001-0001", "2-01-001-0001", 20);
  Save_JV("03", "2024-02-12", "1-01-001-0001", "2-01-001-0001", 30);
  Save_JV("01", "2024-07-01", "1-01-001-0001", "2-01-001-0001", 40);

  auto* f = Open(new TP_GL_New_Post(&platform::Application::instance()));
  ASSERT_EQ(f->Other_Types(), (std::vector<std::string>{"01", "02", "03"}));
  // The dates start as the open window of the periods.
  EXPECT_EQ(Trim_Text(f->Ctrl("FROM_DATE")->AsText()), "2024-01-01");

  // No type chosen: GL message 14 and nothing else.
  EXPECT_EQ(f->Fire_Posting_Click(), GL_MSG_EMPTY_JVR_TYPE);
  EXPECT_THAT(Last_Shown(), ::testing::HasSubstr(GL_Message_Text(T_Language::LATIN, GL_MSG_EMPTY_JVR_TYPE)));

  f->Move_One(0);  // 01
  f->Move_One(0);  // 02
  EXPECT_EQ(f->Chosen_Types(), (std::vector<std::string>{"01", "02"}));
  // By number needs exactly one type: the choice falls back to by date.
  f->Choose(1);
  EXPECT_EQ(f->Choice(), 0);
  f->Ctrl("FROM_DATE")->AsText("2024-02-01");
  f->Ctrl("TO_DATE")->AsText("2024-02-28");

  // Declining changes nothing and shows no result.
  answer = LOGIC_FALSE;
  const std::size_t before = shown.size();
  EXPECT_EQ(f->Fire_Posting_Click(), -2);
  EXPECT_EQ(shown.size(), before + 1);  // the question only
  EXPECT_EQ(Posted("01") + Posted("02"), 0);

  answer = LOGIC_TRUE;
  ASSERT_EQ(f->Fire_Posting_Click(), 0) << Last_Shown();
  EXPECT_THAT(Last_Shown(), ::testing::HasSubstr("Operation Done Successfully"));
  EXPECT_EQ(Posted("01"), 1);  // the July voucher is outside the range
  EXPECT_EQ(Posted("02"), 1);
  EXPECT_EQ(Posted("03"), 0);
  EXPECT_EQ(Posted_Lines(), 4);
  // The run wrote its audit row "16".
  EXPECT_EQ(Count("S_TRANS_LOG_TBL", "A.OP_TYPE = \"16\""), 1);

  // Un-posting type 02 only. Its choices speak of what it does, not of posting, in either language.
  auto* u = Open(new TP_GL_unPost(&platform::Application::instance()));
  EXPECT_EQ(u->Choose_Group()->Radio()->items(), (std::vector<std::string>{"  By Date", "  By Number", "  By Ref No"}));
  EXPECT_EQ(f->Choose_Group()->Radio()->items(),
            (std::vector<std::string>{"  Posting By Date", "  Posting By Number", "  Posting By Ref No"}));
  u->Language(T_Language::ARABIC);
  EXPECT_EQ(u->Choose_Group()->Radio()->items(), (std::vector<std::string>{" التاريخ", " الرقم", " رقم المستند"}));
  u->Language(T_Language::LATIN);
  u->Move_One(1);
  ASSERT_EQ(u->Chosen_Types(), (std::vector<std::string>{"02"}));
  u->Ctrl("FROM_DATE")->AsText("2024-01-01");
  u->Ctrl("TO_DATE")->AsText("2024-12-31");
  ASSERT_EQ(u->Fire_Posting_Click(), 0) << Last_Shown();
  EXPECT_EQ(Posted("01"), 1);
  EXPECT_EQ(Posted("02"), 0);
  EXPECT_EQ(Posted_Lines(), 2);

  // The picture of the posting form, as a user has filled it.
  f->show();
  platform::Application::instance().process_messages();
  platform::Bitmap png;
  ASSERT_TRUE(platform::render_control(*f, png));
  png.save_to_file(testing_grids::output_folder() + "/posting_form_" + (maria() ? "maria" : "sqlite") + ".png");
  EXPECT_GT(png.width(), 500);
}

// The lists and the choice are the form's data controls, used with the mouse: a click on a type and
// on ">" moves it, a click on "By Number" (one type chosen) opens the number range; the Arabic form
// shows the types' Arabic names and the Arabic choices.
TEST_P(Posting_Forms_Test, AUserMovesATypeAndChoosesByNumberWithTheMouse) {
  using Lines = std::vector<std::string>;
  auto* f = Open(new TP_GL_New_Post(&platform::Application::instance()));
  f->show();
  platform::Application::instance().process_messages();
  O_ListBox* from = f->From_List();
  O_ListBox* to = f->To_List();
  ASSERT_EQ(from->ListBox()->items(), (Lines{"01 Journal 01", "02 Journal 02"}));
  const int h = from->ListBox()->item_height();
  platform::simulate_click(*from->ListBox(), 20, h + h / 2);  // "02"
  platform::simulate_click(*dynamic_cast<platform::Control*>(f->find_component("Move_One")));
  EXPECT_EQ(to->ListBox()->items(), (Lines{"02 Journal 02"}));
  EXPECT_EQ(from->ListBox()->items(), (Lines{"01 Journal 01"}));
  EXPECT_EQ(f->Chosen_Types(), (Lines{"02"}));
  // "Posting By Number", the second of three buttons in a row.
  o_radiogroupbox* choose = f->Choose_Group();
  const int third = (choose->Radio()->width() - 16) / 3;
  platform::simulate_click(*choose->Radio(), 8 + third + 10, 26);
  EXPECT_EQ(f->Choice(), 1);
  EXPECT_EQ(choose->AsText(), "1");
  EXPECT_EQ(f->Ctrl("FROM_NUM")->Ctrl_Mode(), T_Control_Mode::CONTROL_IS_EDITED);
  EXPECT_EQ(f->Ctrl("FROM_DATE")->Ctrl_Mode(), T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
  f->Language(T_Language::ARABIC);
  EXPECT_EQ(to->ListBox()->items(), (Lines{"02 يومية 02"}));
  EXPECT_EQ(choose->Radio()->items(), (Lines{" التاريخ", " الرقم", " رقم المستند"}));
  platform::Bitmap png;
  ASSERT_TRUE(platform::render_control(*f, png));
  png.save_to_file(testing_grids::output_folder() + "/posting_form_arabic_" + (maria() ? "maria" : "sqlite") +
                   ".png");
  // Back with "<": the lists are as they were and by number is no longer possible.
  f->Language(T_Language::LATIN);
  platform::simulate_click(*to->ListBox(), 20, h / 2);
  platform::simulate_click(*dynamic_cast<platform::Control*>(f->find_component("Return_One")));
  EXPECT_TRUE(f->Chosen_Types().empty());
  EXPECT_EQ(f->Choice(), 0);
}

TEST_P(Posting_Forms_Test, TypedRangesAreValuesNeverSql) {
  Save_JV("01", "2024-02-10", "1-01-001-0001", "2-01-001-0001", 10);
  auto* f = Open(new TP_GL_New_Post(&platform::Application::instance()));
  f->Move_One(0);
  f->Choose(2);
  ASSERT_EQ(f->Choice(), 2);
  // A reference range that would widen the condition if it were SQL text.
  f->Ctrl("FROM_REF_NO")->AsText("\" OR \"1\"=\"1");
  f->Ctrl("TO_REF_NO")->AsText("\" OR \"1\"=\"1");
  f->Fire_Posting_Click();
  EXPECT_EQ(Posted("01"), 0);
  EXPECT_EQ(Count("JVR_HEADER_TBL"), 1);
  EXPECT_EQ(Count("TRANSACTION_TBL"), 2);
  // By number with one type: a number that names no voucher posts nothing.
  f->Choose(1);
  ASSERT_EQ(f->Choice(), 1);
  f->Ctrl("FROM_NUM")->AsText("000001' OR '1'='1");
  f->Ctrl("TO_NUM")->AsText("000001' OR '1'='1");
  f->Fire_Posting_Click();
  EXPECT_EQ(Posted("01"), 0);
  EXPECT_EQ(Count("TRANSACTION_TBL"), 2);
}

TEST_P(Posting_Forms_Test, ModuleDocumentsPostOneVoucherEachAndUnPost) {
  const auto line = [&](const std::string& doc, const std::string& counter, const std::string& account,
                        const char* debit, const char* credit) {
    ASSERT_EQ(Add("GL_MODULE_JV_TBL", {{"SOURCE_MODULE", "AR"}, {"DICT_ID", "AR_INV"}, {"DOC_ID", doc},
                                       {"COUNTER", counter}, {"JVR_TYPE", ""}, {"TRANS_NO", ""},
                                       {"POSTED", "0"}, {"TRANS_DATE", "2024-02-10"}, {"GL_AC_ID", account},
                                       {"CC_ID", "CC1"}, {"DEBIT", debit}, {"CREDIT", credit}}),
              0);
  };
  line("INV1", "0001", "1-01-001-0001", "80", "0");
  line("INV1", "0002", "2-01-001-0001", "0", "80");
  line("INV2", "0001", "1-01-001-0001", "50", "0");
  line("INV2", "0002", "2-01-001-0001", "0", "49");  // unbalanced: refused, the others go on
  line("INV3", "0001", "1-01-001-0001", "20", "0");
  line("INV3", "0002", "2-01-001-0001", "0", "20");

  auto* f = Open(new TP_GL_MODULE_POSTING(&platform::Application::instance()));
  f->Ctrl("FROM_DATE")->AsText("2024-01-01");
  f->Ctrl("TO_DATE")->AsText("2024-12-31");
  f->Module("AR");
  f->Ctrl("JVR_TYPE_ID")->AsText("01");
  f->JV_Date_Is_Doc_Date(true);
  // Optimising takes one date for a run: the document date is cleared.
  f->Optimize(true);
  EXPECT_FALSE(f->JV_Date_Is_Doc_Date());
  f->Optimize(false);
  f->JV_Date_Is_Doc_Date(true);
  EXPECT_NE(f->Fire_Posting_Click(), 0);
  EXPECT_EQ(f->Posted_Count, 2);
  EXPECT_EQ(f->Failed_Count, 1);
  EXPECT_THAT(Last_Shown(), ::testing::HasSubstr("Operation Done Not Successfully"));
  EXPECT_EQ(Count("JVR_HEADER_TBL", "A.JVR_TYPE = \"01\""), 2);
  EXPECT_EQ(Count("GL_MODULE_JV_TBL", "A.POSTED = \"1\""), 4);
  EXPECT_EQ(Count("GL_MODULE_JV_TBL", "A.POSTED = \"0\" AND A.DOC_ID = \"INV2\""), 2);

  auto* u = Open(new TP_GL_MODULE_UnPOSTING(&platform::Application::instance()));
  u->Ctrl("FROM_DATE")->AsText("2024-01-01");
  u->Ctrl("TO_DATE")->AsText("2024-12-31");
  u->Module("AR");
  ASSERT_EQ(u->Fire_Posting_Click(), 0) << Last_Shown();
  EXPECT_EQ(Count("JVR_HEADER_TBL"), 0);
  EXPECT_EQ(Count("GL_MODULE_JV_TBL", "A.POSTED = \"0\""), 6);
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Engines, Posting_Forms_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace zyl::test_ledger
