/*
 * Turns the enumerations of the foundation layer into the short texts and flags they are stored
 * as, and back again. Many pairs of converters share one static table, scanned from the top by
 * Code_Of in one direction and Value_Of in the other, while the smaller code sets use plain
 * comparisons. Unrecognised input raises no error: each reader settles on a default member, so
 * that default is part of its meaning. Yes/no answers travel as T_Logic characters '0' and '1',
 * built by Boolean2Logic. The rest is record work: resetting records, arithmetic on debit/credit
 * balances whose net fields are derived from the amounts, and mapping keystrokes to form actions.
 */
#include "foundation/enums.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/text.h"

namespace zyl {

namespace {

// A code table row: the stored text and the member it stands for.
template <typename E>
struct Code {
  std::string_view text;
  E value;
};

// Scans from the top and returns a copy of the first matching row's text. A value without a row
// gives the fallback, which is empty unless the caller passes one.
template <typename E, std::size_t N>
std::string Code_Of(const Code<E> (&table)[N], E value, std::string_view fallback = {}) {
  for (const auto& row : table)
    if (row.value == value) return std::string(row.text);
  return std::string(fallback);
}

// The comparison is exact, case and length included, so callers that accept looser input trim,
// upper-case or cut the text first. The result is a value, so a view of a temporary string may be
// passed as text.
template <typename E, std::size_t N>
E Value_Of(const Code<E> (&table)[N], std::string_view text, E fallback) {
  for (const auto& row : table)
    if (row.text == text) return row.value;
  return fallback;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Records

void Init_Coordinate(t_coordinate& c) {
  c.init();
}
void Clear_Coordinate(t_coordinate& c) {
  c.init();
}

void Clear_DB_Data(T_DB_Data& data) {
  // The role says which database the record describes, so it is saved before the record is reset
  // to its defaults and put back afterwards.
  const T_DB_TYPE role = data.DB_Type;
  data = T_DB_Data{};
  data.DB_Type = role;
}

void T_Trans_Balance::init() {
  *this = T_Trans_Balance{};
}

// Derives both net fields from the amounts: Debit 100 and Credit 30 give Balance 70, and a net
// credit is negative. It must run after any change to the four amounts, or the net fields go
// stale.
void T_Trans_Balance::adjust() {
  Balance = Debit - Credit;
  Curr_Balance = Curr_Debit - Curr_Credit;
}

// Moves negative amounts to the opposite side so that no side stays below zero. Debit -50 and
// Credit 20 become Debit 0 and Credit 70. The net is -70 before and after, which is why the
// balance fields need no recalculation here.
void T_Trans_Balance::adjust_sign() {
  auto pos = [](long double v) { return v > 0 ? v : 0.0L; };
  auto neg = [](long double v) { return v < 0 ? -v : 0.0L; };
  // Copies are needed because Debit is overwritten before Credit is worked out from the old Debit;
  // the currency pair has the same dependency.
  const long double d = Debit, c = Credit, cd = Curr_Debit, cc = Curr_Credit;
  Debit = pos(d) + neg(c);
  Credit = neg(d) + pos(c);
  Curr_Debit = pos(cd) + neg(cc);
  Curr_Credit = neg(cd) + pos(cc);
}

void Clear_Trans_Balance(T_Trans_Balance& b) {
  b.init();
}
void Calc_Trans_Balance(T_Trans_Balance& b) {
  b.adjust();
}

// Adds the four amounts and derives the net fields afresh; the Balance and Curr_Balance held in o
// are not read.
void Add_Trans_Balance(T_Trans_Balance& b, const T_Trans_Balance& o) {
  b.Debit += o.Debit;
  b.Credit += o.Credit;
  b.Curr_Debit += o.Curr_Debit;
  b.Curr_Credit += o.Curr_Credit;
  b.adjust();
}

void Subtract_Trans_Balance(T_Trans_Balance& b, const T_Trans_Balance& o) {
  b.Debit -= o.Debit;
  b.Credit -= o.Credit;
  b.Curr_Debit -= o.Curr_Debit;
  b.Curr_Credit -= o.Curr_Credit;
  b.adjust();
}

// Multiplies amount by amount, and the net is the difference of the products, not the product of
// the nets. Debit 10 and Credit 4 times Debit 2 and Credit 3 give 20 and 12, so Balance is 8.
void Multiply_Trans_Balance(T_Trans_Balance& b, const T_Trans_Balance& o) {
  b.Debit *= o.Debit;
  b.Credit *= o.Credit;
  b.Curr_Debit *= o.Curr_Debit;
  b.Curr_Credit *= o.Curr_Credit;
  b.adjust();
}

void Divide_Trans_Balance(T_Trans_Balance& b, const T_Trans_Balance& o) {
  // A zero divisor yields 0 instead of an infinity or NaN, which would otherwise spread into every
  // later sum.
  auto div = [](long double x, long double y) { return y == 0 ? 0.0L : x / y; };
  b.Debit = div(b.Debit, o.Debit);
  b.Credit = div(b.Credit, o.Credit);
  b.Curr_Debit = div(b.Curr_Debit, o.Curr_Debit);
  b.Curr_Credit = div(b.Curr_Credit, o.Curr_Credit);
  b.Balance = div(b.Balance, o.Balance);
  b.Curr_Balance = div(b.Curr_Balance, o.Curr_Balance);
  b.adjust();
}

void Clear_Year_Balance(T_Year_Trans_Balance& year) {
  for (auto& month : year) month.init();
}

// ---------------------------------------------------------------------------------------------
// Logic converters

T_Logic Boolean2Logic(bool value) {
  return value ? '1' : '0';
}
T_Logic Bool2Logic(bool value) {
  return Boolean2Logic(value);
}
std::string Boolean2Text(bool value) {
  return value ? "1" : "0";
}
// Only '1' is true; a blank or any other character counts as false. Logic2Num draws the line
// elsewhere, so the two differ for characters other than '0' and '1'.
bool Logic2Boolean(T_Logic value) {
  return value == '1';
}
std::string Logic2Text(T_Logic value) {
  return std::string(1, value);
}
// Any non-zero number is true, negatives and fractions included: 0.5 and -1 both give '1'.
T_Logic Num2Logic(long double n) {
  return n != 0 ? '1' : '0';
}
T_Logic Number2Logic(long double n) {
  return Num2Logic(n);
}
// Everything except '0' counts as 1, so a blank gives 1 here although Logic2Boolean calls it
// false.
int Logic2Num(T_Logic value) {
  return value == '0' ? 0 : 1;
}
int Logic2Number(T_Logic value) {
  return Logic2Num(value);
}
T_Logic_Type Logic2Logic_Type(T_Logic value) {
  return value == '0' ? T_Logic_Type::ltOff : T_Logic_Type::ltOn;
}
// Tests for '1' only, so a character that is neither '0' nor '1' is treated as false and negated
// to '1'.
T_Logic Not_Logic(T_Logic value) {
  return value == '1' ? '0' : '1';
}

// The trimmed text is compared, so a stored " 1" reads as true like "1" does.
bool Text2Boolean(std::string_view text) {
  const std::string t = Trim_Text(text);
  // This is a character-by-character text comparison, not a numeric one. "1" and "Y" sort after
  // "0" and are true; "00" is longer than "0" and also true; "-1" is false because '-' sorts
  // before '0'.
  return !t.empty() && t > "0";
}
T_Logic Text2Logic(std::string_view text) {
  return Boolean2Logic(Text2Boolean(text));
}

// ---------------------------------------------------------------------------------------------
// Language and calendar

int Language2Int(T_Language lang) {
  return static_cast<int>(lang);
}

T_Language Int2Language(int n) {
  // The range is checked before the cast so that a stray number cannot become a value without a
  // name. This relies on LANG_NONE being the highest member.
  if (n < 0 || n > static_cast<int>(T_Language::LANG_NONE)) return T_Language::LANG_NONE;
  return static_cast<T_Language>(n);
}

std::string Language2Text(T_Language lang) {
  return std::to_string(Language2Int(lang));
}

T_Language Text2Language(std::string_view text) {
  const std::string t = Trim_Text(text);
  // Exactly one digit is accepted, so "01", "12" and blank text all give LANG_NONE, and no number
  // parsing that could fail is needed.
  if (t.size() != 1 || t[0] < '0' || t[0] > '9') return T_Language::LANG_NONE;
  return Int2Language(t[0] - '0');
}

std::string Lang_Mode2Text(T_Language_Mode mode) {
  return std::to_string(static_cast<int>(mode));
}

// Only 0 selects the Hijri calendar; every other number, negatives included, means Gregorian.
T_Date_Type Int2Date_Type(int n) {
  return n == 0 ? T_Date_Type::HEJRY : T_Date_Type::GREGORIAN;
}

// Dates are already kept as text, so this and Str2Date return an unchanged copy without checking
// or normalising it.
std::string Date2Str(std::string_view date) {
  return std::string(date);
}
std::string Str2Date(std::string_view date) {
  return std::string(date);
}

// ---------------------------------------------------------------------------------------------
// Field value types

namespace {
// Each code must stay a single letter, because Text2Data_Type looks up only the first character of
// its input.
const Code<T_Data_Type> kDataTypes[] = {
    {"C", T_Data_Type::IS_TEXT},  {"N", T_Data_Type::IS_NUMBER},  {"M", T_Data_Type::IS_MEMO},
    {"D", T_Data_Type::IS_DATE},  {"T", T_Data_Type::IS_TIME},    {"I", T_Data_Type::IS_IMAGE},
    {"L", T_Data_Type::IS_LOGIC}, {"U", T_Data_Type::IS_UNKNOWN}, {"F", T_Data_Type::IS_FLDS},
    {"B", T_Data_Type::IS_TABLE}, {"O", T_Data_Type::IS_OBJECT},
};
}  // namespace

T_Data_Type Text2Data_Type(std::string_view text) {
  const std::string t = Trim_Upper(text);
  if (t.empty()) return T_Data_Type::IS_UNKNOWN;
  // Only the first letter counts, so "date" gives "D" and IS_DATE, but the word "TEXT" gives "T",
  // which is the code of IS_TIME. The view points into t, which outlives the call.
  return Value_Of(kDataTypes, std::string_view(t).substr(0, 1), T_Data_Type::IS_UNKNOWN);
}

std::string Data_Type2Text(T_Data_Type type) {
  return Code_Of(kDataTypes, type, "U");
}

// ---------------------------------------------------------------------------------------------
// Database roles and engines

int DB_Type2Int(T_DB_TYPE type) {
  // The local, configuration and "no database" roles share the number 0, so the number alone
  // cannot tell them apart.
  switch (type) {
    case T_DB_TYPE::LOC_DB_TYPE:
    case T_DB_TYPE::CONFIG_DB_TYPE:
    case T_DB_TYPE::NO_DB_TYPE:
      return 0;
    case T_DB_TYPE::DATA_DB_TYPE:
      return 1;
    case T_DB_TYPE::SDATA_DB_TYPE:
      return 2;
    case T_DB_TYPE::SYS_DB_TYPE:
      return 3;
    case T_DB_TYPE::HISTORY_DB_TYPE:
      return 4;
    case T_DB_TYPE::SEND_DB_TYPE:
      return 5;
    case T_DB_TYPE::RECEIVE_DB_TYPE:
      return 6;
    case T_DB_TYPE::EXTRA1_DB_TYPE:
      return 7;
    case T_DB_TYPE::EXTRA2_DB_TYPE:
      return 8;
  }
  // Reached only by a value that none of the cases names; it falls in with the roles numbered 0.
  return 0;
}

std::string DB_Type2Text(T_DB_TYPE type) {
  return std::to_string(DB_Type2Int(type));
}

// Reads the digits that DB_Type2Text writes. "0" comes back as CONFIG_DB_TYPE, so LOC_DB_TYPE and
// NO_DB_TYPE do not survive a round trip. Unknown or empty text means the data database.
T_DB_TYPE Text2DB_Type(std::string_view text) {
  static const Code<T_DB_TYPE> codes[] = {
      {"0", T_DB_TYPE::CONFIG_DB_TYPE},  {"1", T_DB_TYPE::DATA_DB_TYPE},    {"2", T_DB_TYPE::SDATA_DB_TYPE},
      {"3", T_DB_TYPE::SYS_DB_TYPE},     {"4", T_DB_TYPE::HISTORY_DB_TYPE}, {"5", T_DB_TYPE::SEND_DB_TYPE},
      {"6", T_DB_TYPE::RECEIVE_DB_TYPE}, {"7", T_DB_TYPE::EXTRA1_DB_TYPE},  {"8", T_DB_TYPE::EXTRA2_DB_TYPE},
  };
  return Value_Of(codes, text, T_DB_TYPE::DATA_DB_TYPE);
}

T_DBE Text2DBE(std::string_view text) {
  static const Code<T_DBE> codes[] = {
      {"FDAC", T_DBE::dbeFDAC},
      {"ADO", T_DBE::dbeADO},
      {"EXPRESS", T_DBE::dbeExpress},
      {"SQLITE", T_DBE::dbeSqlite},
  };
  // Upper-casing makes the engine name case-insensitive; a name missing from the table, an empty
  // one included, selects dbeBDE.
  return Value_Of(codes, Upper_Text(text), T_DBE::dbeBDE);
}

// ---------------------------------------------------------------------------------------------
// Control modes and types

namespace {
// Some codes begin with the same letter, such as "D", "DS" and "DA", so they have to be matched
// whole, not by first letter.
const Code<T_Control_Mode> kCtrlModes[] = {
    {"U", T_Control_Mode::CONTROL_IS_UNKNOWN},
    {"E", T_Control_Mode::CONTROL_IS_EDITED},
    {"P", T_Control_Mode::CONTROL_IS_PASSWORD},
    {"D", T_Control_Mode::CONTROL_IS_DISPLAYED},
    {"DS", T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP},
    {"H", T_Control_Mode::CONTROL_IS_HIDDEN},
    {"EA", T_Control_Mode::CONTROL_IS_ALWAYS_EDITED},
    {"DA", T_Control_Mode::CONTROL_IS_ALWAYS_DISPLAYED},
    {"HA", T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN},
};

struct Ctrl_Type_Code {
  std::string_view name;
  // An empty letter marks a type that has no one-letter code in the table; both letter lookups
  // skip such rows.
  std::string_view letter;
  T_Control_Type type;
};
// The name and the letter are separate keys, and the letter is not always the initial: "CHECK"
// uses "K" because "C" belongs to "COMBO", and "IMAGE" uses "P", which leaves "A" for "PANEL". A
// new letter must be unique, since the first match wins.
const Ctrl_Type_Code kCtrlTypes[] = {
    {"ID", "", T_Control_Type::IS_EDIT},         {"TEXT", "T", T_Control_Type::IS_TEXT_EDIT},
    {"DATE", "D", T_Control_Type::IS_DATE_EDIT}, {"NUM", "N", T_Control_Type::IS_NUM_EDIT},
    {"MEMO", "M", T_Control_Type::IS_MEMO_CTRL}, {"BTN", "B", T_Control_Type::IS_BUTTON},
    {"CHECK", "K", T_Control_Type::IS_CHECK},    {"RADIO", "R", T_Control_Type::IS_RADIO},
    {"COMBO", "C", T_Control_Type::IS_COMBO},    {"LIST", "L", T_Control_Type::IS_LIST},
    {"GRID", "G", T_Control_Type::IS_GRID},      {"IMAGE", "P", T_Control_Type::IS_PICTURE},
    {"PANEL", "A", T_Control_Type::IS_PANEL},
};
}  // namespace

// The match is exact and case-sensitive. Text that is not recognised becomes CONTROL_IS_UNKNOWN,
// which Is_Edit_Mode_Logic counts as editable.
T_Control_Mode Text2Ctrl_Mode(std::string_view text) {
  return Value_Of(kCtrlModes, text, T_Control_Mode::CONTROL_IS_UNKNOWN);
}
std::string Ctrl_Mode2Text(T_Control_Mode mode) {
  return Code_Of(kCtrlModes, mode, "U");
}

T_Logic Is_Edit_Mode_Logic(T_Control_Mode mode) {
  using M = T_Control_Mode;
  // An unknown mode counts as editable, so a control without a recognised mode code accepts input.
  // A password control does not count as editable here.
  return Boolean2Logic(mode == M::CONTROL_IS_UNKNOWN || mode == M::CONTROL_IS_EDITED ||
                       mode == M::CONTROL_IS_ALWAYS_EDITED);
}
T_Logic Is_Not_Edit_Mode_Logic(T_Control_Mode mode) {
  return Not_Logic(Is_Edit_Mode_Logic(mode));
}
// Wider than editable: the two displayed modes are enabled as well, while the password, non-stop
// and hidden modes are not.
T_Logic Is_Enabled_Mode_Logic(T_Control_Mode mode) {
  using M = T_Control_Mode;
  return Boolean2Logic(Is_Edit_Mode_Logic(mode) == '1' || mode == M::CONTROL_IS_DISPLAYED ||
                       mode == M::CONTROL_IS_ALWAYS_DISPLAYED);
}
T_Logic Is_Non_Stop_Mode_Logic(T_Control_Mode mode) {
  return Boolean2Logic(mode == T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
}
T_Logic Is_Hidden_Mode_Logic(T_Control_Mode mode) {
  return Boolean2Logic(mode == T_Control_Mode::CONTROL_IS_HIDDEN ||
                       mode == T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN);
}
// Defined as the negation of hidden, so a new hiding mode has to be added only to
// Is_Hidden_Mode_Logic.
T_Logic Is_Visible_Mode_Logic(T_Control_Mode mode) {
  return Not_Logic(Is_Hidden_Mode_Logic(mode));
}

// Looks up the full name exactly as written; an unknown name gives a plain edit control.
T_Control_Type Text2Ctrl_Type(std::string_view name) {
  for (const auto& row : kCtrlTypes)
    if (row.name == name) return row.type;
  return T_Control_Type::IS_EDIT;
}

// Only the first character is used, so this must be given letter codes, not names: "CHECK" would
// be read as "C" and give IS_COMBO. "E" has no row and reaches IS_EDIT through the final return.
T_Control_Type Code2Ctrl_Type(std::string_view text) {
  if (text.empty()) return T_Control_Type::IS_EDIT;
  const std::string_view letter = text.substr(0, 1);
  for (const auto& row : kCtrlTypes)
    if (!row.letter.empty() && row.letter == letter) return row.type;
  return T_Control_Type::IS_EDIT;
}

// "E" stands for IS_EDIT and for any type without a letter. Code2Ctrl_Type turns it back into
// IS_EDIT, so plain edits survive a round trip.
std::string Ctrl_Type2Code(T_Control_Type type) {
  for (const auto& row : kCtrlTypes)
    if (row.type == type && !row.letter.empty()) return std::string(row.letter);
  return "E";
}

T_ctrl_search_type Text2Ctrl_Search_Type(std::string_view text) {
  if (text == "SEARCH") return T_ctrl_search_type::cstSearch;
  if (text == "SINGLE") return T_ctrl_search_type::cstSingle;
  return T_ctrl_search_type::cstNone;
}

T_Hor_Alignment Text2Hor_Alignment(std::string_view text) {
  if (text == "L") return T_Hor_Alignment::haLeft;
  if (text == "C") return T_Hor_Alignment::haCenter;
  // Right alignment is the default for empty and unknown text, and Hor_Alignment2Text falls back
  // to "R" to match.
  return T_Hor_Alignment::haRight;
}

std::string Hor_Alignment2Text(T_Hor_Alignment align) {
  switch (align) {
    case T_Hor_Alignment::haLeft:
      return "L";
    case T_Hor_Alignment::haCenter:
      return "C";
    case T_Hor_Alignment::haRight:
      break;
  }
  return "R";
}

// ---------------------------------------------------------------------------------------------
// Colours and font styles

T_Color Text2Color(std::string_view name) {
  // The numbers hold blue in the high byte and red in the low byte, so RED is 0x0000FF and BLUE is
  // 0xFF0000. A colour copied from the usual RRGGBB notation needs its first and last bytes
  // swapped.
  static const Code<T_Color> colors[] = {
      {"RED", 0x0000FF},   {"BLUE", 0xFF0000},    {"BLACK", 0x000000}, {"WHITE", 0xFFFFFF},
      {"GREEN", 0x008000}, {"MAROON", 0x000080},  {"GRAY", 0x808080},  {"SILVER", 0xC0C0C0},
      {"NAVY", 0x800000},  {"FUCHSIA", 0xFF00FF}, {"OLIVE", 0x008080}, {"PURPLE", 0x800080},
      {"TEAL", 0x808000},  {"LIME", 0x00FF00},    {"AQUA", 0xFFFF00},  {"YELLOW", 0x00FFFF},
      {"CREAM", 0xF0FBFF}, {"MEDGRAY", 0xA4A0A0},
  };
  // Names must be in capitals to match. CL_NONE marks "no colour", which Color_Or_Default then
  // replaces with the caller's default.
  return Value_Of(colors, name, CL_NONE);
}

T_Color Color_Or_Default(T_Color color, T_Color default_color) {
  return color == CL_NONE ? default_color : color;
}

// Black (0) and white (0xFFFFFF) count as not set, just like CL_NONE, so only a colour that
// differs from these three gives '1'.
T_Logic Color_Is_Set(T_Color color) {
  return Boolean2Logic(color != 0 && color != 0xFFFFFF && color != CL_NONE);
}

T_Font_Styles Text2Font_Styles(std::string_view text) {
  T_Font_Styles styles;
  for (char c : Trim_Upper(text)) {
    switch (c) {
      case 'B':
        styles.include(T_Font_Style::fsBold);
        break;
      case 'I':
        styles.include(T_Font_Style::fsItalic);
        break;
      case 'U':
        styles.include(T_Font_Style::fsUnderline);
        break;
      case 'S':
        styles.include(T_Font_Style::fsStrikeOut);
        break;
      default:
        break;
    }
  }
  return styles;
}

// ---------------------------------------------------------------------------------------------
// Access and user kinds

namespace {
const Code<T_Access_Type> kAccessTypes[] = {
    {"NOACCESS", T_Access_Type::NO_ACCESS},        {"READWRITE", T_Access_Type::READ_WRITE_ACCESS},
    {"QUERYREPORT", T_Access_Type::REPORT_ACCESS}, {"PROCESS", T_Access_Type::PROCESS_ACCESS},
    {"SECURITY", T_Access_Type::SECURITY_ACCESS},  {"ALLACCESS", T_Access_Type::ALL_ACCESS},
};

struct User_Type_Row {
  std::string_view letter;
  T_User_Type type;
  std::string_view latin;
  std::string_view arabic;
};
// The three super-user kinds share one Arabic name, so a displayed name cannot be turned back into
// a type; only the letter identifies it.
const User_Type_Row kUserTypes[] = {
    {"N", T_User_Type::utNORMAL_USER, "NORMAL USER", "مستخدم عادي"},
    {"I", T_User_Type::utDATA_ENTRY_USER, "DATA ENTRY", "مدخل بيانات"},
    {"O", T_User_Type::utQUERY_REPORT_USER, "QUERY REPORT", "تقارير وإستفسارات"},
    {"C", T_User_Type::utMODULE_COMPANY_SUPER_USER, "M. Comp. SUPER USER", "مستخدم رئيسي"},
    {"M", T_User_Type::utMODULE_SUPER_USER, "M. SUPER USER", "مستخدم رئيسي"},
    {"S", T_User_Type::utCOMPANY_SUPER_USER, "Comp. SUPER USER", "مستخدم رئيسي"},
    {"A", T_User_Type::utADMIN_USER, "ADMINSTRATOR", "مشرف"},
};
}  // namespace

// Case and surrounding blanks are ignored. Text that matches no row, empty text included, gives
// PROCESS_ACCESS, not NO_ACCESS.
T_Access_Type Text2Access_Type(std::string_view text) {
  return Value_Of(kAccessTypes, Trim_Upper(text), T_Access_Type::PROCESS_ACCESS);
}
std::string Access_Type2Text(T_Access_Type type) {
  return Code_Of(kAccessTypes, type);
}

T_User_Type Text2User_Type(std::string_view text) {
  const std::string t = Trim_Upper(text);
  for (const auto& row : kUserTypes)
    if (row.letter == t) return row.type;
  return T_User_Type::utNORMAL_USER;
}

std::string User_Type2Text(T_User_Type type) {
  for (const auto& row : kUserTypes)
    if (row.type == type) return std::string(row.letter);
  return {};
}

// The Latin name is used for LATIN only; every other language value, LANG_NONE included, gets the
// Arabic one.
std::string User_Type_Name(T_User_Type type, T_Language lang) {
  for (const auto& row : kUserTypes)
    if (row.type == type) return std::string(lang == T_Language::LATIN ? row.latin : row.arabic);
  return {};
}

bool Is_Admin_User_Type(T_User_Type type) {
  return type == T_User_Type::utADMIN_USER;
}
// Relies on the declaration order of T_User_Type: every kind from utMODULE_COMPANY_SUPER_USER up
// to utADMIN_USER counts, the administrator included. A new kind declared between these two
// becomes a super user without any change here.
bool Is_Super_User_Type(T_User_Type type) {
  return static_cast<int>(type) >= static_cast<int>(T_User_Type::utMODULE_COMPANY_SUPER_USER) &&
         static_cast<int>(type) <= static_cast<int>(T_User_Type::utADMIN_USER);
}

// ---------------------------------------------------------------------------------------------
// Permissions

namespace {
// In the order the letters are written.
const Code<T_Perm_Type> kPermLetters[] = {
    {"I", T_Perm_Type::ptADD_PERM},
    {"U", T_Perm_Type::ptUPD_PERM},
    {"D", T_Perm_Type::ptDEL_PERM},
    {"V", T_Perm_Type::ptDISP_PERM},
    {"P", T_Perm_Type::ptPRN_PERM},
    {"A", T_Perm_Type::ptACCESS_PERM},
    {"C", T_Perm_Type::ptCustomize_Report_Perm},
};
}  // namespace

// Letters come out in table order whatever order they were read in: "PDI" passed through
// Text2Perm_Set and back becomes "IDP". Members without a letter are dropped.
std::string Perm_Set2Text(t_perm_type_set perms) {
  std::string text;
  for (const auto& row : kPermLetters)
    if (perms.contains(row.value)) text += row.text;
  return text;
}

// Searches the text for each known letter, so order, case, repeats and separators do not matter
// and unknown characters are ignored.
t_perm_type_set Text2Perm_Set(std::string_view text) {
  t_perm_type_set perms;
  const std::string upper = Upper_Text(text);
  for (const auto& row : kPermLetters)
    if (upper.find(row.text) != std::string::npos) perms.include(row.value);
  return perms;
}

T_Logic Perm_In_Text(T_Perm_Type perm, std::string_view text) {
  const std::string letter = Code_Of(kPermLetters, perm);
  // A permission without a letter must stop here: searching for an empty string succeeds at
  // position 0 and would report the permission as granted in any text.
  if (letter.empty()) return '0';
  return Boolean2Logic(Upper_Text(text).find(letter) != std::string::npos);
}

t_perm_type_set Perm_Set_Or(t_perm_type_set a, t_perm_type_set b) {
  return a | b;
}

// ptVOID_PERM is taken out first, so a set holding nothing else counts as having no permission.
T_Logic Perm_Set_Has_One(t_perm_type_set perms) {
  return Boolean2Logic(!(perms - t_perm_type_set{T_Perm_Type::ptVOID_PERM}).empty());
}

t_perm_type_set No_Perm_Set() {
  return {};
}

// Built from the letter table, so "full" means every permission that can be written as text;
// ptVOID_PERM has no row and stays out. A new row joins the full set automatically.
t_perm_type_set Full_Perm_Set() {
  t_perm_type_set perms;
  for (const auto& row : kPermLetters) perms.include(row.value);
  return perms;
}

// ---------------------------------------------------------------------------------------------
// Approval codes

t_approve_status Text2Approve_Status(std::string_view text) {
  const std::string t = Trim_Upper(text);
  // Both "N" and "0" mean not approved, but Approve_Status2Text writes "N", so a "0" changes form
  // once it is saved again. Blank text is different: it gives asnone.
  if (t == "N" || t == "0") return t_approve_status::asnotapproved;
  if (t == "A") return t_approve_status::asapproved;
  if (t == "R") return t_approve_status::asrejected;
  return t_approve_status::asnone;
}

std::string Approve_Status2Text(t_approve_status status) {
  switch (status) {
    case t_approve_status::asnotapproved:
      return "N";
    case t_approve_status::asapproved:
      return "A";
    case t_approve_status::asrejected:
      return "R";
    case t_approve_status::asnone:
      break;
  }
  // asnone is written as empty text, which Text2Approve_Status reads back as asnone.
  return {};
}

t_user_approve_type Text2User_Approve_Type(std::string_view text) {
  const std::string t = Upper_Text(text);
  if (t == "L") return t_user_approve_type::uatApprove;
  if (t == "T") return t_user_approve_type::uatTrans;
  return t_user_approve_type::uatNone;
}

std::string User_Approve_Type2Text(t_user_approve_type type) {
  switch (type) {
    case t_user_approve_type::uatApprove:
      return "L";
    case t_user_approve_type::uatTrans:
      return "T";
    case t_user_approve_type::uatNone:
      break;
  }
  return {};
}

// The transaction codes have two letters here and are matched whole: "TN" is on and "TF" is off. A
// lone "T", valid in Text2User_Approve_Type, gives datNone.
t_dict_approve_type Text2Dict_Approve_Type(std::string_view text) {
  const std::string t = Upper_Text(text);
  if (t == "L") return t_dict_approve_type::datApprove;
  if (t == "TN") return t_dict_approve_type::datTransOn;
  if (t == "TF") return t_dict_approve_type::datTransOff;
  return t_dict_approve_type::datNone;
}

std::string Dict_Approve_Type2Text(t_dict_approve_type type) {
  switch (type) {
    case t_dict_approve_type::datApprove:
      return "L";
    case t_dict_approve_type::datTransOn:
      return "TN";
    case t_dict_approve_type::datTransOff:
      return "TF";
    case t_dict_approve_type::datNone:
      break;
  }
  return {};
}

// ---------------------------------------------------------------------------------------------
// Automatic numbering and code formats

namespace {
const Code<T_Auto_Number_Type> kAutoNumber[] = {
    {"C", T_Auto_Number_Type::atContinous},
    {"Y", T_Auto_Number_Type::atYearly},
    {"P", T_Auto_Number_Type::atPeriodically},
    {"L", T_Auto_Number_Type::atDaily},
};
}  // namespace

T_Auto_Number_Type Text2Auto_Number_Type(std::string_view text) {
  const std::string t = Trim_Text(text);
  if (t.empty()) return T_Auto_Number_Type::atNoAuto;
  // The first character decides, so "Y" and "YES" both give atYearly. Daily numbering is "L", not
  // "D"; a letter without a row means no automatic numbering.
  return Value_Of(kAutoNumber, std::string_view(t).substr(0, 1), T_Auto_Number_Type::atNoAuto);
}

// atNoAuto has no row and is written as empty text, which Text2Auto_Number_Type reads back as
// atNoAuto.
std::string Auto_Number_Type2Text(T_Auto_Number_Type type) {
  return Code_Of(kAutoNumber, type);
}

T_Logic Is_Auto_Number_Logic(T_Auto_Number_Type type) {
  return Boolean2Logic(type != T_Auto_Number_Type::atNoAuto);
}

std::string Format_Type2Text(T_Format_Type type) {
  if (type == T_Format_Type::ftSegmented) return "S";
  if (type == T_Format_Type::ftDictionary) return "D";
  return {};
}

T_Format_Type Text2Format_Type(std::string_view text) {
  if (text == "S") return T_Format_Type::ftSegmented;
  if (text == "D") return T_Format_Type::ftDictionary;
  return T_Format_Type::ftNone;
}

// ---------------------------------------------------------------------------------------------
// Internal mail

std::string Resalah_Type2Text(T_Resalah_Type type) {
  return type == T_Resalah_Type::rtExternal ? "EXT" : "INT";
}

T_Resalah_Type Text2Resalah_Type(std::string_view text) {
  // "1" is accepted beside "EXT" but is never written by Resalah_Type2Text; anything else counts
  // as internal.
  if (text == "EXT" || text == "1") return T_Resalah_Type::rtExternal;
  return T_Resalah_Type::rtInternal;
}

namespace {
// Each code starts with its own digit, which Text2Resalah_Status also accepts alone. A new status
// therefore needs an unused leading digit.
const Code<T_Resalah_Status> kResalahStatus[] = {
    {"0_NO", T_Resalah_Status::rsUnread},  {"1_LOAD", T_Resalah_Status::rsload},
    {"2_VIEW", T_Resalah_Status::rsView},  {"3_READ", T_Resalah_Status::rsRead},
    {"4_DEL", T_Resalah_Status::rsDelete}, {"5_REMOVE", T_Resalah_Status::rsRemove},
};
}  // namespace

std::string Resalah_Status2Text(T_Resalah_Status status) {
  return Code_Of(kResalahStatus, status, "0_NO");
}

T_Resalah_Status Text2Resalah_Status(std::string_view text) {
  for (const auto& row : kResalahStatus)
    if (row.text == text || row.text.substr(0, 1) == text) return row.value;
  return T_Resalah_Status::rsUnread;
}

// ---------------------------------------------------------------------------------------------
// Stored file kinds

namespace {
const Code<t_stream_Type> kStreamExt[] = {
    {"ICO", t_stream_Type::stico},   {"BMP", t_stream_Type::stBmp}, {"GIF", t_stream_Type::stGif},
    {"JPG", t_stream_Type::stjpg},   {"PNG", t_stream_Type::stPng}, {"DOC", t_stream_Type::stWord},
    {"XLS", t_stream_Type::stExcel}, {"PDF", t_stream_Type::stPDF},
};
}  // namespace

std::string Stream_Type2Ext(t_stream_Type type) {
  return Code_Of(kStreamExt, type, "ANY");
}

// Expects the extension without its dot. Only the listed spellings match, so "jpg" gives stjpg
// while "JPEG" gives stAny.
t_stream_Type Ext2Stream_Type(std::string_view ext) {
  return Value_Of(kStreamExt, Upper_Text(ext), t_stream_Type::stAny);
}

// Relies on the declaration order of t_stream_Type: everything from stico to stPng counts as an
// image, so a non-image kind must not be declared between them.
bool Is_Image_Stream_Type(t_stream_Type type) {
  return static_cast<int>(type) >= static_cast<int>(t_stream_Type::stico) &&
         static_cast<int>(type) <= static_cast<int>(t_stream_Type::stPng);
}

bool Is_Image_File(std::string_view file_name) {
  // The extension is what follows the last dot of the last path part; a name without one is
  // taken whole (callers also pass a bare extension).
  std::string_view ext = file_name;
  const auto slash = file_name.find_last_of("/\\");
  const auto dot = file_name.rfind('.');
  // A dot before the last slash belongs to a folder name: for "scans.png/readme" the whole text is
  // compared and is not an image. In "a/photo.jpg" the dot follows the slash, leaving "jpg".
  if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash))
    ext = file_name.substr(dot + 1);
  const std::string up = Upper_Text(ext);
  return up == "JPEG" || up == "JPG" || up == "GIF" || up == "PNG" || up == "ICO" || up == "BMP";
}

T_Form_Operation Resolve_Save_Operation(T_Form_Operation op, T_Logic record_exists) {
  // Only the general foSave is resolved into an add or a modify; an operation that is already
  // specific passes through. Any record_exists value other than '0' counts as an existing record.
  if (op != T_Form_Operation::foSave) return op;
  return record_exists == '0' ? T_Form_Operation::foSaveAdd : T_Form_Operation::foSaveModify;
}

// ---------------------------------------------------------------------------------------------
// Suite modules

namespace {
struct Module_Row {
  std::string_view code;
  std::string_view arabic;
  std::string_view latin;
};
const Module_Row kModules[] = {
    {"GL", "الحسابات العامة", "General Ledger"},
    {"GB", "موازنة الحسابات العامة", "General Ledger Budget"},
    {"AR", "حسابات المقبوضات", "Accounts receivable"},
    {"AP", "حسابات المدفوعات", "Accounts Payable"},
    {"FA", "الأصول الثابتة", "Fixed Assets"},
    {"CB", "الخزينة والبنوك", "Cashbox & Banks Accounts"},
    {"PN", "أوراق القبض والدفع", "Promissery Notes"},
    {"SH", "الأسهم", "Share Holders"},
    {"CM", "الصندوق", "CashBox Management"},
    {"CX", "الصرافة", "Currencies Sales"},
    {"ST", "مراقبة المخزون", "Stock Control"},
    {"SA", "المبيعات", "Sales Order Processing"},
    {"PS", "نقاط البيع", "Point of Sales"},
    {"PO", "نقاط البيع", "Point of Sales"},
    {"PU", "المشتريات", "Purchase Order Processing"},
    {"IR", "الطلبات الداخلية", "Internal Requests"},
    {"RB", "التجزئة الخلفى", "Retail Back"},
    {"RF", "التجزئة الأمامي", "Retail Front"},
    {"TX", "الضرائب", "Taxes"},
    {"EX", "المصروفات", "Expenses"},
    {"HR", "الموارد البشرية", "Human Resources"},
    {"PA", "شئون الموظفين", "Personell"},
    {"PY", "المرتبات", "Payroll"},
    {"MF", "تكاليف التصنيع", "Production Costing"},
    {"MP", "تخطيط التصنيع", "Production Planning"},
    {"MO", "عمليات التصنيع", "Production Operation"},
    {"CN", "المقاولات", "Contracting"},
    {"CS", "مقاولي الباطن", "Sub. Contracting"},
    {"CE", "مبيعات الأسمنت", "Cement Sales"},
    {"CL", "العيادات الخارجية", "Medical Clinic"},
    {"BC", "العمولات والموازنات", "Budgeting and Commission"},
    {"AH", "حسابات المستشفيات", "Accounting Hospitals"},
};

// Codes match exactly, in capitals. The pointer refers to a static row, so it stays valid and is
// not freed; nullptr means the code is unknown, which the name functions turn into empty text.
const Module_Row* Find_Module(std::string_view code) {
  for (const auto& row : kModules)
    if (row.code == code) return &row;
  return nullptr;
}
}  // namespace

std::string Module_AName(std::string_view code) {
  const Module_Row* row = Find_Module(code);
  return row ? std::string(row->arabic) : std::string();
}

std::string Module_LName(std::string_view code) {
  const Module_Row* row = Find_Module(code);
  return row ? std::string(row->latin) : std::string();
}

std::string Module_Sig(std::string_view code) {
  // These codes all share the signature "CC". The list is separate from kModules and holds codes
  // that have no name row there, such as "LC", so a new module may need an entry in both.
  static const std::string_view common[] = {"GL", "AR", "AP", "CB", "PN", "FA", "ST", "SA", "PU", "LC", "TX",
                                            "LP", "EX", "MB", "MC", "MR", "MP", "MO", "MQ", "RF", "RB", "CN",
                                            "CS", "PM", "EQ", "WS", "CX", "SH", "CE", "IR", "TN", "ET"};
  const std::string up = Upper_Text(code);
  if (std::find(std::begin(common), std::end(common), up) != std::end(common)) return "CC";
  if (up == "PA" || up == "PY") return "HR";
  if (up == "RM" || up == "RT") return "RS";
  // Returns the code as it was passed, not the upper-cased copy: "gl" gives "CC" and "pa" gives
  // "HR", but "hr" stays "hr".
  return std::string(code);
}

// ---------------------------------------------------------------------------------------------
// Keys

T_Key_Action Key2Key_Action(int& key, T_Shift_State shift) {
  using A = T_Key_Action;
  using S = T_Shift_Key;
  // The key parameter is also an output, so the decision is made on a copy, and key changes only
  // at the end. An action stays kaOtherKey unless a case below claims the key.
  const int k = key;
  A action = A::kaOtherKey;
  if (shift.empty()) {
    switch (k) {
      case keys::Tab:
      case keys::Enter:
        action = A::kaNEXT;
        break;
      case keys::Space:
        action = A::kaMarkRow;
        break;
      case keys::Page_Up:
        action = A::kaPGUP;
        break;
      case keys::Page_Down:
        action = A::kaPGDN;
        break;
      case keys::Up:
        action = A::kaUP;
        break;
      case keys::Down:
        action = A::kaDOWN;
        break;
      case keys::F1:
        action = A::kaHelp;
        break;
      case keys::F2:
        action = A::kaSave;
        break;
      case keys::F3:
        action = A::kaDelete;
        break;
      case keys::F4:
        action = A::kaPrint;
        break;
      case keys::F5:
        action = A::kaFireSearch;
        break;
      case keys::F6:
        action = A::kaNextRecord;
        break;
      case keys::F7:
        action = A::kaPrevRecord;
        break;
      case keys::F8:
        action = A::kaFireForm;
        break;
      case keys::F11:
        action = A::kaCalculator;
        break;
      case keys::F12:
        action = A::kaCalendar;
        break;
      default:
        break;
    }
  } else if (shift == T_Shift_State{S::ssCtrl}) {
    switch (k) {
      case keys::Page_Up:
        action = A::kaTOP;
        break;
      case keys::Page_Down:
        action = A::kaBottom;
        break;
      case keys::End:
        action = A::kaEND;
        break;
      case keys::Home:
        action = A::kaHOME;
        break;
      // Letter keys are compared by their capital letter, which is how virtual key codes represent
      // them, so a lower-case character code would not match.
      case 'N':
        action = A::kaInsertRow;
        break;
      case 'Y':
        action = A::kaDeleteRow;
        break;
      case keys::F2:
        action = A::kaClear;
        break;
      case keys::F4:
        action = A::kaPrint;
        break;
      // Ctrl extends the plain keys to the ends of the record list: F6 goes from next to first,
      // and F7 from previous to last.
      case keys::F6:
        action = A::kaFirstRecord;
        break;
      case keys::F7:
        action = A::kaLastRecord;
        break;
      default:
        break;
    }
  } else if (shift == T_Shift_State{S::ssShift}) {
    // Shift+Enter steps back, the reverse of plain Enter. Shift+Tab gets no action of its own here
    // and returns kaOtherKey.
    if (k == keys::Enter) action = A::kaPREV;
  } else if (shift == T_Shift_State{S::ssAlt}) {
    if (k == keys::Insert) action = A::kaChangeCaption;
  }
  // Tab is zeroed under every modifier, even when the action is kaOtherKey, so the caller sees it
  // as used up. Enter yields the same kaNEXT but keeps its key value.
  if (k == keys::Tab) key = 0;
  return action;
}

}  // namespace zyl
