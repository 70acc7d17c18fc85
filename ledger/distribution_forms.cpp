/*
 * Lets a user define, run and undo ledger distributions through three forms: a data-entry form
 * with a grid of target codes, and two process forms. Each form is laid out from a static
 * declaration, and its code finds the controls again by their string ids. The forms hold no ledger
 * logic: they gather the controls' texts into a definition, a run or a list of operation ids, pass
 * it to the distribution functions and show the result code. In the process forms, Run stores that
 * code in F_Op_Error, and Fire_Process_Click goes by what Do_Process returns. The definition form
 * binds its tables and dictionaries at first activation, not in its constructor.
 */
#include "ledger/distribution_forms.h"

#include <algorithm>

#include "controls/combo_box.h"
#include "controls/custom_buttons.h"
#include "controls/data_control.h"
#include "database/records.h"
#include "database/table_registry.h"
#include "dictionary/dict_lists.h"
#include "ledger/form_widgets.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/grid_lines.h"
#include "forms/toolbars.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "grids/column_kinds.h"
#include "grids/data_grid.h"
#include "ledger/distribution.h"
#include "ledger/grid_columns.h"
#include "ledger/jv_preview.h"
#include "ledger/posting_forms.h"
#include "ledger/process_codes.h"
#include "platform/ui/buttons.h"
#include "platform/ui/lists.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

// Built at the first call and shared by later ones. CODE_NAME and TOTAL_RATIO are display only:
// the constructor gives them no field name, so a new stored field needs an entry both here and in
// the constructor's lists.
const T_Form_Decl& Distr_Definition_Decl() {
  static const T_Form_Decl decl{
      .Id = "B_GL_DISTR",
      .ACaption = "تعريف التوزيعات",
      .LCaption = "Distribution Definition",
      .Width = 640,
      .Columns = 2,
      .Caption_Width = 120,
      .Ctrls = {
          {.Id = "DICT_ID", .Kind = dkCombo, .ACaption = "على مستوى", .LCaption = "For"},
          {.Id = "CODE_ID", .ACaption = "الكود", .LCaption = "Code", .Row = 1},
          {.Id = "CODE_NAME", .ACaption = "مسمى الحساب في الأستاذ العام", .LCaption = "GL Account Name", .Row = 1,
           .Col = 1, .Caption_Width = 170},
          {.Id = "JVR_TYPE", .Kind = dkCode, .Dict_Fld = "JVR_TYPE", .ACaption = "نوع اليومية",
           .LCaption = "Jvr Type", .Row = 2},
          {.Id = "HELD", .Kind = dkCheck, .ACaption = "موقوف", .LCaption = "Held", .Row = 2, .Col = 1},
          {.Id = "FROM_DATE", .Kind = dkDate, .ACaption = "من تاريخ", .LCaption = "Start Date", .Row = 3},
          {.Id = "TO_DATE", .Kind = dkDate, .ACaption = "حتى تاريخ", .LCaption = "End Date", .Row = 3, .Col = 1},
          {.Id = "TOTAL_RATIO", .Kind = dkNum, .ACaption = "إجمالى النسبة", .LCaption = "Total Ratio Amount",
           .Row = 4, .Col = 1},
      }};
  return decl;
}

