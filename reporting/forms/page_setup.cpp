/*
 * Shows a report's paper, margins, heights and switches in a dialog and carries the chosen values
 * into the printed report. Show_Page_Setup fills the dialog from the layout through Set_Page_data;
 * OK runs O_PFrmProp1DoIt, which writes the layout and the criteria form. The report's tables take
 * the settings at the next generation, when Apply_Page_Setup lays them over the design it recorded
 * the first time. Three units meet here: millimetres on screen, 1/24 inch in the layout and pixels
 * in the report, so a figure must be converted each time it crosses over.
 */
#include "reporting/forms/page_setup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "controls/choice_controls.h"
#include "controls/combo_box.h"
#include "controls/data_control.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/toolbars.h"
#include "foundation/text.h"
#include "platform/ui/application.h"
#include "platform/ui/printer.h"
#include "reporting/forms/ro_form.h"
#include "reporting/forms/rq_form.h"
#include "reporting/output/report_config.h"
#include "reporting/tables/rep_table.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

// The page unit is 1/24 inch.
constexpr int kUnits_Per_Inch = 24;

// The Ids are what the code below looks controls up by. Margins and line switches bear the names
// of their layout settings, but COL_HEADR_HEIGHT is stored as COL_HEAD_HEIGHT and ROWS_HEIGHT as
// ROW_HEIGHT, so those two are copied one by one.
const T_Form_Decl& Page_Setup_Decl() {
  static const T_Form_Decl decl{
      .Id = "PAGESETUP",
      .ACaption = "ضبط الصفحة",
      .LCaption = "Page Setup",
      .Width = 560,
      .Columns = 2,
      .Caption_Width = 150,
      .Ctrls = {
          {.Id = "PAPERSIZE", .Kind = dkCombo, .ACaption = "حجم الورقة", .LCaption = "Paper Size", .Span = 2},
          {.Id = "PAGEWIDTH", .Kind = dkNum, .ACaption = "عرض الصفحة بال مم", .LCaption = "Page width in mm", .Row = 1},
          {.Id = "PAGEHEIGHT", .Kind = dkNum, .ACaption = "طول الصفحة بال مم", .LCaption = "Page Height in mm",
           .Row = 1, .Col = 1},
          {.Id = "LEFT_MARGIN", .Kind = dkNum, .ACaption = "الهامش الأيسر بال مم", .LCaption = "Left Margin in mm",
           .Row = 2},
          {.Id = "RIGHT_MARGIN", .Kind = dkNum, .ACaption = "الهامش الأيمن بال مم", .LCaption = "Right Margin in mm",
           .Row = 2, .Col = 1},
          {.Id = "TOP_MARGIN", .Kind = dkNum, .ACaption = "الهامش العلوي بال مم", .LCaption = "Top Margin in mm",
           .Row = 3},
          {.Id = "BOTTOM_MARGIN", .Kind = dkNum, .ACaption = "الهامش السفلي بال مم",
           .LCaption = "Bottom Margin in mm", .Row = 3, .Col = 1},
          {.Id = "COL_HEADR_HEIGHT", .Kind = dkNum, .ACaption = "إرتفاع عنوان الأعمدة", .LCaption = "Col. Header Height",
           .Row = 4},
          {.Id = "ROWS_HEIGHT", .Kind = dkNum, .ACaption = "إرتفاع الأسطر", .LCaption = "Rows Height", .Row = 4,
           .Col = 1},
          {.Id = "HOR_LINES", .Kind = dkCheck, .ACaption = "خطوط عرضية", .LCaption = "Horizontal Lines", .Row = 5},
          {.Id = "VER_LINES", .Kind = dkCheck, .ACaption = "خطوط طولية", .LCaption = "Vertical Lines", .Row = 5,
           .Col = 1},
          {.Id = "COUNT_REP_ROWS", .Kind = dkCheck, .ACaption = "عد أسطر التقرير", .LCaption = "Count Rows Lines",
           .Row = 6},
          {.Id = "PRINT_GRP_ROWS", .Kind = dkCheck, .ACaption = "طباعة عدد أسطر المجموعة",
           .LCaption = "Print Groups Lines Count", .Row = 6, .Col = 1},
      }};
  return decl;
}

// Each name is both a control's Id and a layout key, which lets one loop copy the four margins in
// either direction.
constexpr const char* kMargins[] = {"LEFT_MARGIN", "RIGHT_MARGIN", "TOP_MARGIN", "BOTTOM_MARGIN"};

