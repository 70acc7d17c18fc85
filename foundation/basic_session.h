#pragma once

// The basic session: the plain record of who is working where (user, company, consolidated company,
// data location and its folder, site prefix, module and menu ids, screen size, the session's system
// parameters and a few per-session parameter lists). Code deep in the database or form layers holds
// only a session id text and asks for these values through the small functions below.
//
// One process-wide list holds every basic session. A session is found by id; a blank id, and any id
// while the process runs in single-session mode (O_Main_Data.single_session), means the process-wide
// current session id. The full session of the dictionary layer owns one basic session and adds its
// connections, dictionaries and captions.
//
// Invariants:
//  - a session is in the list from its construction to its destruction (it adds and removes itself);
//  - create_count is the number of holders that opened it; Close_Basic_Session frees it when the last
//    holder closes, never before;
//  - error_no is the error recorded during the session's current transaction: while it is non-zero the
//    end of the outermost transaction rolls back.
//
// Nothing here raises: an unknown session gives empty texts, "0", 0, "MSSQL" or the process-wide
// system parameters, and setters then do nothing. User-interface thread only; the list takes no lock.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "foundation/enums.h"
#include "foundation/param_list.h"
#include "foundation/text.h"

namespace zyl {

class o_main_sys_params;
class T_Stream;

class o_basic_session {
 public:
  explicit o_basic_session(std::string_view session_id);
  virtual ~o_basic_session();
  o_basic_session(const o_basic_session&) = delete;
  o_basic_session& operator=(const o_basic_session&) = delete;

  // The session's screen against the size forms were designed for; 1 when either is 100 or less.
  double screen_width_ratio() const;
  double screen_height_ratio() const;

  const std::string& site_id_prefix() const { return f_site_id_prefix; }
  // A blank prefix is ignored; otherwise the field and the "SITE_ID_PREFIX" key are set.
  void site_id_prefix(std::string_view prefix);
  void init_site_id_prefix();

  // Writes PATH, ACCOUNT_ID, USER_ID, COMP_ID, SITE_ID_PREFIX and CONSOLID_COMP_ID into the list.
  void get_session_data(o_param_list& list) const;
  // Reads the same keys and USER_TYPE back; a blank value keeps the old one.
  void set_session_data(const o_param_list& list);
  // Everything except the id, the module id, the create count, the error number and the picture's
  // contents. Parameter lists are copied by value, extra_data by reference.
  void copy_from_session(const o_basic_session& other);

  o_main_sys_params& main_params() { return *f_main_params; }
  const o_main_sys_params& main_params() const { return *f_main_params; }
  T_Stream& User_image() { return *f_User_image; }
  const T_Stream& User_image() const { return *f_User_image; }

  o_param_list f_session_data;  // the exchange form of the identity
  std::string basic_session_id;
  bool main_params_loaded = false;
  std::string module_id;
  int create_count = 1;
  int screen_width = 0;
  int screen_height = 0;
  o_param_list session_errors;
  std::string account_id;
  T_Language language = T_Language::ARABIC;
  int error_no = 0;
  // What a result code alone cannot tell the user (which server failed), kept for the message that
  // reports that code: set_session_error_detail / take_session_error_detail.
  int error_detail_code = 0;
  std::string error_detail_atext;
  std::string error_detail_ltext;
  std::string site_account_id;
  std::string Path;  // the data folder; the program's folder at creation
  std::string path_id;
  T_Logic path_is_secured = '0';
  std::string User_Id;
  std::string User_password;
  std::string User_image_text;
  std::string user_aname;
  std::string user_lname;
  std::string user_type;
  std::string Comp_Id = "001";
  std::string cust_aname;
  std::string cust_lname;
  std::string comp_aname;
  std::string comp_lname;
  std::string consolid_comp_id;
  std::string Main_Menu_Id;
  std::string sub_Menu_Id;
  std::uint8_t Read_Only = 0;
  // Names of the processes running in the session; the upper layers fill and read it.
  T_Strings processing_list;
  o_param_list f_session_param;       // per-session parameters
  std::string session_native_driver;  // the data connection's driver, "MSSQL", "ORACLE" ...
  std::string server_id;
  std::string prefix;
  void* extra_data = nullptr;  // not owned; the upper layers attach their own record

