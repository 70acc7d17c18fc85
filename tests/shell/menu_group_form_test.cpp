// The menu groups' form as an administrator takes it from System Tools > "Def. Menu Groups", on every
// engine: the running menu's leaves added to groups with "<" (a leaf twice keeps one entry, a branch
// none), ordered with Up, Down and Delete, saved as the rows of S_MENU_GROUP_TBL whose group ids are
// numbered by place ("GL_NO_1", "GL_NO_2"; a group without items stored nowhere), read back when
// the user is chosen again; the groups shown follow the module chosen; a clerk logged in through
// the log-in is refused the read and the save by the service, nothing written.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../controls/test_output.h"
#include "tools_road.h"
#include "controls/combo_box.h"
#include "controls/list_box.h"
#include "controls/menu_tree.h"
#include "database/query.h"
#include "database/sql_text.h"
#include "dictionary/admin_rights.h"
#include "dictionary/login.h"
#include "dictionary/users.h"
#include "forms/code_format_form.h"
#include "forms/data_ctrl_makers.h"
#include "forms/form_registry.h"
#include "forms/toolbars.h"
#include "foundation/globals.h"
#include "foundation/message_box.h"
#include "grids/column.h"
#include "grids/custom_grid.h"
#include "platform/ui/application.h"
#include "platform/ui/graphics.h"
#include "platform/ui/modal_host.h"
#include "platform/ui/simulated_input.h"
#include "shell/active_menu.h"
#include "shell/gl_menu.h"
#include "shell/menu_group_form.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

class Menu_Group_Form_Test : public test_shell::Tools_Road_Test {
 protected:
  void SetUp() override {
    Tools_Road_Test::SetUp();
    if (IsSkipped()) return;
    Register_Menu_Group_Form();
  }
  void TearDown() override {
    Tools_Road_Test::TearDown();
    Unregister_Form_Class(TMenu_Group_DEF_Form::Form_Id);
  }
  TMenu_Group_DEF_Form* Open(T_Language language) { return Tools_Road_Test::Open<TMenu_Group_DEF_Form>("_MENU_GRP_DEF", language); }

  static void Click(TMenu_Group_DEF_Form& f, const char* id) {
    auto* b = dynamic_cast<platform::Control*>(f.find_component(id));
    ASSERT_NE(b, nullptr) << id;
    platform::simulate_click(*b);
    platform::Application::instance().process_messages();
  }
  // The tree's node of the item chosen, then "<".
  static void Add_From_Tree(TMenu_Group_DEF_Form& f, const char* menu_id) {
    ASSERT_NE(f.Menu_Tree()->Set_Current_Node_By_Id(menu_id), nullptr) << menu_id;
    Click(f, "Un_Sel_Btn");
  }
  static std::vector<std::string> Listed(TMenu_Group_DEF_Form& f) {
    std::vector<std::string> out;
    for (int i = 0; i < f.Items_List()->Items_Count(); ++i) out.push_back(f.Items_List()->Get_Buffer_Item(i));
    return out;
  }
  static void Name_Row(TMenu_Group_DEF_Form& f, int row, const char* aname, const char* lname) {
    O_Custom_Grid& g = *f.Group_Grid();
    while (g.Row_Count() < row) g.Add_Empty_Row();
    g.Current_Row(row);
    O_Column* name = g.get_column_by_id("GROUP_NAME");
    name->Set_AText(row, aname);
    name->Set_LText(row, lname);
    f.Show_Row_Items(row);
  }
  static void Press_Save(TMenu_Group_DEF_Form& f) {
    O_Bar_Btn* save = f.Panel()->Button("SYS_BTN_PROCESS");
    ASSERT_NE(save, nullptr);
    save->click();
    platform::Application::instance().process_messages();
  }

