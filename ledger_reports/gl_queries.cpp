#include "ledger_reports/gl_queries.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "controls/choice_controls.h"
#include "controls/data_control.h"
#include "database/query.h"
#include "database/sql_text.h"
#include "dictionary/code_lookups.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/periods.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/form_registry.h"
#include "forms/toolbars.h"
#include "foundation/message_box.h"
#include "foundation/numbers.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "grids/column.h"
#include "grids/custom_grid.h"
#include "ledger/gl_routines.h"
#include "ledger/grid_columns.h"
#include "ledger/process_codes.h"
#include "platform/ui/buttons.h"
#include "platform/ui/chart.h"
#include "platform/ui/simulated_input.h"
#include "reporting/forms/graph_form.h"
#include "reporting/preprint/form_print.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

inline constexpr T_Result PERIOD_AFTER_LAST_OPEN = -1224;

const T_GL_Query_Kind kKinds[] = {
    {"ACCOUNT_QUERY", "إسـتعلام عـن الحســابات", "Account Query Form", "ACC_ID", "ACC", "رقــم الحســـاب", "Account Id.",
     "GL_AC_ID", true, false, "Account Query In Period", "إستعلام عن الحسـابات فى فتــرة"},
    {"CC_QUERY", "إسـتعلام عـن مـراكـز التكلفة", "Cost Center Query Form", "CC_ID", "CC", "رقم مركز التكلفة",
     "Cost Center Id.", "CC_ID", false, true, "Cost Center Query In Period", "إستعلام عن مراكز التكلفة فى فترة"},
    {"PRJ_QUERY_FORM", "إحصـائيـات الأنشـــطة", "Activities Queries", "PRJ_ID", "PRJ", "رقــم النشــــاط", "Activity Id.",
     "PRJ_ID", false, true, "Activity Query In Period", "إسـتعلام الأنشــطة فـى فتـرة"},
    {"WHL_QUERY_FORM", "إحصـائيــات الأرقـام التحليلية", "Analytical Numbers Query", "ID_ID", "ID", "الرقم التحليلي",
     "Analytical No.", "ID_ID", false, false, "Analytical No. Query In Period", "إسـتعلام الرقـام التحليلية فى فترة"},
};

// The form's width: two columns wide enough for a full account code in its box and for the
// longest caption ("Till The End Of Period No.") beside it.
constexpr int kQuery_Form_Width = 760;
// The "Required Data" group and the chart button beside it, in the Latin layout.
constexpr int kQuery_Selection_Width = 400;
constexpr int kQuery_Graph_Btn_Left = kQuery_Form_Width - kDecl_Margin - 190;

// The six chart kinds' buttons, in the order of the chart kinds.
constexpr const char* kQuery_Kind_Buttons[][3] = {
    {"ToolButton1", "مساحة", "Area"}, {"ToolButton2", "أفقي", "Horz. Bar"}, {"ToolButton3", "أعمدة", "Bar"},
    {"ToolButton4", "خطي", "Line"},   {"ToolButton5", "نقاط", "Point"},     {"ToolButton6", "دائري", "Pie"}};
constexpr int kQuery_Kind_Btn_Width = 90;

