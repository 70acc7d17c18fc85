// The date edit (masks, layouts, validation, Hijri dates) and the calendar through the scripted
// modal host (keys, calendars switched, Ctrl on the move buttons).

#include "controls/date_edit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../database/db_fixture.h"
#include "database/fields.h"
#include "database/records.h"
#include "database/schema.h"
#include "database/system_tables.h"
#include "dictionary/companies.h"
#include "dictionary/periods.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/graphics.h"
#include "platform/ui/modal_host.h"
#include "platform/ui/simulated_input.h"
#include "tests/controls/form_double.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// Checks how dates are laid out, typed, validated and picked, from plain text conversion up to
// rules read from a database. The conversion tests need no form. The edit tests type keys into
// O_Date_EDIT on a test form, collect message texts in shown_ instead of opening dialogs, and let
// a scripted modal host operate the calendar that the edit opens. The last fixture stores a
// company and a module with open periods and a closing date, then checks which dates DoValidate
// refuses and with which code. The message dialog, modal host and today source are global, so they
// are put back after use.
TEST(Date_Layout, MasksAndRoundTrips) {
  EXPECT_EQ(Date_Mask(T_Date_Format::DD_MM_YY, true), "99-99-9999");
  EXPECT_EQ(Date_Mask(T_Date_Format::MM_DD_YY, true), "99-99-9999");
  EXPECT_EQ(Date_Mask(T_Date_Format::YY_MM_DD, true), "9999-99-99");
  EXPECT_EQ(Date_Mask(T_Date_Format::DD_MM_YY, false), "99-99-99");
  struct Case {
    T_Date_Format format;
    bool century;
    std::string shown, stored;
  };
  const std::vector<Case> cases = {
      {T_Date_Format::DD_MM_YY, true, "09-02-2024", "2024-02-09"},
      {T_Date_Format::MM_DD_YY, true, "02-09-2024", "2024-02-09"},
      {T_Date_Format::YY_MM_DD, true, "2024-02-09", "2024-02-09"},
      {T_Date_Format::DD_MM_YY, false, "09-02-24", "2024-02-09"},
      {T_Date_Format::DD_MM_YY, true, "31-02-2024", "2024-02-31"},  // kept for validation to refuse
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Date_From_Layout(c.shown, c.format, T_Date_Type::GREGORIAN), c.stored) << c.shown;
    // The impossible date is checked in one direction only: reading 31-02-2024 keeps its parts as
    // typed, and no expectation is set for writing it out again.
    if (c.stored != "2024-02-31") {
      EXPECT_EQ(Date_To_Layout(c.stored, c.format, c.century), c.shown);
    }
  }
  // A two-digit year is completed according to the calendar: "45" becomes 1445 here, while "24" in
  // the Gregorian case above becomes 2024.
  EXPECT_EQ(Date_From_Layout("01-09-45", T_Date_Format::DD_MM_YY, T_Date_Type::HEJRY), "1445-09-01");
  // The zero date is how an empty date is stored, so it is shown as no text at all.
  EXPECT_EQ(Date_To_Layout("0000-00-00", T_Date_Format::DD_MM_YY, true), "");
}

