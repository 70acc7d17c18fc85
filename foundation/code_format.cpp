/*
 * Measures, masks, pads, cuts and steps codes built from levels or segments. Level widths give the
 * positions, Absolute_Edit_Format turns them or a stored mask into an edit mask, and
 * Adjust_Format_Text lays a text out on that mask; Get_Level, Level_Text and Get_Net_Text work
 * back from a code to its depth and its meaningful part. Levels and positions count from 1 in
 * characters, so code that indexes characters converts UTF-8 to UTF-32 first. Expanding a mask can
 * also set the format's length, so it must come before the length is read. The design-time class
 * hands its text operations to a temporary O_Format whose f_design_time flag selects other
 * branches.
 */
#include "foundation/code_format.h"

#include <algorithm>
#include <string>

#include "foundation/basic_session.h"
#include "foundation/numbers.h"
#include "foundation/sys_params.h"

namespace zyl {

namespace {

// Given to level 1 by Clear, and to a level without a width when Count(n) brings it into use.
constexpr std::int32_t DEFAULT_LEVEL_WIDTH = 20;
constexpr std::int32_t DEFAULT_DLL_WIDTH = 100;

// Level k is stored at index k - 1, so this must hold before an index is formed.
bool Valid_Level(int k) {
  return k >= 1 && k <= MAX_CODE_LEVELS;
}

std::u32string U(std::string_view text) {
  return Utf8_To_U32(text);
}
std::string S(const std::u32string& chars) {
  return U32_To_Utf8(chars);
}

int U_Length(std::string_view text) {
  return Text_Length(text);
}

// Definitions write "no separator" as the single character 0.
std::string Stored_Separator(std::string_view separator) {
  // The test is for the NUL character; the digit "0" would be kept as a separator.
  if (separator.size() == 1 && separator[0] == '\0') return {};
  return std::string(separator);
}

// One successor rule for every step of the code tree: a last "9" becomes "A", any other last
// character the next character code. Both the first son and the next sibling use it, so a level that
// reaches "9" continues with "A" whichever way it is stepped.
std::string Step_Last_Char(std::string_view head) {
  // "0109" becomes "010A". An empty head has no last character to test and goes to Next_Text_Key
  // as well.
  std::u32string u = U(head);
  if (!u.empty() && u.back() == U'9') {
    u.back() = U'A';
    return S(u);
  }
  return Next_Text_Key(head);
}

}  // namespace

// A negative width becomes 0, which the level classes read as a level without places.
std::int32_t Valid_Level_Width(std::int32_t width) {
  return std::clamp<std::int32_t>(width, 0, MAX_LEVEL_WIDTH);
}

// ---------------------------------------------------------------------------------------------
// O_Levels

O_Levels::O_Levels() {
  Clear();
}

// Only the widths are reset. f_top may drop to 1 because no level above the first has a width now.
void O_Levels::Clear() {
  for (auto& rec : Rec_Levels) rec.width = 0;
  Rec_Levels[0].width = DEFAULT_LEVEL_WIDTH;
  f_top = 1;
}

// A level out of range reads as width 0, like an unused one, so callers can loop to
// MAX_CODE_LEVELS without a test.
std::int32_t O_Levels::Get(int k) const {
  return Valid_Level(k) ? Level_Rec(k).width : 0;
}

void O_Levels::Put(int k, std::int32_t width) {
  if (!Valid_Level(k)) return;
  const std::int32_t w = Valid_Level_Width(width);
  Rec_Levels[static_cast<std::size_t>(k - 1)].width = w;
  // f_top is an upper bound, not the exact count: every level above it has width 0. It is raised
  // here but not lowered when a width becomes 0, as Count() walks down past empty levels anyway.
  if (w > 0) f_top = std::max(f_top, k);
}

// The answer is the highest level with a width, so a gap below it still counts: widths 2, 0, 3
// give 3. With no width at all the answer is 1, never 0.
int O_Levels::Count() const {
  // Asked for nearly every format question a cell's checks put: read in place, without a bounds
  // check per level, from the highest level that can have a width.
  for (int k = f_top; k >= 1; --k)
    if (Rec_Levels[static_cast<std::size_t>(k - 1)].width > 0) return k;
  return 1;
}

// Levels up to n keep the width they have and empty ones get the default: widths 2, 3, 0 with n =
// 3 become 2, 3, 20. Text and Dict_Id are cleared on every level, kept ones included.
void O_Levels::Count(int n) {
  F_Count = n;
  for (int k = 1; k <= MAX_CODE_LEVELS; ++k) {
    T_Level_Rec& rec = Level_Rec(k);
    if (k > n) {
      rec.width = 0;
    } else if (rec.width == 0) {
      rec.width = DEFAULT_LEVEL_WIDTH;
    }
    rec.Text.clear();
    rec.Dict_Id.clear();
  }
  f_top = std::clamp(n, 1, MAX_CODE_LEVELS);  // no level above n kept its width
}

// A width of 0 leaves Count() unchanged, so the next Add writes to the same level again. At the
// maximum number of levels the call does nothing.
void O_Levels::Add(std::int32_t width) {
  const int count = Count();
  if (count < MAX_CODE_LEVELS) Put(count + 1, width);
}

void O_Levels::Delete(int k) {
  const int count = Count();
  if (k < 1 || k > count) return;
  // Whole records move down, so Text and Dict_Id stay with their width: deleting level 2 of widths
  // 2, 3, 4 leaves 2, 4. f_top may stay one too high, which its role as an upper bound allows.
  for (int i = k; i < count; ++i) Level_Rec(i) = Level_Rec(i + 1);
  Level_Rec(count) = T_Level_Rec{};
}

void O_Levels::Assign(const O_Levels& other) {
  Rec_Levels = other.Rec_Levels;
  // Must go with the records: an f_top left lower than a copied level with a width would hide that
  // level from Count().
  f_top = other.f_top;
}

// Levels above the source's count read as 0, so any deeper levels this object had are emptied too.
void O_Levels::Assign_DLL_Format_Level(const O_DLL_Format_Levels& levels) {
  for (int k = 1; k <= MAX_CODE_LEVELS; ++k) Put(k, levels.Get(k));
}

// ---------------------------------------------------------------------------------------------
// Segments

O_Segment::O_Segment()
    : Default_Value(std::make_unique<O_Value>(T_Data_Type::IS_TEXT)),
      F_Dict_Format(std::make_unique<O_Format>()) {}

O_Segment::~O_Segment() = default;

void O_Segment::Assign(const O_Segment& other) {
  Segment_Id = other.Segment_Id;
  Fld_Name = other.Fld_Name;
  Stored_Size = other.Stored_Size;
  Show_Type = other.Show_Type;
  Auto_Serial = other.Auto_Serial;
  Related_Dict = other.Related_Dict;
}

// The size follows the segment's own dictionary format, so changing that format changes the length
// of the whole code.
int O_Segment::Size() const {
  return F_Dict_Format ? F_Dict_Format->Length() : 0;
}

void O_Segment::Dict_Format(const O_Format& format) {
  F_Dict_Format->Assign(format);
}

// Segments count from 0, unlike levels.
O_Segment* O_Segments::Get_Segment(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return F_Items[static_cast<std::size_t>(index)];
}

// From here on Clear_data deletes the segment, so it must come from new and be in one list only.
void O_Segments::Add_Segment(O_Segment* segment) {
  F_Items.push_back(segment);
}

// The segment is taken out but not deleted: ownership passes to the caller. An index out of range
// gives nullptr and changes nothing.
O_Segment* O_Segments::Delete_Segment(int index) {
  if (index < 0 || index >= Count()) return nullptr;
  O_Segment* segment = F_Items[static_cast<std::size_t>(index)];
  F_Items.erase(F_Items.begin() + index);
  return segment;
}

void O_Segments::Clear_data() {
  while (!F_Items.empty()) {
    // The pointer leaves the list before its object is deleted, so the list never holds a pointer
    // to a dead segment.
    O_Segment* segment = F_Items.back();
    F_Items.pop_back();
    delete segment;
  }
}

void O_Segments::Assign(const O_Segments& other) {
  // Without this test, assigning a list to itself would delete the source before it is copied.
  if (&other == this) return;
  Clear_data();
  for (const O_Segment* source : other.F_Items) {
    // Each list deletes its own segments, so the copy needs new objects and cannot share pointers.
    auto* segment = new O_Segment();
    segment->Assign(*source);
    F_Items.push_back(segment);
  }
}

// ---------------------------------------------------------------------------------------------
// O_Format: geometry and settings

namespace {

// The text length of levels 1..k of a levelled code (separators included), for the runtime format and
// its design-time twin alike.
template <class T_Levels>
int Levels_Text_Length(const T_Levels& levels, const std::string& separator, int k) {
  // Widths 2, 3, 4 with a separator give 2 + 3 + 1 = 6 for k = 2 and 9 + 2 = 11 for k = 3. A
  // separator counts as one place, and none is counted after the last level.
  if (k < 1) return 0;
  const int last = std::min(k, MAX_CODE_LEVELS);
  int length = 0;
  for (int i = 1; i <= last; ++i) length += levels.Get(i);
  if (!separator.empty()) length += last - 1;
  return length;
}

// The 1-based position where level k starts.
template <class T_Levels>
int Level_Text_Start(const T_Levels& levels, const std::string& separator, int k) {
  // With the same widths level 3 starts at 6 + 1 + 1 = 8, past the separator; without a separator
  // at 5 + 1 = 6.
  if (k < 2) return 1;
  return Levels_Text_Length(levels, separator, k - 1) + 1 + (separator.empty() ? 0 : 1);
}

}  // namespace

O_Format::O_Format() : F_Levels(std::make_unique<O_Levels>()), F_Segments(std::make_unique<O_Segments>()) {}

O_Format::~O_Format() = default;

int O_Format::Level_Length(int k) const {
  return Levels_Text_Length(Levels(), F_Separator, k);
}

int O_Format::Get_Level_Start_Pos(int k) const {
  return Level_Text_Start(Levels(), F_Separator, k);
}

// Segments decide the length when there are any. Otherwise the design-time twin answers its stored
// length and a runtime format the sum of its levels.
int O_Format::Length() const {
  if (Segments().Count() > 0) return Segments_Length();
  if (f_design_time) return f_stored_length;
  return Level_Length(Max_levels());
}

void O_Format::Length(int n) {
  if (f_design_time) {
    f_stored_length = n;
    return;
  }
  // With several levels the length follows from their widths, and the call changes nothing.
  if (Max_levels() <= 1) Levels().Put(1, n);
}

// Separators stand only between segments: sizes 4 and 6 with a separator give 11. An n above the
// segment count is cut to it.
int O_Format::Segment_Length(int n) const {
  const int count = std::min(n, Segments().Count());
  if (count < 1) return 0;
  int length = 0;
  for (int i = 0; i < count; ++i) length += Segments().Get_Segment(i)->Size();
  if (!F_Separator.empty()) length += count - 1;
  return length;
}

int O_Format::Segments_Length() const {
  return Segment_Length(Segments().Count());
}

int O_Format::Net_Length() const {
  const int whole = Segments().Count() > 0 ? Segments_Length() : Level_Length(Max_levels());
  // At runtime the two lengths are the same; the minimum matters at design time, where the stored
  // length may be shorter than the levels.
  return std::min(Length(), whole) - U_Length(Prefix) - U_Length(Postfix);
}

void O_Format::Separator(std::string_view separator) {
  F_Separator = Stored_Separator(separator);
}

// A format with several levels takes its mask from the widths and ignores this one. The length
// must be set first, because the mask is cut to it: with length 4, "99-99" is stored as "99-9".
void O_Format::Edit_Format(std::string_view mask) {
  if (Max_levels() > 1) return;
  std::string stored(mask);
  if (U_Length(stored) > Length()) stored = Copy_Text(stored, 1, Length());
  F_Edit_Format = stored;
  User_Format = stored.empty() ? '0' : '1';
}

T_Logic O_Format::Has_Auto_Serial_Segment() const {
  for (int i = 0; i < Segments().Count(); ++i) {
    if (Segments().Get_Segment(i)->Auto_Serial == '1') return '1';
  }
  return '0';
}

// A zero is mere filling only in a zero-padded format; elsewhere it counts as part of the code.
// Get_Level depends on this to find the depth.
bool O_Format::Is_Significant(char32_t ch) const {
  if (Is_Blank_Char(ch)) return false;
  return !(Pad_Zero == '1' && ch == U'0');
}

// ---------------------------------------------------------------------------------------------
// Edit masks

std::string O_Format::Levels_Format() const {
  // Widths 1, 2, 3 with separator "-" and zero padding give "c-99-999": the first level takes free
  // characters here, the deeper ones digits.
  const int count = Max_levels();
  if (count <= 1) return {};
  const int length = Length();
  const char32_t filler = Pad_Zero == '1' ? U'9' : U'c';
  int placed = std::min(Levels().Get(1), length);
  std::string mask = Repeat_Char(U'c', std::max(placed, 0));
  for (int k = 2; k <= count; ++k) {
    int width = Levels().Get(k);
    // placed counts level characters without separators. A stored design-time length of 2 cuts
    // widths 1, 2, 3 to "c-9", and the third level is left out together with its separator.
    if (placed + width > length) width = length - placed;
    if (width <= 0) continue;  // no position left for this level
    mask += F_Separator;
    mask += Repeat_Char(filler, width);
    placed += width;
  }
  return mask;
}

std::string O_Format::Segments_Edit_Format() {
  std::string mask;
  const int count = Segments().Count();
  for (int i = 0; i < count; ++i) {
    O_Segment* segment = Segments().Get_Segment(i);
    if (segment->Size() == 0) continue;
    std::string part = segment->Dict_Format().Get_Edit_Format();
    // A segment without a mask of its own still takes up its places: a plain one of length 3
    // beside a "99" one gives "ccc-99".
    if (part.empty()) part = Repeat_Char(U'c', segment->Dict_Format().Length());
    mask += part;
    if (i < count - 1) mask += F_Separator;
  }
  return mask;
}

// Builds what a segmented code looks like with nothing filled in, so Adjust_Format_Text can
// recognise it. A plain segment of length 3 and one masked "99", joined by "-", give three blanks
// followed by "-00".
std::string O_Format::Segments_Empty_Template() {
  std::string text;
  const int count = Segments().Count();
  for (int i = 0; i < count; ++i) {
    O_Segment* segment = Segments().Get_Segment(i);
    if (segment->Size() == 0) continue;
    std::string part = segment->Dict_Format().Adjust_Format_Text("");
    if (part.empty()) part = Repeat_Char(U' ', segment->Dict_Format().Length());
    text += part;
    if (i < count - 1) text += F_Separator;
  }
  return text;
}

// Segment masks replace a level mask once there are two or more segments; the stored mask serves
// only when neither gave one.
std::string O_Format::Absolute_Edit_Format() {
  std::string mask = Max_levels() > 1 ? Levels_Format() : std::string();
  if (Segments().Count() > 1) mask = Segments_Edit_Format();
  if (mask.empty()) mask = F_Edit_Format;

  // The length follows the mask, which for a runtime format of one level changes that level's
  // width. An empty mask is left out because it would set the length to 0.
  if (!mask.empty()) Length(U_Length(mask));

  // Zero padding makes each free place a digit, so "c-99-999" becomes "9-99-999". With no mask at
  // all, length 6 and prefix "AB" give n = 4 and the mask "9999".
  if (Segments().Count() <= 1 && Pad_Zero == '1') {
    const int n = Length() - U_Length(Prefix) - U_Length(Postfix);
    std::u32string chars = U(mask);
    const int original = static_cast<int>(chars.size());
    for (int i = 1; i <= n; ++i) {
      if (i > original) {
        chars.push_back(U'9');
      } else if (chars[static_cast<std::size_t>(i - 1)] == U'c') {
        chars[static_cast<std::size_t>(i - 1)] = U'9';
      }
    }
    mask = S(chars);
    // Another format's mask goes in front, and the whole is cut to this format's length. The test
    // against this keeps a format that names itself from calling itself without end.
    if (!f_design_time && Prefix_Format != nullptr && Prefix_Format != this) {
      mask = Copy_Text(Prefix_Format->Get_Edit_Format() + mask, 1, Length());
    }
  }
  return mask;
}

std::string O_Format::Get_Edit_Format() {
  // One segment is enough here for the segment masks, while Absolute_Edit_Format uses them from
  // two on.
  std::string mask = Segments().Count() == 0 ? Absolute_Edit_Format() : Segments_Edit_Format();
  // Prefix and postfix places are free characters: prefix "AB" before "9999" gives "cc9999".
  if (!Prefix.empty()) mask = Repeat_Char(U'c', U_Length(Prefix)) + mask;
  if (!Postfix.empty()) mask += Repeat_Char(U'c', U_Length(Postfix));
  return mask;
}

// ---------------------------------------------------------------------------------------------
// Normalising and cutting texts

bool O_Format::Only_Trims_Text() const {
  // Each condition rules out a step of Adjust_Format_Text that could change more than trailing
  // blanks. A new step there needs its condition here, or the short way will skip it.
  return !f_design_time && Segments().Count() <= 1 && Pad_Zero != '1' && Max_levels() <= 1 && F_Edit_Format.empty() &&
         Prefix.empty() && Postfix.empty();
}

// Lays a text out on the mask: "12345" on "99-999" becomes "12-345", and "1" becomes "10-000",
// since typed characters fill the places from the left. On an all-nines mask of one level the
// zeros go in front instead.
std::string O_Format::Adjust_Format_Text(std::string_view text) {
  // Without a mask the steps below come down to the trim, with a text copied four times on the way.
  if (!dont_adjust_text && Only_Trims_Text()) return Trim_Right_Text(text);
  std::string result(text);
  if (Segments().Count() > 1) {
    const std::string empty_template = Segments_Empty_Template();
    // A blank text and the unfilled template both answer the template, so an empty segmented code
    // has one form.
    if (Is_Empty_Text(text) || text == empty_template) return empty_template;
  }
  if (dont_adjust_text && !f_design_time) return result;
  // A leading blank would take up a place and leave too few zeros to be added.
  if (Pad_Zero == '1' && !f_design_time) result = Trim_Text(result);

  // This call can change the format's length, so it must run before Net_Length() is read further
  // down.
  const std::string mask = Absolute_Edit_Format();
  std::string t = Trim_Right_Text(result);
  // A value that counts as empty is dropped, so the mask alone decides what the empty code looks
  // like.
  if (!mask.empty() && Is_Empty_Value(t) && !f_design_time) t.clear();

  const std::u32string m = U(mask);
  std::u32string chars = U(t);
  // A text longer than the mask is not fitted to it.
  if (chars.size() <= m.size()) {
    if (Is_All_Nines(mask) == '1') {
      const std::u32string zeros(m.size() - chars.size(), U'0');
      // In a code with levels the typed part is the upper level and must stay on the left: with
      // widths 1 and 2, "1" becomes "100". In a single level it is read as a number: "1" on "999"
      // becomes "001".
      chars = Max_levels() > 1 ? chars + zeros : zeros + chars;
    } else {
      // A code typed without any of the mask's separators ("1010010001" for "9-99-999-9999") fills
      // the mask's places in order, as the masked box does while it is typed; writing the
      // separators over its characters would make it another code.
      const auto is_literal = [](char32_t mc) { return mc != U'9' && mc != U'c'; };
      // A text holding one of the mask's literals counts as already laid out: "1-2" on "9-99" is
      // not spread but only filled up to "1-20".
      const bool bare = std::none_of(chars.begin(), chars.end(), [&](char32_t c) {
        return std::any_of(m.begin(), m.end(), [&](char32_t mc) { return is_literal(mc) && mc == c; });
      });
      if (bare && std::any_of(m.begin(), m.end(), is_literal)) {
        std::u32string spread;
        std::size_t next = 0;
        for (const char32_t mc : m) spread += is_literal(mc) ? mc : next < chars.size() ? chars[next++] : U' ';
        // The spread text is taken only when each typed character found a place, so spreading
        // drops none.
        if (next == chars.size()) chars = spread;
      }
      chars.resize(m.size(), U' ');
      for (std::size_t i = 0; i < m.size(); ++i) {
        const char32_t mc = m[i];
        const bool literal = mc != U'9' && mc != U'c';
        // An open digit place becomes 0, while an open "c" place stays blank.
        if (chars[i] == U' ' && mc == U'9') chars[i] = U'0';
        if (literal) chars[i] = mc;
      }
    }
    t = S(chars);
  }

  // Trailing blanks from open "c" places must go before the length is compared. A segmented code
  // keeps them, because its segments are found by position.
  if (Segments().Count() == 0) t = Trim_Right_Text(t);
  if (U_Length(t) < Net_Length()) t = Prefix + t + Postfix;
  // The postfix may itself end in blanks.
  if (Segments().Count() == 0) t = Trim_Right_Text(t);
  return t;
}

// Keeps the code up to its deepest filled level: with widths 2, 3, 4 and zero padding,
// "01-001-0000" is at level 2 and gives the first 6 characters, "01-001".
std::string O_Format::Get_Levels_Net_Text(std::string_view text) const {
  return Copy_Text(text, 1, Level_Length(Get_Level(text)));
}

std::string O_Format::Get_Segments_Net_Text(std::string_view text) const {
  return std::string(text);
}

std::string O_Format::Get_Format_Net_Text(std::string_view text) const {
  if (f_design_time) {
    // Back from the code's end over what only fills the mask; the text up to where that stops.
    const std::u32string chars = U(text);
    const std::u32string mask = U(F_Edit_Format);
    int pos = Length();
    for (; pos >= 1; --pos) {
      const auto at = static_cast<std::size_t>(pos - 1);
      const char32_t ch = at < chars.size() ? chars[at] : U' ';
      const char32_t mc = at < mask.size() ? mask[at] : U'\0';
      // Zeros on digit places, blanks on free places and the mask's own literals are filling:
      // "12-00" on "99-99" steps back over "00" and "-" and gives "12". Places past the end of the
      // text read as blanks.
      if ((mc == U'9' && ch == U'0') || (mc == U'c' && ch == U' ') || ch == mc) continue;
      break;
    }
    return pos <= 0 ? std::string() : Copy_Text(text, 1, pos);
  }
  const std::string trimmed = Trim_Text(text);
  if (F_Edit_Format.empty()) {
    if (Pad_Zero != '1') return trimmed;
    std::u32string chars = U(trimmed);
    while (!chars.empty() && (chars.back() == U'0' || Is_Blank_Char(chars.back()))) chars.pop_back();
    return S(chars);
  }

  // A single-level format takes the length of its mask as its code length. The stored length catches
  // up only when the mask is first expanded; the net text must not depend on whether that happened.
  const int length = Max_levels() <= 1 && Segments().Count() == 0 ? U_Length(F_Edit_Format) : Length();
  const std::u32string chars = U(trimmed);
  if (static_cast<int>(chars.size()) < length) return {};
  const std::u32string mask = U(F_Edit_Format);
  for (int pos = length; pos >= 1; --pos) {
    const auto at = static_cast<std::size_t>(pos - 1);
    const char32_t ch = at < chars.size() ? chars[at] : U'\0';
    const char32_t mc = at < mask.size() ? mask[at] : U'\0';
    const bool filler = mc == U'9' || mc == U'c' || mc == U'0' || mc == U' ' ||
                        (Pad_Zero == '1' && (mc == U'-' || mc == U'/'));
    if (ch == mc || filler) continue;
    return Copy_Text(trimmed, pos, -1);
  }
  return trimmed;
}

// Trailing zeros, blanks and separators are cut, so "AB-12-00" gives "AB-12". A text made only of
// these comes back whole, so the result is not empty unless the text was.
std::string O_Format::Get_Segments_Search_Net_Text(std::string_view text) const {
  const std::u32string chars = U(text);
  for (std::size_t i = chars.size(); i > 0; --i) {
    const char32_t ch = chars[i - 1];
    if (ch != U'0' && ch != U' ' && ch != U'-' && ch != U'\\' && ch != U'/') return S(chars.substr(0, i));
  }
  return std::string(text);
}

// Levels are asked first, then segments, then the stored mask. A plain format returns the text
// untouched, blanks included.
std::string O_Format::Get_Net_Text(std::string_view text) const {
  if (Max_levels() >= 2) return Get_Levels_Net_Text(text);
  if (Segments().Count() > 0) return Get_Segments_Net_Text(text);
  if (!F_Edit_Format.empty()) return Get_Format_Net_Text(text);
  return std::string(text);
}

// Differs from Get_Net_Text in that a segmented code loses its trailing filling and a plain
// runtime code still goes through Get_Format_Net_Text, which trims it. The design-time branch does
// not look at the levels.
std::string O_Format::Get_Search_Net_Text(std::string_view text) const {
  if (f_design_time) {
    if (Segments().Count() > 0) return Get_Segments_Search_Net_Text(text);
    return F_Edit_Format.empty() ? std::string(text) : Get_Format_Net_Text(text);
  }
  if (Max_levels() >= 2) return Get_Levels_Net_Text(text);
  if (Segments().Count() == 0) return Get_Format_Net_Text(text);
  return Get_Segments_Search_Net_Text(text);
}

// Builds a LIKE pattern in which open places match any character: "12-00" on "99-99" gives
// "12-__", and the shorter "12" gives "12%".
std::string O_Format::Get_Search_Text(std::string_view text) {
  std::string result = f_design_time ? std::string() : std::string(text);
  // Expanding the mask may set the length, so this comes before Length() is read.
  const std::u32string mask = U(Get_Edit_Format());
  const std::u32string chars = U(text);
  const int length = Length();
  // Stops at the shortest of length, mask and text, so both strings can be indexed without a
  // further test.
  const std::size_t n = std::min({static_cast<std::size_t>(std::max(length, 0)), mask.size(), chars.size()});
  std::u32string pattern;
  for (std::size_t i = 0; i < n; ++i) {
    const char32_t ch = chars[i];
    const char32_t mc = mask[i];
    const bool unfilled = (mc == U'9' && ch == U'0') || (mc == U'c' && ch == U' ') || ch == U' ';
    // A typed "%", "_" or "!" is the code's own character (LIKE_ESCAPE follows the pattern).
    if (!unfilled && (ch == U'%' || ch == U'_' || ch == static_cast<char32_t>(LIKE_ESCAPE_CHAR)))
      pattern.push_back(static_cast<char32_t>(LIKE_ESCAPE_CHAR));
    pattern.push_back(unfilled ? U'_' : ch);
  }
  const std::string pattern_text = S(pattern);
  // Without a mask the pattern is empty; at runtime the text itself then stands, while at design
  // time the result stays empty.
  if (!Is_Empty_Text(pattern_text) || f_design_time) result = pattern_text;
  if (static_cast<int>(chars.size()) < length) result += "%";
  return result;
}

std::string O_Format::Get_text_without_separator(std::string_view text) const {
  if (Max_levels() <= 1 || F_Separator.empty()) return std::string(text);
  // The separator character is removed wherever it occurs, so the text of a level must not contain
  // it.
  return Remove_Char(text, Char2Code(F_Separator));
}

// Goes by way of the bare levels, so a text that already has its separators does not get them
// twice: with widths 2 and 3 both "01001" and "01-001" give "01-001". Levels the text does not
// reach still get their separator.
std::string O_Format::set_separator_in_text(std::string_view text) const {
  if (Max_levels() <= 1 || F_Separator.empty()) return std::string(text);
  T_Strings parts;
  text_levels2stringlist(text, parts);
  std::string joined;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) joined += F_Separator;
    joined += parts[i];
  }
  return joined;
}

