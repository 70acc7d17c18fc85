// The in-memory table: columns, typed cells, navigation, records, copies and the named table list.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "database/data_table.h"
#include "database/fields.h"
#include "foundation/dates.h"
#include "foundation/values.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// Counts its own destruction, to see which buffers the table frees.
struct Counted : O_Plain_Object {
  // The counter is held by reference, so it must outlive the object, and the count can still be
  // read after the object is gone.
  explicit Counted(int& counter) : counter(counter) {}
  ~Counted() override { ++counter; }
  int& counter;
};

TEST(DataTableColumns, AddColumnFindsAnExistingIdOrFieldNameAndNormalisesNewOnes) {
  O_Data_Table t;
  // Both the id and the field name are trimmed and turned into upper case before they are stored.
  O_Data_Column* code = t.Add_Column("  code ", T_Data_Type::IS_TEXT, " acc_no ");
  EXPECT_EQ(code->Id, "CODE");
  EXPECT_EQ(code->Fld_Name, "ACC_NO");
  EXPECT_EQ(code->saved, '1');
  EXPECT_EQ(code->Table, &t);

  // The id of a new request matches the first column's field name: that column comes back unchanged.
  EXPECT_EQ(t.Add_Column("Acc_No", T_Data_Type::IS_NUMBER, "OTHER"), code);
  // The type asked for in the repeated request is not applied, so a caller that needs a certain
  // type must check the column it gets back.
  EXPECT_EQ(code->Data_Type, T_Data_Type::IS_TEXT);
  // A new id whose field name is taken also answers the column that has it.
  EXPECT_EQ(t.Add_Column("NEW_ID", T_Data_Type::IS_NUMBER, "acc_no"), code);
  EXPECT_EQ(t.Columns_Count(), 1);

  // The look-up accepts the field name as well as the id, in any letter case.
  EXPECT_EQ(t.Get_Col_Index("acc_no"), 0);
  EXPECT_EQ(t.Get_Col_Index("CODE"), 0);
  // The '0' keeps the column out of the records that Row_As_saved_Flds builds, while Row_As_Flds
  // still includes it.
  EXPECT_EQ(t.Add_Column_not_saved("HELPER", T_Data_Type::IS_TEXT, "HELPER")->saved, '0');
  O_Data_Column* named = t.Add_text_Column("NAME", "الاسم", "Name");
  EXPECT_EQ(named->Caption.AText(), "الاسم");
  EXPECT_EQ(named->Caption.LText(), "Name");
}

TEST(DataTableColumns, AMissedReportedLookUpReachesTheTraceHook) {
  O_Data_Table t;
  t.Add_text_Column("CODE");
  std::vector<std::string> seen;
  // The hook is shared by the whole program and this lambda refers to a local vector. It must be
  // cleared before the test returns, or a later missed look-up would write to a vector that no
  // longer exists.
  Data_Table_Trace_Hook() = [&](const std::string& text) { seen.push_back(text); };
  EXPECT_EQ(t.Column("NOPE"), nullptr);
  EXPECT_EQ(t.Get_Col_Index("QUIET"), -1);  // not reported
  Data_Table_Trace_Hook() = nullptr;
  // Stops the test here if nothing was reported, because seen[0] below would then read past the
  // end.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], "COL ID  NOPE is not exist in Datatable");
}

TEST(DataTableColumns, NewColumnsGiveExistingRowsTheirTypesEmptyValue) {
  O_Data_Table t;
  t.Add_text_Column("A");
  // The rows exist before the typed columns do, so adding each column has to create a cell in both
  // of them.
  t.Add_Empty_Row();
  t.Add_Empty_Row();
  t.Add_num_Column("N");
  t.Add_logic_Column("L");
  t.Add_text_Column("T");
  t.Add_date_Column("D");
  for (int r = 0; r < 2; ++r) {
    // Number and logic cells start as "0", text and date cells as an empty text. Code that tests a
    // fresh cell must expect the one that belongs to its type.
    EXPECT_EQ(t.Get_Data_value("N", r)->Value, "0");
    EXPECT_EQ(t.Get_Data_value("L", r)->Value, "0");
    EXPECT_EQ(t.Get_Data_value("T", r)->Value, "");
    EXPECT_EQ(t.Get_Data_value("D", r)->Value, "");
  }
  t.Add_text_Column_with_value("FILLED", "x");
  t.Add_num_Column_with_value("AMOUNT", 2.5L);
  EXPECT_EQ(t.Get_Cell_AsText("FILLED", 1), "x");
  EXPECT_EQ(t.Get_Cell_AsText("AMOUNT", 1), "2.5");
}

