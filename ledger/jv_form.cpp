#include "ledger/jv_form.h"

#include <cctype>
#include <cmath>
#include <functional>
#include <optional>
#include <tuple>
#include <utility>

#include "controls/data_control.h"
#include "controls/custom_buttons.h"
#include "database/records.h"
#include "database/sql_text.h"
#include "database/table_registry.h"
#include "database/table_schema_ops.h"
#include "dictionary/code_lookups.h"
#include "foundation/sys_params.h"
#include "foundation/basic_session.h"
#include "dictionary/dict_lists.h"
#include "dictionary/dict_relations.h"
#include "dictionary/periods.h"
#include "dictionary/perms.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/form_registry.h"
#include "forms/form_values.h"
#include "forms/grid_lines.h"
#include "forms/toolbars.h"
#include "foundation/dates.h"
#include "foundation/globals.h"
#include "foundation/message_box.h"
#include "foundation/numbers.h"
#include "foundation/param_list.h"
#include "foundation/text.h"
#include "grids/column_kinds.h"
#include "grids/data_grid.h"
#include "grids/grid_toolbar.h"
#include "ledger/grid_columns.h"
#include "ledger/gl_accounts.h"
#include "ledger/gl_params.h"
#include "ledger/gl_routines.h"
#include "ledger/jv_class.h"
#include "ledger/form_widgets.h"
#include "ledger/jv_search_forms.h"
#include "ledger/jv_tables.h"
#include "ledger/jvr_types.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/keys.h"
#include "platform/ui/lists.h"

