#include "reporting/model/layout_sql.h"

#include <cctype>
#include <filesystem>

#include "foundation/basic_session.h"
#include "foundation/text.h"

namespace zyl {

namespace {

// The statement's words outside quoted texts, upper-cased.
T_Strings Words_Outside_Quotes(std::string_view sql) {
  T_Strings words;
  std::string word;
  char quote = 0;
  for (const char ch : sql) {
    if (quote) {
      if (ch == quote) quote = 0;
      continue;
    }
    if (ch == '\'' || ch == '"' || ch == '`') {
      quote = ch;
    } else if (std::isalnum(static_cast<unsigned char>(ch)) || ch == '_') {
      word += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      continue;
    }
    if (!word.empty()) words.push_back(std::move(word));
    word.clear();
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

}  // namespace

std::string Read_Only_Select(const T_Strings& lines) {
  std::string sql;
  for (const std::string& line : lines) {
    if (!sql.empty()) sql += '\n';
    sql += line;
  }
  sql = Trim_Text(sql);
  // One statement: a ";" anywhere (even quoted) is refused rather than parsed; comments could
  // hide the rest of a line from a reader and are refused as well.
  if (sql.empty() || sql.find(';') != std::string::npos || sql.find("--") != std::string::npos ||
      sql.find("/*") != std::string::npos || sql.find('#') != std::string::npos)
    return {};
  const T_Strings words = Words_Outside_Quotes(sql);
  if (words.empty() || (words.front() != "SELECT" && words.front() != "WITH")) return {};
  // A WITH may wrap a statement that writes (data-modifying common table expressions), and a
  // SELECT may lock or write into a file.
  for (const std::string& w : words)
    if (w == "INSERT" || w == "UPDATE" || w == "DELETE" || w == "MERGE" || w == "REPLACE" || w == "INTO" ||
        w == "DROP" || w == "ALTER" || w == "CREATE" || w == "TRUNCATE" || w == "GRANT" || w == "ATTACH" ||
        w == "PRAGMA" || w == "CALL" || w == "EXEC" || w == "EXECUTE" || w == "LOCK" || w == "FOR")
      return {};
  return sql;
}

std::string Layout_File_Path(std::string_view session_id, std::string_view name) {
  namespace fs = std::filesystem;
  const std::string trimmed = Trim_Text(name);
  if (trimmed.empty()) return {};
  fs::path relative(trimmed);
  if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory() ||
      trimmed.find('\\') != std::string::npos)
    return {};
  for (const fs::path& part : relative)
    if (part == "..") return {};
  const std::string folder = get_session_path(session_id);
  if (folder.empty()) return {};
  return (fs::path(folder) / relative).lexically_normal().string();
}

}  // namespace zyl