TEST(DataTableColumns, DeleteAndRenameColumns) {
  O_Data_Table t;
  t.Add_text_Column("A");
  t.Add_Column("B", T_Data_Type::IS_TEXT, "B_FLD");
  t.Add_text_Column("C");
  t.Add_Empty_Row();
  t.Set_Cell_AsText("A", 0, "a");
  t.Set_Cell_AsText("C", 0, "c");

  EXPECT_EQ(t.Delete_Column("B"), 0);
  EXPECT_EQ(t.Columns_Count(), 2);
  EXPECT_EQ(t.Get_Cell_AsText("C", 0), "c");  // the cells followed their columns
  // Deleting an unknown id or index changes nothing and still answers 0, while rename_column
  // answers -1 for an unknown id.
  EXPECT_EQ(t.Delete_Column("NONE"), 0);
  EXPECT_EQ(t.Delete_Column_by_index(7), 0);

  EXPECT_EQ(t.rename_column("A", "first"), 0);
  EXPECT_EQ(t.Get_Column_Item(0)->Id, "FIRST");
  EXPECT_EQ(t.Get_Column_Item(0)->Fld_Name, "FIRST");  // it equalled the old id
  EXPECT_EQ(t.rename_column("NONE", "X"), -1);

  O_Data_Table u;
  u.Add_Column("ID", T_Data_Type::IS_TEXT, "FIELD");
  u.rename_column_by_index(0, "NEW");
  EXPECT_EQ(u.Get_Column_Item(0)->Fld_Name, "FIELD");  // a different field name stays
}

TEST(DataTableColumns, EmptyColumnTest) {
  O_Data_Table t;
  t.Add_text_Column("A");
  t.Add_num_Column("N");
  t.Add_Empty_Row();
  EXPECT_EQ(t.Empty_col("A"), '1');
  EXPECT_EQ(t.Empty_col("N"), '1');  // "0" is an empty value
  // A column that does not exist counts as empty, and so does a row outside the table. A '1'
  // therefore does not prove that the column or row is there.
  EXPECT_EQ(t.Empty_col("MISSING"), '1');
  t.Set_Cell_AsNum("N", 0, 4);
  EXPECT_EQ(t.Empty_col("N"), '0');
  EXPECT_EQ(t.Empty_Row(0), '0');
  EXPECT_EQ(t.Empty_Row(5), '1');
}

// ---------------------------------------------------------------------------------------------
// Cells

struct Cell_Case {
  const char* name;
  T_Data_Type type;
  // Each case brings its own write to column "C" in row 0, the one cell the test prepares.
  std::function<void(O_Data_Table&)> write;
  // The raw text in the cell. It is not read through a getter, because the getters convert by
  // column type and could hide what was stored.
  std::string stored;
};

class DataTableCellWrites : public testing::TestWithParam<Cell_Case> {};

TEST_P(DataTableCellWrites, StoreTheTextTheColumnTypeDecides) {
  const Cell_Case& c = GetParam();
  O_Data_Table t;
  t.Add_Column("C", c.type, "C");
  t.Add_Empty_Row();
  c.write(t);
  EXPECT_EQ(t.Get_Data_value("C", 0)->Value, c.stored);
}

// At namespace scope the lambdas below can use it without a capture. It is taken from the
// library's own conversion, so the tests do not depend on the number itself.
const long double SERIAL_2024_03_15 = Date_Text2DateTime("2024-03-15");

