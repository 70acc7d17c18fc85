#pragma once

// The system's own PDF writers, built on one small object/cross-reference writer:
//  - `TPrintPDF`, the text writer of Latin reports: the standard Type 1 fonts, text runs, lines and
//    RGB pictures, one content stream per page, the whole file assembled in memory and written at
//    `EndDoc`. Its byte layout is fixed (objects in a set order, every line ended by CR LF), so
//    that files compare byte for byte apart from the creation date.
//  - `Save_Images_As_PDF`, one JPEG picture per A4 page: Arabic reports, printed forms and
//    pre-printed layouts, whose text the text writer cannot shape.
//
// Texts go into the file as Windows-1252 (the fonts' WinAnsiEncoding); a character that encoding
// lacks is written as "?".

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"

namespace zyl {

namespace platform {
class Bitmap;
class Graphic;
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
  int PageWidth = 612;
  int PageHeight = 792;
  int LineWidth = 1;
  TPDFFont Font;
  bool Compress = false;
  TPDFOrientation Orientation = TPDFOrientation::poPortrait;
  // Where pictures wait between DrawBitmap and EndDoc: the session's temporary folder when a
  // session is named, else a folder of this writer's own under the system's temporary folder.
  std::string session_id;

  int PageNumber() const { return F_Page_Number; }

  void BeginDoc();
  void NewPage();
  // Writes FileName; file errors throw std::system_error. The waiting pictures are deleted.
  void EndDoc();

  // The face name is not used: Times in the asked style.
  void Set_Font(std::string_view name, T_Font_Styles style, int size);
  void TextOut(int x, int y, std::string_view text);
  // The same drawn inside the rectangle only: what runs past its edges is cut off.
  void TextOut_Clipped(int x, int y, std::string_view text, int left, int top, int right, int bottom);
  void MemoOut(int x, int y, const std::vector<std::string>& lines);
  void DrawLine(int x1, int y1, int x2, int y2);
  void DrawRectangle(int x1, int y1, int x2, int y2);
  // Drawn at its size in points from the canvas's 96 pixels per inch, its shape kept.
  void DrawBitmap(int x, int y, const platform::Bitmap& bitmap);

  // The creation date written into the information object ("YYYYMMDDHHmmSS"); BeginDoc takes the
  // local time unless it was set.
  std::string Creation_Date;

 private:
  void Close_Page();
  std::string Picture_File(int m);

  T_PDF_Objects F_Objects;
  std::string F_Content;  // the current page's content lines
  int F_Page_Number = 0;
  int F_Picture_Count = 0;
  std::vector<std::string> F_Picture_Files;
  std::string F_Own_Temp_Folder;
  bool F_Date_Given = false;
};

// One page per picture, the picture as JPEG over the whole A4 page. With width and height above
// 0 every picture is first stretched onto a bitmap of that size. The out argument receives the
// file name, which is also returned. File errors throw std::system_error.
std::string Save_Images_As_PDF(int width, int height, const std::vector<const platform::Graphic*>& pictures,
                               std::string& out_file_name, const std::string& file_name);
// The same with each page's picture drawn when its turn comes (`draw` paints page k on an empty
// bitmap), so that a long report never holds more than one page picture.
std::string Save_Pages_As_PDF(int count, const std::function<void(int page, platform::Bitmap& picture)>& draw,
                              std::string& out_file_name, const std::string& file_name);

}  // namespace zyl
