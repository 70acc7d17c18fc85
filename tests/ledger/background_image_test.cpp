// A form's background picture: the administrator opens the accounts form, chooses "Background
// Image" in its context menu, loads a picture from disk and presses OK. The picture is stored as his
// own and the form shows it at once and again when it is opened anew. A file that holds no picture,
// and one that is gone by the time OK is pressed, are refused with a message naming the file, the
// stored picture kept. Clear then OK removes it. "For All Users" stores the company's picture, which
// the dialog then shows ticked; a clerk does not see the box, and the service refuses him every
// user's picture while it keeps his own.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "controls/pictures.h"
#include "dictionary/admin_rights.h"
#include "dictionary/login.h"
#include "dictionary/users.h"
#include "forms/background_image_form.h"
#include "forms/med_form.h"
#include "forms/popup_menu.h"
#include "foundation/globals.h"
#include "foundation/sys_params.h"
#include "gl_form_fixture.h"
#include "platform/ui/buttons.h"
#include "platform/ui/lists.h"
#include "platform/ui/misc_controls.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

namespace fs = std::filesystem;

class Background_Image_Test : public GL_Form_Test {
 protected:
  void SetUp() override {
    GL_Form_Test::SetUp();
    if (IsSkipped()) return;
    folder = fs::temp_directory_path() / ("zyl-bgimg-" + New_Unique_Id());
    fs::create_directories(folder);
    saved = get_session_params(session_id()).background_Images_Path();
    get_session_params(session_id()).background_Images_Path((folder / "bg").string());
  }
  void TearDown() override {
    if (!folder.empty()) {
      get_session_params(session_id()).background_Images_Path(saved);
      fs::remove_all(folder);
    }
    GL_Form_Test::TearDown();
  }
  void Log_In_As(const std::string& id, T_User_Type type) {
    O_User user;
    user.session_id = session_id();
    user.Comp_Id = "001";
    user.SetId(id);
    user.Name.Assign("م " + id, "User " + id);
    user.Local_User_Type = type;
    user.Set_Password(id + "-pass1");
    ASSERT_EQ(save_security_object(user), 0);
    if (type != T_User_Type::utADMIN_USER) {
      auto* gl = new O_Module_Security_Class(&user, "GL");
      gl->User_Type = type;
      ASSERT_EQ(save_module_security(*gl), 0);
    }
    forget_session_authentication(session_id());
    ASSERT_EQ(login_user(session_id(), "GL", id, id + "-pass1", "001"), 0);
  }
  std::string Picture_File(const std::string& name, platform::Color color, int width) {
    platform::Bitmap b(width, 40);
    b.fill(color);
    const std::string file = (folder / name).string();
    EXPECT_TRUE(b.save_to_file(file));
    return file;
  }
  O_MedForm* Open_Accounts() {
    if (auto* old = dynamic_cast<O_MedForm*>(Find_Open_Form("GL_AC_FORM"))) delete old;
    return Open<O_MedForm>("GL_AC_FORM");
  }
  // The form's "Background Image" clicked; the script runs on the dialog while it is shown.
  void Background_Of(O_MedForm* form, std::function<void(TO_background_Image_Form&)> script) {
    f_script = std::move(script);
    f_ran = false;
    if (!f_hosted) {
      host.on_form("O_background_Image_Form", [this](platform::Form& shown_form) {
        auto* d = dynamic_cast<TO_background_Image_Form*>(&shown_form);
        EXPECT_NE(d, nullptr);
        if (d != nullptr && f_script) f_script(*d);
        f_ran = true;
        return d != nullptr ? d->modal_result() : platform::mrCancel;
      });
      f_hosted = true;
    }
    O_Form_PopupMenu* menu = form->APopupMenu();
    ASSERT_NE(menu, nullptr);
    o_form_popup_item* item = menu->Get_Menu_By_Name("BACKGROUND_IMAGE");
    ASSERT_NE(item, nullptr);
    item->click();
    EXPECT_TRUE(f_ran);
  }
  static void Click(platform::PushButton* b) {
    platform::simulate_click(*b);
    platform::Application::instance().process_messages();
  }
  std::string User_File() { return User_Background_Image_File(session_id(), "GL_AC_FORM"); }
  std::string Company_File() { return Background_Image_File(session_id(), "GL_AC_FORM"); }

  fs::path folder;
  std::string saved;
  std::function<void(TO_background_Image_Form&)> f_script;
  bool f_ran = false, f_hosted = false;
};

