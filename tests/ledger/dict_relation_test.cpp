// The dictionary-relation form as the chart of accounts opens it (base ACC, related CC and PRJ): an
// account's allowed cost centres typed into its grid (a code twice refused with -1130, an unknown
// one refused), stored as mandatory with PROCESS and the session's relation marks reloaded; loaded
// again for the account; another related dictionary shows its own (none); unticking "Force Exist"
// stores every row as not mandatory. On every engine.

#include <string>
#include <vector>

#include "dictionary/dict_lists.h"
#include "gl_form_fixture.h"
#include "ledger/dict_relation_form.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

constexpr const char* kCash = "1-01-001-0001";

class Dict_Relation_Test : public GL_Form_Test {
 protected:
  void SetUp() override {
    GL_Form_Test::SetUp();
    if (IsSkipped()) return;
    Add_Account(kCash, "0");
    for (const char* cc : {"CC1", "CC2", "CC3"})
      ASSERT_EQ(Add("CC_TABLE", {{"CC_ID", cc}, {"LNAME", std::string("Centre ") + cc}, {"DETAILED", "1"}}), 0);
  }

  // The form made by its id with the chart's dictionaries, started and shown.
  TO_DICT_RELATION_FORM* Open_From_Chart() {
    auto* f = dynamic_cast<TO_DICT_RELATION_FORM*>(Create_Form_By_Id("O_DICT_RELATION_FORM"));
    EXPECT_NE(f, nullptr);
    if (!f) return nullptr;
    f->session_id(session_id());
    f->set_full_permission();
    f->text_buffer("BASE_DICT=ACC\nDETAIL_DICT=CC;PRJ");
    f->Language(T_Language::LATIN);
    f->Start_Form(f);
    f->show();
    return f;
  }

  std::vector<std::string> Stored(const std::string& level) {
    auto rows = Rows({"Select A.DETAIL_DICT_VAL From &S_OBJ_DEF_DETAIL_TBL A Where A.OWNER = \"DICT_REL\"",
                      "And A.BASE_DICT_VAL = \"" + std::string(kCash) + "\" And A.DETAIL_DICT_ID = \"CC\"",
                      level.empty() ? "And (A.ID_LEVEL = \"\" Or A.ID_LEVEL IS NULL)" : "And A.ID_LEVEL = \"" + level + "\"",
                      "Order By A.DETAIL_DICT_VAL"});
    std::vector<std::string> codes;
    for (int r = 0; r < rows->Rows_Count(); ++r) codes.push_back(Trim_Text(rows->Get_Cell_AsText("DETAIL_DICT_VAL", r)));
    return codes;
  }
};

TEST_P(Dict_Relation_Test, AnAccountsCostCentresStoredAsMandatoryAndLoadedAgain) {
  TO_DICT_RELATION_FORM* f = Open_From_Chart();
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(Editable(f, "BASE_DICT"));
  EXPECT_EQ(Value(f, "BASE_DICT"), "ACC");
  EXPECT_EQ(f->Combo("DETAIL_DICT")->Items_Count(), 2);
  EXPECT_EQ(Value(f, "DETAIL_DICT"), "CC");
  Type(f, "BASE_CODE", kCash);
  EXPECT_EQ(Value(f, "BASE_NAME"), "Account " + std::string(kCash));
  int row = f->New_Line();
  ASSERT_TRUE(Type_Cell(*f, f->Grid(), "OBJ_ID", row, "CC1"));
  EXPECT_EQ(Trim_Text(f->Col("OBJ_NAME")->Get_AsText(row)), "Centre CC1");
  row = f->New_Line();
  shown.clear();
  EXPECT_FALSE(Type_Cell(*f, f->Grid(), "OBJ_ID", row, "CC1"));
  EXPECT_TRUE(Last_Shown(-1130));
  EXPECT_FALSE(Type_Cell(*f, f->Grid(), "OBJ_ID", row, "CC9"));
  ASSERT_TRUE(Type_Cell(*f, f->Grid(), "OBJ_ID", row, "CC2"));
  Tick(f, "FORCE_EXIST");
  platform::simulate_click(*f->Panel()->Button("SYS_BTN_PROCESS"));
  EXPECT_EQ(f->F_Last_Result, 0);
  EXPECT_EQ(Stored("X"), (std::vector<std::string>{"CC1", "CC2"}));
  // The session knows the relation at once; the form is ready for the next account.
  EXPECT_TRUE(get_session_dict(session_id(), "ACC")->has_base_relation);
  EXPECT_EQ(Value(f, "BASE_CODE"), "");

  Type(f, "BASE_CODE", kCash);
  ASSERT_GE(f->Grid().Row_Count(), 2);
  EXPECT_EQ(Trim_Text(f->Col("OBJ_ID")->Get_AsText(2)), "CC2");
  EXPECT_EQ(Value(f, "FORCE_EXIST"), "1");
  // Activities: none stored for the account, the cost centres not shown.
  f->Combo("DETAIL_DICT")->AsText("PRJ");
  f->Load_Codes();
  EXPECT_EQ(Trim_Text(f->Col("OBJ_ID")->Get_AsText(1)), "");
  f->Combo("DETAIL_DICT")->AsText("CC");
  f->Load_Codes();
  Tick(f, "FORCE_EXIST");
  platform::simulate_click(*f->Panel()->Button("SYS_BTN_PROCESS"));
  EXPECT_EQ(Stored(""), (std::vector<std::string>{"CC1", "CC2"}));
  EXPECT_EQ(Stored("X"), std::vector<std::string>{});
}

TEST_P(Dict_Relation_Test, TheFormInBothLanguages) {
  TO_DICT_RELATION_FORM* f = Open_From_Chart();
  ASSERT_NE(f, nullptr);
  const std::string engine = maria() ? "maria" : "sqlite";
  // No cell editor stands over the rows until a cell is entered (in either language).
  const auto editors_shown = [f] {
    std::vector<std::string> ids;
    for (int i = 0; i < f->Grid().columncount(); ++i)
      if (O_Column* c = f->Grid().get_column(i); c && c->Has_Edit_Control() && c->Edit_Control()->Control() &&
                                                 c->Edit_Control()->Control()->visible())
        ids.push_back(c->ID());
    return ids;
  };
  platform::Application::instance().process_messages();
  EXPECT_EQ(editors_shown(), std::vector<std::string>{});
  Png(*f, "O_DICT_RELATION_FORM_" + engine);
  f->Language(T_Language::ARABIC);
  platform::Application::instance().process_messages();
  EXPECT_EQ(editors_shown(), std::vector<std::string>{});
  Png(*f, "O_DICT_RELATION_FORM_arabic_" + engine);
}

INSTANTIATE_TEST_SUITE_P(Engines, Dict_Relation_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
