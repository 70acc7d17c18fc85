// A journal voucher printed on pre-printed stationery, on every engine: a sample voucher layout (a
// grid box of five rows, row numbers, totals and the amount in words on the last sheet only, a Code
// 128 C barcode of the number, the e-invoice QR code) printed from the voucher form. Twelve lines
// give sheets of 5, 5 and 2 rows numbered 1 to 12; the PNG pages and the codes on them are read back
// (zbarimg), the picture PDF is checked (qpdf) and rendered (pdftoppm); the print key goes through
// the layout chooser to the PDF-file printer. Layouts whose page loop never ended before print in
// bounded time.

#include <gmock/gmock.h>

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <tuple>

#include "../controls/test_output.h"
#include "../ledger/jv_form_fixture.h"
#include "../reporting/print_capture.h"
#include "foundation/basic_session.h"
#include "foundation/file_names.h"
#include "foundation/globals.h"
#include "foundation/scramble.h"
#include "foundation/sys_params.h"
#include "platform/ui/buttons.h"
#include "platform/ui/lists.h"
#include "platform/ui/printer.h"
#include "platform/ui/simulated_input.h"
#include "reporting/preprint/form_layout.h"
#include "reporting/preprint/form_print.h"
#include "ledger_reports/voucher_stationery.h"
#include "reporting/reporting_module.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

namespace fs = std::filesystem;
using test_print::Output_Of;
using test_print::Test_Print_Dialog;

// The voucher layout: millimetres, left to right, a box of 5 rows of 10 mm.
constexpr const char* kVoucher_Layout = R"([MAIN]
SCALE=MM
BIDIMODE=LEFT
S=9
[OUTLINE]
T=_FRAME
X=5
Y=5
W=200
H=175
[TITLE]
T=Journal Voucher
X=10
Y=8
W=190
H=10
S=14
STYLE=B
[TRANS_NO]
CAPTION=Voucher No.
CAPTION_WIDTH=30
A=L
X=10
Y=20
W=90
H=8
[JVR_DATE]
CAPTION=Date
CAPTION_WIDTH=25
A=L
X=110
Y=20
W=90
H=8
[PAGE]
FUNC=PAGE_NO
X=150
Y=170
W=50
H=8
[JVR_GRID]
X=10
Y=45
W=190
H=50
RH=10
TITLE_HEIGHT=8
HOR_LINES=1
VER_LINES=1
[NO]
GRID=JVR_GRID
FUNC=ROW_NO
CAPTION=#
X=10
W=12
[AC_COL]
CAPTION=Account
A=L
X=22
W=40
[DEBIT_COL]
NUM_SEP=1
X=62
W=35
[CREDIT_COL]
NUM_SEP=1
X=97
W=35
[DESCRIPTION]
A=L
X=132
W=68
[CONTINUED]
T=Continued ...
SCOPE=NOT_LAST
A=L
X=10
Y=100
W=80
H=8
[TOTAL_DEBIT]
FUNC=SUM
CTRL=DEBIT_COL
NUM_SEP=1
SCOPE=LAST
X=62
Y=100
W=35
H=8
[IN_WORDS]
FUNC=TAFQEET
CTRL=DEBIT_COL
T=Only
LANG=ENGLISH
SCOPE=LAST
A=L
X=10
Y=110
W=190
H=8
[NUMBER_CODE]
CTRL=TRANS_NO
FORMAT=BARCODE
TYPE=7
X=10
Y=125
W=80
H=20
[INVOICE_QR]
FUNC=QR_KSA
CTRL=Zylgl Trading;300000000000003;JVR_DATE;TOTAL_DEBIT;0.00
SCOPE=LAST
X=150
Y=120
W=45
H=45
)";

// A layout whose page loop never ended: its items and grids as given.
std::string Layout_With(const std::string& grids) {
  return "[MAIN]\nSCALE=PIXEL\nBIDIMODE=LEFT\n[TITLE]\nT=Voucher\nX=10\nY=10\nW=300\nH=20\n" + grids +
         "[LAST_LINE]\nT=The end\nSCOPE=LAST\nX=10\nY=400\nW=200\nH=20\n";
}

// A print that never ends fails the program instead of hanging it.
class Time_Limit {
 public:
  explicit Time_Limit(unsigned seconds) {
    signal(SIGALRM, [](int) {
      const char text[] = "The page loop of a pre-printed layout did not end within its time limit\n";
      (void)!write(2, text, sizeof text - 1);
      _exit(3);
    });
    alarm(seconds);
  }
  ~Time_Limit() { alarm(0); }
};

class JV_Preprint_Test : public Ledger_Form_Test {
 protected:
  void SetUp() override {
    Ledger_Form_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_EQ(Start_Reporting_Module(), 0);
    Add_Account("1-01", "0", "0");
    Add_Account("2-01", "1", "0");
    Add_Account("1-01-001-0001", "0");
    Add_Account("2-01-001-0001", "1");
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(test.begin(), test.end(), '/', '_');
    folder = zyl::testing::Test_Output_Folder() + "/jv_preprint/" + test;
    fs::remove_all(folder);
    fs::create_directories(folder);
    printer = platform::Printer::to_pdf_file(folder + "/printed.pdf", 150);
    platform::Printer::set_current(printer.get());
    platform::Printer::set_dialog_provider(&dialog);
    prepr = Path_With_Slash(get_session_path(session_id())) + "PrePrn/";
    fs::create_directories(prepr);
    Write(prepr + "JV_VOUCHER.ini", kVoucher_Layout);
  }
  void TearDown() override {
    platform::Printer::set_dialog_provider(nullptr);
    platform::Printer::set_current(nullptr);
    Stop_Reporting_Module();
    if (!prepr.empty()) fs::remove_all(prepr);
    Ledger_Form_Test::TearDown();
  }
  static void Write(const std::string& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
  }
  // A stored voucher of twelve lines (six debits of 100 .. 600, six credits), shown in the form.
  TJVR_FORM* Twelve_Line_Voucher() {
    auto jv = New_JV("01", "2024-02-15");
    for (int i = 1; i <= 6; ++i) Line(*jv, "1-01-001-0001", 100 * i, 0);
    for (int i = 1; i <= 6; ++i) Line(*jv, "2-01-001-0001", 0, 100 * i);
    EXPECT_EQ(jv->Save_Voucher(), 0);
    TJVR_FORM* f = Open_JV_Form("01");
    EXPECT_EQ(f->Load_Voucher(jv->TRANS_NO->AsText()), 0);
    return f;
  }
  // The texts drawn on each sheet in the box of that item.
  // (Its box within a unit or two: a ruled grid narrows its cells; a grid's row items below its top.)
  static std::map<int, std::vector<std::string>> Texts_In(const O_Ini_Form_Data& print, const std::string& item) {
    std::map<int, std::vector<std::string>> out;
    const O_Ini_Data* d = print.get_ini_data_by_name(item);
    if (!d) return out;
    const auto near = [](int a, int b) { return std::abs(a - b) <= 2; };
    for (const T_Layout_Op& op : print.Drawn()) {
      if (op.What != T_Layout_Op::Text || !near(op.Box.left, d->F_Prn_X) || !near(op.Box.right, d->F_Prn_X + d->F_Prn_W)) continue;
      if (d->F_Prn_Y >= 0 ? !near(op.Box.top, d->F_Prn_Y) : (d->f_grid_ini_data && op.Box.top < d->f_grid_ini_data->F_Prn_Y)) continue;
      out[op.Sheet].push_back(Trim_Text(op.Value));
    }
    return out;
  }
  static std::vector<std::string> Codes_On(const std::string& png) {
    const std::string text = Output_Of("zbarimg -q --nodbus '" + png + "' 2>/dev/null");
    std::vector<std::string> lines;
    std::string line;
    for (char c : text)
      if (c == '\n') {
        if (!line.empty()) lines.push_back(line);
        line.clear();
      } else {
        line += c;
      }
    if (!line.empty()) lines.push_back(line);
    return lines;
  }
  // The width and height in millimetres of a page in pdfinfo's list of page sizes.
  static std::pair<double, double> Page_Mm(const std::string& info, int page) {
    const std::string key = "Page " + std::string(page < 10 ? "   " : "  ") + std::to_string(page) + " size:";
    const auto at = info.find(key);
    double w = 0, h = 0;
    if (at == std::string::npos || std::sscanf(info.c_str() + at + key.size(), "%lf x %lf", &w, &h) != 2) return {0, 0};
    return {w * 25.4 / 72, h * 25.4 / 72};
  }
  static int Pdf_Pages(const std::string& pdf) {
    const std::string info = Output_Of("pdfinfo '" + pdf + "' 2>/dev/null");
    const auto at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
  }

