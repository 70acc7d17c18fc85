#pragma once

// The report output form: the base of every report form ("R_" + id, class "T" + id). It owns one
// report (bands, items, tables), generates it for a device when its criteria form fires it, and shows
// the generated pages in its view with the page buttons (first, previous, next, last), the status
// text "Page No : n From N" and the cancel button, which asks "Do you want to stop?" and lets the
// generation stop between records. It is the report's host: the report reads the criteria controls,
// the criteria record and the extra WHERE lines through it.
//
// A report form designs its report in its constructor (`Get_Report()` and the bands' `Add_Band`,
// `Add_Item`), as a definition form declares its controls.
//
// User-interface thread only.

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/pre_form.h"
#include "platform/ui/component.h"
#include "reporting/model/report.h"
#include "reporting/tables/rep_table.h"

namespace zyl {

namespace platform {
class CustomPanel;
class Printer;
}

class O_Control;
class O_DrawReport;
class O_Form;
class O_Query;
class TRep_Config;
class TABORT_PRINTING;

class O_ROForm : public o_preForm, public O_Report_Host, public O_Rep_Table_Host {
 public:
  explicit O_ROForm(platform::Component* owner);
  ~O_ROForm() override;

  // --- the report and its parts
  O_CustomReport& Get_Report() { return *F_Report; }
  O_CustomReport* Report() const { return F_Report.get(); }
  O_PageHeader* Rep_Page_Header() const { return F_Report->PagehCtrl(); }
  O_PageFooter* Rep_Page_Footer() const { return F_Report->PageFCtrl(); }
  O_Rep_Table_Band* first_Rep_Table() const { return F_Report->first_rep_table(); }
  // The first view (the one that fills the form until a splitter bar is dragged out).
  O_DrawReport* View() const { return F_DrawnReports.empty() ? nullptr : F_DrawnReports.front(); }
  // The keys go to the first view (its page's arrows scroll it), when it shows.
  void Focus_View();
  // The query the form's layout file gives its report (owned by the form).
  O_Query& Layout_Query();
  // The query of a table the layout file gives (made on first use, owned by the form; "SQL_ROW" is
  // the table's second query).
  O_Query& Layout_Table_Query(std::string_view table_id, std::string_view kind);

  // A group read from a layout file announces its field names (user-defined report forms take
  // them; nothing here).
  virtual void add_grp_fld_name_data(std::string_view grp_id, std::string_view arabic_flds,
                                     std::string_view latin_flds) {
    (void)grp_id;
    (void)arabic_flds;
    (void)latin_flds;
  }

  // The hooks a layout file's own parts are bound to (tables, items and columns the file makes):
  // user-defined report forms override them. The base's change nothing, except that a layout table's
  // parameters are the criteria, as for every other table.
  virtual void add_ctrl_fld_name_data(std::string_view /*col_id*/, std::string_view /*ctrl_name*/) {}
  virtual void user_item_arabic_Value_Event(O_Rep_Custom_Item& /*item*/, O_Value& /*value*/) {}
  virtual void user_item_latin_Value_Event(O_Rep_Custom_Item& /*item*/, O_Value& /*value*/) {}
  virtual void user_befor_print_Row(T_Logic& /*result*/) {}
  virtual void user_col_arabic_Value_Event(O_Rep_Column& /*column*/, O_Value& /*value*/, int /*row_no*/) {}
  virtual void user_col_latin_Value_Event(O_Rep_Column& /*column*/, O_Value& /*value*/, int /*row_no*/) {}
  virtual void assign_open_query_params_flds(o_rep_table_abs& table, O_Flds& record);
  // What a layout table's parameters take before the criteria (nothing here).
  virtual void assign_query_params_flds(o_rep_table_abs& /*table*/, O_Flds& /*record*/) {}
  // A group the layout file makes: its print-field text (key GRP_PRINT_FLDS), its key before and
  // after each step (here the key fields it names, as for any group) and its header texts (here
  // the group's own).
  virtual void add_grp_print_data(std::string_view /*grp_id*/, std::string_view /*flds*/) {}
  virtual void Grp_check_event(O_Rep_Group& group, O_Flds& record);
  virtual void get_grp_Arabic_caption(O_Rep_Custom_Item& /*group*/, O_Value& /*value*/) {}
  virtual void get_grp_Latin_caption(O_Rep_Custom_Item& /*group*/, O_Value& /*value*/) {}
  // The own query of an item or column of the layout file (made on first use, owned by the form;
  // kind "ITEM" or "COL"), and the one read, nil when the file gave none.
  O_Query& Layout_Own_Query(std::string_view kind, std::string_view id);
  O_Query* Find_Layout_Query(std::string_view owner, std::string_view kind) const;

