// The dictionary transaction report as an administrator takes it from System Tools > Transaction Log >
// "Obj. Transaction Report", on the seeded ledger whose cost centres record where they are used: two
// vouchers saved on cost centre CC1 and one on CC2 after the flag was set. The form offers the cost
// centres, the range CC1 to CC1 lists the two vouchers that used it (read from the report's cells and
// its PDF); loading the kinds of document and moving them all over reports the same; the criteria
// form is looked at as a PNG.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../controls/test_output.h"
#include "../ledger_reports/report_road_fixture.h"
#include "../reporting/pdf_words.h"
#include "admin/dict_trans_report.h"
#include "controls/choice_controls.h"
#include "controls/combo_box.h"
#include "controls/list_box.h"
#include "platform/ui/graphics.h"
#include "platform/ui/keys.h"
#include "platform/ui/simulated_input.h"
#include "reporting/tables/rep_table.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

class Dict_Trans_Report_Test : public Ledger_Report_Road_Test {
 protected:
  std::string v_cc1_a, v_cc1_b, v_cc2;

  void Register_Forms() override {
    Ledger_Report_Road_Test::Register_Forms();
    // What the administration module's start registers for this report.
    Register_Dict_Trans_Report_Forms();
  }
  void SetUp() override {
    Ledger_Report_Road_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    O_Dict* cc = get_session_dict(session_id(), "CC");
    ASSERT_NE(cc, nullptr);
    cc->Save_Dict_Trans = LOGIC_TRUE;
    v_cc1_a = Save_JV("01", "2025-02-01", "1-01-001-0001", "4-01-001-0001", 10);
    v_cc1_b = Save_JV("01", "2025-02-10", "1-01-001-0002", "4-01-001-0001", 20);
    auto jv = New_JV("01", "2025-02-15");
    Line(*jv, "1-01-001-0001", 30, 0, "CC2");
    Line(*jv, "4-01-001-0001", 0, 30, "CC2");
    ASSERT_EQ(jv->Save_Voucher(), 0);
    v_cc2 = jv->TRANS_NO->AsText();
  }
  void TearDown() override {
    if (O_Dict* cc = get_session_dict(session_id(), "CC")) cc->Save_Dict_Trans = LOGIC_FALSE;
    Ledger_Report_Road_Test::TearDown();
  }
  TO_R_DICT_TRANS& Fire(TO_Q_DICT_TRANS& q) {
    platform::simulate_key(q, platform::vk::f(4));
    auto* ro = dynamic_cast<TO_R_DICT_TRANS*>(q.ROForm());
    EXPECT_NE(ro, nullptr);
    return *ro;
  }
  static std::vector<std::string> Col(TO_R_DICT_TRANS& ro, const char* id) {
    return Texts(ro.Get_Report(), ro.Rep_Table()->Column(id), T_Element_Parent::epColumnData);
  }
};

