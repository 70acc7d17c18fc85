#include "reporting/output/print_pdf.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>
#include <unistd.h>

#include "foundation/basic_session.h"
#include "platform/ui/graphics.h"

namespace zyl {
namespace {

// The product name written into the document information.
constexpr std::string_view Product_Name = "zylgl General Ledger";

const char* const Font_Names[] = {"Helvetica",    "Helvetica-Bold",        "Helvetica-Oblique",
                                  "Helvetica-BoldOblique", "Courier",      "Courier-Bold",
                                  "Courier-Oblique",       "Courier-BoldOblique", "Times-Roman",
                                  "Times-Bold",            "Times-Italic", "Times-BoldItalic",
                                  "Symbol",                "ZapfDingbats"};
constexpr int Font_Count = 14;

std::string Obj_Head(int n) {
  return std::to_string(n) + " 0 obj";
}

// Bytes 0x80..0x9F of Windows-1252 and the characters they stand for (0 where undefined).
constexpr char32_t Win1252_High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                       0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void Write_File(const std::string& file_name, const std::string& bytes) {
  std::ofstream out(file_name, std::ios::binary | std::ios::trunc);
  if (!out) throw std::system_error(errno ? errno : EIO, std::generic_category(), "cannot write " + file_name);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw std::system_error(errno ? errno : EIO, std::generic_category(), "cannot write " + file_name);
}

std::string Read_File(const std::string& file_name) {
  std::ifstream in(file_name, std::ios::binary);
  if (!in) throw std::system_error(errno ? errno : EIO, std::generic_category(), "cannot read " + file_name);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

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
      ++i;
      continue;
    }
    i += static_cast<std::size_t>(extra) + 1;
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
  F_Offsets.push_back(F_Taken + F_File.size());
  F_File += bytes;
}

std::string T_PDF_Objects::Take_Bytes() {
  F_Taken += F_File.size();
  return std::exchange(F_File, std::string());
}

void T_PDF_Objects::Finish(int root_object, int info_object) {
  const std::size_t xref = F_Taken + F_File.size();
  const int size = Object_Count() + 1;
  Pdf_Line(F_File, "xref");
  Pdf_Line(F_File, "0 " + std::to_string(size));
  Pdf_Line(F_File, "0000000000 65535 f");
  char entry[32];
  for (std::size_t offset : F_Offsets) {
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
  F_Taken = 0;
}

// ---------------------------------------------------------------------------------------------
// TPrintPDF

TPrintPDF::TPrintPDF() : Author(Product_Name), Creator(Product_Name), Producer(Product_Name) {}

TPrintPDF::~TPrintPDF() {
  std::error_code ignored;
  for (const std::string& file : F_Picture_Files) std::filesystem::remove(file, ignored);
  if (!F_Own_Temp_Folder.empty()) std::filesystem::remove_all(F_Own_Temp_Folder, ignored);
}

void TPrintPDF::BeginDoc() {
  F_Page_Number = 1;
  F_Picture_Count = 0;
  F_Content.clear();
  F_Picture_Files.clear();
  F_Objects.Begin("%PDF-1.4");
  std::string info;
  Pdf_Line(info, Obj_Head(1));
  Pdf_Line(info, "<<");
  Pdf_Line(info, "/Producer (" + Pdf_String_Text(Producer) + ")");
  Pdf_Line(info, "/Author (" + Pdf_String_Text(Author) + ")");
  Pdf_Line(info, "/CreationDate (D:" + (Creation_Date.empty() ? Local_Time_Stamp() : Creation_Date) + ")");
  Pdf_Line(info, "/Creator (" + Pdf_String_Text(Creator) + ")");
  Pdf_Line(info, "/Keywords (" + Pdf_String_Text(Keywords) + ")");
  Pdf_Line(info, "/Subject (" + Pdf_String_Text(Subject) + ")");
  Pdf_Line(info, "/Title (" + Pdf_String_Text(TITLE) + ")");
  Pdf_Line(info, "/ModDate ()");
  Pdf_Line(info, ">>");
  Pdf_Line(info, "endobj");
  F_Objects.Append_Object(info);
}

void TPrintPDF::Close_Page() {
  const int content = 2 * F_Page_Number;
  std::string obj;
  obj.reserve(F_Content.size() + 64);
  Pdf_Line(obj, Obj_Head(content));
  Pdf_Line(obj, "<< /Length " + std::to_string(content + 1) + " 0 R");
  Pdf_Line(obj, " >>");
  Pdf_Line(obj, "stream");
  obj += F_Content;
  Pdf_Line(obj, "endstream");
  Pdf_Line(obj, "endobj");
  F_Objects.Append_Object(obj);
  std::string length;
  Pdf_Line(length, Obj_Head(content + 1));
  Pdf_Line(length, std::to_string(F_Content.size()));
  Pdf_Line(length, "endobj");
  F_Objects.Append_Object(length);
  F_Content.clear();
}

void TPrintPDF::NewPage() {
  Close_Page();
  ++F_Page_Number;
}

void TPrintPDF::EndDoc() {
  Close_Page();
  const int P = F_Page_Number;
  const int N = F_Picture_Count;
  auto object = [this](int n, std::initializer_list<std::string> lines) {
    std::string obj;
    Pdf_Line(obj, Obj_Head(n));
    for (const std::string& line : lines) Pdf_Line(obj, line);
    Pdf_Line(obj, "endobj");
    F_Objects.Append_Object(obj);
  };
  object(2 * P + 2, {"<< /Type /Outlines", "/Count 0", ">>"});
  for (int j = 1; j <= Font_Count; ++j) {
    object(2 * P + 2 + j, {"<< /Type /Font", "/Subtype /Type1", "/Name /F" + std::to_string(j),
                           std::string("/BaseFont /") + Font_Names[j - 1], "/Encoding /WinAnsiEncoding", ">>"});
  }
  const int tree = 2 * P + 17;
  const int resources = 2 * P + 18;
  {
    std::string obj;
    Pdf_Line(obj, Obj_Head(tree));
    Pdf_Line(obj, "<< /Type /Pages");
    Pdf_Line(obj, "/Kids [");
    for (int k = 1; k <= P; ++k) Pdf_Line(obj, std::to_string(resources + N + k) + " 0 R");
    Pdf_Line(obj, "]");
    Pdf_Line(obj, "/Count " + std::to_string(P));
    Pdf_Line(obj, ">>");
    Pdf_Line(obj, "endobj");
    F_Objects.Append_Object(obj);
  }
  {
    std::string obj;
    Pdf_Line(obj, Obj_Head(resources));
    Pdf_Line(obj, "<< /ProcSet [ /PDF /Text /ImageC]");
    Pdf_Line(obj, "/XObject << ");
    for (int m = 1; m <= N; ++m) Pdf_Line(obj, "/Im" + std::to_string(m) + " " + std::to_string(resources + m) + " 0 R");
    Pdf_Line(obj, ">>");
    Pdf_Line(obj, "/Font << ");
    for (int j = 1; j <= Font_Count; ++j)
      Pdf_Line(obj, "/F" + std::to_string(j) + " " + std::to_string(2 * P + 2 + j) + " 0 R ");
    Pdf_Line(obj, ">>");
    Pdf_Line(obj, ">>");
    Pdf_Line(obj, "endobj");
    F_Objects.Append_Object(obj);
  }
  for (int m = 1; m <= N; ++m) {
    // One picture in memory at a time: each waits in its file until here.
    std::string obj;
    Pdf_Line(obj, Obj_Head(resources + m));
    obj += Read_File(F_Picture_Files[static_cast<std::size_t>(m - 1)]);
    obj += "\r\n";
    Pdf_Line(obj, "endstream");
    Pdf_Line(obj, "endobj");
    F_Objects.Append_Object(obj);
  }
  for (int k = 1; k <= P; ++k) {
    object(resources + N + k,
           {"<< /Type /Page", "/Parent " + std::to_string(tree) + " 0 R",
            "/MediaBox [ 0 0 " + std::to_string(PageWidth) + " " + std::to_string(PageHeight) + "]",
            "/Contents " + std::to_string(2 * k) + " 0 R", "/Resources " + std::to_string(resources) + " 0 R", ">>"});
  }
  const int catalog = resources + N + P + 1;
  object(catalog, {"<< /Type /Catalog", "/Pages " + std::to_string(tree) + " 0 R",
                   "/Outlines " + std::to_string(2 * P + 2) + " 0 R", ">>"});
  F_Objects.Finish(catalog, 1);
  Write_File(FileName, F_Objects.Bytes());
  F_Objects.Clear();
  std::error_code ignored;
  for (const std::string& file : F_Picture_Files) std::filesystem::remove(file, ignored);
  F_Picture_Files.clear();
}

void TPrintPDF::Set_Font(std::string_view name, T_Font_Styles style, int size) {
  (void)name;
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
}

void TPrintPDF::TextOut(int x, int y, std::string_view text) {
  const int font_no = static_cast<int>(Font.Name) + 1;
  Pdf_Line(F_Content, "BT");
  Pdf_Line(F_Content, "/F" + std::to_string(font_no) + " " + std::to_string(Font.Size) + " Tf");
  Pdf_Line(F_Content, std::to_string(x) + " " + std::to_string(PageHeight - y) + " Td");
  Pdf_Line(F_Content, "(" + Pdf_String_Text(text) + ") Tj");
  Pdf_Line(F_Content, "ET");
}

void TPrintPDF::TextOut_Clipped(int x, int y, std::string_view text, int left, int top, int right, int bottom) {
  Pdf_Line(F_Content, "q");
  Pdf_Line(F_Content, std::to_string(left) + " " + std::to_string(PageHeight - bottom) + " " +
                          std::to_string(right - left) + " " + std::to_string(bottom - top) + " re W n");
  TextOut(x, y, text);
  Pdf_Line(F_Content, "Q");
}

void TPrintPDF::MemoOut(int x, int y, const std::vector<std::string>& lines) {
  const int font_no = static_cast<int>(Font.Name) + 1;
  Pdf_Line(F_Content, "BT");
  Pdf_Line(F_Content, "/F" + std::to_string(font_no) + " " + std::to_string(Font.Size) + " Tf");
  Pdf_Line(F_Content, std::to_string(x) + " " + std::to_string(PageHeight - y) + " Td");
  for (const std::string& line : lines) {
    Pdf_Line(F_Content, "(" + Pdf_String_Text(line) + ") Tj");
    Pdf_Line(F_Content, "0 -12.5 TD");
  }
  Pdf_Line(F_Content, "ET");
}

void TPrintPDF::DrawLine(int x1, int y1, int x2, int y2) {
  Pdf_Line(F_Content, std::to_string(x1) + " " + std::to_string(PageHeight - y1) + " m");
  Pdf_Line(F_Content, std::to_string(x2) + " " + std::to_string(PageHeight - y2) + " l");
  Pdf_Line(F_Content, std::to_string(LineWidth) + " w");
  Pdf_Line(F_Content, "S");
}

void TPrintPDF::DrawRectangle(int x1, int y1, int x2, int y2) {
  DrawLine(x1, y1, x1, y2);
  DrawLine(x1, y2, x2, y2);
  DrawLine(x2, y2, x2, y1);
  DrawLine(x2, y1, x1, y1);
}

std::string TPrintPDF::Picture_File(int m) {
  const std::string suffix = "_Im" + std::to_string(m) + ".tmp";
  if (!session_id.empty()) {
    const std::string name = get_session_temp_file_name(session_id, suffix);
    std::filesystem::create_directories(std::filesystem::path(name).parent_path());
    return name;
  }
  if (F_Own_Temp_Folder.empty()) {
    static int serial = 0;
    const auto folder = std::filesystem::temp_directory_path() /
                        ("zylgl-pdf-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    std::filesystem::create_directories(folder);
    F_Own_Temp_Folder = folder.string();
  }
  return F_Own_Temp_Folder + "/Im" + std::to_string(m) + ".tmp";
}

void TPrintPDF::DrawBitmap(int x, int y, const platform::Bitmap& bitmap) {
  const int m = ++F_Picture_Count;
  // One scale for both sides, so the picture keeps its shape: the canvas's 8 inches of screen
  // pixels across the page's width.
  const double factor = static_cast<double>(PageWidth) / (96.0 * 8.0);
  const int w = static_cast<int>(bitmap.width() * factor);
  const int h = static_cast<int>(bitmap.height() * factor);
  Pdf_Line(F_Content, "q");
  Pdf_Line(F_Content, std::to_string(w) + " 0 0 " + std::to_string(h) + " " + std::to_string(x) + " " +
                          std::to_string(PageHeight - y - h) + " cm");
  Pdf_Line(F_Content, "/Im" + std::to_string(m) + " Do");
  Pdf_Line(F_Content, "Q");

  const platform::Bytes pixels = bitmap.rgb24();
  std::string body;
  Pdf_Line(body, "<< /Type /XObject");
  Pdf_Line(body, "/Subtype /Image");
  Pdf_Line(body, "/Width " + std::to_string(bitmap.width()));
  Pdf_Line(body, "/Height " + std::to_string(bitmap.height()));
  Pdf_Line(body, "/ColorSpace /DeviceRGB");
  Pdf_Line(body, "/BitsPerComponent 8");
  Pdf_Line(body, "/Length " + std::to_string(pixels.size()));
  Pdf_Line(body, "/Name /Im" + std::to_string(m));
  Pdf_Line(body, ">>");
  Pdf_Line(body, "stream");
  body.append(reinterpret_cast<const char*>(pixels.data()), pixels.size());
  const std::string file = Picture_File(m);
  Write_File(file, body);
  F_Picture_Files.push_back(file);
}

// ---------------------------------------------------------------------------------------------
// Page pictures

std::string Save_Images_As_PDF(int width, int height, const std::vector<const platform::Graphic*>& pictures,
                               std::string& out_file_name, const std::string& file_name) {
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
  // A4 in points; every picture covers its whole page.
  constexpr int Page_W = 595, Page_H = 842;
  // Objects: 1 information, 2 catalogue, 3 page tree, then per page its page, content and picture.
  // Each page's objects go to the file as soon as they are made: a long report's JPEG pages would
  // not fit in memory together.
  std::ofstream out(file_name, std::ios::binary | std::ios::trunc);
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
  for (int k = 0; k < n; ++k) kids += std::to_string(4 + 3 * k) + " 0 R ";
  object(3, "<< /Type /Pages /Kids [ " + kids + "] /Count " + std::to_string(n) + " >>\r\n");
  for (int k = 0; k < n; ++k) {
    const int page = 4 + 3 * k;
    platform::Bitmap bitmap;
    draw(k, bitmap);
    if (bitmap.empty()) bitmap.set_size(1, 1);
    const platform::Bytes jpeg = bitmap.save_to_bytes("JPG", 100);
    object(page, "<< /Type /Page /Parent 3 0 R /MediaBox [ 0 0 " + std::to_string(Page_W) + " " +
                     std::to_string(Page_H) + " ] /Contents " + std::to_string(page + 1) +
                     " 0 R /Resources << /ProcSet [ /PDF /ImageC ] /XObject << /Im1 " + std::to_string(page + 2) +
                     " 0 R >> >> >>\r\n");
    const std::string content =
        "q " + std::to_string(Page_W) + " 0 0 " + std::to_string(Page_H) + " 0 0 cm /Im1 Do Q\r\n";
    object(page + 1, "<< /Length " + std::to_string(content.size()) + " >>\r\nstream\r\n" + content + "endstream\r\n");
    std::string image = "<< /Type /XObject /Subtype /Image /Width " + std::to_string(bitmap.width()) +
                        " /Height " + std::to_string(bitmap.height()) +
                        " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /DCTDecode /Length " +
                        std::to_string(jpeg.size()) + " >>\r\nstream\r\n";
    image.append(reinterpret_cast<const char*>(jpeg.data()), jpeg.size());
    image += "\r\nendstream\r\n";
    object(page + 2, image);
    flush();
  }
  objects.Finish(2, 1);
  flush();
  out.close();
  if (!out) throw failed();
  return file_name;
}

}  // namespace zyl
