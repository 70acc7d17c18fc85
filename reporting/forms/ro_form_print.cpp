// The report output form's printing, preview, stored reports and exports.

#include <algorithm>
#include <chrono>
#include <thread>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "database/query.h"
#include "database/records.h"
#include "database/sql_text.h"
#include "database/system_tables.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/captions.h"
#include "foundation/dates.h"
#include "foundation/error_log.h"
#include "foundation/file_names.h"
#include "foundation/message_box.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "platform/ui/application.h"
#include "platform/ui/bidi_text.h"
#include "platform/ui/menus.h"
#include "platform/ui/modal_host.h"
#include "platform/ui/printer.h"
#include "platform/ui/spreadsheet.h"
#include "reporting/forms/prn_prev.h"
#include "reporting/forms/ro_form.h"
#include "reporting/preprint/dict_images.h"
#include "reporting/preprint/report_layout.h"
#include "reporting/forms/ro_form_output.h"
#include "reporting/output/report_export.h"
#include "reporting/output/report_config.h"
#include "reporting/output/report_file.h"

namespace zyl {

namespace {

constexpr const char* kSaved_Reports = "S_SAVED_REPORTS";
// Numbers taken by another user between reading the last one and storing the row: tried again.
constexpr int kSave_Tries = 20;

std::string Pad5(long long n) {
  std::string s = std::to_string(n);
  return s.size() < 5 ? std::string(5 - s.size(), '0') + s : s;
}

// The highest number stored for the company; -1 when it cannot be read.
long long Last_Saved_Report_No(const std::string& sid, const std::string& comp) {
  O_Query q;
  q.Name = "Last_Saved_Report";
  q.SQL = {"Select Max(A.REPORT_ID) As LAST_NO From &S_SAVED_REPORTS A",
           "Where A.COMP_ID = " + Bind_Slot(q.Bound_Values, platform::Value(comp))};
  if (q.Open_Query(sid) != 0) return -1;
  q.First();
  const std::string last = Trim_Text(q.Eof() ? std::string() : q.AsText_trim("LAST_NO"));
  if (last.empty()) return 0;
  try {
    return std::stoll(last);
  } catch (const std::exception&) {
    return -1;
  }
}

}  // namespace

void Declare_Saved_Reports_Table() {
  static const bool declared = [] {
    Register_Table_Schema(kSaved_Reports,
                          {"REPORT_ID;C;10", "REP_ANAME;C;200", "REP_LNAME;C;200", "REP_DATE;C;10", "REP_TIME;C;8",
                           "REP_FILE;C;4"},
                          {{"COMP_ID", "REPORT_ID"}});
    return true;
  }();
  (void)declared;
}

// --- printing

bool O_ROForm::Print_Pages(platform::Printer& printer, int from, int to) {
  O_CustomReport& report = *F_Report;
  printer.set_title(caption());
  if (!Begin_Print_Job(printer, *this)) return false;
  // The page between the layout's margins on the sheet.
  const O_CustomReport::T_Sheet_Map map = report.Sheet_Map(printer, false);
  TABORT_PRINTING abort_form(nullptr, Language());
  abort_form.Complete_Creation();
  abort_form.show();
  platform::Application::instance().process_messages();
  // The copies chosen are on the printer; painted here, collated, only where it cannot make them.
  const int pages = to - from + 1;
  const int n = pages * printer.copies_to_paint();
  for (int i = 1; i <= n && !abort_form.Aborted(); ++i) {
    abort_form.Show_Page(i, n);
    platform::Application::instance().process_messages();
    if (abort_form.Aborted()) break;
    report.Pages.Get_Item(from + (i - 1) % pages)
        ->Paint_Page(printer.canvas(), map.x_shift, map.y_shift, map.h_ratio, map.v_ratio,
                     T_Printing_Device::pdPrinter);
    if (i < n) printer.new_page();
  }
  const bool aborted = abort_form.Aborted();
  if (aborted)
    printer.abort();
  else
    printer.end_doc();
  abort_form.hide();
  return !aborted;
}

bool O_ROForm::Print_To_File(const std::string& file_name) {
  O_CustomReport& report = *F_Report;
  if (report.PageCount() == 0) return false;
  const std::unique_ptr<platform::Printer> printer = platform::Printer::to_pdf_file(file_name, 300);
  if (double w = 0, h = 0; Chosen_Paper(w, h)) printer->set_paper_size(w, h);
  if (F_Rep_Config_Class)
    printer->set_orientation(F_Rep_Config_Class->Page_Orientation() ? platform::PrinterOrientation::poLandscape
                                                                    : platform::PrinterOrientation::poPortrait);
  printer->set_title(caption());
  if (!Begin_Print_Job(*printer, *this)) return false;
  // Natural size between the layout's margins unless the page does not fit there: then both ways
  // by the room's share.
  const O_CustomReport::T_Sheet_Map map = report.Sheet_Map(*printer, true);
  for (int p = 0; p < report.PageCount(); ++p) {
    report.Pages.Get_Item(p)->Paint_Page(printer->canvas(), map.x_shift, map.y_shift, map.h_ratio, map.v_ratio,
                                         T_Printing_Device::pdPrinter);
    if (p < report.PageCount() - 1) printer->new_page();
  }
  printer->end_doc();
  if (std::filesystem::exists(file_name)) return true;
  show_message("تعذر حفظ الملف : " + platform::isolate_path(file_name), "The file could not be written : " + file_name);
  return false;
}

namespace {

// The name of a PDF file the user gives (".PDF" whatever extension was typed); empty when cancelled.
std::string Ask_PDF_File(T_Language language, const char* latin_title, const char* arabic_title) {
  platform::FileDialogRequest request;
  request.title = language == T_Language::LATIN ? latin_title : arabic_title;
  request.filter = "PDF (*.PDF)|*.PDF";
  request.default_ext = "PDF";
  std::string file;
  if (!platform::Application::instance().modal_host().save_file(request, file) || file.empty()) return {};
  return std::filesystem::path(file).replace_extension(".PDF").string();
}

}  // namespace

std::string O_ROForm::Print_To_File_Click() {
  if (!F_Report || F_Report->PageCount() == 0) return {};
  const std::string file = Ask_PDF_File(Language(), "Print To File", "طباعة إلى ملف");
  if (file.empty()) return {};
  // What went wrong was said.
  return Print_To_File(file) ? file : std::string();
}

void O_ROForm::Set_Printers_Data_From_Config() {
  // The platform holds one printer object: the layout's orientation goes to it (a report without a
  // layout of its own leaves the printer as it is).
  if (!F_Rep_Config_Class || !platform::Printer::installed()) return;
  if (double w = 0, h = 0; Chosen_Paper(w, h)) platform::Printer::current().set_paper_size(w, h);
  platform::Printer::current().set_orientation(F_Rep_Config_Class->Page_Orientation()
                                                   ? platform::PrinterOrientation::poLandscape
                                                   : platform::PrinterOrientation::poPortrait);
}

T_Logic O_ROForm::Print_Report() {
  if (!F_Report) return LOGIC_FALSE;
  if (!platform::Printer::installed()) {
    show_message("No Installed Printers", "No Installed Printers");
    return LOGIC_FALSE;
  }
  platform::Printer& printer = platform::Printer::current();
  if (printer.printer_name().empty()) {
    show_message("No Default Printer", "No Default Printer");
    return LOGIC_FALSE;
  }
  const int count = F_Report->PageCount();
  if (count == 0) return LOGIC_FALSE;
  Set_Printers_Data_From_Config();
  platform::PrintDialogOptions options;
  options.allow_range = count >= 2;
  options.min_page = 1;
  options.max_page = count;
  options.from_page = 1;
  options.to_page = count;
  // A cancelled dialog ends here: neither the pre-printed layouts nor the report are printed.
  if (!platform::Printer::execute_dialog(options)) return LOGIC_FALSE;
  // What the user chose in the dialog is the layout's orientation from now on.
  if (F_Rep_Config_Class) F_Rep_Config_Class->Page_Orientation(printer.orientation() == platform::PrinterOrientation::poLandscape);
  int from = 0, to = count - 1;
  if (options.range_chosen) {
    from = std::clamp(options.from_page - 1, 0, count - 1);
    to = std::clamp(options.to_page - 1, from, count - 1);
  }
  // The pre-printed layouts print the same pages.
  Print_From = from;
  Print_To = to;
  const T_Logic on_layout = OnPrePrint_Report ? OnPrePrint_Report(*this) : PrePrint_Report(*this);
  Print_From = 0;
  Print_To = -1;
  if (on_layout == LOGIC_TRUE) return LOGIC_TRUE;
  // A layout that was there and did not come out (its job could not start, the user was told) is
  // not printed again without it.
  if (on_layout != LOGIC_FALSE) return LOGIC_FALSE;
  return Print_Pages(printer, from, to) ? LOGIC_TRUE : LOGIC_FALSE;
}

void O_ROForm::Print_Preview() {
  if (!platform::Printer::installed()) {
    show_message("No Installed Printers", "No Installed Printers");
    return;
  }
  if (platform::Printer::current().printer_name().empty()) {
    show_message("No Default Printer", "No Default Printer");
    return;
  }
  // The preview shows the paper the report is printed on.
  Set_Printers_Data_From_Config();
  O_PrnPrev preview(nullptr, *this);
  preview.Complete_Creation();
  preview.Language(Language());
  preview.set_window_state(platform::WindowState::wsMaximized);
  preview.show_modal();
}

// --- stored reports

std::string O_ROForm::Save_Report_Record(T_Printing_Device kind) {
  if (F_Saved == LOGIC_TRUE) {
    Execute_Error(-1238);
    return {};
  }
  if (!F_Report || F_Report->PageCount() == 0) return {};
  Declare_Saved_Reports_Table();
  const std::string sid = session_id();
  const std::string comp = get_session_comp_id(sid);
  const bool images = kind == T_Printing_Device::pdImage;
  std::string number;
  for (int attempt = 0; attempt < kSave_Tries && number.empty(); ++attempt) {
    // Another user's row took the number (or held the database a moment): read the last one again.
    if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5 * attempt));
    const long long last = Last_Saved_Report_No(sid, comp);
    if (last < 0) continue;
    const long long tried = last + 1;
    O_Flds record;
    record.Add_Text_Fld("REPORT_ID", Pad5(tried));
    record.Add_Text_Fld("REP_ANAME", Title().AText());
    record.Add_Text_Fld("REP_LNAME", Title().LText());
    record.Add_Text_Fld("REP_DATE", Get_Today());
    record.Add_Text_Fld("REP_TIME", Get_Time_Text());
    record.Add_Text_Fld("REP_FILE", images ? "IMG" : "DATA");
    if (Add_Rec(sid, Module_Id(), kSaved_Reports, record) == 0) number = Pad5(tried);
  }
  if (number.empty()) {
    show_message("تعذر الحصول على رقم للتقرير المحفوظ", "No number could be drawn for the saved report");
    return {};
  }
  const std::string path = get_session_path(sid);
  try {
    if (images) {
      std::filesystem::create_directories(Rep_Img_Folder(path));
      const std::filesystem::path base(Saved_Report_Img_Name(path, comp, number));
      Save_Report_As_Images(*F_Report, base.parent_path().string(), base.filename().string());
    } else {
      std::filesystem::create_directories(Rep_Folder(path));
      Save_Report(*F_Report, Saved_Report_File_Name(path, comp, number));
    }
  } catch (const std::exception& e) {
    // The row and its file are one: a number whose file is missing would list a report that never
    // opens, so the row goes (and whatever part of the file was written).
    Log_Error(sid, std::string("Saved report: ") + e.what());
    O_Flds key;
    key.Add_Text_Fld("COMP_ID", comp);
    key.Add_Text_Fld("REPORT_ID", number);
    if (const T_Result removed = Delete_Rec(sid, kSaved_Reports, &key); removed != 0)
      Log_Error(sid, "Saved report: the row of " + number + " stays without its file (" + std::to_string(removed) + ")");
    std::error_code ignored;
    if (!images) std::filesystem::remove(Saved_Report_File_Name(path, comp, number), ignored);
    show_message("تعذر حفظ ملف التقرير", "The report file could not be written");
    return {};
  }
  F_Saved = LOGIC_TRUE;
  Show_Info_Msg(Language(), Get_Caption_Lang1("S_SAVE_WITH_NO", "تم حفظ التقرير برقم :") + number + ")",
                Get_Caption_Lang2("S_SAVE_WITH_NO", "Report Saved With ID :") + number);
  return number;
}

