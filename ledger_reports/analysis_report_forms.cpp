#include "ledger_reports/analysis_report_forms.h"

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

std::string Combo_Dict(O_Control* c) {
  auto* combo = dynamic_cast<O_ComboBox*>(c);
  if (combo == nullptr || combo->Selected_Item() < 0) return {};
  return Upper_Text(Trim_Text(combo->get_buffer_atext(combo->Selected_Item())));
}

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
  if (auto* range = dynamic_cast<O_Date_Combo*>(form.Ctrl("DATE_TYPE"))) range->Selected_Item(0);
  if (o_periods_basic* periods = get_session_periods(form.session_id(), "GL")) {
    std::string start, end;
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
  auto* id = Rep_Text<O_Rep_ID_Column>(t, "ID_COL", "الرقم", "Id Code", 1, 130, [current, id_text](T_Language l) {
    const T_Balances_Row* r = current();
    return r != nullptr ? id_text(*r, l) : std::string();
  });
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
  const auto of = [current](auto pick) {
    return [current, pick]() -> long double {
      const T_Balances_Row* r = current();
      return r != nullptr ? pick(*r) : 0;
    };
  };
  struct T_Col {
    const char* id;
    const char* a;
    const char* l;
    bool summed, both_sides;
    std::function<long double(const T_Balances_Row&)> pick;
  };
  const T_Col cols[] = {
      {"OPEN_DEBIT", "مدين إفتتاحى", "Open Debit", true, false, [](const T_Balances_Row& r) { return r.Open.Debit; }},
      {"OPEN_CREDIT", "دائن إفتتاحى", "Open Credit", true, false, [](const T_Balances_Row& r) { return r.Open.Credit; }},
      {"OPEN_BALANCE", "رصيد إفتتاحى", "Open Balance", true, true, [](const T_Balances_Row& r) { return r.Open.Balance; }},
      {"OPEN_CURR", "إفتتاحى عملة", "Open Curr", false, true, [](const T_Balances_Row& r) { return r.Open.Curr_Balance; }},
      {"TRANS_DEBIT", "حركة مدين", "Trans. Debit", true, false, [](const T_Balances_Row& r) { return r.Trans.Debit; }},
      {"TRANS_CREDIT", "حركة دائن", "Trans. Credit", true, false, [](const T_Balances_Row& r) { return r.Trans.Credit; }},
      {"TRANS_BALANCE", "حركة رصيد", "Trans. Balance", true, true, [](const T_Balances_Row& r) { return r.Trans.Balance; }},
      {"TRANS_CURR", "حركة عملة", "Trans Curr", false, true, [](const T_Balances_Row& r) { return r.Trans.Curr_Balance; }},
      {"CLOSE_DEBIT", "الرصـيد مدين", "Close (Debit)", true, false,
       [](const T_Balances_Row& r) { return r.Open.Debit + r.Trans.Debit; }},
      {"CLOSE_CREDIT", "الرصيد دائن", "Close Credit", true, false,
       [](const T_Balances_Row& r) { return r.Open.Credit + r.Trans.Credit; }},
      {"CLOSE_BALANCE", "الرصيد الختامي", "Close Balance", true, true,
       [](const T_Balances_Row& r) { return r.Close_Balance(); }},
      {"CLOSE_CURR", "ختامي عملة", "Close Curr", false, true,
       [](const T_Balances_Row& r) { return r.Open.Curr_Balance + r.Trans.Curr_Balance; }},
  };
  int order = 4;
  for (const T_Col& col : cols) {
    O_Rep_Num_Column* c = Rep_Amount(t, col.id, col.a, col.l, order++, col.summed, of(col.pick));
    if (col.both_sides) c->Negative_Format = T_Negative_Num_Format::nfSigned;
    if (!col.summed) c->Hide_Item();
  }
}

// ---------------------------------------------------------------------------------------------
// TQ_GL_Balance_Analysis

const T_Form_Decl& Balance_Analysis_Decl() {
  static const T_Form_Decl decl{
      .Id = "Q_GL_BALANCE_ANALYSIS",
      .ACaption = "تقرير أرصدة الحسابات",
      .LCaption = "Accounts Balances Report",
      .Width = kForm_Width,
      .Columns = 2,
      .Caption_Width = 150,
      .Ctrls = {
          {.Id = "REP_TYPE", .Kind = dkCombo, .ACaption = "على مستوى", .LCaption = "For"},
          {.Id = "ID_LEVEL_NO", .Kind = dkNum, .ACaption = "رقم المستوى", .LCaption = "Level No", .Col = 1},
          {.Id = "FROM_ID", .Kind = dkCode, .Dict_Fld = "ACC", .ACaption = "من رقم", .LCaption = "From ID", .Row = 1},
          {.Id = "TO_ID", .Kind = dkCode, .Dict_Fld = "ACC", .ACaption = "إلى  رقم", .LCaption = "To ID", .Row = 2},
          {.Id = "GRP_TYPE", .Kind = dkCombo, .ACaption = "محلل على", .LCaption = "Analysis By", .Row = 5},
          {.Id = "GRP_LEVEL_NO", .Kind = dkNum, .ACaption = "رقم مستوى التجميع", .LCaption = "Group Level No",
           .Row = 5, .Col = 1},
          {.Id = "GRP_FROM_ID", .Kind = dkCode, .ACaption = "من رقم", .LCaption = "From ID", .Row = 6},
          {.Id = "GRP_TO_ID", .Kind = dkCode, .ACaption = "إلى رقم", .LCaption = "To ID", .Row = 6, .Col = 1},
          {.Id = "REPORTTITLE_EDIT", .ACaption = "عنوان التقرير", .LCaption = "Report Title", .Row = 7, .Span = 2},
          {.Id = "POSTED_ONLY", .Kind = dkCheck, .ACaption = "الحـركة المرحلة فـقـــط",
           .LCaption = "Posted Transaction Only", .Row = 8},
          {.Id = "INCLUDE_ZERO_BALANCES", .Kind = dkCheck,
           .ACaption = "يشمل حسابات رصيدها صفر ( إفتتاحي - حركة - ختامي )",
           .LCaption = "Include Zero Balances (Open - Transaction - Close)", .Row = 8, .Col = 1},
          {.Id = "SHOW_REF_NO", .Kind = dkCheck, .ACaption = "إظهار رقم الحساب المرجعي",
           .LCaption = "Show Account Ref. No.", .Row = 9},
          {.Id = "INCLUDE_CURR_BALANCE", .Kind = dkCheck, .ACaption = "يشمل أرصدة العملات",
           .LCaption = "Include Curr. Balances", .Row = 9, .Col = 1},
          {.Id = "Select_codes_btn", .Kind = dkButton, .ACaption = "إختيار أكواد", .LCaption = "Selected Codes",
           .Row = 10},
          {.Id = "Adv_Selection", .Kind = dkButton, .ACaption = "إضافات", .LCaption = "Advanced", .Row = 10,
           .Col = 1},
      }};
  return decl;
}

// The date type (rows 3 and 4) and the dates it fills.
const T_Form_Decl& Date_Range_Decl() {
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

}  // namespace

std::string T_Report_Names::Name(std::string_view session_id, const std::string& dict_id, const std::string& code,
                                 T_Language language) {
  if (dict_id.empty() || code.empty()) return {};
  auto it = f_names.find(dict_id);
  if (it == f_names.end()) {
    it = f_names.emplace(dict_id, std::map<std::string, T_Code_Name>{}).first;
    Read_Code_Names(session_id, dict_id, it->second);
  }
  const auto name = it->second.find(code);
  if (name == it->second.end()) return {};
  return language == T_Language::ARABIC ? name->second.AName : name->second.LName;
}

TQ_GL_Balance_Analysis::TQ_GL_Balance_Analysis(platform::Component* owner) : TQ_Dimension_Form(owner) {
  auto* prop = new O_RQFrmProp(this);
  prop->Id("Q_GL_BALANCE_ANALYSIS");
  prop->ROForm_Id("R_GL_BALANCE_ANALYSIS");
  f_selectable = Selectable_Lines(false);
  prop->OnStartForm = [this](platform::Component*) {
    Fill_Dimensions("REP_TYPE", kDimensions, false);
    Fill_Dimensions("GRP_TYPE", kDimensions, true);
    for (const char* id : {"FROM_ID", "TO_ID"})
      if (O_Control* c = Ctrl(id)) c->force_Load_From_Dict();
    First_And_Last("FROM_ID", "TO_ID");
    if (O_Control* c = Ctrl("ID_LEVEL_NO")) c->AsText(std::to_string(Format_Levels("ACC")));
    if (O_Control* c = Ctrl("GRP_LEVEL_NO")) c->AsText("0");
    for (const char* id : {"GRP_FROM_ID", "GRP_TO_ID", "GRP_LEVEL_NO"})
      if (O_Control* c = Ctrl(id)) c->set_enabled(false);
    for (const char* id : {"POSTED_ONLY", "INCLUDE_ZERO_BALANCES"})
      if (O_Control* c = Ctrl(id)) c->AsText("0");
    Open_Period_Dates(*this);
    if (O_Control* c = Ctrl("REPORTTITLE_EDIT"))
      c->AsText(Language() == T_Language::ARABIC ? "كشف أرصدة حسابات الأستاذ محلل" : "Analysis Accounts Balance Report");
  };
  const T_Form_Layout layout = Build_Form_Decl(*this, Balance_Analysis_Decl(), O_Custom_Bar::kHeight);
  Add_Date_Range(Date_Range_Decl());
  Add_Selected_Codes(kDecl_Margin, layout.Client_Height, kForm_Width - 2 * kDecl_Margin, 60);
  Add_Where_List(layout.Client_Height + 70);
  set_client_size(kForm_Width, layout.Client_Height + 150);
  Register_Controls();
  Range_Checks("FROM_ID", "TO_ID", true);
  Range_Checks("GRP_FROM_ID", "GRP_TO_ID", false);
  f_from_exists_always = false;
  Bind_Dimension_Switch("ID_LEVEL_NO", [](T_Language language, const std::string& a, const std::string& l) {
    return language == T_Language::ARABIC ? "كشف أرصدة " + a + "  محلل " : l + " Balances Analysis Report";
  });
  if (auto* grp = dynamic_cast<O_MedControl*>(Ctrl("GRP_TYPE")))
    grp->OnChangeValue = [this](O_Control&) { Grp_Type_Changed(); };
  if (auto* level = dynamic_cast<O_MedControl*>(Ctrl("ID_LEVEL_NO")))
    level->OnValidate = [this](O_Control& c, T_Logic& ok) {
      const std::string text = Trim_Text(c.AsText());
      if (text.empty() || Str2Num(text) <= 0) {
        ok = Execute_Error(-1215);
        return;
      }
      const int levels = Format_Levels(Rep_Type());
      if (levels > 0 && Str2Num(text) > levels) c.AsText(std::to_string(levels));
    };
  if (auto* level = dynamic_cast<O_MedControl*>(Ctrl("GRP_LEVEL_NO")))
    level->OnValidate = [this](O_Control& c, T_Logic& ok) {
      const std::string type = Combo_Dict(Ctrl("GRP_TYPE"));
      if (type.empty()) return;
      if (Trim_Text(c.AsText()).empty() || Str2Num(c.AsText()) <= 0) {
        ok = Execute_Error(-1215);
        return;
      }
      const int levels = Format_Levels(type);
      if (levels > 0 && Str2Num(c.AsText()) > levels) c.AsText(std::to_string(levels));
    };
}

void TQ_GL_Balance_Analysis::Grp_Type_Changed() {
  auto* grp = dynamic_cast<O_ComboBox*>(Ctrl("GRP_TYPE"));
  if (grp == nullptr || grp->Selected_Item() < 0) return;
  const std::string type = Combo_Dict(grp);
  for (const char* id : {"GRP_FROM_ID", "GRP_TO_ID", "GRP_LEVEL_NO"})
    if (O_Control* c = Ctrl(id)) c->set_enabled(!type.empty());
  Switch_Range("GRP_FROM_ID", "GRP_TO_ID", type);
  if (!type.empty())
    if (auto* to = Get_Control("GRP_TO_ID")) Valid_last_Id(*to, LOGIC_TRUE);
  if (O_Control* level = Ctrl("GRP_LEVEL_NO")) level->AsText(std::to_string(type.empty() ? 0 : Format_Levels(type)));
}

T_Analysis_Criteria TQ_GL_Balance_Analysis::Criteria() const {
  T_Analysis_Criteria c;
  T_Balances_Criteria& b = c.Base;
  b.Rep_Type = Rep_Type();
  b.From_Id = Text_Of("FROM_ID");
  b.To_Id = Text_Of("TO_ID");
  b.Level_No = static_cast<int>(Str2Num(Text_Of("ID_LEVEL_NO")));
  b.From_Date = Text_Of("FROM_DATE");
  b.To_Date = Text_Of("TO_DATE");
  b.Include_Zero_Balances = Flag_Of("INCLUDE_ZERO_BALANCES");
  b.Posted_Only = Flag_Of("POSTED_ONLY");
  b.Show_Ref_No = Flag_Of("SHOW_REF_NO");
  b.Include_Curr_Balance = Flag_Of("INCLUDE_CURR_BALANCE");
  b.Selected_Codes = Selected_Codes();
  auto* self = const_cast<TQ_GL_Balance_Analysis*>(this);
  b.Extra_Where = self->Extra_Where();
  b.Object_Lines = self->Extra_Obj_SQL();
  b.Object_Values = self->Extra_Obj_Values();
  c.Anl_Type = Combo_Dict(Ctrl("GRP_TYPE"));
  if (!c.Anl_Type.empty()) {
    c.Anl_From_Id = Text_Of("GRP_FROM_ID");
    c.Anl_To_Id = Text_Of("GRP_TO_ID");
    c.Anl_Level_No = static_cast<int>(Str2Num(Text_Of("GRP_LEVEL_NO")));
  }
  return c;
}

// ---------------------------------------------------------------------------------------------
// TR_GL_BALANCE_ANALYSIS

