/*
 * Turns a report's pages into bytes on disk and back, either as one binary record file or as a set
 * of PNG pictures. Save_Report runs every visible element through Write_Element into a Writer held
 * in memory, and Load_Report takes the same fields back through Reader and Read_Element. The two
 * sides share no description of the layout: the order of the calls is the format, so a field
 * changed in one must change in the other. Both loaders first release the report and clear its
 * pages, then add new elements and make the first page current.
 */
#include "reporting/output/report_file.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "controls/font_texts.h"
#include "foundation/enums.h"
#include "platform/ui/graphics.h"
#include "reporting/model/elements.h"
#include "reporting/model/report.h"
#include "reporting/output/report_config.h"

namespace zyl {

namespace {

// The array holds seven bytes, the last being the terminator; Save_Report appends six, and
// Load_Report reads sizeof kMark - 1 to match.
constexpr char kMark[] = "ZYLRPT";
// Load_Report refuses any other number. Records carry no field names or lengths, so a layout
// changed under the same number would be read into the wrong fields.
constexpr std::uint8_t kVersion = 1;
// Stands where an element's type byte would, so no element type may be written as this value.
constexpr std::uint8_t kEnd_Record = 0xFF;

// --- writing

class Writer {
 public:
  void u8(std::uint8_t v) { out_.push_back(static_cast<char>(v)); }
  // Lowest byte first whatever the machine's own order: 0x01020304 goes out as 04 03 02 01.
  void u32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) u8(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
  // The bit pattern is kept, so a double comes back exactly: 1.0 is 0x3FF0000000000000 and goes
  // out as six zero bytes, F0, 3F.
  void f64(double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i) u8(static_cast<std::uint8_t>(bits >> (8 * i)));
  }
  void text(const std::string& s) {
    i32(static_cast<std::int32_t>(s.size()));
    out_ += s;
  }
  std::string& bytes() { return out_; }

