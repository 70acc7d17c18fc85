// Sessions: look-up in single- and multi-session mode, expiry, identity exchange, and the session
// transaction on each engine (nesting, recorded errors, failing statements, unbalanced ends, failed
// starts and the unit-of-work guard).

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "foundation/basic_session.h"
#include "foundation/message_box.h"
#include "foundation/error_log.h"
#include "foundation/globals.h"
#include "database/connections.h"
#include "database/fields.h"
#include "database/savepoints.h"
#include "database/session_connections.h"
#include "database/sessions.h"
#include "tests/database/db_fixture.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// Whether every thread of the process is stopped ("T" in its /proc status line).
bool Every_Thread_Stopped(pid_t pid) {
  std::error_code error;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  bool any = false;
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    std::ifstream stat(task.path() / "stat");
    std::string line;
    std::getline(stat, line);
    // "pid (name) state ...": the name may hold blanks and brackets, the state follows the last ")".
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos || close + 2 >= line.size()) return false;
    const char state = line[close + 2];
    if (state != 'T' && state != 't') return false;
    any = true;
  }
  return any && !error;
}

// ---------------------------------------------------------------------------------------------
// A loopback relay between the program and a server that can cut the link at a COMMIT: before the
// server has it (the server then rolls the unit back), or after the server answered it (the unit is
// committed and the program never hears so). The network fault is the only stand-in; the server is
// real.

class Commit_Cutter {
 public:
  // The last: the commit goes through and is answered, then the server takes no connection (as when
  // it goes down right after it) until the cutter is armed again.
  enum class Cut { None, Before_The_Server_Has_It, After_The_Server_Answered, Server_Gone_After_The_Commit };

  Commit_Cutter(const std::string& host, int port) : host_(host), port_(port) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 8);
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    own_port_ = ntohs(address.sin_port);
    threads_.emplace_back([this] { accept_loop(); });
  }
  ~Commit_Cutter() {
    stop_ = true;
    for (std::size_t i = 0; i < threads_.size(); ++i) threads_[i].join();
    close(listener_);
  }
  int port() const { return own_port_; }
  void arm(Cut cut) {
    gone_ = false;
    cut_ = cut;
  }

 private:
  void accept_loop() {
    while (!stop_) {
      pollfd p{listener_, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) continue;
      const int client = accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      if (gone_) {
        close(client);
        continue;
      }
      std::lock_guard lock(mutex_);
      relays_.emplace_back([this, client] { relay(client); });
    }
    std::lock_guard lock(mutex_);
    for (auto& t : relays_) t.join();
  }

  // A COM_QUERY packet whose text starts with COMMIT.
  static bool is_commit(const char* data, ssize_t n) {
    return n >= 11 && data[4] == 0x03 && strncasecmp(data + 5, "COMMIT", 6) == 0;
  }

  void relay(int client) {
    const int server = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port_));
    inet_pton(AF_INET, host_.c_str(), &address.sin_addr);
    if (connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      close(client);
      close(server);
      return;
    }
    bool awaiting_answer = false, closing_after_answer = false;
    char buffer[65536];
    while (!stop_) {
      pollfd p[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
      if (poll(p, 2, 50) <= 0) continue;
      if (p[0].revents) {
        const ssize_t n = read(client, buffer, sizeof buffer);
        if (n <= 0) break;
        if (is_commit(buffer, n) && cut_ != Cut::None) {
          const Cut cut = cut_.exchange(Cut::None);
          if (cut == Cut::Before_The_Server_Has_It) break;
          if (cut == Cut::Server_Gone_After_The_Commit) {
            gone_ = true;
            closing_after_answer = true;
          } else {
            awaiting_answer = true;
          }
        }
        if (write(server, buffer, static_cast<std::size_t>(n)) != n) break;
      }
      if (p[1].revents) {
        const ssize_t n = read(server, buffer, sizeof buffer);
        if (n <= 0 || awaiting_answer) break;
        if (write(client, buffer, static_cast<std::size_t>(n)) != n) break;
        if (closing_after_answer) break;  // the answer delivered, the server goes
      }
    }
    close(client);
    close(server);
  }

  std::string host_;
  int port_;
  int own_port_ = 0;
  int listener_ = -1;
  std::atomic<bool> stop_{false};
  std::atomic<Cut> cut_{Cut::None};
  std::atomic<bool> gone_{false};
  std::mutex mutex_;
  std::vector<std::thread> threads_;
  std::vector<std::thread> relays_;
};