// The ids are the strings that Run and the start handler look up, so renaming one here means
// renaming it there too. OPER_NO is an output: it is disabled at start and filled after a
// successful run.
const T_Form_Decl& Distr_Run_Decl() {
  static const T_Form_Decl decl{
      .Id = "P_GL_DISTR",
      .ACaption = "القيود التوزيعية",
      .LCaption = "Distributing Journals",
      .Width = 640,
      .Columns = 2,
      .Caption_Width = 120,
      .Ctrls = {
          {.Id = "DICT_ID", .Kind = dkCombo, .ACaption = "على مستوى", .LCaption = "For"},
          {.Id = "OPER_NO", .ACaption = "رقم العملية", .LCaption = "Distr Operation No", .Col = 1},
          {.Id = "FROM_DATE", .Kind = dkDate, .ACaption = "من تاريخ", .LCaption = "From date", .Row = 1},
          {.Id = "TO_DATE", .Kind = dkDate, .ACaption = "إلى تاريخ", .LCaption = "To Date", .Row = 1, .Col = 1},
          {.Id = "FROM_ID", .ACaption = "من رقم", .LCaption = "From ID", .Row = 2},
          {.Id = "TO_ID", .ACaption = "إلى  رقم", .LCaption = "To ID", .Row = 2, .Col = 1},
          {.Id = "TRANS_DATE", .Kind = dkDate, .ACaption = "تاريخ القيود", .LCaption = "Trans Date", .Row = 3},
          {.Id = "SEPARATE", .Kind = dkCheck, .ACaption = "قيود منفصلة", .LCaption = "Separate JV", .Row = 4},
          {.Id = "PREVIEW", .Kind = dkCheck, .ACaption = "للمراجعة فقط", .LCaption = "Preview Only", .Row = 4,
           .Col = 1},
          {.Id = "OPTIMIZE", .Kind = dkCheck, .ACaption = "إختصار القيد", .LCaption = "Optimize JVR", .Row = 5},
      }};
  return decl;
}

// The list of operations is not declared here; the form's constructor places it under the declared
// rows.
const T_Form_Decl& Undistr_Decl() {
  static const T_Form_Decl decl{
      .Id = "P_GL_UNDISTR",
      .ACaption = "إلغاء القيود التوزيعية",
      .LCaption = "Undistributing Journals",
      .Width = 640,
      .Columns = 3,
      .Caption_Width = 90,
      .Ctrls = {
          {.Id = "FROM_DATE", .Kind = dkDate, .ACaption = "من تاريخ", .LCaption = "From date"},
          {.Id = "TO_DATE", .Kind = dkDate, .ACaption = "إلى تاريخ", .LCaption = "To Date", .Col = 1},
          {.Id = "FILL_BTN", .Kind = dkButton, .ACaption = "م&لئ", .LCaption = "&Fill", .Col = 2,
           .Caption_Width = 0},
          {.Id = "DEL_ROW_BTN", .Kind = dkButton, .ACaption = "حذف صف", .LCaption = "Del. Row", .Row = 1, .Col = 2,
           .Caption_Width = 0},
      }};
  return decl;
}

// The dictionary choice: each distribution dictionary by its object name, its id the value.
void Fill_Dicts(std::string_view session_id, O_ComboBox* combo) {
  // The callers pass the result of a dynamic_cast, which is null when the control is not a combo
  // box.
  if (!combo) return;
  combo->clear_Lists();
  for (const std::string& id : Distribution_Dict_Ids()) {
    // Both names start as the id, so a dictionary without a session object, or with a name in one
    // language only, still gets a readable row.
    std::string aname = id, lname = id;
    if (const O_Dict* dict = get_session_dict(session_id, id)) {
      if (!dict->Obj_Name.AText().empty()) aname = dict->Obj_Name.AText();
      if (!dict->Obj_Name.LText().empty()) lname = dict->Obj_Name.LText();
    }
    combo->Add_item_row(id, aname, lname);
  }
  combo->Refresh_Lists();
  // Chosen after the rows are in the list. It is the same default that Dict and Run fall back on
  // when the combo is empty.
  combo->AsText("ACC");
}

