/*
 * Runs the entry form for a section of a financial statement: its texts, ratio and print options,
 * and the codes it covers, given either as a range or as grid rows with operators. The constructor
 * builds the controls and grid, Set_Form_Defaults attaches the handlers, and the first activation
 * binds tables, session and type list before clearing the form. The section type steers the rest,
 * since it picks the dictionary that checks and names the codes and decides which inputs are open.
 * Saving gathers the screen into one section structure and hands it to the ledger's save routine.
 */
#include "ledger/gl_section_form.h"

#include <algorithm>

#include "controls/combo_box.h"
#include "controls/data_control.h"
#include "database/records.h"
#include "database/table_registry.h"
#include "dictionary/basic_class.h"
#include "dictionary/code_lookups.h"
#include "dictionary/dict_lists.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/grid_lines.h"
#include "forms/toolbars.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "grids/data_grid.h"
#include "ledger/grid_columns.h"
#include "ledger/process_codes.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

// The constructor reads this list twice, to lay out the controls and to bind them. Each Id doubles
// as the field name, so renaming one also changes the field its control is tied to.
const T_Form_Decl& Section_Decl() {
  static const T_Form_Decl decl{
      .Id = "B_GL_SEC",
      .ACaption = "أقسام القوائم المالية",
      .LCaption = "Statement Sections",
      .Width = 760,
      .Columns = 2,
      .Caption_Width = 130,
      .Ctrls = {
          {.Id = "SEC_ID", .Kind = dkCode, .Dict_Fld = "GL_SEC", .ACaption = "رقم المقطع", .LCaption = "Section Id."},
          {.Id = "SEC_TYPE", .Kind = dkCombo, .ACaption = "على مستوى", .LCaption = "For", .Col = 1},
          {.Id = "ANAME", .ACaption = "الوصف العربي", .LCaption = "Arabic Descr.", .Row = 1},
          {.Id = "LNAME", .ACaption = "الوصف اللاتيني", .LCaption = "Latin Descr.", .Row = 1, .Col = 1},
          {.Id = "SEC_RATIO", .Kind = dkNum, .ACaption = "النسبة %", .LCaption = "Ratio %", .Row = 2},
          {.Id = "FILTER_ID", .Kind = dkCode, .Dict_Fld = "GL_FILTER", .ACaption = "المرشح", .LCaption = "Filter",
           .Row = 2, .Col = 1},
          {.Id = "IS_RANGE", .Kind = dkCheck, .ACaption = "مدى من الأرقام", .LCaption = "Range Of Codes", .Row = 3},
          {.Id = "SEC_LEVEL", .Kind = dkNum, .ACaption = "المستوى", .LCaption = "Level", .Row = 3, .Col = 1},
          {.Id = "FROM_ID", .ACaption = "من رقم", .LCaption = "From ID", .Row = 4},
          {.Id = "TO_ID", .ACaption = "إلى رقم", .LCaption = "To ID", .Row = 4, .Col = 1},
          {.Id = "SEC_SUMMED", .Kind = dkCheck, .ACaption = "يجمع", .LCaption = "Summed", .Row = 5},
          {.Id = "LINE_BEFORE_SUM", .Kind = dkCheck, .ACaption = "خط قبل المجموع", .LCaption = "Line Before Sum",
           .Row = 5, .Col = 1},
          {.Id = "SUM_ATEXT", .ACaption = "وصف المجموع", .LCaption = "Sum A.Text", .Row = 6},
          {.Id = "SUM_LTEXT", .ACaption = "وصف المجموع لاتيني", .LCaption = "Sum L.Text", .Row = 6, .Col = 1},
          {.Id = "PRINT_ID_CODE", .Kind = dkCheck, .ACaption = "طباعة الأرقام", .LCaption = "Print Codes",
           .Row = 7},
          {.Id = "PRINT_ZERO_VALUE", .Kind = dkCheck, .ACaption = "طباعة القيم الصفرية",
           .LCaption = "Print Zero Values", .Row = 7, .Col = 1},
      }};
  return decl;
}

}  // namespace

