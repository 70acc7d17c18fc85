#pragma once

// The forms of the ledger's analysis reports, each a criteria form whose Display (F4) fires its report
// form: "Q_GL_BALANCE_ANALYSIS" / "R_GL_BALANCE_ANALYSIS" (the balances of one dimension analysed by
// another), "Q_GL_SUMMARY" / "R_GL_SUMMARY" (the transaction summary, its double click on a balance
// opening the account activity), "Q_GL_DATA_PERIODS" / "R_GL_DATA_PERIODS" (balances or movement in up to
// twelve periods of months), "Q_GL_CODE_ANALYSIS" / "R_GL_CODE_ANALYSIS" and "Q_GL_ANALYSIS" /
// "R_GL_ANALYSIS" (codes against chosen object codes, both from one grouped reading), the budget
// reports "Q_QUARTER_BUDGET", "Q_MONTHES_BUDGET", "Q_ONE_MONTH_BUDGET" ("R_..." likewise) and the
// budget comparison "Q_Compare_Budget" / "R_COMPARE_BUDGET". The criteria form hands its choices over as a criteria record (analysis_reports.h); the
// report form computes its rows through it once per generation and prints them through a fed table
// (balance_report_forms.h). A failing reading stops the report with its message.
//
// User-interface thread only.

#include <map>
#include <string>
#include <vector>

#include "ledger_reports/analysis_reports.h"
#include "ledger_reports/balance_report_forms.h"

namespace zyl {

class O_Month_EDIT;
class O_Period_Combo;
class O_Period_Items_Combo;
class O_Text_Item;

class TQ_GL_Balance_Analysis : public TQ_Dimension_Form {
 public:
  explicit TQ_GL_Balance_Analysis(platform::Component* owner);
  T_Analysis_Criteria Criteria() const;

 private:
  void Grp_Type_Changed();
};

// The codes' names of the dictionaries a report names, read once per dictionary and generation.
class T_Report_Names {
 public:
  std::string Name(std::string_view session_id, const std::string& dict_id, const std::string& code,
                   T_Language language);
  void Clear() { f_names.clear(); }

 private:
  std::map<std::string, std::map<std::string, T_Code_Name>> f_names;
};

class TR_GL_BALANCE_ANALYSIS : public O_ROForm {
 public:
  explicit TR_GL_BALANCE_ANALYSIS(platform::Component* owner);
  ~TR_GL_BALANCE_ANALYSIS() override;
  T_Fed_Table* Data_Table() const { return f_table; }
  const std::vector<T_Analysis_Row>& Rows() const { return f_rows; }
  T_Result Rows_Error() const { return f_error; }

 private:
  void Init_Report(T_Logic& go_on);
  const T_Analysis_Row* Current() const;

  T_Fed_Table* f_table = nullptr;
  T_Analysis_Criteria f_criteria;
  std::vector<T_Analysis_Row> f_rows;
  T_Result f_error = 0;
  T_Row_Feed f_feed;
  T_Report_Names f_names;
  // The analysed dimension and its range: printed only when there is one.
  O_Text_Item* f_anl_type = nullptr;
  O_Text_Item* f_anl_from = nullptr;
  O_Text_Item* f_anl_to = nullptr;
};

// A criteria form with the grouping lists: the object box (the ledger's dimensions) and the order
// box (the chosen ones, outermost first, at most five through ">", never the analysed dimension),
// the buttons between them and the order box's up and down.
class TQ_Order_Form : public TQ_Dimension_Form {
 public:
  explicit TQ_Order_Form(platform::Component* owner);
  O_ListBox* Obj_List() const { return f_obj_list; }
  O_ListBox* Order_List() const { return f_order_list; }
  void Sel_BtnClick();
  void Sel_All_BtnClick();
  void Un_Sel_BtnClick();
  void Un_Sel_All_BtnClick();
  void Up_BtnClick();
  void Down_BtnClick();
  T_Strings Order_Ids() const;

 protected:
  // The two lists side by side at the top, the buttons bound; the height they take.
  int Add_Order_Lists(int top);
  void Fill_Obj_List();
  // After the order box changed.
  virtual void Order_Changed() {}

 private:
  O_ListBox* f_obj_list = nullptr;    // a child the form owns
  O_ListBox* f_order_list = nullptr;  // a child the form owns
};

class TQ_GL_SUMMARY : public TQ_Order_Form {
 public:
  explicit TQ_GL_SUMMARY(platform::Component* owner);
  T_Summary_Criteria Criteria() const;

 protected:
  void Order_Changed() override;
};

class TR_GL_Summary : public O_ROForm {
 public:
  explicit TR_GL_Summary(platform::Component* owner);
  ~TR_GL_Summary() override;
  T_Fed_Table* Data_Table() const { return f_table; }
  const std::vector<T_Summary_Row>& Rows() const { return f_rows; }
  T_Result Rows_Error() const { return f_error; }
  // The drill-down of a rendered balance cell: the account activity of the row's code and dates.
  void Drill_Down(const O_Element& cell, T_Balance_Column column);

