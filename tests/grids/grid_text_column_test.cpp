// Text columns and the grid's frame across languages: a text column stored in one field keeps what
// was typed when the language changes (a column stored in an Arabic and a Latin field keeps one
// value per language), and the horizontal scroll bar shows only while the columns do not fit.

#include <gtest/gtest.h>

#include "jv_grid_fixture.h"
#include "platform/ui/keys.h"
#include "platform/ui/simulated_input.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using testing_grids::Jv_Grid;
namespace vk = platform::vk;

TEST(GridTextColumn, WhatIsTypedStaysAfterALanguageSwitchUnlessTheColumnHasTwoFields) {
  Jv_Grid jv;
  O_Column* note = jv.grid->Add_column("NOTE", T_Control_Type::IS_TEXT_EDIT);
  note->Caption().Assign("ملاحظة", "Note");
  note->Line_No(2);
  note->Order(6);
  note->Col_Width(100);
  note->F_Saved2Disk = true;
  note->Fld_Name("NOTE");
  note->Language(T_Language::LATIN);
  jv.grid->Adjust_Grid();
  jv.grid->Init_Data();
  jv.Enter(jv.account, 1);
  platform::Application::instance().process_messages();
  platform::simulate_typing(*jv.form, "1101");
  jv.grid->Go_To(note->ID(), 1);
  platform::Application::instance().process_messages();
  platform::simulate_typing(*jv.form, "Paid in cash");
  platform::simulate_key(*jv.form, vk::kTab, platform::ShiftState(platform::Shift::ssShift));
  jv.grid->Go_To(jv.description->ID(), 1);
  platform::Application::instance().process_messages();
  platform::simulate_typing(*jv.form, "Deposit");
  platform::simulate_key(*jv.form, vk::kTab, platform::ShiftState(platform::Shift::ssShift));
  ASSERT_EQ(note->Get_AsText(1), "Paid in cash");
  ASSERT_EQ(jv.description->Get_AsText(1), "Deposit");

  jv.grid->Language(T_Language::ARABIC);
  EXPECT_EQ(note->Get_AsText(1), "Paid in cash");
  // The description is stored as an Arabic and a Latin text: its Arabic one is its own.
  EXPECT_EQ(jv.description->Get_AsText(1), "");
  jv.grid->Language(T_Language::LATIN);
  EXPECT_EQ(jv.description->Get_AsText(1), "Deposit");
  // A row record carries the one text under the column's one field.
  O_Flds record;
  note->Add_Cell_To_Flds(1, record, T_Language::ARABIC);
  EXPECT_EQ(record.get_text("NOTE"), "Paid in cash");
}

TEST(GridTextColumn, TheHorizontalScrollBarShowsOnlyWhileTheColumnsDoNotFit) {
  Jv_Grid jv;
  EXPECT_EQ(jv.grid->scroll_bars(), platform::ScrollBars::ssVertical);
  jv.name->Col_Width(700);
  jv.grid->Adjust_Grid();
  EXPECT_EQ(jv.grid->scroll_bars(), platform::ScrollBars::ssBoth);
  jv.name->Col_Width(170);
  jv.grid->Adjust_Grid();
  EXPECT_EQ(jv.grid->scroll_bars(), platform::ScrollBars::ssVertical);
  // The grid keeps the height its rows need either way.
  EXPECT_EQ(jv.grid->client_rect().height(), jv.grid->Geometry().Needed_Client_Height());
}

}  // namespace
}  // namespace zyl::ZYL_TEST_FILE
