/*
 * Provides the framework's operations on UTF-8 texts and on lists of texts. Positions in a text
 * generally count characters from 1, while indexes into lists count from 0. Decode_At turns bytes
 * into character codes and Append_Char turns codes back into bytes; functions that need random
 * access convert the whole text with Utf8_To_U32 and U32_To_Utf8, and others walk the bytes and
 * copy slices. Bytes that are not valid UTF-8 survive both ways. Case folding covers only a to z,
 * so folded and original texts keep the same positions. The only state kept here is the beep
 * handler.
 */
#include "foundation/text.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "foundation/globals.h"

namespace zyl {

namespace {

// Undecodable bytes 0x80..0xFF are carried as these codes so that they survive a round trip.
constexpr char32_t kRawByteBase = 0xDC00;

bool Is_Cont(unsigned char b) {
  return (b & 0xC0) == 0x80;
}

// Decodes the character that starts at byte i; returns its code and sets len to its byte count.
char32_t Decode_At(std::string_view s, std::size_t i, std::size_t& len) {
  // The caller guarantees i < s.size(). In each branch the length test stands before the at()
  // calls, so a sequence cut off at the end of the text is never read past it.
  const auto b0 = static_cast<unsigned char>(s[i]);
  const std::size_t n = s.size();
  auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
  if (b0 < 0x80) {
    len = 1;
    return b0;
  }
  if (b0 >= 0xC2 && b0 <= 0xDF && i + 1 < n && Is_Cont(at(1))) {
    len = 2;
    // The lead byte gives the high bits and each following byte six more: C3 A9 gives 3 << 6 | 29
    // hex, which is E9 hex.
    return (char32_t(b0 & 0x1F) << 6) | (at(1) & 0x3F);
  }
  // The two exclusions refuse over-long forms (E0 with a second byte below A0) and the surrogates
  // (ED with one above 9F). The second matters here, as a decoded surrogate could be mistaken for
  // a carried raw byte.
  if (b0 >= 0xE0 && b0 <= 0xEF && i + 2 < n && Is_Cont(at(1)) && Is_Cont(at(2)) &&
      !(b0 == 0xE0 && at(1) < 0xA0) && !(b0 == 0xED && at(1) > 0x9F)) {
    len = 3;
    return (char32_t(b0 & 0x0F) << 12) | (char32_t(at(1) & 0x3F) << 6) | (at(2) & 0x3F);
  }
  if (b0 >= 0xF0 && b0 <= 0xF4 && i + 3 < n && Is_Cont(at(1)) && Is_Cont(at(2)) && Is_Cont(at(3)) &&
      !(b0 == 0xF0 && at(1) < 0x90) && !(b0 == 0xF4 && at(1) > 0x8F)) {
    len = 4;
    return (char32_t(b0 & 0x07) << 18) | (char32_t(at(1) & 0x3F) << 12) | (char32_t(at(2) & 0x3F) << 6) |
           (at(3) & 0x3F);
  }
  // Anything undecodable uses up one byte, so loops that step by len always move on. Byte FF
  // becomes code DCFF; only bytes from 80 up get here, since smaller ones returned above.
  len = 1;
  return kRawByteBase + b0;
}

// Letters outside a to z stay as they are, so searches built on this ignore case only for ASCII
// letters.
char32_t Upper_Char(char32_t c) {
  return (c >= U'a' && c <= U'z') ? c - (U'a' - U'A') : c;
}

std::u32string Upper_U32(std::u32string s) {
  for (auto& c : s) c = Upper_Char(c);
  return s;
}

// 1-based position of sub in text, or 0 (0 also for an empty sub).
int Pos_U32(std::u32string_view sub, std::u32string_view text, std::size_t from = 0) {
  // from is a 0-based offset. Passing the last 1-based hit as from therefore resumes one character
  // after the start of that hit, which is how Last_Pos and Count_Text step on.
  if (sub.empty()) return 0;
  const auto p = text.find(sub, from);
  return p == std::u32string_view::npos ? 0 : static_cast<int>(p) + 1;
}

bool In_Set(char32_t c, std::u32string_view set) {
  return set.find(c) != std::u32string_view::npos;
}

// Copies the original bytes of each kept character instead of encoding it again, so undecodable
// bytes come out unchanged.
std::string Filter_Chars(std::string_view text, auto keep) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0, len = 0; i < text.size(); i += len) {
    const char32_t c = Decode_At(text, i, len);
    if (keep(c)) out.append(text.substr(i, len));
  }
  return out;
}

