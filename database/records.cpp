#include "database/records.h"
#include "database/records_internal.h"

#include <algorithm>
#include <charconv>
#include <atomic>
#include <iterator>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "database/connections.h"
#include "database/insert_rows.h"
#include "database/prepare_generation.h"
#include "database/query.h"
#include "database/query_prepare.h"
#include "database/row_info.h"
#include "database/session_connections.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "database/system_tables.h"
#include "database/table_registry.h"
#include "foundation/basic_session.h"
#include "foundation/dates.h"
#include "foundation/error_log.h"
#include "foundation/file_names.h"
#include "foundation/globals.h"
#include "foundation/name_keys.h"
#include "foundation/numbers.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"

namespace zyl {

namespace {

// The driver the statements of a session are written for. The session learns it when its system
// database is first asked for; before that the table's connection tells.
std::string Driver_Of(std::string_view session_id, std::string_view name) {
  std::string driver = Key_Text(get_session_driver(session_id));
  if (driver.empty()) {
    if (O_Table_Info* table = Get_Table_Info(session_id, name))
      if (O_DB_Info* connection = Table_Connection(session_id, table))
        driver = Key_Text(connection->Driver_Name());
  }
  return driver;
}

// The error number a failed write recorded in the session's running transaction; 0 when none.
int Recorded_Error(std::string_view session_id) {
  return get_session_error_no(session_id);
}

// True when the key record has a field that takes part (a field with a name).
bool Has_Key(const O_Flds* key) {
  if (key == nullptr) return false;
  for (int i = 0; i < key->count(); ++i)
    if (const O_Fld* field = key->Get(i); field != nullptr && !field->fld_Name.empty()) return true;
  return false;
}

// ---------------------------------------------------------------------------------------------
// Values no engine may store as given, refused the same on every engine before anything runs

std::string& Last_Refusal() {
  static std::string text;
  return text;
}

// What one reading of a text tells: whether it is valid UTF-8 and whether it holds a NUL. `nul` is
// known for a valid text only (the reading stops at the first invalid byte).
struct T_Text_Scan {
  bool valid = true;
  bool nul = false;
};

T_Text_Scan Scan_Text(std::string_view text) {
  T_Text_Scan scan;
  std::size_t i = 0;
  while (i < text.size()) {
    // Most texts written are ASCII: eight bytes at a time while none has its high bit (a zero byte
    // among them is told by the usual borrow test).
    while (i + 8 <= text.size()) {
      std::uint64_t word;
      std::memcpy(&word, text.data() + i, 8);
      if ((word & 0x8080808080808080ull) != 0) break;
      if (((word - 0x0101010101010101ull) & ~word & 0x8080808080808080ull) != 0) scan.nul = true;
      i += 8;
    }
    if (i >= text.size()) break;
    const auto b = static_cast<unsigned char>(text[i]);
    std::size_t extra = 0;
    std::uint32_t code = 0;
    if (b < 0x80) {
      if (b == 0) scan.nul = true;
      ++i;
      continue;
    } else if (b >= 0xC2 && b <= 0xDF) {
      extra = 1;
      code = b & 0x1Fu;
    } else if (b >= 0xE0 && b <= 0xEF) {
      extra = 2;
      code = b & 0x0Fu;
    } else if (b >= 0xF0 && b <= 0xF4) {
      extra = 3;
      code = b & 0x07u;
    } else {
      scan.valid = false;
      return scan;
    }
    if (i + extra >= text.size()) {
      scan.valid = false;
      return scan;
    }
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(text[i + k]);
      if ((c & 0xC0u) != 0x80u) {
        scan.valid = false;
        return scan;
      }
      code = (code << 6) | (c & 0x3Fu);
    }
    // Over-long forms, surrogates and code points beyond U+10FFFF are no characters.
    if ((extra == 2 && code < 0x800) || (extra == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
        (code >= 0xD800 && code <= 0xDFFF)) {
      scan.valid = false;
      return scan;
    }
    i += extra + 1;
  }
  return scan;
}

bool Valid_Utf8(std::string_view text) {
  return Scan_Text(text).valid;
}

// The declared text columns of a physical table and their sizes in characters, read from the
// database once per connection and schema state.
// Column names compared without case, looked up by a field's own name without an upper-cased copy:
// every text value written is looked up.
struct T_Name_Hash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const {
    std::size_t hash = 14695981039346656037ull;
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(Upper_Byte(c))) * 1099511628211ull;
    return hash;
  }
};
struct T_Name_Equal {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (Upper_Byte(a[i]) != Upper_Byte(b[i])) return false;
    return true;
  }
};
using T_Text_Sizes = std::unordered_map<std::string, int, T_Name_Hash, T_Name_Equal>;

struct T_Declared_Columns {
  const platform::Connection* connection = nullptr;
  std::uint64_t schema_changes = 0;
  T_Text_Sizes text_sizes;  // column name (any case) -> characters
  std::uint64_t stamp = 0;  // unique to this reading (Next_Stamp)
};

// Tells one reading of a cache entry from another made later at the same address.
std::uint64_t Next_Stamp() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

const T_Declared_Columns* Read_Declared_Columns(std::string_view session_id, std::string_view name);

// The way from a table's logical name to its connection and physical table is the same write after
// write, and finding it again (descriptor, connection, physical name) cost more than the checks it
// serves: it is remembered per session, company and name while the preparation generation stands,
// which every change of descriptors, registry and connections moves on. The columns found are used
// while their connection's schema is unchanged; anything else reads the way anew.
const T_Declared_Columns* Declared_Columns(std::string_view session_id, std::string_view name) {
  struct T_Way {
    std::uint64_t generation = 0;
    const T_Declared_Columns* columns = nullptr;
    const platform::Connection* connection = nullptr;
    std::uint64_t stamp = 0;
  };
  thread_local std::unordered_map<std::string, T_Way> ways;
  thread_local std::string key;
  key.clear();
  key.append(O_Main_Data().is_multi_comp ? "C" : "-").append(session_id).append(1, '\x1f');
  key.append(get_session_comp_id(session_id)).append(1, '\x1f').append(name);
  const std::uint64_t generation = Prepare_Generation();
  if (const auto found = ways.find(key); found != ways.end()) {
    const T_Way& way = found->second;
    if (way.generation == generation && way.columns->stamp == way.stamp &&
        way.columns->connection == way.connection &&
        way.columns->schema_changes == way.connection->schema_changes())
      return way.columns;
  }
  const T_Declared_Columns* columns = Read_Declared_Columns(session_id, name);
  if (columns == nullptr) {
    ways.erase(key);
    return nullptr;
  }
  if (ways.size() >= 256) ways.clear();
  ways[key] = T_Way{generation, columns, columns->connection, columns->stamp};
  return columns;
}

const T_Declared_Columns* Read_Declared_Columns(std::string_view session_id, std::string_view name) {
  O_Table_Info* table = Get_Table_Info(session_id, name);
  if (table == nullptr) return nullptr;
  O_DB_Info* db = Table_Connection(session_id, table);
  platform::Connection* connection = db != nullptr ? db->connection() : nullptr;
  if (connection == nullptr) return nullptr;
  const std::string physical = Build_Physical_Table_Name(session_id, table);
  if (physical.empty()) return nullptr;
  static std::map<std::string, T_Declared_Columns> cache;
  const std::string key = connection->connection_string() + "\n" + physical;
  auto it = cache.find(key);
  if (it != cache.end() && it->second.connection == connection &&
      it->second.schema_changes == connection->schema_changes())
    return &it->second;
  std::vector<platform::Column_Info> columns;
  if (connection->table_columns(physical, columns) != platform::Db_Status::Ok || columns.empty()) return nullptr;
  T_Declared_Columns entry;
  entry.connection = connection;
  entry.schema_changes = connection->schema_changes();
  entry.stamp = Next_Stamp();
  for (const platform::Column_Info& column : columns)
    if (column.kind == platform::Column_Kind::Text && column.size > 0)
      entry.text_sizes[column.name] = column.size;
  return &(cache[key] = std::move(entry));
}

T_Result Refuse_Value(std::string_view session_id, std::string_view name, std::string_view field,
                      const std::string& why) {
  Note_Value_Refusal(session_id, name, field, why);
  return VALUE_REFUSED;
}