TB_GL_SEC::TB_GL_SEC(platform::Component* owner) : O_DEForm(owner) {
  form_data().owner_module_id = "GL";
  auto* prop = new O_DEFrmProp(this);
  prop->Default_Events = true;
  const T_Form_Layout layout = Build_Form_Decl(*this, Section_Decl(), O_Custom_Bar::kHeight);
  set_name("B_GL_SEC");
  int key_order = 0;
  // The controls must already have been built from the declaration, because the pointer is used
  // unchecked. SEC_ID gets key order 1 and the other controls 0, which makes it the single key
  // field.
  for (const T_Ctrl_Decl& d : Section_Decl().Ctrls) {
    O_Control* c = Ctrl(d.Id);
    c->Fld_Name(std::string(d.Id));
    c->F_Saved2Disk = true;
    c->F_Key_Order = d.Id == "SEC_ID" ? ++key_order : 0;
  }
  Ctrl("SEC_ID")->F_Validate_key = LOGIC_TRUE;
  Build_Grid();
  const int width = std::max(760, client_width());
  // The grid starts where the declared controls end and is 220 high, with the margin on both
  // sides; the client height then adds one more margin below it.
  f_grid->set_bounds(kDecl_Margin, layout.Client_Height, width - 2 * kDecl_Margin, 220);
  set_client_size(width, layout.Client_Height + 220 + kDecl_Margin);
}

// The line helper was built on the grid, so it is released first, before the remaining members and
// the base class are torn down.
TB_GL_SEC::~TB_GL_SEC() { f_lines.reset(); }

// Null for an unknown id or a component that is not an O_Control. Most callers use the result
// directly, so pass ids from the declaration.
O_Control* TB_GL_SEC::Ctrl(std::string_view id) const { return dynamic_cast<O_Control*>(Get_Control(id)); }

O_Column* TB_GL_SEC::Col(std::string_view id) const { return f_grid ? f_grid->get_column_by_id(id) : nullptr; }

// Trimmed and upper-cased, so it can be compared with "GL_SEC" and used as a dictionary id. An
// empty type stands for a horizontal line.
std::string TB_GL_SEC::Type() const { return Upper_Text(Trim_Text(Ctrl("SEC_TYPE")->AsText())); }

bool TB_GL_SEC::Ticked(std::string_view id) const { return Trim_Text(Ctrl(id)->AsText()) == "1"; }

void TB_GL_SEC::Build_Grid() {
  f_grid = new O_Grid(this);
  f_grid->set_name("SEC_GRID");
  f_grid->set_parent(this);
  f_grid->Append = '1';
  f_grid->Host = &Grid_Host();
  // NAME_COL has no field of its own: Show_Names fills it from the code in ID_COL.
  Add_Grid_Columns(*f_grid, {
      {"COUNTER", T_Control_Type::IS_COUNTER_COLUMN, "COUNTER", "م", "No.", 50, 1},
      {"ID_COL", T_Control_Type::IS_EDIT, "ID", "الرقم", "Code", 180, 1},
      {"NAME_COL", T_Control_Type::IS_TEXT_EDIT, "", "الإسم", "Name", 300, 1},
      {"OPERATOR_COL", T_Control_Type::IS_EDIT, "OPERATOR", "العملية", "Operator", 90, 1},
  }, /*saved=*/true);
  Col("NAME_COL")->Start_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
  f_grid->Row_Key_Col_Id = "ID_COL";
  // An empty code passes. Another code must exist for the type chosen at that moment; if it does,
  // the name is refreshed on this row alone.
  Col("ID_COL")->On_Valid = [this](O_Column& c, int row, T_Logic& ok) {
    const std::string code = Trim_Text(c.Get_AsText(row));
    if (code.empty()) return;
    if (!Section_Code_Exists(session_id(), Type(), code)) {
      Execute_Error(CODE_NOT_EXIST);
      ok = LOGIC_FALSE;
      return;
    }
    Show_Names(row);
  };
  // Accepts an empty operator or exactly one of + - x /. Multiplication is the small letter x, so
  // "*" and "X" are refused.
  Col("OPERATOR_COL")->On_Valid = [](O_Column& c, int row, T_Logic& ok) {
    const std::string op = Trim_Text(c.Get_AsText(row));
    if (!op.empty() && op != "+" && op != "-" && op != "x" && op != "/") ok = LOGIC_FALSE;
  };
  // The rows are tied to their section through SEC_ID. The form gets a plain pointer to the
  // helper, while f_lines keeps ownership.
  f_lines = std::make_unique<O_Grid_Lines>(*f_grid);
  f_lines->Key_Fields = {"SEC_ID"};
  Add_Form_Lines(f_lines.get());
}

