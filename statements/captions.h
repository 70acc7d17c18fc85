#pragma once

// The captions and the sign rule every income-statement style report shares: the caption of the
// profit (loss) line and of the four kinds of result lines, kept among the company's GL parameters
// (each falls back to a fixed default when its parameter is empty), and the rule that turns a
// debit-minus-credit balance into the figure a statement prints.
//
// The defaults are kept exactly, blanks included: callers glue prefixes and suffixes to them
// without adding blanks. No state; the parameters are read as stored at the time of the call.

#include <string>
#include <string_view>

namespace zyl {

// The kind of a result line, in this order.
enum class T_Income_statment_Type {
  istRevenue_Trading_Opreation = 0,   // activity revenue
  istExpenses_Trading_Opreation = 1,  // activity expenses
  istExpenses_profit_Losses = 2,      // non-activity expenses
  istRevenue_Proft_Losses = 3,        // non-activity revenue
};

// The four kinds' captions, Arabic then Latin.
struct t_gl_ac_result_text {
  std::string Revenue_Trading_Opreation_atext, Expenses_Trading_Opreation_atext, Expenses_profit_Losses_atext,
      Revenue_Proft_Losses_atext;
  std::string Revenue_Trading_Opreation_ltext, Expenses_Trading_Opreation_ltext, Expenses_profit_Losses_ltext,
      Revenue_Proft_Losses_ltext;
};

// prefix + the profit caption + suffix of the language (1 Latin, 0 Arabic), read from the default
// session's GL parameters.
std::string Get_Profit_Caption(int language, std::string_view aprefix, std::string_view lprefix,
                               std::string_view asuffix, std::string_view lsuffix);
// The same from a given session's parameters (the report forms run in their own session).
std::string Get_Profit_Caption(std::string_view session_id, int language, std::string_view aprefix,
                               std::string_view lprefix, std::string_view asuffix, std::string_view lsuffix);
// The four kinds' captions of the session's GL parameters, defaults in place of empty ones.
t_gl_ac_result_text Load_Ac_Result_Texts(std::string_view session_id);
// The caption of kind 0 to 3 in the language (1 Latin, 0 Arabic); empty for any other kind.
std::string Get_Ac_Result_Caption(int language, int kind, const t_gl_ac_result_text& texts);
// The value negated for the groups "1" (liabilities) and "2" (revenues), exact text compare; the
// value unchanged for any other group text.
long double Adjust_Group_Sign(std::string_view group, long double value);

}  // namespace zyl
