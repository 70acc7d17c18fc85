/*
 * Checks number text, value conversions, connection strings and SQL placeholders by pairing inputs
 * with expected results, then shared connections and the cursor of a result set. Two cases touch
 * state that belongs to the whole process: the number case puts the locale back at its end, and
 * the connection case releases the shared connections. The result set is filled by hand and walked
 * by one cursor, so each of its checks depends on the calls before it.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "platform/db/placeholders.h"
#include "platform/db/result_set.h"
#include "platform/db/value.h"

namespace zyl::platform::ZYL_TEST_FILE {
namespace {

TEST(NumberText, FifteenDigitsDotSeparatorNoTrailingZeros) {
  // A process with a comma locale must still write and read ".".
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // setlocale returns a pointer whose text a later call may overwrite, so the name is copied
  // before the locale changes.
  const std::string saved = old ? old : "C";
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  // Up to fifteen significant digits are written: 999999999999.99 has fourteen and stays plain,
  // while 1e20 needs twenty-one and takes the exponent form. Negative zero loses its sign.
  const struct {
    long double value;
    const char* text;
  } cases[] = {
      {12.5L, "12.5"},
      {-3.0L, "-3"},
      {0.1, "0.1"},  // a double widened keeps its short form
      {1234567.891L, "1234567.891"},
      {-0.0L, "0"},
      {1e20L, "1e+20"},
      {999999999999.99L, "999999999999.99"},
      {0.000001L, "0.000001"},
  };
  for (const auto& c : cases) EXPECT_EQ(number_text(c.value), c.text) << static_cast<double>(c.value);
  long double v = 0;
  EXPECT_TRUE(parse_number(" 12.5 ", v));
  EXPECT_EQ(v, 12.5L);
  // The failed parse also sets v, which held 12.5, back to 0.
  EXPECT_FALSE(parse_number("1,5", v));
  EXPECT_EQ(v, 0);
  EXPECT_FALSE(parse_number("abc", v));
  EXPECT_FALSE(parse_number("", v));
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(ValueConversions, NeverFailAndKeepKinds) {
  EXPECT_EQ(Value("42").as_integer(), 42);
  // The fraction is cut, not rounded.
  EXPECT_EQ(Value("12.9").as_integer(), 12);
  EXPECT_EQ(Value("x").as_real(), 0);
  EXPECT_EQ(Value(7).as_text(), "7");
  EXPECT_EQ(Value(2.25L).as_text(), "2.25");
  EXPECT_EQ(Value().as_text(), "");
  EXPECT_TRUE(Value().is_null());
  // Empty text and null both read as "", so is_null() and kind() are what tell them apart.
  EXPECT_FALSE(Value("").is_null());
  EXPECT_EQ(Value("").kind(), Value_Kind::Text);
  // Too large for 64 bits: the result is held at the largest integer.
  EXPECT_EQ(Value(1e30L).as_integer(), INT64_MAX);
  // The length 3 is needed, as a string made from the bare literal would stop at its zero byte.
  EXPECT_EQ(Value(Bytes{0x41, 0x00, 0x42}).as_text(), std::string("A\0B", 3));
}

TEST(ConnectionString, ParsesKeysAndBracedValues) {
  Connection_Settings s;
  std::string error;
  // Inside braces a semicolon is plain text and }} stands for one }, so {a;b}}c} reads as a;b}c.
  // Blanks around keys and values are dropped.
  ASSERT_TRUE(s.parse(" DriverID = mysql ;SERVER=h;PASSWORD={a;b}}c} ; user_name=u;", error)) << error;
  EXPECT_EQ(s.kind(), "MYSQL");
  EXPECT_EQ(s.get("password"), "a;b}c");
  EXPECT_EQ(s.get("USER_NAME"), "u");
  EXPECT_EQ(s.get_any({"UID", "USER_NAME"}), "u");
  EXPECT_FALSE(s.parse("DRIVERID=X;PASSWORD={open", error));
  EXPECT_FALSE(s.parse("DRIVERID=X;garbage", error));
  // The settings object is used again, so SQLITE here also shows that the DRIVERID=X of the
  // earlier calls is gone.
  ASSERT_TRUE(s.parse("", error));
  EXPECT_EQ(s.kind(), "SQLITE");
  ASSERT_TRUE(s.parse("DRIVERID=ora", error));
  EXPECT_EQ(s.kind(), "ORACLE");
}

TEST(ConnectionString, QuotedValuesReadBackUnchanged) {
  for (const std::string value : {"plain", "a;b", "{x}", "k=v", " lead", "}}", ""}) {
    Connection_Settings s;
    std::string error;
    ASSERT_TRUE(s.parse("PWD=" + quote_connection_value(value) + ";UID=u", error)) << value;
    EXPECT_EQ(s.get("PWD"), value);
    // Finding UID shows that the quoted value ended where it should.
    EXPECT_EQ(s.get("UID"), "u") << value;
  }
}

TEST(ConnectionString, ShareKeyIgnoresCaseButNotPasswordCase) {
  // The piece x has no equals sign and leaves the key unchanged.
  EXPECT_EQ(connection_share_key("x;DRIVERID=MSSQL;SERVER=h;USER_NAME=sa;PASSWORD=Secret"),
            connection_share_key("DriverId=mssql;Server=H;User_Name=SA;PASSWORD=Secret"));
  EXPECT_NE(connection_share_key("DRIVERID=MSSQL;USER_NAME=sa;PASSWORD=Secret"),
            connection_share_key("DRIVERID=MSSQL;USER_NAME=sa;PASSWORD=SECRET"));
}

TEST(SharedConnections, OneObjectPerStringWithItsTag) {
  auto a = Connection::shared("DRIVERID=SQLITE;DATABASE=:memory:");
  auto b = Connection::shared("driverid=sqlite;database=:MEMORY:");
  EXPECT_EQ(a.get(), b.get());
  a->set_tag(2);
  EXPECT_EQ(b->tag(), 2);
  EXPECT_NE(Connection::shared("DRIVERID=SQLITE;DATABASE=other.db").get(), a.get());
  Connection::release_shared();
  // a still refers to the first object, so a different pointer means the release made the next
  // request create a new one.
  EXPECT_NE(Connection::shared("DRIVERID=SQLITE;DATABASE=:memory:").get(), a.get());
  Connection::release_shared();
}

TEST(Placeholders, NamedAndPositionalMarksOutsideLiterals) {
  const struct {
    const char* sql;
    const char* text;
    // One entry for each mark replaced, in order, with "" for a bare question mark.
    std::vector<std::string> names;
  } cases[] = {
      {"SELECT * FROM T WHERE A = :A AND B=? AND C=:c_1",
       "SELECT * FROM T WHERE A = ? AND B=? AND C=?",
       {"A", "", "c_1"}},
      {"SELECT ':X', \"?\", `:y`, [a?] FROM T", "SELECT ':X', \"?\", `:y`, [a?] FROM T", {}},
      {"SELECT 'it''s :X' || :Y", "SELECT 'it''s :X' || ?", {"Y"}},
      {"SELECT a::int, b:c FROM T -- :Z ?\nWHERE d=:D /* :W ? */",
       "SELECT a::int, b:c FROM T -- :Z ?\nWHERE d=? /* :W ? */",
       {"D"}},
      {"SELECT '12:30'", "SELECT '12:30'", {}},
  };
  for (const auto& c : cases) {
    const auto p = make_positional(c.sql);
    EXPECT_EQ(p.text, c.text);
    EXPECT_EQ(p.names, c.names) << c.sql;
  }
}