T_Logic O_ROForm::Load_Report(const std::string& rep_no, T_Printing_Device device) {
  if (Trim_Text(rep_no).empty()) return LOGIC_FALSE;
  const std::string sid = session_id();
  const std::string path = get_session_path(sid), comp = get_session_comp_id(sid);
  bool loaded;
  F_Report->ReleaseReport();
  F_Report->Language(Language());
  F_Report->Creation_Language(Language());
  if (device == T_Printing_Device::pdImage) {
    const std::filesystem::path base(Saved_Report_Img_Name(path, comp, rep_no));
    loaded = Load_Report_From_Images(*F_Report, base.parent_path().string(), base.filename().string()) > 0;
  } else {
    loaded = Read_Report_File(Saved_Report_File_Name(path, comp, rep_no));
  }
  F_Report->set_report_device(T_Printing_Device::pdScreen);
  F_Report->Language(Language());
  Current_Page_Changed();
  return loaded ? LOGIC_TRUE : LOGIC_FALSE;
}

bool O_ROForm::Read_Report_File(const std::string& file_name) {
  std::string error;
  const bool loaded = zyl::Load_Report(*F_Report, file_name, error);
  if (!loaded) {
    Log_Error(session_id(), error);
    show_message("ملف التقرير المحفوظ تالف أو غير موجود", error);
  }
  return loaded;
}

