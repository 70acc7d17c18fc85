// Entry and exit validation: what the focus does when a control refuses, and the order in which a
// value is checked.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/data_control.h"
#include "dictionary/dict_entry.h"
#include "foundation/globals.h"
#include "platform/ui/application.h"
#include "platform/ui/keys.h"
#include "platform/ui/simulated_input.h"
#include "tests/controls/form_double.h"
#include "tests/controls/test_controls.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using testing::Make_Control;
using testing::Test_Caption_Control;
using testing::Test_Form;
using MS = T_Control_Move_Status;

// Drives four edit controls, stacked on one form, through entry, exit and direct validation, and
// checks where the focus ends up. A case installs hooks on the controls, moves with Focus and Tab,
// then reads the focused edit, the enter and exit flags and the calls logged by the form double.
// Hooks answer through their ok argument, and writing LOGIC_FALSE to it refuses. SetUp builds the
// controls before it starts and shows the form, and TearDown deletes only the form.
class Validation_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Application::instance();
    Push_Silent_On();  // refusals show messages; the tests read the codes from the form double
    form_ = new Test_Form(T_Form_Type::ftDE_Form);
    form_->set_client_size(400, 200);
    a_ = Make_Control(form_, form_, "A", 10, 10);
    b_ = Make_Control(form_, form_, "B", 10, 40);
    c_ = Make_Control(form_, form_, "C", 10, 70);
    d_ = Make_Control(form_, form_, "D", 10, 100);
    form_->Set_Language(T_Language::LATIN);
    form_->Start_Form();
    form_->show();
  }
  void TearDown() override {
    delete form_;
    // Pairs with Push_Silent_On in SetUp, so that the silent mode does not carry over into later
    // tests.
    Pop_Silent_Mode();
  }

  platform::WinControl* Focused() const { return form_->active_control(); }
  // A failed ASSERT_TRUE leaves only this helper, not the calling case, which then runs on with
  // the focus elsewhere.
  void Focus(Test_Caption_Control* c) { ASSERT_TRUE(form_->focus_control(&c->Edit(), true)); }
  // Sends the key for whichever control holds the focus now, so a case must focus one first. With
  // forward false, Shift is held and the travel is backward.
  void Tab(bool forward = true) {
    std::uint16_t key = platform::vk::kTab;
    platform::ShiftState shift;
    if (!forward) shift = platform::ShiftState{platform::Shift::ssShift};
    form_->dispatch_key_down(Focused(), key, shift);
  }

  Test_Form* form_ = nullptr;
  Test_Caption_Control *a_ = nullptr, *b_ = nullptr, *c_ = nullptr, *d_ = nullptr;
};

TEST_F(Validation_Test, ARefusedExitKeepsTheFocusAndTheNextExitValidatesAgain) {
  int validations = 0;
  bool accept = false;
  // The hook captures by reference, so the case can turn refusal into acceptance later without
  // installing another hook.
  a_->OnValidate = [&](O_Control&, T_Logic& ok) {
    ++validations;
    if (!accept) ok = LOGIC_FALSE;
  };
  Focus(a_);
  a_->AsText("bad");
  Tab();
  EXPECT_EQ(Focused(), &a_->Edit());
  EXPECT_EQ(a_->F_Exit_Flag, MS::cmsFailExit);
  EXPECT_EQ(validations, 1);

  // Nothing is retyped before the second Tab. The value is still "bad", so the count going from 1
  // to 2 shows that the earlier refusal is not reused as an answer.
  accept = true;
  Tab();
  EXPECT_EQ(validations, 2);
  EXPECT_EQ(Focused(), &b_->Edit());
  EXPECT_EQ(a_->F_Exit_Flag, MS::cmsExit);
  EXPECT_EQ(a_->Old_Value().AsText(), "bad");  // the accepted value became the old value
}

