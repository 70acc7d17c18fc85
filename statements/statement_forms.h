#pragma once

// The financial statements' forms: a criteria form per statement, each firing its report form.
//   "Q_TRAIL_BALANCE" -> "R_GL_TRAIL_BALANCE"                  trial balance (dates)
//   "Q_GL_DATA_TRAIL_BALANCE" -> "R_GL_DATA_TRAIL_BALANCE"     trial balance (a range of periods)
//   "Q_GL_DATA_INCOME_STATEMENT" -> "R_GL_DATA_INCOME_STATEMENT" income statement
//   "BALANCE_SHEET_QUERY" -> "BAL_SHEET_REP"                   balance sheet with comparisons
//   "Q_BALANCE_SHEET" -> "R_BALANCE_SHEET"                     classic balance sheet
//   "Q_CASH_FLOW" -> "R_CASH_FLOW"                             cash flow
// A criteria form reads its controls into the statement's criteria record (statement_data.h); the
// report form asks the statement for its figures when it generates, and prints them as rows of one
// table: the accounts, the section titles, totals and nets. No SQL travels through controls.
// Amounts print signed under the sign rule, with the local amount's decimals.
//
// User-interface thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "reporting/forms/ro_form.h"
#include "reporting/forms/rq_form.h"
#include "statements/statement_data.h"

namespace zyl {

class O_Control;
class O_Data_Table;
class O_Month_EDIT;
struct T_Form_Decl;
class o_rep_table;

// The criteria forms' common part: the declared controls, their first values, the checks that
// refuse a firing (shown, nothing fired), and the criteria as text and flags.
class TQ_Statement : public O_RQForm {
 public:
  TQ_Statement(platform::Component* owner, const T_Form_Decl& decl, std::string_view ro_form_id);
  ~TQ_Statement() override;
  O_Control* Ctrl(std::string_view id) const;
  O_Month_EDIT* Month(std::string_view id) const;
  std::string Text(std::string_view id) const;
  bool Flag(std::string_view id) const;
  int Number(std::string_view id) const;


 protected:
  // The report title proposed in both languages: the one shown follows the form's language.
  void Propose_Title(const std::string& arabic, const std::string& latin);
  void Language_Changed(T_Language language) override;
  void Set_Form_Defaults() override;
  // First values of the controls, when the form starts.
  virtual void Defaults();
  // What the criteria settle between themselves before they are checked and fired.
  virtual void Adjust_Before_Fire() {}
  // 0 when the criteria can make the statement, else the code shown in the form's language.
  virtual T_Result Check() const;
  T_Result Check_Level(bool gl_message) const;
  // A cost centre or project chosen as the scope: it exists, and a JV type carries it (GL messages
  // 5, 6) unless the company accepts statements of any cost centre.
  T_Result Check_Scope_Code() const;
  // The dimension's range codes typed exist in its dictionary.
  T_Result Check_Range_Codes() const;
  // The scope or dimension chosen in REP_TYPE: the title in the form's language, the codes emptied.
  void Rep_TypeChangeValue();
  // The title (Arabic, Latin) for the item chosen (its index and texts).
  virtual void Titles(int index, const std::string& aitem, const std::string& litem, std::string& atitle,
                      std::string& ltitle) const;
  void Set(std::string_view id, std::string_view value);
  std::string First_Open_Start() const;
  std::string Last_Open_End() const;
  // The first month typed proposes the twelve months from it (the cash flow's year).
  virtual bool Year_From_First_Month() const { return false; }
  // The last month gives the end of the period holding it (the classic balance sheet's date).
  virtual bool Date_Is_Period_End() const { return false; }
  void To_Month_Days(O_Month_EDIT& month);
  // The income statement's and the cash flow's extra-object filter list: the lines' dictionaries and the distribution ones.
  void Offer_Line_Dicts();
  // The account's fields as columns the user may add to the statement (Add Columns).
  void Offer_Account_Fields();
  // The dictionary of the codes chosen in REP_TYPE (empty for the company).
  std::string Rep_Type_Dict() const;
  // The code's name in the form's language into the name display beside it.
  void Show_Code_Name(std::string_view code_id, std::string_view name_id);
  void Show_Code_Name(std::string_view code_id, std::string_view name_id, T_Language language);

 private:
  std::string f_title_arabic, f_title_latin;
  platform::Control* f_non_posted_hint = nullptr;  // owned by the form
  void Show_Codes();
  std::unique_ptr<T_Form_Decl> f_built_decl;  // the declaration built (the months apart); the controls refer to it
};

class TQ_TRAIL_BALANCE : public TQ_Statement {
 public:
  explicit TQ_TRAIL_BALANCE(platform::Component* owner);
  virtual T_TB_Criteria Criteria() const;

