// The periods balances report: its criteria form TQ_Periods and its report form TR_Periods.

#include "ledger/selected_codes_form.h"
#include "ledger_reports/balance_report_forms.h"

#include <algorithm>

#include "controls/combo_box.h"
#include "controls/custom_buttons.h"
#include "controls/date_combo.h"
#include "controls/data_control.h"
#include "controls/dict_choices.h"
#include "controls/list_box.h"
#include "database/fields.h"
#include "database/query.h"
#include "database/records.h"
#include "dictionary/dict_entry.h"
#include "dictionary/module_config.h"
#include "dictionary/periods.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/form_registry.h"
#include "forms/toolbars.h"
#include "foundation/code_format.h"
#include "foundation/globals.h"
#include "foundation/message_box.h"
#include "foundation/numbers.h"
#include "ledger/balances.h"
#include "ledger/jv_tables.h"
#include "ledger_reports/adv_selection.h"
#include "ledger_reports/criteria_controls.h"
#include "ledger_reports/report_form_parts.h"
#include "reporting/model/elements.h"
#include "reporting/model/rep_page.h"
#include "reporting/model/report_bands.h"
#include "reporting/model/report_items.h"
#include "reporting/tables/rep_column.h"
#include "reporting/tables/rep_table.h"
#include "reporting/tables/report_image.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

}  // namespace

// ---------------------------------------------------------------------------------------------
// TQ_Periods

namespace {

// The table is built once, on the first call, and shared by every instance of the form. Its Ids
// are the strings that Ctrl, Text_Of, Flag_Of and the report form's Get_Control_astext look up
// later. Renaming one here without the others still compiles, and the null checks then quietly
// pass over the missing control.
const T_Form_Decl& Periods_Decl() {
  static const T_Form_Decl decl{
      .Id = "Q_PERIODS",
      .ACaption = "ملخص سـنوى للأرقـام التحليلية",
      .LCaption = "Analytical No. Summary Report",
      .Width = kForm_Width,
      .Columns = 2,
      .Caption_Width = 150,
      .Ctrls = {
          {.Id = "REP_TYPE", .Kind = dkCombo, .ACaption = "على مستوى", .LCaption = "For"},
          {.Id = "LEVEL_NO", .Kind = dkNum, .ACaption = "المسـتوى  المطــلوب", .LCaption = "Printed  Level ", .Col = 1},
          {.Id = "FROM_ID", .Kind = dkCode, .Dict_Fld = "ACC", .ACaption = "من رقم", .LCaption = "From ID", .Row = 1},
          {.Id = "FROM_ID_NAME", .ACaption = "من اسم", .LCaption = "From Description", .Row = 1, .Col = 1},
          {.Id = "TO_ID", .Kind = dkCode, .Dict_Fld = "ACC", .ACaption = "إلى  رقم", .LCaption = "To ID", .Row = 2},
          {.Id = "TO_ID_NAME", .ACaption = "الى اسم", .LCaption = "To Description", .Row = 2, .Col = 1},
          {.Id = "FROM_PERIOD", .Kind = dkCombo, .ACaption = "من الفترة", .LCaption = "From Period", .Row = 3},
          {.Id = "TO_PERIOD", .Kind = dkCombo, .ACaption = "إلى الفترة", .LCaption = "To Period", .Row = 3, .Col = 1},
          {.Id = "FROM_DATE", .Kind = dkDate, .ACaption = "من تاريخ ", .LCaption = "From Date", .Row = 4},
          {.Id = "TO_DATE", .Kind = dkDate, .ACaption = "إلى تاريخ ", .LCaption = "To Date", .Row = 4, .Col = 1},
          {.Id = "INCLUDE_PERIOD_HAS_NO_TRANS", .Kind = dkCheck, .ACaption = "يشمل الفترات التى ليس بها حركة للحساب",
           .LCaption = "Include Periods Has No Transaction", .Row = 5},
          {.Id = "POSTED_ONLY", .Kind = dkCheck, .ACaption = "المرحل فقط", .LCaption = "  Posted Only", .Row = 5,
           .Col = 1},
          {.Id = "REPORTTITLE_EDIT", .ACaption = "عنوان التقرير", .LCaption = "Report Title", .Row = 6, .Span = 2},
          {.Id = "Adv_Selection", .Kind = dkButton, .ACaption = "إضافات", .LCaption = "Advanced", .Row = 7},
      }};
  return decl;
}

// The combo is emptied first, so filling it again does not repeat the periods. Each item gets the
// same value for both languages and differs only in its captions, which lets Period_Of read the
// value from the Arabic side whatever language is shown.
void Fill_Period_Combo(O_ComboBox& combo, const o_periods_basic& periods, bool open_only) {
  combo.Items_Count(0);
  for (const T_Period_Item& item : Period_Combo_Items(periods, open_only))
    combo.Add_Item(item.Value, item.Value, item.ACaption, item.LCaption);
}

// Returns 0 for a missing combo or no selection. Period_Changed relies on this: it takes only
// numbers above 0 as a period.
int Period_Of(O_ComboBox* combo) {
  if (combo == nullptr || combo->Selected_Item() < 0) return 0;
  return static_cast<int>(Str2Num(combo->get_buffer_atext(combo->Selected_Item())));
}

}  // namespace