  Test_Print_Dialog dialog;
  std::unique_ptr<platform::Printer> printer;
  std::string folder, prepr;
};

TEST_P(JV_Preprint_Test, TwelveLinesPrintOnThreeSheetsWithTheirNumbersAndTheLastSheetsItems) {
  TJVR_FORM* f = Twelve_Line_Voucher();
  const std::string no = Trim_Text(f->Ctrl("TRANS_NO")->AsText());
  O_Ini_Form_Data print(f, T_Printing_Device::pdFile);
  print.F_Default_Save_File_Name = folder + "/voucher.png";
  ASSERT_EQ(print.Print_Form("JV_VOUCHER", 0), LOGIC_TRUE);
  EXPECT_EQ(print.Sheets(), 3);
  // The millimetre factor is the screen's own, not cut to a whole number.
  EXPECT_DOUBLE_EQ(print.Width_Ratio(), Screen_PPI_X() / 25.4);

  const auto rows = Texts_In(print, "NO");
  EXPECT_EQ(rows.at(1), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(rows.at(2), (std::vector<std::string>{"6", "7", "8", "9", "10"}));
  EXPECT_EQ(rows.at(3), (std::vector<std::string>{"11", "12"}));
  const auto totals = Texts_In(print, "TOTAL_DEBIT");
  EXPECT_EQ(totals.count(1) + totals.count(2), 0u);
  EXPECT_EQ(totals.at(3), (std::vector<std::string>{"2,100.00"}));
  const auto continued = Texts_In(print, "CONTINUED");
  EXPECT_EQ(continued.count(1) + continued.count(2), 2u);
  EXPECT_EQ(continued.count(3), 0u);
  const auto words = Texts_In(print, "IN_WORDS");
  EXPECT_EQ(words.at(3), (std::vector<std::string>{"Two Thousand One Hundred Only"}));

  // The PNG pages, one per sheet, named after the base name; the codes on the last one read back.
  ASSERT_EQ(print.Saved_File_List(),
            (std::vector<std::string>{folder + "/voucher_1.PNG", folder + "/voucher_2.PNG", folder + "/voucher_3.PNG"}));
  EXPECT_EQ(Codes_On(folder + "/voucher_1.PNG"), (std::vector<std::string>{"CODE-128:" + no}));
  const std::vector<std::string> last = Codes_On(folder + "/voucher_3.PNG");
  ASSERT_EQ(last.size(), 2u);
  std::string qr;
  for (const std::string& line : last)
    if (line.rfind("QR-Code:", 0) == 0) qr = line.substr(8);
  std::string tlv;
  text_to_stream(1, qr, tlv);
  const std::string date = Trim_Text(f->Ctrl("JVR_DATE")->AsText());
  const std::string expected = std::string("\x01\x0d", 2) + "Zylgl Trading" + "\x02\x0f" + "300000000000003" +
                               "\x03" + static_cast<char>(date.size()) + date + "\x04\x08" + "2,100.00" +
                               std::string("\x05\x04", 2) + "0.00";
  EXPECT_EQ(tlv, expected);
  // The form's grid is as it was.
  EXPECT_EQ(f->Grid().Row_Count() >= 12, true);
  EXPECT_EQ(f->Col("DEBIT_COL")->Get_AsNum(1), 100);
}

TEST_P(JV_Preprint_Test, ThePictureVoucherPdfRendersAndPasses) {
  TJVR_FORM* f = Twelve_Line_Voucher();
  std::vector<std::string> files;
  ASSERT_EQ(Print_Form_Layout(*f, "JV_VOUCHER", T_Printing_Device::pdPDF, 0, &files), LOGIC_TRUE);
  ASSERT_EQ(files.size(), 1u);
  const std::string pdf = folder + "/voucher.pdf";
  fs::copy_file(files.front(), pdf, fs::copy_options::overwrite_existing);
  EXPECT_EQ(std::system(("qpdf --check '" + pdf + "' >/dev/null 2>&1").c_str()), 0);
  EXPECT_EQ(Pdf_Pages(pdf), 3);
  ASSERT_EQ(std::system(("pdftoppm -png -r 50 '" + pdf + "' '" + folder + "/voucher_pdf'").c_str()), 0);
  for (int p = 1; p <= 3; ++p) EXPECT_TRUE(fs::exists(folder + "/voucher_pdf-" + std::to_string(p) + ".png")) << p;
}

// The print key: the voucher's list names two layouts, the chooser offers both (last line first), the
// one picked prints to the printer, here the PDF-file printer.
TEST_P(JV_Preprint_Test, ThePrintKeyPrintsThroughTheChooserToThePrinter) {
  Write(prepr + "JV_PLAIN.ini", Layout_With("[JVR_GRID]\nX=10\nY=40\nW=500\nH=300\nRH=20\n[AC_COL]\nX=10\nW=200\n"));
  Write(prepr + "TJVR_01.Prp", "NO;NO;;JV_PLAIN;سند بسيط;Plain voucher\n"
                               "\n"
                               "OTHER;NO;;JV_PLAIN;لشركة أخرى;Another company's\n"
                               "NO;NO;;JV_VOUCHER;سند القيد;Voucher stationery\n"
                               "NO;NO;;MISSING;غير موجود;Missing file\n");
  TJVR_FORM* f = Twelve_Line_Voucher();
  std::vector<std::string> offered;
  host.on_form("CHOOSE_PREPRINT", [&](platform::Form& form) {
    auto* list = dynamic_cast<platform::CheckListBox*>(form.find_component("ITEMS_LIST"));
    if (!list) return 0;
    offered = list->items();
    // The user ticks the first layout's box with the mouse and presses OK.
    const platform::Rect first = list->item_rect(0);
    platform::simulate_click(*list, first.left + 9, (first.top + first.bottom) / 2);
    EXPECT_TRUE(list->checked(0));
    if (auto* ok = dynamic_cast<platform::PushButton*>(form.find_component("OK_Btn"))) platform::simulate_click(*ok);
    return form.modal_result();
  });
  f->Panel()->Button("SYS_BTN_PRINT")->click();
  EXPECT_EQ(offered, (std::vector<std::string>{"Voucher stationery", "Plain voucher"}));
  EXPECT_EQ(dialog.shown, 1);
  const std::string pdf = folder + "/printed.pdf";
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_EQ(std::system(("qpdf --check '" + pdf + "' >/dev/null 2>&1").c_str()), 0);
  EXPECT_EQ(Pdf_Pages(pdf), 3);
  ASSERT_EQ(std::system(("pdftoppm -png -r 50 -f 3 -l 3 '" + pdf + "' '" + folder + "/printed'").c_str()), 0);
}

// "NUM_EXP" computes over the items printed before it and the form's numbers (a grid column is its
// total); an operand with no value prints nothing.
TEST_P(JV_Preprint_Test, ANumericExpressionUsesPrintedItemsAndTheFormsNumbers) {
  TJVR_FORM* f = Twelve_Line_Voucher();
  Write(prepr + "EXP.ini", Layout_With(
      "[JVR_GRID]\nX=10\nY=150\nW=500\nH=300\nRH=20\n"
      "[TOTAL]\nFUNC=SUM\nCTRL=DEBIT_COL\nX=10\nY=40\nW=200\nH=20\n"
      "[TWICE]\nFUNC=NUM_EXP\nCTRL=TOTAL*2+1\nNUM_SEP=1\nDEC=2\nX=10\nY=60\nW=200\nH=20\n"
      "[NET]\nFUNC=NUM_EXP\nCTRL=(DEBIT_COL-CREDIT_COL)/4\nDEC=1\nX=10\nY=80\nW=200\nH=20\n"
      "[THIRD]\nFUNC=NUM_EXP\nCTRL=DEBIT_COL/3\nDEC=3\nX=10\nY=100\nW=200\nH=20\n"
      "[UNKNOWN]\nFUNC=NUM_EXP\nCTRL=NO_SUCH_ITEM*2\nX=10\nY=120\nW=200\nH=20\n"));
  O_Ini_Form_Data print(f, T_Printing_Device::pdFile);
  print.F_Default_Save_File_Name = folder + "/exp.png";
  ASSERT_EQ(print.Print_Form("EXP", 0), LOGIC_TRUE);
  EXPECT_EQ(Texts_In(print, "TWICE").at(1), (std::vector<std::string>{"4,201.00"}));
  EXPECT_EQ(Texts_In(print, "NET").at(1), (std::vector<std::string>{"0.0"}));
  EXPECT_EQ(Texts_In(print, "THIRD").at(1), (std::vector<std::string>{"700.000"}));
  EXPECT_TRUE(Texts_In(print, "UNKNOWN").empty());
}

// Several layouts checked print one after the other, and the files of all of them come back; OK with
// nothing checked refuses with "Data is empty" and keeps the chooser open.
TEST_P(JV_Preprint_Test, EveryCheckedLayoutPrintsAndAllTheirFilesComeBack) {
  Write(prepr + "JV_PLAIN.ini", Layout_With("[JVR_GRID]\nX=10\nY=40\nW=500\nH=300\nRH=20\n[AC_COL]\nX=10\nW=200\n"));
  Write(prepr + "TJVR_01.Prp", "NO;NO;;JV_PLAIN;سند بسيط;Plain voucher\nNO;NO;;JV_VOUCHER;سند القيد;Voucher stationery\n");
  TJVR_FORM* f = Twelve_Line_Voucher();
  int refusals = 0;
  host.on_form("CHOOSE_PREPRINT", [&](platform::Form& form) {
    auto* list = dynamic_cast<platform::CheckListBox*>(form.find_component("ITEMS_LIST"));
    auto* ok = dynamic_cast<platform::PushButton*>(form.find_component("OK_Btn"));
    auto* all = dynamic_cast<platform::PushButton*>(form.find_component("SELECT_ALL_BTN"));
    if (!list || !ok || !all) return 0;
    const std::size_t before = shown.size();
    platform::simulate_click(*ok);
    if (shown.size() == before + 1 && shown.back().ends_with("Data is empty") && form.modal_result() == 0) ++refusals;
    platform::simulate_click(*all);
    EXPECT_TRUE(list->checked(0) && list->checked(1));
    platform::simulate_click(*ok);
    return form.modal_result();
  });
  // PNG pages under one base name: the voucher's 3 sheets and the plain layout's 1, none overwritten.
  std::vector<std::string> files{folder + "/chosen.png"};
  ASSERT_EQ(PrePrint_Form_To_Files(*f, files), LOGIC_TRUE);
  EXPECT_EQ(refusals, 1);
  ASSERT_EQ(files.size(), 4u);
  EXPECT_EQ(std::set<std::string>(files.begin(), files.end()).size(), 4u);
  for (const std::string& file : files) EXPECT_TRUE(fs::exists(file)) << file;
  // To PDF: one file holding both, the voucher's three sheets then the plain one, each page the
  // size of its own sheet (the voucher's outline reaches 205 x 180 mm, and a sheet takes 10 units
  // more round a frame).
  files.clear();
  ASSERT_EQ(PrePrint_Form_To_PDF(*f, files), LOGIC_TRUE);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(Pdf_Pages(files[0]), 4);
  const std::string sizes = Output_Of("pdfinfo -f 1 -l 4 '" + files[0] + "' 2>/dev/null");
  for (int page = 1; page <= 3; ++page) {
    const auto mm = Page_Mm(sizes, page);
    EXPECT_NEAR(mm.first, 205 + 10 * 25.4 / Screen_PPI_X(), 0.5) << sizes;
    EXPECT_NEAR(mm.second, 180 + 10 * 25.4 / Screen_PPI_Y(), 0.5) << sizes;
  }
  const auto plain = Page_Mm(sizes, 4);
  EXPECT_NEAR(plain.first, 510 * 25.4 / Screen_PPI_X(), 1) << sizes;
  EXPECT_NEAR(plain.second, 420 * 25.4 / Screen_PPI_Y(), 1) << sizes;
  EXPECT_NE(Output_Of("pdftotext '" + files[0] + "' - 2>/dev/null").size(), 0u);
}

// The copies: the print dialog proposes the layout's count and what the user chooses there is
// printed, each sheet that often and no more (the PDF-file printer cannot make copies itself).
TEST_P(JV_Preprint_Test, TheCopiesChosenInTheDialogArePrinted) {
  std::string layout = kVoucher_Layout;
  layout.insert(layout.find('\n') + 1, "C=3\n");
  Write(prepr + "JV_COPIES.ini", layout);
  Write(prepr + "TJVR_01.Prp", "NO;NO;;JV_COPIES;نسخ;Copies\n");
  TJVR_FORM* f = Twelve_Line_Voucher();
  const std::string pdf = folder + "/printed.pdf";
  dialog.copies = 2;
  f->Panel()->Button("SYS_BTN_PRINT")->click();
  EXPECT_EQ(dialog.shown, 1);
  EXPECT_EQ(dialog.offered.copies, 3);
  EXPECT_EQ(printer->copies(), 2);
  EXPECT_EQ(Pdf_Pages(pdf), 6);
  // Each sheet's page number read back twice.
  const std::string text = Output_Of("pdftotext '" + pdf + "' - 2>/dev/null");
  for (const char* number : {"Page No : 1", "Page No : 2", "Page No : 3"}) {
    int n = 0;
    for (auto at = text.find(number); at != std::string::npos; at = text.find(number, at + 1)) ++n;
    EXPECT_EQ(n, 2) << number << "\n" << text;
  }
  fs::remove(pdf);
  dialog.copies = 0;
  f->Panel()->Button("SYS_BTN_PRINT")->click();
  EXPECT_EQ(Pdf_Pages(pdf), 9);
}

// Two layouts ticked for the printer (here the PDF-file printer): one print dialog, proposing the
// first layout's copies, and one document holding the voucher's three sheets, then the plain
// layout's one, as often as the copies chosen.
TEST_P(JV_Preprint_Test, TwoLayoutsTickedPrintAsOneJob) {
  std::string layout = kVoucher_Layout;
  layout.insert(layout.find('\n') + 1, "C=3\n");
  Write(prepr + "JV_COPIES.ini", layout);
  Write(prepr + "JV_PLAIN.ini", Layout_With("[JVR_GRID]\nX=10\nY=40\nW=500\nH=300\nRH=20\n[AC_COL]\nX=10\nW=200\n"));
  Write(prepr + "TJVR_01.Prp", "NO;NO;;JV_PLAIN;سند بسيط;Plain voucher\nNO;NO;;JV_COPIES;سند القيد;Voucher stationery\n");
  TJVR_FORM* f = Twelve_Line_Voucher();
  host.on_form("CHOOSE_PREPRINT", [&](platform::Form& form) {
    auto* all = dynamic_cast<platform::PushButton*>(form.find_component("SELECT_ALL_BTN"));
    auto* ok = dynamic_cast<platform::PushButton*>(form.find_component("OK_Btn"));
    if (!all || !ok) return 0;
    platform::simulate_click(*all);
    platform::simulate_click(*ok);
    return form.modal_result();
  });
  const std::string pdf = folder + "/printed.pdf";
  for (const int copies : {1, 2}) {
    SCOPED_TRACE(copies);
    fs::remove(pdf);
    dialog.shown = 0;
    dialog.copies = copies;
    f->Panel()->Button("SYS_BTN_PRINT")->click();
    EXPECT_EQ(dialog.shown, 1);
    EXPECT_EQ(dialog.offered.copies, 3);
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_EQ(std::system(("qpdf --check '" + pdf + "' >/dev/null 2>&1").c_str()), 0);
    ASSERT_EQ(Pdf_Pages(pdf), 4 * copies);
    // Page by page: the voucher's sheets 1 to 3 (the list's last line first), then the plain one.
    for (int copy = 0; copy < copies; ++copy)
      for (int page = 1; page <= 4; ++page) {
        const int at = copy * 4 + page;
        const std::string text =
            Output_Of("pdftotext -f " + std::to_string(at) + " -l " + std::to_string(at) + " '" + pdf + "' - 2>/dev/null");
        if (page <= 3) {
          EXPECT_THAT(text, ::testing::HasSubstr("Journal Voucher")) << at;
          EXPECT_THAT(text, ::testing::HasSubstr("Page No : " + std::to_string(page))) << at;
        } else {
          EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr("Journal Voucher"))) << at;
          EXPECT_THAT(text, ::testing::HasSubstr("The end")) << at;
        }
      }
  }
  dialog.copies = 0;
}

