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

bool Rep_Flag(O_Control* c) { return c != nullptr && Trim_Text(c->AsText()) == "1"; }

// The selectable dictionaries of the advanced selection, the module's distribution ones after them.
T_Strings Selectable_Lines(bool with_recurring) {
  T_Strings lines = {"ACC;TRANS.GL_AC_ID", "CC;TRANS.CC_ID",         "PRJ;TRANS.PRJ_ID",  "ID;TRANS.ID_ID",
                     "CURR;TRANS.CURR_ID", "JVR_TYPE;TRANS.JVR_TYPE", "DOC;TRANS.DOC_TYPE"};
  if (with_recurring) lines.push_back("GL_RECU;TRANS.RECUR_ID");
  for (const std::string& id : get_distr_dict_ids("GL")) lines.push_back(id + ";TRANS.DA_" + id);
  return lines;
}

O_Rep_Num_Column* Rep_Amount(o_rep_table& table, const char* id, const char* acaption, const char* lcaption,
                             int order, bool summed, std::function<long double()> value) {
  auto* c = table.Add_Column<O_Rep_Num_Column>(id);
  c->Caption.Assign(acaption, lcaption);
  c->order = order;
  c->Width = 90;
  // A column whose caption names its side (debit or credit) shows the amount alone; any other holds
  // either side's amounts and shows which by the sign.
  const std::string caption = Upper_Text(lcaption);
  const bool sided = caption.find("DEBIT") != std::string::npos || caption.find("CREDIT") != std::string::npos;
  c->Negative_Format = sided ? T_Negative_Num_Format::nfNoSign : T_Negative_Num_Format::nfSigned;
  if (summed) {
    c->make_column_summed(true);
    c->Prn_Rep_Sum = LOGIC_TRUE;
    c->Group_Footer_Draw = LOGIC_TRUE;
  }
  const auto event = [value](O_Rep_Column&, O_Value& v, int) {
    v.Data_Type(T_Data_Type::IS_NUMBER);
    v.AsNum(value());
  };
  c->Col_Value_Arabic_Event = c->Col_Value_Latin_Event = event;
  return c;
}

O_Text_Item* Header_Item(O_PageHeader& header, const char* id, int left, int top, int width, const char* acaption,
                         const char* lcaption, std::function<std::string(T_Language)> value) {
  auto* item = header.Add_Item<O_Text_Item>(id);
  item->Caption.Assign(acaption, lcaption);
  item->Cap_Width = *acaption == 0 ? 0 : 80;
  item->Left = left;
  item->Top = top;
  item->Width = width;
  item->Get_Data_Arab_Event = [value](O_Value& v) { v.AsText(value(T_Language::ARABIC)); };
  item->Get_Data_Latin_Event = [value](O_Value& v) { v.AsText(value(T_Language::LATIN)); };
  return item;
}

O_PageHeader& Report_Header(O_CustomReport& report, int height) {
  auto* header = report.Add_Band<O_PageHeader>("HEADER");
  header->F_ATop = 0;
  header->Height = height;
  return *header;
}

T_Fed_Table& Report_Table(O_CustomReport& report, int top) {
  auto* table = report.Add_Band<T_Fed_Table>("DATA_TABLE");
  table->Query = nullptr;
  table->F_ATop = top;
  table->Height = 900;
  table->Ver_Lines = LOGIC_FALSE;
  table->F_Hor_Lines = LOGIC_FALSE;
  table->Group_Footer_Draw = LOGIC_TRUE;
  table->Rep_Footer_Draw = LOGIC_TRUE;
  table->Row_Height_Value = 20;
  return *table;
}

// "    ID  : code -  name" of a group header.
std::string Code_Header(const std::string& code, const std::string& name, T_Language language) {
  return (language == T_Language::ARABIC ? "    الرقم  : " : "    ID  : ") + code + " -  " + name;
}

// ---------------------------------------------------------------------------------------------
// T_Row_Feed

void T_Row_Feed::Attach(o_rep_table& table, std::function<int()> count, std::function<bool(int row)> offer) {
  f_count = std::move(count);
  f_table = &table;
  table.Query = nullptr;
  table.OnScope = [this](O_Query*, T_Logic& flag) {
    if (f_offered) {
      ++f_pos;
      f_offered = false;
    }
    f_in_skip = false;
    flag = f_count && f_pos < f_count() ? LOGIC_TRUE : LOGIC_FALSE;
  };
  table.Before_Print_Row = [this, offer = std::move(offer)](T_Logic& print) {
    f_offered = true;
    print = offer(f_pos) ? LOGIC_TRUE : LOGIC_FALSE;
  };
}

void T_Row_Feed::Key(O_Rep_Group& group, std::function<std::string(int row)> key) {
  const std::string name = group.Id();
  group.Group_change_Event = nullptr;
  group.Before_Skip_Event = [this, key, name](O_Query*, O_Flds& record) {
    f_in_skip = true;
    record.Add_Text_Fld(name, key(f_pos));
  };
  group.Group_Print_Event = [this, key, name](O_Query*, O_Flds& record) {
    const int row = f_in_skip ? f_pos + 1 : f_pos;
    record.Add_Text_Fld(name, f_count && row < f_count() ? key(row) : std::string());
  };
}

void T_Row_Feed::Restart() {
  f_pos = 0;
  f_offered = false;
  f_in_skip = false;
  // The groups' keys of the last generation are forgotten: the first row opens every group again.
  for (int n = 0; f_table != nullptr && n < f_table->Group_Count(); ++n) {
    O_Rep_Group* g = f_table->Get_Group(n);
    g->Before_Skip_Flds.clear_data();
    g->After_Skip_Flds.clear_data();
    g->Printed_Before = LOGIC_FALSE;
  }
}

// ---------------------------------------------------------------------------------------------
// T_Fed_Table

T_Result T_Fed_Table::Read_Code_Fields(std::string_view session_id, std::string_view dict_id, std::string_view alias,
                                       bool apply) {
  f_code_fields.clear();
  f_apply = apply;
  Show_Dict_Columns();
  // The chosen fields as select lines on the alias, each a checked column of the dictionary's table.
  const T_Strings lines = Dict_Field_Select_Lines();
  O_Dict* dict = Report_Dict(session_id, dict_id);
  if (!apply || lines.empty() || dict == nullptr || Trim_Text(dict->master_Table_Info_Name()).empty()) return 0;
  const std::string a(alias);
  const std::string code = a + "." + dict->AFld_Name();
  T_Strings sql = {"SELECT " + code + " As ROW_CODE_"};
  for (const std::string& line : lines) sql.push_back("," + line);
  sql.push_back("FROM &" + dict->master_Table_Info_Name() + " " + a);
  sql.push_back("GROUP BY " + code);
  O_Query query;
  query.Name = "Code_Fields";
  const T_Result result = Open_Sql(session_id, sql, nullptr, query);
  if (result == DATA_NOT_EXIST) return 0;
  if (result != 0) return result;
  for (query.First(); !query.Eof(); query.Next()) f_code_fields[query.AsText_trim("ROW_CODE_")] = query.Flds();
  return 0;
}

void T_Fed_Table::Create_Columns_From_Dict_Fields() {
  o_rep_table::Create_Columns_From_Dict_Fields();
  for (int i = 0; i < Item_Count(); ++i) {
    auto* column = dynamic_cast<O_Rep_Column*>(Get_Item(i));
    if (column == nullptr || column->Tag != 12345) continue;
    const auto value = [this](bool first_language) {
      return [this, first_language](O_Rep_Column& c, O_Value& v, int) {
        const auto it = Row_Code ? f_code_fields.find(Row_Code()) : f_code_fields.end();
        if (it == f_code_fields.end() || it->second == nullptr) return;
        if (const O_Fld* f = it->second->Fld_Is_Exist(first_language ? c.Fld_Name_Arab : c.Fld_Name_Latin))
          v.Assign_Value(&f->Value());
      };
    };
    column->Col_Value_Arabic_Event = value(true);
    column->Col_Value_Latin_Event = value(false);
  }
  Show_Dict_Columns();
}

void T_Fed_Table::Show_Dict_Columns() {
  for (int i = 0; i < Item_Count(); ++i)
    if (auto* column = dynamic_cast<O_Rep_Column*>(Get_Item(i)); column != nullptr && column->Tag == 12345)
      f_apply ? column->Show_Item() : column->Hide_Item();
}

void Fit_Report_Width(o_rep_table& table, int widest) {
  // The view spreads the columns over the report's width: as wide as the columns shown (the page
  // header's items need 1000), so a report of few columns is not stretched.
  if (O_CustomReport* report = table.Report()) report->ReportWidth = std::clamp(table.Table_Width() + 10, 1000, widest);
}

void Show_Rep_Item(o_rep_table& table, std::string_view id, bool on) {
  if (O_Rep_Group* g = table.Get_Group_By_Id(id)) on ? g->Show_Item() : g->Hide_Item();
  else if (O_Rep_Column* c = table.Column(id)) on ? c->Show_Item() : c->Hide_Item();
}

