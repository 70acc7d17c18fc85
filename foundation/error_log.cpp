/*
 * Writes a session's error log and other text files, answers questions about paths and folders,
 * and builds and compares version texts. A write opens its file with Open_For_Writing, sends lines
 * through Write_Line and ends in Close_File, which carries the first failure to the caller. The
 * framed log spreads those steps over several calls that share the handle open_log, while the
 * plain text files do them all in one call. Folder helpers built on Folder_Part need a trailing
 * separator when the folder itself is meant. Version texts are read from the shared record behind
 * O_Main_Data, so Set_Version_Date has to run before them.
 */
#include "foundation/error_log.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "foundation/basic_session.h"
#include "foundation/dates.h"
#include "foundation/file_names.h"
#include "foundation/globals.h"
#include "foundation/numbers.h"

namespace zyl {

namespace fs = std::filesystem;

namespace {

// The log that `Open_Err_Log` opened and `Close_Err_Log` closes. Invariant: non-null exactly
// between a successful open and the next close.
std::FILE* open_log = nullptr;

bool Is_Sep(char c) {
  return c == '/' || c == '\\';
}

// Index of the first character of the last path component.
std::size_t Last_Component_Start(std::string_view path) {
  std::size_t pos = path.find_last_of("/\\");
  return pos == std::string_view::npos ? 0 : pos + 1;
}

// Opens for writing ("w") or appending ("a") after making the folder part; a folder that cannot
// be made lets the open fail with its own error. A file it creates is its owner's only (the error
// log and the location's other files tell about the data); an existing file keeps its mode.
T_Result Open_For_Writing(std::string_view file_name, const char* mode, std::FILE*& file) {
  // Cleared first, so that after a failed open the caller holds a null handle, which Write_Line
  // and Close_File recognise as not open.
  file = nullptr;
  if (Trim_Text(file_name).empty()) return -1031;
  Force_Dir(file_name);
  errno = 0;
  const bool append = mode[0] == 'a';
  // The flags have to agree with `mode`: fdopen does not truncate, so replacing an old file rests
  // on O_TRUNC here, and O_APPEND makes each write land at the current end of the file. O_CLOEXEC
  // keeps programs started by exec from inheriting the descriptor.
  const int fd = ::open(Native_Path(file_name).c_str(),
                        O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC), 0600);
  if (fd < 0) return Errno_Result();
  file = ::fdopen(fd, mode);
  if (file == nullptr) {
    // Taken before the close, which may change errno.
    const T_Result result = Errno_Result();
    ::close(fd);
    return result;
  }
  return 0;
}

T_Result Write_Line(std::FILE* file, std::string_view line) {
  // Reached when a log line is written while no log is open; the caller gets an error number and
  // nothing is lost silently.
  if (file == nullptr) return EBADF;
  errno = 0;
  if (std::fwrite(line.data(), 1, line.size(), file) != line.size() || std::fputc('\n', file) == EOF)
    return Errno_Result();
  return 0;
}

T_Result Write_Lines(std::FILE* file, const T_Strings& lines) {
  for (const std::string& line : lines) {
    T_Result result = Write_Line(file, line);
    if (result != 0) return result;
  }
  return 0;
}

// Closes the file; the first failure so far wins over a failure of the close.
T_Result Close_File(std::FILE*& file, T_Result result) {
  if (file == nullptr) return result;
  errno = 0;
  // The stream is buffered, so a full disk may show only here, when fclose writes out the rest.
  // The stream is gone even when fclose fails, which is why the handle is cleared in both cases
  // and must not be closed again.
  int rc = std::fclose(file);
  file = nullptr;
  if (result == 0 && rc != 0) result = Errno_Result();
  return result;
}

std::string Frame_Line(char ch) {
  return std::string(Log_Frame_Width, ch);
}

std::string Log_Header_Line(std::string_view session_id) {
  return "  Comp Id : <" + get_session_comp_id(session_id) + ">  User Id : <" +
         get_session_user_id(session_id) + ">  Date :<" + Today_Greg_Text() + ">  Time :<" + Get_Time_Text() +
         ">" + " - Version " + Version_Caption();
}

// The digits of a version text read as a date YYYYMMDD; a six-digit YYMMDD lies in 2000-2099.
// -1 when the text holds no digit.
long long Version_Number(std::string_view text) {
  // Separators simply drop out: "2025-05-26" gives 20250526, and "250526", with six digits, gives
  // 250526 + 20000000 = 20250526.
  std::string digits;
  for (char c : text)
    if (c >= '0' && c <= '9') digits += c;
  if (digits.empty()) return -1;
  // Any 18 digits fit a long long, so the stoll below cannot throw for a number out of range.
  if (digits.size() > 18) digits.resize(18);
  long long n = std::stoll(digits);
  if (digits.size() == 6) n += 20000000;
  return n;
}

// Shell-style match of a Windows file mask, letter case ignored; "*.*" matches every name, also
// one without an extension, as it did on the original platform.
bool Mask_Matches(std::string_view mask, const std::string& name) {
  std::string m{Trim_Text(mask)};
  // fnmatch would demand a dot for "*.*" and miss "README". A blank mask also selects every name.
  if (m.empty() || m == "*.*") m = "*";
  return fnmatch(m.c_str(), name.c_str(), FNM_CASEFOLD) == 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Error log

std::string Err_Log_Name(std::string_view session_id) {
  return Path_With_Slash(get_session_path(session_id)) + std::string{Err_Log_File_Name};
}

T_Result Write_Log_Header(std::string_view session_id) {
  T_Result result = Write_Line(open_log, Frame_Line('*'));
  if (result == 0) Write_Line(open_log, Log_Header_Line(session_id));
  return result;
}

T_Result Open_Err_Log(std::string_view session_id) {
  // A log left open by an earlier call is closed without its closing frame line; otherwise the new
  // open would overwrite the handle and leak the stream.
  if (open_log != nullptr) Close_File(open_log, 0);
  T_Result result = Open_For_Writing(Err_Log_Name(session_id), "a", open_log);
  if (result != 0) return result;
  // A failure here leaves the log open, so the caller owes a Close_Err_Log after a failed result
  // as well.
  return Write_Log_Header(session_id);
}

T_Result Write_Log_Line(std::string_view text) {
  return Write_Line(open_log, text);
}

T_Result Write_Log_Lines(const T_Strings& lines) {
  return Write_Lines(open_log, lines);
}

void Close_Err_Log() {
  if (open_log == nullptr) return;
  Write_Line(open_log, Frame_Line('='));
  Close_File(open_log, 0);
}

// Has to run right after the failing call, before another call can change errno. An errno of 0
// becomes EIO because 0 as a result would mean success.
T_Result Errno_Result() {
  const int e = errno;
  return static_cast<T_Result>(e != 0 ? e : EIO);
}

T_Result Log_Error(std::string_view session_id, std::string_view text) {
  // This closes a log that the caller may still hold open, and Close_Err_Log below leaves none
  // open, so later Write_Log_Line calls answer EBADF until the next Open_Err_Log.
  T_Result result = Open_Err_Log(session_id);
  if (result == 0) result = Write_Log_Line(text);
  Close_Err_Log();
  return result;
}

T_Result Log_Session_Error(std::string_view session_id, std::string_view text) {
  return Log_Error(session_id, text);
}

// Works through its own handle and leaves open_log alone. When the framed log is open at the same
// time, lines still buffered there can land in the file after this one.
T_Result Write_Err_Log(std::string_view session_id, std::string_view text) {
  return Append_File_Line(Err_Log_Name(session_id), text);
}

T_Result Trace_Log(std::string_view) {
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Text files

T_Result Save_Text_File(std::string_view file_name, const T_Strings& lines) {
  std::FILE* file = nullptr;
  T_Result result = Open_For_Writing(file_name, "w", file);
  if (result == 0) result = Write_Lines(file, lines);
  // Also runs after a failed open: the handle is null then and the open's error passes through.
  // The old content is gone once the open succeeds, so a failed write leaves a shortened file.
  return Close_File(file, result);
}

T_Result Append_Text_File(std::string_view file_name, const T_Strings& lines) {
  std::FILE* file = nullptr;
  T_Result result = Open_For_Writing(file_name, "a", file);
  if (result == 0) result = Write_Lines(file, lines);
  return Close_File(file, result);
}

T_Result Append_File_Line(std::string_view file_name, std::string_view line) {
  std::FILE* file = nullptr;
  T_Result result = Open_For_Writing(file_name, "a", file);
  if (result == 0) result = Write_Line(file, line);
  return Close_File(file, result);
}

T_Strings Load_Text_File(std::string_view file_name) {
  T_Strings lines;
  std::string text = Load_File_As_Text(file_name);
  std::size_t start = 0;
  // A break ends a line and does not begin one: "a\r\nb\n" gives "a" and "b" without an empty
  // third line, while "a\n\nb" keeps the empty line in the middle.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::size_t stop = end;
    // The comparison with `start` protects an empty first line, where text[stop - 1] would lie
    // before the text.
    if (stop > start && text[stop - 1] == '\r') --stop;
    lines.emplace_back(text, start, stop - start);
    start = end + 1;
  }
  return lines;
}

std::string Load_File_As_Text(std::string_view file_name) {
  if (Trim_Text(file_name).empty()) return {};
  std::error_code ec;
  std::string name = Native_Path(file_name);
  // Links are followed, and folders, pipes and devices give an empty text. A caller cannot tell a
  // missing file from an empty one by the result.
  if (!fs::is_regular_file(name, ec)) return {};
  std::ifstream in(name, std::ios::binary);
  if (!in) return {};
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// ---------------------------------------------------------------------------------------------
// File names and folders

std::string Native_Path(std::string_view path) {
  std::string result{path};
  std::replace(result.begin(), result.end(), '\\', '/');
  return result;
}

std::string Get_Name_Ext(std::string_view file_name) {
  std::string_view name = file_name.substr(Last_Component_Start(file_name));
  // The last dot counts here but the first one in Remove_Name_Ext: "a/x.tar.gz" gives "gz" here
  // and "a/x" there, so Change_Name_Ext with "pdf" makes "a/x.pdf".
  std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string{} : std::string{name.substr(dot + 1)};
}

std::string Remove_Name_Ext(std::string_view file_name) {
  std::size_t start = Last_Component_Start(file_name);
  std::size_t dot = file_name.find('.', start);
  return std::string{dot == std::string_view::npos ? file_name : file_name.substr(0, dot)};
}

std::string Change_Name_Ext(std::string_view file_name, std::string_view ext) {
  return Remove_Name_Ext(file_name) + "." + std::string{ext};
}

std::string Folder_Part(std::string_view path) {
  // For "a/b//c.txt" the last separator is at index 4; the cut leaves "a/b/" and the loop shortens
  // it to "a/b". For "/c.txt" nothing is left, and the first character is returned as the root.
  std::size_t pos = path.find_last_of("/\\");
  if (pos == std::string_view::npos) return {};
  // The root keeps its separator; any other folder loses it.
  std::string_view folder = path.substr(0, pos);
  while (!folder.empty() && Is_Sep(folder.back())) folder.remove_suffix(1);
  if (folder.empty()) return std::string{path.substr(0, 1)};
  return std::string{folder};
}

T_Logic Force_Dir(std::string_view path) {
  std::string folder = Native_Path(Folder_Part(path));
  if (folder.empty()) return '1';
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return '1';
  fs::create_directories(folder, ec);
  // Judged by what is on the disk and not by the error code, so a folder that another process made
  // in the meantime counts as success.
  return fs::is_directory(folder, ec) ? '1' : '0';
}

bool File_Inside_Folder(std::string_view folder, std::string_view file_name) {
  namespace fs = std::filesystem;
  if (Trim_Text(folder).empty() || file_name.empty()) return false;
  std::error_code ec;
  // canonical resolves links and ".." and fails for a path that does not exist, so a missing
  // folder or file ends in false.
  const fs::path base = fs::canonical(fs::path(std::string(folder)), ec);
  if (ec) return false;
  const fs::path real = fs::canonical(fs::path(std::string(file_name)), ec);
  if (ec) return false;
  // With the base "/d/data", "/d/data/a/x.txt" gives "a/x.txt" and passes, while
  // "/d/database/x.txt" gives "../database/x.txt" and fails, although a plain prefix comparison
  // would accept it. The folder itself gives "." and is refused.
  const fs::path rel = real.lexically_relative(base);
  return !rel.empty() && *rel.begin() != ".." && rel.is_relative() && rel != ".";
}

namespace {

// The real folder `real` is the root's real folder or inside it.
bool Real_Folder_Inside(std::string_view root, const std::filesystem::path& real) {
  namespace fs = std::filesystem;
  if (Trim_Text(root).empty() || real.empty()) return false;
  std::error_code ec;
  const fs::path base = fs::canonical(fs::path(std::string(root)), ec);
  if (ec) return false;
  // Unlike in File_Inside_Folder, "." passes, since the root itself is a valid folder. `real` must
  // arrive already resolved; only the root is resolved here.
  const fs::path rel = real.lexically_relative(base);
  return !rel.empty() && rel.is_relative() && *rel.begin() != "..";
}

}  // namespace

bool Folder_Inside_Root(std::string_view root, std::string_view folder) {
  std::error_code ec;
  const std::filesystem::path real = std::filesystem::canonical(std::filesystem::path(std::string(folder)), ec);
  return !ec && std::filesystem::is_directory(real, ec) && Real_Folder_Inside(root, real);
}

bool Read_Stored_File(std::string_view root, const std::string& file_name, std::string& bytes) {
  namespace fs = std::filesystem;
  bytes.clear();
  const fs::path path(file_name);
  if (!path.has_filename() || !path.has_parent_path()) return false;
  // The folder is opened first and judged by where the opened folder really is: a link swapped in
  // after the judgement cannot lead the read elsewhere.
  const int folder = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return false;
  std::error_code ec;
  // On Linux this link names the place of the open descriptor, so the answer concerns the folder
  // that was opened and not whatever its name leads to by now.
  const fs::path real = fs::read_symlink("/proc/self/fd/" + std::to_string(folder), ec);
  // Stays -1 unless the folder is inside the root. openat then looks the name up in the opened
  // folder; O_NOFOLLOW refuses a link there, and O_NONBLOCK keeps the open of a pipe from waiting
  // for a writer until the S_ISREG test rejects it.
  int fd = -1;
  if (!ec && Real_Folder_Inside(root, real))
    fd = ::openat(folder, path.filename().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  ::close(folder);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  char buffer[65536];
  while (ok) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    // A signal interrupted the read before it delivered data, so it is repeated. A count of 0 is
    // the end of the file and keeps `ok` true: an empty file succeeds with empty bytes.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ok = false;
    if (got <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  // Drops the part read before a failure, so `bytes` holds data only together with a true result.
  if (!ok) bytes.clear();
  return ok;
}

T_Logic Dir_Exists(std::string_view path) {
  // "a/b/" asks about "a/b", but "a/b" asks about "a". A bare name answers '0' here, while
  // Force_Dir answers '1' for it.
  std::string folder = Native_Path(Folder_Part(path));
  std::error_code ec;
  return !folder.empty() && fs::is_directory(folder, ec) ? '1' : '0';
}

T_Logic File_Exists(std::string_view file_name) {
  if (Trim_Text(file_name).empty()) return '0';
  std::error_code ec;
  fs::file_status status = fs::status(Native_Path(file_name), ec);
  return !ec && fs::exists(status) && !fs::is_directory(status) ? '1' : '0';
}

T_Logic Delete_File(std::string_view file_name) {
  if (File_Exists(file_name) != '1') return '0';
  // File_Exists judged the target of a link, but unlink removes the link itself: the file it
  // points to stays. A link to a folder or to nothing was already answered with '0'.
  return ::unlink(Native_Path(file_name).c_str()) == 0 ? '1' : '0';
}

void Delete_Dir_Files(std::string_view path) {
  std::string folder = Native_Path(Folder_Part(path));
  // A bare name has no folder part; stopping here keeps the files of the working folder.
  if (folder.empty()) return;
  std::error_code ec;
  fs::directory_iterator it(folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const fs::directory_entry& entry = *it;
    // Kept apart from `ec`, so that a failure on one entry does not end the loop over the others.
    std::error_code entry_ec;
    if (entry.is_directory(entry_ec) && !entry.is_symlink(entry_ec)) {
      // The trailing separator makes the subfolder itself the folder part of the argument.
      Delete_Dir_Files(entry.path().string() + "/");
    } else {
      fs::remove(entry.path(), entry_ec);
    }
  }
}

T_Strings Get_Folder_Files(std::string_view path, std::string_view mask) {
  T_Strings files;
  std::string folder = Native_Path(Folder_Part(path));
  if (folder.empty()) return files;
  std::error_code ec;
  fs::directory_iterator it(folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::error_code entry_ec;
    if (it->is_directory(entry_ec)) continue;
    std::string name = it->path().filename().string();
    if (Mask_Matches(mask, name)) files.push_back(it->path().string());
  }
  // A directory is listed in no fixed order. The comparison goes by character codes, so "B.ini"
  // comes before "a.ini".
  std::sort(files.begin(), files.end());
  return files;
}

T_Logic Copy_File_If_New(std::string_view source, std::string_view target) {
  if (File_Exists(source) != '1' || File_Exists(target) == '1') return '0';
  std::error_code ec;
  std::string target_name = Native_Path(target);
  // skip_existing: a target that appeared in the meantime is never overwritten.
  bool copied = fs::copy_file(Native_Path(source), target_name, fs::copy_options::skip_existing, ec);
  if (ec) {
    std::error_code ignored;
    if (copied) fs::remove(target_name, ignored);
    return '0';
  }
  return copied ? '1' : '0';
}

T_Logic PrePrn_Ini_Exists(std::string_view session_id, std::string_view layout_name) {
  std::string name{layout_name};
  if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos)
    return '0';
  return File_Exists(Path_With_Slash(get_session_path(session_id)) + "PrePrn/" + name + ".ini");
}

std::string Valid_Ident_Text(std::string_view text) {
  return Valid_Id_Text(text);
}

// ---------------------------------------------------------------------------------------------
// Configuration file names

std::string Ini_Cfg_Name(std::string_view folder) {
  // No separator is added: "data" would give "dataZYLINI.CFG", so the folder has to end in one, as
  // Path_With_Slash returns it. The same holds for Loc_Cfg_Name.
  return std::string{folder} + "ZYLINI.CFG";
}

std::string Loc_Cfg_Name(std::string_view folder) {
  return std::string{folder} + "ZYLLOC.CFG";
}

std::string Prog_Cfg_Name() {
  return Program_Path() + "ZYLPROG.CFG";
}

// ---------------------------------------------------------------------------------------------
// Version

void Set_Version_Date() {
  T_Main_Data& data = O_Main_Data();
  data.Version_Year = "2025";
  data.Version_month = "05";
  data.Version_day = "26";
  data.Upgrade_No = "1";
}

std::string Version_Text() {
  T_Main_Data& data = O_Main_Data();
  if (data.FixBug_No.empty()) data.FixBug_No = "0";
  if (data.Upgrade_No.empty()) data.Upgrade_No = "1";
  return "[" + data.Version_No() + "]." + data.Upgrade_No + "/" + data.Lib_No + "." + data.Release_No + "." +
         data.FixBug_No;
}

std::string Version_Caption() {
  std::string caption = "V." + Version_Text();
  switch (O_Main_Data().DBE()) {
    case T_DBE::dbeADO:
      caption += ".A";
      break;
    case T_DBE::dbeBDE:
      caption += ".B";
      break;
    case T_DBE::dbeFDAC:
      caption += ".F";
      break;
    case T_DBE::dbeExpress:
      caption += ".X";
      break;
    case T_DBE::dbeSqlite:
      break;
  }
  return caption + ".32";
}

T_Result Check_Valid_Version(std::string_view required_version) {
  long long required = Version_Number(required_version);
  if (required < 0) return 0;
  // With a program version of 20250526, a required "250601" is read as 20250601 and gives -1005,
  // while "2025-05-26" is equal and gives 0.
  return required > Version_Number(O_Main_Data().Version_No()) ? -1005 : 0;
}

}  // namespace zyl
