#include "database/sql_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <iterator>
#include <cstddef>
#include <deque>
#include <utility>

#include "database/insert_rows.h"
#include "database/row_info.h"
#include "foundation/basic_session.h"
#include "foundation/dates.h"
#include "foundation/file_names.h"
#include "foundation/globals.h"
#include "foundation/numbers.h"
#include "foundation/sys_params.h"

namespace zyl {

namespace {

// Name characters byte by byte: the bytes of a multi-byte UTF-8 character are all above 127, and
// every character above code 128 is a name character.
bool Is_Sql_Name_Byte(char ch) {
  const auto b = static_cast<unsigned char>(ch);
  return b >= 128 || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '_';
}

bool Starts_With(std::string_view text, std::string_view head) {
  return text.substr(0, head.size()) == head;
}

bool Is_Blank_Byte(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

// Upper-casing maps only a..z, so a position found in the upper-cased copy of a line is the same
// byte position in the line itself.
std::size_t Find_Upper(std::string_view line, std::string_view upper_needle, std::size_t from = 0) {
  return Upper_Text(line).find(upper_needle, from);
}

// The whole word at pos of the upper-cased text, or the end of that word when it matches.
bool Word_At(std::string_view upper, std::size_t pos, std::string_view word) {
  if (upper.substr(pos, word.size()) != word) return false;
  if (pos > 0 && Is_Sql_Name_Byte(upper[pos - 1])) return false;
  const std::size_t after = pos + word.size();
  return after >= upper.size() || !Is_Sql_Name_Byte(upper[after]);
}

std::size_t Skip_Blanks(std::string_view text, std::size_t pos) {
  while (pos < text.size() && Is_Blank_Byte(text[pos])) ++pos;
  return pos;
}

// A keyword that ends a WHERE condition at parenthesis depth 0; its length, or 0.
std::size_t Clause_Keyword_At(std::string_view upper, std::size_t pos) {
  if (Word_At(upper, pos, "HAVING")) return 6;
  if (Word_At(upper, pos, "UNION")) return 5;
  for (std::string_view word : {std::string_view("ORDER"), std::string_view("GROUP")}) {
    if (!Word_At(upper, pos, word)) continue;
    const std::size_t by = Skip_Blanks(upper, pos + word.size());
    if (by > pos + word.size() && Word_At(upper, by, "BY")) return by + 2 - pos;
  }
  return 0;
}

// Scanning state over SQL lines: inside which literal, and how deep in parentheses.
struct T_Sql_Scan {
  char quote = 0;
  int depth = 0;

  // Advances over one character; false when the character is inside a literal (or opens or closes
  // one), so the caller treats only characters that are SQL text.
  bool Step(char ch) {
    if (quote != 0) {
      if (ch == quote) quote = 0;
      return false;
    }
    if (ch == '"' || ch == '\'') {
      quote = ch;
      return false;
    }
    return true;
  }
};

// Wraps the old condition of the WHERE line at where_at in parentheses and opens the clause for new
// conditions before it. Without the parentheses a new filter put in front of "a OR b" would leave
// every row matching b unfiltered. No line is added but the "Where " line, so indexes before it keep
// their meaning.
int Wrap_Where_Line(T_Strings& lines, int where_at, int end) {
  const std::string trimmed = Trim_Text(lines[static_cast<std::size_t>(where_at)]);
  const std::string head = " And (";
  lines[static_cast<std::size_t>(where_at)] = head + Copy_Text(trimmed, 6, -1);
  Close_Condition(lines, where_at, head.size(), end);
  lines.insert(lines.begin() + where_at, "Where ");
  return where_at;
}

T_Logic Logic_Of(bool value) {
  return value ? '1' : '0';
}

// The first position of the needle in the line that is not inside a literal; npos when none.
std::size_t Find_Outside_Literals(std::string_view upper, std::string_view needle, std::size_t from = 0) {
  T_Sql_Scan scan;
  for (std::size_t pos = 0; pos < upper.size(); ++pos) {
    const bool text = scan.quote == 0;
    scan.Step(upper[pos]);
    if (text && pos >= from && upper.substr(pos, needle.size()) == needle) return pos;
  }
  return std::string_view::npos;
}

int Last_Taking_Part(const O_Flds& record) {
  for (int i = record.count() - 1; i >= 0; --i) {
    const O_Fld* fld = record.Get(i);
    if (fld != nullptr && !fld->fld_Name.empty()) return i;
  }
  return -1;
}

// A text value: bare when code marked the field as a parameter reference, else a literal.
std::string Text_Value(const O_Fld& fld) {
  const std::string text = fld.AsText();
  return fld.Param_Ref && Is_Param_Reference(text) ? Trim_Text(text) : Sql_Literal(text);
}

// A field's value in a record statement: a parameter reference bare; with a value list a slot bound
// by the field's type (bytes for a picture, a number for a number), else the literal form the text
// builders always wrote.
// The literal is made only when no value list is given: with one it would be thrown away, and
// turning every amount into text and quoting every text cost more than binding them.
template <typename Literal>
std::string Record_Value(const O_Fld& fld, T_Bound_Values* bound, Literal literal) {
  if (fld.Param_Ref && Is_Param_Reference(fld.AsText())) return Trim_Text(fld.AsText());
  if (bound == nullptr) return literal();
  return Bind_Slot(*bound, Fld2Param(fld));
}

}  // namespace

void Close_Condition(T_Strings& lines, int line_at, std::size_t from, int end) {
  if (end > static_cast<int>(lines.size())) end = static_cast<int>(lines.size());
  T_Sql_Scan scan;
  for (int i = line_at; i < end; ++i) {
    std::string& line = lines[static_cast<std::size_t>(i)];
    const std::string upper = Upper_Text(line);
    const std::size_t start = i == line_at ? from : 0;
    const std::size_t first_text = Skip_Blanks(line, 0);
    for (std::size_t pos = start; pos < line.size(); ++pos) {
      if (!scan.Step(line[pos])) continue;
      if (line[pos] == '(') {
        ++scan.depth;
      } else if (line[pos] == ')') {
        if (scan.depth == 0) {
          line.insert(pos, ")");
          return;
        }
        --scan.depth;
      } else if (scan.depth == 0 && Clause_Keyword_At(upper, pos) > 0) {
        if (pos == first_text && i > line_at)
          lines[static_cast<std::size_t>(i - 1)] += ")";
        else
          line.insert(pos, ") ");
        return;
      }
    }
  }
  if (end > 0) lines[static_cast<std::size_t>(end - 1)] += ")";
}

// ---------------------------------------------------------------------------------------------
// Literals

std::string Sql_Literal(std::string_view value) {
  std::string literal = "\"";
  for (char ch : value) {
    if (ch == '"') literal += '"';
    literal += ch;
  }
  literal += '"';
  return literal;
}

bool Is_Param_Reference(std::string_view value) {
  const std::string text = Trim_Text(value);
  if (text.size() < 2 || text[0] != ':') return false;
  for (std::size_t i = 1; i < text.size(); ++i)
    if (!Is_Sql_Name_Byte(text[i])) return false;
  return true;
}

std::string Value_Slot(std::size_t n) {
  // Made in one buffer: every bound value of every record statement gets one.
  char text[24];
  text[0] = Value_Slot_Mark;
  char* end = std::to_chars(text + 1, text + sizeof text - 1, n).ptr;
  *end++ = Value_Slot_Mark;
  return std::string(text, end);
}

std::string Bind_Slot(T_Bound_Values& values, platform::Value value) {
  values.push_back(std::move(value));
  return Value_Slot(values.size() - 1);
}

// ---------------------------------------------------------------------------------------------
// Column definitions

std::string Sql_Column_Type(T_Data_Type type, std::string_view driver) {
  std::string d = Key_Text(driver);
  if (d == "ORA") d = "ORACLE";
  struct T_Row {
    const char* default_word;
    const char* msaccess;
    const char* mssql;
    const char* mysql;
    const char* oracle;
    const char* intrbase;
    const char* sqlite;
    const char* dbase;
    const char* paradox;
  };
  static constexpr T_Row text_row{"NVARCHAR2", "TEXT", "VARCHAR", "VARCHAR", "VARCHAR2",
                                  "CHAR",      "TEXT", "C",       "A"};
  static constexpr T_Row number_row{"FLOAT",  "NUMBER", "FLOAT",  "FLOAT", "FLOAT(49)",
                                    "NUMBER", "REAL",   "NUMBER", "NUMBER"};
  static constexpr T_Row memo_row{"BINARY", "MEMO", "TEXT", "LONGTEXT", "CLOB",
                                  "BINARY", "TEXT", "MEMO", "MEMO"};
  static constexpr T_Row image_row{"BINARY", "OLE Object", "IMAGE",  "BLOB",  "LONG RAW",
                                   "BLOB",   "BLOB",       "BINARY", "BINARY"};

  const T_Row* row = nullptr;
  switch (type) {
    case T_Data_Type::IS_TEXT:
    case T_Data_Type::IS_DATE:
    case T_Data_Type::IS_LOGIC:
    case T_Data_Type::IS_UNKNOWN:
      row = &text_row;
      break;
    case T_Data_Type::IS_NUMBER:
      row = &number_row;
      break;
    case T_Data_Type::IS_MEMO:
      row = &memo_row;
      break;
    case T_Data_Type::IS_IMAGE:
      row = &image_row;
      break;
    default:
      return "NVARCHAR";
  }
  if (d == "MSACCESS") return row->msaccess;
  if (d == "MSSQL") return row->mssql;
  if (d == "MYSQL") return row->mysql;
  if (d == "ORACLE") return row->oracle;
  if (d == "INTRBASE") return row->intrbase;
  if (d == "SQLITE") return row->sqlite;
  if (d == "DBASE") return row->dbase;
  if (d == "PARADOX") return row->paradox;
  return row->default_word;
}

std::string Sql_Column_Def(T_Data_Type type, std::string_view driver, std::string_view size) {
  std::string def = Sql_Column_Type(type, driver);
  bool sized = true;
  switch (type) {
    case T_Data_Type::IS_TEXT:
    case T_Data_Type::IS_UNKNOWN:
      def += "(" + std::string(size) + ") ";
      break;
    case T_Data_Type::IS_DATE:
      def += "(10)";
      break;
    case T_Data_Type::IS_LOGIC:
      def += "(1)";
      break;
    default:
      sized = false;
  }
  if (sized && Key_Text(driver) == "MSSQL") def += " NULL";
  return def;
}

T_Strings Field_Defs2Column_Lines(const T_Strings& col_specs, std::string_view driver) {
  T_Strings lines;
  const bool session_mssql = Key_Text(get_current_session_driver()) == "MSSQL";
  for (const std::string& col_spec : col_specs) {
    T_Strings parts;
    Split_Text(col_spec, ";", parts);
    if (parts.size() < 2) continue;
    const std::string column = Quote_Field_Name(get_current_session_driver(), parts[0]);
    const T_Data_Type type = Text2Data_Type(parts[1]);
    std::string size = "1";
    if (type == T_Data_Type::IS_TEXT || type == T_Data_Type::IS_UNKNOWN) {
      if (parts.size() < 3) continue;
      size = parts[2];
    }
    std::string default_value;
    if (parts.size() > 3)
      default_value = parts[3];
    else if (type == T_Data_Type::IS_NUMBER)
      default_value = "0";

    std::string definition = column + " " + Sql_Column_Def(type, driver, size);
    if (session_mssql) {
      if (type == T_Data_Type::IS_TEXT || type == T_Data_Type::IS_DATE || type == T_Data_Type::IS_TIME)
        definition += " Default " + Sql_Literal(default_value);
      else if (type != T_Data_Type::IS_MEMO)
        definition += " Default " + default_value;
    }
    if (!lines.empty()) lines.push_back(",");
    lines.push_back(std::move(definition));
  }
  return lines;
}

// ---------------------------------------------------------------------------------------------
// Clause editors

void Prefix_And_Lines(T_Strings& lines) {
  for (std::string& line : lines) line.insert(0, "AND ");
}

bool Find_Table_Macro(const T_Strings& lines, std::string_view logical_name, int& line_index,
                      std::string& alias) {
  line_index = -1;
  alias.clear();
  if (Trim_Text(logical_name).empty()) return false;
  const std::string macro = "&" + Key_Text(logical_name);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string line = Trim_Upper(lines[i]);
    // The whole name only: the macro of NAME2 is no macro of NAME.
    for (std::size_t at = line.find(macro); at != std::string::npos; at = line.find(macro, at + 1)) {
      const std::size_t after = at + macro.size();
      if (after < line.size() && Is_Sql_Name_Byte(line[after])) continue;
      const std::string rest = Trim_Text(line.substr(after));
      alias = Copy_Text(rest, 1, Name_Chars_Count(rest));
      line_index = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

void Add_Select_Columns(T_Strings& lines, const T_Strings& column_lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::size_t at = Find_Upper(lines[i], "SELECT ");
    if (at == std::string::npos) continue;
    // The text around the keyword keeps its case: a literal on the line is data.
    const std::string before = lines[i].substr(0, at);
    const std::string after = lines[i].substr(at + 7);
    lines[i] = before + " SELECT ";
    std::size_t insert_at = i + 1;
    for (const std::string& column : column_lines) {
      if (column.empty()) continue;
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insert_at++), column + ",");
    }
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insert_at), after);
    return;
  }
}

