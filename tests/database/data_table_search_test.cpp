// Searching, sorting, indexing, filtered copies and de-duplication of the in-memory table.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/data_table.h"
#include "database/data_table_search.h"
#include "database/fields.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// CODE, NAME, AMOUNT rows.
struct Row {
  // The row only borrows its texts, so they must outlive it; the string literals used here last
  // for the whole program.
  const char* code;
  const char* name;
  long double amount;
};

void Fill(O_Data_Table& t, const std::vector<Row>& rows) {
  t.Add_text_Column("CODE");
  t.Add_text_Column("NAME");
  t.Add_num_Column("AMOUNT");
  for (const Row& row : rows) {
    // Add_Empty_Row returns the row count after the append, not an index. On an empty table it
    // returns 1, so r becomes 0.
    const int r = t.Add_Empty_Row() - 1;
    t.Set_Cell_AsText("CODE", r, row.code);
    t.Set_Cell_AsText("NAME", r, row.name);
    t.Set_Cell_AsNum("AMOUNT", r, row.amount);
  }
}

// Gives the cells from the first row to the last, so one comparison checks both which rows are
// present and their order.
std::vector<std::string> Column_Texts(const O_Data_Table& t, const char* id) {
  return t.col_data_as_text_list(id);
}

// The names put "ab" in different places: absent in row 0, inside row 1, at the start of row 2 and
// at the end of row 3. This separates the begins-with searches from the contains ones, and the
// mixed letter case shows which comparisons ignore case.
const std::vector<Row> ACCOUNTS = {
    {"100", "Cash box", 5}, {"110", "Bank ABC", -3}, {"120", "abacus supplies", 0}, {"130", "Tab", 7}};

// ids and values are parallel lists split at semicolons. A % after an id asks for a cell that
// begins with the value, one before it for a cell that contains it, and row is the expected
// answer, -1 for no match.
struct Search_Case {
  // Becomes the suffix of the generated test name, so it must be unique in the suite and use
  // letters and digits without blanks.
  const char* name;
  const char* ids;
  const char* values;
  int row;
};

class DataTableSearch : public testing::TestWithParam<Search_Case> {};

TEST_P(DataTableSearch, MarksChooseTheComparison) {
  O_Data_Table t;
  Fill(t, ACCOUNTS);
  const Search_Case& c = GetParam();
  // The first matching row wins: "%NAME" with "AB" fits rows 1, 2 and 3 and answers 1.
  EXPECT_EQ(t.Search(c.ids, c.values), c.row);
  // A scan that finds a row also moves the current row there. After a miss there is no row number
  // to compare it with.
  if (c.row >= 0) {
    EXPECT_EQ(t.Current_Row(), c.row);
  }
}

// All conditions must hold in the same row. "CODE;NAME%" with "110;ABA" fails because row 1 has
// the code but its name does not begin with "ABA", while "120;ABA" fits row 2 in both columns.
INSTANTIATE_TEST_SUITE_P(
    SearchCases, DataTableSearch,
    testing::Values(Search_Case{"Exact", "CODE", "110", 1}, Search_Case{"ExactAnyCase", "NAME", "TAB", 3},
                    Search_Case{"BeginsWith", "NAME%", "AB", 2}, Search_Case{"Contains", "%NAME", "AB", 1},
                    // "Tab" is contained in the value, which contains no whole name.
                    Search_Case{"EitherContains", "%%NAME", "TABLE", 3},
                    Search_Case{"TwoColumns", "CODE;NAME%", "120;ABA", 2},
                    Search_Case{"TwoColumnsNoMatch", "CODE;NAME%", "110;ABA", -1},
                    Search_Case{"TwoIdsOneValue", "CODE;NAME", "110", -1},
                    Search_Case{"UnknownColumn", "CODE;NOPE", "110;X", -1},
                    // A value of only zeros counts as empty, as does the cell "0".
                    Search_Case{"ZeroIsEmpty", "AMOUNT", "000", 2}),
    [](const testing::TestParamInfo<Search_Case>& info) { return std::string(info.param.name); });

