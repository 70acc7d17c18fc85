// The report form's output roads: printing a page range to the PDF-file printer, a cancelled print
// dialog, the print preview, stored reports ("Save As Data" twice, a file round trip, every cut of
// a small file, page pictures in page order), the Excel workbook read back by a real reader, and
// the HTML page.

#include <gmock/gmock.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "controls/choice_controls.h"
#include "controls/custom_buttons.h"
#include "controls/data_control.h"
#include "controls/dict_edit.h"
#include "database/records.h"
#include "forms/data_ctrl_makers.h"
#include "forms/form_registry.h"
#include "forms/search_form.h"
#include "forms/toolbars.h"
#include "dictionary/users.h"
#include "foundation/basic_session.h"
#include "foundation/dates.h"
#include "foundation/file_names.h"
#include "foundation/globals.h"
#include "foundation/message_box.h"
#include "platform/ui/graphics.h"
#include "platform/ui/keys.h"
#include "platform/ui/modal_host.h"
#include "platform/ui/printer.h"
#include "platform/ui/simulated_input.h"
#include "print_capture.h"
#include "report_fixture.h"
#include "reporting/forms/prn_prev.h"
#include "reporting/forms/ro_form.h"
#include "reporting/forms/ro_form_output.h"
#include "reporting/forms/saved_report_form.h"
#include "reporting/model/elements.h"
#include "reporting/model/rep_page.h"
#include "reporting/output/report_export.h"
#include "reporting/output/report_file.h"
#include "reporting/reporting_module.h"
#include "database/connection_records.h"
#include "database/sessions.h"
#include "database/system_tables.h"
#include "platform/db/connection.h"
#include "tests/spawn_case.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

namespace fs = std::filesystem;
using test_reports::Report_Test;

// One account per page, its name in the page header, from the first account given on.
class TR_OUT : public O_ROForm {
 public:
  TR_OUT(platform::Component* owner, const std::string& from) : O_ROForm(owner) {
    Form_Prop()->Id("R_OUT");
    set_name("TR_OUT");
    query.SQL = {"select A.ACC_ID as ACC_ID, A.ANAME as ANAME", "from &ZT_ACC_TBL A",
                 "where A.ACC_ID >= '" + from + "'", "order by A.ACC_ID"};
    O_CustomReport& report = Get_Report();
    report.Query = &query;
    report.Separate_Pages = LOGIC_TRUE;
    header = test_reports::Add_Name_Header(report, query);
    auto* secret = header->Add_Item<O_Rep_Label_Item>("SECRET");
    secret->Caption.Assign("مخفي", "Hidden text");
    secret->Top = 95;
    secret->Left = 400;
  }
  O_Query query;
  O_PageHeader* header = nullptr;
};

using test_print::Test_Print_Dialog;

std::string Run_Command(const std::string& command) { return test_print::Output_Of(command); }

std::string Read_File(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class Report_Output_Test : public Report_Test {
 protected:
  void SetUp() override {
    // As the program's start does: declared before the location is prepared, which makes the table.
    Declare_Saved_Reports_Table();
    Report_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_EQ(Start_Reporting_Module(), 0);
    platform::Application::instance().set_modal_host(&modal);
    Set_Message_Dialog([this](T_Language, const std::string& text, const std::string&, T_Msg_Dlg_Kind kind) {
      messages.push_back(text);
      kinds.push_back(kind);
      return LOGIC_TRUE;
    });
    // A folder of the test's own: the shards of this program run side by side, and one test's
    // clearing of its files must not meet another's printing.
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(test.begin(), test.end(), '/', '_');
    folder = zyl::testing::Test_Output_Folder() + "/report_output_" + (maria() ? "mariadb" : "sqlite") + "/" + test;
    fs::create_directories(folder);
    pdf_printer = platform::Printer::to_pdf_file(folder + "/printed.pdf", 150);
    fs::remove(folder + "/printed.pdf");
    platform::Printer::set_current(pdf_printer.get());
    platform::Printer::set_dialog_provider(&dialog);
  }
  void TearDown() override {
    platform::Printer::set_dialog_provider(nullptr);
    platform::Printer::set_current(nullptr);
    for (auto& f : forms)
      if (f) delete f.get();
    platform::Application::instance().set_modal_host(nullptr);
    Set_Message_Dialog(nullptr);
    Stop_Reporting_Module();
    Report_Test::TearDown();
  }
  TR_OUT& Fired(const std::string& from = "10-001", T_Language language = T_Language::LATIN) {
    auto* f = new TR_OUT(nullptr, from);
    forms.emplace_back(f);
    f->Complete_Creation();
    f->session_id(session_id());
    f->form_data().owner_module_id = "GL";
    f->Language(language);
    f->Open_Started_Form(LOGIC_FALSE);
    f->Fire_Report(T_Printing_Device::pdScreen);
    f->show();
    return *f;
  }
  O_Bar_Btn* Btn(o_preForm& f, const char* key) { return f.Panel()->Button(key); }
  static std::vector<std::string> Texts(const O_CustomReport& r, int page) {
    std::vector<std::string> texts;
    const O_Rep_Page& p = *r.Pages.Get_Item(page);
    for (int i = 0; i < p.Element_Count(); ++i) texts.push_back(p.Get_Element(i)->Get_Exported_Text());
    return texts;
  }

  platform::ScriptedModalHost modal;
  std::vector<std::string> messages;  // the texts of the message boxes shown
  std::vector<T_Msg_Dlg_Kind> kinds;   // and their kinds
  Test_Print_Dialog dialog;
  std::unique_ptr<platform::Printer> pdf_printer;
  std::string folder;
  std::vector<platform::ComponentRef<O_ROForm>> forms;
};

// Pages 3 to 5 of five, chosen in the print dialog, are the three pages printed; a cancelled
// dialog prints nothing, the pre-printed layouts included.
TEST_P(Report_Output_Test, PrintARangeAndACancelledDialog) {
  TR_OUT& f = Fired();
  ASSERT_EQ(f.Get_Report().PageCount(), 5);
  int preprinted = 0;
  f.OnPrePrint_Report = [&](O_ROForm&) {
    ++preprinted;
    return LOGIC_FALSE;
  };
  const std::string pdf = folder + "/printed.pdf";

  dialog.accept = false;
  platform::simulate_click(*Btn(f, "SYS_BTN_PRINT"));
  EXPECT_EQ(dialog.shown, 1);
  EXPECT_EQ(preprinted, 0);
  EXPECT_FALSE(fs::exists(pdf));

  dialog.accept = true;
  dialog.from = 3;
  dialog.to = 5;
  platform::simulate_click(*Btn(f, "SYS_BTN_PRINT"));
  EXPECT_TRUE(dialog.offered.allow_range);
  EXPECT_EQ(dialog.offered.max_page, 5);
  EXPECT_EQ(preprinted, 1);
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_THAT(Run_Command("pdfinfo '" + pdf + "'"), ::testing::ContainsRegex("Pages: +3\n"));
  const std::string text = test_reports::Pdf_Text(pdf);
  EXPECT_THAT(text, ::testing::HasSubstr("Suppliers"));
  EXPECT_THAT(text, ::testing::HasSubstr("Capital"));
  EXPECT_THAT(text, ::testing::HasSubstr("Sales"));
  EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr("Cash box")));
  EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr("Bank")));
  // Page 3 comes first, page 5 last.
  EXPECT_LT(text.find("Suppliers"), text.find("Sales"));
}

