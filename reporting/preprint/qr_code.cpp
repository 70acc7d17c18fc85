/*
 * Draws text as a black-on-white QR bitmap through libqrencode and builds the Base64 text of
 * numbered invoice fields. The bitmap entry passes encoding 0 to the drawing function and turns
 * its answer into a number, so the error text is lost there. The invoice text is built without
 * drawing anything and can then be drawn like other text.
 */
#include "reporting/preprint/qr_code.h"

#include <qrencode.h>

#include <cerrno>
#include <charconv>
#include <memory>

#include "foundation/scramble.h"
#include "foundation/text.h"
#include "platform/ui/graphics.h"

namespace zyl {

bool Draw_QR_Code(std::string_view text, int encoding, int quiet_zone, std::string& error, platform::Bitmap& picture) {
  error.clear();
  std::string data = Trim_Text(text);
  if (data.empty()) data = "Empty Code";
  if (quiet_zone < 0 || quiet_zone > 100) {
    error = "Invalid Quiet Zone (" + std::to_string(quiet_zone) + ")";
    return false;
  }
  // Encoding 0: the encoder picks the mode (an 8-bit string mode takes UTF-8 text whole).
  const QRencodeMode hint = encoding == 0 ? QR_MODE_8 : static_cast<QRencodeMode>(encoding);
  // Version 0 leaves the symbol size to the library, and the last 1 keeps upper and lower case
  // apart. The pointer frees the symbol on every return.
  std::unique_ptr<QRcode, decltype(&QRcode_free)> code(QRcode_encodeString(data.c_str(), 0, QR_ECLEVEL_M, hint, 1),
                                                       &QRcode_free);
  if (!code) {
    error = errno == ERANGE ? "Text too long for a QR Code" : "Invalid QR Code";
    return false;
  }
  const int modules = code->width;
  // The quiet zone lies on both sides: 21 modules with a zone of 4 give 29 pixels.
  const int size = modules + 2 * quiet_zone;
  picture.set_size(size, size);
  picture.fill(platform::clWhite);
  for (int y = 0; y < modules; ++y)
    for (int x = 0; x < modules; ++x)
      if (code->data[y * modules + x] & 1) picture.set_pixel(x + quiet_zone, y + quiet_zone, platform::clBlack);
  return true;
}

T_Result QR_Code_Bitmap(std::string_view text, int quiet_zone, platform::Bitmap* picture) {
  if (!picture) return 0;
  std::string error;
  return Draw_QR_Code(text, 0, quiet_zone, error, *picture) ? 0 : -1251;
}

T_Result EInvoice_QR_Text(const std::vector<std::pair<std::string, std::string>>& fields, std::string& text,
                          std::string& error) {
  error = "Unknown Error During get BASE64";
  text.clear();
  std::string bytes;
  for (const auto& [name, value] : fields) {
    const std::string tag_text = Trim_Text(name);
    int tag = 0;
    const auto [end, ec] = std::from_chars(tag_text.data(), tag_text.data() + tag_text.size(), tag);
    // The number must use up the whole name, so "12a" is skipped, as are 0 and 256.
    if (ec != std::errc() || end != tag_text.data() + tag_text.size() || tag <= 0 || tag > 255) continue;
    // A length is one byte: a longer value is refused, not dropped (the code would read as an
    // invoice without that field).
    if (value.size() > 255) {
      error = "Field " + std::to_string(tag) + " is " + std::to_string(value.size()) + " bytes long (255 at most)";
      return -1;
    }
    // Tag 1 with the value AB gives the bytes 01 02 41 42, in Base64 AQJBQg==.
    bytes += static_cast<char>(tag);
    bytes += static_cast<char>(value.size());
    bytes += value;
  }
  std::string base64 = stream_to_text(1, bytes);
  std::string line;
  for (char c : base64)
    if (c != '\r' && c != '\n') line += c;
  text = line;
  error.clear();
  return 0;
}

}  // namespace zyl
