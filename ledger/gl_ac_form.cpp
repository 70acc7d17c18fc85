/*
 * Builds the account definition form from a static declaration and keeps its controls in step with
 * each other while the user edits. The constructor fills the lists and attaches the handlers.
 * Entering a code copies group and type from the father, then reruns the detail, group, currency
 * and analytical rules, which read the controls themselves and not a stored copy. The rules also
 * read f_used, so it must be right before they run. A second page asks for a date range and fills
 * a read-only grid with the account's debit and credit by period.
 */
#include "ledger/gl_ac_form.h"

#include "controls/choice_controls.h"
#include "controls/combo_box.h"
#include "controls/data_control.h"
#include "controls/date_combo.h"
#include "dictionary/companies.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "ledger/gl_ac_tree.h"
#include "ledger/gl_names.h"
#include "platform/ui/application.h"
#include "controls/custom_buttons.h"
#include "database/query.h"
#include "dictionary/periods.h"
#include "forms/form_registry.h"
#include "grids/column_kinds.h"
#include "grids/custom_grid.h"
#include "ledger/grid_columns.h"
#include "ledger/jv_class.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

// Built at the first call and handed out by reference, so all instances of the form share it. The
// Ids do more than lay out the page: Ctrl, Combo and Button find the controls by them, and the
// constructor skips a control it does not find. An Id changed here must therefore change in those
// look-ups too, or its rule is never attached.
const T_Form_Decl& AC_Decl() {
  static const T_Form_Decl decl{
      .Id = "GL_AC_FORM",
      .Caption_Id = "GL_AC_FORM",
      .ACaption = "دليل حسابات الأستاذ العام",
      .LCaption = "General Ledger Accounts",
      .Width = 760,
      .Columns = 2,
      .Caption_Width = 150,
      .Pages = {{.Id = "AC_BASIC_PAGE", .ACaption = "البيانات الأسـاسـية لتعـريف الحـسـاب",
                 .LCaption = "GL Account Basic Data  "},
                {.Id = "AC_BALANCE_PAGE", .ACaption = "بيــان أرصــــــدة الحســــاب ", .LCaption = " Account Balances "}},
      .Ctrls = {
          {.Id = "GL_AC_ID", .Kind = dkCode, .Dict_Fld = "ACC", .Caption_Id = "GL_AC_ID", .ACaption = "رقم الحساب",
           .LCaption = "Account Id."},
          {.Id = "ID_LEVEL", .Kind = dkNum, .ACaption = "المستوى", .LCaption = "Level", .Col = 1},
          {.Id = "ASHORT", .ACaption = "الإسم المختصر", .LCaption = "Arabic Name", .Row = 1},
          {.Id = "LSHORT", .ACaption = "الإسم المختصر (لاتيني)", .LCaption = "Latin Name", .Row = 1, .Col = 1},
          {.Id = "ANAME", .ACaption = "الوصف", .LCaption = "Arabic Description", .Row = 2},
          {.Id = "LNAME", .ACaption = "الوصف (لاتيني)", .LCaption = "Latin Description", .Row = 2, .Col = 1},
          {.Id = "DETAILED", .Kind = dkCheck, .Caption_Id = "DETAILED", .ACaption = "حساب تفصيلى",
           .LCaption = "Detailed Account", .Page = "AC_BASIC_PAGE"},
          {.Id = "HELD", .Kind = dkCheck, .Caption_Id = "HELD", .ACaption = "موقوف", .LCaption = "Held",
           .Col = 1, .Page = "AC_BASIC_PAGE"},
          {.Id = "AC_GRP", .Kind = dkCombo, .Caption_Id = "AC_GRP", .ACaption = "المجموعة", .LCaption = "Group",
           .Row = 1, .Page = "AC_BASIC_PAGE"},
          {.Id = "AC_RSLT", .Kind = dkCombo, .ACaption = "حساب النتيجة", .LCaption = "Result Account", .Row = 1,
           .Col = 1, .Page = "AC_BASIC_PAGE"},
          {.Id = "CASH_FLOW", .Kind = dkCombo, .ACaption = "التدفقات النقدية", .LCaption = "Cash Flow", .Row = 2,
           .Page = "AC_BASIC_PAGE"},
          {.Id = "B_S_AC_TYPE", .Kind = dkCombo, .ACaption = "نوع الحساب بالميزانية",
           .LCaption = "Balance Sheet Type", .Row = 2, .Col = 1, .Page = "AC_BASIC_PAGE"},
          {.Id = "CC_ID", .Kind = dkCode, .Dict_Fld = "CC", .Caption_Id = "CC_ID", .ACaption = "مركز التكلفة",
           .LCaption = "Cost Center", .Row = 3, .Page = "AC_BASIC_PAGE"},
          {.Id = "PRJ_ID", .Kind = dkCode, .Dict_Fld = "PRJ", .ACaption = "النشاط", .LCaption = "Activity", .Row = 3,
           .Col = 1, .Page = "AC_BASIC_PAGE"},
          {.Id = "CURR_ID", .Kind = dkCode, .Dict_Fld = "CURR", .ACaption = "العملة", .LCaption = "Currency",
           .Row = 4, .Page = "AC_BASIC_PAGE"},
          {.Id = "CNSLD_ID", .ACaption = "الحساب المجمع", .LCaption = "Consolidated A/c", .Row = 4, .Col = 1,
           .Page = "AC_BASIC_PAGE"},
          {.Id = "LNK2WHL_NO", .Kind = dkCheck, .ACaption = "له رقم تحليلى", .LCaption = "Has Analytical No.",
           .Row = 5, .Page = "AC_BASIC_PAGE"},
          {.Id = "HAS_SUB", .Kind = dkCheck, .ACaption = "إجبار إدخال الرقم التحليلى",
           .LCaption = "Force Analytical No. Entry", .Row = 5, .Col = 1, .Page = "AC_BASIC_PAGE"},
          {.Id = "HAS_BUDGET", .Kind = dkCheck, .ACaption = "حساب موازنة", .LCaption = "Budgetary Account",
           .Row = 6, .Page = "AC_BASIC_PAGE"},
          {.Id = "HAS_CURR_DIFF", .Kind = dkCheck, .ACaption = "له فروق عملة", .LCaption = "Has Currency Differences",
           .Row = 6, .Col = 1, .Page = "AC_BASIC_PAGE"},
          {.Id = "GL_AC_REF_NO", .ACaption = "الرقم المرجعى", .LCaption = "Reference No.", .Row = 7,
           .Page = "AC_BASIC_PAGE"},
          {.Id = "AC_TREE_BTN", .Kind = dkButton, .ACaption = "شجرة الحسابات", .LCaption = "A/c Tree", .Row = 7,
           .Col = 1, .Page = "AC_BASIC_PAGE"},
          {.Id = "OBJ_REL_BTN", .Kind = dkButton, .ACaption = "ربط عناصر جديدة", .LCaption = "Set Object  Relation",
           .Row = 8, .Col = 1, .Page = "AC_BASIC_PAGE"},
          // Rows 0 and 1 of the balances page hold the date range (Balance_Page_Decl).
          {.Id = "CALC_BAL_BTN", .Kind = dkButton, .ACaption = "إسـتعلام عن الأرصــــدة",
           .LCaption = "Calculate Balances", .Row = 2, .Page = "AC_BALANCE_PAGE"},
      }};
  return decl;
}