// The column type decides what a write does. A number column keeps even "abc" as given, a memo
// column ignores numbers, a date column turns a serial into date text, and a logic column turns
// "Y" into "1".
INSTANTIATE_TEST_SUITE_P(
    CellTypes, DataTableCellWrites,
    testing::Values(Cell_Case{"TextNumber", T_Data_Type::IS_TEXT,
                              [](O_Data_Table& t) { t.Set_Cell_AsNum("C", 0, 12.5L); }, "12.5"},
                    Cell_Case{"TextLogic", T_Data_Type::IS_TEXT,
                              [](O_Data_Table& t) { t.Set_Cell_AsLogic("C", 0, '1'); }, "1"},
                    Cell_Case{"NumberText", T_Data_Type::IS_NUMBER,
                              [](O_Data_Table& t) { t.Set_Cell_AsText("C", 0, "abc"); }, "abc"},
                    Cell_Case{"NumberNumber", T_Data_Type::IS_NUMBER,
                              [](O_Data_Table& t) { t.Set_Cell_AsNum("C", 0, -3); }, "-3"},
                    Cell_Case{"NumberInt", T_Data_Type::IS_NUMBER,
                              [](O_Data_Table& t) { t.Set_Cell_AsInt("C", 0, 42); }, "42"},
                    Cell_Case{"MemoNumberIgnored", T_Data_Type::IS_MEMO,
                              [](O_Data_Table& t) { t.Set_Cell_AsNum("C", 0, 5); }, ""},
                    Cell_Case{"MemoText", T_Data_Type::IS_MEMO,
                              [](O_Data_Table& t) { t.Set_Cell_AsText("C", 0, "a\r\nb"); }, "a\r\nb"},
                    Cell_Case{"DateFromSerial", T_Data_Type::IS_DATE,
                              [](O_Data_Table& t) { t.Set_Cell_AsNum("C", 0, SERIAL_2024_03_15); },
                              "2024-03-15"},
                    Cell_Case{"DateLogicIgnored", T_Data_Type::IS_DATE,
                              [](O_Data_Table& t) { t.Set_Cell_AsLogic("C", 0, '1'); }, ""},
                    Cell_Case{"LogicText", T_Data_Type::IS_LOGIC,
                              [](O_Data_Table& t) { t.Set_Cell_AsText("C", 0, "Y"); }, "1"},
                    Cell_Case{"LogicTextZero", T_Data_Type::IS_LOGIC,
                              [](O_Data_Table& t) { t.Set_Cell_AsText("C", 0, "0"); }, "0"},
                    Cell_Case{"LogicDate", T_Data_Type::IS_LOGIC,
                              [](O_Data_Table& t) {
                                // A new logic cell already holds "0", so it is set to '1' first;
                                // otherwise the expected "0" would not show that writing a date
                                // resets the cell.
                                t.Set_Cell_AsLogic("C", 0, '1');
                                t.Set_Cell_AsDate("C", 0, "2024-01-01");
                              },
                              "0"},
                    Cell_Case{"UnknownIgnoresText", T_Data_Type::IS_UNKNOWN,
                              [](O_Data_Table& t) { t.Set_Cell_AsText("C", 0, "x"); }, ""}),
    [](const testing::TestParamInfo<Cell_Case>& info) { return std::string(info.param.name); });

TEST(DataTableCells, ReadsByColumnType) {
  O_Data_Table t;
  t.Add_text_Column("T");
  t.Add_num_Column("N");
  t.Add_date_Column("D");
  t.Add_logic_Column("L");
  t.Add_Column("M", T_Data_Type::IS_MEMO, "M");
  t.Add_Empty_Row();
  t.Set_Cell_AsText("T", 0, "not a number");
  // Written as text so that the cell keeps all the digits. Cutting the fraction off the number
  // itself would give 2, but the integer read below gives 3.
  t.Set_Cell_AsText("N", 0, "2.9999999999999996");
  t.Set_Cell_AsText("D", 0, "2024-03-15");
  t.Set_Cell_AsText("M", 0, "12");
  // Written past the setters, which would store "1" or "0". The getters then differ: as text the
  // cell reads "1", as a number 7, as a boolean true.
  t.Get_Data_value("L", 0)->Value = "7";

  EXPECT_EQ(t.Get_Cell_AsNum("T", 0), 0);
  EXPECT_EQ(t.Get_Cell_AsInt("N", 0), 3);  // truncated through its text
  EXPECT_EQ(t.Get_Cell_AsNum("D", 0), SERIAL_2024_03_15);
  EXPECT_EQ(t.Get_Cell_AsDate("D", 0), "2024-03-15");
  // A memo is not converted: it holds "12", yet reads as 0 and as logic '0'.
  EXPECT_EQ(t.Get_Cell_AsNum("M", 0), 0);
  EXPECT_EQ(t.Get_Cell_AsLogic("M", 0), '0');
  EXPECT_EQ(t.Get_Cell_AsText("L", 0), "1");
  EXPECT_EQ(t.Get_Cell_AsDate("L", 0), "");
  EXPECT_EQ(t.Get_Cell_AsNum("L", 0), 7);
  EXPECT_TRUE(t.Get_Cell_Asboolean("L", 0));
}

