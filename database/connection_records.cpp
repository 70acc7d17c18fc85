/*
 * Converts database connection descriptions between stored field records, T_DB_Data and O_DB_Info,
 * and holds the program-wide engine choice and default log-ins. A stored record is read over the
 * data already held, so a blank database, driver or server field keeps its earlier value; the user
 * field then decides whether the record's password or the driver's default log-in applies.
 * O_DB_Info adds the resolving of names relative to the session's folder. Database_Startup should
 * run before records are read, since a record without a user takes the defaults in force at that
 * moment.
 */
#include "database/connection_records.h"

#include <mutex>

#include "foundation/basic_session.h"
#include "foundation/error_log.h"
#include "foundation/globals.h"
#include "foundation/ini_file.h"
#include "foundation/scramble.h"
#include "foundation/text.h"
#include "database/connections.h"
#include "database/fields.h"

namespace zyl {

namespace {

// Stands between the two names in a stored driver text: "MSSQL$$X" holds the driver MSSQL and the
// native driver X.
constexpr std::string_view Driver_Separator = "$$";

// Compares the name as given, so case and blanks count: "dbase" is not in this list.
bool Is_Desktop_Driver(std::string_view driver) {
  return driver == "DBASE" || driver == "PARADOX" || driver == "CLIPPER" || driver == "FOXBASE" ||
         driver == "BTRIEVE";
}

// Reads the common part of Data_Flds2DB_Data and Sys_Flds2DB_Data; answers the user read.
std::string Read_Flds(const O_Flds& record, T_DB_Data& data, std::string_view db, std::string_view drvr,
                      std::string_view srvr, std::string_view user) {
  // The trimmed text only decides whether a field is filled; the database and user names are
  // stored with their blanks and case, while the server is stored trimmed and in upper case.
  std::string name = record.Name_AsText(db);
  if (!Trim_Text(name).empty()) data.Sql_DB_Name = name;
  std::string driver = record.Name_AsText(drvr);
  if (!Trim_Text(driver).empty()) {
    data.Driver_Name = Driver_Part(driver);
    data.Native_Driver_Name = Native_Driver_Part(driver);
  }
  std::string server = Trim_Upper(record.Name_AsText(srvr));
  if (!server.empty()) data.Server_Name = server;
  std::string user_name = record.Name_AsText(user);
  if (!Trim_Text(user_name).empty()) data.User_Name = user_name;
  // Returned as read, even when blank, because the callers choose the password by it.
  return user_name;
}

// A record that names no user gets the driver's default log-in, whatever user it held before.
void Set_Default_Login(T_DB_Data& data) {
  // Drivers other than these two have no default log-in and keep the user and password already in
  // the record.
  const T_Default_DB_Login* login = nullptr;
  if (data.Driver_Name == "MSSQL") login = &Default_DB_Logins().mssql;
  if (data.Driver_Name == "INTRBASE") login = &Default_DB_Logins().intrbase;
  if (login == nullptr) return;
  data.User_Name = login->User_Name;
  data.Password = login->Password;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Driver classification

std::string Normalize_Driver_Name(std::string_view driver) {
  std::string upper = Upper_Text(driver);
  return upper == "ORA" ? std::string("ORACLE") : upper;
}

// Whatever is not a desktop driver counts as SQL, an empty name included. O_DB_Info then answers
// an empty DB_Path for it.
T_Logic Is_Sql_Driver(std::string_view driver) {
  return Is_Desktop_Driver(driver) ? '0' : '1';
}

T_Logic Is_Bde_Native_Driver(std::string_view driver) {
  if (Is_Desktop_Driver(driver)) return '1';
  // Normalizing lets "ora" and "Oracle" count as ORACLE; the desktop test above works on the name
  // as written.
  std::string n = Normalize_Driver_Name(driver);
  return (n == "MSACCESS" || n == "ORACLE" || n == "MSSQL" || n == "INTRBASE") ? '1' : '0';
}

// Takes the text before the first separator, or all of it when there is none.
std::string Driver_Part(std::string_view text) {
  std::size_t at = text.find(Driver_Separator);
  return Trim_Text(at == std::string_view::npos ? text : text.substr(0, at));
}

// Without a separator this is the whole text, so a plain "ORACLE" serves as both driver and native
// driver.
std::string Native_Driver_Part(std::string_view text) {
  std::size_t at = text.find(Driver_Separator);
  return Trim_Text(at == std::string_view::npos ? text : text.substr(at + Driver_Separator.size()));
}

// ---------------------------------------------------------------------------------------------
// Connection records

void Split_Stored_Driver(T_DB_Data& data) {
  if (data.Driver_Name.find(Driver_Separator) == std::string::npos) return;
  // The native part must be taken before the next line cuts it off the driver name. A native name
  // already present wins over the stored one.
  if (data.Native_Driver_Name.empty()) data.Native_Driver_Name = Native_Driver_Part(data.Driver_Name);
  data.Driver_Name = Driver_Part(data.Driver_Name);
}

// The database name, server and driver are all required, and blanks count as missing. The path,
// user and password have no say.
T_Logic DB_Data_Incomplete(const T_DB_Data& data) {
  return (Trim_Text(data.Sql_DB_Name).empty() || Trim_Text(data.Server_Name).empty() ||
          Trim_Text(data.Driver_Name).empty())
             ? '1'
             : '0';
}

// Copies every field, empty ones too, so nothing of the target's earlier description remains in
// them.
void Copy_DB_Data(const T_DB_Data& from, T_DB_Data& to) {
  to.DB_Path = from.DB_Path;
  to.DB_Type = from.DB_Type;
  to.Sql_DB_Name = from.Sql_DB_Name;
  to.Server_Name = from.Server_Name;
  to.Driver_Name = from.Driver_Name;
  to.Native_Driver_Name = from.Native_Driver_Name;
  to.User_Name = from.User_Name;
  to.Password = from.Password;
}

// Lays one record over another: an empty source field keeps the target's value. DB_Type is not
// copied. A field of blanks counts as filled here.
void Copy_Filled_DB_Data(const T_DB_Data& from, T_DB_Data& to) {
  auto take = [](const std::string& source, std::string& target) {
    if (!source.empty()) target = source;
  };
  take(from.DB_Path, to.DB_Path);
  take(from.Sql_DB_Name, to.Sql_DB_Name);
  take(from.Server_Name, to.Server_Name);
  take(from.Driver_Name, to.Driver_Name);
  take(from.Native_Driver_Name, to.Native_Driver_Name);
  take(from.User_Name, to.User_Name);
  take(from.Password, to.Password);
}

void Data_Flds2DB_Data(const O_Flds& record, T_DB_Data& data) {
  std::string user = Read_Flds(record, data, "DATA_DB", "DATA_DRVR", "DATA_SRVR", "DATA_USER");
  // A named user brings the record's own password, even an empty one, so a password held for an
  // earlier user is not kept.
  if (!Trim_Text(user).empty())
    data.Password = record.Name_AsText("DATA_PASS");
  else
    Set_Default_Login(data);
}

void Sys_Flds2DB_Data(const O_Flds& record, T_DB_Data& data) {
  std::string user = Read_Flds(record, data, "SYS_DB", "SYS_DRVR", "SYS_SRVR", "SYS_USER");
  // SYS_PASS is what DB_Data2Sys_Flds writes: read it back through the same scrambler, so a record
  // converted to fields and back keeps its password.
  if (!Trim_Text(user).empty())
    data.Password = unscramble_connection_text(record.Name_AsText("SYS_PASS"));
  else
    Set_Default_Login(data);
}

std::unique_ptr<O_Flds> DB_Data2Sys_Flds(const T_DB_Data& data) {
  auto record = std::make_unique<O_Flds>();
  record->Add_Text_Fld("SYS_SRVR", data.Server_Name);
  record->Add_Text_Fld("SYS_DRVR", data.Driver_Name);
  // SYS_DB serves two purposes: the database name for an SQL driver, the path for a desktop
  // driver.
  record->Add_Text_Fld("SYS_DB", Is_Sql_Driver(data.Driver_Name) == '1' ? data.Sql_DB_Name : data.DB_Path);
  record->Add_Text_Fld("SYS_USER", data.User_Name);
  record->Add_Text_Fld("SYS_PASS", scramble_connection_text(data.Password));
  return record;
}

// Two types share "0", so a code cannot always be turned back into one type. NO_DB_TYPE gives an
// empty text.
std::string DB_Type2Code(T_DB_TYPE type) {
  switch (type) {
    case T_DB_TYPE::LOC_DB_TYPE:
    case T_DB_TYPE::CONFIG_DB_TYPE:
      return "0";
    case T_DB_TYPE::DATA_DB_TYPE:
      return "1";
    case T_DB_TYPE::SDATA_DB_TYPE:
      return "2";
    case T_DB_TYPE::SYS_DB_TYPE:
      return "3";
    case T_DB_TYPE::HISTORY_DB_TYPE:
      return "4";
    case T_DB_TYPE::SEND_DB_TYPE:
      return "5";
    case T_DB_TYPE::RECEIVE_DB_TYPE:
      return "6";
    case T_DB_TYPE::EXTRA1_DB_TYPE:
      return "7";
    case T_DB_TYPE::EXTRA2_DB_TYPE:
      return "8";
    case T_DB_TYPE::NO_DB_TYPE:
      break;
  }
  return {};
}

// ---------------------------------------------------------------------------------------------
// Default log-ins

o_default_db_logins::o_default_db_logins() {
  reset();
}

// Puts back the built-in log-ins; Load_Default_DB_Logins then replaces only what the settings
// name.
void o_default_db_logins::reset() {
  mssql = {"sa", ""};
  intrbase = {"SYSDBA", "pinewoods"};
}

// One object for the whole program, handed out by reference: a change made through it reaches each
// later use of the default log-ins.
o_default_db_logins& Default_DB_Logins() {
  static o_default_db_logins logins;
  return logins;
}

// Answers -1 when the file is missing and 0 otherwise, even without a DB_LOGIN section. In both
// cases the log-ins not named in the file stay as they were.
T_Result Load_Default_DB_Logins(std::string_view prog_cfg_file) {
  if (File_Exists(prog_cfg_file) != '1') return -1;
  O_Ini_File ini(prog_cfg_file);
  const O_Ini_Section* section = ini.Section_By_Name("DB_LOGIN");
  if (section == nullptr) return 0;
  auto read_login = [section](std::string_view user_key, std::string_view password_key,
                              T_Default_DB_Login& login) {
    login.User_Name = section->ReadString(user_key, login.User_Name);
    // A marker that tells a missing key from an empty one: a missing password key keeps the
    // current password, while an empty one clears it.
    constexpr std::string_view missing = "\x01";
    std::string codes = section->ReadString(password_key, missing);
    if (codes != missing) login.Password = codes.empty() ? std::string{} : codes_to_text(codes);
  };
  o_default_db_logins& logins = Default_DB_Logins();
  read_login("MSSQL_USER", "MSSQL_PASSWORD", logins.mssql);
  read_login("INTRBASE_USER", "INTRBASE_PASSWORD", logins.intrbase);
  return 0;
}

void Apply_Default_DB_Login(T_DB_Data& data) {
  // A record that names a user is left alone, since the default password belongs to the default
  // user.
  if (Trim_Text(data.User_Name).empty()) Set_Default_Login(data);
}

// ---------------------------------------------------------------------------------------------
// Engine choice

T_DBE Load_Engine_Choice_From(std::string_view folder) {
  std::string name(folder);
  // The separator is added only where it is needed. An empty folder gets none, which leaves the
  // name relative instead of pointing at the root.
  if (!name.empty() && name.back() != '/' && name.back() != '\\') name += '/';
  name += Engine_Cfg_File_Name;
  T_Strings lines = Load_Text_File(name);
  // Only the first line counts, in any case and with blanks around it. With no lines read, the
  // engine chosen before stays.
  if (!lines.empty()) O_Main_Data().Set_DBE(Text2DBE(Trim_Upper(lines.front())));
  return O_Main_Data().DBE();
}

T_DBE Load_Engine_Choice() {
  return Load_Engine_Choice_From(get_main_path());
}

void Database_Startup() {
  static std::once_flag once;
  // Runs once however many threads call it, and the others wait until it is done. If loading
  // throws, the next call tries again.
  std::call_once(once, [] {
    Load_Engine_Choice();
    Load_Default_DB_Logins(Prog_Cfg_Name());
  });
}

// ---------------------------------------------------------------------------------------------
// O_DB_Info: description

O_DB_Info::O_DB_Info(O_Plain_Object* owner) : f_owner(owner), f_session_id(Current_Session_Id()) {
  Bump_Prepare_Generation();
  DB_Info_List().add(this);
}

O_Sys_DB_Info::O_Sys_DB_Info(O_Plain_Object* owner) : O_DB_Info(owner) {
  // comp_id() clears the description when the id changes, so the type is set after it; set
  // earlier, it could be lost.
  module_id = "00";
  comp_id("000");
  DB_Type(T_DB_TYPE::SYS_DB_TYPE);
}

void O_DB_Info::comp_id(std::string_view comp_id) {
  // The same id again must not reach Clear_DB_Data, which would close the database and forget its
  // tables for nothing.
  if (comp_id == f_comp_id) return;
  f_comp_id = std::string(comp_id);
  Clear_DB_Data();
}

std::string O_DB_Info::session_id() const {
  // In a single-session program the session kept at construction is passed over in favour of the
  // current one.
  if (f_session_id.empty() || O_Main_Data().single_session) return Current_Session_Id();
  return f_session_id;
}

// Returns the object to an undescribed state: the database is closed before its connection data
// goes, and the owner and table list are dropped because they belong to the old database.
void O_DB_Info::Clear_DB_Data() {
  Bump_Prepare_Generation();
  Force_Close_DB();
  DB_Owner.clear();
  f_tables_read = false;
  Existing_Tables.clear();
  zyl::Clear_DB_Data(f_db_data);
}

// Resets the connection record alone; unlike Clear_DB_Data it leaves the open database, the owner
// and the table list as they are.
void O_DB_Info::init_db_data() {
  zyl::Clear_DB_Data(f_db_data);
}
void O_DB_Info::assign_to_db_data(T_DB_Data& data) const {
  Copy_DB_Data(f_db_data, data);
}
void O_DB_Info::assign_from_db_data(const T_DB_Data& data) {
  Bump_Prepare_Generation();
  Copy_DB_Data(data, f_db_data);
}
void O_DB_Info::Assign_DB_Data(const O_DB_Info& other) {
  Bump_Prepare_Generation();
  Copy_DB_Data(other.f_db_data, f_db_data);
}
void O_DB_Info::Assign_Not_Empty_DB_Data(const T_DB_Data& data) {
  Bump_Prepare_Generation();
  Copy_Filled_DB_Data(data, f_db_data);
}

void O_DB_Info::Assign(const O_DB_Info& other) {
  Assign_DB_Data(other);
  f_db_data.DB_Type = other.f_db_data.DB_Type;
  module_id = other.module_id;
  comp_id(other.f_comp_id);
  Logical_Name.Assign(other.Logical_Name.AText(), other.Logical_Name.LText());
  DB_Owner = other.DB_Owner;
  Bump_Prepare_Generation();
}

// Empty for an SQL driver even when the record holds a path, which is why DB_Alias can join path
// and name for both kinds.
std::string O_DB_Info::DB_Path() const {
  return Is_Sql() == '1' ? std::string{} : f_db_data.DB_Path;
}
std::string O_DB_Info::SQL_DB_Name() const {
  return Trim_Text(f_db_data.Sql_DB_Name);
}
void O_DB_Info::SQL_DB_Name(std::string_view name) {
  f_db_data.Sql_DB_Name = Trim_Text(name);
  Bump_Prepare_Generation();
}

// Falls back to the driver name, so a record with a single driver name still gives a native one.
std::string O_DB_Info::Native_Driver_Name() const {
  return f_db_data.Native_Driver_Name.empty() ? f_db_data.Driver_Name : f_db_data.Native_Driver_Name;
}

T_Logic O_DB_Info::Is_Sql() const {
  return Is_Sql_Driver(f_db_data.Driver_Name);
}
std::string O_DB_Info::DB_Alias() const {
  return DB_Path() + SQL_DB_Name();
}
std::string O_DB_Info::DB_Name() const {
  return Is_Sql() == '1' ? SQL_DB_Name() : DB_Alias();
}
// Differs from DB_Name for desktop drivers only: there it is the bare path, while DB_Name joins
// the path and the database name.
std::string O_DB_Info::Actual_Name() const {
  return Is_Sql() == '1' ? SQL_DB_Name() : DB_Path();
}
std::string O_DB_Info::Module_Sig() const {
  return zyl::Module_Sig(Upper_Text(module_id));
}

void O_DB_Info::Adjust_Db_Info() {
  const std::string& driver = f_db_data.Driver_Name;
  const std::string& name = f_db_data.Sql_DB_Name;
  // ".\" is how the stored records write "the data folder"; "./" is the same on this platform.
  bool relative = name.size() >= 2 && name[0] == '.' && (name[1] == '\\' || name[1] == '/');
  if (!relative) return;
  std::string folder = get_session_path(session_id());
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
  // Drops the two leading characters and puts the session's folder in front: with the folder
  // "/data", ".\co1.db" becomes "/data/co1.db" in the platform's form.
  std::string resolved = Native_Path(folder + name.substr(2));
  // For these two drivers the database is a file named in Sql_DB_Name, so the full name goes back
  // there. A desktop driver gets it as its path, and the remaining SQL drivers keep the name as
  // written.
  if (driver == "SQLITE" || driver == "MSACCESS") {
    f_db_data.Sql_DB_Name = resolved;
  } else if (driver != "INTRBASE" && Is_Sql_Driver(driver) == '0') {
    f_db_data.DB_Path = resolved;
  }
}

void O_DB_Info::Load_from_Flds(const O_Flds& record) {
  Sys_Flds2DB_Data(record, f_db_data);
  // Has to follow the reading, since it works on the driver and database name just read.
  Adjust_Db_Info();
  Bump_Prepare_Generation();
}

std::unique_ptr<O_Flds> O_DB_Info::Convert2Flds() const {
  return DB_Data2Sys_Flds(f_db_data);
}

// This and the tests below ask for the engine chosen for the whole program, not for anything in
// this object's description.
bool O_DB_Info::is_ado() {
  return O_Main_Data().DBE() == T_DBE::dbeADO;
}
bool O_DB_Info::is_bde() {
  return O_Main_Data().DBE() == T_DBE::dbeBDE;
}
bool O_DB_Info::is_fdac() {
  return O_Main_Data().DBE() == T_DBE::dbeFDAC;
}
bool O_DB_Info::is_express() {
  return O_Main_Data().DBE() == T_DBE::dbeExpress;
}
bool O_DB_Info::is_sqlite() {
  return O_Main_Data().DBE() == T_DBE::dbeSqlite;
}

}  // namespace zyl
