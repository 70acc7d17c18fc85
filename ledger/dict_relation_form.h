#pragma once

// The dictionary-relation form `TO_DICT_RELATION_FORM` (registered as "O_DICT_RELATION_FORM", the id
// the chart of accounts opens it by): one code of a base dictionary (an account) tied to the codes
// of a related dictionary (the cost centres or activities allowed with it), optionally mandatory
// ("Force Exist"). The rows are S_OBJ_DEF_DETAIL_TBL's under the owner "DICT_REL" (dict_relations.h).
//
// The form's text names the dictionaries: lines "BASE_DICT=" and "DETAIL_DICT=" + ids separated by
// ";". A choice list of one dictionary is disabled. Choosing another related dictionary clears the
// grid without saving. The base code must be a detail code of its dictionary; leaving it (or choosing
// the related dictionary) loads the stored related codes and "Force Exist". A related code must be a
// code of the related dictionary, once per base code (-1130 for a second time). PROCESS replaces the
// stored rows of the base code and related dictionary in the process road's unit of work, reloads the
// session's relation marks and clears the form for the next base code.

#include <string>
#include <string_view>
#include <vector>

#include "forms/process_form.h"

namespace zyl {

class O_Control;
class O_Column;
class O_ComboBox;
class O_Grid;

// The stored related codes of the key, and whether they are mandatory.
T_Result Load_Relation_Codes(std::string_view session_id, std::string_view base_dict, std::string_view base_code,
                             std::string_view detail_dict, std::vector<std::string>& codes, bool& mandatory);
// Replaces the stored rows of the key (a code given twice: -1130); joins the caller's unit of work.
T_Result Save_Relation_Codes(std::string_view session_id, std::string_view base_dict, std::string_view base_code,
                             std::string_view detail_dict, const std::vector<std::string>& codes, bool mandatory);

class TO_DICT_RELATION_FORM : public O_PForm {
 public:
  explicit TO_DICT_RELATION_FORM(platform::Component* owner);

  O_Control* Ctrl(std::string_view id) const;
  O_ComboBox* Combo(std::string_view id) const;
  O_Grid& Grid() const { return *f_grid; }
  O_Column* Col(std::string_view id) const;
  int New_Line();
  // The dictionary lists from two ";"-separated texts of ids.
  void Fill_Dict_Lists(std::string_view base_dicts, std::string_view detail_dicts);
  // The stored rows of the chosen key into the grid and "Force Exist".
  void Load_Codes();
  T_Result Fire_Process_Click();
  T_Result F_Last_Result = 0;

 protected:
  void Set_Form_Defaults() override;

 private:
  void Run();
  std::string Base_Dict() const;
  std::string Detail_Dict() const;
  std::vector<std::string> Grid_Codes() const;
  // The code's row of the dictionary's table; an empty name when it does not exist.
  bool Code_Of(std::string_view dict_id, const std::string& code, bool detail_only, std::string& name) const;
  O_Grid* f_grid = nullptr;
};

// Opens the relation form modally for the dictionaries and frees it.
void Show_Dict_Relation_Form(std::string_view session_id, std::string_view form_id, std::string_view base_dicts,
                             std::string_view detail_dicts);

}  // namespace zyl
