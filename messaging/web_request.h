#pragma once

// The HTTP client of the senders (the SMS and WhatsApp gateways), over libcurl. Synchronous: the
// caller waits for the answer, at most a connect timeout and a total timeout.
//
// Transport rules, whatever a gateway's settings say:
// - https with TLS 1.2 or later, the certificate and the host name verified against the system's
//   trusted authorities; a certificate the client cannot verify is refused;
// - plain http only to a host that resolves to loopback addresses alone (127.0.0.0/8, ::1: a gateway on
//   this machine, the tests' fakes), judged on the addresses and not the name's text, and the
//   connection then held to loopback addresses;
// - redirects followed to https addresses only;
// - form fields are sent in the body of a POST ("application/x-www-form-urlencoded"), each name and
//   value percent-encoded exactly once (a field marked as already encoded is sent as it is); a GET
//   carries them in its query string, encoded the same way. Secrets (tokens, passwords) therefore go
//   in bodies, never in an address, and nothing here logs a field.
// A failure's reply text says what failed in the client's words (never the address or a field).

#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"
#include "foundation/text.h"

namespace zyl {

struct T_Form_Field {
  std::string Name;
  std::string Value;
  bool Encoded = false;  // the value is percent-encoded already: sent unchanged
};

struct T_Web_Limits {
  long Connect_Seconds = 10;
  long Total_Seconds = 60;
};

// 0 with the answer's status and body (decoded as UTF-8 by the caller's use: kept as bytes), or -1 with
// the reason in the reply. `second` stays empty.
T_Result Web_Request(std::string_view address, std::string_view method, const std::vector<T_Form_Field>& fields,
                     int& status, std::string& second, std::string& reply, const T_Web_Limits& limits = {});
// The same with the fields as "name=value" lines (split at the first "=", both parts trimmed).
T_Result Web_Request(std::string_view address, std::string_view method, const T_Strings& field_lines, int& status,
                     std::string& second, std::string& reply);

// Percent-encoding of every byte outside the unreserved set (RFC 3986).
std::string URL_Encode(std::string_view text);

// Whether the address may be used: https, or http to a host resolving to loopback addresses only. Empty when it may, else why not.
std::string Refuse_Address(std::string_view address);

}  // namespace zyl