T_Logic Split_From_Line(T_Strings& lines, int& index) {
  for (int i = static_cast<int>(lines.size()) - 1; i >= 0; --i) {
    std::string& line = lines[static_cast<std::size_t>(i)];
    const std::string upper = Upper_Text(line);
    if (Starts_With(upper, "FROM")) {
      const std::string rest = line.substr(4);
      line = "FROM";
      lines.insert(lines.begin() + i + 1, rest);
      index = i;
      return '1';
    }
    // A "from" inside a literal is data, not the keyword.
    std::size_t keyword = std::string::npos;
    const std::string right_trimmed = Trim_Right_Text(upper);
    if (right_trimmed.size() >= 4 && right_trimmed.compare(right_trimmed.size() - 4, 4, "FROM") == 0 &&
        Find_Outside_Literals(right_trimmed, "FROM", right_trimmed.size() - 4) != std::string::npos)
      keyword = right_trimmed.size() - 4;
    else if (const std::size_t at = Find_Outside_Literals(upper, " FROM "); at != std::string::npos)
      keyword = at + 1;
    if (keyword == std::string::npos) continue;
    const std::string before = line.substr(0, keyword);
    const std::string after = line.substr(keyword + 4);
    line = before;
    lines.insert(lines.begin() + i + 1, "From ");
    lines.insert(lines.begin() + i + 2, after);
    index = i + 1;
    return '1';
  }
  index = -1;
  return '0';
}

