// The menu permission editor as the administrator uses it: he opens the editor for a normal user on
// the ledger's menu, picks the report branch in the tree, clicks Print, and saves. The branch item
// holds Print and Access, the items below it Print alone, and the branch's father gets Access when
// the list is collected; the user form then writes the list ("PA", "P", "A"). The check boxes follow
// the item's access type, and the editor opens for nobody but an administrator or a super user.

#include <gtest/gtest.h>

#include "admin/perm_editor.h"
#include "admin/permission_form.h"
#include "admin/security_admin.h"
#include "admin_fixture.h"
#include "menu_forms_fixture.h"
#include "database/records.h"
#include "controls/menu_tree.h"
#include "dictionary/admin_rights.h"
#include "ledger/gl_system.h"
#include "ledger/gl_tables.h"
#include "platform/ui/edits.h"
#include "platform/ui/lists.h"
#include "platform/ui/simulated_input.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

class Perm_Editor_Test : public test_admin::Admin_Db_Test {
 protected:
  static std::unique_ptr<O_main_Menu_Perm> Old_Rights() {
    auto list = std::make_unique<O_main_Menu_Perm>("GL");
    auto item = std::make_unique<O_Menu_Item_Perm>(T_Access_Type::READ_WRITE_ACCESS);
    item->menu_Id = "B_GL_AC";
    item->Perm->astext("IA");
    list->Add(std::move(item));
    return list;
  }
  TPermission_Form* Editor(O_main_Menu_Perm& perms, const std::string& user) {
    auto* form = New_Form<TPermission_Form>();
    form->f_obj_type = "U";
    form->f_user_id = user;
    form->f_user_aname = "م " + user;
    form->f_user_lname = "User " + user;
    form->f_module_id = "GL";
    form->f_main_menu_perm = &perms;
    return form;
  }
};

TEST_P(Perm_Editor_Test, PrintOnAReportBranchIsStoredAsPaOnTheBranchPBelowAndAAbove) {
  Add_Principal("CLERK", T_User_Type::utNORMAL_USER, "Clerk-pass1");
  O_main_Menu_Perm perms("GL");
  auto form = Editor(perms, "CLERK");
  ASSERT_EQ(form->Load_Tree(true), 0);
  form->show();
  ASSERT_TRUE(form->Select_Item("GL_REPORTS"));
  platform::CheckBox* print = form->Kind_Box(T_Perm_Type::ptPRN_PERM);
  // A report item offers Access, Print, Display and Customize; not Add, Modify, Delete.
  EXPECT_TRUE(print->enabled());
  EXPECT_FALSE(form->Kind_Box(T_Perm_Type::ptADD_PERM)->enabled());
  platform::simulate_click(*print, 8, 11);
  EXPECT_TRUE(print->checked());
  EXPECT_TRUE(form->Kind_Box(T_Perm_Type::ptACCESS_PERM)->checked());
  Png(*form, "permission_form_en");
  form->Language(T_Language::ARABIC);
  Png(*form, "permission_form_ar");
  form->Save_User_Perm();
  ASSERT_NE(perms.Get("GL_REPORTS"), nullptr);
  EXPECT_EQ(perms.Get("GL_REPORTS")->Perm->astext(), "PA");
  EXPECT_EQ(perms.Get("R_LEDGER")->Perm->astext(), "P");
  EXPECT_EQ(perms.Get("R_TRIAL")->Perm->astext(), "P");
  EXPECT_EQ(perms.Get("B_GL_AC")->Perm->astext(), "");

  // The user form writes the list with the user: one row per item that holds a kind.
  O_Main_Menu_Perm_list lists;
  auto owned = std::make_unique<O_main_Menu_Perm>("GL");
  owned->merge_perm_from(perms);
  lists.Add(std::move(owned));
  T_User_Edit edit;
  ASSERT_EQ(Load_User_Edit(session_id(), "CLERK", "GL", edit), 0);
  edit.perms = &lists;
  ASSERT_EQ(Save_User(session_id(), edit), 0);
  EXPECT_EQ(Permission("U", "CLERK", "GL_REPORTS"), "PA");
  EXPECT_EQ(Permission("U", "CLERK", "R_LEDGER"), "P");
  EXPECT_EQ(Permission("U", "CLERK", "B_GL_AC"), "");
}

