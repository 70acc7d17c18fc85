// The balance analysis: its criteria form TQ_GL_Balance_Analysis ("Q_GL_BALANCE_ANALYSIS") and its report
// form TR_GL_BALANCE_ANALYSIS.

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

// ---------------------------------------------------------------------------------------------
// TQ_GL_Balance_Analysis

namespace {

// Built once, on the first call, and shared by later forms. The range FROM_ID to TO_ID starts on
// the ACC dictionary, while GRP_FROM_ID and GRP_TO_ID name none, because Grp_Type_Changed gives
// them theirs. The ids are also the keys by which the constructor, Criteria and the report look
// the controls up, so renaming one here means renaming it there too. Rows 3 and 4 hold no control
// of this declaration.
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

}  // namespace

// The order matters: the declared controls are built first, the added ones are placed below them,
// and only then are handlers attached, since Ctrl finds a control only once it exists. Starting
// values are left to OnStartForm.
TQ_GL_Balance_Analysis::TQ_GL_Balance_Analysis(platform::Component* owner) : TQ_Dimension_Form(owner) {
  auto* prop = new O_RQFrmProp(this);
  prop->Id("Q_GL_BALANCE_ANALYSIS");
  prop->ROForm_Id("R_GL_BALANCE_ANALYSIS");
  f_selectable = Selectable_Lines(false);
  // Only stored here. Its body uses controls that are built further down in this constructor, so
  // it must not run before the constructor is done.
  prop->OnStartForm = [this](platform::Component*) {
    Fill_Dimensions("REP_TYPE", kDimensions, false);
    Fill_Dimensions("GRP_TYPE", kDimensions, true);
    for (const char* id : {"FROM_ID", "TO_ID"})
      if (O_Control* c = Ctrl(id)) c->force_Load_From_Dict();
    First_And_Last("FROM_ID", "TO_ID");
    // The level opens at the full depth of the account code: with a four-level code the edit shows
    // 4.
    if (O_Control* c = Ctrl("ID_LEVEL_NO")) c->AsText(std::to_string(Format_Levels("ACC")));
    if (O_Control* c = Ctrl("GRP_LEVEL_NO")) c->AsText("0");
    // The analysis range opens disabled, with level 0, which stands for no analysis.
    // Grp_Type_Changed enables the three edits once a dictionary is chosen.
    for (const char* id : {"GRP_FROM_ID", "GRP_TO_ID", "GRP_LEVEL_NO"})
      if (O_Control* c = Ctrl(id)) c->set_enabled(false);
    for (const char* id : {"POSTED_ONLY", "INCLUDE_ZERO_BALANCES"})
      if (O_Control* c = Ctrl(id)) c->AsText("0");
    Open_Period_Dates(*this);
    Propose_Title("كشف أرصدة حسابات الأستاذ محلل", "Analysis Accounts Balance Report");
  };
  // Client_Height is where the declared controls end, and everything below is stacked from it by
  // fixed offsets. If it is 300, the selected codes take 300 to 360, the condition list starts at
  // 370 and the window ends at 450. Changing one offset means moving the others.
  const T_Form_Layout layout = Build_Form_Decl(*this, Balance_Analysis_Decl(), O_Custom_Bar::kHeight);
  Add_Date_Range(Date_Range_Decl());
  Add_Selected_Codes(kDecl_Margin, layout.Client_Height, kForm_Width - 2 * kDecl_Margin, 60);
  Add_Where_List(layout.Client_Height + 70);
  set_client_size(kForm_Width, layout.Client_Height + 150);
  Register_Controls();
  Range_Checks("FROM_ID", "TO_ID", true);
  Range_Checks("GRP_FROM_ID", "GRP_TO_ID", false);
  f_from_exists_always = false;
  // The title follows the chosen dimension: the callback receives its Arabic and Latin names and
  // uses the one for the language. A Latin name "Projects" gives "Projects Balances Analysis
  // Report".
  Bind_Dimension_Switch("ID_LEVEL_NO", [](T_Language language, const std::string& a, const std::string& l) {
    return language == T_Language::ARABIC ? "كشف أرصدة " + a + "  محلل " : l + " Balances Analysis Report";
  });
  if (auto* grp = dynamic_cast<O_MedControl*>(Ctrl("GRP_TYPE")))
    grp->OnChangeValue = [this](O_Control&) { Grp_Type_Changed(); };
  if (auto* level = dynamic_cast<O_MedControl*>(Ctrl("ID_LEVEL_NO")))
    level->OnValidate = [this](O_Control& c, T_Logic& ok) {
      // An empty, zero or negative level is refused: the result of Execute_Error becomes the
      // validation's answer, and the text stays as typed.
      const std::string text = Trim_Text(c.AsText());
      if (text.empty() || Str2Num(text) <= 0) {
        ok = Execute_Error(-1215);
        return;
      }
      // A level that is too deep is lowered, not refused: with four levels, 7 becomes 4. The depth
      // is that of the dimension chosen at this moment, not of the accounts the form opened with.
      // A depth of zero sets no upper limit.
      const int levels = Format_Levels(Rep_Type());
      if (levels > 0 && Str2Num(text) > levels) c.AsText(std::to_string(levels));
    };
  if (auto* level = dynamic_cast<O_MedControl*>(Ctrl("GRP_LEVEL_NO")))
    level->OnValidate = [this](O_Control& c, T_Logic& ok) {
      // Without an analysis dictionary the level is not checked. Otherwise the 0 that the form
      // itself puts there would be refused.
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

// Brings the analysis range in line with the chosen dictionary: enables or disables its edits,
// switches both codes to it and resets the level. It replaces a level the user had typed for the
// previous dictionary.
void TQ_GL_Balance_Analysis::Grp_Type_Changed() {
  auto* grp = dynamic_cast<O_ComboBox*>(Ctrl("GRP_TYPE"));
  // A negative index means that nothing is selected; the range then stays as it was.
  if (grp == nullptr || grp->Selected_Item() < 0) return;
  const std::string type = Combo_Dict(grp);
  for (const char* id : {"GRP_FROM_ID", "GRP_TO_ID", "GRP_LEVEL_NO"})
    if (O_Control* c = Ctrl(id)) c->set_enabled(!type.empty());
  Switch_Range("GRP_FROM_ID", "GRP_TO_ID", type);
  // Runs after Switch_Range, so that the to code is handled under the new dictionary and not the
  // previous one. With no dictionary there is no last code to work on.
  if (!type.empty())
    if (auto* to = Get_Control("GRP_TO_ID")) Valid_last_Id(*to, LOGIC_TRUE);
  if (O_Control* level = Ctrl("GRP_LEVEL_NO")) level->AsText(std::to_string(type.empty() ? 0 : Format_Levels(type)));
}

// Takes a snapshot of the form for one run of the report; Init_Report calls it each time, so later
// edits reach the report only with the next run.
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
  // This method is const, but the Extra_ methods are called through a non-const pointer. That is
  // well defined as long as the form object itself was not created const.
  auto* self = const_cast<TQ_GL_Balance_Analysis*>(this);
  b.Extra_Where = self->Extra_Where();
  b.Object_Lines = self->Extra_Obj_SQL();
  b.Object_Values = self->Extra_Obj_Values();
  c.Anl_Type = Combo_Dict(Ctrl("GRP_TYPE"));
  // Without an analysis the range and level keep their defaults, even if the disabled edits still
  // hold text from an earlier choice.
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
  // The constructor only wires the report. The header and column callbacks read f_criteria and
  // f_rows when they are called, and Init_Report fills both for each run.
  Form_Prop()->Id("R_GL_BALANCE_ANALYSIS");
  O_CustomReport& report = Get_Report();
  Fed_Report(report, 1152, [this](T_Logic& go_on) { Init_Report(go_on); });
  O_PageHeader& header = Report_Header(report, 150);
  // The callbacks below keep a reference to this member, not to a copy. Init_Report assigns to
  // f_criteria in place, so they see the new values without being wired again. Replacing the
  // member by a pointer to a fresh object would break them.
  const T_Balances_Criteria& b = f_criteria.Base;
  Header_Item(header, "REPORTTITLE", 150, 5, 400, "", "", [this](T_Language l) { return Criteria_Title(*this, l); });
  Header_Item(header, "FROM_ID", 20, 45, 300, "من رقم", "From ID", [&b](T_Language) { return b.From_Id; });
  Header_Item(header, "TO_ID", 340, 45, 300, "إلى رقم", "To ID", [&b](T_Language) { return b.To_Id; });
  // The name is looked up in the dictionary of the report's dimension, so the same item serves
  // accounts, projects and the rest. Init_Report clears f_names, so no name is carried over from
  // an earlier run.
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
  // Kept in a member, like the two items after it, because Init_Report hides them when they have
  // nothing to show. The criteria hold only the dictionary's id, so the readable caption comes
  // from the criteria form's combo.
  f_anl_type = Header_Item(header, "GRP_TYPE_TITLE", 340, 105, 300, "مجمع على", "Group By", [this](T_Language l) {
    return f_criteria.Anl_Type.empty() ? std::string() : Combo_Caption(Get_Control_Of("GRP_TYPE"), l);
  });
  f_anl_from = Header_Item(header, "GRP_FROM_ID", 660, 105, 250, "من رقم", "From ID", [this](T_Language) { return f_criteria.Anl_From_Id; });
  f_anl_to = Header_Item(header, "GRP_TO_ID", 660, 125, 250, "إلى رقم", "To ID", [this](T_Language) { return f_criteria.Anl_To_Id; });

  f_table = &Report_Table(report, 155);
  f_table->Header_Height_Value = 32;
  const std::string indent(10, ' ');
  // The columns take their row from the first callback, which answers null for a blank row. The
  // other two indent the code and name of analysis rows by ten spaces, so that they stand under
  // the code they belong to.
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
  // The last callback decides whether a row prints as an ordinary line. A blank row prints itself
  // as an empty line and answers false, so it is not printed a second time. For the totals, a code
  // of 500 with analysis rows of 300 and 200 counts as 500, not 1000.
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
  // Gives the plain code, without the indent that the code column adds to analysis rows.
  f_table->Row_Code = [this] {
    const T_Analysis_Row* r = Current();
    return r != nullptr ? r->Row.Id : std::string();
  };
}

TR_GL_BALANCE_ANALYSIS::~TR_GL_BALANCE_ANALYSIS() = default;

// Null when the feed stands on no row or f_rows has been emptied. The pointer leads into f_rows,
// so it must not be kept across a new Init_Report.
const T_Analysis_Row* TR_GL_BALANCE_ANALYSIS::Current() const {
  const int row = f_feed.Row();
  return row >= 0 && row < static_cast<int>(f_rows.size()) ? &f_rows[static_cast<std::size_t>(row)] : nullptr;
}

// Prepares one run: criteria, rows, then the items and columns to show. The form can run more than
// once, so what an earlier run left behind is reset here.
void TR_GL_BALANCE_ANALYSIS::Init_Report(T_Logic& go_on) {
  if (auto* q = dynamic_cast<TQ_GL_Balance_Analysis*>(RQForm())) f_criteria = q->Criteria();
  f_error = Adjust_Analysis_Criteria(session_id(), f_criteria);
  f_rows.clear();
  f_names.Clear();
  // The rows are read only if the criteria were accepted, so the first error is the one reported.
  if (f_error == 0) f_error = Analysis_Rows(session_id(), f_criteria, f_rows);
  // Comes after the rows are replaced and before the error exit, so the feed does not keep a
  // position in the old rows on either path.
  f_feed.Restart();
  if (f_error != 0) {
    // A balance that could not be read is never printed as a zero: the report stops with the message.
    f_rows.clear();
    Show_Error(Language(), f_error);
    go_on = LOGIC_FALSE;
    return;
  }
  const T_Balances_Criteria& b = f_criteria.Base;
  // Without an analysis, or with an open end of its range, the captions would print with no value.
  for (O_Text_Item* item : {f_anl_type, f_anl_from, f_anl_to}) item->Show_Item();
  // All three items were shown again just before, since an earlier run may have hidden them. An
  // analysis with only a from code hides the to item alone.
  if (f_criteria.Anl_Type.empty()) f_anl_type->Hide_Item();
  if (f_criteria.Anl_Type.empty() || Trim_Text(f_criteria.Anl_From_Id).empty()) f_anl_from->Hide_Item();
  if (f_criteria.Anl_Type.empty() || Trim_Text(f_criteria.Anl_To_Id).empty()) f_anl_to->Hide_Item();
  const auto show = [this](const char* id, bool on) { Show_Rep_Item(*f_table, id, on); };
  // The reference number belongs to accounts, so the option has no effect for another dimension.
  show("GL_AC_REF_NO", b.Show_Ref_No && b.Rep_Type == "ACC");
  // The two sets of columns exclude each other: with currency balances the three currency columns
  // appear and the opening and closing debit and credit columns give way to them.
  const bool curr = b.Include_Curr_Balance;
  for (const char* id : {"OPEN_CURR", "TRANS_CURR", "CLOSE_CURR"}) show(id, curr);
  for (const char* id : {"OPEN_DEBIT", "OPEN_CREDIT", "CLOSE_DEBIT", "CLOSE_CREDIT"}) show(id, !curr);
  if (O_Rep_Column* c = f_table->Column("ID_COL")) c->F_Dict_Id = b.Rep_Type;
  // Sorting and fitting come last, because both depend on which columns were shown or hidden
  // above. The width is the one given to Fed_Report in the constructor.
  f_table->Sort_Columns();
  Fit_Report_Width(*f_table, 1152);
}

}  // namespace zyl
