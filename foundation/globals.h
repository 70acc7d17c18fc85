#pragma once

// Process-wide objects every layer reads: the process record O_Main_Data, the silent-mode stack, the
// trace list, the live-field registry, the module lists, the current session id, the command line and
// the unique-id generator. Each is created on first use (so it exists before any other module's
// start-up code needs it) and lives until the process ends; Shutdown_Globals performs the orderly
// shut-down the shell runs last. Only the user-interface thread touches them; nothing here is locked.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"
#include "foundation/obj_list.h"
#include "foundation/text.h"

namespace zyl {

// The process record.
class T_Main_Data {
 public:
  T_Main_Data() = default;
  T_Main_Data(const T_Main_Data&) = delete;
  T_Main_Data& operator=(const T_Main_Data&) = delete;
  ~T_Main_Data();

  T_DBE f_BDE = T_DBE::dbeBDE;
  // Shows a plain message text in a box; the controls layer installs it at start.
  std::function<void(const std::string&)> show_massage_event;
  t_env_type env_type = t_env_type::etdesktop;
  bool old_password = false;
  std::string Version_Year = "2025";
  std::string Version_month = "01";
  std::string Version_day = "09";
  std::string Upgrade_No = "0";
  std::string FixBug_No = "0";
  std::string Lib_No = "(10.4.2)";
  std::string Release_No = "1";
  std::string current_User_Id;
  std::string User_AName;
  std::string User_LName;
  T_Language Current_Language = T_Language::ARABIC;
  T_Language_Mode Lang_Mode = T_Language_Mode::BILENGUAL;
  std::string Curr_AName = "جنية";
  std::string Curr_LName = "EP";
  T_Logic Code_Page_127 = '0';
  T_Logic Use_Non_Printable_Char = '0';
  T_Strings User_Dict_Security;
  T_Strings User_Site_Show;
  T_Strings User_Site_Hide;
  std::string Main_Menu_Id = "1";
  std::string main_module_id;
  std::string sub_menu_id;
  std::string sub_module_id;
  bool single_session = true;
  T_Normal_Event Process_Key_Procedure_01;
  T_Normal_Event Process_Key_Procedure_02;
  T_Normal_Event Process_Key_Procedure_03;
  T_Date_Type Date_Type = T_Date_Type::GREGORIAN;
  bool fdac_fetch_all = true;
  bool query_select_top_one = true;
  std::int32_t design_screen_width = 1680;
  std::int32_t design_screen_height = 1050;
  bool is_multi_account = false;
  bool is_multi_comp = false;
  std::string Today_Date = "0000-00-00";

  T_DBE DBE() const { return f_BDE; }
  void Set_DBE(T_DBE dbe) { f_BDE = dbe; }
  void Set_DBE_ADO() { f_BDE = T_DBE::dbeADO; }
  void Set_DBE_BDE() { f_BDE = T_DBE::dbeBDE; }

  // Year, month and day joined: "20250109" for the defaults.
  std::string Version_No() const;

  // The first non-empty id of the two is looked up in User_Dict_Security, ignoring case.
  T_Logic Dict_is_Secured(std::string_view Dict_Id, std::string_view Dict_Id_Master) const;

  // Runs hot-key procedure 1, 2 or 3; "0" for another order or when none is registered.
  T_Logic Do_Process_Key_Procedure(int Order) const;

  // The user's password is not kept in the process record: whoever collects it (the log-in dialog,
  // the command-line log-in, a password change) hands it over here and the next one who needs it
  // takes it once; taking wipes the held copy. Password_Given stays true after the take, so later
  // code can still ask whether the user logged in with a password.
  void Give_Password(std::string password);
  std::string Take_Password();
  bool Password_Given() const { return password_given_; }
  // Forgets the password and whether one was given (log-out).
  void Forget_Password();

 private:
  std::string password_;
  bool password_given_ = false;
};

T_Main_Data& O_Main_Data();

// ---------------------------------------------------------------------------------------------
// Silent mode: while the mode in force is "1", message, question and error boxes show nothing.

T_Logic Get_Silent_Mode();
// Both return the mode in force before the push.
T_Logic Push_Silent_On();
T_Logic Push_Silent_Mode(T_Logic mode);
// Both return the mode in force, then drop the top entry when there is one.
T_Logic Pop_Silent_On();
T_Logic Pop_Silent_Mode();

// ---------------------------------------------------------------------------------------------
// Trace

void Start_Trace(std::string_view text);
// Appends "hh:mm:ss  --  " and the text.
void Add_Trace(std::string_view text);
T_Strings& Get_Trace_List();
// Diagnostic texts of the layers; nothing is recorded.
void Trace_Msg(std::string_view text);

// ---------------------------------------------------------------------------------------------
// Live-field registry: every field object registers itself while it exists.

// The live fields in a dense list: adding one appends it, removing one moves the last entry into
// its place, so both cost the same however many fields live and touch no more than the two entries
// (every record made and freed adds and removes each of its fields). A field that keeps its place
// in the list (`slot`, which the registry keeps current) is removed without a search; an object
// registered without one is looked for from the newest entry back.
class O_Live_Flds {
 public:
  // The slot of a field that is not (or no longer) registered.
  static constexpr std::size_t kNot_Live = static_cast<std::size_t>(-1);
  int count() const { return static_cast<int>(f_entries.size()); }
  bool contains(const O_Plain_Object* field) const;