  // --- the form's size
  // "1" keeps the form's width as designed when it fits itself to its report.
  T_Logic fixed_width() const { return f_fixed_width; }
  void fixed_width(T_Logic v) { f_fixed_width = v; }
  // At its start the form takes the height of the area it opens in (its parent's client area, else
  // the screen less 80 pixels) and, unless its width is fixed, the report's width plus 50 (at most
  // the area's width), centred in the area. The report keeps its width: it is the width of its pages
  // on paper and in PDF files, which must not follow the size of a screen.
  void Fit_Form_To_Report();
  // The client width a maximised form takes: the report's net width, the first view's scroll bar
  // and, with split columns, a splitter bar, plus 50; 0 (the whole screen) when that is not
  // narrower than the screen.
  int Maximized_Width() const;

  // --- the criteria form that fires it (not owned; empties should it go first)
  O_Form* RQForm() const { return F_RQForm.get(); }
  void RQForm(O_Form* form) { F_RQForm = form; }
  // A criteria control by id; nil without a criteria form or such a control.
  O_Control* Get_Control_Of(std::string_view control_id) const;
  // The control's text (empty when it holds only zeros and separators), number, integer and logic;
  // empty, 0 and "0" without it.
  std::string Get_Control_astext(std::string_view control_id) const;
  long double Get_Control_asnum(std::string_view control_id) const;
  int Get_Control_asint(std::string_view control_id) const;
  T_Logic Get_Control_aslogic(std::string_view control_id) const;

  T_Strings& Extra_Where_Lines() { return F_Extra_Where; }
  T_Strings& Extra_Rep_Filter_Lines() { return F_Extra_Rep_Filter; }
  T_Strings& Extra_Obj_SQL() { return F_Extra_Obj_SQL; }

  // --- firing and pages
  // The generated pages freed (nothing while a generation runs).
  void Release_Pages();
  // Generates the report for the device (its old pages released first); on the screen it opens
  // on page 1. Nothing while a generation runs.
  void Fire_Report(T_Printing_Device device);
  // The criteria form's Sum_Rep_Columns: rstSum gives every table its footers and each column that
  // does not accumulate its totals, rstNoSum takes them away, rstNone leaves the design.
  void Apply_Sum_Rep_Columns();
  T_Logic Report_Fired_Before() const { return F_Report_Fired_Before; }
  bool IS_CANCEL_NOW() const { return F_IS_CANCEL_NOW; }
  // The abort window of a direct print (not owned; null when none): its button cancels too.
  void Direct_Print_Abort(const TABORT_PRINTING* abort_form) { F_Direct_Print_Abort = abort_form; }
  void IS_CANCEL_NOW(bool on) { F_IS_CANCEL_NOW = on; }
  void Go_First_Page();
  void Go_Prev_Page();
  void Go_Next_Page();
  void Go_Last_Page();
  void Refresh_Report();
  // The page number typed in the toolbar's page edit becomes current (nothing outside the report).
  void Go_To_Page();
  // The search text: typing finds from the current page's start on; the search button (`next`) finds
  // the next one after the last found. What is found is selected and shown.
  void Search_Report(bool next = false);
  // SYS_BTN_CUSTOMIZE: the customisation form; applied, the report is generated again.
  void Customize_Report();
  // Asks "Do you want to stop?"; yes sets IS_CANCEL_NOW.
  void Cancel_Report();
  // Last and next enabled unless on the last page, first and previous unless on the first.
  void Set_Pages_Buttons();
  void Update_Status_Bar(int page_no);
  std::string Status_Text() const;
  // Repaints every view.
  void InvalidateReports();
  // The configuration's settings given to every item, the columns sorted, shown pages regenerated.
  void Apply_Rep_Config();
  // The items recorded into the layout and the layout stored (as the default or not).
  T_Logic Store_Rep_Config(T_Logic as_default);
  // The items' design state, recorded before the first configuration is applied, and put back.
  void Record_Design();
  void Init_Rep_Items();

