#include "foundation/globals.h"

#include <sodium.h>
#include <pthread.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <utility>

#include "foundation/numbers.h"

namespace zyl {

namespace {

void Wipe(std::string& secret) {
  if (!secret.empty()) sodium_memzero(secret.data(), secret.size());
  secret.clear();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The process record

T_Main_Data::~T_Main_Data() {
  Wipe(password_);
}

std::string T_Main_Data::Version_No() const {
  return Version_Year + Version_month + Version_day;
}

T_Logic T_Main_Data::Dict_is_Secured(std::string_view Dict_Id, std::string_view Dict_Id_Master) const {
  const std::string_view id = Is_Not_Empty_Text(Dict_Id) ? Dict_Id : Dict_Id_Master;
  if (Is_Empty_Text(id)) return '0';
  return Boolean2Logic(Index_Of_Text(Trim_Text(id), User_Dict_Security) >= 0);
}

T_Logic T_Main_Data::Do_Process_Key_Procedure(int Order) const {
  const T_Normal_Event* proc = nullptr;
  if (Order == 1) proc = &Process_Key_Procedure_01;
  if (Order == 2) proc = &Process_Key_Procedure_02;
  if (Order == 3) proc = &Process_Key_Procedure_03;
  if (proc == nullptr || !*proc) return '0';
  (*proc)();
  return '1';
}

void T_Main_Data::Give_Password(std::string password) {
  Wipe(password_);
  password_ = std::move(password);
  password_given_ = true;
}

std::string T_Main_Data::Take_Password() {
  std::string taken = std::move(password_);
  Wipe(password_);
  return taken;
}

void T_Main_Data::Forget_Password() {
  Wipe(password_);
  password_given_ = false;
}

T_Main_Data& O_Main_Data() {
  static T_Main_Data data;
  return data;
}

// ---------------------------------------------------------------------------------------------
// Silent mode

namespace {
std::vector<T_Logic>& Silent_Stack() {
  static std::vector<T_Logic> stack;
  return stack;
}
}  // namespace

T_Logic Get_Silent_Mode() {
  const auto& stack = Silent_Stack();
  return stack.empty() ? '0' : Text2Logic(std::string(1, stack.back()));
}

T_Logic Push_Silent_Mode(T_Logic mode) {
  const T_Logic before = Get_Silent_Mode();
  Silent_Stack().push_back(mode);
  return before;
}

T_Logic Push_Silent_On() {
  return Push_Silent_Mode('1');
}

T_Logic Pop_Silent_Mode() {
  const T_Logic in_force = Get_Silent_Mode();
  if (!Silent_Stack().empty()) Silent_Stack().pop_back();
  return in_force;
}

T_Logic Pop_Silent_On() {
  return Pop_Silent_Mode();
}

// ---------------------------------------------------------------------------------------------
// Trace

T_Strings& Get_Trace_List() {
  static T_Strings list;
  return list;
}

void Start_Trace(std::string_view text) {
  Get_Trace_List().clear();
  Add_Trace(text);
}

void Add_Trace(std::string_view text) {
  Get_Trace_List().push_back(Get_Time_Text() + "  --  " + std::string(text));
}

void Trace_Msg(std::string_view) {}

// ---------------------------------------------------------------------------------------------
// Live-field registry

O_Live_Flds& Live_Fld_Registry() {
  static O_Live_Flds registry;
  return registry;
}

bool O_Live_Flds::contains(const O_Plain_Object* field) const {
  if (field == nullptr) return false;
  for (const T_Entry& entry : f_entries)
    if (entry.field == field) return true;
  return false;
}

void O_Live_Flds::insert(const O_Plain_Object* field, std::size_t* slot) {
  if (slot != nullptr) *slot = f_entries.size();
  f_entries.push_back({field, slot});
}

void O_Live_Flds::erase(const O_Plain_Object* field, const std::size_t* slot) {
  if (field == nullptr || f_entries.empty()) return;
  std::size_t at = f_entries.size();
  if (slot != nullptr && *slot == kNot_Live) return;  // taken off already (at the shut-down)
  if (slot != nullptr && *slot < f_entries.size() && f_entries[*slot].field == field) {
    at = *slot;
  } else {
    for (std::size_t i = f_entries.size(); i-- > 0;)
      if (f_entries[i].field == field) {
        at = i;
        break;
      }
    if (at == f_entries.size()) return;
  }
  if (f_entries[at].slot != nullptr) *f_entries[at].slot = kNot_Live;
  const T_Entry last = f_entries.back();
  f_entries.pop_back();
  if (at == f_entries.size()) return;
  f_entries[at] = last;
  if (last.slot != nullptr) *last.slot = at;
}

void Register_Fld(O_Plain_Object* field, std::size_t* slot) {
  if (field != nullptr) Live_Fld_Registry().insert(field, slot);
}
void Unregister_Fld(O_Plain_Object* field, const std::size_t* slot) {
  Live_Fld_Registry().erase(field, slot);
}

// ---------------------------------------------------------------------------------------------
// Module lists

T_Strings& Suite_Modules() {
  static T_Strings list;
  return list;
}
T_Strings& Linked_Modules() {
  static T_Strings list;
  return list;
}
T_Strings& Started_Modules() {
  static T_Strings list;
  return list;
}
T_Strings& Configured_Modules() {
  static T_Strings list;
  return list;
}

bool Add_Suite_Module(std::string_view code) {
  return Add_If_Not_Exist(Suite_Modules(), code);
}
bool Add_Linked_Module(std::string_view code) {
  return Add_If_Not_Exist(Linked_Modules(), code);
}
bool Add_Started_Module(std::string_view code) {
  if (Index_Of_Text(code, Suite_Modules()) < 0) return false;
  return Add_If_Not_Exist(Started_Modules(), code);
}

std::string Get_Main_Module_Id() {
  return O_Main_Data().main_module_id;
}

std::string& Current_Session_Id() {
  static std::string id;
  return id;
}

// ---------------------------------------------------------------------------------------------
// Command line

namespace {

struct Command_Line {
  std::vector<std::string> args;  // args[0] is the program
  std::string cached_path;
  std::string password;
  bool password_given = false;
};

Command_Line& Cmd() {
  static Command_Line cmd;
  return cmd;
}

// The position of a parameter after the automation-server marker, if any.
int Shifted(int position) {
  const auto& args = Cmd().args;
  if (args.size() > 1) {
    const std::string first = Upper_Text(args[1]);
    if (first == "REGSERVER" || first == "-EMBEDDING") return position + 1;
  }
  return position;
}

std::string Param(int position) {
  const auto& args = Cmd().args;
  const int i = Shifted(position);
  return i < static_cast<int>(args.size()) ? args[i] : std::string();
}

std::string Empty_Marker(std::string value) {
  return value == "''" ? std::string() : value;
}

constexpr int kPasswordPosition = 4;
constexpr const char* kPasswordVariable = "ZYL_PASSWORD";

// One line of standard input. From a terminal the user is asked for it on standard error, and the
// terminal does not echo what is typed (echo comes back even when reading fails).
std::string Read_Password_Line() {
  const bool terminal = isatty(STDIN_FILENO) == 1;
  termios saved{};
  bool echo_off = false;
  if (terminal && tcgetattr(STDIN_FILENO, &saved) == 0) {
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    quiet.c_lflag |= ECHONL;
    // Echo goes off before the prompt shows, so nothing typed after the prompt is ever echoed.
    echo_off = tcsetattr(STDIN_FILENO, TCSANOW, &quiet) == 0;
    std::cerr << "Password: " << std::flush;
  }
  std::string line;
  std::getline(std::cin, line);
  if (echo_off) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

void Resolve_Password() {
  Command_Line& cmd = Cmd();
  Wipe(cmd.password);
  cmd.password_given = false;
  const int i = Shifted(kPasswordPosition);
  if (i < static_cast<int>(cmd.args.size())) {
    std::string& arg = cmd.args[i];
    if (arg == "-") {
      cmd.password = Read_Password_Line();
    } else {
      cmd.password = Empty_Marker(arg);
    }
    cmd.password_given = true;
    Wipe(arg);
  }
  if (const char* env = std::getenv(kPasswordVariable)) {
    if (!cmd.password_given) {
      cmd.password = env;
      cmd.password_given = true;
    }
    unsetenv(kPasswordVariable);
  }
}

}  // namespace

void Set_Command_Line(const std::vector<std::string>& args) {
  Command_Line& cmd = Cmd();
  cmd.args = args;
  cmd.cached_path.clear();
  Resolve_Password();
}

void Set_Command_Line(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 0; i < argc; ++i) args.emplace_back(argv[i] != nullptr ? argv[i] : "");
  Set_Command_Line(args);
  // Blank the password in the process's own argument memory as well.
  const int i = Shifted(kPasswordPosition);
  if (i < argc && argv[i] != nullptr) std::memset(argv[i], 0, std::strlen(argv[i]));
}

std::string Cmd_Line_Path() {
  Command_Line& cmd = Cmd();
  if (cmd.cached_path.empty()) cmd.cached_path = Param(1);
  return cmd.cached_path;
}

std::string Cmd_Line_Comp_Id() {
  return Param(2);
}
std::string Cmd_Line_User_Id() {
  return Empty_Marker(Param(3));
}

std::string Cmd_Line_Password() {
  Command_Line& cmd = Cmd();
  std::string taken = std::move(cmd.password);
  Wipe(cmd.password);
  cmd.password_given = false;
  return taken;
}

bool Cmd_Line_Password_Given() {
  return Cmd().password_given;
}

std::string Program_Path() {
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "./";
  const std::string exe(buf, static_cast<std::size_t>(n));
  return exe.substr(0, exe.rfind('/') + 1);
}

std::string Program_File_Name() {
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  const std::string exe(buf, static_cast<std::size_t>(n));
  return exe.substr(exe.rfind('/') + 1);
}

// ---------------------------------------------------------------------------------------------
// Unique ids

namespace {

using Clock_Fn = std::function<std::chrono::system_clock::time_point()>;

Clock_Fn& Id_Clock() {
  static Clock_Fn clock;
  return clock;
}

int& Id_Counter() {
  static int counter = 0;
  return counter;
}

// Days since 1970-01-01 of a civil date.
long long Days_From_Civil(long long y, unsigned m, unsigned d) {
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Base-36 digits of a whole number, at least `width` of them (zeros in front), put after `out`'s
// text: every grid row and saved record takes an id, made in one text without a copy per part.
void Put_Base36(std::string& out, unsigned long long n, int width) {
  static constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  char digits[16];
  int count = 0;
  do {
    digits[count++] = kDigits[n % 36];
    n /= 36;
  } while (n != 0);
  if (count < width) out.append(static_cast<std::size_t>(width - count), '0');
  while (count > 0) out.push_back(digits[--count]);
}

void Put_Unique_Time_Text(std::string& out) {
  const auto now = Id_Clock() ? Id_Clock()() : std::chrono::system_clock::now();
  const std::time_t secs = std::chrono::system_clock::to_time_t(now);
  const long long ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  // Every save asks for several ids within one second: the local calendar day (its text) and the
  // clock time of that second are worked out once per second.
  struct T_Second {
    bool made = false;
    std::time_t secs = 0;
    std::string day_text;
    long long clock = 0;  // hhmmss
    long long time_for = -1;  // the time number time_text was written for
    std::string time_text;    // day_text and that time number's digits
  };
  thread_local T_Second second;
  if (!second.made || second.secs != secs) {
    std::tm tm{};
    localtime_r(&secs, &tm);
    const long long days = Days_From_Civil(tm.tm_year + 1900LL, static_cast<unsigned>(tm.tm_mon + 1),
                                           static_cast<unsigned>(tm.tm_mday)) -
                           Days_From_Civil(2000, 1, 1);
    second.day_text.clear();
    Put_Base36(second.day_text, static_cast<unsigned long long>(days < 0 ? -days : days), 3);
    second.clock = (tm.tm_hour * 100LL + tm.tm_min) * 100 + tm.tm_sec;
    second.secs = secs;
    second.made = true;
    second.time_for = -1;  // a new second: its day may be another
  }
  const long long time_number = second.clock * 1000 + (ms < 0 ? ms + 1000 : ms);
  // A grid's rows take their ids hundreds to a millisecond: the day and time part is written once
  // for each.
  if (second.time_for != time_number) {
    second.time_text = second.day_text;
    Put_Base36(second.time_text, static_cast<unsigned long long>(time_number), 6);
    second.time_for = time_number;
  }

  int& counter = Id_Counter();
  const int used = counter;
  counter = counter >= 999 ? 0 : counter + 1;
  out += second.time_text;
  Put_Base36(out, static_cast<unsigned long long>(used), 2);
}

}  // namespace

void Set_Unique_Id_Clock(Clock_Fn clock) {
  Id_Clock() = std::move(clock);
}

std::string Unique_Time_Text() {
  std::string out;
  Put_Unique_Time_Text(out);
  return out;
}

namespace {

// The process's part of every unique id, made once (asking the system for the process id was a
// tenth of the id's cost) and made again in a forked child, whose ids must differ from its parent's.
std::string g_process_part;

const std::string& Process_Part() {
  static const bool watched = [] {
    pthread_atfork(nullptr, nullptr, [] { g_process_part.clear(); });
    return true;
  }();
  (void)watched;
  if (g_process_part.empty()) Put_Base36(g_process_part, static_cast<unsigned long long>(getpid()), 5);
  return g_process_part;
}

}  // namespace

std::string New_Unique_Id() {
  std::string id;
  id.reserve(24);
  Put_Unique_Time_Text(id);
  id += Process_Part();
  return id;
}

std::string New_Unique_Id_With(std::string_view part) {
  // The prefix depends on the part alone, which is nearly always the same user's id.
  thread_local std::string last_part, last_prefix;
  thread_local bool made = false;
  if (!made || part != last_part) {
    if (Is_Digits_Text_Logic(part) == '1')
      last_prefix = Num2Base36(Text2Num(part));
    else if (Text_Length(part) > 4)
      last_prefix = Copy_Text(part, Text_Length(part) - 3, 4);
    else
      last_prefix = std::string(part);
    last_part = std::string(part);
    made = true;
  }
  std::string id;
  id.reserve(last_prefix.size() + 24);
  id += last_prefix;
  Put_Unique_Time_Text(id);
  id += Process_Part();
  return id;
}

std::string New_Session_Id() {
  return "S" + New_Unique_Id();
}

// ---------------------------------------------------------------------------------------------
// Shut-down

void Shutdown_Globals() {
  T_Main_Data& data = O_Main_Data();
  data.Forget_Password();
  data.User_Dict_Security.clear();
  data.User_Site_Show.clear();
  data.User_Site_Hide.clear();
  Suite_Modules().clear();
  Linked_Modules().clear();
  Started_Modules().clear();
  Configured_Modules().clear();
  Silent_Stack().clear();
  Get_Trace_List().clear();
  // A field's destructor unregisters it, so each is taken off the registry before it is freed.
  // A field's destructor unregisters it, and may free others: each is taken off the registry before
  // it is freed, and the registry is looked at again after every free.
  O_Live_Flds& registry = Live_Fld_Registry();
  while (!registry.f_entries.empty()) {
    const O_Live_Flds::T_Entry entry = registry.f_entries.back();
    registry.erase(entry.field, entry.slot);
    delete const_cast<O_Plain_Object*>(entry.field);
  }
  std::vector<O_Live_Flds::T_Entry>().swap(registry.f_entries);
  Current_Session_Id().clear();
  Command_Line& cmd = Cmd();
  cmd.args.clear();
  cmd.cached_path.clear();
  Wipe(cmd.password);
  cmd.password_given = false;
}

}  // namespace zyl
