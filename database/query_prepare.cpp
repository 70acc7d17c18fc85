#include "database/query_prepare.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "database/connection_records.h"
#include "database/connections.h"
#include "database/prepare_cache.h"
#include "database/query.h"
#include "database/session_connections.h"
#include "database/sql_text.h"
#include "database/table_registry.h"
#include "foundation/basic_session.h"
#include "foundation/error_log.h"
#include "foundation/file_names.h"
#include "foundation/globals.h"
#include "foundation/name_keys.h"
#include "foundation/sys_params.h"
#include "platform/db/placeholders.h"

namespace zyl {

namespace {

// What a line holds that asks for a closer look, in one pass over it with a table (find_first_of
// asks memchr over its set for every character of the text, and every statement's lines are looked
// at on every run): a quote (kQuote, also kQuote_Or_Comment), the start of a comment, the start of a
// mark or macro.
constexpr unsigned kQuote_Or_Comment = 1;
constexpr unsigned kMark_Or_Macro = 2;
constexpr unsigned kQuote = 4;

constexpr std::array<unsigned char, 256> kLine_Marks = [] {
  std::array<unsigned char, 256> marks{};
  for (const char c : {'"', '\'', '`'}) marks[static_cast<unsigned char>(c)] = kQuote_Or_Comment | kQuote;
  for (const char c : {'-', '/'}) marks[static_cast<unsigned char>(c)] = kQuote_Or_Comment;
  for (const char c : {'~', '#', '^'}) marks[static_cast<unsigned char>(c)] = kMark_Or_Macro;
  return marks;
}();

unsigned Line_Marks(std::string_view line) {
  unsigned marks = 0;
  for (const char c : line) marks |= kLine_Marks[static_cast<unsigned char>(c)];
  return marks;
}

// A value slot stands between two Value_Slot_Mark bytes; a desktop table name is quoted with this one
// until the literals are lifted (a double quote there would be taken for a literal).
constexpr char Slot_Mark = Value_Slot_Mark;
constexpr char Name_Quote_Mark = '\x1E';

bool Is_Name_Byte(char ch) {
  const auto c = static_cast<unsigned char>(ch);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c >= 0x80;
}

// A line cut into code and quoted pieces, in order. A quoted piece runs from its quote to the closing
// one (a doubled quote inside stays inside, except in back-quoted names); an unclosed piece runs to the
// end of the line.
struct T_Piece {
  char kind = 0;  // 0 code, else the quote: '"' a value literal, '\'' or '`' code-written text
  std::size_t at = 0;
  std::string text;
  bool closed = true;
};

std::vector<T_Piece> Split_Pieces(std::string_view line) {
  std::vector<T_Piece> pieces;
  for (std::size_t i = 0; i < line.size();) {
    const char ch = line[i];
    if (ch == '"' || ch == '\'' || ch == '`') {
      std::size_t j = i + 1;
      bool closed = false;
      while (j < line.size()) {
        if (line[j] == ch) {
          if (ch != '`' && j + 1 < line.size() && line[j + 1] == ch) {
            j += 2;
            continue;
          }
          closed = true;
          ++j;
          break;
        }
        ++j;
      }
      pieces.push_back({ch, i, std::string(line.substr(i, j - i)), closed});
      i = j;
    } else {
      std::size_t j = i;
      while (j < line.size() && line[j] != '"' && line[j] != '\'' && line[j] != '`') ++j;
      pieces.push_back({0, i, std::string(line.substr(i, j - i)), true});
      i = j;
    }
  }
  return pieces;
}

// The kind of every byte of a line: 0 code, else the quote of the piece it belongs to.
std::string Quote_Map(std::string_view line, bool* closed = nullptr) {
  std::string map(line.size(), '\0');
  // Most lines hold no quote at all: all code, nothing to cut.
  if ((Line_Marks(line) & kQuote) == 0) {
    if (closed != nullptr) *closed = true;
    return map;
  }
  bool all_closed = true;
  for (const T_Piece& piece : Split_Pieces(line)) {
    if (piece.kind != 0)
      std::fill(map.begin() + static_cast<std::ptrdiff_t>(piece.at),
                map.begin() + static_cast<std::ptrdiff_t>(piece.at + piece.text.size()), piece.kind);
    all_closed = all_closed && piece.closed;
  }
  if (closed != nullptr) *closed = all_closed;
  return map;
}

bool Has_Quote(std::string_view line) {
  return line.find('"') != std::string_view::npos || line.find('\'') != std::string_view::npos;
}

// The first occurrence of a word (case-blind, bounded by non-name bytes) in the code of a line, from
// a byte position; npos when none.
std::size_t Find_Code_Word(std::string_view line, const std::string& map, std::string_view word,
                           std::size_t from = 0) {
  if (word.empty() || line.size() < word.size()) return std::string_view::npos;
  for (std::size_t i = from; i + word.size() <= line.size(); ++i) {
    if (map[i] != 0) continue;
    bool same = true;
    for (std::size_t k = 0; k < word.size() && same; ++k)
      same = map[i + k] == 0 && Upper_Byte(line[i + k]) == Upper_Byte(word[k]);
    if (!same) continue;
    if (i > 0 && Is_Name_Byte(line[i - 1])) continue;
    if (i + word.size() < line.size() && Is_Name_Byte(line[i + word.size()])) continue;
    return i;
  }
  return std::string_view::npos;
}

// The first occurrence of a text (case-blind) in the code of a line, from a byte position.
std::size_t Find_Code_Text(std::string_view line, const std::string& map, std::string_view text,
                           std::size_t from = 0) {
  if (text.empty()) return std::string_view::npos;
  for (std::size_t i = from; i + text.size() <= line.size(); ++i) {
    bool same = true;
    for (std::size_t k = 0; k < text.size() && same; ++k)
      same = map[i + k] == 0 && Upper_Byte(line[i + k]) == Upper_Byte(text[k]);
    if (same) return i;
  }
  return std::string_view::npos;
}

std::string Join_Pieces(const std::vector<T_Piece>& pieces) {
  std::string line;
  for (const T_Piece& piece : pieces) line += piece.text;
  return line;
}

// The inside of a double-quoted literal piece (quotes removed, doubled quotes made single), and back.
std::string Literal_Value(const std::string& piece) {
  std::string value;
  const std::size_t end = piece.size() >= 2 ? piece.size() - 1 : piece.size();
  for (std::size_t i = 1; i < end; ++i) {
    value += piece[i];
    if (piece[i] == '"' && i + 1 < end && piece[i + 1] == '"') ++i;
  }
  return value;
}

bool Ends_With_Like(const std::string& code) {
  std::size_t end = code.size();
  while (end > 0 && Is_Name_Blank(code[end - 1])) --end;
  if (end < 4) return false;
  std::string word;
  for (std::size_t i = end - 4; i < end; ++i) word += Upper_Byte(code[i]);
  return word == "LIKE" && (end == 4 || !Is_Name_Byte(code[end - 5]));
}

}  // namespace

std::size_t Find_Table_Mark(std::string_view line, std::size_t from) {
  const std::string map = Quote_Map(line);
  for (std::size_t i = from; i < line.size(); ++i)
    if (line[i] == '&' && map[i] == 0) return i;
  return std::string_view::npos;
}

// ---------------------------------------------------------------------------------------------
// Table aliases

O_Table_Alias* O_Table_Alias_List::get_item(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return f_items[static_cast<std::size_t>(index)].get();
}

void O_Table_Alias_List::Register_Table_Alias(std::string_view text_after, std::string_view name,
                                              T_Logic left_join, std::string_view dict_id) {
  const std::string upper = Upper_Text(name);
  for (const auto& item : f_items)
    if (item->Table_Info_Name == upper) return;
  std::string text = Trim_Text(text_after);
  std::size_t end = 0;
  while (end < text.size() && Is_Name_Byte(text[end])) ++end;
  // "&T As B": the alias is the word after AS (the join macro writes it so).
  if (end == 2 && Upper_Text(text.substr(0, 2)) == "AS" && end < text.size()) {
    text = Trim_Text(text.substr(2));
    end = 0;
    while (end < text.size() && Is_Name_Byte(text[end])) ++end;
  }
  auto alias = std::make_unique<O_Table_Alias>();
  alias->Alias = Trim_Text(text.substr(0, end));
  alias->Dict_Id = std::string(dict_id);
  alias->Table_Info_Name = upper;
  alias->is_left_join = left_join;
  f_items.push_back(std::move(alias));
}

// ---------------------------------------------------------------------------------------------
// Existence of tables

T_Result Table_Exist_By_Name(std::string_view session_id, std::string_view logical_name) {
  O_Table_Info* table = Get_Table_Info(session_id, logical_name);
  if (table == nullptr) return QUERY_NAME_UNKNOWN;
  return Table_Exist_Cached(session_id, table);
}

T_Result Table_Exist_Cached(std::string_view session_id, O_Table_Info* table) {
  if (table == nullptr) return DB_TABLE_MISSING;
  if (table->Table_Is_Exist() == T_Logic_Type::ltOff) return DB_TABLE_MISSING;
  if (table->Table_Is_Exist() == T_Logic_Type::ltOn) return 0;
  O_DB_Info* connection = Table_Connection(session_id, table);
  if (connection == nullptr) return DB_TABLE_MISSING;
  const std::string physical = Build_Physical_Table_Name(session_id, table);
  if (physical.empty()) return DB_TABLE_MISSING;
  const T_Result result = connection->Table_Exist(physical);
  // Only what the database answered is remembered; a connection that was down answers next time.
  if (result == 0)
    table->Table_Is_Exist(T_Logic_Type::ltOn);
  else if (result == DB_TABLE_MISSING)
    table->Table_Is_Exist(T_Logic_Type::ltOff);
  return result;
}

// ---------------------------------------------------------------------------------------------
// Marks

namespace {

// Fills every mark of one kind in the line, scanning on after each inserted text. 0 or -1057.
T_Result Fill_Marks_Of(std::string& line, std::string_view mark, const O_Flds* record,
                       std::vector<platform::Value>* mark_values) {
  T_Result result = 0;
  std::size_t from = 0;
  for (;;) {
    const std::string map = Quote_Map(line);
    const std::size_t at = Find_Code_Text(line, map, mark, from);
    if (at == std::string::npos) break;
    std::size_t end = at + mark.size();
    while (end < line.size() && !Is_Name_Blank(line[end])) ++end;
    const std::string name = line.substr(at + mark.size(), end - at - mark.size());
    const O_Fld* field = record != nullptr ? record->Fld_Is_Exist(name) : nullptr;
    if (field == nullptr) {
      Trace_Msg("Query Fld Name : " + name + " in Query is not exist in Query_Flds");
      result = QUERY_MARK_MISSING;
      from = end;
      continue;
    }
    std::string inserted;
    const std::string text = Trim_Text(field->AsText());
    const bool number = field->Data_Type() == T_Data_Type::IS_NUMBER;
    if (mark == "~") {
      inserted = text;
    } else if (mark_values != nullptr) {
      mark_values->push_back(number ? platform::Value(field->AsNum()) : platform::Value(text));
      inserted = Value_Slot(mark_values->size() - 1);
    } else {
      inserted = number ? text : Sql_Literal(text);
    }
    line.replace(at, end - at, inserted);
    from = at + inserted.size();
  }
  return result;
}

}  // namespace

T_Result Fill_Sql_Field_Marks(T_Strings& lines, const O_Flds* record,
                              std::vector<platform::Value>* mark_values) {
  T_Result result = 0;
  for (std::size_t i = lines.size(); i-- > 0;) {
    if (Fill_Marks_Of(lines[i], "~", record, mark_values) != 0) result = QUERY_MARK_MISSING;
    if (Fill_Marks_Of(lines[i], "##", record, mark_values) != 0) result = QUERY_MARK_MISSING;
  }
  return result;
}

// ---------------------------------------------------------------------------------------------
// Object conditions

namespace {

// The text between the first start mark and the next end mark (the rest without an end mark); the
// working text moves past the end mark. Empty when the start mark is missing.
std::string Marked_Text(std::string& text, std::string_view start_mark, std::string_view end_mark) {
  const std::size_t start = text.find(start_mark);
  if (start == std::string::npos) return "";
  const std::size_t from = start + start_mark.size();
  const std::size_t end = text.find(end_mark, from);
  std::string piece;
  if (end == std::string::npos) {
    piece = text.substr(from);
    text.clear();
  } else {
    piece = text.substr(from, end - from);
    text.erase(0, end + end_mark.size());
  }
  return piece;
}

// The alias of the table in the SQL, or "TBL_" + its id after putting it first in the FROM list.
std::string Table_Alias_In(T_Strings& sql, std::string_view table_name) {
  int index = -1;
  std::string alias;
  if (Find_Table_Macro(sql, table_name, index, alias)) return alias;
  O_Table_Info* table = Get_Table_Info("", table_name);
  alias = Tbl_Name(table != nullptr ? table->Table_Id() : Upper_Text(table_name), "");
  Add_From_Table(sql, "&" + std::string(table_name) + " " + alias);
  return alias;
}

}  // namespace

void Add_Obj_Where_Filters(std::string_view session_id, const T_Strings& obj_where, T_Strings& sql) {
  const T_Dict_Query_Services& services = Dict_Query_Services();
  T_Strings collected;
  for (const std::string& source : obj_where) {
    std::string text = source;
    if (text.find("##") == std::string::npos || text.find("%%") == std::string::npos) {
      collected.push_back(source);
      continue;
    }
    const std::string dict_id = Trim_Text(Marked_Text(text, "##", "%%"));
    if (dict_id.empty()) {
      collected.push_back(source);
      continue;
    }
    const std::string master = Trim_Text(Marked_Text(text, "^^", "@@"));
    const std::string condition = Trim_Text(Marked_Text(text, "$$", "\x01"));
    T_Obj_Dict_Info info;
    if (!services.Obj_Dict_Info || !services.Obj_Dict_Info(session_id, dict_id, master, info)) continue;

    T_Strings lines;
    const std::string alias = info.Table_Name.empty() ? "" : Table_Alias_In(sql, info.Table_Name);
    const std::string filter =
        services.Dict_Filter ? Trim_Text(services.Dict_Filter(session_id, dict_id, alias, false)) : "";
    if (!filter.empty()) lines.push_back(" (" + filter + ") And ");
    if (!master.empty()) {
      const std::string master_alias = Table_Alias_In(sql, master);
      lines.push_back("(" + alias + "." + info.AFld_Name + "=" + master_alias + "." + info.Link_Fld_Name +
                      ") ");
    }
    if (!condition.empty()) {
      if (!lines.empty()) lines.push_back("And");
      lines.push_back("(" + (alias.empty() ? condition : alias + "." + condition) + ")");
    }
    collected.insert(collected.end(), lines.begin(), lines.end());
  }
  if (collected.empty()) return;
  T_Strings enclosed{"("};
  enclosed.insert(enclosed.end(), collected.begin(), collected.end());
  enclosed.push_back(")");
  Insert_Where_Lines(sql, enclosed);
}

// ---------------------------------------------------------------------------------------------
// Company and account conditions

namespace {

struct T_Token {
  std::size_t at = 0;
  std::string text;
};

// The code of a line cut at blanks, "#", "(", ")", "," and ":" (each separator a token of its own);
// a quoted piece is one token.
std::vector<T_Token> Code_Tokens(std::string_view line) {
  std::vector<T_Token> tokens;
  auto is_separator = [](char ch) {
    return Is_Name_Blank(ch) || ch == '#' || ch == '(' || ch == ')' || ch == ',' || ch == ':';
  };
  for (const T_Piece& piece : Split_Pieces(line)) {
    if (piece.kind != 0) {
      tokens.push_back({piece.at, piece.text});
      continue;
    }
    const std::string& code = piece.text;
    for (std::size_t i = 0; i < code.size();) {
      if (is_separator(code[i])) {
        tokens.push_back({piece.at + i, std::string(1, code[i])});
        ++i;
        continue;
      }
      std::size_t end = i;
      while (end < code.size() && !is_separator(code[end])) ++end;
      tokens.push_back({piece.at + i, code.substr(i, end - i)});
      i = end;
    }
  }
  return tokens;
}

bool Is_Stop_Word(const std::string& upper) {
  static const char* const words[] = {
      "ORDER", "GROUP", "WHERE", "UNION", "SELECT", "DELETE", "UPDATE", "SET", "LEFT", "RIGHT", "INNER",
      "OUTER", "JOIN",  "ON",    "CROSS", "FULL",   "HAVING", "FROM",   "AND", "OR",   "LIMIT", "VALUES",
      "USING"};
  return std::find(std::begin(words), std::end(words), upper) != std::end(words);
}

struct T_Pending_Alias {
  std::string alias;
  bool left_join = false;
};

}  // namespace

std::string Comp_Acc_Condition(std::string_view session_id, const T_Strings& aliases,
                               const std::vector<bool>* left_joined) {
  const bool accounts = O_Main_Data().is_multi_account;
  const bool companies = O_Main_Data().is_multi_comp;
  o_basic_session* session = Get_Basic_Session(session_id);
  const std::string account = session != nullptr ? session->account_id : get_current_account_id();
  const std::string company = get_session_comp_id(session_id);
  std::string condition;
  for (std::size_t i = 0; i < aliases.size(); ++i) {
    const std::string prefix = aliases[i].empty() ? "" : aliases[i] + ".";
    std::string part;
    auto add = [&part](const std::string& piece) { part += (part.empty() ? "" : " and ") + piece; };
    if (accounts) add(prefix + "S_ACC_ID" + "=" + Sql_Literal(account));
    if (companies) add(prefix + "COMP_ID" + "=" + Sql_Literal(company));
    if (part.empty()) continue;
    // A left-joined table may have no row: its missing row must not remove the row it joins.
    if (left_joined != nullptr && i < left_joined->size() && (*left_joined)[i])
      part = "(" + part + " or " + prefix + (companies ? "COMP_ID" : "S_ACC_ID") + " is null)";
    condition += (condition.empty() ? "" : " and ") + part;
  }
  return condition;
}

namespace {

// Marks where a "(" was opened before an old WHERE condition; never part of SQL text outside literals.
constexpr char kOpenMark = '\x02';

// Closes every condition opened at a mark (outside literals), at the end of that condition.
void Close_Opened_Conditions(T_Strings& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    char quote = 0;
    std::size_t pos = 0;
    while (pos < lines[i].size()) {
      const char ch = lines[i][pos];
      if (quote != 0) {
        if (ch == quote) quote = 0;
      } else if (ch == '"' || ch == '\'') {
        quote = ch;
      } else if (ch == kOpenMark) {
        lines[i].erase(pos, 1);
        Close_Condition(lines, static_cast<int>(i), pos, static_cast<int>(lines.size()));
        continue;  // the character now at pos is still to be read
      }
      ++pos;
    }
  }
}

// Marks where a left join's ON condition was opened after its company condition.
constexpr char kOnOpenMark = '\x03';

// Closes the ON condition opened at pos of line line_at: before a ")" that closes a surrounding
// parenthesis, before the next clause or join word at the same depth, or at the end.
void Close_On_Condition(T_Strings& lines, std::size_t line_at, std::size_t from) {
  static const char* const ends[] = {"WHERE", "LEFT",  "RIGHT",  "INNER", "JOIN",  "CROSS",
                                     "FULL",  "GROUP", "ORDER",  "HAVING", "UNION", "LIMIT"};
  int depth = 0;
  for (std::size_t i = line_at; i < lines.size(); ++i) {
    std::string& line = lines[i];
    const std::string map = Quote_Map(line);
    for (std::size_t pos = i == line_at ? from : 0; pos < line.size(); ++pos) {
      if (map[pos] != 0) continue;
      const char ch = line[pos];
      if (ch == '(') {
        ++depth;
      } else if (ch == ')') {
        if (depth == 0) {
          line.insert(pos, ")");
          return;
        }
        --depth;
      } else if (depth == 0 && Is_Name_Byte(ch) && (pos == 0 || !Is_Name_Byte(line[pos - 1]))) {
        for (const char* word : ends) {
          if (Find_Code_Word(line, map, word, pos) != pos) continue;
          line.insert(pos, ") ");
          return;
        }
      }
    }
  }
  lines.back() += ")";
}

void Close_On_Conditions(T_Strings& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    for (std::size_t pos = lines[i].find(kOnOpenMark); pos != std::string::npos;
         pos = lines[i].find(kOnOpenMark, pos)) {
      lines[i].erase(pos, 1);
      Close_On_Condition(lines, i, pos);
    }
  }
}

