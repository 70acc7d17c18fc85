/*
 * Runs the pop-up search from which a user picks a record for a control, for a grid column or for
 * no caller at all. Open_Query_Search_Form chooses and makes a form, hands it the caller's table,
 * filters and events, shows it modally and then frees it. Inside the form, typed text and filter
 * fields become SQL conditions with bound values in the grid's extra filter, and a reload applies
 * them. Choose_Element copies the marked rows back to the caller and sets the flag the opener
 * reads after the form has closed. Session, language and table have to reach the grid before its
 * first load, so the opener sets them before showing the form and Activate_Form passes them on
 * before loading. The last part opens definition forms for a code and registers these entry points
 * with the controls.
 */
#include "forms/search_form.h"

#include "forms/dict_search_forms.h"
#include "forms/tree_search.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "controls/data_control.h"
#include "controls/date_edit.h"
#include "controls/num_edit.h"
#include "controls/pre_edit.h"
#include "controls/dict_edit.h"
#include "controls/form_services.h"
#include "controls/search_lookup.h"
#include "database/table_registry.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/perms.h"
#include "forms/column_filter.h"
#include "forms/data_form.h"
#include "forms/form_decl.h"
#include "forms/form_registry.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/globals.h"
#include "foundation/message_box.h"
#include "foundation/numbers.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "grids/column.h"
#include "grids/search_grid.h"
#include "platform/ui/application.h"
#include "platform/ui/edits.h"
#include "platform/ui/lists.h"
#include "platform/ui/form.h"