T_Form_Decl Query_Decl(const T_GL_Query_Kind& k) {
  return T_Form_Decl{
      .Id = k.Form_Id,
      .ACaption = k.ACaption,
      .LCaption = k.LCaption,
      .Width = kQuery_Form_Width,
      .Columns = 2,
      .Caption_Width = 190,
      .Ctrls = {
          {.Id = k.Key_Id, .Kind = dkCode, .Dict_Fld = k.Dict, .ACaption = k.Key_ACaption, .LCaption = k.Key_LCaption},
          {.Id = "KEY_NAME", .Row = 0, .Col = 1, .Caption_Width = 0},
          {.Id = "FROM_PERIOD", .ACaption = "بداية من الفتـرة رقــم", .LCaption = "Starting From Period No.", .Row = 1},
          {.Id = "TO_PERIOD", .ACaption = "حتى نهـاية الفـترة رقــم", .LCaption = "Till The End Of Period No.", .Row = 1,
           .Col = 1},
          {.Id = "FROM_DATE", .Kind = dkDate, .ACaption = "تاريخ بدء الفترة", .LCaption = "Period Starting Date", .Row = 2},
          {.Id = "TO_DATE", .Kind = dkDate, .ACaption = "تاريخ نهـاية الفتـرة", .LCaption = "Period End Date", .Row = 2,
           .Col = 1},
          {.Id = "INCLUDE_NON_POSTED", .Kind = dkCheck, .ACaption = "يشمل الحـركة غير المرحــلة",
           .LCaption = "Include Non Posted Vouchers", .Row = 3, .Span = 2},
      }};
}

std::string Three_Digits(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%03d", std::max(0, n));
  return text;
}

}  // namespace

