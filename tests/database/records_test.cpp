// Record operations on logical tables, on every engine: what each family reads and writes, the
// refusal of whole-table writes, serials, and reads that fail without pretending "no row".

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "database/query.h"
#include "database/records.h"
#include "database/schema.h"
#include "database/system_tables.h"
#include "database/table_registry.h"
#include "foundation/dates.h"
#include "foundation/globals.h"
#include "db_fixture.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// ---------------------------------------------------------------------------------------------
// Statement texts

std::string Joined(const T_Strings& lines) {
  // The bar goes in only once there is text before it: {"a", "b"} gives "a|b", while a leading
  // empty line leaves no trace. The expected texts below thus show where each line of a statement
  // ends.
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "|") + line;
  return text;
}

// A date a record stores: the text already "YYYY-MM-DD" is taken as it stands, any other form is
// read and written out; each answer must be the general road's (validity check, then normal form).
TEST(Record_Dates, StoredDateTextAnswersAsTheGeneralRoadInBothCalendars) {
  // The calendar is process-wide state, so it is saved here and restored on the last line. The
  // checks are EXPECTs, which do not leave the function, so the restore is reached after a failed
  // one too.
  const T_Date_Type saved = O_Main_Data().Date_Type;
  // The texts mix real and impossible days (1900 is no Gregorian leap year, 2000 is), dates with
  // short parts, and ten-character texts such as "2024/01/05" or "2024-01-0x" that have the length
  // of the stored form but not its shape.
  const char* const texts[] = {
      "2024-02-29", "2023-02-29", "1900-02-29", "2000-02-29", "2024-04-31", "2024-12-31", "2024-13-01",
      "2024-00-10", "2024-01-00", "2200-01-01", "2201-01-01", "1600-06-30", "1601-06-30", "1445-09-30",
      "1445-09-31", "0000-01-01", "0000-00-00", "2024-1-5",   "05-01-2024", "20240105",   " 2024-01-05",
      "2024-01-05 ", "2024/01/05", "2024-01-0x", "2024-01-05x", "",         "   ",        "not a date"};
  for (const T_Date_Type calendar : {T_Date_Type::GREGORIAN, T_Date_Type::HEJRY}) {
    O_Main_Data().Date_Type = calendar;
    // Twice each: the second answer may come from the dates already known.
    for (int pass = 0; pass < 2; ++pass)
      for (const char* text : texts) {
        // Without a value the date is refused. An empty or blank text is no refusal: it is its own
        // answer, blanks included. Normalizing comes only after the validity check has passed.
        std::optional<std::string> general;
        if (Is_Empty_Text(text))
          general = text;
        else if (Date_Text_Is_Valid(calendar, text) == LOGIC_TRUE)
          general = Normalize_Date_Text(text);
        EXPECT_EQ(Stored_Date_Text(text), general)
            << "\"" << text << "\" " << (calendar == T_Date_Type::HEJRY ? "hejry" : "gregorian");
      }
  }
  // The Gregorian calendar's own answers, so that both roads being wrong alike shows too.
  O_Main_Data().Date_Type = T_Date_Type::GREGORIAN;
  EXPECT_EQ(Stored_Date_Text("2024-02-29"), "2024-02-29");
  EXPECT_EQ(Stored_Date_Text("2024-1-5"), "2024-01-05");
  EXPECT_EQ(Stored_Date_Text("2023-02-29"), std::nullopt);
  EXPECT_EQ(Stored_Date_Text("1900-02-29"), std::nullopt);
  // Later tests in the same process read this setting.
  O_Main_Data().Date_Type = saved;
}

