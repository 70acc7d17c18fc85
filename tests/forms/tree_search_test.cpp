// A user in a code box of a levelled dictionary presses Alt+F5: the code tree opens fully expanded
// under its search edit; typing part of an account's name finds it, the arrows move in the tree
// while the edit keeps the focus, "+" at the end of the search text opens the selected folder and
// disappears, and Enter writes the chosen code into the box. A grid cell whose validation refuses
// the code keeps its old one.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../controls/code_chart.h"
#include "../controls/test_output.h"
#include "controls/dict_edit.h"
#include "controls/id_tree.h"
#include "controls/search_lookup.h"
#include "forms/form_props.h"
#include "forms/pre_form.h"
#include "forms/search_form.h"
#include "forms/tree_search.h"
#include "grids/column.h"
#include "grids/custom_grid.h"
#include "platform/ui/application.h"
#include "platform/ui/graphics.h"
#include "platform/ui/keys.h"
#include "platform/ui/modal_host.h"
#include "platform/ui/simulated_input.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using testing::kChartDict;

// The virtual call in the constructor reaches this class's own override, since the base part is
// complete by then.
class Tree_Grid : public O_Custom_Grid {
 public:
  explicit Tree_Grid(platform::Component* owner) : O_Custom_Grid(owner) { Set_Ctrl_Type(); }
  void Set_Ctrl_Type() override { F_Control_Type = T_Control_Type::IS_GRID; }
};

// Each test gets a shown form with one code box tied to the chart dictionary, and a scripted host
// that answers modal forms in place of a user.
class Tree_Search_Test : public test_db::Db_Test {
 protected:
  void SetUp() override {
    Db_Test::SetUp();
    if (IsSkipped()) return;
    // The application is given a pointer to a member of this fixture, so TearDown has to take it
    // back before the fixture is destroyed.
    platform::Application::instance().set_modal_host(&host_);
    testing::Prepare_Code_Chart(session_id());
    Install_Search_Form_Services();
    // Built without an owner, so form_ alone decides when it is deleted.
    form_ = std::make_unique<o_preForm>(nullptr);
    form_->set_name("ZT_TREE_HOST");
    (new O_PREFrmProp(form_.get()))->Id("ZT_TREE_HOST");
    form_->System_Form(LOGIC_TRUE);
    form_->session_id(session_id());
    form_->set_client_size(420, 240);
    edit_ = new o_id_edit(form_.get());
    edit_->set_name("ACC_EDIT");
    edit_->ID("ACC_EDIT");
    edit_->set_parent(form_.get());
    edit_->set_bounds(10, 10, 300, 22);
    edit_->Dict_ID(kChartDict);
    edit_->Button_Visible(true);
    form_->Register_Controls();
    form_->Language(T_Language::LATIN);
    form_->Start_Form(nullptr);
    edit_->Load_From_Dict();
    form_->show();
    // Handles what showing the form has queued, so that the simulated keys meet a settled form.
    platform::Application::instance().process_messages();
  }
  void TearDown() override {
    // The form goes first, while the search services, the modal host and the database session are
    // still there.
    form_.reset();
    Remove_Search_Form_Services();
    platform::Application::instance().set_modal_host(nullptr);
    Db_Test::TearDown();
  }
  platform::ScriptedModalHost host_;
  std::unique_ptr<o_preForm> form_;
  // Not owned here: the box was created with the form as its owner, so it must not be used once
  // form_ is reset.
  o_id_edit* edit_ = nullptr;
};

// The handler records what it sees and the checks follow once the tree has closed. "petty" selects
// 1-01-001-0002, one Up moves to 1-01-001-0001, and Enter puts that code in the box.
TEST_P(Tree_Search_Test, AltF5PicksACodeFromTheTree) {
  std::string first_selected, after_typing, after_down;
  bool edit_kept_focus = false;
  host_.on_form("ID_Tree_Search", [&](platform::Form& f) {
    auto& search = dynamic_cast<TID_Tree_Search&>(f);
    O_CustomIDTree& tree = *search.ID_TREE()->Tree();
    EXPECT_EQ(tree.row_count(), 10);  // fully expanded
    EXPECT_EQ(search.Title().LText(), "Account");
    first_selected = tree.Current_Node()->ID();
    // The keys are sent to the form as a whole, so the search edit must be its active control to
    // receive the typing.
    search.SEARCH_EDIT()->EDIT().set_focus();
    platform::simulate_typing(f, "petty");
    EXPECT_EQ(search.SEARCH_EDIT()->EDIT().text(), "petty");
    after_typing = tree.Current_Node()->ID();
    // after_down is filled after an Up key, so it holds the node above the one found by typing.
    platform::simulate_key(f, platform::vk::kUp);
    after_down = tree.Current_Node()->ID();
    edit_kept_focus = f.active_control() == &search.SEARCH_EDIT()->EDIT();
    platform::Bitmap shot;
    if (platform::render_control(f, shot)) shot.save_to_file(testing::Test_Output_Folder() + "/tree_search_latin.png");
    platform::simulate_key(f, platform::vk::kReturn);
    // Returning the form's own result lets the Enter key, not the script, decide how the dialog
    // ended.
    return f.modal_result();
  });
  edit_->EDIT().set_focus();
  // Without the focus in the code box, Alt+F5 would have no box to act for, so the test stops here
  // if it is elsewhere.
  ASSERT_EQ(form_->active_control(), &edit_->EDIT());
  platform::simulate_key(*form_, platform::vk::f(5), platform::Shift::ssAlt);
  // The host lists the form's name in upper case, although the handler was registered under mixed
  // case.
  EXPECT_EQ(host_.modal_forms, (std::vector<std::string>{"ID_TREE_SEARCH"}));
  EXPECT_EQ(first_selected, "1-00-000-0000");
  EXPECT_EQ(after_typing, "1-01-001-0002");
  EXPECT_EQ(after_down, "1-01-001-0001");
  EXPECT_TRUE(edit_kept_focus);
  EXPECT_EQ(edit_->AsText(), "1-01-001-0001");
}