namespace zyl {

namespace {

// The accounts without a currency: a currency code is never below the all-zero code, an empty or
// NULL one is. The literal is bound by the query layer.
constexpr const char* kNo_Currency_Filter =
    "((A.CURR_ID < \"00000000000000000000\") OR (A.CURR_ID IS NULL))";

// A line takes detail accounts only: the search offers no summary account the line would refuse.
constexpr const char* kDetail_Account_Filter = "(A.DETAILED = \"1\")";

// The code columns of a line and the dictionaries whose codes they hold. The columns are tied to their
// dictionaries' tables rather than bound to the dictionaries (so a cell keeps the text typed), so the
// form names their dictionaries itself when it tells the relations what the line holds.
constexpr std::pair<const char*, const char*> kLine_Code_Cols[] = {
    {"AC_COL", "ACC"}, {"ID_COL", "ID"}, {"CC_COL", "CC"}, {"PRJ_COL", "PRJ"}};

const T_Form_Decl& Jvr_Decl() {
  using K = T_Decl_Kind;
  static const T_Form_Decl decl{
      .Id = "JVR_FORM",
      .ACaption = "قيود اليوميات",
      .LCaption = "Journal Vouchers",
      .Width = 900,
      .Columns = 4,
      .Caption_Width = 95,
      .Ctrls = {
          {.Id = "TRANS_NO", .Dict_Fld = "TRANS_NO", .ACaption = "رقم القيد الأول", .LCaption = "Trans #"},
          {.Id = "JVR_DATE", .Kind = K::dkDate, .Dict_Fld = "TRANS_DATE", .ACaption = "تاريخ القيد",
           .LCaption = "JVR Date", .Col = 1},
          {.Id = "PERIOD_NO", .Dict_Fld = "PERIOD", .ACaption = "الفترة", .LCaption = "Period", .Col = 2},
          {.Id = "JVR_TYPE", .Dict_Fld = "JVR_TYPE", .ACaption = "رقم اليومية", .LCaption = "JVR Type", .Col = 3},
          {.Id = "DESCR", .Dict_Fld = "ANAME", .ACaption = "وصف القيد", .LCaption = "JVR Descr.", .Row = 1,
           .Span = 2},
          {.Id = "REF_NO", .Dict_Fld = "REF_NO", .ACaption = "رقم المستند", .LCaption = "Ref. No", .Row = 1,
           .Col = 2},
          {.Id = "DIFFERENCE", .Kind = K::dkNum, .ACaption = "الفرق", .LCaption = "Difference", .Row = 1,
           .Col = 3},
          {.Id = "POSTED", .Kind = K::dkCheck, .ACaption = "مرحل  ", .LCaption = "Posted", .Row = 2,
           .Caption_Width = 0},
          {.Id = "VOID_JV_CHK", .Kind = K::dkCheck, .ACaption = "ملغي التأثير", .LCaption = "Void JV", .Row = 2,
           .Col = 1, .Caption_Width = 0},
          {.Id = "CONSLD", .Kind = K::dkCheck, .ACaption = "مجمع", .LCaption = "CONSLD", .Row = 2, .Col = 2,
           .Caption_Width = 0},
          {.Id = "CURR_DIFF_CHK", .Kind = K::dkCheck, .ACaption = "فروق عملة", .LCaption = "Curr. Diff.", .Row = 2,
           .Col = 3, .Caption_Width = 0},
          {.Id = "AC_NAME", .ACaption = "إسم الحساب", .LCaption = "A/C Name", .Row = 3, .Span = 2},
          {.Id = "Borrow_Btn", .Kind = K::dkButton, .ACaption = "&بحث", .LCaption = "&Search", .Row = 3,
           .Col = 2, .Caption_Width = 0},
          {.Id = "Fill_Descr_Btn", .Kind = K::dkButton, .ACaption = "ملئ &وصف الجدول",
           .LCaption = "&Fill Grid Descr.", .Row = 3, .Col = 3, .Caption_Width = 0},
          // The two longest Arabic captions need a wider label than the form's.
          {.Id = "ID_CTRL_NAME", .ACaption = "إسم الرقم التحليلى", .LCaption = "Analyt. Name", .Row = 4,
           .Caption_Width = 125},
          {.Id = "CC_NAME_CTRL", .ACaption = "إسم مركز التكلفة", .LCaption = "CC Name", .Row = 4, .Col = 1,
           .Caption_Width = 125},
          {.Id = "PRJ_NAME_CTRL", .ACaption = "إسم النشاط", .LCaption = "Activity Name", .Row = 4, .Col = 2},
      }};
  return decl;
}

bool Jv_Flag_Set(std::string_view text) { return Trim_Text(text) == "1"; }

// A declared button's click: the program makes declared buttons as the controls layer's buttons
// (their designer's OnClick); without those makers they are plain push buttons.
void Bind_Button(platform::Component& form, std::string_view id, std::function<void()> click) {
  if (auto* b = dynamic_cast<o_button*>(form.find_component(std::string(id)))) {
    b->OnClick = [click](platform::Component&) { click(); };
    return;
  }
  if (auto* b = Field_Input<platform::PushButton>(&form, id)) b->on_click = [click](platform::Component&) { click(); };
}

// The voucher's stored settings: NAME=VALUE lines.
o_param_list Voucher_Params(std::string_view text) {
  o_param_list params;
  T_Strings lines;
  std::string line;
  for (char ch : text) {
    if (ch == '\n' || ch == '\r') {
      if (!Trim_Text(line).empty()) lines.push_back(line);
      line.clear();
    } else {
      line += ch;
    }
  }
  if (!Trim_Text(line).empty()) lines.push_back(line);
  params.ini2param(lines);
  return params;
}

}  // namespace

std::string JV_Difference_Text(T_Language language, long double difference) {
  const std::string amount = Num2Str(std::fabs(static_cast<double>(difference)));
  if (language == T_Language::ARABIC)
    return "خطـأ .... يوجد فـرق بين الجانب الدائن والجـانب المدين = " + amount;
  return "Error .... There is difference Between Debit Amount and Credit Amount = " + amount;
}

// ---------------------------------------------------------------------------------------------
// Making the form

TJVR_FORM::TJVR_FORM(platform::Component* owner) : O_DEForm(owner) {
  auto* prop = new O_DEFrmProp(this);
  prop->Default_Events = true;
  prop->Before_Save = [this](platform::Component*, T_Logic& ok) { Before_Save_JVR(ok); };
  prop->Before_Delete = [this](platform::Component*, T_Logic& ok) { Before_Delete_JVR(ok); };
  const T_Form_Layout layout = Build_Form_Decl(*this, Jvr_Decl(), O_Custom_Bar::kHeight);
  Bind_Header();
  Build_Grid();
  const int width = std::max(900, client_width());
  // The grid carries its toolbar: "Add Col" picks fields of the line's codes' records as extra
  // columns, and "Additional Data" (shown once such columns exist) shows them for the current line.
  // The band above the headers keeps the rows the grid showed without it.
  const int grid_height = 300 + O_Grid_Geometry::Panel_Height;
  f_grid->set_bounds(kDecl_Margin, layout.Client_Height, width - 2 * kDecl_Margin, grid_height);
  f_grid->Has_Panel(LOGIC_TRUE);
  f_grid->set_panel_Btn_visible(SYS_BTN_ADD_CTRLS, true);
  set_client_size(width, layout.Client_Height + grid_height + kDecl_Margin);
  Bind_Button(*this, "Borrow_Btn", [this] { Borrow_BtnClick(); });
  Bind_Button(*this, "Fill_Descr_Btn", [this] { Fill_Descr_BtnClick(); });
  if (auto* box = Field_Input<platform::CheckBox>(this, "CURR_DIFF_CHK"))
    box->on_click = [this](platform::Component&) { DataChanged(LOGIC_TRUE); };
  F_Last_Entry_Date = Today_Greg_Text();
}

TJVR_FORM::~TJVR_FORM() {
  delete f_doc.get();
  f_lines.reset();
}

TGL_JVR_DOCUMENT* TJVR_FORM::Document_Form() {
  if (!f_doc.get()) {
    auto* doc = new TGL_JVR_DOCUMENT(&platform::Application::instance());
    doc->Jvr_Form = this;
    doc->session_id(session_id());
    doc->Complete_Creation();
    doc->Language(Language());
    f_doc = doc;
  }
  return f_doc.get();
}

O_Control* TJVR_FORM::Ctrl(std::string_view id) const { return dynamic_cast<O_Control*>(Get_Control(id)); }

O_Column* TJVR_FORM::Col(std::string_view id) const { return f_grid ? f_grid->get_column_by_id(id) : nullptr; }

std::string TJVR_FORM::Form_Name() const { return f_name.empty() ? std::string("TJVR_FORM") : f_name; }

void TJVR_FORM::Bind_Header() {
  const auto bind = [this](std::string_view id, std::string_view field, int key_order) {
    O_Control* c = Ctrl(id);
    if (!c) return;
    c->Fld_Name(std::string(field));
    c->F_Saved2Disk = true;
    c->F_Key_Order = key_order;
  };
  bind("JVR_TYPE", "JVR_TYPE", 1);
  bind("TRANS_NO", "TRANS_NO", 2);
  bind("JVR_DATE", "TRANS_DATE", 0);
  bind("PERIOD_NO", "PERIOD", 0);
  bind("DESCR", "ANAME", 0);
  bind("REF_NO", "REF_NO", 0);
  // The header keeps a description per language (a consolidated voucher's differ): the form shows
  // the one of its language. Typed in one language, the description is the other's too while that
  // one held the same text before (a new voucher, or one stored with one text), as with the lines:
  // switching the language then shows what was typed. A text of its own in the other language stays.
  if (O_Control* descr = Ctrl("DESCR")) {
    descr->Fld_Name_Latin("LNAME");
    descr->Single_Value(LOGIC_FALSE);
    descr->OnValidate = [](O_Control& c, T_Logic&) {
      const bool first = c.Language() == Get_Lang1();
      const std::string theirs = first ? c.LText() : c.AText();
      if (Trim_Text(theirs) != Trim_Text(c.Old_Value().AsText())) return;
      if (first)
        c.LText(c.AsText());
      else
        c.AText(c.AsText());
    };
  }
  Ctrl("TRANS_NO")->F_Validate_key = LOGIC_TRUE;
  Ctrl("TRANS_NO")->OnValidate = [this](O_Control& c, T_Logic& ok) {
    // A void voucher cannot be edited; a posted or consolidated one is shown without the keys, its
    // header and lines display-only.
    if (RecExist() != LOGIC_TRUE) {
      Voucher_Display_Only(false);
      return;
    }
    if (Jv_Flag_Set(Current_Flds().get_text("VOID"))) {
      Execute_Error(GL_MSG_VOID_JVR);
      ok = LOGIC_FALSE;
      Do_Clear_Form(this);
      return;
    }
    const bool locked = Jv_Flag_Set(Current_Flds().get_text("POSTED")) || Jv_Flag_Set(Current_Flds().get_text("CONSLD"));
    Set_Data_Keys(!locked);
    Voucher_Display_Only(locked);
  };
  for (const char* id : {"JVR_TYPE", "PERIOD_NO", "DIFFERENCE", "AC_NAME", "ID_CTRL_NAME", "CC_NAME_CTRL",
                         "PRJ_NAME_CTRL"})
    Ctrl(id)->Disable_Org_Ctrl();
  Ctrl("JVR_DATE")->OnValidate = [this](O_Control& c, T_Logic& ok) {
    // Left with a text that names no day: refused here, not later as a date out of the periods.
    if (const std::string text = Trim_Text(c.AsText()); !text.empty() && !Stored_Date_Text(text)) {
      Execute_Error(INVALID_DATE);
      ok = LOGIC_FALSE;
      return;
    }
    Set_Period_Control();
  };
  Ctrl("JVR_DATE")->OnChangeValue = [this](O_Control&) { Set_Period_Control(); };
  Ctrl("REF_NO")->OnValidate = [this](O_Control& c, T_Logic&) {
    // A reference already given to another voucher of the type is only pointed out.
    const std::string ref = Trim_Text(c.AsText());
    if (ref.empty()) return;
    O_Flds key;
    key.Add_Text_Fld("JVR_TYPE", F_Jvr_Type_Value);
    key.Add_Text_Fld("REF_NO", ref);
    O_Flds row;
    if (Read_Rec(session_id(), JVR_HEADER_TBL, &key, "", &row) == 0 &&
        Trim_Text(row.get_text("TRANS_NO")) != Trim_Text(Ctrl("TRANS_NO")->AsText()))
      Execute_Error(-1113);
  };
}

void TJVR_FORM::Build_Grid() {
  f_grid = new O_Grid(this);
  f_grid->set_name("JVR_GRID");
  f_grid->set_parent(this);
  f_grid->Append = '1';
  f_grid->Host = &Grid_Host();
  // The first line's columns, the "Documents" button last and room for the distribution button, fit
  // the grid's width whole: a last column that does not fit is squeezed to nothing by the layout.
  Add_Grid_Columns(*f_grid, {
      {"COUNTER", T_Control_Type::IS_COUNTER_COLUMN, "COUNTER", "م", "No.", 40, 1},
      {"AC_COL", T_Control_Type::IS_EDIT, "GL_AC_ID", "رقم الحساب", "A/C ID", 120, 1},
      {"ID_COL", T_Control_Type::IS_EDIT, "ID_ID", "الرقم التحليلى", "Analytical No.", 90, 1},
      {"DEBIT_COL", T_Control_Type::IS_NUM_EDIT, "DEBIT", "مدين", "Debit", 120, 1},
      {"CREDIT_COL", T_Control_Type::IS_NUM_EDIT, "CREDIT", "دائن", "Credit", 120, 1},
      {"CC_COL", T_Control_Type::IS_EDIT, "CC_ID", " مركزالتكلفة", "CC ID", 80, 1},
      {"PRJ_COL", T_Control_Type::IS_EDIT, "PRJ_ID", "النشاط", "Activity", 80, 1},
      {"DESCRIPTION", T_Control_Type::IS_TEXT_EDIT, "ADESCR", "الشرح", "Description", 120, 1},
      {"DUMMY_COL", T_Control_Type::IS_TEXT_EDIT, "", "", "", 40, 2},
      {"CURR_COL", T_Control_Type::IS_EDIT, "CURR_ID", "العملة", "Currency", 130, 2},
      {"CURR_DEBIT_COL", T_Control_Type::IS_NUM_EDIT, "CUR_DEBIT", "مدين عملة", "Curr. Debit", 90, 2},
      {"CURR_CREDIT_COL", T_Control_Type::IS_NUM_EDIT, "CUR_CREDIT", "دائن عملة", "Curr. Credit", 120, 2},
      {"CURR_RATE_COL", T_Control_Type::IS_NUM_EDIT, "CURR_RATE", "سعر العملة", "Curr. Rate", 120, 2},
      {"CURR_NAME_COL", T_Control_Type::IS_TEXT_EDIT, "", "إسم العملة", "Curr. Name", 200, 2},
      {"DOC_BTN_COL", T_Control_Type::IS_BTN_COLUMN, "", "المستند", "Documents", 70, 1},
      // The source document of the line, edited in the document sub-form.
      {"DOC_TYPE_COL", T_Control_Type::IS_EDIT, "DOC_TYPE", "", "", 80, 1},
      {"DOC_NO_COL", T_Control_Type::IS_EDIT, "DOC_NO", "", "", 80, 1},
      {"DOC_DATE_COL", T_Control_Type::IS_EDIT, "DOC_DATE", "", "", 80, 1},
      {"DOC_DESCR_COL", T_Control_Type::IS_TEXT_EDIT, "DOC_ADESCR", "", "", 80, 1},
      {"DOC_AMOUNT_COL", T_Control_Type::IS_NUM_EDIT, "DOC_AMOUNT", "", "", 80, 1},
      {"ORG_DOC_TYPE_COL", T_Control_Type::IS_EDIT, "ORG_DOC_TYPE", "", "", 80, 1},
      {"ORG_DOC_NO_COL", T_Control_Type::IS_EDIT, "ORG_DOC_NO", "", "", 80, 1},
      {"APPLY2DOC", T_Control_Type::IS_EDIT, "APPLY2DOC", "", "", 80, 1},
      {"VALUE_DATE_COL", T_Control_Type::IS_EDIT, "VALUE_DATE", "", "", 80, 1},
      // The account's group, filled when the account is accepted (the service stores its own).
      {"AC_GRP", T_Control_Type::IS_EDIT, "", "", "", 20, 1},
  }, /*saved=*/true);
  // The line's description is stored in both languages, each shown in its own language.
  Col("DESCRIPTION")->Fld_Name_Arab("ADESCR");
  Col("DESCRIPTION")->Fld_Name_Latin("LDESCR");
  for (const char* id : {"DUMMY_COL", "CURR_NAME_COL"})
    Col(id)->Start_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
  for (const char* id : {"DOC_TYPE_COL", "DOC_NO_COL", "DOC_DATE_COL", "DOC_DESCR_COL", "DOC_AMOUNT_COL",
                         "ORG_DOC_TYPE_COL", "ORG_DOC_NO_COL", "APPLY2DOC", "VALUE_DATE_COL", "AC_GRP"})
    Col(id)->Start_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN);
  if (auto* doc = dynamic_cast<O_Btn_Column*>(Col("DOC_BTN_COL")))
    doc->OnClick = [this](O_Column&, int row) { DOC_BTN_COLClick(row); };
  // The rows are distributed over the module's distribution dictionaries with the grid's own button.
  f_grid->Use_Distr = LOGIC_TRUE;
  using Cell_Check = void (TJVR_FORM::*)(O_Column&, int, T_Logic&);
  const auto bind = [this](T_Valid_Cell_Event& event, Cell_Check check) {
    event = [this, check](O_Column& c, int row, T_Logic& ok) { (this->*check)(c, row, ok); };
  };
  for (const char* id : {"DEBIT_COL", "CREDIT_COL"}) {
    Show_As_Amount(*Col(id));
    Col(id)->On_Change_Total = [this](long double) { Show_Difference(); };
  }
  // The grid announces its totals while the import it runs for the menu is still under way, so the
  // difference of the imported lines is shown when the import has ended.
  // Each import reads its accounts afresh: one may have changed since the last.
  f_grid->before_load_from_file = [this](O_Custom_Grid&, T_Logic&) { f_import_accounts.clear(); };
  f_grid->after_load_from_file = [this](O_Custom_Grid&, T_Logic&) {
    f_import_accounts.clear();
    Show_Difference_Now();
  };
  for (const char* id : {"CURR_DEBIT_COL", "CURR_CREDIT_COL", "CURR_RATE_COL"}) {
    Col(id)->F_Thousand_Separator = true;
    Col(id)->Cell_Alignment = T_Cell_Alignment::taRightJustify;
  }
  // The cell change follows every keystroke and every value set: it keeps a local amount rounded
  // (and a currency-difference line without currency amounts). The arithmetic between the amounts
  // runs once a changed amount is validated.
  for (const char* id : {"DEBIT_COL", "CREDIT_COL"})
    Col(id)->OnCellChange = [this](O_Column& c, int row) { DEBIT_COLCellChange(c, row); };
  for (const char* id : {"DEBIT_COL", "CREDIT_COL", "CURR_DEBIT_COL", "CURR_CREDIT_COL"})
    bind(Col(id)->On_Valid, &TJVR_FORM::Amount_Valid);
  bind(Col("DEBIT_COL")->On_PreValid, &TJVR_FORM::PreValid_Debit);
  bind(Col("CREDIT_COL")->On_PreValid, &TJVR_FORM::PreValid_Credit);
  bind(Col("CURR_DEBIT_COL")->On_PreValid, &TJVR_FORM::Prevalid_Curr_Debit);
  bind(Col("CURR_CREDIT_COL")->On_PreValid, &TJVR_FORM::Prevalid_Curr_Credit);
  bind(Col("CURR_RATE_COL")->On_PreValid, &TJVR_FORM::Currency_Exist);
  // A click on a currency cell that stays closed says why: the line's account has no currency.
  f_grid->onclick_event = [this](O_Custom_Grid&, const std::string& col_name, int row) {
    for (const char* id : {"CURR_DEBIT_COL", "CURR_CREDIT_COL", "CURR_RATE_COL"})
      if (O_Column* c = Col(id); c != nullptr && c->name() == col_name && c->Col_Is_Focused() != '1' && row > 0 &&
                                 !Curr_Diff() && !Line_Has_Currency(row) && !Line_Account(row).empty())
        Show_Msg(Language(), "حساب هذا السطر ليس له عملة ... لا تُدخل له مبالغ بالعملة",
                 "The account of this line has no currency ... No currency amounts are entered for it");
  };
  bind(Col("CURR_RATE_COL")->On_Valid, &TJVR_FORM::Valid_Curr_Rate_Col);
  bind(Col("CURR_COL")->On_Valid, &TJVR_FORM::CURR_COL_Valid);
  bind(Col("ID_COL")->On_Valid, &TJVR_FORM::valid_ID_cell);
  bind(Col("CC_COL")->On_Valid, &TJVR_FORM::Valid_Cell_CC);
  bind(Col("PRJ_COL")->On_Valid, &TJVR_FORM::Valid_Cell_Prj);
  bind(Col("CC_COL")->On_PreValid, &TJVR_FORM::CC_COL_PreValid);
  bind(Col("PRJ_COL")->On_PreValid, &TJVR_FORM::PRJ_COL_PreValid);
  Col("AC_COL")->Dict_ID("ACC");
  Col("AC_COL")->On_Valid = [this](O_Column& c, int row, T_Logic& ok) { valid_Cell_Ac(c, row, ok); };
  Col("DESCRIPTION")->On_Valid = [this](O_Column& c, int row, T_Logic&) { DESCRIPTION_Valid(c, row); };
  f_grid->Row_Key_Col_Id = "AC_COL";
  f_lines = std::make_unique<O_Grid_Lines>(*f_grid);
  f_lines->Key_Fields = {"JVR_TYPE", "TRANS_NO"};
  Add_Form_Lines(f_lines.get());
}

