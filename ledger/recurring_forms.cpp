/*
 * Builds and runs two kinds of recurring-voucher form: a process form that makes or removes
 * vouchers over a range of codes, and a definition form that edits one template. The layouts are
 * static declarations turned into controls by Build_Form_Decl, after which the constructors attach
 * events and fields to controls looked up by id. In the process form a click calls Do_Process,
 * with Run registered as the work, and Run leaves its result in F_Op_Error. In the definition form
 * the cell checks keep each line consistent, and Form_Recurring gathers header and grid into one
 * T_Recurring_Voucher, which is checked before the save and again in it.
 */
#include "ledger/recurring_forms.h"

#include "controls/choice_controls.h"
#include "controls/data_control.h"
#include "database/records.h"
#include "database/table_registry.h"
#include "dictionary/dict_lists.h"
#include "forms/grid_lines.h"
#include "foundation/message_box.h"
#include "foundation/numbers.h"
#include "grids/column_kinds.h"
#include "grids/data_grid.h"
#include "ledger/gl_accounts.h"
#include "ledger/grid_columns.h"
#include "ledger/jv_class.h"
#include "ledger/jv_form.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/toolbars.h"
#include "foundation/dates.h"
#include "foundation/text.h"
#include "ledger/form_widgets.h"
#include "ledger/posting_forms.h"
#include "ledger/process_codes.h"
#include "ledger/recurring.h"
#include "platform/ui/application.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

// Both declarations are function-local statics, built on the first call whichever form asks, so
// the returned reference stays valid for later forms. The caption choice is a parameter of make
// because a static is initialised once: reading undo there would freeze the first caller's choice
// for both forms.
const T_Form_Decl& Recu_Decl(bool undo) {
  static const auto make = [](bool for_undo) {
    return std::vector<T_Ctrl_Decl>{
        {.Id = "FROM_ID", .Kind = dkCode, .Dict_Fld = "GL_RECU", .ACaption = "من رقم تكراري",
         .LCaption = "From Recurring ID"},
        {.Id = "TO_ID", .Kind = dkCode, .Dict_Fld = "GL_RECU", .ACaption = "إلى رقم تكرارى",
         .LCaption = "To Recurring ID", .Row = 1},
        {.Id = "UP_TO_DATE", .Kind = dkDate, .ACaption = for_undo ? "التكرار أكبر من تاريخ" : "التكرار حتى تاريخ",
         .LCaption = for_undo ? "Recure More Than  Date" : "Recure Up To Date", .Row = 2},
    };
  };
  // Only the generation list passes through here, so the undo form has no ADD_DATA_BTN. Row 3 puts
  // the button below UP_TO_DATE.
  static const auto with_data = [](std::vector<T_Ctrl_Decl> ctrls) {
    ctrls.push_back({.Id = "ADD_DATA_BTN", .Kind = dkButton, .ACaption = "ال&بيانات الإضافية",
                     .LCaption = "&Additional Data", .Row = 3, .Caption_Width = 0});
    return ctrls;
  };
  static const std::vector<T_Ctrl_Decl> generate_ctrls = with_data(make(false)), undo_ctrls = make(true);
  static const T_Form_Decl generate{.Id = "P_GL_RECU", .ACaption = "اليوميات التكرارية", .LCaption = "Recurring JVR",
                                    .Width = 520, .Columns = 1, .Caption_Width = 190, .Ctrls = generate_ctrls};
  static const T_Form_Decl undo_decl{.Id = "P_GL_UNDO_RECU", .ACaption = "اليوميات التكرارية",
                                     .LCaption = "Recurring JVR", .Width = 520, .Columns = 1, .Caption_Width = 190,
                                     .Ctrls = undo_ctrls};
  return undo ? undo_decl : generate;
}

