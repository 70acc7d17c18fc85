// 1,000 journal vouchers printed on a pre-printed layout to PNG pages (12 lines each, so three
// sheets: a five-row grid box, totals and the amount in words on the last sheet, a Code 128 barcode
// of the number and the e-invoice QR code), against drawing the same texts, rules, barcode and QR code
// with QPainter into QImage pages and saving them as PNG, in the same run. The raw side draws what
// the layout print drew for the same voucher (its boxes taken beforehand, untimed) and encodes the
// codes itself with the same libraries. Rounds take turns; medians and the load average.

#include <qrencode.h>
#include <zint.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../tests/database/db_fixture.h"
#include "controls/dict_edit.h"
#include "database/sessions.h"
#include "forms/data_form.h"
#include "foundation/sys_params.h"
#include "grids/column.h"
#include "grids/custom_grid.h"
#include "platform/ui/application.h"
#include "reporting/preprint/form_layout.h"
#include "time_interleaved.h"

using namespace zyl;

namespace {

// Section and CTRL names such as TRANS_NO, JVR_GRID and DEBIT_COL must match the control names set
// in main. The grid is 50 high with rows of 10, so twelve lines split 5 + 5 + 2 over three sheets.
// The columns meet edge to edge: 10 + 12 = 22, 22 + 40 = 62, 62 + 35 = 97, 97 + 35 = 132, and 132
// + 68 = 200, the grid's right edge. CONTINUED and TOTAL_DEBIT overlap at Y=100, which works
// because one is for sheets before the last and the other for the last.
constexpr const char* kLayout = R"([MAIN]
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
CAPTION=Debit
NUM_SEP=1
X=62
W=35
[CREDIT_COL]
CAPTION=Credit
NUM_SEP=1
X=97
W=35
[DESCRIPTION]
CAPTION=Description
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

std::string Load_Average() {
  std::ifstream file("/proc/loadavg");
  std::string one, five, fifteen;
  file >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

// An even count takes the upper of the two middle values: {1, 2, 3, 4} gives 3. The default of
// five rounds gives the third smallest.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Pads to six digits, so 7 becomes "000007". Larger numbers simply grow, and 16 characters hold
// any int.
std::string Number(int v) {
  char text[16];
  std::snprintf(text, sizeof text, "%06d", v);
  return text;
}

// The raw side: one voucher's sheets drawn from the boxes the layout print drew for it.
void Raw_Voucher(const std::vector<T_Layout_Op>& ops, int sheets, int width, int height, const std::string& base) {
  QFont font("DejaVu Sans");
  for (int sheet = 1; sheet <= sheets; ++sheet) {
    // A new QImage has undefined contents, so it is filled before anything is drawn.
    QImage page(width, height, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
      // The inner block destroys the painter, and so ends the painting, before the page is saved.
      QPainter p(&page);
      for (const T_Layout_Op& op : ops) {
        // The list holds the boxes of all the voucher's sheets, numbered from 1, so each pass
        // picks out its own.
        if (op.Sheet != sheet) continue;
        const QRect r(op.Box.left, op.Box.top, op.Box.width(), op.Box.height());
        switch (op.What) {
          case T_Layout_Op::Text: {
            // Falls back to 9 points when the box carries no positive size.
            font.setPointSize(op.Font.size() > 0 ? op.Font.size() : 9);
            font.setBold(op.Font.bold());
            p.setFont(font);
            const int align = op.Alignment == 0 ? Qt::AlignLeft : op.Alignment == 1 ? Qt::AlignRight : Qt::AlignHCenter;
            // Inset by two pixels on the left and right, which also narrows the width at which the
            // text wraps.
            p.drawText(r.adjusted(2, 0, -2, 0), align | Qt::AlignVCenter | Qt::TextWordWrap,
                       QString::fromStdString(op.Value));
            break;
          }
          case T_Layout_Op::Frame: p.setPen(QPen(Qt::black, op.Line_Width)); p.setBrush(Qt::NoBrush); p.drawRect(r); break;
          case T_Layout_Op::Fill: p.fillRect(r, Qt::black); break;
          case T_Layout_Op::Picture: {
            // The e-invoice QR code, encoded here again.
            QRcode* code = QRcode_encodeString("AQ1aeWxnbCBUcmFkaW5nAg8zMDAwMDAwMDAwMDAwMDMDCjIwMjQtMDItMTUECDIsMTAwLjAwBQQwLjAw",
                                               0, QR_ECLEVEL_M, QR_MODE_8, 1);
            // Encoding returns null on failure; the box is then left blank and drawing goes on
            // with the next one.
            if (!code) break;
            // Two extra pixels each way leave a white border one module wide, so module (0, 0)
            // lands on pixel (1, 1). A code 29 modules wide makes a 31 by 31 image, which
            // drawImage then scales to the box.
            QImage qr(code->width + 2, code->width + 2, QImage::Format_RGB32);
            qr.fill(Qt::white);
            // The lowest bit of each byte says whether the module is dark; the other bits are
            // masked off.
            for (int y = 0; y < code->width; ++y)
              for (int x = 0; x < code->width; ++x)
                if (code->data[y * code->width + x] & 1) qr.setPixel(x + 1, y + 1, qRgb(0, 0, 0));
            QRcode_free(code);
            p.drawImage(r, qr);
            break;
          }
          case T_Layout_Op::Barcode: {
            zint_symbol* s = ZBarcode_Create();
            s->symbology = BARCODE_CODE128;
            // Zint's own readable text is turned off because the number is drawn below the bars by
            // hand.
            s->show_hrt = 0;
            ZBarcode_Encode(s, reinterpret_cast<const unsigned char*>(op.Value.data()), static_cast<int>(op.Value.size()));
            ZBarcode_Buffer_Vector(s, 0);
            // Turns vector units into page pixels: Module_Width pixels per module, times the
            // modules in the symbol, over the vector's width. With 2 pixels, 90 modules and a
            // vector 180 wide, one unit is one pixel. Without a usable vector it stays 1 and no
            // bars are drawn.
            const float unit = s->vector && s->vector->width > 0 ? op.Module_Width * s->width / s->vector->width : 1;
            // The bottom 16 pixels are kept for the number: a box 80 high has bars of 64 with the
            // text beneath.
            const int bar_h = op.Box.height() - 16;
            for (zint_vector_rect* b = s->vector ? s->vector->rectangles : nullptr; b; b = b->next)
              p.fillRect(QRectF(op.Box.left + b->x * unit, op.Box.top, b->width * unit, bar_h), Qt::black);
            // The rectangles walked above belong to the symbol, so it is deleted only after the
            // loop.
            ZBarcode_Delete(s);
            font.setPointSize(9);
            p.setFont(font);
            p.drawText(QRect(op.Box.left, op.Box.top + bar_h, op.Box.width(), 16), Qt::AlignHCenter,
                       QString::fromStdString(op.Value));
            break;
          }
        }
      }
    }
    page.save(QString::fromStdString(base + "_" + std::to_string(sheet) + ".png"), "PNG");
  }
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 5, vouchers = 1000;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // At least one round and one voucher, so a zero or a word that is not a number still leaves
    // something to time.
    if (a == "--rounds" && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
    else if (a == "--vouchers" && i + 1 < argc) vouchers = std::max(1, std::atoi(argv[++i]));
    else {
      std::fprintf(stderr, "preprint_bench: unknown argument %s\n", argv[i]);
      return 1;
    }
  }
  platform::Application::instance();
  Main_Sys_Params().Lang1(T_Language::ARABIC);
  Main_Sys_Params().Lang2(T_Language::LATIN);
  Main_Sys_Params().Lang1_Direction(0);
  Main_Sys_Params().Lang2_Direction(1);
  auto location = std::make_unique<test_db::Data_Location>(test_db::Engine::SQLite);
  location->Use_In_Global_Session();
  const std::string sid = Session_List().global_session()->session_id();
  std::filesystem::create_directories(location->folder() + "PrePrn");
  // The folder has to exist already, as a stream does not create it. The temporary stream closes
  // at the end of this statement, so the layout is completely written before the first print.
  std::ofstream(location->folder() + "PrePrn/BENCH.ini") << kLayout;
  const auto out = std::filesystem::temp_directory_path() / "zylgl-preprint-bench";
  std::filesystem::create_directories(out);

  // The voucher form: its number, its date and a grid of twelve lines.
  auto* form = new O_Form(&platform::Application::instance());
  form->session_id(sid);
  form->Language(T_Language::LATIN);
  for (const char* id : {"TRANS_NO", "JVR_DATE"}) {
    auto* edit = new O_EDIT(form);
    edit->set_name(id);
    edit->set_parent(form);
  }
  auto* grid = new O_Custom_Grid(form);
  grid->set_name("JVR_GRID");
  grid->set_parent(form);
  grid->Add_column("AC_COL", T_Control_Type::IS_EDIT);
  for (const char* id : {"DEBIT_COL", "CREDIT_COL"}) grid->Add_column(id, T_Control_Type::IS_NUM_EDIT)->Decimals(2);
  grid->Add_column("DESCRIPTION", T_Control_Type::IS_TEXT_EDIT);
  // Rows count from 1. Rows 1 to 6 debit 100 to 600 and rows 7 to 12 credit the same amounts, so
  // each side totals 2,100; row 7 gives 6 % 6 + 1 = 1, hence 100.
  for (int r = 1; r <= 12; ++r) {
    grid->Add_Empty_Row();
    grid->get_column_by_id("AC_COL")->Set_AsText(r, r <= 6 ? "1-01-001-0001" : "2-01-001-0001");
    grid->get_column_by_id(r <= 6 ? "DEBIT_COL" : "CREDIT_COL")->Set_AsNum(r, 100 * ((r - 1) % 6 + 1));
    grid->get_column_by_id("DESCRIPTION")->Set_AsText(r, "Line " + std::to_string(r));
  }
  // The controls get their names before this call and are looked up by those names after it.
  form->Register_Controls();
  dynamic_cast<O_Control*>(form->Get_Control("JVR_DATE"))->AsText("2024-02-15");

  // What the layout draws for each voucher, taken once, untimed, for the raw side.
  std::vector<std::vector<T_Layout_Op>> drawn(static_cast<std::size_t>(vouchers));
  // One set of values serves all vouchers. That holds because they share the layout and the twelve
  // grid lines and differ only in their number.
  int sheets = 0, width = 0, height = 0;
  const auto ours = [&] {
    for (int v = 1; v <= vouchers; ++v) {
      dynamic_cast<O_Control*>(form->Get_Control("TRANS_NO"))->AsText(Number(v));
      O_Ini_Form_Data print(form, T_Printing_Device::pdFile);
      print.F_Default_Save_File_Name = (out / ("ours_" + std::to_string(v))).string();
      if (print.Print_Form("BENCH", 0) != LOGIC_TRUE) {
        std::fprintf(stderr, "preprint_bench: the layout did not print\n");
        std::exit(1);
      }
      // Filled on the first, untimed call. In the timed rounds the list is no longer empty, so
      // neither the copy nor the loading of the image below is charged to the layout print.
      if (drawn[static_cast<std::size_t>(v - 1)].empty()) {
        drawn[static_cast<std::size_t>(v - 1)] = print.Drawn();
        sheets = print.Sheets();
        // The pixel size is read from the first saved page, so the raw side draws pages equally
        // large.
        QImage first(QString::fromStdString(print.Saved_File_List().front()));
        width = first.width();
        height = first.height();
      }
    }
  };
  // Has to come before the raw side runs: with sheets still 0, Raw_Voucher would draw no pages at
  // all.
  ours();  // the boxes for the raw side
  const auto raw = [&] {
    for (int v = 1; v <= vouchers; ++v)
      Raw_Voucher(drawn[static_cast<std::size_t>(v - 1)], sheets, width, height, (out / ("raw_" + std::to_string(v))).string());
  };
  std::vector<double> ours_ms, raw_ms;
  bench::Time_Interleaved(rounds, ours, raw, ours_ms, raw_ms);
  const double o = Median(ours_ms), r = Median(raw_ms);
  std::printf("preprint_bench: %d vouchers, %d sheets each (%dx%d), %d rounds\n", vouchers, sheets, width, height, rounds);
  std::printf("  layout print to PNG pages  %9.1f ms (median)\n", o);
  std::printf("  QPainter to PNG pages      %9.1f ms (median)\n", r);
  // Layout time over QPainter time, so 3,000 ms against 2,000 ms prints 1.50. A zero raw median
  // prints 0.00 instead of dividing by zero.
  std::printf("  ratio                      %9.2f (goal: 2.00 or less)\n", r > 0 ? o / r : 0.0);
  std::printf("  load average               %s\n", Load_Average().c_str());
  // Removes the pages of both sides, whose names differ by the prefixes ours_ and raw_.
  std::filesystem::remove_all(out);
  return 0;
}