// The registry of tables is one for the whole data location: its rows carry the company "NO" and no
// company condition applies to it.
bool Company_Independent_Rows(std::string_view table_token) {
  const std::size_t amp = table_token.find('&');
  return amp != std::string_view::npos && Key_Text(table_token.substr(amp + 1)) == "S_SYS_TABLE_TBL";
}

}  // namespace

void Add_Comp_Acc_Conditions(std::string_view session_id, T_Strings& lines) {
  if (!O_Main_Data().is_multi_account && !O_Main_Data().is_multi_comp) return;
  if (lines.empty()) return;
  for (const T_Token& token : Code_Tokens(lines.front()))
    if (Upper_Text(token.text) == "INSERT") return;

  std::vector<T_Pending_Alias> pending;
  // Left-joined tables waiting for their ON: the partner's company condition belongs there, so that a
  // row whose only partner is another company's keeps its place (with nulls) instead of vanishing.
  std::vector<T_Pending_Alias> awaiting_on;
  auto flush_awaiting = [&]() {
    pending.insert(pending.end(), awaiting_on.begin(), awaiting_on.end());
    awaiting_on.clear();
  };
  auto condition = [&]() {
    T_Strings aliases;
    std::vector<bool> left;
    for (const T_Pending_Alias& p : pending) {
      aliases.push_back(p.alias);
      left.push_back(p.left_join);
    }
    return Comp_Acc_Condition(session_id, aliases, &left);
  };

  for (std::string& line : lines) {
    const std::vector<T_Token> tokens = Code_Tokens(line);
    const std::string map = Quote_Map(line);
    const bool has_where = Find_Code_Word(line, map, "WHERE") != std::string::npos;
    // A table written after LEFT (OUTER) JOIN on its line is the joined side.
    const std::size_t left_at = Find_Code_Word(line, map, "LEFT");
    // Insertions are made from the end so that earlier token positions stay valid.
    std::vector<std::pair<std::size_t, std::string>> inserts;
    for (std::size_t t = 0; t < tokens.size(); ++t) {
      const std::string& text = tokens[t].text;
      if (text.empty() || text.front() == '"' || text.front() == '\'' || text.front() == '`') continue;
      const std::string upper = Upper_Text(text);
      if (text.find('&') != std::string::npos) {
        std::size_t next = t + 1;
        while (next < tokens.size() && Is_Name_Blank(tokens[next].text.front())) ++next;
        std::string alias;
        if (next < tokens.size()) {
          alias = Upper_Text(Trim_Text(tokens[next].text));
          if (alias == "AS") {
            ++next;
            while (next < tokens.size() && Is_Name_Blank(tokens[next].text.front())) ++next;
            alias = next < tokens.size() ? Upper_Text(Trim_Text(tokens[next].text)) : "";
          }
          if (!Is_Name_Text(alias) || Is_Stop_Word(alias)) alias.clear();
        }
        if (Company_Independent_Rows(text)) continue;
        const bool left = left_at != std::string::npos && left_at < tokens[t].at;
        if (left && !alias.empty())
          awaiting_on.push_back({alias, true});
        else
          pending.push_back({alias, left});
      } else if (upper == "ON" && !awaiting_on.empty()) {
        T_Strings aliases;
        for (const T_Pending_Alias& p : awaiting_on) aliases.push_back(p.alias);
        inserts.push_back(
            {tokens[t].at + text.size(), " " + Comp_Acc_Condition(session_id, aliases) + " and (" + kOnOpenMark});
        awaiting_on.clear();
      } else if ((upper == "WHERE" || upper == "UNION" || upper == "ORDER" || upper == "GROUP") &&
                 !awaiting_on.empty()) {
        flush_awaiting();
        --t;  // the same word again, now with the joined tables pending
        continue;
      } else if (upper == "UNION" && !pending.empty()) {
        // Each part of a UNION gets its own condition: one WHERE after the last part would name the
        // tables of every part.
        inserts.push_back({tokens[t].at, "where " + condition() + " "});
        pending.clear();
      } else if (upper == "WHERE" && !pending.empty()) {
        // The old condition is put in parentheses (closed below), so a top-level OR in it cannot let
        // rows of other companies or accounts through.
        inserts.push_back({tokens[t].at + text.size(), " " + condition() + " and (" + kOpenMark});
        pending.clear();
      } else if (!has_where && !pending.empty() && (upper == "ORDER" || upper == "GROUP")) {
        inserts.push_back({tokens[t].at, "where " + condition() + " "});
        pending.clear();
      }
    }
    for (auto it = inserts.rbegin(); it != inserts.rend(); ++it) line.insert(it->first, it->second);
  }
  flush_awaiting();
  Close_On_Conditions(lines);
  Close_Opened_Conditions(lines);
  if (!pending.empty()) lines.push_back("where " + condition());
}

