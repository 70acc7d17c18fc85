// Approval levels as the administrator keeps them: the users' levels of a voucher dictionary (a new
// user at level 1 by level), one user's levels over the module's dictionaries (a dictionary twice is
// refused), and an approval group's level over an object group. Each list replaces the stored one;
// a normal user may change none of them.

#include <gtest/gtest.h>

#include <functional>

#include "admin/approval_level_forms.h"
#include "admin/approval_levels.h"
#include "admin/dict_choice.h"
#include "admin/obj_group_forms.h"
#include "admin/permission_form.h"
#include "forms/form_registry.h"
#include "dictionary/basic_class.h"
#include "grids/custom_grid.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edits.h"
#include "platform/ui/keys.h"
#include "platform/ui/lists.h"
#include "admin/security_admin.h"
#include "admin_fixture.h"
#include "search_listing.h"
#include "user_input.h"
#include "dictionary/admin_rights.h"
#include "dictionary/dict_lists.h"
#include "database/records.h"
#include "foundation/basic_session.h"
#include "foundation/messages.h"
#include "foundation/text.h"
#include "grids/column.h"
#include "grids/data_grid.h"
#include "ledger/gl_search_forms.h"
#include "grids/search_grid.h"
#include "forms/search_form.h"
#include "platform/ui/simulated_input.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// The administration module started as the program starts it: the group dictionaries are in place.
class Approval_Levels_Test : public test_admin::Admin_Module_Test {};

TEST_P(Approval_Levels_Test, UsersLevelsOfADictionaryReplaceTheStoredOnes) {
  Add_Principal("CLERK", T_User_Type::utNORMAL_USER, "Clerk-pass1");
  Add_Principal("BOSS2", T_User_Type::utNORMAL_USER, "Boss2-pass1");
  ASSERT_EQ(Save_Dict_User_Levels(session_id(), "GL", "JVR", {{"CLERK", "1", ""}, {"BOSS2", "3", "T"}},
                                   t_dict_approve_type::datTransOn),
            0);
  std::vector<T_User_Level> rows;
  ASSERT_EQ(Load_Dict_User_Levels(session_id(), "JVR", rows), 0);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].user_id, "BOSS2");
  EXPECT_EQ(rows[0].level, "3");
  EXPECT_EQ(rows[0].approve_type, "T");
  EXPECT_EQ(rows[1].level, "1");
  EXPECT_EQ(rows[1].approve_type, "L");
  EXPECT_EQ(Dict("JVR")->approve_type, t_dict_approve_type::datTransOn);
  // The next save replaces the list; "No Level" is stored as none.
  ASSERT_EQ(Save_Dict_User_Levels(session_id(), "GL", "JVR", {{"CLERK", "", "L"}}, t_dict_approve_type::datApprove), 0);
  ASSERT_EQ(Load_Dict_User_Levels(session_id(), "JVR", rows), 0);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].level, "");
  // Bad input writes nothing.
  EXPECT_EQ(Save_Dict_User_Levels(session_id(), "GL", "JVR", {{"CLERK", "1", "L"}, {"clerk", "2", "L"}},
                                  t_dict_approve_type::datApprove),
            DUPLICATED_DATA);
  EXPECT_EQ(Save_Dict_User_Levels(session_id(), "GL", "JVR", {{"CLERK", "10", "L"}}, t_dict_approve_type::datApprove),
            INVALID_APPROVAL_LEVEL);
  ASSERT_EQ(Load_Dict_User_Levels(session_id(), "JVR", rows), 0);
  EXPECT_EQ(rows.size(), 1u);
}

