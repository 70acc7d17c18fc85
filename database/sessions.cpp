/*
 * Keeps the process's sessions and runs each session's nested transactions over its database
 * connections. Session_List makes the one list and its global session on first use; get_session
 * then finds, makes or refuses a session for an id, after dropping those idle too long. A
 * transaction is a level count: every start reaches the connections, so those added since the
 * outer start join in, but only the last end does. The error number in the basic session is what
 * turns that end into a rollback, so an inner failure undoes the whole unit. Higher layers install
 * the loaders, the admission test and the clock as callbacks, and the scope classes at the end
 * pair starts with ends.
 */
#include "database/sessions.h"

#include <chrono>
#include <cmath>
#include <optional>

#include "foundation/basic_session.h"
#include "foundation/config_files.h"
#include "foundation/error_log.h"
#include "foundation/globals.h"
#include "foundation/name_keys.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "database/fields.h"

namespace zyl {

namespace {

// This callback and the four below live in function-local statics, so a setter may run during the
// static initialisation of another file and still find its holder built.
std::function<void(o_session&)>& Extension_Factory() {
  static std::function<void(o_session&)> factory;
  return factory;
}

std::function<T_Result(std::string_view)>& Security_Loader() {
  static std::function<T_Result(std::string_view)> loader;
  return loader;
}

std::function<T_Result(std::string_view, o_param_list&)>& Param_Loader() {
  static std::function<T_Result(std::string_view, o_param_list&)> loader;
  return loader;
}

// Whether a session may be made for an id no session has (multi-session mode); none installed
// admits nothing.
std::function<bool(std::string_view)>& Session_Admission() {
  static std::function<bool(std::string_view)> admission;
  return admission;
}

std::function<double()>& Session_Clock() {
  static std::function<double()> clock;
  return clock;
}

// Days since 1899-12-30 with the fraction of the day, the platform's date-time form.
double Now_Days() {
  // An installed clock must answer in days as well, because idle_seconds multiplies the difference
  // by 86400.
  if (Session_Clock()) return Session_Clock()();
  using namespace std::chrono;
  double seconds = duration<double>(system_clock::now().time_since_epoch()).count();
  // 25569 is the number of days from 1899-12-30 to 1970-01-01, where the system clock starts.
  // 43200 seconds after that start gives 0.5 + 25569 = 25569.5, noon of the first day.
  return seconds / 86400.0 + 25569.0;
}

std::unique_ptr<o_session_list>& List_Holder() {
  // A list still alive at exit is freed by this holder's destructor, and freeing a session reads the
  // process record, the current session id and the basic-session list. Those are made first here so
  // that they are destroyed after the holder, whatever else started first.
  static const bool foundation_first = (O_Main_Data(), Current_Session_Id(), Basic_Session_List(), true);
  (void)foundation_first;
  static std::unique_ptr<o_session_list> list;
  return list;
}

}  // namespace

void Set_Session_Extension_Factory(std::function<void(o_session&)> factory) {
  Extension_Factory() = std::move(factory);
}
void Set_Session_Security_Loader(std::function<T_Result(std::string_view)> loader) {
  Security_Loader() = std::move(loader);
}
void Set_Session_Admission(std::function<bool(std::string_view)> admission) {
  Session_Admission() = std::move(admission);
}
bool Session_Admitted(std::string_view id) {
  return Session_Admission() && Session_Admission()(id);
}
void Set_Session_Param_Loader(std::function<T_Result(std::string_view, o_param_list&)> loader) {
  Param_Loader() = std::move(loader);
}
void Set_Session_Clock(std::function<double()> clock) {
  Session_Clock() = std::move(clock);
}

// Recursive because locked calls nest on one thread: session_start_transaction holds it while
// get_session may reach add_new_session, which locks again.
std::recursive_mutex& Session_Lock() {
  static std::recursive_mutex lock;
  return lock;
}

o_session_list& Session_List() {
  std::unique_ptr<o_session_list>& holder = List_Holder();
  if (!holder) {
    // The holder is filled before the global session is made, so code reached from there, such as
    // the extension factory, finds this list when it calls Session_List and does not start a
    // second one.
    holder = std::make_unique<o_session_list>();
    holder->create_global_session();
  }
  return *holder;
}

// The current session id is cleared only after the list is gone, because freeing the sessions
// still reads it. The next Session_List call builds a new list with a new global session.
void Free_Session_List() {
  List_Holder().reset();
  Current_Session_Id().clear();
}

// ---------------------------------------------------------------------------------------------
// o_session

o_session::o_session(std::string_view session_id)
    : o_basic_session_user(Open_Basic_Session(session_id)),
      f_id(session_id),
      f_sys_db_info(std::make_unique<O_Sys_DB_Info>()),
      f_init_time(Now_Days()),
      f_last_access_time(f_init_time) {
  f_sys_db_info->session_id(f_id);
  // The factory runs last, so it receives a session whose basic session, system connection and
  // times are already set.
  if (Extension_Factory()) Extension_Factory()(*this);
}

// The order is written out because members left to themselves would be destroyed after this body,
// when the basic session has already been closed. The connections, dictionaries and security data
// go while it is still open.
o_session::~o_session() {
  f_sys_db_info.reset();
  f_db_info_list.clear_data();
  f_dict_list.reset();
  f_security.reset();
  Close_Basic_Session(f_id);
}

std::string o_session::comp_id() const {
  return get_session_comp_id(session_id());
}

// Unlike set_session_data, this does not reload the main parameters; a caller that needs those of
// the new company calls reload_main_params.
void o_session::comp_id(std::string_view comp_id) {
  if (f_basic_session) f_basic_session->Comp_Id = std::string(comp_id);
  for (int i = 0; i < f_db_info_list.count(); ++i)
    if (O_DB_Info* info = f_db_info_list.get_item(i)) info->comp_id(comp_id);
}

T_Logic o_session::get_logic_param(std::string_view name) const {
  return f_params_list.get_param_logic(name);
}
void o_session::put_logic_param(std::string_view name, T_Logic value) {
  f_params_list.put_param(name, std::string(1, value));
}

void o_session::set_session_data(const O_Flds& record) {
  if (!f_basic_session) return;
  // Only the path and the company lead to a reload. A path counts as changed whenever the record
  // gives one, even the same one; a company counts only when it differs from the current one.
  bool changed = false;
  std::string new_path = record.Name_AsText("PATH");
  if (!Trim_Text(new_path).empty()) {
    path(new_path);
    changed = true;
  }
  o_basic_session& b = *f_basic_session;
  b.site_account_id = Update_Text(b.site_account_id, record.Name_AsText("ACCOUNT_ID"));
  b.User_Id = Update_Text(b.User_Id, record.Name_AsText("USER_ID"));
  b.consolid_comp_id = Update_Text(b.consolid_comp_id, record.Name_AsText("CONSOLID_COMP_ID"));
  std::string comp = record.Name_AsText("COMP_ID");
  if (!Trim_Text(comp).empty()) {
    if (comp != b.Comp_Id) changed = true;
    b.Comp_Id = comp;
  }
  site_id_prefix(record.Name_AsText("SITE_ID_PREFIX"));
  // The reload waits until the account, user and company are in place, so the loader works with
  // the new values.
  if (changed) reload_main_params();
}

T_Result o_session::reload_main_params() {
  // Clearing the flag is what forces the read: load_main_params answers 0 at once while it is set.
  if (f_basic_session) f_basic_session->main_params_loaded = false;
  return load_main_params();
}

// The field names are those set_session_data reads, so a record taken from one session can be
// applied to another.
void o_session::get_session_data(O_Flds& record) const {
  record.clear_data();
  record.Add_Text_Fld("PATH", path());
  record.Add_Text_Fld("ACCOUNT_ID", site_account_id());
  record.Add_Text_Fld("USER_ID", user_id());
  record.Add_Text_Fld("COMP_ID", comp_id());
  record.Add_Text_Fld("SITE_ID_PREFIX", site_id_prefix());
  record.Add_Text_Fld("CONSOLID_COMP_ID", consolid_comp_id());
}

T_Result o_session::load_security() {
  return Security_Loader() ? Security_Loader()(session_id()) : -1;
}

void o_session::copy_from_session(const o_session& other) {
  if (f_basic_session && other.f_basic_session) f_basic_session->copy_from_session(*other.f_basic_session);
  f_sys_db_info->Assign_DB_Data(*other.f_sys_db_info);
  // Only the settings are copied, and only when both sessions have a forced connection; the
  // pointer itself is not handed over.
  if (f_force_db_info && other.f_force_db_info) f_force_db_info->Assign_DB_Data(*other.f_force_db_info);
  f_db_info_list.clear_data();
  for (int i = 0; i < other.f_db_info_list.count(); ++i) {
    O_DB_Info* source = other.f_db_info_list.get_item(i);
    if (!source) continue;
    // Each connection is copied into a new object under this session's id, so closing or freeing
    // one session's connections does not touch the other's.
    auto* copy = new O_DB_Info();
    copy->session_id(f_id);
    copy->Assign(*source);
    f_db_info_list.add(copy);
  }
  // A source without dictionaries or security data leaves this session without them too; whatever
  // it held before is freed by the assignment.
  f_dict_list = other.f_dict_list ? other.f_dict_list->clone_for(*this) : nullptr;
  f_security = other.f_security ? other.f_security->clone_for(*this) : nullptr;
  f_in_transaction = other.f_in_transaction;
  f_languages.assign_from(other.f_languages);
  f_params_list.assign_from(other.f_params_list);
}

void o_session::set_access_time() {
  f_last_access_time = Now_Days();
}

// A gap of 1500 seconds may come back as 1499.999999; with 0.0001 added the floor gives 1500
// instead of 1499.
long long o_session::idle_seconds() const {
  // A small allowance keeps a whole number of seconds whole after the trip through day fractions.
  return static_cast<long long>(std::floor((Now_Days() - f_last_access_time) * 86400.0 + 1e-4));
}

// The current session does not expire, however long it is idle. Any other expires at 1500 seconds
// (25 minutes) without access, the limit itself included.
bool o_session::is_expired() const {
  return session_id() != Current_Session_Id() && idle_seconds() >= 1500;
}

T_Result o_session::load_main_params() {
  if (!f_basic_session) return -1;
  if (f_basic_session->main_params_loaded) return 0;
  // Set before the loader runs: the loader is given the session id, and a look-up of that session
  // would otherwise find the flag unset and start loading again. It stays set after a failure, so
  // a failed load is not repeated until something clears the flag.
  f_basic_session->main_params_loaded = true;
  if (!Param_Loader()) return -1;
  // In single-session mode every reader is given the process-wide set (get_session_params), so the
  // stored values go there.
  o_main_sys_params& params =
      O_Main_Data().single_session ? Main_Sys_Params() : f_basic_session->main_params();
  return Param_Loader()(session_id(), params) == 0 ? 0 : -1;
}

void o_session::path_changed() {
  // The connections' settings came from the old folder, so they are closed and reset here. The
  // parameters are only marked as not loaded; a later find_session reads them.
  close_db_infos();
  // The parameters stored at the other location do not apply here.
  if (f_basic_session) f_basic_session->main_params_loaded = false;
}

// The session's transaction (see the invariants in sessions.h).

T_Result o_session::start_transaction() {
  const bool outermost = f_in_transaction == 0;
  // Only the outermost start forgets an earlier error: an error an inner level recorded must still
  // roll the whole unit back.
  if (outermost && f_basic_session) f_basic_session->error_no = 0;
  // The level is counted before any connection starts, so the failure path below can undo it with
  // an ordinary end_transaction.
  ++f_in_transaction;
  pack_db_info_list();
  // A new unit of work is a new operation: the bound an earlier one lost its link under is over
  // (unless the unit is part of an operation the user waits for as a whole).
  if (outermost && f_operations == 0) {
    if (f_force_db_info) f_force_db_info->End_Operation();
    if (f_sys_db_info) f_sys_db_info->End_Operation();
    for (int i = 0; i < f_db_info_list.count(); ++i) f_db_info_list.get_item(i)->End_Operation();
  }

  T_Result result = 0;
  // A forced connection is the whole unit of work: no other connection is started. end_transaction
  // makes the same choice, so the forced connection must not be set or cleared between a start and
  // its end.
  if (f_force_db_info) {
    result = f_force_db_info->Start_Transaction();
  } else {
    // A transaction may be the first thing a session does, before get_sys_db_info has loaded the
    // system settings, so they are loaded here when missing.
    if (Is_Empty_Text(f_sys_db_info->Driver_Name()) || Is_Empty_Text(f_sys_db_info->Server_Name())) {
      T_DB_Data data;
      if (Load_Ini_Cfg(path(), data)) {
        data.DB_Type = f_sys_db_info->DB_Type();
        Split_Stored_Driver(data);
        f_sys_db_info->assign_from_db_data(data);
        f_sys_db_info->Adjust_Db_Info();
      }
    }
    result = f_sys_db_info->Start_Transaction();
    // A connection without its own driver or server takes the system database's. Every start of a
    // level passes here (each write joins the unit of work), and nearly always every connection has
    // its own: the system database's settings are copied only when one lacks them.
    const auto lacks_own = [](const O_DB_Info* info) {
      return Is_Empty_Text(info->Driver_Name()) || Is_Empty_Text(info->Server_Name());
    };
    // One copy serves every connection that lacks settings, so the search stops at the first. The
    // second loop uses the same test, so sys_data is filled whenever it is read there.
    std::optional<T_DB_Data> sys_data;
    for (int i = 0; i < f_db_info_list.count() && !sys_data; ++i)
      if (lacks_own(f_db_info_list.get_item(i))) f_sys_db_info->assign_to_db_data(sys_data.emplace());
    for (int i = 0; i < f_db_info_list.count(); ++i) {
      O_DB_Info* info = f_db_info_list.get_item(i);
      if (lacks_own(info)) {
        // The assignment brings the system database's role with it, so the connection's own role
        // is saved and put back.
        T_DB_TYPE role = info->DB_Type();
        info->assign_from_db_data(*sys_data);
        info->DB_Type(role);
      }
      // The remaining connections are started even after one has failed; the code kept is that of
      // the first failure.
      T_Result started = info->Start_Transaction();
      if (result == 0) result = started;
    }
  }
  if (result == 0) return 0;

  // The level is not entered. The failure is recorded (Start_Transaction did it); at the outermost
  // level the connections that did start are rolled back now, as the caller will not end them.
  if (f_basic_session && f_basic_session->error_no == 0) f_basic_session->error_no = result;
  // At the outermost level the error number is already set, so this end takes the count from 1 to
  // 0 and rolls back. An inner level only gives back its count; the recorded error stays and makes
  // the outermost end roll back.
  if (outermost) {
    end_transaction(false);
  } else {
    --f_in_transaction;
  }
  return result;
}

T_Result o_session::end_transaction(bool force) {
  // Forcing sets the count to 1 so that the decrement below reaches 0. At depth 3 a forced end
  // finishes the unit at once, while a plain one goes to 2 and leaves the connections alone.
  if (force) {
    f_in_transaction = 1;
  } else if (f_in_transaction <= 0) {
    // An end without a start: whatever transaction runs belongs to someone else's unit of work.
    f_in_transaction = 0;
    Log_Session_Error(session_id(), "end trans. without start trans. : ignored");
    return 0;
  }
  --f_in_transaction;
  pack_db_info_list();
  if (f_in_transaction > 0) return 0;

  if (f_force_db_info) return f_force_db_info->end_Transaction();

  T_Result result = f_sys_db_info->end_Transaction();
  for (int i = 0; i < f_db_info_list.count(); ++i) {
    O_DB_Info* info = f_db_info_list.get_item(i);
    // The system connection was ended just above, so it is passed over if the list holds it as
    // well.
    if (info == f_sys_db_info.get()) continue;
    // A refused commit turns the rest of the unit into a rollback.
    if (result != 0 && f_basic_session && f_basic_session->error_no == 0) f_basic_session->error_no = result;
    T_Result ended = info->end_Transaction();
    if (result == 0) result = ended;
  }
  // Cleared only after the last connection has ended; done earlier, it would let the remaining
  // ones commit work that belongs to a failed unit.
  if (f_basic_session) f_basic_session->error_no = 0;
  f_in_transaction = 0;
  return result;
}

// ---------------------------------------------------------------------------------------------
// o_session_list

o_session_list::o_session_list() : f_loc_db_info(std::make_unique<O_loc_DB_Info>()) {
  f_loc_db_info->DB_Type(T_DB_TYPE::LOC_DB_TYPE);
}

o_session_list::~o_session_list() {
  f_loc_db_info.reset();
  f_module_db_data_List.clear_data();
  free_sessions();
}

// No check is made for a session that already has this id; get_session looks first. The list owns
// the session, and the returned pointer survives growth of the vector because only the unique_ptr
// moves. It ends with delete_session.
o_session* o_session_list::add_new_session(std::string_view id) {
  std::string session_id = Trim_Text(id).empty() ? New_Session_Id() : std::string(id);
  std::lock_guard<std::recursive_mutex> guard(Session_Lock());
  f_items.push_back(std::make_unique<o_session>(session_id));
  return f_items.back().get();
}

o_session* o_session_list::add_new_session_with_data(std::string_view id, std::string_view site_account_id,
                                                     std::string_view path, std::string_view comp_id) {
  o_session* session = add_new_session(id);
  // The values go straight into the basic session without the reload of set_session_data, so the
  // parameters are left to a later look-up.
  if (o_basic_session* b = session->basic_session()) {
    b->site_account_id = std::string(site_account_id);
    b->Path = std::string(path);
    b->Comp_Id = std::string(comp_id);
  }
  return session;
}

o_session* o_session_list::get_new_session_with_path(std::string_view path) {
  return add_new_session_with_data(New_Session_Id(), "", path, "001");
}

o_session* o_session_list::get_new_session() {
  // In single-session mode the global session is answered again. On the first call, from
  // create_global_session, the pointer is still null, so a real session is made by the line below.
  if (O_Main_Data().single_session && f_global_session) return f_global_session;
  return get_new_session_with_path(Program_Path());
}

std::string o_session_list::get_new_path_session_id(std::string_view path) {
  return get_new_session_with_path(path)->session_id();
}

std::string o_session_list::get_new_session_id() {
  return get_new_session()->session_id();
}

o_session* o_session_list::get_session(std::string_view id) {
  // A blank id means the global session, and so does any id in single-session mode. This return
  // comes before the expiry sweep and does not renew the access time.
  if (Trimmed_Name(id).empty() || O_Main_Data().single_session) return f_global_session;
  // The sweep comes before the look-up, so an id idle past its limit is not revived but has to be
  // admitted again. It also has to precede session_index, because deletions shift the positions.
  remove_expired_sessions();
  o_session* session = nullptr;
  int index = session_index(id);
  if (index >= 0) {
    session = f_items[static_cast<std::size_t>(index)].get();
    // Sessions start without parameters and lose them when their path changes; both cases are
    // caught up with here.
    if (session->basic_session() && !session->basic_session()->main_params_loaded)
      session->load_main_params();
  } else if (!Session_Admitted(id)) {
    // An id nobody logged in under must not bring a session (company "001", the program folder)
    // into being: only ids the log-in layer admits get one.
    session = nullptr;
  } else if (id != "XX") {
    session = add_new_session_with_data(id, "", Program_Path(), "001");
  } else {
    session = add_new_session_with_data("XX", "XX", "C:\\\\", "001");
  }
  // Any look-up that gets this far restarts the idle time, even one that only asks for the error
  // number or the transaction depth.
  if (session) session->set_access_time();
  return session;
}

o_session* o_session_list::get_session_by_comp(std::string_view comp_id) const {
  // Searching from the end answers the session added last when several work on the same company.
  for (auto it = f_items.rbegin(); it != f_items.rend(); ++it)
    if ((*it)->comp_id() == comp_id) return it->get();
  return nullptr;
}

T_Result o_session_list::delete_session(std::string_view id) {
  int index = session_index(id);
  if (index < 0) return -1;
  // The global pointer does not own the session, so it is cleared before the erase would leave it
  // dangling. A blank id then gets null from get_session.
  if (f_items[static_cast<std::size_t>(index)].get() == f_global_session) f_global_session = nullptr;
  f_items.erase(f_items.begin() + index);
  return 0;
}

void o_session_list::remove_expired_sessions() {
  if (O_Main_Data().single_session) return;
  // Running backwards keeps a deletion from shifting entries not yet visited. The index is checked
  // against the count again in case a deletion took out more than one entry.
  for (int i = count() - 1; i >= 0; --i) {
    if (i >= count()) continue;
    o_session* session = get_item(i);
    if (session->is_expired()) delete_session(session->session_id());
  }
}

int o_session_list::get_session_error(std::string_view id) {
  o_session* session = get_session(id);
  if (!session || !session->basic_session()) return -1;
  return session->basic_session()->error_no;
}

void o_session_list::set_session_error(std::string_view id, int error_no) {
  o_session* session = get_session(id);
  if (session && session->basic_session()) session->basic_session()->error_no = error_no;
}

void o_session_list::set_force_db_info(std::string_view id, O_DB_Info* db_info) {
  if (o_session* session = get_session(id)) session->set_force_db_info(db_info);
}

void o_session_list::clear_force_db_info(std::string_view id) {
  if (o_session* session = get_session(id)) session->clear_force_db_info();
}

T_Result o_session_list::start_session_transaction(std::string_view id) {
  o_session* session = get_session(id);
  // A start without a session fails, so the caller does not write outside a transaction; an end
  // without one answers 0, as there is nothing to end.
  return session ? session->start_transaction() : DB_NOT_OPENED;
}

T_Result o_session_list::end_session_transaction(std::string_view id, bool force) {
  o_session* session = get_session(id);
  return session ? session->end_transaction(force) : 0;
}

void o_session_list::create_global_session() {
  f_global_session = get_new_session();
  // Being the current session also exempts the global session from expiry, as long as its id stays
  // the current one.
  Current_Session_Id() = f_global_session->session_id();
}

// ---------------------------------------------------------------------------------------------
// Process-wide functions

o_session* find_session(std::string_view id) {
  o_session* session = nullptr;
  {
    std::lock_guard<std::recursive_mutex> guard(Session_Lock());
    session = Session_List().get_session(id);
  }
  // get_session loads the parameters only for a session it found by id. One it has just made, or
  // the global one, gets them here.
  if (session && session->basic_session() && !session->basic_session()->main_params_loaded)
    session->load_main_params();
  return session;
}

int get_session_operation_depth(std::string_view id) {
  std::lock_guard<std::recursive_mutex> guard(Session_Lock());
  o_session* session = Session_List().get_session(id);
  return session ? session->operation_depth() : 0;
}

void o_session::begin_operation() {
  // Operations nest by count: only the step from 0 to 1 marks the connections, and only the step
  // back to 0 in end_operation unmarks them.
  if (f_operations++ > 0) return;
  // Only a connection already made is marked (asking for one would connect); one made during the
  // operation is marked by its opening.
  const auto mark = [](O_DB_Info* db) {
    if (db != nullptr && db->Connected()) db->connection()->set_in_operation(true);
  };
  mark(f_force_db_info);
  mark(f_sys_db_info.get());
  for (int i = 0; i < f_db_info_list.count(); ++i) mark(f_db_info_list.get_item(i));
}

void o_session::end_operation() {
  // An end without a begin is ignored, so the count does not fall below zero.
  if (f_operations == 0 || --f_operations > 0) return;
  const auto end = [](O_DB_Info* db) {
    if (db == nullptr) return;
    // The mark can only be taken off a live connection, but End_Operation runs for an unconnected
    // one too, since its link may have been lost during the operation.
    if (db->Connected()) db->connection()->set_in_operation(false);
    db->End_Operation();
  };
  end(f_force_db_info);
  end(f_sys_db_info.get());
  for (int i = 0; i < f_db_info_list.count(); ++i) end(f_db_info_list.get_item(i));
}

T_Session_Operation::T_Session_Operation(std::string_view session_id) : f_session_id(session_id) {
  std::lock_guard<std::recursive_mutex> guard(Session_Lock());
  if (o_session* session = Session_List().get_session(f_session_id)) session->begin_operation();
}

// The session is looked up again by id instead of through a kept pointer, because it may have been
// deleted in the meantime. A session made anew under the same id has a count of zero, which
// end_operation ignores.
T_Session_Operation::~T_Session_Operation() {
  std::lock_guard<std::recursive_mutex> guard(Session_Lock());
  if (o_session* session = Session_List().get_session(f_session_id)) session->end_operation();
}

int get_session_transaction_depth(std::string_view id) {
  std::lock_guard<std::recursive_mutex> guard(Session_Lock());
  o_session* session = Session_List().get_session(id);
  return session ? session->transaction_depth() : 0;
}

void set_session_force_db_info(std::string_view id, O_DB_Info* db_info) {
  Session_List().set_force_db_info(id, db_info);
}

void clear_session_force_db_info(std::string_view id) {
  Session_List().clear_force_db_info(id);
}

T_Result session_start_transaction(std::string_view id) {
  std::lock_guard<std::recursive_mutex> guard(Session_Lock());
  return Session_List().start_session_transaction(id);
}

int session_end_transaction(std::string_view id) {
  // Read before the end, because the outermost end may reset it to 0. If an inner write recorded
  // 5, the rollback itself can succeed with 0 and the caller still gets 5. An inner end reports
  // the error as well, although nothing has been rolled back yet.
  int error_no = get_session_error_no(id);
  T_Result ended = 0;
  {
    std::lock_guard<std::recursive_mutex> guard(Session_Lock());
    ended = Session_List().end_session_transaction(id, false);
  }
  return error_no != 0 ? error_no : ended;
}

T_Result Record_Session_Write_Result(std::string_view id, T_Result code) {
  if (code == 0) return 0;
  // Only the first failure of a unit is kept, so later ones that follow from it do not hide the
  // cause. Outside a transaction nothing is recorded and the code is just passed back.
  if (get_session_transaction_depth(id) > 0 && get_session_error_no(id) == 0) set_session_error_no(id, code);
  return code;
}

// ---------------------------------------------------------------------------------------------
// T_Session_Transaction

T_Session_Transaction::T_Session_Transaction(std::string_view session_id)
    : f_session_id(session_id), f_start_result(session_start_transaction(session_id)) {
  f_ended = f_start_result != 0;  // a failed start entered no level
}

// Leaving the scope without a Commit, by an early return or an exception, rolls back.
T_Session_Transaction::~T_Session_Transaction() {
  if (!f_ended) Rollback();
}

int T_Session_Transaction::Commit() {
  // After a failed start there is no level to end, so the start's code is answered. After an
  // earlier Commit or Rollback the start result is 0, so a repeated call ends nothing and answers
  // 0.
  if (f_ended) return f_start_result;
  f_ended = true;
  return session_end_transaction(f_session_id);
}

int T_Session_Transaction::Rollback(T_Result code) {
  if (f_ended) return f_start_result;
  // A rollback is a recorded error followed by an ordinary end. At an inner level it therefore
  // only marks the unit: the outer Commit then rolls everything back and returns this code. An
  // error recorded earlier is kept and returned instead.
  Record_Session_Write_Result(f_session_id, code != 0 ? code : DB_ROLLED_BACK);
  f_ended = true;
  return session_end_transaction(f_session_id);
}

}  // namespace zyl
