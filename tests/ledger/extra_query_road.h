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
#include "platform/ui/simulated_input.h"

namespace zyl::testing {

inline void Extra_Query_Choose(TQ_Extra_Query_Data& d, const char* combo, const std::string& value) {
  O_ComboBox* c = d.Combo(combo);
  ASSERT_NE(c, nullptr) << combo;
  for (int i = 0; i < c->Items_Count(); ++i)
    if (Trim_Text(c->get_buffer_atext(i)) == value) {
      c->Selected_Item(i);
      return;
    }
  FAIL() << combo << ": " << value;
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
  O_Control* input = d.Ctrl("FROM_OBJ");
  ASSERT_NE(input, nullptr);
  input->AsText(value);
  Extra_Query_Click(d, "Add_Btn");
}

}  // namespace zyl::testing
