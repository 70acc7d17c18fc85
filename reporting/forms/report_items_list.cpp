/*
 * Turns a report form's report into the flat list of lines the inspector shows. Bands are taken in
 * report order: a plain band gives a line per item, a table gives a head line, then its groups,
 * then its columns. Lines are added at the end of `items`, so what the caller already put there
 * stays.
 */
#include "reporting/forms/report_items_list.h"

#include "database/query.h"
#include "foundation/text.h"
#include "reporting/forms/ro_form.h"
#include "reporting/model/report.h"
#include "reporting/tables/rep_column.h"
#include "reporting/tables/rep_table.h"

namespace zyl {

bool List_Report_Items(o_preForm& form, std::vector<T_Inspected_Item>& items, int& element_count) {
  auto* ro = dynamic_cast<O_ROForm*>(&form);
  // Neither `items` nor `element_count` has been touched when this returns false.
  if (ro == nullptr || ro->Report() == nullptr) return false;
  O_CustomReport& report = *ro->Report();
  element_count = report.Element_Count();
  for (int b = 0; b < report.Band_Count(); ++b) {
    O_BLOCK* band = report.Get_Band(b);
    if (band == nullptr) continue;
    auto* table = dynamic_cast<o_rep_table_abs*>(band);
    if (table == nullptr) {
      for (int i = 0; i < band->Item_Count(); ++i) {
        O_Rep_Custom_Item* item = band->Get_Item(i);
        if (item == nullptr) continue;
        T_Inspected_Item line;
        line.Name = item->Name;
        line.ACaption = item->Caption.AText();
        line.LCaption = item->Caption.LText();
        line.Data_Type = Data_Type2Text(item->Data_Type);
        line.Mode = item->IS_Hidden() == LOGIC_TRUE ? "H" : "";
        line.Class_Name = Inspected_Class_Name(*item);
        line.Dict_Id = item->Dict_Id();
        items.push_back(std::move(line));
      }
      continue;
    }
    T_Inspected_Item head;
    head.Name = table->Name;
    // The table's own name stands in for both captions.
    head.ACaption = head.LCaption = table->Name;
    head.Class_Name = Inspected_Class_Name(*table);
    // Line breaks go only between the statement's lines: "Select A" and "From B" become two lines
    // with no empty one before or after. A table without a query leaves the text empty.
    if (table->Query != nullptr)
      for (const std::string& sql_line : table->Query->SQL) head.Query += (head.Query.empty() ? "" : "\n") + sql_line;
    items.push_back(std::move(head));
    // Only the grouped kind of table has groups, so a plain one goes straight on to its columns.
    if (auto* grouped = dynamic_cast<o_rep_table*>(table))
      for (int g = 0; g < grouped->Group_Count(); ++g)
        if (O_Rep_Group* group = grouped->Get_Group(g)) {
          T_Inspected_Item line;
          line.Name = line.ACaption = line.LCaption = group->Name;
          line.Class_Name = Inspected_Class_Name(*group);
          line.Dict_Id = group->Dict_Id();
          items.push_back(std::move(line));
        }
    for (int c = 0; c < table->Column_Count(); ++c) {
      O_Rep_Column* column = table->Get_Column(c);
      if (column == nullptr) continue;
      T_Inspected_Item line;
      const O_Text& header = column->Get_Header_Caption();
      line.Name = column->Name;
      line.ACaption = header.AText();
      line.LCaption = header.LText();
      line.Order = column->Column_Order();
      line.Class_Name = Inspected_Class_Name(*column);
      line.Fld_Name = column->Fld_Name();
      line.Dict_Id = column->Dict_Id();
      items.push_back(std::move(line));
    }
  }
  return true;
}

}  // namespace zyl
