// Moving rows between an available and a selected list box, and the hexadecimal texts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/list_box.h"
#include "controls/list_utils.h"
#include "platform/ui/application.h"
#include "tests/controls/form_double.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using testing::Test_Form;
using Lines = std::vector<std::string>;

// Checks the helpers that reorder rows within a list box or carry them to another one, and two
// conversions to hexadecimal text. Each fixture test starts with three rows in the available list
// and none in the chosen one. A row is spread over parallel lists (the texts and values in two
// languages, caption ids, object pointers), so the tests compare several of them to see that a row
// moves whole.
class List_Utils_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Application::instance();
    form_ = new Test_Form(T_Form_Type::ftDE_Form);
    available_ = Make("AVAILABLE", 10);
    chosen_ = Make("CHOSEN", 220);
    form_->Set_Language(T_Language::LATIN);
    form_->Start_Form();
    available_->Add_Item("قيد", "Journal", "JV", "JV");
    available_->Add_Item("قبض", "Receipt", "RV", "RV");
    available_->Add_Item("صرف", "Payment", "PV", "PV");
  }
  O_ListBox* Make(const std::string& name, int left) {
    auto* list = new O_ListBox(form_);
    list->ID(name);
    list->set_parent(form_);
    list->set_bounds(left, 10, 200, 120);
    return list;
  }
  // The form owns the list boxes, including one a test adds through Make, so they are not deleted
  // separately.
  void TearDown() override { delete form_; }
  Test_Form* form_ = nullptr;
  O_ListBox* available_ = nullptr;
  O_ListBox* chosen_ = nullptr;
};

TEST_F(List_Utils_Test, ShiftExchangesWholeRowsWithinTheList) {
  int marker = 0;
  // Only the address matters: a recognisable non-null pointer that the test compares and never
  // dereferences.
  auto* obj = reinterpret_cast<O_Plain_Object*>(&marker);
  available_->Set_Buffer(1, obj);
  available_->Caption_Id_Items({"", "CAP_RV", ""});
  struct Case {
    int selected;
    T_Logic direction;
    Lines values;
  };
  // The cases run in turn on the same list. The first two leave it as it was; the third exchanges
  // row 1 with row 0, turning JV, RV, PV into RV, JV, PV.
  for (const Case& c : {Case{2, LOGIC_FALSE, {"JV", "RV", "PV"}},  // the last row has no next row
                        Case{0, LOGIC_TRUE, {"JV", "RV", "PV"}},   // the first row has no previous row
                        Case{1, LOGIC_TRUE, {"RV", "JV", "PV"}}}) {
    available_->Selected_Item(c.selected);
    Shift_List_Item(*available_, c.direction);
    EXPECT_EQ(available_->Items_Buffer_Arabic(), c.values) << c.selected;
  }
  // The exchange leaves no row selected, so moving the same row again needs a new selection first.
  EXPECT_EQ(available_->Selected_Item(), -1);
  EXPECT_EQ(available_->Items_Latin(), (Lines{"Receipt", "Journal", "Payment"}));
  EXPECT_EQ(available_->Items_Arabic(), (Lines{"قبض", "قيد", "صرف"}));
  EXPECT_EQ(available_->Caption_Id_Items(), (Lines{"CAP_RV", "", ""}));
  // The pointer went with RV from index 1 to 0, and JV brought its null to index 1.
  EXPECT_EQ(available_->Get_Buffer(0), obj);
  EXPECT_EQ(available_->Get_Buffer(1), nullptr);
}

TEST_F(List_Utils_Test, CopyReplacesTheTargetAndSkipsRepeatedValues) {
  chosen_->Add_Item("قديم", "Old", "OLD", "OLD");
  available_->Add_Item("قيد آخر", "Journal again", "jv", "jv");  // the same value in another case
  // OLD is cleared from the target first. The fourth row, jv, then matches the JV already copied,
  // so the first row's spelling and texts stay.
  Copy_List_Items(*available_, *chosen_);
  EXPECT_EQ(chosen_->Items_Buffer_Arabic(), (Lines{"JV", "RV", "PV"}));
  EXPECT_EQ(chosen_->Items_Latin(), (Lines{"Journal", "Receipt", "Payment"}));
  Copy_List_Item(-5, *available_, *chosen_);  // a negative index is the first row, already there
  EXPECT_EQ(chosen_->Items_Count(), 3);
}

TEST_F(List_Utils_Test, MoveTakesTheSelectedRowAcrossAndKeepsARefusedRow) {
  available_->Selected_Item(2);
  Move_List_Item(*available_, *chosen_);
  EXPECT_EQ(available_->Items_Buffer_Arabic(), (Lines{"JV", "RV"}));
  EXPECT_EQ(available_->Selected_Item(), 1);  // its former index is gone: the last row
  EXPECT_EQ(chosen_->Items_Buffer_Latin(), (Lines{"PV"}));
  EXPECT_EQ(chosen_->Selected_Item(), 0);  // it had no selection: the added row

  // A target that refuses the row (its limit) leaves it in the source.
  chosen_->max_lines(1);
  available_->Selected_Item(0);
  Move_List_Item(*available_, *chosen_);
  EXPECT_EQ(available_->Items_Buffer_Arabic(), (Lines{"JV", "RV"}));
  EXPECT_EQ(chosen_->Items_Buffer_Arabic(), (Lines{"PV"}));

  // A limit of 0 means no limit, so the next move can add a second row.
  chosen_->max_lines(0);
  O_ListBox* single = Make("SINGLE", 430);
  single->Add_Item("قيد", "Journal", "JV9", "JV9");
  single->Selected_Item(0);
  // Moving the only row leaves nothing to select in the source, hence -1 below.
  Move_List_Item(*single, *chosen_);
  EXPECT_EQ(single->Items_Count(), 0);
  EXPECT_EQ(single->Selected_Item(), -1);
  EXPECT_EQ(chosen_->Items_Buffer_Arabic(), (Lines{"PV", "JV9"}));
}

TEST(Hex_Texts, BytesAndColours) {
  EXPECT_EQ(Byte_To_Hex(0), "00");
  EXPECT_EQ(Byte_To_Hex(171), "AB");
  // Red comes first, then green and blue. The letters are lower case here, while Byte_To_Hex gives
  // upper case: 171 = 10 * 16 + 11 is AB.
  EXPECT_EQ(Color_To_Hex_RGB(platform::make_rgb(0x12, 0xAB, 0xF0)), "12abf0");
}

}  // namespace
}  // namespace zyl
