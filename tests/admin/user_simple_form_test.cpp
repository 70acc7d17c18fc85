// The small administrator form and the administration's look-ups, as System Tools and a code box
// open them. An administrator typed with a password twice is stored as an administrator with a
// salted hash and no module rows; opened again his names show but the password boxes stay empty, and
// saving with them empty keeps the password; a mismatched confirmation changes nothing; the new
// administrator logs in; a normal user cannot save one. The user search lists users and groups with
// the type by its name; the sites search only users holding a site; the companies search the
// companies.

#include <gtest/gtest.h>

#include "admin/admin_module.h"
#include "admin/admin_search_forms.h"
#include "admin/user_simple_form.h"
#include "admin_fixture.h"
#include "dictionary/admin_rights.h"
#include "foundation/scramble.h"
#include "forms/form_registry.h"
#include "forms/search_form.h"
#include "grids/column.h"
#include "grids/search_grid.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edits.h"
#include "platform/ui/keys.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

namespace vk = platform::vk;

class User_Simple_Test : public test_admin::Admin_Module_Test {
 protected:
  TO_user_simple* Open_Form(T_Language language = T_Language::LATIN) {
    auto* f = dynamic_cast<TO_user_simple*>(Create_Form_By_Id("O_USER_SIMPLE"));
    EXPECT_NE(f, nullptr);
    if (f == nullptr) return nullptr;
    f->session_id(session_id());
    f->Language(language);
    f->Start_Form(f);
    f->show();
    platform::Application::instance().process_messages();
    return f;
  }
  static void Type(TO_user_simple& f, const char* box, const std::string& text) {
    platform::Edit* e = f.Edit(box);
    e->set_focus();
    e->select_all();
    platform::simulate_typing(f, text);
    platform::simulate_key(f, vk::kTab);
  }
  // The rows a search form lists when a look-up opens it by its id: the display texts of the columns.
  std::vector<std::string> Search(const std::string& id, const std::vector<std::string>& cols) {
    std::vector<std::string> rows;
    host.on_form(id, [&rows, cols](platform::Form& form) {
      auto* s = dynamic_cast<TGL_Search_Form*>(&form);
      if (s == nullptr) return platform::mrCancel;
      for (int r = 1; r <= s->Grid().Last_Visible_Record(); ++r) {
        std::string line;
        for (const std::string& c : cols) line += (line.empty() ? "" : "|") + Trim_Text(s->Grid().Cell_Display_Text(*s->Col(c), r));
        rows.push_back(line);
      }
      return platform::mrCancel;
    });
    std::string code;
    Fire_Form_Modal(session_id(), T_Language::LATIN, "GL", "GL", comp_, id, "", "", code);
    return rows;
  }
};

TEST_P(User_Simple_Test, AnAdministratorWithHisPasswordOnly) {
  TO_user_simple* f = Open_Form();
  ASSERT_NE(f, nullptr);
  Type(*f, "USER_ID", "BOSS");
  Type(*f, "LNAME", "The boss");
  Type(*f, "PASSWORD", "Boss#2024x");
  Type(*f, "VALID_PASSWORD", "Boss#2024x");
  Png(*f, "user_simple_en");
  f->Language(T_Language::ARABIC);
  Png(*f, "user_simple_ar");
  f->Language(T_Language::LATIN);
  platform::simulate_key(*f, vk::f(2));
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.back().find("saved"), std::string::npos) << shown.back();
  const std::string hash = User_Word("BOSS");
  EXPECT_TRUE(is_password_hash(hash)) << hash;
  EXPECT_EQ(hash.find("Boss#2024x"), std::string::npos);
  EXPECT_EQ(Cell("S_USER_TBL", "OBJ_TYPE;USER_ID", "USER_TYPE", "U;BOSS"), "A");
  EXPECT_EQ(Cell("S_MODULE_USER_TBL", "OBJ_TYPE;USER_ID", "USER_ID", "U;BOSS"), "");

  // Opened again: the names, never the password; saving with empty boxes keeps it.
  Type(*f, "USER_ID", "BOSS");
  EXPECT_EQ(f->Edit("LNAME")->text(), "The boss");
  EXPECT_EQ(f->Edit("PASSWORD")->text(), "");
  EXPECT_EQ(f->Edit("VALID_PASSWORD")->text(), "");
  Type(*f, "ANAME", "المدير");
  platform::simulate_click(*f->Button("Save_Btn"));
  EXPECT_EQ(User_Word("BOSS"), hash);
  EXPECT_EQ(Cell("S_USER_TBL", "OBJ_TYPE;USER_ID", "ANAME", "U;BOSS"), "المدير");
  // A confirmation that differs changes nothing.
  Type(*f, "USER_ID", "BOSS");
  Type(*f, "PASSWORD", "Other#2024x");
  Type(*f, "VALID_PASSWORD", "Other#2024y");
  shown.clear();
  EXPECT_EQ(f->Save_Click(), PASSWORD_NOT_MATCHED);
  EXPECT_EQ(User_Word("BOSS"), hash);
  delete f;

  // He logs in with his password; a normal user cannot make an administrator.
  Log_In("BOSS", "Boss#2024x");
  Add_Principal("CLERK", T_User_Type::utNORMAL_USER, "Clerk-pass1");
  Log_In("CLERK", "Clerk-pass1");
  TO_user_simple* g = Open_Form();
  ASSERT_NE(g, nullptr);
  shown.clear();
  Type(*g, "USER_ID", "BOSS2");
  EXPECT_TRUE(!shown.empty() && shown.back().find("-1101") != std::string::npos);
  EXPECT_EQ(g->Edit("USER_ID")->text(), "");  // nothing to save
  // Round the form, the service refuses the same.
  T_User_Edit edit;
  edit.id = "BOSS2";
  edit.password = edit.confirmation = "Boss2#2024x";
  edit.type = T_User_Type::utADMIN_USER;
  edit.module_id = "GL";
  EXPECT_EQ(Save_User(session_id(), edit), ADMIN_ONLY);
  EXPECT_EQ(User_Word("BOSS2"), "");
}

