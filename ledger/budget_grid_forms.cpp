/*
 * Drives the budget grid for an account, a cost centre or a project with one form class whose
 * differences are held in a table of shapes. The key code, first period and number of periods
 * define a run; a valid change of them reloads the grid from the database. Grid_Run turns the
 * controls and rows back into a T_Budget_Key_Run, which is what the reload, the duplicate check,
 * the save and the delete work from. The grid is connected to the session on the first activation,
 * and f_started holds back reloads until then.
 */
#include "ledger/budget_grid_forms.h"

#include "dictionary/module_config.h"

#include <algorithm>

#include "controls/combo_box.h"
#include "controls/data_control.h"
#include "database/records.h"
#include "database/sql_text.h"
#include "dictionary/basic_class.h"
#include "database/table_registry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/module_config.h"
#include "dictionary/periods.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/toolbars.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "grids/data_grid.h"
#include "ledger/gl_budget_form.h"
#include "ledger/gl_names.h"
#include "ledger/grid_columns.h"
#include "ledger/jv_class.h"
#include "ledger/jv_tables.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

// The same code Save_Budget_Key_Run returns for a row outside the run, so the cell check and the
// save report one error.
constexpr T_Result INVALID_PERIOD = -1154;

// Holds what differs between the three forms. The two code columns are the codes other than the
// key, so the key's own field is not among them; code that fills rows from cols therefore leaves
// the key's field empty.
struct T_Key_Shape {
  const char* form_id;
  const char* key_id;      // the key control
  const char* key_dict;
  const char* name_id;     // its name display
  const char* name_acaption;
  const char* name_lcaption;
  const char* grid_name;
  // The two code columns: id, field, dictionary, captions, must the code exist.
  struct Code_Col {
    const char* id;
    const char* field;
    const char* dict;
    const char* acaption;
    const char* lcaption;
    bool must_exist;
  } cols[2];
};

// The shapes are function statics, so the returned reference and the strings in it stay valid for
// the rest of the program, and callers may keep them.
const T_Key_Shape& Shape(T_Budget_Key key) {
  static const T_Key_Shape account{
      "ACC_BUDGET_FORM", "ACC", "ACC", "ACC_NAME", "أسم الحســـاب", "Account Name", "ACC_BUDGET_GRID",
      {{"CC_ID_COL", "CC_ID", "CC", "مركز التكلفة", "Cost Center", true},
       {"PRJ_ID_COL", "PRJ_ID", "PRJ", "المشروع", "Project", false}}};
  static const T_Key_Shape cost_centre{
      "CC_BUDGET_FORM", "CC_ID", "CC", "CTRL_NAME", "الأسم ", " Name", "BUDGET_GRID",
      {{"GL_AC_ID_COL", "GL_AC_ID", "ACC", "رقم الحساب في الأستاذ العام", "GL Account Id", true},
       {"PRJ_ID_COL", "PRJ_ID", "PRJ", "المشروع", "Project", false}}};
  static const T_Key_Shape project{
      "PRJ_BUDGET_FORM", "PRJ_ID", "PRJ", "CTRL_NAME", "الأسم ", " Name", "BUDGET_GRID",
      {{"GL_AC_ID_COL", "GL_AC_ID", "ACC", "رقم الحساب في الأستاذ العام", "GL Account Id", true},
       {"CC_ID_COL", "CC_ID", "CC", "رقم مركز التكلفة", "Cost Center Id", false}}};
  switch (key) {
    case T_Budget_Key::Cost_Centre: return cost_centre;
    case T_Budget_Key::Project: return project;
    case T_Budget_Key::Account: break;
  }
  return account;
}

