/*
 * Sends keys, scroll codes, clicks and typed text to a voucher grid and checks where the cursor
 * lands, whether the grid is left and which rows remain. Each test builds its own Jv_Grid, fills
 * rows with Fill and places the cursor with Enter before any input. The fixture collects the
 * outcome: host.left gains an entry per departure, true for forwards and false for backwards, and
 * messages holds the questions asked. A reply has to be set with Answer_Messages before the key
 * that raises the question.
 */
#include <gtest/gtest.h>

#include "dictionary/ctrl_security.h"
#include "jv_grid_fixture.h"
#include "platform/ui/simulated_input.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using platform::Shift;
using platform::ShiftState;
using testing_grids::Jv_Grid;
namespace vk = platform::vk;

// Puts the cursor in the grid on a cell, as a click would.
TEST(GridNavigation, DownOnAnEmptyRowLeavesTheGridForwards) {
  Jv_Grid jv;
  jv.Fill(1, "1101", 10, 0, "");
  jv.grid->Add_Empty_Row();
  // Row 2 was just added and has no account, so Down from here counts as leaving an empty row.
  jv.Enter(jv.account, 2);
  ASSERT_EQ(jv.grid->Current_Row(), 2);
  EXPECT_EQ(jv.grid->Handle_The_Key(vk::kDown, {}), 1);
  EXPECT_EQ(jv.grid->Out(), '1');
  ASSERT_EQ(jv.host.left.size(), 1u);
  EXPECT_TRUE(jv.host.left[0]);
  EXPECT_EQ(jv.grid->Row_Count(), 2);  // no further empty row was added
}

TEST(GridNavigation, WithEditingEmptyRowsOnTheCursorMovesOnInstead) {
  Jv_Grid jv;
  jv.grid->Edit_empty_row = '1';
  jv.Fill(1, "1101", 10, 0, "");
  jv.grid->Add_Empty_Row();
  jv.Fill(3, "1201", 0, 10, "");
  // Blanking the account makes row 2 an empty row between two filled ones, so Down from row 1
  // meets it with rows still following.
  jv.account->Set_AsText(2, "");
  jv.Enter(jv.account, 1);
  jv.grid->Handle_The_Key(vk::kDown, {});
  EXPECT_EQ(jv.grid->Out(), '0');
  EXPECT_TRUE(jv.host.left.empty());
}

TEST(GridNavigation, BackwardsOutOfTheFirstCellAsksFirstWhenConfirmationIsOn) {
  Jv_Grid jv;
  jv.grid->Confirm_Exit = '1';
  jv.Fill(1, "1101", 10, 0, "");
  jv.Enter(jv.account, 1);
  jv.Answer_Messages('0');
  jv.grid->Handle_The_Key(vk::kTab, ShiftState(Shift::ssShift));
  ASSERT_EQ(jv.messages.size(), 1u);
  EXPECT_NE(jv.messages[0].find("1003"), std::string::npos);
  EXPECT_EQ(jv.grid->Out(), '0');  // refused: the cursor stays
  EXPECT_EQ(jv.grid->Current_Row(), 1);
  EXPECT_TRUE(jv.host.left.empty());
  // The same key again, now answered yes. One entry in host.left shows that the refused attempt
  // recorded no departure.
  jv.Answer_Messages('1');
  jv.grid->Handle_The_Key(vk::kTab, ShiftState(Shift::ssShift));
  ASSERT_EQ(jv.host.left.size(), 1u);
  EXPECT_FALSE(jv.host.left[0]);
}

TEST(GridNavigation, TabSkipsTheShownNameAndMovesToTheNextRowAfterTheLastCell) {
  Jv_Grid jv;
  jv.Fill(1, "1101", 10, 0, "x");
  jv.Fill(2, "1201", 0, 10, "y");
  jv.Enter(jv.account, 1);
  jv.grid->Handle_The_Key(vk::kTab, {});
  EXPECT_EQ(jv.grid->Current_Col_Id(), "DEBIT");  // the account's name is shown, never entered
  // Two steps, DEBIT to CREDIT and CREDIT to DESCR, the last cell of the row although it stands on
  // the grid's second line.
  jv.grid->Handle_The_Key(vk::kTab, {});
  jv.grid->Handle_The_Key(vk::kTab, {});
  EXPECT_EQ(jv.grid->Current_Col_Id(), "DESCR");
  jv.grid->Handle_The_Key(vk::kTab, {});
  EXPECT_EQ(jv.grid->Current_Row(), 2);
  EXPECT_EQ(jv.grid->Current_Col_Id(), "ACC_ID");
}