// The balances page's date range: the period choice over its from-date and to-date. These are the
// controls layer's date range controls, which the declared kinds do not make, so the page places them
// with the same layout as the declaration's cells.
const T_Form_Decl& Balance_Page_Decl() {
  // Build_Balance_Page tells these cells apart by kind and Id: the combo becomes the period
  // choice, BAL_FROM_DATE the lower bound, and any other date cell the upper bound. A further date
  // cell would therefore replace f_bal_to.
  static const T_Form_Decl decl{
      .Columns = 2,
      .Caption_Width = 150,
      .Ctrls = {{.Id = "BAL_DATE_TYPE", .Kind = dkCombo, .ACaption = "نوع التاريخ", .LCaption = "Date Type"},
                {.Id = "BAL_FROM_DATE", .Kind = dkDate, .ACaption = "من تاريخ", .LCaption = "From Date", .Row = 1},
                {.Id = "BAL_TO_DATE", .Kind = dkDate, .ACaption = "إلى تاريخ", .LCaption = "To Date", .Row = 1,
                 .Col = 1}}};
  return decl;
}

// Groups "2" and "3" carry a result type and no balance-sheet type; for "0" and "1" it is the
// other way round. Is_Result_Group in the save rules makes the same test, so the two must change
// together.
bool Result_Group(const std::string& group) { return group == "2" || group == "3"; }