const T_Form_Decl& Budget_Grid_Decl(T_Budget_Key key) {
  // Each declaration is built from its shape once, on the first call, and then shared by every
  // form of that key.
  const auto make = [](T_Budget_Key k) {
    const T_Key_Shape& s = Shape(k);
    const bool account = k == T_Budget_Key::Account;
    return T_Form_Decl{
        .Id = s.form_id,
        .ACaption = "الموازنة التقديرية للحسابات",
        .LCaption = "Accounts Budget",
        .Width = 760,
        .Columns = 2,
        .Caption_Width = 130,
        .Ctrls = {
            {.Id = s.key_id, .Kind = dkCode, .Dict_Fld = s.key_dict,
             .ACaption = account ? "رقم الحساب" : (k == T_Budget_Key::Cost_Centre ? "رقم مركز التكلفة" : "رقم المشروع"),
             .LCaption = account ? "Account Id." : (k == T_Budget_Key::Cost_Centre ? "Cost Center ID" : "Project ID")},
            {.Id = s.name_id, .ACaption = s.name_acaption, .LCaption = s.name_lcaption, .Col = 1},
            {.Id = "PERIOD_NO", .Kind = dkCombo, .ACaption = "الفترة", .LCaption = "Period", .Row = 1},
            {.Id = "WHO_MANY", .Kind = dkNum, .ACaption = "عدد الفترات", .LCaption = "No. Of Periods", .Row = 1,
             .Col = 1},
        }};
  };
  static const T_Form_Decl account = make(T_Budget_Key::Account), cost_centre = make(T_Budget_Key::Cost_Centre),
                           project = make(T_Budget_Key::Project);
  switch (key) {
    case T_Budget_Key::Cost_Centre: return cost_centre;
    case T_Budget_Key::Project: return project;
    case T_Budget_Key::Account: break;
  }
  return account;
}

// Gives cells the three-digit form the table stores: 7 becomes "007". Numbers below zero are shown
// as "000".
std::string Period_Text3(int period) { return Pad_Left(std::to_string(std::max(period, 0)), U'0', 3); }

// Budgets are kept for budgetary accounts only.
constexpr const char* kBudgetary = "HAS_BUDGET = \"1\"";

}  // namespace

// The order matters: the declared controls are built first because their layout height decides
// where the grid starts, and the later lines look up controls and columns that must already exist.
TB_GL_Budget_Grid::TB_GL_Budget_Grid(platform::Component* owner, T_Budget_Key key) : O_DEForm(owner), f_key(key) {
  form_data().owner_module_id = "GL";
  auto* prop = new O_DEFrmProp(this);
  prop->Default_Events = true;
  const T_Form_Layout layout = Build_Form_Decl(*this, Budget_Grid_Decl(key), O_Custom_Bar::kHeight);
  set_name(Shape(key).form_id);
  Master_Table_Info(Registered_Table_By_Name(ACC_BUDGET_TBL));
  Build_Grid();
  // The form is at least 760 wide. The grid takes that width less one margin on either side, and
  // the form's height is the controls' height plus 320 for the grid plus a bottom margin.
  const int width = std::max(760, client_width());
  f_grid->set_bounds(kDecl_Margin, layout.Client_Height, width - 2 * kDecl_Margin, 320);
  set_client_size(width, layout.Client_Height + 320 + kDecl_Margin);
  // The key goes into every row the grid saves; nothing else of the top is stored.
  for (int i = 0; i < Form_Controls().count(); ++i)
    if (O_Control* c = Form_Controls().Get_Index(i)) c->F_Saved2Disk = false;
  Ctrl(Shape(key).name_id)->Ctrl_Org_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_DISPLAYED);
  if (O_Control* c = Ctrl("WHO_MANY")) {
    c->Decimals(0);
    c->Default_Value("12");
  }
  if (key == T_Budget_Key::Account) {
    O_Control* acc = Ctrl("ACC");
    // Limits the search list to budgetary accounts. A code typed by hand does not pass through the
    // search, so Valid_Key tests the flag again.
    acc->F_Search_Query_Filter_Event = [](O_CustomControl& c, O_Flds&) { c.F_SQL_Where = "A.HAS_BUDGET = \"1\""; };
  }
}

O_Control* TB_GL_Budget_Grid::Ctrl(std::string_view id) const {
  // The cast yields null for a control that is not an O_Control, which is why many callers test
  // the result. The const_cast lets const methods such as First_Period use the lookup.
  return dynamic_cast<O_Control*>(const_cast<TB_GL_Budget_Grid*>(this)->Get_Control(id));
}

O_Column* TB_GL_Budget_Grid::Col(std::string_view id) const {
  // Null until Build_Grid has made the grid.
  return f_grid ? f_grid->get_column_by_id(id) : nullptr;
}

const char* TB_GL_Budget_Grid::Key_Control() const { return Shape(f_key).key_id; }