// The PERIOD choice and the line grid are not declared here. The constructor places them by hand
// below the declared rows, two on the basic page and one on the voucher page, so a row added to
// either page means moving those bounds as well.
const T_Form_Decl& Recu_Definition_Decl() {
  static const T_Form_Decl decl{
      .Id = "B_GL_RECU",
      .ACaption = "بيانات القيد التكرارى",
      .LCaption = "Recurring JVR Definition",
      .Width = 900,
      .Columns = 3,
      .Caption_Width = 110,
      .Pages = {{.Id = "RECU_BASIC_PAGE", .ACaption = "البيانات الأساسية", .LCaption = "Basic Data"},
                {.Id = "RECU_JVR_PAGE", .ACaption = "بيانات القيد", .LCaption = "JVR Data "}},
      .Ctrls = {
          {.Id = "RECU_ID", .Kind = dkCode, .Dict_Fld = "GL_RECU", .ACaption = "رقم القيد التكراري",
           .LCaption = "Recurring ID"},
          {.Id = "ANAME", .Dict_Fld = "ANAME", .ACaption = "الوصف العربي", .LCaption = "Arabic Descr.",
           .Page = "RECU_BASIC_PAGE"},
          {.Id = "LNAME", .Dict_Fld = "LNAME", .ACaption = "الوصف اللاتيني", .LCaption = "Latin Descr.", .Col = 1,
           .Page = "RECU_BASIC_PAGE"},
          {.Id = "RECU_SDATE", .Kind = dkDate, .Dict_Fld = "RECU_SDATE", .ACaption = "تاريخ البداية",
           .LCaption = "Start Date", .Row = 1, .Page = "RECU_BASIC_PAGE"},
          {.Id = "RECU_EDATE", .Kind = dkDate, .Dict_Fld = "RECU_EDATE", .ACaption = "تاريخ النهاية",
           .LCaption = "End Date", .Row = 1, .Col = 1, .Page = "RECU_BASIC_PAGE"},
          {.Id = "LAST_RECU", .Dict_Fld = "LAST_RECU", .ACaption = "آخر تكرار", .LCaption = "Last Recurring",
           .Row = 1, .Col = 2, .Page = "RECU_BASIC_PAGE"},
          {.Id = "JVR_TYPE", .Kind = dkCode, .Dict_Fld = "JVR_TYPE", .ACaption = "رقم اليومية",
           .LCaption = "JVR Type", .Page = "RECU_JVR_PAGE"},
          {.Id = "JVR_ANAME", .Dict_Fld = "JVR_ANAME", .ACaption = "وصف القيد عربي", .LCaption = "JVR A.Descr.",
           .Col = 1, .Page = "RECU_JVR_PAGE"},
          {.Id = "JVR_LNAME", .Dict_Fld = "JVR_LNAME", .ACaption = "وصف القيد لاتيني", .LCaption = "JVR L.Descr.",
           .Col = 2, .Page = "RECU_JVR_PAGE"},
      }};
  return decl;
}

}  // namespace

// The undo flag picks the layout here and the service called in Run. Only the generation form
// creates f_extra, so a null f_extra goes with the undo form and its users have to test for it.
TP_GL_RECU::TP_GL_RECU(platform::Component* owner, bool undo) : O_PForm(owner), f_undo(undo) {
  auto* prop = new O_PFrmProp(this);
  prop->Button_Caption.Assign("تشغيل", "PROCESS");
  prop->OnDoIt = [this](platform::Component*) { Run(); };
  prop->OnStartForm = [this](platform::Component*) {
    for (const char* id : {"FROM_ID", "TO_ID"})
      if (O_Control* c = Ctrl(id)) c->force_Load_From_Dict();
    if (O_Control* c = Ctrl("UP_TO_DATE")) c->AsText(Get_Today());
    // Comes after the date is filled in, so that the default value does not leave the form marked
    // as changed.
    DataChanged(LOGIC_FALSE);
  };
  Build_Form_Decl(*this, Recu_Decl(undo), O_Custom_Bar::kHeight);
  if (!undo) {
    // The application is the owner, not this form, so the form's own teardown would not free the
    // window; the destructor does it.
    f_extra = new TQ_Extra_Query_Data(&platform::Application::instance());
    f_extra->Complete_Creation();
    f_extra->Add_Selected_Dict_Id("GL_RECU", "A.", "Recu_Header_Tbl");
    On_Button(*this, "ADD_DATA_BTN", [this] { Additional_Data_Click(); });
  }
}

// In the undo form the reference is empty, and deleting a null pointer does nothing.
TP_GL_RECU::~TP_GL_RECU() { delete f_extra.get(); }

