#pragma once

// The dictionary properties form `TO_DICT_Prop_Form` ("O_DICT_PROP_FORM", "ID Code Definitions";
// System Tools, Dictionary Settings, "Dictionary Properties", and a definition form's "Object
// Attributes"): what a dictionary entry is besides its code format. Its caption and whether it is
// forced, the site and user prefixes, an alternate code when held, the recording of its use in
// documents, how its record security list acts, and whether it is a distribution dictionary and in
// which modules (MODULES_GRID, one row per module the program has). "Save" hands it all to the service
// (dictionary/dict_props_def.h), which refuses anyone but an administrator or module super user.

#include <string>
#include <string_view>

#include "dictionary/dict_props_def.h"
#include "forms/process_form.h"

namespace zyl {

class O_ComboBox;
class O_Control;
class O_Dict;
class O_Grid;
class O_MedForm;

class TO_DICT_Prop_Form : public O_PForm {
 public:
  static constexpr const char* Form_Id = "O_DICT_PROP_FORM";
  explicit TO_DICT_Prop_Form(platform::Component* owner);

  O_Control* Ctrl(std::string_view id) const;
  O_ComboBox* Combo(std::string_view id) const;
  O_Grid* Modules_Grid() const { return f_grid; }
  O_Dict* Dict() const { return F_Dict; }

  // Opened by a definition form for its own dictionary: only that entry is offered.
  void Open_For_Dict(std::string_view dict_id);
  bool Choose_Dict(std::string_view dict_id);
  // The grid row of the module, 0 when it has none.
  int Module_Row(std::string_view module_id) const;

  // The properties on the form, as the save takes them.
  T_Dict_Props_Def Form_Props() const;
  // The save (the process button): 0, or the refusal shown.
  T_Result Save_Id();

 protected:
  void Set_Form_Defaults() override;

 private:
  void Build_Modules_Grid();
  void Start();
  void Fill_Dict_List();
  void Load_Dict();
  void Fill_Modules_Grid(const T_Strings& on);
  void Use_For_Distribute_Changed();
  bool Checked(std::string_view id) const;

  O_Dict* F_Dict = nullptr;  // the session's entry, never owned
  std::string f_only_dict;
  O_Grid* f_grid = nullptr;  // a child the form owns
  bool f_loading = false;
  bool f_started = false;
};

// The form opened for the definition form's own dictionary (its "Object Attributes" entry).
T_Result Open_Dict_Props_For(O_MedForm& form);
// The form by its id and the definition forms' "Object Attributes" entry.
void Register_Dict_Props_Form();

}  // namespace zyl