// The limit of one row is written differently for each driver: "top(1)" in the head for MSSQL, a
// ROWNUM condition for ORACLE, and nothing for SQLITE even though 1 is asked for. A caller can't
// count on the limit alone to keep an update to one row.
TEST(Record_Statements, UpdateLimitsAndConditionsPerDriver) {
  O_Flds key;
  key.Add_Text_Fld("S_SERIAL", "X1");
  struct Case {
    const char* driver;
    const char* condition;
    int limit;
    const char* expected;
  };
  // For ORACLE with "A = 1" the condition goes first in parentheses, then the ROWNUM limit, then
  // the key after "And". A limit of 0, as in the MYSQL case, adds nothing.
  const std::vector<Case> cases = {
      {"MSSQL", "", 1, "Update top(1) &T|Set |AMOUNT = 5| Where |S_SERIAL = \"X1\""},
      {"ORACLE", "", 1, "Update &T|Set |AMOUNT = 5| where ROWNUM <= 1| And |S_SERIAL = \"X1\""},
      {"ORACLE", "A = 1", 1,
       "Update &T|Set |AMOUNT = 5| Where (A = 1) and ROWNUM <= 1| And |S_SERIAL = \"X1\""},
      {"SQLITE", "", 1, "Update &T|Set |AMOUNT = 5| Where |S_SERIAL = \"X1\""},
      {"MYSQL", "A = 1 or B = 2", 0,
       "Update &T|Set |AMOUNT = 5| Where (A = 1 or B = 2)| And |S_SERIAL = \"X1\""},
  };
  for (const Case& c : cases) {
    O_Flds data;
    data.Add_Num_Fld("AMOUNT", 5);
    EXPECT_EQ(Joined(Update_Rows_Lines(c.driver, "T", &key, c.condition, data, c.limit)), c.expected)
        << c.driver;
  }
}

TEST(Record_Statements, DeletesAndSelectsKeepTheConditionInParentheses) {
  O_Flds key;
  key.Add_Text_Fld("CODE", "A");
  // And binds tighter than Or. Without the parentheses this would delete each row with Y = 2,
  // whatever its CODE.
  EXPECT_EQ(Joined(Delete_Rows_Lines("T", &key, "X = 1 or Y = 2")),
            " Delete From &T| Where|CODE = \"A\"| And (X = 1 or Y = 2)");
  // With a null key the condition stands alone and no "And" is written in front of it.
  EXPECT_EQ(Joined(Delete_Rows_Lines("T", nullptr, "X = 1")), " Delete From &T| Where|(X = 1)");
  // The listed conditions come first, then the two single ones, each in its own parentheses. The
  // first flag gives "Top 1" here, but nothing in the SQLITE text below.
  EXPECT_EQ(Joined(Select_Rows_Lines("MSSQL", "T", "F = 1", "X = 2", true, false, "", "", {"CODE = 1"})),
            " Select Top 1 A.*| From &T A|where|CODE = 1|and (F = 1)|and (X = 2)");
  // In descending order a column that already has its own DESC is left alone: "A,B DESC" becomes
  // "A Desc,B DESC".
  EXPECT_EQ(Joined(Select_Rows_Lines("SQLITE", "T", "", "X = 2", true, true, "A,B DESC", "CODE", {})),
            " Select CODE| From &T A|where (X = 2)|ORDER By A Desc,B DESC");
}

using test_db::Db_Test;

constexpr const char* kTable = "ZT_RECORDS_TBL";
constexpr const char* kMissing = "ZT_NEVER_MADE_TBL";

// Two test tables of the system database: one prepared for every test, one never made.
struct Test_Tables {
  // Both tables keep a raw pointer to comp. Members are destroyed in reverse order, so being
  // declared first makes it outlive them.
  O_Comp_Info comp;
  std::unique_ptr<O_Table_Info> table;
  std::unique_ptr<O_Table_Info> missing;
  // Both tables get the same kind of description, but a schema is registered only for the first.
  // The second keeps a Table_Id of its own, so that its physical name can't fall on a table that
  // exists.
  Test_Tables() {
    comp.Module_Id("00");
    table = std::make_unique<O_Table_Info>();
    table->Name(kTable);
    table->Table_Id("ZTR");
    table->DB_Type(T_DB_TYPE::SYS_DB_TYPE);
    table->Comp_Info = &comp;
    missing = std::make_unique<O_Table_Info>();
    missing->Name(kMissing);
    missing->Table_Id("ZTM");
    missing->DB_Type(T_DB_TYPE::SYS_DB_TYPE);
    missing->Comp_Info = &comp;
    // An entry is name, type and length; the memo has no length. CODE is listed apart as the key,
    // and the test with a duplicate code relies on the engine refusing a second row with the same
    // one.
    Register_Table_Schema(
        kTable, {"CODE;C;20", "ANAME;C;200", "AMOUNT;N;20", "SEQ;N;20", "DETAILED;L;1", "HELD;L;1", "NOTE;M"},
        {{"CODE"}});
  }
};

// Built on the first call and kept until the process ends, so the schema is registered once and
// the pointers handed out stay valid across tests and engines.
Test_Tables& Tables() {
  static Test_Tables tables;
  return tables;
}