void TB_GL_Budget_Grid::Build_Grid() {
  const T_Key_Shape& s = Shape(f_key);
  f_grid = new O_Grid(this);
  f_grid->set_name(s.grid_name);
  f_grid->set_parent(this);
  f_grid->Append = '1';
  f_grid->Host = &Grid_Host();
  Add_Grid_Columns(*f_grid, {
      {"PERIOD", T_Control_Type::IS_EDIT, "PERIOD", "رقم الفترة", "Period #", 80},
      {"DEBIT", T_Control_Type::IS_NUM_EDIT, "DEBIT", "مدين", "Debit", 150},
      {"CREDIT", T_Control_Type::IS_NUM_EDIT, "CREDIT", "دائن", "Credit", 150},
      {"PERIOD_DATE", T_Control_Type::IS_EDIT, "FROM_DATE", "تاريخ الفترة", "Period Date", 100},
      {s.cols[0].id, T_Control_Type::IS_EDIT, s.cols[0].field, s.cols[0].acaption, s.cols[0].lcaption, 130},
      {s.cols[1].id, T_Control_Type::IS_EDIT, s.cols[1].field, s.cols[1].acaption, s.cols[1].lcaption, 110},
      {"PERIOD_TO_DATE", T_Control_Type::IS_EDIT, "TO_DATE", "", "", 90},
  });
  // Both dates follow from the period and are written by the form: the start is shown for display,
  // while the end is kept in a hidden column.
  Col("PERIOD_DATE")->Start_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
  Col("PERIOD_TO_DATE")->Start_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN);
  for (const char* id : {"DEBIT", "CREDIT"}) Show_As_Amount(*Col(id));
  f_grid->Row_Key_Col_Id = "PERIOD";
  Col("PERIOD")->On_Valid = [this](O_Column& c, int row, T_Logic& ok) { Valid_Period_Cell(c, row, ok); };
  for (const auto& col : s.cols)
    Col(col.id)->On_Valid = [this](O_Column& c, int row, T_Logic& ok) { Valid_Code_Cell(c, row, ok); };
  // Rows are added at the end, never between others.
  f_grid->On_Insert_Row = [](int, O_Custom_Grid&, T_Logic& ok) { ok = LOGIC_FALSE; };
}

void TB_GL_Budget_Grid::Set_Form_Defaults() {
  O_DEForm::Set_Form_Defaults();
  form_data().owner_module_id = "GL";
  // First, previous, next and last step through the key's codes (its table is not the form's).
  const auto step = [this](T_Key_Step direction) {
    // The direction is captured by value because the handler runs long after step has returned. A
    // handler has no result to pass on, so a failed move is reported here.
    return [this, direction](platform::Component*) {
      if (const T_Result r = Move_Key(direction); r != 0) Execute_Error(r);
    };
  };
  F_First_Ev = step(T_Key_Step::First);
  F_Last_Ev = step(T_Key_Step::Last);
  F_Next_Ev = step(T_Key_Step::Next);
  F_Prev_Ev = step(T_Key_Step::Prev);
  Ctrl(Key_Control())->OnValidate = [this](O_Control&, T_Logic& ok) {
    // Valid_Key shows its own message, so here the entry is just refused.
    if (!Valid_Key()) ok = LOGIC_FALSE;
  };
  Ctrl("WHO_MANY")->OnValidate = [this](O_Control& c, T_Logic& ok) {
    // Empty text counts as 0 and is refused too. The grid keeps its rows in that case, since the
    // reload below is not reached.
    if (Text2Num(Trim_Text(c.AsText())) < 1) {
      Execute_Error(INVALID_PERIOD);
      ok = LOGIC_FALSE;
      return;
    }
    Refresh_Budget_Grid();
  };
  Ctrl("PERIOD_NO")->OnChangeValue = [this](O_Control&) {
    // The first activation fills the list before f_started is set, so a change raised by that does
    // not read the table; Activate_Form does the first load itself.
    if (f_started) Refresh_Budget_Grid();
  };
}