void TJVR_FORM::Set_Form_Defaults() {
  O_DEForm::Set_Form_Defaults();
  form_data().owner_module_id = "GL";
  Assign_Btn_Event("SYS_BTN_PRINT", [this](platform::Component&) { Print_Voucher(); });
}

T_Result TJVR_FORM::load_perm_from_menu() {
  const std::string sid = session_id();
  const std::string comp = get_session_comp_id(sid);
  const std::string user = get_session_user_id(sid);
  // The type's own menu item: one row per JV type, written with the type.
  O_Flds item;
  const T_Result read = Open_Sql_Rec(sid,
                                     {"Select MENU_ID From &S_MENU_TBL",
                                      "Where COMP_ID = " + Sql_Literal(comp) + " And FORM_ID = " +
                                          Sql_Literal("JVR_FORM"),
                                      "And FORM_PARAM = " + Sql_Literal("JVR_TYPE;" + F_Jvr_Type_Value)},
                                     nullptr, &item);
  if (read != 0) return read == DATA_NOT_EXIST ? PERM_NOT_FOUND : read;
  O_Perms perms;
  if (Is_Super_User_Type(get_user_module_type(sid, user, "GL", comp))) {
    perms.Set_Full_Permission();
  } else if (const T_Result r = get_menu_item_perm(sid, user, comp, perms, Trim_Text(item.Name_AsText("MENU_ID")));
             r != 0 && r != PERM_NOT_FOUND) {
    return r;
  }
  // An item that grants the user nothing leaves him no right on the form.
  assign_perm(perms);
  Set_Record_Buttons();
  return 0;
}

void TJVR_FORM::Print_Voucher() {
  // The voucher printed is the stored one, on the voucher's pre-printed layouts (the reporting
  // subsystem's, reached through the report output service, which says so when the program has no
  // reports yet).
  if (RecExist() != LOGIC_TRUE) return;
  if (const T_Result r = Do_Print_Form(); r < -10 && r != OP_VETOED) Execute_Error(r);
}

void TJVR_FORM::DOC_BTN_COLClick(int row) {
  if (!f_grid->Valid_row_Location(row)) return;
  TGL_JVR_DOCUMENT* doc = Document_Form();
  doc->Fill_Doc_Form(row);
  doc->show();
  doc->Focus_First_Box();
}

T_Result TJVR_FORM::Activate_Form() {
  const T_Result r = O_DEForm::Activate_Form();
  if (!f_started) {
    Start_Jvr();
    // The engine's start looked for approval levels before the form named its dictionary: the
    // vouchers' levels and the approval button are taken again now that it has one.
    init_approve_data();
    Check_close_level_Btn();
  }
  return r;
}

// ---------------------------------------------------------------------------------------------
// Start

