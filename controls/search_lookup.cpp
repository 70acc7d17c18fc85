#include "controls/search_lookup.h"

#include "controls/custom_control.h"
#include "database/fields.h"
#include "database/records.h"
#include "dictionary/dict_entry.h"
#include "foundation/message_box.h"
#include "foundation/messages.h"
#include "foundation/text.h"

namespace zyl {

namespace {

T_Search_Form_Opener& Opener() {
  static T_Search_Form_Opener opener;
  return opener;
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
  if (c.F_Search_Where_Detailed == LOGIC_TRUE && dict && c.max_levels() > 1)
    w = And_Condition(w, "((" + alias + ".DETAILED = \"1\") OR (" + alias + ".DETAILED IS NULL) OR (" + alias +
                             ".DETAILED = \"\"))");
  if (c.F_search_not_held == LOGIC_TRUE && dict)
    w = And_Condition(w, "((" + alias + ".HELD < \"1\")OR (" + alias + ".HELD is NULL))");
  return w;
}

void Add_Search_Where_Lines(O_CustomControl& c, T_Strings& lines) {
  const std::string w = Search_Condition(c);
  if (!w.empty()) lines.push_back(lines.empty() ? w : "AND " + w);
  if (!c.F_SQL_Where.empty()) lines.push_back(lines.empty() ? c.F_SQL_Where : "And " + c.F_SQL_Where);
  if (!c.F_SQL_Where_Filter.empty()) {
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
  c.F_SQL_Where_Filter.clear();
  if (!Search_May_Open(c) || !Opener()) return 0;
  O_Flds filter;
  DoSearch_Filter_Event(c, filter);
  DoSearch_Query_Filter_Event(c, filter);
  T_Search_Request request;
  request.control = &c;
  request.parent_type = parent_type;
  request.search_id = Search_Id_Of(c);
  request.hidden_ctrls = c.F_Search_Hidden_Ctrls;
  request.visible_ctrls = c.F_Search_Visible_Ctrls;
  request.filter = &filter;
  Add_Search_Where_Lines(c, request.sql_where);
  const T_Result r = Opener()(request);
  // The message names no number: it is a notice, not an error of the data.
  if (r == Err_No_Search) Show_Msg(c.Language(), Get_Message_AText(Err_No_Search), Get_Message_LText(Err_No_Search));
  return r;
}

}  // namespace zyl