// ---------------------------------------------------------------------------------------------
// The drill-down road

void Fire_RQForm_With_Values(std::string_view session_id, std::string_view form_id, const O_Flds& record,
                             T_Language language, const T_Strings& extra_where) {
  auto* form = dynamic_cast<O_RQForm*>(Create_Form_By_Id(form_id));
  if (form == nullptr) return;
  Push_Silent_On();
  form->session_id(session_id);
  form->set_full_permission();
  form->Language(language);
  form->Open_Started_Form(LOGIC_FALSE);
  form->Report_is_Modal(LOGIC_TRUE);
  for (int i = 0; i < record.count(); ++i) {
    const O_Fld* field = record.Get(i);
    auto* control = dynamic_cast<O_Control*>(form->Get_Control(field->Name()));
    if (control == nullptr) control = dynamic_cast<O_Control*>(form->find_component(field->Name()));
    if (control == nullptr) continue;
    // A combo takes the item of that stored value as a user chooses it, so its change runs (the
    // activity's type switches its code edits to the type's dictionary).
    if (auto* combo = dynamic_cast<O_ComboBox*>(control)) {
      for (int k = 0; k < combo->Items_Count(); ++k)
        if (Trim_Text(combo->get_buffer_atext(k)) == Trim_Text(field->AsText()) ||
            Trim_Text(combo->get_buffer_ltext(k)) == Trim_Text(field->AsText())) {
          combo->Selected_Item(k);
          break;
        }
    } else {
      control->AsText(field->AsText());
    }
    form->Validate_Control(control->ID());
  }
  Pop_Silent_On();
  if (!extra_where.empty()) form->Extra_Where() = extra_where;
  form->Fire_Report();
  delete form;
}

// ---------------------------------------------------------------------------------------------
// TQ_Dimension_Form

TQ_Dimension_Form::TQ_Dimension_Form(platform::Component* owner) : O_RQForm(owner) {}

void TQ_Dimension_Form::Set_Form_Defaults() {
  O_RQForm::Set_Form_Defaults();
  form_data().owner_module_id = "GL";
}

void Offer_Trans_Filter_Dicts(O_RQForm& form, std::initializer_list<std::string_view> dicts) {
  load_distr_dicts(form.session_id(), "GL");
  for (std::string_view id : dicts) form.Add_Filter_Dict_Id(id, "TRANS.", TRANSACTION_TBL);
  for (const std::string& id : get_distr_dict_ids("GL")) form.Add_Filter_Dict_Id(id, "TRANS.", TRANSACTION_TBL);
}

void TQ_Dimension_Form::Add_Filter_List() {
  Offer_Trans_Filter_Dicts(*this, {"ACC", "CC", "PRJ", "ID", "CURR", "JVR_TYPE"});
}

O_Control* TQ_Dimension_Form::Ctrl(std::string_view id) const {
  return dynamic_cast<O_Control*>(const_cast<TQ_Dimension_Form*>(this)->Get_Control(id));
}

std::string TQ_Dimension_Form::Text_Of(std::string_view id) const {
  O_Control* c = Ctrl(id);
  return c == nullptr || c->Empty_Data() == LOGIC_TRUE ? std::string() : Trim_Text(c->AsText());
}

bool TQ_Dimension_Form::Flag_Of(std::string_view id) const { return Rep_Flag(Ctrl(id)); }

std::string TQ_Dimension_Form::Rep_Type() const {
  auto* types = dynamic_cast<O_ComboBox*>(Ctrl("REP_TYPE"));
  if (types == nullptr || types->Selected_Item() < 0) return "ACC";
  const std::string id = Upper_Text(Trim_Text(types->get_buffer_atext(types->Selected_Item())));
  return id.empty() ? "ACC" : id;
}

void TQ_Dimension_Form::Fill_Dimensions(std::string_view combo_id, const T_Strings& ids, bool empty_first) {
  auto* combo = dynamic_cast<O_ComboBox*>(Ctrl(combo_id));
  if (combo == nullptr) return;
  combo->Items_Count(0);
  if (empty_first) combo->Add_Item("", "", "", "");
  for (const std::string& id : ids) Add_Dict_To_Combo(id, *combo, 0);
  load_distr_dicts(session_id(), "GL");
  Fill_Combo_With_Module_Dicts(*combo);
  combo->Selected_Item(0);
}

int TQ_Dimension_Form::Format_Levels(std::string_view dict_id) const {
  O_Dict* dict = Report_Dict(session_id(), dict_id);
  return dict != nullptr ? std::max(1, dict->max_levels()) : 0;
}

void TQ_Dimension_Form::First_And_Last(std::string_view from_id, std::string_view to_id) {
  if (auto* from = Get_Control(from_id)) Valid_first_Id(*from, LOGIC_TRUE);
  if (auto* to = Get_Control(to_id)) Valid_last_Id(*to, LOGIC_TRUE);
}

void TQ_Dimension_Form::Range_Checks(std::string_view from_id, std::string_view to_id, bool from_must_exist) {
  // The form's own handlers: the controls' range kinds are not asked on a criteria form.
  if (auto* from = dynamic_cast<O_MedControl*>(Ctrl(from_id)))
    from->OnValidate = [this, from_must_exist](O_Control& c, T_Logic& ok) {
      ok = Execute_Error(Valid_first_Id(c, from_must_exist ? LOGIC_TRUE : LOGIC_FALSE));
    };
  if (auto* to = dynamic_cast<O_MedControl*>(Ctrl(to_id)))
    to->OnValidate = [this](O_Control& c, T_Logic& ok) { ok = Execute_Error(Valid_last_Id(c, LOGIC_TRUE)); };
}

void TQ_Dimension_Form::Switch_Range(std::string_view from_id, std::string_view to_id, const std::string& dict_id) {
  for (std::string_view id : {from_id, to_id}) {
    O_Control* c = Ctrl(id);
    if (c == nullptr) continue;
    c->Dict_ID(dict_id);
    if (!dict_id.empty()) c->force_Load_From_Dict();
    c->AsText("");
  }
  for (std::string_view id : {from_id, to_id})
    if (O_Control* name = Ctrl(std::string(id) + "_NAME")) name->AsText("");
}

void TQ_Dimension_Form::Bind_Dimension_Switch(std::string_view level_id, T_Title_Maker title) {
  auto* types = dynamic_cast<O_MedControl*>(Ctrl("REP_TYPE"));
  if (types == nullptr) return;
  types->OnChangeValue = [this, level = std::string(level_id), title = std::move(title)](O_Control&) {
    const std::string type = Rep_Type();
    // Codes of another dictionary would narrow the new one's column: the choice starts again.
    if (f_codes != nullptr) {
      f_codes->Clear_list();
      f_codes->Refresh_Lists();
    }
    Switch_Range("FROM_ID", "TO_ID", type);
    Range_Checks("FROM_ID", "TO_ID", f_from_exists_always || type == "ACC");
    First_And_Last("FROM_ID", "TO_ID");
    auto* combo = dynamic_cast<O_ComboBox*>(Ctrl("REP_TYPE"));
    if (O_Control* t = Ctrl("REPORTTITLE_EDIT"); t != nullptr && combo != nullptr && combo->Selected_Item() >= 0)
      t->AsText(title(Language(), combo->atext_caption(), combo->ltext_caption()));
    if (O_Control* l = Ctrl(level)) l->AsText(std::to_string(Format_Levels(type)));
  };
}

void TQ_Dimension_Form::Bind_Level_Check(std::string_view level_id) {
  auto* level = dynamic_cast<O_MedControl*>(Ctrl(level_id));
  if (level == nullptr) return;
  level->OnValidate = [this](O_Control& c, T_Logic& ok) {
    const long double n = Str2Num(c.AsText());
    if (n <= 0) ok = Execute_Error(-1215);
    else if (n > Format_Levels(Rep_Type())) ok = Execute_Error(-1230);
  };
}

void TQ_Dimension_Form::Add_Where_List(int top) {
  f_where_list = new O_ListBox(this);
  f_where_list->set_name("WHERE_LIST");
  f_where_list->ID("WHERE_LIST");
  f_where_list->set_parent(this);
  f_where_list->Caption().Assign("صندوق الإضافات", "Additional Box");
  f_where_list->caption_align(t_caption_align::caTop);
  f_where_list->Edit_Width(kForm_Width - 2 * kDecl_Margin);
  f_where_list->set_bounds(kDecl_Margin, top, kForm_Width - 2 * kDecl_Margin, 70);
  if (auto* adv = dynamic_cast<o_button*>(find_component("Adv_Selection")))
    adv->on_click = [this](platform::Component&) { Adv_SelectionClick(); };
}