  // --- configuration: the form's own, for its owner module (made on first use)
  TRep_Config& Rep_Config_Class();
  // Stores the report's layout as a configuration of the form: a configuration not stored yet asks
  // its caption first (none cancels); one stored already is saved over only by its creator or an
  // administrator, since it is shared by every user of the company. "1" when saved.
  T_Logic Save_Rep_Config();
  // Saves the layout as the company's default of the form; administrators only (it is every
  // user's). "1" when saved.
  T_Logic Save_Default_Rep_Config();
  // The company's default configuration of the form applied to the report; "1" when one loaded.
  T_Logic Load_Rep_Defaults();
  // The chooser of the company's other configurations of the form; the chosen one applied. "1"
  // when one was applied.
  T_Logic Load_Rep_Config();
  // Deletes the loaded configuration (administrators only) and puts the design, then the default,
  // back. "1" when deleted.
  T_Logic Delete_Rep_Config();
  // Administrators: the layout emptied, its base fonts the system's, every item back to its design.
  void Restore_Rep_Design();

  // --- printing and preview (ro_form_print.cpp)
  // Prints through the print dialog on the current printer: a range when chosen (else every page),
  // the "Printing Status" window stopping before the next page. A cancelled dialog prints nothing,
  // the pre-printed layouts included. "1" when printed.
  T_Logic Print_Report();
  // The print preview, modal; refused with "No Installed Printers" without a printer.
  void Print_Preview();
  // The report's pre-printed layouts (offered before a normal print); "1" when printed there.
  std::function<T_Logic(O_ROForm& form)> OnPrePrint_Report;
  // The pages (0-based, inclusive) the last print dialog chose; -1: to the last page.
  int Print_From = 0, Print_To = -1;
  // Prints pages from..to (0-based, inclusive) on the printer with the abort window; false when
  // aborted or the document could not start.
  bool Print_Pages(platform::Printer& printer, int from, int to);
  // Every page to a PDF file ("FILE:"), shrunk to the paper's width when the report is wider; the
  // first page included. False when there are no pages or the file could not be written (which
  // the user is told).
  bool Print_To_File(const std::string& file_name);
  // SYS_BTN_PRINT_TO_FILE: asks the file's name and prints every page to it; the name or empty.
  std::string Print_To_File_Click();

  // --- saving and exports
  // Stores the report under the next number of the company: "IMG" page pictures for pdImage, the
  // saved-report file otherwise. The number (5 digits) or empty; a second save of the same
  // generation answers -1238.
  std::string Save_Report_Record(T_Printing_Device kind);
  std::string Save_As_Data() { return Save_Report_Record(T_Printing_Device::pdFile); }
  std::string Save_As_Images() { return Save_Report_Record(T_Printing_Device::pdImage); }
  // Asks a file name and writes the report as PDF; the name written or empty.
  std::string Save_As_PDF();
  void Show_Save_Menu();
  // A menu of the entries (in the form's language) dropped below the toolbar button; the chosen
  // entry's id, empty for none.
  struct T_Menu_Entry {
    const char* id;
    const char* arabic;
    const char* latin;
  };
  std::string Drop_Menu(std::string_view button, const std::vector<T_Menu_Entry>& entries);
  T_Logic Saved() const { return F_Saved; }
  // A stored report by number: pictures for pdImage, else the saved-report file. "1" when loaded.
  T_Logic Load_Report(const std::string& rep_no, T_Printing_Device device);
  // A saved-report file anywhere on disk (the saved-reports form's "Load From File"). "1" when loaded.
  T_Logic Load_Report_From_File(const std::string& file_name);
  // A report shown from where it is stored is not stored again.
  void Mark_Saved() { F_Saved = LOGIC_TRUE; }
  // Asks a file name and exports; 0, or the code shown.
  // The layout's page orientation given to the current printer, with the paper the criteria form's
  // page setup chose.
  void Set_Printers_Data_From_Config();
  // --- the criteria form's page setup (page_setup.cpp)
  // Before each generation: the page height the criteria form chose; the layout's grid lines for
  // tables designed without them and its row heights (none given keeps the design's); the company
  // logo when the criteria form asks for it.
  void Apply_Page_Setup();
  // The page chosen in report pixels: the layout's (PAGE_WIDTH, PAGE_HEIGHT), else the one the
  // criteria form's page setup chose in this session; false when none.
  bool Chosen_Page(platform::Size& pixels) const;
  // The paper of that page, upright, in inches; false when none was chosen.
  bool Chosen_Paper(double& width_inches, double& height_inches) const;
  T_Result Export_Excel();
  T_Result Direct_Export_Excel(const std::string& file_name);
  T_Result Export_HTML();

