/*
 * Prints the records of a data-entry form as a list, with columns taken from the controls marked
 * for printing. The criteria form opens that source form, then fills its order list and code range
 * either from a definition file or from the controls. At each generation the report form builds
 * one Select, adds the user's ranges, makes the table's columns to match and hands the statement
 * to its query. Both forms rely on the source form staying alive, and on the table letters: a
 * field B.NAME is selected as B_NAME and read back under that name. Values are bound, while names
 * put into the text are checked first.
 */
#include "reporting/forms/prn_list.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "controls/combo_box.h"
#include "controls/custom_buttons.h"
#include "controls/data_control.h"
#include "controls/list_box.h"
#include "database/condition_sql.h"
#include "database/table_registry.h"
#include "database/table_schema_ops.h"
#include "dictionary/dict_entry.h"
#include "dictionary/code_lookups.h"
#include "dictionary/dict_lists.h"
#include "forms/data_form.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/form_registry.h"
#include "forms/toolbars.h"
#include "grids/column.h"
#include "grids/custom_grid.h"
#include "foundation/basic_session.h"
#include "foundation/error_log.h"
#include "foundation/ini_file.h"
#include "foundation/message_box.h"
#include "foundation/text.h"
#include "reporting/model/layout_sql.h"
#include "reporting/model/report_bands.h"
#include "reporting/model/report_items.h"
#include "reporting/tables/rep_column.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

// The Ids are used by Ctrl and Flag below. FROM_ID and TO_ID are also the names under which the
// report binds the ends of the range.
const T_Form_Decl& Criteria_Decl() {
  static const T_Form_Decl decl{
      .Id = "O_Q_PRN_LIST",
      .ACaption = "طباعة قائمة",
      .LCaption = "List Report",
      .Width = 700,
      .Columns = 2,
      .Caption_Width = 150,
      .Ctrls = {
          {.Id = "FROM_ID", .Kind = dkCode, .ACaption = "من رقم", .LCaption = "From Id."},
          {.Id = "TO_ID", .Kind = dkCode, .ACaption = "إلى رقم", .LCaption = "To Id.", .Col = 1},
          {.Id = "FROM_NAME", .ACaption = "من وصف", .LCaption = "From Name", .Row = 1},
          {.Id = "TO_NAME", .ACaption = "إلى وصف", .LCaption = "To Name", .Row = 1, .Col = 1},
          {.Id = "ORDER_BY", .Kind = dkCombo, .ACaption = "مرتب على", .LCaption = "Order By", .Row = 2},
          {.Id = "GROUPING", .Kind = dkCheck, .ACaption = "مجمع", .LCaption = "Grouping", .Row = 2, .Col = 1},
          {.Id = "PRINT_BASIC_REC_DATA", .Kind = dkCheck, .ACaption = "طباعة بيانات السجل الأساسية",
           .LCaption = "Print basic rec. data", .Row = 3},
          {.Id = "PRINT_ROW_ORDER", .Kind = dkCheck, .ACaption = "طباعة رقم السطر", .LCaption = "Print Row Order",
           .Row = 3, .Col = 1},
          {.Id = "PRINT_GRP_ROW_COUNT", .Kind = dkCheck, .ACaption = "طباعة عدد اسطر المجموعة",
           .LCaption = "Print Grp. Row Count", .Row = 4},
          {.Id = "Adv_Selection", .Kind = dkButton, .ACaption = "إضافات", .LCaption = "Advanced", .Row = 4, .Col = 1,
           .Caption_Width = 0},
      }};
  return decl;
}

