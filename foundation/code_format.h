#pragma once

// Code formats. The codes of accounts, cost centres and every other dictionary object are fixed-layout
// texts. A levelled format splits a code into up to 99 levels of given widths, optionally joined by a
// one-character separator, and so defines a tree: a code's level is its deepest level holding a
// significant character, its father is the code with that level blanked, its first son and next
// sibling come from stepping the last character of a level. A segmented format instead concatenates
// segments, each with a sub-format of its own. A single-level format is a plain code of a given length,
// zero-padded or driven by an edit mask.
//
// O_Format is the runtime format every dictionary entry, control, grid cell and search uses to
// normalise entered text, find a code's level, build search patterns and walk the tree. O_DLL_Dict_Format
// is the design-time form kept in module definitions; it is copied into an O_Format when a module's
// dictionaries are registered.
//
// Positions and lengths count characters (code points) and start at 1. A separator always takes exactly
// one position, whatever its length. The chart of accounts (13 characters, separator "-", four levels of
// widths 1, 2, 3 and 4, zero-padded, codes such as "1-01-000-0000") is the running example.

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"
#include "foundation/text.h"
#include "foundation/values.h"

namespace zyl {

inline constexpr int MAX_CODE_LEVELS = 99;
// The widest level a format keeps. A width read from a stored definition outside 0..this (a negative
// one among them) is brought into it, so no geometry ever points before or far past a code.
inline constexpr std::int32_t MAX_LEVEL_WIDTH = 250;
std::int32_t Valid_Level_Width(std::int32_t width);

// What the mask characters of a code are (carried; no operation reads it).
enum class T_Mask_Char { mcChar, mcNumber };

class O_Format;
class O_DLL_Format_Levels;
class O_DLL_Dict_Format;

// ---------------------------------------------------------------------------------------------
// The level table of a runtime format

class O_Levels : public O_Persistent {
 public:
  O_Levels();

  // Every width 0, then level 1 of width 20.
  void Clear();

  // Width of level k (1..99); 0 for any other k, which is never written.
  std::int32_t Get(int k) const;
  void Put(int k, std::int32_t width);

  // The highest level with a width above 0; 1 when none has one. Lower levels may have width 0.
  int Count() const;
  // Stores n; levels above n lose their width, levels 1..n without one get 20, and every level's
  // text and dictionary id are cleared.
  void Count(int n);

  std::int32_t Level1() const { return Get(1); }
  std::int32_t Level2() const { return Get(2); }
  std::int32_t Level3() const { return Get(3); }
  std::int32_t Level4() const { return Get(4); }
  std::int32_t Level5() const { return Get(5); }
  std::int32_t Level6() const { return Get(6); }
  std::int32_t Level7() const { return Get(7); }
  std::int32_t Level8() const { return Get(8); }
  std::int32_t Level9() const { return Get(9); }
  void Level1(std::int32_t w) { Put(1, w); }
  void Level2(std::int32_t w) { Put(2, w); }
  void Level3(std::int32_t w) { Put(3, w); }
  void Level4(std::int32_t w) { Put(4, w); }
  void Level5(std::int32_t w) { Put(5, w); }
  void Level6(std::int32_t w) { Put(6, w); }
  void Level7(std::int32_t w) { Put(7, w); }
  void Level8(std::int32_t w) { Put(8, w); }
  void Level9(std::int32_t w) { Put(9, w); }

  // The level after the count gets the width, while the count is below 99.
  void Add(std::int32_t width);
  // Levels k + 1 .. count move up one place; the former last level becomes unused. k above the count
  // changes nothing.
  void Delete(int k);
  // Width, text and dictionary id of all 99 levels.
  void Assign(const O_Levels& other);
  void Assign_DLL_Format_Level(const O_DLL_Format_Levels& levels);

  // The record of level k (1..99): its width, its piece of the last code handed to
  // O_Format::Assign_Level_Text and the dictionary that names it.
  // The caller may give the level a width through it.
  T_Level_Rec& Level_Rec(int k) {
    T_Level_Rec& rec = Rec_Levels.at(static_cast<std::size_t>(k - 1));
    f_top = std::max(f_top, k);
    return rec;
  }
  const T_Level_Rec& Level_Rec(int k) const { return Rec_Levels.at(static_cast<std::size_t>(k - 1)); }

  std::int32_t F_Count = 0;  // written by Count(n); nothing reads it

 private:
  T_Rec_Levels Rec_Levels;
  // No level above this one has a width: every writer of a width raises it. Count, asked for nearly
  // every format question a cell's checks put, looks from here down instead of over all 99 records.
  int f_top = 1;
};

// ---------------------------------------------------------------------------------------------
// Segments

class O_Segment {
 public:
  O_Segment();
  ~O_Segment();
  O_Segment(const O_Segment&) = delete;
  O_Segment& operator=(const O_Segment&) = delete;

