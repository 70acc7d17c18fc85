#include "platform/ui/font.h"

#include <cctype>
#include <cmath>
#include <string_view>

namespace zyl::platform {
namespace {

int mul_div(int a, int b, int c) {
  // Rounds half away from zero, as the platform's MulDiv does.
  const long long p = static_cast<long long>(a) * b;
  const long long q = c;
  if (q == 0) return -1;
  const long long half = (q > 0 ? q : -q) / 2;
  const bool negative = (p < 0) != (q < 0);
  const long long ap = p < 0 ? -p : p;
  const long long aq = q < 0 ? -q : q;
  const long long r = (ap + half) / aq;
  return static_cast<int>(negative ? -r : r);
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (auto& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return out;
}

}  // namespace

Font::Font() = default;

Font::Font(const Font& other)
    : name_(other.name_),
      size_(other.size_),
      height_(other.height_),
      color_(other.color_),
      styles_(other.styles_),
      ppi_(other.ppi_),
      quality_(other.quality_) {}

Font& Font::operator=(const Font& other) {
  assign(other);
  return *this;
}

void Font::changed() {
  if (update_depth_ == 0 && on_change) on_change();
}

void Font::set_name(const std::string& name) {
  if (name == name_) return;
  name_ = name;
  changed();
}

void Font::set_size(int points) {
  const int pixels = -mul_div(points, ppi_, 72);
  if (points == size_ && pixels == height_) return;
  size_ = points;
  height_ = pixels;
  changed();
}

int Font::height() const {
  return height_;
}

void Font::set_height(int pixels) {
  if (pixels == height_) return;
  height_ = pixels;
  size_ = -mul_div(pixels, 72, ppi_);
  changed();
}

void Font::set_color(Color c) {
  if (c == color_) return;
  color_ = c;
  changed();
}

void Font::set_pixels_per_inch(int ppi) {
  if (ppi <= 0) return;
  ppi_ = ppi;
  height_ = -mul_div(size_, ppi_, 72);
}

void Font::set_style(FontStyle s, bool on) {
  const int mask = on ? (styles_ | static_cast<int>(s)) : (styles_ & ~static_cast<int>(s));
  set_styles(mask);
}

void Font::set_styles(int mask) {
  mask &= 0xF;
  if (mask == styles_) return;
  styles_ = mask;
  changed();
}

void Font::set_quality(FontQuality q) {
  if (q == quality_) return;
  quality_ = q;
  changed();
}

void Font::assign(const Font& other) {
  if (this == &other) return;
  if (same_as(other)) return;
  ++update_depth_;
  name_ = other.name_;
  size_ = other.size_;
  height_ = other.ppi_ == ppi_ ? other.height_ : -mul_div(size_, ppi_, 72);
  color_ = other.color_;
  styles_ = other.styles_;
  quality_ = other.quality_;
  --update_depth_;
  changed();
}

bool Font::same_as(const Font& other) const {
  // The height compared is the one taking `other` would give: its own at the same resolution, the
  // one of its size at another. A height set smaller (a text shrunk to its room) is never taken for
  // its size's whole height, so copying the whole font over it is not skipped.
  const int height = other.ppi_ == ppi_ ? other.height_ : -mul_div(other.size_, ppi_, 72);
  return name_ == other.name_ && size_ == other.size_ && height_ == height && color_ == other.color_ &&
         styles_ == other.styles_ && quality_ == other.quality_;
}

std::string substitute_families(const std::string& face_name) {
  // Latin faces of the old desktop map to DejaVu Sans, which also carries Arabic; Arabic text goes
  // to Noto Sans Arabic. Its shaped letters and ligatures all stand in its character table, so a
  // PDF written with it copies and searches back whole; Noto Naskh and Amiri draw many of theirs
  // from glyph variants the PDF writer cannot map back to text, and a report's words lost letters.
  const std::string key = lower(face_name);
  static const struct {
    std::string_view face;
    std::string_view families;
  } kMap[] = {
      {"ms sans serif", "DejaVu Sans,Noto Sans Arabic"},
      {"microsoft sans serif", "DejaVu Sans,Noto Sans Arabic"},
      {"tahoma", "DejaVu Sans,Noto Sans Arabic"},
      {"arial", "DejaVu Sans,Noto Sans Arabic"},
      {"segoe ui", "DejaVu Sans,Noto Sans Arabic"},
      {"verdana", "DejaVu Sans,Noto Sans Arabic"},
      {"system", "DejaVu Sans,Noto Sans Arabic"},
      {"times new roman", "DejaVu Serif,Noto Sans Arabic"},
      {"courier new", "DejaVu Sans Mono,Noto Sans Arabic"},
      {"courier", "DejaVu Sans Mono,Noto Sans Arabic"},
      {"arabic transparent", "Noto Sans Arabic,DejaVu Sans"},
      {"simplified arabic", "Noto Sans Arabic,DejaVu Sans"},
      {"traditional arabic", "Noto Sans Arabic,DejaVu Serif"},
      {"andalus", "Noto Sans Arabic,DejaVu Serif"},
  };
  for (const auto& m : kMap) {
    if (m.face == key) return std::string(m.families);
  }
  return face_name + ",DejaVu Sans,Noto Sans Arabic";
}

}  // namespace zyl::platform
