// The display boxes: the modes they take, and how the text, number and date variants write their
// value.

#include <gtest/gtest.h>

#include <string>

#include "controls/display_edit.h"
#include "foundation/globals.h"
#include "platform/ui/application.h"
#include "tests/controls/form_double.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using testing::Test_Form;

// Puts one box of each variant on a Latin form. The tests need no database, and switching the
// form's language reaches the boxes already placed on it.
class Display_Edit_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Application::instance();
    form_ = new Test_Form(T_Form_Type::ftDE_Form);
    text_ = Place(new O_Display_Text_Edit(form_), "NAME", 10);
    num_ = Place(new O_Display_Num_Edit(form_), "BALANCE", 40);
    date_ = Place(new O_Display_Date_Edit(form_), "LAST_DATE", 70);
    num_->Decimals(2);
    form_->Set_Language(T_Language::LATIN);
    form_->Start_Form();
  }
  template <class T>
  T* Place(T* c, const std::string& id, int top) {
    c->ID(id);
    c->set_parent(form_);
    c->set_bounds(10, top, 200, 20);
    c->Edit_Width(120);
    return c;
  }
  void TearDown() override { delete form_; }
  Test_Form* form_ = nullptr;
  O_Display_Text_Edit* text_ = nullptr;
  O_Display_Num_Edit* num_ = nullptr;
  O_Display_Date_Edit* date_ = nullptr;
};

TEST_F(Display_Edit_Test, ADisplayBoxTakesOnlyTheDisplayedAndHiddenModes) {
  EXPECT_EQ(num_->Ctrl_Mode(), T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
  // A refused mode is ignored silently: the box keeps its previous mode.
  num_->Ctrl_Mode(T_Control_Mode::CONTROL_IS_EDITED);
  EXPECT_EQ(num_->Ctrl_Mode(), T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
  num_->Ctrl_Mode(T_Control_Mode::CONTROL_IS_HIDDEN);
  EXPECT_EQ(num_->Ctrl_Mode(), T_Control_Mode::CONTROL_IS_HIDDEN);
}

TEST_F(Display_Edit_Test, EachVariantWritesItsValue) {
  text_->AText("النقدية");
  text_->LText("Cash");
  EXPECT_EQ(text_->Shown_Text(), "Cash");
  num_->AsNum(-1234.5L);
  // Two decimals pad -1234.5 to -1234.50, and no thousand separators are added.
  EXPECT_EQ(num_->Shown_Text(), "-1234.50");
  date_->AsDate("2026-12-14");
  // The date is set as year-month-day and shown as day-month-year.
  EXPECT_EQ(date_->Shown_Text(), "14-12-2026");
  form_->Set_Language(T_Language::ARABIC);
  EXPECT_EQ(text_->Shown_Text(), "النقدية");
}

// The box is 120 wide. In Latin it ends at the right edge, so its left is the client width less
// 120; in Arabic it starts at 0, so its right is 120.
TEST_F(Display_Edit_Test, TheBoxStandsOnTheEditSideOfTheReadingDirection) {
  EXPECT_EQ(num_->Box_Left(), num_->client_width() - 120);
  form_->Set_Language(T_Language::ARABIC);
  EXPECT_EQ(num_->Box_Rect().right, 120);
}

TEST_F(Display_Edit_Test, ADateInAHijriSystemIsShownInTheHijriCalendar) {
  // The date system is global to the program, so it is put back for later tests. The check in
  // between is an EXPECT, which does not return early and skip that.
  const T_Date_Type keep = O_Main_Data().Date_Type;
  O_Main_Data().Date_Type = T_Date_Type::HEJRY;
  date_->Date_Type_Original(LOGIC_TRUE);
  EXPECT_EQ(date_->Date_Type(), T_Date_Type::HEJRY);
  O_Main_Data().Date_Type = keep;
}

}  // namespace
}  // namespace zyl
