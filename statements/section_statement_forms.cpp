#include "statements/section_statement_forms.h"

#include <algorithm>
#include <functional>

#include "controls/data_control.h"
#include "controls/date_combo.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/form_registry.h"
#include "forms/toolbars.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "foundation/text.h"
#include "ledger_reports/balance_report_forms.h"
#include "ledger_reports/criteria_controls.h"
#include "reporting/model/report_bands.h"
#include "reporting/model/report_items.h"
#include "reporting/tables/rep_column.h"
#include "reporting/tables/rep_table.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

constexpr const char* kACaption = "التقارير المالية";
constexpr const char* kLCaption = "Financial Reports";

const T_Form_Decl& Sec_Rep_Decl() {
  static const T_Form_Decl decl{
      .Id = "Q_GL_SEC_REP", .ACaption = kACaption, .LCaption = kLCaption, .Width = 640, .Columns = 2,
      .Caption_Width = 120,
      .Ctrls = {
          {.Id = "SEC_REP_ID", .Kind = dkCode, .Dict_Fld = "GL_SEC_REP", .ACaption = "التقرير", .LCaption = "Report"},
          {.Id = "INCLUDE_NON_POSTED", .Kind = dkCheck, .ACaption = "يشـمل الحـركة غير المرحلــة",
           .LCaption = "Include Non-Posted Vouchers", .Col = 1},
          {.Id = "REP_TITLE", .ACaption = "عنوان التقرير", .LCaption = "Report Title", .Row = 1, .Span = 2},
      }};
  return decl;
}

// The date range: the period choice over the two dates it fills.
const T_Form_Decl& Sec_Rep_Date_Decl() {
  static const T_Form_Decl decl{
      .Id = "Q_GL_SEC_REP_DATES", .Width = Sec_Rep_Decl().Width, .Columns = 2,
      .Caption_Width = Sec_Rep_Decl().Caption_Width,
      .Ctrls = {
          {.Id = "DATE_COMBO", .Kind = dkCombo, .ACaption = "نوع التاريخ", .LCaption = "Date Type", .Row = 2},
          {.Id = "FROM_DATE", .Kind = dkDate, .ACaption = "من تاريخ", .LCaption = "From Date", .Row = 3},
          {.Id = "TO_DATE", .Kind = dkDate, .ACaption = "إلى تاريخ", .LCaption = "To Date", .Row = 3, .Col = 1},
      }};
  return decl;
}

// The filter that stops the statement, named in the form's language.
void Show_Invalid_Filter(T_Language language, const std::string& filter_id) {
  Show_Msg(language, "المرشح " + filter_id + " ليس تعبيرا صحيحا: لا يطبع التقرير بدونه",
           "The filter " + filter_id + " is not a valid expression: the report is not printed without it");
}

constexpr const char* kGroupIds[] = {"OPEN", "TRANS", "CLOSE"};
constexpr const char* kParts[] = {"DEBIT", "CREDIT", "BALANCE"};

}  // namespace

// ---------------------------------------------------------------------------------------------
// TQ_GL_SEC_REP

TQ_GL_SEC_REP::TQ_GL_SEC_REP(platform::Component* owner) : O_RQForm(owner) {
  auto* prop = new O_RQFrmProp(this);
  prop->Id("Q_GL_SEC_REP");
  prop->ROForm_Id("R_GL_SEC_REP");
  prop->Caption().Assign(kACaption, kLCaption);
  Title().Assign(kACaption, kLCaption);
  prop->OnStartForm = [this](platform::Component*) {
    if (O_Control* c = Ctrl("SEC_REP_ID")) c->force_Load_From_Dict();
    // A typed range ("Custom date") from the year's start to today.
    if (auto* range = dynamic_cast<O_Date_Combo*>(Ctrl("DATE_COMBO"))) range->Selected_Item(0);
    if (O_Control* c = Ctrl("FROM_DATE")) c->AsText(Year_Start_Date(Get_Today()));
    if (O_Control* c = Ctrl("TO_DATE")) c->AsText(Get_Today());
    // Every voucher not void counts unless the user asks for posted ones only.
    if (O_Control* c = Ctrl("INCLUDE_NON_POSTED")) c->AsText("1");
  };
  // Nothing is fired without an existing report and a range of two dates.
  prop->Before_Fire = [this](platform::Component*) {
    T_Result bad = 0;
    if (!SEC_REP_IDValidate()) return Dont_Fire(LOGIC_TRUE);
    if (Text("FROM_DATE").empty() || Text("TO_DATE").empty()) bad = INVALID_DATE;
    // A filter of the report or of its sections that is no expression: said before anything runs.
    if (bad == 0) {
      TC_GL_SEC_REP rep(session_id(), Text("FROM_DATE"), Text("TO_DATE"));
      if (rep.Load(Text("SEC_REP_ID")) == SEC_FILTER_INVALID) {
        Show_Invalid_Filter(Language(), rep.Invalid_Filter());
        return Dont_Fire(LOGIC_TRUE);
      }
    }
    if (bad != 0) {
      Execute_Error(bad);
      Dont_Fire(LOGIC_TRUE);
    }
  };
  Build_Form_Decl(*this, Sec_Rep_Decl(), O_Custom_Bar::kHeight);
  {
    T_Form_Decl decl = Sec_Rep_Date_Decl();
    decl.Width = std::max(decl.Width, client_width());
    const T_Form_Layout placed = Place_Date_Range(*this, decl);
    // The form grows to hold the dates' rows under the declared ones.
    set_client_size(std::max(client_width(), decl.Width), std::max(client_height(), placed.Client_Height));
  }
  Register_Controls();
  if (auto* code = dynamic_cast<O_MedControl*>(Ctrl("SEC_REP_ID")))
    code->OnValidate = [this](O_Control&, T_Logic& ok) {
      if (Text("SEC_REP_ID").empty()) return;
      if (!SEC_REP_IDValidate()) ok = LOGIC_FALSE;
    };
}