// Page 3 twice: the range and the copies the dialog chose are what comes out, on the plain road and
// on the report's pre-printed layout (whose own count of copies does not replace the user's), each
// copy painted once on a printer that cannot make copies itself (a PDF file).
TEST_P(Report_Output_Test, ThePagesAndCopiesChosenArePrinted) {
  TR_OUT& f = Fired();
  ASSERT_EQ(f.Get_Report().PageCount(), 5);
  const std::string pdf = folder + "/printed.pdf";
  dialog.from = 3;
  dialog.to = 3;
  dialog.copies = 2;
  const auto pages = [&] {
    const std::string info = Run_Command("pdfinfo '" + pdf + "'");
    const auto at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
  };
  const auto count_of = [](const std::string& text, const std::string& word) {
    int n = 0;
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
  };
  platform::simulate_click(*Btn(f, "SYS_BTN_PRINT"));
  EXPECT_EQ(pdf_printer->copies(), 2);
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_EQ(pages(), 2);
  std::string text = test_reports::Pdf_Text(pdf);
  EXPECT_EQ(count_of(text, "Suppliers"), 2) << text;
  EXPECT_EQ(count_of(text, "Bank"), 0) << text;

  // The report's own layout, asking 3 copies of every page.
  const std::string prepr = Path_With_Slash(get_session_path(session_id())) + "PrePrn/";
  fs::create_directories(prepr);
  {
    std::ofstream out(prepr + "TR_OUT.ini", std::ios::binary | std::ios::trunc);
    out << "[MAIN]\nC=3\nSCALE=PIXEL\nBIDIMODE=LEFT\n[NAME]\nCTRL=ACC_NAME\nA=L\nX=50\nY=50\nW=400\nH=30\n"
           "[PAGE]\nFUNC=PAGE_NO\nX=50\nY=100\nW=300\nH=30\n";
  }
  fs::remove(pdf);
  dialog.copies = 2;
  platform::simulate_click(*Btn(f, "SYS_BTN_PRINT"));
  fs::remove_all(prepr);
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_EQ(pages(), 2);
  text = test_reports::Pdf_Text(pdf);
  EXPECT_EQ(count_of(text, "Suppliers"), 2) << text;
  EXPECT_EQ(count_of(text, "Page No : 3"), 2) << text;
  EXPECT_EQ(count_of(text, "Bank"), 0) << text;
}

// A print whose job cannot start (the printer's file lies in a folder that does not exist) is said,
// naming the file, and answered as not printed: on the plain road, on the report's own layout (which
// then does not print plainly either) and by Print To File; nothing is written.
TEST_P(Report_Output_Test, APrintJobThatCannotStartIsSaidAndAnsweredNotPrinted) {
  TR_OUT& f = Fired();
  const std::string missing = folder + "/no such folder/printed.pdf";
  const std::unique_ptr<platform::Printer> refusing = platform::Printer::to_pdf_file(missing, 150);
  platform::Printer::set_current(refusing.get());
  const std::string said = "The print job could not be started on the file : " + missing;
  platform::simulate_click(*Btn(f, "SYS_BTN_PRINT"));
  EXPECT_EQ(dialog.shown, 1);
  EXPECT_EQ(messages, (std::vector<std::string>{said}));
  messages.clear();
  EXPECT_EQ(f.Print_Report(), LOGIC_FALSE);
  EXPECT_EQ(messages, (std::vector<std::string>{said}));

  const std::string prepr = Path_With_Slash(get_session_path(session_id())) + "PrePrn/";
  fs::create_directories(prepr);
  {
    std::ofstream out(prepr + "TR_OUT.ini", std::ios::binary | std::ios::trunc);
    out << "[MAIN]\nSCALE=PIXEL\nBIDIMODE=LEFT\n[NAME]\nCTRL=ACC_NAME\nA=L\nX=50\nY=50\nW=400\nH=30\n";
  }
  messages.clear();
  EXPECT_EQ(f.Print_Report(), LOGIC_FALSE);
  fs::remove_all(prepr);
  EXPECT_EQ(messages, (std::vector<std::string>{said}));

  messages.clear();
  const std::string to_file = folder + "/no such folder/report.PDF";
  modal.answer_file(to_file);
  platform::simulate_click(*Btn(f, "SYS_BTN_PRINT_TO_FILE"));
  EXPECT_EQ(messages, (std::vector<std::string>{"The print job could not be started on the file : " + to_file}));
  EXPECT_FALSE(fs::exists(folder + "/no such folder"));
  platform::Printer::set_current(pdf_printer.get());
}

// Save as PDF without a page setup chosen: A4 sheets (what the page setup shows), the report's page
// a quarter inch in from the paper's edges as a printer would leave it, its text still text.
TEST_P(Report_Output_Test, TheReportPdfIsOnTheSheetWithARoomAround) {
  TR_OUT& f = Fired();
  const std::string pdf = folder + "/saved.PDF";
  fs::remove(pdf);
  modal.answer_file(pdf);
  ASSERT_EQ(f.Save_As_PDF(), pdf);
  const std::string info = Run_Command("pdfinfo '" + pdf + "'");
  EXPECT_THAT(info, ::testing::HasSubstr("595 x 842 pts (A4)")) << info;
  EXPECT_THAT(info, ::testing::ContainsRegex("Pages: +5\n"));
  // The words' boxes as the reader finds them: the page in the middle of the sheet's width (8 inches
  // of report on 8.27: 9.75 points each side) plus the item's own place (20 pixels, 15 points), and
  // a quarter inch from the top.
  const std::string boxes = Run_Command("pdftotext -bbox -f 1 -l 1 '" + pdf + "' -");
  double min_x = 1e9, min_y = 1e9, name_x = -1;
  int words = 0;
  for (auto at = boxes.find("<word xMin=\""); at != std::string::npos; at = boxes.find("<word xMin=\"", at + 1)) {
    double x = 0, y = 0;
    char word[64] = {};
    if (std::sscanf(boxes.c_str() + at, "<word xMin=\"%lf\" yMin=\"%lf\" %*[^>]>%63[^<]", &x, &y, word) != 3) continue;
    ++words;
    min_x = std::min(min_x, x);
    min_y = std::min(min_y, y);
    if (std::string(word) == "Name") name_x = x;
  }
  ASSERT_GT(words, 0) << boxes;
  // Nothing leaves the page (the company line stands at its left edge); the item sits at its place.
  EXPECT_GE(min_x, 9) << boxes;
  EXPECT_GE(name_x, 9 + 15 - 1) << boxes;
  EXPECT_GE(min_y, 18) << boxes;
  EXPECT_THAT(test_reports::Pdf_Text(pdf), ::testing::HasSubstr("Cash box"));
}

