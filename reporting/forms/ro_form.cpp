#include "reporting/forms/ro_form.h"

#include <algorithm>
#include <chrono>

#include "controls/control_lists.h"
#include "controls/data_control.h"
#include "database/fields.h"
#include "database/query.h"
#include "forms/data_form.h"
#include "forms/form_props.h"
#include "forms/toolbars.h"
#include "foundation/text.h"
#include "platform/ui/application.h"
#include "platform/ui/keys.h"
#include "reporting/forms/customize_form.h"
#include "reporting/forms/draw_report.h"
#include "reporting/forms/prn_prev.h"
#include "reporting/forms/rep_layout.h"
#include "reporting/output/rep_config_forms.h"
#include "reporting/output/report_config.h"
#include "reporting/forms/rq_form.h"
#include "dictionary/users.h"

namespace zyl {

namespace {
constexpr int kStatus_Height = 20;
}

O_ROForm::O_ROForm(platform::Component* owner)
    : o_preForm(owner, T_Access_Type::REPORT_ACCESS), F_Report(std::make_unique<O_CustomReport>()) {
  form_data().Form_Type = T_Form_Type::ftRO_Form;
  new O_ROFrmProp(this);
  Set_ToolBar(new O_ROForm_ToolBar(this));
  F_Report->Host = this;
  F_Report->Language(Language());
  // A generated report shows white pages whatever its design colour.
  F_Report->Color = 0xFFFFFF;
  F_Status_Bar = new platform::CustomPanel(this);
  F_Status_Bar->set_parent(this);
  F_Status_Bar->set_height(kStatus_Height);
  F_Status_Bar->set_align(platform::Align::alBottom);
  F_Status_Bar->set_alignment(platform::Alignment::taLeftJustify);
  set_client_size(820, 600);
  // The form may be maximised, and fits itself to its report (Fit_Form_To_Report) rather than to
  // the screen with its controls rescaled.
  resize_type(t_form_resize_type{t_form_resize_type_element::frtallowmax});
  Set_View_Count();
}

O_Svd_ROForm::O_Svd_ROForm(platform::Component* owner) : O_ROForm(owner) {
  set_name("SVD_ROFORM");
  Form_Prop()->Id("SVD_ROFORM");
}

O_ROForm::~O_ROForm() {
  // The views and the status bar go with the form; the report must not call back into it.
  F_Report->Host = nullptr;
}

void O_ROForm::Set_Form_Defaults() {
  o_preForm::Set_Form_Defaults();
  Hide_Button("SYS_BTN_ZOOM_IN");
  Hide_Button("SYS_BTN_ZOOM_OUT");
  Assign_Btn_Event("SYS_BTN_ZOOM_IN", [this](platform::Component&) { Zoom_In(); });
  Assign_Btn_Event("SYS_BTN_ZOOM_OUT", [this](platform::Component&) { Zoom_Out(); });
  Assign_Btn_Event("SYS_BTN_FIRST", [this](platform::Component&) { Go_First_Page(); });
  Assign_Btn_Event("SYS_BTN_PREV", [this](platform::Component&) { Go_Prev_Page(); });
  Assign_Btn_Event("SYS_BTN_NEXT", [this](platform::Component&) { Go_Next_Page(); });
  Assign_Btn_Event("SYS_BTN_LAST", [this](platform::Component&) { Go_Last_Page(); });
  Assign_Btn_Event("SYS_BTN_REFRESH_REP", [this](platform::Component&) { Refresh_Report(); });
  Assign_Btn_Event("SYS_BTN_CANCELREPORT", [this](platform::Component&) { Cancel_Report(); });
  Assign_Btn_Event("SYS_BTN_PRINT", [this](platform::Component&) { Print_Report(); });
  Assign_Btn_Event("SYS_BTN_PRINTPREVIEW", [this](platform::Component&) { Print_Preview(); });
  Assign_Btn_Event("SYS_BTN_SAVE", [this](platform::Component&) { Show_Save_Menu(); });
  Assign_Btn_Event("SYS_BTN_EXPORT", [this](platform::Component&) { Export_Excel(); });
  Assign_Btn_Event("SYS_BTN_SEND_EMAIL", [this](platform::Component&) { Show_Send_Menu(); });
  // The toolbar of report forms has no print-to-file command of its own: the form adds it.
  if (Panel() && !Panel()->Button("SYS_BTN_PRINT_TO_FILE"))
    Panel()->Insert_Btn("SYS_BTN_PRINT_TO_FILE", "طباعة إلى ملف", "Print To File", "PRINT_BUTTON", "", -1,
                        [this](platform::Component&) { Print_To_File_Click(); });
  Assign_Btn_Event("SYS_BTN_CUSTOMIZE", [this](platform::Component&) { Customize_Report(); });
  Set_Button_Status("SYS_BTN_CANCELREPORT", LOGIC_FALSE);
  if (auto* bar = dynamic_cast<O_ROForm_ToolBar*>(Panel())) {
    if (O_Bar_Edit* page = bar->go_page_Edit()) {
      page->OnChange = [this](platform::Component&) { Go_To_Page(); };
      page->On_User_Click = [this](platform::Component&) { Go_To_Page(); };
    }
    if (O_Bar_Edit* search = bar->Search_Edit()) {
      search->OnChange = [this](platform::Component&) { Search_Report(false); };
      search->On_Search_Click = [this](platform::Component&) { Search_Report(true); };
    }
  }
  Set_Pages_Buttons();
  Update_Status_Bar(F_Report->Current_Page);
}

O_Query& O_ROForm::Layout_Table_Query(std::string_view table_id, std::string_view kind) {
  std::unique_ptr<O_Query>& query = f_layout_table_queries[std::string(table_id) + "/" + std::string(kind)];
  if (!query) query = std::make_unique<O_Query>();
  return *query;
}

O_Query& O_ROForm::Layout_Own_Query(std::string_view kind, std::string_view id) {
  return Layout_Table_Query(id, std::string(kind) + "_SQL");
}

O_Query* O_ROForm::Find_Layout_Query(std::string_view owner, std::string_view kind) const {
  const auto found = f_layout_table_queries.find(std::string(owner) + "/" + std::string(kind));
  return found == f_layout_table_queries.end() || found->second->SQL.empty() ? nullptr : found->second.get();
}

void O_ROForm::Grp_check_event(O_Rep_Group& group, O_Flds& record) { group.Read_Key(record); }

O_Query& O_ROForm::Layout_Query() {
  if (!f_layout_query) f_layout_query = std::make_unique<O_Query>();
  return *f_layout_query;
}

// --- configuration

TRep_Config& O_ROForm::Rep_Config_Class() {
  if (!F_Rep_Config_Class)
    F_Rep_Config_Class = O_Abs_Class::create_session_class<TRep_Config>(nullptr, session_id(), Module_Id());
  return *F_Rep_Config_Class;
}

T_Logic O_ROForm::Save_Rep_Config() {
  TRep_Config& config = Rep_Config_Class();
  // Checked here, where the save is made, whichever command asked for it.
  if (config.User_May_Save() != LOGIC_TRUE) {
    show_message("لا يمكن الحفظ على هذا التصميم إلا لمنشئه أو لمدير النظام",
                 "Only the creator of this layout or an administrator may save over it");
    return LOGIC_FALSE;
  }
  // A layout not stored yet is named by the user (a new one may already hold its proposed number, so
  // the number does not tell): unnamed, the list to load from would show it as an empty line.
  if (config.Rec_Exist != LOGIC_TRUE ||
      (Trim_Text(config.Get("REP_ACAPTION")).empty() && Trim_Text(config.Get("REP_LCAPTION")).empty())) {
    const std::string caption = Trim_Text(Ask_Rep_Config_Caption(session_id(), Language()));
    if (caption.empty()) return LOGIC_FALSE;
    config.Set("REP_ACAPTION", caption);
    config.Set("REP_LCAPTION", caption);
  }
  return Store_Rep_Config(LOGIC_FALSE);
}

T_Logic O_ROForm::Store_Rep_Config(T_Logic as_default) {
  TRep_Config& config = Rep_Config_Class();
  for (int b = 0; b < F_Report->Band_Count(); ++b) {
    O_BLOCK& band = *F_Report->Get_Band(b);
    for (int i = 0; i < band.Item_Count(); ++i) config.Put_Item(*band.Get_Item(i));
  }
  config.Set("DEFAULT_REP", as_default == LOGIC_TRUE ? "1" : "0");
  config.Set("REP_FORM_NAME", Upper_Text(Form_Name()));
  const T_Result r = config.Save2Disk();
  if (r != 0) {
    Execute_Error(r);
    return LOGIC_FALSE;
  }
  return LOGIC_TRUE;
}

namespace {

bool Administrator() { return Current_User().Is_Admin() == LOGIC_TRUE; }

}  // namespace

void O_ROForm::Record_Design() {
  if (f_design_recorded) return;
  f_design_recorded = true;
  // The form's layout file of the company is part of its design: read before the design is
  // recorded, so a configuration puts its items back to what the file made of them.
  if (!session_id().empty()) Load_Rep_Layout_From_Ini(Form_Layout_File_Name(session_id(), Form_Name()), *this);
  // Each item's design state, which a configuration change puts back before it applies its own.
  for (int b = 0; b < F_Report->Band_Count(); ++b) {
    O_BLOCK& band = *F_Report->Get_Band(b);
    for (int i = 0; i < band.Item_Count(); ++i) {
      O_Rep_Custom_Item& item = *band.Get_Item(i);
      const auto color = item.Color;
      item.Init_Org_Data();
      item.Color = color;
    }
  }
}

void O_ROForm::Init_Rep_Items() {
  Record_Design();
  for (int b = 0; b < F_Report->Band_Count(); ++b) {
    O_BLOCK& band = *F_Report->Get_Band(b);
    for (int i = 0; i < band.Item_Count(); ++i) band.Get_Item(i)->Init_Item();
  }
}

void O_ROForm::Apply_Rep_Config() {
  Record_Design();
  TRep_Config& config = Rep_Config_Class();
  for (int b = 0; b < F_Report->Band_Count(); ++b) {
    O_BLOCK& band = *F_Report->Get_Band(b);
    for (int i = 0; i < band.Item_Count(); ++i) {
      O_Rep_Custom_Item& item = *band.Get_Item(i);
      if (item.Item_Mode() == T_Rep_Item_Mode::imAlwaysHidden) continue;
      // A configuration shows what it does not hide.
      if (config.Get_Item_Row(item.Name) >= 0) item.Item_Mode(T_Rep_Item_Mode::imVisible);
      config.Set_Item(item, T_Element_Parent::epItem);
    }
  }
  F_Report->Sort_Columns();
  if (F_Report->PageCount() > 0) Refresh_Report();
}

T_Logic O_ROForm::Save_Default_Rep_Config() {
  if (!Administrator()) {
    Execute_Error(-1088);
    return LOGIC_FALSE;
  }
  TRep_Config& config = Rep_Config_Class();
  if (Trim_Text(config.Get("REP_ACAPTION")).empty()) {
    config.Set("REP_ACAPTION", Title().AText());
    config.Set("REP_LCAPTION", Title().LText());
  }
  return Store_Rep_Config(LOGIC_TRUE);
}

T_Logic O_ROForm::Load_Rep_Defaults() {
  TRep_Config& config = Rep_Config_Class();
  config.Init_Data();
  config.Init_Rec_Info();
  config.Set("REP_FORM_NAME", Upper_Text(Form_Name()));
  if (config.Load_Default_Config() != LOGIC_TRUE || config.Rec_Exist != LOGIC_TRUE) return LOGIC_FALSE;
  Init_Rep_Items();
  Apply_Rep_Config();
  return LOGIC_TRUE;
}

T_Logic O_ROForm::Load_Rep_Config() {
  TChoose_Rep_Config chooser(nullptr, session_id());
  chooser.Running_Module_Id = Module_Id();
  chooser.Rep_Form_name = Upper_Text(Form_Name());
  const T_Language language = RQForm() ? RQForm()->Language() : Language();
  if (chooser.Start(language) == 0) return LOGIC_FALSE;
  chooser.show_modal();
  if (chooser.OK_Close != LOGIC_TRUE || Trim_Text(chooser.Rep_Config_Id).empty()) return LOGIC_FALSE;
  TRep_Config& config = Rep_Config_Class();
  config.Init_Data();
  config.Init_Rec_Info();
  if (config.Load_By_Id(chooser.Rep_Config_Id) != LOGIC_TRUE) return LOGIC_FALSE;
  // Every item back to its design first: what this configuration does not name is not left as the
  // last one had it.
  Init_Rep_Items();
  Apply_Rep_Config();
  return LOGIC_TRUE;
}

void O_ROForm::Restore_Rep_Design() {
  if (!Administrator()) {
    Execute_Error(-1088);
    return;
  }
  TRep_Config& config = Rep_Config_Class();
  config.Init_Data();
  config.Init_Rec_Info();
  config.Load_System_Config();
  Init_Rep_Items();
  F_Report->Sort_Columns();
  if (F_Report->PageCount() > 0) Refresh_Report();
}

T_Logic O_ROForm::Delete_Rep_Config() {
  TRep_Config& config = Rep_Config_Class();
  if (Trim_Text(config.Get("REP_ID")).empty() || config.Rec_Exist != LOGIC_TRUE) return LOGIC_FALSE;
  if (!Administrator()) {
    Execute_Error(-1088);
    return LOGIC_FALSE;
  }
  if (const T_Result r = config.Del_From_Disk(); r != 0) {
    Execute_Error(r);
    return LOGIC_FALSE;
  }
  Init_Rep_Items();
  if (Load_Rep_Defaults() != LOGIC_TRUE) {
    config.Init_Data();
  config.Init_Rec_Info();
    Apply_Rep_Config();
  }
  return LOGIC_TRUE;
}

// --- the criteria form

O_Control* O_ROForm::Get_Control_Of(std::string_view control_id) const {
  O_Form* rq = RQForm();
  return rq ? dynamic_cast<O_Control*>(rq->Get_Control(control_id)) : nullptr;
}

std::string O_ROForm::Get_Control_astext(std::string_view control_id) const {
  O_Control* c = Get_Control_Of(control_id);
  return c && !Value_Compare_Text(c->AsText()).empty() ? c->AsText() : std::string();
}

long double O_ROForm::Get_Control_asnum(std::string_view control_id) const {
  const O_Control* c = Get_Control_Of(control_id);
  return c ? c->AsNum() : 0;
}

int O_ROForm::Get_Control_asint(std::string_view control_id) const {
  const O_Control* c = Get_Control_Of(control_id);
  return c ? static_cast<int>(c->AsInt()) : 0;
}

T_Logic O_ROForm::Get_Control_aslogic(std::string_view control_id) const {
  const O_Control* c = Get_Control_Of(control_id);
  return c ? c->AsLogic() : LOGIC_FALSE;
}

std::string O_ROForm::Module_Id() const {
  const std::string own = form_data().owner_module_id;
  if (!own.empty()) return own;
  return RQForm() ? RQForm()->form_data().owner_module_id : std::string();
}

O_Text O_ROForm::Form_Title() const {
  const O_Text& title = const_cast<O_ROForm*>(this)->Title();
  return O_Text(title.AText(), title.LText());
}

std::string O_ROForm::Form_Name() const { return o_preForm::Form_Name(); }

bool O_ROForm::Get_Control(std::string_view id, T_Rep_Control_Value& value) const {
  O_Control* c = Get_Control_Of(id);
  if (!c) return false;
  value = T_Rep_Control_Value{};
  value.buffer.arabic = c->AText();
  value.buffer.latin = c->LText();
  value.logic = c->AsLogic();
  return true;
}

void O_ROForm::Get_Query_Flds(T_Language language, O_Flds& record) const {
  O_Form* rq = RQForm();
  if (!rq) return;
  if (std::unique_ptr<O_Flds> flds = rq->Get_Controls().Get_As_Flds(language)) record.Add_Flds(*flds);
}

const T_Strings* O_ROForm::Extra_Obj_SQL() const {
  auto* rq = dynamic_cast<O_RQForm*>(RQForm());
  // Lines that bind values go only to the reports that read them with their values; a table's
  // designed query has no place for them.
  return rq != nullptr && rq->Extra_Obj_Values().empty() ? &rq->Extra_Obj_SQL() : nullptr;
}

void O_ROForm::Record_Column(O_Rep_Column& column) {
  if (dynamic_cast<O_RQForm*>(RQForm()) == nullptr) return;
  Rep_Config_Class().Set_Item(column, T_Element_Parent::epColumnData);
}

std::vector<T_Rep_Dict_Field> O_ROForm::Selected_Dict_Fields() const {
  std::vector<T_Rep_Dict_Field> fields;
  auto* rq = dynamic_cast<O_RQForm*>(RQForm());
  if (rq == nullptr) return fields;
  O_Dict_Selected_Fields& picked = rq->Dict_Selected_Fields();
  for (int i = 0; i < picked.count(); ++i) {
    const O_Dict_Field* f = picked.Get_Index(i);
    if (f == nullptr) continue;
    T_Rep_Dict_Field r;
    r.Alias = f->Alias;
    r.AFld_Name = f->AFld;
    r.LFld_Name = f->LFld.empty() ? f->AFld : f->LFld;
    r.Col_Afld_Name = f->Col_Afld_Name();
    r.Col_Lfld_Name = f->LFld.empty() ? r.Col_Afld_Name : f->Col_Lfld_Name();
    r.Grouping = f->Grouping;
    r.Data_Type = f->Data_Type;
    r.Arabic_Caption = f->ACaption;
    r.Latin_Caption = f->LCaption;
    r.Width = f->Width;
    r.Dict_Id = f->Dict_Id;
    fields.push_back(std::move(r));
  }
  return fields;
}

bool O_ROForm::Cancel_Requested() const {
  return F_IS_CANCEL_NOW || (F_Direct_Print_Abort && F_Direct_Print_Abort->Aborted());
}

// The report asks at every element it adds: the pending messages (a repaint, the cancel button) are
// handled every few hundredths of a second, not once per element, which cost a tenth of the run.
void O_ROForm::Process_Messages() {
  const auto now = std::chrono::steady_clock::now();
  if (now - f_messages_handled < std::chrono::milliseconds(40)) return;
  platform::Application::instance().process_messages();
  f_messages_handled = std::chrono::steady_clock::now();
}

// --- firing and pages

void O_ROForm::Fire_Report(T_Printing_Device device) {
  if (!F_Report->Can_Close()) return;
  const bool first = F_Report_Fired_Before != LOGIC_TRUE;
  // The design as the subclass built it, before the user changes anything on the pages.
  Record_Design();
  // The criteria form may ask for every column's totals, or for none.
  Apply_Sum_Rep_Columns();
  F_Report->ReleaseReport();
  Apply_Page_Setup();
  F_Report->Language(Language());
  F_IS_CANCEL_NOW = false;
  Set_Button_Status("SYS_BTN_CANCELREPORT", LOGIC_TRUE);
  F_Report->FireReport(device);
  Set_Button_Status("SYS_BTN_CANCELREPORT", LOGIC_FALSE);
  F_IS_CANCEL_NOW = false;
  F_Report_Fired_Before = LOGIC_TRUE;
  Set_Zoom_Buttons();
  if (device != T_Printing_Device::pdScreen) return;
  // On the screen the form offers its splitter bars: four view columns and rows whose bars start at
  // the left and top edges, so the one view fills the form until the user drags a bar out.
  if (MReports() == 1) {
    MReports(4);
    NReports(4);
  }
  Adjust_Views_To_Language();
  // The form opened fitted to the page it had before the run; a table wider than that page widened
  // it while it was made, and the form is fitted again so that its last columns are not cut at the
  // form's edge. Later runs keep the size the user may have given the form.
  if (first)
    Fit_Form_To_Report();
  else
    Set_Maximized_Width();
  Current_Page_Changed();
}

void O_ROForm::Apply_Sum_Rep_Columns() {
  const O_Form* rq = RQForm();
  const auto* prop = rq ? dynamic_cast<const O_RQFrmProp*>(rq->Form_Prop()) : nullptr;
  if (prop == nullptr || prop->Sum_Rep_Columns == T_Rep_Sum_Type::rstNone) return;
  const bool sum = prop->Sum_Rep_Columns == T_Rep_Sum_Type::rstSum;
  const T_Logic flag = sum ? LOGIC_TRUE : LOGIC_FALSE;
  for (int b = 0; b < F_Report->Band_Count(); ++b) {
    auto* table = dynamic_cast<o_rep_table_abs*>(F_Report->Get_Band(b));
    if (table == nullptr) continue;
    table->Rep_Footer_Draw = table->Group_Footer_Draw = table->Footer_Draw = flag;
    for (int c = 0; c < table->Column_Count(); ++c)
      if (O_Rep_Column* column = table->Get_Column(c); column->Accum == LOGIC_FALSE) column->make_column_summed(sum);
  }
}

void O_ROForm::Go_First_Page() { F_Report->First_Page(); }
void O_ROForm::Go_Prev_Page() { F_Report->Prev_Page(); }
void O_ROForm::Go_Next_Page() { F_Report->Next_Page(); }
void O_ROForm::Go_Last_Page() { F_Report->Last_Page(); }

void O_ROForm::Go_To_Page() {
  auto* bar = dynamic_cast<O_ROForm_ToolBar*>(Panel());
  if (!bar || !bar->go_page_Edit()) return;
  const std::string text = Trim_Text(bar->go_page_Edit()->text());
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 9) return;
  F_Report->Set_Current_Page(std::stoi(text) - 1);
}