// Appends one entry for each level and does not clear the list first. A format of one level adds
// the whole text as its single entry.
void O_Format::text_levels2stringlist(std::string_view text, T_Strings& list) const {
  const int count = Max_levels();
  if (count < 2) {
    list.push_back(Pad_Zero == '1' ? Pad_Left(text, U'0', Length()) : std::string(text));
    return;
  }
  const std::string bare = Get_text_without_separator(text);
  int pos = 1;
  for (int k = 1; k <= count; ++k) {
    const int width = Levels().Get(k);
    std::string piece = Copy_Text(bare, pos, width);
    pos += width;
    // A short piece is a number within its level, so the zeros go in front: "1" in a level of
    // width 3 becomes "001".
    if (Pad_Zero == '1') piece = Pad_Left(piece, U'0', width);
    list.push_back(piece);
  }
}

// Start positions include the separators, so the text must carry them, unlike in
// text_levels2stringlist. Levels without a width keep their old Text.
void O_Format::Assign_Level_Text(std::string_view text) {
  for (int k = 1; k <= MAX_CODE_LEVELS; ++k) {
    T_Level_Rec& rec = Levels().Level_Rec(k);
    if (rec.width > 0) rec.Text = Copy_Text(text, Get_Level_Start_Pos(k), rec.width);
  }
}