void Add_From_Table(T_Strings& lines, std::string_view table_reference) {
  int index = -1;
  if (Split_From_Line(lines, index) != '1') return;
  std::string& line = lines[static_cast<std::size_t>(index)];
  line += " " + std::string(table_reference) + " ,";
}

namespace {

// A clause keyword of the query itself (outside literals and parentheses): where it stands.
struct T_Clause_At {
  int line = -1;
  std::size_t pos = 0;
};

// The WHERE keywords (where) or the keywords that end a condition, GROUP BY, ORDER BY and HAVING
// (not where), among the first `end` lines, in order. A keyword inside a sub-select is the
// sub-select's own and is never listed.
std::vector<T_Clause_At> Top_Level_Clauses(const T_Strings& lines, int end, bool where) {
  std::vector<T_Clause_At> found;
  T_Sql_Scan scan;
  for (int i = 0; i < end && i < static_cast<int>(lines.size()); ++i) {
    const std::string& line = lines[static_cast<std::size_t>(i)];
    const std::string upper = Upper_Text(line);
    for (std::size_t pos = 0; pos < line.size(); ++pos) {
      if (!scan.Step(line[pos])) continue;
      if (line[pos] == '(') ++scan.depth;
      if (line[pos] == ')' && scan.depth > 0) --scan.depth;
      if (scan.depth != 0) continue;
      const bool match = where ? Word_At(upper, pos, "WHERE")
                               : Clause_Keyword_At(upper, pos) > 0 && !Word_At(upper, pos, "UNION");
      if (match) found.push_back({i, pos});
    }
  }
  return found;
}

// Puts the keyword at its own line's start: a WHERE written on the line of the table list ("From &T A
// Where A.X = 1") is the query's condition as much as one on a line of its own, and a second WHERE
// appended after it would be an error. The line of the keyword.
int Clause_To_Line_Start(T_Strings& lines, const T_Clause_At& at) {
  std::string& line = lines[static_cast<std::size_t>(at.line)];
  if (Skip_Blanks(line, 0) == at.pos) return at.line;
  std::string rest = line.substr(at.pos);
  line = Trim_Right_Text(line.substr(0, at.pos));
  lines.insert(lines.begin() + at.line + 1, std::move(rest));
  return at.line + 1;
}

// Opens the condition of the first `line_count` lines: in the last WHERE of the query itself, else
// before its first GROUP BY, ORDER BY or HAVING ("1"), else at the end ("0").
T_Logic Open_Where_In(T_Strings& lines, int line_count, int& index) {
  const std::vector<T_Clause_At> wheres = Top_Level_Clauses(lines, line_count, true);
  if (!wheres.empty()) {
    const int at = Clause_To_Line_Start(lines, wheres.back());
    index = Wrap_Where_Line(lines, at, static_cast<int>(lines.size()));
    return '1';
  }
  const std::vector<T_Clause_At> ends = Top_Level_Clauses(lines, static_cast<int>(lines.size()), false);
  if (!ends.empty()) {
    const int at = Clause_To_Line_Start(lines, ends.front());
    lines.insert(lines.begin() + at, "WHERE ");
    index = at;
    return '1';
  }
  lines.push_back("WHERE ");
  index = static_cast<int>(lines.size()) - 1;
  return '0';
}

}  // namespace

