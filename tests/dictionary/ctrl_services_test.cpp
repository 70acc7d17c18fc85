// The one piece of behaviour among the control services: a button's picture turned into a stream.

#include <gtest/gtest.h>

#include <string>

#include "dictionary/ctrl_services.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

class Fake_Bitmap : public O_Ctrl_Bitmap {
 public:
  explicit Fake_Bitmap(std::string bytes) : bytes_(std::move(bytes)) {}
  bool Empty() const override { return bytes_.empty(); }
  std::string BMP_Bytes() const override { return bytes_; }

 private:
  std::string bytes_;
};

TEST(CtrlServices, NewStreamFromBitmapHoldsTheBmpBytesOrNothing) {
  const std::string bmp = std::string("BM") + std::string(60, '\x01');
  const Fake_Bitmap picture(bmp), empty("");
  struct Case {
    const O_Ctrl_Bitmap* bitmap;
    std::string bytes;
  } cases[] = {{&picture, bmp}, {&empty, ""}, {nullptr, ""}};
  for (const Case& c : cases) {
    const auto stream = New_Stream_From_Bitmap(c.bitmap);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->file_ext(), "BMP");
    EXPECT_EQ(stream->Bytes(), c.bytes);
    EXPECT_EQ(stream->Position(), 0u);  // ready to be read from the start
  }
}

}  // namespace
}  // namespace zyl