// Field names are joined into the statement as text and cannot be bound, so this check stands
// between them and the SQL. NAME_2 passes; an empty name, "A.NAME" and "X Y" do not. The casts to
// unsigned char are needed because the character functions are undefined for negative values.
bool Plain_Field_Name(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  if (!std::isalpha(static_cast<unsigned char>(name.front())) && name.front() != '_') return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// The key conditions as bound lines: " And A.FIELD = :PRN_KEY_n".
void Add_Key_Lines(T_Strings& lines, std::vector<std::pair<std::string, std::string>>& values,
                   const std::vector<std::pair<std::string, std::string>>& key_filter) {
  // The mark is numbered from the values already held, joins included, so it stays unique: after
  // two joins the first key is PRN_KEY_3. Each line begins with "And", so the lines must follow a
  // first condition.
  for (const auto& [field, value] : key_filter) {
    if (!Plain_Field_Name(field)) continue;
    const std::string mark = "PRN_KEY_" + std::to_string(values.size() + 1);
    lines.push_back("And A." + field + " = :" + mark);
    values.emplace_back(mark, value);
  }
}

// The letters, joins and select lines of the controls (the statement's pieces while it is built).
class T_List_Builder {
 public:
  // The driver decides how joins are written: Oracle's "(+)" conditions or Left Outer Join for the
  // others. The order control's name is put in capitals because it is compared with Ctrl_Id, which
  // is in capitals too.
  T_List_Builder(O_Form& source, std::string_view driver, T_Language language, std::string_view order_ctrl)
      : f_source(source), f_oracle(Upper_Text(Trim_Text(driver)) == "ORACLE"), f_language(language),
        f_order_ctrl(Upper_Text(order_ctrl)) {}

  // The control's letter: "A" (a grid column's: its grid's), or the letter of the other table it
  // shows a value of.
  std::string Control_Table_Letter(O_CustomControl& control, bool forced, const std::string& start = "A") {
    if (!control.External_Ctrl() && !forced) return start;
    std::string parent = start;
    // The master is resolved first, and forced, so that its table is joined before this control's
    // and can be named in this control's condition. For a lookup reached through another lookup
    // the parent is then "B" rather than "A". A control that is its own master is left out, as it
    // would recurse without end.
    if (O_CustomControl* master = control.Master_Ctrl(); master != nullptr && master != &control)
      parent = Control_Table_Letter(*master, true, start);
    O_Table_Info* table = control.Master_Table_Info();
    if (table == nullptr) return parent;
    const std::string logical = Upper_Text(table->Name());
    // A table already joined is used again under its letter. The first entry, at index 0, is "B",
    // since "A" belongs to the master table.
    for (std::size_t i = 0; i < f_tables.size(); ++i)
      if (f_tables[i] == logical) return Index2Letter(static_cast<int>(i) + 1);
    auto* data = dynamic_cast<O_Control*>(&control);
    // Without key fields or a plain field name no join can be written, so the control is read from
    // its parent's table. The test comes before the table is recorded, so no letter is used up.
    std::unique_ptr<O_Flds> keys = data != nullptr ? data->Master_Flds() : nullptr;
    if (keys == nullptr || keys->count() == 0 || !Plain_Field_Name(control.Fld_Name_Arab())) return parent;
    f_tables.push_back(logical);
    // "A" is the master table: the n-th joined table is the (n+1)-th letter.
    const std::string letter = Index2Letter(static_cast<int>(f_tables.size()));
    std::string condition;
    // The last key field is the code itself and is joined to the control's field; the ones before
    // it are bound to fixed values. With keys COMP_ID and CODE this gives "B.COMP_ID = :PRN_JOIN_1
    // AND A.CUST = B.CODE".
    for (int i = 0; i + 1 < keys->count(); ++i) {
      const std::string field = Upper_Text(keys->Get(i)->Name());
      if (!Plain_Field_Name(field)) continue;
      const std::string mark = "PRN_JOIN_" + std::to_string(f_query.Values.size() + 1);
      f_query.Values.emplace_back(mark, keys->Get(i)->AsText());
      condition += letter + "." + field + " = :" + mark + " AND ";
    }
    const std::string last = Upper_Text(keys->Get(keys->count() - 1)->Name());
    std::string line = "&" + logical + " " + letter;
    if (!f_oracle) {
      condition += parent + "." + control.Fld_Name_Arab() + " = " + letter + "." + last;
      // The last bracket here closes one of those Finish opens before the master table. Because
      // the bound values stand in the On part and not under Where, a record without a match in the
      // lookup is still listed.
      line += " On (" + condition + ") )";
    } else {
      condition += " ( " + parent + "." + control.Fld_Name_Arab() + " =" + letter + "." + last + "(+) ) ";
      f_key_lines.push_back("And " + condition);
    }
    f_table_lines.push_back(line);
    // The dictionary is noted with the letter of its table, in the form "DICT;B".
    if (!control.Dict_ID().empty()) f_query.Dict_Links.push_back(control.Dict_ID() + ";" + letter);
    return letter;
  }

  // A grid column's letter: as a control's, starting from its grid's letter.
  std::string Column_Table_Letter(O_CustomControl& column, const std::string& grid_letter, bool forced) {
    return Control_Table_Letter(column, forced, grid_letter);
  }

  // A grid's table joins the master table on the source form's key fields (each one
  // "A.FIELD=L.FIELD"); its letter, or empty when the grid has no table, the form no key or the
  // grid's table not every key column (its rows are then not keyed by the record: not listed).
  std::string Grid_Table_Letter(O_Custom_Grid& grid) {
    O_Table_Info* table = grid.Table_Info();
    if (table == nullptr || !Plain_Field_Name(table->Name())) return {};
    const std::string logical = Upper_Text(table->Name());
    for (std::size_t i = 0; i < f_tables.size(); ++i)
      if (f_tables[i] == logical) return Index2Letter(static_cast<int>(i) + 1);
    O_Flds keys;
    f_source.Form_Key_Flds(keys);
    const std::string letter = Index2Letter(static_cast<int>(f_tables.size()) + 1);
    std::string condition;
    for (int i = 0; i < keys.count(); ++i) {
      const std::string field = Upper_Text(keys.Get(i)->Name());
      // One key column missing refuses the whole grid: joined on part of the key, its rows would
      // appear under records they do not belong to. The return comes before f_tables grows, so the
      // letters of later tables do not shift.
      if (!Plain_Field_Name(field) || Table_Has_Column(f_source.session_id(), table, field) != LOGIC_TRUE) return {};
      condition += (condition.empty() ? "" : " and ") + ("A." + field + "=" + letter + "." + field);
    }
    if (condition.empty()) return {};
    f_tables.push_back(logical);
    std::string line = "&" + logical + " " + letter;
    if (!f_oracle)
      line += " On (" + condition + ") )";
    else
      f_key_lines.push_back("And  ( " + condition + "(+) ) ");
    f_table_lines.push_back(line);
    return letter;
  }

  // Adds the control's field to the Select and describes it as a report column. The alias carries
  // the letter because two tables may share a field name: A.NAME and B.NAME come back as A_NAME
  // and B_NAME. A control without a plain field name adds nothing.
  void Add_Field_Columns(O_CustomControl& control, const std::string& letter) {
    const std::string fa = control.Fld_Name_Arab(), fl = control.Fld_Name_Latin();
    if (!Plain_Field_Name(fa)) return;
    T_Prn_List_Column column;
    column.Ctrl_Id = Upper_Text(control.ID());
    column.Letter = letter;
    column.Fld_AName = fa;
    column.AFld = letter + "_" + fa;
    Add_Column_Line(letter + "." + fa + " as " + column.AFld);
    // The letter is also left on the source form's control, just as Load_List_Definition does with
    // a letter from a file.
    control.F_Table_Letter = letter;
    if (fa == "S_PARAM") column.AMaster = control.Master_FldName_Arab();
    const bool first_language = f_language == T_Language::ARABIC;
    if (first_language && column.Ctrl_Id == f_order_ctrl) f_query.Order_By = letter + "." + fa;
    if (Plain_Field_Name(fl)) {
      column.Fld_LName = fl;
      column.LFld = letter + "_" + fl;
      // A field that serves both languages is selected once; a second item would repeat the same
      // alias.
      if (fl != fa) Add_Column_Line(letter + "." + fl + " as " + column.LFld);
      if (!first_language && column.Ctrl_Id == f_order_ctrl) f_query.Order_By = letter + "." + fl;
      if (fl == "S_PARAM") column.LMaster = control.Master_FldName_Latin();
    } else {
      // Without a Latin field the Arabic column serves both languages.
      column.Fld_LName = fa;
      column.LFld = column.AFld;
    }
    column.ACaption = control.Ctrl_Caption(T_Language::ARABIC);
    column.LCaption = control.Ctrl_Caption(T_Language::LATIN);
    column.Width = 70;
    column.Order = control.FPrn_Order;
    column.Decimals = control.Decimals();
    column.Data_Type = control.Data_Type();
    if (auto* abs = dynamic_cast<O_abs_Control*>(&control)) column.Ctrl_Type = abs->Ctrl_Type();
    f_query.Columns.push_back(std::move(column));
  }

  // Puts the collected pieces together, so it must be called after the last field is added. It
  // moves f_query out, and the builder cannot be used again afterwards.
  T_Prn_List_Query Finish(bool basic_rec_data, std::string_view code_field,
                          const std::vector<std::pair<std::string, std::string>>& key_filter, bool for_file) {
    T_Strings& q = f_query.Lines;
    q.push_back("Select ");
    q.push_back("A.S_SERIAL");
    if (basic_rec_data) {
      // The record's audit columns the master table has (a table without approvals has no
      // CLOSE_LEVEL, and one missing column failed the whole report).
      std::string line;
      for (const char* c : {"MODULE_ID", "COMP_ID", "USER_ID", "LAST_USER", "ADD_DATE", "LAST_DATE", "ADD_TIME", "CLOSE_LEVEL"})
        if (f_source.Master_Table_Info() == nullptr ||
            Table_Has_Column(f_source.session_id(), f_source.Master_Table_Info(), c) == LOGIC_TRUE)
          line += std::string(",A.") + c;
      if (!line.empty()) q.push_back(line);
    }
    q.insert(q.end(), f_columns.begin(), f_columns.end());
    const std::string master = f_source.Master_Table_Info() != nullptr ? f_source.Master_Table_Info()->Name() : "";
    if (f_oracle)
      q.push_back("From &" + master + " A");
    else
      q.push_back("From " + std::string(f_table_lines.size(), '(') + "  &" + master + " A");
    for (const std::string& t : f_table_lines) q.push_back((f_oracle ? ", " : " Left Outer Join ") + t);
    q.push_back("Where ");
    // The ends of the range are named parameters, filled by the table's OnAssign_Query_Flds when
    // the report runs. They also give Where its first condition, so the lines that follow can
    // begin with "And".
    q.push_back("A." + std::string(code_field) + " >= :From_Id");
    q.push_back("And A." + std::string(code_field) + " <= :To_Id");
    // The keys and the user's order are left out of a file's statement, since they differ from run
    // to run; Prn_List_Query_From_Lines puts them in place of the marks.
    if (for_file) {
      // A definition file names its filters and order by marks the report fills at each run.
      q.insert(q.end(), f_key_lines.begin(), f_key_lines.end());
      q.insert(q.end(), {"~DICT_FILTER", "~FILTER_CTRL", "~ORDER_CTRL"});
      return std::move(f_query);
    }
    Add_Key_Lines(q, f_query.Values, key_filter);
    // The user's ranges are inserted here later: after the first conditions, so that "And" is
    // valid, and before ORDER BY, which must end the statement.
    f_query.Filter_At = static_cast<int>(q.size());
    q.insert(q.end(), f_key_lines.begin(), f_key_lines.end());
    if (!f_query.Order_By.empty()) q.push_back("ORDER BY " + f_query.Order_By);
    return std::move(f_query);
  }

 private:
  void Add_Column_Line(const std::string& line) { f_columns.push_back("," + line); }
  O_Form& f_source;
  bool f_oracle;
  T_Language f_language;
  std::string f_order_ctrl;
  T_Strings f_tables, f_table_lines, f_key_lines, f_columns;
  T_Prn_List_Query f_query;
};

void Code_Names(std::string_view session_id, std::string_view dict_id, std::string_view code, std::string& aname,
                std::string& lname) {
  // The names are emptied first, so an empty code also clears the names of the code shown before.
  aname.clear();
  lname.clear();
  if (!Trim_Text(code).empty()) get_code_names(session_id, Upper_Text(Trim_Text(dict_id)), Trim_Text(code), aname, lname);
}

O_Control* Form_Ctrl(O_Form& form, std::string_view id) { return dynamic_cast<O_Control*>(form.Get_Control(id)); }

bool Is_Grid_Type(T_Control_Type type) {
  return type == T_Control_Type::IS_Custom_GRID || type == T_Control_Type::IS_GRID ||
         type == T_Control_Type::IS_SEARCH_GRID;
}

// A grid whose rows the list may join (its table is checked for the form's key when it is joined).
O_Custom_Grid* Joined_Grid(O_Control& control) {
  auto* grid = dynamic_cast<O_Custom_Grid*>(&control);
  return grid != nullptr && grid->Table_Info() != nullptr ? grid : nullptr;
}

}  // namespace

