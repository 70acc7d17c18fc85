#pragma once

// The system's PDF writers:
//  - `TPrintPDF`, the text writer of every report, in either language (print_pdf.h's platform
//    document: Unicode text, embedded fonts, the report's own page size);
//  - `Save_Images_As_PDF`, one JPEG picture per page of the picture's size, for output that is a picture (printed
//    forms), on a small object/cross-reference writer of its own.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"

namespace zyl {

namespace platform {
class Bitmap;
class Canvas;
class Font;
class Graphic;
class PdfDocument;
}  // namespace platform

enum class TPDFFontName {
  poHelvetica,
  poHelveticaBold,
  poHelveticaOblique,
  poHelveticaBoldOblique,
  poCourier,
  poCourierBold,
  poCourierOblique,
  poCourierBoldOblique,
  poTimesRoman,
  poTimesBold,
  poTimesItalic,
  poTimesBoldItalic,
  poSymbol,
  poZapfDingbats,
  poMSSansSerif
};

enum class TPDFOrientation { poPortrait, poLandscape };

struct TPDFFont {
  TPDFFontName Name = TPDFFontName::poTimesRoman;
  int Size = 12;
};

// Objects written one after the other into a file image in memory, with the start offset of each
// kept for the cross-reference table.
class T_PDF_Objects {
 public:
  // Starts a file with its header line.
  void Begin(std::string_view header);
  // Appends one whole object (its "n 0 obj" line to its "endobj" line) and records where it starts.
  void Append_Object(std::string_view bytes);
  int Object_Count() const { return static_cast<int>(F_Offsets.size()); }
  // The cross-reference table of every object so far, the trailer and "%%EOF".
  void Finish(int root_object, int info_object);
  // The bytes not taken yet (all of them unless Take_Bytes was called).
  const std::string& Bytes() const { return F_File; }
  // Hands over the bytes so far, to be written out; offsets go on counting from them.
  std::string Take_Bytes();
  std::string& Mutable_Bytes() { return F_File; }
  void Clear();

 private:
  std::string F_File;
  std::vector<std::size_t> F_Offsets;  // start of object i + 1
  std::size_t F_Taken = 0;             // bytes handed over by Take_Bytes
};

// Writes a line ended by CR LF into a byte string.
void Pdf_Line(std::string& out, std::string_view text);
// The text in Windows-1252 with "(", ")" and "\" escaped for a PDF string; characters outside the
// encoding become "?".
std::string Pdf_String_Text(std::string_view utf8);
std::string Utf8_To_Win1252(std::string_view utf8, char fallback = '?');

// The text writer of reports: Unicode text in the element's own face (embedded as a subset, Arabic
// shaped and laid out right to left), lines and pictures, through the platform's PDF document. Pages
// go to the file as they are finished. Coordinates are points from the page's top left; `Canvas()`
// draws on the current page in screen pixels (96 to the inch), which is how report pages paint
// themselves, so a page in the PDF is the page on the screen.
class TPrintPDF {
 public:
  TPrintPDF();
  ~TPrintPDF();
  TPrintPDF(const TPrintPDF&) = delete;
  TPrintPDF& operator=(const TPrintPDF&) = delete;

  std::string FileName;
  std::string TITLE;
  std::string Author;
  std::string Creator;
  std::string Keywords;
  std::string Subject;
  std::string Producer;
  // The page in points; a change takes effect with the next BeginDoc or NewPage.
  int PageWidth = 612;
  int PageHeight = 792;
  int LineWidth = 1;
  TPDFFont Font;
  bool Compress = true;
  TPDFOrientation Orientation = TPDFOrientation::poPortrait;

  int PageNumber() const { return F_Page_Number; }

  // Opens FileName; a file that cannot be written throws std::system_error.
  void BeginDoc();
  void NewPage();
  // Finishes the file; one not written whole throws std::system_error (and is removed).
  void EndDoc();
  // Drops the document and its file.
  void Abort();

  // The face asked for (the platform's substitutes stand in for faces it lacks), in the style.
  void Set_Font(std::string_view name, T_Font_Styles style, int size);
  // The text's baseline starts at (x, y).
  void TextOut(int x, int y, std::string_view text);
  // The same drawn inside the rectangle only: what runs past its edges is cut off.
  void TextOut_Clipped(int x, int y, std::string_view text, int left, int top, int right, int bottom);
  // Lines 12.5 points apart, the first one's baseline at (x, y).
  void MemoOut(int x, int y, const std::vector<std::string>& lines);
  void DrawLine(int x1, int y1, int x2, int y2);
  void DrawRectangle(int x1, int y1, int x2, int y2);
  // Drawn at its size in points from the canvas's 96 pixels per inch, its shape kept.
  void DrawBitmap(int x, int y, const platform::Bitmap& bitmap);
  // The current page in screen pixels; valid between BeginDoc and EndDoc.
  platform::Canvas& Canvas();

 private:
  std::unique_ptr<platform::PdfDocument> F_Document;
  std::unique_ptr<platform::Font> F_Font;
  int F_Page_Number = 0;
};

// One page per picture, the picture as JPEG over the whole page, the page the picture's own size
// at the screen's resolution (a sheet keeps its size and shape: a 50 mm square label is a 50 mm
// square page). With width and height above 0 every picture is first stretched onto a bitmap of
// that size. The out argument receives the
// file name, which is also returned. File errors throw std::system_error.
std::string Save_Images_As_PDF(int width, int height, const std::vector<const platform::Graphic*>& pictures,
                               std::string& out_file_name, const std::string& file_name);
// The same with each page's picture drawn when its turn comes (`draw` paints page k on an empty
// bitmap), so that a long report never holds more than one page picture.
std::string Save_Pages_As_PDF(int count, const std::function<void(int page, platform::Bitmap& picture)>& draw,
                              std::string& out_file_name, const std::string& file_name);

}  // namespace zyl