  // The stored rows of the module and user: group id, menu id, Latin name, in order.
  std::vector<std::string> Stored(const std::string& module, const std::string& user) {
    std::vector<std::string> out;
    O_Query q;
    q.SQL = {"Select A.GROUP_ID,A.MENU_ID,A.LNAME From &S_MENU_GROUP_TBL A", "Where A.MODULE_ID=" + Sql_Literal(module),
             "And A.COMP_ID=" + Sql_Literal(comp_), "And A.USER_NO=" + Sql_Literal(user), "Order By A.GROUP_ID,A.S_SERIAL"};
    EXPECT_EQ(q.Open_Query(session_id()), 0);
    for (q.First(); !q.Eof(); q.Next())
      out.push_back(q.AsText_trim("GROUP_ID") + " " + q.AsText_trim("MENU_ID") + " " + q.AsText_trim("LNAME"));
    return out;
  }

};

TEST_P(Menu_Group_Form_Test, GroupsOfLeavesAreStoredNumberedByPlaceAndReadBack) {
  Log_In("ADM");
  for (const T_Language language : {T_Language::ARABIC, T_Language::LATIN}) {
    TMenu_Group_DEF_Form* f = Open(language);
    ASSERT_NE(f, nullptr);
    // One module: shown, its list not to be changed.
    EXPECT_EQ(f->Module(), "GL");
    EXPECT_EQ(f->Modules()->Items_Count(), 1);
    EXPECT_EQ(Trim_Text(dynamic_cast<O_Control*>(f->Get_Control("COMPANY"))->AsText()), comp_);
    EXPECT_EQ(f->Users()->get_buffer_atext(0), "NO");
    ASSERT_TRUE(Choose_Combo_Value(f->Users(), "NO"));
    platform::Bitmap shot;
    ASSERT_TRUE(platform::render_control(*f, shot));
    EXPECT_TRUE(shot.save_to_file(zyl::testing::Test_Output_Folder() + "/menu_group_form_" +
                                  (language == T_Language::ARABIC ? "ar_" : "en_") + (maria() ? "mariadb" : "sqlite") +
                                  ".png"));
    if (language == T_Language::ARABIC) delete f;
  }
  TMenu_Group_DEF_Form* f = nullptr;
  for (platform::Form* open : platform::Application::instance().forms())
    if (auto* made = dynamic_cast<TMenu_Group_DEF_Form*>(open)) f = made;
  ASSERT_NE(f, nullptr);
  Name_Row(*f, 1, "يومي", "Daily");
  Add_From_Tree(*f, "B_GL_AC");
  Add_From_Tree(*f, "B_GL_AC");    // twice: one entry
  Add_From_Tree(*f, "GL_BASICS");  // a branch: none
  Add_From_Tree(*f, "B_GL_CC");
  EXPECT_EQ(Listed(*f), (std::vector<std::string>{"B_GL_AC", "B_GL_CC"}));
  f->Items_List()->Selected_Item(1);
  Click(*f, "Up_Btn");
  EXPECT_EQ(Listed(*f), (std::vector<std::string>{"B_GL_CC", "B_GL_AC"}));
  EXPECT_EQ(f->Items_List()->Selected_Item(), 0);
  Click(*f, "Up_Btn");  // the first stays first
  Click(*f, "Down_Btn");
  EXPECT_EQ(Listed(*f), (std::vector<std::string>{"B_GL_AC", "B_GL_CC"}));
  // A second group whose only item is deleted again, a third with one item.
  Name_Row(*f, 2, "فارغ", "Emptied");
  Add_From_Tree(*f, "B_GL_PRJ");
  f->Items_List()->Selected_Item(0);
  Click(*f, "Del_Btn");
  EXPECT_TRUE(Listed(*f).empty());
  Name_Row(*f, 3, "عملات", "Money");
  Add_From_Tree(*f, "B_GL_CURR");
  Press_Save(*f);
  EXPECT_TRUE(shown.empty()) << ::testing::PrintToString(shown);
  EXPECT_EQ(Stored("GL", "NO"),
            (std::vector<std::string>{"GL_NO_1 B_GL_AC Daily", "GL_NO_1 B_GL_CC Daily", "GL_NO_3 B_GL_CURR Money"}));
  // Read back when the user is chosen again: the first group's items on show.
  ASSERT_TRUE(Choose_Combo_Value(f->Users(), "ADM"));
  EXPECT_EQ(f->Group_Grid()->Row_Count(), 1);
  EXPECT_TRUE(Listed(*f).empty());
  ASSERT_TRUE(Choose_Combo_Value(f->Users(), "NO"));
  ASSERT_EQ(f->Group_Grid()->Row_Count(), 2);
  EXPECT_EQ(Listed(*f), (std::vector<std::string>{"B_GL_AC", "B_GL_CC"}));
  EXPECT_EQ(f->Group_Grid()->get_column_by_id("GROUP_NAME")->Get_AText(1), "يومي");
  EXPECT_EQ(f->Group_Grid()->get_column_by_id("GROUP_ID")->Get_AsText(2), "GL_NO_3");
  // Saved again: renumbered by place.
  Press_Save(*f);
  EXPECT_EQ(Stored("GL", "NO"),
            (std::vector<std::string>{"GL_NO_1 B_GL_AC Daily", "GL_NO_1 B_GL_CC Daily", "GL_NO_2 B_GL_CURR Money"}));
}