void O_ROForm::Search_Report(bool next) {
  auto* bar = dynamic_cast<O_ROForm_ToolBar*>(Panel());
  if (!bar || !bar->Search_Edit()) return;
  // The element found is selected and shown; the next search goes on after it.
  O_Element* found = F_Report->Search4Value(bar->Search_Edit()->text(), next);
  if (found == nullptr) return;
  if (O_DrawReport* view = View()) view->Show_Element(found);
  InvalidateReports();
}

void O_ROForm::KeysHandling(std::uint16_t& key, platform::ShiftState shift) {
  o_preForm::KeysHandling(key, shift);
  namespace vk = platform::vk;
  const bool plain = shift.keys().empty();
  const bool ctrl = shift.keys() == platform::ShiftState(platform::Shift::ssCtrl);
  if (key == vk::kPrior && (plain || ctrl)) {
    ctrl ? Go_First_Page() : Go_Prev_Page();
    key = 0;
  } else if (key == vk::kNext && (plain || ctrl)) {
    ctrl ? Go_Last_Page() : Go_Next_Page();
    key = 0;
  } else if ((key == vk::kLeft || key == vk::kRight || key == vk::kUp || key == vk::kDown) && plain) {
    // The arrows scroll the first view a line while one column or one row of views shows (wherever
    // the focus is on the form, but not in a box being typed into, whose caret they move).
    O_DrawReport* first = View();
    platform::WinControl* focused = active_control();
    const bool typing = focused != nullptr && focused != this && dynamic_cast<O_DrawReport*>(focused) == nullptr;
    if (first == nullptr || typing) return;
    // The columns and rows of views that show (a view between two bars lying on each other has no
    // size and is hidden).
    const int m = MReports();
    std::vector<int> columns, rows;
    for (std::size_t i = 0; i < F_DrawnReports.size(); ++i) {
      if (!F_DrawnReports[i]->visible()) continue;
      const int column = static_cast<int>(i) % m, row = static_cast<int>(i) / m;
      if (std::find(columns.begin(), columns.end(), column) == columns.end()) columns.push_back(column);
      if (std::find(rows.begin(), rows.end(), row) == rows.end()) rows.push_back(row);
    }
    if (columns.size() != 1 && rows.size() != 1) return;
    first->key_down(key, shift);
    key = 0;
  }
}