// The date a range box holds; empty when it holds none.
std::string Range_Date(const O_Date_Range_Edit* edit) {
  // A null box counts as empty, so Clear_Form can ask for the dates even when the balances page
  // was not built.
  return edit && edit->Empty_Data() != LOGIC_TRUE ? Trim_Text(edit->AsDate()) : std::string();
}

}  // namespace

// The lists are filled before the change handlers are attached, so no rule runs against a list
// that is still being filled. Controls are looked up with a null test, and a missing one just goes
// without its handler.
TB_GL_AC::TB_GL_AC(platform::Component* owner)
    : TGL_Code_Form(owner, AC_Decl(), "ACC", "ACC_TABLE", "GL_AC_ID", {"ID_LEVEL"}) {
  // The period choices of the balances page read the ledger's fiscal periods, whether the form was
  // opened from the menu (which names the module too) or from elsewhere.
  Module_Id("GL");
  Build_Balance_Page();
  if (o_button* b = Button("CALC_BAL_BTN")) b->OnClick = [this](platform::Component&) { Calc_Balances(); };
  if (o_button* b = Button("OBJ_REL_BTN")) {
    // Who may relate codes is a matter of the user's rights on this button.
    b->Ctrl_Security(T_Ctrl_Security::csSecured);
    b->OnClick = [this](platform::Component&) { Show_Relations(); };
  }
  Fill_Combo(Combo("AC_GRP"), GL_AC_Group_Items());
  Fill_Combo(Combo("AC_RSLT"), GL_AC_Result_Items());
  Fill_Combo(Combo("CASH_FLOW"), GL_Cash_Flow_Items());
  // These are the items for group "0", the group Clear_Form gives a new account.
  // Balance_Sheet_List replaces them when another group is chosen.
  Fill_Combo(Combo("B_S_AC_TYPE"), GL_BS_Type_Items("0"));
  if (O_Control* key = Key())
    key->OnValidate = [this](O_Control&, T_Logic& ok) {
      // Only a refusal is written. A code that passes leaves ok as it came, so an earlier refusal
      // is not turned back into an acceptance.
      if (Valid_Account_Code() != LOGIC_TRUE) ok = LOGIC_FALSE;
    };
  if (o_button* tree = Button("AC_TREE_BTN")) tree->OnClick = [this](platform::Component&) { Show_Tree(); };
  // Apply_Detail_State runs the analytical and currency rules itself, since both depend on this
  // flag, so one handler is enough.
  if (O_Control* c = Ctrl("DETAILED")) c->OnChangeValue = [this](O_Control&) { Apply_Detail_State(); };
  if (O_Control* c = Ctrl("AC_GRP")) c->OnChangeValue = [this](O_Control&) { Apply_Group(); };
  if (O_Control* c = Ctrl("CURR_ID")) c->OnChangeValue = [this](O_Control&) { Curr_Diff_Rule(); };
  if (O_Control* c = Ctrl("LNK2WHL_NO")) c->OnChangeValue = [this](O_Control&) { Analytical_Rule(); };
  // The consolidated account is one of the holding company's detail accounts, kept as it keeps it.
  if (O_Control* c = Ctrl("CNSLD_ID"))
    c->OnValidate = [this](O_Control& account, T_Logic& ok) {
      if (!Valid_Holding_Code(account, "ACC", "ACC_TABLE", "GL_AC_ID", true)) ok = LOGIC_FALSE;
    };
  if (O_Control* c = Ctrl("AC_RSLT"))
    c->OnValidate = [this](O_Control& result, T_Logic&) {
      // The entry is corrected, not refused: the user sees the message and the value becomes "0".
      // A summary account, or one in group "0" or "1", keeps "-1", which is its normal value.
      if (Is_Detail() && Result_Group(Group()) && Trim_Text(result.AsText()) == "-1") {
        Execute_Error(GL_MSG_RESULT_MISSING);
        result.AsText("0");
      }
    };
  // An empty description takes the short name once the user entered it.
  for (auto [short_id, name_id] : {std::pair{"ASHORT", "ANAME"}, std::pair{"LSHORT", "LNAME"}})
    if (O_Control* s = Ctrl(short_id))
      s->OnValidate = [this, name_id](O_Control& shown, T_Logic&) {
        // The captured name_id points to a string literal, so it is still valid when the handler
        // runs long after the loop. With ASHORT "Cash" and an empty ANAME, ANAME becomes "Cash"; a
        // description already entered is kept.
        if (O_Control* name = Ctrl(name_id); name && Trim_Text(name->AsText()).empty()) name->AsText(shown.AsText());
      };
}

