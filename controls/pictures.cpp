/*
 * Moves pictures between bytes, streams, files and the screen, and works out where a session's
 * record and background pictures are stored. Most loading paths judge the format from the bytes
 * and keep it in Image_Type, by which O_Image::paint later chooses how to draw. The folder helpers
 * build on one another from the session's parameters, and the ones that name a file to write also
 * create its folder. The background pictures and the program folder are function-local statics
 * shared by the whole program. Register_Control_Glyphs has to run before its glyphs are asked for
 * by name.
 */
#include "controls/pictures.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

#include "controls/painting.h"
#include "dictionary/admin_rights.h"
#include "foundation/basic_session.h"
#include "foundation/error_log.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "platform/ui/canvas.h"
#include "platform/ui/form.h"

namespace zyl {

namespace fs = std::filesystem;

namespace {

platform::Bytes To_Bytes(const std::string& s) {
  return platform::Bytes(s.begin(), s.end());
}

std::string From_Bytes(const platform::Bytes& b) {
  return std::string(b.begin(), b.end());
}

std::string With_Slash(std::string path) {
  // An empty path stays empty, as a lone "/" would mean the root folder. "data" becomes "data/",
  // and "data/" is left alone.
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

}  // namespace

void T_Picture::Assign(const T_Picture& source) {
  // The platform assignment knows nothing of Image_Type, which therefore has to be copied
  // separately.
  platform::Picture::operator=(source);
  Image_Type = source.Image_Type;
}

t_stream_Type Picture_Stream_Type(const platform::Bytes& bytes) {
  // The format comes from the content, so a wrong file extension does no harm here; bytes that are
  // not recognised give stAny.
  switch (platform::sniff_picture_format(bytes)) {
    case platform::PictureFormat::pfBitmap: return t_stream_Type::stBmp;
    case platform::PictureFormat::pfJpeg: return t_stream_Type::stjpg;
    case platform::PictureFormat::pfPng: return t_stream_Type::stPng;
    case platform::PictureFormat::pfGif: return t_stream_Type::stGif;
    case platform::PictureFormat::pfIcon: return t_stream_Type::stico;
    case platform::PictureFormat::pfNone: break;
  }
  return t_stream_Type::stAny;
}

// ---------------------------------------------------------------------------------------------
// Conversions

T_Result Stream_To_Bitmap(const T_Stream& stream, platform::Bitmap& bitmap) {
  // An empty stream counts as success and leaves the bitmap as it was.
  if (stream.Size() == 0) return 0;
  const platform::Bytes bytes = To_Bytes(stream.Bytes());
  if (Picture_Stream_Type(bytes) == t_stream_Type::stAny || !bitmap.load_from_bytes(bytes)) {
    // After a failed load the caller gets an empty bitmap, not half-read or earlier contents.
    bitmap.set_size(0, 0);
    return Err_Invalid_Picture_Data;
  }
  return 0;
}

T_Result Picture_To_Stream(const T_Picture& picture, T_Stream& stream) {
  // Cleared first, so an empty picture yields an empty stream and not the earlier contents.
  stream.Clear();
  if (picture.empty()) return 0;
  switch (picture.format()) {
    case platform::PictureFormat::pfBitmap: {
      // A bitmap is kept as JPEG, which is far smaller.
      const platform::Bitmap b = picture.to_bitmap();
      stream.Set_Bytes(From_Bytes(b.save_to_bytes("JPG")));
      stream.file_ext("JPG");
      break;
    }
    case platform::PictureFormat::pfNone: break;
    default:
      // Other formats are stored as the bytes they came in, so they lose nothing by being encoded
      // again.
      stream.Set_Bytes(From_Bytes(picture.data()));
      stream.file_ext(platform::picture_format_extension(picture.format()));
      break;
  }
  // Back to the start, so that a reader does not begin at the end of what was written.
  stream.Position(0);
  return 0;
}

T_Result Stream_To_Picture(const T_Stream& stream, T_Picture& picture) {
  if (stream.Size() == 0) return 0;
  const platform::Bytes bytes = To_Bytes(stream.Bytes());
  // A failed load returns before Image_Type is touched.
  if (!picture.load_from_bytes(bytes)) return Err_Invalid_Picture_Data;
  picture.Image_Type = Picture_Stream_Type(bytes);
  return 0;
}

std::string Save_Graphic_As_Png(const platform::Graphic& graphic, const std::string& name, int index) {
  fs::path p(name);
  // The extension of `name` is replaced and a non-negative index appended: "out/photo.bmp" with
  // index 2 gives "out/photo_2.PNG".
  std::string file = (p.parent_path() / p.stem()).string();
  if (index >= 0) file += "_" + std::to_string(index);
  file += ".PNG";
  platform::Bitmap b;
  b.assign(graphic);
  const platform::Bytes bytes = b.save_to_bytes("PNG");
  std::FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) return {};
  // A short write counts as failure and gives an empty name, like a file that cannot be opened.
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  std::fclose(f);
  return ok ? file : std::string();
}

void Stack_Bitmaps(const std::vector<const platform::Bitmap*>& list, platform::Bitmap& out) {
  // The first pass measures and the second draws: 10 x 5 and 20 x 8 give a 20 x 13 bitmap with the
  // second one at top 5. Null entries are skipped in both passes, so the measured height matches
  // what is drawn.
  int width = 0, height = 0;
  for (const platform::Bitmap* b : list) {
    if (!b) continue;
    width = std::max(width, b->width());
    height += b->height();
  }
  out.set_size(width, height);
  int top = 0;
  for (const platform::Bitmap* b : list) {
    if (!b) continue;
    out.canvas().draw(0, top, *b);
    top += b->height();
  }
}

void Draw_Bitmap_In_Rect(const platform::Rect& rect, platform::Canvas& canvas, const platform::Bitmap* bitmap,
                         T_Logic stretch) {
  // This test also protects the tiling loops below, which step by the bitmap's size and would not
  // advance if it were zero.
  if (!bitmap || bitmap->empty()) return;
  if (stretch == LOGIC_TRUE) {
    canvas.stretch_draw(rect, *bitmap);
    return;
  }
  // Without stretching, the bitmap is repeated at its own size from the rectangle's top-left
  // corner.
  for (int y = rect.top; y < rect.bottom; y += bitmap->height())
    for (int x = rect.left; x < rect.right; x += bitmap->width()) canvas.draw(x, y, *bitmap);
}

bool Load_Bitmap_Resource(const std::string& name, platform::Bitmap& bitmap) {
  return platform::load_bitmap_resource(name, bitmap);
}

// ---------------------------------------------------------------------------------------------
// Glyphs: 16 x 16, drawn on a magenta ground that the buttons leave out (the bottom-left pixel is
// the transparent colour).

namespace {

constexpr platform::Color kGround = 0xFF00FF;

// Filling the whole glyph also gives the bottom-left pixel the ground colour, which the drawings
// below must leave uncovered.
platform::Bitmap New_Glyph() {
  platform::Bitmap b(16, 16);
  b.fill(kGround);
  return b;
}

void Register(const char* name, platform::Bitmap& b) {
  // BMP keeps pixels exact, so the ground colour stays one single value that can be left out; a
  // lossy format would smear it into the edges.
  platform::register_bitmap_resource(name, b.save_to_bytes("BMP"));
}

}  // namespace

// Each block draws one glyph on a fresh ground and registers it under its name. Later shapes cover
// earlier ones, so the order of drawing within a block matters.
void Register_Control_Glyphs() {
  using platform::Rect;
  const platform::Color ink = 0x603000;  // dark blue (low byte red)
  {
    platform::Bitmap b = New_Glyph();  // a magnifying glass
    platform::Canvas& c = b.canvas();
    c.pen().color = ink;
    c.pen().width = 2;
    c.brush().style = platform::BrushStyle::bsClear;
    c.ellipse(Rect{2, 2, 11, 11});
    c.move_to(9, 9);
    c.line_to(14, 14);
    Register("SEARCH", b);
  }
  {
    platform::Bitmap b = New_Glyph();  // a calculator: a display and a keypad
    platform::Canvas& c = b.canvas();
    c.brush().color = 0xC0C0C0;
    c.pen().color = ink;
    c.rectangle(Rect{2, 1, 14, 15});
    c.brush().color = 0x80FF80;
    c.rectangle(Rect{4, 3, 12, 6});
    c.brush().color = ink;
    // Nine keys, 2 x 1 pixels each: rows at 8, 10 and 12, columns at 4, 7 and 10.
    for (int y = 8; y <= 12; y += 2)
      for (int x = 4; x <= 10; x += 3) c.fill_rect(Rect{x, y, x + 2, y + 1});
    Register("CALCULATOR", b);
  }
  {
    platform::Bitmap b = New_Glyph();  // a calendar sheet
    platform::Canvas& c = b.canvas();
    c.brush().color = platform::clWhite;
    c.pen().color = ink;
    c.rectangle(Rect{1, 2, 15, 15});
    // The low byte is the red one, so this is a red heading strip.
    c.brush().color = 0x2020C0;
    c.fill_rect(Rect{2, 3, 14, 6});
    c.brush().color = ink;
    // Twelve day marks: three rows, with columns at 3, 6, 9 and 12.
    for (int y = 8; y <= 12; y += 2)
      for (int x = 3; x <= 12; x += 3) c.fill_rect(Rect{x, y, x + 2, y + 1});
    Register("CALENDAR", b);
  }
  {
    platform::Bitmap b = New_Glyph();  // three dots
    platform::Canvas& c = b.canvas();
    c.brush().color = ink;
    // The dots start at 2, 7 and 12 and are 3 pixels wide, so the last one ends at 15, inside the
    // glyph.
    for (int x = 2; x <= 12; x += 5) c.fill_rect(Rect{x, 10, x + 3, 13});
    Register("USER_BTN", b);
  }
  {
    platform::Bitmap b = New_Glyph();  // a printer
    platform::Canvas& c = b.canvas();
    c.pen().color = ink;
    c.brush().color = platform::clWhite;
    c.rectangle(Rect{4, 1, 12, 7});
    // The body is drawn over the lower edge of the upper sheet, and the white sheet after it over
    // the body, so the paper seems to pass through.
    c.brush().color = 0xC0C0C0;
    c.rectangle(Rect{1, 6, 15, 12});
    c.brush().color = platform::clWhite;
    c.rectangle(Rect{4, 10, 12, 15});
    Register("PRINT", b);
  }
  {
    platform::Bitmap b = New_Glyph();  // a diskette
    platform::Canvas& c = b.canvas();
    c.pen().color = ink;
    c.brush().color = ink;
    c.rectangle(Rect{1, 1, 15, 15});
    c.brush().color = platform::clWhite;
    c.fill_rect(Rect{4, 2, 12, 7});
    c.brush().color = 0xC0C0C0;
    c.fill_rect(Rect{4, 10, 12, 15});
    Register("SAVE", b);
  }
  {
    platform::Bitmap b = New_Glyph();  // a red cross
    platform::Canvas& c = b.canvas();
    c.pen().color = 0x0000C0;
    c.pen().width = 3;
    c.move_to(3, 3);
    c.line_to(13, 13);
    c.move_to(13, 3);
    c.line_to(3, 13);
    Register("DELETE", b);
  }
  {
    platform::Bitmap b = New_Glyph();  // a sheet with a folded corner
    platform::Canvas& c = b.canvas();
    c.pen().color = ink;
    c.brush().color = platform::clWhite;
    // The step from (10, 1) to (13, 4) cuts off the upper right corner.
    c.polygon({{3, 1}, {10, 1}, {13, 4}, {13, 15}, {3, 15}});
    Register("NEW", b);
  }
}

// ---------------------------------------------------------------------------------------------
// Stored record pictures

std::string Images_Root(std::string_view session_id) {
  // The folder that Load_Image_File_Picture hands to Read_Stored_File. Without a configured path
  // it is the session's folder itself, one level above the "IMAGES/" that Images_Folder then uses,
  // so the picture folders lie below it in both cases.
  const std::string base = get_session_params(session_id).Images_Path();
  return Trim_Text(base).empty() ? With_Slash(get_session_path(session_id)) : With_Slash(base);
}

std::string Images_Folder(std::string_view session_id, std::string_view key) {
  std::string base = get_session_params(session_id).Images_Path();
  // With no path configured, the key ITEM leads to "IMAGES/ITEM/" under the session's folder. A
  // path of blanks counts as not configured.
  if (Trim_Text(base).empty()) base = With_Slash(get_session_path(session_id)) + "IMAGES/";
  return With_Slash(base) + std::string(key) + "/";
}

std::string Image_Base_Name(std::string_view session_id, std::string_view key, std::string_view value,
                            int counter) {
  // An empty value still needs a name part, and other values go through Valid_Ident_Text because
  // they become part of a file name.
  const std::string v = value.empty() ? std::string("EMPTY_KEY") : Valid_Ident_Text(value);
  std::string name = "IMG_" + get_session_comp_id(session_id) + "_" + std::string(key) + "_" + v;
  // A counter of 0 or less adds no suffix; 3 adds "_0003". Four digits are a minimum, so 12345 is
  // written in full, and the buffer holds any int.
  if (counter > 0) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", counter);
    name += "_" + std::string(digits);
  }
  return name;
}

