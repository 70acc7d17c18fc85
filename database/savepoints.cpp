#include "database/savepoints.h"

#include <algorithm>
#include <mutex>

#include "database/connections.h"
#include "database/sessions.h"
#include "foundation/basic_session.h"
#include "foundation/error_log.h"
#include "platform/db/connection.h"

namespace zyl {

namespace {

// The platform connections whose transaction runs in the session, each once.
std::vector<platform::Connection*> Transaction_Connections(o_session& session) {
  std::vector<platform::Connection*> out;
  const auto add = [&out](const O_DB_Info* info) {
    platform::Connection* connection = info ? info->platform_connection() : nullptr;
    if (connection == nullptr || !connection->in_transaction()) return;
    if (std::find(out.begin(), out.end(), connection) == out.end()) out.push_back(connection);
  };
  if (session.force_db_info() != nullptr) {
    add(session.force_db_info());
    return out;
  }
  add(&session.sys_db_info());
  for (int i = 0; i < session.db_info_list().count(); ++i) add(session.db_info_list().get_item(i));
  return out;
}

// Savepoints of one name replace each other on some engines: every savepoint held at one time has a
// name of its own, the smallest number no other holds. Savepoints nest, so the names are those of
// their depths, few and the same unit after unit: the engine's statements for them are prepared
// once, where a new name for each (a voucher's savepoint in a bulk load) was a new statement each.
std::mutex& Savepoint_Numbers_Lock() {
  static std::mutex lock;
  return lock;
}
std::vector<bool>& Savepoint_Numbers_Held() {
  static std::vector<bool> held;  // index n - 1: number n held
  return held;
}

int Take_Savepoint_No() {
  std::lock_guard<std::mutex> guard(Savepoint_Numbers_Lock());
  std::vector<bool>& held = Savepoint_Numbers_Held();
  const auto free = std::find(held.begin(), held.end(), false);
  const auto index = static_cast<std::size_t>(free - held.begin());
  if (free == held.end()) held.push_back(true);
  else *free = true;
  return static_cast<int>(index) + 1;
}

void Give_Back_Savepoint_No(int number) {
  if (number <= 0) return;
  std::lock_guard<std::mutex> guard(Savepoint_Numbers_Lock());
  std::vector<bool>& held = Savepoint_Numbers_Held();
  if (static_cast<std::size_t>(number) <= held.size()) held[static_cast<std::size_t>(number) - 1] = false;
}

}  // namespace

T_Session_Savepoint::T_Session_Savepoint(std::string_view session_id) : f_session_id(session_id) {
  std::lock_guard<std::recursive_mutex> guard(Session_Lock());
  o_session* session = Session_List().get_session(f_session_id);
  if (session == nullptr || session->transaction_depth() == 0) {
    f_start_result = DB_ERROR;
    f_ended = true;
    return;
  }
  f_number = Take_Savepoint_No();
  f_name = "ZYL_SAVEPOINT_" + std::to_string(f_number);
  f_connections = Transaction_Connections(*session);
  f_error_no = get_session_error_no(f_session_id);
  f_start_result = Run_On_All("SAVEPOINT ");
  f_ended = f_start_result != 0;
}

T_Session_Savepoint::~T_Session_Savepoint() {
  if (!f_ended) Release();
  Give_Back_Savepoint_No(f_number);
}

T_Result T_Session_Savepoint::Run_On_All(const char* verb) {
  const std::string sql = verb + f_name;
  for (platform::Connection* connection : f_connections) {
    const platform::Db_Status status = connection->execute(sql);
    if (status != platform::Db_Status::Ok) {
      Log_Session_Error(f_session_id, sql + ": " + connection->last_error_text());
      return Record_Session_Write_Result(f_session_id, Db_Status2Result(status, DB_EXEC_ERROR));
    }
  }
  return 0;
}

T_Result T_Session_Savepoint::Release() {
  if (f_ended) return f_start_result;
  f_ended = true;
  return Run_On_All("RELEASE SAVEPOINT ");
}

T_Result T_Session_Savepoint::Rollback() {
  if (f_ended) return f_start_result != 0 ? f_start_result : DB_ROLLED_BACK;
  f_ended = true;
  {
    // A connection that joined the unit after the savepoint holds writes nothing can take back.
    std::lock_guard<std::recursive_mutex> guard(Session_Lock());
    o_session* session = Session_List().get_session(f_session_id);
    if (session == nullptr) return DB_ROLLED_BACK;
    for (platform::Connection* connection : Transaction_Connections(*session))
      if (std::find(f_connections.begin(), f_connections.end(), connection) == f_connections.end()) {
        Log_Session_Error(f_session_id, "rollback to " + f_name + ": a connection joined the unit after it");
        return Record_Session_Write_Result(f_session_id, DB_ROLLED_BACK);
      }
  }
  // The session's error number is put back first: a failure of the statements below is recorded
  // afresh and rolls the unit back.
  set_session_error_no(f_session_id, f_error_no);
  if (const T_Result back = Run_On_All("ROLLBACK TO SAVEPOINT "); back != 0) return back;
  return Run_On_All("RELEASE SAVEPOINT ");
}

}  // namespace zyl