// Gives the object that holds the account's save rules, opened in this form's session. The caller
// owns it; Levels makes one just to read the number of levels.
std::unique_ptr<TGL_Code_Class> TB_GL_AC::New_Code_Class() const {
  return O_Abs_Class::create_session_class<TC_GL_AC>(nullptr, session_id());
}

// The window belongs to the application and not to this form, so it can stay open after the form
// is gone. It is found again by the name that the TGL_AC_Tree constructor sets, so both places
// must use the same text. Callers must not delete the returned pointer.
TGL_AC_Tree* TB_GL_AC::Show_Tree() {
  // The tree in the chart form's session and language, loaded and shown; freed when it closes. One
  // tree window at a time: a second click shows the open one again, read afresh.
  auto* tree = dynamic_cast<TGL_AC_Tree*>(platform::Application::instance().find_component("GL_AC_Tree"));
  if (!tree) {
    tree = new TGL_AC_Tree(&platform::Application::instance());
    tree->Complete_Creation();
    tree->session_id(session_id());
    tree->release_On_Close(true);
    tree->Language(Language());
    tree->Start_Form(tree);
  } else {
    tree->Language(Language());
  }
  tree->Load_Accounts();
  tree->show();
  return tree;
}

// Runs once, from the constructor. If the page control is not found, all four balance pointers
// stay null; Calc_Balances, Balance_Dates and Clear_Form test for that, while Hide_Balance_Editors
// leaves the test to its callers.
void TB_GL_AC::Build_Balance_Page() {
  auto* sheet = dynamic_cast<platform::WinControl*>(find_component("AC_BALANCE_PAGE"));
  if (!sheet) return;
  // The date range, laid out as the page's own cells (the page's client area is the band).
  T_Form_Decl page = Balance_Page_Decl();
  // The width is set on a copy, so the shared static declaration does not take on the size of one
  // particular window.
  page.Width = sheet->client_width();
  for (const T_Placed& place : Layout_Form_Decl(page, 0).Ctrls) {
    O_Control* c = nullptr;
    if (place.Decl->Kind == dkCombo) {
      f_bal_range = new O_Date_Combo(this);
      c = f_bal_range;
    } else {
      auto* edit = new O_Date_Range_Edit(this);
      (place.Decl->Id == "BAL_FROM_DATE" ? f_bal_from : f_bal_to) = edit;
      c = edit;
    }
    Place_Decl_Edit(*c, *sheet, place);
    c->Fld_Name(std::string(place.Decl->Id));
    // Chosen for the page, never saved with the account.
    c->F_Saved2Disk = false;
  }
  // The link needs all three controls, so it comes after the loop that creates them. Through it a
  // period choice writes its dates into the two boxes, which Clear_Form relies on when it restores
  // the choice.
  f_bal_range->FromDateEdit(f_bal_from);
  f_bal_range->ToDateEdit(f_bal_to);

  f_balances = new O_Custom_Grid(this);
  f_balances->set_name("AC_BALANCE_GRID");
  f_balances->set_parent(sheet);
  // Calc_Balances fetches these columns by id and uses them without a null test, so an id changed
  // here must be changed there as well.
  Add_Grid_Columns(*f_balances, {{"PERIOD", T_Control_Type::IS_TEXT_EDIT, "", "الفترة", "Period", 60},
                        {"START_DATE", T_Control_Type::IS_DATE_EDIT, "", "من", "From", 100},
                        {"END_DATE", T_Control_Type::IS_DATE_EDIT, "", "إلى", "To", 100},
                        {"STATUS", T_Control_Type::IS_TEXT_EDIT, "", "الحالة", "Status", 80},
                        {"DEBIT", T_Control_Type::IS_NUM_EDIT, "", "مدين", "Debit", 140},
                        {"CREDIT", T_Control_Type::IS_NUM_EDIT, "", "دائن", "Credit", 140}});
  for (const char* id : {"DEBIT", "CREDIT"}) {
    O_Column* col = f_balances->get_column_by_id(id);
    Show_As_Amount(*col);
    // A side without movement (and a row without a period) shows nothing rather than a zero.
    col->Clear_Empty_Cell = '1';
  }
  // The periods' dates read as the range boxes above them show theirs.
  for (const char* id : {"START_DATE", "END_DATE"})
    if (auto* col = dynamic_cast<O_Date_Column*>(f_balances->get_column_by_id(id))) {
      col->Date_Format(f_bal_from->Date_Format());
      col->Century_On(f_bal_from->Century_On());
    }
  f_balances->Max_Lines(1);
  f_balances->Editable = '0';
  // The footer shows the DEBIT and CREDIT totals, which Calc_Balances has to recompute after it
  // fills the rows.
  f_balances->Footer_Draw('1');
  // Under the range's two rows and the button's.
  const int top = kDecl_Margin + 3 * page.Row_Height;
  // The grid takes what is left of the sheet but never less than 200 by 80. A sheet 100 wide would
  // leave less than 100 after the margins, and the grid still gets 200.
  f_balances->set_bounds(kDecl_Margin, top, std::max(200, sheet->client_width() - 2 * kDecl_Margin),
                         std::max(80, sheet->client_height() - top - kDecl_Margin));
  f_balances->Adjust_Grid();
}