class Date_Edit_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Application::instance().set_modal_host(&host_);
    // Messages are recorded and answered at once, so a refused date can be checked without waiting
    // for a user.
    Set_Message_Dialog([this](T_Language, const std::string& text, const std::string&, T_Msg_Dlg_Kind) {
      shown_.push_back(text);
      return LOGIC_TRUE;
    });
    form_ = new testing::Test_Form(T_Form_Type::ftDE_Form);
    form_->set_client_size(300, 90);
    date_ = new O_Date_EDIT(form_);
    date_->set_name("JV_DATE");
    date_->ID("JV_DATE");
    date_->set_parent(form_);
    date_->set_bounds(10, 10, 250, 21);
    date_->Put_Caption_Width(80);
    date_->Caption().Assign("التاريخ", "Date");
    other_ = new O_Date_EDIT(form_);
    other_->set_name("DUE_DATE");
    other_->set_parent(form_);
    other_->set_bounds(10, 45, 250, 21);
    other_->Put_Caption_Width(80);
    other_->Caption().Assign("الاستحقاق", "Due");
    form_->Set_Language(T_Language::LATIN);
    // Started only after both edits are placed and the language is set.
    form_->Start_Form();
  }
  void TearDown() override {
    // The form goes first, while the dialog and the host it might still call are in place. Both of
    // those refer to this fixture and must be detached before it is destroyed.
    delete form_;
    Set_Message_Dialog({});
    platform::Application::instance().set_modal_host(nullptr);
  }
  // Sends digits only, since the mask supplies the separators: "31022024" fills 99-99-9999 as
  // 31-02-2024. Each key goes through a local because key_press takes it by reference.
  void Type(O_Date_EDIT& c, const std::u32string& keys) {
    for (char32_t k : keys) {
      char32_t ch = k;
      c.EDIT().key_press(ch);
    }
  }
  // Sends Tab to whichever control is active, so a test must focus an edit first. Leaving the edit
  // this way is what triggers its validation.
  void Tab() {
    std::uint16_t key = platform::vk::kTab;
    form_->dispatch_key_down(form_->active_control(), key, {});
  }
  platform::ScriptedModalHost host_;
  std::vector<std::string> shown_;
  testing::Test_Form* form_ = nullptr;
  O_Date_EDIT* date_ = nullptr;
  O_Date_EDIT* other_ = nullptr;
};

TEST_F(Date_Edit_Test, AnImpossibleDateIsRefusedAndKeepsTheFocus) {
  EXPECT_EQ(date_->EDIT().model().mask(), "99-99-9999");
  form_->show();
  ASSERT_TRUE(form_->focus_control(&date_->EDIT(), true));
  Type(*date_, U"31022024");
  // The text is readable in stored form before any validation, even when the date does not exist.
  EXPECT_EQ(date_->AsText(), "2024-02-31");
  Tab();
  // The refusal keeps the focus where it was, and the single message below shows that the
  // validation ran once.
  EXPECT_EQ(form_->active_control(), &date_->EDIT());
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_NE(shown_.back().find("-1115"), std::string::npos);
  EXPECT_NE(shown_.back().find("Invalid Date"), std::string::npos);

  // Corrected, the date is stored and the focus moves on.
  date_->EDIT().select_all();
  // The old text is selected, so typing replaces it. 2024 is a leap year, which makes 29 February
  // a real date.
  Type(*date_, U"29022024");
  EXPECT_EQ(date_->AsText(), "2024-02-29");
  Tab();
  EXPECT_EQ(form_->active_control(), &other_->EDIT());
}

TEST_F(Date_Edit_Test, AnEmptyDateValidatesAsTheEmptyDate) {
  EXPECT_EQ(date_->DoValidate(), LOGIC_TRUE);
  // Validation passes without a message and leaves the zero date as the value. Period checking is
  // off in this fixture; with it on, an empty date is refused.
  EXPECT_EQ(date_->LValue()->AsText(), "0000-00-00");
  EXPECT_TRUE(shown_.empty());
}

