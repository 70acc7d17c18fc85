// The prepared-text cache: a query's preparation is remembered per input and reused, each use binding
// its own values; it is forgotten when what the input resolves to changes (a table descriptor, a
// connection, the dictionary services), and a dictionary filter that changed on its own is made
// again. Bounded, least recently used out.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "database/connections.h"
#include "database/prepare_cache.h"
#include "database/query.h"
#include "database/records.h"
#include "database/schema.h"
#include "database/sql_text.h"
#include "database/system_tables.h"
#include "database/table_registry.h"
#include "db_fixture.h"
#include "foundation/globals.h"
#include "platform/db/connection.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using test_db::Db_Test;

constexpr const char* kTable = "ZT_PC_TBL";
constexpr const char* kOther = "ZT_PC_OTHER_TBL";

// The kind the dictionary filter keeps; changed by the tests without telling the cache.
std::string& Kept_Kind() {
  static std::string kind;
  return kind;
}

class Prepare_Cache_Test : public Db_Test {
 protected:
  void SetUp() override {
    Db_Test::SetUp();
    if (IsSkipped()) return;
    create_system_tables();
    table_ = test_db::Test_Sys_Table(kTable, "ZPC", comp_);
    other_ = test_db::Test_Sys_Table(kOther, "ZPO", comp_);
    Register_Table_Schema(kTable, {"CODE;C;20", "KIND;C;5", "AMOUNT;N;20"}, {{"CODE"}});
    Register_Table_Schema(kOther, {"CODE;C;20", "KIND;C;5", "AMOUNT;N;20"}, {{"CODE"}});
    test_db::Forget_Table_Answers();
    ASSERT_EQ(Prepare_Table(session_id(), *table_, *Get_Table_Schema(kTable)), 0);
    ASSERT_EQ(Prepare_Table(session_id(), *other_, *Get_Table_Schema(kOther)), 0);
    Kept_Kind().clear();
    T_Dict_Query_Services services;
    services.Dict_Filter = [](std::string_view, std::string_view dict_id, std::string_view alias, bool) {
      if (dict_id != "ZD_PC" || Kept_Kind().empty()) return std::string();
      return (alias.empty() ? "" : std::string(alias) + ".") + "KIND = \"" + Kept_Kind() + "\"";
    };
    saved_ = Set_Dict_Query_Services(std::move(services));
  }
  void TearDown() override {
    if (!IsSkipped()) Set_Dict_Query_Services(std::move(saved_));
    Prepare_Cache().capacity(O_Prepare_Cache::Default_Capacity);
    table_.reset();
    other_.reset();
    Db_Test::TearDown();
  }

  T_Result Add(const char* table, const std::string& code, const std::string& kind, long double amount) {
    O_Flds row;
    row.Add_Text_Fld("CODE", code);
    row.Add_Text_Fld("KIND", kind);
    row.Add_Num_Fld("AMOUNT", amount);
    return Add_Rec(session_id(), "00", table, row);
  }

  // The amount of the row of that code, read by key; -1 when the read finds none.
  long double Read_Amount(const char* table, const std::string& code) {
    O_Flds key;
    key.Add_Text_Fld("CODE", code);
    O_Flds row;
    const T_Result result = Read_Rec(session_id(), table, &key, "", &row);
    if (result != 0) return -1;
    return row.get_num("AMOUNT");
  }

  O_Comp_Info comp_;
  std::unique_ptr<O_Table_Info> table_;
  std::unique_ptr<O_Table_Info> other_;

 private:
  T_Dict_Query_Services saved_;
};