 private:
  std::string out_;
};

// Picks the elements whose value is saved as displayed text. Read_Element builds no number or date
// elements, so a raw figure would lose its formatting after loading.
bool Is_Formatted(const O_Element& e) {
  return dynamic_cast<const O_Num_Element*>(&e) || dynamic_cast<const O_Date_Element*>(&e);
}

// Writes a tag byte and then the value: 5 for a picture, 0 for text. Read_Value also accepts the
// tags 1 (a double) and 4 (text), which are not written here.
void Write_Value(Writer& w, const O_Element& e, const O_Value& value) {
  if (value.Data_Type() == T_Data_Type::IS_IMAGE) {
    const T_Stream* stream = const_cast<O_Value&>(value).Asstream();
    // A picture value without a stream becomes a picture of zero bytes, so the tag and count are
    // still there for the reader.
    const std::string bytes = stream ? stream->Bytes() : std::string();
    w.u8(5);
    w.u32(static_cast<std::uint32_t>(bytes.size()));
    w.bytes() += bytes;
    return;
  }
  w.u8(0);
  // Numbers and dates go as the text the element shows.
  w.text(Is_Formatted(e) ? e.Get_Value_Text() : value.AsText());
}

// Appends one record in the exact order Read_Element consumes it. One field more or less here
// shifts everything after it, in this record and in those that follow.
void Write_Element(Writer& w, const O_Element& e) {
  w.u8(static_cast<std::uint8_t>(e.Element_Type));
  w.i32(static_cast<std::int32_t>(e.Page_No()));
  const platform::Rect r = e.Ratio_Rect();
  w.i32(r.left);
  w.i32(r.top);
  w.i32(r.right);
  w.i32(r.bottom);
  w.i32(e.Cap_Width);
  w.u32(static_cast<std::uint32_t>(e.Color()));
  w.u8(e.Border);
  w.u8(static_cast<std::uint8_t>(e.Alignment()));
  // The characters '1' and '0', not the numbers: the reader compares with '1'.
  w.u8(e.Single_Value == LOGIC_TRUE ? '1' : '0');
  w.i32(e.Row_No());
  w.i32(e.Element_Width());
  // A byte of 1 announces that a group follows; the caption, the font and each of the two values
  // have one. The reader skips a group whose byte is 0.
  w.u8(1);
  w.text(e.Caption.AText());
  w.text(e.Caption.LText());
  w.u8(1);
  w.u32(static_cast<std::uint32_t>(e.Font.color()));
  w.i32(e.Font.height());
  w.text(e.Font.name());
  // Holds the place of the font pitch, which the reader takes and drops.
  w.u8(0);
  w.i32(e.Font.size());
  for (platform::FontStyle s : {platform::FontStyle::fsBold, platform::FontStyle::fsItalic,
                                platform::FontStyle::fsUnderline, platform::FontStyle::fsStrikeOut})
    w.u8(e.Font.style(s) ? 1 : 0);
  w.u8(1);
  Write_Value(w, e, e.Arabic_Value);
  w.u8(1);
  Write_Value(w, e, e.Latin_Value());
}

// --- reading: every count is checked against what remains

struct Bad_File : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Walks over the caller's string without copying it, so that string must outlive the Reader. Each
// read checks the remaining length before it touches a byte or moves on.
class Reader {
 public:
  explicit Reader(const std::string& bytes) : p_(bytes.data()), end_(bytes.data() + bytes.size()) {}
  std::size_t left() const { return static_cast<std::size_t>(end_ - p_); }
  // Compares against the bytes left instead of advancing the pointer first, so a count of
  // 4294967295 with ten bytes left throws before anything is allocated or read.
  void need(std::size_t n) const {
    if (left() < n) throw Bad_File("the file ends inside a record");
  }
  std::uint8_t u8() {
    need(1);
    return static_cast<std::uint8_t>(*p_++);
  }
  std::uint32_t u32() {
    need(4);
    std::uint32_t v = 0;
    // Where char is signed, a byte such as 0xFF would widen to 0xFFFFFFFF and overwrite the higher
    // bytes; the inner cast to an unsigned byte prevents that.
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(p_[i])) << (8 * i);
    p_ += 4;
    return v;
  }
  std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
  double f64() {
    need(8);
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(p_[i])) << (8 * i);
    p_ += 8;
    return std::bit_cast<double>(bits);
  }
  std::string bytes(std::size_t n) {
    need(n);
    std::string s(p_, n);
    p_ += n;
    return s;
  }
  std::string text() {
    const std::int32_t n = i32();
    // Tested while still signed: cast to size_t, -1 would become the largest possible length.
    if (n < 0) throw Bad_File("a negative text length");
    return bytes(static_cast<std::size_t>(n));
  }
  int coord() {
    const std::int32_t v = i32();
    // Beyond any page: a garbled record.
    if (v < -1000000 || v > 1000000) throw Bad_File("a position out of range");
    return v;
  }

 private:
  const char* p_;
  const char* end_;
};

void Read_Value(Reader& r, O_Value& value) {
  switch (r.u8()) {
    case 0:
      value.Data_Type(T_Data_Type::IS_TEXT);
      value.AsText(r.text());
      break;
    case 1:
      value.Data_Type(T_Data_Type::IS_NUMBER);
      value.AsNum(r.f64());
      break;
    case 4:
      value.Data_Type(T_Data_Type::IS_TEXT);
      value.AsText(r.text());
      break;
    case 5: {
      const std::uint32_t n = r.u32();
      T_Stream stream;
      stream.Set_Bytes(r.bytes(n));
      value.Data_Type(T_Data_Type::IS_IMAGE);
      value.Asstream(&stream);
      break;
    }
    default:
      break;
  }
}

