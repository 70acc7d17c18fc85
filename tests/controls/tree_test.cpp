// The owner-drawn tree: indexes and visible rows, expanding and collapsing, selection with its veto,
// keys, moves and levels, the text search (top-level nodes included), language, and printing to a
// PDF file.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "controls/tree.h"
#include "foundation/text.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/graphics.h"
#include "platform/ui/keys.h"
#include "platform/ui/menus.h"
#include "platform/ui/modal_host.h"
#include "platform/ui/printer.h"
#include "platform/ui/simulated_input.h"
#include "tests/controls/test_output.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// A chart of accounts:
//   1 Assets (1)            index 1
//     11 Cash (2)           index 2
//       111 Main safe (3)   index 3
//     12 Banks (4)          index 4
//   2 Liabilities (5)       index 5
//     21 Suppliers (6)      index 6
class Tree_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Application::instance();
    frame_ = new platform::Form(nullptr);
    frame_->set_client_size(400, 300);
    tree_ = new O_Tree(frame_);
    tree_->set_parent(frame_);
    tree_->set_bounds(10, 10, 250, 250);
    tree_->Language(T_Language::LATIN);
    assets_ = Node("1", "الأصول", "Assets");
    cash_ = Node("11", "النقدية", "Cash");
    safe_ = Node("111", "الخزينة", "Main safe");
    banks_ = Node("12", "البنوك", "Banks");
    liabilities_ = Node("2", "الخصوم", "Liabilities");
    suppliers_ = Node("21", "الموردون", "Suppliers");
    tree_->Add(nullptr, assets_);
    tree_->Add(assets_, cash_);
    tree_->Add(cash_, safe_);
    tree_->Add(assets_, banks_);
    tree_->Add(nullptr, liabilities_);
    tree_->Add(liabilities_, suppliers_);
    tree_->OnChange = [this](O_TreeNode* node) { changes_.push_back(node ? node->ID() : "-"); };
  }
  O_TreeNode* Node(const std::string& id, const std::string& a, const std::string& l) {
    O_TreeNode* node = tree_->New_Node(id + " " + a, id + " " + l, id);
    return node;
  }
  void TearDown() override { delete frame_; }
  platform::Form* frame_ = nullptr;
  O_Tree* tree_ = nullptr;
  O_TreeNode *assets_, *cash_, *safe_, *banks_, *liabilities_, *suppliers_;
  std::vector<std::string> changes_;
};

TEST_F(Tree_Test, IndexesAreDepthFirstAndOnlyExpandedBranchesHaveRows) {
  EXPECT_EQ(safe_->Index(), 3);
  EXPECT_EQ(liabilities_->Index(), 5);
  EXPECT_EQ(tree_->Node_Of_Index(6), suppliers_);
  EXPECT_THROW(tree_->Node_Of_Index(7), ETreeError);
  EXPECT_EQ(tree_->row_count(), 2);  // nothing is expanded yet
  tree_->Expand_Node(assets_);
  EXPECT_EQ(tree_->row_count(), 4);
  EXPECT_EQ(tree_->GetVisibleNode(2), banks_);
  EXPECT_EQ(tree_->GetVisibleNode(3), liabilities_);
  EXPECT_EQ(assets_->GetNextChild(cash_->Index()), banks_->Index());
  EXPECT_EQ(assets_->GetPrevChild(cash_->Index()), -1);
  EXPECT_EQ(safe_->TopItem(), 1);
}

TEST_F(Tree_Test, CollapsingASubtreeCollapsesEveryNodeBelowIt) {
  safe_->Expand_Parents();
  EXPECT_TRUE(cash_->Expanded());
  EXPECT_EQ(tree_->row_count(), 5);
  tree_->Collapse_Node(assets_);
  EXPECT_EQ(tree_->row_count(), 2);
  tree_->Expand_Node(assets_);
  EXPECT_FALSE(cash_->Expanded());  // its children come back collapsed
  EXPECT_EQ(tree_->row_count(), 4);
}

TEST_F(Tree_Test, SelectingAHiddenNodeSelectsItsNearestVisibleAncestorWithEvents) {
  tree_->SelectedItem(safe_->Index());
  EXPECT_EQ(tree_->Current_Node(), assets_);
  EXPECT_EQ(changes_, std::vector<std::string>{"1"});
  tree_->Expand_Node(assets_);
  tree_->Current_Node(banks_);
  EXPECT_EQ(tree_->row(), 2);
  EXPECT_EQ(tree_->Prev_Node(), assets_);
}

