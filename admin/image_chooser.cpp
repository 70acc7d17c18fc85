/*
 * Runs a modal picture chooser and gives its result back to a caller's bitmap or icon. The two
 * Show functions differ in the formats they allow and in how they convert the result; both go
 * through Run_Chooser, which builds the form, starts it, shows it and deletes it. Inside the form
 * f_data_ok and the OK button move together: both are off until Load_File accepts a file, and any
 * new attempt turns them off again. The caller's object is replaced only after an accepted choice.
 */
#include "admin/image_chooser.h"

#include "forms/form_props.h"
#include "foundation/basic_session.h"
#include "foundation/text.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edits.h"
#include "platform/ui/misc_controls.h"
#include "platform/ui/modal_host.h"

namespace zyl {

namespace {

// Shared by the client size, the image bounds and the mirroring, which have to agree on one width.
constexpr int kChooser_Width = 420;

}  // namespace

To_choose_image_Form::To_choose_image_Form(platform::Component* owner) : o_preForm(owner) {
  set_name("o_choose_image_Form");
  auto* prop = new O_PREFrmProp(this);
  prop->Id("o_choose_image_Form");
  // Run_Chooser still reads Data_Ok and Chosen after the form has closed and deletes it itself, so
  // closing must not release it.
  prop->release_On_Close = false;
  System_Form(LOGIC_TRUE);
  Title().Assign("الصورة", "Image");
  f_image = new platform::Image(this);
  f_image->set_name("ICON_IMAGE");
  f_image->set_parent(this);
  f_image->set_stretch(true);
  f_image->set_center(true);
  f_image->set_proportional(true);
  // Equal margins of 8 on both sides (420 - 8 - 404 = 8) make the image look the same in either
  // direction, so Take_Language need not place it.
  f_image->set_bounds(8, 8, kChooser_Width - 16, 200);
  f_file = new platform::Edit(this);
  f_file->set_name("FULL_FILE_NAME");
  f_file->set_parent(this);
  f_file->set_read_only(true);
  f_browse = new platform::PushButton(this);
  f_browse->set_name("FULL_FILE_NAME_BTN");
  f_browse->set_parent(this);
  f_browse->set_text("...");
  f_browse->on_click = [this](platform::Component&) { FULL_FILE_NAMEUser_Button_Click(); };
  f_ext = new platform::Edit(this);
  f_ext->set_name("FILE_EXT_CTRL");
  f_ext->set_parent(this);
  f_ext->set_visible(false);
  f_clear = new platform::PushButton(this);
  f_clear->set_name("Clear_Btn");
  f_clear->set_parent(this);
  f_clear->on_click = [this](platform::Component&) { Clear_BtnClick(); };
  f_ok = new platform::PushButton(this);
  f_ok->set_name("OK_Btn");
  f_ok->set_parent(this);
  f_ok->set_enabled(false);
  f_ok->on_click = [this](platform::Component&) { OK_BtnClick(); };
  set_client_size(kChooser_Width, 300);
  Register_Controls();
  // Comes last because it places and labels the children, which must all exist by then.
  Take_Language();
}

// The starting picture is for display: f_data_ok is not set, so OK stays disabled until a file is
// loaded.
void To_choose_image_Form::Start_Picture(const platform::Picture& picture) {
  f_picture = picture;
  f_image->set_picture(picture);
}

void To_choose_image_Form::Start_Form(platform::Component* sender) {
  o_preForm::Start_Form(sender);
  f_data_ok = false;
  f_ok->set_enabled(false);
}

void To_choose_image_Form::Take_Language() {
  const bool arabic = Language() == T_Language::ARABIC;
  const bool rtl = right2left();
  // Positions are given for left-to-right and mirrored for right-to-left: the browse button at x
  // 376, 36 wide, moves to 420 - 376 - 36 = 8, and the OK button from 8 to 302.
  auto place = [&](platform::Control* c, int x, int y, int w, int h) {
    c->set_bounds(rtl ? kChooser_Width - x - w : x, y, w, h);
  };
  place(f_file, 8, 216, kChooser_Width - 56, 24);
  place(f_browse, kChooser_Width - 44, 216, 36, 24);
  f_clear->set_text(arabic ? "&مسح" : "Clear&");
  f_ok->set_text(arabic ? "م&وافق" : "&OK");
  place(f_ok, 8, 256, 110, 28);
  place(f_clear, 126, 256, 110, 28);
  f_file->set_hint(arabic ? "ملف التحميل" : "Loaded file name");
}

T_Result To_choose_image_Form::FULL_FILE_NAMEUser_Button_Click() {
  // Dropped before the dialog opens, so cancelling it also withdraws a picture accepted earlier.
  f_data_ok = false;
  f_ok->set_enabled(false);
  platform::FileDialogRequest request;
  request.title = Language() == T_Language::ARABIC ? "الصورة" : "Image";
  request.filter = "all|*.*";
  request.initial_dir = get_session_path(session_id());
  request.default_ext = "JPG";
  std::string path;
  if (!platform::Application::instance().modal_host().open_file(request, path) || path.empty())
    return IMAGE_NOT_CHOSEN;
  return Load_File(path);
}

T_Result To_choose_image_Form::Load_File(const std::string& path) {
  f_data_ok = false;
  f_ok->set_enabled(false);
  // Blanked first, so a refused file leaves no earlier picture on show.
  f_image->set_picture(platform::Picture());
  f_file->set_text_silently(path);
  const std::size_t dot = path.find_last_of('.');
  // Takes what follows the last dot, upper-cased: "photo.old.jpg" gives "JPG".
  const std::string ext = dot == std::string::npos ? std::string() : Upper_Text(path.substr(dot + 1));
  f_ext->set_text_silently(ext);
  // Clear is offered for pictures (and files without an extension).
  f_clear->set_enabled(ext.empty() || ext == "JPEG" || ext == "JPG" || ext == "GIF" || ext == "PNG" || ext == "ICO" ||
                       ext == "BMP");
  // The kind is the content's; the name says nothing about it.
  platform::Picture picture;
  // The format is looked at only after a successful read. An empty allowed set refuses every file,
  // so Allowed must be called before loading.
  if (!picture.load_from_file(path) || !f_allowed.contains(picture.format())) {
    show_message("نوع الملف خطأ", "Wrong file type");
    return -1108;
  }
  f_picture = picture;
  f_image->set_picture(f_picture);
  f_data_ok = true;
  f_ok->set_enabled(true);
  return 0;
}

void To_choose_image_Form::Clear_BtnClick() {
  f_file->set_text_silently("");
  f_image->set_picture(platform::Picture());
}

void To_choose_image_Form::OK_BtnClick() {
  // Holds for direct calls too, not just for clicks on the enabled button.
  if (!f_data_ok) return;
  // A modal run ends through its result, which Run_Chooser compares with mrOk; otherwise the form
  // just closes.
  if (modal())
    set_modal_result(platform::mrOk);
  else
    close();
}

namespace {

// The chooser shown modally on the picture, taking the kinds given: true and the picture chosen, or
// false when nothing was accepted.
bool Run_Chooser(std::string_view session_id, T_Language language, std::set<platform::PictureFormat> kinds,
                 const platform::Graphic& start, platform::Picture& chosen) {
  auto* form = new To_choose_image_Form(&platform::Application::instance());
  form->session_id(session_id);
  form->Start_Form(form);
  form->Language(language);
  form->Allowed(std::move(kinds));
  // The start graphic, bitmap or icon, is turned into a bitmap first; an empty one leaves the
  // picture empty.
  platform::Bitmap shown;
  if (!start.empty()) shown.assign(start);
  platform::Picture picture;
  if (!shown.empty()) picture.assign_bitmap(shown);
  form->Start_Picture(picture);
  const int result = form->show_modal();
  const bool accepted = result == platform::mrOk && form->Data_Ok();
  // Chosen returns a reference into the form, so the picture has to be copied before the delete
  // below.
  if (accepted) chosen = form->Chosen();
  delete form;
  return accepted;
}

}  // namespace

T_Result Show_Bitmap_Chooser(std::string_view session_id, T_Language language, platform::Bitmap& bitmap) {
  platform::Picture chosen;
  if (!Run_Chooser(session_id, language,
                   {platform::PictureFormat::pfIcon, platform::PictureFormat::pfBitmap, platform::PictureFormat::pfGif,
                    platform::PictureFormat::pfJpeg, platform::PictureFormat::pfPng},
                   bitmap, chosen))
    return IMAGE_NOT_CHOSEN;
  // Whatever format was chosen, the caller gets it as a bitmap.
  bitmap = chosen.to_bitmap();
  return 0;
}

T_Result Show_Icon_Chooser(std::string_view session_id, T_Language language, platform::Icon& icon) {
  platform::Picture chosen;
  if (!Run_Chooser(session_id, language, {platform::PictureFormat::pfIcon}, icon, chosen)) return IMAGE_NOT_CHOSEN;
  // Read into a local icon first, so a failure leaves the caller's icon unchanged.
  platform::Icon taken;
  // An icon file that the chooser read is an icon the icon object reads too.
  if (!taken.load_from_bytes(chosen.data())) return IMAGE_NOT_CHOSEN;
  icon = taken;
  return 0;
}

}  // namespace zyl