T_Result TB_GL_Budget_Grid::Activate_Form() {
  // Done on every activation, not just the first, so the controls follow their dictionaries.
  for (int i = 0; i < Form_Controls().count(); ++i)
    if (O_Control* c = Form_Controls().Get_Index(i); c && !c->Dict_ID().empty()) c->force_Load_From_Dict();
  if (!f_started) {
    // Budgets split by distribution codes live in the same table: its distribution columns are known
    // before a run is read, so the grid's rows are those without codes.
    load_distr_dicts(session_id(), "GL");
    add_distr_columns_by_name(session_id(), ACC_BUDGET_TBL);
  }
  // The base result is kept and returned at the end; the setup below does not depend on it.
  const T_Result r = O_DEForm::Activate_Form();
  if (!f_started) {
    const std::string sid = session_id();
    f_grid->Table_Info(Registered_Table_By_Name(ACC_BUDGET_TBL));
    f_grid->session_id_external(sid);
    for (int i = 0; i < f_grid->columncount(); ++i) f_grid->get_column(i)->session_id_external(sid);
    // Amount columns take the session's amount decimals, which are not known when the constructor
    // builds the grid.
    const int decimals = Local_Amount_Decimals(sid);
    for (const char* id : {"DEBIT", "CREDIT"}) Col(id)->Decimals(decimals);
    // F5 in the code cells: the codes' own search forms (budgetary accounts only).
    for (const auto& col : Shape(f_key).cols)
      if (O_Dict* dict = get_session_dict(sid, col.dict)) {
        Col(col.id)->F_Search_ID = dict->Module_Search_Form_Id("GL");
        // The search needs the table of the column's own dictionary, not the budget table the grid
        // is bound to.
        Col(col.id)->Master_Table_Info(dict->Table_Info());
        if (std::string_view(col.dict) == "ACC")
          Col(col.id)->F_Search_Query_Filter_Event = [](O_CustomControl& c, O_Flds&) {
            c.F_SQL_Where = "A.HAS_BUDGET = \"1\"";
          };
      }
    if (O_Control* c = Ctrl("WHO_MANY"); c && Trim_Text(c->AsText()).empty()) c->AsText("12");
    f_grid->Language(Language());
    f_grid->Adjust_Grid();
    f_grid->Init_Data();
    Fill_Period_Combo();
    // Set after the list is filled and before the first load, so from here on a change of the
    // period reloads the grid.
    f_started = true;
    Refresh_Budget_Grid();
  }
  return r;
}

void TB_GL_Budget_Grid::Fill_Period_Combo() {
  auto* combo = dynamic_cast<O_ComboBox*>(Ctrl("PERIOD_NO"));
  if (!combo) return;
  Fill_Budget_Period_Combo(session_id(), *combo);
  // Choosing the first entry gives First_Period a value to read from the start.
  if (combo->Items_Count() > 0) combo->Selected_Item(0);
}

int TB_GL_Budget_Grid::First_Period() const {
  O_Control* c = Ctrl("PERIOD_NO");
  // A missing control, an empty text or a number below 1 all give period 1.
  return std::max(1, c ? static_cast<int>(Text2Num(Trim_Text(c->AsText()))) : 1);
}

int TB_GL_Budget_Grid::Last_Period() const {
  O_Control* c = Ctrl("WHO_MANY");
  const int count = c ? static_cast<int>(Text2Num(Trim_Text(c->AsText()))) : 0;
  // First period 4 with 3 periods ends at 6. An empty or zero count is taken as 1, so the last
  // period is never before the first.
  return First_Period() + std::max(count, 1) - 1;
}

bool TB_GL_Budget_Grid::Read_Code(std::string_view dict_id, const std::string& code, O_Flds& row) const {
  const O_Dict* dict = get_session_dict(session_id(), dict_id);
  // False covers an unknown dictionary, an empty code and a failed read alike; the callers report
  // each of them as a code that does not exist.
  if (dict == nullptr || dict->Table_Info() == nullptr || code.empty()) return false;
  O_Flds key;
  key.Add_Text_Fld(dict->AFld_Name(), code);
  return Read_Rec(session_id(), dict->Table_Info()->Name(), &key, "", &row) == 0;
}