// The toolbar's Print To File asks the file and writes every page, the first included; a cancelled
// file dialog writes nothing.
TEST_P(Report_Output_Test, PrintToFileWritesEveryPage) {
  TR_OUT& f = Fired("10-002");
  ASSERT_EQ(f.Get_Report().PageCount(), 4);
  const std::string pdf = folder + "/to_file.PDF";
  fs::remove(pdf);
  ASSERT_NE(Btn(f, "SYS_BTN_PRINT_TO_FILE"), nullptr);
  modal.cancel_file();
  platform::simulate_click(*Btn(f, "SYS_BTN_PRINT_TO_FILE"));
  EXPECT_FALSE(fs::exists(pdf));
  modal.answer_file(folder + "/to_file");
  platform::simulate_click(*Btn(f, "SYS_BTN_PRINT_TO_FILE"));
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_THAT(Run_Command("pdfinfo '" + pdf + "'"), ::testing::ContainsRegex("Pages: +4\n"));
  const std::string text = test_reports::Pdf_Text(pdf);
  EXPECT_THAT(text, ::testing::HasSubstr("Bank"));
  EXPECT_THAT(text, ::testing::HasSubstr("Sales"));
}

// A one-page report opens on page 1 with the four page buttons off and "Page No : 1 From 1"; a
// five-page one moves with the buttons and the keys; zoom stops at 200 and 10.
TEST_P(Report_Output_Test, ThePreview) {
  TR_OUT& one = Fired("40-001");
  ASSERT_EQ(one.Get_Report().PageCount(), 1);
  int shown = 0;
  modal.on_form("PrnPrev", [&](platform::Form& form) {
    auto& p = dynamic_cast<O_PrnPrev&>(form);
    ++shown;
    EXPECT_EQ(p.Status_Text(), "Page No : 1 From 1");
    for (const char* key : {"SYS_BTN_FIRST", "SYS_BTN_PREV", "SYS_BTN_NEXT", "SYS_BTN_LAST"})
      EXPECT_FALSE(Btn(p, key)->enabled()) << key;
    // The A4 page of the printer in screen pixels (8.27 x 11.69 inches less the margins).
    EXPECT_GT(p.Viewer()->Page_Width(), 600);
    EXPECT_GT(p.Viewer()->Page_Height(), 900);
    // The page shown as it prints: the report spread over the page's width, its rightmost text as
    // far across the picture as it stands across the report (not left at its own width, narrower).
    const O_CustomReport& report = one.Get_Report();
    const O_Rep_Page& page = *report.Pages.Get_Item(0);
    int right = 0;
    for (int i = 0; i < page.Element_Count(); ++i)
      if (!Trim_Text(page.Get_Element(i)->Get_Exported_Text()).empty())
        right = std::max(right, page.Get_Element(i)->Ratio_Rect().right);
    const platform::Bitmap& picture = p.Viewer()->Page_Picture();
    int inked = 0;
    for (int x = picture.width() - 1; x >= 0 && inked == 0; --x)
      for (int y = 0; y < picture.height(); ++y)
        if ((picture.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
          inked = x;
          break;
        }
    const double across = static_cast<double>(right) / report.NetReportWidth();
    EXPECT_NEAR(static_cast<double>(inked) / picture.width(), across, 0.03)
        << right << " of " << report.NetReportWidth() << "; ink to " << inked << " of " << picture.width();
    p.set_client_size(900, 1000);
    Save_Png(p, "report_preview_one_page");
    return platform::mrOk;
  });
  platform::simulate_click(*Btn(one, "SYS_BTN_PRINTPREVIEW"));
  EXPECT_EQ(shown, 1);

  TR_OUT& five = Fired();
  O_PrnPrev p(nullptr, five);
  p.Complete_Creation();
  p.show();
  EXPECT_EQ(p.Status_Text(), "Page No : 1 From 5");
  platform::simulate_click(*Btn(p, "SYS_BTN_NEXT"));
  platform::simulate_key(p, platform::vk::kNext);
  EXPECT_EQ(p.CurrentPage(), 3);
  EXPECT_EQ(p.Viewer()->CurrentPage(), 2);
  platform::simulate_key(p, platform::vk::kNext, platform::Shift::ssCtrl);
  EXPECT_EQ(p.Status_Text(), "Page No : 5 From 5");
  EXPECT_FALSE(Btn(p, "SYS_BTN_NEXT")->enabled());
  EXPECT_FALSE(Btn(p, "SYS_BTN_LAST")->enabled());
  platform::simulate_click(*Btn(p, "SYS_BTN_FIRST"));
  EXPECT_EQ(p.CurrentPage(), 1);
  for (int i = 0; i < 12; ++i)
    if (Btn(p, "SYS_BTN_ZOOM_IN")->enabled()) platform::simulate_click(*Btn(p, "SYS_BTN_ZOOM_IN"));
  EXPECT_EQ(p.Zoom(), 200);
  EXPECT_FALSE(Btn(p, "SYS_BTN_ZOOM_IN")->enabled());
  for (int i = 0; i < 30; ++i)
    if (Btn(p, "SYS_BTN_ZOOM_OUT")->enabled()) platform::simulate_click(*Btn(p, "SYS_BTN_ZOOM_OUT"));
  EXPECT_EQ(p.Zoom(), 10);
  EXPECT_EQ(p.Viewer()->ZoomRatio(), 10);
}

// A saved report whose file cannot be written leaves no row behind: the number is the file's.
TEST_P(Report_Output_Test, ASavedReportWhoseFileCannotBeWrittenLeavesNoRow) {
  TR_OUT& f = Fired();
  const std::string path = get_session_path(session_id());
  std::string folder = Rep_Folder(path);  // path + "Rep/"
  if (!folder.empty() && folder.back() == '/') folder.pop_back();
  const fs::path blocked(folder);
  fs::remove_all(blocked);
  std::ofstream(blocked) << "not a folder";  // the reports' folder cannot be made
  messages.clear();
  EXPECT_EQ(f.Save_As_Data(), "");
  EXPECT_EQ(f.Saved(), LOGIC_FALSE);
  ASSERT_FALSE(messages.empty());
  EXPECT_THAT(messages.back(), ::testing::HasSubstr("could not be written"));
  O_Query count;
  count.SQL = {"select count(*) as N from &S_SAVED_REPORTS A"};
  ASSERT_EQ(count.Open_Query(session_id()), 0);
  EXPECT_EQ(count.AsText_trim("N"), "0");
  count.Close();
  fs::remove(blocked);
  // Once it can be written the report is saved under the number the failed save did not keep.
  EXPECT_EQ(f.Save_As_Data(), "00001");
}

// "Save As Data" from the save menu stores the report as number 00001 and its file; a second save
// of the same report answers -1238 and stores nothing; the stored report loads back on the
// stored-report form.
TEST_P(Report_Output_Test, SaveAsDataTwiceAndLoadItBack) {
  TR_OUT& f = Fired();
  modal.choose_menu_item("_ROFROM_SAVE_AS_DATA");
  platform::simulate_click(*Btn(f, "SYS_BTN_SAVE"));
  EXPECT_EQ(f.Saved(), LOGIC_TRUE);
  const std::string path = get_session_path(session_id()), comp = get_session_comp_id(session_id());
  const std::string file = Saved_Report_File_Name(path, comp, "00001");
  EXPECT_TRUE(fs::exists(file)) << file;
  ASSERT_FALSE(messages.empty());
  // The caption "S_SAVE_WITH_NO" ("Report Saved With ID :" unless the caption store has its own).
  EXPECT_THAT(messages.back(), ::testing::EndsWith(":00001"));
  // Done as asked: told with the information box, not a warning.
  EXPECT_EQ(kinds.back(), T_Msg_Dlg_Kind::mdkInfo);
  const std::size_t shown = messages.size();
  EXPECT_EQ(f.Save_As_Data(), "");
  ASSERT_EQ(messages.size(), shown + 1);
  EXPECT_THAT(messages.back(), ::testing::HasSubstr("Saved is done before"));
  O_Query count;
  count.SQL = {"select count(*) as N from &S_SAVED_REPORTS A"};
  ASSERT_EQ(count.Open_Query(session_id()), 0);
  EXPECT_EQ(count.AsText_trim("N"), "1");

  // Another form saves the next number.
  TR_OUT& g = Fired("30-001");
  EXPECT_EQ(g.Save_As_Images(), "00002");
  EXPECT_TRUE(fs::exists(Saved_Report_Img_Name(path, comp, "00002") + "_0.PNG"));

  // Shown again on the stored-report form, which has no design of its own.
  O_Svd_ROForm h(nullptr);
  h.session_id(session_id());
  h.Language(T_Language::LATIN);
  ASSERT_EQ(h.Load_Report("00001", T_Printing_Device::pdFile), LOGIC_TRUE);
  ASSERT_EQ(h.Get_Report().PageCount(), 5);
  EXPECT_EQ(Texts(h.Get_Report(), 4), Texts(f.Get_Report(), 4));
  EXPECT_EQ(h.Status_Text(), "Page No : 1 From 5");
  ASSERT_EQ(h.Load_Report("00002", T_Printing_Device::pdImage), LOGIC_TRUE);
  EXPECT_EQ(h.Get_Report().PageCount(), 2);
}

// System Tools > Reports > Printing Saved Reports: the user types 42 and Tab; the number reads
// "00042" with the report's name beside it, and Print shows the stored report (as data, its five
// pages) in a stored-report form without the commands that would store, export or send it again. A
// number no report has is refused; "Load From File" clears the number and shows the file chosen.
TEST_P(Report_Output_Test, SavedReport42ReopensFromTheSavedReportsForm) {
  Register_Data_Ctrl_Makers();  // the program's controls, as its start registers them
  // Report 41 was stored before (by another form): this one is 42.
  O_Flds earlier;
  earlier.Add_Text_Fld("REPORT_ID", "00041");
  earlier.Add_Text_Fld("REP_FILE", "DATA");
  ASSERT_EQ(Add_Rec(session_id(), "GL", "S_SAVED_REPORTS", earlier), 0);
  TR_OUT& f = Fired();
  f.Title().Assign("قائمة الحسابات", "Accounts list");
  ASSERT_EQ(f.Save_As_Data(), "00042");

  platform::ComponentRef<TSaved_Report_Form> saved_ref(
      dynamic_cast<TSaved_Report_Form*>(Create_Form_By_Id("Saved_Report_Form")));
  ASSERT_NE(saved_ref.get(), nullptr);
  TSaved_Report_Form* saved = saved_ref.get();
  struct Free_Form {
    platform::ComponentRef<TSaved_Report_Form>& form;
    ~Free_Form() {
      if (form) delete form.get();
    }
  } free_form{saved_ref};
  saved->session_id(session_id());
  saved->Owner_Module_Id("GL");
  saved->set_full_permission();
  saved->Language(T_Language::LATIN);
  saved->Start_Form(saved);
  saved->show();
  EXPECT_FALSE(saved->Panel()->Button("SYS_BTN_SAVE") && saved->Panel()->Button("SYS_BTN_SAVE")->visible());
  const auto type_into = [&](const char* id, const std::string& text) {
    O_Control* c = saved->Ctrl(id);
    ASSERT_NE(c, nullptr) << id;
    c->Edit_Ctrl()->set_focus();
    platform::simulate_key(*saved, platform::vk::kHome);
    platform::simulate_key(*saved, platform::vk::kEnd, platform::ShiftState(platform::Shift::ssShift));
    platform::simulate_typing(*saved, text);
    platform::simulate_key(*saved, platform::vk::kTab);
  };
  type_into("REP_ID", "42");
  EXPECT_EQ(Trim_Text(saved->Ctrl("REP_ID")->AsText()), "00042");
  EXPECT_EQ(Trim_Text(saved->Ctrl("REP_NAME")->AsText()), "Accounts list");
  EXPECT_EQ(Trim_Text(saved->Ctrl("REP_FILE")->AsText()), "DATA");
  Save_Png(*saved, "saved_reports_form");
  platform::simulate_click(*saved->Panel()->Button("SYS_BTN_PROCESS"));
  O_Svd_ROForm* shown = saved->Shown_Report();
  ASSERT_NE(shown, nullptr) << ::testing::PrintToString(messages);
  EXPECT_TRUE(shown->visible());
  ASSERT_EQ(shown->Get_Report().PageCount(), 5);
  EXPECT_EQ(Texts(shown->Get_Report(), 4), Texts(f.Get_Report(), 4));
  for (const char* key : {"SYS_BTN_SAVE", "SYS_BTN_EXPORT", "SYS_BTN_CUSTOMIZE", "SYS_BTN_PRINTPREVIEW",
                          "SYS_BTN_PRINT_TO_FILE", "SYS_BTN_CANCELREPORT", "SYS_BTN_HTML", "SYS_BTN_SEND_EMAIL"})
    if (O_Bar_Btn* b = shown->Panel()->Button(key)) {
      EXPECT_FALSE(b->visible()) << key;
    }
  EXPECT_EQ(shown->Save_As_Data(), "");  // shown from where it is stored: not stored again
  Save_Png(*shown, "saved_report_00042");
  platform::ComponentRef<O_Svd_ROForm> first(shown);
  shown->close();
  platform::Application::instance().process_messages();

  // From a file: the number goes, the file chosen is shown.
  auto* load = dynamic_cast<O_CHECKBOX*>(saved->Ctrl("LOAD_FROM_FILE"));
  ASSERT_NE(load, nullptr);
  platform::simulate_click(*load->Check(), 8, load->Check()->height() / 2);
  EXPECT_EQ(load->AsLogic(), LOGIC_TRUE);
  EXPECT_EQ(Trim_Text(saved->Ctrl("REP_ID")->AsText()), "");
  modal.answer_file(Saved_Report_File_Name(get_session_path(session_id()), get_session_comp_id(session_id()), "00042"));
  platform::simulate_click(*dynamic_cast<o_button*>(saved->find_component("O_UserBtn1")));
  platform::simulate_click(*saved->Panel()->Button("SYS_BTN_PROCESS"));
  ASSERT_NE(saved->Shown_Report(), nullptr) << ::testing::PrintToString(messages);
  EXPECT_EQ(saved->Shown_Report()->Get_Report().PageCount(), 5);
  delete saved->Shown_Report();

  // A number without a report (the number box takes typing again once the file is unticked).
  platform::simulate_click(*load->Check(), 8, load->Check()->height() / 2);
  messages.clear();
  type_into("REP_ID", "7");
  ASSERT_FALSE(messages.empty());
  EXPECT_THAT(messages.back(), ::testing::HasSubstr("Record does not exist"));

  delete saved_ref.get();
}

// The saved-reports form shows a report's date day first in the installation's calendar, Hijri
// where the company keeps Hijri dates; its toolbar's Delete removes the stored report and its file
// for whoever stored it, and refuses another user's report to anyone but an administrator.
TEST_P(Report_Output_Test, TheSavedReportsFormShowsTheDateInTheCalendarAndDeletesAReport) {
  Register_Data_Ctrl_Makers();
  // The program's code box (its search and name part), as the start-up installs it.
  Install_Search_Form_Services();
  Set_Today_Source([] { return std::chrono::sys_days{std::chrono::year{2025} / 3 / 14}; });
  struct Restore {
    T_Date_Type calendar = O_Main_Data().Date_Type;
    T_User_Type type = Current_User().Local_User_Type;
    ~Restore() {
      O_Main_Data().Date_Type = calendar;
      Current_User().Local_User_Type = type;
      Set_Today_Source({});
      Remove_Search_Form_Services();
    }
  } restore;
  TR_OUT& f = Fired();
  ASSERT_EQ(f.Save_As_Data(), "00001");
  TR_OUT& g = Fired("30-001");
  ASSERT_EQ(g.Save_As_Images(), "00002");
  const std::string path = get_session_path(session_id()), comp = get_session_comp_id(session_id());
  const std::string file = Saved_Report_File_Name(path, comp, "00001");
  const std::string picture = Saved_Report_Img_Name(path, comp, "00002") + "_0.PNG";
  ASSERT_TRUE(fs::exists(file));
  ASSERT_TRUE(fs::exists(picture));
  auto* saved = dynamic_cast<TSaved_Report_Form*>(Create_Form_By_Id("Saved_Report_Form"));
  ASSERT_NE(saved, nullptr);
  platform::ComponentRef<TSaved_Report_Form> saved_ref(saved);
  struct Free_Form {
    platform::ComponentRef<TSaved_Report_Form>& form;
    ~Free_Form() {
      if (form) delete form.get();
    }
  } free_form{saved_ref};
  saved->session_id(session_id());
  saved->Owner_Module_Id("GL");
  saved->set_full_permission();
  saved->Start_Form(saved);
  saved->show();
  const auto type_id = [&](const std::string& text) {
    saved->Ctrl("REP_ID")->Edit_Ctrl()->set_focus();
    platform::simulate_key(*saved, platform::vk::kHome);
    platform::simulate_key(*saved, platform::vk::kEnd, platform::ShiftState(platform::Shift::ssShift));
    platform::simulate_typing(*saved, text);
    platform::simulate_key(*saved, platform::vk::kTab);
  };
  const auto date_shown = [&] { return Trim_Text(saved->Ctrl("REP_DATE")->AsText()); };
  auto* number_box = dynamic_cast<o_id_edit*>(saved->Ctrl("REP_ID"));
  ASSERT_NE(number_box, nullptr) << "the program's code box";
  for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    saved->Language(language);
    // The whole number shows (the box had room for four of its five digits).
    platform::Bitmap measure(1, 1);
    measure.canvas().set_font(number_box->EDIT().font());
    EXPECT_GT(number_box->EDIT().width(), measure.canvas().text_width("00001") + 4);
    O_Main_Data().Date_Type = T_Date_Type::GREGORIAN;
    type_id("1");
    EXPECT_EQ(date_shown(), "14-03-2025");
    O_Main_Data().Date_Type = T_Date_Type::HEJRY;
    type_id("1");
    const std::string hijri = Greg2Hej_Date_Text("2025-03-14");
    ASSERT_EQ(hijri.size(), 10u);
    EXPECT_EQ(date_shown(), hijri.substr(8, 2) + "-" + hijri.substr(5, 2) + "-" + hijri.substr(0, 4));
    EXPECT_EQ(hijri.substr(0, 4), "1446");
  }
  Save_Png(*saved, "saved_reports_form_hijri");
  saved->Language(T_Language::LATIN);

  O_Bar_Btn* del = saved->Panel()->Button("SYS_BTN_DELETE");
  ASSERT_NE(del, nullptr);
  ASSERT_TRUE(del->visible());
  const auto rows = [&] {
    O_Query count;
    count.SQL = {"select count(*) as N from &S_SAVED_REPORTS A"};
    EXPECT_EQ(count.Open_Query(session_id()), 0);
    return count.AsText_trim("N");
  };
  // Another user's report: refused to a normal user, row and file kept.
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &S_SAVED_REPORTS Set USER_ID = \"OTHER\" Where REPORT_ID = \"00002\""}), 0);
  Current_User().Local_User_Type = T_User_Type::utNORMAL_USER;
  type_id("2");
  messages.clear();
  platform::simulate_click(*del);
  ASSERT_FALSE(messages.empty());
  EXPECT_THAT(messages.back(), ::testing::HasSubstr("Permission"));
  EXPECT_EQ(rows(), "2");
  EXPECT_TRUE(fs::exists(picture));
  // The user's own report goes with its file; the number is then unknown.
  type_id("1");
  platform::simulate_click(*del);
  EXPECT_EQ(rows(), "1");
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(Trim_Text(saved->Ctrl("REP_ID")->AsText()), "");
  messages.clear();
  type_id("1");
  ASSERT_FALSE(messages.empty());
  EXPECT_THAT(messages.back(), ::testing::HasSubstr("Record does not exist"));
  // An administrator deletes anyone's: the pictures go too.
  Current_User().Local_User_Type = T_User_Type::utADMIN_USER;
  type_id("2");
  platform::simulate_click(*del);
  EXPECT_EQ(rows(), "0");
  EXPECT_FALSE(fs::exists(picture));
}

