/*
 * Keeps a list of light session objects, finds or creates them by id and drops those left idle.
 * Each object holds a counted share of a basic session, where company, user and path live, so a
 * change made through one holder is seen by the others. A look-up first removes expired objects,
 * then searches, then creates one if the id is admitted, and last renews the access time.
 * Session_Class_List builds the process-wide list with its global object, which answers blank ids
 * and, in single-session mode, every id.
 */
#include "dictionary/session_class.h"

#include <chrono>
#include <cmath>
#include <utility>

#include "database/sessions.h"
#include "foundation/basic_session.h"
#include "foundation/globals.h"
#include "foundation/text.h"

namespace zyl {

namespace {

// An empty function stands for the system clock; Now_Days tests for that on each call.
std::function<double()>& Class_Clock() {
  static std::function<double()> clock;
  return clock;
}

// Days since 1899-12-30 with the fraction of the day.
double Now_Days() {
  if (Class_Clock()) return Class_Clock()();
  using namespace std::chrono;
  // 25569 is the number of days from 1899-12-30 to 1970-01-01, where the system clock starts
  // counting. Noon on 2 January 1970 UTC gives 1.5 + 25569 = 25570.5.
  return duration<double>(system_clock::now().time_since_epoch()).count() / 86400.0 + 25569.0;
}

std::unique_ptr<o_session_class_list>& List_Holder() {
  static std::unique_ptr<o_session_class_list> list;
  return list;
}

// Drops this object's hold on its own basic session (not the one the current id names).
void Release_Basic_Session(o_basic_session* session) {
  // The last holder deletes the basic session and the others just count down: a count of 3 becomes
  // 2, and a count of 1 ends in the delete. The pointer must not be used after this call.
  if (session == nullptr) return;
  if (session->create_count <= 1)
    delete session;
  else
    --session->create_count;
}

}  // namespace

// Applies at once to sessions that already exist: their stored times are measured against the new
// clock, so it has to count in the same days.
void Set_Session_Class_Clock(std::function<double()> clock) {
  Class_Clock() = std::move(clock);
}

// Recursive, so a thread that already holds the lock can call add_new_session, which takes it
// again.
std::recursive_mutex& Session_Class_Lock() {
  static std::recursive_mutex lock;
  return lock;
}

// ---------------------------------------------------------------------------------------------
// o_session_class

o_session_class::o_session_class(std::string_view session_id)
    : o_basic_session_user(Open_Basic_Session(session_id)),
      f_init_time(Now_Days()),
      f_last_access_time(f_init_time),
      f_security(std::make_unique<o_security>()),
      f_dict_list(std::make_unique<o_comp_dict_lists>(session_id)) {}

o_session_class::~o_session_class() {
  // The dictionary cache and the security object go first, while the basic session still exists;
  // the hold on it is given up last.
  f_dict_list.reset();
  f_security.reset();
  Release_Basic_Session(f_basic_session);
}

void o_session_class::comp_id(std::string_view comp_id) {
  if (f_basic_session) f_basic_session->Comp_Id = std::string(comp_id);
}

// Outside single-session mode the first call marks the parameters loaded and still gives -1, and
// the next gives 0. The callers in this file ignore the result, so -1 does not stop a look-up.
T_Result o_session_class::load_main_params() {
  if (f_basic_session == nullptr) return -1;
  if (f_basic_session->main_params_loaded) return 0;
  if (!O_Main_Data().single_session) f_basic_session->main_params_loaded = true;
  return -1;
}

std::string o_session_class::comp_id() const {
  return f_basic_session ? f_basic_session->Comp_Id : std::string{};
}

// Copies the identity afresh on every call, because the basic session may have changed since the
// last one. A reference kept across such a change shows the old user until security() is called
// again.
o_security& o_session_class::security() {
  f_security->session_id = session_id();
  f_security->user_id = user_id();
  f_security->user_type(user_type());
  return *f_security;
}

T_Logic o_session_class::get_logic_param(std::string_view name) const {
  return f_params_list.get_param_logic(name);
}
void o_session_class::put_logic_param(std::string_view name, T_Logic value) {
  // The first argument is a count: this makes a text of one character, the logic value itself.
  f_params_list.put_param(name, std::string(1, value));
}

// A blank path or company leaves the present one alone. A given path counts as a change even when
// it equals the old one, while a company counts only when it differs. load_main_params runs last,
// once all the new values are stored.
void o_session_class::set_session_data(const O_Flds& record) {
  if (!f_basic_session) return;
  bool changed = false;
  const std::string new_path = record.Name_AsText("PATH");
  if (!Trim_Text(new_path).empty()) {
    path(new_path);
    changed = true;
  }
  o_basic_session& b = *f_basic_session;
  b.site_account_id = Update_Text(b.site_account_id, record.Name_AsText("ACCOUNT_ID"));
  b.User_Id = Update_Text(b.User_Id, record.Name_AsText("USER_ID"));
  b.consolid_comp_id = Update_Text(b.consolid_comp_id, record.Name_AsText("CONSOLID_COMP_ID"));
  const std::string comp = record.Name_AsText("COMP_ID");
  if (!Trim_Text(comp).empty()) {
    if (comp != b.Comp_Id) changed = true;
    b.Comp_Id = comp;
  }
  site_id_prefix(record.Name_AsText("SITE_ID_PREFIX"));
  if (changed) load_main_params();
}

void o_session_class::get_session_data(O_Flds& record) const {
  record.clear_data();
  record.Add_Text_Fld("PATH", path());
  record.Add_Text_Fld("ACCOUNT_ID", site_account_id());
  record.Add_Text_Fld("USER_ID", user_id());
  record.Add_Text_Fld("COMP_ID", comp_id());
  record.Add_Text_Fld("SITE_ID_PREFIX", site_id_prefix());
  record.Add_Text_Fld("CONSOLID_COMP_ID", consolid_comp_id());
}

void o_session_class::set_access_time() {
  f_last_access_time = Now_Days();
}

long long o_session_class::idle_seconds() const {
  // The small addend absorbs rounding before the floor. Near day 45000 a double resolves about
  // 6e-7 seconds, so an exact 1500 seconds could come out a hair below and be cut to 1499.
  return static_cast<long long>(std::floor((Now_Days() - f_last_access_time) * 24.0 * 60.0 * 60.0 + 1e-6));
}

bool o_session_class::is_expired() const {
  // The limit is 25 minutes. The current session is exempt however long it idles, so the object in
  // use is not removed during a look-up.
  return session_id() != Current_Session_Id() && idle_seconds() >= 1500;
}

// ---------------------------------------------------------------------------------------------
// o_session_class_list

o_session_class_list::~o_session_class_list() {
  free_sessions();
}

// Does not look for an existing object with the same id; get_session searches before it comes
// here. A blank id gets a generated one.
o_session_class* o_session_class_list::add_new_session(std::string_view id) {
  const std::string session_id = Trim_Text(id).empty() ? New_Session_Id() : std::string(id);
  std::lock_guard<std::recursive_mutex> guard(Session_Class_Lock());
  // The process-wide list takes every new object, whichever list was asked.
  o_session_class_list& list = List_Holder() ? *List_Holder() : *this;
  list.f_items.push_back(std::make_unique<o_session_class>(session_id));
  // The list owns the object through a unique_ptr, so the returned pointer stays valid when the
  // vector grows and ends when the object is deleted from the list.
  return list.f_items.back().get();
}

o_session_class* o_session_class_list::add_new_session_with_data(std::string_view id,
                                                                 std::string_view site_account_id,
                                                                 std::string_view path,
                                                                 std::string_view comp_id) {
  o_session_class* session = add_new_session(id);
  session->site_account_id(site_account_id);
  // Path and company go into the basic session, so other holders of the same id see them too.
  if (o_basic_session* b = session->basic_session()) b->Path = std::string(path);
  session->comp_id(comp_id);
  return session;
}

o_session_class* o_session_class_list::get_new_session_with_path(std::string_view path) {
  return add_new_session_with_data(New_Session_Id(), "", path, "001");
}

o_session_class* o_session_class_list::get_new_session() {
  // While the global object is being created f_global_session is still null, so even
  // single-session mode goes on to make a new one.
  if (O_Main_Data().single_session && f_global_session) return f_global_session;
  return get_new_session_with_path(Program_Path());
}

std::string o_session_class_list::get_new_path_session_id(std::string_view path) {
  return get_new_session_with_path(path)->session_id();
}

std::string o_session_class_list::get_new_session_id() {
  return get_new_session()->session_id();
}

o_session_class* o_session_class_list::get_session(std::string_view id) {
  // This early return leaves the access time of the global object unchanged.
  if (Trim_Text(id).empty() || O_Main_Data().single_session) return f_global_session;
  // Must precede the search: an erase shifts the indexes, and an expired id should not be found
  // and revived by the very look-up that comes too late. Such an id then has to pass
  // Session_Admitted again.
  remove_expired_sessions();
  o_session_class* session = nullptr;
  const int index = session_index(id);
  if (index >= 0) {
    session = f_items[static_cast<std::size_t>(index)].get();
    session->load_main_params();
  } else if (!Session_Admitted(id)) {
    // As for the full sessions: an id nobody logged in under brings no object into being.
    session = nullptr;
  } else if (id != "XX") {
    session = add_new_session_with_data(id, "", Program_Path(), "001");
  } else {
    session = add_new_session_with_data("XX", "XX", "C:\\\\", "001");
  }
  // Each successful look-up restarts the idle count, including those made to read or set the error
  // number.
  if (session) session->set_access_time();
  return session;
}

T_Result o_session_class_list::delete_session(std::string_view id) {
  const int index = session_index(id);
  if (index < 0) return -1;
  // The erase destroys the object, so the global pointer is cleared first and does not dangle.
  if (f_items[static_cast<std::size_t>(index)].get() == f_global_session) f_global_session = nullptr;
  f_items.erase(f_items.begin() + index);
  return 0;
}

void o_session_class_list::remove_expired_sessions() {
  if (O_Main_Data().single_session) return;
  // Runs backwards, so an erase moves only items already visited. The test against count() covers
  // the case that a deletion shortened the list by more than one.
  for (int i = count() - 1; i >= 0; --i) {
    if (i >= count()) continue;
    if (get_item(i)->is_expired()) delete_session(get_item(i)->session_id());
  }
}

int o_session_class_list::get_session_error(std::string_view id) {
  o_session_class* session = get_session(id);
  // The session can be null, for instance for an id that is not admitted; -1 is then the answer.
  if (!session || !session->basic_session()) return -1;
  return session->basic_session()->error_no;
}

void o_session_class_list::set_session_error(std::string_view id, int error_no) {
  o_session_class* session = get_session(id);
  if (session && session->basic_session()) session->basic_session()->error_no = error_no;
}

void o_session_class_list::create_global_session() {
  // In single-session mode the object shares the global session's basic session (every basic-session
  // look-up answers the current one), so the identity the global session holds stays as it is.
  if (O_Main_Data().single_session && Get_Basic_Session(Current_Session_Id()) != nullptr) {
    // Takes the lock here because this branch pushes the object itself, passing by
    // add_new_session.
    std::lock_guard<std::recursive_mutex> guard(Session_Class_Lock());
    f_items.push_back(std::make_unique<o_session_class>(Current_Session_Id()));
    f_global_session = f_items.back().get();
  } else {
    f_global_session = get_new_session();
  }
  // Making the global object current also keeps it from expiring, for as long as the current id
  // stays its own.
  Current_Session_Id() = f_global_session->session_id();
}

o_session_class_list& Session_Class_List() {
  std::unique_ptr<o_session_class_list>& holder = List_Holder();
  if (!holder) {
    // The full sessions start first: the global object then joins the global session's identity.
    Session_List();
    // The holder is filled before the global object is made, so add_new_session already finds the
    // process-wide list.
    holder = std::make_unique<o_session_class_list>();
    holder->create_global_session();
  }
  return *holder;
}

void Free_Session_Class_List() {
  // The holder is empty once this returns, so the next Session_Class_List call builds a new list
  // and global object. Pointers to the old sessions are dead by then.
  List_Holder().reset();
}

}  // namespace zyl
