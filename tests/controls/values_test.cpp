// Values of data controls: buffers per language, typed access, emptiness, defaults, initial values,
// undo and drag and drop.

#include <gtest/gtest.h>

#include <memory>

#include "controls/control_lists.h"
#include "controls/data_control.h"
#include "dictionary/dict_entry.h"
#include "foundation/globals.h"
#include "platform/ui/application.h"
#include "tests/controls/form_double.h"
#include "tests/controls/test_controls.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using testing::Make_Control;
using testing::Test_Caption_Control;
using testing::Test_Form;

// Writes values into two controls through their setters and hooks, and reads them back through the
// language getters, the typed getters and the edit's own text. ONE serves both languages with a
// single value, while TWO keeps one per language until a case switches it back. SetUp leaves the
// form in Latin, so AsText on TWO means the Latin value until the language changes. Drag_Test
// reuses the pair as source and target, and also resets the drag state held by the session.
class Values_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Application::instance();
    form_ = new Test_Form(T_Form_Type::ftDE_Form);
    one_ = Make_Control(form_, form_, "ONE", 10, 10);
    two_ = Make_Control(form_, form_, "TWO", 10, 40);
    two_->Single_Value(LOGIC_FALSE);
    form_->Set_Language(T_Language::LATIN);
    form_->Start_Form();
  }
  void TearDown() override { delete form_; }
  Test_Form* form_ = nullptr;
  Test_Caption_Control* one_ = nullptr;
  Test_Caption_Control* two_ = nullptr;
};

TEST_F(Values_Test, ASingleValueServesBothLanguagesATwoValueControlKeepsThemApart) {
  one_->AText("واحد");
  EXPECT_EQ(one_->LText(), "واحد");
  EXPECT_EQ(one_->AsText(), "واحد");
  // Both languages are written before either is read, so a shared buffer would show up as the
  // Arabic text being replaced by "Cash".
  two_->AText("نقدية");
  two_->LText("Cash");
  EXPECT_EQ(two_->AText(), "نقدية");
  EXPECT_EQ(two_->LText(), "Cash");
  EXPECT_EQ(two_->AsText(), "Cash");  // the Latin form shows the Latin value
  EXPECT_EQ(two_->Edit().text(), "Cash");
  // Only the language changes here. No value is written, yet AsText and the edit both have to
  // switch to the Arabic buffer.
  form_->Set_Language(T_Language::ARABIC);
  EXPECT_EQ(two_->AsText(), "نقدية");
  EXPECT_EQ(two_->Edit().text(), "نقدية");
}

TEST_F(Values_Test, NumbersRoundToTheDecimalsAndIntegersToEven) {
  one_->Data_Type(T_Data_Type::IS_NUMBER);
  one_->Decimals(1);
  // With one decimal, 2.54 is held as 2.5, which AsInt then takes to the even neighbour 2.
  // Together with 3.5 giving 4 below, this rules out rounding halves up (3 and 4) and cutting off
  // the fraction (2 and 3).
  one_->AsNum(2.54L);
  EXPECT_DOUBLE_EQ(static_cast<double>(one_->AsNum()), 2.5);
  EXPECT_EQ(one_->AsInt(), 2);
  one_->AsNum(3.5L);
  EXPECT_EQ(one_->AsInt(), 4);
}

