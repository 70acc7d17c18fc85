// The advanced selection: the dictionaries a criteria form offers, the condition of a range (its
// codes bound, a summary to-code with its subtree), and the dialog as the user walks it from the
// account activity's "Advanced" button: a dictionary chosen, two codes typed, Add (twice: the
// second is refused), OK; reopened it shows the range; closed without OK it leaves the report no
// condition while the box keeps what it showed.

#include <gtest/gtest.h>

#include <string>

#include "report_road_fixture.h"
#include "controls/combo_box.h"
#include "controls/custom_buttons.h"
#include "controls/list_box.h"
#include "forms/data_ctrl_makers.h"
#include "forms/form_registry.h"
#include "foundation/basic_session.h"
#include "foundation/message_box.h"
#include "ledger/gl_forms.h"
#include "ledger_reports/activity_forms.h"
#include "ledger_reports/adv_selection.h"
#include "platform/ui/application.h"
#include "platform/ui/modal_host.h"
#include "platform/ui/simulated_input.h"
#include "reporting/output/report_config.h"
#include "reporting/reporting_module.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

class Adv_Selection_Test : public Ledger_Report_Road_Test {
 protected:
  long long Lines_Where(const std::string& condition) {
    auto rows = Rows({"Select Count(*) As N From &TRANSACTION_TBL TRANS Where " + condition});
    return rows->Rows_Count() > 0 ? static_cast<long long>(rows->Get_Cell_AsNum("N", 0)) : -1;
  }
};

TEST_P(Adv_Selection_Test, ConditionsBindTheirCodesAndTakeTheToCodesSubtree) {
  O_Selection_Data_List list;
  list.Load(session_id(), {"ACC;TRANS.GL_AC_ID", "CC;TRANS.CC_ID;;;T", "NO_SUCH_DICT;X"});
  ASSERT_EQ(list.Count(), 2);  // the unknown dictionary is left out
  const O_Selection_Data& acc = *list.Get_Item(0);
  const O_Selection_Data& cc = *list.Get_Item(1);
  EXPECT_EQ(cc.Query_Fld_Name, "TRANS.CC_ID");
  EXPECT_EQ(cc.Table_Alias, "T.");
  EXPECT_FALSE(cc.LObj_Name.empty());  // the dictionary's own object name
  // From 1 to the summary 1-01: every line on accounts under 1-01 (nine lines of the seed's ten
  // on assets... counted by a plain LIKE), none on the liabilities.
  const std::string range = Selection_Condition(acc, "1", "1-01-000-0000");
  EXPECT_EQ(Lines_Where(range), Lines_Where("TRANS.GL_AC_ID Like \"1-01-%\""));
  EXPECT_GT(Lines_Where(range), 0);
  EXPECT_EQ(Selection_Text(acc, T_Language::LATIN, "1", "1-01-000-0000"),
            "From " + acc.LObj_Name + " ID >= 1   To " + acc.LObj_Name + " ID <= 1-01-000-0000");
  // A code holding quotes is a value, nothing more.
  EXPECT_EQ(Lines_Where(Selection_Condition(acc, "1\" Or \"1\"=\"1", "1\" Or \"1\"=\"1")), 0);
}

TEST_P(Adv_Selection_Test, TheDialogFromTheActivityCriteria) {
  TQ_ACTIVITY* q = &Open_Criteria(T_Language::LATIN);
  int runs = 0;
  host.on_form("*", [&](platform::Form& form) {
    auto* dialog = dynamic_cast<TSQLWhere_Form*>(&form);
    EXPECT_NE(dialog, nullptr);
    if (dialog == nullptr) return platform::IDCANCEL;
    ++runs;
    if (runs == 1) {
      // Cost centres, CC1 to CC1, added twice, then OK.
      O_ComboBox* combo = dialog->Condition_Combo();
      const int cc = combo->Get_Value_Index(T_Language::ARABIC, "CC");
      EXPECT_GE(cc, 0);
      combo->Selected_Item(cc);
      dialog->Ctrl("FROM_ID_EDIT")->AsText("CC1");
      dialog->Ctrl("TO_ID_EDIT")->AsText("CC1");
      auto* add = dynamic_cast<o_button*>(dialog->find_component("Add_Btn"));
      platform::simulate_click(*add);
      platform::simulate_click(*add);
      EXPECT_EQ(dialog->Condition_List()->Items_Count(), 1);
      dialog->Confirm();
      return platform::IDOK;
    }
    // Reopened: the range is there; closed without OK.
    EXPECT_EQ(dialog->Condition_List()->Items_Count(), 1);
    return platform::IDCANCEL;
  });
  auto* adv = dynamic_cast<o_button*>(q->find_component("Adv_Selection"));
  ASSERT_NE(adv, nullptr);
  platform::simulate_click(*adv);
  ASSERT_EQ(runs, 1);
  EXPECT_EQ(shown, (std::vector<std::string>{"Condition is already exist"}));
  ASSERT_EQ(q->Extra_Where().size(), 1u);
  EXPECT_EQ(q->Where_List()->Items_Count(), 1);
  // The report's rows follow the range: cost centre CC1 only (the January voucher is CC2's).
  T_Activity_Criteria c = q->Criteria();
  c.From_Id = c.To_Id = "";
  c.From_Date = "2024-01-01";
  c.To_Date = "2025-12-31";
  O_Query rows;
  ASSERT_EQ(Activity_Statement(session_id(), c, rows), 0);
  ASSERT_EQ(rows.Open_Query(session_id()), 0);
  int count = 0;
  for (rows.First(); !rows.Eof(); rows.Next()) {
    EXPECT_EQ(rows.AsText_trim("CC_ID"), "CC1");
    ++count;
  }
  EXPECT_EQ(count, Lines_Where("TRANS.CC_ID = \"CC1\" And TRANS.TRANS_NO <> \"" + v_void_2025 + "\""));
  platform::simulate_click(*adv);
  EXPECT_EQ(runs, 2);
  EXPECT_TRUE(q->Extra_Where().empty());
  EXPECT_EQ(q->Where_List()->Items_Count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, Adv_Selection_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
