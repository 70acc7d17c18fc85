#pragma once

// QR codes of pre-printed layouts (libqrencode, the program's one QR encoder) and the e-invoice QR
// text: numbered fields as tag-length-value bytes, in Base64.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/enums.h"

namespace zyl {

namespace platform {
class Bitmap;
}

// The QR code of the trimmed text ("Empty Code" for an empty one), one pixel per module, the quiet
// zone (0 .. 100 modules) included, black on white. The encoding 0 lets the encoder choose the
// mode. False with the error text when the quiet zone is out of range or the text cannot be encoded.
bool Draw_QR_Code(std::string_view text, int encoding, int quiet_zone, std::string& error, platform::Bitmap& picture);
// 0 when drawn, -1251 when not; 0 without drawing when there is no picture.
T_Result QR_Code_Bitmap(std::string_view text, int quiet_zone, platform::Bitmap* picture);

// The e-invoice text: for each field whose name is a number above 0, in order, the tag (1 byte), the
// value's length in bytes (1 byte) and the value's UTF-8 bytes (an Arabic seller name counts its
// bytes, not its letters); a name that is no positive number is left out. The bytes in Base64 on one
// line; 0. A value over 255 bytes cannot be written: -1, no text, and the error names the field.
T_Result EInvoice_QR_Text(const std::vector<std::pair<std::string, std::string>>& fields, std::string& text,
                          std::string& error);

}  // namespace zyl