// A layout that does not place the voucher's lines still totals them: "SUM", "TAFQEET" and the
// e-invoice code find the column in the form's grid. An e-invoice field longer than its one-byte
// length can say stops the print with a message naming the item, as a text a barcode cannot hold
// does; a barcode's caption is what its bars encode.
TEST_P(JV_Preprint_Test, TotalsWithoutTheGridAndWhatALayoutRefuses) {
  TJVR_FORM* f = Twelve_Line_Voucher();
  Write(prepr + "TOTALS.ini", Layout_With(
      "[TOTAL]\nFUNC=SUM\nCTRL=DEBIT_COL\nNUM_SEP=1\nX=10\nY=40\nW=200\nH=20\n"
      "[WORDS]\nFUNC=TAFQEET\nCTRL=CREDIT_COL\nT=Only\nLANG=ENGLISH\nX=10\nY=60\nW=400\nH=20\n"
      "[CODE]\nT=1234565\nFORMAT=BARCODE\nTYPE=16\nX=10\nY=100\nW=300\nH=80\n"
      "[INVOICE_QR]\nFUNC=QR_KSA\nCTRL=Zylgl Trading;TOTAL\nX=320\nY=100\nW=150\nH=150\n"));
  O_Ini_Form_Data print(f, T_Printing_Device::pdFile);
  print.F_Default_Save_File_Name = folder + "/totals.png";
  ASSERT_EQ(print.Print_Form("TOTALS", 0), LOGIC_TRUE);
  EXPECT_EQ(Texts_In(print, "TOTAL").at(1), (std::vector<std::string>{"2,100.00"}));
  EXPECT_EQ(Texts_In(print, "WORDS").at(1), (std::vector<std::string>{"Two Thousand One Hundred Only"}));
  const std::vector<std::string> codes = Codes_On(folder + "/totals_1.PNG");
  std::string qr;
  bool upc = false;
  for (const std::string& line : codes) {
    if (line.rfind("QR-Code:", 0) == 0) qr = line.substr(8);
    if (line == "EAN-13:0012345000065") upc = true;  // the reader's form of UPC-E 0123456-5
  }
  EXPECT_TRUE(upc) << ::testing::PrintToString(codes);
  std::string tlv;
  text_to_stream(1, qr, tlv);
  EXPECT_EQ(tlv, std::string("\x01\x0d", 2) + "Zylgl Trading" + "\x02\x08" + "2,100.00");
  // The caption under the bars is the encoded text with its check digit, on the printed sheet.
  Write(prepr + "TJVR_01.Prp", "NO;NO;;TOTALS;مجاميع;Totals\n");
  f->Panel()->Button("SYS_BTN_PRINT")->click();
  EXPECT_THAT(Output_Of("pdftotext '" + folder + "/printed.pdf' - 2>/dev/null"), ::testing::HasSubstr("01234565"));

  // What cannot be printed: a barcode text longer than UPC-E holds, an e-invoice field of 300 bytes.
  const std::string long_name(300, 'N');
  for (const auto& [name, item, message] : std::vector<std::tuple<std::string, std::string, std::string>>{
           {"BAD_CODE", "[BAD_CODE]\nT=12345678\nFORMAT=BARCODE\nTYPE=16\nX=10\nY=40\nW=300\nH=80\n",
            "The barcode of item BAD_CODE cannot hold \"12345678\": Invalid Text len (UPC_E0)"},
           {"BAD_QR", "[BAD_QR]\nFUNC=QR_KSA\nCTRL=" + long_name + ";TOTAL\nX=10\nY=40\nW=150\nH=150\n",
            "The e-invoice code of item BAD_QR cannot be printed: Field 1 is 300 bytes long (255 at most)"}}) {
    Write(prepr + name + ".ini", Layout_With(item));
    O_Ini_Form_Data refused(f, T_Printing_Device::pdFile);
    refused.F_Default_Save_File_Name = folder + "/" + name + ".png";
    const std::size_t before = shown.size();
    EXPECT_EQ(refused.Print_Form(name, 0), LOGIC_FALSE) << name;
    ASSERT_EQ(shown.size(), before + 1) << name;
    EXPECT_THAT(shown.back(), ::testing::HasSubstr(message));
    EXPECT_TRUE(refused.Saved_File_List().empty()) << name;
  }
}

