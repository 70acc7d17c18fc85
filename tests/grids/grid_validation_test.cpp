#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "grids/data_grid.h"
#include "jv_grid_fixture.h"
#include "platform/ui/keys.h"
#include "platform/ui/simulated_input.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using testing_grids::Jv_Grid;
using Data_Jv = testing_grids::Basic_Jv_Grid<O_Grid>;

TEST(GridValidation, ADuplicatedAccountShowsMessage1130AndIsRefused) {
  Jv_Grid jv;
  jv.Answer_Messages('1');
  jv.Fill(1, "1101", 10, 0, "");
  jv.Fill(2, "1101", 0, 10, "");
  EXPECT_EQ(jv.account->Validate_Cell(2), '0');
  ASSERT_EQ(jv.messages.size(), 1u);
  EXPECT_NE(jv.messages[0].find("1130"), std::string::npos) << jv.messages[0];
  EXPECT_NE(jv.messages[0].find("Duplicated Data is not allowed"), std::string::npos);
  // The refused value stays, and counts as changed at the next check.
  EXPECT_EQ(jv.account->Get_AsText(2), "1101");
  EXPECT_EQ(jv.account->Is_Value_Changed(2), '1');
  jv.account->Set_AsText(2, "1201");
  EXPECT_EQ(jv.account->Validate_Cell(2), '1');
  EXPECT_EQ(jv.account->Is_Value_Changed(2), '0');
  // An empty cell is never a duplicate.
  jv.grid->Add_Empty_Row();
  jv.grid->Add_Empty_Row();
  jv.messages.clear();
  EXPECT_EQ(jv.account->Validate_Cell(4), '1');
  EXPECT_TRUE(jv.messages.empty());
}

// The user's road: a duplicated account typed into the cell and left with Tab, Enter or a click on
// another cell is refused with one message, and the cursor stays in the cell.
TEST(GridValidation, ARefusedCellShowsItsMessageOnceWhicheverWayItIsLeft) {
  namespace vk = platform::vk;
  const std::vector<std::pair<const char*, std::function<void(Data_Jv&)>>> ways = {
      {"Tab", [](Data_Jv& jv) { platform::simulate_key(*jv.form, vk::kTab); }},
      {"Enter", [](Data_Jv& jv) { platform::simulate_key(*jv.form, vk::kReturn); }},
      {"Down", [](Data_Jv& jv) { platform::simulate_key(*jv.form, vk::kDown); }},
      {"a click on the debit cell",
       [](Data_Jv& jv) {
         const platform::Rect h = jv.grid->Header_Rect(*jv.debit);
         platform::simulate_click(*jv.grid, (h.left + h.right) / 2, jv.grid->Get_data_Cell_Top(*jv.debit, 2) + 4);
       }},
      {"a click on the box after the grid", [](Data_Jv& jv) { platform::simulate_click(*jv.after, 4, 4); }},
  };
  for (const auto& [way, leave] : ways) {
    SCOPED_TRACE(way);
    Data_Jv jv;
    jv.Answer_Messages('1');
    jv.Fill(1, "1101", 10, 0, "");
    jv.grid->Add_Empty_Row();
    jv.Enter(jv.account, 2);
    platform::Application::instance().process_messages();
    platform::simulate_typing(*jv.form, "1101");
    leave(jv);
    platform::Application::instance().process_messages();
    ASSERT_EQ(jv.messages.size(), 1u) << (jv.messages.empty() ? "" : jv.messages.back());
    EXPECT_NE(jv.messages[0].find("1130"), std::string::npos) << jv.messages[0];
    EXPECT_EQ(jv.grid->Current_Col_Id(), jv.account->ID());
    EXPECT_EQ(jv.grid->Current_Row(), 2);
  }
}

// An amount wider than the amount column (20 digits, at the cell's 2 decimals 18 whole digits) is
// refused by the cell's check with -1108 naming the column, however it is spelt; the widest that
// fits is taken.
TEST(GridValidation, AnAmountWiderThanItsColumnIsRefusedNamingIt) {
  Jv_Grid jv;
  jv.Answer_Messages('1');
  jv.Fill(1, "1101", 0, 0, "");
  for (const char* spelling : {"1e308", "1e300", "1e100", "99999999999999999999", "1e18"}) {
    SCOPED_TRACE(spelling);
    jv.messages.clear();
    jv.debit->Set_AsText(1, spelling);
    EXPECT_EQ(jv.debit->Validate_Cell(1), '0');
    ASSERT_EQ(jv.messages.size(), 1u);
    EXPECT_NE(jv.messages[0].find("1108"), std::string::npos) << jv.messages[0];
    EXPECT_NE(jv.messages[0].find("Debit"), std::string::npos) << jv.messages[0];
  }
  jv.messages.clear();
  jv.debit->Set_AsText(1, "999999999999999000");
  EXPECT_EQ(jv.debit->Validate_Cell(1), '1');
  EXPECT_TRUE(jv.messages.empty());
}

