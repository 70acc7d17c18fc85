// The code tree of a four-level chart: the user opens the tree on the first level, opens a folder
// with the keyboard and its children are read then (once); an empty folder opens to nothing; a read
// that fails leaves the folder closed and to be read again, its failure kept; a full expansion
// reads every level at once.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../database/db_fixture.h"
#include "controls/id_tree.h"
#include "database/fields.h"
#include "database/query.h"
#include "database/records.h"
#include "database/schema.h"
#include "database/system_tables.h"
#include "database/table_registry.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "platform/ui/application.h"
#include "platform/ui/graphics.h"
#include "platform/ui/keys.h"
#include "platform/ui/simulated_input.h"
#include "tests/controls/code_chart.h"
#include "tests/controls/form_double.h"
#include "tests/controls/test_output.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using testing::kChartDict;
using testing::kChartTable;

class Id_Tree_Test : public test_db::Db_Test {
 protected:
  void SetUp() override {
    Db_Test::SetUp();
    if (IsSkipped()) return;
    platform::Application::instance();
    testing::Prepare_Code_Chart(session_id());
    form_ = new testing::Test_Form(T_Form_Type::ftDE_Form);
    form_->set_bounds(0, 0, 360, 300);
    tree_ = new O_IDTree(form_);
    tree_->set_parent(form_);
    tree_->set_bounds(8, 8, 340, 280);
    form_->Set_Language(T_Language::LATIN);
    form_->Start_Form();
    form_->show();
    O_CustomIDTree& t = *tree_->Tree();
    t.session_id(session_id());
    t.Get_Arabic_Fields_Event = [](O_Flds& f) {
      f.Add_Text_Fld("ACC_ID", "");
      f.Add_Text_Fld("ANAME", "");
    };
    t.Get_Latin_Fields_Event = [](O_Flds& f) {
      f.Add_Text_Fld("ACC_ID", "");
      f.Add_Text_Fld("LNAME", "");
    };
    t.Dictionary_Id(kChartDict);
    t.Key_fld_Name("ACC_ID");
  }
  void TearDown() override {
    delete form_;
    Db_Test::TearDown();
  }
  void Add(const std::string& code, const std::string& name, int level, bool detailed) {
    testing::Add_Chart_Account(session_id(), code, name, level, detailed);
  }
  O_IDTreeNode* Node(const std::string& code) {
    return dynamic_cast<O_IDTreeNode*>(tree_->Tree()->Find_Node(code));
  }
  // The user selects a node and presses "+" on the focused tree.
  void Open_With_Keyboard(const std::string& code) {
    O_CustomIDTree& t = *tree_->Tree();
    t.Current_Node(t.Find_Node(code));
    t.set_focus();
    platform::simulate_typing(*form_, "+");
  }
  testing::Test_Form* form_ = nullptr;
  O_IDTree* tree_ = nullptr;
};

TEST_P(Id_Tree_Test, FoldersReadTheirChildrenOnceWhenFirstOpened) {
  O_CustomIDTree& t = *tree_->Tree();
  ASSERT_EQ(t.Begin_Loading(), LOGIC_TRUE);
  EXPECT_EQ(t.Level_fld_Name(), "ID_LEVEL");  // the levelled dictionary's default
  ASSERT_EQ(t.ItemCount(), 2);  // Max_Level 1: the first level only
  EXPECT_EQ(t.Current_Node(), t.Get(0));
  O_IDTreeNode* assets = Node("1-00-000-0000");
  ASSERT_NE(assets, nullptr);
  EXPECT_EQ(assets->Count(), 0);
  EXPECT_TRUE(assets->HasChildren());  // a closed folder before its children are read
  EXPECT_EQ(assets->LTexts(), (T_Strings{"1-00-000-0000", "Assets"}));

  Open_With_Keyboard("1-00-000-0000");
  ASSERT_EQ(assets->Count(), 2);
  EXPECT_TRUE(assets->Expanded());
  EXPECT_EQ(assets->Loaded(), LOGIC_TRUE);
  EXPECT_EQ(assets->GetNode(0)->ID(), "1-01-000-0000");
  EXPECT_EQ(assets->GetNode(0)->Dict_Id(), kChartDict);

  // An empty folder opens to nothing and is not read again.
  Open_With_Keyboard("1-02-000-0000");
  O_IDTreeNode* receivables = Node("1-02-000-0000");
  EXPECT_EQ(receivables->Count(), 0);
  EXPECT_EQ(receivables->Loaded(), LOGIC_TRUE);
  EXPECT_FALSE(receivables->HasChildren());
  Add("1-02-001-0000", "Customers", 3, false);
  Open_With_Keyboard("1-02-000-0000");
  EXPECT_EQ(receivables->Count(), 0);
  EXPECT_EQ(t.Last_Load_Error(), 0);
}

