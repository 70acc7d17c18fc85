// Record values are bound, not written into statements, on every engine: one prepared statement per
// statement shape, values refused before writing when no engine may store them, dates stored in one
// form, keys with control characters refused, texts and memos kept as typed, updates of a record that
// must exist, pictures, top-one reads, hostile SQL text, and multi-company conditions.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "database/connections.h"
#include "database/query.h"
#include "database/records.h"
#include "database/schema.h"
#include "database/system_tables.h"
#include "database/table_registry.h"
#include "db_fixture.h"
#include "foundation/basic_session.h"
#include "foundation/error_log.h"
#include "foundation/globals.h"
#include "foundation/numbers.h"
#include "foundation/values.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using test_db::Db_Test;

constexpr const char* kBound = "ZT_BOUND_TBL";
constexpr const char* kPartner = "ZT_PARTNER_TBL";

struct Bound_Tables {
  O_Comp_Info comp;
  std::unique_ptr<O_Table_Info> bound;
  std::unique_ptr<O_Table_Info> partner;
  Bound_Tables() {
    bound = test_db::Test_Sys_Table(kBound, "ZTB", comp);
    partner = test_db::Test_Sys_Table(kPartner, "ZTP", comp);
    Register_Table_Schema(kBound, {"CODE;C;20", "ANAME;C;30", "AMOUNT;N;20", "NOTE;M", "PIC;I", "DAY;D;10"},
                          {{"CODE"}});
    Register_Table_Schema(kPartner, {"CODE;C;20", "PNAME;C;30"});
  }
};

Bound_Tables& Tables() {
  static Bound_Tables tables;
  return tables;
}

class Bound_Values_Test : public Db_Test {
 protected:
  void SetUp() override {
    Db_Test::SetUp();
    if (IsSkipped()) return;
    create_system_tables();
    Tables();
    test_db::Forget_Table_Answers();
    ASSERT_EQ(Prepare_Table(session_id(), *Tables().bound, *Get_Table_Schema(kBound)), 0);
    ASSERT_EQ(Prepare_Table(session_id(), *Tables().partner, *Get_Table_Schema(kPartner)), 0);
  }
  void TearDown() override {
    O_Main_Data().is_multi_comp = false;
    Db_Test::TearDown();
  }

  T_Result Add(const std::string& code, long double amount, const std::string& name = "n") {
    O_Flds row;
    row.Add_Text_Fld("CODE", code);
    row.Add_Text_Fld("ANAME", name);
    row.Add_Num_Fld("AMOUNT", amount);
    return Add_Rec(session_id(), "00", kBound, row);
  }

  static std::unique_ptr<O_Flds> Key(const std::string& code) {
    auto key = std::make_unique<O_Flds>();
    key->Add_Text_Fld("CODE", code);
    return key;
  }

  std::unique_ptr<O_Flds> Row(const std::string& code) {
    auto row = std::make_unique<O_Flds>();
    if (Read_Rec(session_id(), kBound, Key(code).get(), "", row.get()) != 0) return nullptr;
    return row;
  }

  long long Count(const std::string& condition = "") {
    return Table_Rec_Count(session_id(), Tables().bound.get(), condition);
  }

  std::string Day_Of(const std::string& code) {
    std::unique_ptr<O_Flds> row = Row(code);
    return row ? row->get_text("DAY") : "(no row)";
  }

  // True when the last refusal names the field.
  static bool Names(const std::string& field) { return Last_Value_Refusal().find(field) != std::string::npos; }

  platform::Connection* Connection() {
    O_DB_Info* db = Table_Connection(session_id(), Tables().bound.get());
    return db != nullptr ? db->connection() : nullptr;
  }

  std::string Log_Text() { return Load_File_As_Text(Err_Log_Name(session_id())); }

  // The codes of an open query's rows, in order.
  static std::vector<std::string> Codes(O_Query& query, const char* column = "CODE") {
    std::vector<std::string> codes;
    for (query.First(); !query.Eof(); query.Next()) codes.push_back(query.AsText(column));
    return codes;
  }
};

// 200 distinct amounts, codes and names go through one insert, one read and one update statement: the
// statement cache grows by the shapes, not by the values, and no value reaches the statement text.
TEST_P(Bound_Values_Test, DistinctValuesShareOneStatementPerShape) {
  ASSERT_EQ(Add("WARM", 1), 0);
  ASSERT_NE(Row("WARM"), nullptr);
  O_Flds warm;
  warm.Add_Num_Fld("AMOUNT", 2);
  ASSERT_EQ(Update_Rec(session_id(), kBound, *Key("WARM"), warm), 0);
  platform::Connection* connection = Connection();
  ASSERT_NE(connection, nullptr);
  const std::size_t before = connection->cached_statements();
  for (int i = 0; i < 200; ++i) {
    const std::string code = "C" + std::to_string(i);
    ASSERT_EQ(Add(code, 20476.25L + i, "name " + std::to_string(i)), 0);
    std::unique_ptr<O_Flds> row = Row(code);
    ASSERT_NE(row, nullptr);
    EXPECT_DOUBLE_EQ(static_cast<double>(row->get_num("AMOUNT")), 20476.25 + i);
    O_Flds data;
    data.Add_Num_Fld("AMOUNT", 0.5L + i);
    ASSERT_EQ(Update_Rec(session_id(), kBound, *Key(code), data), 0);
  }
  EXPECT_LE(connection->cached_statements(), before + 2);  // a count read may add one
  EXPECT_DOUBLE_EQ(static_cast<double>(Row("C7")->get_num("AMOUNT")), 7.5);

  // A refused insert is logged with its statement: marks, never the amount or the text.
  ASSERT_NE(Add("C1", 98765.125L, "secret name"), 0);  // the code is taken
  const std::string log = Log_Text();
  EXPECT_NE(log.find("?"), std::string::npos);
  EXPECT_EQ(log.find("98765"), std::string::npos) << log;
  EXPECT_EQ(log.find("secret name"), std::string::npos) << log;
}