T_Logic O_ROForm::Load_Report_From_File(const std::string& file_name) {
  if (Trim_Text(file_name).empty()) return LOGIC_FALSE;
  F_Report->ReleaseReport();
  F_Report->Language(Language());
  F_Report->Creation_Language(Language());
  const bool loaded = Read_Report_File(file_name);
  F_Report->set_report_device(T_Printing_Device::pdScreen);
  F_Report->Language(Language());
  Current_Page_Changed();
  return loaded ? LOGIC_TRUE : LOGIC_FALSE;
}

std::string O_ROForm::Save_As_PDF() {
  if (!F_Report || F_Report->PageCount() == 0) return {};
  const std::string file = Ask_PDF_File(Language(), "Save as PDF", "حفظ كملف PDF");
  if (file.empty()) return {};
  try {
    return Write_Report_PDF(*F_Report, file);
  } catch (const std::system_error& e) {
    Log_Error(session_id(), std::string("Report PDF: ") + e.what());
    show_message("تعذر حفظ الملف : " + platform::isolate_path(file), "The file could not be written : " + file);
    return {};
  }
}

std::string O_ROForm::Drop_Menu(std::string_view button, const std::vector<T_Menu_Entry>& entries) {
  platform::PopupMenu menu(nullptr);
  const bool latin = Language() == T_Language::LATIN;
  menu.set_right_to_left(!latin);
  for (const T_Menu_Entry& e : entries) menu.add(e.id, latin ? e.latin : e.arabic);
  O_Bar_Btn* btn = Panel() ? Panel()->Button(button) : nullptr;
  const platform::Point at = btn ? btn->client_to_screen({0, btn->height()}) : platform::Point{0, 0};
  return menu.popup(at.x, at.y);
}