// The form's own controls are searched first, then the columns of its grids in form order, and the
// first match wins. A grid column with the same ID as a control is therefore not reached by name.
O_CustomControl* Source_Field(O_Form& form, std::string_view name) {
  if (O_Control* c = Form_Ctrl(form, name)) return c;
  const std::string id = Upper_Text(Trim_Text(name));
  O_Controls& controls = form.Form_Controls();
  for (int i = 0; i < controls.count(); ++i)
    if (auto* grid = dynamic_cast<O_Custom_Grid*>(controls.Get_Index(i)))
      for (O_Column* column : grid->Cols().Items())
        if (column != nullptr && Upper_Text(column->ID()) == id) return column;
  return nullptr;
}

// Table letters are given in the order the fields first need them, so the order of the form's
// controls decides which table is "B". Fields are added as the loop runs, and Finish writes the
// statement at the end.
T_Prn_List_Query Build_Prn_List_Query(O_Form& source, std::string_view driver, T_Language language,
                                      bool basic_rec_data, std::string_view order_ctrl, std::string_view code_field,
                                      const std::vector<std::pair<std::string, std::string>>& key_filter,
                                      bool for_file) {
  T_List_Builder builder(source, driver, language, order_ctrl);
  O_Controls& controls = source.Form_Controls();
  for (int i = 0; i < controls.count(); ++i) {
    O_Control* c = controls.Get_Index(i);
    if (c == nullptr) continue;
    // A grid's printed columns, read from its table joined on the form's key.
    if (O_Custom_Grid* grid = Joined_Grid(*c)) {
      // The printed columns are gathered before the grid is joined. Joining a grid with nothing to
      // print would repeat each record once for each of its rows.
      std::vector<O_Column*> printed;
      for (O_Column* column : grid->Cols().Items())
        if (column != nullptr && column->FPrn_Order > 0) printed.push_back(column);
      if (!printed.empty())
        if (const std::string grid_letter = builder.Grid_Table_Letter(*grid); !grid_letter.empty())
          for (O_Column* column : printed)
            builder.Add_Field_Columns(*column, builder.Column_Table_Letter(*column, grid_letter, false));
    }
    // A grid has no field of its own, so only its columns can be listed. A print order of 0 or
    // less means the control is not printed.
    if (c->FPrn_Order <= 0 || Is_Grid_Type(c->Ctrl_Type())) continue;
    const std::string letter = builder.Control_Table_Letter(*c, false);
    builder.Add_Field_Columns(*c, letter);
  }
  return builder.Finish(basic_rec_data, code_field, key_filter, for_file);
}

// Turns a definition file's statement into one that can be run by replacing its "~" lines. An
// unknown mark, a malformed order or a statement that Read_Only_Select rejects gives an empty
// query, which the caller recognises by its empty Lines.
T_Prn_List_Query Prn_List_Query_From_Lines(const T_Strings& sql_lines, std::string_view order_by,
                                           const std::vector<std::pair<std::string, std::string>>& key_filter) {
  T_Prn_List_Query query;
  bool keys_added = false;
  for (const std::string& raw : sql_lines) {
    const std::string line = Trim_Text(raw);
    if (line.empty()) continue;
    if (line.front() != '~') {
      query.Lines.push_back(raw);
      continue;
    }
    const std::string mark = Upper_Text(line);
    if (mark == "~DICT_FILTER" || mark == "~FILTER_CTRL") {
      // Both name the same conditions (the range's master keys, the form's keys): bound once.
      if (!keys_added) Add_Key_Lines(query.Lines, query.Values, key_filter);
      keys_added = true;
      // The user's ranges follow the key conditions.
      query.Filter_At = static_cast<int>(query.Lines.size());
    } else if (mark == "~ORDER_CTRL") {
      // An order is a letter, a dot and a plain name, so three characters is the shortest.
      // "B.NAME" is taken, "B.NAME DESC" refuses the whole statement, and an empty order just
      // drops the line.
      const std::string order = Upper_Text(Trim_Text(order_by));
      if (order.empty()) continue;
      if (order.size() < 3 || order[1] != '.' || !std::isalpha(static_cast<unsigned char>(order[0])) ||
          !Plain_Field_Name(order.substr(2)))
        return {};
      query.Order_By = order;
      query.Lines.push_back("Order By " + order);
    } else {
      return {};
    }
  }
  if (Read_Only_Select(query.Lines).empty()) return {};
  return query;
}

