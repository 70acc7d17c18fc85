// JV types on screen (TB_GL_JVR_TYPE): a type saved on the form gets its numbering dictionary, its
// menu row and its item in the running main menu under "JVR"; the numbering rules answer as the user
// types; a type with vouchers keeps its numbering; deleting the type takes all of it away.

#include "dictionary/dict_lists.h"
#include "dictionary/menus.h"
#include "forms/menu_components.h"
#include "forms/search_form.h"
#include "gl_form_fixture.h"
#include "ledger/gl_jvr_type_form.h"
#include "ledger/gl_names.h"
#include "shell/active_menu.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

class GL_JVR_Type_Form_Test : public GL_Form_Test {
 protected:
  void SetUp() override {
    GL_Form_Test::SetUp();
    if (IsSkipped()) return;
    // The running main menu with the JV branch, as the program composes it.
    auto jvr = menu.Create_Menu_Item();
    jvr->Id("JVR");
    jvr->Group_Id = "JVR";
    jvr->Access_Type(T_Access_Type::READ_WRITE_ACCESS);
    menu.add(std::move(jvr));
    Set_Running_Menu_Services({.Menu = [this] { return &menu; }, .Changed = [this] { ++changes; }});
  }
  void TearDown() override {
    Set_Running_Menu_Services({});
    GL_Form_Test::TearDown();
  }
  TB_GL_JVR_TYPE* Form() { return Open<TB_GL_JVR_TYPE>("B_GL_JVR_TYPE"); }
  std::string Menu_Row(const std::string& id, std::string_view column) {
    return Column("S_MENU_TBL", "MENU_ID", id, column);
  }
  o_main_menu menu;
  int changes = 0;
};

TEST_P(GL_JVR_Type_Form_Test, ASavedTypeBecomesAMenuItemAndANumberingDictionary) {
  TB_GL_JVR_TYPE* f = Form();
  ASSERT_NE(f, nullptr);
  // A new type: numbered automatically, continuously, five digits padded with zeros.
  EXPECT_EQ(Value(f, "NUM_WIDTH"), "5");
  EXPECT_EQ(Value(f, "PAD_ZERO"), "1");
  EXPECT_EQ(Value(f, "AUTO_TYPE"), "C");
  Type(f, "JVR_TYPE", "03");
  Type(f, "ANAME", "يومية عامة");
  Type(f, "LNAME", "General Journal");
  Type(f, "LSHORT", "General");
  Type(f, "ASHORT", "عامة");
  Type(f, "NUM_WIDTH", "6");
  Save(f);
  EXPECT_EQ(Other_Than_Saved(), std::vector<std::string>{});
  EXPECT_EQ(Column("JVR_TYPE_TBL", "JVR_TYPE", "03", "WIDTH"), "6");
  O_Dict* dict = get_session_dict(session_id(), "JVR_03");
  ASSERT_NE(dict, nullptr);
  EXPECT_EQ(Menu_Row("JVR_03", "FORM_PARAM"), "JVR_TYPE;03");
  EXPECT_EQ(Menu_Row("JVR_03", "LCAPTION"), "General");
  // The item is in the running menu under "JVR", opening the JV form for the type.
  O_Menu_Item* item = menu.Get_Menu_Item("JVR_03");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Father_Menu(), menu.Get_Menu_Item("JVR"));
  EXPECT_EQ(item->Form_id, "JVR_FORM");
  EXPECT_EQ(item->Form_Param, "JVR_TYPE;03");
  EXPECT_EQ(item->Dict_Id, "JVR_03");
  EXPECT_EQ(item->LCaption, "General");
  EXPECT_EQ(changes, 1);
  // Saved again it is updated, not repeated.
  Type(f, "JVR_TYPE", "03");
  ASSERT_EQ(f->RecExist(), LOGIC_TRUE);
  Type(f, "LSHORT", "General JV");
  Save(f);
  EXPECT_EQ(menu.Get_Menu_Item("JVR")->Count(), 1);
  EXPECT_EQ(menu.Get_Menu_Item("JVR_03")->LCaption, "General JV");
  EXPECT_EQ(Count("S_MENU_TBL", "A.MENU_ID = \"JVR_03\""), 1);

  f->Language(T_Language::LATIN);
  Type(f, "JVR_TYPE", "03");
  Png(*f, "gl_jvr_type_form_" + std::string(maria() ? "maria" : "sqlite"));

  // Deleting the type takes its dictionary row, its menu row and its running item away.
  f->Do_Delete();
  EXPECT_EQ(Column("JVR_TYPE_TBL", "JVR_TYPE", "03", "JVR_TYPE"), "<none>");
  EXPECT_EQ(Count("S_DICT_TBL", "A.DICT_ID = \"JVR_03\""), 0);
  EXPECT_EQ(Count("S_MENU_TBL", "A.MENU_ID = \"JVR_03\""), 0);
  EXPECT_EQ(menu.Get_Menu_Item("JVR_03"), nullptr);
}

