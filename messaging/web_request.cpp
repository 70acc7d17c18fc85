/*
 * Sends one HTTP form request through libcurl and hands back status and body, or -1 with a reason.
 * An address first passes Refuse_Address, which looks up a plain http host and admits it only if
 * it resolves to this machine; the handle is then bound to loopback sockets as well, because the
 * name is resolved again when connecting. Form_Body turns the fields into one encoded string,
 * which becomes the POST body or is joined to the query of a GET. The overload taking text lines
 * only splits them into fields and calls the main one.
 */
#include "messaging/web_request.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <memory>
#include <mutex>

#include "messaging/curl_handles.h"

namespace zyl {

namespace {

// call_once lets concurrent first callers wait for a single curl_global_init; later calls cost
// next to nothing, so each entry point that uses libcurl can call this first.
void Init_Curl() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// libcurl may deliver one answer in several pieces, without a closing zero, so each is appended by
// its length. Returning anything but the full byte count would make libcurl abort the transfer.
size_t Collect(char* data, size_t size, size_t count, void* target) {
  static_cast<std::string*>(target)->append(data, size * count);
  return size * count;
}

// libcurl allocates the text, so it is copied and released with curl_free. A part the address
// lacks comes back as an empty string.
std::string Url_Part(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text) return {};
  std::string result(text);
  curl_free(text);
  return result;
}

bool Loopback_Address(const sockaddr* address) {
  if (address == nullptr) return false;
  if (address->sa_family == AF_INET)
    return (ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr) >> 24) == 127;
  if (address->sa_family == AF_INET6) {
    const in6_addr& a = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
    if (IN6_IS_ADDR_LOOPBACK(&a)) return true;
    // An IPv4 loopback address written as IPv6 (::ffff:127.x.y.z).
    return IN6_IS_ADDR_V4MAPPED(&a) && a.s6_addr[12] == 127;
  }
  return false;
}

// libcurl calls this with the very address it is about to connect to, so the check cannot be
// bypassed by a later change of the name's resolution. CURL_SOCKET_BAD makes that connection
// attempt fail.
curl_socket_t Open_Loopback_Socket(void*, curlsocktype purpose, curl_sockaddr* address) {
  if (purpose == CURLSOCKTYPE_IPCXN && !Loopback_Address(&address->addr)) return CURL_SOCKET_BAD;
  return ::socket(address->family, address->socktype, address->protocol);
}

// Fields {a, "1 2"} and {b, "x"} give "a=1%202&b=x". The Encoded flag covers the value alone; the
// name is encoded regardless.
std::string Form_Body(const std::vector<T_Form_Field>& fields) {
  std::string body;
  for (const T_Form_Field& f : fields) {
    if (!body.empty()) body += '&';
    body += URL_Encode(f.Name);
    body += '=';
    body += f.Encoded ? f.Value : URL_Encode(f.Value);
  }
  return body;
}

}  // namespace

bool Resolves_To_Loopback(std::string_view host) {
  std::string name = Trim_Text(host);
  // A URL writes an IPv6 host in brackets, which getaddrinfo does not accept: "[::1]" becomes
  // "::1".
  if (name.size() > 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
  if (name.empty()) return false;
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) return false;
  // One address outside loopback is enough for a false answer. The start value true cannot leak
  // out for an empty list, since a null result has already returned.
  bool loopback = true;
  for (const addrinfo* a = found; a != nullptr; a = a->ai_next) loopback = loopback && Loopback_Address(a->ai_addr);
  ::freeaddrinfo(found);
  return loopback;
}

// The option stays on the handle, so it also governs connections opened for redirects.
void Connect_To_Loopback_Only(CURL* handle) {
  curl_easy_setopt(handle, CURLOPT_OPENSOCKETFUNCTION, Open_Loopback_Socket);
  curl_easy_setopt(handle, CURLOPT_OPENSOCKETDATA, nullptr);
}