 private:
  friend void Register_Fld(O_Plain_Object* field, std::size_t* slot);
  friend void Unregister_Fld(O_Plain_Object* field, const std::size_t* slot);
  friend void Shutdown_Globals();
  struct T_Entry {
    const O_Plain_Object* field;
    std::size_t* slot;  // the field's own record of its place, or nullptr
  };
  void insert(const O_Plain_Object* field, std::size_t* slot);
  void erase(const O_Plain_Object* field, const std::size_t* slot);
  std::vector<T_Entry> f_entries;
};

// Registers the object as a live field; with `slot`, the object's own member that holds its place in
// the registry from then on (read by Unregister_Fld, moved by the registry).
void Register_Fld(O_Plain_Object* field, std::size_t* slot = nullptr);
// Removes the object; `slot` as given to Register_Fld.
void Unregister_Fld(O_Plain_Object* field, const std::size_t* slot = nullptr);
O_Live_Flds& Live_Fld_Registry();

// ---------------------------------------------------------------------------------------------
// Module lists (two-letter module codes)

T_Strings& Suite_Modules();
T_Strings& Linked_Modules();
T_Strings& Started_Modules();
T_Strings& Configured_Modules();
// Add the code when absent; true when added.
bool Add_Suite_Module(std::string_view code);
bool Add_Linked_Module(std::string_view code);
// Adds the code to the started modules only when it is a suite module; true when added.
bool Add_Started_Module(std::string_view code);

std::string Get_Main_Module_Id();

// ---------------------------------------------------------------------------------------------
// Current session id: set by the session list; objects created without a session take it.

std::string& Current_Session_Id();

// ---------------------------------------------------------------------------------------------
// Command line
//
// Parameters count from 1; when the first, upper-cased, is "REGSERVER" or "-EMBEDDING" (a start as an
// automation server) every position moves up by one. Then come the data path, the company id, the user
// id and the password; "''" stands for an empty user id or password.
//
// A password written on the command line is visible to every local user for as long as the process
// runs, so it may come instead:
//   - from the environment variable ZYL_PASSWORD (removed from the environment once read, so that
//     programs started later do not inherit it), used when the command line gives no password;
//   - from standard input, one line, when the password parameter is "-" (from a terminal, after a
//     "Password: " prompt on standard error, with the terminal's echo off).
// Set_Command_Line blanks the password in the process's own argument memory, which hides it from
// process listings from then on.

// Records the parameters (argv[0] is the program). Given the process's real argv, it also blanks the
// password argument in place.
void Set_Command_Line(int argc, char** argv);
void Set_Command_Line(const std::vector<std::string>& args);

std::string Cmd_Line_Path();
std::string Cmd_Line_Comp_Id();
std::string Cmd_Line_User_Id();
// The password from the command line, ZYL_PASSWORD or standard input, handed over once: a second call
// answers empty. Empty too when none was given.
std::string Cmd_Line_Password();
// Whether a password was given by any of those means (and not yet taken).
bool Cmd_Line_Password_Given();

// The folder of the running program with a trailing "/", and its file name.
std::string Program_Path();
std::string Program_File_Name();

// ---------------------------------------------------------------------------------------------
// Unique ids
//
// Unique_Time_Text: three base-36 numbers joined, each padded with "0" to a fixed width so that the
// joined text reads back one way only: days since 2000-01-01 (3 digits), the time of day read as the
// decimal number hhmmssmmm (6 digits) and a counter 0..999 that advances with every id (2 digits).
// Two processes can reach the same millisecond and counter value, so New_Unique_Id appends the
// process id in base 36 (5 digits): 16 characters in all, e.g. "3K9" "1OZ2XW" "05" "001AB".

std::string Unique_Time_Text();
std::string New_Unique_Id();
std::string New_Unique_Id_With(std::string_view part);
std::string New_Session_Id();

// Replaces the clock the ids read (tests fix it to reproduce two ids in one millisecond); an empty
// function restores the system clock.
void Set_Unique_Id_Clock(std::function<std::chrono::system_clock::time_point()> clock);

// ---------------------------------------------------------------------------------------------
// Screen density used where lengths are turned into inches.

inline constexpr int Screen_Pixels_Per_Inch_X = 96;
inline constexpr int Screen_Pixels_Per_Inch_Y = 96;

// The shut-down of the process-wide objects, run by the shell after everything else: empties the
// process record's lists and the module lists, the silent-mode stack and the trace list, frees every
// field object still registered, and clears the current session id and the command-line data.
void Shutdown_Globals();

}  // namespace zyl