// ---------------------------------------------------------------------------------------------
// Dialect rules

std::string Dialect_Line(std::string_view line, std::string_view driver_name, T_DBE engine) {
  const std::string driver = Normalize_Driver_Name(driver_name);
  std::vector<T_Piece> pieces = Split_Pieces(line);
  std::string code_only;
  for (const T_Piece& piece : pieces)
    if (piece.kind == 0) code_only += piece.text + " ";
  const std::string code_map(code_only.size(), '\0');
  const bool like = Find_Code_Word(code_only, code_map, "LIKE") != std::string::npos;
  const bool access_like = like && driver == "MSACCESS" && engine == T_DBE::dbeBDE;

  for (std::size_t i = 0; i < pieces.size(); ++i) {
    T_Piece& piece = pieces[i];
    if (piece.kind == 0) {
      std::string& s = piece.text;
      if (like) s = Replace_Text(s, "***", "%");
      if (driver == "MSSQL") s = Concat_Operator(driver, s);
      if (driver == "ORACLE") {
        s = Replace_Text(s, "VARCHAR2", "VAR_CHAR_ORA");
        s = Replace_Text(s, "SUBSTRING(", "SUBSTR(");
        s = Replace_Text(s, "=*", "(+)=");
        s = Replace_Text(s, "NUMERIC", "NUMBER");
        s = Replace_Text(s, "VARCHAR", "VARCHAR2");
        s = Replace_Text(s, "VAR_CHAR_ORA", "VARCHAR2");
      }
      if (driver == "MSACCESS") {
        s = Replace_Text(s, "SUBSTRING(", "SUBSTR(");
        if (access_like) s = Replace_Text(s, "%", "*");
      }
    } else if (piece.kind == '"' && like && i > 0 && pieces[i - 1].kind == 0 &&
               Ends_With_Like(pieces[i - 1].text)) {
      // The pattern of a LIKE: the program's "***" wildcard becomes the engine's.
      std::string value = Replace_Text(Literal_Value(piece.text), "***", "%");
      if (access_like) value = Replace_Text(value, "%", "*");
      piece.text = Sql_Literal(value);
    }
  }
  return Join_Pieces(pieces);
}

