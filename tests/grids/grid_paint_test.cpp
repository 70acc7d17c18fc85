#include <gtest/gtest.h>

#include "jv_grid_fixture.h"
#include "platform/ui/graphics.h"
#include "platform/ui/simulated_input.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using platform::Bitmap;
using testing_grids::Jv_Grid;

TEST(GridPaint, TheTwoLineGridLaysItsColumnsOutOnTwoLines) {
  Jv_Grid jv;
  const O_Grid_Geometry& g = jv.grid->Geometry();
  EXPECT_EQ(jv.grid->Max_Lines(), 2);
  EXPECT_EQ(g.Row_Block_Height(), 36);
  // The description stands under the first line, one line lower.
  EXPECT_EQ(jv.grid->Get_data_Cell_Top(*jv.description, 1) - jv.grid->Get_data_Cell_Top(*jv.account, 1), 18);
  // The counter is fixed at the reading edge and spans the whole row block.
  EXPECT_EQ(jv.counter->Left, jv.grid->client_rect().left);
  // Line 1's last column takes what is left of the width but the last grid line.
  const int client = jv.grid->client_rect().width();
  EXPECT_EQ(jv.credit->Left + jv.credit->Width, client - jv.grid->Geometry().Line_Width);
  // The height follows the rows: header block, rows and footer block.
  EXPECT_EQ(jv.grid->client_rect().height(), g.Needed_Client_Height());
}

TEST(GridPaint, TitleAndPanelMoveTheHeadersDown) {
  Jv_Grid jv;
  jv.grid->show_title('1');
  jv.grid->Has_Panel('1');
  EXPECT_EQ(jv.grid->Get_Header_Top(*jv.account) - jv.grid->client_rect().top, 47);
}

TEST(GridPaint, ARightToLeftGridMirrorsItsColumnsAndKeepsItsRightEdge) {
  Jv_Grid jv(T_Language::ARABIC);
  ASSERT_TRUE(jv.grid->right2left());
  const platform::Rect client = jv.grid->client_rect();
  EXPECT_EQ(jv.counter->Left + jv.counter->Width, client.right);
  EXPECT_LT(jv.credit->Left, jv.debit->Left);
  const int right = jv.grid->left() + jv.grid->width();
  jv.grid->Set_adjust_Width(jv.grid->width() - 40);
  EXPECT_EQ(jv.grid->left() + jv.grid->width(), right);
}

TEST(GridPaint, OnlyTheShownRowsArePainted) {
  Jv_Grid jv;
  for (int r = 1; r <= 2000; ++r) jv.grid->Add_Empty_Row();
  Bitmap bmp(jv.grid->width(), jv.grid->height());
  jv.grid->Paint_Grid(bmp.canvas());
  int shown_columns = 0;
  for (O_Column* c : jv.grid->Cols().Items())
    if (!c->Hidden()) ++shown_columns;
  EXPECT_EQ(jv.grid->Last_Painted_Cells(), shown_columns * jv.grid->Height_In_Rows());
}

TEST(GridPaint, AnArabicVoucherGridRendersToAPicture) {
  Jv_Grid jv(T_Language::ARABIC);
  jv.grid->Caption().Assign("سطور القيد", "Voucher lines");
  jv.grid->show_title('1');
  jv.Fill(1, "1101", 1500, 0, "إيداع نقدي");
  jv.Fill(2, "1201", 250.75, 0, "تحويل بنكي");
  jv.Fill(3, "4101", 0, 1750.75, "مبيعات الشهر");
  jv.grid->Add_Empty_Row();
  jv.form->show();
  jv.grid->set_focus();
  jv.grid->Go_To(jv.debit->ID(), 2);
  Bitmap shot;
  ASSERT_TRUE(platform::render_control(*jv.form, shot));
  EXPECT_TRUE(shot.save_to_file(testing_grids::output_folder() + "/jv_grid_arabic.png"));
  // The footer's debit total sits under the debit column, drawn by the grid itself.
  EXPECT_EQ(jv.debit->Summed_Value(), "1750.75");
  EXPECT_EQ(jv.credit->Summed_Value(), "1750.75");
  Jv_Grid latin;
  latin.Fill(1, "1101", 1500, 0, "Cash deposit");
  latin.Fill(2, "4101", 0, 1500, "Sales");
  latin.form->show();
  Bitmap shot2;
  ASSERT_TRUE(platform::render_control(*latin.form, shot2));
  EXPECT_TRUE(shot2.save_to_file(testing_grids::output_folder() + "/jv_grid_latin.png"));
}

}  // namespace
}  // namespace zyl
