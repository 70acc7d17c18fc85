#include "ledger/gl_budget_form.h"

#include <algorithm>

#include "controls/choice_controls.h"
#include "controls/combo_box.h"
#include "controls/data_control.h"
#include "database/table_registry.h"
#include "dictionary/module_config.h"
#include "dictionary/periods.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/toolbars.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "grids/data_grid.h"
#include "ledger/grid_columns.h"
#include "ledger/jv_class.h"
#include "ledger/jv_tables.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

// Budgets are kept for detail accounts flagged budgetary only.
constexpr const char* kBudget_Account_Filter = " DETAILED = \"1\" And HAS_BUDGET = \"1\"";
// Budgets by distribution code are kept for summary accounts as well.
constexpr const char* kBudget_Any_Account_Filter = " HAS_BUDGET = \"1\"";

// The distribution-code form names its number of periods HOW_MANY and takes summary accounts too.
const T_Form_Decl& Budget_Decl(bool by_distr) {
  static const T_Form_Decl decl{
      .Id = "B_GL_BUDGET",
      .ACaption = "الموازنة التقديرية لفترات",
      .LCaption = "Period Budget",
      .Width = 760,
      .Columns = 2,
      .Caption_Width = 150,
      .Ctrls = {
          {.Id = "ACC", .Kind = dkCode, .Dict_Fld = "ACC", .ACaption = "رقم الحساب", .LCaption = "Account Id."},
          {.Id = "ACC_NAME", .ACaption = "أسم الحســـاب", .LCaption = "Account Name", .Col = 1},
          {.Id = "CC_ID", .Kind = dkCode, .Dict_Fld = "CC", .ACaption = "رقم مركز التكلفة",
           .LCaption = "Cost Center ID", .Row = 1},
          {.Id = "CC_NAME", .ACaption = "إسم مركز التكلفة", .LCaption = "Cost Center Name", .Row = 1, .Col = 1},
          {.Id = "PRJ_ID", .Kind = dkCode, .Dict_Fld = "PRJ", .ACaption = "رقم المشروع", .LCaption = "Project ID",
           .Row = 2},
          {.Id = "PRJ_NAME", .ACaption = "إسم المشروع", .LCaption = "Project Name", .Row = 2, .Col = 1},
          {.Id = "PERIOD_NO", .Kind = dkCombo, .ACaption = "الفترة", .LCaption = "Period", .Row = 3},
          {.Id = "WHO_MANY", .Kind = dkNum, .ACaption = "عدد الفترات", .LCaption = "No. Of Periods", .Row = 3,
           .Col = 1},
          {.Id = "BUDGET_DEBIT", .Kind = dkNum, .ACaption = "القيمة الإجمالية مدين",
           .LCaption = "Total Budget Debit", .Row = 4},
          {.Id = "BUDGET_CREDIT", .Kind = dkNum, .ACaption = "القيمة الإجمالية دائن",
           .LCaption = "Total Budget Credit", .Row = 4, .Col = 1},
          {.Id = "DISTRIBUTE_AMOUNT", .Kind = dkCheck, .ACaption = "يتم التوزيع على الفترات",
           .LCaption = "Distribute The Amount", .Row = 5, .Caption_Width = 0},
      }};
  if (!by_distr) return decl;
  static const T_Form_Decl dc = [] {
    T_Form_Decl d = decl;
    d.ACaption = "الموازنة التقديرية لأرقام التوزيع";
    d.LCaption = "DC Code Budgets";
    for (T_Ctrl_Decl& c : d.Ctrls)
      if (c.Id == "WHO_MANY") c.Id = "HOW_MANY";
    return d;
  }();
  return dc;
}

std::string Form_Period_Text(int period) { return Pad_Left(std::to_string(std::max(period, 0)), U'0', 3); }

}  // namespace

TB_GL_BUDGET::TB_GL_BUDGET(platform::Component* owner) : TB_GL_BUDGET(owner, false) {}