// What a table's declaration says of its columns that a write must respect: which hold dates and
// which belong to a unique key (S_SERIAL aside, which the layer itself gives). Dates are kept as texts
// in every engine (a Hijri date is no engine date), so only the declaration knows a date column.
using T_Name_Set = std::unordered_set<std::string, T_Name_Hash, T_Name_Equal>;
struct T_Column_Roles {
  T_Name_Set dates;
  T_Name_Set keys;
  T_Name_Set numbers;
  // The declared width of each number column ("DEBIT;N;20": 20 digits); no entry without one.
  std::unordered_map<std::string, int, T_Name_Hash, T_Name_Equal> number_digits;
  std::uint64_t stamp = 0;  // unique to this reading (Next_Stamp)
};

// The roles of a logical table's declared columns; nil for a table nobody declared. Learnt once per
// name and state of the declarations: every record written asks.
const T_Column_Roles* Declared_Roles(std::string_view name) {
  struct T_Entry {
    std::uint64_t changes = 0;
    std::unique_ptr<T_Column_Roles> roles;
  };
  static std::unordered_map<std::string, T_Entry, T_Name_Hash, T_Name_Equal> cache;
  const std::uint64_t changes = Table_Schema_Changes();
  auto it = cache.find(name);
  if (it != cache.end() && it->second.changes == changes) return it->second.roles.get();
  T_Entry entry;
  entry.changes = changes;
  if (const T_Table_Schema* schema = Get_Table_Schema(name)) {
    entry.roles = std::make_unique<T_Column_Roles>();
    entry.roles->stamp = Next_Stamp();
    for (const std::string& spec : schema->Columns) {
      const T_Data_Type type = Column_Spec_Type(spec);
      if (type == T_Data_Type::IS_DATE) entry.roles->dates.insert(Column_Spec_Name(spec));
      if (type == T_Data_Type::IS_NUMBER) {
        const std::string column = Column_Spec_Name(spec);
        entry.roles->numbers.insert(column);
        if (const int digits = Column_Spec_Width(spec); digits > 0) entry.roles->number_digits[column] = digits;
      }
    }
    for (const T_Strings& key : schema->Unique_Keys)
      for (const std::string& column : key)
        if (Key_Text(column) != "S_SERIAL") entry.roles->keys.insert(Key_Text(column));
  }
  const T_Column_Roles* roles = entry.roles.get();
  cache.insert_or_assign(std::string(name), std::move(entry));
  return roles;
}

// A control character is always a byte below 0x20 in UTF-8 (no byte of a longer sequence is that low).
bool Has_Control_Char(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

}  // namespace

namespace {

// Stored_Date_Text without making the text: `stored` is the text itself or the stored form kept in
// the known dates (valid until the next call). False for a text that names no day.
bool Stored_Date_Form(std::string_view text, std::string_view& stored) {
  const T_Date_Type calendar = O_Main_Data().Date_Type;
  // Most dates written are already in the stored form, and the same few again and again (a voucher's
  // date on each of its lines, today's date in every record's audit columns): the last few found
  // valid are known without reading them again.
  struct T_Known_Date {
    std::string text;
    T_Date_Type calendar = T_Date_Type::GREGORIAN;
  };
  constexpr std::size_t kKnown = 4;
  thread_local T_Known_Date known[kKnown];
  thread_local std::size_t next = 0;
  for (const T_Known_Date& date : known)
    if (!date.text.empty() && text == date.text && calendar == date.calendar) {
      stored = date.text;
      return true;
    }
  // A text already "YYYY-MM-DD" naming a real day is its own normal form: read once, no parsing.
  const bool normal = Is_Normal_Date_Text(text, calendar);
  if (!normal) {
    if (Is_Empty_Text(text)) {
      stored = text;
      return true;
    }
    if (Date_Text_Is_Valid(calendar, text) != LOGIC_TRUE) return false;
  }
  T_Known_Date& slot = known[next];
  next = (next + 1) % kKnown;
  slot.text = normal ? std::string(text) : Normalize_Date_Text(text);
  slot.calendar = calendar;
  stored = slot.text;
  return true;
}

}  // namespace

int Declared_Number_Digits(std::string_view table, std::string_view column) {
  const T_Column_Roles* roles = Declared_Roles(Trim_Text(table));
  if (roles == nullptr) return 0;
  const auto digits = roles->number_digits.find(Trim_Text(column));
  return digits != roles->number_digits.end() ? digits->second : 0;
}

std::optional<std::string> Stored_Date_Text(std::string_view text) {
  std::string_view stored;
  if (!Stored_Date_Form(text, stored)) return std::nullopt;
  return std::string(stored);
}

