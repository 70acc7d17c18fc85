#pragma once

// The advanced selection: code ranges of further dictionaries (cost centre, project, currency, JV
// type ...) a user adds to a report's criteria. A criteria form hands it the dictionaries it may
// filter on, one line each: "dictionary id;column as the report's statement writes it;Arabic
// name;Latin name;table alias" (all but the id may be empty). The dialog `TSQLWhere_Form`
// ("Q_ABSSQL", "Report Selection") lets the user pick a dictionary, a from and a to code, and add the
// range to a list; on confirmation every range becomes one condition line, which the criteria form
// passes to its report as extra WHERE lines.
//
// Safety: a condition compares a column named by the dictionary (or the criteria form's code) with
// the two codes as double-quoted literals, which the query layer binds as parameters; a to code of a
// code tree takes its whole subtree.
//
// User-interface thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/process_form.h"
#include "foundation/text.h"

namespace zyl {

class O_ComboBox;
class O_Control;
class O_Dict;
class O_ListBox;
class O_PreListBox;
class O_Table_Info;

class O_Selection_Data {
 public:
  O_Dict* Dict = nullptr;  // the session's, not owned
  std::string Master_Fld_Name;  // the dictionary's code field
  std::string Query_Fld_Name;   // the column the condition compares
  O_Table_Info* Table_Info = nullptr;
  std::string Table_Alias;  // "" or "T."
  std::string AObj_Name, LObj_Name;
  std::string ATitle, LTitle;
};

class O_Selection_Data_List {
 public:
  // The session's dictionaries of the lines; an unknown or hidden one is left out.
  void Load(std::string_view session_id, const T_Strings& lines);
  int Count() const { return static_cast<int>(f_items.size()); }
  O_Selection_Data* Get_Item(int index) const;

 private:
  std::vector<std::unique_ptr<O_Selection_Data>> f_items;
};

// The condition of a range: "(C >= F) AND (C <= T)" for a one-level code, else the to code's whole
// subtree "(C >= F) AND ((C <= T) Or (C Like P))"; the codes as bound literals.
std::string Selection_Condition(const O_Selection_Data& selection, std::string_view from_code,
                                std::string_view to_code);
// The range in words: "From L ID >= F   To L ID <= T" / "من رقم A >= F  إلى رقم A <= T".
std::string Selection_Text(const O_Selection_Data& selection, T_Language language, std::string_view from_code,
                           std::string_view to_code);

class TSQLWhere_Form : public O_PForm {
 public:
  TSQLWhere_Form(platform::Component* owner, std::string_view session_id, const T_Strings& selectable);

  O_Selection_Data_List F_Selections;
  T_Strings F_SQL_Where;
  O_PreListBox* F_Selection_List = nullptr;  // the caller's, not owned
  T_Logic Accepted() const { return f_accepted; }

  O_Control* Ctrl(std::string_view id) const;
  O_ComboBox* Condition_Combo() const;
  O_ListBox* Condition_List() const { return f_list; }
  // CONDITION_COMPO changed: the code edits take the chosen dictionary.
  void Set_Controls();
  // Add: the range of the two code edits; a range already listed is refused ("Condition is already
  // exist"). Answers whether a row was added.
  bool Add_To_Condition_List();
  void Remove_Item();
  // The process button: the conditions of every row, in order; accepted, closed.
  void Confirm();
  // Copies the rows into the list box (values and captions).
  void Assign_Selections(O_PreListBox& list) const;

 private:
  O_Selection_Data* Chosen() const;
  O_ListBox* f_list = nullptr;  // a child the form owns
  T_Logic f_accepted = LOGIC_FALSE;
};

// The dialog shown modally over the lines; the condition lines when confirmed (and the ranges copied
// into the list box), none otherwise.
T_Strings Get_Adv_Selection_Where(std::string_view session_id, const T_Strings& selectable, O_PreListBox* list,
                                  T_Language language);
// As Get_Adv_Selection_Where, the result copied into the target (none empties it).
void Set_Adv_Selection_Where(std::string_view session_id, const T_Strings& selectable, O_PreListBox* list,
                             T_Strings& target, T_Language language);
inline void Adv_Selection_To_Extra_Where(std::string_view session_id, const T_Strings& selectable, O_PreListBox* list,
                                         T_Strings& target, T_Language language) {
  Set_Adv_Selection_Where(session_id, selectable, list, target, language);
}

}  // namespace zyl
