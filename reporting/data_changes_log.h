#pragma once

// The data-changes log report of a definition form (`TQ_SYS_Form_Data_CHANGES_LOG`, form id
// "Q_SYS_FORM_DATA_CHANGES_LOG"): the values the saves of one form changed, as its change log
// (S_FORM_TRANS_LOG_TBL) keeps them, header values and grid cells alike. The criteria are the form
// reported (its company and name, always), "For Current ID" (only the record that form shows, when
// it has a key), a range of users (an empty end the first or last user, a typed one must exist) and
// a range of dates with its date type; DISPLAY (F4) lists the matching changes, oldest first, in a
// read-only grid: when and by whom, the record, the operation, the field (by its caption on the
// reported form) and its previous and new value in the form's language, and fires the printed report
// (`TR_SYS_Form_Data_CHANGES_LOG`, "R_SYS_FORM_DATA_CHANGES_LOG"); PRINT and EXPORT take it
// straight to the printer or a workbook. Every criterion reaches
// the database as a bound value (the old form wrote the record's key and the ranges into the SQL
// text). "Grouped by user" lists each user's changes together; the kinds of change listed are
// switches kept hidden, modifications only unless a caller sets them.

#include <string>
#include <vector>
#include <string_view>

#include "reporting/forms/rq_form.h"
#include "platform/ui/component.h"

namespace zyl {

class O_QUERY_Grid;

// The criteria of a listing; an empty one does not restrict it.
struct T_Changes_Log_Criteria {
  std::string Comp_Id;
  std::string Form_Name;
  std::string Key_Val;
  std::string From_User, To_User;
  std::string From_Date;
  std::string To_Date;
  // The kinds of change listed: additions ("10"), modifications ("11"), deletions ("15"); a kind
  // not listed is left out (other operations always show).
  bool Include_Add = true, Include_Modify = true, Include_Delete = true;
  // The changes ordered by user first.
  bool Group_By_User = false;
};

// One change as listed.
struct T_Change_Row {
  std::string Add_Date, Add_Time, User_Id, Key_Val, Op_Type, Counter, Ctrl_Name;
  // The saving the change belongs to (one audit row per saving) and the user's names.
  std::string Trans_Serial, User_AName, User_LName;
  std::string AOld, LOld, AVal, LVal;
};

// The change rows of the criteria, in the order they were written; 0, or the query's error.
T_Result Read_Form_Changes(std::string_view session_id, const T_Changes_Log_Criteria& criteria,
                           std::vector<T_Change_Row>& rows);

// A user's names (S_USER_TBL); false when there is no such user.
bool Read_User_Names(std::string_view session_id, const std::string& user_id, std::string& aname, std::string& lname);

class TQ_SYS_Form_Data_CHANGES_LOG : public O_RQForm {
 public:
  explicit TQ_SYS_Form_Data_CHANGES_LOG(platform::Component* owner);

  // The form whose changes are listed (not owned: the reference empties should it go first). Setting
  // it fills the criteria from it.
  O_Form* Obj_Form() const { return F_Obj_Form.get(); }
  void Obj_Form(O_Form* form);
  // The criteria taken from the reported form: its caption (the record's key is read when listing).
  void Fill_From_Obj_Form();
  // The criteria as the controls hold them, with the session's company and the reported form's name.
  T_Changes_Log_Criteria Criteria() const;
  // Lists the changes of the criteria in the grid; 0, or the query's error (shown).
  T_Result Show_Changes();

  O_Control* Ctrl(std::string_view id) const;
  O_QUERY_Grid* Rep_Table() const { return f_rep_table; }
  // The operation's name in a language ("10" add, "11" modify, "15" delete, "16" process, "18" form
  // print); empty for another code.
  static std::string Op_Name(std::string_view op_type, T_Language language);
  // The caption of the reported form's control (or grid column) of that name in a language; the
  // stored name itself when the form has none.
  std::string Ctrl_Caption(std::string_view name, T_Language language) const;

  void Clear_Form() override;
  void Language_Changed(T_Language language) override;

 protected:
  void Set_Form_Defaults() override;

 private:
  platform::ComponentRef<O_Form> F_Obj_Form;
  O_QUERY_Grid* f_rep_table = nullptr;  // a child the form owns
  std::vector<T_Change_Row> f_rows;
  bool f_listed = false;
  void Fill_Rep_Table();
  // The kinds of change listed as the form starts: modifications.
  void Set_Kinds_Default();
  // The reported form's caption in the form's language.
  void Show_Title();
  // The user range: an empty end takes the first or last user, a typed one must exist; its name shown.
  void Valid_User(bool first, O_Control& code, T_Logic& ok);
};

}  // namespace zyl
