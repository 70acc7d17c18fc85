// Automatic numbering: prefixes by numbering kind, the highest stored serial ("9" is not above "10"),
// typed code texts, and the numbered save on every engine: two connections that draw the same number
// never both store it; the one that loses takes the next number.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../database/db_fixture.h"
#include "database/connection_records.h"
#include "tests/spawn_case.h"
#include "database/query.h"
#include "database/records.h"
#include "database/schema.h"
#include "database/system_tables.h"
#include "database/table_registry.h"
#include "dictionary/companies.h"
#include "dictionary/numbering.h"
#include "dictionary/periods.h"
#include "foundation/dates.h"
#include "foundation/sys_params.h"
#include "platform/db/connection.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

constexpr const char* kTable = "ZT_NUM_JV_TBL";
constexpr const char* kWorkerEnv = "ZYL_NUMBERING_WORKER";

// A voucher header table keyed by voucher type and number, the key a unique index.
struct Test_Tables {
  O_Comp_Info comp;
  std::unique_ptr<O_Table_Info> table;
  Test_Tables() {
    comp.Module_Id("00");
    table = std::make_unique<O_Table_Info>();
    table->Name(kTable);
    table->Table_Id("ZNJ");
    table->DB_Type(T_DB_TYPE::SYS_DB_TYPE);
    table->Comp_Info = &comp;
    Register_Table_Schema(kTable, {"JVR_TYPE;C;2", "TRANS_NO;C;20", "WRITER;C;20"},
                          {{"JVR_TYPE", "TRANS_NO"}});
  }
};

Test_Tables& Tables() {
  static Test_Tables tables;
  return tables;
}

// Vouchers of type 01 numbered continuously in six padded digits.
std::unique_ptr<O_Dict> Voucher_Dict(std::string_view session_id) {
  auto dict = New_Dict({.Id = "ZT_JV",
                        .Format = {.Length = 6, .Pad_Zero = '1'},
                        .Fld_Names = "JVR_TYPE;TRANS_NO",
                        .Auto_Type = T_Auto_Number_Type::atContinous,
                        .Init_Value = "01"});
  dict->Master_Table_Info(Tables().table.get());
  dict->session_id = std::string(session_id);
  return dict;
}

// Sets the process-wide date-prefix switch for one test and puts it back.
class Date_Prefix_Switch {
 public:
  explicit Date_Prefix_Switch(T_Logic old_prefix) : saved_(Main_Sys_Params().old_Date_Prefix()) {
    Main_Sys_Params().old_Date_Prefix(old_prefix);
  }
  ~Date_Prefix_Switch() { Main_Sys_Params().old_Date_Prefix(saved_); }

 private:
  T_Logic saved_;
};

// ---------------------------------------------------------------------------------------------
// Prefixes (no database)

TEST(Numbering_Prefix, DatePartOfEveryKind) {
  const std::string sid = Session_List().global_session()->session_id();
  Session_List().global_session()->comp_id("001");
  O_Table_Info table;  // a data table of the session's company, never opened
  table.Name("ZT_PREFIX_TBL");
  o_periods_basic periods("GL", T_Date_Type::GREGORIAN, "001");
  periods.Year_Start("2023-01-01");
  periods.Start_Open(1);
  periods.First_Open(1);
  periods.Last_Open(24);

  Set_Today_Source([] { return std::chrono::sys_days{std::chrono::year{2024} / 7 / 9}; });
  const struct {
    T_Auto_Number_Type kind;
    T_Logic old_prefix;
    const char* date;
    const char* prefix;
  } cases[] = {
      {T_Auto_Number_Type::atContinous, '0', "2024-03-05", "LDJV"},
      {T_Auto_Number_Type::atYearly, '0', "2024-03-05", "LDJV2024"},
      {T_Auto_Number_Type::atPeriodically, '0', "2024-03-05", "LDJV2403"},
      {T_Auto_Number_Type::atDaily, '0', "2024-03-05", "LDJV20240305"},
      {T_Auto_Number_Type::atDaily, '0', "0000-00-00", "LDJV20240709"},  // a zero date is today
      // Old prefixes: the fiscal year's order and the period number, three digits wide.
      {T_Auto_Number_Type::atYearly, '1', "2024-03-05", "LDJV002"},
      {T_Auto_Number_Type::atPeriodically, '1', "2024-03-05", "LDJV015"},
  };
  for (const auto& c : cases) {
    Date_Prefix_Switch old_prefix(c.old_prefix);
    auto dict = New_Dict({.Id = "ZT_PREFIX",
                          .Format = {.Length = 16, .Pad_Zero = '1', .Prefix = "JV"},
                          .Fld_Names = "TRANS_NO",
                          .Auto_Type = c.kind});
    dict->Master_Table_Info(&table);
    EXPECT_EQ(build_auto_num_prefix(sid, "GL", dict.get(), c.date, "LD"), c.prefix) << c.date;
  }
  Set_Today_Source({});
  Session_List().global_session()->comp_id("");
}

