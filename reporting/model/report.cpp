/*
 * Turns a query's records into report pages: a generation opens the query, walks its records and
 * lets the table bands print each accepted one between the page header and footer. What is printed
 * becomes elements that pass through Add_Element, which shifts them by the left margin and either
 * stores them on the current page or paints them at once on the printer. Printed_Page, Current_Top
 * and the processing status are shared by all these steps. Once a generation has ended, another
 * starts only after ReleaseReport. The rest handles margins and printer scaling, the saved column
 * choice, the selection, and searching.
 */
#include "reporting/model/report.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>

#include "database/display_defaults.h"
#include "database/fields.h"
#include "database/query.h"
#include "dictionary/module_config.h"
#include "foundation/basic_session.h"
#include "foundation/dates.h"
#include "foundation/globals.h"
#include "foundation/ini_file.h"
#include "foundation/numbers.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/printer.h"
#include "reporting/model/elements.h"
#include "reporting/output/report_config.h"

namespace zyl {

// Holds a one-pixel bitmap only for its canvas, which measures text whenever the report is not
// being printed.
struct O_CustomReport::Measure {
  platform::Bitmap bitmap{1, 1};
};

namespace {

// Clears the progress display and leaves the status Processed however the generation ends.
class T_Generation_End {
 public:
  // Both arguments are borrowed: the status is referred to, not copied, so it must outlive this
  // guard. A null host is allowed.
  T_Generation_End(O_Report_Host* host, TProcessStatus& status) : f_host(host), f_status(status) {}
  ~T_Generation_End() {
    // The status changes first, so a host that looks at the report from Clear_Progress already
    // finds the generation ended.
    f_status = TProcessStatus::Processed;
    if (f_host != nullptr) f_host->Clear_Progress();
  }
  T_Generation_End(const T_Generation_End&) = delete;
  T_Generation_End& operator=(const T_Generation_End&) = delete;