TEST(DataTableCells, UnknownColumnsAndRowsReadNeutralAndIgnoreWrites) {
  O_Data_Table t;
  t.Add_num_Column("N");
  t.Add_Empty_Row();
  // A value to recognise, so that a write that lands in the wrong row would show.
  t.Set_Cell_AsNum("N", 0, 9);

  // The Set_Cell_As functions leave an unknown column alone, unlike Set_Text and its relatives,
  // which create it.
  t.Set_Cell_AsText("MISSING", 0, "x");
  t.Set_Cell_AsNum("N", 3, 5);
  t.Set_Cell_AsNum("N", -1, 5);
  EXPECT_EQ(t.Columns_Count(), 1);
  EXPECT_EQ(t.Get_Cell_AsText("MISSING", 0), "");
  EXPECT_EQ(t.Get_Cell_AsNum("N", 3), 0);
  EXPECT_EQ(t.Get_Cell_AsLogic("N", -1), '0');
  EXPECT_EQ(t.Get_Cell_AsNum("N", 0), 9);
  // For a row outside the table this returns a null pointer, so callers must test it before
  // reading Value. The typed getters answer with an empty text or zero instead.
  EXPECT_EQ(t.Get_Data_value("N", 2), nullptr);
  EXPECT_EQ(t.Get_Value_astext(0, 5), "");

  // The current-row family follows the current row, which is past the end after Next.
  t.First();
  // First stands on row 0 and Next moves to 1, which equals the row count. The write that follows
  // has no row to go to and is dropped.
  t.Next();
  t.Set_AsNum("N", 1);
  EXPECT_EQ(t.Get_Cell_AsNum("N", 0), 9);
}

TEST(DataTableCells, TheAddingFamilyCreatesColumnsOfItsType) {
  O_Data_Table t;
  // The row comes before any column, so each call below has to create its column and the cell for
  // this row.
  t.Add_Empty_Row();
  t.Set_Num("AMOUNT", 0, 10);
  t.Set_Text("NAME", 0, "x");
  t.Set_Date("DAY", 0, "2024-01-31");
  t.Set_boolean("FLAG", 0, true);
  // Reading is enough to add the column: COUNTER did not exist, is created as a number column and
  // reads 0.
  EXPECT_EQ(t.Get_Int("COUNTER", 0), 0);
  EXPECT_EQ(t.Column("AMOUNT")->Data_Type, T_Data_Type::IS_NUMBER);
  EXPECT_EQ(t.Column("NAME")->Data_Type, T_Data_Type::IS_TEXT);
  EXPECT_EQ(t.Column("DAY")->Data_Type, T_Data_Type::IS_DATE);
  EXPECT_EQ(t.Column("FLAG")->Data_Type, T_Data_Type::IS_LOGIC);
  EXPECT_EQ(t.Column("COUNTER")->Data_Type, T_Data_Type::IS_NUMBER);
  // Returns the new total and not the amount added: 10 + 2.5 gives 12.5, and the subtraction after
  // it gives 12. For a missing column the sum starts at zero.
  EXPECT_EQ(t.add_Num("AMOUNT", 0, 2.5L), 12.5L);
  EXPECT_EQ(t.subtract_Num("AMOUNT", 0, 0.5L), 12);
  EXPECT_EQ(t.add_Num("NEW_SUM", 0, 3), 3);
  EXPECT_EQ(t.Get_Cell_AsText("NEW_SUM", 0), "3");

  t.fill_text_column_with_value("NAME", "all");
  // RATE does not exist yet, so the fill creates it before giving the row its value.
  t.fill_num_column_with_value("RATE", 1.5L);
  EXPECT_EQ(t.Get_Cell_AsText("NAME", 0), "all");
  EXPECT_EQ(t.Get_Cell_AsNum("RATE", 0), 1.5L);
}

TEST(DataTableCells, CellValuesAndFieldsCarryTheColumnType) {
  O_Data_Table t;
  t.Add_num_Column("N");
  t.Add_Column("M", T_Data_Type::IS_MEMO, "M");
  t.Add_Empty_Row();
  t.Set_Cell_AsNum("N", 0, 4.25L);
  t.Set_Cell_AsText("M", 0, "line1\r\nline2");

  auto n = t.Get_Cell_Value("N", 0);
  EXPECT_EQ(n->Data_Type(), T_Data_Type::IS_NUMBER);
  EXPECT_EQ(n->AsNum(), 4.25L);
  auto m = t.Get_Cell_Value("M", 0);
  EXPECT_EQ(m->Data_Type(), T_Data_Type::IS_MEMO);
  EXPECT_EQ(m->Text(), "line1\r\nline2");
  // A missing column yields an empty text value that can be used at once, whereas Get_Fld below
  // answers null for one.
  auto missing = t.Get_Cell_Value("X", 0);
  EXPECT_EQ(missing->Data_Type(), T_Data_Type::IS_TEXT);
  EXPECT_EQ(missing->AsText(), "");

  // The table has one row, so index 1 is refused with an error code. The next call names an
  // unknown column in a valid row, and that column is added with the type of the value.
  EXPECT_EQ(t.Set_Cell_Value("N", 1, *O_Value::Create_Num(1)), INVALID_ROW_NO);
  EXPECT_EQ(t.Set_Cell_Value("D", 0, *O_Value::Create_Date("2024-02-29")), 0);
  EXPECT_EQ(t.Column("D")->Data_Type, T_Data_Type::IS_DATE);
  EXPECT_EQ(t.Get_Cell_AsText("D", 0), "2024-02-29");

  // Get_Fld and Set_Current_value work on the current row, so it has to be placed on a row first.
  t.First();
  auto field = t.Get_Fld("n");
  ASSERT_NE(field, nullptr);
  // The field carries the name as the caller wrote it, although the column was found under the id
  // "N".
  EXPECT_EQ(field->Name(), "n");
  EXPECT_EQ(field->Data_Type(), T_Data_Type::IS_NUMBER);
  EXPECT_EQ(field->AsNum(), 4.25L);
  EXPECT_EQ(t.Get_Fld("MISSING"), nullptr);

  t.Set_Current_value("N", *O_Value::Create_Num(8));
  // Unlike Set_Cell_Value, this does not add a missing column; the value is dropped.
  t.Set_Current_value("NOT_ADDED", *O_Value::Create_Num(8));
  EXPECT_EQ(t.Get_AsNum("N"), 8);
  EXPECT_EQ(t.Get_Col_Index("NOT_ADDED"), -1);
}

