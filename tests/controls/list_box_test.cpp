// The bilingual list box: refused rows, the row limit, moving rows, selection, and dragging rows
// with the mouse within a list, from another list and from an edit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/abs_control.h"
#include "controls/list_box.h"
#include "controls/text_edit.h"
#include "database/fields.h"
#include "platform/ui/application.h"
#include "platform/ui/simulated_input.h"
#include "tests/controls/form_double.h"
#include "tests/controls/test_output.h"
#include "platform/ui/graphics.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using testing::Test_Form;
using Lines = std::vector<std::string>;

class List_Box_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Application::instance();
    form_ = new Test_Form(T_Form_Type::ftDE_Form);
    list_ = Make("TYPES", 10);
    other_ = Make("CHOSEN", 220);
    form_->Set_Language(T_Language::LATIN);
    form_->Start_Form();
  }
  O_ListBox* Make(const std::string& name, int left) {
    auto* list = new O_ListBox(form_);
    list->set_name(name);
    list->ID(name);
    list->set_parent(form_);
    list->set_bounds(left, 10, 200, 120);
    return list;
  }
  void Fill(O_ListBox* list) {
    list->Add_Item("قيد", "Journal", "JV", "JV");
    list->Add_Item("قبض", "Receipt", "RV", "RV");
    list->Add_Item("صرف", "Payment", "PV", "PV");
  }
  void TearDown() override { delete form_; }
  Test_Form* form_ = nullptr;
  O_ListBox* list_ = nullptr;
  O_ListBox* other_ = nullptr;
};

TEST_F(List_Box_Test, MaxLinesRefusesRowsBeyondItButAddElementsIgnoresIt) {
  list_->max_lines(3);
  Fill(list_);
  EXPECT_EQ(list_->Add_Item("عكس", "Reversal", "RJ", "RJ"), 0);
  EXPECT_EQ(list_->Items_Count(), 3);
  EXPECT_EQ(list_->ListBox()->items().size(), 3u);
  EXPECT_EQ(list_->Add_elements({"A", "B"}, {"A"}, {}, {"a", "b", "c"}), 0);
  EXPECT_EQ(list_->Items_Count(), 5);
  EXPECT_EQ(list_->Items_Latin(), (Lines{"Journal", "Receipt", "Payment", "a", "b"}));
  EXPECT_EQ(list_->Items_Buffer_Latin().back(), "");
  list_->max_lines(0);
  EXPECT_EQ(list_->Add_Item("عكس", "Reversal", "RJ", "RJ"), 6);
}

TEST_F(List_Box_Test, ARowWhoseTextsAllOccurSomewhereIsRefused) {
  Fill(list_);
  // Each text is in some row, though no row holds all four.
  EXPECT_EQ(list_->Add_Item("قيد", "Receipt", "PV", "JV"), 0);
  EXPECT_EQ(list_->Add_Item("قيد", "Receipt", "PV", "XX"), 4);
}

TEST_F(List_Box_Test, TheSelectedRowsValueIsTheControlsValue) {
  Fill(list_);
  int changes = 0;
  list_->OnChangeValue = [&](O_Control&) { ++changes; };
  list_->Selected_Item(1);
  EXPECT_EQ(list_->AText(), "RV");
  EXPECT_EQ(list_->LText(), "RV");
  EXPECT_EQ(list_->text_caption(), "Receipt");
  EXPECT_EQ(changes, 1);
  list_->AsText("PV");
  EXPECT_EQ(list_->Selected_Item(), 2);
  list_->AsText("ZZ");  // no row holds it: none shows chosen
  EXPECT_EQ(list_->Selected_Item(), -1);
  EXPECT_EQ(list_->AsText(), "ZZ");
  list_->AsText("PV");
  EXPECT_FALSE(list_->get_selected(2));  // without multi-selection
  list_->multi_selection(true);
  list_->set_selected(0, true);
  EXPECT_TRUE(list_->get_selected(0));
}

// Records loaded one after another: a value no row stores shows no row chosen, not the row of the
// record before; the user's click then chooses a row and its value.
TEST_F(List_Box_Test, ALoadedValueNoRowStoresShowsNoRowChosen) {
  Fill(list_);
  list_->Fld_Name_Arab("TYPE");
  list_->Fld_Name_Latin("TYPE");
  form_->show();
  platform::Application::instance().process_messages();
  int changes = 0;
  list_->OnChangeValue = [&](O_Control&) { ++changes; };
  O_Flds first, second;
  first.Add_Text_Fld("TYPE", "PV");
  second.Add_Text_Fld("TYPE", "XV");
  EXPECT_EQ(list_->Fill_From_Flds(&first), 0);
  EXPECT_EQ(list_->ListBox()->item_index(), 2);
  EXPECT_EQ(list_->Fill_From_Flds(&second), 0);
  EXPECT_EQ(list_->ListBox()->item_index(), -1);
  EXPECT_EQ(list_->text_caption(), "");
  EXPECT_EQ(list_->AsText(), "XV");
  EXPECT_EQ(changes, 0);
  const int row_height = list_->ListBox()->item_height();
  platform::simulate_click(*list_->ListBox(), 20, row_height / 2);
  EXPECT_EQ(list_->ListBox()->item_index(), 0);
  EXPECT_EQ(list_->AsText(), "JV");
  EXPECT_EQ(changes, 1);
}