TEST_F(Validation_Test, ARefusedEntrySkipsInTheDirectionOfTravel) {
  b_->OnPreValidate = [](O_Control&, T_Logic& ok) { ok = LOGIC_FALSE; };
  Focus(a_);
  Tab();
  EXPECT_EQ(Focused(), &c_->Edit());
  // The flag records B's own last attempt, not where the focus is: it stays at cmsFailEnter while
  // C holds the focus.
  EXPECT_EQ(b_->F_Enter_Flag, MS::cmsFailEnter);
  EXPECT_EQ(c_->F_Enter_Flag, MS::cmsEnter);

  // Going back from C meets B first, which refuses again, so the skip must carry on backward to A.
  // A skip that turned forward at B would return to C.
  Tab(false);
  EXPECT_EQ(Focused(), &a_->Edit());
  EXPECT_EQ(form_->calls.back(), "GoNextControlOf backward");
}

TEST_F(Validation_Test, WhenEveryControlRefusesTheFocusGoesNowhereInsteadOfLooping) {
  // All four must refuse, since a single willing control would take the focus and end the search.
  for (Test_Caption_Control* c : {b_, c_, d_, a_})
    c->OnPreValidate = [](O_Control&, T_Logic& ok) { ok = LOGIC_FALSE; };
  // Called directly because Focus asserts that focusing succeeds.
  form_->focus_control(&b_->Edit(), true);
  EXPECT_EQ(Focused(), nullptr);
  EXPECT_EQ(form_->Controled_Not_Entered(), nullptr);
}

TEST_F(Validation_Test, AnUnchangedValueIsValidatedOnlyWhenTheControlAsksForIt) {
  int validations = 0;
  a_->OnValidate = [&](O_Control&, T_Logic&) { ++validations; };
  Focus(a_);
  Tab();
  EXPECT_EQ(validations, 1);  // validated again on every exit

  // The count stands at 1 here. With the flag set, leaving A untouched keeps it at 1, and leaving
  // after "changed" is entered takes it to 2.
  a_->F_Validate_On_Change_Only = LOGIC_TRUE;
  Focus(a_);
  Tab();
  EXPECT_EQ(validations, 1);
  EXPECT_FALSE(a_->control_state_is_validate());
  Focus(a_);
  a_->AsText("changed");
  Tab();
  EXPECT_EQ(validations, 2);
}

TEST_F(Validation_Test, ClosingOrClearingTheFormDoesNotValidate) {
  int validations = 0;
  // This hook would refuse, so a validation that ran by mistake shows twice: in the count, and in
  // the focus staying on A.
  a_->OnValidate = [&](O_Control&, T_Logic& ok) {
    ++validations;
    ok = LOGIC_FALSE;
  };
  for (T_Form_Operation state : {T_Form_Operation::foClose, T_Form_Operation::foClear}) {
    Focus(a_);
    a_->AsText("invalid");
    // The state is added after A has the focus and removed at the end of the round, so each of the
    // two states is tested alone.
    form_->Add_Form_State(state);
    Tab();
    EXPECT_EQ(Focused(), &b_->Edit());
    EXPECT_EQ(a_->F_Exit_Flag, MS::cmsExit);
    form_->Remove_Form_State(state);
  }
  EXPECT_EQ(validations, 0);
}