void TQ_Dimension_Form::Add_Selected_Codes(int left, int top, int width, int height) {
  f_codes = new O_ListBox(this);
  f_codes->set_name("SELECTED_CODES_LIST");
  f_codes->ID("SELECTED_CODES_LIST");
  f_codes->set_parent(this);
  f_codes->Caption().Assign("صندوق الترتيب", "Order Box");
  f_codes->caption_align(t_caption_align::caTop);
  f_codes->Edit_Width(width);
  f_codes->set_bounds(left, top, width, height);
  // The codes the report keeps to, chosen in the code-list dialog of the report type's dictionary.
  if (auto* codes = dynamic_cast<o_button*>(find_component("Select_codes_btn")))
    codes->on_click = [this](platform::Component&) {
      O_Control* from = Ctrl("FROM_ID");
      if (from != nullptr && Choose_Codes_To_ListBox(session_id(), from->Dict_ID(), "", f_codes) == 0)
        f_codes->Refresh_Lists();
    };
}

T_Strings TQ_Dimension_Form::Selected_Codes() const {
  T_Strings codes;
  if (f_codes != nullptr)
    for (int i = 0; i < f_codes->Items_Count(); ++i)
      if (const std::string code = Trim_Text(f_codes->Get_Buffer_Item(i)); !code.empty()) codes.push_back(code);
  return codes;
}

void TQ_Dimension_Form::Add_Date_Range(const T_Form_Decl& form_decl) { Place_Date_Range(*this, form_decl); }

void TQ_Dimension_Form::Adv_SelectionClick() {
  Set_Adv_Selection_Where(session_id(), f_selectable, f_where_list, Extra_Where(), Language());
}

// ---------------------------------------------------------------------------------------------
// TQ_Balances

namespace {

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
          {.Id = "TO_ID", .Kind = dkCode, .Dict_Fld = "ACC", .ACaption = "إلى  رقم", .LCaption = "To ID", .Row = 2},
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

TQ_Balances::TQ_Balances(platform::Component* owner) : TQ_Dimension_Form(owner) {
  auto* prop = new O_RQFrmProp(this);
  prop->Id("Q_BALANCES");
  prop->ROForm_Id("R_BALANCES");
  f_selectable = Selectable_Lines(false);
  prop->OnStartForm = [this](platform::Component*) {
    Fill_Dimensions("REP_TYPE", kDimensions, false);
    Fill_Dimensions("GRP_TYPE", kDimensions, true);
    if (auto* modules = dynamic_cast<O_ComboBox*>(Ctrl("SELECTED_MODULE"))) {
      modules->Items_Count(0);
      for (const T_Module_Choice& m : kModule_Choices) modules->Add_Item(m.id, m.id, m.acaption, m.lcaption);
      modules->Selected_Item(0);
    }
    for (const char* id : {"FROM_ID", "TO_ID"})
      if (O_Control* c = Ctrl(id)) c->force_Load_From_Dict();
    First_And_Last("FROM_ID", "TO_ID");
    if (O_Control* c = Ctrl("ID_LEVEL_NO")) c->AsText(std::to_string(Format_Levels("ACC")));
    if (O_Control* c = Ctrl("GRP_LEVEL_NO")) c->AsText("0");
    for (const char* id : {"GRP_FROM_ID", "GRP_TO_ID", "GRP_LEVEL_NO"})
      if (O_Control* c = Ctrl(id)) c->set_enabled(false);
    for (const char* id : {"POSTED_ONLY", "INCLUDE_ZERO_BALANCES", "BALANCE_DEBIT_CREDIT"})
      if (O_Control* c = Ctrl(id)) c->AsText("0");
    // No period choice: the dates of the open periods, typed as a custom range.
    if (auto* range = dynamic_cast<O_Date_Combo*>(Ctrl("DATE_TYPE"))) range->Selected_Item(0);
    std::string start, end;
    Open_Periods_Range(session_id(), start, end);
    if (!start.empty()) {
      if (O_Control* c = Ctrl("FROM_DATE")) c->AsText(start);
      if (O_Control* c = Ctrl("TO_DATE")) c->AsText(end);
    }
    if (O_Control* c = Ctrl("REPORTTITLE_EDIT"))
      c->AsText(Language() == T_Language::ARABIC ? "كشف أرصدة حسابات الأستاذ" : "Accounts Balance Report");
    // The account's fields as extra columns, read per listed code (alias A of the listing).
    Clear_Dict_Fields_List();
    Add_Dict_Fields("ACC", "", "A", LOGIC_TRUE);
    Load_Dict_Fields();
  };
  const T_Form_Layout layout = Build_Form_Decl(*this, Balances_Decl(), O_Custom_Bar::kHeight);
  Add_Date_Range(Balances_Date_Decl());
  Add_Selected_Codes(kDecl_Margin, layout.Client_Height, kForm_Width - 2 * kDecl_Margin, 60);
  Add_Where_List(layout.Client_Height + 70);
  set_client_size(kForm_Width, layout.Client_Height + 150);
  Register_Controls();
  // Codes of accounts must exist; an empty from-code of another dimension stays empty.
  Range_Checks("FROM_ID", "TO_ID", true);
  Range_Checks("GRP_FROM_ID", "GRP_TO_ID", false);
  f_from_exists_always = false;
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
  for (const auto& [one, other] : exclusive)
    if (auto* c = dynamic_cast<O_MedControl*>(Ctrl(one)))
      c->OnChangeValue = [this, other](O_Control& box) {
        if (Rep_Flag(&box))
          if (O_Control* o = Ctrl(other)) o->AsText("0");
      };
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
  if (auto* level = dynamic_cast<O_MedControl*>(Ctrl("GRP_LEVEL_NO")))
    level->OnValidate = [this](O_Control& c, T_Logic& ok) {
      auto* grp = dynamic_cast<O_ComboBox*>(Ctrl("GRP_TYPE"));
      const bool grouped = grp != nullptr && grp->Selected_Item() > 0;
      if (grouped && (Trim_Text(c.AsText()).empty() || Str2Num(c.AsText()) <= 0)) ok = Execute_Error(-1215);
    };
}

void TQ_Balances::Grp_Type_Changed() {
  auto* grp = dynamic_cast<O_ComboBox*>(Ctrl("GRP_TYPE"));
  if (grp == nullptr || grp->Selected_Item() < 0) return;
  const std::string type = Upper_Text(Trim_Text(grp->get_buffer_atext(grp->Selected_Item())));
  for (const char* id : {"GRP_FROM_ID", "GRP_TO_ID", "GRP_LEVEL_NO"})
    if (O_Control* c = Ctrl(id)) c->set_enabled(!type.empty());
  Switch_Range("GRP_FROM_ID", "GRP_TO_ID", type);
  if (!type.empty())
    if (auto* to = Get_Control("GRP_TO_ID")) Valid_last_Id(*to, LOGIC_TRUE);
  if (O_Control* level = Ctrl("GRP_LEVEL_NO")) level->AsText(std::to_string(type.empty() ? 0 : Format_Levels(type)));
}

void TQ_Balances::Sort_Changed() {
  const bool on = Flag_Of("SORT_BY_BALANCE");
  if (on) {
    if (O_Control* c = Ctrl("INCLUDE_CURR")) c->AsText("0");
    if (auto* grp = dynamic_cast<O_ComboBox*>(Ctrl("GRP_TYPE"))) grp->Selected_Item(0);
    Grp_Type_Changed();
    if (O_Control* c = Ctrl("NO_UPPER_LEVEL")) c->AsText("1");
    if (O_Control* c = Ctrl("INCLUDE_ZERO_BALANCES")) c->AsText("0");
    if (O_Control* c = Ctrl("DETAIL_UPPER_LEVEL")) c->AsText("0");
  }
  for (const char* id : {"INCLUDE_CURR", "GRP_TYPE", "NO_UPPER_LEVEL", "INCLUDE_ZERO_BALANCES", "DETAIL_UPPER_LEVEL"})
    if (O_Control* c = Ctrl(id)) c->set_enabled(!on);
}

T_Balances_Criteria TQ_Balances::Criteria() const {
  T_Balances_Criteria c;
  c.Rep_Type = Rep_Type();
  c.From_Id = Text_Of("FROM_ID");
  c.To_Id = Text_Of("TO_ID");
  c.Level_No = static_cast<int>(Str2Num(Text_Of("ID_LEVEL_NO")));
  if (auto* grp = dynamic_cast<O_ComboBox*>(Ctrl("GRP_TYPE")); grp != nullptr && grp->Selected_Item() >= 0)
    c.Grp_Type = Upper_Text(Trim_Text(grp->get_buffer_atext(grp->Selected_Item())));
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
  report.Query = nullptr;
  report.ReportWidth = 1152;  // the fifteen columns at their widths
  report.Separate_Pages = LOGIC_TRUE;
  report.ignore_extra_where = LOGIC_TRUE;  // the advanced selection restricts the amounts, not the codes
  report.Before_Event = [this](T_Logic&) { Init_Report(); };
  O_PageHeader& header = Report_Header(report, 150);
  Header_Item(header, "REPORTTITLE", 150, 5, 400, "", "", [this](T_Language) { return Get_Control_astext("REPORTTITLE_EDIT"); });
  Header_Item(header, "FROM_ID", 20, 45, 300, "من رقم", "From ID", [this](T_Language) { return f_criteria.From_Id; });
  Header_Item(header, "TO_ID", 340, 45, 300, "إلى رقم", "To ID", [this](T_Language) { return f_criteria.To_Id; });
  // The range's codes named in the report's language, as its rows are.
  const auto name_of = [this](const std::string& code, T_Language language) {
    return Group_Text(f_criteria.Rep_Type, code, language);
  };
  Header_Item(header, "FROM_ID_NAME", 20, 65, 300, "", "", [this, name_of](T_Language l) { return name_of(f_criteria.From_Id, l); });
  Header_Item(header, "TO_ID_NAME", 340, 65, 300, "", "", [this, name_of](T_Language l) { return name_of(f_criteria.To_Id, l); });
  Header_Item(header, "FROM_DATE", 20, 85, 300, "من تاريخ", "From Date", [this](T_Language) { return f_criteria.From_Date; });
  Header_Item(header, "TO_DATE", 340, 85, 300, "حتى تاريخ", "To Date", [this](T_Language) { return f_criteria.To_Date; });
  Header_Item(header, "TRIAL_BAL_STATUS", 20, 105, 300, "تمت الطباعـة", "Printed ", [this](T_Language language) {
    const bool arabic = language == T_Language::ARABIC;
    if (!f_criteria.Posted_Only) return std::string(arabic ? "يشمل الحركة غير المرحلة" : "Include Non-Posted Transaction");
    return std::string(arabic ? "يشمل الحركة المرحلة فقط" : "Include Posted Transaction Only");
  });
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
    if (!f_criteria.Balance_Debit_Credit) return r->Open.Debit + r->Trans.Debit;
    return r->Close_Balance() > 0 ? r->Close_Balance() : 0;
  };
  const auto close_credit = [this]() -> long double {
    const T_Balances_Row* r = Current();
    if (r == nullptr) return 0;
    if (!f_criteria.Balance_Debit_Credit) return r->Open.Credit + r->Trans.Credit;
    return r->Close_Balance() < 0 ? -r->Close_Balance() : 0;
  };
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
  Rep_Amount(t, "TRANS_DEBIT", "حركة مدين", "Trans. Debit", 8, true, of([](const T_Balances_Row& r) { return r.Trans.Debit; }));
  Rep_Amount(t, "TRANS_CREDIT", "حركة دائن", "Trans. Credit", 9, true,
             of([](const T_Balances_Row& r) { return r.Trans.Credit; }));
  auto* trans_balance = Rep_Amount(t, "TRANS_BALANCE", "حركة رصيد", "Trans. Balance", 10, true,
                                   of([](const T_Balances_Row& r) { return r.Trans.Balance; }));
  Rep_Amount(t, "TRANS_CURR", "حركة عملة", "Trans Curr", 11, false,
             of([](const T_Balances_Row& r) { return r.Trans.Curr_Balance; }))->Hide_Item();
  Rep_Amount(t, "CLOSE_DEBIT", "الرصـيد مدين", "Close (Debit)", 12, true, close_debit);
  Rep_Amount(t, "CLOSE_CREDIT", "الرصيد دائن", "Close Credit", 13, true, close_credit);
  auto* close_balance = Rep_Amount(t, "CLOSE_BALANCE", "الرصيد الختامي", "Close Balance", 14, true,
                                   of([](const T_Balances_Row& r) { return r.Close_Balance(); }));
  Rep_Amount(t, "CLOSE_CURR", "ختامي عملة", "Close Curr", 15, false,
             of([](const T_Balances_Row& r) { return r.Open.Curr_Balance + r.Trans.Curr_Balance; }))->Hide_Item();
  const std::pair<O_Rep_Column*, T_Balance_Column> clickable[] = {{open_balance, T_Balance_Column::bcOpen},
                                                                 {trans_balance, T_Balance_Column::bcTrans},
                                                                 {close_balance, T_Balance_Column::bcClose}};
  for (const auto& [column, kind] : clickable)
    column->OnDouble_Click = [this, kind = kind](O_Element& cell) {
      if (cell.Element_Parent == T_Element_Parent::epColumnData) Drill_Down(cell, kind);
    };