TEST(Numbering_Prefix, UserPrefixFollowsTheDatePart) {
  const std::string sid = Session_List().global_session()->session_id();
  set_session_user_id(sid, "7");
  auto dict = New_Dict({.Id = "ZT_USER_PREFIX",
                        .Format = {.Length = 16, .Pad_Zero = '1'},
                        .Fld_Names = "TRANS_NO",
                        .Auto_Type = T_Auto_Number_Type::atYearly,
                        .user_prefix = T_dict_user_prefix_type::dupUser,
                        .user_prefix_width = 3});
  dict->session_id = sid;
  EXPECT_EQ(build_auto_num_prefix(sid, "GL", dict.get(), "2024-03-05", ""), "2024007");
  set_session_user_id(sid, "");
}

TEST(Numbering_Prefix, SystemPrefixFallsBackToTheCompanys) {
  const std::string sid = Session_List().global_session()->session_id();
  auto* company = new O_Company(sid, "001");
  company->Module_Id("GL");
  company->System_Prefix("HQ");
  Company_List().Add(company);

  auto dict = New_Dict({.Id = "ZT_SYS_PREFIX", .Module_Id = "GL", .Fld_Names = "CODE"});
  dict->session_id = sid;
  dict->Comp_Id = "001";
  EXPECT_EQ(get_dict_system_prefix(dict.get()), "");  // Use_System_Prefix is "0"
  dict->Use_System_Prefix = '1';
  EXPECT_EQ(get_dict_system_prefix(dict.get()), "HQ");
  EXPECT_EQ(get_dict_auto_num_prefix(dict.get()), "HQ");
  EXPECT_EQ(get_dict_prefix_filter(dict.get(), "A"), "A.CODE Like \"HQ%\"");
  dict->prefix_for_auto_num = '0';
  EXPECT_EQ(get_dict_auto_num_prefix(dict.get()), "");
  dict->System_Prefix = "S1";
  EXPECT_EQ(get_dict_system_prefix(dict.get()), "S1");
  EXPECT_EQ(get_dict_system_prefix(nullptr), "");
  Free_Companies_And_Modules();
}

TEST(Numbering_Code_Text, TypedCodesArePaddedAfterTheFormatPrefix) {
  const struct {
    T_Logic pad;
    const char* typed;
    const char* adjusted;
  } cases[] = {{'1', "15", "15"}, {'1', "JV15", "JV000015"}, {'0', "JV15", "JV15"}};
  for (const auto& c : cases) {
    auto dict = New_Dict(
        {.Id = "ZT_TEXT", .Format = {.Length = 8, .Pad_Zero = c.pad, .Prefix = "JV"}, .Fld_Names = "CODE"});
    std::string text = c.typed;
    EXPECT_EQ(adjust_dict_code_text(dict.get(), text), '0');
    EXPECT_EQ(text, c.adjusted) << c.typed;
  }
  // The entry's own adjustment takes over.
  auto dict =
      New_Dict({.Id = "ZT_TEXT_EVENT", .Fld_Names = "CODE", .Adjust_Text_Event = [](std::string& text) {
                  text = "X" + text;
                }});
  std::string text = "1";
  EXPECT_EQ(adjust_dict_code_text(dict.get(), text), '1');
  EXPECT_EQ(text, "X1");
  EXPECT_EQ(Sql_Length_Function("MSSQL"), "LEN");
  EXPECT_EQ(Sql_Length_Function("MYSQL"), "CHAR_LENGTH");
  EXPECT_EQ(Sql_Length_Function("SQLITE"), "LENGTH");
}

// ---------------------------------------------------------------------------------------------
// Drawing and saving on every engine

