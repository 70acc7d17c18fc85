// A form's start starts each grid it owns (the grid then applies the user's control security).

#include "forms_fixture.h"
#include "grids/custom_grid.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

using platform::Application;

TEST_F(FormsTest, StartingAFormStartsItsGridsOnce) {
  auto* f = new Test_DE_Form(&Application::instance());
  f->Complete_Creation();
  auto* grid = new O_Custom_Grid(f);
  grid->set_name("LINES");
  grid->set_parent(f);
  int started = 0;
  grid->OnStart = [&](O_Custom_Grid& g) { started += &g == grid ? 1 : 100; };
  f->Start_Form(f);
  EXPECT_EQ(started, 1);
  f->Start_Form(f);
  EXPECT_EQ(started, 1) << "an active form does not start again";
}

}  // namespace
}  // namespace zyl::test
