/*
 * Prints through Qt. A QPrinter holds the device and its page settings, a QPainter draws on it,
 * and a canvas lends that painter to the drawing code. begin_doc starts the painter and makes a
 * canvas of the page's size, new_page moves on, and end_doc or abort stops the painter again. The
 * flag printing_ ties this together: while it is set, the device's name, paper, orientation and
 * copy count stay as they were. Sizes and offsets are worked out from the QPrinter's page layout
 * on request, in dots of its resolution.
 */
#include "platform/ui/printer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPrintDialog>
#include <QStandardPaths>
#include <QWidget>

#include <algorithm>

#include "platform/ui/application.h"
#include "platform/ui/control.h"
#include "platform/ui/qt_bridge.h"

namespace zyl::platform {

namespace {
// Borrows the painter of the Printer's Impl, so it must not outlive that Impl.
class PrinterCanvas final : public Canvas {
 public:
  PrinterCanvas(QPainter* p, int ppi, Size size) : Canvas(ppi, size), painter_(p) {}

 protected:
  // Between documents the painter is not active and the canvas reports none, so a canvas kept
  // after end_doc has nothing to draw with.
  QPainter* painter() override { return painter_->isActive() ? painter_ : nullptr; }

 private:
  QPainter* painter_;
};
}  // namespace

// The order of the fields matters: they are destroyed from last to first, so the canvas goes
// before the painter it points to, and the painter before the QPrinter it draws on.
struct Printer::Impl {
  // Null after the constructor; instance() and to_pdf_file() fill it.
  std::unique_ptr<QPrinter> qt;
  QPainter painter;
  std::unique_ptr<PrinterCanvas> canvas;
  // Set by to_pdf_file alone, and when not empty it keeps set_printer_name from changing the
  // device. The PDF fallback in instance() leaves it empty, so that one can still be switched to a
  // system printer.
  std::string pdf_path;
};

Printer::Printer() : impl_(std::make_unique<Impl>()) {
  // Comes before either factory makes its QPrinter, as Qt's printing classes need the application
  // object first.
  Application::instance();
}

Printer::~Printer() {
  // A document still open is dropped, not finished, and the painter is stopped before the QPrinter
  // goes away.
  if (printing_) abort();
}

Printer& Printer::instance() {
  // Made on first use and not deleted, so its QPrinter is not torn down among the statics at
  // program exit, when Qt's application object may already be gone.
  static Printer* printer = [] {
    auto* p = new Printer;
    p->impl_->qt = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->name_ = from_qstring(p->impl_->qt->printerName());
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
      // A desktop without a printer still prints to a PDF file: the print dialog offers that printer
      // with the file's name, proposed in the user's documents (or home) folder.
      QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
      if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
      p->impl_->qt->setOutputFormat(QPrinter::PdfFormat);
      p->impl_->qt->setOutputFileName(QDir(folder).filePath("print.pdf"));
      // Not empty, which is what makes installed() answer true on a system without printers.
      p->name_ = "FILE:";
    }
    return p;
  }();
  return *printer;
}

std::unique_ptr<Printer> Printer::to_pdf_file(const std::string& path, int dots_per_inch) {
  std::unique_ptr<Printer> p(new Printer);
  p->impl_->qt = std::make_unique<QPrinter>(QPrinter::HighResolution);
  p->impl_->qt->setOutputFormat(QPrinter::PdfFormat);
  p->impl_->qt->setOutputFileName(to_qstring(path));
  // Fixes the dots per inch that the sizes, offsets and canvas are then given in: at 300 an A4
  // sheet is about 2480 dots wide.
  p->impl_->qt->setResolution(dots_per_inch);
  p->impl_->qt->setPageSize(QPageSize(QPageSize::A4));
  p->impl_->pdf_path = path;
  p->name_ = "FILE:";
  return p;
}

namespace {
// Not owned. Whoever sets a printer must call set_current(nullptr) or set another before
// destroying it, since current() dereferences this pointer.
Printer* g_current = nullptr;
PrintDialogProvider* g_dialog = nullptr;
}  // namespace

Printer& Printer::current() { return g_current ? *g_current : instance(); }
void Printer::set_current(Printer* printer) { g_current = printer; }
void Printer::set_dialog_provider(PrintDialogProvider* provider) { g_dialog = provider; }

bool Printer::installed() {
  if (g_current) return true;
  Application::instance();
  // With no printer on the system the PDF-file printer is there.
  return !instance().printer_name().empty();
}