// A three-page report with a hidden item: the file keeps every visible element (texts, places,
// fonts, alignments) and no hidden one, and loads as three pages.
TEST_P(Report_Output_Test, SavedReportFileRoundTrip) {
  TR_OUT& f = Fired("20-001");
  const O_CustomReport& r = f.Get_Report();
  ASSERT_EQ(r.PageCount(), 3);
  // The user hides an item of the shown report: its elements stay on the pages, unseen.
  f.header->get_rep_item("SECRET")->Hide_Item();
  const std::string file = folder + "/three.rpt";
  Save_Report(r, file);
  O_Report loaded;
  std::string error;
  ASSERT_TRUE(Load_Report(loaded, file, error)) << error;
  ASSERT_EQ(loaded.PageCount(), 3);
  EXPECT_EQ(loaded.Current_Page, 0);
  EXPECT_EQ(loaded.Creation_Language(), T_Language::LATIN);
  for (int p = 0; p < 3; ++p) {
    std::vector<const O_Element*> visible;
    const O_Rep_Page& page = *r.Pages.Get_Item(p);
    for (int i = 0; i < page.Element_Count(); ++i)
      if (page.Get_Element(i)->Is_Visible() == LOGIC_TRUE) visible.push_back(page.Get_Element(i));
    EXPECT_LT(static_cast<int>(visible.size()), page.Element_Count()) << "the hidden item made an element";
    const O_Rep_Page& back = *loaded.Pages.Get_Item(p);
    ASSERT_EQ(back.Element_Count(), static_cast<int>(visible.size())) << p;
    for (int i = 0; i < back.Element_Count(); ++i) {
      const O_Element& a = *visible[static_cast<std::size_t>(i)];
      const O_Element& b = *back.Get_Element(i);
      EXPECT_EQ(b.Get_Exported_Text(), a.Get_Exported_Text());
      EXPECT_EQ(b.ARect, a.Ratio_Rect());
      EXPECT_EQ(b.Alignment(), a.Alignment());
      EXPECT_EQ(b.Font.name(), a.Font.name());
      EXPECT_EQ(b.Font.bold(), a.Font.bold());
      EXPECT_NE(b.Get_Exported_Text(), "Hidden text");
    }
  }
  // A horizontal line record loads as a line of height 1.
  {
    O_Report lines;
    lines.Language(T_Language::LATIN);
    lines.Pages.Add_Element(0, std::make_unique<O_Line_Element>(T_Line_Direction::ldNone, 0, 290, 20, 10));
    lines.Pages.Get_Item(0)->Get_Element(0)->Parent_Rep = &lines;
    Save_Report(lines, folder + "/line.rpt");
    O_Report back;
    ASSERT_TRUE(Load_Report(back, folder + "/line.rpt", error)) << error;
    const platform::Rect rect = back.Pages.Get_Item(0)->Get_Element(0)->ARect;
    EXPECT_EQ(rect.bottom - rect.top, 1);
    EXPECT_EQ(rect.right - rect.left, 290);
  }
}