void TP_GL_RECU::Additional_Data_Click() {
  if (!f_extra) return;
  // Made with the form, shown as often as asked; its conditions stay until cleared.
  f_extra->Show_Dialog(session_id(), Language());
}

// Gives null when the component found is not an O_Control, which is why several callers test the
// result. The const_cast lets this const method use the form's lookup, and the control handed back
// can be changed.
O_Control* TP_GL_RECU::Ctrl(std::string_view id) const {
  return dynamic_cast<O_Control*>(const_cast<TP_GL_RECU*>(this)->Get_Control(id));
}

void TP_GL_RECU::Set_Form_Defaults() {
  O_PForm::Set_Form_Defaults();
  form_data().owner_module_id = "GL";
  // This handler is the entry point and leads through Fire_Process_Click to Do_Process. The OnDoIt
  // of the property object, set in the constructor, is a different hook and holds Run.
  OnDoIt([this](platform::Component&) { Fire_Process_Click(); });
  // A typed code must be a recurring voucher that exists.
  for (const char* id : {"FROM_ID", "TO_ID"}) Require_Existing_Code(*this, Ctrl(id));
}

// A missing control and an empty one both give an empty string, so Run has a single case for a
// bound that was not entered.
std::string TP_GL_RECU::Code(std::string_view id) const {
  O_Control* c = Ctrl(id);
  return c == nullptr || c->Empty_Data() == LOGIC_TRUE ? std::string() : Trim_Text(c->AsText());
}

void TP_GL_RECU::Run() {
  // An empty "to" code reaches every code after the "from" one.
  std::string to = Code("TO_ID");
  // The filler relies on codes being compared as text, where a code such as "R15" sorts before a
  // run of z. The "from" code needs no filler, since an empty string sorts before any other text.
  if (to.empty()) to = std::string(20, 'z');
  const std::string date = Trim_Text(Ctrl("UP_TO_DATE")->AsText());
  // The hook returns nothing, so the result travels in F_Op_Error and the number of vouchers in
  // Count. The conditions are read at the moment of the run, so the dialog's latest state applies;
  // the undo takes none and works by codes and date alone.
  F_Op_Error = f_undo ? Undo_Recurring_JVs(session_id(), Code("FROM_ID"), to, date, &Count)
                      : Do_Recurring_JVs(session_id(), Code("FROM_ID"), to, date, &Count,
                                         f_extra ? f_extra->Conditions() : std::vector<T_Filter_Item>{});
}

// Count is reset first, so a run that stops before reaching the service does not show the previous
// total. After a success the generation form stays open for another range, while the undo form
// closes itself.
T_Result TP_GL_RECU::Fire_Process_Click() {
  Count = 0;
  F_Last_Result = Do_Process();
  if (F_Last_Result != 0) return F_Last_Result;
  Execute_Error(OPERATION_DONE);
  if (f_undo) close();
  return F_Last_Result;
}

// ---------------------------------------------------------------------------------------------
// The definition form

