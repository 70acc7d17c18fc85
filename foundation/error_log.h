#pragma once

// The error log "ERRLog.Log", the text-file reading and writing that layouts, notification rules,
// saved settings and exports use, the file-name and folder helpers, the names of the configuration
// files, and the program's version caption and version check.
//
// Failures that the database layer cannot show (a database that does not open, a query that fails)
// go to the error log of the session's data folder. One entry is framed so that a reader can find
// its start and end in a long file:
//   1. a line of 200 "*";
//   2. "  Comp Id : <c>  User Id : <u>  Date :<YYYY-MM-DD>  Time :<hh:mm:ss> - Version <caption>";
//   3. the text, one or more lines;
//   4. a line of 200 "=".
//
// Paths: the program writes "/" paths, and every operation here also accepts "\" as a separator in a
// path that a user typed or a file stored (it is turned into "/" before the disk is touched).
//
// Result codes of the file operations: 0 on success, the operating system's error number (errno,
// positive) when an open, write or close fails, -1031 when a file name is unusable (empty), -1179
// when a file to be read does not exist. Nothing here throws for an I/O failure.
//
// Only the error log keeps a file open between calls (from `Open_Err_Log` to `Close_Err_Log`); the
// other text-file operations open and close their own file within one call. User-interface thread
// only: the open log is process-wide state without a lock.

#include <string>
#include <string_view>

#include "foundation/enums.h"
#include "foundation/text.h"

