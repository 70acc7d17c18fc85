/*
 * Gives the analysis criteria forms and report forms their common parts and registers both kinds
 * by id. On the criteria side, small readers turn combo selections into dictionary ids and
 * captions, the date helpers declare and fill a range, and TQ_Order_Form keeps two list boxes
 * whose contents become the ordered grouping ids. On the report side, Fed_Report switches a report
 * from its own query to supplied rows, and the balance columns read whichever row a callback
 * currently returns. T_Report_Names caches code names between calls to Clear. TQ_Order_Form needs
 * Add_Order_Lists to run before its other methods, since they use the list pointers unchecked.
 */
#include "ledger_reports/analysis_report_forms.h"
#include "ledger_reports/analysis_report_parts.h"

#include <algorithm>
#include <utility>

#include "controls/combo_box.h"
#include "controls/custom_buttons.h"
#include "controls/data_control.h"
#include "controls/date_combo.h"
#include "controls/dict_choices.h"
#include "controls/list_box.h"
#include "controls/list_utils.h"
#include "dictionary/dict_entry.h"
#include "dictionary/module_config.h"
#include "dictionary/periods.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/form_registry.h"
#include "forms/toolbars.h"
#include "foundation/globals.h"
#include "foundation/message_box.h"
#include "foundation/numbers.h"
#include "ledger_reports/criteria_controls.h"
#include "ledger_reports/report_form_parts.h"
#include "foundation/dates.h"
#include "ledger/balances.h"
#include "reporting/model/elements.h"
#include "reporting/model/rep_page.h"
#include "reporting/model/report_bands.h"
#include "reporting/model/report_items.h"
#include "reporting/tables/rep_column.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

}  // namespace

// The cast also yields null for a null control, so a missing control, one of another kind and a
// combo with nothing selected all give an empty id. Trimming and upper-casing make the result
// comparable with ids normalised the same way, as in Order_Ids.
std::string Combo_Dict(O_Control* c) {
  auto* combo = dynamic_cast<O_ComboBox*>(c);
  if (combo == nullptr || combo->Selected_Item() < 0) return {};
  return Upper_Text(Trim_Text(combo->get_buffer_atext(combo->Selected_Item())));
}

// Uses the same guard as Combo_Dict, so for one control the id and the caption are both withheld
// when nothing is selected.
std::string Combo_Caption(O_Control* c, T_Language language) {
  auto* combo = dynamic_cast<O_ComboBox*>(c);
  if (combo == nullptr || combo->Selected_Item() < 0) return {};
  return language == T_Language::ARABIC ? combo->atext_caption() : combo->ltext_caption();
}

// The posting choice in the report's header.
std::string Posting_Text(bool posted_only, T_Language language) {
  const bool arabic = language == T_Language::ARABIC;
  if (!posted_only) return arabic ? "يشمل الحركة غير المرحلة" : "Include Non-Posted Transaction";
  return arabic ? "يشمل الحركة المرحلة فقط" : "Include Posted Transaction Only";
}

// The open periods' first and last dates into FROM_DATE and TO_DATE.
void Open_Period_Dates(TQ_Dimension_Form& form) {
  // Set ahead of the dates, so the period dates written below are the last values put into the
  // form here.
  if (auto* range = dynamic_cast<O_Date_Combo*>(form.Ctrl("DATE_TYPE"))) range->Selected_Item(0);
  // Without a periods object for the session the date fields keep whatever they held.
  if (o_periods_basic* periods = get_session_periods(form.session_id(), "GL")) {
    std::string start, end;
    // Period numbers are raised to at least 1: a First_Open of 0 asks for the start of period 1,
    // while 3 stays 3. The same floor applies to the last open period.
    periods->Start_Date_Of_Period(std::max(1, periods->First_Open()), start);
    periods->End_Date_Of_Period(std::max(1, periods->Last_Open()), end);
    if (O_Control* c = form.Ctrl("FROM_DATE")) c->AsText(start);
    if (O_Control* c = form.Ctrl("TO_DATE")) c->AsText(end);
  }
}

