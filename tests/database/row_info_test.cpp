// Row states, record locations, and the conversion of result cells to fields and fields to
// parameters, the last also through a real table on every engine.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "database/fields.h"
#include "database/row_info.h"
#include "db_fixture.h"
#include "foundation/globals.h"
#include "foundation/scramble.h"
#include "foundation/sys_params.h"
#include "platform/db/connection.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using platform::Column_Info;
using platform::Column_Kind;
using platform::Value;

// ---------------------------------------------------------------------------------------------
// Row states

TEST(RowInfo, NewAndInitialisedStates) {
  // A fresh state counts as active, changed and printed but not yet existing. Changed is the value
  // to watch, because init() further down leaves it at '0' and not at this '1'.
  O_Row_Info info;
  EXPECT_EQ(info.Active, '1');
  EXPECT_EQ(info.Changed, '1');
  EXPECT_EQ(info.Exist(), '0');
  EXPECT_EQ(info.Deleted, '0');
  EXPECT_EQ(info.Printed, '1');
  EXPECT_EQ(info.Color, CL_NONE);
  EXPECT_EQ(info.Row_Mode, T_Control_Mode::CONTROL_IS_UNKNOWN);
  EXPECT_EQ(info.Location().row_no, -1);

  // Members are moved off their defaults first, so the checks after init() can tell a value that
  // was reset from one that was never touched.
  info.Active = '0';
  info.Deleted = '1';
  info.Exist('1');
  info.Row_Key = "77";
  info.row_no = 4;
  info.Buffer = std::make_unique<O_Flds>();
  info.Location().row_no = 9;
  info.Location().Bookmark = 9;
  info.Location().Flds.put_text("CODE", "kept");

  // init() is not a return to the constructed state. Changed becomes '0', the key and the buffer
  // go, but row_no and the fields held by the location survive.
  info.init();
  EXPECT_EQ(info.Active, '1');
  EXPECT_EQ(info.Changed, '0');
  EXPECT_EQ(info.Exist(), '0');
  EXPECT_EQ(info.Deleted, '0');
  EXPECT_EQ(info.Row_Key, "");
  EXPECT_EQ(info.Buffer, nullptr);
  // The state and its location each keep a row number of their own: this one stays 4 while the
  // location's goes from 9 back to -1.
  EXPECT_EQ(info.row_no, 4);
  EXPECT_EQ(info.Location().row_no, -1);
  EXPECT_FALSE(info.Location().Bookmark.has_value());
  EXPECT_EQ(info.Location().Flds.get_text("CODE"), "kept");
}

// The key is dropped on the step from '1' to '0', not on every write of '0'. A key set while Exist
// is still '0' therefore survives a repeated '0', and setting '1' never touches it.
TEST(RowInfo, OnlyAChangeOfExistToZeroForgetsTheKey) {
  O_Row_Info info;
  info.Row_Key = "5";
  info.Exist('0');  // already "0": nothing happens
  EXPECT_EQ(info.Row_Key, "5");
  info.Exist('1');
  EXPECT_EQ(info.Row_Key, "5");
  info.Exist('1');
  EXPECT_EQ(info.Row_Key, "5");
  info.Exist('0');
  EXPECT_EQ(info.Row_Key, "");
  EXPECT_EQ(info.Exist(), '0');
}

// Assign carries over Active, Changed, Exist and Deleted. Row_Key and Printed stay the target's
// own, which is why the source gets different values for both.
TEST(RowInfo, AssignCopiesOnlyTheFourFlags) {
  O_Row_Info from;
  from.Active = '0';
  from.Changed = '0';
  from.Exist('1');
  from.Deleted = '1';
  from.Row_Key = "12";
  from.Printed = '0';
  O_Row_Info to;
  // Exist is '1' on both sides before the first Assign, so no step from '1' to '0' takes place and
  // the key "99" has to remain.
  to.Exist('1');
  to.Row_Key = "99";
  to.Assign(&from);
  EXPECT_EQ(to.Active, '0');
  EXPECT_EQ(to.Changed, '0');
  EXPECT_EQ(to.Exist(), '1');
  EXPECT_EQ(to.Deleted, '1');
  EXPECT_EQ(to.Row_Key, "99");
  EXPECT_EQ(to.Printed, '1');

  from.Exist('0');
  to.Assign(&from);  // through the writer: the key goes
  EXPECT_EQ(to.Row_Key, "");
  // A null source must be accepted and simply return; the test passes by getting past this call.
  to.Assign(nullptr);
}

