#include "foundation/scramble.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/globals.h"
#include "foundation/text.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// Every test starts from the folding variant with marks, and hashes with the cheapest work
// factors so the suite stays fast under the sanitizers.
class ScrambleTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Set_Password_Hash_Limits(Min_Password_Hash_Limits()); }
  void SetUp() override {
    O_Main_Data().Code_Page_127 = '0';
    O_Main_Data().old_password = false;
  }
  void TearDown() override { SetUp(); }
};

bool Is_Clean_Utf8(const std::string& text) {
  for (char32_t ch : Utf8_To_U32(text)) {
    if (ch >= 0xD800 && ch <= 0xDFFF) return false;  // an undecodable byte
  }
  return true;
}

const std::vector<std::string> kPlainTexts = {
    "", "secret", "P@ssw0rd!", "كلمة السر", "Mixed عربي 123", "tab\tand space", "[]brackets[]", "ÿ€中文",
};

TEST_F(ScrambleTest, FoldingVariantIsItsOwnInverseAndKeepsTextValid) {
  for (const std::string& plain : kPlainTexts) {
    SCOPED_TRACE(plain);
    std::string scrambled = scramble_text(plain);
    EXPECT_EQ(scrambled.empty(), plain.empty());
    if (!plain.empty()) {
      EXPECT_NE(scrambled, plain);
    }
    EXPECT_TRUE(Is_Clean_Utf8(scrambled));
    EXPECT_EQ(scrambled.find('"'), std::string::npos);
    EXPECT_EQ(Text_Length(scrambled), Text_Length(plain));
    EXPECT_EQ(scramble_text(scrambled), plain);
    EXPECT_EQ(unscramble_text(scrambled), plain);
  }
}

TEST_F(ScrambleTest, DoubleQuoteNeverAppearsAndComesBackAsTheSubstitute) {
  std::string scrambled = scramble_text("a\"b");
  EXPECT_EQ(scrambled.find('"'), std::string::npos);
  EXPECT_EQ(unscramble_text(scrambled), "a~b");
  // The character that would fold into a quote is written as the substitute as well.
  EXPECT_EQ(scramble_text("\xC2\xA2"), "~");
}

TEST_F(ScrambleTest, MarkedForm) {
  EXPECT_EQ(scramble_marked_text(""), "");
  std::string marked = scramble_marked_text("pw");
  ASSERT_EQ(marked.size(), scramble_text("pw").size() + 4);
  EXPECT_TRUE(marked.starts_with("[]"));
  EXPECT_TRUE(marked.ends_with("[]"));
  EXPECT_EQ(unscramble_marked_text(marked), "pw");
  EXPECT_EQ(unscramble_marked_text(marked), unscramble_text(marked.substr(2, marked.size() - 4)));
  // An unmarked text is unscrambled as well.
  EXPECT_EQ(unscramble_marked_text(scramble_text("كلمة")), "كلمة");

  O_Main_Data().old_password = true;
  EXPECT_EQ(scramble_marked_text("pw"), scramble_text("pw"));
}

TEST_F(ScrambleTest, PositionalVariantRestoresSevenBitText) {
  O_Main_Data().Code_Page_127 = '1';
  for (const std::string plain : {"", "a", "Server01##db##MSSQL##sa##pw", "with space, comma; semicolon"}) {
    SCOPED_TRACE(plain);
    std::string scrambled = scramble_text(plain);
    EXPECT_TRUE(Is_Clean_Utf8(scrambled));
    EXPECT_EQ(scrambled.find('"'), std::string::npos);
    EXPECT_EQ(unscramble_text(scrambled), plain);
  }
  // The same letter scrambles differently at different positions.
  std::u32string chars = Utf8_To_U32(scramble_text("aaa"));
  EXPECT_NE(chars[0], chars[1]);
  // Every character comes back, the upper half of each block too ("é", Arabic-Indic digits): the
  // earlier form turned 4,096 of U+0001..U+2000 into others. Connection passwords depend on it.
  for (char32_t ch = 1; ch <= 0x2000; ++ch) {
    std::string plain;
    Append_Char(plain, ch);
    plain += "x";
    Append_Char(plain, ch);
    // The stored-text form writes its substitute for a quote either way (see the quote test);
    // anything else returns.
    const std::string stored = scramble_text(plain);
    if (ch != U'"' && stored.find(static_cast<char>(SCRAMBLE_SUBSTITUTE)) == std::string::npos) {
      ASSERT_EQ(unscramble_text(stored), plain) << static_cast<unsigned>(ch);
    }
    ASSERT_EQ(unscramble_connection_text(scramble_connection_text(plain)), plain)
        << static_cast<unsigned>(ch);
  }
  // What earlier files hold still reads: 7-bit text scrambles as it always did.
  EXPECT_EQ(scramble_text("abc"), "VVV");
  EXPECT_EQ(unscramble_text("VVV"), "abc");
}

