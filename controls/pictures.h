#pragma once

// Pictures outside the report engine: T_Picture (a picture that remembers the kind of image it
// holds), conversions between bitmaps, pictures, streams and files, the stored record pictures of
// the images folder ("IMG_" + company + "_" + key + "_" + value [+ "_" + four-digit counter]), the
// program's background pictures, the named bitmap resources, and O_Image, the picture control.
//
// The kind of a picture is always read from its bytes (the platform sniffs BMP, JPEG, PNG, GIF and
// ICO), never from a file name or a declared kind, and a PNG picture is written as PNG.

#include <memory>
#include <string>
#include <vector>

#include "controls/data_control.h"
#include "foundation/enums.h"
#include "foundation/values.h"
#include "platform/ui/form.h"
#include "platform/ui/graphics.h"

namespace zyl {

inline constexpr T_Result Err_Invalid_Picture_Data = -1108;
inline constexpr T_Result Err_No_Background_File = -1179;

class T_Picture : public platform::Picture {
 public:
  t_stream_Type Image_Type = t_stream_Type::stAny;
  void Assign(const T_Picture& source);
  // "1" when the picture holds no graphic or an empty one.
  T_Logic empty_logic() const { return empty() ? LOGIC_TRUE : LOGIC_FALSE; }
};

// The stream kind of the bytes' picture format (stAny when they hold none).
t_stream_Type Picture_Stream_Type(const platform::Bytes& bytes);

// --- conversions
// An empty stream leaves the bitmap as it is (0); bytes that hold no readable picture give -1108
// and an empty bitmap.
T_Result Stream_To_Bitmap(const T_Stream& stream, platform::Bitmap& bitmap);
// The picture's own bytes in their own format (PNG stays PNG); a bitmap picture is written as
// JPEG. The stream's extension names the format. An empty picture leaves the stream empty.
T_Result Picture_To_Stream(const T_Picture& picture, T_Stream& stream);
// The stream's picture, in the format its bytes hold.
T_Result Stream_To_Picture(const T_Stream& stream, T_Picture& picture);
// Writes the graphic as PNG next to `name`: name without extension, "_" + index when index >= 0,
// then ".PNG". Gives the file written (empty when writing failed).
std::string Save_Graphic_As_Png(const platform::Graphic& graphic, const std::string& name, int index);
// The bitmaps one below the other in list order: the widest width and the sum of the heights.
void Stack_Bitmaps(const std::vector<const platform::Bitmap*>& list, platform::Bitmap& out);
// Stretched over the rectangle, or tiled from its top-left corner until past its right and bottom.
void Draw_Bitmap_In_Rect(const platform::Rect& rect, platform::Canvas& canvas, const platform::Bitmap* bitmap,
                         T_Logic stretch);
// The bitmap stretched over `rect` (plus one pixel each way) on a bitmap of its own, and the `source`
// part of that copied to the `target` rectangle of the canvas: a tiled background drawn piece by
// piece looks as the whole stretched once. The canvas brush style is kept.
void Draw_Stretched_Part(const platform::Rect& rect, const platform::Rect& target, const platform::Rect& source,
                         const platform::Bitmap& bitmap, platform::Canvas& canvas);
// The bitmap as an icon, the pixels of its transparent colour left out; false for an empty bitmap.
bool Bitmap_To_Icon(const platform::Bitmap& bitmap, platform::Icon& icon);

// --- JPEG and PNG. The decoders are chosen by the bytes, so a GIF or a PNG named ".jpg" reads as
// what it is.
// A JPEG picture of the bitmap (the platform's JPEG quality); empty for an empty bitmap.
T_Picture Jpeg_From_Bitmap(const platform::Bitmap& bitmap);
// A bitmap of the image's size with the image drawn at (0, 0).
platform::Bitmap Bitmap_From_Image(const platform::Graphic& image);
inline platform::Bitmap Bitmap_From_Jpeg(const platform::Graphic& image) { return Bitmap_From_Image(image); }
inline platform::Bitmap Bitmap_From_Png(const platform::Graphic& image) { return Bitmap_From_Image(image); }
// The file's picture into the bitmap, which takes its size; false (the bitmap unchanged) when the
// file holds no readable picture.
bool Load_Image_File_To_Bitmap(const std::string& file, platform::Bitmap& bitmap);
inline bool Load_Jpeg_File_To_Bitmap(const std::string& file, platform::Bitmap& bitmap) {
  return Load_Image_File_To_Bitmap(file, bitmap);
}
inline bool Load_Png_File_To_Bitmap(const std::string& file, platform::Bitmap& bitmap) {
  return Load_Image_File_To_Bitmap(file, bitmap);
}

// True and the bitmap loaded when the program holds a bitmap resource of that name.
bool Load_Bitmap_Resource(const std::string& name, platform::Bitmap& bitmap);
// The program's own glyphs ("SEARCH", "CALCULATOR", "CALENDAR", "USER_BTN", "PRINT", "SAVE",
// "DELETE", "NEW"), drawn once and registered as bitmap resources. The program's start-up calls it.
void Register_Control_Glyphs();

// --- stored record pictures
// The folder every images folder must lie in: the images path the settings name, else the data
// location. A key's folder that leads out of it (a link) is neither read nor written.
std::string Images_Root(std::string_view session_id);
std::string Images_Folder(std::string_view session_id, std::string_view key);
std::string Image_Base_Name(std::string_view session_id, std::string_view key, std::string_view value,
                            int counter = 0);
// Images_Folder (created when missing) followed by Image_Base_Name.
std::string Image_File_Name(std::string_view session_id, std::string_view key, std::string_view value,
                            int counter = 0);
// Reads a picture file by its content; false when it holds no readable picture.
bool Load_Picture_File(const std::string& file, T_Picture& picture);
// The first stored file of the key and value (a link at a stored name is not followed, and a folder
// out of Images_Root is not read); 0, or -1 when there is none.
T_Result Load_Image_File_Picture(std::string_view session_id, std::string_view key, std::string_view value,
                                 T_Picture& picture, int counter = 0);

// --- background pictures
std::string Background_Folder(std::string_view session_id);
std::string Background_Image_File(std::string_view session_id, std::string_view name);
std::string User_Background_Image_File(std::string_view session_id, std::string_view name);
// The stored background picture of a form: every user's of the company (for_all) or the session's
// user's own. A picture of every user changes the form for all of them: only an administrator may
// store or remove one (ADMIN_ONLY). The chosen file is copied unchanged (the pictures are read back
// by their content, so a bitmap stays one); a file that holds no picture the platform reads is
// refused (Err_Invalid_Picture_Data) and one that is gone answers Err_No_Background_File, the stored
// picture kept either way; a copy that fails answers Err_Background_Not_Written.
inline constexpr T_Result Err_Background_Not_Written = -1031;
T_Result Store_Background_Image(std::string_view session_id, std::string_view form_name, bool for_all,
                                const std::string& source_file);
// The stored picture removed (none is no failure); ADMIN_ONLY for every user's by a non-administrator.
T_Result Remove_Background_Image(std::string_view session_id, std::string_view form_name, bool for_all);
// name + ".JPG" when that file exists, else name + ".BMP"; 0, or -1179 when neither exists.
T_Result Load_Background_File(platform::Bitmap& bitmap, const std::string& name);
// The six process-wide pictures: "ZYLBG", "STARTUP", "ZYLBGR", "VIDEZA", "ZYLBGF", "ZYLBGM".
platform::Bitmap& Background_Picture(std::string_view name);
// Each from the data folder, else the program folder; those still empty copy "ZYLBG".
void Load_Background_Pictures(std::string_view session_id, std::string_view program_folder);

enum class TImageType { imNone, imFile, imRes, imDBase };

// The picture data control.
class O_Image : public O_Control {
 public:
  explicit O_Image(platform::Component* owner);

