// The section-report form (TB_GL_SEC_REP), typed into as a user does: the rows name existing sections
// and show their types, a horizontal line's summary/detail and column-sum cells cannot be entered,
// each print flag opens its layout and sum flag, and F2 stores the header's flags, layouts and titles
// with the rows; loaded again the form shows what was stored.

#include "controls/combo_box.h"
#include "gl_form_fixture.h"
#include "grids/combo_column.h"
#include "grids/data_grid.h"
#include "ledger/gl_section_report_form.h"
#include "ledger/gl_section_reports.h"
#include "ledger/gl_sections.h"
#include "platform/ui/pages.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

// Tests the section report from two sides against the same stored sections. The fixture saves
// "00000001", a section with no type, and "00000002", which lists cost centre CC1; both tests name
// them by id. The first test enters a report through the form and compares the tables with what
// was typed, while the second calls the check and the save directly, so a refusal there cannot
// come from the form. Both read the detail rows through Stored_Rows, which turns each into one
// comparable text.
class GL_Section_Report_Test : public GL_Form_Test {
 protected:
  void SetUp() override {
    GL_Form_Test::SetUp();
    // A skip in the base set-up returns only from that function, so this one must stop by itself
    // before it stores anything.
    if (IsSkipped()) return;
    // The cost centre comes before the section that lists it, because a section's codes are
    // checked against their dictionary.
    ASSERT_EQ(Add("CC_TABLE", {{"CC_ID", "CC1"}, {"LNAME", "Centre 1"}, {"DETAILED", "1"}}), 0);
    // The type is left empty, and that is what makes this section a horizontal line.
    T_GL_Section line;
    line.id = "00000001";
    line.lname = "Rule";
    ASSERT_EQ(Save_GL_Section(session_id(), line), 0);
    T_GL_Section centres;
    centres.id = "00000002";
    centres.lname = "Centres";
    centres.type = "CC";
    centres.rows = {{"CC1", ""}};
    ASSERT_EQ(Save_GL_Section(session_id(), centres), 0);
  }
  // The defaults "0" and "0" are the choices a horizontal line is stored with, so a case departs
  // from an acceptable row only in what it passes.
  static T_Section_Report_Row Line(const char* sec, const char* detail = "0", const char* sum = "0") {
    T_Section_Report_Row line;
    line.sec_id = sec;
    line.detail_mode = detail;
    line.column_sum = sum;
    return line;
  }
  // Picks by the item's text, so the test does not depend on the order of the list. A failure here
  // ends only this helper; the calling test goes on.
  static void Choose_Item(TB_GL_SEC_REP* f, const char* id, const char* value) {
    auto* c = dynamic_cast<O_ComboBox*>(f->Ctrl(id));
    ASSERT_NE(c, nullptr) << id;
    for (int i = 0; i < c->Items_Count(); ++i)
      if (Trim_Text(c->get_buffer_atext(i)) == value) {
        c->Selected_Item(i);
        return;
      }
    FAIL() << "no item " << value << " in " << id;
  }
  // Enters the choice cell, picks the item in its list (as the user does from the dropped list) and
  // leaves the cell with Enter.
  static void Pick_Cell(TB_GL_SEC_REP* f, const char* col, int row, int item) {
    // The waiting messages are run before the column is checked, so the asserts see where the grid
    // settled. Without them a pick could land in another column's list.
    f->focus_control(&f->Grid(), true);
    f->Grid().Go_To(col, row);
    platform::Application::instance().process_messages();
    ASSERT_NE(f->Grid().Current_Column(), nullptr);
    ASSERT_EQ(f->Grid().Current_Column()->ID(), col);
    // The cast is unchecked, so col must name a combo column.
    O_ComboBox* combo = Combo_Column_Editor(*static_cast<O_Combo_Column*>(f->Col(col)));
    ASSERT_NE(combo, nullptr);
    combo->Selected_Item(item);
    platform::simulate_key(f->Grid(), platform::vk::kReturn);
    platform::Application::instance().process_messages();
  }
  // Gives each row as "SEC_ID:LTITLE:PRINTED:DETAIL_MODE:COLUMN_SUM" in COUNTER order. An empty
  // title leaves two colons together, as in "00000001::1:0:0".
  std::vector<std::string> Stored_Rows(const std::string& rep) {
    std::vector<std::string> out;
    const auto rows = Rows({"Select SEC_ID, LTITLE, PRINTED, DETAIL_MODE, COLUMN_SUM From &GL_SEC_REP_DETAIL_TBL",
                            "Where SEC_REP_ID = \"" + rep + "\" Order By COUNTER"});
    for (int r = 0; r < rows->Rows_Count(); ++r) {
      std::string line;
      // The colon is left out while the text is still empty, so SEC_ID must be filled; otherwise
      // the fields after it would lose a separator.
      for (const char* c : {"SEC_ID", "LTITLE", "PRINTED", "DETAIL_MODE", "COLUMN_SUM"})
        line += (line.empty() ? "" : ":") + Trim_Text(rows->Get_Cell_AsText(c, r));
      out.push_back(line);
    }
    return out;
  }
};