TGL_Code_Query::TGL_Code_Query(platform::Component* owner, const T_GL_Query_Kind& kind) : O_QForm(owner), f_kind(kind) {
  auto* prop = new O_QFrmProp(this);
  prop->Id(kind.Form_Id);
  prop->OnDoIt = [this](platform::Component*) { Start_Query(); };
  prop->OnPrint = [this](platform::Component*) { Print_Query(); };
  prop->OnStartForm = [this](platform::Component*) {
    const o_periods_basic* periods = get_session_periods(session_id(), "GL");
    if (O_Control* c = Ctrl("FROM_PERIOD"); c && periods) c->AsText(Three_Digits(periods->First_Open()));
    if (O_Control* c = Ctrl("INCLUDE_NON_POSTED")) c->AsText("1");
    if (O_Control* c = Ctrl(f_kind.Key_Id)) c->force_Load_From_Dict();
    if (SELECTION) SELECTION->RadioChecked(0);
    Valid_First_Period();
    Graph_mode = false;
    F_GraphType = 3;
    Graph_Btn->set_enabled(false);
    Init_Grid();
    DataChanged(LOGIC_FALSE);
  };
  static thread_local std::vector<std::unique_ptr<T_Form_Decl>> decls;
  decls.push_back(std::make_unique<T_Form_Decl>(Query_Decl(kind)));
  const T_Form_Layout layout = Build_Form_Decl(*this, *decls.back(), O_Custom_Bar::kHeight);
  int top = layout.Client_Height;
  // The key's name has its own box beside it: the code box keeps its whole width for the code.
  if (auto* key = dynamic_cast<O_CustomControl*>(Get_Control(kind.Key_Id))) {
    key->Set_Name_Width(0);
    key->Adjust_Layout();
  }

  SELECTION = new o_radiogroupbox(this);
  SELECTION->set_name("SELECTION");
  SELECTION->ID("SELECTION");
  SELECTION->set_parent(this);
  SELECTION->Caption().Assign("البيان المطلوب", "Required Data");
  SELECTION->add_radio("0", "بيان حركة", "Transactions");
  SELECTION->add_radio("1", "بيـان أرصـدة", "Balances");
  SELECTION->Columns_Count(2);
  SELECTION->set_bounds(kDecl_Margin, top, kQuery_Selection_Width, 44);
  Form_Controls().add(SELECTION);
  Graph_Btn = new platform::PushButton(this);
  Graph_Btn->set_name("Graph_Btn");
  Graph_Btn->set_parent(this);
  Graph_Btn->set_bounds(kQuery_Graph_Btn_Left, top + 8, 190, 28);
  Graph_Btn->on_click = [this](platform::Component&) { Draw_Graph(); };
  top += 52;

  DATA_TABLE = new O_Custom_Grid(this);
  DATA_TABLE->set_name("DATA_TABLE");
  DATA_TABLE->set_parent(this);
  // The titles stand on one line of the header's height: a column narrower than its title wraps it
  // and shows only its first words.
  const T_Grid_Col period{"PERIOD_NO", T_Control_Type::IS_TEXT_EDIT, "", "رقـم الفتـرة", "Period No.", 80};
  const T_Grid_Col start{"START_DATE", T_Control_Type::IS_DATE_EDIT, "", "ت.بـداية الفترة", "Period Start Date", 125};
  const T_Grid_Col end{"END_DATE", T_Control_Type::IS_DATE_EDIT, "", "ت.نهـايـة الفترة", "Period End Date", 125};
  const T_Grid_Col current = kind.Account
                                 ? T_Grid_Col{"CURRENT_INTERVAL", T_Control_Type::IS_NUM_EDIT, "", "حركة/رصـيد الفتـرة",
                                              "Period Trans./Balance ", 150}
                                 : T_Grid_Col{"CURRENT_INTERVAL", T_Control_Type::IS_NUM_EDIT, "", "الفترة المختـارة",
                                              "Current Interval", 150};
  const T_Grid_Col last = kind.Account ? T_Grid_Col{"LAST_INTERVAL", T_Control_Type::IS_NUM_EDIT, "", "العام الماضى",
                                                    "Last Year", 150}
                                       : T_Grid_Col{"LAST_INTERVAL", T_Control_Type::IS_NUM_EDIT, "", "الفترة الماضـية",
                                                    "Last Interval", 150};
  const T_Grid_Col budget{"BUDGET", T_Control_Type::IS_NUM_EDIT, "", "مـوازنة الحسـاب", "Account Budget", 120};
  if (kind.Budget)
    Add_Grid_Columns(*DATA_TABLE, {period, start, end, current, last, budget});
  else if (std::string_view(kind.Form_Id) == "WHL_QUERY_FORM")
    Add_Grid_Columns(*DATA_TABLE, {period, start, end, last, current});
  else
    Add_Grid_Columns(*DATA_TABLE, {period, start, end, current, last});
  for (const char* id : {"CURRENT_INTERVAL", "LAST_INTERVAL", "BUDGET"})
    if (O_Column* c = DATA_TABLE->get_column_by_id(id)) {
      c->Decimals(2);
      c->Summed('1');
      // A summed column shows its total only when its own footer is drawn, not the grid's alone.
      c->Footer_Draw = '1';
    }
  if (O_Column* c = DATA_TABLE->get_column_by_id("BUDGET")) c->Start_Mode(T_Control_Mode::CONTROL_IS_HIDDEN);
  DATA_TABLE->Max_Lines(1);
  DATA_TABLE->Editable = '0';
  DATA_TABLE->Footer_Draw('1');
  DATA_TABLE->set_bounds(kDecl_Margin, top, kQuery_Form_Width - 2 * kDecl_Margin, 12 * 17 + 60);

  for (int k = 0; k < 6; ++k) {
    auto* b = new platform::SpeedButton(this);
    b->set_name(kQuery_Kind_Buttons[k][0]);
    b->set_parent(this);
    b->set_tag(k);
    b->set_group_index(1);
    b->set_bounds(kDecl_Margin + k * (kQuery_Kind_Btn_Width + 2), top, kQuery_Kind_Btn_Width, 24);
    b->on_click = [this, k](platform::Component&) { Chart_Button_Click(k); };
    b->hide();
    Kind_Buttons.push_back(b);
  }
  Kind_Buttons[3]->set_down(true);
  // The 3D switch after the kinds, down at start: bars, points and areas in 3D.
  Three_D_Btn = New_Three_D_Btn(*this, [this] { Chart_Button_Click_3D(); });
  Three_D_Btn->set_bounds(kDecl_Margin + 6 * (kQuery_Kind_Btn_Width + 2) + 8, top, 40, 24);
  Three_D_Btn->hide();
  Chart1 = new platform::Chart(this);
  Chart1->set_name("Chart1");
  Chart1->set_parent(this);
  Chart1->set_bounds(kDecl_Margin, top + 28, kQuery_Form_Width - 2 * kDecl_Margin, 12 * 17 + 32);
  Chart1->set_kind(platform::ChartKind::ckLine);
  Chart1->set_three_d(true);
  Chart1->hide();
  set_client_size(kQuery_Form_Width, top + 12 * 17 + 60 + kDecl_Margin);
  Take_Language();
}

