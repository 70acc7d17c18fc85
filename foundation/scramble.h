#pragma once

// Stored-text scrambling, user password hashing and the two text forms of binary streams.
//
// Two different jobs live here and must not be mixed up:
//
// - The scrambler is reversible. It keeps what the program has to read back in clear later: the
//   connection password of the configuration files, the location password, scrambled text columns.
//   It hides a value from a casual look, nothing more.
// - User passwords are never kept reversibly. They are stored as salted Argon2id hashes
//   (`hash_password`) and checked by `passwords_match`, which compares only the typed password
//   against the stored hash: a copy of the user table cannot be typed back to log in.
//
// Texts are UTF-8. The scrambler works character by character (code point by code point) where the
// older 8-bit program worked byte by byte, and every transform maps a code point to a code point of
// the same 256-wide block, so valid UTF-8 in gives valid UTF-8 out and database columns and INI
// values stay well-formed text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"

namespace zyl {

// ---------------------------------------------------------------------------------------------
// The scrambler

// The character written wherever a scramble step would produce a double quote (the SQL literal
// quote of the database layer), so scrambled texts can always be placed inside a quoted literal.
inline constexpr char32_t SCRAMBLE_SUBSTITUTE = U'~';

// Scrambles with the variant chosen by `O_Main_Data.Code_Page_127`: "1" the positional variant,
// anything else the folding variant (which is its own inverse).
std::string scramble_text(std::string_view text);
std::string unscramble_text(std::string_view text);

// The stored form: `scramble_text` wrapped in "[]" ... "[]", unless the result is empty or
// `O_Main_Data.old_password` asks for the older unmarked form.
std::string scramble_marked_text(std::string_view text);
// Removes a leading "[]" and then a trailing "[]" when present and unscrambles the rest (an
// unmarked text is unscrambled as well).
std::string unscramble_marked_text(std::string_view text);

// One character from a decimal code, folded as the folding variant folds it: the configuration
// files keep the connection password as such codes. Unlike `scramble_text` it keeps a double quote
// (a code list needs no quoting, and a connection password may hold one). A code that is not a
// valid character gives an empty text; an unreadable code reads as 0.
std::string code_to_char(std::string_view decimal_code);
// The characters of `code_to_char` for each ";"-separated code, joined.
std::string codes_to_text(std::string_view codes);
// The inverse of `codes_to_text`: the folded code of every character, joined with ";". Writers of
// configuration files use it for the password value.
std::string text_to_codes(std::string_view text);

// The connection scramble: the variant's scramble, then a position-dependent complement of every
// character. It is lossless: a double quote survives the round trip. Its output may hold control
// characters and the double quote.
std::string scramble_connection_text(std::string_view text);
std::string unscramble_connection_text(std::string_view text);

// Splits a scrambled connection text into server, database, driver, user and password.
// 0 and the record filled; -1 when the text yields fewer than five parts (the record stays cleared).
T_Result parse_connection_text(std::string_view stored, T_DB_Data& data);
// `parse_connection_text`, retried once with the positional variant when it fails.
T_Result connection_text_to_db_data(std::string_view stored, T_DB_Data& data);

// ---------------------------------------------------------------------------------------------
// User passwords

// The stored form of a user password: a salted Argon2id hash in the libsodium string format
// ("$argon2id$..."), over the exact bytes typed. Every call gives a different text (new salt).
// Throws std::runtime_error only when the process is out of memory for the hash.
std::string hash_password(std::string_view password);

// True when the typed password is the one the stored hash was made from. A stored text that is
// empty means "no password": only an empty typed password matches it. Any stored text that is not
// a password hash (a scrambled or digested password, the hash itself typed back) never matches.
bool passwords_match(std::string_view typed, std::string_view stored);

// Whether a stored text is a password hash made by `hash_password`.
bool is_password_hash(std::string_view stored);

// -1074 ("password is used before") when the typed password matches one of the stored hashes of a
// user's password history, else 0.
T_Result password_in_list(std::string_view password, const std::vector<std::string>& stored_hashes);

// The work factors of `hash_password`. The defaults are libsodium's interactive limits; a test
// suite lowers them to the minimum to stay fast. Hashes keep their own factors, so a hash made
// under one setting verifies under any other.
struct Password_Hash_Limits {
  unsigned long long ops_limit;
  std::size_t mem_limit;
};
Password_Hash_Limits Get_Password_Hash_Limits();
void Set_Password_Hash_Limits(Password_Hash_Limits limits);
// The smallest limits libsodium accepts (for tests only; far too weak for stored passwords).
Password_Hash_Limits Min_Password_Hash_Limits();
Password_Hash_Limits Default_Password_Hash_Limits();

// ---------------------------------------------------------------------------------------------
// Digests and stream encodings

// The MD5 digest of the text's bytes as 32 lower-case hexadecimal digits. Not for passwords.
std::string md5_hex(std::string_view text);

// Kind 1: Base64 (standard alphabet, padding, a line break every 76 characters, outer white space
// trimmed); any other kind: the radix-64 form. The bytes are the whole contents of a stream.
std::string stream_to_text(int kind, std::string_view bytes);
// The inverse into `bytes` (replaced); answers 0. Base64 decoding skips white space and stops at
// the first character outside the alphabet; radix-64 decoding ignores characters outside its digits.
T_Result text_to_stream(int kind, std::string_view text, std::string& bytes);

// Radix-64 digits of a non-negative whole number, most significant first ("0" for 0), and back;
// characters outside the digit set add nothing but keep their place.
std::string number_to_radix64(std::uint64_t number);
std::uint64_t radix64_to_number(std::string_view text);

}  // namespace zyl
