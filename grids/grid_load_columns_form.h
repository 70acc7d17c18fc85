#pragma once

// The import-definition form of a grid ("O_GRID_LOAD_COLUMNS_FORM"), opened from the grid's popup
// item "Create Load Ini File": the grid's importable columns in the chooser panel's available list,
// the columns of the existing definition already chosen in its order; processing writes the chosen
// column names, one per line and upper-cased, as the grid's definition (grid_import.h reads it).
//
// The same form writes any column list a user picks from named choices (a definition form's grid
// view takes its columns this way): it is made from the choices, the file and the language instead
// of a grid.
//
// It is a plain platform form shown through the modal host, as the grid layer stands below the form
// engine.

#include <string>
#include <vector>

#include "foundation/enums.h"
#include "platform/ui/form.h"

namespace zyl {

class O_Custom_Grid;
class o_panel_order_list;

namespace platform {
class Label;
class PushButton;
}  // namespace platform

// What the form offers and where it writes: each choice's name (written upper-cased) and captions.
struct T_Column_Choices {
  struct T_Choice {
    std::string Name, ACaption, LCaption;
  };
  std::vector<T_Choice> Items;
  std::string Ini_File;
  // Another definition whose names are offered as chosen when `Ini_File` is not there yet (one kept
  // where an earlier version wrote it); empty for none.
  std::string Old_Ini_File;
  // The form's caption: what the definition is for (empty: "Create Load Ini File", a grid's import).
  std::string ACaption, LCaption;
  std::string Session_Id;
  T_Language Language = T_Language::LATIN;
};

class TO_Grid_Load_Columns_Form : public platform::Form {
 public:
  TO_Grid_Load_Columns_Form(platform::Component* owner, O_Custom_Grid& grid);
  TO_Grid_Load_Columns_Form(platform::Component* owner, T_Column_Choices choices);
  ~TO_Grid_Load_Columns_Form() override;

  static constexpr const char* Form_Id = "O_GRID_LOAD_COLUMNS_FORM";
  O_Custom_Grid* Grid = nullptr;  // not owned; null for a list of choices
  std::string F_Ini_File;         // the definition written
  T_Logic Done = LOGIC_FALSE;     // "1" once the user processed the form

  o_panel_order_list& Order_List() const { return *f_panel; }
  platform::PushButton* Process_Button() const { return f_process; }

  // Offers the choices and chooses those the definition names, in its order.
  void Start();
  // Writes the chosen names as the definition and closes; 0, or -1 when the file cannot be written.
  T_Result Process();
  void Apply_Language(T_Language language);

 private:
  T_Column_Choices f_choices;
  o_panel_order_list* f_panel = nullptr;
  platform::Label* f_available = nullptr;
  platform::Label* f_selected = nullptr;
  platform::PushButton* f_process = nullptr;
};

// The popup item's road: the form for the grid, in the grid's language, shown modally.
void Show_Grid_Load_Columns_Form(O_Custom_Grid& grid);
// The same for a list of choices; true once the user processed the form and the file was written.
bool Show_Column_Choices_Form(T_Column_Choices choices);

}  // namespace zyl
