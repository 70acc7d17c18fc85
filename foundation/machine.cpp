/*
 * Wraps the POSIX calls for host and user names, process launching and folder listing, and records
 * which keyboard layout was asked for last. Both launchers build an argument vector and pass it to
 * one spawn helper, which collects children that have ended and remembers the new one. Opening a
 * document adds an existence check before the spawn and a short wait on the opener after it;
 * starting a program returns as soon as the spawn succeeds. The child list and the layout text are
 * process-wide and unlocked, so callers on several threads must take turns.
 */
#include "foundation/machine.h"

#include <dirent.h>
#include <fnmatch.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "foundation/file_names.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"

extern char** environ;

namespace zyl {

std::string Get_Computer_Name() {
  std::array<char, 256> buffer{};
  // One byte less than the zero-filled buffer is offered, so the last byte stays zero and the text
  // ends properly even when a long name is cut without a terminator.
  if (gethostname(buffer.data(), buffer.size() - 1) != 0) return {};
  return std::string(buffer.data());
}

std::string Get_Windows_User() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf answers -1 when the system names no limit; 16384 bytes are used then.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // A user without an entry gives result 0 with found left null, so both are tested. The entry's
  // strings point into buffer, hence the copy on return.
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return {};
  return found->pw_name ? std::string(found->pw_name) : std::string();
}

// ---------------------------------------------------------------------------------------------
// Launching

namespace {

// Children started here are reaped at the next launch, so repeated launches leave no zombies.
std::vector<pid_t> started_children;

void Reap_Children() {
  // With WNOHANG, waitpid answers 0 only while the child still runs. A pid means it was collected
  // just now, and -1 that it can no longer be waited for; both leave the list.
  std::erase_if(started_children, [](pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) != 0;
  });
}

int Spawn(const std::vector<std::string>& args, pid_t* started = nullptr) {
  Reap_Children();
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  // argv only points into the strings of args, so args must stay alive and unchanged until the
  // spawn call returns.
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  // posix_spawnp returns the error number itself and does not report through errno.
  if (error != 0) return error == ENOENT ? SHELL_NOT_FOUND : SHELL_FAILED;
  started_children.push_back(pid);
  if (started != nullptr) *started = pid;
  return SHELL_STARTED;
}

// The desktop's opener says at once when it knows no program for the file (exit status 3, "a
// required tool could not be found") or fails otherwise; one that found its program keeps running
// with it or ends well. Waited for a moment only, so a viewer that stays open never holds the caller.
int Opener_Outcome(pid_t pid) {
  constexpr int kPolls = 25;
  for (int i = 0; i < kPolls; ++i) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      // Once collected, the number may be given to a new process, so it must leave the list before
      // a later reap could wait on it.
      std::erase(started_children, pid);
      // An opener ended by a signal has no exit status to read.
      if (!WIFEXITED(status)) return SHELL_FAILED;
      if (WEXITSTATUS(status) == 0) return SHELL_STARTED;
      return WEXITSTATUS(status) == 3 ? SHELL_NO_PROGRAM : SHELL_FAILED;
    }
    // The outcome can't be learned, but the spawn itself succeeded.
    if (done < 0) return SHELL_STARTED;
    // 25 polls with 20 ms between them make the limit about 500 ms.
    usleep(20000);
  }
  // The opener is still running; its pid stays in started_children for a later reap.
  return SHELL_STARTED;
}

}  // namespace

std::vector<std::string> Shell_Open_Arguments(std::string_view file_or_address) {
  std::string target(file_or_address);
  if (target.starts_with('-')) target = "./" + target;
  return {"xdg-open", target};
}

// Walks the text once, toggling in_quotes at each single quote. For example, a "b ""c""" gives two
// arguments, a and b "c": each doubled quote inside the group adds one quote, and the last one
// closes it.
std::vector<std::string> Split_Parameter_Text(std::string_view parameters) {
  std::vector<std::string> args;
  std::string current;
  bool in_quotes = false;
  bool has_arg = false;
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    char c = parameters[i];
    if (c == '"') {
      if (in_quotes && i + 1 < parameters.size() && parameters[i + 1] == '"') {
        current += '"';
        ++i;
      } else {
        in_quotes = !in_quotes;
      }
      // Set for quotes too, so "" yields an empty argument instead of vanishing.
      has_arg = true;
    } else if (!in_quotes && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) {
      if (has_arg) args.push_back(current);
      current.clear();
      has_arg = false;
    } else {
      current += c;
      has_arg = true;
    }
  }
  // The last argument has no blank after it to push it; a group left open also ends here, with the
  // text.
  if (has_arg) args.push_back(current);
  return args;
}

