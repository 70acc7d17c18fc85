#pragma once

// The parts the ledger's report forms are made of: the width of a criteria form, the dimensions and
// modules their combos offer, the advanced selection's dictionaries, and the report's header items,
// text and amount columns, header band and fed table as the balances report lays them out.
//
// User-interface thread only.

#include <functional>
#include <memory>
#include <string>

#include "foundation/enums.h"
#include "foundation/text.h"
#include "reporting/model/report_bands.h"
#include "reporting/tables/rep_column.h"
#include "reporting/tables/rep_table.h"

namespace zyl {

class O_Control;
class O_CustomReport;
class O_PageHeader;
class O_Text_Item;
class T_Fed_Table;

inline constexpr int kForm_Width = 760;

struct T_Module_Choice {
  const char* id;
  const char* acaption;
  const char* lcaption;
};
inline constexpr T_Module_Choice kModule_Choices[] = {{"", "الكل", "All"},
                                                      {"GL", "الحسابات العامة", "General Ledger"},
                                                      {"AR", "حسابات المقبوضات", "Accounts Receivable"},
                                                      {"AP", "حسابات المدفوعات", "Accounts Payables"},
                                                      {"CB", "الصندوق والبنوك", "Cashbox and Banks"},
                                                      {"PN", "أوراق القبض والدفع", "Promissory Notes"},
                                                      {"FA", "الأصول الثابتة", "Fixed Assets"},
                                                      {"ST", "المخزون", "Stock Control"},
                                                      {"PY", "المرتبات", "Payroll"},
                                                      {"CX", "الصرافة", "CX Curr Exchange"}};

// The ledger's dimensions in the order the combos list them.
inline const T_Strings kDimensions = {"ACC", "ID", "CC", "PRJ", "CURR", "DOC", "JVR_TYPE", "GL_RECU"};

// A check box ticked.
bool Rep_Flag(O_Control* c);

// The selectable dictionaries of the advanced selection, the module's distribution ones after them.
T_Strings Selectable_Lines(bool with_recurring);

// A numeric column of the table (width 90, no sign), summed into group and report footers when asked.
O_Rep_Num_Column* Rep_Amount(o_rep_table& table, const char* id, const char* acaption, const char* lcaption,
                             int order, bool summed, std::function<long double()> value);

// A ratio column: a row, a group footer or the report footer whose ratio has no divisor (0) prints
// blank; any other ratio prints, nought as 0.00. Each hook gives the ratio and false when there is
// none; a footer prints only where its hook is set (a group's at that group level).
class O_Rep_Ratio_Column : public O_Rep_Num_Column {
 public:
  O_Rep_Ratio_Column();
  std::function<bool(long double& ratio)> Row_Ratio;
  std::function<bool(int level, long double& ratio)> Group_Ratio;
  std::function<bool(long double& ratio)> Report_Ratio;

  std::unique_ptr<O_Element> Generate_Element(const O_Value* forced_arabic, const O_Value* forced_latin, int height,
                                              int width, int top, int left, int row_no) override;
  std::unique_ptr<O_Element> Generate_Report_Footer_Element(int left, int top, int width, int height) override;
  std::unique_ptr<O_Element> Generate_Group_Footer_Element(int left, int top, int level, int row_no, int height,
                                                           int width) override;

 private:
  // Whether the ratio last worked out (for the element being made) has a divisor.
  bool f_has = false;
};

// A ratio column of the table (width 90, signed), with group and report footers when asked.
O_Rep_Ratio_Column* Rep_Ratio(o_rep_table& table, const char* id, const char* acaption, const char* lcaption,
                              int order, bool footers);

// A text column of the table whose value the function gives in each language.
template <typename T>
T* Rep_Text(o_rep_table& table, const char* id, const char* acaption, const char* lcaption, int order, int width,
            std::function<std::string(T_Language)> value) {
  auto* c = table.Add_Column<T>(id);
  c->Caption.Assign(acaption, lcaption);
  c->order = order;
  c->Width = width;
  c->Col_Value_Arabic_Event = [value](O_Rep_Column&, O_Value& v, int) { v.AsText(value(T_Language::ARABIC)); };
  c->Col_Value_Latin_Event = [value](O_Rep_Column&, O_Value& v, int) { v.AsText(value(T_Language::LATIN)); };
  return c;
}

// The report's table ("DATA_TABLE") of rows held in memory, below the header.
T_Fed_Table& Report_Table(O_CustomReport& report, int top);
// "    ID  : code -  name" of a group header.
std::string Code_Header(const std::string& code, const std::string& name, T_Language language);

}  // namespace zyl
