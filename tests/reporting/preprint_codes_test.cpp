// What pre-printed layouts print besides plain values: amounts in words in both languages, the
// e-invoice text's tag-length-value bytes, the barcode texts (check digits, padding), and every
// symbology and QR code drawn to a PNG picture and read back by a real reader (zbarimg).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/scramble.h"
#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "reporting/preprint/amount_words.h"
#include "reporting/preprint/barcode.h"
#include "reporting/preprint/qr_code.h"
#include "../controls/test_output.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

TEST(Amount_In_Words_Test, ArabicAndEnglishTables) {
  struct Case {
    int language;
    int decimals;
    long double amount;
    const char* closing;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {0, 0, 2500, "", "ألفان وخمسمائة"},
      {0, 0, 3000, "", "ثلاثة آلاف"},
      {0, 0, 11000, "", "أحد عشرة ألف"},
      {0, 0, 1000, "", "ألف"},
      {0, 0, 125, "", "مئة وخمسة وعشرون"},
      {0, 0, 13, "", "ثلاثة عشرة"},
      {0, 0, 2000000, "", "مليونان"},
      {0, 2, 1250.5L, "فقط", "ألف ومائتان وخمسون و50 / 100 EP فقط"},
      {1, 0, 125, "", "One Hundred and Twenty Five"},
      {1, 0, 111, "", "One Hundred Eleven"},
      {1, 0, 1005, "", "One Thousand Five"},
      {1, 0, 20, "", "Twenty"},
      {1, 2, 1250.50L, "Only", "One Thousand Two Hundred and Fifty and 50 / 100 EP Only"},
      {1, 2, 0.25L, "Only", "and 25 / 100 EP Only"},
      {1, 2, 7, "Only", "Seven Only"},
      {1, 2, -7, "Only", "Seven Only"},
      {1, 0, 3000000000000LL, "", "Three Trillion"},
      // Rounded as a whole first: 0.999 is one, not "100 / 100".
      {1, 2, 0.999L, "Only", "One Only"},
      {0, 2, 0.999L, "", "واحد"},
      {1, 2, 0, "Only", "Only"},
      // Beyond fifteen digits nothing is written.
      {1, 0, 1e15L, "Only", ""},
      // A currency of more than six decimals keeps them all.
      {1, 8, 12.00000045L, "Only", "Twelve and 00000045 / 100000000 EP Only"},
      {0, 7, 0.1234567L, "", "و1234567 / 10000000 EP"},
      {1, 8, 0.999999999L, "Only", "One Only"},
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(Amount_In_Words(c.language, c.decimals, "EP", out, c.closing, c.closing, c.amount), c.expected)
        << static_cast<double>(c.amount);
    EXPECT_EQ(out, c.expected);
  }
}

TEST(EInvoice_Test, FieldsBecomeTagLengthValueBytesInBase64) {
  std::string text, error;
  EXPECT_EQ(EInvoice_QR_Text({{"1", "AB"}, {"2", "C"}}, text, error), 0);
  EXPECT_EQ(text, "AQJBQgIBQw==");  // 01 02 41 42 02 01 43
  EXPECT_TRUE(error.empty());
  // A name that is no tag is left out; an empty value is tag and length 0.
  EXPECT_EQ(EInvoice_QR_Text({{"X", "skip"}, {"3", ""}}, text, error), 0);
  std::string bytes;
  text_to_stream(1, text, bytes);
  EXPECT_EQ(bytes, std::string("\x03\x00", 2));
  // Lengths count bytes: an Arabic name of 5 letters is 9 bytes of UTF-8; 255 bytes still fit.
  EXPECT_EQ(EInvoice_QR_Text({{"1", "شركة1"}, {"2", std::string(255, 'x')}}, text, error), 0);
  text_to_stream(1, text, bytes);
  ASSERT_EQ(bytes.size(), 2u + 9u + 2u + 255u);
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[1], 9);
  EXPECT_EQ(bytes.substr(2, 9), "شركة1");
  EXPECT_EQ(static_cast<unsigned char>(bytes[12]), 255u);
  // One byte more cannot be written: refused, naming the field, rather than left out.
  EXPECT_EQ(EInvoice_QR_Text({{"1", "شركة1"}, {"2", std::string(256, 'x')}}, text, error), -1);
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(error, "Field 2 is 256 bytes long (255 at most)");
}