void Apply_Dialect_Rules(T_Strings& lines, std::string_view driver, T_DBE engine) {
  for (std::string& line : lines) line = Dialect_Line(line, driver, engine);
}

// ---------------------------------------------------------------------------------------------
// Literals

namespace {

// Where a scan stands between lines: inside a "/* .. */" comment or not.
struct T_Lift_State {
  bool in_comment = false;
};

// The number of a slot's text (digits only, in range); false for anything else.
bool Slot_Number(std::string_view digits, std::size_t count, std::size_t& n) {
  if (digits.empty() || digits.size() > 9) return false;
  n = 0;
  for (char ch : digits) {
    if (ch < '0' || ch > '9') return false;
    n = n * 10 + static_cast<std::size_t>(ch - '0');
  }
  return n < count;
}

// One line with its literals and slots replaced by "?"; values receive them (nil: dropped, and a slot
// is shown as "?" whatever it holds). False when a literal is not closed or a slot is bad (the rest of
// the line is then kept as it stands). Comments are copied as they are.
bool Lift_Line(std::string& line, const std::vector<platform::Value>& mark_values,
               std::vector<platform::Value>* values, T_Lift_State& state, std::vector<int>* origins = nullptr) {
  std::string out;
  bool closed = true;
  for (std::size_t i = 0; i < line.size();) {
    const char ch = line[i];
    if (state.in_comment) {
      const std::size_t end = line.find("*/", i);
      const std::size_t stop = end == std::string::npos ? line.size() : end + 2;
      out.append(line, i, stop - i);
      if (end != std::string::npos) state.in_comment = false;
      i = stop;
    } else if (ch == '-' && i + 1 < line.size() && line[i + 1] == '-') {
      out.append(line, i, std::string::npos);
      i = line.size();
    } else if (ch == '/' && i + 1 < line.size() && line[i + 1] == '*') {
      state.in_comment = true;
      out.append("/*");
      i += 2;
    } else if (ch == '"') {
      std::string value;
      std::size_t j = i + 1;
      bool ended = false;
      while (j < line.size()) {
        if (line[j] == '"') {
          if (j + 1 < line.size() && line[j + 1] == '"') {
            value += '"';
            j += 2;
            continue;
          }
          ended = true;
          ++j;
          break;
        }
        value += line[j++];
      }
      if (!ended) closed = false;
      if (values != nullptr) values->push_back(platform::Value(std::move(value)));
      if (origins != nullptr) origins->push_back(-1);
      out += '?';
      i = j;
    } else if (ch == '\'' || ch == '`') {
      std::size_t j = i + 1;
      while (j < line.size()) {
        if (line[j] == ch) {
          if (ch == '\'' && j + 1 < line.size() && line[j + 1] == ch) {
            j += 2;
            continue;
          }
          break;
        }
        ++j;
      }
      if (j >= line.size()) closed = false;
      const std::size_t end = std::min(line.size(), j + 1);
      out.append(line, i, end - i);
      i = end;
    } else if (ch == Slot_Mark) {
      const std::size_t end = line.find(Slot_Mark, i + 1);
      std::size_t n = 0;
      const bool valid = end != std::string::npos &&
                         Slot_Number(std::string_view(line).substr(i + 1, end - i - 1), mark_values.size(), n);
      if (values == nullptr) {
        // The logged form: whatever the slot holds, it is shown as a mark.
        out += '?';
        i = end == std::string::npos ? line.size() : end + 1;
        continue;
      }
      if (!valid) {
        // A control byte that is no slot of ours: the statement is refused, nothing is guessed.
        closed = false;
        out.append(line, i, std::string::npos);
        break;
      }
      values->push_back(mark_values[n]);
      if (origins != nullptr) origins->push_back(static_cast<int>(n));
      out += '?';
      i = end + 1;
    } else {
      out += ch == Name_Quote_Mark ? '"' : ch;
      ++i;
    }
  }
  line = std::move(out);
  return closed;
}

}  // namespace