T_Result TB_GL_Budget_Grid::Move_Key(T_Key_Step direction) {
  // A user who keeps his unsaved changes has not caused an error, so the move ends quietly with 0.
  if (Confirm_Form_Data_Changed() != LOGIC_TRUE) return 0;
  const T_Key_Shape& s = Shape(f_key);
  O_Control* key = Ctrl(s.key_id);
  const O_Dict* dict = get_session_dict(session_id(), s.key_dict);
  O_Table_Info* table = dict != nullptr ? dict->Table_Info() : nullptr;
  if (key == nullptr || table == nullptr) return CODE_NOT_EXIST;
  const std::string field = Upper_Text(dict->AFld_Name());
  T_Bound_Values bound;
  std::string where;
  const auto add = [&where](const std::string& condition) {
    // Each condition gets its own brackets, so an "or" inside the dictionary's filter cannot reach
    // over the conditions joined after it. Empty conditions are skipped, which keeps a stray "and"
    // out of the text.
    if (!Trim_Text(condition).empty()) where += (where.empty() ? "(" : " and (") + condition + ")";
  };
  // The codes the key could be given by hand: its dictionary's, detail codes only, and on the
  // accounts form budgetary accounts only.
  add(key->Dict_Filter("A"));
  const std::string detailed = dict->Detailed_Fld_Name.empty() ? std::string("DETAILED") : dict->Detailed_Fld_Name;
  // A dictionary table without the detail column has no such level to filter on, and naming the
  // column would make the statement fail.
  if (Table_Schema_Has_Column(table, detailed)) add("A." + detailed + " = \"1\"");
  if (f_key == T_Budget_Key::Account) add(std::string("A.") + kBudgetary);
  const std::string code = Trim_Text(key->AsText());
  // From code "120", Next asks for codes above it in ascending order and Prev for codes below it
  // in descending order, so the first row read is the neighbour. First and Last set no bound and
  // differ just in the order.
  if (direction == T_Key_Step::Next) add("A." + field + " > " + Bind_Slot(bound, platform::Value(code)));
  if (direction == T_Key_Step::Prev) add("A." + field + " < " + Bind_Slot(bound, platform::Value(code)));
  const bool descending = direction == T_Key_Step::Last || direction == T_Key_Step::Prev;
  O_Flds row;
  if (const T_Result r = Read_Row(session_id(), table->Name(), "A.*", &row,
                                  where.empty() ? T_Strings{} : T_Strings{where}, descending, field, &bound);
      r != 0) {
    // A real read error goes back unchanged. No row means the end of the list for Next and Prev,
    // while for First and Last it means there is no code at all, and the plain result is returned.
    if (r != DATA_NOT_EXIST) return r;
    return direction == T_Key_Step::Next ? NO_MORE_NEXT : direction == T_Key_Step::Prev ? NO_MORE_PREV : r;
  }
  // The code goes in as if typed: its name and its rows of the run (the run itself stays).
  key->AsText(Trim_Text(row.Name_AsText(dict->AFld_Name())));
  key->Force_DoValidate();
  // Comes after the validation, since stepping to another key is no edit by the user; otherwise
  // the next step could ask about unsaved changes.
  DataChanged(LOGIC_FALSE);
  return 0;
}

bool TB_GL_Budget_Grid::Valid_Key() {
  const T_Key_Shape& s = Shape(f_key);
  O_Control* key = Ctrl(s.key_id);
  O_Control* name = Ctrl(s.name_id);
  // Emptied first, so a refused code does not stay beside the name of the one before it.
  name->AsText("");
  const std::string code = Trim_Text(key->AsText());
  O_Flds row;
  T_Result r = code.empty() || !Read_Code(s.key_dict, code, row) ? CODE_NOT_EXIST : 0;
  // Only a budgetary account takes a budget.
  if (r == 0 && f_key == T_Budget_Key::Account && Trim_Text(row.get_text("HAS_BUDGET")) != "1")
    r = GL_MSG_NOT_BUDGETARY;
  if (r != 0) {
    Execute_Error(r);
    return false;
  }
  const bool arabic = Language() == T_Language::ARABIC;
  std::string text = Trim_Text(row.get_text(arabic ? "ANAME" : "LNAME"));
  // A code named in one language only is shown with that name, whatever the form's language.
  if (text.empty()) text = Trim_Text(row.get_text(arabic ? "LNAME" : "ANAME"));
  name->AsText(text);
  Refresh_Budget_Grid();
  return true;
}