// For form CUST, company 1 and report 2 the name is FREP/CUST_1_2.FRP. Find_Prn_List_File builds
// the same name when it is given a report id, so the two must change together.
std::string Form_Rep_File_Name(std::string_view session_id, std::string_view form_name, std::string_view rep_id) {
  return Layout_File_Path(session_id, "FREP/" + Upper_Text(std::string(form_name) + "_" + get_session_comp_id(session_id) +
                                                           "_" + std::string(rep_id) + ".FRP"));
}

// A given report id is looked for alone. Without one the user's own file is tried before the
// company's: for form CUST, company 1 and user U7 that is CUST_1U7, then CUST_1. Nothing found
// gives an empty path.
std::string Find_Prn_List_File(std::string_view session_id, std::string_view form_name, std::string_view rep_id) {
  namespace fs = std::filesystem;
  const std::string base = std::string(form_name) + "_" + get_session_comp_id(session_id);
  T_Strings names;
  if (!Trim_Text(rep_id).empty())
    names.push_back(base + "_" + Trim_Text(rep_id));
  else
    names = {base + get_session_user_id(session_id), base};
  for (const std::string& name : names) {
    const std::string path = Layout_File_Path(session_id, "FREP/" + Upper_Text(name) + ".FRP");
    // With the error code passed in, a path that cannot be examined counts as absent and throws
    // nothing.
    std::error_code ec;
    if (!path.empty() && fs::is_regular_file(path, ec)) return path;
  }
  return {};
}

// ---------------------------------------------------------------------------------------------
// The criteria form

TO_Q_Prn_List::TO_Q_Prn_List(platform::Component* owner) : O_RQForm(owner) {
  auto* prop = new O_RQFrmProp(this);
  prop->Id("O_Q_PRN_LIST");
  // This Id ties the criteria to their report form and must be the one Register_Prn_List_Forms
  // registers.
  prop->ROForm_Id("O_R_PRN_LIST");
  Build_Form_Decl(*this, Criteria_Decl(), O_Custom_Bar::kHeight);
  Register_Controls();
  // The names follow the codes and are not typed; the validation below fills them.
  for (const char* id : {"FROM_NAME", "TO_NAME"})
    if (O_Control* c = Ctrl(id)) c->set_enabled(false);
  // The chosen ranges, shown under the choices.
  f_where_list = new O_ListBox(this);
  f_where_list->set_name("WHERE_LIST");
  f_where_list->ID("WHERE_LIST");
  f_where_list->set_parent(this);
  f_where_list->Caption().Assign("", "");
  f_where_list->F_Saved2Disk = false;
  f_where_list->Edit_Width(client_width() - 2 * kDecl_Margin);
  // The list starts at the present bottom of the form, so its place is set before the form is made
  // taller. The other way round it would lie below the visible part.
  f_where_list->set_bounds(kDecl_Margin, client_height(), client_width() - 2 * kDecl_Margin, 90);
  set_client_size(client_width(), client_height() + 90 + kDecl_Margin);
  if (auto* adv = dynamic_cast<o_button*>(find_component("Adv_Selection")))
    adv->on_click = [this](platform::Component&) { Adv_SelectionClick(); };
  for (const char* id : {"FROM_ID", "TO_ID"})
    if (auto* c = dynamic_cast<O_MedControl*>(Ctrl(id)))
      c->OnValidate = [this, first = std::string(id) == "FROM_ID"](O_Control& code, T_Logic& ok) {
        ok = Execute_Error(first ? Valid_first_Id(code, LOGIC_TRUE) : Valid_last_Id(code, LOGIC_TRUE));
        std::string aname, lname;
        Code_Names(session_id(), code.Dict_ID(), code.AsText(), aname, lname);
        if (O_Control* name = Ctrl(first ? "FROM_NAME" : "TO_NAME"))
          name->AsText(Language() == T_Language::ARABIC ? aname : lname);
      };
}

TO_Q_Prn_List::~TO_Q_Prn_List() {
  // A form the user already had open has f_own_form cleared and is left alone; deleting it would
  // close it under the user.
  if (f_obj_form && f_own_form) delete f_obj_form.get();
}

O_Control* TO_Q_Prn_List::Ctrl(std::string_view id) const {
  return dynamic_cast<O_Control*>(const_cast<TO_Q_Prn_List*>(this)->Get_Control(id));
}

bool TO_Q_Prn_List::Flag(std::string_view id) const {
  O_Control* c = Ctrl(id);
  return c != nullptr && Trim_Text(c->AsText()) == "1";
}

// The order list is filled with the printed fields, so an empty one means the report would have no
// columns.
T_Logic TO_Q_Prn_List::has_controls() const {
  auto* order = dynamic_cast<O_ComboBox*>(Ctrl("ORDER_BY"));
  return order != nullptr && order->Items_Count() > 0 ? LOGIC_TRUE : LOGIC_FALSE;
}

// Offers the fields of the order list for the user's ranges, so a range can be set on printed
// fields only. Each entry's text is a control ID, looked up again on the source form to get its
// captions, dictionary and type.
std::vector<T_Prn_Selection> TO_Q_Prn_List::Selections() const {
  std::vector<T_Prn_Selection> fields;
  auto* order = dynamic_cast<O_ComboBox*>(Ctrl("ORDER_BY"));
  if (order == nullptr || !f_obj_form) return fields;
  for (int i = 0; i < order->Items_Count(); ++i) {
    O_CustomControl* c = Source_Field(*f_obj_form.get(), order->get_buffer_atext(i));
    // A field the user cannot see on the form is not offered.
    if (c == nullptr || c->Ctrl_Mode() == T_Control_Mode::CONTROL_IS_HIDDEN ||
        c->Ctrl_Mode() == T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN)
      continue;
    fields.push_back({Upper_Text(c->ID()), c->Ctrl_Caption(T_Language::ARABIC), c->Ctrl_Caption(T_Language::LATIN),
                      c->Dict_ID(), c->Data_Type()});
  }
  return fields;
}