TEST(GridNavigation, CtrlNInsertsAndCtrlDeleteDeletesWithTheCounterRenumbered) {
  Jv_Grid jv;
  // Set before any key, because Ctrl+Delete asks first and deletes only on a yes.
  jv.Answer_Messages('1');
  for (int r = 1; r <= 3; ++r) jv.Fill(r, std::to_string(4100 + r), r, 0, "");
  jv.Enter(jv.account, 2);
  // The new row takes the cursor's place at 2 and pushes 4102 down to 3; the cursor stays on the
  // new row.
  jv.grid->Handle_The_Key('N', ShiftState(Shift::ssCtrl));
  ASSERT_EQ(jv.grid->Row_Count(), 4);
  EXPECT_EQ(jv.account->Get_AsText(2), "");
  EXPECT_EQ(jv.account->Get_AsText(3), "4102");
  EXPECT_EQ(jv.Counter_Texts(), (std::vector<std::string>{"0001", "0002", "0003", "0004"}));
  EXPECT_EQ(jv.grid->Current_Row(), 2);
  // Moves off the blank row so that 4102 is the one deleted. 4103 then rises from row 4 to row 3,
  // and the blank row 2 stays.
  jv.grid->Go_To(jv.account->ID(), 3);
  jv.grid->Handle_The_Key(vk::kDelete, ShiftState(Shift::ssCtrl));
  ASSERT_EQ(jv.grid->Row_Count(), 3);
  EXPECT_EQ(jv.account->Get_AsText(3), "4103");
  EXPECT_EQ(jv.Counter_Texts(), (std::vector<std::string>{"0001", "0002", "0003"}));
}

// Control security switches the row commands off for the user; every road to them is closed.
void deny(Jv_Grid& jv, std::string_view item) {
  // The security object is local and gone when this helper returns, so the refusal has to live on
  // in the grid. The action is listed first, then handed to the grid, and last taken over by its
  // popup menu.
  O_Form_Ctrl_Security security(static_cast<O_Secured_Grid*>(jv.grid));
  security.Ctrl_Security_List.Add_Ctrl_Action(item, SECURITY_ACTION_ON_OFF, T_Security_Action::saOff);
  security.Set_Grid_Security_Data();
  jv.grid->Take_Popup_Security();
}

TEST(GridNavigation, ASwitchedOffDeleteRowIsRefusedOnEveryRoad) {
  Jv_Grid jv;
  // With yes prepared, a delete that got as far as its question would go through, so three
  // remaining rows prove an earlier refusal.
  jv.Answer_Messages('1');
  for (int r = 1; r <= 3; ++r) jv.Fill(r, std::to_string(4100 + r), r, 0, "");
  deny(jv, "_GRID_DELETE_ROW");
  ASSERT_FALSE(jv.grid->Popup_Menu()->Get_Menu_By_Name("_GRID_DELETE_ROW")->menu_enable());
  jv.Enter(jv.account, 2);
  jv.grid->Handle_The_Key(vk::kDelete, ShiftState(Shift::ssCtrl));  // keys
  jv.grid->Handle_The_Key('Y', ShiftState(Shift::ssCtrl));
  jv.grid->Delete_Current_Row();  // the popup item's and the toolbar button's handler
  jv.grid->Delete_Row(2);         // code
  EXPECT_EQ(jv.grid->Row_Count(), 3);
  EXPECT_TRUE(jv.messages.empty());  // refused before anything was asked
  // Inserting is still allowed.
  jv.grid->Handle_The_Key('N', ShiftState(Shift::ssCtrl));
  EXPECT_EQ(jv.grid->Row_Count(), 4);
}

TEST(GridNavigation, ASwitchedOffInsertRowIsRefusedOnEveryRoad) {
  Jv_Grid jv;
  jv.Answer_Messages('1');
  for (int r = 1; r <= 3; ++r) jv.Fill(r, std::to_string(4100 + r), r, 0, "");
  deny(jv, "_GRID_INSERT_ROW");
  jv.Enter(jv.account, 2);
  jv.grid->Handle_The_Key('N', ShiftState(Shift::ssCtrl));
  jv.grid->Insert_Current_Row();
  EXPECT_EQ(jv.grid->Row_Count(), 3);
  // Deleting was not switched off, so it still works: 3 rows become 2.
  jv.grid->Handle_The_Key(vk::kDelete, ShiftState(Shift::ssCtrl));
  EXPECT_EQ(jv.grid->Row_Count(), 2);
}

TEST(GridNavigation, TheDeleteQuestionIsAnsweredNoWhenNobodyCanBeAsked) {
  Jv_Grid jv;
  // No answer is prepared here, unlike in the other deleting tests, so the question finds nobody
  // to reply and both rows stay.
  for (int r = 1; r <= 2; ++r) jv.Fill(r, std::to_string(4100 + r), r, 0, "");
  jv.Enter(jv.account, 1);
  jv.grid->Handle_The_Key(vk::kDelete, ShiftState(Shift::ssCtrl));
  EXPECT_EQ(jv.grid->Row_Count(), 2);
}