namespace {

// What a write checks of one column: whether it holds dates or numbers, whether it belongs to a unique
// key, and its size in characters (0: none declared).
struct T_Column_Fact {
  std::string name;
  bool date = false;
  bool number = false;
  bool key = false;
  int size = 0;
  int digits = 0;  // a number column's declared width; 0: none declared
};

// The facts of a table's columns by their position in the records written to it. The writers of a
// table name the same columns in the same order save after save (a voucher's header, its lines, its
// audit row), so the facts found for a position serve again while the name there is the same and
// neither the declarations nor the table's columns were read anew; a position naming another
// column is looked up again.
struct T_Table_Facts {
  std::uint64_t roles_stamp = 0, sizes_stamp = 0;
  std::vector<T_Column_Fact> by_position;
};

// The columns one statement writes to, looked up at most once for all the records it writes.
struct T_Written_Columns {
  bool read = false;
  const T_Column_Roles* roles = nullptr;
  const T_Text_Sizes* sizes = nullptr;
  T_Table_Facts* facts = nullptr;
};

// What a number column takes as a text: blank (no amount), or a finite decimal number ("-12.50",
// "1e3"), blanks around it allowed.
bool Number_Column_Text(std::string_view text) {
  const std::string trimmed = Trim_Text(text);
  if (trimmed.empty()) return true;
  std::size_t i = 0;
  if (trimmed[i] == '+' || trimmed[i] == '-') ++i;
  std::size_t digits = 0;
  while (i < trimmed.size() && trimmed[i] >= '0' && trimmed[i] <= '9') ++i, ++digits;
  if (i < trimmed.size() && trimmed[i] == '.') {
    ++i;
    while (i < trimmed.size() && trimmed[i] >= '0' && trimmed[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < trimmed.size() && (trimmed[i] == 'e' || trimmed[i] == 'E')) {
    ++i;
    if (i < trimmed.size() && (trimmed[i] == '+' || trimmed[i] == '-')) ++i;
    std::size_t exponent = 0;
    while (i < trimmed.size() && trimmed[i] >= '0' && trimmed[i] <= '9') ++i, ++exponent;
    if (exponent == 0) return false;
  }
  return i == trimmed.size() && Storable_Number(Text2Num(trimmed));
}

// "NaN", "INF" or "-INF" as a number value keeps an amount that is no finite number (any case,
// blanks around): every amount written is looked at.
bool Held_Not_Finite(std::string_view text) {
  return Held_Non_Finite(text).has_value();
}

void Read_Written_Columns(std::string_view session_id, std::string_view name, T_Written_Columns& columns) {
  columns.read = true;
  columns.roles = Declared_Roles(name);
  const T_Declared_Columns* declared = Declared_Columns(session_id, name);
  columns.sizes = declared != nullptr ? &declared->text_sizes : nullptr;
  // Per thread, as the session objects the writers use.
  thread_local std::unordered_map<std::string, T_Table_Facts, T_Name_Hash, T_Name_Equal> kept;
  auto it = kept.find(name);
  if (it == kept.end()) it = kept.emplace(std::string(name), T_Table_Facts{}).first;
  T_Table_Facts& facts = it->second;
  const std::uint64_t roles_stamp = columns.roles != nullptr ? columns.roles->stamp : 0;
  const std::uint64_t sizes_stamp = declared != nullptr ? declared->stamp : 0;
  if (facts.roles_stamp != roles_stamp || facts.sizes_stamp != sizes_stamp) {
    facts.by_position.clear();
    facts.roles_stamp = roles_stamp;
    facts.sizes_stamp = sizes_stamp;
  }
  columns.facts = &facts;
}

const T_Column_Fact& Column_Fact(T_Written_Columns& columns, int position, std::string_view column) {
  std::vector<T_Column_Fact>& known = columns.facts->by_position;
  const auto at = static_cast<std::size_t>(position);
  if (at < known.size() && known[at].name == column) return known[at];
  if (at >= known.size()) known.resize(at + 1);
  T_Column_Fact& fact = known[at];
  fact.name = column;
  const T_Column_Roles* roles = columns.roles;
  fact.date = roles != nullptr && roles->dates.contains(column);
  fact.number = roles != nullptr && roles->numbers.contains(column);
  fact.key = roles != nullptr && roles->keys.contains(column);
  fact.digits = 0;
  if (fact.number)
    if (const auto digits = roles->number_digits.find(column); digits != roles->number_digits.end())
      fact.digits = digits->second;
  fact.size = 0;
  if (columns.sizes != nullptr)
    if (const auto size = columns.sizes->find(column); size != columns.sizes->end())
      fact.size = size->second;
  return fact;
}

// 0, or VALUE_REFUSED naming the field when the storable amount has more digits than its number
// column is declared with (whole digits: the column declares no decimals). Every amount column is
// declared 20 digits wide and stored as a double: 1e308 would fit the double, but two of them summed
// by a balance are infinity on one engine and an error or 0 on another.
T_Result Check_Column_Digits(std::string_view session_id, std::string_view name, std::string_view field,
                             const T_Column_Fact& fact, long double number) {
  if (fact.digits <= 0 || Fits_Number_Column(number, fact.digits, 0)) return 0;
  return Refuse_Value(session_id, name, field,
                      "the amount has more digits than the column's " + std::to_string(fact.digits));
}

// 0, or VALUE_REFUSED with the reason kept (Last_Value_Refusal) and logged: an amount that is not a
// finite number, one wider than its column, a date that names no day, a key with a control character, a text that is not valid
// UTF-8 or longer than its column. The values themselves never reach the log.
// What is stored is what was given, with two exceptions: a date becomes "YYYY-MM-DD", and a text loses
// its NUL characters (no engine keeps them alike) unless the process allows every character for the
// moment (a scrambled text). `store(text)` is told the text to store instead, before the checks that
// follow look at it. The value is written under the name `field`, whose column `fact()` describes
// (asked only for a value that is no number or picture).
template <class Fact, class Store>
T_Result Check_Value_Of(std::string_view session_id, std::string_view name, std::string_view field,
                        const O_Value& value, Fact&& fact_of, Store&& store) {
  const T_Data_Type type = value.Data_Type();
  switch (type) {
    case T_Data_Type::IS_NUMBER:
      // A value keeps an amount that is no finite number as "NaN", "INF" or "-INF" (reading as 0).
      // Held as long double, stored as a double: 1e309 is refused here, not stored as infinity.
      if (Held_Not_Finite(value.Text()) || !Storable_Number(value.AsNum()))
        return Refuse_Value(session_id, name, field, "the amount is not a finite number");
      return Check_Column_Digits(session_id, name, field, fact_of(), value.AsNum());
    case T_Data_Type::IS_IMAGE:
      return 0;
    default:
      break;
  }
  const T_Column_Fact& fact = fact_of();
  // A text the value holds as its AsText is looked at where it stands; other types give a copy.
  const std::string* held = value.Held_AsText();
  std::string copy = held != nullptr ? std::string() : value.AsText();
  const std::string* text = held != nullptr ? held : &copy;
  bool valid = true;
  if (fact.number && type != T_Data_Type::IS_DATE && !Number_Column_Text(*text)) {
    // A server refuses the statement with its own words (or SQLite keeps the text, read as 0 by every
    // sum): the field is named before anything is written.
    return Refuse_Value(session_id, name, field, "the text is no number");
  }
  if (fact.number && type != T_Data_Type::IS_DATE)
    if (const T_Result refused = Check_Column_Digits(session_id, name, field, fact, Text2Num(*text)))
      return refused;
  if (type == T_Data_Type::IS_DATE || fact.date) {
    std::string_view date;
    if (!Stored_Date_Form(*text, date)) return Refuse_Value(session_id, name, field, "the date names no day");
    if (date != *text) {
      store(date);
      copy = std::string(date);
      text = &copy;
    }
    valid = Valid_Utf8(*text);
  } else if (fact.key && Has_Control_Char(*text)) {
    // "A<TAB>B" and "AB" are two keys: changing one into the other would merge two records.
    return Refuse_Value(session_id, name, field, "a key holds a control character");
  } else {
    // One reading tells both; only a text found invalid is searched for a NUL again, whose removal
    // may leave it valid.
    T_Text_Scan scan = Scan_Text(*text);
    if (!scan.valid) scan.nul = text->find('\0') != std::string::npos;
    valid = scan.valid;
    if (scan.nul && O_Main_Data().Use_Non_Printable_Char != '1') {
      copy = *text;
      std::erase(copy, '\0');
      store(copy);
      text = &copy;
      valid = Valid_Utf8(*text);
    }
  }
  if (!valid) return Refuse_Value(session_id, name, field, "the text is not valid UTF-8");
  // A text of no more bytes than the column's characters fits without counting them.
  if (fact.size > 0 && text->size() > static_cast<std::size_t>(fact.size) && Text_Length(*text) > fact.size)
    return Refuse_Value(session_id, name, field,
                        "the text is longer than the column's " + std::to_string(fact.size) + " characters");
  return 0;
}

// Check_Value_Of for the value written at `position` of the statement's columns.
template <class Store>
T_Result Check_Value(std::string_view session_id, std::string_view name, T_Written_Columns& columns, int position,
                     std::string_view field, const O_Value& value, Store&& store) {
  return Check_Value_Of(
      session_id, name, field, value,
      [&]() -> const T_Column_Fact& {
        if (!columns.read) Read_Written_Columns(session_id, name, columns);
        return Column_Fact(columns, position, field);
      },
      store);
}

// Check_Value for every field of the record that is written (named, no parameter), the stored form
// put in the field itself.
T_Result Check_Write_Values(std::string_view session_id, std::string_view name, O_Flds& record,
                            T_Written_Columns* shared = nullptr) {
  T_Written_Columns own;
  T_Written_Columns& columns = shared != nullptr ? *shared : own;
  for (int i = 0; i < record.count(); ++i) {
    O_Fld* field = record.Get(i);
    if (field == nullptr || field->fld_Name.empty() || field->Param_Ref) continue;
    if (const T_Result refused = Check_Value(session_id, name, columns, i, field->fld_Name, field->Value(),
                                             [field](std::string_view text) { field->AsText(text); }))
      return refused;
  }
  return 0;
}

// Runs a record statement whose values are bound; the rows it changed go to rows when given.
T_Result Run_Bound(std::string_view session_id, const T_Strings& lines, const O_Flds* record,
                   const O_Query_Params* params, T_Bound_Values bound, std::int64_t* rows = nullptr,
                   std::string_view sql_id = {}) {
  O_Query query;
  // The lines are the caller's for the whole call, and the values are this statement's alone.
  query.SQL_Lines = &lines;
  query.SQL_Id = sql_id;
  query.Take_Bound_Values = true;
  // The statement binds every value by its slot; only a field that refers to a parameter (":PIC" for
  // a picture's bytes) is looked for by name, so the record is copied into the query only then.
  bool named = false;
  for (int i = 0; record != nullptr && i < record->count() && !named; ++i)
    if (const O_Fld* field = record->Get(i)) named = field->Param_Ref;
  if (named) query.Query_Flds(record);
  if (params)
    for (int i = 0; i < params->count(); ++i) query.Params.Set(params->get(i).Name, params->get(i).Value);
  query.Bound_Values = std::move(bound);
  const T_Result code = query.Exec_Query(session_id);
  if (rows) *rows = query.Rows_Affected();
  return code;
}

T_Result Delete_Rows_Impl(std::string_view session_id, std::string_view name, const O_Flds* key,
                          std::string_view condition, bool all_rows) {
  if (Blank(name)) return Refuse_Write(session_id, DB_TABLE_MISSING);
  if (const int recorded = Recorded_Error(session_id)) return recorded;
  if (!all_rows && !Has_Key(key) && Blank(condition)) return Refuse_Write(session_id, NO_ROW_CONDITION);

  T_Bound_Values bound;
  const T_Strings lines = Delete_Rows_Lines(name, key, condition, &bound);
  return Run_Bound(session_id, lines, nullptr, nullptr, std::move(bound));
}

char Upper_Char_Byte(char ch) {
  return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}

// The company-row reader of the session connections: a missing table answers quietly.
T_Result Read_Comp_Row(std::string_view session_id, std::string_view logical_table, const O_Flds& keys,
                       O_Flds& row) {
  if (Table_Exist_By_Name(session_id, logical_table) != 0) return DB_TABLE_MISSING;
  return Read_Rec(session_id, logical_table, &keys, "", &row);
}

// The session connections read company rows through the record layer.
const bool kCompRowReaderInstalled = [] {
  Set_Comp_Row_Reader(Read_Comp_Row);
  return true;
}();

}  // namespace

// ---------------------------------------------------------------------------------------------
// Helpers the other record sources share (records_internal.h)

// A write refused here (not by the database) still decides the outermost end: it rolls back.
T_Result Refuse_Write(std::string_view session_id, T_Result code) {
  return Record_Session_Write_Result(session_id, code);
}

T_Strings Key_Lines(const O_Flds* key, T_Bound_Values* bound) {
  return Flds2Where_Lines("", key, false, bound);
}

// A condition text joined to other conditions keeps its own meaning: "a or b" must not swallow the
// key lines before it, so it always goes in parentheses.
std::string Grouped(std::string_view condition) {
  std::string text;
  text.reserve(condition.size() + 2);
  text.append("(").append(condition).append(")");
  return text;
}

bool Blank(std::string_view text) {
  return Trim_Text(text).empty();
}

void Append(T_Strings& lines, const T_Strings& more) {
  lines.insert(lines.end(), more.begin(), more.end());
}

T_Result Update_Rows_Impl(std::string_view session_id, std::string_view name, const O_Flds* key,
                          std::string_view condition, O_Flds& data, const O_Query_Params* params, int limit,
                          bool all_rows, bool must_match = false) {
  if (const int recorded = Recorded_Error(session_id)) return recorded;
  if (Blank(name)) return Refuse_Write(session_id, DB_TABLE_MISSING);
  if (!all_rows && !Has_Key(key) && Blank(condition)) return Refuse_Write(session_id, NO_ROW_CONDITION);
  if (const T_Result refused = Check_Write_Values(session_id, name, data)) return Refuse_Write(session_id, refused);

  T_Bound_Values bound;
  const T_Strings lines =
      Update_Rows_Lines(Driver_Of(session_id, name), name, key, condition, data, limit, &bound);
  std::int64_t rows = 0;
  const T_Result code = Run_Bound(session_id, lines, &data, params, std::move(bound), &rows);
  // A record that must exist and was not there: nothing was written, and saying so is the only
  // honest answer (the caller's transaction rolls back).
  if (code == 0 && must_match && rows == 0) {
    Log_Error(session_id, "Update of " + Upper_Text(name) + " matched no row");
    return Refuse_Write(session_id, UPDATE_MATCHED_NO_ROW);
  }
  return code;
}

// The audit columns of an update, where the data record lacks them.
void Add_Audit_Flds(std::string_view session_id, O_Flds& data) {
  data.Add_Text_Fld("LAST_DATE", Get_Today());
  data.Add_Text_Fld("LAST_USER", get_session_user_id(session_id));
  data.Add_Logic_Fld("SENT", '0');
}

// The key record of two ";"-separated texts; nullptr when no names are given.
std::unique_ptr<O_Flds> Key_From_Texts(std::string_view names, std::string_view values) {
  if (Blank(names)) return std::make_unique<O_Flds>();
  return Names_Values2Flds(names, values);
}

// Adds the current row of an open query to the record (fields it holds keep their values).
// Every read of every form passes here: each column's field is made straight into the record, with
// no record of the row in between. Into an empty record only a column repeated by the row itself (a
// join's "A.*, B.*") can meet a field already there, and the engine's column names hold no blanks:
// they are compared case-blind among the row's own, not trimmed and looked up in the record.
void Add_Current_Row(const O_Query& query, O_Flds* result) {
  if (result == nullptr) return;
  const bool fresh = result->count() == 0;
  const auto same = [](std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k)
      if (Upper_Char_Byte(a[k]) != Upper_Char_Byte(b[k])) return false;
    return true;
  };
  const platform::Result_Set* rows = query.DataSet();
  if (rows == nullptr || !query.Active() || rows->empty()) {
    // The cache table's row, or the empty fields of a query without a current row.
    std::unique_ptr<O_Flds> row = query.Flds();
    for (int i = 0; i < row->count(); ++i) {
      O_Fld* field = row->Get(i);
      if (field == nullptr || result->Fld_Is_Exist(field->Name()) != nullptr) continue;
      row->set_obj(i, nullptr);
      result->Add_Force(std::unique_ptr<O_Fld>(field));  // looked for just above
    }
    return;
  }
  if (!rows->bookmark_valid(rows->bookmark())) return;
  // Read once per row, not per column.
  const T_Logic coded_data = Main_Sys_Params().Coded_Data();
  const std::vector<platform::Column_Info>& columns = rows->columns();
  result->reserve(result->count() + static_cast<int>(columns.size()));
  // The names met so far by a few bits of each (length, first and last letter, case-blind): a name
  // whose bit is not set yet repeats none, and only the others are looked for among the earlier ones.
  std::uint64_t met = 0;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const std::string& name = columns[c].name;
    if (fresh) {
      const std::size_t sign =
          name.empty() ? 0
                       : name.size() * 31 + static_cast<unsigned char>(Upper_Char_Byte(name.front())) * 7u +
                             static_cast<unsigned char>(Upper_Char_Byte(name.back()));
      const std::uint64_t bit = std::uint64_t{1} << (sign & 63u);
      bool repeated = false;
      if ((met & bit) != 0)
        for (std::size_t k = 0; k < c && !repeated; ++k) repeated = same(columns[k].name, name);
      met |= bit;
      if (repeated) continue;
    } else if (result->Fld_Is_Exist(name) != nullptr) {
      continue;
    }
    if (std::unique_ptr<O_Fld> field = Field2Fld(columns[c], rows->value(c), coded_data, true))
      result->Add_Force(std::move(field));
  }
}