// std::nearbyint follows the current rounding mode, by default half to even: 198.5 gives 198 and
// 199.5 gives 200.
int Round_Half_Even(double v) { return static_cast<int>(std::nearbyint(v)); }

// The screen shows millimetres, as its labels say; the layout keeps its own unit. A unit is more
// than a millimetre, so a figure taken to the other side and back is the figure it was.
int Units_To_Mm(int units) { return static_cast<int>(std::lround(units * 25.4 / kUnits_Per_Inch)); }
// A layout figure shown and stored again is unchanged, because rounding to a millimetre moves it
// by at most 0.47 of a unit. A margin of 9 units shows as 10 mm (9.525), and 10 mm is stored as 9
// units (9.449).
int Mm_To_Units(int mm) { return static_cast<int>(std::lround(mm * kUnits_Per_Inch / 25.4)); }

}  // namespace

// Inch sizes are multiplied by 24: Letter is 8.5 x 24 = 204 by 11 x 24 = 264. A custom kind gives
// an empty size, so callers test the kind before they use the result.
platform::Size Paper_Units(T_Paper_Kind kind) {
  switch (kind) {
    case T_Paper_Kind::pkLetter: return {204, 264};
    case T_Paper_Kind::pkLegal: return {204, 336};
    case T_Paper_Kind::pkExecutive: return {174, 252};
    case T_Paper_Kind::pkA4: return {198, 281};
    case T_Paper_Kind::pkCustom: break;
  }
  return {};
}

// The sides are sorted first, so 264 x 204 is still Letter. The match is exact: 198 x 280 is
// custom, and so is an empty size, which Set_Page_data then replaces with A4.
T_Paper_Kind Paper_Kind_Of(platform::Size units) {
  const platform::Size portrait{std::min(units.width, units.height), std::max(units.width, units.height)};
  for (T_Paper_Kind kind : {T_Paper_Kind::pkLetter, T_Paper_Kind::pkLegal, T_Paper_Kind::pkExecutive, T_Paper_Kind::pkA4})
    if (Paper_Units(kind) == portrait) return kind;
  return T_Paper_Kind::pkCustom;
}

platform::Size Units_To_Pixels(platform::Size units) {
  const double ratio = TRep_Config::Screen_Ratio();
  return {Round_Half_Even(units.width * ratio), Round_Half_Even(units.height * ratio)};
}

// A pixel is a quarter of a unit. Rounding half to even lets a sheet of 794 x 1123 pixels be
// recognised as A4: 198.5 goes down to 198 and 280.75 goes up to 281.
platform::Size Pixels_To_Units(platform::Size pixels) {
  const double ratio = static_cast<double>(kUnits_Per_Inch) / REPORT_PIXELS_PER_INCH;
  return {Round_Half_Even(pixels.width * ratio), Round_Half_Even(pixels.height * ratio)};
}

// ---------------------------------------------------------------------------------------------