void TQ_GL_SEC_REP::Set_Form_Defaults() {
  O_RQForm::Set_Form_Defaults();
  form_data().owner_module_id = "GL";
}

void TQ_GL_SEC_REP::Add_Filter_List() {
  Offer_Trans_Filter_Dicts(*this, {"ACC", "CC", "PRJ", "ID", "CURR", "JVR_TYPE", "DOC"});
}

O_Control* TQ_GL_SEC_REP::Ctrl(std::string_view id) const {
  return dynamic_cast<O_Control*>(const_cast<TQ_GL_SEC_REP*>(this)->Get_Control(id));
}

std::string TQ_GL_SEC_REP::Text(std::string_view id) const {
  O_Control* c = Ctrl(id);
  return c == nullptr || c->Empty_Data() == LOGIC_TRUE ? std::string() : Trim_Text(c->AsText());
}

bool TQ_GL_SEC_REP::SEC_REP_IDValidate() {
  T_GL_Section_Report rep;
  if (Load_GL_Section_Report(session_id(), Text("SEC_REP_ID"), rep) != 0) {
    Execute_Error(CODE_NOT_EXIST);
    return false;
  }
  // The title follows the report chosen, in the form's language.
  if (O_Control* title = Ctrl("REP_TITLE")) title->AsText(Language() == T_Language::ARABIC ? rep.aname : rep.lname);
  return true;
}

// ---------------------------------------------------------------------------------------------
// TR_GL_SEC_REP

TR_GL_SEC_REP::TR_GL_SEC_REP(platform::Component* owner) : O_ROForm(owner) {
  Form_Prop()->Id("R_GL_SEC_REP");
  Form_Prop()->Caption().Assign(kACaption, kLCaption);
  Title().Assign(kACaption, kLCaption);
  O_CustomReport& report = Get_Report();
  report.Query = nullptr;
  report.Separate_Pages = LOGIC_TRUE;
  report.Before_Event = [this](T_Logic&) { O_ROFrmProp1StartForm(); };

  auto* header = report.Add_Band<O_PageHeader>("PAGE_HEADER");
  header->F_ATop = 0;
  header->Height = 95;
  const auto item = [&](const char* id, int left, int top, int width, const char* ac, const char* lc,
                        std::function<std::string()> value) {
    auto* text = header->Add_Item<O_Text_Item>(id);
    text->Caption.Assign(ac, lc);
    text->Cap_Width = *ac == 0 ? 0 : 80;
    text->Left = left;
    text->Top = top;
    text->Width = width;
    text->Get_Data_Arab_Event = [value](O_Value& v) { v.AsText(value()); };
    text->Get_Data_Latin_Event = [value](O_Value& v) { v.AsText(value()); };
  };
  // Under the page's own decorations (the system's and the company's names run across the top).
  item("O_Text_Item1", 20, 45, 640, "", "", [this] { return Get_Control_astext("REP_TITLE"); });
  item("FROM_DATE", 20, 70, 260, "من تاريخ", "From Date", [this] { return F_From_Date; });
  item("TO_DATE", 300, 70, 260, "إلى تاريخ", "To Date", [this] { return F_To_Date; });

  f_table = report.Add_Band<o_rep_table>("REP_TABLE");
  f_table->F_ATop = 100;
  f_table->Height = 900;
  f_table->Rep_Footer_Draw = LOGIC_TRUE;
  auto* code = f_table->Add_Column<O_Rep_Text_Column>("ID_COL");
  code->order = 0;
  code->Width = 100;
  auto* name = f_table->Add_Column<O_Rep_Text_Column>("SEC_ITEM_NAME");
  name->order = 1;
  name->Width = 220;
  int order = 2;
  for (const char* group : kGroupIds)
    for (const char* part : kParts) {
      auto* c = f_table->Add_Column<O_Rep_Num_Column>(std::string(group) + "_" + part);
      c->order = order++;
      c->Width = 80;
      c->Decimals = 2;
      // A balance column holds either side's amounts and shows which by the sign.
      c->Negative_Format = std::string_view(part) == "BALANCE" ? T_Negative_Num_Format::nfSigned
                                                                : T_Negative_Num_Format::nfNoSign;
    }
  // The table has no rows of its own: each definition row prints its lines before the table's row,
  // which is then dropped.
  f_feed.Attach(
      *f_table, [this] { return static_cast<int>(f_lines.size()); },
      [this](int counter) { return Print_Rep_Row(counter); });
}