TEST(DataTableCells, ParametersInACell) {
  O_Data_Table t;
  t.Add_Empty_Row();
  // One cell holds several named parameters. The first call creates the column, and the third
  // replaces the COLOR value without touching SIZE.
  t.set_text_param("S_PARAM", "COLOR", "RED", 0);
  t.set_text_param("S_PARAM", "SIZE", "10", 0);
  t.set_text_param("S_PARAM", "COLOR", "BLUE", 0);
  EXPECT_EQ(t.get_text_param("S_PARAM", "color", 0), "BLUE");
  EXPECT_EQ(t.get_text_param("S_PARAM", "SIZE", 0), "10");
  // Asking for a parameter in an unknown column returns an empty text but also adds that column,
  // as the next check shows.
  EXPECT_EQ(t.get_text_param("OTHER", "SIZE", 0), "");
  EXPECT_EQ(t.Column("OTHER")->Data_Type, T_Data_Type::IS_TEXT);
}

// ---------------------------------------------------------------------------------------------
// Rows and navigation

TEST(DataTableRows, NavigationStopsAtBothEnds) {
  O_Data_Table t;
  EXPECT_EQ(t.Current_Row(), 0);
  // With no rows, First goes to -1, where Eof and Bof both hold, and Last goes to 0. Test Eof
  // before reading a row.
  t.First();
  EXPECT_EQ(t.Current_Row(), -1);
  EXPECT_EQ(t.Eof(), '1');
  EXPECT_EQ(t.Bof(), '1');
  t.Last();
  EXPECT_EQ(t.Current_Row(), 0);

  t.Add_text_Column("A");
  for (int i = 0; i < 3; ++i) t.Add_Empty_Row();
  t.First();
  // Prior on row 0 stays there and Bof remains '0', so a backward loop that waits for Bof on a
  // filled table would not end.
  t.Prior();
  EXPECT_EQ(t.Current_Row(), 0);
  EXPECT_EQ(t.Bof(), '0');
  t.Next(2);
  EXPECT_EQ(t.Current_Row(), 2);
  EXPECT_EQ(t.Eof(), '0');
  // From row 2 a step of 5 stops at 3, one past the last row, where Eof holds. Prior goes back
  // from there but not below 0.
  t.Next(5);
  EXPECT_EQ(t.Current_Row(), 3);
  EXPECT_EQ(t.Eof(), '1');
  t.Next();
  EXPECT_EQ(t.Current_Row(), 3);
  t.Prior(10);
  EXPECT_EQ(t.Current_Row(), 0);

  t.Current_Row(2);
  EXPECT_EQ(t.Current_Row(), 2);
  // Both indexes are outside the three rows and are ignored. Setting the row directly does not
  // reach position 3, though Next does.
  t.Current_Row(3);
  t.Current_Row(-1);
  EXPECT_EQ(t.Current_Row(), 2);
}