TEST_P(GL_Section_Report_Test, RowsFlagsAndTitlesAreEnteredSavedAndLoaded) {
  auto* f = Open<TB_GL_SEC_REP>("B_GL_SEC_REP");
  ASSERT_NE(f, nullptr);
  // The typed "5" becomes "00000005", the id used below to read the tables and to load the report.
  Type(f, "SEC_REP_ID", "5");
  Type(f, "LNAME", "Centres statement");

  // The printed flag is a tick box (not its "1" as text).
  EXPECT_EQ(f->Col("PRINTED_COL")->Ctrl_Type(), T_Control_Type::IS_CHECK_COLUMN);
  // The rows: an unknown section refused; a line shows its type and keeps its amounts' choices shut.
  int row = f->New_Line();
  // Messages are cleared first, so the count of 1 proves that the refusal is shown once.
  shown.clear();
  EXPECT_FALSE(Type_Cell(*f, f->Grid(), "SEC_COL", row, "00000009"));
  EXPECT_TRUE(Last_Shown(-1106));
  EXPECT_EQ(shown.size(), 1u);
  ASSERT_TRUE(Type_Cell(*f, f->Grid(), "SEC_COL", row, "00000001"));
  EXPECT_EQ(Trim_Text(f->Col("TYPE_COL")->Get_AsText(row)), "Horizontal Line");
  EXPECT_FALSE(Type_Cell(*f, f->Grid(), "DETAIL_COL", row, "1"));
  EXPECT_FALSE(Type_Cell(*f, f->Grid(), "SUM_COL", row, "1"));
  row = f->New_Line();
  ASSERT_TRUE(Type_Cell(*f, f->Grid(), "SEC_COL", row, "00000002"));
  EXPECT_EQ(Trim_Text(f->Col("TYPE_COL")->Get_AsText(row)), "Cost Center");
  ASSERT_TRUE(Type_Cell(*f, f->Grid(), "LTITLE_COL", row, "Centres"));
  // A section of codes takes its choices: the detail and the credit only.
  Pick_Cell(f, "DETAIL_COL", row, 1);
  Pick_Cell(f, "SUM_COL", row, 2);

  // The data page: each print flag opens its layout and sum flag.
  auto* pages = dynamic_cast<platform::PageControl*>(f->find_component("DECL_PAGES"));
  ASSERT_NE(pages, nullptr);
  // Pages count from 0, so this is the second one.
  pages->set_active_page_index(1);
  // Checked before any tick, so the later checks show that the ticks opened these fields.
  // TRANS_BALANCE is never ticked and TRANS_TYPE stays shut, so a flag does not open another's
  // layout.
  for (const char* id : {"OPEN_TYPE", "OPEN_PRINT_SUM", "TRANS_TYPE", "CLOSE_TYPE"}) EXPECT_FALSE(Editable(f, id)) << id;
  Tick(f, "OPEN_BALANCE");
  Tick(f, "CLOSE_BALANCE");
  for (const char* id : {"OPEN_TYPE", "OPEN_PRINT_SUM", "CLOSE_TYPE", "CLOSE_PRINT_SUM"}) EXPECT_TRUE(Editable(f, id)) << id;
  EXPECT_FALSE(Editable(f, "TRANS_TYPE"));
  Choose_Item(f, "CLOSE_TYPE", "2");
  Tick(f, "CLOSE_PRINT_SUM");
  Choose_Item(f, "BALANCE_FORMAT", "1");
  Type(f, "CLOSE_BALANCE_LTEXT", "Balance at year end");
  Type(f, "ID_CODE_ATEXT", "الرقم");
  Type(f, "ID_CODE_LTEXT", "Code");

  shown.clear();
  platform::simulate_key(*f, platform::vk::f(2));
  EXPECT_EQ(Other_Than_Saved(), std::vector<std::string>{});
  // PRINTED is "1" in both rows though nothing entered it: a new line starts as printed. The
  // picked items 1 and 2 are stored as "1" and "2".
  EXPECT_EQ(Stored_Rows("00000005"), (std::vector<std::string>{"00000001::1:0:0", "00000002:Centres:1:1:2"}));
  struct Stored {
    const char* column;
    const char* value;
  };
  // OPEN_TYPE was opened but never chosen and TRANS_BALANCE never ticked; both are stored as "0",
  // not left empty.
  for (const Stored& s : {Stored{"OPEN_BALANCE", "1"}, Stored{"TRANS_BALANCE", "0"}, Stored{"CLOSE_BALANCE", "1"},
                          Stored{"CLOSE_TYPE", "2"}, Stored{"OPEN_TYPE", "0"}, Stored{"CLOSE_PRINT_SUM", "1"},
                          Stored{"BALANCE_FORMAT", "1"}, Stored{"CLOSE_BALANCE_LTEXT", "Balance at year end"},
                          Stored{"ID_CODE_ATEXT", "الرقم"}, Stored{"ID_CODE_LTEXT", "Code"}})
    EXPECT_EQ(Column(GL_SEC_REP_TBL, "SEC_REP_ID", "00000005", s.column), s.value) << s.column;

  // Loaded again: the rows with their types, the flags with their rules.
  f->Clear_Form();
  Type(f, "SEC_REP_ID", "00000005");
  EXPECT_EQ(Value(f, "CLOSE_TYPE"), "2");
  EXPECT_TRUE(Editable(f, "CLOSE_TYPE"));
  EXPECT_FALSE(Editable(f, "TRANS_TYPE"));
  ASSERT_GE(f->Grid().Row_Count(), 2);
  // Grid rows count from 1, so row 2 is the cost centre section.
  EXPECT_EQ(Trim_Text(f->Col("TYPE_COL")->Get_AsText(2)), "Cost Center");
  EXPECT_EQ(Trim_Text(f->Col("SUM_COL")->Get_AsText(2)), "2");
  f->Language(T_Language::ARABIC);
  // The report is not loaded again here; the type's name follows the form's language.
  EXPECT_EQ(Trim_Text(f->Col("TYPE_COL")->Get_AsText(2)), "مركز تكلفة");
  pages->set_active_page_index(1);
  // The engine is part of the name, so one engine's picture does not overwrite the other's.
  Png(*f, std::string("B_GL_SEC_REP_data_arabic_") + (maria() ? "maria" : "sqlite"));
  pages->set_active_page_index(0);
  Png(*f, std::string("B_GL_SEC_REP_arabic_") + (maria() ? "maria" : "sqlite"));
  f->Language(T_Language::LATIN);
  Png(*f, std::string("B_GL_SEC_REP_") + (maria() ? "maria" : "sqlite"));
  pages->set_active_page_index(1);
  Png(*f, std::string("B_GL_SEC_REP_data_") + (maria() ? "maria" : "sqlite"));
}