void TJVR_FORM::Start_Jvr() {
  f_started = true;
  const std::string sid = session_id();
  // Relations edited since the program started narrow this form's codes too.
  Load_Dict_Relations(sid);
  Master_Table_Info(Registered_Table_By_Name(JVR_HEADER_TBL));
  Dict_ID("JVR");
  F_Date_Ctrl_Id = "JVR_DATE";
  // The account cell takes the chart's code format, so a short code typed in it is completed as
  // the account form completes it ("1-02" is "1-02-000-0000").
  Col("AC_COL")->Load_From_Dict();
  // The type: "JVR_TYPE;01" from the menu item.
  if (F_Form_Param.empty()) F_Form_Param = text_buffer();
  F_Jvr_Type_Value = Upper_Text(Trim_Text(Get_Value_From_Param("JVR_TYPE")));
  O_Flds type_key;
  type_key.Add_Text_Fld("JVR_TYPE", F_Jvr_Type_Value);
  O_Flds type_row;
  if (!F_Jvr_Type_Value.empty() && Read_Rec(sid, "JVR_TYPE_TBL", &type_key, "", &type_row) == 0) {
    F_Curr_Jvr = Jv_Flag_Set(type_row.get_text("CURR_JVR")) ? LOGIC_TRUE : LOGIC_FALSE;
    F_Open_Balance_JVR = Jv_Flag_Set(type_row.get_text("OPEN_JV")) ? LOGIC_TRUE : LOGIC_FALSE;
    f_type_cc = Trim_Text(type_row.get_text("CC_ID"));
    f_type_prj = Trim_Text(type_row.get_text("PRJ_ID"));
    const std::string aname = Trim_Text(type_row.get_text("ANAME"));
    const std::string lname = Trim_Text(type_row.get_text("LNAME"));
    Title().Assign(aname.empty() ? lname : aname, lname.empty() ? aname : lname);
    Refresh_Caption();
  }
  // One instance per type carries the type's name; a second one keeps the plain name.
  std::string name = "TJVR_";
  for (char ch : F_Jvr_Type_Value) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  if (Find_Screen_Form(name) == nullptr) {
    f_name = name;
    set_name(name);
  }
  // The grid's table and the session its cells look codes up in.
  f_grid->Table_Info(Registered_Table_By_Name(TRANSACTION_TBL));
  f_grid->session_id_external(sid);
  // The extra columns chosen with "Add Col" are stored under the form's name, which the form takes only
  // now (the form's start looked under the plain name): the grid gets them and "Additional Data" here.
  f_grid->Create_Extra_Grid_Data_Form();
  const int decimals = Local_Amount_Decimals(sid);
  for (const char* id : {"DEBIT_COL", "CREDIT_COL"}) Col(id)->Decimals(decimals);
  for (const char* id : {"CURR_DEBIT_COL", "CURR_CREDIT_COL"}) Col(id)->Decimals(Curr_Amount_Decimals(sid));
  Col("CURR_RATE_COL")->Decimals(Curr_Rate_Decimals(sid));
  for (int i = 0; i < f_grid->columncount(); ++i) f_grid->get_column(i)->session_id_external(sid);
  // F5 in an account cell opens the chart's own search form (TS_GL_AC) over the chart, as the account
  // box of a form does. The column is given the search form and table its dictionary names rather
  // than the dictionary itself: with the dictionary the cell would take the code's display format, and
  // a code typed into the cell ("1-02") is completed by the line's validation instead.
  if (O_Dict* accounts = get_session_dict(sid, "ACC")) {
    Col("AC_COL")->F_Search_ID = accounts->Module_Search_Form_Id("GL");
    Col("AC_COL")->Master_Table_Info(accounts->Table_Info());
  }
  // On a type without currencies the account search offers only accounts kept without a currency
  // (a currency account would be refused by the line anyway) and has no currency column to show.
  // An account whose currency was never written (NULL) is one without a currency as well.
  // Every account search offers detail accounts only, narrowed by the relations of the codes the form
  // holds.
  if (O_Column* ac = Col("AC_COL")) {
    const bool plain = F_Curr_Jvr != LOGIC_TRUE;
    ac->F_Search_Hidden_Ctrls = plain ? "AC_TYPE;CURR_ID" : "AC_TYPE";
    ac->F_Search_Query_Filter_Event = [this, plain](O_CustomControl& c, O_Flds&) {
      std::string where = kDetail_Account_Filter;
      if (plain) where += std::string(" And ") + kNo_Currency_Filter;
      const std::string related = Relation_Filter("ACC", f_grid->Current_Row(), LOGIC_FALSE);
      if (!related.empty()) where += " And " + related;
      c.F_SQL_Where = where;
    };
  }
  // The cost centre and the activity search the chart's own forms like the account; the analytical
  // number lists the detailed, not held numbers of the line's account when that account is linked to
  // analytical numbers (else those bound to no account).
  for (const auto& [id, dict_id, type_col] : {std::tuple{"CC_COL", "CC", "CC_TYPE"}, std::tuple{"PRJ_COL", "PRJ", "PRJ_TYPE"},
                                             std::tuple{"ID_COL", "ID", ""}})
    if (O_Dict* dict = get_session_dict(sid, dict_id)) {
      Col(id)->F_Search_ID = dict->Module_Search_Form_Id("GL");
      Col(id)->Master_Table_Info(dict->Table_Info());
      Col(id)->F_Search_Hidden_Ctrls = type_col;
    }
  for (const auto& [id, dict_id] : {std::pair{"CC_COL", "CC"}, std::pair{"PRJ_COL", "PRJ"}})
    Col(id)->F_Search_Query_Filter_Event = [this, dict = std::string(dict_id)](O_CustomControl& c, O_Flds&) {
      c.F_SQL_Where = Relation_Filter(dict, f_grid->Current_Row(), LOGIC_FALSE);
    };
  Col("ID_COL")->F_Search_Query_Filter_Event = [this](O_CustomControl& c, O_Flds&) {
    const int row = f_grid->Current_Row();
    std::string account;
    auto ac = O_Abs_Class::create_session_class<TC_GL_AC>(nullptr, session_id());
    ac->Code(Line_Account(row));
    if (ac->Disk2Class_By_Key() == LOGIC_TRUE && ac->Link_2_Whl() == LOGIC_TRUE) account = ac->Code();
    c.F_SQL_Where = "A.GL_AC_ID = '" + account + "' AND A.DETAILED = '" + "1" + "' AND A.HELD = '" + "0" + "'";
  };
  // A type's default cost centre (activity) is shown on every line and never entered.
  for (const auto& [col, name, code] : {std::tuple{"CC_COL", "CC_NAME_CTRL", &f_type_cc},
                                        std::tuple{"PRJ_COL", "PRJ_NAME_CTRL", &f_type_prj}})
    if (!code->empty()) {
      Col(col)->Start_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
      Ctrl(name)->Ctrl_Org_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN);
    }
  // On a type with currencies the line's currency is the account's unless accounts may move in
  // several currencies (GL_AC_MULTI_CURR).
  if (F_Curr_Jvr == LOGIC_TRUE && !GL_Param_Set(sid, "GL_AC_MULTI_CURR"))
    Col("CURR_COL")->Start_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
  // A type without currencies: one line per row. The grid takes as many lines as its shown columns
  // stand on, so every column of the second line goes, the currency's name with the rest.
  if (F_Curr_Jvr != LOGIC_TRUE) {
    for (const char* id :
         {"DUMMY_COL", "CURR_COL", "CURR_DEBIT_COL", "CURR_CREDIT_COL", "CURR_RATE_COL", "CURR_NAME_COL"})
      Col(id)->Start_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN);
    f_grid->Max_Lines(1);
  } else {
    f_grid->Max_Lines(2);
  }
  f_grid->Language(Language());
  f_grid->Create_Dict_Distr_Data();
  f_grid->Adjust_Grid();
  f_grid->Init_Data();
  Ctrl("JVR_TYPE")->AsText(F_Jvr_Type_Value);
  Ctrl("JVR_DATE")->AsText(F_Last_Entry_Date);
  Set_Period_Control();
  // Without the company's GL periods no voucher can be entered.
  const o_periods_basic* periods = get_session_periods(sid, "GL");
  f_periods_ready = periods != nullptr && periods->Initialized() == LOGIC_TRUE;
  if (!f_periods_ready) {
    Set_Data_Keys(false);
    Start_Notice(NO_PERIODS_DEFINED);
  } else if (F_Open_Balance_JVR == LOGIC_TRUE) {
    Start_Open_Balance();
  } else {
    Propose_Open_Date(*periods);
  }
  Show_Difference();
}

void TJVR_FORM::Propose_Open_Date(const o_periods_basic& periods) {
  // Today may lie outside every open period (a year set up for an earlier year, a period not opened
  // yet): the proposal is then a day of the last open period, the nearest one to today, so that a
  // new voucher does not start with a date the save refuses.
  if (periods.Is_Period_Opened(F_Last_Entry_Date) == LOGIC_TRUE || periods.Last_Open() < 1) return;
  std::string start, end;
  periods.Start_Date_Of_Period(periods.Last_Open(), start);
  periods.End_Date_Of_Period(periods.Last_Open(), end);
  F_Last_Entry_Date = F_Last_Entry_Date > end ? end : F_Last_Entry_Date < start ? start : F_Last_Entry_Date;
  Ctrl("JVR_DATE")->AsText(F_Last_Entry_Date);
  Set_Period_Control();
}

void TJVR_FORM::Start_Open_Balance() {
  // Opening balances are dated on the day before the first period ever opened, and only while
  // that period is still open (the periods accept that day then, and only then).
  const o_periods_basic* periods = get_session_periods(session_id(), "GL");
  Ctrl("JVR_DATE")->Disable_Ctrl();
  f_first_period_closed = periods->First_Open() != periods->Start_Open();
  if (f_first_period_closed) {
    Set_Data_Keys(false);
    Start_Notice(FIRST_OPEN_PERIOD_CLOSED);
    return;
  }
  F_Last_Entry_Date = periods->Period_Start_Date(periods->Start_Open()).Add_Days(-1);
  Ctrl("JVR_DATE")->AsText(F_Last_Entry_Date);
  Set_Period_Control();
}

void TJVR_FORM::Start_Notice(T_Result code) {
  // Opened from a menu the form starts with messages silenced; the user would then meet a form whose
  // keys are off with no word of why.
  if (Get_Silent_Mode() == LOGIC_TRUE) {
    f_start_notice = code;
    return;
  }
  Execute_Error(code);
}

void TJVR_FORM::do_show() {
  O_DEForm::do_show();
  if (f_start_notice == 0) return;
  const T_Result code = std::exchange(f_start_notice, 0);
  Execute_Error(code);
}

void TJVR_FORM::Set_Data_Keys(bool on) {
  on = on && !f_first_period_closed;
  f_keys_on = on;
  for (const char* key : {"SYS_BTN_SAVE", "SYS_BTN_MODIFY", "SYS_BTN_DELETE"})
    Set_Button_Status(key, on ? LOGIC_TRUE : LOGIC_FALSE);
  Set_Curr_Diff_Box();
}

void TJVR_FORM::Voucher_Display_Only(bool on) {
  // Nothing typed into a posted voucher could ever be saved: its header boxes and its lines only
  // show (the number stays open: another voucher is brought by typing its number), and the button
  // that writes the description into the lines is off.
  const T_Control_Mode mode = T_Control_Mode::CONTROL_IS_DISPLAYED;
  for (O_Control* c : {Ctrl("JVR_DATE"), Ctrl("DESCR"), Ctrl("REF_NO"), static_cast<O_Control*>(f_grid)}) {
    if (on)
      c->Ctrl_Mode(mode);
    else
      c->Init_Mode();
  }
  // An opening-balance voucher's date is the type's, never typed.
  if (!on && F_Open_Balance_JVR == LOGIC_TRUE) Ctrl("JVR_DATE")->Disable_Ctrl();
  Enable_Button(*this, "Fill_Descr_Btn", !on);
}

void TJVR_FORM::Set_Period_Control() {
  const std::string date = Trim_Text(Ctrl("JVR_DATE")->AsText());
  const int period = date.empty() ? 0 : get_period_num(session_id(), "GL", date);
  Ctrl("PERIOD_NO")->AsText(Pad_Left(std::to_string(period < 0 ? 0 : period), U'0', 3));
}

void TJVR_FORM::Set_Flag_Box(std::string_view id, bool on) {
  if (auto* box = Field_Input<platform::CheckBox>(this, id)) {
    box->set_checked(on);
    box->set_enabled(false);
  }
}

// ---------------------------------------------------------------------------------------------
// Cells

struct TJVR_FORM::T_Import_Account {
  T_Result Result = 0;
  std::unique_ptr<TC_GL_AC> Account;
};