 protected:
  TQ_TRAIL_BALANCE(platform::Component* owner, const T_Form_Decl& decl, std::string_view ro_form_id);
  void Titles(int index, const std::string& aitem, const std::string& litem, std::string& atitle,
              std::string& ltitle) const override;
  void Defaults() override;
  T_Result Check() const override;
};

class TQ_GL_Data_TRAIL_BALANCE : public TQ_TRAIL_BALANCE {
 public:
  explicit TQ_GL_Data_TRAIL_BALANCE(platform::Component* owner);
  T_TB_Criteria Criteria() const override;

 protected:
  void Defaults() override;
  T_Result Check() const override;
};

class TQ_GL_DATA_INCOME_STATEMENT : public TQ_Statement {
 public:
  explicit TQ_GL_DATA_INCOME_STATEMENT(platform::Component* owner);
  T_IS_Criteria Criteria() const;

 protected:
  bool Year_From_First_Month() const override { return true; }
  void Add_Filter_List() override;
  void Titles(int index, const std::string& aitem, const std::string& litem, std::string& atitle,
              std::string& ltitle) const override;
  void Defaults() override;
  T_Result Check() const override;
};

class TBalance_Sheet_Query : public TQ_Statement {
 public:
  explicit TBalance_Sheet_Query(platform::Component* owner);
  T_BS_Criteria Criteria() const;

 protected:
  void Titles(int index, const std::string& aitem, const std::string& litem, std::string& atitle,
              std::string& ltitle) const override;
  void Defaults() override;
  T_Result Check() const override;
};

class TQ_Balance_Sheet : public TQ_Statement {
 public:
  explicit TQ_Balance_Sheet(platform::Component* owner);
  T_Classic_BS_Criteria Criteria() const;

 protected:
  bool Date_Is_Period_End() const override { return true; }
  void Titles(int index, const std::string& aitem, const std::string& litem, std::string& atitle,
              std::string& ltitle) const override;
  void Defaults() override;
  T_Result Check() const override;
};

class TQ_CASH_FLOW : public TQ_Statement {
 public:
  explicit TQ_CASH_FLOW(platform::Component* owner);
  T_CF_Criteria Criteria() const;

 protected:
  void Add_Filter_List() override;
  bool Year_From_First_Month() const override { return true; }
  void Titles(int index, const std::string& aitem, const std::string& litem, std::string& atitle,
              std::string& ltitle) const override;
  void Defaults() override;
  T_Result Check() const override;
};

// One amount column of a statement's table.
struct T_Stmt_Column {
  std::string Id, ACaption, LCaption;
  std::string Dict_Id = "S_LOCAL_AMOUNT";  // the amount's dictionary (its format)
};

// The report forms' common part: the page header (title, and lines of the criteria in words), one
// table of the rows the statement gives (KIND "A" account, "H" title, "T" total), the account code,
// reference number, name and amount columns.
class TR_Statement : public O_ROForm {
 public:
  TR_Statement(platform::Component* owner, std::string_view id, std::vector<T_Stmt_Column> columns);
  ~TR_Statement() override;
  o_rep_table* Data_Table() const { return f_table; }
  // The error of the last generation's statement (0 when it ran).
  T_Result Statement_Error() const { return f_error; }

 protected:
  // Takes the criteria from the criteria form, when the report starts (before its page header).
  virtual void Read_Criteria() = 0;
  // Fills the rows (the table has the columns already); the statement's code.
  virtual T_Result Fill(O_Data_Table& rows) = 0;
  // The lines under the title, in the language.
  virtual std::vector<std::string> Header_Lines(bool arabic) const = 0;
  // The account rows carry the account's fields the user added as columns.
  virtual bool Account_Columns() const { return false; }
  T_Result Fill_Account_Columns(O_Data_Table& rows);
  // A row: kind, code, names, amounts by column id (absent ones print empty; zeros print empty too
  // unless the report shows its zeros).
  void Add_Row(O_Data_Table& rows, std::string_view kind, std::string_view code, std::string_view aname,
               std::string_view lname, const std::vector<std::pair<std::string, long double>>& amounts,
               std::string_view ref_no = "");
  void Show_Column(std::string_view id, bool shown);
  // The rows' zeros print as figures (0.00) rather than blank: a statement whose columns are parts
  // of one whole, where an empty cell reads as a figure missing.
  void Zeros_Shown(bool shown) { f_zeros_shown = shown; }
  // Amount columns of one run, after the fixed ones (made when the report starts, from Read_Criteria):
  // they replace the run columns of the run before.
  void Set_Run_Columns(const std::vector<T_Stmt_Column>& columns);
  static std::string Posting_Text(bool posted_only, bool arabic);
  // The code's name in the language (empty when the code or its dictionary is unknown).
  std::string Code_Name(std::string_view dict_id, std::string_view code, bool arabic) const;
  // "Report Filter : " and the chosen filter's name; empty without one.
  // The header of a statement at a date, and of one over a period (a dimension's range when given).
  std::vector<std::string> Date_Lines(const std::string& to_date, bool posted_only, T_Stmt_Scope scope,
                                      const std::string& id_code, bool arabic) const;
  // A dimension's range with the codes' names; empty for none.
  std::string Range_Text(std::string_view dict_id, const std::string& from, const std::string& to, bool arabic) const;
  static std::vector<std::string> Period_Lines(const std::string& from_date, const std::string& to_date,
                                               bool posted_only, int level, const std::string& range, bool arabic);

