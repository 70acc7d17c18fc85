#include "ledger/gl_section_report_form.h"

#include <algorithm>

#include "controls/combo_box.h"
#include "controls/data_control.h"
#include "database/table_registry.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/grid_lines.h"
#include "forms/toolbars.h"
#include "foundation/text.h"
#include "grids/combo_column.h"
#include "grids/data_grid.h"
#include "ledger/gl_sections.h"
#include "ledger/grid_columns.h"
#include "ledger/process_codes.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

constexpr std::string_view kSections = "SEC_REP_SECTIONS_PAGE";
constexpr std::string_view kData = "SEC_REP_DATA_PAGE";

const T_Form_Decl& Report_Decl() {
  static const T_Form_Decl decl{
      .Id = "B_GL_SEC_REP",
      .ACaption = "تقارير المقاطع المالية",
      .LCaption = "Section Reports",
      .Width = 1000,
      .Columns = 3,
      .Caption_Width = 140,
      .Pages = {{.Id = kSections, .ACaption = "مقاطع", .LCaption = "Sections"},
                {.Id = kData, .ACaption = "بيانات", .LCaption = "Data"}},
      .Ctrls = {
          {.Id = "SEC_REP_ID", .Kind = dkCode, .Dict_Fld = "GL_SEC_REP", .ACaption = "رقم التقرير",
           .LCaption = "Report Id."},
          {.Id = "ANAME", .ACaption = "الوصف العربي", .LCaption = "Arabic Descr.", .Col = 1},
          {.Id = "LNAME", .ACaption = "الوصف اللاتيني", .LCaption = "Latin Descr.", .Col = 2},
          {.Id = "FILTER_ID", .Kind = dkCode, .Dict_Fld = "GL_FILTER", .ACaption = "المرشح", .LCaption = "Filter",
           .Row = 1},
          {.Id = "OPEN_BALANCE", .Kind = dkCheck, .ACaption = "طباعة الرصيد الإفتتاحي",
           .LCaption = "Print Open Balance", .Page = kData},
          {.Id = "OPEN_TYPE", .Kind = dkCombo, .ACaption = "الشكل", .LCaption = "Layout", .Col = 1, .Page = kData},
          {.Id = "OPEN_PRINT_SUM", .Kind = dkCheck, .ACaption = "طباعة المجموع", .LCaption = "Print Sum", .Col = 2,
           .Page = kData},
          {.Id = "TRANS_BALANCE", .Kind = dkCheck, .ACaption = "طباعة رصيد الحركة",
           .LCaption = "Print Trans Balance", .Row = 1, .Page = kData},
          {.Id = "TRANS_TYPE", .Kind = dkCombo, .ACaption = "الشكل", .LCaption = "Layout", .Row = 1, .Col = 1,
           .Page = kData},
          {.Id = "TRANS_PRINT_SUM", .Kind = dkCheck, .ACaption = "طباعة المجموع", .LCaption = "Print Sum", .Row = 1,
           .Col = 2, .Page = kData},
          {.Id = "CLOSE_BALANCE", .Kind = dkCheck, .ACaption = "طباعة الرصيد الختامي",
           .LCaption = "Print Close Balance", .Row = 2, .Page = kData},
          {.Id = "CLOSE_TYPE", .Kind = dkCombo, .ACaption = "الشكل", .LCaption = "Layout", .Row = 2, .Col = 1,
           .Page = kData},
          {.Id = "CLOSE_PRINT_SUM", .Kind = dkCheck, .ACaption = "طباعة المجموع", .LCaption = "Print Sum", .Row = 2,
           .Col = 2, .Page = kData},
          {.Id = "BALANCE_FORMAT", .Kind = dkCombo, .ACaption = "شكل الرصيد", .LCaption = "Balance Format",
           .Row = 3, .Span = 2, .Page = kData},
          {.Id = "OPEN_DEBIT_ATEXT", .ACaption = "مدين افتتاحي", .LCaption = "Open Debit A.", .Row = 4, .Page = kData},
          {.Id = "OPEN_CREDIT_ATEXT", .ACaption = "دائن افتتاحي", .LCaption = "Open Credit A.", .Row = 4, .Col = 1,
           .Page = kData},
          {.Id = "OPEN_BALANCE_ATEXT", .ACaption = "رصيد افتتاحي", .LCaption = "Open Balance A.", .Row = 4,
           .Col = 2, .Page = kData},
          {.Id = "OPEN_DEBIT_LTEXT", .ACaption = "مدين افتتاحي لاتيني", .LCaption = "Open Debit L.", .Row = 5,
           .Page = kData},
          {.Id = "OPEN_CREDIT_LTEXT", .ACaption = "دائن افتتاحي لاتيني", .LCaption = "Open Credit L.", .Row = 5,
           .Col = 1, .Page = kData},
          {.Id = "OPEN_BALANCE_LTEXT", .ACaption = "رصيد افتتاحي لاتيني", .LCaption = "Open Balance L.", .Row = 5,
           .Col = 2, .Page = kData},
          {.Id = "TRANS_DEBIT_ATEXT", .ACaption = "مدين الحركة", .LCaption = "Trans Debit A.", .Row = 6,
           .Page = kData},
          {.Id = "TRANS_CREDIT_ATEXT", .ACaption = "دائن الحركة", .LCaption = "Trans Credit A.", .Row = 6, .Col = 1,
           .Page = kData},
          {.Id = "TRANS_BALANCE_ATEXT", .ACaption = "رصيد الحركة", .LCaption = "Trans Balance A.", .Row = 6,
           .Col = 2, .Page = kData},
          {.Id = "TRANS_DEBIT_LTEXT", .ACaption = "مدين الحركة لاتيني", .LCaption = "Trans Debit L.", .Row = 7,
           .Page = kData},
          {.Id = "TRANS_CREDIT_LTEXT", .ACaption = "دائن الحركة لاتيني", .LCaption = "Trans Credit L.", .Row = 7,
           .Col = 1, .Page = kData},
          {.Id = "TRANS_BALANCE_LTEXT", .ACaption = "رصيد الحركة لاتيني", .LCaption = "Trans Balance L.", .Row = 7,
           .Col = 2, .Page = kData},
          {.Id = "CLOSE_DEBIT_ATEXT", .ACaption = "مدين ختامي", .LCaption = "Close Debit A.", .Row = 8,
           .Page = kData},
          {.Id = "CLOSE_CREDIT_ATEXT", .ACaption = "دائن ختامي", .LCaption = "Close Credit A.", .Row = 8, .Col = 1,
           .Page = kData},
          {.Id = "CLOSE_BALANCE_ATEXT", .ACaption = "رصيد ختامي", .LCaption = "Close Balance A.", .Row = 8,
           .Col = 2, .Page = kData},
          {.Id = "CLOSE_DEBIT_LTEXT", .ACaption = "مدين ختامي لاتيني", .LCaption = "Close Debit L.", .Row = 9,
           .Page = kData},
          {.Id = "CLOSE_CREDIT_LTEXT", .ACaption = "دائن ختامي لاتيني", .LCaption = "Close Credit L.", .Row = 9,
           .Col = 1, .Page = kData},
          {.Id = "CLOSE_BALANCE_LTEXT", .ACaption = "رصيد ختامي لاتيني", .LCaption = "Close Balance L.", .Row = 9,
           .Col = 2, .Page = kData},
          {.Id = "ID_ATEXT", .ACaption = "عنوان الوصف", .LCaption = "Name Title A.", .Row = 10, .Page = kData},
          {.Id = "ID_CODE_ATEXT", .ACaption = "عنوان الرقم", .LCaption = "Code Title A.", .Row = 10, .Col = 1,
           .Page = kData},
          {.Id = "ID_LTEXT", .ACaption = "عنوان الوصف لاتيني", .LCaption = "Name Title L.", .Row = 11, .Page = kData},
          {.Id = "ID_CODE_LTEXT", .ACaption = "عنوان الرقم لاتيني", .LCaption = "Code Title L.", .Row = 11, .Col = 1,
           .Page = kData},
      }};
  return decl;
}