  // Copies Segment_Id, Fld_Name, the stored size, Show_Type, Auto_Serial and Related_Dict only.
  void Assign(const O_Segment& other);

  // The Length of the segment's format.
  int Size() const;
  const O_Format& Dict_Format() const { return *F_Dict_Format; }
  O_Format& Dict_Format() { return *F_Dict_Format; }
  // Copies the given format into the segment's own.
  void Dict_Format(const O_Format& format);

  std::string Segment_Id;
  std::string Fld_Name;
  std::int32_t Stored_Size = 0;  // carried; only Assign writes it
  std::string Show_Type;
  T_Logic Auto_Serial = '0';
  std::string Related_Dict;
  std::string Segment_Text;  // the segment's part of the last code handed to Data2Segments
  std::string Segment_Text_adescr;
  std::string Segment_Text_ldescr;
  T_Logic Is_Additional = '0';
  T_Logic Is_Segment = '0';
  std::unique_ptr<O_Value> Default_Value;  // an IS_TEXT value
  T_Logic Force_Default = '0';

 private:
  std::unique_ptr<O_Format> F_Dict_Format;
};

// An owning list of segments in order.
class O_Segments {
 public:
  O_Segments() = default;
  ~O_Segments() { Clear_data(); }
  O_Segments(const O_Segments&) = delete;
  O_Segments& operator=(const O_Segments&) = delete;

  int Count() const { return static_cast<int>(F_Items.size()); }
  O_Segment* Get_Segment(int index) const;
  // The list takes ownership.
  void Add_Segment(O_Segment* segment);
  // Removes without freeing; the caller owns the segment afterwards.
  O_Segment* Delete_Segment(int index);
  void Clear_data();
  // Clear_data, then one new segment per segment of other, Assigned from it.
  void Assign(const O_Segments& other);

 private:
  std::vector<O_Segment*> F_Items;
};

// ---------------------------------------------------------------------------------------------
// The runtime format

class O_Format : public O_Persistent {
 public:
  O_Format();
  ~O_Format() override;
  O_Format(const O_Format&) = delete;
  O_Format& operator=(const O_Format&) = delete;

  // --- geometry and settings
  int Max_levels() const { return Levels().Count(); }
  // Sum of the widths of levels 1..k, plus k - 1 with a separator.
  int Level_Length(int k) const;
  // 1 for k below 2, else Level_Length(k - 1) + 1, plus 1 with a separator.
  int Get_Level_Start_Pos(int k) const;
  // With segments their sizes (and separators); without, Level_Length(Max_levels).
  int Length() const;
  // Sets level 1's width while the format has at most one level; otherwise nothing.
  void Length(int n);
  int Segment_Length(int n) const;
  int Segments_Length() const;
  // The code length without prefix and postfix.
  int Net_Length() const;
  T_Logic Has_Separator() const { return F_Separator.empty() ? '0' : '1'; }
  const std::string& Separator() const { return F_Separator; }
  // The single character 0 (how definitions write "no separator") stores an empty separator.
  void Separator(std::string_view separator);
  const std::string& Edit_Format() const { return F_Edit_Format; }
  // Only for formats of at most one level: the mask cut to Length; User_Format follows.
  void Edit_Format(std::string_view mask);
  T_Logic Has_Auto_Serial_Segment() const;

  // --- edit masks ("9" a digit position, "c" any character, anything else a literal)
  std::string Levels_Format() const;
  // The full mask without prefix and postfix. A single-level format with a mask adopts the mask's
  // length as its code length here.
  std::string Absolute_Edit_Format();
  std::string Get_Edit_Format();

  // --- normalising and cutting texts
  // What a user typed, turned into the stored form of the code.
  std::string Adjust_Format_Text(std::string_view text);
  // Whether Adjust_Format_Text does no more than cut the blanks at the end (no mask, levels,
  // segments, zero padding, prefix or postfix): a plain text column asks it for every cell.
  bool Only_Trims_Text() const;
  std::string Get_Levels_Net_Text(std::string_view text) const;
  std::string Get_Segments_Net_Text(std::string_view text) const;
  std::string Get_Format_Net_Text(std::string_view text) const;
  std::string Get_Segments_Search_Net_Text(std::string_view text) const;
  // The significant head of a code ("1-01" for "1-01-000-0000").
  std::string Get_Net_Text(std::string_view text) const;
  std::string Get_Search_Net_Text(std::string_view text) const;
  // A LIKE pattern of a partly typed code: "_" for every unfilled position, "%" when it is short.
  std::string Get_Search_Text(std::string_view text);
  std::string Get_text_without_separator(std::string_view text) const;
  std::string set_separator_in_text(std::string_view text) const;
  void text_levels2stringlist(std::string_view text, T_Strings& list) const;
  void Assign_Level_Text(std::string_view text);
  // The date prefix that follows the system prefix in a code; its length is the session's
  // Prefix_Length.
  std::string Get_Text_Prefix(std::string_view session_id, std::string_view system_prefix,
                              std::string_view text) const;

