#include "forms/dict_search_forms.h"

#include <algorithm>
#include <filesystem>
#include <regex>
#include <system_error>

#include "controls/custom_control.h"
#include "controls/form_services.h"
#include "database/table_registry.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "forms/data_form.h"
#include "forms/dict_search_file.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/error_log.h"
#include "foundation/file_names.h"
#include "foundation/globals.h"
#include "foundation/ini_file.h"
#include "foundation/message_box.h"
#include "foundation/numbers.h"
#include "foundation/sys_params.h"
#include "grids/column.h"
#include "grids/column_kinds.h"
#include "grids/combo_column.h"
#include "grids/search_grid.h"
#include "platform/ui/application.h"

namespace zyl {

namespace {

std::string Search_Folder(std::string_view session_id) {
  return Path_With_Slash(get_session_path(session_id)) + "SRCH/";
}

// The folder's files whose upper-cased names start with the prefix, by upper-cased name.
std::vector<std::pair<std::string, std::string>> Listed_Files(const std::string& folder, const std::string& prefix) {
  std::vector<std::pair<std::string, std::string>> files;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string name = Upper_Text(it->path().filename().string());
    if (name.rfind(prefix, 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".SRH")
      files.emplace_back(name, it->path().string());
  }
  return files;
}

std::string First_Listed(const std::vector<std::pair<std::string, std::string>>& files, const T_Strings& names) {
  for (const std::string& wanted : names) {
    const std::string upper = Upper_Text(wanted);
    for (const auto& [name, path] : files)
      if (name == upper) return path;
  }
  return {};
}

// ---- the query's grammar, as the writer makes it
const std::regex& Name_Re() {
  static const std::regex re("^[A-Za-z_][A-Za-z0-9_]*$");
  return re;
}
bool Plain(const std::string& s) { return std::regex_match(s, Name_Re()); }

// Top-level comma split (parentheses and quoted literals kept whole).
T_Strings Split_Top(const std::string& text) {
  T_Strings parts;
  std::string current;
  int depth = 0;
  bool quoted = false;
  for (char ch : text) {
    if (ch == '"') quoted = !quoted;
    if (!quoted && ch == '(') ++depth;
    if (!quoted && ch == ')') --depth;
    if (!quoted && depth == 0 && ch == ',') {
      parts.push_back(Trim_Text(current));
      current.clear();
      continue;
    }
    current += ch;
  }
  parts.push_back(Trim_Text(current));
  return parts;
}

struct Sql_Check {
  std::vector<char> aliases{'A'};
  std::vector<char> used;
  T_Strings params;  // the declared parameter names, upper-cased
  bool Param(const std::string& term) const {
    if (term.size() < 2 || term[0] != ':' || !Plain(term.substr(1))) return false;
    return std::find(params.begin(), params.end(), Upper_Text(term.substr(1))) != params.end();
  }
  bool Ref(const std::string& alias, const std::string& field) {
    if (alias.size() != 1 || !Plain(field)) return false;
    used.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(alias[0]))));
    return true;
  }
  bool Term(const std::string& term) {
    static const std::regex ref(R"(^([A-Za-z])\.([A-Za-z_][A-Za-z0-9_]*)$)");
    std::smatch m;
    if (!std::regex_match(term, m, ref)) return false;
    return Ref(m[1], m[2]);
  }
};