TEST_F(Tree_Test, AVetoedSelectionKeepsTheOldNodeAndFiresNoChange) {
  tree_->Current_Node(liabilities_);
  changes_.clear();
  tree_->BeforeChange = [](O_TreeNode* old_node, O_TreeNode* new_node, T_Logic& ok) {
    if (new_node->ID() == "1") ok = LOGIC_FALSE;
  };
  tree_->Current_Node(assets_);
  EXPECT_EQ(tree_->Current_Node(), liabilities_);
  EXPECT_EQ(tree_->row(), 1);
  EXPECT_TRUE(changes_.empty());
}

TEST_F(Tree_Test, FindNearstMatchesTopLevelNodesTooInEitherCase) {
  EXPECT_EQ(tree_->Find_Nearst("liab"), liabilities_);  // a top-level node
  EXPECT_EQ(tree_->Find_Nearst("  SAFE "), safe_);
  EXPECT_EQ(tree_->Find_Nearst("21"), suppliers_);
  EXPECT_EQ(tree_->Find_Nearst("nothing"), nullptr);
  // From a node, the node itself is not tested.
  EXPECT_EQ(tree_->Find_Nearst_From_Node(assets_, "assets"), nullptr);
  tree_->Language(T_Language::ARABIC);
  EXPECT_EQ(tree_->Find_Nearst("الموردون"), suppliers_);
}

TEST_F(Tree_Test, DeletingTakesTheSubtreeAndALastChildLeavesItsParentCollapsed) {
  tree_->Expand_Node(liabilities_);
  tree_->Delete(suppliers_->Index());
  EXPECT_FALSE(liabilities_->Expanded());
  EXPECT_EQ(liabilities_->Count(), 0);
  tree_->Delete(assets_->Index());  // with cash, safe and banks
  EXPECT_EQ(tree_->ItemCount(), 1);
  EXPECT_EQ(liabilities_->Index(), 1);
  EXPECT_THROW(tree_->Delete(0), ETreeError);
}