TEST_F(Values_Test, EmptinessFollowsTheDataType) {
  struct Case {
    T_Data_Type type;
    const char* text;
    // The expected answer as the character that Empty_Data returns: '1' for empty, '0' for filled.
    char empty;
  };
  // Emptiness is more than a blank text: the zero date, the number 0 and the logic value 0 count
  // as empty too, as do memos and texts of spaces only. " x " is filled despite its spaces.
  const Case cases[] = {{T_Data_Type::IS_DATE, "0000-00-00", '1'}, {T_Data_Type::IS_DATE, "2026-12-14", '0'},
                        {T_Data_Type::IS_NUMBER, "0", '1'},        {T_Data_Type::IS_NUMBER, "0.5", '0'},
                        {T_Data_Type::IS_LOGIC, "0", '1'},         {T_Data_Type::IS_LOGIC, "1", '0'},
                        {T_Data_Type::IS_MEMO, "  ", '1'},         {T_Data_Type::IS_TEXT, " x ", '0'},
                        {T_Data_Type::IS_TEXT, "   ", '1'}};
  for (const Case& c : cases) {
    // Adds the text of the current row to a failure message, since all rows share one expectation.
    SCOPED_TRACE(c.text);
    one_->Data_Type(c.type);
    one_->Decimals(1);
    one_->asValue()->AsText(c.text);
    EXPECT_EQ(one_->Empty_Data(), c.empty);
  }
}

TEST_F(Values_Test, AForcedDefaultComesBackWheneverTheBufferChanges) {
  one_->Default_Value("01");
  // While the default is forced, the "77" written next is replaced by "01" in both the value and
  // the edit.
  one_->Force_Default(LOGIC_TRUE);
  one_->AsText("77");
  EXPECT_EQ(one_->AsText(), "01");
  EXPECT_EQ(one_->Edit().text(), "01");
  // Without forcing, the default only fills an empty value, so the last "77" stays.
  one_->Force_Default(LOGIC_FALSE);
  one_->AsText("");
  EXPECT_EQ(one_->AsText(), "01");  // an empty edit takes the default
  one_->AsText("77");
  EXPECT_EQ(one_->AsText(), "77");
}

TEST_F(Values_Test, InitDataOfASlaveFollowsItsMaster) {
  two_->Single_Value(LOGIC_TRUE);
  // The id is in lower case though the control was made as "ONE", so the master has to be found
  // regardless of case.
  two_->Master_Ctrl_ID("one");
  two_->AsText("slave value");
  one_->AsText("1-01");
  // Init_Data keeps the slave's value while the master holds "1-01", and clears it once the master
  // is empty.
  two_->Init_Data();
  EXPECT_EQ(two_->AsText(), "slave value");
  one_->AsText("");
  two_->Init_Data();
  EXPECT_EQ(two_->AsText(), "");
}

TEST_F(Values_Test, ADefaultAppliedByInitDataCountsAsAChange) {
  int validated = 0, changed = 0;
  // Both hooks must be in place before Init_Data, because applying the default is what runs them,
  // once each.
  one_->OnValidate = [&](O_Control&, T_Logic&) { ++validated; };
  one_->OnChangeValue = [&](O_Control&) { ++changed; };
  one_->Default_Value("USD");
  one_->Init_Data();
  EXPECT_EQ(one_->AsText(), "USD");
  EXPECT_EQ(one_->Has_Default(), LOGIC_TRUE);
  EXPECT_EQ(one_->Is_Value_Changed(), LOGIC_TRUE);
  EXPECT_EQ(validated, 1);  // validated silently
  EXPECT_EQ(changed, 1);
}

TEST_F(Values_Test, UndoRestoresTheOldValueOfTheLanguage) {
  two_->AText("قديم");
  two_->LText("Old");
  // The snapshot has to be taken before the edit. Taken after it, UnDo would bring back "Edited".
  two_->assign_Old_Value();  // as when the control is entered (Latin form)
  two_->LText("Edited");
  two_->UnDo();
  EXPECT_EQ(two_->LText(), "Old");
  EXPECT_EQ(two_->AText(), "قديم");
}

TEST_F(Values_Test, SwapExchangesCurrentAndLoadedValues) {
  one_->AsText("loaded");
  // Keeps "loaded" as the second value. After the edit the pair is "edited" and "loaded", and Swap
  // turns it round, so neither text is lost.
  one_->Init_Swap_Value();
  one_->AsText("edited");
  EXPECT_EQ(one_->Swap_Value_Changed(), LOGIC_TRUE);
  one_->Swap();
  EXPECT_EQ(one_->AsText(), "loaded");
  EXPECT_EQ(one_->Swap_Val()->AsText(), "edited");
}