TB_GL_BUDGET::TB_GL_BUDGET(platform::Component* owner, bool by_distr)
    : O_DEForm(owner),
      f_count_id(by_distr ? "HOW_MANY" : "WHO_MANY"),
      f_account_filter(by_distr ? kBudget_Any_Account_Filter : kBudget_Account_Filter) {
  form_data().owner_module_id = "GL";
  auto* prop = new O_DEFrmProp(this);
  prop->Default_Events = true;
  const T_Form_Layout layout = Build_Form_Decl(*this, Budget_Decl(by_distr), O_Custom_Bar::kHeight);
  set_name(by_distr ? "B_GL_BUDGET_DC" : "B_GL_BUDGET");
  Master_Table_Info(Registered_Table_By_Name(ACC_BUDGET_TBL));
  Build_Grid();
  const int width = std::max(760, client_width());
  f_grid->set_bounds(kDecl_Margin, layout.Client_Height, width - 2 * kDecl_Margin, 320);
  set_client_size(width, layout.Client_Height + 320 + kDecl_Margin);

  // What the form shows but never writes as such: the run's key and totals go into each grid row.
  for (int i = 0; i < Form_Controls().count(); ++i)
    if (O_Control* c = Form_Controls().Get_Index(i)) c->F_Saved2Disk = false;
  for (const char* id : {"ACC_NAME", "CC_NAME", "PRJ_NAME"})
    if (O_Control* c = Ctrl(id)) c->Ctrl_Org_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_DISPLAYED);
  // The account is what the run needs (checked at save); the search offers budgetary detail accounts.
  if (O_Control* acc = Ctrl("ACC")) {
    acc->F_Saved2Disk = true;
    acc->Save_Empty(false);
    acc->F_Search_Query_Filter_Event = [filter = f_account_filter](O_CustomControl& c, O_Flds&) {
      c.F_SQL_Where = filter;
    };
    acc->F_valid_Filter = f_account_filter;
  }
  if (O_Control* c = Ctrl(f_count_id)) c->Decimals(0);
}

O_Control* TB_GL_BUDGET::Ctrl(std::string_view id) const {
  return dynamic_cast<O_Control*>(const_cast<TB_GL_BUDGET*>(this)->Get_Control(id));
}

O_Column* TB_GL_BUDGET::Col(std::string_view id) const { return f_grid ? f_grid->get_column_by_id(id) : nullptr; }

void TB_GL_BUDGET::Build_Grid() {
  f_grid = new O_Grid(this);
  f_grid->set_name("ACC_BUDGET_GRID");
  f_grid->set_parent(this);
  // One row per period of the run: rows are neither added nor removed by the user.
  f_grid->Append = '0';
  f_grid->Host = &Grid_Host();
  Add_Grid_Columns(*f_grid, {
      {"PERIOD", T_Control_Type::IS_EDIT, "PERIOD", "رقم الفترة", "Period #", 90},
      {"PERIOD_DATE", T_Control_Type::IS_EDIT, "FROM_DATE", "تاريخ الفترة", "Period Date", 120},
      {"DEBIT", T_Control_Type::IS_NUM_EDIT, "DEBIT", "مدين", "Debit", 200},
      {"CREDIT", T_Control_Type::IS_NUM_EDIT, "CREDIT", "دائن", "Credit", 200},
      {"PERIOD_TO_DATE", T_Control_Type::IS_EDIT, "TO_DATE", "", "", 90},
      {"COUNTER", T_Control_Type::IS_EDIT, "", "", "", 40},
  });
  for (const char* id : {"PERIOD", "PERIOD_DATE"})
    Col(id)->Start_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
  for (const char* id : {"PERIOD_TO_DATE", "COUNTER"}) Col(id)->Start_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN);
  for (const char* id : {"DEBIT", "CREDIT"}) Show_As_Amount(*Col(id));
  f_grid->Row_Key_Col_Id = "PERIOD";
  f_grid->Max_Lines(1);
}

void TB_GL_BUDGET::Set_Form_Defaults() {
  O_DEForm::Set_Form_Defaults();
  form_data().owner_module_id = "GL";
  Hide_Button("SYS_BTN_FIRST");
  Hide_Button("SYS_BTN_PREV");
  Hide_Button("SYS_BTN_NEXT");
  Hide_Button("SYS_BTN_LAST");
  if (O_Control* c = Ctrl("ACC"))
    c->OnValidate = [this](O_Control& acc, T_Logic& ok) {
      if (!Valid_Code(acc, "ACC_NAME", true, f_account_filter)) {
        ok = LOGIC_FALSE;
        return;
      }
      Load_Budget_Grid();
    };
  for (auto [id, name] : {std::pair{"CC_ID", "CC_NAME"}, {"PRJ_ID", "PRJ_NAME"}})
    if (O_Control* c = Ctrl(id))
      c->OnValidate = [this, name = std::string(name)](O_Control& code, T_Logic& ok) {
        if (!Valid_Code(code, name, false, "")) {
          ok = LOGIC_FALSE;
          return;
        }
        Load_Budget_Grid();
      };
  for (const std::string& id : {f_count_id, std::string("BUDGET_DEBIT"), std::string("BUDGET_CREDIT")})
    if (O_Control* c = Ctrl(id)) c->OnValidate = [this](O_Control&, T_Logic&) { Load_Budget_Grid(); };
  if (O_Control* c = Ctrl("PERIOD_NO"))
    c->OnChangeValue = [this](O_Control&) {
      if (f_started) Load_Budget_Grid();
    };
  // Ticking spreads the totals over what is loaded; unticking changes nothing.
  if (O_Control* c = Ctrl("DISTRIBUTE_AMOUNT")) c->OnChangeValue = [this](O_Control&) { Distribute_Amount(); };
}

