#pragma once

// Shared helpers of the database tests: a throw-away data location for each engine and a test base
// that runs the same cases on every engine, naming the engine in the test name.
//
// SQLite always: a fresh folder with "ZYLDBE.Cfg" (SQLITE) and "ZYLINI.CFG" (DRIVER=SQLITE, the
// database ".\ZYLDATA.DB" in that folder). MariaDB when ZYL_TEST_MARIADB holds the ODBC connection
// string that scripts/test-mariadb.sh prints: a database of its own on that server for every test
// (tests run in parallel processes, and physical table names repeat), dropped at the end; without the
// variable the MariaDB cases skip with a message.
//
// The location becomes the program folder (where "ZYLDBE.Cfg" and "ZYLLOC.CFG" are looked for) and
// the global session's data folder. At the end every session and every shared platform connection is
// freed, so each test starts from nothing.
//
// Anyone may append a helper here; keep the ones that exist as they are.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "foundation/basic_session.h"
#include "foundation/config_files.h"
#include "foundation/globals.h"
#include "database/connection_records.h"
#include "database/connections.h"
#include "database/sessions.h"
#include "database/table_registry.h"
#include "platform/db/connection.h"
#include "platform/db/connection_string.h"

namespace zyl::test_db {

enum class Engine { SQLite, MariaDB };

inline std::string Engine_Test_Name(const ::testing::TestParamInfo<Engine>& info) {
  return info.param == Engine::SQLite ? "SQLite" : "MariaDB";
}

// Use as: INSTANTIATE_TEST_SUITE_P(Engines, My_Test, zyl::test_db::All_Engines(),
//                                  zyl::test_db::Engine_Test_Name);
inline auto All_Engines() {
  return ::testing::Values(Engine::SQLite, Engine::MariaDB);
}

// The parts of ZYL_TEST_MARIADB ("DRIVER=...;SERVER=...;PORT=...;DATABASE=...;UID=...;PWD=...").
struct Maria_Server {
  std::string driver, server, port, database, user, password;
};

// The outage tests' own server is ZYL_TEST_MARIADB_OUTAGE, in the same form.
inline bool Read_Maria_Env(Maria_Server& out, const char* variable = "ZYL_TEST_MARIADB") {
  const char* env = std::getenv(variable);
  if (env == nullptr || *env == '\0') return false;
  platform::Connection_Settings settings;
  std::string error;
  if (!settings.parse(env, error)) return false;
  out.driver = settings.get("DRIVER");
  out.server = settings.get("SERVER");
  out.port = settings.get("PORT");
  out.database = settings.get("DATABASE");
  out.user = settings.get_any({"UID", "USER_NAME"});
  out.password = settings.get_any({"PWD", "PASSWORD"});
  return true;
}

// A connection text to one of the server's databases.
inline std::string Maria_Connection_Text(const Maria_Server& server, const std::string& database) {
  return "DRIVERID=MYSQL;DRIVER=" + platform::quote_connection_value(server.driver) + ";SERVER=" + server.server +
         ";PORT=" + server.port + ";DATABASE=" + database +
         ";USER_NAME=" + platform::quote_connection_value(server.user) +
         ";PASSWORD=" + platform::quote_connection_value(server.password);
}

// A data location for one test.
class Data_Location {
 public:
  explicit Data_Location(Engine engine) : engine_(engine) {
    static std::atomic<int> counter{0};
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string(test->test_suite_name()) + "_" + test->name() : "db";
    for (char& c : name)
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    const std::string unique = std::to_string(getpid()) + "_" + std::to_string(counter++);
    dir_ = Data_Root() / ("dbloc_" + name + "_" + unique);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    folder_ = dir_.string() + "/";

    if (engine == Engine::SQLite) {
      data_.Server_Name = "LOCAL";
      data_.Sql_DB_Name = ".\\ZYLDATA.DB";
      data_.Driver_Name = "SQLITE";
      engine_text_ = "SQLITE";
    } else {
      Maria_Server server;
      if (!Read_Maria_Env(server)) {
        skip_reason_ = "MariaDB cases skipped: ZYL_TEST_MARIADB is not set (scripts/test.sh sets it)";
        return;
      }
      server_database_ = "zyl_t_" + unique;
      admin_ = std::make_unique<platform::Connection>(Maria_Connection_Text(server, server.database));
      if (admin_->open() != platform::Db_Status::Ok ||
          admin_->execute_direct("CREATE DATABASE " + server_database_ +
                                 " CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci") !=
              platform::Db_Status::Ok) {
        skip_reason_ = "MariaDB cases cannot run: " + admin_->last_error_text();
        admin_.reset();
        server_database_.clear();
        return;
      }
      data_.Server_Name = server.server + ":" + server.port;
      data_.Sql_DB_Name = server_database_;
      data_.Driver_Name = "MYSQL$$" + server.driver;
      data_.User_Name = server.user;
      data_.Password = server.password;
      engine_text_ = "FDAC";
    }
    std::ofstream(dir_ / "ZYLDBE.Cfg") << engine_text_ << "\n";
    Write_Conn_Cfg(folder_ + "ZYLINI.CFG", data_);
    ready_ = true;
  }