// Values that no engine may store as given are refused before anything runs, with the field named,
// the same on every engine; nothing is written.
TEST_P(Bound_Values_Test, ValuesNoEngineCanStoreAreRefusedNamingTheField) {
  struct Case {
    const char* what;
    std::string code;
    std::string name;
    long double amount;
    const char* field;
  };
  const long double inf = std::numeric_limits<long double>::infinity();
  const std::vector<Case> cases = {
      {"NaN amount", "N1", "n", std::nanl(""), "AMOUNT"},
      {"infinite amount", "N2", "n", inf, "AMOUNT"},
      {"minus infinite amount", "N3", "n", -inf, "AMOUNT"},
      // Finite as the long double the value holds, infinite as the double every engine stores.
      {"amount past a double", "N10", "n", 1e309L, "AMOUNT"},
      {"minus amount past a double", "N11", "n", -1e309L, "AMOUNT"},
      {"code longer than its column", std::string(21, 'K'), "n", 1, "CODE"},
      {"name not UTF-8", "N4", "bad \xC3\x28 text", 1, "ANAME"},
      {"name with a cut character", "N5", "cut \xD8", 1, "ANAME"},
      // Past the first eight plain bytes, on and off an eight-byte boundary.
      {"name not UTF-8 after eight plain bytes", "N7", "12345678\xC3\x28", 1, "ANAME"},
      {"name with a lone continuation byte after plain bytes", "N8", "abcdefghijk\x80xyz", 1, "ANAME"},
      {"name cut after sixteen plain bytes", "N9", "abcdefghijklmnop\xE0\xA4", 1, "ANAME"},
      {"name longer than its column in characters", "N6", std::string(31, 'x'), 1, "ANAME"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Add(c.code, c.amount, c.name), VALUE_REFUSED) << c.what;
    EXPECT_NE(Last_Value_Refusal().find(c.field), std::string::npos) << c.what << ": " << Last_Value_Refusal();
  }
  EXPECT_EQ(Count(), 0);

  // Thirty Arabic letters are thirty characters (sixty bytes): they fit a 30-character column.
  std::string arabic;
  for (int i = 0; i < 30; ++i) arabic += "\xD8\xB9";
  ASSERT_EQ(Add("AR", 1, arabic), 0);
  EXPECT_EQ(Row("AR")->get_text("ANAME"), arabic);

  // An update is checked as an insert is; the stored row stays as it was.
  O_Flds data;
  data.Add_Num_Fld("AMOUNT", std::nanl(""));
  EXPECT_EQ(Update_Rec(session_id(), kBound, *Key("AR"), data), VALUE_REFUSED);
  EXPECT_DOUBLE_EQ(static_cast<double>(Row("AR")->get_num("AMOUNT")), 1.0);
}

// An amount with more digits than its number column is declared with ("AMOUNT;N;20") is refused before
// anything runs, naming the field, on every road a record takes (a number, a text, an insert, an
// update, a replaced field): such amounts were stored, and two of them made a sum that is infinity on
// one engine and 0 on another. What fits is stored, and sums of it stay finite.
TEST_P(Bound_Values_Test, AmountsWiderThanTheirColumnAreRefusedNamingTheField) {
  ASSERT_EQ(Add("KEEP", 5), 0);
  const char* too_wide[] = {"1e308", "1e300", "1e100", "99999999999999999999", "-99999999999999999999",
                            "1e20",  "100000000000000000000.5", "-123456789012345678901"};
  int n = 0;
  for (const char* spelling : too_wide) {
    SCOPED_TRACE(spelling);
    const std::string code = "W" + std::to_string(++n);
    EXPECT_EQ(Add(code, Text2Num(spelling)), VALUE_REFUSED);
    EXPECT_TRUE(Names("AMOUNT")) << Last_Value_Refusal();
    EXPECT_NE(Last_Value_Refusal().find("20"), std::string::npos) << Last_Value_Refusal();
    O_Flds as_text;
    as_text.Add_Text_Fld("CODE", code);
    as_text.Add_Text_Fld("AMOUNT", spelling);
    EXPECT_EQ(Add_Rec(session_id(), "00", kBound, as_text), VALUE_REFUSED);
    EXPECT_TRUE(Names("AMOUNT")) << Last_Value_Refusal();
    O_Flds data;
    data.Add_Num_Fld("AMOUNT", Text2Num(spelling));
    EXPECT_EQ(Update_Rec(session_id(), kBound, *Key("KEEP"), data), VALUE_REFUSED);
    EXPECT_TRUE(Names("AMOUNT")) << Last_Value_Refusal();
    EXPECT_EQ(Update_Fld_Value(session_id(), kBound, "CODE", "KEEP", "AMOUNT", spelling), VALUE_REFUSED);
    EXPECT_TRUE(Names("AMOUNT")) << Last_Value_Refusal();
  }
  EXPECT_EQ(Count(), 1);
  EXPECT_DOUBLE_EQ(static_cast<double>(Row("KEEP")->get_num("AMOUNT")), 5.0);

  // Twenty digits fit, and a sum of such amounts is a number on every engine.
  for (const char* spelling : {"1e19", "99999999999999900000", "-12345678901234567890"}) {
    SCOPED_TRACE(spelling);
    ASSERT_EQ(Add("F" + std::to_string(++n), Text2Num(spelling)), 0) << Last_Value_Refusal();
  }
  ASSERT_EQ(Update_Fld_Value(session_id(), kBound, "CODE", "KEEP", "AMOUNT", "99999999999999900000"), 0)
      << Last_Value_Refusal();
  O_Query sum;
  sum.SQL = {std::string("Select SUM(AMOUNT) As TOTAL From &") + kBound, "Where AMOUNT > 0"};
  ASSERT_EQ(sum.Open_Query(session_id()), 0);
  const long double total = sum.AsNum("TOTAL");
  EXPECT_TRUE(std::isfinite(total));
  EXPECT_NEAR(static_cast<double>(total / 1e20L), 2.1, 1e-9);
}