class Numbering_Test : public test_db::Db_Test {
 protected:
  void SetUp() override {
    Db_Test::SetUp();
    if (IsSkipped()) return;
    Tables();
    create_system_tables();
    test_db::Forget_Table_Answers();
    ASSERT_EQ(Prepare_Data_Location(session_id()), 0);
    ASSERT_EQ(Prepare_Table(session_id(), *Tables().table, *Get_Table_Schema(kTable)), 0);
    dict_ = Voucher_Dict(session_id());
  }

  void TearDown() override {
    dict_.reset();
    Db_Test::TearDown();
  }

  T_Result Store(const std::string& number, const std::string& type = "01", const std::string& writer = "T") {
    O_Flds row;
    row.Add_Text_Fld("JVR_TYPE", type);
    row.Add_Text_Fld("TRANS_NO", number);
    row.Add_Text_Fld("WRITER", writer);
    return Add_Rec(session_id(), "00", kTable, row);
  }

  std::string Next() {
    std::string number = "unset";
    EXPECT_EQ(get_next_auto_number(session_id(), "GL", dict_.get(), "2024-03-05", "", number), 0);
    return number;
  }

  // Every stored number of type 01 with its writer, in number order.
  std::vector<std::pair<std::string, std::string>> Stored() {
    O_Query query;
    EXPECT_EQ(Open_Sql(session_id(),
                       {"Select A.TRANS_NO, A.WRITER From &" + std::string(kTable) + " A",
                        "Where A.JVR_TYPE = \"01\"", "Order By A.TRANS_NO"},
                       nullptr, query),
              0);
    std::vector<std::pair<std::string, std::string>> rows;
    for (query.First(); !query.Eof(); query.Next())
      rows.emplace_back(query.AsText_trim("TRANS_NO"), query.AsText_trim("WRITER"));
    return rows;
  }

  // A connection of its own to the same database: another user's process.
  std::unique_ptr<platform::Connection> Other_Connection(int busy_timeout_ms) {
    return location().Other_Connection(busy_timeout_ms);
  }

  std::unique_ptr<O_Dict> dict_;
};

TEST_P(Numbering_Test, FirstNumberStartNumberAndTheNextAfterTheHighest) {
  EXPECT_EQ(Next(), "000001");
  dict_->Start_Number = "500";
  EXPECT_EQ(Next(), "000500");
  ASSERT_EQ(Store("000500"), 0);
  ASSERT_EQ(Store("000900", "02"), 0);  // another voucher type numbers on its own
  EXPECT_EQ(Next(), "000501");
  dict_->Start_Number = "";
  EXPECT_EQ(Next(), "000501");

  // Nothing to number: no numbering, or no table.
  dict_->Auto_Type = T_Auto_Number_Type::atNoAuto;
  std::string number = "unset";
  EXPECT_EQ(get_next_auto_number(session_id(), "GL", dict_.get(), "2024-03-05", "", number), 0);
  EXPECT_EQ(number, "");
  dict_->Auto_Type = T_Auto_Number_Type::atYearly;
  EXPECT_EQ(get_next_auto_number(session_id(), "GL", dict_.get(), "", "", number), 0);
  EXPECT_EQ(number, "");  // a dated kind without a date
}

