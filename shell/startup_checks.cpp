/*
 * Answers the information options and turns a failed start into a message that names the file or
 * server concerned. The diagnosis works from the outside in: folder, configuration file, its
 * content, the driver, then what that driver needs. It returns at the first problem, so each check
 * can rely on the ones before it. It only reads files and environment variables and connects to
 * nothing; the wording for a failed connection is built separately, from the error the connection
 * kept.
 */
#include "shell/startup_checks.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>

#include "database/connection_records.h"
#include "database/connections.h"
#include "foundation/config_files.h"
#include "foundation/error_log.h"
#include "foundation/ini_file.h"
#include "foundation/text.h"
#include "platform/db/connection.h"

namespace zyl {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kUsage =
    "Usage: zylgl [--prepare] [DATA_PATH [COMPANY [USER [PASSWORD]]]]\n"
    "       zylgl --check-ledger DATA_PATH\n"
    "\n"
    "Starts the general ledger on the data location DATA_PATH, a folder holding \"ZYLINI.CFG\"\n"
    "(default: ./data, made as an embedded SQLite location when it does not exist).\n"
    "Give PASSWORD as - to be asked for it (or to read one line from standard input), or set\n"
    "ZYL_PASSWORD instead: a password on the command line is visible to other local users.\n"
    "\n"
    "Without USER the log-in window asks for the user; the main window follows.\n"
    "\n"
    "  --prepare      make the data location ready (and check a USER given) without any window;\n"
    "                 a DATA_PATH that holds no location yet becomes an embedded SQLite one\n"
    "  --check-ledger check every company's voucher lines against their headers (each line holds\n"
    "                 its header's posted, void and consolidated flags; no line without a header),\n"
    "                 with no log-in; prints what differs and exits with 3 when it finds any\n"
    "  -h, --help     show this text and stop\n"
    "  -V, --version  show the program's version and stop\n";

std::string Quoted(const fs::path& p) {
  return "\"" + p.string() + "\"";
}

// The reason a file cannot be opened for reading, from the system.
std::string Unreadable_Reason(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (in) return {};
  // Taken before another library call can overwrite it. Zero gets a fixed text, because
  // strerror(0) would describe success.
  const int error = errno;
  return error != 0 ? std::strerror(error) : "cannot be opened";
}

// The ODBC data sources named in the user's and the system's odbc.ini.
bool Is_Odbc_Data_Source(const std::string& name) {
  std::vector<std::string> files;
  if (const char* ini = std::getenv("ODBCINI")) files.emplace_back(ini);
  if (const char* home = std::getenv("HOME")) files.push_back(std::string(home) + "/.odbc.ini");
  const char* sys = std::getenv("ODBCSYSINI");
  // Without ODBCSYSINI the system file is /etc/odbc.ini. The candidates are searched in the order
  // added, and the first one with a section of that name settles the answer.
  files.push_back(std::string(sys ? sys : "/etc") + "/odbc.ini");
  for (const std::string& file : files) {
    std::error_code ec;
    if (!fs::exists(file, ec)) continue;
    O_Ini_File ini(file);
    if (ini.Section_By_Name(name) != nullptr) return true;
  }
  return false;
}

// The embedded database file a connection record names, resolved against the data folder.
fs::path Embedded_Database_File(const fs::path& folder, std::string name) {
  // Records may use Windows spelling: with the folder /srv/data, ".\books\main.db" loses its first
  // two characters, has its backslash turned and becomes /srv/data/books/main.db. An absolute path
  // is kept without the folder.
  if (name.rfind(".\\", 0) == 0 || name.rfind("./", 0) == 0) name = name.substr(2);
  for (char& c : name) {
    if (c == '\\') c = '/';
  }
  const fs::path p(name);
  return p.is_absolute() ? p : folder / p;
}

}  // namespace

std::optional<int> Answer_Info_Option(int argc, char** argv, std::ostream& out) {
  // The null test matters because a string_view cannot be built from a null pointer. Only the
  // first argument is compared, so an option placed later is not answered here.
  if (argc < 2 || argv[1] == nullptr) return std::nullopt;
  const std::string_view first = argv[1];
  if (first == "--help" || first == "-h") {
    out << kUsage;
    return 0;
  }
  if (first == "--version" || first == "-V") {
    // Set before the caption is asked for, since this can run ahead of the start-up that otherwise
    // records the version date.
    Set_Version_Date();
    out << "General ledger " << Version_Caption() << "\n";
    return 0;
  }
  return std::nullopt;
}

