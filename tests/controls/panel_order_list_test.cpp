// The two-list chooser on a form: the rows a form designs for its available list reach it when the
// form starts, and the buttons, clicked, move them into the chosen list in the chosen order (the
// chooser's limits and events are driven through the import-definition form in the grid tests).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/list_box.h"
#include "controls/panel_order_list.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/simulated_input.h"
#include "tests/controls/form_double.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

TEST(Panel_Order_List_Test, DesignedRowsReachTheAvailableListWhenTheFormStarts) {
  platform::Application::instance();
  testing::Test_Form form(T_Form_Type::ftDE_Form);
  auto* panel = new o_panel_order_list(&form);
  panel->set_parent(&form);
  panel->set_bounds(10, 10, 400, 200);
  panel->order_list_Items_Count = 3;
  panel->order_list_Items_Arabic = {"نقد", "بنك", "شيك"};
  panel->order_list_Items_Latin = {"Cash", "Bank", "Cheque"};
  panel->order_list_Items_Buffer_Arabic = {"C", "B", "Q"};
  panel->order_list_Items_Buffer_Latin = {"C", "B", "Q"};
  EXPECT_EQ(panel->order_list()->Items_Count(), 0);
  form.Set_Language(T_Language::LATIN);
  form.Start_Form();
  form.show();
  ASSERT_EQ(panel->order_list()->Items_Count(), 3);
  EXPECT_EQ(panel->order_list()->Get_LItem(2), "Cheque");
  // ">>" takes them all; "v" on the first moves it below the second.
  platform::simulate_click(*panel->Button("ALL"));
  EXPECT_EQ(panel->Selected_Ids(), (std::vector<std::string>{"C", "B", "Q"}));
  panel->select_list()->Selected_Item(0);
  platform::simulate_click(*panel->Button("DOWN"));
  EXPECT_EQ(panel->Selected_Ids(), (std::vector<std::string>{"B", "C", "Q"}));
  EXPECT_EQ(panel->select_list()->Selected_Item(), 1);
}

}  // namespace
}  // namespace zyl::ZYL_TEST_FILE