void TO_Q_Prn_List::Adv_SelectionClick() {
  if (!f_obj_form) return;
  // Leaving the dialog without a choice gives no value, and the earlier conditions then stay. A
  // new choice replaces them all.
  if (auto chosen = Show_Prn_SQL_Where(session_id(), Language(), Selections(), f_conditions)) {
    f_conditions = std::move(*chosen);
    Show_Where_List();
  }
}

void TO_Q_Prn_List::Show_Where_List() {
  f_where_list->Clear_list();
  for (const T_Prn_Condition& c : f_conditions) f_where_list->Add_raw_element(c.Ctrl_Id, c.Ctrl_Id, c.AText, c.LText);
  f_where_list->Refresh_Lists();
}

std::string TO_Q_Prn_List::Order_Ctrl() const {
  auto* order = dynamic_cast<O_ComboBox*>(Ctrl("ORDER_BY"));
  if (order == nullptr || order->Selected_Item() < 0) return {};
  return order->get_buffer_atext(order->Selected_Item());
}

// The source form is made at the first start and kept, so a later start leaves the user's order
// and range as they are. The order list must be filled before Setup_Code_Range, which reads it to
// see whether there is anything to print.
void TO_Q_Prn_List::Start_Form(platform::Component* sender) {
  O_RQForm::Start_Form(sender);
  if (f_obj_form) return;
  if (const T_Result r = Make_Source_Form(); r != 0) {
    Execute_Error(r);
    // The later steps use f_obj_form without testing it, so they must not run when it could not be
    // made.
    return;
  }
  if (Load_List_Definition() != LOGIC_TRUE) Fill_Order_By_Ctrl();
  Setup_Code_Range();
}

// The text buffer holds the form's name and, after a semicolon, a report id: "CUST;2" opens CUST
// and looks for report 2. Without the second part the user's or the company's definition is
// searched for.
T_Result TO_Q_Prn_List::Make_Source_Form() {
  const T_Strings parts = Split2List(text_buffer(), ";");
  const std::string form_id = parts.empty() ? std::string() : Upper_Text(Trim_Text(parts[0]));
  f_form_rep_id = parts.size() > 1 ? Trim_Text(parts[1]) : std::string();
  if (form_id.empty()) return FORM_NOT_EXIST;
  // A form of that name already open (the user's own) is read as it is, never freed here: a second
  // form of one name cannot be made.
  if (auto* open = dynamic_cast<O_Form*>(Find_Open_Form(form_id)); open != nullptr && open != this) {
    f_obj_form = open;
    f_own_form = false;
    return 0;
  }
  o_Abs_form* made = Create_Form_By_Id(form_id);
  auto* source = dynamic_cast<O_Form*>(made);
  if (source == nullptr) {
    // A created form of the wrong class is deleted at once; when none was created, deleting a null
    // pointer does nothing.
    delete made;
    return FORM_NOT_EXIST;
  }
  f_obj_form = source;
  // Session, modules and language are passed on before Start_Form, so the source form starts with
  // them.
  f_obj_form->session_id(session_id());
  f_obj_form->Owner_Module_Id(Owner_Module_Id());
  f_obj_form->Module_Id(Module_Id());
  f_obj_form->Language(Language());
  f_obj_form->Start_Form(source);
  // A title already given to the criteria form is kept; only an empty one is taken from the source
  // form.
  if (Title().AText().empty() && Title().LText().empty()) {
    Title().Assign(f_obj_form->Title().AText(), f_obj_form->Title().LText());
    Refresh_Caption();
  }
  return 0;
}

// Answers true when a definition file is in use; otherwise the caller fills the order list from
// the controls. The file stays in f_ini, and Build_Retrieve_Sql reads its statement from there at
// each generation, so f_ini is set only after the file's location is accepted.
T_Logic TO_Q_Prn_List::Load_List_Definition() {
  const std::string file = Find_Prn_List_File(session_id(), f_obj_form->name(), f_form_rep_id);
  if (file.empty()) return LOGIC_FALSE;
  // A definition that is a link out of the data location is not read: its statement would be run.
  if (!File_Inside_Folder(get_session_path(session_id()), file)) {
    Log_Error(session_id(), "The list report's definition file " + file + " leads out of the data location.");
    return LOGIC_FALSE;
  }
  f_ini = std::make_unique<O_Ini_File>(file);
  auto* order = dynamic_cast<O_ComboBox*>(Ctrl("ORDER_BY"));
  if (order != nullptr) order->Items_Count(0);
  T_Strings sections;
  f_ini->ReadSections(sections);
  for (const std::string& name : sections) {
    // These sections do not describe fields. Any other section that matches no control or grid
    // column is passed over below.
    if (name == "MAIN" || name == "SQL" || name == "DICT_LINK") continue;
    O_CustomControl* c = Source_Field(*f_obj_form.get(), name);
    if (c == nullptr) continue;
    // The file's order and letter overwrite those on the source form's control, so the definition,
    // not the form's design, decides what is printed.
    c->FPrn_Order = static_cast<std::int32_t>(f_ini->ReadInteger(name, "ORDER", 0));
    c->F_Table_Letter = f_ini->ReadString(name, "TABLE_LETTER", "A");
    if (order != nullptr)
      order->Add_Item(Upper_Text(c->ID()), Upper_Text(c->ID()), c->Ctrl_Caption(T_Language::ARABIC),
                      c->Ctrl_Caption(T_Language::LATIN));
  }
  if (order != nullptr && order->Items_Count() > 0) order->Selected_Item(0);
  return LOGIC_TRUE;
}

// Applies the same print-order test, in the same order of controls, as Build_Prn_List_Query. A
// change to one must be made to the other, or the user could order by a field the statement lacks.
void TO_Q_Prn_List::Fill_Order_By_Ctrl() {
  auto* order = dynamic_cast<O_ComboBox*>(Ctrl("ORDER_BY"));
  if (order == nullptr || !f_obj_form) return;
  order->Items_Count(0);
  O_Controls& controls = f_obj_form->Form_Controls();
  for (int i = 0; i < controls.count(); ++i) {
    O_Control* c = controls.Get_Index(i);
    if (c == nullptr) continue;
    if (O_Custom_Grid* grid = Joined_Grid(*c))
      for (O_Column* column : grid->Cols().Items())
        if (column != nullptr && column->FPrn_Order > 0)
          order->Add_Item(Upper_Text(column->ID()), Upper_Text(column->ID()), column->Ctrl_Caption(T_Language::ARABIC),
                          column->Ctrl_Caption(T_Language::LATIN));
    if (c->FPrn_Order <= 0 || Is_Grid_Type(c->Ctrl_Type())) continue;
    order->Add_Item(Upper_Text(c->ID()), Upper_Text(c->ID()), c->Ctrl_Caption(T_Language::ARABIC),
                    c->Ctrl_Caption(T_Language::LATIN));
  }
  if (order->Items_Count() > 0) order->Selected_Item(0);
}

