#pragma once

// The code-list dialog `To_selected_codes` (form id "O_SELECTED_CODES"): a grid of codes of one
// dictionary ("Selected Codes": the code and its name), each an existing code (within the search
// filter when one is set), none twice (-1130) and no more than a maximum (-1141; 0 means no limit).
// Report criteria and the percent budget form use it to pick an explicit list of codes;
// `Choose_Codes_To_ListBox` shows it over a list box's codes and writes the chosen ones back.
//
// `get_codes_filter` turns the codes into a condition over the caller's alias and field with every
// code a bound value: "((" alias+field "= ?) OR (...))", empty without codes.

#include <string>
#include <string_view>
#include <vector>

#include "database/sql_text.h"
#include "forms/process_form.h"

namespace zyl {

class O_Column;
class O_Grid;
class O_PreListBox;

class To_selected_codes : public O_PForm {
 public:
  explicit To_selected_codes(platform::Component* owner);

  // Binds the code column to the dictionary (its captions follow the dictionary's object name).
  void codes_dict_id(std::string_view dict_id);
  const std::string& codes_dict_id() const { return f_dict_id; }
  std::string Search_Filter;  // a condition on the dictionary's table ("A." alias)
  int Max_Codes = 0;
  std::string Table_Alias, Field_Name;

  O_Grid& Grid() const { return *f_grid; }
  O_Column* Col(std::string_view id) const;
  int New_Line();
  // The non-empty codes in their order.
  std::vector<std::string> Codes() const;

  std::string get_codes_filter(T_Bound_Values& bound) const;
  T_Strings fill_codes2text_list() const;
  // Each code checked silently: those that are no code of the dictionary are dropped.
  void fill_codes_from_text_list(const T_Strings& codes);
  void fill_codes2listbox(O_PreListBox& list) const;
  void fill_codes_from_listbox(const O_PreListBox& list);

 private:
  // The code's names when it is a code of the dictionary within the filter.
  bool Read_Code(const std::string& code, std::string& aname, std::string& lname) const;
  void Put_Code(int row, const std::string& code);

  O_Grid* f_grid = nullptr;
  std::string f_dict_id;
  bool f_started = false;
  T_Strings f_given;  // codes given before the start
};

// -1 without a list box or a dictionary; otherwise the dialog "SELECT_" + dictionary shown modally
// over the list box's codes, the chosen codes written back; 0.
int Choose_Codes_To_ListBox(std::string_view session_id, std::string_view dict_id, std::string_view search_filter,
                            O_PreListBox* list);

}  // namespace zyl
