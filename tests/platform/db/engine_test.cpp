// The same cases on every engine: SQLite always, MariaDB when ZYL_TEST_MARIADB holds an ODBC
// connection string for a throw-away server (scripts/test-mariadb.sh prints one).

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <random>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/db/connection.h"
#include "tests/spawn_case.h"

namespace zyl::platform::ZYL_TEST_FILE {
namespace {

namespace fs = std::filesystem;

enum class Engine { SQLite, MariaDB };

std::string engine_name(const testing::TestParamInfo<Engine>& info) {
  return info.param == Engine::SQLite ? "SQLite" : "MariaDB";
}

class EngineTest : public testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    // Tests run in parallel processes against one server: every test has its own table.
    table_ = "T_" + std::string(test->name()).substr(0, std::string(test->name()).find('/')) + "_" +
             std::to_string(getpid());
    if (GetParam() == Engine::SQLite) {
      const char* out = std::getenv("ZYL_TEST_OUTPUT");
      dir_ = fs::path(out ? out : fs::temp_directory_path().string()) /
             ("platform_db_" + std::to_string(getpid()) + "_" + table_);
      fs::remove_all(dir_);
      fs::create_directories(dir_);
      connection_string_ = "DRIVERID=SQLITE;DATABASE=" + (dir_ / "gl.db").string();
    } else {
      const char* env = std::getenv("ZYL_TEST_MARIADB");
      if (!env || !*env)
        GTEST_SKIP() << "MariaDB cases skipped: ZYL_TEST_MARIADB is not set (scripts/test.sh sets it)";
      connection_string_ = std::string("DRIVERID=MYSQL;") + env;
    }
    db_ = std::make_unique<Connection>(connection_string_);
    ASSERT_EQ(db_->open(), Db_Status::Ok) << db_->last_error_text();
    db_->execute_direct("DROP TABLE IF EXISTS " + table_);
  }