TB_GL_RECU::TB_GL_RECU(platform::Component* owner) : O_DEForm(owner) {
  auto* prop = new O_DEFrmProp(this);
  prop->Default_Events = true;
  // The hook can only veto through ok. It leaves the reason in F_Op_Error, where Do_Before_Save
  // picks it up.
  prop->Before_Save = [this](platform::Component*, T_Logic& ok) { Before_Save_Recu(ok); };
  const T_Form_Layout layout = Build_Form_Decl(*this, Recu_Definition_Decl(), O_Custom_Bar::kHeight);
  // Control ids double as field names here, so renaming an id in the declaration also changes the
  // field it is bound to. Only RECU_ID gets key order 1; the others pass 0.
  const auto bind = [this](std::string_view id, int key_order) {
    O_Control* c = Ctrl(id);
    c->Fld_Name(std::string(id));
    c->F_Saved2Disk = true;
    c->F_Key_Order = key_order;
  };
  bind("RECU_ID", 1);
  for (const char* id : {"ANAME", "LNAME", "RECU_SDATE", "RECU_EDATE", "JVR_TYPE", "JVR_ANAME", "JVR_LNAME"})
    bind(id, 0);
  // Derived from the vouchers generated: shown, never typed.
  Ctrl("LAST_RECU")->Fld_Name("LAST_RECU");
  // LAST_RECU does not go through bind: it gets a field name but no F_Saved2Disk, and
  // Form_Recurring takes the value from the stored template instead of from this control.
  Ctrl("LAST_RECU")->Disable_Org_Ctrl();
  Ctrl("RECU_ID")->F_Validate_key = LOGIC_TRUE;
  // The pages hold, under their declared rows, the step (basic data) and the lines (voucher data).
  auto* basic = dynamic_cast<platform::WinControl*>(find_component("RECU_BASIC_PAGE"));
  auto* voucher = dynamic_cast<platform::WinControl*>(find_component("RECU_JVR_PAGE"));
  auto* pages = dynamic_cast<platform::Control*>(find_component("DECL_PAGES"));
  constexpr int kRow = 28, kStep_Height = 56, kGrid_Height = 260;
  const int width = std::max(900, client_width());
  // Sized for the taller voucher page. Its row and grid take 28 + 260 = 288, against 2 * 28 + 56 =
  // 112 for the two rows and the step on the basic page, with one gap in either case, so both
  // pages fit.
  const int pages_height = kDecl_Tab_Height + kDecl_Margin + kRow + kDecl_Gap + kGrid_Height + 2 * kDecl_Margin;
  pages->set_bounds(layout.Pages_Left, layout.Pages_Top, layout.Pages_Width, pages_height);
  // This control does not come from the declaration, so its name and ID are set by hand;
  // Clear_Form and Form_Recurring look it up as "PERIOD".
  auto* step = new o_radiogroupbox(this);
  step->set_name("PERIOD");
  step->ID("PERIOD");
  step->set_parent(basic);
  step->set_bounds(kDecl_Margin, kDecl_Margin + 2 * kRow + kDecl_Gap, layout.Pages_Width - 4 * kDecl_Margin,
                   kStep_Height);
  step->Caption().Assign("التكرار", "Recurrence");
  // The keys are codes, not numbers of periods: "1" stands for three periods and "4" for twelve.
  // Form_Recurring hands the control's text on as the period, so changing a key would change what
  // existing templates mean.
  step->add_radio("0", "  فترة واحــــــدة محاسبية", "  One Working Period");
  step->add_radio("1", "  ثلاث فتـــــــرات محاسبية", "  Three Working Periods");
  step->add_radio("2", "  أربع فتـــــــرات محاسبية", "  Four Working Periods");
  step->add_radio("3", "  ستة فتـــــــرات محاسبية", "  Six  Working Periods");
  step->add_radio("4", "  أثنى عشرفترة محاسبية", "  Twelve working Periods");
  step->Columns_Count(5);
  step->Fld_Name("PERIOD");
  step->F_Saved2Disk = true;
  step->RadioChecked(0);
  Build_Grid();
  // Build_Grid parents the grid to the form itself. It moves to the voucher page here, before the
  // bounds are set, because those are measured within the page.
  f_grid->set_parent(voucher);
  f_grid->set_bounds(kDecl_Margin, kDecl_Margin + kRow + kDecl_Gap, layout.Pages_Width - 4 * kDecl_Margin,
                     kGrid_Height);
  set_client_size(width, layout.Pages_Top + pages_height + kDecl_Margin);
}

// f_lines was built on *f_grid, and the grid is a component owned by this form. Releasing f_lines
// here ends it while the grid still exists.
TB_GL_RECU::~TB_GL_RECU() { f_lines.reset(); }

O_Control* TB_GL_RECU::Ctrl(std::string_view id) const { return dynamic_cast<O_Control*>(Get_Control(id)); }

// Null until Build_Grid has made the grid. The cell handlers use the result without a test, so the
// ids they pass must match the column table.
O_Column* TB_GL_RECU::Col(std::string_view id) const { return f_grid ? f_grid->get_column_by_id(id) : nullptr; }