// A barcode item reads its label file ("preprn/<form>_<item>.ini" in the program's folder): the
// symbology, the bars' place, height and width, the code's caption and a further line with a
// control's value; the sheet is read back by a barcode reader and a PDF reader.
TEST_P(JV_Preprint_Test, ABarcodeItemReadsItsLabelFile) {
  TJVR_FORM* f = Twelve_Line_Voucher();
  const std::string no = Trim_Text(f->Ctrl("TRANS_NO")->AsText());
  const std::string item = std::string("LABELLED_") + (maria() ? "M" : "S");
  const std::string labels = Program_Path() + "preprn/";
  fs::create_directories(labels);
  const std::string label_file = labels + f->name() + "_" + item + ".ini";
  Write(label_file, "[MAIN]\nBARTYPE=3\nLEFT=20\nTOP=30\nHEIGHT=60\nLABEL_RATIO=2\nFONTSIZE=9\n"
                    "[IDCOL]\nCAPTION=Item\n[COL1]\nCAPTION=Voucher\nCTRLID=TRANS_NO\nLEFT=20\nTOP=120\n");
  Write(prepr + "LABEL.ini", Layout_With("[" + item + "]\nT=ZYL-42\nFORMAT=BARCODE\nTYPE=5\nX=10\nY=40\nW=400\nH=150\n"));
  O_Ini_Form_Data print(f, T_Printing_Device::pdFile);
  print.F_Default_Save_File_Name = folder + "/label.png";
  ASSERT_EQ(print.Print_Form("LABEL", 0), LOGIC_TRUE);
  // Code 39 as the label says, not the item's Code 128.
  EXPECT_EQ(Codes_On(folder + "/label_1.PNG"), (std::vector<std::string>{"CODE-39:ZYL-42"}));
  for (const T_Layout_Op& op : print.Drawn())
    if (op.What == T_Layout_Op::Barcode) {
      EXPECT_EQ(op.Box.left, 10 + 20);
      EXPECT_EQ(op.Box.top, 40 + 30);
      EXPECT_EQ(op.Box.height(), 60);
      EXPECT_EQ(op.Module_Width, 2);
    }
  // On the printer the texts are text: the code's caption and encoded text, and the voucher's number.
  std::vector<std::string> none;
  ASSERT_EQ(Print_Form_Layout(*f, "LABEL", T_Printing_Device::pdPrinter, 0, &none), LOGIC_TRUE);
  const std::string text = Output_Of("pdftotext '" + folder + "/printed.pdf' - 2>/dev/null");
  EXPECT_THAT(text, ::testing::HasSubstr("Item *ZYL-42*"));
  EXPECT_THAT(text, ::testing::HasSubstr("Voucher " + no));
  fs::remove(label_file);
}