TR_GL_BALANCE_ANALYSIS::TR_GL_BALANCE_ANALYSIS(platform::Component* owner) : O_ROForm(owner) {
  Form_Prop()->Id("R_GL_BALANCE_ANALYSIS");
  O_CustomReport& report = Get_Report();
  Fed_Report(report, 1152, [this](T_Logic& go_on) { Init_Report(go_on); });
  O_PageHeader& header = Report_Header(report, 150);
  const T_Balances_Criteria& b = f_criteria.Base;
  Header_Item(header, "REPORTTITLE", 150, 5, 400, "", "", [this](T_Language) { return Get_Control_astext("REPORTTITLE_EDIT"); });
  Header_Item(header, "FROM_ID", 20, 45, 300, "من رقم", "From ID", [&b](T_Language) { return b.From_Id; });
  Header_Item(header, "TO_ID", 340, 45, 300, "إلى رقم", "To ID", [&b](T_Language) { return b.To_Id; });
  Header_Item(header, "FROM_ID_NAME", 20, 65, 300, "", "", [this, &b](T_Language l) {
    return f_names.Name(session_id(), b.Rep_Type, b.From_Id, l);
  });
  Header_Item(header, "TO_ID_NAME", 340, 65, 300, "", "", [this, &b](T_Language l) {
    return f_names.Name(session_id(), b.Rep_Type, b.To_Id, l);
  });
  Header_Item(header, "FROM_DATE", 20, 85, 300, "من تاريخ", "From Date", [&b](T_Language) { return b.From_Date; });
  Header_Item(header, "TO_DATE", 340, 85, 300, "حتى تاريخ", "To Date", [&b](T_Language) { return b.To_Date; });
  Header_Item(header, "TRIAL_BAL_STATUS", 20, 105, 300, "تمت الطباعـة", "Printed ",
              [&b](T_Language l) { return Posting_Text(b.Posted_Only, l); });
  Header_Item(header, "GRP_TYPE_TITLE", 340, 105, 300, "مجمع على", "Group By", [this](T_Language l) {
    return f_criteria.Anl_Type.empty() ? std::string() : Combo_Caption(Get_Control_Of("GRP_TYPE"), l);
  });
  Header_Item(header, "GRP_FROM_ID", 660, 105, 250, "من رقم", "From ID", [this](T_Language) { return f_criteria.Anl_From_Id; });
  Header_Item(header, "GRP_TO_ID", 660, 125, 250, "إلى رقم", "To ID", [this](T_Language) { return f_criteria.Anl_To_Id; });

  f_table = &Report_Table(report, 155);
  f_table->Header_Height_Value = 32;
  const std::string indent(10, ' ');
  Add_Balance_Columns(
      *f_table,
      [this]() -> const T_Balances_Row* {
        const T_Analysis_Row* r = Current();
        return r != nullptr && !r->Blank ? &r->Row : nullptr;
      },
      [this, indent](const T_Balances_Row& r, T_Language) {
        const T_Analysis_Row* row = Current();
        return row != nullptr && row->Sub ? indent + r.Id : r.Id;
      },
      [this, indent](const T_Balances_Row& r, T_Language l) {
        const T_Analysis_Row* row = Current();
        const std::string& name = l == T_Language::ARABIC ? r.AName : r.LName;
        return row != nullptr && row->Sub ? indent + name : name;
      });
  f_feed.Attach(*f_table, [this] { return static_cast<int>(f_rows.size()); }, [this](int row) {
    if (row < 0 || row >= static_cast<int>(f_rows.size())) return false;
    const T_Analysis_Row& r = f_rows[static_cast<std::size_t>(row)];
    if (r.Blank) {
      f_table->Print_Empty_Row();
      return false;
    }
    // The analysis rows show a code's parts: the code's own row carries them into the totals.
    f_table->row_add2total = r.Sub ? LOGIC_FALSE : LOGIC_TRUE;
    return r.Row.Printed;
  });
  f_table->Row_Code = [this] {
    const T_Analysis_Row* r = Current();
    return r != nullptr ? r->Row.Id : std::string();
  };
}

TR_GL_BALANCE_ANALYSIS::~TR_GL_BALANCE_ANALYSIS() = default;

const T_Analysis_Row* TR_GL_BALANCE_ANALYSIS::Current() const {
  const int row = f_feed.Row();
  return row >= 0 && row < static_cast<int>(f_rows.size()) ? &f_rows[static_cast<std::size_t>(row)] : nullptr;
}

void TR_GL_BALANCE_ANALYSIS::Init_Report(T_Logic& go_on) {
  if (auto* q = dynamic_cast<TQ_GL_Balance_Analysis*>(RQForm())) f_criteria = q->Criteria();
  f_error = Adjust_Analysis_Criteria(session_id(), f_criteria);
  f_rows.clear();
  f_names.Clear();
  if (f_error == 0) f_error = Analysis_Rows(session_id(), f_criteria, f_rows);
  f_feed.Restart();
  if (f_error != 0) {
    // A balance that could not be read is never printed as a zero: the report stops with the message.
    f_rows.clear();
    Show_Error(Language(), f_error);
    go_on = LOGIC_FALSE;
    return;
  }
  const T_Balances_Criteria& b = f_criteria.Base;
  const auto show = [this](const char* id, bool on) { Show_Rep_Item(*f_table, id, on); };
  show("GL_AC_REF_NO", b.Show_Ref_No && b.Rep_Type == "ACC");
  const bool curr = b.Include_Curr_Balance;
  for (const char* id : {"OPEN_CURR", "TRANS_CURR", "CLOSE_CURR"}) show(id, curr);
  for (const char* id : {"OPEN_DEBIT", "OPEN_CREDIT", "CLOSE_DEBIT", "CLOSE_CREDIT"}) show(id, !curr);
  if (O_Rep_Column* c = f_table->Column("ID_COL")) c->F_Dict_Id = b.Rep_Type;
  f_table->Sort_Columns();
  Fit_Report_Width(*f_table, 1152);
}

// ---------------------------------------------------------------------------------------------
// TQ_Order_Form

TQ_Order_Form::TQ_Order_Form(platform::Component* owner) : TQ_Dimension_Form(owner) {}

int TQ_Order_Form::Add_Order_Lists(int top) {
  const auto list = [this, top](const char* id, const char* ac, const char* lc, int left) {
    auto* l = new O_ListBox(this);
    l->set_name(id);
    l->ID(id);
    l->set_parent(this);
    l->Caption().Assign(ac, lc);
    l->caption_align(t_caption_align::caTop);
    l->Edit_Width(kForm_Width / 2 - 2 * kDecl_Margin);
    l->set_bounds(left, top, kForm_Width / 2 - 2 * kDecl_Margin, 110);
    return l;
  };
  f_obj_list = list("OBJ_LIST", "صندوق العناصر", "Object Box", kDecl_Margin);
  f_order_list = list("ORDER_LIST", "صندوق الترتيب", "Order Box", kForm_Width / 2 + kDecl_Margin);
  const std::pair<const char*, void (TQ_Order_Form::*)()> buttons[] = {
      {"Sel_Btn", &TQ_Order_Form::Sel_BtnClick},       {"Sel_All_Btn", &TQ_Order_Form::Sel_All_BtnClick},
      {"Un_Sel_Btn", &TQ_Order_Form::Un_Sel_BtnClick}, {"Un_Sel_All_Btn", &TQ_Order_Form::Un_Sel_All_BtnClick},
      {"Up_Btn", &TQ_Order_Form::Up_BtnClick},         {"Down_Btn", &TQ_Order_Form::Down_BtnClick}};
  for (const auto& [id, handler] : buttons)
    if (auto* b = dynamic_cast<o_button*>(find_component(id)))
      b->on_click = [this, handler = handler](platform::Component&) { (this->*handler)(); };
  return 120;
}

void TQ_Order_Form::Fill_Obj_List() {
  f_obj_list->Clear_list();
  f_order_list->Clear_list();
  for (const std::string& id : kDimensions) Add_Dict_To_List(id, *f_obj_list, 0);
  load_distr_dicts(session_id(), "GL");
  Fill_List_With_Module_Dicts(*f_obj_list);
}

void TQ_Order_Form::Sel_BtnClick() {
  if (f_order_list->Items_Count() >= 5) return;
  const int i = f_obj_list->Selected_Item();
  if (i < 0) return;
  // The analysed dimension groups nothing: the selection moves on instead.
  if (Upper_Text(Trim_Text(f_obj_list->Get_Buffer_Item(i))) == Rep_Type()) {
    f_obj_list->Selected_Item(i + 1 < f_obj_list->Items_Count() ? i + 1 : 0);
    return;
  }
  Copy_List_Item(i, *f_obj_list, *f_order_list);
  Order_Changed();
}

void TQ_Order_Form::Sel_All_BtnClick() {
  // Every dimension but the analysed one, the order box's five at most.
  f_order_list->Clear_list();
  for (int i = 0; i < f_obj_list->Items_Count() && f_order_list->Items_Count() < 5; ++i)
    if (Upper_Text(Trim_Text(f_obj_list->Get_Buffer_Item(i))) != Rep_Type()) Copy_List_Item(i, *f_obj_list, *f_order_list);
  Order_Changed();
}

void TQ_Order_Form::Un_Sel_BtnClick() {
  if (const int i = f_order_list->Selected_Item(); i >= 0) f_order_list->Delete_Item(i);
  Order_Changed();
}

void TQ_Order_Form::Un_Sel_All_BtnClick() {
  f_order_list->Clear_list();
  Order_Changed();
}

void TQ_Order_Form::Up_BtnClick() {
  const int i = f_order_list->Selected_Item();
  if (i <= 0) return;
  Shift_List_Item(*f_order_list, LOGIC_TRUE);
  f_order_list->Selected_Item(i - 1);
}

void TQ_Order_Form::Down_BtnClick() {
  const int i = f_order_list->Selected_Item();
  if (i < 0 || i + 1 >= f_order_list->Items_Count()) return;
  Shift_List_Item(*f_order_list, LOGIC_FALSE);
  f_order_list->Selected_Item(i + 1);
}

T_Strings TQ_Order_Form::Order_Ids() const {
  T_Strings ids;
  for (int i = 0; i < f_order_list->Items_Count(); ++i)
    if (const std::string id = Upper_Text(Trim_Text(f_order_list->Get_Buffer_Item(i))); !id.empty()) ids.push_back(id);
  return ids;
}

// ---------------------------------------------------------------------------------------------
// TQ_GL_SUMMARY

namespace {

const T_Form_Decl& Summary_Decl() {
  static const T_Form_Decl decl{
      .Id = "Q_GL_SUMMARY",
      .ACaption = "تقرير الملخصات",
      .LCaption = "Summary Reports",
      .Width = kForm_Width,
      .Columns = 2,
      .Caption_Width = 150,
      .Ctrls = {
          {.Id = "REP_TYPE", .Kind = dkCombo, .ACaption = "على مستوى", .LCaption = "For"},
          {.Id = "LEVEL_NO", .Kind = dkNum, .ACaption = "رقم المستوى", .LCaption = "Level No", .Col = 1},
          {.Id = "FROM_ID", .Kind = dkCode, .Dict_Fld = "ACC", .ACaption = "من رقم", .LCaption = "From ID", .Row = 1},
          {.Id = "TO_ID", .Kind = dkCode, .Dict_Fld = "ACC", .ACaption = "إلى  رقم", .LCaption = "To ID", .Row = 2},
          {.Id = "POSTED_ONLY", .Kind = dkCheck, .ACaption = "الحـركة المرحلة فـقـــط",
           .LCaption = "Posted Transaction Only", .Row = 5},
          {.Id = "INCLUDE_CURR", .Kind = dkCheck, .ACaption = "يشمل العملة الأجنبية",
           .LCaption = "Include Foriegn Currency", .Row = 5, .Col = 1},
          {.Id = "INCLUDE_ZERO_BALANCES", .Kind = dkCheck,
           .ACaption = "يشمل حسابات رصيدها صفر ( إفتتاحي - حركة - ختامي )",
           .LCaption = "  Include Zero Balances (Open - Transaction - Close)", .Row = 6},
          {.Id = "BALANCE_DEBIT_CREDIT", .Kind = dkCheck, .ACaption = "الأرصدة مدين/دائن",
           .LCaption = "Balance Debit/Credit", .Row = 6, .Col = 1},
          {.Id = "JVR_GROUPED", .Kind = dkCheck, .ACaption = "مجمع على القيد", .LCaption = "Grouped By JVR", .Row = 7},
          {.Id = "INCLUDE_OPEN_BALANCE", .Kind = dkCheck, .ACaption = "يشمل الرصيد الإفتتاحي",
           .LCaption = "Include Open Balance", .Row = 7, .Col = 1},
          {.Id = "SELECTED_MODULE", .Kind = dkCombo, .ACaption = "قيود من برنامج", .LCaption = "JV From Module",
           .Row = 8},
          {.Id = "SHOW_REF_NO", .Kind = dkCheck, .ACaption = "إظهار رقم الحساب المرجعي",
           .LCaption = "Show Account Ref. No.", .Row = 8, .Col = 1},
          {.Id = "REP_TITLE", .ACaption = "عنوان التقرير", .LCaption = "Report Title", .Row = 9, .Span = 2},
          {.Id = "Sel_Btn", .Kind = dkButton, .ACaption = ">", .LCaption = ">", .Row = 10, .Caption_Width = 0},
          {.Id = "Sel_All_Btn", .Kind = dkButton, .ACaption = ">>", .LCaption = ">>", .Row = 10, .Col = 1,
           .Caption_Width = 0},
          {.Id = "Un_Sel_Btn", .Kind = dkButton, .ACaption = "X", .LCaption = "X", .Row = 11, .Caption_Width = 0},
          {.Id = "Un_Sel_All_Btn", .Kind = dkButton, .ACaption = "XX", .LCaption = "XX", .Row = 11, .Col = 1,
           .Caption_Width = 0},
          {.Id = "Up_Btn", .Kind = dkButton, .ACaption = "أعلى", .LCaption = "Up", .Row = 12, .Caption_Width = 0},
          {.Id = "Down_Btn", .Kind = dkButton, .ACaption = "أسفل", .LCaption = "Down", .Row = 12, .Col = 1,
           .Caption_Width = 0},
          {.Id = "Select_codes_btn", .Kind = dkButton, .ACaption = "إختيار أكواد", .LCaption = "Selected Codes",
           .Row = 13},
          {.Id = "Adv_Selection", .Kind = dkButton, .ACaption = "إضافات", .LCaption = "Advanced", .Row = 13,
           .Col = 1},
      }};
  return decl;
}


}  // namespace

TQ_GL_SUMMARY::TQ_GL_SUMMARY(platform::Component* owner) : TQ_Order_Form(owner) {
  auto* prop = new O_RQFrmProp(this);
  prop->Id("Q_GL_SUMMARY");
  prop->ROForm_Id("R_GL_SUMMARY");
  f_selectable = Selectable_Lines(true);
  prop->OnStartForm = [this](platform::Component*) {
    Fill_Dimensions("REP_TYPE", kDimensions, false);
    Fill_Obj_List();
    if (auto* modules = dynamic_cast<O_ComboBox*>(Ctrl("SELECTED_MODULE"))) {
      modules->Items_Count(0);
      for (const T_Module_Choice& m : kModule_Choices) modules->Add_Item(m.id, m.id, m.acaption, m.lcaption);
      modules->Selected_Item(0);
    }
    for (const char* id : {"FROM_ID", "TO_ID"})
      if (O_Control* c = Ctrl(id)) c->force_Load_From_Dict();
    First_And_Last("FROM_ID", "TO_ID");
    if (O_Control* c = Ctrl("LEVEL_NO")) c->AsText(std::to_string(Format_Levels("ACC")));
    for (const char* id : {"POSTED_ONLY", "INCLUDE_CURR", "INCLUDE_ZERO_BALANCES", "BALANCE_DEBIT_CREDIT", "JVR_GROUPED"})
      if (O_Control* c = Ctrl(id)) c->AsText("0");
    if (O_Control* c = Ctrl("INCLUDE_OPEN_BALANCE")) c->AsText("1");
    Open_Period_Dates(*this);
    if (O_Control* c = Ctrl("REP_TITLE"))
      c->AsText(Language() == T_Language::ARABIC ? "تقـــرير ملخص حـركة حسـاب أسـتاذ عـــام"
                                                 : "General Ledger Account Transaction Summary Report");
  };
  const T_Form_Layout layout = Build_Form_Decl(*this, Summary_Decl(), O_Custom_Bar::kHeight);
  Add_Date_Range(Date_Range_Decl());
  const int lists = Add_Order_Lists(layout.Client_Height);
  Add_Where_List(layout.Client_Height + lists);
  Add_Selected_Codes(kDecl_Margin, layout.Client_Height + lists + 80, kForm_Width - 2 * kDecl_Margin, 60);
  set_client_size(kForm_Width, layout.Client_Height + lists + 150);
  Register_Controls();
  Range_Checks("FROM_ID", "TO_ID", true);
  Bind_Dimension_Switch("LEVEL_NO", [](T_Language language, const std::string& a, const std::string& l) {
    return language == T_Language::ARABIC ? "كشف ملخص حركة " + a : l + " Trans. Summary Report";
  });
  // The title control of this form is REP_TITLE; the dimension drops out of the order box.
  if (auto* types = dynamic_cast<O_MedControl*>(Ctrl("REP_TYPE"))) {
    auto switched = types->OnChangeValue;
    types->OnChangeValue = [this, switched](O_Control& c) {
      if (switched) switched(c);
      if (O_Control* t = Ctrl("REP_TITLE"); t != nullptr) {
        const std::string a = Combo_Caption(Ctrl("REP_TYPE"), T_Language::ARABIC);
        const std::string l = Combo_Caption(Ctrl("REP_TYPE"), T_Language::LATIN);
        t->AsText(Language() == T_Language::ARABIC ? "كشف ملخص حركة " + a : l + " Trans. Summary Report");
      }
      Order_List()->Delete_Item_by_id(Rep_Type());
      Order_Changed();
    };
  }
  Bind_Level_Check("LEVEL_NO");
  if (auto* by_jvr = dynamic_cast<O_MedControl*>(Ctrl("JVR_GROUPED")))
    by_jvr->OnChangeValue = [this](O_Control& c) {
      if (Rep_Flag(&c))
        if (O_Control* open = Ctrl("INCLUDE_OPEN_BALANCE")) open->AsText("0");
    };
}