void TO_Q_Prn_List::Setup_Code_Range() {
  if (has_controls() != LOGIC_TRUE) {
    Execute_Error(NO_FIELDS_IN_REPORT);
    return;
  }
  std::string dict = f_obj_form->Key_Control() != nullptr ? f_obj_form->Key_Control()->Dict_ID() : std::string();
  // The key control's dictionary comes before the form's own. With neither, the range boxes stay
  // as they were.
  if (dict.empty()) dict = f_obj_form->Dict_ID();
  if (dict.empty()) return;
  for (const char* id : {"FROM_ID", "TO_ID"}) {
    O_Control* c = Ctrl(id);
    if (c == nullptr) continue;
    // Both boxes get the dictionary and are emptied before the two validations run, which then
    // start from an empty code. The loop after them shows the names for whatever codes they leave.
    c->Dict_ID(dict);
    c->force_Load_From_Dict();
    c->AsText("");
  }
  if (O_Control* from = Ctrl("FROM_ID")) Valid_first_Id(*from, LOGIC_TRUE);
  if (O_Control* to = Ctrl("TO_ID")) Valid_last_Id(*to, LOGIC_TRUE);
  for (const char* id : {"FROM_ID", "TO_ID"})
    if (O_Control* c = Ctrl(id)) {
      std::string aname, lname;
      Code_Names(session_id(), dict, c->AsText(), aname, lname);
      if (O_Control* name = Ctrl(std::string(id) == "FROM_ID" ? "FROM_NAME" : "TO_NAME"))
        name->AsText(Language() == T_Language::ARABIC ? aname : lname);
    }
}

// The code column depends on the language, because the dictionary names one for each. An empty
// result makes Build_Retrieve_Sql stop with NO_FIELDS_IN_REPORT.
std::string TO_Q_Prn_List::Code_Field() const {
  O_Control* from = Ctrl("FROM_ID");
  O_Dict* dict = from != nullptr ? get_session_dict(session_id(), from->Dict_ID()) : nullptr;
  if (dict == nullptr) return {};
  return Upper_Text(Language() == T_Language::ARABIC ? dict->AFld_Name() : dict->LFld_Name());
}

// Collects fixed conditions on the master table. The last key field is left out on both sides
// because it is the code the range covers: COMP_ID and CODE give a condition on COMP_ID alone.
std::vector<std::pair<std::string, std::string>> TO_Q_Prn_List::Key_Filter() const {
  std::vector<std::pair<std::string, std::string>> keys;
  auto add = [&keys](const std::string& field, const std::string& value) {
    // The first value for a field wins, so the dictionary's goes before the source form's, and no
    // field is tested twice.
    for (const auto& k : keys)
      if (k.first == field) return;
    keys.emplace_back(field, value);
  };
  // The range dictionary's master keys (the company, a dictionary type ...).
  if (O_Control* from = Ctrl("FROM_ID"))
    if (O_Dict* dict = get_session_dict(session_id(), from->Dict_ID()))
      if (std::unique_ptr<O_Flds> k = dict->Key_Flds(""); k != nullptr)
        for (int i = 0; i + 1 < k->count(); ++i) add(Upper_Text(k->Get(i)->Name()), k->Get(i)->AsText());
  // The source form's key fields but the last, when they have a value.
  if (f_obj_form) {
    O_Flds key;
    f_obj_form->Form_Key_Flds(key);
    if (key.count() >= 2)
      for (int i = 0; i + 1 < key.count(); ++i)
        if (!Trim_Text(key.Get(i)->AsText()).empty()) add(Upper_Text(key.Get(i)->Name()), key.Get(i)->AsText());
  }
  return keys;
}

// ---------------------------------------------------------------------------------------------
// The report form

TO_R_Prn_List::TO_R_Prn_List(platform::Component* owner) : O_ROForm(owner), f_sql(std::make_unique<O_Query>()) {
  Form_Prop()->Id("O_R_PRN_LIST");
  O_CustomReport& report = Get_Report();
  // The report has no query of its own; the rows come from the table band's, which is owned by
  // f_sql and lent to the table as a plain pointer.
  report.Query = nullptr;
  report.ReportWidth = 760;
  report.Separate_Pages = LOGIC_TRUE;
  auto* header = report.Add_Band<O_PageHeader>("HEADER");
  header->F_ATop = 0;
  header->Height = 90;
  auto item = [&](const char* id, int left, int top, int width, const char* acaption, const char* lcaption,
                  const char* control) {
    auto* it = header->Add_Item<O_Text_Item>(id);
    it->Caption.Assign(acaption, lcaption);
    // An item without a caption gives its whole width to the value; the two name lines use this.
    it->Cap_Width = *acaption == 0 ? 0 : 80;
    it->Left = left;
    it->Top = top;
    it->Width = width;
    // The name is copied for the two handlers. They run after this constructor has returned, when
    // a reference to its locals would be dangling.
    const std::string ctrl = control;
    it->Get_Data_Arab_Event = [this, ctrl](O_Value& v) { v.AsText(Get_Control_astext(ctrl)); };
    it->Get_Data_Latin_Event = [this, ctrl](O_Value& v) { v.AsText(Get_Control_astext(ctrl)); };
    return it;
  };
  auto* title = header->Add_Item<O_Text_Item>("Rep_Title");
  title->Left = 150;
  title->Top = 5;
  title->Width = 460;
  title->Cap_Width = 0;
  // The source form's caption names the list.
  auto title_text = [this](bool arabic) {
    auto* q = dynamic_cast<TO_Q_Prn_List*>(RQForm());
    O_Text& t = q != nullptr && q->Obj_Form() != nullptr ? q->Obj_Form()->Title() : Title();
    return arabic ? t.AText() : t.LText();
  };
  title->Get_Data_Arab_Event = [title_text](O_Value& v) { v.AsText(title_text(true)); };
  title->Get_Data_Latin_Event = [title_text](O_Value& v) { v.AsText(title_text(false)); };
  item("From_Id", 21, 40, 300, "من رقم", "From Id.", "FROM_ID");
  item("To_Id", 381, 40, 300, "إلى رقم", "To Id.", "TO_ID");
  item("From_Name", 20, 60, 300, "", "", "FROM_NAME");
  item("TO_Name", 380, 60, 300, "", "", "TO_NAME");
  f_table = report.Add_Band<o_rep_table>("REP_TABLE");
  f_table->Query = f_sql.get();
  f_table->F_ATop = 95;
  f_table->Height = 900;
  f_table->Row_Height_Value = 20;
  f_table->Rep_Footer_Draw = LOGIC_TRUE;
  // Supplies the statement's named values when the table opens its query. They are read from
  // f_query at that moment, so they belong to the statement Build_Retrieve_Sql made last. An end
  // of the range already in the record is not added again.
  f_table->OnAssign_Query_Flds = [this](o_rep_table&, O_Flds& record) {
    for (const char* id : {"FROM_ID", "TO_ID"})
      if (record.Fld_Is_Exist(id) == nullptr) record.Add_Text_Fld(id, Get_Control_astext(id));
    for (const auto& [mark, value] : f_query.Values) record.Add_Text_Fld(mark, value);
  };
  f_group = f_table->Add_Group("Rep_Group");
  f_group->Group_Level = 1;
  f_group->Footer_Draw = LOGIC_TRUE;
  // The group starts hidden and is shown by Build_Retrieve_Sql when the user asks for grouping.
  f_group->Hide_Item();
  auto group_value = [this](O_Value& v, bool arabic) {
    const std::string& field = arabic ? f_group->Fld_Name_Arab : f_group->Fld_Name_Latin;
    // The heading's value is read from the query by column alias. Until a field is set for the
    // group, it is empty.
    std::unique_ptr<O_Fld> cell = field.empty() ? nullptr : f_sql->Get_Dataset_Field(field);
    v.AsText(cell != nullptr ? cell->AsText() : std::string());
  };
  f_group->Get_Data_Arab_Event = [group_value](O_Value& v) { group_value(v, true); };
  f_group->Get_Data_Latin_Event = [group_value](O_Value& v) { group_value(v, false); };
  // The statement is built anew before each generation, so changed criteria take effect. On an
  // error the message is shown and `go` stops the report.
  report.Before_Event = [this](T_Logic& go) {
    if (const T_Result r = Build_Retrieve_Sql(); r != 0) {
      Show_Error(Language(), r);
      go = LOGIC_FALSE;
    }
  };
}