TEST_F(ScrambleTest, CodeListRoundTripKeepsQuotes) {
  struct Case {
    std::string code;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"240", "p"},          // 0xF0 folds to 0x70
      {" 97 ", "\xC3\xA1"},  // 'a' folds to U+00E1
      {"162", "\""},         // the code list keeps a quote
      {"abc", "\xC2\x80"},   // unreadable reads as 0, which folds to U+0080
      {"55296", ""},         // a surrogate is no character
      {"99999999", ""},      // beyond Unicode
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(code_to_char(c.code), c.expected);
  }
  for (const std::string plain : {"", "pa\"ss;w=rd", "كلمة سر"}) {
    SCOPED_TRACE(plain);
    EXPECT_EQ(codes_to_text(text_to_codes(plain)), plain);
  }
  EXPECT_EQ(text_to_codes("pa"), "240;225");
}

TEST_F(ScrambleTest, ConnectionScrambleIsLossless) {
  for (const std::string plain : {"", "SRV##DB##MSSQL##sa##p\"w", "خادم##قاعدة##SQLITE##مستخدم##كلمة"}) {
    SCOPED_TRACE(plain);
    std::string scrambled = scramble_connection_text(plain);
    EXPECT_TRUE(Is_Clean_Utf8(scrambled));
    if (!plain.empty()) {
      EXPECT_NE(scrambled, scramble_text(plain));
    }
    EXPECT_EQ(unscramble_connection_text(scrambled), plain);
  }
}

TEST_F(ScrambleTest, ParseConnectionText) {
  T_DB_Data data;
  ASSERT_EQ(parse_connection_text(scramble_connection_text("srv##db##MSSQL##sa##p\"w"), data), 0);
  EXPECT_EQ(data.Server_Name, "srv");
  EXPECT_EQ(data.Sql_DB_Name, "db");
  EXPECT_EQ(data.Driver_Name, "MSSQL");
  EXPECT_EQ(data.User_Name, "sa");
  EXPECT_EQ(data.Password, "p\"w");

  ASSERT_EQ(parse_connection_text(scramble_connection_text("s,d,drv,u,p,extra"), data), 0);
  EXPECT_EQ(data.Driver_Name, "drv");
  EXPECT_EQ(data.Password, "p");

  // A text kept in the marked stored form is read through the second road.
  ASSERT_EQ(parse_connection_text(scramble_marked_text("s2##d2##drv2##u2##p2"), data), 0);
  EXPECT_EQ(data.Server_Name, "s2");
  EXPECT_EQ(data.Password, "p2");

  data.DB_Path = "/data/";
  data.DB_Type = T_DB_TYPE::SYS_DB_TYPE;
  EXPECT_EQ(parse_connection_text(scramble_connection_text("s##d##drv##u"), data), -1);
  EXPECT_EQ(data.Server_Name, "");
  EXPECT_EQ(data.DB_Path, "");
  EXPECT_EQ(data.DB_Type, T_DB_TYPE::SYS_DB_TYPE);
}

TEST_F(ScrambleTest, ConnectionReaderRetriesWithThePositionalVariant) {
  O_Main_Data().Code_Page_127 = '1';
  std::string older = scramble_connection_text("old##db##MSSQL##user##pw");
  O_Main_Data().Code_Page_127 = '0';

  T_DB_Data data;
  ASSERT_NE(parse_connection_text(older, data), 0);
  ASSERT_EQ(connection_text_to_db_data(older, data), 0);
  EXPECT_EQ(data.Server_Name, "old");
  EXPECT_EQ(data.Password, "pw");
  EXPECT_EQ(O_Main_Data().Code_Page_127, '0');

  // A text neither variant reads leaves the variant in force as it was, whichever it was.
  for (const T_Logic variant : {'0', '1'}) {
    O_Main_Data().Code_Page_127 = variant;
    EXPECT_NE(connection_text_to_db_data("not a connection text", data), 0);
    EXPECT_EQ(O_Main_Data().Code_Page_127, variant);
  }
  // A file written under the positional variant is read when the folding one is in force, and back.
  O_Main_Data().Code_Page_127 = '0';
  const std::string folded = scramble_connection_text("new##db##SQLITE##user##é٣");
  O_Main_Data().Code_Page_127 = '1';
  ASSERT_EQ(connection_text_to_db_data(folded, data), 0);
  EXPECT_EQ(data.Password, "é٣");
  EXPECT_EQ(O_Main_Data().Code_Page_127, '1');
}

TEST_F(ScrambleTest, PasswordHashes) {
  std::string stored = hash_password("secret");
  EXPECT_TRUE(stored.starts_with("$argon2id$"));
  EXPECT_TRUE(is_password_hash(stored));
  EXPECT_NE(hash_password("secret"), stored);  // a new salt every time

  EXPECT_TRUE(passwords_match("secret", stored));
  EXPECT_FALSE(passwords_match("Secret", stored));
  EXPECT_FALSE(passwords_match("secret ", stored));
  EXPECT_FALSE(passwords_match("", stored));
  // Whatever a reader of the user table holds is refused when typed back.
  EXPECT_FALSE(passwords_match(stored, stored));
  EXPECT_FALSE(passwords_match(md5_hex("secret"), stored));
  // Stored texts that are not hashes never match, not even the password they came from.
  EXPECT_FALSE(passwords_match("secret", scramble_marked_text("secret")));
  EXPECT_FALSE(passwords_match("secret", md5_hex("secret")));
  EXPECT_FALSE(passwords_match("secret", "secret"));
}