void TQ_GL_SUMMARY::Order_Changed() {
  // Zero balances list the dictionary's codes, which carry no grouping value.
  const bool grouped = Order_List()->Items_Count() > 0;
  if (O_Control* zero = Ctrl("INCLUDE_ZERO_BALANCES")) {
    if (grouped) zero->AsText("0");
    zero->set_enabled(!grouped);
  }
}

T_Summary_Criteria TQ_GL_SUMMARY::Criteria() const {
  T_Summary_Criteria c;
  c.Rep_Type = Rep_Type();
  c.From_Id = Text_Of("FROM_ID");
  c.To_Id = Text_Of("TO_ID");
  c.Selected_Codes = Selected_Codes();
  c.Level_No = static_cast<int>(Str2Num(Text_Of("LEVEL_NO")));
  c.From_Date = Text_Of("FROM_DATE");
  c.To_Date = Text_Of("TO_DATE");
  c.Posted_Only = Flag_Of("POSTED_ONLY");
  c.Include_Curr = Flag_Of("INCLUDE_CURR");
  c.Include_Zero_Balances = Flag_Of("INCLUDE_ZERO_BALANCES");
  c.Balance_Debit_Credit = Flag_Of("BALANCE_DEBIT_CREDIT");
  c.JVR_Grouped = Flag_Of("JVR_GROUPED");
  c.Include_Open_Balance = Flag_Of("INCLUDE_OPEN_BALANCE");
  c.Show_Ref_No = Flag_Of("SHOW_REF_NO");
  c.Module = Combo_Dict(Ctrl("SELECTED_MODULE"));
  c.Order_List = Order_Ids();
  auto* self = const_cast<TQ_GL_SUMMARY*>(this);
  c.Extra_Where = self->Extra_Where();
  c.Object_Lines = self->Extra_Obj_SQL();
  c.Object_Values = self->Extra_Obj_Values();
  return c;
}

// ---------------------------------------------------------------------------------------------
// TR_GL_Summary

TR_GL_Summary::TR_GL_Summary(platform::Component* owner) : O_ROForm(owner) {
  Form_Prop()->Id("R_GL_SUMMARY");
  Form_Prop()->Caption().Assign("تقــرير حـركة حســـاب", "ACCOUNT ACTIVITY LIST");
  O_CustomReport& report = Get_Report();
  Fed_Report(report, 1100, [this](T_Logic& go_on) { Init_Report(go_on); });
  O_PageHeader& header = Report_Header(report, 130);
  const T_Summary_Criteria& c = f_criteria;
  Header_Item(header, "REPORT_TITLE", 150, 5, 450, "", "", [this](T_Language) { return Get_Control_astext("REP_TITLE"); });
  f_from_item = Header_Item(header, "FROM_ID", 20, 45, 300, "من رقم", "From Id.", [&c](T_Language) { return c.From_Id; });
  Header_Item(header, "TO_ID", 340, 45, 300, "إلى رقم", "To Id.", [&c](T_Language) { return c.To_Id; });
  Header_Item(header, "FROM_DATE", 20, 65, 300, "من تاريخ", "From Date", [&c](T_Language) { return c.From_Date; });
  Header_Item(header, "TO_DATE", 340, 65, 300, "حتى تاريخ", "To Date", [&c](T_Language) { return c.To_Date; });
  Header_Item(header, "CONTAIN_WHAT", 20, 85, 400, "", "", [&c](T_Language l) {
    const bool arabic = l == T_Language::ARABIC;
    if (c.Posted_Only) return std::string(arabic ? "يشمل القيود المرحلـة فقـط" : "Include Posted JVR Only");
    return std::string(arabic ? "يشمل القيود المرحلة والغير مرحلة" : "Include Posted And Non-Posted Jvr");
  });
  Header_Item(header, "ORDER_IN_TITLE_EDIT", 20, 105, 700, "", "", [this, &c](T_Language l) {
    std::string text = Combo_Caption(Get_Control_Of("REP_TYPE"), l);
    if (c.JVR_Grouped) text += l == T_Language::ARABIC ? "/قيد اليومية" : "/JVR";
    auto* order = dynamic_cast<O_ListBox*>(Get_Control_Of("ORDER_LIST"));
    for (int i = 1; order != nullptr && i < order->Items_Count(); ++i)
      text += "/" + (l == T_Language::ARABIC ? order->Get_AItem(i) : order->Get_LItem(i));
    return text;
  });

  f_table = &Report_Table(report, 135);
  f_table->Header_Height_Value = 32;
  Add_Balance_Columns(
      *f_table,
      [this]() -> const T_Balances_Row* {
        T_Balances_Row& shown = f_shown;
        const T_Summary_Row* r = Current();
        if (r == nullptr) return nullptr;
        // The presentation of debit and credit: the sums of each side, or the balance on its side.
        shown = T_Balances_Row{};
        shown.Id = r->Id;
        shown.Ref_No = r->Ref_No;
        shown.AName = r->AName;
        shown.LName = r->LName;
        shown.Open = r->Open;
        shown.Trans = r->Trans;
        if (f_criteria.Balance_Debit_Credit) {
          const long double open = r->Open.Balance, close = r->Close_Balance();
          shown.Open.Debit = open > 0 ? open : 0;
          shown.Open.Credit = open < 0 ? -open : 0;
          // The closing cells are the opening's plus the movement's: the movement's sides make up the rest.
          shown.Trans.Debit = (close > 0 ? close : 0) - shown.Open.Debit;
          shown.Trans.Credit = (close < 0 ? -close : 0) - shown.Open.Credit;
        }
        return &shown;
      },
      [](const T_Balances_Row& r, T_Language) { return r.Id; },
      [](const T_Balances_Row& r, T_Language l) { return l == T_Language::ARABIC ? r.AName : r.LName; });
  for (const char* id : {"OPEN_DEBIT", "OPEN_CREDIT", "CLOSE_DEBIT", "CLOSE_CREDIT"})
    if (O_Rep_Column* col = f_table->Column(id)) col->Clear_On_Empty = LOGIC_TRUE;
  const std::pair<const char*, T_Balance_Column> clickable[] = {{"OPEN_BALANCE", T_Balance_Column::bcOpen},
                                                               {"TRANS_BALANCE", T_Balance_Column::bcTrans},
                                                               {"CLOSE_BALANCE", T_Balance_Column::bcClose}};
  for (const auto& [id, kind] : clickable)
    if (O_Rep_Column* column = f_table->Column(id))
      column->OnDouble_Click = [this, kind = kind](O_Element& cell) {
        if (cell.Element_Parent == T_Element_Parent::epColumnData) Drill_Down(cell, kind);
      };
  // GROUP_00 .. GROUP_05: the voucher (when grouped by voucher) and the grouping dimensions, outermost first.
  for (int g = 0; g < 6; ++g) {
    const std::string id = "GROUP_0" + std::to_string(g);
    O_Rep_Group* group = f_table->Add_Group(id);
    group->Group_Level = std::min(g, 4);
    group->Footer_Draw = LOGIC_TRUE;
    group->Left_Margin = 2;
    group->Hide_Item();
    f_feed.Key(*group, [this, g](int row) -> std::string {
      if (row < 0 || row >= static_cast<int>(f_rows.size())) return {};
      const T_Summary_Row& r = f_rows[static_cast<std::size_t>(row)];
      int k = g;
      if (f_criteria.JVR_Grouped) {
        if (g == 0) return r.Jvr_Type + ";" + r.Trans_No;
        --k;
      }
      // A group's key holds the outer groups' values too: an inner group starts again under a new outer one.
      std::string key;
      for (int i = 0; i <= k && i < static_cast<int>(r.Order_Values.size()); ++i) key += r.Order_Values[i] + "|";
      if (f_criteria.JVR_Grouped) key = r.Jvr_Type + ";" + r.Trans_No + "|" + key;
      return key;
    });
    group->Get_Data_Arab_Event = [this, g](O_Value& v) { v.AsText(Group_Text(g, f_feed.Row(), T_Language::ARABIC)); };
    group->Get_Data_Latin_Event = [this, g](O_Value& v) { v.AsText(Group_Text(g, f_feed.Row(), T_Language::LATIN)); };
  }
  f_feed.Attach(*f_table, [this] { return static_cast<int>(f_rows.size()); }, [this](int row) {
    return row >= 0 && row < static_cast<int>(f_rows.size()) && f_rows[static_cast<std::size_t>(row)].Printed;
  });
  f_table->Row_Code = [this] {
    const T_Summary_Row* r = Current();
    return r != nullptr ? r->Id : std::string();
  };
}

TR_GL_Summary::~TR_GL_Summary() = default;

const T_Summary_Row* TR_GL_Summary::Current() const {
  const int row = f_feed.Row();
  return row >= 0 && row < static_cast<int>(f_rows.size()) ? &f_rows[static_cast<std::size_t>(row)] : nullptr;
}

std::string TR_GL_Summary::Group_Text(int group, int row, T_Language language) {
  if (row < 0 || row >= static_cast<int>(f_rows.size())) return {};
  const T_Summary_Row& r = f_rows[static_cast<std::size_t>(row)];
  const bool arabic = language == T_Language::ARABIC;
  int k = group;
  if (f_criteria.JVR_Grouped) {
    if (group == 0) {
      const auto it = f_vouchers.find(r.Jvr_Type + ";" + r.Trans_No);
      const T_Summary_Voucher v = it != f_vouchers.end() ? it->second : T_Summary_Voucher{};
      const std::string& date = v.Trans_Date;
      if (arabic)
        return "يومية رقم : " + r.Jvr_Type + "- قيد رقم : " + r.Trans_No + " - رقم المستند :" + v.Ref_No +
               " - تاريخ  : " + date + " - " + v.AName;
      return "JVR Type No : " + r.Jvr_Type + "- Trans No : " + r.Trans_No + "- Ref No : " + v.Ref_No +
             " - Date : " + date + " - " + v.LName;
    }
    --k;
  }
  if (k < 0 || k >= static_cast<int>(f_criteria.Order_List.size()) || k >= static_cast<int>(r.Order_Values.size()))
    return {};
  const std::string& dict_id = f_criteria.Order_List[static_cast<std::size_t>(k)];
  const std::string& value = r.Order_Values[static_cast<std::size_t>(k)];
  std::string item;
  auto* order = dynamic_cast<O_ListBox*>(Get_Control_Of("ORDER_LIST"));
  if (order != nullptr && k < order->Items_Count()) item = arabic ? order->Get_AItem(k) : order->Get_LItem(k);
  if (item.empty()) item = dict_id;
  if (dict_id == "CURR" && value.empty())
    return item + " : " + (arabic ? O_Main_Data().Curr_AName : O_Main_Data().Curr_LName);
  const std::string name = f_names.Name(session_id(), dict_id, value, language);
  return item + " : " + value + (name.empty() ? std::string() : "   " + name);
}

void TR_GL_Summary::Init_Report(T_Logic& go_on) {
  if (auto* q = dynamic_cast<TQ_GL_SUMMARY*>(RQForm())) f_criteria = q->Criteria();
  f_error = Adjust_Summary_Criteria(session_id(), f_criteria);
  f_rows.clear();
  f_names.Clear();
  if (f_error == 0) f_error = Summary_Rows(session_id(), f_criteria, f_rows, &f_vouchers);
  f_feed.Restart();
  if (f_error != 0) {
    f_rows.clear();
    Show_Error(Language(), f_error);
    go_on = LOGIC_FALSE;
    return;
  }
  const T_Summary_Criteria& c = f_criteria;
  const int groups = static_cast<int>(c.Order_List.size()) + (c.JVR_Grouped ? 1 : 0);
  for (int g = 0; g < 6; ++g) Show_Rep_Item(*f_table, "GROUP_0" + std::to_string(g), g < groups);
  const auto show = [this](const char* id, bool on) { Show_Rep_Item(*f_table, id, on); };
  for (const char* id : {"OPEN_BALANCE", "OPEN_CREDIT", "OPEN_DEBIT", "CLOSE_BALANCE", "CLOSE_DEBIT", "CLOSE_CREDIT"})
    show(id, c.Include_Open_Balance);
  if (c.Balance_Debit_Credit) {
    show("OPEN_BALANCE", false);
    show("CLOSE_BALANCE", false);
  }
  show("GL_AC_REF_NO", c.Show_Ref_No && c.Rep_Type == "ACC");
  // Amounts of several currencies do not add up across the report.
  f_table->Rep_Footer_Draw = c.Include_Curr ? LOGIC_FALSE : LOGIC_TRUE;
  if (O_Rep_Column* id = f_table->Column("ID_COL")) {
    if (O_Dict* dict = Report_Dict(session_id(), c.Rep_Type)) id->Caption.Assign(dict->Caption);
  }
  if (c.From_Id == c.To_Id && c.Selected_Codes.empty()) f_from_item->Caption.Assign("لرقم", "For Id.");
  else f_from_item->Caption.Assign("من رقم", "From Id.");
  f_table->Sort_Columns();
  Fit_Report_Width(*f_table, 1152);
}

void TR_GL_Summary::Drill_Down(const O_Element& cell, T_Balance_Column column) {
  O_CustomReport& r = Get_Report();
  if (r.Current_Page < 0 || r.Current_Page >= r.PageCount()) return;
  const O_Rep_Page& page = *r.Pages.Get_Item(r.Current_Page);
  const O_Rep_Column* id_column = f_table->Column("ID_COL");
  for (int i = 0; i < page.Element_Count(); ++i) {
    const O_Element* e = page.Get_Element(i);
    if (e->Parent_Item != id_column || e->ARect.top != cell.ARect.top ||
        e->Element_Parent != T_Element_Parent::epColumnData)
      continue;
    T_Balances_Criteria b;
    b.Rep_Type = f_criteria.Rep_Type;
    b.From_Date = f_criteria.From_Date;
    b.To_Date = f_criteria.To_Date;
    O_Flds record;
    T_Strings extra_where;
    Balances_Drill_Down_Record(session_id(), b, e->Arabic_Value.AsText(), column, Language(), record, &extra_where);
    Fire_RQForm_With_Values(session_id(), "Q_ACTIVITY", record, Language(), extra_where);
    return;
  }
}

// ---------------------------------------------------------------------------------------------
// TQ_GL_Data_Periods