std::string URL_Encode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  // The bytes are read as unsigned so that ch >> 4 stays between 0 and 15; a negative char would
  // index outside kHex. A space (0x20) becomes "%20", and a two-byte UTF-8 letter becomes two such
  // triplets.
  for (unsigned char ch : text) {
    const bool unreserved = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
                            ch == '-' || ch == '.' || ch == '_' || ch == '~';
    if (unreserved) {
      out += static_cast<char>(ch);
    } else {
      out += '%';
      out += kHex[ch >> 4];
      out += kHex[ch & 15];
    }
  }
  return out;
}

std::string Refuse_Address(std::string_view address) {
  Init_Curl();
  std::unique_ptr<CURLU, Curl_Url_Deleter> url(curl_url());
  // With flags 0 libcurl guesses no scheme, so a bare host name is an invalid address here.
  if (!url || curl_url_set(url.get(), CURLUPART_URL, std::string(address).c_str(), 0) != CURLUE_OK)
    return "Invalid address";
  const std::string scheme = Upper_Text(Url_Part(url.get(), CURLUPART_SCHEME));
  if (scheme == "HTTPS") return {};
  if (scheme == "HTTP" && Resolves_To_Loopback(Url_Part(url.get(), CURLUPART_HOST))) return {};
  return "Refused: only https addresses (plain http only on this machine)";
}

T_Result Web_Request(std::string_view address, std::string_view method, const std::vector<T_Form_Field>& fields,
                     int& status, std::string& second, std::string& reply, const T_Web_Limits& limits) {
  Init_Curl();
  // The outputs are cleared before anything can fail, so a -1 comes with status 0 and a reply
  // holding only the reason.
  status = 0;
  second.clear();
  reply.clear();
  if (std::string refused = Refuse_Address(address); !refused.empty()) {
    reply = std::move(refused);
    return -1;
  }
  std::unique_ptr<CURL, Curl_Deleter> curl(curl_easy_init());
  if (!curl) {
    reply = "The HTTP client cannot start";
    return -1;
  }
  CURL* c = curl.get();
  // Plain http was admitted for a name that resolved to this machine: it may connect nowhere else, even
  // if the name resolves differently by now.
  if (Upper_Text(Trim_Text(address)).rfind("HTTPS:", 0) != 0) Connect_To_Loopback_Only(c);
  const std::string body = Form_Body(fields);
  std::string target(address);
  const bool get = Upper_Text(Trim_Text(method)) == "GET";
  if (get && !body.empty()) target += (target.find('?') == std::string::npos ? "?" : "&") + body;
  // libcurl keeps a pointer to this list and does not copy it, so the list must live until the
  // transfer has ended.
  std::unique_ptr<curl_slist, Curl_List_Deleter> headers(
      curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded"));
  curl_easy_setopt(c, CURLOPT_URL, target.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(c, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, limits.Connect_Seconds);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, limits.Total_Seconds);
  // Keeps libcurl from using signals for its timeouts, which would be unsafe in a program with
  // several threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &reply);
  if (!get) {
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    // The size has to be set before COPYPOSTFIELDS, which copies that many bytes; without it
    // libcurl would measure the body up to the first zero byte.
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(c, CURLOPT_COPYPOSTFIELDS, body.c_str());
  }
  const CURLcode code = curl_easy_perform(c);
  // The reason replaces whatever part of the body had already arrived. An HTTP error status such
  // as 404 does not come here: it returns 0, and the caller must judge the status.
  if (code != CURLE_OK) {
    reply = std::string("HTTP client error : ") + curl_easy_strerror(code);
    return -1;
  }
  long answered = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &answered);
  status = static_cast<int>(answered);
  return 0;
}

T_Result Web_Request(std::string_view address, std::string_view method, const T_Strings& field_lines, int& status,
                     std::string& second, std::string& reply) {
  std::vector<T_Form_Field> fields;
  for (const std::string& line : field_lines) {
    // Only the first "=" splits, so "a=b=c" is the field a with value "b=c"; a line without one is
    // skipped.
    const std::size_t at = line.find('=');
    if (at == std::string::npos) continue;
    fields.push_back({Trim_Text(line.substr(0, at)), Trim_Text(line.substr(at + 1))});
  }
  return Web_Request(address, method, fields, status, second, reply);
}

}  // namespace zyl