// ---------------------------------------------------------------------------------------------
// Look-up and life of sessions (no database)

class Session_List_Test : public ::testing::Test {
 protected:
  void SetUp() override { Free_Session_List(); }
  void TearDown() override {
    O_Main_Data().single_session = true;
    Set_Session_Clock({});
    Set_Session_Admission({});
    Free_Session_List();
  }
};

TEST_F(Session_List_Test, Single_Session_Mode_Answers_The_Global_Session) {
  o_session* global = Session_List().global_session();
  ASSERT_NE(global, nullptr);
  EXPECT_EQ(Current_Session_Id(), global->session_id());
  for (const char* id : {"", "S_OTHER", "XX"}) EXPECT_EQ(find_session(id), global) << id;
  EXPECT_EQ(Session_List().count(), 1);
  EXPECT_EQ(global->comp_id(), "001");
}

TEST_F(Session_List_Test, Multi_Session_Mode_Creates_Finds_And_Expires) {
  o_session_list& list = Session_List();
  O_Main_Data().single_session = false;
  // Without an admission an unknown id brings no session; these cases admit every id.
  EXPECT_EQ(find_session("S_A"), nullptr);
  Set_Session_Admission([](std::string_view) { return true; });
  double now = 45000.0;
  Set_Session_Clock([&now] { return now; });

  o_session* a = find_session("S_A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->session_id(), "S_A");
  EXPECT_EQ(a->comp_id(), "001");
  EXPECT_EQ(a->path(), Program_Path());
  EXPECT_EQ(find_session("S_A"), a);

  o_session* xx = find_session("XX");
  EXPECT_EQ(xx->site_account_id(), "XX");
  EXPECT_EQ(xx->path(), "C:\\\\");

  // 1499 idle seconds survive a look-up of another id; 1500 do not. The current session never expires.
  now += 1499.0 / 86400.0;
  find_session("S_B");
  EXPECT_GE(list.session_index("S_A"), 0);
  now += 1.0 / 86400.0;
  find_session("S_B");
  EXPECT_LT(list.session_index("S_A"), 0);
  EXPECT_LT(list.session_index("XX"), 0);
  now += 3000.0 / 86400.0;
  find_session("S_C");
  EXPECT_NE(list.global_session(), nullptr);
  EXPECT_GE(list.session_index(Current_Session_Id()), 0);

  EXPECT_EQ(list.delete_session("S_C"), 0);
  EXPECT_EQ(list.delete_session("S_C"), -1);
  EXPECT_EQ(list.get_session_error("S_NEW"), 0);  // an unknown id creates its session
}

TEST_F(Session_List_Test, Session_Data_Keeps_Blank_Values) {
  o_session& s = *Session_List().global_session();
  O_Flds in;
  in.Add_Text_Fld("USER_ID", "U1");
  in.Add_Text_Fld("COMP_ID", "002");
  in.Add_Text_Fld("CONSOLID_COMP_ID", "009");
  s.set_session_data(in);
  O_Flds blanks;
  blanks.Add_Text_Fld("USER_ID", "  ");
  blanks.Add_Text_Fld("COMP_ID", "");
  s.set_session_data(blanks);
  O_Flds out;
  out.Add_Text_Fld("JUNK", "x");
  s.get_session_data(out);
  ASSERT_EQ(out.count(), 6);
  EXPECT_EQ(out.Fld_AsText(0), s.path());
  EXPECT_EQ(out.Name_AsText("USER_ID"), "U1");
  EXPECT_EQ(out.Name_AsText("COMP_ID"), "002");
  EXPECT_EQ(out.Name_AsText("CONSOLID_COMP_ID"), "009");
  EXPECT_EQ(out.Fld_AsText(5), "009");

  s.put_logic_param("SHOW", '1');
  EXPECT_EQ(s.get_logic_param("SHOW"), '1');
  s.user_type(T_User_Type::utADMIN_USER);
  EXPECT_EQ(s.user_type(), T_User_Type::utADMIN_USER);
}

// ---------------------------------------------------------------------------------------------
// The session transaction on each engine

class Session_Transaction_Test : public test_db::Db_Test {
 protected:
  void SetUp() override {
    test_db::Db_Test::SetUp();
    if (IsSkipped()) return;
    table_ = "T_UNIT_" + std::to_string(getpid());
    db_ = get_session_sys_db_info(session_id());
    ASSERT_NE(db_, nullptr);
    ASSERT_EQ(db_->Open_DB(), 0);
    ASSERT_EQ(db_->connection()->execute_direct("CREATE TABLE " + table_ +
                                                " (ID INTEGER NOT NULL, NAME VARCHAR(40), PRIMARY KEY (ID))"),
              platform::Db_Status::Ok);
  }

  T_Result insert(int id) {
    return db_->Exec_SQL("INSERT INTO " + table_ + " (ID, NAME) VALUES (?, ?)",
                         {platform::Value(id), platform::Value("row " + std::to_string(id))});
  }

  // Rows as another process sees them: committed rows only.
  long long committed_rows() {
    platform::Connection reader(db_->Connection_String());
    EXPECT_EQ(reader.open(), platform::Db_Status::Ok) << reader.last_error_text();
    platform::Result_Set rs;
    EXPECT_EQ(reader.query("SELECT COUNT(*) AS N FROM " + table_, {}, rs), platform::Db_Status::Ok);
    return rs.value("N").as_integer();
  }

  int depth() { return get_session_transaction_depth(session_id()); }

  std::string table_;
  O_DB_Info* db_ = nullptr;
};

TEST_P(Session_Transaction_Test, Nested_Levels_Commit_Once_At_The_Outermost_End) {
  ASSERT_EQ(session_start_transaction(session_id()), 0);
  ASSERT_EQ(insert(1), 0);
  ASSERT_EQ(session_start_transaction(session_id()), 0);
  ASSERT_EQ(insert(2), 0);
  EXPECT_EQ(session_end_transaction(session_id()), 0);
  EXPECT_EQ(depth(), 1);
  EXPECT_TRUE(db_->In_Transaction());
  EXPECT_EQ(committed_rows(), 0);
  EXPECT_EQ(session_end_transaction(session_id()), 0);
  EXPECT_EQ(depth(), 0);
  EXPECT_FALSE(db_->In_Transaction());
  EXPECT_EQ(committed_rows(), 2);
}

// Savepoints take back their own part only, nested ones included, when a name freed by one is taken
// again while an outer one still holds its own (on MariaDB a savepoint of a held name would replace
// it, and the outer rollback would keep the rows after it).
TEST_P(Session_Transaction_Test, Nested_Savepoints_Take_Back_Their_Own_Part) {
  ASSERT_EQ(session_start_transaction(session_id()), 0);
  ASSERT_EQ(insert(1), 0);
  {
    T_Session_Savepoint outer(session_id());
    ASSERT_TRUE(outer.started());
    ASSERT_EQ(insert(2), 0);
    {
      T_Session_Savepoint inner(session_id());
      ASSERT_TRUE(inner.started());
      ASSERT_EQ(insert(3), 0);
      EXPECT_EQ(inner.Rollback(), 0);
    }
    {
      T_Session_Savepoint again(session_id());  // takes the name the inner one gave back
      ASSERT_TRUE(again.started());
      ASSERT_EQ(insert(4), 0);
      EXPECT_EQ(again.Release(), 0);
    }
    T_Session_Savepoint kept(session_id());
    ASSERT_TRUE(kept.started());
    ASSERT_EQ(insert(5), 0);
    EXPECT_EQ(kept.Release(), 0);
    EXPECT_EQ(outer.Rollback(), 0);
  }
  {
    T_Session_Savepoint last(session_id());
    ASSERT_TRUE(last.started());
    ASSERT_EQ(insert(6), 0);
  }  // released by its end: the row stays
  EXPECT_EQ(session_end_transaction(session_id()), 0);
  platform::Connection reader(db_->Connection_String());
  ASSERT_EQ(reader.open(), platform::Db_Status::Ok) << reader.last_error_text();
  platform::Result_Set rs;
  ASSERT_EQ(reader.query("SELECT ID FROM " + table_ + " ORDER BY ID", {}, rs), platform::Db_Status::Ok);
  std::string ids;
  for (rs.first(); !rs.eof(); rs.next()) ids += std::to_string(rs.value("ID").as_integer()) + " ";
  EXPECT_EQ(ids, "1 6 ");
}

// An error recorded at any level, before or after a nested start, rolls the whole unit back.
TEST_P(Session_Transaction_Test, A_Recorded_Error_Rolls_Everything_Back) {
  enum class When { Inside_Inner, Before_Inner_Start, After_Inner_End };
  for (When when : {When::Inside_Inner, When::Before_Inner_Start, When::After_Inner_End}) {
    SCOPED_TRACE(static_cast<int>(when));
    ASSERT_EQ(session_start_transaction(session_id()), 0);
    ASSERT_EQ(insert(1), 0);
    if (when == When::Before_Inner_Start) set_session_error_no(session_id(), -1037);
    ASSERT_EQ(session_start_transaction(session_id()), 0);
    ASSERT_EQ(insert(2), 0);
    if (when == When::Inside_Inner) set_session_error_no(session_id(), -1037);
    session_end_transaction(session_id());
    if (when == When::After_Inner_End) set_session_error_no(session_id(), -1037);
    EXPECT_EQ(session_end_transaction(session_id()), -1037);
    EXPECT_EQ(committed_rows(), 0);
    EXPECT_EQ(get_session_error_no(session_id()), 0);  // cleared by the outermost end
    EXPECT_EQ(depth(), 0);
  }
}

TEST_P(Session_Transaction_Test, A_Failing_Statement_Leaves_Nothing_Behind) {
  ASSERT_EQ(session_start_transaction(session_id()), 0);
  ASSERT_EQ(insert(1), 0);
  ASSERT_EQ(session_start_transaction(session_id()), 0);
  const T_Result failed = insert(1);  // the key is taken
  EXPECT_NE(failed, 0);
  EXPECT_EQ(get_session_error_no(session_id()), failed);
  EXPECT_EQ(insert(3), 0);  // a caller that goes on cannot save the unit
  EXPECT_EQ(Record_Session_Write_Result(session_id(), -1036), -1036);
  EXPECT_EQ(get_session_error_no(session_id()), failed);  // the first error stays
  session_end_transaction(session_id());
  EXPECT_EQ(session_end_transaction(session_id()), failed);
  EXPECT_EQ(committed_rows(), 0);

  // The next unit starts clean.
  ASSERT_EQ(session_start_transaction(session_id()), 0);
  ASSERT_EQ(insert(5), 0);
  EXPECT_EQ(session_end_transaction(session_id()), 0);
  EXPECT_EQ(committed_rows(), 1);
}

// On a server, a save whose link is lost at the commit is looked up by the serial the unit wrote: the
// user hears that it committed (it stands) or that it did not (enter it again), with the server
// named; never a failure that in fact committed, nor when the server goes away just after the commit.
// A statement whose link is lost names the server too.
TEST_P(Session_Transaction_Test, A_Commit_Whose_Link_Is_Lost_Is_Looked_Up) {
  if (!maria()) GTEST_SKIP() << "a local commit's outcome is known: SQLite has no link to lose";
  test_db::Maria_Server server;
  ASSERT_TRUE(test_db::Read_Maria_Env(server));
  Commit_Cutter cutter(server.server, std::stoi(server.port));
  db_->Force_Close_DB();
  db_->Server_Name("127.0.0.1:" + std::to_string(cutter.port()));
  ASSERT_EQ(db_->Open_DB(), 0);
  const std::string where = "127.0.0.1:" + std::to_string(cutter.port()) + " / " + location().server_database();
  std::vector<std::string> shown;
  Set_Message_Dialog([&shown](T_Language, const std::string& text, const std::string&, T_Msg_Dlg_Kind) {
    shown.push_back(text);
    return LOGIC_TRUE;
  });
  struct Case {
    Commit_Cutter::Cut cut;
    T_Result answer;
    long long rows;
    const char* words;
  };
  const Case cases[] = {
      {Commit_Cutter::Cut::After_The_Server_Answered, 0, 1, nullptr},
      {Commit_Cutter::Cut::Before_The_Server_Has_It, DB_NOT_COMMITTED, 1, "The save was not committed"},
      // Committed, then no connection can be made: the answer is the commit's, not the reconnect's.
      {Commit_Cutter::Cut::Server_Gone_After_The_Commit, 0, 2, nullptr},
      {Commit_Cutter::Cut::None, 0, 3, nullptr},  // the next save goes through as ever
  };
  int id = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(id);
    T_Session_Transaction unit(session_id());
    ASSERT_TRUE(unit.started());
    ASSERT_EQ(insert(id++), 0);
    cutter.arm(c.cut);
    EXPECT_EQ(unit.Commit(), c.answer);
    cutter.arm(Commit_Cutter::Cut::None);  // the server is back
    EXPECT_EQ(committed_rows(), c.rows);
    if (!c.words) continue;
    shown.clear();
    Show_Error(T_Language::LATIN, c.answer);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find(c.words), std::string::npos) << shown[0];
    EXPECT_NE(shown[0].find(where), std::string::npos) << shown[0];
  }

  // A statement whose link is lost (the server ended the connection) names the server as well.
  platform::Result_Set rs;
  ASSERT_EQ(db_->connection()->query("SELECT CONNECTION_ID() AS C", {}, rs), platform::Db_Status::Ok);
  platform::Connection killer(db_->Connection_String());
  ASSERT_EQ(killer.open(), platform::Db_Status::Ok);
  ASSERT_EQ(killer.execute_direct("KILL " + rs.value("C").as_text()), platform::Db_Status::Ok);
  EXPECT_EQ(insert(10), DB_LINK_LOST);
  shown.clear();
  Show_Error(T_Language::LATIN, DB_LINK_LOST);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find(where), std::string::npos) << shown[0];
  Set_Message_Dialog({});
}