TEST_F(List_Box_Test, CountZeroEmptiesTheListAndLeavesNoSelection) {
  Fill(list_);
  list_->Selected_Item(1);
  list_->Items_Count(0);
  EXPECT_EQ(list_->Selected_Item(), -1);
  EXPECT_TRUE(list_->ListBox()->items().empty());
  EXPECT_TRUE(list_->Caption_Id_Items().empty());
}

TEST_F(List_Box_Test, RowsAreInsertedDeletedAndShifted) {
  Fill(list_);
  EXPECT_EQ(list_->insert_Item(1, "س", "X", "XV", "XV"), 1);
  EXPECT_EQ(list_->Items_Latin(), (Lines{"Journal", "X", "Receipt", "Payment"}));
  EXPECT_TRUE(list_->Delete_Item_by_id("xv"));
  EXPECT_FALSE(list_->Delete_Item_by_id("xv"));
  EXPECT_TRUE(list_->remove_value(T_Language::LATIN, " rv "));
  EXPECT_EQ(list_->Items_Latin(), (Lines{"Journal", "Payment"}));
  list_->Delete_Item(5);
  list_->Add_Item("عكس", "Reversal", "RJ", "RJ");
  list_->Shift_Up(1, 2, 1);
  EXPECT_EQ(list_->Items_Latin(), (Lines{"Payment", "Reversal", "Reversal"}));
  list_->Shift_Down(0, 0, 5);  // only as far as rows remain below
  EXPECT_EQ(list_->Items_Latin(), (Lines{"Payment", "Reversal", "Payment"}));
}

// Rows dragged with the mouse, as a user does: press on a row, move, release over the target.
class List_Box_Drag_Test : public List_Box_Test {
 protected:
  void SetUp() override {
    List_Box_Test::SetUp();
    Fill(list_);
    form_->set_client_size(450, 200);
    form_->show();
    h_ = list_->ListBox()->item_height();
  }
  // The middle of a row of a list.
  int Row_Y(int row) const { return row * h_ + h_ / 2; }
  void Drag(O_ListBox* from, int row, O_ListBox* to, int y) {
    platform::simulate_drag(*from->ListBox(), 10, Row_Y(row), *to->ListBox(), 10, y);
  }
  int h_ = 0;
};

TEST_F(List_Box_Drag_Test, DraggingARowOntoAnotherOfTheSameListExchangesThem) {
  list_->f_drag_begin_accept = LOGIC_TRUE;
  list_->f_drag_over_accept = LOGIC_TRUE;
  list_->f_drag_from_ctrls = {"types"};
  Drag(list_, 0, list_, Row_Y(2));
  EXPECT_EQ(list_->ListBox()->items(), (Lines{"Payment", "Receipt", "Journal"}));
  EXPECT_EQ(list_->Items_Buffer_Latin(), (Lines{"PV", "RV", "JV"}));
  EXPECT_FALSE(Is_Dragging(list_->session_id()));
  // Below the last row: nothing.
  Drag(list_, 0, list_, 100);
  EXPECT_EQ(list_->ListBox()->items(), (Lines{"Payment", "Receipt", "Journal"}));
  EXPECT_FALSE(Is_Dragging(list_->session_id()));
}

TEST_F(List_Box_Drag_Test, ARowDroppedOnAnotherListIsCopiedOnceAndAVetoStopsIt) {
  list_->f_drag_begin_accept = LOGIC_TRUE;
  other_->f_drag_over_accept = LOGIC_TRUE;
  other_->f_drag_from_ctrls = {"TYPES"};
  int after = 0;
  other_->drag_after_event = [&](platform::Component&, platform::Component&) { ++after; };
  Drag(list_, 1, other_, 100);
  EXPECT_EQ(other_->ListBox()->items(), (Lines{"Receipt"}));
  EXPECT_EQ(other_->Items_Buffer_Latin(), (Lines{"RV"}));
  EXPECT_EQ(list_->Items_Count(), 3);  // a copy: the source keeps its row
  Drag(list_, 1, other_, 100);
  EXPECT_EQ(other_->ListBox()->items(), (Lines{"Receipt"}));
  EXPECT_EQ(after, 1);
  // Dropped before the first row, the copy goes first.
  Drag(list_, 0, other_, Row_Y(0));
  EXPECT_EQ(other_->ListBox()->items(), (Lines{"Journal", "Receipt"}));
  // A veto before the drop stops it.
  other_->drag_before_event = [](platform::Component&, platform::Component&, T_Result& error) { error = 1; };
  Drag(list_, 2, other_, 100);
  EXPECT_EQ(other_->Items_Count(), 2);
  EXPECT_FALSE(Is_Dragging(list_->session_id()));
}