 private:
  std::unique_ptr<O_Query> f_query;
  o_rep_table* f_table = nullptr;
  std::vector<T_Stmt_Column> f_columns;
  std::vector<std::string> f_run_columns;  // the ids of the run columns made
  T_Result f_error = 0;
  bool f_zeros_shown = false;
  // An amount column as the statements print it.
  void Add_Amount_Column(const T_Stmt_Column& column, int order);
};

class TR_GL_TRAIL_BALANCE : public TR_Statement {
 public:
  explicit TR_GL_TRAIL_BALANCE(platform::Component* owner, std::string_view id = "R_GL_TRAIL_BALANCE");
  const T_Trial_Balance& Statement() const { return f_tb; }

 protected:
  bool Account_Columns() const override { return true; }
  void Read_Criteria() override;
  T_Result Fill(O_Data_Table& rows) override;
  std::vector<std::string> Header_Lines(bool arabic) const override;

 private:
  T_TB_Criteria f_criteria;
  T_Trial_Balance f_tb;
};

class TR_GL_DATA_TRAIL_BALANCE : public TR_GL_TRAIL_BALANCE {
 public:
  explicit TR_GL_DATA_TRAIL_BALANCE(platform::Component* owner)
      : TR_GL_TRAIL_BALANCE(owner, "R_GL_DATA_TRAIL_BALANCE") {}
};

class TR_GL_DATA_INCOME_STATEMENT : public TR_Statement {
 public:
  explicit TR_GL_DATA_INCOME_STATEMENT(platform::Component* owner);
  const T_Income_Statement& Statement() const { return f_is; }

 protected:
  void Read_Criteria() override;
  T_Result Fill(O_Data_Table& rows) override;
  std::vector<std::string> Header_Lines(bool arabic) const override;

 private:
  T_IS_Criteria f_criteria;
  T_Income_Statement f_is;
};

class TBal_Sheet_Rep : public TR_Statement {
 public:
  explicit TBal_Sheet_Rep(platform::Component* owner);
  const T_Balance_Sheet& Statement() const { return f_bs; }

 protected:
  void Read_Criteria() override;
  T_Result Fill(O_Data_Table& rows) override;
  std::vector<std::string> Header_Lines(bool arabic) const override;

 private:
  T_BS_Criteria f_criteria;
  T_Balance_Sheet f_bs;
};

class TR_Balance_Sheet : public TR_Statement {
 public:
  explicit TR_Balance_Sheet(platform::Component* owner);
  const T_Classic_Balance_Sheet& Statement() const { return f_bs; }

 protected:
  bool Account_Columns() const override { return true; }
  void Read_Criteria() override;
  T_Result Fill(O_Data_Table& rows) override;
  std::vector<std::string> Header_Lines(bool arabic) const override;

 private:
  T_Classic_BS_Criteria f_criteria;
  T_Classic_Balance_Sheet f_bs;
};

class TR_CASH_FLOW : public TR_Statement {
 public:
  explicit TR_CASH_FLOW(platform::Component* owner);
  const T_Cash_Flow& Statement() const { return f_cf; }

 protected:
  void Read_Criteria() override;
  T_Result Fill(O_Data_Table& rows) override;
  std::vector<std::string> Header_Lines(bool arabic) const override;

 private:
  T_CF_Criteria f_criteria;
  T_Cash_Flow f_cf;
};

// The scope items of the statements at a date (company, cost centre, project: "0", "1", "2").
void Fill_Scope_Combo(O_Control* control);
// The dimension items of the statements over a period: the dictionary in the item's Arabic buffer, the
// lines' column in its Latin buffer; then every distribution dictionary of the ledger.
void Fill_Dimension_Combo(O_Control* control, std::string_view session_id);
// The chosen item's buffer (Arabic, or Latin when asked).
std::string Combo_Buffer(O_Control* control, bool latin = false);

// Every statement form for creation by id (the GL module's start runs it).
void Register_Statement_Forms();

}  // namespace zyl