TPAGESETUP::TPAGESETUP(platform::Component* owner, O_RQForm& rq_form) : O_PForm(owner), f_rq_form(&rq_form) {
  set_name("PAGESETUP");
  auto* prop = new O_PFrmProp(this);
  prop->Button_Caption.Assign("&مــــــــــــــــــــــــــــــــــــــــــــــــــوافــــق", "&Ok");
  prop->OnDoIt = [this](platform::Component*) { O_PFrmProp1DoIt(); };
  // Client_Height is where the declared rows end. The orientation box starts there, and the window
  // is then made taller by the box's 56 pixels and a margin.
  const T_Form_Layout layout = Build_Form_Decl(*this, Page_Setup_Decl(), O_Custom_Bar::kHeight);
  // The orientation: two choices under the declared rows.
  f_orientation = new o_radiogroupbox(this);
  f_orientation->set_name("PRINT_ORIENTATION_GRP");
  f_orientation->ID("PRINT_ORIENTATION_GRP");
  f_orientation->set_parent(this);
  f_orientation->Caption().Assign("الإتجاه", "Orientation");
  f_orientation->set_bounds(kDecl_Margin, layout.Client_Height, 560 - 2 * kDecl_Margin, 56);
  f_orientation->add_radio("0", "طباعة بطول الصفحة", "Portrait");
  f_orientation->add_radio("1", "طباعة بعرض الصفحة", "Landscape");
  f_orientation->Columns_Count(2);
  // The first choice is made before the handler is attached, so it cannot run the handler on a
  // half-built form. The paper list below follows the same order.
  f_orientation->RadioChecked(0);
  f_orientation->OnChangeValue = [this](O_Control&) { Print_Orientation_GrpChangeValue(); };
  set_client_size(560, layout.Client_Height + 56 + kDecl_Margin);
  if (auto* paper = dynamic_cast<O_ComboBox*>(Ctrl("PAPERSIZE"))) {
    // The items must stand in the order of T_Paper_Kind, because Paper() casts the selected index
    // straight to that type.
    paper->Add_Item("0", "0", "Letter 8 1/2 X 11 in", "Letter 8 1/2 X 11 in");
    paper->Add_Item("1", "1", "Legal 8 1/2 X 14 in", "Legal 8 1/2 X 14 in");
    paper->Add_Item("2", "2", "Executive 7 1/4 X 10 1/2 in", "Executive 7 1/4 X 10 1/2 in");
    paper->Add_Item("3", "3", "A4 210 X 297 mm", "A4 210 X 297 mm");
    paper->Add_Item("4", "4", "حجم مخصص", "Custom Size");
    paper->Selected_Item(static_cast<int>(T_Paper_Kind::pkA4));
    paper->OnChangeValue = [this](O_Control&) { PAPERSIZE_Change_Value(); };
  }
  Register_Controls();
  for (const char* id : kMargins) Put_Int(id, 0);
  Put_Int("COL_HEADR_HEIGHT", 15);
  Put_Int("ROWS_HEIGHT", 15);
}

O_Control* TPAGESETUP::Ctrl(const char* id) { return dynamic_cast<O_Control*>(Get_Control(id)); }

// Screen2Buffer comes first so that text still being typed is counted. Only one to six plain
// digits are taken, which keeps std::stoi within range; "-5", "12.5" and an empty box give 0.
int TPAGESETUP::Int_Of(const char* id) {
  O_Control* c = Ctrl(id);
  if (c == nullptr) return 0;
  c->Screen2Buffer();
  const std::string text = Trim_Text(c->AsText());
  if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::stoi(text);
}

void TPAGESETUP::Put_Int(const char* id, int value) {
  if (O_Control* c = Ctrl(id)) c->AsText(std::to_string(value));
}

int TPAGESETUP::Units_Of(const char* id) { return Mm_To_Units(Int_Of(id)); }

void TPAGESETUP::Put_Units(const char* id, int units) { Put_Int(id, Units_To_Mm(units)); }

// With no selection the answer is custom, the kind that leaves the two size boxes open for typing.
T_Paper_Kind TPAGESETUP::Paper() const {
  auto* paper = dynamic_cast<O_ComboBox*>(const_cast<TPAGESETUP*>(this)->Get_Control("PAPERSIZE"));
  const int index = paper ? paper->Selected_Item() : -1;
  return index >= 0 && index <= 4 ? static_cast<T_Paper_Kind>(index) : T_Paper_Kind::pkCustom;
}

bool TPAGESETUP::Landscape() const { return f_orientation->RadioChecked() == 1; }

void TPAGESETUP::Print_Orientation_GrpChangeValue() {
  if (Paper() == T_Paper_Kind::pkCustom) {
    // A custom size keeps its figures, turned with the page.
    const int w = Int_Of("PAGEWIDTH"), h = Int_Of("PAGEHEIGHT");  // millimetres, as shown
    // The sides are swapped only when their shape disagrees with the orientation, so a second call
    // changes nothing: 100 x 150 becomes 150 x 100 for landscape and then stays.
    if ((w > h) != Landscape()) {
      Put_Int("PAGEWIDTH", h);
      Put_Int("PAGEHEIGHT", w);
    }
  }
  PAPERSIZE_Change_Value();
}

// For a preset the size boxes are overwritten from the table: Letter in landscape shows 279 x 216
// mm. For a custom size the figures are left alone and only the boxes' mode changes.
void TPAGESETUP::PAPERSIZE_Change_Value() {
  const T_Paper_Kind kind = Paper();
  const bool custom = kind == T_Paper_Kind::pkCustom;
  if (!custom) {
    const platform::Size size = Paper_Units(kind);
    Put_Units("PAGEWIDTH", Landscape() ? size.height : size.width);
    Put_Units("PAGEHEIGHT", Landscape() ? size.width : size.height);
  }
  for (const char* id : {"PAGEWIDTH", "PAGEHEIGHT"})
    if (O_Control* c = Ctrl(id))
      c->Ctrl_Mode(custom ? T_Control_Mode::CONTROL_IS_EDITED : T_Control_Mode::CONTROL_IS_DISPLAYED);
}

