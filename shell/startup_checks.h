#pragma once

// What the program's start-up checks before it goes to work, kept apart from `main` so each check is
// one small function: the information options (--help, --version), and the diagnosis of a data
// location that cannot be opened, which names the file and what is wrong with it instead of one
// general "cannot open" message.

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace zyl {

class O_DB_Info;

// Answers "--help"/"-h" and "--version"/"-V" when the first argument is one of them: the text goes
// to `out`, and the exit code is given. Nothing for any other command line.
std::optional<int> Answer_Info_Option(int argc, char** argv, std::ostream& out);

// What is wrong with the data location's connection file before anything connects: the folder
// or "ZYLINI.CFG" cannot be read, is empty, has no MAIN section, names no driver or an unknown one,
// or (embedded engine) its database file is not a database. Empty when nothing is found wrong.
std::string Diagnose_Data_Location(const std::filesystem::path& folder);

// Why the one attempt to connect failed, for the user: the engine, the server or file, and what the
// engine answered (never the password).
std::string Describe_Connection_Failure(O_DB_Info& db);

// Writes one entry to the session's error log and gives the log's full name.
std::string Log_Start_Failure(const std::string& session_id, const std::string& text);

}  // namespace zyl