TEST_F(Tree_Test, MovesAndLevelChangesKeepTheIndexesAndRefuseTheOwnSubtree) {
  tree_->Move_Node(safe_->Index(), assets_->Index(), T_AttachMode::taAddChild);  // into its own subtree
  EXPECT_EQ(assets_->Parent(), tree_->Root());
  banks_->MoveTo(suppliers_->Index(), T_AttachMode::taInsert);
  EXPECT_EQ(banks_->Parent(), liabilities_);
  EXPECT_EQ(liabilities_->GetFirstChild(), banks_->Index());
  banks_->Level(1);
  EXPECT_EQ(banks_->Parent(), tree_->Root());
  EXPECT_EQ(tree_->Get(2), banks_);  // before liabilities' next sibling: appended at the top
  EXPECT_THROW(suppliers_->Level(3), ETreeError);  // a first child cannot go down
  EXPECT_THROW(suppliers_->Level(0), ETreeError);
  EXPECT_THROW(safe_->Level(-1), ETreeError);  // no level above the root
  EXPECT_EQ(safe_->Parent(), cash_);
  std::vector<int> indexes;
  for (O_TreeNode* n : {assets_, cash_, safe_, liabilities_, suppliers_, banks_}) indexes.push_back(n->Index());
  EXPECT_EQ(indexes, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

// A moved node comes collapsed, with its whole branch, to a collapsed destination.
TEST_F(Tree_Test, AMoveToACollapsedDestinationCollapsesTheWholeBranch) {
  tree_->Add(safe_, Node("1111", "الخزينة الفرعية", "Sub safe"));
  tree_->FullExpand();
  tree_->Collapse_Node(liabilities_);
  ASSERT_EQ(tree_->row_count(), 6);
  cash_->MoveTo(liabilities_->Index(), T_AttachMode::taInsert);
  EXPECT_FALSE(cash_->Expanded());
  EXPECT_FALSE(safe_->Expanded());
  EXPECT_EQ(tree_->row_count(), 4);  // Assets, Banks, Cash, Liabilities
  tree_->Expand_Node(cash_);
  EXPECT_EQ(tree_->row_count(), 5);  // its branch comes back collapsed
}

// A whole chart in a shown tree, attached one by one outside an update under open branches, as a
// form may: attaching, expanding and collapsing stay quick and the rows stay right.
TEST_F(Tree_Test, AChartOfThousandsOfNodesLoadsAndOpensQuickly) {
  tree_->Clear();
  frame_->show();
  const auto start = std::chrono::steady_clock::now();
  int nodes = 0;
  std::vector<O_TreeNode*> tops;
  for (int a = 0; a < 4; ++a) {
    O_TreeNode* top = Node(std::to_string(a), "أ", "A");
    tree_->Add(nullptr, top);
    tops.push_back(top);
    for (int b = 0; b < 10; ++b) {
      O_TreeNode* mid = Node(std::to_string(a * 10 + b), "ب", "B");
      tree_->AddChild(top, mid);
      tree_->Expand_Node(top);
      for (int c = 0; c < 50; ++c) {
        tree_->AddChild(mid, Node(std::to_string(a * 1000 + b * 50 + c), "ج", "C"));
        tree_->Expand_Node(mid);
      }
      nodes += 51;
    }
    ++nodes;
  }
  EXPECT_EQ(tree_->Node_Of_Index(nodes)->ID(), "3499");
  EXPECT_EQ(tree_->row_count(), nodes);
  tree_->FullCollapse();
  tree_->FullExpand();
  EXPECT_EQ(tree_->row_count(), nodes);
  platform::simulate_click(*tree_, 20, 5);  // the focus comes to the tree
  tree_->Current_Node(tops[1]);
  platform::simulate_key(*tree_, platform::vk::kSubtract, {}, "-");
  EXPECT_EQ(tree_->row_count(), nodes - 510);
  platform::simulate_key(*tree_, platform::vk::kAdd, {}, "+");
  EXPECT_EQ(tree_->row_count(), nodes - 500);
  tree_->FullCollapse();
  EXPECT_EQ(tree_->row_count(), 4);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST_F(Tree_Test, KeysMoveTheSelectionAndBeepWhereTheyCannot) {
  const int beeps = platform::Application::instance().beep_count();
  Set_Beep_Handler([] { platform::Application::instance().beep(); });
  tree_->Current_Node(assets_);
  std::uint16_t key = platform::vk::kLeft;
  tree_->key_down(key, {});  // a top-level node has no parent to go to
  EXPECT_EQ(platform::Application::instance().beep_count(), beeps + 1);
  char32_t plus = U'+';
  tree_->key_press(plus);
  EXPECT_TRUE(assets_->Expanded());
  EXPECT_EQ(plus, 0);
  key = platform::vk::kRight;
  tree_->key_down(key, {});
  EXPECT_EQ(tree_->Current_Node(), cash_);
  key = platform::vk::kDown;
  tree_->key_down(key, platform::Shift::ssCtrl);
  EXPECT_EQ(tree_->Current_Node(), banks_);
  key = platform::vk::kEnd;
  tree_->key_down(key, {});
  EXPECT_EQ(tree_->Current_Node(), liabilities_);
  key = platform::vk::kMultiply;
  tree_->key_down(key, platform::Shift::ssCtrl);
  EXPECT_TRUE(cash_->Expanded());
  EXPECT_EQ(tree_->row_count(), 6);
  Set_Beep_Handler({});
}

// The vertical bar scrolls only as far as the last row showing whole at the bottom: a tree that fits
// does not move when its bar's down arrow is clicked, and a long one stops with its last row in view
// (it used to scroll until only the last row stood at the top).
TEST_F(Tree_Test, TheBarScrollsATreeOnlyUntilItsLastRowShows) {
  frame_->show();
  tree_->FullExpand();
  ASSERT_EQ(tree_->row_count(), 6);
  const int bar = tree_->width() - tree_->client_width();
  ASSERT_GT(bar, 0);
  const int arrow_x = tree_->scroll_bar_on_left() ? -bar / 2 : tree_->client_width() + bar / 2;
  const int down_y = tree_->client_height() - bar / 2;
  for (int i = 0; i < 3; ++i) platform::simulate_click(*tree_, arrow_x, down_y);
  EXPECT_EQ(tree_->top_row(), 0);
  EXPECT_EQ(tree_->GetItem(20, 2), assets_);
  // Forty more top-level nodes: the down arrow clicked until the bar stops.
  O_TreeNode* last = nullptr;
  for (int i = 0; i < 40; ++i) tree_->Add(nullptr, last = Node(std::to_string(300 + i), "ع", "Node"));
  for (int i = 0; i < 60; ++i) platform::simulate_click(*tree_, arrow_x, down_y);
  EXPECT_EQ(tree_->top_row(), tree_->row_count() - tree_->visible_row_count());
  // The lowest row drawn is the last node's.
  O_TreeNode* lowest = nullptr;
  for (int y = tree_->client_height() - 1; y >= 0 && !lowest; --y) lowest = tree_->GetItem(20, y);
  EXPECT_EQ(lowest, last);
  EXPECT_EQ(tree_->scroll_pos(platform::ScrollBarKind::sbVertical), tree_->top_row());
}

TEST_F(Tree_Test, AnEmptyTreeRefusesSelectionZero) {
  tree_->Clear();
  EXPECT_EQ(tree_->ItemCount(), 0);
  EXPECT_EQ(tree_->row_count(), 0);
  EXPECT_THROW(tree_->SelectedItem(0), ETreeError);
  std::uint16_t key = platform::vk::kDown;
  tree_->key_down(key, {});
  EXPECT_EQ(tree_->Current_Node(), nullptr);
}

TEST_F(Tree_Test, TheLanguageMirrorsTheTreeAndItsTexts) {
  const int left = tree_->left();
  tree_->Language(T_Language::ARABIC);
  EXPECT_EQ(tree_->left(), frame_->client_width() - left - tree_->width());
  EXPECT_EQ(assets_->GetText(0), "1 الأصول");
  tree_->Language(T_Language::LATIN);
  EXPECT_EQ(tree_->left(), left);
  EXPECT_EQ(assets_->GetText(0), "1 Assets");
}

TEST_F(Tree_Test, PrintsTheWholeTreeToAPdfFile) {
  const std::string path = testing::Test_Output_Folder() + "/tree_print.pdf";
  std::filesystem::remove(path);
  auto printer = platform::Printer::to_pdf_file(path, 150);
  ASSERT_TRUE(tree_->Print_Tree(*printer));
  EXPECT_TRUE(cash_->Expanded());  // printed fully expanded
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_GT(std::filesystem::file_size(path), 500u);
  tree_->Clear();
  EXPECT_FALSE(tree_->Print_Tree(*printer));  // nothing to print
}

TEST_F(Tree_Test, TheContextMenuGoesThroughThePlatformInTheTreesLanguage) {
  platform::ScriptedModalHost host;
  platform::Application::instance().set_modal_host(&host);
  // The platform shows this menu on a right click.
  ASSERT_NE(tree_->Popup_Menu(), nullptr);
  EXPECT_EQ(tree_->popup_menu(), tree_->Popup_Menu());
  tree_->Language(T_Language::ARABIC);
  host.choose_menu_item(O_CustomTree::Expand_All_Command);
  tree_->Show_Popup(5, 5);
  EXPECT_TRUE(safe_->IsVisible());
  EXPECT_TRUE(tree_->Popup_Menu()->right_to_left());
  EXPECT_EQ(tree_->Popup_Menu()->find_item(O_CustomTree::Collapse_All_Command)->caption(), "طي كلي");
  tree_->Language(T_Language::LATIN);
  host.choose_menu_item(O_CustomTree::Collapse_All_Command);
  tree_->Show_Popup(5, 5);
  EXPECT_FALSE(cash_->IsVisible());
  EXPECT_EQ(tree_->Popup_Menu()->find_item(O_CustomTree::Expand_All_Command)->caption(), "Expand All");
  EXPECT_FALSE(tree_->Popup_Menu()->right_to_left());
  EXPECT_TRUE(host.unexpected.empty());
  platform::Application::instance().set_modal_host(nullptr);
}

TEST_F(Tree_Test, ABackgroundPictureOrATransparentTreeShowsBehindTheRows) {
  frame_->set_color(platform::make_rgb(200, 0, 0));
  frame_->show();
  // Below the last row, where no node paints.
  const int x = tree_->left() + tree_->width() / 2, y = tree_->top() + tree_->height() - 20;
  auto pixel = [&] {
    platform::Bitmap shot;
    EXPECT_TRUE(platform::render_control(*frame_, shot));
    return shot.pixel(x, y);
  };
  EXPECT_EQ(pixel(), platform::resolve_color(platform::clWindow));
  platform::Bitmap green(8, 8);
  green.fill(platform::make_rgb(0, 160, 0));
  tree_->background_bitmap(&green);
  EXPECT_EQ(pixel(), platform::make_rgb(0, 160, 0));
  tree_->background_bitmap(nullptr);
  tree_->Transparent(true);
  EXPECT_EQ(pixel(), platform::make_rgb(200, 0, 0));
  tree_->Transparent(false);
  EXPECT_EQ(pixel(), platform::resolve_color(platform::clWindow));
}

// What a user sees of the glyphs: a shown tree, rows opened by a double click, and the middle
// colours of each glyph set looked for in each row of the picture.
class Tree_Look_Test : public Tree_Test {
 protected:
  // Whether any pixel of a row, as the tree shows now, has the colour.
  bool Row_Shows(int row, platform::Color colour, int from_x = 0, int to_x = 100000) {
    platform::Bitmap shot;
    EXPECT_TRUE(platform::render_control(*tree_, shot));
    const platform::Rect cell = tree_->cell_rect(0, row);
    const platform::Point o = tree_->client_origin();
    for (int y = cell.top; y < cell.bottom; ++y)
      for (int x = std::max(0, from_x); x < std::min(tree_->client_width(), to_x); ++x)
        if (shot.pixel(x + o.x, y + o.y) == colour) return true;
    return false;
  }
  void Double_Click_Row(int row) {
    const platform::Rect cell = tree_->cell_rect(0, row);
    platform::simulate_double_click(*tree_, tree_->client_width() / 2, (cell.top + cell.bottom) / 2);
  }
  void Save(const std::string& name) {
    platform::Bitmap shot;
    ASSERT_TRUE(platform::render_control(*frame_, shot));
    EXPECT_TRUE(shot.save_to_file(testing::Test_Output_Folder() + "/" + name + ".png"));
  }
  const platform::Color open_folder = platform::make_rgb(255, 232, 128);
  const platform::Color closed_folder = platform::make_rgb(224, 176, 32);
  const platform::Color page = platform::make_rgb(255, 255, 254);
  const platform::Color open_book = platform::make_rgb(160, 192, 255);
  const platform::Color closed_book = platform::make_rgb(32, 64, 160);
};

TEST_F(Tree_Look_Test, EachRowShowsTheGlyphOfItsStateInTheChosenSet) {
  frame_->show();
  Double_Click_Row(0);  // Assets opens: Cash (with a child) and Banks (a leaf) show below it
  ASSERT_EQ(tree_->row_count(), 4);
  Save("tree_folders_latin");
  struct Case {
    t_node_image_shape shape;
    platform::Color open, closed, leaf;
  };
  for (const Case& c : {Case{t_node_image_shape::isFolder, open_folder, closed_folder, page},
                        Case{t_node_image_shape::isMenu, open_book, closed_book, open_book}}) {
    SCOPED_TRACE(static_cast<int>(c.shape));
    tree_->image_shape(c.shape);
    EXPECT_TRUE(Row_Shows(0, c.open));
    EXPECT_TRUE(Row_Shows(1, c.closed));
    EXPECT_FALSE(Row_Shows(1, c.open));
    EXPECT_TRUE(Row_Shows(2, c.leaf));
  }
  Save("tree_menus_latin");
}

// A right-to-left tree whose rows run past its left edge: each expand keeps the view at the right
// end, where the rows begin; the language switch mirrors the view; the user scrolls the rest.
TEST_F(Tree_Look_Test, AWideTreeScrollsAndARightToLeftOneKeepsToItsRightEnd) {
  O_TreeNode* deep = Node("1111", "حساب فرعي باسم طويل جدا يتجاوز حافة الشجرة اليسرى بكثير",
                          "A sub-account whose long name runs far past the tree's edge");
  tree_->Add(safe_, deep);
  tree_->Language(T_Language::ARABIC);
  frame_->show();
  Double_Click_Row(0);  // Assets
  tree_->Current_Node(cash_);
  platform::simulate_key(*tree_, platform::vk::kAdd, {}, "+");
  tree_->Current_Node(safe_);
  platform::simulate_key(*tree_, platform::vk::kAdd, {}, "+");
  ASSERT_TRUE(deep->IsVisible());
  ASSERT_GT(tree_->col_offset_max(), 0);
  EXPECT_EQ(tree_->col_offset(), tree_->col_offset_max());
  EXPECT_EQ(tree_->scroll_pos(platform::ScrollBarKind::sbHorizontal), tree_->col_offset_max());
  const int half = tree_->client_width() / 2;
  EXPECT_TRUE(Row_Shows(0, open_folder, half));  // the top-level row begins at the right
  Save("tree_wide_arabic");
  tree_->Language(T_Language::LATIN);
  EXPECT_EQ(tree_->col_offset(), 0);
  EXPECT_TRUE(Row_Shows(0, open_folder, 0, half));
  Save("tree_wide_latin");
  // A click on the right part of the horizontal scroll bar pages the view to the right.
  platform::simulate_click(*tree_, tree_->client_width() - 30, tree_->client_height() + 6);
  EXPECT_GT(tree_->col_offset(), 0);
  EXPECT_FALSE(Row_Shows(0, open_folder, 0, half));
}

}  // namespace
}  // namespace zyl