TEST_P(Approval_Levels_Test, OneUsersLevelsAndGroupLevels) {
  ASSERT_EQ(Save_User_Dict_Levels(session_id(), "GL", "CLERK", {{"JVR", "2"}}), 0);
  EXPECT_EQ(Save_User_Dict_Levels(session_id(), "GL", "CLERK", {{"JVR", "2"}, {"jvr", "3"}}), DUPLICATED_DATA);
  std::vector<T_Dict_Level> mine;
  ASSERT_EQ(Load_User_Dict_Levels(session_id(), "GL", "CLERK", mine), 0);
  ASSERT_EQ(mine.size(), 1u);
  EXPECT_EQ(mine[0].dict_id, "JVR");
  EXPECT_EQ(mine[0].level, "2");

  // Levels name groups the company has: an unknown one is refused.
  EXPECT_EQ(Save_Dict_Group_Levels(session_id(), "JVR", {{"APPR0001", "4", "OBJG0001"}}), CODE_NOT_EXIST);
  for (const auto& [kind, id] : {std::pair<const char*, const char*>{"S_APPROVE_GRP", "APPR0001"},
                                 {"S_APPROVE_GRP", "APPR0002"}, {"S_DICT_OBJ_GRP", "OBJG0001"}})
    ASSERT_EQ(Save_Obj_Group(session_id(), kind, {.id = id, .aname = "", .lname = id, .users = {}}), 0);
  ASSERT_EQ(Save_Dict_Group_Levels(session_id(), "JVR", {{"APPR0001", "4", "OBJG0001"}, {"APPR0002", "", "OBJG0001"}}),
            0);
  std::vector<T_Group_Level> groups;
  ASSERT_EQ(Load_Dict_Group_Levels(session_id(), "JVR", groups), 0);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].approve_group, "APPR0001");
  EXPECT_EQ(groups[0].level, "4");
  EXPECT_EQ(groups[0].object_group, "OBJG0001");
  EXPECT_EQ(groups[1].level, "");
}

TEST_P(Approval_Levels_Test, ANormalUserChangesNoLevel) {
  Add_Principal("CLERK", T_User_Type::utNORMAL_USER, "Clerk-pass1");
  Log_In("CLERK", "Clerk-pass1");
  EXPECT_EQ(Save_User_Dict_Levels(session_id(), "GL", "CLERK", {{"JVR", "9"}}), ADMIN_ONLY);
  EXPECT_EQ(Save_Dict_User_Levels(session_id(), "GL", "JVR", {{"CLERK", "9", "L"}}, t_dict_approve_type::datApprove),
            ADMIN_ONLY);
  EXPECT_EQ(Save_Dict_Group_Levels(session_id(), "JVR", {{"A", "9", "B"}}), ADMIN_ONLY);
}

// Neither the users' levels form nor the users' permission form has a close button, and a server
// without window frames gives no close box: Escape, typed in the box the user is in, closes them.
TEST_P(Approval_Levels_Test, EscapeClosesTheLevelsAndThePermissionForms) {
  // Each made by the id its menu item names, as the program opens it, and typed into where the
  // user starts.
  const auto escape_closes = [&](const char* id, const std::function<platform::WinControl*(o_preForm&)>& box) {
    auto* f = dynamic_cast<o_preForm*>(Create_Form_By_Id(id));
    if (f == nullptr) return false;
    platform::ComponentRef<o_preForm> alive(f);
    f->session_id(session_id());
    f->Start_Form(f);
    f->show();
    platform::Application::instance().process_messages();
    box(*f)->set_focus();
    EXPECT_TRUE(f->visible()) << id;
    platform::simulate_key(*box(*f), platform::vk::kEscape);
    platform::Application::instance().process_messages();
    return !alive || !f->visible();
  };
  EXPECT_TRUE(escape_closes("DICT_USERS_LEVEL_FORM",
                            [](o_preForm& f) { return dynamic_cast<TDict_Users_Level_Form&>(f).Dict_Box(); }));
  EXPECT_TRUE(escape_closes("User_Modules_Perm",
                            [](o_preForm& f) { return dynamic_cast<TUser_Modules_Perm&>(f).Id_Box(); }));
}