TEST(GridNavigation, ScrollArrowsMoveTheCursorAndTheThumbDoesNot) {
  Jv_Grid jv;
  for (int r = 1; r <= 3; ++r) jv.Fill(r, std::to_string(4100 + r), r, 0, "");
  jv.Enter(jv.account, 1);
  jv.grid->scroll(platform::ScrollBarKind::sbVertical, platform::ScrollCode::scLineDown, 0);
  EXPECT_EQ(jv.grid->Current_Row(), 2);
  // Both thumb codes carry position 3; a grid that followed them would put the cursor on row 3
  // instead of leaving it on 2.
  jv.grid->scroll(platform::ScrollBarKind::sbVertical, platform::ScrollCode::scTrack, 3);
  jv.grid->scroll(platform::ScrollBarKind::sbVertical, platform::ScrollCode::scPosition, 3);
  EXPECT_EQ(jv.grid->Current_Row(), 2);
}

TEST(GridNavigation, TypingInTheEditorReachesTheCellAndTheTotal) {
  Jv_Grid jv;
  jv.Fill(1, "1101", 0, 0, "");
  jv.Enter(jv.debit, 1);
  ASSERT_EQ(jv.debit->Col_Is_Focused(), '1');
  O_Cell_Editor* editor = jv.debit->Edit_Control();
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(editor->Control()->visible());
  // The editor lies over the current cell.
  EXPECT_EQ(editor->Control()->left(), jv.debit->Left);
  EXPECT_EQ(editor->Control()->top(), jv.grid->Get_data_Cell_Top(*jv.debit, 1));
  // Typed into the form, not the editor, so the text arrives only if the editor really holds the
  // focus.
  platform::simulate_typing(*jv.form, "125.5");
  // The cell has the number while the cursor is still in it. 125.5 is exact in binary, so plain
  // equality holds.
  EXPECT_EQ(jv.debit->Get_AsNum(1), 125.5L);
  // Tab takes the cursor on to CREDIT; the total and the hidden editor are checked after that
  // move.
  jv.grid->Handle_The_Key(vk::kTab, {});
  EXPECT_EQ(jv.debit->Summed_Value(), "125.50");
  EXPECT_FALSE(editor->Control()->visible());  // only the focused column shows its editor
}

TEST(GridNavigation, ClickingAHeaderMovesNothingAndACellMovesTheCursor) {
  Jv_Grid jv;
  for (int r = 1; r <= 3; ++r) jv.Fill(r, std::to_string(4100 + r), r, 0, "");
  jv.Enter(jv.account, 1);
  const int x = jv.debit->Left + 3;
  // Cell_At fills both through references; -1 is no valid result, so a value left unset would
  // show.
  int row = -1, col = -1;
  ASSERT_EQ(jv.grid->Cell_At(x, jv.grid->Geometry().Get_visible_Cell_Top(1, 3) + 2, row, col), '1');
  EXPECT_EQ(row, 3);
  EXPECT_EQ(jv.grid->get_column(col), jv.debit);
  // Same x as the cell click below, so only the height tells header from cell. It comes first,
  // while the cursor is still on row 1.
  jv.grid->Mouse_Click(x, jv.grid->Geometry().Get_Header_Top(1) + 2);
  EXPECT_EQ(jv.grid->Current_Row(), 1);
  jv.grid->Mouse_Click(x, jv.grid->Geometry().Get_visible_Cell_Top(1, 3) + 2);
  EXPECT_EQ(jv.grid->Current_Row(), 3);
  EXPECT_EQ(jv.grid->Current_Col_Id(), "DEBIT");
}

// Down from a line's amount onto the new empty line leaves the grid (its amount waits for its
// account); the cursor stays on that amount. A click on the new line's account then enters the grid
// there: refusing the entry at the amount the cursor was left on shut the grid to every click.
TEST(GridNavigation, AClickEntersTheGridAfterTheCursorWasLeftOnAKeylessLine) {
  Jv_Grid jv;
  jv.Fill(1, "1101", 10, 0, "");
  jv.Enter(jv.debit, 1);
  jv.grid->Handle_The_Key(vk::kDown, {});
  // Down added the second line itself: only row 1 was filled.
  ASSERT_EQ(jv.grid->Row_Count(), 2);
  // Focus goes to a control outside the grid, so the click below has to bring it back as well as
  // choose the cell.
  jv.before->set_focus();
  ASSERT_EQ(jv.form->active_control(), jv.before);
  const platform::Rect h = jv.grid->Header_Rect(*jv.account);
  // The header gives the column's horizontal middle, the data cell the height of row 2.
  platform::simulate_click(*jv.grid, (h.left + h.right) / 2, jv.grid->Get_data_Cell_Top(*jv.account, 2) + 4);
  EXPECT_TRUE(jv.grid->Holds_Focus(jv.form->active_control()));
  EXPECT_EQ(jv.grid->Current_Row(), 2);
  EXPECT_EQ(jv.grid->Current_Col_Id(), "ACC_ID");
  platform::simulate_typing(*jv.form, "1201");
  EXPECT_EQ(jv.account->Get_AsText(2), "1201");
}

}  // namespace
}  // namespace zyl