// ---------------------------------------------------------------------------------------------
// Core statements

namespace {

bool Has_Param_Ref(const O_Flds& record);
bool Same_Columns(const O_Flds& a, const O_Flds& b);

// The statement text of a one-row INSERT is the same for every record naming the same columns of the
// same table in the same order: every value goes in a bound slot. The texts made for each table and
// driver are kept (a few column lists each: the writers of one table name different columns), so
// that a voucher's header, its lines and its audit row, saved again and again, bind their values
// without their texts being made anew.
struct T_Insert_Text {
  std::vector<std::string> columns;  // the fields' names as given, in order
  T_Strings lines;
  std::string id;  // names the lines for the prepared-text cache, unique in the process
};
constexpr std::size_t kInsert_Texts_Per_Table = 8;

bool Names_Columns(const std::vector<std::string>& columns, const O_Flds& record) {
  std::size_t next = 0;
  for (int i = 0; i < record.count(); ++i) {
    const O_Fld* field = record.Get(i);
    if (field == nullptr || field->fld_Name.empty()) continue;
    if (next >= columns.size() || columns[next] != field->fld_Name) return false;
    ++next;
  }
  return next == columns.size();
}

// The INSERT texts kept for a table and driver. Per thread, as the session objects the writers use.
std::vector<T_Insert_Text>& Kept_Insert_Texts(std::string_view name, std::string_view driver) {
  thread_local std::unordered_map<std::string, std::vector<T_Insert_Text>> kept;
  std::string key;
  key.reserve(driver.size() + name.size() + 1);
  key.append(driver).append(1, '\n').append(name);
  return kept[key];
}

// The INSERT of the record into the table, its values appended to bound.
const T_Insert_Text& Insert_Text(std::string_view name, const std::string& driver, O_Flds& record,
                                 T_Bound_Values& bound) {
  // A record naming a parameter is no entry.
  thread_local T_Insert_Text single;
  static std::atomic<std::uint64_t> made{0};
  if (Has_Param_Ref(record)) {
    single.lines = {"Insert into &" + std::string(name)};
    Append(single.lines, Flds2Insert_Lines(driver, record, &bound));
    return single;
  }
  std::vector<T_Insert_Text>& texts = Kept_Insert_Texts(name, driver);
  for (const T_Insert_Text& text : texts)
    if (Names_Columns(text.columns, record)) {
      Bind_Insert_Values(driver, record, bound);
      return text;
    }
  if (texts.size() >= kInsert_Texts_Per_Table) texts.erase(texts.begin());
  T_Insert_Text& text = texts.emplace_back();
  text.lines = {"Insert into &" + std::string(name)};
  Append(text.lines, Flds2Insert_Lines(driver, record, &bound));
  for (int i = 0; i < record.count(); ++i)
    if (const O_Fld* field = record.Get(i); field != nullptr && !field->fld_Name.empty())
      text.columns.push_back(field->fld_Name);
  text.id = "insert " + std::to_string(++made);
  return text;
}

// What the one-row INSERTs of one call share: the table's driver and column roles.
struct T_Row_Inserts {
  std::string driver;
  T_Written_Columns written;
};

// Insert_Rec for one row of several written to one table in a call.
T_Result Insert_Row(std::string_view session_id, std::string_view name, O_Flds& record, T_Row_Inserts& shared) {
  if (const int recorded = Recorded_Error(session_id)) return recorded;
  if (const T_Result refused = Check_Write_Values(session_id, name, record, &shared.written))
    return Refuse_Write(session_id, refused);
  T_Bound_Values bound;
  const T_Insert_Text& text = Insert_Text(name, shared.driver, record, bound);
  return Run_Bound(session_id, text.lines, &record, nullptr, std::move(bound), nullptr, text.id);
}

}  // namespace