  T_Picture& Picture() { return *F_Picture; }
  void Picture(const T_Picture& picture);
  TImageType PictureType() const { return F_Type; }
  void PictureType(TImageType type);
  const std::string& FileName() const { return F_FileName; }
  void FileName(const std::string& name);
  const std::string& ResID() const { return F_ResID; }
  void ResID(const std::string& id);
  bool Center() const { return F_Center; }
  void Center(bool v);
  bool Stretch() const { return F_Stretch; }
  void Stretch(bool v);
  void FlippedHorizontally(bool v);
  void FlippedVertically(bool v);
  bool is_ellipse() const { return f_is_ellipse; }
  void is_ellipse(bool v) { f_is_ellipse = v; }
  // The program folder a relative file name is read from.
  static std::string& Program_Folder();

  void Load();
  void Clear();
  // Where a bitmap picture is drawn (flips exchange the edges).
  platform::Rect Target_Rect() const;

  // --- overrides
  void Set_Ctrl_Type() override { Ctrl_Type(T_Control_Type::IS_PICTURE); }
  void Init_Data() override;
  T_Logic Empty_Data() const override;
  void paint(platform::Canvas& canvas) override;
  // The control's own double click, then its picture in the viewer.
  void dbl_click() override;

 private:
  void Picture_Changed();
  TImageType F_Type = TImageType::imRes;
  bool F_Loaded = false;
  std::unique_ptr<T_Picture> F_Picture;
  std::string F_FileName;
  std::string F_ResID;
  bool F_Center = false;
  bool F_Stretch = false;
  bool F_FlippedHorizontally = false;
  bool F_FlippedVertically = false;
  bool f_is_ellipse = false;
  platform::Bitmap f_bitmap;  // the designed picture (file or resource)
};

// The picture viewer: the picture stretched over the window, which a click on it closes. Shown
// through the program's modal host.
class To_Show_image : public platform::Form {
 public:
  explicit To_Show_image(platform::Component* owner);
  O_Image* IMAGE_CTRL = nullptr;

 protected:
  void bounds_changed() override;
};

// Shows the picture in the viewer, centred on the screen, sized when width and height are above 0;
// answers 0.
T_Result Show_Image_Form(std::string_view session_id, const T_Picture& picture, int width = 0, int height = 0);

}  // namespace zyl