// The options go in as proposals and come back as the user's answers. On Qt's dialog a cancel
// leaves them as they were, and the page numbers change only when a range was chosen.
bool Printer::execute_dialog(PrintDialogOptions& options) {
  Printer& printer = current();
  bool ok = false;
  if (g_dialog) {
    ok = g_dialog->execute(printer, options);
  } else if (printer.impl_->qt) {
    QPrinter& q = *printer.impl_->qt;
    q.setCopyCount(std::max(1, options.copies));
    QPrintDialog dialog(&q);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, options.allow_range);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    if (options.allow_range) {
      // The allowed pages are set first, then the proposed range inside them.
      dialog.setMinMax(options.min_page, options.max_page);
      dialog.setFromTo(options.from_page, options.to_page);
    }
    ok = dialog.exec() == QDialog::Accepted;
    if (ok) {
      options.range_chosen = q.printRange() == QPrinter::PageRange;
      if (options.range_chosen) {
        options.from_page = q.fromPage();
        options.to_page = q.toPage();
      }
      options.copies = q.copyCount();
    }
  }
  // Goes through set_copies for either dialog, so that copies_ and the QPrinter agree; a count
  // below 1 becomes 1 there.
  if (ok) printer.set_copies(options.copies);
  return ok;
}

// Lists the system's printers, so the "FILE:" printer does not appear and the list can be empty
// while installed() is true.
std::vector<std::string> Printer::printer_names() {
  Application::instance();
  std::vector<std::string> out;
  for (const QString& n : QPrinterInfo::availablePrinterNames()) out.push_back(from_qstring(n));
  return out;
}

// Refused while a document is open, because the painter is drawing on the QPrinter that would be
// replaced, and for a name the system does not know. The old device then stays.
bool Printer::set_printer_name(const std::string& name) {
  if (printing_ || !impl_->pdf_path.empty()) return false;
  const QPrinterInfo info = QPrinterInfo::printerInfo(to_qstring(name));
  if (info.isNull()) return false;
  impl_->qt = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  name_ = name;
  // The new QPrinter starts with its own orientation, so the chosen one is applied again.
  set_orientation(orientation_);
  return true;
}

// While a document is open only the field changes; the device takes an orientation from a call
// made outside a document.
void Printer::set_orientation(PrinterOrientation o) {
  orientation_ = o;
  if (impl_->qt && !printing_)
    impl_->qt->setPageOrientation(o == PrinterOrientation::poLandscape ? QPageLayout::Landscape
                                                                       : QPageLayout::Portrait);
}

void Printer::set_copies(int n) {
  copies_ = std::max(1, n);
  if (impl_->qt && !printing_) impl_->qt->setCopyCount(copies_);
}

// With 3 copies asked, a native printer that repeats the job itself gives 1, as set_copies has
// passed it the count; a PDF printer gives 3 and the caller paints the document three times.
int Printer::copies_to_paint() const {
  if (!impl_->qt) return copies_;
  const bool by_printer = impl_->qt->outputFormat() == QPrinter::NativeFormat && impl_->qt->supportsMultipleCopies();
  return by_printer ? 1 : copies_;
}

bool Printer::begin_doc() {
  if (printing_ || !impl_->qt) return false;
  // Set before the painter begins, since beginning is what opens the job under this name.
  impl_->qt->setDocName(to_qstring(title_));
  // On failure the state is untouched: printing_ stays false, and the page number and aborted flag
  // still tell of the previous document.
  if (!impl_->painter.begin(impl_->qt.get())) return false;
  printing_ = true;
  aborted_ = false;
  page_ = 1;
  const QRect r = impl_->qt->pageLayout().paintRectPixels(impl_->qt->resolution());
  // Made anew for each document, so its size and resolution follow the settings now in force. A
  // reference from an earlier canvas() call dangles after this.
  impl_->canvas =
      std::make_unique<PrinterCanvas>(&impl_->painter, impl_->qt->resolution(), Size{r.width(), r.height()});
  return true;
}

// The same painter carries on over the next sheet. begin_doc counts the first page as 1, so the
// first call here gives 2.
void Printer::new_page() {
  if (!printing_) return;
  impl_->qt->newPage();
  ++page_;
}

void Printer::end_doc() {
  if (!printing_) return;
  // Ending the painter closes the job. The canvas object and the page number stay, so
  // page_number() still gives the last page.
  impl_->painter.end();
  printing_ = false;
}

void Printer::abort() {
  if (!printing_) return;
  // Must come before the painter ends, as ending it first would complete the job normally.
  impl_->qt->abort();
  if (impl_->painter.isActive()) impl_->painter.end();
  printing_ = false;
  aborted_ = true;
}