void TJVR_FORM::valid_Cell_Ac(O_Column& col, int row, T_Logic& ok) {
  // What follows the account is set when the account changes; leaving the cell again keeps the line.
  const bool changed = col.Is_Value_Changed(row) == LOGIC_TRUE;
  if (changed) Col("ID_COL")->Set_AsText(row, "");
  const std::string code = Line_Account(row);
  // An import reads each account its lines name once, and shows no line's account name on the way.
  const bool importing = f_grid->control_state_is_load_from_file();
  if (!importing) {
    f_import_accounts.clear();
    Ctrl("AC_NAME")->AsText("");
  }
  if (code.empty()) return;
  std::unique_ptr<T_Import_Account> read_now;
  T_Import_Account* known = nullptr;
  if (importing)
    if (auto found = f_import_accounts.find(code); found != f_import_accounts.end()) known = found->second.get();
  if (known == nullptr) {
    read_now = std::make_unique<T_Import_Account>();
    read_now->Account = O_Abs_Class::create_session_class<TC_GL_AC>(nullptr, session_id());
    read_now->Account->Code(code);
    read_now->Result = read_now->Account->Disk2Class_By_Key() == LOGIC_TRUE ? 0 : -1106;
    if (read_now->Result == 0) read_now->Result = read_now->Account->Valid_Class(LOGIC_TRUE, LOGIC_TRUE, LOGIC_TRUE);
    known = read_now.get();
    if (importing) f_import_accounts.emplace(code, std::move(read_now));
  }
  TC_GL_AC* account = known->Account.get();
  T_Result r = known->Result;
  if (r == 0 && account->Has_Currency() == LOGIC_TRUE && F_Curr_Jvr != LOGIC_TRUE) r = GL_MSG_CURR_ACC_NOT_ALLOWED;
  if (r == 0 && !Relation_Allows("ACC", row, account->Code())) r = -1106;
  if (r != 0) {
    Execute_Error(r);
    ok = LOGIC_FALSE;
    return;
  }
  col.Set_AsText(row, account->Code());
  if (!importing)
    Ctrl("AC_NAME")->AsText(account->Get_Prop(Language() == T_Language::ARABIC ? "ANAME" : "LNAME")->AsText());
  Col("AC_GRP")->Set_AsText(row, account->Get_Account_Group());
  Take_Header_Description(row);
  if (!changed) return;
  if (F_Curr_Jvr == LOGIC_TRUE) Currency_Mode(row, account->Ac_Currency());
  if (!f_type_cc.empty()) Col("CC_COL")->Set_AsText(row, f_type_cc);
  if (!f_type_prj.empty()) Col("PRJ_COL")->Set_AsText(row, f_type_prj);
}

std::string TJVR_FORM::Relation_Filter(std::string_view dict_id, int row, T_Logic mandatory_only) {
  const std::string sid = session_id();
  // What the form holds, as "dictionary=code" lines: its dictionary-bound controls and cells, the
  // line's codes, and the user.
  T_Strings lines = Form_Dict_Values(*this);
  for (const auto& [col, dict] : kLine_Code_Cols) {
    const std::string code = Trim_Text(Col(col)->Get_AsText(row));
    if (!code.empty()) lines.push_back(std::string(dict) + "=" + code);
  }
  lines.push_back("S_USER=" + get_session_user_id(sid));
  std::string names, values;
  for (const std::string& line : lines) {
    const std::size_t eq = line.find('=');
    names += (names.empty() ? "" : ";") + line.substr(0, eq);
    values += (values.empty() ? "" : ";") + line.substr(eq + 1);
  }
  std::string condition;
  Dict_Relation_Filter(sid, "A", names, values, condition, mandatory_only, dict_id);
  return condition;
}

bool TJVR_FORM::Relation_Allows(std::string_view dict_id, int row, const std::string& code) {
  const std::string condition = Relation_Filter(dict_id, row, LOGIC_TRUE);
  if (condition.empty()) return true;
  const O_Dict* dict = get_session_dict(session_id(), dict_id);
  if (dict == nullptr || dict->Table_Info() == nullptr) return true;
  O_Flds found;
  return Open_Sql_Rec(session_id(),
                      {"Select Count(*) As N", "From &" + dict->Table_Info()->Name() + " A",
                       "Where A." + dict->AFld_Name() + " = " + Sql_Literal(code), "And " + condition},
                      nullptr, &found) == 0 &&
         found.Name_AsNum("N") > 0;
}

void TJVR_FORM::Currency_Mode(int row, const std::string& currency) {
  // A new account's line starts afresh: in the account's currency at its rate, or in local money.
  Col("CURR_COL")->Set_AsText(row, currency);
  for (const char* id : {"DEBIT_COL", "CREDIT_COL", "CURR_DEBIT_COL", "CURR_CREDIT_COL", "CURR_RATE_COL", "CURR_NAME_COL"})
    Col(id)->Set_AsText(row, "");
  if (currency.empty()) return;
  auto curr = O_Abs_Class::create_session_class<TC_GL_Curr>(nullptr, session_id());
  curr->Code(currency);
  if (curr->Disk2Class_By_Key() != LOGIC_TRUE) return;
  Col("CURR_RATE_COL")->Set_AsNum(row, curr->Get_Prop("PUR_RATE")->AsNum());
  Col("CURR_NAME_COL")->Set_AsText(row, curr->Get_Prop(Language() == T_Language::ARABIC ? "ANAME" : "LNAME")->AsText());
  Show_Difference();
}

void TJVR_FORM::valid_ID_cell(O_Column& col, int row, T_Logic& ok) {
  Ctrl("ID_CTRL_NAME")->AsText("");
  const std::string number = Trim_Text(col.Get_AsText(row));
  auto account = O_Abs_Class::create_session_class<TC_GL_AC>(nullptr, session_id());
  account->Code(Line_Account(row));
  const bool known = account->Disk2Class_By_Key() == LOGIC_TRUE;
  const bool linked = known && account->Link_2_Whl() == LOGIC_TRUE;
  T_Result r = 0;
  if (number.empty()) {
    if (linked || (known && Jv_Flag_Set(account->Get_Prop("HAS_SUB")->AsText()))) r = GL_MSG_ANALYTICAL_EMPTY;
  } else {
    auto id = O_Abs_Class::create_session_class<TC_GL_ID>(nullptr, session_id());
    id->Code(number);
    r = id->Disk2Class_By_Key() == LOGIC_TRUE ? 0 : -1106;
    if (r == 0) r = id->Valid_Class(LOGIC_FALSE, LOGIC_TRUE, LOGIC_TRUE);
    if (r == 0 && id->Is_Detailed() != LOGIC_TRUE) r = SUMMARY_CODE_NOT_ALLOWED;
    if (r == 0 && id->Has_Related_Gl_Acc() == LOGIC_TRUE && Trim_Text(id->GL_Account()) != account->Code())
      r = GL_MSG_ACC_NOT_ANALYTICAL_ACC;
    if (r == 0 && id->Has_Related_Gl_Acc() != LOGIC_TRUE && linked) r = GL_MSG_ANALYTICAL_NOT_IN_SET;
    if (r == 0) {
      col.Set_AsText(row, id->Code());
      // Named as its dictionary names it: a number kept with its short names only is named by those.
      std::string aname, lname;
      get_code_names(session_id(), "ID", id->Code(), aname, lname);
      Ctrl("ID_CTRL_NAME")->AsText(Trim_Text(Language() == T_Language::ARABIC ? aname : lname));
    }
  }
  if (r == 0) return;
  Execute_Error(r);
  ok = LOGIC_FALSE;
}

void TJVR_FORM::Valid_Cell_CC(O_Column& col, int row, T_Logic& ok) { Valid_Analysis_Cell(col, row, ok, true); }

void TJVR_FORM::Valid_Cell_Prj(O_Column& col, int row, T_Logic& ok) { Valid_Analysis_Cell(col, row, ok, false); }

void TJVR_FORM::Valid_Analysis_Cell(O_Column& col, int row, T_Logic& ok, bool cost_centre) {
  const std::string sid = session_id();
  O_Control* name = Ctrl(cost_centre ? "CC_NAME_CTRL" : "PRJ_NAME_CTRL");
  name->AsText("");
  const std::string code = Trim_Text(col.Get_AsText(row));
  T_Result r = 0;
  if (code.empty()) {
    if (!GL_Param_Set(sid, cost_centre ? "GL_EMPTY_CC" : "GL_EMPTY_PRJ"))
      r = cost_centre ? GL_MSG_CC_REQUIRED : GL_MSG_PRJ_REQUIRED;
  } else {
    std::unique_ptr<TGL_Code_Class> master;
    if (cost_centre)
      master = O_Abs_Class::create_session_class<TC_GL_CC>(nullptr, sid);
    else
      master = O_Abs_Class::create_session_class<TC_GL_PRJ>(nullptr, sid);
    master->Code(code);
    r = master->Disk2Class_By_Key() == LOGIC_TRUE ? 0 : -1106;
    if (r == 0) r = master->Valid_Class(LOGIC_TRUE, LOGIC_TRUE, LOGIC_TRUE);
    if (r == 0) r = JV_Type_Analysis_Check(sid, cost_centre ? f_type_cc : f_type_prj, master->Code(), cost_centre);
    if (r == 0 && !Relation_Allows(cost_centre ? "CC" : "PRJ", row, master->Code())) r = -1106;
    if (r == 0) {
      col.Set_AsText(row, master->Code());
      name->AsText(master->Get_Prop(Language() == T_Language::ARABIC ? "ANAME" : "LNAME")->AsText());
    }
  }
  if (r == 0) return;
  Execute_Error(r);
  ok = LOGIC_FALSE;
}

bool TJVR_FORM::Line_Takes_Analysis(int row) {
  if (!GL_Param_Set(session_id(), "GL_ANALYSIS_FOR_INCOME")) return true;
  std::string group = Trim_Text(Col("AC_GRP")->Get_AsText(row));
  if (group.empty()) {
    // A loaded line: the group is its account's.
    group = Get_Acc_Group(session_id(), Line_Account(row));
    Col("AC_GRP")->Set_AsText(row, group);
  }
  return group == "2" || group == "3";
}