void TB_GL_Budget_Grid::Valid_Period_Cell(O_Column& col, int row, T_Logic& ok) {
  const std::string text = Trim_Text(col.Get_AsText(row));
  // An empty cell is let through here. If the row is saved without a period it counts as period 0,
  // and Save_Budget_Key_Run refuses it as outside the run.
  if (text.empty()) return;
  const int period = static_cast<int>(Text2Num(text));
  if (period < First_Period() || period > Last_Period()) {
    Execute_Error(INVALID_PERIOD);
    ok = LOGIC_FALSE;
    return;
  }
  // In a run of 4 to 6, "5" is rewritten as "005" and gets its dates, while "7" has been refused
  // above and its dates stay as they were.
  col.Set_AsText(row, Period_Text3(period));
  Set_Row_Period_Dates(row);
}

void TB_GL_Budget_Grid::Set_Row_Period_Dates(int row) {
  T_Budget_Row dates;
  dates.period = static_cast<int>(Text2Num(Trim_Text(Col("PERIOD")->Get_AsText(row))));
  if (dates.period > 0)
    if (o_periods_basic* periods = get_session_periods(session_id(), "GL")) {
      periods->Start_Date_Of_Period(dates.period, dates.from_date);
      periods->End_Date_Of_Period(dates.period, dates.to_date);
    }
  // Written in every case: a period of 0 or less, or a missing calendar, blanks both cells so that
  // old dates do not remain.
  Col("PERIOD_DATE")->Set_AsText(row, dates.from_date);
  Col("PERIOD_TO_DATE")->Set_AsText(row, dates.to_date);
}

void TB_GL_Budget_Grid::Valid_Code_Cell(O_Column& col, int row, T_Logic& ok) {
  const std::string code = Trim_Text(col.Get_AsText(row));
  for (const auto& shape : Shape(f_key).cols) {
    if (col.ID() != shape.id) continue;
    // must_exist decides about the empty cell alone. An optional code may be left out, but once
    // given it has to exist; an empty required code goes on to Read_Code, which fails.
    if (code.empty() && !shape.must_exist) return;
    O_Flds found;
    T_Result r = Read_Code(shape.dict, code, found) ? 0 : CODE_NOT_EXIST;
    // A budgetary account is asked for wherever the column holds accounts, that is, on the cost
    // centre and project forms.
    if (r == 0 && std::string_view(shape.dict) == "ACC" && Trim_Text(found.get_text("HAS_BUDGET")) != "1")
      r = GL_MSG_NOT_BUDGETARY;
    if (r != 0) {
      Execute_Error(r);
      ok = LOGIC_FALSE;
    }
    return;
  }
}

// One reading of the form serves the reload, the check, the save and the delete, so they agree on
// the key, the periods and the menu item.
T_Budget_Key_Run TB_GL_Budget_Grid::Grid_Run() const {
  T_Budget_Key_Run run;
  run.key = f_key;
  run.code = Trim_Text(Ctrl(Key_Control())->AsText());
  run.first_period = First_Period();
  // Both ends count: periods 4 to 6 give 6 - 4 + 1 = 3.
  run.count = Last_Period() - run.first_period + 1;
  // The rights a save and a delete need are those of the form's menu item.
  run.menu_id = f_key == T_Budget_Key::Account       ? "B_GL_ACC_BUDGET"
                : f_key == T_Budget_Key::Cost_Centre ? "B_GL_CC_BUDGET"
                                                     : "B_GL_PRJ_BUDGET";
  // Grid rows are numbered from 1. Empty rows are passed over, so an index into run.rows need not
  // match the grid row less one.
  for (int row = 1; row <= f_grid->Row_Count(); ++row) {
    if (f_grid->Empty_Row(row) == '1') continue;
    T_Budget_Row r;
    r.period = static_cast<int>(Text2Num(Trim_Text(Col("PERIOD")->Get_AsText(row))));
    for (const auto& shape : Shape(f_key).cols) {
      const std::string code = Trim_Text(Col(shape.id)->Get_AsText(row));
      // The key's own field has no column here and stays empty in the row; the save writes it from
      // run.code.
      if (std::string_view(shape.field) == "GL_AC_ID") r.account = code;
      if (std::string_view(shape.field) == "CC_ID") r.cost_centre = code;
      if (std::string_view(shape.field) == "PRJ_ID") r.project = code;
    }
    r.debit = Col("DEBIT")->Get_AsNum(row);
    r.credit = Col("CREDIT")->Get_AsNum(row);
    run.rows.push_back(std::move(r));
  }
  return run;
}