// A list owns its entries and frees them when it is destroyed, but Delete only unlinks an entry.
// That is what lets a deleted row move to a second list without being copied or freed twice.
TEST(RowsInfo, DeletedEntriesMoveToAnotherListAndListsFreeWhatTheyHold) {
  auto rows = std::make_unique<O_Rows_Info>();
  O_Rows_Info deleted;
  for (int i = 0; i < 3; ++i) rows->Add_New()->row_no = i;
  // The pointer is fetched before Delete because the list no longer reaches the entry afterwards.
  // Until deleted.add() takes it, nobody else would free it.
  O_Row_Info* second = rows->Get_Row_Info(1);
  rows->Delete(1);
  deleted.add(second);
  rows.reset();  // frees the two left
  // The entry is read after its first list is gone, so the number 1 shows that the row outlived
  // that list. An index past the end gives null instead of failing.
  EXPECT_EQ(deleted.Get_Row_Info(0)->row_no, 1);
  EXPECT_EQ(deleted.Get_Row_Info(5), nullptr);

  O_Rows_Info copy;
  // New states start with Changed at '1', so the '0' found in the copy can only have come from the
  // source entry.
  deleted.Get_Row_Info(0)->Changed = '0';
  copy.Assign(deleted);
  ASSERT_EQ(copy.count(), 1);
  // Assign builds new entries instead of sharing pointers. With shared ones, both lists would free
  // the same object.
  EXPECT_NE(copy.Get_Row_Info(0), deleted.Get_Row_Info(0));
  EXPECT_EQ(copy.Get_Row_Info(0)->Changed, '0');

  // Set_Row_Info puts a state in place; the one it replaces is the caller's.
  std::unique_ptr<O_Row_Info> replaced(copy.Get_Row_Info(0));
  copy.Set_Row_Info(0, new O_Row_Info());
  EXPECT_NE(copy.Get_Row_Info(0), replaced.get());
  // Writing past the end grows the list: index 2 on a list of one entry gives a count of 3, and
  // the skipped index 1 holds null. Code walking such a list has to expect null entries.
  copy.Set_Row_Info(2, new O_Row_Info());
  EXPECT_EQ(copy.count(), 3);
  EXPECT_EQ(copy.Get_Row_Info(1), nullptr);
}

// A location's init() resets the position, meaning the row number and the bookmark, and leaves the
// field record alone.
TEST(RecLocations, InitKeepsTheRecordAndDeleteFreeFreesOne) {
  O_Rec_Location location;
  location.row_no = 3;
  location.Bookmark = 3;
  location.Flds.put_num("N", 1);
  location.init();
  EXPECT_EQ(location.row_no, -1);
  EXPECT_FALSE(location.Bookmark.has_value());
  EXPECT_EQ(location.Flds.get_num("N"), 1);

  o_rec_location_list list;
  list.add(new O_Rec_Location());
  auto* kept = new O_Rec_Location();
  list.add(kept);
  // Delete_free both removes and frees the entry, so the second one moves down to index 0. The
  // call with index 7 is out of range and must do nothing.
  list.Delete_free(0);
  list.Delete_free(7);
  EXPECT_EQ(list.get_item(0), kept);
  EXPECT_EQ(list.get_item(1), nullptr);
  list.clear();  // the list does not free: its owner does
  delete kept;
}

// ---------------------------------------------------------------------------------------------
// Field conversion without an engine

TEST(FieldConversion, ColumnKindsMapToFieldTypes) {
  // Two mappings are easy to get wrong: a combined date and time becomes a number field, not a
  // date, and columns of unknown or null kind fall back to text.
  const std::vector<std::pair<Column_Kind, T_Data_Type>> cases = {
      {Column_Kind::Unknown, T_Data_Type::IS_TEXT},     {Column_Kind::Null, T_Data_Type::IS_TEXT},
      {Column_Kind::Text, T_Data_Type::IS_TEXT},        {Column_Kind::Memo, T_Data_Type::IS_MEMO},
      {Column_Kind::Integer, T_Data_Type::IS_NUMBER},   {Column_Kind::Float, T_Data_Type::IS_NUMBER},
      {Column_Kind::Date_Time, T_Data_Type::IS_NUMBER}, {Column_Kind::Boolean, T_Data_Type::IS_LOGIC},
      {Column_Kind::Date, T_Data_Type::IS_DATE},        {Column_Kind::Time, T_Data_Type::IS_TIME},
      {Column_Kind::Blob, T_Data_Type::IS_IMAGE}};
  for (auto [kind, type] : cases) EXPECT_EQ(Field_Type2Data_Type(kind), type) << static_cast<int>(kind);
}

