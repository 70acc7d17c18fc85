// The sample picture a report criteria form shows under its criteria: a header of column titles
// and a few sample rows, in the form's language and direction. The control is placed on a form
// as a designer would, rendered as the user sees it, and kept as PNG to be looked at.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "../controls/form_double.h"
#include "report_languages.h"
#include "../controls/test_output.h"
#include "platform/ui/application.h"
#include "platform/ui/graphics.h"
#include "platform/ui/simulated_input.h"
#include "reporting/tables/report_image.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {


std::string Output_Dir() {
  return testing::Test_Output_Folder();
}

class Report_Image_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Application::instance();
    owned_form = std::make_unique<testing::Test_Form>();
    form_ = owned_form.get();
    form_->set_client_size(600, 260);
    image = new O_Report_Image(form_);
    image->set_parent(form_);
    image->set_bounds(0, 0, 600, 260);
    // A balances report: five columns, the first two with their own widths.
    image->Table_Top(10);
    image->Table_Width(550);
    image->Column_Count(5);
    image->Cols_Width({"100", "140"});
    image->Cols_AText({"الحساب", "الاسم", "مدين", "دائن", "الرصيد"});
    image->Cols_LText({"Account", "Name", "Debit", "Credit", "Balance"});
    image->Rows_Count(7);
    image->Rows_Types({"Group", "data", " Data ", "DATA", "Total", "data", "data"});
    image->Rows_LText({"Assets", "1-01;Cash box;500;;500", "1-02;Bank;;200;-200", ";;;", ";Total;500;200;300",
                       "x", "y"});
    image->Rows_AText({"الأصول", "1-01;الصندوق;500;;500", "1-02;البنك;;200;-200", ";;;", ";الإجمالي;500;200;300",
                       "س", "ص"});
    image->Rows_Order({"1;2;3;4;5;0;0"});
    image->Ver_Lines(LOGIC_TRUE);
    image->loaded();
  }
  void TearDown() override {
    owned_form.reset();
  }
  platform::Bitmap Shot(const std::string& name) {
    form_->show();
    platform::Bitmap shot;
    EXPECT_TRUE(platform::render_control(*form_, shot));
    EXPECT_TRUE(shot.save_to_file(Output_Dir() + "/" + name));
    return shot;
  }

  testing::Report_Languages languages;
  std::unique_ptr<testing::Test_Form> owned_form;
  testing::Test_Form* form_ = nullptr;
  O_Report_Image* image = nullptr;
};

// Widths "100" and "140" for five columns on a 550-pixel table: the other three share what is
// left (100 each, the last taking the remainder), and the cells follow one another with a 2-pixel
// gap from the table's left in Latin, from its right in Arabic.
TEST_F(Report_Image_Test, ColumnWidthsAndCellsInBothDirections) {
  for (int i = 0; i < 5; ++i) EXPECT_EQ(image->Column_Width(i), (i == 1 ? 140 : 100)) << i;
  EXPECT_EQ(image->Table_Left(), 25);
  EXPECT_EQ(image->Table_Right(), 575);

  image->Language(T_Language::LATIN);
  EXPECT_EQ(image->Cell_Rect(0, 40, 19).left, 27);
  EXPECT_EQ(image->Cell_Rect(1, 40, 19).left, 129);
  EXPECT_EQ(image->Cell_Rect(1, 40, 19).right, 268);
  const platform::Bitmap latin = Shot("report_image_latin.png");

  image->Language(T_Language::ARABIC);
  // The first column stands at the table's right edge.
  EXPECT_EQ(image->Cell_Rect(0, 40, 19).right, 573);
  EXPECT_EQ(image->Cell_Rect(0, 40, 19).left, 473);
  const platform::Bitmap arabic = Shot("report_image_arabic.png");

  // The header cell of the first column is silver at the left in Latin and at the right in Arabic.
  EXPECT_EQ(latin.pixel(30, 20), platform::clSilver);
  EXPECT_EQ(arabic.pixel(570, 20), platform::clSilver);
}

// A row order line hides rows six and seven (slot 0); an order beyond the last line is refused
// and the rows keep their own order, which draws all seven.
TEST_F(Report_Image_Test, RowOrdersHideRowsAndRefuseUnknownLines) {
  image->Language(T_Language::LATIN);
  EXPECT_EQ(image->Current_Rows_Order(), -1);
  image->Current_Rows_Order(1);
  EXPECT_EQ(image->Current_Rows_Order(), -1);
  // Rows in their own order: row seven's text "y" is drawn at slot 7 (top 10 + 25 + 6 x 20).
  auto ink_in_row = [](const platform::Bitmap& shot, int slot) {
    const platform::Color background = shot.pixel(590, 255);
    const int top = 10 + 25 + 20 * (slot - 1);
    for (int y = top + 2; y < top + 17; ++y)
      for (int x = 30; x < 120; ++x)
        if (shot.pixel(x, y) != platform::clWhite && shot.pixel(x, y) != platform::clBlack &&
            shot.pixel(x, y) != background)
          return true;
    return false;
  };
  const platform::Bitmap all = Shot("report_image_all_rows.png");
  EXPECT_TRUE(ink_in_row(all, 7));
  image->Current_Rows_Order(0);
  EXPECT_EQ(image->Current_Rows_Order(), 0);
  const platform::Bitmap five = Shot("report_image_five_rows.png");
  EXPECT_TRUE(ink_in_row(five, 2));
  EXPECT_FALSE(ink_in_row(five, 6));
  EXPECT_FALSE(ink_in_row(five, 7));
}

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
