// Composing a levelled account code (widths 1, 2, 3, 4; separator "-") in the two level dialogs,
// opened with Shift+Space and Ctrl+Space on the code edit and scripted through the modal host.

#include "controls/level_dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/dict_edit.h"
#include "controls/num_edit.h"
#include "foundation/code_format.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "foundation/message_box.h"
#include "foundation/text.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/keys.h"
#include "platform/ui/modal_host.h"
#include "tests/controls/account_table.h"
#include "tests/controls/form_double.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// Drives the two level dialogs of a code edit against an account table in the test database, once
// for each engine. SetUp stores the father rows and builds a form with one key edit. Press_Space
// sends the shortcut, the modal host hands the opened dialog to the handler registered under its
// form name, and the handler fills fields and clicks OK; the test then reads the composed code
// back from the edit. Tests of the single checks construct a dialog themselves and call
// Copy_Ctrl2Form before the validators. Message texts are collected in shown_.
class Level_Dialogs_Test : public test_db::Db_Test {
 protected:
  void SetUp() override {
    Db_Test::SetUp();
    // A skip inside the base SetUp only returns from that function, so it has to be tested again
    // before the session is used.
    if (IsSkipped()) return;
    testing::Prepare_Account_Table(session_id());
    // A fatal assertion in a helper likewise ends only the helper; without this the rows would be
    // added to a table that may not exist.
    if (HasFatalFailure()) return;
    // The fathers of 1-01-001-0001, and a second branch.
    for (const char* id : {"1-00-000-0000", "1-01-000-0000", "1-01-001-0000", "1-02-000-0000"}) {
      O_Flds row;
      row.Add_Text_Fld("ACC_ID", id);
      row.Add_Text_Fld("ANAME", std::string("ح ") + id);
      row.Add_Text_Fld("LNAME", std::string("A ") + id);
      ASSERT_EQ(Add_Rec(session_id(), "00", testing::kAccountTable, row), 0);
    }
    // The application keeps the address of host_, a member of this fixture, so TearDown takes it
    // out again before the fixture is destroyed.
    platform::Application::instance().set_modal_host(&host_);
    // Each message is answered with LOGIC_TRUE at once and its text kept. The lambda captures
    // this, which is why TearDown replaces it.
    Set_Message_Dialog([this](T_Language, const std::string& text, const std::string&, T_Msg_Dlg_Kind) {
      shown_.push_back(text);
      return LOGIC_TRUE;
    });
    form_ = new testing::Test_Form(T_Form_Type::ftDE_Form);
    form_->data = {"GL", "GL", session_id()};
    code_ = new O_EDIT(form_);
    code_->set_name("ACC_ID");
    code_->ID("ACC_ID");
    code_->set_parent(form_);
    code_->set_bounds(10, 10, 300, 21);
    code_->Dict_ID(testing::kAccountDict);
    code_->Load_From_Dict();
    // A non-zero order makes the edit part of the record's key: codes not yet in the table may be
    // composed, and Shift+Space opens its dialog. Tests for an ordinary field set it to 0.
    code_->F_Key_Order = 1;
    form_->Set_Language(T_Language::LATIN);
    form_->Start_Form();
  }
  void TearDown() override {
    // The form owns code_, so this frees both. TearDown also runs when SetUp returned early; form_
    // is then still null and the delete does nothing.
    delete form_;
    Set_Message_Dialog({});
    platform::Application::instance().set_modal_host(nullptr);
    Db_Test::TearDown();
    Free_Registered_Dicts();
  }
  // The key goes in by reference and comes back as 0 once the edit has consumed it. The dialog
  // runs inside key_down, so the caller can read the new code straight after this returns.
  void Press_Space(platform::Shift with) {
    std::uint16_t key = platform::vk::kSpace;
    code_->EDIT().key_down(key, platform::ShiftState(with));
    EXPECT_EQ(key, 0);
  }
  // Looks for the error number anywhere within the collected texts, so the wording around it does
  // not matter.
  bool Shown(const char* code) const {
    for (const std::string& s : shown_)
      if (s.find(code) != std::string::npos) return true;
    return false;
  }

  platform::ScriptedModalHost host_;
  std::vector<std::string> shown_;
  testing::Test_Form* form_ = nullptr;
  O_EDIT* code_ = nullptr;
};

