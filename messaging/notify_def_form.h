#pragma once

// The notification definition form `TO_NOTIFY_DEF_FORM` ("O_NOTIFY_DEF_FORM", "Notification"): the
// rules (notification.h) of one data-entry form, opened from that form's notification button
// (`Show_Notify_Def_Form`, an administrator's: the button asks again on every click and the rule
// file's writer checks it in the service). A rule number loads its file; the receivers' grid and the
// data lines' grid, the triggering users (through the object list editor), the flags and the filter
// editor (notify_filter_forms.h) make the rule, which PROCESS writes as its file.
//
// The query editor `TO_SQL_Data_Entry` ("O_SQL_DATA_ENTRY") serves the query cells; its Test runs the
// query as the rules run it: one reading statement, the edited form's values bound, inside a unit of
// work that is rolled back, for an administrator only.

#include <memory>
#include <string>
#include <string_view>

#include "forms/process_form.h"
#include "messaging/notification.h"

namespace zyl {

class O_Column;
class O_ComboBox;
class O_Control;
class O_Form;
class O_Grid;
class TDict_Obj_List_Form;
class TO_Form_Filter_Condition;

class TO_SQL_Data_Entry : public O_PForm {
 public:
  explicit TO_SQL_Data_Entry(platform::Component* owner);

  O_Form* Obj_Form = nullptr;  // the form whose values the query reads (not owned)
  O_Grid* Grid() const { return f_grid; }
  // One grid row per line; back, every row (empty ones too) is a line again.
  void Load_Lines(const T_Strings& lines);
  T_Strings Get_Lines();
  // Runs the non-empty lines: -2002 said when the query opened, -2003 when it did not; the answer.
  T_Result Test_BtnClick();

 protected:
  void Set_Form_Defaults() override;

 private:
  O_Grid* f_grid = nullptr;
};

class TO_NOTIFY_DEF_FORM : public O_PForm {
 public:
  explicit TO_NOTIFY_DEF_FORM(platform::Component* owner);
  ~TO_NOTIFY_DEF_FORM() override;

  O_Form* Obj_Form() const { return f_obj_form; }
  void Obj_Form(O_Form* form) { f_obj_form = form; }
  int Form_Op() const { return f_form_op; }
  // Also the object list editor's (4: users only).
  void Form_Op(int op);
  O_Control* Ctrl(std::string_view id) const;
  O_Grid* Mail_Grid() const { return f_mail_grid; }
  O_Grid* Data_Grid() const { return f_data_grid; }
  O_Column* Mail_Col(std::string_view id) const;
  O_Column* Data_Col(std::string_view id) const;
  TO_Form_Filter_Condition* Filter_Form() const { return f_filter_form; }
  TDict_Obj_List_Form* Obj_List_Form() const { return f_list_form; }
  TO_SQL_Data_Entry* Sql_Form() const { return f_sql_form; }
  const T_Strings& Notify_Nos() const { return f_notify_nos; }

  // The start: the edited form's name and dictionary, the user's kept addresses, the rule numbers,
  // the control lists.
  void Start_Notify_Form();
  // The rule with the number in NOTIFY_NO shown (the controls after the number cleared first).
  void Load_Notify();
  void Fill_BtnClick();
  void From_BtnClick();
  void Add_mail_BtnClick();
  void Filter_BtnClick();
  // The query editor on a query cell of the grid's current row; the cell takes back the lines.
  void Edit_Sql_Cell(O_Grid& grid, std::string_view col_id, int row);
  // Builds and writes the rule; 0 and the form cleared, or the refusal said.
  T_Result Save_Notify();
  void Clear_Form() override;

 protected:
  void Set_Form_Defaults() override;

 private:
  void Refresh_Nos();
  void Fill_Ctrl_Columns();
  void Clear_After_No();
  void Mail_Kind_Changed(int row);
  bool Mail_Row_Allowed(int row);
  void Mail_Ctrl_Chosen(int row);
  std::string Mail_Cell(std::string_view id, int row) const;
  std::string Data_Cell(std::string_view id, int row) const;
  O_Form* f_obj_form = nullptr;
  int f_form_op = 4;
  T_Strings f_notify_nos;
  O_Grid* f_mail_grid = nullptr;
  O_Grid* f_data_grid = nullptr;
  TO_Form_Filter_Condition* f_filter_form = nullptr;
  TDict_Obj_List_Form* f_list_form = nullptr;
  TO_SQL_Data_Entry* f_sql_form = nullptr;
};

// Opens the rules of the data-entry form modally (its session and language, users only in the list
// editor); 0.
T_Result Show_Notify_Def_Form(O_Form& form);

}  // namespace zyl