TEST(Barcode_Text_Test, CheckDigitsPaddingAndRefusals) {
  EXPECT_EQ(Modulo10_Check_Digit("400638133393"), 1);
  EXPECT_EQ(Barcode_Text(TBarcodeType::bcCodeEAN13, "400638133393", true), "4006381333931");
  EXPECT_EQ(Barcode_Text(TBarcodeType::bcCodeEAN13, "123", false), "0000000000123");
  EXPECT_EQ(Barcode_Text(TBarcodeType::bcCode128C, "12345", false), "012345");
  // An odd count of digits keeps its last digit: a leading "0" makes the pairs.
  EXPECT_EQ(Barcode_Text(TBarcodeType::bcCode_2_5_interleaved, "12345", false), "012345");
  for (TBarcodeType t : {TBarcodeType::bcCode_2_5_interleaved, TBarcodeType::bcCodeMSI, TBarcodeType::bcCodeEAN13,
                         TBarcodeType::bcCode128C})
    EXPECT_THROW(
        {
          try {
            Barcode_Text(t, "12A4", false);
          } catch (const Barcode_Error& e) {
            EXPECT_STREQ(e.what(), "Barcode must be numeric");
            throw;
          }
        },
        Barcode_Error);
  EXPECT_THROW(Barcode_Text(TBarcodeType::bcCodeEAN8, "123456789", false), Barcode_Error);
  EXPECT_THROW(Barcode_Text(static_cast<TBarcodeType>(23), "1", false), Barcode_Error);
}

// What a symbology cannot hold is refused, never cut: UPC-E holds six digits and their check digit,
// the add-ons two and five digits. What the symbol encodes, check digit included, is its caption.
TEST(Barcode_Text_Test, TextsTooLongAreRefusedAndTheCaptionIsWhatIsEncoded) {
  struct Case {
    TBarcodeType type;
    std::string text;
    bool checksum;
    std::string encoded;  // empty: refused
  };
  const std::vector<Case> cases = {
      {TBarcodeType::bcCodeUPC_E0, "123456", false, "01234565"},
      {TBarcodeType::bcCodeUPC_E0, "1234565", false, "01234565"},  // its own check digit
      {TBarcodeType::bcCodeUPC_E0, "1234567", true, "01234565"},   // worked out again
      {TBarcodeType::bcCodeUPC_E0, "1234567", false, ""},          // a wrong check digit
      {TBarcodeType::bcCodeUPC_E0, "12345678", false, ""},
      {TBarcodeType::bcCodeUPC_E1, "12345678", true, ""},
      {TBarcodeType::bcCodeUPC_Supp2, "7", false, "07"},
      {TBarcodeType::bcCodeUPC_Supp2, "123", false, ""},
      {TBarcodeType::bcCodeUPC_Supp5, "123456", false, ""},
      {TBarcodeType::bcCodeEAN13, "400638133393", true, "4006381333931"},
      {TBarcodeType::bcCode128C, "12345", false, "012345"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Barcode_Data(c.type).Name) + " " + c.text);
    if (c.encoded.empty()) {
      EXPECT_THROW(Barcode_Bars(c.type, c.text, c.checksum), Barcode_Error);
      continue;
    }
    EXPECT_EQ(Barcode_Bars(c.type, c.text, c.checksum).Text, c.encoded);
  }
  EXPECT_THROW(
      {
        try {
          Barcode_Text(TBarcodeType::bcCodeUPC_E0, "12345678", false);
        } catch (const Barcode_Error& e) {
          EXPECT_STREQ(e.what(), "Invalid Text len (UPC_E0)");
          throw;
        }
      },
      Barcode_Error);
}