void TB_GL_SEC::Set_Form_Defaults() {
  O_DEForm::Set_Form_Defaults();
  form_data().owner_module_id = "GL";
  Require_Existing_Code(*this, Ctrl("FILTER_ID"));
  Ctrl("SEC_TYPE")->OnChangeValue = [this](O_Control&) { Apply_Type(); };
  Ctrl("IS_RANGE")->OnChangeValue = [this](O_Control&) { Apply_Range(); };
  // Both ends of a range follow the same rule as the grid's codes: empty is accepted, and
  // otherwise the code must exist for the current type.
  for (const char* id : {"FROM_ID", "TO_ID"})
    Ctrl(id)->OnValidate = [this](O_Control& c, T_Logic& ok) {
      const std::string code = Trim_Text(c.AsText());
      if (code.empty() || Section_Code_Exists(session_id(), Type(), code)) return;
      Execute_Error(CODE_NOT_EXIST);
      ok = LOGIC_FALSE;
    };
}

// The base class runs at each activation, the setup below it once. The base class's result is what
// the caller gets in either case.
T_Result TB_GL_SEC::Activate_Form() {
  const T_Result r = O_DEForm::Activate_Form();
  if (f_started) return r;
  // Set before Clear_Form is called at the end, because Clear_Form skips its defaults while this
  // is false.
  f_started = true;
  const std::string sid = session_id();
  Master_Table_Info(Registered_Table_By_Name(GL_SEC_TBL));
  Dict_ID("GL_SEC");
  f_grid->Table_Info(Registered_Table_By_Name(GL_SEC_DETAIL_TBL));
  f_grid->session_id_external(sid);
  // Columns are counted from 0, unlike the grid's rows, which start at 1.
  for (int i = 0; i < f_grid->columncount(); ++i) f_grid->get_column(i)->session_id_external(sid);
  for (const char* id : {"SEC_ID", "FILTER_ID"}) Ctrl(id)->force_Load_From_Dict();
  if (auto* types = dynamic_cast<O_ComboBox*>(Ctrl("SEC_TYPE"))) {
    // The list is emptied first, so the combo offers exactly what Section_Types returns.
    types->clear_Lists();
    for (const T_Section_Type& t : Section_Types()) types->Add_item_row(t.value, t.atext, t.ltext);
    types->Refresh_Lists();
  }
  Clear_Form();
  return r;
}

// Brings the form in line with the section type: operator column, code lookup, names, then the
// open inputs. It runs when the type changes, after a record is loaded and after the form is
// cleared.
void TB_GL_SEC::Apply_Type() {
  const std::string type = Type();
  // Operators combine sections only.
  if (type == "GL_SEC")
    Col("OPERATOR_COL")->Enable_Org_Ctrl();
  else
    Col("OPERATOR_COL")->Disable_Org_Ctrl();
  // The codes of the range and of the list are codes of the type's dictionary (sections for GL_SEC).
  if (O_Dict* dict = type.empty() ? nullptr : get_session_dict(session_id(), type)) {
    // Without a type, or when no dictionary is found for it, the column keeps the search form and
    // table it had.
    Col("ID_COL")->F_Search_ID = dict->Module_Search_Form_Id("GL");
    Col("ID_COL")->Master_Table_Info(dict->Table_Info());
  }
  // The same code can mean something else under another type, so the names of all rows are looked
  // up again.
  Show_Names();
  if (type.empty()) {
    // A horizontal line names no codes.
    Ctrl("IS_RANGE")->AsText("0");
    for (const char* id : {"IS_RANGE", "FROM_ID", "TO_ID", "SEC_LEVEL"}) Ctrl(id)->Disable_Org_Ctrl();
    f_grid->Disable_Org_Ctrl();
    return;
  }
  // An earlier empty type may have disabled the tick box, so it is enabled again before
  // Apply_Range chooses between range and list.
  Ctrl("IS_RANGE")->Enable_Org_Ctrl();
  Apply_Range();
}

// Opens either the range or the list, never both. Returning on an empty type keeps a change of
// IS_RANGE from reopening inputs that Apply_Type has closed.
void TB_GL_SEC::Apply_Range() {
  if (Type().empty()) return;
  if (Ticked("IS_RANGE")) {
    for (const char* id : {"FROM_ID", "TO_ID", "SEC_LEVEL"}) Ctrl(id)->Enable_Org_Ctrl();
    f_grid->Disable_Org_Ctrl();
    return;
  }
  // Leaving range mode empties both ends, so Form_Section does not pick up an old range. SEC_LEVEL
  // is closed too but keeps its number.
  for (const char* id : {"FROM_ID", "TO_ID"}) {
    Ctrl(id)->AsText("");
    Ctrl(id)->Disable_Org_Ctrl();
  }
  Ctrl("SEC_LEVEL")->Disable_Org_Ctrl();
  f_grid->Enable_Org_Ctrl();
}