TEST_F(Values_Test, AnEmptiedKeyReleasesItsRecordLock) {
  platform::Component lock_link;
  one_->F_Ctrl_Concurency = &lock_link;
  one_->F_Key_Order = 1;
  // Given in lower case, the id appears as "ACC" in the list of released locks.
  one_->Dict_ID("acc");
  one_->AsText("1-01");
  EXPECT_TRUE(form_->released_locks.empty());
  // Filling the key released nothing. The release comes from going from "1-01" to empty, and it
  // happens once.
  one_->AsText("");
  EXPECT_EQ(form_->released_locks, std::vector<std::string>{"ACC"});
  // The same filling and emptying is repeated, and the list must stay at its one earlier entry.
  form_->system_form = true;  // a system form keeps no locks
  one_->AsText("x");
  one_->AsText("");
  EXPECT_EQ(form_->released_locks.size(), 1u);
}

// Makes ONE the source and TWO the target, which takes drops only from the controls it lists.
class Drag_Test : public Values_Test {
 protected:
  void SetUp() override {
    Values_Test::SetUp();
    O_Main_Data().single_session = true;
    one_->f_drag_begin_accept = LOGIC_TRUE;
    two_->Single_Value(LOGIC_TRUE);
    two_->f_drag_over_accept = LOGIC_TRUE;
    two_->f_drag_from_ctrls = {"one"};
    one_->AsText("1-01");
    // The drag state belongs to the session, which outlives every case: a case that pressed on a
    // control and never dropped would otherwise leave the next one dragging.
    Drag_Stop(one_->session_id());
    Set_Drag_Text(one_->session_id(), "");
  }
  void TearDown() override {
    // Ends the drag before the base class deletes the form.
    Drag_Stop("");
    Values_Test::TearDown();
  }
  // Edit_Drag_Over reports through its last argument. It starts as false, so the result is true
  // only when the handler sets it.
  bool Over(O_Control& target, platform::Component& source) {
    bool accept = false;
    target.Edit_Drag_Over(*target.Edit_Ctrl(), source, accept);
    return accept;
  }
};

TEST_F(Drag_Test, AValueDraggedFromAListedControlIsDroppedAndValidated) {
  one_->Edit_Mouse_Down(platform::MouseButton::mbLeft);
  EXPECT_TRUE(Is_Dragging(one_->session_id()));
  EXPECT_TRUE(Over(*two_, one_->Edit()));
  EXPECT_FALSE(Over(*two_, *form_));  // not from a listed control
  // The drop copies the source's value into TWO and also ends the drag, which the last check
  // confirms.
  two_->Edit_Drag_Drop(two_->Edit(), one_->Edit());
  EXPECT_EQ(two_->AsText(), "1-01");
  EXPECT_FALSE(Is_Dragging(one_->session_id()));
}

TEST_F(Drag_Test, ARefusedDropPutsThePreviousValueBack) {
  two_->AsText("before");
  // Installed after "before" is stored, so the hook's refusal concerns the dropped "1-01" alone.
  two_->OnValidate = [](O_Control&, T_Logic& ok) { ok = LOGIC_FALSE; };
  one_->Edit_Mouse_Down(platform::MouseButton::mbLeft);
  two_->Edit_Drag_Drop(two_->Edit(), one_->Edit());
  EXPECT_EQ(two_->AsText(), "before");
}

// A password must not leave its control by dragging.
TEST_F(Drag_Test, APasswordControlCannotBeDragged) {
  // The mode must be set before the mouse press, since the press is what would start a drag.
  one_->Ctrl_Mode(T_Control_Mode::CONTROL_IS_PASSWORD);
  one_->Edit_Mouse_Down(platform::MouseButton::mbLeft);
  EXPECT_FALSE(Is_Dragging(one_->session_id()));
  // SetUp cleared the drag text, so anything found here would have been put there by the press.
  EXPECT_EQ(Get_Drag_Text(one_->session_id()), "");
}

}  // namespace
}  // namespace zyl