// The report opens with the keys on its page (at its top): the arrows scroll it at once; the
// toolbar's search box had them, where they only moved its caret.
void O_ROForm::Focus_View() {
  if (O_DrawReport* view = View(); view != nullptr && view->can_focus()) view->set_focus();
}

T_Result O_ROForm::Activate_Form() {
  const T_Result r = o_preForm::Activate_Form();
  if (auto* rq = dynamic_cast<O_RQForm*>(RQForm())) rq->Report_Closed(LOGIC_FALSE);
  Fit_Form_To_Report();
  Focus_View();
  return r;
}

void O_ROForm::DeActivate_Form() {
  o_preForm::DeActivate_Form();
  Release_Pages();
  if (auto* rq = dynamic_cast<O_RQForm*>(RQForm())) rq->Report_Closed(LOGIC_TRUE);
}

void O_ROForm::Release_Pages() {
  if (!F_Report->ReleaseReport()) return;
  F_Report->Pages.clear_data();
  F_Report->Current_Page = -1;
}

void O_ROForm::Fit_Form_To_Report() {
  if (F_Report == nullptr) return;
  // The area the form opens in: its parent's client area (a tab sheet of the main window), else the
  // screen, less 80 pixels of height for the desktop's bars.
  const platform::Control* host = parent();
  const int area_width = host != nullptr ? host->client_width() : platform::Screen::width();
  const int area_height = host != nullptr ? host->client_height() : platform::Screen::height() - 80;
  const platform::Rect frame = frame_extents();
  const int frame_width = frame.left + frame.right;
  int width = this->width();
  // The page whole (its margins too) beside the view's scroll bar and a splitter bar, as maximised,
  // and 50 pixels to spare.
  const O_DrawReport* view = View();
  int page_width = F_Report->NetReportWidth() + (view != nullptr ? view->width() - view->client_width() : 0);
  if (MReports() > 1) page_width += kSplitter_Width;
  if (f_fixed_width != LOGIC_TRUE) width = std::min(page_width + 50, area_width - frame_width) + frame_width;
  const int centre_height = host != nullptr ? area_height : platform::Screen::height();
  set_bounds((area_width - width) / 2, (centre_height - area_height) / 2, width, area_height);
  Set_Maximized_Width();
}

