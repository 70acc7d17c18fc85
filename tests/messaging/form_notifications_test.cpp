// Notifications as a document's save sends them. The administrator has left four rules for the
// document form: (1) internal mail to three users with the description as the message's line; (2) a
// WhatsApp text whose gateway fails, then an e-mail; (3) a rule whose filter does not hold; (4) an
// e-mail, a WhatsApp text and an SMS. Saving a new document gives the three users a message each (the
// document attached), the mail server rule 4's e-mail only (rule 2's was gated on its own failed
// WhatsApp send, which the user is told of), the gateway rule 4's chat post, the SMS gateway one form
// post; rule 3 sends nothing. A rule's query that would write is never run. A rule that includes the
// form's image mails the printed form as PNG attachments, sends each picture by WhatsApp with the
// subject as caption, and leaves no picture behind.

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "../forms/data_form_fixture.h"
#include "database/param_table.h"
#include "database/query.h"
#include "foundation/basic_session.h"
#include "foundation/scramble.h"
#include "foundation/session_temp.h"
#include "foundation/sys_params.h"
#include "loopback_fakes.h"
#include "messaging/dureve.h"
#include "messaging/messaging_module.h"
#include "messaging/notification_send.h"
#include "messaging/sms.h"
#include "platform/ui/graphics.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

class Form_Notifications_Test : public Data_Form_Test {
 protected:
  void SetUp() override {
    Data_Form_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    config_ = std::filesystem::temp_directory_path() / ("zyl_notify_" + std::to_string(::getpid()));
    setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
    ASSERT_EQ(Start_Messaging_Module(), 0);
    started_ = true;
    get_session_params(session_id()).use_Dureve(LOGIC_TRUE);
    ASSERT_EQ(Prepare_Dureve_Table(session_id()), 0);
  }
  void TearDown() override {
    if (started_) Stop_Messaging_Module();
    SMS().Clear();
    unsetenv("XDG_CONFIG_HOME");
    Data_Form_Test::TearDown();
  }
  void Param(const std::string& id, const std::string& value) {
    ASSERT_EQ(Save_Param_Value(session_id(), "00", get_session_comp_id(session_id()), "NO", id, value), 0)
        << id;
  }
  // A rule file as the definition form writes it.
  void Rule(const std::string& no, const std::string& text) {
    std::string folder = get_session_path(session_id());
    if (!folder.empty() && folder.back() != '/') folder += "/";
    std::filesystem::create_directories(folder + "NOTIFY");
    std::ofstream(folder + "NOTIFY/ZT_DOC_FORM_" + get_session_comp_id(session_id()) + "_" + no + ".NTF")
        << text;
  }
  std::vector<std::string> Mail_Rows() {
    O_Query q;
    q.SQL = {
        "Select A.RCV_DICT_VAL, A.IS_BASE, A.S_RESALAH, A.LSUBJECT, A.ATTACH, A.BODY From &S_DUREVE_TBL A",
        "Order By A.RCV_DICT_VAL"};
    EXPECT_EQ(q.Open_Query(session_id()), 0);
    std::vector<std::string> rows;
    for (q.First(); !q.Eof(); q.Next()) {
      rows.push_back(q.AsText_trim("RCV_DICT_VAL") + "/" + q.AsText_trim("IS_BASE") + "/" +
                     q.AsText_trim("LSUBJECT") + "/" + q.AsText_trim("ATTACH") + "/" + q.AsText_trim("BODY"));
      ids_.insert(q.AsText_trim("S_RESALAH"));
    }
    return rows;
  }
  // The PNG files in the session's temporary folder.
  std::vector<std::string> Temp_Pictures() {
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(get_session_temp_folder(session_id()), ec))
      if (e.path().extension() == ".PNG") found.push_back(e.path().string());
    return found;
  }
  std::filesystem::path config_;
  bool started_ = false;
  std::set<std::string> ids_;
};

