// The query search form without a database: a form designed without its search grid says so each
// time the grid is wanted (and nothing breaks), and the keys of a data control placed in the form's
// `Choose_Index` container stay the control's own.

#include "controls/dict_edit.h"
#include "forms/search_form.h"
#include "forms/toolbars.h"
#include "forms_fixture.h"
#include "platform/ui/application.h"
#include "platform/ui/edits.h"
#include "platform/ui/keys.h"
#include "platform/ui/simulated_input.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

constexpr const char* kNo_Grid = "ERROR .... FORM MUST HAS SEARCH GRID....";

// A grid the form is given instead of a paged one: it only counts its loads.
class Counting_Grid : public I_Search_Grid {
 public:
  std::vector<T_Search_Column> Search_Columns() const override { return {}; }
  int Search_Col() const override { return -1; }
  T_Strings& Extra_SQL() override { return sql; }
  T_Bound_Values& Extra_Bound() override { return bound; }
  T_Result Load_Data() override {
    ++loads;
    return 0;
  }
  T_Strings sql;
  T_Bound_Values bound;
  int loads = 0;
};

using Search_Form_Parts_Test = Noticed_Test;

TEST_F(Search_Form_Parts_Test, AFormWithoutItsGridSaysSoEachTimeTheGridIsWanted) {
  auto* f = New_Form<O_Query_Search_Form>(&platform::Application::instance());
  f->session_id(Current_Session_Id());
  notices.clear();
  namespace vk = platform::vk;
  // Every road that needs the grid: asked directly, F5, typing, the move buttons' keys, choosing.
  EXPECT_EQ(f->Search_grid(), nullptr);
  EXPECT_EQ(f->Filter_By_Text(), 0);
  f->Search_Text = "10";
  f->Incremental_Search();
  std::uint16_t key = vk::kDown;
  f->key_down(key, {});
  EXPECT_EQ(key, 0);
  EXPECT_EQ(f->Choose_Element(), LOGIC_FALSE);
  EXPECT_FALSE(f->Chosen());
  EXPECT_EQ(notices, std::vector<std::string>(5, kNo_Grid));

  // A grid given to the form is its grid: nothing is said.
  Counting_Grid grid;
  f->Search_grid(&grid);
  notices.clear();
  EXPECT_EQ(f->Search_grid(), &grid);
  EXPECT_EQ(f->Filter_By_Text(), 0);
  EXPECT_EQ(grid.loads, 1);
  EXPECT_TRUE(notices.empty()) << notices.front();
}

TEST_F(Search_Form_Parts_Test, UpAndDownStayWithADataControlPlacedDirectlyInTheChooseIndex) {
  namespace vk = platform::vk;
  auto* f = New_Form<O_Query_Search_Form>(&platform::Application::instance());
  f->session_id(Current_Session_Id());
  f->set_bounds(0, 0, 400, 300);
  auto* box = new platform::CustomPanel(f);
  box->set_parent(f);
  box->set_bounds(10, 40, 300, 100);
  auto* inside = new O_EDIT(f);
  inside->set_parent(box);
  inside->set_bounds(5, 5, 120, 22);
  auto* outside = new O_EDIT(f);
  outside->set_parent(f);
  outside->set_bounds(10, 150, 120, 22);
  // Deeper than directly in the container: not its own.
  auto* inner_box = new platform::CustomPanel(f);
  inner_box->set_parent(box);
  inner_box->set_bounds(150, 5, 140, 40);
  auto* nested = new O_EDIT(f);
  nested->set_parent(inner_box);
  nested->set_bounds(5, 5, 120, 22);
  f->Choose_Index(box);
  f->show();

  // The grid is wanted (and, this form having none, the box says so) unless the key stays with the
  // active control.
  const struct {
    O_EDIT* active;
    std::uint16_t key;
    bool grid_wanted;
  } cases[] = {{inside, vk::kDown, false}, {inside, vk::kUp, false},  {outside, vk::kDown, true},
               {outside, vk::kUp, true},   {nested, vk::kDown, true}, {inside, vk::kPrior, true}};
  for (const auto& c : cases) {
    ASSERT_TRUE(f->focus_control(c.active, true));
    notices.clear();
    platform::simulate_key(*c.active, c.key);
    EXPECT_EQ(!notices.empty(), c.grid_wanted) << c.active->name() << " key " << c.key;
  }

  // Without the container every Up and Down belongs to the grid.
  f->Choose_Index(nullptr);
  ASSERT_TRUE(f->focus_control(inside, true));
  notices.clear();
  platform::simulate_key(*inside, vk::kDown);
  EXPECT_EQ(notices, std::vector<std::string>{kNo_Grid});
}

TEST_F(Search_Form_Parts_Test, BindingTheSearchFieldToADictionaryEmptiesItWithoutSearching) {
  auto* f = New_Form<O_Query_Search_Form>(&platform::Application::instance());
  f->session_id(Current_Session_Id());
  O_Bar_Edit* field = dynamic_cast<O_SForm_ToolBar*>(f->Panel())->Search_Edit();
  ASSERT_NE(field, nullptr);
  field->set_text("10");
  field->Edit_Ctrl()->set_char_case(platform::EditCharCase::ecUpperCase);
  notices.clear();
  // A search would want the grid this form lacks, and say so: binding must not search.
  f->set_search_edit_dict(" ZT_NO_SUCH_DICT ");
  EXPECT_TRUE(notices.empty()) << notices.front();
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(f->Search_Text, "");
  EXPECT_EQ(f->search_edit_dict(), "ZT_NO_SUCH_DICT");
  EXPECT_EQ(f->Search_Edit_Dict(), nullptr);
  // Not an Oracle session: what is typed keeps its case.
  EXPECT_EQ(field->Edit_Ctrl()->char_case(), platform::EditCharCase::ecNormal);
  // A change afterwards searches again.
  field->set_text("2");
  EXPECT_EQ(notices, std::vector<std::string>{kNo_Grid});
}

}  // namespace
}  // namespace zyl::test