void O_ROForm::Show_Save_Menu() {
  const std::string chosen = Drop_Menu("SYS_BTN_SAVE", {{"_ROFROM_SAVE_AS_DATA", "حفظ كبيانات", "Save As Data"},
                                                       {"_ROFROM_SAVE_AS_IMAGE", "حفظ كصور", "Save as Images"},
                                                       {"_ROFROM_SAVE_AS_PDF", "حفظ كملف PDF", "Save as PDF"}});
  if (chosen == "_ROFROM_SAVE_AS_DATA") Save_As_Data();
  if (chosen == "_ROFROM_SAVE_AS_IMAGE") Save_As_Images();
  if (chosen == "_ROFROM_SAVE_AS_PDF") Save_As_PDF();
}

// --- exports

T_Result O_ROForm::Export_Excel() {
  if (!F_Report || F_Report->PageCount() == 0) return 0;
  platform::FileDialogRequest request;
  const bool latin = F_Report->Language() == T_Language::LATIN;
  request.title = latin ? "Exporting Report To Excel" : "إرسال التقرير إلى الجدول الإلكتروني";
  request.filter = "Excel (*.xlsx)|*.xlsx";
  request.default_ext = "xlsx";
  request.file_name = Report_File_Proposal(*this, ".xlsx");
  // The user's documents, or the folder he exported to last (not the data location's PDF folder).
  request.initial_dir = platform::export_folder();
  std::string file;
  if (!platform::Application::instance().modal_host().save_file(request, file) || file.empty()) return 0;
  platform::remember_export_folder(file);
  return Direct_Export_Excel(file);
}