// The caller must know that f_balances is set. Clear_Form and Calc_Balances call this after they
// have changed the rows. A column without an editor is passed over.
void TB_GL_AC::Hide_Balance_Editors() {
  // Read-only rows: no cell editor stands over them, filled or empty.
  for (int i = 0; i < f_balances->columncount(); ++i)
    if (O_Column* c = f_balances->get_column(i); c && c->Has_Edit_Control())
      if (platform::WinControl* w = c->Edit_Control()->Control()) w->hide();
}

void TB_GL_AC::Balance_Dates() {
  // The proposal while nothing is chosen: the fiscal year of the last open period.
  if (!f_bal_from || !f_bal_to) return;
  // One filled box is enough to stop the proposal. The user then has a range open at the other
  // end, and Calc_Balances supplies the missing bound.
  if (!Range_Date(f_bal_from).empty() || !Range_Date(f_bal_to).empty()) return;
  const o_periods_basic* periods = get_session_periods(session_id(), "GL");
  // Without initialized periods the boxes stay empty, and Calc_Balances falls back to its widest
  // range.
  if (!periods || periods->Initialized() != LOGIC_TRUE) return;
  std::string from, to;
  // If periods 13 to 24 make up the fiscal year and the last open period is 18, the range runs
  // from the start of 13 to the end of 24, including periods that are not open yet.
  periods->Start_Date_Of_Period(periods->First_Period_Of_The_Year(periods->Last_Open()), from);
  periods->End_Date_Of_Period(periods->Last_Period_Of_The_Year(periods->Last_Open()), to);
  f_bal_from->AsDate(from);
  f_bal_to->AsDate(to);
  if (f_bal_range) f_bal_range->Selected_Item(0);
}