 private:
  void Init_Report(T_Logic& go_on);
  const T_Summary_Row* Current() const;
  std::string Group_Text(int group, int row, T_Language language);

  T_Fed_Table* f_table = nullptr;
  T_Summary_Criteria f_criteria;
  std::vector<T_Summary_Row> f_rows;
  std::map<std::string, T_Summary_Voucher> f_vouchers;
  T_Balances_Row f_shown;  // the current row as its columns show it
  O_Text_Item* f_from_item = nullptr;
  T_Result f_error = 0;
  T_Row_Feed f_feed;
  T_Report_Names f_names;
};

inline constexpr T_Result GL_MSG_LEVEL_ABOVE_MAX = 15;  // "Required Level can't be greater than maximum levels ..."

class TQ_GL_Data_Periods : public TQ_Order_Form {
 public:
  explicit TQ_GL_Data_Periods(platform::Component* owner);
  T_Monthly_Criteria Criteria() const;
  // FROM_DATE: the first day of FROM_MONTH; TO_DATE: the day before NO_OF_PERIODS x PERIODS_LENGTH
  // months later.
  void Compute_Dates();

 private:
  O_Month_EDIT* f_from_month = nullptr;  // a child the form owns
};

// The caption of period i (1 to 12) of `months` months from the from date: "YYYY-MM" of its first
// month, "//" and "YYYY-MM" of its last when longer than a month.
std::string Data_Period_Caption(std::string_view from_date, int months, int period);

class TR_GL_DATA_PERIODS : public O_ROForm {
 public:
  explicit TR_GL_DATA_PERIODS(platform::Component* owner);
  ~TR_GL_DATA_PERIODS() override;
  T_Fed_Table* Data_Table() const { return f_table; }
  const std::vector<T_Monthly_Row>& Rows() const { return f_rows; }
  T_Result Rows_Error() const { return f_error; }

 private:
  void Init_Report(T_Logic& go_on);
  const T_Monthly_Row* Current() const;

  T_Fed_Table* f_table = nullptr;
  T_Monthly_Criteria f_criteria;
  std::vector<T_Monthly_Row> f_rows;
  T_Result f_error = 0;
  T_Row_Feed f_feed;
  T_Report_Names f_names;
};

// The criteria of the matrix reports: the rows' dimension and range, the objects' dimension, its
// codes offered at a level (Load) and the ones chosen in column order, at most `max_objects` of them
// through ">" and ">>".
class TQ_Matrix_Form : public TQ_Dimension_Form {
 public:
  TQ_Matrix_Form(platform::Component* owner, std::string_view form_id, std::string_view report_id,
                 const T_Strings& row_dicts, const T_Strings& obj_dicts, int max_objects);
  T_Matrix_Criteria Criteria() const;
  O_ListBox* Obj_List() const { return f_obj_list; }
  O_ListBox* Selected_List() const { return f_selected; }
  void LoadBtnClick();
  void Sel_BtnClick();
  void Sel_All_BtnClick();
  void Un_Sel_BtnClick();
  void Un_Sel_All_BtnClick();
  void Up_BtnClick();
  void Down_BtnClick();

 private:
  std::string Obj_Type() const;
  O_ListBox* f_obj_list = nullptr;  // a child the form owns
  O_ListBox* f_selected = nullptr;  // a child the form owns
  int f_max_objects;
};

// The matrix report: one row per code, one column per chosen object (OBJ_001 ... made at start, or the
// layout's OBJ_1 .. OBJ_10), the total of the objects, a group band of the codes' upper level.
class TR_Matrix_Report : public O_ROForm {
 public:
  TR_Matrix_Report(platform::Component* owner, std::string_view report_id, bool made_columns);
  ~TR_Matrix_Report() override;
  T_Fed_Table* Data_Table() const { return f_table; }
  const std::vector<T_Matrix_Row>& Rows() const { return f_rows; }
  T_Result Rows_Error() const { return f_error; }
  // The column id of chosen object i (0-based).
  std::string Object_Column_Id(int i) const;
  // How many of the chosen objects have a column: all of them, or the layout's ten.
  int Object_Columns() const;
  static constexpr int kLayout_Object_Columns = 10;

 private:
  void Init_Report(T_Logic& go_on);
  const T_Matrix_Row* Current() const;