// The balance columns of a report of balances (ID_COL, NAME_COL, the opening, movement and closing
// debit, credit and balance, the currency balances hidden). Balance columns carry both sides: signed.
void Add_Balance_Columns(o_rep_table& t, std::function<const T_Balances_Row*()> current,
                         std::function<std::string(const T_Balances_Row&, T_Language)> id_text,
                         std::function<std::string(const T_Balances_Row&, T_Language)> name_text) {
  // The closures hold their own copies of current and the text functions, because the columns call
  // them long after this function has returned. The row is fetched anew on each call, and a null
  // row prints as empty text.
  auto* id = Rep_Text<O_Rep_ID_Column>(t, "ID_COL", "الرقم", "Id Code", 1, 130, [current, id_text](T_Language l) {
    const T_Balances_Row* r = current();
    return r != nullptr ? id_text(*r, l) : std::string();
  });
  // The report footer has no code to show, so the id column carries the total's label there, one
  // event per language.
  id->Rep_Footer_Arabic_Data_Event = [](O_Value& v) { v.AsText(" إجمالي التقرير "); };
  id->Rep_Footer_Latin_Data_Event = [](O_Value& v) { v.AsText(" Report Total "); };
  Rep_Text<O_Rep_ID_Column>(t, "GL_AC_REF_NO", "رقم الحساب المرجعي", "Account Ref. No.", 2, 80, [current](T_Language) {
    const T_Balances_Row* r = current();
    return r != nullptr ? r->Ref_No : std::string();
  })->Hide_Item();
  Rep_Text<O_Rep_Text_Column>(t, "NAME_COL", "الإسم", "Name", 3, 170, [current, name_text](T_Language l) {
    const T_Balances_Row* r = current();
    return r != nullptr ? name_text(*r, l) : std::string();
  });
  // Wraps a field picker into the argument-free reader a column wants. It looks up the current row
  // at call time and yields 0 when there is none.
  const auto of = [current](auto pick) {
    return [current, pick]() -> long double {
      const T_Balances_Row* r = current();
      return r != nullptr ? pick(*r) : 0;
    };
  };
  // One line of the column table. The summed flag does double duty: it is passed on for totalling,
  // and a column without it is hidden in the loop below.
  struct T_Col {
    const char* id;
    const char* a;
    const char* l;
    bool summed, both_sides;
    std::function<long double(const T_Balances_Row&)> pick;
  };
  // Closing debit and credit are gross sums of opening and movement, not netted against each
  // other: opening debit 100 with movement debit 40 gives 140 whatever the credits are. The
  // closing balance comes from the row's own Close_Balance instead.
  const T_Col cols[] = {
      {"OPEN_DEBIT", "مدين إفتتاحى", "Open Debit", true, false, [](const T_Balances_Row& r) { return r.Open.Debit; }},
      {"OPEN_CREDIT", "دائن إفتتاحى", "Open Credit", true, false, [](const T_Balances_Row& r) { return r.Open.Credit; }},
      {"OPEN_BALANCE", "رصيد إفتتاحى", "Open Balance", true, true, [](const T_Balances_Row& r) { return r.Open.Balance; }},
      {"OPEN_CURR", "إفتتاحى عملة", "Open Curr", false, true, [](const T_Balances_Row& r) { return r.Open.Curr_Balance; }},
      {"TRANS_DEBIT", "حركة مدين", "Trans. Debit", true, false, [](const T_Balances_Row& r) { return r.Trans.Debit; }},
      {"TRANS_CREDIT", "حركة دائن", "Trans. Credit", true, false, [](const T_Balances_Row& r) { return r.Trans.Credit; }},
      {"TRANS_BALANCE", "حركة رصيد", "Trans. Balance", true, true, [](const T_Balances_Row& r) { return r.Trans.Balance; }},
      {"TRANS_CURR", "حركة عملة", "Trans Curr", false, true, [](const T_Balances_Row& r) { return r.Trans.Curr_Balance; }},
      {"CLOSE_DEBIT", "الرصـيد مدين", "Close Debit", true, false,
       [](const T_Balances_Row& r) { return r.Open.Debit + r.Trans.Debit; }},
      {"CLOSE_CREDIT", "الرصيد دائن", "Close Credit", true, false,
       [](const T_Balances_Row& r) { return r.Open.Credit + r.Trans.Credit; }},
      {"CLOSE_BALANCE", "الرصيد الختامي", "Close Balance", true, true,
       [](const T_Balances_Row& r) { return r.Close_Balance(); }},
      {"CLOSE_CURR", "ختامي عملة", "Close Curr", false, true,
       [](const T_Balances_Row& r) { return r.Open.Curr_Balance + r.Trans.Curr_Balance; }},
  };
  // Orders 1 to 3 belong to the id, reference and name columns above, so the twelve amounts take 4
  // to 15. A column added above must push this start up.
  int order = 4;
  for (const T_Col& col : cols) {
    O_Rep_Num_Column* c = Rep_Amount(t, col.id, col.a, col.l, order++, col.summed, of(col.pick));
    if (col.both_sides) c->Negative_Format = T_Negative_Num_Format::nfSigned;
    if (!col.summed) c->Hide_Item();
  }
}