std::string O_Format::Get_Text_Prefix(std::string_view session_id, std::string_view system_prefix,
                                      std::string_view text) const {
  // The prefix stands right behind the system prefix: with system prefix "AB" and length 2,
  // "AB0199" gives "01". Its length comes from the session at runtime and from the format itself
  // at design time.
  const int length = f_design_time ? Prefix_Length() : get_session_params(session_id).Prefix_Length();
  return Copy_Text(text, U_Length(system_prefix) + 1, length);
}

// ---------------------------------------------------------------------------------------------
// The code tree

int O_Format::Get_Level(std::string_view text) const {
  const std::u32string chars = U(text);
  const int has_separator = F_Separator.empty() ? 0 : 1;
  // Searches from the deepest level up and stops at the first one with a significant character:
  // with zero padding and widths 2, 3, 4, "01-001-0000" is at level 2. A blank or all-zero code is
  // at level 1.
  for (int a = Max_levels(); a >= 1; --a) {
    // Starts past the separator, which would otherwise count as a significant character and make
    // each code look as deep as possible.
    const int from = std::max(1, a == 1 ? 1 : Level_Length(a - 1) + 1 + has_separator);
    const int to = Level_Length(a);
    for (int p = from; p <= to && p <= static_cast<int>(chars.size()); ++p) {
      if (Is_Significant(chars[static_cast<std::size_t>(p - 1)])) return a;
    }
  }
  return 1;
}