// The users' levels form: the voucher dictionary chosen in its list shows its stored levels and
// approval type; a user typed into a new row at level 2 and PROCESS replace them. Only dictionaries
// whose documents take their own levels are offered.
TEST_P(Approval_Levels_Test, TheUsersLevelsFormShowsAndReplacesTheLevels) {
  Add_Principal("CLERK", T_User_Type::utNORMAL_USER, "Clerk-pass1");
  Add_Principal("BOSS2", T_User_Type::utNORMAL_USER, "Boss2-pass1");
  ASSERT_EQ(Save_Dict_User_Levels(session_id(), "GL", "JVR", {{"CLERK", "1", "L"}}, t_dict_approve_type::datApprove),
            0);
  auto* f = New_Form<TDict_Users_Level_Form>();
  f->Start_Form(f);
  f->show();
  platform::Application::instance().process_messages();
  const O_Dict* jvr = get_session_dict(session_id(), "JVR");
  ASSERT_NE(jvr, nullptr);
  for (const std::string& item : f->Dict_Box()->items()) EXPECT_NE(item, "") << "an unnamed dictionary";
  // Another dictionary first, when there is one, so that choosing the vouchers' is a change.
  if (f->Dict_Box()->items().size() > 1 && f->Dict_Id() == "JVR") {
    ASSERT_TRUE(test_input::Choose_Item(*f->Dict_Box(), f->Dict_Box()->items()[1]));
  }
  if (f->Dict_Id() != "JVR") {
    ASSERT_TRUE(test_input::Choose_Item(*f->Dict_Box(), jvr->Obj_Name.LText()));
  }
  ASSERT_EQ(f->Dict_Id(), "JVR");
  EXPECT_EQ(f->Approve_Type_Box()->item_index(), 1);  // by level
  EXPECT_EQ(f->Grid()->astext("USER_ID", 1), "CLERK");
  EXPECT_EQ(f->Grid()->astext("USER_NAME", 1), "User CLERK");
  EXPECT_EQ(f->Grid()->astext("CLOSE_LEVEL", 1), "1");
  auto* grid = dynamic_cast<O_Grid*>(f->Grid());
  ASSERT_NE(grid, nullptr);
  const int row = test_input::Type_New_Row(*f, *grid, {{"USER_ID", "BOSS2"}, {"CLOSE_LEVEL", "2"}});
  EXPECT_EQ(row, 2);
  EXPECT_EQ(Trim_Text(f->Grid()->astext("USER_ID", row)), "BOSS2");
  EXPECT_EQ(Trim_Text(f->Grid()->astext("CLOSE_LEVEL", row)), "2");
  Png(*f, "dict_users_level_en");
  f->Language(T_Language::ARABIC);
  Png(*f, "dict_users_level_ar");
  f->Language(T_Language::LATIN);
  shown.clear();
  platform::simulate_click(*f->Process_Button());
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.back().find("saved"), std::string::npos) << shown.back();
  std::vector<T_User_Level> rows;
  ASSERT_EQ(Load_Dict_User_Levels(session_id(), "JVR", rows), 0);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].user_id, "BOSS2");
  EXPECT_EQ(rows[0].level, "2");
  // A level past 9 is refused and shown.
  test_input::Type_Cell(*f, *grid, "CLOSE_LEVEL", 1, "12");
  shown.clear();
  platform::simulate_click(*f->Process_Button());
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.back().find(Get_Message_LText(INVALID_APPROVAL_LEVEL)), std::string::npos) << shown.back();
  ASSERT_EQ(Load_Dict_User_Levels(session_id(), "JVR", rows), 0);
  EXPECT_EQ(rows.size(), 2u);
}