TQ_Periods::TQ_Periods(platform::Component* owner) : TQ_Dimension_Form(owner) {
  // The start handler below is only stored here. It looks up controls that Build_Form_Decl creates
  // further down, so it must not run before the constructor has got that far.
  auto* prop = new O_RQFrmProp(this);
  prop->Id("Q_PERIODS");
  prop->ROForm_Id("R_PERIODS");
  f_selectable = Selectable_Lines(false);
  prop->OnStartForm = [this](platform::Component*) {
    // kDimensions is copied before it is cut, so the shared list stays whole. The entry dropped is
    // whichever stands last; adding a dimension at the end of that list would change what is left
    // out here.
    T_Strings ids = kDimensions;
    ids.pop_back();  // no recurring vouchers here
    Fill_Dimensions("REP_TYPE", ids, false);
    for (const char* id : {"FROM_ID", "TO_ID"})
      if (O_Control* c = Ctrl(id)) c->force_Load_From_Dict();
    First_And_Last("FROM_ID", "TO_ID");
    if (O_Control* c = Ctrl("LEVEL_NO")) c->AsText(std::to_string(Format_Levels("ACC")));
    if (O_Control* c = Ctrl("INCLUDE_PERIOD_HAS_NO_TRANS")) c->AsText("1");
    if (O_Control* c = Ctrl("POSTED_ONLY")) Init_Posting_Flag(*c);
    if (o_periods_basic* periods = get_session_periods(session_id(), "GL")) {
      auto* from = dynamic_cast<O_ComboBox*>(Ctrl("FROM_PERIOD"));
      auto* to = dynamic_cast<O_ComboBox*>(Ctrl("TO_PERIOD"));
      if (from != nullptr) {
        // From every period since the first; the first period ever opened by default.
        Fill_Period_Combo(*from, *periods, false);
        // Turns a period number, counted from 1, into a list index, counted from 0: with
        // Start_Open 3 the index is 2. This fits only a list that begins at period 1 and has no
        // gaps. A Start_Open of 0 would give -1 and is raised to 0.
        from->Selected_Item(std::max(0, periods->Start_Open() - 1));
      }
      if (to != nullptr) {
        Fill_Period_Combo(*to, *periods, true);
        // Proposes the last open period. With an empty list the index passed is -1, and Period_Of
        // answers 0 for an index below zero.
        to->Selected_Item(to->Items_Count() - 1);
      }
    }
    // Called outright so that the two dates match the periods just proposed, whether or not
    // setting a selection from code raises OnChangeValue.
    Period_Changed();
    Propose_Title("ملخص سنوى لحركة حساب ", "Periods Account Summary Activity");
    Refresh_Name_Boxes();
  };
  const T_Form_Layout layout = Build_Form_Decl(*this, Periods_Decl(), O_Custom_Bar::kHeight);
  Add_Where_List(layout.Client_Height);
  // The 80 added to the height makes room for the list of extra conditions, which is placed just
  // below the declared rows.
  set_client_size(kForm_Width, layout.Client_Height + 80);
  // What the summary prints: a period's dates and its opening, movement and closing sides.
  Place_Report_Image(*this, {.Columns = {{"بداية الفترة", "Start Period"}, {"نهاية الفترة", "End Period"},
                                         {"أول المدة مدين", "Open  Debit"}, {"أول المدة دائن", "Open Credit"},
                                         {"حركة الفترة مدين", "Trans Debit"}, {"حركة الفترة دائن", "Trans Credit"},
                                         {"آخر المدة مدين", "Close Debit"}, {"آخر المدة دائن", "Close Credit"}},
                             .Cols_Width = {}});
  Register_Controls();
  Range_Checks("FROM_ID", "TO_ID", true);
  Name_Boxes({{"FROM_ID", "FROM_ID_NAME"}, {"TO_ID", "TO_ID_NAME"}});
  for (const char* id : {"FROM_PERIOD", "TO_PERIOD"})
    if (auto* c = dynamic_cast<O_MedControl*>(Ctrl(id))) c->OnChangeValue = [this](O_Control&) { Period_Changed(); };
  // The dates are derived from the chosen periods and rewritten by Period_Changed. Criteria
  // carries only the period numbers, so a date typed here would not reach the report's selection.
  for (const char* id : {"FROM_DATE", "TO_DATE"})
    if (O_Control* c = Ctrl(id)) c->set_enabled(false);
  // Builds the title for the dimension switched to. If the Latin name passed is "Account", the
  // result is "Periods Account Summary Activity", the same text that is proposed when the form
  // starts.
  Bind_Dimension_Switch("LEVEL_NO", [](T_Language language, const std::string& a, const std::string& l) {
    return language == T_Language::ARABIC ? "ملخص سنوى لحركة  " + a : "Periods " + l + " Summary Activity";
  });
  Bind_Level_Check("LEVEL_NO");
}

