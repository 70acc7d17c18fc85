#pragma once

// Distribution of grid rows over further dictionaries: the distribution dictionaries of the grid's
// module (a cost centre or a project per voucher line) and the related dictionaries configured for
// the grid (S_EXTRA_DATA_CONFIG_TBL rows whose DICT_ID is the grid's full name). Each becomes a
// saved column of the grid named "<GRID>_<DICT>"; those not shown in the grid are edited per row in
// a small dialog with one edit per dictionary, which the grid opens from its distribution button
// column ("Distr" / "توزيع").
//
// The dialog is a plain platform form shown through the modal host (the grid layer stands below the
// form engine): its edits are checked through the grid's own cell check (the form's foreign-key
// check when the grid stands on a data-entry form) when the user processes, and a row is written
// only then, so closing the dialog leaves the row as it was.

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/component.h"
#include "platform/ui/form.h"

namespace zyl {

class O_Column;
class O_Custom_Grid;
class O_Dict;
class O_EDIT;
class O_Flds;
class O_Text_EDIT;

namespace platform {
class PushButton;
}

class TO_Distr_Dict_Col_Trans : public platform::Form {
 public:
  TO_Distr_Dict_Col_Trans(platform::Component* owner, O_Custom_Grid& grid);
  ~TO_Distr_Dict_Col_Trans() override;

  static constexpr const char* Form_Id = "DC_COL_TRANS";
  O_Custom_Grid* Grid = nullptr;  // not owned
  std::string Owner_Module_Id;
  int Distr_Col_Count = 0, Distr_Ctrl_Count = 0, Add_Col_Count = 0, Add_Ctrl_Count = 0;
  int Current_Row = 0;
  char Close_Normal = '0';
  char Data_Changed = '0';

  // Makes the grid's columns and the dialog's edits; true when the module has distribution
  // dictionaries or a related dictionary was set up.
  bool Create_DD_Controls();
  int Ctrl_Count() const { return Add_Ctrl_Count + Distr_Ctrl_Count; }
  // The row's values into the edits, then the dialog modally (nothing without edits).
  void Show_Data(int row);
  // The process button: checks every edit, writes the values into the row (marking it changed
  // when a value changed) and closes; false, with the error shown and the row untouched, when an
  // edit holds a code its dictionary does not know.
  bool Process();
  // Every filled row whose distribution column (by field name) is empty takes the header's value of
  // that field, and counts as changed.
  void Fill_Distr_From_Header(const O_Flds& header);
  // -1107 when a filled row leaves a forced distribution dictionary empty; else 0.
  int Check_Empty_Forced_DD() const;
  const std::vector<O_Column*>& Distr_Columns() const { return f_columns; }
  // The dialog's edit of a column name; null when none.
  O_EDIT* Control(std::string_view name) const;
  // The name box beside an edit ("<edit>_NAME"); null when its dictionary has no name field.
  O_Text_EDIT* Name_Box(std::string_view control_name) const;
  platform::PushButton* Process_Button() const { return f_process; }
  int Layout_Top() const { return F_Top; }
  int Layout_Left() const { return F_Left; }

 private:
  O_Column* Make_Column(O_Dict& dict, const std::string& field, int order, bool shown);
  O_EDIT* Make_Control(O_Dict& dict, const std::string& name, const std::string& field, bool name_box);
  void Make_Name_Box(O_EDIT& control, O_Dict& dict);
  // The name box shows the names of the edit's code (empty for an unknown or empty code).
  void Show_Names(O_EDIT& control);
  void Free_Controls();
  std::vector<platform::ComponentRef<O_EDIT>> f_controls;
  std::vector<platform::ComponentRef<O_Text_EDIT>> f_name_boxes;
  std::vector<O_Column*> f_columns;
  std::vector<bool> f_forced;  // per column: the dictionary's distribution is forced
  int F_Top = 35, F_Left = 5, F_Ctrl_Row = 0;
  platform::PushButton* f_process = nullptr;
};

}  // namespace zyl