void TJVR_FORM::CC_COL_PreValid(O_Column&, int row, T_Logic& ok) {
  if (GL_Param_Set(session_id(), "GL_DISABLE_CC_WITH_JV") || !Line_Takes_Analysis(row)) ok = LOGIC_FALSE;
}

void TJVR_FORM::PRJ_COL_PreValid(O_Column&, int row, T_Logic& ok) {
  if (!Line_Takes_Analysis(row)) ok = LOGIC_FALSE;
}

// Debit only while the credit is empty, and the other way round.
void TJVR_FORM::PreValid_Debit(O_Column&, int row, T_Logic& ok) {
  if (Col("CREDIT_COL")->Get_AsNum(row) != 0) ok = LOGIC_FALSE;
}

void TJVR_FORM::PreValid_Credit(O_Column&, int row, T_Logic& ok) {
  if (Col("DEBIT_COL")->Get_AsNum(row) != 0) ok = LOGIC_FALSE;
}

std::string TJVR_FORM::Line_Account(int row) const {
  // The account cell takes the chart's format, whose empty code is a template of zeros.
  O_Column* account = Col("AC_COL");
  return account->Empty_Cell(row) == LOGIC_TRUE ? std::string() : Trim_Text(account->Get_AsText(row));
}

bool TJVR_FORM::Line_Has_Currency(int row) const { return !Trim_Text(Col("CURR_COL")->Get_AsText(row)).empty(); }

// Currency amounts only on a line with a currency, outside a currency-difference voucher, and one
// side only.
void TJVR_FORM::Prevalid_Curr_Debit(O_Column&, int row, T_Logic& ok) {
  if (Curr_Diff() || !Line_Has_Currency(row) || Col("CURR_CREDIT_COL")->Get_AsNum(row) != 0) ok = LOGIC_FALSE;
}

void TJVR_FORM::Prevalid_Curr_Credit(O_Column&, int row, T_Logic& ok) {
  if (Curr_Diff() || !Line_Has_Currency(row) || Col("CURR_DEBIT_COL")->Get_AsNum(row) != 0) ok = LOGIC_FALSE;
}

// The rate only on a line with a currency.
void TJVR_FORM::Currency_Exist(O_Column&, int row, T_Logic& ok) {
  if (!Line_Has_Currency(row)) ok = LOGIC_FALSE;
}

void TJVR_FORM::CURR_COL_Valid(O_Column& col, int row, T_Logic& ok) {
  if (col.Is_Value_Changed(row) != LOGIC_TRUE) return;
  const std::string code = Trim_Text(col.Get_AsText(row));
  if (code.empty()) {
    Currency_Mode(row, "");
    return;
  }
  auto curr = O_Abs_Class::create_session_class<TC_GL_Curr>(nullptr, session_id());
  curr->Code(code);
  T_Result r = curr->Disk2Class_By_Key() == LOGIC_TRUE ? 0 : -1106;
  if (r == 0) r = curr->Valid_Class(LOGIC_FALSE, LOGIC_TRUE, LOGIC_TRUE);
  if (r != 0) {
    Execute_Error(r);
    ok = LOGIC_FALSE;
    return;
  }
  col.Set_AsText(row, curr->Code());
  Col("CURR_RATE_COL")->Set_AsNum(row, curr->Get_Prop("PUR_RATE")->AsNum());
  Col("CURR_NAME_COL")->Set_AsText(row, curr->Get_Prop(Language() == T_Language::ARABIC ? "ANAME" : "LNAME")->AsText());
}

void TJVR_FORM::Valid_Curr_Rate_Col(O_Column& col, int row, T_Logic& ok) {
  if (col.Is_Value_Changed(row) != LOGIC_TRUE || Curr_Diff() || col.Is_Editable() != LOGIC_TRUE) return;
  const long double rate = col.Get_AsNum(row);
  if (rate <= 0) {
    Execute_Error(VALUE_NOT_ABOVE_ZERO);
    ok = LOGIC_FALSE;
    return;
  }
  // The local amounts are the currency amounts at the new rate.
  for (const auto& [local, currency] : {std::pair{"DEBIT_COL", "CURR_DEBIT_COL"}, std::pair{"CREDIT_COL", "CURR_CREDIT_COL"}}) {
    O_Column* l = Col(local);
    l->Set_AsNum(row, Round_Num(l->Decimals(), Col(currency)->Get_AsNum(row) * rate));
    l->Calc_Total();
  }
  Show_Difference();
}

void TJVR_FORM::DEBIT_COLCellChange(O_Column& col, int row) {
  const long double v = col.Get_AsNum(row);
  const long double rounded = Round_Num(col.Decimals(), v);
  if (rounded != v) col.Set_AsNum(row, rounded);
  // A currency-difference voucher moves local amounts only.
  if (Curr_Diff())
    for (const char* id : {"CURR_DEBIT_COL", "CURR_CREDIT_COL"}) Col(id)->Set_AsNum(row, 0);
  Show_Difference();
}

void TJVR_FORM::Amount_Valid(O_Column& col, int row, T_Logic& ok) {
  if (col.Is_Value_Changed(row) != LOGIC_TRUE) return;
  const long double v = col.Get_AsNum(row);
  // A side is chosen by the column: a negative amount is refused, never turned round silently.
  if (v < 0) {
    Execute_Error(-1215);
    ok = LOGIC_FALSE;
    return;
  }
  const long double rounded = Round_Num(col.Decimals(), v);
  if (rounded != v) col.Set_AsNum(row, rounded);
  // The line's document carries the amount it was entered with.
  if (!Trim_Text(Col("DOC_NO_COL")->Get_AsText(row)).empty() && rounded != 0)
    Col("DOC_AMOUNT_COL")->Set_AsNum(row, rounded);
  const std::string id = col.ID();
  if (id == "DEBIT_COL")
    DEBIT_COL_Valid(row);
  else if (id == "CREDIT_COL")
    CREDIT_COL_Valid(row);
  else if (id == "CURR_DEBIT_COL")
    Valid_Curr_Debit_Col(row);
  else
    Valid_Curr_Credit_Col(row);
  for (const char* total : {"DEBIT_COL", "CREDIT_COL"}) Col(total)->Calc_Total();
  Show_Difference();
}

void TJVR_FORM::DEBIT_COL_Valid(int row) { Local_Amount_Changed(row, "DEBIT_COL", "CURR_DEBIT_COL"); }

void TJVR_FORM::CREDIT_COL_Valid(int row) { Local_Amount_Changed(row, "CREDIT_COL", "CURR_CREDIT_COL"); }

void TJVR_FORM::Valid_Curr_Debit_Col(int row) { Curr_Amount_Changed(row, "CURR_DEBIT_COL", "DEBIT_COL", "CREDIT_COL"); }

void TJVR_FORM::Valid_Curr_Credit_Col(int row) {
  Curr_Amount_Changed(row, "CURR_CREDIT_COL", "CREDIT_COL", "DEBIT_COL");
}

void TJVR_FORM::Local_Amount_Changed(int row, const char* local, const char* currency) {
  // A currency-difference voucher moves local amounts only.
  if (Curr_Diff()) {
    for (const char* id : {"CURR_DEBIT_COL", "CURR_CREDIT_COL"}) Col(id)->Set_AsNum(row, 0);
    return;
  }
  const long double amount = Col(local)->Get_AsNum(row);
  O_Column* curr = Col(currency);
  O_Column* rate = Col("CURR_RATE_COL");
  if (amount == 0) curr->Set_AsNum(row, 0);
  if (curr->Get_AsNum(row) != 0) {
    // Both amounts given: they set the rate.
    rate->Set_AsNum(row, Round_Num(rate->Decimals(), amount / curr->Get_AsNum(row)));
  } else if (Line_Has_Currency(row) && amount != 0) {
    if (rate->Get_AsNum(row) == 0) rate->Set_AsNum(row, 1);
    curr->Set_AsNum(row, Round_Num(curr->Decimals(), amount / rate->Get_AsNum(row)));
  }
}

void TJVR_FORM::Curr_Amount_Changed(int row, const char* currency, const char* local, const char* other_local) {
  const long double amount = Col(currency)->Get_AsNum(row);
  if (amount != 0) Col(other_local)->Set_AsNum(row, 0);
  O_Column* l = Col(local);
  O_Column* rate = Col("CURR_RATE_COL");
  if (l->Get_AsNum(row) == 0)
    l->Set_AsNum(row, Round_Num(l->Decimals(), amount * rate->Get_AsNum(row)));
  else if (amount != 0)
    rate->Set_AsNum(row, Round_Num(rate->Decimals(), l->Get_AsNum(row) / amount));
}

bool TJVR_FORM::Curr_Diff() const {
  const auto* box = Field_Input<platform::CheckBox>(const_cast<TJVR_FORM*>(this), "CURR_DIFF_CHK");
  return box && box->checked();
}

void TJVR_FORM::Curr_Diff(bool on) {
  if (auto* box = Field_Input<platform::CheckBox>(this, "CURR_DIFF_CHK")) box->set_checked(on);
}

bool TJVR_FORM::Grid_Has_Lines() const {
  for (int r = 1; r <= f_grid->Row_Count(); ++r)
    if (f_grid->Empty_Row(r) != '1' && !Line_Account(r).empty()) return true;
  return false;
}

void TJVR_FORM::Set_Curr_Diff_Box() {
  // The kind of voucher is chosen before its first line, and never on a locked voucher.
  if (auto* box = Field_Input<platform::CheckBox>(this, "CURR_DIFF_CHK"))
    box->set_enabled(!Grid_Has_Lines() && f_keys_on);
}