// The date type (rows 3 and 4) and the dates it fills.
const T_Form_Decl& Date_Range_Decl() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid for callers that hold it.
  static const T_Form_Decl decl{
      .Id = "Q_GL_ANALYSIS_DATES",
      .Width = kForm_Width,
      .Columns = 2,
      .Caption_Width = 150,
      .Ctrls = {
          {.Id = "DATE_TYPE", .Kind = dkCombo, .ACaption = "نوع التاريخ", .LCaption = "Date Type", .Row = 3},
          {.Id = "FROM_DATE", .Kind = dkDate, .ACaption = "من تاريخ", .LCaption = "From Date", .Row = 4},
          {.Id = "TO_DATE", .Kind = dkDate, .ACaption = "حتى تاريخ", .LCaption = "To Date", .Row = 4, .Col = 1},
      }};
  return decl;
}

// A report fed from the criteria's own readings: no query of its own, its rows paged by the report, and the
// advanced selection restricting the readings rather than the report's codes.
void Fed_Report(O_CustomReport& report, int width, T_Report_Logic_Event init) {
  report.Query = nullptr;
  report.ReportWidth = width;
  report.Separate_Pages = LOGIC_TRUE;
  report.ignore_extra_where = LOGIC_TRUE;
  report.Before_Event = std::move(init);
}

// Looks the code up in the dictionary's cached names, reading the whole dictionary on first use.
// An empty id or code, or a code not found, gives empty text. The cache is keyed by dictionary
// alone, so one object should serve a single session until Clear is called.
std::string T_Report_Names::Name(std::string_view session_id, const std::string& dict_id, const std::string& code,
                                 T_Language language) {
  if (dict_id.empty() || code.empty()) return {};
  auto it = f_names.find(dict_id);
  if (it == f_names.end()) {
    // The entry is inserted before the read fills it, so a dictionary that yields no names stays
    // cached as an empty map and is not read again for every row.
    it = f_names.emplace(dict_id, std::map<std::string, T_Code_Name>{}).first;
    Read_Code_Names(session_id, dict_id, it->second);
  }
  const auto name = it->second.find(code);
  if (name == it->second.end()) return {};
  return language == T_Language::ARABIC ? name->second.AName : name->second.LName;
}

// ---------------------------------------------------------------------------------------------
// TQ_Order_Form

TQ_Order_Form::TQ_Order_Form(platform::Component* owner) : TQ_Dimension_Form(owner) {}

