/*
 * Turns a form's current control values into an in-memory INI document and writes it out in one
 * call at the end. Save_Form_Data_File fills each section before adding the next: the form's
 * identity, its plain values, then its grids row by row. Two optional events let the form and each
 * grid put in values of their own. The write's result goes straight back to the caller.
 */
#include "forms/form_data_file.h"

#include <memory>

#include "controls/control_lists.h"
#include "controls/data_control.h"
#include "database/fields.h"
#include "database/table_registry.h"
#include "forms/data_form.h"
#include "foundation/basic_session.h"
#include "foundation/dates.h"
#include "foundation/file_names.h"
#include "foundation/globals.h"
#include "foundation/ini_file.h"
#include "foundation/text.h"
#include "grids/column.h"
#include "grids/custom_grid.h"

namespace zyl {

namespace {

// Only numbers are trimmed, so a number held as " 12.5" is written as 12.5, while a text " AB"
// keeps its space inside the quotes.
std::string Line_Value(const O_Fld& f) {
  return f.Data_Type() == T_Data_Type::IS_NUMBER ? Trim_Text(f.AsText()) : "\"" + f.AsText() + "\"";
}

void Add_Line(O_Ini_Section& section, const std::string& name, const std::string& value) {
  section.add_line(std::make_unique<O_Ini_Line>(name, value));
}

void Add_Flds(O_Ini_Section& section, const O_Flds& flds) {
  for (int i = 0; i < flds.count(); ++i)
    if (const O_Fld* f = flds.Get(i)) Add_Line(section, Upper_Text(f->Name()), Line_Value(*f));
}

}  // namespace

// Without a key control both the dictionary folder and the bracketed prefix drop out; a key
// control with a blank dictionary id loses only the folder.
std::string Form_Data_File_Name(const O_Form& form) {
  std::string folder = Path_With_Slash(get_session_path(form.session_id())) + "forms_data/";
  O_Control* key = form.Key_Control();
  if (key && !Trim_Text(key->Dict_ID()).empty()) folder += Valid_Id_Text(Trim_Text(key->Dict_ID())) + "/";
  // The program's own date ("YYYY-MM-DD"); anything else in it would be filtered like a name.
  const std::string today = Get_Today();
  folder += (today.find_first_not_of("0123456789-") == std::string::npos ? today : Valid_Id_Text(today)) + "/";
  std::string name = key ? "[" + Valid_Id_Text(Trim_Text(key->AsText())) + "]-" : std::string();
  return folder + name + Valid_Id_Text(New_Unique_Id()) + ".txt";
}

T_Result Save_Form_Data_File(O_Form& form, std::string* file_name) {
  O_Ini_File ini;
  O_Ini_Section& main = *ini.add_section("MAIN");
  Add_Line(main, "MODULE_ID", form.Owner_Module_Id());
  if (const O_Table_Info* table = form.Master_Table_Info()) Add_Line(main, "TABLE_INFO_NAME", table->Name());
  if (O_Control* key = form.Key_Control()) Add_Line(main, "KEY_VALUE", key->AsText());
  O_Ini_Section& data = *ini.add_section("FORM_DATA");
  const std::unique_ptr<O_Flds> values = form.Form_Controls().Get_As_Flds(form.Language());
  O_Flds shown;
  for (int i = 0; i < values->count(); ++i) {
    const O_Fld* f = values->Get(i);
    // Grids are left out here because their contents get sections of their own below.
    if (f && !dynamic_cast<O_Custom_Grid*>(form.Get_Control(f->Name()))) shown.Add_Fld(f->Name(), f->Value());
  }
  // The event must run before the lines are made, or its changes to the list would miss the file.
  if (form.F_Saved_Flds_Event) form.F_Saved_Flds_Event(&form, shown);
  Add_Flds(data, shown);
  for (int i = 0; i < form.Form_Controls().count(); ++i) {
    auto* grid = dynamic_cast<O_Custom_Grid*>(form.Form_Controls().Get_Index(i));
    if (grid == nullptr) continue;
    const std::string grid_name = Upper_Text(grid->name());
    O_Ini_Section& head = *ini.add_section("GRID");
    Add_Line(head, "GRID_NAME", grid_name);
    // A grid without a table still gets this line, with an empty value, whereas MAIN leaves the
    // line out.
    Add_Line(head, "TABLE_INFO_NAME", grid->Table_Info() ? grid->Table_Info()->Name() : std::string());
    for (int r = 1; r <= grid->Row_Count(); ++r) {
      // Empty rows add no section, so a section's position among its grid's rows may differ from
      // its row number.
      if (grid->Empty_Row(r) == LOGIC_TRUE) continue;
      O_Ini_Section& row = *ini.add_section(grid_name + "_ROW");
      O_Flds cells;
      for (O_Column* c : grid->Cols().Items()) {
        if (c == nullptr) continue;
        const std::string text = grid->astext(c->ID(), r);
        Add_Line(row, Upper_Text(c->ID()),
                 c->Data_Type() == T_Data_Type::IS_NUMBER ? Trim_Text(text) : "\"" + text + "\"");
      }
      // The cells are already written as lines, so the handler receives an empty list, and what it
      // adds follows them.
      if (grid->Saved_Flds_Event) grid->Saved_Flds_Event(cells);
      Add_Flds(row, cells);
    }
  }
  const std::string name = Form_Data_File_Name(form);
  // Set before writing, so the caller knows the name even when the write fails.
  if (file_name) *file_name = name;
  return ini.write_Ini_File(name);
}

}  // namespace zyl