// Every cut of a small saved report is refused with a reason and leaves no pages; a byte overwritten
// anywhere never crashes the reader.
TEST_P(Report_Output_Test, CutOrGarbledSavedReportsAreRefused) {
  TR_OUT& f = Fired("40-001");
  const std::string file = folder + "/small.rpt";
  Save_Report(f.Get_Report(), file);
  const std::string bytes = Read_File(file);
  ASSERT_GT(bytes.size(), 50u);
  const std::string cut = folder + "/cut.rpt";
  O_Report r;
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    std::ofstream(cut, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(n));
    std::string error;
    EXPECT_FALSE(Load_Report(r, cut, error)) << n;
    EXPECT_FALSE(error.empty()) << n;
    EXPECT_EQ(r.PageCount(), 0) << n;
  }
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    std::string garbled = bytes;
    garbled[n] = static_cast<char>(0xFF);
    std::ofstream(cut, std::ios::binary | std::ios::trunc).write(garbled.data(), static_cast<std::streamsize>(garbled.size()));
    std::string error;
    if (!Load_Report(r, cut, error)) {
      EXPECT_EQ(r.PageCount(), 0) << n;
    }
  }
  // A text length beyond the file (the first caption's count made huge) is refused.
  std::string wrong = bytes + std::string("\x01", 1);
  std::ofstream(cut, std::ios::binary | std::ios::trunc).write(wrong.data(), static_cast<std::streamsize>(wrong.size()));
  std::string error;
  EXPECT_FALSE(Load_Report(r, cut, error));
  // Through the form: a damaged stored report is refused with a message.
  const std::string stored = Saved_Report_File_Name(get_session_path(session_id()), get_session_comp_id(session_id()), "00007");
  fs::create_directories(fs::path(stored).parent_path());
  std::ofstream(stored, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size() - 3));
  const std::size_t shown = messages.size();
  EXPECT_EQ(f.Load_Report("00007", T_Printing_Device::pdFile), LOGIC_FALSE);
  ASSERT_EQ(messages.size(), shown + 1);
  EXPECT_THAT(messages.back(), ::testing::HasSubstr("damaged"));
  EXPECT_EQ(f.Get_Report().PageCount(), 0);
}