TEST_P(Tree_Search_Test, PlusAtTheEndOfTheSearchOpensTheFolderAndDisappears) {
  host_.on_form("ID_Tree_Search", [&](platform::Form& f) {
    auto& search = dynamic_cast<TID_Tree_Search&>(f);
    O_CustomIDTree& tree = *search.ID_TREE()->Tree();
    // The tree opens expanded, so without this collapse the check on Expanded would pass even if
    // "+" did nothing.
    tree.FullCollapse();
    tree.Current_Node(tree.Find_Node("2-00-000-0000"));
    search.SEARCH_EDIT()->EDIT().set_focus();
    platform::simulate_typing(f, "+");
    EXPECT_TRUE(tree.Find_Node("2-00-000-0000")->Expanded());
    EXPECT_EQ(search.SEARCH_EDIT()->EDIT().text(), "");
    search.Language(T_Language::ARABIC);
    platform::Bitmap shot;
    if (platform::render_control(f, shot)) shot.save_to_file(testing::Test_Output_Folder() + "/tree_search_arabic.png");
    // Closes by the button without choosing, which must leave the box as it was.
    platform::simulate_click(*search.Close_Btn());
    return f.modal_result();
  });
  edit_->AsText("2-01-001-0001");
  EXPECT_EQ(Show_Fire_Tree_Search(*edit_), 0);
  EXPECT_EQ(host_.modal_forms.size(), 1u);
  EXPECT_EQ(edit_->AsText(), "2-01-001-0001");  // closed without choosing
}

// The same choice is made twice on one cell, first with validation refusing and then accepting.
// On_Valid reads refuse by reference, so flipping the variable is enough.
TEST_P(Tree_Search_Test, AGridCellThatRefusesTheCodeKeepsItsOldOne) {
  auto* grid = new Tree_Grid(form_.get());
  grid->set_parent(form_.get());
  grid->set_bounds(10, 60, 380, 150);
  O_Column* acc = grid->Add_column("ACC_ID", T_Control_Type::IS_TEXT_EDIT);
  acc->Dict_ID(kChartDict);
  acc->Single_Value(LOGIC_TRUE);
  bool refuse = true;
  acc->On_Valid = [&](O_Column&, int, T_Logic& ok) { ok = refuse ? LOGIC_FALSE : LOGIC_TRUE; };
  grid->Adjust_Grid();
  // The cell calls below use row 1, so the grid must have at least one row.
  if (grid->Row_Count() < 1) grid->Add_Empty_Row();
  // refuse is already true here, yet the assertion that follows expects the code to be stored:
  // setting the text directly is not stopped by On_Valid.
  acc->Set_AsText(1, "2-01-001-0001");
  ASSERT_EQ(acc->Get_AsText(1), "2-01-001-0001");
  host_.on_form("ID_Tree_Search", [&](platform::Form& f) {
    auto& search = dynamic_cast<TID_Tree_Search&>(f);
    EXPECT_EQ(search.Parent_Type(), T_Search_Parent_Type::spColumn);
    O_CustomIDTree& tree = *search.ID_TREE()->Tree();
    // This code differs from the cell's 2-01-001-0001, so a refused choice and an accepted one
    // leave different text.
    tree.Current_Node(tree.Find_Node("1-01-001-0001"));
    platform::simulate_click(*search.Choose_Btn());
    return f.modal_result();
  });
  // The result is 0 for the refused choice as well as the accepted one; only the cell's text tells
  // them apart.
  EXPECT_EQ(Show_Tree_Search(*acc), 0);
  EXPECT_EQ(acc->Get_AsText(1), "2-01-001-0001");
  refuse = false;
  EXPECT_EQ(Show_Tree_Search(*acc), 0);
  EXPECT_EQ(acc->Get_AsText(1), "1-01-001-0001");
  // One tree per call: the refusal did not open the form again by itself.
  EXPECT_EQ(host_.modal_forms.size(), 2u);
}

// Repeats the three tests above for each engine that All_Engines returns.
INSTANTIATE_TEST_SUITE_P(Engines, Tree_Search_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::ZYL_TEST_FILE
