// The control modes: what each mode allows, and the rules by which the dictionary, the form and
// the designer set them.

#include <gtest/gtest.h>

#include <memory>

#include "controls/data_control.h"
#include "database/table_registry.h"
#include "dictionary/dict_entry.h"
#include "platform/ui/application.h"
#include "tests/controls/form_double.h"
#include "tests/controls/test_controls.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using M = T_Control_Mode;
using testing::Make_Control;
using testing::Test_Caption_Control;
using testing::Test_Form;

// Writes modes to caption controls on a data entry form and reads back both the mode and what the
// window does with it. A control keeps a current mode and an original one, and a written mode
// passes through rules drawn from the attached dictionary and from the form's key control and
// table. The fixture supplies a fresh form and one control, CODE, for each test, and the form is
// deleted afterwards. Dictionaries and table descriptions are locals of the tests, so they are
// detached before the body ends, while the control still exists.
class Modes_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Application::instance();
    form_ = new Test_Form(T_Form_Type::ftDE_Form);
    c_ = Make_Control(form_, form_, "CODE", 10, 10);
    form_->Set_Language(T_Language::LATIN);
  }
  void TearDown() override { delete form_; }
  Test_Form* form_ = nullptr;
  Test_Caption_Control* c_ = nullptr;
};

// The nine modes written over an edited control: the mode, its class, what the window does, and
// whether a later write is refused.
TEST_F(Modes_Test, WriteRulesOfTheNineModes) {
  // The char fields hold the flags '0' and '1' as the control returns them; fixed marks a mode
  // that a later Enable_Ctrl can't replace.
  struct Case {
    M mode;
    char editable, hidden, tab_stop;
    bool visible, enabled, fixed;
  };
  const Case cases[] = {
      {M::CONTROL_IS_UNKNOWN, '0', '0', '1', true, true, false},
      {M::CONTROL_IS_EDITED, '1', '0', '1', true, true, false},
      {M::CONTROL_IS_PASSWORD, '1', '0', '1', true, true, false},
      {M::CONTROL_IS_DISPLAYED, '0', '0', '1', true, true, false},
      {M::CONTROL_IS_DISPLAYED_NON_STOP, '0', '0', '0', true, false, false},
      {M::CONTROL_IS_HIDDEN, '0', '1', '0', false, true, false},
      {M::CONTROL_IS_ALWAYS_EDITED, '1', '0', '1', true, true, true},
      {M::CONTROL_IS_ALWAYS_DISPLAYED, '0', '0', '1', true, true, true},
      {M::CONTROL_IS_ALWAYS_HIDDEN, '0', '1', '0', false, true, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.mode));
    // Each mode gets its own control, because one that has taken a fixed mode would refuse the
    // next row's write. The mode's number in the name keeps the names distinct.
    auto* c = Make_Control(form_, form_, "M" + std::to_string(static_cast<int>(k.mode)), 10, 40);
    c->Ctrl_Mode(k.mode);
    EXPECT_EQ(c->Ctrl_Mode(), k.mode);
    EXPECT_EQ(c->Is_Editable(), k.editable);
    EXPECT_EQ(c->Is_Hidden(), k.hidden);
    EXPECT_EQ(c->Is_tab_Stop(), k.tab_stop);
    EXPECT_EQ(c->visible(), k.visible);
    EXPECT_EQ(c->enabled(), k.enabled);
    // Enable_Ctrl asks for the edited mode. The six ordinary modes give way to it, and the three
    // ALWAYS modes stay as they were.
    c->Enable_Ctrl();
    EXPECT_EQ(c->Ctrl_Mode(), k.fixed ? k.mode : M::CONTROL_IS_EDITED);
    delete c;
  }
}

TEST_F(Modes_Test, InitModeRestoresTheOriginalModeAndTheOrgWritersChangeIt) {
  // Disable_Ctrl changes the current mode but not the original, so Init_Mode can bring back the
  // edited mode.
  c_->Disable_Ctrl();
  EXPECT_EQ(c_->Ctrl_Mode(), M::CONTROL_IS_DISPLAYED_NON_STOP);
  c_->Init_Mode();
  EXPECT_EQ(c_->Ctrl_Mode(), M::CONTROL_IS_EDITED);
  c_->Hide_Org_Ctrl();
  EXPECT_EQ(c_->Ctrl_Mode(), M::CONTROL_IS_HIDDEN);
  EXPECT_FALSE(c_->visible());
  // Hide_Org_Ctrl has made hidden the original mode, so Init_Mode returns to hidden even after
  // this enabling.
  c_->Enable_Ctrl();
  c_->Init_Mode();
  EXPECT_EQ(c_->Ctrl_Mode(), M::CONTROL_IS_HIDDEN);
}