class Records_Test : public Db_Test {
 protected:
  // Tables() runs first because it registers the schema that Get_Table_Schema looks up, and that
  // answer is dereferenced at once. The descriptions outlive a single test while the database
  // behind them changes, so remembered answers are dropped before the table is prepared.
  void SetUp() override {
    Db_Test::SetUp();
    if (IsSkipped()) return;
    Tables();
    test_db::Forget_Table_Answers();
    ASSERT_EQ(Prepare_Table(session_id(), *Tables().table, *Get_Table_Schema(kTable)), 0);
  }

  const O_Table_Info* table() { return Tables().table.get(); }

  T_Result Add(const std::string& code, long double amount, long double seq = 0,
               const std::string& aname = "") {
    O_Flds row;
    row.Add_Text_Fld("CODE", code);
    row.Add_Num_Fld("AMOUNT", amount);
    row.Add_Num_Fld("SEQ", seq);
    // An empty name is replaced, so Add("A", 1) stores "name A". Tests that check for an untouched
    // row compare with that text.
    row.Add_Text_Fld("ANAME", aname.empty() ? "name " + code : aname);
    return Add_Rec(session_id(), "00", kTable, row);
  }

  // Gives a new record on each call. Where it is used as Key(code).get(), the record lives until
  // the end of that whole statement, long enough for the call it is passed to.
  static std::unique_ptr<O_Flds> Key(const std::string& code) {
    auto key = std::make_unique<O_Flds>();
    key->Add_Text_Fld("CODE", code);
    return key;
  }

  // The row of a code (empty when there is none).
  std::unique_ptr<O_Flds> Row(const std::string& code) {
    auto row = std::make_unique<O_Flds>();
    // The result is dropped, so the answer is a record without columns when no row is found, and
    // not null. Callers can chain a read onto it, but a missing row and an empty column then both
    // give "".
    Read_Rec(session_id(), kTable, Key(code).get(), "", row.get());
    return row;
  }

  long long Count(const std::string& condition = "") {
    return Table_Rec_Count(session_id(), table(), condition);
  }
};

TEST_P(Records_Test, AReadAddsOnlyTheColumnsTheResultLacks) {
  ASSERT_EQ(Add("A", 12.5), 0);
  O_Flds result;
  // The stored name is "name A". The value already in the record wins, and only the columns it
  // lacks are filled from the row.
  result.Add_Text_Fld("ANAME", "kept");
  std::unique_ptr<O_Flds> key = Key("A");
  ASSERT_EQ(Read_Rec(session_id(), kTable, key.get(), "", &result), 0);
  EXPECT_EQ(result.get_text("ANAME"), "kept");
  EXPECT_DOUBLE_EQ(static_cast<double>(result.get_num("AMOUNT")), 12.5);
  EXPECT_EQ(Read_Rec(session_id(), kTable, key.get(), "", nullptr), 0);  // only a test for the row
}

TEST_P(Records_Test, NoRowAndNoTableAreDifferentAnswers) {
  std::unique_ptr<O_Flds> key = Key("NONE");
  O_Flds result;
  EXPECT_EQ(Read_Rec(session_id(), kTable, key.get(), "", &result), DATA_NOT_EXIST);
  // A read that finds nothing leaves the record as it was given, here without a single column.
  EXPECT_EQ(result.count(), 0);
  // A registered table whose physical table is missing is an error, never "not found"...
  const T_Result missing = Read_Rec(session_id(), kMissing, key.get(), "", &result);
  EXPECT_NE(missing, 0);
  EXPECT_NE(missing, DATA_NOT_EXIST);
  // ...so insert-or-update stops instead of inserting.
  O_Flds data;
  data.Add_Text_Fld("ANAME", "x");
  // Save_Rec decides between insert and update by whether the row exists, so a failed look-up
  // taken for "not found" would end in an insert.
  EXPECT_NE(Save_Rec(session_id(), "00", kMissing, data, *key), 0);
  // An empty table name and a null table description are both answered as a missing table, before
  // there is anything to read.
  EXPECT_EQ(Read_Rec(session_id(), "", key.get(), "", &result), DB_TABLE_MISSING);
  EXPECT_EQ(Read_Rec_Info(session_id(), nullptr, key.get(), "", &result), DB_TABLE_MISSING);
}

