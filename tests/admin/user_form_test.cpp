// The user form as the administrator uses it: he types a new user's id and names, a password that
// breaks the location's rules (each refused when he leaves the box, and once more when he saves), then
// one that keeps them and its confirmation, puts the user in a group, grants Print on the report
// branch in the permission editor the "User Permission" button opens, and saves with F2. The stored
// password is a salted hash that no box ever shows again; the permission rows are "PA" on the branch
// and "P" below it. A module super user who is no administrator cannot open an administrator.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "admin/permission_form.h"
#include "admin/security_admin.h"
#include "admin/user_form.h"
#include "admin/approval_level_forms.h"
#include "admin/approval_levels.h"
#include "admin_fixture.h"
#include "database/param_table.h"
#include "grids/custom_grid.h"
#include "dictionary/admin_rights.h"
#include "foundation/dates.h"
#include "foundation/globals.h"
#include "foundation/numbers.h"
#include "foundation/scramble.h"
#include "grids/custom_grid.h"
#include "platform/ui/buttons.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/misc_controls.h"
#include "platform/ui/edits.h"
#include "platform/ui/keys.h"
#include "platform/ui/application.h"
#include "platform/ui/lists.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

namespace vk = platform::vk;

class User_Form_Test : public test_admin::Admin_Db_Test {
 protected:
  void SetUp() override {
    Admin_Db_Test::SetUp();
    if (IsSkipped()) return;
    ASSERT_EQ(Save_Param_Value(session_id(), "00", comp_, "NO", "S_PASSWORD_LEN", "8"), 0);
    ASSERT_EQ(Save_Param_Value(session_id(), "00", comp_, "NO", "S_PASSWORD_COMPOUND", "1"), 0);
    ASSERT_EQ(Save_Param_Value(session_id(), "00", comp_, "NO", "S_OLD_PASSWORD_TIMES", "3"), 0);
    Load_Session_Params_Again();
  }
  void Load_Session_Params_Again() {
    // The rules are read from the session's parameters, loaded at log-in.
    Log_In("001", "Adm-pass1");
  }

  TSecurity_Form* Open(T_Language language = T_Language::LATIN) {
    auto* f = New_Form<TSecurity_Form>(language);
    f->Start_Form(f);
    f->show();
    return f;
  }
  // Typing into a box as the user does: focus, select what is there, type, Tab away.
  static void Type(TSecurity_Form& f, std::string_view box, const std::string& text) {
    platform::Edit* edit = f.Edit(box);
    edit->set_focus();
    edit->select_all();
    platform::simulate_typing(f, text);
    platform::simulate_key(f, vk::kTab);
  }
  // Whether the last message shown carries the code's text.
  bool Last_Shown_Has(const std::string& text) const { return !shown.empty() && shown.back().find(text) != std::string::npos; }
};

TEST_P(User_Form_Test, PasswordRulesAreCheckedAsTheBoxesAreLeftAndAtSave) {
  TSecurity_Form* f = Open();
  Type(*f, "USER_ID", "CLERK2");
  struct T_Case {
    std::string password, confirmation;
    T_Result code;
    std::string text;
  };
  const T_Case cases[] = {{"Ab1!", "Ab1!", PASSWORD_TOO_SHORT, "length"},
                          {"Abcdefgh12", "Abcdefgh12", PASSWORD_NOT_COMPOUND, "letters"},
                          {"Abcdefg-12", "Abcdefg-13", PASSWORD_NOT_MATCHED, "not matched"}};
  for (const T_Case& c : cases) {
    shown.clear();
    Type(*f, "PASSWORD", c.password);
    // A refused password keeps the focus in its box; the confirmation is then compared at once.
    if (c.code == PASSWORD_NOT_MATCHED) Type(*f, "VALID_PASSWORD", c.confirmation);
    ASSERT_FALSE(shown.empty()) << c.password;
    EXPECT_NE(shown.front().find(c.text), std::string::npos) << shown.front();
    // The save is refused with the same code and writes nothing.
    f->Edit("VALID_PASSWORD")->set_text_silently(c.confirmation);
    EXPECT_EQ(f->Save_User_Click(), c.code) << c.password;
    EXPECT_EQ(User_Word("CLERK2"), "") << c.password;
    f->Edit("PASSWORD")->set_text_silently("");
  }
}