TEST_P(Perm_Editor_Test, AFatherGetsAccessWhenAChildHoldsAKind) {
  o_main_menu menu;
  ASSERT_EQ(Load_Perm_Menu(session_id(), "GL", comp_, "U", "NOBODY", true, menu, nullptr), 0);
  // The System Tools branch is there when asked for.
  EXPECT_NE(menu.Get_Menu_Item("_TOOLS_DEF"), nullptr);
  Apply_Kind(*menu.Get_Menu_Item("R_LEDGER"), T_Perm_Type::ptDISP_PERM, LOGIC_TRUE);
  O_main_Menu_Perm perms("GL");
  Collect_Menu_Perms(menu, perms);
  EXPECT_EQ(perms.Get("R_LEDGER")->Perm->astext(), "VA");
  EXPECT_EQ(perms.Get("GL_REPORTS")->Perm->astext(), "A");
  EXPECT_EQ(perms.Get("GL_BASICS")->Perm->astext(), "");
  // Withdrawing on the branch withdraws below it too.
  Apply_Kind(*menu.Get_Menu_Item("GL_REPORTS"), T_Perm_Type::ptDISP_PERM, LOGIC_FALSE);
  EXPECT_EQ(menu.Get_Menu_Item("R_LEDGER")->Perm().astext(), "A");
}

TEST_P(Perm_Editor_Test, TheBoxesFollowTheAccessType) {
  struct T_Case {
    T_Access_Type access;
    std::string enabled;  // letters of the kinds offered
    bool keep;
  };
  const T_Case cases[] = {{T_Access_Type::NO_ACCESS, "", false},
                          {T_Access_Type::READ_WRITE_ACCESS, "IUDPA", false},
                          {T_Access_Type::REPORT_ACCESS, "VPAC", false},
                          {T_Access_Type::PROCESS_ACCESS, "A", false},
                          {T_Access_Type::SECURITY_ACCESS, "", true},
                          {T_Access_Type::ALL_ACCESS, "IUDVPAC", false}};
  for (const T_Case& c : cases) {
    bool keep = false;
    EXPECT_EQ(Perm_Set2Text(Editable_Kinds(c.access, keep)), c.enabled) << Access_Type2Text(c.access);
    EXPECT_EQ(keep, c.keep) << Access_Type2Text(c.access);
  }
}

TEST_P(Perm_Editor_Test, OnlyAnAdministratorOrSuperUserOpensTheEditor) {
  Add_Principal("CLERK", T_User_Type::utNORMAL_USER, "Clerk-pass1");
  Log_In("CLERK", "Clerk-pass1");
  O_main_Menu_Perm perms("GL");
  auto form = Editor(perms, "CLERK");
  EXPECT_EQ(form->Load_Tree(true), ADMIN_ONLY);
  EXPECT_EQ(form->Menu_Tree()->ItemCount(), 0);
}

// The menu's permission form for users: the administrator types the user, loads, grants and saves;
// the rows are written at once. A super user's rights come from his type: loading him is refused.
TEST_P(Perm_Editor_Test, TheModulePermissionFormWritesTheRowsOfTheUserTyped) {
  Add_Principal("CLERK", T_User_Type::utNORMAL_USER, "Clerk-pass1");
  Add_Principal("MSUP", T_User_Type::utNORMAL_USER, "Msup-pass1", T_User_Type::utMODULE_SUPER_USER);
  ASSERT_EQ(save_menu_perms(session_id(), *Old_Rights(), comp_, "CLERK", "U"), 0);
  auto* form = New_Form<TUser_Modules_Perm>();
  form->show();
  // Saving before anything was loaded writes nothing and deletes nothing.
  form->Save_User_Perm();
  EXPECT_EQ(Permission("U", "CLERK", "B_GL_AC"), "IA");
  const auto load = [&](const std::string& id) {
    form->Id_Box()->set_focus();
    form->Id_Box()->select_all();
    platform::simulate_typing(*form, id);
    platform::simulate_click(*dynamic_cast<platform::Control*>(form->find_component("load_perm_Btn")));
  };
  shown.clear();
  load("MSUP");
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.back().find("User Security is High"), std::string::npos) << shown.back();
  EXPECT_EQ(form->Menu_Tree()->ItemCount(), 0);
  load("CLERK");
  ASSERT_TRUE(form->Select_Item("R_TRIAL"));
  platform::simulate_click(*form->Kind_Box(T_Perm_Type::ptPRN_PERM), 8, 11);
  Png(*form, "user_modules_perm_en");
  platform::simulate_click(*dynamic_cast<platform::Control*>(form->find_component("Save_Btn")));
  EXPECT_EQ(Permission("U", "CLERK", "R_TRIAL"), "PA");
  EXPECT_EQ(Permission("U", "CLERK", "GL_REPORTS"), "A");
  // The stored rights were loaded with the tree and written again.
  EXPECT_EQ(Permission("U", "CLERK", "B_GL_AC"), "IA");
  EXPECT_EQ(Permission("G", "CLERK", "R_TRIAL"), "");
}

