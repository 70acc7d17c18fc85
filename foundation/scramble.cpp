#include "foundation/scramble.h"

#include <sodium.h>

#include <array>
#include <cstring>
#include <mutex>
#include <stdexcept>

#include "foundation/globals.h"
#include "foundation/text.h"

namespace zyl {

namespace {

// The scrambler's constants. Changing any of them makes every scrambled text already stored
// (configuration files, location passwords, scrambled columns) unreadable.
constexpr char32_t FOLD_OFFSET = 0x80;    // moves a character into the other half of its block
constexpr unsigned POSITION_OFFSET = 11;  // positional variant: shift = position + this
constexpr unsigned CONNECTION_STEP = 7;   // connection scramble: value = position * step + offset
constexpr unsigned CONNECTION_OFFSET = 93;

// Core's decoder marks an undecodable byte b as 0xDC00 + b; such characters pass every transform
// unchanged so that a text with a stray byte keeps it.
bool Is_Raw_Byte(char32_t ch) {
  return ch >= 0xDC00 && ch <= 0xDCFF;
}

// Whether a step writes the substitute instead of a double quote. Only the stored-text forms need
// it; the code list and the connection form are lossless (the connection form's second step can
// produce a quote anyway, and substituting there would corrupt a password or column that holds one).
enum class Quotes { substitute, keep };

char32_t No_Quote(char32_t ch, Quotes quotes) {
  return quotes == Quotes::substitute && ch == U'"' ? SCRAMBLE_SUBSTITUTE : ch;
}

// Every transform keeps a character inside its 256-wide block and changes only the low byte, so a
// valid character never becomes a surrogate or leaves the Unicode range.
char32_t Block_Of(char32_t ch) {
  return ch & ~char32_t{0xFF};
}
unsigned Low_Of(char32_t ch) {
  return ch & 0xFF;
}

char32_t Fold(char32_t ch, Quotes quotes) {
  if (Is_Raw_Byte(ch)) return ch;
  // A character with its bit 7 set is lowered by the offset, any other raised: with an offset of
  // half the block this is its own inverse.
  char32_t folded = (ch & FOLD_OFFSET) ? ch - FOLD_OFFSET : ch + FOLD_OFFSET;
  return No_Quote(folded, quotes);
}

char32_t Positional_Scramble(char32_t ch, std::size_t position, Quotes quotes) {
  if (Is_Raw_Byte(ch)) return ch;
  // The whole low byte is shifted: the earlier form first dropped its bit 7 (it was meant for 7-bit
  // text), which turned "é", Arabic-Indic digits and every other character with that bit set into
  // another one. The unscramble below reads both forms (for 7-bit text they are the same).
  unsigned low = Low_Of(ch);
  low = (low - static_cast<unsigned>(position) - POSITION_OFFSET) & 0xFF;
  return No_Quote(Block_Of(ch) | low, quotes);
}

char32_t Positional_Unscramble(char32_t ch, std::size_t position, Quotes quotes) {
  if (Is_Raw_Byte(ch)) return ch;
  unsigned low = (Low_Of(ch) + static_cast<unsigned>(position) + POSITION_OFFSET) & 0xFF;
  return No_Quote(Block_Of(ch) | low, quotes);
}

unsigned Connection_Value(std::size_t position) {
  return (static_cast<unsigned>(position) * CONNECTION_STEP + CONNECTION_OFFSET) & 0xFF;
}

std::string Scramble_With(std::string_view text, bool inverse, Quotes quotes) {
  bool positional = O_Main_Data().Code_Page_127 == '1';
  std::u32string chars = Utf8_To_U32(text);
  for (std::size_t i = 0; i < chars.size(); ++i) {
    if (!positional) {
      chars[i] = Fold(chars[i], quotes);
    } else if (inverse) {
      chars[i] = Positional_Unscramble(chars[i], i, quotes);
    } else {
      chars[i] = Positional_Scramble(chars[i], i, quotes);
    }
  }
  return U32_To_Utf8(chars);
}

constexpr std::string_view MARK = "[]";

// Splits at "##", or at "," when that gives fewer than four parts.
T_Strings Split_Connection_Parts(std::string_view plain) {
  T_Strings parts;
  Split_Text(plain, "##", parts);
  if (parts.size() < 4) Split_Text(plain, ",", parts);
  return parts;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The scrambler

std::string scramble_text(std::string_view text) {
  return Scramble_With(text, false, Quotes::substitute);
}

std::string unscramble_text(std::string_view text) {
  return Scramble_With(text, true, Quotes::substitute);
}

std::string scramble_marked_text(std::string_view text) {
  std::string scrambled = scramble_text(text);
  if (scrambled.empty() || O_Main_Data().old_password) return scrambled;
  return std::string(MARK) + scrambled + std::string(MARK);
}

std::string unscramble_marked_text(std::string_view text) {
  if (text.starts_with(MARK)) text.remove_prefix(MARK.size());
  if (text.ends_with(MARK)) text.remove_suffix(MARK.size());
  return unscramble_text(text);
}

std::string code_to_char(std::string_view decimal_code) {
  std::string trimmed = Trim_Text(decimal_code);
  unsigned long long code = 0;
  for (char c : trimmed) {
    if (c < '0' || c > '9') {
      code = 0;  // an unreadable code reads as 0, as every number text does
      break;
    }
    code = code * 10 + static_cast<unsigned>(c - '0');
    if (code > 0x10FFFF) return {};
  }
  char32_t ch = static_cast<char32_t>(code);
  if (ch >= 0xD800 && ch <= 0xDFFF) return {};
  std::string out;
  Append_Char(out, Fold(ch, Quotes::keep));
  return out;
}

std::string codes_to_text(std::string_view codes) {
  std::string out;
  for (const std::string& code : Semicolon2List(codes)) out += code_to_char(code);
  return out;
}

std::string text_to_codes(std::string_view text) {
  std::string out;
  for (char32_t ch : Utf8_To_U32(text)) {
    if (Is_Raw_Byte(ch)) continue;  // not a character: it cannot travel as a code
    if (!out.empty()) out += ';';
    out += std::to_string(static_cast<unsigned long>(Fold(ch, Quotes::keep)));
  }
  return out;
}

std::string scramble_connection_text(std::string_view text) {
  std::u32string chars = Utf8_To_U32(Scramble_With(text, false, Quotes::keep));
  for (std::size_t i = 0; i < chars.size(); ++i) {
    if (Is_Raw_Byte(chars[i])) continue;
    unsigned combined = (Connection_Value(i) - Low_Of(chars[i])) & 0xFF;
    chars[i] = Block_Of(chars[i]) | (255 - combined);
  }
  return U32_To_Utf8(chars);
}

std::string unscramble_connection_text(std::string_view text) {
  std::u32string chars = Utf8_To_U32(text);
  for (std::size_t i = 0; i < chars.size(); ++i) {
    if (Is_Raw_Byte(chars[i])) continue;
    unsigned combined = 255 - Low_Of(chars[i]);
    chars[i] = Block_Of(chars[i]) | ((Connection_Value(i) - combined) & 0xFF);
  }
  return Scramble_With(U32_To_Utf8(chars), true, Quotes::keep);
}

T_Result parse_connection_text(std::string_view stored, T_DB_Data& data) {
  Clear_DB_Data(data);
  T_Strings parts = Split_Connection_Parts(unscramble_connection_text(stored));
  if (parts.size() < 4) parts = Split_Connection_Parts(unscramble_marked_text(stored));
  if (parts.size() < 5) return -1;
  data.Server_Name = parts[0];
  data.Sql_DB_Name = parts[1];
  data.Driver_Name = parts[2];
  data.User_Name = parts[3];
  data.Password = parts[4];
  return 0;
}

T_Result connection_text_to_db_data(std::string_view stored, T_DB_Data& data) {
  T_Result result = parse_connection_text(stored, data);
  if (result == 0) return 0;
  // Older files were written with the other variant: one retry with it. The variant in force before
  // is put back whatever the retry gives, so a text that cannot be read changes nothing else.
  T_Logic& variant = O_Main_Data().Code_Page_127;
  const T_Logic before = variant;
  variant = before == '1' ? '0' : '1';
  result = parse_connection_text(stored, data);
  variant = before;
  return result;
}

// ---------------------------------------------------------------------------------------------
// User passwords

namespace {

std::mutex limits_mutex;
Password_Hash_Limits current_limits{crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};

void Ensure_Sodium() {
  static const int ready = sodium_init();
  if (ready < 0) throw std::runtime_error("libsodium could not be initialised");
}

}  // namespace

Password_Hash_Limits Default_Password_Hash_Limits() {
  return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

Password_Hash_Limits Min_Password_Hash_Limits() {
  return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

Password_Hash_Limits Get_Password_Hash_Limits() {
  std::lock_guard lock(limits_mutex);
  return current_limits;
}

void Set_Password_Hash_Limits(Password_Hash_Limits limits) {
  Password_Hash_Limits min = Min_Password_Hash_Limits();
  if (limits.ops_limit < min.ops_limit) limits.ops_limit = min.ops_limit;
  if (limits.mem_limit < min.mem_limit) limits.mem_limit = min.mem_limit;
  std::lock_guard lock(limits_mutex);
  current_limits = limits;
}

std::string hash_password(std::string_view password) {
  Ensure_Sodium();
  Password_Hash_Limits limits = Get_Password_Hash_Limits();
  std::array<char, crypto_pwhash_STRBYTES> out{};
  if (crypto_pwhash_str(out.data(), password.data(), password.size(), limits.ops_limit, limits.mem_limit) !=
      0) {
    throw std::runtime_error("out of memory while hashing a password");
  }
  return std::string(out.data());
}

bool is_password_hash(std::string_view stored) {
  return stored.starts_with("$argon2id$") || stored.starts_with("$argon2i$");
}

bool passwords_match(std::string_view typed, std::string_view stored) {
  if (stored.empty()) return typed.empty();
  if (!is_password_hash(stored) || stored.size() >= crypto_pwhash_STRBYTES) return false;
  Ensure_Sodium();
  std::string hash(stored);  // the verifier wants a terminated text
  return crypto_pwhash_str_verify(hash.c_str(), typed.data(), typed.size()) == 0;
}

T_Result password_in_list(std::string_view password, const std::vector<std::string>& stored_hashes) {
  for (const std::string& stored : stored_hashes) {
    if (passwords_match(password, stored)) return -1074;
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------
// MD5 (RFC 1321)

namespace {

constexpr std::array<std::uint32_t, 64> MD5_K = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
constexpr std::array<unsigned, 64> MD5_S = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                            5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                            4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                            6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

std::uint32_t Rotate_Left(std::uint32_t x, unsigned n) {
  return (x << n) | (x >> (32 - n));
}

}  // namespace

std::string md5_hex(std::string_view text) {
  std::string message(text);
  std::uint64_t bit_length = static_cast<std::uint64_t>(message.size()) * 8;
  message += static_cast<char>(0x80);
  while (message.size() % 64 != 56) message += '\0';
  for (int i = 0; i < 8; ++i) message += static_cast<char>((bit_length >> (8 * i)) & 0xFF);

  std::uint32_t a0 = 0x67452301, b0 = 0xefcdab89, c0 = 0x98badcfe, d0 = 0x10325476;
  for (std::size_t chunk = 0; chunk < message.size(); chunk += 64) {
    std::array<std::uint32_t, 16> m{};
    for (int i = 0; i < 16; ++i) {
      for (int b = 0; b < 4; ++b) {
        m[i] |= static_cast<std::uint32_t>(static_cast<unsigned char>(message[chunk + 4 * i + b])) << (8 * b);
      }
    }
    std::uint32_t a = a0, b = b0, c = c0, d = d0;
    for (unsigned i = 0; i < 64; ++i) {
      std::uint32_t f;
      unsigned g;
      if (i < 16) {
        f = (b & c) | (~b & d);
        g = i;
      } else if (i < 32) {
        f = (d & b) | (~d & c);
        g = (5 * i + 1) % 16;
      } else if (i < 48) {
        f = b ^ c ^ d;
        g = (3 * i + 5) % 16;
      } else {
        f = c ^ (b | ~d);
        g = (7 * i) % 16;
      }
      f = f + a + MD5_K[i] + m[g];
      a = d;
      d = c;
      c = b;
      b = b + Rotate_Left(f, MD5_S[i]);
    }
    a0 += a;
    b0 += b;
    c0 += c;
    d0 += d;
  }
  static constexpr char HEX[] = "0123456789abcdef";
  std::string out;
  for (std::uint32_t word : {a0, b0, c0, d0}) {
    for (int i = 0; i < 4; ++i) {
      unsigned byte = (word >> (8 * i)) & 0xFF;
      out += HEX[byte >> 4];
      out += HEX[byte & 0x0F];
    }
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Stream encodings

namespace {

constexpr std::string_view BASE64_DIGITS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::size_t BASE64_LINE = 76;

// The radix-64 digits, digit value = position. Files written with this order are read with it.
constexpr std::string_view RADIX64_DIGITS =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ{}";

int Radix64_Value(char c) {
  std::size_t pos = RADIX64_DIGITS.find(c);
  return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}

std::string Radix64_Group(std::uint32_t number, std::size_t digits) {
  std::string out(digits, RADIX64_DIGITS[0]);
  for (std::size_t i = digits; i > 0; --i) {
    out[i - 1] = RADIX64_DIGITS[number % 64];
    number /= 64;
  }
  return out;
}

std::string Base64_Encode(std::string_view bytes) {
  std::string out;
  std::size_t line = 0;
  auto put = [&](char c) {
    if (line == BASE64_LINE) {
      out += "\r\n";
      line = 0;
    }
    out += c;
    ++line;
  };
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    std::uint32_t n = static_cast<unsigned char>(bytes[i]) << 16;
    std::size_t left = bytes.size() - i;
    if (left > 1) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (left > 2) n |= static_cast<unsigned char>(bytes[i + 2]);
    put(BASE64_DIGITS[(n >> 18) & 63]);
    put(BASE64_DIGITS[(n >> 12) & 63]);
    put(left > 1 ? BASE64_DIGITS[(n >> 6) & 63] : '=');
    put(left > 2 ? BASE64_DIGITS[n & 63] : '=');
  }
  return Trim_Text(out);
}

std::string Base64_Decode(std::string_view text) {
  std::string out;
  std::uint32_t buffer = 0;
  int bits = 0;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    std::size_t value = BASE64_DIGITS.find(c);
    if (value == std::string_view::npos) break;  // padding or anything else ends the data
    buffer = (buffer << 6) | static_cast<std::uint32_t>(value);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((buffer >> bits) & 0xFF);
    }
  }
  return out;
}

// Groups of three bytes become four digits. A final group of one byte becomes two digits and one of
// two bytes three, so the text is ceil(length * 4 / 3) long and decodes to the exact length.
std::string Radix64_Encode(std::string_view bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    std::size_t left = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t n = 0;
    for (std::size_t b = 0; b < left; ++b)
      n |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + b])) << (8 * b);
    out += Radix64_Group(n, left + 1);
  }
  return out;
}

std::string Radix64_Decode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); i += 4) {
    std::string_view group = text.substr(i, 4);
    std::uint32_t n = static_cast<std::uint32_t>(radix64_to_number(group));
    std::size_t bytes = group.size() <= 2 ? 1 : group.size() - 1;
    for (std::size_t b = 0; b < bytes; ++b) out += static_cast<char>((n >> (8 * b)) & 0xFF);
  }
  return out;
}

}  // namespace

std::string stream_to_text(int kind, std::string_view bytes) {
  return kind == 1 ? Base64_Encode(bytes) : Radix64_Encode(bytes);
}

T_Result text_to_stream(int kind, std::string_view text, std::string& bytes) {
  bytes = kind == 1 ? Base64_Decode(text) : Radix64_Decode(text);
  return 0;
}

std::string number_to_radix64(std::uint64_t number) {
  std::string out;
  do {
    out.insert(out.begin(), RADIX64_DIGITS[number % 64]);
    number /= 64;
  } while (number != 0);
  return out;
}

std::uint64_t radix64_to_number(std::string_view text) {
  std::uint64_t number = 0;
  std::uint64_t weight = 1;
  for (std::size_t i = text.size(); i > 0; --i) {
    int value = Radix64_Value(text[i - 1]);
    if (value > 0) number += static_cast<std::uint64_t>(value) * weight;
    weight *= 64;
  }
  return number;
}

}  // namespace zyl
