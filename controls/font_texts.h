#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/font.h"

namespace zyl {

// A font as the framework stores it in display defaults, settings and designs: the text
// "name,colour,size,BIUS" (colour a signed decimal platform colour, size in points, four "0"/"1"
// style flags for bold, italic, underline and strike-out).
class t_font : public platform::Font {
 public:
  platform::Color color() const { return Font::color(); }
  void color(platform::Color c) { set_color(c); }
  const std::string& name() const { return Font::name(); }
  void name(const std::string& n) { set_name(n); }
  // Copies this font into another platform font.
  void assign2tfont(platform::Font& v) const { v.assign(*this); }
};

std::string font_to_text(const platform::Font& font);
// Applies the non-empty fields of a font text; a text blank after trimming changes nothing.
void set_font_from_text(platform::Font& font, std::string_view text);
// A new font with the text applied to the default font.
std::unique_ptr<t_font> font_from_text(std::string_view text);

// The base forms of the controls' test property id.
std::string Get_Test_Prop_Id();
void Set_Test_Prop_Id(std::string_view value);

}  // namespace zyl