// "Full Permission" and "No Permission" store what the form shows ticked: the selected branch alone.
// After Save the form keeps the user it
// edited, showing what is now stored, with the node still selected.
TEST_P(Perm_Editor_Test, FullAndNoPermissionActOnTheSelectedBranchAndSaveKeepsTheUser) {
  Add_Principal("CLERK", T_User_Type::utNORMAL_USER, "Clerk-pass1");
  ASSERT_EQ(save_menu_perms(session_id(), *Old_Rights(), comp_, "CLERK", "U"), 0);
  auto* form = New_Form<TUser_Modules_Perm>();
  form->show();
  form->Id_Box()->set_focus();
  form->Id_Box()->select_all();
  platform::simulate_typing(*form, "CLERK");
  const auto click = [&](const char* id) {
    platform::simulate_click(*dynamic_cast<platform::Control*>(form->find_component(id)));
  };
  click("load_perm_Btn");
  ASSERT_TRUE(form->Select_Item("GL_REPORTS"));
  click("All_Perm");
  EXPECT_TRUE(form->Kind_Box(T_Perm_Type::ptPRN_PERM)->checked());
  click("Save_Btn");
  EXPECT_NE(Permission("U", "CLERK", "R_LEDGER").find('P'), std::string::npos) << Permission("U", "CLERK", "R_LEDGER");
  EXPECT_NE(Permission("U", "CLERK", "R_TRIAL").find('A'), std::string::npos) << Permission("U", "CLERK", "R_TRIAL");
  // Nothing outside the branch changed.
  EXPECT_EQ(Permission("U", "CLERK", "B_GL_AC"), "IA");
  EXPECT_EQ(Permission("U", "CLERK", "P_GL_PARAM"), "");
  // The form still holds the user, his stored rights and the branch selected.
  EXPECT_EQ(form->Id_Box()->text(), "CLERK");
  EXPECT_GT(form->Menu_Tree()->ItemCount(), 0);
  ASSERT_NE(form->Current_Item(), nullptr);
  EXPECT_EQ(form->Current_Item()->Id(), "GL_REPORTS");
  EXPECT_TRUE(form->Kind_Box(T_Perm_Type::ptPRN_PERM)->checked());

  // No Permission on one report item: that item alone loses its rights.
  ASSERT_TRUE(form->Select_Item("R_LEDGER"));
  click("No_Perm_btn");
  click("Save_Btn");
  EXPECT_EQ(Permission("U", "CLERK", "R_LEDGER"), "");
  EXPECT_NE(Permission("U", "CLERK", "R_TRIAL"), "");
  EXPECT_EQ(Permission("U", "CLERK", "B_GL_AC"), "IA");
}

// The chosen company decides which of the principal's module records gives his type: a clerk who is
// a super user in another company is refused there and edited in his own.
TEST_P(Perm_Editor_Test, TheChosenCompanyDecidesThePrincipalsType) {
  Add_Principal("CLERK", T_User_Type::utNORMAL_USER, "Clerk-pass1");
  O_User other;
  other.session_id = session_id();
  other.Comp_Id = "02";
  other.SetId("CLERK");
  auto* gl = new O_Module_Security_Class(&other, "GL");
  gl->User_Type = T_User_Type::utMODULE_COMPANY_SUPER_USER;  // the ledger's super user in company 02 only
  ASSERT_EQ(save_module_security(*gl), 0);
  for (const std::string& id : {comp_, std::string("02")}) {
    O_Flds row;
    row.Add_Text_Fld("COMP_ID", id);
    row.Add_Text_Fld("LNAME", "Company " + id);
    ASSERT_EQ(Add_Rec(session_id(), "00", "S_MASTER_COMP_TBL", row), 0);
  }
  auto* form = New_Form<TUser_Modules_Perm>();
  form->Start_Form(form);
  form->show();
  ASSERT_EQ(form->Comp_List()->items().size(), 2u);
  EXPECT_TRUE(form->Comp_List()->enabled());
  EXPECT_EQ(form->Comp_List()->items()[static_cast<std::size_t>(form->Comp_List()->item_index())],
            comp_ + " - Company " + comp_);
  form->Id_Box()->set_text("CLERK");
  const std::size_t other_index = form->Comp_List()->items()[0].rfind("02", 0) == 0 ? 0 : 1;
  form->Comp_List()->set_item_index(static_cast<int>(other_index));
  form->Comp_List()->on_change(*form->Comp_List());
  EXPECT_EQ(form->Load_Perm_Click(), USER_SECURITY_HIGH);
  form->Comp_List()->set_item_index(static_cast<int>(1 - other_index));
  form->Comp_List()->on_change(*form->Comp_List());
  EXPECT_EQ(form->Load_Perm_Click(), 0);
  EXPECT_TRUE(form->Select_Item("R_LEDGER"));
  Png(*form, "user_modules_perm_companies_en");
}

