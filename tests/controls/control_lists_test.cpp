// Captioned-control layout and the form's control list.

#include <gtest/gtest.h>

#include "controls/basic_controls.h"
#include "controls/control_lists.h"
#include "platform/ui/application.h"
#include "platform/ui/misc_controls.h"
#include "tests/controls/form_double.h"
#include "tests/controls/test_controls.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using testing::Make_Control;
using testing::Test_Caption_Control;
using testing::Test_Form;

// Needs no database. Controls are placed straight on the form, so its client width of 600 is the
// base for mirroring.
class Layout_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Application::instance();
    form_ = new Test_Form();
    form_->set_client_size(600, 300);
  }
  void TearDown() override { delete form_; }
  Test_Form* form_ = nullptr;
};

// The caption takes 100 of the 300 and the edit part the remaining 200. In Arabic the edit part
// starts at 0 and the caption at 200.
TEST_F(Layout_Test, TheCaptionStandsBeforeTheEditPartInTheReadingDirection) {
  auto* c = Make_Control(form_, form_, "CODE", 10, 10, 300, 21);
  c->Put_Caption_Width(100);
  form_->Set_Language(T_Language::LATIN);
  EXPECT_EQ(c->Caption_Label()->left(), 0);
  EXPECT_EQ(c->Edit().left(), 100);
  EXPECT_EQ(c->Edit().width(), 200);

  form_->Set_Language(T_Language::ARABIC);
  EXPECT_EQ(c->Caption_Label()->left(), 200);
  EXPECT_EQ(c->Caption_Label()->width(), 100);
  EXPECT_EQ(c->Edit().left(), 0);

  // Widened at run time, the edit part takes the room at the next layout.
  c->set_width(360);
  // Setting the width alone does not move the inner parts; this call does, giving 360 - 100 = 260.
  c->Adjust_Layout();
  EXPECT_EQ(c->Edit().width(), 260);
}

// On top, the caption width of 100 no longer counts. The control's height doubles from 20 to 40,
// and the edit part gets what the label leaves.
TEST_F(Layout_Test, ACaptionOnTopSpansTheWidthAboveTheEditPart) {
  auto* c = Make_Control(form_, form_, "NOTE", 10, 10, 300, 20);
  c->Put_Caption_Width(100);
  form_->Set_Language(T_Language::LATIN);
  c->caption_align(t_caption_align::caTop);
  EXPECT_EQ(c->height(), 40);
  EXPECT_EQ(c->Caption_Label()->top(), 0);
  EXPECT_EQ(c->Caption_Label()->width(), 300);
  EXPECT_EQ(c->Edit().top(), O_Basic_caption_Control::Label_Height);
  EXPECT_EQ(c->Edit().height(), 40 - O_Basic_caption_Control::Label_Height);
}

TEST_F(Layout_Test, ControlsSortByPositionInTheReadingDirection) {
  auto* right = Make_Control(form_, form_, "RIGHT", 300, 10, 100);
  auto* left = Make_Control(form_, form_, "LEFT", 10, 10, 100);
  auto* top = Make_Control(form_, form_, "TOP", 150, 5, 100);
  // The mirrored positions come from 600 - 300 - 100 = 200 and 600 - 10 - 100 = 490.
  form_->Set_Language(T_Language::ARABIC);  // mirrored: RIGHT stands at 200, LEFT at 490
  O_Controls list;
  for (O_Control* c :
       {static_cast<O_Control*>(right), static_cast<O_Control*>(left), static_cast<O_Control*>(top)})
    list.add(c);
  list.Sort_By_Position();
  // The vertical position decides first: TOP stands at 5, the others at 10.
  EXPECT_EQ(list.Get_Index(0), top);
  EXPECT_EQ(list.Get_Index(1), left);  // the one farther right comes next
  EXPECT_EQ(list.Get_Index(2), right);

  // Mirroring reverses both the positions and the reading direction, so the same order comes out
  // again.
  form_->Set_Language(T_Language::LATIN);
  list.Sort_By_Position();
  EXPECT_EQ(list.Get_Index(1), left);
  EXPECT_EQ(list.Get_Index(2), right);
}

TEST_F(Layout_Test, KeyControlsGoInKeyOrder) {
  auto* a = Make_Control(form_, form_, "A", 10, 10);
  auto* b = Make_Control(form_, form_, "B", 10, 40);
  auto* c = Make_Control(form_, form_, "C", 10, 70);
  a->F_Key_Order = 2;
  b->F_Key_Order = 1;
  c->F_Key_Order = 3;
  O_Controls keys;
  keys.Insert_By_Key_Order(a);
  keys.Insert_By_Key_Order(c);
  // The lowest key order goes in last and must still land in front, so appending would not pass.
  keys.Insert_By_Key_Order(b);
  EXPECT_EQ(keys.Get_Index(0), b);
  EXPECT_EQ(keys.Get_Index(1), a);
  EXPECT_EQ(keys.Get_Index(2), c);
}

// A control the form frees first leaves the form's list.
TEST_F(Layout_Test, AFreedControlLeavesItsFormsList) {
  auto* a = Make_Control(form_, form_, "A", 10, 10);
  Make_Control(form_, form_, "B", 10, 40);
  form_->Register_Controls();
  EXPECT_EQ(form_->Get_Controls().count(), 2);
  // Deleted while the form is still alive. If the control stayed in the list, the lookups below
  // would reach a freed object.
  delete a;
  EXPECT_EQ(form_->Get_Controls().count(), 1);
  EXPECT_EQ(form_->Get_Control("a"), nullptr);
  EXPECT_NE(form_->Get_Control("b"), nullptr);
}

// From the inner edit part all three lookups climb to the control around it. The form has no data
// control around it and gives null. The drag source id is matched without regard to case.
TEST_F(Layout_Test, TheDataControlOfAnInnerControl) {
  auto* a = Make_Control(form_, form_, "A", 10, 10);
  EXPECT_EQ(Data_Control_Of(&a->Edit()), a);
  EXPECT_EQ(Outer_Data_Control(&a->Edit()), a);
  EXPECT_EQ(Parent_Custom_Control(&a->Edit()), a);
  EXPECT_EQ(Data_Control_Of(form_), nullptr);
  EXPECT_TRUE(Is_Drag_Source(&a->Edit(), "a"));
}

}  // namespace
}  // namespace zyl