TEST_P(Records_Test, SaveInsertsOnceThenUpdates) {
  std::unique_ptr<O_Flds> key = Key("S");
  O_Flds first;
  // The record has no CODE, yet the row is found by it afterwards: on an insert the key's columns
  // are stored along with the record's.
  first.Add_Text_Fld("ANAME", "first");
  ASSERT_EQ(Save_Rec(session_id(), "00", kTable, first, *key), 0);
  O_Flds second;
  second.Add_Text_Fld("ANAME", "second");
  ASSERT_EQ(Save_Rec(session_id(), "00", kTable, second, *key), 0);
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(Row("S")->get_text("ANAME"), "second");

  // By a condition with a parameter: the update keeps the stored columns it was not given.
  O_Query_Params params;
  params.Set("CODE", platform::Value(std::string("S")));
  O_Flds third;
  third.Add_Num_Fld("AMOUNT", 7);
  // The row S already matches the condition, so this is an update, and a record without CODE is
  // enough for it.
  ASSERT_EQ(Save_Rec_By_Keys(session_id(), "00", kTable, third, &params, "CODE = :CODE"), 0);
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(Row("S")->get_text("ANAME"), "second");
  EXPECT_EQ(Row("S")->get_int("AMOUNT"), 7);
}

// Every write that names no row: refused, nothing changed.
TEST_P(Records_Test, WritesThatNameNoRowAreRefused) {
  ASSERT_EQ(Add("A", 1), 0);
  ASSERT_EQ(Add("B", 2), 0);
  const std::string sid = session_id();
  O_Flds empty_key;
  // Each entry is a write that could reach the whole table if it ran. The lambdas hold sid and
  // empty_key by reference and are called further down in this same function, while both still
  // exist.
  const std::vector<std::pair<std::string, std::function<T_Result()>>> cases = {
      {"Update_Recs_Where without condition",
       [&] {
         O_Flds data;
         data.Add_Text_Fld("ANAME", "all");
         // A condition of blanks counts as no condition.
         return Update_Recs_Where(sid, kTable, data, "  ");
       }},
      {"Update_Rec with an empty key",
       [&] {
         O_Flds data;
         data.Add_Text_Fld("ANAME", "all");
         return Update_Rec(sid, kTable, empty_key, data);
       }},
      {"Update_Rows_Top without key or condition",
       [&] {
         O_Flds data;
         data.Add_Text_Fld("ANAME", "all");
         return Update_Rows_Top(sid, kTable, nullptr, 1, data, "");
       }},
      {"Delete_Rec with an empty key", [&] { return Delete_Rec(sid, kTable, &empty_key); }},
      {"Delete_Recs_Where without condition", [&] { return Delete_Recs_Where(sid, kTable, ""); }},
      {"Update_Fld_By_Keys with an empty key",
       [&] {
         auto field = O_Fld::Create_Num("AMOUNT", 5);
         return Update_Fld_By_Keys(sid, T_Update_State::usAdd, kTable, *field, empty_key);
       }},
  };
  for (const auto& [name, write] : cases) {
    // The refused updates would set ANAME to "all" or add 5 to AMOUNT. The name of A and the
    // amount of B are checked after each case, so either change would show up next to the case
    // that made it.
    EXPECT_EQ(write(), NO_ROW_CONDITION) << name;
    EXPECT_EQ(Count(), 2) << name;
    EXPECT_EQ(Row("A")->get_text("ANAME"), "name A") << name;
    EXPECT_EQ(Row("B")->get_int("AMOUNT"), 2) << name;
  }
  // The explicit forms do what they say.
  O_Flds data;
  data.Add_Text_Fld("ANAME", "every");
  // Changing or deleting all rows has functions of its own; an empty key or condition is not a way
  // to ask for it.
  ASSERT_EQ(Update_All_Rows(sid, kTable, data), 0);
  EXPECT_EQ(Count("ANAME = \"every\""), 2);
  ASSERT_EQ(Delete_All_Rows(sid, kTable), 0);
  EXPECT_EQ(Count(), 0);
}