long double TJVR_FORM::Difference() const {
  long double debit = 0, credit = 0;
  O_Column* debits = Col("DEBIT_COL");
  O_Column* credits = Col("CREDIT_COL");
  for (int r = 1; r <= f_grid->Row_Count(); ++r) {
    debit += debits->Get_AsNum(r);
    credit += credits->Get_AsNum(r);
  }
  const int decimals = Local_Amount_Decimals(session_id());
  return Round_Num(decimals, Round_Num(decimals, debit) - Round_Num(decimals, credit));
}

void TJVR_FORM::Show_Difference() {
  // An import sets the amounts line by line and announces the columns' totals once at its end; the
  // difference adds every line up, so it is shown then, not for each amount (which made a long
  // file's import quadratic).
  if (f_grid->control_state_is_load_from_file()) return;
  Show_Difference_Now();
}

void TJVR_FORM::Show_Difference_Now() {
  if (O_Control* c = Ctrl("DIFFERENCE"))
    c->AsText(Num2Thousands_Text(Local_Amount_Decimals(session_id()), false, Difference()));
  Set_Curr_Diff_Box();
}

int TJVR_FORM::New_Line() {
  int row = f_grid->Row_Count();
  if (row == 0 || f_grid->Empty_Row(row) != '1') row = f_grid->Add_Empty_Row();
  return row;
}

void TJVR_FORM::Fill_Descr_BtnClick() {
  const std::string text = Ctrl("DESCR")->AsText();
  for (int r = 1; r <= f_grid->Row_Count(); ++r)
    if (f_grid->Empty_Row(r) != '1') {
      Col("DESCRIPTION")->Set_AText(r, text);
      Col("DESCRIPTION")->Set_LText(r, text);
    }
  DataChanged(LOGIC_TRUE);
}

void TJVR_FORM::Take_Header_Description(int row) {
  O_Column* descr = Col("DESCRIPTION");
  if (!Trim_Text(descr->Get_AsText(row)).empty()) return;
  // The voucher's one description serves the line in both languages; a stored text of the other
  // language stays.
  const std::string text = Ctrl("DESCR")->AsText();
  descr->Set_AsText(row, text);
  for (T_Language other : {Get_Lang1(), Get_Lang2()})
    if (Trim_Text(descr->Get_Cell_Value(other, row).AsText()).empty()) descr->Get_Cell_Value(other, row).AsText(text);
}

void TJVR_FORM::DESCRIPTION_Valid(O_Column& descr, int row) {
  if (Trim_Text(descr.Get_AsText(row)).empty()) {
    Take_Header_Description(row);
    return;
  }
  // Typed in one language, the description is the line's in the other too while that one held
  // the same text before (a new line, or one stored with one text): switching the language then
  // shows what was typed. A text of its own in the other language is kept.
  const T_Language here = descr.Language();
  const T_Language other = here == Get_Lang1() ? Get_Lang2() : Get_Lang1();
  O_Value& theirs = descr.Get_Cell_Value(other, row);
  if (theirs.AsText() == descr.Get_Old_Value_Cell_Value(here, row).AsText()) theirs.AsText(descr.Get_AsText(row));
}

// ---------------------------------------------------------------------------------------------
// Loading and copying

T_Result TJVR_FORM::Load_Voucher(std::string_view number) {
  O_Control* no = Ctrl("TRANS_NO");
  Ctrl("JVR_TYPE")->AsText(F_Jvr_Type_Value);
  no->AsText(Trim_Text(number));
  T_Logic ok = LOGIC_TRUE;
  const T_Result r = Valid_Form_Id(*no, "");
  if (r != 0) return r;
  if (RecExist() != LOGIC_TRUE) return -1225;
  if (no->OnValidate) no->OnValidate(*no, ok);
  return ok == LOGIC_TRUE ? 0 : GL_MSG_VOID_JVR;
}

T_Result TJVR_FORM::Valid_Id(O_CustomControl& control) {
  // A number typed short ("2") is completed as the type's numbering writes it ("00002") before it is
  // looked up, as a short code is elsewhere. The box itself keeps no numbering format: an empty box
  // stays empty for a new voucher.
  O_Control* number = Ctrl("TRANS_NO");
  if (&control == number && !F_Jvr_Type_Value.empty())
    if (O_Dict* numbering = get_session_dict(session_id(), Get_JVR_Type_Dict_Id(session_id(), F_Jvr_Type_Value))) {
      const std::string typed = Trim_Text(number->AsText());
      if (!typed.empty()) {
        const std::string full = numbering->Adjust_Code_Text(typed);
        if (full != typed) number->AsText(full);
      }
    }
  return O_DEForm::Valid_Id(control);
}

T_Result TJVR_FORM::Copy_Flds2Form(const O_Flds& record) {
  const T_Result r = O_DEForm::Copy_Flds2Form(record);
  Set_Flag_Box("POSTED", Jv_Flag_Set(record.get_text("POSTED")));
  Set_Flag_Box("VOID_JV_CHK", Jv_Flag_Set(record.get_text("VOID")));
  Set_Flag_Box("CONSLD", Jv_Flag_Set(record.get_text("CONSLD")));
  Voucher_Display_Only(Jv_Flag_Set(record.get_text("POSTED")) || Jv_Flag_Set(record.get_text("CONSLD")));
  f_curr_diff_loaded = Jv_Flag_Set(Voucher_Params(record.get_text("S_PARAM")).get_param_text("IS_CURR_DIFF"));
  Curr_Diff(f_curr_diff_loaded);
  Show_Difference();
  return r;
}

T_Result TJVR_FORM::Copy_Voucher(std::string_view number) {
  O_Flds key;
  key.Add_Text_Fld("JVR_TYPE", F_Jvr_Type_Value);
  key.Add_Text_Fld("TRANS_NO", Trim_Text(number));
  O_Flds header;
  if (const T_Result r = Read_Rec(session_id(), JVR_HEADER_TBL, &key, "", &header); r != 0) return r;
  Clear_Form();
  // The stored lines are read into the grid, then every row counts as new.
  if (const T_Result r = f_lines->Retrieve_Lines(session_id(), key); r != 0) return r;
  for (int row = 1; row <= f_grid->Row_Count(); ++row)
    if (O_Row_Info* info = f_grid->Row_Info(row)) {
      info->Exist('0');
      info->Changed = '1';
    }
  Ctrl("DESCR")->AText(header.get_text("ANAME"));
  Ctrl("DESCR")->LText(header.get_text("LNAME"));
  Ctrl("REF_NO")->AsText(header.get_text("REF_NO"));
  Ctrl("JVR_TYPE")->AsText(F_Jvr_Type_Value);
  Ctrl("TRANS_NO")->AsText("");
  Ctrl("JVR_DATE")->AsText(F_Last_Entry_Date);
  Set_Period_Control();
  for (const char* id : {"POSTED", "VOID_JV_CHK", "CONSLD"}) Set_Flag_Box(id, false);
  RecExist(LOGIC_FALSE);
  Set_Data_Keys(true);
  Show_Difference();
  DataChanged(LOGIC_TRUE);
  return 0;
}

void TJVR_FORM::KeysHandling(std::uint16_t& key, platform::ShiftState shift) {
  // F5 in the voucher number finds a stored voucher of the type through the voucher search form.
  O_Control* number = Ctrl("TRANS_NO");
  if (key == platform::vk::f(5) && shift.keys().empty() && number && number->Edit_Ctrl() &&
      active_control() == number->Edit_Ctrl()) {
    key = 0;
    Find_Voucher();
    return;
  }
  O_DEForm::KeysHandling(key, shift);
}

void TJVR_FORM::Find_Voucher() {
  const std::string picked = Pick_JVR(*this, F_Jvr_Type_Value);
  if (picked.empty() || Confirm_Form_Data_Changed() != LOGIC_TRUE) return;
  if (const T_Result r = Load_Voucher(picked); r != 0) Execute_Error(r);
  if (O_Control* number = Ctrl("TRANS_NO")) Go_TO_Control(*number);
}

void TJVR_FORM::Borrow_BtnClick() {
  const std::string picked = Pick_JVR(*this, F_Jvr_Type_Value);
  if (picked.empty()) return;
  if (confirm_msg("سيتم مسح بيانات الشاشة . هل أنت متأكد ؟", "Form will be clear to load the JV. Are you sure ?",
                  T_Confirm_Risk::crDestructive) !=
      LOGIC_TRUE)
    return;
  if (const T_Result r = Copy_Voucher(picked); r != 0) Execute_Error(r);
}

// ---------------------------------------------------------------------------------------------
// The save and delete roads