TEST_F(Date_Edit_Test, HijriDatesAreEnteredAndConvertedBothWays) {
  date_->Date_Type(T_Date_Type::HEJRY);
  Type(*date_, U"01091445");
  EXPECT_EQ(date_->AsText(), "1445-09-01");
  EXPECT_EQ(date_->DoValidate(), LOGIC_TRUE);
  O_Date hijri(T_Date_Type::HEJRY);
  hijri.Date_Buffer(date_->AsText());
  const O_Date greg = hijri.Conv2Greg();
  // The object's conversion is compared with the free function's result, then converted back, so
  // an error in one direction cannot hide.
  const T_Date_Record g = Hej2Greg_Parts(1445, 9, 1);
  EXPECT_EQ(greg.Date_Buffer(), Make_Date_Text(g.Year, g.Month, g.Day));
  EXPECT_EQ(greg.Conv2Hej().Date_Buffer(), "1445-09-01");

  // The calendar opened on the Hijri date, switched to Gregorian, one day on and OK: the answer
  // comes back in the control's calendar.
  host_.on_form("TCalendar_Form", [&](platform::Form& f) {
    auto& cal = dynamic_cast<TCalendar_Form&>(f);
    EXPECT_FALSE(cal.Calendar().Greg());
    EXPECT_EQ(cal.Calendar().Date(), "1445-09-01");
    // Switching the calendar keeps the same day and only expresses it in the other system.
    cal.Date_Type->click();
    EXPECT_TRUE(cal.Calendar().Greg());
    EXPECT_EQ(cal.Calendar().Date(), greg.Date_Buffer());
    // One day forward in Gregorian must come back as one day forward in Hijri: 1445-09-01 becomes
    // 1445-09-02.
    std::uint16_t right = platform::vk::kRight;
    cal.key_down(right, {});
    char32_t enter = 13;
    cal.key_press(enter);
    // The handler gives no result of its own; the Enter key pressed just before is what accepts
    // the date.
    return platform::mrNone;
  });
  date_->Fire_Click_Button();
  EXPECT_EQ(date_->AsText(), "1445-09-02");
  // Confirms that no modal form appeared other than the one scripted.
  EXPECT_TRUE(host_.unexpected.empty());
}

TEST_F(Date_Edit_Test, TheCalendarPicksADateByKeysAndStartsOnTodayForAnEmptyEdit) {
  // Fixes today at 2024-03-15, because an empty edit opens the calendar on the current date.
  Set_Today_Source([] { return std::chrono::sys_days{std::chrono::year{2024} / 3 / 15}; });
  host_.on_form("TCalendar_Form", [&](platform::Form& f) {
    auto& cal = dynamic_cast<TCalendar_Form&>(f);
    EXPECT_EQ(cal.Calendar().Date(), "2024-03-15");
    // From 15 March, Down adds a week (22 March), Left takes off a day (21 March) and Next moves
    // one month, giving 2024-04-21.
    for (std::uint16_t k : {platform::vk::kDown, platform::vk::kLeft, platform::vk::kNext}) {
      std::uint16_t key = k;
      cal.key_down(key, {});
    }
    char32_t enter = 13;
    cal.key_press(enter);
    return platform::mrNone;
  });
  date_->Fire_Click_Button();
  // Restored in the test itself, as the fixture's teardown does not reset the today source.
  Set_Today_Source({});
  EXPECT_EQ(date_->AsText(), "2024-04-21");
  EXPECT_EQ(date_->EDIT().text(), "21-04-2024");
}

TEST(Calendar, TheMonthGridPutsDayOneUnderItsWeekday) {
  platform::Application::instance();
  TCalendar_Form form(nullptr);
  O_Calendar& cal = form.Calendar();
  for (T_Date_Type type : {T_Date_Type::GREGORIAN, T_Date_Type::HEJRY}) {
    cal.Greg(type == T_Date_Type::GREGORIAN);
    cal.Date(type == T_Date_Type::GREGORIAN ? "2024-03-15" : "1445-09-10");
    // The weekday is worked out from a Gregorian date, so the first of the Hijri month is
    // converted first.
    const T_Date_Record g = type == T_Date_Type::GREGORIAN ? T_Date_Record{2024, 3, 1} : Hej2Greg_Parts(1445, 9, 1);
    const int weekday = Serial_Day_Of_Week(Safe_Encode_Date(g.Year, g.Month, g.Day)) - 1;  // 0 Sunday
    // Adding 7 keeps the remainder from going negative. 1 March 2024 is a Friday (5) and the week
    // starts on Saturday (6), so (5 - 6 + 7) % 7 = 6, the last column.
    const int col = (weekday - cal.StartOfWeek() + 7) % 7;
    // Row 0 holds the weekday names, so the first week of the month is row 1.
    EXPECT_EQ(cal.GetCellText(col, 1), "1");
    EXPECT_EQ(cal.GetCellText(0, 0), "Sat");  // the week starts on Saturday
  }
  // Right to left: the columns are mirrored.
  cal.Language(T_Language::ARABIC);
  // Saturday moves from column 0 to column 6, the rightmost, where a right-to-left week begins.
  EXPECT_EQ(cal.GetCellText(6, 0), "السبت");
}