void TPAGESETUP::Set_Page_data() {
  O_RQForm* rq = f_rq_form.get();
  O_ROForm* ro = rq ? rq->ROForm() : nullptr;
  // Without a criteria form or its report form there is no layout to read, so the dialog falls
  // back to an upright A4 page.
  if (rq == nullptr || ro == nullptr) {
    f_orientation->RadioChecked(0);
    if (auto* paper = dynamic_cast<O_ComboBox*>(Get_Control("PAPERSIZE")))
      paper->Selected_Item(static_cast<int>(T_Paper_Kind::pkA4));
    PAPERSIZE_Change_Value();
    return;
  }
  TRep_Config& config = ro->Rep_Config_Class();
  // The paper of the page chosen before (the layout's, else this session's); else A4 (a page
  // measured on a printer is its printable part, never a whole sheet), in the layout's orientation.
  platform::Size pixels;
  platform::Size units = ro->Chosen_Page(pixels) ? Pixels_To_Units(pixels) : platform::Size{};
  T_Paper_Kind kind = Paper_Kind_Of(units);
  // With no page chosen the size is empty and was classed as custom above, so both the size and
  // the kind are replaced here.
  if (units.width <= 0 || units.height <= 0) {
    units = Paper_Units(T_Paper_Kind::pkA4);
    kind = T_Paper_Kind::pkA4;
  }
  f_orientation->RadioChecked(config.Page_Orientation() ? 1 : 0);
  if (auto* paper = dynamic_cast<O_ComboBox*>(Get_Control("PAPERSIZE"))) paper->Selected_Item(static_cast<int>(kind));
  // The orientation comes from the layout, not from the stored sides: these are sorted and laid
  // out to suit it, whichever way round they were kept.
  const bool landscape = Landscape();
  Put_Units("PAGEWIDTH", landscape ? std::max(units.width, units.height) : std::min(units.width, units.height));
  Put_Units("PAGEHEIGHT", landscape ? std::min(units.width, units.height) : std::max(units.width, units.height));
  for (const char* id : kMargins) Put_Units(id, config.Get_Int(id));
  const int header = config.Get_Int("COL_HEAD_HEIGHT"), rows = config.Get_Int("ROW_HEIGHT");
  Put_Int("COL_HEADR_HEIGHT", header > 0 ? header : 15);
  Put_Int("ROWS_HEIGHT", rows > 0 ? rows : 15);
  const auto logic = [](const std::string& v) { return Trim_Text(v) == "1" ? LOGIC_TRUE : LOGIC_FALSE; };
  for (const char* id : {"HOR_LINES", "VER_LINES"})
    if (O_Control* c = Ctrl(id)) c->AsLogic(logic(config.Get(id)));
  if (O_Control* c = Ctrl("COUNT_REP_ROWS")) c->AsLogic(rq->Count_Rep_Rows());
  if (O_Control* c = Ctrl("PRINT_GRP_ROWS")) c->AsLogic(rq->Print_Grp_Rows());
  // This runs last because it reads the paper and orientation set above. It restores a preset's
  // exact size and decides whether the size boxes can be edited.
  PAPERSIZE_Change_Value();
}

