// The ledger's screens read right to left in Arabic exactly as they read left to right in Latin,
// checked in their pictures: the posting form's arrow buttons point from the list of types not
// chosen to the list of chosen ones in either direction, and the account form's balances grid
// reaches its edge on the side away from its scroll bar as in Latin, mirrored.

#include <string>

#include "gl_form_fixture.h"
#include "controls/list_box.h"
#include "grids/custom_grid.h"
#include "ledger/gl_ac_form.h"
#include "ledger/posting_forms.h"
#include "platform/ui/pages.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

// Where the arrow on a control of the form's picture points: "right" when its leftmost column of
// text spreads over more rows than its rightmost one (the two arms of ">"), "left" for the
// opposite, "" when it shows no text. Disabled captions are grey: anything darker than the face.
std::string Arrow(const platform::Bitmap& form, const platform::Control& button) {
  const int x0 = button.left() + 4, x1 = button.left() + button.width() - 4;
  const int y0 = button.top() + 4, y1 = button.top() + button.height() - 4;
  const auto text = [](platform::Color c) { return (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 560; };
  const auto spread = [&](int x) {
    int top = -1, bottom = -1;
    for (int y = y0; y < y1; ++y)
      if (text(form.pixel(x, y))) {
        if (top < 0) top = y;
        bottom = y;
      }
    return top < 0 ? -1 : bottom - top;
  };
  int first = -1, last = -1;
  for (int x = x0; x < x1; ++x)
    if (spread(x) >= 0) {
      if (first < 0) first = x;
      last = x;
    }
  if (first < 0) return "";
  return spread(first) > spread(last) ? "right" : spread(first) < spread(last) ? "left" : "";
}

using Mirrored_Screens_Test = GL_Form_Test;

TEST_P(Mirrored_Screens_Test, ThePostingArrowsPointFromTheTypesNotChosenToTheChosenOnes) {
  auto* f = Open<TP_GL_New_Post>("P_GL_NEW_POST");
  ASSERT_NE(f, nullptr);
  const auto button = [&](const char* name) { return dynamic_cast<platform::WinControl*>(f->find_component(name)); };
  ASSERT_NE(button("Move_One"), nullptr);
  for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    f->Language(language);
    platform::Application::instance().process_messages();
    const bool arabic = language == T_Language::ARABIC;
    // The chosen list stands where the reading ends: right in Latin, left in Arabic.
    ASSERT_EQ(f->To_List()->left() > f->From_List()->left(), !arabic);
    const std::string towards_chosen = arabic ? "left" : "right";
    const std::string towards_others = arabic ? "right" : "left";
    const std::string suffix = arabic ? "_arabic" : "_latin";
    Png(*f, "posting_form" + suffix);
    platform::Bitmap shot;
    ASSERT_TRUE(platform::render_control(*f, shot));
    EXPECT_EQ(Arrow(shot, *button("Move_One")), towards_chosen);
    EXPECT_EQ(Arrow(shot, *button("Move_All")), towards_chosen);
    EXPECT_EQ(Arrow(shot, *button("Return_One")), towards_others);
    EXPECT_EQ(Arrow(shot, *button("Return_all")), towards_others);
  }
}

TEST_P(Mirrored_Screens_Test, TheBalancesGridReachesItsEdgeInArabicAsInLatin) {
  auto* f = Open<TB_GL_AC>("GL_AC_FORM");
  ASSERT_NE(f, nullptr);
  auto* pages = dynamic_cast<platform::PageControl*>(f->find_component("DECL_PAGES"));
  ASSERT_NE(pages, nullptr);
  pages->set_active_page_index(1);
  O_Custom_Grid& grid = *f->Balances_Grid();
  // The white of the cells, from the grid's own picture: on the row of the picture that shows the
  // most of it, the first and the last white pixel.
  struct Extent {
    int first = -1, last = -1, width = 0;
  };
  const auto cells = [&](const std::string& png) {
    platform::Application::instance().process_messages();
    platform::Bitmap shot;
    EXPECT_TRUE(platform::render_control(grid, shot));
    shot.save_to_file(std::string(std::getenv("ZYL_TEST_OUTPUT") ? std::getenv("ZYL_TEST_OUTPUT") : "/tmp") + "/" +
                      png + ".png");
    Extent best;
    best.width = shot.width();
    int most = 0;
    for (int y = 0; y < shot.height(); ++y) {
      Extent e{-1, -1, shot.width()};
      int n = 0;
      for (int x = 0; x < shot.width(); ++x)
        if ((shot.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) {
          if (e.first < 0) e.first = x;
          e.last = x;
          ++n;
        }
      if (n > most) most = n, best = e;
    }
    return best;
  };
  const Extent latin = cells("gl_balances_grid_latin");
  f->Language(T_Language::ARABIC);
  const Extent arabic = cells("gl_balances_grid_arabic");
  ASSERT_EQ(latin.width, arabic.width);
  ASSERT_GE(latin.first, 0);
  // Away from the bar the cells reach the grid's edge (its one-pixel frame aside): the left in
  // Latin, the right in Arabic; at the bar they end at the same distance from it.
  EXPECT_LE(latin.first, 2);
  EXPECT_EQ(arabic.last, arabic.width - 1 - latin.first);
  EXPECT_EQ(arabic.first, latin.width - 1 - latin.last);
}

INSTANTIATE_TEST_SUITE_P(Engines, Mirrored_Screens_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