// A server that hangs (stopped with SIGSTOP) holds a unit of work no longer than the read timeout
// promises: what follows a lost link in the unit (another statement's reconnection, the reconnection
// at the unit's end and a lost commit's look-up) gets only the time left of it, not timeouts of its
// own. Once the server runs again the next unit connects with the full timeouts. The server stopped
// is the outage tests' own (scripts/test.sh starts it beside the shared one): the other test programs
// must not wait on it meanwhile.
TEST_P(Session_Transaction_Test, A_Stopped_Server_Holds_A_Unit_No_Longer_Than_The_Read_Timeout) {
  if (!maria()) GTEST_SKIP() << "an embedded file has no server to stop";
  test_db::Maria_Server outage;
  const char* pid_text = std::getenv("ZYL_TEST_MARIADB_OUTAGE_PID");
  if (!test_db::Read_Maria_Env(outage, "ZYL_TEST_MARIADB_OUTAGE") || pid_text == nullptr || std::atoi(pid_text) <= 0)
    GTEST_SKIP() << "no server of the outage tests (scripts/test.sh sets ZYL_TEST_MARIADB_OUTAGE and its _PID)";
  const pid_t server = std::atoi(pid_text);
  const std::string address = outage.server + ":" + outage.port;

  // The location's database made on the outage server as well, and the session's link moved there.
  platform::Connection admin(test_db::Maria_Connection_Text(outage, outage.database));
  ASSERT_EQ(admin.open(), platform::Db_Status::Ok) << admin.last_error_text();
  const std::string database = location().server_database();
  ASSERT_EQ(admin.execute_direct("CREATE DATABASE " + database), platform::Db_Status::Ok) << admin.last_error_text();
  const std::string shared_address = db_->Server_Name();
  struct Back_To_The_Shared_Server {
    platform::Connection& admin;
    O_DB_Info* db;
    std::string database, address;
    ~Back_To_The_Shared_Server() {
      db->Force_Close_DB();
      db->Server_Name(address);
      admin.execute_direct("DROP DATABASE IF EXISTS " + database);
    }
  } back{admin, db_, database, shared_address};

  // Seconds instead of a site's 5 and 30, to keep the test short. The old road waited the connect
  // timeout on top of the read timeout (8 s); the bound leaves 2.5 s for a loaded machine.
  constexpr int kConnect = 4, kRead = 4;
  platform::set_default_server_timeouts(kConnect, kRead);
  struct Restore_Timeouts {
    ~Restore_Timeouts() { platform::set_default_server_timeouts(0, 0); }
  } restore_timeouts;
  db_->Force_Close_DB();  // connected again, to the outage server with the short timeouts
  db_->Server_Name(address);
  ASSERT_EQ(db_->Open_DB(), 0);
  ASSERT_EQ(db_->connection()->execute_direct("CREATE TABLE " + table_ +
                                              " (ID INTEGER NOT NULL, NAME VARCHAR(40), PRIMARY KEY (ID))"),
            platform::Db_Status::Ok);
  struct Stopped {
    pid_t pid;
    // The signal stops the server's threads as the kernel gets to each: a statement sent at once
    // could still be answered by one that runs on. The stop holds once every thread shows it.
    explicit Stopped(pid_t p) : pid(p) {
      kill(pid, SIGSTOP);
      const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      while (!(held = Every_Thread_Stopped(pid)) && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    bool held = false;
    ~Stopped() { kill(pid, SIGCONT); }
  };
  ASSERT_FALSE(Every_Thread_Stopped(server));
  using Clock = std::chrono::steady_clock;
  const auto bound = std::chrono::milliseconds(kRead * 1000 + 2500);

  {  // A save whose last statements the server never answers: the commit mark waits the read
     // timeout, so the COMMIT is never sent (the server rolls the unit back once it runs again); the
     // reconnection the unit's end makes would wait the connect timeout on top.
    T_Session_Transaction unit(session_id());
    ASSERT_TRUE(unit.started());
    ASSERT_EQ(insert(1), 0);
    T_Result answer = 0;
    Clock::duration took{};
    {
      Stopped stopped(server);
      ASSERT_TRUE(stopped.held) << "the server did not stop";
      const auto start = Clock::now();
      answer = unit.Commit();
      took = Clock::now() - start;
    }
    EXPECT_EQ(answer, DB_NOT_COMMITTED);
    EXPECT_LT(took, bound) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
  }
  {  // A statement the server never answers, and the unit's next statement, which would reconnect.
    T_Session_Transaction unit(session_id());
    ASSERT_TRUE(unit.started());
    T_Result first = 0, second = 0;
    Clock::duration took{};
    {
      Stopped stopped(server);
      ASSERT_TRUE(stopped.held) << "the server did not stop";
      const auto start = Clock::now();
      first = insert(2);
      second = insert(3);
      unit.Commit();
      took = Clock::now() - start;
    }
    EXPECT_EQ(first, DB_LINK_LOST);
    EXPECT_NE(second, 0);
    EXPECT_LT(took, bound) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
  }
  {  // A whole save: a statement before its unit of work, the unit, and a look-up after it. Neither
     // the unit nor the look-up starts the bound afresh (each reconnection waited its own timeouts):
     // the read timeout holds for the whole save, and its answer is a failure.
    T_Result before = 0, unit_answer = 0, after = 0;
    Clock::duration took{};
    {
      Stopped stopped(server);
      ASSERT_TRUE(stopped.held) << "the server did not stop";
      const auto start = Clock::now();
      {
        const T_Session_Operation save(session_id());
        before = db_->Exec_SQL("DO 1", {});
        {
          T_Session_Transaction unit(session_id());
          unit_answer = unit.started() ? insert(6) : unit.start_result();
          if (unit.started()) unit.Commit();
        }
        after = db_->Exec_SQL("DO 1", {});
      }
      took = Clock::now() - start;
    }
    EXPECT_NE(before, 0);
    EXPECT_NE(unit_answer, 0);
    EXPECT_NE(after, 0);
    EXPECT_LT(took, bound) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
  }
  EXPECT_EQ(committed_rows(), 0);
  // The server back: the next unit goes through, and a statement of 1 s is waited for (more than a
  // connection cut to a lost unit's time left would wait).
  T_Session_Transaction unit(session_id());
  ASSERT_TRUE(unit.started());
  ASSERT_EQ(insert(4), 0);
  ASSERT_EQ(db_->Exec_SQL("DO SLEEP(1)", {}), 0)
      << (db_->connection() != nullptr ? db_->connection()->last_error_text() : "the link was dropped");
  EXPECT_EQ(unit.Commit(), 0);
  EXPECT_EQ(committed_rows(), 1);
}

TEST_P(Session_Transaction_Test, An_End_Without_A_Start_Is_Ignored_And_Logged) {
  // A transaction someone runs on the connection outside the session's count.
  ASSERT_EQ(db_->Start_Transaction(), 0);
  ASSERT_EQ(insert(1), 0);
  EXPECT_EQ(session_end_transaction(session_id()), 0);
  EXPECT_EQ(depth(), 0);
  EXPECT_TRUE(db_->In_Transaction());
  EXPECT_EQ(committed_rows(), 0);
  const std::string log = Load_File_As_Text(Err_Log_Name(session_id()));
  EXPECT_NE(log.find("end trans. without start"), std::string::npos) << log;
  db_->platform_connection()->rollback();
}

TEST_P(Session_Transaction_Test, A_Forced_End_Ends_Every_Level) {
  for (int i = 0; i < 3; ++i) ASSERT_EQ(session_start_transaction(session_id()), 0);
  ASSERT_EQ(insert(1), 0);
  EXPECT_EQ(Session_List().end_session_transaction(session_id(), true), 0);
  EXPECT_EQ(depth(), 0);
  EXPECT_EQ(committed_rows(), 1);
}

TEST_P(Session_Transaction_Test, A_Connection_Opened_Inside_Joins_The_Transaction) {
  // A second database, prepared before the unit starts (DDL would end a server's transaction).
  T_DB_Data second;
  db_->assign_to_db_data(second);
  const std::string second_db =
      maria() ? location().server_database() + "_b" : location().folder() + "SECOND.DB";
  if (maria()) {
    ASSERT_EQ(db_->connection()->execute_direct("CREATE DATABASE " + second_db), platform::Db_Status::Ok);
  }
  second.Sql_DB_Name = second_db;
  {
    O_DB_Info prepare;
    prepare.assign_from_db_data(second);
    ASSERT_EQ(prepare.Open_DB(), 0);
    ASSERT_EQ(prepare.connection()->execute_direct("CREATE TABLE T_LATE (ID INTEGER)"),
              platform::Db_Status::Ok);
    prepare.Force_Close_DB();
  }

  ASSERT_EQ(session_start_transaction(session_id()), 0);
  ASSERT_EQ(insert(1), 0);
  O_DB_Info* late = get_session_db_info_by_data(session_id(), second);
  ASSERT_NE(late, nullptr);
  ASSERT_NE(late, db_);
  EXPECT_FALSE(late->In_Transaction());
  ASSERT_EQ(late->Open_DB(), 0);
  EXPECT_TRUE(late->In_Transaction());
  ASSERT_EQ(late->Exec_SQL("INSERT INTO T_LATE (ID) VALUES (?)", {platform::Value(9)}), 0);
  set_session_error_no(session_id(), -1054);
  EXPECT_EQ(session_end_transaction(session_id()), -1054);
  EXPECT_EQ(committed_rows(), 0);
  EXPECT_FALSE(late->In_Transaction());
  platform::Result_Set rs;
  ASSERT_EQ(late->connection()->query("SELECT COUNT(*) AS N FROM T_LATE", {}, rs), platform::Db_Status::Ok);
  EXPECT_EQ(rs.value("N").as_integer(), 0);
  if (maria()) db_->connection()->execute_direct("DROP DATABASE " + second_db);
}

TEST_P(Session_Transaction_Test, A_Failed_Start_Is_Answered_And_Recorded) {
  // A connection of the session that cannot be opened.
  T_DB_Data bad;
  db_->assign_to_db_data(bad);
  if (maria())
    bad.User_Name = "nobody_here";
  else
    bad.Sql_DB_Name = "/proc/no_such_folder/x.db";

  // Inner level: the outer unit is already running; the failure rolls it back at its end.
  ASSERT_EQ(session_start_transaction(session_id()), 0);
  ASSERT_EQ(insert(1), 0);
  O_DB_Info* broken = get_session_db_info_by_data(session_id(), bad);
  ASSERT_NE(broken, nullptr);
  const T_Result failed = session_start_transaction(session_id());
  EXPECT_EQ(failed, DB_CANNOT_OPEN);
  EXPECT_EQ(depth(), 1);  // the failed level was not entered
  EXPECT_EQ(get_session_error_no(session_id()), failed);
  EXPECT_EQ(session_end_transaction(session_id()), failed);
  EXPECT_EQ(committed_rows(), 0);

  // Outermost level: nothing is left running, and the guard reports the failure.
  {
    T_Session_Transaction unit(session_id());
    EXPECT_FALSE(unit.started());
    EXPECT_EQ(unit.start_result(), DB_CANNOT_OPEN);
    EXPECT_EQ(depth(), 0);
    EXPECT_FALSE(db_->In_Transaction());
    EXPECT_EQ(unit.Commit(), DB_CANNOT_OPEN);
  }
  EXPECT_EQ(depth(), 0);
}

TEST_P(Session_Transaction_Test, The_Guard_Rolls_Back_Unless_Committed) {
  {
    T_Session_Transaction unit(session_id());
    ASSERT_TRUE(unit.started());
    ASSERT_EQ(insert(1), 0);
    // leaves the scope without Commit, as an early return would
  }
  EXPECT_EQ(depth(), 0);
  EXPECT_EQ(committed_rows(), 0);
  {
    T_Session_Transaction outer(session_id());
    ASSERT_EQ(insert(2), 0);
    {
      T_Session_Transaction inner(session_id());
      ASSERT_EQ(insert(3), 0);
      inner.Rollback(-1037);
    }
    EXPECT_EQ(outer.Commit(), -1037);
  }
  EXPECT_EQ(committed_rows(), 0);
  {
    T_Session_Transaction unit(session_id());
    ASSERT_EQ(insert(4), 0);
    EXPECT_EQ(unit.Commit(), 0);
  }
  EXPECT_EQ(committed_rows(), 1);
}

TEST_P(Session_Transaction_Test, Path_Change_Closes_The_Connections) {
  o_session& s = session();
  s.path(s.path());
  EXPECT_TRUE(db_->Connected());
  s.path(location().folder() + "other/");
  EXPECT_FALSE(db_->Connected());
  EXPECT_EQ(db_->Driver_Name(), "");
  s.path(location().folder());
  ASSERT_EQ(get_session_sys_db_info(session_id()), db_);
  EXPECT_EQ(db_->Open_DB(), 0);  // filled again from the folder
}

INSTANTIATE_TEST_SUITE_P(Engines, Session_Transaction_Test, test_db::All_Engines(),
                         test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