// Serves the form's start and both period combos, so it refreshes both dates whichever combo
// changed. The two ends are handled apart: an end with no period chosen keeps the date it shows.
// Without the session's GL periods nothing is touched.
void TQ_Periods::Period_Changed() {
  o_periods_basic* periods = get_session_periods(session_id(), "GL");
  if (periods == nullptr) return;
  std::string start, end;
  if (const int from = Period_Of(dynamic_cast<O_ComboBox*>(Ctrl("FROM_PERIOD"))); from > 0) {
    periods->Start_Date_Of_Period(from, start);
    if (O_Control* c = Ctrl("FROM_DATE")) c->AsText(start);
  }
  if (const int to = Period_Of(dynamic_cast<O_ComboBox*>(Ctrl("TO_PERIOD"))); to > 0) {
    periods->End_Date_Of_Period(to, end);
    if (O_Control* c = Ctrl("TO_DATE")) c->AsText(end);
  }
}

// Checks a typed first period and fills in the rest of the range from it. An empty text is
// replaced by the first open period, and that default then goes through the same checks. A refusal
// returns before any date or the last period is changed, and on success ok is left as the caller
// set it.
void TQ_Periods::Valid_First_Period(O_Control& sender, T_Logic& ok) {
  o_periods_basic* periods = get_session_periods(session_id(), "GL");
  if (periods == nullptr) return;
  // Pads to at least three digits: 7 becomes "007", while 1234 keeps its four. Sixteen characters
  // hold any 32-bit int with its sign and the closing null.
  const auto three_digits = [](int period) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", period);
    return std::string(text);
  };
  std::string text = Trim_Text(sender.AsText());
  if (text.empty()) {
    text = three_digits(std::max(1, periods->First_Open()));
    sender.AsText(text);
  }
  const int period = static_cast<int>(Str2Num(text));
  if (period < 0) {
    ok = Execute_Error(-1215);
    return;
  }
  const int last = periods->Last_Open();
  if (period > last) {
    ok = Execute_Error(-1224);
    return;
  }
  std::string start, end;
  periods->Start_Date_Of_Period(period, start);
  if (O_Control* c = Ctrl("FROM_DATE")) c->AsText(start);
  // Proposes twelve periods counting the first, cut at the last open one. From period 5 this gives
  // 16 when period 24 is the last open, but 12 when the last open is 12.
  const int to = std::min(period + 11, last);
  if (O_Control* c = Ctrl("TO_PERIOD")) c->AsText(three_digits(to));
  periods->End_Date_Of_Period(to, end);
  if (O_Control* c = Ctrl("TO_DATE")) c->AsText(end);
}

// Writes the same default that Valid_First_Period puts in place of an empty text, so the two must
// change together. The lower bound of 1 covers a First_Open of 0.
void TQ_Periods::Init_First_Period(O_Control& sender) {
  o_periods_basic* periods = get_session_periods(session_id(), "GL");
  if (periods == nullptr) return;
  char text[16];
  std::snprintf(text, sizeof text, "%03d", std::max(1, periods->First_Open()));
  sender.AsText(text);
}

void TQ_Periods::Init_Posting_Flag(O_Control& sender) { sender.AsText("0"); }