// Page pictures come back in the order of their page index: page 10 after page 9.
TEST_P(Report_Output_Test, PagePicturesLoadInPageOrder) {
  const std::string dir = folder + "/pictures";
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (int i = 0; i < 12; ++i) {
    platform::Bitmap b(100 + i, 50);
    b.fill(platform::clWhite);
    EXPECT_TRUE(b.save_to_file(dir + "/R01001_" + std::to_string(i) + ".PNG"));
  }
  O_Report r;
  ASSERT_EQ(Load_Report_From_Images(r, dir, "R01001"), 12);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(r.Pages.Get_Item(i)->Get_Element(0)->ARect.right, 99 + i) << i;
  EXPECT_EQ(Load_Report_From_Images(r, dir, "../R01001"), 0);
}

// The workbook read back by openpyxl: the names in text cells of format "@", the page header once
// for a report without a query; a workbook that cannot be written says so; a cancelled export
// keeps what it wrote.
TEST_P(Report_Output_Test, ExcelWorkbookReadBack) {
  if (std::system("/usr/bin/python3 -c 'import openpyxl' 2>/dev/null") != 0) GTEST_SKIP() << "python3-openpyxl missing";
  TR_OUT& f = Fired();
  const std::string xlsx = folder + "/report.xlsx";
  modal.answer_file(xlsx);
  platform::simulate_click(*Btn(f, "SYS_BTN_EXPORT"));
  ASSERT_TRUE(fs::exists(xlsx));
  EXPECT_THAT(messages.back(), ::testing::HasSubstr("Operation Done Successfully"));
  // The save dialog lists the workbooks already in its folder (it listed only a file named "xlsx").
  ASSERT_FALSE(modal.file_requests.empty());
  EXPECT_EQ(platform::file_dialog_filter(modal.file_requests.back().filter), "Excel (*.xlsx)");
  const std::string script =
      "import openpyxl,sys\n"
      "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
      "for row in ws.iter_rows():\n"
      "  for c in row:\n"
      "    if c.value is not None: print(c.coordinate, repr(c.value), c.number_format, c.alignment.horizontal)\n";
  std::ofstream(folder + "/read.py") << script;
  const std::string cells = Run_Command("/usr/bin/python3 '" + folder + "/read.py' '" + xlsx + "'");
  for (const char* name : {"Cash box", "Bank", "Suppliers", "Capital", "Sales"})
    EXPECT_THAT(cells, ::testing::HasSubstr(std::string("'Name : ") + name + "' @ left")) << cells;
  // The page decorations (the page number and date) once, not on every page.
  int page_numbers = 0;
  for (std::size_t at = cells.find("Page No"); at != std::string::npos; at = cells.find("Page No", at + 1)) ++page_numbers;
  EXPECT_EQ(page_numbers, 1) << cells;

  // Without a query of its own the page header goes out once, from the first page.
  f.Get_Report().Query = nullptr;
  const std::string once = folder + "/once.xlsx";
  ASSERT_EQ(f.Direct_Export_Excel(once), 0);
  f.Get_Report().Query = &f.query;
  const std::string cells_once = Run_Command("/usr/bin/python3 '" + folder + "/read.py' '" + once + "'");
  EXPECT_THAT(cells_once, ::testing::HasSubstr("'Name : Cash box'"));
  EXPECT_THAT(cells_once, ::testing::Not(::testing::HasSubstr("'Name : Sales'"))) << cells_once;

  const std::size_t shown = messages.size();
  EXPECT_NE(f.Direct_Export_Excel(folder + "/no/such/folder/x.xlsx"), 0);
  ASSERT_EQ(messages.size(), shown + 1);
  EXPECT_THAT(messages.back(), ::testing::HasSubstr("could not be written"));

  std::string error;
  int asked = 0;
  const std::string part = folder + "/part.xlsx";
  EXPECT_EQ(Export_Report_To_Excel(f.Get_Report(), part, [&] { return ++asked > 2; }, {}, error),
            T_Export_Result::erCancelled);
  EXPECT_TRUE(fs::exists(part));
}

