// The parameter table: parameter records in memory, reading with machine over user over all users,
// writing short and long values, the password's age and the history of previous passwords (kept as
// salted hashes); on SQLite always and on MariaDB when the test server runs.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "database/data_table.h"
#include "database/param_table.h"
#include "foundation/secret_store.h"
#include "database/query.h"
#include "database/records.h"
#include "database/schema.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "database/system_tables.h"
#include "db_fixture.h"
#include "foundation/basic_session.h"
#include "foundation/dates.h"
#include "foundation/machine.h"
#include "foundation/scramble.h"
#include "foundation/sys_params.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using test_db::Db_Test;

// ---------------------------------------------------------------------------------------------
// Records in memory

class Param_Data_List_Test : public ::testing::Test {
 protected:
  // The kind of a record follows from its user: HOST1 matches the machine name and gives a machine
  // record, NO gives one for all users, and U1 gives a user record.
  void SetUp() override {
    list.session_id = Current_Session_Id();
    list.local_machine_name = "HOST1";
    list.user_no("U1");
    list.comp_id("001");
  }
  O_Param_Data_List list;
};

TEST_F(Param_Data_List_Test, SetParamNeverBlanksAFilledValueNorTouchesTheMachineRecord) {
  // Ids are kept in upper case, so "color" and "COLOR" name the same record.
  O_Param_Data* record = list.Set_Param("001", "U1", "color", "X");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->Param_Id(), "COLOR");
  EXPECT_EQ(record->param_type, t_param_type::ptuser);
  // The mark is cleared by hand so that the next call has to set it again. That call passes only
  // blanks, so it must return the same record with X still in it.
  record->Param_Found = '0';
  EXPECT_EQ(list.Set_Param("001", "U1", "COLOR", "  "), record);
  EXPECT_EQ(record->Param_Val, "X");
  EXPECT_EQ(record->Param_Found, '1');
  EXPECT_EQ(list.Set_Param("001", "U1", "COLOR", "Y")->Param_Val, "Y");

  O_Param_Data_List machine_list;
  machine_list.local_machine_name = "HOST1";
  O_Param_Data* machine = machine_list.Set_Param("001", "HOST1", "WIDTH", "");
  EXPECT_EQ(machine->param_type, t_param_type::ptmachine);
  // The value is written straight into the record, because Set_Param leaves a machine record that
  // already exists alone: the later "20" is ignored and 10 stays.
  machine->Param_Val = "10";
  EXPECT_EQ(machine_list.Set_Param("001", "HOST1", "WIDTH", "20")->Param_Val, "10");
  EXPECT_EQ(machine_list.Set_Param("001", "NO", "OTHER", "1")->param_type, t_param_type::ptno_user);
}

TEST_F(Param_Data_List_Test, GetParamDataFallsBackToTheRowsOfCompany000) {
  // The list belongs to company 001, which has no LOGO of its own. The row of company 000 is
  // taken, and the row of 002 is not, although its user matches.
  list.Set_Param("000", "", "LOGO", "from 000");
  list.Set_Param("002", "U1", "LOGO", "other company");
  O_Param_Data* found = list.Get_Param_Data("logo");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->Param_Val, "from 000");

  // A missing parameter answers '0' and leaves the caller's variable alone, so a caller can put
  // its default there beforehand.
  T_Logic got = '0';
  std::string text = "kept";
  EXPECT_EQ(list.Assign_Param_AsText("MISSING", text), '0');
  EXPECT_EQ(text, "kept");
  list.Add_Param("001", "U1", "DAYS", "12");
  long long days = 0;
  EXPECT_EQ(list.Assign_Param_AsInt("DAYS", days), '1');
  EXPECT_EQ(days, 12);
  EXPECT_EQ(list.Param_AsNum("DAYS", got), 12);
  EXPECT_EQ(got, '1');
}