// Describes a result column by hand, so that conversions can be tested without opening a database.
Column_Info Column(const char* name, Column_Kind kind, int size = 0, bool required = false) {
  Column_Info info;
  info.name = name;
  info.kind = kind;
  info.size = size;
  info.required = required;
  return info;
}

TEST(FieldConversion, CellsBecomeFields) {
  auto text = Field2Fld(Column("NAME", Column_Kind::Text, 50, true), Value("A\tB\x01"));
  EXPECT_EQ(text->Name(), "NAME");
  EXPECT_EQ(text->Size, 50);
  EXPECT_EQ(text->Required, '1');
  EXPECT_EQ(text->AsText(), "A\tB\x01");  // as stored: nothing taken out

  auto memo = Field2Fld(Column("NOTE", Column_Kind::Memo), Value("one\r\ntwo"));
  EXPECT_EQ(memo->Data_Type(), T_Data_Type::IS_MEMO);
  EXPECT_EQ(memo->Value().Text(), "one\r\ntwo");  // no line break added after the last line
  EXPECT_EQ(Field2Fld(Column("NOTE", Column_Kind::Memo), Value(""))->Value().Text(), "");

  EXPECT_EQ(Field2Fld(Column("N", Column_Kind::Float), Value(12.25L))->AsNum(), 12.25L);
  // A null cell in a numeric column reads as 0, so the field alone no longer tells null from zero.
  EXPECT_EQ(Field2Fld(Column("N", Column_Kind::Integer), Value())->AsNum(), 0);
  EXPECT_EQ(Field2Fld(Column("B", Column_Kind::Boolean), Value(1))->AsLogic(), '1');
  EXPECT_EQ(Field2Fld(Column("B", Column_Kind::Boolean), Value(0))->AsLogic(), '0');

  auto date = Field2Fld(Column("D", Column_Kind::Date), Value("2024-02-29"));
  EXPECT_EQ(date->Data_Type(), T_Data_Type::IS_DATE);
  EXPECT_EQ(date->AsDate(), "2024-02-29");
  // The stamp is held as a number, yet AsDate() still recovers the day from it and drops the
  // 13:45.
  auto stamp = Field2Fld(Column("TS", Column_Kind::Date_Time), Value("2024-02-29 13:45:00"));
  EXPECT_EQ(stamp->Data_Type(), T_Data_Type::IS_NUMBER);
  EXPECT_EQ(stamp->AsDate(), "2024-02-29");

  auto picture = Field2Fld(Column("PIC", Column_Kind::Blob), Value(platform::Bytes{0, 1, 2, 255}));
  EXPECT_EQ(picture->Data_Type(), T_Data_Type::IS_IMAGE);
  // The length 4 is given explicitly because the first byte is NUL; built from the bare literal,
  // the expected string would be empty.
  EXPECT_EQ(picture->Value().Asstream()->Bytes(), std::string("\0\1\2\xff", 4));

  // Conversion from a result set reads the current row. Before first() there is none and the
  // answer is null, as it is for column 1 of this one-column set.
  platform::Result_Set result;
  result.reset({Column("A", Column_Kind::Text)});
  EXPECT_EQ(Field2Fld(result, 0), nullptr);  // no current row
  result.append_row({Value("x")});
  result.first();
  EXPECT_EQ(Field2Fld(result, 0)->AsText(), "x");
  EXPECT_EQ(Field2Fld(result, 1), nullptr);
}

TEST(FieldConversion, CodedDataTextsComeBackThroughTheScrambler) {
  o_main_sys_params& params = Main_Sys_Params();
  // The flag is global to the process, so its old value is kept and put back right after the
  // conversion, before the checks; later tests then see it unchanged.
  const T_Logic saved = params.Coded_Data();
  params.Coded_Data('1');
  auto field = Field2Fld(Column("NAME", Column_Kind::Text), Value("secret"));
  params.Coded_Data(saved);
  EXPECT_EQ(field->AsText(), scramble_connection_text("secret"));
  EXPECT_NE(field->AsText(), "secret");
}