// A local static is built on first use, so a handler can be set even while other static objects
// are still being initialised.
T_Normal_Event& Beep_Handler() {
  static T_Normal_Event handler;
  return handler;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Characters of a UTF-8 text

bool Is_Well_Formed_Utf8(std::string_view text) {
  // Strict counterpart of Decode_At: the same ranges apply, but a bad byte ends the test with
  // false instead of being carried along. An empty text is well formed.
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    // The second byte's range rules out the over-long forms, the surrogates and what lies past U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    std::size_t extra = 0;
    if (b >= 0xC2 && b <= 0xDF) {
      extra = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
      extra = 2;
      if (b == 0xE0) low = 0xA0;
      if (b == 0xED) high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      extra = 3;
      if (b == 0xF0) low = 0x90;
      if (b == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    // Refuses a sequence cut off by the end: E2 82 alone has extra = 2 and size 2, and 0 + 2 >= 2.
    if (i + extra >= text.size()) return false;
    const auto second = static_cast<unsigned char>(text[i + 1]);
    if (second < low || second > high) return false;
    for (std::size_t k = 2; k <= extra; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += extra + 1;
  }
  return true;
}

std::u32string Utf8_To_U32(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0, len = 0; i < text.size(); i += len) out.push_back(Decode_At(text, i, len));
  return out;
}

void Append_Char(std::string& text, char32_t c) {
  // This test has to come before the surrogate test below, because the raw-byte codes DC80 to DCFF
  // lie inside the surrogate range and would otherwise be written as U+FFFD.
  if (c >= kRawByteBase + 0x80 && c <= kRawByteBase + 0xFF) {
    text.push_back(static_cast<char>(c - kRawByteBase));
    return;
  }
  // Codes that UTF-8 cannot express are replaced by U+FFFD, so output never holds an encoded
  // surrogate.
  if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
  if (c < 0x80) {
    text.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    text.push_back(static_cast<char>(0xC0 | (c >> 6)));
    text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    // U+20AC splits into 2, 02 and 2C hex, which gives the bytes E2 82 AC.
    text.push_back(static_cast<char>(0xE0 | (c >> 12)));
    text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    text.push_back(static_cast<char>(0xF0 | (c >> 18)));
    text.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string U32_To_Utf8(std::u32string_view chars) {
  std::string out;
  out.reserve(chars.size());
  for (char32_t c : chars) Append_Char(out, c);
  return out;
}

// ---------------------------------------------------------------------------------------------
// Trimming, case and length
//
// Blanks and a..z are ASCII, and no byte of a multi-byte UTF-8 sequence is ASCII, so these work on
// bytes directly.

bool Is_Blank_Char(char32_t c) {
  return c == U' ' || c == U'\t' || c == U'\r' || c == U'\n';
}

namespace {
bool Is_Blank_Byte(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
}  // namespace

std::string Trim_Left_Text(std::string_view text) {
  std::size_t b = 0;
  while (b < text.size() && Is_Blank_Byte(text[b])) ++b;
  return std::string(text.substr(b));
}

std::string Trim_Right_Text(std::string_view text) {
  std::size_t e = text.size();
  while (e > 0 && Is_Blank_Byte(text[e - 1])) --e;
  return std::string(text.substr(0, e));
}

// The result points into the caller's bytes and is valid only as long as they are; Trim_Text gives
// an independent copy.
std::string_view Trimmed_View(std::string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && Is_Blank_Byte(text[b])) ++b;
  while (e > b && Is_Blank_Byte(text[e - 1])) --e;
  return text.substr(b, e - b);
}

std::string Trim_Text(std::string_view text) { return std::string(Trimmed_View(text)); }

std::string Upper_Text(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - ('a' - 'A'));
  return out;
}

std::string Trim_Upper(std::string_view text) {
  // Upper_Text(Trim_Text(text)) made as one text: every key look-up makes one.
  std::size_t b = 0, e = text.size();
  while (b < e && Is_Blank_Byte(text[b])) ++b;
  while (e > b && Is_Blank_Byte(text[e - 1])) --e;
  std::string out(text.substr(b, e - b));
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - ('a' - 'A'));
  return out;
}
std::string Key_Text(std::string_view text) {
  return Trim_Upper(text);
}

// Counts decoded codes, so an undecodable byte counts as one and a combining mark counts apart
// from its letter.
int Text_Length(std::string_view text) {
  int n = 0;
  for (std::size_t i = 0, len = 0; i < text.size(); i += len, ++n) Decode_At(text, i, len);
  return n;
}

std::string Text_Or_Default(std::string_view text, std::string_view default_text) {
  return std::string(Is_Empty_Text(text) ? default_text : text);
}

// A blank new text means "no change" and keeps the old one. Update_Text_Forced with force set is
// the way to store a blank.
std::string Update_Text(std::string_view old_text, std::string_view new_text) {
  return std::string(Is_Empty_Text(new_text) ? old_text : new_text);
}

std::string Update_Text_Forced(std::string_view old_text, std::string_view new_text, bool force) {
  return force ? std::string(new_text) : Update_Text(old_text, new_text);
}

// Compares without regard to ASCII case but returns the winner as written. On a tie the second
// wins: "abc" and "ABC" give "ABC".
std::string Max_Text(std::string_view a, std::string_view b) {
  return std::string(Upper_Text(a) > Upper_Text(b) ? a : b);
}

// Only the outer ends of the joined name are trimmed; blanks beside the underscore stay.
std::string Join_Upper_Name(std::string_view a, std::string_view b) {
  std::string joined(a);
  joined += '_';
  joined += b;
  return Trim_Upper(joined);
}

// ---------------------------------------------------------------------------------------------
// Positions and pieces

std::string Copy_Text(std::string_view text, int from, int count) {
  // A from below 1 starts at the first character, and a negative count means to the end. "abcdef"
  // with 3 and 2 gives "cd"; with 5 and 9 the count is cut to 2 and gives "ef".
  const std::u32string s = Utf8_To_U32(text);
  const int n = static_cast<int>(s.size());
  if (from < 1) from = 1;
  if (from > n || count == 0) return {};
  if (count < 0 || count > n - from + 1) count = n - from + 1;
  return U32_To_Utf8(std::u32string_view(s).substr(from - 1, count));
}

// The test is needed because Copy_Text would raise position 0 to 1 and answer the first character.
std::string Char_Text_At(std::string_view text, int pos) {
  return pos < 1 ? std::string() : Copy_Text(text, pos, 1);
}

// Walks the text without building a converted copy. Answers 0 for a position outside the text.
char32_t Char_At(std::string_view text, int pos) {
  if (pos < 1) return 0;
  int n = 1;
  for (std::size_t i = 0, len = 0; i < text.size(); i += len, ++n) {
    const char32_t c = Decode_At(text, i, len);
    if (n == pos) return c;
  }
  return 0;
}

// The text is rebuilt because the new character may take a different number of bytes than the old
// one. A position outside the text changes nothing.
void Set_Char_At(std::string& text, int pos, char32_t ch) {
  std::u32string s = Utf8_To_U32(text);
  if (pos < 1 || pos > static_cast<int>(s.size())) return;
  s[pos - 1] = ch;
  text = U32_To_Utf8(s);
}

std::string First_Char(std::string_view text) {
  const std::string t = Trim_Text(text);
  if (t.empty()) return {};
  std::size_t len = 0;
  Decode_At(t, 0, len);
  return t.substr(0, len);
}

std::string Insert_Text(std::string_view text, std::string_view sub, int pos) {
  std::u32string s = Utf8_To_U32(text);
  const int n = static_cast<int>(s.size());
  // Position n + 1 appends. Positions outside the range are pulled to the nearest end, unlike
  // Delete_Text, which then leaves the text alone.
  pos = std::clamp(pos, 1, n + 1);
  s.insert(pos - 1, Utf8_To_U32(sub));
  return U32_To_Utf8(s);
}

std::string Delete_Text(std::string_view text, int pos, int count) {
  std::u32string s = Utf8_To_U32(text);
  const int n = static_cast<int>(s.size());
  if (pos < 1 || pos > n || count <= 0) return std::string(text);
  // The count is cut to what remains from pos, so a large count deletes to the end.
  s.erase(pos - 1, std::min(count, n - pos + 1));
  return U32_To_Utf8(s);
}

int Pos_Text(std::string_view sub, std::string_view text) {
  return Pos_U32(Upper_U32(Utf8_To_U32(sub)), Upper_U32(Utf8_To_U32(text)));
}

int Pos_After(std::string_view text, int start, std::string_view sub) {
  const int k = Pos_Text(sub, Copy_Text(text, std::max(start, 1), -1));
  return k == 0 ? 0 : start + k;
}

int Last_Pos(std::string_view sub, std::string_view text) {
  const std::u32string u = Upper_U32(Utf8_To_U32(sub));
  const std::u32string t = Upper_U32(Utf8_To_U32(text));
  int last = 0;
  for (int p = Pos_U32(u, t); p > 0; p = Pos_U32(u, t, p)) last = p;
  return last;
}

// Only the first character of sep is looked for, and case matters. The second ";" in "a;b;c" is at
// 4. Answers 0 if there are fewer than n.
int Nth_Char_Pos(std::string_view text, std::string_view sep, int n) {
  const std::u32string t = Utf8_To_U32(text);
  const std::u32string s = Utf8_To_U32(sep);
  if (s.empty() || n < 1) return 0;
  int seen = 0;
  for (std::size_t i = 0; i < t.size(); ++i)
    if (t[i] == s[0] && ++seen == n) return static_cast<int>(i) + 1;
  return 0;
}

// Hits may overlap, since the search resumes one character after each start: "aa" is counted twice
// in "aaa".
int Count_Text(std::string_view text, std::string_view sub) {
  const std::u32string u = Upper_U32(Utf8_To_U32(sub));
  const std::u32string t = Upper_U32(Utf8_To_U32(text));
  int count = 0;
  for (int p = Pos_U32(u, t); p > 0; p = Pos_U32(u, t, p)) ++count;
  return count;
}

// Searches from pos, itself included, for the first character of sub. Case matters, unlike in
// Pos_Text.
int Char_Pos_From(std::string_view text, int pos, std::string_view sub) {
  const std::u32string t = Utf8_To_U32(text);
  const std::u32string s = Utf8_To_U32(sub);
  if (s.empty()) return 0;
  for (std::size_t i = std::max(pos, 1) - 1; i < t.size(); ++i)
    if (t[i] == s[0]) return static_cast<int>(i) + 1;
  return 0;
}

// Upper-casing keeps the character count, so the length of sub is also the length of the hit,
// whatever its case. Returns where the hit was, or 0 with the text unchanged.
int Remove_First(std::string& text, std::string_view sub) {
  const int p = Pos_Text(sub, text);
  if (p > 0) text = Delete_Text(text, p, Text_Length(sub));
  return p;
}

bool Ends_With_Wildcard(std::string_view text) {
  return !text.empty() && (text.back() == '#' || text.back() == '%');
}

// ---------------------------------------------------------------------------------------------
// Substitution and removal

// A replacement that empties the text returns the empty text (an older form returned the original
// text then, which left a value in place that the caller had asked to remove).
std::string Replace_Text(std::string_view text, std::string_view old_text, std::string_view new_text) {
  // An empty old_text has no place to match. Texts that differ only in ASCII case count as equal,
  // so this function does not serve to change case.
  if (old_text.empty() || Upper_Text(old_text) == Upper_Text(new_text)) return std::string(text);
  const std::u32string t = Utf8_To_U32(text);
  const std::u32string ut = Upper_U32(t);
  const std::u32string uo = Upper_U32(Utf8_To_U32(old_text));
  const std::u32string nw = Utf8_To_U32(new_text);
  std::u32string out;
  std::size_t i = 0;
  // The search runs on the upper-case copy while the pieces come from the original, so untouched
  // text keeps its case. Moving i past the hit keeps the replacement from being searched again: in
  // "aXbx", replacing "x" by "yy" gives "ayybyy", and replacing "a" by "aa" still ends.
  for (auto p = ut.find(uo); p != std::u32string::npos; p = ut.find(uo, i)) {
    out.append(t, i, p - i);
    out += nw;
    i = p + uo.size();
  }
  out.append(t, i);
  return U32_To_Utf8(out);
}

// A new_ch of 0 removes the character. A blank text answers the empty text, so its blanks are not
// kept.
std::string Replace_Char(std::string_view text, char32_t old_ch, char32_t new_ch) {
  if (Is_Empty_Text(text)) return {};
  std::string out;
  for (std::size_t i = 0, len = 0; i < text.size(); i += len) {
    const char32_t c = Decode_At(text, i, len);
    if (c != old_ch)
      out.append(text.substr(i, len));
    else if (new_ch != 0)
      Append_Char(out, new_ch);
  }
  return out;
}

std::string Replace_Char_By_Text(std::string_view text, char32_t ch, std::string_view sub) {
  if (Is_Empty_Text(text)) return {};
  std::string out;
  for (std::size_t i = 0, len = 0; i < text.size(); i += len) {
    const char32_t c = Decode_At(text, i, len);
    if (c == ch)
      out.append(sub);
    else
      out.append(text.substr(i, len));
  }
  return out;
}

std::string Remove_Char(std::string_view text, char32_t ch) {
  // A character below 0x80 is one byte that no longer character holds (their other bytes are
  // 0x80 and above, and the decoding takes no overlong forms): its bytes are removed as they are,
  // without decoding the text. Every number typed or imported passes here for its commas.
  if (ch < 0x80) {
    const char byte = static_cast<char>(ch);
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
      if (c != byte) out.push_back(c);
    return out;
  }
  return Filter_Chars(text, [ch](char32_t c) { return c != ch; });
}
std::string Remove_Spaces(std::string_view text) {
  return Remove_Char(text, U' ');
}
std::string Remove_Commas(std::string_view text) {
  return Remove_Char(text, U',');
}

std::string Remove_Chars(std::string_view text, std::string_view set) {
  const std::u32string s = Utf8_To_U32(set);
  return Filter_Chars(text, [&s](char32_t c) { return !In_Set(c, s); });
}

std::string Remove_Digits(std::string_view text) {
  return Filter_Chars(text, [](char32_t c) { return !Is_Digit_Char(c); });
}

// Tabs and line breaks fall below 32 and are removed too, which joins the lines of a longer text.
std::string Remove_Control_Chars(std::string_view text) {
  return Filter_Chars(text, [](char32_t c) { return c > 31; });
}

std::string Printable_Text(std::string_view text) {
  if (O_Main_Data().Use_Non_Printable_Char == '1') return std::string(text);
  return Remove_Control_Chars(text);
}

// Only the pair CR LF becomes a space, one for both bytes; a lone CR or LF stays.
std::string Line_Breaks2Spaces(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      out.push_back(' ');
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

std::string Remove_Leading_Char(std::string_view text, std::string_view ch) {
  // An empty prefix matches every text and removes nothing, so without this test the loop below
  // would not end.
  if (ch.empty()) return std::string(text);
  while (text.substr(0, ch.size()) == ch) text.remove_prefix(ch.size());
  return std::string(text);
}

std::string Repeat_Char(char32_t ch, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) Append_Char(out, ch);
  return out;
}

std::string Repeat_Text(std::string_view text, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out.append(text);
  return out;
}

std::string Make_Filled_Text(int n, char32_t ch) {
  return Repeat_Char(ch, n);
}

// The width is in characters, so a multi-byte letter counts as one. "7" with '0' and width 3 gives
// "007"; a text already that wide is returned whole.
std::string Pad_Left(std::string_view text, char32_t ch, int width) {
  const int missing = width - Text_Length(text);
  if (missing <= 0) return std::string(text);
  return Repeat_Char(ch, missing) + std::string(text);
}

std::string Pad_Right(std::string_view text, char32_t ch, int width) {
  const int missing = width - Text_Length(text);
  if (missing <= 0) return std::string(text);
  return std::string(text) + Repeat_Char(ch, missing);
}

// Raises the code of the last character by one: "abc" gives "abd". The empty text gives the
// one-character text with code 1.
std::string Next_Text_Key(std::string_view text) {
  std::u32string s = Utf8_To_U32(text);
  if (s.empty()) return std::string(1, '\x01');
  char32_t& last = s.back();
  ++last;
  if (last >= 0xD800 && last <= 0xDFFF) last = 0xE000;  // no character lives among the surrogates
  return U32_To_Utf8(s);
}

// ---------------------------------------------------------------------------------------------
// Character classes

bool Is_Letter_Char(char32_t c) {
  // Any code above 127 counts as a letter, so names in other scripts pass, along with non-ASCII
  // signs and carried raw bytes.
  return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || c > 127;
}
bool Is_Digit_Char(char32_t c) {
  return c >= U'0' && c <= U'9';
}
bool Is_Name_Char(char32_t c) {
  return Is_Letter_Char(c) || Is_Digit_Char(c) || c == U'_';
}

bool Is_Letter_Text(std::string_view text) {
  return (text >= "a" && text <= "z") || (text >= "A" && text <= "Z");
}
bool Is_Digit_Text(std::string_view text) {
  return text >= "0" && text <= "9";
}

// The empty text passes, as it holds no offending character.
bool Is_Name_Text(std::string_view text) {
  return First_Non_Name_Char_Index(text) < 0;
}

// The 0-based index of the first offending character is also the number of name characters before
// it: "ab-c" gives 2.
int Name_Chars_Count(std::string_view text) {
  const int i = First_Non_Name_Char_Index(text);
  return i < 0 ? Text_Length(text) : i;
}

int First_Non_Name_Char_Index(std::string_view text) {
  int n = 0;
  for (std::size_t i = 0, len = 0; i < text.size(); i += len, ++n)
    if (!Is_Name_Char(Decode_At(text, i, len))) return n;
  return -1;
}

// Counts from 1, unlike First_Non_Name_Char_Index, yet also answers -1 if there is none: "12a"
// gives 3.
int First_Non_Digit_Pos(std::string_view text) {
  int n = 1;
  for (std::size_t i = 0, len = 0; i < text.size(); i += len, ++n)
    if (!Is_Digit_Char(Decode_At(text, i, len))) return n;
  return -1;
}

std::string Replace_Non_Name_Chars(std::string_view text, char32_t ch) {
  // Code 0 would put a zero byte into the result, so it stands for the default '_'.
  if (ch == 0) ch = U'_';
  std::string out;
  for (std::size_t i = 0, len = 0; i < text.size(); i += len) {
    const char32_t c = Decode_At(text, i, len);
    if (Is_Name_Char(c))
      out.append(text.substr(i, len));
    else
      Append_Char(out, ch);
  }
  return out;
}

std::string Valid_Id_Text(std::string_view text) {
  return Replace_Non_Name_Chars(text, U'_');
}
std::string Valid_Name_Text(std::string_view text) {
  return Replace_Non_Name_Chars(text, U'_');
}
std::string Keep_Name_Chars(std::string_view text) {
  return std::string(text);
}

bool Has_Char_In_Set(std::string_view text, std::string_view set) {
  const std::u32string s = Utf8_To_U32(set);
  for (char32_t c : Utf8_To_U32(Trim_Text(text)))
    if (In_Set(c, s)) return true;
  return false;
}

// Blanks at the ends are trimmed first and so never count, but a blank inside the text does unless
// the set holds one.
bool Has_Char_Outside_Set(std::string_view text, std::string_view set) {
  const std::u32string s = Utf8_To_U32(set);
  for (char32_t c : Utf8_To_U32(Trim_Text(text)))
    if (!In_Set(c, s)) return true;
  return false;
}

std::string Index2Letter(int n) {
  return Code2Char(static_cast<char32_t>(U'A' + n));
}

char32_t Char2Code(std::string_view ch) {
  if (ch.empty()) return 0;
  std::size_t len = 0;
  return Decode_At(ch, 0, len);
}

std::string Code2Char(char32_t code) {
  std::string out;
  Append_Char(out, code);
  return out;
}

// Makes exactly one byte, unlike Code2Char, which encodes: E9 hex gives one byte here and two
// there. A byte from 80 up is therefore not a whole UTF-8 character by itself.
std::string Byte2Char(unsigned char byte) {
  return std::string(1, static_cast<char>(byte));
}

// ---------------------------------------------------------------------------------------------
// Emptiness and equality of values and codes

bool Is_Empty_Text(std::string_view text) {
  // all_of is true for an empty range, so the empty text counts as empty along with one made of
  // blanks.
  return std::all_of(text.begin(), text.end(), Is_Blank_Byte);
}
bool Is_Not_Empty_Text(std::string_view text) {
  return !Is_Empty_Text(text);
}
T_Logic Is_Empty_Text_Logic(std::string_view text) {
  return Boolean2Logic(Is_Empty_Text(text));
}

T_Logic Is_Empty_Lines_Logic(const T_Strings& lines) {
  return Boolean2Logic(
      std::all_of(lines.begin(), lines.end(), [](const std::string& l) { return Is_Empty_Text(l); }));
}

// A value is empty if it holds nothing but blanks, zeros and the signs - . / \, so "0.00" and
// "00/00/0000" are empty. A digit 1 to 9 or an ASCII letter settles it at once. Any other
// character, such as "*", also makes it not empty, but only after the loop.
T_Logic Is_Empty_Value_Logic(std::string_view text) {
  const std::string t = Trim_Text(text);
  if (t.empty()) return '1';
  bool only_fillers = true;
  for (char c : t) {
    if ((c >= '1' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return '0';
    if (c != ' ' && c != '-' && c != '.' && c != '/' && c != '0' && c != '\\') only_fillers = false;
  }
  return Boolean2Logic(only_fillers);
}

bool Is_Empty_Value(std::string_view text) {
  return Is_Empty_Value_Logic(text) == '1';
}
bool Is_Not_Empty_Value(std::string_view text) {
  return !Is_Empty_Value(text);
}

// Turns every empty value into the same text, so Is_Same_Value takes "", "0" and "0.00" as equal.
// Other values are folded to upper case but not trimmed, so " a" and "a" differ.
std::string Value_Compare_Text(std::string_view text) {
  return Is_Empty_Value(text) ? std::string() : Upper_Text(text);
}

bool Is_Same_Value(std::string_view a, std::string_view b) {
  return Value_Compare_Text(a) == Value_Compare_Text(b);
}
bool Is_Different_Value(std::string_view a, std::string_view b) {
  return !Is_Same_Value(a, b);
}

// Looser than Is_Empty_Value: only ASCII letters and digits 1 to 9 make a code count as filled, so
// "*" is an empty code but not an empty value.
bool Is_Empty_Code(std::string_view code) {
  for (char c : Trimmed_View(code))
    if ((c >= '1' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return false;
  return true;
}
bool Is_Not_Empty_Code(std::string_view code) {
  return !Is_Empty_Code(code);
}
T_Logic Is_Empty_Code_Logic(std::string_view code, std::string_view) {
  return Boolean2Logic(Is_Empty_Code(code));
}

// Asks only for the absence of 1 to 9, so the empty text and a text without digits answer true.
// Has_Nonzero_Digit is its exact opposite.
bool Is_Zero_Text(std::string_view text) {
  for (char c : text)
    if (c >= '1' && c <= '9') return false;
  return true;
}
T_Logic Is_Zero_Text_Logic(std::string_view text) {
  return Boolean2Logic(Is_Zero_Text(text));
}

std::string Ascii_Digits(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    // Past the end next is 0, which fits none of the ranges, so a lead byte at the very end is
    // copied as it is.
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    if (b == 0xD9 && next >= 0xA0 && next <= 0xA9) {  // U+0660 .. U+0669
      // The second byte carries the digit: D9 A3 gives A3 - A0 = 3. The extra ++i then skips that
      // byte.
      out += static_cast<char>('0' + (next - 0xA0));
      ++i;
    } else if (b == 0xDB && next >= 0xB0 && next <= 0xB9) {  // U+06F0 .. U+06F9
      out += static_cast<char>('0' + (next - 0xB0));
      ++i;
    } else if (b == 0xD9 && next == 0xAB) {  // U+066B
      out += '.';
      ++i;
    } else {
      out += static_cast<char>(b);
    }
  }
  return out;
}

// Accepts an optional sign, digits with at most one point, and an exponent whose sign can only be
// minus: "-12.5E-3" passes, "1E+5" does not.
T_Logic Is_Number_Text_Logic(std::string_view text) {
  const std::string t = Trim_Text(text);
  if (t.empty()) return '0';
  std::size_t i = (t[0] == '+' || t[0] == '-') ? 1 : 0;
  int dots = 0, exps = 0, digits = 0;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.') {
      if (++dots > 1 || exps > 0) return '0';
    } else if (c == 'E' || c == 'e') {
      if (++exps > 1 || digits == 0) return '0';
    } else if (c == '-') {
      // t[i - 1] exists because a minus in first place was already skipped as the sign, so i is at
      // least 1 here.
      if (t[i - 1] != 'E' && t[i - 1] != 'e') return '0';
    } else {
      return '0';
    }
  }
  // The last-character test refuses an unfinished exponent such as "1E" or "1E-"; without an
  // exponent "5." is accepted.
  return Boolean2Logic(digits > 0 && (exps == 0 || (t.back() >= '0' && t.back() <= '9')));
}

T_Logic Is_Digits_Text_Logic(std::string_view text) {
  // Trimming serves only to refuse blank texts. The test below runs on the text as given, so "12 "
  // fails.
  if (Trim_Right_Text(text).empty()) return '0';
  return Boolean2Logic(std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }));
}

T_Logic Is_Date_Separator_Logic(std::string_view text) {
  return Boolean2Logic(text == "-" || text == "\\" || text == "/");
}

bool Text_Matches(std::string_view value, std::string_view pattern, t_search_compare_type kind) {
  // Both sides are normalised first, so a pattern such as "0" becomes empty. An empty pattern then
  // matches only an empty value under sctExact and nothing under the other kinds, because Pos_Text
  // answers 0 for an empty search text.
  const std::string v = Value_Compare_Text(value);
  const std::string p = Value_Compare_Text(pattern);
  switch (kind) {
    case t_search_compare_type::sctExact:
      return v == p;
    case t_search_compare_type::sctMatchFirst:
      return Pos_Text(p, v) == 1;
    case t_search_compare_type::sctMatchNear:
      return Pos_Text(p, v) > 0;
    case t_search_compare_type::sctMatchAny:
      return Pos_Text(p, v) > 0 || Pos_Text(v, p) > 0;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// String lists

void Add_Text_Lines(T_Strings& list, std::string_view text) {
  // CR, LF and CR LF each end one line. "a", CR LF, LF, "b", LF gives "a", "" and "b": blank lines
  // are kept, but a break at the very end adds no further line.
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      list.emplace_back(text.substr(start, i - start));
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  if (start < text.size()) list.emplace_back(text.substr(start));
}

T_Strings Text2Lines(std::string_view text) {
  T_Strings list;
  Add_Text_Lines(list, text);
  return list;
}

// The comparison ignores ASCII case, so "ABC" is not added beside "abc".
bool Add_If_Not_Exist(T_Strings& list, std::string_view text) {
  if (Index_Of_Text(text, list) >= 0) return false;
  list.emplace_back(text);
  return true;
}

void Trim_Lines(T_Strings& list) {
  // Runs from the back, so that erasing a line does not shift the ones still to be visited.
  for (std::size_t i = list.size(); i-- > 0;) {
    list[i] = Trim_Text(list[i]);
    if (list[i].empty()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void Trim_Upper_Lines(T_Strings& list) {
  for (std::size_t i = list.size(); i-- > 0;) {
    list[i] = Trim_Upper(list[i]);
    if (list[i].empty()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void Set_Strings_Count(T_Strings& list, int n) {
  list.resize(static_cast<std::size_t>(std::max(n, 0)));
}

// The last of several equal lines survives, because the walk starts at the end: "a", "b", "A"
// gives "b", "A". The reverse afterwards restores the order.
void Remove_Duplicate_Lines(T_Strings& list) {
  std::unordered_set<std::string> seen;
  T_Strings kept;
  for (std::size_t i = list.size(); i-- > 0;)
    if (seen.insert(Upper_Text(list[i])).second) kept.push_back(std::move(list[i]));
  std::reverse(kept.begin(), kept.end());
  list = std::move(kept);
}

// Needs the whole line to be equal, ignoring ASCII case; Find_Text_Line accepts a line that merely
// contains the text.
int Index_Of_Text(std::string_view text, const T_Strings& list) {
  const std::string key = Upper_Text(text);
  for (std::size_t i = 0; i < list.size(); ++i)
    if (Upper_Text(list[i]) == key) return static_cast<int>(i);
  return -1;
}

int Find_Text_Line(std::string_view text, const T_Strings& list) {
  return Find_Text_Line_In(text, list, 0, -1);
}

int Find_Text_Line_In(std::string_view text, const T_Strings& list, int from, int to) {
  if (from < 0) from = 0;
  // A negative or too large end means the last line. For an empty list this gives -1, so the loop
  // does not run.
  if (to < 0 || to >= static_cast<int>(list.size())) to = static_cast<int>(list.size()) - 1;
  for (int i = from; i <= to; ++i)
    if (Pos_Text(text, list[i]) > 0) return i;
  return -1;
}

// An index at or past the end appends. other has to be a different list, since inserting a
// container's own range into itself is not allowed.
void Insert_Lines(T_Strings& list, const T_Strings& other, int index) {
  if (index < 0) index = 0;
  if (index >= static_cast<int>(list.size()))
    list.insert(list.end(), other.begin(), other.end());
  else
    list.insert(list.begin() + index, other.begin(), other.end());
}

void Single_Quotes_Lines(T_Strings& list) {
  for (auto& line : list) std::replace(line.begin(), line.end(), '"', '\'');
}

// A part that starts with a quote may hold the separator: "a;b";c splits at ';' into a;b and c. A
// quote further inside a part is an ordinary character. A blank text gives no parts, and parts are
// not trimmed one by one.
void Split_By_Char(std::string_view text, char32_t ch, T_Strings& list) {
  list.clear();
  const std::u32string t = Utf8_To_U32(Trim_Text(text));
  if (t.empty()) return;
  std::size_t i = 0;
  while (true) {
    std::u32string part;
    if (t[i] == U'"') {
      // A quoted part: up to the closing quote, a doubled quote standing for one.
      ++i;
      // A missing closing quote makes the part run to the end of the text.
      while (i < t.size()) {
        if (t[i] == U'"') {
          if (i + 1 < t.size() && t[i + 1] == U'"') {
            part += U'"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        part += t[i++];
      }
    }
    while (i < t.size() && t[i] != ch) part += t[i++];
    list.push_back(U32_To_Utf8(part));
    if (i >= t.size()) break;
    ++i;  // past the separator; a separator at the very end leaves one empty part
    if (i >= t.size()) {
      list.emplace_back();
      break;
    }
  }
}

// Quotes have no meaning here, and the separator is found without regard to ASCII case. "a--b"
// with "--" has its hit at 2: "a" is taken and the rest starts at 2 + 2 = 4. A text of blanks
// gives one empty part, not none.
void Split_By_Text(std::string_view text, std::string_view sep, T_Strings& list) {
  list.clear();
  if (text.empty()) return;
  std::string rest = Trim_Text(text);
  if (sep.empty()) {
    list.push_back(rest);
    return;
  }
  const int sep_len = Text_Length(sep);
  for (int p = Pos_Text(sep, rest); p > 0; p = Pos_Text(sep, rest)) {
    list.push_back(Copy_Text(rest, 1, p - 1));
    rest = Copy_Text(rest, p + sep_len, -1);
  }
  list.push_back(rest);
}

void Split_Text(std::string_view text, std::string_view sep, T_Strings& list) {
  // The length is in characters, so a multi-byte separator character also takes the path that
  // honours quotes.
  if (Text_Length(sep) == 1)
    Split_By_Char(text, Char2Code(sep), list);
  else
    Split_By_Text(text, sep, list);
}

T_Strings Text2List(std::string_view text, std::string_view sep) {
  T_Strings list;
  Split_Text(text, sep, list);
  return list;
}
T_Strings Split2List(std::string_view text, std::string_view sep) {
  return Text2List(text, sep);
}

T_Strings Semicolon_Text2List(std::string_view text) {
  T_Strings list;
  Split_By_Char(text, U';', list);
  return list;
}
T_Strings Split_Semicolon_Text(std::string_view text) {
  return Semicolon_Text2List(text);
}
T_Strings Semicolon2List(std::string_view text) {
  return Semicolon_Text2List(text);
}

// Appends to the list, where the splitting functions replace its content. A blank text returns -1
// and leaves the list alone.
T_Result Add_Semicolon_Items(std::string_view text, T_Strings& list) {
  if (Is_Empty_Text(text)) return -1;
  const T_Strings parts = Semicolon_Text2List(text);
  if (parts.empty()) return -1;
  list.insert(list.end(), parts.begin(), parts.end());
  return 0;
}

std::string List2Text(const T_Strings& list, std::string_view sep) {
  // A single line is returned as it is, even a blank one; in longer lists blank lines are skipped
  // together with their separator. Nothing is quoted, so a line that holds the separator will not
  // split back into itself.
  if (list.size() == 1) return list.front();
  std::string out;
  bool first = true;
  for (const auto& line : list) {
    if (Is_Empty_Text(line)) continue;
    if (!first) out.append(sep);
    out += line;
    first = false;
  }
  return out;
}
std::string Strings2Text(const T_Strings& list, std::string_view sep) {
  return List2Text(list, sep);
}
std::string List2Semicolon_Text(const T_Strings& list) {
  return List2Text(list, ";");
}

void Tokenize_Text(std::string_view text, std::string_view set, bool keep, T_Strings& list) {
  list.clear();
  const std::u32string s = Utf8_To_U32(set);
  std::string token;
  for (std::size_t i = 0, len = 0; i < text.size(); i += len) {
    const char32_t c = Decode_At(text, i, len);
    if (In_Set(c, s)) {
      if (!token.empty()) list.push_back(std::move(token));
      // A moved-from string has no guaranteed content, so it is cleared before the next token is
      // gathered.
      token.clear();
      if (keep) list.emplace_back(text.substr(i, len));
    } else {
      token.append(text.substr(i, len));
    }
  }
  if (!token.empty()) list.push_back(std::move(token));
}

void Split_SQL_Words(std::string_view text, T_Strings& list) {
  // The separators are kept as tokens, blanks too, so the words can be joined back into the same
  // text: "a(b, c)" gives a, (, b, the comma, a blank, c and ).
  Tokenize_Text(text, " #(),:", true, list);
}

std::string Char_Array2Text(const t_char_array& chars) {
  return chars;
}
t_char_array Text2Char_Array(std::string_view text) {
  return t_char_array(text);
}

// ---------------------------------------------------------------------------------------------
// Other small operations

void Beep_Sound() {
  // Without a handler this does nothing; setting an empty handler silences it again.
  if (Beep_Handler()) Beep_Handler()();
}

void Set_Beep_Handler(T_Normal_Event handler) {
  Beep_Handler() = std::move(handler);
}

void Copy_Rect(t_coordinate& target, const t_coordinate& source) {
  target = source;
}

bool Has_Nonzero_Digit(std::string_view text) {
  for (char c : text)
    if (c >= '1' && c <= '9') return true;
  return false;
}

}  // namespace zyl
