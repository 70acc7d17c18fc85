// Interface styles: style sheets in the program's "styles/" folder, their colours for the framework's
// own painting, and the built-in standard look.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/error_log.h"
#include "foundation/globals.h"
#include "platform/ui/application.h"
#include "platform/ui/services.h"
#include "shell/styles.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

namespace fs = std::filesystem;

class Styles_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    Free_Styles();
    folder_ = Styles_Folder();
    fs::remove_all(folder_);
  }
  void TearDown() override {
    Free_Styles();
    fs::remove_all(folder_);
  }
  void Write(const std::string& name, const std::string& text) {
    fs::create_directories(folder_);
    std::ofstream(fs::path(folder_) / name) << text;
  }
  std::string folder_;
};

// One case: the styles folder is the program's own, which the program's processes share, so a second
// case run beside this one would empty it under its feet.
TEST_F(Styles_Test, WithoutFilesNothingChangesAndAStyleGivesItsSheetAndColoursUntilTheStandardLookReturns) {
  Load_Styles();
  EXPECT_FALSE(Styles_Loaded());
  Set_Active_Style("Dark");
  EXPECT_EQ(Active_Style(), "Windows");
  EXPECT_FALSE(Style_Is_Custom());
  EXPECT_EQ(Style_Panel_Color(), platform::clNone);
  EXPECT_EQ(Style_Grid_Color(), platform::clNone);
  Free_Styles();

  Write("Dark.qss", "/* @panel: #203040\n   @button_font: #FFEEDD\n   @grid: #010203 */\nQWidget { background: #203040; }\n");
  Write("Empty.qss", "  \n");  // no sheet: not a style
  Write("notes.txt", "@panel: #FFFFFF");
  std::vector<std::string> names;
  Get_Style_Names(names);
  EXPECT_EQ(names, (std::vector<std::string>{"Windows", "Dark"}));
  Set_Active_Style("");  // a user without a style keeps the look
  EXPECT_EQ(Active_Style(), "Windows");
  Set_Active_Style("Dark");
  EXPECT_TRUE(Style_Is_Custom());
  EXPECT_EQ(Style_Panel_Color(), platform::make_rgb(0x20, 0x30, 0x40));
  EXPECT_EQ(Style_Button_Font_Color(), platform::make_rgb(0xFF, 0xEE, 0xDD));
  EXPECT_EQ(Style_Grid_Color(), platform::make_rgb(1, 2, 3));
  EXPECT_EQ(Style_Button_Hot_Font_Color(), platform::clNone);  // not given by the style
  EXPECT_NE(platform::Application::instance().style_sheet().find("#203040"), std::string::npos);
  ASSERT_NE(platform::Services::instance().style, nullptr);
  EXPECT_EQ(platform::Services::instance().style->button_font_color(), platform::make_rgb(0xFF, 0xEE, 0xDD));
  Set_Active_Style("Unknown");
  EXPECT_EQ(Active_Style(), "Dark");
  // "windows" in any letter case is the standard look.
  Set_Active_Style("WINDOWS");
  EXPECT_FALSE(Style_Is_Custom());
  EXPECT_EQ(Style_Panel_Color(), platform::clNone);
  EXPECT_TRUE(platform::Application::instance().style_sheet().empty());
  EXPECT_EQ(platform::Services::instance().style, nullptr);
}

}  // namespace
}  // namespace zyl
