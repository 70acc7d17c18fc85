// The data-bound grid's toolbar: its buttons in order (two of them hidden), laid out from the
// leading edge of the language with no gap for hidden ones, the operations by button id, the
// read-only rule for save and delete, shortcuts, and the grid's hooks that add and show buttons.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/basic_session.h"
#include "foundation/sys_params.h"
#include "grids/data_grid.h"
#include "grids/grid_toolbar.h"
#include "jv_grid_fixture.h"
#include "platform/ui/graphics.h"
#include "platform/ui/keys.h"
#include "platform/ui/simulated_input.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using Data_Jv = testing_grids::Basic_Jv_Grid<O_Grid>;

// The ids come back in bar order, so one comparison checks order and visibility together. The
// qualified call runs O_custom_btn's own Visible, whatever O_Grid_Bar_Btn may declare under that
// name.
std::vector<std::string> Visible_Ids(const O_Grid_General_ToolBar& bar) {
  std::vector<std::string> ids;
  for (int i = 0; i < bar.Count(); ++i)
    if (const O_Grid_Bar_Btn* b = bar.Button_At(i); b->O_custom_btn::Visible()) ids.push_back(b->Id());
  return ids;
}

TEST(GridToolBar, ANewBarShowsItsButtonsInOrderAndHidesTwo) {
  Data_Jv jv;
  jv.grid->Has_Panel('1');
  O_Grid_General_ToolBar* bar = jv.grid->Grid_Bar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(jv.grid->ToolBar(), bar) << "control security reaches the same buttons";
  // Seven visible buttons, listed next, plus SYS_BTN_ADD_CTRLS and SYS_BTN_EXTRA_DATA, which are
  // hidden.
  EXPECT_EQ(bar->Count(), 9);
  EXPECT_EQ(Visible_Ids(*bar), (std::vector<std::string>{"SYS_BTN_CLEAR_FORM", "SYS_BTN_DEL_GRID_ROW",
                                                         "SYS_BTN_FIRST", "SYS_BTN_PREV", "SYS_BTN_NEXT",
                                                         "SYS_BTN_LAST", "SYS_BTN_SEARCH"}));
  // A hidden button is still found by its id; only its visibility keeps it out of the list above.
  ASSERT_NE(bar->Button(SYS_BTN_ADD_CTRLS), nullptr);
  ASSERT_NE(bar->Button(SYS_BTN_EXTRA_DATA), nullptr);
  EXPECT_EQ(bar->Button(SYS_BTN_CLEAR_FORM)->Hint().LText(), "Clear Grid");
  EXPECT_EQ(bar->Button(SYS_BTN_FIRST)->Short_Key(), "Ctrl+F7");
  // Made once; freed with "0".
  jv.grid->Has_Panel('1');
  EXPECT_EQ(jv.grid->Grid_Bar(), bar);
  // After this call the local pointer dangles, so the checks below go through the grid instead.
  jv.grid->Has_Panel('0');
  EXPECT_EQ(jv.grid->Grid_Bar(), nullptr);
  EXPECT_EQ(jv.grid->add_panel_Btn("X", "x", nullptr, "", "", "x"), nullptr) << "nothing without a bar";
}

TEST(GridToolBar, ButtonsStartAtTheLeadingEdgeOfTheLanguageWithoutGaps) {
  for (T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    Data_Jv jv(language);
    jv.grid->Has_Panel('1');
    O_Grid_General_ToolBar* bar = jv.grid->Grid_Bar();
    const platform::Rect client = bar->client_rect();
    // The buttons keep 2 pixels free above and below: a client height of 24 gives h = 20 and
    // buttons 40 wide.
    const int h = client.height() - 4;
    O_Grid_Bar_Btn* clear = bar->Button(SYS_BTN_CLEAR_FORM);
    O_Grid_Bar_Btn* del = bar->Button(SYS_BTN_DEL_GRID_ROW);
    O_Grid_Bar_Btn* search = bar->Button(SYS_BTN_SEARCH);
    O_Grid_Bar_Btn* last = bar->Button(SYS_BTN_LAST);
    EXPECT_EQ(clear->height(), h);
    EXPECT_EQ(clear->width(), 2 * h);
    EXPECT_EQ(clear->top(), client.top + 2);
    if (language == T_Language::LATIN) {
      EXPECT_EQ(clear->left(), client.left + 2);
      EXPECT_EQ(del->left(), clear->left() + clear->width());
      EXPECT_EQ(search->left(), last->left() + last->width()) << "the hidden buttons leave no gap";
    } else {
      // Arabic mirrors the bar, so right edges are measured: the first button ends 2 pixels before
      // the client's right edge, and each following one ends where its predecessor begins.
      EXPECT_EQ(clear->left() + clear->width(), client.right - 2);
      EXPECT_EQ(del->left() + del->width(), clear->left());
      EXPECT_EQ(search->left() + search->width(), last->left());
    }
    // A margin of 2 at both ends plus the seven visible buttons, each 2 * h wide; with h = 20 that
    // is 4 + 280 = 284.
    EXPECT_EQ(bar->ExactWidth(), 4 + 7 * 2 * h);
  }
}