// Keeps levels 1 to k and empties the rest. With widths 2, 3, 4, zero padding and k = 2,
// "01-001-0023" becomes "01-001-0000". Without a separator the text is cut and filled up with
// zeros only when the format pads with them.
std::string O_Format::Level_Text(std::string_view text, int k) const {
  if (!f_design_time && (Is_Empty_Text(text) || Max_levels() == 1)) return std::string(text);
  if (!F_Separator.empty()) {
    const char32_t separator = Char2Code(F_Separator);
    const char32_t blank = Pad_Zero == '1' ? U'0' : U' ';
    std::u32string chars = U(text);
    const int to = std::min(Length(), static_cast<int>(chars.size()));
    for (int p = Level_Length(k) + 1; p <= to; ++p) {
      char32_t& ch = chars[static_cast<std::size_t>(p - 1)];
      // Separators stay in place, so the result can be compared character by character with a
      // stored code.
      if (ch != separator) ch = blank;
    }
    return S(chars);
  }
  std::string cut = Copy_Text(text, 1, Level_Length(k));
  if (Pad_Zero == '1') cut = Pad_Right(cut, U'0', Length());
  return cut;
}

// A code counts as its own ancestor, since equal levels are accepted. At design time the father
// must equal the emptied son exactly.
T_Logic O_Format::Is_Ancestor(std::string_view father, std::string_view son) const {
  const int father_level = Get_Level(father);
  if (f_design_time)
    return Level_Text(son, father_level) == father && Get_Level(son) >= father_level ? '1' : '0';
  const int son_level = Get_Level(son);
  // Net texts are compared, so a difference only in the filling of the deeper levels does not
  // matter.
  const bool same_head =
      Get_Net_Text(Level_Text(father, father_level)) == Get_Net_Text(Level_Text(son, father_level));
  return same_head && son_level >= father_level ? '1' : '0';
}

