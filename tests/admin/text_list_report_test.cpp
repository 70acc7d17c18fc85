// The text-list report as the administration's start installs it: a list printed through
// Show_Text_List_Report comes up as the modal report form "U_R_Text_List_Print", one pair a row in
// the report's language, in the list's order, empty pairs as empty rows, every pair exactly once
// even when the list runs over a page (the table has no query: its own line counter is the cursor).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../reporting/column_cells.h"
#include "admin/due_alarms.h"
#include "admin/text_list_report.h"
#include "admin_fixture.h"
#include "reporting/model/elements.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

class Text_List_Report_Test : public test_admin::Admin_Module_Test {
 protected:
  // What the report shows down its text column in its language, and its page count.
  struct Shown {
    std::vector<std::string> lines;
    int pages = 0;
    int times = 0;
  };
  void SetUp() override {
    Admin_Module_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // The host keeps one script per form: it fills the member the current printing reads.
    host.on_form("U_R_Text_List_Print", [this](platform::Form& f) {
      auto& ro = dynamic_cast<TU_R_Text_List_Print&>(f);
      const bool arabic = ro.Language() == T_Language::ARABIC;
      ++shown_.times;
      shown_.pages = ro.Get_Report().PageCount();
      for (const O_Element* e :
           testing::Column_Cells(ro.Get_Report(), ro.Text_Column(), T_Element_Parent::epColumnData))
        shown_.lines.push_back(arabic ? e->Arabic_Value.AsText() : e->Latin_Value().AsText());
      if (!png_.empty()) Png(ro, png_);
      return platform::mrOk;
    });
  }
  Shown Print(T_Language language, const O_Text_List& list, const std::string& png) {
    shown_ = Shown{};
    png_ = png;
    EXPECT_EQ(Show_Text_List_Report(language, list), 0);
    return shown_;
  }
  Shown shown_;
  std::string png_;
};

TEST_P(Text_List_Report_Test, EachPairIsOneRowInTheReportsLanguage) {
  O_Text_List list;
  list.Add_Text("مستخدمون جدد", "New users");
  list.Add_Text("المستخدمين - رقم :CLERK2", "User - ID :CLERK2");
  for (int i = 0; i < 3; ++i) list.Add_Text("", "");
  list.Add_Text("قيود اليوم", "Today's vouchers");
  const Shown arabic = Print(T_Language::ARABIC, list, "text_list_report_ar");
  EXPECT_EQ(arabic.times, 1);
  EXPECT_EQ(arabic.lines, (std::vector<std::string>{"مستخدمون جدد", "المستخدمين - رقم :CLERK2", "", "", "",
                                                     "قيود اليوم"}));
  const Shown latin = Print(T_Language::LATIN, list, "text_list_report_en");
  EXPECT_EQ(latin.lines,
            (std::vector<std::string>{"New users", "User - ID :CLERK2", "", "", "", "Today's vouchers"}));
  EXPECT_TRUE(host.unexpected.empty());
}

TEST_P(Text_List_Report_Test, ALongListRunsOverPagesEveryPairOnce) {
  O_Text_List list;
  std::vector<std::string> expected;
  for (int i = 1; i <= 120; ++i) {
    list.Add_Text("سطر " + std::to_string(i), "Line " + std::to_string(i));
    expected.push_back("Line " + std::to_string(i));
  }
  const Shown shown = Print(T_Language::LATIN, list, "");
  EXPECT_GE(shown.pages, 2);
  EXPECT_EQ(shown.lines, expected);
}

INSTANTIATE_TEST_SUITE_P(Engines, Text_List_Report_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::ZYL_TEST_FILE