// Returns a row ready for input, reusing the last one if it is empty. With three rows and the
// third empty it returns 3; with the third filled, or with no rows, it adds one. The count is
// tested first because there is no row 0.
int TB_GL_SEC::New_Line() {
  int row = f_grid->Row_Count();
  if (row == 0 || f_grid->Empty_Row(row) != '1') row = f_grid->Add_Empty_Row();
  return row;
}

void TB_GL_SEC::Clear_Form() {
  O_DEForm::Clear_Form();
  // Until the first activation the type list and tables are not set up, so the defaults wait.
  if (!f_started) return;
  // A new section counts all of its amounts.
  Ctrl("SEC_RATIO")->AsText("100");
  Apply_Type();
  // Comes last, so that the defaults written above do not count as the user's changes.
  DataChanged(LOGIC_FALSE);
}

T_Result TB_GL_SEC::Copy_Flds2Form(const O_Flds& record) {
  const T_Result r = O_DEForm::Copy_Flds2Form(record);
  // The type and the range tick have just come from the record, so the inputs and names are fitted
  // to them afterwards.
  Apply_Type();
  return r;
}

// A positive row refreshes that row, anything else the whole grid. Without a type or a code the
// name becomes empty, which also clears a name left from an earlier code.
void TB_GL_SEC::Show_Names(int row) {
  O_Column* names = Col("NAME_COL");
  const std::string type = Type();
  const int first = row > 0 ? row : 1, last = row > 0 ? row : f_grid->Row_Count();
  for (int r = first; r <= last; ++r) {
    // Named as the type's dictionary names its codes (an account by its short names, else its full
    // ones; a section by its descriptions).
    std::string aname, lname;
    const std::string code = Trim_Text(Col("ID_COL")->Get_AsText(r));
    if (!code.empty() && !type.empty()) get_code_names(session_id(), type, code, aname, lname);
    names->Set_AsText(r, Trim_Text(Language() == T_Language::ARABIC ? aname : lname));
  }
  f_grid->invalidate();
}

void TB_GL_SEC::Language_Changed(T_Language language) {
  O_DEForm::Language_Changed(language);
  // The names are shown in the form's language.
  if (f_started) Show_Names();
}

// Takes a trimmed snapshot of the screen and changes nothing on it.
T_GL_Section TB_GL_SEC::Form_Section() const {
  T_GL_Section s;
  const auto text = [this](const char* id) { return Trim_Text(Ctrl(id)->AsText()); };
  s.id = text("SEC_ID");
  s.aname = text("ANAME");
  s.lname = text("LNAME");
  s.type = Type();
  // An empty code box shows its padding: no filter.
  s.filter = Ctrl("FILTER_ID")->Empty_Data() == LOGIC_TRUE ? std::string() : text("FILTER_ID");
  // Ratio and level are whole numbers; the cast cuts off a fraction, so 12.75 becomes 12.
  s.ratio = static_cast<int>(Text2Num(text("SEC_RATIO")));
  s.is_range = Ticked("IS_RANGE");
  s.from_id = text("FROM_ID");
  s.to_id = text("TO_ID");
  s.level = static_cast<int>(Text2Num(text("SEC_LEVEL")));
  s.summed = Ticked("SEC_SUMMED");
  s.line_before_sum = Ticked("LINE_BEFORE_SUM");
  s.sum_atext = text("SUM_ATEXT");
  s.sum_ltext = text("SUM_LTEXT");
  s.print_id_code = Ticked("PRINT_ID_CODE");
  s.print_zero = Ticked("PRINT_ZERO_VALUE");
  // Empty rows are skipped and the order is kept: with the second of three rows empty, the section
  // gets two entries, from rows 1 and 3.
  for (int row = 1; row <= f_grid->Row_Count(); ++row) {
    if (f_grid->Empty_Row(row) == '1') continue;
    s.rows.push_back({Trim_Text(Col("ID_COL")->Get_AsText(row)), Trim_Text(Col("OPERATOR_COL")->Get_AsText(row))});
  }
  return s;
}

// Master fields and rows are passed on together in one call, and the base class's own save is not
// used.
T_Result TB_GL_SEC::Save_Form2Disk() { return Save_GL_Section(session_id(), Form_Section()); }

T_Result TB_GL_SEC::Del_Master_Rec() {
  // A section that is not on record counts as deleted: the result is 0 and nothing is called.
  if (RecExist() != LOGIC_TRUE) return 0;
  return Delete_GL_Section(session_id(), Trim_Text(Ctrl("SEC_ID")->AsText()));
}

}  // namespace zyl