TEST_P(Form_Notifications_Test, ASavedDocumentSendsEveryRuleThatHoldsEachOnItsOwn) {
  Fake_Smtp_Server smtp;
  Param("S_SMTP_SERVER_NAME", "127.0.0.1");
  Param("S_SMTP_PORT_NO", std::to_string(smtp.Port()));
  Param("S_SMTP_MAIL", "ledger@acme.test");
  Param("S_SMTP_MODE", "1");
  Fake_Http_Server whats;
  whats.Answer(200, R"({"id":"1","sent":"true"})");
  Param("S_WHATS_PROVIDER_URL", whats.Url());
  Param("S_WHATS_USER_ID", "INST7");
  Param("S_WHATS_TOKEN", "Tok-Secret-7");
  Fake_Http_Server sms;
  sms.Answer(200, "OK:1");
  std::filesystem::create_directories(std::filesystem::path(SMS_Cfg_File_Name(session_id())).parent_path());
  std::ofstream(SMS_Cfg_File_Name(session_id()))
      << "[MAIN]\nURL=" << sms.Url("/send") << "\nMSG_PARAM_NAME=msg=\nTO_PARAM_NAME=to=\n";

  Rule("1",
       "[MAIN]\nANAME=مستند\nLNAME=New document\nADD=1\n"
       "[SEND_TO_1]\nSEND_BY=DUREVE\nTO_TYPE=0\nTO_ID=U1\n[SEND_TO_2]\nSEND_BY=DUREVE\nTO_TYPE=0\nTO_ID=U2\n"
       "[SEND_TO_3]\nSEND_BY=DUREVE\nTO_TYPE=3\nDATA=U3\n"
       "[DATA_CTRL_1]\nGET_BY=0\nCTRL=ANAME\n"
       "[FILTER_1]\nSTART_PART=0\nDATA_TYPE=C\nOPERATOR=<>\nOPR1_TYPE=0\nOPR1_CTRL=ANAME\nOPR2_TYPE=1\nOPR2_"
       "VALUE=\n");
  // Rule 2's WhatsApp number comes from a control the form does not have: the send fails.
  Rule("2",
       "[MAIN]\nLNAME=Gated\n[SEND_TO_1]\nSEND_BY=WHATS\nTO_TYPE=1\nTO_ID=NO_SUCH\nFLD_NAME=MOBILE\n"
       "[SEND_TO_2]\nSEND_BY=MAIL\nTO_TYPE=3\nDATA=gated@acme.test\n");
  Rule("3",
       "[MAIN]\nLNAME=Never\n[SEND_TO_1]\nSEND_BY=DUREVE\nTO_TYPE=0\nTO_ID=U9\n"
       "[FILTER_1]\nSTART_PART=0\nDATA_TYPE=N\nOPERATOR=>\nOPR1_TYPE=1\nOPR1_VALUE=9\nOPR2_TYPE=1\nOPR2_"
       "VALUE=10\n");
  Rule("4",
       "[MAIN]\nLNAME=Big payment\n[SEND_TO_1]\nSEND_BY=MAIL\nTO_TYPE=3\nDATA=boss@acme.test\n"
       "[SEND_TO_2]\nSEND_BY=WHATS\nTO_TYPE=3\nDATA=201000000001\n[SEND_TO_3]\nSEND_BY=SMS\nTO_TYPE=3\nDATA="
       "0501\n"
       "[DATA_CTRL_1]\nGET_BY=1\nLCAPTION=Accounts\nSQL=Select Count(*) As N From &ZT_DACC_TBL A\n"
       "[DATA_CTRL_2]\nGET_BY=1\nLCAPTION=Written\nSQL=Delete From &ZT_DACC_TBL\n"
       "[DATA_CTRL_3]\nGET_BY=1\nLCAPTION=Users\nSQL=Select Count(*) + 7770 As N From &S_USER_TBL A;\n"
       "[DATA_CTRL_4]\nGET_BY=1\nLCAPTION=Wrapped\nSQL=With d As (Select 1 As N) Delete From &ZT_DACC_TBL\n"
       "[DATA_CTRL_5]\nGET_BY=1\nLCAPTION=Closed\nSQL=Select Count(*) + 4000 As N From &ZT_DACC_TBL A;\n");

  Doc_Form* f = New_Doc_Form();
  f->Header("Office chairs", "1001");
  f->lines->Add_Line("1001", 150);
  f->lines->Add_Line("1002", -150);
  shown.clear();
  const T_Result saved = f->Do_Save();
  ASSERT_EQ(saved, 0);

  // Rule 1: three rows, one message id each, the first receiver's row the base.
  const std::vector<std::string> rows = Mail_Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(ids_.size(), 1u);
  EXPECT_THAT(rows,
              ::testing::ElementsAre("U1/1/New document [Add Op]/ZT_DOC;000001/Description:Office chairs",
                                     "U2/0/New document [Add Op]/ZT_DOC;000001/Description:Office chairs",
                                     "U3/0/New document [Add Op]/ZT_DOC;000001/Description:Office chairs"));
  // Rule 2's failed WhatsApp send is said, and its e-mail not sent; rule 4's e-mail arrives.
  EXPECT_FALSE(shown.empty());
  const auto mails = smtp.Sessions_After(1);
  ASSERT_EQ(mails.size(), 1u) << ::testing::PrintToString(shown);
  EXPECT_THAT(mails[0].Rcpt_To, ::testing::ElementsAre("<boss@acme.test>"));
  EXPECT_NE(mails[0].Data.find("Big payment [Add Op]"), std::string::npos);
  EXPECT_NE(mails[0].Data.find("Accounts:7"), std::string::npos) << mails[0].Data;
  EXPECT_NE(mails[0].Data.find("Written:"), std::string::npos);
  // The users' table is never read, a WITH wrapping a delete never runs, and a closing ";" is taken off.
  EXPECT_NE(mails[0].Data.find("Users:"), std::string::npos);
  EXPECT_EQ(mails[0].Data.find("777"), std::string::npos) << mails[0].Data;
  EXPECT_NE(mails[0].Data.find("Closed:4007"), std::string::npos) << mails[0].Data;
  // The writing query was not run.
  EXPECT_EQ(Count(kAcc), 7);
  const auto posts = whats.Requests();
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_NE(posts[0].Path.find("INST7/messages/chat"), std::string::npos) << posts[0].Path;
  EXPECT_NE(posts[0].Body.find("token=Tok-Secret-7"), std::string::npos);
  EXPECT_NE(posts[0].Body.find("to=201000000001"), std::string::npos);
  EXPECT_NE(posts[0].Body.find("body=Big%20payment"), std::string::npos) << posts[0].Body;
  const auto sms_posts = sms.Requests();
  ASSERT_EQ(sms_posts.size(), 1u);
  EXPECT_NE(sms_posts[0].Body.find("to=0501"), std::string::npos);
}

