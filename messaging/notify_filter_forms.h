#pragma once

// The editors of a notification rule's filter (notification.h): the filter editor
// `TO_Form_Filter_Condition`, a grid with one row per filter line (a comparison, "(", ")", "AND", "OR"
// or "NOT"), and the line editor `TO_Form_Line_Condition`, the dialog in which one comparison's two
// operands (a control of the edited form, a value or a query) and its operator are edited. The
// notification definition form owns the filter editor, fills it from a rule and reads it back when it
// saves.
//
// Both forms list the edited form's basic controls by component name, captioned with the control's
// caption in each language (its name when that is empty), after the item "None" (stored empty).

#include <string>
#include <string_view>
#include <vector>

#include "forms/process_form.h"
#include "messaging/notification.h"

namespace zyl {

class O_ComboBox;
class O_Column;
class O_Combo_Column;
class O_Control;
class O_Form;
class O_Grid;
class O_PreMEMO;

// A rule's query lines as one cell's text (one line each) and back (Text2Lines).
std::string Join_Notify_Lines(const T_Strings& lines);

// The controls of a form a rule may read: every data control but grids, in the form's order.
std::vector<O_Control*> Notify_Form_Ctrls(O_Form& form);
// A control's caption in the language, its name when that is empty.
std::string Notify_Ctrl_Caption(const O_Control& c, T_Language language);
// Fills a combo with "None" and the form's controls (or only those `keep` accepts).
void Fill_Notify_Ctrl_Combo(O_ComboBox& combo, O_Form* form, bool with_none = true,
                            const std::function<bool(O_Control&)>& keep = {});

// "1" when no connective ("AND", "OR") opens the lines or follows another connective, and the "("
// and ")" lines are equally many; "0" otherwise. The start parts as the filter editor stores them.
T_Logic Notify_Filter_Ok(const T_Strings& start_parts);

class TO_Form_Line_Condition : public O_PForm {
 public:
  explicit TO_Form_Line_Condition(platform::Component* owner);

  O_Form* Obj_Form() const { return f_obj_form; }
  // The form whose controls the operands compare; refills the control combos.
  void Obj_Form(O_Form* form);
  T_Data_Type Line_Data_Type = T_Data_Type::IS_TEXT;
  O_Control* Ctrl(std::string_view id) const;
  // The query memos "Opr1_Sql" and "Opr2_Sql".
  O_PreMEMO* Memo(std::string_view id) const;

  // The line's operands, operator and queries into the dialog (the values into the edits of the
  // line's data type), and back.
  void Put_Line(const O_Notify_Filter& line);
  void Get_Line(O_Notify_Filter& line) const;
  // Only the value edits of the line's data type are shown; per operand only what its kind needs
  // is editable.
  void Show_Value_Edits();
  void Set_Operand_Modes();
  void OK_BtnClick();

 protected:
  void Set_Form_Defaults() override;

 private:
  // The value edit of an operand ("1" or "2") for the line's data type.
  O_Control* Value_Edit(char operand) const;
  void Ctrl_Chosen(char operand);
  O_Form* f_obj_form = nullptr;
};

class TO_Form_Filter_Condition : public O_PForm {
 public:
  explicit TO_Form_Filter_Condition(platform::Component* owner);

  O_Form* Obj_Form() const { return f_obj_form; }
  void Obj_Form(O_Form* form);
  T_Logic Filter_Ok = LOGIC_TRUE;
  O_Grid* Grid() const { return f_grid; }
  O_Column* Col(std::string_view id) const;
  TO_Form_Line_Condition* Line_Form() const { return f_line_form; }

  // One row per filter line, the start part shown as its word; every value in its own cell.
  void Load_Filters(const O_Notify_Filter_List& list);
  // The non-empty rows into the list, the start part turned back into its symbol; Filter_Ok computed.
  void Save_Filters(O_Notify_Filter_List& list);
  // Filter_Ok from the rows.
  T_Logic Calc_Filter_Ok();
  // The line editor on a condition row that has a data type; the row takes back what was edited.
  void Edit_Row(int row);
  void OK_BtnClick();
  void Clear_Form() override;

 protected:
  void Set_Form_Defaults() override;

 private:
  void Row_To_Line(int row, O_Notify_Filter& line);
  void Line_To_Row(const O_Notify_Filter& line, int row);
  void Fill_Ctrl_Columns();
  O_Grid* f_grid = nullptr;
  O_Form* f_obj_form = nullptr;
  TO_Form_Line_Condition* f_line_form = nullptr;
};

}  // namespace zyl