TEST(FieldConversion, FieldsBecomeParameters) {
  // The empty text binds as the empty text: no NUL character, no null.
  const Value empty = Fld2Param(*O_Fld::Create_Text("T", ""));
  // Stops here if the kind is wrong, since the text checks below only make sense for a text value.
  ASSERT_EQ(empty.kind(), platform::Value_Kind::Text);
  EXPECT_EQ(empty.as_text(), "");
  EXPECT_EQ(empty.as_text().size(), 0u);

  // A whole number binds as the integer 3, while -2.5 keeps its fraction. Logic and date fields
  // bind as text, not as a number or a date type.
  EXPECT_EQ(Fld2Param(*O_Fld::Create_Num("N", 3)), Value(3));
  EXPECT_EQ(Fld2Param(*O_Fld::Create_Num("N", -2.5L)), Value(-2.5L));
  EXPECT_EQ(Fld2Param(*O_Fld::Create_Logic("L", '1')), Value("1"));
  EXPECT_EQ(Fld2Param(*O_Fld::Create_Date("D", "2024-01-31")), Value("2024-01-31"));

  auto memo = O_Fld::Create("M", T_Data_Type::IS_MEMO);
  // The closing line break is part of the memo and has to reach the parameter.
  memo->Value().Text("a\r\nb\r\n");
  EXPECT_EQ(Fld2Param(*memo), Value("a\r\nb\r\n"));

  auto picture = O_Fld::Create("P", T_Data_Type::IS_IMAGE);
  picture->Value().Asstream()->Set_Bytes(std::string("\x89PNG", 4));
  EXPECT_EQ(Fld2Param(*picture), Value(platform::Bytes{0x89, 'P', 'N', 'G'}));

  Value untouched("keep");
  // This form writes into an existing value. A null field leaves that value as it was instead of
  // clearing it.
  Fld2Param(nullptr, untouched);
  EXPECT_EQ(untouched, Value("keep"));

  T_Strings lines{"old"};
  // The target list is replaced, not appended to: "old" disappears and the text splits at the line
  // break into two lines.
  Field_Memo_Text(Value("x\r\ny"), lines);
  EXPECT_EQ(lines, (T_Strings{"x", "y"}));
}

// ---------------------------------------------------------------------------------------------
// Round trips through a table on each engine

class FieldRoundTrip : public test_db::Db_Test {
 protected:
  // A connection of our own to the location's database.
  std::unique_ptr<platform::Connection> Open() {
    // MariaDB uses the location's own server database, SQLite a separate file in the location's
    // folder. Values such as paths and passwords are quoted because semicolons separate the parts
    // of the text.
    std::string text;
    if (maria()) {
      test_db::Maria_Server server;
      test_db::Read_Maria_Env(server);
      text = "DRIVERID=MYSQL;DRIVER=" + platform::quote_connection_value(server.driver) +
             ";SERVER=" + server.server + ";PORT=" + server.port +
             ";DATABASE=" + location().server_database() +
             ";USER_NAME=" + platform::quote_connection_value(server.user) +
             ";PASSWORD=" + platform::quote_connection_value(server.password);
    } else {
      text = "DRIVERID=SQLITE;DATABASE=" + platform::quote_connection_value(location().folder() + "ROUND.DB");
    }
    auto db = std::make_unique<platform::Connection>(text);
    // EXPECT is used because ASSERT returns without a value and so cannot stand in a function that
    // returns one. A failed open is reported here, and the connection is handed back all the same.
    EXPECT_EQ(db->open(), platform::Db_Status::Ok) << db->last_error_text();
    return db;
  }
};

