/*
 * Prepares a text for its symbology, has libzint encode it, and draws the result as filled
 * rectangles. Draw_Barcode calls Barcode_Bars, which gets the checked and padded text from
 * Barcode_Text and libzint's settings from Bc_Zint_Choice. The bars travel between them in
 * hundredths of a module, free of any device, and become device units only when drawn. A text that
 * cannot be encoded throws Barcode_Error before the canvas is touched.
 */
#include "reporting/preprint/barcode.h"

#include <zint.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <memory>

#include "foundation/text.h"
#include "platform/ui/canvas.h"

namespace zyl {

namespace {

// Indexed by the value of TBarcodeType, so the rows must keep the order of the enum. The flag
// decides whether Barcode_Text trims the text and insists on digits.
const std::array<TBCdata, kBarcode_Type_Count> kBc_Data = {{
    {"2_5_interleaved", true}, {"2_5_industrial", true}, {"2_5_matrix", true},  {"Code39", false},
    {"Code39 Extended", false}, {"Code128A", false},      {"Code128B", false},   {"Code128C", true},
    {"Code93", false},          {"Code93 Extended", false}, {"MSI", true},       {"PostNet", true},
    {"Codebar", false},         {"EAN8", true},           {"EAN13", true},       {"UPC_A", true},
    {"UPC_E0", true},           {"UPC_E1", true},         {"UPC Supp2", true},   {"UPC Supp5", true},
    {"EAN128A", false},         {"EAN128B", false},       {"EAN128C", true},
}};

// A text already longer than `width` comes back unchanged, so callers test the length themselves.
std::string Bc_Pad_Left(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return text;
}

// EAN-8/13 and UPC-A: padded, then the check digit computed or taken as given.
std::string Bc_Fixed_Length(const std::string& digits, std::size_t body, bool checksum, const char* name) {
  std::string text;
  if (checksum) {
    text = Bc_Pad_Left(digits, body);
    // Only a text of exactly `body` digits gets a check digit: for EAN-8, "1234567" becomes
    // "12345670". One digit more is taken as a text that already carries its own, which libzint
    // then verifies.
    if (text.size() == body) text += static_cast<char>('0' + Modulo10_Check_Digit(text));
  } else {
    text = Bc_Pad_Left(digits, body + 1);
  }
  if (text.size() != body + 1) throw Barcode_Error(std::string("Invalid Text len (") + name + ")");
  return text;
}

// What libzint must be told for one of our types; the defaults suit those that need no option.
struct T_Bc_Zint_Choice {
  int Symbology;
  int Option_2 = 0;
  int Input_Mode = DATA_MODE;
};

T_Bc_Zint_Choice Bc_Zint_Choice(TBarcodeType type, bool checksum) {
  switch (type) {
    case TBarcodeType::bcCode_2_5_interleaved: return {BARCODE_C25INTER};
    case TBarcodeType::bcCode_2_5_industrial: return {BARCODE_C25IND};
    case TBarcodeType::bcCode_2_5_matrix: return {BARCODE_C25STANDARD};
    case TBarcodeType::bcCode39: return {BARCODE_CODE39, checksum ? 1 : 0};
    case TBarcodeType::bcCode39Extended: return {BARCODE_EXCODE39, checksum ? 1 : 0};
    case TBarcodeType::bcCode128A: return {BARCODE_CODE128};
    case TBarcodeType::bcCode128B: return {BARCODE_CODE128B};
    case TBarcodeType::bcCode128C: return {BARCODE_CODE128};
    case TBarcodeType::bcCode93:
    case TBarcodeType::bcCode93Extended: return {BARCODE_CODE93};
    case TBarcodeType::bcCodeMSI: return {BARCODE_MSI_PLESSEY, 1};
    case TBarcodeType::bcCodePostNet: return {BARCODE_POSTNET};
    case TBarcodeType::bcCodeCodabar: return {BARCODE_CODABAR};
    case TBarcodeType::bcCodeEAN8:
    // The _CHK symbologies expect the check digit in the text, where Bc_Fixed_Length has put or
    // kept it.
    case TBarcodeType::bcCodeEAN13: return {BARCODE_EANX_CHK};
    case TBarcodeType::bcCodeUPC_A: return {BARCODE_UPCA_CHK};
    case TBarcodeType::bcCodeUPC_E0:
    case TBarcodeType::bcCodeUPC_E1: return {BARCODE_UPCE};
    case TBarcodeType::bcCodeUPC_Supp2:
    case TBarcodeType::bcCodeUPC_Supp5: return {BARCODE_EANX};
    case TBarcodeType::bcCodeEAN128A:
    case TBarcodeType::bcCodeEAN128B:
    case TBarcodeType::bcCodeEAN128C: return {BARCODE_GS1_128, 0, GS1_MODE};
  }
  // Reached only by a number outside the enum.
  throw Barcode_Error("O_BarCode: wrong BarcodeType");
}

}  // namespace

const TBCdata& Barcode_Data(TBarcodeType type) {
  const int n = static_cast<int>(type);
  // The type may be a number cast to the enum, so it is checked before it indexes the table.
  if (n < 0 || n >= kBarcode_Type_Count) throw Barcode_Error("O_BarCode: wrong BarcodeType");
  return kBc_Data[n];
}

// Expects digits only. Counting from the right makes leading zeros harmless: padding a text does
// not change its check digit. "12345" sums to 15 + 4 + 9 + 2 + 3 = 33, which gives 7.
int Modulo10_Check_Digit(std::string_view digits) {
  int sum = 0, weight = 3;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    sum += (*it - '0') * weight;
    weight = weight == 3 ? 1 : 3;
  }
  // A sum that is already a multiple of 10 must give 0, not the two-digit 10.
  return sum % 10 == 0 ? 0 : 10 - sum % 10;
}