// Each attachment of a message: its file name and its bytes decoded from the Base64 part.
std::vector<std::pair<std::string, std::string>> Attachments_Of(const std::string& data) {
  std::vector<std::pair<std::string, std::string>> found;
  for (std::size_t at = data.find("filename=\""); at != std::string::npos; at = data.find("filename=\"", at + 1)) {
    const std::size_t name_end = data.find('"', at + 10);
    const std::size_t start = data.find("\r\n\r\n", at);
    const std::size_t end = data.find("\r\n--", start);
    if (name_end == std::string::npos || start == std::string::npos || end == std::string::npos) break;
    std::string bytes;
    EXPECT_EQ(text_to_stream(1, data.substr(start + 4, end - start - 4), bytes), 0);
    found.emplace_back(data.substr(at + 10, name_end - at - 10), bytes);
  }
  return found;
}

TEST_P(Form_Notifications_Test, TheFormsImageGoesAsPicturesThatAreDeletedAfterwards) {
  Fake_Smtp_Server smtp;
  Param("S_SMTP_SERVER_NAME", "127.0.0.1");
  Param("S_SMTP_PORT_NO", std::to_string(smtp.Port()));
  Param("S_SMTP_MAIL", "ledger@acme.test");
  Param("S_SMTP_MODE", "1");
  Fake_Http_Server whats;
  whats.Answer(200, R"({"id":"1","sent":"true"})");
  Param("S_WHATS_PROVIDER_URL", whats.Url());
  Param("S_WHATS_USER_ID", "INST7");
  Param("S_WHATS_TOKEN", "Tok-Secret-7");
  Rule("1",
       "[MAIN]\nLNAME=Voucher image\nINCLUDE_IMAGE=1\n"
       "[SEND_TO_1]\nSEND_BY=MAIL\nTO_TYPE=3\nDATA=boss@acme.test\n"
       "[SEND_TO_2]\nSEND_BY=WHATS\nTO_TYPE=3\nDATA=201000000001\n"
       "[DATA_CTRL_1]\nGET_BY=0\nCTRL=ANAME\n");
  const std::vector<std::string> before = Temp_Pictures();

  Doc_Form* f = New_Doc_Form();
  f->Header("Office chairs", "1001");
  f->lines->Add_Line("1001", 150);
  f->lines->Add_Line("1002", -150);
  shown.clear();
  ASSERT_EQ(f->Do_Save(), 0);
  // Only the save is said: no send failed.
  EXPECT_THAT(shown, ::testing::ElementsAre(::testing::StartsWith("Saved With No")));

  // The e-mail carries the text and the printed form, each attachment a PNG picture.
  const auto mails = smtp.Sessions_After(1);
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_NE(mails[0].Data.find("Voucher image [Add Op]"), std::string::npos);
  EXPECT_NE(mails[0].Data.find("Description:Office chairs"), std::string::npos);
  const auto pictures = Attachments_Of(mails[0].Data);
  ASSERT_FALSE(pictures.empty()) << mails[0].Data.substr(0, 2000);
  int page = 0;
  for (const auto& [name, bytes] : pictures) {
    ++page;
    EXPECT_TRUE(name.ends_with(".PNG")) << name;
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << name;
    platform::Bitmap sent;
    EXPECT_TRUE(sent.load_from_bytes(platform::Bytes(bytes.begin(), bytes.end()))) << name;
    EXPECT_GT(sent.width(), 100);
    std::ofstream(Output_Dir() / ("messaging_notify_image_" + std::string(maria() ? "maria_" : "sqlite_") + std::to_string(page) + ".png"),
                  std::ios::binary)
        << bytes;
  }
  // WhatsApp: the text, then each picture as a document with the subject as caption.
  const auto posts = whats.Requests();
  ASSERT_EQ(posts.size(), 1 + pictures.size());
  EXPECT_NE(posts[0].Path.find("INST7/messages/chat"), std::string::npos) << posts[0].Path;
  for (std::size_t i = 1; i < posts.size(); ++i) {
    EXPECT_NE(posts[i].Path.find("INST7/messages/document"), std::string::npos) << posts[i].Path;
    EXPECT_NE(posts[i].Body.find("caption=Voucher%20image%20%5BAdd%20Op%5D"), std::string::npos) << posts[i].Body;
    EXPECT_NE(posts[i].Body.find("to=201000000001"), std::string::npos);
  }
  // No picture outlives the send.
  EXPECT_EQ(Temp_Pictures(), before);
  for (const auto& [name, bytes] : pictures)
    EXPECT_FALSE(std::filesystem::exists(get_session_temp_folder(session_id()) + name)) << name;
}