// One handler serves two openings, and the second starts from the code the first one composed,
// 1-01-001-0002. The local shown counts openings, while the member shown_ holds messages.
TEST_P(Level_Dialogs_Test, ShiftSpaceComposesANewCodeBelowTheFather) {
  code_->AsText("1-01-001-0001");
  int shown = 0;
  host_.on_form("LEVEL_DATA", [&shown](platform::Form& f) {
    auto& d = dynamic_cast<TLevel_Data&>(f);
    if (++shown == 1) {
      EXPECT_EQ(d.LEVEL->AsNum(), 4);
      EXPECT_EQ(d.FATHER_ID->AsText(), "1-01-001-0000");
      EXPECT_EQ(d.ID_IN_LEVEL->AsText(), "0001");
      d.ID_IN_LEVEL->AsText("0002");
    } else {
      // A father one level higher: the new code is a level-3 code, the rest zero-filled.
      d.FATHER_ID->AsText("1-01-000-0000");
      // After this call LEVEL has gone from 4 to 3 and the part in the level is empty, so 007 has
      // to be entered after validation, not before.
      EXPECT_EQ(d.Valid_Ctrl_ID(), LOGIC_TRUE);
      EXPECT_EQ(d.LEVEL->AsNum(), 3);
      EXPECT_TRUE(d.ID_IN_LEVEL->Format().empty_text(d.ID_IN_LEVEL->AsText()));
      d.ID_IN_LEVEL->AsText("007");
    }
    // Going through the button runs the dialog's own checks and its copy back to the edit.
    d.OK_Btn->click();
    return platform::mrNone;
  });
  Press_Space(platform::Shift::ssShift);
  EXPECT_TRUE(host_.unexpected.empty());
  EXPECT_EQ(code_->AsText(), "1-01-001-0002");
  Press_Space(platform::Shift::ssShift);
  EXPECT_EQ(shown, 2);
  // The father gives 1-01, the new part 007 takes level 3, and level 4 is filled to its width with
  // 0000.
  EXPECT_EQ(code_->AsText(), "1-01-007-0000");
  EXPECT_TRUE(shown_.empty());
}

TEST_P(Level_Dialogs_Test, AFatherAtTheDeepestLevelOrUnknownAndALevelTooDeepAreRefused) {
  code_->AsText("1-01-001-0001");
  // No modal host is involved here: the dialog works directly on code_, and its fields hold
  // nothing of the code until Copy_Ctrl2Form.
  TLevel_Data d(nullptr, *code_);
  d.Copy_Ctrl2Form();
  struct Case {
    std::string father;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"1-01-001-0001", "-1108"},  // at the deepest level: nothing can lie below it
      {"1-09-000-0000", "-1106"},  // not in the master table
  };
  for (const Case& c : cases) {
    // Emptied for each case, so that a message left by the one before cannot satisfy the check.
    shown_.clear();
    d.FATHER_ID->AsText(c.father);
    EXPECT_EQ(d.Valid_Ctrl_ID(), LOGIC_FALSE) << c.father;
    EXPECT_TRUE(Shown(c.error)) << c.father;
  }
  shown_.clear();
  // The format has four widths, so level 5 is one too deep; it gives the same error as a father
  // that already fills all four.
  d.LEVEL->AsNum(5);
  EXPECT_EQ(d.LEVELValidate(), LOGIC_FALSE);
  EXPECT_TRUE(Shown("-1108"));
  // OK with a refused value writes nothing and keeps the dialog.
  d.LEVEL->AsNum(4);
  d.FATHER_ID->AsText("1-09-000-0000");
  d.OK_BtnClick();
  EXPECT_EQ(code_->AsText(), "1-01-001-0001");
  // Only codes that may have children, one level above the wanted one.
  d.FATHER_ID->AsText("1-01-001-0000");
  ASSERT_EQ(d.Valid_Ctrl_ID(), LOGIC_TRUE);
  O_Flds filter;
  // The filter follows the level in the dialog: LEVEL is 4 here, so fathers are sought at 4 - 1 =
  // 3.
  d.Father_Search_Filter(filter);
  EXPECT_EQ(filter.get_text("DETAILED"), "0");
  EXPECT_EQ(filter.get_text("ID_LEVEL"), "3");
}

