#pragma once

// Sessions: the working context of one user on one data location. o_session wraps a basic session
// (identity, company, folder, error number, system parameters: foundation/basic_session.h) and adds
// the database connections opened for that work, the session's flags, captions, languages, and the
// transaction depth. The process-wide session list finds sessions by id.
//
// The desktop program runs in single-session mode (O_Main_Data.single_session): every look-up
// answers the one global session created with the list. Sessions created by id and dropped after
// 1500 idle seconds serve environments with several sessions in one process; there a look-up of an
// unknown id creates its session only when the installed admission admits the id
// (Set_Session_Admission), so no request reaches data under an id nobody logged in with.
//
// The session's transaction. Invariants, with the function that makes each transition:
//  1. depth (f_in_transaction) >= 0; 0 means no unit of work runs.
//  2. start_transaction: 0 -> 1 clears the error number, then starts a database transaction on each
//     of the session's connections; n -> n+1 (n > 0) leaves the error number alone, so an error
//     recorded by an inner level is never forgotten by a later start.
//  3. A write that fails while depth > 0 records its code as the error number (the first one stays:
//     Record_Session_Write_Result); so does a connection whose transaction cannot start. A start
//     that fails is answered to its caller and does not raise the depth (start_transaction).
//  4. end_transaction: n -> n-1 for n > 1 only counts down. 1 -> 0 ends every connection's
//     transaction: rollback when the error number is set, commit otherwise; then the error number
//     is cleared.
//  5. An end at depth 0 (without a start) is ignored and logged: it must never commit a transaction
//     someone else runs. A forced end ends the transaction at once whatever the depth.
//
// What the layers above attach to a session (its dictionary cache, its security tables) are
// extensions the session owns; a factory installed by those layers attaches them to every new
// session, and copy_from_session clones them.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "foundation/basic_session.h"
#include "foundation/captions.h"
#include "foundation/enums.h"
#include "foundation/lang_records.h"
#include "foundation/obj_list.h"
#include "foundation/param_list.h"
#include "database/connections.h"

namespace zyl {

class o_session;

// Something a higher layer attaches to a session and the session owns.
class o_session_extension : public O_Plain_Object {
 public:
  // A copy for another session (copy_from_session); nullptr when the extension is not copied.
  virtual std::unique_ptr<o_session_extension> clone_for(o_session& target) const = 0;
};

class o_session : public o_basic_session_user {
 public:
  explicit o_session(std::string_view session_id);
  ~o_session() override;
  o_session(const o_session&) = delete;
  o_session& operator=(const o_session&) = delete;

 protected:
  // A different path closes the session's connections.
  void path_changed() override;

 public:
  // --- identity (kept in the basic session; the rest is in o_basic_session_user)
  std::string comp_id() const;
  // Stores the company and sets it on every listed connection (a changed company clears its data).
  void comp_id(std::string_view comp_id);

  // --- parts
  O_Sys_DB_Info& sys_db_info() { return *f_sys_db_info; }
  O_DB_Info* force_db_info() const { return f_force_db_info; }
  o_db_info_list& db_info_list() { return f_db_info_list; }
  O_language_Captions& captions_list() { return f_captions_list; }
  o_language_text_list& languages() { return f_languages; }
  o_server_data_list* server_list() const { return f_server_list; }
  void server_list(o_server_data_list* list) { f_server_list = list; }
  o_param_list& params_list() { return f_params_list; }
  int transaction_depth() const { return f_in_transaction; }
  // The depth of the operations the user waits for as a whole (T_Session_Operation).
  int operation_depth() const { return f_operations; }
  // The outermost operation begins (every connection of the session counts a lost link from then on)
  // or ends (the bound of a lost link is over).
  void begin_operation();
  void end_operation();

  // The dictionary cache and the security tables of the layers above (nullptr until attached).
  o_session_extension* dict_list() const { return f_dict_list.get(); }
  void dict_list(std::unique_ptr<o_session_extension> ext) { f_dict_list = std::move(ext); }
  o_session_extension* security_ext() const { return f_security.get(); }
  void security_ext(std::unique_ptr<o_session_extension> ext) { f_security = std::move(ext); }

