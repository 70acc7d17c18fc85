// What a record write stores, on every engine: a date in a date column is stored as "YYYY-MM-DD" or
// refused naming the field, whichever way the record is written; a key with a control character is
// refused instead of being made into another key; a plain text and a memo come back as they were
// typed, only NUL taken out.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "database/records.h"
#include "database/schema.h"
#include "database/system_tables.h"
#include "database/table_registry.h"
#include "db_fixture.h"

namespace zyl {
namespace {

using test_db::Db_Test;

constexpr const char* kValues = "ZT_VALUES_TBL";

struct Values_Tables {
  O_Comp_Info comp;
  std::unique_ptr<O_Table_Info> values;
  Values_Tables() {
    values = test_db::Test_Sys_Table(kValues, "ZTW", comp);
    Register_Table_Schema(kValues, {"CODE;C;20", "ANAME;C;60", "DAY;D;10", "NOTE;M"}, {{"CODE"}});
  }
};

Values_Tables& Tables() {
  static Values_Tables tables;
  return tables;
}

class Record_Values_Test : public Db_Test {
 protected:
  void SetUp() override {
    Db_Test::SetUp();
    if (IsSkipped()) return;
    Tables();
    test_db::Forget_Table_Answers();
    ASSERT_EQ(Prepare_Table(session_id(), *Tables().values, *Get_Table_Schema(kValues)), 0);
  }

  static std::unique_ptr<O_Flds> Key(const std::string& code) {
    auto key = std::make_unique<O_Flds>();
    key->Add_Text_Fld("CODE", code);
    return key;
  }

  std::unique_ptr<O_Flds> Row(const std::string& code) {
    auto row = std::make_unique<O_Flds>();
    if (Read_Rec(session_id(), kValues, Key(code).get(), "", row.get()) != 0) return nullptr;
    return row;
  }

  std::string Day_Of(const std::string& code) {
    std::unique_ptr<O_Flds> row = Row(code);
    return row ? row->get_text("DAY") : "(no row)";
  }

  long long Count(const std::string& condition = "") {
    return Table_Rec_Count(session_id(), Tables().values.get(), condition);
  }

  // True when the last refusal names the field.
  static bool Names(const std::string& field) { return Last_Value_Refusal().find(field) != std::string::npos; }
};

// Every road a record takes to a date column: an insert with the date as a text or as a date field, an
// update, and the one-column update. Nothing is written for a refused date.
TEST_P(Record_Values_Test, DatesAreStoredInOneFormOrRefusedNamingTheField) {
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
      EXPECT_EQ(Add_Rec(session_id(), "00", kValues, as_text), VALUE_REFUSED);
      EXPECT_TRUE(Names("DAY")) << Last_Value_Refusal();
      EXPECT_EQ(Add_Rec(session_id(), "00", kValues, as_date), VALUE_REFUSED);
      EXPECT_EQ(Count(), before);
    } else {
      ASSERT_EQ(Add_Rec(session_id(), "00", kValues, as_text), 0);
      ASSERT_EQ(Add_Rec(session_id(), "00", kValues, as_date), 0);
      EXPECT_EQ(Day_Of(text_code), c.stored);
      EXPECT_EQ(Day_Of(date_code), c.stored);
      EXPECT_EQ(as_text.get_text("DAY"), c.stored);  // the record handed in holds what was stored
    }

    // The same date written over a stored one.
    ASSERT_EQ(Add_Rec(session_id(), "00", kValues, *Key("U" + std::to_string(n))), 0);
    O_Flds update;
    update.Add_Text_Fld("DAY", c.typed);
    const T_Result updated = Update_Rec(session_id(), kValues, *Key("U" + std::to_string(n)), update);
    const T_Result one_column =
        Update_Fld_Value(session_id(), kValues, "CODE", "U" + std::to_string(n), "DAY", c.typed);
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
TEST_P(Record_Values_Test, ADateWithOneDigitPartsFallsInItsHalfOfTheYear) {
  for (const auto& [code, day] : std::vector<std::pair<std::string, std::string>>{
           {"JAN", "2024-1-1"}, {"JUN", "2024-06-30"}, {"SEP", "2024-9-1"}}) {
    O_Flds row;
    row.Add_Text_Fld("CODE", code);
    row.Add_Text_Fld("DAY", day);
    ASSERT_EQ(Add_Rec(session_id(), "00", kValues, row), 0);
  }
  EXPECT_EQ(Count("DAY >= \"2024-01-01\" And DAY <= \"2024-06-30\""), 2);
  EXPECT_EQ(Count("DAY >= \"2024-07-01\" And DAY <= \"2024-12-31\""), 1);
}

// "A<TAB>B" and "AB" are two keys: the first is refused, not stored as the second. Plain texts keep
// the tabs and line breaks typed, and a memo reads back as it was written, again and again.
TEST_P(Record_Values_Test, KeysWithControlCharactersAreRefusedAndTextsKeepWhatWasTyped) {
  for (const std::string& key : std::vector<std::string>{"a\tb", "a\nb", std::string("a\0b", 3), "\x1f" "ab"}) {
    O_Flds row;
    row.Add_Text_Fld("CODE", key);
    EXPECT_EQ(Add_Rec(session_id(), "00", kValues, row), VALUE_REFUSED);
    EXPECT_TRUE(Names("CODE")) << Last_Value_Refusal();
  }
  EXPECT_EQ(Count(), 0);

  const std::string typed_name = "tab\there\r\nnext line";
  const std::string memo = "line one\r\nline two";
  O_Flds row;
  row.Add_Text_Fld("CODE", "ab");
  row.Add_Text_Fld("ANAME", typed_name);
  row.Add_Memo_text_Fld("NOTE", memo);
  ASSERT_EQ(Add_Rec(session_id(), "00", kValues, row), 0);
  std::unique_ptr<O_Flds> stored = Row("ab");
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->get_text("ANAME"), typed_name);
  EXPECT_EQ(stored->get_text("NOTE"), memo);

  // The memo read and written back stays the same text.
  for (int round = 0; round < 2; ++round) {
    O_Flds again;
    again.Add_Memo_text_Fld("NOTE", Row("ab")->get_text("NOTE"));
    ASSERT_EQ(Update_Rec(session_id(), kValues, *Key("ab"), again), 0);
  }
  EXPECT_EQ(Row("ab")->get_text("NOTE"), memo);

  // A key changed by an update is checked as a new one is.
  O_Flds rename;
  rename.Add_Text_Fld("CODE", "a\tb");
  EXPECT_EQ(Update_Rec(session_id(), kValues, *Key("ab"), rename), VALUE_REFUSED);
  EXPECT_TRUE(Names("CODE")) << Last_Value_Refusal();
  EXPECT_NE(Row("ab"), nullptr);

  // NUL is the one character a text loses.
  O_Flds nul;
  nul.Add_Text_Fld("ANAME", std::string("before\0after", 12));
  ASSERT_EQ(Update_Rec(session_id(), kValues, *Key("ab"), nul), 0);
  EXPECT_EQ(Row("ab")->get_text("ANAME"), "beforeafter");
}

INSTANTIATE_TEST_SUITE_P(Engines, Record_Values_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
