#pragma once

#include <functional>
#include <string>

#include "platform/ui/color.h"

namespace zyl::platform {

enum class FontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

enum class FontQuality { fqDefault, fqNonAntialiased, fqAntialiased };

// A font as the platform described it: a face name as stored by forms and settings ("Tahoma",
// "MS Sans Serif"), a size in points, the matching height in pixels (negative: the character
// height without internal leading), a colour and four styles. Size and height stay in step through
// `pixels_per_inch`; a height set in pixels is kept as set (its size is the nearest in points), so
// scaling a height gives exactly the scaled height. Copying copies the attributes, never the change
// handler.
class Font {
 public:
  Font();
  Font(const Font& other);
  Font& operator=(const Font& other);
  ~Font() = default;

  const std::string& name() const { return name_; }
  void set_name(const std::string& name);
  int size() const { return size_; }
  void set_size(int points);
  int height() const;
  void set_height(int pixels);
  Color color() const { return color_; }
  void set_color(Color c);
  int pixels_per_inch() const { return ppi_; }
  void set_pixels_per_inch(int ppi);

  bool style(FontStyle s) const { return (styles_ & static_cast<int>(s)) != 0; }
  void set_style(FontStyle s, bool on);
  int styles() const { return styles_; }
  void set_styles(int mask);
  bool bold() const { return style(FontStyle::fsBold); }
  bool italic() const { return style(FontStyle::fsItalic); }

  FontQuality quality() const { return quality_; }
  void set_quality(FontQuality q);

  // Copies every attribute (and notifies once).
  void assign(const Font& other);
  bool same_as(const Font& other) const;

  std::function<void()> on_change;

 private:
  void changed();

  std::string name_ = "MS Sans Serif";
  int size_ = 8;
  int height_ = -11;  // 8 points at 96 pixels per inch
  Color color_ = clWindowText;
  int styles_ = 0;
  int ppi_ = 96;
  FontQuality quality_ = FontQuality::fqDefault;
  int update_depth_ = 0;
};

// Installed families that stand for the Windows face names the program stores, with Arabic glyphs:
// the first family of the list draws, the others fill in missing glyphs.
std::string substitute_families(const std::string& face_name);

}  // namespace zyl::platform
