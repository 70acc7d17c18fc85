#pragma once

// The list report's "Advanced" conditions: `TPrn_SQLWhere_Form` ("Q_ABSSQL", "Report Selection")
// lets the user choose one of the report's printed fields and a range of its values (a number
// field from and to numbers, a date field dates, any other field codes or texts, searched in the
// field's dictionary when it has a table), and lists the chosen ranges. The conditions stay
// structured: the field is named by its control, never typed, and becomes a column of the report's
// own statement only when the report is built (`Addition_SQL`), each value bound through the
// condition compiler (database/condition_sql.h).
//
// User-interface thread only.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/sql_text.h"
#include "forms/process_form.h"

namespace zyl {

class O_Form;
class O_ComboBox;
class O_ListBox;

// One range condition on a printed field; an empty side leaves the range open there.
struct T_Prn_Condition {
  std::string Ctrl_Id;  // the source form's control (upper-cased)
  T_Data_Type Data_Type = T_Data_Type::IS_TEXT;
  std::string From, To;
  std::string AText, LText;  // the line the user sees
  bool operator==(const T_Prn_Condition&) const = default;
};

// The report's column of a printed control ("L.FIELD"); empty when the report prints no such field.
using T_Prn_Column_Of = std::function<std::string(std::string_view ctrl_id)>;
// The conditions as lines "And ( ... )" to join the statement's filters, each value bound into
// `bound` after the values it holds. FILTER_UNKNOWN_ITEM (nothing added) when a condition names a
// field the report does not print.
T_Result Addition_SQL(const std::vector<T_Prn_Condition>& conditions, const T_Prn_Column_Of& column_of,
                      T_Bound_Values& bound, T_Strings& lines);

// One field the dialog offers.
struct T_Prn_Selection {
  std::string Ctrl_Id;
  std::string ACaption, LCaption;
  std::string Dict_Id;
  T_Data_Type Data_Type = T_Data_Type::IS_TEXT;
};

class TPrn_SQLWhere_Form : public O_PForm {
 public:
  TPrn_SQLWhere_Form(platform::Component* owner, std::vector<T_Prn_Selection> selections,
                     std::vector<T_Prn_Condition> conditions);
  O_Control* Ctrl(std::string_view id) const;
  O_ListBox* Condition_List() const { return f_list; }
  const std::vector<T_Prn_Condition>& Conditions() const { return f_conditions; }
  // The range editors of the chosen field shown where FROM_ID and TO_ID stand, the others hidden.
  void Set_Controls();
  void Add_To_Condition_List();
  void Remove_Item();
  // Process: the list is the answer.
  void O_PFrmProp1DoIt();
  bool OK() const { return f_ok; }
  O_Control* From_Ctrl() const { return F_From_Ctrl; }
  O_Control* To_Ctrl() const { return F_To_Ctrl; }

 private:
  void Show_List();
  std::vector<T_Prn_Selection> F_Selections;
  std::vector<T_Prn_Condition> f_conditions;
  O_ListBox* f_list = nullptr;
  O_Control* F_From_Ctrl = nullptr;
  O_Control* F_To_Ctrl = nullptr;
  bool f_ok = false;
};

// The dialog over the fields, modal in the language, starting from the conditions given; the new
// list when the user processed it, nothing when the dialog was closed otherwise.
std::optional<std::vector<T_Prn_Condition>> Show_Prn_SQL_Where(std::string_view session_id, T_Language language,
                                                               std::vector<T_Prn_Selection> selections,
                                                               const std::vector<T_Prn_Condition>& conditions);

}  // namespace zyl