void Fill_Combo(O_Control* c, const std::vector<T_Section_Report_Choice>& choices) {
  auto* combo = dynamic_cast<O_ComboBox*>(c);
  if (!combo) return;
  combo->clear_Lists();
  for (const T_Section_Report_Choice& choice : choices) combo->Add_item_row(choice.value, choice.atext, choice.ltext);
  combo->Refresh_Lists();
}

O_Combo_Column* Add_Choice_Column(O_Grid& grid, const char* id, const char* field, const char* acaption,
                                  const char* lcaption, int order, const std::vector<T_Section_Report_Choice>& list) {
  auto* col = static_cast<O_Combo_Column*>(grid.Add_column(id, T_Control_Type::IS_COMBO_COLUMN));
  col->Caption().Assign(acaption, lcaption);
  col->Order(order);
  col->Col_Width(120);
  col->Bind_Fields(field, field);
  col->F_Saved2Disk = true;
  for (const T_Section_Report_Choice& c : list) col->Add_raw_Item(c.value, c.value, c.atext, c.ltext);
  // The in-place editor is already made: hand it the choices.
  col->Refresh_Lists();
  return col;
}

}  // namespace

TB_GL_SEC_REP::TB_GL_SEC_REP(platform::Component* owner) : O_DEForm(owner) {
  form_data().owner_module_id = "GL";
  auto* prop = new O_DEFrmProp(this);
  prop->Default_Events = true;
  const T_Form_Layout layout = Build_Form_Decl(*this, Report_Decl(), O_Custom_Bar::kHeight);
  set_name("B_GL_SEC_REP");
  for (const T_Ctrl_Decl& d : Report_Decl().Ctrls) {
    O_Control* c = Ctrl(d.Id);
    c->Fld_Name(std::string(d.Id));
    c->F_Saved2Disk = true;
    c->F_Key_Order = d.Id == "SEC_REP_ID" ? 1 : 0;
  }
  Ctrl("SEC_REP_ID")->F_Validate_key = LOGIC_TRUE;
  Build_Grid();
  auto* page = dynamic_cast<platform::WinControl*>(find_component(kSections));
  f_grid->set_parent(page);
  const int width = std::max(1000, client_width());
  const int grid_height = std::max(260, layout.Pages_Height - kDecl_Tab_Height - 3 * kDecl_Margin);
  f_grid->set_bounds(kDecl_Margin, kDecl_Margin, layout.Pages_Width - 4 * kDecl_Margin, grid_height);
  set_client_size(width, std::max(client_height(), layout.Pages_Top + layout.Pages_Height + kDecl_Margin));
}