namespace zyl {

// Column names and table letters are joined into the SQL text and cannot be bound like values, so
// they have to pass this test first. An empty name fails, and so does a dotted one such as A.CODE,
// which is why the letter and the field are tested separately and joined afterwards.
bool Plain_Sql_Name(std::string_view name) {
  if (name.empty()) return false;
  // std::isalnum is undefined for negative values, and a plain char may be negative for non-ASCII
  // bytes, hence the cast.
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

// Makes a "contains" pattern in which the user's own wildcards count as ordinary characters: 5%_a
// becomes %5!%!_a%. The escape sign itself is doubled by the same rule, so a!b becomes %a!!b%. The
// pattern only works next to an ESCAPE '!' clause, which Search_Condition adds; change the sign in
// both places or in neither.
std::string Search_Like_Pattern(std::string_view text) {
  std::string out = "%";
  for (char c : text) {
    if (c == '!' || c == '%' || c == '_') out += '!';
    out += c;
  }
  return out + "%";
}

// Returns an empty string when there is nothing to search for or the column cannot be named in
// SQL, and callers read that as "no condition". The blank test trims the text but the pattern does
// not, so spaces typed around a word are part of what is looked for. With no letter, field id_name
// and Oracle the result is (UPPER(A.ID_NAME) Like UPPER(slot) ESCAPE '!').
std::string Search_Condition(const T_Search_Column& column, T_Language language, std::string_view text,
                             bool oracle, T_Bound_Values& bound) {
  if (Trim_Text(text).empty()) return {};
  const std::string name = Upper_Text(language == T_Language::ARABIC ? column.AFld_Name : column.LFld_Name);
  if (!Plain_Sql_Name(name)) return {};
  const std::string letter = column.Letter.empty() ? std::string("A") : Upper_Text(column.Letter);
  if (!Plain_Sql_Name(letter)) return {};
  const std::string field = letter + "." + name;
  // The value is bound only after the last early return, so a rejected column leaves no value
  // behind in bound without a slot in the SQL.
  const std::string slot = Bind_Slot(bound, platform::Value(Search_Like_Pattern(text)));
  // Both sides are upper-cased on Oracle, which makes the match ignore case there; elsewhere case
  // is left to the database's own comparison rules.
  if (oracle) return "(UPPER(" + field + ") Like UPPER(" + slot + ") ESCAPE '!')";
  return "(" + field + " Like " + slot + " ESCAPE '!')";
}

namespace {

// The paged search grid as the search form's grid: its visible columns, the column searched in,
// the text filter's lines with the values their slots stand for, and its loading.
class T_Paged_Search_Grid final : public I_Search_Grid {
 public:
  explicit T_Paged_Search_Grid(O_Query_Search_Grid& grid) : g_(grid) {}
  // Hidden columns are listed too, only flagged, so that positions in this list equal positions in
  // the grid's column list. Search_Col returns such a position and Filter_By_Text uses it as an
  // index here; leaving columns out would make it point at the wrong one.
  std::vector<T_Search_Column> Search_Columns() const override {
    std::vector<T_Search_Column> out;
    // The grid reads its table under the alias A; a column read from another table of the
    // statement (a user column) keeps that table's letter.
    for (O_Column* c : g_.Cols().Items())
      out.push_back({.Id = c->ID(),
                     .AFld_Name = c->Fld_Name_Arab(),
                     .LFld_Name = c->Fld_Name_Latin(),
                     .Letter = c->F_Table_Letter,
                     .Hidden = c->Hidden() || c->Counter() == '1',
                     .ACaption = c->Caption().AText(),
                     .LCaption = c->Caption().LText()});
    return out;
  }
  int Search_Col() const override {
    O_Column* want = Search_Column(g_);
    const auto& cols = g_.Cols().Items();
    for (std::size_t i = 0; i < cols.size(); ++i)
      if (cols[i] == want) return static_cast<int>(i);
    return -1;
  }
  // This and Extra_Bound hand out the grid's own members, so a write changes the grid's filter
  // directly. The SQL lines and the values behind their slots belong together and have to be
  // replaced or cleared as a pair.
  T_Strings& Extra_SQL() override { return g_.SQL_Where_Extra; }
  T_Bound_Values& Extra_Bound() override { return g_.SQL_Where_Extra_Bound; }
  T_Result Load_Data() override {
    g_.Load_Data();
    return g_.Last_Result();
  }
  // The column sorted by last, else the row-key column, else the first shown column with a field.
  static O_Column* Search_Column(O_Query_Search_Grid& g) {
    if (O_Column* c = g.Search_Col()) return c;
    // A hidden key column is passed over, since the user could not see what the search is running
    // on.
    if (O_Column* c = g.key_col(); c != nullptr && !c->Hidden()) return c;
    for (O_Column* c : g.Cols().Items())
      if (!c->Hidden() && c->Counter() != '1' && !Trim_Text(c->Fld_Name()).empty()) return c;
    return nullptr;
  }

 private:
  // Held by reference and not owned: the grid is a component of the form and has to stay alive as
  // long as this adapter is used.
  O_Query_Search_Grid& g_;
};

// The condition of a per-column filter field whose column holds numbers or flags: the value typed (or
// the ticked box) compared as the column stores it, not as text: a number within half a unit of the
// column's last decimal of the one typed (so 12.5 finds 12.5 whatever text the engine makes of a stored
// number, and not 125), a flag equal to "1". Empty for a text or date column (its text condition
// applies) and for a column without a usable field name.
std::optional<std::string> Typed_Field_Condition(const T_Search_Column& column, const O_Column& col,
                                                 T_Language language, std::string_view text,
                                                 T_Bound_Values& bound) {
  const T_Data_Type type = col.Data_Type();
  // The two kinds of "nothing" differ. nullopt tells the caller to fall back to the text
  // condition, while an empty string means the column was dealt with here and adds no condition.
  if (type != T_Data_Type::IS_NUMBER && type != T_Data_Type::IS_LOGIC) return std::nullopt;
  if (Trim_Text(text).empty()) return std::string();
  const std::string name = Upper_Text(language == T_Language::ARABIC ? column.AFld_Name : column.LFld_Name);
  const std::string letter = column.Letter.empty() ? std::string("A") : Upper_Text(column.Letter);
  if (!Plain_Sql_Name(name) || !Plain_Sql_Name(letter)) return std::string();
  const std::string field = letter + "." + name;
  if (type == T_Data_Type::IS_LOGIC) return "(" + field + " = " + Bind_Slot(bound, platform::Value("1")) + ")";
  const long double value = Str2Num(Trim_Text(text));
  // With 2 decimals half is 0.005, so typing 12.5 asks for values from 12.495 up to but not
  // including 12.505. With 0 decimals, 12 covers 11.5 up to 12.5. A negative decimal count is
  // treated as 0.
  const long double half = 0.5L * std::pow(10.0L, -static_cast<long double>(std::max(col.Decimals(), 0)));
  return "(" + field + " >= " + Bind_Slot(bound, platform::Value(value - half)) + " And " + field + " < " +
         Bind_Slot(bound, platform::Value(value + half)) + ")";
}

O_Column* Column_Of(O_CustomControl* c) {
  return dynamic_cast<O_Column*>(c);
}

// The engine's form a control serves: the form that holds it, or, for a code box on a plain dialog
// that such a form owns (the template form's), that form.
O_Form_Services* Serving_Form(const platform::Control* control) {
  if (O_Form_Services* form = Get_Parent_Abs_Form(control)) return form;
  // A plain dialog offers no form services itself, so its owner is asked. The result is null when
  // there is no dialog or its owner is not a form of the engine, and callers have to test for
  // that.
  platform::Form* dialog = Get_Control_Form(control);
  return dialog != nullptr ? Form_Services_Of(dynamic_cast<platform::Form*>(dialog->owner())) : nullptr;
}

// The control a column's form questions go through: the grid that holds it.
platform::Control* Form_Anchor(O_CustomControl& c) {
  if (O_Column* column = Column_Of(&c); column != nullptr && column->Parent_Grid() != nullptr)
    return column->Parent_Grid();
  return &c;
}

}  // namespace

O_Query_Search_Form::O_Query_Search_Form(platform::Component* owner)
    : O_MedForm(owner, T_Access_Type::READ_WRITE_ACCESS) {
  form_data().Form_Type = T_Form_Type::ftSearch_Form;
  f_no_ctrl_attr = true;
  f_no_form_security = true;
  auto* bar = new O_SForm_ToolBar(this);
  Set_ToolBar(bar);
  if (O_Bar_Edit* edit = bar->Search_Edit())
    edit->OnChange = [this, edit](platform::Component&) {
      // The form also writes into this field itself, to empty it or to put back the last text
      // found. The flag is up during those writes, so they neither overwrite Search_Text nor start
      // another search.
      if (f_in_search) return;
      Search_Text = edit->text();
      Incremental_Search();
    };
}

O_Query_Search_Form::~O_Query_Search_Form() = default;

void O_Query_Search_Form::Set_Form_Defaults() {
  O_MedForm::Set_Form_Defaults();
  Assign_Btn_Event("SYS_BTN_FILTER_SEARCH", [this](platform::Component&) { Filter_By_Text(); });
  Assign_Btn_Event("SYS_BTN_FILTER", [this](platform::Component&) { Show_Column_Filter(); });
  Assign_Btn_Event("SYS_BTN_CANCEL", [this](platform::Component&) { close(); });
  Assign_Btn_Event("SYS_BTN_CHOOSE", [this](platform::Component&) { Choose_Element(); });
  Assign_Btn_Event("SYS_BTN_MARK", [this](platform::Component&) {
    // A control takes a single record, so marking several rows means nothing for it. Activate_Form
    // switches the button off for the same case.
    if (Parent_Type == T_Search_Parent_Type::spControl) return;
    if (O_Query_Search_Grid* g = Query_Grid()) g->Mark_Current_Row();
  });
  // Builds one handler for each movement button. The grid is looked up at the click rather than
  // now, so the handlers do not depend on a grid existing when the defaults are set.
  auto move = [this](T_Key_Action a) {
    return [this, a](platform::Component&) {
      if (O_Query_Search_Grid* g = Query_Grid())
        g->Do_Key_Action(a, true);
      else
        Search_grid();  // says the form has no grid
    };
  };
  Assign_Btn_Event("SYS_BTN_FIRST", move(T_Key_Action::kaTOP));
  Assign_Btn_Event("SYS_BTN_PREV", move(T_Key_Action::kaUP));
  Assign_Btn_Event("SYS_BTN_NEXT", move(T_Key_Action::kaDOWN));
  Assign_Btn_Event("SYS_BTN_LAST", move(T_Key_Action::kaBottom));
}

namespace {
constexpr const char* kNo_Search_Grid = "ERROR .... FORM MUST HAS SEARCH GRID....";
}  // namespace

// Looks through the form's components on each call and takes the first paged grid, so no pointer
// can go stale. Callers have to allow for null; those that want the user told call Search_grid
// afterwards.
O_Query_Search_Grid* O_Query_Search_Form::Query_Grid() const {
  for (int i = 0; i < component_count(); ++i)
    if (auto* g = dynamic_cast<O_Query_Search_Grid*>(component(i))) return g;
  return nullptr;
}

I_Search_Grid* O_Query_Search_Form::Search_grid() const {
  // A grid set explicitly goes before the paged one found among the components.
  if (f_grid != nullptr) return f_grid;
  O_Query_Search_Grid* g = Query_Grid();
  if (g == nullptr) {
    // A search form designed without its grid: said every time, so the designer cannot miss it.
    Show_Msg(Language(), kNo_Search_Grid, kNo_Search_Grid);
    return nullptr;
  }
  // The adapter is made on first use and kept, so the pointer handed out stays the same from call
  // to call. It keeps referring to the grid found that first time.
  if (!f_paged) f_paged = std::make_unique<T_Paged_Search_Grid>(*g);
  return f_paged.get();
}

// Works as a switch. If an extra filter is on, this call only removes it and reloads; the next
// call builds a new one from what is typed. Show_Column_Filter writes to the same place, so a
// filter set by that dialog is removed here as well.
T_Result O_Query_Search_Form::Filter_By_Text() {
  I_Search_Grid* grid = Search_grid();
  if (!grid) return 0;
  if (!grid->Extra_SQL().empty()) {
    grid->Extra_SQL().clear();
    grid->Extra_Bound().clear();
    return grid->Load_Data();
  }
  const bool oracle = session_is_oracle(session_id());
  // The texts of the filter fields are copied over the stored filters, blank ones included, so a
  // field the user has emptied stops filtering. Stored filters for columns without a field are
  // left as they were.
  for (const auto& entry : f_search_ctrls) Column_Filters[entry.first] = Search_Field_Text(entry.first);
  T_Bound_Values bound;
  std::string joined;
  const auto columns = grid->Search_Columns();
  // Appends one condition to the joined text. Conditions are bracketed by their makers, so two of
  // them read "(...) and (...)"; all the calls share one bound list, which keeps slots and values
  // in step.
  auto add = [&](const T_Search_Column& c, std::string_view text) {
    const std::string cond = Search_Condition(c, Language(), text, oracle, bound);
    if (!cond.empty()) joined += (joined.empty() ? "" : " and ") + cond;
  };
  O_Query_Search_Grid* query_grid = Query_Grid();
  for (const T_Search_Column& c : columns) {
    if (c.Hidden) continue;
    auto it = Column_Filters.find(c.Id);
    if (it == Column_Filters.end()) continue;
    const O_Column* col = query_grid != nullptr ? query_grid->get_column_by_id(c.Id) : nullptr;
    // The typed comparison is used only for a column that has a field on this form. A stored
    // filter without a field goes the text way below, even on a number column.
    if (const auto typed = col != nullptr && Search_Field(c.Id) != nullptr
                               ? Typed_Field_Condition(c, *col, Language(), it->second, bound)
                               : std::nullopt) {
      if (!typed->empty()) joined += (joined.empty() ? "" : " and ") + *typed;
      continue;
    }
    add(c, it->second);
  }
  // The main search text is added for the current search column on top of that column's own field,
  // so the two narrow the result together. A position of -1, meaning no search column, adds
  // nothing.
  const int sc = grid->Search_Col();
  if (sc >= 0 && sc < static_cast<int>(columns.size())) add(columns[static_cast<std::size_t>(sc)], Search_Text);
  // With nothing typed the extra filter stays empty, as tested at the top, and the load below
  // brings the unfiltered rows.
  if (!joined.empty()) {
    grid->Extra_SQL() = {joined};
    grid->Extra_Bound() = std::move(bound);
  }
  return grid->Load_Data();
}

TQ_Extra_Col_Filter* O_Query_Search_Form::Column_Filter_Dialog() const { return f_col_filter.get(); }

T_Result O_Query_Search_Form::Show_Column_Filter() {
  I_Search_Grid* grid = Search_grid();
  // A hidden form cannot ask the user anything, so the dialog is skipped and the filter stays as
  // it is.
  if (!grid || in_hidden_state()) return 0;
  // The dialog is made once and used again while it exists, with the columns as they were at its
  // first opening. Its language is set again each time, because the form's may have changed
  // meanwhile.
  if (!f_col_filter) f_col_filter = new TQ_Extra_Col_Filter(this, grid->Search_Columns(), Language());
  f_col_filter->Language(Language());
  // Leaving the dialog in any way but OK keeps the present filter and does not reload.
  if (f_col_filter->show_modal() != platform::mrOk) return 0;
  T_Bound_Values bound;
  const std::string sql = f_col_filter->Condition_SQL(Language(), session_is_oracle(session_id()), bound);
  // The dialog's condition replaces the extra filter, including one made by Filter_By_Text, and is
  // not added to it. An empty condition clears the filter and the load then shows the unfiltered
  // rows.
  grid->Extra_SQL() = sql.empty() ? T_Strings{} : T_Strings{sql};
  grid->Extra_Bound() = std::move(bound);
  return grid->Load_Data();
}

// Null when no dictionary id is set, in which case Incremental_Search uses the typed text as it
// stands.
O_Dict* O_Query_Search_Form::Search_Edit_Dict() const {
  if (Trim_Text(f_search_edit_dict).empty()) return nullptr;
  return get_session_dict(session_id(), f_search_edit_dict);
}

void O_Query_Search_Form::set_search_edit_dict(std::string_view search_edit_dict) {
  // The id is kept and its dictionary looked up when typing: the session's dictionaries outlive
  // nothing the form could hold a pointer to.
  f_search_edit_dict = Trim_Text(search_edit_dict);
  auto* bar = dynamic_cast<O_SForm_ToolBar*>(Panel());
  O_Bar_Edit* field = bar != nullptr ? bar->Search_Edit() : nullptr;
  if (field == nullptr) return;
  // On Oracle the field turns what is typed into capitals; on other databases it is left as typed.
  if (platform::Edit* edit = field->Edit_Ctrl())
    edit->set_char_case(session_is_oracle(session_id()) ? platform::EditCharCase::ecUpperCase
                                                        : platform::EditCharCase::ecNormal);
  // Emptied without searching: the change event stays out of it.
  f_in_search = true;
  field->set_text("");
  f_in_search = false;
  // The last text found is forgotten along with the current one. Otherwise a first search that
  // finds nothing would bring back a text typed under the previous dictionary.
  Search_Text.clear();
  f_last_found.clear();
}

// Runs on each change of the search text and moves the grid to a matching record without filtering
// any rows out. If 12 finds a record and 12X does not, the field goes back to 12, so it does not
// keep a text that led nowhere.
void O_Query_Search_Form::Incremental_Search() {
  if (get_session_params(session_id()).Ignore_Incremental_Search() == LOGIC_TRUE) return;
  O_Query_Search_Grid* g = Query_Grid();
  if (g == nullptr) {
    Search_grid();  // says the form has no grid
    return;
  }
  // Blank text moves nothing and leaves the last text found unchanged, so deleting the text does
  // not send the grid back to its start.
  if (Trim_Text(Search_Text).empty()) return;
  O_Column* column = T_Paged_Search_Grid::Search_Column(*g);
  if (column == nullptr) return;
  // A field bound to a dictionary searches by the significant head of the code typed.
  O_Dict* dict = Search_Edit_Dict();
  const std::string text = dict != nullptr ? dict->Format.Get_Search_Net_Text(Search_Text) : Search_Text;
  // The grid is searched with the dictionary's form of the text, but what is remembered is the
  // text as typed, because that is what goes back into the field after a miss.
  if (g->Move2Search_Flds(*column, text) == '1') {
    f_last_found = Search_Text;
  } else if (auto* bar = dynamic_cast<O_SForm_ToolBar*>(Panel()); bar && bar->Search_Edit()) {
    // Nothing begins with the text: the last text that found a record comes back.
    f_in_search = true;
    bar->Search_Edit()->set_text(f_last_found);
    f_in_search = false;
    Search_Text = f_last_found;
  }
  g->invalidate();
}

// The table comes from the form itself, else from the calling control: its master table first,
// then its own. If none is known the grid keeps the table it has. The columns get the session as
// well as the grid.
void O_Query_Search_Form::Prepare_Grid_Table() {
  O_Query_Search_Grid* g = Query_Grid();
  if (g == nullptr) return;
  O_Table_Info* table = Master_Table_Info();
  if (table == nullptr && Parent_Control != nullptr)
    table = Parent_Control->Master_Table_Info() ? Parent_Control->Master_Table_Info() : Parent_Control->Table_Info();
  if (table != nullptr) g->Table_Info(table);
  g->session_id_external(session_id());
  for (O_Column* c : g->Cols().Items()) c->session_id_external(session_id());
  g->Language(Language());
}

T_Result O_Query_Search_Form::Activate_Form() {
  Set_Button_Status("SYS_BTN_MARK", Parent_Type == T_Search_Parent_Type::spControl ? LOGIC_FALSE : LOGIC_TRUE);
  const T_Result r = O_MedForm::Activate_Form();
  // The grid needs its table, session and language before the load on the next line, so these two
  // steps cannot change places.
  Prepare_Grid_Table();
  if (I_Search_Grid* grid = Search_grid()) grid->Load_Data();
  if (f_create_search_ctrls == LOGIC_TRUE) Make_Search_Ctrls();
  if (O_Query_Search_Grid* g = Query_Grid()) {
    // A double click on a row chooses it, as Enter does.
    if (!g->On_Row_DblClick)
      g->On_Row_DblClick = [this](int row, O_Custom_Grid& grid, T_Logic&) {
        // Choose_Element works on the current row when nothing is marked, so the grid has to move
        // to the clicked row first or another record could be chosen.
        if (row != grid.Current_Row()) grid.Go_To_Location(0, row);
        Choose_Element();
      };
    // Focus goes to the grid only if no control has it yet; a field that is already active keeps
    // it.
    if (platform::WinControl* a = active_control(); a == nullptr || a == this) focus_control(g, true);
  }
  return r;
}

void O_Query_Search_Form::bounds_changed() {
  O_MedForm::bounds_changed();
  // Size changes before the form is active are not passed on; from then on the grid gets as many
  // rows as the new client height holds.
  if (Form_Active() != LOGIC_TRUE) return;
  if (O_Query_Search_Grid* g = Query_Grid()) g->Extend_Grid_From_Bottom(g->Rows_For_Form_Height(client_height()));
}

void O_Query_Search_Form::Language(T_Language language) {
  O_MedForm::Language(language);
  const auto mode = right2left() ? platform::BiDiMode::bdRightToLeft : platform::BiDiMode::bdLeftToRight;
  for (const auto& [id, field] : f_search_ctrls)
    if (auto* edit = dynamic_cast<platform::Edit*>(field)) edit->set_bidi_mode(mode);
  // A change of reading direction mirrors the column positions, so the filter fields have to be
  // placed over their columns again.
  adjust_Search_grid_ctrls();
}

// Keys are tried in a fixed order: Enter, F5, F10, movement keys, Ctrl with a digit, then the base
// form. A key used here is set to 0 so that nothing further down acts on it again. Except for the
// digits, the shortcuts need all modifiers up, so Shift+Enter, for instance, goes to the base
// form.
void O_Query_Search_Form::key_down(std::uint16_t& key, platform::ShiftState shift) {
  namespace vk = platform::vk;
  const platform::ShiftState held = shift.keys();
  O_Query_Search_Grid* g = Query_Grid();
  if (held.empty() && key == vk::kReturn) {
    key = 0;
    Choose_Element();
    return;
  }
  // F5 filters from wherever the focus is (the search text, a column's field, the grid).
  if (held.empty() && key == vk::f(5)) {
    key = 0;
    Filter_By_Text();
    return;
  }
  if (held.empty() && key == vk::f(10)) {
    key = 0;
    Show_Column_Filter();
    return;
  }
  if (held.empty()) {
    T_Key_Action a = T_Key_Action::kaNon;
    switch (key) {
      case vk::kUp:
      case vk::kDown:
        // While a control in the f_choose_index box has the focus, the arrows are left to it and
        // end up with the base form below.
        if (Keeps_Up_Down(key)) break;
        a = key == vk::kUp ? T_Key_Action::kaUP : T_Key_Action::kaDOWN;
        break;
      case vk::kPrior: a = T_Key_Action::kaPGUP; break;
      case vk::kNext: a = T_Key_Action::kaPGDN; break;
      case vk::kHome: a = T_Key_Action::kaTOP; break;
      case vk::kEnd: a = T_Key_Action::kaBottom; break;
      case vk::kSpace:
        // Space in the search text is typing; on the grid it marks the row (not for a control's search).
        if (g == nullptr || active_control() != g || Parent_Type == T_Search_Parent_Type::spControl) break;
        a = T_Key_Action::kaMarkRow;
        break;
      default: break;
    }
    if (a != T_Key_Action::kaNon) {
      key = 0;
      if (g != nullptr)
        g->Do_Key_Action(a, true);
      else
        Search_grid();  // says the form has no grid
      return;
    }
  }
  // Ctrl+1 .. Ctrl+9 sort by that column.
  if (g != nullptr && held == platform::ShiftState(platform::Shift::ssCtrl) && key >= '1' && key <= '9') {
    const int n = key - '0';
    int seen = 0;
    for (O_Column* c : g->Cols().Items()) {
      // Only the columns the user sees are counted: if the second column is hidden, Ctrl+2 sorts
      // by the third. A digit beyond the last shown column sorts nothing, yet the key is still
      // used up.
      if (c->Hidden() || c->Counter() == '1') continue;
      if (++seen == n) {
        g->Choose_Column(*c);
        break;
      }
    }
    key = 0;
    return;
  }
  O_MedForm::key_down(key, shift);
}

// Rebuilds the filter fields from the grid's present columns, so it can be called again after the
// columns change. The field kind follows the column's data type: number and date controls, a check
// box for flags, a plain edit for the rest. Search_Field_Text and Typed_Field_Condition depend on
// that choice when they read and compare the value.
void O_Query_Search_Form::Make_Search_Ctrls() {
  O_Query_Search_Grid* g = Query_Grid();
  // The old fields are components of the form and would otherwise remain on it until it is
  // destroyed, so they are deleted before the list is emptied.
  for (auto& [id, field] : f_search_ctrls) delete field;
  f_search_ctrls.clear();
  if (g == nullptr) return;
  for (O_Column* c : g->Cols().Items()) {
    // Hidden columns, counter columns and columns without a field name have nothing to filter by,
    // so they get no filter field.
    if (c->Hidden() || c->Counter() == '1' || Trim_Text(c->Fld_Name()).empty()) continue;
    platform::WinControl* field = nullptr;
    const T_Data_Type type = c->Data_Type();
    if (type == T_Data_Type::IS_NUMBER || type == T_Data_Type::IS_DATE) {
      // The controls' own number and date fields, without a caption part: what is typed is read
      // as the column stores it.
      O_PreEDIT* edit = type == T_Data_Type::IS_NUMBER ? static_cast<O_PreEDIT*>(new O_Num_EDIT(this))
                                                       : static_cast<O_PreEDIT*>(new O_Date_EDIT(this));
      edit->set_name("SF_" + c->ID());
      edit->set_parent(this);
      edit->Put_Caption_Width(0);
      if (type == T_Data_Type::IS_NUMBER) edit->Decimals(c->Decimals());
      edit->Language(Language());
      field = edit;
    } else if (type == T_Data_Type::IS_LOGIC) {
      auto* check = new platform::CheckBox(this);
      check->set_parent(this);
      field = check;
    } else {
      auto* edit = new platform::Edit(this);
      edit->set_parent(this);
      edit->set_bidi_mode(right2left() ? platform::BiDiMode::bdRightToLeft : platform::BiDiMode::bdLeftToRight);
      field = edit;
    }
    field->set_tab_stop(true);
    // The column's id is stored, not a pointer to it. Each later use looks the column up again and
    // copes with one that is gone.
    f_search_ctrls.emplace_back(c->ID(), field);
  }
  adjust_Search_grid_ctrls();
}

// Ids are compared without regard to case. Null means the column has no filter field, which
// Filter_By_Text also uses to decide between a typed and a text condition.
platform::WinControl* O_Query_Search_Form::Search_Field(std::string_view col_id) const {
  for (const auto& [id, field] : f_search_ctrls)
    if (Upper_Text(id) == Upper_Text(col_id)) return field;
  return nullptr;
}

// Gives the edit box inside the field: the field itself if it is a plain edit, or the inner edit
// of a number or date control. A check box has none, so the answer is null.
platform::Edit* O_Query_Search_Form::Search_Ctrl(std::string_view col_id) const {
  platform::WinControl* field = Search_Field(col_id);
  if (auto* edit = dynamic_cast<platform::Edit*>(field)) return edit;
  if (auto* data = dynamic_cast<O_Control*>(field)) return dynamic_cast<platform::Edit*>(data->Edit_Ctrl());
  return nullptr;
}

// Gives the text the filter should use, and a blank one means no condition. An unticked box
// therefore does not ask for rows without the flag; it leaves the column unfiltered.
std::string O_Query_Search_Form::Search_Field_Text(std::string_view col_id) const {
  platform::WinControl* field = Search_Field(col_id);
  if (field == nullptr) return {};
  if (auto* check = dynamic_cast<platform::CheckBox*>(field)) return check->checked() ? "1" : "";
  if (auto* data = dynamic_cast<O_Control*>(field)) {
    // The control takes over what is on the screen before its value is read, so text the user is
    // still editing counts when F5 is pressed.
    data->Screen2Buffer();
    return data->Empty_Data() == LOGIC_TRUE ? std::string() : Trim_Text(data->AsText());
  }
  const std::string text = field->text();
  O_Query_Search_Grid* g = Query_Grid();
  O_Column* c = g != nullptr ? g->get_column_by_id(col_id) : nullptr;
  const O_Dict* dict = c != nullptr ? c->Dictionary() : nullptr;
  // For a column with a dictionary the code typed is changed to the form the dictionary searches
  // by, as Incremental_Search does. Blank text is returned unchanged.
  return dict != nullptr && !Trim_Text(text).empty() ? dict->Format.Get_Search_Net_Text(text) : text;
}

void O_Query_Search_Form::adjust_Search_grid_ctrls() {
  O_Query_Search_Grid* g = Query_Grid();
  if (g == nullptr) return;
  for (const auto& [id, field] : f_search_ctrls) {
    O_Column* c = g->get_column_by_id(id);
    // A field follows its column: when the column is gone, hidden or has no width, the field is
    // hidden but kept, and it can reappear later.
    const bool shown = c != nullptr && !c->Hidden() && c->Width > 0;
    field->set_visible(shown);
    if (!shown) continue;
    // Column lefts are the grid's client positions, already mirrored for a right-to-left grid.
    field->set_bounds(g->left() + c->Left + 1, g->top() - 22, c->Width, 20);
  }
}

void O_Query_Search_Form::dialog_key(std::uint16_t& key, platform::ShiftState shift) {
  // Up, Down and Enter move in and choose from the grid wherever the focus is (the search text, a
  // filter field), not through the form's controls.
  namespace vk = platform::vk;
  // Keeps_Up_Down is false for Enter, so Enter always takes this way, while Up and Down go to the
  // base form when the active control needs them.
  if (shift.keys().empty() && (key == vk::kUp || key == vk::kDown || key == vk::kReturn) && !Keeps_Up_Down(key)) {
    key_down(key, shift);
    return;
  }
  O_MedForm::dialog_key(key, shift);
}

// True only for Up and Down, and only while the focused control sits directly in the
// f_choose_index box. Both key_down and dialog_key ask here, so the two agree on who gets the
// arrows.
bool O_Query_Search_Form::Keeps_Up_Down(std::uint16_t key) const {
  namespace vk = platform::vk;
  if (key != vk::kUp && key != vk::kDown) return false;
  platform::WinControl* box = f_choose_index.get();
  if (box == nullptr) return false;
  auto* active = dynamic_cast<O_Control*>(active_control());
  return active != nullptr && active->parent() == box;
}

// Finds the field of a chosen record that holds the code to give back. The key column is the
// grid's own, else the one named by Row_Key_Col_Id, else one showing the calling dictionary's code
// field, else the first column with a field. Null means the record has no usable key, and callers
// then pass nothing on.
const O_Fld* O_Query_Search_Form::Chosen_Key_Fld(const O_Flds& row) const {
  O_Query_Search_Grid* g = Query_Grid();
  if (g == nullptr) return nullptr;
  O_Column* key = g->key_col();
  if (key == nullptr && !Trim_Text(g->Row_Key_Col_Id).empty()) key = g->get_column_by_id(g->Row_Key_Col_Id);
  O_Dict* dict = Parent_Control != nullptr ? Parent_Control->Dictionary() : nullptr;
  if (key == nullptr && dict != nullptr)
    for (O_Column* c : g->Cols().Items())
      if (Upper_Text(c->Fld_Name()) == Upper_Text(dict->AFld_Name())) key = c;
  O_Column* first = nullptr;
  for (O_Column* c : g->Cols().Items())
    if (c->Counter() != '1' && !Trim_Text(c->Fld_Name()).empty()) {
      first = c;
      break;
    }
  if (key == nullptr) key = first;
  // The names are tried in order of preference: key column, dictionary code, the caller's own
  // field, first column. The first one the record really contains wins, so a key column whose
  // field is absent from the record does not end the search.
  std::vector<std::string> names;
  if (key != nullptr) names.push_back(key->Fld_Name());
  if (dict != nullptr) names.push_back(dict->AFld_Name());
  if (Parent_Control != nullptr) names.push_back(Parent_Control->Fld_Name());
  if (first != nullptr) names.push_back(first->Fld_Name());
  for (const std::string& n : names)
    if (!Trim_Text(n).empty())
      if (const O_Fld* f = row.Fld_Is_Exist(Upper_Text(Trim_Text(n)))) return f;
  return nullptr;
}

// Hands the chosen rows to whoever called the search and closes the form if they were accepted.
// Enter, the choose button and a double click all end up here.
T_Logic O_Query_Search_Form::Choose_Element() {
  O_Query_Search_Grid* g = Query_Grid();
  if (g == nullptr) {
    Search_grid();  // says the form has no grid
    return LOGIC_FALSE;
  }
  if (g->Last_Visible_Record() == 0) return LOGIC_FALSE;
  // With nothing marked, the current row is marked, so the code below can work from the list of
  // marked records in both cases.
  if (g->Selected_List().empty()) g->Mark_Row(g->Current_Row());
  T_Logic answer = LOGIC_TRUE;
  switch (Parent_Type) {
    case T_Search_Parent_Type::spNon:
      Selected_Flds.clear_data();
      // Without a caller the record just stays in Selected_Flds, where the code that opened the
      // form can read it. Only the first marked row counts.
      if (!g->Selected_List().empty()) Selected_Flds.Assign(*g->Selected_List().front());
      break;
    case T_Search_Parent_Type::spControl:
      answer = Choose_To_Control();
      break;
    case T_Search_Parent_Type::spColumn:
      answer = Choose_To_Column();
      break;
  }
  // The marks go only after the records have been copied out of the selected list above.
  g->Clear_Marks();
  // When the target refused, the form stays open with freshly loaded rows so that the user can
  // choose another record.
  if (answer != LOGIC_TRUE) {
    g->Load_Data();
    return answer;
  }
  // Set before the form closes, because Open_Query_Search_Form reads it afterwards to tell a
  // choice from a cancelled search.
  f_chosen = true;
  if (modal())
    set_modal_result(platform::mrOk);
  else
    close();
  return answer;
}

// Passes the first marked record's key to the calling control. Each path returns LOGIC_TRUE, so
// the search closes even when the control's form does not take the code or the record has no key;
// the control then keeps its value.
T_Logic O_Query_Search_Form::Choose_To_Control() {
  O_Query_Search_Grid* g = Query_Grid();
  if (g == nullptr || g->Selected_List().empty()) return LOGIC_TRUE;
  Selected_Flds.clear_data();
  Selected_Flds.Assign(*g->Selected_List().front());
  auto* control = dynamic_cast<O_Control*>(Parent_Control);
  // Any form of the engine takes the code: a data form's field or a report's criterion.
  O_Form_Services* serving = control != nullptr ? Serving_Form(control) : nullptr;
  if (serving == nullptr || !serving->Is_PreForm() || control->DoPreValidate() != LOGIC_TRUE)
    return LOGIC_TRUE;
  const O_Fld* key = Chosen_Key_Fld(Selected_Flds);
  if (key == nullptr) return LOGIC_TRUE;
  control->AsText(key->AsText());
  // The event runs after the control has received the code, so its handler already sees the new
  // value.
  DoAfter_Select_Search(*control);
  control->F_Dont_Adjust_Ctrl_Value = LOGIC_TRUE;
  return LOGIC_TRUE;
}

// Fills the target grid from the current row downwards, one row for each marked record, adding
// rows when they run out. Each record goes through the target's cell checks, and only accepted
// ones use up a row.
T_Logic O_Query_Search_Form::Choose_To_Column() {
  O_Query_Search_Grid* g = Query_Grid();
  O_Column* column = Column_Of(Parent_Control);
  O_Custom_Grid* target = column != nullptr ? column->Parent_Grid() : nullptr;
  if (g == nullptr || target == nullptr || g->Selected_List().empty()) return LOGIC_TRUE;
  std::vector<std::pair<std::string, std::string>> pairs;
  {
    // Retrieve_Ctrls holds pairs of source field and target column id: "cname;NAME;city;CITY"
    // copies CNAME into column NAME and CITY into column CITY. A last item without a partner is
    // dropped.
    const T_Strings items = Split2List(Retrieve_Ctrls, ";");
    for (std::size_t i = 0; i + 1 < items.size(); i += 2)
      pairs.emplace_back(Upper_Text(Trim_Text(items[i])), Trim_Text(items[i + 1]));
  }
  const int current = std::max(1, target->Current_Row());
  int filled = 0;
  T_Logic last = LOGIC_TRUE;
  for (const auto& record : g->Selected_List()) {
    Selected_Flds.clear_data();
    Selected_Flds.Assign(*record);
    const O_Fld* key = Chosen_Key_Fld(Selected_Flds);
    if (key == nullptr) continue;
    // Only accepted records raise filled, so a refused one leaves its row to the next. From row 4
    // with three records of which the second is refused, the first goes to row 4 and the third to
    // row 5.
    const int row = current + filled;
    while (target->Row_Count() < row) target->Add_Empty_Row();
    for (const auto& [source, col_name] : pairs)
      if (const O_Fld* f = Selected_Flds.Fld_Is_Exist(source))
        if (O_Column* to = target->get_column_by_id(col_name)) to->Set_AsText(row, f->AsText());
    const std::string kept = column->Get_AsText(row);
    column->Set_AsText(row, key->AsText());
    // The former text is recorded as the cell's old value after the new text is written and before
    // the checks run, so they find both values in place.
    column->set_Old_Value_astext(row, kept);
    last = target->PreValid_Cell(column->ID(), row);
    // The second check runs only if the first one passed, and last holds the answer of whichever
    // ran last.
    if (last == LOGIC_TRUE) last = target->Valid_Cell(column->ID(), row);
    if (last != LOGIC_TRUE) {
      column->Set_AsText(row, kept);
      continue;
    }
    target->Set_Row_Changed(row, LOGIC_TRUE);
    if (column->After_Select_Search) column->After_Select_Search(*column, row);
    ++filled;
  }
  target->Paint_If_Needed();
  target->invalidate();
  // One accepted record is enough to close the search. With none accepted the last refusal is
  // returned and the form stays open; if no record had a key, last is still LOGIC_TRUE and the
  // form closes.
  return filled > 0 ? LOGIC_TRUE : last;
}

// ---------------------------------------------------------------------------------------------
// The default search

TO_Default_Search::TO_Default_Search(platform::Component* owner) : O_Query_Search_Form(owner) {
  set_name("O_DEFAULT_SEARCH");
  Confirm_Close(LOGIC_FALSE);
  Title().Assign("بحث", "Search");
  auto* g = new O_Query_Search_Grid(this);
  g->set_name("QUERY_SEARCH_GRID");
  g->set_parent(this);
  // Chosen_Key_Fld finds the code column by this id when the grid has no key column of its own, so
  // it has to match the first id in the table below.
  g->Row_Key_Col_Id = "ID_CODE";
  struct Col {
    const char* id;
    T_Control_Type kind;
    int width;
    const char* acaption;
    const char* lcaption;
    int order;
  };
  // The code column has no caption here because Bind_Dictionary gives it the dictionary's.
  // Bind_Dictionary also finds these columns by id and uses the results untested, so an id changed
  // here has to be changed there too.
  for (const Col& c : {Col{"ID_CODE", T_Control_Type::IS_EDIT, 110, "", "", 0},
                       Col{"ID_NAME", T_Control_Type::IS_TEXT_EDIT, 240, "الإســـــم/الوصف", "Name/Descr.", 1},
                       Col{"DATE_FLD", T_Control_Type::IS_DATE_EDIT, 94, "التاريخ", "Date", 2},
                       Col{"DETAILD", T_Control_Type::IS_TEXT_EDIT, 61, "تفصيلي", "Detailed", 3},
                       Col{"ID_LEVEL", T_Control_Type::IS_EDIT, 57, "المستوى", "Level", 6}}) {
    O_Column* col = g->Add_column(c.id, c.kind);
    col->Col_Width(c.width);
    col->Order(c.order);
    col->Caption().Assign(c.acaption, c.lcaption);
    col->Single_Value(LOGIC_TRUE);
  }
  // The filter fields stand in the 22 pixels above the grid.
  create_search_ctrls(LOGIC_TRUE);
  // The 22 is the strip that adjust_Search_grid_ctrls places the filter fields in. The column
  // widths add up to 562 pixels, which fits the grid's 580.
  const int top = O_Custom_Bar::kHeight + 5 + 22;
  const int width = 590;
  g->set_bounds(5, top, width - 10, 360);
  g->Height_In_Rows(15);
  set_client_size(width, top + 370);
}

// Turns the general grid into the search of one dictionary. The constructor leaves the columns
// without fields; this gives them the dictionary's field names, or hides those the dictionary has
// no field for. It has to run before the form is shown, since activation loads the grid.
void TO_Default_Search::Bind_Dictionary(O_Dict& dict, std::string_view sid) {
  O_Query_Search_Grid* g = Query_Grid();
  if (g == nullptr) return;
  session_id(std::string(sid));
  Dict_ID(dict.Id());
  auto hide = [](O_Column* c) {
    // The field name is emptied as well as the column hidden, so code that looks for a column with
    // a field passes over it too.
    c->Fld_Name("");
    c->Start_Mode(T_Control_Mode::CONTROL_IS_HIDDEN);
    c->Ctrl_Mode(T_Control_Mode::CONTROL_IS_HIDDEN);
  };
  O_Column* code = g->get_column_by_id("ID_CODE");
  code->Fld_Name(dict.AFld_Name());
  if (dict.Caption.AText().empty() && dict.Caption.LText().empty())
    code->Caption().Assign("الرمز", "Code");
  else
    code->Caption().Assign(dict.Caption.AText(), dict.Caption.LText());
  code->Dictionary(&dict);
  O_Column* name = g->get_column_by_id("ID_NAME");
  // One value serves both languages when the two name fields are the same or there is no Latin
  // one. In the second case the Latin name falls back to the Arabic field, so the column is not
  // empty in a Latin session.
  name->Single_Value(dict.Name_AFld_Name == dict.Name_LFld_Name || dict.Name_LFld_Name.empty() ? LOGIC_TRUE
                                                                                                 : LOGIC_FALSE);
  name->Fld_Name_Arab(dict.Name_AFld_Name);
  name->Fld_Name_Latin(dict.Name_LFld_Name.empty() ? dict.Name_AFld_Name : dict.Name_LFld_Name);
  if (dict.Name_AFld_Name.empty()) hide(name);
  // A dictionary of this status shows the name before the code; the others keep the constructor's
  // order, code first.
  if (dict.Status == T_Dict_Status::dtBasic) {
    name->Order(0);
    code->Order(1);
  }
  O_Column* date = g->get_column_by_id("DATE_FLD");
  if (dict.Date_Fld_Name.empty())
    hide(date);
  else
    date->Fld_Name(dict.Date_Fld_Name);
  O_Column* detail = g->get_column_by_id("DETAILD");
  O_Column* level = g->get_column_by_id("ID_LEVEL");
  // The detailed flag and the level only tell records apart in a dictionary of at least two
  // levels, so with fewer they are hidden even if their fields exist.
  if (dict.max_levels() < 2 || dict.Detailed_Fld_Name.empty())
    hide(detail);
  else
    detail->Fld_Name(dict.Detailed_Fld_Name);
  if (dict.max_levels() < 2 || dict.Level_Fld_name.empty())
    hide(level);
  else
    level->Fld_Name(dict.Level_Fld_name);
  if (dict.Table_Info() != nullptr) {
    g->Table_Info(dict.Table_Info());
    Master_Table_Info(dict.Table_Info());
  }
  // Comes last, so that the grid is laid out with the final captions, orders and hidden columns.
  g->Adjust_Grid();
}

// ---------------------------------------------------------------------------------------------
// Making and opening

O_Query_Search_Form* Create_Search_Form_By_Id(std::string_view search_form_id) {
  const std::string id = Upper_Text(Trim_Text(search_form_id));
  // An id without a registered class gives null quietly, which lets Choose_Search_Form go on to
  // its next candidate.
  if (id.empty() || !Form_Class_Registered(id)) return nullptr;
  o_Abs_form* made = Create_Form_By_Id(id);
  if (auto* search = dynamic_cast<O_Query_Search_Form*>(made)) return search;
  // The id may belong to a form that is not a search form. It has already been made by then, so it
  // is released before null is returned.
  if (made != nullptr) made->release();
  return nullptr;
}

O_Query_Search_Form* Create_Default_Search_Form(O_Dict* dict, std::string_view sid) {
  if (dict == nullptr) return nullptr;
  // The application is the owner, not the calling form, so the form lives until someone deletes
  // it; Open_Query_Search_Form does that after closing.
  auto* f = New_Form<TO_Default_Search>(&platform::Application::instance());
  f->Bind_Dictionary(*dict, sid);
  return f;
}

namespace {

// Tries the candidates from the most specific to the most general: the form id asked for, the
// saved screens, the named form, then the dictionary's default search. With only_named there is no
// fallback at all. Null means there is no search to open, and the caller reports Err_No_Search.
O_Query_Search_Form* Choose_Search_Form(const T_Search_Request& r) {
  if (r.only_named) return Create_Search_Form_By_Id(r.search_name);
  if (O_Query_Search_Form* f = Create_Search_Form_By_Id(r.search_id)) return f;
  // The user's saved search screens: made for this control, then for its dictionary.
  if (O_Query_Search_Form* f = Create_Ctrl_Search_Form(*r.control)) return f;
  const std::string sid = r.control->session_id();
  if (O_Query_Search_Form* f = Create_Dict_Search_Form(sid, Trim_Text(r.control->Dict_ID()),
                                                       r.control->Owner_Module_Id(), get_session_user_id(sid)))
    return f;
  if (O_Query_Search_Form* f = Create_Search_Form_By_Id(r.search_name)) return f;
  // The dictionary's default search; a grid column names its dictionary before the form knows its
  // session, so it may not hold it yet: the session's dictionary of that id then serves.
  O_Dict* dict = r.control->Dictionary();
  if (dict == nullptr && !Trim_Text(r.control->Dict_ID()).empty())
    dict = get_session_dict(r.control->session_id(), Trim_Text(r.control->Dict_ID()));
  return Create_Default_Search_Form(dict, r.control->session_id());
}

void Apply_Start_Modes(O_Query_Search_Grid& g, const std::string& ids, T_Control_Mode mode) {
  bool changed = false;
  for (const std::string& id : Split2List(ids, ";")) {
    O_Column* c = Trim_Text(id).empty() ? nullptr : g.get_column_by_id(Trim_Text(id));
    if (c == nullptr) continue;  // a column the grid does not have is ignored
    c->Start_Mode(mode);
    c->Ctrl_Mode(mode);
    changed = true;
  }
  // The grid is laid out once after all the changes, and not at all when no id matched a column.
  if (changed) g.Adjust_Grid();
}

}  // namespace

// Returns 0 when a record was chosen, 1 when the search was closed without a choice, and
// Err_No_Search when no form could be found. A missing control or a caller without a parent form
// also gives 0, with nothing shown.
T_Result Open_Query_Search_Form(T_Search_Request& r) {
  if (r.control == nullptr) return 0;
  O_CustomControl& c = *r.control;
  O_Query_Search_Form* f = Choose_Search_Form(r);
  if (f == nullptr) return Err_No_Search;
  // The form may be destroyed while it is shown. This reference then turns null, so the code after
  // Show_Form tests it instead of using f.
  platform::ComponentRef<O_Query_Search_Form> alive(f);
  // Freed at once once it has closed (its own events have all run by then): a search opened again
  // right away makes a form of the same name.
  auto release = [&] {
    if (alive) delete alive.get();
  };
  const std::string sid = c.session_id();
  f->session_id(sid);
  f->Language(c.Language());
  O_Table_Info* table = c.Master_Table_Info();
  // The control's master table comes first, then its dictionary's table, then its own. If all are
  // missing, the form keeps the table it may already have, for example from Bind_Dictionary.
  if (table == nullptr && c.Dictionary() != nullptr) table = c.Dictionary()->Table_Info();
  if (table == nullptr) table = c.Table_Info();
  if (table != nullptr) f->Master_Table_Info(table);
  if (f->Master_Table_Info() == nullptr)
    Add_Trace("Master_Table_Info of The control : " + c.name() + " is not exist to be passed to search form : " +
              f->name() + "..... Table_Info is passed!");
  f->Parent_Type = r.parent_type;
  f->Parent_Control = &c;
  O_Form_Services* serving = Serving_Form(Form_Anchor(c));
  O_Form_Services* main = serving != nullptr ? &serving->Main_Form() : nullptr;
  f->Parent_Form = main != nullptr ? dynamic_cast<o_preForm*>(&main->Platform_Form()) : nullptr;
  // The search cannot run without a parent form, and the form already made has to be freed here
  // because nobody else would do it.
  if (f->Parent_Form == nullptr) {
    release();
    return 0;
  }
  if (r.filter != nullptr) f->Control_Filter_Flds.Assign(*r.filter);
  // All this is set before Show_Form, because activating the form loads the grid and these filters
  // and events have to apply to that first load. The event below refers to the control itself, so
  // the control has to outlive the search form.
  if (O_Query_Search_Grid* g = f->Query_Grid()) {
    if (c.F_Search_Logic_Event) g->F_Control_Filter_Event = c.F_Search_Logic_Event;
    if (c.F_Search_SQL_Event) g->F_Control_Sql_Event = [&c](T_Strings& sql) { c.F_Search_SQL_Event(c, sql); };
    g->SQL_Where = r.sql_where;
    g->Calling_Control(&c);
    g->Control_Filter_Flds.Assign(f->Control_Filter_Flds);
    Apply_Start_Modes(*g, r.hidden_ctrls, T_Control_Mode::CONTROL_IS_HIDDEN);
    // Comes after the hidden list, so a column named in both lists ends up visible.
    Apply_Start_Modes(*g, r.visible_ctrls, T_Control_Mode::CONTROL_IS_EDITED);
    O_Column* key = g->key_col();
    // The grid's key column, or the first column if it has none, takes on the calling control's
    // dictionary.
    if (key == nullptr && !g->Cols().Items().empty()) key = g->Cols().Items().front();
    if (key != nullptr && c.Dictionary() != nullptr) key->Dictionary(c.Dictionary());
  }
  if (r.parent_type == T_Search_Parent_Type::spColumn) f->Dict_ID(c.Dict_ID());
  // A key control's search: the record it finds is not the one on the form, so no delete from here.
  auto* med = dynamic_cast<O_MedForm*>(f->Parent_Form);
  if (c.is_Form_Key() == LOGIC_TRUE || (med != nullptr && med->Key_Control() == &c))
    f->Parent_Form->Set_Button_Status("SYS_BTN_DELETE", LOGIC_FALSE);
  f->Show_Form(LOGIC_TRUE, LOGIC_TRUE);
  // The choice is read before release deletes the form; if the form is already gone it counts as
  // not chosen.
  const bool chosen = alive && alive->Chosen();
  release();
  return chosen ? 0 : 1;
}

// Opens a form modally on the record with the given code, and puts the code the user ended on back
// into the same argument. The result tells only whether the form could be opened: 0 also follows a
// cancelled look-up, which leaves code as it came in.
T_Result Fire_Form_Modal(std::string_view session_id, T_Language language, std::string_view owner_module_id,
                         std::string_view module_id, std::string_view comp_id, std::string_view form_id,
                         std::string_view dict_id, std::string_view form_param, std::string& code) {
  const std::string id = Upper_Text(Trim_Text(form_id));
  if (id.empty()) return PERM_FORM_NOT_EXIST;
  auto* f = dynamic_cast<o_preForm*>(Create_Form_By_Id(id));
  if (f == nullptr) return PERM_FORM_NOT_EXIST;
  platform::ComponentRef<o_preForm> alive(f);
  f->session_id(session_id);
  f->form_data().owner_module_id = std::string(owner_module_id);
  f->Language(language);
  if (!Trim_Text(form_param).empty()) f->text_buffer(form_param);
  // A look-up starts from no rights and gets only what the user is granted on the form.
  O_Perms perms;
  const T_Result granted = get_lookup_form_perms(session_id, get_session_user_id(session_id), module_id, comp_id,
                                                 id, dict_id, perms);
  // The user is told why, and the form is released without ever being shown.
  if (granted != 0) {
    Show_Error(language, granted);
    f->release();
    return granted;
  }
  f->assign_perm(perms);
  auto* data = dynamic_cast<O_Form*>(f);
  O_Control* key = data != nullptr ? data->Key_Control() : nullptr;
  // With a code given, the form opens on that record: the key control is filled and then checked
  // as if the user had typed it. Without one, or on a form without a key control, it opens as it
  // is.
  if (key != nullptr && !Trim_Text(code).empty()) {
    key->AsText(code);
    data->Valid_Form_Id(*key, "");
  }
  f->Show_Form(LOGIC_TRUE, LOGIC_TRUE);
  // The record the user ended on; a cancelled look-up chooses nothing.
  if (alive && key != nullptr && alive->modal_result() != platform::mrCancel && !Trim_Text(key->AsText()).empty())
    code = key->AsText();
  if (alive) delete alive.get();
  return 0;
}

// Returns 0 with r.code set, 1 when there is no such form or no code came out of it, and otherwise
// the error from Fire_Form_Modal.
T_Result Open_Definition_Form_Lookup(T_Definition_Form_Request& r) {
  // A form id no class answers opens nothing and says nothing, as a control without a form id.
  if (!Form_Class_Registered(Upper_Text(Trim_Text(r.form_id)))) return 1;
  // The look-up works on a copy, so the request's code stays untouched if the form cannot be
  // opened.
  std::string code = r.code;
  const T_Result result = Fire_Form_Modal(r.session_id, r.language, r.owner_module_id, r.module_id, r.comp_id,
                                          r.form_id, r.dict_id, "", code);
  if (result != 0) return result;
  if (Trim_Text(code).empty()) return 1;
  r.code = code;
  return 0;
}

namespace {

// A declared code control is the code edit: F5 opens its search, F8 its definition form.
platform::Control* Code_Edit_Maker(U_Abs_form& form, platform::WinControl& parent, const T_Placed& place) {
  const T_Ctrl_Decl& d = *place.Decl;
  // The code edit belongs to the form, which destroys it, while parent only decides where it is
  // shown.
  auto* c = new o_id_edit(&form);
  Place_Decl_Edit(*c, parent, place);
  c->Dict_ID(std::string(d.Dict_Fld));
  c->Button_Visible(true);
  return c;
}

}  // namespace

// Hands the openers to the controls as functions, so a control can open a search without depending
// on the form classes here. It has to run before the first search, look-up or declared code
// control is needed.
void Install_Search_Form_Services() {
  Set_Search_Form_Opener(Open_Query_Search_Form);
  Set_Definition_Form_Opener(Open_Definition_Form_Lookup);
  Set_Tree_Search_Opener(Show_Tree_Search);
  Register_Ctrl_Maker(T_Decl_Kind::dkCode, Code_Edit_Maker);
}

// Undoes the installation by putting empty functions in place of the four entries. An entry added
// to one of the two functions needs its counterpart in the other.
void Remove_Search_Form_Services() {
  Set_Search_Form_Opener({});
  Set_Definition_Form_Opener({});
  Set_Tree_Search_Opener({});
  Register_Ctrl_Maker(T_Decl_Kind::dkCode, {});
}

}  // namespace zyl
