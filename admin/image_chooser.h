#pragma once

// The image chooser `To_choose_image_Form` ("Image"): a file chosen with the file dialog is read and
// shown; OK hands the picture back. What kind of picture a file holds is judged by its content, not
// by its name (a GIF called ".jpg" is a GIF; a text file called ".png" is no picture): a file that
// holds no picture, or one of a kind the caller does not take, is refused ("Wrong file type") and OK
// stays disabled.

#include <set>
#include <string>
#include <string_view>

#include "forms/pre_form.h"
#include "platform/ui/graphics.h"

namespace zyl {

namespace platform {
class Edit;
class Image;
class PushButton;
}  // namespace platform

inline constexpr T_Result IMAGE_NOT_CHOSEN = -1179;

class To_choose_image_Form : public o_preForm {
 public:
  explicit To_choose_image_Form(platform::Component* owner);

  // The kinds taken (the caller's set) and the picture shown at the start.
  void Allowed(std::set<platform::PictureFormat> kinds) { f_allowed = std::move(kinds); }
  void Start_Picture(const platform::Picture& picture);
  void Start_Form(platform::Component* sender) override;
  using o_preForm::Start_Form;

  platform::Edit* File_Name() const { return f_file; }
  platform::Edit* File_Ext() const { return f_ext; }
  platform::PushButton* Ok_Btn() const { return f_ok; }
  platform::PushButton* Clear_Btn() const { return f_clear; }
  platform::Image* Icon_Image() const { return f_image; }
  bool Data_Ok() const { return f_data_ok; }
  const platform::Picture& Chosen() const { return f_picture; }

  // The file button: the file dialog, then Load_File; 0 or the refusal.
  T_Result FULL_FILE_NAMEUser_Button_Click();
  // Reads the file as a picture: 0, or -1108 with "Wrong file type" shown.
  T_Result Load_File(const std::string& path);
  void Clear_BtnClick();
  void OK_BtnClick();

  void Language_Changed(T_Language) override { Take_Language(); }

 private:
  void Take_Language();
  std::set<platform::PictureFormat> f_allowed;
  platform::Picture f_picture;
  bool f_data_ok = false;
  platform::Image* f_image = nullptr;  // children the form owns
  platform::Edit* f_file = nullptr;
  platform::PushButton* f_browse = nullptr;
  platform::Edit* f_ext = nullptr;
  platform::PushButton* f_clear = nullptr;
  platform::PushButton* f_ok = nullptr;
};

// The chooser on the bitmap (icons, BMP, GIF, JPEG and PNG taken): 0 and the bitmap replaced by the
// chosen picture, or IMAGE_NOT_CHOSEN.
T_Result Show_Bitmap_Chooser(std::string_view session_id, T_Language language, platform::Bitmap& bitmap);
// The chooser on the icon (icon files only): 0 and the icon replaced by the chosen one, or
// IMAGE_NOT_CHOSEN.
T_Result Show_Icon_Chooser(std::string_view session_id, T_Language language, platform::Icon& icon);

}  // namespace zyl
