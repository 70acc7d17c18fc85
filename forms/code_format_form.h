#pragma once

// The code format form `TAbs_ID_DEF_FORM` ("ABS_ID_DEF_FORM", "ID Code Definitions"; System Tools,
// Dictionary Settings, "Id Format", and a definition form's "Code formating"): the code format of a
// basic dictionary entry of a module. The entry's caption, its level widths (page "Levels") or the
// dictionaries its segments are codes of (page "Segments", when SEGMENTED), the separator, zero
// padding, edit mask, decimals of a numeric entry, automatic numbering with its start and prefix
// dictionary, and how the entry's record security list acts. WIDTH follows every change; SAMPLE is
// an edit that takes the format being defined, to try it. The process button ("Save") hands the
// format to the service (dictionary/code_format_def.h), which refuses a format it cannot apply
// whole and shows "Data is saved ." when it did.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/code_format_def.h"
#include "forms/process_form.h"

namespace zyl {

class O_ComboBox;
class O_Combo_Column;
class O_Control;
class O_Dict;
class O_EDIT;
class O_Grid;

class TAbs_ID_DEF_FORM : public O_PForm {
 public:
  static constexpr const char* Form_Id = "ABS_ID_DEF_FORM";
  explicit TAbs_ID_DEF_FORM(platform::Component* owner);

  O_Control* Ctrl(std::string_view id) const;
  O_ComboBox* Combo(std::string_view id) const;
  O_Grid* Segment_Grid() const { return f_grid; }
  O_EDIT* Sample() const { return f_sample; }
  // The entry being edited (the session's own); null before one is chosen.
  O_Dict* Dict() const { return F_Dict; }

  // Opened by a definition form for its own dictionary: only that entry and its module are offered.
  void Open_For_Dict(std::string_view dict_id);
  // Chooses the module (by id) and the entry (by id) as the user does in the combos; false when the
  // combo has no such item.
  bool Choose_Module(std::string_view module_id);
  bool Choose_Dict(std::string_view dict_id);

  // The format on the form, as the save takes it.
  T_Code_Format_Def Form_Format() const;
  // WIDTH recomputed, the sample refreshed.
  void Refresh_Width();
  // The save (the process button): 0, or the refusal shown.
  T_Result Save_Id();
  // The segment dictionaries' rows of the grid filled from the entry.
  void Fill_Segments();
  // DICT_SELECTED: an empty item, then the dictionaries of the entry's definition form's own data
  // controls.
  void Load_Form_Dict_BtnClick();

 protected:
  void Set_Form_Defaults() override;

 private:
  void Build_Segment_Grid();
  void Build_Sample();
  void Start();
  void Fill_Modules();
  void Fill_Dict_List();
  void Load_Dict();
  std::string Module_Id() const override;
  bool Checked(std::string_view id) const;
  bool Numeric() const;
  bool Hierarchical() const;
  bool Has_Separator() const;
  void valid_Level(O_Control& level, T_Logic& ok);
  void Auto_SerialChangeValue();
  void SegmentedChangeValue();
  void Show_Page();
  void Set_PreValidations();
  int Code_Length(std::string_view dict_id) const;

  O_Dict* F_Dict = nullptr;  // the session's entry, never owned
  std::string f_fire_from_form = "0";
  std::string f_only_dict;
  O_Grid* f_grid = nullptr;  // children the form owns
  O_Combo_Column* f_dict_col = nullptr;
  O_Combo_Column* f_show_col = nullptr;
  O_EDIT* f_sample = nullptr;
  bool f_loading = false;
  bool f_started = false;
};

class O_MedForm;
class U_Abs_form;
// The combo's item of that stored value chosen as the user chooses it; false when it has none.
bool Choose_Combo_Value(O_ComboBox* box, std::string_view value);
// The stored value of the combo's chosen item, trimmed; empty when none is chosen.
std::string Combo_Value(const O_ComboBox* box);
// Each data control of the definition form of that id: the open form when the user has one open, else
// a form made only for the reading (never shown) and freed.
void For_Each_Definition_Form_Ctrl(std::string_view form_id, std::string_view session_id,
                                   const std::function<void(U_Abs_form& form, O_Control& ctrl)>& visit);
// The whole number a box or cell shows (0 for an empty or unreadable text).
int Whole_Number(const std::string& text);
// Editable or display only.
void Enable_Format_Ctrl(O_Control* c, bool on);
// The modules whose entries the format forms offer: the program's, then those the process knows,
// neither the system module "00" (its entries come with every module) nor consolidation modules.
std::vector<std::string> Format_Form_Module_Ids(std::string_view session_id);
// The modules as the combo's items (the id as value, the module's names as texts), the first chosen;
// the combo is disabled with one module or none.
void Fill_Format_Modules(O_ComboBox& box, std::string_view session_id, const std::vector<std::string>& ids);
// An entry the dictionary forms offer in their DICT_NAME combo.
struct T_Offered_Dict {
  std::string Id, AName, LName;
};
// The entries of the modules (get_module_dicts, module by module) that are shown (neither hidden mode),
// visible and taken by accept (which also sees the module asked); each id once, in id order (a later
// module's entry of an id replaces the earlier).
std::vector<T_Offered_Dict> Offered_Dicts(std::string_view session_id, const std::vector<std::string>& module_ids,
                                          const std::function<bool(const O_Dict&, const std::string&)>& accept);
// The combo's items become the entries (the id as value, the object names as texts), none chosen.
void Fill_Dict_Names(O_ComboBox& box, const std::vector<T_Offered_Dict>& dicts);
// The form opened for the definition form's own dictionary (its "Code formating" entry): the voucher
// numbering form for a voucher entry.
T_Result Open_Code_Format_For(O_MedForm& form);
// The code format and voucher numbering forms by their ids, and the definition forms' "Code
// formating" entry.
void Register_Code_Format_Form();

}  // namespace zyl