TEST_F(Param_Data_List_Test, RemoveDuplicationKeepsTheMachineRecordWithAValueAndOtherCompanies) {
  // Builds the records directly instead of through Set_Param, which would update an existing
  // record where this test needs several for the same id.
  const auto add = [&](const char* comp, const char* user, const char* value) {
    auto* record = new O_Param_Data();
    record->Comp_No = comp;
    record->User_No = user;
    record->Param_Id("P");
    record->Param_Val = value;
    list.add(record);
  };
  add("001", "NO", "general");
  add("001", "U1", "user");
  add("001", "HOST1", "");
  // Of the two machine records the one for 001 is empty, so the filled one wins, although it is
  // stored under company NO.
  add("NO", "HOST1", "machine");
  add("002", "U1", "other company");
  list.Add_Param_Id("P");
  EXPECT_EQ(list.Get_Param_by_user("P")->Param_Val, "machine");

  // The four records of companies 001 and NO shrink to the machine record with a value. The record
  // of company 002 is no duplicate of them, so two remain.
  list.remove_dupliaction();
  ASSERT_EQ(list.count(), 2);
  EXPECT_EQ(list.get(0)->Param_Val, "machine");
  EXPECT_EQ(list.get(1)->Comp_No, "002");

  // The list of ids is separate from the records: Q appears in it without having any record.
  list.Add_Param_Id("q");
  T_Strings ids;
  list.get_params_as_stringlist(ids);
  EXPECT_EQ(ids, (T_Strings{"P", "Q"}));
  // Deleting by id takes the records of every company, so the one of 002 goes too.
  EXPECT_EQ(list.delete_param("P"), 0);
  EXPECT_EQ(list.count(), 0);
}

// ---------------------------------------------------------------------------------------------
// The table

class Param_Table_Test : public Db_Test {
 protected:
  // The limits are shared by the whole process. The smallest ones keep the many hashes of these
  // tests quick, and the suite puts the defaults back at its end for whatever runs after it.
  static void SetUpTestSuite() { Set_Password_Hash_Limits(Min_Password_Hash_Limits()); }
  static void TearDownTestSuite() { Set_Password_Hash_Limits(Default_Password_Hash_Limits()); }

  void SetUp() override {
    Db_Test::SetUp();
    if (IsSkipped()) return;
    create_system_tables();
    test_db::Forget_Table_Answers();
    ASSERT_EQ(Prepare_Data_Location(session_id()), 0);
    // Every test starts as user U1 of company 001, and the rows written by Put are chosen relative
    // to these two.
    set_session_user_id(session_id(), "U1");
    set_session_comp_id(session_id(), "001");
  }
  // The fixed date and the parameter list are process-wide and would leak into later tests. This
  // also runs when SetUp skipped the test.
  void TearDown() override {
    Set_Today_Source({});
    Free_Param_Data_List();
    Db_Test::TearDown();
  }

  void Put(const std::string& comp, const std::string& user, const std::string& id,
           const std::string& value) {
    ASSERT_EQ(Save_Param_Value(session_id(), "GL", comp, user, id, value), 0) << id << " " << user;
  }

  // The stored PARAM_VAL of every row of the user whose id begins with the prefix.
  std::vector<std::string> Stored_Values(const std::string& user, const std::string& prefix) {
    // The prefix gets its % before it is turned into a literal, so the pattern is quoted as one
    // value. Sorting by PARAM_ID gives numbered entries, such as the password history, in a fixed
    // order.
    O_Query query;
    std::vector<std::string> values;
    const T_Result result =
        Open_Sql(session_id(),
                 {"Select PARAM_VAL from &S_PARAM_TBL where USER_NO = " + Sql_Literal(user) +
                  " and PARAM_ID like " + Sql_Literal(prefix + "%") + " order by PARAM_ID"},
                 nullptr, query);
    EXPECT_EQ(result, 0);
    for (query.First(); !query.Eof(); query.Next()) values.push_back(query.AsText_trim("PARAM_VAL"));
    return values;
  }

  // The lambda holds the date by value, since it is called long after this function has returned.
  static void Fix_Today(int year, unsigned month, unsigned day) {
    const auto today =
        std::chrono::sys_days(std::chrono::year(year) / std::chrono::month(month) / std::chrono::day(day));
    Set_Today_Source([today] { return today; });
  }
};