T_Logic Open_Where_Line(T_Strings& lines, int& index) {
  return Open_Where_In(lines, static_cast<int>(lines.size()), index);
}

void Insert_Where_Lines(T_Strings& lines, const T_Strings& conditions) {
  int index = -1;
  Open_Where_Line(lines, index);
  lines.insert(lines.begin() + index + 1, conditions.begin(), conditions.end());
}

T_Logic Open_Part_Where_Line(T_Strings& part, int line_count, int& index) {
  return Open_Where_In(part, line_count, index);
}

void Add_Part_Where_Lines(T_Strings& part, const T_Strings& conditions) {
  if (part.empty() || conditions.empty()) return;
  int index = -1;
  Open_Part_Where_Line(part, static_cast<int>(part.size()), index);
  part.insert(part.begin() + index + 1, conditions.begin(), conditions.end());
}

void Add_Where_Lines(T_Strings& lines, const T_Strings& conditions) {
  // Split into the parts of a UNION. Only the keyword itself separates (a column UNION_ID does not),
  // only outside literals and parentheses (a UNION inside a sub-select belongs to it), and the
  // keyword is kept as written, so a UNION stays a UNION and never becomes a UNION ALL.
  std::vector<T_Strings> parts(1);
  T_Strings separators;
  T_Sql_Scan scan;
  auto keep = [&](std::string text, bool always) {
    text = Trim_Text(text);
    if (always || !text.empty()) parts.back().push_back(std::move(text));
  };
  for (const std::string& line : lines) {
    const std::string upper = Upper_Text(line);
    std::size_t from = 0;
    bool split = false;
    for (std::size_t pos = 0; pos < line.size(); ++pos) {
      if (!scan.Step(line[pos])) continue;
      if (line[pos] == '(') ++scan.depth;
      if (line[pos] == ')' && scan.depth > 0) --scan.depth;
      if (scan.depth != 0 || !Word_At(upper, pos, "UNION")) continue;
      std::size_t end = pos + 5;
      const std::size_t all = Skip_Blanks(upper, end);
      if (all > end && Word_At(upper, all, "ALL")) end = all + 3;
      keep(line.substr(from, pos - from), false);
      separators.push_back(line.substr(pos, end - pos));
      parts.emplace_back();
      from = end;
      pos = end - 1;
      split = true;
    }
    keep(line.substr(from), !split);
  }

  for (T_Strings& part : parts) Add_Part_Where_Lines(part, conditions);

  lines.clear();
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) lines.push_back(separators[i - 1]);
    lines.insert(lines.end(), parts[i].begin(), parts[i].end());
  }
}

