/*
 * Supplies the texts of result lines from a session's GL parameters and turns the sign of group
 * figures for print. Get_Profit_Caption and Load_Ac_Result_Texts each read the parameters anew,
 * while Get_Ac_Result_Caption only picks from texts loaded before, so one load serves all four
 * kinds.
 */
#include "statements/captions.h"

#include "dictionary/business_object.h"
#include "ledger/gl_params.h"

namespace zyl {

namespace {

constexpr const char* kProfit_ADefault = " الربح ( الخسارة )ـ  ";
constexpr const char* kProfit_LDefault = " Profit(Losses) ";

// Parameter pairs and defaults of the four kinds, in the kinds' order.
struct T_Kind_Caption {
  const char* aparam;
  const char* lparam;
  const char* adefault;
  const char* ldefault;
};
// The row index is the kind: row 2 fills the Expenses_profit_Losses texts, which
// Get_Ac_Result_Caption returns for kind 2. Keep the rows, the struct's members and the cases in
// step.
constexpr T_Kind_Caption kKinds[] = {
    {"GL_REVENUE_OPERATION_ATEXT", "GL_REVENUE_OPERATION_LTEXT", " إيرادات النشاط ", " Activity Revenue "},
    {"GL_EXP_OPERATION_ATEXT", "GL_EXP_OPERATION_LTEXT", " مصروفات النشاط", " Activity Expenses "},
    {"GL_EXP_PROFIT_LOSSES_ATEXT", "GL_EXP_PROFIT_LOSSES_LTEXT", " مصروفات غير النشاط", " Non Activity Expenses "},
    {"GL_REVENUE_PROFIT_LOSSES_ATEXT", "GL_REVENUE_PROFIT_LOSSES_LTEXT", " إيرادات  غير النشاط ",
     " Non Activity Revenue "},
};

// A fresh parameters object per call: the captions as stored now, not as some earlier read kept them.
std::unique_ptr<TC_GL_Params> Fresh_Params(std::string_view session_id) {
  auto params = O_Abs_Class::create_session_class<TC_GL_Params>(nullptr, session_id);
  params->Load_Params();
  return params;
}

// Only an empty value gives way to the default; a text of blanks passed in is kept.
std::string Or_Default(std::string value, const char* fallback) { return value.empty() ? fallback : value; }

}  // namespace

std::string Get_Profit_Caption(std::string_view session_id, int language, std::string_view aprefix,
                               std::string_view lprefix, std::string_view asuffix, std::string_view lsuffix) {
  auto params = Fresh_Params(session_id);
  // Any language other than 1 gets the Arabic text with the Arabic prefix and suffix.
  if (language == 1)
    return std::string(lprefix) + Or_Default(params->Text("GL_PROFIT_LOSSES_LTEXT"), kProfit_LDefault) +
           std::string(lsuffix);
  return std::string(aprefix) + Or_Default(params->Text("GL_PROFIT_LOSSES_ATEXT"), kProfit_ADefault) +
         std::string(asuffix);
}

std::string Get_Profit_Caption(int language, std::string_view aprefix, std::string_view lprefix,
                               std::string_view asuffix, std::string_view lsuffix) {
  return Get_Profit_Caption("", language, aprefix, lprefix, asuffix, lsuffix);
}

t_gl_ac_result_text Load_Ac_Result_Texts(std::string_view session_id) {
  auto params = Fresh_Params(session_id);
  std::string a[4], l[4];
  for (int k = 0; k < 4; ++k) {
    a[k] = Or_Default(params->Text(kKinds[k].aparam), kKinds[k].adefault);
    l[k] = Or_Default(params->Text(kKinds[k].lparam), kKinds[k].ldefault);
  }
  // Filled by position, four Arabic texts and then four Latin ones. Reordering the struct's
  // members would swap captions without a compile error.
  return {a[0], a[1], a[2], a[3], l[0], l[1], l[2], l[3]};
}

std::string Get_Ac_Result_Caption(int language, int kind, const t_gl_ac_result_text& t) {
  const bool latin = language == 1;
  switch (kind) {
    case 0: return latin ? t.Revenue_Trading_Opreation_ltext : t.Revenue_Trading_Opreation_atext;
    case 1: return latin ? t.Expenses_Trading_Opreation_ltext : t.Expenses_Trading_Opreation_atext;
    case 2: return latin ? t.Expenses_profit_Losses_ltext : t.Expenses_profit_Losses_atext;
    case 3: return latin ? t.Revenue_Proft_Losses_ltext : t.Revenue_Proft_Losses_atext;
    default: return {};
  }
}

// Group "1" with debits of 100 and credits of 250 has the balance -150 and is printed as 150.
long double Adjust_Group_Sign(std::string_view group, long double value) {
  return group == "1" || group == "2" ? -value : value;
}

}  // namespace zyl