// The old rows go first, so a missing code or a failed query does not leave another account's
// figures on the page. The answer is 0 also when there is nothing to do, that is without a grid or
// a code; a query error is shown to the user and returned.
T_Result TB_GL_AC::Calc_Balances() {
  if (!f_balances) return 0;
  f_balances->Delete_Rows_data();
  const std::string account = Key() ? Trim_Text(Key()->AsText()) : std::string();
  if (account.empty()) return 0;
  // The proposal must be in the boxes before they are read below; otherwise the first calculation
  // would ignore the fiscal year.
  Balance_Dates();
  std::string from = Range_Date(f_bal_from);
  std::string to = Range_Date(f_bal_to);
  // An empty box leaves its side of the range open: with only a to-date, everything up to that
  // date counts.
  if (from.empty()) from = "0001-01-01";
  if (to.empty()) to = "9999-12-31";
  const std::string sid = session_id();
  O_Query query;
  T_Result r = Open_Acc_Period_Balances(sid, account, from, to, query);
  if (r != 0) {
    Execute_Error(r);
    return r;
  }
  const o_periods_basic* periods = get_session_periods(sid, "GL");
  const int decimals = Local_Amount_Decimals(sid);
  int row = 0;
  for (query.First(); !query.Eof(); query.Next()) {
    ++row;
    // Grid rows count from 1. A row is added only when the grid has fewer than needed, so rows
    // still present after Delete_Rows_data are filled first.
    if (row > f_balances->Row_Count()) f_balances->Add_Empty_Row();
    const std::string period_text = query.AsText_trim("PERIOD");
    const int period = static_cast<int>(Text2Num(period_text));
    f_balances->get_column_by_id("PERIOD")->Set_AsText(row, period_text);
    // Without the period table, or with a period number below 1, the dates and the status stay
    // empty, but the amounts below are still shown.
    if (periods && period > 0) {
      std::string start, end;
      periods->Start_Date_Of_Period(period, start);
      periods->End_Date_Of_Period(period, end);
      f_balances->get_column_by_id("START_DATE")->Set_AsText(row, start);
      f_balances->get_column_by_id("END_DATE")->Set_AsText(row, end);
      // Both ends count as open: with a first open period of 4 and a last of 6, period 6 is open
      // while 3 and 7 are closed.
      const bool open = period >= periods->First_Open() && period <= periods->Last_Open();
      f_balances->get_column_by_id("STATUS")->Set_AsText(
          row, Language() == T_Language::ARABIC ? (open ? "مفتوحة" : "مغلقـة") : (open ? "Opened" : "Closed"));
    }
    for (const auto& [col, field] : {std::pair{"DEBIT", "Debit_Val"}, std::pair{"CREDIT", "Credit_Val"}}) {
      O_Column* c = f_balances->get_column_by_id(col);
      c->Decimals(decimals);
      // Rounding each row before it is stored makes the footer add up the figures the user sees.
      // With two decimals, two rows of 10.004 are stored as 10.00 each and total 20.00, where the
      // raw values would give 20.01.
      c->Set_AsNum(row, Round_Num(decimals, query.AsNum(field)));
    }
  }
  query.Close();
  // Done after the loop, when all rows are in, and also when the query gave none, so that the
  // total does not stay behind from an earlier account.
  for (const char* col : {"DEBIT", "CREDIT"}) f_balances->get_column_by_id(col)->Calc_Summed_Value();
  Hide_Balance_Editors();
  f_balances->Request_Data_Paint();
  f_balances->invalidate();
  return 0;
}

void TB_GL_AC::Show_Relations() {
  // The relation form edits which cost centres and activities go with an account; it is a form of
  // its own, opened by its id when the program has it.
  if (!Form_Class_Registered("O_DICT_RELATION_FORM")) {
    show_message("نموذج ربط العناصر غير متاح في هذا الإصدار", "The object relation form is not available in this version");
    return;
  }
  o_Abs_form* f = Create_Form_By_Id("O_DICT_RELATION_FORM");
  auto* form = dynamic_cast<o_preForm*>(f);
  if (!form) {
    // Covers both a creation that gave null, where delete does nothing, and a form of another
    // class, which cannot take the settings below.
    delete f;
    return;
  }
  form->session_id(session_id());
  form->Language(Language());
  // One setting per line: ACC is the base dictionary, and CC and PRJ, separated by a semicolon,
  // are the ones related to it. The text is handed over before the form is opened.
  form->text_buffer("BASE_DICT=ACC\nDETAIL_DICT=CC;PRJ");
  // The form is deleted right after this call, so Open_Form must not return while the window is
  // still in use.
  form->Open_Form(LOGIC_TRUE, LOGIC_TRUE);
  delete form;
}

// Reads the check box and not the saved row, so the rules follow a click at once. A missing
// control counts as a summary account.
bool TB_GL_AC::Is_Detail() const {
  O_Control* c = Ctrl("DETAILED");
  return c && Trim_Text(c->AsText()) == "1";
}

std::string TB_GL_AC::Group() const {
  O_Control* c = Ctrl("AC_GRP");
  return c ? Trim_Text(c->AsText()) : std::string();
}

