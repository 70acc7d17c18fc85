// What the user is told while entering data, and where his focus is after it, on the ledger's real
// forms: a new voucher proposes a date the periods accept; a date box takes only dates; a text too
// long for its column is named in its box, which takes the focus; a save says what it saved (an
// information, not a warning) and brings the focus back to the key; a delete names the record; a
// form nobody touched, or emptied by a save or a delete, closes without asking about changed data;
// F5 in the voucher number finds a voucher in a window of its own; the header captions fit.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "controls/basic_controls.h"
#include "controls/data_control.h"
#include "forms/data_ctrl_makers.h"
#include "forms/form_registry.h"
#include "foundation/dates.h"
#include "foundation/messages.h"
#include "grids/data_grid.h"
#include "jv_form_fixture.h"
#include "ledger/gl_code_form.h"
#include "ledger/gl_forms.h"
#include "ledger/jv_search_forms.h"
#include "platform/ui/canvas.h"
#include "platform/ui/simulated_input.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

using platform::Application;

class Entry_Messages_Test : public Ledger_Form_Test {
 protected:
  void SetUp() override {
    Ledger_Form_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // The fixture's dialog, keeping what kind of box each message was.
    Set_Message_Dialog([this](T_Language, const std::string& text, const std::string&, T_Msg_Dlg_Kind kind) {
      shown.push_back(text);
      kinds.push_back(kind);
      return answer;
    });
    Register_Data_Ctrl_Makers();
    Register_GL_Forms();
    Add_Account("1-01", "0", "0");
    Add_Account("2-01", "1", "0");
    Add_Account("1-01-001-0001", "0");
    Add_Account("2-01-001-0001", "1");
  }

  // A definition form made by id as its menu item makes it, started and shown in Latin.
  O_Form* Open_Definition(std::string_view form_id) {
    auto* f = dynamic_cast<O_Form*>(Create_Form_By_Id(form_id));
    EXPECT_NE(f, nullptr) << form_id;
    if (!f) return nullptr;
    f->session_id(session_id());
    f->set_full_permission();
    f->Language(T_Language::LATIN);
    f->Start_Form(f);
    f->show();
    Application::instance().process_messages();
    return f;
  }

  // The user clicks into the box, types and leaves it with Tab.
  static void Type(O_Form& f, std::string_view id, const std::string& text) {
    auto* c = dynamic_cast<O_Control*>(f.Get_Control(id));
    ASSERT_NE(c, nullptr) << id;
    ASSERT_NE(c->Edit_Ctrl(), nullptr) << id;
    c->Edit_Ctrl()->set_focus();
    platform::simulate_typing(f, text);
    platform::simulate_key(f, platform::vk::kTab);
  }
  static bool Focus_In(O_Form& f, std::string_view id) {
    auto* c = dynamic_cast<O_Control*>(f.Get_Control(id));
    return c && c->Edit_Ctrl() && f.active_control() == c->Edit_Ctrl();
  }
  // A balanced voucher of two lines on the form, dated in an open period.
  void Enter_Balanced(TJVR_FORM& f) {
    Type_Into(f, "JVR_DATE", "2024-02-15");
    ASSERT_EQ(Enter_Line(f, "1-01-001-0001", 100, 0), LOGIC_TRUE) << Last_Shown();
    ASSERT_EQ(Enter_Line(f, "2-01-001-0001", 0, 100), LOGIC_TRUE) << Last_Shown();
  }

  std::vector<T_Msg_Dlg_Kind> kinds;
};