TR_GL_SEC_REP::~TR_GL_SEC_REP() = default;

void TR_GL_SEC_REP::O_ROFrmProp1StartForm() {
  F_From_Date = Trim_Text(Get_Control_astext("FROM_DATE"));
  F_To_Date = Trim_Text(Get_Control_astext("TO_DATE"));
  f_error = 0;
  C_GL_Sec_Rep = std::make_unique<TC_GL_SEC_REP>(session_id(), F_From_Date, F_To_Date,
                                                 Get_Control_aslogic("INCLUDE_NON_POSTED") != LOGIC_TRUE);
  // An unknown report prints its header alone; an invalid filter stops it, said.
  if (C_GL_Sec_Rep->Load(Get_Control_astext("SEC_REP_ID")) == SEC_FILTER_INVALID) {
    f_error = SEC_FILTER_INVALID;
    Show_Invalid_Filter(Language(), C_GL_Sec_Rep->Invalid_Filter());
  }
  if (auto* q = dynamic_cast<O_RQForm*>(RQForm()))
    C_GL_Sec_Rep->Object_Condition(q->Extra_Obj_SQL(), q->Extra_Obj_Values());
  const TC_GL_SEC_REP& rep = *C_GL_Sec_Rep;
  for (const char* group : kGroupIds) {
    const std::string g = group;
    const bool printed = rep.Flag(g + "_BALANCE");
    const std::string type = rep.Data(g + "_TYPE");
    for (const char* part : kParts) {
      O_Rep_Column* c = f_table->Column(g + "_" + part);
      if (c == nullptr) continue;
      c->make_column_summed(rep.Flag(g + "_PRINT_SUM"));
      // Type 0 shows the balance on its side, 1 the balance alone, 2 all three.
      const std::string p = part;
      const bool shown = printed && (type == "2" || (type == "1" ? p == "BALANCE" : p != "BALANCE"));
      shown ? c->Show_Item() : c->Hide_Item();
      c->Caption.Assign(rep.Data(g + "_" + p + "_ATEXT"), rep.Data(g + "_" + p + "_LTEXT"));
    }
  }
  if (O_Rep_Column* c = f_table->Column("SEC_ITEM_NAME")) c->Caption.Assign(rep.Data("ID_ATEXT"), rep.Data("ID_LTEXT"));
  if (O_Rep_Column* c = f_table->Column("ID_COL")) c->Caption.Assign(rep.Data("ID_CODE_ATEXT"), rep.Data("ID_CODE_LTEXT"));
  // Every row's lines before the first prints: a figure that cannot be read stops the statement
  // with its message, and nothing prints as if it were right.
  f_lines.clear();
  for (int counter = 0; counter < C_GL_Sec_Rep->Rows_Count() && f_error == 0; ++counter) {
    f_lines.emplace_back();
    if (const T_Result r = C_GL_Sec_Rep->Print_Rep_Row(counter, f_lines.back()); r != 0) {
      f_error = r;
      Execute_Error(r);
    }
  }
  if (f_error != 0) f_lines.clear();
  f_feed.Restart();
}

bool TR_GL_SEC_REP::Print_Rep_Row(int counter) {
  if (counter < 0 || counter >= static_cast<int>(f_lines.size())) return false;
  for (const T_Sec_Print_Line& line : f_lines[static_cast<std::size_t>(counter)]) {
    if (line.Rule) {
      f_table->Add_Table_Line();
      continue;
    }
    O_Flds arabic, latin;
    for (O_Flds* rec : {&arabic, &latin}) {
      rec->Add_Text_Fld("ID_COL", line.Code);
      rec->Add_Text_Fld("SEC_ITEM_NAME", rec == &arabic ? line.AText : line.LText);
      for (const auto& [id, value] : line.Figures) rec->Add_Num_Fld(id, value);
    }
    // A section's sum line repeats its code lines: the report's totals count the lines once.
    f_table->row_add2total = line.Sum ? LOGIC_FALSE : LOGIC_TRUE;
    f_table->Print_Columns_Data(arabic, latin);
    f_table->row_add2total = LOGIC_TRUE;
  }
  return false;
}

void Register_Section_Statement_Forms() {
  Register_Form_Class("Q_GL_SEC_REP", [](platform::Component* o) -> o_Abs_form* { return new TQ_GL_SEC_REP(o); });
  Register_Form_Class("R_GL_SEC_REP", [](platform::Component* o) -> o_Abs_form* { return new TR_GL_SEC_REP(o); });
}

}  // namespace zyl
