// Pictures: kinds read from the bytes (PNG kept as PNG), streams, PNG files, stacked pages, tiled
// drawing, stored record picture names, background pictures, the glyphs and the picture control.

#include "controls/pictures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/basic_session.h"
#include "foundation/globals.h"
#include "foundation/sys_params.h"
#include "platform/ui/application.h"
#include "platform/ui/modal_host.h"
#include "platform/ui/canvas.h"
#include "platform/ui/simulated_input.h"
#include "tests/controls/form_double.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

namespace fs = std::filesystem;

// The black pixel at the top left marks where a copy begins; colour checks therefore read other
// pixels.
platform::Bitmap Sample(int w, int h, platform::Color c) {
  platform::Bitmap b(w, h);
  b.fill(c);
  b.set_pixel(0, 0, platform::clBlack);
  return b;
}

// Binary mode keeps the bytes as they are, and the stream closes on return, so the file is
// complete when the next statement loads it.
void Write_File(const fs::path& p, const platform::Bytes& bytes) {
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Gives each test an empty folder of its own under the system's temporary folder. The process id
// in the name keeps test processes running at the same time apart, and the folder is cleared both
// before and after a test, so nothing left by an earlier one can be read.
class Pictures_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Application::instance();
    dir_ = fs::temp_directory_path() / ("zyl-pictures-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(Pictures_Test, KindsComeFromTheBytesAndPngStaysPng) {
  const platform::Bitmap b = Sample(6, 4, platform::clRed);
  // A PNG file named .jpg and a JPEG file named .gif are read by what they hold.
  Write_File(dir_ / "a.jpg", b.save_to_bytes("PNG"));
  Write_File(dir_ / "b.gif", b.save_to_bytes("JPG"));
  T_Picture png, jpg;
  ASSERT_TRUE(Load_Picture_File((dir_ / "a.jpg").string(), png));
  EXPECT_EQ(png.Image_Type, t_stream_Type::stPng);
  ASSERT_TRUE(Load_Picture_File((dir_ / "b.gif").string(), jpg));
  EXPECT_EQ(jpg.Image_Type, t_stream_Type::stjpg);
  EXPECT_EQ(png.width(), 6);

  T_Stream stream;
  // These stream functions return 0 on success. The stream also records the kind as an extension,
  // which is checked against the signature in its bytes below.
  EXPECT_EQ(Picture_To_Stream(png, stream), 0);
  EXPECT_EQ(stream.file_ext(), "PNG");
  EXPECT_EQ(Picture_Stream_Type(platform::Bytes(stream.Bytes().begin(), stream.Bytes().end())),
            t_stream_Type::stPng);
  T_Picture back;
  ASSERT_EQ(Stream_To_Picture(stream, back), 0);
  EXPECT_EQ(back.Image_Type, t_stream_Type::stPng);
  // An exact colour can be expected here because PNG is lossless; after the JPEG conversion only
  // kinds and sizes are compared.
  EXPECT_EQ(back.to_bitmap().pixel(3, 2), platform::clRed);

  // A bitmap picture is kept as JPEG.
  T_Picture bmp;
  bmp.assign_bitmap(b);
  // The stream still holds the PNG written above, so the new extension shows that the earlier
  // content was replaced.
  EXPECT_EQ(Picture_To_Stream(bmp, stream), 0);
  EXPECT_EQ(stream.file_ext(), "JPG");
}

// Three outcomes for the target bitmap: an empty stream succeeds and leaves it alone, unreadable
// data returns an error and empties it, and a readable picture replaces it. A caller that wants to
// keep its old bitmap after an error must hold a copy.
TEST_F(Pictures_Test, StreamsToBitmaps) {
  platform::Bitmap target = Sample(3, 3, platform::clBlue);
  T_Stream empty;
  EXPECT_EQ(Stream_To_Bitmap(empty, target), 0);
  EXPECT_EQ(target.width(), 3);  // unchanged
  T_Stream garbage;
  garbage.Write("not a picture at all");
  EXPECT_EQ(Stream_To_Bitmap(garbage, target), Err_Invalid_Picture_Data);
  EXPECT_TRUE(target.empty());
  T_Stream png;
  const platform::Bytes bytes = Sample(5, 2, platform::clLime).save_to_bytes("PNG");
  png.Write(std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(Stream_To_Bitmap(png, target), 0);
  EXPECT_EQ(target.width(), 5);
  EXPECT_EQ(target.pixel(4, 1), platform::clLime);
}

TEST_F(Pictures_Test, PngFilesAndStackedPages) {
  const platform::Bitmap page = Sample(8, 11, platform::clWhite);
  const std::string name = (dir_ / "page.jpg").string();
  // The page number is added to the stem as "_2" and the given extension gives way to ".PNG"; a
  // negative number adds no suffix. The return value is the name of the file written.
  EXPECT_EQ(Save_Graphic_As_Png(page, name, 2), (dir_ / "page_2.PNG").string());
  EXPECT_EQ(Save_Graphic_As_Png(page, name, -1), (dir_ / "page.PNG").string());
  T_Picture read;
  ASSERT_TRUE(Load_Picture_File((dir_ / "page_2.PNG").string(), read));
  EXPECT_EQ(read.Image_Type, t_stream_Type::stPng);

  const platform::Bitmap p1 = Sample(800, 1100, platform::clRed), p2 = Sample(800, 1100, platform::clLime),
                         p3 = Sample(800, 1100, platform::clBlue);
  platform::Bitmap tall;
  // Pages are placed top to bottom in list order, so the height is 3 * 1100 = 3300 and page 2
  // starts at row 1100. Column 5 is read for the colours because column 0 holds the black marker
  // pixels.
  Stack_Bitmaps({&p1, &p2, &p3}, tall);
  EXPECT_EQ(tall.width(), 800);
  EXPECT_EQ(tall.height(), 3300);
  EXPECT_EQ(tall.pixel(0, 1100), platform::clBlack);  // page 2's first pixel
  EXPECT_EQ(tall.pixel(5, 1099), platform::clRed);
  EXPECT_EQ(tall.pixel(5, 1101), platform::clLime);
}

TEST_F(Pictures_Test, TiledDrawingStartsAtTheTopLeftCorner) {
  const platform::Bitmap tile = Sample(10, 10, platform::clYellow);
  platform::Bitmap target(40, 40);
  target.fill(platform::clWhite);
  // The rectangle runs from 5 to 30 and the tile is 10 wide, so tiles begin at 5, 15 and 25, and
  // each shows its black corner there. Pixel (4, 4) lies just outside and must keep the
  // background.
  Draw_Bitmap_In_Rect(platform::Rect{5, 5, 30, 30}, target.canvas(), &tile, LOGIC_FALSE);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(target.pixel(5 + 10 * i, 5 + 10 * i), platform::clBlack);
  EXPECT_EQ(target.pixel(6, 6), platform::clYellow);
  EXPECT_EQ(target.pixel(4, 4), platform::clWhite);
  Draw_Bitmap_In_Rect(platform::Rect{0, 0, 40, 40}, target.canvas(), nullptr, LOGIC_TRUE);  // nothing
}

TEST_F(Pictures_Test, AStretchedPartIsThatPartOfTheWholeStretched) {
  // Four quarters of colour, stretched over 100 x 100: the lower right quarter copied to the corner.
  platform::Bitmap quarters(2, 2);
  quarters.set_pixel(0, 0, platform::clRed);
  quarters.set_pixel(1, 0, platform::clLime);
  quarters.set_pixel(0, 1, platform::clBlue);
  quarters.set_pixel(1, 1, platform::clYellow);
  platform::Bitmap target(60, 60);
  target.fill(platform::clWhite);
  // An unusual brush style is set first so that the last check can show that the drawing leaves
  // the canvas brush as it found it.
  target.canvas().brush().style = platform::BrushStyle::bsDiagCross;
  // The rectangles are the whole stretched picture, the place to draw on, and the part of the
  // whole to show. Stretched to 100 x 100, each source pixel covers 50 x 50, so the part from 50
  // to 100 is the yellow pixel (1, 1), and it lands at 0 to 50 on the target. Pixel (55, 55) is
  // beyond that and stays white.
  Draw_Stretched_Part(platform::Rect{0, 0, 100, 100}, platform::Rect{0, 0, 50, 50}, platform::Rect{50, 50, 100, 100},
                      quarters, target.canvas());
  EXPECT_EQ(target.pixel(10, 10), platform::clYellow);
  EXPECT_EQ(target.pixel(49, 49), platform::clYellow);
  EXPECT_EQ(target.pixel(55, 55), platform::clWhite);
  EXPECT_EQ(target.canvas().brush().style, platform::BrushStyle::bsDiagCross);
}

TEST_F(Pictures_Test, JpegAndPngHelpersReadByContentAndIconsLeaveTheTransparentColourOut) {
  const platform::Bitmap photo = Sample(24, 16, platform::clSilver);
  const T_Picture jpeg = Jpeg_From_Bitmap(photo);
  EXPECT_EQ(jpeg.format(), platform::PictureFormat::pfJpeg);
  EXPECT_EQ(jpeg.Image_Type, t_stream_Type::stjpg);
  const platform::Bitmap back = Bitmap_From_Jpeg(jpeg);
  EXPECT_EQ(back.width(), 24);
  EXPECT_EQ(back.height(), 16);
  // An empty bitmap yields an empty picture, so callers must check for that before using the
  // result.
  EXPECT_TRUE(Jpeg_From_Bitmap(platform::Bitmap()).empty());

  // A PNG named ".jpg" is read as the PNG it is; a file of text is no picture.
  const fs::path png_named_jpg = dir_ / "scan.jpg";
  Write_File(png_named_jpg, Sample(7, 5, platform::clLime).save_to_bytes("PNG"));
  // Starts at 1 x 1 so that a width of 7 can only come from the file.
  platform::Bitmap loaded(1, 1);
  ASSERT_TRUE(Load_Jpeg_File_To_Bitmap(png_named_jpg.string(), loaded));
  EXPECT_EQ(loaded.width(), 7);
  EXPECT_EQ(loaded.pixel(3, 3), platform::clLime);
  const fs::path text = dir_ / "notes.png";
  Write_File(text, platform::Bytes{'n', 'o', 't', 'e', 's'});
  // Unlike Stream_To_Bitmap, a failed file load keeps the bitmap the caller passed in.
  EXPECT_FALSE(Load_Png_File_To_Bitmap(text.string(), loaded));
  EXPECT_EQ(loaded.width(), 7);  // unchanged

  // The transparent colour is the bottom-left pixel's: those pixels show what lies below the icon.
  platform::Bitmap glyph(4, 4);
  glyph.fill(platform::clFuchsia);
  glyph.set_pixel(1, 1, platform::clNavy);
  glyph.set_transparent(true);
  platform::Icon icon;
  // The bottom-left pixel (0, 3) is fuchsia, so fuchsia is left out: drawn over white, (1, 1)
  // shows navy and (2, 2) shows the white below.
  ASSERT_TRUE(Bitmap_To_Icon(glyph, icon));
  EXPECT_EQ(icon.width(), 4);
  platform::Bitmap under(4, 4);
  under.fill(platform::clWhite);
  under.canvas().draw(0, 0, icon);
  EXPECT_EQ(under.pixel(1, 1), platform::clNavy);
  EXPECT_EQ(under.pixel(2, 2), platform::clWhite);
  EXPECT_FALSE(Bitmap_To_Icon(platform::Bitmap(), icon));
}

TEST_F(Pictures_Test, ADoubleClickShowsThePictureInTheViewerWhichAClickCloses) {
  // The host answers modal forms in place of a user. It is a local registered with the
  // process-wide application, so it has to be taken out again before this test returns.
  platform::ScriptedModalHost host;
  platform::Application::instance().set_modal_host(&host);
  auto* form = new testing::Test_Form(T_Form_Type::ftDE_Form);
  // The form is the owner: deleting the form at the end is meant to take the control with it, so
  // nothing deletes the image itself.
  auto* image = new O_Image(form);
  image->set_parent(form);
  T_Picture picture;
  ASSERT_TRUE(picture.load_from_bytes(Sample(30, 20, platform::clRed).save_to_bytes("PNG")));
  picture.Image_Type = t_stream_Type::stPng;
  image->Picture(picture);
  int shown = 0;
  // Runs when a form of this name would be shown modally. The checks must sit inside the handler,
  // where the viewer is at hand, and the counter proves that they ran at all.
  host.on_form("To_Show_image", [&](platform::Form& f) {
    ++shown;
    auto& viewer = dynamic_cast<To_Show_image&>(f);
    EXPECT_TRUE(viewer.IMAGE_CTRL->Stretch());
    EXPECT_EQ(viewer.IMAGE_CTRL->Picture().width(), 30);
    EXPECT_EQ(viewer.IMAGE_CTRL->top(), 32);
    EXPECT_EQ(viewer.IMAGE_CTRL->width(), viewer.client_rect().width());
    // A click on the picture ends the viewer by setting its modal result.
    viewer.IMAGE_CTRL->click();
    EXPECT_EQ(viewer.modal_result(), platform::mrOk);
    return platform::mrNone;
  });
  image->dbl_click();
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(host.unexpected.empty());
  // Opening the viewer directly reaches the same handler, so its checks run a second time without
  // a control behind the picture.
  EXPECT_EQ(Show_Image_Form("", picture, 300, 200), 0);
  EXPECT_EQ(shown, 2);
  delete form;
  platform::Application::instance().set_modal_host(nullptr);
}

TEST_F(Pictures_Test, StoredPictureNamesAndBackgrounds) {
  // The current session is process-wide, so it is saved here and put back at the end.
  const std::string saved_current = Current_Session_Id();
  Current_Session_Id() = "PIC_TEST";
  Open_Basic_Session("PIC_TEST");
  // The path ends in a slash because the folder names are appended straight to it.
  set_session_path("PIC_TEST", dir_.string() + "/");
  set_session_comp_id("PIC_TEST", "01");
  ASSERT_EQ(get_session_path("PIC_TEST"), dir_.string() + "/");
  const std::string saved_images = get_session_params("PIC_TEST").Images_Path();
  get_session_params("PIC_TEST").Images_Path("");  // no images folder set: the data folder's
  const std::string folder = dir_.string() + "/IMAGES/CC/";
  // The name is built from the "01" set above, the "CC", the key and the number: "1-001/A" becomes
  // "1_001_A", since "-" and "/" turn into "_", and 3 is padded to "0003".
  EXPECT_EQ(Image_File_Name("PIC_TEST", "CC", "1-001/A", 3), folder + "IMG_01_CC_1_001_A_0003");
  // Asking for the file name also creates the folder; the picture written further down relies on
  // that.
  EXPECT_TRUE(fs::is_directory(folder));
  // An empty key gets a placeholder word so the name keeps its parts, and number 0 leaves the
  // numeric suffix off.
  EXPECT_EQ(Image_Base_Name("PIC_TEST", "CC", "", 3), "IMG_01_CC_EMPTY_KEY_0003");
  EXPECT_EQ(Image_Base_Name("PIC_TEST", "CC", "1-001/A", 0), "IMG_01_CC_1_001_A");

  T_Picture picture;
  EXPECT_EQ(Load_Image_File_Picture("PIC_TEST", "CC", "7", picture), -1);
  Write_File(folder + "IMG_01_CC_7.png", Sample(4, 4, platform::clRed).save_to_bytes("PNG"));
  // The stored name carries no extension; the loader finds the ".png" file by itself. Before the
  // file existed the same call returned -1.
  EXPECT_EQ(Load_Image_File_Picture("PIC_TEST", "CC", "7", picture), 0);
  EXPECT_EQ(picture.width(), 4);

  // Only ZYLBG, in the program folder: the form background is a copy of it.
  const fs::path program = dir_ / "program";
  fs::create_directories(program);
  Write_File(program / "ZYLBG.BMP", Sample(12, 7, platform::clBlue).save_to_bytes("BMP"));
  platform::Bitmap none;
  // The name is given without an extension, and no such file exists in this folder, so the missing
  // background is reported by its own error code.
  EXPECT_EQ(Load_Background_File(none, (dir_ / "ZYLBGF").string()), Err_No_Background_File);
  Load_Background_Pictures("PIC_TEST", program.string());
  EXPECT_EQ(Background_Picture("ZYLBG").width(), 12);
  EXPECT_EQ(Background_Picture("ZYLBGF").width(), 12);
  EXPECT_EQ(Background_Picture("ZYLBGF").pixel(5, 5), platform::clBlue);
  // The pictures are the process's: later cases in this process start without them again.
  for (const char* name : {"ZYLBG", "STARTUP", "ZYLBGR", "VIDEZA", "ZYLBGF", "ZYLBGM"})
    Background_Picture(name) = platform::Bitmap();
  get_session_params("PIC_TEST").Images_Path(saved_images);
  Close_Basic_Session("PIC_TEST");
  Current_Session_Id() = saved_current;
}

TEST_F(Pictures_Test, ThePictureControlAndTheGlyphs) {
  // Comes before the lookups, which expect the glyphs to be found by name.
  Register_Control_Glyphs();
  for (const char* name : {"SEARCH", "CALCULATOR", "CALENDAR", "USER_BTN"}) EXPECT_TRUE(platform::has_bitmap_resource(name));
  platform::Bitmap missing;
  // An unknown name is reported by the return value.
  EXPECT_FALSE(Load_Bitmap_Resource("NO_SUCH_GLYPH", missing));

  testing::Test_Form form;
  form.set_client_size(200, 120);
  auto* image = new O_Image(&form);
  image->set_parent(&form);
  image->set_bounds(10, 10, 105, 105);
  image->ResID("CALENDAR");
  EXPECT_EQ(image->Picture().width(), 16);
  // Picture() gives access to the control's own picture, so this sets the kind in place; it also
  // makes the reset to stAny at the end visible.
  image->Picture().Image_Type = t_stream_Type::stBmp;
  image->Center(true);
  const platform::Rect client = image->client_rect();
  const platform::Rect r = image->Target_Rect();
  // The 16-pixel glyph is centred with whole-number division: in a client area 105 wide the offset
  // would be (105 - 16) / 2 = 44.
  EXPECT_EQ(r.left, client.left + (client.width() - 16) / 2);
  EXPECT_EQ(r.width(), 16);
  image->FlippedHorizontally(true);
  // Flipping shows in the rectangle itself: its left takes the value of the unflipped right edge.
  // The flip is switched off before the next comparison, which expects plain edges.
  EXPECT_EQ(image->Target_Rect().left, r.right);
  image->Stretch(true);
  image->FlippedHorizontally(false);
  // Center is still on here, so this also shows that Stretch takes precedence and fills the whole
  // client area.
  EXPECT_EQ(image->Target_Rect(), client);
  EXPECT_EQ(image->Empty_Data(), LOGIC_FALSE);

  // Looked at, not compared: the glyphs and the picture control.
  const char* env = std::getenv("ZYL_TEST_OUTPUT");
  // A variable that is set but empty counts as unset and falls back to the temporary folder.
  const std::string out = env && *env ? env : (fs::temp_directory_path() / "zyl-test-output").string();
  fs::create_directories(out);
  form.show();
  platform::Bitmap shot;
  ASSERT_TRUE(platform::render_control(form, shot));
  EXPECT_TRUE(shot.save_to_file(out + "/image_control.png"));
  // Eight cells of 20 pixels: the last glyph is drawn at 2 + 7 * 20 = 142, so one 16 pixels wide
  // ends at 158, inside the 160.
  platform::Bitmap sheet(8 * 20, 20);
  sheet.fill(platform::clBtnFace);
  int x = 2;
  for (const char* name : {"SEARCH", "CALCULATOR", "CALENDAR", "USER_BTN", "PRINT", "SAVE", "DELETE", "NEW"}) {
    platform::Bitmap g;
    ASSERT_TRUE(Load_Bitmap_Resource(name, g));
    sheet.canvas().draw(x, 2, g);
    x += 20;
  }
  EXPECT_TRUE(sheet.save_to_file(out + "/glyphs.png"));

  // Clears both the picture and its kind, so the control counts as empty again.
  image->Init_Data();
  EXPECT_EQ(image->Empty_Data(), LOGIC_TRUE);
  EXPECT_EQ(image->Picture().Image_Type, t_stream_Type::stAny);
}

}  // namespace
}  // namespace zyl