// A click on a list that lets its rows be dragged selects the row and leaves no drag behind; a drop
// where nothing accepts it ends the drag too.
TEST_F(List_Box_Drag_Test, AClickOrARefusedDropLeavesNoDragBehind) {
  list_->f_drag_begin_accept = LOGIC_TRUE;
  platform::simulate_click(*list_->ListBox(), 10, Row_Y(2));
  EXPECT_EQ(list_->Selected_Item(), 2);
  EXPECT_EQ(list_->LText(), "PV");
  EXPECT_FALSE(Is_Dragging(list_->session_id()));
  // The other list takes no drops from this one (not among its sources).
  other_->f_drag_over_accept = LOGIC_TRUE;
  other_->f_drag_from_ctrls = {"SOMEONE_ELSE"};
  Drag(list_, 1, other_, 100);
  EXPECT_EQ(other_->Items_Count(), 0);
  EXPECT_FALSE(Is_Dragging(list_->session_id()));
  // Dropped on the bare form.
  platform::simulate_drag(*list_->ListBox(), 10, Row_Y(1), *form_, 440, 190);
  EXPECT_FALSE(Is_Dragging(list_->session_id()));
}

// A value dragged from an edit onto a list selects the list's row of that value.
TEST_F(List_Box_Drag_Test, AValueDraggedFromAnEditSelectsItsRow) {
  auto* edit = new O_Text_EDIT(form_);
  edit->set_name("TYPE_TEXT");
  edit->ID("TYPE_TEXT");
  edit->set_parent(form_);
  edit->set_bounds(10, 150, 200, 24);
  edit->f_drag_begin_accept = LOGIC_TRUE;
  edit->on_activate_form();  // added after the form started: activated as the start does
  list_->f_drag_over_accept = LOGIC_TRUE;
  list_->f_drag_from_ctrls = {"type_text"};
  edit->AsText("RV");
  edit->Buffer2Screen(T_Language::LATIN);
  platform::simulate_drag(*edit->Edit_Ctrl(), 20, 8, *list_->ListBox(), 10, 100);
  EXPECT_EQ(list_->Selected_Item(), 1);
  EXPECT_EQ(list_->LText(), "RV");
  EXPECT_FALSE(Is_Dragging(list_->session_id()));
}

TEST_F(List_Box_Test, TheLanguageShowsTheOtherTextsAndKeepsTheSelection) {
  Fill(list_);
  list_->Selected_Item(2);
  form_->Set_Language(T_Language::ARABIC);
  EXPECT_EQ(list_->ListBox()->items(), (Lines{"قيد", "قبض", "صرف"}));
  EXPECT_EQ(list_->Selected_Item(), 2);
}


// The rows are drawn inside the box, where the user reads them, when the box is made as the declared
// forms make theirs (its width given before its place): the inner list keeps within the box, and
// the chosen row's band holds its text at the side it starts from, in both writing directions.
TEST_F(List_Box_Test, TheRowsAreDrawnInsideTheBox) {
  auto* box = new O_ListBox(form_);
  box->set_name("ORDER_BOX");
  box->ID("ORDER_BOX");
  box->set_parent(form_);
  box->Caption().Assign("", "");
  box->Edit_Width(200);
  box->set_bounds(10, 140, 200, 120);
  for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    const bool latin = language == T_Language::LATIN;
    SCOPED_TRACE(latin ? "Latin" : "Arabic");
    form_->Set_Language(language);
    box->Clear_list();
    Fill(box);
    box->Selected_Item(0);
    form_->show();
    platform::Application::instance().process_messages();
    const platform::ListBox& inner = *box->ListBox();
    EXPECT_GE(inner.left(), 0);
    EXPECT_LE(inner.left() + inner.width(), box->width());
    platform::Bitmap shot;
    ASSERT_TRUE(platform::render_control(*box, shot));
    shot.save_to_file(testing::Test_Output_Folder() + "/list_box_rows_" + (latin ? "latin" : "arabic") + ".png");
    // The band's colour is that of its middle; the row's text shows in the first 50 pixels it starts from.
    const platform::Color band = shot.pixel(box->width() / 2, 6);
    int text = 0;
    for (int x = 0; x < 50; ++x)
      for (int y = 2; y < 11; ++y)
        if (shot.pixel(latin ? x + 2 : box->width() - 3 - x, y) != band) ++text;
    EXPECT_GT(text, 20);
  }
}

}  // namespace
}  // namespace zyl
