#pragma once

#include <cstdint>
#include <string>

namespace zyl::platform {

// A colour as the platform's 32-bit number: red in the lowest byte, then green, then blue
// (0x0000FF is red, 0xFFFF00 is aqua). Negative values (high byte 0xFF) name a system colour by
// its index in the low byte; they resolve through a fixed table so that every machine paints alike.
using Color = std::int32_t;

constexpr Color make_rgb(int r, int g, int b) {
  return static_cast<Color>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int red_of(Color c) {
  return c & 0xFF;
}
constexpr int green_of(Color c) {
  return (c >> 8) & 0xFF;
}
constexpr int blue_of(Color c) {
  return (c >> 16) & 0xFF;
}

constexpr Color system_color(int index) {
  return static_cast<Color>(0xFF000000u | static_cast<unsigned>(index));
}
constexpr bool is_system_color(Color c) {
  return (static_cast<std::uint32_t>(c) & 0xFF000000u) == 0xFF000000u;
}

// Named colours of the platform.
constexpr Color clBlack = 0x000000;
constexpr Color clMaroon = 0x000080;
constexpr Color clGreen = 0x008000;
constexpr Color clOlive = 0x008080;
constexpr Color clNavy = 0x800000;
constexpr Color clPurple = 0x800080;
constexpr Color clTeal = 0x808000;
constexpr Color clGray = 0x808080;
constexpr Color clSilver = 0xC0C0C0;
constexpr Color clRed = 0x0000FF;
constexpr Color clLime = 0x00FF00;
constexpr Color clYellow = 0x00FFFF;
constexpr Color clBlue = 0xFF0000;
constexpr Color clFuchsia = 0xFF00FF;
constexpr Color clAqua = 0xFFFF00;
constexpr Color clWhite = 0xFFFFFF;
constexpr Color clMoneyGreen = 0xC0DCC0;
constexpr Color clSkyBlue = 0xF0CAA6;
constexpr Color clCream = 0xF0FBFF;
constexpr Color clMedGray = 0xA4A0A0;
constexpr Color clNone = 0x1FFFFFFF;
constexpr Color clDefault = 0x20000000;

constexpr Color clScrollBar = system_color(0);
constexpr Color clBackground = system_color(1);
constexpr Color clActiveCaption = system_color(2);
constexpr Color clInactiveCaption = system_color(3);
constexpr Color clMenu = system_color(4);
constexpr Color clWindow = system_color(5);
constexpr Color clWindowFrame = system_color(6);
constexpr Color clMenuText = system_color(7);
constexpr Color clWindowText = system_color(8);
constexpr Color clCaptionText = system_color(9);
constexpr Color clActiveBorder = system_color(10);
constexpr Color clInactiveBorder = system_color(11);
constexpr Color clAppWorkSpace = system_color(12);
constexpr Color clHighlight = system_color(13);
constexpr Color clHighlightText = system_color(14);
constexpr Color clBtnFace = system_color(15);
constexpr Color clBtnShadow = system_color(16);
constexpr Color clGrayText = system_color(17);
constexpr Color clBtnText = system_color(18);
constexpr Color clInactiveCaptionText = system_color(19);
constexpr Color clBtnHighlight = system_color(20);
constexpr Color cl3DDkShadow = system_color(21);
constexpr Color cl3DLight = system_color(22);
constexpr Color clInfoText = system_color(23);
constexpr Color clInfoBk = system_color(24);
constexpr Color clHotLight = system_color(26);
constexpr Color clGradientActiveCaption = system_color(27);
constexpr Color clGradientInactiveCaption = system_color(28);
constexpr Color clMenuHighlight = system_color(29);
constexpr Color clMenuBar = system_color(30);

// The colour a system colour stands for, as a plain RGB colour; plain colours come back unchanged.
// "No colour" and "default" resolve to white and black respectively when something must be painted.
Color resolve_color(Color c);

// The platform's names ("clBtnFace", "clRed") and the hexadecimal form "$00BBGGRR".
std::string color_to_string(Color c);
// Reads a name or a number (decimal, "$hex" or "0xhex"); false leaves `out` unchanged.
bool color_from_string(const std::string& text, Color& out);

}  // namespace zyl::platform
