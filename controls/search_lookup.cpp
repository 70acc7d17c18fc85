/*
 * Builds the requests by which a data control looks up a code and passes them to openers installed
 * from outside. The search functions meet in Open_Search, which lets the control's events set
 * filters, gathers the conditions and calls the opener; Fire_Definition_Form prepares the
 * definition form in a similar way and hands the chosen code back. The openers are process-wide
 * and start empty, and until one is installed its look-up opens nothing, except that the tree
 * search falls back on the ordinary search.
 */
#include "controls/search_lookup.h"

#include "controls/custom_control.h"
#include "controls/data_control.h"
#include "controls/form_services.h"
#include "foundation/basic_session.h"
#include "foundation/error_log.h"
#include "database/fields.h"
#include "database/records.h"
#include "dictionary/dict_entry.h"
#include "foundation/message_box.h"
#include "foundation/messages.h"
#include "foundation/text.h"

namespace zyl {

namespace {

// A function-local static exists from the first call on, even when that call comes while other
// static objects are still being set up.
T_Search_Form_Opener& Opener() {
  static T_Search_Form_Opener opener;
  return opener;
}

T_Tree_Search_Opener& Tree_Opener() {
  static T_Tree_Search_Opener opener;
  return opener;
}

T_Definition_Form_Opener& Definition_Opener() {
  static T_Definition_Form_Opener opener;
  return opener;
}

T_Result Open_Search(O_CustomControl& c, T_Search_Parent_Type parent_type, std::string_view name,
                     bool only_named) {
  // Lines left by the last search would otherwise narrow this one too. F_SQL_Where is emptied
  // later, by DoSearch_Query_Filter_Event.
  c.F_SQL_Where_Filter.clear();
  if (!Search_May_Open(c) || !Opener()) return 0;
  O_Flds filter;
  // Both events run before the condition lines are gathered, because the query event may write the
  // F_SQL_Where that Add_Search_Where_Lines reads.
  DoSearch_Filter_Event(c, filter);
  DoSearch_Query_Filter_Event(c, filter);
  T_Search_Request request;
  request.control = &c;
  request.parent_type = parent_type;
  request.search_id = only_named ? std::string() : c.F_Search_ID;
  request.search_name = std::string(name);
  request.only_named = only_named;
  request.hidden_ctrls = c.F_Search_Hidden_Ctrls;
  request.visible_ctrls = c.F_Search_Visible_Ctrls;
  // Points at a local record, so the opener must not keep the pointer after it returns.
  request.filter = &filter;
  Add_Search_Where_Lines(c, request.sql_where);
  const T_Result r = Opener()(request);
  // The message names no number: it is a notice, not an error of the data.
  if (r == Err_No_Search) Show_Msg(c.Language(), Get_Message_AText(Err_No_Search), Get_Message_LText(Err_No_Search));
  return r;
}

}  // namespace

std::string Search_Id_Of(const O_CustomControl& c) {
  if (!c.F_Search_ID.empty() || c.Is_Design_Time() || !c.Dictionary()) return c.F_Search_ID;
  return c.Dictionary()->Module_Search_Form_Id(c.Module_Id());
}

std::string Form_Id_Of(const O_CustomControl& c) {
  if (!c.F_Form_ID.empty() || c.Is_Design_Time() || !c.Dictionary()) return c.F_Form_ID;
  return c.Dictionary()->Module_Form_Id(c.Module_Id());
}

void DoSearch_Filter_Event(O_CustomControl& c, O_Flds& record) {
  if (c.F_Search_Filter_Event) c.F_Search_Filter_Event(record);
}

void DoSearch_Query_Filter_Event(O_CustomControl& c, O_Flds& record) {
  c.F_SQL_Where.clear();
  if (c.F_Search_Query_Filter_Event) c.F_Search_Query_Filter_Event(c, record);
}

bool Search_May_Open(O_CustomControl& c) {
  const T_Control_Mode mode = c.Ctrl_Mode();
  const bool displayed =
      mode == T_Control_Mode::CONTROL_IS_DISPLAYED || mode == T_Control_Mode::CONTROL_IS_ALWAYS_DISPLAYED;
  const bool allowed = c.Is_Editable() == LOGIC_TRUE || (displayed && c.Format_Type() == T_Format_Type::ftSegmented);
  // Pre-validation runs after the mode test has passed, and LOGIC_FALSE is the one answer that
  // refuses.
  return allowed && c.DoPreValidate() != LOGIC_FALSE;
}

std::string Search_Condition(O_CustomControl& c) {
  const std::string alias = c.F_Table_Letter.empty() ? std::string("A") : c.F_Table_Letter;
  O_Dict* dict = c.Dictionary();
  std::string w;
  if (dict) {
    w = c.Dict_Filter(alias);
    std::string filter;
    if (dict->DoSearch_Filter(alias, filter) == LOGIC_TRUE) w = And_Condition(w, filter);
  }
  // A NULL or empty DETAILED counts as detailed, so rows without the mark stay in the search. The
  // outer brackets hold the ORs together when further conditions are joined on.
  if (c.F_Search_Where_Detailed == LOGIC_TRUE && dict && c.max_levels() > 1)
    w = And_Condition(w, "((" + alias + ".DETAILED = \"1\") OR (" + alias + ".DETAILED IS NULL) OR (" + alias +
                             ".DETAILED = \"\"))");
  // A HELD of "0" is below "1" and passes, while "1" is left out. NULL needs its own test, since a
  // comparison with NULL does not hold in SQL.
  if (c.F_search_not_held == LOGIC_TRUE && dict)
    w = And_Condition(w, "((" + alias + ".HELD < \"1\")OR (" + alias + ".HELD is NULL))");
  return w;
}

void Add_Search_Where_Lines(O_CustomControl& c, T_Strings& lines) {
  const std::string w = Search_Condition(c);
  if (!w.empty()) lines.push_back(lines.empty() ? w : "AND " + w);
  if (!c.F_SQL_Where.empty()) lines.push_back(lines.empty() ? c.F_SQL_Where : "And " + c.F_SQL_Where);
  if (!c.F_SQL_Where_Filter.empty()) {
    // With condition X, F_SQL_Where Y and filter lines P and Q, an empty list becomes X, And Y,
    // And, P, Q. The filter lines go in as written, so a joining word between P and Q has to be
    // part of them.
    if (!lines.empty()) lines.push_back("And");
    for (const std::string& line : c.F_SQL_Where_Filter) lines.push_back(line);
  }
}

void Set_Search_Form_Opener(T_Search_Form_Opener opener) {
  Opener() = std::move(opener);
}

bool Search_Form_Opener_Installed() {
  return static_cast<bool>(Opener());
}

T_Result Fire_Search_Form(O_CustomControl& c, T_Search_Parent_Type parent_type) {
  // The id found here travels as the search name; Open_Search fills the request's search_id from
  // the control's own F_Search_ID.
  return Open_Search(c, parent_type, Search_Id_Of(c), false);
}

T_Result Fire_Edit_Search_Form(O_CustomControl& c, std::string_view name) {
  return Open_Search(c, T_Search_Parent_Type::spControl, name, false);
}

T_Result Fire_Column_Search_Form(O_CustomControl& c, std::string_view name) {
  return Open_Search(c, T_Search_Parent_Type::spColumn, name, false);
}

T_Result Fire_selected_Search_Form(O_CustomControl& c, std::string_view name) {
  const bool window_control = dynamic_cast<O_Control*>(&c) != nullptr;
  return Open_Search(c, window_control ? T_Search_Parent_Type::spControl : T_Search_Parent_Type::spColumn, name,
                     true);
}

void DoAfter_Select_Search(O_CustomControl& c) {
  if (auto* control = dynamic_cast<O_Control*>(&c); control && control->After_Select_Search)
    control->After_Select_Search(*control);
}

void Set_Tree_Search_Opener(T_Tree_Search_Opener opener) {
  Tree_Opener() = std::move(opener);
}

T_Result Show_Fire_Tree_Search(O_CustomControl& c) {
  if (c.Dictionary() == nullptr || c.max_levels() <= 1) return 0;
  if (Tree_Opener()) return Tree_Opener()(c);
  return Fire_Search_Form(c, T_Search_Parent_Type::spControl);
}

void Set_Definition_Form_Opener(T_Definition_Form_Opener opener) {
  Definition_Opener() = std::move(opener);
}

T_Result Fire_Definition_Form(O_CustomControl& c, std::string& code) {
  // Trimmed and upper-cased so that the comparison with the open form's name ignores case and
  // outer blanks.
  const std::string form_id = Upper_Text(Trim_Text(Form_Id_Of(c)));
  if (form_id.empty() || c.F_Dont_Fire_Form == LOGIC_TRUE || c.DoPreValidate() == LOGIC_FALSE) return 1;
  // The control's own definition form is open already: it is where this code is defined.
  if (platform::Form* form = Get_Control_Form(&c); form && Upper_Text(Trim_Text(form->name())) == form_id)
    return 1;
  const std::string sid = c.session_id();
  // A code of another company is not opened in this company's form ("000": a table every company shares).
  if (const std::string comp = c.Master_Comp_Id(); comp != get_session_comp_id(sid) && comp != "000") return 1;
  // Answer 1 leaves the caller's code untouched, as do the refusals above.
  if (!Definition_Opener()) return 1;
  T_Definition_Form_Request request;
  request.control = &c;
  request.session_id = sid;
  request.language = c.Language();
  // Without form services around the control, the owner module id stays empty.
  if (O_Form_Services* services = Get_Parent_Abs_Form(&c)) request.owner_module_id = services->form_data().owner_module_id;
  request.code = code;
  request.dict_id = c.Dict_ID();
  request.form_id = form_id;
  request.comp_id = c.Master_Comp_Id();
  request.module_id = c.Module_Id();
  const T_Result r = Definition_Opener()(request);
  // The opener worked on the request's own copy, so an answer other than 0 changes nothing for the
  // caller.
  if (r == 0) code = request.code;
  return r;
}

void O_CustomControl::Show_Fire_Tree_Search() {
  // The qualifier is needed: inside the class the plain name finds this member, which takes no
  // argument.
  zyl::Show_Fire_Tree_Search(*this);
}

// A window-based control's buffer of its language takes the code the definition form gave back.
void O_CustomControl::Fire_Form() {
  auto* control = dynamic_cast<O_Control*>(this);
  if (control == nullptr) return;
  std::string code = control->AsText();
  // The form can open for a control that is not editable, but the chosen code is then not written
  // back.
  if (Fire_Definition_Form(*this, code) == 0 && Is_Editable() == LOGIC_TRUE) control->AsText(code);
}


}  // namespace zyl
