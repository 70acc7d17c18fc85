// The bilingual combo box: its item lists, the value it stores for a choice and the choice it shows
// for a value, and its items from a list dictionary.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/combo_box.h"
#include "foundation/captions.h"
#include "foundation/sys_params.h"
#include "database/fields.h"
#include "platform/ui/application.h"
#include "platform/ui/keys.h"
#include "platform/ui/simulated_input.h"
#include "tests/controls/form_double.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using testing::Test_Form;
using Lines = std::vector<std::string>;

class Combo_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Application::instance();
    form_ = new Test_Form(T_Form_Type::ftDE_Form);
    combo_ = new O_ComboBox(form_);
    combo_->set_name("GROUP");
    combo_->ID("GROUP");
    combo_->set_parent(form_);
    combo_->set_bounds(10, 10, 240, 22);
    combo_->Put_Caption_Width(80);
    combo_->Add_Item("0", "0", "الأصول", "Assets");
    combo_->Add_Item("1", "1", "الخصوم", "Liabilities");
    combo_->Add_Item("2", "2", "الإيرادات", "Revenue");
    combo_->OnChangeValue = [this](O_Control&) { ++changes_; };
    form_->Set_Language(T_Language::LATIN);
    form_->Start_Form();
    changes_ = 0;
  }
  void TearDown() override { delete form_; }
  Test_Form* form_ = nullptr;
  O_ComboBox* combo_ = nullptr;
  int changes_ = 0;
};

TEST_F(Combo_Test, AStoredValueChoosesItsItemAndAChoiceStoresItsValue) {
  combo_->AsText("2");
  EXPECT_EQ(combo_->Selected_Item(), 2);
  EXPECT_EQ(combo_->text_caption(), "Revenue");
  EXPECT_EQ(changes_, 0);  // showing a loaded value is no change of the user's
  combo_->Selected_Item(1);
  EXPECT_EQ(combo_->AsText(), "1");
  EXPECT_EQ(combo_->AText(), "1");
  EXPECT_EQ(changes_, 1);
  combo_->Selected_Item(1);  // the current item again
  combo_->Selected_Item(3);  // not below the count
  EXPECT_EQ(changes_, 1);
  EXPECT_EQ(combo_->Selected_Item(), 1);
}

TEST_F(Combo_Test, AValueNoItemStoresIsKeptAndNothingIsShownChosen) {
  combo_->AsText("1");
  combo_->AsText("9");
  EXPECT_EQ(combo_->Selected_Item(), -1);
  EXPECT_EQ(combo_->AsText(), "9");
  EXPECT_EQ(combo_->text_caption(), "");
  // What the form saves is the value it read, not the item that was on screen before.
  EXPECT_EQ(combo_->LText(), "9");
  EXPECT_EQ(changes_, 0);
}

TEST_F(Combo_Test, TheShownValueIsComparedExactlyButGetValueIndexIgnoresCaseAndBlanks) {
  combo_->Add_Item("ab", "AB", "أب", "Ab");
  EXPECT_EQ(combo_->Get_Value_Index(T_Language::LATIN, "  ab "), 3);
  EXPECT_EQ(combo_->Get_Value_Index(T_Language::ARABIC, "AB"), 3);
  EXPECT_EQ(combo_->Get_Value_Index(T_Language::LATIN, "zz"), -1);
  combo_->AsText("ab");
  EXPECT_EQ(combo_->Selected_Item(), -1);
  combo_->AsText("AB");
  EXPECT_EQ(combo_->Selected_Item(), 3);
}

TEST_F(Combo_Test, TwoValuesPerLanguageOrOneFieldForBoth) {
  combo_->Items_Buffer_Arabic({"A0", "A1", "A2"});
  combo_->Selected_Item(2);
  EXPECT_EQ(combo_->AText(), "A2");
  EXPECT_EQ(combo_->LText(), "2");
  combo_->Fld_Name_Arab("GRP");
  combo_->Fld_Name_Latin("GRP");
  EXPECT_TRUE(combo_->Single_Field());
  combo_->Selected_Item(1);
  EXPECT_EQ(combo_->AText(), "1");
  EXPECT_EQ(combo_->LText(), "1");
}