TEST_P(FieldRoundTrip, ValuesGoInAsParametersAndComeBackAsFields) {
  auto db = Open();
  const std::string blob = maria() ? "LONGBLOB" : "BLOB";
  ASSERT_EQ(
      db->execute_direct("CREATE TABLE RT (ID INTEGER, TXT VARCHAR(60), NOTE TEXT, AMOUNT DECIMAL(18,4), "
                         "DAY DATE, PIC " +
                         blob + ")"),
      platform::Db_Status::Ok)
      << db->last_error_text();

  struct Case {
    int id;
    std::string text;
  };
  // The second text holds quotes, a percent sign, a comment mark and a DROP; it must come back
  // unchanged because it travels as a parameter and never as part of the statement. The third
  // needs more than ASCII to survive.
  const std::vector<Case> cases = {{1, ""}, {2, "it's \"quoted\" 100% -- done; DROP TABLE RT"}, {3, "عربي"}};
  for (const Case& c : cases) {
    O_Flds record;
    record.put_text("TXT", c.text);
    record.Add_Memo_text_Fld("NOTE", "line one\r\nline two");
    record.put_num("AMOUNT", -1234.5L);
    record.put_date("DAY", "2024-02-29");
    O_Fld* picture = record.Add_empty_Fld("PIC", T_Data_Type::IS_IMAGE);
    picture->Value().Asstream()->Set_Bytes(std::string("\0\1\xfe", 3));
    std::vector<Value> params = {Value(c.id)};
    // The order of these names must match the columns after ID in the INSERT, since parameters
    // bind by position. Each name was added to the record above, so the lookup finds a field to
    // dereference.
    for (const char* name : {"TXT", "NOTE", "AMOUNT", "DAY", "PIC"})
      params.push_back(Fld2Param(*record.Fld_Is_Exist(name)));
    ASSERT_EQ(
        db->execute("INSERT INTO RT (ID, TXT, NOTE, AMOUNT, DAY, PIC) VALUES (?, ?, ?, ?, ?, ?)", params),
        platform::Db_Status::Ok)
        << db->last_error_text();
  }

  // The empty text is stored as the empty text: found by = '', zero length, not null.
  platform::Result_Set check;
  ASSERT_EQ(db->query("SELECT COUNT(*) FROM RT WHERE TXT = ? AND TXT IS NOT NULL AND LENGTH(TXT) = 0",
                      {Fld2Param(*O_Fld::Create_Text("TXT", ""))}, check),
            platform::Db_Status::Ok)
      << db->last_error_text();
  // Of the three rows, the one with ID 1 has the empty text, so the count is 1. A null stored in
  // its place would give 0.
  EXPECT_EQ(check.at(0, 0).as_integer(), 1);

  platform::Result_Set rows;
  // Sorting by ID puts the rows in the order of the cases, which lets the loop below step through
  // both side by side.
  ASSERT_EQ(db->query("SELECT TXT, NOTE, AMOUNT, DAY, PIC FROM RT ORDER BY ID", {}, rows),
            platform::Db_Status::Ok)
      << db->last_error_text();
  // A different row count ends the test here, before cells are compared with the wrong case.
  ASSERT_EQ(rows.row_count(), cases.size());
  rows.first();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    auto text = Field2Fld(rows, 0);
    EXPECT_EQ(text->Data_Type(), T_Data_Type::IS_TEXT);
    EXPECT_EQ(text->AsText(), c.text);
    auto note = Field2Fld(rows, 1);
    EXPECT_EQ(note->Data_Type(), T_Data_Type::IS_MEMO);
    EXPECT_EQ(note->Value().Text(), "line one\r\nline two");
    auto amount = Field2Fld(rows, 2);
    EXPECT_EQ(amount->Data_Type(), T_Data_Type::IS_NUMBER);
    EXPECT_EQ(amount->AsNum(), -1234.5L);
    EXPECT_EQ(Field2Fld(rows, 3)->AsDate(), "2024-02-29");
    auto picture = Field2Fld(rows, 4);
    EXPECT_EQ(picture->Data_Type(), T_Data_Type::IS_IMAGE);
    EXPECT_EQ(picture->Value().Asstream()->Bytes(), std::string("\0\1\xfe", 3));
    rows.next();
  }

  // A whole number sent to a text column is stored as "3", not "3.0".
  ASSERT_EQ(db->execute("INSERT INTO RT (ID, TXT) VALUES (?, ?)",
                        {Value(9), Fld2Param(*O_Fld::Create_Num("N", 3))}),
            platform::Db_Status::Ok);
  platform::Result_Set nine;
  // Row 9 is added after the loop above, so it does not disturb the row count compared there.
  ASSERT_EQ(db->query("SELECT TXT FROM RT WHERE ID = ?", {Value(9)}, nine), platform::Db_Status::Ok);
  EXPECT_EQ(nine.at(0, 0).as_text(), "3");
  db->execute_direct("DROP TABLE RT");
}

// Runs the round trip once for each engine that All_Engines() yields.
INSTANTIATE_TEST_SUITE_P(Engines, FieldRoundTrip, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