// A text written into a number column is refused before anything runs, naming the field, on every
// engine (a server refused the statement with a bare -1059; SQLite kept the text, which every sum reads
// as 0); a blank text and a number's text are taken. The arithmetic updates take the number a text
// operand reads as.
TEST_P(Bound_Values_Test, ATextInANumberColumnIsRefusedNamingTheField) {
  const auto add_text = [&](const std::string& code, const std::string& amount) {
    O_Flds row;
    row.Add_Text_Fld("CODE", code);
    row.Add_Text_Fld("ANAME", "n");
    row.Add_Text_Fld("AMOUNT", amount);
    return Add_Rec(session_id(), "00", kBound, row);
  };
  int n = 0;
  for (const char* text : {"12abc", "abc", "1,234.50", "NaN", "1e", "\xD9\xA1\xD9\xA2", "- 5", "1e309", "-2e400"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(add_text("R" + std::to_string(++n), text), VALUE_REFUSED);
    EXPECT_TRUE(Names("AMOUNT")) << Last_Value_Refusal();
  }
  EXPECT_EQ(Count(), 0);
  for (const auto& [text, stored] : {std::pair{" 12.5 ", 12.5}, std::pair{"-3", -3.0}, std::pair{"1e3", 1000.0}}) {
    SCOPED_TRACE(text);
    const std::string code = "A" + std::to_string(++n);
    ASSERT_EQ(add_text(code, text), 0) << Last_Value_Refusal();
    EXPECT_DOUBLE_EQ(static_cast<double>(Row(code)->get_num("AMOUNT")), stored);
  }
  // An update and a replaced field are checked alike; the row keeps its amount.
  const std::string code = "A" + std::to_string(n);
  O_Flds data;
  data.Add_Text_Fld("AMOUNT", "ten");
  EXPECT_EQ(Update_Rec(session_id(), kBound, *Key(code), data), VALUE_REFUSED);
  EXPECT_TRUE(Names("AMOUNT")) << Last_Value_Refusal();
  EXPECT_EQ(Update_Fld_Value(session_id(), kBound, "CODE", code, "AMOUNT", "ten"), VALUE_REFUSED);
  EXPECT_DOUBLE_EQ(static_cast<double>(Row(code)->get_num("AMOUNT")), 1000.0);
  auto operand = O_Fld::Create_Text("AMOUNT", "ten");
  EXPECT_EQ(Update_Fld_By_Keys(session_id(), T_Update_State::usAdd, kBound, *operand, *Key(code)), 0);
  EXPECT_DOUBLE_EQ(static_cast<double>(Row(code)->get_num("AMOUNT")), 1000.0);
}

// The size a text is checked against is the table's as it is now: the table made anew with a wider
// column, within the same session and connection, takes the longer text it refused before, and still
// refuses one longer than the new size; alike whether the new table was made by direct statements or
// by statements run prepared.
TEST_P(Bound_Values_Test, TextSizesFollowTheTableAsItIsNow) {
  const std::string physical = Get_Physical_Table_Name(session_id(), Tables().bound.get());
  const auto remake = [&](int name_size, bool prepared) {
    std::string create = "CREATE TABLE " + physical + " (CODE VARCHAR(20), ANAME VARCHAR(" +
                         std::to_string(name_size) + "), AMOUNT DOUBLE, NOTE TEXT, PIC BLOB, DAY VARCHAR(10)";
    for (const char* column : {"MODULE_ID", "COMP_ID", "LAST_DATE", "USER_ID", "LAST_USER", "SENT", "ADD_TIME",
                               "ADD_DATE", "SITE_ID", "S_ACC_ID", "S_SERIAL"})
      create += std::string(", ") + column + " VARCHAR(50)";
    create += ")";
    for (const std::string& sql : {"DROP TABLE " + physical, create}) {
      const platform::Db_Status status = prepared ? Connection()->execute(sql) : Connection()->execute_direct(sql);
      ASSERT_EQ(status, platform::Db_Status::Ok) << Connection()->last_error_text();
    }
  };
  ASSERT_EQ(Add("W1", 1, std::string(31, 'x')), VALUE_REFUSED);
  struct Step {
    int size;
    bool prepared;
    const char* code;
  };
  for (const Step& step : {Step{40, false, "W1"}, Step{50, true, "W2"}}) {
    SCOPED_TRACE(step.prepared ? "made by prepared statements" : "made by direct statements");
    remake(step.size, step.prepared);
    const std::string longer(static_cast<std::size_t>(step.size) - 1, 'x');
    ASSERT_EQ(Add(step.code, 1, longer), 0) << Last_Value_Refusal();
    EXPECT_EQ(Row(step.code)->get_text("ANAME"), longer);
    EXPECT_EQ(Add("W9", 1, std::string(static_cast<std::size_t>(step.size) + 1, 'x')), VALUE_REFUSED);
    EXPECT_TRUE(Names("ANAME")) << Last_Value_Refusal();
  }
}

// Every road a record takes to a date column: an insert with the date as a text or as a date field, an
// update, and the one-column update. Nothing is written for a refused date.
TEST_P(Bound_Values_Test, DatesAreStoredInOneFormOrRefusedNamingTheField) {
  struct Case {
    const char* typed;
    const char* stored;  // nullptr: refused
  };
  const std::vector<Case> cases = {
      {"2024-03-15", "2024-03-15"}, {"2024-1-1", "2024-01-01"},  {"2024-12-5", "2024-12-05"},
      {" 2024-2-29 ", "2024-02-29"}, {"", ""},                     {"2024-02-30", nullptr},
      {"2023-02-29", nullptr},       {"2024-13-01", nullptr},      {"yesterday", nullptr},
      {"2024-Jan-01", nullptr},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
    const long long before = Count();
    const std::string text_code = "T" + std::to_string(++n);
    const std::string date_code = "D" + std::to_string(n);
    O_Flds as_text;
    as_text.Add_Text_Fld("CODE", text_code);
    as_text.Add_Text_Fld("DAY", c.typed);
    O_Flds as_date;
    as_date.Add_Text_Fld("CODE", date_code);
    as_date.Add_Date_Fld("DAY", c.typed);
    if (c.stored == nullptr) {
      EXPECT_EQ(Add_Rec(session_id(), "00", kBound, as_text), VALUE_REFUSED);
      EXPECT_TRUE(Names("DAY")) << Last_Value_Refusal();
      EXPECT_EQ(Add_Rec(session_id(), "00", kBound, as_date), VALUE_REFUSED);
      EXPECT_EQ(Count(), before);
    } else {
      ASSERT_EQ(Add_Rec(session_id(), "00", kBound, as_text), 0);
      ASSERT_EQ(Add_Rec(session_id(), "00", kBound, as_date), 0);
      EXPECT_EQ(Day_Of(text_code), c.stored);
      EXPECT_EQ(Day_Of(date_code), c.stored);
      EXPECT_EQ(as_text.get_text("DAY"), c.stored);  // the record handed in holds what was stored
    }

    // The same date written over a stored one.
    ASSERT_EQ(Add_Rec(session_id(), "00", kBound, *Key("U" + std::to_string(n))), 0);
    O_Flds update;
    update.Add_Text_Fld("DAY", c.typed);
    const T_Result updated = Update_Rec(session_id(), kBound, *Key("U" + std::to_string(n)), update);
    const T_Result one_column =
        Update_Fld_Value(session_id(), kBound, "CODE", "U" + std::to_string(n), "DAY", c.typed);
    if (c.stored == nullptr) {
      EXPECT_EQ(updated, VALUE_REFUSED);
      EXPECT_EQ(one_column, VALUE_REFUSED);
      EXPECT_TRUE(Names("DAY")) << Last_Value_Refusal();
      EXPECT_EQ(Day_Of("U" + std::to_string(n)), "");
    } else {
      EXPECT_EQ(updated, 0);
      EXPECT_EQ(one_column, 0);
      EXPECT_EQ(Day_Of("U" + std::to_string(n)), c.stored);
    }
  }
}

// Dates compare as texts: "2024-1-1" kept as typed would fall after the first half of the year.
TEST_P(Bound_Values_Test, ADateWithOneDigitPartsFallsInItsHalfOfTheYear) {
  for (const auto& [code, day] : std::vector<std::pair<std::string, std::string>>{
           {"JAN", "2024-1-1"}, {"JUN", "2024-06-30"}, {"SEP", "2024-9-1"}}) {
    O_Flds row;
    row.Add_Text_Fld("CODE", code);
    row.Add_Text_Fld("DAY", day);
    ASSERT_EQ(Add_Rec(session_id(), "00", kBound, row), 0);
  }
  EXPECT_EQ(Count("DAY >= \"2024-01-01\" And DAY <= \"2024-06-30\""), 2);
  EXPECT_EQ(Count("DAY >= \"2024-07-01\" And DAY <= \"2024-12-31\""), 1);
}

// "A<TAB>B" and "AB" are two keys: the first is refused, not stored as the second. Plain texts keep
// the tabs and line breaks typed, and a memo reads back as it was written, again and again.
TEST_P(Bound_Values_Test, KeysWithControlCharactersAreRefusedAndTextsKeepWhatWasTyped) {
  for (const std::string& key : std::vector<std::string>{"a\tb", "a\nb", std::string("a\0b", 3), "\x1f" "ab"}) {
    O_Flds row;
    row.Add_Text_Fld("CODE", key);
    EXPECT_EQ(Add_Rec(session_id(), "00", kBound, row), VALUE_REFUSED);
    EXPECT_TRUE(Names("CODE")) << Last_Value_Refusal();
  }
  EXPECT_EQ(Count(), 0);

  const std::string typed_name = "tab\there\r\nnext line";
  const std::string memo = "line one\r\nline two";
  O_Flds row;
  row.Add_Text_Fld("CODE", "ab");
  row.Add_Text_Fld("ANAME", typed_name);
  row.Add_Memo_text_Fld("NOTE", memo);
  ASSERT_EQ(Add_Rec(session_id(), "00", kBound, row), 0);
  std::unique_ptr<O_Flds> stored = Row("ab");
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->get_text("ANAME"), typed_name);
  EXPECT_EQ(stored->get_text("NOTE"), memo);

  // The memo read and written back stays the same text.
  for (int round = 0; round < 2; ++round) {
    O_Flds again;
    again.Add_Memo_text_Fld("NOTE", Row("ab")->get_text("NOTE"));
    ASSERT_EQ(Update_Rec(session_id(), kBound, *Key("ab"), again), 0);
  }
  EXPECT_EQ(Row("ab")->get_text("NOTE"), memo);

  // A key changed by an update is checked as a new one is.
  O_Flds rename;
  rename.Add_Text_Fld("CODE", "a\tb");
  EXPECT_EQ(Update_Rec(session_id(), kBound, *Key("ab"), rename), VALUE_REFUSED);
  EXPECT_TRUE(Names("CODE")) << Last_Value_Refusal();
  EXPECT_NE(Row("ab"), nullptr);

  // NUL is the one character a text loses.
  O_Flds nul;
  nul.Add_Text_Fld("ANAME", std::string("before\0after", 12));
  ASSERT_EQ(Update_Rec(session_id(), kBound, *Key("ab"), nul), 0);
  EXPECT_EQ(Row("ab")->get_text("ANAME"), "beforeafter");
}

