// The sites users may see: by user, the administrator lists a clerk's sites and runs PROCESS; by
// site, the users of a site show and another is added. A site listed twice, an unknown user and a
// caller who may not administer are refused, and nothing is written then.

#include <gtest/gtest.h>

#include "admin/user_sites.h"
#include "admin_fixture.h"
#include "database/system_tables.h"
#include "dictionary/admin_rights.h"
#include "grids/custom_grid.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edits.h"
#include "platform/ui/keys.h"
#include "platform/ui/lists.h"
#include "shell/data_location.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

class User_Sites_Test : public test_admin::Admin_Db_Test {
 protected:
  void SetUp() override {
    Admin_Db_Test::SetUp();
    if (IsSkipped()) return;
    Prepare_Location();
    if (HasFatalFailure()) return;
  }
  static void Type_Id(TO_User_Sites& f, const std::string& id) {
    f.Id_Box()->set_focus();
    f.Id_Box()->select_all();
    platform::simulate_typing(f, id);
    platform::simulate_key(f, platform::vk::kTab);
  }
  static void Put_Rows(TO_User_Sites& f, const std::vector<std::string>& values) {
    O_Custom_Grid* g = f.Grid();
    for (const std::string& v : values)
      g->astext("ID_COL", g->Row_Count() == 1 && g->Empty_Row(1) == LOGIC_TRUE ? 1 : g->Add_Empty_Row(), v);
  }
  static std::vector<std::string> Rows(TO_User_Sites& f) {
    std::vector<std::string> rows;
    for (int r = 1; r <= f.Grid()->Row_Count(); ++r)
      if (std::string v = Trim_Text(f.Grid()->astext("ID_COL", r)); !v.empty()) rows.push_back(v);
    return rows;
  }
  T_Strings Sites_Of(const std::string& user) {
    T_Strings sites;
    EXPECT_EQ(Load_User_Sites(session_id(), false, user, sites), 0);
    return sites;
  }
};

TEST_P(User_Sites_Test, SitesByUserAndUsersBySite) {
  Add_Principal("CLERK", T_User_Type::utNORMAL_USER, "Clerk-pass1");
  Add_Principal("CLERK2", T_User_Type::utNORMAL_USER, "Clerk2-pass1");
  auto* f = New_Form<TO_User_Sites>();
  f->Start_Form(f);
  f->show();
  Type_Id(*f, "CLERK");
  Put_Rows(*f, {"CAIRO", "ALEX"});
  Png(*f, "user_sites_en");
  f->Language(T_Language::ARABIC);
  Png(*f, "user_sites_ar");
  f->Language(T_Language::LATIN);
  shown.clear();
  platform::simulate_click(*f->Process_Button());
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.back().find("saved"), std::string::npos) << shown.back();
  EXPECT_EQ(Sites_Of("CLERK"), (T_Strings{"ALEX", "CAIRO"}));

  // By site: the users of CAIRO, one more added.
  f->Entry_Type()->set_item_index(1);
  f->Entry_Type()->on_click(*f->Entry_Type());
  Type_Id(*f, "CAIRO");
  EXPECT_EQ(Rows(*f), (std::vector<std::string>{"CLERK"}));
  Put_Rows(*f, {"CLERK2"});
  platform::simulate_click(*f->Process_Button());
  EXPECT_EQ(Sites_Of("CLERK2"), (T_Strings{"CAIRO"}));
  EXPECT_EQ(Sites_Of("CLERK"), (T_Strings{"ALEX", "CAIRO"}));

  // Refusals leave the rows as they were.
  const struct {
    bool by_site;
    const char* id;
    T_Strings values;
    T_Result answer;
  } cases[] = {{false, "CLERK", {"ALEX", "ALEX"}, -1130}, {true, "CAIRO", {"NOBODY"}, -1225}};
  for (const auto& c : cases) EXPECT_EQ(Save_User_Sites(session_id(), c.by_site, c.id, c.values), c.answer) << c.id;
  EXPECT_EQ(Sites_Of("CLERK"), (T_Strings{"ALEX", "CAIRO"}));
  Log_In("CLERK", "Clerk-pass1");
  EXPECT_EQ(Save_User_Sites(session_id(), false, "CLERK", {}), ADMIN_ONLY);
  T_Strings none;
  EXPECT_EQ(Load_User_Sites(session_id(), false, "CLERK", none), ADMIN_ONLY);
}

INSTANTIATE_TEST_SUITE_P(Engines, User_Sites_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