TEST_P(Param_Table_Test, LoadParamListPrefersMachineOverUserOverAllUsers) {
  // Loading looks for rows of the computer it runs on, so the test has to store its machine rows
  // under the real name.
  const std::string machine = Get_Computer_Name();
  struct Case {
    const char* id;
    const char* machine_value;  // nullptr: no row
    const char* user_value;
    const char* general_value;
    const char* expected;  // nullptr: the list's own value stays
  };
  // "0" and "0000-00-00" count as empty. For P_ZERO the machine's 0 is passed over and the user's
  // 5 is taken. For P_ZEROS both rows are empty and no general row follows, so the last one read
  // stays instead of the default.
  const Case cases[] = {
      {"P_ALL", "M", "U", "G", "M"},
      {"P_ZERO", "0", "5", "G", "5"},  // an empty value lets the user's through
      {"P_USER", nullptr, "U", "G", "U"},
      {"P_GENERAL", nullptr, nullptr, "G", "G"},
      {"P_ZEROS", "0", "0000-00-00", nullptr, "0000-00-00"},  // nothing better: the last one taken
      {"P_NONE", nullptr, nullptr, nullptr, nullptr},
  };
  o_param_list list;
  for (const Case& c : cases) {
    // Machine and general rows are stored for company 001 and user rows for company NO, so both
    // kinds of company must be accepted. The default given to add_param shows later whether any
    // row was found.
    if (c.machine_value) Put("001", machine, c.id, c.machine_value);
    if (c.user_value) Put("NO", "U1", c.id, c.user_value);
    if (c.general_value) Put("001", "NO", c.id, c.general_value);
    list.add_param(c.id, "default");
  }
  // Within one part the company's own row goes before the row of every company.
  Put("NO", "NO", "P_COMPANY", "all companies");
  Put("001", "NO", "P_COMPANY", "this company");
  list.add_param("P_COMPANY", "default");
  // These two rows share their ids with expected results but belong to another user or company. If
  // either were read, P_USER or P_GENERAL would change.
  Put("001", "U2", "P_USER", "another user");
  Put("002", "U1", "P_GENERAL", "another company");

  ASSERT_EQ(Load_Param_List(session_id(), list), 0);
  for (const Case& c : cases)
    EXPECT_EQ(list.get_param_text(c.id), c.expected ? c.expected : "default") << c.id;
  EXPECT_EQ(list.get_param_text("P_COMPANY"), "this company");
}

TEST_P(Param_Table_Test, SecretSystemParametersAreStoredAndLoadedButStayOutOfTheListText) {
  Put("NO", "NO", "S_SMTP_USER_PASSWORD", "p\"ass'word");
  Put("NO", "NO", "S_WHATS_TOKEN", "tok-123");
  Put("NO", "NO", "S_PASSWORD_DAYS", "30");
  // No ids are added here: this list brings its own system parameter ids, unlike the plain
  // o_param_list of the previous test.
  o_main_sys_params params;
  ASSERT_EQ(Load_Param_List(session_id(), params), 0);
  // Stored sealed whoever wrote them, and opened where they are used.
  EXPECT_TRUE(Is_Sealed(params.smtp_password())) << params.smtp_password();
  // The quotes in the password must survive both the sealing and the SQL that stores it.
  EXPECT_EQ(Open_Secret(session_id(), params.smtp_password()), "p\"ass'word");
  EXPECT_EQ(Open_Secret(session_id(), params.whats_token()), "tok-123");
  EXPECT_EQ(params.get_param_int("S_PASSWORD_DAYS"), 30);
  EXPECT_EQ(params.param2text().find("tok-123"), std::string::npos);
  EXPECT_EQ(params.param2text().find("ass'word"), std::string::npos);
}