// Rows of values (a document's cells) are stored as records holding copies of those values are, and
// refused alike naming the field, a refused row storing none of its run. The amounts include texts
// that a number's copy writes out again (more digits than a number text keeps).
TEST_P(Bound_Values_Test, RowsOfValuesAreStoredAndRefusedAsTheirRecordsAre) {
  std::vector<std::unique_ptr<O_Value>> kept;
  const auto value = [&](T_Data_Type type, const std::string& text) {
    kept.push_back(O_Value::Create(type));
    kept.back()->Text(text);
    return kept.back().get();
  };
  const std::vector<std::string_view> names{"CODE", "ANAME", "AMOUNT", "DAY", "NOTE", "S_SERIAL"};
  // Each kind of value the rows bind their own way: texts lent as they stand or copied when the stored
  // form differs (a NUL taken out, a date normalised), logic values, whole amounts read from their
  // digits, other amounts written out again as a field's copy writes them.
  struct Spec {
    std::string name, amount;
    T_Data_Type day_type;
    std::string day;
    T_Data_Type name_type = T_Data_Type::IS_TEXT;
  };
  const std::vector<Spec> specs = {
      {std::string("nul\0inside", 10), "1234.56789012345678", T_Data_Type::IS_TEXT, "2024-1-5"},
      {"\xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A", "12345678901234567", T_Data_Type::IS_DATE, "2024-03-15"},
      {"plain", "007", T_Data_Type::IS_TEXT, ""},
      {"whole", "-750", T_Data_Type::IS_TEXT, " 2024-2-29 "},
      {"1", "0.10", T_Data_Type::IS_DATE, "2024-12-31", T_Data_Type::IS_LOGIC},
      {"Y", "-0.5", T_Data_Type::IS_TEXT, "2024-01-01", T_Data_Type::IS_LOGIC},
      {"0", "1e19", T_Data_Type::IS_TEXT, "", T_Data_Type::IS_LOGIC},
      {"", " 12.5 ", T_Data_Type::IS_TEXT, "", T_Data_Type::IS_LOGIC},
      {"a memo as the name", "0", T_Data_Type::IS_TEXT, "", T_Data_Type::IS_MEMO},
      {"zero", "", T_Data_Type::IS_TEXT, ""},
      {"small", "0.000001234", T_Data_Type::IS_TEXT, ""},
      {"wide", "999999999999999", T_Data_Type::IS_TEXT, ""},
      {"wider", "-1234567890123456", T_Data_Type::IS_TEXT, ""},
      {"point", "523.17", T_Data_Type::IS_TEXT, ""},
      // Amounts at the edges of those written out again as they are (15 digits, no exponent).
      {"e1", "0.0001234", T_Data_Type::IS_TEXT, ""},
      {"e2", "0.00001", T_Data_Type::IS_TEXT, ""},
      {"e3", "99999999999999.9", T_Data_Type::IS_TEXT, ""},
      {"e4", "0.123456789012345", T_Data_Type::IS_TEXT, ""},
      {"e5", "-12345678901234.5", T_Data_Type::IS_TEXT, ""},
      {"e6", "1234567890.123456", T_Data_Type::IS_TEXT, ""},
      {"e7", "0.1234567890123456", T_Data_Type::IS_TEXT, ""},
      {"e8", "-0.5", T_Data_Type::IS_TEXT, ""},
  };
  const auto rows_of = [&](const std::string& prefix) {
    T_Value_Rows rows;
    rows.names = names;
    for (std::size_t i = 0; i < specs.size(); ++i)
      rows.rows.push_back({value(T_Data_Type::IS_TEXT, prefix + std::to_string(i)),
                           value(specs[i].name_type, specs[i].name),
                           value(T_Data_Type::IS_NUMBER, specs[i].amount), value(specs[i].day_type, specs[i].day),
                           value(T_Data_Type::IS_MEMO, "memo\r\nline " + std::to_string(i)),
                           value(T_Data_Type::IS_TEXT, prefix + "-SERIAL-" + std::to_string(i))});
    return rows;
  };
  ASSERT_EQ(Add_Value_Rows_Info(session_id(), "00", Tables().bound.get(), rows_of("V")), 0)
      << Last_Value_Refusal();
  const T_Value_Rows as_records = rows_of("R");
  std::vector<std::unique_ptr<O_Flds>> records;
  std::vector<O_Flds*> pointers;
  for (const std::vector<const O_Value*>& row : as_records.rows) {
    records.push_back(std::make_unique<O_Flds>());
    for (std::size_t i = 0; i < names.size(); ++i) records.back()->Add_Fld(names[i], *row[i]);
    pointers.push_back(records.back().get());
  }
  ASSERT_EQ(Add_Recs_Info(session_id(), "00", Tables().bound.get(), pointers), 0);
  for (std::size_t i = 0; i < specs.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    const std::unique_ptr<O_Flds> by_value = Row("V" + std::to_string(i));
    const std::unique_ptr<O_Flds> by_record = Row("R" + std::to_string(i));
    ASSERT_NE(by_value, nullptr);
    ASSERT_NE(by_record, nullptr);
    for (const char* column : {"ANAME", "AMOUNT", "DAY", "NOTE", "MODULE_ID", "COMP_ID", "USER_ID", "LAST_USER", "SENT",
                               "ADD_DATE", "LAST_DATE"})
      EXPECT_EQ(by_value->get_text(column), by_record->get_text(column)) << column;
    EXPECT_EQ(by_value->get_text("S_SERIAL"), "V-SERIAL-" + std::to_string(i));
    // The amount as stored, not as a number text of 15 digits reads it.
    EXPECT_EQ(Count("CODE = \"V" + std::to_string(i) + "\" And AMOUNT = (Select B.AMOUNT From &" + kBound +
                    " B Where B.CODE = \"R" + std::to_string(i) + "\")"),
              1);
  }
  EXPECT_EQ(Row("V0")->get_text("ANAME"), "nulinside");
  EXPECT_EQ(Row("V0")->get_text("DAY"), "2024-01-05");
  EXPECT_EQ(Row("V3")->get_text("DAY"), "2024-02-29");

  // A run whose second row holds a value no engine may store stores neither row.
  struct Refusal {
    std::size_t column;
    T_Data_Type type;
    std::string text;
  };
  const std::vector<Refusal> refusals = {
      {3, T_Data_Type::IS_TEXT, "2024-02-30"}, {3, T_Data_Type::IS_DATE, "2023-02-29"},
      {0, T_Data_Type::IS_TEXT, "a\tb"},       {1, T_Data_Type::IS_TEXT, std::string(31, 'x')},
      {1, T_Data_Type::IS_TEXT, "bad \xC3\x28 text"}, {3, T_Data_Type::IS_DATE, "2024-13-01"},
      // A cell holding an amount that is no finite number (a calculation divided by zero).
      {2, T_Data_Type::IS_NUMBER, "NaN"},      {2, T_Data_Type::IS_NUMBER, "-INF"},
      // Amounts wider than the column's 20 digits.
      {2, T_Data_Type::IS_NUMBER, "1e308"},    {2, T_Data_Type::IS_NUMBER, "99999999999999999999"},
      {2, T_Data_Type::IS_TEXT, "-1e100"},
  };
  const long long before = Count();
  int n = 0;
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.text);
    T_Value_Rows run = rows_of("X" + std::to_string(++n) + "-");
    run.rows.resize(2);
    run.rows[1][refusal.column] = value(refusal.type, refusal.text);
    EXPECT_EQ(Add_Value_Rows_Info(session_id(), "00", Tables().bound.get(), run), VALUE_REFUSED);
    EXPECT_TRUE(Names(std::string(names[refusal.column]))) << Last_Value_Refusal();
    EXPECT_EQ(Count(), before);
  }
}