TEST(GridValidation, NoOtherCellOfARowBeforeItsKey) {
  Jv_Grid jv;
  jv.Fill(1, "1101", 0, 0, "");
  jv.grid->Add_Empty_Row();
  jv.grid->Add_Empty_Row();
  EXPECT_EQ(jv.debit->PreValidate_Cell(2), '0');
  EXPECT_EQ(jv.account->PreValidate_Cell(2), '1');
  // With the key empty, checking another cell passes without looking at it.
  int looked = 0;
  jv.debit->On_Valid = [&](O_Column&, int, T_Logic& ok) {
    ++looked;
    ok = '0';
  };
  EXPECT_EQ(jv.debit->Validate_Cell(2), '1');
  EXPECT_EQ(looked, 0);
  EXPECT_EQ(jv.debit->Validate_Cell(1), '0');
  EXPECT_EQ(looked, 1);
}

TEST(GridValidation, AKeylessRowMayNotStandBetweenKeyedRows) {
  Jv_Grid jv;
  jv.Fill(1, "1101", 0, 0, "");
  jv.Fill(2, "", 0, 0, "");
  jv.Fill(3, "1201", 0, 0, "");
  EXPECT_EQ(jv.account->Validate_Cell(2), '0');
  EXPECT_EQ(jv.account->Validate_Cell(3), '1');
}

TEST(GridValidation, FooterTotalsLeaveHiddenRowsOutAndRoundToTheDecimals) {
  Jv_Grid jv;
  jv.Fill(1, "1101", 100.004, 0, "");
  jv.Fill(2, "1201", 50.5, 0, "");
  jv.Fill(3, "4101", 0, 150.5, "");
  EXPECT_EQ(jv.debit->Summed_Value(), "150.50");
  EXPECT_EQ(jv.credit->Summed_Value(), "150.50");
  EXPECT_EQ(jv.grid->Column_Total("DEBIT"), "150.50");
  jv.grid->Hide_row(2);
  EXPECT_EQ(jv.debit->Summed_Value(), "100.00");
  // The totals follow each change of a value, whoever makes it.
  long double reported = -1;
  jv.credit->On_Change_Total = [&](long double t) { reported = t; };
  jv.credit->Set_AsText(3, "99.999");
  jv.credit->Validate_Cell(3);
  EXPECT_EQ(jv.credit->Summed_Value(), "100.00");
  EXPECT_EQ(reported, 100);
  // The counter's total is its row count.
  jv.counter->Calc_Summed_Value();
  EXPECT_EQ(jv.counter->Summed_Number(), 3);
}

TEST(GridValidation, ChangeOnlyValidationLetsAnUnchangedValuePassUnlessForced) {
  Jv_Grid jv;
  jv.Fill(1, "1101", 5, 0, "");
  jv.debit->assign_Old_Value_Cell(1);
  int checks = 0;
  jv.debit->On_Valid = [&](O_Column&, int, T_Logic& ok) {
    ++checks;
    ok = '0';
  };
  jv.debit->F_Validate_On_Change_Only = '1';
  EXPECT_EQ(jv.debit->Validate_Cell(1), '1');
  EXPECT_EQ(checks, 0);
  EXPECT_EQ(jv.debit->force_Validate_Cell(1), '0');
  EXPECT_EQ(checks, 1);
}

TEST(GridValidation, AChangedSavedCellMarksTheRowAndTheFormAndNotifiesOnce) {
  Jv_Grid jv;
  jv.Fill(1, "1101", 0, 0, "");
  jv.grid->Set_Grid_Data_Not_Changed();
  jv.debit->assign_Old_Value_Cell(1);
  int notified = 0;
  jv.debit->OnCellChange = [&](O_Column&, int row) {
    EXPECT_EQ(row, 1);
    ++notified;
  };
  jv.debit->Set_AsNum(1, 7);  // the value's own hook
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(jv.grid->Get_Row_Changed(1), '1');
  EXPECT_EQ(jv.debit->Validate_Cell(1), '1');
  EXPECT_EQ(notified, 2);
  EXPECT_EQ(jv.host.data_changed, 1);
  // A framework write without the hook notifies nobody.
  {
    Hook_Off off(jv.debit->Get_Cell_Val(1));
    jv.debit->Get_Cell_Val(1).AsNum(8);
  }
  EXPECT_EQ(notified, 2);
}

TEST(GridValidation, ACodeColumnUpperCasesWithoutFiringItsChangeEvent) {
  Jv_Grid jv;
  jv.Fill(1, "1101", 0, 0, "");
  auto* code = static_cast<O_ID_Column*>(jv.account);
  jv.account->Set_AsText(1, "ab");
  int fired = 0;
  jv.account->OnCellChange = [&](O_Column&, int) { ++fired; };
  EXPECT_EQ(code->Validate_Cell(1), '1');
  EXPECT_EQ(jv.account->Get_AsText(1), "AB");
  EXPECT_EQ(fired, 0);
}

}  // namespace
}  // namespace zyl
