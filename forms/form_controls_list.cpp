/*
 * Shows a form's controls, or a report's items, as lines of a grid in a modal window, and can
 * write that list to a text file. Show_Ctrls_Inspector sets the session, the inspected form and
 * the title before Load_Ctrls, which reads them. Load_Ctrls tries the registered report lister
 * first and falls back to walking the form's controls and grid columns. Either way each line is a
 * T_Inspected_Item that Add_Row puts into the grid. The saved list and the query window then read
 * the grid's cells, hidden columns included, and not the inspected form.
 */
#include "forms/form_controls_list.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "controls/data_control.h"
#include "database/table_registry.h"
#include "forms/form_props.h"
#include "forms/pre_form.h"
#include "foundation/basic_session.h"
#include "foundation/error_log.h"
#include "foundation/message_box.h"
#include "foundation/text.h"
#include "grids/column.h"
#include "grids/column_kinds.h"
#include "grids/data_grid.h"
#include "platform/ui/application.h"
#include "platform/ui/bidi_text.h"
#include "platform/ui/edits.h"
#include "platform/ui/keys.h"
#include "platform/ui/misc_controls.h"
#include "platform/ui/modal_host.h"

namespace zyl {

namespace {

// A static inside the function is built on first use, so a lister can be registered even during
// another file's static initialization. Until then it is empty, which Load_Report_Items tests
// before calling it.
T_Report_Items_Lister& Report_Lister() {
  static T_Report_Items_Lister lister;
  return lister;
}

// One column of the grid; its place in kColumns becomes its order. Code below finds columns by Id,
// so a renamed Id must be changed there too.
struct T_Col_Decl {
  const char* Id;
  T_Control_Type Kind;
  const char* ACaption;
  const char* LCaption;
  int Width;
};

// The grid's columns as the inspector shows them, in order.
constexpr T_Col_Decl kColumns[] = {
    {"CTRL_NAME", T_Control_Type::IS_EDIT_COLUMN, "الإسم ", "Ctrl Name", 174},
    {"CTRL_CAPTION", T_Control_Type::IS_TEXT_COLUMN, "العنوان", "Ctrl Caption", 140},
    {"CTRL_DATA_TYPE", T_Control_Type::IS_EDIT_COLUMN, "نوع", "Type", 37},
    {"CLASS_NAME", T_Control_Type::IS_EDIT_COLUMN, "نوع العنصر", "Class Name", 122},
    {"QUERY_COL", T_Control_Type::IS_MEMO_COLUMN, "Query", "Query", 345},
    {"TABLE_QUERY_BTN", T_Control_Type::IS_BTN_COLUMN, "", "", 43},
    {"ORDER", T_Control_Type::IS_NUM_COLUMN, "الترتيب", "Order ", 49},
    {"CTRL_DATA", T_Control_Type::IS_EDIT_COLUMN, "البيان", "Data", 120},
    {"CTRL_MODE_COL", T_Control_Type::IS_EDIT_COLUMN, "الحالة", "Ctrl Mode", 37},
    {"CTRL_FLD_NAME", T_Control_Type::IS_EDIT_COLUMN, "Fld Name", "Fld Name", 112},
    {"DICT_ID_COL", T_Control_Type::IS_EDIT_COLUMN, "DICT ID", "DICT ID", 150},
};

// Starts with two spaces so it can be appended straight to a caption or title: name "A" and id "B"
// give "  A  B". Without a table it adds nothing.
std::string Inspected_Table_Suffix(const O_Table_Info* table) {
  if (table == nullptr) return "";
  return "  " + table->Name() + "  " + table->Table_Id();
}

// Hiding affects only the display: QUERY_COL is hidden from the start, yet Add_Row fills it and
// Show_Table_Query reads it. An unknown id is passed over.
void Hide_Inspector_Column(O_Grid& grid, const char* id) {
  if (O_Column* col = grid.get_column_by_id(id)) {
    col->Start_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN);
    col->Init_Mode();
  }
}

// A report table's line: the table of a report (o_rep_table_abs) or the grouped one (o_rep_table).
bool Is_Rep_Table_Class(std::string_view class_name) {
  // The names compared lack the two-character prefix, in the form Inspected_Class_Name gives, and
  // case does not matter.
  const std::string name = Upper_Text(Trim_Text(class_name));
  return name == "REP_TABLE" || name == "REP_TABLE_ABS";
}

}  // namespace