void TGL_Code_Query::Language_Changed(T_Language language) {
  O_QForm::Language_Changed(language);
  Take_Language();
  // The chart's title, series and axis texts are written in the language it was filled in: filled
  // again, a chart on the screen follows the switch like the rest of the form.
  if (Chart1 != nullptr && DATA_TABLE != nullptr) Fill_Chart();
}

void TGL_Code_Query::Take_Language() {
  if (Graph_Btn == nullptr) return;
  const bool arabic = Language() == T_Language::ARABIC;
  Graph_Btn->set_text(Graph_mode ? (arabic ? "عـــرض جــدولـى" : "Show As Numbers")
                                 : (arabic ? "رسومـات بيانية" : "Show As Graph"));
  for (std::size_t k = 0; k < Kind_Buttons.size(); ++k)
    Kind_Buttons[k]->set_text(kQuery_Kind_Buttons[k][arabic ? 1 : 2]);
  // The button, the chart and its kind buttons are platform controls: they take their mirror image
  // here when the writing direction changes, as the data controls (the group, the grid) take theirs.
  const bool rtl = Lang_Direction(Language()) == 0;
  if (rtl == f_mirrored) return;
  f_mirrored = rtl;
  Graph_Btn->mirror_in_parent();
  Chart1->mirror_in_parent();
  for (platform::SpeedButton* b : Kind_Buttons) b->mirror_in_parent();
  Three_D_Btn->mirror_in_parent();
}

void TGL_Code_Query::Set_Form_Defaults() {
  O_QForm::Set_Form_Defaults();
  form_data().owner_module_id = "GL";
  if (O_Control* key = Ctrl(f_kind.Key_Id)) {
    O_Control* name = Ctrl("KEY_NAME");
    if (name) name->Ctrl_Org_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_DISPLAYED);
    // A code found enables the chart button; a refused or emptied one disables it. A key that
    // changed empties the results; the same key validated again (leaving the box) keeps them. This
    // is done on leaving the box, not on each keystroke: emptying the grid while the user types
    // validated the half-typed code and completed it under the caret. A summary code is taken: its
    // figures are its whole branch's.
    Require_Existing_Code(*this, key, [this, name](const O_Flds& row) {
      // The name in the key dictionary's own name fields (the cost centres and the activities keep
      // theirs in the short names, the analytical numbers in the full ones), else in the other pair.
      std::string aname, lname;
      get_dict_row_names(get_session_dict(session_id(), f_kind.Dict), row, aname, lname);
      const bool arabic = Language() == T_Language::ARABIC;
      if (name) name->AsText(Trim_Text(arabic ? aname : lname));
      Graph_Btn->set_enabled(row.count() > 0);
      if (Text(f_kind.Key_Id) != f_shown_key) Init_Grid();
    }, /*summary_too=*/true);
  }
  if (O_Control* c = Ctrl("FROM_PERIOD"))
    c->OnValidate = [this](O_Control&, T_Logic& ok) { ok = Valid_First_Period() ? LOGIC_TRUE : LOGIC_FALSE; };
  if (O_Control* c = Ctrl("INCLUDE_NON_POSTED")) c->OnChangeValue = [this](O_Control&) { Init_Grid(); };
  if (SELECTION) SELECTION->OnChangeValue = [this](O_Control&) { Init_Grid(); };
  for (const char* id : {"TO_PERIOD", "FROM_DATE", "TO_DATE"})
    if (O_Control* c = Ctrl(id)) c->Ctrl_Org_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_DISPLAYED);
  Take_Language();
}

O_Control* TGL_Code_Query::Ctrl(std::string_view id) const {
  return dynamic_cast<O_Control*>(const_cast<TGL_Code_Query*>(this)->Get_Control(id));
}

