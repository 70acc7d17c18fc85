#pragma once

// Free functions over texts and string lists: trimming, case, positions, substitution, character
// classes, the emptiness tests of values and codes, splitting and joining. Every layer calls them, so
// what counts as blank, empty or equal here binds the whole system.
//
// Texts are UTF-8. Positions and lengths count characters (code points), not bytes; positions count
// from 1. Blank characters are exactly space, tab, CR and LF. Upper-casing maps only a..z, so Arabic
// text passes through unchanged. A byte that is not valid UTF-8 counts as one character of its own and
// is written back unchanged, so no operation here corrupts text it cannot decode.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"

namespace zyl {

// An ordered list of texts (the lines of a string list).
using T_Strings = std::vector<std::string>;

// ---------------------------------------------------------------------------------------------
// Characters of a UTF-8 text

// The characters of a text. An undecodable byte b becomes the code 0xDC00 + b, which
// U32_To_Utf8 and Append_Char turn back into the same byte.
std::u32string Utf8_To_U32(std::string_view text);
std::string U32_To_Utf8(std::u32string_view chars);
void Append_Char(std::string& text, char32_t ch);
// True when every byte belongs to a character in its shortest form: no stray or cut-off byte, no
// over-long form, no surrogate, nothing beyond U+10FFFF.
bool Is_Well_Formed_Utf8(std::string_view text);

// ---------------------------------------------------------------------------------------------
// Trimming, case and length

bool Is_Blank_Char(char32_t ch);
std::string Trim_Text(std::string_view text);
// The same part of the text as Trim_Text, without a copy (it points into the text).
std::string_view Trimmed_View(std::string_view text);
std::string Trim_Left_Text(std::string_view text);
std::string Trim_Right_Text(std::string_view text);
std::string Upper_Text(std::string_view text);
std::string Trim_Upper(std::string_view text);
std::string Key_Text(std::string_view text);
int Text_Length(std::string_view text);
std::string Text_Or_Default(std::string_view text, std::string_view default_text);
std::string Update_Text(std::string_view old_text, std::string_view new_text);
std::string Update_Text_Forced(std::string_view old_text, std::string_view new_text, bool force);
std::string Max_Text(std::string_view a, std::string_view b);
std::string Join_Upper_Name(std::string_view a, std::string_view b);

// ---------------------------------------------------------------------------------------------
// Positions and pieces (searches ignore the case of a..z unless said otherwise)

// count -1 means to the end.
std::string Copy_Text(std::string_view text, int from, int count);
std::string Char_Text_At(std::string_view text, int pos);
// Character 0 when pos is outside the text.
char32_t Char_At(std::string_view text, int pos);
void Set_Char_At(std::string& text, int pos, char32_t ch);
std::string First_Char(std::string_view text);
std::string Insert_Text(std::string_view text, std::string_view sub, int pos);
std::string Delete_Text(std::string_view text, int pos, int count);
int Pos_Text(std::string_view sub, std::string_view text);
// start + k, k being Pos_Text of sub in the text without its first start - 1 characters; 0 when absent.
int Pos_After(std::string_view text, int start, std::string_view sub);
int Last_Pos(std::string_view sub, std::string_view text);
int Nth_Char_Pos(std::string_view text, std::string_view sep, int n);
int Count_Text(std::string_view text, std::string_view sub);
// Exact case.
int Char_Pos_From(std::string_view text, int pos, std::string_view sub);
int Remove_First(std::string& text, std::string_view sub);
bool Ends_With_Wildcard(std::string_view text);

// ---------------------------------------------------------------------------------------------
// Substitution and removal

// Every occurrence of old_text (case ignored) replaced from left to right; the text unchanged when
// old_text is empty or equals new_text ignoring case.
std::string Replace_Text(std::string_view text, std::string_view old_text, std::string_view new_text);
// new_ch 0 removes the character.
std::string Replace_Char(std::string_view text, char32_t old_ch, char32_t new_ch);
std::string Replace_Char_By_Text(std::string_view text, char32_t ch, std::string_view sub);
std::string Remove_Char(std::string_view text, char32_t ch);
std::string Remove_Spaces(std::string_view text);
std::string Remove_Commas(std::string_view text);
// Every character of the set (itself a text) removed.
std::string Remove_Chars(std::string_view text, std::string_view set);
std::string Remove_Digits(std::string_view text);
std::string Remove_Control_Chars(std::string_view text);
std::string Printable_Text(std::string_view text);
std::string Line_Breaks2Spaces(std::string_view text);
std::string Remove_Leading_Char(std::string_view text, std::string_view ch);
std::string Repeat_Char(char32_t ch, int n);
std::string Repeat_Text(std::string_view text, int n);
std::string Make_Filled_Text(int n, char32_t ch);
std::string Pad_Left(std::string_view text, char32_t ch, int width);
std::string Pad_Right(std::string_view text, char32_t ch, int width);
std::string Next_Text_Key(std::string_view text);

// ---------------------------------------------------------------------------------------------
// Character classes

bool Is_Letter_Char(char32_t ch);
bool Is_Digit_Char(char32_t ch);
// Holds a digit other than 0: an empty amount ("0.00") or date ("0000-00-00") holds none.
bool Has_Nonzero_Digit(std::string_view text);
bool Is_Name_Char(char32_t ch);
bool Is_Letter_Text(std::string_view text);
bool Is_Digit_Text(std::string_view text);
bool Is_Name_Text(std::string_view text);
int Name_Chars_Count(std::string_view text);
int First_Non_Name_Char_Index(std::string_view text);  // 0-based; -1 when none
int First_Non_Digit_Pos(std::string_view text);        // 1-based; -1 when none
std::string Replace_Non_Name_Chars(std::string_view text, char32_t ch);
std::string Valid_Id_Text(std::string_view text);
std::string Valid_Name_Text(std::string_view text);
std::string Keep_Name_Chars(std::string_view text);
bool Has_Char_In_Set(std::string_view text, std::string_view set);
bool Has_Char_Outside_Set(std::string_view text, std::string_view set);
std::string Index2Letter(int n);
// The code of the first character of a text (0 for an empty text); a character from its code.
char32_t Char2Code(std::string_view ch);
std::string Code2Char(char32_t code);
std::string Byte2Char(unsigned char byte);

// ---------------------------------------------------------------------------------------------
// Emptiness and equality of values and codes

bool Is_Empty_Text(std::string_view text);
bool Is_Not_Empty_Text(std::string_view text);
T_Logic Is_Empty_Text_Logic(std::string_view text);
T_Logic Is_Empty_Lines_Logic(const T_Strings& lines);
T_Logic Is_Empty_Value_Logic(std::string_view text);
bool Is_Empty_Value(std::string_view text);
bool Is_Not_Empty_Value(std::string_view text);
std::string Value_Compare_Text(std::string_view text);
bool Is_Same_Value(std::string_view a, std::string_view b);
bool Is_Different_Value(std::string_view a, std::string_view b);
bool Is_Empty_Code(std::string_view code);
bool Is_Not_Empty_Code(std::string_view code);
T_Logic Is_Empty_Code_Logic(std::string_view code, std::string_view dict_name = {});
bool Is_Zero_Text(std::string_view text);
T_Logic Is_Zero_Text_Logic(std::string_view text);
T_Logic Is_Number_Text_Logic(std::string_view text);
// The text with Arabic-Indic digits ("١٢٣", and the Persian forms "۱۲۳") as ASCII digits and the
// Arabic decimal separator "٫" as "."; every other character as it is.
std::string Ascii_Digits(std::string_view text);
T_Logic Is_Digits_Text_Logic(std::string_view text);
T_Logic Is_Date_Separator_Logic(std::string_view text);
bool Text_Matches(std::string_view value, std::string_view pattern, t_search_compare_type kind);

// ---------------------------------------------------------------------------------------------
// String lists

// Lines end at CR LF, CR or LF; a final line break adds no empty line.
T_Strings Text2Lines(std::string_view text);
void Add_Text_Lines(T_Strings& list, std::string_view text);
bool Add_If_Not_Exist(T_Strings& list, std::string_view text);
void Trim_Lines(T_Strings& list);
void Trim_Upper_Lines(T_Strings& list);
void Set_Strings_Count(T_Strings& list, int n);
void Remove_Duplicate_Lines(T_Strings& list);
int Index_Of_Text(std::string_view text, const T_Strings& list);
int Find_Text_Line(std::string_view text, const T_Strings& list);
int Find_Text_Line_In(std::string_view text, const T_Strings& list, int from, int to);
void Insert_Lines(T_Strings& list, const T_Strings& other, int index);
void Single_Quotes_Lines(T_Strings& list);
// Parts of the trimmed text between occurrences of ch; a part in double quotes keeps ch and loses its
// quotes (a doubled quote inside stands for one).
void Split_By_Char(std::string_view text, char32_t ch, T_Strings& list);
void Split_By_Text(std::string_view text, std::string_view sep, T_Strings& list);
void Split_Text(std::string_view text, std::string_view sep, T_Strings& list);
T_Strings Text2List(std::string_view text, std::string_view sep);
T_Strings Split2List(std::string_view text, std::string_view sep);
T_Strings Semicolon_Text2List(std::string_view text);
T_Strings Split_Semicolon_Text(std::string_view text);
T_Strings Semicolon2List(std::string_view text);
T_Result Add_Semicolon_Items(std::string_view text, T_Strings& list);
std::string List2Text(const T_Strings& list, std::string_view sep);
std::string Strings2Text(const T_Strings& list, std::string_view sep);
std::string List2Semicolon_Text(const T_Strings& list);
void Tokenize_Text(std::string_view text, std::string_view set, bool keep, T_Strings& list);
void Split_SQL_Words(std::string_view text, T_Strings& list);
std::string Char_Array2Text(const t_char_array& chars);
t_char_array Text2Char_Array(std::string_view text);

// ---------------------------------------------------------------------------------------------
// Other small operations

// Sounds the user-interface beep through the handler the user-interface layer installs (nothing
// happens until one is installed).
void Beep_Sound();
void Set_Beep_Handler(T_Normal_Event handler);

template <typename T>
void Free_And_Nil(T*& object) {
  delete object;
  object = nullptr;
}

void Copy_Rect(t_coordinate& target, const t_coordinate& source);

}  // namespace zyl