// The groups from their forms: an approval group with two users and an object group with one, typed
// and saved with F2 (an unknown user refused, nothing written); then the group levels form gives the
// approval group level 3 over the object group's documents, and shows it again with the names.
TEST_P(Approval_Levels_Test, GroupsAndGroupLevelsFromTheirForms) {
  Add_Principal("CLERK", T_User_Type::utNORMAL_USER, "Clerk-pass1");
  Add_Principal("BOSS2", T_User_Type::utNORMAL_USER, "Boss2-pass1");
  const auto fill = [&](TObj_Group_Form& f, const char* column, const std::string& id, const std::string& name,
                        const std::vector<std::string>& users) {
    f.Edit("DICT_TYPE_ID")->set_focus();
    platform::simulate_typing(f, id);
    platform::simulate_key(f, platform::vk::kTab);
    f.Edit("LNAME")->set_focus();
    platform::simulate_typing(f, name);
    for (const std::string& user : users) {
      const int row = f.Grid()->Row_Count() == 1 && f.Grid()->Empty_Row(1) == LOGIC_TRUE ? 1 : f.Grid()->Add_Empty_Row();
      f.Grid()->astext(column, row, user);
    }
    shown.clear();
    platform::simulate_key(f, platform::vk::f(2));
  };
  auto* approval = New_Form<TO_APPROVE_GRP_FORM>();
  approval->show();
  fill(*approval, "USER_ID", "00000001", "Approvers", {"CLERK", "NOBODY"});
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back().find("saved"), std::string::npos) << shown.back();
  T_Obj_Group group;
  EXPECT_EQ(Load_Obj_Group(session_id(), "S_APPROVE_GRP", "00000001", group), CODE_NOT_EXIST);
  approval->Grid()->astext("USER_ID", 2, "BOSS2");
  shown.clear();
  platform::simulate_key(*approval, platform::vk::f(2));
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.back().find("saved"), std::string::npos) << shown.back();
  ASSERT_EQ(Load_Obj_Group(session_id(), "S_APPROVE_GRP", "00000001", group), 0);
  EXPECT_EQ(group.lname, "Approvers");
  EXPECT_EQ(group.users, (std::vector<std::string>{"BOSS2", "CLERK"}));
  // Typed again (short: the dictionary's format completes it), the group comes back with its users' names.
  approval->Edit("DICT_TYPE_ID")->set_focus();
  platform::simulate_typing(*approval, "1");
  platform::simulate_key(*approval, platform::vk::kTab);
  EXPECT_EQ(approval->Edit("DICT_TYPE_ID")->text(), "00000001");
  EXPECT_EQ(approval->Edit("LNAME")->text(), "Approvers");
  EXPECT_EQ(approval->Grid()->astext("USER_NAME", 1), "User BOSS2");
  Png(*approval, "approve_grp_en");
  approval->Language(T_Language::ARABIC);
  Png(*approval, "approve_grp_ar");

  auto* objects = New_Form<TO_DICT_OBJ_GRP_FORM>();
  objects->show();
  fill(*objects, "DETAIL_DICT_VAL", "2", "Tellers", {"CLERK"});
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.back().find("saved"), std::string::npos) << shown.back();
  EXPECT_EQ(Load_Obj_Group(session_id(), "S_DICT_OBJ_GRP", "00000002", group), 0) << "stored under the completed id";

  auto* levels = New_Form<TO_Dict_GRP_Level_Form>();
  levels->Start_Form(levels);
  levels->show();
  int jvr = -1;
  for (int i = 0; i < static_cast<int>(levels->Dict_Box()->items().size()); ++i) {
    levels->Dict_Box()->set_item_index(i);
    if (levels->Dict_Id() == "JVR") jvr = i;
  }
  ASSERT_GE(jvr, 0);
  levels->Dict_Box()->set_item_index(jvr);
  levels->Dict_Box()->on_change(*levels->Dict_Box());
  const int row = levels->Grid()->Row_Count() == 1 && levels->Grid()->Empty_Row(1) == LOGIC_TRUE
                      ? 1
                      : levels->Grid()->Add_Empty_Row();
  levels->Grid()->astext("S_APPROVE_GRP", row, "00000001");
  levels->Grid()->astext("CLOSE_LEVEL", row, "3");
  levels->Grid()->astext("S_DICT_OBJ_GRP", row, "00000002");
  shown.clear();
  platform::simulate_click(*levels->Process_Button());
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.back().find("saved"), std::string::npos) << shown.back();
  levels->Dict_Box()->on_change(*levels->Dict_Box());
  EXPECT_EQ(levels->Grid()->astext("S_APPROVE_GRP_NAME", 1), "Approvers");
  EXPECT_EQ(levels->Grid()->astext("CLOSE_LEVEL", 1), "3");
  EXPECT_EQ(levels->Grid()->astext("S_DICT_OBJ_GRP_NAME", 1), "Tellers");
  Png(*levels, "dict_grp_level_en");
  levels->Language(T_Language::ARABIC);
  Png(*levels, "dict_grp_level_ar");
  // Deleting the object group takes its level with it.
  objects->Edit("DICT_TYPE_ID")->set_text("00000002");
  EXPECT_EQ(objects->Delete_Click(), 0);
  std::vector<T_Group_Level> rows;
  ASSERT_EQ(Load_Dict_Group_Levels(session_id(), "JVR", rows), 0);
  EXPECT_TRUE(rows.empty());
}

