#pragma once

// How a data control finds a code: the search form it opens (its own search id, else its
// dictionary's for the control's module), the conditions the search grid is given (the
// dictionary's filter, detailed codes only, codes not held, the control's own SQL), and the
// definition form it opens on a double click. The search forms themselves belong to the form
// engine, which installs how they are made and shown (`Set_Search_Form_Opener`).

#include <functional>
#include <string>
#include <string_view>

#include "foundation/enums.h"
#include "foundation/values.h"

namespace zyl {

class O_CustomControl;
class O_Flds;

inline constexpr T_Result Err_No_Search = -1121;

// The control's search id: its own, else at run time its dictionary's search form for the
// control's module.
std::string Search_Id_Of(const O_CustomControl& control);
// The control's definition form: its own, else at run time its dictionary's for the module.
std::string Form_Id_Of(const O_CustomControl& control);
void DoSearch_Filter_Event(O_CustomControl& control, O_Flds& record);
// Empties the control's F_SQL_Where, then lets its handler set it and add filter lines.
void DoSearch_Query_Filter_Event(O_CustomControl& control, O_Flds& record);
// A search may open: the control is editable, or displayed with a segmented format, and its
// pre-validation does not refuse.
bool Search_May_Open(O_CustomControl& control);
// The condition of the search (table alias: the table letter, else "A").
std::string Search_Condition(O_CustomControl& control);
// The search grid's condition lines: the condition, the control's F_SQL_Where, then its filter lines,
// each joined to what is there already.
void Add_Search_Where_Lines(O_CustomControl& control, T_Strings& lines);

// What the form engine is asked to open. The form engine chooses the form: the designed search id,
// the user's saved search screens, the form named "T" + search_name, the dictionary's default search;
// with only_named, the form named "T" + search_name alone.
struct T_Search_Request {
  O_CustomControl* control = nullptr;
  T_Search_Parent_Type parent_type = T_Search_Parent_Type::spControl;
  std::string search_id;      // the control's designed search id (may be empty)
  std::string search_name;    // the search form name the caller gave
  bool only_named = false;
  T_Strings sql_where;        // the grid's condition lines
  std::string hidden_ctrls;   // ";"-separated column ids started hidden
  std::string visible_ctrls;  // ";"-separated column ids started shown
  O_Flds* filter = nullptr;   // the grid's filter record, after the control's filter events
};
// Makes, prepares and shows the search form; Err_No_Search when no search form exists.
using T_Search_Form_Opener = std::function<T_Result(T_Search_Request& request)>;
void Set_Search_Form_Opener(T_Search_Form_Opener opener);
bool Search_Form_Opener_Installed();

// Prepares the request (filters and conditions) and opens the search; nothing when a search may not
// open. Without a search form the message -1121 is shown in the control's language.
T_Result Fire_Search_Form(O_CustomControl& control, T_Search_Parent_Type parent_type);
// The same for the search form name given (a control's, a grid column's).
T_Result Fire_Edit_Search_Form(O_CustomControl& control, std::string_view name);
T_Result Fire_Column_Search_Form(O_CustomControl& control, std::string_view name);
// Only the search form "T" + name: for a window-based data control (O_Control) as a control search,
// for anything else as a column search.
T_Result Fire_selected_Search_Form(O_CustomControl& control, std::string_view name);
// The search form calls it once it wrote the chosen code into the control.
void DoAfter_Select_Search(O_CustomControl& control);

// The tree search of a levelled code (the code tree's), installed with the other search services.
using T_Tree_Search_Opener = std::function<T_Result(O_CustomControl& control)>;
void Set_Tree_Search_Opener(T_Tree_Search_Opener opener);
// With a dictionary whose code format has more than one level: the tree search, or, while no code
// tree is installed, the control's search form (a code is still picked); otherwise nothing.
T_Result Show_Fire_Tree_Search(O_CustomControl& control);

// The definition form of a code opened as a modal look-up (the form engine installs it). The opener
// gets the seed code in `code` and, answering 0, leaves the code chosen there.
struct T_Definition_Form_Request {
  O_CustomControl* control = nullptr;
  std::string session_id;
  T_Language language = T_Language::ARABIC;
  std::string owner_module_id;
  std::string code;
  std::string dict_id;
  std::string form_id;
  std::string comp_id;
  std::string module_id;
};
using T_Definition_Form_Opener = std::function<T_Result(T_Definition_Form_Request& request)>;
void Set_Definition_Form_Opener(T_Definition_Form_Opener opener);
// Opens the control's definition form seeded with `code`: nothing (answer 1) without a form id, with
// Dont_Fire_Form, when pre-validation refuses, when the control stands on that very form, or for a
// code of another company. Answer 0: `code` holds the code the form gave back.
T_Result Fire_Definition_Form(O_CustomControl& control, std::string& code);

}  // namespace zyl