// The values go back in the layout's units. If the criteria form or its report form is gone,
// nothing is written, but the dialog still closes with OK.
void TPAGESETUP::O_PFrmProp1DoIt() {
  O_RQForm* rq = f_rq_form.get();
  O_ROForm* ro = rq ? rq->ROForm() : nullptr;
  if (rq != nullptr && ro != nullptr) {
    TRep_Config& config = ro->Rep_Config_Class();
    config.Set("COL_HEAD_HEIGHT", std::to_string(Int_Of("COL_HEADR_HEIGHT")));
    config.Set("ROW_HEIGHT", std::to_string(Int_Of("ROWS_HEIGHT")));
    const auto flag = [this](const char* id) {
      O_Control* c = Ctrl(id);
      // The switch is read from the screen first, so a tick made just before OK counts. A missing
      // control gives "0".
      if (c) c->Screen2Buffer();
      return c != nullptr && c->AsLogic() == LOGIC_TRUE ? std::string("1") : std::string("0");
    };
    // The layout's default flag stays as it is: it is set through the report's menu (Save As
    // Default), never here.
    config.Set("HOR_LINES", flag("HOR_LINES"));
    config.Set("VER_LINES", flag("VER_LINES"));
    for (const char* id : kMargins) config.Set(id, std::to_string(Units_Of(id)));
    rq->Print_Grp_Rows(flag("PRINT_GRP_ROWS") == "1" ? LOGIC_TRUE : LOGIC_FALSE);
    rq->Count_Rep_Rows(flag("COUNT_REP_ROWS") == "1" ? LOGIC_TRUE : LOGIC_FALSE);
    config.Page_Orientation(Landscape());
    const platform::Size units{Units_Of("PAGEWIDTH"), Units_Of("PAGEHEIGHT")};
    // A page of nothing would leave the report no room for a row: the page stays as it was.
    if (units.width > 0 && units.height > 0) {
      // The page is kept twice: in units in the layout, which Chosen_Page looks at first, and in
      // pixels in the criteria form, for a layout that has no page size.
      config.Set("PAGE_WIDTH", std::to_string(units.width));
      config.Set("PAGE_HEIGHT", std::to_string(units.height));
      rq->PageSize(Units_To_Pixels(units));
    }
  }
  set_modal_result(platform::IDOK);
  close();
}

// ---------------------------------------------------------------------------------------------
// The report form's side: what the criteria form's page setup gives its report.

T_Logic O_ROForm::Print_Grp_Rows() const {
  // Without a criteria form the switch reads as off; the two getters below fall back in the same
  // way.
  auto* rq = dynamic_cast<O_RQForm*>(RQForm());
  return rq ? rq->Print_Grp_Rows() : LOGIC_FALSE;
}

T_Logic O_ROForm::Count_Rep_Rows() const {
  auto* rq = dynamic_cast<O_RQForm*>(RQForm());
  return rq ? rq->Count_Rep_Rows() : LOGIC_FALSE;
}

std::string O_ROForm::selected_columns_id() const {
  auto* rq = dynamic_cast<O_RQForm*>(RQForm());
  return rq ? rq->selected_columns_id() : std::string();
}

bool O_ROForm::Chosen_Page(platform::Size& pixels) const {
  auto* rq = dynamic_cast<O_RQForm*>(RQForm());
  if (rq == nullptr) return false;
  // The layout's page (a layout loaded brings its own), else the one chosen in this session.
  if (F_Rep_Config_Class) {
    const platform::Size units{F_Rep_Config_Class->Get_Int("PAGE_WIDTH"), F_Rep_Config_Class->Get_Int("PAGE_HEIGHT")};
    if (units.width > 0 && units.height > 0) {
      pixels = Units_To_Pixels(units);
      return true;
    }
  }
  // A size from Measure_Page_Size does not set f_page_size_chosen, so it does not pass for a page
  // the user chose. When the answer is false, `pixels` is left untouched.
  if (!rq->Page_Size_Chosen() || rq->PageSize().width <= 0 || rq->PageSize().height <= 0) return false;
  pixels = rq->PageSize();
  return true;
}

bool O_ROForm::Chosen_Paper(double& width_inches, double& height_inches) const {
  platform::Size page;
  if (!Chosen_Page(page)) return false;
  // The printer takes the sheet upright; the layout's orientation turns it.
  width_inches = static_cast<double>(std::min(page.width, page.height)) / REPORT_PIXELS_PER_INCH;
  // An A4 page of 792 x 1124 pixels gives 8.25 x 11.71 inches, whichever way the page is turned.
  height_inches = static_cast<double>(std::max(page.width, page.height)) / REPORT_PIXELS_PER_INCH;
  return true;
}

void O_ROForm::assign_open_query_params_flds(o_rep_table_abs& table, O_Flds& record) {
  Get_Query_Flds(table.Language(), record);
}