TEST(DataTableRows, InsertDeleteSwapAndSum) {
  O_Data_Table t;
  t.Add_num_Column("N");
  for (int i = 0; i < 3; ++i) t.Set_Cell_AsNum("N", t.Add_Empty_Row() - 1, i + 1);  // 1 2 3
  EXPECT_EQ(t.Insert_Empty_Row(1), 0);                                              // 1 0 2 3
  EXPECT_EQ(t.Get_Cell_AsText("N", 1), "0");
  t.Insert_Empty_Row(99);  // appended: 1 0 2 3 0
  EXPECT_EQ(t.Rows_Count(), 5);
  // Removes the row appended just before; the following call names a row that does not exist and
  // has no effect.
  t.Delete_Record(4);
  t.Delete_Record(99);
  t.Swap_Rows(0, 3);  // 3 0 2 1
  EXPECT_EQ(t.Get_Cell_AsNum("N", 0), 3);
  EXPECT_EQ(t.Get_Cell_AsNum("N", 3), 1);
  t.Current_Row(1);
  t.Delete_Current_Record();  // 3 2 1
  EXPECT_EQ(t.Column_Sum("N"), 6);
  EXPECT_EQ(t.Column_Sum("X"), 0);
  // Gives each of the three remaining rows the text "5", hence the sum of 15. Clearing the column
  // data later resets the cells to "0" and keeps the rows.
  t.init_column_data("N", "5");
  EXPECT_EQ(t.Column_Sum("N"), 15);
  t.Clear_column_data("N");
  EXPECT_EQ(t.Get_Cell_AsText("N", 2), "0");
  // Drops the rows and keeps the columns, while Clear below drops the columns too.
  t.Clear_Rows();
  EXPECT_TRUE(t.isEmpty());
  EXPECT_EQ(t.Columns_Count(), 1);
  t.Clear();
  EXPECT_EQ(t.Columns_Count(), 0);
}

TEST(DataTableRows, BuffersAreFreedOnlyWhenTheTableIsAskedTo) {
  int freed = 0;
  // These live on the stack, so the table must not delete them. They are declared after the
  // counter and are therefore destroyed before it.
  Counted kept_row(freed), kept_col(freed);
  {
    O_Data_Table t;
    t.Add_text_Column("A")->col_buffer = &kept_col;
    t.Add_Empty_Row();
    t.set_Row_buffer(0, &kept_row);
    EXPECT_EQ(t.Get_Row_buffer(0), &kept_row);
  }
  EXPECT_EQ(freed, 0);
  {
    O_Data_Table t;
    // With these flags set the table owns its buffers, so they must come from new and must not be
    // deleted elsewhere.
    t.free_row_buffer = true;
    t.free_col_buffer = true;
    t.Add_text_Column("A")->col_buffer = new Counted(freed);
    t.Add_Empty_Row();
    t.Add_Empty_Row();
    t.set_Row_buffer(0, new Counted(freed));
    t.set_Row_buffer(1, new Counted(freed));
    // The buffer goes together with its row, at once. The second row's buffer and the column's
    // follow when the table is destroyed, which brings the count to 3.
    t.Delete_Record(0);
    EXPECT_EQ(freed, 1);
  }
  EXPECT_EQ(freed, 3);
}

// ---------------------------------------------------------------------------------------------
// Records

TEST(DataTableRecords, RowsBecomeTypedRecordsAndBack) {
  O_Data_Table t;
  t.Add_text_Column("CODE");
  t.Add_num_Column("AMOUNT");
  t.Add_date_Column("DAY");
  t.Add_logic_Column("POSTED");
  // Not saved, so Row_As_Flds gives five fields and Row_As_saved_Flds four.
  t.Add_Column_not_saved("HELPER", T_Data_Type::IS_TEXT, "HELPER");
  const int row = t.Add_Empty_Row() - 1;
  t.Set_Cell_AsText("CODE", row, "A-1");
  t.Set_Cell_AsNum("AMOUNT", row, -12.5L);
  t.Set_Cell_AsDate("DAY", row, "2024-05-01");
  t.Set_Cell_AsLogic("POSTED", row, '1');

  auto record = t.Row_As_Flds(row);
  ASSERT_EQ(record->count(), 5);
  EXPECT_EQ(record->Fld_Is_Exist("AMOUNT")->Data_Type(), T_Data_Type::IS_NUMBER);
  EXPECT_EQ(record->get_num("AMOUNT"), -12.5L);
  EXPECT_EQ(record->Fld_Is_Exist("DAY")->Data_Type(), T_Data_Type::IS_DATE);
  EXPECT_EQ(record->get_date("DAY"), "2024-05-01");
  EXPECT_EQ(record->get_logic("POSTED"), '1');
  EXPECT_EQ(t.Row_As_saved_Flds(row)->Fld_Is_Exist("HELPER"), nullptr);
  EXPECT_EQ(t.Row_As_saved_Flds(row)->count(), 4);

  // A row outside the table still gives a complete record with all five fields, so its field count
  // does not tell whether the row existed.
  auto outside = t.Row_As_Flds(5);
  EXPECT_EQ(outside->count(), 5);
  EXPECT_EQ(outside->get_text("CODE"), "");

  O_Flds into;
  // A leftover field, to show that copy_Row2Flds empties the record before it fills it.
  into.put_text("STALE", "x");
  t.copy_Row2Flds(row, into);
  EXPECT_EQ(into.Fld_Is_Exist("STALE"), nullptr);
  EXPECT_EQ(into.get_text("CODE"), "A-1");

  // A record with a column the table lacks adds it with the field's type.
  record->put_num("EXTRA", 3);
  // Returns the index of the new row, unlike Add_Empty_Row, which returns the count; subtracting
  // one here would address the wrong row.
  const int copy = t.Add_Row_From_Flds(*record);
  EXPECT_EQ(copy, 1);
  EXPECT_EQ(t.Column("EXTRA")->Data_Type, T_Data_Type::IS_NUMBER);
  EXPECT_EQ(t.Get_Cell_AsNum("AMOUNT", copy), -12.5L);
  EXPECT_EQ(t.Get_Cell_AsText("POSTED", copy), "1");

  O_Flds texts;
  texts.put_text("CODE", "B-2");
  texts.put_logic("NEW_FLAG", '1');
  // Writes into the existing row and returns 0. A field without a matching column adds one of the
  // field's type, here a logic column.
  EXPECT_EQ(t.fill_row_from_flds(texts, copy), 0);
  EXPECT_EQ(t.Get_Cell_AsText("CODE", copy), "B-2");
  EXPECT_EQ(t.Column("NEW_FLAG")->Data_Type, T_Data_Type::IS_LOGIC);
}

