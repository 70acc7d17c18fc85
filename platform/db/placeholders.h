#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zyl::platform {

// A statement text with its parameter marks made positional. Both "?" and ":NAME" mark a parameter;
// ":NAME" becomes "?" and its name is kept (upper-case or not, as written), "?" keeps an empty name.
// Marks inside quoted literals ('..', "..", `..`, [..]) and comments (-- .., /* .. */) are text, and
// "::" or a ":" right after a name character is no mark.
struct Positional_Text {
  std::string text;
  std::vector<std::string> names;  // one per "?" of text, in order
};

Positional_Text make_positional(std::string_view sql);

// The statement's first word in upper case ("INSERT", "CREATE"), past leading blanks and opening
// brackets; empty when it starts with no word.
std::string first_word(std::string_view sql);
// Whether the statement changes a table's shape (CREATE, ALTER, DROP, RENAME, TRUNCATE), by its first
// word.
bool changes_schema(std::string_view sql);

}  // namespace zyl::platform