std::unique_ptr<O_Element> Read_Element(Reader& r, std::uint8_t type) {
  const std::int32_t page = r.i32();
  if (page < 0 || page > 1000000) throw Bad_File("a page number out of range");
  const int left = r.coord(), top = r.coord(), right = r.coord(), bottom = r.coord();
  // With each coordinate held within a million either way, the differences stay within two million
  // and cannot overflow an int.
  int width = right - left, height = bottom - top;
  std::unique_ptr<O_Element> e;
  switch (type & 0x7F) {
    case 1: e = std::make_unique<O_Text_Element>(left, height, width, top); break;
    case 3: {
      if (height == 0) height = 1;
      if (width == 0) width = 1;
      // A line is drawn along one direction, so when both sides exceed 5 the shorter becomes 1:
      // 200 by 8 turns into 200 by 1, while 200 by 4 stays as it is. Equal sides lose their
      // height.
      if (width > 5 && height > 5) (width >= height ? height : width) = 1;
      e = std::make_unique<O_Line_Element>(T_Line_Direction::ldNone, height, width, top, left);
      break;
    }
    case 4: e = std::make_unique<O_Picture_Element>(left, height, width, top); break;
    case 0:
    case 2: e = std::make_unique<O_Element>(left, height, width, top); break;
    default: throw Bad_File("an unknown record type");
  }
  // Types 0 and 2 share the plain element class, so the type has to be set here to tell them
  // apart.
  e->Element_Type = static_cast<T_Element_Type>(type & 0x7F);
  e->Page_No(static_cast<std::uint32_t>(page));
  e->Cap_Width = r.i32();
  e->Color(static_cast<T_Color>(r.u32()));
  e->Border = r.u8();
  e->Alignment(r.u8());
  e->Single_Value = r.u8() == '1' ? LOGIC_TRUE : LOGIC_FALSE;
  e->Row_No(r.i32());
  (void)r.i32();  // the element width: the rectangle says it
  if (r.u8() != 0) {
    e->Caption.AText(r.text());
    e->Caption.LText(r.text());
  }
  if (r.u8() != 0) {
    e->Font.set_color(static_cast<platform::Color>(r.u32()));
    const std::int32_t height_px = r.i32();
    e->Font.set_name(r.text());
    (void)r.u8();  // pitch
    const std::int32_t size = r.i32();
    // A size or height outside these limits is passed over and the font keeps what it had; the
    // record itself is not refused.
    if (size > 0 && size < 1000) e->Font.set_size(size);
    if (height_px != 0 && height_px > -1000 && height_px < 1000) e->Font.set_height(height_px);
    int styles = 0;
    for (platform::FontStyle s : {platform::FontStyle::fsBold, platform::FontStyle::fsItalic,
                                  platform::FontStyle::fsUnderline, platform::FontStyle::fsStrikeOut})
      if (r.u8() != 0) styles |= static_cast<int>(s);
    e->Font.set_styles(styles);
  }
  if (r.u8() != 0) Read_Value(r, e->Arabic_Value);
  if (r.u8() != 0) {
    // A single-valued element keeps its Arabic value alone, but the second value is in the file
    // all the same and must be read to reach the next record.
    if (e->Single_Value == LOGIC_TRUE) {
      O_Value ignored(T_Data_Type::IS_TEXT);
      Read_Value(r, ignored);
    } else {
      Read_Value(r, e->Latin_Value());
    }
  }
  return e;
}