// Replaces the lister set before; an empty one makes Load_Ctrls go straight to the form's
// controls.
void Set_Report_Items_Lister(T_Report_Items_Lister lister) { Report_Lister() = std::move(lister); }

// Demangles the type's name, drops the namespaces and cuts the two-character class prefix:
// "zyl::O_Grid" becomes "O_Grid", then "Grid". A name of two characters or fewer is kept whole,
// and if demangling fails the raw name goes through the same steps.
std::string Inspected_Class_Name(const std::type_info& type) {
  const char* raw = type.name();
  int status = 0;
  // __cxa_demangle returns memory from malloc, so it must be released with std::free and not
  // delete.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? std::string(demangled.get()) : std::string(raw);
  if (const auto colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
  return name.size() > 2 ? name.substr(2) : name;
}

// ---------------------------------------------------------------------------------------------
// The inspector

Tfrm_Ctrl::Tfrm_Ctrl(platform::Component* owner) : O_Form(owner) {
  set_name("frm_Ctrl");
  auto* prop = new O_PREFrmProp(this);
  prop->Id(Form_Id);
  System_Form(LOGIC_TRUE);
  f_no_ctrl_attr = true;
  f_no_form_security = true;
  // 35 rows of 17, the Row_Height set in Build_Grid, make 595, plus 60 gives 655. The grid takes
  // 38 less, 617, which leaves 22 beyond the rows.
  set_client_size(1100, 35 * 17 + 60);
  f_count = new platform::Label(this);
  f_count->set_name("Count_Label");
  f_count->set_parent(this);
  f_count->set_bounds(8, 8, 300, 18);
  Build_Grid();
  Register_Controls();
}

// Places the grid from the window's client size, so the constructor must set that size first.
void Tfrm_Ctrl::Build_Grid() {
  f_grid = new O_Grid(this);
  f_grid->set_name("CTRLS_GRID");
  f_grid->ID("CTRLS_GRID");
  f_grid->set_parent(this);
  f_grid->set_bounds(8, 30, client_width() - 16, client_height() - 38);
  f_grid->No_PopupMenu(true);
  f_grid->Append = LOGIC_FALSE;
  f_grid->Row_Height(17);
  int order = 0;
  for (const T_Col_Decl& d : kColumns) {
    O_Column* col = f_grid->Add_column(d.Id, d.Kind);
    col->Order(order++);
    col->Col_Width(d.Width);
    col->Caption().Assign(d.ACaption, d.LCaption);
    // Only the caption holds two texts: Add_Row sets both, and List_Lines takes the
    // second-language one.
    col->Single_Value(std::string_view(d.Id) == "CTRL_CAPTION" ? LOGIC_FALSE : LOGIC_TRUE);
    // Every column is only shown; the query button alone takes a click, on a report table's line.
    col->Start_Mode(d.Kind == T_Control_Type::IS_BTN_COLUMN ? T_Control_Mode::CONTROL_IS_EDITED
                                                           : T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
    col->Init_Mode();
  }
  if (auto* order_col = f_grid->get_column_by_id("ORDER")) order_col->Decimals(0);
  Hide_Inspector_Column(*f_grid, "QUERY_COL");
  // The cast is unchecked and rests on kColumns declaring this id as IS_BTN_COLUMN; change the
  // kind there and it is no longer valid.
  auto* button = static_cast<O_Btn_Column*>(f_grid->get_column_by_id("TABLE_QUERY_BTN"));
  // Refuses the button on lines that are not report tables; on the others ok is left as it came.
  button->On_PreValid = [this](O_Column&, int row, T_Logic& ok) {
    if (!Is_Rep_Table_Class(f_grid->astext("CLASS_NAME", row))) ok = LOGIC_FALSE;
  };
  button->OnClick = [this](O_Column&, int row) { Show_Table_Query(row); };
  f_grid->Max_Lines(1);
  f_grid->Init_Data();
}

// Writes the item into the last row if that is still blank, otherwise into a new one, so no blank
// line is left above it. Rows count from 1, and the row used is returned.
int Tfrm_Ctrl::Add_Row(const T_Inspected_Item& item) {
  int row = f_grid->Row_Count();
  if (row < 1 || f_grid->Empty_Row(row) != LOGIC_TRUE) row = f_grid->Add_Empty_Row();
  f_grid->astext("CTRL_NAME", row, item.Name);
  O_Column* caption = f_grid->get_column_by_id("CTRL_CAPTION");
  caption->Set_AText(row, item.ACaption);
  caption->Set_LText(row, item.LCaption);
  f_grid->astext("CTRL_DATA_TYPE", row, item.Data_Type);
  f_grid->astext("CLASS_NAME", row, item.Class_Name);
  f_grid->astext("QUERY_COL", row, item.Query);
  // A negative Order means the item has none and leaves the cell untouched; 0 is a real position
  // and is written.
  if (item.Order >= 0) f_grid->get_column_by_id("ORDER")->Set_AsNum(row, item.Order);
  f_grid->astext("CTRL_DATA", row, item.Data);
  f_grid->astext("CTRL_MODE_COL", row, item.Mode);
  f_grid->astext("CTRL_FLD_NAME", row, item.Fld_Name);
  f_grid->astext("DICT_ID_COL", row, item.Dict_Id);
  return row;
}

// Query and Order are not filled here, as Load_Form_Controls hides the button and order columns.
void Tfrm_Ctrl::Control_Row(const O_CustomControl& c, std::string_view value) {
  T_Inspected_Item item;
  item.Name = c.name();
  item.ACaption = c.Caption().AText();
  item.LCaption = c.Caption().LText();
  item.Data_Type = Data_Type2Text(c.Data_Type());
  item.Mode = Ctrl_Mode2Text(c.Ctrl_Mode());
  item.Class_Name = Inspected_Class_Name(c);
  item.Dict_Id = c.Dict_ID();
  item.Fld_Name = c.Fld_Name();
  // A password is never shown, not even to the developer looking at the form.
  if (c.Ctrl_Mode() != T_Control_Mode::CONTROL_IS_PASSWORD) item.Data = std::string(value);
  Add_Row(item);
}

void Tfrm_Ctrl::Load_Ctrls() {
  if (!Load_Report_Items()) Load_Form_Controls();
}

// Returns false, with the grid emptied, when there is no form, no lister or the lister declines
// the form; Load_Ctrls then lists the controls instead.
bool Tfrm_Ctrl::Load_Report_Items() {
  f_grid->Init_Data();
  std::vector<T_Inspected_Item> items;
  int count = 0;
  if (Frm == nullptr || !Report_Lister() || !Report_Lister()(*Frm, items, count)) return false;
  // Hidden only once the lister has accepted, so the fallback still shows the data column.
  Hide_Inspector_Column(*f_grid, "CTRL_DATA");
  f_grid->Adjust_Grid();
  // The label shows the lister's own count, which need not equal the number of lines added.
  f_count->set_text(std::to_string(count));
  for (const T_Inspected_Item& item : items) Add_Row(item);
  return true;
}

// Works in two passes: plain controls get their lines at once, while grids are collected and
// listed afterwards, each followed directly by its columns.
void Tfrm_Ctrl::Load_Form_Controls() {
  f_grid->Init_Data();
  if (Frm == nullptr) return;
  Hide_Inspector_Column(*f_grid, "TABLE_QUERY_BTN");
  Hide_Inspector_Column(*f_grid, "ORDER");
  f_grid->Adjust_Grid();
  if (auto* data_form = dynamic_cast<O_MedForm*>(Frm))
    if (const O_Table_Info* table = data_form->Master_Table_Info()) {
      // The suffix is added to the title already there, so the title must be set before the load,
      // and the load run once per window.
      const std::string suffix = Inspected_Table_Suffix(table);
      Title().Assign(Title().AText() + suffix, Title().LText() + suffix);
    }
  O_Controls& list = Frm->Form_Controls();
  std::vector<O_Custom_Grid*> grids;
  for (int i = 0; i < list.count(); ++i) {
    O_Control* c = list.Get_Index(i);
    if (c == nullptr) continue;
    if (auto* g = dynamic_cast<O_Custom_Grid*>(c)) {
      grids.push_back(g);
      continue;
    }
    Control_Row(*c, c->AsText());
  }
  for (O_Custom_Grid* g : grids) {
    T_Inspected_Item item;
    const std::string suffix = Inspected_Table_Suffix(g->Table_Info());
    item.Name = g->name();
    item.ACaption = "[جدول] " + g->Caption().AText() + suffix;
    item.LCaption = "[Grid] " + g->Caption().LText() + suffix;
    item.Class_Name = Inspected_Class_Name(*g);
    item.Dict_Id = g->Dict_ID();
    Add_Row(item);
    // A column's data is its cell in the grid's current row. With no valid current row it stays
    // blank, as it does for a password column.
    const int current = g->Current_Row();
    for (O_Column* col : g->Cols().Items()) {
      if (col == nullptr) continue;
      T_Inspected_Item line;
      // Columns go by their ID, with the name as fallback, while controls and grids are listed by
      // name.
      line.Name = Trim_Text(col->ID()).empty() ? col->name() : col->ID();
      line.ACaption = "[عمود] " + col->Caption().AText();
      line.LCaption = "[COL] " + col->Caption().LText();
      line.Data_Type = Data_Type2Text(col->Data_Type());
      line.Mode = Ctrl_Mode2Text(col->Ctrl_Mode());
      line.Class_Name = Inspected_Class_Name(*col);
      line.Dict_Id = col->Dict_ID();
      line.Fld_Name = col->Fld_Name();
      if (g->Valid_row_Location(current) && col->Ctrl_Mode() != T_Control_Mode::CONTROL_IS_PASSWORD)
        line.Data = col->Get_AsText(current);
      Add_Row(line);
    }
  }
}

// Returns the first matching row, or 0 for none. The cell is trimmed but the argument is not, so
// pass it trimmed. Where a plain control and a grid column share a name, the control's line is
// found, as it comes earlier.
int Tfrm_Ctrl::Line_Of(std::string_view name) const {
  for (int row = 1; row <= f_grid->Row_Count(); ++row)
    if (Trim_Text(f_grid->astext("CTRL_NAME", row)) == name) return row;
  return 0;
}

// Builds the text from the grid's cells: the title, a blank line, the headings, a blank line, then
// one line per row with a comma after each value.
std::vector<std::string> Tfrm_Ctrl::List_Lines() const {
  std::vector<std::string> lines;
  lines.push_back("form = " + const_cast<Tfrm_Ctrl*>(this)->Title().LText());
  lines.emplace_back();
  std::string header;
  for (const char* id : {"CTRL_NAME", "CTRL_FLD_NAME", "CTRL_MODE_COL", "CTRL_DATA_TYPE", "DICT_ID_COL",
                         "CTRL_CAPTION", "CTRL_DATA"})
    header += f_grid->get_column_by_id(id)->Caption().LText() + ",";
  lines.push_back(header);
  lines.emplace_back();
  for (int row = 1; row <= f_grid->Row_Count(); ++row) {
    const std::string caption = f_grid->get_column_by_id("CTRL_CAPTION")->Get_LText(row);
    // Sets each grid and its columns apart with a blank line. The mark is the one
    // Load_Form_Controls puts into the caption, so the two must change together.
    if (caption.find("[Grid]") != std::string::npos) lines.emplace_back();
    std::string line;
    // Same order as the headings above; the caption follows separately because its second-language
    // text is wanted whatever the window's language.
    for (const char* id : {"CTRL_NAME", "CTRL_FLD_NAME", "CTRL_MODE_COL", "CTRL_DATA_TYPE", "DICT_ID_COL"})
      line += f_grid->astext(id, row) + ",";
    line += caption + ",";
    line += f_grid->astext("CTRL_DATA", row) + ",";
    line += Trim_Text(f_grid->astext("ORDER", row)) + ",";
    lines.push_back(line);
  }
  return lines;
}

// Returns 0 once written, -1 when the dialog is cancelled or gives no file name, and
// Err_List_Not_Written after telling the user that the write failed. The suggested name is the
// inspected form's, or "CTRLS.txt" without a form.
T_Result Tfrm_Ctrl::Save_List() {
  platform::FileDialogRequest request;
  request.title = Language() == T_Language::ARABIC ? "حفظ القائمة" : "Save The List";
  request.filter = "Text|*.txt|ALL|*.*";
  request.default_ext = "txt";
  request.initial_dir = get_session_path(session_id());
  request.file_name = (Frm != nullptr ? Frm->name() : std::string("CTRLS")) + ".txt";
  std::string file;
  if (!platform::Application::instance().modal_host().save_file(request, file) || file.empty()) return -1;
  if (Save_Text_File(file, List_Lines()) != 0) {
    // The path is isolated in the Arabic text so that its left-to-right parts are not reordered
    // within the right-to-left sentence.
    Show_Msg(Language(), "تعذرت كتابة الملف " + platform::isolate_path(file), "The file could not be written: " + file);
    return Err_List_Not_Written;
  }
  return 0;
}

// Tests the row and class again itself, so a call that does not come through the button's
// On_PreValid is also refused.
void Tfrm_Ctrl::Show_Table_Query(int row) {
  if (!f_grid->Valid_row_Location(row) || !Is_Rep_Table_Class(f_grid->astext("CLASS_NAME", row))) return;
  // Created without an owner, so the unique_ptr alone deletes the window once the modal call
  // returns.
  std::unique_ptr<TShow_Rep_Table_Query> window(new TShow_Rep_Table_Query(nullptr));
  window->Query_Memo->set_text(f_grid->astext("QUERY_COL", row));
  window->show_modal();
}

void Tfrm_Ctrl::KeysHandling(std::uint16_t& key, platform::ShiftState shift) {
  // The list has no button to close it, and without a window frame (a bare X server) nothing else
  // would: Escape ends it (its cells are never edited, so there is no edit to undo first).
  if (key == platform::vk::kEscape && shift.keys().empty()) {
    key = 0;
    set_modal_result(platform::mrCancel);
    return;
  }
  // The base form sees the key first and takes it by reference; if it clears the key, the test
  // below fails and no list is saved. Shift must be the only modifier, so Ctrl+Shift+S does not
  // match.
  O_Form::KeysHandling(key, shift);
  if (key == 'S' && shift.keys() == platform::ShiftState(platform::Shift::ssShift)) {
    key = 0;
    Save_List();
  }
}

// ---------------------------------------------------------------------------------------------

TShow_Rep_Table_Query::TShow_Rep_Table_Query(platform::Component* owner) : platform::Form(owner) {
  set_name("Show_Rep_Table_Query");
  set_caption("Show_Rep_Table_Query");
  set_position(platform::Position::poScreenCenter);
  set_client_size(600, 400);
  Query_Memo = new platform::Memo(this);
  Query_Memo->set_name("Query_Memo");
  Query_Memo->set_parent(this);
  // Fills the 600 by 400 client area set above; the two sizes belong together.
  Query_Memo->set_bounds(0, 0, 600, 400);
  Query_Memo->set_read_only(true);
}

// Returns only when the window is closed, so the borrowed pointer to the form is used just while
// the caller's reference is still good.
void Show_Ctrls_Inspector(o_preForm& form, T_Language language) {
  std::unique_ptr<Tfrm_Ctrl> inspector(New_Form<Tfrm_Ctrl>(nullptr));
  inspector->session_id(form.session_id());
  inspector->Frm = &form;
  inspector->Title().Assign(form.name(), form.name());
  inspector->Load_Ctrls();
  inspector->Language(language);
  inspector->show_modal();
}

}  // namespace zyl