// Takes a copy of the form's choices, which Init_Report keeps as f_criteria for the reading of the
// rows and the header's code range. A period left unchosen arrives as 0.
T_Periods_Criteria TQ_Periods::Criteria() const {
  T_Periods_Criteria c;
  c.Rep_Type = Rep_Type();
  c.From_Id = Text_Of("FROM_ID");
  c.To_Id = Text_Of("TO_ID");
  c.Level_No = static_cast<int>(Str2Num(Text_Of("LEVEL_NO")));
  c.From_Period = Period_Of(dynamic_cast<O_ComboBox*>(Ctrl("FROM_PERIOD")));
  c.To_Period = Period_Of(dynamic_cast<O_ComboBox*>(Ctrl("TO_PERIOD")));
  c.Include_Period_Has_No_Trans = Flag_Of("INCLUDE_PERIOD_HAS_NO_TRANS");
  c.Posted_Only = Flag_Of("POSTED_ONLY");
  // The three calls for the extra conditions are not const members, hence the casts. They may
  // change the form although Criteria itself is const.
  c.Extra_Where = const_cast<TQ_Periods*>(this)->Extra_Where();
  c.Object_Lines = const_cast<TQ_Periods*>(this)->Extra_Obj_SQL();
  c.Object_Values = const_cast<TQ_Periods*>(this)->Extra_Obj_Values();
  return c;
}

// ---------------------------------------------------------------------------------------------
// TR_Periods

TR_Periods::TR_Periods(platform::Component* owner) : O_ROForm(owner) {
  Form_Prop()->Id("YEARLY_SUMMARY_AC_REPORT");
  O_CustomReport& report = Get_Report();
  // No query drives this report: the rows are read into f_rows by Init_Report and handed to the
  // table through f_feed.
  report.Query = nullptr;
  report.Separate_Pages = LOGIC_TRUE;
  // The extra conditions already travel inside f_criteria to Periods_Rows, so the report has no
  // statement of its own to add them to.
  report.ignore_extra_where = LOGIC_TRUE;
  report.Before_Event = [this](T_Logic&) { Init_Report(); };
  O_PageHeader& header = Report_Header(report, 95);
  // The header texts are given as functions because f_criteria is still empty while the form is
  // being built; it is filled only when Before_Event runs Init_Report.
  Header_Item(header, "REPORTTITLE", 150, 5, 400, "", "", [this](T_Language l) { return Criteria_Title(*this, l); });
  Header_Item(header, "FROM_DATE", 20, 45, 260, "من التاريخ", "From Date", [this](T_Language) { return Get_Control_astext("FROM_DATE"); });
  Header_Item(header, "TO_DATE", 300, 45, 260, "إلى التاريخ", "To Date", [this](T_Language) { return Get_Control_astext("TO_DATE"); });
  Header_Item(header, "FROM_ID", 20, 65, 260, "من رقم", "From ID", [this](T_Language) { return f_criteria.From_Id; });
  Header_Item(header, "TO_ID", 300, 65, 260, "إلى رقم", "To ID", [this](T_Language) { return f_criteria.To_Id; });
  f_table = &Report_Table(report, 100);
  T_Fed_Table& t = *f_table;
  t.Row_Height_Value = 15;
  t.Header_Height_Value = 15;
  t.Print_Empty_Groups = LOGIC_TRUE;  // a code's header prints even when none of its periods does
  // Columns keep their own copy of this small function, so it outlives the constructor. It looks
  // up the current row at each call and holds no pointer into f_rows, which every run refills.
  const auto row = [this]() { return Current(); };
  Rep_Text<O_Rep_Date_Column>(t, "PERIOD_START_DATE", "تاريخ بداية الفترة", "Period Start Date", 1, 80, [row](T_Language) {
    const T_Periods_Row* r = row();
    return r != nullptr ? r->Start_Date : std::string();
  });
  Rep_Text<O_Rep_Date_Column>(t, "PERIOD_END_DATE", "تاريخ نهاية الفترة", "Period End Date", 2, 80, [row](T_Language) {
    const T_Periods_Row* r = row();
    return r != nullptr ? r->End_Date : std::string();
  });
  // The reference capture is used only while the constructor runs. The function kept by the column
  // copies row and pick, and pick is a plain function pointer, so nothing refers to this scope
  // afterwards.
  const auto amount = [&](const char* id, const char* ac, const char* lc, int order, bool summed,
                          long double (*pick)(const T_Periods_Row&)) {
    Rep_Amount(t, id, ac, lc, order, summed, [row, pick]() -> long double {
      const T_Periods_Row* r = row();
      return r != nullptr ? pick(*r) : 0;
    });
  };
  // Opening and closing sides are not summed, since one period's closing is carried into the next.
  // With openings of 100 and 150 a total of 250 would count the first 100 twice, whereas movements
  // of 50 and 30 do add up to 80.
  amount("OPEN_BAL_DEBIT", "أول المدة مدين", "Open Balance (Debit)", 3, false, [](const T_Periods_Row& r) { return r.Open_Debit; });
  amount("OPEN_BAL_CREDIT", "أول المدة دائن", "Open Balance (Credit)", 4, false, [](const T_Periods_Row& r) { return r.Open_Credit; });
  amount("TRANS_BAL_DEBIT", "حركة الفترة مدين", "Period Trans. (Debit)", 5, true, [](const T_Periods_Row& r) { return r.Trans_Debit; });
  amount("TRANS_BAL_CREDIT", "حركة الفترة  دائن", "Period Trans. (Credit)", 6, true,
         [](const T_Periods_Row& r) { return r.Trans_Credit; });
  amount("TRANS_BALALANCE", "رصيد الفترة ", "Period Trans. Balance", 7, true, [](const T_Periods_Row& r) { return r.Trans_Balance(); });
  amount("CLOSE_BAL_DEBIT", "أخر  المدة مدين", "Close Balance (Debit)", 8, false, [](const T_Periods_Row& r) { return r.Close_Debit; });
  amount("CLOSE_BAL_CREDIT", "أخـر المدة دائن", "Close Balance (Credit)", 9, false,
         [](const T_Periods_Row& r) { return r.Close_Credit; });
  O_Rep_Group* group = t.Add_Group("ACC_GRP");
  group->Group_Level = 1;
  group->Footer_Draw = LOGIC_TRUE;
  // The key is worked out from the row number given, not from Current, so it can be asked about a
  // row other than the current one. A number outside f_rows gives an empty key.
  f_feed.Key(*group, [this](int r) {
    return r >= 0 && r < static_cast<int>(f_rows.size()) ? f_rows[static_cast<std::size_t>(r)].Id : std::string();
  });
  group->Get_Data_Arab_Event = [this](O_Value& v) {
    const T_Periods_Row* r = Current();
    v.AsText(r != nullptr ? r->Id + " " + r->AName : std::string());
  };
  group->Get_Data_Latin_Event = [this](O_Value& v) {
    const T_Periods_Row* r = Current();
    v.AsText(r != nullptr ? r->Id + " " + r->LName : std::string());
  };
  // Both functions read f_rows when called, so they follow each refill without being attached
  // again. Rows not marked Printed stay in f_rows but are refused here, which is how a code can
  // have a header and no period lines.
  f_feed.Attach(t, [this] { return static_cast<int>(f_rows.size()); },
                [this](int r) { return r >= 0 && r < static_cast<int>(f_rows.size()) && f_rows[static_cast<std::size_t>(r)].Printed; });
}

