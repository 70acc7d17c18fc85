#pragma once

// A savepoint inside the session's running unit of work (sessions.h): a part of the unit that can be
// taken back alone while the rest stays, as when many documents share one unit of work and a refused
// one must leave nothing of itself without taking the others with it.
//
// It is set on every connection whose transaction runs (the forced one alone when set). Rollback
// takes back every write since it on those connections, and the error number recorded in the session
// since, so that the unit's end commits the rest; Release keeps the writes. Neither is final: the
// unit's own end decides. A failure to set, roll back or release is recorded as the session's error
// number, so the unit rolls back as a whole; so is a Rollback when a connection joined the unit after
// the savepoint, since its writes could not be taken back. Without a running unit of work there is
// nothing to set: the start fails (-1057).
//
// User-interface thread only.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"

namespace zyl {

namespace platform {
class Connection;
}

class T_Session_Savepoint {
 public:
  explicit T_Session_Savepoint(std::string_view session_id);
  // Neither released nor rolled back: released (the writes stay, for the unit to decide).
  ~T_Session_Savepoint();
  T_Session_Savepoint(const T_Session_Savepoint&) = delete;
  T_Session_Savepoint& operator=(const T_Session_Savepoint&) = delete;

  T_Result start_result() const { return f_start_result; }
  bool started() const { return f_start_result == 0; }
  T_Result Release();
  T_Result Rollback();

 private:
  T_Result Run_On_All(const char* verb);
  std::string f_session_id;
  std::string f_name;
  int f_number = 0;  // the number in the name, held until the object goes (0: none)
  std::vector<platform::Connection*> f_connections;
  int f_error_no = 0;  // the session's error number when it was set
  T_Result f_start_result = 0;
  bool f_ended = false;
};

}  // namespace zyl
