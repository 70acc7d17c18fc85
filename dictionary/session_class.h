#pragma once

// The lighter session object: o_session_class carries a session's identity (through the shared
// basic session), its dictionary cache, security object, captions, languages and parameters, and its
// access times, but no database connections and no transactions; loading its system parameters and
// its security tables does nothing. It lives in a list of its own with one global object.
//
// The desktop program never asks for one; the list and its global object are made on first use.
// Look-ups follow the session list's rules (database/sessions.h): single-session mode answers the
// global object; otherwise an unknown id gets an object only when the log-in layer admits the id.
//
// Invariant: an object holds its basic session from construction to destruction (one holder
// counted in create_count) and releases that very basic session, whatever the current session id is
// by then.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "database/fields.h"
#include "dictionary/dict_lists.h"
#include "dictionary/session_security.h"
#include "foundation/captions.h"
#include "foundation/enums.h"
#include "foundation/lang_records.h"
#include "foundation/param_list.h"

namespace zyl {

class o_basic_session;

class o_session_class : public o_basic_session_user {
 public:
  // Opens the basic session of the id (shared with every other holder of it) and makes the
  // dictionary cache, the security object and the lists; depth 0; both times now.
  explicit o_session_class(std::string_view session_id);
  ~o_session_class() override;
  o_session_class(const o_session_class&) = delete;
  o_session_class& operator=(const o_session_class&) = delete;

  virtual void hook0() {}
  // Stores the company in the basic session only.
  virtual void comp_id(std::string_view comp_id);
  // 0 when the basic session's parameters are loaded; otherwise -1, having marked them loaded
  // (without reading anything) outside single-session mode.
  virtual T_Result load_main_params();
  void path_changed() override {}
  // Nothing to load: 0.
  virtual T_Result load_security() { return 0; }

  std::string comp_id() const;

  o_security& security();
  o_comp_dict_lists& dict_list() { return *f_dict_list; }
  O_language_Captions& captions_list() { return f_captions_list; }
  o_language_text_list& languages() { return f_languages; }
  o_server_data_list* server_list() const { return f_server_list; }
  void server_list(o_server_data_list* list) { f_server_list = list; }
  o_param_list& params_list() { return f_params_list; }

  T_Logic get_logic_param(std::string_view name) const;
  void put_logic_param(std::string_view name, T_Logic value);
  // "PATH", "ACCOUNT_ID", "USER_ID", "COMP_ID", "SITE_ID_PREFIX", "CONSOLID_COMP_ID"; a given path or
  // a changed company ends with load_main_params.
  void set_session_data(const O_Flds& record);
  void get_session_data(O_Flds& record) const;

  void set_access_time();
  long long idle_seconds() const;
  // Idle for 1500 seconds or more, unless it is the current session.
  bool is_expired() const;

 private:
  O_language_Captions f_captions_list;
  double f_init_time = 0;
  double f_last_access_time = 0;
  std::unique_ptr<o_security> f_security;
  std::unique_ptr<o_comp_dict_lists> f_dict_list;
  o_language_text_list f_languages;
  o_server_data_list* f_server_list = nullptr;
  o_param_list f_params_list;
};

class o_session_class_list : public o_owned_session_list<o_session_class> {
 public:
  o_session_class_list() = default;
  ~o_session_class_list();

  // Under the session-class lock a new object joins the process-wide list, whichever list is asked.
  o_session_class* add_new_session(std::string_view id);
  o_session_class* add_new_session_with_data(std::string_view id, std::string_view site_account_id,
                                             std::string_view path, std::string_view comp_id);
  o_session_class* get_new_session_with_path(std::string_view path);
  o_session_class* get_new_session();
  std::string get_new_path_session_id(std::string_view path);
  std::string get_new_session_id();
  o_session_class* get_session(std::string_view id);
  T_Result delete_session(std::string_view id);
  void remove_expired_sessions();
  int get_session_error(std::string_view id);
  void set_session_error(std::string_view id, int error_no);
  void create_global_session();

  O_language_Captions& Language_Captions() { return f_Language_Captions; }

 private:
  O_language_Captions f_Language_Captions;
};

// The process-wide list with its global object, made on first use.
o_session_class_list& Session_Class_List();
// Frees the list and every object (tests start afresh after it).
void Free_Session_Class_List();
std::recursive_mutex& Session_Class_Lock();
// The clock of access times, in days; empty restores the system clock.
void Set_Session_Class_Clock(std::function<double()> clock);

}  // namespace zyl