  // --- the code tree
  int Get_Level(std::string_view text) const;
  // The code cut to level k: deeper positions zero-filled (or blanked), the length kept.
  std::string Level_Text(std::string_view text, int k) const;
  T_Logic Is_Ancestor(std::string_view father, std::string_view son) const;
  T_Logic Is_Father(std::string_view father, std::string_view son) const;
  std::string First_Son(std::string_view text) const;
  std::string Next_ID_At_Same_Level(std::string_view text) const;

  // --- emptiness and equality
  T_Logic empty_str(std::string_view text) const;
  T_Logic not_empty_str(std::string_view text) const { return empty_str(text) == '1' ? '0' : '1'; }
  bool empty_text(std::string_view text) const { return empty_str(text) == '1'; }
  bool not_empty_text(std::string_view text) const { return !empty_text(text); }
  bool is_equal(std::string_view text1, std::string_view text2) const;
  bool is_not_equal(std::string_view text1, std::string_view text2) const { return !is_equal(text1, text2); }

  // --- segments
  // Hands each segment its piece of the code.
  void Data2Segments(std::string_view text);

  // --- copying
  // Everything but data_type, the segments, the prefix format and dont_adjust_text.
  void Assign(const O_Format& other);
  void Assign_DLL_Dict_Format(const O_DLL_Dict_Format& format);

  const O_Levels& Levels() const { return *F_Levels; }
  O_Levels& Levels() { return *F_Levels; }
  const O_Segments& Segments() const { return *F_Segments; }
  O_Segments& Segments() { return *F_Segments; }

  std::string Id;
  T_Mask_Char Mask_Char = T_Mask_Char::mcChar;
  T_Logic Pad_Zero = '0';
  std::string Prefix;
  std::string Postfix;
  T_Data_Type data_type = T_Data_Type::IS_TEXT;
  std::int32_t Dec = 0;
  T_Logic User_Format = '0';
  O_Format* Prefix_Format = nullptr;  // referenced, not owned
  bool dont_adjust_text = false;

 private:
  friend class O_DLL_Dict_Format;

  std::string Segments_Edit_Format();
  std::string Segments_Empty_Template();
  bool Is_Significant(char32_t ch) const;

  std::string F_Separator;
  std::string F_Edit_Format;
  std::unique_ptr<O_Levels> F_Levels;
  std::unique_ptr<O_Segments> F_Segments;
  // Set only on the working twin of a design-time format (O_DLL_Dict_Format::Twin): the operations
  // then follow the design-time rules, with the stored length as the code length.
  bool f_design_time = false;
  int f_stored_length = 0;
};

// LIKE patterns made from codes escape what a code may hold that LIKE reads as a wildcard: "%" and "_"
// (and the escape character itself) are preceded by "!", and the condition names the escape
// character by LIKE_ESCAPE written right after the pattern. A search under "1_" then finds the codes
// that begin with "1_", not every code that begins with "1".
inline constexpr char LIKE_ESCAPE_CHAR = '!';
inline constexpr std::string_view LIKE_ESCAPE = " Escape \"!\"";
std::string Like_Escape(std::string_view text);

// The pattern that selects a code's descendants: the code's significant head (escaped, see above), the
// separator and the wildcard ("*" on MSACCESS sessions, "%" otherwise); the code unchanged when there
// is no format or the code is at the last level (it is then compared with "=").
std::string Level_Search_Text(const O_Format* format, std::string_view code);

// "1" when the text, without trailing blanks, is not empty and every character of it is "9".
T_Logic Is_All_Nines(std::string_view text);

// ---------------------------------------------------------------------------------------------
// The design-time twins, kept in module definitions

class O_DLL_Format_Levels : public O_Persistent {
 public:
  O_DLL_Format_Levels() = default;

  void Clear() { Count(1); }
  // The width of level k for k from 1 to the count; 0 otherwise.
  std::int32_t Get(int k) const;
  // Sets level k for k up to 99, also above the count.
  void Put(int k, std::int32_t width);
  int Count() const { return F_Count; }
  // For n in 1..99 only: the count becomes n and the levels above it lose their width.
  void Count(int n);

