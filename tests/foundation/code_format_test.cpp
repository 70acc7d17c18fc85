/*
 * Checks the formats that give codes their shape: level widths, separators, zero padding, masks,
 * prefixes and segments. A format takes typed text to its stored form, and the other operations,
 * such as finding the level, the first son, the next sibling or a search pattern, work from the
 * widths and the separator. Most tests use one chart of accounts with four levels, where
 * 1-01-005-0020 is a code of the last level. The design-time format is a separate type with its
 * own level table, tested against the runtime one and for the points where the two differ. Level
 * tables are also tested alone, since each counts its levels differently.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/basic_session.h"
#include "foundation/code_format.h"
#include "foundation/globals.h"
#include "foundation/text.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// The chart of accounts: 13 characters, separator "-", levels 1-2-3-4, zero-padded. Its properties are
// set in the order a stored definition is read back.
void Make_Account_Format(O_Format& f) {
  // The length agrees with the levels set below: 1+2+3+4 characters and three separators make 13.
  f.Length(13);
  f.Pad_Zero = '1';
  f.Separator("-");
  f.Levels().Count(4);
  const int widths[9] = {1, 2, 3, 4, 0, 0, 0, 0, 0};
  f.Levels().Level1(widths[0]);
  f.Levels().Level2(widths[1]);
  f.Levels().Level3(widths[2]);
  f.Levels().Level4(widths[3]);
  // Writing 0 to levels 5 to 9 does not raise the count: a runtime level counts only through a
  // width above 0, so the format stays at four levels.
  f.Levels().Level5(widths[4]);
  f.Levels().Level6(widths[5]);
  f.Levels().Level7(widths[6]);
  f.Levels().Level8(widths[7]);
  f.Levels().Level9(widths[8]);
}

class CodeFormatAccount : public ::testing::Test {
 protected:
  void SetUp() override { Make_Account_Format(acc); }
  O_Format acc;
};

TEST_F(CodeFormatAccount, GeometryFollowsWidthsAndSeparator) {
  EXPECT_EQ(acc.Max_levels(), 4);
  EXPECT_EQ(acc.Length(), 13);
  EXPECT_EQ(acc.Has_Separator(), '1');
  // Lengths run from the start of the code and include the separators: 1, then 1+1+2=4, 4+1+3=8
  // and 8+1+4=13. Start positions count from 1, so level 2 starts at 3, just after the first
  // separator.
  const int lengths[] = {1, 4, 8, 13};
  const int starts[] = {1, 3, 6, 10};
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(acc.Level_Length(k), lengths[k - 1]) << k;
    EXPECT_EQ(acc.Get_Level_Start_Pos(k), starts[k - 1]) << k;
  }
  EXPECT_EQ(acc.Absolute_Edit_Format(), "9-99-999-9999");
  EXPECT_EQ(acc.Get_Edit_Format(), "9-99-999-9999");
  EXPECT_EQ(acc.Net_Length(), 13);
}

TEST_F(CodeFormatAccount, AdjustFormatTextFillsEveryLevel) {
  // Levels that were not typed are filled with zeros, so each stored code here is 13 characters
  // long. Even empty input becomes the all-zero code, not an empty text.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"1", "1-00-000-0000"},      {"1-01", "1-01-000-0000"},
      {" 1-01 ", "1-01-000-0000"}, {"1-01-005-0001", "1-01-005-0001"},
      {"", "0-00-000-0000"},       {"0", "0-00-000-0000"},
      // typed without separators: the digits fill the places in order
      {"1010010001", "1-01-001-0001"}, {"101", "1-01-000-0000"},
  };
  for (const auto& [typed, stored] : cases) EXPECT_EQ(acc.Adjust_Format_Text(typed), stored) << typed;
}

TEST_F(CodeFormatAccount, LevelsNetTextsAndSearchPatterns) {
  // The level is the last one that holds something other than zeros. A code with nothing in it
  // still answers 1, so callers never get level 0 for it.
  EXPECT_EQ(acc.Get_Level("1-00-000-0000"), 1);
  EXPECT_EQ(acc.Get_Level("1-01-000-0000"), 2);
  EXPECT_EQ(acc.Get_Level("1-01-005-0000"), 3);
  EXPECT_EQ(acc.Get_Level("1-01-005-0020"), 4);
  EXPECT_EQ(acc.Get_Level("0-00-000-0000"), 1);
  EXPECT_EQ(acc.Get_Level(""), 1);

  // The net text drops the zero levels at the end together with their separators.
  EXPECT_EQ(acc.Get_Net_Text("1-01-000-0000"), "1-01");
  EXPECT_EQ(acc.Get_Search_Net_Text("1-01-005-0000"), "1-01-005");
  // The net text 1-01 plus the separator and "%" matches the stored code itself and everything
  // below it.
  EXPECT_EQ(Level_Search_Text(&acc, "1-01-000-0000"), "1-01-%");
  // The last level has no descendants: the code itself is the pattern.
  EXPECT_EQ(Level_Search_Text(&acc, "1-01-005-0020"), "1-01-005-0020");
  EXPECT_EQ(Level_Search_Text(nullptr, "1-01"), "1-01");

  // Here the zeros turn into "_", which stands for any one character, so 01 becomes _1. A text
  // shorter than the full code also gets a closing "%" for the part that is missing.
  EXPECT_EQ(acc.Get_Search_Text("1-01-000-0000"), "1-_1-___-____");
  EXPECT_EQ(acc.Get_Search_Text("1-01"), "1-_1%");
}

TEST_F(CodeFormatAccount, TreeOfCodes) {
  // Levels below the one asked for are set to zeros, so the result is again a full stored code.
  // Empty input stays empty here, unlike in Adjust_Format_Text.
  EXPECT_EQ(acc.Level_Text("1-01-005-0000", 1), "1-00-000-0000");
  EXPECT_EQ(acc.Level_Text("1-01-005-0007", 3), "1-01-005-0000");
  EXPECT_EQ(acc.Level_Text("", 1), "");

  // The father comes first, the son second. Is_Father accepts one step only, whereas Is_Ancestor
  // accepts a greater distance and also a code as its own ancestor.
  EXPECT_EQ(acc.Is_Father("1-00-000-0000", "1-01-000-0000"), '1');
  EXPECT_EQ(acc.Is_Father("1-00-000-0000", "1-01-005-0000"), '0');  // a grandson
  EXPECT_EQ(acc.Is_Father("2-00-000-0000", "1-01-000-0000"), '0');
  EXPECT_EQ(acc.Is_Ancestor("1-00-000-0000", "1-01-005-0000"), '1');
  EXPECT_EQ(acc.Is_Ancestor("1-01-000-0000", "1-01-000-0000"), '1');
  EXPECT_EQ(acc.Is_Ancestor("1-01-000-0000", "1-02-005-0000"), '0');
  EXPECT_EQ(acc.Is_Ancestor("1-01-005-0000", "1-01-000-0000"), '0');  // the son is higher up
}

TEST_F(CodeFormatAccount, FirstSonAndNextSiblingShareOneSuccessorRule) {
  struct Case {
    std::string code, first_son, next_id;
  };
  // First_Son steps the level below the code's own, so 1-01-000-0000 gives 001 at level 3;
  // Next_ID_At_Same_Level steps the code's own level, 01 to 02. Counting goes from 9 to A, so 09
  // is followed by 0A and not by 10.
  const std::vector<Case> cases = {
      {"1-01-000-0000", "1-01-001-0000", "1-02-000-0000"},
      {"1-09-000-0000", "1-09-001-0000", "1-0A-000-0000"},
      {"1-00-000-0000", "1-01-000-0000", "2-00-000-0000"},
      // At the last level the first son steps the level itself; a last "9" goes on with "A" both ways.
      {"1-01-001-0009", "1-01-001-000A", "1-01-001-000A"},
      {"1-01-001-0003", "1-01-001-0004", "1-01-001-0004"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(acc.First_Son(c.code), c.first_son) << c.code;
    EXPECT_EQ(acc.Next_ID_At_Same_Level(c.code), c.next_id) << c.code;
  }
}

TEST_F(CodeFormatAccount, EmptinessAndEquality) {
  EXPECT_EQ(acc.empty_str("0-00-000-0000"), '1');
  EXPECT_EQ(acc.empty_str("   "), '1');
  EXPECT_EQ(acc.empty_str("1-00-000-0000"), '0');
  EXPECT_TRUE(acc.is_equal("0-00-000-0000", ""));  // two empty padded codes are the same code
  // The short text is not brought to its stored form before comparing, although Adjust_Format_Text
  // would make 1-00-000-0000 of it. Callers must adjust both sides first.
  EXPECT_FALSE(acc.is_equal("1-00-000-0000", "1"));
}

TEST_F(CodeFormatAccount, SeparatorsAndLevelPieces) {
  EXPECT_EQ(acc.Get_text_without_separator("1-01-005-0020"), "1010050020");
  EXPECT_EQ(acc.set_separator_in_text("1010050020"), "1-01-005-0020");
  EXPECT_EQ(acc.set_separator_in_text("101"), "1-01-000-0000");

  T_Strings parts;
  // Each piece is padded on the left to the width of its level, so 5 becomes 005, and the level
  // that was not given comes back as zeros.
  acc.text_levels2stringlist("1-01-5", parts);
  EXPECT_EQ(parts, (T_Strings{"1", "01", "005", "0000"}));

  // This writes the pieces into the format's own level records, so the next call on the same
  // format replaces them.
  acc.Assign_Level_Text("1-01-005-0020");
  EXPECT_EQ(acc.Levels().Level_Rec(1).Text, "1");
  EXPECT_EQ(acc.Levels().Level_Rec(2).Text, "01");
  EXPECT_EQ(acc.Levels().Level_Rec(3).Text, "005");
  EXPECT_EQ(acc.Levels().Level_Rec(4).Text, "0020");
}

TEST_F(CodeFormatAccount, AccessSessionsSearchWithTheirOwnWildcard) {
  const bool single = O_Main_Data().single_session;
  const std::string current = Current_Session_Id();
  // The current id picks the session only while several are allowed, so the mode is changed before
  // the session is opened and made current.
  O_Main_Data().single_session = false;
  o_basic_session* session = Open_Basic_Session("S_CODE_FORMAT_ACCESS");
  session->session_native_driver = "MSACCESS";
  Current_Session_Id() = "S_CODE_FORMAT_ACCESS";

  // The wildcard follows the driver of the current session: "*" for MSACCESS where the other tests
  // get "%".
  EXPECT_EQ(Level_Search_Text(&acc, "1-01-000-0000"), "1-01-*");

  Current_Session_Id() = current;
  // The session is closed by id while several are still allowed; with single-session mode back on,
  // a lookup would answer with the current session whatever the id.
  EXPECT_EQ(Close_Basic_Session("S_CODE_FORMAT_ACCESS"), 0);
  O_Main_Data().single_session = single;
}

TEST_F(CodeFormatAccount, CopiesKeepTheLayout) {
  O_Format copy;
  copy.data_type = T_Data_Type::IS_NUMBER;
  copy.Assign(acc);
  EXPECT_EQ(copy.Adjust_Format_Text("1-01"), "1-01-000-0000");
  EXPECT_EQ(copy.data_type, T_Data_Type::IS_NUMBER);  // not part of a copy

  O_DLL_Dict_Format design;
  design.Assign(acc);
  EXPECT_EQ(design.Length(), 13);
  EXPECT_EQ(design.Levels().Count(), 4);
  EXPECT_EQ(design.Levels().Level4(), 4);

  O_Format registered;
  // The layout goes from the runtime format to the design-time one and back; padding and separator
  // must survive both steps for the codes below to come out right.
  registered.Assign_DLL_Dict_Format(design);
  EXPECT_EQ(registered.Length(), 13);
  // A level typed short is filled on the right here, so 3 becomes 30 and not 03. To mean 03 the
  // user has to type the zero.
  EXPECT_EQ(registered.Adjust_Format_Text("2-3"), "2-30-000-0000");
  EXPECT_EQ(registered.First_Son("2-03-000-0000"), "2-03-001-0000");
}

// ---------------------------------------------------------------------------------------------
// Single-level formats

TEST(CodeFormatSingle, NewFormatAndItsMask) {
  O_Format f;
  EXPECT_EQ(f.Max_levels(), 1);
  EXPECT_EQ(f.Length(), 20);
  EXPECT_EQ(f.Has_Separator(), '0');
  EXPECT_EQ(f.User_Format, '0');

  // Setting a mask also marks the format as the user's own, without a separate call.
  f.Edit_Format("cccc");
  EXPECT_EQ(f.Edit_Format(), "cccc");
  EXPECT_EQ(f.User_Format, '1');
  EXPECT_EQ(f.Length(), 20);  // the mask's length is adopted when the mask is first expanded
  EXPECT_EQ(f.Absolute_Edit_Format(), "cccc");
  EXPECT_EQ(f.Length(), 4);

  f.Edit_Format("cccccc");
  EXPECT_EQ(f.Edit_Format(), "cccc");  // cut to the code length

  // This is a text of length one holding a zero character, and it counts as no separator. A test
  // for an empty text alone would miss it.
  f.Separator(std::string(1, '\0'));
  EXPECT_EQ(f.Has_Separator(), '0');
  f.Separator("/");
  EXPECT_EQ(f.Has_Separator(), '1');
}

TEST(CodeFormatSingle, ZeroPaddedCodes) {
  O_Format f;
  f.Length(8);
  f.Pad_Zero = '1';
  // Text is trimmed and padded with zeros on the left to 8 characters. A lone "-" counts as
  // nothing typed, and a text of nine characters is kept whole, not cut.
  const std::vector<std::pair<std::string, std::string>> cases = {{"123", "00000123"},
                                                                  {"0", "00000000"},
                                                                  {"-", "00000000"},
                                                                  {"  45 ", "00000045"},
                                                                  {"123456789", "123456789"}};
  for (const auto& [typed, stored] : cases) EXPECT_EQ(f.Adjust_Format_Text(typed), stored) << typed;
  EXPECT_EQ(f.Get_Net_Text("00000123"), "00000123");  // no mask: unchanged
  // The search form drops the zeros at the end, 00012300 to 000123, while the plain net text above
  // keeps the code as it is.
  EXPECT_EQ(f.Get_Search_Net_Text("00012300"), "000123");
  EXPECT_EQ(f.Get_Edit_Format(), "99999999");
  EXPECT_EQ(f.Get_Search_Text("00000123"), "_____123");
}

// With a mask, AB fills only two of five places and has an empty net text. The adjusting call in
// the middle expands the mask, and the same two questions are asked again after it to show that
// the answers stay.
TEST(CodeFormatSingle, MaskedCodes) {
  O_Format f;
  f.Edit_Format("ccccc");
  // The net text does not depend on whether the mask was expanded before.
  EXPECT_EQ(f.Get_Net_Text("AB"), "");
  EXPECT_EQ(f.Get_Net_Text("ABCDE"), "ABCDE");
  EXPECT_EQ(f.Adjust_Format_Text("AB"), "AB");
  EXPECT_EQ(f.Get_Net_Text("AB"), "");
  EXPECT_EQ(f.Get_Net_Text("ABCDE"), "ABCDE");

  O_Format dated;
  dated.Edit_Format("99/99");
  // Typed characters fill the places from the left and the rest become zeros: 1 gives 10/00. The
  // separator is put in when it was not typed.
  EXPECT_EQ(dated.Adjust_Format_Text("1"), "10/00");
  EXPECT_EQ(dated.Adjust_Format_Text("12/3"), "12/30");
  EXPECT_EQ(dated.Adjust_Format_Text("1231"), "12/31");
}

TEST(CodeFormatSingle, PrefixedCodes) {
  O_Format f;
  f.Length(8);
  f.Prefix = "AC";
  // The prefix is added only when the text does not start with it, so adjusting a stored code
  // again does not double it.
  EXPECT_EQ(f.Adjust_Format_Text("12"), "AC12");
  EXPECT_EQ(f.Adjust_Format_Text("AC000012"), "AC000012");
  // With padding on, the number fills the length less the prefix: 8-2=6 places. The mask still
  // shows all eight, two for the prefix and six for digits.
  f.Pad_Zero = '1';
  EXPECT_EQ(f.Adjust_Format_Text("12"), "000012");  // six positions: no prefix
  EXPECT_EQ(f.Get_Edit_Format(), "cc999999");
}

TEST(CodeFormatSingle, EmptinessByValueType) {
  O_Format f;
  struct Case {
    T_Data_Type type;
    T_Logic pad;
    std::string text;
    T_Logic empty;
  };
  // What counts as empty depends on the value type: zeros only for a text, the value 0 for a
  // number, a date or time of zeros, and "0" for a logic value. With padding, separators between
  // the zeros do not matter.
  const std::vector<Case> cases = {
      {T_Data_Type::IS_TEXT, '0', "000", '1'},        {T_Data_Type::IS_TEXT, '0', "0A0", '0'},
      {T_Data_Type::IS_TEXT, '1', "0-0", '1'},        {T_Data_Type::IS_NUMBER, '0', "0.00", '1'},
      {T_Data_Type::IS_NUMBER, '0', "0.5", '0'},      {T_Data_Type::IS_DATE, '0', "0000-00-00", '1'},
      {T_Data_Type::IS_DATE, '0', "2024-01-01", '0'}, {T_Data_Type::IS_TIME, '0', "00:00:00", '1'},
      {T_Data_Type::IS_LOGIC, '0', "0", '1'},         {T_Data_Type::IS_LOGIC, '0', "1", '0'},
      {T_Data_Type::IS_IMAGE, '0', "x", '0'},         {T_Data_Type::IS_MEMO, '0', " ", '1'},
  };
  for (const auto& c : cases) {
    f.data_type = c.type;
    f.Pad_Zero = c.pad;
    EXPECT_EQ(f.empty_str(c.text), c.empty) << c.text;
    EXPECT_EQ(f.not_empty_str(c.text), c.empty == '1' ? '0' : '1') << c.text;
  }

  f.data_type = T_Data_Type::IS_NUMBER;
  // Numbers are compared by value, so a zero at the end makes no difference.
  EXPECT_TRUE(f.is_equal("1.50", "1.5"));
  f.data_type = T_Data_Type::IS_TEXT;
  f.Pad_Zero = '0';
  EXPECT_FALSE(f.is_equal("000", ""));  // unpadded texts must be identical
  f.data_type = T_Data_Type::IS_LOGIC;
  // Y and 1 are two spellings of the same logic value.
  EXPECT_TRUE(f.is_equal("Y", "1"));
}

// The answer is the part of the code after JV, cut to the four digits of the year. The mode is not
// set here, so a test that changes it must put it back.
TEST(CodeFormatSingle, TextPrefixFollowsTheSystemPrefix) {
  O_Format f;
  // The process-wide parameters answer in single-session mode: four-digit year prefixes.
  EXPECT_EQ(f.Get_Text_Prefix("", "JV", "JV2025-0001"), "2025");
}

// ---------------------------------------------------------------------------------------------
// Segments

class CodeFormatSegments : public ::testing::Test {
 protected:
  void SetUp() override {
    f.Separator("-");
    Add(2, "BR");
    Add(3, "SER");
  }
  // The list takes over the segment: nothing here deletes it, and Delete_Segment is what hands one
  // back to a caller.
  void Add(int size, const std::string& id) {
    auto* s = new O_Segment();
    s->Segment_Id = id;
    s->Dict_Format().Length(size);
    f.Segments().Add_Segment(s);
  }
  O_Format f;
};

TEST_F(CodeFormatSegments, LengthMaskAndEmptyTemplate) {
  EXPECT_EQ(f.Length(), 6);
  // Segment_Length counts segments from 1, so this is BR with width 2, while Get_Segment further
  // down counts from 0.
  EXPECT_EQ(f.Segment_Length(1), 2);
  EXPECT_EQ(f.Segments_Length(), 6);
  EXPECT_EQ(f.Get_Edit_Format(), "cc-ccc");
  // Empty input gives the blank template, two blanks, the separator and three blanks, and
  // adjusting the template again leaves it unchanged.
  EXPECT_EQ(f.Adjust_Format_Text(""), "  -   ");
  EXPECT_EQ(f.Adjust_Format_Text("  -   "), "  -   ");
  EXPECT_EQ(f.Get_Net_Text("AB-123"), "AB-123");
  EXPECT_EQ(f.Get_Search_Net_Text("AB-100"), "AB-1");
  EXPECT_EQ(f.Has_Auto_Serial_Segment(), '0');
  f.Segments().Get_Segment(1)->Auto_Serial = '1';
  EXPECT_EQ(f.Has_Auto_Serial_Segment(), '1');
}

TEST_F(CodeFormatSegments, DataIsCutIntoSegments) {
  f.Data2Segments("AB-123");
  EXPECT_EQ(f.Segments().Get_Segment(0)->Segment_Text, "AB");
  EXPECT_EQ(f.Segments().Get_Segment(1)->Segment_Text, "123");
  // The text ends within the first segment, so the second must be emptied; otherwise it would
  // still hold the 123 of the call before.
  f.Data2Segments("XY");
  EXPECT_EQ(f.Segments().Get_Segment(0)->Segment_Text, "XY");
  EXPECT_EQ(f.Segments().Get_Segment(1)->Segment_Text, "");
}

TEST_F(CodeFormatSegments, ListsCopyAndGiveUpSegments) {
  O_Segments copy;
  copy.Assign(f.Segments());
  ASSERT_EQ(copy.Count(), 2);
  EXPECT_EQ(copy.Get_Segment(1)->Segment_Id, "SER");
  // The source segment is 3 wide, but its copy has the default 20, so a copied list cannot be used
  // to measure codes until the widths are set again.
  EXPECT_EQ(copy.Get_Segment(1)->Size(), 20);  // the sub-format is not part of a segment's copy

  // The segment leaves the list and belongs to the caller, who must delete it. An index past the
  // end, as below, gives nullptr.
  O_Segment* taken = copy.Delete_Segment(0);
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->Segment_Id, "BR");
  EXPECT_EQ(copy.Count(), 1);
  delete taken;
  EXPECT_EQ(copy.Get_Segment(5), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Level tables

TEST(CodeFormatLevels, CountAddAndDelete) {
  O_Levels levels;
  EXPECT_EQ(levels.Count(), 1);
  EXPECT_EQ(levels.Get(1), 20);
  // Raising the count gives the new levels the default width of 20; lowering it sets the widths
  // above the new count to 0.
  levels.Count(3);
  EXPECT_EQ(levels.Get(1), 20);
  EXPECT_EQ(levels.Get(2), 20);
  EXPECT_EQ(levels.Get(3), 20);
  levels.Count(2);
  EXPECT_EQ(levels.Get(3), 0);
  EXPECT_EQ(levels.Count(), 2);

  O_Levels w;
  w.Put(1, 1);
  w.Put(2, 2);
  w.Put(3, 3);
  w.Put(4, 4);
  // There is no level 5, so nothing changes. Deleting level 2 below moves the higher ones down:
  // widths 1, 2, 3, 4 become 1, 3, 4.
  w.Delete(5);
  EXPECT_EQ(w.Count(), 4);
  w.Delete(2);
  EXPECT_EQ(w.Count(), 3);
  EXPECT_EQ(w.Get(1), 1);
  EXPECT_EQ(w.Get(2), 3);
  EXPECT_EQ(w.Get(3), 4);
  w.Add(7);
  EXPECT_EQ(w.Get(4), 7);
  // Level 100 lies outside the table: the write is dropped and the read gives 0, as it does for
  // level 0.
  w.Put(100, 5);
  EXPECT_EQ(w.Get(100), 0);
  EXPECT_EQ(w.Get(0), 0);

  // Every road that gives a level its width counts, however high the level; taking it away again
  // lowers the count to the level below.
  O_Levels r;
  // The width is written straight into the record without going through Put, so the count has to
  // follow from the widths themselves and not from a number that Put keeps.
  r.Level_Rec(7).width = 3;
  EXPECT_EQ(r.Count(), 7);
  O_Levels copy;
  copy.Assign(r);
  EXPECT_EQ(copy.Count(), 7);
  r.Clear();
  EXPECT_EQ(r.Count(), 1);
  r.Put(60, 2);
  EXPECT_EQ(r.Count(), 60);
  r.Put(60, 0);
  EXPECT_EQ(r.Count(), 1);
  r.Count(5);
  // A gap in the middle does not lower the count: it is the highest level with a width, not the
  // number of levels that have one.
  r.Put(3, 0);
  EXPECT_EQ(r.Count(), 5);
}

// The design-time twin of the chart of accounts, set as a module definition sets it.
void Make_Design_Account_Format(O_DLL_Dict_Format& f) {
  f.Pad_Zero = '1';
  f.Separator("-");
  f.Levels().Count(4);
  for (int k = 1; k <= 4; ++k) f.Levels().Put(k, k);
  f.Length(99);  // more than one level: the stored length follows the levels
}

// Both formats describe the same 1-2-3-4 layout, so the runtime answers serve as the expected
// values for the design-time ones. A change to a shared rule has to be made on both sides for this
// to pass.
TEST_F(CodeFormatAccount, TheDesignTimeTwinAnswersAsTheRuntimeFormat) {
  O_DLL_Dict_Format design;
  Make_Design_Account_Format(design);
  ASSERT_EQ(design.Length(), 13);
  EXPECT_EQ(design.Absolute_Edit_Format(), acc.Absolute_Edit_Format());
  for (const std::string code :
       {"1-00-000-0000", "1-01-000-0000", "1-01-005-0000", "1-01-005-0020", "1-09-000-0000"}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(design.Get_Level(code), acc.Get_Level(code));
    EXPECT_EQ(design.Get_Net_Text(code), acc.Get_Net_Text(code));
    EXPECT_EQ(design.First_Son(code), acc.First_Son(code));
    EXPECT_EQ(design.Next_ID_At_Same_Level(code), acc.Next_ID_At_Same_Level(code));
    EXPECT_EQ(design.Get_Search_Text(code), acc.Get_Search_Text(code));
    EXPECT_EQ(design.empty_str(code), acc.empty_str(code));
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(design.Level_Text(code, k), acc.Level_Text(code, k)) << k;
  }
  for (const std::string typed : {"1", "1-01", "1-01-005-0001"})
    EXPECT_EQ(design.Adjust_Format_Text(typed), acc.Adjust_Format_Text(typed)) << typed;
  EXPECT_EQ(design.Is_Father("1-00-000-0000", "1-01-000-0000"), '1');
  EXPECT_EQ(design.Is_Ancestor("1-00-000-0000", "1-01-005-0000"), '1');
  EXPECT_EQ(design.Is_Ancestor("1-01-005-0000", "1-01-000-0000"), '0');

  // Where the design-time rules differ: the ancestor test compares the father's stored form exactly.
  EXPECT_EQ(acc.Is_Ancestor("1-01-000-0000", "1-01-005-0000"), '1');
  EXPECT_EQ(design.Is_Ancestor("1-01-000-0000", "1-01-005-0000"), '1');
  EXPECT_EQ(design.Is_Ancestor("1-01", "1-01-005-0000"), '0');  // not the father's stored form
  EXPECT_EQ(acc.Is_Ancestor("1-01", "1-01-005-0000"), '1');

  // A single-level design format with a mask: the stored length follows the mask.
  O_DLL_Dict_Format masked;
  masked.Length(5);
  masked.Edit_Format("99-99");
  EXPECT_EQ(masked.Absolute_Edit_Format(), "99-99");
  EXPECT_EQ(masked.Length(), 5);
}

TEST(CodeFormatLevels, WidthsOutsideTheirRangeAreBroughtIntoIt) {
  // A stored definition may hold any number: a negative width once made Get_Level read before the
  // code's first character.
  for (const std::int32_t stored : {-5, -1, 0, 3, MAX_LEVEL_WIDTH, MAX_LEVEL_WIDTH + 1, 2000000000}) {
    O_Format f;
    f.Separator("-");
    f.Levels().Put(1, 1);
    f.Levels().Put(2, stored);
    f.Levels().Put(3, 3);
    const std::int32_t kept = f.Levels().Get(2);
    EXPECT_EQ(kept, std::clamp<std::int32_t>(stored, 0, MAX_LEVEL_WIDTH)) << stored;
    // Lengths add up from level to level, so they must never fall; a negative width would make
    // level 3 end before level 2.
    EXPECT_GE(f.Level_Length(3), f.Level_Length(2)) << stored;
    EXPECT_EQ(f.Get_Level("1"), 1) << stored;
    const int level = f.Get_Level("1-x");
    // When level 2 is left with no width, the text after the separator has no fixed level, so only
    // the range 1 to 3 is required.
    if (kept > 0) {
      EXPECT_EQ(level, 2) << stored;
    }
    EXPECT_TRUE(level >= 1 && level <= 3) << stored;

    O_DLL_Format_Levels design;
    // The count comes first because a design-time table answers 0 for a level above its count.
    design.Count(2);
    design.Put(2, stored);
    EXPECT_EQ(design.Get(2), kept) << stored;
  }
}

TEST(CodeFormatLevels, DesignTimeLevelsKeepAnExplicitCount) {
  O_DLL_Dict_Format design;
  EXPECT_EQ(design.Levels().Count(), 1);
  // A design format starts with one level of 100 characters, where a runtime format starts with
  // 20.
  EXPECT_EQ(design.Levels().Get(1), 100);
  EXPECT_EQ(design.Length(), 100);

  O_DLL_Format_Levels levels;
  EXPECT_EQ(levels.Count(), 0);
  // Both 0 and 100 are refused, and the count stays as it was.
  levels.Count(0);
  levels.Count(100);
  EXPECT_EQ(levels.Count(), 0);
  levels.Count(2);
  levels.Level1(3);
  levels.Level3(9);  // above the count: refused
  EXPECT_EQ(levels.Get(3), 0);
  levels.Put(3, 9);  // Put writes above the count, reads still stop at it
  EXPECT_EQ(levels.Get(3), 0);
  // Add writes to the level after the count, here 3, so the 9 that Put left there is replaced by
  // 4.
  levels.Add(4);
  EXPECT_EQ(levels.Count(), 3);
  EXPECT_EQ(levels.Get(3), 4);
  // The widths 3, 0, 4 become 0, 4. Level 1 now has no width but still counts, because this table
  // keeps its count as a number of its own.
  levels.Delete(1);
  EXPECT_EQ(levels.Count(), 2);
  EXPECT_EQ(levels.Get(1), 0);
  EXPECT_EQ(levels.Get(2), 4);
  levels.Delete(1);
  levels.Delete(1);
  EXPECT_EQ(levels.Count(), 1);  // never below 1

  // A multi-level design format takes its length from its levels.
  O_DLL_Dict_Format acc;
  acc.Separator("-");
  acc.Levels().Count(4);
  for (int k = 1; k <= 4; ++k) acc.Levels().Put(k, k);
  // The 99 is not kept: four levels and three separators give 1+2+3+4+3=13.
  acc.Length(99);
  EXPECT_EQ(acc.Length(), 13);
  acc.Edit_Format("ccc");  // refused for more than one level
  EXPECT_EQ(acc.Edit_Format(), "");
}

}  // namespace
}  // namespace zyl
