#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/color.h"
#include "platform/ui/geometry.h"

namespace zyl::platform {

struct ImageData;  // private to the layer

using Bytes = std::vector<std::uint8_t>;

// The kinds of picture the program reads, found from the first bytes of the data, never from a
// file name.
enum class PictureFormat { pfNone, pfBitmap, pfJpeg, pfPng, pfGif, pfIcon };

PictureFormat sniff_picture_format(const Bytes& data);
// "BMP", "JPG", "PNG", "GIF", "ICO"; empty for pfNone.
std::string picture_format_extension(PictureFormat f);

// Anything a canvas can draw.
class Graphic {
 public:
  virtual ~Graphic() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
  bool empty() const { return width() <= 0 || height() <= 0; }
  // For the layer.
  virtual const ImageData* image_data() const = 0;
  // Drawn with the pixels of the transparent colour left out.
  bool transparent() const { return transparent_; }
  void set_transparent(bool v) { transparent_ = v; }
  // clDefault means the colour of the bottom-left pixel, as the platform chose it.
  Color transparent_color() const;
  void set_transparent_color(Color c) { transparent_color_ = c; }

 protected:
  bool transparent_ = false;
  Color transparent_color_ = clDefault;
};

// A picture in memory with a canvas of its own that can read and write pixels. Copies are deep.
class Bitmap : public Graphic {
 public:
  Bitmap();
  Bitmap(int width, int height);
  Bitmap(const Bitmap& other);
  Bitmap& operator=(const Bitmap& other);
  ~Bitmap() override;

  int width() const override;
  int height() const override;
  // A new size keeps the pixels that still fit; new pixels are white.
  void set_size(int width, int height);
  Canvas& canvas();

  Color pixel(int x, int y) const;
  void set_pixel(int x, int y, Color c);
  // Pixels with transparency, as 0xAARRGGBB, for compositing by hand.
  std::uint32_t argb(int x, int y) const;
  void set_argb(int x, int y, std::uint32_t v);
  // Every pixel fully transparent: a layer to draw on and then put over something else.
  void clear_transparent();
  void fill(Color c);

  // Any of the picture formats; false leaves the bitmap as it was.
  bool load_from_bytes(const Bytes& data);
  bool load_from_file(const std::string& path);
  // `format` is "BMP", "PNG" or "JPG"; `quality` 0..100 for JPEG (-1: the library's default).
  Bytes save_to_bytes(const std::string& format = "BMP", int quality = -1) const;
  // The pixels as red, green, blue bytes, row by row from the top, rows not padded.
  Bytes rgb24() const;
  bool save_to_file(const std::string& path) const;

  void assign(const Graphic& g);
  const ImageData* image_data() const override;
  ImageData& mutable_image_data();

 private:
  class BitmapCanvas;
  std::unique_ptr<ImageData> image_;
  std::unique_ptr<BitmapCanvas> canvas_;
};

// A picture of any readable format that keeps its original bytes (so it saves in the format it
// came in) and remembers that format.
class Picture : public Graphic {
 public:
  Picture();
  Picture(const Picture& other);
  Picture& operator=(const Picture& other);
  ~Picture() override;

  int width() const override;
  int height() const override;
  PictureFormat format() const { return format_; }
  const Bytes& data() const { return data_; }

  bool load_from_bytes(const Bytes& data);
  bool load_from_file(const std::string& path);
  bool save_to_file(const std::string& path) const;
  // Takes a bitmap, which the picture then holds as a BMP.
  void assign_bitmap(const Bitmap& b);
  void clear();
  Bitmap to_bitmap() const;

  const ImageData* image_data() const override;

 private:
  std::unique_ptr<ImageData> image_;
  Bytes data_;
  PictureFormat format_ = PictureFormat::pfNone;
};

// An icon: the largest image of an ICO file.
class Icon : public Graphic {
 public:
  Icon();
  Icon(const Icon& other);
  Icon& operator=(const Icon& other);
  ~Icon() override;
  int width() const override;
  int height() const override;
  bool load_from_bytes(const Bytes& data);
  bool load_from_file(const std::string& path);
  const ImageData* image_data() const override;

 private:
  std::unique_ptr<ImageData> image_;
};

// The program's named bitmap resources: compiled into the program, or added at start-up.
// Names are looked up ignoring case.
void register_bitmap_resource(const std::string& name, const Bytes& data);
bool has_bitmap_resource(const std::string& name);
// True and the bitmap loaded when the program holds a resource of that name.
bool load_bitmap_resource(const std::string& name, Bitmap& out);

}  // namespace zyl::platform