  // --- sending (report_send.cpp)
  // SYS_BTN_SEND_EMAIL: the menu of "Send by EMain" and "Send By WhatsApp" below the button.
  void Show_Send_Menu();
  // The report as a temporary PDF attached to the e-mail form, deleted once the form closed.
  void Send_By_EMail();
  // The report as a temporary PDF sent through the WhatsApp form with the form's caption as the
  // message, deleted once the form closed.
  void Send_By_WhatsApp();
  // Whether internal mail is in use and its table exists.
  bool Internal_Mail_In_Use() const;
  // The report stored as data and its number attached to an internal message.
  void Dureve_Send();

  // --- split views (ro_form_views.cpp)
  // The form shows its report in a grid of views, MReports columns by NReports rows (1 to 5 each),
  // separated by splitter bars 5 pixels wide that the user drags. Bars are numbered from the far
  // edge: vertical bar 0 is the rightmost, horizontal bar 0 the lowest; view column 0 lies right of
  // bar 0, view row 0 below it; the view of row r and column c is view r * MReports + c. New bars
  // start at the area's left and top edges, so one view fills the form until a bar is dragged out.
  // Views scroll together: the views of a column share the horizontal position of its view in row 0
  // (which alone shows the horizontal bar), the views of a row the vertical position of its view in
  // column 0, unless free scrolling in that direction lets every view scroll on its own.
  static constexpr int kSplitter_Width = 5;
  enum class T_Drag_Kind { dtNone, dtHorz, dtVert, dtBoth };
  int MReports() const { return static_cast<int>(F_MReports.size()) + 1; }
  int NReports() const { return static_cast<int>(F_NReports.size()) + 1; }
  // Other values than 1 to 5, and the current value, change nothing.
  void MReports(int count);
  void NReports(int count);
  // The x positions of the vertical bars and the y positions of the horizontal ones.
  const std::vector<int>& Vert_Bars() const { return F_MReports; }
  const std::vector<int>& Horz_Bars() const { return F_NReports; }
  const std::vector<O_DrawReport*>& DrawnReports() const { return F_DrawnReports; }
  // The client area below the toolbar and above the status bar, which the views and bars share.
  platform::Rect Views_Area() const;
  void Arrange_Views();
  bool FreeScrollHorz() const { return F_HorzFreeScroll; }
  bool FreeScrollVert() const { return F_VertFreeScroll; }
  void FreeScrollHorz(bool on);
  void FreeScrollVert(bool on);
  void ReAdjust_Horz_ScrollBars();
  void ReAdjustVertScrollBars();
  // The view whose horizontal (vertical) position the view shows: itself with free scrolling,
  // else the first view of its column (row).
  O_DrawReport& Horz_Leader(const O_DrawReport& view) const;
  O_DrawReport& Vert_Leader(const O_DrawReport& view) const;
  // A view scrolled: the views that follow it repaint.
  void HScrolled(O_DrawReport& view);
  void VScrolled(O_DrawReport& view);
  // Every view takes the form's language: scrolled to the reading edge.
  void Adjust_Views_To_Language();
  T_Drag_Kind Dragging() const { return F_OkToDrag; }

  // --- zoom: 25 to 200 in steps of 25; the views' ranges follow it (the buttons are hidden: the
  // views do not scale their painting).
  int ZoomPercent() const { return F_ZoomPercent; }
  void ZoomPercent(int percent);
  void Zoom_In();
  void Zoom_Out();
  // Zoom out enabled above 25, zoom in below 200.
  void Set_Zoom_Buttons();

  void paint(platform::Canvas& canvas) override;
  void bounds_changed() override;
  // The splitter bars: a press on a bar starts dragging it (both bars where two cross), the pointer
  // over a bar shows the split cursor, the release places the bar.
  void mouse_down(platform::MouseButton button, platform::ShiftState shift, int x, int y) override;
  void mouse_move(platform::ShiftState shift, int x, int y) override;
  void mouse_up(platform::MouseButton button, platform::ShiftState shift, int x, int y) override;