TEST_P(Records_Test, AConditionWithOrStaysInsideTheKey) {
  ASSERT_EQ(Add("A", 1), 0);
  ASSERT_EQ(Add("B", 2), 0);
  ASSERT_EQ(Add("C", 3), 0);
  std::unique_ptr<O_Flds> key = Key("A");
  // Runs as CODE = "A" and (AMOUNT = 1 or AMOUNT = 2), so only A goes.
  ASSERT_EQ(Delete_Rec(session_id(), kTable, key.get(), "AMOUNT = 1 or AMOUNT = 2"), 0);
  EXPECT_EQ(Count(), 2);  // B (amount 2) stays: the key still applies
  O_Flds data;
  data.Add_Text_Fld("ANAME", "changed");
  std::unique_ptr<O_Flds> key_c = Key("C");
  // B has amount 2 and fits the condition, but the key names C, so C alone is changed.
  ASSERT_EQ(Update_Rec_Cond(session_id(), kTable, key_c.get(), "AMOUNT = 2 or AMOUNT = 3", data), 0);
  EXPECT_EQ(Row("B")->get_text("ANAME"), "name B");
  EXPECT_EQ(Row("C")->get_text("ANAME"), "changed");
  O_Flds result;
  std::unique_ptr<O_Flds> key_b = Key("B");
  // "1 = 1" makes the condition true for any row, and the key still limits the read to B.
  EXPECT_EQ(Read_Rec(session_id(), kTable, key_b.get(), "AMOUNT = 3 or 1 = 1", &result), 0);
  // B has amount 2 and fits neither side. C has amount 3, but its CODE is not the one asked for.
  EXPECT_EQ(Read_Rec(session_id(), kTable, key_b.get(), "AMOUNT = 3 or AMOUNT = 4", &result), DATA_NOT_EXIST);
}

TEST_P(Records_Test, FieldOperationsComputeOnTheColumn) {
  ASSERT_EQ(Add("A", 10), 0);
  std::unique_ptr<O_Flds> key = Key("A");
  struct Case {
    T_Update_State op;
    long double operand;
    long double expected;
  };
  // The cases form a chain, each starting from the amount the one before left: 10 + 5 = 15, 15 -
  // 20 = -5, -5 * -3 = 15, 15 / 2 = 7.5, then 1.25 put in place of it. Reordering them changes the
  // expected values.
  for (const Case& c : std::vector<Case>{{T_Update_State::usAdd, 5, 15},
                                         {T_Update_State::usSubtract, 20, -5},
                                         {T_Update_State::usMultiply, -3, 15},
                                         {T_Update_State::usDivid, 2, 7.5},
                                         {T_Update_State::usReplace, 1.25, 1.25}}) {
    auto field = O_Fld::Create_Num("AMOUNT", c.operand);
    ASSERT_EQ(Update_Fld_By_Keys(session_id(), c.op, kTable, *field, *key), 0);
    EXPECT_DOUBLE_EQ(static_cast<double>(Row("A")->get_num("AMOUNT")), static_cast<double>(c.expected));
  }
  // An arithmetic operand is the number its text reads as (0 when it reads as none); a replaced
  // text is a value.
  auto text_operand = O_Fld::Create_Text("AMOUNT", "2");
  ASSERT_EQ(Update_Fld_By_Keys(session_id(), T_Update_State::usAdd, kTable, *text_operand, *key), 0);
  // 1.25 from the last case, plus 2 read from the text.
  EXPECT_DOUBLE_EQ(static_cast<double>(Row("A")->get_num("AMOUNT")), 3.25);
  // The text as a whole is no number, so 0 is added and the amount stays at 3.25. The rest of the
  // text never acts as SQL.
  auto injected = O_Fld::Create_Text("AMOUNT", "2; DELETE FROM X");
  ASSERT_EQ(Update_Fld_By_Keys(session_id(), T_Update_State::usAdd, kTable, *injected, *key), 0);
  EXPECT_DOUBLE_EQ(static_cast<double>(Row("A")->get_num("AMOUNT")), 3.25);
  ASSERT_EQ(Update_Fld_Value(session_id(), kTable, "CODE", "A", "ANAME", "say \"hi\"; --"), 0);
  EXPECT_EQ(Row("A")->get_text("ANAME"), "say \"hi\"; --");
  EXPECT_EQ(Count(), 1);
}