TEST_P(Param_Table_Test, WritesReplaceTheRowAndLongValuesLiveInTheirOwnColumn) {
  Put("001", "NO", "CAPTION", "first");
  // The second write has the same company, user and id, so it must replace the first row; a second
  // row would make Stored_Values return two entries.
  Put("001", "NO", "CAPTION", "second");
  EXPECT_EQ(Stored_Values("NO", "CAPTION"), std::vector<std::string>{"second"});

  // The value is 2003 characters long with its quotes and ampersand. PARAM_VAL then holds only the
  // text S_PARAM, and Get_Param_Value has to fetch the value from the long column.
  const std::string long_text(2000, 'x');
  O_Param_Data_List list;
  list.session_id = session_id();
  list.Add_Param_kind("001", "U1", "LAYOUT", long_text + "\"'&", t_data_kind::dkparam);
  ASSERT_EQ(Save_Param_List("GL", list), 0);
  EXPECT_EQ(Stored_Values("U1", "LAYOUT"), std::vector<std::string>{"S_PARAM"});
  EXPECT_EQ(Get_Param_Value(session_id(), "U1", "layout"), long_text + "\"'&");

  O_Param_Data_List loaded;
  loaded.session_id = session_id();
  loaded.Add_Param_Id("LAYOUT");
  loaded.Add_Param_Id("CAPTION");
  ASSERT_EQ(Load_Param_Data_List(session_id(), "U1", loaded), 0);
  ASSERT_NE(loaded.Get_Param_by_id("LAYOUT"), nullptr);
  EXPECT_EQ(loaded.Get_Param_by_id("LAYOUT")->Param_Val, long_text + "\"'&");
  EXPECT_EQ(loaded.Get_Param_by_id("CAPTION"), nullptr);  // a user-level read leaves the general rows out

  // A plain value too long for PARAM_VAL is kept whole in the long column.
  const std::string long_plain(300, 'y');
  // This value goes through the plain save without any kind being given, so its length of 300
  // alone must send it to the long column.
  Put("001", "U1", "NOTE", long_plain);
  EXPECT_EQ(Stored_Values("U1", "NOTE"), std::vector<std::string>{"S_PARAM"});
  EXPECT_EQ(Get_Param_Value(session_id(), "U1", "NOTE"), long_plain);
}

TEST_P(Param_Table_Test, SessionLevelReadsRowsWithoutUserBeforeTheGeneralOnes) {
  Put("001", "NO", "MAIL_POLL", "5");
  // Only the row for all users exists so far, so it answers.
  EXPECT_EQ(Get_Session_Param_Text(session_id(), "MAIL_POLL"), "5");
  // The row with an empty user is written later and must win over the NO row, which still holds 5.
  Put("NO", "", "MAIL_POLL", "7");
  EXPECT_EQ(Get_Session_Param_Value(session_id(), "MAIL_POLL"), "7");
  // The read also leaves its result in the parameter list of the session, where the new value has
  // replaced the 5.
  EXPECT_EQ(Get_Basic_Session(session_id())->f_session_param.get_param_text("MAIL_POLL"), "7");
  EXPECT_EQ(Get_Param_AsInt(session_id(), "MAIL_POLL"), 7);
  // Only the first character decides a logic value, so "1x" counts as true, while a missing
  // parameter counts as false.
  Put("NO", "", "FLAG", "1x");
  EXPECT_EQ(Get_Param_Logic(session_id(), "", "FLAG"), '1');
  EXPECT_TRUE(Get_Param_Boolean(session_id(), "FLAG"));
  EXPECT_FALSE(Get_Param_Boolean(session_id(), "MISSING"));
  EXPECT_EQ(Get_Param_Value(session_id(), "U1", "MISSING"), "");

  O_Data_Table table;
  EXPECT_EQ(Query_Param_Rows(session_id(), "H", "U1", "", true, true, true, {}, table), -1);
}

