#pragma once

// The query search form `O_Query_Search_Form`: a search grid over a dictionary or query, narrowed by
// the text typed in the toolbar's search field and by one filter field per visible column, and F5
// ("SYS_BTN_FILTER_SEARCH") switching that text filter on and off. Its grid is the paged search grid
// (`O_Query_Search_Grid`), or any `I_Search_Grid` a caller gives it. Enter or a double click chooses
// the current (or the marked) rows and hands them to the opener: a data control gets the code, a grid
// column gets one row filled per chosen row, nobody reads `Selected_Flds`.
//
// The search services the program's start-up installs (`Install_Search_Form_Services`) open these
// forms for the data controls: the control's designed search form, the form its caller names, else
// the dictionary's default search (`TO_Default_Search`: code, names, date, detail and level columns
// of the dictionary's table); and a definition form opened as a modal look-up seeded with a code.
//
// What a user types is a value, never SQL: every condition binds its text and escapes the wildcard
// characters, so a quote, "%" or "_" is searched for as the character it is. The text is found
// anywhere in the column ("%" before and after). Column names come from the grid's design, and only
// names made of letters, digits and "_" become SQL text.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "database/fields.h"
#include "database/sql_text.h"
#include "forms/med_form.h"

namespace zyl {

namespace platform {
class Edit;
}
class O_Column;
class O_CustomControl;
class O_Dict;
class O_Query_Search_Grid;
class TQ_Extra_Col_Filter;
struct T_Search_Request;
struct T_Definition_Form_Request;

struct T_Search_Column {
  std::string Id{};
  std::string AFld_Name{};  // first-language field name
  std::string LFld_Name{};  // second-language field name
  std::string Letter{};     // table letter, empty for the grid's own table ("A")
  bool Hidden = false;
  std::string ACaption{}, LCaption{};  // the column's header texts (the column filter lists them)
};

// What the search form needs of its grid; the query search grid of the controls implements it.
class I_Search_Grid {
 public:
  virtual ~I_Search_Grid() = default;
  virtual std::vector<T_Search_Column> Search_Columns() const = 0;
  // The column the search field searches in.
  virtual int Search_Col() const = 0;
  // The grid's extra condition lines and the values their value slots stand for.
  virtual T_Strings& Extra_SQL() = 0;
  virtual T_Bound_Values& Extra_Bound() = 0;
  virtual T_Result Load_Data() = 0;
};

// A name that may become SQL text: letters, digits and "_" only, not empty.
bool Plain_Sql_Name(std::string_view name);
// The LIKE pattern of a typed text: "!", "%" and "_" escaped with "!", "%" around.
std::string Search_Like_Pattern(std::string_view text);
// The condition of one column for a typed text: "(A.NAME Like <slot> ESCAPE '!')" (UPPER on both
// sides on Oracle); empty for an empty text or a column without a usable field name.
std::string Search_Condition(const T_Search_Column& column, T_Language language, std::string_view text,
                             bool oracle, T_Bound_Values& bound);

class O_Query_Search_Form : public O_MedForm {
 public:
  explicit O_Query_Search_Form(platform::Component* owner);
  ~O_Query_Search_Form() override;

  // The grid mirrors its columns in the other language: the filter fields follow them.
  void Language(T_Language language) override;
  using O_MedForm::Language;

  // The grid given, else the form's paged search grid (the first among its components). A form
  // with neither is a design fault: each time the grid is asked for, a box says so and the answer is
  // null (every caller then does nothing).
  I_Search_Grid* Search_grid() const;
  void Search_grid(I_Search_Grid* grid) { f_grid = grid; }
  O_Query_Search_Grid* Query_Grid() const;
  // The toolbar's search field text and the per-column filter texts (by column id).
  std::string Search_Text;
  std::map<std::string, std::string> Column_Filters;
  // F5: clears an active text filter, else sets the joined conditions as the grid's only extra
  // condition; then the grid loads its data.
  T_Result Filter_By_Text();
  // The search field's change: the page starts at the first record whose search column begins with
  // the text; a text that finds nothing is put back to the last one that found a record.
  void Incremental_Search();
  // Binds the search field to the dictionary of the id (empty: none): typing then searches by the
  // dictionary's format (the significant head of a code), on Oracle the field takes upper case
  // (its search compares upper-cased texts), and the field starts empty without searching.
  void set_search_edit_dict(std::string_view search_edit_dict);
  const std::string& search_edit_dict() const { return f_search_edit_dict; }
  // The session's dictionary of that id; null when there is none.
  O_Dict* Search_Edit_Dict() const;
  // F10 ("SYS_BTN_FILTER"): the extra column filter dialog, made the first time, in the form's
  // language; accepted, its conditions become the grid's extra condition and the grid loads again.
  T_Result Show_Column_Filter();
  TQ_Extra_Col_Filter* Column_Filter_Dialog() const;

  // ---- the opener
  T_Search_Parent_Type Parent_Type = T_Search_Parent_Type::spNon;
  O_CustomControl* Parent_Control = nullptr;
  o_preForm* Parent_Form = nullptr;
  // The fields of the chosen row.
  O_Flds Selected_Flds;
  // The opener's filter record (the search SQL may refer to its values).
  O_Flds Control_Filter_Flds;
  // "source field;target column;..." pairs a column search copies into the opener's grid rows.
  std::string Retrieve_Ctrls;