int O_ROForm::Maximized_Width() const {
  const O_DrawReport* first = View();
  int w = F_Report->NetReportWidth() + (first != nullptr ? first->width() - first->client_width() : 0);
  if (MReports() > 1) w += kSplitter_Width;
  const platform::Rect work = platform::Screen::work_area();
  const platform::Rect frame = frame_extents();
  return w < work.width() - frame.left - frame.right ? w + 50 : 0;
}

void O_ROForm::Set_Maximized_Width() {
  if (parent() == nullptr) set_maximized_client_width(Maximized_Width());
}

void O_ROForm::Refresh_Report() {
  if (Form_State().contains(T_Form_Operation::foProcess)) return;
  Add_Form_State(T_Form_Operation::foProcess);
  Fire_Report(T_Printing_Device::pdScreen);
  Remove_Form_State(T_Form_Operation::foProcess);
}

void O_ROForm::Customize_Report() {
  if (zyl::Customize_Report(*this) && F_Report->PageCount() > 0) Refresh_Report();
}

void O_ROForm::Cancel_Report() {
  if (confirm_msg("هل تريد الإيقاف ؟", "Do you want to stop?") == LOGIC_TRUE) F_IS_CANCEL_NOW = true;
}

void O_ROForm::Set_Pages_Buttons() {
  const int page = F_Report->Current_Page, last = F_Report->PageCount() - 1;
  const T_Logic not_last = page >= 0 && page < last ? LOGIC_TRUE : LOGIC_FALSE;
  const T_Logic not_first = page > 0 ? LOGIC_TRUE : LOGIC_FALSE;
  Set_Button_Status("SYS_BTN_LAST", not_last);
  Set_Button_Status("SYS_BTN_NEXT", not_last);
  Set_Button_Status("SYS_BTN_FIRST", not_first);
  Set_Button_Status("SYS_BTN_PREV", not_first);
}