TEST_P(User_Simple_Test, TheUserSitesAndCompaniesLookUps) {
  Add_Principal("CLERK", T_User_Type::utNORMAL_USER, "Clerk-pass1");
  T_Group_Edit group;
  group.id = "TELLERS";
  group.lname = "Tellers";
  group.module_id = "GL";
  ASSERT_EQ(Save_Group(session_id(), group), 0);
  ASSERT_EQ(Exec_Sql(session_id(), {"update &S_USER_TBL set SITE_ID = 'CAIRO' where USER_ID = 'CLERK'"}), 0);

  const std::vector<std::string> users = Search("SEARCH_USER", {"USER_ID", "NAME", "USER_TYPE"});
  EXPECT_NE(std::find(users.begin(), users.end(), "001|User 001|ADMINSTRATOR"), users.end());
  EXPECT_NE(std::find(users.begin(), users.end(), "CLERK|User CLERK|NORMAL USER"), users.end());
  EXPECT_NE(std::find(users.begin(), users.end(), "TELLERS|Tellers|NORMAL USER"), users.end());

  const std::vector<std::string> sites = Search("OS_SITES", {"SITE_ID", "USER_ID"});
  EXPECT_EQ(sites, (std::vector<std::string>{"CAIRO|CLERK"}));

  for (const char* id : {"07", "08"}) {
    O_Flds comp;
    comp.Add_Text_Fld("COMP_ID", id);
    comp.Add_Text_Fld("LNAME", std::string("Company ") + id);
    ASSERT_EQ(Add_Rec(session_id(), "00", "S_MASTER_COMP_TBL", comp), 0);
  }
  const std::vector<std::string> comps = Search("_S_COMP", {"COMP_ID", "NAME"});
  EXPECT_NE(std::find(comps.begin(), comps.end(), "07|Company 07"), comps.end()) << comps.size();
  EXPECT_NE(std::find(comps.begin(), comps.end(), "08|Company 08"), comps.end()) << comps.size();
}

TEST_P(User_Simple_Test, TheDictionaryValuesSearchListsEachCodeOnce) {
  // The same code under two types is one row (its largest name); codes in the code's order.
  const std::vector<std::vector<std::string>> codes = {{"USER_REP", "00000002", "Stock"},
                                                       {"USER_REP", "00000001", "Sales"},
                                                       {"FORM_REP", "00000001", "Sales by form"}};
  for (const auto& c : codes) {
    O_Flds rec;
    rec.Add_Text_Fld("DICT_TYPE_ID", c[0]);
    rec.Add_Text_Fld("DICT_VAL_ID", c[1]);
    rec.Add_Text_Fld("LNAME", c[2]);
    rec.Add_Text_Fld("HELD", "0");
    ASSERT_EQ(Add_Rec(session_id(), "00", "S_DICT_VAL_TBL", rec), 0) << c[0] << " " << c[1];
  }
  const std::vector<std::string> rows = Search("S_SEG", {"DICT_VAL_ID", "Ctrl_NAME"});
  EXPECT_EQ(rows, (std::vector<std::string>{"00000001|Sales by form", "00000002|Stock"}));
}

INSTANTIATE_TEST_SUITE_P(Engines, User_Simple_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
