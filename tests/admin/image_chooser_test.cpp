// The image chooser as the menu-images and icon buttons use it: the file dialog's file is read by its
// content. A GIF named ".jpg" is taken as the GIF it is (the picture comes back with its own size), a
// PNG named ".gif" as a PNG, and a text file named ".png" is refused with "Wrong file type", OK staying
// disabled and the caller's picture unchanged.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "admin/image_chooser.h"
#include "admin_fixture.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edits.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

namespace fs = std::filesystem;

// A 1 x 1 GIF.
const unsigned char kGif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0xff, 0xff,
                              0xff, 0x00, 0x00, 0x00, 0x21, 0xf9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00,
                              0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b};

class Image_Chooser_Test : public test_admin::Admin_Db_Test {
 protected:
  void SetUp() override {
    Admin_Db_Test::SetUp();
    if (IsSkipped()) return;
    folder = fs::temp_directory_path() / ("zyl_chooser_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    host.on_form("o_choose_image_Form", [this](platform::Form& f) {
      auto& chooser = dynamic_cast<To_choose_image_Form&>(f);
      platform::simulate_click(*dynamic_cast<platform::Control*>(chooser.find_component("FULL_FILE_NAME_BTN")));
      ok_enabled = chooser.Ok_Btn()->enabled();
      if (shots) {
        Png(chooser, "image_chooser_en");
        chooser.Language(T_Language::ARABIC);
        Png(chooser, "image_chooser_ar");
      }
      platform::simulate_click(*chooser.Ok_Btn());
      return chooser.modal_result() == platform::mrOk ? platform::mrOk : platform::mrCancel;
    });
  }
  void TearDown() override {
    if (!folder.empty()) fs::remove_all(folder);
    Admin_Db_Test::TearDown();
  }
  fs::path Write(const std::string& name, const std::string& bytes) {
    const fs::path p = folder / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
  fs::path folder;
  bool ok_enabled = false;
  bool shots = false;
};

TEST_P(Image_Chooser_Test, AFileIsJudgedByWhatItHoldsNotByItsName) {
  platform::Bitmap big(5, 5);
  platform::Bitmap png_source(2, 3);
  png_source.save_to_file((folder / "made.png").string());
  fs::rename(folder / "made.png", folder / "really_png.gif");
  const struct {
    fs::path file;
    T_Result answer;
    int width, height;
  } cases[] = {{Write("really_gif.jpg", std::string(reinterpret_cast<const char*>(kGif), sizeof kGif)), 0, 1, 1},
               {folder / "really_png.gif", 0, 2, 3},
               {Write("note.png", "just some words, no picture"), IMAGE_NOT_CHOSEN, 5, 5}};
  for (const auto& c : cases) {
    platform::Bitmap bitmap = big;
    shown.clear();
    shots = c.answer == 0 && c.width == 1;
    host.answer_file(c.file.string());
    EXPECT_EQ(Show_Bitmap_Chooser(session_id(), T_Language::LATIN, bitmap), c.answer) << c.file;
    EXPECT_EQ(ok_enabled, c.answer == 0) << c.file;
    EXPECT_EQ(bitmap.width(), c.width) << c.file;
    EXPECT_EQ(bitmap.height(), c.height) << c.file;
    EXPECT_EQ(!shown.empty() && shown.back().find("Wrong file type") != std::string::npos, c.answer != 0) << c.file;
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, Image_Chooser_Test, ::testing::Values(test_db::Engine::SQLite),
                         test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
