#pragma once

// The printed data-changes log (`TR_SYS_Form_Data_CHANGES_LOG`, "R_SYS_FORM_DATA_CHANGES_LOG"), fired
// by its criteria form: the changes of the reported form's savings, one heading per record and saving
// (the record's key caption and value, the operation, the date and the time), and under it each
// changed field with its previous and new value in the report's language. "Grouped by user" adds a
// heading per user (the user's columns then go); else the user prints on each row. The rows are the
// criteria form's, read with every criterion bound.
//
// User-interface thread only.

#include <string>
#include <vector>

#include "reporting/data_changes_log.h"
#include "reporting/forms/ro_form.h"
#include "reporting/tables/row_feed.h"

namespace zyl {

class O_Rep_Group;
class o_rep_table;

class TR_SYS_Form_Data_CHANGES_LOG : public O_ROForm {
 public:
  explicit TR_SYS_Form_Data_CHANGES_LOG(platform::Component* owner);
  const std::vector<T_Change_Row>& Rows() const { return f_rows; }
  o_rep_table* Rep_Table() const { return f_table; }
  O_Rep_Group* User_Grp() const { return f_user_grp; }
  O_Rep_Group* Key_Val_Group() const { return f_key_grp; }
  // The form whose changes are reported (the criteria form's; nil without one).
  O_Form* Obj_Form() const;
  // The heading of a record's saving in a language.
  std::string Key_Heading(const T_Change_Row& row, T_Language language) const;

 private:
  void Start_Report(T_Logic& go_on);
  TQ_SYS_Form_Data_CHANGES_LOG* Criteria_Form() const;
  const T_Change_Row* Current() const;
  T_Changes_Log_Criteria f_criteria;
  std::vector<T_Change_Row> f_rows;
  o_rep_table* f_table = nullptr;
  O_Rep_Group* f_user_grp = nullptr;
  O_Rep_Group* f_key_grp = nullptr;
  T_Row_Feed f_feed;
};

void Register_Data_Changes_Report_Form();
void Unregister_Data_Changes_Report_Form();

}  // namespace zyl