// Creates both lists and hooks up the buttons, which must already exist on the form: one that
// find_component does not return is passed over. The result, 120, is the lists' height of 110 plus
// a gap of 10, so the caller can place what follows at top + 120.
int TQ_Order_Form::Add_Order_Lists(int top) {
  const auto list = [this, top](const char* id, const char* ac, const char* lc, int left) {
    auto* l = new O_ListBox(this);
    l->set_name(id);
    l->ID(id);
    l->set_parent(this);
    l->Caption().Assign(ac, lc);
    l->caption_align(t_caption_align::caTop);
    // Each list fills half the form less a margin on both sides. With a form width of 600 and a
    // margin of 8, the lists are 284 wide and start at 8 and 308.
    l->Edit_Width(kForm_Width / 2 - 2 * kDecl_Margin);
    l->set_bounds(left, top, kForm_Width / 2 - 2 * kDecl_Margin, 110);
    return l;
  };
  f_obj_list = list("OBJ_LIST", "صندوق العناصر", "Object Box", kDecl_Margin);
  f_order_list = list("ORDER_LIST", "صندوق الترتيب", "Order Box", kForm_Width / 2 + kDecl_Margin);
  // Pairs component ids with member functions, so one loop can bind all six buttons.
  const std::pair<const char*, void (TQ_Order_Form::*)()> buttons[] = {
      {"Sel_Btn", &TQ_Order_Form::Sel_BtnClick},       {"Sel_All_Btn", &TQ_Order_Form::Sel_All_BtnClick},
      {"Un_Sel_Btn", &TQ_Order_Form::Un_Sel_BtnClick}, {"Un_Sel_All_Btn", &TQ_Order_Form::Un_Sel_All_BtnClick},
      {"Up_Btn", &TQ_Order_Form::Up_BtnClick},         {"Down_Btn", &TQ_Order_Form::Down_BtnClick}};
  for (const auto& [id, handler] : buttons)
    if (auto* b = dynamic_cast<o_button*>(find_component(id)))
      b->on_click = [this, handler = handler](platform::Component&) { (this->*handler)(); };
  return 120;
}

// Refills the object box and empties the order box, since earlier choices may no longer match.
// Order_Changed is not called here, so a derived form that depends on it must update itself after
// this.
void TQ_Order_Form::Fill_Obj_List() {
  f_obj_list->Clear_list();
  f_order_list->Clear_list();
  for (const std::string& id : kDimensions) Add_Dict_To_List(id, *f_obj_list, 0);
  load_distr_dicts(session_id(), "GL");
  Fill_List_With_Module_Dicts(*f_obj_list);
}

// Appends the selected object to the order box unless five are already there or nothing is
// selected. Order_Changed runs only when an item was actually passed on for copying.
void TQ_Order_Form::Sel_BtnClick() {
  if (f_order_list->Items_Count() >= 5) return;
  const int i = f_obj_list->Selected_Item();
  if (i < 0) return;
  // The analysed dimension groups nothing: the selection moves on instead.
  if (Upper_Text(Trim_Text(f_obj_list->Get_Buffer_Item(i))) == Rep_Type()) {
    // Wraps round at the end: with 8 items, index 7 goes to 0 and index 2 goes to 3. A second
    // click then takes the newly selected item.
    f_obj_list->Selected_Item(i + 1 < f_obj_list->Items_Count() ? i + 1 : 0);
    return;
  }
  Copy_List_Item(i, *f_obj_list, *f_order_list);
  Order_Changed();
}

void TQ_Order_Form::Sel_All_BtnClick() {
  // Every dimension but the analysed one, the order box's five at most.
  f_order_list->Clear_list();
  // Both limits are tested on each pass. With eight dimensions and the third one analysed, the
  // order box receives the first, second, fourth, fifth and sixth.
  for (int i = 0; i < f_obj_list->Items_Count() && f_order_list->Items_Count() < 5; ++i)
    if (Upper_Text(Trim_Text(f_obj_list->Get_Buffer_Item(i))) != Rep_Type()) Copy_List_Item(i, *f_obj_list, *f_order_list);
  Order_Changed();
}

// The notification follows even when nothing was selected, so an Order_Changed override must
// tolerate being called with the list unchanged.
void TQ_Order_Form::Un_Sel_BtnClick() {
  if (const int i = f_order_list->Selected_Item(); i >= 0) f_order_list->Delete_Item(i);
  Order_Changed();
}

void TQ_Order_Form::Un_Sel_All_BtnClick() {
  f_order_list->Clear_list();
  Order_Changed();
}

// The guard covers both no selection (negative) and the top item (0). The selection follows the
// moved item, so repeated clicks keep carrying it: in A, B, C with C selected, one click gives A,
// C, B with index 1 selected. Order_Changed is not called for moves.
void TQ_Order_Form::Up_BtnClick() {
  const int i = f_order_list->Selected_Item();
  if (i <= 0) return;
  Shift_List_Item(*f_order_list, LOGIC_TRUE);
  f_order_list->Selected_Item(i - 1);
}