// Builds the statement from the definition file when there is one, otherwise from the source form,
// then treats both alike: user's ranges, query, columns, grouping. An error is returned before
// f_sql is touched, so a refused run leaves the query as it was.
T_Result TO_R_Prn_List::Build_Retrieve_Sql() {
  auto* q = dynamic_cast<TO_Q_Prn_List*>(RQForm());
  if (q == nullptr || q->Obj_Form() == nullptr) return FORM_NOT_EXIST;
  O_Form& source = *q->Obj_Form();
  const auto keys = q->Key_Filter();
  const std::string order_ctrl = q->Order_Ctrl();
  if (O_Ini_File* ini = q->Ini_File()) {
    std::string order_by;
    // The table letters go into the statement as they are written: a hand-edited one that is not
    // one letter ("1=1) OR (A") would change what the statement selects, so the report is refused.
    T_Strings sections;
    ini->ReadSections(sections);
    for (const std::string& name : sections) {
      const std::string letter = Trim_Text(ini->ReadString(name, "TABLE_LETTER", "A"));
      if (letter.size() == 1 && std::isalpha(static_cast<unsigned char>(letter[0]))) continue;
      Log_Error(session_id(), "The list report's definition file " + ini->File_Name + " gives the section " + name +
                                  " a TABLE_LETTER that is not one letter; it was not run.");
      set_session_error_detail(session_id(), NO_FIELDS_IN_REPORT, " : " + ini->File_Name + " [" + name + "] TABLE_LETTER",
                               " : " + ini->File_Name + " [" + name + "] TABLE_LETTER");
      return NO_FIELDS_IN_REPORT;
    }
    // The order is written as the file's letter and field, for example "B.NAME". If the name is
    // not plain, the order stays empty and the statement runs without one.
    if (!order_ctrl.empty() && Source_Field(source, order_ctrl) != nullptr) {
      const std::string letter = Upper_Text(Trim_Text(ini->ReadString(order_ctrl, "TABLE_LETTER", "A")));
      const std::string field = Upper_Text(Trim_Text(ini->ReadString(order_ctrl, "FLD_ANAME", "")));
      if (Plain_Field_Name(field)) order_by = letter + "." + field;
    }
    T_Strings sql;
    if (O_Ini_Section* section = ini->Section_By_Name("SQL"))
      for (int i = 0; i < section->count(); ++i) sql.push_back(section->Get_Item(i)->Line_Value);
    f_query = Prn_List_Query_From_Lines(sql, order_by, keys);
    // The lookups' key values the definition wrote beside its statement, bound like the others.
    if (O_Ini_Section* values = ini->Section_By_Name("SQL_VALUES"))
      for (int i = 0; i < values->count(); ++i)
        if (Upper_Text(values->Get_Item(i)->Line_name).rfind("PRN_JOIN_", 0) == 0)
          f_query.Values.emplace_back(Upper_Text(values->Get_Item(i)->Line_name), values->Get_Item(i)->Line_Value);
    if (f_query.Lines.empty()) {
      Log_Error(session_id(), "The list report's definition file " + ini->File_Name +
                                  " holds a statement that is not one read-only statement; it was not run.");
      return NO_FIELDS_IN_REPORT;
    }
    int position = 0;
    for (const std::string& name : sections) {
      ++position;
      if (name == "MAIN" || name == "SQL" || name == "DICT_LINK") continue;
      O_CustomControl* c = Source_Field(source, name);
      if (c == nullptr) continue;
      T_Prn_List_Column col;
      col.Ctrl_Id = Upper_Text(c->ID());
      col.Letter = Upper_Text(Trim_Text(ini->ReadString(name, "TABLE_LETTER", "A")));
      col.Fld_AName = Upper_Text(ini->ReadString(name, "FLD_ANAME", ""));
      col.Fld_LName = Upper_Text(ini->ReadString(name, "FLD_LNAME", col.Fld_AName));
      if (!Plain_Field_Name(col.Fld_AName)) continue;
      // The alias must be spelled as in the file's Select, a letter, an underscore and the field,
      // since the report reads the column by that name.
      col.AFld = col.Letter + "_" + col.Fld_AName;
      col.LFld = Plain_Field_Name(col.Fld_LName) ? col.Letter + "_" + col.Fld_LName : col.AFld;
      col.AMaster = ini->ReadString(name, "MASTER_FLD_ANAME", "");
      col.LMaster = ini->ReadString(name, "MASTER_FLD_LNAME", "");
      col.ACaption = ini->ReadString(name, "ACAPTION", c->Ctrl_Caption(T_Language::ARABIC));
      col.LCaption = ini->ReadString(name, "LCAPTION", c->Ctrl_Caption(T_Language::LATIN));
      col.Width = static_cast<int>(ini->ReadInteger(name, "WIDTH", 70));
      // A section without ORDER takes its place in the file, counting the sections that are not
      // fields. An ORDER of 1 becomes 6 here, and Make_Columns takes one off.
      col.Order = static_cast<int>(ini->ReadInteger(name, "ORDER", position)) + 5;
      col.Decimals = c->Decimals();
      col.Data_Type = c->Data_Type();
      if (auto* abs = dynamic_cast<O_abs_Control*>(c)) col.Ctrl_Type = abs->Ctrl_Type();
      f_query.Columns.push_back(std::move(col));
    }
  } else {
    // The code field goes into the statement as text, so it must be a plain name as well as
    // present.
    const std::string code = q->Code_Field();
    if (code.empty() || !Plain_Field_Name(code)) return NO_FIELDS_IN_REPORT;
    f_query = Build_Prn_List_Query(source, get_session_driver(session_id()), Language(),
                                   q->Flag("PRINT_BASIC_REC_DATA"), order_ctrl, code, keys);
    if (f_query.Columns.empty()) return NO_FIELDS_IN_REPORT;
  }
  // The user's ranges on the printed fields, on the report's own columns, their values bound.
  T_Bound_Values bound;
  if (!q->Conditions().empty()) {
    T_Strings lines;
    // Gives "B.NAME" and not the alias B_NAME, because standard SQL does not let Where use an
    // alias from the Select list.
    const auto column_of = [this](std::string_view ctrl) {
      for (const T_Prn_List_Column& c : f_query.Columns)
        if (c.Ctrl_Id == ctrl) return c.Letter + "." + c.Fld_AName;
      return std::string();
    };
    if (const T_Result r = Addition_SQL(q->Conditions(), column_of, bound, lines); r != 0) return r;
    // An insert at a place outside the lines would be undefined, so the position is tested first.
    if (f_query.Filter_At < 0 || f_query.Filter_At > static_cast<int>(f_query.Lines.size())) return FILTER_UNKNOWN_ITEM;
    f_query.Lines.insert(f_query.Lines.begin() + f_query.Filter_At, lines.begin(), lines.end());
  }
  f_sql->Close();
  f_sql->session_id(session_id());
  f_sql->Name = "Prn_List";
  f_sql->SQL = f_query.Lines;
  // A definition file's statement is someone else's: it runs as every statement from a file does,
  // read-only and never over the users' or the settings' table.
  f_sql->Read_Only_Required = q->Ini_File() != nullptr;
  // The values of the user's ranges travel with the query, while those in f_query are added by
  // OnAssign_Query_Flds.
  f_sql->Bound_Values = std::move(bound);
  Make_Columns();
  // The group follows the order field when the user groups.
  const T_Prn_List_Column* order_col = nullptr;
  // The pointer leads into f_query.Columns and holds only while that list is unchanged, so it is
  // used here and not kept.
  for (const T_Prn_List_Column& c : f_query.Columns)
    if (c.Ctrl_Id == Upper_Text(order_ctrl)) order_col = &c;
  if (q->Flag("GROUPING") && order_col != nullptr) {
    f_group->Fld_Name_Arab = order_col->AFld;
    f_group->Fld_Name_Latin = order_col->LFld;
    f_group->skip_fld_names = order_col->AFld;
    f_group->Caption.Assign(order_col->ACaption, order_col->LCaption);
    f_group->Draw_Grp_Row_Count = q->Flag("PRINT_GRP_ROW_COUNT") ? LOGIC_TRUE : LOGIC_FALSE;
    f_group->Show_Item();
  } else {
    // The same group serves each run, so one shown by an earlier run must be hidden when grouping
    // is off.
    f_group->Hide_Item();
  }
  return 0;
}