void Add_Extra_Where_Lines(const T_Strings* conditions, T_Strings& lines) {
  if (conditions == nullptr || conditions->empty()) return;
  T_Strings joined;
  for (const std::string& condition : *conditions) {
    if (!joined.empty()) joined.push_back("AND");
    joined.push_back(condition);
  }
  Add_Where_Lines(lines, joined);
}

// ---------------------------------------------------------------------------------------------
// Record statements

std::string Quote_Field_Name(std::string_view driver, std::string_view name) {
  if (Key_Text(driver) == "MYSQL" && !name.empty() && name.front() != '`')
    return "`" + std::string(name) + "`";
  return std::string(name);
}

T_Strings Flds2Set_Lines(std::string_view driver, O_Flds& record, T_Bound_Values* bound) {
  T_Strings lines;
  const bool oracle = Key_Text(driver) == "ORACLE";
  const std::string session_driver = get_current_session_driver();
  for (int i = 0; i < record.count(); ++i) {
    O_Fld* fld = record.Get(i);
    if (fld == nullptr || fld->fld_Name.empty()) continue;
    const std::string column = Quote_Field_Name(session_driver, Upper_Text(fld->fld_Name));
    const std::string head = std::string(lines.empty() ? "" : " , ") + column + " = ";
    switch (fld->Data_Type()) {
      case T_Data_Type::IS_TEXT:
        if (oracle) {
          if (Trim_Text(fld->AsText()).empty()) fld->AsText(" ");
          lines.push_back(head + (bound ? Record_Value(*fld, bound, [] { return std::string(); }) : ":" + column));
        } else {
          lines.push_back(head + Record_Value(*fld, bound, [fld] { return Text_Value(*fld); }));
        }
        break;
      case T_Data_Type::IS_NUMBER: {
        const std::string number = Record_Value(*fld, bound, [fld] { return fld->AsText(); });
        switch (fld->Update_Op) {
          case T_Update_State::usReplace:
            lines.push_back(head + number);
            break;
          case T_Update_State::usAdd:
            lines.push_back(head + column + " + " + number);
            break;
          case T_Update_State::usSubtract:
            lines.push_back(head + column + " - " + number);
            break;
          case T_Update_State::usMultiply:
            lines.push_back(head + column + " * " + number);
            break;
          case T_Update_State::usDivid:
            lines.push_back(head + column + " / " + number);
            break;
          default:
            if (bound) bound->pop_back();  // the slot written for nothing
            break;
        }
        break;
      }
      case T_Data_Type::IS_MEMO:
        lines.push_back(head + (bound ? Record_Value(*fld, bound, [] { return std::string(); }) : ":" + column));
        break;
      default:
        lines.push_back(head + Record_Value(*fld, bound, [fld] { return Sql_Literal(fld->AsText()); }));
    }
  }
  return lines;
}