std::string TGL_Code_Query::Text(std::string_view id) const {
  O_Control* c = Ctrl(id);
  return c && c->Empty_Data() != LOGIC_TRUE ? Trim_Text(c->AsText()) : std::string();
}

bool TGL_Code_Query::Valid_First_Period() {
  const o_periods_basic* periods = get_session_periods(session_id(), "GL");
  O_Control* from = Ctrl("FROM_PERIOD");
  if (!periods || !from) return true;
  if (Text("FROM_PERIOD").empty()) from->AsText(Three_Digits(periods->First_Open()));
  const int first = static_cast<int>(Text2Num(Text("FROM_PERIOD")));
  bool ok = true;
  if (first > periods->Last_Open()) {
    Execute_Error(PERIOD_AFTER_LAST_OPEN);
    ok = false;
  } else {
    const int last = std::min(first + 11, periods->Last_Open());
    std::string start, end;
    periods->Start_Date_Of_Period(first, start);
    periods->End_Date_Of_Period(last, end);
    Ctrl("FROM_DATE")->AsText(start);
    Ctrl("TO_PERIOD")->AsText(Three_Digits(last));
    Ctrl("TO_DATE")->AsText(end);
  }
  from->AsText(Three_Digits(first));
  Init_Grid();
  return ok;
}

void TGL_Code_Query::Init_Grid() {
  if (!DATA_TABLE) return;
  DATA_TABLE->Delete_Rows_data();
  for (const char* id : {"CURRENT_INTERVAL", "LAST_INTERVAL", "BUDGET"})
    if (O_Column* c = DATA_TABLE->get_column_by_id(id)) c->Calc_Summed_Value();
  if (Chart1) Fill_Chart();
  DATA_TABLE->invalidate();
}

