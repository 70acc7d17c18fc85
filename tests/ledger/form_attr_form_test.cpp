// The form attributes form ("Property" of a form's context menu): the administrator opens the accounts
// form and asks for its properties; he ticks printing after an add, chooses to pick the printer at
// printing and has the changes logged, with the user box empty, and saves. The row is stored for every
// user ("NO") with the logging switch in S_PARAM, and shows again when the form is opened anew;
// cleared, the switch is stored "0". Ticked "By Machine Name", the row goes under this computer's
// name with REC_OWNER "1". A form that is not a data-entry form offers only the printer and stores no
// S_PARAM. A clerk is refused the form and the save.

#include "database/sessions.h"
#include "dictionary/admin_rights.h"
#include "dictionary/dict_lists.h"
#include "dictionary/form_attr_def.h"
#include "dictionary/login.h"
#include "dictionary/users.h"
#include "forms/code_format_form.h"
#include "forms/form_attr_form.h"
#include "forms/voucher_number_form.h"
#include "forms/med_form.h"
#include "forms/popup_menu.h"
#include "foundation/globals.h"
#include "foundation/machine.h"
#include "gl_form_fixture.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

class Form_Attr_Form_Test : public GL_Form_Test {
 protected:
  void SetUp() override {
    GL_Form_Test::SetUp();
    if (IsSkipped()) return;
    Register_Form_Attributes_Form();
    Register_Code_Format_Form();
  }
  void TearDown() override {
    Set_Form_Admin_Entry_Opener("PROPERTY", nullptr);
    Set_Form_Admin_Entry_Opener("DICT_ID_FORMAT", nullptr);
    Unregister_Form_Class(TForm_Attrubutes::Form_Id);
    Unregister_Form_Class(TAbs_ID_DEF_FORM::Form_Id);
    Unregister_Form_Class(TAbs_ID_Vouchers::Form_Id);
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
  // The target's "Property" entry clicked; the script runs on the attributes form while it is shown.
  std::function<void(TForm_Attrubutes&)> f_script;
  bool f_ran = false, f_hosted = false;
  void Properties_Of(O_MedForm* target, std::function<void(TForm_Attrubutes&)> script) {
    // The host keeps the first script of a name: one script, running the one given now.
    f_script = std::move(script);
    f_ran = false;
    if (!f_hosted) {
      host.on_form(TForm_Attrubutes::Form_Id, [this](platform::Form& form) {
        auto* f = dynamic_cast<TForm_Attrubutes*>(&form);
        EXPECT_NE(f, nullptr);
        if (f != nullptr && f_script) f_script(*f);
        f_ran = true;
        return platform::mrOk;
      });
      f_hosted = true;
    }
    O_Form_PopupMenu* menu = target->APopupMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->Get_Menu_By_Name("PROPERTY"), nullptr);
    menu->Get_Menu_By_Name("PROPERTY")->click();
    EXPECT_TRUE(f_ran);
  }
  static void Save(TForm_Attrubutes& f) { f.Panel()->Button("SYS_BTN_PROCESS")->click(); }
  std::string Stored(const std::string& form, const std::string& user, const char* column) {
    auto rows = Rows({"Select A." + std::string(column) + " As V From &S_FORM_ATTR_TBL A",
                      "Where A.FORM_NAME = \"" + form + "\" And A.USER_ID = \"" + user + "\" And A.COMP_ID = \"001\""});
    return rows->Rows_Count() > 0 ? Trim_Text(rows->Get_Cell_AsText("V", 0)) : std::string("<none>");
  }
  static void Choose_Printer(TForm_Attrubutes& f, const std::string& value) {
    ASSERT_TRUE(Choose_Combo_Value(f.Combo("DEFAULT_PRINTER"), value)) << value;
  }
};

