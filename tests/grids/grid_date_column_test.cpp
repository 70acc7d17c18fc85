// Date cells: edited with the date edit laid over the cell, shown in the column's layout, refused
// when their calendar has no such day, and picked from the calendar with F5 in either calendar.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/date_edit.h"
#include "foundation/dates.h"
#include "jv_grid_fixture.h"
#include "foundation/globals.h"
#include "platform/ui/buttons.h"
#include "platform/ui/graphics.h"
#include "platform/ui/modal_host.h"
#include "platform/ui/simulated_input.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using testing_grids::Entry_Grid;
using testing_grids::Recording_Host;
namespace vk = platform::vk;

// A grid of payments: a counter, a reference (the row key) and a due date.
struct Dated_Grid {
  explicit Dated_Grid(T_Date_Type calendar) {
    platform::Application::instance().set_modal_host(&modal);
    form = std::make_unique<platform::Form>(nullptr);
    form->set_bounds(0, 0, 500, 300);
    grid = new Entry_Grid(form.get());
    grid->set_parent(form.get());
    grid->set_bounds(8, 8, 460, 200);
    grid->Host = &host;
    grid->Append = '1';
    grid->Add_column("IS_COUNTER", T_Control_Type::IS_COUNTER_COLUMN);
    ref = grid->Add_column("REF", T_Control_Type::IS_EDIT);
    ref->Order(1);
    ref->Col_Width(100);
    due = dynamic_cast<O_Date_Column*>(grid->Add_column("DUE", T_Control_Type::IS_DATE_EDIT));
    due->Order(2);
    due->Col_Width(140);
    due->Date_Type_Original(LOGIC_FALSE);
    due->Date_Type(calendar);
    grid->Row_Key_Col_Id = "REF";
    grid->Adjust_Grid();
    grid->Height_In_Rows(5);
    grid->Init_Data();
    Set_Message_Dialog([this](T_Language, const std::string& text, const std::string&, T_Msg_Dlg_Kind) {
      messages.push_back(text);
      return LOGIC_TRUE;
    });
  }
  ~Dated_Grid() {
    grid->Host = nullptr;
    Set_Message_Dialog({});
    platform::Application::instance().set_modal_host(nullptr);
  }
  void Enter_Due(int row) {
    while (grid->Row_Count() < row) grid->Add_Empty_Row();
    ref->Set_AsText(row, "P" + std::to_string(row));
    form->show();
    grid->set_focus();
    grid->Go_To("DUE", row);
  }
  O_Date_EDIT& Editor() {
    O_Date_EDIT* e = due->Date_Edit();
    EXPECT_NE(e, nullptr);
    return *e;
  }
  // Types into the editor's box, replacing what it held.
  void Type(const std::string& text) {
    Editor().EDIT().select_all();
    platform::simulate_typing(*form, text);
  }

  platform::ScriptedModalHost modal;
  Recording_Host host;
  std::unique_ptr<platform::Form> form;
  Entry_Grid* grid = nullptr;
  O_Column* ref = nullptr;
  O_Date_Column* due = nullptr;
  std::vector<std::string> messages;
};

TEST(GridDateColumn, TheDateEditStandsOverTheCellAndTheCellShowsTheColumnsLayout) {
  Dated_Grid g(T_Date_Type::GREGORIAN);
  g.Enter_Due(1);
  ASSERT_EQ(g.due->Col_Is_Focused(), '1');
  O_Date_EDIT& e = g.Editor();
  EXPECT_TRUE(e.visible());
  EXPECT_EQ(e.left(), g.due->Left);
  EXPECT_EQ(e.top(), g.grid->Get_data_Cell_Top(*g.due, 1));
  EXPECT_EQ(e.Date_Type(), T_Date_Type::GREGORIAN);
  EXPECT_EQ(e.EDIT().model().mask(), "99-99-9999");
  g.Type("29022024");
  EXPECT_EQ(g.due->Get_AsText(1), "2024-02-29");
  EXPECT_EQ(g.grid->Handle_The_Key(vk::kTab, {}), 1);
  EXPECT_TRUE(g.messages.empty());
  EXPECT_EQ(g.grid->Cell_Display_Text(*g.due, 1), "29-02-2024");

  // The layout follows the column: year first, two-digit years.
  g.due->Date_Format(T_Date_Format::YY_MM_DD);
  EXPECT_EQ(g.grid->Cell_Display_Text(*g.due, 1), "2024-02-29");
  g.due->Century_On(false);
  EXPECT_EQ(g.grid->Cell_Display_Text(*g.due, 1), "24-02-29");
  EXPECT_EQ(g.Editor().EDIT().model().mask(), "99-99-99");
  EXPECT_EQ(g.due->SizeInChar(), 8);
}