TEST_P(Records_Test, OrderedAndNeighbourReads) {
  // By SEQ the order is K2 (10), K3 (20), K1 (30), which differs from the order of the codes. A
  // read that ignored the order column would give K1 first.
  ASSERT_EQ(Add("K1", 1, 30), 0);
  ASSERT_EQ(Add("K2", 2, 10), 0);
  ASSERT_EQ(Add("K3", 3, 20), 0);
  O_Flds first;
  ASSERT_EQ(Read_First_Rec(session_id(), kTable, "", "", "SEQ", &first), 0);
  EXPECT_EQ(first.get_text("CODE"), "K2");
  O_Flds last;
  ASSERT_EQ(Read_Last_Rec(session_id(), kTable, "", "", "SEQ", &last), 0);
  EXPECT_EQ(last.get_text("CODE"), "K1");
  O_Flds last_small;
  // The condition leaves K1 and K2, and the larger SEQ of the two is K1's 30.
  ASSERT_EQ(Read_Last_Rec(session_id(), kTable, "", "AMOUNT < 3", "SEQ", &last_small), 0);
  EXPECT_EQ(last_small.get_text("CODE"), "K1");

  O_Flds next;
  // Neighbours go by the key and not by SEQ: after K1 comes K2, although K1 has the highest SEQ.
  ASSERT_EQ(Read_Rec_By_Key_Op_Info(session_id(), table(), *Key("K1"), "", ">", &next), 0);
  EXPECT_EQ(next.get_text("CODE"), "K2");
  std::unique_ptr<O_Flds> prior;
  ASSERT_EQ(Read_Prior_Rec(session_id(), kTable, *Key("K3"), "", prior), 0);
  ASSERT_NE(prior, nullptr);
  EXPECT_EQ(prior->get_text("CODE"), "K2");
  // K1 is the lowest code, so there is no row before it, and this form answers with null instead
  // of a result code.
  std::unique_ptr<O_Flds> none = Read_Prior_Rec_Info(session_id(), table(), *Key("K1"), "");
  EXPECT_EQ(none, nullptr);

  // Descending: every column without its own " DESC" gets one.
  O_Query query;
  ASSERT_EQ(Select_By_Lines(session_id(), kTable, {}, &query, "", true, {"SEQ"}), 0);
  EXPECT_EQ(query.AsText("CODE"), "K1");
  O_Query mixed;
  // AMOUNT already has its own DESC and comes first, so K3 with amount 3 leads, whereas SEQ alone
  // put K1 on top.
  ASSERT_EQ(Select_By_Lines(session_id(), kTable, {}, &mixed, "", true, {"AMOUNT DESC,SEQ"}), 0);
  EXPECT_EQ(mixed.AsText("CODE"), "K3");
  EXPECT_EQ(mixed.RecordCount(), 3);
}

TEST_P(Records_Test, DetailedReadsTellSummaryAndHeldCodes) {
  // D4 is both a summary code and held, and answers SUMMARY_CODE, so the test for a detailed code
  // comes before the test for a held one.
  const std::vector<std::tuple<std::string, std::string, std::string, T_Result>> cases = {
      {"D1", "1", "0", 0},
      {"D2", "0", "0", SUMMARY_CODE},
      {"D3", "1", "1", HELD_CODE},
      {"D4", "0", "1", SUMMARY_CODE}};
  for (const auto& [code, detailed, held, expected] : cases) {
    O_Flds row;
    row.Add_Text_Fld("CODE", code);
    row.Add_Logic_Fld("DETAILED", detailed[0]);
    row.Add_Logic_Fld("HELD", held[0]);
    ASSERT_EQ(Add_Rec(session_id(), "00", kTable, row), 0);
    O_Flds result;
    EXPECT_EQ(Read_Detailed_Rec_Info(session_id(), table(), "CODE", code, &result), expected) << code;
    EXPECT_EQ(result.get_text("CODE"), code);  // the row was read either way
  }
}