// Rebuilds the table's columns to match f_query, which must be complete by now. The old ones are
// removed first, or a second generation would add the same columns again.
void TO_R_Prn_List::Make_Columns() {
  auto* q = dynamic_cast<TO_Q_Prn_List*>(RQForm());
  while (f_table->Column_Count() > 0) f_table->remove_Column_by_index(0);
  int total = 0;
  for (const T_Prn_List_Column& c : f_query.Columns) {
    O_Rep_Column* column = nullptr;
    if (c.Data_Type == T_Data_Type::IS_NUMBER) {
      auto* num = f_table->Add_Column<O_Rep_Num_Column>(c.Ctrl_Id);
      num->Decimals = c.Decimals;
      // Number columns are summed, and the first one turns on the table's and the groups' footers
      // so that the totals have a place.
      num->make_column_summed(true);
      f_table->Footer_Draw = LOGIC_TRUE;
      f_table->Group_Footer_Draw = LOGIC_TRUE;
      column = num;
      // Numbers and dates do not depend on the language, so both languages read the Arabic column;
      // text columns keep one for each.
      column->Fld_Name_Arab = c.AFld;
      column->Fld_Name_Latin = c.AFld;
    } else if (c.Data_Type == T_Data_Type::IS_DATE) {
      column = f_table->Add_Column<O_Rep_Date_Column>(c.Ctrl_Id);
      column->Fld_Name_Arab = c.AFld;
      column->Fld_Name_Latin = c.AFld;
    } else {
      column = f_table->Add_Column<O_Rep_Text_Column>(c.Ctrl_Id);
      column->Fld_Name_Arab = c.AFld;
      column->Fld_Name_Latin = c.LFld;
    }
    column->actual_Fld_Name_Arab = c.AMaster;
    column->actual_Fld_Name_Latin = c.LMaster;
    column->Caption.Assign(c.ACaption, c.LCaption);
    column->Width = std::max(c.Width, 70);
    column->order = c.Order - 1;
    total += column->Width;
  }
  if (q != nullptr && q->Flag("PRINT_ROW_ORDER")) f_table->Create_Row_Order_Col();
  if (q != nullptr && q->Flag("PRINT_BASIC_REC_DATA")) {
    f_table->Create_Data_Column("SYS_ADD_USER", "مستخدم الإضافة", 101, T_Control_Type::IS_EDIT, "USER_ID", "Add user");
    f_table->Create_Data_Column("SYS_LAST_USER", "مستخدم آخر تعديل", 103, T_Control_Type::IS_EDIT, "LAST_USER",
                                "Last user");
    f_table->Create_Data_Column("SYS_ADD_DATE", "تاريخ الإضافة", 104, T_Control_Type::IS_DATE_EDIT, "ADD_DATE",
                                "Add Date");
    f_table->Create_Data_Column("SYS_LAST_DATE", "تاريخ آخر إضافة", 105, T_Control_Type::IS_DATE_EDIT, "LAST_DATE",
                                "Last Date");
    f_table->Create_Data_Column("SYS_ADD_TIME", "وقت الإضافة", 106, T_Control_Type::IS_EDIT, "ADD_TIME", "Add Time");
  }
  // The report is widened when the columns need more than its 760: eleven of 70 make 770, and with
  // the 30 added the width becomes 800.
  if (total + 30 > Get_Report().ReportWidth) Get_Report().ReportWidth = total + 30;
  // Sorting comes last, when the row number and audit columns are in the table too.
  f_table->Sort_Columns();
}

// The names must match those the two constructors set; the criteria form names its report form by
// the second one.
void Register_Prn_List_Forms() {
  Register_Form_Class("O_Q_PRN_LIST", [](platform::Component* o) -> o_Abs_form* { return new TO_Q_Prn_List(o); });
  Register_Form_Class("O_R_PRN_LIST", [](platform::Component* o) -> o_Abs_form* { return new TO_R_Prn_List(o); });
}

}  // namespace zyl