namespace {

// The value list of one inserted row, "(" v1 "," v2 ... ")", and, when `columns` is given, its column list
// "( " c1 "," c2 ... ")". A multi-row insert asks for the columns of its first row only.
// The value an INSERT binds for the field, as Insert_Values binds it (an empty text as " " on ORACLE).
platform::Value Insert_Param(bool oracle, O_Fld& fld) {
  if (oracle && fld.Data_Type() == T_Data_Type::IS_TEXT && Trim_Text(fld.AsText()).empty()) fld.AsText(" ");
  return Fld2Param(fld);
}

T_Strings Insert_Values(std::string_view driver, O_Flds& record, T_Bound_Values* bound, T_Strings* columns) {
  T_Strings values;
  values.reserve(2 * static_cast<std::size_t>(record.count()) + 2);
  if (columns != nullptr) columns->reserve(static_cast<std::size_t>(record.count()) + 4);
  const std::string engine = Key_Text(driver);
  const bool oracle = engine == "ORACLE";
  const bool mysql = engine == "MYSQL";
  for (int i = 0; i < record.count(); ++i) {
    O_Fld* fld = record.Get(i);
    if (fld == nullptr || fld->fld_Name.empty()) continue;
    // The column's text is needed for the value only where the value names a parameter by it.
    const bool named_slot = !bound && (fld->Data_Type() == T_Data_Type::IS_MEMO ||
                                       (oracle && fld->Data_Type() == T_Data_Type::IS_TEXT));
    std::string column;
    if (columns != nullptr || named_slot)
      column = mysql ? Quote_Field_Name(engine, Upper_Text(fld->fld_Name)) : Upper_Text(fld->fld_Name);
    const bool first = values.empty();
    values.push_back(first ? "(" : ",");
    if (columns != nullptr) columns->push_back((first ? "( " : ",") + column);
    switch (fld->Data_Type()) {
      case T_Data_Type::IS_NUMBER:
        values.push_back(Record_Value(*fld, bound, [fld] { return fld->AsText(); }));
        break;
      case T_Data_Type::IS_MEMO:
        values.push_back(bound ? Record_Value(*fld, bound, [] { return std::string(); }) : ":" + column);
        break;
      case T_Data_Type::IS_TEXT:
        if (oracle) {
          if (Trim_Text(fld->AsText()).empty()) fld->AsText(" ");
          values.push_back(bound ? Record_Value(*fld, bound, [] { return std::string(); }) : ":" + column);
        } else {
          values.push_back(Record_Value(*fld, bound, [fld] { return Text_Value(*fld); }));
        }
        break;
      default:
        values.push_back(Record_Value(*fld, bound, [fld] { return Sql_Literal(fld->AsText()); }));
    }
  }
  if (columns != nullptr) columns->push_back(")");
  values.push_back(")");
  return values;
}

}  // namespace

T_Strings Flds2Insert_Lines(std::string_view driver, O_Flds& record, T_Bound_Values* bound) {
  T_Strings lines;
  T_Strings values = Insert_Values(driver, record, bound, &lines);
  lines.reserve(lines.size() + 1 + values.size());
  lines.push_back(" Values ");
  lines.insert(lines.end(), std::make_move_iterator(values.begin()), std::make_move_iterator(values.end()));
  return lines;
}