// Layouts the page loop never left: a second grid without rows, a grid placed only on the layout's
// second page, a box lower than one row. Each prints, in bounded time, what it can.
TEST_P(JV_Preprint_Test, PageLoopsThatNeverEndedEnd) {
  TJVR_FORM* f = Twelve_Line_Voucher();
  const auto print_of = [&](const std::string& name, const std::string& grids) {
    Write(prepr + name + ".ini", Layout_With(grids));
    auto print = std::make_unique<O_Ini_Form_Data>(f, T_Printing_Device::pdFile);
    print->F_Default_Save_File_Name = folder + "/" + name + ".png";
    Time_Limit limit(120);
    EXPECT_EQ(print->Print_Form(name, 0), LOGIC_TRUE) << name;
    return print;
  };
  const std::string grid = "[JVR_GRID]\nX=10\nY=40\nW=500\nH=100\nRH=20\n[NO]\nGRID=JVR_GRID\nFUNC=ROW_NO\nX=10\nW=40\n";
  // Two grid items of a voucher without lines: each is finished once, and one sheet prints.
  {
    TJVR_FORM* empty = Open_JV_Form("01");
    Write(prepr + "TWO_GRIDS.ini", Layout_With(grid + "[SECOND]\nCTRL=JVR_GRID\nX=300\nY=40\nW=100\nH=20\nRH=20\n"));
    O_Ini_Form_Data p(empty, T_Printing_Device::pdFile);
    p.F_Default_Save_File_Name = folder + "/TWO_GRIDS.png";
    Time_Limit limit(120);
    EXPECT_EQ(p.Print_Form("TWO_GRIDS", 0), LOGIC_TRUE);
    EXPECT_EQ(p.Sheets(), 1);
    EXPECT_EQ(Texts_In(p, "LAST_LINE").at(1), (std::vector<std::string>{"The end"}));
  }
  // The grid only on layout page 2: page 1 is one sheet, page 2 takes three.
  {
    auto p = print_of("LATER_PAGE", "[JVR_GRID]\nPAGE_NO=2\nX=10\nY=40\nW=500\nH=100\nRH=20\n"
                                    "[NO]\nGRID=JVR_GRID\nFUNC=ROW_NO\nX=10\nW=40\n[P1]\nT=First page\nPAGE_NO=1\nX=10\nY=200\nW=100\nH=20\n");
    EXPECT_EQ(p->Sheets(), 4);
    const auto rows = Texts_In(*p, "NO");
    EXPECT_EQ(rows.count(1), 0u);
    EXPECT_EQ(rows.at(4), (std::vector<std::string>{"11", "12"}));
  }
  // A box lower than one row prints a row a sheet.
  {
    auto p = print_of("LOW_BOX", "[JVR_GRID]\nX=10\nY=40\nW=500\nH=10\nRH=20\n[NO]\nGRID=JVR_GRID\nFUNC=ROW_NO\nX=10\nW=40\n");
    EXPECT_EQ(p->Sheets(), 12);
    EXPECT_EQ(Texts_In(*p, "NO").at(12), (std::vector<std::string>{"12"}));
  }
}