// The son must be exactly one level deeper, and the father must be written with its filling: with
// widths 2 and 3 and zero padding, "01-000" is the father of "01-001", but "01" is not.
T_Logic O_Format::Is_Father(std::string_view father, std::string_view son) const {
  const int father_level = Get_Level(father);
  return Level_Text(son, father_level) == father && Get_Level(son) == father_level + 1 ? '1' : '0';
}

// Steps the last character of the next level, so the text must be filled out that far: "01-000"
// gives "01-001". At the deepest level there is no next one, and the result is the next sibling.
std::string O_Format::First_Son(std::string_view text) const {
  if (Is_Empty_Text(text) && !f_design_time) return std::string(text);
  const int level = Get_Level(text);
  const int end = level < Max_levels() ? Level_Length(level + 1) : Level_Length(level);
  return Step_Last_Char(Copy_Text(text, 1, end)) + Copy_Text(text, end + 1, -1);
}

std::string O_Format::Next_ID_At_Same_Level(std::string_view text) const {
  if (Is_Empty_Text(text) && !f_design_time) return std::string(text);
  // Only the last character of the code's own level is stepped and deeper levels are kept:
  // "01-009" gives "01-00A".
  const int end = Level_Length(Get_Level(text));
  return Step_Last_Char(Copy_Text(text, 1, end)) + Copy_Text(text, end + 1, -1);
}