  // Groups, outermost first: currency, the group code's upper level, the group code, the code's upper level.
  const struct {
    const char* id;
    int level;
  } groups[] = {{"CURR_GROUP", 0}, {"LEVEL_GRP", 1}, {"ID_GRP", 3}, {"ID_DETAIL_GRP", 4}};
  for (const auto& g : groups) {
    O_Rep_Group* group = t.Add_Group(g.id);
    group->Group_Level = g.level;
    // The header text carries its own title ("    ID  : "): the group shows no caption of its own.
    group->Footer_Draw = LOGIC_TRUE;
    group->Left_Margin = 2;
    const std::string gid = g.id;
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
      const std::string dict = gid == "ID_DETAIL_GRP" ? f_criteria.Rep_Type : f_criteria.Grp_Type;
      return Code_Header(code, Group_Text(dict, code, language), language);
    };
    group->Get_Data_Arab_Event = [text](O_Value& v) { v.AsText(text(T_Language::ARABIC)); };
    group->Get_Data_Latin_Event = [text](O_Value& v) { v.AsText(text(T_Language::LATIN)); };
  }
  f_feed.Attach(t, [this] { return static_cast<int>(f_rows.size()); },
                [this](int row) { return row >= 0 && row < static_cast<int>(f_rows.size()) && f_rows[static_cast<std::size_t>(row)].Printed; });
  t.Row_Code = [this] {
    const T_Balances_Row* r = Current();
    return r != nullptr ? r->Id : std::string();
  };
}

TR_BALANCES::~TR_BALANCES() = default;

const T_Balances_Row* TR_BALANCES::Current() const {
  const int row = f_feed.Row();
  return row >= 0 && row < static_cast<int>(f_rows.size()) ? &f_rows[static_cast<std::size_t>(row)] : nullptr;
}

std::string TR_BALANCES::Group_Text(const std::string& dict_id, const std::string& code, T_Language language) {
  if (dict_id.empty() || code.empty()) return {};
  auto it = f_names.find(dict_id);
  if (it == f_names.end()) {
    it = f_names.emplace(dict_id, std::map<std::string, T_Code_Name>{}).first;
    Read_Code_Names(session_id(), dict_id, it->second);
  }
  const auto name = it->second.find(code);
  if (name == it->second.end()) return {};
  return language == T_Language::ARABIC ? name->second.AName : name->second.LName;
}

void TR_BALANCES::Init_Report() {
  if (auto* q = dynamic_cast<TQ_Balances*>(RQForm())) f_criteria = q->Criteria();
  f_error = Adjust_Balances_Criteria(session_id(), f_criteria);
  f_rows.clear();
  f_names.clear();
  if (f_error == 0) f_error = Balances_Rows(session_id(), f_criteria, f_rows);
  // Said while the report form is still hidden: an empty report is never the answer to a failure.
  if (f_error != 0) Show_Error(Language(), f_error);
  f_feed.Restart();
  // The chosen account fields belong to account rows only.
  if (const T_Result r = f_table->Read_Code_Fields(session_id(), "ACC", "A", f_criteria.Rep_Type == "ACC"); r != 0)
    Show_Error(Language(), r);
  const bool grouped = !f_criteria.Grp_Type.empty();
  const auto show = [this](const char* id, bool on) { Show_Rep_Item(*f_table, id, on); };
  show("LEVEL_GRP", grouped && f_criteria.Grp_Level_No > 1 && !f_criteria.No_Upper_Level);
  show("ID_DETAIL_GRP", f_criteria.Level_No > 1 && f_criteria.Detail_Upper_Level);
  show("ID_GRP", grouped);
  show("CURR_GROUP", f_criteria.Include_Curr && f_criteria.Rep_Type != "CURR" && f_criteria.Grp_Type != "CURR");
  show("OPEN_BALANCE", !f_criteria.Balance_Debit_Credit);
  show("CLOSE_BALANCE", !f_criteria.Balance_Debit_Credit);
  show("GL_AC_REF_NO", f_criteria.Show_Ref_No && f_criteria.Rep_Type == "ACC");
  const bool curr = f_criteria.Include_Curr_Balance;
  for (const char* id : {"OPEN_CURR", "TRANS_CURR", "CLOSE_CURR"}) show(id, curr);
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
  f_table->Sort_Columns();
  Fit_Report_Width(*f_table, 1152);
}

void TR_BALANCES::Drill_Down(const O_Element& cell, T_Balance_Column column) {
  O_CustomReport& r = Get_Report();
  if (r.Current_Page < 0 || r.Current_Page >= r.PageCount()) return;
  // The row's code: the ID_COL cell of the same row on the page.
  const O_Rep_Page& page = *r.Pages.Get_Item(r.Current_Page);
  const O_Rep_Column* id_column = f_table->Column("ID_COL");
  for (int i = 0; i < page.Element_Count(); ++i) {
    const O_Element* e = page.Get_Element(i);
    if (e->Parent_Item != id_column || e->ARect.top != cell.ARect.top ||
        e->Element_Parent != T_Element_Parent::epColumnData)
      continue;
    O_Flds record;
    T_Strings extra_where;
    Balances_Drill_Down_Record(session_id(), f_criteria, e->Arabic_Value.AsText(), column, Language(), record,
                               &extra_where);
    Fire_RQForm_With_Values(session_id(), "Q_ACTIVITY", record, Language(), extra_where);
    return;
  }
}