TEST_P(Id_Tree_Test, AFailedChildrenReadKeepsTheFolderClosedAndToBeRead) {
  O_CustomIDTree& t = *tree_->Tree();
  ASSERT_EQ(t.Begin_Loading(), LOGIC_TRUE);
  // The table disappears under the tree: the read fails.
  ASSERT_EQ(Exec_Sql(session_id(), {"DROP TABLE &" + std::string(kChartTable)}), 0);
  Open_With_Keyboard("2-00-000-0000");
  O_IDTreeNode* liabilities = Node("2-00-000-0000");
  EXPECT_NE(t.Last_Load_Error(), 0);
  EXPECT_EQ(liabilities->Loaded(), LOGIC_FALSE);
  EXPECT_FALSE(liabilities->Expanded());
  EXPECT_TRUE(liabilities->HasChildren());
  // Back again: the next opening reads.
  test_db::Forget_Table_Answers();
  ASSERT_EQ(Prepare_Table(session_id(), testing::Chart_Table(), *Get_Table_Schema(kChartTable)), 0);
  Add("2-01-000-0000", "Suppliers", 2, false);
  Open_With_Keyboard("2-00-000-0000");
  EXPECT_EQ(t.Last_Load_Error(), 0);
  EXPECT_EQ(liabilities->Count(), 1);
  EXPECT_TRUE(liabilities->Expanded());
}

TEST_P(Id_Tree_Test, FullExpansionReadsEveryLevelToMaxLevel) {
  O_CustomIDTree& t = *tree_->Tree();
  t.Max_Level(0);  // refused
  EXPECT_EQ(t.Max_Level(), 1);
  ASSERT_EQ(t.Begin_Loading(), LOGIC_TRUE);
  t.Max_Level(9);  // a loading pass ran: loads again at once
  EXPECT_EQ(t.ItemCount(), 2);
  t.Dictionary_Id(kChartDict);  // the same id: nothing cleared
  EXPECT_EQ(t.ItemCount(), 2);
  t.FullExpand();
  EXPECT_EQ(t.Incremental_Loading(), LOGIC_FALSE);
  EXPECT_EQ(t.row_count(), 10);
  EXPECT_EQ(Node("1-01-001-0002")->Parent()->ID(), "1-01-001-0000");
  EXPECT_EQ(Node("1-01-001-0002")->Detailed(), LOGIC_TRUE);
  EXPECT_FALSE(Node("1-02-000-0000")->HasChildren());
  for (const auto language : {T_Language::ARABIC, T_Language::LATIN}) {
    form_->Set_Language(language);
    tree_->Language(language);
    platform::Application::instance().process_messages();
    platform::Bitmap shot;
    ASSERT_TRUE(platform::render_control(*form_, shot));
    EXPECT_TRUE(shot.save_to_file(testing::Test_Output_Folder() + "/code_tree_" +
                                  (language == T_Language::ARABIC ? "arabic" : "latin") + ".png"));
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, Id_Tree_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::ZYL_TEST_FILE