// An update of a record that must exist and is not there is an error, never a silent success; an
// update that writes the values a row already holds still found its row.
TEST_P(Bound_Values_Test, UpdatingARecordThatIsNotThereFails) {
  ASSERT_EQ(Add("U1", 5), 0);
  O_Flds data;
  data.Add_Text_Fld("ANAME", "changed");
  EXPECT_EQ(Update_Rec(session_id(), kBound, *Key("NOT THERE"), data), UPDATE_MATCHED_NO_ROW);
  EXPECT_EQ(Update_Serial_Rec(session_id(), kBound, data, "NO SUCH SERIAL"), UPDATE_MATCHED_NO_ROW);
  O_Flds same;
  same.Add_Text_Fld("ANAME", "n");
  same.Add_Num_Fld("AMOUNT", 5);
  EXPECT_EQ(Update_Rec(session_id(), kBound, *Key("U1"), same), 0);
  EXPECT_EQ(Update_Rec(session_id(), kBound, *Key("U1"), same), 0);  // the same values again
  // A multi-row update by condition may match nothing.
  O_Flds none;
  none.Add_Text_Fld("ANAME", "x");
  EXPECT_EQ(Update_Recs_Where(session_id(), kBound, none, "CODE = \"NONE\""), 0);
}

// Pictures travel as bytes: added, read, written back by an update of the record read, and through a
// field that refers to a ":PIC" parameter.
TEST_P(Bound_Values_Test, PicturesAreStoredAsBytesAndSurviveAnUpdate) {
  const std::string bytes("\x89PNG\x00\x01\xFF\xFE\"'\x1F--", 13);
  O_Flds row;
  row.Add_Text_Fld("CODE", "P1");
  row.Add_Text_Fld("ANAME", "picture");
  O_Fld* pic = row.Add_empty_Fld("PIC", T_Data_Type::IS_IMAGE);
  pic->Value().Asstream()->Set_Bytes(bytes);
  ASSERT_EQ(Add_Rec(session_id(), "00", kBound, row), 0);
  auto stored_bytes = [&](const std::string& code) {
    std::unique_ptr<O_Flds> read = Row(code);
    if (!read) return std::string("<no row>");
    const O_Fld* field = read->Fld_Is_Exist("PIC");
    T_Stream* stream = field ? const_cast<O_Fld*>(field)->Value().Asstream() : nullptr;
    return stream ? stream->Bytes() : std::string("<no stream>");
  };
  EXPECT_EQ(stored_bytes("P1"), bytes);

  // The whole record read, one column changed, written back.
  std::unique_ptr<O_Flds> read = Row("P1");
  ASSERT_NE(read, nullptr);
  read->Fld_Is_Exist("ANAME")->AsText("renamed");
  read->Delete_Fld_By_name("CODE");
  read->Delete_Fld_By_name("S_SERIAL");
  ASSERT_EQ(Update_Rec(session_id(), kBound, *Key("P1"), *read), 0);
  EXPECT_EQ(Row("P1")->get_text("ANAME"), "renamed");
  EXPECT_EQ(stored_bytes("P1"), bytes);

  // A field that refers to the parameter: the parameter's bytes are bound, not the text ":PIC".
  O_Flds by_param;
  by_param.Add_Text_Fld("CODE", "P2");
  O_Fld* ref = by_param.Add_Text_Fld("PIC", ":PIC");
  ref->Param_Ref = true;
  O_Query_Params params;
  params.Set("PIC", platform::Value(platform::Bytes(bytes.begin(), bytes.end())));
  ASSERT_EQ(Add_Rec_Params(session_id(), "00", kBound, &params, by_param), 0);
  EXPECT_EQ(stored_bytes("P2"), bytes);
}