T_Strings Flds2Insert_Values(std::string_view driver, O_Flds& record, T_Bound_Values* bound) {
  return Insert_Values(driver, record, bound, nullptr);
}

void Bind_Insert_Values(std::string_view driver, O_Flds& record, T_Bound_Values& bound) {
  const bool oracle = Key_Text(driver) == "ORACLE";
  bound.reserve(bound.size() + static_cast<std::size_t>(record.count()));
  for (int i = 0; i < record.count(); ++i) {
    O_Fld* fld = record.Get(i);
    if (fld == nullptr || fld->fld_Name.empty()) continue;
    bound.push_back(Insert_Param(oracle, *fld));
  }
}

T_Strings Flds2Where_Lines(std::string_view alias, const O_Flds* record, bool like_last,
                           T_Bound_Values* bound) {
  T_Strings lines;
  if (record == nullptr) return lines;
  const std::string session_driver = get_current_session_driver();
  const std::string prefix = Alias_Dot(alias);
  const int last = Last_Taking_Part(*record);
  for (int i = 0; i < record->count(); ++i) {
    const O_Fld* fld = record->Get(i);
    if (fld == nullptr || fld->fld_Name.empty()) continue;
    // Only the name is quoted: under MYSQL `A.NAME` would name a column "A.NAME".
    const std::string column = prefix + Quote_Field_Name(session_driver, Upper_Text(fld->fld_Name));
    const bool like = like_last && i == last;
    std::string line = std::string(lines.empty() ? "" : " And ") + column + (like ? " Like " : " = ");
    if (like)
      line += bound ? Bind_Slot(*bound, platform::Value(fld->AsText() + "%")) : Sql_Literal(fld->AsText() + "%");
    else if (bound)
      line += Bind_Slot(*bound, Where_Value(*fld));
    else if (fld->Data_Type() == T_Data_Type::IS_NUMBER)
      line += fld->AsText();
    else
      line += Sql_Literal(fld->AsText());
    lines.push_back(std::move(line));
  }
  return lines;
}

platform::Value Where_Value(const O_Fld& field) {
  return field.Data_Type() == T_Data_Type::IS_NUMBER ? Fld2Param(field) : platform::Value(field.AsText());
}

T_Strings Select_Cols_Lines(const O_Flds& record) {
  T_Strings lines{"S_SERIAL"};
  for (int i = 0; i < record.count(); ++i) {
    const O_Fld* fld = record.Get(i);
    if (fld == nullptr || fld->fld_Name.empty()) continue;
    lines.push_back("," + Upper_Text(fld->fld_Name));
  }
  return lines;
}

// ---------------------------------------------------------------------------------------------
// Standard columns and site filter

T_Logic Is_Standard_Fld(std::string_view name) {
  static constexpr std::string_view standard[] = {
      "MODULE_ID", "COMP_ID",    "USER_ID", "LAST_USER", "ADD_DATE",    "LAST_DATE",  "ADD_TIME",
      "S_SERIAL",  "S_AUTO_KEY", "SENT",    "REC_OWNER", "IS_TEMPLATE", "CLOSE_LEVEL"};
  const std::string key = Upper_Text(name);
  for (std::string_view s : standard)
    if (key == s) return '1';
  return Logic_Of(Starts_With(key, "DA_") || Starts_With(key, "DC_"));
}

void Standard_Values(std::string_view session_id, std::string_view module_id, std::vector<T_Standard_Value>& out) {
  out.clear();
  std::string module = Trim_Text(module_id).empty() ? O_Main_Data().main_module_id : std::string(module_id);
  const std::string today = Get_Today();
  const std::string user = get_session_user_id(session_id);
  out.push_back({"MODULE_ID", T_Data_Type::IS_TEXT, std::move(module)});
  out.push_back({"COMP_ID", T_Data_Type::IS_TEXT, get_session_comp_id(session_id)});
  out.push_back({"LAST_DATE", T_Data_Type::IS_TEXT, today});
  out.push_back({"USER_ID", T_Data_Type::IS_TEXT, user});
  out.push_back({"LAST_USER", T_Data_Type::IS_TEXT, user});
  out.push_back({"SENT", T_Data_Type::IS_LOGIC, "0"});
  out.push_back({"ADD_TIME", T_Data_Type::IS_TEXT, Get_Time_Text()});
  out.push_back({"ADD_DATE", T_Data_Type::IS_TEXT, today});
  if (get_session_params(session_id).Add_Site_Field() == '1')
    out.push_back({"SITE_ID", T_Data_Type::IS_TEXT, get_session_site_prefix(session_id)});
  if (O_Main_Data().is_multi_account) out.push_back({"S_ACC_ID", T_Data_Type::IS_TEXT, get_current_account_id()});
}