std::string Diagnose_Data_Location(const fs::path& folder) {
  std::error_code ec;
  const fs::file_status folder_status = fs::status(folder, ec);
  // A missing folder is let through here so that the next line can report it as missing, not as
  // unreadable. The configuration file below is handled the same way.
  if (ec && ec != std::errc::no_such_file_or_directory)
    return "the folder " + Quoted(folder) + " cannot be read: " + ec.message();
  if (!fs::exists(folder_status)) return "there is no folder " + Quoted(folder);
  if (!fs::is_directory(folder_status)) return Quoted(folder) + " is not a folder";

  const fs::path cfg = folder / "ZYLINI.CFG";
  const fs::file_status cfg_status = fs::status(cfg, ec);
  if (ec && ec != std::errc::no_such_file_or_directory)
    return Quoted(cfg) + " cannot be read: " + ec.message();
  if (!fs::exists(cfg_status)) return "there is no file " + Quoted(cfg);
  if (const std::string reason = Unreadable_Reason(cfg); !reason.empty())
    return Quoted(cfg) + " is not readable: " + reason;
  std::ifstream in(cfg, std::ios::binary);
  const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file of nothing but blanks counts as empty too.
  if (Trim_Text(content).empty()) return Quoted(cfg) + " is empty";

  T_DB_Data data;
  if (Read_Ini_Conn_Cfg(cfg.string(), data) != 0) {
    // Without a MAIN section the file may still be the older one-line connection text.
    Read_Old_Conn_Cfg(cfg.string(), data);
    // Whether the older format was understood is judged by the driver name left in data, not by
    // the reader's return value.
    if (Trim_Text(Driver_Part(data.Driver_Name)).empty())
      return Quoted(cfg) + " has no MAIN section (and is no older one-line connection text)";
  }
  // The normalized name only selects the branch and fills the messages for known engines. The ODBC
  // lookup further down uses the name as the record gives it, because it must match a section of
  // odbc.ini.
  const std::string driver = Normalize_Driver_Name(Driver_Part(data.Driver_Name));
  if (driver.empty()) return Quoted(cfg) + " names no DRIVER in its MAIN section";
  if (driver == "SQLITE") {
    if (Trim_Text(data.Sql_DB_Name).empty()) return Quoted(cfg) + " names no DATABASE file for SQLITE";
    const fs::path db = Embedded_Database_File(folder, data.Sql_DB_Name);
    // A missing database file is no fault, so the existence test has to come before the
    // readability test, which would report it as one.
    if (!fs::exists(db, ec)) return {};  // made on the first start
    if (const std::string reason = Unreadable_Reason(db); !reason.empty())
      return "the database file " + Quoted(db) + " is not readable: " + reason;
    std::ifstream file(db, std::ios::binary);
    // The signature is 15 characters and a closing zero byte; comparing 16 bytes takes in the zero
    // that ends the string literal.
    char header[16] = {};
    file.read(header, sizeof header);
    // A short file makes the read fail but still leaves its byte count here. Zero bytes pass, 1 to
    // 15 are refused without comparing, and 16 are compared with the signature.
    const auto got = file.gcount();
    // An empty file is an empty database to the engine; anything else starts with its signature.
    if (got > 0 && (got < 16 || std::memcmp(header, "SQLite format 3", 16) != 0))
      return "the database file " + Quoted(db) + " named by " + Quoted(cfg) + " is not a database";
    return {};
  }
  if (driver == "MYSQL" || driver == "MSSQL") {
    // Only the presence of a server name is checked; whether it answers shows when the connection
    // is tried.
    if (Trim_Text(data.Server_Name).empty()) return Quoted(cfg) + " names no SERVER for " + driver;
    return {};
  }
  // Any other kind reaches the server through an ODBC data source of that name, or through the
  // driver the record names after "$$".
  if (!Trim_Text(Native_Driver_Part(data.Driver_Name)).empty() &&
      Native_Driver_Part(data.Driver_Name) != Driver_Part(data.Driver_Name))
    return {};
  // Reached only when the record names no separate native driver, so a data source of this name is
  // the last way left to connect.
  if (Is_Odbc_Data_Source(Driver_Part(data.Driver_Name))) return {};
  return Quoted(cfg) + " names the unknown driver \"" + Driver_Part(data.Driver_Name) +
         "\" (neither SQLITE, MYSQL, MSSQL nor an ODBC data source)";
}

// Call it after the failed attempt and with the same settings, because the connection text is the
// key that finds the connection holding the error. That text serves only for the lookup and is not
// itself added to the message.
std::string Describe_Connection_Failure(O_DB_Info& db) {
  const std::string driver = Normalize_Driver_Name(Driver_Part(db.Driver_Name()));
  // The platform keeps one connection per connection text: the one that just failed, with its error.
  const std::string answer = platform::Connection::shared(db.Connection_String())->last_error_text();
  std::string text;
  if (driver == "SQLITE") {
    text = "the database file \"" + db.SQL_DB_Name() + "\" could not be opened";
  } else {
    text = "the " + driver + " server \"" + db.Server_Name() + "\" (database \"" + db.SQL_DB_Name() +
           "\") was not reachable or refused the connection";
  }
  // An engine that gave no error text leaves the sentence without a trailing colon.
  if (!answer.empty()) text += ": " + answer;
  return text;
}

std::string Log_Start_Failure(const std::string& session_id, const std::string& text) {
  // Both calls get the same session_id, so the name returned belongs to the log this entry was
  // sent to.
  Log_Error(session_id, "The program could not start: " + text);
  return Err_Log_Name(session_id);
}

}  // namespace zyl