// A quoted literal as Sql_Literal writes it: double quotes, an inner one doubled.
bool Literal(const std::string& text) {
  static const std::regex re(R"re(^"([^"]|"")*"$)re");
  return std::regex_match(text, re);
}

bool Check_Condition(Sql_Check& check, const std::string& text) {
  static const std::regex and_re(R"(\s+AND\s+)", std::regex::icase);
  std::sregex_token_iterator it(text.begin(), text.end(), and_re, -1), end;
  for (; it != end; ++it) {
    const std::string term = Trim_Text(it->str());
    const std::size_t eq = term.find('=');
    if (eq == std::string::npos) return false;
    const std::string left = Trim_Text(term.substr(0, eq)), right = Trim_Text(term.substr(eq + 1));
    if (!check.Term(left)) return false;
    if (!check.Term(right) && !Literal(right) && !check.Param(right)) return false;
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Finding the files

std::string Find_Ctrl_Search_File(std::string_view session_id, std::string_view form_name, std::string_view ctrl_name,
                                  std::string_view user_id, std::string_view comp_id) {
  const std::string form(Trim_Text(form_name)), ctrl(Trim_Text(ctrl_name)), user(Trim_Text(user_id)),
      comp(Trim_Text(comp_id));
  if (form.empty() || ctrl.empty()) return {};
  const std::string base = form + "_" + ctrl;
  T_Strings names = {"CTRL_" + base + ".SRH"};
  if (!user.empty()) names.push_back("CTRL_" + base + "_" + user + ".SRH");
  if (!comp.empty()) names.push_back("CTRL_" + comp + "_" + base + ".SRH");
  if (!comp.empty() && !user.empty()) names.push_back("CTRL_" + comp + "_" + base + "_" + user + ".SRH");
  const std::string folder = Search_Folder(session_id);
  return First_Listed(Listed_Files(folder, "CTRL"), names);
}

std::string Find_Dict_Search_File(std::string_view session_id, std::string_view dict_id, std::string_view module_id,
                                  std::string_view user_id) {
  const std::string dict(Trim_Text(dict_id)), module(Trim_Text(module_id)), user(Trim_Text(user_id));
  if (dict.empty()) return {};
  auto name = [&](const std::string& part1, const std::string& part2) {
    return std::filesystem::path(get_session_search_file(session_id, dict, part1, part2)).filename().string();
  };
  T_Strings names;
  if (!module.empty() && !user.empty()) names.push_back(name(module, user));
  if (!user.empty()) names.push_back(name(user, ""));
  if (!module.empty()) names.push_back(name(module, ""));
  names.push_back(name("", ""));
  return First_Listed(Listed_Files(Search_Folder(session_id), Upper_Text(Valid_Name_Text(dict))), names);
}

// ---------------------------------------------------------------------------------------------
// Checking the query

bool Checked_Search_Sql(std::string_view session_id, const O_Table_Info& table, const O_Dict* dict,
                        const T_Strings& lines, T_Strings& aliases, std::string& why, const T_Strings& params) {
  aliases.clear();
  Sql_Check check;
  for (const std::string& name : params) check.params.push_back(Upper_Text(Trim_Text(name)));
  std::size_t i = 0;
  auto fail = [&](const std::string& text) {
    why = text;
    aliases.clear();
    return false;
  };
  auto line = [&](std::size_t k) { return k < lines.size() ? Trim_Text(lines[k]) : std::string(); };
  if (Upper_Text(line(i)) != "SELECT") return fail("the query does not start with Select");
  // The select list: every line up to From.
  std::string select;
  for (++i; i < lines.size() && Upper_Text(line(i)).rfind("FROM ", 0) != 0; ++i) select += line(i);
  static const std::regex item(
      R"(^(?:([A-Za-z])\.([A-Za-z_][A-Za-z0-9_]*)|MAX\(([A-Za-z])\.([A-Za-z_][A-Za-z0-9_]*)\))(?:\s+AS\s+([A-Za-z_][A-Za-z0-9_]*))?$)",
      std::regex::icase);
  for (const std::string& part : Split_Top(select)) {
    std::smatch m;
    if (!std::regex_match(part, m, item)) return fail("a select item is not a column: " + part);
    const bool max = m[3].matched;
    const std::string alias = max ? m[3].str() : m[1].str(), field = max ? m[4].str() : m[2].str();
    if (max && !m[5].matched) return fail("an aggregate without its name: " + part);
    check.Ref(alias, field);
    aliases.push_back(Upper_Text(m[5].matched ? m[5].str() : field));
  }
  // From: the table itself, as "A", with one "(" per joined table.
  static const std::regex from(R"(^FROM\s+(\(*)\s*&([A-Za-z_][A-Za-z0-9_]*)\s+A$)", std::regex::icase);
  std::smatch fm;
  const std::string from_line = line(i);
  if (!std::regex_match(from_line, fm, from)) return fail("the From line is not the writer's");
  if (Upper_Text(fm[2].str()) != Upper_Text(table.Name())) return fail("the query reads another table than its own");
  const std::size_t joins = fm[1].str().size();
  ++i;
  static const std::regex join(
      R"(^LEFT\s+OUTER\s+JOIN\s+&([A-Za-z_][A-Za-z0-9_]*)\s+([A-Za-z])\s+ON\s+\((.*)\)\s*\)$)", std::regex::icase);
  for (std::size_t k = 0; k < joins; ++k, ++i) {
    std::smatch jm;
    const std::string text = line(i);
    if (!std::regex_match(text, jm, join)) return fail("a join is not the writer's: " + text);
    const char alias = static_cast<char>(std::toupper(static_cast<unsigned char>(jm[2].str()[0])));
    if (alias != static_cast<char>('B' + k)) return fail("a join's alias is out of order");
    if (Get_Table_Info(session_id, jm[1].str()) == nullptr) return fail("a joined table is unknown: " + jm[1].str());
    check.aliases.push_back(alias);
    if (!Check_Condition(check, Trim_Text(jm[3].str()))) return fail("a join condition is not the writer's");
  }
  // The filters: the dictionary's own, or a field equal to itself.
  const std::string own_filter = dict != nullptr ? Trim_Text(dict->Dict_Filter("A.", LOGIC_FALSE)) : std::string();
  const std::string own_filter_np = dict != nullptr ? Trim_Text(dict->Dict_Filter("A.", LOGIC_TRUE)) : std::string();
  static const std::regex self_eq(R"(^A\.([A-Za-z_][A-Za-z0-9_]*)=A\.([A-Za-z_][A-Za-z0-9_]*)$)");
  for (bool first = true; i < lines.size(); ++i, first = false) {
    const std::string text = line(i);
    const std::string upper = Upper_Text(text);
    if (upper.rfind("GROUP BY ", 0) == 0) break;
    const std::string head = first ? "WHERE " : "AND ";
    if (upper.rfind(head, 0) != 0) return fail("a condition line is not the writer's: " + text);
    const std::string filter = Trim_Text(text.substr(head.size()));
    std::smatch sm;
    if ((!own_filter.empty() && filter == own_filter) || (!own_filter_np.empty() && filter == own_filter_np)) continue;
    if (std::regex_match(filter, sm, self_eq) && Upper_Text(sm[1].str()) == Upper_Text(sm[2].str())) continue;
    return fail("a condition is not the dictionary's filter: " + text);
  }
  if (i < lines.size()) {
    const std::string text = line(i);
    for (const std::string& part : Split_Top(text.substr(9)))
      if (!check.Term(part)) return fail("a grouping item is not a column: " + part);
    ++i;
  }
  if (i != lines.size()) return fail("lines follow the query");
  for (char a : check.used)
    if (std::find(check.aliases.begin(), check.aliases.end(), a) == check.aliases.end())
      return fail(std::string("an alias the query does not declare: ") + a);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Columns

O_Column* Load_Grid_Column_From_Ini(O_Custom_Grid& grid, const O_Ini_Section& s) {
  auto text = [&](std::string_view key) { return Trim_Text(s.ReadString(key, "")); };
  std::string name = text("CTRL");
  if (name.empty()) name = text("CTRL_NAME");
  if (name.empty()) name = Upper_Text(Trim_Text(s.Name));
  std::string afld = text("FLD_NAME");
  if (!text("FLD_NAME_ARAB").empty()) afld = text("FLD_NAME_ARAB");
  if (!text("FLD_ANAME").empty()) afld = text("FLD_ANAME");
  std::string lfld = text("FLD_LNAME");
  if (!text("FLD_NAME_LATIN").empty()) lfld = text("FLD_NAME_LATIN");
  const std::string letter = Upper_Text(text("TABLE_LETTER"));
  if (!Plain(name) || (!afld.empty() && !Plain(afld)) || (!lfld.empty() && !Plain(lfld)) ||
      (!letter.empty() && (letter.size() != 1 || !std::isalpha(static_cast<unsigned char>(letter[0])))))
    return nullptr;
  O_Column* col = grid.get_column_by_id(name);
  bool made = false;
  if (col == nullptr) {
    T_Control_Type kind = T_Control_Type::IS_EDIT;
    const std::string type = Upper_Text(text("CTRL_TYPE"));
    if (s.ReadLogic("IS_COUNTER", LOGIC_FALSE) == LOGIC_TRUE)
      kind = T_Control_Type::IS_COUNTER_COLUMN;
    else if (!type.empty())
      switch (type[0]) {
        case 'T': kind = T_Control_Type::IS_TEXT_EDIT; break;
        case 'D': kind = T_Control_Type::IS_DATE_EDIT; break;
        case 'N': kind = T_Control_Type::IS_NUM_EDIT; break;
        case 'K': kind = T_Control_Type::IS_CHECK; break;
        case 'R':
        case 'C':
          // A choice column needs its items; without them the code shows as it is.
          if (s.is_line_exist("COMBO_ITEM0") == LOGIC_TRUE) kind = T_Control_Type::IS_COMBO_COLUMN;
          break;
        default: break;
      }
    col = grid.Add_column(name, kind);
    col->set_param_logic("PARAM_FRM_FILE", LOGIC_TRUE);
    made = true;
  }
  if (auto* combo = dynamic_cast<O_Combo_Column*>(col))
    for (int k = 0;; ++k) {
      const std::string key = "COMBO_ITEM" + std::to_string(k);
      if (s.is_line_exist(key) != LOGIC_TRUE) break;
      const T_Strings parts = Split2List(s.ReadString(key, ""), ";");
      if (parts.size() == 4) combo->Add_raw_Item(parts[0], parts[1], parts[2], parts[3]);
    }
  const std::string dict_id = text("DICT_ID");
  col->Dict_ID(dict_id);
  if (!dict_id.empty())
    if (O_Dict* dict = get_session_dict(grid.session_id(), dict_id)) col->Dictionary(dict);
  std::string acaption = text("ACAPTION"), lcaption = text("LCAPTION");
  if (acaption.empty() && dict_id.empty()) acaption = s.Name;
  if (lcaption.empty() && dict_id.empty()) lcaption = s.Name;
  col->Caption().Assign(acaption, lcaption);
  if (lfld.empty()) lfld = afld;
  // A column of a search grid reads its field under the name the query gives it.
  const bool search = dynamic_cast<O_Query_Search_Grid*>(&grid) != nullptr;
  if (search && !letter.empty()) {
    afld = afld.empty() ? afld : letter + "_" + afld;
    lfld = lfld.empty() ? lfld : letter + "_" + lfld;
  } else {
    col->F_Table_Letter = letter;
  }
  col->Fld_Name_Arab(afld);
  col->Fld_Name_Latin(lfld);
  col->Single_Value(afld == lfld ? LOGIC_TRUE : LOGIC_FALSE);
  const int width = static_cast<int>(s.ReadInteger("WIDTH", 0));
  if (width > 0) col->Col_Width(width);
  col->Order(static_cast<int>(s.ReadInteger("ORDER", col->Order())));
  if (s.is_line_exist("DECIMALS") == LOGIC_TRUE || s.is_line_exist("DEC") == LOGIC_TRUE)
    col->Decimals(static_cast<int>(s.ReadInteger("DECIMALS", s.ReadInteger("DEC", 0))));
  // A search grid only shows; a form's grid column is typed into unless its mode says otherwise, and
  // a column the file does not make keeps its mode when the file gives none.
  const bool search_grid = dynamic_cast<O_Query_Search_Grid*>(&grid) != nullptr;
  const std::string mode = text("CTRL_MODE");
  if (!mode.empty() || made || search_grid) {
    col->Start_Mode(!mode.empty()    ? Text2Ctrl_Mode(mode)
                    : search_grid    ? T_Control_Mode::CONTROL_IS_DISPLAYED
                                     : T_Control_Mode::CONTROL_IS_EDITED);
    col->Init_Mode();
  }
  if (s.is_line_exist("SAVED") == LOGIC_TRUE) col->F_Saved2Disk = s.Readboolean("SAVED", col->F_Saved2Disk);
  if (s.is_line_exist("NO_DUPLICATE") == LOGIC_TRUE) col->No_Duplication = s.ReadLogic("NO_DUPLICATE", LOGIC_FALSE);
  if (s.is_line_exist("LINE_NO") == LOGIC_TRUE) col->Line_No(static_cast<int>(s.ReadInteger("LINE_NO", 1)));
  if (s.is_line_exist("SUMMED") == LOGIC_TRUE && s.ReadLogic("SUMMED", LOGIC_FALSE) == LOGIC_TRUE) {
    col->Summed(LOGIC_TRUE);
    grid.Footer_Draw(LOGIC_TRUE);
  }
  if (auto* num = dynamic_cast<O_Num_Column*>(col)) {
    if (s.is_line_exist("CALCULATED") == LOGIC_TRUE) num->Calculated = s.ReadLogic("CALCULATED", LOGIC_FALSE);
    if (s.is_line_exist("CALC_EXP") == LOGIC_TRUE) {
      num->Calc_Exp = text("CALC_EXP");
      num->Set_Parse_Exp();
    }
  }
  if (auto* edit = dynamic_cast<O_PreEdit_Column*>(col)) {
    // A search button for a bilingual column or a code column of a dictionary, and only where it
    // is typed into.
    edit->Button_Visible = (col->Single_Value() == LOGIC_FALSE || !dict_id.empty());
    if (!dict_id.empty()) col->F_Search_Where_Detailed = LOGIC_TRUE;
    const T_Control_Mode m = col->Ctrl_Org_Mode();
    if (m != T_Control_Mode::CONTROL_IS_UNKNOWN && m != T_Control_Mode::CONTROL_IS_EDITED &&
        m != T_Control_Mode::CONTROL_IS_ALWAYS_EDITED)
      edit->Button_Visible = false;
  }
  col->session_id_external(grid.session_id());
  col->Language(grid.Language());
  return col;
}

// ---------------------------------------------------------------------------------------------
// The forms

namespace {

O_Query_Search_Grid* Make_Search_Grid(O_Query_Search_Form& form, int header_height, int rows) {
  auto* g = new O_Query_Search_Grid(&form);
  g->set_name("SEARCH_GRID");
  g->set_parent(&form);
  g->Header_Height(header_height);
  g->Row_Height(17);
  g->Height_In_Rows(rows);
  g->Build_SQL = LOGIC_FALSE;
  return g;
}

// Reads the file onto the form's grid; the sum of the column widths, or -1 when the file is refused.
int Read_Search_File(O_Query_Search_Form& form, O_Query_Search_Grid& grid, const std::string& file,
                     const O_Table_Info& table, const O_Dict* dict) {
  O_Ini_File ini(file);
  T_Strings sql, param_names;
  std::vector<std::pair<std::string, platform::Value>> params;
  for (int k = 0; k < ini.Sections.count(); ++k) {
    const O_Ini_Section* s = ini.Sections.Get_Item(k);
    const std::string name = Upper_Text(Trim_Text(s->Name));
    if (name == "SQL") {
      for (int l = 0; l < s->count(); ++l) sql.push_back(s->Get_Item(l)->Line_Value);
    } else if (name == kSearch_Params_Section) {
      // The joins' fixed key values: bound by name, never part of the statement's text.
      for (int l = 0; l < s->count(); ++l) {
        const O_Ini_Line* line = s->Get_Item(l);
        const std::string param = Upper_Text(Trim_Text(line->Line_name));
        if (!Plain(param)) continue;
        param_names.push_back(param);
        params.emplace_back(param, platform::Value(line->Line_Value));
      }
    }
  }
  T_Strings selected;
  std::string why;
  if (!Checked_Search_Sql(form.session_id(), table, dict, sql, selected, why, param_names)) {
    Add_Trace("Search file " + file + " refused: " + why);
    return -1;
  }
  grid.SQL_Main = sql;
  grid.SQL_Params = std::move(params);
  grid.SQL_From_File = true;
  grid.Table_Info(const_cast<O_Table_Info*>(&table));
  int width = 0;
  for (int k = 0; k < ini.Sections.count(); ++k) {
    const O_Ini_Section* s = ini.Sections.Get_Item(k);
    if (const std::string name = Upper_Text(Trim_Text(s->Name)); name == "SQL" || name == kSearch_Params_Section) continue;
    O_Column* col = Load_Grid_Column_From_Ini(grid, *s);
    if (col == nullptr) continue;
    // Only a field the checked query selects.
    if (std::find(selected.begin(), selected.end(), Upper_Text(col->Fld_Name_Arab())) == selected.end()) {
      col->Fld_Name("");
      col->Start_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN);
      col->Init_Mode();
      continue;
    }
    width += col->Col_Width();
  }
  // The chosen row's code is the dictionary's key field of its own table ("A").
  if (dict != nullptr && !dict->AFld_Name().empty())
    for (O_Column* c : grid.Cols().Items())
      if (Upper_Text(c->Fld_Name_Arab()) == "A_" + Upper_Text(dict->AFld_Name())) grid.Row_Key_Col_Id = c->ID();
  grid.Sort_Columns();
  return width;
}

}  // namespace

TO_DICT_SEARCH_FORM::TO_DICT_SEARCH_FORM(platform::Component* owner) : O_Query_Search_Form(owner) {
  System_Form(LOGIC_TRUE);
  Title().Assign("بحث عن مستخد", "User Search Form");
  create_search_ctrls(LOGIC_TRUE);
}

TO_Ctrl_SEARCH_FORM::TO_Ctrl_SEARCH_FORM(platform::Component* owner) : O_Query_Search_Form(owner) {
  System_Form(LOGIC_TRUE);
  Title().Assign("بحث عن مستخد", "User Search Form");
  create_search_ctrls(LOGIC_TRUE);
}

namespace {

template <class F>
F* Make_File_Form(std::string_view session_id, const std::string& file, const O_Table_Info& table,
                  const O_Dict* dict, int header_height, int rows, int grid_extra, int form_extra) {
  auto* f = New_Form<F>(&platform::Application::instance());
  const std::string id = "S_" + std::filesystem::path(file).stem().string();
  f->set_name(Upper_Text(id));
  f->session_id(std::string(session_id));
  f->F_Ini_File_Name = file;
  O_Query_Search_Grid* g = Make_Search_Grid(*f, header_height, rows);
  // A search file that is a link out of the data location is not read: its statement would be run.
  const int width = File_Inside_Folder(get_session_path(session_id), file) ? Read_Search_File(*f, *g, file, table, dict) : -1;
  if (width < 0) {
    delete f;
    return nullptr;
  }
  const int top = O_Custom_Bar::kHeight + 5 + 22;
  g->set_bounds(5, top, width + grid_extra, g->Geometry().Header_Height + rows * 17 + 4);
  f->set_client_size(width + form_extra + 10, top + g->height() + 10);
  g->Adjust_Grid();
  return f;
}

}  // namespace

O_Query_Search_Form* Create_Dict_Search_Form(std::string_view session_id, std::string_view dict_id,
                                             std::string_view module_id, std::string_view user_id) {
  const std::string file = Find_Dict_Search_File(session_id, dict_id, module_id, user_id);
  if (file.empty()) return nullptr;
  O_Dict* dict = get_session_dict(session_id, Trim_Text(dict_id));
  if (dict == nullptr || dict->Table_Info() == nullptr) return nullptr;
  auto* f = Make_File_Form<TO_DICT_SEARCH_FORM>(session_id, file, *dict->Table_Info(), dict, 30, 33, 20, 50);
  if (f != nullptr) f->Dict_ID(dict->Id());
  return f;
}

O_Query_Search_Form* Create_Ctrl_Search_Form(O_CustomControl& control) {
  auto* form = dynamic_cast<O_Form*>(Get_Control_Form(&control));
  if (form == nullptr) return nullptr;
  const std::string sid = control.session_id();
  const std::string file = Find_Ctrl_Search_File(sid, form->Form_Name(), control.name(), get_session_user_id(sid),
                                                 get_session_comp_id(sid));
  if (file.empty()) return nullptr;
  O_Dict* dict = control.Dictionary();
  O_Table_Info* table = control.Master_Table_Info();
  if (table == nullptr && dict != nullptr) table = dict->Table_Info();
  if (table == nullptr) return nullptr;
  auto* f = Make_File_Form<TO_Ctrl_SEARCH_FORM>(sid, file, *table, dict, 17, 30, 0, 20);
  if (f == nullptr) return nullptr;
  f->F_Form = form;
  f->F_Ctrl = &control;
  // Each column takes its dictionary's settings.
  if (O_Query_Search_Grid* g = f->Query_Grid())
    for (O_Column* c : g->Cols().Items())
      if (c->Dictionary() != nullptr) c->Load_From_Dict();
  return f;
}

}  // namespace zyl