namespace zyl {

inline constexpr std::string_view Err_Log_File_Name = "ERRLog.Log";
inline constexpr int Log_Frame_Width = 200;

// ---------------------------------------------------------------------------------------------
// Error log

// Appends one complete entry (frame, header, text, frame) to the session's log; creates the data
// folder and the file when they are missing. 0 or the first failing result.
// The last system call's error number as a result (EIO when it left none).
T_Result Errno_Result();
T_Result Log_Error(std::string_view session_id, std::string_view text);
T_Result Log_Session_Error(std::string_view session_id, std::string_view text);

// Opens the session's log for appending and writes the frame line and the header; the log stays
// open for `Write_Log_Line` / `Write_Log_Lines` until `Close_Err_Log` writes the closing frame.
T_Result Open_Err_Log(std::string_view session_id);
T_Result Write_Log_Line(std::string_view text);
T_Result Write_Log_Lines(const T_Strings& lines);
// Writes the closing frame line and closes the log; runs even after a failed open, ignores its
// own errors.
void Close_Err_Log();
// Writes the frame line and then (only when that succeeded) the header to the open log; the
// result of the frame line.
T_Result Write_Log_Header(std::string_view session_id);

// Appends one plain line to the session's log, without frame or header.
T_Result Write_Err_Log(std::string_view session_id, std::string_view text);

// The trace writer is switched off: it writes nothing and answers 0.
T_Result Trace_Log(std::string_view text);

// The full name of the session's log: "ERRLog.Log" in the session's data folder (joined with one
// "/"; a session without a folder logs in the working folder).
std::string Err_Log_Name(std::string_view session_id);

// ---------------------------------------------------------------------------------------------
// Text files (lines are written with "\n"; readers accept "\r\n" as well)

// Creates the folder part of the name when needed and replaces the file with the lines.
T_Result Save_Text_File(std::string_view file_name, const T_Strings& lines);
// Appends the lines; creates file and folder when missing.
T_Result Append_Text_File(std::string_view file_name, const T_Strings& lines);
T_Result Append_File_Line(std::string_view file_name, std::string_view line);
// The file's lines; empty when the file is missing or unreadable.
T_Strings Load_Text_File(std::string_view file_name);
// The file's bytes as one text, line breaks included; empty when missing or unreadable.
std::string Load_File_As_Text(std::string_view file_name);

// ---------------------------------------------------------------------------------------------
// File names and folders

// The path with every "\" turned into "/": the form in which a stored or typed path touches the
// disk.
std::string Native_Path(std::string_view path);

// The text after the last "." of the last path component; empty when that component has none.
std::string Get_Name_Ext(std::string_view file_name);
// The name without the extension: everything before the first "." of the last path component
// (folders keep their dots); the whole name when that component has none.
std::string Remove_Name_Ext(std::string_view file_name);
std::string Change_Name_Ext(std::string_view file_name, std::string_view ext);
// The path up to its last separator, without a trailing separator unless it is the root ("/");
// empty for a bare name.
std::string Folder_Part(std::string_view path);
// Makes sure the folder part of the path exists (so "a/b/" makes "a/b" and "a/b" makes "a"):
// "1" when it is empty or exists or was created with its whole chain, "0" otherwise.
T_Logic Force_Dir(std::string_view path);
T_Logic Dir_Exists(std::string_view path);
// Whether the file, its links followed, lies inside the folder (its links followed too): a statement
// or definition file that is a link out of the data location is not read. False for a file that does
// not exist or an empty folder.
bool File_Inside_Folder(std::string_view folder, std::string_view file_name);
// Whether the folder, its links followed, is the root or lies inside it (its links followed too):
// a folder of stored files that is a link out of the data location is neither read nor written.
bool Folder_Inside_Root(std::string_view root, std::string_view folder);
// The stored file's bytes, read without following a link at its name (a link planted there is
// refused, not read through), from a folder opened first and found inside the root: false when the
// name is a link or no regular file, its folder leads out of the root, or it cannot be read.
bool Read_Stored_File(std::string_view root, const std::string& file_name, std::string& bytes);
T_Logic File_Exists(std::string_view file_name);
T_Logic Delete_File(std::string_view file_name);
// Deletes every file under the folder part of the path, descending into subfolders; the folders
// stay. A symbolic link is removed as a link and never followed. Failures are ignored.
void Delete_Dir_Files(std::string_view path);
// The full names of the files (not folders) in the folder part of the path whose names match the
// mask ("*" and "?", letter case ignored, "*.*" matching every name), sorted by name; empty when
// the folder does not exist.
T_Strings Get_Folder_Files(std::string_view path, std::string_view mask);
// Copies the file when the source exists and the target does not: "1" when copied, else "0" (also
// when the copy fails; a half-written target is removed).
T_Logic Copy_File_If_New(std::string_view source, std::string_view target);
// "1" when the session's data folder holds the pre-printed layout "PrePrn/<name>.ini". A name
// that would leave that folder (holding a separator or being "..") is never found.
T_Logic PrePrn_Ini_Exists(std::string_view session_id, std::string_view layout_name);
// Every character that is not a letter, a digit or "_" replaced by "_".
std::string Valid_Ident_Text(std::string_view text);

// ---------------------------------------------------------------------------------------------
// Configuration file names (their contents: config_files.h)

std::string Ini_Cfg_Name(std::string_view folder);  // folder + "ZYLINI.CFG"
std::string Loc_Cfg_Name(std::string_view folder);  // folder + "ZYLLOC.CFG"
std::string Prog_Cfg_Name();                        // the program's folder + "ZYLPROG.CFG"

// ---------------------------------------------------------------------------------------------
// Version

// Stores the build date and upgrade number in the process record; the program's start-up runs it.
// The year is kept with four digits, the same form as the record's default, so that `Version_No`
// always has the eight digits YYYYMMDD.
void Set_Version_Date();
// "[" version number "]" "." upgrade "/" library "." release "." fix; an empty fix number becomes
// "0" and an empty upgrade number "1" in the process record first.
std::string Version_Text();
// "V." + `Version_Text`, the engine letter (".A", ".B", ".F", ".X"; none for SQLite) and ".32".
std::string Version_Caption();
// -1005 ("Old Version - Needs upgrade") when the required version is later than the program's,
// else 0. Both are read as dates YYYYMMDD and compared as numbers; a six-digit text YYMMDD (the
// older short form) is read in the years 2000-2099. A required text that holds no digits asks
// for nothing.
T_Result Check_Valid_Version(std::string_view required_version);

}  // namespace zyl