// Mirror of Up_BtnClick: stops with no selection or on the last item, where i + 1 equals the
// count.
void TQ_Order_Form::Down_BtnClick() {
  const int i = f_order_list->Selected_Item();
  if (i < 0 || i + 1 >= f_order_list->Items_Count()) return;
  Shift_List_Item(*f_order_list, LOGIC_FALSE);
  f_order_list->Selected_Item(i + 1);
}

// Reads the order box from top to bottom, so position in the list is grouping order, outermost
// first. Blank entries are dropped, which means an index here need not match the list's index.
T_Strings TQ_Order_Form::Order_Ids() const {
  T_Strings ids;
  for (int i = 0; i < f_order_list->Items_Count(); ++i)
    if (const std::string id = Upper_Text(Trim_Text(f_order_list->Get_Buffer_Item(i))); !id.empty()) ids.push_back(id);
  return ids;
}

// Binds each form id to a factory that creates the form with the given owner. It must run before
// any of these forms is requested by id. A new report needs both its criteria and its report form
// added here, with the ids spelt as they will be requested.
void Register_Analysis_Report_Forms() {
  Register_Form_Class("Q_GL_BALANCE_ANALYSIS",
                      [](platform::Component* o) -> o_Abs_form* { return new TQ_GL_Balance_Analysis(o); });
  Register_Form_Class("R_GL_BALANCE_ANALYSIS",
                      [](platform::Component* o) -> o_Abs_form* { return new TR_GL_BALANCE_ANALYSIS(o); });
  Register_Form_Class("Q_GL_SUMMARY", [](platform::Component* o) -> o_Abs_form* { return new TQ_GL_SUMMARY(o); });
  Register_Form_Class("R_GL_SUMMARY", [](platform::Component* o) -> o_Abs_form* { return new TR_GL_Summary(o); });
  Register_Form_Class("Q_GL_DATA_PERIODS", [](platform::Component* o) -> o_Abs_form* { return new TQ_GL_Data_Periods(o); });
  Register_Form_Class("R_GL_DATA_PERIODS", [](platform::Component* o) -> o_Abs_form* { return new TR_GL_DATA_PERIODS(o); });
  Register_Form_Class("Q_GL_CODE_ANALYSIS", [](platform::Component* o) -> o_Abs_form* { return new TQ_GL_Code_Analysis(o); });
  Register_Form_Class("R_GL_CODE_ANALYSIS", [](platform::Component* o) -> o_Abs_form* { return new TR_GL_Code_Analysis(o); });
  Register_Form_Class("Q_GL_ANALYSIS", [](platform::Component* o) -> o_Abs_form* { return new TQ_GL_Analysis(o); });
  Register_Form_Class("R_GL_ANALYSIS", [](platform::Component* o) -> o_Abs_form* { return new TR_GL_Analysis(o); });
  Register_Form_Class("Q_Compare_Budget", [](platform::Component* o) -> o_Abs_form* { return new TQ_Compare_Budget(o); });
  Register_Form_Class("R_COMPARE_BUDGET", [](platform::Component* o) -> o_Abs_form* { return new TR_Compare_Budget(o); });
  // The TQ_ and TR_ classes of the quarter, months and one-month budgets are generated by the
  // ZYL_BUDGET_MEMBER macro in the header, so a search for their full names finds no class
  // definition. Each only passes its member value to the shared budget base class.
  Register_Form_Class("Q_QUARTER_BUDGET", [](platform::Component* o) -> o_Abs_form* { return new TQ_Quarter_Budget(o); });
  Register_Form_Class("R_QUARTER_BUDGET", [](platform::Component* o) -> o_Abs_form* { return new TR_Quarter_Budget(o); });
  Register_Form_Class("Q_MONTHES_BUDGET", [](platform::Component* o) -> o_Abs_form* { return new TQ_Monthes_Budget(o); });
  Register_Form_Class("R_MONTHES_BUDGET", [](platform::Component* o) -> o_Abs_form* { return new TR_Monthes_Budget(o); });
  Register_Form_Class("Q_ONE_MONTH_BUDGET",
                      [](platform::Component* o) -> o_Abs_form* { return new TQ_One_Month_Budget(o); });
  Register_Form_Class("R_ONE_MONTH_BUDGET",
                      [](platform::Component* o) -> o_Abs_form* { return new TR_One_Month_Budget(o); });
}

}  // namespace zyl