TEST_P(Param_Table_Test, IdsAndUsersNeverActAsSql) {
  Put("001", "U1", "P", "mine");
  // Pasted into a statement between double quotes, this name would end the text early and add a
  // condition that is true for every row. Bound as a value, it is just an odd user name that owns
  // one row.
  const std::string hostile_user = "x\" OR \"1\"=\"1";
  Put("001", hostile_user, "P", "hostile's own");
  EXPECT_EQ(Get_Param_Value(session_id(), "U2\" OR \"\"=\"", "P"), "");
  EXPECT_EQ(Get_Param_Value(session_id(), hostile_user, "P"), "hostile's own");
  EXPECT_EQ(Get_Param_Value(session_id(), "U1", "P\") OR (\"1\"=\"1"), "");
  // The call succeeds, because deleting nothing is no error, but it must not reach any row of U1.
  ASSERT_EQ(Delete_Old_Passwords(session_id(), "U1\" OR \"1\"=\"1"), 0);
  EXPECT_EQ(Get_Param_Value(session_id(), "U1", "P"), "mine");
}

TEST_P(Param_Table_Test, PasswordExpiresTheDayAfterItsLifetime) {
  Fix_Today(2024, 3, 31);
  std::string date;
  // No lifetime: never expires, nothing is recorded.
  EXPECT_EQ(Check_Password_Expiry(session_id(), "U1", '1', date), 0);
  // The call above asked for a date to be recorded, but without a lifetime it must not write one.
  EXPECT_EQ(Get_Password_Date(session_id(), "U1"), "");

  Put("NO", "NO", "S_PASSWORD_DAYS", "30");
  struct Case {
    const char* stored;
    T_Result expected;
  };
  // With 30 days from 2024-03-01 the last valid day is 2024-03-31, which is today, so the password
  // still works. From 2024-02-29 the last valid day is 2024-03-30, so it has expired by one day.
  for (const Case& c : {Case{"2024-03-01", 0}, Case{"2024-02-29", PASSWORD_EXPIRED}, Case{"2024-03-31", 0}}) {
    ASSERT_EQ(Save_Password_Date(session_id(), "U1", c.stored), 0);
    EXPECT_EQ(Check_Password_Expiry(session_id(), "U1", '0', date), c.expected) << c.stored;
    EXPECT_EQ(date, c.stored);
  }

  // A user without a date gets today's when asked to.
  EXPECT_EQ(Check_Password_Expiry(session_id(), "U2", '0', date), 0);
  // The flag '0' only checks: a user without a date passes and nothing is stored. The same call
  // with '1' stores today's date and returns it.
  EXPECT_EQ(Get_Password_Date(session_id(), "U2"), "");
  EXPECT_EQ(Check_Password_Expiry(session_id(), "U2", '1', date), 0);
  EXPECT_EQ(date, "2024-03-31");
  EXPECT_EQ(Get_Password_Date(session_id(), "U2"), "2024-03-31");
}

TEST_P(Param_Table_Test, RenewPasswordDateOnlyForANewPasswordOrAMissingDate) {
  Fix_Today(2024, 5, 10);
  // The password changes here, but a lifetime of 0 means that no date is kept.
  ASSERT_EQ(Renew_Password_Date(session_id(), "U1", "a", "b", 0), 0);
  EXPECT_EQ(Get_Password_Date(session_id(), "U1"), "");
  ASSERT_EQ(Renew_Password_Date(session_id(), "U1", "same", "same", 30), 0);  // no date yet
  EXPECT_EQ(Get_Password_Date(session_id(), "U1"), "2024-05-10");

  Fix_Today(2024, 6, 1);
  // The old password is given as a hash and the new one as plain text. They must be compared by
  // matching and not as strings, otherwise an unchanged password would look new and get a fresh
  // date.
  ASSERT_EQ(Renew_Password_Date(session_id(), "U1", hash_password("same"), "same", 30), 0);
  EXPECT_EQ(Get_Password_Date(session_id(), "U1"), "2024-05-10");
  ASSERT_EQ(Renew_Password_Date(session_id(), "U1", hash_password("old"), "new", 30), 0);
  EXPECT_EQ(Get_Password_Date(session_id(), "U1"), "2024-06-01");
}