// What a layout may not reach: a parameter outside the printable ones, a system table or a secret
// column through "FLD_NAME", a statement that writes, a file outside the data folder.
TEST_P(JV_Preprint_Test, ALayoutReachesOnlyWhatMayBePrinted) {
  TJVR_FORM* f = Twelve_Line_Voucher();
  get_session_params(session_id()).put_param("PRN_TAX_NO", "300-111");
  get_session_params(session_id()).put_param("S_SMTP_USER_PASSWORD", "secret-pw");
  get_session_params(session_id()).put_param("PRN_SMTP_PASSWORD", "secret-2");
  Write(prepr + "delete.sql", "Delete From &TRANSACTION_TBL");
  Write(prepr + "count.sql", "Select Count(*) As N From &TRANSACTION_TBL Where TRANS_NO = :TRANS_NO");
  Write(prepr + "SAFE.ini", Layout_With(
      "[TAX]\nFUNC=PARAM\nCTRL=PRN_TAX_NO\nX=10\nY=40\nW=200\nH=20\n"
      "[PW]\nFUNC=PARAM\nCTRL=S_SMTP_USER_PASSWORD\nX=10\nY=60\nW=200\nH=20\n"
      "[PW2]\nFUNC=PARAM\nCTRL=PRN_SMTP_PASSWORD\nX=10\nY=80\nW=200\nH=20\n"
      "[LINES]\nFUNC=QUERY\nP=count.sql\nX=10\nY=100\nW=200\nH=20\n"
      "[WRITES]\nFUNC=QUERY\nP=delete.sql\nX=10\nY=120\nW=200\nH=20\n"
      "[OUTSIDE]\nFUNC=QUERY\nP=../../etc/passwd\nX=10\nY=140\nW=200\nH=20\n"
      "[ABSOLUTE]\nFUNC=QUERY\nP=/etc/passwd\nX=10\nY=160\nW=200\nH=20\n"
      "[AC_NAME]\nFUNC=FLD_NAME\nCTRL=DESCR\nCTRL_FLD_NAME=GL_AC_ID\nDICT_ID=ACC\nFLD_NAME=ANAME;LNAME\nX=10\nY=180\nW=200\nH=20\n"
      "[USER_ROW]\nFUNC=FLD_NAME\nCTRL=DESCR\nCTRL_FLD_NAME=USER_ID\nTABLE_ID=S_USER_TBL\nDICT_ID=ACC\nFLD_NAME=USER_ID\nX=10\nY=200\nW=200\nH=20\n"
      "[USER_WORD]\nFUNC=FLD_NAME\nCTRL=DESCR\nCTRL_FLD_NAME=GL_AC_ID\nDICT_ID=ACC\nFLD_NAME=USER_WORD\nX=10\nY=220\nW=200\nH=20\n"));
  // A dictionary's own row prints; the users' table through the same item does not.
  f->Ctrl("DESCR")->AsText("1-01-001-0001");
  O_Ini_Form_Data print(f, T_Printing_Device::pdFile);
  print.F_Default_Save_File_Name = folder + "/safe.png";
  ASSERT_EQ(print.Print_Form("SAFE", 0), LOGIC_TRUE);
  std::set<std::string> texts;
  for (const T_Layout_Op& op : print.Drawn()) texts.insert(Trim_Text(op.Value));
  EXPECT_TRUE(texts.count("300-111"));
  EXPECT_TRUE(texts.count("12"));
  EXPECT_FALSE(texts.count("secret-pw"));
  EXPECT_FALSE(texts.count("secret-2"));
  EXPECT_EQ(Count("TRANSACTION_TBL"), 12);
  for (const std::string& t : texts) EXPECT_EQ(t.find("root:"), std::string::npos) << t;
  EXPECT_TRUE(texts.count("Account 1-01-001-0001"));
  EXPECT_FALSE(print.get_ini_data_by_name("USER_WORD")->F_Has_Value);
  f->Ctrl("DESCR")->AsText("001");
  O_Ini_Form_Data users(f, T_Printing_Device::pdFile);
  users.F_Default_Save_File_Name = folder + "/users.png";
  ASSERT_EQ(users.Print_Form("SAFE", 0), LOGIC_TRUE);
  EXPECT_FALSE(users.get_ini_data_by_name("USER_ROW")->F_Has_Value);
}

// The stationery a new location gets: the print key of a voucher form prints on the shipped sample
// layout in the form's language (the voucher's fields with each caption before its colon left to
// right, the lines, the total, the amount in words, the e-invoice QR read back); a location whose
// layouts folder exists is left as it is. Without any layout the print key asks, naming the file it
// looked for, instead of printing the plain form unasked.
TEST_P(JV_Preprint_Test, TheShippedSampleLayoutPrintsAVoucherAndWithoutOneThePrintKeyAsks) {
  fs::remove_all(prepr);
  ASSERT_EQ(Install_Sample_Voucher_Layouts(session_id()), 0);
  ASSERT_TRUE(fs::exists(prepr + "JVR_FORM_E.ini"));
  ASSERT_TRUE(fs::exists(prepr + "JVR_FORM_A.ini"));
  TJVR_FORM* f = Twelve_Line_Voucher();
  const std::string no = Trim_Text(f->Ctrl("TRANS_NO")->AsText());
  const std::string pdf = folder + "/printed.pdf";
  fs::remove(pdf);
  f->Panel()->Button("SYS_BTN_PRINT")->click();
  ASSERT_TRUE(fs::exists(pdf)) << ::testing::PrintToString(shown);
  const int pages = Pdf_Pages(pdf);
  ASSERT_GE(pages, 1);
  const std::string text = Output_Of("pdftotext -layout '" + pdf + "' - 2>/dev/null");
  EXPECT_THAT(text, ::testing::HasSubstr("Journal Voucher"));
  // The company's line above the title, in the company's Latin name.
  EXPECT_THAT(text, ::testing::StartsWith("Ledger Company\n"));
  EXPECT_THAT(text, ::testing::ContainsRegex("Voucher No\\. :[ ]+" + no));
  EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr(": Voucher No.")));
  EXPECT_THAT(text, ::testing::HasSubstr("Two Thousand One Hundred Only"));
  EXPECT_THAT(text, ::testing::HasSubstr("2,100.00"));
  const std::string last = folder + "/sample_last";
  ASSERT_EQ(std::system(("pdftoppm -png -r 150 -f " + std::to_string(pages) + " -l " + std::to_string(pages) + " '" +
                         pdf + "' '" + last + "'").c_str()),
            0);
  std::string png;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().rfind("sample_last", 0) == 0) png = entry.path().string();
  ASSERT_FALSE(png.empty());
  std::string qr;
  for (const std::string& line : Codes_On(png))
    if (line.rfind("QR-Code:", 0) == 0) qr = line.substr(8);
  ASSERT_FALSE(qr.empty());
  std::string tlv;
  text_to_stream(1, qr, tlv);
  // Tag 1, the seller, is the company's line.
  EXPECT_EQ(tlv.rfind(std::string("\x01\x0e") + "Ledger Company" + "\x02\x0f" + "300000000000003", 0), 0u) << tlv;
  EXPECT_NE(tlv.find(std::string("\x04\x08") + "2,100.00"), std::string::npos);

  // The Arabic form prints on the Arabic layout: right to left, its captions and the amount in words.
  TJVR_FORM* arabic = Open_JV_Form("01", T_Language::ARABIC);
  ASSERT_EQ(arabic->Load_Voucher(no), 0);
  O_Ini_Form_Data print(arabic, T_Printing_Device::pdFile);
  print.F_Default_Save_File_Name = folder + "/arabic.png";
  ASSERT_EQ(print.Print_Form("JVR_FORM_A", 0), LOGIC_TRUE);
  // The layout is mirrored, so its items are found by their texts rather than their boxes.
  bool caption = false;
  std::string words;
  for (const T_Layout_Op& op : print.Drawn()) {
    caption = caption || Trim_Text(op.Value) == ": رقم القيد";
    if (op.Value.find("لا غير") != std::string::npos) words = op.Value;
  }
  EXPECT_TRUE(caption);
  EXPECT_THAT(words, ::testing::HasSubstr("ألفان"));

  // Nothing above the lines reaches into them: on every sheet of both layouts the column headers'
  // rule, the highest the grid draws, stands below the voucher's fields (it crossed the description).
  O_Ini_Form_Data english(f, T_Printing_Device::pdFile);
  english.F_Default_Save_File_Name = folder + "/english.png";
  ASSERT_EQ(english.Print_Form("JVR_FORM_E", 0), LOGIC_TRUE);
  for (const O_Ini_Form_Data* printed : {&english, &print}) {
    std::map<int, int> rule;  // sheet -> the highest rule's top
    for (const T_Layout_Op& op : printed->Drawn())
      if (op.What == T_Layout_Op::Fill)
        rule[op.Sheet] = rule.count(op.Sheet) ? std::min(rule[op.Sheet], op.Box.top) : op.Box.top;
    ASSERT_FALSE(rule.empty());
    for (const T_Layout_Op& op : printed->Drawn()) {
      if (op.What != T_Layout_Op::Text || !rule.count(op.Sheet) || op.Box.top >= rule[op.Sheet]) continue;
      EXPECT_LE(op.Box.bottom, rule[op.Sheet]) << op.Value << " on sheet " << op.Sheet;
    }
  }
  // No printed text of either sample lies over another: the header's lines stay clear of the grid's
  // column titles, which print above the grid's first line.
  const auto overlaps = [](const std::vector<T_Layout_Op>& ops) {
    std::vector<std::string> found;
    for (std::size_t i = 0; i < ops.size(); ++i)
      for (std::size_t j = i + 1; j < ops.size(); ++j) {
        const T_Layout_Op& a = ops[i];
        const T_Layout_Op& b = ops[j];
        if (a.What != T_Layout_Op::Text || b.What != T_Layout_Op::Text || a.Sheet != b.Sheet) continue;
        if (Trim_Text(a.Value).empty() || Trim_Text(b.Value).empty()) continue;
        if (a.Box.left < b.Box.right && b.Box.left < a.Box.right && a.Box.top < b.Box.bottom &&
            b.Box.top < a.Box.bottom)
          found.push_back(a.Value + " | " + b.Value);
      }
    return found;
  };
  EXPECT_THAT(overlaps(english.Drawn()), ::testing::IsEmpty());
  EXPECT_THAT(overlaps(print.Drawn()), ::testing::IsEmpty());

  // The user's own arrangement stays: a location with a layouts folder gets nothing written.
  fs::remove(prepr + "JVR_FORM_A.ini");
  ASSERT_EQ(Install_Sample_Voucher_Layouts(session_id()), 0);
  EXPECT_FALSE(fs::exists(prepr + "JVR_FORM_A.ini"));

  // No layout at all: the print key asks; No prints nothing, Yes prints the form as it looks.
  fs::remove_all(prepr);
  for (const T_Logic yes : {LOGIC_FALSE, LOGIC_TRUE}) {
    fs::remove(pdf);
    shown.clear();
    answer = yes;
    f->Panel()->Button("SYS_BTN_PRINT")->click();
    ASSERT_FALSE(shown.empty());
    EXPECT_THAT(shown.front(), ::testing::HasSubstr("This form has no stationery layout (PrePrn/TJVR_01.ini)"));
    EXPECT_EQ(fs::exists(pdf), yes == LOGIC_TRUE);
  }
  answer = LOGIC_TRUE;
}