TEST_P(Prepare_Cache_Test, ReusedPreparationsBindEachCallsOwnValues) {
  for (int n = 0; n < 5; ++n) ASSERT_EQ(Add(kTable, "C" + std::to_string(n), "1", n * 10 + 0.5L), 0);
  const std::size_t hits = Prepare_Cache().hits();
  O_DB_Info* db = Table_Connection(session_id(), table_.get());
  ASSERT_NE(db, nullptr);
  ASSERT_NE(db->connection(), nullptr);
  for (int round = 0; round < 2; ++round) {
    const std::uint64_t made = db->connection()->statements_made();
    for (int n = 4; n >= 0; --n) EXPECT_EQ(Read_Amount(kTable, "C" + std::to_string(n)), n * 10 + 0.5L) << n;
    // The remembered text is run as the engine's statement prepared for it the first time.
    if (round == 1) {
      EXPECT_EQ(db->connection()->statements_made(), made);
    }
  }
  // One shape read ten times: prepared once at most, then reused.
  EXPECT_GE(Prepare_Cache().hits() - hits, 9u);

  // Literals written in the SQL and named parameters: each run its own.
  for (const char* code : {"C1", "C3", "C1"}) {
    O_Query query;
    query.SQL = {"Select A.AMOUNT From &" + std::string(kTable) + " A Where A.KIND = \"1\" And A.CODE = :CODE"};
    query.Params.Set("CODE", platform::Value(std::string(code)));
    ASSERT_EQ(query.Open_Query(session_id()), 0);
    ASSERT_FALSE(query.Eof());
    EXPECT_EQ(query.AsNum("AMOUNT"), code == std::string("C1") ? 10.5L : 30.5L);
  }
  // Code that writes its values into the SQL: one preparation serves every value; a LIKE pattern keeps
  // the program's wildcard, and a quote in a comment is no value.
  const std::size_t before_literals = Prepare_Cache().hits();
  for (const char* code : {"C2", "C4", "C0", "C2"}) {
    O_Query query;
    query.SQL = {"Select A.AMOUNT From &" + std::string(kTable) + " A -- \"a comment\"",
                 "Where A.KIND = \"1\" And A.CODE = \"" + std::string(code) + "\""};
    ASSERT_EQ(query.Open_Query(session_id()), 0);
    ASSERT_FALSE(query.Eof()) << code;
    EXPECT_EQ(query.AsNum("AMOUNT"), (code[1] - '0') * 10 + 0.5L) << code;
  }
  EXPECT_GE(Prepare_Cache().hits() - before_literals, 3u);
  for (const char* pattern : {"C***", "X***", "C***"}) {
    O_Query query;
    query.SQL = {"Select Count(*) As N From &" + std::string(kTable) + " A Where A.CODE Like \"" +
                 std::string(pattern) + "\" And A.KIND = \"1\""};
    ASSERT_EQ(query.Open_Query(session_id()), 0);
    EXPECT_EQ(query.AsNum("N"), pattern[0] == 'C' ? 5 : 0) << pattern;
  }
  // Writes through the same shapes: the update of each record changes its own row.
  for (int n = 0; n < 5; ++n) {
    O_Flds key;
    key.Add_Text_Fld("CODE", "C" + std::to_string(n));
    O_Flds data;
    data.Add_Num_Fld("AMOUNT", 100 + n);
    ASSERT_EQ(Update_Rec(session_id(), kTable, key, data), 0);
  }
  for (int n = 0; n < 5; ++n) EXPECT_EQ(Read_Amount(kTable, "C" + std::to_string(n)), 100 + n);
}

