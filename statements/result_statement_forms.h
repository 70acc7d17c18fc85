#pragma once

// The operational, trading and profit-and-loss statements and the T-form balance sheet: criteria
// forms and report forms on the statements' common parts (statement_forms.h).
//   "OPERATIONAL_TRADING_STATEMENT" -> "OPERATIONAL_TRADING_REPORT"   operational and trading
//   "Operational_Statement" -> "Operational_Report"                    operational
//   "Trading_Statement" -> "Trading_Report"                            trading
//   "PROFIT_AND_LOSSES_QUERY" -> "PROFIT_AND_LOSSES_REPORT"            profit and loss
//   "Q_T_BALANCE_SHEET" -> "R_T_Balance_Sheet"                         T-form balance sheet
//   "Q_GL_BALANCE_PERCENT" -> "R_GL_BALANCE_PERCENT"                   suggested budgeting
//
// User-interface thread only.

#include <string>

#include "statements/statement_forms.h"

namespace zyl {

// The combined statement's criteria; the operational, trading and profit-and-loss forms are it with
// their member, title and (profit and loss) fewer options.
class TOperational_Trading_Statement : public TQ_Statement {
 public:
  explicit TOperational_Trading_Statement(platform::Component* owner);
  T_RS_Criteria Criteria() const;
  T_Result_Member Member() const { return f_member; }

 protected:
  TOperational_Trading_Statement(platform::Component* owner, const T_Form_Decl& decl, std::string_view ro_form_id,
                                 T_Result_Member member);
  void Add_Filter_List() override;
  void Titles(int index, const std::string& aitem, const std::string& litem, std::string& atitle,
              std::string& ltitle) const override;
  void Defaults() override;
  T_Result Check() const override;
  // The title when the form starts, in the form's language.
  virtual std::string First_Title() const;

 private:
  T_Result_Member f_member;
};

class TOperational_Statement : public TOperational_Trading_Statement {
 public:
  explicit TOperational_Statement(platform::Component* owner);

 protected:
  void Titles(int index, const std::string& aitem, const std::string& litem, std::string& atitle,
              std::string& ltitle) const override;
  std::string First_Title() const override;
};

class TTrading_Statement : public TOperational_Trading_Statement {
 public:
  explicit TTrading_Statement(platform::Component* owner);

 protected:
  void Titles(int index, const std::string& aitem, const std::string& litem, std::string& atitle,
              std::string& ltitle) const override;
  std::string First_Title() const override;
};

class TProfit_And_Losses_Query : public TOperational_Trading_Statement {
 public:
  explicit TProfit_And_Losses_Query(platform::Component* owner);

 protected:
  void Titles(int index, const std::string& aitem, const std::string& litem, std::string& atitle,
              std::string& ltitle) const override;
  std::string First_Title() const override;
  T_Result Check() const override;
};

class TOperational_Trading_Report : public TR_Statement {
 public:
  explicit TOperational_Trading_Report(platform::Component* owner, std::string_view id = "OPERATIONAL_TRADING_REPORT");
  const T_Result_Statement& Statement() const { return f_rs; }

 protected:
  void Read_Criteria() override;
  T_Result Fill(O_Data_Table& rows) override;
  std::vector<std::string> Header_Lines(bool arabic) const override;

 private:
  T_RS_Criteria f_criteria;
  T_Result_Statement f_rs;
};

class TOperational_Report : public TOperational_Trading_Report {
 public:
  explicit TOperational_Report(platform::Component* owner) : TOperational_Trading_Report(owner, "Operational_Report") {}
};

class TTrading_Report : public TOperational_Trading_Report {
 public:
  explicit TTrading_Report(platform::Component* owner) : TOperational_Trading_Report(owner, "Trading_Report") {}
};

class TProfit_And_Losses_Report : public TOperational_Trading_Report {
 public:
  explicit TProfit_And_Losses_Report(platform::Component* owner)
      : TOperational_Trading_Report(owner, "PROFIT_AND_LOSSES_REPORT") {}
};

class TQ_T_Balance_Sheet : public TQ_Statement {
 public:
  explicit TQ_T_Balance_Sheet(platform::Component* owner);
  T_T_BS_Criteria Criteria() const;

 protected:
  void Titles(int index, const std::string& aitem, const std::string& litem, std::string& atitle,
              std::string& ltitle) const override;
  void Defaults() override;
  T_Result Check() const override;
};

// The two halves side by side: assets on the left of the page's reading, liabilities and capital on
// the other, each with its parents' subtotals; the halves' totals and the profit not yet in equity close it.
class TR_T_Balance_Sheet : public TR_Statement {
 public:
  explicit TR_T_Balance_Sheet(platform::Component* owner);
  const T_T_Balance_Sheet& Statement() const { return f_bs; }

 protected:
  void Read_Criteria() override;
  T_Result Fill(O_Data_Table& rows) override;
  std::vector<std::string> Header_Lines(bool arabic) const override;

 private:
  T_T_BS_Criteria f_criteria;
  T_T_Balance_Sheet f_bs;
};

// Suggested budgeting: each chosen account's movement raised by six percentages, the period's profit first.
class TQ_GL_BALANCE_PERCENT : public TQ_Statement {
 public:
  explicit TQ_GL_BALANCE_PERCENT(platform::Component* owner);
  T_BP_Criteria Criteria() const;

 protected:
  void Defaults() override;
  T_Result Check() const override;
};

class TR_GL_BALANCE_PERCENT : public TR_Statement {
 public:
  explicit TR_GL_BALANCE_PERCENT(platform::Component* owner);
  const T_Balance_Percent& Statement() const { return f_bp; }

 protected:
  void Read_Criteria() override;
  T_Result Fill(O_Data_Table& rows) override;
  std::vector<std::string> Header_Lines(bool arabic) const override;

 private:
  T_BP_Criteria f_criteria;
  T_Balance_Percent f_bp;
};

// The forms above for creation by id (the GL module's start runs it).
void Register_Result_Statement_Forms();

}  // namespace zyl