TEST(ResultSetNavigation, MovesLikeADataset) {
  Result_Set rs;
  Column_Info id, name;
  id.name = "ID";
  id.kind = Column_Kind::Integer;
  name.name = "Name";
  name.kind = Column_Kind::Text;
  rs.reset({id, name});
  EXPECT_TRUE(rs.eof());
  EXPECT_TRUE(rs.bof());
  EXPECT_TRUE(rs.value(0).is_null());
  // Appending leaves the cursor on the first row, so bof stays true while eof clears.
  for (int i = 1; i <= 3; ++i) rs.append_row({Value(i), Value("n" + std::to_string(i))});
  EXPECT_FALSE(rs.eof());
  EXPECT_TRUE(rs.bof());
  EXPECT_EQ(rs.value("name").as_text(), "n1");
  EXPECT_EQ(rs.column_index("NAME"), 1);
  EXPECT_EQ(rs.column_index("missing"), -1);
  EXPECT_TRUE(rs.value("missing").is_null());
  rs.next();
  rs.next();
  EXPECT_EQ(rs.value(0).as_integer(), 3);
  EXPECT_FALSE(rs.eof());
  rs.next();  // past the last row: Eof, still on it
  EXPECT_TRUE(rs.eof());
  EXPECT_EQ(rs.value(0).as_integer(), 3);
  const auto mark = rs.bookmark();
  rs.first();
  rs.prior();
  EXPECT_TRUE(rs.bof());
  EXPECT_EQ(rs.value(0).as_integer(), 1);
  EXPECT_TRUE(rs.go_to(mark));
  EXPECT_EQ(rs.value(0).as_integer(), 3);
  EXPECT_FALSE(rs.go_to(3));
  EXPECT_FALSE(rs.bookmark_valid(3));
  // last() reports eof at once, whereas stepping onto row 3 with next() did not. prior() then
  // moves to row 2 and clears it.
  rs.last();
  EXPECT_TRUE(rs.eof());
  rs.prior();
  EXPECT_FALSE(rs.eof());
  EXPECT_EQ(rs.value(0).as_integer(), 2);
}

}  // namespace
}  // namespace zyl::platform
