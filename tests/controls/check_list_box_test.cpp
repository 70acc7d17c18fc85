// The check list box: a user ticks rows with the keyboard and the mouse, the form reads the ticked
// rows as a record of logic fields and ticks them again from one; a language switch, an insert or
// a delete keeps each row's tick with its row.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/check_list_box.h"
#include "database/fields.h"
#include "platform/ui/application.h"
#include "platform/ui/graphics.h"
#include "platform/ui/keys.h"
#include "platform/ui/simulated_input.h"
#include "tests/controls/form_double.h"
#include "tests/controls/test_output.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using testing::Test_Form;
using Lines = std::vector<std::string>;

class Check_List_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Application::instance();
    form_ = new Test_Form(T_Form_Type::ftDE_Form);
    form_->set_bounds(0, 0, 260, 160);
    list_ = new O_check_ListBox(form_);
    list_->set_name("LAYOUTS");
    list_->ID("LAYOUTS");
    list_->set_parent(form_);
    list_->set_bounds(10, 10, 220, 120);
    form_->Set_Language(T_Language::LATIN);
    form_->Start_Form();
    list_->Add_Item("قيد", "Journal", "JV");
    list_->Add_Item("قبض", "Receipt", "RV");
    list_->Add_Item("صرف", "Payment", "PV");
    list_->Add_Item("عكس", "Reversal", "RJ");
  }
  void TearDown() override { delete form_; }
  std::vector<bool> Ticks() const {
    std::vector<bool> t;
    for (int i = 0; i < list_->Items_Count(); ++i) t.push_back(list_->get_checked(i));
    return t;
  }
  Test_Form* form_ = nullptr;
  O_check_ListBox* list_ = nullptr;
};

// The user ticks rows: Space on the current row, and a click on a row's check box.
TEST_F(Check_List_Test, TheUsersTicksRoundTripThroughARecord) {
  form_->show();
  platform::Application::instance().process_messages();
  auto& inner = *list_->ListBox();
  inner.set_focus();
  list_->Selected_Item(1);
  platform::simulate_key(*form_, platform::vk::kSpace, {}, " ");
  const int h = inner.item_height();
  // The check box sits at the row's leading edge (left in a Latin form).
  platform::simulate_click(inner, 10, 3 * h + h / 2);
  platform::Application::instance().process_messages();
  EXPECT_EQ(Ticks(), (std::vector<bool>{false, true, false, true}));
  EXPECT_EQ(list_->select_count(), 2);

  O_Flds record;
  record.Add_Text_Fld("STALE", "x");  // the record is emptied first
  list_->fill_flds_from_check_list(record);
  ASSERT_EQ(record.count(), 4);
  EXPECT_EQ(record.Get(0)->Name(), "JV");
  EXPECT_EQ(record.Get(1)->AsText(), "1");
  EXPECT_EQ(record.Get(3)->Name(), "RJ");
  EXPECT_EQ(record.Get(3)->AsText(), "1");

  list_->clear_checked();
  EXPECT_EQ(list_->select_count(), 0);
  list_->set_checked(0, true);  // a row without a field keeps its state
  O_Flds partial;
  partial.Add_Logic_Fld(" rv ", LOGIC_TRUE);  // case and blanks do not matter
  partial.Add_Logic_Fld("RJ", LOGIC_TRUE);
  partial.Add_Logic_Fld("XX", LOGIC_TRUE);  // no row: skipped
  list_->fill_check_list_from_flds(partial);
  EXPECT_EQ(Ticks(), (std::vector<bool>{true, true, false, true}));
  list_->fill_check_list_from_flds(record);
  EXPECT_EQ(Ticks(), (std::vector<bool>{false, true, false, true}));
}

TEST_F(Check_List_Test, TicksStayWithTheirRowsThroughLanguageInsertAndDelete) {
  list_->set_checked(1, true);
  list_->set_checked(3, true);
  list_->Selected_Item(2);
  form_->Set_Language(T_Language::ARABIC);
  EXPECT_EQ(list_->ListBox()->items(), (Lines{"قيد", "قبض", "صرف", "عكس"}));
  EXPECT_EQ(Ticks(), (std::vector<bool>{false, true, false, true}));
  EXPECT_EQ(list_->Selected_Item(), 2);

  EXPECT_EQ(list_->insert_Item(1, "تسوية", "Adjustment", "AJ"), 1);
  EXPECT_EQ(Ticks(), (std::vector<bool>{false, false, true, false, true}));
  list_->Delete_Item(2);  // the ticked Receipt row: the rows below move up with their ticks
  EXPECT_EQ(list_->Items_Buffer(), (Lines{"JV", "AJ", "PV", "RJ"}));
  EXPECT_EQ(Ticks(), (std::vector<bool>{false, false, false, true}));
  EXPECT_FALSE(list_->get_checked(4));
  EXPECT_EQ(list_->Insert_Empty_Item(99), 4);  // beyond the count: appended
  EXPECT_EQ(list_->Add_Item("قيد", "Journal", "JV"), 6);  // no duplicate check
  EXPECT_TRUE(list_->remove_value(T_Language::LATIN, "rj"));
  EXPECT_EQ(Ticks(), (std::vector<bool>{false, false, false, false, false}));
}

TEST_F(Check_List_Test, TheSelectedRowIsTheValueAndInitClearsTheTicks) {
  int changes = 0;
  list_->OnChangeValue = [&](O_Control&) { ++changes; };
  list_->Selected_Item(2);
  EXPECT_EQ(list_->AsText(), "PV");
  EXPECT_EQ(changes, 1);
  list_->AsText("RV");
  EXPECT_EQ(list_->Selected_Item(), 1);
  list_->AsText("ZZ");  // no row stores it: the selection stays
  EXPECT_EQ(list_->Selected_Item(), 1);
  list_->check_all();
  EXPECT_EQ(list_->select_count(), 4);
  list_->Init_Data();
  EXPECT_EQ(list_->select_count(), 0);
  EXPECT_EQ(list_->Selected_Item(), 0);
}

TEST_F(Check_List_Test, RendersInBothLanguages) {
  list_->set_checked(0, true);
  list_->set_checked(2, true);
  form_->show();
  for (const auto language : {T_Language::ARABIC, T_Language::LATIN}) {
    form_->Set_Language(language);
    platform::Application::instance().process_messages();
    platform::Bitmap shot;
    ASSERT_TRUE(platform::render_control(*form_, shot));
    EXPECT_TRUE(shot.save_to_file(testing::Test_Output_Folder() + "/check_list_" +
                                  (language == T_Language::ARABIC ? "arabic" : "latin") + ".png"));
  }
}

}  // namespace
}  // namespace zyl::ZYL_TEST_FILE