TEST(DataTableRecords, RecordListsBothWays) {
  O_Data_Table t;
  O_Flds_list empty_source;
  // The columns come from the records, so an empty list leaves the table without any.
  t.flds_list2data_table(empty_source);
  EXPECT_EQ(t.Columns_Count(), 0);

  O_Flds_list list;
  for (int i = 1; i <= 3; ++i) {
    auto record = std::make_unique<O_Flds>();
    record->put_text("CODE", "C" + std::to_string(i));
    // The number field gives column N its type, which is checked after the conversion.
    record->put_num("N", i);
    list.Add(std::move(record));
  }
  t.flds_list2data_table(list);
  EXPECT_EQ(t.Rows_Count(), 3);
  EXPECT_EQ(t.Column("N")->Data_Type, T_Data_Type::IS_NUMBER);
  EXPECT_EQ(t.Get_Cell_AsText("CODE", 2), "C3");

  O_Flds_list named;
  // The ids are the prefix, an underscore and the row number counted from 1, so row 0 becomes
  // "ROW_1". Without a prefix the ids stay empty.
  t.fill_data_table2flds_list("ROW", named);
  ASSERT_EQ(named.count(), 3);
  EXPECT_EQ(named.Get(0)->id, "ROW_1");
  EXPECT_EQ(named.Get(2)->id, "ROW_3");
  EXPECT_EQ(named.Get(1)->get_num("N"), 2);
  EXPECT_EQ(t.data_table2flds_list()->Get(0)->id, "");

  O_Data_Table no_columns;
  // A row without columns has nothing to put in a record, so the list stays empty although the
  // table has one row.
  no_columns.Add_Empty_Row();
  O_Flds_list none;
  no_columns.fill_data_table2flds_list("X", none);
  EXPECT_EQ(none.count(), 0);

  auto structure = t.columns_as_flds();
  ASSERT_EQ(structure->count(), 2);
  EXPECT_EQ(structure->Get(1)->Data_Type(), T_Data_Type::IS_NUMBER);
}

// ---------------------------------------------------------------------------------------------
// Copies