TEST_P(User_Form_Test, TheAdministratorCreatesAUserWithAGroupAndPrintOnTheReports) {
  // The group the user joins.
  T_Group_Edit group;
  group.id = "TELLERS";
  group.lname = "Tellers";
  group.module_id = "GL";
  ASSERT_EQ(Save_Group(session_id(), group), 0);

  TSecurity_Form* f = Open();
  Type(*f, "USER_ID", "CLERK2");
  Type(*f, "ANAME", "كاتب");
  Type(*f, "LNAME", "Clerk two");
  Type(*f, "PASSWORD", "Clerk-pass2");
  Type(*f, "VALID_PASSWORD", "Clerk-pass2");
  // The group typed into the list's first row, as the administrator clicks it (an emptied list keeps a
  // row to type into: before, a cleared grid had none and took no typing).
  O_Custom_Grid& groups = *f->Group_Grid();
  const O_Column& group_col = *groups.get_column_by_id("GROUP_ID");
  platform::simulate_click(groups, group_col.Left + group_col.Width / 2,
                           groups.Get_data_Cell_Top(group_col, 1) + groups.Geometry().Row_Height / 2);
  platform::Application::instance().process_messages();
  platform::simulate_typing(*f, "TELLERS");
  platform::simulate_key(*f, vk::kTab);
  EXPECT_EQ(groups.astext("GROUP_ID", 1), "TELLERS");
  // The editor opens modally: Print on the report branch, then Save.
  bool edited = false;
  host.on_form("PERMISSION_FORM", [&](platform::Form& form) {
    auto& editor = dynamic_cast<TPermission_Form&>(form);
    edited = editor.Select_Item("GL_REPORTS");
    platform::simulate_click(*editor.Kind_Box(T_Perm_Type::ptPRN_PERM), 8, 11);
    platform::simulate_click(*dynamic_cast<platform::Control*>(editor.find_component("Save_Btn")));
    return 1;
  });
  platform::simulate_click(*f->Button("User_Perm_Btn"));
  EXPECT_TRUE(edited);
  Png(*f, "user_form_en");
  f->Language(T_Language::ARABIC);
  Png(*f, "user_form_ar");
  f->Language(T_Language::LATIN);
  shown.clear();
  platform::simulate_key(*f, vk::f(2));
  EXPECT_TRUE(Last_Shown_Has("saved")) << (shown.empty() ? "" : shown.back());

  const std::string stored = User_Word("CLERK2");
  EXPECT_TRUE(is_password_hash(stored)) << stored;
  EXPECT_EQ(stored.find("Clerk-pass2"), std::string::npos);
  EXPECT_EQ(Permission("U", "CLERK2", "GL_REPORTS"), "PA");
  EXPECT_EQ(Permission("U", "CLERK2", "R_LEDGER"), "P");
  EXPECT_EQ(Permission("U", "CLERK2", "R_TRIAL"), "P");
  EXPECT_EQ(Cell("S_USER_GRP_TBL", "USER_ID;GROUP_ID", "GROUP_ID", "CLERK2;TELLERS"), "TELLERS");

  // Opened again, the password boxes are empty and saving without typing keeps the password.
  Type(*f, "USER_ID", "CLERK2");
  EXPECT_EQ(f->Edit("PASSWORD")->text(), "");
  EXPECT_EQ(f->Edit("LNAME")->text(), "Clerk two");
  EXPECT_EQ(f->Save_User_Click(), 0);
  EXPECT_EQ(User_Word("CLERK2"), stored);
  forget_session_authentication(session_id());
  EXPECT_EQ(login_user(session_id(), "GL", "CLERK2", "Clerk-pass2", comp_), 0);

  // A kept previous password is refused (-1074) when the administrator types it again.
  Log_In("001", "Adm-pass1");
  Type(*f, "USER_ID", "CLERK2");
  shown.clear();
  Type(*f, "PASSWORD", "Clerk-pass2");
  EXPECT_TRUE(Last_Shown_Has("used before")) << (shown.empty() ? "" : shown.back());
  // The refusal keeps the focus in the password box; the confirmation holds the same text.
  f->Edit("VALID_PASSWORD")->set_text_silently("Clerk-pass2");
  EXPECT_EQ(f->Save_User_Click(), -1074);
}