T_Result O_ROForm::Direct_Export_Excel(const std::string& file_name) {
  F_IS_CANCEL_NOW = false;
  Set_Button_Status("SYS_BTN_CANCELREPORT", LOGIC_TRUE);
  std::string error;
  platform::SheetWriteNotes notes;
  const T_Export_Result result = Export_Report_To_Excel(
      *F_Report, file_name,
      [this] {
        Process_Messages();
        return F_IS_CANCEL_NOW;
      },
      [this](int page, int count) {
        Show_Progress(O_Text("صفحة " + std::to_string(page) + "/" + std::to_string(count),
                             "Page " + std::to_string(page) + "/" + std::to_string(count)));
      },
      error, &notes);
  Clear_Progress();
  Set_Button_Status("SYS_BTN_CANCELREPORT", LOGIC_FALSE);
  F_IS_CANCEL_NOW = false;
  switch (result) {
    case T_Export_Result::erDone:
      if (notes.texts_cut == 0 && notes.sheets <= 1) {
        Execute_Error(-2002);
        return 0;
      }
      // Written, but not all as it is in the report: the user is told what to look for.
      show_message("تم حفظ الملف : " + platform::isolate_path(file_name) +
                       (notes.texts_cut > 0 ? "\nتم قطع " + std::to_string(notes.texts_cut) +
                                                  " نص أطول من 32767 حرفاً (ينتهي بـ …)"
                                            : std::string()) +
                       (notes.sheets > 1 ? "\nالصفوف موزعة على " + std::to_string(notes.sheets) + " صفحات"
                                         : std::string()),
                   "The workbook was written : " + file_name +
                       (notes.texts_cut > 0 ? "\n" + std::to_string(notes.texts_cut) +
                                                  " text(s) longer than 32,767 characters were cut (they end in …)"
                                            : std::string()) +
                       (notes.sheets > 1 ? "\nThe rows go on over " + std::to_string(notes.sheets) + " sheets"
                                         : std::string()));
      return 0;
    case T_Export_Result::erCancelled:
      show_message("تم إلغاء التصدير", "The export was cancelled");
      return 0;
    case T_Export_Result::erFailed:
      Log_Error(session_id(), "Excel export: " + error);
      show_message("تعذر كتابة ملف الجدول الإلكتروني : " + platform::isolate_path(file_name), "The workbook could not be written : " + error);
      return -1;
  }
  return 0;
}

T_Result O_ROForm::Export_HTML() {
  if (!F_Report || F_Report->PageCount() == 0) return 0;
  platform::FileDialogRequest request;
  request.title = F_Report->Language() == T_Language::LATIN ? "Exporting Report To Web" : "تصدير التقرير إلى الويب ";
  request.filter = "*.htm|htm";
  request.default_ext = "HTM";
  request.file_name = Report_File_Proposal(*this, ".htm");
  request.initial_dir = platform::export_folder();
  std::string file;
  if (!platform::Application::instance().modal_host().save_file(request, file) || file.empty()) return 0;
  platform::remember_export_folder(file);
  try {
    Direct_Export_Report_To_HTML(*F_Report, file);
  } catch (const std::system_error& e) {
    Log_Error(session_id(), std::string("HTML export: ") + e.what());
    show_message("تعذر حفظ الملف : " + platform::isolate_path(file), "The file could not be written : " + file);
    return -1;
  }
  return 0;
}

}  // namespace zyl