TEST_P(GL_JVR_Type_Form_Test, TheNumberingRulesAnswerAsTheUserTypes) {
  TB_GL_JVR_TYPE* f = Form();
  ASSERT_NE(f, nullptr);
  Type(f, "JVR_TYPE", "04");
  struct Case {
    const char* control;
    const char* text;
    T_Result code;
  };
  for (const Case& c : {Case{"NUM_WIDTH", "21", GL_MSG_WIDTH_ABOVE_20}, Case{"NUM_WIDTH", "0", VALUE_NOT_ABOVE_ZERO},
                        Case{"NUM_WIDTH", "2", 0}, Case{"AUTO_PREFIX", "AB", GL_MSG_PREFIX_TOO_LONG},
                        Case{"AUTO_PREFIX", "", 0}, Case{"NUM_WIDTH", "20", 0}, Case{"AUTO_PREFIX", "A", 0},
                        Case{"START_NUM", "99999999999999999999", START_NUMBER_TOO_WIDE}}) {
    shown.clear();
    Type(f, c.control, c.text);
    if (c.code == 0)
      EXPECT_TRUE(shown.empty()) << c.control << " " << c.text << ": " << shown.front();
    else
      EXPECT_TRUE(Last_Shown(c.code)) << c.control << " " << c.text << ": "
                                      << (shown.empty() ? "nothing shown" : shown.back());
  }
  // Only continuous numbering takes a prefix; an opening-balance type is numbered continuously.
  Type(f, "START_NUM", "0");
  Choose(f, "AUTO_TYPE", "Y");
  EXPECT_EQ(Value(f, "AUTO_PREFIX"), "");
  EXPECT_FALSE(Editable(f, "AUTO_PREFIX"));
  Tick(f, "OPEN_JV");
  EXPECT_EQ(Value(f, "AUTO_TYPE"), "C");
  EXPECT_FALSE(Editable(f, "AUTO_TYPE"));
}

TEST_P(GL_JVR_Type_Form_Test, ATypeWithVouchersKeepsItsNumbering) {
  Add_Account("1-00-000-0000", "0", "0");
  Add_Account("1-01-000-0000", "0", "1");
  Add_Account("1-02-000-0000", "0", "1");
  ASSERT_EQ(Add("CC_TABLE", {{"CC_ID", "CC1"}, {"ANAME", "CC1"}, {"DETAILED", "1"}}), 0);
  Save_JV("01", "2024-01-10", "1-01-000-0000", "1-02-000-0000", 100);
  Add_JV_Type("05", "0");
  Save_JV("05", "2024-01-10", "1-01-000-0000", "1-02-000-0000", 100);
  TB_GL_JVR_TYPE* f = Form();
  ASSERT_NE(f, nullptr);
  for (const char* type : {"01", "05"}) {
    Type(f, "JVR_TYPE", type);
    ASSERT_EQ(f->RecExist(), LOGIC_TRUE) << type;
    for (const char* id : {"AUTO_TYPE", "START_NUM", "AUTO_PREFIX", "PAD_ZERO", "NUM_WIDTH", "OPEN_JV"})
      EXPECT_FALSE(Editable(f, id)) << type << " " << id;
  }
  // "05" has no currencies yet: they can be switched on; "01" has them: never off.
  EXPECT_TRUE(Editable(f, "CURR_JVR"));
  Type(f, "JVR_TYPE", "01");
  EXPECT_FALSE(Editable(f, "CURR_JVR"));
  // A type with vouchers is never deleted.
  shown.clear();
  f->Do_Delete();
  EXPECT_TRUE(Last_Shown(CODE_HAS_TRANSACTIONS)) << (shown.empty() ? "nothing shown" : shown.back());
  EXPECT_EQ(Column("JVR_TYPE_TBL", "JVR_TYPE", "01", "JVR_TYPE"), "01");
}

