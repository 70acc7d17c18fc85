#pragma once

// The parts the administration's report forms are made of besides the page header (the reporting's
// `Report_Header` and `Header_Item`, whose captions these forms draw 90 wide): a report table of rows
// held in memory, text columns whose value a function gives per language, and the criteria form's
// control look-up.
//
// User-interface thread only.

#include <functional>
#include <string>
#include <string_view>

#include "foundation/enums.h"
#include "reporting/model/report_bands.h"
#include "reporting/tables/rep_column.h"
#include "reporting/tables/rep_table.h"

namespace zyl {

class O_Control;
class O_CustomReport;
class O_Form;
class O_PageHeader;
class O_Text_Item;

// The report's table ("REP_TABLE") without a query, below the header.
o_rep_table& Admin_Rep_Table(O_CustomReport& report, int top);
// A text column whose value the function gives in each language.
O_Rep_Text_Column* Admin_Rep_Text(o_rep_table& table, const char* id, const char* acaption, const char* lcaption,
                                  int order, int width, std::function<std::string(T_Language)> value);
// A number column (no decimals), summed into group and report footers when asked.
O_Rep_Num_Column* Admin_Rep_Count(o_rep_table& table, const char* id, const char* acaption, const char* lcaption,
                                  int order, int width, bool summed, std::function<long double()> value);

// The form's control of the id as a data control (nil when it has none).
O_Control* Form_Ctrl(const O_Form& form, std::string_view id);
// Its trimmed text; empty when it has none or holds no data.
std::string Form_Ctrl_Text(const O_Form& form, std::string_view id);
// Whether it is a ticked check box.
bool Form_Ctrl_Ticked(const O_Form& form, std::string_view id);

}  // namespace zyl