TEST(DataTableSearchOthers, SingleLikeAndPartialSearches) {
  O_Data_Table t;
  Fill(t, ACCOUNTS);
  EXPECT_EQ(t.Search_Single("%NAME", "box"), 0);
  EXPECT_EQ(t.Search_Single("NOPE", "x"), -1);
  EXPECT_EQ(t.Search_like("NAME", "  bank abc ltd "), 1);  // the cell is contained in the value
  EXPECT_EQ(t.Current_Row(), 1);
  EXPECT_EQ(t.Search_like("NAME", "zzz"), -1);
  EXPECT_EQ(t.Search_Partially("NAME", "abac"), 2);
  EXPECT_EQ(t.Search_Partially("NAME", "tabs"), 3);  // the value begins with the cell
  // A hit in the middle is not enough here: "ash" stands inside "Cash box", but neither text
  // begins with the other.
  EXPECT_EQ(t.Search_Partially("NAME", "ash"), -1);

  // With a column but no rows both searches answer -1, the same as for a value that is not found.
  O_Data_Table empty;
  empty.Add_text_Column("NAME");
  EXPECT_EQ(empty.Search("NAME", "x"), -1);
  EXPECT_EQ(empty.Search_like("NAME", "x"), -1);
}

TEST(DataTableSearchOthers, IndexAnswersUntilRebuiltAndIgnoresCase) {
  O_Data_Table t;
  Fill(t, ACCOUNTS);
  // The result is the place of the index in the table's list, which get_index accepts. The index
  // name is stored in upper case.
  const int position = t.create_index("by_code", "code");
  EXPECT_EQ(t.index_count(), 1);
  EXPECT_EQ(t.get_index(position)->index_name, "BY_CODE");
  // An existing index is recognised by its columns, in any letter case, and not by its name:
  // "again" differs from "by_code", yet the position stays the same.
  EXPECT_EQ(t.create_index("again", "CODE"), position);  // rebuilt, not added
  EXPECT_EQ(t.index_count(), 1);

  // Puts the current row away from the expected answer 3, so that a move would show in the check
  // below.
  t.Current_Row(0);
  EXPECT_EQ(t.Search_Single("CODE", "130"), 3);
  EXPECT_EQ(t.Current_Row(), 0);  // an index answer leaves the current row

  const int added = t.Add_Empty_Row() - 1;
  // Writing a cell does not update the index. The search trusts the index alone and does not fall
  // back to a scan, so code 140 stays unfound until create_index runs again.
  t.Set_Cell_AsText("CODE", added, "140");
  EXPECT_EQ(t.Search_Single("CODE", "140"), -1);  // stale
  t.create_index("by_code", "CODE");
  EXPECT_EQ(t.Search_Single("CODE", "140"), added);

  t.create_index("by_code_name", "CODE;NAME");
  // The two-column index serves a search that names the same columns in the same order, with ids
  // and values in any letter case.
  EXPECT_EQ(t.Search("code;name", "110;bank abc"), 1);
  EXPECT_EQ(t.Search("CODE;NAME", "110;Bank"), -1);  // an index wants the whole key
  const o_data_index* two = t.Indexes().get_index_by_flds("Code;Name");
  ASSERT_NE(two, nullptr);
  // The four accounts and the row added above. A position past these five entries answers -1
  // instead of a table row.
  EXPECT_EQ(two->rows_count(), 5);
  EXPECT_EQ(two->get_table_row(0), 0);
  EXPECT_EQ(two->get_table_row(9), -1);
  EXPECT_EQ(t.Indexes().get_index_by_name("BY_CODE_NAME"), two);

  // Frees the index on CODE alone; the one on CODE and NAME has a different column list and
  // remains, so the count drops from 2 to 1.
  EXPECT_EQ(t.free_index_by_flds("CODE"), 0);
  EXPECT_EQ(t.index_count(), 1);
  EXPECT_EQ(t.Search_Single("CODE%", "14"), added);  // a scan again
}