bool Lift_Literals(T_Strings& lines, const std::vector<platform::Value>& mark_values,
                   std::vector<platform::Value>& values, std::vector<int>* origins) {
  T_Strings lifted = lines;
  std::vector<platform::Value> found;
  std::vector<int> found_origins;
  T_Lift_State state;
  for (std::string& line : lifted)
    if (!Lift_Line(line, mark_values, &found, state, origins != nullptr ? &found_origins : nullptr)) return false;
  lines = std::move(lifted);
  values.insert(values.end(), found.begin(), found.end());
  if (origins != nullptr) origins->insert(origins->end(), found_origins.begin(), found_origins.end());
  return true;
}

T_Strings Mask_Literals(const T_Strings& lines) {
  T_Strings masked = lines;
  T_Lift_State state;
  for (std::string& line : masked) Lift_Line(line, {}, nullptr, state);
  return masked;
}

void Apply_Row_Limit(T_Strings& lines, std::string_view driver, int limit) {
  if (limit <= 0 || lines.empty()) return;
  const std::string kind = Key_Text(driver);
  const std::string count = std::to_string(limit);
  if (kind == "MSSQL") {
    for (std::string& line : lines) {
      const std::string map = Quote_Map(line);
      const std::size_t at = Find_Code_Word(line, map, "SELECT");
      if (at == std::string::npos) continue;
      // A "Select Top 1" written by the caller already limits.
      if (Find_Code_Word(line, map, "TOP", at) == std::string::npos)
        line.insert(at + 6, " TOP " + count);
      return;
    }
    return;
  }
  // ORACLE would need the statement wrapped; its rows are cut when fetched instead.
  if (kind == "ORACLE") return;
  lines.push_back("LIMIT " + count);
}

// ---------------------------------------------------------------------------------------------
// O_Query: logical tables

// Whether the text that comes before a table (since the table before it) ends in "Left [Outer]
// Join": only the table that follows those words is left-joined, not every table of its line (the
// main table before them keeps its dictionary filter).
namespace {
bool Ends_In_Left_Join(std::string_view before) {
  const std::string map = Quote_Map(before);
  T_Strings words;
  std::string word;
  for (std::size_t i = 0; i <= before.size(); ++i) {
    if (i < before.size() && map[i] == 0 && Is_Name_Byte(before[i])) {
      word += Upper_Byte(before[i]);
    } else if (!word.empty()) {
      words.push_back(std::move(word));
      word.clear();
    }
  }
  const std::size_t n = words.size();
  if (n < 2 || words[n - 1] != "JOIN") return false;
  return words[n - 2] == "LEFT" || (n >= 3 && words[n - 2] == "OUTER" && words[n - 3] == "LEFT");
}
}  // namespace