void TB_GL_Budget_Grid::Refresh_Budget_Grid() {
  T_Budget_Key_Run run = Grid_Run();
  // Just the key and the periods are wanted from the form; the rows come from the table.
  run.rows.clear();
  // Read before the grid is emptied, so after a failed read the user still sees the former rows.
  if (const T_Result r = Load_Budget_Key_Run(session_id(), run); r != 0) {
    Execute_Error(r);
    return;
  }
  f_grid->Delete_Rows_data();
  const T_Key_Shape& s = Shape(f_key);
  for (std::size_t i = 0; i < run.rows.size(); ++i) {
    // Entry 0 of the run goes into grid row 1. Rows are added only while the grid has too few.
    const int row = static_cast<int>(i) + 1;
    while (f_grid->Row_Count() < row) f_grid->Add_Empty_Row();
    const T_Budget_Row& r = run.rows[i];
    Col("PERIOD")->Set_AsText(row, Period_Text3(r.period));
    Col("PERIOD_DATE")->Set_AsText(row, r.from_date);
    Col("PERIOD_TO_DATE")->Set_AsText(row, r.to_date);
    for (const auto& shape : s.cols) {
      const std::string_view field = shape.field;
      Col(shape.id)->Set_AsText(row, field == "GL_AC_ID" ? r.account : field == "CC_ID" ? r.cost_centre : r.project);
    }
    Col("DEBIT")->Set_AsNum(row, r.debit);
    Col("CREDIT")->Set_AsNum(row, r.credit);
  }
  // Cells were set one by one from code, so the column totals are worked out once, after the last
  // row.
  for (const char* id : {"DEBIT", "CREDIT"}) Col(id)->Calc_Summed_Value();
  // The form holds a record while the key has rows in the run.
  RecExist(run.rows.empty() ? LOGIC_FALSE : LOGIC_TRUE);
  Set_Record_Buttons();
  f_grid->Paint_If_Needed();
  f_grid->invalidate();
}

void TB_GL_Budget_Grid::Clear_Form() {
  O_DEForm::Clear_Form();
  // Before the first activation the grid has no session, so nothing more than the base class's
  // clearing is done.
  if (!f_started) return;
  Fill_Period_Combo();
  if (O_Control* c = Ctrl("WHO_MANY")) c->AsText("12");
  // Comes after the controls are reset, because choosing a period can reload the grid. Emptying it
  // last, and then setting the record and change flags, leaves the form clear whatever that reload
  // brought in.
  f_grid->Delete_Rows_data();
  RecExist(LOGIC_FALSE);
  Set_Record_Buttons();
  DataChanged(LOGIC_FALSE);
}

T_Result TB_GL_Budget_Grid::Do_Before_Save() {
  const T_Result r = O_DEForm::Do_Before_Save();
  if (r != 0) return r;
  // Two rows of one period with the same other codes: the second is shown.
  int duplicate = -1;
  T_Budget_Key_Run run = Grid_Run();
  // Tested before the rows, so a form without a key reports the missing code and not a fault in
  // its rows.
  if (Trim_Text(run.code).empty()) return CODE_NOT_EXIST;
  // The key's field is empty in every row here, so the comparison rests on the period and the two
  // other codes. Period range and rights are left to Save_Budget_Key_Run.
  const T_Result checked = Check_Budget_Rows(run.rows, &duplicate);
  if (checked != 0) {
    Execute_Error(checked);
    f_error_shown = true;
    return checked;
  }
  return 0;
}

T_Result TB_GL_Budget_Grid::Save_Form2Disk() {
  // The grid was loaded for the run the controls name (every change of them reloads it).
  return Save_Budget_Key_Run(session_id(), Grid_Run());
}

T_Result TB_GL_Budget_Grid::Del_Master_Rec() {
  const T_Budget_Key_Run run = Grid_Run();
  // Deletes by key and periods, not by the rows in the grid, so unsaved edits there make no
  // difference to what is removed.
  return Delete_Budget_Key_Run(session_id(), run);
}

}  // namespace zyl
