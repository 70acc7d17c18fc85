// Dictionary relations on the journal-voucher form: rows of S_OBJ_DEF_DETAIL_TBL tie an account to the
// cost centres and activities allowed with it. The relation service narrows a related dictionary to the
// codes related to every chosen base code; on the form the cost-centre search (F5 in the cell, with the
// line's account chosen) lists only those, and a mandatory relation refuses an unrelated code typed into
// the cell while a limiting one leaves it to the user.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dictionary/dict_lists.h"
#include "dictionary/dict_relations.h"
#include "forms/search_form.h"
#include "foundation/messages.h"
#include "grids/cell_editor.h"
#include "grids/search_grid.h"
#include "jv_form_fixture.h"
#include "ledger/gl_forms.h"
#include "ledger/gl_search_forms.h"
#include "platform/ui/edits.h"
#include "platform/ui/keys.h"
#include "platform/ui/simulated_input.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

namespace vk = platform::vk;

class JV_Relations_Test : public Ledger_Form_Test {
 protected:
  void SetUp() override {
    Ledger_Form_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Add_Account("1-01-001-0001", "0");
    Add_Account("1-01-001-0002", "0");
    Add_Account("2-01-001-0001", "1");
    for (const char* cc : {"CC1", "CC2", "CC3"})
      ASSERT_EQ(Add("CC_TABLE", {{"CC_ID", cc}, {"LNAME", std::string("Centre ") + cc}, {"DETAILED", "1"}}), 0);
    for (const char* prj : {"P5", "P6", "P7"})
      ASSERT_EQ(Add("PRJ_TABLE", {{"PRJ_ID", prj}, {"LNAME", std::string("Activity ") + prj}, {"DETAILED", "1"}}), 0);
  }

  // A relation row as the relation form writes it: "X" marks a mandatory one.
  void Relate(const std::string& base, const std::string& base_code, const std::string& related,
              const std::string& code, const std::string& level = "") {
    ASSERT_EQ(Add("S_OBJ_DEF_DETAIL_TBL", {{"COMP_ID", "001"}, {"BASE_DICT_ID", base}, {"BASE_DICT_VAL", base_code},
                                           {"DETAIL_DICT_ID", related}, {"DETAIL_DICT_VAL", code},
                                           {"OWNER", "DICT_REL"}, {"ID_LEVEL", level}}),
              0);
  }
};

// The service: marks from the company's rows; a related code stays only when related to every chosen
// base code; codes no two bases share leave the code that matches nothing; mandatory-only counts the
// "X" rows alone; an unmarked dictionary is not narrowed.
TEST_P(JV_Relations_Test, RelatedCodesAreThoseOfEveryChosenBaseCode) {
  Relate("ACC", "1-01-001-0001", "PRJ", "P5", "X");
  Relate("CC", "CC1", "PRJ", "P5");
  Relate("ACC", "1-01-001-0001", "PRJ", "P6");
  Relate("CC", "CC2", "PRJ", "P7");
  Load_Dict_Relations(session_id());
  const std::string sid = session_id();
  O_Dict* prj = get_session_dict(sid, "PRJ");
  ASSERT_NE(prj, nullptr);
  EXPECT_TRUE(get_session_dict(sid, "ACC")->has_base_relation);
  EXPECT_TRUE(prj->has_detail_relation);
  EXPECT_EQ(prj->detail_relation_base_list, (T_Strings{"ACC", "CC"}));
  EXPECT_FALSE(get_session_dict(sid, "CC")->has_detail_relation);

  struct Case {
    const char* names;
    const char* values;
    T_Logic mandatory;
    T_Strings codes;
  };
  for (const Case& c : {Case{"ACC;CC", "1-01-001-0001;CC1", LOGIC_FALSE, {"P5"}},
                        Case{"ACC", "1-01-001-0001", LOGIC_FALSE, {"P5", "P6"}},
                        Case{"ACC", "1-01-001-0001", LOGIC_TRUE, {"P5"}},
                        Case{"ACC;CC", "1-01-001-0001;CC2", LOGIC_FALSE, {"00000000000000000000"}},
                        Case{"ACC;CC;S_USER", "1-01-001-0002;;001", LOGIC_FALSE, {}},
                        Case{"PRJ", "P5", LOGIC_FALSE, {}}}) {
    T_Strings codes;
    EXPECT_EQ(Dict_Relation_Values(sid, c.names, c.values, codes, c.mandatory, "PRJ"), 0);
    EXPECT_EQ(codes, c.codes) << c.names << " = " << c.values << " mandatory " << c.mandatory;
  }
  // The condition over the related dictionary's code column, and none for a dictionary with no bases.
  std::string condition;
  Dict_Relation_Filter(sid, "A", "ACC", "1-01-001-0001", condition, LOGIC_FALSE, "PRJ");
  EXPECT_EQ(condition, "((A.PRJ_ID=\"P5\") OR (A.PRJ_ID=\"P6\"))");
  Dict_Relation_Filter(sid, "A", "ACC", "1-01-001-0001", condition, LOGIC_FALSE, "CC");
  EXPECT_EQ(condition, "");
  // Another company's rows relate nothing here.
  ASSERT_EQ(Add("S_OBJ_DEF_DETAIL_TBL", {{"COMP_ID", "002"}, {"BASE_DICT_ID", "ACC"}, {"BASE_DICT_VAL", "1-01-001-0001"},
                                         {"DETAIL_DICT_ID", "CC"}, {"DETAIL_DICT_VAL", "CC3"}, {"OWNER", "DICT_REL"}}),
            0);
  Load_Dict_Relations(sid);
  EXPECT_FALSE(get_session_dict(sid, "CC")->has_detail_relation);
}