TEST_P(User_Form_Test, ASuperUserWhoIsNoAdministratorCannotOpenAnAdministrator) {
  Add_Principal("MSUP", T_User_Type::utNORMAL_USER, "Msup-pass1", T_User_Type::utMODULE_SUPER_USER);
  Add_Principal("CLERK", T_User_Type::utNORMAL_USER, "Clerk-pass1");
  Log_In("MSUP", "Msup-pass1");
  TSecurity_Form* f = Open();
  shown.clear();
  Type(*f, "USER_ID", "001");
  EXPECT_TRUE(Last_Shown_Has("Security is High")) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(f->Edit("USER_ID")->text(), "");
  T_User_Edit edit;
  EXPECT_EQ(Load_User_Edit(session_id(), "001", "GL", edit), USER_SECURITY_HIGH);
  // A normal user he may edit, but not make an administrator.
  ASSERT_EQ(Load_User_Edit(session_id(), "CLERK", "GL", edit), 0);
  edit.type = T_User_Type::utADMIN_USER;
  EXPECT_EQ(Save_User(session_id(), edit), USER_SECURITY_HIGH);
  // A normal user opens no user at all.
  Log_In("CLERK", "Clerk-pass1");
  EXPECT_EQ(Load_User_Edit(session_id(), "CLERK", "GL", edit), ADMIN_ONLY);
}

// "User Approval Levels": the user's levels over the ledger's dictionaries, edited in the sub-form,
// are written with the user; a dictionary listed twice refuses the whole save.
TEST_P(User_Form_Test, TheUsersApprovalLevelsAreSavedWithHim) {
  Add_Principal("CLERK", T_User_Type::utNORMAL_USER, "Clerk#2024x");
  ASSERT_EQ(Save_User_Dict_Levels(session_id(), "GL", "CLERK", {{"JVR", "1"}}), 0);
  std::vector<std::vector<T_Dict_Level>> edits = {{{"JVR", "2"}, {"DOC", "3"}}, {{"JVR", "4"}, {"JVR", "5"}}};
  std::size_t next = 0;
  host.on_form("USER_CLOSE_LEVEL", [&](platform::Form& form) {
    auto& levels = dynamic_cast<TUser_Close_Level&>(form);
    O_Custom_Grid* g = levels.Grid();
    EXPECT_EQ(g->astext("DICT_ID_COL", 1), next == 0 ? "JVR" : "DOC");  // the stored levels, by dictionary
    g->Delete_grid_data();
    for (const T_Dict_Level& l : edits[next]) {
      const int row = g->Row_Count() == 1 && g->Empty_Row(1) == LOGIC_TRUE ? 1 : g->Add_Empty_Row();
      g->astext("DICT_ID_COL", row, l.dict_id);
      g->astext("CLOSE_LEVEL", row, l.level);
    }
    ++next;
    platform::simulate_click(*levels.Close_Btn());
    return levels.modal_result();
  });
  TSecurity_Form* f = Open();
  Type(*f, "USER_ID", "CLERK");
  platform::simulate_click(*f->Button("User_approval_Btn"));
  shown.clear();
  platform::simulate_key(*f, vk::f(2));
  EXPECT_TRUE(Last_Shown_Has("saved")) << (shown.empty() ? "" : shown.back());
  std::vector<T_Dict_Level> stored;
  ASSERT_EQ(Load_User_Dict_Levels(session_id(), "GL", "CLERK", stored), 0);
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].dict_id + stored[0].level + stored[1].dict_id + stored[1].level, "DOC3JVR2");

  Type(*f, "USER_ID", "CLERK");
  platform::simulate_click(*f->Button("User_approval_Btn"));
  platform::simulate_key(*f, vk::f(2));
  EXPECT_TRUE(Last_Shown_Has("1130")) << (shown.empty() ? "" : shown.back());
  ASSERT_EQ(Load_User_Dict_Levels(session_id(), "GL", "CLERK", stored), 0);
  EXPECT_EQ(stored.size(), 2u);
}