// ---------------------------------------------------------------------------------------------
// Emptiness and equality

T_Logic O_Format::empty_str(std::string_view text) const {
  const std::string_view t = Trimmed_View(text);
  // A blank text is empty for each data type; the cases below decide only for texts with something
  // in them.
  if (t.empty()) return '1';
  switch (data_type) {
    case T_Data_Type::IS_TEXT:
      if (Pad_Zero == '1' || Max_levels() > 1) return Is_Empty_Code(t) ? '1' : '0';
      // Empty when nothing but zeros and blanks: both are single bytes in UTF-8, so the bytes tell.
      return std::all_of(t.begin(), t.end(),
                         [](char c) { return c == '0' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; })
                 ? '1'
                 : '0';
    case T_Data_Type::IS_NUMBER:
      return Text2Num(t) == 0 ? '1' : '0';
    case T_Data_Type::IS_DATE:
      return Is_Zero_Text_Logic(t);
    case T_Data_Type::IS_TIME:
      // Only this exact spelling of midnight counts as empty.
      return t == "00:00:00" ? '1' : '0';
    case T_Data_Type::IS_LOGIC:
      return Text2Logic(t) == '0' ? '1' : '0';
    default:
      return '0';
  }
}

bool O_Format::is_equal(std::string_view text1, std::string_view text2) const {
  if (text1 == text2) return true;
  switch (data_type) {
    case T_Data_Type::IS_TEXT:
    case T_Data_Type::IS_UNKNOWN:
      // Different texts are equal only in a zero-padded format when both are empty, such as "000"
      // and a blank.
      return Pad_Zero == '1' && empty_text(text1) && empty_text(text2);
    case T_Data_Type::IS_NUMBER:
      return Text2Num(text1) == Text2Num(text2);
    case T_Data_Type::IS_DATE:
      return Str2Date(text1) == Str2Date(text2);
    case T_Data_Type::IS_LOGIC:
      return Text2Logic(text1) == Text2Logic(text2);
    default:
      // Types without a case, times among them, are equal only when their texts are identical.
      return false;
  }
}

// ---------------------------------------------------------------------------------------------
// Segments and copying

