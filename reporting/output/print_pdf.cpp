/*
 * Produces PDF files in two independent ways. TPrintPDF takes drawing calls in points, scales them
 * to pixels and passes them to a platform document that exists only between BeginDoc and EndDoc or
 * Abort. Save_Pages_As_PDF writes the PDF syntax itself: it has a callback draw each page into a
 * bitmap, stores that as a JPEG and lets T_PDF_Objects track byte offsets for the closing
 * cross-reference table. Save_Images_As_PDF feeds ready pictures into the same path.
 */
#include "reporting/output/print_pdf.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <stdexcept>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <system_error>

#include "controls/abs_control.h"
#include "foundation/numbers.h"
#include "platform/ui/font.h"
#include "platform/ui/graphics.h"
#include "platform/ui/pdf_document.h"

namespace zyl {
namespace {

// The product name written into the document information.
constexpr std::string_view Product_Name = "zylgl General Ledger";

std::string Obj_Head(int n) {
  return std::to_string(n) + " 0 obj";
}

// Bytes 0x80..0x9F of Windows-1252 and the characters they stand for (0 where undefined).
constexpr char32_t Win1252_High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                       0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Fourteen digits from year to second in local time, without a zone offset, to follow the "D:"
// prefix of a PDF date.
std::string Local_Time_Stamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &local);
  return text;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Texts

void Pdf_Line(std::string& out, std::string_view text) {
  out += text;
  out += "\r\n";
}

// Decodes one UTF-8 sequence at a time and writes exactly one byte for it. The euro sign, bytes E2
// 82 AC, has lead bits 2 and two continuation bytes, giving 20AC; that is entry 0 of Win1252_High,
// so byte 80 (hex) comes out. Characters with no place in the code page become the fallback.
std::string Utf8_To_Win1252(std::string_view utf8, char fallback) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    char32_t cp = 0;
    int extra = 0;
    if (lead < 0x80) {
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      cp = lead & 0x1F;
      extra = 1;
    } else if ((lead & 0xF0) == 0xE0) {
      cp = lead & 0x0F;
      extra = 2;
    } else if ((lead & 0xF8) == 0xF0) {
      cp = lead & 0x07;
      extra = 3;
    } else {
      out += fallback;  // a stray continuation byte or an invalid lead
      ++i;
      continue;
    }
    // A sequence cut off by the end of the text is invalid, and this test keeps the loop below
    // from reading past it.
    bool valid = i + static_cast<std::size_t>(extra) < utf8.size();
    for (int k = 1; valid && k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
      if ((c & 0xC0) != 0x80)
        valid = false;
      else
        cp = (cp << 6) | (c & 0x3F);
    }
    if (!valid) {
      out += fallback;
      // Only the lead byte is skipped, so the bytes after it are decoded afresh: E2 41 42 gives
      // the fallback, then "A" and "B".
      ++i;
      continue;
    }
    i += static_cast<std::size_t>(extra) + 1;
    // These ranges have the same codes in Windows-1252. Code points 80 to 9F (hex) do not, and
    // since the table holds none of them they end as the fallback.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
      out += static_cast<char>(cp);
      continue;
    }
    char mapped = fallback;
    for (int k = 0; k < 32; ++k) {
      if (Win1252_High[k] != 0 && Win1252_High[k] == cp) mapped = static_cast<char>(0x80 + k);
    }
    out += mapped;
  }
  return out;
}