// A top-one read asks the engine for one row, whatever the table holds.
TEST_P(Bound_Values_Test, TopOneReadsFetchOneRow) {
  for (int i = 0; i < 5; ++i) ASSERT_EQ(Add("T" + std::to_string(i), i), 0);
  O_Query query;
  ASSERT_EQ(Select_Rows(session_id(), kBound, "", query, true, true, "CODE", "", {}), 0);
  EXPECT_EQ(query.RecordCount(), 1);
  EXPECT_EQ(query.AsText("CODE"), "T4");
  O_Query all;
  ASSERT_EQ(Select_Rows(session_id(), kBound, "", all, false, false, "CODE", "", {}), 0);
  EXPECT_EQ(all.RecordCount(), 5);

  O_Flds key;
  key.Add_Text_Fld("CODE", "T2");
  O_Flds after;
  ASSERT_EQ(Read_Rec_By_Key_Op_Info(session_id(), Tables().bound.get(), key, "", ">", &after), 0);
  EXPECT_EQ(after.get_text("CODE"), "T3");
  std::unique_ptr<O_Flds> before = Read_Prior_Rec_Info(session_id(), Tables().bound.get(), key, "");
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(before->get_text("CODE"), "T1");
  O_Flds last;
  ASSERT_EQ(Read_Last_Rec(session_id(), kBound, "", "", "CODE", &last), 0);
  EXPECT_EQ(last.get_text("CODE"), "T4");
}