// "Check Alarm" and "Site is Prefix" ticked with the mouse and saved: the user's own _USE_ALARM row is
// "1" and his row keeps the prefix flag with the site; typed in again, both boxes come back ticked. A
// save of the user without touching them keeps them (before, every save wrote the prefix flag off).
TEST_P(User_Form_Test, TheUsersAlarmAndSitePrefixAreKept) {
  TSecurity_Form* f = Open();
  Type(*f, "USER_ID", "CLERK3");
  Type(*f, "LNAME", "Clerk three");
  Type(*f, "PASSWORD", "Abcdefg-12");
  Type(*f, "VALID_PASSWORD", "Abcdefg-12");
  Type(*f, "SITE_ID", "CAI");
  // On the box itself (a check box's row is wider than its text).
  platform::simulate_click(*f->Check_Alarm_Box(), 8, 11);
  platform::simulate_click(*f->Site_Is_Prefix_Box(), 8, 11);
  shown.clear();
  platform::simulate_key(*f, vk::f(2));
  ASSERT_TRUE(Last_Shown_Has("saved")) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(Get_Param_Value(session_id(), "CLERK3", "_USE_ALARM"), "1");
  EXPECT_EQ(Cell("S_USER_TBL", "OBJ_TYPE;USER_ID", "SITE_IS_PREFIX", "U;CLERK3"), "1");
  for (int round = 0; round < 2; ++round) {
    Type(*f, "USER_ID", "CLERK3");
    EXPECT_TRUE(f->Check_Alarm_Box()->checked()) << round;
    EXPECT_TRUE(f->Site_Is_Prefix_Box()->checked()) << round;
    EXPECT_EQ(f->Edit("SITE_ID")->text(), "CAI") << round;
    shown.clear();
    platform::simulate_key(*f, vk::f(2));
    ASSERT_TRUE(Last_Shown_Has("saved")) << (shown.empty() ? "" : shown.back());
  }
  Type(*f, "USER_ID", "CLERK3");
  platform::simulate_click(*f->Check_Alarm_Box(), 8, 11);
  platform::simulate_key(*f, vk::f(2));
  EXPECT_EQ(Get_Param_Value(session_id(), "CLERK3", "_USE_ALARM"), "0");
  Png(*f, "user_form_alarm_en");
  f->Language(T_Language::ARABIC);
  Png(*f, "user_form_alarm_ar");
}

// The user's closing date and style: a date typed in any of the usual ways is kept as YYYY-MM-DD in
// his module row and shown again, one that is no date refused (-1115, nothing written); the style
// chosen is his "_USER_STYLE" of all companies, which the log-in switches on.
TEST_P(User_Form_Test, TheUsersCloseDateAndStyleAreKept) {
  TSecurity_Form* f = Open();
  ASSERT_FALSE(f->Style_Box()->items().empty());
  EXPECT_EQ(f->Style_Box()->items().front(), "Windows");
  Type(*f, "USER_ID", "CLERK4");
  Type(*f, "LNAME", "Clerk four");
  Type(*f, "PASSWORD", "Abcdefg-12");
  Type(*f, "VALID_PASSWORD", "Abcdefg-12");
  f->Edit("CLOSE_DATE")->set_text("31.02.2024");
  EXPECT_EQ(f->Save_User_Click(), INVALID_DATE);
  EXPECT_EQ(User_Word("CLERK4"), "");
  Type(*f, "CLOSE_DATE", "15.03.2024");
  EXPECT_EQ(f->Edit("CLOSE_DATE")->text(), "2024-03-15");
  f->Style_Box()->set_item_index(0);
  shown.clear();
  platform::simulate_key(*f, vk::f(2));
  ASSERT_TRUE(Last_Shown_Has("saved")) << (shown.empty() ? "" : shown.back());
  T_User_Edit stored;
  ASSERT_EQ(Load_User_Edit(session_id(), "CLERK4", "GL", stored), 0);
  EXPECT_EQ(stored.close_date, "2024-03-15");
  EXPECT_EQ(Get_Param_Value(session_id(), "CLERK4", "_USER_STYLE"), "Windows");
  EXPECT_EQ(f->Edit("CLOSE_DATE")->text(), "");
  EXPECT_EQ(f->Style_Box()->item_index(), -1);
  Type(*f, "USER_ID", "CLERK4");
  EXPECT_EQ(f->Edit("CLOSE_DATE")->text(), "2024-03-15");
  EXPECT_EQ(f->Style_Box()->item_index(), 0);
  Png(*f, "user_form_close_date_en");
  f->Language(T_Language::ARABIC);
  Png(*f, "user_form_close_date_ar");
}