void TB_GL_RECU::Build_Grid() {
  f_grid = new O_Grid(this);
  f_grid->set_name("RECU_GRID");
  f_grid->set_parent(this);
  f_grid->Append = '1';
  f_grid->Host = &Grid_Host();
  // The first entry is the id that Col looks up and the third is the field name. The two can
  // differ in spelling: CURR_DEBIT_COL goes with the field CUR_DEBIT.
  Add_Grid_Columns(*f_grid, {
      {"COUNTER", T_Control_Type::IS_COUNTER_COLUMN, "COUNTER", "م", "No.", 40, 1},
      {"AC_COL", T_Control_Type::IS_EDIT, "GL_AC_ID", "رقم الحساب", "A/C ID", 130, 1},
      {"ID_COL", T_Control_Type::IS_EDIT, "ID_ID", "الرقم التحليلى", "Analytical No.", 90, 1},
      {"DEBIT_COL", T_Control_Type::IS_NUM_EDIT, "DEBIT", "مدين", "Debit", 110, 1},
      {"CREDIT_COL", T_Control_Type::IS_NUM_EDIT, "CREDIT", "دائن", "Credit", 110, 1},
      {"CC_COL", T_Control_Type::IS_EDIT, "CC_ID", " مركزالتكلفة", "CC ID", 80, 1},
      {"PRJ_COL", T_Control_Type::IS_EDIT, "PRJ_ID", "النشاط", "Activity", 80, 1},
      {"DESCRIPTION", T_Control_Type::IS_TEXT_EDIT, "ADESCR", "الشرح", "Description", 180, 1},
      {"CURR_COL", T_Control_Type::IS_EDIT, "CURR_ID", "العملة", "Currency", 80, 1},
      {"CURR_DEBIT_COL", T_Control_Type::IS_NUM_EDIT, "CUR_DEBIT", "مدين عملة", "Curr. Debit", 90, 1},
      {"CURR_CREDIT_COL", T_Control_Type::IS_NUM_EDIT, "CUR_CREDIT", "دائن عملة", "Curr. Credit", 90, 1},
      {"CURR_RATE_COL", T_Control_Type::IS_NUM_EDIT, "CURR_RATE", "سعر العملة", "Curr. Rate", 90, 1},
  }, /*saved=*/true);
  // One visible column carries two fields, one for each language; Form_Recurring reads both,
  // whichever is on show.
  Col("DESCRIPTION")->Fld_Name_Arab("ADESCR");
  Col("DESCRIPTION")->Fld_Name_Latin("LDESCR");
  for (const char* id : {"DEBIT_COL", "CREDIT_COL"}) Show_As_Amount(*Col(id));
  Col("AC_COL")->On_Valid = [this](O_Column& c, int row, T_Logic& ok) { Valid_Account(c, row, ok); };
  Col("CURR_RATE_COL")->On_Valid = [this](O_Column& c, int row, T_Logic& ok) { Valid_Rate(c, row, ok); };
  for (const char* id : {"CURR_DEBIT_COL", "CURR_CREDIT_COL"})
    Col(id)->On_Valid = [this](O_Column& c, int row, T_Logic& ok) { Curr_Amount_Valid(c, row, ok); };
  // Local amounts on a line without currency, each side only while the other is empty; currency
  // amounts and the rate only on a currency line.
  const auto side = [this](const char* other, bool currency) {
    // Joins two conditions: the line must have or lack a currency as asked, and the opposite
    // column, if one is named, must be zero. With no currency and a debit of 500, CREDIT_COL is
    // refused; once the debit is back to 0 it opens again. The captured pointers are string
    // literals, so they outlive this method.
    return [this, other, currency](O_Column&, int row, T_Logic& ok) {
      if (Row_Has_Currency(row) != currency || (other != nullptr && Col(other)->Get_AsNum(row) != 0)) ok = LOGIC_FALSE;
    };
  };
  Col("DEBIT_COL")->On_PreValid = side("CREDIT_COL", false);
  Col("CREDIT_COL")->On_PreValid = side("DEBIT_COL", false);
  Col("CURR_DEBIT_COL")->On_PreValid = side("CURR_CREDIT_COL", true);
  Col("CURR_CREDIT_COL")->On_PreValid = side("CURR_DEBIT_COL", true);
  Col("CURR_RATE_COL")->On_PreValid = side(nullptr, true);
  f_grid->Row_Key_Col_Id = "AC_COL";
  // Made once the columns exist. RECU_ID, the header's key, is named as the key of the lines too.
  // The form receives a plain pointer, while f_lines keeps the ownership.
  f_lines = std::make_unique<O_Grid_Lines>(*f_grid);
  f_lines->Key_Fields = {"RECU_ID"};
  Add_Form_Lines(f_lines.get());
}

