#pragma once

#include <memory>
#include <string>

#include "platform/ui/canvas.h"
#include "platform/ui/font.h"

namespace zyl::platform {

class Bitmap;

// The document information written into a PDF file (Qt's writer here keeps a title and a creator).
struct PdfInfo {
  std::string title;
  std::string creator;
};

// A PDF file written as text through Qt's PDF writer: any Unicode text (Arabic shaped and laid out
// right to left), the fonts embedded as subsets, pages of a size given in points and no margins.
// Drawing goes through `canvas()`, whose unit is the pixel at `pixels_per_inch` (report pages are
// drawn in their own screen pixels, 96 to the inch); texts placed by their baseline and lines drawn
// as lines go through the calls below in the same unit. Pages are written to the file as they
// are finished, so a long document never sits in memory whole.
class PdfDocument {
 public:
  PdfDocument();
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // Opens the file for a first page of the given size; false (with `error` set) when the file cannot
  // be written or a document is already open.
  bool begin(const std::string& path, double width_points, double height_points, const PdfInfo& info,
             std::string& error, int pixels_per_inch = 96);
  // A further page, of the given size when both are above 0, else of the last page's size.
  void new_page(double width_points = 0, double height_points = 0);
  // Finishes the file; false (with `error` set) when it could not be written whole.
  bool end(std::string& error);
  // Drops the document: the file is removed.
  void abort();
  bool active() const;

  // Valid between `begin` and `end`.
  Canvas& canvas();
  int pixels_per_inch() const { return ppi_; }

  // A text whose baseline starts at (x, y), in the font; clipped to `clip` when it is not empty.
  void text_at_baseline(double x, double y, const std::string& text, const Font& font, const Rect& clip = {});
  void line(double x1, double y1, double x2, double y2, double width);
  // The picture over the rectangle.
  void picture(const Rect& r, const Bitmap& bitmap);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int ppi_ = 96;
};

}  // namespace zyl::platform