TEST_P(Dict_Trans_Report_Test, TheVouchersThatUsedACostCentre) {
  auto& q = Open<TO_Q_DICT_TRANS>("O_Q_DICT_TRANS", T_Language::LATIN);
  // The cost centres record their use; the other dictionaries of the ledger do not.
  auto* names = dynamic_cast<O_ComboBox*>(q.Ctrl("Dict_Name"));
  ASSERT_NE(names, nullptr);
  ASSERT_EQ(names->Items_Count(), 1);
  EXPECT_EQ(q.F_Current_Dict_Id, "CC");
  EXPECT_EQ(q.Ctrl("FROM_ID")->Dict_ID(), "CC");
  q.Ctrl("FROM_ID")->AsText("CC1");
  q.Ctrl("TO_ID")->AsText("CC1");
  q.Ctrl("FROM_DATE")->AsText("2025-01-01");
  q.Ctrl("TO_DATE")->AsText("2025-12-31");
  platform::Application::instance().process_messages();
  platform::Bitmap shot;
  ASSERT_TRUE(platform::render_control(q, shot));
  EXPECT_TRUE(shot.save_to_file(zyl::testing::Test_Output_Folder() + "/dict_trans_criteria_" +
                                (maria() ? "mariadb" : "sqlite") + ".png"));
  auto& ro = Fire(q);
  EXPECT_EQ(Col(ro, "TRANS_DICT_VAL"), (std::vector<std::string>{v_cc1_a, v_cc1_b}));
  EXPECT_EQ(Col(ro, "TRANS_DICT_DATE"), (std::vector<std::string>{"2025-02-01", "2025-02-10"}));
  for (const std::string& kind : Col(ro, "DICT_NAME")) EXPECT_FALSE(kind.empty());
  const std::string pdf = zyl::testing::Test_Output_Folder() + "/dict_trans_" + (maria() ? "mariadb" : "sqlite") + ".pdf";
  ASSERT_FALSE(Write_Report_PDF(ro.Get_Report(), pdf).empty());
  if (std::system("command -v pdftotext > /dev/null 2>&1") == 0) {
    ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + pdf + ".txt'").c_str()), 0);
    std::ifstream in(pdf + ".txt");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find(v_cc1_b), std::string::npos);
    EXPECT_NE(text.str().find("Cost Center CC1"), std::string::npos);
    EXPECT_EQ(text.str().find(v_cc2), std::string::npos);
    // The page's words each in a place of their own: the range and dates under the company's line,
    // not printed over it.
    const std::vector<zyl::testing::T_Pdf_Word> words = zyl::testing::Pdf_Words(pdf);
    EXPECT_GT(words.size(), 20u);
    for (std::size_t i = 0; i < words.size(); ++i)
      for (std::size_t k = i + 1; k < words.size(); ++k) {
        const zyl::testing::T_Pdf_Word &a = words[i], &b = words[k];
        const bool apart = a.x1 <= b.x0 + 0.5 || b.x1 <= a.x0 + 0.5 || a.y1 <= b.y0 + 0.5 || b.y1 <= a.y0 + 0.5;
        EXPECT_TRUE(apart) << '"' << a.text << "\" over \"" << b.text << '"';
      }
  }
  // The whole range: CC2's voucher under its own code.
  q.Ctrl("TO_ID")->AsText("CC2");
  EXPECT_EQ(Col(Fire(q), "TRANS_DICT_VAL"), (std::vector<std::string>{v_cc1_a, v_cc1_b, v_cc2}));
  // The kinds of document: loaded, all moved over, the same vouchers.
  auto* selected = dynamic_cast<O_CHECKBOX*>(q.Ctrl("SELECTED_DICTS"));
  ASSERT_NE(selected, nullptr);
  platform::simulate_click(*selected->Check(), 8, selected->Check()->height() / 2);
  ASSERT_EQ(Trim_Text(selected->AsText()), "1");
  platform::simulate_click(*dynamic_cast<platform::Control*>(q.find_component("Load_Dict_Btn")));
  ASSERT_EQ(q.From_List()->Items_Count(), 1);
  platform::simulate_click(*dynamic_cast<platform::Control*>(q.find_component("Move_All")));
  EXPECT_EQ(q.From_List()->Items_Count(), 0);
  ASSERT_EQ(q.To_List()->Items_Count(), 1);
  EXPECT_EQ(q.Criteria().Trans_Dict_Ids.size(), 1u);
  EXPECT_EQ(Col(Fire(q), "TRANS_DICT_VAL"), (std::vector<std::string>{v_cc1_a, v_cc1_b, v_cc2}));
  // A kind no document used: nothing.
  q.To_List()->Set_Buffer_Item(0, "NO_SUCH_KIND");
  EXPECT_TRUE(Col(Fire(q), "TRANS_DICT_VAL").empty());
  delete &q;
}

INSTANTIATE_TEST_SUITE_P(Engines, Dict_Trans_Report_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