// Text order puts "9" above "10"; the next number must follow the highest serial all the same.
TEST_P(Numbering_Test, NineIsNotAboveTen) {
  const struct {
    const char* name;
    T_Logic pad;
    T_Logic check_length;
    std::vector<std::string> stored;
    const char* next;
  } cases[] = {
      {"padded, short codes typed by hand", '1', '1', {"000009", "000010", "9", "99"}, "000011"},
      {"padded, length not checked", '1', '0', {"000009", "000010", "9", "99"}, "000011"},
      {"not padded", '0', '0', {"8", "9", "10"}, "11"},
      {"not padded, across a hundred", '0', '1', {"99", "100", "9"}, "101"},
      {"padded, stored out of order", '1', '1', {"000012", "000010", "1000", "000011", "000009"}, "000013"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(Delete_All_Rows(session_id(), kTable), 0);
    dict_->Format.Pad_Zero = c.pad;
    dict_->Check_Length = c.check_length;
    for (const std::string& number : c.stored) ASSERT_EQ(Store(number), 0) << number;
    EXPECT_EQ(Next(), c.next) << c.name;
  }
}

TEST_P(Numbering_Test, YearlyNumbersCountWithinTheirYear) {
  Date_Prefix_Switch old_prefix('0');
  dict_->Auto_Type = T_Auto_Number_Type::atYearly;
  dict_->Format.Prefix = "JV";
  dict_->Format.Length(12);
  ASSERT_EQ(Store("JV2023000050"), 0);
  std::string number;
  ASSERT_EQ(get_next_auto_number(session_id(), "GL", dict_.get(), "2024-03-05", "", number), 0);
  EXPECT_EQ(number, "JV2024000001");
  ASSERT_EQ(Store("JV2024000007"), 0);
  ASSERT_EQ(get_next_auto_number(session_id(), "GL", dict_.get(), "2024-11-30", "", number), 0);
  EXPECT_EQ(number, "JV2024000008");
  ASSERT_EQ(get_next_auto_number(session_id(), "GL", dict_.get(), "2023-01-02", "", number), 0);
  EXPECT_EQ(number, "JV2023000051");
}

TEST_P(Numbering_Test, SaveStoresTheNumberItDrewAndAFailedWriteStoresNothing) {
  std::string number;
  const auto write = [&](const std::string& drawn) { return Store(drawn); };
  ASSERT_EQ(Save_With_Auto_Number(session_id(), "GL", dict_.get(), "2024-03-05", "", write, number), 0);
  EXPECT_EQ(number, "000001");
  ASSERT_EQ(Save_With_Auto_Number(session_id(), "GL", dict_.get(), "2024-03-05", "", write, number), 0);
  EXPECT_EQ(number, "000002");

  // A write that fails for its own reasons is answered as it is, and nothing of it stays.
  const auto failing = [&](const std::string& drawn) {
    EXPECT_EQ(Store(drawn), 0);
    O_Flds bad;
    bad.Add_Text_Fld("NO_SUCH_COLUMN", "x");
    return Add_Rec(session_id(), "00", kTable, bad);
  };
  EXPECT_NE(Save_With_Auto_Number(session_id(), "GL", dict_.get(), "2024-03-05", "", failing, number), 0);
  EXPECT_EQ(number, "");
  EXPECT_EQ(Stored().size(), 2u);
  EXPECT_EQ(get_session_transaction_depth(session_id()), 0);

  dict_->Auto_Type = T_Auto_Number_Type::atNoAuto;
  EXPECT_EQ(Save_With_Auto_Number(session_id(), "GL", dict_.get(), "2024-03-05", "", write, number),
            AUTO_NUMBER_EMPTY);
}

// Another user stores the number between our draw and our write. On a server the unique index
// refuses our row: the unit of work is rolled back and the number drawn again. On SQLite the
// transaction holds the write lock from its start, so the other user cannot store anything until
// we commit: the collision cannot happen there at all.
TEST_P(Numbering_Test, AnotherConnectionTakesTheNumberFirst) {
  auto other = Other_Connection(200);
  ASSERT_NE(other, nullptr);
  const std::string physical = Physical_Table_Name_By_Name(session_id(), kTable);
  ASSERT_FALSE(physical.empty());
  const std::string insert =
      "INSERT INTO " + physical + " (JVR_TYPE, TRANS_NO, WRITER, S_SERIAL) VALUES ('01', ?, 'OTHER', ?)";

  int writes = 0;
  platform::Db_Status other_status = platform::Db_Status::Ok;
  std::string number;
  const auto write = [&](const std::string& drawn) {
    if (++writes == 1)
      other_status = other->execute(insert, {platform::Value(drawn), platform::Value("OTHER-1")});
    return Store(drawn, "01", "US");
  };
  ASSERT_EQ(Save_With_Auto_Number(session_id(), "GL", dict_.get(), "2024-03-05", "", write, number), 0);

  if (maria()) {
    EXPECT_EQ(other_status, platform::Db_Status::Ok);
    EXPECT_EQ(writes, 2);  // the first write collided, the second took the next number
    EXPECT_EQ(number, "000002");
    const std::vector<std::pair<std::string, std::string>> expected{{"000001", "OTHER"}, {"000002", "US"}};
    EXPECT_EQ(Stored(), expected);
  } else {
    EXPECT_EQ(other_status, platform::Db_Status::Busy);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(number, "000001");
    const std::vector<std::pair<std::string, std::string>> expected{{"000001", "US"}};
    EXPECT_EQ(Stored(), expected);
  }
  EXPECT_EQ(get_session_transaction_depth(session_id()), 0);
}

// Inside a transaction the caller runs, a taken number cannot be drawn again: the answer is
// AUTO_NUMBER_TAKEN and the caller's end rolls everything back.
TEST_P(Numbering_Test, ATakenNumberInsideTheCallersTransactionRollsItBack) {
  std::string number;
  int writes = 0;
  {
    T_Session_Transaction outer(session_id());
    ASSERT_TRUE(outer.started());
    ASSERT_EQ(Store("000777", "02"), 0);
    // The drawn number is stored before our row reaches the table, and the key refuses our row.
    const auto write = [&](const std::string& drawn) {
      ++writes;
      EXPECT_EQ(Store(drawn, "01", "FIRST"), 0);
      return Store(drawn, "01", "US");
    };
    EXPECT_EQ(Save_With_Auto_Number(session_id(), "GL", dict_.get(), "2024-03-05", "", write, number),
              AUTO_NUMBER_TAKEN);
    EXPECT_NE(outer.Commit(), 0);
  }
  EXPECT_EQ(writes, 1);  // nothing can be tried again inside the caller's transaction
  EXPECT_EQ(number, "");
  O_Flds row;
  EXPECT_EQ(Read_Rec_By_Keys(session_id(), kTable, "JVR_TYPE;TRANS_NO", "02;000777", &row), DATA_NOT_EXIST);
  EXPECT_TRUE(Stored().empty());
}

// Two processes, each a user saving vouchers as fast as it can on the same database.
TEST_P(Numbering_Test, TwoProcessesSavingAtOnceNeverStoreOneNumberTwice) {
  constexpr int kEach = 12;
  std::vector<pid_t> workers;
  for (const char* writer : {"W1", "W2"}) {
    const pid_t pid = test_support::Spawn_Test_Case(
        "Numbering_Worker.SavesNumberedVouchers",
        {std::string(kWorkerEnv) + "=" + location().folder() + "|" + writer + "|" + std::to_string(kEach)});
    ASSERT_GT(pid, 0);
    workers.push_back(pid);
  }
  for (pid_t pid : workers) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "worker " << pid << " failed";
  }

  const auto rows = Stored();
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(2 * kEach));
  std::set<std::string> numbers;
  int by_first = 0;
  for (const auto& [number, writer] : rows) {
    numbers.insert(number);
    by_first += writer == "W1" ? 1 : 0;
  }
  EXPECT_EQ(numbers.size(), rows.size());
  EXPECT_EQ(*numbers.begin(), "000001");
  EXPECT_EQ(*numbers.rbegin(), Pad_Left(std::to_string(2 * kEach), U'0', 6));
  EXPECT_EQ(by_first, kEach);
}