void TGL_Code_Query::Start_Query() {
  const std::string sid = session_id();
  const std::string code = Text(f_kind.Key_Id);
  const bool balances = SELECTION && SELECTION->RadioChecked() == 1;
  Init_Grid();
  DATA_TABLE->Footer_Draw(balances ? '0' : '1');
  const o_periods_basic* periods = get_session_periods(sid, "GL");
  const int first = static_cast<int>(Text2Num(Text("FROM_PERIOD")));
  const int last = static_cast<int>(Text2Num(Text("TO_PERIOD")));
  if (code.empty() || !periods || first <= 0 || last < first) return;
  // There is something to draw once a run has been made.
  f_shown_key = code;
  Graph_Btn->set_enabled(true);
  std::string pattern;
  get_dict_code_pattern(sid, code, f_kind.Dict, pattern);
  // Posted vouchers only when unposted ones are left out, for every figure of the run.
  const T_Logic posted_only = Text("INCLUDE_NON_POSTED") == "1" ? LOGIC_FALSE : LOGIC_TRUE;
  const std::string column = f_kind.Code_Column;

  // The period movements: one statement, every value bound.
  O_Query& q = F_Query;
  q.Close();
  q.Bound_Values.clear();
  q.SQL = {"SELECT B.PERIOD As PERIOD, SUM(A.DEBIT) As SUM_DEBIT, SUM(A.CREDIT) As SUM_CREDIT",
           "FROM &TRANSACTION_TBL A, &JVR_HEADER_TBL B",
           "WHERE A." + column + " Like " + Bind_Slot(q.Bound_Values, platform::Value(pattern)) + " Escape '!'",
           "AND B.PERIOD >= " + Bind_Slot(q.Bound_Values, platform::Value(Three_Digits(first))),
           "AND B.PERIOD <= " + Bind_Slot(q.Bound_Values, platform::Value(Three_Digits(last))),
           "AND A.JVR_TYPE = B.JVR_TYPE AND A.TRANS_NO = B.TRANS_NO",
           "AND (B.VOID < '1' OR B.VOID IS NULL)"};
  if (posted_only == LOGIC_TRUE) q.SQL.push_back("AND B.POSTED = '1'");
  q.SQL.push_back("GROUP BY B.PERIOD");
  if (const T_Result r = q.Open_Query(sid); r != 0) {
    Execute_Error(r);
    return;
  }
  std::map<int, std::pair<long double, long double>> sums;
  for (q.First(); !q.Eof(); q.Next()) sums[static_cast<int>(Text2Num(q.AsText_trim("PERIOD")))] = {q.AsNum("SUM_DEBIT"), q.AsNum("SUM_CREDIT")};
  q.Close();

  // The key's lines for the balance routines: the account by its own argument, the others by a
  // condition on the lines, their subtree's pattern bound.
  T_Bound_Values bound;
  const std::string account = f_kind.Account ? code : std::string();
  const std::string condition =
      f_kind.Account ? std::string() : "TRANS." + column + " Like " + Bind_Slot(bound, platform::Value(pattern)) + " Escape '!'";
  // Credit-natured accounts (liabilities "1", revenues "2") show their natural side positive.
  long double sign = 1;
  if (f_kind.Account) {
    const std::string group = Get_Acc_Group(sid, code);
    if (group == "1" || group == "2") sign = -1;
  }
  long double carried = 0;
  if (balances) {
    T_Trans_Balance open;
    const T_Result r = Get_Acc_Open_Balance(sid, account, Text("FROM_DATE"), open, condition, posted_only, {},
                                            bound.empty() ? nullptr : &bound);
    if (r != 0) {
      Execute_Error(r);
      return;
    }
    carried = open.Debit - open.Credit;
  }
  std::map<int, long double> budgets;
  if (f_kind.Budget) {
    O_Query b;
    b.SQL = {"SELECT PERIOD, SUM(DEBIT) As SUM_DEBIT, SUM(CREDIT) As SUM_CREDIT FROM &ACC_BUDGET_TBL",
             "WHERE " + column + " Like " + Bind_Slot(b.Bound_Values, platform::Value(pattern)) + " Escape '!'",
             "AND PERIOD >= " + Bind_Slot(b.Bound_Values, platform::Value(Three_Digits(first))),
             "AND PERIOD <= " + Bind_Slot(b.Bound_Values, platform::Value(Three_Digits(last))), "GROUP BY PERIOD"};
    if (b.Open_Query(sid) == 0)
      for (b.First(); !b.Eof(); b.Next())
        budgets[static_cast<int>(Text2Num(b.AsText_trim("PERIOD")))] = b.AsNum("SUM_DEBIT") - b.AsNum("SUM_CREDIT");
    b.Close();
  }
  O_Column* current = DATA_TABLE->get_column_by_id("CURRENT_INTERVAL");
  O_Column* previous = DATA_TABLE->get_column_by_id("LAST_INTERVAL");
  O_Column* budget = DATA_TABLE->get_column_by_id("BUDGET");
  for (int p = first; p <= last; ++p) {
    const auto found = sums.find(p);
    const long double net = found == sums.end() ? 0 : found->second.first - found->second.second;
    carried += net;
    // The emptied grid's one empty row takes the first period.
    const int count = DATA_TABLE->Row_Count();
    const int row = count >= 1 && DATA_TABLE->Empty_Row(count) == '1' ? count : DATA_TABLE->Add_Empty_Row();
    std::string start, end;
    periods->Start_Date_Of_Period(p, start);
    periods->End_Date_Of_Period(p, end);
    DATA_TABLE->get_column_by_id("PERIOD_NO")->Set_AsText(row, Three_Digits(p));
    DATA_TABLE->get_column_by_id("START_DATE")->Set_AsText(row, start);
    DATA_TABLE->get_column_by_id("END_DATE")->Set_AsText(row, end);
    current->Set_AsNum(row, Round_Num(2, sign * (balances ? carried : net)));
    if (balances && p > 12) {
      std::string ly_start, ly_end;
      periods->Start_Date_Of_Period(p - 12, ly_start);
      periods->End_Date_Of_Period(p - 12, ly_end);
      T_Trans_Balance year_before;
      if (Get_Acc_Period_Balance(sid, account, ly_start, year_before, condition, posted_only, ly_end, {},
                                 bound.empty() ? nullptr : &bound) == 0)
        previous->Set_AsNum(row, Round_Num(2, std::fabs(year_before.Debit - year_before.Credit)));
    }
    if (budget) budget->Set_AsNum(row, Round_Num(2, budgets.count(p) ? budgets[p] : 0));
  }
  for (O_Column* c : {current, previous, budget})
    if (c) c->Calc_Summed_Value();
  Fill_Chart();
  DATA_TABLE->Request_Data_Paint();
  DATA_TABLE->invalidate();
}

