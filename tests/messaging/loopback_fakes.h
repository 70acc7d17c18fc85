/*
 * Runs small TCP servers inside the test process, so that a sender's real network traffic can be
 * read back afterwards. The base class owns the listening socket and its thread, and hands each
 * accepted connection to the derived server's Serve, which plays the protocol and stores what it
 * read under the shared lock. The test thread points the sender at Port or Url, lets it send, then
 * takes copies of the records. A derived server starts the thread in its constructor and stops it
 * first in its destructor. Form_Fields and Base64_Of help a test compare encoded text.
 */
#pragma once

// In-process stand-ins for the outside services the senders talk to, each on a free port of the
// loopback address, each recording what it received: an HTTP gateway (plain, or TLS with a self-signed
// certificate that a client verifying certificates must refuse) and an SMTP server.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zyl::test {

// Protocol text as the fakes compare it.
inline std::string Fake_Case(std::string s, bool upper) {
  // The cast to unsigned char is needed because toupper and tolower are undefined for negative
  // values, which bytes above 127 give where char is signed.
  for (char& c : s)
    c = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c)) : std::tolower(static_cast<unsigned char>(c)));
  return s;
}
inline std::string Fake_Trim(const std::string& s) {
  const std::size_t a = s.find_first_not_of(" \t");
  const std::size_t b = s.find_last_not_of(" \t\r\n");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// A listening socket on 127.0.0.1 and a thread serving one connection at a time.
class Loopback_Server {
 public:
  Loopback_Server() {
    f_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, so bind picks a free one; getsockname then reads it back into the same
    // structure, in network byte order.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(f_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(f_listen, 8);
    socklen_t len = sizeof addr;
    ::getsockname(f_listen, reinterpret_cast<sockaddr*>(&addr), &len);
    f_port = ntohs(addr.sin_port);
  }
  virtual ~Loopback_Server() { Stop(); }
  int Port() const { return f_port; }

 protected:
  // Called from the derived constructor, not from the base one: the thread calls the virtual
  // Serve, so the derived members must exist before a connection arrives.
  void Start() {
    f_thread = std::thread([this] {
      for (;;) {
        const int fd = ::accept(f_listen, nullptr, nullptr);
        // A connection may still be accepted while the server is stopping; it is closed unserved.
        if (fd < 0 || f_stopping) {
          if (fd >= 0) ::close(fd);
          return;
        }
        Serve(fd);
        ::close(fd);
      }
    });
  }
  // A second call does nothing, since the thread is no longer joinable. A derived destructor must
  // call it before its own members go, because the base destructor runs too late to protect them
  // from a running Serve. The join waits for the connection being served to end.
  void Stop() {
    if (!f_thread.joinable()) return;
    f_stopping = true;
    ::shutdown(f_listen, SHUT_RDWR);
    ::close(f_listen);
    f_thread.join();
  }
  // Runs on the server's thread, one connection at a time. The accept loop closes fd afterwards,
  // so an implementation must not.
  virtual void Serve(int fd) = 0;

  // Reads byte by byte so that nothing after the newline is taken from the socket. The line keeps
  // its "\r\n"; false means the connection ended or failed first.
  static bool Read_Line(int fd, std::string& line) {
    line.clear();
    char ch;
    while (::recv(fd, &ch, 1, 0) == 1) {
      line += ch;
      if (ch == '\n') return true;
    }
    return false;
  }
  // MSG_NOSIGNAL keeps a client that has already hung up from killing the test process with
  // SIGPIPE.
  static void Send(int fd, const std::string& text) { ::send(fd, text.data(), text.size(), MSG_NOSIGNAL); }

  // Guards what the server thread and the test thread share: the derived servers' records and the
  // answer to give.
  std::mutex f_lock;

 private:
  int f_listen = -1;
  int f_port = 0;
  std::atomic<bool> f_stopping{false};
  std::thread f_thread;
};

struct T_Http_Request {
  std::string Method, Path, Content_Type, Body;
};

// The gateway: records each request and answers with the status and body set.
class Fake_Http_Server : public Loopback_Server {
 public:
  // Start comes last, so the certificate is in place before the first handshake.
  explicit Fake_Http_Server(bool tls = false) : f_tls(tls) {
    if (tls) Make_Tls();
    Start();
  }
  // The thread must have ended before the TLS context it uses is freed.
  ~Fake_Http_Server() override {
    Stop();
    if (f_ctx) SSL_CTX_free(f_ctx);
  }
  std::string Url(const std::string& path = "/") const {
    return std::string(f_tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(Port()) + path;
  }
  void Answer(int status, std::string body) {
    std::lock_guard guard(f_lock);
    f_status = status;
    f_body = std::move(body);
  }
  // Returns a copy, taken under the lock. A request is stored before its answer is sent, so a
  // client that has its answer will find its request here.
  std::vector<T_Http_Request> Requests() {
    std::lock_guard guard(f_lock);
    return f_requests;
  }
  int Refused_Handshakes() const { return f_refused; }
  // The client may see its handshake fail before the server's thread has counted it: waits (up to
  // ten seconds) until `count` refusals are counted, and says whether they were.
  bool Wait_For_Refused_Handshakes(int count) const {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (f_refused < count && std::chrono::steady_clock::now() < give_up)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return f_refused >= count;
  }

 private:
  void Serve(int fd) override {
    SSL* ssl = nullptr;
    if (f_tls) {
      ssl = SSL_new(f_ctx);
      SSL_set_fd(ssl, fd);
      // A client that rejects the certificate breaks off here: the handshake is counted and no
      // request is recorded.
      if (SSL_accept(ssl) != 1) {
        ++f_refused;
        SSL_free(ssl);
        return;
      }
    }
    auto read = [&](char* buf, int n) { return ssl ? SSL_read(ssl, buf, n) : static_cast<int>(::recv(fd, buf, n, 0)); };
    std::string data;
    char buf[4096];
    std::size_t header_end = std::string::npos;
    // The blank line may be split between two reads, so the whole text is searched again after
    // each one.
    while (header_end == std::string::npos) {
      const int got = read(buf, sizeof buf);
      if (got <= 0) break;
      data.append(buf, got);
      header_end = data.find("\r\n\r\n");
    }
    if (header_end == std::string::npos) {
      if (ssl) SSL_free(ssl);
      return;
    }
    T_Http_Request request;
    const std::string head = data.substr(0, header_end);
    request.Method = head.substr(0, head.find(' '));
    // For "POST /a HTTP/1.1" the path starts at 5 and the next blank is at 7, giving "/a". A query
    // string stays part of the path.
    const std::size_t path_at = head.find(' ') + 1;
    request.Path = head.substr(path_at, head.find(' ', path_at) - path_at);
    std::size_t length = 0;
    std::size_t at = 0;
    // Starting at the first line break skips the request line. Names are matched in lower case,
    // but values are cut from the line as sent.
    while ((at = head.find("\r\n", at)) != std::string::npos) {
      at += 2;
      const std::string line = head.substr(at, head.find("\r\n", at) - at);
      const std::string lower = Fake_Case(line, false);
      if (lower.rfind("content-length:", 0) == 0) length = std::stoul(line.substr(15));
      if (lower.rfind("content-type:", 0) == 0) request.Content_Type = Fake_Trim(line.substr(13));
    }
    // The last header read may already have brought part of the body; the loop fetches the rest up
    // to Content-Length. If the client closes early, the shorter body is still recorded.
    request.Body = data.substr(header_end + 4);
    while (request.Body.size() < length) {
      const int got = read(buf, sizeof buf);
      if (got <= 0) break;
      request.Body.append(buf, got);
    }
    int status;
    std::string body;
    {
      // The answer is copied out so that the lock is not held during the network write.
      std::lock_guard guard(f_lock);
      f_requests.push_back(request);
      status = f_status;
      body = f_body;
    }
    const std::string answer = "HTTP/1.1 " + std::to_string(status) + " Answer\r\nContent-Length: " +
                               std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    if (ssl) {
      SSL_write(ssl, answer.data(), static_cast<int>(answer.size()));
      SSL_shutdown(ssl);
      SSL_free(ssl);
    } else {
      Send(fd, answer);
    }
  }
  // A self-signed certificate for 127.0.0.1, made for this server alone.
  void Make_Tls() {
    EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
    X509* cert = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from an hour ago to an hour ahead.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject are the same name and the certificate is signed with its own key, so no
    // known authority vouches for it.
    X509_set_issuer_name(cert, name);
    X509_sign(cert, key, EVP_sha256());
    f_ctx = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(f_ctx, cert);
    SSL_CTX_use_PrivateKey(f_ctx, key);
    // The context holds its own references to both, so these are released here.
    X509_free(cert);
    EVP_PKEY_free(key);
  }

  bool f_tls;
  SSL_CTX* f_ctx = nullptr;
  int f_status = 200;
  std::string f_body = "[{\"id\":\"1\",\"sent\":\"true\",\"message\":\"ok\"}]";
  std::vector<T_Http_Request> f_requests;
  std::atomic<int> f_refused{0};
};

struct T_Smtp_Session {
  std::string Auth;  // the credentials line(s) as sent (Base64)
  std::string Mail_From;
  std::vector<std::string> Rcpt_To;
  std::string Data;
};

// The mail server: speaks enough SMTP for one message per connection and records its envelope.
class Fake_Smtp_Server : public Loopback_Server {
 public:
  Fake_Smtp_Server() { Start(); }
  ~Fake_Smtp_Server() override { Stop(); }
  std::vector<T_Smtp_Session> Sessions() {
    std::lock_guard guard(f_lock);
    return f_sessions;
  }
  // The sessions once that many have ended (the client may return before the server has closed);
  // what there is after five seconds.
  std::vector<T_Smtp_Session> Sessions_After(std::size_t count) {
    for (int i = 0; i < 500 && Sessions().size() < count; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return Sessions();
  }

 private:
  void Serve(int fd) override {
    T_Smtp_Session session;
    Send(fd, "220 fake.test ESMTP\r\n");
    std::string line;
    while (Read_Line(fd, line)) {
      // Only the command is compared in upper case; values come from the original line, because
      // Base64 depends on case.
      const std::string upper = Fake_Case(line, true);
      if (upper.rfind("EHLO", 0) == 0) {
        Send(fd, "250-fake.test\r\n250-AUTH PLAIN LOGIN\r\n250 8BITMIME\r\n");
      } else if (upper.rfind("AUTH PLAIN", 0) == 0) {
        std::string credentials = Fake_Trim(line.substr(10));
        // Credentials may follow on the same line; if not, the 334 reply asks for them and the
        // next line is read.
        if (credentials.empty()) {
          Send(fd, "334 \r\n");
          Read_Line(fd, credentials);
        }
        session.Auth = Fake_Trim(credentials);
        Send(fd, "235 accepted\r\n");
      } else if (upper.rfind("MAIL FROM:", 0) == 0) {
        session.Mail_From = Fake_Trim(line.substr(10));
        Send(fd, "250 ok\r\n");
      } else if (upper.rfind("RCPT TO:", 0) == 0) {
        session.Rcpt_To.push_back(Fake_Trim(line.substr(8)));
        Send(fd, "250 ok\r\n");
      } else if (upper.rfind("DATA", 0) == 0) {
        Send(fd, "354 go on\r\n");
        std::string data_line;
        while (Read_Line(fd, data_line) && data_line != ".\r\n") session.Data += data_line;
        Send(fd, "250 queued\r\n");
      } else if (upper.rfind("QUIT", 0) == 0) {
        Send(fd, "221 bye\r\n");
        break;
      } else {
        Send(fd, "250 ok\r\n");
      }
    }
    // Stored only when the conversation ends, by QUIT or a closed connection, which is why tests
    // wait with Sessions_After. A connection that sent no mail also adds a session.
    std::lock_guard guard(f_lock);
    f_sessions.push_back(session);
  }
  std::vector<T_Smtp_Session> f_sessions;
};

// A form body's fields, each value percent-decoded once ("+" read as a blank).
inline std::map<std::string, std::string> Form_Fields(const std::string& body) {
  auto decode = [](const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (s[i] == '+') {
        // A "%" without two characters after it is kept as it stands.
        out += ' ';
      } else if (s[i] == '%' && i + 2 < s.size()) {
        out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
        i += 2;
      } else {
        out += s[i];
      }
    }
    return out;
  };
  std::map<std::string, std::string> fields;
  std::size_t at = 0;
  // Pairs are split before decoding, so an encoded "&" stays inside its value. For "a=1&b=x%20y"
  // the cuts are at 3 and 11, giving "1" and "x y". A repeated name keeps its last value.
  while (at <= body.size() && !body.empty()) {
    const std::size_t end = std::min(body.find('&', at), body.size());
    const std::string pair = body.substr(at, end - at);
    const std::size_t eq = pair.find('=');
    fields[decode(pair.substr(0, eq))] = eq == std::string::npos ? "" : decode(pair.substr(eq + 1));
    at = end + 1;
  }
  return fields;
}

// Standard Base64 of the bytes (the form SMTP's AUTH PLAIN carries).
inline std::string Base64_Of(const std::string& bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
    for (int k = 18; k >= 0; k -= 6) out += kAlphabet[(v >> k) & 63];
  }
  // One or two bytes are left over and "=" fills the group to four characters: "M" gives "TQ==",
  // "Ma" gives "TWE=".
  if (i < bytes.size()) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

}  // namespace zyl::test