// An export that had to cut a text (a cell holds 32,767 characters) writes the workbook and tells
// the user what was cut, through the Export button, instead of "Operation Done Successfully".
TEST_P(Report_Output_Test, AnExportThatCutATextSaysWhatWasCut) {
  TR_OUT& f = Fired();
  O_Element* name = nullptr;
  O_CustomReport& report = f.Get_Report();
  for (int p = 0; p < report.PageCount() && name == nullptr; ++p)
    for (int i = 0; i < report.Pages.Get_Item(p)->Element_Count() && name == nullptr; ++i)
      if (O_Element* e = report.Pages.Get_Item(p)->Get_Element(i); e->Get_Exported_Text().find("Cash box") != std::string::npos)
        name = e;
  ASSERT_NE(name, nullptr);
  const std::string long_text(40000, 'x');
  name->Arabic_Value.AsText(long_text);
  name->Latin_Value().AsText(long_text);
  const std::string xlsx = folder + "/cut.xlsx";
  fs::remove(xlsx);
  modal.answer_file(xlsx);
  const std::size_t shown = messages.size();
  platform::simulate_click(*Btn(f, "SYS_BTN_EXPORT"));
  ASSERT_TRUE(fs::exists(xlsx));
  ASSERT_EQ(messages.size(), shown + 1);
  EXPECT_THAT(messages.back(), ::testing::HasSubstr("The workbook was written : " + xlsx));
  EXPECT_THAT(messages.back(), ::testing::HasSubstr("1 text(s) longer than 32,767 characters were cut (they end in …)"));
  EXPECT_THAT(messages.back(), ::testing::Not(::testing::HasSubstr("Operation Done Successfully")));
}

// A generated picture (its bytes in the element's value) reaches the text PDF of a Latin report.
TEST_P(Report_Output_Test, TheTextPdfDrawsGeneratedPictures) {
  O_Report r;
  r.Language(T_Language::LATIN);
  r.Creation_Language(T_Language::LATIN);
  r.ReportWidth = 800;
  r.ReportHeight = 1000;
  platform::Bitmap logo(40, 30);
  logo.fill(platform::clRed);
  const platform::Bytes png = logo.save_to_bytes("PNG");
  T_Stream stream;
  stream.Set_Bytes(std::string(png.begin(), png.end()));
  auto e = std::make_unique<O_Picture_Element>(20, 30, 40, 20);
  e->Arabic_Value.Asstream(&stream);
  e->Parent_Rep = &r;
  r.Pages.Add_Element(0, std::move(e));
  const std::string pdf = folder + "/picture.pdf";
  ASSERT_EQ(Write_Report_PDF(r, pdf), pdf);
  EXPECT_THAT(Run_Command("pdfimages -list '" + pdf + "'"), ::testing::ContainsRegex("image +40 +30 +rgb"));
  EXPECT_EQ(std::system(("qpdf --check '" + pdf + "' >/dev/null 2>&1").c_str()), 0);
}

