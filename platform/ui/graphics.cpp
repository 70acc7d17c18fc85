/*
 * Holds pictures in memory as QImage and moves them between encoded bytes, files, named resources
 * and pixels. Loading runs one way for bitmaps, pictures and icons: the first bytes choose the
 * format, Qt decodes into a local image, and the object changes only when that worked. A bitmap
 * also has a canvas whose painter stays open between drawing calls. Bitmap methods that touch the
 * pixels therefore end that painter first, and those that replace the image with one of another
 * size tell the canvas afterwards.
 */
#include "platform/ui/graphics.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <QPainter>

#include "platform/ui/component.h"
#include "platform/ui/image_data.h"
#include "platform/ui/qt_bridge.h"

namespace zyl::platform {
namespace {

QByteArray to_bytes(const Bytes& data) {
  return QByteArray(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
}

// False means the file could not be opened. An empty file gives true with no bytes, which decoding
// then turns down as an unknown format.
bool read_file(const std::string& path, Bytes& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

const char* qt_format(PictureFormat f) {
  switch (f) {
    case PictureFormat::pfBitmap:
      return "BMP";
    case PictureFormat::pfJpeg:
      return "JPG";
    case PictureFormat::pfPng:
      return "PNG";
    case PictureFormat::pfGif:
      return "GIF";
    case PictureFormat::pfIcon:
      return "ICO";
    case PictureFormat::pfNone:
      break;
  }
  return nullptr;
}

// Decodes data of a known format; for icons the largest image of the file.
bool decode(const Bytes& data, PictureFormat f, QImage& out) {
  const char* fmt = qt_format(f);
  if (!fmt) return false;
  QByteArray bytes = to_bytes(data);
  // The buffer reads from `bytes` without a copy of its own, so `bytes` has to live as long as the
  // reader.
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, fmt);
  if (f == PictureFormat::pfIcon) {
    QImage best;
    // A count of 0 still gets one attempt, because the first image can be read without a jump.
    const int count = std::max(1, reader.imageCount());
    for (int i = 0; i < count; ++i) {
      if (i > 0 && !reader.jumpToImage(i)) break;
      QImage img = reader.read();
      // Sizes compare by area and a tie keeps the earlier image: 16x16, 48x48, 32x32 ends with the
      // 48x48 one. An unreadable image is passed over.
      if (!img.isNull() && img.width() * img.height() > best.width() * best.height()) best = img;
    }
    out = best;
  } else {
    out = reader.read();
  }
  return !out.isNull();
}

// Brings a decoded image to a 32-bit format that QPainter can draw on; palette images, for one,
// cannot be painted on directly. Alpha is kept when the source has it.
QImage opaque_or_alpha(const QImage& img) {
  return img.hasAlphaChannel() ? img.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                               : img.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

// Each test checks the length before it looks at a byte, so short or empty data falls through to
// pfNone.
PictureFormat sniff_picture_format(const Bytes& d) {
  if (d.size() >= 2 && d[0] == 'B' && d[1] == 'M') return PictureFormat::pfBitmap;
  if (d.size() >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) return PictureFormat::pfJpeg;
  if (d.size() >= 8 && d[0] == 0x89 && d[1] == 'P' && d[2] == 'N' && d[3] == 'G') return PictureFormat::pfPng;
  if (d.size() >= 4 && d[0] == 'G' && d[1] == 'I' && d[2] == 'F' && d[3] == '8') return PictureFormat::pfGif;
  if (d.size() >= 4 && d[0] == 0 && d[1] == 0 && (d[2] == 1 || d[2] == 2) && d[3] == 0)
    return PictureFormat::pfIcon;
  return PictureFormat::pfNone;
}

std::string picture_format_extension(PictureFormat f) {
  const char* fmt = qt_format(f);
  return fmt ? fmt : "";
}

Color Graphic::transparent_color() const {
  if (transparent_color_ != clDefault) return transparent_color_;
  const ImageData* d = image_data();
  if (!d || d->image.isNull()) return clWhite;
  // Worked out anew on each call while the colour is clDefault, so it follows the pixels: in an
  // image 10 high it reads (0, 9).
  return from_qcolor(QColor(d->image.pixel(0, d->image.height() - 1)));
}

// --- bitmap ---

class Bitmap::BitmapCanvas final : public Canvas {
 public:
  explicit BitmapCanvas(Bitmap& owner) : Canvas(96, {owner.width(), owner.height()}), owner_(owner) {}
  ~BitmapCanvas() override { end_painting(); }

  void end_painting() override {
    if (painter_.isActive()) painter_.end();
  }
  void resized() {
    end_painting();
    set_device_size({owner_.width(), owner_.height()});
  }

 protected:
  QPainter* painter() override {
    QImage& img = owner_.image_->image;
    // An empty bitmap has nothing to paint on, so callers get null instead of a painter.
    if (img.isNull()) return nullptr;
    if (!painter_.isActive()) painter_.begin(&img);
    return &painter_;
  }
  bool readable() const override { return true; }
  bool read_pixel(int x, int y, Color& out) const override {
    // Ending the painter changes only the painting state, not the picture, hence the cast in a
    // const method.
    const_cast<BitmapCanvas*>(this)->end_painting();
    const QImage& img = owner_.image_->image;
    if (!img.valid(x, y)) return false;
    out = from_qcolor(QColor(img.pixel(x, y)));
    return true;
  }
  bool write_pixel(int x, int y, Color c) override {
    end_painting();
    QImage& img = owner_.image_->image;
    // A write outside the image is dropped yet still answers true, whereas a read outside answers
    // false.
    if (!img.valid(x, y)) return true;
    img.setPixel(x, y, to_qcolor(c).rgb());
    return true;
  }

 private:
  Bitmap& owner_;
  QPainter painter_;
};

Bitmap::Bitmap() : image_(std::make_unique<ImageData>()) {}

Bitmap::Bitmap(int width, int height) : Bitmap() {
  set_size(width, height);
}

// The copy starts without a canvas and makes its own when asked, since a canvas is bound to one
// bitmap.
Bitmap::Bitmap(const Bitmap& other) : Bitmap() {
  assign(other);
}

Bitmap& Bitmap::operator=(const Bitmap& other) {
  if (this != &other) assign(other);
  return *this;
}

// Members are destroyed in reverse order, so the canvas ends its painter while the image still
// exists. Keep `canvas_` declared after `image_`.
Bitmap::~Bitmap() = default;

int Bitmap::width() const {
  return image_->image.width();
}
int Bitmap::height() const {
  return image_->image.height();
}

// Resizing 4x4 to 6x2 keeps the top two rows and adds two white columns on the right. A width or
// height of zero or less empties the bitmap.
void Bitmap::set_size(int width, int height) {
  if (canvas_) canvas_->end_painting();
  if (width == this->width() && height == this->height()) return;
  if (width <= 0 || height <= 0) {
    image_->image = QImage();
  } else {
    QImage img(width, height, image_->image.isNull() ? QImage::Format_RGB32 : image_->image.format());
    img.fill(Qt::white);
    if (!image_->image.isNull()) {
      QPainter p(&img);
      // Source mode copies the old pixels with their alpha; the default mode would blend
      // transparent ones with the white underneath.
      p.setCompositionMode(QPainter::CompositionMode_Source);
      p.drawImage(0, 0, image_->image);
    }
    image_->image = img;
  }
  if (canvas_) canvas_->resized();
}

// Made on first use and kept: later size changes update this same canvas, so the reference holds
// for the bitmap's life.
Canvas& Bitmap::canvas() {
  if (!canvas_) canvas_ = std::make_unique<BitmapCanvas>(*this);
  return *canvas_;
}

Color Bitmap::pixel(int x, int y) const {
  if (canvas_) canvas_->end_painting();
  if (!image_->image.valid(x, y)) return clNone;
  return from_qcolor(QColor(image_->image.pixel(x, y)));
}

void Bitmap::set_pixel(int x, int y, Color c) {
  if (canvas_) canvas_->end_painting();
  // The colour is written with full alpha, so in an image with transparency the pixel becomes
  // opaque.
  if (image_->image.valid(x, y)) image_->image.setPixel(x, y, to_qcolor(c).rgb());
}

std::uint32_t Bitmap::argb(int x, int y) const {
  if (canvas_) canvas_->end_painting();
  if (!image_->image.valid(x, y)) return 0;
  return image_->image.pixel(x, y);
}

// The first write to an opaque image converts all of it to a format with alpha. That format stores
// colours already multiplied by alpha, so 0x80FF0000 is stored as 0x80800000.
void Bitmap::set_argb(int x, int y, std::uint32_t v) {
  if (canvas_) canvas_->end_painting();
  if (!image_->image.valid(x, y)) return;
  if (!image_->image.hasAlphaChannel())
    image_->image = image_->image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  image_->image.setPixel(x, y, qPremultiply(v));
}

void Bitmap::clear_transparent() {
  if (canvas_) canvas_->end_painting();
  if (image_->image.isNull()) return;
  // Converting comes first because an RGB32 image cannot hold transparent pixels.
  image_->image = image_->image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  image_->image.fill(Qt::transparent);
}

void Bitmap::fill(Color c) {
  if (canvas_) canvas_->end_painting();
  image_->image.fill(to_qcolor(c));
}

bool Bitmap::load_from_bytes(const Bytes& data) {
  QImage img;
  if (!decode(data, sniff_picture_format(data), img)) return false;
  if (canvas_) canvas_->end_painting();
  image_->image = opaque_or_alpha(img);
  if (canvas_) canvas_->resized();
  return true;
}

bool Bitmap::load_from_file(const std::string& path) {
  Bytes data;
  return read_file(path, data) && load_from_bytes(data);
}

// The format name may be in any case, and JPEG is taken as JPG. When Qt cannot encode, as with an
// empty bitmap or an unknown format, the result is empty.
Bytes Bitmap::save_to_bytes(const std::string& format, int quality) const {
  if (canvas_) canvas_->end_painting();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  const std::string fmt = upper_ascii(format) == "JPEG" ? "JPG" : upper_ascii(format);
  if (!image_->image.save(&buffer, fmt.c_str(), quality)) return {};
  return Bytes(bytes.begin(), bytes.end());
}

Bytes Bitmap::rgb24() const {
  if (canvas_) canvas_->end_painting();
  const QImage rgb = image_->image.convertToFormat(QImage::Format_RGB888);
  const auto row_bytes = static_cast<std::size_t>(rgb.width()) * 3;
  Bytes out(row_bytes * static_cast<std::size_t>(rgb.height()));
  // QImage pads each row to a multiple of four bytes, so rows are copied one by one: at width 3 a
  // row has 9 bytes of pixels but takes 12 in the image.
  for (int y = 0; y < rgb.height(); ++y)
    std::memcpy(out.data() + row_bytes * static_cast<std::size_t>(y), rgb.constScanLine(y), row_bytes);
  return out;
}

// The extension picks the format, and a path without a dot gives BMP. Encoding comes before
// opening the file, so a failed encoding leaves an existing file untouched.
bool Bitmap::save_to_file(const std::string& path) const {
  const auto dot = path.find_last_of('.');
  const std::string ext = dot == std::string::npos ? "BMP" : upper_ascii(path.substr(dot + 1));
  const Bytes data = save_to_bytes(ext);
  if (data.empty()) return false;
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  return static_cast<bool>(out);
}

void Bitmap::assign(const Graphic& g) {
  if (&g == this) return;
  if (canvas_) canvas_->end_painting();
  const ImageData* d = g.image_data();
  image_->image = d ? opaque_or_alpha(d->image.copy()) : QImage();
  transparent_ = g.transparent();
  // A default transparent colour is fixed here to the actual colour found in the source, so later
  // drawing over the bottom-left pixel does not change which pixels are left out.
  transparent_color_ = g.transparent() ? g.transparent_color() : clDefault;
  if (canvas_) canvas_->resized();
}

const ImageData* Bitmap::image_data() const {
  if (canvas_) canvas_->end_painting();
  return image_.get();
}

ImageData& Bitmap::mutable_image_data() {
  if (canvas_) canvas_->end_painting();
  return *image_;
}

// --- picture ---

Picture::Picture() : image_(std::make_unique<ImageData>()) {}

Picture::Picture(const Picture& other) : Picture() {
  *this = other;
}

Picture& Picture::operator=(const Picture& other) {
  if (this == &other) return *this;
  // QImage shares its pixels until one side writes, so this is cheap and still behaves as a deep
  // copy.
  image_->image = other.image_->image;
  data_ = other.data_;
  format_ = other.format_;
  transparent_ = other.transparent_;
  transparent_color_ = other.transparent_color_;
  return *this;
}

Picture::~Picture() = default;

int Picture::width() const {
  return image_->image.width();
}
int Picture::height() const {
  return image_->image.height();
}

// Image, original bytes and format are replaced together, and only after decoding worked, so they
// always describe the same picture.
bool Picture::load_from_bytes(const Bytes& data) {
  const PictureFormat f = sniff_picture_format(data);
  QImage img;
  if (!decode(data, f, img)) return false;
  image_->image = img;
  data_ = data;
  format_ = f;
  return true;
}

bool Picture::load_from_file(const std::string& path) {
  Bytes data;
  return read_file(path, data) && load_from_bytes(data);
}

// Writes the kept bytes unchanged; the extension of `path` does not convert anything.
bool Picture::save_to_file(const std::string& path) const {
  if (data_.empty()) return false;
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(data_.data()), static_cast<std::streamsize>(data_.size()));
  return static_cast<bool>(out);
}

// An empty bitmap encodes to no bytes, which leaves the picture empty with format pfNone.
void Picture::assign_bitmap(const Bitmap& b) {
  data_ = b.save_to_bytes("BMP");
  image_->image = b.image_data() ? b.image_data()->image.copy() : QImage();
  format_ = data_.empty() ? PictureFormat::pfNone : PictureFormat::pfBitmap;
}

void Picture::clear() {
  image_->image = QImage();
  data_.clear();
  format_ = PictureFormat::pfNone;
}

Bitmap Picture::to_bitmap() const {
  Bitmap b;
  b.assign(*this);
  return b;
}

const ImageData* Picture::image_data() const {
  return image_.get();
}

// --- icon ---

Icon::Icon() : image_(std::make_unique<ImageData>()) {}
Icon::Icon(const Icon& other) : Icon() {
  image_->image = other.image_->image;
}
Icon& Icon::operator=(const Icon& other) {
  image_->image = other.image_->image;
  return *this;
}
Icon::~Icon() = default;
int Icon::width() const {
  return image_->image.width();
}
int Icon::height() const {
  return image_->image.height();
}

// Takes any recognised picture format, not just ICO.
bool Icon::load_from_bytes(const Bytes& data) {
  QImage img;
  if (!decode(data, sniff_picture_format(data), img)) return false;
  image_->image = img;
  return true;
}

bool Icon::load_from_file(const std::string& path) {
  Bytes data;
  return read_file(path, data) && load_from_bytes(data);
}

const ImageData* Icon::image_data() const {
  return image_.get();
}

// --- resources ---

namespace {
// Built on first use, so registering works even from initialisers that run before main.
std::map<std::string, Bytes>& resource_table() {
  static std::map<std::string, Bytes> table;
  return table;
}

// Resources compiled into the program live under ":/zyl/bitmaps/" as NAME.png or NAME.bmp.
bool compiled_resource(const std::string& name, Bytes& out) {
  for (const char* ext : {".png", ".bmp"}) {
    QFile f(QString(":/zyl/bitmaps/") + to_qstring(upper_ascii(name)) + ext);
    if (f.open(QIODevice::ReadOnly)) {
      const QByteArray all = f.readAll();
      out.assign(all.begin(), all.end());
      return true;
    }
  }
  return false;
}
}  // namespace

// Registering a name again replaces the earlier data.
void register_bitmap_resource(const std::string& name, const Bytes& data) {
  resource_table()[upper_ascii(name)] = data;
}

bool has_bitmap_resource(const std::string& name) {
  Bytes unused;
  return resource_table().count(upper_ascii(name)) > 0 || compiled_resource(name, unused);
}

bool load_bitmap_resource(const std::string& name, Bitmap& out) {
  const auto it = resource_table().find(upper_ascii(name));
  // A registered resource hides a compiled one of the same name, even when its data does not
  // decode: there is no second try.
  if (it != resource_table().end()) return out.load_from_bytes(it->second);
  Bytes data;
  return compiled_resource(name, data) && out.load_from_bytes(data);
}

}  // namespace zyl::platform