// With two modules the module box is open: a user saved as a normal user of the ledger and a data-entry
// user of the second module shows each type again as the module is chosen, with that module's closing
// date; the rows of each module keep their own type.
TEST_P(User_Form_Test, ChoosingAnotherModuleShowsTheUserAsHeStandsThere) {
  const T_Strings kept = Linked_Modules();
  Linked_Modules() = {"GL", "AR"};
  struct Restore {
    T_Strings modules;
    ~Restore() { Linked_Modules() = modules; }
  } restore{kept};
  TSecurity_Form* f = Open();
  ASSERT_EQ(f->Modules()->items().size(), 2u);
  EXPECT_TRUE(f->Modules()->enabled());
  f->Modules()->set_item_index(0);
  Type(*f, "USER_ID", "CLERK5");
  Type(*f, "LNAME", "Clerk five");
  Type(*f, "PASSWORD", "Abcdefg-12");
  Type(*f, "VALID_PASSWORD", "Abcdefg-12");
  Type(*f, "CLOSE_DATE", "2024-01-31");
  ASSERT_EQ(f->Save_User_Click(), 0);
  // In the second module: a data-entry user with his own closing date.
  f->Modules()->set_item_index(1);
  Type(*f, "USER_ID", "CLERK5");
  EXPECT_EQ(f->Module_Id(), "AR");
  f->User_Type_Group()->set_item_index(3);
  Type(*f, "CLOSE_DATE", "2024-06-30");
  ASSERT_EQ(f->Save_User_Click(), 0);
  Type(*f, "USER_ID", "CLERK5");
  EXPECT_EQ(f->User_Type_Group()->item_index(), 3);
  EXPECT_EQ(f->Edit("CLOSE_DATE")->text(), "2024-06-30");
  f->Modules()->set_item_index(0);
  if (f->Modules()->on_change) f->Modules()->on_change(*f->Modules());
  EXPECT_EQ(f->Module_Id(), "GL");
  EXPECT_EQ(f->Id_Edit()->text(), "CLERK5");
  EXPECT_EQ(f->User_Type_Group()->item_index(), 2);
  EXPECT_EQ(f->Edit("CLOSE_DATE")->text(), "2024-01-31");
}

