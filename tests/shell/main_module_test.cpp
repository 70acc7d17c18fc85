// The module object's menu rules: protected system forms for administrators and module super-users,
// the GL parameters for administrators alone, the periods item's fixed form.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dictionary/menus.h"
#include "dictionary/users.h"
#include "foundation/message_box.h"
#include "shell/main_module.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

class MainModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Set_Message_Dialog([this](T_Language, const std::string& text, const std::string&, T_Msg_Dlg_Kind) {
      shown.push_back(text);
      return LOGIC_TRUE;
    });
    saved_type_ = Current_User().Local_User_Type;
  }
  void TearDown() override {
    Set_Message_Dialog(nullptr);
    Current_User().Local_User_Type = saved_type_;
  }
  T_Logic Ask(O_Main& module, std::string_view id, std::string_view form_id) {
    item.Id(id);
    item.Form_id = std::string(form_id);
    return module.ProcessMenu(item);
  }
  O_Menu_Item item;
  std::vector<std::string> shown;
  T_User_Type saved_type_{};
};

TEST_F(MainModuleTest, ProtectedSystemFormsNeedAnAdministrator) {
  C_GL gl;
  EXPECT_EQ(Main_Module(), &gl);
  Current_User().Local_User_Type = T_User_Type::utDATA_ENTRY_USER;
  EXPECT_EQ(Ask(gl, "SEC", "security_form"), LOGIC_FALSE);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("1101"), std::string::npos) << shown[0];
  EXPECT_EQ(Ask(gl, "JV", "JVR_FORM"), LOGIC_TRUE);  // any other form
  Current_User().Local_User_Type = T_User_Type::utADMIN_USER;
  EXPECT_EQ(Ask(gl, "SEC", "SECURITY_FORM"), LOGIC_TRUE);
  EXPECT_EQ(shown.size(), 1u);
}

TEST_F(MainModuleTest, TheLedgerParametersAreTheAdministratorsAlone) {
  C_GL gl;
  Current_User().Local_User_Type = T_User_Type::utMODULE_SUPER_USER;
  EXPECT_EQ(Ask(gl, "P_GL_PARAM", "P_GL_PARAM"), LOGIC_FALSE);
  EXPECT_EQ(shown.size(), 1u);
  Current_User().Local_User_Type = T_User_Type::utADMIN_USER;
  EXPECT_EQ(Ask(gl, "P_GL_PARAM", "P_GL_PARAM"), LOGIC_TRUE);
  // The periods item opens the ledger's periods form whatever form id it was given.
  EXPECT_EQ(Ask(gl, "_periods_gl", "SOMETHING_ELSE"), LOGIC_TRUE);
  EXPECT_EQ(item.Form_id, "GL_PeriodS");
  // So does the bare periods item left without a form when the ledger is the only module.
  EXPECT_EQ(Ask(gl, "_PERIODS", ""), LOGIC_TRUE);
  EXPECT_EQ(item.Form_id, "GL_PeriodS");
}

TEST_F(MainModuleTest, TheLedgersStartRunsFromItsModuleObjectAndCanStopIt) {
  C_GL gl;
  int started = 0;
  T_Logic answer = LOGIC_TRUE;
  Set_Module_Start("GL", [&](O_Main& module) {
    EXPECT_EQ(&module, &gl);
    ++started;
    return answer;
  });
  Set_Module_Start("AR", [&](O_Main&) {
    ADD_FAILURE() << "another module's start ran";
    return LOGIC_TRUE;
  });
  EXPECT_EQ(gl.On_Start(), LOGIC_TRUE);
  EXPECT_EQ(started, 1);
  answer = LOGIC_FALSE;
  EXPECT_EQ(gl.On_Start(), LOGIC_FALSE);
  Clear_Module_Starts();
  EXPECT_EQ(gl.On_Start(), LOGIC_TRUE);  // nothing installed: the shell's own start alone
  EXPECT_EQ(started, 2);
}

}  // namespace
}  // namespace zyl