// The HTML button writes a UTF-8 page with its charset and the texts escaped.
TEST_P(Report_Output_Test, HtmlExportFromTheButton) {
  O_Flds record;
  record.Add_Text_Fld("ACC_ID", "50-001");
  record.Add_Text_Fld("ANAME", std::string("Bank & <Co> نقد\x01\x1B[0m\x7F"));
  ASSERT_EQ(Add_Rec(session_id(), "GL", test_reports::kAccTable, record), 0);
  TR_OUT& f = Fired("50-001");
  const std::string html = folder + "/report.htm";
  modal.answer_file(html);
  platform::simulate_click(*Btn(f, "SYS_BTN_HTML"));
  const std::string text = Read_File(html);
  EXPECT_THAT(text, ::testing::HasSubstr("charset=utf-8"));
  EXPECT_THAT(text, ::testing::HasSubstr("Bank &amp; &lt;Co&gt; نقد&#1;&#27;[0m&#127;"));
  EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr("<Co>")));
  // No control character goes out raw.
  EXPECT_EQ(std::count_if(text.begin(), text.end(),
                          [](char c) { return (static_cast<unsigned char>(c) < 0x20 && c != '\r' && c != '\n') || c == 0x7F; }),
            0);
}

// A statement from a layout file runs only when the engine, preparing it, finds it read-only.
TEST_P(Report_Output_Test, TheEngineJudgesLayoutStatementsReadOnly) {
  const auto count = [this] {
    O_Query q;
    q.SQL = {"select count(*) as N from &ZT_ACC_TBL A"};
    EXPECT_EQ(q.Open_Query(session_id()), 0);
    return q.AsText_trim("N");
  };
  ASSERT_EQ(count(), "5");
  O_Query write;
  write.Read_Only_Required = true;
  write.SQL = {"insert into &ZT_ACC_TBL (ACC_ID, ANAME, S_SERIAL) values ('99-001', 'X', 'X1')"};
  EXPECT_NE(write.Open_Query(session_id()), 0);
  EXPECT_EQ(count(), "5");
  O_Query read;
  read.Read_Only_Required = true;
  read.SQL = {"select A.ANAME as ANAME from &ZT_ACC_TBL A where A.ACC_ID = '40-001'"};
  ASSERT_EQ(read.Open_Query(session_id()), 0);
  EXPECT_EQ(read.AsText_trim("ANAME"), "Sales");
}

constexpr const char* kSaverEnv = "ZYL_REPORT_SAVER";

// A report form with one page and no query: what the saver processes store.
class TR_PAGE : public O_ROForm {
 public:
  explicit TR_PAGE(platform::Component* owner) : O_ROForm(owner) {
    Form_Prop()->Id("R_PAGE");
    auto* header = Get_Report().Add_Band<O_PageHeader>("PAGE_HEADER");
    header->Height = 60;
    auto* label = header->Add_Item<O_Rep_Label_Item>("LABEL");
    label->Caption.Assign("صفحة", "Page");
    label->Top = 10;
  }
};

// Two users store reports at once, as two processes on one data location: every report gets a
// number of its own, and every number has its row and its file.
TEST_P(Report_Output_Test, TwoProcessesSavingAtOnceGetNumbersOfTheirOwn) {
  constexpr int kSaves = 25;
  const std::string comp = get_session_comp_id(session_id());
  // Both start saving when this file appears, once both are ready.
  const std::string go = location().folder() + "report_savers_go";
  std::vector<std::string> outputs;
  std::vector<pid_t> children;
  for (int saver = 1; saver <= 2; ++saver) {
    outputs.push_back(location().folder() + "report_saver" + std::to_string(saver) + ".txt");
    const pid_t pid = test_support::Spawn_Test_Case(
        "Report_Saver.SavesReports",
        {std::string(kSaverEnv) + "=" + location().folder() + "|" + outputs.back() + "|" + comp + "|" +
             std::to_string(kSaves) + "|" + go,
         "QT_QPA_PLATFORM=offscreen"});
    ASSERT_GT(pid, 0);
    children.push_back(pid);
  }
  for (int waited = 0; waited < 600; ++waited) {
    if (fs::exists(outputs[0] + ".ready") && fs::exists(outputs[1] + ".ready")) break;
    usleep(50000);
  }
  std::ofstream{go};
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a saver process failed";
  }
  std::set<std::string> numbers;
  int saved = 0;
  for (const std::string& name : outputs) {
    std::ifstream in(name);
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream words(line);
      std::string what, number;
      words >> what >> number;
      ASSERT_EQ(what, "SAVED") << line;
      ++saved;
      EXPECT_TRUE(numbers.insert(number).second) << "number " << number << " given twice";
      EXPECT_TRUE(fs::exists(Saved_Report_File_Name(get_session_path(session_id()), comp, number))) << number;
    }
  }
  EXPECT_EQ(saved, 2 * kSaves);
  O_Query count;
  count.SQL = {"select count(*) as N from &S_SAVED_REPORTS A"};
  ASSERT_EQ(count.Open_Query(session_id()), 0);
  EXPECT_EQ(count.AsText_trim("N"), std::to_string(2 * kSaves));
}

}  // namespace
INSTANTIATE_TEST_SUITE_P(Engines, Report_Output_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

namespace {

// The saver of the test above, in a process of its own; skipped in an ordinary run.
TEST(Report_Saver, SavesReports) {
  const char* env = std::getenv(kSaverEnv);
  if (env == nullptr || *env == '\0') GTEST_SKIP() << "runs only as a saver process";
  const T_Strings parts = Split2List(env, "|");
  ASSERT_EQ(parts.size(), 5u);
  const std::string& folder = parts[0];
  std::ofstream out(parts[1]);
  const int saves = std::stoi(parts[3]);
  platform::Application::instance();
  Free_Session_List();
  Basic_Session_List().main_path = folder;
  Load_Engine_Choice_From(folder);
  Session_List().global_session()->path(folder);
  o_session& session = *Session_List().global_session();
  const std::string sid = session.session_id();
  ASSERT_EQ(Start_Reporting_Module(), 0);
  create_system_tables();
  session.comp_id(parts[2]);
  Set_Message_Dialog([](T_Language, const std::string&, const std::string&, T_Msg_Dlg_Kind) { return LOGIC_TRUE; });
  std::ofstream{parts[1] + ".ready"};
  for (int waited = 0; waited < 30000 && !fs::exists(parts[4]); ++waited) usleep(1000);
  for (int i = 0; i < saves; ++i) {
    auto* f = new TR_PAGE(nullptr);
    f->Complete_Creation();
    f->session_id(sid);
    f->form_data().owner_module_id = "GL";
    f->Language(T_Language::LATIN);
    f->Open_Started_Form(LOGIC_FALSE);
    f->Fire_Report(T_Printing_Device::pdScreen);
    const std::string number = f->Save_As_Data();
    out << (number.empty() ? "FAILED -" : "SAVED " + number) << std::endl;
    delete f;
  }
  Set_Message_Dialog(nullptr);
  Stop_Reporting_Module();
  Free_Session_List();
  platform::Connection::release_shared();
}

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
