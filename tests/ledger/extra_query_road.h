#pragma once

// What a user does in the extra-object condition dialog, for the road tests of the forms that own
// one: picks a dictionary, an operator and a value and clicks the buttons.

#include <gtest/gtest.h>

#include <string>

#include "controls/combo_box.h"
#include "controls/data_control.h"
#include "foundation/text.h"
#include "ledger/extra_query_form.h"
#include "platform/ui/control.h"
#include "platform/ui/edits.h"
#include "platform/ui/form.h"
#include "platform/ui/simulated_input.h"

namespace zyl::testing {

// The item of that stored value chosen with the arrow keys in the focused list.
inline void Extra_Query_Choose(TQ_Extra_Query_Data& d, const char* combo, const std::string& value) {
  O_ComboBox* c = d.Combo(combo);
  ASSERT_NE(c, nullptr) << combo;
  int target = -1;
  for (int i = 0; i < c->Items_Count() && target < 0; ++i)
    if (Trim_Text(c->get_buffer_atext(i)) == value) target = i;
  ASSERT_GE(target, 0) << combo << ": " << value;
  ASSERT_TRUE(d.focus_control(c->Combo(), true)) << combo;
  for (int guard = 0; c->Selected_Item() != target && guard < 100; ++guard)
    platform::simulate_key(d, c->Selected_Item() < target ? platform::vk::kDown : platform::vk::kUp);
  ASSERT_EQ(c->Selected_Item(), target) << combo << ": " << value;
}

// Typed into the value input in use: focused, what it holds selected, the text, Tab.
inline void Extra_Query_Type(TQ_Extra_Query_Data& d, const std::string& text) {
  O_Control* input = d.Value_Control();
  ASSERT_NE(input, nullptr);
  ASSERT_TRUE(input->visible());
  ASSERT_NE(input->Edit_Ctrl(), nullptr);
  ASSERT_TRUE(d.focus_control(input->Edit_Ctrl(), true));
  if (auto* edit = dynamic_cast<platform::Edit*>(input->Edit_Ctrl())) edit->select_all();
  platform::simulate_typing(d, text);
  platform::simulate_key(d, platform::vk::kTab);
}

inline void Extra_Query_Click(TQ_Extra_Query_Data& d, const char* button) {
  auto* b = dynamic_cast<platform::Control*>(d.find_component(button));
  ASSERT_NE(b, nullptr) << button;
  platform::simulate_click(*b);
}

// The dictionaries the dialog offers, in its order.
inline T_Strings Extra_Query_Offered(TQ_Extra_Query_Data& d) {
  T_Strings offered;
  for (int i = 0; i < d.Combo("DICT")->Items_Count(); ++i)
    offered.push_back(Trim_Text(d.Combo("DICT")->get_buffer_atext(i)));
  return offered;
}

// One condition: the dictionary offered, its own codes, the operator and the value, then Add.
inline void Extra_Query_Add(TQ_Extra_Query_Data& d, const std::string& dict, const std::string& op,
                            const std::string& value) {
  Extra_Query_Choose(d, "DICT", dict);
  Extra_Query_Choose(d, "OBJ_ID", dict);
  Extra_Query_Choose(d, "OPERATOR_CTRL", op);
  Extra_Query_Type(d, value);
  Extra_Query_Click(d, "Add_Btn");
}

}  // namespace zyl::testing