// ---------------------------------------------------------------------------------------------
// TQ_Monthly

namespace {

const T_Form_Decl& Monthly_Decl() {
  static const T_Form_Decl decl{
      .Id = "Q_MONTHLY",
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
          {.Id = "PERIOD_LEN", .Kind = dkNum, .ACaption = "مدة الفترة بالشهور", .LCaption = "Period Len. in Months",
           .Row = 4},
          {.Id = "TO_MONTH", .ACaption = "إلى شهر", .LCaption = "To Month", .Row = 4, .Col = 1},
          {.Id = "FROM_DATE", .Kind = dkDate, .ACaption = "من تاريخ ", .LCaption = "From Date", .Row = 5},
          {.Id = "TO_DATE", .Kind = dkDate, .ACaption = "إلى تاريخ ", .LCaption = "To Date", .Row = 5, .Col = 1},
          {.Id = "BALANCE_OR_TRANS", .Kind = dkCombo, .ACaption = "التقرير يشمل", .LCaption = "Report Of", .Row = 6},
          {.Id = "POSTED_ONLY", .Kind = dkCheck, .ACaption = "المرحل فقط", .LCaption = "  Posted Only", .Row = 6,
           .Col = 1},
          {.Id = "INCLUDE_OPEN_BALANCE", .Kind = dkCheck, .ACaption = "يشمل الرصيد الإفتتاحي",
           .LCaption = "Include Open Balance", .Row = 7},
          {.Id = "INCLUDE_ZERO_BALANCE", .Kind = dkCheck, .ACaption = "يشمل حسابات رصيدها صفر ولها حركة",
           .LCaption = "Include Zero Balance && has Trans.", .Row = 7, .Col = 1},
          {.Id = "COMPARED_WITH_PREV_YEAR", .Kind = dkCheck, .ACaption = "مقارن مع العام الماضي",
           .LCaption = "Compared with Prev Year", .Row = 8},
          {.Id = "NO_UPPER_LEVEL", .Kind = dkCheck, .ACaption = "إلغاء المستوى الأعلى",
           .LCaption = "No Upper Level Group", .Row = 8, .Col = 1},
          {.Id = "GROUPED_BY_AC_GRP", .Kind = dkCheck, .ACaption = "مجمع على مجموعة الحسابات",
           .LCaption = "grouped by A/c Groups", .Row = 9},
          {.Id = "SHOW_REF_NO", .Kind = dkCheck, .ACaption = "إظهار رقم الحساب المرجعي",
           .LCaption = "Show Account Ref. No.", .Row = 9, .Col = 1},
          {.Id = "REPORTTITLE_EDIT", .ACaption = "عنوان التقرير", .LCaption = "Report Title", .Row = 10, .Span = 2},
          {.Id = "Sel_Btn", .Kind = dkButton, .ACaption = ">", .LCaption = ">", .Row = 11, .Caption_Width = 0},
          {.Id = "Sel_All_Btn", .Kind = dkButton, .ACaption = ">>", .LCaption = ">>", .Row = 11, .Col = 1,
           .Caption_Width = 0},
          {.Id = "Un_Sel_Btn", .Kind = dkButton, .ACaption = "X", .LCaption = "X", .Row = 12, .Caption_Width = 0},
          {.Id = "Un_Sel_All_Btn", .Kind = dkButton, .ACaption = "XX", .LCaption = "XX", .Row = 12, .Col = 1,
           .Caption_Width = 0},
          {.Id = "Adv_Selection", .Kind = dkButton, .ACaption = "إضافات", .LCaption = "Advanced", .Row = 13},
          {.Id = "Select_codes_btn", .Kind = dkButton, .ACaption = "إختيار أكواد", .LCaption = "Selected Codes",
           .Row = 13, .Col = 1},
      }};
  return decl;
}

}  // namespace