  ~Data_Location() {
    Free_Session_List();
    platform::Connection::release_shared();
    if (restore_) {
      Basic_Session_List().main_path = saved_main_path_;
      O_Main_Data().Set_DBE(saved_engine_);
    }
    if (admin_ && !server_database_.empty())
      admin_->execute_direct("DROP DATABASE IF EXISTS " + server_database_);
    admin_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  // Where the locations are made: ZYL_TEST_DATA when set (scripts/test.sh points it at memory, where
  // the engine's sync of every commit to the disk costs nothing and the same code runs), else the
  // test output folder.
  static std::filesystem::path Data_Root() {
    for (const char* variable : {"ZYL_TEST_DATA", "ZYL_TEST_OUTPUT"})
      if (const char* folder = std::getenv(variable); folder != nullptr && *folder != '\0') return folder;
    return std::filesystem::temp_directory_path();
  }

  Data_Location(const Data_Location&) = delete;
  Data_Location& operator=(const Data_Location&) = delete;

  bool ready() const { return ready_; }
  const std::string& skip_reason() const { return skip_reason_; }
  Engine engine() const { return engine_; }
  // The folder with its trailing "/".
  const std::string& folder() const { return folder_; }
  // The connection record written to "ZYLINI.CFG" (driver and native driver still joined by "$$").
  const T_DB_Data& db_data() const { return data_; }
  // The server database of a MariaDB location; empty for SQLite.
  const std::string& server_database() const { return server_database_; }

  // A connection of its own to the location's database: another user's process. On SQLite it waits
  // that long for a lock before it answers Busy. Nil when it cannot connect.
  std::unique_ptr<platform::Connection> Other_Connection(int busy_timeout_ms) const {
    std::string text;
    if (engine_ == Engine::MariaDB) {
      Maria_Server server;
      if (!Read_Maria_Env(server)) return nullptr;
      text = Maria_Connection_Text(server, server_database_);
    } else {
      text = "DRIVERID=SQLITE;DATABASE=" + platform::quote_connection_value(folder_ + "ZYLDATA.DB") +
             ";BUSY_TIMEOUT=" + std::to_string(busy_timeout_ms);
    }
    auto connection = std::make_unique<platform::Connection>(text);
    if (connection->open() != platform::Db_Status::Ok) return nullptr;
    return connection;
  }

  // Makes the folder the program folder and the global session's data folder, and reads the engine.
  void Use_In_Global_Session() {
    if (!restore_) {
      saved_main_path_ = Basic_Session_List().main_path;
      saved_engine_ = O_Main_Data().DBE();
      restore_ = true;
    }
    Free_Session_List();
    Basic_Session_List().main_path = folder_;
    Load_Engine_Choice_From(folder_);
    Session_List().global_session()->path(folder_);
  }

 private:
  Engine engine_;
  bool ready_ = false;
  bool restore_ = false;
  std::string skip_reason_;
  std::filesystem::path dir_;
  std::string folder_;
  std::string engine_text_;
  std::string server_database_;
  T_DB_Data data_;
  std::unique_ptr<platform::Connection> admin_;
  std::string saved_main_path_;
  T_DBE saved_engine_ = T_DBE::dbeBDE;
};

// The base of engine-parameterised tests: a fresh location used by the global session.
class Db_Test : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    location_ = std::make_unique<Data_Location>(GetParam());
    if (!location_->ready()) GTEST_SKIP() << location_->skip_reason();
    location_->Use_In_Global_Session();
  }
  void TearDown() override { location_.reset(); }

  bool maria() const { return GetParam() == Engine::MariaDB; }
  o_session& session() { return *Session_List().global_session(); }
  std::string session_id() { return session().session_id(); }
  Data_Location& location() { return *location_; }

  std::unique_ptr<Data_Location> location_;
};

// A registered descriptor of a test table in the system database, defined by the company record given
// (module "00"); the caller keeps both alive while the table is used.
inline std::unique_ptr<O_Table_Info> Test_Sys_Table(std::string_view name, std::string_view table_id,
                                                     O_Comp_Info& comp) {
  comp.Module_Id("00");
  auto table = std::make_unique<O_Table_Info>();
  table->Name(name);
  table->Table_Id(table_id);
  table->DB_Type(T_DB_TYPE::SYS_DB_TYPE);
  table->Comp_Info = &comp;
  return table;
}

// Forgets what earlier tests taught the process-wide table registry: every descriptor's remembered
// answer to whether its physical table exists, and the names remembered as missing. Each test has a
// location of its own, so those answers belong to another location.
inline void Forget_Table_Answers() {
  for (int i = 0; i < Tables_Info().count(); ++i)
    if (O_Table_Info* table = Tables_Info().Get_table(i)) table->Table_Is_Exist(T_Logic_Type::ltNon);
  Forget_Missing_Tables();
}

}  // namespace zyl::test_db
