#pragma once

// The extra-object condition dialog `TQ_Extra_Query_Data` (form id "Q_EXTRA_QUERY_DATA"): the user
// picks a dictionary its owner offers (with the table alias and table it is filtered in), the
// dictionary itself or one of its extra objects, an operator and a value, and builds a list of
// conditions joined by AND, OR and brackets. A condition follows a connective (two conditions in a
// row: the second Add does nothing; a connective only after a condition; brackets at any time); the
// dialog closes only on a balanced list that does not end with a connective (-1231, -1232).
//
// The conditions are kept as structured items (ledger/gl_filters.h), never as SQL text: each
// condition's column is the program's (the owner's alias and the dictionary's field: the field that
// holds the dictionary's codes in the owner's table, "DA_" + id for an extra object, a distribution
// or a user dictionary), its operator one of the fixed list and its value bound when the owner
// compiles the list (`Condition_Sql`).
//
// The recurring-voucher generation owns one (its "&Additional Data" button); the report criteria
// forms reach theirs through the maker `Install_Extra_Query_Filter` installs. User-interface thread.

#include <string>
#include <string_view>
#include <vector>

#include "database/sql_text.h"
#include "forms/process_form.h"
#include "ledger/gl_filters.h"

namespace zyl {

namespace platform {
class ListBox;
}

class O_ComboBox;
class O_PreComboBox;
class O_Control;

// One object a condition can be about: the dictionary itself, or one of its extra objects (its
// values those of the related dictionary).
struct O_Extra_Obj {
  std::string F_Dict_Id;       // the dictionary whose records the condition is about
  std::string F_Obj_Id;        // = F_Related_Dict
  std::string F_Show_Type;     // "ID" for a dictionary with a table; "TEXT" a list of the related records
  std::string F_Related_Dict;  // the dictionary of the object's values
  bool F_Is_Distr = false;     // a distribution dictionary of its module
  bool F_Is_Add = false;       // an extra object of the company's extra-data set-up
  std::string ACaption, LCaption;
};

// The dictionary itself first, then its extra objects of the session's company ordered by their
// related dictionary; none without an id.
std::vector<O_Extra_Obj> Load_Extra_Objects(std::string_view session_id, std::string_view dict_id);

// One item per object of the dictionary (Load_Extra_Objects in the combo's session): the object's
// names as texts, its id as both stored values; the first chosen. The objects into `list` when given.
void Fill_Extra_Obj_Combo(std::string_view dict_id, O_PreComboBox& combo, std::vector<O_Extra_Obj>* list);
// One item per distribution dictionary of the module that has a table (each an object of itself,
// marked a distribution dictionary); the first chosen.
void Fill_Distr_Dict_Combo(std::string_view module_id, O_PreComboBox& combo, std::vector<O_Extra_Obj>* list);

class TQ_Extra_Query_Data : public O_PForm {
 public:
  explicit TQ_Extra_Query_Data(platform::Component* owner);

  // A dictionary offered, with the alias and table its conditions are written for (an entry already
  // there or a hidden dictionary is not added again).
  void Add_Selected_Dict_Id(std::string_view dict_id, std::string_view alias, std::string_view table);
  void Clear_Selected_Dict();
  bool Has_Selected_Dict() const { return !F_Dict_ID_List.empty(); }
  // Shown modally in the session and language, its offered dictionaries adjusted each time (started
  // once; its conditions stay between showings).
  void Show_Dialog(std::string_view session_id, T_Language language);
  // The offered dictionaries into DICT (the first chosen) and their objects.
  void Adjust_Filter_Dict();
  void Load_Obj_Data();
  // The value input of the chosen object: FROM_COMBO_OBJ (the related dictionary's records) for an
  // object shown as "TEXT", FROM_NUM_OBJ for a number dictionary, FROM_DATE_OBJ for a date
  // dictionary, else FROM_OBJ; the others hidden.
  void Select_Value_Control();
  O_Control* Value_Control() const { return F_Current_From; }

  // The buttons' work.
  void Add_BtnClick();
  void And_Or_BtnClick();
  void Remove_BtnClick();
  void Clear_BtnClick();
  // The list can be confirmed; else its message is shown.
  bool Can_Close();

  O_Control* Ctrl(std::string_view id) const;
  O_ComboBox* Combo(std::string_view id) const;
  platform::ListBox& Condition_List() const { return *f_list; }
  const std::vector<T_Filter_Item>& Conditions() const { return f_items; }
  // The conditions as one bracketed SQL condition, each value bound into `bound` (empty without
  // conditions).
  T_Result Condition_Sql(T_Bound_Values& bound, std::string& sql) const;

  void Language(T_Language language) override;
  using O_PForm::Language;

 private:
  struct T_Entry {
    std::string dict_id, alias, table;
  };
  const T_Entry* Chosen_Entry() const;
  const O_Extra_Obj* Chosen_Object() const;
  void Show_Items();

  platform::ListBox* f_list = nullptr;
  std::vector<T_Entry> F_Dict_ID_List;
  std::vector<O_Extra_Obj> F_Obj_List;
  std::vector<T_Filter_Item> f_items;
  O_Control* F_Current_From = nullptr;  // the value input in use, a child the form owns
  int F_Qaws_Count = 0;
  bool F_Must_And_Or = false;
};

// The criteria forms' extra-object filter made of this dialog (the ledger's registration calls it).
void Install_Extra_Query_Filter();

}  // namespace zyl