TEST_P(Prepare_Cache_Test, ChangesOfWhatTheInputResolvesToAreSeen) {
  ASSERT_EQ(Add(kTable, "X", "1", 1), 0);
  ASSERT_EQ(Add(kTable, "Y", "2", 2), 0);
  ASSERT_EQ(Add(kOther, "X", "1", 7), 0);
  EXPECT_EQ(Read_Amount(kTable, "X"), 1);
  EXPECT_EQ(Read_Amount(kTable, "Y"), 2);

  // A dictionary filter that changed by itself: the remembered text carries the old one.
  table_->Dict_Id("ZD_PC");
  EXPECT_EQ(Read_Amount(kTable, "Y"), 2);
  Kept_Kind() = "1";
  EXPECT_EQ(Read_Amount(kTable, "Y"), -1);
  EXPECT_EQ(Read_Amount(kTable, "X"), 1);
  Kept_Kind() = "2";
  EXPECT_EQ(Read_Amount(kTable, "Y"), 2);
  EXPECT_EQ(Read_Amount(kTable, "X"), -1);
  // The same where the preparation adds the filter (code-written SQL): the input text stays the same.
  const auto codes = [&] {
    O_Query query;
    query.SQL = {"Select A.CODE From &" + std::string(kTable) + " A Order By A.CODE"};
    std::string seen;
    if (query.Open_Query(session_id()) != 0) return std::string("failed");
    for (; !query.Eof(); query.Next()) seen += query.AsText("CODE");
    return seen;
  };
  EXPECT_EQ(codes(), "Y");
  Kept_Kind() = "1";
  EXPECT_EQ(codes(), "X");
  Kept_Kind().clear();
  EXPECT_EQ(codes(), "XY");
  table_->Dict_Id("");

  // The descriptor now names the other physical table: the same SQL reads there.
  table_->Table_Id("ZPO");
  EXPECT_EQ(Read_Amount(kTable, "X"), 7);
  table_->Table_Id("ZPC");
  EXPECT_EQ(Read_Amount(kTable, "X"), 1);

  // Every change that moves the generation on.
  const auto moves = [](const auto& change) {
    const std::uint64_t before = Prepare_Generation();
    change();
    return Prepare_Generation() != before;
  };
  EXPECT_TRUE(moves([&] { table_->DB_Type(T_DB_TYPE::SYS_DB_TYPE); }));
  EXPECT_TRUE(moves([&] { table_->Module_Id(""); }));
  EXPECT_TRUE(moves([&] { O_Table_Info fresh; }));
  EXPECT_TRUE(moves([] { Forget_Missing_Tables(); }));
  EXPECT_TRUE(moves([] { Set_Dict_Query_Services(Dict_Query_Services()); }));
  O_DB_Info* connection = Table_Connection(session_id(), table_.get());
  ASSERT_NE(connection, nullptr);
  EXPECT_TRUE(moves([&] { connection->Force_Close_DB(); }));
  EXPECT_TRUE(moves([&] { ASSERT_EQ(connection->Open_DB(), 0); }));
  // Reading moves nothing: else nothing would ever be reused.
  EXPECT_FALSE(moves([&] { EXPECT_EQ(Read_Amount(kTable, "X"), 1); }));
  EXPECT_EQ(Read_Amount(kTable, "X"), 1);
}

// A remembered preparation binds the caller's slot values the way a fresh preparation of the same
// input does, whether its marks take the slots one by one in order (a record's insert, bound as they
// stand) or not: a slot named twice or out of order, a literal or a named parameter among them, or
// more values given than the statement names.
TEST_P(Prepare_Cache_Test, RememberedPreparationBindsTheSlotsAsAFreshOne) {
  const std::string table = std::string(kTable);
  struct T_Case {
    const char* name;
    std::vector<std::string> sql;
    std::size_t values;
  };
  const std::vector<T_Case> cases = {
      {"in order", {"Insert Into &" + table + " (CODE, KIND, AMOUNT) Values (" + Value_Slot(0) + ", " +
                        Value_Slot(1) + ", " + Value_Slot(2) + ")"}, 3},
      {"more values than slots", {"Insert Into &" + table + " (CODE, KIND) Values (" + Value_Slot(0) + ", " +
                                      Value_Slot(1) + ")"}, 3},
      {"out of order", {"Insert Into &" + table + " (KIND, CODE, AMOUNT) Values (" + Value_Slot(1) + ", " +
                            Value_Slot(0) + ", " + Value_Slot(2) + ")"}, 3},
      {"named twice", {"Select CODE From &" + table + " Where CODE = " + Value_Slot(0) + " Or KIND = " +
                           Value_Slot(0) + " Or AMOUNT = " + Value_Slot(1)}, 2},
      {"literal between", {"Select CODE From &" + table + " Where CODE = " + Value_Slot(0) +
                               " And KIND = \"7\" And AMOUNT = " + Value_Slot(1)}, 2},
      {"named parameter between", {"Select CODE From &" + table + " Where CODE = " + Value_Slot(0) +
                                       " And KIND = :KIND And AMOUNT = " + Value_Slot(1)}, 2},
  };
  for (const T_Case& c : cases) {
    for (int run = 0; run < 3; ++run) {
      const std::string code = "R" + std::to_string(run);
      const auto prepared = [&](bool fresh) {
        if (fresh) Prepare_Cache().Clear();
        O_Query query;
        query.SQL = c.sql;
        query.Params.Set("KIND", platform::Value(std::string("K") + code));
        query.Bound_Values = {platform::Value(code), platform::Value(std::string("k") + code),
                              platform::Value(static_cast<long double>(run) + 0.25L)};
        query.Bound_Values.resize(c.values);
        query.Take_Bound_Values = run == 1;
        EXPECT_EQ(query.Prepare_Query(false), 0) << c.name;
        std::vector<std::string> seen;
        for (const platform::Value& value : query.Statement_Values())
          seen.push_back(value.is_null() ? "<null>" : value.as_text());
        return std::make_pair(query.Statement_Text(), seen);
      };
      const auto fresh = prepared(true);
      const std::size_t hits = Prepare_Cache().hits();
      const auto reused = prepared(false);
      ASSERT_EQ(Prepare_Cache().hits(), hits + 1) << c.name << ": not remembered";
      EXPECT_EQ(reused, fresh) << c.name << ", run " << run;
      EXPECT_FALSE(fresh.second.empty()) << c.name;
    }
  }
}