void Add_Standard_Flds(std::string_view session_id, std::string_view module_id, O_Flds& record) {
  thread_local std::vector<T_Standard_Value> values;
  Standard_Values(session_id, module_id, values);
  for (const T_Standard_Value& value : values) {
    if (value.type == T_Data_Type::IS_LOGIC)
      record.Add_Logic_Fld(value.name, value.text == "1" ? '1' : '0');
    else
      record.Add_Text_Fld(value.name, value.text);
  }
}

void Site_Filter_Lines(std::string_view session_id, std::string_view alias, T_Strings& lines) {
  lines.clear();
  const T_Strings& sites = O_Main_Data().User_Site_Show;
  if (sites.empty() || get_session_params(session_id).Add_Site_Field() == '0') return;
  const std::string prefix = alias.empty() ? std::string("A.") : std::string(alias);
  lines.push_back(" (");
  for (const std::string& site : sites) lines.push_back(prefix + "SITE_ID=" + Sql_Literal(site) + " OR");
  lines.push_back(prefix + "SITE_ID=" + Sql_Literal(""));
  lines.push_back("OR");
  lines.push_back(prefix + "SITE_ID IS NULL");
  lines.push_back(")");
}

// ---------------------------------------------------------------------------------------------
// Record status checks

T_Logic Rec_Is_Detailed(const O_Flds* record) {
  const O_Fld* fld = record ? record->Fld_Is_Exist("DETAILED") : nullptr;
  return fld ? fld->AsLogic() : '1';
}

T_Logic Rec_Not_Held(const O_Flds* record) {
  const O_Fld* fld = record ? record->Fld_Is_Exist("HELD") : nullptr;
  return fld ? Logic_Of(fld->AsLogic() != '1') : '1';
}

T_Result Check_Rec_Owner(const O_Flds* record) {
  const O_Fld* fld = record ? record->Fld_Is_Exist("REC_OWNER") : nullptr;
  if (fld == nullptr) return 0;
  const std::string owner = fld->AsText();
  if (owner == REC_OWNER_SYSTEM) return REC_IS_SYSTEM;
  if (owner == REC_OWNER_OTHER) return REC_IS_OTHERS;
  if (owner == REC_OWNER_CLOSED) return REC_IS_CLOSED;
  return 0;
}

T_Result Check_Rec_Posted(const O_Flds* record) {
  const O_Fld* fld = record ? record->Fld_Is_Exist("POSTED") : nullptr;
  return (fld != nullptr && fld->AsText() == "1") ? REC_WAS_POSTED : 0;
}

// ---------------------------------------------------------------------------------------------
// Statements from files

namespace {

// The statement's words outside quoted texts and quoted names, upper-cased.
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

bool Is_Read_Only_Statement(std::string_view sql) {
  const std::string text = Trim_Text(sql);
  if (text.empty() || text.find(';') != std::string::npos || text.find("--") != std::string::npos ||
      text.find("/*") != std::string::npos || text.find('#') != std::string::npos)
    return false;
  const T_Strings words = Words_Outside_Quotes(text);
  if (words.empty() || (words.front() != "SELECT" && words.front() != "WITH")) return false;
  // A WITH may wrap a statement that writes (a data-modifying common table expression, or a plain
  // "WITH x AS (...) DELETE" on SQL Server), and a SELECT may lock, or write into a file or a table.
  static constexpr std::string_view kRefused[] = {"INSERT", "UPDATE", "DELETE",   "MERGE",   "REPLACE", "INTO",
                                                  "DROP",   "ALTER",  "CREATE",   "TRUNCATE", "GRANT",  "ATTACH",
                                                  "PRAGMA", "CALL",   "EXEC",     "EXECUTE", "LOCK",    "FOR"};
  for (const std::string& w : words)
    if (std::find(std::begin(kRefused), std::end(kRefused), w) != std::end(kRefused)) return false;
  return true;
}

std::string Read_Only_Statement(const T_Strings& lines) {
  std::string sql;
  for (const std::string& line : lines) {
    if (!sql.empty()) sql += '\n';
    sql += line;
  }
  sql = Trim_Text(sql);
  return Is_Read_Only_Statement(sql) ? sql : std::string();
}

}  // namespace zyl
