// The accounts balances report: its criteria form TQ_Balances ("Q_BALANCES") and its report form
// TR_BALANCES ("R_BALANCES") with the drill-down from an amount.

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

namespace zyl {

namespace {

using enum T_Decl_Kind;

}  // namespace

// ---------------------------------------------------------------------------------------------
// TQ_Balances

namespace {

// Built once and handed out by reference. The Ids are the keys the other methods look controls up
// by, and most lookups skip a null result quietly, so a renamed Id here loses its default or its
// handler without an error. GRP_FROM_ID and GRP_TO_ID name no dictionary because theirs depends on
// GRP_TYPE and is set by Switch_Range.
const T_Form_Decl& Balances_Decl() {
  static const T_Form_Decl decl{
      .Id = "Q_BALANCES",
      .ACaption = "تقرير أرصدة الحسابات",
      .LCaption = "Accounts Balances Report",
      .Width = kForm_Width,
      .Columns = 2,
      .Caption_Width = 150,
      .Ctrls = {
          {.Id = "REP_TYPE", .Kind = dkCombo, .ACaption = "على مستوى", .LCaption = "For"},
          {.Id = "ID_LEVEL_NO", .Kind = dkNum, .ACaption = "رقم المستوى", .LCaption = "Level No", .Col = 1},
          {.Id = "FROM_ID", .Kind = dkCode, .Dict_Fld = "ACC", .ACaption = "من رقم", .LCaption = "From ID", .Row = 1},
          {.Id = "FROM_ID_NAME", .ACaption = "من اسم", .LCaption = "From Description", .Row = 1, .Col = 1},
          {.Id = "TO_ID", .Kind = dkCode, .Dict_Fld = "ACC", .ACaption = "إلى  رقم", .LCaption = "To ID", .Row = 2},
          {.Id = "TO_ID_NAME", .ACaption = "الى اسم", .LCaption = "To Description", .Row = 2, .Col = 1},
          {.Id = "GRP_TYPE", .Kind = dkCombo, .ACaption = "مجمع على", .LCaption = "Group By", .Row = 5},
          {.Id = "GRP_LEVEL_NO", .Kind = dkNum, .ACaption = "رقم مستوى التجميع", .LCaption = "Group Level No",
           .Row = 5, .Col = 1},
          {.Id = "GRP_FROM_ID", .Kind = dkCode, .ACaption = "من رقم", .LCaption = "From ID", .Row = 6},
          {.Id = "GRP_TO_ID", .Kind = dkCode, .ACaption = "إلى رقم", .LCaption = "To ID", .Row = 6, .Col = 1},
          {.Id = "REPORTTITLE_EDIT", .ACaption = "عنوان التقرير", .LCaption = "Report Title", .Row = 7, .Span = 2},
          {.Id = "NO_UPPER_LEVEL", .Kind = dkCheck, .ACaption = "إلغاء المستوى الأعلى",
           .LCaption = "No Upper Level Group", .Row = 8},
          {.Id = "INCLUDE_ZERO_BALANCES", .Kind = dkCheck,
           .ACaption = "يشمل حسابات رصيدها صفر ( إفتتاحي - حركة - ختامي )ّ ",
           .LCaption = "Include Zero Balances (Open - Transaction - Close)", .Row = 8, .Col = 1},
          {.Id = "BALANCE_DEBIT_CREDIT", .Kind = dkCheck, .ACaption = "الأرصدة مدين/دائن",
           .LCaption = "Balance Debit/Credit", .Row = 9},
          {.Id = "SORT_BY_BALANCE", .Kind = dkCheck, .ACaption = "مرتب بالرصيد", .LCaption = "Sort By Balance",
           .Row = 9, .Col = 1},
          {.Id = "DETAIL_UPPER_LEVEL", .Kind = dkCheck, .ACaption = "تجميع التفاصيل للمستوى الأعلى",
           .LCaption = "Upper Level For Details ", .Row = 10},
          {.Id = "POSTED_ONLY", .Kind = dkCheck, .ACaption = "الحـركة المرحلة فـقـــط",
           .LCaption = "Posted Transaction Only", .Row = 10, .Col = 1},
          {.Id = "SHOW_REF_NO", .Kind = dkCheck, .ACaption = "إظهار رقم الحساب المرجعي",
           .LCaption = "Show Account Ref. No.", .Row = 11},
          {.Id = "INCLUDE_CURR", .Kind = dkCheck, .ACaption = "الأرصدة بالعملة الأجنبية",
           .LCaption = "Balances in Foriegn Currency", .Row = 11, .Col = 1},
          {.Id = "INCLUDE_CURR_BALANCE", .Kind = dkCheck, .ACaption = "يشمل أرصدة العملات",
           .LCaption = "Include Curr. Balances", .Row = 12},
          {.Id = "SELECTED_MODULE", .Kind = dkCombo, .ACaption = "قيود من برنامج", .LCaption = "JV From Module",
           .Row = 12, .Col = 1},
          {.Id = "Select_codes_btn", .Kind = dkButton, .ACaption = "إختيار أكواد", .LCaption = "Selected Codes",
           .Row = 13},
          {.Id = "Adv_Selection", .Kind = dkButton, .ACaption = "إضافات", .LCaption = "Advanced", .Row = 13,
           .Col = 1},
      }};
  return decl;
}

// The date type and the dates it fills (rows 3 and 4, free in the declaration above).
const T_Form_Decl& Balances_Date_Decl() {
  static const T_Form_Decl decl{
      .Id = "Q_BALANCES_DATES",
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

}  // namespace

// Builds the controls from the two declarations, stacks the selected-codes and where-list panels
// under them, then attaches the checks and change handlers. OnStartForm is stored before the
// controls exist and looks them up by Id when it runs, so defaults belong in it and not in the
// constructor body.
TQ_Balances::TQ_Balances(platform::Component* owner) : TQ_Dimension_Form(owner) {
  auto* prop = new O_RQFrmProp(this);
  prop->Id("Q_BALANCES");
  prop->ROForm_Id("R_BALANCES");
  f_selectable = Selectable_Lines(false);
  prop->OnStartForm = [this](platform::Component*) {
    Fill_Dimensions("REP_TYPE", kDimensions, false);
    Fill_Dimensions("GRP_TYPE", kDimensions, true);
    if (auto* modules = dynamic_cast<O_ComboBox*>(Ctrl("SELECTED_MODULE"))) {
      // Emptied first, so that starting the form again does not list the modules twice.
      modules->Items_Count(0);
      for (const T_Module_Choice& m : kModule_Choices) modules->Add_Item(m.id, m.id, m.acaption, m.lcaption);
      modules->Selected_Item(0);
    }
    for (const char* id : {"FROM_ID", "TO_ID"})
      if (O_Control* c = Ctrl(id)) c->force_Load_From_Dict();
    First_And_Last("FROM_ID", "TO_ID");
    // The default level is the last one of the account format, which lists the accounts at their
    // finest detail.
    if (O_Control* c = Ctrl("ID_LEVEL_NO")) c->AsText(std::to_string(Format_Levels("ACC")));
    // The form starts ungrouped: level 0 and the three group controls disabled, the same state
    // Grp_Type_Changed sets for an empty type.
    if (O_Control* c = Ctrl("GRP_LEVEL_NO")) c->AsText("0");
    for (const char* id : {"GRP_FROM_ID", "GRP_TO_ID", "GRP_LEVEL_NO"})
      if (O_Control* c = Ctrl(id)) c->set_enabled(false);
    for (const char* id : {"POSTED_ONLY", "INCLUDE_ZERO_BALANCES", "BALANCE_DEBIT_CREDIT"})
      if (O_Control* c = Ctrl(id)) c->AsText("0");
    // No period choice: the dates of the open periods, typed as a custom range.
    if (auto* range = dynamic_cast<O_Date_Combo*>(Ctrl("DATE_TYPE"))) range->Selected_Item(0);
    std::string start, end;
    Open_Periods_Range(session_id(), start, end);
    // Without open periods the start comes back empty and both date boxes are left as they are.
    if (!start.empty()) {
      if (O_Control* c = Ctrl("FROM_DATE")) c->AsText(start);
      if (O_Control* c = Ctrl("TO_DATE")) c->AsText(end);
    }
    Propose_Title("كشف أرصدة حسابات الأستاذ", "Accounts Balance Report");
    Refresh_Name_Boxes();
    // The account's fields as extra columns, read per listed code (alias A of the listing).
    Clear_Dict_Fields_List();
    Add_Dict_Fields("ACC", "", "A", LOGIC_TRUE);
    Load_Dict_Fields();
  };
  // The panels below hang on the height this returns. With a Client_Height of 400, the selected
  // codes start at 400 and are 60 high, the where list starts at 470 and the form is 550 high.
  // Rows added to the declaration push everything down by themselves, while a taller panel needs
  // the 70 and the 150 raised.
  const T_Form_Layout layout = Build_Form_Decl(*this, Balances_Decl(), O_Custom_Bar::kHeight);
  // The dates come from their own declaration and land in the two rows the first one skips, so a
  // control added there at row 3 or 4 would overlap them.
  Add_Date_Range(Balances_Date_Decl());
  Add_Selected_Codes(kDecl_Margin, layout.Client_Height, kForm_Width - 2 * kDecl_Margin, 60);
  Add_Where_List(layout.Client_Height + 70);
  set_client_size(kForm_Width, layout.Client_Height + 150);
  Register_Controls();
  // Codes of accounts must exist; an empty from-code of another dimension stays empty.
  Range_Checks("FROM_ID", "TO_ID", true);
  Name_Boxes({{"FROM_ID", "FROM_ID_NAME"}, {"TO_ID", "TO_ID_NAME"}});
  Range_Checks("GRP_FROM_ID", "GRP_TO_ID", false);
  f_from_exists_always = false;
  // The callback makes the proposed title from the chosen dimension's Arabic and Latin captions: a
  // Latin caption "X" gives "X Balances Report".
  Bind_Dimension_Switch("ID_LEVEL_NO", [](T_Language language, const std::string& a, const std::string& l) {
    return language == T_Language::ARABIC ? "كشف أرصدة " + a : l + " Balances Report";
  });
  if (auto* grp = dynamic_cast<O_MedControl*>(Ctrl("GRP_TYPE")))
    grp->OnChangeValue = [this](O_Control&) { Grp_Type_Changed(); };
  if (auto* sort = dynamic_cast<O_MedControl*>(Ctrl("SORT_BY_BALANCE")))
    sort->OnChangeValue = [this](O_Control&) { Sort_Changed(); };
  // The currencies as rows and the currency balances as columns exclude each other.
  const std::pair<const char*, const char*> exclusive[] = {{"INCLUDE_CURR", "INCLUDE_CURR_BALANCE"},
                                                           {"INCLUDE_CURR_BALANCE", "INCLUDE_CURR"}};
  // Turning one box on clears the other, and both may be off. The flag test also ends the chain:
  // the box being cleared reads as off, so its own handler, if that change runs it, does nothing.
  // `other` points to a string literal and so outlives the loop.
  for (const auto& [one, other] : exclusive)
    if (auto* c = dynamic_cast<O_MedControl*>(Ctrl(one)))
      c->OnChangeValue = [this, other](O_Control& box) {
        if (Rep_Flag(&box))
          if (O_Control* o = Ctrl(other)) o->AsText("0");
      };
  // An empty, zero or negative level is refused with an error, and a level that is too deep is
  // corrected instead. In a format of 4 levels, 0 is refused and 7 becomes 4. When the format
  // reports no levels, the typed number stands.
  if (auto* level = dynamic_cast<O_MedControl*>(Ctrl("ID_LEVEL_NO")))
    level->OnValidate = [this](O_Control& c, T_Logic& ok) {
      const std::string text = Trim_Text(c.AsText());
      if (text.empty() || Str2Num(text) <= 0) {
        ok = Execute_Error(-1215);
        return;
      }
      // A level beyond the format's is its last level.
      const int levels = Format_Levels(Rep_Type());
      if (levels > 0 && Str2Num(text) > levels) c.AsText(std::to_string(levels));
    };
  // The group level is checked only while a group dictionary is chosen. Entry 0 of the combo
  // stands for no grouping, and there a level of 0 is the normal value.
  if (auto* level = dynamic_cast<O_MedControl*>(Ctrl("GRP_LEVEL_NO")))
    level->OnValidate = [this](O_Control& c, T_Logic& ok) {
      auto* grp = dynamic_cast<O_ComboBox*>(Ctrl("GRP_TYPE"));
      const bool grouped = grp != nullptr && grp->Selected_Item() > 0;
      if (grouped && (Trim_Text(c.AsText()).empty() || Str2Num(c.AsText()) <= 0)) ok = Execute_Error(-1215);
    };
}

// Brings the group range and level in line with the chosen group dictionary. It runs when the
// combo changes and is also called by Sort_Changed. The dictionary id is the combo's buffer text,
// trimmed and upper-cased, and an empty one means no grouping. With nothing selected at all, the
// controls stay untouched.
void TQ_Balances::Grp_Type_Changed() {
  auto* grp = dynamic_cast<O_ComboBox*>(Ctrl("GRP_TYPE"));
  if (grp == nullptr || grp->Selected_Item() < 0) return;
  const std::string type = Upper_Text(Trim_Text(grp->get_buffer_atext(grp->Selected_Item())));
  for (const char* id : {"GRP_FROM_ID", "GRP_TO_ID", "GRP_LEVEL_NO"})
    if (O_Control* c = Ctrl(id)) c->set_enabled(!type.empty());
  // The range has to move to the new dictionary before the to code is handled below, since a code
  // of the former dictionary means nothing in the new one.
  Switch_Range("GRP_FROM_ID", "GRP_TO_ID", type);
  if (!type.empty())
    if (auto* to = Get_Control("GRP_TO_ID")) Valid_last_Id(*to, LOGIC_TRUE);
  // A change of group dictionary replaces whatever level was typed: a format of 3 levels gives 3,
  // no grouping gives 0.
  if (O_Control* level = Ctrl("GRP_LEVEL_NO")) level->AsText(std::to_string(type.empty() ? 0 : Format_Levels(type)));
}

// Sorting by balance needs one flat list, so currency rows, grouping, zero balances and
// upper-level bands are switched off and locked while it is on. Turning it off unlocks the five
// controls but does not bring back their former values.
void TQ_Balances::Sort_Changed() {
  const bool on = Flag_Of("SORT_BY_BALANCE");
  if (on) {
    if (O_Control* c = Ctrl("INCLUDE_CURR")) c->AsText("0");
    if (auto* grp = dynamic_cast<O_ComboBox*>(Ctrl("GRP_TYPE"))) grp->Selected_Item(0);
    // Called directly, so the group range and level are reset here whether or not setting the
    // combo from code runs its change handler. Afterwards they stay disabled until a group
    // dictionary is chosen again.
    Grp_Type_Changed();
    if (O_Control* c = Ctrl("NO_UPPER_LEVEL")) c->AsText("1");
    if (O_Control* c = Ctrl("INCLUDE_ZERO_BALANCES")) c->AsText("0");
    if (O_Control* c = Ctrl("DETAIL_UPPER_LEVEL")) c->AsText("0");
  }
  for (const char* id : {"INCLUDE_CURR", "GRP_TYPE", "NO_UPPER_LEVEL", "INCLUDE_ZERO_BALANCES", "DETAIL_UPPER_LEVEL"})
    if (O_Control* c = Ctrl(id)) c->set_enabled(!on);
}

// Takes the controls' values as they stand, without correcting or checking them. Init_Report
// passes the result through Adjust_Balances_Criteria before any rows are read, and another caller
// has to do the same.
T_Balances_Criteria TQ_Balances::Criteria() const {
  T_Balances_Criteria c;
  c.Rep_Type = Rep_Type();
  c.From_Id = Text_Of("FROM_ID");
  c.To_Id = Text_Of("TO_ID");
  c.Level_No = static_cast<int>(Str2Num(Text_Of("ID_LEVEL_NO")));
  if (auto* grp = dynamic_cast<O_ComboBox*>(Ctrl("GRP_TYPE")); grp != nullptr && grp->Selected_Item() >= 0)
    c.Grp_Type = Upper_Text(Trim_Text(grp->get_buffer_atext(grp->Selected_Item())));
  // The group range and level are read only when a group dictionary is chosen, so leftovers in the
  // disabled boxes cannot restrict an ungrouped report.
  if (!c.Grp_Type.empty()) {
    c.Grp_From_Id = Text_Of("GRP_FROM_ID");
    c.Grp_To_Id = Text_Of("GRP_TO_ID");
    c.Grp_Level_No = static_cast<int>(Str2Num(Text_Of("GRP_LEVEL_NO")));
  }
  c.From_Date = Text_Of("FROM_DATE");
  c.To_Date = Text_Of("TO_DATE");
  c.Include_Zero_Balances = Flag_Of("INCLUDE_ZERO_BALANCES");
  c.Balance_Debit_Credit = Flag_Of("BALANCE_DEBIT_CREDIT");
  c.Sort_By_Balance = Flag_Of("SORT_BY_BALANCE");
  c.No_Upper_Level = Flag_Of("NO_UPPER_LEVEL");
  c.Detail_Upper_Level = Flag_Of("DETAIL_UPPER_LEVEL");
  c.Posted_Only = Flag_Of("POSTED_ONLY");
  c.Show_Ref_No = Flag_Of("SHOW_REF_NO");
  c.Include_Curr = Flag_Of("INCLUDE_CURR");
  c.Include_Curr_Balance = Flag_Of("INCLUDE_CURR_BALANCE");
  if (auto* modules = dynamic_cast<O_ComboBox*>(Ctrl("SELECTED_MODULE")); modules && modules->Selected_Item() >= 0)
    c.Module = Trim_Text(modules->get_buffer_atext(modules->Selected_Item()));
  c.Selected_Codes = Selected_Codes();
  // Criteria is const while these three helpers are not, hence the casts. The object lines and
  // their bound values belong together and have to be taken from the same state of the form.
  c.Extra_Where = const_cast<TQ_Balances*>(this)->Extra_Where();
  c.Object_Lines = const_cast<TQ_Balances*>(this)->Extra_Obj_SQL();
  c.Object_Values = const_cast<TQ_Balances*>(this)->Extra_Obj_Values();
  return c;
}

// ---------------------------------------------------------------------------------------------
// TR_BALANCES

TR_BALANCES::TR_BALANCES(platform::Component* owner) : O_ROForm(owner) {
  Form_Prop()->Id("R_BALANCES");
  O_CustomReport& report = Get_Report();
  // The report has no query of its own: Init_Report fills f_rows, and f_feed walks the table
  // through them.
  report.Query = nullptr;
  report.ReportWidth = 1152;  // the fifteen columns at their widths
  report.Separate_Pages = LOGIC_TRUE;
  report.ignore_extra_where = LOGIC_TRUE;  // the advanced selection restricts the amounts, not the codes
  // The rows are read in this event and not in the constructor, so a new run picks up what the
  // criteria form holds at that moment.
  report.Before_Event = [this](T_Logic&) { Init_Report(); };
  // The header items hold callbacks that read f_criteria when they are asked for their text. They
  // therefore show the criteria as adjusted by Init_Report, which can differ from what was typed.
  O_PageHeader& header = Report_Header(report, 150);
  Header_Item(header, "REPORTTITLE", 150, 5, 400, "", "", [this](T_Language l) { return Criteria_Title(*this, l); });
  Header_Item(header, "FROM_ID", 20, 45, 300, "من رقم", "From ID", [this](T_Language) { return f_criteria.From_Id; });
  Header_Item(header, "TO_ID", 340, 45, 300, "إلى رقم", "To ID", [this](T_Language) { return f_criteria.To_Id; });
  // The range's codes named in the report's language, as its rows are.
  const auto name_of = [this](const std::string& code, T_Language language) {
    return Group_Text(f_criteria.Rep_Type, code, language);
  };
  // name_of is a local of the constructor, so the callbacks keep a copy of it. A reference would
  // dangle by the time the header is drawn.
  Header_Item(header, "FROM_ID_NAME", 20, 65, 300, "", "", [this, name_of](T_Language l) { return name_of(f_criteria.From_Id, l); });
  Header_Item(header, "TO_ID_NAME", 340, 65, 300, "", "", [this, name_of](T_Language l) { return name_of(f_criteria.To_Id, l); });
  Header_Item(header, "FROM_DATE", 20, 85, 300, "من تاريخ", "From Date", [this](T_Language) { return f_criteria.From_Date; });
  Header_Item(header, "TO_DATE", 340, 85, 300, "حتى تاريخ", "To Date", [this](T_Language) { return f_criteria.To_Date; });
  Header_Item(header, "TRIAL_BAL_STATUS", 20, 105, 300, "تمت الطباعـة", "Printed ", [this](T_Language language) {
    const bool arabic = language == T_Language::ARABIC;
    if (!f_criteria.Posted_Only) return std::string(arabic ? "يشمل الحركة غير المرحلة" : "Include Non-Posted Transaction");
    return std::string(arabic ? "يشمل الحركة المرحلة فقط" : "Include Posted Transaction Only");
  });
  // f_criteria holds just the dictionary id, so the caption is taken from the combo on the
  // criteria form. The item stays blank when that combo is missing, has no selection or the report
  // is ungrouped.
  Header_Item(header, "GRP_TYPE_TITLE", 340, 105, 300, "مجمع على", "Group By", [this](T_Language language) {
    auto* combo = dynamic_cast<O_ComboBox*>(Get_Control_Of("GRP_TYPE"));
    if (combo == nullptr || combo->Selected_Item() < 0 || f_criteria.Grp_Type.empty()) return std::string();
    return language == T_Language::ARABIC ? combo->atext_caption() : combo->ltext_caption();
  });
  Header_Item(header, "GRP_FROM_ID", 660, 105, 250, "من رقم", "From ID", [this](T_Language) { return f_criteria.Grp_From_Id; });
  Header_Item(header, "GRP_TO_ID", 660, 125, 250, "إلى رقم", "To ID", [this](T_Language) { return f_criteria.Grp_To_Id; });
  Header_Item(header, "CURR_STATUS", 20, 125, 300, "تمت الطباعـة", "Printed ", [this](T_Language language) {
    const bool arabic = language == T_Language::ARABIC;
    if (!f_criteria.Include_Curr) return std::string(arabic ? "للعملة المحلية" : "For Local Currency");
    return std::string(arabic ? "للعملات الأجنبية" : "For Foriegn Curencies");
  });

  f_table = &Report_Table(report, 155);
  T_Fed_Table& t = *f_table;
  t.Print_Empty_Groups = LOGIC_FALSE;
  t.Header_Height_Value = 32;  // "Open Balance", "Close Credit" ... head their columns in two lines on the screen
  auto* id = Rep_Text<O_Rep_ID_Column>(t, "ID_COL", "الرقم", "Id Code", 1, 110, [this](T_Language) {
    const T_Balances_Row* r = Current();
    return r != nullptr ? r->Id : std::string();
  });
  id->Rep_Footer_Arabic_Data_Event = [](O_Value& v) { v.AsText(" إجمالي التقرير "); };
  id->Rep_Footer_Latin_Data_Event = [](O_Value& v) { v.AsText(" Report Total "); };
  // Hidden from the start. Init_Report shows it when reference numbers are asked for and the rows
  // are accounts.
  Rep_Text<O_Rep_ID_Column>(t, "GL_AC_REF_NO", "رقم الحساب المرجعي", "Account Ref. No.", 2, 80, [this](T_Language) {
    const T_Balances_Row* r = Current();
    return r != nullptr ? r->Ref_No : std::string();
  })->Hide_Item();
  Rep_Text<O_Rep_Text_Column>(t, "NAME_COL", "الإسم", "Name", 3, 170, [this](T_Language language) {
    const T_Balances_Row* r = Current();
    if (r == nullptr) return std::string();
    return language == T_Language::ARABIC ? r->AName : r->LName;
  });
  // The presentation of debit and credit: the sums of each side, or the balance on its side.
  const auto open_debit = [this]() -> long double {
    const T_Balances_Row* r = Current();
    if (r == nullptr) return 0;
    if (!f_criteria.Balance_Debit_Credit) return r->Open.Debit;
    // With Balance_Debit_Credit on, the opening balance stands on one side: 200 prints 200 here
    // and 0 under credit, -200 prints 0 here and 200 under credit. With it off, the two columns
    // print the debit and credit sums.
    return r->Open.Balance > 0 ? r->Open.Balance : 0;
  };
  const auto open_credit = [this]() -> long double {
    const T_Balances_Row* r = Current();
    if (r == nullptr) return 0;
    if (!f_criteria.Balance_Debit_Credit) return r->Open.Credit;
    return r->Open.Balance < 0 ? -r->Open.Balance : 0;
  };
  const auto close_debit = [this]() -> long double {
    const T_Balances_Row* r = Current();
    if (r == nullptr) return 0;
    // Without the option, the closing sides are opening plus movement, side by side: 500 debit and
    // 300 credit followed by a movement of 100 and 400 print 600 and 700, not their difference.
    if (!f_criteria.Balance_Debit_Credit) return r->Open.Debit + r->Trans.Debit;
    return r->Close_Balance() > 0 ? r->Close_Balance() : 0;
  };
  const auto close_credit = [this]() -> long double {
    const T_Balances_Row* r = Current();
    if (r == nullptr) return 0;
    if (!f_criteria.Balance_Debit_Credit) return r->Open.Credit + r->Trans.Credit;
    // The sign is turned because the column itself says credit: a closing balance of -100 prints
    // as 100 here and 0 under debit.
    return r->Close_Balance() < 0 ? -r->Close_Balance() : 0;
  };
  // Wraps a picker of one figure into a callback that answers 0 when the feed stands on no row,
  // which spares each plain amount column its own null check.
  const auto of = [this](auto pick) {
    return [this, pick]() -> long double {
      const T_Balances_Row* r = Current();
      return r != nullptr ? pick(*r) : 0;
    };
  };
  Rep_Amount(t, "OPEN_DEBIT", "مدين إفتتاحى", "Open Debit", 4, true, open_debit);
  Rep_Amount(t, "OPEN_CREDIT", "دائن إفتتاحى", "Open Credit", 5, true, open_credit);
  auto* open_balance = Rep_Amount(t, "OPEN_BALANCE", "رصيد إفتتاحى", "Open Balance", 6, true,
                                  of([](const T_Balances_Row& r) { return r.Open.Balance; }));
  Rep_Amount(t, "OPEN_CURR", "إفتتاحى عملة", "Open Curr", 7, false,
             of([](const T_Balances_Row& r) { return r.Open.Curr_Balance; }))->Hide_Item();
  // The movement columns print the sums of their side under both presentations.
  // Balance_Debit_Credit changes the opening and closing columns only.
  Rep_Amount(t, "TRANS_DEBIT", "حركة مدين", "Trans. Debit", 8, true, of([](const T_Balances_Row& r) { return r.Trans.Debit; }));
  Rep_Amount(t, "TRANS_CREDIT", "حركة دائن", "Trans. Credit", 9, true,
             of([](const T_Balances_Row& r) { return r.Trans.Credit; }));
  auto* trans_balance = Rep_Amount(t, "TRANS_BALANCE", "حركة رصيد", "Trans. Balance", 10, true,
                                   of([](const T_Balances_Row& r) { return r.Trans.Balance; }));
  Rep_Amount(t, "TRANS_CURR", "حركة عملة", "Trans Curr", 11, false,
             of([](const T_Balances_Row& r) { return r.Trans.Curr_Balance; }))->Hide_Item();
  Rep_Amount(t, "CLOSE_DEBIT", "الرصـيد مدين", "Close Debit", 12, true, close_debit);
  Rep_Amount(t, "CLOSE_CREDIT", "الرصيد دائن", "Close Credit", 13, true, close_credit);
  auto* close_balance = Rep_Amount(t, "CLOSE_BALANCE", "الرصيد الختامي", "Close Balance", 14, true,
                                   of([](const T_Balances_Row& r) { return r.Close_Balance(); }));
  // The closing currency amount is not stored in the row: it is the opening currency balance plus
  // the movement's, so 50 and -20 print 30.
  Rep_Amount(t, "CLOSE_CURR", "ختامي عملة", "Close Curr", 15, false,
             of([](const T_Balances_Row& r) { return r.Open.Curr_Balance + r.Trans.Curr_Balance; }))->Hide_Item();
  // Only the three balance columns open the drill-down, each telling which part of the balance was
  // clicked. With Balance_Debit_Credit on, the opening and closing ones are hidden and the
  // movement balance is the one left to click.
  const std::pair<O_Rep_Column*, T_Balance_Column> clickable[] = {{open_balance, T_Balance_Column::bcOpen},
                                                                 {trans_balance, T_Balance_Column::bcTrans},
                                                                 {close_balance, T_Balance_Column::bcClose}};
  for (const auto& [column, kind] : clickable)
    column->OnDouble_Click = [this, kind = kind](O_Element& cell) {
      // Header and footer cells are passed over, as they do not stand for a single row's code.
      if (cell.Element_Parent == T_Element_Parent::epColumnData) Drill_Down(cell, kind);
    };

  // Groups, outermost first: currency, the group code's upper level, the group code, the code's upper level.
  const struct {
    const char* id;
    int level;
  } groups[] = {{"CURR_GROUP", 0}, {"LEVEL_GRP", 1}, {"ID_GRP", 3}, {"ID_DETAIL_GRP", 4}};
  // One loop sets up all four bands; the callbacks tell them apart by id. Each callback owns its
  // copy of the id and of the key function, because the loop's variables are gone when the report
  // is drawn.
  for (const auto& g : groups) {
    O_Rep_Group* group = t.Add_Group(g.id);
    group->Group_Level = g.level;
    // The header text carries its own title ("    ID  : "): the group shows no caption of its own.
    group->Footer_Draw = LOGIC_TRUE;
    group->Left_Margin = 2;
    const std::string gid = g.id;
    // The group's code for a given row, empty outside the rows. Any id not tested by name falls to
    // the last return, so a fifth band needs its own test before it.
    const auto key = [this, gid](int row) -> std::string {
      if (row < 0 || row >= static_cast<int>(f_rows.size())) return {};
      const T_Balances_Row& r = f_rows[static_cast<std::size_t>(row)];
      if (gid == "CURR_GROUP") return r.Curr_Id;
      if (gid == "LEVEL_GRP") return r.Level_Grp_Id;
      if (gid == "ID_GRP") return r.Grp_Id;
      return r.Detail_Grp_Id;
    };
    f_feed.Key(*group, key);
    const auto text = [this, gid, key](T_Language language) -> std::string {
      const std::string code = key(f_feed.Row());
      if (gid == "CURR_GROUP") {
        // The group's title, then the currency's name: the lines without a currency code are the
        // local currency's; a code the currency table lacks shows itself.
        const std::string title = language == T_Language::ARABIC ? "العملة " : "Currency ";
        if (code.empty())
          return title + (language == T_Language::ARABIC ? O_Main_Data().Curr_AName : O_Main_Data().Curr_LName);
        const std::string name = Group_Text("CURR", code, language);
        return title + (Trim_Text(name).empty() ? code : name);
      }
      // The detail band holds upper codes of the listed dimension, while the two group bands hold
      // codes of the grouping dictionary. Naming them from the wrong dictionary would give blanks
      // or another code's name.
      const std::string dict = gid == "ID_DETAIL_GRP" ? f_criteria.Rep_Type : f_criteria.Grp_Type;
      return Code_Header(code, Group_Text(dict, code, language), language);
    };
    group->Get_Data_Arab_Event = [text](O_Value& v) { v.AsText(text(T_Language::ARABIC)); };
    group->Get_Data_Latin_Event = [text](O_Value& v) { v.AsText(text(T_Language::LATIN)); };
  }
  // Both callbacks look at f_rows when called, so Init_Report can replace the rows without
  // attaching again. Rows not marked Printed keep their place in the vector and are skipped by
  // this test, which leaves row numbers equal to vector positions.
  f_feed.Attach(t, [this] { return static_cast<int>(f_rows.size()); },
                [this](int row) { return row >= 0 && row < static_cast<int>(f_rows.size()) && f_rows[static_cast<std::size_t>(row)].Printed; });
  t.Row_Code = [this] {
    const T_Balances_Row* r = Current();
    return r != nullptr ? r->Id : std::string();
  };
}

TR_BALANCES::~TR_BALANCES() = default;

// Answers the row the feed stands on, or null outside the rows. The pointer goes into f_rows and
// is good only until Init_Report next clears it, so it must not be kept.
const T_Balances_Row* TR_BALANCES::Current() const {
  const int row = f_feed.Row();
  return row >= 0 && row < static_cast<int>(f_rows.size()) ? &f_rows[static_cast<std::size_t>(row)] : nullptr;
}

// Names a code in the asked language. The first request for a dictionary reads its names into
// f_names and later ones use that map, so a long report does not read the database for each band.
// An empty dictionary or code, or a code without a name, gives an empty text.
std::string TR_BALANCES::Group_Text(const std::string& dict_id, const std::string& code, T_Language language) {
  if (dict_id.empty() || code.empty()) return {};
  auto it = f_names.find(dict_id);
  if (it == f_names.end()) {
    // The entry goes in before the reading, so a dictionary that yields no names is not read again
    // during the same run.
    it = f_names.emplace(dict_id, std::map<std::string, T_Code_Name>{}).first;
    Read_Code_Names(session_id(), dict_id, it->second);
  }
  const auto name = it->second.find(code);
  if (name == it->second.end()) return {};
  return language == T_Language::ARABIC ? name->second.AName : name->second.LName;
}

// Prepares a run: takes and adjusts the criteria, reads the rows, then shows or hides bands and
// columns to suit. The layout steps use the adjusted criteria and so have to stay after the
// adjustment. They also run after an error, with no rows to print.
void TR_BALANCES::Init_Report() {
  // When no balances criteria form is attached, f_criteria keeps what it held before.
  if (auto* q = dynamic_cast<TQ_Balances*>(RQForm())) f_criteria = q->Criteria();
  f_error = Adjust_Balances_Criteria(session_id(), f_criteria);
  f_rows.clear();
  // Names are dropped with the rows, so a code renamed since the last run prints under its new
  // name.
  f_names.clear();
  if (f_error == 0) f_error = Balances_Rows(session_id(), f_criteria, f_rows);
  // Said while the report form is still hidden: an empty report is never the answer to a failure.
  if (f_error != 0) Show_Error(Language(), f_error);
  // The feed must start over after the rows are replaced, since its position belonged to the
  // former ones.
  f_feed.Restart();
  // The chosen account fields belong to account rows only.
  if (const T_Result r = f_table->Read_Code_Fields(session_id(), "ACC", "A", f_criteria.Rep_Type == "ACC"); r != 0)
    Show_Error(Language(), r);
  const bool grouped = !f_criteria.Grp_Type.empty();
  const auto show = [this](const char* id, bool on) { Show_Rep_Item(*f_table, id, on); };
  // A group code at level 1 has nothing above it, so the upper band needs a level of 2 or more.
  // The detail band below follows the same rule with the code level.
  show("LEVEL_GRP", grouped && f_criteria.Grp_Level_No > 1 && !f_criteria.No_Upper_Level);
  show("ID_DETAIL_GRP", f_criteria.Level_No > 1 && f_criteria.Detail_Upper_Level);
  show("ID_GRP", grouped);
  // When currencies are already the rows or the groups, a currency band would merely repeat them.
  show("CURR_GROUP", f_criteria.Include_Curr && f_criteria.Rep_Type != "CURR" && f_criteria.Grp_Type != "CURR");
  // With debit and credit shown as balances, the signed balance columns would print the same
  // figure a second time, so they go.
  show("OPEN_BALANCE", !f_criteria.Balance_Debit_Credit);
  show("CLOSE_BALANCE", !f_criteria.Balance_Debit_Credit);
  show("GL_AC_REF_NO", f_criteria.Show_Ref_No && f_criteria.Rep_Type == "ACC");
  const bool curr = f_criteria.Include_Curr_Balance;
  for (const char* id : {"OPEN_CURR", "TRANS_CURR", "CLOSE_CURR"}) show(id, curr);
  // The currency columns take the room of the opening and closing debit and credit. The movement's
  // own debit and credit stay.
  for (const char* id : {"OPEN_DEBIT", "OPEN_CREDIT", "CLOSE_DEBIT", "CLOSE_CREDIT"}) show(id, !curr);
  // Amounts of several currencies do not add up: with currency rows only each currency's totals
  // (the currency group's footer) are drawn, not the groups' across currencies nor the report's; grouped
  // by the currency itself, each group code is one currency and its footer is that currency's total.
  const auto footer = [this](const char* id, bool on) {
    if (O_Rep_Group* g = f_table->Get_Group_By_Id(id)) g->Footer_Draw = on ? LOGIC_TRUE : LOGIC_FALSE;
  };
  const bool by_curr = f_criteria.Include_Curr;
  footer("CURR_GROUP", true);
  footer("LEVEL_GRP", !by_curr);
  footer("ID_GRP", !by_curr || f_criteria.Grp_Type == "CURR");
  f_table->Rep_Footer_Draw = by_curr ? LOGIC_FALSE : LOGIC_TRUE;
  if (O_Rep_Column* c = f_table->Column("ID_COL")) c->F_Dict_Id = f_criteria.Rep_Type;
  // Sorting and fitting come last because they depend on which columns the switches above left
  // visible. The 1152 matches the ReportWidth set in the constructor, so change the two together.
  f_table->Sort_Columns();
  Fit_Report_Width(*f_table, 1152);
}

// Opens the activity criteria form for the clicked amount. The cell carries no code, so the code
// is found by position: the ID_COL data cell on the current page with the same top edge. If there
// is no current page or no such cell, nothing happens.
void TR_BALANCES::Drill_Down(const O_Element& cell, T_Balance_Column column) {
  O_CustomReport& r = Get_Report();
  if (r.Current_Page < 0 || r.Current_Page >= r.PageCount()) return;
  // The row's code: the ID_COL cell of the same row on the page.
  const O_Rep_Page& page = *r.Pages.Get_Item(r.Current_Page);
  const O_Rep_Column* id_column = f_table->Column("ID_COL");
  for (int i = 0; i < page.Element_Count(); ++i) {
    const O_Element* e = page.Get_Element(i);
    // All three conditions count: the column picks the code, the top edge picks the row, and the
    // data kind keeps out the column's heading and the report total's label.
    if (e->Parent_Item != id_column || e->ARect.top != cell.ARect.top ||
        e->Element_Parent != T_Element_Parent::epColumnData)
      continue;
    O_Flds record;
    T_Strings extra_where;
    // The code column gives the same text in both languages, so its Arabic value serves for
    // either. f_criteria is the adjusted set the printed figures came from, not what the criteria
    // form may show by now.
    Balances_Drill_Down_Record(session_id(), f_criteria, e->Arabic_Value.AsText(), column, Language(), record,
                               &extra_where);
    Fire_RQForm_With_Values(session_id(), "Q_ACTIVITY", record, Language(), extra_where);
    return;
  }
}

}  // namespace zyl
