#pragma once

// The background picture of a form: `TO_background_Image_Form` ("Image"), opened by the context menu's
// "Background Image" of a data-entry form and of the main window. The user loads a picture from disk,
// clears it, and OK stores it as his own picture of the form or, for an administrator who ticks
// "For All Users", as every user's of the company (controls/pictures.h keeps the files and checks that
// right itself). OK without a picture removes the stored one of the chosen scope. The form shows its
// new background at once when a picture was stored.

#include <string>
#include <string_view>

#include "forms/data_form.h"

namespace zyl {

namespace platform {
class CheckBox;
class CustomPanel;
class Image;
class PushButton;
}  // namespace platform

class o_preForm;

class TO_background_Image_Form : public O_Form {
 public:
  static constexpr const char* Form_Id = "O_BACKGROUND_IMAGE_FORM";
  explicit TO_background_Image_Form(platform::Component* owner);

  std::string f_form_name;  // the form whose background is edited (its form name)
  std::string f_file_name;  // the file loaded in this dialog
  T_Logic f_ok_save = LOGIC_FALSE;        // "1" once a picture was stored
  T_Logic F_Image_Cleared = LOGIC_FALSE;  // "1" when cleared and nothing loaded since

  platform::PushButton* Load_Btn = nullptr;
  platform::PushButton* OK_Btn = nullptr;
  platform::PushButton* Clear_Btn = nullptr;
  platform::CheckBox* FOR_ALL = nullptr;
  platform::Image* FORM_IMAGE = nullptr;

  // FOR_ALL only for an administrator; the user's stored picture shown (FOR_ALL off), else the
  // company's (FOR_ALL on).
  void Start();
  // The file's picture shown (empty for a missing file); a file that holds no picture says so.
  void Show_File(const std::string& file);
  void Load_From_Disk();
  void Clear_Image();
  // Stores or removes the picture of the scope chosen; closes unless refused (the refusal shown).
  T_Result OK_Click();
  void Take_Language();
  void Language_Changed(T_Language) override { Take_Language(); }
  void bounds_changed() override;

 private:
  platform::CustomPanel* f_panel = nullptr;
};

// The dialog for the form of that name, modally: 0 when a picture was stored, else -1.
T_Result Show_Background_Image_Form(std::string_view session_id, std::string_view form_name, T_Language language);
// The context menu's "Background Image" (administrators only): the dialog, then the form's new
// background when a picture was stored.
void Add_Background_Image_Menu(o_preForm& form);

}  // namespace zyl