// Code-written SQL with hostile text: comments keep their quotes to themselves, and a control byte
// outside a literal is an error code, never an exception (also on the path that logs the statement).
TEST_P(Bound_Values_Test, CommentsAndControlBytesNeitherShiftValuesNorThrow) {
  ASSERT_EQ(Add("S1", 1), 0);
  ASSERT_EQ(Add("S2", 2), 0);
  const std::vector<T_Strings> commented = {
      {"select A.CODE from &ZT_BOUND_TBL A -- not \"S1\"", "where A.CODE = \"S2\""},
      {"select A.CODE from &ZT_BOUND_TBL A /* not \"S1\" */ where A.CODE = \"S2\""},
      {"select A.CODE from &ZT_BOUND_TBL A /* not", "\"S1\" */", "where A.CODE = \"S2\""},
  };
  for (const T_Strings& sql : commented) {
    O_Query query;
    query.SQL = sql;
    ASSERT_EQ(query.Open_Query(session_id()), 0) << sql.front();
    EXPECT_EQ(Codes(query), std::vector<std::string>{"S2"}) << sql.front();
  }
  const std::vector<T_Strings> hostile = {
      {"select A.CODE from &ZT_BOUND_TBL A where A.CODE = \x1F"},
      {"select A.CODE from &ZT_BOUND_TBL A where A.CODE = \x1F" "99\x1F"},
      {"select A.CODE from &ZT_BOUND_TBL A where A.CODE = \x1F" "1x\x1F"},
      {"select A.CODE from &ZT_BOUND_TBL A where A.CODE = \x1F" "99999999999999999999\x1F"},
  };
  for (const T_Strings& sql : hostile) {
    O_Query query;
    query.SQL = sql;
    T_Result result = 0;
    EXPECT_NO_THROW(result = query.Open_Query(session_id()));
    EXPECT_NE(result, 0);
    EXPECT_NO_THROW(result = query.Exec_Query(session_id()));
    EXPECT_NE(result, 0);
  }
  EXPECT_EQ(Count(), 2);
}