namespace {

const T_Form_Decl& Data_Periods_Decl() {
  static const T_Form_Decl decl{
      .Id = "Q_GL_DATA_PERIODS",
      .ACaption = "الأرصــدة مقارن بالفترات",
      .LCaption = "Balances Monthly Report",
      .Width = kForm_Width,
      .Columns = 2,
      .Caption_Width = 150,
      .Ctrls = {
          {.Id = "REP_TYPE", .Kind = dkCombo, .ACaption = "على مستوى", .LCaption = "For"},
          {.Id = "LEVEL_NO", .Kind = dkNum, .ACaption = "المسـتوى المطــلوب", .LCaption = "Printed  Level ", .Col = 1},
          {.Id = "FROM_ID", .Kind = dkCode, .Dict_Fld = "ACC", .ACaption = "من رقم", .LCaption = "From ID", .Row = 1},
          {.Id = "TO_ID", .Kind = dkCode, .Dict_Fld = "ACC", .ACaption = "إلى  رقم", .LCaption = "To ID", .Row = 2},
          {.Id = "NO_OF_PERIODS", .Kind = dkNum, .ACaption = "عدد الفترات", .LCaption = "No. Of Periods", .Row = 3,
           .Col = 1},
          {.Id = "PERIODS_LENGTH", .Kind = dkNum, .ACaption = "مدة الفترة بالشهور", .LCaption = "Period Length in Months",
           .Row = 4},
          {.Id = "FROM_DATE", .Kind = dkDate, .ACaption = "من تاريخ ", .LCaption = "From Date", .Row = 5},
          {.Id = "TO_DATE", .Kind = dkDate, .ACaption = "إلى تاريخ ", .LCaption = "To Date", .Row = 5, .Col = 1},
          {.Id = "BALANCE_OR_TRANS", .Kind = dkCombo, .ACaption = "التقرير يشمل", .LCaption = "Report Of", .Row = 6},
          {.Id = "POSTED_ONLY", .Kind = dkCheck, .ACaption = "المرحل فقط", .LCaption = "  Posted Only", .Row = 6,
           .Col = 1},
          {.Id = "INCLUDE_OPEN_BALANCE", .Kind = dkCheck, .ACaption = "يشمل الرصيد الإفتتاحي",
           .LCaption = "Include Open Balance", .Row = 7},
          {.Id = "NO_UPPER_LEVEL", .Kind = dkCheck, .ACaption = "إلغاء المستوى الأعلى",
           .LCaption = "No Upper Level Group", .Row = 7, .Col = 1},
          {.Id = "REPORTTITLE_EDIT", .ACaption = "عنوان التقرير", .LCaption = "Report Title", .Row = 8, .Span = 2},
          {.Id = "Sel_Btn", .Kind = dkButton, .ACaption = ">", .LCaption = ">", .Row = 9, .Caption_Width = 0},
          {.Id = "Sel_All_Btn", .Kind = dkButton, .ACaption = ">>", .LCaption = ">>", .Row = 9, .Col = 1,
           .Caption_Width = 0},
          {.Id = "Un_Sel_Btn", .Kind = dkButton, .ACaption = "X", .LCaption = "X", .Row = 10, .Caption_Width = 0},
          {.Id = "Un_Sel_All_Btn", .Kind = dkButton, .ACaption = "XX", .LCaption = "XX", .Row = 10, .Col = 1,
           .Caption_Width = 0},
          {.Id = "Adv_Selection", .Kind = dkButton, .ACaption = "إضافات", .LCaption = "Advanced", .Row = 11},
      }};
  return decl;
}

}  // namespace

std::string Data_Period_Caption(std::string_view from_date, int months, int period) {
  const int len = std::max(1, months);
  const std::string start = Add_Months_To_Date(std::string(from_date), (period - 1) * len);
  std::string text = start.substr(0, 7);
  if (len > 1) text += "//" + Add_Months_To_Date(start, len - 1).substr(0, 7);
  return text;
}

TQ_GL_Data_Periods::TQ_GL_Data_Periods(platform::Component* owner) : TQ_Order_Form(owner) {
  auto* prop = new O_RQFrmProp(this);
  prop->Id("Q_GL_DATA_PERIODS");
  prop->ROForm_Id("R_GL_DATA_PERIODS");
  f_selectable = {"ACC;TRANS.GL_AC_ID", "CC;TRANS.CC_ID", "PRJ;TRANS.PRJ_ID", "ID;TRANS.ID_ID", "CURR;TRANS.CURR_ID",
                  "JVR_TYPE;TRANS.JVR_TYPE"};
  for (const std::string& id : get_distr_dict_ids("GL")) f_selectable.push_back(id + ";TRANS.DA_" + id);
  prop->OnStartForm = [this](platform::Component*) {
    Fill_Dimensions("REP_TYPE", {"ACC", "CC", "PRJ", "ID"}, false);
    Fill_Obj_List();
    if (auto* mode = dynamic_cast<O_ComboBox*>(Ctrl("BALANCE_OR_TRANS"))) {
      mode->Items_Count(0);
      mode->Add_Item("0", "0", "الحـركـة", "   Transaction ");
      mode->Add_Item("1", "1", "الأرصــدة", "    Balances");
      mode->Selected_Item(1);
    }
    for (const char* id : {"FROM_ID", "TO_ID"})
      if (O_Control* c = Ctrl(id)) c->force_Load_From_Dict();
    First_And_Last("FROM_ID", "TO_ID");
    if (O_Control* c = Ctrl("LEVEL_NO")) c->AsText(std::to_string(Format_Levels("ACC")));
    if (O_Control* c = Ctrl("NO_OF_PERIODS")) c->AsText("12");
    if (O_Control* c = Ctrl("PERIODS_LENGTH")) c->AsText("1");
    if (O_Control* c = Ctrl("POSTED_ONLY")) c->AsText("0");
    if (o_periods_basic* periods = get_session_periods(session_id(), "GL")) {
      std::string start;
      periods->Start_Date_Of_Period(std::max(1, periods->First_Open()), start);
      f_from_month->AsDate(start);
    }
    Compute_Dates();
    if (O_Control* c = Ctrl("REPORTTITLE_EDIT"))
      c->AsText(Language() == T_Language::ARABIC ? "الأرصدة / الحركة الشهرية للحسابات (مقارنة)"
                                                 : "Monthly Balance / Transaction (Comparison) ");
  };
  const T_Form_Layout layout = Build_Form_Decl(*this, Data_Periods_Decl(), O_Custom_Bar::kHeight);
  f_from_month = new O_Month_EDIT(this);
  f_from_month->set_name("FROM_MONTH");
  f_from_month->ID("FROM_MONTH");
  f_from_month->set_parent(this);
  f_from_month->Caption().Assign("من شهر", "From Month");
  f_from_month->Caption_Width(150);
  f_from_month->set_bounds(kDecl_Margin, O_Custom_Bar::kHeight + kDecl_Margin + 3 * 28, kForm_Width / 2 - 2 * kDecl_Margin, 24);
  const int lists = Add_Order_Lists(layout.Client_Height);
  Add_Where_List(layout.Client_Height + lists);
  set_client_size(kForm_Width, layout.Client_Height + lists + 80);
  Register_Controls();
  Range_Checks("FROM_ID", "TO_ID", true);
  Bind_Dimension_Switch("LEVEL_NO", [](T_Language language, const std::string& a, const std::string& l) {
    return language == T_Language::ARABIC ? "كشف أرصدة " + a : l + " Balances Report";
  });
  if (auto* level = dynamic_cast<O_MedControl*>(Ctrl("LEVEL_NO")))
    level->OnValidate = [this](O_Control& c, T_Logic& ok) {
      const long double n = Str2Num(c.AsText());
      if (n <= 0) ok = Execute_Error(-1215);
      else if (n > Format_Levels(Rep_Type())) ok = Execute_Error(GL_MSG_LEVEL_ABOVE_MAX);
    };
  if (auto* n = dynamic_cast<O_MedControl*>(Ctrl("NO_OF_PERIODS")))
    n->OnValidate = [this](O_Control& c, T_Logic& ok) {
      if (Str2Num(c.AsText()) > 12) {
        ok = Execute_Error(-1108);
        return;
      }
      Compute_Dates();
    };
  if (auto* len = dynamic_cast<O_MedControl*>(Ctrl("PERIODS_LENGTH")))
    len->OnValidate = [this](O_Control&, T_Logic&) { Compute_Dates(); };
  f_from_month->OnValidate = [this](O_Control&, T_Logic&) { Compute_Dates(); };
  f_from_month->OnChangeValue = [this](O_Control&) { Compute_Dates(); };
  for (const char* id : {"FROM_DATE", "TO_DATE"})
    if (O_Control* c = Ctrl(id)) c->set_enabled(false);
}

void TQ_GL_Data_Periods::Compute_Dates() {
  const std::string month = f_from_month->AsMonth();
  if (!Has_Nonzero_Digit(month)) return;
  std::string from, to_month, to;
  Monthly_Dates(month, static_cast<int>(Str2Num(Text_Of("NO_OF_PERIODS"))),
                static_cast<int>(Str2Num(Text_Of("PERIODS_LENGTH"))), from, to_month, to);
  if (O_Control* c = Ctrl("FROM_DATE")) c->AsText(from);
  if (O_Control* c = Ctrl("TO_DATE")) c->AsText(to);
}

T_Monthly_Criteria TQ_GL_Data_Periods::Criteria() const {
  T_Monthly_Criteria c;
  c.Rep_Type = Rep_Type();
  c.From_Id = Text_Of("FROM_ID");
  c.To_Id = Text_Of("TO_ID");
  c.Level_No = static_cast<int>(Str2Num(Text_Of("LEVEL_NO")));
  c.From_Date = Text_Of("FROM_DATE");
  c.To_Date = Text_Of("TO_DATE");
  c.No_Of_Periods = static_cast<int>(Str2Num(Text_Of("NO_OF_PERIODS")));
  c.Period_Len = std::max(1, static_cast<int>(Str2Num(Text_Of("PERIODS_LENGTH"))));
  if (auto* mode = dynamic_cast<O_ComboBox*>(Ctrl("BALANCE_OR_TRANS")); mode && mode->Selected_Item() >= 0)
    c.Balances = mode->Selected_Item() != 0;
  c.Posted_Only = Flag_Of("POSTED_ONLY");
  c.Include_Open_Balance = Flag_Of("INCLUDE_OPEN_BALANCE");
  // Every code with lines up to the to date prints, its periods zero or not.
  c.Include_Zero_Balance = true;
  c.No_Upper_Level = Flag_Of("NO_UPPER_LEVEL");
  c.Order_List = Order_Ids();
  auto* self = const_cast<TQ_GL_Data_Periods*>(this);
  c.Extra_Where = self->Extra_Where();
  c.Object_Lines = self->Extra_Obj_SQL();
  c.Object_Values = self->Extra_Obj_Values();
  return c;
}

// ---------------------------------------------------------------------------------------------
// TR_GL_DATA_PERIODS

TR_GL_DATA_PERIODS::TR_GL_DATA_PERIODS(platform::Component* owner) : O_ROForm(owner) {
  Form_Prop()->Id("R_GL_DATA_PERIODS");
  Form_Prop()->Caption().Assign("أرصـدة الحسـابات  مقارنة", "Account Balances Summary");
  O_CustomReport& report = Get_Report();
  Fed_Report(report, 1700, [this](T_Logic& go_on) { Init_Report(go_on); });
  O_PageHeader& header = Report_Header(report, 110);
  const T_Monthly_Criteria& c = f_criteria;
  Header_Item(header, "REP_TITLE", 150, 5, 450, "", "", [this](T_Language) { return Get_Control_astext("REPORTTITLE_EDIT"); });
  Header_Item(header, "FROM_ACC", 20, 45, 300, "من رقم", "From ID", [&c](T_Language) { return c.From_Id; });
  Header_Item(header, "TO_ACC", 340, 45, 300, "إلى رقم", "To ID", [&c](T_Language) { return c.To_Id; });
  Header_Item(header, "FROM_DATE", 20, 65, 300, "من تاريخ", "From Date", [&c](T_Language) { return c.From_Date; });
  Header_Item(header, "TO_DATE", 340, 65, 300, "حتى تاريخ", "To Date", [&c](T_Language) { return c.To_Date; });
  Header_Item(header, "FLAG", 20, 85, 300, "", "", [&c](T_Language l) {
    const bool arabic = l == T_Language::ARABIC;
    if (!c.Balances) return std::string(arabic ? "التقرير يشمل الحركة " : "Print Transaction");
    return std::string(arabic ? "التقرير يشمل الأرصدة " : "Print Balances");
  });
  f_table = &Report_Table(report, 115);
  T_Fed_Table& t = *f_table;
  const auto row = [this]() { return Current(); };
  Rep_Text<O_Rep_ID_Column>(t, "ACC_ID", "الرقم", "Id Code", 1, 110, [row](T_Language) {
    const T_Monthly_Row* r = row();
    return r != nullptr ? r->Id : std::string();
  });
  Rep_Text<O_Rep_Text_Column>(t, "ACCOUNT_NAME", "الأسم", " Name", 2, 170, [row](T_Language l) {
    const T_Monthly_Row* r = row();
    if (r == nullptr) return std::string();
    return l == T_Language::ARABIC ? r->AName : r->LName;
  });
  Rep_Amount(t, "OPEN_BALANCE_COL", "الرصيد الإفتتاحي", "Open Balance", 3, true, [row]() -> long double {
    const T_Monthly_Row* r = row();
    return r != nullptr ? r->Open_Balance : 0;
  })->Negative_Format = T_Negative_Num_Format::nfSigned;
  for (int i = 1; i <= 12; ++i) {
    const std::string id = "PERIOD_" + std::to_string(i);
    Rep_Amount(t, id.c_str(), "", "", 3 + i, true, [row, i]() -> long double {
      const T_Monthly_Row* r = row();
      return r != nullptr ? r->Slots[static_cast<std::size_t>(i - 1)] : 0;
    })->Negative_Format = T_Negative_Num_Format::nfSigned;
  }
  Rep_Amount(t, "TOTAL", "الإجمالي", "Total", 16, true, [row]() -> long double {
    const T_Monthly_Row* r = row();
    return r != nullptr ? r->Total() : 0;
  })->Negative_Format = T_Negative_Num_Format::nfSigned;
  // The grouping dimensions (GROUP_00 .. GROUP_05), then the parent code (ACC_GRP) innermost.
  for (int g = 0; g < 7; ++g) {
    const bool parent = g == 6;
    const std::string id = parent ? "ACC_GRP" : "GROUP_0" + std::to_string(g);
    O_Rep_Group* group = t.Add_Group(id);
    group->Group_Level = g;
    group->Footer_Draw = LOGIC_TRUE;
    group->Left_Margin = 2;
    group->Hide_Item();
    f_feed.Key(*group, [this, g, parent](int r) -> std::string {
      if (r < 0 || r >= static_cast<int>(f_rows.size())) return {};
      const T_Monthly_Row& m = f_rows[static_cast<std::size_t>(r)];
      std::string key;
      for (int i = 0; i < static_cast<int>(m.Order_Values.size()) && (parent || i <= g); ++i) key += m.Order_Values[i] + "|";
      return parent ? key + m.Father_Id : key;
    });
    const auto text = [this, g, parent](T_Language l) -> std::string {
      const T_Monthly_Row* m = Current();
      if (m == nullptr) return {};
      const bool arabic = l == T_Language::ARABIC;
      if (parent)
        return (arabic ? "رقـــم  : " : "Id :") + m->Father_Id + " " + (arabic ? m->Father_AName : m->Father_LName);
      if (g >= static_cast<int>(f_criteria.Order_List.size()) || g >= static_cast<int>(m->Order_Values.size())) return {};
      const std::string& dict_id = f_criteria.Order_List[static_cast<std::size_t>(g)];
      const std::string& value = m->Order_Values[static_cast<std::size_t>(g)];
      std::string item = dict_id;
      if (auto* order = dynamic_cast<O_ListBox*>(Get_Control_Of("ORDER_LIST")); order != nullptr && g < order->Items_Count())
        item = arabic ? order->Get_AItem(g) : order->Get_LItem(g);
      if (dict_id == "CURR" && value.empty())
        return item + " : " + (arabic ? O_Main_Data().Curr_AName : O_Main_Data().Curr_LName);
      const std::string name = f_names.Name(session_id(), dict_id, value, l);
      return item + " : " + value + (name.empty() ? std::string() : "   " + name);
    };
    group->Get_Data_Arab_Event = [text](O_Value& v) { v.AsText(text(T_Language::ARABIC)); };
    group->Get_Data_Latin_Event = [text](O_Value& v) { v.AsText(text(T_Language::LATIN)); };
  }
  f_feed.Attach(t, [this] { return static_cast<int>(f_rows.size()); }, [this](int r) {
    return r >= 0 && r < static_cast<int>(f_rows.size()) && f_rows[static_cast<std::size_t>(r)].Printed;
  });
  t.Row_Code = [this] {
    const T_Monthly_Row* r = Current();
    return r != nullptr ? r->Id : std::string();
  };
}