std::string Pdf_String_Text(std::string_view utf8) {
  // Conversion comes first, so the escaping below works on single bytes: "a(b)" becomes "a\(b\)".
  // An unescaped bracket could end the PDF string early.
  const std::string bytes = Utf8_To_Win1252(utf8);
  std::string out;
  out.reserve(bytes.size() + 4);
  for (char c : bytes) {
    if (c == '(' || c == ')' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Objects and the cross-reference table

void T_PDF_Objects::Begin(std::string_view header) {
  Clear();
  Pdf_Line(F_File, header);
}

void T_PDF_Objects::Append_Object(std::string_view bytes) {
  // The offset is taken before the bytes are added and counts from the start of the whole file:
  // with 500 bytes taken and 40 waiting, the object starts at 540.
  F_Offsets.push_back(F_Taken + F_File.size());
  F_File += bytes;
}

std::string T_PDF_Objects::Take_Bytes() {
  // The count must grow before the buffer is emptied, or later offsets would be too small. The
  // caller has to write the pieces in the order taken.
  F_Taken += F_File.size();
  return std::exchange(F_File, std::string());
}

void T_PDF_Objects::Finish(int root_object, int info_object) {
  // Measured before the table is written, because startxref must give the position of the word
  // "xref" itself.
  const std::size_t xref = F_Taken + F_File.size();
  // One more than the objects, for the free entry 0 that heads the table.
  const int size = Object_Count() + 1;
  Pdf_Line(F_File, "xref");
  Pdf_Line(F_File, "0 " + std::to_string(size));
  Pdf_Line(F_File, "0000000000 65535 f");
  char entry[32];
  for (std::size_t offset : F_Offsets) {
    // PDF wants entries of exactly 20 bytes: 18 here and 2 for the line end. Entries carry no
    // object number, so objects must have been appended in the order 1, 2, 3.
    std::snprintf(entry, sizeof entry, "%010zu 00000 n", offset);
    Pdf_Line(F_File, entry);
  }
  Pdf_Line(F_File, "trailer");
  Pdf_Line(F_File, "<< /Size " + std::to_string(size));
  Pdf_Line(F_File, "/Root " + std::to_string(root_object) + " 0 R");
  Pdf_Line(F_File, "/Info " + std::to_string(info_object) + " 0 R");
  Pdf_Line(F_File, ">>");
  Pdf_Line(F_File, "startxref");
  Pdf_Line(F_File, std::to_string(xref));
  Pdf_Line(F_File, "%%EOF");
}

void T_PDF_Objects::Clear() {
  F_File.clear();
  F_Offsets.clear();
  // A leftover count would shift every offset of the next document.
  F_Taken = 0;
}

// ---------------------------------------------------------------------------------------------
// TPrintPDF

namespace {

// The platform document draws in screen pixels; the writer's own calls are in points.
constexpr double Pixels_Per_Point = 96.0 / 72.0;
double Px(int points) { return points * Pixels_Per_Point; }
int Px_Int(int points) { return static_cast<int>(std::lround(points * Pixels_Per_Point)); }

}  // namespace

TPrintPDF::TPrintPDF()
    : Author(Product_Name), Creator(Product_Name), Producer(Product_Name), F_Font(std::make_unique<platform::Font>()) {
  F_Font->set_name("Times New Roman");
  // Matches the 96 in Pixels_Per_Point, so that text and coordinates share one scale.
  F_Font->set_pixels_per_inch(96);
  F_Font->set_size(Font.Size);
}

TPrintPDF::~TPrintPDF() = default;

// FileName, TITLE, Creator and the page size must be set before this call. If the start fails, the
// document is dropped before the throw, so later drawing calls do nothing.
void TPrintPDF::BeginDoc() {
  F_Document = std::make_unique<platform::PdfDocument>();
  platform::PdfInfo info;
  info.title = TITLE;
  info.creator = Creator;
  std::string error;
  if (!F_Document->begin(FileName, PageWidth, PageHeight, info, error)) {
    F_Document.reset();
    throw std::system_error(EIO, std::generic_category(), "cannot write " + FileName + ": " + error);
  }
  F_Page_Number = 1;
}

void TPrintPDF::NewPage() {
  if (!F_Document) return;
  // The size is read again for each page, so a caller may change PageWidth and PageHeight between
  // pages.
  F_Document->new_page(PageWidth, PageHeight);
  ++F_Page_Number;
}

void TPrintPDF::EndDoc() {
  if (!F_Document) return;
  std::string error;
  const bool ok = F_Document->end(error);
  // Dropped before the result is tested, so even a failed end leaves no open document and a
  // following Abort has nothing to do.
  F_Document.reset();
  if (!ok) throw std::system_error(EIO, std::generic_category(), "cannot write " + FileName + ": " + error);
}

void TPrintPDF::Abort() {
  if (F_Document) F_Document->abort();
  F_Document.reset();
}

platform::Canvas& TPrintPDF::Canvas() {
  // Unlike the drawing calls, this cannot silently do nothing, as it has to return a reference.
  if (!F_Document) throw std::logic_error("TPrintPDF::Canvas outside a document");
  return F_Document->canvas();
}

// Keeps two fonts in step: Font gets the Times variant for the style whatever the name, and
// F_Font, which the text calls draw with, gets the name itself. An empty name keeps the previous
// family but still changes style and size.
void TPrintPDF::Set_Font(std::string_view name, T_Font_Styles style, int size) {
  const bool bold = style.contains(T_Font_Style::fsBold);
  const bool italic = style.contains(T_Font_Style::fsItalic);
  if (bold && italic)
    Font.Name = TPDFFontName::poTimesBoldItalic;
  else if (bold)
    Font.Name = TPDFFontName::poTimesBold;
  else if (italic)
    Font.Name = TPDFFontName::poTimesItalic;
  else
    Font.Name = TPDFFontName::poTimesRoman;
  Font.Size = size;
  if (!name.empty()) F_Font->set_name(std::string(name));
  int styles = 0;
  if (bold) styles |= static_cast<int>(platform::FontStyle::fsBold);
  if (italic) styles |= static_cast<int>(platform::FontStyle::fsItalic);
  F_Font->set_styles(styles);
  F_Font->set_size(size);
}

void TPrintPDF::TextOut(int x, int y, std::string_view text) {
  // The y is the baseline of the text, not its top edge.
  if (F_Document) F_Document->text_at_baseline(Px(x), Px(y), std::string(text), *F_Font);
}

void TPrintPDF::TextOut_Clipped(int x, int y, std::string_view text, int left, int top, int right, int bottom) {
  if (F_Document)
    F_Document->text_at_baseline(Px(x), Px(y), std::string(text), *F_Font,
                                 platform::Rect{Px_Int(left), Px_Int(top), Px_Int(right), Px_Int(bottom)});
}

void TPrintPDF::MemoOut(int x, int y, const std::vector<std::string>& lines) {
  double baseline = Px(y);
  for (const std::string& line : lines) {
    if (F_Document) F_Document->text_at_baseline(Px(x), baseline, line, *F_Font);
    // Lines are a fixed 12.5 points apart (16.67 pixels) whatever the font size. Adding in
    // floating point avoids rounding drift over a long memo.
    baseline += 12.5 * Pixels_Per_Point;
  }
}

void TPrintPDF::DrawLine(int x1, int y1, int x2, int y2) {
  if (F_Document) F_Document->line(Px(x1), Px(y1), Px(x2), Px(y2), Px(LineWidth));
}

void TPrintPDF::DrawRectangle(int x1, int y1, int x2, int y2) {
  DrawLine(x1, y1, x1, y2);
  DrawLine(x1, y2, x2, y2);
  DrawLine(x2, y2, x2, y1);
  DrawLine(x2, y1, x1, y1);
}

void TPrintPDF::DrawBitmap(int x, int y, const platform::Bitmap& bitmap) {
  // The bitmap's pixels are screen pixels: drawn one to one on the page's canvas.
  if (F_Document)
    F_Document->picture({Px_Int(x), Px_Int(y), Px_Int(x) + bitmap.width(), Px_Int(y) + bitmap.height()}, bitmap);
}

// ---------------------------------------------------------------------------------------------
// Page pictures

std::string Save_Images_As_PDF(int width, int height, const std::vector<const platform::Graphic*>& pictures,
                               std::string& out_file_name, const std::string& file_name) {
  // With a positive width and height every picture is stretched to that size; otherwise each page
  // takes its picture's own size. A null picture leaves the bitmap empty, which Save_Pages_As_PDF
  // turns into a page of one pixel.
  return Save_Pages_As_PDF(
      static_cast<int>(pictures.size()),
      [&](int k, platform::Bitmap& bitmap) {
        const platform::Graphic* picture = pictures[static_cast<std::size_t>(k)];
        if (width > 0 && height > 0 && picture) {
          bitmap.set_size(width, height);
          bitmap.fill(platform::clWhite);
          bitmap.canvas().stretch_draw({0, 0, width, height}, *picture);
        } else if (picture) {
          bitmap.assign(*picture);
        }
      },
      out_file_name, file_name);
}

std::string Save_Pages_As_PDF(int n, const std::function<void(int page, platform::Bitmap& picture)>& draw,
                              std::string& out_file_name, const std::string& file_name) {
  out_file_name = file_name;
  // Every picture covers its whole page, whose size is the picture's: pictures are drawn in screen
  // pixels, so a page is as large in points as the picture is on the screen.
  const double points_x = 72.0 / std::max(1, Screen_PPI_X()), points_y = 72.0 / std::max(1, Screen_PPI_Y());
  // Page sizes are written with two decimals: 794 pixels at 96 per inch are 595.5 points.
  const auto points = [](double v) { return Num2Fixed_Text(2, static_cast<long double>(v)); };
  // Objects: 1 information, 2 catalogue, 3 page tree, then per page its page, content and picture.
  // Each page's objects go to the file as soon as they are made: a long report's JPEG pages would
  // not fit in memory together.
  std::ofstream out(file_name, std::ios::binary | std::ios::trunc);
  // A stream failure need not set errno, so EIO stands in when it is 0.
  const auto failed = [&file_name] {
    return std::system_error(errno ? errno : EIO, std::generic_category(), "cannot write " + file_name);
  };
  if (!out) throw failed();
  T_PDF_Objects objects;
  objects.Begin("%PDF-1.4");
  const auto flush = [&] {
    const std::string bytes = objects.Take_Bytes();
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw failed();
  };
  // Wraps a body as a numbered object. Calls must follow the numbering without gaps, since the
  // cross-reference table goes by position.
  auto object = [&objects](int number, const std::string& body) {
    std::string obj;
    Pdf_Line(obj, Obj_Head(number));
    obj += body;
    Pdf_Line(obj, "endobj");
    objects.Append_Object(obj);
  };
  object(1, "<< /Producer (" + Pdf_String_Text(Product_Name) + ") /CreationDate (D:" + Local_Time_Stamp() +
                ") >>\r\n");
  object(2, "<< /Type /Catalog /Pages 3 0 R >>\r\n");
  std::string kids;
  // Page numbers follow from the layout, so the tree can be written before any page is drawn:
  // three pages are objects 4, 7 and 10.
  for (int k = 0; k < n; ++k) kids += std::to_string(4 + 3 * k) + " 0 R ";
  object(3, "<< /Type /Pages /Kids [ " + kids + "] /Count " + std::to_string(n) + " >>\r\n");
  for (int k = 0; k < n; ++k) {
    const int page = 4 + 3 * k;
    platform::Bitmap bitmap;
    draw(k, bitmap);
    // Gives the JPEG and the page box a size above zero when the callback drew nothing.
    if (bitmap.empty()) bitmap.set_size(1, 1);
    const platform::Bytes jpeg = bitmap.save_to_bytes("JPG", 100);
    const std::string page_w = points(bitmap.width() * points_x), page_h = points(bitmap.height() * points_y);
    object(page, "<< /Type /Page /Parent 3 0 R /MediaBox [ 0 0 " + page_w + " " + page_h + " ] /Contents " +
                     std::to_string(page + 1) +
                     " 0 R /Resources << /ProcSet [ /PDF /ImageC ] /XObject << /Im1 " + std::to_string(page + 2) +
                     " 0 R >> >> >>\r\n");
    // An image fills a square of one unit, so the matrix scales it to the page's width and height.
    const std::string content =
        "q " + page_w + " 0 0 " + page_h + " 0 0 cm /Im1 Do Q\r\n";
    object(page + 1, "<< /Length " + std::to_string(content.size()) + " >>\r\nstream\r\n" + content + "endstream\r\n");
    std::string image = "<< /Type /XObject /Subtype /Image /Width " + std::to_string(bitmap.width()) +
                        " /Height " + std::to_string(bitmap.height()) +
                        " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /DCTDecode /Length " +
                        std::to_string(jpeg.size()) + " >>\r\nstream\r\n";
    // Appended with an explicit length, as JPEG data contains zero bytes. The stated /Length
    // covers this data only, not the line end before "endstream".
    image.append(reinterpret_cast<const char*>(jpeg.data()), jpeg.size());
    image += "\r\nendstream\r\n";
    object(page + 2, image);
    flush();
  }
  // Object 2 is the catalogue and object 1 the information, in that argument order.
  objects.Finish(2, 1);
  flush();
  // Closing writes out what the stream still buffers, so the last check has to come after it.
  out.close();
  if (!out) throw failed();
  return file_name;
}

}  // namespace zyl