void O_ROForm::Apply_Page_Setup() {
  auto* rq = dynamic_cast<O_RQForm*>(RQForm());
  // At the first generation: the tables and the logo flag as designed (the layout file read), which
  // the settings start from.
  if (!f_page_design_recorded) {
    // The design is recorded once. Recording it again at a later generation would take earlier
    // settings for the design, and lines switched off by the user would stay on.
    f_page_design_recorded = true;
    for (int b = 0; b < F_Report->Band_Count(); ++b)
      if (auto* table = dynamic_cast<o_rep_table_abs*>(F_Report->Get_Band(b)))
        f_table_page_design.push_back(
            {table, table->F_Hor_Lines, table->Ver_Lines, table->Header_Height_Value, table->Row_Height_Value});
    f_design_logo = F_Report->Print_comp_logo;
    f_design_height = F_Report->ReportHeight;
  }
  if (rq == nullptr) return;
  // The page chosen (the layout's or this session's) is the page's height; none: the design's.
  platform::Size page;
  // Falling back to the recorded height, not the current one, lets a page chosen for an earlier
  // run be dropped again.
  F_Report->ReportHeight = Chosen_Page(page) ? page.height : f_design_height;
  F_Report->Print_comp_logo = f_design_logo == LOGIC_TRUE || rq->print_comp_logo() == LOGIC_TRUE ? LOGIC_TRUE : LOGIC_FALSE;
  TRep_Config& config = Rep_Config_Class();
  const bool hor = Trim_Text(config.Get("HOR_LINES")) == "1", ver = Trim_Text(config.Get("VER_LINES")) == "1";
  const int header = config.Get_Int("COL_HEAD_HEIGHT"), rows = config.Get_Int("ROW_HEIGHT");
  // A table designed with its lines keeps them; one designed without takes the layout's. The
  // heights the layout gives replace the design's (none given keeps them).
  for (const T_Table_Page_Design& d : f_table_page_design) {
    d.table->F_Hor_Lines = d.hor == LOGIC_TRUE || hor ? LOGIC_TRUE : LOGIC_FALSE;
    d.table->Ver_Lines = d.ver == LOGIC_TRUE || ver ? LOGIC_TRUE : LOGIC_FALSE;
    // With a designed header of 18, a layout value of 15 gives 15 and a layout value of 0 gives
    // 18.
    d.table->Header_Height_Value = header > 0 ? header : d.header_height;
    d.table->Row_Height_Value = rows > 0 ? rows : d.row_height;
  }
}

// ---------------------------------------------------------------------------------------------
// The criteria form's side.

void O_RQForm::Measure_Page_Size() {
  // With no printer, or one without a name, F_PageSize keeps the value it had.
  if (!platform::Printer::installed()) return;
  platform::Printer& printer = platform::Printer::current();
  if (printer.printer_name().empty()) return;
  // std::max keeps a reported resolution of 0 from dividing by zero. At 600 dots per inch the
  // factor is 0.16, so a width of 4960 with an offset of 100 gives 794 - 2 x 16 = 762.
  const double h = static_cast<double>(REPORT_PIXELS_PER_INCH) / std::max(1, printer.pixels_per_inch_x());
  const double v = static_cast<double>(REPORT_PIXELS_PER_INCH) / std::max(1, printer.pixels_per_inch_y());
  // The offsets are printer pixels too: converted before they are taken off (the old measure took
  // printer pixels off screen pixels).
  F_PageSize = {static_cast<int>(std::lround(printer.page_width() * h)) -
                    2 * static_cast<int>(std::lround(printer.physical_offset_x() * h)),
                static_cast<int>(std::lround(printer.page_height() * v)) -
                    2 * static_cast<int>(std::lround(printer.physical_offset_y() * v))};
}

void O_RQForm::PageSize(platform::Size size) {
  f_page_size_chosen = true;
  // The report takes it as its page height at its next generation (`O_ROForm::Apply_Page_Setup`).
  F_PageSize = size;
}

TPAGESETUP* O_RQForm::Page_Setup() const { return dynamic_cast<TPAGESETUP*>(F_Page_Setup.get()); }

void O_RQForm::Show_Page_Setup() {
  // The dialog is built once and shown again later. Language and values can change between
  // showings, so they are set each time, and Set_Page_data runs last before the form appears.
  if (!F_Page_Setup) {
    auto* form = new TPAGESETUP(&platform::Application::instance(), *this);
    form->Complete_Creation();
    form->session_id(session_id());
    form->form_data().owner_module_id = form_data().owner_module_id;
    form->set_full_permission();
    F_Page_Setup = form;
  }
  TPAGESETUP& form = *Page_Setup();
  form.Language(Language());
  form.Start_Form(&form);
  form.Set_Page_data();
  form.show_modal();
}

}  // namespace zyl