TR_GL_DATA_PERIODS::~TR_GL_DATA_PERIODS() = default;

const T_Monthly_Row* TR_GL_DATA_PERIODS::Current() const {
  const int row = f_feed.Row();
  return row >= 0 && row < static_cast<int>(f_rows.size()) ? &f_rows[static_cast<std::size_t>(row)] : nullptr;
}

void TR_GL_DATA_PERIODS::Init_Report(T_Logic& go_on) {
  if (auto* q = dynamic_cast<TQ_GL_Data_Periods*>(RQForm())) f_criteria = q->Criteria();
  f_rows.clear();
  f_names.Clear();
  f_error = Monthly_Rows(session_id(), f_criteria, f_rows);
  f_feed.Restart();
  if (f_error != 0) {
    f_rows.clear();
    Show_Error(Language(), f_error);
    go_on = LOGIC_FALSE;
    return;
  }
  const T_Monthly_Criteria& c = f_criteria;
  const int levels = [&] {
    O_Dict* dict = Report_Dict(session_id(), c.Rep_Type);
    return dict != nullptr ? std::max(1, dict->max_levels()) : 1;
  }();
  const int level = c.Level_No < 1 || c.Level_No > levels ? levels : c.Level_No;
  for (int g = 0; g < 6; ++g)
    Show_Rep_Item(*f_table, "GROUP_0" + std::to_string(g), g < static_cast<int>(c.Order_List.size()));
  Show_Rep_Item(*f_table, "ACC_GRP", level > 1 && !c.No_Upper_Level);
  Show_Rep_Item(*f_table, "OPEN_BALANCE_COL", c.Include_Open_Balance);
  Show_Rep_Item(*f_table, "TOTAL", !c.Balances);
  for (int i = 1; i <= 12; ++i) {
    const std::string id = "PERIOD_" + std::to_string(i);
    Show_Rep_Item(*f_table, id, i <= c.No_Of_Periods);
    if (O_Rep_Column* col = f_table->Column(id)) {
      const std::string caption = Data_Period_Caption(c.From_Date, c.Period_Len, i);
      col->Caption.Assign(caption, caption);
    }
  }
  if (O_Rep_Column* id = f_table->Column("ACC_ID")) {
    auto* types = dynamic_cast<O_ComboBox*>(Get_Control_Of("REP_TYPE"));
    if (types != nullptr && types->Selected_Item() >= 0) id->Caption.Assign(types->atext_caption(), types->ltext_caption());
  }
  f_table->Sort_Columns();
  Fit_Report_Width(*f_table, 1700);
}

// ---------------------------------------------------------------------------------------------
// TQ_Matrix_Form

namespace {

T_Form_Decl Matrix_Decl(std::string_view form_id) {
  return T_Form_Decl{
      .Id = form_id,
      .ACaption = "قائمــة الـدخـل للشـــركة",
      .LCaption = "Income Statement  Company Wise",
      .Width = kForm_Width,
      .Columns = 2,
      .Caption_Width = 150,
      .Ctrls = {
          {.Id = "REP_TYPE", .Kind = dkCombo, .ACaption = "على مستوى", .LCaption = "For"},
          {.Id = "LEVEL_NO", .Kind = dkNum, .ACaption = "رقم المستوى", .LCaption = "Level No", .Col = 1},
          {.Id = "FROM_ID", .Kind = dkCode, .Dict_Fld = "ACC", .ACaption = "من رقم", .LCaption = "From ID", .Row = 1},
          {.Id = "GROUP_LEVEL_NO", .Kind = dkNum, .ACaption = "رقم مستوى التجميع", .LCaption = "Group Level No",
           .Row = 1, .Col = 1},
          {.Id = "TO_ID", .Kind = dkCode, .Dict_Fld = "ACC", .ACaption = "إلى  رقم", .LCaption = "To ID", .Row = 2},
          {.Id = "OBJ_TYPE", .Kind = dkCombo, .ACaption = "العناصر", .LCaption = "For", .Row = 5},
          {.Id = "OBJ_LEVEL", .Kind = dkNum, .ACaption = "حتى مستوى", .LCaption = "Up To Level", .Row = 5, .Col = 1},
          {.Id = "BALANCE_OR_TRANS", .Kind = dkCombo, .ACaption = "التقرير يشمل", .LCaption = "Report Of", .Row = 6},
          {.Id = "POSTED_ONLY", .Kind = dkCheck, .ACaption = "المرحل فقط", .LCaption = "  Posted Only", .Row = 6,
           .Col = 1},
          {.Id = "INCLUDE_ZERO_DATA", .Kind = dkCheck, .ACaption = "يشمل البيانات الصفرية",
           .LCaption = "Include Zero Data", .Row = 7},
          {.Id = "SHOW_REF_NO", .Kind = dkCheck, .ACaption = "إظهار رقم الحساب المرجعي",
           .LCaption = "Show Account Ref. No.", .Row = 7, .Col = 1},
          {.Id = "REPORTTITLE_EDIT", .ACaption = "عنوان التقرير", .LCaption = "Report Title", .Row = 8, .Span = 2},
          {.Id = "LoadBtn", .Kind = dkButton, .ACaption = "&تحميل", .LCaption = "L&oad", .Row = 9, .Caption_Width = 0},
          {.Id = "Adv_Selection", .Kind = dkButton, .ACaption = "إضافات", .LCaption = "Advanced", .Row = 9, .Col = 1},
          {.Id = "Sel_Btn", .Kind = dkButton, .ACaption = ">", .LCaption = ">", .Row = 10, .Caption_Width = 0},
          {.Id = "Sel_All_Btn", .Kind = dkButton, .ACaption = ">>", .LCaption = ">>", .Row = 10, .Col = 1,
           .Caption_Width = 0},
          {.Id = "Un_Sel_Btn", .Kind = dkButton, .ACaption = "X", .LCaption = "X", .Row = 11, .Caption_Width = 0},
          {.Id = "Un_Sel_All_Btn", .Kind = dkButton, .ACaption = "XX", .LCaption = "XX", .Row = 11, .Col = 1,
           .Caption_Width = 0},
          {.Id = "Up_Btn", .Kind = dkButton, .ACaption = "أعلى", .LCaption = "Up", .Row = 12, .Caption_Width = 0},
          {.Id = "Down_Btn", .Kind = dkButton, .ACaption = "أسفل", .LCaption = "Down", .Row = 12, .Col = 1,
           .Caption_Width = 0},
      }};
}


}  // namespace

TQ_Matrix_Form::TQ_Matrix_Form(platform::Component* owner, std::string_view form_id, std::string_view report_id,
                               const T_Strings& row_dicts, const T_Strings& obj_dicts, int max_objects)
    : TQ_Dimension_Form(owner), f_max_objects(max_objects) {
  auto* prop = new O_RQFrmProp(this);
  prop->Id(form_id);
  prop->ROForm_Id(report_id);
  f_selectable = Selectable_Lines(false);
  prop->OnStartForm = [this, row_dicts, obj_dicts](platform::Component*) {
    Fill_Dimensions("REP_TYPE", row_dicts, false);
    Fill_Dimensions("OBJ_TYPE", obj_dicts, false);
    if (auto* mode = dynamic_cast<O_ComboBox*>(Ctrl("BALANCE_OR_TRANS"))) {
      mode->Items_Count(0);
      mode->Add_Item("0", "0", "الحـركـة", "   Transaction ");
      mode->Add_Item("1", "1", "الأرصــدة", "    Balances");
      mode->Selected_Item(0);
    }
    for (const char* id : {"FROM_ID", "TO_ID"})
      if (O_Control* c = Ctrl(id)) c->force_Load_From_Dict();
    First_And_Last("FROM_ID", "TO_ID");
    if (O_Control* c = Ctrl("LEVEL_NO")) c->AsText(std::to_string(Format_Levels(Rep_Type())));
    if (O_Control* c = Ctrl("GROUP_LEVEL_NO")) c->AsText("1");
    if (O_Control* c = Ctrl("OBJ_LEVEL")) c->AsText(std::to_string(Format_Levels(Obj_Type())));
    for (const char* id : {"POSTED_ONLY", "INCLUDE_ZERO_DATA"})
      if (O_Control* c = Ctrl(id)) c->AsText("0");
    Open_Period_Dates(*this);
    if (O_Control* c = Ctrl("REPORTTITLE_EDIT"))
      c->AsText(Language() == T_Language::ARABIC ? "كشف تحليل أرصدة " + Combo_Caption(Ctrl("REP_TYPE"), T_Language::ARABIC)
                                                 : Combo_Caption(Ctrl("REP_TYPE"), T_Language::LATIN) +
                                                       " Balances Analysis Report");
    LoadBtnClick();
  };
  const T_Form_Layout layout = Build_Form_Decl(*this, Matrix_Decl(form_id), O_Custom_Bar::kHeight);
  Add_Date_Range(Date_Range_Decl());
  const auto list = [this, &layout](const char* id, const char* ac, const char* lc, int left) {
    auto* l = new O_ListBox(this);
    l->set_name(id);
    l->ID(id);
    l->set_parent(this);
    l->Caption().Assign(ac, lc);
    l->caption_align(t_caption_align::caTop);
    l->Edit_Width(kForm_Width / 2 - 2 * kDecl_Margin);
    l->set_bounds(left, layout.Client_Height, kForm_Width / 2 - 2 * kDecl_Margin, 140);
    return l;
  };
  f_obj_list = list("OBJ_LIST", "العناصر", "Objects", kDecl_Margin);
  f_selected = list("SELECTED_LIST", "العناصر المختارة", "Selected Objects", kForm_Width / 2 + kDecl_Margin);
  Add_Where_List(layout.Client_Height + 150);
  set_client_size(kForm_Width, layout.Client_Height + 230);
  Register_Controls();
  Range_Checks("FROM_ID", "TO_ID", true);
  const std::pair<const char*, void (TQ_Matrix_Form::*)()> buttons[] = {
      {"LoadBtn", &TQ_Matrix_Form::LoadBtnClick},       {"Sel_Btn", &TQ_Matrix_Form::Sel_BtnClick},
      {"Sel_All_Btn", &TQ_Matrix_Form::Sel_All_BtnClick}, {"Un_Sel_Btn", &TQ_Matrix_Form::Un_Sel_BtnClick},
      {"Un_Sel_All_Btn", &TQ_Matrix_Form::Un_Sel_All_BtnClick}, {"Up_Btn", &TQ_Matrix_Form::Up_BtnClick},
      {"Down_Btn", &TQ_Matrix_Form::Down_BtnClick}};
  for (const auto& [id, handler] : buttons)
    if (auto* b = dynamic_cast<o_button*>(find_component(id)))
      b->on_click = [this, handler = handler](platform::Component&) { (this->*handler)(); };
  Bind_Dimension_Switch("LEVEL_NO", [](T_Language language, const std::string& a, const std::string& l) {
    return language == T_Language::ARABIC ? "كشف تحليل أرصدة " + a : l + " Balances Analysis Report";
  });
  Bind_Level_Check("LEVEL_NO");
  if (auto* obj = dynamic_cast<O_MedControl*>(Ctrl("OBJ_TYPE")))
    obj->OnChangeValue = [this](O_Control&) {
      f_obj_list->Clear_list();
      f_selected->Clear_list();
      if (O_Control* c = Ctrl("OBJ_LEVEL")) c->AsText(std::to_string(Format_Levels(Obj_Type())));
    };
}

std::string TQ_Matrix_Form::Obj_Type() const {
  const std::string id = Combo_Dict(Ctrl("OBJ_TYPE"));
  return id.empty() ? "CC" : id;
}

void TQ_Matrix_Form::LoadBtnClick() {
  f_obj_list->Clear_list();
  f_selected->Clear_list();
  std::vector<T_Listed_Code> codes;
  if (Listed_Codes(session_id(), Obj_Type(), static_cast<int>(Str2Num(Text_Of("OBJ_LEVEL"))), codes) != 0) return;
  for (const T_Listed_Code& c : codes) f_obj_list->Add_Item(c.AName, c.LName, c.Code, c.Code);
  f_obj_list->Refresh_Lists();
}

void TQ_Matrix_Form::Sel_BtnClick() {
  if (f_selected->Items_Count() >= f_max_objects) return;
  if (const int i = f_obj_list->Selected_Item(); i >= 0) Copy_List_Item(i, *f_obj_list, *f_selected);
}

void TQ_Matrix_Form::Sel_All_BtnClick() {
  f_selected->Clear_list();
  for (int i = 0; i < f_obj_list->Items_Count() && f_selected->Items_Count() < f_max_objects; ++i)
    Copy_List_Item(i, *f_obj_list, *f_selected);
}

void TQ_Matrix_Form::Un_Sel_BtnClick() {
  if (const int i = f_selected->Selected_Item(); i >= 0) f_selected->Delete_Item(i);
}

void TQ_Matrix_Form::Un_Sel_All_BtnClick() { f_selected->Clear_list(); }

void TQ_Matrix_Form::Up_BtnClick() {
  const int i = f_selected->Selected_Item();
  if (i <= 0) return;
  Shift_List_Item(*f_selected, LOGIC_TRUE);
  f_selected->Selected_Item(i - 1);
}

void TQ_Matrix_Form::Down_BtnClick() {
  const int i = f_selected->Selected_Item();
  if (i < 0 || i + 1 >= f_selected->Items_Count()) return;
  Shift_List_Item(*f_selected, LOGIC_FALSE);
  f_selected->Selected_Item(i + 1);
}

T_Matrix_Criteria TQ_Matrix_Form::Criteria() const {
  T_Matrix_Criteria c;
  c.Rep_Type = Rep_Type();
  c.From_Id = Text_Of("FROM_ID");
  c.To_Id = Text_Of("TO_ID");
  c.Level_No = static_cast<int>(Str2Num(Text_Of("LEVEL_NO")));
  c.Group_Level_No = static_cast<int>(Str2Num(Text_Of("GROUP_LEVEL_NO")));
  c.Obj_Type = Obj_Type();
  for (int i = 0; i < f_selected->Items_Count(); ++i) c.Objects.push_back(Trim_Text(f_selected->Get_Buffer_Item(i)));
  c.From_Date = Text_Of("FROM_DATE");
  c.To_Date = Text_Of("TO_DATE");
  if (auto* mode = dynamic_cast<O_ComboBox*>(Ctrl("BALANCE_OR_TRANS")); mode && mode->Selected_Item() >= 0)
    c.Balances = mode->Selected_Item() == 1;
  c.Posted_Only = Flag_Of("POSTED_ONLY");
  c.Include_Zero_Data = Flag_Of("INCLUDE_ZERO_DATA");
  c.Show_Ref_No = Flag_Of("SHOW_REF_NO");
  auto* self = const_cast<TQ_Matrix_Form*>(this);
  c.Extra_Where = self->Extra_Where();
  c.Object_Lines = self->Extra_Obj_SQL();
  c.Object_Values = self->Extra_Obj_Values();
  return c;
}

TQ_GL_Analysis::TQ_GL_Analysis(platform::Component* owner)
    : TQ_Matrix_Form(owner, "Q_GL_ANALYSIS", "R_GL_ANALYSIS", {"ACC", "ID", "CC", "PRJ", "CURR", "DOC", "JVR_TYPE"},
                     {"CC", "PRJ", "ID", "DOC", "JVR_TYPE", "ACC", "CURR"}, 30) {}

TQ_GL_Code_Analysis::TQ_GL_Code_Analysis(platform::Component* owner)
    : TQ_Matrix_Form(owner, "Q_GL_CODE_ANALYSIS", "R_GL_CODE_ANALYSIS", {"ACC", "CC", "PRJ", "ID", "JVR_TYPE"},
                     {"CC", "PRJ", "ID", "JVR_TYPE", "ACC"}, 10) {}

