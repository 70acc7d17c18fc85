/*
 * Pins down the results of the text helpers, from trimming and casing through character positions,
 * searches, substitution and emptiness rules to list handling and splitting. Checks pass literal
 * text to a helper and compare with the exact result, so a failure names the rule that moved.
 * Positions in a text count characters from 1, while list indexes count from 0 and give -1 for no
 * match. The tests depend on no order among themselves; the one that changes a process-wide
 * setting puts it back before it ends.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/globals.h"
#include "foundation/text.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// "محاسبة" (accounting): six Arabic letters, twelve bytes.
const std::string kArabic = "محاسبة";

// The blanks are tab, carriage return, line feed and space; they go from the ends, while a space
// inside the text stays.
TEST(Trimming, OnlyTheFourBlanksAreTrimmed) {
  EXPECT_EQ(Trim_Text("\t\r\n \r\n"), "");
  EXPECT_EQ(Trim_Text(" \tab c\n"), "ab c");
  EXPECT_EQ(Trim_Text("\xC2\xA0x\xC2\xA0"), "\xC2\xA0x\xC2\xA0");  // a non-breaking space stays
  // The explicit length of 2 keeps the leading NUL, at which a plain literal would end. NUL is not
  // a blank, so it stays.
  EXPECT_EQ(Trim_Text(std::string("\0x", 2)), std::string("\0x", 2));
  EXPECT_EQ(Trim_Left_Text("  a "), "a ");
  EXPECT_EQ(Trim_Right_Text("  a "), "  a");
}

// Letters beyond ASCII pass through unchanged, which is why "éa" becomes "éA" and not "ÉA".
TEST(Case, UpperCasingMapsOnlyAtoZ) {
  EXPECT_EQ(Upper_Text("abc"), "ABC");
  EXPECT_EQ(Upper_Text(kArabic), kArabic);
  EXPECT_EQ(Upper_Text("éa"), "éA");
  EXPECT_EQ(Key_Text("  gl_ac "), "GL_AC");
  // A key is the trimmed text upper-cased, made in one piece.
  for (const std::string text : {"", " \t\r\n", " gl_Ac\t", "\xC2\xA0x ", "éa\n", "a b", "ALREADY"})
    EXPECT_EQ(Trim_Upper(text), Upper_Text(Trim_Text(text))) << text;
  EXPECT_EQ(Join_Upper_Name(" jv", "type "), "JV_TYPE");
  // The comparison ignores case but the winner keeps its own spelling. By bytes "abc" would win
  // over "ABD", since 'a' is 0x61 and 'A' is 0x41.
  EXPECT_EQ(Max_Text("abc", "ABD"), "ABD");
  EXPECT_EQ(Max_Text("b", "A"), "b");
}

// The six letters take two bytes each, so a helper that counted bytes would give 12 for the length
// and could cut a letter in half.
TEST(Characters, ArabicTextCountsCharactersNotBytes) {
  EXPECT_EQ(Text_Length(kArabic), 6);
  EXPECT_EQ(Copy_Text(kArabic, 2, 3), "حاس");
  // A count of -1 takes the rest of the text; a count that runs past the end is cut to what is
  // there.
  EXPECT_EQ(Copy_Text(kArabic, 5, -1), "بة");
  EXPECT_EQ(Copy_Text(kArabic, 5, 10), "بة");
  EXPECT_EQ(Copy_Text(kArabic, 7, 1), "");
  EXPECT_EQ(Char_Text_At(kArabic, 6), "ة");
  EXPECT_EQ(Char_At(kArabic, 1), U'م');
  // Positions outside 1 to 6 read as character 0 instead of failing.
  EXPECT_EQ(Char_At(kArabic, 0), 0u);
  EXPECT_EQ(Char_At(kArabic, 7), 0u);
  EXPECT_EQ(Pos_Text("سبة", kArabic), 4);
  EXPECT_EQ(Pad_Left(kArabic, U'ـ', 8), "ــ" + kArabic);
  EXPECT_EQ(Pad_Right("ab", U'-', 1), "ab");  // never cut
  // Two characters go from position 2, leaving letters 1, 4, 5 and 6.
  EXPECT_EQ(Delete_Text(kArabic, 2, 2), "مسبة");
  EXPECT_EQ(Insert_Text(kArabic, "-", 3), "مح-اسبة");
  std::string t = kArabic;
  Set_Char_At(t, 6, U'ه');
  EXPECT_EQ(t, "محاسبه");
  // Position 9 lies past the sixth and last letter, so the write is ignored and the text does not
  // grow.
  Set_Char_At(t, 9, U'x');
  EXPECT_EQ(t, "محاسبه");
  EXPECT_EQ(First_Char("  " + kArabic), "م");
  EXPECT_EQ(First_Char(" \t"), "");
  EXPECT_EQ(Make_Filled_Text(3, U'ب'), "ببب");
  EXPECT_EQ(Remove_Char("ا ب ا", U'ا'), " ب ");
  // Character 0 as the replacement removes the match, whereas Make_Filled_Text takes 0 as a real
  // character to repeat.
  EXPECT_EQ(Replace_Char("أ-ب", U'-', 0), "أب");
  // The last character moves up by one code point; an empty text has none to move and gives
  // U+0001.
  EXPECT_EQ(Next_Text_Key("ab"), "ac");
  EXPECT_EQ(Next_Text_Key(""), "\x01");
  EXPECT_EQ(Next_Text_Key("ا"), "ب");  // alef U+0627, then U+0628
}

TEST(Characters, UndecodableBytesSurviveEveryOperation) {
  const std::string raw = "a\xFF\xC3z";  // two stray bytes
  // Each byte that cannot be decoded counts as one character, so positions stay usable and the
  // conversion to UTF-32 and back loses nothing.
  EXPECT_EQ(Text_Length(raw), 4);
  EXPECT_EQ(U32_To_Utf8(Utf8_To_U32(raw)), raw);
  EXPECT_EQ(Copy_Text(raw, 2, 2), "\xFF\xC3");
  EXPECT_EQ(Upper_Text(raw), "A\xFF\xC3Z");
  EXPECT_EQ(Replace_Text(raw, "z", "q"), "a\xFF\xC3q");
}

TEST(Positions, SearchesIgnoreTheCaseOfLatinLetters) {
  // The sought text comes first, the text to search second. An empty sought text is never found
  // and gives 0.
  EXPECT_EQ(Pos_Text("ab", "xAB"), 2);
  EXPECT_EQ(Pos_Text("", "xAB"), 0);
  EXPECT_EQ(Pos_Text("q", "xAB"), 0);
  // start + k: "b" is the 1st character of "bab" (the text without its first 2), so 3 + 1, one past
  // where it stands; callers rely on this arithmetic.
  EXPECT_EQ(Pos_After("aabab", 3, "b"), 4);
  EXPECT_EQ(Pos_After("aabab", 3, "z"), 0);
  // "aa" stands at 1 and at 2 in "aaa"; a search that jumped past the first hit would report 1.
  EXPECT_EQ(Last_Pos("aa", "aaa"), 2);  // overlapping hits count
  EXPECT_EQ(Count_Text("aaa", "AA"), 2);
  EXPECT_EQ(Nth_Char_Pos("a-b-c", "-", 2), 4);
  EXPECT_EQ(Nth_Char_Pos("a-b-c", "-", 3), 0);
  EXPECT_EQ(Char_Pos_From("aAa", 2, "a"), 3);  // exact case
  std::string t = "one TWO two";
  // The text is edited in place and the result is where the match stood. Only the first match
  // goes, so the blanks on both sides of "TWO" remain next to each other.
  EXPECT_EQ(Remove_First(t, "two"), 5);
  EXPECT_EQ(t, "one  two");
  EXPECT_EQ(Remove_First(t, "six"), 0);
  EXPECT_TRUE(Ends_With_Wildcard("AB%"));
  EXPECT_FALSE(Ends_With_Wildcard(""));
}

TEST(Substitution, ReplaceText) {
  EXPECT_EQ(Replace_Text("aXbx", "x", "-"), "a-b-");
  EXPECT_EQ(Replace_Text("aXbx", "X", "x"), "aXbx");  // old equals new ignoring case
  EXPECT_EQ(Replace_Text("aaa", "aa", "b"), "ba");    // left to right, no overlap
  EXPECT_EQ(Replace_Text("abc", "", "z"), "abc");
  EXPECT_EQ(Replace_Text(kArabic, "اسب", ""), "محة");
  // Replacing everything gives the empty text, not the original.
  EXPECT_EQ(Replace_Text("xX", "x", ""), "");
  EXPECT_EQ(Replace_Text(kArabic, kArabic, ""), "");
}

TEST(Substitution, RemovalAndRepeats) {
  EXPECT_EQ(Replace_Char("  ", U' ', U'x'), "");  // blank text gives empty
  EXPECT_EQ(Replace_Char_By_Text("a\"b", U'"', "\"\""), "a\"\"b");
  EXPECT_EQ(Remove_Spaces(" 1 250 "), "1250");
  EXPECT_EQ(Remove_Commas("1,234,5"), "12345");
  // Only the comma goes: not the Arabic comma, nor a stray byte before it.
  EXPECT_EQ(Remove_Commas("\xC3,1،2,"), "\xC3" "1،2");
  EXPECT_EQ(Remove_Chars("a1b2ج3", "123"), "abج");
  EXPECT_EQ(Remove_Digits("JV-2024-001"), "JV--");
  // The literal is split because "\x01c" would be read as one escape, 0x1C, and the letter would
  // be lost.
  EXPECT_EQ(Remove_Control_Chars("a\tb\x01"
                                 "c"),
            "abc");
  // A carriage return with its line feed becomes one space; a line feed alone stays.
  EXPECT_EQ(Line_Breaks2Spaces("a\r\nb\nc"), "a b\nc");
  EXPECT_EQ(Remove_Leading_Char("000120", "0"), "120");
  EXPECT_EQ(Repeat_Text("ab", 3), "ababab");
  EXPECT_EQ(Repeat_Text("ab", 0), "");
  EXPECT_EQ(Make_Filled_Text(2, 0), std::string(2, '\0'));
}

TEST(Substitution, PrintableTextFollowsTheProcessSetting) {
  T_Main_Data& data = O_Main_Data();
  // The setting is shared by the whole process, so it must be restored for later tests. The checks
  // are EXPECT and not ASSERT so that a failed one still reaches the last line.
  const T_Logic saved = data.Use_Non_Printable_Char;
  data.Use_Non_Printable_Char = '0';
  EXPECT_EQ(Printable_Text("a\x02z"), "az");
  data.Use_Non_Printable_Char = '1';
  EXPECT_EQ(Printable_Text("a\x02z"), "a\x02z");
  data.Use_Non_Printable_Char = saved;
}

TEST(CharacterClasses, NamesAndLetters) {
  EXPECT_TRUE(Is_Letter_Char(U'ب'));
  EXPECT_TRUE(Is_Name_Char(U'_'));
  EXPECT_FALSE(Is_Name_Char(U'-'));
  EXPECT_TRUE(Is_Letter_Text("q"));
  EXPECT_FALSE(Is_Letter_Text("ب"));  // byte comparison: Latin only
  EXPECT_TRUE(Is_Digit_Text("7"));
  EXPECT_TRUE(Is_Name_Text(""));
  EXPECT_TRUE(Is_Name_Text("حساب_1"));
  // Counting stops at the first character that cannot be in a name: four letters, then the blank.
  // The digit after it is not reached.
  EXPECT_EQ(Name_Chars_Count("حساب 1"), 4);
  // This result is an index from 0, while First_Non_Digit_Pos gives a position from 1; both use -1
  // when there is none.
  EXPECT_EQ(First_Non_Name_Char_Index("ab.c"), 2);
  EXPECT_EQ(First_Non_Name_Char_Index("abc"), -1);
  EXPECT_EQ(First_Non_Digit_Pos("12a"), 3);
  EXPECT_EQ(First_Non_Digit_Pos("12"), -1);
  EXPECT_EQ(Valid_Id_Text("a b/ج"), "a_b_ج");
  EXPECT_EQ(Replace_Non_Name_Chars("a.b", 0), "a_b");
  EXPECT_TRUE(Has_Char_In_Set(" 12- ", "-"));
  // The outer blanks do not count as characters outside the set.
  EXPECT_FALSE(Has_Char_Outside_Set(" 12 ", "0123456789"));
  EXPECT_EQ(Index2Letter(2), "C");
  EXPECT_EQ(Char2Code("ب"), 0x628u);
  EXPECT_EQ(Code2Char(0x628), "ب");
}

TEST(Emptiness, ValuesCodesAndNumbers) {
  struct Row {
    const char* text;
    T_Logic empty_value;
  };
  // Zeros with separators count as empty, so an all-zero date or amount does; a single other
  // digit, as in "0001-00-00", makes it a value.
  const Row values[] = {
      {"0000-00-00", '1'}, {"0.00", '1'}, {" - ", '1'}, {"\\", '1'}, {"", '1'},  {" \t", '1'},
      {"0001-00-00", '0'}, {"A", '0'},    {"0.5", '0'}, {"#", '0'},  {"ب", '0'},
  };
  for (const auto& r : values) EXPECT_EQ(Is_Empty_Value_Logic(r.text), r.empty_value) << r.text;

  // Two empty values are the same even when written differently.
  EXPECT_TRUE(Is_Same_Value("0000-00-00", ""));
  EXPECT_TRUE(Is_Same_Value("abc", "ABC"));
  EXPECT_TRUE(Is_Different_Value("abc", "abd"));

  EXPECT_TRUE(Is_Empty_Code("00-000"));
  EXPECT_TRUE(Is_Empty_Code("."));
  EXPECT_FALSE(Is_Empty_Code("00-001"));
  EXPECT_FALSE(Is_Empty_Code("A"));
  EXPECT_EQ(Is_Empty_Code_Logic("0-00", "ACC"), '1');
  EXPECT_EQ(Is_Zero_Text_Logic("0.000"), '1');
  EXPECT_EQ(Is_Empty_Lines_Logic({" ", ""}), '1');
  EXPECT_EQ(Is_Empty_Lines_Logic({}), '1');
  EXPECT_EQ(Is_Empty_Lines_Logic({"", "x"}), '0');

  // Accepted are outer blanks, a leading sign, one decimal point and one exponent with its own
  // sign.
  for (const char* yes : {"-12.5", "1E-3", "+7", " 42 ", "0.5e3"})
    EXPECT_EQ(Is_Number_Text_Logic(yes), '1') << yes;
  // The rejected texts have a sign in the middle, a second point, a trailing letter, no digits, an
  // exponent without digits or two exponents.
  for (const char* no : {"1-2", "1.2.3", "12a", "", "-", "1E", "1E2E3"})
    EXPECT_EQ(Is_Number_Text_Logic(no), '0') << no;
  EXPECT_EQ(Is_Digits_Text_Logic("0123"), '1');
  EXPECT_EQ(Is_Digits_Text_Logic("12 "), '0');
  EXPECT_EQ(Is_Digits_Text_Logic("  "), '0');
  EXPECT_EQ(Is_Date_Separator_Logic("/"), '1');
  EXPECT_EQ(Is_Date_Separator_Logic("."), '0');
}

TEST(Emptiness, TextMatches) {
  using K = t_search_compare_type;
  // The value comes first and the sought text second. The last check turns the search round: the
  // value "b" lies within the sought "abc".
  EXPECT_TRUE(Text_Matches("ab-100", "AB", K::sctMatchFirst));
  EXPECT_FALSE(Text_Matches("x", "0000", K::sctExact));
  EXPECT_TRUE(Text_Matches("0000-00-00", "", K::sctExact));
  EXPECT_TRUE(Text_Matches("xab-100", "B-1", K::sctMatchNear));
  EXPECT_FALSE(Text_Matches("xab-100", "B-1", K::sctMatchFirst));
  EXPECT_TRUE(Text_Matches("b", "abc", K::sctMatchAny));
}

TEST(StringLists, LinesLookupsAndJoins) {
  // All three line endings split, and the one at the very end adds no empty line; an empty line in
  // the middle is kept.
  EXPECT_EQ(Text2Lines("a\r\nb\rc\nd\n"), (T_Strings{"a", "b", "c", "d"}));
  EXPECT_EQ(Text2Lines("a\n\nb"), (T_Strings{"a", "", "b"}));
  T_Strings list{"GL", "ar"};
  EXPECT_FALSE(Add_If_Not_Exist(list, "gl"));
  EXPECT_TRUE(Add_If_Not_Exist(list, "AP"));
  EXPECT_EQ(Index_Of_Text("AR", list), 1);
  EXPECT_EQ(Index_Of_Text("CB", list), -1);

  T_Strings lines{" a ", "  ", "b"};
  // The blank line is dropped as well, so indexes can shift.
  Trim_Upper_Lines(lines);
  EXPECT_EQ(lines, (T_Strings{"A", "B"}));
  Set_Strings_Count(lines, 4);
  EXPECT_EQ(lines, (T_Strings{"A", "B", "", ""}));
  Set_Strings_Count(lines, 1);
  EXPECT_EQ(lines, (T_Strings{"A"}));

  // Matching ignores case: "a" goes in favour of "A" and "B" in favour of "b", and the survivors
  // keep their order.
  T_Strings dup{"a", "B", "A", "c", "b"};
  Remove_Duplicate_Lines(dup);
  EXPECT_EQ(dup, (T_Strings{"A", "c", "b"}));  // the last occurrence is kept

  const T_Strings sql{"select x", "from T", "where T.ok", "order by x"};
  EXPECT_EQ(Find_Text_Line("t.OK", sql), 2);
  EXPECT_EQ(Find_Text_Line_In("x", sql, 1, 2), -1);
  EXPECT_EQ(Find_Text_Line_In("x", sql, 1, -1), 3);

  T_Strings into{"1", "4"};
  Insert_Lines(into, {"2", "3"}, 1);
  // An index past the end appends.
  Insert_Lines(into, {"5"}, 99);
  EXPECT_EQ(into, (T_Strings{"1", "2", "3", "4", "5"}));

  T_Strings q{"a = \"x\""};
  Single_Quotes_Lines(q);
  EXPECT_EQ(q[0], "a = 'x'");

  // Empty items are skipped together with their separator, but blanks in an item are kept.
  EXPECT_EQ(List2Text({"a", "", "b"}, ","), "a,b");
  EXPECT_EQ(List2Text({""}, ","), "");
  EXPECT_EQ(List2Text({" x "}, ","), " x ");
  EXPECT_EQ(List2Text({}, ","), "");
  EXPECT_EQ(List2Semicolon_Text({"GL", "AR"}), "GL;AR");
}

TEST(StringLists, Splitting) {
  T_Strings out;
  // Items are trimmed, quotes protect the separator inside them, and empty items keep their place,
  // the one after the last separator included.
  Split_By_Char(" a;\"b;c\";;d; ", U';', out);
  EXPECT_EQ(out, (T_Strings{"a", "b;c", "", "d", ""}));
  // The output list is replaced, so the items of the call before do not remain.
  Split_By_Char("   ", U';', out);
  EXPECT_TRUE(out.empty());
  Split_By_Char("\"say \"\"hi\"\"\",x", U',', out);
  EXPECT_EQ(out, (T_Strings{"say \"hi\"", "x"}));

  Split_By_Text(" a AND b and c ", " and ", out);
  EXPECT_EQ(out, (T_Strings{"a", "b", "c"}));
  Split_By_Text("", "x", out);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(Text2List("أ،ب", "،"), (T_Strings{"أ", "ب"}));  // an Arabic comma is one character
  EXPECT_EQ(Semicolon2List("GL;AR"), (T_Strings{"GL", "AR"}));

  T_Strings items{"x"};
  EXPECT_EQ(Add_Semicolon_Items("GL;AR", items), 0);
  EXPECT_EQ(items, (T_Strings{"x", "GL", "AR"}));
  EXPECT_EQ(Add_Semicolon_Items("  ", items), -1);

  // Separators become items of their own and the dot stays inside its word, so joining the items
  // gives the input back.
  Split_SQL_Words("Select A.X,#P# from(T)", out);
  EXPECT_EQ(out, (T_Strings{"Select", " ", "A.X", ",", "#", "P", "#", " ", "from", "(", "T", ")"}));
  Tokenize_Text("a  b", " ", false, out);
  EXPECT_EQ(out, (T_Strings{"a", "b"}));
}

}  // namespace
}  // namespace zyl
