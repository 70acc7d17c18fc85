#pragma once

// The grid view of a definition form (SYS_BTN_DE_GRID, shown when the form's column file
// "INI/<form>_DE_GRID.ini" exists): the form's records as rows, one column per control named in the
// file (one name a line; a control not saved with the record, a label or a name twice gives none).
// Each row is entered through the form behind the grid: a cell's text goes into its control and is
// checked there, and a cell is entered only where its control can be typed into; a key typed in a new
// row that names a stored record fills the row from it. The form shows the record of the row under
// the cursor (an empty row as a new record). Leaving
// a changed row saves it through the form's own save road, in a transaction of its own, so a row
// that fails keeps the cursor with the form's message (said once) and never takes the rows saved
// before it along; a number the save gives shows in the key column. "Load All Data" saves the row
// being typed before it reads the list. The row being typed when the view closes is saved too; one
// the form refuses stays on the form as typed. Rows are not deleted here.

#include <set>
#include <string>
#include <vector>

#include "forms/pre_form.h"
#include "platform/ui/component.h"

namespace zyl {

namespace platform {
class PushButton;
}

class O_Custom_Grid;
class O_Control;
class O_Column;
class O_DEForm;

class TO_Data_Entry_Form_Grid : public o_preForm {
 public:
  TO_Data_Entry_Form_Grid(platform::Component* owner, O_DEForm& form);

  O_DEForm* Form = nullptr;
  O_Custom_Grid* DATA_ENTRY_GRID = nullptr;
  platform::PushButton* Load_All_Data_Btn = nullptr;
  // The names of the column file, the key's moved (last for an automatic number, else first).
  std::vector<std::string> F_Ctrl_Name_List;
  // The form's controls that became columns; a column's order is its control's index here.
  std::vector<O_Control*> F_Ctrl_List;
  // The form's saved controls that are no columns, with their texts at start (Arabic, Latin): each new
  // record typed in the view takes them.
  struct T_Extra_Fld {
    O_Control* Ctrl;
    std::string AText, LText;
  };
  std::vector<T_Extra_Fld> F_Extra_Saved_Flds;
  O_Control* F_Key_Ctrl = nullptr;
  O_Column* F_Key_Col = nullptr;

  // Reads the column file (missing: -1064 with the file's name, no columns) and builds the columns.
  T_Result Build_Columns();
  // Every record of the form's master table the key's dictionary allows, ordered by key, after the
  // rows typed and not yet saved are saved (a refused one keeps the cursor and the grid unread). 0,
  // or the code already said.
  T_Result Load_All_Data();
  // The changed rows saved through the form, the cell being typed in included; the first refusal's
  // code (said by the form, once), its row under the cursor.
  T_Result Save_Changed_Rows();
  // The row saved through the form when it changed; 0 or the save's code.
  T_Result Save_Row(int row);
  // The form's controls into the row, which then counts as stored and unchanged.
  void Copy_Form_To_Row(int row);
  void Language_Changed(T_Language) override { Take_Language(); }
  // Escape closes the view once no cell edit is left to undo: the view has no close button, and
  // without a window frame (a bare X server) nothing else would end it.
  void KeysHandling(std::uint16_t& key, platform::ShiftState shift) override;

 private:
  void Take_Language();
  void Cell_Valid(O_Column& col, int row, T_Logic& ok);
  // A cell is entered only where its control can be typed into on the form, and as the control's
  // own entry check allows.
  void Cell_Pre_Valid(O_Column& col, int row, T_Logic& ok);
  int f_back_to_row = 0;  // a row whose save failed: the cursor goes back to it
  std::set<int> f_changed_rows;  // typed into since loaded or saved
};

// Opens the grid view over the form, modally; 0 once shown, -1064 (said, with the file's name) when
// the column file is missing.
T_Result Show_DE_Grid(O_DEForm& form);
// The column file written from the column-definition form, which offers the form's controls a column
// can show (saved with the record, of a kind a column has) and chooses those the file already names;
// the grid-view button follows the new file at once. true once the user processed the form.
bool Create_DE_Grid_Ini(O_DEForm& form);

}  // namespace zyl