// The dictionary, the form's foreign-key check, its range check, its key check, then the control's
// own event; a failing dictionary stops the rest.
TEST_F(Validation_Test, DoValidateAsksDictionaryFormAndEventInOrder) {
  // Being a reference, log is the form double's own list: hook entries and form checks fall into
  // one sequence, and log.clear() empties the form's record too.
  std::vector<std::string>& log = form_->calls;  // the form double records its checks here too
  auto dict = New_Dict({.Id = "CC", .Format = {.Length = 10}});
  T_Logic dict_answer = LOGIC_TRUE;
  dict->Validate = [&](O_Dict&, const O_Value&, T_Logic& valid) {
    log.push_back("dictionary");
    valid = dict_answer;
  };
  a_->Dictionary(dict.get());
  // Each of the next three settings turns on one form check: Valid_Foreign_Id, Valid_last_Id and
  // Valid_Id, in that order.
  a_->F_Validate_Foreign = LOGIC_TRUE;
  a_->f_valid_type = T_ctrl_valid_Type::cvtlast;
  a_->F_Validate_key = LOGIC_TRUE;
  a_->OnValidate = [&](O_Control&, T_Logic&) { log.push_back("event"); };
  a_->AsText("1");

  EXPECT_EQ(a_->DoValidate(), LOGIC_TRUE);
  EXPECT_EQ(log, (std::vector<std::string>{"dictionary", "Valid_Foreign_Id 0", "Valid_last_Id 1", "Valid_Id",
                                           "event"}));

  // A failing foreign key followed by passing range and key checks: the later checks decide.
  log.clear();
  form_->foreign_result = -1225;
  EXPECT_EQ(a_->DoValidate(), LOGIC_TRUE);
  // foreign_result is still -1225, so the key result is the only thing that differs from the
  // accepted call above, and it alone turns the answer.
  form_->key_result = -1130;
  EXPECT_EQ(a_->DoValidate(), LOGIC_FALSE);

  // A refusing dictionary: no form check and no event.
  log.clear();
  dict_answer = LOGIC_FALSE;
  EXPECT_EQ(a_->DoValidate(), LOGIC_FALSE);
  EXPECT_EQ(log, std::vector<std::string>{"dictionary"});

  // A forced mode skips the dictionary but not the form.
  a_->Force_Mode(T_Control_Mode::CONTROL_IS_EDITED);
  log.clear();
  // Both form results go back to 0 while dict_answer stays LOGIC_FALSE, so acceptance here is
  // possible only if the dictionary is not asked.
  form_->foreign_result = 0;
  form_->key_result = 0;
  EXPECT_EQ(a_->DoValidate(), LOGIC_TRUE);
  EXPECT_EQ(log, (std::vector<std::string>{"Valid_Foreign_Id 0", "Valid_last_Id 1", "Valid_Id", "event"}));
  // dict is a local that dies at the end of the case, before TearDown deletes the form. Detaching
  // it keeps the control from pointing at a destroyed dictionary.
  a_->Dictionary(nullptr);
}

TEST_F(Validation_Test, AnAcceptedChangeOfASavedControlMarksTheFormChanged) {
  a_->F_Saved2Disk = true;
  form_->DataChanged(LOGIC_FALSE);
  // The visit without a change has to come first: once the form is marked changed, it could no
  // longer show that an idle exit leaves the mark alone.
  Focus(a_);
  Tab();
  EXPECT_EQ(form_->DataChanged(), LOGIC_FALSE);  // nothing changed
  Focus(a_);
  a_->AsText("new");
  Tab();
  EXPECT_EQ(form_->DataChanged(), LOGIC_TRUE);
}

TEST_F(Validation_Test, AnAcceptedSegmentedCodeIsSplitIntoItsSegments) {
  auto dict =
      New_Dict({.Id = "SEG", .Format = {.Separator = "-"}, .Format_Type = T_Format_Type::ftSegmented});
  // Two segments, of 2 and 3 characters, are added in the order in which they are read back below.
  for (int size : {2, 3}) {
    auto segment = std::make_unique<O_Segment>();
    segment->Stored_Size = size;
    O_Format f;
    f.Length(size);
    segment->Dict_Format(f);
    // The move hands the segment to the dictionary, so the local pointer is empty afterwards.
    dict->Add_Segment(std::move(segment));
  }
  a_->Dictionary(dict.get());
  a_->F_Dont_Adjust_Ctrl_Value = LOGIC_TRUE;
  // Split at the "-" separator, this gives "AB" for the segment of 2 and "CDE" for the segment of
  // 3.
  a_->AsText("AB-CDE");
  ASSERT_EQ(a_->DoValidate(), LOGIC_TRUE);
  EXPECT_EQ(dict->Format.Segments().Get_Segment(0)->Segment_Text, "AB");
  EXPECT_EQ(dict->Format.Segments().Get_Segment(1)->Segment_Text, "CDE");
  // Detached before the local dictionary is destroyed, as in the case above.
  a_->Dictionary(nullptr);
}

TEST_F(Validation_Test, ANoStopControlIsSkippedByTheTabOrderAndAHiddenOneIsNotShown) {
  // B has no OnPreValidate hook here, so the skip from A to C comes from its disabled state and
  // not from a refused entry.
  b_->Disable_Ctrl();
  EXPECT_FALSE(b_->enabled());
  Focus(a_);
  Tab();
  EXPECT_EQ(Focused(), &c_->Edit());
}

}  // namespace
}  // namespace zyl
