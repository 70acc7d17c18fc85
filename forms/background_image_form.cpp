/*
 * Lets a user pick, preview, store or remove a form's background picture, for himself or for all
 * users. Show_Background_Image_Form sets the session, language and form name, Start shows the
 * stored picture, and the load and clear buttons then change only the preview, f_file_name and
 * F_Image_Cleared until OK_Click acts on them. f_ok_save carries a successful store back to the
 * popup item, which then redraws the form.
 */
#include "forms/background_image_form.h"

#include <filesystem>
#include <memory>

#include "controls/pictures.h"
#include "dictionary/admin_rights.h"
#include "forms/form_props.h"
#include "forms/popup_menu.h"
#include "forms/pre_form.h"
#include "foundation/basic_session.h"
#include "foundation/message_box.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "platform/ui/application.h"
#include "platform/ui/bidi_text.h"
#include "platform/ui/buttons.h"
#include "platform/ui/lists.h"
#include "platform/ui/misc_controls.h"
#include "platform/ui/modal_host.h"

namespace zyl {

namespace fs = std::filesystem;

namespace {

// Only the size lasts: bounds_changed later sets left and top, and uses the width of 140 to space
// the row.
platform::PushButton* Background_Button(platform::Form* form, const char* id) {
  auto* b = new platform::PushButton(form);
  b->set_name(id);
  b->set_parent(form);
  b->set_bounds(0, 0, 140, 26);
  return b;
}

bool Is_Administrator(std::string_view session_id) {
  return check_admin_right(session_id, T_Admin_Need::Administrator) == 0;
}

}  // namespace

TO_background_Image_Form::TO_background_Image_Form(platform::Component* owner) : O_Form(owner) {
  set_name("O_background_Image_Form");
  System_Form(LOGIC_TRUE);
  f_no_ctrl_attr = true;
  f_no_form_security = true;
  auto* prop = new O_PREFrmProp(this);
  prop->Id(Form_Id);
  Title().Assign("الصورة", "Image");
  set_position(platform::Position::poScreenCenter);
  set_client_size(520, 420);
  f_panel = new platform::CustomPanel(this);
  f_panel->set_name("IMAGE_PANEL");
  f_panel->set_parent(this);
  FORM_IMAGE = new platform::Image(this);
  FORM_IMAGE->set_name("FORM_IMAGE");
  FORM_IMAGE->set_parent(f_panel);
  FORM_IMAGE->set_center(true);
  FORM_IMAGE->set_stretch(true);
  FOR_ALL = new platform::CheckBox(this);
  FOR_ALL->set_name("FOR_ALL");
  FOR_ALL->set_parent(this);
  Load_Btn = Background_Button(this, "Load_Btn");
  Load_Btn->on_click = [this](platform::Component&) { Load_From_Disk(); };
  Clear_Btn = Background_Button(this, "Clear_Btn");
  Clear_Btn->on_click = [this](platform::Component&) { Clear_Image(); };
  OK_Btn = Background_Button(this, "OK_Btn");
  OK_Btn->on_click = [this](platform::Component&) { OK_Click(); };
  Register_Controls();
  Take_Language();
}

void TO_background_Image_Form::Take_Language() {
  const bool ar = Language() == T_Language::ARABIC;
  Load_Btn->set_text(ar ? " تحميل من القرص" : "Lo&ad From Disk");
  OK_Btn->set_text(ar ? "م&وافق" : "&OK");
  Clear_Btn->set_text(ar ? "&مسح" : "Clear&");
  FOR_ALL->set_text(ar ? "لكل المستخدمين" : "For All Users");
  // The layout follows the language's direction, so a change of language must also move the
  // controls.
  bounds_changed();
}

void TO_background_Image_Form::bounds_changed() {
  O_Form::bounds_changed();
  // OK_Btn is the last control the constructor makes; while it is null the others may be missing
  // too, as when set_client_size resizes the form.
  if (OK_Btn == nullptr) return;
  const int w = client_width(), h = client_height();
  const bool rtl = Lang_Direction(Language()) == 0;
  const int buttons_top = h - 34;
  f_panel->set_bounds(8, 8, w - 16, std::max(40, buttons_top - 40));
  FORM_IMAGE->set_bounds(0, 0, f_panel->width(), f_panel->height());
  FOR_ALL->set_bounds(rtl ? w - 8 - 200 : 8, buttons_top - 28, 200, 22);
  // The running edge of the button row, left or right by direction. At a client width of 520 the
  // buttons start at 8, 156 and 304, or from the right at 372, 224 and 76.
  int x = rtl ? w - 8 : 8;
  for (platform::PushButton* b : {Load_Btn, Clear_Btn, OK_Btn}) {
    b->set_top(buttons_top);
    b->set_left(rtl ? x - b->width() : x);
    x += rtl ? -(b->width() + 8) : b->width() + 8;
  }
}

// Needs the session and form name already set. The user's own picture wins over the company's, and
// FOR_ALL is ticked to match the one found.
void TO_background_Image_Form::Start() {
  f_ok_save = LOGIC_FALSE;
  F_Image_Cleared = LOGIC_FALSE;
  f_file_name.clear();
  FOR_ALL->set_visible(Is_Administrator(session_id()));
  std::error_code ec;
  const std::string user_file = User_Background_Image_File(session_id(), f_form_name);
  const std::string company_file = Background_Image_File(session_id(), f_form_name);
  if (fs::is_regular_file(user_file, ec)) {
    FOR_ALL->set_checked(false);
    Show_File(user_file);
  } else if (fs::is_regular_file(company_file, ec)) {
    FOR_ALL->set_checked(true);
    Show_File(company_file);
  } else {
    FOR_ALL->set_checked(false);
  }
}

// Empties the preview first, so a missing or unreadable file leaves no earlier picture standing.
// Showing a file also withdraws a pending clear.
void TO_background_Image_Form::Show_File(const std::string& file) {
  FORM_IMAGE->set_picture(platform::Picture());
  F_Image_Cleared = LOGIC_FALSE;
  std::error_code ec;
  if (file.empty() || !fs::is_regular_file(file, ec)) return;
  platform::Picture picture;
  if (!picture.load_from_file(file)) {
    Show_Msg(Language(), "الملف لا يحتوي على صورة صالحة: " + platform::isolate_path(file), "The file holds no picture that can be read: " + file);
    return;
  }
  FORM_IMAGE->set_picture(picture);
}

void TO_background_Image_Form::Load_From_Disk() {
  platform::FileDialogRequest request;
  request.title = Language() == T_Language::ARABIC ? "تحميل من القرص" : "Load From Disk";
  request.filter = "bmp,JPG|*.BMP;*.JPG|JPEG|*.JPEG|JPG|*.JPG";
  request.default_ext = "bmp";
  request.initial_dir = get_session_path(session_id());
  std::string file;
  if (!platform::Application::instance().modal_host().open_file(request, file) || file.empty()) return;
  // Kept even when the preview fails, so OK still passes this path to Store_Background_Image and
  // reports its result.
  f_file_name = file;
  Show_File(file);
}

// Only marks the removal; the stored file stays until OK_Click.
void TO_background_Image_Form::Clear_Image() {
  FORM_IMAGE->set_picture(platform::Picture());
  F_Image_Cleared = LOGIC_TRUE;
}

// A result other than 0 shows a message and leaves the dialog open for another try.
T_Result TO_background_Image_Form::OK_Click() {
  // Start may tick the box for a company picture while the box is hidden, so visibility is tested
  // too; otherwise a user without the administrator right would act for everyone.
  const bool for_all = FOR_ALL->visible() && FOR_ALL->checked();
  T_Result r = 0;
  if (F_Image_Cleared == LOGIC_TRUE || f_file_name.empty()) {
    r = Remove_Background_Image(session_id(), f_form_name, for_all);
  } else {
    r = Store_Background_Image(session_id(), f_form_name, for_all, f_file_name);
    if (r == 0) f_ok_save = LOGIC_TRUE;
  }
  if (r == Err_No_Background_File) {
    Show_Msg(Language(), "الملف غير موجود: " + platform::isolate_path(f_file_name), "The file is not there any more: " + f_file_name);
  } else if (r == Err_Invalid_Picture_Data) {
    Show_Msg(Language(), "الملف لا يحتوي على صورة صالحة: " + platform::isolate_path(f_file_name),
             "The file holds no picture that can be read: " + f_file_name);
  } else if (r == Err_Background_Not_Written) {
    Show_Msg(Language(), "تعذر حفظ صورة الخلفية", "The background picture could not be stored");
  } else if (r != 0) {
    Execute_Error(r);
  }
  if (r != 0) return r;
  // The modal result ends show_modal; a dialog shown any other way has to be closed directly.
  set_modal_result(platform::mrOk);
  if (!modal()) close();
  return 0;
}

T_Result Show_Background_Image_Form(std::string_view session_id, std::string_view form_name, T_Language language) {
  // The dialog has no owner component, so the unique_ptr frees it, and keeps it alive past
  // show_modal for f_ok_save to be read.
  std::unique_ptr<TO_background_Image_Form> dialog(New_Form<TO_background_Image_Form>(nullptr));
  dialog->session_id(session_id);
  dialog->Language(language);
  dialog->f_form_name = std::string(form_name);
  dialog->Start();
  dialog->show_modal();
  return dialog->f_ok_save == LOGIC_TRUE ? 0 : -1;
}

void Add_Background_Image_Menu(o_preForm& form) {
  // The menu handler keeps a reference that can be tested for a freed form, which a bare pointer
  // could not.
  platform::ComponentRef<o_preForm> target(&form);
  form.Add_Popup_Menu("BACKGROUND_IMAGE", "S_MENU_BACKGROUND_FORM_IMAGE", [target](platform::Component&) {
    if (!target) return;
    if (Show_Background_Image_Form(target->session_id(), target->Form_Name(), target->Language()) != 0) return;
    // The form may have gone while the modal dialog ran, so the reference is tested again before
    // use.
    if (!target) return;
    target->Refresh_Background();
    target->invalidate();
  }, LOGIC_TRUE, LOGIC_TRUE, "Background Image", "صورة الخلفية");
  if (O_Form_PopupMenu* menu = form.APopupMenu()) menu->Language(form.Language());
}

}  // namespace zyl