TEST_P(Records_Test, EveryInsertedRowHasItsOwnSerial) {
  O_Flds no_serial;
  no_serial.Add_Text_Fld("CODE", "S1");
  ASSERT_EQ(Add_Rec(session_id(), "00", kTable, no_serial), 0);
  // Add_Rec changes the record it is given: the serial it made can be read from the record
  // afterwards. The null check has to stop the test, since the next line dereferences the field.
  ASSERT_NE(no_serial.Get(0), nullptr);
  EXPECT_EQ(no_serial.Get(0)->Name(), "S_SERIAL");  // inserted as the first column

  O_Flds empty_serial;
  // A serial that is present but empty is treated like none, and gets a generated value.
  empty_serial.Add_Text_Fld("S_SERIAL", "");
  empty_serial.Add_Text_Fld("CODE", "S2");
  ASSERT_EQ(Add_Rec(session_id(), "00", kTable, empty_serial), 0);
  O_Flds given;
  given.Add_Text_Fld("S_SERIAL", "MY-SERIAL");
  given.Add_Text_Fld("CODE", "S3");
  ASSERT_EQ(Add_Rec(session_id(), "00", kTable, given), 0);

  const std::string s1 = Row("S1")->get_text("S_SERIAL");
  const std::string s2 = Row("S2")->get_text("S_SERIAL");
  EXPECT_FALSE(s1.empty());
  EXPECT_FALSE(s2.empty());
  EXPECT_NE(s1, s2);
  EXPECT_EQ(Row("S3")->get_text("S_SERIAL"), "MY-SERIAL");

  // By serial: update one row, read it, delete it; an empty serial deletes nothing.
  O_Flds data;
  data.Add_Text_Fld("ANAME", "by serial");
  ASSERT_EQ(Update_Serial_Rec(session_id(), kTable, data, s2), 0);
  O_Flds read;
  ASSERT_EQ(Read_Serial_Rec_Info(session_id(), table(), s2, &read), 0);
  EXPECT_EQ(read.get_text("ANAME"), "by serial");
  // S1 was inserted without a name, so "" shows that the update by serial did not touch it.
  EXPECT_EQ(Row("S1")->get_text("ANAME"), "");
  // Answers 0 here, unlike Delete_Rec with an empty key, which answers NO_ROW_CONDITION. Only the
  // count tells that nothing was deleted.
  EXPECT_EQ(Delete_Serial_Rec_Info(session_id(), table(), ""), 0);
  EXPECT_EQ(Count(), 3);
  ASSERT_EQ(Delete_Serial_Rec_Info(session_id(), table(), s2), 0);
  EXPECT_EQ(Count(), 2);
}

TEST_P(Records_Test, SeveralRecordsGoInTogetherAndAFailedStatementStoresNoneOfItsRecords) {
  // A run of records naming the same columns is one statement (on SQLite one statement per record,
  // the records one unit of work); the record with another column list and the one after it start
  // new runs. Each keeps its values, its standard columns and a serial
  // of its own, a given serial kept.
  std::vector<O_Flds> records(5);
  for (int i = 0; i < 5; ++i) {
    records[i].Add_Text_Fld("CODE", "M" + std::to_string(i + 1));
    records[i].Add_Num_Fld("AMOUNT", 10 * (i + 1));
    // Only the third record names SEQ, which is what breaks the run of equal column lists.
    if (i == 2) records[i].Add_Num_Fld("SEQ", 7);
  }
  // Put at position 0, where Add_Rec places a serial it makes itself.
  records[4].Insert_text_Fld(0, "S_SERIAL", "GIVEN-5");
  // The vector got its full size when it was made and does not grow, so these addresses stay valid
  // through the call.
  std::vector<O_Flds*> pointers;
  for (O_Flds& record : records) pointers.push_back(&record);
  ASSERT_EQ(Add_Recs_Info(session_id(), "00", table(), pointers), 0);
  EXPECT_EQ(Count(), 5);
  std::vector<std::string> serials;
  for (int i = 0; i < 5; ++i) {
    const auto row = Row("M" + std::to_string(i + 1));
    EXPECT_EQ(row->get_num("AMOUNT"), 10 * (i + 1));
    // A number column that a record did not name reads back as 0.
    EXPECT_EQ(row->get_num("SEQ"), i == 2 ? 7 : 0);
    EXPECT_EQ(Trim_Text(row->get_text("MODULE_ID")), "00");
    // Generated serials are written back into the caller's records, so each record can be compared
    // with its stored row.
    EXPECT_EQ(row->get_text("S_SERIAL"), records[i].get_text("S_SERIAL"));
    serials.push_back(row->get_text("S_SERIAL"));
  }
  EXPECT_EQ(serials[4], "GIVEN-5");
  // std::unique only drops equal neighbours, so the list is sorted first; it returns the end when
  // all five differ. The check of serials[4] comes before this, because sorting moves the given
  // serial.
  std::sort(serials.begin(), serials.end());
  EXPECT_EQ(std::unique(serials.begin(), serials.end()), serials.end());
  EXPECT_EQ(Add_Recs_Info(session_id(), "00", nullptr, pointers), DB_TABLE_MISSING);

  // A duplicate code in the middle of a run, and an amount that is no number: neither statement
  // stores any of its records.
  std::vector<O_Flds> duplicate(3);
  // The codes are D0, M1 and D2, and M1 is already stored by the first part of this test.
  for (int i = 0; i < 3; ++i) {
    duplicate[i].Add_Text_Fld("CODE", i == 1 ? "M1" : "D" + std::to_string(i));
    duplicate[i].Add_Num_Fld("AMOUNT", 1);
  }
  std::vector<O_Flds> not_a_number(2);
  for (int i = 0; i < 2; ++i) {
    not_a_number[i].Add_Text_Fld("CODE", "N" + std::to_string(i));
    not_a_number[i].Add_Num_Fld("AMOUNT", i == 1 ? std::numeric_limits<long double>::quiet_NaN() : 1);
  }
  for (std::vector<O_Flds>* run : {&duplicate, &not_a_number}) {
    std::vector<O_Flds*> run_pointers;
    for (O_Flds& record : *run) run_pointers.push_back(&record);
    EXPECT_NE(Add_Recs_Info(session_id(), "00", table(), run_pointers), 0);
    EXPECT_EQ(Count(), 5);
  }
  // D0 and N0 stand ahead of the failing record in their runs. They would be in the table if the
  // records before a failure were kept.
  EXPECT_EQ(Count("CODE = \"D0\" Or CODE = \"N0\""), 0);
}