TQ_Monthly::TQ_Monthly(platform::Component* owner) : TQ_Dimension_Form(owner) {
  auto* prop = new O_RQFrmProp(this);
  prop->Id("Q_MONTHLY");
  prop->ROForm_Id("R_MONTHLY");
  f_selectable = Selectable_Lines(true);
  prop->OnStartForm = [this](platform::Component*) {
    Fill_Dimensions("REP_TYPE", kDimensions, false);
    f_obj_list->Clear_list();
    f_order_list->Clear_list();
    for (const std::string& id : kDimensions) Add_Dict_To_List(id, *f_obj_list, 0);
    Fill_List_With_Module_Dicts(*f_obj_list);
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
    if (O_Control* c = Ctrl("PERIOD_LEN")) c->AsText("1");
    if (O_Control* c = Ctrl("POSTED_ONLY")) c->AsText("0");
    if (O_Control* c = Ctrl("NO_UPPER_LEVEL")) c->AsText("1");
    FROM_PERIOD_OLDInitData(*f_from_month);
    Compute_Dates();
    if (O_Control* c = Ctrl("REPORTTITLE_EDIT"))
      c->AsText(Language() == T_Language::ARABIC ? "الأرصدة / الحركة الشهرية للحسابات (مقارنة)"
                                                 : "Monthly Balance / Transaction (Comparison) ");
    // The account's fields as extra columns, read per listed code (alias TBL_74 of the listing).
    Clear_Dict_Fields_List();
    Add_Dict_Fields("ACC", "", "TBL_74", LOGIC_TRUE);
    Load_Dict_Fields();
  };
  const T_Form_Layout layout = Build_Form_Decl(*this, Monthly_Decl(), O_Custom_Bar::kHeight);
  // The month the slots start from, in the free cell of the slots' row.
  f_from_month = new O_Month_EDIT(this);
  f_from_month->set_name("FROM_MONTH");
  f_from_month->ID("FROM_MONTH");
  f_from_month->set_parent(this);
  f_from_month->Caption().Assign("من شهر", "From Month");
  f_from_month->Caption_Width(150);
  f_from_month->set_bounds(kDecl_Margin, O_Custom_Bar::kHeight + kDecl_Margin + 3 * 28, kForm_Width / 2 - 2 * kDecl_Margin, 24);
  const auto list = [this](const char* id, const char* ac, const char* lc, int left, int top) {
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
  f_obj_list = list("OBJ_LIST", "Object Box", "Object Box", kDecl_Margin, layout.Client_Height);
  f_order_list = list("ORDER_LIST", "صندوق الترتيب", "Order Box", kForm_Width / 2 + kDecl_Margin, layout.Client_Height);
  Add_Where_List(layout.Client_Height + 120);
  Add_Selected_Codes(kDecl_Margin, layout.Client_Height + 200, kForm_Width - 2 * kDecl_Margin, 60);
  set_client_size(kForm_Width, layout.Client_Height + 270);
  Register_Controls();
  Range_Checks("FROM_ID", "TO_ID", true);
  const std::pair<const char*, void (TQ_Monthly::*)()> buttons[] = {{"Sel_Btn", &TQ_Monthly::Sel_BtnClick},
                                                                     {"Sel_All_Btn", &TQ_Monthly::Sel_All_BtnClick},
                                                                     {"Un_Sel_Btn", &TQ_Monthly::Un_Sel_BtnClick},
                                                                     {"Un_Sel_All_Btn", &TQ_Monthly::Un_Sel_All_BtnClick}};
  for (const auto& [id, handler] : buttons)
    if (auto* b = dynamic_cast<o_button*>(find_component(id)))
      b->on_click = [this, handler = handler](platform::Component&) { (this->*handler)(); };
  Bind_Dimension_Switch("LEVEL_NO", [](T_Language language, const std::string& a, const std::string& l) {
    return language == T_Language::ARABIC ? "كشف أرصدة " + a : l + " Balances Report";
  });
  Bind_Level_Check("LEVEL_NO");
  if (auto* n = dynamic_cast<O_MedControl*>(Ctrl("NO_OF_PERIODS")))
    n->OnValidate = [this](O_Control& c, T_Logic& ok) {
      if (Str2Num(c.AsText()) > 12) {
        ok = Execute_Error(-1108);
        return;
      }
      Compute_Dates();
    };
  if (auto* len = dynamic_cast<O_MedControl*>(Ctrl("PERIOD_LEN")))
    len->OnValidate = [this](O_Control&, T_Logic&) { Compute_Dates(); };
  f_from_month->OnValidate = [this](O_Control&, T_Logic&) { Compute_Dates(); };
  f_from_month->OnChangeValue = [this](O_Control&) { Compute_Dates(); };
  if (auto* grouped = dynamic_cast<O_MedControl*>(Ctrl("GROUPED_BY_AC_GRP")))
    grouped->OnPreValidate = [this](O_Control&, T_Logic& ok) {
      ok = Rep_Type() == "ACC" && f_order_list->Items_Count() == 0 ? LOGIC_TRUE : LOGIC_FALSE;
    };
  for (const char* id : {"FROM_DATE", "TO_DATE", "TO_MONTH"})
    if (O_Control* c = Ctrl(id)) c->set_enabled(false);
}

void TQ_Monthly::Compute_Dates() {
  if (f_from_month == nullptr) return;
  const std::string month = f_from_month->AsMonth();
  if (!Has_Nonzero_Digit(month)) return;
  std::string from, to_month, to;
  Monthly_Dates(month, static_cast<int>(Str2Num(Text_Of("NO_OF_PERIODS"))), static_cast<int>(Str2Num(Text_Of("PERIOD_LEN"))),
                from, to_month, to);
  if (O_Control* c = Ctrl("FROM_DATE")) c->AsText(from);
  if (O_Control* c = Ctrl("TO_DATE")) c->AsText(to);
  if (O_Control* c = Ctrl("TO_MONTH")) c->AsText(to_month.size() == 7 ? to_month.substr(5, 2) + "-" + to_month.substr(0, 4) : "");
}

void TQ_Monthly::FROM_PERIOD_OLDInitData(O_Control& sender) {
  o_periods_basic* periods = get_session_periods(session_id(), "GL");
  if (periods == nullptr) return;
  std::string start;
  periods->Start_Date_Of_Period(std::max(1, periods->First_Open()), start);
  if (auto* month = dynamic_cast<O_Month_EDIT*>(&sender)) month->AsDate(start);
  else sender.AsText(start.substr(0, 7));
}

void TQ_Monthly::FROM_PERIOD_OLDValidate(O_Control&, T_Logic&) { Compute_Dates(); }

void TQ_Monthly::Sel_BtnClick() {
  const int i = f_obj_list->Selected_Item();
  if (i < 0) return;
  const std::string id = f_obj_list->Get_Buffer_Item(i);
  for (int k = 0; k < f_order_list->Items_Count(); ++k)
    if (f_order_list->Get_Buffer_Item(k) == id) return;
  f_order_list->Add_Item(f_obj_list->Get_AItem(i), f_obj_list->Get_LItem(i), id, f_obj_list->Get_Buffer_Latin_Item(i));
}

void TQ_Monthly::Sel_All_BtnClick() {
  f_order_list->Clear_list();
  for (int i = 0; i < f_obj_list->Items_Count(); ++i)
    f_order_list->Add_Item(f_obj_list->Get_AItem(i), f_obj_list->Get_LItem(i), f_obj_list->Get_Buffer_Item(i),
                           f_obj_list->Get_Buffer_Latin_Item(i));
}

void TQ_Monthly::Un_Sel_BtnClick() {
  if (const int i = f_order_list->Selected_Item(); i >= 0) f_order_list->Delete_Item(i);
}

void TQ_Monthly::Un_Sel_All_BtnClick() { f_order_list->Clear_list(); }

T_Monthly_Criteria TQ_Monthly::Criteria() const {
  T_Monthly_Criteria c;
  c.Rep_Type = Rep_Type();
  c.From_Id = Text_Of("FROM_ID");
  c.To_Id = Text_Of("TO_ID");
  c.Level_No = static_cast<int>(Str2Num(Text_Of("LEVEL_NO")));
  c.From_Date = Text_Of("FROM_DATE");
  c.To_Date = Text_Of("TO_DATE");
  c.No_Of_Periods = static_cast<int>(Str2Num(Text_Of("NO_OF_PERIODS")));
  c.Period_Len = std::max(1, static_cast<int>(Str2Num(Text_Of("PERIOD_LEN"))));
  if (auto* mode = dynamic_cast<O_ComboBox*>(Ctrl("BALANCE_OR_TRANS")); mode && mode->Selected_Item() >= 0)
    c.Balances = mode->Selected_Item() != 0;
  c.Posted_Only = Flag_Of("POSTED_ONLY");
  c.Include_Open_Balance = Flag_Of("INCLUDE_OPEN_BALANCE");
  c.Include_Zero_Balance = Flag_Of("INCLUDE_ZERO_BALANCE");
  c.Compared_With_Prev_Year = Flag_Of("COMPARED_WITH_PREV_YEAR");
  c.No_Upper_Level = Flag_Of("NO_UPPER_LEVEL");
  c.Grouped_By_Ac_Grp = Flag_Of("GROUPED_BY_AC_GRP");
  c.Show_Ref_No = Flag_Of("SHOW_REF_NO");
  for (int i = 0; i < f_order_list->Items_Count() && i < 6; ++i) c.Order_List.push_back(f_order_list->Get_Buffer_Item(i));
  c.Selected_Codes = Selected_Codes();
  c.Extra_Where = const_cast<TQ_Monthly*>(this)->Extra_Where();
  c.Object_Lines = const_cast<TQ_Monthly*>(this)->Extra_Obj_SQL();
  c.Object_Values = const_cast<TQ_Monthly*>(this)->Extra_Obj_Values();
  return c;
}

// ---------------------------------------------------------------------------------------------
// TR_Monthly

TR_Monthly::TR_Monthly(platform::Component* owner) : O_ROForm(owner) {
  Form_Prop()->Id("ACC_BALANCE_SUMMARY");
  O_CustomReport& report = Get_Report();
  report.Query = nullptr;
  report.Separate_Pages = LOGIC_TRUE;
  report.ReportWidth = 1900;
  report.ignore_extra_where = LOGIC_TRUE;
  report.Before_Event = [this](T_Logic&) { Init_Report(); };
  O_PageHeader& header = Report_Header(report, 120);
  Header_Item(header, "REP_TITLE", 150, 5, 400, "", "", [this](T_Language) { return Get_Control_astext("REPORTTITLE_EDIT"); });
  Header_Item(header, "FROM_ACC", 20, 45, 300, "من رقم", "From ID", [this](T_Language) { return f_criteria.From_Id; });
  Header_Item(header, "TO_ACC", 340, 45, 300, "إلى رقم", "To ID", [this](T_Language) { return f_criteria.To_Id; });
  Header_Item(header, "FROM_DATE", 20, 65, 300, "من تاريخ", "From Date", [this](T_Language) { return f_criteria.From_Date; });
  Header_Item(header, "TO_DATE", 340, 65, 300, "إلى تاريخ", "To Date", [this](T_Language) { return f_criteria.To_Date; });
  Header_Item(header, "FLAG", 20, 85, 300, "", "", [this](T_Language language) {
    const bool arabic = language == T_Language::ARABIC;
    if (f_criteria.Balances) return std::string(arabic ? "التقرير يشمل الأرصدة " : "Print Balances");
    return std::string(arabic ? "التقرير يشمل الحركة " : "Print Transaction");
  });
  f_table = &Report_Table(report, 125);
  T_Fed_Table& t = *f_table;
  t.Header_Height_Value = 32;  // a slot of several months heads its column in two lines
  const auto row = [this]() { return Current(); };
  auto* acc = Rep_Text<O_Rep_ID_Column>(t, "ACC_ID", "الرقم", "Id Code", 1, 90, [row](T_Language) {
    const T_Monthly_Row* r = row();
    return r != nullptr ? r->Id : std::string();
  });
  acc->Rep_Footer_Arabic_Data_Event = [](O_Value& v) { v.AsText(" الإجمالي "); };
  acc->Rep_Footer_Latin_Data_Event = [](O_Value& v) { v.AsText(" Total "); };
  Rep_Text<O_Rep_Text_Column>(t, "ACCOUNT_NAME", "الأسم", " Name", 2, 150, [row](T_Language language) {
    const T_Monthly_Row* r = row();
    if (r == nullptr) return std::string();
    return language == T_Language::ARABIC ? r->AName : r->LName;
  });
  Rep_Text<O_Rep_ID_Column>(t, "GL_AC_REF_NO", "رقم الحساب المرجعي", "Account Ref. No.", 3, 80, [row](T_Language) {
    const T_Monthly_Row* r = row();
    return r != nullptr ? r->Ref_No : std::string();
  })->Hide_Item();
  const auto amount = [&](const std::string& id, const char* ac, const char* lc, int order, int line,
                          std::function<long double(const T_Monthly_Row&)> pick) {
    auto* c = Rep_Amount(t, id.c_str(), ac, lc, order, true, [row, pick]() -> long double {
      const T_Monthly_Row* r = row();
      return r != nullptr ? pick(*r) : 0;
    });
    c->Line_No = line;
    c->Width = 100;
    return c;
  };
  amount("OPEN_BALANCE_COL", "الرصيد الإفتتاحي", "Open Balance", 4, 1, [](const T_Monthly_Row& r) { return r.Open_Balance; });
  for (int i = 1; i <= 12; ++i)
    amount("PERIOD_" + std::to_string(i), "", "", 4 + i, 1,
           [i](const T_Monthly_Row& r) { return r.Slots[static_cast<std::size_t>(i - 1)]; });
  amount("TOTAL", "الإجمالي", "Total", 17, 1, [](const T_Monthly_Row& r) { return r.Total(); });
  // The second line: the same figures one year earlier.
  Rep_Text<O_Rep_ID_Column>(t, "LINE2_ACC_ID", "", "", 21, 90, [](T_Language) { return std::string(); })->Line_No = 2;
  Rep_Text<O_Rep_Text_Column>(t, "LINE2_ACCOUNT_NAME", "", "", 22, 150, [](T_Language language) {
    return std::string(language == T_Language::ARABIC ? "بيانات السنة الماضية" : "Prev Year Data");
  })->Line_No = 2;
  amount("LINE2_OPEN_BALANCE_COL", "الإفتتاحي السابق", "Prev. Open", 24, 2,
         [](const T_Monthly_Row& r) { return r.Prev_Open_Balance; });
  for (int i = 1; i <= 12; ++i)
    amount("LINE2_PERIOD_" + std::to_string(i), "", "", 24 + i, 2,
           [i](const T_Monthly_Row& r) { return r.Prev_Slots[static_cast<std::size_t>(i - 1)]; });
  amount("LINE2_TOTAL", "الإجمالي السابق", "Prev. Total", 37, 2, [](const T_Monthly_Row& r) { return r.Prev_Total(); });

  // Groups: the account group, six ordering levels, the code's upper level.
  O_Rep_Group* ac_grp = t.Add_Group("ACC_GRP_GRP");
  ac_grp->Group_Level = 0;
  ac_grp->Caption.Assign("مجموعة الحســاب", "Account Grp.");
  ac_grp->Footer_Draw = LOGIC_TRUE;
  f_feed.Key(*ac_grp, [this](int r) {
    return r >= 0 && r < static_cast<int>(f_rows.size()) ? f_rows[static_cast<std::size_t>(r)].Ac_Grp : std::string();
  });
  const auto ac_grp_text = [this](T_Language language) {
    const T_Monthly_Row* r = Current();
    std::string name;
    if (r != nullptr) language == T_Language::ARABIC ? Get_Ac_Grp_AName(r->Ac_Grp, name) : Get_Ac_Grp_LName(r->Ac_Grp, name);
    return name;
  };
  ac_grp->Get_Data_Arab_Event = [ac_grp_text](O_Value& v) { v.AsText(ac_grp_text(T_Language::ARABIC)); };
  ac_grp->Get_Data_Latin_Event = [ac_grp_text](O_Value& v) { v.AsText(ac_grp_text(T_Language::LATIN)); };
  for (int k = 0; k < 6; ++k) {
    O_Rep_Group* g = t.Add_Group("GROUP_0" + std::to_string(k));
    g->Group_Level = k + 1;
    g->Footer_Draw = LOGIC_TRUE;
    f_feed.Key(*g, [this, k](int r) {
      if (r < 0 || r >= static_cast<int>(f_rows.size())) return std::string();
      const T_Strings& v = f_rows[static_cast<std::size_t>(r)].Order_Values;
      return k < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(k)] : std::string();
    });
    const auto text = [this, k](T_Language language) -> std::string {
      const T_Monthly_Row* r = Current();
      if (r == nullptr || k >= static_cast<int>(r->Order_Values.size()) || k >= static_cast<int>(f_order_ids.size()))
        return {};
      const std::string& id = f_order_ids[static_cast<std::size_t>(k)];
      const std::string& value = r->Order_Values[static_cast<std::size_t>(k)];
      O_Dict* dict = Report_Dict(session_id(), id);
      const bool arabic = language == T_Language::ARABIC;
      const std::string caption = dict != nullptr ? (arabic ? dict->Caption.AText() : dict->Caption.LText()) : id;
      if (id == "CURR" && value.empty())
        return caption + " : " + (arabic ? O_Main_Data().Curr_AName : O_Main_Data().Curr_LName);
      std::string aname, lname;
      Code_Names(session_id(), id, value, aname, lname);
      const std::string& name = arabic ? aname : lname;
      return caption + " : " + value + (name.empty() ? "" : "   " + name);
    };
    g->Get_Data_Arab_Event = [text](O_Value& v) { v.AsText(text(T_Language::ARABIC)); };
    g->Get_Data_Latin_Event = [text](O_Value& v) { v.AsText(text(T_Language::LATIN)); };
  }
  O_Rep_Group* father = t.Add_Group("ACC_GRP");
  father->Group_Level = 7;
  father->Caption.Assign("رقم الحســاب", "Account Id.");
  father->Footer_Draw = LOGIC_TRUE;
  f_feed.Key(*father, [this](int r) {
    return r >= 0 && r < static_cast<int>(f_rows.size()) ? f_rows[static_cast<std::size_t>(r)].Father_Id : std::string();
  });
  father->Get_Data_Arab_Event = [this](O_Value& v) {
    const T_Monthly_Row* r = Current();
    v.AsText(r != nullptr && !f_criteria.No_Upper_Level ? "رقـــم  : " + r->Father_Id + " " + r->Father_AName : "");
  };
  father->Get_Data_Latin_Event = [this](O_Value& v) {
    const T_Monthly_Row* r = Current();
    v.AsText(r != nullptr && !f_criteria.No_Upper_Level ? "Id :" + r->Father_Id + " " + r->Father_LName : "");
  };
  f_feed.Attach(t, [this] { return static_cast<int>(f_rows.size()); },
                [this](int r) { return r >= 0 && r < static_cast<int>(f_rows.size()) && f_rows[static_cast<std::size_t>(r)].Printed; });
  t.Row_Code = [this] {
    const T_Monthly_Row* r = Current();
    return r != nullptr ? r->Id : std::string();
  };
}

