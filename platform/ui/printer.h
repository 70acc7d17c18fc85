#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/geometry.h"

namespace zyl::platform {

class WinControl;

enum class PrinterOrientation { poPortrait, poLandscape };

// What the print dialog offers and what the user chose: the page range (1-based, inclusive) and
// the copies.
struct PrintDialogOptions {
  bool allow_range = false;  // the page-range choice is offered
  int min_page = 1, max_page = 1;
  bool range_chosen = false;  // the user chose a range (else all pages)
  int from_page = 1, to_page = 1;
  int copies = 1;
};

class Printer;

// The print dialog. The program's is Qt's print dialog on the printer; tests install their own,
// which answers as a user would.
class PrintDialogProvider {
 public:
  virtual ~PrintDialogProvider() = default;
  // False when the user cancelled.
  virtual bool execute(Printer& printer, PrintDialogOptions& options) = 0;
};

// The printer the program prints on: a document of pages drawn on the printer's canvas at the
// printer's resolution. A printer made with `to_pdf_file` writes a PDF file instead of printing,
// which is what tests (and "print to file") use.
class Printer {
 public:
  // The program's printer: the system's default printer; on a system without printers, a printer
  // of PDF files ("FILE:") whose file the print dialog asks for.
  static Printer& instance();
  // A printer that writes a PDF file at the given resolution; its name is "FILE:".
  static std::unique_ptr<Printer> to_pdf_file(const std::string& path, int dots_per_inch = 300);
  // The printer printing goes to: the one set by `set_current` (not owned), else `instance()`.
  // Machines without printers (and tests) set a PDF-file printer.
  static Printer& current();
  static void set_current(Printer* printer);
  // Whether there is a printer to print on: a current one set, any the system lists, or else the
  // PDF-file printer.
  static bool installed();
  // The print dialog on the current printer (the installed provider's, else Qt's); false when
  // cancelled. The chosen copies are set on the printer.
  static bool execute_dialog(PrintDialogOptions& options);
  static void set_dialog_provider(PrintDialogProvider* provider);
  static std::vector<std::string> printer_names();

  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;
  ~Printer();

  const std::string& printer_name() const { return name_; }
  // The file a printer of PDF files writes; empty for a printer that prints on paper.
  std::string output_file() const;
  bool set_printer_name(const std::string& name);
  PrinterOrientation orientation() const { return orientation_; }
  void set_orientation(PrinterOrientation o);
  int copies() const { return copies_; }
  void set_copies(int n);
  // How many times a document is to be painted for the copies asked: once where the printer makes
  // the copies itself (a print server), every copy where it cannot (a PDF file).
  int copies_to_paint() const;
  const std::string& title() const { return title_; }
  void set_title(const std::string& t) { title_ = t; }

  bool begin_doc();
  void new_page();
  // Finishes the document (the PDF file is complete after this).
  void end_doc();
  // Drops the document.
  void abort();
  bool printing() const { return printing_; }
  bool aborted() const { return aborted_; }
  int page_number() const { return page_; }

  // A document of one page holding the control as it shows now (a form window with everything on
  // it), at its screen size in inches, shrunk to fit the printable page when larger, from the page's
  // top left. False when the control has no window, a document is already open or none can start.
  bool print_control(WinControl& c);

  // Valid between `begin_doc` and `end_doc`.
  Canvas& canvas();
  int pixels_per_inch_x() const;
  int pixels_per_inch_y() const;
  // The printable page in device pixels, and the paper around it.
  Rect page_rect() const;
  // Where the printable page starts on the paper, in device pixels.
  int physical_offset_x() const;
  int physical_offset_y() const;
  // The paper in inches, given portrait (the orientation turns it); not while printing. A size of
  // nothing, or below a tenth of an inch, is refused (false).
  bool set_paper_size(double width_inches, double height_inches);
  int page_width() const { return page_rect().width(); }
  int page_height() const { return page_rect().height(); }
  // The whole sheet in device pixels, its unprintable edges included.
  int paper_width() const;
  int paper_height() const;

 private:
  Printer();
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string name_;
  std::string title_;
  PrinterOrientation orientation_ = PrinterOrientation::poPortrait;
  int copies_ = 1;
  bool printing_ = false;
  bool aborted_ = false;
  int page_ = 0;
};

}  // namespace zyl::platform