TEST_P(Records_Test, SingleColumnsCountsAndLongTexts) {
  ASSERT_EQ(Add("A", 4, 0, "alpha"), 0);
  ASSERT_EQ(Add("B", 5, 0, "beta"), 0);
  EXPECT_EQ(Get_Rec_Fld_Text(session_id(), kTable, "CODE", "ANAME", "B"), "beta");
  // No row with the code gives "", not an error.
  EXPECT_EQ(Get_Rec_Fld_Text(session_id(), kTable, "CODE", "ANAME", "Z"), "");
  // With no column asked for, the answer is still a field that can be dereferenced, with an empty
  // name.
  EXPECT_EQ(Get_Rec_Fld(session_id(), kTable, "CODE", "", "", "A")->Name(), "");
  EXPECT_EQ(Count(), 2);
  EXPECT_EQ(Count("AMOUNT > 4"), 1);
  // Counting a table that does not exist gives 0, whereas Read_Rec reports an error for it. A
  // count of 0 does not show that the table is there.
  EXPECT_EQ(Table_Rec_Count(session_id(), Tables().missing.get(), ""), 0);

  // A memo travels as a bound parameter of its own; it reads back as it was written.
  const std::string memo = std::string(5000, 'x') + " \"quoted\" 'single' ; -- %";
  const std::string& memo_read = memo;
  std::unique_ptr<O_Flds> key = Key("A");
  O_Flds data;
  data.Add_Memo_text_Fld("NOTE", memo);
  ASSERT_EQ(Update_Rec(session_id(), kTable, *key, data), 0);
  // Compared inside EXPECT_TRUE, so a failure does not print both texts of more than 5000
  // characters. The update and the insert below are checked apart, since each writes the memo in
  // its own way.
  EXPECT_TRUE(Row("A")->get_text("NOTE") == memo_read);
  O_Flds row;
  row.Add_Text_Fld("CODE", "M");
  row.Add_Memo_text_Fld("NOTE", memo);
  ASSERT_EQ(Add_Rec(session_id(), "00", kTable, row), 0);
  EXPECT_TRUE(Row("M")->get_text("NOTE") == memo_read);
}

TEST_P(Records_Test, OpenTableQueryWalksTheRows) {
  ASSERT_EQ(Add("A", 1, 2), 0);
  ASSERT_EQ(Add("B", 2, 1), 0);
  std::unique_ptr<O_Query> query = Open_Table_Query(session_id(), kTable, "AMOUNT > 0", "SEQ");
  // Both checks have to stop the test: the pointer is dereferenced next, and walking a query that
  // did not open would only look like an empty table.
  ASSERT_NE(query, nullptr);
  ASSERT_TRUE(query->Active());
  std::vector<std::string> codes;
  for (query->First(); !query->Eof(); query->Next()) codes.push_back(query->AsText("CODE"));
  // SEQ is 2 for A and 1 for B, so the order asked for is the reverse of the order of insertion.
  EXPECT_EQ(codes, (std::vector<std::string>{"B", "A"}));
  // The two sides are joined as they stand, without parentheses, so a side with an "or" in it has
  // to bring its own. An empty side is dropped together with the "And".
  EXPECT_EQ(And_Condition("a", "b"), "a And b");
  EXPECT_EQ(And_Condition("", "b"), "b");
  EXPECT_EQ(And_Condition("a", ""), "a");
}

INSTANTIATE_TEST_SUITE_P(Engines, Records_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