TEST_F(Combo_Test, ResourceListsAreFittedToTheCountAndCountZeroEmptiesEverything) {
  combo_->Items_Count(4);
  combo_->Items_Latin({"a", "b"});
  EXPECT_EQ(combo_->Items_Latin(), (Lines{"a", "b", "", ""}));
  combo_->Items_Arabic({"1", "2", "3", "4", "5", "6"});
  EXPECT_EQ(combo_->Items_Arabic(), (Lines{"1", "2", "3", "4"}));
  EXPECT_EQ(combo_->Items_Buffer_Latin().size(), 4u);
  EXPECT_EQ(combo_->Caption_Id_Items().size(), 4u);
  EXPECT_EQ(combo_->Combo()->items(), (Lines{"a", "b", "", ""}));
  combo_->Items_Count(0);
  EXPECT_EQ(combo_->Items_Count(), 0);
  EXPECT_TRUE(combo_->Items_Arabic().empty());
  EXPECT_TRUE(combo_->Combo()->items().empty());
  EXPECT_EQ(combo_->Selected_Item(), -1);
}

TEST_F(Combo_Test, InsertingKeepsTheChosenItemAndDeletingMovesLaterItemsUp) {
  combo_->Selected_Item(1);
  combo_->Insert_Item(9, "9", "9", "تسعة", "Nine");  // beyond the count: appended
  EXPECT_EQ(combo_->get_items_ltext(3), "Nine");
  EXPECT_EQ(combo_->Selected_Item(), 1);
  combo_->Insert_Item(0, "x", "x", "س", "Ex");
  EXPECT_EQ(combo_->Selected_Item(), 2);
  EXPECT_EQ(combo_->text_caption(), "Liabilities");  // the item of the value held, where it moved
  combo_->Delete_Item(7);
  EXPECT_EQ(combo_->Items_Count(), 5);
  combo_->Delete_By_Refrence("X");
  EXPECT_EQ(combo_->Items_Latin(), (Lines{"Assets", "Liabilities", "Revenue", "Nine"}));
  EXPECT_EQ(combo_->get_buffer_ltext(7), "");
}

TEST_F(Combo_Test, TheLanguageKeepsTheChoiceAndShowsTheOtherTexts) {
  combo_->Selected_Item(2);
  form_->Set_Language(T_Language::ARABIC);
  EXPECT_EQ(combo_->Combo()->items(), (Lines{"الأصول", "الخصوم", "الإيرادات"}));
  EXPECT_EQ(combo_->Selected_Item(), 2);
  EXPECT_EQ(combo_->text_caption(), "الإيرادات");
}

TEST_F(Combo_Test, TheModeEnablesDisablesOrHidesTheList) {
  combo_->Ctrl_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED);
  EXPECT_FALSE(combo_->Combo()->enabled());
  combo_->Ctrl_Mode(T_Control_Mode::CONTROL_IS_EDITED);
  EXPECT_TRUE(combo_->Combo()->enabled());
  combo_->Ctrl_Mode(T_Control_Mode::CONTROL_IS_HIDDEN);
  EXPECT_FALSE(combo_->Combo()->visible());
}

