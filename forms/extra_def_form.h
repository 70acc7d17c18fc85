#pragma once

// The extra-data definition form `TExtra_Def_Form` ("EXTRA_DEF_FORM"; System Tools, Dictionary
// Settings, "Additional Data Definition", and a definition form's "Additional Data" for its own
// dictionary): for a main entry (DICT_LIST, the owner module's visible basic and voucher entries
// with a table), the entries whose codes are kept with each of its records (EXTRA_DEF_GRID), chosen
// from ADD_DICT_LIST by a double click, Enter or "<". "PROCESS" hands the list to the service
// (dictionary/extra_data.h), which refuses anyone but an administrator or module super user, writes
// the rows in one unit of work and gives the main entry's table a "DA_" column per added entry.

#include <string>
#include <string_view>

#include "forms/process_form.h"

namespace zyl {

class O_Grid;
class O_ListBox;
class O_MedForm;

class TExtra_Def_Form : public O_PForm {
 public:
  static constexpr const char* Form_Id = "EXTRA_DEF_FORM";
  explicit TExtra_Def_Form(platform::Component* owner);

  O_ListBox* Dict_List() const { return DICT_LIST; }
  O_ListBox* Add_Dict_List() const { return ADD_DICT_LIST; }
  O_Grid* Extra_Def_Grid() const { return f_grid; }
  const std::string& Dict_Id() const { return F_Dict_Id; }

  // Opened by a definition form for its own dictionary: only that entry, chosen at once.
  void Open_For_Dict(std::string_view dict_id);
  // The main entry chosen in DICT_LIST: its objects retrieved.
  void Choose_Main_Dict();
  // The entry chosen in ADD_DICT_LIST appended, unless it is listed already; its row, or 0.
  int Add_Chosen_Dict();
  // The grid line of the related entry, 0 when none.
  int Row_Of(std::string_view dict_id) const;
  // The save (the process button): 0, or the refusal shown.
  T_Result Save_Extra();

 protected:
  void Set_Form_Defaults() override;
  // The grid emptied: no main entry is shown any more.
  void Clear_Form() override;

 private:
  void Build();
  void Start();
  void Fill_Lists();
  void Fill_Add_List();
  void Retrieve();

  O_ListBox* DICT_LIST = nullptr;      // children the form owns
  O_ListBox* ADD_DICT_LIST = nullptr;
  O_Grid* f_grid = nullptr;
  std::string F_Dict_Id;
  std::string f_only_dict;
  std::string f_fire_from_form = "0";
};

// The form opened for the definition form's own dictionary.
T_Result Open_Extra_Def_For(O_MedForm& form);
// The form by its id and the definition forms' "Additional Data" entry.
void Register_Extra_Def_Form();

}  // namespace zyl
