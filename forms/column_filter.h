#pragma once

// The extra column filter of a search form (F10, "SYS_BTN_FILTER"): conditions on the search grid's
// columns, each a column, an operator and a value, joined by AND or OR. After each condition the user
// must choose AND or OR before the next one is taken. Accepting the dialog makes its conditions the
// grid's extra condition, and the grid loads again.
//
// A typed value is a value, never SQL: every condition binds it, and "Like" searches for the text as
// it is anywhere in the column (its "%", "_" and "!" escaped). Only the grid's own column names made
// of letters, digits and "_" become SQL text.
//
// Conditions on the additional-data objects of a dictionary (the reports' extra-object conditions)
// belong to the reporting subsystem: this dialog offers the columns only.

#include <string>
#include <string_view>
#include <vector>

#include "database/sql_text.h"
#include "forms/search_form.h"
#include "platform/ui/form.h"

namespace zyl {

namespace platform {
class ComboBox;
class Edit;
class ListBox;
class PushButton;
}  // namespace platform

struct T_Col_Filter_Cond {
  int Column = -1;      // index into the dialog's columns
  int Op = 0;           // index into Col_Filter_Operators()
  std::string Value;
  std::string Joiner;   // "AND" or "OR" before this condition; empty for the first
};

struct T_Col_Filter_Op {
  std::string_view Sql;    // the operator as written in SQL, and its Latin text
  std::string_view AText;  // its Arabic text
};
// =, <>, >, >=, <, <=, Like.
const std::vector<T_Col_Filter_Op>& Col_Filter_Operators();

inline constexpr T_Result COL_FILTER_JOINER_OWED = -1;   // choose AND or OR first
inline constexpr T_Result COL_FILTER_NO_COLUMN = -2;     // no column chosen

class TQ_Extra_Col_Filter : public platform::Form {
 public:
  // The columns offered are the grid's columns that are not hidden.
  TQ_Extra_Col_Filter(platform::Component* owner, const std::vector<T_Search_Column>& columns, T_Language language);
  ~TQ_Extra_Col_Filter() override;

  platform::ComboBox* COLUMN = nullptr;
  platform::ComboBox* OPERATOR = nullptr;
  platform::Edit* VALUE = nullptr;
  platform::ListBox* CONDITIONS = nullptr;
  platform::PushButton *AND_BTN = nullptr, *OR_BTN = nullptr, *ADD_BTN = nullptr, *CLEAR_BTN = nullptr,
                       *OK_BTN = nullptr, *CANCEL_BTN = nullptr;

  const std::vector<T_Search_Column>& Columns() const { return f_columns; }
  // The condition of the chosen column, operator and value: COL_FILTER_JOINER_OWED while AND or OR
  // has not been chosen since the last condition, COL_FILTER_NO_COLUMN without a column; else 0.
  T_Result Add_Condition();
  // "AND" or "OR" joins the next condition; nothing before the first condition.
  void Join(std::string_view joiner);
  void Clear_Conditions();
  const std::vector<T_Col_Filter_Cond>& Conditions() const { return f_conds; }
  // The shown line of each condition: "(  caption  operator  value ) ", the joiner before it.
  std::vector<std::string> Condition_Texts(T_Language language) const;
  // All conditions as one parenthesised SQL condition over the field names of the language, the
  // values bound; empty without conditions.
  std::string Condition_SQL(T_Language language, bool oracle, T_Bound_Values& bound) const;
  void Language(T_Language language);
  T_Language Language() const { return f_lang; }

 private:
  void Layout();
  void Refresh_Texts();
  std::vector<T_Search_Column> f_columns;
  std::vector<T_Col_Filter_Cond> f_conds;
  bool f_joiner_owed = false;
  std::string f_next_joiner;
  T_Language f_lang;
};

}  // namespace zyl
