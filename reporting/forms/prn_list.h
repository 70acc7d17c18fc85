#pragma once

// The generic list report of a definition form's records: `TO_Q_Prn_List` ("O_Q_PRN_LIST", the
// criteria form a menu item opens with the parameter "<form>[;<user report id>]") and
// `TO_R_Prn_List` ("O_R_PRN_LIST", the report). The source form is made from its id (not shown) and
// gives the columns: its controls with a print order, each read from the form's master table ("A")
// or, for a control that shows a value of another table, from that table joined on the control's
// master keys ("B", "C" ...; one join per table), and its grids' columns with a print order, read
// from the grid's table joined on the form's key fields (one row per grid row). A user list-report definition file
// ("FREP/<form>_<company>_<id>.FRP" under the data folder, written by the list-report definition
// form) gives the print orders, captions, widths and the statement instead.
//
// Every value reaches the statement bound: the code range, the form's and the dictionary's key
// values and the lookups' key values. A definition file's statement runs only as one read-only
// statement, with its filter marks replaced by our own bound lines and its order mark by a plain
// column name; anything else is refused ("No fields in the report").
//
// User-interface thread only.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "database/query.h"
#include "foundation/enums.h"
#include "foundation/values.h"
#include "forms/data_form.h"
#include "platform/ui/component.h"
#include "reporting/forms/prn_sql_where.h"
#include "reporting/forms/ro_form.h"
#include "reporting/forms/rq_form.h"

