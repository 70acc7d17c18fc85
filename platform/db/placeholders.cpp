/*
 * Rewrites named and unnamed parameter marks into plain "?" marks, and classifies a statement by
 * its leading word. The rewrite is one left-to-right pass: quoted parts and comments are copied
 * whole, so marks inside them never reach the parameter branches. Each branch that writes a "?"
 * also appends one name, which keeps text and names in step. The schema test relies on the word
 * reader for upper-casing.
 */
#include "platform/db/placeholders.h"

namespace zyl::platform {

namespace {

bool name_char(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
         c >= 0x80;
}

bool name_start(unsigned char c) {
  // Digits are left out, so ":1" stays ordinary text.
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
}

}  // namespace

Positional_Text make_positional(std::string_view sql) {
  Positional_Text out;
  out.text.reserve(sql.size());
  std::size_t i = 0;
  const std::size_t n = sql.size();
  // Copies a quoted part whose closing character doubles as its own escape.
  auto copy_quoted = [&](char close) {
    out.text += sql[i++];
    while (i < n) {
      const char c = sql[i++];
      out.text += c;
      if (c == close) {
        // A doubled closer stays inside the literal: in 'it''s' both middle quotes are copied and
        // the scan goes on. A bracketed name ends at its first "]".
        if (i < n && sql[i] == close && close != ']') {
          out.text += sql[i++];
          continue;
        }
        return;
      }
    }
  };
  while (i < n) {
    const char c = sql[i];
    if (c == '\'' || c == '"' || c == '`') {
      copy_quoted(c);
    } else if (c == '[') {
      copy_quoted(']');
    } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
      const std::size_t end = sql.find('\n', i);
      const std::size_t stop = end == std::string_view::npos ? n : end;
      out.text.append(sql.substr(i, stop - i));
      i = stop;
    } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
      const std::size_t end = sql.find("*/", i + 2);
      const std::size_t stop = end == std::string_view::npos ? n : end + 2;
      out.text.append(sql.substr(i, stop - i));
      i = stop;
    } else if (c == '?') {
      out.text += '?';
      out.names.emplace_back();
      ++i;
    } else if (c == ':' && i + 1 < n && name_start(static_cast<unsigned char>(sql[i + 1])) &&
               (i == 0 || (sql[i - 1] != ':' && !name_char(static_cast<unsigned char>(sql[i - 1]))))) {
      std::size_t j = i + 1;
      while (j < n && name_char(static_cast<unsigned char>(sql[j]))) ++j;
      // For "a=:id", i is 2 and j stops at 5, so the name is the 2 characters from 3, without the
      // colon.
      out.names.emplace_back(sql.substr(i + 1, j - i - 1));
      out.text += '?';
      i = j;
    } else {
      out.text += c;
      ++i;
    }
  }
  return out;
}

std::string first_word(std::string_view sql) {
  std::size_t at = sql.find_first_not_of(" \t\r\n(");
  std::string word;
  if (at == std::string_view::npos) return word;
  for (; at < sql.size(); ++at) {
    const char c = sql[at];
    if (c >= 'a' && c <= 'z') {
      word += static_cast<char>(c - 'a' + 'A');
    } else if (c >= 'A' && c <= 'Z') {
      word += c;
    } else {
      break;
    }
  }
  return word;
}

bool changes_schema(std::string_view sql) {
  const std::string word = first_word(sql);
  return word == "CREATE" || word == "ALTER" || word == "DROP" || word == "RENAME" || word == "TRUNCATE";
}

}  // namespace zyl::platform
