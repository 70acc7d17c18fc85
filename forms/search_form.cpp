#include "forms/search_form.h"

#include <cctype>

#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/text.h"

namespace zyl {

namespace {

bool Plain_Identifier(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

}  // namespace

std::string Search_Like_Pattern(std::string_view text) {
  std::string out = "%";
  for (char c : text) {
    if (c == '!' || c == '%' || c == '_') out += '!';
    out += c;
  }
  return out + "%";
}

std::string Search_Condition(const T_Search_Column& column, T_Language language, std::string_view text,
                             bool oracle, T_Bound_Values& bound) {
  if (Trim_Text(text).empty()) return {};
  const std::string name = Upper_Text(language == T_Language::ARABIC ? column.AFld_Name : column.LFld_Name);
  if (!Plain_Identifier(name)) return {};
  const std::string letter = column.Letter.empty() ? std::string("A") : Upper_Text(column.Letter);
  if (!Plain_Identifier(letter)) return {};
  const std::string field = letter + "." + name;
  const std::string slot = Bind_Slot(bound, platform::Value(Search_Like_Pattern(text)));
  if (oracle) return "(UPPER(" + field + ") Like UPPER(" + slot + ") ESCAPE '!')";
  return "(" + field + " Like " + slot + " ESCAPE '!')";
}

O_Query_Search_Form::O_Query_Search_Form(platform::Component* owner)
    : O_MedForm(owner, T_Access_Type::READ_WRITE_ACCESS) {
  form_data().Form_Type = T_Form_Type::ftSearch_Form;
  Set_ToolBar(new O_SForm_ToolBar(this));
}

void O_Query_Search_Form::Set_Form_Defaults() {
  O_MedForm::Set_Form_Defaults();
  Assign_Btn_Event("SYS_BTN_FILTER_SEARCH", [this](platform::Component&) { Filter_By_Text(); });
  Assign_Btn_Event("SYS_BTN_CANCEL", [this](platform::Component&) { close(); });
}

T_Result O_Query_Search_Form::Filter_By_Text() {
  if (!f_grid) return 0;
  if (!f_grid->Extra_SQL().empty()) {
    f_grid->Extra_SQL().clear();
    f_grid->Extra_Bound().clear();
    return f_grid->Load_Data();
  }
  const bool oracle = session_is_oracle(session_id());
  T_Bound_Values bound;
  std::string joined;
  const auto columns = f_grid->Search_Columns();
  auto add = [&](const T_Search_Column& c, std::string_view text) {
    const std::string cond = Search_Condition(c, Language(), text, oracle, bound);
    if (!cond.empty()) joined += (joined.empty() ? "" : " and ") + cond;
  };
  for (const T_Search_Column& c : columns) {
    if (c.Hidden) continue;
    if (auto it = Column_Filters.find(c.Id); it != Column_Filters.end()) add(c, it->second);
  }
  const int sc = f_grid->Search_Col();
  if (sc >= 0 && sc < static_cast<int>(columns.size())) add(columns[static_cast<std::size_t>(sc)], Search_Text);
  if (!joined.empty()) {
    f_grid->Extra_SQL() = {joined};
    f_grid->Extra_Bound() = std::move(bound);
  }
  return f_grid->Load_Data();
}

}  // namespace zyl
