// Search look-ups: the conditions handed to the search grid, when a search may open, and the
// message when no search form exists.

#include "controls/search_lookup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/pre_edit.h"
#include "database/fields.h"
#include "dictionary/dict_entry.h"
#include "foundation/message_box.h"
#include "platform/ui/application.h"
#include "tests/controls/form_double.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

class Search_Lookup_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Application::instance();
    form_ = new testing::Test_Form(T_Form_Type::ftDE_Form);
    edit_ = new O_PreEDIT(form_);
    edit_->set_parent(form_);
    dict_ = New_Dict({.Id = "ZT_SRCH", .Format = {.Separator = "-", .Levels = {1, 2, 3}}, .Fld_Names = "ACC_ID"});
    edit_->Dictionary(dict_.get());
    Set_Message_Dialog([this](T_Language, const std::string& text, const std::string&, T_Msg_Dlg_Kind) {
      shown_.push_back(text);
      return LOGIC_TRUE;
    });
  }
  void TearDown() override {
    edit_->Dictionary(nullptr);
    delete form_;
    Set_Search_Form_Opener({});
    Set_Message_Dialog({});
  }
  testing::Test_Form* form_ = nullptr;
  O_PreEDIT* edit_ = nullptr;
  std::unique_ptr<O_Dict> dict_;
  std::vector<std::string> shown_;
};

TEST_F(Search_Lookup_Test, ConditionLinesJoinWhatIsThere) {
  // Detailed codes only, with no table letter: alias A.
  edit_->F_Search_Where_Detailed = LOGIC_TRUE;
  T_Strings lines;
  Add_Search_Where_Lines(*edit_, lines);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("((A.DETAILED = \"1\") OR (A.DETAILED IS NULL) OR (A.DETAILED = \"\"))"),
            std::string::npos);
  // The control's own SQL after it takes "And "; alone it takes nothing.
  edit_->F_SQL_Where = "A.X = 1";
  edit_->F_SQL_Where_Filter = {"A.Y = 2"};
  lines.clear();
  Add_Search_Where_Lines(*edit_, lines);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], "And A.X = 1");
  EXPECT_EQ(lines[2], "And");
  EXPECT_EQ(lines[3], "A.Y = 2");
  edit_->F_Search_Where_Detailed = LOGIC_FALSE;
  edit_->F_Table_Letter = "B";
  edit_->F_search_not_held = LOGIC_TRUE;
  edit_->F_SQL_Where_Filter.clear();
  lines.clear();
  Add_Search_Where_Lines(*edit_, lines);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("((B.HELD < \"1\")OR (B.HELD is NULL))"), std::string::npos);
  edit_->Dictionary(nullptr);
  lines.clear();
  Add_Search_Where_Lines(*edit_, lines);
  EXPECT_EQ(lines, (T_Strings{"A.X = 1"}));
}

TEST_F(Search_Lookup_Test, ASearchOpensOnlyWhenAllowedAndSaysSoWhenThereIsNone) {
  int opened = 0;
  T_Search_Request seen;
  Set_Search_Form_Opener([&](T_Search_Request& r) {
    ++opened;
    seen = r;
    return Err_No_Search;
  });
  edit_->F_Search_Hidden_Ctrls = "LNAME;NO_SUCH";
  EXPECT_EQ(Fire_Search_Form(*edit_, T_Search_Parent_Type::spControl), Err_No_Search);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(seen.hidden_ctrls, "LNAME;NO_SUCH");
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_NE(shown_[0].find("No Search"), std::string::npos);
  EXPECT_EQ(shown_[0].find("1121"), std::string::npos);  // a notice without a number

  // A displayed control of a format that is not segmented opens nothing; a refusing pre-validation neither.
  edit_->Ctrl_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED);
  Fire_Search_Form(*edit_, T_Search_Parent_Type::spControl);
  EXPECT_EQ(opened, 1);
  edit_->Ctrl_Mode(T_Control_Mode::CONTROL_IS_EDITED);
  edit_->OnPreValidate = [](O_Control&, T_Logic& ok) { ok = LOGIC_FALSE; };
  Fire_Search_Form(*edit_, T_Search_Parent_Type::spControl);
  EXPECT_EQ(opened, 1);
}

TEST_F(Search_Lookup_Test, TheQueryFilterHandlerSetsTheControlsSql) {
  edit_->F_SQL_Where = "stale";
  edit_->F_Search_Query_Filter_Event = [](O_CustomControl& c, O_Flds&) { c.F_SQL_Where_Filter.push_back("A.Z = 3"); };
  O_Flds record;
  DoSearch_Query_Filter_Event(*edit_, record);
  EXPECT_EQ(edit_->F_SQL_Where, "");
  EXPECT_EQ(edit_->F_SQL_Where_Filter, (T_Strings{"A.Z = 3"}));
  edit_->F_Search_ID = "MY_SEARCH";
  EXPECT_EQ(Search_Id_Of(*edit_), "MY_SEARCH");
}

TEST_F(Search_Lookup_Test, NamedSelectedAndTreeSearchesReachTheOpener) {
  std::vector<T_Search_Request> seen;
  Set_Search_Form_Opener([&](T_Search_Request& r) {
    seen.push_back(r);
    return 0;
  });
  edit_->F_Search_ID = "DESIGNED";
  Fire_selected_Search_Form(*edit_, "PICKED");
  Fire_Column_Search_Form(*edit_, "COLS");
  ASSERT_EQ(seen.size(), 2u);
  // Only the named form; a window-based control searches as a control.
  EXPECT_TRUE(seen[0].only_named);
  EXPECT_EQ(seen[0].search_name, "PICKED");
  EXPECT_EQ(seen[0].search_id, "");
  EXPECT_EQ(seen[0].parent_type, T_Search_Parent_Type::spControl);
  EXPECT_FALSE(seen[1].only_named);
  EXPECT_EQ(seen[1].search_id, "DESIGNED");
  EXPECT_EQ(seen[1].parent_type, T_Search_Parent_Type::spColumn);

  // A levelled code without a code tree still finds its code through the search form; with the tree
  // installed the tree opens; a code of one level has no tree search.
  seen.clear();
  EXPECT_EQ(Show_Fire_Tree_Search(*edit_), 0);
  EXPECT_EQ(seen.size(), 1u);
  int trees = 0;
  Set_Tree_Search_Opener([&](O_CustomControl&) {
    ++trees;
    return 0;
  });
  Show_Fire_Tree_Search(*edit_);
  EXPECT_EQ(trees, 1);
  EXPECT_EQ(seen.size(), 1u);
  auto flat = New_Dict({.Id = "ZT_FLAT", .Format = {.Length = 4}, .Fld_Names = "ACC_ID"});
  edit_->Dictionary(flat.get());
  Show_Fire_Tree_Search(*edit_);
  EXPECT_EQ(trees, 1);
  EXPECT_EQ(seen.size(), 1u);
  Set_Tree_Search_Opener({});
  edit_->Dictionary(dict_.get());
}

}  // namespace
}  // namespace zyl