// ---------------------------------------------------------------------------------------------
// TR_Matrix_Report

TR_Matrix_Report::TR_Matrix_Report(platform::Component* owner, std::string_view report_id, bool made_columns)
    : O_ROForm(owner), f_made_columns(made_columns) {
  Form_Prop()->Id(report_id);
  Form_Prop()->Caption().Assign("قائمة الدخـل للشــركة", "Company Income Statement");
  O_CustomReport& report = Get_Report();
  Fed_Report(report, 1152, [this](T_Logic& go_on) { Init_Report(go_on); });
  O_PageHeader& header = Report_Header(report, 110);
  const T_Matrix_Criteria& c = f_criteria;
  Header_Item(header, "REPORT_TITLE", 150, 5, 450, "", "", [this](T_Language) { return Get_Control_astext("REPORTTITLE_EDIT"); });
  Header_Item(header, "FROM_DATE", 20, 45, 300, "فى الفتـرة مـن ", "From Date", [&c](T_Language) { return c.From_Date; });
  Header_Item(header, "TO_DATE", 340, 45, 300, "وحتــــى", "To Date", [&c](T_Language) { return c.To_Date; });
  Header_Item(header, "INCLUDE_OPTION", 20, 65, 500, "يشمل الحركة الغيرمرحـلة :", "Include Non Posted trans. :",
              [&c](T_Language l) {
                const bool arabic = l == T_Language::ARABIC;
                if (c.Posted_Only) return std::string(arabic ? "لايشمـل الحـركة غير المرحــلة" : "Not Include Non Posted Transaction");
                return std::string(arabic ? "يشمــل الحـركة غيـر المــرحلــة" : "Include Non Posted Transaction");
              });
  Header_Item(header, "FLAG", 20, 85, 300, "", "", [&c](T_Language l) {
    const bool arabic = l == T_Language::ARABIC;
    if (c.Balances) return std::string(arabic ? "التقرير يشمل الأرصدة " : "Print Balances");
    return std::string(arabic ? "التقرير يشمل الحركة " : "Print Transaction");
  });
  f_table = &Report_Table(report, 115);
  T_Fed_Table& t = *f_table;
  Rep_Text<O_Rep_ID_Column>(t, "CODE_ID", "الرقم", "Id Code", 1, 110, [this](T_Language) {
    const T_Matrix_Row* r = Current();
    return r != nullptr ? r->Id : std::string();
  });
  Rep_Text<O_Rep_ID_Column>(t, "GL_AC_REF_NO", "رقم الحساب المرجعي", "Account Ref. No.", 2, 80, [this](T_Language) {
    const T_Matrix_Row* r = Current();
    return r != nullptr ? r->Ref_No : std::string();
  })->Hide_Item();
  auto* name = Rep_Text<O_Rep_Text_Column>(t, "CODE_NAME", "الإسم", "Name", 3, 170, [this](T_Language l) {
    const T_Matrix_Row* r = Current();
    if (r == nullptr) return std::string();
    return l == T_Language::ARABIC ? r->AName : r->LName;
  });
  name->Rep_Footer_Arabic_Data_Event = [](O_Value& v) { v.AsText("الأجمـــالــى"); };
  name->Rep_Footer_Latin_Data_Event = [](O_Value& v) { v.AsText("Total "); };
  Rep_Amount(t, "TRANS_BALANCE", "رصيد الفترة", "Period Balance", 4, true, [this]() -> long double {
    const T_Matrix_Row* r = Current();
    return r != nullptr ? r->Total : 0;
  })->Negative_Format = T_Negative_Num_Format::nfSigned;
  if (!f_made_columns)
    for (int i = 0; i < 10; ++i)
      Rep_Amount(t, Object_Column_Id(i).c_str(), "", "", 10 + i, true, [this, i]() -> long double {
        const T_Matrix_Row* r = Current();
        return r != nullptr && i < static_cast<int>(r->Values.size()) ? r->Values[static_cast<std::size_t>(i)] : 0;
      })->Negative_Format = T_Negative_Num_Format::nfSigned;
  O_Rep_Group* group = t.Add_Group("GROUP_LEVEL_1");
  group->Group_Level = 0;
  group->Footer_Draw = LOGIC_TRUE;
  group->Hide_Item();
  f_feed.Key(*group, [this](int row) -> std::string {
    return row >= 0 && row < static_cast<int>(f_rows.size()) ? f_rows[static_cast<std::size_t>(row)].Group_Id : std::string();
  });
  group->Get_Data_Arab_Event = [this](O_Value& v) {
    const T_Matrix_Row* r = Current();
    v.AsText(r != nullptr ? "الحســـاب رقـــم " + r->Group_Id + "  " + r->Group_AName : std::string());
  };
  group->Get_Data_Latin_Event = [this](O_Value& v) {
    const T_Matrix_Row* r = Current();
    v.AsText(r != nullptr ? "Account Id. " + r->Group_Id + "  " + r->Group_LName : std::string());
  };
  f_feed.Attach(t, [this] { return static_cast<int>(f_rows.size()); }, [this](int row) {
    return row >= 0 && row < static_cast<int>(f_rows.size()) && f_rows[static_cast<std::size_t>(row)].Printed;
  });
  t.Row_Code = [this] {
    const T_Matrix_Row* r = Current();
    return r != nullptr ? r->Id : std::string();
  };
}

TR_Matrix_Report::~TR_Matrix_Report() = default;

std::string TR_Matrix_Report::Object_Column_Id(int i) const {
  if (!f_made_columns) return "OBJ_" + std::to_string(i + 1);
  std::string n = std::to_string(i + 1);
  return "OBJ_" + std::string(n.size() < 3 ? 3 - n.size() : 0, '0') + n;
}

const T_Matrix_Row* TR_Matrix_Report::Current() const {
  const int row = f_feed.Row();
  return row >= 0 && row < static_cast<int>(f_rows.size()) ? &f_rows[static_cast<std::size_t>(row)] : nullptr;
}

void TR_Matrix_Report::Init_Report(T_Logic& go_on) {
  auto* q = dynamic_cast<TQ_Matrix_Form*>(RQForm());
  if (q != nullptr) f_criteria = q->Criteria();
  f_rows.clear();
  f_error = Matrix_Rows(session_id(), f_criteria, f_rows);
  f_feed.Restart();
  if (f_error != 0) {
    f_rows.clear();
    Show_Error(Language(), f_error);
    go_on = LOGIC_FALSE;
    return;
  }
  const T_Matrix_Criteria& c = f_criteria;
  const int n = static_cast<int>(c.Objects.size());
  // The chosen objects' columns headed by their names: made as many as chosen, or the layout's ten.
  if (f_made_columns)
    for (int i = 0; i < n; ++i)
      if (f_table->Column(Object_Column_Id(i)) == nullptr)
        Rep_Amount(*f_table, Object_Column_Id(i).c_str(), "", "", 20 + i, true, [this, i]() -> long double {
          const T_Matrix_Row* r = Current();
          return r != nullptr && i < static_cast<int>(r->Values.size()) ? r->Values[static_cast<std::size_t>(i)] : 0;
        })->Negative_Format = T_Negative_Num_Format::nfSigned;
  for (int i = 0; i < f_table->Column_Count(); ++i) {
    O_Rep_Column* col = f_table->Get_Column(i);
    const std::string id = Upper_Text(col->Id());
    if (id.rfind("OBJ_", 0) != 0) continue;
    int k = -1;
    for (int j = 0; j < std::max(n, 10); ++j)
      if (Upper_Text(Object_Column_Id(j)) == id) k = j;
    const bool shown = k >= 0 && k < n;
    shown ? col->Show_Item() : col->Hide_Item();
    if (shown && q != nullptr && k < q->Selected_List()->Items_Count())
      col->Caption.Assign(q->Selected_List()->Get_AItem(k), q->Selected_List()->Get_LItem(k));
  }
  const int levels = [&] {
    O_Dict* dict = Report_Dict(session_id(), c.Rep_Type);
    return dict != nullptr ? std::max(1, dict->max_levels()) : 1;
  }();
  const int level = c.Level_No < 1 || c.Level_No > levels ? levels : c.Level_No;
  Show_Rep_Item(*f_table, "GROUP_LEVEL_1", c.Group_Level_No > 0 && c.Group_Level_No < level);
  Show_Rep_Item(*f_table, "GL_AC_REF_NO", c.Show_Ref_No && c.Rep_Type == "ACC");
  f_table->Sort_Columns();
  Fit_Report_Width(*f_table, std::max(1152, 350 + 90 * (n + 3)));
}

// ---------------------------------------------------------------------------------------------
// TQ_Budget_Form

namespace {

const char* Budget_Form_Id(T_Budget_Member m) {
  switch (m) {
    case T_Budget_Member::bmQuarter: return "Q_QUARTER_BUDGET";
    case T_Budget_Member::bmMonths: return "Q_MONTHES_BUDGET";
    case T_Budget_Member::bmOneMonth: return "Q_ONE_MONTH_BUDGET";
  }
  return "";
}

const char* Budget_Report_Id(T_Budget_Member m) {
  switch (m) {
    case T_Budget_Member::bmQuarter: return "R_QUARTER_BUDGET";
    case T_Budget_Member::bmMonths: return "R_MONTHES_BUDGET";
    case T_Budget_Member::bmOneMonth: return "R_ONE_MONTH_BUDGET";
  }
  return "";
}

T_Form_Decl Budget_Decl(T_Budget_Member m) {
  T_Form_Decl decl{
      .Id = Budget_Form_Id(m),
      .ACaption = "الموازنة التقديرية",
      .LCaption = "Budget Report",
      .Width = kForm_Width,
      .Columns = 2,
      .Caption_Width = 150,
      .Ctrls = {
          {.Id = "FROM_ID", .Kind = dkCode, .Dict_Fld = "ACC", .ACaption = "من حساب رقم", .LCaption = "From A/c ID"},
          {.Id = "TO_ID", .Kind = dkCode, .Dict_Fld = "ACC", .ACaption = "إلى حساب رقم", .LCaption = "To A/c ID", .Row = 1},
          {.Id = "LEVEL_NO", .Kind = dkNum, .ACaption = "المسـتوى المطــلوب", .LCaption = "Printed  Level ", .Row = 2},
          {.Id = "NO_UPPER_LEVEL", .Kind = dkCheck, .ACaption = "إلغاء المستوى الأعلى",
           .LCaption = "No Upper Level Group", .Row = 2, .Col = 1},
          {.Id = "Adv_Selection", .Kind = dkButton, .ACaption = "إضافات", .LCaption = "Advanced", .Row = 6},
      }};
  if (m == T_Budget_Member::bmMonths)
    decl.Ctrls.push_back({.Id = "YEAR_COMPARISON", .Kind = dkCheck, .ACaption = "مقارن مع إجمالى السنة",
                          .LCaption = "Compartive With Year Total", .Row = 5});
  if (m == T_Budget_Member::bmOneMonth)
    decl.Ctrls.push_back({.Id = "GROUP_BY_AC_GRP", .Kind = dkCheck, .ACaption = "مجمع على مجموعة الحساب",
                          .LCaption = "Group By A/c Group", .Row = 5});
  return decl;
}

}  // namespace

TQ_Budget_Form::TQ_Budget_Form(platform::Component* owner, T_Budget_Member member)
    : TQ_Dimension_Form(owner), f_member(member) {
  auto* prop = new O_RQFrmProp(this);
  prop->Id(Budget_Form_Id(member));
  prop->ROForm_Id(Budget_Report_Id(member));
  f_selectable = {"CC;TRANS.CC_ID", "PRJ;TRANS.PRJ_ID"};
  static std::map<T_Budget_Member, T_Form_Decl> decls;
  const T_Form_Decl& decl = decls.try_emplace(member, Budget_Decl(member)).first->second;
  const T_Form_Layout layout = Build_Form_Decl(*this, decl, O_Custom_Bar::kHeight);
  const auto combo = [this](O_Period_Items_Combo* c, const char* id, const char* ac, const char* lc, int row, int col) {
    c->set_name(id);
    c->ID(id);
    c->set_parent(this);
    c->Caption().Assign(ac, lc);
    c->Caption_Width(150);
    const int w = kForm_Width / 2 - 2 * kDecl_Margin;
    c->set_bounds(kDecl_Margin + col * (kForm_Width / 2), O_Custom_Bar::kHeight + kDecl_Margin + row * 28, w, 24);
    return c;
  };
  f_year = combo(new O_Year_Combo(this), "YEAR_ORDER", "السنة", "Year", 3, 0);
  switch (member) {
    case T_Budget_Member::bmQuarter:
      f_period = combo(new O_Quarter_Combo(this), "QUARTER_NO", "حتى الربع رقم", "Up To Quarter", 3, 1);
      break;
    case T_Budget_Member::bmMonths:
      f_period = combo(new O_Month_Combo(this), "MONTH_NO", "حتى شهر", "Up To Month", 3, 1);
      break;
    case T_Budget_Member::bmOneMonth:
      f_period = combo(new O_Month_Combo(this), "MONTH_NO", "عن شهر", "For Month", 3, 1);
      f_up_to = combo(new O_Month_Combo(this), "UP_TO_MONTH", "حتى شهر", "Up To Month", 4, 1);
      break;
  }
  Add_Where_List(layout.Client_Height + 10);
  set_client_size(kForm_Width, layout.Client_Height + 90);
  Register_Controls();
  Range_Checks("FROM_ID", "TO_ID", true);
  Bind_Level_Check("LEVEL_NO");
  prop->OnStartForm = [this](platform::Component*) {
    for (O_Period_Items_Combo* c : {f_year, f_period, f_up_to})
      if (c != nullptr) c->Fill_Items();
    if (f_period != nullptr) f_period->Selected_Item(0);
    if (f_up_to != nullptr) f_up_to->Selected_Item(0);
    for (const char* id : {"FROM_ID", "TO_ID"})
      if (O_Control* c = Ctrl(id)) c->force_Load_From_Dict();
    First_And_Last("FROM_ID", "TO_ID");
    if (O_Control* c = Ctrl("LEVEL_NO")) c->AsText(std::to_string(Format_Levels("ACC")));
  };
}

T_Budget_Criteria TQ_Budget_Form::Criteria() const {
  T_Budget_Criteria c;
  c.Member = f_member;
  c.From_Id = Text_Of("FROM_ID");
  c.To_Id = Text_Of("TO_ID");
  c.Level_No = static_cast<int>(Str2Num(Text_Of("LEVEL_NO")));
  c.No_Upper_Level = Flag_Of("NO_UPPER_LEVEL");
  const auto value = [](O_Period_Items_Combo* combo, int fallback) {
    if (combo == nullptr || combo->Selected_Item() < 0) return fallback;
    return static_cast<int>(Str2Num(combo->get_buffer_atext(combo->Selected_Item())));
  };
  c.Year_Order = value(f_year, 1);
  if (f_member == T_Budget_Member::bmQuarter) c.Quarter_No = value(f_period, 1);
  else c.Month_No = value(f_period, 1);
  c.Up_To_Month = value(f_up_to, 1);
  c.Extra_Where = const_cast<TQ_Budget_Form*>(this)->Extra_Where();
  return c;
}

// ---------------------------------------------------------------------------------------------
// TR_Budget_Report