T_Result Insert_Rec(std::string_view session_id, std::string_view name, O_Flds& record,
                    const O_Query_Params* params) {
  if (const int recorded = Recorded_Error(session_id)) return recorded;
  if (Blank(name)) return Refuse_Write(session_id, DB_TABLE_MISSING);
  if (const T_Result refused = Check_Write_Values(session_id, name, record))
    return Refuse_Write(session_id, refused);
  T_Bound_Values bound;
  const T_Insert_Text& text = Insert_Text(name, Driver_Of(session_id, name), record, bound);
  return Run_Bound(session_id, text.lines, &record, params, std::move(bound), nullptr, text.id);
}

namespace {

// The record's serial: an empty one is filled, a missing one is put first.
void Fill_Serial(O_Fld& serial) {
  if (serial.AsText().empty()) serial.AsText(New_Unique_Id());
}

void Give_Serial(std::string_view session_id, O_Flds& record) {
  if (O_Fld* serial = record.Fld_Is_Exist("S_SERIAL")) {
    Fill_Serial(*serial);
  } else {
    record.Insert_text_Fld(0, "S_SERIAL", new_record_serial(session_id));
  }
}

// True when the two records name the same columns in the same order, so that their values can follow
// one column list.
bool Same_Columns(const O_Flds& a, const O_Flds& b) {
  if (a.count() != b.count()) return false;
  for (int i = 0; i < a.count(); ++i) {
    const O_Fld* x = a.Get(i);
    const O_Fld* y = b.Get(i);
    if ((x == nullptr) != (y == nullptr)) return false;
    if (x != nullptr && x->fld_Name != y->fld_Name) return false;
  }
  return true;
}

bool Has_Param_Ref(const O_Flds& record) {
  for (int i = 0; i < record.count(); ++i)
    if (const O_Fld* field = record.Get(i); field != nullptr && field->Param_Ref) return true;
  return false;
}

}  // namespace

T_Result Insert_Serial_Rec(std::string_view session_id, std::string_view name, O_Flds& record,
                           const O_Query_Params* params) {
  Give_Serial(session_id, record);
  return Insert_Rec(session_id, name, record, params);
}

T_Result Update_Rows(std::string_view session_id, std::string_view name, const O_Flds* key,
                     std::string_view condition, O_Flds& data, const O_Query_Params* params, int limit) {
  return Update_Rows_Impl(session_id, name, key, condition, data, params, limit, false);
}

T_Result Update_Rows_Audit(std::string_view session_id, std::string_view name, const O_Flds* key,
                           std::string_view condition, O_Flds& data, const O_Query_Params* params,
                           int limit) {
  Add_Audit_Flds(session_id, data);
  return Update_Rows(session_id, name, key, condition, data, params, limit);
}

T_Result Update_All_Rows(std::string_view session_id, std::string_view name, O_Flds& data) {
  return Update_Rows_Impl(session_id, name, nullptr, "", data, nullptr, 0, true);
}

T_Result Delete_Rows(std::string_view session_id, std::string_view name, const O_Flds* key,
                     std::string_view condition) {
  return Delete_Rows_Impl(session_id, name, key, condition, false);
}

T_Result Delete_All_Rows(std::string_view session_id, std::string_view name) {
  return Delete_Rows_Impl(session_id, name, nullptr, "", true);
}

T_Result Delete_Recs_By_Lines_Info(std::string_view session_id, const O_Table_Info* table,
                                   const T_Strings* lines) {
  if (table == nullptr) return Refuse_Write(session_id, DB_TABLE_MISSING);
  if (const int recorded = Recorded_Error(session_id)) return recorded;
  if (lines == nullptr || lines->empty()) return 0;
  T_Strings sql{" Delete From &" + table->Name(), " Where"};
  Append(sql, *lines);
  return Run_Sql(session_id, sql, nullptr, nullptr, nullptr, true, nullptr);
}

T_Result Update_Fld_Op(std::string_view session_id, T_Update_State operation, std::string_view name,
                       const O_Fld& field, std::string_view condition, const O_Flds* key) {
  if (Blank(name)) return Refuse_Write(session_id, DB_TABLE_MISSING);
  if (const int recorded = Recorded_Error(session_id)) return recorded;
  if (!Has_Key(key) && Blank(condition)) return Refuse_Write(session_id, NO_ROW_CONDITION);
  // The value as it is written: checked, and a date in its stored form. The arithmetic forms write the
  // field's number (a text operand counts as the number it reads as), so that number is checked.
  const bool arithmetic = operation == T_Update_State::usAdd || operation == T_Update_State::usSubtract ||
                          operation == T_Update_State::usMultiply || operation == T_Update_State::usDivid;
  O_Flds checked;
  const O_Fld& written =
      arithmetic ? *checked.Add_Num_Fld(field.Name(), field.AsNum()) : *checked.Add_Fld(field.Name(), field.Value());
  if (const T_Result refused = Check_Write_Values(session_id, name, checked))
    return Refuse_Write(session_id, refused);

  const std::string column = Quote_Field_Name(Driver_Of(session_id, name), Upper_Text(field.Name()));
  // The arithmetic forms take the field's number, never its text; every value is bound.
  T_Bound_Values bound;
  std::string assignment = column + " = ";
  switch (operation) {
    case T_Update_State::usAdd:
    case T_Update_State::usSubtract:
    case T_Update_State::usMultiply:
    case T_Update_State::usDivid: {
      const char* op = operation == T_Update_State::usAdd        ? " + "
                       : operation == T_Update_State::usSubtract ? " - "
                       : operation == T_Update_State::usMultiply ? " * "
                                                                 : " / ";
      assignment += Sql_Null_Value(column, "") + op + Bind_Slot(bound, platform::Value(field.AsNum()));
      break;
    }
    default:
      assignment += Bind_Slot(bound, Fld2Param(written));
  }
  const T_Strings key_lines = Key_Lines(key, &bound);
  T_Strings lines{"Update &" + std::string(name), "Set ", assignment};
  if (!key_lines.empty()) {
    lines.push_back("Where ");
    Append(lines, key_lines);
    if (!Blank(condition)) lines.push_back("and " + Grouped(condition));
  } else {
    lines.push_back("where " + Grouped(condition));
  }
  return Run_Bound(session_id, lines, nullptr, nullptr, std::move(bound));
}