  bool f_made_columns;  // columns made per chosen object; else the ten of the layout
  T_Fed_Table* f_table = nullptr;
  T_Matrix_Criteria f_criteria;
  std::vector<T_Matrix_Row> f_rows;
  T_Result f_error = 0;
  T_Row_Feed f_feed;
};

// The analysis by objects: a column made per chosen object (">" chooses thirty at most, ">>" all).
class TQ_GL_Analysis : public TQ_Matrix_Form {
 public:
  explicit TQ_GL_Analysis(platform::Component* owner);
};
class TR_GL_Analysis : public TR_Matrix_Report {
 public:
  explicit TR_GL_Analysis(platform::Component* owner) : TR_Matrix_Report(owner, "R_GL_ANALYSIS", true) {}
};
// The code analysis: the layout's ten object columns.
class TQ_GL_Code_Analysis : public TQ_Matrix_Form {
 public:
  explicit TQ_GL_Code_Analysis(platform::Component* owner);
};
class TR_GL_Code_Analysis : public TR_Matrix_Report {
 public:
  explicit TR_GL_Code_Analysis(platform::Component* owner) : TR_Matrix_Report(owner, "R_GL_CODE_ANALYSIS", false) {}
};

// The criteria of the three budget reports: the account range and level, the fiscal year, the
// member's quarter or months, the advanced selection of cost centres and projects.
class TQ_Budget_Form : public TQ_Dimension_Form {
 public:
  TQ_Budget_Form(platform::Component* owner, T_Budget_Member member);
  T_Budget_Criteria Criteria() const;
  T_Budget_Member Member() const { return f_member; }

 private:
  T_Budget_Member f_member;
  O_Period_Items_Combo* f_year = nullptr;     // children the form owns
  O_Period_Items_Combo* f_period = nullptr;   // the quarter or the month
  O_Period_Items_Combo* f_up_to = nullptr;    // one month: up to the month
};

class TR_Budget_Report : public O_ROForm {
 public:
  TR_Budget_Report(platform::Component* owner, T_Budget_Member member);
  ~TR_Budget_Report() override;
  T_Fed_Table* Data_Table() const { return f_table; }
  const std::vector<T_Budget_Report_Row>& Rows() const { return f_rows; }
  T_Result Rows_Error() const { return f_error; }

 private:
  void Init_Report(T_Logic& go_on);
  const T_Budget_Report_Row* Current() const;
  // A ratio column: the row's ratio, and in the footers the ratio of the two columns' sums.
  void Ratio_Column(const char* id, const char* acaption, const char* lcaption, int order, const char* movement_id,
                    const char* budget_id, std::function<long double(const T_Budget_Report_Row&)> movement,
                    std::function<long double(const T_Budget_Report_Row&)> budget);

  T_Budget_Member f_member;
  T_Fed_Table* f_table = nullptr;
  T_Budget_Criteria f_criteria;
  std::vector<T_Budget_Report_Row> f_rows;
  T_Result f_error = 0;
  T_Row_Feed f_feed;
};

class TQ_Compare_Budget : public TQ_Dimension_Form {
 public:
  explicit TQ_Compare_Budget(platform::Component* owner);
  T_Compare_Budget_Criteria Criteria() const;

 private:
  void Grp_Type_Changed();
  O_Period_Combo* f_from_period = nullptr;  // children the form owns
  O_Period_Combo* f_to_period = nullptr;
  O_Period_Combo* f_from_budget = nullptr;
  O_Period_Combo* f_to_budget = nullptr;
};

class TR_Compare_Budget : public O_ROForm {
 public:
  explicit TR_Compare_Budget(platform::Component* owner);
  ~TR_Compare_Budget() override;
  T_Fed_Table* Data_Table() const { return f_table; }
  const std::vector<T_Compare_Budget_Row>& Rows() const { return f_rows; }
  T_Result Rows_Error() const { return f_error; }

 private:
  void Init_Report(T_Logic& go_on);
  const T_Compare_Budget_Row* Current() const;

  T_Fed_Table* f_table = nullptr;
  T_Compare_Budget_Criteria f_criteria;
  std::vector<T_Compare_Budget_Row> f_rows;
  T_Result f_error = 0;
  T_Row_Feed f_feed;
  T_Report_Names f_names;
  // The grouping dimension and its range: printed only when the report is grouped.
  std::vector<O_Text_Item*> f_grp_items;
};

// The members of the budget family.
#define ZYL_BUDGET_MEMBER(NAME, MEMBER)                                                          \
  class TQ_##NAME : public TQ_Budget_Form {                                                      \
   public:                                                                                       \
    explicit TQ_##NAME(platform::Component* owner) : TQ_Budget_Form(owner, MEMBER) {}            \
  };                                                                                             \
  class TR_##NAME : public TR_Budget_Report {                                                    \
   public:                                                                                       \
    explicit TR_##NAME(platform::Component* owner) : TR_Budget_Report(owner, MEMBER) {}          \
  };
ZYL_BUDGET_MEMBER(Quarter_Budget, T_Budget_Member::bmQuarter)
ZYL_BUDGET_MEMBER(Monthes_Budget, T_Budget_Member::bmMonths)
ZYL_BUDGET_MEMBER(One_Month_Budget, T_Budget_Member::bmOneMonth)
#undef ZYL_BUDGET_MEMBER

// The analysis reports' forms for creation by id (the ledger reports' registration runs it).
void Register_Analysis_Report_Forms();

}  // namespace zyl