TR_Budget_Report::TR_Budget_Report(platform::Component* owner, T_Budget_Member member)
    : O_ROForm(owner), f_member(member) {
  Form_Prop()->Id(Budget_Report_Id(member));
  Form_Prop()->Caption().Assign("أرصـدة الحسـابات  مقارنة", "Account Balances Summary");
  O_CustomReport& report = Get_Report();
  Fed_Report(report, member == T_Budget_Member::bmMonths ? 1700 : 1152,
             [this](T_Logic& go_on) { Init_Report(go_on); });
  O_PageHeader& header = Report_Header(report, 110);
  const T_Budget_Criteria& c = f_criteria;
  Header_Item(header, "REPORT_TITLE", 150, 5, 450, "", "", [this](T_Language l) {
    return l == T_Language::ARABIC ? Form_Prop()->Caption().AText() : Form_Prop()->Caption().LText();
  });
  Header_Item(header, "FROM_ID", 20, 45, 300, "من حساب رقم", "From A/c ID", [&c](T_Language) { return c.From_Id; });
  Header_Item(header, "TO_ID", 340, 45, 300, "إلى حساب رقم", "To A/c ID", [&c](T_Language) { return c.To_Id; });
  Header_Item(header, "YEAR_ORDER", 20, 65, 300, "السنة", "Year", [this](T_Language l) {
    return Combo_Caption(Get_Control_Of("YEAR_ORDER"), l);
  });
  Header_Item(header, "PERIOD_NO", 340, 65, 300, member == T_Budget_Member::bmQuarter ? "حتى الربع رقم" : "الشهر",
              member == T_Budget_Member::bmQuarter ? "Up To Quarter" : "Month", [this, member](T_Language l) {
                return Combo_Caption(Get_Control_Of(member == T_Budget_Member::bmQuarter ? "QUARTER_NO" : "MONTH_NO"), l);
              });
  f_table = &Report_Table(report, 115);
  T_Fed_Table& t = *f_table;
  Rep_Text<O_Rep_ID_Column>(t, "ACC_ID", "الرقم", "Id. Code", 1, 110, [this](T_Language) {
    const T_Budget_Row* r = Current();
    return r != nullptr ? r->Id : std::string();
  });
  Rep_Text<O_Rep_Text_Column>(t, "ACCOUNT_NAME", "الأسم", " Name", 2, 170, [this](T_Language l) {
    const T_Budget_Row* r = Current();
    if (r == nullptr) return std::string();
    return l == T_Language::ARABIC ? r->AName : r->LName;
  });
  const auto amount = [this, &t](const char* id, const char* a, const char* l, int order,
                                 std::function<long double(const T_Budget_Row&)> pick) {
    // Revenues and expenses side by side: the amounts keep their sign.
    Rep_Amount(t, id, a, l, order, true, [this, pick]() -> long double {
      const T_Budget_Row* r = Current();
      return r != nullptr ? pick(*r) : 0;
    })->Negative_Format = T_Negative_Num_Format::nfSigned;
  };
  switch (member) {
    case T_Budget_Member::bmQuarter: {
      const char* names[4][2] = {{"الربع الأول", "First Quarter "},
                                 {"الربع الثانى", "Second Quarter"},
                                 {"الربع الثالث", "Third Quarter"},
                                 {"الربع الرابع", "Fourth Quarter"}};
      for (int k = 0; k < 4; ++k)
        amount(("QUARTER_" + std::to_string(k + 1)).c_str(), names[k][0], names[k][1], 3 + k,
               [k](const T_Budget_Row& r) { return r.Slots[static_cast<std::size_t>(k)]; });
      amount("TOTAL", "الإجمالي", "Total", 7, [](const T_Budget_Row& r) { return r.Total; });
      amount("PERV_YEAR", "السنة السابقة", "Prev. Year", 8, [](const T_Budget_Row& r) { return r.Prev_Year; });
      amount("BUDGET", "الموازنة حتى تاريخه", "Budget Up To Date", 9, [](const T_Budget_Row& r) { return r.Budget; });
      Ratio_Column("RATIO", "نسبة المنفذ", "Ratio", 10, "TOTAL", "BUDGET", [](const T_Budget_Row& r) { return r.Total; },
                   [](const T_Budget_Row& r) { return r.Budget; });
      break;
    }
    case T_Budget_Member::bmMonths:
      for (int k = 0; k < 12; ++k)
        amount(("MONTH_" + std::to_string(k + 1)).c_str(), "", "", 3 + k,
               [k](const T_Budget_Row& r) { return r.Slots[static_cast<std::size_t>(k)]; });
      amount("TOTAL", "الإجمالي", "Total", 15, [](const T_Budget_Row& r) { return r.Total; });
      amount("BUDGET", "الموازنة حتى تاريخه", "Budget Up To Date", 16, [](const T_Budget_Row& r) { return r.Budget; });
      amount("YEAR_BUDGET", "موازنة السنة", "Year Budget", 17, [](const T_Budget_Row& r) { return r.Year_Budget; });
      amount("REST_BUDGET", "الباقى من الموازنة", "Rest Of Budget", 18,
             [](const T_Budget_Row& r) { return r.Year_Budget - r.Total; });
      Ratio_Column("RATIO", "نسبة المنفذ", "Ratio", 19, "TOTAL", "BUDGET", [](const T_Budget_Row& r) { return r.Total; },
                   [](const T_Budget_Row& r) { return r.Budget; });
      break;
    case T_Budget_Member::bmOneMonth:
      amount("MONTH_1", "حركة الشهر", "Month Trans", 3, [](const T_Budget_Row& r) { return r.Month; });
      amount("BUDGET", "موازنة الشهر", "Month Budget", 4, [](const T_Budget_Row& r) { return r.Month_Budget; });
      amount("MONTH_1_LAST_YAER", "حركة شهر العام الماضي", "Last Year Month Trans", 5,
             [](const T_Budget_Row& r) { return r.Month_Last_Year; });
      Ratio_Column("MONTH_RATIO", "نسبة المنفذ", "Ratio %", 6, "MONTH_1", "BUDGET",
                   [](const T_Budget_Row& r) { return r.Month; }, [](const T_Budget_Row& r) { return r.Month_Budget; });
      amount("TOTAL_UP_TO_DATE", "الإجمالي حتى", "Total Up To", 7, [](const T_Budget_Row& r) { return r.Total_Up_To; });
      amount("BUDGET_UP_TO_DATE", "الموازنة حتى", "Budget Up To", 8, [](const T_Budget_Row& r) { return r.Budget_Up_To; });
      amount("TOTAL_UP_TO_DATE_LAST_YAER", "العام الماضي الإجمالي حتى", "Last Year Total Up To", 9,
             [](const T_Budget_Row& r) { return r.Total_Up_To_Last_Year; });
      Ratio_Column("RATIO", "نسبة المنفذ", "Ratio", 10, "TOTAL_UP_TO_DATE", "BUDGET_UP_TO_DATE",
                   [](const T_Budget_Row& r) { return r.Total_Up_To; }, [](const T_Budget_Row& r) { return r.Budget_Up_To; });
      amount("BUDGET_YEAR_TOTAL", "موازنة العام", "Total Year Budget", 11, [](const T_Budget_Row& r) { return r.Year_Budget; });
      break;
  }
  // Groups: the account group (one-month member), then the parent account.
  const struct {
    const char* id;
    int level;
  } groups[] = {{"AC_TYPE_GRP", 1}, {"ACC_GRP", 2}};
  for (const auto& g : groups) {
    O_Rep_Group* group = t.Add_Group(g.id);
    group->Group_Level = g.level;
    group->Footer_Draw = LOGIC_TRUE;
    group->Hide_Item();
    const bool by_grp = std::string(g.id) == "AC_TYPE_GRP";
    f_feed.Key(*group, [this, by_grp](int row) -> std::string {
      if (row < 0 || row >= static_cast<int>(f_rows.size())) return {};
      const T_Budget_Row& r = f_rows[static_cast<std::size_t>(row)];
      return by_grp ? r.Ac_Grp : r.Ac_Grp + "|" + r.Father_Id;
    });
    const auto text = [this, by_grp](T_Language l) -> std::string {
      const T_Budget_Row* r = Current();
      if (r == nullptr) return {};
      const bool arabic = l == T_Language::ARABIC;
      if (by_grp) {
        std::string name;
        arabic ? Get_Ac_Grp_AName(r->Ac_Grp, name) : Get_Ac_Grp_LName(r->Ac_Grp, name);
        return name;
      }
      return (arabic ? "رقـــم  : " : "Id :") + r->Father_Id + " " + (arabic ? r->Father_AName : r->Father_LName);
    };
    group->Get_Data_Arab_Event = [text](O_Value& v) { v.AsText(text(T_Language::ARABIC)); };
    group->Get_Data_Latin_Event = [text](O_Value& v) { v.AsText(text(T_Language::LATIN)); };
  }
  f_feed.Attach(t, [this] { return static_cast<int>(f_rows.size()); }, [this](int row) {
    return row >= 0 && row < static_cast<int>(f_rows.size()) && f_rows[static_cast<std::size_t>(row)].Printed;
  });
  t.Row_Code = [this] {
    const T_Budget_Row* r = Current();
    return r != nullptr ? r->Id : std::string();
  };
}

TR_Budget_Report::~TR_Budget_Report() = default;

void TR_Budget_Report::Ratio_Column(const char* id, const char* acaption, const char* lcaption, int order,
                                    const char* movement_id, const char* budget_id,
                                    std::function<long double(const T_Budget_Row&)> movement,
                                    std::function<long double(const T_Budget_Row&)> budget) {
  O_Rep_Num_Column* c = Rep_Amount(*f_table, id, acaption, lcaption, order, true, [this, movement, budget]() -> long double {
    const T_Budget_Row* r = Current();
    long double ratio = 0;
    if (r != nullptr) Budget_Ratio(movement(*r), budget(*r), ratio);
    return ratio;
  });
  c->Negative_Format = T_Negative_Num_Format::nfSigned;
  c->Clear_On_Empty = LOGIC_TRUE;
  // A footer's ratio is the ratio of its sums, never a sum of ratios.
  const std::string m = movement_id, b = budget_id;
  c->OnPrint_Group_Footer = [this, m, b](T_Language language, O_Value& value, int level) {
    O_Rep_Column* mc = f_table->Column(m);
    O_Rep_Column* bc = f_table->Column(b);
    long double ratio = 0;
    if (mc != nullptr && bc != nullptr)
      Budget_Ratio(mc->Group_Value_asnum(language, level), bc->Group_Value_asnum(language, level), ratio);
    value.AsNum(ratio);
  };
  c->Rep_Footer_Arabic_Data_Event = [this, m, b](O_Value& value) {
    O_Rep_Column* mc = f_table->Column(m);
    O_Rep_Column* bc = f_table->Column(b);
    long double ratio = 0;
    if (mc != nullptr && bc != nullptr) Budget_Ratio(mc->Rep_Total, bc->Rep_Total, ratio);
    value.AsNum(ratio);
  };
}

const T_Budget_Row* TR_Budget_Report::Current() const {
  const int row = f_feed.Row();
  return row >= 0 && row < static_cast<int>(f_rows.size()) ? &f_rows[static_cast<std::size_t>(row)] : nullptr;
}

void TR_Budget_Report::Init_Report(T_Logic& go_on) {
  if (auto* q = dynamic_cast<TQ_Budget_Form*>(RQForm())) {
    f_criteria = q->Criteria();
    f_criteria.Member = f_member;
  }
  f_rows.clear();
  f_error = Budget_Rows(session_id(), f_criteria, f_rows);
  f_feed.Restart();
  if (f_error != 0) {
    f_rows.clear();
    Show_Error(Language(), f_error);
    go_on = LOGIC_FALSE;
    return;
  }
  const T_Budget_Criteria& c = f_criteria;
  O_Dict* dict = Report_Dict(session_id(), "ACC");
  const int levels = dict != nullptr ? std::max(1, dict->max_levels()) : 1;
  const int level = c.Level_No < 1 || c.Level_No > levels ? levels : c.Level_No;
  Show_Rep_Item(*f_table, "ACC_GRP", level > 1 && !c.No_Upper_Level);
  Show_Rep_Item(*f_table, "AC_TYPE_GRP", f_member == T_Budget_Member::bmOneMonth && Rep_Flag(Get_Control_Of("GROUP_BY_AC_GRP")));
  if (f_member == T_Budget_Member::bmQuarter)
    for (int k = 1; k <= 4; ++k) Show_Rep_Item(*f_table, "QUARTER_" + std::to_string(k), k <= c.Quarter_No);
  if (f_member == T_Budget_Member::bmMonths) {
    for (int k = 1; k <= 12; ++k) {
      const std::string id = "MONTH_" + std::to_string(k);
      Show_Rep_Item(*f_table, id, k <= c.Month_No);
      if (O_Rep_Column* col = f_table->Column(id))
        col->Caption.Assign(Month_AName(k), Month_LName(k));
    }
    const bool year = Rep_Flag(Get_Control_Of("YEAR_COMPARISON"));
    Show_Rep_Item(*f_table, "YEAR_BUDGET", year);
    Show_Rep_Item(*f_table, "REST_BUDGET", year);
  }
  f_table->Sort_Columns();
  Fit_Report_Width(*f_table, f_member == T_Budget_Member::bmMonths ? 1700 : 1152);
}

// ---------------------------------------------------------------------------------------------
// TQ_Compare_Budget

namespace {

const T_Form_Decl& Compare_Budget_Decl() {
  static const T_Form_Decl decl{
      .Id = "Q_COMPARE_BUDGET",
      .ACaption = "موزنة فترة مقارن",
      .LCaption = "Period Budget Comparison",
      .Width = kForm_Width,
      .Columns = 2,
      .Caption_Width = 150,
      .Ctrls = {
          {.Id = "REP_TYPE", .Kind = dkCombo, .ACaption = "على مستوى", .LCaption = "For"},
          {.Id = "ID_LEVEL_NO", .Kind = dkNum, .ACaption = "رقم المستوى", .LCaption = "Level No", .Col = 1},
          {.Id = "FROM_ID", .Kind = dkCode, .Dict_Fld = "ACC", .ACaption = "من رقم", .LCaption = "From ID", .Row = 1},
          {.Id = "TO_ID", .Kind = dkCode, .Dict_Fld = "ACC", .ACaption = "إلى  رقم", .LCaption = "To ID", .Row = 1,
           .Col = 1},
          {.Id = "GRP_TYPE", .Kind = dkCombo, .ACaption = "مجمع على", .LCaption = "Group By", .Row = 2},
          {.Id = "GRP_LEVEL_NO", .Kind = dkNum, .ACaption = "رقم مستوى التجميع", .LCaption = "Group Level No",
           .Row = 2, .Col = 1},
          {.Id = "GRP_FROM_ID", .Kind = dkCode, .ACaption = "من رقم", .LCaption = "From ID", .Row = 3},
          {.Id = "GRP_TO_ID", .Kind = dkCode, .ACaption = "إلى رقم", .LCaption = "To ID", .Row = 3, .Col = 1},
          {.Id = "FROM_DATE", .Kind = dkDate, .ACaption = "من تاريخ", .LCaption = "From Date", .Row = 5},
          {.Id = "TO_DATE", .Kind = dkDate, .ACaption = "حتى تاريخ", .LCaption = "To Date", .Row = 5, .Col = 1},
          {.Id = "POSTED_ONLY", .Kind = dkCheck, .ACaption = "الحـركة المرحلة فـقـــط",
           .LCaption = "Posted Transaction Only", .Row = 7},
          {.Id = "INCLUDE_ZERO_BALANCES", .Kind = dkCheck, .ACaption = "يشمل حسابات رصيدها صفر",
           .LCaption = "  Include Zero Balances", .Row = 7, .Col = 1},
          {.Id = "NO_UPPER_LEVEL", .Kind = dkCheck, .ACaption = "إلغاء المستوى الأعلى",
           .LCaption = "No Upper Level Group", .Row = 8},
          {.Id = "DETAIL_UPPER_LEVEL", .Kind = dkCheck, .ACaption = "تجميع التفاصيل للمستوى الأعلى",
           .LCaption = "Upper Level For Details ", .Row = 8, .Col = 1},
          {.Id = "REPORTTITLE_EDIT", .ACaption = "عنوان التقرير", .LCaption = "Report Title", .Row = 9, .Span = 2},
          {.Id = "Adv_Selection", .Kind = dkButton, .ACaption = "إضافات", .LCaption = "Advanced", .Row = 10},
      }};
  return decl;
}

const char* Compare_Budget_Title(const std::string& type, T_Language l) {
  const bool arabic = l == T_Language::ARABIC;
  if (type == "CC") return arabic ? "كشف موازنة مركز تكلفة" : "Cost Center Budget Report";
  if (type == "PRJ") return arabic ? "كشف موازنة نشاط / مشروع " : "Activity/Project Budget Report";
  return arabic ? "كشف موازنة حسابات الأستاذ" : "Accounts Budget Report";
}

}  // namespace

