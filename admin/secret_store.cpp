/*
 * Encrypts short secrets for storage as text and decrypts them again, using libsodium's secretbox
 * and a key kept in a file of the user. Seal_Secret returns SEALED_PREFIX followed by base64 of
 * nonce, authentication tag and ciphertext; Open_Secret uses the prefix to tell such a value from
 * plain text, which it returns unchanged. Both get the key through Load_Key, which creates the
 * file when it cannot be read and throws runtime_error when that fails too.
 */
#include "admin/secret_store.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "foundation/text.h"

namespace zyl {

namespace {

using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

bool Read_Key(const std::string& file, Key& key) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const ssize_t got = ::read(fd, key.data(), key.size());
  ::close(fd);
  // A file shorter than the key counts as unreadable.
  return got == static_cast<ssize_t>(key.size());
}

// The user's key, made on first use: written to a new file opened 0600 (O_EXCL, so two processes
// starting together agree on the one that got there first).
Key Load_Key() {
  // Can be called at each use: sodium_init returns 1 when already started, and only a negative
  // value is a failure.
  if (sodium_init() < 0) throw std::runtime_error("the encryption library cannot start");
  const std::string file = Secret_Key_File();
  Key key{};
  if (Read_Key(file, key)) return key;
  // An error here is not reported, because the open below fails if the folder is not there.
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ignored);
  ::chmod(std::filesystem::path(file).parent_path().c_str(), 0700);
  randombytes_buf(key.data(), key.size());
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) {
    const ssize_t put = ::write(fd, key.data(), key.size());
    ::close(fd);
    if (put != static_cast<ssize_t>(key.size())) throw std::runtime_error("the key file cannot be written");
    return key;
  }
  // A key file that exists but is too short also ends in the throw below, since O_EXCL keeps it
  // from being replaced.
  if (Read_Key(file, key)) return key;
  throw std::runtime_error("the key file can be neither read nor made");
}

// Read from the file at every use (32 bytes): a key file removed or replaced under a running program
// is followed, never a stale copy kept in memory.
Key The_Key() { return Load_Key(); }

}  // namespace

// A variable that is set but empty counts as unset. With only HOME=/h the file is
// /h/.config/zylgl/secret.key. A different environment means a different key, and values sealed
// under the other one no longer open.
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

// substr stops at the end of the text, so a value shorter than the prefix is simply not sealed.
bool Is_Sealed(std::string_view stored) { return stored.substr(0, SEALED_PREFIX.size()) == SEALED_PREFIX; }

std::string Seal_Secret(std::string_view clear) {
  if (clear.empty()) return {};
  const Key key = The_Key();
  std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + clear.size());
  unsigned char* nonce = box.data();
  // A fresh nonce each time makes two seals of the same text differ, so sealed values cannot be
  // compared for equality.
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(box.data() + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(clear.data()),
                        clear.size(), nonce, key.data());
  // A secret of 10 bytes gives 24 + 16 + 10 = 50 bytes and 67 characters; the macro adds one for
  // the closing zero, which the resize below cuts off.
  std::string text(sodium_base64_ENCODED_LEN(box.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
  sodium_bin2base64(text.data(), text.size(), box.data(), box.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  text.resize(std::char_traits<char>::length(text.c_str()));
  return std::string(SEALED_PREFIX) + text;
}

std::string Open_Secret(std::string_view stored) {
  if (!Is_Sealed(stored)) return std::string(stored);
  const std::string_view text = stored.substr(SEALED_PREFIX.size());
  // Base64 never decodes to more bytes than it has characters, so this size is enough.
  std::vector<unsigned char> box(text.size());
  std::size_t length = 0;
  if (sodium_base642bin(box.data(), box.size(), text.data(), text.size(), nullptr, &length, nullptr,
                        sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0 ||
      length < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
    return {};
  const Key key = The_Key();
  // Cannot wrap below zero, as anything shorter than nonce and tag was turned away above; 50 bytes
  // give back 10.
  std::string clear(length - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
  // Fails when the text was altered or sealed with another key; the caller then gets an empty
  // string.
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(clear.data()), box.data() + crypto_secretbox_NONCEBYTES,
                                 length - crypto_secretbox_NONCEBYTES, box.data(), key.data()) != 0)
    return {};
  return clear;
}

bool Is_Secret_Param(std::string_view param_id) {
  // Case and surrounding blanks do not matter, so " s_whats_token " matches as well.
  const std::string id = Upper_Text(Trim_Text(param_id));
  return id == "S_SMTP_USER_PASSWORD" || id == "S_WHATS_TOKEN";
}

}  // namespace zyl