// The lines zbarimg reads from the picture ("TYPE:data").
std::vector<std::string> Read_Codes(const std::string& png, const std::string& options = "") {
  std::vector<std::string> lines;
  FILE* p = popen(("zbarimg -q --raw -Sbinary " + options + " '" + png + "' 2>/dev/null").c_str(), "r");
  if (!p) return lines;
  std::array<char, 4096> buffer{};
  std::string all;
  while (std::fgets(buffer.data(), buffer.size(), p)) all += buffer.data();
  pclose(p);
  std::string line;
  for (char c : all)
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string Draw_To_Png(TBarcodeType type, const std::string& text, bool checksum, const std::string& name) {
  platform::Bitmap picture(900, 260);
  picture.fill(platform::clWhite);
  Draw_Barcode(picture.canvas(), platform::Rect{40, 40, 860, 220}, type, text, checksum, 3, true);
  const std::string file = zyl::testing::Process_Output_Folder("preprint_codes") + "/" + name + ".png";
  EXPECT_TRUE(picture.save_to_file(file));
  return file;
}

// Every symbology the layouts offer that a reader exists for is read back as the text printed.
TEST(Barcode_Read_Back_Test, EverySymbologyDecodesToItsText) {
  platform::Application::instance();
  struct Case {
    TBarcodeType type;
    std::string text;
    bool checksum;
    std::string read;
  };
  const std::vector<Case> cases = {
      {TBarcodeType::bcCode_2_5_interleaved, "12345", false, "012345"},
      {TBarcodeType::bcCode39, "ZYL-2024", false, "ZYL-2024"},
      {TBarcodeType::bcCode39Extended, "ABC123", false, "ABC123"},
      {TBarcodeType::bcCode128A, "VOUCHER 12", false, "VOUCHER 12"},
      {TBarcodeType::bcCode128B, "Jv-0001/a", false, "Jv-0001/a"},
      {TBarcodeType::bcCode128C, "12345", false, "012345"},
      {TBarcodeType::bcCode93, "CODE93-X", false, "CODE93-X"},
      {TBarcodeType::bcCode93Extended, "Code93x", false, "Code93x"},
      {TBarcodeType::bcCodeCodabar, "40156", false, "A40156B"},
      {TBarcodeType::bcCodeEAN8, "9638507", true, "96385074"},
      {TBarcodeType::bcCodeEAN13, "400638133393", true, "4006381333931"},
      // The reader gives UPC codes in their EAN-13 form (a leading "0"; UPC-E expanded).
      {TBarcodeType::bcCodeUPC_A, "03600029145", true, "0036000291452"},
      {TBarcodeType::bcCodeUPC_E0, "123456", false, "0012345000065"},
      {TBarcodeType::bcCodeEAN128B, "[01]09501101530003", false, "0109501101530003"},
  };
  for (const Case& c : cases) {
    const std::string name = Barcode_Data(c.type).Name;
    const std::string file = Draw_To_Png(c.type, c.text, c.checksum, "type_" + std::to_string(static_cast<int>(c.type)));
    const std::vector<std::string> read = Read_Codes(file, "-Si25.enable -Scodabar.enable -Scode93.enable");
    ASSERT_EQ(read.size(), 1u) << name;
    // GS1-128 reads with its FNC1 as the group separator.
    std::string got = read.front();
    got.erase(std::remove(got.begin(), got.end(), '\x1d'), got.end());
    EXPECT_EQ(got, c.read) << name;
  }
  // The symbologies no reader here knows are still drawn: their bars come out of libzint.
  for (const auto& [type, text] : std::vector<std::pair<TBarcodeType, std::string>>{
           {TBarcodeType::bcCode_2_5_industrial, "1234"}, {TBarcodeType::bcCode_2_5_matrix, "1234"},
           {TBarcodeType::bcCodeMSI, "1234"}, {TBarcodeType::bcCodePostNet, "12345"},
           {TBarcodeType::bcCodeUPC_E1, "123456"}, {TBarcodeType::bcCodeUPC_Supp2, "12"},
           {TBarcodeType::bcCodeUPC_Supp5, "12345"}, {TBarcodeType::bcCodeEAN128A, "[10]ABC"},
           {TBarcodeType::bcCodeEAN128C, "10123456"}}) {
    const T_Barcode_Bars bars = Barcode_Bars(type, text, false);
    EXPECT_GT(bars.Bars.size(), 3u) << Barcode_Data(type).Name;
    EXPECT_GT(bars.Width, 0) << Barcode_Data(type).Name;
  }
}

TEST(QR_Code_Test, TheEInvoiceQrReadsBackToItsText) {
  platform::Application::instance();
  std::string text, error;
  EInvoice_QR_Text({{"1", "شركة الأستاذ"}, {"2", "300000000000003"}, {"3", "2024-03-05T10:00:00Z"}, {"4", "1150.00"},
                    {"5", "150.00"}},
                   text, error);
  platform::Bitmap code;
  ASSERT_EQ(QR_Code_Bitmap(text, 1, &code), 0);
  platform::Bitmap page(code.width() * 8 + 100, code.height() * 8 + 100);
  page.fill(platform::clWhite);
  page.canvas().stretch_draw(platform::Rect{50, 50, 50 + code.width() * 8, 50 + code.height() * 8}, code);
  const std::string file = zyl::testing::Process_Output_Folder("preprint_codes") + "/einvoice_qr.png";
  ASSERT_TRUE(page.save_to_file(file));
  const std::vector<std::string> read = Read_Codes(file);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read.front(), text);
  std::string bytes;
  text_to_stream(1, read.front(), bytes);
  EXPECT_EQ(bytes.substr(0, 2), std::string("\x01\x17", 2));  // "شركة الأستاذ": 23 bytes
  // An empty text still gives a code, saying so; a quiet zone out of range gives none.
  ASSERT_EQ(QR_Code_Bitmap("", 4, &code), 0);
  EXPECT_FALSE(Draw_QR_Code("x", 0, 101, error, code));
  EXPECT_EQ(error, "Invalid Quiet Zone (101)");
  EXPECT_EQ(QR_Code_Bitmap("x", 101, &code), -1251);
}

}  // namespace
}  // namespace zyl::ZYL_TEST_FILE