TEST_P(Background_Image_Test, APictureLoadedIsStoredShownAtOnceAndAfterReopeningAndBadFilesAreRefused) {
  Log_In_As("ADM", T_User_Type::utADMIN_USER);
  const std::string red = Picture_File("red.png", platform::clRed, 37);
  O_MedForm* accounts = Open_Accounts();
  ASSERT_NE(accounts, nullptr);
  EXPECT_TRUE(accounts->BackGround_Bitmap().empty());

  Background_Of(accounts, [&](TO_background_Image_Form& d) {
    EXPECT_TRUE(d.FOR_ALL->visible()) << "an administrator may choose every user";
    EXPECT_FALSE(d.FOR_ALL->checked());
    EXPECT_TRUE(d.FORM_IMAGE->picture().empty());
    host.answer_file(red);
    Click(d.Load_Btn);
    EXPECT_EQ(d.FORM_IMAGE->picture().width(), 37);
    Png(d, "background_image_dialog_" + std::string(maria() ? "maria" : "sqlite"));
    Click(d.OK_Btn);
  });
  EXPECT_TRUE(fs::is_regular_file(User_File()));
  EXPECT_FALSE(fs::exists(Company_File()));
  EXPECT_EQ(accounts->BackGround_Bitmap().width(), 37) << "shown at once";
  Png(*accounts, "background_image_accounts_" + std::string(maria() ? "maria" : "sqlite"));

  accounts = Open_Accounts();
  ASSERT_NE(accounts, nullptr);
  EXPECT_EQ(accounts->BackGround_Bitmap().width(), 37) << "shown after reopening";

  // A damaged file: said when loaded and refused at OK, the stored picture kept.
  const std::string damaged = (folder / "damaged.jpg").string();
  std::ofstream(damaged) << "this is no picture";
  shown.clear();
  Background_Of(accounts, [&](TO_background_Image_Form& d) {
    EXPECT_EQ(d.FORM_IMAGE->picture().width(), 37) << "the stored picture shown";
    host.answer_file(damaged);
    Click(d.Load_Btn);
    EXPECT_TRUE(d.FORM_IMAGE->picture().empty());
    Click(d.OK_Btn);
  });
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NE(shown[0].find("holds no picture"), std::string::npos) << shown[0];
  EXPECT_NE(shown[1].find(damaged), std::string::npos) << shown[1];
  EXPECT_EQ(platform::Picture().load_from_file(User_File()), true);

  // A file gone before OK: said, nothing removed.
  const std::string gone = Picture_File("gone.png", platform::clBlue, 21);
  shown.clear();
  Background_Of(accounts, [&](TO_background_Image_Form& d) {
    host.answer_file(gone);
    Click(d.Load_Btn);
    fs::remove(gone);
    Click(d.OK_Btn);
  });
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("not there"), std::string::npos) << shown[0];
  platform::Picture kept;
  ASSERT_TRUE(kept.load_from_file(User_File()));
  EXPECT_EQ(kept.width(), 37);

  // Clear after a load, then OK: the user's picture goes.
  Background_Of(accounts, [&](TO_background_Image_Form& d) {
    host.answer_file(red);
    Click(d.Load_Btn);
    Click(d.Clear_Btn);
    Click(d.OK_Btn);
  });
  EXPECT_FALSE(fs::exists(User_File()));
  EXPECT_TRUE(host.unexpected.empty()) << host.unexpected.front();
}

TEST_P(Background_Image_Test, EveryUsersPictureIsTheAdministratorsAloneAndTheServiceSaysSo) {
  Log_In_As("ADM", T_User_Type::utADMIN_USER);
  const std::string green = Picture_File("green.bmp.png", platform::clGreen, 29);
  O_MedForm* accounts = Open_Accounts();
  ASSERT_NE(accounts, nullptr);
  Background_Of(accounts, [&](TO_background_Image_Form& d) {
    host.answer_file(green);
    Click(d.Load_Btn);
    platform::simulate_click(*d.FOR_ALL, 8, d.FOR_ALL->height() / 2);
    ASSERT_TRUE(d.FOR_ALL->checked());
    Click(d.OK_Btn);
  });
  EXPECT_TRUE(fs::is_regular_file(Company_File()));
  EXPECT_FALSE(fs::exists(User_File()));
  // No picture of his own, the company's: shown with the box ticked.
  Background_Of(accounts, [&](TO_background_Image_Form& d) {
    EXPECT_TRUE(d.FOR_ALL->checked());
    EXPECT_EQ(d.FORM_IMAGE->picture().width(), 29);
    Png(d, "background_image_for_all_" + std::string(maria() ? "maria" : "sqlite"));
    d.set_modal_result(platform::mrCancel);
  });
  EXPECT_TRUE(fs::is_regular_file(Company_File())) << "closed without OK: nothing changed";

  Log_In_As("CLERK", T_User_Type::utNORMAL_USER);
  accounts = Open_Accounts();
  ASSERT_NE(accounts, nullptr);
  EXPECT_EQ(accounts->BackGround_Bitmap().width(), 29) << "every user's picture";
  o_form_popup_item* item = accounts->APopupMenu()->Get_Menu_By_Name("BACKGROUND_IMAGE");
  ASSERT_NE(item, nullptr);
  EXPECT_NE(item->org_mode(), T_Control_Mode::CONTROL_IS_EDITED) << "the entry is the administrators'";
  // Round the form: the dialog hides the box, and the service refuses every user's picture.
  auto* dialog = New_Form<TO_background_Image_Form>(nullptr);
  dialog->session_id(session_id());
  dialog->f_form_name = "GL_AC_FORM";
  dialog->Start();
  EXPECT_FALSE(dialog->FOR_ALL->visible());
  delete dialog;
  EXPECT_EQ(Store_Background_Image(session_id(), "GL_AC_FORM", true, green), ADMIN_ONLY);
  EXPECT_EQ(Remove_Background_Image(session_id(), "GL_AC_FORM", true), ADMIN_ONLY);
  EXPECT_TRUE(fs::is_regular_file(Company_File()));
  EXPECT_EQ(Store_Background_Image(session_id(), "GL_AC_FORM", false, green), 0);
  EXPECT_TRUE(fs::is_regular_file(User_File()));
}

INSTANTIATE_TEST_SUITE_P(Engines, Background_Image_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