void TB_GL_RECU::Set_Form_Defaults() {
  O_DEForm::Set_Form_Defaults();
  form_data().owner_module_id = "GL";
  Require_Existing_Code(*this, Ctrl("JVR_TYPE"));
}

// The setup that needs the session waits for the first activation and follows the base class's
// part. Later activations skip it, and the base result is returned either way.
T_Result TB_GL_RECU::Activate_Form() {
  const T_Result r = O_DEForm::Activate_Form();
  if (!f_started) Start_Recu();
  return r;
}

void TB_GL_RECU::Clear_Form() {
  O_DEForm::Clear_Form();
  // A new template steps one period: the choice shows ticked, as it is saved, and counts as no
  // change of the empty form.
  if (auto* step = dynamic_cast<o_radiogroupbox*>(Ctrl("PERIOD")); step && step->RadioChecked() < 0) {
    // Reached only when the base clear left nothing ticked. If a choice is still ticked, both it
    // and the change flag stay as they are.
    step->RadioChecked(0);
    DataChanged(LOGIC_FALSE);
  }
}

void TB_GL_RECU::Start_Recu() {
  // Set before the work starts, so an activation nested inside the setup cannot begin it again.
  f_started = true;
  const std::string sid = session_id();
  Master_Table_Info(Registered_Table_By_Name(RECU_HEADER_TBL));
  Dict_ID("GL_RECU");
  f_grid->Table_Info(Registered_Table_By_Name(RECU_TRANS_TBL));
  f_grid->session_id_external(sid);
  // Columns take the session id separately from the grid. They count from 0, unlike the grid's
  // rows, which count from 1.
  for (int i = 0; i < f_grid->columncount(); ++i) f_grid->get_column(i)->session_id_external(sid);
  Col("AC_COL")->Load_From_Dict();
  // The same setting gives the rounding in Curr_Amount_Valid, so a computed local amount has no
  // more decimals than its cell is set to.
  const int decimals = Local_Amount_Decimals(sid);
  for (const char* id : {"DEBIT_COL", "CREDIT_COL"}) Col(id)->Decimals(decimals);
  for (const char* id : {"CURR_DEBIT_COL", "CURR_CREDIT_COL"}) Col(id)->Decimals(Curr_Amount_Decimals(sid));
  Col("CURR_RATE_COL")->Decimals(Curr_Rate_Decimals(sid));
  // F5 in the code cells: the chart's own search forms; the account search offers detail accounts.
  for (const auto& [id, dict_id] : {std::pair{"AC_COL", "ACC"}, std::pair{"CC_COL", "CC"}, std::pair{"PRJ_COL", "PRJ"},
                                    std::pair{"ID_COL", "ID"}, std::pair{"CURR_COL", "CURR"}})
    if (O_Dict* dict = get_session_dict(sid, dict_id)) {
      // When the session has no such dictionary, the column keeps its defaults and the setup goes
      // on with the next one.
      Col(id)->F_Search_ID = dict->Module_Search_Form_Id("GL");
      Col(id)->Master_Table_Info(dict->Table_Info());
    }
  Col("AC_COL")->F_Search_Query_Filter_Event = [](O_CustomControl& c, O_Flds&) {
    // Narrows only the search list; a code typed straight into the cell is checked by
    // Valid_Account.
    c.F_SQL_Where = "(A.DETAILED = \"1\")";
  };
}

// Rows count from 1, so Row_Count is also the number of the last row. With three rows the answer
// is 3 if the third is empty; otherwise a row is added and its number returned. An empty row
// further up is not reused.
int TB_GL_RECU::New_Line() {
  int row = f_grid->Row_Count();
  if (row == 0 || f_grid->Empty_Row(row) != '1') row = f_grid->Add_Empty_Row();
  return row;
}

// The currency code alone marks a currency line. Valid_Account fills or empties it, and that
// decides which amount cells open.
bool TB_GL_RECU::Row_Has_Currency(int row) const { return !Trim_Text(Col("CURR_COL")->Get_AsText(row)).empty(); }