 private:
  O_Report_Host* f_host;
  TProcessStatus& f_status;
};

// A font height may be negative, as Windows uses the sign to tell character height from cell
// height; layout needs the size alone.
int Char_Height(const platform::Font& font) { return std::abs(font.height()); }

}  // namespace

O_CustomReport::O_CustomReport()
    : Query_Flds(std::make_unique<O_Flds>()),
      f_language(Get_Lang1()),
      f_create_language(Get_Lang1()),
      f_measure(std::make_unique<Measure>()) {
  for (t_font* font : {&System_Font, &Customer_Font}) {
    font->set_color(platform::clBlack);
    font->set_size(10);
    font->set_style(platform::FontStyle::fsBold, true);
  }
  ReportWidth = 8 * REPORT_PIXELS_PER_INCH;
  ReportHeightInInch(11);
  // The page on the screen stays whole (the screen keeps its selected element).
  Pages.Shown_Page(&Current_Page);
}

// Defined here, where Measure is a complete type, because destroying the pointer to it needs the
// full definition.
O_CustomReport::~O_CustomReport() = default;

// Returns the first page header among the bands, or null; callers take null as a report without a
// header, not as an error.
O_PageHeader* O_CustomReport::PagehCtrl() const {
  for (const auto& band : f_bands)
    if (auto* header = dynamic_cast<O_PageHeader*>(band.get())) return header;
  return nullptr;
}
O_PageFooter* O_CustomReport::PageFCtrl() const {
  for (const auto& band : f_bands)
    if (auto* footer = dynamic_cast<O_PageFooter*>(band.get())) return footer;
  return nullptr;
}
// Only this first table receives the saved column choice in Apply_Selected_Columns.
O_Rep_Table_Band* O_CustomReport::first_rep_table() const {
  for (const auto& band : f_bands)
    if (auto* table = dynamic_cast<O_Rep_Table_Band*>(band.get())) return table;
  return nullptr;
}
T_Logic O_CustomReport::has_active_group() const {
  for (const auto& band : f_bands)
    if (auto* table = dynamic_cast<O_Rep_Table_Band*>(band.get()); table != nullptr && table->has_active_group() == LOGIC_TRUE)
      return LOGIC_TRUE;
  return LOGIC_FALSE;
}
void O_CustomReport::Sort_Columns() {
  for (const auto& band : f_bands)
    if (auto* table = dynamic_cast<O_Rep_Table_Band*>(band.get())) table->Sort_Columns();
}

std::string O_CustomReport::session_id() const {
  return Host == nullptr ? Current_Session_Id() : Host->session_id();
}
std::string O_CustomReport::Module_Id() const { return Host == nullptr ? "00" : Host->Module_Id(); }
platform::Canvas* O_CustomReport::Measure_Canvas() { return &f_measure->bitmap.canvas(); }
Element_Config_Hooks* O_CustomReport::Element_Config() const { return Host == nullptr ? nullptr : Host->Config(); }

// ---------------------------------------------------------------------------------------------
// Units and margins

int O_CustomReport::Left_Margin() const {
  const TRep_Config* config = Host == nullptr ? nullptr : Host->Config();
  return config == nullptr ? 0 : config->pxLeft_Margin();
}
// ReportWidth is the area between the side margins, so they are added here, while ReportHeight
// includes its margins and NetReportHeight subtracts them. With margins of 40 on each side, a
// width of 800 becomes 880 and a height of 1100 becomes 1020.
int O_CustomReport::NetReportWidth() const {
  const TRep_Config* config = Host == nullptr ? nullptr : Host->Config();
  return config == nullptr ? ReportWidth : ReportWidth + config->pxLeft_Margin() + config->pxRight_Margin();
}
int O_CustomReport::NetReportHeight() const {
  const TRep_Config* config = Host == nullptr ? nullptr : Host->Config();
  return config == nullptr ? ReportHeight : ReportHeight - config->pxTop_Margin() - config->pxBottom_Margin();
}
// While a generation runs, the bottom margin is read once and reused, so each of its pages breaks
// at the same height even if the configuration changes meanwhile. Outside a generation the current
// margin is read every time. Generate clears the flag before each run.
int O_CustomReport::ReportBottom() const {
  const TRep_Config* config = Host == nullptr ? nullptr : Host->Config();
  if (config == nullptr) return ReportHeight;
  if (f_status != TProcessStatus::InProcessing) return ReportHeight - config->pxBottom_Margin();
  if (!f_generation_bottom_read) {
    f_generation_bottom = config->pxBottom_Margin();
    f_generation_bottom_read = true;
  }
  return ReportHeight - f_generation_bottom;
}
// Gives 1.0 without a configuration or with a height of zero or less, which also avoids dividing
// by zero.
double O_CustomReport::Margin_Height_Ratio() const {
  if (Host == nullptr || Host->Config() == nullptr || ReportHeight <= 0) return 1.0;
  return static_cast<double>(NetReportHeight()) / ReportHeight;
}
// Works out the scale and shift that carry report pixels to printer pixels. Without `natural` the
// page is stretched to fill the sheet between its margins, each direction by its own ratio; with
// it, both directions share one scale that never exceeds real size.
O_CustomReport::T_Sheet_Map O_CustomReport::Sheet_Map(const platform::Printer& printer, bool natural) const {
  const TRep_Config* config = Host == nullptr ? nullptr : Host->Config();
  const int l = Left_Margin(), r = config == nullptr ? 0 : config->pxRight_Margin();
  const int t = config == nullptr ? 0 : config->pxTop_Margin();
  const double dx = static_cast<double>(printer.pixels_per_inch_x()) / REPORT_PIXELS_PER_INCH;
  const double dy = static_cast<double>(printer.pixels_per_inch_y()) / REPORT_PIXELS_PER_INCH;
  // The printer's canvas starts at its printable page, inside the sheet's unprintable edges.
  const int off_l = printer.physical_offset_x(), off_t = printer.physical_offset_y();
  const int off_r = std::max(0, printer.paper_width() - printer.page_width() - off_l);
  const int off_b = std::max(0, printer.paper_height() - printer.page_height() - off_t);
  // Each edge takes the larger of the wanted margin and the strip the printer cannot print on, so
  // a margin of 0 still keeps the content on the printable area.
  const double left = std::max(l * dx, static_cast<double>(off_l));
  const double right = std::max(r * dx, static_cast<double>(off_r));
  const double top = std::max(t * dy, static_cast<double>(off_t));
  const double bottom = std::max((ReportHeight - ReportBottom()) * dy, static_cast<double>(off_b));
  // The page's area: its width between the margins, its height down to its bottom margin (the
  // page's elements start at its top; the top margin is the sheet's).
  const double width = std::max(1, ReportWidth), height = std::max(1, ReportBottom());
  T_Sheet_Map map;
  // The lower limit of 0.01 keeps the ratios positive when the margins use up the paper, since the
  // shifts below divide by them.
  map.h_ratio = std::max(0.01, (printer.paper_width() - left - right) / width);
  map.v_ratio = std::max(0.01, (printer.paper_height() - top - bottom) / height);
  if (natural) {
    // The tighter direction decides. If the sheet allows 0.8 of real size across and 0.9 down,
    // both use 0.8 and the proportions hold; the 1.0 stops a small page from being enlarged.
    const double scale = std::min({1.0, map.h_ratio / dx, map.v_ratio / dy});
    map.h_ratio = scale * dx;
    map.v_ratio = scale * dy;
  }
  // Rounded down: the page's first pixel lands on the margin or inside it, never in it.
  map.x_shift = static_cast<int>(std::floor(l - (left - off_l) / map.h_ratio));
  // The left margin `l` enters the horizontal shift because Add_Element has already moved every
  // element right by it; no such move is made downwards, so the vertical shift starts from 0. For
  // example, l 40, left 120, off_l 50 and h_ratio 3 give 40 - 70 / 3 = 16.67, rounded down to 16.
  map.y_shift = static_cast<int>(std::floor(-(top - off_t) / map.v_ratio));
  return map;
}
void O_CustomReport::ReportHeightInInch(double inches) {
  ReportHeight = static_cast<int>(std::lrint(inches * REPORT_PIXELS_PER_INCH));
}

void O_CustomReport::ReportWidthInInch(double inches) {
  ReportWidth = static_cast<int>(std::lrint(inches * REPORT_PIXELS_PER_INCH));
}
// The width is stored in whole pixels, so the inches read back are rounded to thousandths and may
// differ slightly from the value that was set.
double O_CustomReport::ReportWidthInInch() const {
  return std::round(ReportWidth * 1000.0 / REPORT_PIXELS_PER_INCH) / 1000.0;
}

// Copies the page size, the languages and the page position only. The pages, bands, query and
// selection of this report stay as they are.
void O_CustomReport::Assign_Report(const O_CustomReport& other) {
  ReportWidth = other.ReportWidth;
  ReportHeight = other.ReportHeight;
  f_language = other.f_language;
  f_create_language = other.f_create_language;
  Current_Page = other.Current_Page;
  Local_PageCount = other.Local_PageCount;
}

int O_CustomReport::Element_Count() const {
  int n = 0;
  // Counted without making written-out pages again.
  for (int i = 0; i < Pages.count(); ++i) n += static_cast<const O_Rep_Page*>(Pages.get_obj(i))->Element_Count();
  return n;
}

// Measures on the canvas that will show the text: the printer's while printing, otherwise the
// one-pixel bitmap's. The canvas is left with `font` set.
int O_CustomReport::Text_Width(const std::string& text, const platform::Font& font) {
  platform::Canvas& canvas = f_printer != nullptr && f_device == T_Printing_Device::pdPrinter
                                 ? f_printer->canvas()
                                 : *Measure_Canvas();
  canvas.set_font(font);
  return canvas.text_width(text);
}

// ---------------------------------------------------------------------------------------------
// Events

T_Logic O_CustomReport::Do_Before() {
  T_Logic answer = LOGIC_TRUE;
  if (Before_Event) Before_Event(answer);
  // Columns are applied after the handler has agreed, so they act on the bands as the handler left
  // them; a refusal skips them.
  if (answer == LOGIC_TRUE) Apply_Selected_Columns();
  return answer;
}
// Asked after each record, and a cancel request overrides everything else. An OnScope handler must
// set its answer to true to go on, because it starts as false. With neither handler nor query the
// report makes a single pass.
T_Logic O_CustomReport::Do_Scope() {
  if (Host != nullptr && Host->Cancel_Requested()) return LOGIC_FALSE;
  if (OnScope) {
    T_Logic go_on = LOGIC_FALSE;
    OnScope(Query, go_on);
    return go_on;
  }
  if (Query == nullptr) return LOGIC_FALSE;
  return Query->Eof() ? LOGIC_FALSE : LOGIC_TRUE;
}
// A handler replaces the query's Next altogether, so it has to advance the data itself or the loop
// in Generate stays on the same record.
void O_CustomReport::Do_Skip() {
  if (OnSkip)
    OnSkip(Query);
  else if (Query != nullptr)
    Query->Next();
}
// Unlike Do_Scope, the answer starts as true: a handler that leaves it alone accepts the record.
T_Logic O_CustomReport::Do_Filter() {
  T_Logic ok = LOGIC_TRUE;
  if (OnFilter) OnFilter(Query, ok);
  return ok;
}
void O_CustomReport::Do_After() {
  if (After_Event) After_Event(*this);
}
T_Logic O_CustomReport::Do_Before_New_Page() {
  T_Logic ok = LOGIC_TRUE;
  if (Before_New_Page) Before_New_Page(ok);
  return ok;
}

namespace {
// A name that becomes part of a file name: letters, digits, "_" and "-" only.
bool Plain_Name(std::string_view name) {
  // Compiled once and reused. The match must cover the whole name, so "../x" and an empty name
  // both fail, and a name cannot lead out of the folder.
  static const std::regex safe("[A-Za-z0-9_-]+");
  return std::regex_match(name.begin(), name.end(), safe);
}
}  // namespace

// An empty result means that a name was refused, and callers must test for it before touching the
// disk. Form SALES with id 3 gives a file SALES_3.ini in the company's folder under REP_COLUMNS.
// The session path is joined without a separator, so it has to end with one.
std::string Selected_Columns_File(std::string_view session_id, std::string_view form_name, std::string_view id) {
  if (!Plain_Name(form_name) || !Plain_Name(id)) return {};
  return get_session_path(session_id) + "REP_COLUMNS/" + get_session_comp_id(session_id) + "/" +
         std::string(form_name) + "_" + std::string(id) + ".ini";
}

// Writing is the last step, so a refused column name returns -1108 and leaves a file saved earlier
// as it was. An empty list is refused too.
T_Result Save_Selected_Columns(std::string_view session_id, std::string_view form_name, std::string_view id,
                               const T_Strings& column_ids) {
  const std::string file = Selected_Columns_File(session_id, form_name, id);
  if (file.empty() || column_ids.empty()) return -1108;
  O_Ini_File ini;
  O_Ini_Section* main = ini.add_section("MAIN");
  main->WriteString("FORM_NAME", Upper_Text(form_name));
  main->WriteInteger("COLUMNS", static_cast<long long>(column_ids.size()));
  for (std::size_t i = 0; i < column_ids.size(); ++i) {
    // "MAIN" is the file's own section, never a column.
    if (!Plain_Name(column_ids[i]) || Upper_Text(column_ids[i]) == "MAIN") return -1108;
    // Each column becomes a section of its own, numbered from 1. Apply_Selected_Columns does not
    // read ORDER: it takes the columns in the order in which ReadSections lists the sections.
    ini.add_section(column_ids[i])->WriteInteger("ORDER", static_cast<long long>(i + 1));
  }
  return ini.write_Ini_File(file);
}

void O_CustomReport::Apply_Selected_Columns() {
  if (Host == nullptr) return;
  const std::string id = Host->selected_columns_id();
  if (Trim_Text(id).empty()) return;
  const std::string file = Selected_Columns_File(session_id(), Host->Form_Name(), id);
  if (file.empty()) return;
  std::error_code ec;
  // With the error code passed in, a failure to make the folder does not throw, and the loading
  // simply goes on.
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
  O_Ini_File ini(file);
  T_Strings columns;
  T_Strings sections;
  ini.ReadSections(sections);
  for (const std::string& section : sections)
    if (Upper_Text(section) != "MAIN") columns.push_back(section);
  // With no columns saved, the table keeps the columns it already has instead of being given an
  // empty choice.
  if (O_Rep_Table_Band* table = first_rep_table(); table != nullptr && !columns.empty())
    table->set_selected_columns(columns);
}

// ---------------------------------------------------------------------------------------------
// Generation

void O_CustomReport::Set_Current_Page(int page) {
  // An invalid page or the page already shown changes nothing, and the host is not told.
  if (valid_page_no(page) != LOGIC_TRUE || page == Current_Page) return;
  // The selection's row, top and item, taken before its page may be let go for the new one.
  const O_Element* was = f_selected_page != page ? Selected_Element() : nullptr;
  const bool had_row = was != nullptr && was->Row_Info != nullptr;
  const int row_top = had_row ? was->Row_Info->Row_Top : -1;
  const Element_Item_Hooks* item = was != nullptr ? was->Parent_Item : nullptr;
  // Set before the new page is fetched, because the page list watches this field: from here on the
  // new page is the one kept whole, and the old one may be written out. The old element must not
  // be used after this point, only the values copied above.
  Current_Page = page;
  if (f_selected_page != page) {
    f_selected_page = f_selected_index = -1;
    // A selected row follows to the row of the new page at the same top: the same column's element
    // there, else the row's first; no such row, no selection.
    const O_Rep_Page& now = *Pages.Get_Item(page);
    if (const O_Rep_Row_Info* row = had_row ? now.Get_Row_By_Top(row_top) : nullptr; row != nullptr) {
      const O_Element* chosen = nullptr;
      for (int i = 0; i < row->Elements().count() && chosen == nullptr; ++i)
        if (const O_Element* e = row->Elements().GetElement(i); e != nullptr && item != nullptr && e->Parent_Item == item)
          chosen = e;
      if (chosen == nullptr && row->Elements().count() > 0) chosen = row->Elements().GetElement(0);
      // The chosen element is turned into its index on the page, since the selection is stored as
      // page and index.
      for (int i = 0; chosen != nullptr && i < now.Element_Count(); ++i)
        if (now.Get_Element(i) == chosen) {
          f_selected_page = page;
          f_selected_index = i;
          break;
        }
    }
  }
  if (Host != nullptr) Host->Current_Page_Changed();
}

// The selection is looked up anew on each call, because a page written out frees its elements and
// a kept pointer would no longer be valid. It counts only while its page is the current one;
// otherwise the result is null.
O_Element* O_CustomReport::Selected_Element() const {
  if (f_selected_page != Current_Page || valid_page_no(f_selected_page) != LOGIC_TRUE) return nullptr;
  const O_Rep_Page& page = *Pages.Get_Item(f_selected_page);
  return f_selected_index >= 0 && f_selected_index < page.Element_Count() ? page.Get_Element(f_selected_index)
                                                                          : nullptr;
}

// Clears the old selection first, so null or an element that is not on the current page leaves
// nothing selected.
void O_CustomReport::Select_Element(const O_Element* element) {
  f_selected_page = f_selected_index = -1;
  if (element == nullptr || valid_page_no(Current_Page) != LOGIC_TRUE) return;
  const O_Rep_Page& page = *Pages.Get_Item(Current_Page);
  for (int i = 0; i < page.Element_Count(); ++i)
    if (page.Get_Element(i) == element) {
      f_selected_page = Current_Page;
      f_selected_index = i;
      return;
    }
}

// Searches forward from the current page to the last one, without returning to the start. With
// element 4 selected and `after_selection` set, it begins at element 5 of that page and at element
// 0 of each later page. Invisible elements are passed over, and an empty value finds nothing.
O_Element* O_CustomReport::Search4Value(const std::string& value, bool after_selection) {
  if (value.empty()) return nullptr;
  const int first_page = std::max(0, Current_Page);
  const int first_index = after_selection && Selected_Element() != nullptr ? f_selected_index + 1 : 0;
  for (int p = first_page; p < PageCount(); ++p) {
    const O_Rep_Page& page = *Pages.Get_Item(p);
    for (int i = p == first_page ? first_index : 0; i < page.Element_Count(); ++i) {
      O_Element* e = page.Get_Element(i);
      if (e->Is_Visible() == LOGIC_TRUE && e->Text_Exist_In_Element(f_language, value) == LOGIC_TRUE) {
        // The page changes first, because Set_Current_Page may move the selection to a matching
        // row; the two assignments after it then put the selection on the element found.
        Set_Current_Page(p);
        f_selected_page = p;
        f_selected_index = i;
        return e;
      }
    }
  }
  return nullptr;
}

// Runs only from the status NotProcessed. A finished report stays Processed, so another call
// generates nothing until ReleaseReport has been called.
void O_CustomReport::FireReport(T_Printing_Device device) {
  // Re-entry (a second fire while one runs, as a pumped message may ask) is refused here too.
  if (f_status != TProcessStatus::NotProcessed || device == T_Printing_Device::pdImage) {
    // For pdImage on an unprocessed report only the device is noted and no page is made. In any
    // other status the device already in use stays.
    f_device = f_status == TProcessStatus::NotProcessed ? device : f_device;
    return;
  }
  if (device == T_Printing_Device::pdPrinter) {
    if (f_printer == nullptr) return;
    // The page count first, so that every printed page text reads the final count.
    Generate(T_Printing_Device::pdNone);
    // The count from the trial run lets page 3 print "3/12", where the running count would give
    // "3/3". Its pages are then dropped, as the second run paints straight to the printer.
    f_known_page_count = Pages.count();
    f_status = TProcessStatus::NotProcessed;
    Pages.clear_data();
    f_selected_page = f_selected_index = -1;
    Generate(T_Printing_Device::pdPrinter);
    // Back to 0, so that a later generation for another device counts its own pages.
    f_known_page_count = 0;
    return;
  }
  Generate(device);
}

// Runs in fixed stages: reset, open the query, go through the records, add the cancel note and
// call the after event, then set the final page texts and close the query. If Do_Before refuses,
// no page is made but the last two stages still run.
void O_CustomReport::Generate(T_Printing_Device device) {
  f_device = device;
  Pages.clear_data();
  f_selected_page = f_selected_index = -1;
  Current_Page = Printed_Page = -1;
  F_Last_Page = -1;
  Local_PageCount = 0;
  f_create_language = f_language;
  // Set before anything is laid out, because the margins are held fixed only in this status. The
  // two flags cleared below make this run read them afresh.
  f_status = TProcessStatus::InProcessing;
  f_generation_margin_read = false;
  f_generation_bottom_read = false;
  T_Generation_End end(Host, f_status);
  const Element_Paint_Scope languages;
  if (Host != nullptr) Host->Show_Progress(O_Text("جاري تجهيز البيانات", "Preparing Data On Progress"));

  if (Query != nullptr) {
    if (Host != nullptr && ignore_extra_where != LOGIC_TRUE) {
      Query->Extra_Where = Host->Extra_Where();
      Query->Extra_Rep_Filter = Host->Extra_Rep_Filter();
    }
    // These fields are local to the block, so the query has to be opened before the block ends.
    O_Flds params;
    if (OnAssign_Query_Flds)
      OnAssign_Query_Flds(Query, params);
    else if (Host != nullptr)
      Host->Get_Query_Flds(f_language, params);
    Query->Query_Flds(&params);
    Query->Open_Query(session_id());
  }
  if (Do_Before() == LOGIC_TRUE) {
    // Starts as true so that the first Start_Record_Page adds a page instead of trying to reuse
    // one.
    F_Prev_Page_Fired = LOGIC_TRUE;
    Query_Flds->clear_data();
    if (Host != nullptr) Host->Get_Query_Flds(f_language, *Query_Flds);
    Current_Top = 0;
    // In one flow, records follow each other down the pages and the first page is added up front;
    // otherwise every accepted record starts on its own page.
    const bool one_flow = Separate_Pages != LOGIC_TRUE;
    if (one_flow) AddPage();
    // The body runs before Do_Scope is first asked, so a query without rows still makes one pass
    // and can show its header and an empty table.
    do {
      T_Logic ok = LOGIC_TRUE;
      const bool accepted = Do_Filter() == LOGIC_TRUE;
      if (accepted) {
        if (one_flow) {
          ok = Can_Fire_Page_Header();
          if (ok == LOGIC_TRUE) ok = Fire_Page_Header();
          if (ok == LOGIC_TRUE && Check_New_Page(Current_Top) == LOGIC_TRUE) ok = Start_Record_Page();
        } else {
          ok = Start_Record_Page();
          if (ok == LOGIC_TRUE) Current_Top = Table_Top();
        }
        if (ok == LOGIC_TRUE) {
          // Tables are stacked: each starts where the one before ended. If the first starts at 120
          // and returns 400, the next visible one starts at 400.
          for (const auto& band : f_bands)
            if (auto* table = dynamic_cast<O_Rep_Table_Band*>(band.get());
                table != nullptr && table->IS_Visible() == LOGIC_TRUE)
              Current_Top = table->Print_Table(Current_Top);
          F_Last_Page = Printed_Page;
          if (one_flow) ok = Fire_Page_Footer();
        }
      }
      // A record the filter rejected adds nothing, not even a footer.
      if (!one_flow && accepted && ok == LOGIC_TRUE) Fire_Page_Footer();
      // Also done for a record that was rejected, as the loop would otherwise meet the same record
      // again.
      Do_Skip();
    } while (Do_Scope() != LOGIC_FALSE);

    // The note needs a page to stand on, so nothing is added when the cancel came before the first
    // page. It goes 20 pixels below the last position reached.
    if (Host != nullptr && Host->Cancel_Requested() && Printed_Page >= 0) {
      auto cancel = std::make_unique<O_Text_Element>(0, 20, NetReportWidth(), Current_Top + 20);
      cancel->Alignment(2);
      cancel->Single_Value = LOGIC_FALSE;
      cancel->Color(Color);
      cancel->Font.assign(Report_Font);
      cancel->Arabic_Value.AsText("تم إلغاء التقرير بواسطة المستخدم");
      cancel->Latin_Value().AsText("Report canceled by user");
      Add_Element(std::move(cancel));
    }
    Do_After();
    // AddPage moved the current page along with the generation, so it is put back to the first
    // one.
    if (Pages.count() > 0) Current_Page = 0;
  }
  // Every kept page gets the final count (the screen, the exports and the PDF alike).
  if (device != T_Printing_Device::pdPrinter) Rebuild_Page_Texts();
  if (Query != nullptr) Query->Close();
}

// Refused while a generation is running. The pages and the selection remain until the next
// Generate clears them; only the page count and the status are reset, which lets FireReport run
// again.
bool O_CustomReport::ReleaseReport() {
  if (f_status == TProcessStatus::InProcessing) return false;
  f_status = TProcessStatus::InReleaseProcessing;
  Local_PageCount = 0;
  f_status = TProcessStatus::NotProcessed;
  return true;
}

T_Logic O_CustomReport::Start_Record_Page() {
  if (Do_Before_New_Page() != LOGIC_TRUE) return LOGIC_FALSE;
  if (Can_Fire_Page_Header() != LOGIC_TRUE) return LOGIC_FALSE;
  // If the header did not fire on the last page, that page is used again instead of adding
  // another. Current_Top is reset below for this case too, since AddPage resets it only for a new
  // page.
  if (F_Prev_Page_Fired == LOGIC_TRUE) AddPage();
  Current_Top = 0;
  F_Prev_Page_Fired = Fire_Page_Header();
  return F_Prev_Page_Fired;
}

// A report without a header counts as allowed, since a refusal here would stop its pages from
// being started.
T_Logic O_CustomReport::Can_Fire_Page_Header() {
  O_PageHeader* header = PagehCtrl();
  return header == nullptr ? LOGIC_TRUE : header->Can_Print();
}

T_Logic O_CustomReport::Fire_Page_Header() {
  O_PageHeader* header = PagehCtrl();
  if (header == nullptr) return LOGIC_TRUE;
  // A header taller than the whole page is fired where it is, because no new page could hold it.
  if (header->Height > ReportHeight || Check_New_Page(Current_Top + header->Height) == LOGIC_FALSE) {
    if (header->Can_Print_in_Page() == LOGIC_TRUE) return header->Fire();
    return LOGIC_TRUE;
  }
  Start_Record_Page();
  return LOGIC_TRUE;
}

// Returns false only when the footer band refuses; the page text is then left out, and New_Page
// stops before adding a page.
T_Logic O_CustomReport::Fire_Page_Footer() {
  // No page started yet (on the printer no page is kept: the page number counts).
  if (Printed_Page < 0) return LOGIC_TRUE;
  T_Logic answer = LOGIC_TRUE;
  if (O_PageFooter* footer = PageFCtrl(); footer != nullptr && footer->Can_Print_in_Page() == LOGIC_TRUE)
    answer = footer->Fire();
  // Printed_Page counts from 0, hence the + 1. With ReportBottom() at 1000 the text is given top
  // 985, and the 5 pixels added by the called method place it at 990.
  if (answer == LOGIC_TRUE && Page_No_Position == T_basic_Page_No_Position::pnpBottom)
    Add_Date_Time_PageNo_Element(ReportBottom() - 15, 0, Printed_Page + 1);
  return answer;
}

// Tables start right under a header that prints on this page, and otherwise at a fixed 50 pixels.
int O_CustomReport::Table_Top() const {
  const O_PageHeader* header = PagehCtrl();
  if (header != nullptr && header->Can_Print_in_Page() == LOGIC_TRUE) return header->Actual_Top() + header->Height;
  return 50;
}

// Reserves the footer's height when the footer prints on this page, and also when it does not but
// Add_Height2Table denies the table that space. A bottom of 1000 and a footer of 60 give 940; the
// table gets the full 1000 only if the footer is absent or gives up its space.
int O_CustomReport::Table_Bottom() const {
  if (Printed_Page < 0) return ReportBottom();
  const O_PageFooter* footer = PageFCtrl();
  if (footer != nullptr && (footer->Can_Print_in_Page() == LOGIC_TRUE || footer->Add_Height2Table == LOGIC_FALSE))
    return ReportBottom() - footer->Height;
  return ReportBottom();
}

// Ending exactly at the bottom still fits: with a table bottom of 940, a top of 940 stays on the
// page and 941 needs a new one.
T_Logic O_CustomReport::Check_New_Page(int top) const { return Table_Bottom() < top ? LOGIC_TRUE : LOGIC_FALSE; }

// The footer comes first because it must land on the page being left, while Printed_Page still
// names it. A refusal by the event or the header returns false with that footer already fired and
// no page added.
T_Logic O_CustomReport::New_Page() {
  if (Fire_Page_Footer() != LOGIC_TRUE) return LOGIC_FALSE;
  if (Do_Before_New_Page() != LOGIC_TRUE) return LOGIC_FALSE;
  if (Can_Fire_Page_Header() != LOGIC_TRUE) return LOGIC_FALSE;
  AddPage();
  return Fire_Page_Header();
}

void O_CustomReport::AddPage() {
  // The printer is advanced only between pages; the first report page uses the sheet that is
  // already open.
  if (f_device == T_Printing_Device::pdPrinter && f_printer != nullptr && Printed_Page >= 0) f_printer->new_page();
  ++Local_PageCount;
  if (f_device == T_Printing_Device::pdPrinter) {
    // Nothing is kept on the printer: the page number only counts.
    ++Printed_Page;
  } else {
    Pages.Add_New_Page();
    Printed_Page = Pages.count() - 1;
    Current_Page = Printed_Page;
  }
  // Reset before the page top is printed, since a page text at the top is placed at Current_Top.
  Current_Top = 0;
  Print_Page_Top();
}

// Takes the element over; its position must be given without the left margin, which is added here.
// When printing, the element is painted and destroyed before this returns, so a pointer kept by
// the caller is valid only for the other devices.
void O_CustomReport::Add_Element(std::unique_ptr<O_Element> element) {
  if (element == nullptr) return;
  // Lets the host handle waiting messages for each element, so a cancel request can arrive during
  // a long generation. It also means that other code may call into the report at this point.
  if (Host != nullptr) Host->Process_Messages();
  const bool generating = f_status == TProcessStatus::InProcessing;
  // Read once per generation, so all elements of a run are shifted by the same margin even if the
  // configuration changes.
  if (generating && !f_generation_margin_read) {
    f_generation_margin = Left_Margin();
    f_generation_margin_read = true;
  }
  const int margin = generating ? f_generation_margin : Left_Margin();
  // Both edges move together, so the width is unchanged; Left_Shift records how far the element
  // was moved.
  element->ARect.left += margin;
  element->ARect.right += margin;
  element->Left_Shift = margin;
  element->Parent_Rep = this;
  element->Page_No(static_cast<std::uint32_t>(std::max(0, Printed_Page)));
  if (f_device == T_Printing_Device::pdPrinter) {
    if (f_printer == nullptr) return;
    const T_Sheet_Map map = Sheet_Map(*f_printer, false);
    element->Paint_Element(f_printer->canvas(), map.x_shift, map.y_shift, map.h_ratio, map.v_ratio,
                           T_Printing_Device::pdPrinter);
    return;
  }
  Pages.Add_Element(Printed_Page, std::move(element));
}

// ---------------------------------------------------------------------------------------------
// Page decorations

namespace {

// `n` is the number of pages and `p` the page counted from 1: 12 and 3 give "Page No : 3/12 - ".
void Page_No_Texts(int n, int p, std::string& arabic, std::string& latin) {
  arabic = "صفحة رقم :" + std::to_string(p) + "/" + std::to_string(n) + " ـ  ";
  latin = "Page No : " + std::to_string(p) + "/" + std::to_string(n) + " - ";
}

}  // namespace

void O_CustomReport::Page_Texts(int n, int p, std::string& arabic, std::string& latin) const {
  arabic.clear();
  latin.clear();
  if (Print_PageNo == LOGIC_TRUE) Page_No_Texts(n, p, arabic, latin);
  std::string arabic_tail, latin_tail;
  Page_Text_Tail(arabic_tail, latin_tail);
  arabic += arabic_tail;
  latin += latin_tail;
}

// Holds the part of the page text that does not depend on the page, so Rebuild_Page_Texts can
// build it once for all pages. The strings stay empty when date, time and user are all switched
// off.
void O_CustomReport::Page_Text_Tail(std::string& arabic, std::string& latin) const {
  const std::string sid = session_id();
  arabic.clear();
  latin.clear();
  if (Print_Date == LOGIC_TRUE) {
    const std::string today = Get_Today();
    const T_Date_Type calendar = O_Main_Data().Date_Type;
    arabic += "     ـ " + Format_Date_Text(calendar, today, T_Date_Format::DD_MONTH_YY, Get_Lang1()) + " ـ ";
    latin += "     - " + Format_Date_Text(calendar, today, T_Date_Format::DD_MONTH_YY, Get_Lang2()) + " - ";
  }
  if (Print_Time == LOGIC_TRUE) {
    const std::string now = Get_Time_Text();
    arabic += "  ـ  " + now + " ـ ";
    latin += "  -  " + now + " - ";
  }
  if (Print_User == LOGIC_TRUE) {
    const std::string user = get_session_user_id(sid);
    arabic += "    ـ  المستخدم " + user + " ـ " + get_session_user_aname(sid);
    latin += "    - User " + user + " - " + get_session_user_lname(sid);
  }
}

// Places the page text at the right edge and returns the height it takes, which Print_Page_Top
// uses to put the system title below it.
int O_CustomReport::Add_Date_Time_PageNo_Element(int top, int used_width, int page_no) {
  // During generation the count is the pages that exist; printing directly knows the final count.
  const int count = f_known_page_count > 0 ? f_known_page_count : std::max(Local_PageCount, page_no);
  std::string arabic, latin;
  Page_Texts(count, page_no, arabic, latin);
  platform::Font font;
  if (const O_Defaults* defaults = Get_Defaults(); defaults != nullptr && !defaults->Caption_Font_astext().empty())
    set_font_from_text(font, defaults->Caption_Font_astext());
  // Taken before the size is set to 8, so the element is as high as the configured caption font
  // although its text is smaller.
  const int height = Char_Height(font);
  font.set_size(8);
  // The wider of the two languages decides, so either text can be shown in the same element.
  // Widths of 180 and 210 on a report 800 wide give 210 and a left edge of 590; the limit keeps
  // the left edge from falling below `used_width`.
  const int width = std::min(std::max(Text_Width(arabic, font), Text_Width(latin, font)), ReportWidth - used_width);
  auto element = std::make_unique<O_Text_Element>(ReportWidth - width, height, width, top + 5);
  element->Element_Type = T_Element_Type::etSystemText;
  element->Font.assign(font);
  element->Color(Color);
  element->Alignment(1);
  element->Draw_With_Clear = LOGIC_TRUE;
  element->Arabic_Value.AsText(arabic);
  element->Latin_Value().AsText(latin);
  O_Element* kept = element.get();
  const int page = Printed_Page;
  Add_Element(std::move(element));
  // On the printer the element no longer exists here, so the pointer is stored only for a page
  // that is kept; Rebuild_Page_Texts later finds the text through it.
  if (f_device != T_Printing_Device::pdPrinter && page >= 0 && page < Pages.count())
    Pages.Get_Item(page)->Page_No_Element = kept;
  return height;
}

void O_CustomReport::Rebuild_Page_Texts() {
  // The date, time and user as they are now, the same on every page whenever it gets its text.
  std::string arabic_tail, latin_tail;
  Page_Text_Tail(arabic_tail, latin_tail);
  // Everything is captured by value because the page list keeps this function and calls it again
  // after this method has returned, when a page that was written out is made whole. Pages without
  // a page text element are left alone.
  Pages.Final_Page_Texts([count = Pages.count(), numbered = Print_PageNo == LOGIC_TRUE, arabic_tail,
                          latin_tail](O_Rep_Page& page) {
    O_Element* element = page.Page_No_Element;
    if (element == nullptr) return;
    std::string arabic, latin;
    if (numbered) Page_No_Texts(count, page.Page_No() + 1, arabic, latin);
    element->Arabic_Value.AsText(arabic + arabic_tail);
    element->Latin_Value().AsText(latin + latin_tail);
  });
}

// Puts the customer name, page text, system title and logo on a new page. None of them moves
// Current_Top, so the bands that follow choose their own start.
void O_CustomReport::Print_Page_Top() {
  const std::string sid = session_id();
  int customer_height = 0;
  const O_PageHeader* header = PagehCtrl();
  if (Print_Customer != LOGIC_FALSE && header != nullptr) {
    // The customer's name in the page's language, else the one it has.
    std::string aname = get_customer_aname(), lname = get_customer_lname();
    if (aname.empty()) aname = lname;
    if (lname.empty()) lname = aname;
    const std::size_t longest = std::max(Text_Length(aname), Text_Length(lname));
    // The width is estimated with the broad letter W: names of 12 and 9 characters reserve twelve
    // of them plus 20 pixels, so one element serves both languages.
    const int width = Text_Width(std::string(longest, 'W'), Customer_Font) + 20;
    customer_height = Char_Height(System_Font) + 10;
    auto element = std::make_unique<O_Text_Element>(0, customer_height, width, 0);
    element->Element_Type = T_Element_Type::etSystemText;
    element->Font.assign(Customer_Font);
    element->Color(Color);
    element->Arabic_Value.AsText(aname);
    element->Latin_Value().AsText(lname);
    Add_Element(std::move(element));
  }
  int page_text_height = 0;
  if (Page_No_Position == T_basic_Page_No_Position::pnpTop)
    page_text_height = Add_Date_Time_PageNo_Element(Current_Top, 0, Printed_Page + 1);
  const int top = std::max(page_text_height, customer_height) + 2;
  int system_height = 0;
  if (Print_System != LOGIC_FALSE) {
    std::string arabic, latin;
    get_module_company_title(sid, Module_Id(), get_session_comp_id(sid), arabic, latin);
    system_height = Char_Height(System_Font) + 10;
    const int width = ReportWidth / 2;
    auto element = std::make_unique<O_Text_Element>(0, system_height, width, top);
    element->Element_Type = T_Element_Type::etSystemText;
    element->Font.assign(System_Font);
    element->Color(Color);
    element->Cap_Width = width;
    element->Caption.Assign(arabic, latin);
    Add_Element(std::move(element));
  }
  const std::string logo = get_session_path(sid) + "COMP_LOGO.JPG";
  std::error_code ec;
  // The logo needs a header band and an existing file. The error code makes a failed file check
  // count as no file instead of throwing.
  if (Print_comp_logo != LOGIC_FALSE && header != nullptr && std::filesystem::exists(logo, ec)) {
    const o_main_sys_params& params = get_session_params(sid);
    // A position or size set for the report wins when it is above 0, then the size from the
    // session's parameters, then 100 by 50. Without a set top the logo goes 2 pixels under the
    // title.
    const int left = std::max(0, logo_coordinate.left);
    const int logo_top = logo_coordinate.top > 0 ? logo_coordinate.top : top + system_height + 2;
    const int width = logo_coordinate.width > 0 ? logo_coordinate.width
                      : params.comp_logo_width() > 0 ? params.comp_logo_width() : 100;
    const int height = logo_coordinate.height > 0 ? logo_coordinate.height
                       : params.comp_logo_height() > 0 ? params.comp_logo_height() : 50;
    auto element = std::make_unique<O_Picture_Element>(left, height, width, logo_top);
    element->Element_Type = T_Element_Type::etPicture;
    T_Stream stream;
    stream.loadfromfile(logo);
    element->Arabic_Value.Asstream(&stream);
    Add_Element(std::move(element));
  }
}

// Adds one text field for each value item on the page, using the Arabic value. When an item
// appears in several elements the first one counts, and fields already in `record` are not
// overwritten.
void O_CustomReport::assign_Page_Items2Flds(const O_Rep_Page& page, O_Flds& record) const {
  for (int i = 0; i < page.Element_Count(); ++i) {
    const O_Element* element = page.Get_Element(i);
    const auto* item = dynamic_cast<const O_Rep_Value_Item*>(element->Parent_Item);
    if (item == nullptr || record.Fld_Is_Exist(item->Name) != nullptr) continue;
    record.Add_Text_Fld(item->Name, element->Arabic_Value.AsText());
  }
}

// The old fields are cleared before the new ones are added, so `record` must not be the report's
// own Query_Flds.
void O_CustomReport::Query_Flds_Assign(const O_Flds& record) {
  Query_Flds->clear_data();
  Query_Flds->Add_Flds(record);
}

}  // namespace zyl