std::vector<std::string> Program_Arguments(std::string_view program, std::string_view parameters) {
  std::vector<std::string> args{std::string(program)};
  for (std::string& arg : Split_Parameter_Text(parameters)) args.push_back(std::move(arg));
  return args;
}

namespace {

// "scheme:..." with a scheme of two or more letters, digits, "+", "-" or "." (a drive letter "C:" is
// no scheme).
bool Is_Address(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon < 2) return false;
  if (!std::isalpha(static_cast<unsigned char>(text[0]))) return false;
  for (std::size_t i = 1; i < colon; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

}  // namespace

int Shell_Open(std::string_view file_or_address) {
  if (Trim_Text(file_or_address).empty()) return SHELL_FAILED;
  // The desktop's opener answers "started" even for a file that is not there; the caller must hear
  // that the document is missing.
  if (!Is_Address(file_or_address)) {
    // With an error_code, exists reports trouble without throwing, so the caller still gets a
    // result code.
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::path(std::string(file_or_address)), ec))
      return SHELL_NOT_FOUND;
  }
  pid_t pid = 0;
  const int r = Spawn(Shell_Open_Arguments(file_or_address), &pid);
  // Without the opener itself no program opens anything.
  if (r == SHELL_NOT_FOUND) return SHELL_NO_PROGRAM;
  return r == SHELL_STARTED ? Opener_Outcome(pid) : r;
}

int Shell_Execute_Program(std::string_view program, std::string_view parameters) {
  if (Trim_Text(program).empty()) return SHELL_FAILED;
  // The program's own exit status is not looked at; a later launch collects it.
  return Spawn(Program_Arguments(program, parameters));
}

std::string Byte2Hex(unsigned char byte) {
  std::array<char, 3> out{};
  std::snprintf(out.data(), out.size(), "%.2X", static_cast<unsigned>(byte));
  return std::string(out.data());
}

// ---------------------------------------------------------------------------------------------
// Keyboard

namespace {
std::string requested_layout;
}

std::string Keyboard_Layout_Name(T_Language language) {
  // Byte2Hex pads to two digits, so 9 becomes "09" and the name keeps its eight characters.
  return "000004" + Byte2Hex(Lang_Direction(language) != 0 ? 9 : 1);
}

void Set_Keyboard_For_Lang(T_Language language) {
  requested_layout = Keyboard_Layout_Name(language);
}

void Set_Keyboard_Lang(T_Language language) {
  Set_Keyboard_For_Lang(language);
}

void Set_Latin_Keyboard() {
  Set_Keyboard_For_Lang(T_Language::LATIN);
}

void Switch_Form_Keyboard(T_Language form_language, bool on) {
  if (on) {
    Set_Keyboard_For_Lang(form_language);
  } else if (form_language == T_Language::ARABIC) {
    Set_Keyboard_For_Lang(T_Language::LATIN);
  }
}

std::string Requested_Keyboard_Layout() {
  return requested_layout;
}

// ---------------------------------------------------------------------------------------------
// Folders

T_Strings List_Dir_Files(std::string_view folder, std::string_view mask) {
  T_Strings files;
  std::string path = Replace_Char(Path_With_Slash(folder), U'\\', U'/');
  std::string pattern(Trim_Text(mask));
  if (pattern.empty() || pattern == "*.*") pattern = "*";  // "*.*" also matches names without a dot
  DIR* dir = opendir(path.empty() ? "." : path.c_str());
  if (dir == nullptr) return files;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) != 0) continue;
    struct stat info {};
    std::string full = path + name;
    // stat follows links, so a link to a folder is left out like a folder, and a link with no
    // target fails here.
    if (stat(full.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) continue;
    files.push_back(full);
  }
  closedir(dir);
  // readdir promises no order. The paths share one prefix, so this sorts by name, by character
  // code: "B" comes before "a".
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace zyl