// Admits neither dots nor path separators, so a stem cannot lead out of the folder it is joined
// to. An empty stem is refused too.
bool Valid_Stem(const std::string& stem) {
  return !stem.empty() && std::all_of(stem.begin(), stem.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

}  // namespace

// Builds the whole file in memory and opens the target only afterwards, so an exception while the
// elements are written leaves an existing file untouched. An empty name does nothing.
void Save_Report(const O_CustomReport& report, const std::string& file_name) {
  if (file_name.empty()) return;
  Writer w;
  w.bytes() += kMark;
  w.u8(kVersion);
  w.u8(static_cast<std::uint8_t>(Language2Int(report.Creation_Language())));
  w.u8(static_cast<std::uint8_t>(Language2Int(report.Language())));
  w.f64(report.ReportWidthInInch());
  // Pixels to inches; the cast keeps the fraction that an integer division would drop, so one and
  // a half times the constant is saved as 1.5.
  w.f64(static_cast<double>(report.ReportHeight) / REPORT_PIXELS_PER_INCH);
  w.u32(static_cast<std::uint32_t>(report.Color));
  for (int p = 0; p < report.PageCount(); ++p) {
    const O_Rep_Page* page = report.Pages.Get_Item(p);
    for (int i = 0; i < page->Element_Count(); ++i) {
      const O_Element* e = page->Get_Element(i);
      if (e->Is_Visible() == LOGIC_TRUE) Write_Element(w, *e);
    }
  }
  w.u8(kEnd_Record);
  std::ofstream out(file_name, std::ios::binary | std::ios::trunc);
  if (!out) throw std::system_error(errno, std::generic_category(), file_name);
  out.write(w.bytes().data(), static_cast<std::streamsize>(w.bytes().size()));
  out.close();
  // Buffered bytes may reach the disk only on close, so a full disk can first show here.
  if (!out) throw std::system_error(EIO, std::generic_category(), file_name);
}

// Works in two stages: all records are parsed into a local list, then the report is filled from
// it. A failure after the release leaves the report without pages; a refused release leaves it as
// it was.
bool Load_Report(O_CustomReport& report, const std::string& file_name, std::string& error) {
  if (!report.ReleaseReport()) {
    error = "The report is being generated";
    return false;
  }
  report.Pages.clear_data();
  report.Current_Page = -1;
  std::ifstream in(file_name, std::ios::binary);
  if (!in) {
    error = "The file cannot be opened : " + file_name;
    return false;
  }
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Everything is read and checked before the report changes.
  std::vector<std::unique_ptr<O_Element>> elements;
  T_Language create_language, language;
  double width = 0, height = 0;
  std::uint32_t color = 0;
  try {
    Reader r(bytes);
    if (r.bytes(sizeof kMark - 1) != kMark || r.u8() != kVersion) throw Bad_File("not a saved report");
    create_language = Int2Language(r.u8());
    language = Int2Language(r.u8());
    if (create_language == T_Language::LANG_NONE || language == T_Language::LANG_NONE)
      throw Bad_File("an unknown language");
    width = r.f64();
    height = r.f64();
    // Written as a negated range so that NaN, for which every comparison is false, is refused as
    // well.
    if (!(width > 0 && width < 1000) || !(height > 0 && height < 1000)) throw Bad_File("a page size out of range");
    color = r.u32();
    int last_page = 0;
    for (;;) {
      const std::uint8_t type = r.u8();
      // Must come before Read_Element, which would refuse this byte as an unknown type. In a file
      // cut short the u8 above throws instead.
      if (type == kEnd_Record) break;
      elements.push_back(Read_Element(r, type));
      // Pages come in order, one after the other.
      const int page = static_cast<int>(elements.back()->Page_No());
      // Page numbers 0, 0, 1, 2 pass; 0, 2 and 1, 0 do not. One garbled number therefore cannot
      // make the report grow by thousands of pages.
      if (page != last_page && page != last_page + 1) throw Bad_File("pages out of order");
      last_page = page;
    }
    if (r.left() != 0) throw Bad_File("bytes after the end of the report");
  } catch (const Bad_File& e) {
    error = "The saved report is damaged (" + std::string(e.what()) + ") : " + file_name;
    return false;
  }
  report.Creation_Language(create_language);
  report.Language(language);
  report.ReportWidthInInch(width);
  report.ReportHeightInInch(height);
  report.Color = color;
  for (auto& e : elements) {
    e->Parent_Rep = &report;
    // Taken before the call, because the order in which arguments are evaluated is not fixed and
    // the move may empty the pointer first.
    const int page = static_cast<int>(e->Page_No());
    report.Pages.Add_Element(page, std::move(e));
  }
  report.Pages.Final_Page_Texts(nullptr);  // the pages as they were saved, page texts and all
  report.Local_PageCount = report.PageCount();
  report.Printed_Page = report.PageCount() - 1;
  report.Current_Page = -1;
  report.First_Page();
  return true;
}

// Makes two passes: the first finds the width shared by all pictures, the second paints and writes
// them. If a page fails, the pictures already written stay in the folder.
std::vector<std::string> Save_Report_As_Images(const O_CustomReport& report, const std::string& folder,
                                               const std::string& stem) {
  if (!Valid_Stem(stem)) throw std::invalid_argument("page picture name: " + stem);
  int width = 1;
  for (int p = 0; p < report.PageCount(); ++p) {
    const O_Rep_Page* page = report.Pages.Get_Item(p);
    for (int i = 0; i < page->Element_Count(); ++i)
      if (page->Get_Element(i)->Is_Visible() == LOGIC_TRUE)
        width = std::max(width, page->Get_Element(i)->AdjustedRect(0, 0).right + 1);
  }
  std::vector<std::string> files;
  for (int p = 0; p < report.PageCount(); ++p) {
    // The width is the rightmost visible edge on any page plus one, so an edge at 799 gives 800
    // pixels. Both sides are at least 1, even for a report with nothing visible.
    platform::Bitmap picture(width, std::max(1, report.ReportHeight));
    picture.fill(platform::clWhite);
    report.Pages.Get_Item(p)->Paint_Page(picture.canvas(), 0, 0, 1.0, 1.0, T_Printing_Device::pdImage);
    const std::string file = (std::filesystem::path(folder) / (stem + "_" + std::to_string(p) + ".PNG")).string();
    const platform::Bytes png = picture.save_to_bytes("PNG");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    out.close();
    // Also catches a file that could not be opened, since the failed stream keeps its error state
    // through the write and the close.
    if (!out) throw std::system_error(EIO, std::generic_category(), file);
    files.push_back(file);
  }
  return files;
}

// Collects the matching files by index, then turns each one that decodes into a page. The old
// pages are gone even when the stem is refused.
int Load_Report_From_Images(O_CustomReport& report, const std::string& folder, const std::string& stem) {
  if (!report.ReleaseReport()) return 0;
  report.Pages.clear_data();
  report.Current_Page = -1;
  if (!Valid_Stem(stem)) return 0;
  std::map<int, std::filesystem::path> pages;
  std::error_code ec;
  const std::string prefix = stem + "_";
  // With the error code given, a folder that cannot be opened yields an empty listing, and the
  // result is 0 pages.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    // Requires at least one character between prefix and extension, which also keeps the length
    // subtraction below from wrapping. For the stem "inv", "inv_.PNG" is passed over.
    if (name.size() <= prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0) continue;
    if (name.substr(name.size() - 4) != ".PNG") continue;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - 4);
    int index = -1;
    const auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // The whole middle part must be a number: "inv_1_2.PNG" belongs to the stem "inv_1", not to
    // "inv".
    if (err != std::errc() || end != digits.data() + digits.size() || index < 0 || index > 100000) continue;
    // "inv_1.PNG" and "inv_01.PNG" share index 1, and the one listed later is kept.
    pages[index] = entry.path();
  }
  int page_no = 0;
  for (const auto& [index, path] : pages) {
    T_Stream stream;
    std::ifstream in(path, std::ios::binary);
    stream.Set_Bytes(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    platform::Bitmap probe;
    // Decoding serves to test the picture and learn its size; the element receives the file's own
    // bytes. A file that does not decode takes no page number, so if 1 fails among 0, 1 and 2, the
    // last becomes page 1.
    if (!probe.load_from_bytes(platform::Bytes(stream.Bytes().begin(), stream.Bytes().end()))) continue;
    // The element's extent is one less than the pixel count, the reverse of the + 1 in
    // Save_Report_As_Images: 800 pixels give 799.
    auto e = std::make_unique<O_Picture_Element>(0, probe.height() - 1, probe.width() - 1, 0);
    e->Element_Type = T_Element_Type::etPicture;
    e->Arabic_Value.Data_Type(T_Data_Type::IS_IMAGE);
    e->Arabic_Value.Asstream(&stream);
    e->Parent_Rep = &report;
    report.Pages.Add_Element(page_no++, std::move(e));
  }
  report.Local_PageCount = report.PageCount();
  report.Current_Page = -1;
  report.First_Page();
  return report.PageCount();
}

}  // namespace zyl