TEST(DataTableSearchOthers, IsRowMatchedComparesExactlyAndSkipsUnknownNames) {
  O_Data_Table t;
  Fill(t, ACCOUNTS);
  // The third value has no id to go with it and is ignored. With no ids at all, as in the next
  // check, there is no condition to fail and the row matches.
  EXPECT_EQ(t.Is_Row_Matched(1, "CODE;NAME", "110;Bank ABC;extra"), '1');
  EXPECT_EQ(t.Is_Row_Matched(1, "", ""), '1');
  EXPECT_EQ(t.Is_Row_Matched(1, "CODE;NAME", "110;Bank ABC"), '1');
  // Letter case counts here, unlike in Search, which finds "Tab" for "TAB".
  EXPECT_EQ(t.Is_Row_Matched(1, "CODE;NAME", "110;BANK ABC"), '0');
  // An unknown id is passed over and CODE alone decides, whereas Search answers -1 when one of its
  // ids is unknown.
  EXPECT_EQ(t.Is_Row_Matched(1, "CODE;NOPE", "110;whatever"), '1');
}

// ---------------------------------------------------------------------------------------------
// Sorting

TEST(DataTableSort, SortByColumnsOrdersNumbersNumericallyNegativesIncluded) {
  O_Data_Table t;
  Fill(t, {{"a", "x", 5},
           {"b", "x", -3},
           {"c", "x", -10},
           {"d", "x", -1.5L},
           {"e", "x", -1.55L},
           {"f", "x", 0.25L},
           {"g", "x", 0},
           {"h", "x", -0.5L},
           {"i", "x", 12.5L},
           {"j", "x", 12}});
  // Negative numbers are the hard part: as plain text "-1.5" comes before "-1.55", but by value
  // -1.55 must come first.
  t.Sort_By_Columns("AMOUNT");
  EXPECT_EQ(Column_Texts(t, "AMOUNT"),
            (std::vector<std::string>{"-10", "-3", "-1.55", "-1.5", "-0.5", "0", "0.25", "5", "12", "12.5"}));
}

TEST(DataTableSort, SortByColumnsJoinsPartsAnyCaseAndKeepsEqualKeysInOrder) {
  O_Data_Table t;
  Fill(t, {{"b", "one", 2}, {"A", "two", 2}, {"a", "three", 1}, {"B", "four", -1}});
  // "A" and "a" tie on CODE, so AMOUNT decides between them: the row with 1 goes before the row
  // with 2. In the same way "B" with -1 goes before "b" with 2.
  t.Sort_By_Columns("CODE;AMOUNT");
  EXPECT_EQ(Column_Texts(t, "NAME"), (std::vector<std::string>{"three", "two", "four", "one"}));

  t.Sort_By_Columns("CODE;NOPE");  // any unknown id: nothing moves
  EXPECT_EQ(Column_Texts(t, "NAME"), (std::vector<std::string>{"three", "two", "four", "one"}));
}

TEST(DataTableSort, SortByColumnNumbersByValueTextsByBytes) {
  O_Data_Table t;
  Fill(t, {{"b", "x", -3}, {"B", "y", 5}, {"a", "z", -10}});
  t.Sort_By_Column("AMOUNT", true);
  EXPECT_EQ(Column_Texts(t, "AMOUNT"), (std::vector<std::string>{"-10", "-3", "5"}));
  t.Sort_By_Column("AMOUNT", false);
  EXPECT_EQ(Column_Texts(t, "AMOUNT"), (std::vector<std::string>{"5", "-3", "-10"}));
  // A single text column is compared by its bytes, where "B" (66) precedes "a" (97) and "b" (98).
  // Sort_By_Columns ignores case instead, so the two can order the same column differently.
  t.Sort_By_Column("CODE", true);  // upper case before lower case
  EXPECT_EQ(Column_Texts(t, "CODE"), (std::vector<std::string>{"B", "a", "b"}));
  t.Sort_By_Column("NOPE", true);
  EXPECT_EQ(Column_Texts(t, "CODE"), (std::vector<std::string>{"B", "a", "b"}));
}

