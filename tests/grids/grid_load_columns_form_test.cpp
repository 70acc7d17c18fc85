// The import definition of a voucher grid, made the way a user makes it: a right click on the grid,
// "Create Load Ini File", the chooser's buttons clicked, "PROCESS"; then the popup's import reads a
// CSV file in the chosen column order. The form offers only the columns a file can fill (not the
// shown-only account name), starts from the definition already there, keeps the chosen list free of
// duplicates and within its limit, and a button's before-event can cancel it. The import's own events
// frame it: a "0" before it reads no file, and the cells see the import under way.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "controls/list_box.h"
#include "controls/panel_order_list.h"
#include "grids/data_grid.h"
#include "grids/grid_load_columns_form.h"
#include "../controls/test_output.h"
#include "jv_grid_fixture.h"
#include "platform/ui/buttons.h"
#include "platform/ui/graphics.h"
#include "platform/ui/lists.h"
#include "platform/ui/modal_host.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

class Grid_Load_Columns_Form_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = zyl::testing::Process_Output_Folder("grid_load_columns");
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "ini");
    old_dir = std::filesystem::current_path();
    std::filesystem::current_path(dir);  // a grid of no session keeps its definitions under ./ini
    jv.Answer_Messages(LOGIC_TRUE);
    platform::Application::instance().set_modal_host(&host);
  }
  void TearDown() override {
    std::filesystem::current_path(old_dir);
    platform::Application::instance().set_modal_host(nullptr);
  }
  // The popup item chosen after a right click on the first row's account.
  void Popup(const std::string& item) {
    host.choose_menu_item(item);
    jv.Right_Click(jv.account, 1);
  }
  // Runs the script in the definition form opened from the popup; false when it did not open.
  bool Define(const std::function<void(TO_Grid_Load_Columns_Form&)>& script) {
    bool opened = false;
    host.on_form(TO_Grid_Load_Columns_Form::Form_Id, [&](platform::Form& f) {
      opened = true;
      script(dynamic_cast<TO_Grid_Load_Columns_Form&>(f));
      return f.modal_result();
    });
    Popup("_GRID_CREATE_LOAD_INI");
    return opened;
  }
  static T_Strings Ids(const O_ListBox& list) {
    T_Strings out;
    for (int i = 0; i < list.Items_Count(); ++i) out.push_back(list.Get_Buffer_Item(i));
    return out;
  }
  // A click on a row of a list box.
  static void Click_Row(O_ListBox& list, int index) {
    platform::ListBox& inner = *list.ListBox();
    platform::simulate_click(inner, 10, inner.item_height() * index + inner.item_height() / 2);
  }
  static void Click(o_panel_order_list& panel, const char* mark) { platform::simulate_click(*panel.Button(mark)); }
  std::string Definition() const {
    std::ifstream in(dir / "INI" / "LINES.ini");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path dir, old_dir;
  testing_grids::Basic_Jv_Grid<O_Grid> jv;
  platform::ScriptedModalHost host;
};

TEST_F(Grid_Load_Columns_Form_Test, TheChosenColumnsBecomeTheDefinitionTheImportReads) {
  std::ofstream(dir / "ini" / "LINES.ini") << "debit\nAcc_Id\nNO_SUCH\n";
  ASSERT_TRUE(Define([&](TO_Grid_Load_Columns_Form& f) {
    f.show();
    o_panel_order_list& panel = f.Order_List();
    const T_Strings offered = Ids(*panel.order_list());
    EXPECT_EQ(std::count(offered.begin(), offered.end(), "ACC_NAME"), 0) << "shown only, never entered";
    for (const char* id : {"ACC_ID", "DEBIT", "CREDIT", "DESCR"})
      EXPECT_EQ(std::count(offered.begin(), offered.end(), id), 1) << id;
    // The definition there, in its order; a name the grid lacks is not offered and not kept.
    EXPECT_EQ(Ids(*panel.select_list()), (T_Strings{"DEBIT", "ACC_ID"}));
    // The description chosen, moved to the top; the debit chosen again stays once.
    const int descr = static_cast<int>(std::find(offered.begin(), offered.end(), "DESCR") - offered.begin());
    Click_Row(*panel.order_list(), descr);
    Click(panel, "ONE");
    Click_Row(*panel.order_list(), static_cast<int>(std::find(offered.begin(), offered.end(), "DEBIT") - offered.begin()));
    Click(panel, "ONE");
    EXPECT_EQ(Ids(*panel.select_list()), (T_Strings{"DEBIT", "ACC_ID", "DESCR"}));
    Click_Row(*panel.select_list(), 2);
    Click(panel, "UP");
    Click(panel, "UP");
    Click(panel, "UP");  // at the top: nothing
    EXPECT_EQ(panel.select_list()->Selected_Item(), 0) << "the moved entry stays selected";
    EXPECT_EQ(Ids(*panel.select_list()), (T_Strings{"DESCR", "DEBIT", "ACC_ID"}));
    Click_Row(*panel.select_list(), 1);
    Click(panel, "DEL");
    EXPECT_EQ(Ids(*panel.select_list()), (T_Strings{"DESCR", "ACC_ID"}));
    EXPECT_EQ(panel.select_list()->Selected_Item(), 0) << "the row above the deleted one";
    platform::Bitmap shot;
    if (platform::render_control(f, shot)) shot.save_to_file(testing_grids::output_folder() + "/grid_load_columns_latin.png");
    platform::simulate_click(*f.Process_Button());
  }));
  EXPECT_EQ(Definition(), "DESCR\r\nACC_ID\r\n");

  // The popup's import reads a file in that order.
  std::ofstream(dir / "in.csv") << "Opening,1101\nTransfer,1201\n";
  host.answer_file((dir / "in.csv").string());
  Popup("_GRID_IMPORT_EXPORT");
  EXPECT_EQ(jv.account->Get_LText(1), "1101");
  EXPECT_EQ(jv.description->Get_LText(2), "Transfer");
  EXPECT_EQ(jv.account->Get_LText(2), "1201");
  EXPECT_TRUE(host.unexpected.empty());
}

