#pragma once

// Parts the administration's small forms share: the main module's visible dictionaries of some kinds
// for the session's company, a combo of their names in a language, the PROCESS button under a grid,
// the plain grid the forms fill by hand and the row a list's next entry goes into.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"
#include "grids/custom_grid.h"
#include "grids/data_grid.h"
#include "platform/ui/control.h"

namespace zyl {

namespace platform {
class ComboBox;
class PushButton;
class WinControl;
}  // namespace platform

class o_preForm;
class O_Control;

// A grid of the form's own columns, filled and read by the form (no table behind it).
class O_Admin_Grid : public O_Custom_Grid {
 public:
  explicit O_Admin_Grid(platform::Component* owner) : O_Custom_Grid(owner) { Set_Ctrl_Type(); }
  void Set_Ctrl_Type() override { F_Control_Type = T_Control_Type::IS_GRID; }
};

// An editable list: Down on its last filled row opens a new one, and an emptied list keeps one empty
// row to type into (a grid without rows takes no typing).
void Make_List_Grid(O_Custom_Grid& grid);
void Clear_List_Grid(O_Custom_Grid& grid);

// The grid of an editable list (a user's groups, a group's members, levels, codes): the data-entry
// grid, whose cells a click enters and typing fills (the plain grid only shows rows); the forms read
// and write its rows themselves.
class O_Admin_List_Grid : public O_Grid {
 public:
  explicit O_Admin_List_Grid(platform::Component* owner) : O_Grid(owner) { Set_Ctrl_Type(); }
  void Set_Ctrl_Type() override { F_Control_Type = T_Control_Type::IS_GRID; }
};

// The row the next entry of a list goes into: a cleared grid keeps one empty row, which the first
// entry takes; after that a new row.
int Next_List_Row(O_Custom_Grid& grid);

// The modules an administration form edits settings for: the program's modules but the system module
// "00" and consolidation modules; the main module when it runs none besides.
std::vector<std::string> Form_Module_Ids(std::string_view session_id);

std::vector<std::string> Main_Module_Dict_Ids(std::string_view session_id,
                                              std::initializer_list<T_Dict_Status> kinds);
// The names in the language, the choice kept (the first when none); the change handler is set after.
void Fill_Dict_Combo(platform::ComboBox& box, const std::vector<std::string>& ids, std::string_view session_id,
                     bool arabic, platform::NotifyEvent on_change);

// The do-it button ("SYS_BTN_PROCESS") of a form, 8 pixels under `above`; the form's client area
// ends under it.
platform::PushButton* Add_Process_Button_Under(o_preForm& form, const platform::WinControl& above, int form_width,
                                               platform::NotifyEvent on_click);

// A name box of two languages typed in one: the other language takes the same text, so a menu item,
// form or report shown in that language is not blank.
void Name_In_Both_Languages(O_Control* name);

}  // namespace zyl
