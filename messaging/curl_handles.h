#pragma once

// Owners of libcurl's handles for the senders, and the one-line Base64 text their messages carry.

#include <curl/curl.h>
#include <sodium.h>

#include <string>
#include <string_view>

namespace zyl {

struct Curl_Deleter {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct Curl_Url_Deleter {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct Curl_List_Deleter {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
struct Curl_Mime_Deleter {
  void operator()(curl_mime* m) const { curl_mime_free(m); }
};

// Whether the host (a name or an address, IPv6 with or without brackets) resolves, and only to
// loopback addresses (127.0.0.0/8, ::1). Judged on the addresses, never on the name's text:
// "127.example.com" is a name like any other.
bool Resolves_To_Loopback(std::string_view host);
// Makes the handle connect to loopback addresses only: whatever a name resolves to when the handle
// connects, any other address is refused before a byte is sent.
void Connect_To_Loopback_Only(CURL* handle);

// Standard Base64 with padding and no line breaks.
inline std::string Base64_Line(std::string_view bytes) {
  if (bytes.empty()) return {};
  std::string text(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  text.resize(std::char_traits<char>::length(text.c_str()));
  return text;
}

}  // namespace zyl