// The group forms' boxes are bound to their dictionaries: F5 in the id box lists the company's groups
// of the form's kind only (another company's group and a group of the other kind stay out), and the
// one chosen is shown; F5 in the member column lists users (no group); a member the company lacks, or
// one standing twice, is refused as the cell is left. The object groups' rows name their member's
// kind, the users', in the hidden DETAIL_DICT_ID.
TEST_P(Approval_Levels_Test, TheGroupFormsSearchAndCheckTheirCodes) {
  Add_Principal("CLERK", T_User_Type::utNORMAL_USER, "Clerk-pass1");
  T_Group_Edit tellers;
  tellers.id = "TELLERS";
  tellers.module_id = "GL";
  ASSERT_EQ(Save_Group(session_id(), tellers), 0);
  ASSERT_EQ(Save_Obj_Group(session_id(), "S_APPROVE_GRP", {.id = "00000001", .aname = "", .lname = "Approvers", .users = {"CLERK"}}), 0);
  ASSERT_EQ(Save_Obj_Group(session_id(), "S_DICT_OBJ_GRP", {.id = "00000002", .aname = "", .lname = "Objects", .users = {}}), 0);
  // Another company's approval group, written beside the services.
  O_Flds other;
  for (auto [name, value] : {std::pair<const char*, const char*>{"COMP_ID", "999"}, {"BASE_DICT_ID", "S_APPROVE_GRP"},
                             {"BASE_DICT_VAL", "00000003"}, {"LNAME", "Elsewhere"}})
    other.Add_Text_Fld(name, value);
  ASSERT_EQ(Add_Rec(session_id(), "00", "S_OBJ_DEF_TBL", other), 0);

  // The program's start-up installs the search services the columns' F5 goes through.
  Install_Search_Form_Services();
  struct Remove {
    ~Remove() { Remove_Search_Form_Services(); }
  } remove;
  auto* f = New_Form<TO_APPROVE_GRP_FORM>();
  f->Start_Form(f);
  f->show();
  std::vector<std::string> listed;
  host.on_form("S_APPROVE_GRP_FORM", [&](platform::Form& form) {
    auto& search = dynamic_cast<TGL_Search_Form&>(form);
    listed = test_admin::Listed(search, "BASE_DICT_VAL");
    search.Grid().Current_Row(1);
    platform::simulate_key(search, platform::vk::kReturn);
    return search.modal_result();
  });
  f->Edit("DICT_TYPE_ID")->set_focus();
  platform::simulate_key(*f->Edit("DICT_TYPE_ID"), platform::vk::f(5));
  EXPECT_EQ(listed, (std::vector<std::string>{"00000001"}));
  EXPECT_EQ(f->Edit("DICT_TYPE_ID")->text(), "00000001");
  EXPECT_EQ(f->Edit("LNAME")->text(), "Approvers");
  EXPECT_EQ(f->Grid()->astext("USER_ID", 1), "CLERK");

  // The member column's search: users, not groups.
  std::vector<std::string> users;
  host.on_form("SEARCH_USER", [&](platform::Form& form) {
    users = test_admin::Listed(dynamic_cast<TGL_Search_Form&>(form), "USER_ID");
    return platform::mrCancel;
  });
  f->Grid()->Current_Row(1);
  f->Grid()->Fire_Click_Button();
  EXPECT_NE(std::find(users.begin(), users.end(), "CLERK"), users.end());
  EXPECT_EQ(std::find(users.begin(), users.end(), "TELLERS"), users.end());

  // Members the company lacks, or twice, are refused as the cell is left.
  O_Column* member = f->Grid()->get_column_by_id("USER_ID");
  const int row = f->Grid()->Add_Empty_Row();
  for (const auto& [id, text] : {std::pair<const char*, const char*>{"NOBODY", "Does Not Exist"}, {"TELLERS", "Does Not Exist"},
                                 {"CLERK", "Duplicated"}}) {
    shown.clear();
    f->Grid()->astext("USER_ID", row, id);
    EXPECT_EQ(member->force_Validate_Cell(row), LOGIC_FALSE) << id;
    ASSERT_FALSE(shown.empty()) << id;
    EXPECT_NE(shown.back().find(text), std::string::npos) << id << ": " << shown.back();
  }
  f->Grid()->astext("USER_ID", row, "001");
  EXPECT_EQ(member->force_Validate_Cell(row), LOGIC_TRUE);

  // An object group's row names the users' dictionary, which its member cell is judged against.
  auto* objects = New_Form<TO_DICT_OBJ_GRP_FORM>();
  objects->Start_Form(objects);
  objects->show();
  objects->Edit("DICT_TYPE_ID")->set_focus();
  platform::simulate_typing(*objects, "2");
  platform::simulate_key(*objects, platform::vk::kTab);
  EXPECT_EQ(objects->Edit("LNAME")->text(), "Objects");
  const int orow = Next_List_Row(*objects->Grid());
  EXPECT_EQ(objects->Grid()->astext("DETAIL_DICT_ID", orow), "S_USER");
  EXPECT_EQ(objects->Grid()->get_column_by_id("DETAIL_DICT_ID")->Ctrl_Mode(), T_Control_Mode::CONTROL_IS_HIDDEN);
  objects->Grid()->astext("DETAIL_DICT_VAL", orow, "NOBODY");
  EXPECT_EQ(objects->Grid()->get_column_by_id("DETAIL_DICT_VAL")->force_Validate_Cell(orow), LOGIC_FALSE);
  objects->Grid()->astext("DETAIL_DICT_VAL", orow, "CLERK");
  EXPECT_EQ(objects->Grid()->get_column_by_id("DETAIL_DICT_VAL")->force_Validate_Cell(orow), LOGIC_TRUE);
  // Saved, the member row carries its kind.
  shown.clear();
  platform::simulate_key(*objects, platform::vk::f(2));
  T_Obj_Group stored;
  ASSERT_EQ(Load_Obj_Group(session_id(), "S_DICT_OBJ_GRP", "00000002", stored), 0);
  EXPECT_EQ(stored.users, (std::vector<std::string>{"CLERK"}));
  EXPECT_TRUE(host.unexpected.empty()) << (host.unexpected.empty() ? "" : host.unexpected.front());
}

