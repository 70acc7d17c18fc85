/*
 * Declares helpers that read a combo's dictionary id and caption, set up the dates of criteria
 * forms, and give report forms their width, start handler and balance columns.
 */
#pragma once

// What the analysis reports' sources (analysis_report_*.cpp) share and nobody else needs; defined in
// analysis_report_forms.cpp.

#include <functional>
#include <string>

#include "forms/form_decl.h"
#include "foundation/enums.h"
#include "ledger_reports/balance_report_forms.h"
#include "ledger_reports/balances_report.h"
#include "reporting/model/report.h"
#include "reporting/tables/rep_table.h"

namespace zyl {

class O_Control;

std::string Combo_Dict(O_Control* c);
std::string Combo_Caption(O_Control* c, T_Language language);
std::string Posting_Text(bool posted_only, T_Language language);
void Open_Period_Dates(TQ_Dimension_Form& form);
// The row comes through a function that may return null, and the texts through two more, so
// reports with different row types can share these columns.
void Add_Balance_Columns(o_rep_table& t, std::function<const T_Balances_Row*()> current,
                         std::function<std::string(const T_Balances_Row&, T_Language)> id_text,
                         std::function<std::string(const T_Balances_Row&, T_Language)> name_text);
const T_Form_Decl& Date_Range_Decl();
void Fed_Report(O_CustomReport& report, int width, T_Report_Logic_Event init);

}  // namespace zyl