TEST_F(ScrambleTest, PasswordHashesTakeTheExactBytes) {
  std::string quoted = hash_password("a\"b");
  EXPECT_TRUE(passwords_match("a\"b", quoted));
  EXPECT_FALSE(passwords_match("a~b", quoted));

  std::string arabic = hash_password("كلمة السر");
  EXPECT_TRUE(passwords_match("كلمة السر", arabic));
  EXPECT_FALSE(passwords_match("كلمة", arabic));
}

TEST_F(ScrambleTest, EmptyPasswords) {
  // An empty stored text is a user without a password.
  EXPECT_TRUE(passwords_match("", ""));
  EXPECT_FALSE(passwords_match("x", ""));
  std::string stored = hash_password("");
  EXPECT_TRUE(passwords_match("", stored));
  EXPECT_FALSE(passwords_match(" ", stored));
}

TEST_F(ScrambleTest, HashesVerifyWhateverTheCurrentLimits) {
  std::string weak = hash_password("pw");
  Set_Password_Hash_Limits(Default_Password_Hash_Limits());
  EXPECT_TRUE(passwords_match("pw", weak));
  Set_Password_Hash_Limits({0, 0});  // clamped to the minimum
  EXPECT_EQ(Get_Password_Hash_Limits().ops_limit, Min_Password_Hash_Limits().ops_limit);
  EXPECT_EQ(Get_Password_Hash_Limits().mem_limit, Min_Password_Hash_Limits().mem_limit);
}

TEST_F(ScrambleTest, PasswordHistory) {
  std::vector<std::string> history = {hash_password("first"), hash_password("second")};
  EXPECT_EQ(password_in_list("second", history), -1074);
  EXPECT_EQ(password_in_list("third", history), 0);
  EXPECT_EQ(password_in_list("first", {}), 0);
  EXPECT_EQ(password_in_list(history[0], history), 0);
}

TEST_F(ScrambleTest, Md5MatchesRfc1321) {
  struct Case {
    std::string text;
    std::string digest;
  };
  const std::vector<Case> cases = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
      {"كلمة", "ea150fe8f60d8ec8a0e7f2f15e484737"},  // the UTF-8 bytes
  };
  for (const Case& c : cases) EXPECT_EQ(md5_hex(c.text), c.digest) << c.text;
}

TEST_F(ScrambleTest, Radix64Numbers) {
  struct Case {
    std::uint64_t number;
    std::string digits;
  };
  const std::vector<Case> cases = {{0, "0"},  {9, "9"},   {10, "a"},   {36, "A"},
                                   {63, "}"}, {64, "10"}, {4095, "}}"}};
  for (const Case& c : cases) {
    EXPECT_EQ(number_to_radix64(c.number), c.digits);
    EXPECT_EQ(radix64_to_number(c.digits), c.number);
  }
  EXPECT_EQ(radix64_to_number(number_to_radix64(1234567890123ULL)), 1234567890123ULL);
  // A character outside the digits adds nothing but keeps its place.
  EXPECT_EQ(radix64_to_number("1#"), 64U);
  EXPECT_EQ(radix64_to_number("#1"), 1U);
}

TEST_F(ScrambleTest, Radix64Streams) {
  const std::string six("\x01\x00\x00\x00\x01\x00", 6);
  std::string text = stream_to_text(0, six);
  EXPECT_EQ(text, "00010040");  // byte0 + 256 * byte1 + 65536 * byte2, four digits per group
  std::string back;
  EXPECT_EQ(text_to_stream(0, text, back), 0);
  EXPECT_EQ(back, six);

  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  for (std::size_t n = 0; n <= 8; ++n) {
    std::string bytes = all.substr(250 - n, n);
    std::string encoded = stream_to_text(0, bytes);
    EXPECT_EQ(encoded.size(), (n * 4 + 2) / 3) << n;
    text_to_stream(0, encoded, back);
    EXPECT_EQ(back, bytes) << n;
  }
  text_to_stream(0, stream_to_text(0, all), back);
  EXPECT_EQ(back, all);
}

TEST_F(ScrambleTest, Base64Streams) {
  EXPECT_EQ(stream_to_text(1, ""), "");
  EXPECT_EQ(stream_to_text(1, "Man"), "TWFu");
  EXPECT_EQ(stream_to_text(1, "Ma"), "TWE=");
  EXPECT_EQ(stream_to_text(1, "M"), "TQ==");

  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  std::string encoded = stream_to_text(1, all);
  EXPECT_EQ(encoded.substr(76, 2), "\r\n");
  EXPECT_FALSE(encoded.ends_with("\r\n"));
  std::string back;
  text_to_stream(1, "  " + encoded + "\n", back);
  EXPECT_EQ(back, all);
  text_to_stream(1, "TW\r\nFu", back);
  EXPECT_EQ(back, "Man");
}

}  // namespace
}  // namespace zyl