TEST_P(Entry_Messages_Test, ANewVoucherProposesADayOfTheLastOpenPeriodAndItsDateBoxTakesOnlyDates) {
  // Periods 1 to 24 are open: 2024-01-01 to 2025-12-31. Today lies after them.
  const std::string today = Today_Greg_Text();
  const std::string expected = today > "2025-12-31" ? "2025-12-31" : today < "2024-01-01" ? "2025-12-01" : today;
  TJVR_FORM* f = Open_JV_Form("01");
  f->show();
  EXPECT_EQ(f->Ctrl("JVR_DATE")->AsText(), expected);
  EXPECT_EQ(f->Ctrl("PERIOD_NO")->AsText(), expected.substr(0, 4) == "2024" ? "0" + expected.substr(5, 2)
                                                                            : "0" + std::to_string(12 + std::stoi(expected.substr(5, 2))));
  EXPECT_TRUE(shown.empty()) << shown.front();
  // Cleared after a save, the form proposes it again.
  f->Do_Clear_Form(f);
  EXPECT_EQ(f->Ctrl("JVR_DATE")->AsText(), expected);

  // A text that names no day is refused as no date when the box is left; the focus stays.
  Type(*f, "JVR_DATE", "2024-13-45");
  ASSERT_FALSE(shown.empty());
  EXPECT_THAT(shown.back(), ::testing::HasSubstr("-1115"));
  EXPECT_THAT(shown.back(), ::testing::Not(::testing::HasSubstr("-1152")));
  EXPECT_TRUE(Focus_In(*f, "JVR_DATE"));
}

TEST_P(Entry_Messages_Test, ATextLongerThanItsColumnIsNamedInItsBoxWhichTakesTheFocus) {
  TJVR_FORM* f = Open_At_Account_Cell("01");
  Enter_Balanced(*f);
  f->Ctrl("DESCR")->AsText(std::string(260, 'x'));
  // The user is in the grid when he saves.
  f->Grid().set_focus();
  f->Grid().Go_To("DEBIT_COL", 1);
  shown.clear();
  platform::simulate_key(*f, platform::vk::f(2));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_THAT(shown[0], ::testing::HasSubstr("-1108"));
  EXPECT_THAT(shown[0], ::testing::HasSubstr("JVR Descr. (at most 250 characters)"));
  EXPECT_TRUE(Focus_In(*f, "DESCR"));
  EXPECT_EQ(Count("JVR_HEADER_TBL"), 0);

  // Too long a line description: its column is named and the focus goes to its cell.
  f->Ctrl("DESCR")->AsText("Short");
  f->Col("DESCRIPTION")->Set_AsText(1, "Cash");  // it took the long header text when it was left empty
  f->Col("DESCRIPTION")->Set_AsText(2, std::string(251, 'y'));
  f->Ctrl("REF_NO")->Edit_Ctrl()->set_focus();
  shown.clear();
  platform::simulate_key(*f, platform::vk::f(2));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_THAT(shown[0], ::testing::HasSubstr("Description (at most 250 characters)"));
  EXPECT_EQ(f->Grid().Current_Row(), 2);
  EXPECT_EQ(f->Grid().Current_Col_Id(), "DESCRIPTION");
  EXPECT_EQ(Count("JVR_HEADER_TBL"), 0);
}

TEST_P(Entry_Messages_Test, ASavedVoucherIsAnInformationTheFocusReturnsToItsNumberAndDeleteNamesIt) {
  TJVR_FORM* f = Open_At_Account_Cell("01");
  Enter_Balanced(*f);
  shown.clear();
  kinds.clear();
  platform::simulate_key(*f, platform::vk::f(2));
  ASSERT_EQ(shown, (std::vector<std::string>{"Journal voucher saved, number 000001"}));
  EXPECT_EQ(kinds, (std::vector<T_Msg_Dlg_Kind>{T_Msg_Dlg_Kind::mdkInfo}));
  EXPECT_TRUE(Focus_In(*f, "TRANS_NO"));

  // Loaded again and deleted: the question names the voucher.
  ASSERT_EQ(f->Load_Voucher("000001"), 0);
  shown.clear();
  answer = LOGIC_FALSE;
  f->Do_Delete();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), "Are You Sure ? Journal 01 01 000001");
  EXPECT_EQ(Count("JVR_HEADER_TBL"), 1);

  // Deleted from its date box: the emptied form proposes its date there again, and moving on from
  // it is no change by the user.
  f->Ctrl("JVR_DATE")->Edit_Ctrl()->set_focus();
  answer = LOGIC_TRUE;
  f->Do_Delete();
  ASSERT_EQ(Count("JVR_HEADER_TBL"), 0) << Last_Shown();
  ASSERT_TRUE(Focus_In(*f, "JVR_DATE"));
  platform::simulate_key(*f, platform::vk::kTab);
  EXPECT_EQ(f->DataChanged(), LOGIC_FALSE);
}