std::unique_ptr<TC_GL_JVR> TJVR_FORM::Form_Voucher() {
  const std::string sid = session_id();
  auto jv = O_Abs_Class::create_session_class<TC_GL_JVR>(nullptr, sid, "GL");
  // The form's save writes the audit row under the form's name.
  jv->owner_form_logs = true;
  jv->Set_JVR_Type(F_Jvr_Type_Value);
  const std::string number = Trim_Text(Ctrl("TRANS_NO")->AsText());
  bool stored = false;
  if (RecExist() == LOGIC_TRUE && !number.empty()) {
    jv->TRANS_NO->AsText(number);
    stored = jv->Disk2Header_Class_By_Key() == LOGIC_TRUE;
    jv->Bind_Number_Dict();
  }
  jv->TRANS_DATE->AsDate(Trim_Text(Ctrl("JVR_DATE")->AsText()));
  // The description of the form's language is the voucher's in both languages (empty, the other's:
  // typed, then the language switched), unless the stored voucher keeps a text of its own per
  // language: then the other language's stays. The header just read holds the stored pair.
  O_Control* descr = Ctrl("DESCR");
  const bool arabic = Language() == T_Language::ARABIC;
  std::string mine = arabic ? descr->AText() : descr->LText();
  const std::string theirs = arabic ? descr->LText() : descr->AText();
  if (Trim_Text(mine).empty()) mine = theirs;
  const bool own_texts = stored && !Trim_Text(theirs).empty() &&
                         Trim_Text(jv->ANAME->AsText()) != Trim_Text(jv->LNAME->AsText());
  jv->ANAME->AsText(arabic || !own_texts ? mine : theirs);
  jv->LNAME->AsText(!arabic || !own_texts ? mine : theirs);
  jv->REF_NO->AsText(Ctrl("REF_NO")->AsText());
  for (int r = 1; r <= f_grid->Row_Count(); ++r) {
    // A row without an account is left out only when it holds no amount either: one with an amount
    // counts in the difference the form shows, so the service refuses it (GL message 36).
    if (f_grid->Empty_Row(r) == '1' || Line_Account(r).empty()) {
      bool amount = false;
      for (const char* id : {"DEBIT_COL", "CREDIT_COL", "CURR_DEBIT_COL", "CURR_CREDIT_COL"})
        if (Col(id)->Get_AsNum(r) != 0) amount = true;
      if (!amount) continue;
    }
    T_GL_JVR_Detail d;
    d.GL_Ac = Line_Account(r);
    d.GL_Id = Trim_Text(Col("ID_COL")->Get_AsText(r));
    d.CC_id = Trim_Text(Col("CC_COL")->Get_AsText(r));
    d.PRJ_id = Trim_Text(Col("PRJ_COL")->Get_AsText(r));
    d.Curr_ID = Trim_Text(Col("CURR_COL")->Get_AsText(r));
    d.Debit = Col("DEBIT_COL")->Get_AsNum(r);
    d.Credit = Col("CREDIT_COL")->Get_AsNum(r);
    d.Curr_Debit = Col("CURR_DEBIT_COL")->Get_AsNum(r);
    d.Curr_Credit = Col("CURR_CREDIT_COL")->Get_AsNum(r);
    d.Curr_Rate = Col("CURR_RATE_COL")->Get_AsNum(r);
    d.ADescr = Col("DESCRIPTION")->Get_AText(r);
    d.LDescr = Col("DESCRIPTION")->Get_LText(r);
    d.Doc_No = Trim_Text(Col("DOC_NO_COL")->Get_AsText(r));
    d.Doc_Date = Trim_Text(Col("DOC_DATE_COL")->Get_AsText(r));
    d.Org_Doc_Type = Trim_Text(Col("ORG_DOC_TYPE_COL")->Get_AsText(r));
    d.Org_Doc_No = Trim_Text(Col("ORG_DOC_NO_COL")->Get_AsText(r));
    const int row = jv->Add_Trans_Line(d);
    // The source document of the line and its distribution codes travel with it.
    jv->DOC_TYPE->Set_AsText(row, Trim_Text(Col("DOC_TYPE_COL")->Get_AsText(r)));
    jv->DOC_AMOUNT->Set_AsNum(row, Col("DOC_AMOUNT_COL")->Get_AsNum(r));
    jv->APPLY2DOC->Set_AsText(row, Jv_Flag_Set(Col("APPLY2DOC")->Get_AsText(r)) ? "1" : "0");
    jv->VALUE_DATE->Set_AsText(row, Trim_Text(Col("VALUE_DATE_COL")->Get_AsText(r)));
    for (const char* field : {"DOC_ADESCR", "DOC_LDESCR"})
      if (O_Detail_Property* p = jv->Lines().Col_By_Fld_Name(field)) p->Set_AsText(row, Col("DOC_DESCR_COL")->Get_AsText(r));
    O_Flds distr;
    for (O_Column* c : f_grid->Distr_Columns())
      if (c && !c->Fld_Name().empty()) distr.Add_Text_Fld(c->Fld_Name(), Trim_Text(c->Get_AsText(r)));
    if (distr.count() > 0) jv->Add_Dict_Distr_Flds(distr, row);
  }
  // The currency-difference mark is written when set, or when a stored voucher carried it (so that
  // clearing it is stored too); otherwise the stored settings stay as they are.
  if (Curr_Diff() || (RecExist() == LOGIC_TRUE && f_curr_diff_loaded)) {
    o_param_list params = Voucher_Params(jv->S_PARAM->AsText());
    params.put_param("IS_CURR_DIFF", Curr_Diff() ? "1" : "0");
    std::string text;
    for (const std::string& line : params.param2ini()) text += (text.empty() ? "" : "\n") + line;
    jv->S_PARAM->AsText(text);
  }
  return jv;
}

void TJVR_FORM::Before_Save_JVR(T_Logic& ok) {
  // An opening-balance type after its first period closed takes no voucher, whichever key saves.
  if (f_first_period_closed) {
    ok = LOGIC_FALSE;
    f_error_shown = true;
    Execute_Error(FIRST_OPEN_PERIOD_CLOSED);
    F_Op_Error = FIRST_OPEN_PERIOD_CLOSED;
    return;
  }
  // The service's own check, shown in the form's words: an unbalanced voucher names its difference.
  auto jv = Form_Voucher();
  const T_Result r = jv->Check_Voucher();
  if (r == 0) return;
  ok = LOGIC_FALSE;
  f_error_shown = true;
  if (r == GL_MSG_JV_NOT_BALANCED) {
    const long double diff = jv->Total_Debit() - jv->Total_Credit();
    show_message(JV_Difference_Text(T_Language::ARABIC, diff), JV_Difference_Text(T_Language::LATIN, diff));
  } else {
    Execute_Error(r);
  }
  F_Op_Error = r;
}

T_Result TJVR_FORM::Saved_Data_Empty() { return 0; }

T_Result TJVR_FORM::Do_Before_Save() {
  const T_Result r = O_DEForm::Do_Before_Save();
  return r == OP_VETOED && F_Op_Error != 0 ? F_Op_Error : r;
}

T_Result TJVR_FORM::Save_Form2Disk() {
  // A voucher approved above the user since it was loaded, or changed by another user (its header or
  // its lines), is not saved over with what this form loaded; the voucher class keeps the level rule
  // in its own write as well, for every caller.
  if (RecExist() == LOGIC_TRUE)
    if (const T_Result changed = Check_Stored_Before_Save(); changed != 0) return changed;
  auto jv = Form_Voucher();
  // The approval fields as the form holds them (an existing voucher's level and status, or empty
  // while approval is switched off for it), on the header and on the lines, which are written anew.
  O_Flds approval;
  Add_Saved_Approve_Flds(approval);
  if (approval.count() > 0) {
    jv->Saved_Flds().Add_Flds(approval);
    if (Table_Has_Column(session_id(), jv->Lines().Table_Info(), "S_APPROVED") == LOGIC_TRUE)
      jv->Lines().Saved_Flds().Add_Flds(approval);
  }
  if (RecExist() == LOGIC_TRUE) {
    // The stored lines are replaced by the form's, inside the save's one unit of work.
    O_Flds key;
    key.Add_Text_Fld("JVR_TYPE", F_Jvr_Type_Value);
    key.Add_Text_Fld("TRANS_NO", Trim_Text(Ctrl("TRANS_NO")->AsText()));
    if (const T_Result r = Delete_Rows(session_id(), TRANSACTION_TBL, &key, ""); r != 0) return r;
  }
  const T_Result r = jv->Save_Voucher();
  if (r != 0) return r;
  f_saved_no = Trim_Text(jv->TRANS_NO->AsText());
  Ctrl("TRANS_NO")->AsText(f_saved_no);
  F_Last_Entry_Date = Trim_Text(Ctrl("JVR_DATE")->AsText());
  return 0;
}

void TJVR_FORM::Show_Saved_Notice() {
  if (f_saved_no.empty()) {
    O_DEForm::Show_Saved_Notice();
    return;
  }
  Show_Info_Msg(Language(), "تم حفظ القيد رقم " + f_saved_no, "Journal voucher saved, number " + f_saved_no);
  f_saved_no.clear();
}

bool TJVR_FORM::Stored_Posted() {
  O_Flds key;
  key.Add_Text_Fld("JVR_TYPE", F_Jvr_Type_Value);
  key.Add_Text_Fld("TRANS_NO", Trim_Text(Ctrl("TRANS_NO")->AsText()));
  O_Flds row;
  return Read_Rec(session_id(), JVR_HEADER_TBL, &key, "", &row) == 0 && Jv_Flag_Set(row.get_text("POSTED"));
}

void TJVR_FORM::Before_Delete_JVR(T_Logic& ok) {
  // What is stored decides, not what the form shows.
  if (!Stored_Posted()) return;
  ok = LOGIC_FALSE;
  F_Op_Error = GL_MSG_DEL_POSTED_JVR;
}

T_Result TJVR_FORM::Del_Master_Rec() {
  if (RecExist() != LOGIC_TRUE) return 0;
  auto jv = O_Abs_Class::create_session_class<TC_GL_JVR>(nullptr, session_id(), "GL");
  jv->owner_form_logs = true;
  jv->Set_JVR_Type(F_Jvr_Type_Value);
  jv->TRANS_NO->AsText(Trim_Text(Ctrl("TRANS_NO")->AsText()));
  if (jv->Disk2Class_By_Key() != LOGIC_TRUE) return -1225;
  return jv->Del_From_Disk();
}

void TJVR_FORM::Clear_Form() {
  O_DEForm::Clear_Form();
  if (!f_started) return;
  Ctrl("JVR_TYPE")->AsText(F_Jvr_Type_Value);
  Ctrl("JVR_DATE")->AsText(F_Last_Entry_Date);
  Set_Period_Control();
  for (const char* id : {"POSTED", "VOID_JV_CHK", "CONSLD"}) Set_Flag_Box(id, false);
  Curr_Diff(false);
  f_curr_diff_loaded = false;
  Set_Data_Keys(f_periods_ready);
  Voucher_Display_Only(false);
  for (const char* id : {"ID_CTRL_NAME", "CC_NAME_CTRL", "PRJ_NAME_CTRL"}) Ctrl(id)->AsText("");
  Show_Difference();
  DataChanged(LOGIC_FALSE);
}

}  // namespace zyl