int TB_GL_AC::Level() const {
  O_Control* c = Ctrl("ID_LEVEL");
  return c ? static_cast<int>(Text2Num(Trim_Text(c->AsText()))) : 0;
}

// Falls back to 1 when no rules object can be made, which Balance_Sheet_List treats as a chart
// without levels.
int TB_GL_AC::Levels() const {
  std::unique_ptr<TGL_Code_Class> object = New_Code_Class();
  return object ? object->Code_Levels() : 1;
}

// Runs in a fixed order: remember the range, let the base class clear the controls, put the range
// back, set the defaults, then apply the rules to them.
void TB_GL_AC::Clear_Form() {
  // The balances page's range is the user's choice for every account looked at, not part of one.
  const int choice = f_bal_range ? f_bal_range->Selected_Item() : 0;
  const std::string from = Range_Date(f_bal_from);
  const std::string to = Range_Date(f_bal_to);
  TGL_Code_Form::Clear_Form();
  if (f_bal_from && f_bal_to && f_bal_range) {
    for (auto [edit, date] : {std::pair{f_bal_from, &from}, std::pair{f_bal_to, &to}})
      if (date->empty())
        edit->Clear_Data();
      else
        edit->AsDate(*date);
    // A period choice puts its dates back itself; a typed range stays custom.
    f_bal_range->Selected_Item(choice);
    // Proposes dates only if both boxes are still empty, as on the first clear; a restored range
    // passes through untouched.
    Balance_Dates();
  }
  if (f_balances) {
    f_balances->Delete_Rows_data();
    Hide_Balance_Editors();
  }
  // Must come before Apply_Detail_State. Left over from a used account, the flag would keep the
  // currency and the analytical link closed for the new one.
  f_used = false;
  // A new account: assets, not held, not budgetary.
  if (O_Control* c = Ctrl("AC_GRP")) c->AsText("0");
  // The value "-1" means no choice in this list and the next two; the save rules write the same
  // value when one of them is empty.
  if (O_Control* c = Ctrl("AC_RSLT")) c->AsText("-1");
  if (O_Control* c = Ctrl("CASH_FLOW")) c->AsText("-1");
  if (O_Control* c = Ctrl("B_S_AC_TYPE")) c->AsText("-1");
  for (const char* id : {"HELD", "HAS_BUDGET", "DETAILED", "LNK2WHL_NO", "HAS_SUB", "HAS_CURR_DIFF"})
    if (O_Control* c = Ctrl(id)) c->AsText("0");
  Apply_Detail_State();
  // Comes last, because setting the defaults would otherwise leave the blank form marked as
  // changed.
  DataChanged(LOGIC_FALSE);
}

// An empty key is accepted, so the user can leave the field without entering a code. Otherwise
// Enter_Code gives the object with the level and the father's row, and null from it refuses the
// code. The father's values are written to the controls before the two Apply methods, which read
// them from there.
T_Logic TB_GL_AC::Valid_Account_Code() {
  O_Control* key = Key();
  if (!key || key->Empty_Data() == LOGIC_TRUE) return LOGIC_TRUE;
  std::unique_ptr<TGL_Code_Class> object = Enter_Code();
  if (!object) return LOGIC_FALSE;
  const int level = static_cast<int>(object->Get_Prop("ID_LEVEL")->AsNum());
  O_Control* group = Ctrl("AC_GRP");
  // In a chart with several levels, a level 2 account takes only the group from its father, a
  // level 3 account takes the group and the balance-sheet type, and a level 1 account takes
  // neither.
  if (object->Code_Levels() > 1 && level > 1) {
    // The group (and below level 2 the balance-sheet type) comes from the father.
    if (group) group->AsText(object->Father_Row().Name_AsText_trim("AC_GRP"));
    Set_Enabled(group, false);
  } else {
    // With no father to follow, the user may choose the group until the account is both stored and
    // used.
    Set_Enabled(group, !(RecExist() == LOGIC_TRUE && f_used));
  }
  if (level > 2)
    if (O_Control* bs = Ctrl("B_S_AC_TYPE")) bs->AsText(object->Father_Row().Name_AsText_trim("B_S_AC_TYPE"));
  // Both calls are needed: Apply_Detail_State does not refresh the balance-sheet list, and
  // Apply_Group does not touch the fields tied to the detail flag.
  Apply_Detail_State();
  Apply_Group();
  return LOGIC_TRUE;
}