  T_Logic get_logic_param(std::string_view name) const;
  void put_logic_param(std::string_view name, T_Logic value);

  // Reads "PATH", "ACCOUNT_ID", "USER_ID", "COMP_ID", "SITE_ID_PREFIX", "CONSOLID_COMP_ID".
  void set_session_data(const O_Flds& record);
  // Empties the record and adds the six text fields in that order.
  void get_session_data(O_Flds& record) const;
  // The security loader of the layers above for this session; -1 when none is installed.
  T_Result load_security();
  void copy_from_session(const o_session& other);

  void set_force_db_info(O_DB_Info* db_info) { f_force_db_info = db_info; }
  void clear_force_db_info() { f_force_db_info = nullptr; }

  void set_access_time();
  long long idle_seconds() const;
  bool is_expired() const;

  // 0, or the failure of a connection's start. A failed start does not enter its level: the depth
  // stays as it was and the caller stops without an end. At the outermost level whatever did start
  // is rolled back at once; at an inner level the failure is recorded as the error number, so the
  // outer end rolls back.
  T_Result start_transaction();
  // 0, or the code of the first connection whose commit or rollback failed. An end at depth 0
  // without force is ignored (logged) and answers 0.
  T_Result end_transaction(bool force);

  // Reads the system parameters once (a failed read is not retried until the path, the company or
  // the user changes); in single-session mode into the process-wide set. 0 when they are loaded.
  T_Result load_main_params();
  // Forgets that they were read and reads them again (a new user or company).
  T_Result reload_main_params();

  // --- connections (session_connections.cpp)
  void pack_db_info_list();
  int add_db_info(O_DB_Info* db_info);
  O_DB_Info* find_db_info(std::string_view server, std::string_view database, T_DB_TYPE role);
  void close_db_infos();

 private:
  std::string f_id;
  std::unique_ptr<O_Sys_DB_Info> f_sys_db_info;
  O_DB_Info* f_force_db_info = nullptr;
  o_db_info_list f_db_info_list;  // owned connections, freed by the destructor
  std::unique_ptr<o_session_extension> f_dict_list;
  int f_in_transaction = 0;
  int f_operations = 0;
  O_language_Captions f_captions_list;
  double f_init_time = 0;
  double f_last_access_time = 0;
  std::unique_ptr<o_session_extension> f_security;
  o_language_text_list f_languages;
  o_server_data_list* f_server_list = nullptr;
  o_param_list f_params_list;
};

class o_session_list : public o_owned_session_list<o_session> {
 public:
  o_session_list();
  ~o_session_list();

  o_session* add_new_session(std::string_view id);
  o_session* add_new_session_with_data(std::string_view id, std::string_view site_account_id,
                                       std::string_view path, std::string_view comp_id);
  o_session* get_new_session_with_path(std::string_view path);
  o_session* get_new_session();
  std::string get_new_path_session_id(std::string_view path);
  std::string get_new_session_id();
  o_session* get_session(std::string_view id);
  o_session* get_session_by_comp(std::string_view comp_id) const;
  T_Result delete_session(std::string_view id);
  void remove_expired_sessions();
  int get_session_error(std::string_view id);
  void set_session_error(std::string_view id, int error_no);
  void set_force_db_info(std::string_view id, O_DB_Info* db_info);
  void clear_force_db_info(std::string_view id);
  T_Result start_session_transaction(std::string_view id);
  T_Result end_session_transaction(std::string_view id, bool force);
  void create_global_session();

  // --- connections (session_connections.cpp)
  O_DB_Info* get_db_info(std::string_view session_id, std::string_view module_id, T_DB_TYPE role,
                         std::string_view comp_id);
  O_DB_Info* get_db_info_by_db_data(std::string_view session_id, const T_DB_Data& data);
  O_loc_DB_Info& get_loc_db_info();
  O_DB_Info* get_config_db_info(std::string_view session_id);
  O_DB_Info* get_sys_db_info(std::string_view session_id);
  o_module_db_data* get_module_db_data(std::string_view session_id, std::string_view module_id,
                                       std::string_view comp_id);
  o_module_db_data* load_module_db_data(std::string_view session_id, std::string_view module_id,
                                        std::string_view comp_id);
  o_module_db_data_list& module_db_data_list() { return f_module_db_data_List; }
  O_language_Captions& Language_Captions() { return f_Language_Captions; }