TB_GL_SEC_REP::~TB_GL_SEC_REP() { f_lines.reset(); }

O_Control* TB_GL_SEC_REP::Ctrl(std::string_view id) const { return dynamic_cast<O_Control*>(Get_Control(id)); }

O_Column* TB_GL_SEC_REP::Col(std::string_view id) const { return f_grid ? f_grid->get_column_by_id(id) : nullptr; }

void TB_GL_SEC_REP::Build_Grid() {
  f_grid = new O_Grid(this);
  f_grid->set_name("SEC_REP_GRID");
  f_grid->set_parent(this);
  f_grid->Append = '1';
  f_grid->Host = &Grid_Host();
  Add_Grid_Columns(*f_grid, {
      {"COUNTER", T_Control_Type::IS_COUNTER_COLUMN, "COUNTER", "م", "No.", 40, 1},
      {"SEC_COL", T_Control_Type::IS_EDIT, "SEC_ID", "المقطع", "Section", 110, 1},
      {"TYPE_COL", T_Control_Type::IS_TEXT_EDIT, "", "النوع", "Type", 130, 1},
      {"ATITLE_COL", T_Control_Type::IS_TEXT_EDIT, "ATITLE", "العنوان", "Title", 170, 1},
      {"LTITLE_COL", T_Control_Type::IS_TEXT_EDIT, "LTITLE", "العنوان لاتيني", "Latin Title", 170, 1},
      {"PRINTED_COL", T_Control_Type::IS_CHECK_COLUMN, "PRINTED", "يطبع", "Printed", 60, 1},
  }, /*saved=*/true);
  Add_Choice_Column(*f_grid, "DETAIL_COL", "DETAIL_MODE", "إجمالي / تفصيلي", "Summary / Detail", 6, Detail_Modes());
  Add_Choice_Column(*f_grid, "SUM_COL", "COLUMN_SUM", "الأعمدة", "Column Sum", 7, Column_Sums());
  Col("TYPE_COL")->Start_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
  f_grid->Row_Key_Col_Id = "SEC_COL";
  Col("SEC_COL")->On_Valid = [this](O_Column& c, int row, T_Logic& ok) {
    if (Trim_Text(c.Get_AsText(row)).empty()) return;
    if (!Show_Row_Type(row)) {
      Execute_Error(CODE_NOT_EXIST);
      ok = LOGIC_FALSE;
      return;
    }
    // A new row prints, as a summary of debit and credit (a changed code clears the row's cells).
    // The tick box reads "0" when never set: a code just given (changed) is what makes a new row.
    if (c.Is_Value_Changed(row) == LOGIC_TRUE) Col("PRINTED_COL")->Set_AsText(row, "1");
    for (const char* id : {"DETAIL_COL", "SUM_COL"})
      if (Trim_Text(Col(id)->Get_AsText(row)).empty()) Col(id)->Set_AsText(row, "0");
  };
  // Only a section that names codes has amounts to detail or sum.
  for (const char* id : {"DETAIL_COL", "SUM_COL"})
    Col(id)->On_PreValid = [this](O_Column&, int row, T_Logic& ok) {
      if (!Row_Has_Codes(row)) ok = LOGIC_FALSE;
    };
  f_lines = std::make_unique<O_Grid_Lines>(*f_grid);
  f_lines->Key_Fields = {"SEC_REP_ID"};
  Add_Form_Lines(f_lines.get());
}