TEST_P(GL_Section_Report_Test, TheServiceRefusesWhatTheFormRefuses) {
  T_GL_Section_Report rep;
  rep.id = "00000007";
  rep.rows = {Line("00000002"), Line("00000008")};
  // Starts at a value that is no row index, so the 1 must come from the check. It counts from 0
  // and points at "00000008", the second row.
  int row = -2;
  EXPECT_EQ(Check_GL_Section_Report(session_id(), rep, &row), -1106);
  EXPECT_EQ(row, 1);
  struct Case {
    const char* what;
    T_Section_Report_Row line;
    std::map<std::string, std::string> data;
    std::string filter;
    T_Result result;
  };
  const Case cases[] = {
      {"detail on a line", Line("00000001", "1"), {}, "", -1108},
      {"column sum on a line", Line("00000001", "0", "2"), {}, "", -1108},
      {"unknown column sum", Line("00000002", "0", "3"), {}, "", -1108},
      {"unknown layout", Line("00000002"), {{"OPEN_TYPE", "3"}}, "", -1108},
      {"flag not 0 or 1", Line("00000002"), {{"TRANS_BALANCE", "Y"}}, "", -1108},
      {"a field of no report", Line("00000002"), {{"SEC_ID", "1"}}, "", -1108},
      {"no such filter", Line("00000002"), {}, "00000077", -1106},
  };
  for (const Case& c : cases) {
    // One report object serves all cases, so rows, data and filter are each replaced; a leftover
    // could cause the next refusal.
    rep.rows = {c.line};
    rep.data = c.data;
    rep.filter = c.filter;
    EXPECT_EQ(Save_GL_Section_Report(session_id(), rep), c.result) << c.what;
  }
  EXPECT_EQ(Count(GL_SEC_REP_TBL), 0);
  rep.rows = {Line("00000002", "1", "1")};
  rep.data = {{"TRANS_BALANCE", "1"}};
  // The last case left the unknown filter "00000077" here, which would refuse this save too.
  rep.filter.clear();
  EXPECT_EQ(Save_GL_Section_Report(session_id(), rep), 0);
  EXPECT_EQ(Stored_Rows("00000007"), std::vector<std::string>{"00000002::1:1:1"});
  // A layout missing from the data is stored as "0".
  EXPECT_EQ(Column(GL_SEC_REP_TBL, "SEC_REP_ID", "00000007", "CLOSE_TYPE"), "0");
}

// Runs each test once per engine; without it the tests would have no parameter to run with.
INSTANTIATE_TEST_SUITE_P(Engines, GL_Section_Report_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