TR_Periods::~TR_Periods() = default;

// The pointer leads into f_rows and is valid only until Init_Report clears it, so callers use it
// at once and do not store it. It is null when the feed stands on no row, and each column then
// shows an empty text or 0.
const T_Periods_Row* TR_Periods::Current() const {
  const int row = f_feed.Row();
  return row >= 0 && row < static_cast<int>(f_rows.size()) ? &f_rows[static_cast<std::size_t>(row)] : nullptr;
}

// Runs before the report and must keep its order: criteria first, then the rows read with them,
// then the feed. If the request form is not a TQ_Periods, the criteria already held are used
// again.
void TR_Periods::Init_Report() {
  if (auto* q = dynamic_cast<TQ_Periods*>(RQForm())) f_criteria = q->Criteria();
  f_rows.clear();
  f_error = Periods_Rows(session_id(), f_criteria, f_rows);
  // Said while the report form is still hidden: an empty report is never the answer to a failure.
  if (f_error != 0) Show_Error(Language(), f_error);
  // The feed's position belongs to the previous rows, so it is restarted only after f_rows has its
  // new content.
  f_feed.Restart();
  if (O_Rep_Group* g = f_table->Get_Group_By_Id("ACC_GRP")) {
    auto* combo = dynamic_cast<O_ComboBox*>(Get_Control_Of("REP_TYPE"));
    // The group is captioned with the dimension chosen in the criteria form, in both languages.
    // With nothing selected it keeps the caption it had.
    if (combo != nullptr && combo->Selected_Item() >= 0) g->Caption.Assign(combo->atext_caption(), combo->ltext_caption());
  }
  f_table->Sort_Columns();
}

}  // namespace zyl
