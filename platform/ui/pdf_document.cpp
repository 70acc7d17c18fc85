/*
 * Writes a PDF through a chain of Qt objects: a canvas wraps the painter, the painter draws on the
 * writer, and the writer fills the file. `begin` builds the chain from the file up; `end` and
 * `abort` take it down from the canvas. An active painter is the one sign that a document is open.
 * Page sizes come in points, while drawing is in pixels at ppi_.
 */
#include "platform/ui/pdf_document.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "platform/ui/application.h"
#include "platform/ui/graphics.h"
#include "platform/ui/qt_bridge.h"

namespace zyl::platform {

// The order of members matters: they are destroyed from the last up, so the canvas and painter go
// before the writer, and the writer before its file.
struct PdfDocument::Impl {
  QFile file;
  std::unique_ptr<QPdfWriter> writer;
  QPainter painter;
  std::unique_ptr<Canvas> canvas;
  QSizeF page_points;
};

namespace {

// ExactMatch keeps Qt from swapping the size for a standard one that is merely close.
QPageLayout Layout_Of(QSizeF points) {
  // A page wider than high is still given as its own width and height: the orientation stays
  // portrait so that nothing turns it.
  return QPageLayout(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch), QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

Size Pixels_Of(QSizeF points, int ppi) {
  // The cast truncates, so 0.5 is added to round: 595 by 842 points at 96 per inch become 793 by
  // 1123 pixels.
  return Size{static_cast<int>(points.width() * ppi / 72.0 + 0.5), static_cast<int>(points.height() * ppi / 72.0 + 0.5)};
}

}  // namespace

PdfDocument::PdfDocument() : impl_(std::make_unique<Impl>()) { Application::instance(); }

PdfDocument::~PdfDocument() {
  // Only an unfinished document is dropped; the check keeps a file that `end` completed from being
  // removed.
  if (active()) abort();
}

bool PdfDocument::active() const { return impl_->painter.isActive(); }

bool PdfDocument::begin(const std::string& path, double width_points, double height_points, const PdfInfo& info,
                        std::string& error, int pixels_per_inch) {
  if (active()) {
    error = "a document is already open";
    return false;
  }
  if (width_points <= 0 || height_points <= 0) {
    error = "no page size";
    return false;
  }
  ppi_ = pixels_per_inch;
  impl_->file.setFileName(to_qstring(path));
  // From here on an earlier file of that name is emptied; the refusals above leave it untouched.
  if (!impl_->file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    error = from_qstring(impl_->file.errorString());
    return false;
  }
  impl_->writer = std::make_unique<QPdfWriter>(&impl_->file);
  QPdfWriter& w = *impl_->writer;
  w.setResolution(ppi_);
  w.setTitle(to_qstring(info.title));
  w.setCreator(to_qstring(info.creator));
  impl_->page_points = QSizeF(width_points, height_points);
  w.setPageLayout(Layout_Of(impl_->page_points));
  if (!impl_->painter.begin(&w)) {
    error = "the PDF writer could not start";
    impl_->writer.reset();
    impl_->file.close();
    impl_->file.remove();
    return false;
  }
  impl_->canvas = Canvas::over_painter(&impl_->painter, ppi_, Pixels_Of(impl_->page_points, ppi_));
  return true;
}

void PdfDocument::new_page(double width_points, double height_points) {
  if (!active()) return;
  if (width_points > 0 && height_points > 0 && QSizeF(width_points, height_points) != impl_->page_points) {
    impl_->page_points = QSizeF(width_points, height_points);
    // The layout must be set before newPage, since it applies to the page that starts next. The
    // canvas is made anew for the new size, so a reference taken from `canvas()` earlier must be
    // fetched again.
    impl_->writer->setPageLayout(Layout_Of(impl_->page_points));
    impl_->canvas = Canvas::over_painter(&impl_->painter, ppi_, Pixels_Of(impl_->page_points, ppi_));
  }
  impl_->writer->newPage();
}

bool PdfDocument::end(std::string& error) {
  if (!active()) {
    error = "no document is open";
    return false;
  }
  impl_->canvas.reset();
  // Ending the painter completes the PDF, so it needs the writer and the open file still in place.
  impl_->painter.end();
  impl_->writer.reset();
  const bool ok = impl_->file.error() == QFileDevice::NoError;
  if (!ok) error = from_qstring(impl_->file.errorString());
  impl_->file.close();
  // Checked again because closing writes out what is still buffered and can fail itself.
  if (!ok || impl_->file.error() != QFileDevice::NoError) {
    if (ok) error = from_qstring(impl_->file.errorString());
    impl_->file.remove();
    return false;
  }
  return true;
}

void PdfDocument::abort() {
  impl_->canvas.reset();
  if (impl_->painter.isActive()) impl_->painter.end();
  impl_->writer.reset();
  if (impl_->file.isOpen()) impl_->file.close();
  impl_->file.remove();
}

Canvas& PdfDocument::canvas() { return *impl_->canvas; }

void PdfDocument::text_at_baseline(double x, double y, const std::string& text, const Font& font, const Rect& clip) {
  if (!active() || text.empty()) return;
  QPainter& p = impl_->painter;
  // The painter is shared with the canvas, so font, pen and clip are put back afterwards.
  p.save();
  if (!clip.empty()) p.setClipRect(to_qrect(clip));
  p.setFont(to_qfont(font, ppi_));
  p.setPen(to_qcolor(font.color()));
  p.drawText(QPointF(x, y), to_qstring(text));
  p.restore();
}

void PdfDocument::line(double x1, double y1, double x2, double y2, double width) {
  if (!active()) return;
  QPainter& p = impl_->painter;
  p.save();
  // Qt's default pen has square caps: a line from x 10 to 20 of width 2 covers 9 to 21.
  p.setPen(QPen(Qt::black, width));
  p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
  p.restore();
}

void PdfDocument::picture(const Rect& r, const Bitmap& bitmap) {
  if (!active() || r.empty()) return;
  impl_->canvas->stretch_draw(r, bitmap);
}

}  // namespace zyl::platform