TEST(GridDateColumn, ADayTheCalendarDoesNotHaveIsRefusedAndTheCellKeepsTheCursor) {
  struct Case {
    T_Date_Type calendar;
    std::string typed, stored;
    bool valid;
  };
  const std::vector<Case> cases = {
      {T_Date_Type::GREGORIAN, "31022024", "2024-02-31", false},
      {T_Date_Type::GREGORIAN, "31012024", "2024-01-31", true},
      {T_Date_Type::HEJRY, "31011445", "1445-01-31", false},  // no Hijri month has 31 days
      {T_Date_Type::HEJRY, "15091445", "1445-09-15", true},
  };
  for (const Case& c : cases) {
    Dated_Grid g(c.calendar);
    g.Enter_Due(1);
    g.Type(c.typed);
    EXPECT_EQ(g.due->Get_AsText(1), c.stored) << c.typed;
    g.grid->Handle_The_Key(vk::kTab, {});
    if (c.valid) {
      EXPECT_TRUE(g.messages.empty()) << c.typed;
    } else {
      ASSERT_EQ(g.messages.size(), 1u) << c.typed;
      EXPECT_NE(g.messages[0].find("Invalid Date"), std::string::npos) << g.messages[0];
      EXPECT_EQ(g.grid->Current_Col_Id(), "DUE");
      EXPECT_EQ(g.grid->Current_Row(), 1);
    }
  }
}

TEST(GridDateColumn, TwoDigitYearsTakeTheCenturyOfTheColumnsCalendar) {
  for (T_Date_Type calendar : {T_Date_Type::GREGORIAN, T_Date_Type::HEJRY}) {
    Dated_Grid g(calendar);
    g.due->Century_On(false);
    g.Enter_Due(1);
    g.Type("150945");
    EXPECT_EQ(g.due->Get_AsText(1), calendar == T_Date_Type::HEJRY ? "1445-09-15" : "2045-09-15");
  }
}

TEST(GridDateColumn, TheSystemsCalendarIsTakenWhenTheColumnFollowsIt) {
  const T_Date_Type kept = O_Main_Data().Date_Type;
  O_Main_Data().Date_Type = T_Date_Type::HEJRY;
  Dated_Grid g(T_Date_Type::GREGORIAN);
  g.due->Date_Type_Original(LOGIC_TRUE);
  O_Main_Data().Date_Type = kept;
  EXPECT_EQ(g.due->Date_Type(), T_Date_Type::HEJRY);
  g.Enter_Due(1);
  EXPECT_EQ(g.Editor().Date_Type(), T_Date_Type::HEJRY);
}

TEST(GridDateColumn, F5PicksTheCellsDateFromTheCalendarInTheColumnsCalendar) {
  Dated_Grid g(T_Date_Type::HEJRY);
  g.Enter_Due(1);
  g.due->Set_AsDate(1, "1445-09-01");
  g.grid->Go_To("DUE", 1);
  g.modal.on_form("TCalendar_Form", [](platform::Form& f) {
    auto& cal = dynamic_cast<TCalendar_Form&>(f);
    EXPECT_EQ(cal.Calendar().Date_Type(), T_Date_Type::HEJRY);
    EXPECT_EQ(cal.Calendar().Date(), "1445-09-01");
    // Chosen in the Gregorian calendar, handed back as the Hijri day.
    cal.Date_Type->click();
    std::uint16_t right = vk::kRight;
    cal.key_down(right, {});
    char32_t enter = 13;
    cal.key_press(enter);
    return platform::mrNone;
  });
  std::uint16_t f5 = vk::f(5);
  g.Editor().EDIT().key_down(f5, {});
  EXPECT_EQ(f5, 0);
  EXPECT_TRUE(g.modal.unexpected.empty());
  EXPECT_EQ(g.due->Get_AsText(1), "1445-09-02");
  EXPECT_EQ(g.Editor().EDIT().text(), "02-09-1445");
  EXPECT_EQ(g.grid->Get_Row_Changed(1), '1');

  // Looked at, not compared: Hijri due dates on an Arabic grid, the date edit over row 1.
  g.grid->Language(T_Language::ARABIC);
  for (O_Column* c : g.grid->Cols().Items()) c->Language(T_Language::ARABIC);
  g.due->Caption().Assign("تاريخ الاستحقاق", "Due");
  g.ref->Caption().Assign("المرجع", "Ref");
  g.grid->Add_Empty_Row();
  g.ref->Set_AsText(2, "P2");
  g.due->Set_AsDate(2, "1445-10-29");
  g.grid->Go_To("DUE", 1);
  platform::Bitmap shot;
  ASSERT_TRUE(platform::render_control(*g.form, shot));
  EXPECT_TRUE(shot.save_to_file(testing_grids::output_folder() + "/grid_hijri_dates_arabic.png"));

  // A shown (not edited) column opens nothing.
  g.modal.on_form("TCalendar_Form", [](platform::Form&) -> int {
    ADD_FAILURE() << "the calendar opened on a column that is only shown";
    return platform::mrCancel;
  });
  g.due->Start_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED);
  g.grid->Go_To("DUE", 1);
  g.grid->Fire_Click_Button();
  EXPECT_EQ(g.due->Get_AsText(1), "1445-09-02");
}

}  // namespace
}  // namespace zyl
