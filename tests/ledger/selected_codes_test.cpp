// The code-list dialog (To_selected_codes) over a list box: shown by Choose_Codes_To_ListBox with the
// list's valid codes, codes typed into its grid as a user does (unknown, repeated and surplus codes
// refused), the chosen codes written back with their names, and their filter with bound codes.

#include "controls/list_box.h"
#include "gl_form_fixture.h"
#include "grids/data_grid.h"
#include "ledger/selected_codes_form.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

// Checks the code-list dialog from two sides, once per database engine. The fixture seeds cost
// centres CC1 to CC3 and an empty list box. The first test lets Choose_Codes_To_ListBox open the
// dialog and does its typing inside a form handler, so the results can be compared only after that
// call returns. The second creates the form itself, fills it from a list, then runs the filter it
// builds in a real query.
class Selected_Codes_Test : public GL_Form_Test {
 protected:
  void SetUp() override {
    GL_Form_Test::SetUp();
    // A skip in the base SetUp returns only from that function, so without this check the inserts
    // below would still run.
    if (IsSkipped()) return;
    for (const char* cc : {"CC1", "CC2", "CC3"})
      ASSERT_EQ(Add("CC_TABLE", {{"CC_ID", cc}, {"LNAME", std::string("Centre ") + cc}, {"DETAILED", "1"}}), 0);
    owner = new o_preForm(&platform::Application::instance());
    list = new O_ListBox(owner);
    O_Main_Data().Current_Language = T_Language::LATIN;
  }
  o_preForm* owner = nullptr;
  O_ListBox* list = nullptr;
};

TEST_P(Selected_Codes_Test, TheDialogEditsTheListBoxsCodes) {
  // Without a dictionary or a list box nothing is shown.
  int shown_dialogs = 0;
  host.on_form("SELECT_", [&](platform::Form&) {
    ++shown_dialogs;
    return platform::mrOk;
  });
  EXPECT_EQ(Choose_Codes_To_ListBox(session_id(), "", "", list), -1);
  EXPECT_EQ(Choose_Codes_To_ListBox(session_id(), "CC", "", nullptr), -1);
  EXPECT_EQ(shown_dialogs, 0);

  list->Add_Item("", "", "CC1", "CC1");
  list->Add_Item("", "", "CC9", "CC9");  // no such cost centre: dropped
  std::vector<std::string> first_codes;
  host.on_form("SELECT_CC", [&](platform::Form& form) {
    auto& f = dynamic_cast<To_selected_codes&>(form);
    // Read before anything is typed, so it holds just what the dialog loaded from the list box.
    first_codes = f.Codes();
    EXPECT_EQ(f.Col("NAME_COL")->Caption().LText(), "Cost Center Name");
    int row = f.New_Line();
    EXPECT_TRUE(Type_Cell(f, f.Grid(), "ID_COL", row, "CC3"));
    // One row serves three attempts: CC1 is refused as a repeat, CC7 as unknown, then CC2 is
    // accepted in the same cell.
    row = f.New_Line();
    shown.clear();
    EXPECT_FALSE(Type_Cell(f, f.Grid(), "ID_COL", row, "CC1"));
    EXPECT_TRUE(Last_Shown(-1130));
    EXPECT_FALSE(Type_Cell(f, f.Grid(), "ID_COL", row, "CC7"));
    EXPECT_TRUE(Last_Shown(-1106));
    EXPECT_TRUE(Type_Cell(f, f.Grid(), "ID_COL", row, "CC2"));
    Png(f, std::string("O_SELECTED_CODES_") + (maria() ? "maria" : "sqlite"));
    return platform::mrOk;
  });
  EXPECT_EQ(Choose_Codes_To_ListBox(session_id(), "CC", "", list), 0);
  EXPECT_EQ(first_codes, std::vector<std::string>{"CC1"});
  // Codes come back in entry order, not sorted, and CC9 is gone from the list box too.
  EXPECT_EQ(list->Items_Buffer_Latin(), (std::vector<std::string>{"CC1", "CC3", "CC2"}));
  EXPECT_EQ(list->Items_Latin(), (std::vector<std::string>{"Centre CC1", "Centre CC3", "Centre CC2"}));
}

TEST_P(Selected_Codes_Test, AMaximumAndTheFilterOfTheCodes) {
  auto* f = dynamic_cast<To_selected_codes*>(Create_Form_By_Id("O_SELECTED_CODES"));
  ASSERT_NE(f, nullptr);
  f->session_id(session_id());
  f->Language(T_Language::LATIN);
  f->Start_Form(f);
  f->show();
  f->codes_dict_id("CC");
  f->Max_Codes = 2;
  // Only accepted codes count towards the maximum: CC2 is taken, CC9 dropped, CC3 fills the second
  // place and CC1 is surplus.
  f->fill_codes_from_text_list({"CC2", "CC9", "CC3", "CC1"});
  EXPECT_EQ(f->Codes(), (std::vector<std::string>{"CC2", "CC3"}));
  const int row = f->New_Line();
  shown.clear();
  EXPECT_FALSE(Type_Cell(*f, f->Grid(), "ID_COL", row, "CC1"));
  EXPECT_TRUE(Last_Shown(-1141));
  // The filter names the caller's field; the codes are bound values.
  f->fill_codes_from_text_list({"CC2", "CC3"});
  f->Table_Alias = "A.";
  f->Field_Name = "CC_ID";
  T_Bound_Values bound;
  const std::string where = f->get_codes_filter(bound);
  EXPECT_EQ(bound.size(), 2u);
  EXPECT_EQ(where.find("CC2"), std::string::npos) << where;
  // rfind from position 0 is a prefix test.
  EXPECT_EQ(where.rfind("((A.CC_ID= ", 0), 0u) << where;
  O_Query q;
  // The condition's text lacks the codes, so its bound values must go with it into the query.
  q.Bound_Values = bound;
  q.SQL = {"Select A.CC_ID From &CC_TABLE A Where " + where, "Order By A.CC_ID"};
  ASSERT_EQ(q.Open_Query(session_id()), 0);
  std::vector<std::string> found;
  for (q.First(); !q.Eof(); q.Next()) found.push_back(q.AsText_trim("CC_ID"));
  EXPECT_EQ(found, (std::vector<std::string>{"CC2", "CC3"}));
  T_Bound_Values none;
  f->fill_codes_from_text_list({});
  // No codes give an empty condition, so a caller must not put a bare Where in front of it.
  EXPECT_EQ(f->get_codes_filter(none), "");
}

INSTANTIATE_TEST_SUITE_P(Engines, Selected_Codes_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