TEST_P(Entry_Messages_Test, ADefinitionFormSaysWhatItSavedAndStartsTheNextRecordAtItsKey) {
  auto* f = dynamic_cast<TGL_Code_Form*>(Open_Definition("CC_FORM"));
  ASSERT_NE(f, nullptr);
  Type(*f, "CC_ID", "C10");
  Type(*f, "LSHORT", "Head office");
  shown.clear();
  kinds.clear();
  platform::simulate_key(*f, platform::vk::f(2));
  EXPECT_EQ(shown, (std::vector<std::string>{"Data is saved . Cost Centers Definition C10"}));
  EXPECT_EQ(kinds, (std::vector<T_Msg_Dlg_Kind>{T_Msg_Dlg_Kind::mdkInfo}));
  EXPECT_TRUE(Focus_In(*f, "CC_ID"));
}

// Forms the user opened and closed without typing anything ask nothing about changed data.
TEST_P(Entry_Messages_Test, AFormNobodyTouchedClosesWithoutAskingAboutChangedData) {
  const std::string changed = "Form Data are Changed";
  for (const char* id : {"GL_AC_FORM", "CC_FORM", "PRJ_FORM", "ID_FORM", "CURR_FORM", "DOC_FORM", "JVR_TYPE_FORM"}) {
    SCOPED_TRACE(id);
    O_Form* f = Open_Definition(id);
    if (!f) continue;
    shown.clear();
    platform::ComponentRef<O_Form> alive(f);
    platform::simulate_key(*f, platform::vk::kEscape);
    for (const std::string& text : shown) EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr(changed)));
    EXPECT_FALSE(alive && alive->visible());
  }
  TJVR_FORM* jv = Open_At_Account_Cell("01");
  shown.clear();
  platform::ComponentRef<O_Form> alive(jv);
  platform::simulate_key(*jv, platform::vk::kEscape);
  for (const std::string& text : shown) EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr(changed)));

  // Once something is typed the question comes.
  O_Form* f = Open_Definition("CC_FORM");
  ASSERT_NE(f, nullptr);
  Type(*f, "CC_ID", "C20");
  Type(*f, "LSHORT", "Branch");
  shown.clear();
  kinds.clear();
  answer = LOGIC_FALSE;
  platform::simulate_key(*f, platform::vk::kEscape);
  ASSERT_FALSE(shown.empty());
  EXPECT_THAT(shown.front(), ::testing::HasSubstr(changed));
  // Going on throws the typing away for good: the box opens on Cancel, so a Return typed ahead keeps it.
  ASSERT_FALSE(kinds.empty());
  EXPECT_EQ(kinds.front(), T_Msg_Dlg_Kind::mdkOkCancelNoUndo);
}

// The save empties the form while the focus is still in the journal type's numbering kind, which
// the emptied form proposes again ("Continuous"): the focus moving on to the key afterwards is no
// change by the user, and Esc closes the empty form without asking about changed data.
TEST_P(Entry_Messages_Test, AfterASaveTheBoxThatHadTheFocusCountsNoChange) {
  const std::string changed = "Form Data are Changed";
  O_Form* f = Open_Definition("JVR_TYPE_FORM");
  ASSERT_NE(f, nullptr);
  Type(*f, "JVR_TYPE", "07");
  for (const char* id : {"ANAME", "LNAME", "ASHORT", "LSHORT"}) Type(*f, id, "Seventh");
  ASSERT_TRUE(Focus_In(*f, "AUTO_TYPE"));
  shown.clear();
  platform::simulate_key(*f, platform::vk::f(2));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_THAT(shown[0], ::testing::HasSubstr("Data is saved"));
  EXPECT_TRUE(Focus_In(*f, "JVR_TYPE"));
  EXPECT_EQ(f->DataChanged(), LOGIC_FALSE);
  shown.clear();
  platform::ComponentRef<O_Form> alive(f);
  platform::simulate_key(*f, platform::vk::kEscape);
  for (const std::string& text : shown) EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr(changed)));
  EXPECT_FALSE(alive && alive->visible());
}