  void TearDown() override {
    if (db_ && db_->open() == Db_Status::Ok) db_->execute_direct("DROP TABLE IF EXISTS " + table_);
    db_.reset();
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  bool maria() const { return GetParam() == Engine::MariaDB; }

  void create(const std::string& columns) {
    ASSERT_EQ(db_->execute_direct("CREATE TABLE " + table_ + " (" + columns + ")"), Db_Status::Ok)
        << db_->last_error_text();
  }

  std::int64_t count(Connection& c, const std::string& where = "1=1") {
    Result_Set rs;
    EXPECT_EQ(c.query("SELECT COUNT(*) AS N FROM " + table_ + " WHERE " + where, {}, rs), Db_Status::Ok)
        << c.last_error_text();
    return rs.value("N").as_integer();
  }

  std::string table_;
  std::string connection_string_;
  fs::path dir_;
  std::unique_ptr<Connection> db_;
};

TEST_P(EngineTest, TypedValuesRoundTrip) {
  create(
      "ID INTEGER NOT NULL, NAME VARCHAR(100), AMOUNT DECIMAL(18,4), RATE DOUBLE PRECISION, NOTE TEXT, "
      "PIC BLOB, DOC_DATE DATE, PRIMARY KEY (ID)");
  const std::string arabic = "حساب الصندوق الرئيسي";
  const std::string long_note(20000, 'x');
  const Bytes picture = {0x00, 0xff, 0x10, 0x00, 0x7f};
  std::int64_t rows = 0;
  ASSERT_EQ(db_->execute("INSERT INTO " + table_ +
                             " (ID, NAME, AMOUNT, RATE, NOTE, PIC, DOC_DATE) VALUES (?,?,?,?,?,?,?)",
                         {Value(1), Value(arabic), Value(-1234.5678L), Value(0.125L), Value(long_note),
                          Value(picture), Value("2024-03-15")},
                         &rows),
            Db_Status::Ok)
      << db_->last_error_text();
  EXPECT_EQ(rows, 1);
  ASSERT_EQ(db_->execute("INSERT INTO " + table_ + " (ID) VALUES (?)", {Value(2)}), Db_Status::Ok);

  Result_Set rs;
  ASSERT_EQ(db_->query("SELECT ID, NAME, AMOUNT, RATE, NOTE, PIC, DOC_DATE FROM " + table_ + " ORDER BY ID",
                       {}, rs),
            Db_Status::Ok)
      << db_->last_error_text();
  ASSERT_EQ(rs.row_count(), 2u);
  const Column_Kind kinds[] = {Column_Kind::Integer, Column_Kind::Text, Column_Kind::Float,
                               Column_Kind::Float,   Column_Kind::Memo, Column_Kind::Blob,
                               Column_Kind::Date};
  for (std::size_t c = 0; c < rs.column_count(); ++c)
    EXPECT_EQ(rs.columns()[c].kind, kinds[c]) << rs.columns()[c].name;
  EXPECT_EQ(rs.columns()[1].size, 100);
  EXPECT_TRUE(rs.columns()[0].required);
  EXPECT_FALSE(rs.columns()[1].required);

  EXPECT_EQ(rs.value("id").kind(), Value_Kind::Integer);
  EXPECT_EQ(rs.value("ID").as_integer(), 1);
  EXPECT_EQ(rs.value("NAME").as_text(), arabic);
  EXPECT_EQ(rs.value("AMOUNT").kind(), Value_Kind::Real);
  EXPECT_EQ(number_text(rs.value("AMOUNT").as_real()), "-1234.5678");
  EXPECT_EQ(rs.value("RATE").as_real(), 0.125L);
  EXPECT_EQ(rs.value("NOTE").as_text(), long_note);
  EXPECT_EQ(rs.value("PIC").as_blob(), picture);
  EXPECT_EQ(rs.value("DOC_DATE").as_text(), "2024-03-15");
  rs.next();
  for (std::size_t c = 1; c < rs.column_count(); ++c) EXPECT_TRUE(rs.value(c).is_null()) << c;

  // Expression columns come typed too.
  ASSERT_EQ(db_->query("SELECT COUNT(*) AS N, MAX(NAME) AS M FROM " + table_, {}, rs), Db_Status::Ok);
  EXPECT_EQ(rs.columns()[0].kind, Column_Kind::Integer);
  EXPECT_EQ(rs.value("N").as_integer(), 2);
  EXPECT_EQ(rs.value("M").as_text(), arabic);
}

TEST_P(EngineTest, EmptyTextStaysEmptyAndIsNotNull) {
  create("ID INTEGER NOT NULL, NAME VARCHAR(20), PRIMARY KEY (ID)");
  ASSERT_EQ(db_->execute("INSERT INTO " + table_ + " (ID, NAME) VALUES (?, ?)", {Value(1), Value("")}),
            Db_Status::Ok)
      << db_->last_error_text();
  ASSERT_EQ(db_->execute("INSERT INTO " + table_ + " (ID, NAME) VALUES (?, ?)", {Value(2), Value()}),
            Db_Status::Ok);
  EXPECT_EQ(count(*db_, "NAME IS NULL"), 1);
  Result_Set rs;
  ASSERT_EQ(db_->query("SELECT ID, NAME FROM " + table_ + " WHERE NAME = ?", {Value("")}, rs), Db_Status::Ok);
  ASSERT_EQ(rs.row_count(), 1u);
  EXPECT_EQ(rs.value("ID").as_integer(), 1);
  EXPECT_EQ(rs.value("NAME").kind(), Value_Kind::Text);
  EXPECT_EQ(rs.value("NAME").as_text(), "");
  ASSERT_EQ(db_->query("SELECT LENGTH(NAME) AS L FROM " + table_ + " WHERE ID = 1", {}, rs), Db_Status::Ok);
  EXPECT_EQ(rs.value("L").as_integer(), 0);
}

// A kept "SELECT *" run again after a column was added to its table reads the new column: the
// engine prepares it again inside the run, and its columns are described again with it.
TEST_P(EngineTest, AKeptSelectOfEveryColumnReadsAColumnAddedSinceItsLastRun) {
  create("ID INTEGER NOT NULL, NAME VARCHAR(20), PRIMARY KEY (ID)");
  ASSERT_EQ(db_->execute("INSERT INTO " + table_ + " (ID, NAME) VALUES (1, 'one')"), Db_Status::Ok);
  const std::string sql = "SELECT * FROM " + table_ + " WHERE ID = ?";
  std::vector<Value> params{Value(1)};
  Result_Set before;
  ASSERT_EQ(db_->query_lent(sql, params, before), Db_Status::Ok) << db_->last_error_text();
  EXPECT_EQ(before.column_count(), 2u);
  ASSERT_EQ(db_->execute_direct("ALTER TABLE " + table_ + " ADD NOTE VARCHAR(100)"), Db_Status::Ok)
      << db_->last_error_text();
  ASSERT_EQ(db_->execute("UPDATE " + table_ + " SET NOTE = 'added' WHERE ID = 1"), Db_Status::Ok);
  for (int run = 0; run < 2; ++run) {
    Result_Set after;
    ASSERT_EQ(db_->query_lent(sql, params, after), Db_Status::Ok) << run << ": " << db_->last_error_text();
    ASSERT_EQ(after.column_count(), 3u);
    ASSERT_EQ(after.row_count(), 1u);
    EXPECT_EQ(after.value("NAME").as_text(), "one");
    EXPECT_EQ(after.value("NOTE").as_text(), "added");
  }
}

// A text lent to a parameter (bound where its owner keeps it, not copied) is stored as the same text
// held by the value would be: the empty one included, even one lent with no characters at all.
TEST_P(EngineTest, LentTextsAreStoredAsHeldOnes) {
  create("ID INTEGER NOT NULL, NAME VARCHAR(200), PRIMARY KEY (ID)");
  const std::string owner[] = {"plain", std::string(150, 'w') + "\xD8\xB9", ""};
  const std::string_view lent[] = {owner[0], owner[1], owner[2], std::string_view()};
  for (std::size_t i = 0; i < std::size(lent); ++i) {
    EXPECT_EQ(Value::lent(lent[i]), Value(std::string(lent[i])));
    EXPECT_EQ(Value::lent(lent[i]).kind(), Value_Kind::Text);
    std::vector<Value> params{Value(static_cast<int>(i)), Value::lent(lent[i])};
    ASSERT_EQ(db_->execute_lent("INSERT INTO " + table_ + " (ID, NAME) VALUES (?, ?)", params), Db_Status::Ok)
        << db_->last_error_text();
  }
  EXPECT_EQ(count(*db_, "NAME IS NULL"), 0);
  Result_Set rs;
  ASSERT_EQ(db_->query("SELECT ID, NAME FROM " + table_ + " ORDER BY ID", {}, rs), Db_Status::Ok);
  ASSERT_EQ(rs.row_count(), std::size(lent));
  for (std::size_t i = 0; i < std::size(lent); ++i, rs.next())
    EXPECT_EQ(rs.value("NAME").as_text(), std::string(lent[i])) << i;
  EXPECT_NE(Value::lent("a"), Value("b"));
  EXPECT_NE(Value::lent("1"), Value(1));
}

TEST_P(EngineTest, HostileTextsAreStoredUnchangedAndChangeNoStatement) {
  create("ID INTEGER NOT NULL, NAME VARCHAR(200), PRIMARY KEY (ID)");
  const std::vector<std::string> texts = {
      "O'Brien",
      "say \"hi\"",
      "100% sure",
      "a -- b",
      "x'; DROP TABLE " + table_ + "; --",
      "back\\slash\\",
      "''",
      "\"",
      "%",
      "_",
      ";",
      "?",
      ":NAME",
      "حساب 'الصندوق' -- ;",
      "line\nbreak\ttab",
      "{braces}",
  };
  for (std::size_t i = 0; i < texts.size(); ++i)
    ASSERT_EQ(db_->execute("INSERT INTO " + table_ + " (ID, NAME) VALUES (?, ?)",
                           {Value(static_cast<long long>(i)), Value(texts[i])}),
              Db_Status::Ok)
        << texts[i] << ": " << db_->last_error_text();
  EXPECT_EQ(count(*db_), static_cast<std::int64_t>(texts.size()));
  for (std::size_t i = 0; i < texts.size(); ++i) {
    Result_Set rs;
    ASSERT_EQ(db_->query("SELECT ID, NAME FROM " + table_ + " WHERE NAME = ?", {Value(texts[i])}, rs),
              Db_Status::Ok);
    ASSERT_EQ(rs.row_count(), 1u) << texts[i];
    EXPECT_EQ(rs.value("ID").as_integer(), static_cast<std::int64_t>(i));
    EXPECT_EQ(rs.value("NAME").as_text(), texts[i]);
  }
  // A bound LIKE pattern is a pattern, never SQL: "%" matches everything, the quote only itself.
  Result_Set rs;
  ASSERT_EQ(db_->query("SELECT COUNT(*) AS N FROM " + table_ + " WHERE NAME LIKE ?", {Value("%'%")}, rs),
            Db_Status::Ok);
  EXPECT_EQ(rs.value("N").as_integer(), 4);
}

TEST_P(EngineTest, DialectConcatenatesWithPipesAndKeepsBackslashes) {
  Result_Set rs;
  ASSERT_EQ(db_->query("SELECT 'a' || 'b' || ? AS S, 'x\\y' AS B", {Value("c")}, rs), Db_Status::Ok)
      << db_->last_error_text();
  EXPECT_EQ(rs.value("S").as_text(), "abc");
  EXPECT_EQ(rs.value("B").as_text(), "x\\y");
}

TEST_P(EngineTest, NamedParametersBindEveryMark) {
  create("ID INTEGER NOT NULL, NAME VARCHAR(20), PRIMARY KEY (ID)");
  Statement* insert = db_->prepare("INSERT INTO " + table_ + " (ID, NAME) VALUES (:ID, :name)");
  ASSERT_NE(insert, nullptr) << db_->last_error_text();
  EXPECT_EQ(insert->parameter_count(), 2u);
  ASSERT_EQ(insert->bind("id", Value(5)), Db_Status::Ok);
  ASSERT_EQ(insert->bind(":NAME", Value("five")), Db_Status::Ok);
  ASSERT_EQ(insert->execute(), Db_Status::Ok) << db_->last_error_text();
  EXPECT_EQ(insert->bind("MISSING", Value(1)), Db_Status::Error);
  EXPECT_EQ(insert->bind(7, Value(1)), Db_Status::Error);

  Statement* select = db_->prepare("SELECT NAME FROM " + table_ + " WHERE ID = :K OR ID + 1 = :K");
  ASSERT_NE(select, nullptr);
  ASSERT_EQ(select->bind("K", Value(6)), Db_Status::Ok);
  Result_Set rs;
  ASSERT_EQ(select->query(rs), Db_Status::Ok) << db_->last_error_text();
  ASSERT_EQ(rs.row_count(), 1u);
  EXPECT_EQ(rs.value(0).as_text(), "five");
}

TEST_P(EngineTest, TransactionsCommitAndRollBack) {
  create("ID INTEGER NOT NULL, PRIMARY KEY (ID)");
  const std::string insert = "INSERT INTO " + table_ + " (ID) VALUES (?)";
  EXPECT_FALSE(db_->in_transaction());
  ASSERT_EQ(db_->start_transaction(), Db_Status::Ok) << db_->last_error_text();
  EXPECT_TRUE(db_->in_transaction());
  EXPECT_EQ(db_->start_transaction(), Db_Status::Ok);  // one database transaction per connection
  ASSERT_EQ(db_->execute(insert, {Value(1)}), Db_Status::Ok);
  ASSERT_EQ(db_->execute(insert, {Value(2)}), Db_Status::Ok);
  ASSERT_EQ(db_->rollback(), Db_Status::Ok) << db_->last_error_text();
  EXPECT_FALSE(db_->in_transaction());
  EXPECT_EQ(count(*db_), 0);

  ASSERT_EQ(db_->start_transaction(), Db_Status::Ok);
  ASSERT_EQ(db_->execute(insert, {Value(3)}), Db_Status::Ok);
  ASSERT_EQ(db_->commit(), Db_Status::Ok) << db_->last_error_text();
  EXPECT_EQ(count(*db_), 1);

  // After the transaction statements commit on their own again.
  ASSERT_EQ(db_->execute(insert, {Value(4)}), Db_Status::Ok);
  EXPECT_EQ(db_->commit(), Db_Status::Error);
  EXPECT_EQ(db_->rollback(), Db_Status::Error);
  EXPECT_EQ(count(*db_), 2);

  // A logical close inside a transaction drops the unfinished work, as a real close would.
  ASSERT_EQ(db_->start_transaction(), Db_Status::Ok);
  ASSERT_EQ(db_->execute(insert, {Value(5)}), Db_Status::Ok);
  db_->close();
  ASSERT_EQ(db_->open(), Db_Status::Ok);
  EXPECT_FALSE(db_->in_transaction());
  EXPECT_EQ(count(*db_), 2);
}

TEST_P(EngineTest, TwoConnectionsSeeEachOthersCommits) {
  create("ID INTEGER NOT NULL, PRIMARY KEY (ID)");
  Connection other(connection_string_);
  ASSERT_EQ(other.open(), Db_Status::Ok) << other.last_error_text();
  ASSERT_EQ(db_->start_transaction(), Db_Status::Ok);
  ASSERT_EQ(db_->execute("INSERT INTO " + table_ + " (ID) VALUES (1)"), Db_Status::Ok);
  EXPECT_EQ(count(other), 0);  // not committed yet
  ASSERT_EQ(db_->commit(), Db_Status::Ok);
  EXPECT_EQ(count(other), 1);
  ASSERT_EQ(other.execute("INSERT INTO " + table_ + " (ID) VALUES (2)"), Db_Status::Ok);
  EXPECT_EQ(count(*db_), 2);

  // Dirty reads on request: a server then shows rows not yet committed; SQLite (WAL) always shows the
  // last commit.
  ASSERT_EQ(other.set_isolation(Isolation::Read_Uncommitted), Db_Status::Ok) << other.last_error_text();
  ASSERT_EQ(db_->start_transaction(), Db_Status::Ok);
  ASSERT_EQ(db_->execute("INSERT INTO " + table_ + " (ID) VALUES (3)"), Db_Status::Ok);
  EXPECT_EQ(count(other), maria() ? 3 : 2);
  ASSERT_EQ(db_->rollback(), Db_Status::Ok);
  EXPECT_EQ(count(other), 2);
}

TEST_P(EngineTest, WriterWaitsForOtherTransactionThenFailsBusyWhenTooLong) {
  create("ID INTEGER NOT NULL, V INTEGER, PRIMARY KEY (ID)");
  ASSERT_EQ(db_->execute("INSERT INTO " + table_ + " (ID, V) VALUES (1, 0)"), Db_Status::Ok);
  const std::string update = "UPDATE " + table_ + " SET V = V + 1 WHERE ID = 1";

  // A patient writer: the first transaction ends within its wait.
  Connection patient(connection_string_ + (maria() ? "" : ";BUSY_TIMEOUT=10000"));
  ASSERT_EQ(patient.open(), Db_Status::Ok);
  if (maria()) {
    ASSERT_EQ(patient.execute_direct("SET SESSION innodb_lock_wait_timeout=10"), Db_Status::Ok);
  }
  ASSERT_EQ(db_->start_transaction(), Db_Status::Ok);
  ASSERT_EQ(db_->execute(update), Db_Status::Ok);
  std::atomic<int> result{-1};
  const auto began = std::chrono::steady_clock::now();
  std::thread writer([&] {
    result = patient.start_transaction() == Db_Status::Ok && patient.execute(update) == Db_Status::Ok &&
                     patient.commit() == Db_Status::Ok
                 ? 1
                 : 0;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  EXPECT_EQ(result.load(), -1);  // still waiting
  ASSERT_EQ(db_->commit(), Db_Status::Ok);
  writer.join();
  EXPECT_EQ(result.load(), 1) << patient.last_error_text();
  EXPECT_GE(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(400));
  Result_Set rs;
  ASSERT_EQ(db_->query("SELECT V FROM " + table_, {}, rs), Db_Status::Ok);
  EXPECT_EQ(rs.value(0).as_integer(), 2);

  // An impatient writer gives up with Busy and nothing of its work stays.
  Connection impatient(connection_string_ + (maria() ? "" : ";BUSY_TIMEOUT=200"));
  ASSERT_EQ(impatient.open(), Db_Status::Ok);
  if (maria()) {
    ASSERT_EQ(impatient.execute_direct("SET SESSION innodb_lock_wait_timeout=1"), Db_Status::Ok);
  }
  ASSERT_EQ(db_->start_transaction(), Db_Status::Ok);
  ASSERT_EQ(db_->execute(update), Db_Status::Ok);
  Db_Status status = impatient.start_transaction();
  if (status == Db_Status::Ok) status = impatient.execute(update);
  EXPECT_EQ(status, Db_Status::Busy) << impatient.last_error_text();
  EXPECT_FALSE(impatient.last_error_text().empty());
  if (impatient.in_transaction()) {
    EXPECT_EQ(impatient.rollback(), Db_Status::Ok);
  }
  ASSERT_EQ(db_->rollback(), Db_Status::Ok);
}

TEST_P(EngineTest, StatementCacheSurvivesLogicalCloseAndReopen) {
  create("ID INTEGER NOT NULL, PRIMARY KEY (ID)");
  const std::string insert = "INSERT INTO " + table_ + " (ID) VALUES (?)";
  Statement* first = db_->prepare(insert);
  ASSERT_NE(first, nullptr);
  const std::size_t cached = db_->cached_statements();
  for (int i = 1; i <= 3; ++i) ASSERT_EQ(db_->execute(insert, {Value(i)}), Db_Status::Ok);
  EXPECT_EQ(db_->prepare(insert), first);
  EXPECT_EQ(db_->cached_statements(), cached);
  EXPECT_EQ(first->prepares(), 1u);
  EXPECT_EQ(first->executions(), 3u);

  // A commit's close and reopen keeps the physical connection and the prepared statement.
  const auto connects = db_->physical_connects();
  db_->close();
  EXPECT_FALSE(db_->connected());
  EXPECT_TRUE(db_->has_physical_handle());
  EXPECT_EQ(db_->execute(insert, {Value(9)}), Db_Status::Not_Connected);
  ASSERT_EQ(db_->open(), Db_Status::Ok);
  ASSERT_EQ(db_->execute(insert, {Value(4)}), Db_Status::Ok);
  EXPECT_EQ(db_->physical_connects(), connects);
  EXPECT_EQ(first->prepares(), 1u);

  // A real disconnect: the same statement object prepares itself again on the new handle.
  db_->disconnect();
  EXPECT_FALSE(db_->has_physical_handle());
  ASSERT_EQ(db_->open(), Db_Status::Ok);
  ASSERT_EQ(db_->execute(insert, {Value(5)}), Db_Status::Ok) << db_->last_error_text();
  EXPECT_EQ(db_->physical_connects(), connects + 1);
  EXPECT_EQ(first->prepares(), 2u);
  EXPECT_EQ(count(*db_), 5);
}

// A caller that keeps a text's hash and gives it with the text meets the statement the plain calls
// prepared for that text: nothing is prepared again, and each run binds its own values.
TEST_P(EngineTest, TextGivenWithItsKeptHashFindsItsCachedStatement) {
  create("ID INTEGER NOT NULL, V VARCHAR(10), PRIMARY KEY (ID)");
  const std::string insert = "INSERT INTO " + table_ + " (ID, V) VALUES (?, ?)";
  const std::string select = "SELECT V FROM " + table_ + " WHERE ID = ?";
  std::vector<Value> row{Value(1), Value(std::string("v1"))};
  ASSERT_EQ(db_->execute_lent(insert, row), Db_Status::Ok) << db_->last_error_text();
  std::vector<Value> key{Value(1)};
  Result_Set rs;
  ASSERT_EQ(db_->query_lent(select, key, rs), Db_Status::Ok) << db_->last_error_text();
  Statement* const inserting = db_->prepare(insert);
  Statement* const selecting = db_->prepare(select);
  const std::size_t cached = db_->cached_statements();
  const std::uint64_t made = db_->statements_made();
  for (int id = 2; id <= 4; ++id) {
    row = {Value(id), Value("v" + std::to_string(id))};
    ASSERT_EQ(db_->execute_lent_hashed(insert, Connection::text_hash(insert), row), Db_Status::Ok)
        << db_->last_error_text();
    EXPECT_EQ(row[1].as_text(), "v" + std::to_string(id)) << "the lent values come back";
  }
  for (int id = 4; id >= 1; --id) {
    key = {Value(id)};
    ASSERT_EQ(db_->query_lent_hashed(select, Connection::text_hash(select), key, rs), Db_Status::Ok);
    ASSERT_EQ(rs.row_count(), 1u);
    EXPECT_EQ(rs.value(0).as_text(), "v" + std::to_string(id));
  }
  EXPECT_EQ(db_->statements_made(), made) << "a text given with its hash was prepared again";
  EXPECT_EQ(db_->cached_statements(), cached);
  EXPECT_EQ(db_->prepare(insert), inserting);
  EXPECT_EQ(db_->prepare(select), selecting);
  EXPECT_EQ(inserting->prepares(), 1u);
  EXPECT_EQ(selecting->prepares(), 1u);
}

// The cache keeps the most recently used statements only; an evicted one is closed (on a server, its
// prepared statement too) and prepares itself again when asked for.
TEST_P(EngineTest, StatementCacheIsBoundedLeastRecentlyUsedOut) {
  create("ID INTEGER NOT NULL, PRIMARY KEY (ID)");
  db_->set_statement_cache_limit(3);
  // The server's own counts of this session's prepared and closed statements.
  auto server_count = [&](const char* what) -> long long {
    Result_Set rs;
    if (db_->query(std::string("SHOW SESSION STATUS LIKE '") + what + "'", {}, rs) != Db_Status::Ok || rs.empty())
      return -1;
    return rs.at(0, 1).as_integer();
  };
  const long long closed_before = maria() ? server_count("Com_stmt_close") : 0;
  const std::string keep = "SELECT COUNT(*) FROM " + table_;
  for (int i = 0; i < 8; ++i) {
    ASSERT_NE(db_->prepare(keep), nullptr);  // used again and again: never the one evicted
    ASSERT_EQ(db_->execute("INSERT INTO " + table_ + " (ID) VALUES (? + " + std::to_string(i) + ")", {Value(0)}),
              Db_Status::Ok)
        << db_->last_error_text();
    EXPECT_LE(db_->cached_statements(), 3u);
  }
  Statement* kept = db_->prepare(keep);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->prepares(), 1u);
  EXPECT_EQ(count(*db_), 8);
  if (maria()) {
    EXPECT_GE(server_count("Com_stmt_close") - closed_before, 5) << "evicted statements stay open";
  }
  db_->set_statement_cache_limit(1);
  EXPECT_EQ(db_->cached_statements(), 1u);
}

// An error text keeps the engine's SQLSTATE even where a bound value's text is part of it.
TEST_P(EngineTest, ErrorTextsKeepSqlStatesWhileHidingValues) {
  create("CODE VARCHAR(20) NOT NULL, PRIMARY KEY (CODE)");
  const std::string insert = "INSERT INTO " + table_ + " (CODE) VALUES (?)";
  ASSERT_EQ(db_->execute(insert, {Value("000")}), Db_Status::Ok);
  EXPECT_EQ(db_->execute(insert, {Value("000")}), Db_Status::Duplicate_Key);
  if (maria()) {
    EXPECT_EQ(db_->last_error().sql_state, "23000");
    EXPECT_NE(db_->last_error_text().find("[23000]"), std::string::npos) << db_->last_error_text();
  }
  EXPECT_EQ(db_->last_error_text().find("'000'"), std::string::npos) << db_->last_error_text();
}

TEST_P(EngineTest, LostServerLinkIsReportedAndTheNextOpenReconnects) {
  if (!maria()) GTEST_SKIP() << "an embedded file has no link to lose";
  create("ID INTEGER NOT NULL, PRIMARY KEY (ID)");
  Result_Set rs;
  ASSERT_EQ(db_->query("SELECT CONNECTION_ID() AS C", {}, rs), Db_Status::Ok);
  Connection killer(connection_string_);
  ASSERT_EQ(killer.open(), Db_Status::Ok);
  ASSERT_EQ(killer.execute_direct("KILL " + rs.value("C").as_text()), Db_Status::Ok)
      << killer.last_error_text();
  const std::string insert = "INSERT INTO " + table_ + " (ID) VALUES (?)";
  EXPECT_EQ(db_->execute(insert, {Value(1)}), Db_Status::Not_Connected) << db_->last_error_text();
  EXPECT_FALSE(db_->connected());
  const auto connects = db_->physical_connects();
  ASSERT_EQ(db_->open(), Db_Status::Ok) << db_->last_error_text();
  EXPECT_EQ(db_->physical_connects(), connects + 1);
  ASSERT_EQ(db_->execute(insert, {Value(2)}), Db_Status::Ok) << db_->last_error_text();
  EXPECT_EQ(count(*db_), 1);
}

// MariaDB answers text it cannot put into a number column with "Data truncated" under SQLSTATE 01000,
// which the driver passes on as a warning although nothing was stored: a write with a warning fails.
TEST_P(EngineTest, WriteThatTheServerOnlyWarnsAboutFailsAndStoresNothing) {
  if (!maria()) GTEST_SKIP() << "SQLite stores the text as given; the record layer checks it";
  create("ID INTEGER NOT NULL, N INTEGER, AMOUNT DECIMAL(18,4), RATE DOUBLE PRECISION, PRIMARY KEY (ID)");
  ASSERT_EQ(db_->execute("INSERT INTO " + table_ + " (ID, N, AMOUNT, RATE) VALUES (1, 5, 5, 5)"), Db_Status::Ok);
  struct Case {
    const char* sql;
    const char* text;
  };
  const Case cases[] = {
      {"INSERT INTO %T (ID, N) VALUES (2, ?)", "12abc"},
      {"INSERT INTO %T (ID, AMOUNT) VALUES (3, ?)", "7.5 SR"},
      {"UPDATE %T SET N = ? WHERE ID = 1", "12abc"},
      {"UPDATE %T SET AMOUNT = ? WHERE ID = 1", "1,250.00"},
      {"UPDATE %T SET RATE = ? WHERE ID = 1", "3x"},
  };
  ASSERT_EQ(db_->start_transaction(), Db_Status::Ok);
  for (const Case& c : cases) {
    std::string sql = c.sql;
    sql.replace(sql.find("%T"), 2, table_);
    EXPECT_EQ(db_->execute(sql, {Value(c.text)}), Db_Status::Error) << sql << " <- " << c.text;
    EXPECT_NE(db_->last_error_text().find("truncated"), std::string::npos) << db_->last_error_text();
  }
  ASSERT_EQ(db_->commit(), Db_Status::Ok);
  EXPECT_EQ(count(*db_), 1);
  EXPECT_EQ(count(*db_, "ID = 1 AND N = 5 AND AMOUNT = 5 AND RATE = 5"), 1);
  // A read keeps its warning and answers.
  Result_Set rs;
  EXPECT_EQ(db_->query("SELECT ID FROM " + table_ + " WHERE N = ?", {Value("5abc")}, rs), Db_Status::Ok)
      << db_->last_error_text();
}

// A server that stops answering in the middle of a statement (here: a lock another connection holds,
// with a lock wait longer than the read timeout) gives the link up after the read timeout and says
// which server it was.
TEST_P(EngineTest, StalledServerIsGivenUpAfterTheReadTimeout) {
  if (!maria()) GTEST_SKIP() << "an embedded file has no server to stall";
  create("ID INTEGER NOT NULL, N INTEGER, PRIMARY KEY (ID)");
  ASSERT_EQ(db_->execute("INSERT INTO " + table_ + " (ID, N) VALUES (1, 1)"), Db_Status::Ok);
  Connection holder(connection_string_);
  ASSERT_EQ(holder.open(), Db_Status::Ok);
  ASSERT_EQ(holder.start_transaction(), Db_Status::Ok);
  ASSERT_EQ(holder.execute("UPDATE " + table_ + " SET N = 2 WHERE ID = 1"), Db_Status::Ok);
  Connection waiter(connection_string_ + ";READ_TIMEOUT=2;WRITE_TIMEOUT=2");
  ASSERT_EQ(waiter.open(), Db_Status::Ok);
  ASSERT_EQ(waiter.execute_direct("SET SESSION innodb_lock_wait_timeout=60"), Db_Status::Ok);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(waiter.execute("UPDATE " + table_ + " SET N = 3 WHERE ID = 1"), Db_Status::Not_Connected)
      << waiter.last_error_text();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  holder.rollback();
  Connection_Settings settings;
  std::string error;
  ASSERT_TRUE(settings.parse(connection_string_, error)) << error;
  EXPECT_EQ(waiter.server_label(),
            settings.get("SERVER") + ":" + settings.get("PORT") + " / " + settings.get("DATABASE"));
}

TEST_P(EngineTest, ErrorsAreReportedNotThrown) {
  create("ID INTEGER NOT NULL, CODE VARCHAR(20) NOT NULL, PRIMARY KEY (ID)");
  ASSERT_EQ(db_->execute_direct("CREATE UNIQUE INDEX " + table_ + "_CODE ON " + table_ + " (CODE)"),
            Db_Status::Ok)
      << db_->last_error_text();
  const std::string insert = "INSERT INTO " + table_ + " (ID, CODE) VALUES (?, ?)";
  ASSERT_EQ(db_->execute(insert, {Value(1), Value("JV-SECRET-0001")}), Db_Status::Ok);

  // A taken key is refused, recognisably, and the message does not repeat the value.
  EXPECT_EQ(db_->execute(insert, {Value(2), Value("JV-SECRET-0001")}), Db_Status::Duplicate_Key);
  EXPECT_NE(db_->last_native_code(), 0);
  EXPECT_EQ(db_->last_error_text().find("SECRET"), std::string::npos) << db_->last_error_text();
  EXPECT_NE(db_->last_error_text().find(insert), std::string::npos);  // the statement, with its marks
  EXPECT_EQ(count(*db_), 1);

  // Some drivers send the text to the server only on the first run; either way the run fails.
  EXPECT_EQ(db_->execute("SELEC nonsense FROM"), Db_Status::Error);
  EXPECT_FALSE(db_->last_error_text().empty());
  Result_Set rs;
  rs.reset({Column_Info{}});
  rs.append_row({Value(1)});
  EXPECT_EQ(db_->query("SELECT * FROM NO_SUCH_TABLE_" + table_, {}, rs), Db_Status::Error);
  EXPECT_TRUE(rs.empty());
  EXPECT_TRUE(rs.eof());
  EXPECT_EQ(db_->execute(insert, {Value(3)}), Db_Status::Error);           // one value for two marks
  EXPECT_EQ(db_->execute(insert, {Value(3), Value()}), Db_Status::Error);  // NOT NULL
  // Two statements in one text never run the second.
  EXPECT_NE(db_->execute("DELETE FROM " + table_ + "; DELETE FROM " + table_), Db_Status::Ok);
  EXPECT_EQ(count(*db_), 1);
  // A good statement afterwards clears the error.
  ASSERT_EQ(db_->execute(insert, {Value(4), Value("B")}), Db_Status::Ok);
  EXPECT_EQ(db_->last_error().status, Db_Status::Ok);
}

TEST_P(EngineTest, FailedConnectsAnswerNotConnectedWithoutThePassword) {
  std::string bad;
  if (maria()) {
    bad = connection_string_ + ";PWD=wrong-Pa55word";  // the later key wins
  } else {
    bad = "DRIVERID=SQLITE;DATABASE=" + (dir_ / "no" / "such" / "folder" / "gl.db").string() +
          ";PASSWORD=wrong-Pa55word";
  }
  Connection c(bad);
  EXPECT_EQ(c.open(), Db_Status::Not_Connected);
  EXPECT_FALSE(c.connected());
  EXPECT_FALSE(c.last_error_text().empty());
  EXPECT_EQ(c.last_error_text().find("Pa55word"), std::string::npos) << c.last_error_text();
  EXPECT_EQ(c.start_transaction(), Db_Status::Not_Connected);
  EXPECT_EQ(c.prepare("SELECT 1"), nullptr);
  Connection unreadable("DRIVERID=MYSQL;PASSWORD={open");
  EXPECT_EQ(unreadable.open(), Db_Status::Error);
}

TEST_P(EngineTest, TablesAndColumnsAreListed) {
  create("ID INTEGER NOT NULL, NAME VARCHAR(50), AMOUNT DECIMAL(18,4), NOTE TEXT, PRIMARY KEY (ID)");
  std::vector<std::string> names;
  ASSERT_EQ(db_->table_names(names), Db_Status::Ok) << db_->last_error_text();
  bool found = false;
  for (const auto& n : names) {
    const std::string last = n.substr(n.rfind('.') == std::string::npos ? 0 : n.rfind('.') + 1);
    if (last == table_) {
      found = true;
      // Server names carry the owner (the database) before the table.
      if (maria()) {
        EXPECT_EQ(n, "zyl_test." + table_);
      } else {
        EXPECT_EQ(n, table_);
      }
    }
  }
  EXPECT_TRUE(found);

  std::vector<Column_Info> columns;
  ASSERT_EQ(db_->table_columns(table_, columns), Db_Status::Ok) << db_->last_error_text();
  ASSERT_EQ(columns.size(), 4u);
  EXPECT_EQ(columns[0].name, "ID");
  EXPECT_EQ(columns[0].kind, Column_Kind::Integer);
  EXPECT_TRUE(columns[0].required);
  EXPECT_EQ(columns[1].name, "NAME");
  EXPECT_EQ(columns[1].kind, Column_Kind::Text);
  EXPECT_EQ(columns[1].size, 50);
  EXPECT_FALSE(columns[1].required);
  EXPECT_EQ(columns[2].kind, Column_Kind::Float);
  EXPECT_EQ(columns[2].size, 18);
  EXPECT_EQ(columns[2].scale, 4);
  EXPECT_EQ(columns[3].kind, Column_Kind::Memo);

  ASSERT_EQ(db_->table_columns("NO_SUCH_TABLE_" + table_, columns), Db_Status::Ok);
  EXPECT_TRUE(columns.empty());
}

// The commit that brings the WAL to kSqlite_Wal_Checkpoint_Pages pages folds it back into the
// database file, and the next commit writes the WAL again from its beginning: a writer that never
// pauses, beside an idle second connection, keeps the WAL within the limit and a unit of work; nothing
// is lost, and closing the last connection leaves no WAL behind.
TEST_P(EngineTest, SqliteWalIsFoldedBackAtItsLimit) {
  if (maria()) GTEST_SKIP() << "SQLite's WAL only";
  create("ID INTEGER NOT NULL, DATA VARCHAR(4000), PRIMARY KEY (ID)");
  const fs::path wal = dir_ / "gl.db-wal";
  constexpr std::uintmax_t kFrame = 4096 + 24;
  const std::string insert = "INSERT INTO " + table_ + " (ID, DATA) VALUES (?, ?)";
  auto reader = std::make_unique<Connection>(connection_string_);
  ASSERT_EQ(reader->open(), Db_Status::Ok) << reader->last_error_text();
  int next_id = 0;
  std::uintmax_t largest = 0;
  // Units of work of forty rows of a few thousand characters: some forty WAL pages each.
  for (int unit = 0; unit < 3 * kSqlite_Wal_Checkpoint_Pages / 40; ++unit) {
    ASSERT_EQ(db_->start_transaction(), Db_Status::Ok) << db_->last_error_text();
    for (int row = 0; row < 40; ++row, ++next_id)
      ASSERT_EQ(db_->execute(insert, {Value(next_id), Value(std::string(3000, static_cast<char>('a' + next_id % 26)))}),
                Db_Status::Ok)
          << db_->last_error_text();
    ASSERT_EQ(db_->commit(), Db_Status::Ok) << db_->last_error_text();
    largest = std::max(largest, fs::file_size(wal));
  }
  EXPECT_GT(largest, (kSqlite_Wal_Checkpoint_Pages / 2) * kFrame);
  EXPECT_LE(largest, (kSqlite_Wal_Checkpoint_Pages + 100) * kFrame);
  EXPECT_EQ(count(*reader), next_id);
  Result_Set check;
  ASSERT_EQ(reader->query("PRAGMA integrity_check", {}, check), Db_Status::Ok);
  EXPECT_EQ(check.at(0, 0).as_text(), "ok");
  reader.reset();
  db_.reset();
  EXPECT_FALSE(fs::exists(wal));
}

// The writer of the next test, run as a child process: units of work of a few small rows and of many
// long ones (more than one write's worth of WAL), each unit's number sent down a pipe once committed,
// until it is killed.
TEST(SqliteWal_Child, CommitsUntilKilled) {
  const char* connection_string = std::getenv("ZYL_WAL_CHILD");
  const char* pipe_fd = std::getenv("ZYL_WAL_CHILD_FD");
  const char* table = std::getenv("ZYL_WAL_CHILD_TABLE");
  if (connection_string == nullptr || pipe_fd == nullptr || table == nullptr)
    GTEST_SKIP() << "runs only as the child of SqliteKilledWriterKeepsEveryCommitItReported";
  const int fd = std::atoi(pipe_fd);
  Connection db(connection_string);
  ASSERT_EQ(db.open(), Db_Status::Ok) << db.last_error_text();
  // The lowest durability a caller can ask for: a commit is not synced, yet a killed process keeps it.
  ASSERT_EQ(db.execute_direct("PRAGMA synchronous=NORMAL"), Db_Status::Ok);
  Result_Set last;
  ASSERT_EQ(db.query(std::string("SELECT COALESCE(MAX(ID), 0) AS N FROM ") + table, {}, last), Db_Status::Ok);
  std::int64_t id = last.value("N").as_integer();
  for (int unit = 1;; ++unit) {
    const bool big = unit % 2 == 0;
    ASSERT_EQ(db.start_transaction(), Db_Status::Ok) << db.last_error_text();
    for (int row = 0; row < (big ? 50 : 3); ++row)
      ASSERT_EQ(db.execute(std::string("INSERT INTO ") + table + " (ID, UNIT, DATA) VALUES (?, ?, ?)",
                           {Value(++id), Value(unit), Value(std::string(big ? 3000 : 100, 'a' + unit % 26))}),
                Db_Status::Ok)
          << db.last_error_text();
    ASSERT_EQ(db.commit(), Db_Status::Ok) << db.last_error_text();
    ASSERT_EQ(write(fd, &unit, sizeof unit), static_cast<ssize_t>(sizeof unit));
  }
}

// A writer killed at random points loses no unit of work it was told was committed, and leaves no
// unit in part: the WAL frames of a commit are handed to the system before the commit returns.
TEST_P(EngineTest, SqliteKilledWriterKeepsEveryCommitItReported) {
  if (maria()) GTEST_SKIP() << "SQLite's WAL only";
  create("ID INTEGER NOT NULL, UNIT INTEGER, DATA VARCHAR(4000), PRIMARY KEY (ID)");
  std::mt19937 random(99);
  for (int round = 0; round < 4; ++round) {
    ASSERT_EQ(db_->execute_direct("DELETE FROM " + table_), Db_Status::Ok);
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // The killed writer is the only one on the file, as after a crash: the next open recovers the
    // WAL from what reached it.
    db_.reset();
    const pid_t child = test_support::Spawn_Test_Case(
        "SqliteWal_Child.CommitsUntilKilled", {"ZYL_WAL_CHILD=" + connection_string_,
                                               "ZYL_WAL_CHILD_FD=" + std::to_string(ends[1]),
                                               "ZYL_WAL_CHILD_TABLE=" + table_});
    ASSERT_GT(child, 0);
    close(ends[1]);
    // Killed at a random point once it is under way (its start-up takes as long as the machine makes
    // it).
    int reported = 0;
    for (int unit = 0; reported < 3 && read(ends[0], &unit, sizeof unit) == static_cast<ssize_t>(sizeof unit);)
      reported = unit;
    std::this_thread::sleep_for(std::chrono::milliseconds(random() % 600));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    for (int unit = 0; read(ends[0], &unit, sizeof unit) == static_cast<ssize_t>(sizeof unit);) reported = unit;
    close(ends[0]);
    ASSERT_GT(reported, 2) << "round " << round << ": the child ended before it committed";
    db_ = std::make_unique<Connection>(connection_string_);
    ASSERT_EQ(db_->open(), Db_Status::Ok) << db_->last_error_text();

    Result_Set units;
    ASSERT_EQ(db_->query("SELECT UNIT, COUNT(*) AS N FROM " + table_ + " GROUP BY UNIT ORDER BY UNIT", {}, units),
              Db_Status::Ok)
        << db_->last_error_text();
    std::map<std::int64_t, std::int64_t> rows_of;
    for (std::size_t r = 0; r < units.row_count(); ++r) rows_of[units.at(r, 0).as_integer()] = units.at(r, 1).as_integer();
    // Every reported unit whole; at most the one after it (committed, not yet reported), whole too.
    for (int unit = 1; unit <= reported + 1; ++unit) {
      if (unit == reported + 1 && rows_of.count(unit) == 0) continue;
      EXPECT_EQ(rows_of[unit], unit % 2 == 0 ? 50 : 3) << "round " << round << ", unit " << unit;
    }
    EXPECT_LE(rows_of.size(), static_cast<std::size_t>(reported + 1)) << "round " << round;
    Result_Set check;
    ASSERT_EQ(db_->query("PRAGMA integrity_check", {}, check), Db_Status::Ok);
    EXPECT_EQ(check.at(0, 0).as_text(), "ok") << "round " << round;
  }
}

// The second process of the next test: commits rows of its own, one unit of work each, and ends (its
// exit status tells whether every commit was acknowledged).
TEST(SqliteSecondWriter_Child, CommitsRowsOneByOne) {
  const char* connection_string = std::getenv("ZYL_SECOND_WRITER");
  const char* table = std::getenv("ZYL_SECOND_WRITER_TABLE");
  if (connection_string == nullptr || table == nullptr)
    GTEST_SKIP() << "runs only as the child of SqliteRollbackLargerThanTheCacheKeepsOtherCommits";
  Connection db(connection_string);
  ASSERT_EQ(db.open(), Db_Status::Ok) << db.last_error_text();
  for (int id = 1; id <= 50; ++id)
    ASSERT_EQ(db.execute(std::string("INSERT INTO ") + table + " (ID, WHO, DATA) VALUES (?, 'B', ?)",
                         {Value(id), Value(std::string(9000, 'b'))}),
              Db_Status::Ok)
        << db.last_error_text();
}

// A unit of work larger than the connection's page cache writes pages to the WAL before its commit;
// rolled back, those pages are no longer anyone's. Another process then commits where they stood, and
// the first connection commits again afterwards: every row either acknowledged is there, as it was
// committed, and the file is sound.
TEST_P(EngineTest, SqliteRollbackLargerThanTheCacheKeepsOtherCommits) {
  if (maria()) GTEST_SKIP() << "SQLite's WAL only";
  create("ID INTEGER NOT NULL, WHO VARCHAR(1) NOT NULL, DATA TEXT, PRIMARY KEY (ID)");
  const std::string insert = "INSERT INTO " + table_ + " (ID, WHO, DATA) VALUES (?, 'A', ?)";
  ASSERT_EQ(db_->start_transaction(), Db_Status::Ok) << db_->last_error_text();
  for (int id = 1001; id <= 1200; ++id)
    ASSERT_EQ(db_->execute(insert, {Value(id), Value(std::string(2000, 'a'))}), Db_Status::Ok)
        << db_->last_error_text();
  ASSERT_EQ(db_->commit(), Db_Status::Ok) << db_->last_error_text();
  // Everything folded back into the database file, so that the unit rolled back below is the first
  // thing in the WAL and nothing reads the WAL while it is undone.
  ASSERT_EQ(db_->execute_direct("PRAGMA wal_checkpoint(TRUNCATE)"), Db_Status::Ok) << db_->last_error_text();
  // A cache of a few pages, so that a modest unit of work spills.
  ASSERT_EQ(db_->execute_direct("PRAGMA cache_size=10"), Db_Status::Ok);
  ASSERT_EQ(db_->start_transaction(), Db_Status::Ok) << db_->last_error_text();
  ASSERT_EQ(db_->execute("UPDATE " + table_ + " SET DATA = ?", {Value(std::string(2000, 'x'))}), Db_Status::Ok)
      << db_->last_error_text();
  ASSERT_EQ(db_->rollback(), Db_Status::Ok) << db_->last_error_text();

  const pid_t child = test_support::Spawn_Test_Case(
      "SqliteSecondWriter_Child.CommitsRowsOneByOne",
      {"ZYL_SECOND_WRITER=" + connection_string_, "ZYL_SECOND_WRITER_TABLE=" + table_});
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second writer failed";

  ASSERT_EQ(db_->start_transaction(), Db_Status::Ok) << db_->last_error_text();
  for (int id = 2001; id <= 2010; ++id)
    ASSERT_EQ(db_->execute(insert, {Value(id), Value(std::string(2000, 'a'))}), Db_Status::Ok)
        << db_->last_error_text();
  ASSERT_EQ(db_->commit(), Db_Status::Ok) << db_->last_error_text();

  // Read by a connection that shares the running WAL index, then by one that rebuilds it from the file.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "beside the writer" : "after reopening");
    Connection reader(connection_string_);
    ASSERT_EQ(reader.open(), Db_Status::Ok) << reader.last_error_text();
    EXPECT_EQ(count(reader, "WHO = 'B' AND DATA = '" + std::string(9000, 'b') + "'"), 50);
    EXPECT_EQ(count(reader, "WHO = 'A' AND DATA = '" + std::string(2000, 'a') + "'"), 210);
    EXPECT_EQ(count(reader), 260);
    Result_Set check;
    ASSERT_EQ(reader.query("PRAGMA integrity_check", {}, check), Db_Status::Ok) << reader.last_error_text();
    EXPECT_EQ(check.at(0, 0).as_text(), "ok");
    if (pass == 0) db_.reset();
  }
}

// The writer of the next test, run as a child process: one unit of work far larger than its page
// cache (so that pages it had already written to the WAL change again before the commit: SQLite then
// writes those pages again where they stand and rewrites the frame headers after them), at the
// lowest durability the program allows; its row count goes down a pipe once committed, and it waits
// to be killed.
TEST(SqliteLargeCommit_Child, CommitsOnceAndWaits) {
  const char* connection_string = std::getenv("ZYL_LARGE_COMMIT");
  const char* pipe_fd = std::getenv("ZYL_LARGE_COMMIT_FD");
  const char* table = std::getenv("ZYL_LARGE_COMMIT_TABLE");
  if (connection_string == nullptr || pipe_fd == nullptr || table == nullptr)
    GTEST_SKIP() << "runs only as the child of SqliteLargeCommitSurvivesAKillAtNormal";
  Connection db(connection_string);
  ASSERT_EQ(db.open(), Db_Status::Ok) << db.last_error_text();
  ASSERT_EQ(db.execute_direct("PRAGMA synchronous=NORMAL"), Db_Status::Ok);
  ASSERT_EQ(db.execute_direct("PRAGMA cache_size=20"), Db_Status::Ok);
  constexpr int kRows = 3000;
  ASSERT_EQ(db.start_transaction(), Db_Status::Ok) << db.last_error_text();
  for (int id = 1; id <= kRows; ++id)
    ASSERT_EQ(db.execute(std::string("INSERT INTO ") + table + " (ID, CODE, DATA) VALUES (?, ?, ?)",
                         {Value(id), Value(std::to_string(id * 7919 % 3001)), Value(std::string(300, 'c'))}),
              Db_Status::Ok)
        << db.last_error_text();
  // Every row changed again after most of them went to the WAL.
  ASSERT_EQ(db.execute(std::string("UPDATE ") + table + " SET DATA = 'd' || SUBSTR(DATA, 2)"), Db_Status::Ok)
      << db.last_error_text();
  ASSERT_EQ(db.commit(), Db_Status::Ok) << db.last_error_text();
  const int rows = kRows;
  ASSERT_EQ(write(std::atoi(pipe_fd), &rows, sizeof rows), static_cast<ssize_t>(sizeof rows));
  alarm(60);  // in case the parent is gone
  for (;;) pause();
}

// A process killed right after a large commit returned keeps that commit whole: under synchronous
// NORMAL a commit is not synced, but all of it has been handed to the system before COMMIT returns.
TEST_P(EngineTest, SqliteLargeCommitSurvivesAKillAtNormal) {
  if (maria()) GTEST_SKIP() << "SQLite's WAL only";
  create("ID INTEGER NOT NULL, CODE VARCHAR(10), DATA TEXT, PRIMARY KEY (ID)");
  ASSERT_EQ(db_->execute_direct("CREATE INDEX I_" + table_ + " ON " + table_ + " (CODE)"), Db_Status::Ok);
  // The killed writer is the only one on the file, as after a crash: the next open recovers the WAL
  // from what reached it.
  db_.reset();
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const pid_t child = test_support::Spawn_Test_Case(
      "SqliteLargeCommit_Child.CommitsOnceAndWaits",
      {"ZYL_LARGE_COMMIT=" + connection_string_, "ZYL_LARGE_COMMIT_FD=" + std::to_string(ends[1]),
       "ZYL_LARGE_COMMIT_TABLE=" + table_});
  ASSERT_GT(child, 0);
  close(ends[1]);
  int reported = 0;
  const bool told = read(ends[0], &reported, sizeof reported) == static_cast<ssize_t>(sizeof reported);
  close(ends[0]);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  ASSERT_TRUE(told) << "the child ended before it committed";

  db_ = std::make_unique<Connection>(connection_string_);
  ASSERT_EQ(db_->open(), Db_Status::Ok) << db_->last_error_text();
  EXPECT_EQ(count(*db_), reported);
  EXPECT_EQ(count(*db_, "DATA LIKE 'd%'"), reported);
  Result_Set check;
  ASSERT_EQ(db_->query("PRAGMA integrity_check", {}, check), Db_Status::Ok);
  EXPECT_EQ(check.at(0, 0).as_text(), "ok");
}

// The bytes the process has handed to write calls (wchar of /proc/self/io).
long long Written_Bytes() {
  std::FILE* io = std::fopen("/proc/self/io", "r");
  if (io == nullptr) return -1;
  char key[32];
  long long value = 0, wchar = -1;
  while (std::fscanf(io, "%31s %lld", key, &value) == 2)
    if (std::string(key) == "wchar:") wchar = value;
  std::fclose(io);
  return wchar;
}

// A savepoint inside a unit of work keeps the original of every page it changes until it ends (the
// bulk load sets one per voucher). Held in memory, some fifty pages of it write nothing: with SQLite's
// own limit of 64 KiB, all beyond went to a temporary file, for every savepoint.
TEST_P(EngineTest, SqliteSavepointJournalWritesNoFile) {
  if (maria()) GTEST_SKIP() << "SQLite's statement journal only";
  create("ID INTEGER NOT NULL, DATA VARCHAR(4000), PRIMARY KEY (ID)");
  const std::string insert = "INSERT INTO " + table_ + " (ID, DATA) VALUES (?, ?)";
  ASSERT_EQ(db_->start_transaction(), Db_Status::Ok) << db_->last_error_text();
  for (int id = 1; id <= 200; ++id)
    ASSERT_EQ(db_->execute(insert, {Value(id), Value(std::string(1000, 'a'))}), Db_Status::Ok)
        << db_->last_error_text();
  ASSERT_EQ(db_->commit(), Db_Status::Ok) << db_->last_error_text();

  ASSERT_EQ(db_->start_transaction(), Db_Status::Ok) << db_->last_error_text();
  const long long before = Written_Bytes();
  ASSERT_GE(before, 0);
  for (int round = 0; round < 5; ++round) {
    ASSERT_EQ(db_->execute_direct("SAVEPOINT S"), Db_Status::Ok) << db_->last_error_text();
    ASSERT_EQ(db_->execute("UPDATE " + table_ + " SET DATA = ?", {Value(std::string(1000, 'b' + round))}),
              Db_Status::Ok)
        << db_->last_error_text();
    ASSERT_EQ(db_->execute_direct("RELEASE SAVEPOINT S"), Db_Status::Ok) << db_->last_error_text();
  }
  const long long written = Written_Bytes() - before;
  ASSERT_EQ(db_->commit(), Db_Status::Ok) << db_->last_error_text();
  EXPECT_LT(written, 16 * 1024);
  EXPECT_EQ(count(*db_, "DATA = '" + std::string(1000, 'f') + "'"), 200);
}

INSTANTIATE_TEST_SUITE_P(Engines, EngineTest, testing::Values(Engine::SQLite, Engine::MariaDB), engine_name);

// A server that accepts the connection and then says nothing: the connect gives up after its timeout
// instead of waiting for ever.
TEST(ServerTimeouts, ASilentServerDoesNotHoldTheConnectForEver) {
  const char* env = std::getenv("ZYL_TEST_MARIADB");
  if (!env || !*env) GTEST_SKIP() << "needs the MariaDB driver (ZYL_TEST_MARIADB is not set)";
  Connection_Settings settings;
  std::string error;
  ASSERT_TRUE(settings.parse(env, error)) << error;
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(listener, 4), 0);
  socklen_t length = sizeof address;
  ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
  const int port = ntohs(address.sin_port);
  // The kernel completes the handshake; nobody ever answers.
  Connection silent("DRIVERID=MYSQL;DRIVER=" + quote_connection_value(settings.get("DRIVER")) +
                    ";SERVER=127.0.0.1;PORT=" + std::to_string(port) +
                    ";DATABASE=x;UID=x;PWD=x;CONN_TIMEOUT=2;READ_TIMEOUT=2;WRITE_TIMEOUT=2");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(silent.open(), Db_Status::Not_Connected);
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_LT(waited, std::chrono::seconds(12));
  close(listener);
}

}  // namespace
}  // namespace zyl::platform