std::string Barcode_Text(TBarcodeType type, std::string_view source, bool checksum) {
  const TBCdata& data = Barcode_Data(type);
  std::string text{source};
  // Other symbologies keep their outer blanks, which they can encode.
  if (data.Digits_Only) {
    text = Trim_Text(text);
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
      throw Barcode_Error("Barcode must be numeric");
  }
  switch (type) {
    case TBarcodeType::bcCode_2_5_interleaved:
    case TBarcodeType::bcCode128C:
      // Digits go in pairs: an odd count gets a leading "0" rather than losing its last digit.
      if (text.size() % 2 == 1) text.insert(0, "0");
      return text;
    case TBarcodeType::bcCode128A:
      // Each replaced byte leaves one blank, so the length stays the same: "Ab1" is encoded as "A
      // 1".
      for (char& c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 128 || (c >= 'a' && c <= 'z') || c == '`' || c == '{' || c == '|' || c == '}' || c == '~') c = ' ';
      }
      return text;
    case TBarcodeType::bcCode128B:
      // Control characters and bytes beyond printable ASCII become blanks, one for each byte.
      for (char& c : text)
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) >= 127) c = ' ';
      return text;
    case TBarcodeType::bcCode39:
    case TBarcodeType::bcCode39Extended:
    case TBarcodeType::bcCode93:
    case TBarcodeType::bcCode93Extended: {
      // Characters the symbology lacks are left out.
      const bool full = type == TBarcodeType::bcCode39Extended || type == TBarcodeType::bcCode93Extended ||
                        type == TBarcodeType::bcCode93;
      // Plain Code 39 drops lower-case letters as well, and the "*" that serves as its start and
      // stop character: "AB*12" becomes "AB12".
      std::string kept;
      for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (full ? u < 128 : (std::isdigit(u) || (c >= 'A' && c <= 'Z') || std::string_view(" -.$/+%").find(c) != std::string_view::npos))
          kept += c;
      }
      return kept;
    }
    // Letters are dropped from the text because A to D are start and stop characters here: "12A3"
    // is encoded as "A123B".
    case TBarcodeType::bcCodeCodabar: {
      std::string kept;
      for (char c : text)
        if (std::isdigit(static_cast<unsigned char>(c)) || std::string_view("-$:/.+").find(c) != std::string_view::npos)
          kept += c;
      return "A" + kept + "B";
    }
    case TBarcodeType::bcCodeEAN8: return Bc_Fixed_Length(text, 7, checksum, "EAN8");
    case TBarcodeType::bcCodeEAN13: return Bc_Fixed_Length(text, 12, checksum, "EAN13");
    case TBarcodeType::bcCodeUPC_A: return Bc_Fixed_Length(text, 11, checksum, "UPC_A");
    case TBarcodeType::bcCodeUPC_E0:
    case TBarcodeType::bcCodeUPC_E1: {
      // Six digits after the number system, and a seventh that is their check digit: with the
      // check flag it is worked out again (libzint adds it), without it libzint checks the one
      // given. A longer text is refused: cutting it printed another number than the one shown.
      const char* name = type == TBarcodeType::bcCodeUPC_E0 ? "UPC_E0" : "UPC_E1";
      if (text.size() > 7) throw Barcode_Error(std::string("Invalid Text len (") + name + ")");
      std::string check;
      if (text.size() == 7) {
        if (!checksum) check = text.substr(6);
        text.resize(6);
      }
      // With the check flag "1234565" becomes "0123456" for UPC_E0; without it, "01234565". The
      // given check digit is set aside before padding, so it never counts among the six.
      return (type == TBarcodeType::bcCodeUPC_E0 ? "0" : "1") + Bc_Pad_Left(text, 6) + check;
    }
    case TBarcodeType::bcCodeUPC_Supp2:
    case TBarcodeType::bcCodeUPC_Supp5: {
      const bool two = type == TBarcodeType::bcCodeUPC_Supp2;
      const std::size_t width = two ? 2 : 5;
      if (text.size() > width) throw Barcode_Error(std::string("Invalid Text len (") + (two ? "UPC Supp2" : "UPC Supp5") + ")");
      return Bc_Pad_Left(text, width);
    }
    case TBarcodeType::bcCodeEAN128C:
      // The first two digits are taken as the application identifier: "0109501101530003" becomes
      // "[01]09501101530003".
      text = "[" + text.substr(0, std::min<std::size_t>(2, text.size())) + "]" + (text.size() > 2 ? text.substr(2) : "");
      [[fallthrough]];
    case TBarcodeType::bcCodeEAN128A:
    case TBarcodeType::bcCodeEAN128B:
      // The identifier in brackets is not weighed: "[01]0950110153000" gets a 3. Without a
      // bracket, find returns npos, and adding 1 wraps it to 0, so the whole text counts.
      if (checksum) text += static_cast<char>('0' + Modulo10_Check_Digit(text.substr(text.find(']') + 1)));
      return text;
    default:
      // Industrial and Matrix 2 of 5, MSI and POSTNET go on as trimmed digits.
      return text;
  }
}