TEST_P(Menu_Group_Form_Test, TheGroupsShownFollowTheModuleChosen) {
  Log_In("ADM");
  Linked_Modules() = {"GL", "XX"};
  std::vector<T_Menu_Group> xx{{"", "س", "XX group", {"B_GL_DOC"}}};
  ASSERT_EQ(Save_Menu_Groups(session_id(), "XX", "NO", xx), 0);
  TMenu_Group_DEF_Form* f = Open(T_Language::LATIN);
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(f->Modules()->Items_Count(), 2);
  ASSERT_TRUE(Choose_Combo_Value(f->Users(), "NO"));
  Name_Row(*f, 1, "يومي", "Daily");
  Add_From_Tree(*f, "B_GL_AC");
  Press_Save(*f);
  // Another module chosen: its own groups shown, and saved under it as they are.
  ASSERT_TRUE(Choose_Combo_Value(f->Modules(), "XX"));
  EXPECT_EQ(Trim_Text(dynamic_cast<O_Control*>(f->Get_Control("MODULE"))->AsText()), "XX");
  EXPECT_EQ(Listed(*f), (std::vector<std::string>{"B_GL_DOC"}));
  Press_Save(*f);
  EXPECT_EQ(Stored("XX", "NO"), (std::vector<std::string>{"XX_NO_1 B_GL_DOC XX group"}));
  EXPECT_EQ(Stored("GL", "NO"), (std::vector<std::string>{"GL_NO_1 B_GL_AC Daily"}));
}