TEST(DataTableSort, NumSortKeysFollowNumericOrder) {
  // The neighbours differ in sign, digit count and fraction length, as in -100 and -99.99 or 1 and
  // 1.05, which are the places where comparing keys as text could go wrong.
  const std::vector<long double> ascending = {-123456789.5L, -100,        -99.99L, -1.5L, -1.05L, -1,
                                              -0.001L,       0,           0.001L,  1,     1.05L,  1.5L,
                                              99.99L,        123456789.5L};
  // Comparing neighbours is enough, since a strict order carries over from pair to pair. The loop
  // starts at 1 because it looks back one element.
  for (std::size_t i = 1; i < ascending.size(); ++i)
    EXPECT_LT(Num_Sort_Key(ascending[i - 1]), Num_Sort_Key(ascending[i]))
        << ascending[i - 1] << " " << ascending[i];
  EXPECT_EQ(Num_Sort_Key(2.5L), Num_Sort_Key(2.50L));
}

// ---------------------------------------------------------------------------------------------
// De-duplication, filtered copies and subsets

TEST(DataTableDuplicates, RemoveDuplicationKeepsTheFirstOfEachKey) {
  O_Data_Table t;
  Fill(t, {{"A", "first", 1}, {"B", "b", 2}, {"a ", "same code", 3}, {"A", "again", 1}, {"C", "c", 4}});
  // The part before the dot is not needed to find the column. By CODE, "a " and the second "A"
  // repeat the first row, so three of the five rows stay.
  t.Remove_Duplication("X.CODE");
  // Text keys compare as values: trailing blanks and letter case do not count.
  EXPECT_EQ(Column_Texts(t, "NAME"), (std::vector<std::string>{"first", "b", "c"}));

  O_Data_Table two;
  Fill(two, {{"A", "x", 1}, {"A", "y", 2}, {"A", "z", 1}});
  // The unknown id drops out and the other two form the key: (A,1), (A,2), (A,1), so the third row
  // goes.
  two.Remove_Duplication("CODE;AMOUNT;NOT_A_COLUMN");
  EXPECT_EQ(Column_Texts(two, "NAME"), (std::vector<std::string>{"x", "y"}));
  // When no id is known there is no key to compare, and the rows stay as they are.
  two.Remove_Duplication("NOPE");
  EXPECT_EQ(two.Rows_Count(), 2);
}

TEST(DataTableFilters, CopyByConditionsCopiesStructureAndMatchingRows) {
  O_Data_Table source;
  Fill(source, ACCOUNTS);
  O_Data_Table target;
  // A column the source lacks, to show that the copy replaces the structure of the target instead
  // of adding to it.
  target.Add_text_Column("OLD");
  copy2table_by_filter(source, "%NAME", "AB", target);
  EXPECT_EQ(target.Get_Col_Index("OLD"), -1);
  EXPECT_EQ(Column_Texts(target, "CODE"), (std::vector<std::string>{"110", "120", "130"}));
  copy2table_by_filter(source, "NAME%;AMOUNT", "ab;0", target);
  EXPECT_EQ(Column_Texts(target, "CODE"), (std::vector<std::string>{"120"}));
  // Two ids with one value select no rows, but the structure is still copied, so the target ends
  // with three columns.
  copy2table_by_filter(source, "NAME;CODE", "x", target);
  EXPECT_EQ(target.Columns_Count(), 3);
  EXPECT_EQ(target.Rows_Count(), 0);
}

struct Filter_Case {
  const char* name;
  T_Update_State op;
  bool number;
  // Held as text for both kinds of case; the test converts it when number is set, so it must then
  // be readable by std::stold.
  const char* value;
  // Codes of the expected rows, in the order of the source.
  std::vector<std::string> codes;
};

class DataTableFldsFilter : public testing::TestWithParam<Filter_Case> {};

TEST_P(DataTableFldsFilter, OperatorsChooseTheTest) {
  const Filter_Case& c = GetParam();
  O_Data_Table source;
  Fill(source, ACCOUNTS);
  O_Flds filter;
  if (c.number)
    filter.Add_Num_Fld_Op("AMOUNT", c.op, std::stold(c.value));
  else
    filter.Add_Text_Fld_op("NAME", c.value, c.op);
  O_Data_Table target;
  copy2table_by_flds_filter(source, filter, target);
  EXPECT_EQ(Column_Texts(target, "CODE"), c.codes);
}

