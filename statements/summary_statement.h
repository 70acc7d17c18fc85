#pragma once

// The summary income statement: one line per code of a dimension (cost centre, project, analytical
// number, JV type or a distribution dictionary of the ledger), its revenues, expenses and result of a
// date range in a non-activity block, an activity block and a total block.
//   "Q_GL_INCOME_STATEMENT_SUMMARY" -> "R_GL_INCOME_STATEMENT_SUMMARY"
//
// The blocks follow the result classes as every income statement of the ledger files them: class
// "2" (profit and losses) is non-activity, classes "0" and "1" (operation, trading) are activity;
// an account of no class reaches only the total block. Void lines never count (VOID below "1" or
// null), posted lines only when asked; a reading that fails stops the statement with its message.
// The codes and the dates reach SQL bound; the dimension's column comes from a fixed set.
//
// User-interface thread only (the forms); the data function runs on any thread with a session.

#include <string>
#include <vector>

#include "statements/statement_forms.h"

namespace zyl {

struct T_ISS_Criteria {
  std::string Dict;                 // the dimension's dictionary: "CC", "PRJ", "ID", "JVR_TYPE" or a distribution one
  std::string From_Id, To_Id;       // the code range (empty: unbounded)
  int Level = 0;                    // the code level of the rows (0: the format's last)
  std::string From_Date, To_Date;   // the movement
  bool Posted_Only = false;
  bool Include_Zero = false;        // rows with no revenue and no expense too
  // A second dimension the rows are crossed with and grouped by (empty: none), its range and level.
  std::string Grp_Dict, Grp_From_Id, Grp_To_Id;
  int Grp_Level = 0;
  bool Show_Ref_No = false;         // the account dimension's reference numbers
};

struct T_ISS_Row {
  std::string Code, AName, LName;
  std::string Ref_No;                          // the account's, with the account dimension
  std::string Grp_Code, Grp_AName, Grp_LName;  // the grouping code (empty without grouping)
  // Revenues and expenses as positive figures, nets as profits.
  long double Exp_Profit = 0, Rev_Profit = 0, Net_Profit = 0;        // non-activity (class "2")
  long double Exp_Activity = 0, Rev_Activity = 0, Net_Activity = 0;  // activity (classes "0", "1")
  long double Expenses = 0, Revenues = 0, Net = 0;                   // every revenue and expense account
};

struct T_Income_Statement_Summary {
  std::vector<T_ISS_Row> Rows;  // printed rows, by grouping code, then code
  T_ISS_Row Total;              // the sums of the printed rows
};

// The dimension's transaction column of a dictionary ("CC" -> "CC_ID", "ACC" -> "GL_AC_ID"); empty for
// none the lines carry.
std::string ISS_Dim_Field(std::string_view session_id, std::string_view dict_id);

T_Result Income_Statement_Summary(std::string_view session_id, const T_ISS_Criteria& criteria,
                                  T_Income_Statement_Summary& out);

class TQ_GL_Income_Statement_Summary : public TQ_Statement {
 public:
  explicit TQ_GL_Income_Statement_Summary(platform::Component* owner);
  T_ISS_Criteria Criteria() const;

 protected:
  void Titles(int index, const std::string& aitem, const std::string& litem, std::string& atitle,
              std::string& ltitle) const override;
  void Defaults() override;
  void Adjust_Before_Fire() override;
  T_Result Check() const override;
  void Language_Changed(T_Language language) override;

 private:
  // The grouping dimension chosen: its codes' dictionary and level, or none.
  void Grp_TypeChangeValue();
  std::string Grp_Type_Dict() const;
  // The grouping code's name in the language into the name display beside it.
  void Show_Grp_Name(std::string_view code_id, std::string_view name_id, T_Language language);
};

class TR_GL_Income_Statement_Summary : public TR_Statement {
 public:
  explicit TR_GL_Income_Statement_Summary(platform::Component* owner);
  const T_Income_Statement_Summary& Statement() const { return f_iss; }

 protected:
  void Read_Criteria() override;
  T_Result Fill(O_Data_Table& rows) override;
  std::vector<std::string> Header_Lines(bool arabic) const override;

 private:
  T_ISS_Criteria f_criteria;
  T_Income_Statement_Summary f_iss;
};

// The forms above for creation by id (run by Register_Result_Statement_Forms).
void Register_Summary_Statement_Forms();

}  // namespace zyl
