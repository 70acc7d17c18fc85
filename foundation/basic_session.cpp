/*
 * Keeps the open sessions in one process-wide list and gives access to their fields by session id.
 * A session enters the list in its constructor and leaves it in its destructor, so opening and
 * closing by id only has to create, count and delete. The access functions find their session
 * through Get_Basic_Session; when there is none, setters store nothing and getters give an empty
 * or default value. File and folder names are put together from the session's Path and, for some,
 * its company id. o_basic_session_user offers similar access to an object that holds a session
 * pointer, which may be null.
 */
#include "foundation/basic_session.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "foundation/file_names.h"
#include "foundation/globals.h"
#include "foundation/session_temp.h"
#include "foundation/sys_params.h"
#include "foundation/values.h"

namespace zyl {

namespace {

// The process-wide list while it lives. Its destructor clears this before freeing the sessions still
// in it at shut-down, so a session freed then does not reach back into a list being destroyed.
o_basic_session_list* g_live_list = nullptr;

// A design of 1000 and a screen of 1250 give 1.25. Sizes of 100 or less, such as a 0 for a screen
// not yet measured, give 1.0, which also rules out a division by zero.
double Ratio(int actual, int design) {
  if (design <= 100 || actual <= 100) return 1.0;
  return static_cast<double>(actual) / static_cast<double>(design);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// o_basic_session

o_basic_session::o_basic_session(std::string_view session_id)
    : basic_session_id(session_id),
      Path(Program_Path()),
      f_main_params(std::make_unique<o_main_sys_params>()),
      f_User_image(std::make_unique<T_Stream>()) {
  // Done last, when the members are built. The list keeps the bare pointer, so creating a session
  // is enough to make it findable by its id.
  Basic_Session_List().add(this);
}

// Uses the pointer and not Basic_Session_List(), which at shut-down would hand back the very list
// being destroyed.
o_basic_session::~o_basic_session() {
  if (g_live_list != nullptr) g_live_list->remove(this);
}

double o_basic_session::screen_width_ratio() const {
  return Ratio(screen_width, O_Main_Data().design_screen_width);
}

double o_basic_session::screen_height_ratio() const {
  return Ratio(screen_height, O_Main_Data().design_screen_height);
}

// A blank prefix is ignored, so this cannot clear one; init_site_id_prefix does that. Both keep
// the field and the SITE_ID_PREFIX parameter in step, so the field should not be written alone.
void o_basic_session::site_id_prefix(std::string_view prefix) {
  if (Is_Empty_Text(prefix)) return;
  f_site_id_prefix = std::string(prefix);
  f_session_data.put_param("SITE_ID_PREFIX", prefix);
}

void o_basic_session::init_site_id_prefix() {
  f_site_id_prefix.clear();
  f_session_data.put_param("SITE_ID_PREFIX", "");
}

void o_basic_session::get_session_data(o_param_list& list) const {
  list.put_param("PATH", Path);
  list.put_param("ACCOUNT_ID", site_account_id);
  list.put_param("USER_ID", User_Id);
  list.put_param("COMP_ID", Comp_Id);
  list.put_param("SITE_ID_PREFIX", f_site_id_prefix);
  list.put_param("CONSOLID_COMP_ID", consolid_comp_id);
}

// Each plain field passes through Update_Text together with its present value. The prefix goes
// through its own setter, so a list without one leaves the old prefix standing.
void o_basic_session::set_session_data(const o_param_list& list) {
  Path = Update_Text(Path, list.get_param_text("PATH"));
  site_account_id = Update_Text(site_account_id, list.get_param_text("ACCOUNT_ID"));
  User_Id = Update_Text(User_Id, list.get_param_text("USER_ID"));
  user_type = Update_Text(user_type, list.get_param_text("USER_TYPE"));
  Comp_Id = Update_Text(Comp_Id, list.get_param_text("COMP_ID"));
  site_id_prefix(list.get_param_text("SITE_ID_PREFIX"));
  consolid_comp_id = Update_Text(consolid_comp_id, list.get_param_text("CONSOLID_COMP_ID"));
}

// Field by field, so a new member of the session must be added here by hand to be carried over.
// The id and create_count are left out on purpose of identity: the list finds this object by its
// own id, and Close_Basic_Session counts its own opens. The last error and its detail also stay as
// they were. The main parameters are copied by value into this session's own object, so the two
// sessions do not share them.
void o_basic_session::copy_from_session(const o_basic_session& other) {
  if (&other == this) return;
  f_session_data = other.f_session_data;
  f_site_id_prefix = other.f_site_id_prefix;
  *f_main_params = *other.f_main_params;
  main_params_loaded = other.main_params_loaded;
  screen_width = other.screen_width;
  screen_height = other.screen_height;
  session_errors = other.session_errors;
  account_id = other.account_id;
  language = other.language;
  site_account_id = other.site_account_id;
  Path = other.Path;
  path_id = other.path_id;
  path_is_secured = other.path_is_secured;
  User_Id = other.User_Id;
  User_password = other.User_password;
  User_image_text = other.User_image_text;
  user_aname = other.user_aname;
  user_lname = other.user_lname;
  user_type = other.user_type;
  Comp_Id = other.Comp_Id;
  cust_aname = other.cust_aname;
  cust_lname = other.cust_lname;
  comp_aname = other.comp_aname;
  comp_lname = other.comp_lname;
  consolid_comp_id = other.consolid_comp_id;
  Main_Menu_Id = other.Main_Menu_Id;
  sub_Menu_Id = other.sub_Menu_Id;
  Read_Only = other.Read_Only;
  processing_list = other.processing_list;
  f_session_param = other.f_session_param;
  session_native_driver = other.session_native_driver;
  server_id = other.server_id;
  prefix = other.prefix;
  extra_data = other.extra_data;
}

// ---------------------------------------------------------------------------------------------
// o_basic_session_list

o_basic_session_list::o_basic_session_list() : main_path(Program_Path()) {}

// The list frees the sessions still in it. The live pointer is cleared first and the items are
// moved to a local vector, so no session's destructor can erase from the vector while the loop
// walks it. The clear() makes f_items surely empty, which a move alone does not promise for each
// kind of container.
o_basic_session_list::~o_basic_session_list() {
  if (g_live_list == this) g_live_list = nullptr;
  std::vector<o_basic_session*> sessions = std::move(f_items);
  f_items.clear();
  for (o_basic_session* session : sessions) delete session;
}

// Out of range gives null, so asking for count() - 1 on an empty list, that is -1, is allowed.
o_basic_session* o_basic_session_list::get_item(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return f_items[static_cast<std::size_t>(index)];
}

// Replaces an existing place and never grows the list. The session that stood there is not freed,
// and null may be stored, which is why the searches test for it.
void o_basic_session_list::set_item(int index, o_basic_session* session) {
  if (index < 0 || index >= count()) return;
  f_items[static_cast<std::size_t>(index)] = session;
}

// An empty id means the current session, and in single-session mode whatever id is given is
// replaced by the current one. The search is linear and the first match wins; add() refuses the
// same pointer twice, but not two sessions with the same id.
o_basic_session* o_basic_session_list::get_basic_session(std::string_view id) const {
  // Asked several times by every statement: the id is compared where it stands, not copied.
  const std::string_view key =
      Is_Empty_Text(id) || O_Main_Data().single_session ? std::string_view(Current_Session_Id()) : id;
  for (o_basic_session* session : f_items) {
    if (session != nullptr && session->basic_session_id == key) return session;
  }
  return nullptr;
}

// Takes the session off the list without freeing it. The id is taken literally here: an empty one
// does not stand for the current session.
void o_basic_session_list::delete_basic_session(std::string_view id) {
  auto it = std::find_if(f_items.begin(), f_items.end(), [id](const o_basic_session* s) {
    return s != nullptr && s->basic_session_id == id;
  });
  if (it != f_items.end()) f_items.erase(it);
}

// A pointer listed twice would be freed twice by the list's destructor, so a repeat is ignored, as
// is null.
void o_basic_session_list::add(o_basic_session* session) {
  if (session == nullptr || std::find(f_items.begin(), f_items.end(), session) != f_items.end()) return;
  f_items.push_back(session);
}

// A session no longer listed is passed over quietly, as happens when one taken out by
// delete_basic_session is later destroyed.
void o_basic_session_list::remove(o_basic_session* session) {
  auto it = std::find(f_items.begin(), f_items.end(), session);
  if (it != f_items.end()) f_items.erase(it);
}

// The list is built at first use, so static objects elsewhere may use it in whatever order they
// start. The second static runs once, after the list exists, and sets the pointer that session
// destructors test.
o_basic_session_list& Basic_Session_List() {
  static o_basic_session_list list;
  static const bool registered = (g_live_list = &list, true);
  (void)registered;
  return list;
}

// ---------------------------------------------------------------------------------------------
// Life of a session by id

o_basic_session* Open_Basic_Session(std::string_view id) {
  // An id that is already open gives the same object with one more count. Otherwise the new
  // session lists itself, so nothing needs to be added here.
  if (o_basic_session* session = Get_Basic_Session(id)) {
    ++session->create_count;
    return session;
  }
  return new o_basic_session(id);
}

T_Result Close_Basic_Session(std::string_view id) {
  o_basic_session* session = Get_Basic_Session(id);
  if (session == nullptr) return -1;
  // At a count of 2 this only brings it down to 1, and the next close frees the session. Its
  // destructor takes it off the list, and pointers still held to it are then dead.
  if (session->create_count <= 1) {
    delete session;
  } else {
    --session->create_count;
  }
  return 0;
}

// The pointer is borrowed and is good only until the session is closed; null means no match.
o_basic_session* Get_Basic_Session(std::string_view id) {
  return Basic_Session_List().get_basic_session(id);
}

// ---------------------------------------------------------------------------------------------
// Access by session id

void set_session_user_password(std::string_view id, std::string_view password) {
  if (auto* s = Get_Basic_Session(id)) s->User_password = std::string(password);
}

void set_session_user_image(std::string_view id, const T_Stream& image) {
  if (auto* s = Get_Basic_Session(id)) s->User_image().Assign(&image);
}

void get_session_user_image(std::string_view id, T_Stream& image) {
  // Cleared before the lookup, so an unknown session leaves an empty image and not what the
  // caller's stream held before.
  image.Clear();
  if (auto* s = Get_Basic_Session(id)) image.Assign(&s->User_image());
}

// Gives a copy. An unknown session and a session without a user both read as empty, so a caller
// that must tell them apart has to ask Get_Basic_Session.
std::string get_session_user_id(std::string_view id) {
  auto* s = Get_Basic_Session(id);
  return s ? s->User_Id : std::string();
}

void set_session_user_id(std::string_view id, std::string_view user_id) {
  if (auto* s = Get_Basic_Session(id)) s->User_Id = std::string(user_id);
}

void set_session_user_names(std::string_view id, std::string_view aname, std::string_view lname) {
  if (auto* s = Get_Basic_Session(id)) {
    s->user_aname = std::string(aname);
    s->user_lname = std::string(lname);
  }
}

std::string get_session_user_aname(std::string_view id) {
  auto* s = Get_Basic_Session(id);
  return s ? s->user_aname : std::string();
}

std::string get_session_user_lname(std::string_view id) {
  auto* s = Get_Basic_Session(id);
  return s ? s->user_lname : std::string();
}

void set_session_comp_id(std::string_view id, std::string_view comp_id) {
  if (auto* s = Get_Basic_Session(id)) s->Comp_Id = std::string(comp_id);
}

std::string get_session_comp_id(std::string_view id) {
  auto* s = Get_Basic_Session(id);
  return s ? s->Comp_Id : std::string();
}

std::string get_session_comp_aname(std::string_view id) {
  auto* s = Get_Basic_Session(id);
  return s ? s->comp_aname : std::string();
}

// Unlike set_session_user_names, this reports an unknown session, with -1.
T_Result set_session_comp_names(std::string_view id, std::string_view aname, std::string_view lname) {
  auto* s = Get_Basic_Session(id);
  if (s == nullptr) return -1;
  s->comp_aname = std::string(aname);
  s->comp_lname = std::string(lname);
  return 0;
}

void set_session_consolid_comp_id(std::string_view id, std::string_view comp_id) {
  if (auto* s = Get_Basic_Session(id)) s->consolid_comp_id = std::string(comp_id);
}

std::string get_session_consolid_comp_id(std::string_view id) {
  auto* s = Get_Basic_Session(id);
  return s ? s->consolid_comp_id : std::string();
}

void set_session_site_prefix(std::string_view id, std::string_view prefix) {
  // Through the session's setter, so a blank prefix changes nothing and the parameter copy
  // follows.
  if (auto* s = Get_Basic_Session(id)) s->site_id_prefix(prefix);
}

std::string get_session_site_prefix(std::string_view id) {
  auto* s = Get_Basic_Session(id);
  return s ? s->site_id_prefix() : std::string();
}

void set_session_path(std::string_view id, std::string_view path) {
  // A data folder is always kept with its closing "/": file names are made by appending to it.
  if (auto* s = Get_Basic_Session(id)) s->Path = Path_With_Slash(path);
}

std::string get_session_path(std::string_view id) {
  auto* s = Get_Basic_Session(id);
  return s ? s->Path : std::string();
}

void set_session_path_id(std::string_view id, std::string_view path_id) {
  if (auto* s = Get_Basic_Session(id)) s->path_id = std::string(path_id);
}

std::string get_session_path_id(std::string_view id) {
  auto* s = Get_Basic_Session(id);
  return s ? s->path_id : std::string();
}

// False tells the caller that no session was found and nothing was stored.
bool set_session_path_secured(std::string_view id, T_Logic secured) {
  auto* s = Get_Basic_Session(id);
  if (s == nullptr) return false;
  s->path_is_secured = secured;
  return true;
}

// Without a session the path counts as not secured.
T_Logic get_session_path_secured(std::string_view id) {
  auto* s = Get_Basic_Session(id);
  return s ? s->path_is_secured : '0';
}

bool set_session_error_no(std::string_view id, int error_no) {
  auto* s = Get_Basic_Session(id);
  if (s == nullptr) return false;
  s->error_no = error_no;
  return true;
}

// 0 stands both for no error and for no session.
int get_session_error_no(std::string_view id) {
  auto* s = Get_Basic_Session(id);
  return s ? s->error_no : 0;
}

// There is one place for a detail per session, so a second one overwrites the first, taken or not.
void set_session_error_detail(std::string_view id, int code, std::string_view atext, std::string_view ltext) {
  auto* s = Get_Basic_Session(id);
  if (s == nullptr) return;
  s->error_detail_code = code;
  s->error_detail_atext = std::string(atext);
  s->error_detail_ltext = std::string(ltext);
}

// Hands a detail out once, and only to the code it was stored for. After storing one for -1124,
// asking with another code returns false and leaves it waiting; asking with -1124 returns true,
// and asking again returns false. On false the caller's texts are not touched.
bool take_session_error_detail(std::string_view id, int code, std::string& atext, std::string& ltext) {
  auto* s = Get_Basic_Session(id);
  if (s == nullptr || code == 0 || s->error_detail_code != code) return false;
  atext = std::move(s->error_detail_atext);
  ltext = std::move(s->error_detail_ltext);
  // Code 0 marks the place as empty. The texts are cleared because a moved-from string may hold
  // anything.
  s->error_detail_code = 0;
  s->error_detail_atext.clear();
  s->error_detail_ltext.clear();
  return true;
}

// An id without a session counts as "MSSQL", so session_is_mssql is true for it. A session whose
// driver is empty is neither of the two.
std::string get_session_driver(std::string_view id) {
  auto* s = Get_Basic_Session(id);
  return s ? s->session_native_driver : std::string("MSSQL");
}

bool session_is_mssql(std::string_view id) {
  return get_session_driver(id) == "MSSQL";
}

bool session_is_oracle(std::string_view id) {
  return get_session_driver(id) == "ORACLE";
}

// In single-session mode the process-wide parameters are used without a lookup, and they also
// serve an unknown id. What comes back is a reference to the live object: a change through it is
// seen by its other users, and a session's own parameters end with the session.
o_main_sys_params& get_session_params(std::string_view id) {
  if (O_Main_Data().single_session) return Main_Sys_Params();
  auto* s = Get_Basic_Session(id);
  return s ? s->main_params() : Main_Sys_Params();
}

T_Logic get_session_logic_param(std::string_view id, std::string_view key) {
  auto* s = Get_Basic_Session(id);
  return s ? s->f_session_param.get_param_logic(key) : '0';
}

// Returns 0 even when there is no session and the value went nowhere, so the result does not show
// that it was stored.
T_Result add_session_text_param(std::string_view id, std::string_view key, std::string_view value) {
  if (auto* s = Get_Basic_Session(id)) s->f_session_param.put_param(key, value);
  return 0;
}

// The same as the add form; both names lead to one store.
T_Result put_session_text_param(std::string_view id, std::string_view key, std::string_view value) {
  return add_session_text_param(id, key, value);
}

T_Result add_session_logic_param(std::string_view id, std::string_view key, T_Logic value) {
  if (auto* s = Get_Basic_Session(id)) s->f_session_param.add_param_logic(key, value);
  return 0;
}

T_Result put_session_logic_param(std::string_view id, std::string_view key, T_Logic value) {
  return add_session_logic_param(id, key, value);
}

// ---------------------------------------------------------------------------------------------
// The current session

std::string get_current_account_id() {
  auto* s = Get_Basic_Session(Current_Session_Id());
  return s ? s->account_id : std::string();
}

std::string get_current_session_driver() {
  return get_session_driver(Current_Session_Id());
}

void set_customer_aname(std::string_view name) {
  if (auto* s = Get_Basic_Session(Current_Session_Id())) s->cust_aname = std::string(name);
}

void set_customer_lname(std::string_view name) {
  if (auto* s = Get_Basic_Session(Current_Session_Id())) s->cust_lname = std::string(name);
}

// Reads the last session in the list, not the current one. With an empty list the index is -1 and
// get_item answers null, which gives an empty name.
std::string get_customer_aname() {
  const auto& list = Basic_Session_List();
  auto* s = list.get_item(list.count() - 1);
  return s ? s->cust_aname : std::string();
}

std::string get_customer_lname() {
  const auto& list = Basic_Session_List();
  auto* s = list.get_item(list.count() - 1);
  return s ? s->cust_lname : std::string();
}

namespace {

// The name in the language asked, else the one the record has; the customer's and the company's
// joined by a blank (none when either is missing).
std::string Company_Title(std::string_view id, bool latin) {
  const auto pick = [latin](const std::string& aname, const std::string& lname) {
    const std::string& wanted = latin ? lname : aname;
    return Trim_Text(wanted).empty() ? Trim_Text(latin ? aname : lname) : Trim_Text(wanted);
  };
  const o_basic_session* s = Get_Basic_Session(id);
  // The customer's name does not depend on the id, so an unknown session can still get a title
  // made of that name alone.
  const std::string customer = pick(get_customer_aname(), get_customer_lname());
  const std::string company = s ? pick(s->comp_aname, s->comp_lname) : std::string();
  return customer.empty() || company.empty() ? customer + company : customer + " " + company;
}

}  // namespace

std::string get_session_company_title(std::string_view id) {
  return Company_Title(id, false);
}

std::string get_session_company_ltitle(std::string_view id) {
  return Company_Title(id, true);
}

// ---------------------------------------------------------------------------------------------
// File and folder names. The stored path may or may not end in a separator ("/" or a "\" typed on
// another system); every name below joins it with exactly one "/".

std::string get_main_path() {
  return Basic_Session_List().main_path;
}

// No closing "/" here, unlike get_session_ini_folder: whoever appends a file name must add it.
std::string get_session_images_folder(std::string_view id) {
  return Path_With_Slash(get_session_path(id)) + "IMAGES";
}

// With the path "/data" and the company "01" this gives "/data/IMAGES/MENU/01", again without a
// closing "/".
std::string get_session_menu_images_folder(std::string_view id) {
  return Path_With_Slash(get_session_path(id)) + "IMAGES/MENU/" + get_session_comp_id(id);
}

std::string get_session_menu_image_file(std::string_view id, std::string_view name) {
  return get_session_menu_images_folder(id) + "/" + std::string(name) + ".png";
}

// The unique id makes a new name at each call, so a caller that needs the file again must keep the
// returned name.
std::string get_session_pdf_file_name(std::string_view id, std::string_view name) {
  return PDF_Folder(get_session_path(id)) + std::string(name) + New_Unique_Id() + ".PDF";
}

// The suffix is appended as it is, so an extension must bring its own dot, as in ".txt".
std::string get_session_temp_file_name(std::string_view id, std::string_view suffix) {
  return get_session_temp_folder(id) + New_Unique_Id() + std::string(suffix);
}

std::string get_session_ini_folder(std::string_view id) {
  return Path_With_Slash(get_session_path(id)) + "INI/";
}

std::string get_session_ini_file(std::string_view id, std::string_view name) {
  const std::string file = get_session_ini_folder(id) + std::string(name);
  std::error_code ec;
  // The upper-case folder wins, and the lower-case one is tried for a file kept there. When
  // neither has the file the upper-case name is returned, so a new file is made there. With the
  // error code exists() reports a failed check as not found and does not throw.
  if (std::filesystem::exists(file, ec)) return file;
  const std::string old = Path_With_Slash(get_session_path(id)) + "ini/" + std::string(name);
  return std::filesystem::exists(old, ec) ? old : file;
}

// Form "F1", company "01" and a first part "A" make the name "F1_01_A"; empty parts add no
// underscore. Only the name goes through Valid_Name_Text, before the folder is joined, so the
// path's own separators are left alone.
std::string get_session_search_file(std::string_view id, std::string_view form_id, std::string_view part1,
                                    std::string_view part2) {
  std::string name = std::string(form_id) + "_" + get_session_comp_id(id);
  if (Is_Not_Empty_Text(part1)) name += "_" + std::string(part1);
  if (Is_Not_Empty_Text(part2)) name += "_" + std::string(part2);
  return Path_With_Slash(get_session_path(id)) + "SRCH/" + Valid_Name_Text(name) + ".SRH";
}

// The serial is built on the session's user id, which is empty when the session is unknown.
std::string new_record_serial(std::string_view id) {
  return New_Unique_Id_With(get_session_user_id(id));
}

// ---------------------------------------------------------------------------------------------
// o_basic_session_user

std::string o_basic_session_user::session_id() const {
  // Without a session of its own the object answers with the current session's id, while the
  // getters below then give empty text.
  return f_basic_session ? f_basic_session->basic_session_id : Current_Session_Id();
}
std::string o_basic_session_user::user_id() const {
  return f_basic_session ? f_basic_session->User_Id : std::string{};
}
void o_basic_session_user::user_id(std::string_view id) {
  if (f_basic_session) f_basic_session->User_Id = std::string(id);
}
// The session keeps the type as text; it is converted at each call, so both pairs of accessors
// work on one field.
T_User_Type o_basic_session_user::user_type() const {
  return Text2User_Type(user_type_text());
}
void o_basic_session_user::user_type(T_User_Type type) {
  user_type_text(User_Type2Text(type));
}
std::string o_basic_session_user::user_type_text() const {
  return f_basic_session ? f_basic_session->user_type : std::string{};
}
void o_basic_session_user::user_type_text(std::string_view text) {
  if (f_basic_session) f_basic_session->user_type = std::string(text);
}
std::string o_basic_session_user::path() const {
  return f_basic_session ? f_basic_session->Path : std::string{};
}
// The closing "/" is added before the comparison, so "/data" does not count as a change from
// "/data/". path_changed() is called after the new folder is stored and only when it differs, so
// what it runs already sees the new path.
void o_basic_session_user::path(std::string_view path) {
  const std::string folder = Path_With_Slash(path);
  if (!f_basic_session || f_basic_session->Path == folder) return;
  f_basic_session->Path = folder;
  path_changed();
}
std::string o_basic_session_user::consolid_comp_id() const {
  return f_basic_session ? f_basic_session->consolid_comp_id : std::string{};
}
void o_basic_session_user::consolid_comp_id(std::string_view comp_id) {
  if (f_basic_session) f_basic_session->consolid_comp_id = std::string(comp_id);
}
std::string o_basic_session_user::site_id_prefix() const {
  return f_basic_session ? f_basic_session->site_id_prefix() : std::string{};
}
// Trimmed for the test alone: a prefix with blanks around it is passed on as given, and an
// all-blank one leaves the old prefix.
void o_basic_session_user::site_id_prefix(std::string_view prefix) {
  if (f_basic_session && !Trim_Text(prefix).empty()) f_basic_session->site_id_prefix(prefix);
}
std::string o_basic_session_user::site_account_id() const {
  return f_basic_session ? f_basic_session->site_account_id : std::string{};
}
void o_basic_session_user::site_account_id(std::string_view id) {
  if (f_basic_session) f_basic_session->site_account_id = std::string(id);
}
std::string o_basic_session_user::server_id() const {
  return f_basic_session ? f_basic_session->server_id : std::string{};
}

}  // namespace zyl