TEST_F(Modes_Test, TheDictionarysModeIsTakenOverExceptForHiddenWrites) {
  auto dict = New_Dict({.Id = "CC", .Ctrl_Mode = M::CONTROL_IS_DISPLAYED});
  c_->Dictionary(dict.get());
  c_->Ctrl_Mode(M::CONTROL_IS_EDITED);
  EXPECT_EQ(c_->Ctrl_Mode(), M::CONTROL_IS_DISPLAYED);
  c_->Ctrl_Mode(M::CONTROL_IS_HIDDEN);
  EXPECT_EQ(c_->Ctrl_Mode(), M::CONTROL_IS_HIDDEN);

  // A forced mode ignores the dictionary from then on.
  c_->Force_Mode(M::CONTROL_IS_EDITED);
  // After the forcing, an ordinary write reaches the original mode as well as the current one.
  c_->Ctrl_Mode(M::CONTROL_IS_PASSWORD);
  EXPECT_EQ(c_->Ctrl_Mode(), M::CONTROL_IS_PASSWORD);
  EXPECT_EQ(c_->Ctrl_Org_Mode(), M::CONTROL_IS_PASSWORD);
  // The dictionary is freed when this body ends, before TearDown deletes the form, so the control
  // must let go of it here.
  c_->Dictionary(nullptr);
}

TEST_F(Modes_Test, TheKeyOfASegmentedDictionaryIsOnlyDisplayed) {
  auto dict = New_Dict({.Id = "SEG", .Format_Type = T_Format_Type::ftSegmented});
  c_->Dictionary(dict.get());
  form_->key_control = c_;
  c_->Ctrl_Mode(M::CONTROL_IS_EDITED);
  EXPECT_EQ(c_->Ctrl_Mode(), M::CONTROL_IS_DISPLAYED);

  form_->key_control = nullptr;  // not the key: edited
  c_->Ctrl_Mode(M::CONTROL_IS_EDITED);
  EXPECT_EQ(c_->Ctrl_Mode(), M::CONTROL_IS_EDITED);
  c_->Dictionary(nullptr);
}

TEST_F(Modes_Test, AForcedDictionaryDefaultIsOnlyDisplayedOutsideItsOwnForm) {
  auto dict = New_Dict({.Id = "CURR", .Dict_Default_Value = "EGP", .Force_Default = LOGIC_TRUE});
  O_Table_Info voucher_table;  // the form's own table is not the currencies' table
  form_->table_info = &voucher_table;
  c_->Dictionary(dict.get());
  c_->Ctrl_Mode(M::CONTROL_IS_EDITED);
  EXPECT_EQ(c_->Ctrl_Mode(), M::CONTROL_IS_DISPLAYED);
  // Clearing the flag on the control lifts the restriction, though the dictionary still forces its
  // default.
  c_->F_Force_Dict_Default = LOGIC_FALSE;
  c_->Ctrl_Mode(M::CONTROL_IS_EDITED);
  EXPECT_EQ(c_->Ctrl_Mode(), M::CONTROL_IS_EDITED);
  c_->Dictionary(nullptr);
  // voucher_table is a local, so the form must not keep its address until TearDown.
  form_->table_info = nullptr;
}

TEST_F(Modes_Test, SizesAndDecimalsKeepRoomForEachOther) {
  // The size is kept at least one above the decimals. Writing 4 decimals raises size 3 to 5, and
  // with 3 decimals a size of 2 becomes 4, so the rule holds whichever is written last.
  c_->SizeInChar(3);
  c_->Decimals(4);
  EXPECT_EQ(c_->SizeInChar(), 5);
  c_->Decimals(3);
  c_->SizeInChar(2);
  EXPECT_EQ(c_->SizeInChar(), 4);
}

TEST_F(Modes_Test, FieldNamesComeFromTheDictionaryOnlyForSavedOrExternalControls) {
  auto dict = New_Dict({.Id = "ACC", .Fld_Names = "GL_AC_ID"});
  auto* plain = Make_Control(form_, form_, "PLAIN", 10, 40);
  plain->Dictionary(dict.get());
  EXPECT_EQ(plain->Fld_Name(), "");
  plain->F_Saved2Disk = true;
  EXPECT_EQ(plain->Fld_Name(), "GL_AC_ID");

  auto master = New_Dict({.Id = "ACC", .Name_AFld_Name = "ANAME", .Name_LFld_Name = "LNAME"});
  c_->Dictionary(master.get());
  auto* name = Make_Control(form_, form_, "ACC_NAME", 10, 70);
  // An external control of type ectName takes its two field names from the dictionary of its
  // master, not from one of its own.
  name->Master_Ctrl(c_);
  name->External_Ctrl(true);
  name->External_Ctrl_Type(T_External_Ctrl_Type::ectName);
  EXPECT_EQ(name->Fld_Name_Arab(), "ANAME");
  EXPECT_EQ(name->Fld_Name_Latin(), "LNAME");
  // A name given to the control itself wins over the master's dictionary and is turned into
  // capitals.
  name->Fld_Name("own");
  EXPECT_EQ(name->Fld_Name_Arab(), "OWN");
  plain->Dictionary(nullptr);
  c_->Dictionary(nullptr);
}

}  // namespace
}  // namespace zyl