T_Result O_Query::Prepare_Tables(bool select) {
  const bool cache = f_use_data_table == '1';
  std::string before;  // the text since the table before, across lines
  for (std::string& line : f_processed) {
    line = Trim_Right_Text(line);
    std::size_t from = 0;
    for (;;) {
      const std::size_t at = Find_Table_Mark(line, from);
      if (at == std::string::npos) {
        before += " " + line.substr(from);
        break;
      }
      before += " " + line.substr(from, at - from);
      std::size_t end = at + 1;
      while (end < line.size() && Is_Name_Byte(line[end])) ++end;
      const std::string name = line.substr(at + 1, end - at - 1);
      line.erase(at, end - at);

      O_Table_Info* table = Get_Table_Info(f_session_id, name);
      if (table == nullptr) {
        Trace_Msg("Table Info Name : " + name + " in Query " + Name + " is not exist");
        return DB_TABLE_MISSING;
      }
      if (cache) {
        line.insert(at, " " + Upper_Text(name) + " ");
        from = at + name.size() + 2;
        continue;
      }
      const T_Result exists = Table_Exist_Cached(f_session_id, table);
      if (exists != 0) return exists;

      const T_Logic left_join = Ends_In_Left_Join(before) ? '1' : '0';
      before.clear();
      f_aliases.Register_Table_Alias(line.substr(at), name, left_join, table->Dict_Id());

      O_DB_Info* own = Table_Connection(f_session_id, table);
      if (f_db_info == nullptr) f_db_info = own;
      if (f_db_info == nullptr) {
        Trace_Msg("DB is not Exist for Table Info Name : " + table->Name() + " in Query " + Name);
        return DB_NO_DRIVER;
      }
      if (!f_db_info->Connected()) {
        const T_Result opened = f_db_info->Open_DB();
        if (opened != 0) return opened;  // logged by the connection (repeats folded)
      }
      f_driver = Normalize_Driver_Name(Driver_Part(f_db_info->Driver_Name()));

      std::string physical;
      if (own != nullptr && Is_Sql_Driver(own->Driver_Name()) == '0')
        physical =
            std::string(1, Name_Quote_Mark) + Owner_Table_Name_Info(f_session_id, table) + Name_Quote_Mark;
      else
        physical = Full_Table_Name(f_session_id, table);
      if (physical.empty()) return DB_TABLE_MISSING;

      const std::string inserted = " " + physical + " ";
      line.insert(at, inserted);
      from = at + inserted.size();
      if (select && f_driver == "MSSQL") {
        const std::size_t before = line.size();
        // The hint is placed by character position, not by byte.
        line = Add_NoLock_Hint(line, physical, Text_Length(std::string_view(line).substr(0, at)));
        if (line.size() > before) from += line.size() - before;
      }
    }
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------
// The prepared-text cache (prepare_cache.h)

namespace {

// The caller's SQL with every double-quoted literal made a value slot numbered from `first`, its value
// appended to values: code that writes a value into its SQL ("Where TRANS_NO = "000123"") then has
// one remembered preparation for all its values instead of one per value. Kept as written: the
// pattern that follows LIKE on its line (a dialect rule rewrites its wildcards), comments and
// single- or back-quoted text. False when a literal is not closed (the SQL is prepared as it stands).
bool Slot_Literals(const T_Strings& lines, std::size_t first, T_Strings& out,
                   std::vector<platform::Value>& values) {
  out.clear();
  out.reserve(lines.size());
  bool in_comment = false;
  for (const std::string& line : lines) {
    // Most lines hold no quote and no comment: nothing to look at byte by byte.
    if (!in_comment && (Line_Marks(line) & kQuote_Or_Comment) == 0) {
      out.push_back(line);
      continue;
    }
    std::string text;
    text.reserve(line.size());
    std::size_t code_from = 0;  // where the code since the last quoted piece of the line starts in text
    for (std::size_t i = 0; i < line.size();) {
      const char ch = line[i];
      if (in_comment) {
        const std::size_t end = line.find("*/", i);
        const std::size_t stop = end == std::string::npos ? line.size() : end + 2;
        text.append(line, i, stop - i);
        if (end != std::string::npos) in_comment = false;
        i = stop;
      } else if (ch == '-' && i + 1 < line.size() && line[i + 1] == '-') {
        text.append(line, i, std::string::npos);
        i = line.size();
      } else if (ch == '/' && i + 1 < line.size() && line[i + 1] == '*') {
        in_comment = true;
        text.append("/*");
        i += 2;
      } else if (ch == '"' || ch == '\'' || ch == '`') {
        std::size_t j = i + 1;
        bool ended = false;
        std::string value;
        while (j < line.size()) {
          if (line[j] == ch) {
            if (ch != '`' && j + 1 < line.size() && line[j + 1] == ch) {
              value += ch;
              j += 2;
              continue;
            }
            ended = true;
            ++j;
            break;
          }
          value += line[j++];
        }
        if (!ended) return false;
        const bool pattern = ch == '"' && code_from < text.size() && Ends_With_Like(text.substr(code_from));
        if (ch == '"' && !pattern) {
          values.push_back(platform::Value(std::move(value)));
          text += Value_Slot(first + values.size() - 1);
        } else {
          text.append(line, i, j - i);
        }
        i = j;
        code_from = text.size();
      } else {
        text += ch;
        ++i;
      }
    }
    out.push_back(std::move(text));
  }
  return true;
}

}  // namespace

bool O_Query::Cacheable(bool select, bool look_at_lines) const {
  if (f_use_data_table == '1' || !Obj_Where.empty()) return false;
  if (select && !Site_Alias.empty()) return false;
  if (!look_at_lines) return true;
  // Marks take text or values from the record, the join macro its pairs: their output is not the
  // input's alone.
  for (const std::string& line : Source_Lines())
    if (line.find('~') != std::string::npos || line.find("##") != std::string::npos ||
        line.find("^JOIN_TABLES") != std::string::npos)
      return false;
  return true;
}

std::string O_Query::Prepare_Key(bool select, const T_Strings& lines) const {
  const T_Main_Data& main = O_Main_Data();
  const bool named = !SQL_Id.empty() && &lines == &Source_Lines();
  const o_basic_session* session = Get_Basic_Session(f_session_id);
  const std::string_view comp = session != nullptr ? std::string_view(session->Comp_Id) : std::string_view();
  // The head (circumstances and numbers, at most 3 + 3 * 21 bytes) is written into a buffer and
  // appended at once: the key is made for every query run.
  char head[96];
  std::size_t used = 0;
  const auto put = [&](char c) {
    if (used < sizeof head) head[used++] = c;
  };
  const auto put_number = [&](auto number) {
    const std::to_chars_result written = std::to_chars(head + used, head + sizeof head, number);
    if (written.ec == std::errc()) used = static_cast<std::size_t>(written.ptr - head);
  };
  put(select ? 'S' : 'X');
  put(main.is_multi_comp ? 'C' : '-');
  put(main.is_multi_account ? 'A' : '-');
  put_number(static_cast<int>(main.DBE()));
  put('|');
  put_number(Row_Limit);
  put('|');
  if (f_db_info_fixed) put_number(reinterpret_cast<std::uintptr_t>(f_db_info));
  put('|');
  std::size_t size = used + f_session_id.size() + comp.size() + SQL_Id.size() + 8;
  if (!named)
    for (const std::string& line : lines) size += line.size() + 1;
  std::string key;
  key.reserve(size);
  key.append(head, used).append(f_session_id).append(1, '|').append(comp);
  if (main.is_multi_account) {
    key.push_back('|');
    key.append(session != nullptr ? session->account_id : get_current_account_id());
  }
  key.push_back('\n');
  if (named) {
    key.append(1, '\x01').append(SQL_Id).append(1, '\n');
  } else {
    for (const std::string& line : lines) key.append(line).push_back('\n');
  }
  auto add_lines = [&key](char mark, const T_Strings* lines) {
    if (lines == nullptr || lines->empty()) return;
    key.push_back(mark);
    for (const std::string& line : *lines) key.append(line).push_back('\n');
  };
  add_lines('\x02', Extra_Where);
  if (select) add_lines('\x03', Extra_Rep_Filter);
  return key;
}

T_Strings O_Query::Dict_Filters() const {
  T_Strings filters;
  const T_Dict_Query_Services& services = Dict_Query_Services();
  if (!services.Dict_Filter) return filters;
  for (int i = 0; i < f_aliases.count(); ++i) {
    const O_Table_Alias* alias = f_aliases.get_item(i);
    if (alias->Dict_Id.empty() || alias->is_left_join == '1') continue;
    std::string filter = Trim_Text(services.Dict_Filter(f_session_id, alias->Dict_Id, alias->Alias, false));
    if (filter.empty()) continue;
    filters.push_back(filters.empty() ? std::move(filter) : "And " + filter);
  }
  return filters;
}

T_Result O_Query::Use_Prepared(const std::shared_ptr<const T_Prepared_Entry>& entry, bool select) {
  f_aliases.clear();
  f_reused = entry;
  if (select) {
    // A dictionary's filter may have changed without a move of the generation: made again, and a
    // different one prepares afresh.
    bool any = false;
    for (const O_Table_Alias& alias : entry->aliases) any = any || !alias.Dict_Id.empty();
    if (any) {
      Table_Aliases();  // the entry's aliases, which the filters are made for
      if (Dict_Filters() != entry->dict_filters) return 1;
    }
  }
  // The values of the slots are taken over when the preparation is sure to be used: a slot the
  // statement names once gives its value up (the slots are filled again at every preparation), one
  // named more than once gives copies.
  std::size_t slots_named = 0;
  std::vector<std::uint8_t> uses(f_mark_values.size(), 0);
  // Everything that can still send the query to a full preparation is settled first.
  if (!f_db_info_fixed) f_db_info = entry->db_info;
  if (f_db_info == nullptr) return 1;
  if (!f_db_info->Connected()) {
    const T_Result opened = f_db_info->Open_DB();
    if (opened != 0) return opened;
  }
  if (entry->slots_in_order && f_mark_values.size() == entry->names.size()) {
    f_driver = entry->driver;
    f_values = std::move(f_mark_values);
    f_mark_values.clear();
    return 0;
  }
  for (const std::string& name : entry->names) {
    if (!name.empty()) continue;
    if (slots_named >= entry->lifted.size()) return 1;
    const T_Lifted_Source& source = entry->lifted[slots_named++];
    if (source.slot < 0) continue;
    if (static_cast<std::size_t>(source.slot) >= f_mark_values.size()) return 1;
    std::uint8_t& count = uses[static_cast<std::size_t>(source.slot)];
    if (count < 2) ++count;
  }
  std::vector<platform::Value> values;
  values.reserve(entry->names.size());
  std::size_t next_lifted = 0;
  for (const std::string& name : entry->names) {
    if (!name.empty()) {
      values.push_back(Named_Value(name));
      continue;
    }
    const T_Lifted_Source& source = entry->lifted[next_lifted++];
    const auto slot = static_cast<std::size_t>(source.slot);
    if (source.slot < 0)
      values.push_back(source.literal);
    else if (uses[slot] == 1)
      values.push_back(std::move(f_mark_values[slot]));
    else
      values.push_back(f_mark_values[slot]);
  }
  f_driver = entry->driver;
  f_values = std::move(values);
  return 0;
}

const O_Table_Alias_List& O_Query::Table_Aliases() const {
  if (f_reused && f_aliases.count() == 0)
    for (const O_Table_Alias& alias : f_reused->aliases) f_aliases.Add(alias);
  return f_aliases;
}

const T_Strings& O_Query::Processed_Sql() const {
  // A remembered preparation keeps its statement only; its lines are the statement's.
  const std::string& statement = Statement_Text();
  if (f_processed.empty() && !statement.empty()) {
    std::size_t start = 0;
    for (std::size_t at; (at = statement.find('\n', start)) != std::string::npos; start = at + 1)
      f_processed.push_back(statement.substr(start, at - start));
    f_processed.push_back(statement.substr(start));
  }
  return f_processed;
}

// ---------------------------------------------------------------------------------------------
// O_Query::Prepare_Query

T_Result O_Query::Prepare_Query(bool select) {
  const bool cache = f_use_data_table == '1';
  f_statement.clear();
  f_values.clear();
  f_aliases.clear();
  f_reused.reset();
  f_processed.clear();
  if (!f_db_info_fixed) f_db_info = nullptr;

  // 0. A preparation remembered for the same input and circumstances: the input is the SQL with its
  // literals as value slots, their values bound after the caller's.
  const T_Strings& SQL = Source_Lines();  // the caller's lines, lent or its own
  if (Take_Bound_Values) {
    f_mark_values = std::move(Bound_Values);
    Bound_Values.clear();
  } else {
    f_mark_values = Bound_Values;
  }
  // Lines named by SQL_Id are the same lines at every run (what the cache key relies on too): their
  // marks are read once, not byte by byte at every row a writer inserts.
  unsigned marks = 0;
  if (!SQL_Id.empty()) {
    thread_local std::unordered_map<std::string, unsigned> marks_of_id;
    if (marks_of_id.size() > 4096) marks_of_id.clear();
    auto [known, added] = marks_of_id.try_emplace(SQL_Id, 0u);
    if (added)
      for (const std::string& line : SQL) known->second |= Line_Marks(line);
    marks = known->second;
  } else {
    for (const std::string& line : SQL) marks |= Line_Marks(line);
  }
  bool cacheable = Cacheable(select, (marks & kMark_Or_Macro) != 0);
  T_Strings source;
  // SQL without quotes or comments (what the record writers make: values come as marks) is its own
  // input, read where it stands instead of copied.
  const bool plain = (marks & kQuote_Or_Comment) == 0;
  if (cacheable && !plain) {
    std::vector<platform::Value> literals;
    cacheable = Slot_Literals(SQL, f_mark_values.size(), source, literals);
    if (cacheable) f_mark_values.insert(f_mark_values.end(), literals.begin(), literals.end());
  }
  if (plain || !cacheable) source.clear();
  const T_Strings& input = plain || !cacheable ? SQL : source;
  std::string key;
  const std::uint64_t generation = Prepare_Generation();
  if (cacheable) {
    key = Prepare_Key(select, input);
    if (std::shared_ptr<const T_Prepared_Entry> entry = Prepare_Cache().Find(key)) {
      const T_Result reused = Use_Prepared(entry, select);
      if (reused <= 0) return reused;
      f_reused.reset();
      f_aliases.clear();
      if (!f_db_info_fixed) f_db_info = nullptr;
    }
  }

  // 1. The working copy; a line with ":" and no quote in the caller's text is upper-cased.
  if (&input == &SQL)
    f_processed = SQL;
  else
    f_processed = std::move(source);
  for (std::size_t i = 0; i < f_processed.size() && i < SQL.size(); ++i)
    if (SQL[i].find(':') != std::string::npos && !Has_Quote(SQL[i])) f_processed[i] = Upper_Text(f_processed[i]);

  // 2. The join macro.
  Close();
  for (std::size_t i = 0; i < f_processed.size(); ++i) {
    std::string& line = f_processed[i];
    const std::size_t at = Find_Code_Text(line, Quote_Map(line), "^JOIN_TABLES");
    if (at == std::string::npos) continue;
    line.erase(at);
    const T_Strings from_lines = Joined_Tables2From_Lines(f_joined_tables);
    f_processed.insert(f_processed.begin() + static_cast<std::ptrdiff_t>(i) + 1, from_lines.begin(),
                       from_lines.end());
    break;
  }

  // 3. Marks: a missing field leaves its mark, and the engine reports the statement.
  Fill_Sql_Field_Marks(f_processed, &std::as_const(*this).Query_Flds(), &f_mark_values);

  // 4-5. Object, company and account conditions.
  Add_Obj_Where_Filters(f_session_id, Obj_Where, f_processed);
  Add_Comp_Acc_Conditions(f_session_id, f_processed);

  // 6. Logical tables.
  const T_Result result = Prepare_Tables(select);
  if (result != 0) return result;

  // 7. Dictionary filters of the tables that are not left-joined.
  T_Strings filters;
  if (select) {
    filters = Dict_Filters();
    if (!filters.empty()) Add_Where_Lines(f_processed, filters);
  }

  // 8-10. The caller's conditions, the site filter and the report filter.
  Add_Extra_Where_Lines(Extra_Where, f_processed);
  if (select && !Site_Alias.empty() && get_session_params(f_session_id).Add_Site_Field() != '0') {
    T_Strings site;
    Site_Filter_Lines(f_session_id, Site_Alias, site);
    if (!site.empty()) Add_Where_Lines(f_processed, site);
  }
  if (select && Extra_Rep_Filter != nullptr && !Extra_Rep_Filter->empty())
    Add_Where_Lines(f_processed, *Extra_Rep_Filter);

  // 11. Dialect rules of the connection's driver.
  Apply_Dialect_Rules(f_processed, f_driver, O_Main_Data().DBE());
  if (cache) return 0;

  // 11b. A row limit, written where the engine reads it.
  if (select && Row_Limit > 0) Apply_Row_Limit(f_processed, f_driver, Row_Limit);

  // 12-14. Values become bound parameters; the statement text keeps only marks.
  std::vector<platform::Value> lifted;
  std::vector<int> origins;
  if (!Lift_Literals(f_processed, f_mark_values, lifted, &origins)) {
    Trace_Msg("A literal without its closing quote in Query " + Name);
    return QUERY_BAD_LITERAL;
  }
  std::vector<std::string> names = Bind_Statement(f_processed, lifted);

  // 15. The connection is opened when it is not.
  if (f_db_info != nullptr && !f_db_info->Connected()) f_db_info->Open_DB();

  if (cacheable && f_db_info != nullptr) {
    T_Prepared_Entry entry;
    entry.statement = f_statement;
    entry.statement_hash = platform::Connection::text_hash(f_statement);
    entry.names = std::move(names);
    entry.lifted.reserve(lifted.size());
    for (std::size_t i = 0; i < lifted.size(); ++i)
      entry.lifted.push_back(origins[i] < 0 ? T_Lifted_Source{-1, std::move(lifted[i])}
                                            : T_Lifted_Source{origins[i], platform::Value()});
    entry.slots_in_order = entry.lifted.size() == entry.names.size();
    for (std::size_t i = 0; entry.slots_in_order && i < entry.names.size(); ++i)
      entry.slots_in_order = entry.names[i].empty() && entry.lifted[i].slot == static_cast<int>(i);
    entry.db_info = f_db_info;
    entry.driver = f_driver;
    for (int i = 0; i < f_aliases.count(); ++i) entry.aliases.push_back(*f_aliases.get_item(i));
    entry.dict_filters = std::move(filters);
    entry.generation = generation;
    Prepare_Cache().Store(std::move(key), std::move(entry));
  }
  return 0;
}

platform::Value O_Query::Named_Value(const std::string& name) const {
  const O_Fld* field =
      f_query_flds && f_query_flds->count() > 0 ? f_query_flds->Fld_By_Name(Upper_Text(name)) : nullptr;
  if (field != nullptr) {
    if (field->Data_Type() == T_Data_Type::IS_MEMO || field->Data_Type() == T_Data_Type::IS_IMAGE)
      return Fld2Param(*field);
    std::string text = field->AsText();
    if (!field->Param_Ref || text.empty() || text.front() != ':') return platform::Value(std::move(text));
  }
  if (const T_Query_Param* param = Params.Find(name)) return param->Value;
  Trace_Msg("Query Params : " + name + " in Query " + Name + " is not exist in Query_Flds");
  return platform::Value();
}

std::vector<std::string> O_Query::Bind_Statement(const T_Strings& lines, std::vector<platform::Value> lifted) {
  f_statement.clear();
  for (std::size_t i = 0; i < lines.size(); ++i) f_statement += (i == 0 ? "" : "\n") + lines[i];
  platform::Positional_Text positional = platform::make_positional(f_statement);
  f_values.clear();
  std::size_t next_lifted = 0;
  for (const std::string& name : positional.names) {
    if (name.empty()) {
      f_values.push_back(next_lifted < lifted.size() ? lifted[next_lifted] : platform::Value());
      ++next_lifted;
      continue;
    }
    f_values.push_back(Named_Value(name));
  }
  return std::move(positional.names);
}

}  // namespace zyl