void TB_GL_SEC_REP::Language_Changed(T_Language language) {
  // The rows' types in the form's language.
  for (int row = 1; f_started && row <= f_grid->Row_Count(); ++row)
    if (f_grid->Empty_Row(row) != '1') Show_Row_Type(row, language);
}

bool TB_GL_SEC_REP::Show_Row_Type(int row) { return Show_Row_Type(row, Language()); }

bool TB_GL_SEC_REP::Show_Row_Type(int row, T_Language language) {
  std::string type;
  const bool found = Section_Type_Of(session_id(), Col("SEC_COL")->Get_AsText(row), &type);
  std::string shown;
  for (const T_Section_Type& t : Section_Types())
    if (found && type == t.value) shown = language == T_Language::ARABIC ? t.atext : t.ltext;
  Col("TYPE_COL")->Set_AsText(row, shown);
  // A horizontal line keeps the plain choices.
  if (found && type.empty()) {
    Col("DETAIL_COL")->Set_AsText(row, "0");
    Col("SUM_COL")->Set_AsText(row, "0");
  }
  return found;
}

bool TB_GL_SEC_REP::Row_Has_Codes(int row) const {
  std::string type;
  return Section_Type_Of(session_id(), Col("SEC_COL")->Get_AsText(row), &type) && !type.empty();
}

void TB_GL_SEC_REP::Set_Form_Defaults() {
  O_DEForm::Set_Form_Defaults();
  form_data().owner_module_id = "GL";
  Require_Existing_Code(*this, Ctrl("FILTER_ID"));
  for (const char* id : {"OPEN_BALANCE", "TRANS_BALANCE", "CLOSE_BALANCE", "OPEN_PRINT_SUM"})
    Ctrl(id)->OnChangeValue = [this](O_Control&) { Apply_Print_Flags(); };
}