// Multi-session mode remembers no table's existence: a table another process dropped is missing
// (-1173) for a remembered preparation, reading and writing, not a broken statement (-1057).
TEST_P(Prepare_Cache_Test, TableDroppedElsewhereIsMissingThoughItsPreparationIsRemembered) {
  ASSERT_EQ(Add(kTable, "A", "1", 5), 0);
  struct Restore {
    ~Restore() { O_Main_Data().single_session = true; }
  } restore;
  O_Main_Data().single_session = false;
  // What single-session mode remembered while the tables were made.
  test_db::Forget_Table_Answers();
  const auto read = [&] {
    O_Flds key;
    key.Add_Text_Fld("CODE", "A");
    O_Flds row;
    return Read_Rec(session_id(), kTable, &key, "", &row);
  };
  const auto open = [&] {
    O_Query query;
    query.SQL = {"Select A.AMOUNT From &" + std::string(kTable) + " A Where A.CODE = \"A\""};
    return query.Open_Query(session_id());
  };
  ASSERT_EQ(read(), 0);
  ASSERT_EQ(open(), 0);
  const std::size_t hits = Prepare_Cache().hits();
  ASSERT_EQ(read(), 0);
  ASSERT_EQ(open(), 0);
  ASSERT_EQ(Prepare_Cache().hits() - hits, 2u);

  // Another process: a connection of its own on the same database.
  O_DB_Info* own = Table_Connection(session_id(), table_.get());
  ASSERT_NE(own, nullptr);
  platform::Connection other(own->connection()->connection_string());
  ASSERT_EQ(other.open(), platform::Db_Status::Ok) << other.last_error_text();
  ASSERT_EQ(other.execute_direct("DROP TABLE " + Build_Physical_Table_Name(session_id(), table_.get())),
            platform::Db_Status::Ok)
      << other.last_error_text();
  other.disconnect();

  EXPECT_EQ(read(), DB_TABLE_MISSING);
  EXPECT_EQ(open(), DB_TABLE_MISSING);
  O_Flds key;
  key.Add_Text_Fld("CODE", "A");
  O_Flds data;
  data.Add_Num_Fld("AMOUNT", 9);
  EXPECT_EQ(Update_Rec(session_id(), kTable, key, data), DB_TABLE_MISSING);
  // The other table, remembered too, still reads.
  ASSERT_EQ(Add(kOther, "B", "1", 6), 0);
  EXPECT_EQ(Read_Amount(kOther, "B"), 6);
  EXPECT_EQ(Read_Amount(kOther, "B"), 6);
}

TEST_P(Prepare_Cache_Test, BoundedLeastRecentlyUsedOut) {
  ASSERT_EQ(Add(kTable, "A", "1", 1), 0);
  Prepare_Cache().capacity(3);
  for (int n = 0; n < 6; ++n) {
    O_Query query;
    query.SQL = {"Select A.CODE From &" + std::string(kTable) + " A Where A.AMOUNT > " + std::to_string(-n)};
    ASSERT_EQ(query.Open_Query(session_id()), 0);
    EXPECT_EQ(query.AsText("CODE"), "A");
  }
  EXPECT_EQ(Prepare_Cache().size(), 3u);
  // A statement that cannot be prepared is never remembered, and keeps failing.
  for (int round = 0; round < 2; ++round) {
    O_Query query;
    query.SQL = {"Select * From &ZT_PC_UNKNOWN_TBL A"};
    EXPECT_NE(query.Open_Query(session_id()), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, Prepare_Cache_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