// A missing control counts as unticked, as does any text other than "1".
bool Box_Ticked(O_Control* c) { return c && Trim_Text(c->AsText()) == "1"; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// The definition form

TB_GL_DISTR::TB_GL_DISTR(platform::Component* owner) : O_DEForm(owner) {
  auto* prop = new O_DEFrmProp(this);
  prop->Default_Events = true;
  const T_Form_Layout layout = Build_Form_Decl(*this, Distr_Definition_Decl(), O_Custom_Bar::kHeight);
  // Gives DICT_ID key order 1 and CODE_ID key order 2. Build_Grid names the same two fields as the
  // key of the lines, so the two places must change together.
  int key_order = 0;
  for (const char* id : {"DICT_ID", "CODE_ID"}) {
    O_Control* c = Ctrl(id);
    c->Fld_Name(id);
    c->F_Saved2Disk = true;
    c->F_Key_Order = ++key_order;
  }
  for (const char* id : {"JVR_TYPE", "HELD", "FROM_DATE", "TO_DATE"}) {
    Ctrl(id)->Fld_Name(id);
    Ctrl(id)->F_Saved2Disk = true;
  }
  // The code completes the key, so it is the control that validates it; Start_Distr later puts a
  // dictionary check in front of that.
  Ctrl("CODE_ID")->F_Validate_key = LOGIC_TRUE;
  // Code_Exists writes this name and Show_Total writes the total, so the user must not type in
  // either.
  Ctrl("CODE_NAME")->Disable_Org_Ctrl();
  Ctrl("TOTAL_RATIO")->Disable_Org_Ctrl();
  Build_Grid();
  // The grid sits right under the declared controls and spans the form less a margin on both
  // sides; the form then grows by the grid's 220 and one margin below it.
  const int width = std::max(640, client_width());
  f_grid->set_bounds(kDecl_Margin, layout.Client_Height, width - 2 * kDecl_Margin, 220);
  set_client_size(width, layout.Client_Height + 220 + kDecl_Margin);
}

// The line helper was built on *f_grid, so it is released in the destructor's body, before the
// form's base classes are torn down.
TB_GL_DISTR::~TB_GL_DISTR() { f_lines.reset(); }

// Null when no control has the id, or when the component found is not an O_Control.
O_Control* TB_GL_DISTR::Ctrl(std::string_view id) const { return dynamic_cast<O_Control*>(Get_Control(id)); }

O_Column* TB_GL_DISTR::Col(std::string_view id) const { return f_grid ? f_grid->get_column_by_id(id) : nullptr; }

// An empty choice counts as ACC, so checking, saving and deleting all work on the same dictionary.
std::string TB_GL_DISTR::Dict() const {
  const std::string id = Trim_Text(Ctrl("DICT_ID")->AsText());
  return id.empty() ? std::string("ACC") : id;
}

// Columns are added before Col is used to set them up, and the line helper comes last because it
// takes the finished grid. The grid gets its table and session only in Start_Distr.
void TB_GL_DISTR::Build_Grid() {
  f_grid = new O_Grid(this);
  f_grid->set_name("DISTR_GRID");
  f_grid->set_parent(this);
  f_grid->Append = '1';
  f_grid->Host = &Grid_Host();
  Add_Grid_Columns(*f_grid, {
      {"COUNTER", T_Control_Type::IS_COUNTER_COLUMN, "COUNTER", "م", "No.", 40, 1},
      {"CODE_COL", T_Control_Type::IS_EDIT, "DISTR_CODE_ID", "كود", "Code", 160, 1},
      {"NAME_COL", T_Control_Type::IS_TEXT_EDIT, "", "إسم الحساب", "Account Name", 260, 1},
      {"RATIO_COL", T_Control_Type::IS_NUM_EDIT, "RATIO", "النسبة", "Ratio  %", 100, 1},
  }, /*saved=*/true);
  Col("NAME_COL")->Start_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
  Col("RATIO_COL")->Decimals(2);
  // An empty code passes, since the row may still be blank. Any other must exist in the chosen
  // dictionary and not be marked as non-detailed.
  Col("CODE_COL")->On_Valid = [this](O_Column& c, int row, T_Logic& ok) {
    const std::string code = Trim_Text(c.Get_AsText(row));
    if (code.empty()) return;
    if (!Code_Exists(code, true)) {
      Execute_Error(-1106);
      ok = LOGIC_FALSE;
    }
  };
  Col("RATIO_COL")->On_Valid = [this](O_Column& c, int row, T_Logic& ok) {
    // Each ratio above 0, the column at most 100 in all.
    T_Result r = c.Get_AsNum(row) <= 0 ? VALUE_NOT_ABOVE_ZERO : 0;
    // The sum is rounded to two decimals before the comparison, so binary residue in a sum such as
    // 33.33 + 33.33 + 33.34 cannot refuse an exact 100, while 60 + 30 + 10.01 = 100.01 is refused.
    if (r == 0 && Round_Num(2, Total_Ratio()) > 100) r = RATIO_MORE_THAN_100;
    if (r != 0) {
      Execute_Error(r);
      ok = LOGIC_FALSE;
      return;
    }
    // Reached only by an accepted ratio; a refused one leaves the displayed total as it was.
    Show_Total();
  };
  f_grid->Row_Key_Col_Id = "CODE_COL";
  f_lines = std::make_unique<O_Grid_Lines>(*f_grid);
  f_lines->Key_Fields = {"DICT_ID", "CODE_ID"};
  Add_Form_Lines(f_lines.get());
}

void TB_GL_DISTR::Set_Form_Defaults() {
  O_DEForm::Set_Form_Defaults();
  form_data().owner_module_id = "GL";
  Require_Existing_Code(*this, Ctrl("JVR_TYPE"));
}

// The setup runs once, whatever the base returns, and the base's result is passed on. Running it
// again would reset the dictionary to ACC and wrap the code's validation a second time.
T_Result TB_GL_DISTR::Activate_Form() {
  const T_Result r = O_DEForm::Activate_Form();
  if (!f_started) Start_Distr();
  return r;
}

void TB_GL_DISTR::Start_Distr() {
  // Set before anything else, so an activation arriving during the setup does not start it again.
  f_started = true;
  const std::string sid = session_id();
  Master_Table_Info(Registered_Table_By_Name(GL_DISTR_TBL));
  f_grid->Table_Info(Registered_Table_By_Name(GL_DISTR_DETAIL_TBL));
  f_grid->session_id_external(sid);
  // Each column needs the session as well as the grid. Columns count from 0, while the row loops
  // in this form count from 1.
  for (int i = 0; i < f_grid->columncount(); ++i) f_grid->get_column(i)->session_id_external(sid);
  Fill_Dicts(sid, dynamic_cast<O_ComboBox*>(Ctrl("DICT_ID")));
  // The code must be one of the chosen dictionary before the definition is looked up.
  O_Control* code = Ctrl("CODE_ID");
  // The handler already installed is copied into the new one, which calls it last. A code refused
  // here returns before that call, and an empty code goes straight to it.
  auto key_check = code->OnValidate;
  code->OnValidate = [this, key_check](O_Control& c, T_Logic& ok) {
    const std::string text = Trim_Text(c.AsText());
    if (!text.empty() && !Code_Exists(text, false)) {
      Execute_Error(-1106);
      ok = LOGIC_FALSE;
      return;
    }
    if (key_check) key_check(c, ok);
  };
  Ctrl("JVR_TYPE")->force_Load_From_Dict();
}

// Reads the code's record from the dictionary's own table; a missing dictionary or table, or any
// read error, counts as not found. With detail_only false it also writes the record's name, in the
// form's language, to CODE_NAME. With detail_only true it leaves that control alone, so checking a
// grid target does not overwrite the source code's name.
bool TB_GL_DISTR::Code_Exists(const std::string& code, bool detail_only) const {
  const O_Dict* dict = get_session_dict(session_id(), Dict());
  if (dict == nullptr || dict->Table_Info() == nullptr) return false;
  O_Flds key;
  key.Add_Text_Fld(dict->AFld_Name(), code);
  O_Flds row;
  if (Read_Rec(session_id(), dict->Table_Info()->Name(), &key, "", &row) != 0) return false;
  if (Ctrl("CODE_NAME") && !detail_only) Ctrl("CODE_NAME")->AsText(Trim_Text(row.get_text(Language() == T_Language::ARABIC ? "ANAME" : "LNAME")));
  if (!detail_only) return true;
  // A dictionary whose table has no DETAILED field accepts every code it holds; where the field
  // exists, only "0" refuses.
  const O_Fld* detailed = row.Fld_Is_Exist("DETAILED");
  return detailed == nullptr || Trim_Text(detailed->AsText()) != "0";
}

// Reuses the last row when it is still empty, otherwise adds one. The test for 0 comes first so
// that an empty grid is never asked about row 0.
int TB_GL_DISTR::New_Line() {
  int row = f_grid->Row_Count();
  if (row == 0 || f_grid->Empty_Row(row) != '1') row = f_grid->Add_Empty_Row();
  return row;
}

// Returns the raw sum over the rows in use; the callers round it to two decimals for comparing and
// showing.
long double TB_GL_DISTR::Total_Ratio() const {
  long double total = 0;
  for (int row = 1; row <= f_grid->Row_Count(); ++row)
    if (f_grid->Empty_Row(row) != '1') total += Col("RATIO_COL")->Get_AsNum(row);
  return total;
}

void TB_GL_DISTR::Show_Total() {
  Ctrl("TOTAL_RATIO")->AsText(Num2Str(Round_Num(2, Total_Ratio())));
}

// The single place where the form's state becomes a definition. Do_Before_Save checks its targets
// and Save_Form2Disk stores it, so both read the controls in the same way. Empty grid rows are
// skipped, so a trailing blank line does not become a target with no code.
T_Distr_Definition TB_GL_DISTR::Form_Definition() const {
  T_Distr_Definition d;
  d.dict_id = Dict();
  d.code = Trim_Text(Ctrl("CODE_ID")->AsText());
  d.jv_type = Ctrl("JVR_TYPE")->Empty_Data() == LOGIC_TRUE ? std::string() : Trim_Text(Ctrl("JVR_TYPE")->AsText());
  d.from_date = Trim_Text(Ctrl("FROM_DATE")->AsText());
  d.to_date = Trim_Text(Ctrl("TO_DATE")->AsText());
  d.held = Box_Ticked(Ctrl("HELD"));
  for (int row = 1; row <= f_grid->Row_Count(); ++row) {
    if (f_grid->Empty_Row(row) == '1') continue;
    d.targets.push_back({Trim_Text(Col("CODE_COL")->Get_AsText(row)), Col("RATIO_COL")->Get_AsNum(row)});
  }
  return d;
}

// Cell validation sees one edit at a time; this checks all the targets together just before
// saving, once the base's own checks have passed.
T_Result TB_GL_DISTR::Do_Before_Save() {
  const T_Result r = O_DEForm::Do_Before_Save();
  if (r != 0) return r;
  return Check_Distr_Ratios(Form_Definition().targets);
}

// Header and targets go out in one call, so the stored targets are replaced along with the
// definition they belong to.
T_Result TB_GL_DISTR::Save_Form2Disk() { return Save_Distr_Definition(session_id(), Form_Definition()); }

// With no stored record there is nothing to delete, and that counts as success.
T_Result TB_GL_DISTR::Del_Master_Rec() {
  if (RecExist() != LOGIC_TRUE) return 0;
  return Delete_Distr_Definition(session_id(), Dict(), Trim_Text(Ctrl("CODE_ID")->AsText()));
}

// The total is not a stored field, so it is worked out again each time a record is brought to the
// form.
T_Result TB_GL_DISTR::Copy_Flds2Form(const O_Flds& record) {
  const T_Result r = O_DEForm::Copy_Flds2Form(record);
  Show_Total();
  return r;
}

// ---------------------------------------------------------------------------------------------
// The run

TP_GL_DISTR::TP_GL_DISTR(platform::Component* owner) : O_PForm(owner) {
  auto* prop = new O_PFrmProp(this);
  prop->Button_Caption.Assign("تشغيل", "PROCESS");
  prop->OnDoIt = [this](platform::Component*) { Run(); };
  // Runs at form start, not in the constructor, because it needs the session and the built
  // controls. All three dates begin as today, so an untouched form covers one day. The changed
  // flag is cleared last, so these defaults do not count as user edits.
  prop->OnStartForm = [this](platform::Component*) {
    Fill_Dicts(session_id(), dynamic_cast<O_ComboBox*>(Ctrl("DICT_ID")));
    for (const char* id : {"FROM_DATE", "TO_DATE", "TRANS_DATE"}) Ctrl(id)->AsText(Get_Today());
    Ctrl("SEPARATE")->AsText("1");
    Ctrl("OPER_NO")->Disable_Org_Ctrl();
    DataChanged(LOGIC_FALSE);
  };
  Build_Form_Decl(*this, Distr_Run_Decl(), O_Custom_Bar::kHeight);
}

// The cast only lets Get_Control be called from a const method.
O_Control* TP_GL_DISTR::Ctrl(std::string_view id) const {
  return dynamic_cast<O_Control*>(const_cast<TP_GL_DISTR*>(this)->Get_Control(id));
}

bool TP_GL_DISTR::Ticked(std::string_view id) const { return Box_Ticked(Ctrl(id)); }

void TP_GL_DISTR::Set_Form_Defaults() {
  O_PForm::Set_Form_Defaults();
  form_data().owner_module_id = "GL";
  // This handler is the form's own and leads to Fire_Process_Click, which wraps the whole process;
  // the property object's OnDoIt set in the constructor holds only the work, Run.
  OnDoIt([this](platform::Component&) { Fire_Process_Click(); });
}

// Returns nothing: the result goes to F_Op_Error, and Distribute fills Operation and Count through
// the pointers. An empty "from" code is passed on as it is.
void TP_GL_DISTR::Run() {
  T_Distr_Run run;
  run.dict_id = Trim_Text(Ctrl("DICT_ID")->AsText());
  if (run.dict_id.empty()) run.dict_id = "ACC";
  run.from_code = Trim_Text(Ctrl("FROM_ID")->AsText());
  run.to_code = Trim_Text(Ctrl("TO_ID")->AsText());
  // An empty "to" code reaches every code after the "from" one.
  if (run.to_code.empty()) run.to_code = std::string(40, 'z');
  run.from_date = Trim_Text(Ctrl("FROM_DATE")->AsText());
  run.to_date = Trim_Text(Ctrl("TO_DATE")->AsText());
  run.trans_date = Trim_Text(Ctrl("TRANS_DATE")->AsText());
  run.separate = Ticked("SEPARATE");
  run.preview = Ticked("PREVIEW");
  run.optimize = Ticked("OPTIMIZE");
  F_Op_Error = Distribute(session_id(), run, &Operation, &Count);
  if (F_Op_Error == GL_MSG_ALREADY_DISTRIBUTED) {
    // The refusal names the operation: the user undistributes it or chooses other dates.
    Show_Info_Msg(Language(), GL_Message_Text(T_Language::ARABIC, F_Op_Error) + " " + Operation,
                  GL_Message_Text(T_Language::LATIN, F_Op_Error) + " " + Operation);
    // Here Operation holds the number of the earlier operation, not one made by this run, so it
    // must not remain as the run's result.
    Operation.clear();
  }
}

// Count and Operation are cleared first, so a failed run keeps no figures from the one before. On
// failure it returns early and OPER_NO keeps its text. A successful preview has an empty operation
// number, which blanks OPER_NO, and opens the preview instead of the done message.
T_Result TP_GL_DISTR::Fire_Process_Click() {
  Count = 0;
  Operation.clear();
  F_Last_Result = Do_Process();
  if (F_Last_Result != 0) return F_Last_Result;
  Ctrl("OPER_NO")->AsText(Operation);
  if (Ticked("PREVIEW"))
    Show_JV_Preview(*this);
  else
    Execute_Error(OPERATION_DONE);
  return F_Last_Result;
}

// ---------------------------------------------------------------------------------------------
// Undistribution

TP_GL_UNDISTR::TP_GL_UNDISTR(platform::Component* owner) : O_PForm(owner) {
  auto* prop = new O_PFrmProp(this);
  prop->Button_Caption.Assign("تشغيل", "PROCESS");
  prop->OnDoIt = [this](platform::Component*) { Run(); };
  prop->OnStartForm = [this](platform::Component*) {
    for (const char* id : {"FROM_DATE", "TO_DATE"}) Ctrl(id)->AsText(Get_Today());
    DataChanged(LOGIC_FALSE);
  };
  const T_Form_Layout layout = Build_Form_Decl(*this, Undistr_Decl(), O_Custom_Bar::kHeight);
  // Placed under the declared controls like the definition form's grid, here with a height of 160.
  f_list = new platform::ListBox(this);
  f_list->set_name("OPERATIONS");
  f_list->set_parent(this);
  const int width = std::max(640, client_width());
  f_list->set_bounds(kDecl_Margin, layout.Client_Height, width - 2 * kDecl_Margin, 160);
  set_client_size(width, layout.Client_Height + 160 + kDecl_Margin);
  On_Button(*this, "FILL_BTN", [this] { Fill(); });
  On_Button(*this, "DEL_ROW_BTN", [this] { Delete_Row(); });
}

O_Control* TP_GL_UNDISTR::Ctrl(std::string_view id) const {
  return dynamic_cast<O_Control*>(const_cast<TP_GL_UNDISTR*>(this)->Get_Control(id));
}

void TP_GL_UNDISTR::Set_Form_Defaults() {
  O_PForm::Set_Form_Defaults();
  form_data().owner_module_id = "GL";
  OnDoIt([this](platform::Component&) { Fire_Process_Click(); });
}

// f_ids and the list box run in parallel: entry i of one belongs to entry i of the other. Both are
// emptied before the result is checked, so a failed query leaves nothing behind that Run could
// still undistribute.
void TP_GL_UNDISTR::Fill() {
  std::vector<T_Distr_Operation> operations;
  const T_Result r = List_Distr_Operations(session_id(), Trim_Text(Ctrl("FROM_DATE")->AsText()),
                                           Trim_Text(Ctrl("TO_DATE")->AsText()), operations);
  f_ids.clear();
  f_list->clear_items();
  if (r != 0) {
    Execute_Error(r);
    return;
  }
  for (const T_Distr_Operation& op : operations) {
    f_ids.push_back(op.id);
    // The text is for display only; the id is later taken from f_ids, not parsed back from it.
    f_list->add_item(op.id + "    " + op.last_date);
  }
}

// Takes the operation out of the selection only; no voucher is touched. Both lists lose the same
// index: with ids 12, 11, 10 and the second row selected, 12 and 10 remain. With no row selected
// the index is negative and nothing happens.
void TP_GL_UNDISTR::Delete_Row() {
  const int index = f_list->item_index();
  if (index < 0 || index >= static_cast<int>(f_ids.size())) return;
  f_ids.erase(f_ids.begin() + index);
  std::vector<std::string> items = f_list->items();
  items.erase(items.begin() + index);
  f_list->set_items(items);
}

// Passes every id still in the list, not just the highlighted row, so Delete_Row is the way to
// spare an operation.
void TP_GL_UNDISTR::Run() { F_Op_Error = Undistribute(session_id(), f_ids, &Count); }

// On failure the list stays, so the user can drop an operation and try again. On success it is
// emptied, so a second click does not submit the same ids.
T_Result TP_GL_UNDISTR::Fire_Process_Click() {
  Count = 0;
  F_Last_Result = Do_Process();
  if (F_Last_Result != 0) return F_Last_Result;
  show_message("تم إلغاء التوزيع ................", " Undistribution is Done ..................");
  Execute_Error(OPERATION_DONE);
  f_ids.clear();
  f_list->clear_items();
  return F_Last_Result;
}

}  // namespace zyl