TR_Monthly::~TR_Monthly() = default;

const T_Monthly_Row* TR_Monthly::Current() const {
  const int row = f_feed.Row();
  return row >= 0 && row < static_cast<int>(f_rows.size()) ? &f_rows[static_cast<std::size_t>(row)] : nullptr;
}

void TR_Monthly::Init_Report() {
  if (auto* q = dynamic_cast<TQ_Monthly*>(RQForm())) f_criteria = q->Criteria();
  f_rows.clear();
  f_error = Monthly_Rows(session_id(), f_criteria, f_rows);
  // Said while the report form is still hidden: an empty report is never the answer to a failure.
  if (f_error != 0) Show_Error(Language(), f_error);
  f_feed.Restart();
  if (const T_Result r = f_table->Read_Code_Fields(session_id(), "ACC", "TBL_74", f_criteria.Rep_Type == "ACC"); r != 0)
    Show_Error(Language(), r);
  f_order_ids.clear();
  for (const std::string& id : f_criteria.Order_List) f_order_ids.push_back(Upper_Text(Trim_Text(id)));
  const auto show = [this](const std::string& id, bool on) { Show_Rep_Item(*f_table, id, on); };
  O_Dict* dict = Report_Dict(session_id(), f_criteria.Rep_Type);
  const int levels = dict != nullptr ? std::max(1, dict->max_levels()) : 1;
  const int level = f_criteria.Level_No < 1 || f_criteria.Level_No > levels ? levels : f_criteria.Level_No;
  show("ACC_GRP", level > 1 && !f_criteria.No_Upper_Level);
  show("ACC_GRP_GRP", f_criteria.Grouped_By_Ac_Grp && f_criteria.Rep_Type == "ACC" && f_criteria.Order_List.empty());
  for (int k = 0; k < 6; ++k) show("GROUP_0" + std::to_string(k), k < static_cast<int>(f_criteria.Order_List.size()));
  const bool prev = f_criteria.Compared_With_Prev_Year;
  show("OPEN_BALANCE_COL", f_criteria.Include_Open_Balance);
  show("LINE2_OPEN_BALANCE_COL", f_criteria.Include_Open_Balance && prev);
  for (const char* id : {"LINE2_ACC_ID", "LINE2_ACCOUNT_NAME"}) show(id, prev);
  show("GL_AC_REF_NO", !prev && f_criteria.Show_Ref_No && f_criteria.Rep_Type == "ACC");
  show("TOTAL", !f_criteria.Balances);
  show("LINE2_TOTAL", !f_criteria.Balances && prev);
  // The slots' headers: the months of each slot's first and last period.
  o_periods_basic* periods = get_session_periods(session_id(), "GL");
  const int start = periods != nullptr && Report_Date_Ok(f_criteria.From_Date) ? periods->Period_Num(f_criteria.From_Date) : 1;
  for (int i = 1; i <= 12; ++i) {
    const bool shown = i <= std::max(1, f_criteria.No_Of_Periods);
    show("PERIOD_" + std::to_string(i), shown);
    show("LINE2_PERIOD_" + std::to_string(i), shown && prev);
    const std::string text = Monthly_Slot_Header(session_id(), start, f_criteria.Period_Len, i);
    if (O_Rep_Column* c = f_table->Column("PERIOD_" + std::to_string(i))) c->Caption.Assign(text, text);
    const std::string prev_text = Monthly_Slot_Header(session_id(), start - 12, f_criteria.Period_Len, i);
    if (O_Rep_Column* c = f_table->Column("LINE2_PERIOD_" + std::to_string(i))) c->Caption.Assign(prev_text, prev_text);
  }
  if (O_Rep_Column* c = f_table->Column("ACC_ID")) {
    c->F_Dict_Id = f_criteria.Rep_Type;
    if (dict != nullptr) c->Caption.Assign(dict->Caption.AText(), dict->Caption.LText());
  }
  f_table->Sort_Columns();
  Fit_Report_Width(*f_table, 1900);
}