void O_Format::Data2Segments(std::string_view text) {
  std::u32string rest = U(text);
  for (int i = 0; i < Segments().Count(); ++i) {
    O_Segment* segment = Segments().Get_Segment(i);
    segment->Segment_Text.clear();
    // Once the text has run out, the remaining segments are left empty and keep nothing from an
    // earlier call.
    if (rest.empty()) continue;
    const std::size_t size = static_cast<std::size_t>(std::max(segment->Size(), 0));
    segment->Segment_Text = S(rest.substr(0, size));
    rest.erase(0, std::min(size, rest.size()));
    // One character is dropped between pieces without being compared, so the text must carry its
    // separators: sizes 2 and 3 split "AB-123" into "AB" and "123".
    if (!F_Separator.empty() && !rest.empty()) rest.erase(0, 1);
  }
}

// Segments, data_type and Prefix_Format are not copied. The mask is written straight to its field,
// because the Edit_Format setter would refuse it for several levels or cut it to the length.
void O_Format::Assign(const O_Format& other) {
  if (&other == this) return;
  Id = other.Id;
  F_Separator = other.F_Separator;
  Mask_Char = other.Mask_Char;
  Levels().Assign(other.Levels());
  Dec = other.Dec;
  Pad_Zero = other.Pad_Zero;
  Prefix = other.Prefix;
  Postfix = other.Postfix;
  F_Edit_Format = other.F_Edit_Format;
  User_Format = other.User_Format;
}

void O_Format::Assign_DLL_Dict_Format(const O_DLL_Dict_Format& format) {
  Id = format.Id;
  // Goes through the setter, which turns a NUL separator into none.
  Separator(format.Separator());
  Mask_Char = format.Mask_Char;
  Levels().Assign_DLL_Format_Level(format.Levels());
  Dec = format.Dec;
  Pad_Zero = format.Pad_Zero;
  Prefix = format.Prefix;
  Postfix = format.Postfix;
  F_Edit_Format = format.Edit_Format();
  User_Format = format.User_Format;
}

// ---------------------------------------------------------------------------------------------
// Free operations

std::string Like_Escape(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  // Working on bytes is enough: "%" and "_" are single bytes that never occur inside a longer
  // UTF-8 character. "A_1" becomes "A!_1".
  for (const char c : text) {
    if (c == '%' || c == '_' || c == LIKE_ESCAPE_CHAR) escaped += LIKE_ESCAPE_CHAR;
    escaped += c;
  }
  return escaped;
}

std::string Level_Search_Text(const O_Format* format, std::string_view code) {
  // A code at the deepest level has nothing below it and is searched for exactly, without a
  // wildcard or escapes.
  if (format == nullptr || format->Get_Level(code) == format->Max_levels()) return std::string(code);
  const char* wildcard = get_current_session_driver() == "MSACCESS" ? "*" : "%";
  // With widths 2 and 3 and zero padding, "01-000" has the net text "01" and gives "01-%". The
  // wildcard is added after escaping, so it keeps its meaning.
  return Like_Escape(format->Get_Net_Text(code) + format->Separator()) + wildcard;
}

T_Logic Is_All_Nines(std::string_view text) {
  // Needed because all_of is true for an empty range, which would make a missing mask count as all
  // nines.
  if (Trim_Right_Text(text).empty()) return '0';
  const std::u32string chars = U(text);
  return std::all_of(chars.begin(), chars.end(), [](char32_t ch) { return ch == U'9'; }) ? '1' : '0';
}

// ---------------------------------------------------------------------------------------------
// Design-time levels and format

std::int32_t O_DLL_Format_Levels::Get(int k) const {
  // Bounded by the count, so a width stored above it reads as 0 until the count is raised.
  return k >= 1 && k <= F_Count ? F_Widths[static_cast<std::size_t>(k - 1)] : 0;
}

// Accepts levels above the current count, which lets Assign write the widths before it sets the
// count.
void O_DLL_Format_Levels::Put(int k, std::int32_t width) {
  if (Valid_Level(k)) F_Widths[static_cast<std::size_t>(k - 1)] = Valid_Level_Width(width);
}

void O_DLL_Format_Levels::Put_Counted(int k, std::int32_t width) {
  if (k >= 1 && k <= F_Count) Put(k, width);
}

void O_DLL_Format_Levels::Count(int n) {
  if (!Valid_Level(n)) return;
  F_Count = n;
  // Widths above n are cleared so that raising the count later does not bring them back. Unlike
  // the runtime levels, newly counted ones get no default width.
  for (int k = n + 1; k <= MAX_CODE_LEVELS; ++k) F_Widths[static_cast<std::size_t>(k - 1)] = 0;
}

void O_DLL_Format_Levels::Add(std::int32_t width) {
  if (F_Count >= MAX_CODE_LEVELS) return;
  // The count is kept apart from the widths, so a level added with width 0 still counts here,
  // unlike in O_Levels.
  ++F_Count;
  Put(F_Count, width);
}

void O_DLL_Format_Levels::Delete(int k) {
  if (k < 1 || k > F_Count) return;
  for (int i = k; i < F_Count; ++i)
    F_Widths[static_cast<std::size_t>(i - 1)] = F_Widths[static_cast<std::size_t>(i)];
  F_Widths[static_cast<std::size_t>(F_Count - 1)] = 0;
  // One level always remains; deleting the last one leaves it with width 0.
  F_Count = std::max(F_Count - 1, 1);
}

void O_DLL_Format_Levels::Assign(const O_Levels& levels) {
  for (int k = 1; k <= MAX_CODE_LEVELS; ++k) Put(k, levels.Get(k));
  Count(levels.Count());
}

O_DLL_Dict_Format::O_DLL_Dict_Format()
    : F_Levels(std::make_unique<O_DLL_Format_Levels>()), F_Segments(std::make_unique<O_Segments>()) {
  F_Levels->Count(1);
  F_Levels->Put(1, DEFAULT_DLL_WIDTH);
}

O_DLL_Dict_Format::~O_DLL_Dict_Format() = default;

int O_DLL_Dict_Format::Level_Length(int k) const {
  return Levels_Text_Length(Levels(), F_Separator, k);
}