TEST_F(Grid_Load_Columns_Form_Test, TheChosenListKeepsItsLimitAndAButtonCanBeCancelled) {
  ASSERT_TRUE(Define([&](TO_Grid_Load_Columns_Form& f) {
    o_panel_order_list& panel = f.Order_List();
    panel.unselected_id = "IS_COUNTER";
    panel.max_selection(3);
    Click(panel, "ALL");
    T_Strings chosen = Ids(*panel.select_list());
    EXPECT_EQ(chosen.size(), 3u);
    EXPECT_EQ(std::count(chosen.begin(), chosen.end(), "IS_COUNTER"), 0);
    Click(panel, "ONE");
    EXPECT_EQ(Ids(*panel.select_list()), chosen) << "the limit reached";
    std::vector<std::string> marks;
    panel.btn_click_before_event = [&](o_panel_order_list&, std::string_view mark, int& result) {
      marks.emplace_back(mark);
      result = mark == "DEL" ? 1 : 0;
    };
    Click(panel, "DEL");
    EXPECT_EQ(Ids(*panel.select_list()), chosen) << "cancelled before it ran";
    EXPECT_EQ(marks, (std::vector<std::string>{"DEL"}));
    // Leaving without processing writes nothing.
    f.set_modal_result(platform::mrCancel);
  }));
  EXPECT_FALSE(std::filesystem::exists(dir / "INI" / "LINES.ini"));
}

TEST_F(Grid_Load_Columns_Form_Test, TheFormReadsInBothLanguages) {
  for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    jv.grid->Language(language);
    TO_Grid_Load_Columns_Form f(nullptr, *jv.grid);
    f.show();
    platform::Application::instance().process_messages();
    o_panel_order_list& panel = f.Order_List();
    const bool arabic = language == T_Language::ARABIC;
    // The available list at the reading start, the process button too.
    EXPECT_EQ(panel.order_list()->left() > panel.select_list()->left(), arabic);
    EXPECT_EQ(f.Process_Button()->left() > f.client_width() / 2, arabic);
    EXPECT_EQ(panel.order_list()->Get_AItem(0).empty(), false);
    platform::Bitmap shot;
    ASSERT_TRUE(platform::render_control(f, shot));
    EXPECT_TRUE(shot.save_to_file(testing_grids::output_folder() + "/grid_load_columns_" +
                                  (arabic ? "arabic" : "latin") + ".png"));
  }
}

TEST_F(Grid_Load_Columns_Form_Test, TheImportsEventsFrameItAndABeforeOfNoStopsIt) {
  std::ofstream(dir / "ini" / "LINES.ini") << "ACC_ID\nDEBIT\n";
  std::ofstream(dir / "in.csv") << "1101,5\n";
  int after = 0;
  bool seen_loading = false;
  jv.grid->before_load_from_file = [](O_Custom_Grid&, T_Logic& go_on) { go_on = LOGIC_FALSE; };
  jv.grid->after_load_from_file = [&](O_Custom_Grid&, T_Logic&) { ++after; };
  jv.account->On_Valid = [&](O_Column&, int, T_Logic& ok) {
    seen_loading = seen_loading || jv.grid->control_state_is_load_from_file();
    ok = LOGIC_TRUE;
  };
  Popup("_GRID_IMPORT_EXPORT");
  EXPECT_TRUE(host.unexpected.empty()) << "no file was asked for";
  EXPECT_EQ(after, 0);
  EXPECT_EQ(jv.account->Get_LText(1), "");

  jv.grid->before_load_from_file = nullptr;
  host.answer_file((dir / "in.csv").string());
  Popup("_GRID_IMPORT_EXPORT");
  EXPECT_EQ(jv.account->Get_LText(1), "1101");
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(seen_loading);
  EXPECT_FALSE(jv.grid->control_state_is_load_from_file());
}

}  // namespace
}  // namespace zyl::ZYL_TEST_FILE