TEST(Calendar, CtrlOnTheMoveButtonsMovesFurther) {
  platform::Application::instance();
  TCalendar_Form form(nullptr);
  form.Calendar().Date("2020-01-10");
  form.Next_Year->click();
  // The click and the release with Ctrl held together move ten years, from 2020 to 2030.
  form.Move_Button_Mouse_Up(*form.Next_Year, platform::Shift::ssCtrl);
  EXPECT_EQ(form.Calendar().Year(), 2030);
  form.Prev_Month->click();
  form.Move_Button_Mouse_Up(*form.Prev_Month, platform::Shift::ssCtrl);
  // With Ctrl the month button goes back six months in all: from January 2030 to July 2029,
  // crossing the year while the day stays 10.
  EXPECT_EQ(form.Calendar().Date(), "2029-07-10");
  EXPECT_NE(form.Top_Panel->text().find("2029"), std::string::npos);
}

TEST_F(Date_Edit_Test, RendersOnAnArabicForm) {
  const char* env = std::getenv("ZYL_TEST_OUTPUT");
  const std::string dir =
      env && *env ? env : (std::filesystem::temp_directory_path() / "zyl-test-output").string();
  std::filesystem::create_directories(dir);
  // The calendar type is set before the date, since 1445-09-01 is meant as a Hijri date.
  other_->Date_Type(T_Date_Type::HEJRY);
  date_->AsDate("2024-02-09");
  other_->AsDate("1445-09-01");
  form_->Set_Language(T_Language::ARABIC);
  form_->show();
  platform::Bitmap shot;
  ASSERT_TRUE(platform::render_control(*form_, shot));
  EXPECT_TRUE(shot.save_to_file(dir + "/date_edit_arabic.png"));
  for (T_Language lang : {T_Language::ARABIC, T_Language::LATIN}) {
    TCalendar_Form cal(nullptr);
    cal.DType(T_Date_Type::GREGORIAN);
    cal.Language(lang);
    cal.Calendar().Date("2024-02-09");
    cal.show();
    platform::Bitmap cal_shot;
    ASSERT_TRUE(platform::render_control(cal, cal_shot));
    // The file name depends on the language, so the second pass does not overwrite the first
    // image.
    EXPECT_TRUE(
        cal_shot.save_to_file(dir + (lang == T_Language::ARABIC ? "/calendar_arabic.png" : "/calendar_latin.png")));
  }
}

}  // namespace
}  // namespace zyl