TEST_P(Param_Table_Test, HistoryKeepsTheLastHashesAndRefusesAPreviousPassword) {
  // Four passwords go into a history of three, so A-pass is pushed out and B, C and D remain,
  // oldest first.
  for (const char* password : {"A-pass", "B-pass", "C-pass", "D-pass"})
    ASSERT_EQ(Add_Old_Password(session_id(), "U1", 3, password), 0) << password;
  // U2 uses the same password, which shows that the histories are kept apart: A-pass is allowed
  // again for U1 but refused for U2.
  ASSERT_EQ(Add_Old_Password(session_id(), "U2", 3, "A-pass"), 0);

  // Only hashes are stored, never the passwords themselves.
  const std::vector<std::string> stored = Stored_Values("U1", "S_OLD_PASSWORD");
  ASSERT_EQ(stored.size(), 3u);
  for (const std::string& text : stored) {
    EXPECT_TRUE(is_password_hash(text)) << text;
    EXPECT_EQ(text.find("-pass"), std::string::npos);
  }
  T_Strings kept;
  ASSERT_EQ(Load_Old_Passwords(session_id(), "U1", 3, kept), 0);
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_TRUE(passwords_match("B-pass", kept[0]));
  EXPECT_TRUE(passwords_match("C-pass", kept[1]));
  EXPECT_TRUE(passwords_match("D-pass", kept[2]));

  EXPECT_EQ(Check_Old_Passwords(session_id(), "U1", 3, "C-pass"), -1074);
  EXPECT_EQ(Check_Old_Passwords(session_id(), "U1", 3, "A-pass"), 0);  // dropped as the oldest
  EXPECT_EQ(Check_Old_Passwords(session_id(), "U1", 3, "E-pass"), 0);
  EXPECT_EQ(Check_Old_Passwords(session_id(), "U2", 3, "A-pass"), -1074);

  // A shorter history keeps the first entries; nothing is kept for a count of 0.
  ASSERT_EQ(Save_Old_Passwords(session_id(), "U1", 2, {" E-pass ", "", "F-pass"}), 0);
  ASSERT_EQ(Load_Old_Passwords(session_id(), "U1", 3, kept), 0);
  // A count of 2 takes in only the first two entries, and the second is blank and not stored, so
  // F-pass is never reached. E-pass is trimmed before hashing. Loading up to three finds just this
  // one, so the earlier entries were removed by the save.
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(passwords_match("E-pass", kept[0]));
  // With a count of 0 the call succeeds without recording anything, so G-pass can be used again.
  ASSERT_EQ(Add_Old_Password(session_id(), "U1", 0, "G-pass"), 0);
  EXPECT_EQ(Check_Old_Passwords(session_id(), "U1", 3, "G-pass"), 0);
  ASSERT_EQ(Delete_Old_Passwords(session_id(), "U1"), 0);
  EXPECT_TRUE(Stored_Values("U1", "S_OLD_PASSWORD").empty());
  EXPECT_EQ(Stored_Values("U2", "S_OLD_PASSWORD").size(), 1u);
}

TEST_P(Param_Table_Test, SavingAListDropsItsIdsFromTheProcessWideList) {
  // This is a reference to the shared list itself, so the checks below see what the save does to
  // it.
  O_Param_Data_List& cache = Param_Data_List();
  cache.Set_Param("001", "U1", "ZOOM", "cached");
  cache.Set_Param("001", "U1", "KEEP", "cached");
  // The id is given in lower case and must still drop the cached ZOOM. Otherwise the read at the
  // end could answer the old "cached" instead of the stored 120.
  ASSERT_EQ(Save_Param_Value(session_id(), "GL", "001", "U1", "zoom", "120"), 0);
  EXPECT_EQ(cache.Get_Param_by_id("ZOOM"), nullptr);
  EXPECT_NE(cache.Get_Param_by_id("KEEP"), nullptr);
  EXPECT_EQ(Get_User_Param_Int(session_id(), "U1", "ZOOM"), 120);
}

// The tests of Param_Data_List_Test work in memory only, so they run once and are not repeated for
// each engine.
INSTANTIATE_TEST_SUITE_P(Engines, Param_Table_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