T_Result TB_GL_BUDGET::Activate_Form() {
  // The code controls take their dictionaries (format, table, search) in the form's session.
  for (int i = 0; i < Form_Controls().count(); ++i)
    if (O_Control* c = Form_Controls().Get_Index(i); c && !c->Dict_ID().empty()) c->force_Load_From_Dict();
  if (!f_started) {
    // Budgets split by distribution codes live in the same table: its distribution columns are known
    // before a run is read, so a run of this form is that of the rows without codes.
    load_distr_dicts(session_id(), "GL");
    add_distr_columns_by_name(session_id(), ACC_BUDGET_TBL);
  }
  const T_Result r = O_DEForm::Activate_Form();
  if (!f_started) {
    f_grid->Table_Info(Registered_Table_By_Name(ACC_BUDGET_TBL));
    f_grid->session_id_external(session_id());
    for (int i = 0; i < f_grid->columncount(); ++i) f_grid->get_column(i)->session_id_external(session_id());
    const int decimals = Local_Amount_Decimals(session_id());
    for (const char* id : {"DEBIT", "CREDIT"}) Col(id)->Decimals(decimals);
    for (const char* id : {"BUDGET_DEBIT", "BUDGET_CREDIT"})
      if (O_Control* c = Ctrl(id)) c->Decimals(decimals);
    f_grid->Language(Language());
    f_grid->Adjust_Grid();
    f_grid->Init_Data();
    Fill_Period_Combo();
    f_started = true;
    Load_Budget_Grid();
  }
  return r;
}

void Fill_Budget_Period_Combo(std::string_view session_id, O_ComboBox& combo) {
  combo.clear_Lists();
  // The GL periods up to the last open one, each by its three-digit number and its start date.
  const o_periods_basic* periods = get_session_periods(session_id, "GL");
  const int last = periods != nullptr && periods->Initialized() == LOGIC_TRUE ? periods->Last_Open() : 0;
  for (int p = 1; p <= last; ++p) {
    std::string start;
    periods->Start_Date_Of_Period(p, start);
    const std::string text = Form_Period_Text(p) + "   " + start;
    combo.Add_item_row(Form_Period_Text(p), text, text);
  }
  combo.Refresh_Lists();
}

void TB_GL_BUDGET::Fill_Period_Combo() {
  auto* combo = dynamic_cast<O_ComboBox*>(Ctrl("PERIOD_NO"));
  if (!combo) return;
  Fill_Budget_Period_Combo(session_id(), *combo);
  // The run starts where the working year does (the fiscal year of the last open period), so the
  // periods a total is spread over are that year's: counted from the last open period, a run would
  // reach past it from its second period on.
  const o_periods_basic* periods = get_session_periods(session_id(), "GL");
  if (periods == nullptr || periods->Initialized() != LOGIC_TRUE || combo->Items_Count() == 0) return;
  const std::string start = Form_Period_Text(periods->First_Period_Of_The_Year(periods->Last_Open()));
  int chosen = 0;
  for (int i = 0; i < combo->Items_Count(); ++i)
    if (Trim_Text(combo->get_buffer_atext(i)) == start) chosen = i;
  combo->Selected_Item(chosen);
}

void TB_GL_BUDGET::Add_Run_Codes(T_Budget_Run& run) const {
  run.distr.clear();
  for (const std::string& id : get_distr_dict_ids("GL")) run.distr.push_back({"DA_" + Upper_Text(Trim_Text(id)), ""});
}

T_Budget_Run TB_GL_BUDGET::Form_Run() const {
  T_Budget_Run run;
  const auto text = [this](const char* id) {
    O_Control* c = Ctrl(id);
    return c ? Trim_Text(c->AsText()) : std::string();
  };
  run.account = text("ACC");
  run.cost_centre = text("CC_ID");
  run.project = text("PRJ_ID");
  // No period chosen (the company's GL periods are not set up): no run, so nothing is shown, spread
  // or written for periods the calendar does not have.
  const int first = static_cast<int>(Text2Num(text("PERIOD_NO")));
  run.first_period = std::max(1, first);
  run.count = first >= 1 ? static_cast<int>(Text2Num(text(f_count_id.c_str()))) : 0;
  Add_Run_Codes(run);
  return run;
}

