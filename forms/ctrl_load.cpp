/*
 * Reads a form's load file into memory as the form starts, and replays it when a code is
 * validated: mapped values go into other controls, and query rows go into one grid.
 * Load_Ctrl_Load_File hands the parsed list to the form, and Apply_Ctrl_Load looks the validated
 * control up in it, so without an earlier load it does nothing. Both queries pass through
 * Open_Load_Query, which binds the form's values as they stand at that moment. The controls are
 * filled before the grid query runs, so that query already sees their new values.
 */
#include "forms/ctrl_load.h"

#include <filesystem>

#include "controls/control_lists.h"
#include "controls/data_control.h"
#include "database/fields.h"
#include "database/query.h"
#include "database/records.h"
#include "database/sql_text.h"
#include "forms/data_form.h"
#include "foundation/basic_session.h"
#include "foundation/error_log.h"
#include "foundation/file_names.h"
#include "foundation/globals.h"
#include "foundation/ini_file.h"
#include "foundation/text.h"
#include "grids/custom_grid.h"

namespace zyl {

namespace {

// Comes back from Open_Load_Query, and so from Apply_Ctrl_Load, when the lines do not form a
// permitted statement; nothing has been sent to the database then.
constexpr T_Result STATEMENT_REFUSED = -1106;

// The prefix must be passed in upper case, because only the text is folded. A text shorter than
// the prefix does not match: "CT" against "CTRL" compares "CT" with "CTRL".
bool Starts_With(std::string_view text, std::string_view prefix) {
  return Upper_Text(text.substr(0, std::min(text.size(), prefix.size()))) == prefix;
}

// "<name>;<field>" with exactly two parts.
bool Map_Line(std::string_view value, o_load_data& out) {
  // " cust_name ; Name " becomes control CUST_NAME and field NAME. "A;B;C", or a pair with a blank
  // half, returns false, and the loader then leaves the line out.
  const T_Strings parts = Text2List(std::string(value), ";");
  if (parts.size() != 2) return false;
  out.ctrl_name = Upper_Text(Trim_Text(parts[0]));
  out.load_fld_name = Upper_Text(Trim_Text(parts[1]));
  return !out.ctrl_name.empty() && !out.load_fld_name.empty();
}

// Opens the statement read-only with the form's values as its parameters.
T_Result Open_Load_Query(O_Form& form, const T_Strings& lines, O_Query& q) {
  // The statement is judged before the form's values are collected or the query is touched, so a
  // refusal leaves q as the caller passed it.
  const std::string statement = Single_Read_Statement(lines);
  if (statement.empty()) return STATEMENT_REFUSED;
  const std::unique_ptr<O_Flds> values = form.Form_Controls().Get_As_Flds(form.Language());
  // Must be set before Run_Sql: the text check above is one barrier, and this flag asks for a
  // second one when the query is opened.
  q.Read_Only_Required = true;
  return Run_Sql(form.session_id(), {statement}, values.get(), nullptr, &q, false, nullptr);
}

// Silences messages for as long as it lives.
struct Silenced {
  // The push and the pop are tied to the object's life, so every way out of Apply_Ctrl_Load
  // restores the earlier message state.
  Silenced() { Push_Silent_On(); }
  ~Silenced() { Pop_Silent_On(); }
};

}  // namespace

// Stored names were trimmed and upper-cased by the loader, so only the wanted name is folded here.
// If two sections name the same control, the first one answers.
o_ctrl_load_data* o_ctrl_load_list::Find(std::string_view ctrl_name) const {
  const std::string wanted = Upper_Text(Trim_Text(ctrl_name));
  for (const auto& item : items)
    if (item->f_ctrl_name == wanted) return item.get();
  return nullptr;
}

// Lines are joined with a blank so words do not run together: "SELECT A" and "FROM B" give "SELECT
// A FROM B". With no lines the result is empty, which callers treat as a refusal.
std::string Single_Read_Statement(const T_Strings& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : " ") + Trim_Text(line);
  text = Trim_Text(text);
  // The shape every statement from a file keeps: a SELECT ... INTO OUTFILE would write a file on a
  // database server even in a read-only transaction.
  return Is_Read_Only_Statement(text) ? text : std::string();
}

// For example, form "Sales" in company "01" reads INI/SALES_LOAD_01.LOD under the session's path.
std::string Ctrl_Load_File_Name(const O_Form& form) {
  // Each part through the name filter: letters, digits and "_" only, so nothing climbs out of INI/.
  return Path_With_Slash(get_session_path(form.session_id())) + "INI/" + Valid_Id_Text(Upper_Text(form.Form_Name())) +
         "_LOAD_" + Valid_Id_Text(get_session_comp_id(form.session_id())) + ".LOD";
}