// The arrows pressed in the shown combo move the choice, and the value with it, unless the combo
// keeps its choice from them (then only the opened list takes them).
TEST_F(Combo_Test, ArrowKeysCanBeKeptFromChangingTheChoice) {
  form_->show();
  platform::Application::instance().process_messages();
  combo_->AsText("0");
  ASSERT_TRUE(form_->focus_control(combo_->Combo(), true));
  platform::simulate_key(*form_, platform::vk::kDown);
  EXPECT_EQ(combo_->Combo()->item_index(), 1);
  EXPECT_EQ(combo_->AsText(), "1");
  EXPECT_EQ(changes_, 1);

  combo_->Disable_Selected_Keys(LOGIC_TRUE);
  platform::simulate_key(*form_, platform::vk::kDown);
  platform::simulate_key(*form_, platform::vk::kUp);
  EXPECT_EQ(combo_->Combo()->item_index(), 1);
  EXPECT_EQ(combo_->AsText(), "1");
  EXPECT_EQ(changes_, 1);
  // Alt+Down is the list's own key to open it, which stays.
  platform::simulate_key(*form_, platform::vk::kDown, platform::Shift::ssAlt);
  EXPECT_TRUE(combo_->Combo()->dropped_down());
  combo_->Combo()->set_dropped_down(false);
}

// What the combo shows is the value it holds: a cleared value shows no item (or the item that stores
// the empty value), and items added after a load leave the loaded value and its item shown.
TEST_F(Combo_Test, TheShownItemIsTheHeldValueAfterClearingAndAddingItems) {
  form_->show();
  combo_->AsText("1");
  combo_->Clear_Data();
  EXPECT_EQ(combo_->AsText(), "");
  EXPECT_EQ(combo_->Combo()->item_index(), -1);
  combo_->Refresh_Lists();
  EXPECT_EQ(combo_->Combo()->item_index(), -1);
  combo_->Insert_Item(0, "", "", "بدون", "None");
  EXPECT_EQ(combo_->Combo()->item_index(), 0);  // the empty value's own item
  EXPECT_EQ(combo_->Combo()->items()[0], "None");

  // A record loaded, then one more item added by the form's code: the loaded value stands.
  O_Flds row;
  row.Add_Text_Fld("GROUP", "2");
  combo_->Fld_Name("GROUP");
  changes_ = 0;
  EXPECT_EQ(combo_->Fill_From_Flds(&row), 0);
  EXPECT_EQ(combo_->text_caption(), "Revenue");
  combo_->Add_Item("3", "3", "المصروفات", "Expenses");
  EXPECT_EQ(combo_->AsText(), "2");
  EXPECT_EQ(combo_->text_caption(), "Revenue");
  combo_->Insert_Item(1, "x", "x", "س", "Ex");
  EXPECT_EQ(combo_->AsText(), "2");
  EXPECT_EQ(combo_->text_caption(), "Revenue");
  EXPECT_EQ(changes_, 0);
  // The user's choice with the keyboard is what the combo then holds.
  ASSERT_TRUE(form_->focus_control(combo_->Combo(), true));
  platform::simulate_key(*form_, platform::vk::kDown);
  EXPECT_EQ(combo_->text_caption(), "Expenses");
  EXPECT_EQ(combo_->AsText(), "3");
  EXPECT_EQ(changes_, 1);
}

}  // namespace
}  // namespace zyl

namespace zyl::ZYL_TEST_FILE {
namespace {

TEST_F(Combo_Test, CatalogueTextsReplaceItemTextsAndUnknownIdsAreLearnt) {
  Add_Caption("COMBO_TEST_ASSETS", "مجموعة الأصول", "Assets Group");
  combo_->Caption_Id_Items({"COMBO_TEST_ASSETS", "", "COMBO_TEST_NEW_ID"});
  Main_Sys_Params().Use_Caption_Text(LOGIC_TRUE);
  combo_->Refresh_Lists();
  EXPECT_EQ(combo_->Items_Latin(), (Lines{"Assets Group", "Liabilities", "Revenue"}));
  EXPECT_EQ(combo_->Items_Arabic()[0], "مجموعة الأصول");
  std::string arabic, latin;
  Get_Caption_Texts("COMBO_TEST_NEW_ID", arabic, latin, "", "");
  EXPECT_EQ(latin, "Revenue");  // the designed text, learnt as the id's default
  EXPECT_EQ(arabic, "الإيرادات");
}

}  // namespace
}  // namespace zyl