// The user's picture: chosen through "Choose Picture" and the file dialog, taken by what the file
// holds (a PNG, a JPEG under another name) and refused with a message otherwise (text called ".png", a
// BMP called ".jpg"); shown, saved with the user (a row of the pictures' table, or a file of the images
// folder when the system keeps pictures as files), shown again when the user is loaded, removed by
// "Remove Picture" and deleted with the user.
TEST_P(User_Form_Test, TheUsersPictureIsChosenSavedLoadedAndDeletedWithHim) {
  namespace fs = std::filesystem;
  const std::string folder = zyl::testing::Test_Output_Folder() + "/user_picture_" + (maria() ? "mariadb" : "sqlite");
  fs::remove_all(folder);
  fs::create_directories(folder);
  const auto picture_bytes = [](platform::Color colour, const char* format) {
    platform::Bitmap b(60, 40);
    b.fill(colour);
    b.canvas().brush().color = platform::clWhite;
    b.canvas().fill_rect(platform::Rect::from_bounds(20, 10, 20, 20));
    return b.save_to_bytes(format);
  };
  const auto write = [&folder](const std::string& name, const platform::Bytes& bytes) {
    const std::string path = folder + "/" + name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
    return path;
  };
  const platform::Bytes png = picture_bytes(platform::clBlue, "PNG"), jpeg = picture_bytes(platform::clRed, "JPG");
  const std::string text = "no picture at all";
  const std::string png_file = write("face.png", png), jpeg_file = write("face.dat", jpeg);
  const std::string text_file = write("notes.png", platform::Bytes(text.begin(), text.end()));
  const std::string bmp_file = write("face.jpg", picture_bytes(platform::clGreen, "BMP"));

  TSecurity_Form* f = Open();
  const auto choose = [&](const std::string& path) {
    host.answer_file(path);
    shown.clear();
    platform::simulate_click(*f->Button("Picture_Btn"));
  };
  Type(*f, "USER_ID", "CLERK6");
  Type(*f, "LNAME", "Clerk six");
  Type(*f, "PASSWORD", "Abcdefg-12");
  Type(*f, "VALID_PASSWORD", "Abcdefg-12");
  for (const std::string& refused : {text_file, bmp_file}) {
    choose(refused);
    EXPECT_TRUE(Last_Shown_Has("not a JPEG or PNG")) << refused;
    EXPECT_TRUE(f->Picture().empty()) << refused;
  }
  choose(png_file);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(f->Picture(), png);
  // The box shows it cut to an ellipse: blue inside, nothing in the corner.
  const platform::Bitmap box = f->Picture_Box()->picture().to_bitmap();
  ASSERT_FALSE(box.empty());
  EXPECT_EQ(box.pixel(box.width() / 2, 4), platform::clBlue);
  EXPECT_EQ(box.argb(1, 1) >> 24, 0u);
  Png(*f, "user_form_picture_en");
  f->Language(T_Language::ARABIC);
  Png(*f, "user_form_picture_ar");
  f->Language(T_Language::LATIN);
  platform::simulate_key(*f, vk::f(2));
  ASSERT_TRUE(Last_Shown_Has("saved")) << (shown.empty() ? "" : shown.back());
  EXPECT_TRUE(f->Picture().empty());
  const auto stored_kind = [this] {
    return Cell("S_DICT_IMAGE_TBL", "COMP_ID;DICT_ID;DICT_VAL;COUNTER", "IMAGE_TYPE", comp_ + ";S_USER;CLERK6;0001");
  };
  EXPECT_EQ(stored_kind(), "PNG");

  // Loaded again it shows; another picture (a JPEG whatever its name) replaces it; removed, it is gone.
  Type(*f, "USER_ID", "CLERK6");
  EXPECT_EQ(f->Picture(), png);
  choose(jpeg_file);
  EXPECT_EQ(f->Picture(), jpeg);
  ASSERT_EQ(f->Save_User_Click(), 0);
  EXPECT_EQ(stored_kind(), "JPG");
  Type(*f, "USER_ID", "CLERK6");
  EXPECT_EQ(f->Picture(), jpeg);
  // A save that leaves the picture alone keeps it.
  ASSERT_EQ(f->Save_User_Click(), 0);
  EXPECT_EQ(stored_kind(), "JPG");
  Type(*f, "USER_ID", "CLERK6");
  platform::simulate_click(*f->Button("Del_Picture_Btn"));
  EXPECT_TRUE(f->Picture().empty());
  ASSERT_EQ(f->Save_User_Click(), 0);
  EXPECT_EQ(stored_kind(), "");
  Type(*f, "USER_ID", "CLERK6");
  EXPECT_TRUE(f->Picture().empty());
  // Bytes that are no picture are refused by the service too, before anything is written.
  T_User_Edit edit;
  ASSERT_EQ(Load_User_Edit(session_id(), "CLERK6", "GL", edit), 0);
  edit.picture.assign(text.begin(), text.end());
  edit.picture_changed = true;
  edit.lname = "Changed";
  EXPECT_EQ(Save_User(session_id(), edit), NOT_A_USER_PICTURE);
  EXPECT_EQ(Cell("S_USER_TBL", "OBJ_TYPE;USER_ID", "LNAME", "U;CLERK6"), "Clerk six");
  choose(png_file);
  ASSERT_EQ(f->Save_User_Click(), 0);
  Type(*f, "USER_ID", "CLERK6");
  ASSERT_EQ(f->Delete_User_Click(), 0);
  EXPECT_EQ(stored_kind(), "");

  // Pictures kept as files: the file of the images folder, named by company, dictionary and user.
  o_main_sys_params& params = get_session_params(session_id());
  const T_Logic as_files = params.Images_to_Files();
  const std::string images = params.Images_Path();
  params.Images_to_Files(LOGIC_TRUE);
  params.Images_Path(folder + "/IMAGES/");
  Type(*f, "USER_ID", "CLERK7");
  Type(*f, "LNAME", "Clerk seven");
  Type(*f, "PASSWORD", "Abcdefg-12");
  Type(*f, "VALID_PASSWORD", "Abcdefg-12");
  choose(jpeg_file);
  ASSERT_EQ(f->Save_User_Click(), 0);
  const std::string file = folder + "/IMAGES/S_USER/IMG_" + comp_ + "_S_USER_CLERK7_0001.JPG";
  EXPECT_TRUE(fs::exists(file)) << file;
  Type(*f, "USER_ID", "CLERK7");
  EXPECT_EQ(f->Picture(), jpeg);
  ASSERT_EQ(f->Delete_User_Click(), 0);
  EXPECT_FALSE(fs::exists(file));
  params.Images_to_Files(as_files);
  params.Images_Path(images);
}

INSTANTIATE_TEST_SUITE_P(Engines, User_Form_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
