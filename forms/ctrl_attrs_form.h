#pragma once

// The control attributes form `TCtrls_Attributes_Form` ("CTRLS_ATTRIBUTES_FORM"; a form's context
// menu, "Ctrls Attributes", administrators only): one line per element of the target form (its tab
// pages, controls, grids and their columns, secured buttons and secured popup items), on which an
// administrator disables or hides it, gives it a default value (forced or not), another caption or
// width, and its recording switches, for one user or, with the user box empty, for every user ("NO").
// Only ticked lines ("Change") are stored. "PROCESS" hands them to the service
// (controls/ctrl_attributes.h), which refuses anyone but an administrator or module super user; the
// target applies them from its next opening (forms/med_form.h reads them).

#include <string>
#include <string_view>
#include <vector>

#include "controls/ctrl_attributes.h"
#include "forms/process_form.h"

namespace zyl {

class O_Control;
class O_Dict;
class O_Grid;
class O_MedForm;

class TCtrls_Attributes_Form : public O_PForm {
 public:
  static constexpr const char* Form_Id = "CTRLS_ATTRIBUTES_FORM";
  explicit TCtrls_Attributes_Form(platform::Component* owner);

  // Set by the opener before the start: the target, its name upper-cased, hidden controls listed.
  O_MedForm* Frm = nullptr;
  std::string Frm_Name;
  T_Logic Show_Hidden = LOGIC_TRUE;

  O_Control* Ctrl(std::string_view id) const;
  O_Grid* Ctrls_Grid() const { return f_grid; }
  // The grid line of the element, 0 when it is not listed.
  int Line_Of(std::string_view name) const;

  // Empties the grid and lists the target's elements.
  void Load_Ctrls_From_Form();
  // Overlays the stored attributes of the user in the user box ("NO" when empty).
  void Load_Ctrls_From_Disk();
  // The ticked lines as the save takes them.
  std::vector<T_Ctrl_Attr_Line> Changed_Lines() const;
  // The save (the process button): 0 closes the form; a refusal is shown and keeps it.
  T_Result Save_Attrs();
  std::string User_Id() const;

 protected:
  void Set_Form_Defaults() override;

 private:
  void Build_Grid();
  void Start();
  void User_Changed(T_Logic& ok);
  int Add_Line(std::string_view name, std::string_view acaption, std::string_view lcaption, T_Control_Type type,
               int width, T_Logic save2dict, std::string_view dict_id);
  // The target's element of that name: a control, else a grid column.
  O_CustomControl* Element(std::string_view name) const;
  bool Cell_Enterable(std::string_view col, int row) const;

  O_Grid* f_grid = nullptr;  // a child the form owns
  bool f_query_form = false;
  std::string f_user;  // the user whose attributes are listed
};

// The form for the target, modally; its result (ADMIN_ONLY before opening for anyone but an
// administrator or module super user).
T_Result Open_Ctrls_Attributes_Form(O_MedForm& target);
// The form by its id and the forms' "Ctrls Attributes" entry.
void Register_Ctrls_Attributes_Form();

}  // namespace zyl