// The plain text operators compare bytes with case, the two like operators ignore case. In byte
// order "Bank ABC" is below "Cash", while "Cash box", "Tab" and "abacus supplies" are above it, so
// usLess keeps 110 alone.
INSTANTIATE_TEST_SUITE_P(
    FilterOps, DataTableFldsFilter,
    testing::Values(
        Filter_Case{"NumEqual", T_Update_State::usEqual, true, "5", {"100"}},
        Filter_Case{"NumNotEqual", T_Update_State::usEqualNot, true, "5", {"110", "120", "130"}},
        Filter_Case{"NumLess", T_Update_State::usLess, true, "0", {"110"}},
        Filter_Case{"NumEqualLess", T_Update_State::usEqualLess, true, "0", {"110", "120"}},
        Filter_Case{"NumGreater", T_Update_State::usGreater, true, "5", {"130"}},
        Filter_Case{
            "NumEqualGreater", T_Update_State::usEqualGreater, true, "-3", {"100", "110", "120", "130"}},
        Filter_Case{"TextReplaceIsEqual", T_Update_State::usReplace, false, "Tab", {"130"}},
        Filter_Case{"TextEqualIsCaseSensitive", T_Update_State::usEqual, false, "TAB", {}},
        Filter_Case{"TextLessByBytes", T_Update_State::usLess, false, "Cash", {"110"}},
        Filter_Case{"LikeAllContainsAnyCase", T_Update_State::usLikeAll, false, "AB", {"110", "120", "130"}},
        Filter_Case{"LikeBeginsAnyCase", T_Update_State::usLike, false, "ab", {"120"}},
        Filter_Case{"OtherOpNeverMatches", T_Update_State::usAdd, false, "Tab", {}}),
    [](const testing::TestParamInfo<Filter_Case>& info) { return std::string(info.param.name); });

TEST(DataTableFilters, UnknownFilterFieldsAreSkippedWhereverTheyStand) {
  O_Data_Table source;
  Fill(source, ACCOUNTS);
  O_Data_Table target;

  // The unknown field is tried behind the known one and then in front of it, since skipping it
  // must not disturb the result of the other condition.
  O_Flds last_unknown;
  last_unknown.put_text("CODE", "110");
  last_unknown.put_text("NOT_A_COLUMN", "x");
  copy2table_by_flds_filter(source, last_unknown, target);
  EXPECT_EQ(Column_Texts(target, "CODE"), (std::vector<std::string>{"110"}));

  O_Flds first_unknown;
  first_unknown.put_text("NOT_A_COLUMN", "x");
  first_unknown.put_text("CODE", "110");
  copy2table_by_flds_filter(source, first_unknown, target);
  EXPECT_EQ(Column_Texts(target, "CODE"), (std::vector<std::string>{"110"}));

  // A filter without one usable condition copies no rows, rather than all of them. A filter with
  // nothing but unknown fields behaves the same.
  O_Flds empty;
  copy2table_by_flds_filter(source, empty, target);
  EXPECT_EQ(target.Rows_Count(), 0);
  O_Flds only_unknown;
  only_unknown.put_text("NOT_A_COLUMN", "x");
  copy2table_by_flds_filter(source, only_unknown, target);
  EXPECT_EQ(target.Rows_Count(), 0);
}

TEST(DataTableFilters, SubsetsByIntersectionType) {
  O_Data_Table source;
  Fill(source, ACCOUNTS);
  O_Data_Table target;
  // Type 0 finds the whole name in another letter case, type 1 accepts a shorter value ("ca" for
  // "Cash box") and type 2 a longer one ("tablet" for "Tab").
  source.get_subset_data("NAME", "tab", target, 0);
  EXPECT_EQ(Column_Texts(target, "CODE"), (std::vector<std::string>{"130"}));
  source.get_subset_data("NAME", "ca", target, 1);
  EXPECT_EQ(Column_Texts(target, "CODE"), (std::vector<std::string>{"100"}));
  source.get_subset_data("NAME", "tablet", target, 2);
  EXPECT_EQ(Column_Texts(target, "CODE"), (std::vector<std::string>{"130"}));
  // Type 3 selects nothing, although the same value found a row with type 0; the columns are
  // copied all the same.
  source.get_subset_data("NAME", "tab", target, 3);
  EXPECT_EQ(target.Rows_Count(), 0);
  EXPECT_EQ(target.Columns_Count(), 3);
}

}  // namespace
}  // namespace zyl