namespace zyl {

class O_Form;
class O_Ini_File;
class O_ListBox;
class O_CustomControl;
class o_rep_table;
class O_Rep_Group;

inline constexpr T_Result NO_FIELDS_IN_REPORT = -1237;
inline constexpr T_Result FORM_NOT_EXIST = -1123;

// One printed field of a list report.
struct T_Prn_List_Column {
  std::string Ctrl_Id;  // the source control's component name (upper-cased)
  std::string Letter;   // its table's letter in the statement
  std::string Fld_AName, Fld_LName;  // its fields in that table
  std::string AFld, LFld;            // their aliases in the select list (letter + "_" + field)
  std::string AMaster, LMaster;      // the looked-up master field names (parameter controls)
  std::string ACaption, LCaption;
  int Width = 70, Order = 0, Decimals = 0;
  T_Data_Type Data_Type = T_Data_Type::IS_TEXT;
  T_Control_Type Ctrl_Type = T_Control_Type::IS_EDIT;
};

// The statement of a list report and what it needs: its lines, the values of its ":" marks, the
// columns and the dictionaries of the joined lookup tables ("dict;letter", in join order).
struct T_Prn_List_Query {
  T_Strings Lines;
  std::vector<std::pair<std::string, std::string>> Values;
  std::vector<T_Prn_List_Column> Columns;
  T_Strings Dict_Links;
  std::string Order_By;  // letter + "." + field of the order control; empty for none
  // Where the user's extra conditions join the filters: the index of the line they go before; -1
  // where the statement has no place for them.
  int Filter_At = -1;
};

// Builds the statement from the source form's controls with a print order above 0 (the letters,
// joins and select lines; Oracle's joins in its own (+) form). `order_ctrl`: the control whose
// field orders the rows (empty for none); `code_field`: the range's code column of the master table;
// `key_filter`: the "A." key conditions of the form and the dictionary, each a field and a value.
// `for_file`: the statement of a definition file, its filters and order left as the marks
// "~DICT_FILTER", "~FILTER_CTRL" and "~ORDER_CTRL" (the lookups' key values stay in `Values`).
T_Prn_List_Query Build_Prn_List_Query(O_Form& source, std::string_view driver, T_Language language,
                                      bool basic_rec_data, std::string_view order_ctrl, std::string_view code_field,
                                      const std::vector<std::pair<std::string, std::string>>& key_filter,
                                      bool for_file = false);
// The statement of a definition file's [SQL] lines: the marks "~DICT_FILTER" and "~FILTER_CTRL"
// become the bound key conditions, "~ORDER_CTRL" the order (`order_by`: "L.FIELD", a letter and a
// plain name, or empty); any other mark refuses it. Empty lines when the result is not one
// read-only statement.
T_Prn_List_Query Prn_List_Query_From_Lines(const T_Strings& sql_lines, std::string_view order_by,
                                           const std::vector<std::pair<std::string, std::string>>& key_filter);

// A printed field of the source form by name: its control, else a column of one of its grids; nil
// when it has none.
O_CustomControl* Source_Field(O_Form& form, std::string_view name);

// The definition file of a source form: "FREP/<form>_<company>_<id>.FRP" for a report id, else
// "FREP/<form>_<company><user>.FRP", then "FREP/<form>_<company>.FRP" (names upper-cased), inside the
// data folder; empty when there is none.
std::string Find_Prn_List_File(std::string_view session_id, std::string_view form_name, std::string_view rep_id);
// The file name of a user report's definition (it need not exist); empty when the name would leave
// the data folder.
std::string Form_Rep_File_Name(std::string_view session_id, std::string_view form_name, std::string_view rep_id);

class TO_Q_Prn_List : public O_RQForm {
 public:
  explicit TO_Q_Prn_List(platform::Component* owner);
  ~TO_Q_Prn_List() override;
  O_Control* Ctrl(std::string_view id) const;
  // The source form (made here, freed with this form); nil before the start or when none.
  O_Form* Obj_Form() const { return f_obj_form.get(); }
  const std::string& Form_Rep_Id() const { return f_form_rep_id; }
  // The definition file read at the start; nil without one.
  O_Ini_File* Ini_File() const { return f_ini.get(); }
  T_Logic Load_From_Ini() const { return f_ini ? LOGIC_TRUE : LOGIC_FALSE; }
  // "1" when ORDER_BY offers a field.
  T_Logic has_controls() const;
  // ORDER_BY: the source form's controls with a print order above 0.
  void Fill_Order_By_Ctrl();
  // The key conditions of the report: the dictionary's master keys and the form's key fields but
  // the last, each with its value.
  std::vector<std::pair<std::string, std::string>> Key_Filter() const;
  // The code column of the range's dictionary in the form's language.
  std::string Code_Field() const;
  // The component name of the control chosen in ORDER_BY; empty for none.
  std::string Order_Ctrl() const;
  bool Flag(std::string_view id) const;
  // The "Advanced" ranges chosen on the printed fields (shown in WHERE_LIST).
  const std::vector<T_Prn_Condition>& Conditions() const { return f_conditions; }
  // The printed fields the ranges can be on: the ORDER_BY choices.
  std::vector<T_Prn_Selection> Selections() const;
  // "Advanced": the conditions dialog; its list replaces the ranges when the user confirms it.
  void Adv_SelectionClick();

 protected:
  void Start_Form(platform::Component* sender) override;

 private:
  T_Result Make_Source_Form();
  T_Logic Load_List_Definition();
  void Setup_Code_Range();
  void Show_Where_List();
  // Made here and freed with this form; the application may free it first when it ends.
  platform::ComponentRef<O_Form> f_obj_form;
  bool f_own_form = true;
  std::string f_form_rep_id;
  std::unique_ptr<O_Ini_File> f_ini;
  std::vector<T_Prn_Condition> f_conditions;
  O_ListBox* f_where_list = nullptr;
};

class TO_R_Prn_List : public O_ROForm {
 public:
  explicit TO_R_Prn_List(platform::Component* owner);
  o_rep_table* Rep_Table() const { return f_table; }
  const T_Prn_List_Query& Built_Query() const { return f_query; }
  // Builds the statement and the columns for the criteria form's choices (before each generation).
  T_Result Build_Retrieve_Sql();

 private:
  void Make_Columns();
  std::unique_ptr<O_Query> f_sql;
  o_rep_table* f_table = nullptr;
  O_Rep_Group* f_group = nullptr;
  T_Prn_List_Query f_query;
};

void Register_Prn_List_Forms();

}  // namespace zyl