TEST(GridToolBar, ButtonsByIdAndTheReadOnlySystem) {
  Data_Jv jv;
  jv.grid->Has_Panel('1');
  O_Grid_General_ToolBar* bar = jv.grid->Grid_Bar();
  O_Grid_Bar_Btn* save = bar->Insert_Btn("SYS_BTN_SAVE", "حفظ", nullptr, 0, "", "", "Save");
  O_Grid_Bar_Btn* cancel = bar->Insert_Btn("SYS_BTN_CANCEL", "إلغاء", nullptr, -1, "", "", "Cancel");
  EXPECT_EQ(bar->GetIndexOf(save), 0);
  EXPECT_EQ(bar->GetIndexOf(cancel), bar->Count() - 1) << "order -1 leaves it last";

  // An unknown id answers '0', the same as a button that was disabled, so the result alone does
  // not tell the two apart.
  EXPECT_EQ(bar->Status_Btn("NO_SUCH_BTN", '1'), '0');
  // The answer is the previous state: '1' because the new button was enabled, although this call
  // disables it.
  EXPECT_EQ(bar->Status_Btn("SYS_BTN_SAVE", '0'), '1');
  EXPECT_FALSE(save->Enabled());
  o_main_sys_params& params = get_session_params(jv.grid->session_id());
  params.Read_Only('1');
  EXPECT_EQ(bar->Status_Btn("SYS_BTN_SAVE", '1'), '0') << "the state before the call";
  EXPECT_FALSE(save->Enabled()) << "a read-only system never saves from the bar";
  EXPECT_EQ(bar->Status_Btn(SYS_BTN_SEARCH, '0'), '1');
  // The parameters belong to the session, not to this grid, so the flag is put back before the
  // remaining checks.
  params.Read_Only('0');

  // Cancel is the one button that stays when all are hidden.
  bar->Hide_All_Buttons();
  EXPECT_EQ(Visible_Ids(*bar), (std::vector<std::string>{"SYS_BTN_CANCEL"}));
  // Everything is shown again first, so that the two hidden buttons below can only come from the
  // list passed next.
  bar->Show_Buttons();
  // The list is separated by semicolons and its ids match in any letter case.
  bar->Hide_Buttons("sys_btn_first;SYS_BTN_LAST");
  EXPECT_FALSE(bar->Button(SYS_BTN_FIRST)->O_custom_btn::Visible());
  EXPECT_FALSE(bar->Button(SYS_BTN_LAST)->O_custom_btn::Visible());
  EXPECT_TRUE(bar->Button(SYS_BTN_PREV)->O_custom_btn::Visible());

  // The grid's own hooks reach the bar's buttons by id; being visible and being enabled are set
  // separately.
  jv.grid->set_button_visible(SYS_BTN_EXTRA_DATA, '1');
  EXPECT_TRUE(bar->Button(SYS_BTN_EXTRA_DATA)->O_custom_btn::Visible());
  jv.grid->set_button_status(SYS_BTN_EXTRA_DATA, '0');
  EXPECT_FALSE(bar->Button(SYS_BTN_EXTRA_DATA)->Enabled());
}

TEST(GridToolBar, ButtonsRunTheGridsCommandsAndShortcutsClickThem) {
  Data_Jv jv;
  jv.grid->Has_Panel('1');
  jv.Fill(1, "1101", 10, 0, "");
  jv.Fill(2, "1201", 0, 10, "");
  jv.Fill(3, "4101", 0, 1, "");
  jv.Enter(jv.account, 3);
  O_Grid_General_ToolBar* bar = jv.grid->Grid_Bar();
  // F7 without Ctrl moves one line up, from row 3 to 2; with Ctrl the same key belongs to
  // SYS_BTN_FIRST.
  ASSERT_TRUE(bar->HotKey(platform::vk::f(7), {}));  // line up
  EXPECT_EQ(jv.grid->Current_Row(), 2);
  // No button holds plain F9, so the bar reports the key as not taken.
  EXPECT_FALSE(bar->HotKey(platform::vk::f(9), {}));
  // The answer must be installed before the click, because deleting a row asks for confirmation.
  jv.Answer_Messages(LOGIC_TRUE);  // "Are You Sure ?"
  bar->Button(SYS_BTN_DEL_GRID_ROW)->Click_Button();
  EXPECT_EQ(jv.grid->Row_Count(), 2);
  // The cursor stood on row 2, so account 1201 went and 4101 moved up from row 3.
  EXPECT_EQ(jv.account->Get_AsText(2), "4101");

  int clicks = 0;
  O_Grid_Bar_Btn* own = jv.grid->Insert_panel_Btn("MY_BTN", "زر", [&] { ++clicks; }, 1, "Ctrl+F9", "", "Mine");
  ASSERT_NE(own, nullptr);
  // Positions count from 0, so order 1 makes the new button the second one.
  EXPECT_EQ(bar->GetIndexOf(own), 1);
  EXPECT_TRUE(bar->HotKey(platform::vk::f(9), platform::ShiftState(platform::Shift::ssCtrl)));
  EXPECT_EQ(clicks, 1);
  jv.grid->set_panel_Btn_visible("MY_BTN", false);
  EXPECT_FALSE(bar->HotKey(platform::vk::f(9), platform::ShiftState(platform::Shift::ssCtrl)))
      << "a hidden button takes no shortcut";
}

TEST(GridToolBar, TheGridWithItsBarRendersOffscreen) {
  Data_Jv jv(T_Language::ARABIC);
  jv.grid->Has_Panel('1');
  jv.Fill(1, "1101", 10, 0, "نقدية");
  jv.form->show();
  platform::Bitmap shot;
  // Only the drawing and the saving are checked here; nothing compares the picture's content.
  ASSERT_TRUE(platform::render_control(*jv.form, shot));
  EXPECT_TRUE(shot.save_to_file(testing_grids::output_folder() + "/grid_toolbar_ar.png"));
}

}  // namespace
}  // namespace zyl