std::string O_ROForm::Status_Text() const {
  const std::string n = std::to_string(F_Report->Current_Page + 1), count = std::to_string(F_Report->PageCount());
  if (Language() == T_Language::ARABIC) return "صفحة رقم : " + n + " من " + count;
  return "Page No : " + n + " From " + count;
}

void O_ROForm::Update_Status_Bar(int page_no) {
  (void)page_no;  // the report's current page is the one shown
  F_Status_Bar->set_text(Status_Text());
}

void O_ROForm::InvalidateReports() {
  for (O_DrawReport* view : F_DrawnReports) view->invalidate();
}

void O_ROForm::Current_Page_Changed() {
  // The views' selection stays on the page it was made on.
  for (O_DrawReport* view : F_DrawnReports)
    if (view->Selected_Element() != nullptr && F_Report->Selected_Element() == nullptr) view->Show_Element(nullptr);
  Set_Pages_Buttons();
  Update_Status_Bar(F_Report->Current_Page);
  InvalidateReports();
}

void O_ROForm::Language_Changed(T_Language language) {
  o_preForm::Language_Changed(language);
  F_Report->Language(language);
  Update_Status_Bar(F_Report->Current_Page);
  Adjust_Views_To_Language();
  InvalidateReports();
}

bool O_ROForm::close_query() {
  // A close asked while the report generates (a pumped message) waits for the generation.
  if (!F_Report->Can_Close()) return false;
  return o_preForm::close_query();
}

}  // namespace zyl
