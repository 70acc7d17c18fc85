#pragma once

// Secrets the program must read back in clear to use them (the mail password, the WhatsApp gateway
// token, the SMS gateway's account and password) are kept sealed wherever they are stored: in
// parameter rows and in settings files. Sealing is authenticated encryption (libsodium's secretbox)
// under a key kept outside the database and the data folder, in a file that only the user can read
// (0600) in the user's configuration folder ($XDG_CONFIG_HOME/zylgl, else ~/.config/zylgl). A copy of
// the database or of a settings file therefore holds no secret in readable form.
//
// A sealed text starts with SEALED_PREFIX. Opening a text without it answers the text unchanged (a
// value stored before sealing existed); a sealed text that does not open under this user's key answers
// empty. Nothing here logs or shows a value.

#include <string>
#include <string_view>

namespace zyl {

inline constexpr std::string_view SEALED_PREFIX = "{zs1}";

// The sealed form of a secret (a new nonce every time); empty stays empty. Throws std::runtime_error
// when the key file can be neither read nor made.
std::string Seal_Secret(std::string_view clear);
// The clear text (see above).
std::string Open_Secret(std::string_view stored);
bool Is_Sealed(std::string_view stored);

// Whether a parameter id names a secret that is stored sealed (upper-case comparison).
bool Is_Secret_Param(std::string_view param_id);

// The key file's full name (the folder is not made here).
std::string Secret_Key_File();

}  // namespace zyl
