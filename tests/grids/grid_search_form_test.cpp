// Searching a voucher grid's account column from the grid's search form, as a user does: the text
// typed, "Search" and "Prev." clicked. An exact search for "10" passes over "100"; "Nearst match"
// stops there; backward from row 1 and forward from the last row nothing moves; a current cell that
// fails its validation keeps the grid where it is. The form in both languages as pictures.

#include <gtest/gtest.h>

#include <string>

#include "grids/data_grid.h"
#include "grids/grid_search_form.h"
#include "jv_grid_fixture.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edits.h"
#include "platform/ui/graphics.h"
#include "platform/ui/lists.h"
#include "platform/ui/modal_host.h"
#include "platform/ui/simulated_input.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

class Grid_Search_Form_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    jv.Fill(1, "100", 1, 0, "a");
    jv.Fill(2, "1201", 2, 0, "b");
    jv.Fill(3, "10", 3, 0, "c");
    jv.Fill(4, "4101", 4, 0, "d");
    jv.Answer_Messages(LOGIC_TRUE);
    platform::Application::instance().set_modal_host(&host);
    jv.Enter(jv.account, 1);
  }
  void TearDown() override { platform::Application::instance().set_modal_host(nullptr); }
  // A right click on the first row's account and the popup's "Search": the form opened on the
  // column clicked, the script run in it.
  void Search(const std::function<void(TSearch_in_Grid&)>& script) {
    int opened = 0;
    host.on_form("SEARCH_IN_GRID", [&](platform::Form& f) {
      auto& form = dynamic_cast<TSearch_in_Grid&>(f);
      EXPECT_EQ(form.Column(), jv.account);
      ++opened;
      script(form);
      return 2;
    });
    host.choose_menu_item("_GERID_SEARCH");
    jv.Right_Click(jv.account, 1);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(host.unexpected.empty());
  }
  static void Type(TSearch_in_Grid& f, const std::string& text, bool nearest) {
    f.Search_Ctrl->set_text(text);
    if (f.NEARST_MATCH->checked() != nearest) platform::simulate_click(*f.NEARST_MATCH, 8, 10);
  }
  testing_grids::Basic_Jv_Grid<O_Grid> jv;
  platform::ScriptedModalHost host;
};

TEST_F(Grid_Search_Form_Test, AnExactSearchPassesOverLongerCodesAndANearOneStopsAtThem) {
  Search([&](TSearch_in_Grid& f) {
    Type(f, "10", false);
    platform::simulate_click(*f.Search_Btn);
    EXPECT_EQ(jv.grid->Current_Row(), 3);  // "100" of row 1 is the current row, "1201" no match
    platform::simulate_click(*f.Search_Btn);
    EXPECT_EQ(jv.grid->Current_Row(), 3);  // nothing after it
    Type(f, "10", true);
    platform::simulate_click(*f.Prev_Btn);
    EXPECT_EQ(jv.grid->Current_Row(), 1);  // "100" contains it ("1201" does not)
    platform::simulate_click(*f.Prev_Btn);
    EXPECT_EQ(jv.grid->Current_Row(), 1);  // backward from row 1: nothing
    Type(f, "41", true);
    platform::simulate_click(*f.Search_Btn);
    EXPECT_EQ(jv.grid->Current_Row(), 4);
  });
}

TEST_F(Grid_Search_Form_Test, AnInvalidCurrentCellKeepsTheGridWhereItIs) {
  // The account of the current row is refused by the column's validation.
  jv.account->On_Valid = [](O_Column&, int row, T_Logic& ok) { ok = row == 1 ? LOGIC_FALSE : LOGIC_TRUE; };
  Search([&](TSearch_in_Grid& f) {
    Type(f, "4101", false);
    platform::simulate_click(*f.Search_Btn);
    EXPECT_EQ(jv.grid->Current_Row(), 1);
  });
}

TEST_F(Grid_Search_Form_Test, TheFormReadsInBothLanguages) {
  for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    TSearch_in_Grid f(nullptr, *jv.grid);
    f.Language(language);
    f.show();
    platform::Application::instance().process_messages();
    // The search text stands at the reading edge, the buttons below it.
    const bool arabic = language == T_Language::ARABIC;
    EXPECT_EQ(f.Search_Btn->left() > f.client_width() / 2, arabic);
    EXPECT_EQ(f.Search_Btn->text(), arabic ? "&بحث" : "&Search");
    platform::Bitmap shot;
    ASSERT_TRUE(platform::render_control(f, shot));
    EXPECT_TRUE(shot.save_to_file(testing_grids::output_folder() + "/grid_search_" + (arabic ? "arabic" : "latin") +
                                  ".png"));
  }
}

}  // namespace
}  // namespace zyl::ZYL_TEST_FILE