// Multi-company mode: a left join keeps a row whose only partner belongs to another company, a UNION
// without WHERE is conditioned part by part, and the table registry's rows (company "NO") load.
TEST_P(Bound_Values_Test, MultiCompanyJoinsUnionsAndTheRegistry) {
  O_Main_Data().is_multi_comp = true;
  const std::string sid = session_id();
  set_session_comp_id(sid, "001");
  ASSERT_EQ(Add("A", 1), 0);
  ASSERT_EQ(Add("B", 2), 0);
  auto partner = [&](const std::string& code, const std::string& name) {
    O_Flds row;
    row.Add_Text_Fld("CODE", code);
    row.Add_Text_Fld("PNAME", name);
    return Add_Rec(sid, "00", kPartner, row);
  };
  ASSERT_EQ(partner("B", "own partner"), 0);
  set_session_comp_id(sid, "002");
  ASSERT_EQ(Add("C", 3), 0);
  ASSERT_EQ(partner("A", "other company's partner"), 0);
  set_session_comp_id(sid, "001");

  O_Query join;
  join.SQL = {"select A.CODE, B.PNAME from &ZT_BOUND_TBL A left outer join &ZT_PARTNER_TBL B on A.CODE = B.CODE",
              "order by A.CODE"};
  ASSERT_EQ(join.Open_Query(sid), 0);
  std::vector<std::string> rows;
  for (join.First(); !join.Eof(); join.Next()) rows.push_back(join.AsText("CODE") + "=" + join.AsText("PNAME"));
  EXPECT_EQ(rows, (std::vector<std::string>{"A=", "B=own partner"}));

  O_Query both;
  both.SQL = {"select A.CODE from &ZT_BOUND_TBL A", "union", "select B.CODE from &ZT_PARTNER_TBL B"};
  ASSERT_EQ(both.Open_Query(sid), 0);
  std::vector<std::string> codes = Codes(both);
  std::sort(codes.begin(), codes.end());
  EXPECT_EQ(codes, (std::vector<std::string>{"A", "B"}));

  // The registry: saved, loaded by a fresh process state, saved again without a duplicate.
  O_Table_Info* registry = Get_Table_Info(sid, Sys_Table_Tbl);
  ASSERT_NE(registry, nullptr);
  ASSERT_EQ(Prepare_Table(sid, *registry, *Get_Table_Schema(Sys_Table_Tbl)), 0);
  O_Table_Info defined;
  defined.Name("ZT_DEFINED_TBL");
  defined.Table_Id("ZTD");
  defined.Dict_Id("ZDICT");
  ASSERT_EQ(Save_Table_Info_Row(sid, defined), 0);
  ASSERT_EQ(Save_Table_Info_Row(sid, defined), 0);
  O_Query count;
  count.SQL = {"select count(*) as N from &S_SYS_TABLE_TBL A where A.TABLE_INFO_NAME = \"ZT_DEFINED_TBL\""};
  ASSERT_EQ(count.Open_Query(sid), 0);
  EXPECT_EQ(count.AsInt("N"), 1);
  defined.Dict_Id("");
  ASSERT_EQ(Load_Tables_Registry(sid), 0);
  EXPECT_EQ(defined.Dict_Id(), "ZDICT");
}

INSTANTIATE_TEST_SUITE_P(Engines, Bound_Values_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

// The builders write value slots and bind by type when given a list, literals without one.
TEST(Bound_Builders, SlotsCarryTypedValuesAndTextsStayLiteralWithoutAList) {
  O_Flds record;
  record.Add_Text_Fld("CODE", "a\"b");
  record.Add_Num_Fld("AMOUNT", 12.5L);
  record.Add_Num_Fld("QTY", 3);
  T_Bound_Values bound;
  const T_Strings insert = Flds2Insert_Lines("SQLITE", record, &bound);
  ASSERT_EQ(bound.size(), 3u);
  EXPECT_EQ(bound[0], platform::Value(std::string("a\"b")));
  EXPECT_EQ(bound[1], platform::Value(12.5L));
  EXPECT_EQ(bound[2], platform::Value(3LL));
  for (const std::string& line : insert) {
    EXPECT_EQ(line.find("12.5"), std::string::npos) << line;
    EXPECT_EQ(line.find('"'), std::string::npos) << line;
  }
  EXPECT_EQ(Flds2Where_Lines("A", &record, false), (T_Strings{"A.CODE = \"a\"\"b\"", " And A.AMOUNT = 12.5", " And A.QTY = 3"}));
}

TEST(Table_Aliases, TheJoinMacrosAsIsNoAlias) {
  O_Table_Alias_List list;
  list.Register_Table_Alias(" As B ON (", "T", '1', "DICT");
  list.Register_Table_Alias(" as C", "U", '0', "");
  list.Register_Table_Alias(" ASSETS", "V", '0', "");
  ASSERT_EQ(list.count(), 3);
  EXPECT_EQ(list.get_item(0)->Alias, "B");
  EXPECT_EQ(list.get_item(1)->Alias, "C");
  EXPECT_EQ(list.get_item(2)->Alias, "ASSETS");
}

}  // namespace
}  // namespace zyl
