// A parameter form keeps its stored controls as parameter rows: saved for all users or for one user,
// loaded back into a new form. A memo's text goes to the long column, a two-language text into two
// rows, a secret (the mail password) is stored sealed.

#include <sys/stat.h>

#include <cstdlib>

#include "../controls/test_output.h"
#include "../forms/data_form_fixture.h"
#include "admin/form_params.h"
#include "foundation/secret_store.h"
#include "params_form.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

class Form_Params_Test : public Data_Form_Test {
 protected:
  void SetUp() override {
    Data_Form_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    config = zyl::testing::Process_Output_Folder("form_params_config");
    std::filesystem::remove_all(config);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    Add_User("SAM", "A");
  }
  void TearDown() override {
    unsetenv("XDG_CONFIG_HOME");
    Data_Form_Test::TearDown();
  }
  Params_Form* New_Form() { return Open_Form(new Params_Form(&platform::Application::instance(), session_id())); }
  // The stored row's PARAM_VAL and S_PARAM, "" when there is none.
  std::pair<std::string, std::string> Row(const std::string& user, const std::string& id) {
    O_Query q;
    const std::string cond = "A.USER_NO = \"" + user + "\" And A.PARAM_ID = \"" + id + "\"";
    if (Select_Rows(session_id(), "S_PARAM_TBL", cond, q, false, false, "", "A.*", {}) != 0 || !q.not_eof()) return {};
    return {q.AsText("PARAM_VAL"), q.AsText("S_PARAM")};
  }
  std::filesystem::path config;
};

TEST_P(Form_Params_Test, StoredControlsAreSavedAndLoadedBack) {
  Params_Form* f = New_Form();
  f->Ctrl("S_SMTP_SERVER_NAME")->AsText("smtp.example.test");
  f->Ctrl("S_SMTP_USER_PASSWORD")->AsText("p@ss word");
  f->Ctrl("COMP_TITLE")->AText("شركة");
  f->Ctrl("COMP_TITLE")->LText("Company");
  f->notes->AsText("line one\nline two");
  f->Ctrl("SHOWN_ONLY")->AsText("not stored");
  ASSERT_EQ(Save_Form_Sys_Params(*f), 0);

  EXPECT_EQ(Row("NO", "S_SMTP_SERVER_NAME").first, "smtp.example.test");
  EXPECT_EQ(Row("NO", "COMP_ATITLE").first, "شركة");
  EXPECT_EQ(Row("NO", "COMP_LTITLE").first, "Company");
  EXPECT_EQ(Row("NO", "S_NOTES_TEXT").first, "S_PARAM");
  EXPECT_NE(Row("NO", "S_NOTES_TEXT").second.find("line two"), std::string::npos);
  EXPECT_EQ(Row("NO", "SHOWN_ONLY").first, "");
  // The password is not in the table in any readable form.
  const std::string stored = Row("NO", "S_SMTP_USER_PASSWORD").first;
  EXPECT_TRUE(Is_Sealed(stored)) << stored;
  EXPECT_EQ(stored.find("p@ss"), std::string::npos);
  // Its key is the data location's, readable by the location's owner alone.
  struct stat st {};
  ASSERT_EQ(::stat(Location_Key_File(session_id()).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  Params_Form* g = New_Form();
  g->Ctrl("S_SMTP_SERVER_NAME")->AsText("smtp.example.test");
  ASSERT_EQ(Load_Form_Sys_Params(*g), LOGIC_TRUE);
  // A value that equals the stored one is neither set nor validated again.
  EXPECT_EQ(g->server_validated, 0);
  EXPECT_EQ(g->Ctrl("S_SMTP_USER_PASSWORD")->AsText(), "p@ss word");
  EXPECT_EQ(g->Ctrl("COMP_TITLE")->AText(), "شركة");
  EXPECT_EQ(g->Ctrl("COMP_TITLE")->LText(), "Company");
  EXPECT_NE(g->notes->AsText().find("line two"), std::string::npos);
  EXPECT_EQ(g->Ctrl("SHOWN_ONLY")->AsText(), "");

  // Saved without its empty controls, the rows of those keep their values.
  g->Ctrl("S_SMTP_SERVER_NAME")->AsText("");
  g->Ctrl("COMP_TITLE")->LText("Company Ltd");
  ASSERT_EQ(Save_Form_Params("NO", *g, LOGIC_FALSE), 0);
  EXPECT_EQ(Row("NO", "S_SMTP_SERVER_NAME").first, "smtp.example.test");
  EXPECT_EQ(Row("NO", "COMP_LTITLE").first, "Company Ltd");
  // With empty ones the row is emptied.
  ASSERT_EQ(Save_Form_Sys_Params(*g), 0);
  EXPECT_EQ(Trim_Text(Row("NO", "S_SMTP_SERVER_NAME").first), "");
}

INSTANTIATE_TEST_SUITE_P(Engines, Form_Params_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