// The list is built aside and handed over at the end, so a form whose file is gone gets a null
// list in place of an earlier one. Lines with an unknown key or a malformed mapping are skipped
// without an error.
int Load_Ctrl_Load_File(O_Form& form) {
  auto list = std::make_unique<o_ctrl_load_list>();
  const std::string file = Ctrl_Load_File_Name(form);
  std::error_code ec;
  // A file that is a link out of the data location is not read: its statements would be run.
  if (std::filesystem::exists(file, ec) && File_Inside_Folder(get_session_path(form.session_id()), file)) {
    O_Ini_File ini(file);
    for (int s = 0; s < ini.Sections.count(); ++s) {
      const O_Ini_Section* section = ini.Sections.Get_Item(s);
      if (section == nullptr) continue;
      const std::string name = Upper_Text(Trim_Text(section->Name));
      // The control must already exist on the form, so this has to run after any controls from
      // definition files were added.
      if (form.Get_Control(name) == nullptr) continue;
      auto entry = std::make_unique<o_ctrl_load_data>();
      entry->f_ctrl_name = name;
      for (int l = 0; l < section->count(); ++l) {
        const O_Ini_Line* line = section->Get_Item(l);
        const std::string key = Upper_Text(Trim_Text(line->Line_name));
        o_load_data map;
        if (Starts_With(key, "SQL_CTRL"))
          entry->f_ctrl_load_data_list.f_sql.push_back(line->Line_Value);
        else if (Starts_With(key, "SQL_GRID"))
          entry->f_grid_load_data_list.f_sql.push_back(line->Line_Value);
        else if (Starts_With(key, "CTRL") && Map_Line(line->Line_Value, map))
          entry->f_ctrl_load_data_list.items.push_back(map);
        else if (Starts_With(key, "COL") && Map_Line(line->Line_Value, map))
          entry->f_grid_load_data_list.items.push_back(map);
      }
      list->items.push_back(std::move(entry));
    }
  }
  // Counted before the list is moved into the form, since the local pointer is empty afterwards.
  const int n = static_cast<int>(list->items.size());
  form.Ctrl_Load_List(n > 0 ? std::move(list) : nullptr);
  return n;
}

// The entry is looked up by the control's name, or by its ID when it has no name. The control part
// and the grid part are independent: a failed control query does not stop the grid query, and the
// first error is the one returned.
T_Result Apply_Ctrl_Load(O_Form& form, O_CustomControl& control, const O_Flds& record) {
  const o_ctrl_load_list* list = form.Ctrl_Load_List();
  const o_ctrl_load_data* entry = list ? list->Find(control.name().empty() ? control.ID() : control.name()) : nullptr;
  if (entry == nullptr) return 0;
  Silenced quiet;
  T_Result result = 0;
  const o_load_data_list& ctrls = entry->f_ctrl_load_data_list;
  if (!ctrls.items.empty()) {
    O_Flds values;
    values.Add_Flds(record);
    if (!ctrls.f_sql.empty()) {
      O_Query q;
      // With a query, the code's own row is cleared out first, so targets take their values from
      // the query's first row and not from the validated record.
      values.clear_data();
      result = Open_Load_Query(form, ctrls.f_sql, q);
      if (result == 0 && !q.Eof())
        for (const o_load_data& map : ctrls.items) values.Add_Text_Fld(map.load_fld_name, q.AsText(map.load_fld_name));
    }
    // Mappings run in file order and each target is validated before the next is set, so a later
    // target can depend on an earlier one. A target that is not an O_Control, or a field that was
    // not read, is passed over and keeps its value.
    for (const o_load_data& map : ctrls.items) {
      auto* target = dynamic_cast<O_Control*>(form.Get_Control(map.ctrl_name));
      const O_Fld* fld = values.Fld_Is_Exist(map.load_fld_name);
      if (target == nullptr || fld == nullptr) continue;
      target->AsText(fld->AsText());
      if (target->Force_DoValidate() != LOGIC_TRUE) target->Clear_Data();
    }
  }
  const o_load_data_list& cols = entry->f_grid_load_data_list;
  if (!cols.items.empty() && !cols.f_sql.empty()) {
    // The first mapped column decides which grid is filled; mapped columns that this grid lacks
    // are skipped row by row below. When no grid has the column, the query is not run and this
    // counts as success.
    O_Custom_Grid* grid = nullptr;
    for (int i = 0; grid == nullptr && i < form.Form_Controls().count(); ++i)
      if (auto* g = dynamic_cast<O_Custom_Grid*>(form.Form_Controls().Get_Index(i));
          g && g->get_column_by_id(cols.items.front().ctrl_name))
        grid = g;
    O_Query q;
    const T_Result opened = grid ? Open_Load_Query(form, cols.f_sql, q) : 0;
    if (opened != 0 && result == 0) result = opened;
    for (; grid && opened == 0 && !q.Eof(); q.Next()) {
      // A lone empty row is reused, so three query rows give an empty grid three lines and not
      // four. A grid that already holds lines keeps them, and the new rows are appended.
      const int row = grid->Row_Count() == 1 && grid->Empty_Row(1) == LOGIC_TRUE ? 1 : grid->Add_Empty_Row();
      for (const o_load_data& map : cols.items) {
        if (!grid->get_column_by_id(map.ctrl_name)) continue;
        grid->astext(map.ctrl_name, row, q.AsText(map.load_fld_name));
        // A refused value empties its cell, but the row stays with its other values.
        if (grid->Valid_Cell(map.ctrl_name, row) != LOGIC_TRUE) grid->astext(map.ctrl_name, row, "");
      }
    }
  }
  return result;
}

}  // namespace zyl