void TB_GL_BUDGET::Show_Run(const T_Budget_Run& run) {
  f_run = run;
  f_grid->Delete_Rows_data();
  for (std::size_t i = 0; i < run.periods.size(); ++i) {
    int row = static_cast<int>(i) + 1;
    while (f_grid->Row_Count() < row) f_grid->Add_Empty_Row();
    const T_Budget_Period& p = run.periods[i];
    Col("PERIOD")->Set_AsText(row, Form_Period_Text(p.period));
    Col("PERIOD_DATE")->Set_AsText(row, p.from_date);
    Col("PERIOD_TO_DATE")->Set_AsText(row, p.to_date);
    Col("COUNTER")->Set_AsText(row, std::to_string(row));
    Col("DEBIT")->Set_AsNum(row, p.debit);
    Col("CREDIT")->Set_AsNum(row, p.credit);
  }
  for (const char* id : {"DEBIT", "CREDIT"}) Col(id)->Calc_Summed_Value();
  f_grid->Paint_If_Needed();
  f_grid->invalidate();
}

void TB_GL_BUDGET::Load_Budget_Grid() {
  T_Budget_Run run = Form_Run();
  if (run.account.empty()) run.count = 0;
  if (const T_Result r = Load_Budget_Run(session_id(), run); r != 0) {
    Execute_Error(r);
    return;
  }
  // The run is an existing record while it holds stored amounts: saving then replaces them.
  const bool stored = std::any_of(run.periods.begin(), run.periods.end(),
                                  [](const T_Budget_Period& p) { return p.debit != 0 || p.credit != 0; });
  RecExist(stored ? LOGIC_TRUE : LOGIC_FALSE);
  Set_Record_Buttons();
  Show_Run(run);
  Distribute_Amount();
}

void TB_GL_BUDGET::Distribute_Amount() {
  O_Control* box = Ctrl("DISTRIBUTE_AMOUNT");
  if (!box || Trim_Text(box->AsText()) != "1") return;
  T_Budget_Run run = Grid_Run();
  const auto total = [this](const char* id) {
    O_Control* c = Ctrl(id);
    return c ? Text2Num(Trim_Text(c->AsText())) : 0.0L;
  };
  Distribute_Budget(session_id(), run, total("BUDGET_DEBIT"), total("BUDGET_CREDIT"));
  Show_Run(run);
  DataChanged(LOGIC_TRUE);
}

T_Budget_Run TB_GL_BUDGET::Grid_Run() const {
  T_Budget_Run run = f_run;
  for (std::size_t i = 0; i < run.periods.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    if (row > f_grid->Row_Count()) break;
    run.periods[i].debit = Col("DEBIT")->Get_AsNum(row);
    run.periods[i].credit = Col("CREDIT")->Get_AsNum(row);
  }
  return run;
}

bool TB_GL_BUDGET::Valid_Code(O_Control& code, std::string_view name_id, bool must_exist, std::string_view filter) {
  Show_Name(name_id, "", "");
  if (code.Empty_Data() == LOGIC_TRUE) return !must_exist;
  O_Flds row;
  const T_Result r = Valid_Foreign_Key_Id(code, must_exist ? LOGIC_TRUE : LOGIC_FALSE, LOGIC_FALSE, &row, filter);
  if (r != 0) {
    Execute_Error(r);
    return false;
  }
  // The account shows its description; cost centres and activities their names (else descriptions).
  const bool account = Upper_Text(code.Dict_ID()) == "ACC";
  std::string aname = Trim_Text(row.get_text(account ? "ANAME" : "ASHORT"));
  std::string lname = Trim_Text(row.get_text(account ? "LNAME" : "LSHORT"));
  if (aname.empty() && lname.empty()) {
    aname = Trim_Text(row.get_text("ANAME"));
    lname = Trim_Text(row.get_text("LNAME"));
  }
  Show_Name(name_id, aname, lname);
  return true;
}

void TB_GL_BUDGET::Show_Name(std::string_view name_id, const std::string& aname, const std::string& lname) {
  O_Control* c = Ctrl(name_id);
  if (!c) return;
  const bool arabic = Language() == T_Language::ARABIC;
  const std::string& first = arabic ? aname : lname;
  c->AsText(first.empty() ? (arabic ? lname : aname) : first);
}

void TB_GL_BUDGET::Clear_Form() {
  O_DEForm::Clear_Form();
  if (!f_started) return;
  Fill_Period_Combo();
  if (O_Control* c = Ctrl("DISTRIBUTE_AMOUNT")) c->AsText("0");
  Show_Run(T_Budget_Run{});
  RecExist(LOGIC_FALSE);
  Set_Record_Buttons();
  DataChanged(LOGIC_FALSE);
}

T_Result TB_GL_BUDGET::Save_Form2Disk() {
  // The run the grid shows replaces the stored rows of its key, as one unit of work.
  T_Budget_Run run = Grid_Run();
  if (run.account.empty()) return 0;
  return Save_Budget_Run(session_id(), run);
}

T_Result TB_GL_BUDGET::Del_Master_Rec() {
  T_Budget_Run run = f_run;
  if (run.account.empty() || run.count <= 0) return 0;
  return Delete_Budget_Run(session_id(), run);
}

}  // namespace zyl