// On the form: with the line's account chosen, F5 in its cost-centre cell lists the centres related to
// the account; a centre the mandatory relation does not name is refused when typed, one the relation
// names is taken. A limiting relation narrows the search but lets a typed code pass.
TEST_P(JV_Relations_Test, TheLinesSearchesAndCellsFollowTheAccountsRelations) {
  Register_GL_Forms();
  Install_Search_Form_Services();
  Relate("ACC", "1-01-001-0001", "CC", "CC1", "X");
  Relate("ACC", "1-01-001-0001", "CC", "CC3", "X");
  Relate("ACC", "1-01-001-0001", "PRJ", "P6");
  std::vector<std::string> listed;
  host.on_form("S_GL_CC", [&](platform::Form& form) {
    auto* s = dynamic_cast<TS_GL_CC*>(&form);
    if (!s) return platform::mrCancel;
    for (int r = 1; r <= s->Grid().Last_Visible_Record(); ++r)
      listed.push_back(Trim_Text(s->Grid().Cell_Display_Text(*s->Col("CC_ID"), r)));
    return platform::mrCancel;
  });
  // The form reloads the relation marks when it starts: the rows above were written after the session's.
  TJVR_FORM* f = Open_At_Account_Cell("01");
  ASSERT_TRUE(Type_Cell(*f, "AC_COL", 1, "1-01-001-0001")) << Last_Shown();
  O_Grid& g = f->Grid();
  g.Go_To("CC_COL", 1);
  platform::Application::instance().process_messages();
  platform::simulate_key(g, vk::f(5));
  EXPECT_EQ(listed, (std::vector<std::string>{"CC1", "CC3"}));

  shown.clear();
  EXPECT_FALSE(Type_Cell(*f, "CC_COL", 1, "CC2"));
  EXPECT_NE(Last_Shown().find(Get_Message_LText(-1106)), std::string::npos) << Last_Shown();
  EXPECT_TRUE(Type_Cell(*f, "CC_COL", 1, "CC3")) << Last_Shown();
  EXPECT_EQ(Trim_Text(f->Col("CC_COL")->Get_AsText(1)), "CC3");
  // The activity's relation is not mandatory: P7 is typed and kept.
  EXPECT_TRUE(Type_Cell(*f, "PRJ_COL", 1, "P7")) << Last_Shown();
  // Another account relates nothing: every centre is offered and taken.
  ASSERT_TRUE(Type_Cell(*f, "AC_COL", 2, "2-01-001-0001")) << Last_Shown();
  listed.clear();
  g.Go_To("CC_COL", 2);
  platform::Application::instance().process_messages();
  platform::simulate_key(g, vk::f(5));
  EXPECT_EQ(listed, (std::vector<std::string>{"CC1", "CC2", "CC3"}));
  EXPECT_TRUE(Type_Cell(*f, "CC_COL", 2, "CC2")) << Last_Shown();
  Remove_Search_Form_Services();
}

INSTANTIATE_TEST_SUITE_P(Engines, JV_Relations_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
