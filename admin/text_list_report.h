#pragma once

// The text-list report: any list of (Arabic, Latin) text pairs printed one pair a row, in the
// report's language. `TU_Q_Text_List_Print` ("U_Q_Text_List_Print") is the criteria form that holds
// the list and fires its report form `TU_R_Text_List_Print` ("U_R_Text_List_Print") modally; the
// report's table has no query: its scope runs while the line number is inside the list and each
// skip moves to the next pair. The due alarms at the program's start print through it.
//
// User-interface thread only.

#include "admin/due_alarms.h"
#include "reporting/forms/ro_form.h"
#include "reporting/forms/rq_form.h"

namespace zyl {

class O_Rep_Column;
class o_rep_table;

class TU_Q_Text_List_Print : public O_RQForm {
 public:
  explicit TU_Q_Text_List_Print(platform::Component* owner);
  // The list printed (not owned; it must outlive the firing).
  const O_Text_List* Text_List = nullptr;
};

class TU_R_Text_List_Print : public O_ROForm {
 public:
  explicit TU_R_Text_List_Print(platform::Component* owner);

  o_rep_table* Rep_Table() const { return f_table; }
  O_Rep_Column* Text_Column() const { return f_text; }
  // The pair the table prints next.
  int F_Line_No = 0;

 private:
  std::string Line_Text(T_Language language) const;
  const O_Text_List* f_list = nullptr;  // the criteria form's list, not owned
  o_rep_table* f_table = nullptr;       // a band of the report
  O_Rep_Column* f_text = nullptr;       // a column of the table
};

// The text list as a modal report in the language (the criteria form made, fired and freed); the
// program's start installs it as the text-list printer. 0, or -1 when the report form cannot be made.
T_Result Print_Text_List_Report(T_Language language, const O_Text_List& list);

// "U_Q_Text_List_Print" and "U_R_Text_List_Print" for creation by id, and their removal.
void Register_Text_List_Report_Forms();
void Unregister_Text_List_Report_Forms();

}  // namespace zyl