  // Chooses the marked rows (the current one when none is marked) for the opener; the form closes
  // unless the opener refused every row. "0" on an empty grid.
  T_Logic Choose_Element();
  T_Logic Choose_To_Control();
  T_Logic Choose_To_Column();
  // The field of a chosen row that holds its code (the row-key column's, else the dictionary's key
  // field, else the opener's field, else the first column's); null when the row holds none of them.
  const O_Fld* Chosen_Key_Fld(const O_Flds& row) const;
  // Whether the form was closed by a choice.
  bool Chosen() const { return f_chosen; }

  // One filter field per shown column of the paged grid, over its header, when "1" (made when the
  // form is activated); F5 searches each non-empty one in its column.
  T_Logic create_search_ctrls() const { return f_create_search_ctrls; }
  void create_search_ctrls(T_Logic on) { f_create_search_ctrls = on; }
  // The filter field of a column, made by the column's type: a number field with the column's
  // decimals, a date field, a check box, any other an edit. Null when there is none.
  platform::WinControl* Search_Field(std::string_view col_id) const;
  // The edit box of a column's filter field (a check box has none); null when there is none.
  platform::Edit* Search_Ctrl(std::string_view col_id) const;
  // What a column's filter field asks for, as its condition compares it: a number or a date as
  // stored, a ticked check box "1" (unticked asks for nothing), a code through its format's search
  // conversion; empty for nothing.
  std::string Search_Field_Text(std::string_view col_id) const;
  // Places the filter fields over their columns (hidden with a hidden column).
  void adjust_Search_grid_ctrls();

  // A container of a descendant form: for a data control placed directly in it, Up and Down keep
  // their ordinary meaning instead of moving the grid a row.
  platform::WinControl* Choose_Index() const { return f_choose_index.get(); }
  void Choose_Index(platform::WinControl* container) { f_choose_index = container; }

  T_Result Activate_Form() override;
  void key_down(std::uint16_t& key, platform::ShiftState shift) override;
  void dialog_key(std::uint16_t& key, platform::ShiftState shift) override;

 protected:
  void Set_Form_Defaults() override;
  // The grid's table: the form's master table, else the opener's master table, else its table.
  void Prepare_Grid_Table();
  // Once the form is active, a resize gives the paged grid as many rows as the form's height holds.
  void bounds_changed() override;

 private:
  I_Search_Grid* f_grid = nullptr;
  mutable std::unique_ptr<I_Search_Grid> f_paged;  // the adapter over the paged grid
  void Make_Search_Ctrls();
  // Up or Down that belongs to the active control (one placed directly in `Choose_Index`).
  bool Keeps_Up_Down(std::uint16_t key) const;
  platform::ComponentRef<platform::WinControl> f_choose_index;
  std::vector<std::pair<std::string, platform::WinControl*>> f_search_ctrls;
  T_Logic f_create_search_ctrls = LOGIC_FALSE;
  std::string f_last_found;
  std::string f_search_edit_dict;
  bool f_chosen = false;
  bool f_in_search = false;
  // Owned by the form as a component (freed with it, or before it by whoever frees every form).
  platform::ComponentRef<TQ_Extra_Col_Filter> f_col_filter;
};

// The default search of a dictionary entry: code, Arabic and Latin names, date, detail flag and level
// columns of the entry's table, those the entry lacks hidden.
class TO_Default_Search : public O_Query_Search_Form {
 public:
  explicit TO_Default_Search(platform::Component* owner);
  void Bind_Dictionary(O_Dict& dict, std::string_view session_id);
};

// The form the id names when it is a search form (made and completed); otherwise nil (a form of
// another kind that the id made is freed).
O_Query_Search_Form* Create_Search_Form_By_Id(std::string_view search_form_id);
// Nil for a nil dictionary.
O_Query_Search_Form* Create_Default_Search_Form(O_Dict* dict, std::string_view session_id);

// Chooses, prepares and shows the search form for a control's request; Err_No_Search when none.
T_Result Open_Query_Search_Form(T_Search_Request& request);
// Opens a form by its id as a modal look-up seeded with the code (the last key control takes it),
// with the permissions the user is granted on the form (none to begin with) and the form parameter:
// 0, and for a data form with a key control the code of the record the user ended on (a cancelled
// look-up leaves the code); -1123 ("Form is not exist") for an empty id or one no form class answers,
// the permissions' refusal (shown) when the user is granted nothing.
T_Result Fire_Form_Modal(std::string_view session_id, T_Language language, std::string_view owner_module_id,
                         std::string_view module_id, std::string_view comp_id, std::string_view form_id,
                         std::string_view dict_id, std::string_view form_param, std::string& code);
// The definition form of the request through Fire_Form_Modal; 0 and the code chosen in the request
// when there is one.
T_Result Open_Definition_Form_Lookup(T_Definition_Form_Request& request);
// The search services of the controls (search form, definition form look-up) and the code edit of
// declared forms; the program's start-up installs them with its other services.
void Install_Search_Form_Services();
void Remove_Search_Form_Services();

}  // namespace zyl
