#pragma once

// Secrets the program must read back in clear to use them (the mail password, the WhatsApp gateway
// token, the SMS gateway's fixed fields) are kept sealed wherever they are stored: in parameter rows
// and in settings files. Sealing is authenticated encryption (libsodium's secretbox) under a key kept
// outside the database, so a copy of the database or of a settings file holds no secret in readable
// form.
//
// The key belongs to the data location: "ZYLSEAL.KEY" beside the location's "ZYLINI.CFG" (the
// session's data folder), made 0600 on first use like that file, so every workstation that opens the
// location (and may read its connection file) opens what another sealed. Before, each operating-system
// user of each machine had a key of his own ($XDG_CONFIG_HOME/zylgl/secret.key, else
// ~/.config/zylgl/secret.key); values sealed under it are still opened with it, on the machine that
// has it. A session without a data folder seals under that per-user key.
//
// A sealed text starts with SEALED_PREFIX. Opening a text without it answers the text unchanged (a
// value stored before sealing existed). Nothing here logs or shows a value.

#include <string>
#include <string_view>

namespace zyl {

inline constexpr std::string_view SEALED_PREFIX = "{zs1}";

// The sealed form of a secret (a new nonce every time) under the session's location key; empty stays
// empty, a sealed text stays as it is. Throws std::runtime_error when the key file can be neither read
// nor made.
std::string Seal_Secret(std::string_view session_id, std::string_view clear);
// The clear text; false (clear empty) for a sealed text that opens under none of the keys this
// workstation has: the caller reports that, rather than using an empty secret.
bool Open_Secret(std::string_view session_id, std::string_view stored, std::string& clear);
// The same, a value that cannot be opened answering empty.
std::string Open_Secret(std::string_view session_id, std::string_view stored);
bool Is_Sealed(std::string_view stored);

// Whether a parameter id names a secret that is stored sealed (upper-case comparison).
bool Is_Secret_Param(std::string_view param_id);

// The data location's key file of the session (empty without a data folder), and the older per-user
// key file (the folder is not made here).
std::string Location_Key_File(std::string_view session_id);
std::string Secret_Key_File();

}  // namespace zyl