// Values are cleared before their controls are closed, so a summary account does not keep an entry
// the user can no longer reach. Check_Before_Save clears the same fields again on the way to the
// table.
void TB_GL_AC::Apply_Detail_State() {
  const bool detail = Is_Detail();
  for (const char* id : {"HELD", "CC_ID", "PRJ_ID"}) {
    if (!detail)
      if (O_Control* c = Ctrl(id)) c->Init_Data();
    Set_Enabled(Ctrl(id), detail);
  }
  if (!detail)
    for (const char* id : {"CURR_ID", "LNK2WHL_NO", "HAS_SUB", "CNSLD_ID"})
      if (O_Control* c = Ctrl(id)) c->Init_Data();
  Set_Enabled(Ctrl("CURR_ID"), detail && !f_used);
  Set_Enabled(Ctrl("LNK2WHL_NO"), detail && !f_used);
  Set_Enabled(Ctrl("HAS_BUDGET"), detail);
  // A consolidated account can be chosen only when a holding company is set, since the code is
  // checked against that company's accounts.
  Set_Enabled(Ctrl("CNSLD_ID"), detail && !Holding_Comp_Id().empty());
  if (!detail)
    if (O_Control* c = Ctrl("AC_RSLT")) c->AsText("-1");
  Set_Enabled(Ctrl("AC_RSLT"), detail && Result_Group(Group()));
  // These two run last because they read LNK2WHL_NO and CURR_ID, which may have been cleared
  // above.
  Analytical_Rule();
  Curr_Diff_Rule();
}

// Leaving groups "2" and "3" resets the result type to "-1", so a value chosen under the old group
// does not stay in a closed list.
void TB_GL_AC::Apply_Group() {
  const bool result_group = Result_Group(Group());
  if (!result_group)
    if (O_Control* c = Ctrl("AC_RSLT")) c->AsText("-1");
  Set_Enabled(Ctrl("AC_RSLT"), Is_Detail() && result_group);
  Balance_Sheet_List();
  Curr_Diff_Rule();
}

void TB_GL_AC::Balance_Sheet_List() {
  O_ComboBox* bs = Combo("B_S_AC_TYPE");
  if (!bs) return;
  const std::string group = Group();
  if (Result_Group(group)) {
    bs->AsText("-1");
    Set_Enabled(bs, false);
    return;
  }
  // The items are relabelled for the group; the chosen value survives.
  Fill_Combo(bs, GL_BS_Type_Items(group));
  // In a chart with levels the type is chosen at level 2 and copied down from there, so it is
  // closed at level 1 and from level 3 on. In a chart of one level each account chooses its own.
  Set_Enabled(bs, Level() == 2 || Levels() == 1);
}

// A detail account in group "0" without a currency may have currency differences only if
// GL_AC_MULTI_CURR is set; otherwise the flag goes to "0" and the box is closed. Check_Before_Save
// applies the same condition, so the two must stay alike.
void TB_GL_AC::Curr_Diff_Rule() {
  O_Control* curr_diff = Ctrl("HAS_CURR_DIFF");
  O_Control* currency = Ctrl("CURR_ID");
  const bool has_currency = currency && currency->Empty_Data() != LOGIC_TRUE;
  const bool allowed = Is_Detail() && !Result_Group(Group()) &&
                       (has_currency || GL_Param_Set(session_id(), "GL_AC_MULTI_CURR"));
  if (!allowed && curr_diff) curr_diff->AsText("0");
  Set_Enabled(curr_diff, allowed);
}

// Ticking the link sets HAS_SUB to "0" and closes it. Taking the link away opens the box again but
// does not bring back an earlier "1".
void TB_GL_AC::Analytical_Rule() {
  // Force analytical entry only for an account not linked to analytical numbers.
  O_Control* linked = Ctrl("LNK2WHL_NO");
  O_Control* has_sub = Ctrl("HAS_SUB");
  const bool link = linked && Trim_Text(linked->AsText()) == "1";
  if (link && has_sub) has_sub->AsText("0");
  Set_Enabled(has_sub, Is_Detail() && !link);
}

}  // namespace zyl
