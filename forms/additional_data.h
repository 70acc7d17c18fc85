#pragma once

// The additional data of a definition form (SYS_BTN_EXTRA_DATA): controls built at run time for what
// a company or a user added to the form without changing it, kept on a hidden system sub-form of the
// definition form and shown in a window of their own:
//   1. the alternate code of the form's dictionary (S_ALTERNATE_ID), when the dictionary has one;
//   2. the dictionary's additional fields (S_EXTRA_DATA_CONFIG_TBL rows with OBJ_ADD "1"), each a
//      code (or a date, number, memo, flag) of its related dictionary kept in the master row's
//      column "DA_" + that dictionary;
//   3. the extra controls the form's "Add Ctrls" stored under its "__ADD" id: read-only fields of the
//      records the form's code controls point to, read again whenever the window is shown;
//   4. the controls of the form's "_INI_CTRL_" definition file (frm_file.h).
// On a form with a page control the controls sit on an "Additional Data" tab of it instead of the
// window (the button is then disabled). 1, 2 and the file's saved controls are saved with the record (record_sub_form.h); 3 is never saved. Without any of them
// the form hides SYS_BTN_EXTRA_DATA.
//
// Every value reaches SQL bound; field names come from the dictionaries and the registered fields.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/record_sub_form.h"
#include "platform/ui/component.h"
#include "platform/ui/pages.h"

namespace zyl {

class O_ComboBox;
class O_Control;
class O_Dict;
struct T_Extra_Col_Row;

class TAdditional_Data : public O_Record_Sub_Form {
 public:
  TAdditional_Data(platform::Component* owner, O_Form& parent);
  ~TAdditional_Data() override;

  static constexpr const char* Form_Id = "ADDITIONAL_DATA";

  // (Re)builds every control for the parent's current dictionary: the earlier ones are freed, the
  // sources read in their order, the parent's SYS_BTN_EXTRA_DATA shown only when a control exists.
  // The number of controls made.
  int add_additional_ctrls();
  // The number of its data controls.
  int Extra_ControlCount() const { return Ctrl_Count(); }
  // The extra controls take the fields of their master controls' records (empty without a code or
  // a record).
  void Refresh_Extra_Ctrls();
  // The window in the parent's language, its extra controls refreshed, shown modally.
  void Show_Data();
  // The tab sheet of the parent's page control the controls sit on (set by the parent), or null.
  platform::TabSheet* Additional_Tab() const { return F_Additional_tab.get(); }
  void Additional_Tab(platform::TabSheet* tab) { F_Additional_tab = tab; }
  // The controls onto the tab in the parent's language: a control with a fixed place
  // ("PARAM_FIXED_LEFT"/"PARAM_FIXED_TOP") keeps it, the others go down the tab from top 15, left 10,
  // a new column when the tab is full.
  void adjust_tab_controls();
  // A drop-down of a dictionary keyed by several fields offers the codes under the values of its
  // key fields but the last: those the dictionary fixes, else the record's own as the form holds
  // them (a field the form has no control for limits nothing). Read again with the record.
  void Reload_Key_Lists();
  void Fill_From_Record(const O_Flds& record) override;
  void Clear_Values() override;

 private:
  std::string Key_Values_Filter(const O_Dict& dict) const;
  // The value of the record's field as the parent form's control bound to it holds it ("" when
  // empty); none without such a control.
  std::optional<std::string> Record_Key_Value(std::string_view field) const;
  void Place(O_Control& c);
  O_Control* Make_Alternate_Ctrl(O_Dict& dict);
  O_Control* Make_Extra_Field_Ctrl(O_Dict& related, const std::string& show_type);
  O_Control* Make_Extra_Ctrl(const T_Extra_Col_Row& row);
  void Add_Extra_Field_Ctrls(const std::string& dict_id);
  void Add_Extra_Ctrls();

  int F_Top = 15, F_Left = 10, F_Ctrl_Order = 0;
  platform::ComponentRef<platform::TabSheet> F_Additional_tab;
  // The extra controls (not saved) among the controls.
  std::vector<platform::ComponentRef<O_Control>> F_Extra_Ctrls;
  // The drop-downs whose lists follow the record's key values.
  std::vector<platform::ComponentRef<O_ComboBox>> F_Keyed_Combos;
};

}  // namespace zyl