 private:
  o_module_db_data_list f_module_db_data_List;
  std::unique_ptr<O_loc_DB_Info> f_loc_db_info;
  O_language_Captions f_Language_Captions;
};

// The process-wide session list with its global session, created on first use (the current session
// id is set to the global session's id then).
o_session_list& Session_List();
// Frees the list and every session (the end of the process; tests start afresh after it).
void Free_Session_List();
// The re-entrant session lock.
std::recursive_mutex& Session_Lock();

// --- process-wide functions
o_session* find_session(std::string_view id);
int get_session_transaction_depth(std::string_view id);
int get_session_operation_depth(std::string_view id);

// One operation the user waits for as a whole (a save: the reads before its unit of work, the unit,
// the look-up of a lost commit and the reads after it). A link lost anywhere in it bounds the rest
// of it by the read timeout from the call that lost it, reconnections included: the units of work
// inside it do not start the bound afresh. Nested operations join the outermost.
class T_Session_Operation {
 public:
  explicit T_Session_Operation(std::string_view session_id);
  ~T_Session_Operation();
  T_Session_Operation(const T_Session_Operation&) = delete;
  T_Session_Operation& operator=(const T_Session_Operation&) = delete;

 private:
  std::string f_session_id;
};
void set_session_force_db_info(std::string_view id, O_DB_Info* db_info);
void clear_session_force_db_info(std::string_view id);
T_Result session_start_transaction(std::string_view id);
// The error number read before the end: the error that decided between commit and rollback. When
// the end itself fails (a commit refused) and no error was recorded, that failure's code.
int session_end_transaction(std::string_view id);

// Records the result of a write: while the session's transaction runs, a non-zero code becomes the
// session's error number unless one is recorded already, so the outermost end rolls back. Answers the
// code unchanged. Outside a transaction nothing is recorded.
T_Result Record_Session_Write_Result(std::string_view id, T_Result code);

// The unit of work every write goes through: starts the session transaction and, unless Commit ran,
// ends it as failed when it goes out of scope, so an early return can never leave half a document.
class T_Session_Transaction {
 public:
  explicit T_Session_Transaction(std::string_view session_id);
  ~T_Session_Transaction();
  T_Session_Transaction(const T_Session_Transaction&) = delete;
  T_Session_Transaction& operator=(const T_Session_Transaction&) = delete;

  // The start's result: a caller stops when it is not 0 (there is then nothing to end).
  T_Result start_result() const { return f_start_result; }
  bool started() const { return f_start_result == 0; }
  // Ends the level; answers what session_end_transaction answers (0 when everything committed, at
  // the outermost level), or the start's failure when the level never started.
  int Commit();
  // Records the code (when non-zero) and ends the level; the outermost end then rolls back.
  int Rollback(T_Result code = DB_ROLLED_BACK);

 private:
  std::string f_session_id;
  T_Result f_start_result = 0;
  bool f_ended = false;
};

// --- hooks of the layers above
// Attaches the extensions of a new session (dictionary cache, security tables).
void Set_Session_Extension_Factory(std::function<void(o_session&)> factory);
// Loads the security tables of a session (load_security).
void Set_Session_Security_Loader(std::function<T_Result(std::string_view session_id)> loader);
// Multi-session mode: whether a look-up of an id that no session has may create a session for it.
// Without an admission installed, and whenever it answers false, such a look-up answers nullptr; the
// log-in layer admits only the ids of sessions that were authenticated.
void Set_Session_Admission(std::function<bool(std::string_view session_id)> admission);
// The installed admission's answer for the id; false without one.
bool Session_Admitted(std::string_view session_id);
// Fills a session's system parameters from the parameter table (load_main_params); 0 on success.
void Set_Session_Param_Loader(
    std::function<T_Result(std::string_view session_id, o_param_list& params)> loader);
// The clock of access times and expiry, in days (whole days plus the fraction); empty restores the
// system clock.
void Set_Session_Clock(std::function<double()> clock);

}  // namespace zyl