  // --- O_Report_Host
  std::string session_id() const override { return o_preForm::session_id(); }
  void session_id(std::string_view id) override { o_preForm::session_id(id); }
  std::string Module_Id() const override;
  std::string Form_Name() const override;
  O_Text Form_Title() const override;
  bool Get_Control(std::string_view id, T_Rep_Control_Value& value) const override;
  using o_preForm::Get_Control;
  void Get_Query_Flds(T_Language language, O_Flds& record) const override;
  const T_Strings* Extra_Where() const override { return &F_Extra_Where; }
  const T_Strings* Extra_Rep_Filter() const override { return &F_Extra_Rep_Filter; }
  // The criteria form's counting switches and column selection; "0" and none without one.
  T_Logic Print_Grp_Rows() const override;
  T_Logic Count_Rep_Rows() const override;
  std::string selected_columns_id() const override;
  bool Cancel_Requested() const override;
  void Process_Messages() override;
  void Current_Page_Changed() override;
  TRep_Config* Config() const override { return F_Rep_Config_Class.get(); }
  // For the report's tables: the criteria form's extra-object filter and its picked dictionary fields.
  const T_Strings* Extra_Obj_SQL() const override;
  std::vector<T_Rep_Dict_Field> Selected_Dict_Fields() const override;
  // A column made at run time takes what the form's configuration records of it.
  void Record_Column(O_Rep_Column& column) override;

  void Language_Changed(T_Language language) override;
  bool close_query() override;
  // The start tells the criteria form that its report is open (`Report_Closed` "0") and fits the
  // form to its report; the close releases the pages and tells the criteria form it is closed.
  T_Result Activate_Form() override;
  void DeActivate_Form() override;

 protected:
  void Set_Form_Defaults() override;
  // Page Up / Page Down: previous / next page (with Ctrl: first / last). The arrow keys scroll the
  // first view by a line while the views are not split both ways (and the focus is in no edit box).
  void KeysHandling(std::uint16_t& key, platform::ShiftState shift) override;

 private:
  // The saved-report file read into the report; a damaged or missing one is logged and said.
  bool Read_Report_File(const std::string& file_name);
  std::unique_ptr<O_CustomReport> F_Report;
  std::unique_ptr<O_Query> f_layout_query;
  std::map<std::string, std::unique_ptr<O_Query>> f_layout_table_queries;
  std::unique_ptr<TRep_Config> F_Rep_Config_Class;
  bool f_design_recorded = false;
  platform::ComponentRef<O_Form> F_RQForm;
  platform::CustomPanel* F_Status_Bar = nullptr;  // a child the form owns
  // The views (children the form owns), row by row, and the splitter bars' positions.
  std::vector<O_DrawReport*> F_DrawnReports;
  std::vector<int> F_MReports, F_NReports;
  bool F_HorzFreeScroll = false, F_VertFreeScroll = false;
  int F_ZoomPercent = 100;
  // Splitter drag: the kind, the grab offset inside the bar, the last pointer position and the
  // numbers (0-based) of the dragged vertical and horizontal bar.
  T_Drag_Kind F_OkToDrag = T_Drag_Kind::dtNone;
  int F_xOffset = 0, F_yOffset = 0, F_Oldx = 0, F_Oldy = 0, F_Oldm = -1, F_Oldn = -1;
  void Set_View_Count();
  // The bar under the point (-1 for none): the lowest-numbered when bars lie on each other.
  int Vert_Bar_At(int x, int y) const;
  int Horz_Bar_At(int x, int y) const;
  T_Strings F_Extra_Where, F_Extra_Rep_Filter, F_Extra_Obj_SQL;
  T_Logic F_Report_Fired_Before = LOGIC_FALSE;
  T_Logic F_Saved = LOGIC_FALSE;
  T_Logic f_fixed_width = LOGIC_FALSE;
  // The maximised width follows the report's width.
  void Set_Maximized_Width();
  bool F_IS_CANCEL_NOW = false;
  std::chrono::steady_clock::time_point f_messages_handled;  // when Process_Messages last handled them
  const TABORT_PRINTING* F_Direct_Print_Abort = nullptr;
  // Each table's lines and heights as designed, which the page setup's settings start from.
  struct T_Table_Page_Design {
    o_rep_table_abs* table;
    T_Logic hor, ver;
    int header_height, row_height;
  };
  std::vector<T_Table_Page_Design> f_table_page_design;
  T_Logic f_design_logo = LOGIC_FALSE;  // the design's (and layout file's) company-logo flag
  bool f_page_design_recorded = false;
  int f_design_height = 0;  // the design's page height
};

// The report form that shows a stored report (the saved-reports form opens one): a report form
// without a design of its own, whose report is what `Load_Report` reads.
class O_Svd_ROForm : public O_ROForm {
 public:
  explicit O_Svd_ROForm(platform::Component* owner);
};

}  // namespace zyl