INSTANTIATE_TEST_SUITE_P(Engines, Perm_Editor_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

// With the program's own ledger menu: the administrator has the user's rights loaded, makes a JV type
// on its form, loads the rights again and finds the type's item under Journal Vouchers, grants on it
// and saves. The tree comes from the menu as it stands when it loads, not from the copy the program
// kept from its start.
class Perm_Editor_Menu_Test : public test_admin::Menu_Forms_Test {};

TEST_P(Perm_Editor_Menu_Test, AJvTypeMadeWhileTheProgramRunsIsInTheTree) {
  // The ledger's tables, as the ledger's set-up makes them.
  create_gl_tables();
  test_db::Forget_Table_Answers();
  ASSERT_EQ(Prepare_Data_Location(session_id()), 0);
  ASSERT_EQ(Start_GL_Module(), 0);
  struct Stopped {
    ~Stopped() { Stop_GL_Module(); }
  } stopped;
  Add_Principal("CLERK", T_User_Type::utNORMAL_USER, "Clerk-pass1");
  // The program's start builds its running menu, and keeps the module's menu with it.
  ASSERT_EQ(Build_Active_Main_Menu(session_id(), ""), 0);
  auto* rights = New_Form<TUser_Modules_Perm>();
  rights->show();
  const auto click = [&](const char* id) {
    platform::simulate_click(*dynamic_cast<platform::Control*>(rights->find_component(id)));
  };
  rights->Id_Box()->set_focus();
  rights->Id_Box()->select_all();
  platform::simulate_typing(*rights, "CLERK");
  click("load_perm_Btn");
  ASSERT_TRUE(rights->Select_Item("JVR"));
  EXPECT_FALSE(rights->Select_Item("JVR_03"));

  // The JV type, made on its form opened from the running menu (the menu read again without
  // emptying the kept copies, as in the running program).
  o_preForm* types = Click_Menu_Item<o_preForm>("B_GL_JVR_TYPE", false);
  ASSERT_NE(types, nullptr);
  const auto type_in = [&](const char* id, const std::string& text) {
    O_Control* box = Ctrl(*types, id);
    ASSERT_NE(box, nullptr) << id;
    box->Edit_Ctrl()->set_focus();
    if (auto* edit = dynamic_cast<platform::Edit*>(box->Edit_Ctrl())) edit->select_all();
    platform::simulate_typing(*types, text);
    platform::simulate_key(*types, platform::vk::kTab);
  };
  type_in("JVR_TYPE", "03");
  type_in("LNAME", "General Journal");
  type_in("LSHORT", "General");
  platform::simulate_key(*types, platform::vk::f(2));
  ASSERT_EQ(Trim_Text(Cell("S_MENU_TBL", "COMP_ID;MENU_ID", "FATHER_ID", comp_ + ";JVR_03")), "JVR")
      << [&] { std::string all; for (auto& m : shown) all += m + " | "; return all; }()
      << (host.unexpected.empty() ? std::string() : " / " + host.unexpected.back());
  types->close();
  platform::Application::instance().process_messages();

  click("load_perm_Btn");
  ASSERT_TRUE(rights->Select_Item("JVR_03"));
  ASSERT_NE(rights->Current_Item(), nullptr);
  EXPECT_EQ(rights->Current_Item()->Father_Menu()->Id(), "JVR");
  platform::CheckBox* modify = rights->Kind_Box(T_Perm_Type::ptUPD_PERM);
  ASSERT_TRUE(modify->enabled());
  platform::simulate_click(*modify, 8, 11);
  Png(*rights, "user_modules_perm_new_jv_type_en");
  click("Save_Btn");
  EXPECT_EQ(Permission("U", "CLERK", "JVR_03"), "UA");
  EXPECT_EQ(Permission("U", "CLERK", "JVR"), "A");
  rights->close();
  platform::Application::instance().process_messages();
}

INSTANTIATE_TEST_SUITE_P(Engines, Perm_Editor_Menu_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