// Reads the type's record on each call, so a type changed meanwhile counts at once. A failed read
// means no, so a currency account is refused until a readable JV type has been entered.
bool TB_GL_RECU::Type_Has_Currencies() const {
  O_Flds key;
  key.Add_Text_Fld("JVR_TYPE", Trim_Text(Ctrl("JVR_TYPE")->AsText()));
  O_Flds row;
  return Read_Rec(session_id(), "JVR_TYPE_TBL", &key, "", &row) == 0 && Trim_Text(row.get_text("CURR_JVR")) == "1";
}

// The account must be found, pass Valid_Class and, if kept in a currency, meet a JV type that
// takes currencies; the first failure is shown and refuses the cell. On success the code as the
// account class holds it replaces the typed one, and the line's currency cells are matched to the
// account. An empty code passes unchecked.
void TB_GL_RECU::Valid_Account(O_Column& col, int row, T_Logic& ok) {
  // The analytical number goes with the account, so a changed account empties it, even if the new
  // code is then refused.
  if (col.Is_Value_Changed(row) == LOGIC_TRUE) Col("ID_COL")->Set_AsText(row, "");
  const std::string code = Trim_Text(col.Get_AsText(row));
  if (code.empty()) return;
  auto account = O_Abs_Class::create_session_class<TC_GL_AC>(nullptr, session_id());
  account->Code(code);
  T_Result r = account->Disk2Class_By_Key() == LOGIC_TRUE ? 0 : -1106;
  if (r == 0) r = account->Valid_Class(LOGIC_TRUE, LOGIC_TRUE, LOGIC_TRUE);
  const bool currency = r == 0 && account->Has_Currency() == LOGIC_TRUE;
  if (currency && !Type_Has_Currencies()) r = GL_MSG_CURR_ACC_NOT_ALLOWED;
  if (r != 0) {
    Execute_Error(r);
    ok = LOGIC_FALSE;
    return;
  }
  col.Set_AsText(row, account->Code());
  // What follows wipes amounts. Validating an unchanged account again stops here and leaves the
  // line's figures alone.
  if (col.Is_Value_Changed(row) != LOGIC_TRUE) return;
  // A currency account takes its amounts in its currency; one without has local amounts only.
  if (currency) {
    Col("CURR_COL")->Set_AsText(row, account->Ac_Currency());
    // Curr_Amount_Valid fills these again from the currency amount and the rate.
    for (const char* id : {"DEBIT_COL", "CREDIT_COL"}) Col(id)->Set_AsNum(row, 0);
  } else {
    Col("CURR_COL")->Set_AsText(row, "");
    for (const char* id : {"CURR_DEBIT_COL", "CURR_CREDIT_COL", "CURR_RATE_COL"}) Col(id)->Set_AsNum(row, 0);
  }
}

void TB_GL_RECU::Valid_Rate(O_Column& col, int row, T_Logic& ok) {
  if (col.Get_AsNum(row) <= 0) {
    Execute_Error(-1215);
    ok = LOGIC_FALSE;
    return;
  }
  // Curr_Amount_Valid does not set the flag, so it is not looked at afterwards. A new rate touches
  // both sides; one without a currency amount simply comes out as 0.
  T_Logic unused = LOGIC_TRUE;
  for (const char* id : {"CURR_DEBIT_COL", "CURR_CREDIT_COL"}) Curr_Amount_Valid(*Col(id), row, unused);
}

void TB_GL_RECU::Curr_Amount_Valid(O_Column& col, int row, T_Logic&) {
  // The local amount of the same side: the currency amount at the line's rate.
  const char* local = col.ID() == "CURR_DEBIT_COL" ? "DEBIT_COL" : "CREDIT_COL";
  // For example, 100.50 at a rate of 3.7567 gives 377.54835, stored as 377.55 with two local
  // decimals. While the rate is still 0 the local amount is 0, and Valid_Rate computes it again
  // once a rate is entered.
  const long double amount = col.Get_AsNum(row) * Col("CURR_RATE_COL")->Get_AsNum(row);
  Col(local)->Set_AsNum(row, Round_Num(Local_Amount_Decimals(session_id()), amount));
}