TEST_P(Level_Dialogs_Test, CtrlSpaceComposesTheCodeLevelByLevel) {
  code_->AsText("1-01-001-0001");
  host_.on_form("LEVEL_SEG_DATA", [this](platform::Form& f) {
    using S = TLevel_Seg_data::Level_State;
    auto& d = dynamic_cast<TLevel_Seg_data&>(f);
    // Levels are numbered from 1 and this vector from 0, hence the n - 1 below.
    const std::vector<std::string> parts = {"1", "01", "001", "0001"};
    for (int n = 1; n <= 4; ++n) {
      EXPECT_EQ(d.Level_Ctrl(n)->AsText(), parts[static_cast<std::size_t>(n - 1)]) << n;
      EXPECT_EQ(d.State(n), S::Found) << n;
    }
    // The dialog has a control for a fifth level too, hidden because this code has only four.
    EXPECT_EQ(d.Level_Ctrl(5)->Ctrl_Mode(), T_Control_Mode::CONTROL_IS_HIDDEN);
    // Joining stops at the level asked for and adds no zeros for the rest.
    EXPECT_EQ(d.Join_Levels(3), "1-01-001");

    // Level 2 changed to a code not in the table: a new code of the key, nothing may follow it.
    d.Level_Ctrl(2)->AsText("05");
    EXPECT_EQ(d.Ctrl_LevelValidate(2), LOGIC_TRUE);
    EXPECT_EQ(d.State(2), S::New_Code);
    // The control's own format decides what counts as empty, so the text is not compared with "".
    const auto empty = [&d](int n) { return d.Level_Ctrl(n)->Format().empty_text(d.Level_Ctrl(n)->AsText()); };
    EXPECT_TRUE(empty(3));
    d.Level_Ctrl(3)->AsText("004");
    // Validation succeeds although the typed 004 is discarded: a true result does not mean that
    // the value was kept.
    EXPECT_EQ(d.Ctrl_LevelValidate(3), LOGIC_TRUE);
    EXPECT_TRUE(empty(3));

    // Level 2 emptied: level 3 may not be typed.
    d.Level_Ctrl(2)->AsText("");
    d.Ctrl_LevelValidate(2);
    // Whether a level may be typed depends on the one above it. Level 2 stays open because level 1
    // still holds 1.
    EXPECT_EQ(d.Ctrl_LevelPreValidate(3), LOGIC_FALSE);
    EXPECT_EQ(d.Ctrl_LevelPreValidate(2), LOGIC_TRUE);

    // The second branch, found; a new level-3 code under it.
    d.Level_Ctrl(2)->AsText("02");
    EXPECT_EQ(d.Ctrl_LevelValidate(2), LOGIC_TRUE);
    EXPECT_EQ(d.State(2), S::Found);
    d.Level_Ctrl(3)->AsText("003");
    EXPECT_EQ(d.Ctrl_LevelValidate(3), LOGIC_TRUE);
    // 1-02 is stored by SetUp but 1-02-003 is not. Level 4 stays empty, and OK fills it:
    // 1-02-003-0000.
    EXPECT_EQ(d.State(3), S::New_Code);
    EXPECT_TRUE(shown_.empty());
    d.OK_Btn->click();
    return platform::mrNone;
  });
  Press_Space(platform::Shift::ssCtrl);
  EXPECT_TRUE(host_.unexpected.empty());
  EXPECT_EQ(code_->AsText(), "1-02-003-0000");
}

TEST_P(Level_Dialogs_Test, OutsideTheKeyALevelCodeMustExist) {
  code_->F_Key_Order = 0;
  code_->AsText("1-01-001-0001");
  TLevel_Seg_data d(nullptr, *code_);
  d.Copy_Ctrl2Form();
  // Loading the stored code gives no message, so the error below comes from 05 alone, the value
  // that was accepted as a new code in the key.
  EXPECT_TRUE(shown_.empty());
  d.Level_Ctrl(2)->AsText("05");
  EXPECT_EQ(d.Ctrl_LevelValidate(2), LOGIC_FALSE);
  EXPECT_TRUE(Shown("-1106"));
  // Shift+Space belongs to key controls only.
  host_.on_form("LEVEL_DATA", [](platform::Form&) -> int {
    ADD_FAILURE() << "the level dialog opened for a control outside the key";
    return platform::mrCancel;
  });
  // Press_Space still expects the key to be consumed, though no dialog opens.
  Press_Space(platform::Shift::ssShift);
}