 private:
  std::string f_site_id_prefix;
  std::unique_ptr<o_main_sys_params> f_main_params;
  std::unique_ptr<T_Stream> f_User_image;
};

// The process-wide list of basic sessions. It refers to its sessions; each session adds and removes
// itself, and the list frees the sessions still in it when it is destroyed.
// What every session object reads and writes through the basic session record it holds (the full
// session of the database layer and the lighter session-class variant alike). Without a record the
// getters answer empty texts (the session id: the current one) and the setters do nothing.
class o_basic_session_user {
 public:
  o_basic_session_user(const o_basic_session_user&) = delete;
  o_basic_session_user& operator=(const o_basic_session_user&) = delete;

  std::string session_id() const;
  std::string user_id() const;
  void user_id(std::string_view id);
  T_User_Type user_type() const;
  void user_type(T_User_Type type);
  std::string user_type_text() const;
  void user_type_text(std::string_view text);
  std::string path() const;
  // A different path is stored and path_changed runs; the same path changes nothing.
  void path(std::string_view path);
  std::string consolid_comp_id() const;
  void consolid_comp_id(std::string_view comp_id);
  std::string site_id_prefix() const;
  void site_id_prefix(std::string_view prefix);  // blank ignored
  std::string site_account_id() const;
  void site_account_id(std::string_view id);
  std::string server_id() const;
  o_basic_session* basic_session() const { return f_basic_session; }

 protected:
  explicit o_basic_session_user(o_basic_session* basic) : f_basic_session(basic) {}
  virtual ~o_basic_session_user() = default;
  virtual void path_changed() {}

  o_basic_session* f_basic_session = nullptr;
};

// A list that owns session objects of one kind (the full sessions and the session-class variant), with
// the one that stands for the process when a single session runs.
template <class T_Session>
class o_owned_session_list {
 public:
  o_owned_session_list(const o_owned_session_list&) = delete;
  o_owned_session_list& operator=(const o_owned_session_list&) = delete;

  int count() const { return static_cast<int>(f_items.size()); }
  T_Session* get_item(int index) const { return f_items.at(static_cast<std::size_t>(index)).get(); }
  // The list takes the session; the old one is freed.
  void set_item(int index, T_Session* session) {
    auto& slot = f_items.at(static_cast<std::size_t>(index));
    if (slot.get() == f_global_session) f_global_session = session;
    slot.reset(session);
  }
  int session_index(std::string_view id) const {
    for (std::size_t i = 0; i < f_items.size(); ++i)
      if (f_items[i]->session_id() == id) return static_cast<int>(i);
    return -1;
  }
  void add_session(std::unique_ptr<T_Session> session) { f_items.push_back(std::move(session)); }
  T_Session* global_session() const { return f_global_session; }

 protected:
  o_owned_session_list() = default;
  ~o_owned_session_list() { free_sessions(); }
  // Frees every session, newest first.
  void free_sessions() {
    f_global_session = nullptr;
    while (!f_items.empty()) f_items.pop_back();
  }

  std::vector<std::unique_ptr<T_Session>> f_items;
  T_Session* f_global_session = nullptr;
};

class o_basic_session_list {
 public:
  o_basic_session_list();
  ~o_basic_session_list();
  o_basic_session_list(const o_basic_session_list&) = delete;
  o_basic_session_list& operator=(const o_basic_session_list&) = delete;

  int count() const { return static_cast<int>(f_items.size()); }
  o_basic_session* get_item(int index) const;
  void set_item(int index, o_basic_session* session);
  // A blank id or single-session mode looks up the current session id; the first session with that
  // id, or nullptr.
  o_basic_session* get_basic_session(std::string_view id) const;
  // Removes the session from the list without freeing it.
  void delete_basic_session(std::string_view id);

  void add(o_basic_session* session);
  void remove(o_basic_session* session);

  std::string main_path;  // the program's folder, taken when the list is created