T_Recurring_Voucher TB_GL_RECU::Form_Recurring() const {
  T_Recurring_Voucher r;
  r.id = Trim_Text(Ctrl("RECU_ID")->AsText());
  r.aname = Trim_Text(Ctrl("ANAME")->AsText());
  r.lname = Trim_Text(Ctrl("LNAME")->AsText());
  r.start = Trim_Text(Ctrl("RECU_SDATE")->AsText());
  r.end = Trim_Text(Ctrl("RECU_EDATE")->AsText());
  r.period = Trim_Text(Ctrl("PERIOD")->AsText());
  // No ticked choice counts as the code "0", one period.
  if (r.period.empty()) r.period = "0";
  r.jv_type = Trim_Text(Ctrl("JVR_TYPE")->AsText());
  r.jvr_aname = Trim_Text(Ctrl("JVR_ANAME")->AsText());
  r.jvr_lname = Trim_Text(Ctrl("JVR_LNAME")->AsText());
  // The last generated date as stored: the form never sets it.
  T_Recurring_Voucher stored;
  // For a code not stored yet the load fails and r.last keeps its initial value.
  if (Load_Recurring_Voucher(session_id(), r.id, stored) == 0) r.last = stored.last;
  for (int row = 1; row <= f_grid->Row_Count(); ++row) {
    // Keeps the blank entry row out of the template, so it is not checked or stored as a line
    // without an account.
    if (f_grid->Empty_Row(row) == '1') continue;
    T_GL_JVR_Detail d;
    d.GL_Ac = Trim_Text(Col("AC_COL")->Get_AsText(row));
    d.GL_Id = Trim_Text(Col("ID_COL")->Get_AsText(row));
    d.CC_id = Trim_Text(Col("CC_COL")->Get_AsText(row));
    d.PRJ_id = Trim_Text(Col("PRJ_COL")->Get_AsText(row));
    d.Curr_ID = Trim_Text(Col("CURR_COL")->Get_AsText(row));
    d.Debit = Col("DEBIT_COL")->Get_AsNum(row);
    d.Credit = Col("CREDIT_COL")->Get_AsNum(row);
    d.Curr_Debit = Col("CURR_DEBIT_COL")->Get_AsNum(row);
    d.Curr_Credit = Col("CURR_CREDIT_COL")->Get_AsNum(row);
    d.Curr_Rate = Col("CURR_RATE_COL")->Get_AsNum(row);
    d.ADescr = Col("DESCRIPTION")->Get_AText(row);
    d.LDescr = Col("DESCRIPTION")->Get_LText(row);
    r.lines.push_back(std::move(d));
  }
  return r;
}

// Runs the service's own check ahead of the save. An unbalanced template gets a message that
// states the gap, such as 50 for debits of 500 against credits of 450; other refusals show the
// text of their code.
void TB_GL_RECU::Before_Save_Recu(T_Logic& ok) {
  T_Recurring_Voucher r = Form_Recurring();
  long double difference = 0;
  const T_Result checked = Check_Recurring_Voucher(session_id(), r, &difference);
  if (checked == 0) return;
  ok = LOGIC_FALSE;
  f_error_shown = true;
  if (checked == GL_MSG_JV_NOT_BALANCED)
    show_message(JV_Difference_Text(T_Language::ARABIC, difference), JV_Difference_Text(T_Language::LATIN, difference));
  else
    Execute_Error(checked);
  F_Op_Error = checked;
}

// The base class reports a refusal by the hook only as OP_VETOED. The reason left in F_Op_Error
// replaces it; a veto without a reason, or another result, passes through unchanged.
T_Result TB_GL_RECU::Do_Before_Save() {
  const T_Result r = O_DEForm::Do_Before_Save();
  return r == OP_VETOED && F_Op_Error != 0 ? F_Op_Error : r;
}

// Gathers and checks the form again, so the rules hold even if this is called without
// Before_Save_Recu having run. Here no message is shown; the code is just returned.
T_Result TB_GL_RECU::Save_Form2Disk() {
  T_Recurring_Voucher r = Form_Recurring();
  if (const T_Result checked = Check_Recurring_Voucher(session_id(), r); checked != 0) return checked;
  return Save_Recurring_Voucher(session_id(), r);
}

// A template that is not on disk has nothing to delete, which counts as success.
T_Result TB_GL_RECU::Del_Master_Rec() {
  if (RecExist() != LOGIC_TRUE) return 0;
  return Delete_Recurring_Voucher(session_id(), Trim_Text(Ctrl("RECU_ID")->AsText()));
}

}  // namespace zyl
