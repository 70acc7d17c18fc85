// Parameter rows of another user (the user configuration's mail and WhatsApp settings among them) are
// written for an administrator only: a normal user who logged in writes his own and is refused
// another's, however the call reaches the service.

#include <unistd.h>

#include "../dictionary/services_fixture.h"
#include "admin/form_params.h"
#include "database/records.h"
#include "dictionary/admin_rights.h"
#include "dictionary/login.h"
#include "dictionary/users.h"
#include "params_form.h"
#include "platform/ui/application.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

// Holds two accounts, the administrator 001 and the normal user NORA, each with a GL security
// record, so a test can switch the one session between them and read the stored server name back.
class Form_Params_Rights_Test : public test_services::Login_Db_Test {
 protected:
  void SetUp() override {
    Login_Db_Test::SetUp();
    if (IsSkipped()) return;
    // The process id in the folder name keeps test processes that run at the same time out of each
    // other's configuration.
    setenv("XDG_CONFIG_HOME", (std::filesystem::temp_directory_path() / ("zyl_form_params_rights_" + std::to_string(::getpid()))).c_str(), 1);
    for (auto [id, type, password] : {std::tuple{"001", T_User_Type::utADMIN_USER, "Adm-pass1"},
                                      {"NORA", T_User_Type::utNORMAL_USER, "Nora-pass1"}}) {
      O_User user;
      user.session_id = session_id();
      user.Comp_Id = comp_;
      user.SetId(id);
      user.Local_User_Type = type;
      user.Set_Password(password);
      ASSERT_EQ(save_security_object(user), 0) << id;
      // A record of the ledger, which the log-in opens.
      auto* gl = new O_Module_Security_Class(&user, "GL");
      gl->User_Type = type;
      ASSERT_EQ(save_module_security(*gl), 0) << id;
    }
  }
  void TearDown() override {
    unsetenv("XDG_CONFIG_HOME");
    for (platform::Form* f : platform::Application::instance().forms()) delete f;
    Login_Db_Test::TearDown();
  }
  // The earlier authentication is dropped first, so the session's rights come from this log-in
  // alone. A failed ASSERT here leaves only this helper, and the calling test goes on.
  void Log_In(const std::string& id, const std::string& password) {
    forget_session_authentication(session_id());
    ASSERT_EQ(login_user(session_id(), "GL", id, password, comp_), 0) << id;
  }
  // The key values are joined in the order of the key fields: COMP_NO, USER_NO, PARAM_ID.
  std::string Stored(const std::string& user) {
    return Trim_Text(Get_Rec_Fld_Text(session_id(), "S_PARAM_TBL", "COMP_NO;USER_NO;PARAM_ID", "PARAM_VAL",
                                      comp_ + ";" + user + ";S_SMTP_SERVER_NAME"));
  }
};

// The form is built before anyone logs in and serves both users, so the answers follow whoever is
// logged in at the moment of saving. After the refusal the row of 001 must still be empty, which
// shows that the check comes before the write.
TEST_P(Form_Params_Rights_Test, OnlyAnAdministratorWritesAnotherUsersRows) {
  auto* f = new Params_Form(&platform::Application::instance(), session_id());
  f->Complete_Creation();
  Log_In("NORA", "Nora-pass1");
  f->Ctrl("S_SMTP_SERVER_NAME")->AsText("nora.example.test");
  EXPECT_EQ(Save_Form_Params("NORA", *f, LOGIC_TRUE), 0);
  EXPECT_EQ(Stored("NORA"), "nora.example.test");
  EXPECT_EQ(Save_Form_Params("001", *f, LOGIC_TRUE), ADMIN_ONLY);
  EXPECT_EQ(Stored("001"), "");

  Log_In("001", "Adm-pass1");
  f->Ctrl("S_SMTP_SERVER_NAME")->AsText("set.by.admin.test");
  EXPECT_EQ(Save_Form_Params("NORA", *f, LOGIC_TRUE), 0);
  EXPECT_EQ(Stored("NORA"), "set.by.admin.test");
}

INSTANTIATE_TEST_SUITE_P(Engines, Form_Params_Rights_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