TQ_Compare_Budget::TQ_Compare_Budget(platform::Component* owner) : TQ_Dimension_Form(owner) {
  auto* prop = new O_RQFrmProp(this);
  prop->Id("Q_COMPARE_BUDGET");
  prop->ROForm_Id("R_COMPARE_BUDGET");
  // The budget rows carry accounts, cost centres and projects: the dimensions and selections offered.
  f_selectable = {"ACC;TRANS.GL_AC_ID", "CC;TRANS.CC_ID", "PRJ;TRANS.PRJ_ID"};
  const T_Form_Layout layout = Build_Form_Decl(*this, Compare_Budget_Decl(), O_Custom_Bar::kHeight);
  const auto period = [this](const char* id, const char* ac, const char* lc, int row, int col) {
    auto* c = new O_Period_Combo(this);
    c->Open_Periods_Only = LOGIC_FALSE;
    c->set_name(id);
    c->ID(id);
    c->set_parent(this);
    c->Caption().Assign(ac, lc);
    c->Caption_Width(150);
    c->set_bounds(kDecl_Margin + col * (kForm_Width / 2), O_Custom_Bar::kHeight + kDecl_Margin + row * 28,
                  kForm_Width / 2 - 2 * kDecl_Margin, 24);
    return c;
  };
  f_from_period = period("FROM_PERIOD", "من الفترة", "From Period", 4, 0);
  f_to_period = period("TO_PERIOD", "إلى الفترة", "To Period", 4, 1);
  f_from_budget = period("FROM_BUDGET_PERIOD", "إجمالي من الفترة", "Total From Period", 6, 0);
  f_to_budget = period("TO_BUDGET_PERIOD", "إجمالي إلى الفترة", "Total To Period", 6, 1);
  Add_Where_List(layout.Client_Height + 10);
  set_client_size(kForm_Width, layout.Client_Height + 90);
  Register_Controls();
  Range_Checks("FROM_ID", "TO_ID", true);
  Range_Checks("GRP_FROM_ID", "GRP_TO_ID", false);
  Bind_Dimension_Switch("ID_LEVEL_NO", [this](T_Language language, const std::string&, const std::string&) {
    return std::string(Compare_Budget_Title(Rep_Type(), language));
  });
  if (auto* grp = dynamic_cast<O_MedControl*>(Ctrl("GRP_TYPE")))
    grp->OnChangeValue = [this](O_Control&) { Grp_Type_Changed(); };
  // Choosing a period sets the movement's dates to its start and end.
  f_from_period->OnChangeValue = [this](O_Control&) {
    if (O_Control* c = Ctrl("FROM_DATE")) c->AsText(f_from_period->Period_Start_Date());
  };
  f_to_period->OnChangeValue = [this](O_Control&) {
    if (O_Control* c = Ctrl("TO_DATE")) c->AsText(f_to_period->Period_End_Date());
  };
  for (const char* id : {"FROM_DATE", "TO_DATE"})
    if (O_Control* c = Ctrl(id)) c->set_enabled(false);
  prop->OnStartForm = [this](platform::Component*) {
    Fill_Dimensions("REP_TYPE", {"ACC", "CC", "PRJ"}, false);
    Fill_Dimensions("GRP_TYPE", {"ACC", "CC", "PRJ"}, true);
    for (O_Period_Combo* c : {f_from_period, f_to_period, f_from_budget, f_to_budget}) c->Fill_Items();
    for (const char* id : {"FROM_ID", "TO_ID"})
      if (O_Control* c = Ctrl(id)) c->force_Load_From_Dict();
    First_And_Last("FROM_ID", "TO_ID");
    if (O_Control* c = Ctrl("ID_LEVEL_NO")) c->AsText(std::to_string(Format_Levels("ACC")));
    Grp_Type_Changed();
    for (const char* id : {"POSTED_ONLY", "INCLUDE_ZERO_BALANCES"})
      if (O_Control* c = Ctrl(id)) c->AsText("0");
    Open_Period_Dates(*this);
    if (O_Control* c = Ctrl("REPORTTITLE_EDIT")) c->AsText(Compare_Budget_Title("ACC", Language()));
  };
}

void TQ_Compare_Budget::Grp_Type_Changed() {
  const std::string type = Combo_Dict(Ctrl("GRP_TYPE"));
  for (const char* id : {"GRP_FROM_ID", "GRP_TO_ID", "GRP_LEVEL_NO"})
    if (O_Control* c = Ctrl(id)) c->set_enabled(!type.empty());
  Switch_Range("GRP_FROM_ID", "GRP_TO_ID", type);
  if (!type.empty())
    if (auto* to = Get_Control("GRP_TO_ID")) Valid_last_Id(*to, LOGIC_TRUE);
  if (O_Control* level = Ctrl("GRP_LEVEL_NO")) level->AsText(std::to_string(type.empty() ? 0 : Format_Levels(type)));
}

T_Compare_Budget_Criteria TQ_Compare_Budget::Criteria() const {
  T_Compare_Budget_Criteria c;
  c.Rep_Type = Rep_Type();
  c.From_Id = Text_Of("FROM_ID");
  c.To_Id = Text_Of("TO_ID");
  c.Id_Level_No = static_cast<int>(Str2Num(Text_Of("ID_LEVEL_NO")));
  c.Grp_Type = Combo_Dict(Ctrl("GRP_TYPE"));
  if (!c.Grp_Type.empty()) {
    c.Grp_From_Id = Text_Of("GRP_FROM_ID");
    c.Grp_To_Id = Text_Of("GRP_TO_ID");
    c.Grp_Level_No = static_cast<int>(Str2Num(Text_Of("GRP_LEVEL_NO")));
  }
  const auto period = [](O_Period_Combo* p) {
    return p->Selected_Item() < 0 ? 0 : static_cast<int>(Str2Num(p->get_buffer_atext(p->Selected_Item())));
  };
  c.From_Period = period(f_from_period);
  c.To_Period = period(f_to_period);
  c.From_Budget_Period = period(f_from_budget);
  c.To_Budget_Period = period(f_to_budget);
  c.From_Date = Text_Of("FROM_DATE");
  c.To_Date = Text_Of("TO_DATE");
  c.Posted_Only = Flag_Of("POSTED_ONLY");
  c.Include_Zero_Balances = Flag_Of("INCLUDE_ZERO_BALANCES");
  auto* self = const_cast<TQ_Compare_Budget*>(this);
  c.Extra_Where = self->Extra_Where();
  c.Object_Lines = self->Extra_Obj_SQL();
  c.Object_Values = self->Extra_Obj_Values();
  return c;
}

// ---------------------------------------------------------------------------------------------
// TR_Compare_Budget

TR_Compare_Budget::TR_Compare_Budget(platform::Component* owner) : O_ROForm(owner) {
  Form_Prop()->Id("R_COMPARE_BUDGET");
  O_CustomReport& report = Get_Report();
  Fed_Report(report, 1100, [this](T_Logic& go_on) { Init_Report(go_on); });
  O_PageHeader& header = Report_Header(report, 150);
  const T_Compare_Budget_Criteria& c = f_criteria;
  Header_Item(header, "REPORTTITLE", 150, 5, 450, "", "", [this](T_Language) { return Get_Control_astext("REPORTTITLE_EDIT"); });
  Header_Item(header, "FROM_ID", 20, 45, 300, "من رقم", "From ID", [&c](T_Language) { return c.From_Id; });
  Header_Item(header, "TO_ID", 340, 45, 300, "إلى رقم", "To ID", [&c](T_Language) { return c.To_Id; });
  Header_Item(header, "FROM_ID_NAME", 20, 65, 300, "", "", [this, &c](T_Language l) { return f_names.Name(session_id(), c.Rep_Type, c.From_Id, l); });
  Header_Item(header, "TO_ID_NAME", 340, 65, 300, "", "", [this, &c](T_Language l) { return f_names.Name(session_id(), c.Rep_Type, c.To_Id, l); });
  Header_Item(header, "FROM_DATE", 20, 85, 300, "من تاريخ", "From Date", [&c](T_Language) { return c.From_Date; });
  Header_Item(header, "TO_DATE", 340, 85, 300, "حتى تاريخ", "To Date", [&c](T_Language) { return c.To_Date; });
  Header_Item(header, "TRIAL_BAL_STATUS", 20, 105, 300, "تمت الطباعـة", "Printed ",
              [&c](T_Language l) { return Posting_Text(c.Posted_Only, l); });
  Header_Item(header, "GRP_TYPE_TITLE", 340, 105, 300, "مجمع على", "Group By", [this](T_Language l) {
    return f_criteria.Grp_Type.empty() ? std::string() : Combo_Caption(Get_Control_Of("GRP_TYPE"), l);
  });
  Header_Item(header, "GRP_FROM_ID", 660, 105, 250, "من رقم", "From ID", [&c](T_Language) { return c.Grp_From_Id; });
  Header_Item(header, "GRP_TO_ID", 660, 125, 250, "إلى رقم", "To ID", [&c](T_Language) { return c.Grp_To_Id; });
  Header_Item(header, "CURR_STATUS", 20, 125, 300, "", "",
              [](T_Language l) { return std::string(l == T_Language::ARABIC ? "للعملة المحلية" : "For Local Currency"); });
  f_table = &Report_Table(report, 155);
  T_Fed_Table& t = *f_table;
  Rep_Text<O_Rep_ID_Column>(t, "ID_COL", "الرقم", "Id Code", 0, 110, [this](T_Language) {
    const T_Compare_Budget_Row* r = Current();
    return r != nullptr ? r->Id : std::string();
  });
  Rep_Text<O_Rep_Text_Column>(t, "NAME_COL", "الإسم", "Name", 1, 170, [this](T_Language l) {
    const T_Compare_Budget_Row* r = Current();
    if (r == nullptr) return std::string();
    return l == T_Language::ARABIC ? r->AName : r->LName;
  });
  const auto amount = [this, &t](const char* id, const char* a, const char* l, int order, bool summed,
                                 std::function<long double(const T_Compare_Budget_Row&)> pick) {
    O_Rep_Num_Column* col = Rep_Amount(t, id, a, l, order, summed, [this, pick]() -> long double {
      const T_Compare_Budget_Row* r = Current();
      return r != nullptr ? pick(*r) : 0;
    });
    col->Negative_Format = T_Negative_Num_Format::nfSigned;
    if (!summed) col->Show_Item();
    return col;
  };
  amount("TRANS_BALANCE", "حركة الفترة", "Trans. Balance", 2, true, [](const T_Compare_Budget_Row& r) { return r.Trans; });
  amount("BUDGET_BALANCE", "موازنة الفترة", "Budget Period", 3, true, [](const T_Compare_Budget_Row& r) { return r.Budget; });
  amount("VARIANCE_AMOUNT", "قيمة الفرق", "Variance Amount", 4, true,
         [](const T_Compare_Budget_Row& r) { return r.Variance(); });
  amount("VARIANCE_RATIO", "نسبة الفرق", "Variance Ratio", 5, false, [](const T_Compare_Budget_Row& r) {
    long double ratio = 0;
    Variance_Ratio(r, ratio);
    return ratio;
  })->Clear_On_Empty = LOGIC_TRUE;
  amount("PERIOD_RATIO", "نسبة المنفذ", "Done  Ratio", 6, false, [](const T_Compare_Budget_Row& r) {
    long double ratio = 0;
    Done_Ratio(r, ratio);
    return ratio;
  })->Clear_On_Empty = LOGIC_TRUE;
  amount("TOTAL_BUDGET", "إحمالي الموازنة", "Total Budget", 7, true,
         [](const T_Compare_Budget_Row& r) { return r.Total_Budget; });
  const struct {
    const char* id;
    int level;
  } groups[] = {{"LEVEL_GRP", 0}, {"ID_GRP", 2}, {"ID_DETAIL_GRP", 3}};
  for (const auto& g : groups) {
    O_Rep_Group* group = t.Add_Group(g.id);
    group->Group_Level = g.level;
    group->Footer_Draw = LOGIC_TRUE;
    group->Hide_Item();
    const std::string gid = g.id;
    f_feed.Key(*group, [this, gid](int row) -> std::string {
      if (row < 0 || row >= static_cast<int>(f_rows.size())) return {};
      const T_Compare_Budget_Row& r = f_rows[static_cast<std::size_t>(row)];
      if (gid == "LEVEL_GRP") return r.Level_Grp_Id;
      if (gid == "ID_GRP") return r.Level_Grp_Id + "|" + r.Grp_Id;
      return r.Level_Grp_Id + "|" + r.Grp_Id + "|" + r.Detail_Grp_Id;
    });
    const auto text = [this, gid](T_Language l) -> std::string {
      const T_Compare_Budget_Row* r = Current();
      if (r == nullptr) return {};
      if (gid == "LEVEL_GRP")
        return Code_Header(r->Level_Grp_Id, f_names.Name(session_id(), f_criteria.Grp_Type, r->Level_Grp_Id, l), l);
      if (gid == "ID_GRP") return Code_Header(r->Grp_Id, l == T_Language::ARABIC ? r->Grp_AName : r->Grp_LName, l);
      return Code_Header(r->Detail_Grp_Id, f_names.Name(session_id(), f_criteria.Rep_Type, r->Detail_Grp_Id, l), l);
    };
    group->Get_Data_Arab_Event = [text](O_Value& v) { v.AsText(text(T_Language::ARABIC)); };
    group->Get_Data_Latin_Event = [text](O_Value& v) { v.AsText(text(T_Language::LATIN)); };
  }
  f_feed.Attach(t, [this] { return static_cast<int>(f_rows.size()); }, [this](int row) {
    return row >= 0 && row < static_cast<int>(f_rows.size()) && f_rows[static_cast<std::size_t>(row)].Printed;
  });
  t.Row_Code = [this] {
    const T_Compare_Budget_Row* r = Current();
    return r != nullptr ? r->Id : std::string();
  };
}

TR_Compare_Budget::~TR_Compare_Budget() = default;

const T_Compare_Budget_Row* TR_Compare_Budget::Current() const {
  const int row = f_feed.Row();
  return row >= 0 && row < static_cast<int>(f_rows.size()) ? &f_rows[static_cast<std::size_t>(row)] : nullptr;
}

void TR_Compare_Budget::Init_Report(T_Logic& go_on) {
  if (auto* q = dynamic_cast<TQ_Compare_Budget*>(RQForm())) f_criteria = q->Criteria();
  f_error = Adjust_Compare_Budget_Criteria(session_id(), f_criteria);
  f_rows.clear();
  f_names.Clear();
  if (f_error == 0) f_error = Compare_Budget_Rows(session_id(), f_criteria, f_rows);
  f_feed.Restart();
  if (f_error != 0) {
    f_rows.clear();
    Show_Error(Language(), f_error);
    go_on = LOGIC_FALSE;
    return;
  }
  const T_Compare_Budget_Criteria& c = f_criteria;
  const bool grouped = !c.Grp_Type.empty();
  Show_Rep_Item(*f_table, "LEVEL_GRP", grouped && c.Grp_Level_No >= 2 && !Rep_Flag(Get_Control_Of("NO_UPPER_LEVEL")));
  Show_Rep_Item(*f_table, "ID_GRP", grouped);
  Show_Rep_Item(*f_table, "ID_DETAIL_GRP", c.Id_Level_No >= 2 && Rep_Flag(Get_Control_Of("DETAIL_UPPER_LEVEL")));
  f_table->Sort_Columns();
  Fit_Report_Width(*f_table, 1152);
}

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