// ---------------------------------------------------------------------------------------------
// TQ_Periods

namespace {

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
          {.Id = "TO_ID", .Kind = dkCode, .Dict_Fld = "ACC", .ACaption = "إلى  رقم", .LCaption = "To ID", .Row = 2},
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

void Fill_Period_Combo(O_ComboBox& combo, const o_periods_basic& periods, bool open_only) {
  combo.Items_Count(0);
  for (const T_Period_Item& item : Period_Combo_Items(periods, open_only))
    combo.Add_Item(item.Value, item.Value, item.ACaption, item.LCaption);
}

int Period_Of(O_ComboBox* combo) {
  if (combo == nullptr || combo->Selected_Item() < 0) return 0;
  return static_cast<int>(Str2Num(combo->get_buffer_atext(combo->Selected_Item())));
}

}  // namespace

TQ_Periods::TQ_Periods(platform::Component* owner) : TQ_Dimension_Form(owner) {
  auto* prop = new O_RQFrmProp(this);
  prop->Id("Q_PERIODS");
  prop->ROForm_Id("R_PERIODS");
  f_selectable = Selectable_Lines(false);
  prop->OnStartForm = [this](platform::Component*) {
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
        from->Selected_Item(std::max(0, periods->Start_Open() - 1));
      }
      if (to != nullptr) {
        Fill_Period_Combo(*to, *periods, true);
        to->Selected_Item(to->Items_Count() - 1);
      }
    }
    Period_Changed();
    if (O_Control* c = Ctrl("REPORTTITLE_EDIT"))
      c->AsText(Language() == T_Language::ARABIC ? "ملخص سنوى لحركة حساب " : "Periods Account Summary Activity");
  };
  const T_Form_Layout layout = Build_Form_Decl(*this, Periods_Decl(), O_Custom_Bar::kHeight);
  Add_Where_List(layout.Client_Height);
  set_client_size(kForm_Width, layout.Client_Height + 80);
  // What the summary prints: a period's dates and its opening, movement and closing sides.
  Place_Report_Image(*this, {.Columns = {{"بداية الفترة", "Start Period"}, {"نهاية الفترة", "End Period"},
                                         {"أول المدة مدين", "Open  Debit"}, {"أول المدة دائن", "Open Credit"},
                                         {"حركة الفترة مدين", "Trans Debit"}, {"حركة الفترة دائن", "Trans Credit"},
                                         {"آخر المدة مدين", "Close Debit"}, {"آخر المدة دائن", "Close Credit"}},
                             .Cols_Width = {}});
  Register_Controls();
  Range_Checks("FROM_ID", "TO_ID", true);
  for (const char* id : {"FROM_PERIOD", "TO_PERIOD"})
    if (auto* c = dynamic_cast<O_MedControl*>(Ctrl(id))) c->OnChangeValue = [this](O_Control&) { Period_Changed(); };
  for (const char* id : {"FROM_DATE", "TO_DATE"})
    if (O_Control* c = Ctrl(id)) c->set_enabled(false);
  Bind_Dimension_Switch("LEVEL_NO", [](T_Language language, const std::string& a, const std::string& l) {
    return language == T_Language::ARABIC ? "ملخص سنوى لحركة  " + a : "Periods " + l + " Summary Activity";
  });
  Bind_Level_Check("LEVEL_NO");
}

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

void TQ_Periods::Valid_First_Period(O_Control& sender, T_Logic& ok) {
  o_periods_basic* periods = get_session_periods(session_id(), "GL");
  if (periods == nullptr) return;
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
  const int to = std::min(period + 11, last);
  if (O_Control* c = Ctrl("TO_PERIOD")) c->AsText(three_digits(to));
  periods->End_Date_Of_Period(to, end);
  if (O_Control* c = Ctrl("TO_DATE")) c->AsText(end);
}

void TQ_Periods::Init_First_Period(O_Control& sender) {
  o_periods_basic* periods = get_session_periods(session_id(), "GL");
  if (periods == nullptr) return;
  char text[16];
  std::snprintf(text, sizeof text, "%03d", std::max(1, periods->First_Open()));
  sender.AsText(text);
}

void TQ_Periods::Init_Posting_Flag(O_Control& sender) { sender.AsText("0"); }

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
  report.Query = nullptr;
  report.Separate_Pages = LOGIC_TRUE;
  report.ignore_extra_where = LOGIC_TRUE;
  report.Before_Event = [this](T_Logic&) { Init_Report(); };
  O_PageHeader& header = Report_Header(report, 95);
  Header_Item(header, "REPORTTITLE", 150, 5, 400, "", "", [this](T_Language) { return Get_Control_astext("REPORTTITLE_EDIT"); });
  Header_Item(header, "FROM_DATE", 20, 45, 260, "من التاريخ", "From Date", [this](T_Language) { return Get_Control_astext("FROM_DATE"); });
  Header_Item(header, "TO_DATE", 300, 45, 260, "إلى التاريخ", "To Date", [this](T_Language) { return Get_Control_astext("TO_DATE"); });
  Header_Item(header, "FROM_ID", 20, 65, 260, "من رقم", "From ID", [this](T_Language) { return f_criteria.From_Id; });
  Header_Item(header, "TO_ID", 300, 65, 260, "إلى رقم", "To ID", [this](T_Language) { return f_criteria.To_Id; });
  f_table = &Report_Table(report, 100);
  T_Fed_Table& t = *f_table;
  t.Row_Height_Value = 15;
  t.Header_Height_Value = 15;
  t.Print_Empty_Groups = LOGIC_TRUE;  // a code's header prints even when none of its periods does
  const auto row = [this]() { return Current(); };
  Rep_Text<O_Rep_Date_Column>(t, "PERIOD_START_DATE", "تاريخ بداية الفترة", "Period Start Date", 1, 80, [row](T_Language) {
    const T_Periods_Row* r = row();
    return r != nullptr ? r->Start_Date : std::string();
  });
  Rep_Text<O_Rep_Date_Column>(t, "PERIOD_END_DATE", "تاريخ نهاية الفترة", "Period End Date", 2, 80, [row](T_Language) {
    const T_Periods_Row* r = row();
    return r != nullptr ? r->End_Date : std::string();
  });
  const auto amount = [&](const char* id, const char* ac, const char* lc, int order, bool summed,
                          long double (*pick)(const T_Periods_Row&)) {
    Rep_Amount(t, id, ac, lc, order, summed, [row, pick]() -> long double {
      const T_Periods_Row* r = row();
      return r != nullptr ? pick(*r) : 0;
    });
  };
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
  f_feed.Attach(t, [this] { return static_cast<int>(f_rows.size()); },
                [this](int r) { return r >= 0 && r < static_cast<int>(f_rows.size()) && f_rows[static_cast<std::size_t>(r)].Printed; });
}

TR_Periods::~TR_Periods() = default;

const T_Periods_Row* TR_Periods::Current() const {
  const int row = f_feed.Row();
  return row >= 0 && row < static_cast<int>(f_rows.size()) ? &f_rows[static_cast<std::size_t>(row)] : nullptr;
}

void TR_Periods::Init_Report() {
  if (auto* q = dynamic_cast<TQ_Periods*>(RQForm())) f_criteria = q->Criteria();
  f_rows.clear();
  f_error = Periods_Rows(session_id(), f_criteria, f_rows);
  // Said while the report form is still hidden: an empty report is never the answer to a failure.
  if (f_error != 0) Show_Error(Language(), f_error);
  f_feed.Restart();
  if (O_Rep_Group* g = f_table->Get_Group_By_Id("ACC_GRP")) {
    auto* combo = dynamic_cast<O_ComboBox*>(Get_Control_Of("REP_TYPE"));
    if (combo != nullptr && combo->Selected_Item() >= 0) g->Caption.Assign(combo->atext_caption(), combo->ltext_caption());
  }
  f_table->Sort_Columns();
}

void Register_Balance_Report_Forms() {
  Register_Form_Class("Q_BALANCES", [](platform::Component* o) -> o_Abs_form* { return new TQ_Balances(o); });
  Register_Form_Class("R_BALANCES", [](platform::Component* o) -> o_Abs_form* { return new TR_BALANCES(o); });
  Register_Form_Class("Q_MONTHLY", [](platform::Component* o) -> o_Abs_form* { return new TQ_Monthly(o); });
  Register_Form_Class("R_MONTHLY", [](platform::Component* o) -> o_Abs_form* { return new TR_Monthly(o); },
                      "ACC_BALANCE_SUMMARY");
  Register_Form_Class("Q_PERIODS", [](platform::Component* o) -> o_Abs_form* { return new TQ_Periods(o); });
  Register_Form_Class("R_PERIODS", [](platform::Component* o) -> o_Abs_form* { return new TR_Periods(o); },
                      "YEARLY_SUMMARY_AC_REPORT");
}

}  // namespace zyl