bool Printer::print_control(WinControl& c) {
  QWidget* w = c.native_widget();
  // The width and height are divisors below, so a control without area is refused here.
  if (!w || printing_ || w->width() <= 0 || w->height() <= 0) return false;
  // Lets waiting layout and update events run first, so that the control is drawn in its current
  // state.
  Application::instance().process_messages();
  if (!begin_doc()) return false;
  const QRect page = impl_->qt->pageLayout().paintRectPixels(impl_->qt->resolution());
  // Screen pixels are 96 to the inch (the layer renders at that density): the control keeps its
  // size on paper unless the page is smaller.
  const double natural = impl_->qt->resolution() / 96.0;
  // The smallest factor wins. At 300 dots per inch the natural one is 3.125; a control of 800 x
  // 600 on a page of 2400 x 3300 dots allows 3 across and 5.5 down, so 3 is used and it covers
  // 2400 x 1800 dots.
  const double scale = std::min({natural, page.width() / static_cast<double>(w->width()),
                                 page.height() / static_cast<double>(w->height())});
  impl_->painter.save();
  impl_->painter.scale(scale, scale);
  w->render(&impl_->painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  impl_->painter.restore();
  end_doc();
  return true;
}

// Before the first document this makes a canvas of no size and without an active painter, which
// still knows the resolution. begin_doc replaces it.
Canvas& Printer::canvas() {
  if (!impl_->canvas)
    impl_->canvas = std::make_unique<PrinterCanvas>(&impl_->painter, pixels_per_inch_y(), Size{});
  return *impl_->canvas;
}

int Printer::pixels_per_inch_x() const {
  return impl_->qt ? impl_->qt->resolution() : 96;
}
int Printer::pixels_per_inch_y() const {
  return impl_->qt ? impl_->qt->resolution() : 96;
}

// The left margin in dots, as the printable area's left edge less the sheet's: a quarter inch at
// 300 dots per inch gives 75.
int Printer::physical_offset_x() const {
  if (!impl_->qt) return 0;
  const QPageLayout layout = impl_->qt->pageLayout();
  return layout.paintRectPixels(impl_->qt->resolution()).left() - layout.fullRectPixels(impl_->qt->resolution()).left();
}

int Printer::physical_offset_y() const {
  if (!impl_->qt) return 0;
  const QPageLayout layout = impl_->qt->pageLayout();
  return layout.paintRectPixels(impl_->qt->resolution()).top() - layout.fullRectPixels(impl_->qt->resolution()).top();
}

bool Printer::set_paper_size(double width_inches, double height_inches) {
  if (!impl_->qt || printing_ || width_inches < 0.1 || height_inches < 0.1) return false;
  // A paper that is a standard one within the rounding of the sizes given (whole 1/24 inches:
  // A4 comes as 8.25 x 11.71 inches) is given as that paper: a print dialog or a print server keeps
  // a standard paper it knows, where it replaces a custom size with its own default (Letter).
  const QSizeF asked(width_inches, height_inches);
  // The fuzzy match compares width with width and height with height, which is why the sizes have
  // to come in portrait.
  const QPageSize::PageSizeId id = QPageSize::id(asked, QPageSize::Inch, QPageSize::FuzzyMatch);
  const bool done = impl_->qt->setPageSize(id != QPageSize::Custom
                                               ? QPageSize(id)
                                               : QPageSize(asked, QPageSize::Inch, QString(), QPageSize::ExactMatch));
  // A new paper keeps the orientation chosen.
  set_orientation(orientation_);
  return done;
}

std::string Printer::output_file() const {
  if (!impl_->qt || impl_->qt->outputFormat() != QPrinter::PdfFormat) return {};
  return from_qstring(impl_->qt->outputFileName());
}

int Printer::paper_width() const {
  return impl_->qt ? impl_->qt->pageLayout().fullRectPixels(impl_->qt->resolution()).width() : 0;
}

int Printer::paper_height() const {
  return impl_->qt ? impl_->qt->pageLayout().fullRectPixels(impl_->qt->resolution()).height() : 0;
}

// Starts at 0,0 because the painter's origin is the corner of the printable area;
// physical_offset_x and physical_offset_y tell where that corner lies on the sheet.
Rect Printer::page_rect() const {
  if (!impl_->qt) return {};
  const QRect r = impl_->qt->pageLayout().paintRectPixels(impl_->qt->resolution());
  return Rect{0, 0, r.width(), r.height()};
}

}  // namespace zyl::platform