TEST_P(Form_Attr_Form_Test, SettingsForEveryUserAndForThisComputerAreStoredAndShownAgain) {
  Log_In_As("ADM", T_User_Type::utADMIN_USER);
  auto* accounts = Open<O_MedForm>("GL_AC_FORM");
  ASSERT_NE(accounts, nullptr);
  Properties_Of(accounts, [&](TForm_Attrubutes& f) {
    EXPECT_EQ(f.Frm_Name, "GL_AC_FORM");
    EXPECT_EQ(Value(&f, "MACHINE_NAME"), Get_Computer_Name());
    EXPECT_TRUE(f.Ctrl("PRN_ADD")->visible());
    // The two fixed printer choices come first.
    ASSERT_GE(f.Combo("DEFAULT_PRINTER")->Items_Count(), 2);
    EXPECT_EQ(f.Combo("DEFAULT_PRINTER")->get_buffer_ltext(1), "NO");
    Tick(&f, "PRN_ADD");
    Tick(&f, "S_SAVE_TRANS_LOG");
    Choose_Printer(f, "NO");
    Png(f, "form_attr_" + std::string(maria() ? "maria" : "sqlite"));
    f.Language(T_Language::ARABIC);
    Png(f, "form_attr_arabic_" + std::string(maria() ? "maria" : "sqlite"));
    f.Language(T_Language::LATIN);
    shown.clear();
    Save(f);
    EXPECT_TRUE(shown.empty()) << shown.back();
  });
  EXPECT_EQ(Stored("GL_AC_FORM", "NO", "PRN_ADD"), "1");
  EXPECT_EQ(Stored("GL_AC_FORM", "NO", "PRN_MOD"), "0");
  EXPECT_EQ(Stored("GL_AC_FORM", "NO", "DEFAULT_PRINTER"), "NO");
  EXPECT_NE(Stored("GL_AC_FORM", "NO", "S_PARAM").find("S_SAVE_TRANS_LOG=1"), std::string::npos);
  EXPECT_EQ(form_has_form_attr("GL_AC_FORM"), LOGIC_TRUE);

  // Shown again; the logging cleared is stored "0". Then the row of this computer.
  Properties_Of(accounts, [&](TForm_Attrubutes& f) {
    EXPECT_EQ(Value(&f, "PRN_ADD"), "1");
    EXPECT_EQ(Value(&f, "S_SAVE_TRANS_LOG"), "1");
    EXPECT_EQ(Combo_Value(f.Combo("DEFAULT_PRINTER")), "NO");
    Tick(&f, "S_SAVE_TRANS_LOG");
    Save(f);
  });
  EXPECT_NE(Stored("GL_AC_FORM", "NO", "S_PARAM").find("S_SAVE_TRANS_LOG=0"), std::string::npos);
  Properties_Of(accounts, [&](TForm_Attrubutes& f) {
    EXPECT_EQ(Value(&f, "S_SAVE_TRANS_LOG"), "0");
    Tick(&f, "By_Machine_Name");
    EXPECT_EQ(Value(&f, "USER_ID"), Get_Computer_Name());
    EXPECT_EQ(Value(&f, "PRN_ADD"), "0");  // nothing stored for the computer yet
    Tick(&f, "PRN_MOD");
    Save(f);
  });
  EXPECT_EQ(Stored("GL_AC_FORM", Get_Computer_Name(), "PRN_MOD"), "1");
  EXPECT_EQ(Stored("GL_AC_FORM", Get_Computer_Name(), "REC_OWNER"), "1");
  EXPECT_EQ(Stored("GL_AC_FORM", "NO", "PRN_MOD"), "0");
}

TEST_P(Form_Attr_Form_Test, AFormThatIsNoDataEntryFormOffersOnlyThePrinter) {
  Log_In_As("ADM", T_User_Type::utADMIN_USER);
  Add_Linked_Module("GL");
  auto* codes = Open<O_MedForm>("Abs_ID_DEF_FORM");
  ASSERT_NE(codes, nullptr);
  Properties_Of(codes, [&](TForm_Attrubutes& f) {
    for (const char* id : {"PRN_ADD", "PRN_MOD", "CONFIRM_PRINT", "S_SAVE_TRANS_LOG"})
      EXPECT_FALSE(f.Ctrl(id)->visible()) << id;
    Choose_Printer(f, "NO");
    Save(f);
  });
  std::erase(Linked_Modules(), std::string("GL"));
  EXPECT_EQ(Stored("ABS_ID_DEF_FORM", "NO", "DEFAULT_PRINTER"), "NO");
  EXPECT_EQ(Stored("ABS_ID_DEF_FORM", "NO", "S_PARAM"), "");
}

TEST_P(Form_Attr_Form_Test, AClerkIsRefusedTheFormAndTheSave) {
  Log_In_As("CLERK", T_User_Type::utNORMAL_USER);
  auto* accounts = Open<O_MedForm>("GL_AC_FORM");
  ASSERT_NE(accounts, nullptr);
  EXPECT_NE(Open_Form_Admin_Entry(*accounts, "PROPERTY"), 0);
  T_Form_Attr_Def def;
  def.Prn_Add = LOGIC_TRUE;
  EXPECT_EQ(Save_Form_Attr(session_id(), "GL_AC_FORM", "", false, true, def), ADMIN_ONLY);
  EXPECT_EQ(Stored("GL_AC_FORM", "NO", "PRN_ADD"), "<none>");
}

INSTANTIATE_TEST_SUITE_P(Engines, Form_Attr_Form_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
