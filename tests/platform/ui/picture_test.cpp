/*
 * Encodes a small drawn bitmap into several formats, then checks that the bytes alone identify the
 * format and decode to the same size and colours. The same sample also feeds the icon, failed-load
 * and named-resource checks. Application::instance() comes first in each test, before any drawing
 * or decoding.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/application.h"
#include "platform/ui/graphics.h"

namespace zyl::platform::ZYL_TEST_FILE {
namespace {

Bitmap sample() {
  // Blocks of colour rather than single pixels, so that JPEG keeps them recognisable.
  Bitmap b(16, 12);
  b.fill(clWhite);
  b.canvas().brush() = {clRed, BrushStyle::bsSolid};
  b.canvas().fill_rect({0, 0, 8, 6});
  b.canvas().brush() = {clBlue, BrushStyle::bsSolid};
  // The block runs up to 16 and 12, so its last pixel is (15, 11), the corner the lossless cases
  // expect to be blue.
  b.canvas().fill_rect({8, 6, 16, 12});
  return b;
}

TEST(Picture, EachFormatIsFoundFromItsBytesAndLoads) {
  Application::instance();
  struct Case {
    const char* save_as;
    PictureFormat expected;
    bool exact;
  };
  const Case cases[] = {
      {"BMP", PictureFormat::pfBitmap, true},
      {"PNG", PictureFormat::pfPng, true},
      {"JPG", PictureFormat::pfJpeg, false},
      {"ICO", PictureFormat::pfIcon, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.save_as);
    const Bytes bytes = sample().save_to_bytes(c.save_as);
    // A format that yields no bytes ends the whole test here, so the later cases don't run.
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(sniff_picture_format(bytes), c.expected);
    Picture p;
    ASSERT_TRUE(p.load_from_bytes(bytes));
    EXPECT_EQ(p.format(), c.expected);
    EXPECT_EQ(p.width(), 16);
    EXPECT_EQ(p.height(), 12);
    const Bitmap back = p.to_bitmap();
    if (c.exact) {
      EXPECT_EQ(back.pixel(0, 0), clRed);
      EXPECT_EQ(back.pixel(15, 11), clBlue);
    } else {
      // JPEG is lossy, so exact colours can't be expected. These points lie inside the red and
      // blue blocks, away from the edges where colours bleed, and a channel above 200 of 255 is
      // enough.
      EXPECT_GT(red_of(back.pixel(2, 2)), 200);
      EXPECT_GT(blue_of(back.pixel(13, 9)), 200);
    }
    EXPECT_EQ(p.data(), bytes) << "the picture keeps the bytes it came in";
  }
}

TEST(Picture, GifAndIconsLoadAndUnknownDataIsRefused) {
  Application::instance();
  // A one-pixel red GIF.
  const Bytes gif = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0xFF, 0x00,
                     0x00, 0xFF, 0xFF, 0xFF, 0x21, 0xF9, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00,
                     0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
  Picture p;
  ASSERT_TRUE(p.load_from_bytes(gif));
  EXPECT_EQ(p.format(), PictureFormat::pfGif);
  EXPECT_EQ(p.to_bitmap().pixel(0, 0), clRed);

  Icon icon;
  EXPECT_TRUE(icon.load_from_bytes(sample().save_to_bytes("ICO")));
  EXPECT_EQ(icon.width(), 16);

  Picture bad;
  EXPECT_FALSE(bad.load_from_bytes(Bytes{'h', 'e', 'l', 'l', 'o'}));
  EXPECT_EQ(bad.format(), PictureFormat::pfNone);
  // The bitmap starts with a picture 16 wide, so a load that cleared it before decoding failed
  // would show in the width.
  Bitmap keep = sample();
  EXPECT_FALSE(keep.load_from_bytes(Bytes{0xFF, 0xD8, 0xFF, 0x00}));
  EXPECT_EQ(keep.width(), 16) << "a failed load leaves the bitmap as it was";
}

TEST(BitmapResources, NamedResourcesLoadIgnoringCase) {
  Application::instance();
  // The resource is registered as encoded BMP bytes, and the pixel read below shows that loading
  // decodes them into b.
  register_bitmap_resource("Search", sample().save_to_bytes("BMP"));
  Bitmap b;
  EXPECT_TRUE(load_bitmap_resource("SEARCH", b));
  EXPECT_EQ(b.pixel(0, 0), clRed);
  EXPECT_FALSE(load_bitmap_resource("NO_SUCH_GLYPH", b));
}

}  // namespace
}  // namespace zyl::platform