// The outline's line nearest the sheet's left (or right) edge on row `y`, and nearest its top on
// column `x`, of the first page rendered at 72 dots per inch (a dot is a point): -1 when not found.
struct T_Sheet_Lines {
  int left = -1, right = -1, top = -1;
};
T_Sheet_Lines Lines_At(const std::string& pdf, const std::string& base, int x, int y) {
  T_Sheet_Lines found;
  if (std::system(("pdftoppm -gray -r 72 -f 1 -l 1 -singlefile '" + pdf + "' '" + base + "'").c_str()) != 0) return found;
  std::ifstream in(base + ".pgm", std::ios::binary);
  std::string magic;
  int w = 0, h = 0, max = 0;
  in >> magic >> w >> h >> max;
  in.get();
  std::vector<unsigned char> dots(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  in.read(reinterpret_cast<char*>(dots.data()), static_cast<std::streamsize>(dots.size()));
  if (magic != "P5" || !in || x >= w || y >= h) return found;
  const auto dark = [&](int px, int py) { return dots[static_cast<std::size_t>(py) * w + px] < 128; };
  for (int px = 0; px < w && found.left < 0; ++px)
    if (dark(px, y)) found.left = px;
  for (int px = w - 1; px >= 0 && found.right < 0; --px)
    if (dark(px, y)) found.right = px;
  for (int py = 0; py < h && found.top < 0; ++py)
    if (dark(x, py)) found.top = py;
  return found;
}

// The shipped sample layouts on a printer that keeps an unprintable edge of its own (the PDF-file
// printer's): the outline (X=5, Y=5, W=200) stands 5 mm from the sheet's left (or, on the Arabic
// layout, right) edge and from its top, where it was 3.5 mm further in; and each voucher shows its
// type, its code and name, so two types' vouchers numbered alike are told apart on paper.
TEST_P(JV_Preprint_Test, TheShippedLayoutsPrintAtTheirMillimetresAndEachVouchersType) {
  fs::remove_all(prepr);
  ASSERT_EQ(Install_Sample_Voucher_Layouts(session_id()), 0);
  const std::string pdf = folder + "/printed.pdf";
  const double five_mm = 5 * 72 / 25.4, a4_width = 210 * 72 / 25.4;
  std::set<std::string> numbers;
  for (const auto& [type, language] : {std::pair{"01", T_Language::LATIN}, {"02", T_Language::LATIN},
                                       {"02", T_Language::ARABIC}}) {
    const bool latin = language == T_Language::LATIN;
    SCOPED_TRACE(std::string(type) + (latin ? " English" : " Arabic"));
    auto jv = New_JV(type, "2024-02-15");
    Line(*jv, "1-01-001-0001", 100, 0);
    Line(*jv, "2-01-001-0001", 0, 100);
    ASSERT_EQ(jv->Save_Voucher(), 0);
    TJVR_FORM* f = Open_JV_Form(type, language);
    ASSERT_EQ(f->Load_Voucher(jv->TRANS_NO->AsText()), 0);
    const std::string no = Trim_Text(f->Ctrl("TRANS_NO")->AsText());
    if (latin) numbers.insert(no);
    fs::remove(pdf);
    f->Panel()->Button("SYS_BTN_PRINT")->click();
    ASSERT_TRUE(fs::exists(pdf)) << ::testing::PrintToString(shown);
    const std::string text = Output_Of("pdftotext -layout '" + pdf + "' - 2>/dev/null");
    if (latin) {
      EXPECT_THAT(text, ::testing::ContainsRegex(std::string("Voucher Type :[ ]+") + type + "[ ]+Journal " + type));
      EXPECT_THAT(text, ::testing::ContainsRegex("Voucher No\\. :[ ]+" + no));
    } else {
      EXPECT_THAT(text, ::testing::HasSubstr(type));
    }
    const T_Sheet_Lines lines = Lines_At(pdf, folder + "/sheet_" + type + (latin ? "_en" : "_ar"), 300, 283);
    if (latin)
      EXPECT_NEAR(lines.left, five_mm, 1.5);
    else
      EXPECT_NEAR(lines.right, a4_width - five_mm, 1.5);
    EXPECT_NEAR(lines.top, five_mm, 1.5);
  }
  // The two types number their vouchers alike: only the type tells them apart.
  EXPECT_EQ(numbers.size(), 1u);
}

// A voucher whose print job cannot start (the printer's file lies in a folder that does not exist)
// is said, naming the file, and answered as not printed: neither the form as it looks nor another
// layout is printed in its place.
TEST_P(JV_Preprint_Test, AVoucherWhosePrintJobCannotStartIsSaidAndNotPrinted) {
  fs::remove_all(prepr);
  ASSERT_EQ(Install_Sample_Voucher_Layouts(session_id()), 0);
  TJVR_FORM* f = Twelve_Line_Voucher();
  const std::string missing = folder + "/no such folder/printed.pdf";
  const std::unique_ptr<platform::Printer> refusing = platform::Printer::to_pdf_file(missing, 150);
  platform::Printer::set_current(refusing.get());
  shown.clear();
  EXPECT_EQ(PrePrint_Form_To_Printer(*f), LOGIC_FALSE);
  platform::Printer::set_current(printer.get());
  EXPECT_EQ(shown, (std::vector<std::string>{"The print job could not be started on the file : " + missing}));
  EXPECT_FALSE(fs::exists(folder + "/no such folder"));
}

// "COMPANY_NAME": the customer's and the company's names in the voucher's language, each in the
// other language when it has only that one.
TEST_P(JV_Preprint_Test, TheCompanyLineNamesTheCompanyInTheVouchersLanguageOrTheNameItHas) {
  Write(prepr + "COMPANY.ini", "[MAIN]\nSCALE=PIXEL\nBIDIMODE=LEFT\n[COMPANY]\nFUNC=COMPANY_NAME\nX=10\nY=10\nW=600\nH=20\n");
  TJVR_FORM* latin = Twelve_Line_Voucher();
  const std::string no = latin->Ctrl("TRANS_NO")->AsText();
  TJVR_FORM* arabic = Open_JV_Form("01", T_Language::ARABIC);
  ASSERT_EQ(arabic->Load_Voucher(no), 0);
  const struct {
    const char *cust_a, *cust_l, *comp_a, *comp_l, *latin, *arabic;
  } cases[] = {
      {"", "", "شركة الزيل", "Zylgl Co", "Zylgl Co", "شركة الزيل"},
      {"", "", "شركة الزيل", "", "شركة الزيل", "شركة الزيل"},
      {"", "", "", "Zylgl Co", "Zylgl Co", "Zylgl Co"},
      {"مؤسسة النور", "Noor Est.", "شركة الزيل", "Zylgl Co", "Noor Est. Zylgl Co", "مؤسسة النور شركة الزيل"},
      {"مؤسسة النور", "", "شركة الزيل", "Zylgl Co", "مؤسسة النور Zylgl Co", "مؤسسة النور شركة الزيل"},
  };
  for (const auto& c : cases) {
    set_customer_aname(c.cust_a);
    set_customer_lname(c.cust_l);
    ASSERT_EQ(set_session_comp_names(session_id(), c.comp_a, c.comp_l), 0);
    for (TJVR_FORM* f : {latin, arabic}) {
      O_Ini_Form_Data print(f, T_Printing_Device::pdFile);
      print.F_Default_Save_File_Name = folder + "/company.png";
      ASSERT_EQ(print.Print_Form("COMPANY", 0), LOGIC_TRUE);
      std::vector<std::string> texts;
      for (const T_Layout_Op& op : print.Drawn())
        if (op.What == T_Layout_Op::Text) texts.push_back(Trim_Text(op.Value));
      EXPECT_EQ(texts, std::vector<std::string>{f == latin ? c.latin : c.arabic}) << c.comp_a << " / " << c.comp_l;
    }
  }
  set_customer_aname("");
  set_customer_lname("");
}

// A statement file of the layout may not read the users' table, and one that is a link out of the
// data location is not read; a layout whose position or size lies far off any sheet (a picture of
// gigabytes) is refused with a message naming its line, and nothing prints.
TEST_P(JV_Preprint_Test, StatementsReadNoUsersNorThroughLinksAndFarPositionsAreRefused) {
  TJVR_FORM* f = Twelve_Line_Voucher();
  Write(prepr + "users.sql", "Select Count(*) + 7770 As N From &S_USER_TBL");
  const fs::path outside = fs::path(folder) / "outside.sql";
  Write(outside.string(), "Select Count(*) + 4240 As N From &TRANSACTION_TBL");
  fs::remove(prepr + "linked.sql");
  fs::create_symlink(outside, prepr + "linked.sql");
  Write(prepr + "USERS.ini", Layout_With("[USERS]\nFUNC=QUERY\nP=users.sql\nX=10\nY=40\nW=200\nH=20\n"
                                         "[LINKED]\nFUNC=QUERY\nP=linked.sql\nX=10\nY=60\nW=200\nH=20\n"));
  O_Ini_Form_Data print(f, T_Printing_Device::pdFile);
  print.F_Default_Save_File_Name = folder + "/users_q.png";
  ASSERT_EQ(print.Print_Form("USERS", 0), LOGIC_TRUE);
  std::set<std::string> texts;
  for (const T_Layout_Op& op : print.Drawn()) texts.insert(Trim_Text(op.Value));
  for (const std::string& t : texts) {
    EXPECT_EQ(t.find("777"), std::string::npos) << "the users' table was read: " << t;
    EXPECT_EQ(t.find("4252"), std::string::npos) << "the linked file was read: " << t;
  }

  Write(prepr + "FAR.ini", Layout_With("[FAR_ITEM]\nT=far\nX=10\nY=99999999\nW=200\nH=20\n"));
  shown.clear();
  O_Ini_Form_Data far(f, T_Printing_Device::pdFile);
  far.F_Default_Save_File_Name = folder + "/far.png";
  EXPECT_EQ(far.Print_Form("FAR", 0), LOGIC_FALSE);
  EXPECT_TRUE(far.Drawn().empty());
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.back().find("[FAR_ITEM] Y=99999999"), std::string::npos) << shown.back();

  // The same far value in any spelling the reader takes, and a page number that would print every
  // page up to it (two thousand million sheets), are refused naming the line; near values print.
  const struct {
    const char* line;
    bool refused;
  } spellings[] = {{"Y=99999999.5", true},     {"Y=1e8", true},       {"X=-1.5E7", true},
                   {"W=30000.5", true},        {"H=1e99999", true},   {"PAGE_NO=2000000000", true},
                   {"PAGE_NO=2e9", true},      {"PAGE_NO=1000.5", true}, {"Y=4e1", false},
                   {"PAGE_NO=1.0", false}};
  for (const auto& c : spellings) {
    SCOPED_TRACE(c.line);
    // The item's other lines at their near values; a key is read from its first line only.
    std::string item = std::string("[FAR_ITEM]\nT=far\n") + c.line + "\n";
    for (const char* near : {"X=10", "Y=40", "W=200", "H=20"})
      if (std::string_view(c.line).substr(0, 2) != std::string_view(near).substr(0, 2)) item += std::string(near) + "\n";
    Write(prepr + "SPELT.ini", Layout_With(item));
    shown.clear();
    O_Ini_Form_Data spelt(f, T_Printing_Device::pdFile);
    spelt.F_Default_Save_File_Name = folder + "/spelt.png";
    EXPECT_EQ(spelt.Print_Form("SPELT", 0), c.refused ? LOGIC_FALSE : LOGIC_TRUE);
    EXPECT_EQ(spelt.Drawn().empty(), c.refused);
    if (c.refused) {
      ASSERT_FALSE(shown.empty());
      EXPECT_NE(shown.back().find(std::string("[FAR_ITEM] ") + c.line), std::string::npos) << shown.back();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, JV_Preprint_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