// A user typed into the users' levels grid is named as soon as the cell is left, as the users read
// with the levels are, and the names follow the form's language (a typed user's name stayed blank).
TEST_P(Approval_Levels_Test, AUserTypedIntoTheLevelsGridIsNamed) {
  Add_Principal("CLERK", T_User_Type::utNORMAL_USER, "Clerk-pass1");
  auto* f = New_Form<TDict_Users_Level_Form>();
  f->Start_Form(f);
  f->show();
  int jvr = -1;
  for (int i = 0; i < static_cast<int>(f->Dict_Box()->items().size()); ++i) {
    f->Dict_Box()->set_item_index(i);
    if (f->Dict_Id() == "JVR") jvr = i;
  }
  ASSERT_GE(jvr, 0);
  f->Dict_Box()->set_item_index(jvr);
  f->Dict_Box()->on_change(*f->Dict_Box());
  O_Custom_Grid* grid = f->Grid();
  const int row = grid->Row_Count() >= 1 && grid->Empty_Row(1) == LOGIC_TRUE ? 1 : grid->Add_Empty_Row();
  grid->set_focus();
  grid->Go_To("USER_ID", row);
  platform::Application::instance().process_messages();
  ASSERT_NE(grid->Current_Column(), nullptr);
  ASSERT_EQ(grid->Current_Column()->ID(), "USER_ID");
  ASSERT_EQ(grid->Current_Row(), row);
  platform::simulate_typing(*grid, "CLERK");
  platform::simulate_key(*grid, platform::vk::kTab);
  platform::Application::instance().process_messages();
  EXPECT_EQ(Trim_Text(grid->astext("USER_ID", row)), "CLERK");
  EXPECT_EQ(grid->astext("USER_NAME", row), "User CLERK");
  f->Language(T_Language::ARABIC);
  EXPECT_EQ(grid->astext("USER_NAME", row), "م CLERK");
  Png(*f, "dict_users_level_typed_ar");
}

INSTANTIATE_TEST_SUITE_P(Engines, Approval_Levels_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
