#pragma once

// One-dimensional barcodes of pre-printed layouts, drawn with libzint. The symbology numbers are
// the layouts' `TYPE` values; the text is prepared here (digits checked, padding, the optional check
// digits) and libzint makes the bars, which are drawn as filled rectangles on any canvas.
//
// libzint's symbologies for ours: Interleaved 2 of 5 C25INTER (an odd-length text gets a leading
// "0", so no digit is lost), Industrial 2 of 5 C25IND, Matrix 2 of 5 C25STANDARD, Code 39 CODE39
// (the modulo-43 character with the check flag), Code 39 full ASCII EXCODE39, Code 128 set A CODE128
// (libzint chooses the sets: the characters set A lacks are made blanks first, so the symbol reads
// the same), set B CODE128B, set C CODE128 (digits in pairs: libzint takes set C for them), Code 93
// and Code 93 full ASCII CODE93 (full ASCII by itself; both check characters always), MSI
// MSI_PLESSEY with its modulo-10 digit, POSTNET POSTNET (libzint adds the standard's check digit;
// the text must be 5, 9 or 11 digits), Codabar CODABAR (start "A", stop "B"), EAN-8 and EAN-13 EANX
// or EANX_CHK, UPC-A UPCA / UPCA_CHK, UPC-E UPCE with number system 0 or 1, the 2- and 5-digit
// add-ons EANX with 2 or 5 digits, GS1-128 (sets A, B and C alike) GS1_128, whose text carries its
// application identifiers in brackets ("[01]09501101530003").

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/geometry.h"

namespace zyl {

namespace platform {
class Canvas;
}

enum class TBarcodeType {
  bcCode_2_5_interleaved,
  bcCode_2_5_industrial,
  bcCode_2_5_matrix,
  bcCode39,
  bcCode39Extended,
  bcCode128A,
  bcCode128B,
  bcCode128C,
  bcCode93,
  bcCode93Extended,
  bcCodeMSI,
  bcCodePostNet,
  bcCodeCodabar,
  bcCodeEAN8,
  bcCodeEAN13,
  bcCodeUPC_A,
  bcCodeUPC_E0,
  bcCodeUPC_E1,
  bcCodeUPC_Supp2,
  bcCodeUPC_Supp5,
  bcCodeEAN128A,
  bcCodeEAN128B,
  bcCodeEAN128C,
};
constexpr int kBarcode_Type_Count = 23;

// The printed name of a symbology and whether its text must be all digits.
struct TBCdata {
  const char* Name;
  bool Digits_Only;
};
const TBCdata& Barcode_Data(TBarcodeType type);

// A text that does not suit its symbology ("Barcode must be numeric", "Invalid Text len (EAN13)", or
// libzint's own reason); the print stops with it.
class Barcode_Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The modulo-10 check digit of EAN, UPC and GS1-128: weights 3 and 1 from the rightmost digit.
int Modulo10_Check_Digit(std::string_view digits);
// The text as the symbol encodes it: digits checked and trimmed, padded, check digits added.
std::string Barcode_Text(TBarcodeType type, std::string_view text, bool checksum);

// The bars of the symbol, in modules from its top left, and the symbol's size in modules.
struct T_Barcode_Bars {
  std::vector<platform::Rect> Bars;  // x, y in hundredths of a module
  int Width = 0;                     // hundredths of a module
  int Height = 0;
  std::string Text;                  // what the symbol encodes, check characters included
};
T_Barcode_Bars Barcode_Bars(TBarcodeType type, std::string_view text, bool checksum);

// Draws the symbol from the box's top left, each module `module_width` device units wide, the bars
// as high as the box less the text line; under the bars, when `show_text`, the text the symbol
// encodes (never the text given, which may differ by padding and check digits). Answers the drawn
// width.
int Draw_Barcode(platform::Canvas& canvas, const platform::Rect& box, TBarcodeType type, std::string_view text,
                 bool checksum, int module_width, bool show_text);

}  // namespace zyl