T_Result TB_GL_SEC_REP::Activate_Form() {
  const T_Result r = O_DEForm::Activate_Form();
  if (f_started) return r;
  f_started = true;
  const std::string sid = session_id();
  Master_Table_Info(Registered_Table_By_Name(GL_SEC_REP_TBL));
  Dict_ID("GL_SEC_REP");
  f_grid->Table_Info(Registered_Table_By_Name(GL_SEC_REP_DETAIL_TBL));
  f_grid->session_id_external(sid);
  for (int i = 0; i < f_grid->columncount(); ++i) f_grid->get_column(i)->session_id_external(sid);
  Col("SEC_COL")->Master_Table_Info(Registered_Table_By_Name(GL_SEC_TBL));
  for (const char* id : {"SEC_REP_ID", "FILTER_ID"}) Ctrl(id)->force_Load_From_Dict();
  for (const char* id : {"OPEN_TYPE", "TRANS_TYPE", "CLOSE_TYPE"}) Fill_Combo(Ctrl(id), Balance_Layouts());
  Fill_Combo(Ctrl("BALANCE_FORMAT"), Balance_Formats());
  Clear_Form();
  return r;
}

void TB_GL_SEC_REP::Apply_Print_Flags() {
  for (const char* part : {"OPEN", "TRANS", "CLOSE"}) {
    const std::string p(part);
    const bool printed = Trim_Text(Ctrl(p + "_BALANCE")->AsText()) == "1";
    for (const std::string& id : {p + "_TYPE", p + "_PRINT_SUM"}) {
      if (printed)
        Ctrl(id)->Enable_Org_Ctrl();
      else
        Ctrl(id)->Disable_Org_Ctrl();
    }
  }
}

int TB_GL_SEC_REP::New_Line() {
  int row = f_grid->Row_Count();
  if (row == 0 || f_grid->Empty_Row(row) != '1') row = f_grid->Add_Empty_Row();
  return row;
}

void TB_GL_SEC_REP::Clear_Form() {
  O_DEForm::Clear_Form();
  if (!f_started) return;
  for (const char* id : {"OPEN_TYPE", "TRANS_TYPE", "CLOSE_TYPE", "BALANCE_FORMAT"}) Ctrl(id)->AsText("0");
  Apply_Print_Flags();
  DataChanged(LOGIC_FALSE);
}

T_Result TB_GL_SEC_REP::Copy_Flds2Form(const O_Flds& record) {
  const T_Result r = O_DEForm::Copy_Flds2Form(record);
  for (int row = 1; row <= f_grid->Row_Count(); ++row)
    if (f_grid->Empty_Row(row) != '1') Show_Row_Type(row);
  Apply_Print_Flags();
  return r;
}

T_GL_Section_Report TB_GL_SEC_REP::Form_Report() const {
  T_GL_Section_Report rep;
  const auto text = [this](std::string_view id) { return Trim_Text(Ctrl(id)->AsText()); };
  rep.id = text("SEC_REP_ID");
  rep.aname = text("ANAME");
  rep.lname = text("LNAME");
  // An empty code box shows its padding: no filter.
  rep.filter = Ctrl("FILTER_ID")->Empty_Data() == LOGIC_TRUE ? std::string() : text("FILTER_ID");
  for (const std::string& f : Section_Report_Data_Fields()) rep.data[f] = text(f);
  for (int row = 1; row <= f_grid->Row_Count(); ++row) {
    if (f_grid->Empty_Row(row) == '1') continue;
    T_Section_Report_Row line;
    line.sec_id = Trim_Text(Col("SEC_COL")->Get_AsText(row));
    line.atitle = Trim_Text(Col("ATITLE_COL")->Get_AsText(row));
    line.ltitle = Trim_Text(Col("LTITLE_COL")->Get_AsText(row));
    line.printed = Trim_Text(Col("PRINTED_COL")->Get_AsText(row)) == "1";
    const std::string detail = Trim_Text(Col("DETAIL_COL")->Get_AsText(row));
    const std::string sum = Trim_Text(Col("SUM_COL")->Get_AsText(row));
    line.detail_mode = detail.empty() ? "0" : detail;
    line.column_sum = sum.empty() ? "0" : sum;
    rep.rows.push_back(line);
  }
  return rep;
}

T_Result TB_GL_SEC_REP::Save_Form2Disk() { return Save_GL_Section_Report(session_id(), Form_Report()); }

T_Result TB_GL_SEC_REP::Del_Master_Rec() {
  if (RecExist() != LOGIC_TRUE) return 0;
  return Delete_GL_Section_Report(session_id(), Trim_Text(Ctrl("SEC_REP_ID")->AsText()));
}

}  // namespace zyl
