#pragma once

// The section statement's forms: the criteria form "Q_GL_SEC_REP" (the section report's code, its
// title, the date range) fires the report form "R_GL_SEC_REP", which prints the report's rows
// (statements/section_statement.h) as one table: the code, the line's name and the opening,
// movement and closing debit, credit and balance, each group shown, laid out, titled and totalled as
// the section report says.
//
// User-interface thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ledger_reports/balance_report_forms.h"
#include "reporting/forms/ro_form.h"
#include "reporting/forms/rq_form.h"
#include "statements/section_statement.h"

namespace zyl {

class O_Control;
class o_rep_table;
struct T_Form_Decl;

class TQ_GL_SEC_REP : public O_RQForm {
 public:
  explicit TQ_GL_SEC_REP(platform::Component* owner);
  O_Control* Ctrl(std::string_view id) const;
  std::string Text(std::string_view id) const;
  // The accounts, the lines' dictionaries, the document type and the distribution ones.
  void Add_Filter_List() override;

 protected:
  void Set_Form_Defaults() override;

 private:
  // The code names a section report: its names become the title; else -1106 is shown.
  bool SEC_REP_IDValidate();
};

class TR_GL_SEC_REP : public O_ROForm {
 public:
  explicit TR_GL_SEC_REP(platform::Component* owner);
  ~TR_GL_SEC_REP() override;
  o_rep_table* Rep_Table() const { return f_table; }
  // The statement of the last generation (null before the first).
  const TC_GL_SEC_REP* Statement() const { return C_GL_Sec_Rep.get(); }
  // The first read error of the last generation (0 when every figure was read).
  T_Result Statement_Error() const { return f_error; }

 private:
  void O_ROFrmProp1StartForm();
  bool Print_Rep_Row(int counter);

  std::unique_ptr<TC_GL_SEC_REP> C_GL_Sec_Rep;
  std::vector<std::vector<T_Sec_Print_Line>> f_lines;  // each definition row's lines, computed at the start
  std::string F_From_Date, F_To_Date;
  o_rep_table* f_table = nullptr;
  T_Row_Feed f_feed;
  T_Result f_error = 0;
};

void Register_Section_Statement_Forms();

}  // namespace zyl