T_Barcode_Bars Barcode_Bars(TBarcodeType type, std::string_view source, bool checksum) {
  const std::string text = Barcode_Text(type, source, checksum);
  const T_Bc_Zint_Choice choice = Bc_Zint_Choice(type, checksum);
  // The deleter frees the symbol on every way out, the throws below included.
  std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(), &ZBarcode_Delete);
  if (!symbol) throw Barcode_Error("O_BarCode: internal Error");
  symbol->symbology = choice.Symbology;
  symbol->option_2 = choice.Option_2;
  symbol->input_mode = choice.Input_Mode;
  // libzint's own text line and side margins are turned off, since Draw_Barcode writes the text
  // and places the symbol itself.
  symbol->show_hrt = 0;
  symbol->whitespace_width = 0;
  const int encoded = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(text.data()),
                                      static_cast<int>(text.size()));
  // Codes below ZINT_ERROR are warnings, and the symbol is still used.
  if (encoded >= ZINT_ERROR) throw Barcode_Error(std::string(Barcode_Data(type).Name) + ": " + symbol->errtxt);
  if (ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector)
    throw Barcode_Error(std::string(Barcode_Data(type).Name) + ": " + symbol->errtxt);
  T_Barcode_Bars bars;
  // What the bars say, check characters included, as the encoder reads it back.
  bars.Text = reinterpret_cast<const char*>(symbol->text);
  if (bars.Text.empty()) bars.Text = text;
  // The extent of the bars is measured from the rectangles themselves. With none at all the
  // maximum stays under the minimum, and the test below throws before the span is used as a
  // divisor.
  float min_x = 1e9f, max_x = 0, min_y = 1e9f, max_y = 0;
  for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next) {
    min_x = std::min(min_x, r->x);
    max_x = std::max(max_x, r->x + r->width);
    min_y = std::min(min_y, r->y);
    max_y = std::max(max_y, r->y + r->height);
  }
  if (max_x <= min_x || max_y <= min_y) throw Barcode_Error("O_BarCode: internal Error");
  // The vector's units to hundredths of a module (the symbol's width in modules is known).
  const float unit = 100.0f * static_cast<float>(symbol->width) / (max_x - min_x);
  // One factor serves both axes, so proportions are kept. A symbol 95 modules wide spanning 190
  // vector units gives a unit of 50, and a bar 2 units wide becomes 100, one module.
  const auto at = [unit](float v) { return static_cast<int>(std::lround(v * unit)); };
  // Both edges of a bar are converted from the symbol's origin, not its width alone, so rounding
  // errors do not add up along the symbol.
  for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next)
    bars.Bars.push_back(platform::Rect{at(r->x - min_x), at(r->y - min_y), at(r->x - min_x + r->width),
                                       at(r->y - min_y + r->height)});
  bars.Width = at(max_x - min_x);
  bars.Height = at(max_y - min_y);
  return bars;
}