 private:
  std::vector<o_basic_session*> f_items;
};

// The process-wide list; it exists from start-up to shut-down.
o_basic_session_list& Basic_Session_List();

// --- life of a session by id
// Adds a holder to the session of that id, or creates it.
o_basic_session* Open_Basic_Session(std::string_view id);
// -1 when there is none; otherwise drops a holder and frees the session with its last holder; 0.
T_Result Close_Basic_Session(std::string_view id);
o_basic_session* Get_Basic_Session(std::string_view id);

// --- access by session id
void set_session_user_password(std::string_view id, std::string_view password);
void set_session_user_image(std::string_view id, const T_Stream& image);
// Copies the session's picture into image (left empty for an unknown session).
void get_session_user_image(std::string_view id, T_Stream& image);
std::string get_session_user_id(std::string_view id);
void set_session_user_id(std::string_view id, std::string_view user_id);
void set_session_user_names(std::string_view id, std::string_view aname, std::string_view lname);
std::string get_session_user_aname(std::string_view id);
std::string get_session_user_lname(std::string_view id);
void set_session_comp_id(std::string_view id, std::string_view comp_id);
std::string get_session_comp_id(std::string_view id);
std::string get_session_comp_aname(std::string_view id);
T_Result set_session_comp_names(std::string_view id, std::string_view aname, std::string_view lname);
void set_session_consolid_comp_id(std::string_view id, std::string_view comp_id);
std::string get_session_consolid_comp_id(std::string_view id);
void set_session_site_prefix(std::string_view id, std::string_view prefix);
std::string get_session_site_prefix(std::string_view id);
void set_session_path(std::string_view id, std::string_view path);
std::string get_session_path(std::string_view id);
void set_session_path_id(std::string_view id, std::string_view path_id);
std::string get_session_path_id(std::string_view id);
bool set_session_path_secured(std::string_view id, T_Logic secured);
T_Logic get_session_path_secured(std::string_view id);
bool set_session_error_no(std::string_view id, int error_no);
int get_session_error_no(std::string_view id);
// Keeps the words to add to the message of a code (replacing any kept before).
void set_session_error_detail(std::string_view id, int code, std::string_view atext, std::string_view ltext);
// The words kept for that code, forgotten once taken; false (texts untouched) when none are kept.
bool take_session_error_detail(std::string_view id, int code, std::string& atext, std::string& ltext);
// "MSSQL" for an unknown session.
std::string get_session_driver(std::string_view id);
bool session_is_mssql(std::string_view id);
bool session_is_oracle(std::string_view id);
// The session's system parameters; the process-wide ones in single-session mode or for an unknown
// session.
o_main_sys_params& get_session_params(std::string_view id);
T_Logic get_session_logic_param(std::string_view id, std::string_view key);
T_Result add_session_text_param(std::string_view id, std::string_view key, std::string_view value);
T_Result put_session_text_param(std::string_view id, std::string_view key, std::string_view value);
T_Result add_session_logic_param(std::string_view id, std::string_view key, T_Logic value);
T_Result put_session_logic_param(std::string_view id, std::string_view key, T_Logic value);

// --- the current session
std::string get_current_account_id();
std::string get_current_session_driver();
void set_customer_aname(std::string_view name);
void set_customer_lname(std::string_view name);
// The customer names of the last session in the list (empty when the list is empty).
std::string get_customer_aname();
std::string get_customer_lname();
// The customer's Arabic name, a blank and the session's company Arabic name; each name in the other
// language when it has no Arabic one.
std::string get_session_company_title(std::string_view id);
// The same in Latin: each name in Arabic when it has no Latin one.
std::string get_session_company_ltitle(std::string_view id);

// --- file and folder names under the session's data folder (joined with one "/")
std::string get_main_path();
std::string get_session_images_folder(std::string_view id);
std::string get_session_menu_images_folder(std::string_view id);
std::string get_session_menu_image_file(std::string_view id, std::string_view name);
std::string get_session_pdf_file_name(std::string_view id, std::string_view name);
std::string get_session_temp_file_name(std::string_view id, std::string_view suffix);
// "INI/": the folder of the forms' and grids' definition files (always written there).
std::string get_session_ini_folder(std::string_view id);
// The definition file of that name to read: "INI/" + name, or, when only the lower-case "ini/" that
// earlier versions wrote the grids' column files into holds it, that one, so a stored file keeps
// serving until it is written again (into "INI/").
std::string get_session_ini_file(std::string_view id, std::string_view name);
// "SRCH/" + form id, "_", company code and "_" + each given part, every non-name character as "_",
// + ".SRH".
std::string get_session_search_file(std::string_view id, std::string_view form_id, std::string_view part1,
                                    std::string_view part2);
// The serial of new records (S_SERIAL): a new unique id built with the session's user id.
std::string new_record_serial(std::string_view id);

}  // namespace zyl