// Groups typed before the user is chosen, or not yet saved when another user is chosen, are not
// lost: a user with nothing stored takes them as they are; for one with stored groups the question
// says they are not saved, OK keeps them and Cancel shows his stored groups.
TEST_P(Menu_Group_Form_Test, ChoosingTheUserKeepsWhatWasTyped) {
  Log_In("ADM");
  std::vector<T_Menu_Group> adm{{"", "يومي", "Daily", {"B_GL_AC"}}};
  ASSERT_EQ(Save_Menu_Groups(session_id(), "GL", "ADM", adm), 0);
  T_Logic answer = LOGIC_TRUE;
  std::vector<std::string> asked;
  Set_Message_Dialog([&](T_Language, const std::string& text, const std::string&, T_Msg_Dlg_Kind) {
    asked.push_back(text);
    return answer;
  });
  for (const auto& [language, question] :
       {std::pair{T_Language::ARABIC, "المجموعات المدخلة لم تحفظ بعد"},
        std::pair{T_Language::LATIN, "The groups typed are not saved yet. Keep them for the user chosen?"}}) {
    ASSERT_EQ(Save_Menu_Groups(session_id(), "GL", "NO", {}), 0);
    TMenu_Group_DEF_Form* f = Open(language);
    ASSERT_NE(f, nullptr);
    asked.clear();
    // Typed first, then the user chosen: all users have nothing stored, so nothing is asked.
    Name_Row(*f, 1, "عملات", "Money");
    Add_From_Tree(*f, "B_GL_CURR");
    ASSERT_TRUE(Choose_Combo_Value(f->Users(), "NO"));
    EXPECT_TRUE(asked.empty()) << asked.front();
    EXPECT_EQ(Listed(*f), (std::vector<std::string>{"B_GL_CURR"}));
    Press_Save(*f);
    EXPECT_EQ(Stored("GL", "NO"), (std::vector<std::string>{"GL_NO_1 B_GL_CURR Money"}));

    // Saved, nothing typed since: the next user's groups are shown without a question.
    ASSERT_TRUE(Choose_Combo_Value(f->Users(), "ADM"));
    EXPECT_TRUE(asked.empty()) << asked.front();
    EXPECT_EQ(Listed(*f), (std::vector<std::string>{"B_GL_AC"}));

    // Typed, not saved, and another user with stored groups chosen: OK keeps what was typed, for
    // him.
    Name_Row(*f, 2, "مراكز", "Centres");
    Add_From_Tree(*f, "B_GL_CC");
    ASSERT_TRUE(Choose_Combo_Value(f->Users(), "NO"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked.back().find(question), std::string::npos) << asked.back();
    ASSERT_EQ(f->Group_Grid()->Row_Count(), 2);
    EXPECT_EQ(Trim_Text(f->Group_Grid()->get_column_by_id("GROUP_NAME")->Get_LText(2)), "Centres");
    Press_Save(*f);
    EXPECT_EQ(Stored("GL", "NO"),
              (std::vector<std::string>{"GL_NO_1 B_GL_AC Daily", "GL_NO_2 B_GL_CC Centres"}));
    EXPECT_EQ(Stored("GL", "ADM"), (std::vector<std::string>{"GL_ADM_1 B_GL_AC Daily"}));

    // Typed again, and Cancel: the chosen user's stored groups are shown instead.
    f->Items_List()->Selected_Item(0);
    Click(*f, "Del_Btn");
    answer = LOGIC_FALSE;
    ASSERT_TRUE(Choose_Combo_Value(f->Users(), "ADM"));
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(f->Group_Grid()->Row_Count(), 1);
    EXPECT_EQ(Listed(*f), (std::vector<std::string>{"B_GL_AC"}));
    answer = LOGIC_TRUE;
    delete f;
  }
}

TEST_P(Menu_Group_Form_Test, AClerkIsRefusedTheGroupsByTheService) {
  Log_In("ADM");
  std::vector<T_Menu_Group> groups{{"", "يومي", "Daily", {"B_GL_AC"}}};
  ASSERT_EQ(Save_Menu_Groups(session_id(), "GL", "NO", groups), 0);
  Log_In("CLERK");
  std::vector<T_Menu_Group> read;
  EXPECT_EQ(Read_Menu_Groups(session_id(), "GL", "NO", read), ADMIN_ONLY);
  EXPECT_TRUE(read.empty());
  groups[0].items = {"B_GL_CC"};
  EXPECT_EQ(Save_Menu_Groups(session_id(), "GL", "NO", groups), ADMIN_ONLY);
  EXPECT_EQ(Stored("GL", "NO"), (std::vector<std::string>{"GL_NO_1 B_GL_AC Daily"}));
}

INSTANTIATE_TEST_SUITE_P(Engines, Menu_Group_Form_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::ZYL_TEST_FILE