int Draw_Barcode(platform::Canvas& canvas, const platform::Rect& box, TBarcodeType type, std::string_view text,
                 bool checksum, int module_width, bool show_text) {
  // Comes before any drawing, so a refused text leaves the canvas as it was.
  const T_Barcode_Bars bars = Barcode_Bars(type, text, checksum);
  module_width = std::max(1, module_width);
  // Text line and bars each get at least 10 units, so in a very low box the drawing runs past its
  // bottom. A box 60 high with text 18 high gives 20 to the text and 40 to the bars.
  const int text_h = show_text ? std::max(10, canvas.text_height("0") + 2) : 0;
  const int bar_h = std::max(10, box.height() - text_h);
  // Across, only the module width counts, not the box's: 95 modules at 2 units make 190, even in a
  // narrower box.
  const auto x = [&](int v) { return box.left + static_cast<int>(std::lround(v / 100.0 * module_width)); };
  // Downwards the symbol is stretched to `bar_h` whatever height libzint gave it; bars of unequal
  // height keep their ratio.
  const auto y = [&](int v) { return box.top + static_cast<int>(std::lround(static_cast<double>(v) * bar_h / bars.Height)); };
  // A copy of the caller's brush, put back after the bars and again after the text.
  const platform::Brush kept = canvas.brush();
  canvas.brush().style = platform::BrushStyle::bsSolid;
  canvas.brush().color = platform::clBlack;
  for (const platform::Rect& r : bars.Bars) canvas.fill_rect(platform::Rect{x(r.left), y(r.top), x(r.right), y(r.bottom)});
  canvas.brush() = kept;
  const int width = x(bars.Width) - box.left;
  if (show_text) {
    // The line is as wide as the symbol, so the text is centred under the bars and not in the box.
    platform::Rect line{box.left, box.top + bar_h + 1, box.left + width, box.top + bar_h + text_h};
    canvas.brush().style = platform::BrushStyle::bsClear;
    // DT_NOPREFIX prints an "&" as it is; otherwise it would underline the next character.
    canvas.draw_text(bars.Text, line, platform::DT_CENTER | platform::DT_SINGLELINE | platform::DT_NOPREFIX);
    canvas.brush() = kept;
  }
  return width;
}

}  // namespace zyl
