/*
 * Helpers that put together in-memory report tables and read the criteria typed into a form. A
 * report form makes its table first, adds text and number columns to it, and gives each column a
 * function that yields the value when the column asks for it. The form readers turn a missing
 * control into an empty text or an unticked box, so callers need no null checks of their own.
 */
#include "admin/admin_report_parts.h"

#include "controls/data_control.h"
#include "forms/data_form.h"
#include "foundation/text.h"
#include "foundation/values.h"
#include "reporting/model/report.h"
#include "reporting/model/report_bands.h"
#include "reporting/model/report_items.h"

namespace zyl {

o_rep_table& Admin_Rep_Table(O_CustomReport& report, int top) {
  auto* table = report.Add_Band<o_rep_table>("REP_TABLE");
  // With no query behind it, the rows and values have to come from the code that uses the table.
  table->Query = nullptr;
  table->F_ATop = top;
  table->Height = 900;
  table->Ver_Lines = LOGIC_FALSE;
  table->F_Hor_Lines = LOGIC_FALSE;
  table->Header_Height_Value = 20;
  table->Row_Height_Value = 20;
  table->Rep_Footer_Draw = LOGIC_FALSE;
  table->Print_Empty_Groups = LOGIC_FALSE;
  return *table;
}

O_Rep_Text_Column* Admin_Rep_Text(o_rep_table& table, const char* id, const char* acaption, const char* lcaption,
                                  int order, int width, std::function<std::string(T_Language)> value) {
  auto* c = table.Add_Column<O_Rep_Text_Column>(id);
  c->Caption.Assign(acaption, lcaption);
  c->Column_Order(order);
  c->Width = width;
  // The function is copied into both events, so it outlives this call, but whatever it captures by
  // reference must live as long as the column. The row argument is dropped: the function has to
  // know the current row by itself.
  c->Col_Value_Arabic_Event = [value](O_Rep_Column&, O_Value& v, int) { v.AsText(value(T_Language::ARABIC)); };
  c->Col_Value_Latin_Event = [value](O_Rep_Column&, O_Value& v, int) { v.AsText(value(T_Language::LATIN)); };
  return c;
}

O_Rep_Num_Column* Admin_Rep_Count(o_rep_table& table, const char* id, const char* acaption, const char* lcaption,
                                  int order, int width, bool summed, std::function<long double()> value) {
  auto* c = table.Add_Column<O_Rep_Num_Column>(id);
  c->Caption.Assign(acaption, lcaption);
  c->Column_Order(order);
  c->Width = width;
  c->Decimals = 0;
  if (summed) {
    c->make_column_summed(true);
    c->Prn_Rep_Sum = LOGIC_TRUE;
    c->Group_Footer_Draw = LOGIC_TRUE;
  }
  // The value is typed as a number before it is set. One handler serves both languages, since a
  // count reads the same in each.
  const auto event = [value](O_Rep_Column&, O_Value& v, int) {
    v.Data_Type(T_Data_Type::IS_NUMBER);
    v.AsNum(value());
  };
  c->Col_Value_Arabic_Event = c->Col_Value_Latin_Event = event;
  return c;
}

O_Control* Form_Ctrl(const O_Form& form, std::string_view id) {
  // The cast drops const only to reach Get_Control. An unknown id and a control that is not a data
  // control both come out as null.
  return dynamic_cast<O_Control*>(const_cast<O_Form&>(form).Get_Control(id));
}

std::string Form_Ctrl_Text(const O_Form& form, std::string_view id) {
  O_Control* c = Form_Ctrl(form, id);
  return c == nullptr || c->Empty_Data() == LOGIC_TRUE ? std::string() : Trim_Text(c->AsText());
}

bool Form_Ctrl_Ticked(const O_Form& form, std::string_view id) {
  O_Control* c = Form_Ctrl(form, id);
  return c != nullptr && c->AsLogic() == LOGIC_TRUE;
}

}  // namespace zyl