namespace {

// The table's dictionary filter for a select of it; empty for a table not registered.
std::string Select_Filter(std::string_view session_id, std::string_view name) {
  if (O_Table_Info* table = Get_Table_Info(session_id, name)) return Table_Dict_Filter(session_id, table, "", false);
  return {};
}

// Select_Rows once its lines are made: the lines move into the query.
T_Result Open_Select(std::string_view session_id, O_Query& query, T_Strings lines, bool top_one,
                     const T_Bound_Values* bound) {
  query.Close();
  query.SQL = std::move(lines);
  // A top-one read asks the engine for one row, not for all of them.
  query.Row_Limit = top_one ? 1 : 0;
  const T_Result code = Run_Sql(session_id, {}, nullptr, nullptr, &query, false, nullptr, bound);
  if (code != 0) return code;
  if (!query.Active() || query.Empty_Query() == '1') return DATA_NOT_EXIST;
  query.First();
  return 0;
}

// The SELECT lines of the keyed reads (Read_Row_By_Flds), remembered by all they are made of but the
// key's values: the same record read again and again by key (every look-up of a code, every
// form's fetch) writes the same statement each time, and only the values differ. The key record
// gives the names and kinds of its fields; the values are bound afresh (Where_Value, as the lines
// built by Flds2Where_Lines bind them). Bounded: emptied when full.
class Keyed_Read_Lines {
 public:
  // The lines for this read, with the key's values appended to bound; nil when the read is not one
  // to remember (the session's engine not known yet).
  const T_Strings* Find_Or_Make(std::string_view session_id, std::string_view name, std::string_view columns,
                                std::string_view condition, const O_Flds* key, bool descending,
                                std::string_view order, T_Bound_Values& bound) {
    // Quoting follows the current session's engine (Flds2Where_Lines), the statement the read's own.
    const std::string quoting = get_current_session_driver();
    const std::string driver = get_session_driver(session_id);
    if (quoting.empty() || driver.empty()) return nullptr;
    const std::string filter = Select_Filter(session_id, name);
    f_shape.clear();
    for (std::string_view part : {std::string_view(quoting), std::string_view(driver), name, columns, condition,
                                  order, std::string_view(filter)}) {
      f_shape += part;
      f_shape += '\x1f';
    }
    f_shape += descending ? 'D' : 'A';
    f_shape += O_Main_Data().query_select_top_one ? '1' : '0';
    for (int i = 0; key != nullptr && i < key->count(); ++i) {
      const O_Fld* field = key->Get(i);
      if (field == nullptr || field->fld_Name.empty()) continue;
      f_shape += '\x1f';
      f_shape += field->fld_Name;
      f_shape += field->Data_Type() == T_Data_Type::IS_NUMBER ? 'N' : 'T';
    }
    const auto found = f_lines.find(f_shape);
    if (found != f_lines.end()) {
      for (int i = 0; key != nullptr && i < key->count(); ++i)
        if (const O_Fld* field = key->Get(i); field != nullptr && !field->fld_Name.empty())
          bound.push_back(Where_Value(*field));
      return &found->second;
    }
    T_Strings lines = Key_Lines(key, &bound);
    if (!Blank(condition)) {
      if (!lines.empty()) lines.push_back("and");
      lines.push_back(Grouped(condition));
    }
    if (f_lines.size() >= kKept_Shapes) f_lines.clear();
    return &f_lines
                .emplace(f_shape, Select_Rows_Lines(Key_Text(driver), name, filter, "", true, descending, order,
                                                    columns, lines))
                .first->second;
  }

 private:
  static constexpr std::size_t kKept_Shapes = 512;
  std::string f_shape;  // kept between reads: its room is made once
  std::unordered_map<std::string, T_Strings> f_lines;
};

Keyed_Read_Lines& Keyed_Reads() {
  static Keyed_Read_Lines lines;
  return lines;
}

}  // namespace

T_Result Select_Rows(std::string_view session_id, std::string_view name, std::string_view condition,
                     O_Query& query, bool top_one, bool descending, std::string_view order,
                     std::string_view columns, const T_Strings& condition_lines, const T_Bound_Values* bound) {
  if (Blank(name)) return DB_TABLE_MISSING;
  const std::string filter = Select_Filter(session_id, name);
  return Open_Select(session_id, query,
                     Select_Rows_Lines(Driver_Of(session_id, name), name, filter, condition, top_one, descending,
                                       order, columns, condition_lines),
                     top_one, bound);
}

T_Result Read_Row(std::string_view session_id, std::string_view name, std::string_view columns,
                  O_Flds* result, const T_Strings& condition_lines, bool descending, std::string_view order,
                  const T_Bound_Values* bound) {
  if (Blank(name)) return DB_TABLE_MISSING;
  O_Query query;
  const T_Result code =
      Select_Rows(session_id, name, "", query, true, descending, order, columns, condition_lines, bound);
  if (code == 0) Add_Current_Row(query, result);
  return code;
}

T_Result Read_Row_By_Flds(std::string_view session_id, std::string_view name, std::string_view columns,
                          O_Flds* result, std::string_view condition, const O_Flds* key, bool descending,
                          std::string_view order) {
  if (!Blank(name)) {
    O_Query query;
    if (const T_Strings* lines = Keyed_Reads().Find_Or_Make(session_id, name, columns, condition, key, descending,
                                                            order, query.Bound_Values)) {
      const T_Result code = Open_Select(session_id, query, *lines, true, nullptr);
      if (code == 0) Add_Current_Row(query, result);
      return code;
    }
  }
  T_Bound_Values bound;
  T_Strings lines = Key_Lines(key, &bound);
  if (!Blank(condition)) {
    if (!lines.empty()) lines.push_back("and");
    lines.push_back(Grouped(condition));
  }
  return Read_Row(session_id, name, columns, result, lines, descending, order, &bound);
}

long long Table_Rec_Count(std::string_view session_id, const O_Table_Info* table,
                          std::string_view condition) {
  long long count = 0;
  return Table_Rec_Count(session_id, table, condition, count) == 0 ? count : 0;
}