INSTANTIATE_TEST_SUITE_P(Engines, Numbering_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

// The worker of the test above, run in a process of its own; skipped in an ordinary run.
TEST(Numbering_Worker, SavesNumberedVouchers) {
  const char* env = std::getenv(kWorkerEnv);
  if (env == nullptr || *env == '\0') GTEST_SKIP() << "runs only as a worker process";
  const T_Strings parts = Split2List(env, "|");
  ASSERT_EQ(parts.size(), 3u);
  const std::string& folder = parts[0];
  const std::string& writer = parts[1];
  const int count = std::stoi(parts[2]);

  Free_Session_List();
  Basic_Session_List().main_path = folder;
  Load_Engine_Choice_From(folder);
  Session_List().global_session()->path(folder);
  const std::string sid = Session_List().global_session()->session_id();
  Tables();
  create_system_tables();
  auto dict = Voucher_Dict(sid);

  int collisions = 0;
  for (int i = 0; i < count; ++i) {
    const auto write = [&](const std::string& drawn) {
      O_Flds row;
      row.Add_Text_Fld("JVR_TYPE", "01");
      row.Add_Text_Fld("TRANS_NO", drawn);
      row.Add_Text_Fld("WRITER", writer);
      const T_Result result = Add_Rec(sid, "00", kTable, row);
      if (result != 0) ++collisions;
      return result;
    };
    std::string number;
    ASSERT_EQ(Save_With_Auto_Number(sid, "GL", dict.get(), "2024-03-05", "", write, number), 0) << i;
  }
  std::printf("worker %s: %d saves, %d collisions\n", writer.c_str(), count, collisions);
  dict.reset();
  Free_Session_List();
  platform::Connection::release_shared();
}

}  // namespace
}  // namespace zyl
