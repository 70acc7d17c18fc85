#pragma once

// Extra columns from dictionary records: for a column (or a form's control) holding a dictionary's
// code, a user picks further fields of that code's record (an account's currency, its group ...).
//
// The choice ("O_ADD_CTRL_DICT_FORM", `TO_Add_Col_Dict_Form`) is kept as S_FORM_VALUES_TBL rows of
// the company under a choice id (`Added_Cols_Dict_Id` of the form and grid, or `Added_Ctrls_Dict_Id`
// of a form): per chosen field the column (control) holding the code, the dictionary and the field's
// Arabic name, in the chosen order. At most 15 fields. Saving replaces the stored rows in one unit of
// work, so a failed insert leaves the old choice whole and is reported.
//
// When a form holding the grid starts, the grid makes one hidden column per chosen field (a slave of
// the code's column: the form fills it from the code's record whenever the code is set) and the
// extra-data form `TO_Extra_Grid_Data`, which shows the current row's values of those columns when
// the grid toolbar's "Additional Data" button is pressed.
//
// Every value reaches SQL as a bound parameter; field and table names come from the registered
// dictionary fields (S_DICT_TABLE_FIELDS_TBL, grid alias "NO") only.
//
// Plain platform forms shown through the modal host, as the grid layer stands below the form engine.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"
#include "platform/ui/component.h"
#include "platform/ui/form.h"

namespace zyl {

class O_Column;
class O_ComboBox;
class O_Control;
class O_Custom_Grid;
class O_ListBox;

namespace platform {
class PushButton;
}

// One place a field can come from: a column (control) holding the codes of a dictionary.
struct T_Extra_Col_Source {
  std::string Dict_Id;    // the column's dictionary
  std::string Ctrl_Name;  // its component name
  std::string ACaption, LCaption;
};

// A stored choice row, joined with its registered field (S_DICT_TABLE_FIELDS_TBL).
struct T_Extra_Col_Row {
  std::string Ctrl_Name;  // the column holding the code
  std::string Dict_Id;
  std::string Fld_Name;  // the field's Arabic name
  // The registered field: its Latin name, captions, one-letter type and the dictionary of its codes.
  std::string LFld_Name, AName, LName, Data_Type, Master_Dict_Id;
};

// The company's stored choice under the id, joined with the registered fields of grid alias "NO", in
// the chosen order (numeric: the 11th field stays after the 2nd). 0, or the read's failure.
T_Result Read_Extra_Col_Choice(std::string_view session_id, std::string_view choice_id,
                               std::vector<T_Extra_Col_Row>& rows);
// Replaces the company's stored choice under the id by the entries ("DICT;CTRL;FIELD") in their order,
// in one unit of work; the id is then known as one with stored values. 0, or the first failure (the
// old choice kept).
T_Result Save_Extra_Col_Choice(std::string_view session_id, std::string_view module_id, std::string_view choice_id,
                               const std::vector<std::string>& entries);

class TO_Add_Col_Dict_Form : public platform::Form {
 public:
  TO_Add_Col_Dict_Form(platform::Component* owner, std::string session_id, std::string choice_id,
                       std::string module_id, std::vector<T_Extra_Col_Source> sources, T_Language language);
  ~TO_Add_Col_Dict_Form() override;

  static constexpr const char* Form_Id = "O_ADD_CTRL_DICT_FORM";
  static constexpr int Max_Chosen = 15;
  std::string Master_Form_Id;             // the form's name
  O_Custom_Grid* Master_Grid = nullptr;   // the grid extended; null for a form's controls
  T_Logic Processed = LOGIC_FALSE;        // "1" once the choice was saved

  O_ComboBox& Col_List() const { return *f_col_list; }
  O_ListBox& Obj_List() const { return *f_obj_list; }
  O_ListBox& Selected_List() const { return *f_selected_list; }
  platform::PushButton* Sel_Btn() const { return f_sel_btn; }
  platform::PushButton* Up_Btn() const { return f_up_btn; }
  platform::PushButton* Down_Btn() const { return f_down_btn; }
  platform::PushButton* Del_Selected_btn() const { return f_del_btn; }
  platform::PushButton* Process_Button() const { return f_process; }
  const std::string& Choice_Id() const { return f_choice_id; }

  // The chosen source's fields into "OBJ_LIST": the visible registered fields (grid alias "NO") of its
  // dictionary; "DICT;CTRL;FIELD" as value, the dictionary's and the field's names as texts.
  void Col_List_Change();
  void Sel_Btn_Click();
  void Up_Btn_Click();
  void Down_Btn_Click();
  void Del_Selected_btn_Click();
  // The stored choice into "SELECTED_LIST" (nothing unless the id is known to have stored values);
  // a row whose dictionary the session does not know is left out.
  T_Result Load_Choice();
  // Saves the chosen entries and closes; the failure shown and the form left open otherwise.
  T_Result Process();
  void Apply_Language(T_Language language);

 private:
  std::string f_session, f_choice_id, f_module_id;
  std::vector<T_Extra_Col_Source> f_sources;
  T_Language f_language = T_Language::LATIN;
  O_ComboBox* f_col_list = nullptr;
  O_ListBox* f_obj_list = nullptr;
  O_ListBox* f_selected_list = nullptr;
  platform::PushButton *f_sel_btn = nullptr, *f_up_btn = nullptr, *f_down_btn = nullptr, *f_del_btn = nullptr,
                       *f_process = nullptr;
};

// The grid's columns a field can come from: shown columns whose own dictionary has a table, in
// column order.
std::vector<T_Extra_Col_Source> Extra_Col_Sources(O_Custom_Grid& grid);
// The toolbar's "Add Col": the choice form of the grid, in its language, shown modally.
void Show_Add_Col_Dict_Form(O_Custom_Grid& grid);

class TO_Extra_Grid_Data : public platform::Form {
 public:
  TO_Extra_Grid_Data(platform::Component* owner, O_Custom_Grid& grid);
  ~TO_Extra_Grid_Data() override;

  static constexpr const char* Form_Id = "EXTRA_GRID_DATA";
  O_Custom_Grid* Grid = nullptr;  // not owned
  T_Logic Data_Changed = LOGIC_FALSE;
  int Current_Row = 0;

  // The display controls and hidden grid columns of the stored choice (a field chosen twice makes
  // one of each).
  T_Result Create_Extra_Col_Controls();
  // The row's values of the columns into the controls, then the form modally (nothing without
  // controls).
  void Show_Data(int row);
  int Ctrl_Count() const { return static_cast<int>(F_Controls_List.size()); }
  O_Control* Control(std::string_view name) const;
  const std::vector<O_Column*>& Columns() const { return F_COlumns_List; }

 private:
  void Make_Control(const T_Extra_Col_Row& row);
  void Make_Column(const T_Extra_Col_Row& row);
  std::vector<platform::ComponentRef<O_Control>> F_Controls_List;
  std::vector<O_Column*> F_COlumns_List;
};

}  // namespace zyl