  std::int32_t Level1() const { return Get(1); }
  std::int32_t Level2() const { return Get(2); }
  std::int32_t Level3() const { return Get(3); }
  std::int32_t Level4() const { return Get(4); }
  std::int32_t Level5() const { return Get(5); }
  std::int32_t Level6() const { return Get(6); }
  std::int32_t Level7() const { return Get(7); }
  std::int32_t Level8() const { return Get(8); }
  std::int32_t Level9() const { return Get(9); }
  // Set the width only for a level from 1 to the count.
  void Level1(std::int32_t w) { Put_Counted(1, w); }
  void Level2(std::int32_t w) { Put_Counted(2, w); }
  void Level3(std::int32_t w) { Put_Counted(3, w); }
  void Level4(std::int32_t w) { Put_Counted(4, w); }
  void Level5(std::int32_t w) { Put_Counted(5, w); }
  void Level6(std::int32_t w) { Put_Counted(6, w); }
  void Level7(std::int32_t w) { Put_Counted(7, w); }
  void Level8(std::int32_t w) { Put_Counted(8, w); }
  void Level9(std::int32_t w) { Put_Counted(9, w); }

  void Add(std::int32_t width);
  void Delete(int k);
  // The 99 widths of a runtime level table, then its level count.
  void Assign(const O_Levels& levels);

 private:
  void Put_Counted(int k, std::int32_t width);

  std::array<std::int32_t, MAX_CODE_LEVELS> F_Widths{};
  std::int32_t F_Count = 0;
};

class O_DLL_Dict_Format : public O_Persistent {
 public:
  O_DLL_Dict_Format();
  ~O_DLL_Dict_Format() override;
  O_DLL_Dict_Format(const O_DLL_Dict_Format&) = delete;
  O_DLL_Dict_Format& operator=(const O_DLL_Dict_Format&) = delete;

  int Max_levels() const { return Levels().Count(); }
  int Level_Length(int k) const;
  int Get_Level_Start_Pos(int k) const;
  // The stored length, unless there are segments.
  int Length() const;
  // With fewer than 2 levels: level 1's width and the stored length := n; with more, the stored length
  // follows the levels and n is ignored.
  void Length(int n);
  T_Logic Has_Separator() const { return F_Separator.empty() ? '0' : '1'; }
  const std::string& Separator() const { return F_Separator; }
  void Separator(std::string_view separator);
  const std::string& Edit_Format() const { return F_Edit_Format; }
  void Edit_Format(std::string_view mask);
  // Also takes the other's Length as the stored length.
  void Assign(const O_Format& other);

  // The operations of O_Format under the same names, over this format's fields. They run in O_Format
  // itself, on a working twin that carries the design-time rules where they differ (the stored
  // length is the code length; no shortcuts for empty texts; Is_Ancestor compares exactly; the date
  // prefix length comes from the process-wide parameters; see code_format.cpp).
  std::string Levels_Format() const;
  std::string Absolute_Edit_Format();
  std::string Get_Edit_Format() const;
  std::string Adjust_Format_Text(std::string_view text) const;
  std::string Get_Levels_Net_Text(std::string_view text) const;
  std::string Get_Format_Net_Text(std::string_view text) const;
  std::string Get_Net_Text(std::string_view text) const;
  std::string Get_Search_Net_Text(std::string_view text) const;
  std::string Get_Search_Text(std::string_view text) const;
  std::string Get_text_without_separator(std::string_view text) const;
  std::string set_separator_in_text(std::string_view text) const;
  void text_levels2stringlist(std::string_view text, T_Strings& list) const;
  std::string Get_Text_Prefix(std::string_view system_prefix, std::string_view text) const;
  int Get_Level(std::string_view text) const;
  std::string Level_Text(std::string_view text, int k) const;
  T_Logic Is_Ancestor(std::string_view father, std::string_view son) const;
  T_Logic Is_Father(std::string_view father, std::string_view son) const;
  std::string First_Son(std::string_view text) const;
  std::string Next_ID_At_Same_Level(std::string_view text) const;
  T_Logic empty_str(std::string_view text) const;
  bool is_equal(std::string_view text1, std::string_view text2) const;

  const O_DLL_Format_Levels& Levels() const { return *F_Levels; }
  O_DLL_Format_Levels& Levels() { return *F_Levels; }
  const O_Segments& Segments() const { return *F_Segments; }
  O_Segments& Segments() { return *F_Segments; }

  std::string Id;
  T_Mask_Char Mask_Char = T_Mask_Char::mcChar;
  T_Logic Pad_Zero = '0';
  std::string Prefix;
  std::string Postfix;
  std::int32_t Dec = 0;
  T_Logic User_Format = '0';

 private:
  // The runtime format that runs this one's operations under the design-time rules.
  std::unique_ptr<O_Format> Twin() const;

  std::string F_Separator;
  std::int32_t F_Length = 100;
  std::string F_Edit_Format;
  std::unique_ptr<O_DLL_Format_Levels> F_Levels;
  std::unique_ptr<O_Segments> F_Segments;
};

}  // namespace zyl
