/*
 * Encrypts short secrets into printable text and decrypts them again with a key read from a file.
 * A sealed text is the prefix followed by unpadded URL-safe base64 of nonce, authentication tag
 * and ciphertext, in that order. Sealing uses one key file, the location's if the session has a
 * folder and otherwise the per-user one, and makes it when absent. Opening tries both files in
 * turn and relies on the authentication tag to reject a wrong key.
 */
#include "foundation/secret_store.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <vector>

#include "foundation/basic_session.h"
#include "foundation/text.h"

namespace zyl {

namespace {

using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

void Start_Sodium() {
  // sodium_init answers 1 when the library is already running, so repeated calls are harmless and
  // only a negative result is a failure.
  if (sodium_init() < 0) throw std::runtime_error("the encryption library cannot start");
}

bool Read_Key(const std::string& file, Key& key) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const ssize_t got = ::read(fd, key.data(), key.size());
  ::close(fd);
  // A file shorter than the key counts as no key, so a partly filled array is never used.
  return got == static_cast<ssize_t>(key.size());
}

// The key of the file, made on first use: written to a new file opened 0600 (O_EXCL, so two processes
// starting together agree on the one that got there first). Read from the file at every use (32
// bytes): a key file removed or replaced under a running program is followed, never a stale copy.
Key Load_Or_Make_Key(const std::string& file, bool private_folder) {
  Start_Sodium();
  Key key{};
  if (Read_Key(file, key)) return key;
  std::error_code ignored;
  const std::filesystem::path folder = std::filesystem::path(file).parent_path();
  // An error here is not reported at once: the open below then fails too, and the function ends in
  // its last throw.
  std::filesystem::create_directories(folder, ignored);
  // Only the per-user folder is closed to others; a location's folder keeps its mode because other
  // users work in it.
  if (private_folder) ::chmod(folder.c_str(), 0700);
  randombytes_buf(key.data(), key.size());
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) {
    const ssize_t put = ::write(fd, key.data(), key.size());
    ::close(fd);
    if (put != static_cast<ssize_t>(key.size())) throw std::runtime_error("the key file cannot be written");
    return key;
  }
  if (Read_Key(file, key)) return key;
  throw std::runtime_error("the key file can be neither read nor made");
}

std::optional<std::string> Open_With(const std::vector<unsigned char>& box, const Key& key) {
  // The box must hold at least nonce and tag, 24 + 16 bytes, or this unsigned subtraction wraps
  // round; Open_Secret checks that first. A box of 45 bytes gives 5 clear bytes.
  std::string clear(box.size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(clear.data()), box.data() + crypto_secretbox_NONCEBYTES,
                                 box.size() - crypto_secretbox_NONCEBYTES, box.data(), key.data()) != 0)
    return std::nullopt;
  return clear;
}

}  // namespace

std::string Location_Key_File(std::string_view session_id) {
  const std::string folder = Trim_Text(get_session_path(session_id));
  if (folder.empty()) return {};
  return (std::filesystem::path(folder) / "ZYLSEAL.KEY").string();
}

std::string Secret_Key_File() {
  std::filesystem::path folder;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
    folder = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home)
    folder = std::filesystem::path(home) / ".config";
  else
    folder = std::filesystem::temp_directory_path();
  return (folder / "zylgl" / "secret.key").string();
}

// substr stops at the end of the text, so one shorter than the prefix simply compares unequal.
bool Is_Sealed(std::string_view stored) { return stored.substr(0, SEALED_PREFIX.size()) == SEALED_PREFIX; }

std::string Seal_Secret(std::string_view session_id, std::string_view clear) {
  if (clear.empty() || Is_Sealed(clear)) return std::string(clear);
  const std::string location = Location_Key_File(session_id);
  const Key key = location.empty() ? Load_Or_Make_Key(Secret_Key_File(), true) : Load_Or_Make_Key(location, false);
  std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + clear.size());
  unsigned char* nonce = box.data();
  // The nonce must be new for each sealing, since repeating one under the same key exposes the
  // texts. It is not secret and travels in front of the ciphertext.
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(box.data() + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(clear.data()),
                        clear.size(), nonce, key.data());
  // The encoded length includes a terminating NUL: a 5-byte secret makes a 45-byte box, 60 digits
  // and a buffer of 61. The resize below drops the extra byte.
  std::string text(sodium_base64_ENCODED_LEN(box.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
  sodium_bin2base64(text.data(), text.size(), box.data(), box.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  text.resize(std::char_traits<char>::length(text.c_str()));
  return std::string(SEALED_PREFIX) + text;
}

bool Open_Secret(std::string_view session_id, std::string_view stored, std::string& clear) {
  // Emptied before the stored text is read, so stored must not be a view into clear.
  clear.clear();
  if (!Is_Sealed(stored)) {
    clear = std::string(stored);
    return true;
  }
  Start_Sodium();
  const std::string_view text = stored.substr(SEALED_PREFIX.size());
  std::vector<unsigned char> box(text.size());
  std::size_t length = 0;
  // With no characters to ignore and no end pointer, any stray character, even a line break, makes
  // decoding fail.
  if (sodium_base642bin(box.data(), box.size(), text.data(), text.size(), nullptr, &length, nullptr,
                        sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0 ||
      length < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
    return false;
  // The buffer was sized by the longer base64 text; Open_With derives its lengths from the box
  // size, so the unused tail must go.
  box.resize(length);
  // The location's key first, then the per-user key older values were sealed with; opening makes none.
  for (const std::string& file : {Location_Key_File(session_id), Secret_Key_File()}) {
    Key key{};
    // A missing or short key file is passed over, so the other key still gets its turn.
    if (file.empty() || !Read_Key(file, key)) continue;
    if (std::optional<std::string> opened = Open_With(box, key)) {
      clear = std::move(*opened);
      return true;
    }
  }
  return false;
}

std::string Open_Secret(std::string_view session_id, std::string_view stored) {
  std::string clear;
  Open_Secret(session_id, stored, clear);
  return clear;
}

bool Is_Secret_Param(std::string_view param_id) {
  // Case and outer blanks do not matter, but the whole id must match.
  const std::string id = Upper_Text(Trim_Text(param_id));
  return id == "S_SMTP_USER_PASSWORD" || id == "S_WHATS_TOKEN";
}

}  // namespace zyl