TEST_P(Form_Notifications_Test, FiltersReadAsBooleanExpressions) {
  // A and B; A or B; (A or B) and C; a missing operand reads true; numbers compare as numbers.
  EXPECT_FALSE(Evaluate_Tokens({"1", "&", "0"}));
  EXPECT_TRUE(Evaluate_Tokens({"0", "|", "1"}));
  EXPECT_FALSE(Evaluate_Tokens({"(", "1", "|", "0", ")", "&", "0"}));
  EXPECT_TRUE(Evaluate_Tokens({"(", "0", "|", "1", ")", "&", "1"}));
  EXPECT_TRUE(Evaluate_Tokens({"0", "|", "1", "&", "1"})) << "& binds tighter than |";
  EXPECT_TRUE(Evaluate_Tokens({"1", "&"}));
  EXPECT_TRUE(Evaluate_Tokens({}));
  EXPECT_EQ(Compare_Values("10", "9", ">", "N"), "1");
  EXPECT_EQ(Compare_Values("10", "9", ">", "C"), "0");
  EXPECT_EQ(Compare_Values("a", "A", "=", "C"), "0");
  EXPECT_EQ(Compare_Values("x", "y", "~", "C"), "1");
}

INSTANTIATE_TEST_SUITE_P(Engines, Form_Notifications_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