TEST_P(Level_Dialogs_Test, ASegmentedCodeIsSplitIntoItsSegmentsAndJoinedAgain) {
  // A branch code of 3 characters and a serial of 4, joined by "-".
  register_module_dict("GL", New_Dict({.Id = "ZT_SEG_BR", .Format = {.Length = 3}, .Fld_Names = "BR_ID"}));
  register_module_dict("GL", New_Dict({.Id = "ZT_SEG_SER", .Format = {.Length = 4}, .Fld_Names = "SER_ID"}));
  register_module_dict("GL", New_Dict({.Id = "ZT_SEG_CODE",
                                       .Format = {.Separator = "-"},
                                       .Fld_Names = "DOC_ID",
                                       .Format_Type = T_Format_Type::ftSegmented}));
  code_->F_Key_Order = 0;
  form_->rec_exist = LOGIC_TRUE;  // a new record's segments would be zero-padded
  // Rebinds the edit, which SetUp had loaded from the account dictionary.
  code_->Dict_ID("ZT_SEG_CODE");
  code_->Load_From_Dict();
  ASSERT_EQ(code_->Format_Type(), T_Format_Type::ftSegmented);
  // The segments, as the configuration rows would give them.
  O_Dict* dict = code_->Dictionary();
  ASSERT_NE(dict, nullptr);
  dict->segments_is_loaded = true;
  for (const char* related : {"ZT_SEG_BR", "ZT_SEG_SER"}) {
    auto* segment = new O_Segment;
    segment->Related_Dict = related;
    segment->Fld_Name = std::string("DA_") + related;
    segment->Auto_Serial = std::string(related) == "ZT_SEG_SER" ? LOGIC_TRUE : LOGIC_FALSE;
    O_Dict* related_dict = get_or_load_comp_dict(session_id(), code_->Master_Comp_Id(), related);
    ASSERT_NE(related_dict, nullptr);
    // The related dictionary's format gives the segment its width. With 3 and 4, "AB -0017" splits
    // into "AB " and "0017".
    segment->Dict_Format(related_dict->Format);
    dict->Format.Segments().Add_Segment(segment);
  }
  // The space after AB is padding to the branch width, keeping the code at 3 + 1 + 4 characters.
  code_->AsText("AB -0017");
  int shown = 0;
  host_.on_form("SEGMENT_DATA", [&shown](platform::Form& f) {
    auto& d = dynamic_cast<TSegment_Data&>(f);
    ++shown;
    EXPECT_EQ(d.Count(), 2);
    EXPECT_EQ(d.Segment_Ctrl(1)->name(), "DA_ZT_SEG_BR");
    EXPECT_EQ(Trim_Text(d.Segment_Ctrl(1)->AsText()), "AB");
    EXPECT_EQ(d.Segment_Ctrl(2)->AsText(), "0017");
    EXPECT_NE(d.Segment_Ctrl(2)->Is_Editable(), LOGIC_TRUE);  // a serial is never typed
    if (shown == 1) {
      // Only the branch changes; it is padded again on joining, so the result is "XY -0017".
      d.Segment_Ctrl(1)->AsText("XY");
    } else {
      d.Segment_Ctrl(1)->AsText("");
      d.Segment_Ctrl(2)->AsText("");
    }
    d.OK_Btn->click();
    return platform::mrNone;
  });
  Press_Space(platform::Shift::ssCtrl);
  EXPECT_EQ(code_->AsText(), "XY -0017");
  // Every segment emptied: the code is emptied too.
  code_->AsText("AB -0017");
  // The code was put back first because the handler expects the same two parts at each opening.
  Press_Space(platform::Shift::ssCtrl);
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(code_->AsText(), code_->Format().Adjust_Format_Text(""));  // the format's empty code
  EXPECT_TRUE(host_.unexpected.empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, Level_Dialogs_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
