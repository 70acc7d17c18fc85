/*
 * Carries values as text and converts them at the moment of reading or writing. A write through a
 * typed view such as AsNum or AsDate is turned into the text form of the value's own type, and a
 * read parses that held text again, so the held text is the state the views share. Pictures are
 * the exception: they live in an owned memory stream with a byte position that each read and write
 * moves on. Copies and comparisons convert the other value into the receiver's type first. The
 * lists own their items on the heap and hand out plain pointers to them.
 */
#include "foundation/values.h"

#include <cmath>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "foundation/dates.h"
#include "foundation/numbers.h"
#include "foundation/scramble.h"
#include "foundation/text.h"

namespace zyl {

// ---------------------------------------------------------------------------------------------
// T_Stream

void T_Stream::file_ext(std::string_view ext) {
  f_file_ext = ext;
  stream_Type = Ext2Stream_Type(ext);
}

void T_Stream::Set_Size(std::size_t size) {
  f_bytes.resize(size);
  // Shrinking pulls the position back to the new end: position 10 with size 4 becomes 4. Growing
  // leaves it where it was, and the added bytes are zero.
  f_position = std::min(f_position, size);
}

std::size_t T_Stream::Read(void* buffer, std::size_t count) {
  // The position may lie past the end, and the unsigned subtraction below would then wrap round to
  // a huge count.
  if (f_position >= f_bytes.size()) return 0;
  std::size_t n = std::min(count, f_bytes.size() - f_position);
  std::copy_n(f_bytes.data() + f_position, n, static_cast<char*>(buffer));
  f_position += n;
  return n;
}

void T_Stream::Write(const void* buffer, std::size_t count) {
  // An empty write must leave before the resize, or a position past the end would lengthen the
  // stream although nothing is written.
  if (count == 0) return;
  // One resize covers the gap and the new bytes. With 3 bytes held, position 5 and count 2 the
  // size becomes 7, and bytes 3 and 4 stay zero.
  if (f_bytes.size() < f_position + count) f_bytes.resize(f_position + count, '\0');
  std::copy_n(static_cast<const char*>(buffer), count, f_bytes.data() + f_position);
  f_position += count;
}

void T_Stream::Clear() {
  f_bytes.clear();
  f_position = 0;
}

// Replaces the contents and rewinds, but leaves extension and kind alone; callers that know a new
// extension set it themselves.
void T_Stream::Set_Bytes(std::string bytes) {
  f_bytes = std::move(bytes);
  f_position = 0;
}

void T_Stream::Assign(const T_Stream* other) {
  if (other == nullptr) return;
  // Assigning a stream to itself skips the copying but still rewinds it, so the position
  // afterwards is 0 in both cases.
  if (other != this) {
    f_file_ext = other->f_file_ext;
    stream_Type = other->stream_Type;
    f_bytes = other->f_bytes;
  }
  f_position = 0;
}

void T_Stream::loadfromfile(const std::string& file_name) {
  std::ifstream in(file_name, std::ios::binary);
  // A failed open need not set errno, so a zero there is replaced by ENOENT to keep the thrown
  // error from reading as success.
  if (!in) throw std::system_error(errno ? errno : ENOENT, std::generic_category(), file_name);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw std::system_error(EIO, std::generic_category(), file_name);
  // The file is read into a local string first, so an error thrown above leaves the old contents,
  // extension and kind in place.
  Set_Bytes(std::move(bytes));
  // Just the last extension counts: "a.tar.gz" gives "gz", and a name without one gives an empty
  // extension.
  file_ext(Remove_Char(std::filesystem::path(file_name).extension().string(), U'.'));
}

std::string T_Stream::stream2text() const {
  std::string ext = f_file_ext.empty() ? Stream_Type2Ext(stream_Type) : f_file_ext;
  return ext + "." + zyl::stream_to_text(0, std::string_view(f_bytes));
}

void T_Stream::load_from_text(std::string_view text) {
  // The first dot parts extension from contents, so "bmp.XYZ" gives the extension "bmp" and
  // decodes "XYZ".
  std::size_t dot = text.find('.');
  std::string bytes;
  if (dot == std::string_view::npos) {
    file_ext("");
    zyl::text_to_stream(0, text, bytes);
  } else {
    file_ext(text.substr(0, dot));
    zyl::text_to_stream(0, text.substr(dot + 1), bytes);
  }
  Set_Bytes(std::move(bytes));
}

void T_Stream::save2text_file(const std::string& file_name) const {
  std::ofstream out(file_name, std::ios::binary | std::ios::trunc);
  if (!out) throw std::system_error(errno ? errno : EACCES, std::generic_category(), file_name);
  std::string text = stream2text();
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Flushing before the test brings out errors of bytes still buffered; left to the destructor,
  // such a failure would go unreported.
  out.flush();
  if (!out) throw std::system_error(EIO, std::generic_category(), file_name);
}

t_stream_Type Stream_Image_Type(T_Stream& stream) {
  stream.Position(0);
  unsigned char head[12] = {};
  if (stream.Read(head, sizeof head) < sizeof head) return t_stream_Type::stAny;
  static constexpr unsigned char PNG[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
  // The signatures begin with different bytes, so at most one test can match and their order does
  // not matter.
  if (head[0] == 'B' && head[1] == 'M') return t_stream_Type::stBmp;
  if (head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) return t_stream_Type::stjpg;
  if (head[0] == 'G' && head[1] == 'I' && head[2] == 'F') return t_stream_Type::stGif;
  if (std::equal(std::begin(PNG), std::end(PNG), head)) return t_stream_Type::stPng;
  return t_stream_Type::stAny;
}

std::string stream_to_text(int kind, const T_Stream& stream) {
  return stream_to_text(kind, std::string_view(stream.Bytes()));
}

T_Result text_to_stream(int kind, std::string_view text, T_Stream& stream) {
  std::string bytes;
  T_Result result = text_to_stream(kind, text, bytes);
  // The stream takes the decoded bytes whatever the result says, and is rewound; its extension and
  // kind stay as they were.
  stream.Set_Bytes(std::move(bytes));
  return result;
}

// ---------------------------------------------------------------------------------------------
// O_Value

namespace {

// The Gregorian serial of a date text; 0 when its year, month or day is missing.
long double Date_Serial(std::string_view date_text) {
  T_Date_Record parts = Decode_Date_Text(date_text);
  if (parts.Year == 0 || parts.Month == 0 || parts.Day == 0) return 0;
  return Safe_Encode_Date(parts.Year, parts.Month, parts.Day);
}

// The way back from Date_Serial, used where a number is read as a date or written into a date
// value.
std::string Serial_Date_Text(long double serial) {
  return DateTime2Greg_Text(static_cast<T_Date_Time>(serial));
}

std::string First_Char_Of(std::string_view text) {
  return Copy_Text(text, 1, 1);
}

// Ends every line with CR LF, the last one too: "a" and "b" give "a\r\nb\r\n", and no lines give
// an empty text.
std::string Memo_Text(const T_Strings& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

}  // namespace

// Sets up the rule that an IS_IMAGE value has a stream and other types have none; Clear and
// Assign_Value use the stream of an image value without a test. A new number value starts with an
// empty text, not "0", which is why the number branches below treat empty as zero.
O_Value::O_Value(T_Data_Type type) : f_data_type(type) {
  if (type == T_Data_Type::IS_IMAGE) f_stream = std::make_unique<T_Stream>();
}

O_Value::~O_Value() = default;

std::unique_ptr<O_Value> O_Value::Create(T_Data_Type type) {
  return std::make_unique<O_Value>(type);
}

// Like the other factories that take a value, it writes through the typed view, so the type's
// conversion applies. No OnChange can be attached yet, so nobody is told.
std::unique_ptr<O_Value> O_Value::Create_Text(std::string_view text) {
  auto value = Create(T_Data_Type::IS_TEXT);
  value->AsText(text);
  return value;
}

std::unique_ptr<O_Value> O_Value::Create_ID(std::string_view text) {
  return Create_Text(text);
}

std::unique_ptr<O_Value> O_Value::Create_Num(long double number) {
  auto value = Create(T_Data_Type::IS_NUMBER);
  value->AsNum(number);
  return value;
}

std::unique_ptr<O_Value> O_Value::Create_Logic(T_Logic logic) {
  auto value = Create(T_Data_Type::IS_LOGIC);
  value->AsLogic(logic);
  return value;
}

std::unique_ptr<O_Value> O_Value::Create_Date(std::string_view date_text) {
  auto value = Create(T_Data_Type::IS_DATE);
  value->AsDate(date_text);
  return value;
}

std::unique_ptr<O_Value> O_Value::Create_stream(const T_Stream* stream) {
  auto value = Create(T_Data_Type::IS_IMAGE);
  // Assign ignores a null stream, so the value then simply keeps its new empty one.
  value->f_stream->Assign(stream);
  return value;
}

void O_Value::Data_Type(T_Data_Type type) {
  // Setting the type already held must not reset anything: Assign calls this first, even when both
  // values are of one type.
  if (type == f_data_type) return;
  switch (type) {
    case T_Data_Type::IS_TEXT:
    case T_Data_Type::IS_DATE:
      f_text.clear();
      break;
    case T_Data_Type::IS_NUMBER:
      f_text = Num2Text(0);
      break;
    case T_Data_Type::IS_LOGIC:
      f_text = "0";
      break;
    default:
      break;
  }
  f_data_type = type;
  // Only the own stream is freed; a referenced object belongs to whoever assigned it.
  f_stream.reset();
  f_object = nullptr;
  if (type == T_Data_Type::IS_IMAGE) f_stream = std::make_unique<T_Stream>();
}

bool O_Value::Is_Text_Type() const {
  return f_data_type == T_Data_Type::IS_TEXT || f_data_type == T_Data_Type::IS_TABLE;
}

namespace {

// True when `held` (a number value's text) reads as `number`: writing that number again changes
// nothing. A kept "NaN", "INF" or "-INF" reads as 0 and is never taken for a number.
bool Holds_Number(const std::string& held, long double number) {
  // A kept marker reads as 0. Without the exclusions, writing 0 over "NaN" would pass for no
  // change and the marker would stay.
  return Text2Num(held) == number && held != "NaN" && held != "INF" && held != "-INF";
}

}  // namespace

// A number's text as Num2Text writes it, told from the text alone: "0", or an optional "-", a whole
// part without leading zeros and below 10^15, and a fraction without trailing zeros, at most 15
// significant digits in all and no less than 0.001. Such a decimal read into a double (or a long
// double) and written with 15 significant digits gives back its own digits, and it is neither so
// small nor so large that the writing turns to fixed notation: Num2Text(Text2Num(text)) == text.
// The values of a grid's number cells are read and written several times for every cell imported
// or typed, and nearly all hold such a text.
bool Canonical_Number_Text(std::string_view text) {
  if (text == "0") return true;
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  const auto digits = [](std::string_view part) {
    for (const char c : part)
      if (c < '0' || c > '9') return false;
    return true;
  };
  // Refuses "", "-" and ".5", which have no whole part, and "--5", whose second minus is no digit.
  if (whole.empty() || !digits(whole) || whole.size() > 15) return false;
  // Refuses "1." for its empty fraction and "1.50" for its trailing zero, since the written-out
  // form is "1" or "1.5".
  if (point != std::string_view::npos && (fraction.empty() || !digits(fraction) || fraction.back() == '0'))
    return false;
  if (whole == "0") {
    if (fraction.empty()) return false;  // "-0"
    // The fraction is not empty and does not end in "0" here, so a non-zero digit exists and the
    // search always finds it.
    const std::size_t zeros = fraction.find_first_not_of('0');
    // Zeros after the point are not significant digits. "0.00123" has two of them and 3 digits and
    // passes; "0.0001" has three zeros and is refused as below 0.001.
    return zeros <= 2 && fraction.size() - zeros <= 15;
  }
  // "007" fails on its leading zero. "123.45" counts 5 digits and passes, while 13 whole digits
  // with 3 decimals make 16 and fail.
  return whole.front() != '0' && whole.size() + fraction.size() <= 15;
}

void O_Value::Store(std::string_view text) {
  f_text = text;
  Changed();
}

// Stores without converting or checking, so a number value can come to hold "1.50" or "abc". The
// number branches therefore test the form of the held text before they use it as written.
void O_Value::Text(std::string_view text) {
  Store(text);
}

std::string O_Value::AsText() const {
  switch (f_data_type) {
    case T_Data_Type::IS_TEXT:
    case T_Data_Type::IS_MEMO:
    case T_Data_Type::IS_UNKNOWN:
    case T_Data_Type::IS_TABLE:
      return f_text;
    case T_Data_Type::IS_NUMBER:
      if (Canonical_Number_Text(f_text)) return f_text;
      // Reached for held texts not in written-out form: "1.50" is given as "1.5", and an empty
      // text or a kept "NaN" as "0".
      return Num2Text(AsNum());
    case T_Data_Type::IS_DATE:
      return AsDate();
    case T_Data_Type::IS_LOGIC:
      return Logic2Text(AsLogic());
    default:
      return {};
  }
}

void O_Value::AsText(std::string_view text) {
  switch (f_data_type) {
    case T_Data_Type::IS_TEXT:
    case T_Data_Type::IS_MEMO:
    case T_Data_Type::IS_UNKNOWN:
    case T_Data_Type::IS_TABLE:
      // The comparison saves the copying only; the change is announced below even when the text is
      // the same.
      if (f_text != text) f_text = text;
      break;
    case T_Data_Type::IS_NUMBER: {
      // What AsNum(number) stores, told once below (AsNum and Store would each tell it again): a grid
      // cell's change hook, which finds, paints and announces the row, ran twice for each amount.
      const bool commas = text.find(',') != std::string_view::npos;
      // Must live as long as plain, which is a view into it. A text without commas is used
      // directly and costs no copy.
      const std::string without_commas = commas ? Remove_Commas(text) : std::string();
      const std::string_view plain = commas ? std::string_view(without_commas) : text;
      const bool canonical = Canonical_Number_Text(plain);
      // Two texts in the written-out form hold one number only when they are one text; a new value's
      // empty text is zero.
      if (canonical && (f_text.empty() || Canonical_Number_Text(f_text))) {
        // For "1,250" plain is "1250": a held "1250" stays and a held "12" is replaced. An empty
        // held text stays empty when "0" is given, since both mean zero.
        if (f_text.empty() ? plain != "0" : f_text != plain) f_text = plain;
        break;
      }
      // Reached when either text is not in written-out form, so the numbers themselves have to be
      // compared.
      const long double number = Text2Num(plain);
      if (!std::isfinite(number)) {
        // Only a NaN differs from itself, which tells it from the infinities; the sign then parts
        // those two.
        f_text = number != number ? "NaN" : number > 0 ? "INF" : "-INF";
        break;
      }
      // Keeps the held spelling when the number is the same: a held "1.50" stays when "1.5" is
      // given.
      if (Holds_Number(f_text, number)) break;
      // A typed text already in the form the number is written out in is kept as typed.
      if (canonical)
        f_text = plain;
      else
        f_text = Num2Text(number);
      break;
    }
    case T_Data_Type::IS_DATE:
      AsDate(text);
      break;
    case T_Data_Type::IS_LOGIC:
      // An empty text is false without asking Text2Logic; of a longer text only its beginning
      // decides.
      AsLogic(text.empty() ? '0' : Text2Logic(First_Char_Of(text)));
      break;
    default:
      break;
  }
  Changed();
}

long double O_Value::AsNum() const {
  switch (f_data_type) {
    case T_Data_Type::IS_NUMBER:
    case T_Data_Type::IS_UNKNOWN:
      return Text2Num(f_text);
    case T_Data_Type::IS_TEXT:
    case T_Data_Type::IS_TABLE:
      return Text2Num(AsText());
    case T_Data_Type::IS_DATE:
      return Date_Serial(AsDate());
    case T_Data_Type::IS_LOGIC:
      return Logic2Num(AsLogic());
    // A memo has no number view and reads as 0 even when its text is all digits, as do images and
    // referenced objects.
    default:
      return 0;
  }
}

void O_Value::AsNum(long double number) {
  switch (f_data_type) {
    case T_Data_Type::IS_NUMBER:
    case T_Data_Type::IS_UNKNOWN:
      // An amount that is no finite number is kept as what it is ("NaN", "INF", "-INF"), reading as 0,
      // so that the database layer can refuse it instead of storing 0 as if it had been typed.
      if (!std::isfinite(number)) {
        Store(number != number ? "NaN" : number > 0 ? "INF" : "-INF");
        return;
      }
      // Writing the number already held changes nothing and tells nobody.
      if (Holds_Number(f_text, number)) return;
      Store(Num2Text(number));
      return;
    case T_Data_Type::IS_TEXT:
    case T_Data_Type::IS_TABLE:
    case T_Data_Type::IS_MEMO:
      // A memo or text takes the number in its written-out form, so it holds the same digits a
      // number value would.
      AsText(Num2Text(number));
      break;
    case T_Data_Type::IS_DATE:
      AsDate(Serial_Date_Text(number));
      break;
    case T_Data_Type::IS_LOGIC:
      AsLogic(Number2Logic(number));
      break;
    default:
      break;
  }
  Changed();
}

// The cast drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2. The number must lie
// within the range of long long.
long long O_Value::AsInt() const {
  return static_cast<long long>(AsNum());
}

void O_Value::AsInt(long long number) {
  AsNum(static_cast<long double>(number));
}

T_Logic O_Value::AsLogic() const {
  switch (f_data_type) {
    case T_Data_Type::IS_TEXT:
    case T_Data_Type::IS_TABLE: {
      std::string text = AsText();
      return text.empty() ? '0' : Text2Logic(First_Char_Of(text));
    }
    case T_Data_Type::IS_NUMBER:
      // Every non-zero number is true, negative ones included; a kept "NaN" or "INF" reads as 0
      // and so is false.
      return AsNum() != 0 ? '1' : '0';
    case T_Data_Type::IS_LOGIC:
    case T_Data_Type::IS_UNKNOWN:
      // Byte order: "1", "2", "10" and "Y" are true; "0", "01", " 1" and "" are not.
      return Trim_Right_Text(f_text) >= "1" ? '1' : '0';
    default:
      return '0';
  }
}

void O_Value::AsLogic(T_Logic logic) {
  switch (f_data_type) {
    case T_Data_Type::IS_LOGIC:
      // Anything but '1' is stored as "0", so a logic value written here holds one of these two
      // texts.
      Store(logic == '1' ? "1" : "0");
      return;
    case T_Data_Type::IS_TEXT:
    case T_Data_Type::IS_TABLE:
    case T_Data_Type::IS_UNKNOWN:
      // False becomes an empty text rather than a written-out no. It still reads back as '0',
      // because AsLogic takes an empty text as false.
      AsText(logic == '0' ? std::string() : Logic2Text(logic));
      break;
    case T_Data_Type::IS_NUMBER:
      AsNum(Logic2Num(logic));
      break;
    case T_Data_Type::IS_DATE:
      // A date has no form for true or false, so writing either one empties it.
      AsText("");
      break;
    default:
      break;
  }
  Changed();
}

bool O_Value::Asboolean() const {
  return Logic2Boolean(AsLogic());
}

void O_Value::Asboolean(bool value) {
  AsLogic(Boolean2Logic(value));
}

std::string O_Value::AsDate() const {
  switch (f_data_type) {
    case T_Data_Type::IS_TEXT:
    case T_Data_Type::IS_TABLE:
    case T_Data_Type::IS_DATE:
    case T_Data_Type::IS_UNKNOWN:
      // The held text is given as it stands, without a test that it is a date; Date_Serial is
      // where missing parts are noticed.
      return f_text;
    case T_Data_Type::IS_NUMBER:
      return Serial_Date_Text(AsNum());
    default:
      return {};
  }
}

void O_Value::AsDate(std::string_view date_text) {
  switch (f_data_type) {
    case T_Data_Type::IS_TEXT:
    case T_Data_Type::IS_TABLE:
      AsText(date_text);
      break;
    case T_Data_Type::IS_NUMBER:
      // A date text lacking its year, month or day has serial 0, so the number becomes 0.
      AsNum(Date_Serial(date_text));
      break;
    case T_Data_Type::IS_DATE:
    case T_Data_Type::IS_UNKNOWN:
      // Returns before the notification, so writing the date already held tells nobody.
      if (f_text == date_text) return;
      Store(date_text);
      return;
    default:
      break;
  }
  Changed();
}

std::string O_Value::AsMemoText() const {
  if (f_data_type == T_Data_Type::IS_MEMO) return Line_Breaks2Spaces(f_text);
  return AsText();
}

void O_Value::AsMemo(const T_Strings& lines) {
  Store(Memo_Text(lines));
}

T_Stream* O_Value::Asstream() {
  if (!f_stream) return nullptr;
  // Every call rewinds the stream. A caller reading in pieces should keep the pointer, since
  // asking again starts over at the first byte.
  f_stream->Position(0);
  return f_stream.get();
}

void O_Value::Asstream(const T_Stream* stream) {
  if (!f_stream || stream == nullptr) return;
  f_stream->Assign(stream);
  Changed();
}

O_Plain_Object* O_Value::Asobject() const {
  if (f_stream) return f_stream.get();
  return f_object;
}

// Unlike the typed setters this gives no notification. The object must outlive the value's use of
// it, as only the pointer is kept.
void O_Value::Asobject(O_Plain_Object* object) {
  if (f_stream) return;  // an image value keeps its own stream
  f_object = object;
}

int O_Value::line_count() const {
  return static_cast<int>(Text2Lines(f_text).size());
}

void O_Value::add2memo(std::string_view line) {
  add2memo_lines(T_Strings{std::string(line)});
}

void O_Value::add2memo_lines(const T_Strings& lines) {
  T_Strings all;
  // A text of nothing but blanks and control characters, such as a lone "\r\n", is dropped, so the
  // first added line does not end up below blank ones.
  if (!Trim_Text(Remove_Control_Chars(f_text)).empty()) all = Text2Lines(f_text);
  all.insert(all.end(), lines.begin(), lines.end());
  Text(Memo_Text(all));
  Changed();
}

// The type has to be set before the value, because Assign_Value converts into whatever type it
// finds. Decimals, OnChange and a referenced object are not copied.
void O_Value::Assign(const O_Value* other) {
  if (other == nullptr) return;
  Data_Type(other->Data_Type());
  Assign_Value(other);
}

namespace {

// A value of these types gives its held text as its text.
bool Gives_Held_Text(T_Data_Type type) {
  return type == T_Data_Type::IS_TEXT || type == T_Data_Type::IS_MEMO || type == T_Data_Type::IS_UNKNOWN ||
         type == T_Data_Type::IS_TABLE;
}

}  // namespace

bool Whole_Number_Text(std::string_view text) {
  if (text == "0") return true;
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  // The test for a leading zero also refuses "-0", whose minus is already gone here; the single
  // "0" was accepted above.
  if (text.empty() || text.size() > 15 || text.front() == '0') return false;
  for (const char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

std::optional<long double> Held_Non_Finite(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // The three words are 3 or 4 characters long, so nearly every ordinary amount is turned away
  // here before the copy below is made.
  if (text.size() < 3 || text.size() > 4) return std::nullopt;
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - ('a' - 'A'));
  if (upper == "NAN") return std::numeric_limits<long double>::quiet_NaN();
  if (upper == "INF") return std::numeric_limits<long double>::infinity();
  if (upper == "-INF") return -std::numeric_limits<long double>::infinity();
  return std::nullopt;
}

void O_Value::Assign_Value(const O_Value* other) {
  if (other == nullptr) return;
  switch (f_data_type) {
    case T_Data_Type::IS_TEXT:
    case T_Data_Type::IS_UNKNOWN:
    case T_Data_Type::IS_TABLE:
      // What AsText(other->AsText()) does, without the other's text copied first: records and
      // lines are made and copied field by field.
      if (Gives_Held_Text(other->f_data_type)) {
        if (f_text != other->f_text) f_text = other->f_text;
        Changed();  // as AsText tells, changed or not
        break;
      }
      AsText(other->AsText());
      break;
    case T_Data_Type::IS_NUMBER:
      // A whole number held as its own text (what a count or an amount without decimals is) is
      // taken as that text: the same as AsNum(other->AsNum()) without the number written out again.
      // A new number value's empty text is zero, taken as "0".
      if ((other->f_data_type == T_Data_Type::IS_NUMBER || other->f_data_type == T_Data_Type::IS_UNKNOWN) &&
          (other->f_text.empty() || Whole_Number_Text(other->f_text) || Canonical_Number_Text(other->f_text))) {
        // Equal texts, two empty ones included, need no change and give no notification.
        if (f_text == other->f_text) break;
        const std::string_view given = other->f_text.empty() ? std::string_view("0") : std::string_view(other->f_text);
        // Two texts in the written-out form are one number only when they are one text: neither is
        // read as a number (a grid keeps each cell's old value so, for every cell checked).
        const bool same = f_text.empty()                  ? given == "0"
                          : Canonical_Number_Text(f_text) ? f_text == given
                                                          : Holds_Number(f_text, Text2Num(given));
        if (same) break;
        Store(given);
        break;
      }
      // An amount kept as no finite number stays one in the copy (its AsNum reads 0): a record made
      // of copies would otherwise store 0 where the database layer refuses the amount.
      if (other->f_data_type == T_Data_Type::IS_NUMBER || other->f_data_type == T_Data_Type::IS_UNKNOWN)
        if (const std::optional<long double> odd = Held_Non_Finite(other->f_text)) {
          // Goes through AsNum so that the marker is stored in its standard spelling: an
          // IS_UNKNOWN value holding " inf " leaves "INF" here.
          AsNum(*odd);
          break;
        }
      AsNum(other->AsNum());
      break;
    case T_Data_Type::IS_MEMO:
      // Takes the held text rather than AsText, so a number held as "1.50" arrives as "1.50" and
      // not as "1.5".
      f_text = other->f_text;
      break;
    case T_Data_Type::IS_DATE:
      AsDate(other->AsDate());
      break;
    case T_Data_Type::IS_IMAGE:
      // A value that is no image has no stream, and Assign ignores the null: the own picture then
      // stays, though the change is still announced.
      f_stream->Assign(other->f_stream.get());
      Changed();
      break;
    case T_Data_Type::IS_LOGIC:
      AsLogic(other->AsLogic());
      break;
    default:
      break;
  }
}

void O_Value::Clear() {
  f_text.clear();
  switch (f_data_type) {
    case T_Data_Type::IS_NUMBER:
      // A cleared number holds "0", not the empty text of a newly created one; both read as zero.
      f_text = Num2Text(0);
      break;
    case T_Data_Type::IS_IMAGE:
      // The stream is emptied, not replaced, so pointers given out by Asstream stay valid. Its
      // extension and kind are kept.
      f_stream->Clear();
      break;
    case T_Data_Type::IS_LOGIC:
      f_text = "0";
      break;
    default:
      f_object = nullptr;
      break;
  }
  Changed();
}

// This value's type decides how both sides are read, so swapping them can change the answer. Text
// "1.50" against number 1.5 compares "1.50" with "1.5" and gives '0'; the number against the text
// compares 1.5 with 1.5 and gives '1'.
T_Logic O_Value::Is_Equal(const O_Value& other) const {
  bool equal = false;
  switch (f_data_type) {
    case T_Data_Type::IS_TEXT: {
      std::string a = AsText(), b = other.AsText();
      if (Trim_Text(a).empty() && Trim_Text(b).empty()) {
        equal = true;
      } else {
        // Case and trailing blanks are ignored but leading blanks count: "ab " equals "AB", while
        // " ab" does not.
        equal = Upper_Text(Trim_Right_Text(a)) == Upper_Text(Trim_Right_Text(b));
      }
      break;
    }
    case T_Data_Type::IS_NUMBER:
      equal = AsNum() == other.AsNum();
      break;
    case T_Data_Type::IS_MEMO:
      equal = AsText() == other.AsText();
      break;
    case T_Data_Type::IS_DATE:
      equal = AsDate() == other.AsDate();
      break;
    case T_Data_Type::IS_LOGIC:
      equal = AsLogic() == other.AsLogic();
      break;
    // The remaining types, IS_UNKNOWN and IS_TABLE among them, have no comparison and give '0'
    // even against themselves.
    default:
      break;
  }
  return equal ? '1' : '0';
}

T_Logic O_Value::Is_Greater(const O_Value& other) const {
  bool greater = false;
  switch (f_data_type) {
    case T_Data_Type::IS_TEXT:
      // Compares plain bytes, without the case and blank rules of Is_Equal. "ab" is therefore
      // greater than "AB" although Is_Equal calls them equal.
      greater = AsText() > other.AsText();
      break;
    case T_Data_Type::IS_NUMBER:
      greater = AsNum() > other.AsNum();
      break;
    case T_Data_Type::IS_DATE:
      // Dates are compared as texts, character by character, not by their serials.
      greater = AsDate() > other.AsDate();
      break;
    case T_Data_Type::IS_LOGIC:
      greater = AsLogic() == '1' && other.AsLogic() == '0';
      break;
    default:
      break;
  }
  return greater ? '1' : '0';
}

T_Logic O_Value::Is_Less(const O_Value& other) const {
  bool less = false;
  switch (f_data_type) {
    case T_Data_Type::IS_TEXT:
      less = AsText() < other.AsText();
      break;
    case T_Data_Type::IS_NUMBER:
      less = AsNum() < other.AsNum();
      break;
    case T_Data_Type::IS_DATE:
      less = AsDate() < other.AsDate();
      break;
    case T_Data_Type::IS_LOGIC:
      less = AsLogic() == '0' && other.AsLogic() == '1';
      break;
    default:
      break;
  }
  return less ? '1' : '0';
}

// A memo has an equality but no order, so for it this answers just what Is_Equal does; the same
// holds for Is_Equal_Less.
T_Logic O_Value::Is_Equal_Greater(const O_Value& other) const {
  return Is_Equal(other) == '1' || Is_Greater(other) == '1' ? '1' : '0';
}

T_Logic O_Value::Is_Equal_Less(const O_Value& other) const {
  return Is_Equal(other) == '1' || Is_Less(other) == '1' ? '1' : '0';
}

T_Logic O_Value::Is_Equal_Nearest(const O_Value& other) const {
  std::string mine = Key_Text(AsText());
  // An empty key is the beginning of every text and would match everything, so it matches nothing
  // instead.
  if (mine.empty()) return '0';
  // The test runs one way: if this key is "AB" and the other "ABC" the answer is '1', and with the
  // sides swapped it is '0'.
  return Key_Text(other.AsText()).starts_with(mine) ? '1' : '0';
}

bool O_Value::value_is_empty() const {
  switch (f_data_type) {
    case T_Data_Type::IS_NUMBER:
      // Zero counts as empty, and so does a kept "NaN" or "INF", which reads as 0.
      return AsNum() == 0;
    case T_Data_Type::IS_IMAGE:
      return !f_stream || f_stream->Size() == 0;
    case T_Data_Type::IS_FLDS:
    case T_Data_Type::IS_OBJECT:
      return f_object == nullptr;
    default:
      // A logic value lands here and is judged by its text, so a held "0" is not empty: false is
      // an answer, unlike the number 0.
      return Trim_Text(Remove_Control_Chars(f_text)).empty();
  }
}

void O_Value::Value_Text(std::string_view text) {
  Store(text);
}

// Parses the held text whatever the type, where AsNum would first convert a date to its serial or
// a logic text to its number.
long double O_Value::Value_Num() const {
  return Text2Num(f_text);
}

// Stores and notifies even when the number is the one already held, and does not convert to the
// value's own type as AsNum does.
void O_Value::Value_Num(long double number) {
  Store(Num2Text(number));
}

void O_Value::Value_Date(std::string_view text) {
  Store(text);
}

// ---------------------------------------------------------------------------------------------
// O_Values

O_Value* O_Values::Get_Item(int index) const {
  // A negative index becomes a huge unsigned one, so at() throws for it just as for one past the
  // end. The list keeps owning the item.
  return f_items.at(static_cast<std::size_t>(index)).get();
}

O_Value* O_Values::Add(std::unique_ptr<O_Value> value) {
  f_items.push_back(std::move(value));
  // The item lives on the heap, so this pointer survives later growth of the list; it ends when
  // the item is replaced or cleared.
  return f_items.back().get();
}

O_Value* O_Values::Insert(int index, std::unique_ptr<O_Value> value) {
  // An index equal to count() is allowed and appends.
  if (index < 0 || index > count()) throw std::out_of_range("O_Values::Insert: index out of range");
  auto it = f_items.insert(f_items.begin() + index, std::move(value));
  return it->get();
}

void O_Values::Set_Item(int index, std::unique_ptr<O_Value> value) {
  f_items.at(static_cast<std::size_t>(index)) = std::move(value);
}

std::unique_ptr<O_Value> O_Values::Delete(int index) {
  // at() checks the index before anything moves, so a bad one throws with the list unchanged; the
  // erase below removes the emptied slot.
  std::unique_ptr<O_Value> removed = std::move(f_items.at(static_cast<std::size_t>(index)));
  f_items.erase(f_items.begin() + index);
  return removed;
}

void O_Values::Assign(const O_Values& other) {
  // Copy first: assigning a list to itself appends each item once.
  std::vector<std::unique_ptr<O_Value>> copies;
  for (const auto& item : other.f_items) {
    // Empty slots are left out, so the list can grow by fewer items than the other one holds.
    if (!item) continue;
    auto copy = O_Value::Create(item->Data_Type());
    copy->Assign(item.get());
    copies.push_back(std::move(copy));
  }
  for (auto& copy : copies) f_items.push_back(std::move(copy));
}

// ---------------------------------------------------------------------------------------------
// O_Text and its lists

void O_Text::AText(std::string_view text) {
  f_atext = text;
  Changed();
}

void O_Text::LText(std::string_view text) {
  f_ltext = text;
  Changed();
}

void O_Text::Assign(std::string_view atext, std::string_view ltext) {
  f_atext = atext;
  f_ltext = ltext;
  Changed();
}

const std::string& O_Text::Get(T_Language language) const {
  return language == T_Language::ARABIC ? f_atext : f_ltext;
}

void O_Text::Put(T_Language language, std::string_view text) {
  if (language == T_Language::ARABIC) {
    AText(text);
  } else {
    LText(text);
  }
}

void O_Text::Clear() {
  f_atext.clear();
  f_ltext.clear();
}

O_Text* O_Text_List::Add(std::unique_ptr<O_Text> text) {
  f_items.push_back(std::move(text));
  return f_items.back().get();
}

O_Text* O_Text_List::Add_Text(std::string_view atext, std::string_view ltext) {
  return Add(std::make_unique<O_Text>(atext, ltext));
}

O_Text* O_Text_List::Get_Item(int index) const {
  return f_items.at(static_cast<std::size_t>(index)).get();
}

std::string O_Text_List::Arab_Text(int index) const {
  return Get_Item(index)->AText();
}

std::string O_Text_List::Latin_Text(int index) const {
  return Get_Item(index)->LText();
}

void o_code_text::Grow_To(int index) {
  while (static_cast<int>(f_texts.size()) <= index) f_texts.emplace_back();
}

// Reading can lengthen the list, which is why it is not const and why texts() may show more empty
// entries afterwards. A negative index gives an empty text and adds nothing.
std::string o_code_text::Get_Text(int index) {
  if (index < 0) return {};
  Grow_To(index);
  return f_texts[static_cast<std::size_t>(index)];
}

void o_code_text::set_text(int index, std::string_view text) {
  if (index < 0) return;
  Grow_To(index);
  f_texts[static_cast<std::size_t>(index)] = text;
}

// Searches from the front, so the first of several matching codes wins; -1 means none.
int O_Code_text_List::Get_Item_Index(std::string_view code) const {
  for (std::size_t i = 0; i < f_items.size(); ++i) {
    if (Is_Same_Value(f_items[i]->code, code)) return static_cast<int>(i);
  }
  return -1;
}

o_code_text* O_Code_text_List::Get_Item_By_Code(std::string_view code) const {
  int index = Get_Item_Index(code);
  return index < 0 ? nullptr : f_items[static_cast<std::size_t>(index)].get();
}

o_code_text* O_Code_text_List::Get_Item(int index) const {
  return f_items.at(static_cast<std::size_t>(index)).get();
}

// Goes entry by entry, trying the code before the texts. An earlier entry with a matching text
// therefore wins over a later one whose code matches.
o_code_text* O_Code_text_List::Get_Item_By_any_text(std::string_view text) const {
  for (const auto& item : f_items) {
    if (Is_Same_Value(item->code, text)) return item.get();
    for (const std::string& line : item->texts()) {
      if (Is_Same_Value(line, text)) return item.get();
    }
  }
  return nullptr;
}

// The reference stays good while other entries are added, since each entry has its own heap block,
// and ends with Clear.
o_code_text& O_Code_text_List::Entry_Of(std::string_view code) {
  if (o_code_text* found = Get_Item_By_Code(code)) return *found;
  f_items.push_back(std::make_unique<o_code_text>(Upper_Text(code)));
  return *f_items.back();
}

// Asking for an unknown code adds an entry for it, so a mere read can raise count().
std::string O_Code_text_List::Get_Text(std::string_view code, int index) {
  return Entry_Of(code).Get_Text(index);
}

void O_Code_text_List::set_text(std::string_view code, int index, std::string_view text) {
  Entry_Of(code).set_text(index, text);
}

o_code_text* O_Code_text_List::Add_Text(std::string_view code, std::string_view text) {
  // A blank text returns before Entry_Of, so it neither creates an entry nor wipes the first text
  // of an existing one.
  if (Trim_Text(text).empty()) return nullptr;
  o_code_text& entry = Entry_Of(code);
  entry.text1(text);
  return &entry;
}

o_code_text* O_Code_text_List::Add_2_Text(std::string_view code, std::string_view text1,
                                          std::string_view text2) {
  o_code_text* entry = Add_Text(code, text1);
  // The second text is stored only when the first was accepted; with a blank first text it is
  // dropped and the result is null.
  if (entry != nullptr) entry->text2(text2);
  return entry;
}

}  // namespace zyl