TEST(DataTableCopies, AppendsMatchColumnsByIdAndCopiesMatchThemByPosition) {
  O_Data_Table source;
  source.Add_text_Column("CODE");
  source.Add_num_Column("N");
  for (int i = 0; i < 2; ++i) {
    const int r = source.Add_Empty_Row() - 1;
    source.Set_Cell_AsText("CODE", r, "S" + std::to_string(i));
    source.Set_Cell_AsNum("N", r, i + 10);
  }

  O_Data_Table target;
  // N is the first column here but the second in the source, so copying by position would put
  // codes into it.
  target.Add_num_Column("N");
  target.Add_text_Column("ONLY_HERE");
  target.Append_from_Table(source);
  // N and ONLY_HERE were there already, and the append added CODE because the target lacked it.
  EXPECT_EQ(target.Columns_Count(), 3);
  EXPECT_EQ(target.Rows_Count(), 2);
  EXPECT_EQ(target.Get_Cell_AsNum("N", 1), 11);
  EXPECT_EQ(target.Get_Cell_AsText("CODE", 1), "S1");

  O_Data_Table walked;
  walked.Add_text_Column("CODE");
  walked.Add_text_Column("OWN");
  // Starts the source on its last row. Both rows are still copied, so the append begins at the
  // first row wherever the source stands.
  source.Current_Row(1);
  walked.Append_Data_Table(source);
  EXPECT_EQ(walked.Rows_Count(), 2);
  EXPECT_EQ(walked.Get_Cell_AsText("CODE", 0), "S0");
  // Append_Data_Table fills the columns both tables share and does not add N, unlike
  // Append_from_Table above.
  EXPECT_EQ(walked.Columns_Count(), 2);
  EXPECT_EQ(source.Eof(), '1');  // the walk moved the source

  // The old column disappears: Assign2table replaces the structure and the rows of its argument,
  // and the table it is called on is the source.
  O_Data_Table assigned;
  assigned.Add_text_Column("OLD");
  source.Assign2table(assigned);
  EXPECT_EQ(assigned.Get_Col_Index("OLD"), -1);
  EXPECT_EQ(assigned.Rows_Count(), 2);

  // Position copy: this table's own column types, the other's texts.
  O_Data_Table by_position;
  // This table starts without columns and ends with both, so the copy brings the structure along
  // with the rows.
  by_position.copy_from_table(source);
  EXPECT_EQ(by_position.Get_Cell_AsText("CODE", 0), "S0");
  EXPECT_EQ(by_position.Get_Cell_AsNum("N", 1), 11);
}

TEST(DataTableCopies, ColumnTextLists) {
  O_Data_Table t;
  t.Add_text_Column("C");
  for (const char* text : {"a", "B", "A", "b", "c"}) t.Set_Cell_AsText("C", t.Add_Empty_Row() - 1, text);
  EXPECT_EQ(t.col_data_as_text_list("C"), (T_Strings{"a", "B", "A", "b", "c"}));
  // Letter case is ignored and the first spelling stays: "A" repeats "a", and "b" repeats "B".
  EXPECT_EQ(t.col_data_as_unique_text_list("C"), (T_Strings{"a", "B", "c"}));
  // For an unknown column the caller's list is left as it was, not emptied.
  T_Strings untouched{"keep"};
  t.col_data2text_list("MISSING", untouched);
  EXPECT_EQ(untouched, T_Strings{"keep"});
}

// ---------------------------------------------------------------------------------------------
// The named list

TEST(DataTableList, FindsByIdAndCompanyAndRefusesDuplicates) {
  o_data_table_list list;
  auto* first = new O_Data_Table();
  first->Id = "RATES";
  auto* second = new O_Data_Table();
  second->Id = "rates";
  EXPECT_EQ(list.add_data_table(first), 0);
  // Ids are compared without letter case, so "rates" collides with "RATES". The refused table
  // still belongs to the caller, and the test adds it under a company further down.
  EXPECT_EQ(list.add_data_table(second), CODE_EXISTS_IN_TABLE);
  EXPECT_EQ(list.get_data_table("Rates"), first);

  EXPECT_EQ(list.add_comp_data_table("02", second), 0);
  EXPECT_EQ(second->comp_Id, "02");
  // The company is part of the key: "RATES" can exist once without a company and once under "02",
  // and a search under "03" finds neither.
  EXPECT_EQ(list.get_comp_data_table("02", "RATES"), second);
  EXPECT_EQ(list.get_comp_data_table("03", "RATES"), nullptr);

  EXPECT_EQ(list.rename_table("NONE", "X"), DATA_NOT_EXIST);
  // The old name is found in any letter case and the new one is stored in upper case.
  EXPECT_EQ(list.rename_table("rates", "fx"), 0);
  EXPECT_EQ(first->Id, "FX");

  auto* replacement = new O_Data_Table();
  replacement->Id = "FX";
  EXPECT_EQ(list.replace_data_table(replacement), 0);  // frees the first
  EXPECT_EQ(list.get_data_table("FX"), replacement);
  // Replacing a table by itself must not free it, or the list would keep a pointer to a deleted
  // object.
  EXPECT_EQ(list.replace_data_table(replacement), 0);  // the same table stays
  // The replacement, now named FX, and the table of company "02".
  EXPECT_EQ(list.count(), 2);

  EXPECT_EQ(list.remove_data_table("FX"), 0);
  // remove_data_table takes the table out of the list without freeing it, so the caller has to
  // delete it.
  delete replacement;
  EXPECT_EQ(list.remove_data_table("FX"), CODE_EXISTS_IN_TABLE);
  EXPECT_EQ(list.delete_comp_data_table("02", "RATES"), 0);
  EXPECT_EQ(list.delete_free_data_table("RATES"), CODE_EXISTS_IN_TABLE);
  EXPECT_EQ(list.count(), 0);
}

}  // namespace
}  // namespace zyl