namespace zyl::ZYL_TEST_FILE {
namespace {

// Dates checked against the company's open periods and closing date, on every engine.
class Date_Period_Test : public test_db::Db_Test {
 protected:
  void SetUp() override {
    Db_Test::SetUp();
    if (IsSkipped()) return;
    create_system_tables();
    test_db::Forget_Table_Answers();
    ASSERT_EQ(Prepare_Data_Location(session_id()), 0);
    O_Flds master;
    master.Add_Text_Fld("COMP_ID", "001");
    master.Add_Num_Fld("DATE_TYPE", 1);
    master.Add_Date_Fld("YEAR_START", "2024-01-01");
    master.Add_Num_Fld("START_OPEN", 1);
    master.Add_Num_Fld("FIRST_OPEN", 1);
    // The company opens only period 1, while the module below opens 1 to 3. A March date passes in
    // the tests, so it is the module's window that counts.
    master.Add_Num_Fld("LAST_OPEN", 1);
    ASSERT_EQ(Add_Rec(session_id(), "00", "S_Master_Comp_Tbl", master), 0);
    O_Flds module;
    module.Add_Text_Fld("MODULE_ID", "GL");
    module.Add_Text_Fld("COMP_ID", "001");
    module.Add_Date_Fld("YEAR_START", "2024-01-01");
    module.Add_Num_Fld("START_OPEN", 1);
    module.Add_Num_Fld("FIRST_OPEN", 1);
    module.Add_Num_Fld("LAST_OPEN", 3);
    module.Add_Date_Fld("CLOSE_DATE", "2024-02-15");
    ASSERT_EQ(Add_Rec(session_id(), "GL", "S_Module_Comp_Tbl", module), 0);
    session().comp_id("001");
    Set_Message_Dialog([this](T_Language, const std::string& text, const std::string&, T_Msg_Dlg_Kind) {
      shown_.push_back(text);
      return LOGIC_TRUE;
    });
    platform::Application::instance();
    form_ = new testing::Test_Form(T_Form_Type::ftDE_Form);
    form_->data = {"GL", "GL", session_id()};
    date_ = new O_Date_EDIT(form_);
    date_->set_parent(form_);
    date_->Validate_Period(true);
    form_->Set_Language(T_Language::LATIN);
  }
  void TearDown() override {
    // Also runs after a skipped SetUp, when form_ is still null and deleting it does nothing.
    delete form_;
    Set_Message_Dialog({});
    // Periods and companies loaded for one engine are released here, so that the next run starts
    // from its own rows.
    Free_Periods();
    Free_Companies_And_Modules();
    Db_Test::TearDown();
  }
  std::vector<std::string> shown_;
  testing::Test_Form* form_ = nullptr;
  O_Date_EDIT* date_ = nullptr;
};

// The closing date itself is refused, not just the days before it. An empty date fails the period
// check and the closing-date check alike, yet gives the single code -1152, so the period check is
// answered first.
TEST_P(Date_Period_Test, OutsideTheOpenPeriodsOrOnTheClosingDateIsRefused) {
  struct Case {
    std::string date;
    T_Logic ok;
    const char* code;
  };
  const std::vector<Case> cases = {
      {"2024-03-10", LOGIC_TRUE, nullptr},
      {"2024-04-01", LOGIC_FALSE, "-1152"},
      {"2024-02-15", LOGIC_FALSE, "-1185"},
      {"", LOGIC_FALSE, "-1152"},  // the empty date is checked as well
  };
  for (const Case& c : cases) {
    // Emptied for each case, because exactly one message is expected per refusal.
    shown_.clear();
    date_->AsDate(c.date);
    EXPECT_EQ(date_->DoValidate(), c.ok) << c.date;
    if (c.code) {
      ASSERT_EQ(shown_.size(), 1u) << c.date;
      EXPECT_NE(shown_[0].find(c.code), std::string::npos) << shown_[0];
    } else {
      EXPECT_TRUE(shown_.empty()) << c.date;
    }
  }
}

TEST_P(Date_Period_Test, TheFormsDateControlIsCheckedOnlyAgainstTheClosingDate) {
  date_->Validate_Period(false);
  // The form identifies its date control as "DOC_DATE", so this mixed-case name has to match it
  // regardless of case.
  date_->set_name("Doc_Date");
  struct Case {
    std::string date;
    T_Logic as_date_control;  // the answer as the form's date control; any other edit answers "1"
  };
  const std::vector<Case> cases = {
      {"2024-03-10", LOGIC_TRUE},
      {"2024-04-01", LOGIC_TRUE},  // outside the open periods: not this control's concern
      {"2024-02-15", LOGIC_FALSE},
      {"", LOGIC_FALSE},  // the empty date lies before any closing date
  };
  // The second pass leaves the form without a date control. The same edit then accepts the same
  // four dates, which shows that the closing-date check depends on that role alone.
  for (const std::string& form_date_ctrl : {std::string("DOC_DATE"), std::string()}) {
    form_->date_ctrl_id = form_date_ctrl;
    for (const Case& c : cases) {
      shown_.clear();
      date_->AsDate(c.date);
      const T_Logic expected = form_date_ctrl.empty() ? LOGIC_TRUE : c.as_date_control;
      EXPECT_EQ(date_->DoValidate(), expected) << c.date << " " << form_date_ctrl;
      if (expected == LOGIC_FALSE) {
        ASSERT_EQ(shown_.size(), 1u) << c.date;
        EXPECT_NE(shown_[0].find("-1185"), std::string::npos) << shown_[0];
      } else {
        EXPECT_TRUE(shown_.empty()) << c.date << " " << form_date_ctrl;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, Date_Period_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