int O_DLL_Dict_Format::Get_Level_Start_Pos(int k) const {
  return Level_Text_Start(Levels(), F_Separator, k);
}

// Without segments the stored length answers, even when the level widths add up to something else.
int O_DLL_Dict_Format::Length() const {
  const int count = Segments().Count();
  if (count == 0) return F_Length;
  int length = 0;
  for (int i = 0; i < count; ++i) length += Segments().Get_Segment(i)->Size();
  if (!F_Separator.empty()) length += count - 1;
  return length;
}

void O_DLL_Dict_Format::Length(int n) {
  if (Levels().Count() == 0) Levels().Count(1);
  if (Levels().Count() < 2) {
    Levels().Put(1, n);
    F_Length = n;
  } else {
    // With several levels n is ignored and the length is worked out from the widths, so this must
    // be called again after a width changes.
    F_Length = Level_Length(Levels().Count());
  }
}

void O_DLL_Dict_Format::Separator(std::string_view separator) {
  F_Separator = Stored_Separator(separator);
}

void O_DLL_Dict_Format::Edit_Format(std::string_view mask) {
  if (Levels().Count() > 1) return;
  std::string stored(mask);
  // The mask is cut to the stored length, so the length has to be set before the mask.
  if (U_Length(stored) > F_Length) stored = Copy_Text(stored, 1, F_Length);
  F_Edit_Format = stored;
  User_Format = stored.empty() ? '0' : '1';
}

void O_DLL_Dict_Format::Assign(const O_Format& other) {
  Id = other.Id;
  F_Separator = other.Separator();
  Mask_Char = other.Mask_Char;
  Levels().Assign(other.Levels());
  Dec = other.Dec;
  Pad_Zero = other.Pad_Zero;
  Prefix = other.Prefix;
  Postfix = other.Postfix;
  F_Edit_Format = other.Edit_Format();
  User_Format = other.User_Format;
  // Copying the levels does not set the stored length, so it is taken from the source.
  F_Length = other.Length();
}

// The design-time operations run in O_Format (one implementation for both), on a twin that holds
// this format's fields, its segments and its stored length, and follows the design-time rules.
std::unique_ptr<O_Format> O_DLL_Dict_Format::Twin() const {
  auto twin = std::make_unique<O_Format>();
  twin->Assign_DLL_Dict_Format(*this);
  // The twin gets segments of its own, so the two lists share no pointers.
  twin->Segments().Assign(Segments());
  // From here on the twin answers by the design-time rules; the length set next is the one its
  // Length() returns when it has no segments.
  twin->f_design_time = true;
  twin->f_stored_length = F_Length;
  return twin;
}

std::string O_DLL_Dict_Format::Levels_Format() const {
  return Twin()->Levels_Format();
}
std::string O_DLL_Dict_Format::Absolute_Edit_Format() {
  const std::unique_ptr<O_Format> twin = Twin();
  const std::string mask = twin->Absolute_Edit_Format();
  F_Length = twin->f_stored_length;  // the mask's length becomes the stored length
  return mask;
}
// A length set while the mask is expanded is lost with the twin; only Absolute_Edit_Format carries
// it back.
std::string O_DLL_Dict_Format::Get_Edit_Format() const {
  return Twin()->Get_Edit_Format();
}
std::string O_DLL_Dict_Format::Adjust_Format_Text(std::string_view text) const {
  return Twin()->Adjust_Format_Text(text);
}
std::string O_DLL_Dict_Format::Get_Levels_Net_Text(std::string_view text) const {
  return Twin()->Get_Levels_Net_Text(text);
}
std::string O_DLL_Dict_Format::Get_Format_Net_Text(std::string_view text) const {
  return Twin()->Get_Format_Net_Text(text);
}
std::string O_DLL_Dict_Format::Get_Net_Text(std::string_view text) const {
  return Twin()->Get_Net_Text(text);
}
std::string O_DLL_Dict_Format::Get_Search_Net_Text(std::string_view text) const {
  return Twin()->Get_Search_Net_Text(text);
}
std::string O_DLL_Dict_Format::Get_Search_Text(std::string_view text) const {
  return Twin()->Get_Search_Text(text);
}
std::string O_DLL_Dict_Format::Get_text_without_separator(std::string_view text) const {
  return Twin()->Get_text_without_separator(text);
}
std::string O_DLL_Dict_Format::set_separator_in_text(std::string_view text) const {
  return Twin()->set_separator_in_text(text);
}
void O_DLL_Dict_Format::text_levels2stringlist(std::string_view text, T_Strings& list) const {
  Twin()->text_levels2stringlist(text, list);
}
std::string O_DLL_Dict_Format::Get_Text_Prefix(std::string_view system_prefix, std::string_view text) const {
  // The session id can be empty because the design-time branch does not read it.
  return Twin()->Get_Text_Prefix({}, system_prefix, text);
}
int O_DLL_Dict_Format::Get_Level(std::string_view text) const {
  return Twin()->Get_Level(text);
}
std::string O_DLL_Dict_Format::Level_Text(std::string_view text, int k) const {
  return Twin()->Level_Text(text, k);
}
T_Logic O_DLL_Dict_Format::Is_Ancestor(std::string_view father, std::string_view son) const {
  return Twin()->Is_Ancestor(father, son);
}
T_Logic O_DLL_Dict_Format::Is_Father(std::string_view father, std::string_view son) const {
  return Twin()->Is_Father(father, son);
}
// A blank text is stepped here as well, while a runtime format returns it unchanged.
std::string O_DLL_Dict_Format::First_Son(std::string_view text) const {
  return Twin()->First_Son(text);
}
std::string O_DLL_Dict_Format::Next_ID_At_Same_Level(std::string_view text) const {
  return Twin()->Next_ID_At_Same_Level(text);
}
T_Logic O_DLL_Dict_Format::empty_str(std::string_view text) const {
  return Twin()->empty_str(text);
}
bool O_DLL_Dict_Format::is_equal(std::string_view text1, std::string_view text2) const {
  return Twin()->is_equal(text1, text2);
}

}  // namespace zyl