// Opened from its menu item, as the user does: the boxes are typed into and left with Tab through
// the form's own key handling. What a box shows after it was left is what was typed, so the item
// filed for the new type is "JVR_" + the whole type code.
TEST_P(GL_JVR_Type_Form_Test, FromTheMenuATypedTypeIsFiledUnderItsWholeCode) {
  // The program's code edits (the search services its start-up installs).
  Install_Search_Form_Services();
  struct Removed {
    ~Removed() { Remove_Search_Form_Services(); }
  } removed;
  O_Active_Main_Menu main;
  Start_GL_Menu(main);
  O_Active_Menu_Item* item = Add_Menu_Item(main, "B_GL_JVR_TYPE", "B_GL_JVR_TYPE");
  ASSERT_NE(item, nullptr);
  ASSERT_EQ(item->Fire_Form(), 0);
  TB_GL_JVR_TYPE* f = nullptr;
  for (platform::Form* form : platform::Application::instance().forms())
    if (auto* t = dynamic_cast<TB_GL_JVR_TYPE*>(form)) f = t;
  ASSERT_NE(f, nullptr);
  if (!f->visible()) f->show();
  platform::Application::instance().process_messages();
  const auto type_in = [f](const char* id, const std::string& text) {
    O_Control* c = f->Ctrl(id);
    f->focus_control(c->Edit_Ctrl(), true);
    if (auto* edit = dynamic_cast<platform::Edit*>(c->Edit_Ctrl())) edit->select_all();
    platform::simulate_typing(*f, text);
    platform::simulate_key(*f, platform::vk::kTab);
  };
  type_in("JVR_TYPE", "07");
  type_in("LNAME", "Cash Journal");
  type_in("LSHORT", "Cash");
  for (const char* id : {"JVR_TYPE", "LNAME", "LSHORT"}) {
    auto* edit = dynamic_cast<platform::Edit*>(f->Ctrl(id)->Edit_Ctrl());
    ASSERT_NE(edit, nullptr) << id;
    EXPECT_EQ(Trim_Text(edit->text()), Value(f, id)) << id;
  }
  EXPECT_EQ(Value(f, "JVR_TYPE"), "07");
  Save(f);
  EXPECT_EQ(Column("JVR_TYPE_TBL", "JVR_TYPE", "07", "LSHORT"), "Cash");
  EXPECT_EQ(Count("S_MENU_TBL", "A.MENU_ID = \"JVR_0\""), 0);
  EXPECT_EQ(Menu_Row("JVR_07", "LCAPTION"), "Cash");
  ASSERT_NE(menu.Get_Menu_Item("JVR_07"), nullptr);
  EXPECT_EQ(menu.Get_Menu_Item("JVR_07")->Form_Param, "JVR_TYPE;07");
}

// Switching an open form's language keeps what its lists hold.
TEST_P(GL_JVR_Type_Form_Test, ALanguageSwitchKeepsTheChosenValues) {
  TB_GL_JVR_TYPE* f = Form();
  ASSERT_NE(f, nullptr);
  // The numbering type the form puts in ("C"), then one chosen in the list ("Y").
  Type(f, "JVR_TYPE", "09");
  for (const char* value : {"C", "Y"}) {
    if (std::string_view(value) == "Y") Choose(f, "AUTO_TYPE", value);
    ASSERT_EQ(Value(f, "AUTO_TYPE"), value);
    for (T_Language language : {T_Language::ARABIC, T_Language::LATIN}) {
      f->Language(language);
      EXPECT_EQ(Value(f, "AUTO_TYPE"), value) << static_cast<int>(language);
      EXPECT_EQ(f->Combo("AUTO_TYPE")->Selected_Item(), std::string_view(value) == "C" ? 0 : 1) << value;
      EXPECT_EQ(Value(f, "JVR_TYPE"), "09");
    }
  }
  // What is saved is the value shown.
  Type(f, "LSHORT", "Bank");
  f->Language(T_Language::ARABIC);
  Save(f);
  EXPECT_EQ(Column("JVR_TYPE_TBL", "JVR_TYPE", "09", "AUTO_TYPE"), "Y");
}

INSTANTIATE_TEST_SUITE_P(Engines, GL_JVR_Type_Form_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger
