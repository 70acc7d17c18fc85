#pragma once

// The report component: the page header, page footer and report tables of a report form, and the
// generator that runs the report's query, walks its records, fires the bands, breaks pages, adds
// the page decorations and collects the elements into pages, or paints them straight onto a
// printer.
//
// Process states: NotProcessed -> FireReport -> InProcessing -> Processed (also after a failure
// inside); ReleaseReport goes back to NotProcessed. While InProcessing the generator lets the host
// process pending messages at every element, so the user may press cancel; a second FireReport,
// a ReleaseReport or a close asked while generating is refused (`Can_Close` answers false).
//
// Page texts ("Page No : P/n"): every page keeps its page-number element, and at the end of a
// generation that keeps pages each one is rebuilt with the final page count, so that the screen, the
// exports and the PDF read "n/5" on all five pages. Printing directly counts the pages first (a
// generation kept in memory), then prints with that count.
//
// Coordinates are report pixels at 96 pixels per inch. Margins come from the host's configuration.
// User-interface thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "controls/font_texts.h"
#include "foundation/enums.h"
#include "foundation/values.h"
#include "reporting/model/element_hooks.h"
#include "reporting/model/rep_page.h"
#include "reporting/model/report_bands.h"
#include "reporting/model/report_items.h"

namespace zyl {

namespace platform {
class Canvas;
class Printer;
}  // namespace platform

class O_Flds;
class O_Query;
class TRep_Config;

enum class TProcessStatus { NotProcessed, InProcessing, InReleaseProcessing, Processed };
enum class T_basic_Page_No_Position { pnpNone, pnpTop, pnpBottom };

// What the generation asks of the report form that holds the report (filled by the report-form
// layer); every answer has a default for a report standing alone.
class O_Report_Host {
 public:
  virtual ~O_Report_Host() = default;
  virtual std::string session_id() const = 0;
  virtual std::string Module_Id() const { return "00"; }
  // The form's component name and bilingual title.
  virtual std::string Form_Name() const { return {}; }
  virtual O_Text Form_Title() const { return {}; }
  // A criteria control's value and caption; false when the form has no such control.
  virtual bool Get_Control(std::string_view id, T_Rep_Control_Value& value) const {
    (void)id;
    (void)value;
    return false;
  }
  // The criteria record in the language.
  virtual void Get_Query_Flds(T_Language language, O_Flds& record) const {
    (void)language;
    (void)record;
  }
  // The form's extra WHERE lines and extra report filter, kept by the form; none by default.
  virtual const T_Strings* Extra_Where() const { return nullptr; }
  virtual const T_Strings* Extra_Rep_Filter() const { return nullptr; }
  // The form's cancel request (asked between records).
  virtual bool Cancel_Requested() const { return false; }
  // Lets the user interface handle pending messages.
  virtual void Process_Messages() {}
  // The form's configuration; none without one.
  virtual TRep_Config* Config() const { return nullptr; }
  virtual std::string selected_columns_id() const { return {}; }
  // The report form's settings the report tables read; "0" by default.
  virtual T_Logic allow_sort_columns() const { return LOGIC_FALSE; }
  virtual T_Logic Print_Grp_Rows() const { return LOGIC_FALSE; }
  virtual T_Logic Count_Rep_Rows() const { return LOGIC_FALSE; }
  // The progress display.
  virtual void Show_Progress(const O_Text& caption) { (void)caption; }
  virtual void Clear_Progress() {}
  // The current page changed (page buttons, status text, views repainted).
  virtual void Current_Page_Changed() {}
};

using T_Report_Logic_Event = std::function<void(T_Logic& answer)>;
using T_Report_Query_Logic_Event = std::function<void(O_Query* query, T_Logic& answer)>;
using T_Report_Query_Event = std::function<void(O_Query* query)>;

class O_CustomReport : public Element_Report_Hooks {
 public:
  O_CustomReport();
  ~O_CustomReport() override;
  O_CustomReport(const O_CustomReport&) = delete;
  O_CustomReport& operator=(const O_CustomReport&) = delete;

  O_Report_Host* Host = nullptr;  // not owned
  O_Query* Query = nullptr;       // not owned
  O_Rep_Page_List Pages;
  int Current_Page = -1;
  int Printed_Page = -1;
  int Local_PageCount = -1;
  int F_Last_Page = -1;
  int ReportWidth = 0, ReportHeight = 0;
  T_basic_Page_No_Position Page_No_Position = T_basic_Page_No_Position::pnpTop;
  int Current_Top = 0;
  T_Logic F_Prev_Page_Fired = LOGIC_FALSE;
  T_Logic Separate_Pages = LOGIC_TRUE;
  T_Report_Query_Logic_Event OnScope, OnFilter;
  T_Report_Query_Event OnSkip;
  T_Report_Logic_Event Before_Event, Before_New_Page;
  std::function<void(O_CustomReport& report)> After_Event;
  std::function<void(O_Query* query, O_Flds& record)> OnAssign_Query_Flds;
  std::unique_ptr<O_Flds> Query_Flds;
  t_font System_Font, Customer_Font;
  T_Logic Print_Date = LOGIC_TRUE, Print_Time = LOGIC_TRUE, Print_User = LOGIC_TRUE, Print_PageNo = LOGIC_TRUE,
          Print_System = LOGIC_TRUE, Print_Customer = LOGIC_TRUE, Print_comp_logo = LOGIC_FALSE;
  T_Logic ignore_extra_where = LOGIC_FALSE;
  struct { int left = 0, top = 0, width = 0, height = 0; } logo_coordinate;
  T_Color Color = 0xFFFFFF;
  t_font Report_Font;

  // --- bands
  template <typename T>
  T* Add_Band(std::string_view name) {
    auto band = std::make_unique<T>();
    T* result = band.get();
    result->Name = std::string(name);
    result->SetParent(this);
    f_bands.push_back(std::move(band));
    return result;
  }
  int Band_Count() const { return static_cast<int>(f_bands.size()); }
  O_BLOCK* Get_Band(int i) const { return f_bands.at(static_cast<std::size_t>(i)).get(); }
  O_PageHeader* PagehCtrl() const;
  O_PageFooter* PageFCtrl() const;
  O_Rep_Table_Band* first_rep_table() const;
  T_Logic has_active_group() const;
  void Sort_Columns();

  // --- languages and units
  T_Language Language() const override { return f_language; }
  void Language(T_Language language) { f_language = language; }
  T_Language Creation_Language() const override { return f_create_language; }
  // A report read back from a file takes the language it was generated in.
  void Creation_Language(T_Language language) { f_create_language = language; }
  std::string session_id() const override;
  std::string Module_Id() const;
  T_Color Report_Color() const override { return Color; }
  int Current_Page_No() const override { return Current_Page; }
  platform::Canvas* Measure_Canvas() override;
  Element_Config_Hooks* Element_Config() const override;
  int Left_Margin() const;
  int NetReportWidth() const override;
  int NetReportHeight() const;
  int ReportBottom() const;
  double Margin_Height_Ratio() const;
  // How a page lies on a printer's sheet: the ratios and the shifts (report pixels, taken off
  // before the ratios) that put the page's area between the layout's margins, measured from the
  // sheet's edges at their true size (at least the edge the printer cannot print): the report's
  // width from the left margin to the right one, its height from the top margin to the bottom one.
  // `natural` keeps the report's own size unless it does not fit (Print To File).
  struct T_Sheet_Map {
    double h_ratio = 1.0, v_ratio = 1.0;
    int x_shift = 0, y_shift = 0;
  };
  T_Sheet_Map Sheet_Map(const platform::Printer& printer, bool natural) const;
  int Subtract_Width(int w) const { return ReportWidth - w; }
  // Without a printer a page is 11 inches high.
  void ReportHeightInInch(double inches);
  void ReportWidthInInch(double inches);
  double ReportWidthInInch() const;
  // Copies width, height, language, creation language, current page and Local_PageCount.
  void Assign_Report(const O_CustomReport& other);

  // --- generation
  TProcessStatus Process_Status() const { return f_status; }
  T_Printing_Device Print_Device() const { return f_device; }
  void set_report_device(T_Printing_Device device) { f_device = device; }
  // Generates for the device. pdPrinter needs `Set_Printer` first.
  void FireReport(T_Printing_Device device);
  // Refused (false) while generating.
  bool ReleaseReport();
  bool Can_Close() const { return f_status != TProcessStatus::InProcessing; }
  void Set_Printer(platform::Printer* printer) { f_printer = printer; }

  int PageCount() const { return Pages.count(); }
  // --- moving between generated pages: a page outside 0 .. PageCount - 1 changes nothing; a change
  // tells the host.
  T_Logic valid_page_no(int page) const { return page >= 0 && page < PageCount() ? LOGIC_TRUE : LOGIC_FALSE; }
  void Set_Current_Page(int page);
  void First_Page() { Set_Current_Page(0); }
  void Last_Page() { Set_Current_Page(PageCount() - 1); }
  void Next_Page() { Set_Current_Page(Current_Page + 1); }
  void Prev_Page() { Set_Current_Page(Current_Page - 1); }
  // From the current page on to the last (no wrap-around), the first visible element whose text in
  // the report's language holds the value, from the current page's start (typing on narrows the
  // same find), or after the selected element with `after_selection` (a search pressed again finds
  // the next one); its page becomes current and it becomes the selection. Null when none.
  O_Element* Search4Value(const std::string& value, bool after_selection = false);
  // The element the screen shows selected (clicked or found), on the current page. On a page change
  // a selected row follows to the new page's row at the same top (the element of the same column,
  // else the row's first), and without such a row nothing is selected. Kept by place, so released
  // pages leave nothing dangling.
  O_Element* Selected_Element() const override;
  void Select_Element(const O_Element* element);
  int Element_Count() const;
  void Init_Local_PageCount() { Local_PageCount = 0; }
  T_Logic Is_Page_Last(int page) const { return page == F_Last_Page ? LOGIC_TRUE : LOGIC_FALSE; }

  void Add_Element(std::unique_ptr<O_Element> element);
  void AddPage();
  virtual T_Logic New_Page();
  int Table_Top() const;
  int Table_Bottom() const;
  T_Logic Check_New_Page(int top) const;
  T_Logic Can_Fire_Page_Header();
  T_Logic Fire_Page_Header();
  T_Logic Fire_Page_Footer();
  T_Logic Start_Record_Page();

  // Every page's page text with its number and the final count (a page written out gets it when it
  // is made whole again).
  void Rebuild_Page_Texts();
  // Value-item texts of a page by item name (names already present keep their value).
  void assign_Page_Items2Flds(const O_Rep_Page& page, O_Flds& record) const;
  void Query_Flds_Assign(const O_Flds& record);

  // The customer name, page text, system name and logo of a new page.
  void Print_Page_Top();
  // The page text at `top` for page `page_no` (1-based); answers the font height used.
  int Add_Date_Time_PageNo_Element(int top, int used_width, int page_no);

  virtual T_Logic Do_Before();
  virtual T_Logic Do_Scope();
  virtual void Do_Skip();
  virtual T_Logic Do_Filter();
  virtual void Do_After();
  virtual T_Logic Do_Before_New_Page();

 protected:
  void Generate(T_Printing_Device device);
  void Apply_Selected_Columns();
  // The two texts of a page text for page n of p pages.
  void Page_Texts(int n, int p, std::string& arabic, std::string& latin) const;
  // The page text after the page number: the date, time and user the report prints.
  void Page_Text_Tail(std::string& arabic, std::string& latin) const;
  int Text_Width(const std::string& text, const platform::Font& font);

 private:
  int f_selected_page = -1, f_selected_index = -1;
  std::vector<std::unique_ptr<O_BLOCK>> f_bands;
  TProcessStatus f_status = TProcessStatus::NotProcessed;
  T_Printing_Device f_device = T_Printing_Device::pdNone;
  T_Language f_language;
  T_Language f_create_language;
  platform::Printer* f_printer = nullptr;  // not owned
  // Pages counted before printing directly; 0 otherwise.
  int f_known_page_count = 0;
  // The left margin of the generation under way, read from the configuration once: it shifts every
  // element added, and reading it is a lookup of the configuration's property by name.
  int f_generation_margin = 0;
  bool f_generation_margin_read = false;
  // The same for the bottom margin, which every row's room check reads.
  mutable int f_generation_bottom = 0;
  mutable bool f_generation_bottom_read = false;
  struct Measure;
  std::unique_ptr<Measure> f_measure;
};

using O_Report = O_CustomReport;

// A user's column selection of a report form: the file REP_COLUMNS/<company>/<form>_<id>.ini under
// the session's data folder. Its sections other than "MAIN" are the column ids the report's first
// table shows, in their order; "MAIN" names the form and the count. Empty when the form name or the
// id is not a plain name ([A-Za-z0-9_-]), which would climb out of the company's folder.
std::string Selected_Columns_File(std::string_view session_id, std::string_view form_name, std::string_view id);
// Writes the selection (the folder made when missing): 0; -1108 for a name that is not plain, an
// empty list or a column id that is not plain; else the file's I/O error.
T_Result Save_Selected_Columns(std::string_view session_id, std::string_view form_name, std::string_view id,
                               const T_Strings& column_ids);

}  // namespace zyl
