// The outbound senders against loopback fakes of their services: the SMS gateway's settings file and
// form post, the WhatsApp gateway's chat and document posts, and e-mail over SMTP with an attachment.
// Whatever a gateway answers, a secret (the gateway's password, the token) reaches neither an address
// nor the error log, and a certificate the client cannot verify is refused.

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../dictionary/services_fixture.h"
#include "database/param_table.h"
#include "foundation/secret_store.h"
#include "foundation/basic_session.h"
#include "foundation/error_log.h"
#include "foundation/sys_params.h"
#include "loopback_fakes.h"
#include "messaging/sms.h"
#include "messaging/smtp_mail.h"
#include "messaging/web_request.h"
#include "messaging/whats.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

// Bytes come back as stored, line ends included. A file that cannot be opened reads as empty text
// rather than failing, so a check that something is absent needs another check that the file has
// content.
std::string Read_File(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Points the per-user configuration folder at a temporary one, so the settings files written here
// do not touch the real ones. The fixture also empties the shared SMS() settings on both sides of
// a test, because they outlive it and would carry over into the next engine's run.
class Senders_Test : public test_services::Services_Db_Test {
 protected:
  void SetUp() override {
    Services_Db_Test::SetUp();
    // A skip in the base SetUp only returns from that function, so it has to be asked for here.
    // TearDown still runs after a skip, and its steps do no harm when nothing was set.
    if (IsSkipped()) return;
    // The process id keeps test programs running side by side apart. Tests within one process get
    // the same folder.
    config = std::filesystem::temp_directory_path() / ("zyl_senders_" + std::to_string(::getpid()));
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    SMS().Clear();
  }
  void TearDown() override {
    SMS().Clear();
    unsetenv("XDG_CONFIG_HOME");
    Services_Db_Test::TearDown();
  }
  std::string Error_Log() { return Read_File(Err_Log_Name(session_id())); }
  // The parameter names carry their own "=". The "#" in the password and the blank in the sender
  // are there to make the encoding visible in the posted body. Message_Encoded stays at its
  // default, which the round trip below expects to be LOGIC_FALSE.
  O_SMS Gateway(const std::string& url) {
    O_SMS s;
    s.URL = url;
    s.Message_Param_Name = "msg=";
    s.To_Param_Name = "to=";
    s.Add("user=acme");
    s.Add("password=Sms-Secret#1");
    s.Add("sender=ACME Co");
    return s;
  }
  std::filesystem::path config;
};

TEST_P(Senders_Test, SmsSettingsKeepTheFieldOrderAndTheirSecretsSealed) {
  // Written by hand: ORDER 2, 0, 1, and two fields of the same ORDER keep their file order.
  std::filesystem::create_directories(std::filesystem::path(SMS_Cfg_File_Name(session_id())).parent_path());
  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // load. Each DATA value contains a "=" of its own: only the first one on the line separates key
  // from value.
  std::ofstream(SMS_Cfg_File_Name(session_id())) << "[MAIN]\nURL=http://127.0.0.1:1/send\nMSG_PARAM_NAME=msg=\n"
                                                    "MSG_ENCODED=1\nTO_PARAM_NAME=to=\n\n"
                                                    "[PARAM_1]\nDATA=c=3\nORDER=2\n\n[PARAM_2]\nDATA=a=1\nORDER=0\n\n"
                                                    "[PARAM_3]\nDATA=b=2\nORDER=1\n\n[PARAM_4]\nDATA=b2=2\nORDER=1\n\n"
                                                    "[PARAM_5]\nDATA=\nORDER=0\n";
  O_SMS loaded;
  ASSERT_EQ(loaded.Load_From_Ini(session_id()), 0);
  EXPECT_EQ(loaded.URL, "http://127.0.0.1:1/send");
  EXPECT_EQ(loaded.Message_Encoded, LOGIC_TRUE);
  // ORDER 2, 0, 1, 1 sorts to a, b, b2, c. PARAM_5 has no data and is dropped, although its ORDER
  // 0 would put it beside "a=1".
  EXPECT_EQ(loaded.Lines(), T_Strings({"a=1", "b=2", "b2=2", "c=3"}));

  // Saved and read again: the same settings; saved again: the same file but for the new seals.
  O_SMS gateway = Gateway("https://sms.example.test/send");
  ASSERT_EQ(gateway.Save2Ini(session_id()), 0);
  const std::string file = Read_File(SMS_Cfg_File_Name(session_id()));
  EXPECT_EQ(file.find("Sms-Secret#1"), std::string::npos);
  // The account is sealed as well as the password: a fixed field is not stored readable just
  // because its name looks harmless.
  EXPECT_EQ(file.find("acme"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(::stat(SMS_Cfg_File_Name(session_id()).c_str(), &st), 0);
  // The mask leaves the permission bits only: read and write for the owner, nothing for group or
  // others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  O_SMS again;
  ASSERT_EQ(again.Load_From_Ini(session_id()), 0);
  EXPECT_EQ(again.URL, gateway.URL);
  EXPECT_EQ(again.Message_Param_Name, "msg=");
  EXPECT_EQ(again.To_Param_Name, "to=");
  EXPECT_EQ(again.Message_Encoded, LOGIC_FALSE);
  EXPECT_EQ(again.Lines(), gateway.Lines());

  // A file without [MAIN] has no address: nothing is sent.
  std::ofstream(SMS_Cfg_File_Name(session_id())) << "[PARAM_1]\nDATA=a=1\nORDER=0\n";
  // Loading succeeds even without an address, so the refusal has to come from the send, which
  // takes its settings from SMS() when none are passed.
  ASSERT_EQ(SMS().Load_From_Ini(session_id()), 0);
  EXPECT_EQ(Send_SMS(session_id(), "0501", "Hi"), SMS_NOT_SENT);
}

TEST_P(Senders_Test, AnSmsIsOneFormPostEncodedOnce) {
  Fake_Http_Server gateway;
  gateway.Answer(200, "OK:1234");
  const std::string text = "Due today: مرحبا 50% & more";
  // Both values of the flag must give the same body on the wire: the setting may not cause a
  // second encoding or leave one out.
  for (const T_Logic encoded : {LOGIC_TRUE, LOGIC_FALSE}) {
    O_SMS s = Gateway(gateway.Url("/send"));
    s.Message_Encoded = encoded;
    ASSERT_EQ(Send_SMS(session_id(), s, "0501;0502", text), 0);
    const T_Http_Request got = gateway.Requests().back();
    EXPECT_EQ(got.Method, "POST");
    EXPECT_EQ(got.Path, "/send");
    EXPECT_EQ(got.Content_Type, "application/x-www-form-urlencoded");
    // The fixed fields, then the numbers, then the message; each decoded once gives what was meant.
    EXPECT_EQ(got.Body.rfind("user=acme&password=Sms-Secret%231&sender=ACME%20Co&to=0501%3B0502&msg=", 0), 0u)
        << got.Body;
    // "50%" once encoded is "50%25", never "50%2525".
    EXPECT_NE(got.Body.find("msg=Due%20today%3A%20%D9%85%D8%B1%D8%AD%D8%A8%D8%A7%2050%25%20%26%20more"), std::string::npos)
        << got.Body;
    const auto fields = Form_Fields(got.Body);
    EXPECT_EQ(fields.at("msg"), text);
    EXPECT_EQ(fields.at("to"), "0501;0502");
  }
}

TEST_P(Senders_Test, AnSmsIsSentOnlyWhenTheGatewayAnswers2xxWithABody) {
  Fake_Http_Server gateway;
  struct Case {
    int status;
    const char* body;
    T_Result result;
  };
  // Neither half is enough alone: 500 has a body but the wrong status, 200 has the right status
  // but no body. 201 shows that success is not limited to 200.
  for (const Case& c : std::vector<Case>{{500, "error", SMS_NOT_SENT}, {404, "", SMS_NOT_SENT},
                                         {200, "", SMS_NOT_SENT}, {201, "queued", 0}}) {
    gateway.Answer(c.status, c.body);
    EXPECT_EQ(Send_SMS(session_id(), Gateway(gateway.Url("/send")), "0501", "Hi"), c.result) << c.status;
  }
  const std::string log = Error_Log();
  // Finding the status proves the log was written and read, which gives the search for the
  // password on the next line its meaning.
  EXPECT_NE(log.find("HTTP 500"), std::string::npos);
  EXPECT_EQ(log.find("Sms-Secret"), std::string::npos);
  // No address, or a plain address off this machine: nothing leaves.
  const std::size_t posts = gateway.Requests().size();
  EXPECT_EQ(Send_SMS(session_id(), Gateway(""), "0501", "Hi"), SMS_NOT_SENT);
  // The name ends in .invalid, a reserved ending that resolves to no host. The fake's own plain
  // http address is accepted above because it is on this machine.
  EXPECT_EQ(Send_SMS(session_id(), Gateway("http://sms.example.invalid/send"), "0501", "Hi"), SMS_NOT_SENT);
  EXPECT_EQ(gateway.Requests().size(), posts);
}

TEST_P(Senders_Test, ACertificateTheClientCannotVerifyIsRefused) {
  Fake_Http_Server gateway(/*tls=*/true);
  std::string reply;
  EXPECT_EQ(Send_Whats_Message(gateway.Url(), "INST1", "Tok-Secret-9", "0501", "Hi", "", std::nullopt, reply), -1);
  EXPECT_TRUE(gateway.Requests().empty());
  // The count is kept on the server's side, which may notice the broken handshake a little after
  // the client has returned, hence a wait instead of a direct comparison.
  EXPECT_TRUE(gateway.Wait_For_Refused_Handshakes(1)) << gateway.Refused_Handshakes();
  EXPECT_EQ(reply.find("Tok-Secret-9"), std::string::npos);
  // The SMS path must refuse the same certificate, but reports it with its own result code rather
  // than -1.
  EXPECT_EQ(Send_SMS(session_id(), Gateway(gateway.Url("/send")), "0501", "Hi"), SMS_NOT_SENT);
  EXPECT_TRUE(gateway.Requests().empty());
}

TEST_P(Senders_Test, WhatsAppChatAndDocumentPosts) {
  Fake_Http_Server gateway;
  gateway.Answer(200, R"({"id":"m1","sent":"true","message":" ok "})");
  std::string reply;
  // Blanks and "+" dropped, ";" between numbers as ","; the base with or without its last "/".
  for (const std::string& base : {gateway.Url("/api"), gateway.Url("/api/")}) {
    ASSERT_EQ(Send_Whats_Message(base, " INST1 ", "Tok-Secret-9", " +966 501;+966 502 ", "  Hello  ", "", std::nullopt,
                                 reply),
              0);
    const T_Http_Request got = gateway.Requests().back();
    EXPECT_EQ(got.Path, "/api/INST1/messages/chat");
    // The whole body is compared, so the order of the fields is fixed too. " +966 501;+966 502 "
    // becomes 966501,966502 with the comma sent as %2C, and the text loses its outer blanks.
    EXPECT_EQ(got.Body, "token=Tok-Secret-9&to=966501%2C966502&body=Hello");
    EXPECT_EQ(reply, "m1=true ok\n");
  }
  // A file of zero bytes, given and read, is a document with an empty "document".
  ASSERT_EQ(Send_Whats_Message(gateway.Url(), "INST1", "Tok-Secret-9", "501", "Report", "/tmp/out/empty.pdf",
                               std::string(), reply),
            0);
  auto fields = Form_Fields(gateway.Requests().back().Body);
  EXPECT_EQ(gateway.Requests().back().Path, "/INST1/messages/document");
  EXPECT_EQ(fields.at("filename"), "empty.pdf");
  EXPECT_EQ(fields.at("document"), "");
  EXPECT_EQ(fields.at("caption"), "Report");
  // With a document the text travels as the caption, and the chat field is not sent beside it.
  EXPECT_EQ(fields.count("body"), 0u);
  // A file with content: its bytes in Base64 on one line.
  ASSERT_EQ(Send_Whats_Message(gateway.Url(), "INST1", "Tok-Secret-9", "501", "", "r.txt", std::string(100, 'x'), reply),
            0);
  fields = Form_Fields(gateway.Requests().back().Body);
  // 100 bytes make 34 groups of three, the last one padded, and 34 * 4 = 136 characters. That is
  // longer than a 76-character MIME line, so a wrapping encoder would show up in the next check.
  EXPECT_EQ(fields.at("document").size(), 136u);
  EXPECT_EQ(fields.at("document").find('\n'), std::string::npos);
  // Missing settings, receiver or text: nothing is posted.
  const std::size_t posts = gateway.Requests().size();
  // Kept in a named string because the cases below hold pointers into it, which must stay valid
  // for the whole loop.
  const std::string url = gateway.Url();
  // Every element is a const char*, so the four tuples share one type, as the braced list
  // requires. The receiver " + " is not empty as typed but is once blanks and "+" are dropped; the
  // text of two blanks likewise after trimming.
  for (auto [base, token, to, text, why] :
       {std::tuple{"", "t", "1", "x", "Invalid Null Base URL"}, {url.c_str(), "", "1", "x", "Invalid Null Token"},
        {url.c_str(), "t", " + ", "x", "Invalid Null Receiver"},
        {url.c_str(), "t", "1", "  ", "Invalid Null Message Body"}}) {
    EXPECT_EQ(Send_Whats_Message(base, "I", token, to, text, "", std::nullopt, reply), -1);
    EXPECT_EQ(reply, why);
  }
  EXPECT_EQ(gateway.Requests().size(), posts);
  // An error status.
  gateway.Answer(500, "down");
  EXPECT_EQ(Send_Whats_Message(gateway.Url(), "I", "Tok-Secret-9", "1", "x", "", std::nullopt, reply), -1);
  // Only the status is reported; the gateway's own text "down" does not appear in the reply.
  EXPECT_EQ(reply, "500:");
}

TEST_P(Senders_Test, WhatsAppFilesStopAtTheFirstFailureAndTheTokenStaysOutOfTheLog) {
  Fake_Http_Server gateway;
  const std::string comp = get_session_comp_id(session_id());
  ASSERT_EQ(Save_Param_Value(session_id(), "00", comp, "NO", "S_WHATS_PROVIDER_URL", gateway.Url()), 0);
  ASSERT_EQ(Save_Param_Value(session_id(), "00", comp, "NO", "S_WHATS_USER_ID", "INST1"), 0);
  ASSERT_EQ(Save_Param_Value(session_id(), "00", comp, "NO", "S_WHATS_TOKEN", "Tok-Secret-9"), 0);
  const std::filesystem::path dir = config / "files";
  std::filesystem::create_directories(dir);
  // c.txt does exist, so its absence from the requests can only come from stopping at b.txt.
  for (const char* name : {"a.txt", "c.txt"}) std::ofstream(dir / name) << name;
  // The second file is missing: the third is not sent.
  const T_Strings files{(dir / "a.txt").string(), (dir / "b.txt").string(), (dir / "c.txt").string()};
  EXPECT_EQ(Send_Whats_Files(session_id(), "501", "Files", files), -1);
  ASSERT_EQ(gateway.Requests().size(), 1u);
  EXPECT_EQ(Form_Fields(gateway.Requests()[0].Body).at("token"), "Tok-Secret-9");
  gateway.Answer(403, "bad token");
  EXPECT_EQ(Send_Whats(session_id(), "501", "Hi", ""), -1);
  EXPECT_EQ(Error_Log().find("Tok-Secret"), std::string::npos);
  ASSERT_EQ(Save_Param_Value(session_id(), "00", comp, "NO", "S_WHATS_TOKEN", ""), 0);
  // Missing settings have a result of their own, distinct from the -1 of a refused or failed send.
  EXPECT_EQ(Send_Whats(session_id(), "501", "Hi", ""), WHATS_MISSING_SETTINGS);
}

// A plain TEST: parsing needs no database, so it runs once instead of once per engine.
TEST(Whats_Reply_Test, TheAnswerObjectsBecomeLines) {
  struct Case {
    const char* answer;
    const char* lines;
  };
  // The id and "sent" may be JSON strings or a bare number and boolean; both give the same text. A
  // message follows after a blank, and an answer that is not JSON gives no lines instead of an
  // error.
  for (const Case& c : std::vector<Case>{{"", ""},
                                         {"  ", ""},
                                         {R"({"id":"1","sent":"true"})", "1=true\n"},
                                         {R"([{"id":"1","sent":"true"},{"id":2,"sent":false,"message":"x"}])",
                                          "1=true\n2=false x\n"},
                                         {"not json", ""}})
    EXPECT_EQ(Parse_Whats_Reply(c.answer), c.lines) << c.answer;
}

TEST_P(Senders_Test, MailGoesOverSmtpWithItsAttachment) {
  Fake_Smtp_Server server;
  const std::filesystem::path dir = config / "mail";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "report.csv") << "a,b\n1,2\n";
  std::ofstream(dir / "empty.txt");
  // The port is the one the fake listens on, so the server has to exist before the settings are
  // filled.
  T_Smtp_Settings s{.Server = "127.0.0.1", .Port = server.Port(), .User = "mailer", .Password = "Mail-Secret-7",
                    .Mode = 1, .Sender = "ledger@acme.test"};
  std::string reason;
  ASSERT_EQ(Send_SMTP_Mail(s, "a@acme.test; b@acme.test", "c@acme.test", "تقرير Report", "Body text",
                           {(dir / "report.csv").string(), (dir / "empty.txt").string()}, &reason),
            0)
      << reason;
  ASSERT_EQ(server.Sessions_After(1).size(), 1u);
  const T_Smtp_Session got = server.Sessions()[0];
  EXPECT_EQ(got.Mail_From, "<ledger@acme.test>");
  // The Cc address needs its own RCPT command, after those of the To list: the Cc header alone
  // delivers nothing.
  EXPECT_EQ(got.Rcpt_To, (std::vector<std::string>{"<a@acme.test>", "<b@acme.test>", "<c@acme.test>"}));
  // The login is NUL, user, NUL, password: 1 + 6 + 1 + 13 = 21 bytes. The length must be given, as
  // the string would otherwise end at the first NUL; change it together with the user or password.
  EXPECT_EQ(got.Auth, Base64_Of(std::string("\0mailer\0Mail-Secret-7", 21)));
  // The subject holds Arabic letters, so it must go as an encoded word; a raw header line is
  // limited to ASCII.
  EXPECT_NE(got.Data.find("Subject: =?UTF-8?B?"), std::string::npos);
  EXPECT_NE(got.Data.find("Cc: c@acme.test"), std::string::npos);
  EXPECT_NE(got.Data.find("filename=\"report.csv\""), std::string::npos);
  EXPECT_NE(got.Data.find("YSxiCjEsMgo="), std::string::npos);  // the file's bytes in Base64
  EXPECT_NE(got.Data.find("filename=\"empty.txt\""), std::string::npos);
  EXPECT_NE(got.Data.find("Body text"), std::string::npos);

  // No receiver, or an attachment that cannot be read: an error, and nothing is sent.
  EXPECT_EQ(Send_SMTP_Mail(s, " ; ", "", "S", "B", {}, &reason), MAIL_INVALID_DATA);
  EXPECT_EQ(Send_SMTP_Mail(s, "a@acme.test", "", "S", "B", {(dir / "missing.pdf").string()}, &reason),
            MAIL_INVALID_DATA);
  // Still only the first mail's session: both errors are found before a connection is opened.
  EXPECT_EQ(server.Sessions().size(), 1u);
}

// Runs each TEST_P above once per database engine, with the engine in the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, Senders_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