void TGL_Code_Query::Fill_Chart() {
  const bool arabic = Language() == T_Language::ARABIC;
  const std::string prefix = arabic ? "الفترة" : "Period No.";
  platform::ChartSeries current{arabic ? "الفترة الحالية" : "Current Interval", {}};
  platform::ChartSeries budget{arabic ? "موازنة الفترة" : "Budget", {}};
  platform::ChartSeries previous{arabic ? "الفترة السـابقة" : "Previous Interval", {}};
  for (int row = 1; row <= DATA_TABLE->Row_Count(); ++row) {
    if (DATA_TABLE->Empty_Row(row) == '1') continue;
    // The number alone under each point, the prefix once under the axis: twelve whole labels of
    // "Period No." and the number do not fit side by side, and cut short they read "Pe…".
    const std::string label = Trim_Text(DATA_TABLE->get_column_by_id("PERIOD_NO")->Get_AsText(row));
    current.points.push_back({label, static_cast<double>(DATA_TABLE->get_column_by_id("CURRENT_INTERVAL")->Get_AsNum(row))});
    previous.points.push_back({label, static_cast<double>(DATA_TABLE->get_column_by_id("LAST_INTERVAL")->Get_AsNum(row))});
    if (O_Column* b = DATA_TABLE->get_column_by_id("BUDGET")) budget.points.push_back({label, static_cast<double>(b->Get_AsNum(row))});
  }
  Chart1->set_category_title(prefix);
  std::vector<platform::ChartSeries> series{current};
  if (f_kind.Budget) series.push_back(budget);
  series.push_back(previous);
  Chart1->set_series(std::move(series));
  Change_Graph_Legend();
}

void TGL_Code_Query::Change_Graph_Legend() {
  Chart1->set_title({Language() == T_Language::LATIN ? f_kind.Chart_LTitle : f_kind.Chart_ATitle});
}

void TGL_Code_Query::Chart_Button_Click(int kind) {
  if (kind == F_GraphType) return;
  F_GraphType = kind;
  Chart1->set_kind(kind >= 0 && kind <= 5 ? static_cast<platform::ChartKind>(kind) : platform::ChartKind::ckNone);
  Fill_Chart();
}

void TGL_Code_Query::Chart_Button_Click_3D() { Chart1->set_three_d(Three_D_Btn->down()); }

void TGL_Code_Query::Draw_Graph() {
  Graph_mode = !Graph_mode;
  Chart1->set_visible(Graph_mode);
  for (platform::SpeedButton* b : Kind_Buttons) b->set_visible(Graph_mode);
  Three_D_Btn->set_visible(Graph_mode);
  DATA_TABLE->set_visible(!Graph_mode);
  Take_Language();
}

void TGL_Code_Query::Print_Query() {
  if (!Graph_mode) {
    PrePrint_Form_To_Printer(*this);
    return;
  }
  Print_Chart(*Chart1);
}

void Register_GL_Query_Forms() {
  for (const T_GL_Query_Kind& k : kKinds)
    Register_Form_Class(k.Form_Id, [&k](platform::Component* o) -> o_Abs_form* { return new TGL_Code_Query(o, k); });
}

}  // namespace zyl