// Every caption of the voucher's header boxes is drawn whole in both languages: the Arabic
// "إسم الرقم التحليلى" was wider than its label and lost its first word.
TEST_P(Entry_Messages_Test, EveryCaptionOfTheVoucherHeaderFitsItsLabel) {
  for (T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    TJVR_FORM* f = Open_JV_Form("01", language);
    f->show();
    Application::instance().process_messages();
    int looked_at = 0;
    for (int i = 0; i < f->component_count(); ++i) {
      auto* c = dynamic_cast<O_Basic_caption_Control*>(f->component(i));
      platform::Label* label = c ? c->Caption_Label() : nullptr;
      if (!label || !label->visible() || label->text().empty()) continue;
      platform::Bitmap measure(1, 1);
      measure.canvas().font().assign(label->font());
      EXPECT_GE(label->width(), measure.canvas().text_width(label->text())) << c->ID() << " " << label->text();
      ++looked_at;
    }
    EXPECT_GE(looked_at, 8);
    f->close();
    Application::instance().process_messages();
  }
}

TEST_P(Entry_Messages_Test, F5InTheVoucherNumberFindsAStoredVoucher) {
  TJVR_FORM* f = Open_At_Account_Cell("01");
  Enter_Balanced(*f);
  f->Ctrl("DESCR")->AsText("Found again");
  ASSERT_EQ(f->Do_Save(), 0) << Last_Shown();
  std::vector<std::string> opened;
  platform::Point search_at{f->left(), f->top()};
  host.on_form("*", [&](platform::Form& form) {
    auto* search = dynamic_cast<TSEARCH_JVR*>(&form);
    opened.push_back(search ? "SEARCH_JVR" : form.class_name());
    if (!search) return platform::mrCancel;
    search_at = {form.left(), form.top()};
    // The user picks the first voucher listed.
    platform::simulate_key(form, platform::vk::kReturn);
    return platform::mrNone;
  });
  f->Ctrl("TRANS_NO")->Edit_Ctrl()->set_focus();
  platform::simulate_key(*f, platform::vk::f(5));
  EXPECT_EQ(opened, (std::vector<std::string>{"SEARCH_JVR"}));
  // Its window does not stand exactly over the voucher form's (without a window manager the two
  // would read as one window).
  EXPECT_TRUE(std::abs(search_at.x - f->left()) >= 24 || std::abs(search_at.y - f->top()) >= 24)
      << search_at.x << "," << search_at.y << " over " << f->left() << "," << f->top();
  EXPECT_EQ(f->Ctrl("TRANS_NO")->AsText(), "000001");
  EXPECT_EQ(f->Ctrl("DESCR")->AsText(), "Found again");
  EXPECT_EQ(f->RecExist(), LOGIC_TRUE);
  EXPECT_TRUE(Focus_In(*f, "TRANS_NO"));

  // The header's "Search" button opens the same search form (there the pick is copied as a new
  // voucher).
  opened.clear();
  auto* button = dynamic_cast<platform::Control*>(f->find_component("Borrow_Btn"));
  ASSERT_NE(button, nullptr);
  platform::simulate_click(*button);
  EXPECT_EQ(opened, (std::vector<std::string>{"SEARCH_JVR"}));
}

// A click from a cell of the lines into a header box takes the focus there: the cell editor that
// hides itself as it is left must not leave the form without any focus (the click was lost, and the
// keys that followed went nowhere).
TEST_P(Entry_Messages_Test, AClickFromACellIntoAHeaderBoxTakesTheFocusThere) {
  TJVR_FORM* f = Open_At_Account_Cell("01");
  ASSERT_NE(f->active_control(), nullptr);
  platform::simulate_click(*f->Ctrl("DESCR")->Edit_Ctrl());
  EXPECT_TRUE(Focus_In(*f, "DESCR"));
  platform::simulate_typing(*f, "Typed");
  EXPECT_EQ(f->Ctrl("DESCR")->Edit_Ctrl()->text(), "Typed");
  // And back into a cell, and out again to the voucher number.
  f->Grid().set_focus();
  f->Grid().Go_To("DEBIT_COL", 1);
  platform::simulate_click(*f->Ctrl("TRANS_NO")->Edit_Ctrl());
  EXPECT_TRUE(Focus_In(*f, "TRANS_NO"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Entry_Messages_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