T_Result Table_Rec_Count(std::string_view session_id, const O_Table_Info* table, std::string_view condition,
                         long long& count) {
  count = 0;
  if (table == nullptr) return 0;
  if (const T_Result exists = Table_Exist_By_Name(session_id, table->Name()); exists != 0)
    return exists == DB_TABLE_MISSING ? 0 : exists;
  const std::string filter = Table_Dict_Filter(session_id, table, "", false);
  std::string where = Blank(condition) ? std::string() : Grouped(condition);
  if (!Blank(filter)) where = And_Condition(where, Grouped(filter));
  T_Strings lines{Adjust_From_Text(get_session_driver(session_id),
                                   " Select Count(*) as RECORDCOUNT From &" + table->Name() + " A")};
  if (!where.empty()) lines.push_back(" Where " + where);
  O_Flds result;
  if (const T_Result r = Open_Sql_Rec(session_id, lines, nullptr, &result); r != 0) return r;
  if (!result.Fld_Is_Exist("RECORDCOUNT")) return DATA_NOT_EXIST;
  count = result.get_int("RECORDCOUNT");
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Inserts

T_Result Add_Rec(std::string_view session_id, std::string_view module_id, std::string_view name,
                 O_Flds& record) {
  Add_Standard_Flds(session_id, module_id, record);
  return Insert_Serial_Rec(session_id, name, record);
}

T_Result Add_Module_Rec(std::string_view session_id, std::string_view module_id, std::string_view name,
                        O_Flds& record) {
  return Add_Rec(session_id, module_id, name, record);
}

T_Result Add_Rec_Info(std::string_view session_id, std::string_view module_id, const O_Table_Info* table,
                      O_Flds& record) {
  if (table == nullptr) return Refuse_Write(session_id, DB_TABLE_MISSING);
  return Add_Rec(session_id, module_id, table->Name(), record);
}

T_Result Add_Recs_Info(std::string_view session_id, std::string_view module_id, const O_Table_Info* table,
                       const std::vector<O_Flds*>& records) {
  if (table == nullptr) return Refuse_Write(session_id, DB_TABLE_MISSING);
  const std::string& name = table->Name();
  if (Blank(name)) return Refuse_Write(session_id, DB_TABLE_MISSING);
  // The standard columns are the same for every record of the call: made once, added to each
  // (a column a record has already keeps its value, as with Add_Standard_Flds).
  O_Flds standard;
  Add_Standard_Flds(session_id, module_id, standard);
  // A record naming the same columns in the same order as the first (the lines of a document) lacks
  // the same standard columns: it takes copies of those the first took, and has its serial where the
  // first has it, without a look-up per name.
  std::vector<std::string_view> head_names;  // the first record's names before its standard columns
  std::vector<const O_Fld*> head_took;
  int head_serial_at = -1;
  const auto same_as_head = [&](const O_Flds& record) {
    if (head_names.empty() || static_cast<std::size_t>(record.count()) != head_names.size()) return false;
    for (int i = 0; i < record.count(); ++i) {
      const O_Fld* field = record.Get(i);
      if (field == nullptr || field->fld_Name != head_names[static_cast<std::size_t>(i)]) return false;
    }
    return true;
  };
  for (O_Flds* record : records) {
    if (same_as_head(*record)) {
      record->reserve(record->count() + static_cast<int>(head_took.size()));
      for (const O_Fld* field : head_took) {
        auto copy = O_Fld::Create(field->fld_Name, field->Data_Type());
        copy->Value().Assign(&field->Value());
        record->Add_Force(std::move(copy));
      }
      if (head_serial_at >= 0) {
        Fill_Serial(*record->Get(head_serial_at));
        continue;
      }
    } else {
      const int before = record->count();
      bool named = record == records.front();
      for (int i = 0; named && i < before; ++i) named = record->Get(i) != nullptr;
      record->Add_Flds(standard);
      if (named) {
        for (int i = 0; i < before; ++i) head_names.push_back(record->Get(i)->fld_Name);
        for (int i = before; i < record->count(); ++i) head_took.push_back(record->Get(i));
        head_serial_at = record->Fld_index("S_SERIAL");
      }
    }
    Give_Serial(session_id, *record);
  }
  const std::string driver = Driver_Of(session_id, name);
  if (driver == "SQLITE") {
    // SQLite runs in the process, so a statement per row costs no trip; a statement of several rows
    // inside a longer unit of work would make SQLite keep a statement journal (each page it changes
    // copied first, in case a later row fails), which costs a bulk load more than all its statements.
    // So one prepared statement per row, in a unit of work of their own (joining the caller's): a
    // failed row takes back the rows before it.
    T_Session_Transaction work(session_id);
    if (!work.started()) return work.start_result();
    T_Row_Inserts shared;
    shared.driver = driver;
    for (O_Flds* record : records)
      if (const T_Result result = Insert_Row(session_id, name, *record, shared); result != 0) {
        work.Rollback(result);
        return result;
      }
    return static_cast<T_Result>(work.Commit());
  }
  // A statement's values stay well below every engine's limit on parameters.
  constexpr std::size_t kRowsPerStatement = 50;
  std::size_t first = 0;
  while (first < records.size()) {
    const O_Flds& head = *records[first];
    // The run of records with the head's columns; a record naming a parameter goes alone.
    std::size_t end = first + 1;
    if (!Has_Param_Ref(head))
      while (end < records.size() && end - first < kRowsPerStatement && Same_Columns(head, *records[end]) &&
             !Has_Param_Ref(*records[end]))
        ++end;
    if (end == first + 1) {
      if (const T_Result result = Insert_Rec(session_id, name, *records[first]); result != 0) return result;
      first = end;
      continue;
    }
    if (const int recorded = Recorded_Error(session_id)) return recorded;
    T_Written_Columns written;
    for (std::size_t i = first; i < end; ++i)
      if (const T_Result refused = Check_Write_Values(session_id, name, *records[i], &written))
        return Refuse_Write(session_id, refused);
    T_Strings lines{"Insert into &" + name};
    T_Bound_Values bound;
    for (std::size_t i = first; i < end; ++i) {
      if (i == first) {
        T_Strings one = Flds2Insert_Lines(driver, *records[i], &bound);
        lines.reserve(1 + one.size() * (end - first));
        lines.insert(lines.end(), std::make_move_iterator(one.begin()), std::make_move_iterator(one.end()));
        continue;
      }
      // The later records share the head's columns: only their values.
      T_Strings values = Flds2Insert_Values(driver, *records[i], &bound);
      lines.push_back(",");
      lines.insert(lines.end(), std::make_move_iterator(values.begin()), std::make_move_iterator(values.end()));
    }
    if (const T_Result result = Run_Bound(session_id, lines, nullptr, nullptr, std::move(bound)); result != 0)
      return result;
    first = end;
  }
  return 0;
}

namespace {

// True when a field's copy of the value holds its type and text unchanged: a number holding a whole
// number's own text, and every value whose AsText is the text it holds (a text or memo, a date, a
// logic value held as "0" or "1").
bool Copy_Holds_Same(const O_Value& value) {
  if (value.Data_Type() == T_Data_Type::IS_NUMBER) return Whole_Number_Text(value.Text());
  return value.Held_AsText() != nullptr;
}

// The record Add_Recs_Info is given for a row of values: a copy of each value under its name.
std::unique_ptr<O_Flds> Row_Record(const std::vector<std::string_view>& names, const std::vector<const O_Value*>& row) {
  auto record = std::make_unique<O_Flds>();
  record->reserve(static_cast<int>(names.size()));
  for (std::size_t i = 0; i < names.size(); ++i) {
    auto field = O_Fld::Create(names[i], row[i]->Data_Type());
    field->Value().Assign(row[i]);
    record->Add_Force(std::move(field));
  }
  return record;
}

// What the rows' names tell, worked out once for a table's writer that names the same columns save
// after save (a document's lines): where S_SERIAL is, which standard columns the rows lack, and the
// facts of every column written. Compared by the names themselves, never by where they are kept.
struct T_Value_Row_Layout {
  std::string table, driver;
  std::vector<std::string> own;           // the rows' names as given
  std::vector<std::string_view> offered;  // the standard columns' names offered (fixed texts)
  int serial_at = -1;
  std::vector<std::size_t> added;         // the offered columns the rows lack, by their place among them
  std::vector<std::string_view> names;    // the statement's columns: own's (views into own), then the added
  // The facts of names[i], while the declarations and the table's columns read are the same.
  bool facts_known = false;
  std::uint64_t roles_stamp = 0, sizes_stamp = 0;
  std::vector<T_Column_Fact> facts;
};

T_Value_Row_Layout& Value_Row_Layout(std::string_view table, std::string_view driver,
                                           const std::vector<std::string_view>& names,
                                           const std::vector<T_Standard_Value>& standard) {
  // Each layout stays where it was made (its names are views into its own texts).
  thread_local std::vector<std::unique_ptr<T_Value_Row_Layout>> kept;
  const auto same = [&](const T_Value_Row_Layout& layout) {
    if (layout.table != table || layout.driver != driver || layout.own.size() != names.size() ||
        layout.offered.size() != standard.size())
      return false;
    for (std::size_t i = 0; i < names.size(); ++i)
      if (layout.own[i] != names[i]) return false;
    for (std::size_t i = 0; i < standard.size(); ++i)
      if (layout.offered[i] != standard[i].name) return false;
    return true;
  };
  for (const std::unique_ptr<T_Value_Row_Layout>& layout : kept)
    if (same(*layout)) return *layout;
  constexpr std::size_t kLayouts = 16;
  if (kept.size() >= kLayouts) kept.erase(kept.begin());
  auto layout = std::make_unique<T_Value_Row_Layout>();
  layout->table = table;
  layout->driver = driver;
  layout->own.assign(names.begin(), names.end());
  for (const T_Standard_Value& value : standard) layout->offered.push_back(value.name);
  for (std::size_t i = 0; i < names.size() && layout->serial_at < 0; ++i)
    if (Same_Name_Key(names[i], "S_SERIAL")) layout->serial_at = static_cast<int>(i);
  // The standard columns the rows lack follow their own, as Add_Recs_Info adds them.
  for (std::size_t k = 0; k < standard.size(); ++k)
    if (std::none_of(names.begin(), names.end(),
                     [&](std::string_view taken) { return Same_Name_Key(taken, standard[k].name); }))
      layout->added.push_back(k);
  layout->names.assign(layout->own.begin(), layout->own.end());
  for (const std::size_t k : layout->added) layout->names.push_back(layout->offered[k]);
  kept.push_back(std::move(layout));
  return *kept.back();
}

// The facts of the layout's columns for this call's reading of the table.
const std::vector<T_Column_Fact>& Layout_Facts(T_Value_Row_Layout& layout, T_Written_Columns& written) {
  const T_Table_Facts& table = *written.facts;
  if (!layout.facts_known || layout.roles_stamp != table.roles_stamp || layout.sizes_stamp != table.sizes_stamp) {
    layout.facts.clear();
    for (std::size_t i = 0; i < layout.names.size(); ++i)
      layout.facts.push_back(Column_Fact(written, static_cast<int>(i), layout.names[i]));
    layout.roles_stamp = table.roles_stamp;
    layout.sizes_stamp = table.sizes_stamp;
    layout.facts_known = true;
  }
  return layout.facts;
}

// True when the number a text reads as is written out (Num2Text) as that very text: a plain decimal
// "[-]digits.digits" with no leading zero before other digits, no trailing zero after the point, at
// most 15 significant digits and written without an exponent (below 10^15, at least 10^-4). The
// number read is within far less than half a unit of the 15th digit of the text, and Num2Text writes
// 15 significant digits without trailing zeros, so it gives the text back. (Whole numbers are
// Whole_Number_Text's.)
bool Num2Text_Gives_Back(std::string_view text) {
  std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
  const std::size_t whole_from = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  const std::size_t whole = i - whole_from;
  if (whole == 0 || whole > 15 || (whole > 1 && text[whole_from] == '0')) return false;
  if (i >= text.size() || text[i] != '.') return false;
  const std::size_t fraction_from = ++i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  const std::size_t fraction = i - fraction_from;
  if (i != text.size() || fraction == 0 || text.back() == '0') return false;
  if (whole == 1 && text[whole_from] == '0') {
    std::size_t zeros = 0;
    while (text[fraction_from + zeros] == '0') ++zeros;
    return zeros <= 3 && fraction - zeros <= 15;
  }
  return whole + fraction <= 15;
}

// A value of a row checked and bound as the record road checks and binds the copy its field makes of
// the value (Copy_Holds_Same, Check_Value, Value2Param): the same refusals, the same parameter. The
// value's own text is lent to the statement where the copy would hold that text (the value is the
// caller's and lives through the run); a whole amount binds as the integer its text names.
T_Result Bind_Row_Value(std::string_view session_id, std::string_view name, std::string_view field,
                        const T_Column_Fact& fact, const O_Value& given, T_Bound_Values& bound) {
  const auto fact_of = [&fact]() -> const T_Column_Fact& { return fact; };
  const T_Data_Type type = given.Data_Type();
  if (type == T_Data_Type::IS_NUMBER) {
    const std::string& text = given.Text();
    // A whole number's own text (at most 15 digits) is a finite amount that reads exactly.
    if (Whole_Number_Text(text)) {
      long long whole = 0;
      std::from_chars(text.data(), text.data() + text.size(), whole);
      // Fifteen digits fit every column declared that wide or wider.
      if (fact.digits > 0 && fact.digits < 15)
        if (const T_Result refused = Check_Column_Digits(session_id, name, field, fact, static_cast<long double>(whole)))
          return refused;
      bound.emplace_back(whole);
      return 0;
    }
    // Any other finite amount: the copy holds the number written out again, and binds what it reads.
    // One kept as no finite number takes the general road (its copy keeps it, and it is refused).
    if (Num2Text_Gives_Back(text)) {
      if (const T_Result refused = Check_Column_Digits(session_id, name, field, fact, given.AsNum())) return refused;
      bound.push_back(Number2Param(given.AsNum()));
      return 0;
    }
    if (const long double number = given.AsNum(); !Held_Not_Finite(text) && std::isfinite(number)) {
      const std::string copy = Num2Text(number);
      const long double held = copy == text ? number : Text2Num(copy);
      if (Held_Not_Finite(copy) || !Storable_Number(held))
        return Refuse_Value(session_id, name, field, "the amount is not a finite number");
      if (const T_Result refused = Check_Column_Digits(session_id, name, field, fact, held)) return refused;
      bound.push_back(Number2Param(held));
      return 0;
    }
  } else if (Copy_Holds_Same(given)) {
    bool altered = false;
    if (const T_Result refused =
            Check_Value_Of(session_id, name, field, given, fact_of, [&altered](std::string_view) { altered = true; }))
      return refused;
    if (!altered) {
      bound.push_back(Value2Lent_Param(given));
      return 0;
    }
  }
  // The general road: the field's copy, checked and bound (it dies with this call: bound as a copy).
  std::optional<O_Value> copy;
  const auto make_copy = [&] {
    if (copy) return;
    copy.emplace(type == T_Data_Type::IS_UNKNOWN ? T_Data_Type::IS_TEXT : type);
    copy->Assign(&given);
  };
  if (!Copy_Holds_Same(given)) make_copy();
  if (const T_Result refused = Check_Value_Of(session_id, name, field, copy ? *copy : given, fact_of,
                                              [&](std::string_view stored) {
                                                make_copy();
                                                copy->AsText(stored);
                                              }))
    return refused;
  bound.push_back(Value2Param(copy ? *copy : given));
  return 0;
}

// The served road's values of the standard columns, kept between calls (each call sets their texts).
std::vector<std::unique_ptr<O_Value>>& Standard_Row_Values(const std::vector<T_Standard_Value>& standard) {
  thread_local std::vector<std::unique_ptr<O_Value>> values;
  if (values.size() < standard.size()) values.resize(standard.size());
  for (std::size_t k = 0; k < standard.size(); ++k) {
    std::unique_ptr<O_Value>& value = values[k];
    if (!value || value->Data_Type() != standard[k].type) value = std::make_unique<O_Value>(standard[k].type);
    if (value->Text() != standard[k].text) value->Text(standard[k].text);
  }
  return values;
}

}  // namespace

T_Result Add_Value_Rows_Info(std::string_view session_id, std::string_view module_id, const O_Table_Info* table,
                             const T_Value_Rows& rows) {
  if (table == nullptr) return Refuse_Write(session_id, DB_TABLE_MISSING);
  const std::string& name = table->Name();
  if (Blank(name)) return Refuse_Write(session_id, DB_TABLE_MISSING);
  if (rows.rows.empty()) return 0;
  const std::string driver = Driver_Of(session_id, name);
  thread_local std::vector<T_Standard_Value> standard;
  Standard_Values(session_id, module_id, standard);
  T_Value_Row_Layout& layout = Value_Row_Layout(name, driver, rows.names, standard);
  const int serial_at = layout.serial_at;
  bool served = driver == "SQLITE" && serial_at >= 0;
  for (std::size_t r = 0; served && r < rows.rows.size(); ++r) {
    const O_Value& serial = *rows.rows[r][static_cast<std::size_t>(serial_at)];
    const std::string* held = serial.Held_AsText();
    served = held != nullptr ? !held->empty() : !serial.AsText().empty();
  }
  if (!served) {
    // A server takes a run of rows in one statement, which the records road writes.
    std::vector<std::unique_ptr<O_Flds>> owned;
    std::vector<O_Flds*> records;
    owned.reserve(rows.rows.size());
    for (const std::vector<const O_Value*>& row : rows.rows) {
      owned.push_back(Row_Record(rows.names, row));
      records.push_back(owned.back().get());
    }
    return Add_Recs_Info(session_id, module_id, table, records);
  }
  const std::vector<std::unique_ptr<O_Value>>& standard_values = Standard_Row_Values(standard);
  const std::vector<std::string_view>& names = layout.names;
  const std::size_t own = rows.names.size();
  const auto value_at = [&](const std::vector<const O_Value*>& row, std::size_t i) -> const O_Value* {
    return i < own ? row[i] : standard_values[layout.added[i - own]].get();
  };
  // The statement text made for a record of these columns (the same the records road uses), made
  // from a record of the first row when none is kept yet.
  const T_Insert_Text* text = nullptr;
  for (const T_Insert_Text& kept : Kept_Insert_Texts(name, driver))
    if (std::equal(kept.columns.begin(), kept.columns.end(), names.begin(), names.end())) {
      text = &kept;
      break;
    }
  if (text == nullptr) {
    std::vector<const O_Value*> first;
    for (std::size_t i = 0; i < names.size(); ++i) first.push_back(value_at(rows.rows.front(), i));
    const std::unique_ptr<O_Flds> record = Row_Record(names, first);
    T_Bound_Values unused;
    text = &Insert_Text(name, driver, *record, unused);
  }
  // As Add_Recs_Info on SQLite: one prepared statement per row, in a unit of work of their own.
  T_Session_Transaction work(session_id);
  if (!work.started()) return work.start_result();
  T_Written_Columns written;
  Read_Written_Columns(session_id, name, written);
  const std::vector<T_Column_Fact>& facts = Layout_Facts(layout, written);
  for (const std::vector<const O_Value*>& row : rows.rows) {
    if (const int recorded = Recorded_Error(session_id)) {
      work.Rollback(static_cast<T_Result>(recorded));
      return static_cast<T_Result>(recorded);
    }
    T_Bound_Values bound;
    bound.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
      const O_Value& value = i < own ? *row[i] : *standard_values[layout.added[i - own]];
      if (const T_Result refused = Bind_Row_Value(session_id, name, names[i], facts[i], value, bound)) {
        const T_Result result = Refuse_Write(session_id, refused);
        work.Rollback(result);
        return result;
      }
    }
    if (const T_Result result = Run_Bound(session_id, text->lines, nullptr, nullptr, std::move(bound), nullptr, text->id);
        result != 0) {
      work.Rollback(result);
      return result;
    }
  }
  return static_cast<T_Result>(work.Commit());
}

T_Result Add_Rec_Params(std::string_view session_id, std::string_view module_id, std::string_view name,
                        const O_Query_Params* params, O_Flds& record) {
  Add_Standard_Flds(session_id, module_id, record);
  return Insert_Serial_Rec(session_id, name, record, params);
}

// ---------------------------------------------------------------------------------------------
// The last refusal, told to the caller that shows it

const std::string& Last_Value_Refusal() {
  return Last_Refusal();
}

void Note_Value_Refusal(std::string_view session_id, std::string_view name, std::string_view field,
                        std::string_view why) {
  Last_Refusal() = "Field " + Upper_Text(field) + " of " + Upper_Text(name) + ": " + std::string(why);
  Log_Error(session_id, "Write refused: " + Last_Refusal());
}

}  // namespace zyl