std::string Image_File_Name(std::string_view session_id, std::string_view key, std::string_view value,
                            int counter) {
  const std::string folder = Images_Folder(session_id, key);
  std::error_code ec;
  // The error code keeps a failure from throwing; it is not reported here, so a caller notices it
  // when writing the file. The name returned has no extension.
  fs::create_directories(folder, ec);
  return folder + Image_Base_Name(session_id, key, value, counter);
}

bool Load_Picture_File(const std::string& file, T_Picture& picture) {
  if (!picture.load_from_file(file)) return false;
  // Set after a successful load, since O_Image::paint depends on it.
  picture.Image_Type = Picture_Stream_Type(picture.data());
  return true;
}

T_Result Load_Image_File_Picture(std::string_view session_id, std::string_view key, std::string_view value,
                                 T_Picture& picture, int counter) {
  const std::string folder = Images_Folder(session_id, key);
  const std::string base = Image_Base_Name(session_id, key, value, counter);
  // Passed to the iterator so that a missing folder gives an empty list, and so -1, instead of an
  // exception.
  std::error_code ec;
  std::vector<std::string> files;
  // A link at a stored name is no stored file.
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (fs::is_regular_file(entry.symlink_status(ec)) && entry.path().filename().string().rfind(base, 0) == 0)
      files.push_back(entry.path().string());
  if (files.empty()) return -1;
  // Base names carry no extension, so files are matched by how their names begin. Sorting makes
  // the choice the same each time, whatever order the folder lists them in.
  std::sort(files.begin(), files.end());
  std::string bytes;
  if (!Read_Stored_File(Images_Root(session_id), files.front(), bytes)) return -1;
  // Decoded into a picture of its own, so bytes that cannot be decoded leave the caller's picture
  // untouched; the result is 0 in that case too.
  T_Picture read;
  if (read.load_from_bytes(platform::Bytes(bytes.begin(), bytes.end()))) {
    read.Image_Type = Picture_Stream_Type(read.data());
    picture.Assign(read);
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Background pictures

std::string Background_Folder(std::string_view session_id) {
  std::string base = get_session_params(session_id).background_Images_Path();
  // A path of blanks counts as not configured, as for the record pictures.
  if (Trim_Text(base).empty()) base = With_Slash(get_session_path(session_id)) + "BACKGROUND/";
  return With_Slash(base);
}

std::string Background_Image_File(std::string_view session_id, std::string_view name) {
  // The shared pictures lie directly in the folder of the session's comp id; a user's own ones go
  // one level deeper, under the user id.
  const std::string folder = Background_Folder(session_id) + get_session_comp_id(session_id) + "/";
  std::error_code ec;
  fs::create_directories(folder, ec);
  return folder + std::string(name) + ".jpg";
}

std::string User_Background_Image_File(std::string_view session_id, std::string_view name) {
  const std::string folder = Background_Folder(session_id) + get_session_comp_id(session_id) + "/" +
                             get_session_user_id(session_id) + "/";
  std::error_code ec;
  fs::create_directories(folder, ec);
  return folder + std::string(name) + ".jpg";
}

namespace {

T_Result Check_Background_Right(std::string_view session_id, bool for_all) {
  // Changing the picture for everyone needs the administrator right, whereas a user's own picture
  // needs no check.
  return for_all ? check_admin_right(session_id, T_Admin_Need::Administrator) : 0;
}

std::string Background_Target(std::string_view session_id, std::string_view form_name, bool for_all) {
  return for_all ? Background_Image_File(session_id, form_name) : User_Background_Image_File(session_id, form_name);
}

}  // namespace

T_Result Store_Background_Image(std::string_view session_id, std::string_view form_name, bool for_all,
                                const std::string& source_file) {
  // The right is checked before any file is looked at, so a refused call leaves the folders
  // unchanged.
  if (const T_Result refused = Check_Background_Right(session_id, for_all); refused != 0) return refused;
  std::error_code ec;
  if (source_file.empty() || !fs::is_regular_file(source_file, ec)) return Err_No_Background_File;
  platform::Picture check;
  // A trial load only: the file is copied below byte for byte and not encoded again.
  if (!check.load_from_file(source_file)) return Err_Invalid_Picture_Data;
  const std::string target = Background_Target(session_id, form_name, for_all);
  // Copied beside the target first, so a failed copy never leaves the form without its old picture.
  const std::string part = target + ".part";
  if (!fs::copy_file(source_file, part, fs::copy_options::overwrite_existing, ec)) {
    fs::remove(part, ec);
    return Err_Background_Not_Written;
  }
  // The part file stands in the target's own folder, so the rename replaces the old picture
  // without copying data.
  fs::rename(part, target, ec);
  if (ec) {
    fs::remove(part, ec);
    return Err_Background_Not_Written;
  }
  return 0;
}

T_Result Remove_Background_Image(std::string_view session_id, std::string_view form_name, bool for_all) {
  if (const T_Result refused = Check_Background_Right(session_id, for_all); refused != 0) return refused;
  std::error_code ec;
  fs::remove(Background_Target(session_id, form_name, for_all), ec);
  // Removing a picture that is not there sets no error, so it counts as success.
  return ec ? Err_Background_Not_Written : 0;
}

T_Result Load_Background_File(platform::Bitmap& bitmap, const std::string& name) {
  for (const char* ext : {".JPG", ".BMP"}) {
    const std::string file = name + ext;
    // The first file that exists decides. A damaged .JPG gives the error at once, without a look
    // at the .BMP.
    if (fs::exists(file)) return bitmap.load_from_file(file) ? 0 : Err_Invalid_Picture_Data;
  }
  return Err_No_Background_File;
}

platform::Bitmap& Background_Picture(std::string_view name) {
  static std::map<std::string, platform::Bitmap, std::less<>> pictures;
  // Names match in any letter case, and an unknown one gets a new empty bitmap. The returned
  // references stay valid while others are added, because a std::map does not move its entries.
  return pictures[Upper_Text(name)];
}

void Load_Background_Pictures(std::string_view session_id, std::string_view program_folder) {
  static constexpr const char* kNames[] = {"ZYLBG", "STARTUP", "ZYLBGR", "VIDEZA", "ZYLBGF", "ZYLBGM"};
  for (const char* name : kNames) {
    platform::Bitmap& b = Background_Picture(name);
    // The session's folder comes first; the program folder is tried when nothing usable was found
    // there.
    if (Load_Background_File(b, With_Slash(get_session_path(session_id)) + name) != 0)
      Load_Background_File(b, With_Slash(std::string(program_folder)) + name);
  }
  // ZYLBG stands in for each of the others that is still empty. If it is empty itself, there is
  // nothing to hand on.
  const platform::Bitmap& main = Background_Picture("ZYLBG");
  if (main.empty()) return;
  for (const char* name : {"ZYLBGF", "STARTUP", "ZYLBGR", "VIDEZA", "ZYLBGM"})
    if (Background_Picture(name).empty()) Background_Picture(name) = main;
}

// ---------------------------------------------------------------------------------------------
// O_Image

void Draw_Stretched_Part(const platform::Rect& rect, const platform::Rect& target, const platform::Rect& source,
                         const platform::Bitmap& bitmap, platform::Canvas& canvas) {
  if (bitmap.empty() || rect.empty()) return;
  // One pixel larger than the rectangle each way: 100 x 50 gives 101 x 51. `source` is measured in
  // this stretched copy, not in the original bitmap.
  platform::Bitmap whole(rect.width() + 1, rect.height() + 1);
  whole.canvas().stretch_draw(platform::Rect::from_bounds(0, 0, whole.width(), whole.height()), bitmap);
  const platform::BrushStyle style = canvas.brush().style;
  // The brush belongs to the caller's canvas, so its style is put back after the copy.
  canvas.brush().style = platform::BrushStyle::bsClear;
  canvas.copy_rect(target, whole.canvas(), source);
  canvas.brush().style = style;
}

bool Bitmap_To_Icon(const platform::Bitmap& bitmap, platform::Icon& icon) {
  if (bitmap.empty()) return false;
  // Pixels of this colour stay transparent in the icon.
  const platform::Color key = bitmap.transparent_color();
  platform::Bitmap masked(bitmap.width(), bitmap.height());
  masked.clear_transparent();
  for (int y = 0; y < bitmap.height(); ++y)
    for (int x = 0; x < bitmap.width(); ++x)
      if (bitmap.pixel(x, y) != key) masked.set_argb(x, y, bitmap.argb(x, y) | 0xFF000000u);
  // The OR above sets the alpha byte to FF, making the copied pixels opaque. PNG then carries that
  // alpha channel into the icon.
  return icon.load_from_bytes(masked.save_to_bytes("PNG"));
}

T_Picture Jpeg_From_Bitmap(const platform::Bitmap& bitmap) {
  T_Picture picture;
  if (bitmap.empty()) return picture;
  // The type is set once the encoded bytes have loaded, because O_Image::paint picks its drawing
  // branch by it.
  if (picture.load_from_bytes(bitmap.save_to_bytes("JPG"))) picture.Image_Type = t_stream_Type::stjpg;
  return picture;
}

platform::Bitmap Bitmap_From_Image(const platform::Graphic& image) {
  platform::Bitmap bitmap;
  if (image.empty()) return bitmap;
  // The image is redrawn at its own size, which turns any graphic into plain pixels.
  bitmap.set_size(image.width(), image.height());
  bitmap.canvas().draw(0, 0, image);
  return bitmap;
}

bool Load_Image_File_To_Bitmap(const std::string& file, platform::Bitmap& bitmap) {
  platform::Picture picture;
  // The target bitmap is replaced only after a successful load, so a failure leaves it as it was.
  if (!picture.load_from_file(file) || picture.empty()) return false;
  bitmap = Bitmap_From_Image(picture);
  return true;
}

// ---------------------------------------------------------------------------------------------
// The picture viewer

To_Show_image::To_Show_image(platform::Component* owner) : platform::Form(owner) {
  set_name("To_Show_image");
  set_position(platform::Position::poScreenCenter);
  set_client_size(400, 332);
  IMAGE_CTRL = new O_Image(this);
  IMAGE_CTRL->set_name("IMAGE_CTRL");
  IMAGE_CTRL->set_parent(this);
  IMAGE_CTRL->Stretch(true);
  IMAGE_CTRL->Center(false);
  // A click on the picture ends the modal loop and so closes the viewer.
  IMAGE_CTRL->on_click = [this](platform::Component&) { set_modal_result(platform::mrOk); };
  // Places the control now that it exists; the sizing above came too early for that.
  bounds_changed();
}

void To_Show_image::bounds_changed() {
  platform::Form::bounds_changed();
  // The form can be resized before the constructor has created the control.
  if (IMAGE_CTRL == nullptr) return;
  // Below the strip the designed forms keep for their properties.
  const platform::Rect client = client_rect();
  // The initial client area of 400 x 332 leaves 400 x 300 for the picture. The lower bound of 0
  // keeps a very low form from giving a negative height.
  IMAGE_CTRL->set_bounds(0, 32, client.width(), std::max(0, client.height() - 32));
}

T_Result Show_Image_Form(std::string_view session_id, const T_Picture& picture, int width, int height) {
  auto form = std::make_unique<To_Show_image>(nullptr);
  form->IMAGE_CTRL->session_id_external(session_id);
  // Unless both sizes are positive, the form keeps the size its constructor gave it.
  if (width > 0 && height > 0) form->set_bounds(form->left(), form->top(), width, height);
  form->IMAGE_CTRL->Picture(picture);
  // Returns when the viewer is closed, after which the unique_ptr frees the form together with its
  // copy of the picture.
  form->show_modal();
  return 0;
}

void O_Image::dbl_click() {
  O_Control::dbl_click();
  Show_Image_Form(session_id(), *F_Picture);
}

std::string& O_Image::Program_Folder() {
  // Returned by reference so that start-up code can assign it. Load puts it before relative file
  // names, so it must be set before such a name is loaded.
  static std::string folder;
  return folder;
}

O_Image::O_Image(platform::Component* owner) : O_Control(owner), F_Picture(std::make_unique<T_Picture>()) {
  Set_Ctrl_Type();
  set_bounds(left(), top(), 105, 105);
  set_border_width(2);
}

void O_Image::Picture_Changed() {
  invalidate();
}

void O_Image::Picture(const T_Picture& picture) {
  // Copies the picture, so the caller keeps its own.
  F_Picture->Assign(picture);
  Picture_Changed();
}

void O_Image::PictureType(TImageType type) {
  // imNone is ignored, so a type once chosen can be replaced but not taken back.
  if (type == F_Type || type == TImageType::imNone) return;
  F_Type = type;
  Load();
}

void O_Image::FileName(const std::string& name) {
  if (name == F_FileName) return;
  F_FileName = name;
  // For other types the name is just remembered; choosing imFile later loads it through
  // PictureType.
  if (F_Type == TImageType::imFile) Load();
}

void O_Image::ResID(const std::string& id) {
  if (id == F_ResID) return;
  F_ResID = id;
  if (F_Type == TImageType::imRes) Load();
}

void O_Image::Center(bool v) {
  if (v == F_Center) return;
  F_Center = v;
  // Centring makes no difference to a stretched picture, so no repaint is needed then.
  if (!F_Stretch) invalidate();
}

void O_Image::Stretch(bool v) {
  if (v == F_Stretch) return;
  F_Stretch = v;
  invalidate();
}

void O_Image::FlippedHorizontally(bool v) {
  if (v == F_FlippedHorizontally) return;
  F_FlippedHorizontally = v;
  invalidate();
}

void O_Image::FlippedVertically(bool v) {
  if (v == F_FlippedVertically) return;
  F_FlippedVertically = v;
  invalidate();
}

void O_Image::Load() {
  f_bitmap = platform::Bitmap();
  if (F_Type == TImageType::imFile && !F_FileName.empty()) {
    const fs::path p(F_FileName);
    // A relative name is looked up in the program folder, an absolute one is used as given.
    const std::string file = p.is_absolute() ? F_FileName : With_Slash(Program_Folder()) + F_FileName;
    if (fs::exists(file)) f_bitmap.load_from_file(file);
  } else if (F_Type == TImageType::imRes && !F_ResID.empty()) {
    Load_Bitmap_Resource(F_ResID, f_bitmap);
  }
  // When nothing could be loaded, the control keeps the picture it had.
  if (!f_bitmap.empty()) F_Picture->assign_bitmap(f_bitmap);
  // Set after a failed attempt as well, so that paint does not go back to the disk on each
  // repaint.
  F_Loaded = true;
  invalidate();
}

void O_Image::Clear() {
  F_Picture->clear();
  invalidate();
}

void O_Image::Init_Data() {
  // With stAny, paint draws no picture and does not trigger a load either.
  F_Picture->Image_Type = t_stream_Type::stAny;
  Clear();
}

T_Logic O_Image::Empty_Data() const {
  return F_Picture->empty() ? LOGIC_TRUE : LOGIC_FALSE;
}

platform::Rect O_Image::Target_Rect() const {
  const platform::Rect client = client_rect();
  platform::Rect r = client;
  if (!F_Stretch) {
    const int w = F_Picture->width(), h = F_Picture->height();
    if (F_Center) {
      // A picture 40 wide in a client area of 100 starts 30 from the left. One larger than the
      // area gets a negative offset and is cut evenly on both sides.
      const int dx = (client.width() - w) / 2, dy = (client.height() - h) / 2;
      r = platform::Rect::from_bounds(client.left + dx, client.top + dy, w, h);
    } else {
      r = platform::Rect::from_bounds(client.left, client.top, w, h);
    }
  }
  // A flip is expressed by swapped edges, which paint passes on to stretch_draw; such a rectangle
  // has its left beyond its right, or its top below its bottom.
  if (F_FlippedHorizontally) std::swap(r.left, r.right);
  if (F_FlippedVertically) std::swap(r.top, r.bottom);
  return r;
}

void O_Image::paint(platform::Canvas& canvas) {
  O_Control::paint(canvas);
  switch (F_Picture->Image_Type) {
    case t_stream_Type::stjpg:
    case t_stream_Type::stPng:
    case t_stream_Type::stGif:
      // These formats are drawn stretched or at their own size from the top-left corner.
      // Target_Rect is not used here, so centring and flipping act on the bitmap branch alone.
      if (!F_Picture->empty())
        canvas.stretch_draw(F_Stretch ? client_rect()
                                      : platform::Rect::from_bounds(0, 0, F_Picture->width(), F_Picture->height()),
                            *F_Picture);
      break;
    case t_stream_Type::stBmp: {
      // A dashed outline shows the control's extent in the designer, even with no picture in it.
      if (designing()) {
        canvas.pen().style = platform::PenStyle::psDash;
        canvas.brush().style = platform::BrushStyle::bsClear;
        canvas.rectangle(client_rect());
      }
      // A picture named by file or resource may not have been read yet, so the first paint tries
      // once.
      if (F_Picture->empty() && !F_Loaded) Load();
      if (F_Picture->empty()) break;
      canvas.stretch_draw(Target_Rect(), *F_Picture);
      break;
    }
    // Other types, stAny among them, show just what O_Control has painted.
    default: break;
  }
}

}  // namespace zyl
