// The extra-data definition form ("Additional Data Definition" of the System Tools): the administrator
// chooses the accounts as the main entry, double-clicks the cost centres and the currencies in the
// list of entries that can be added (the cost centres twice: one row), and presses PROCESS. The rows
// are stored with OBJ_ADD "1" and OBJ_SEGMENT "0", numbered in order, and the accounts' table gets a
// "DA_" column for each. A segment of the main entry's code flagged as additional data is listed
// among its objects, and a save leaves its segment row as it was. A clerk is refused the save.

#include "database/sessions.h"
#include "database/table_registry.h"
#include "database/table_schema_ops.h"
#include "dictionary/admin_rights.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/extra_data.h"
#include "dictionary/login.h"
#include "dictionary/users.h"
#include "controls/custom_buttons.h"
#include "controls/list_box.h"
#include "forms/extra_def_form.h"
#include "forms/med_form.h"
#include "forms/popup_menu.h"
#include "foundation/globals.h"
#include "gl_form_fixture.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

class Extra_Def_Form_Test : public GL_Form_Test {
 protected:
  void SetUp() override {
    GL_Form_Test::SetUp();
    if (IsSkipped()) return;
    Register_Extra_Def_Form();
  }
  void TearDown() override {
    Set_Form_Admin_Entry_Opener("DICT_ADD", nullptr);
    Unregister_Form_Class(TExtra_Def_Form::Form_Id);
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
  // The item of that id chosen, then double-clicked as the list reports a double click.
  static void Double_Click(O_ListBox& list, const std::string& id) {
    int i = 0;
    while (i < list.Items_Count() && Trim_Upper(list.Get_Buffer_Item(i)) != id) ++i;
    ASSERT_LT(i, list.Items_Count()) << id;
    list.Selected_Item(i);
    list.ListBox()->dbl_click();
    platform::Application::instance().process_messages();
    ASSERT_EQ(list.Selected_Item(), i) << id;
  }
  static void Press_Process(TExtra_Def_Form* f) { f->Panel()->Button("SYS_BTN_PROCESS")->click(); }
  long long Extra_Rows(const std::string& dict_id, const std::string& condition) {
    return Count("S_EXTRA_DATA_CONFIG_TBL", "A.DICT_ID = \"" + dict_id + "\" And " + condition);
  }
  bool Has_Column(O_Table_Info* table, const std::string& column) {
    T_Strings names{column};
    return Table_Has_Columns(session_id(), table, names) == LOGIC_TRUE;
  }
};

TEST_P(Extra_Def_Form_Test, AddedEntriesAreStoredOnceAndTheMainTableGetsTheirColumns) {
  auto* f = Open<TExtra_Def_Form>("Extra_Def_Form");
  ASSERT_NE(f, nullptr);
  ASSERT_GT(f->Dict_List()->Items_Count(), 0);
  Double_Click(*f->Dict_List(), "ACC");
  ASSERT_EQ(f->Dict_Id(), "ACC");
  // The main entry is not offered as its own extra object.
  for (int i = 0; i < f->Add_Dict_List()->Items_Count(); ++i) EXPECT_NE(f->Add_Dict_List()->Get_Buffer_Item(i), "ACC");
  Double_Click(*f->Add_Dict_List(), "CC");
  Double_Click(*f->Add_Dict_List(), "CC");
  Double_Click(*f->Add_Dict_List(), "CURR");
  O_Grid* g = f->Extra_Def_Grid();
  ASSERT_GT(f->Row_Of("CC"), 0);
  ASSERT_GT(f->Row_Of("CURR"), 0);
  int filled = 0;
  for (int r = 1; r <= g->Row_Count(); ++r) filled += Trim_Text(g->astext("RELATED_DICT", r)).empty() ? 0 : 1;
  EXPECT_EQ(filled, 2);
  EXPECT_EQ(Trim_Text(g->get_column_by_id("SHOW_DATA")->Get_AsText(f->Row_Of("CC"))), "CODE");
  Png(*f, "extra_def_" + std::string(maria() ? "maria" : "sqlite"));
  f->Language(T_Language::ARABIC);
  Png(*f, "extra_def_arabic_" + std::string(maria() ? "maria" : "sqlite"));
  f->Language(T_Language::LATIN);

  shown.clear();
  Press_Process(f);
  EXPECT_TRUE(Last_Shown(DATA_SAVED)) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(Extra_Rows("ACC", "A.OBJ_ADD = \"1\" And A.OBJ_SEGMENT = \"0\""), 2);
  EXPECT_EQ(Extra_Rows("ACC", "A.RELATED_DICT = \"CC\" And A.COUNTER = 1"), 1);
  EXPECT_EQ(Extra_Rows("ACC", "A.RELATED_DICT = \"CURR\" And A.COUNTER = 2"), 1);
  O_Table_Info* accounts = get_session_dict(session_id(), "ACC")->Table_Info();
  EXPECT_TRUE(Has_Column(accounts, "DA_CC"));
  EXPECT_TRUE(Has_Column(accounts, "DA_CURR"));
  EXPECT_EQ(dict_has_extra_data("ACC"), LOGIC_TRUE);
}

// The names of the added entries are shown in the form's language: opened in Arabic, an added entry
// and the stored ones read again show their Arabic names, and the Latin ones once it switches.
TEST_P(Extra_Def_Form_Test, TheNamesOfTheEntriesFollowTheFormsLanguage) {
  const O_Dict* cc = get_session_dict(session_id(), "CC");
  ASSERT_NE(cc, nullptr);
  ASSERT_NE(cc->Obj_Name.AText(), cc->Obj_Name.LText());
  auto* f = Open<TExtra_Def_Form>("Extra_Def_Form", T_Language::ARABIC);
  ASSERT_NE(f, nullptr);
  Double_Click(*f->Dict_List(), "ACC");
  Double_Click(*f->Add_Dict_List(), "CC");
  O_Grid* g = f->Extra_Def_Grid();
  O_Column* name = g->get_column_by_id("RELATED_DICT_NAME");
  auto shown = [&] { return Trim_Text(g->Cell_Display_Text(*name, f->Row_Of("CC"))); };
  ASSERT_GT(f->Row_Of("CC"), 0);
  EXPECT_EQ(shown(), cc->Obj_Name.AText()) << "added";
  Press_Process(f);
  ASSERT_GT(f->Row_Of("CC"), 0);
  EXPECT_EQ(shown(), cc->Obj_Name.AText()) << "read again after the save";
  Png(*f, "extra_def_names_arabic_" + std::string(maria() ? "maria" : "sqlite"));
  f->Language(T_Language::LATIN);
  EXPECT_EQ(shown(), cc->Obj_Name.LText());
  f->Language(T_Language::ARABIC);
  EXPECT_EQ(shown(), cc->Obj_Name.AText());
}

// The cost centres' code has a segment of activities that is also additional data: it is listed, and
// a save with another entry added keeps its segment row.
TEST_P(Extra_Def_Form_Test, ASegmentFlaggedAsAdditionalDataIsListedAndKept) {
  ASSERT_EQ(Add("S_EXTRA_DATA_CONFIG_TBL", {{"MODULE_ID", "GL"}, {"COMP_ID", "001"}, {"DICT_ID", "CC"},
                                            {"RELATED_DICT", "PRJ"}, {"OBJ_ADD", "1"}, {"OBJ_SEGMENT", "1"},
                                            {"SHOW_TYPE", "TEXT"}}),
            0);
  auto* f = Open<TExtra_Def_Form>("Extra_Def_Form");
  ASSERT_NE(f, nullptr);
  Double_Click(*f->Dict_List(), "CC");
  ASSERT_GT(f->Row_Of("PRJ"), 0);
  Double_Click(*f->Add_Dict_List(), "CURR");
  shown.clear();
  Press_Process(f);
  EXPECT_TRUE(Last_Shown(DATA_SAVED)) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(Extra_Rows("CC", "A.RELATED_DICT = \"PRJ\" And A.OBJ_SEGMENT = \"1\" And A.SHOW_TYPE = \"TEXT\""), 1);
  EXPECT_EQ(Extra_Rows("CC", "A.RELATED_DICT = \"CURR\" And A.OBJ_SEGMENT = \"0\""), 1);
}

// A row added with "<" and not yet saved stays while the user works in the grid. The form opens with
// the accounts chosen as the main entry, the focus in that list and the cost centres first among the
// entries to add: "<" adds them, and a click into the row's Show Type cell (the focus leaving the main
// list) keeps the row, which the save then stores.
TEST_P(Extra_Def_Form_Test, AClickInTheGridKeepsTheRowAddedButNotSaved) {
  auto* f = Open<TExtra_Def_Form>("Extra_Def_Form");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(f->Dict_List()->Get_Buffer_Item(f->Dict_List()->Selected_Item()), "ACC");
  ASSERT_EQ(f->Add_Dict_List()->Get_Buffer_Item(f->Add_Dict_List()->Selected_Item()), "CC");
  ASSERT_NE(f->active_control(), nullptr);
  ASSERT_EQ(f->active_control()->parent(), f->Dict_List());
  auto* add = dynamic_cast<o_button*>(f->find_component("add_obj_btn"));
  ASSERT_NE(add, nullptr);
  platform::simulate_click(*add->Inner());
  const int row = f->Row_Of("CC");
  ASSERT_GT(row, 0);
  O_Grid* g = f->Extra_Def_Grid();
  O_Column* show = g->get_column_by_id("SHOW_DATA");
  const platform::Rect h = g->Header_Rect(*show);
  platform::simulate_click(*g, (h.left + h.right) / 2, g->Get_data_Cell_Top(*show, row) + 4);
  platform::Application::instance().process_messages();
  EXPECT_EQ(f->Row_Of("CC"), row) << "the unsaved row is still there";
  ASSERT_NE(g->Current_Column(), nullptr);
  EXPECT_EQ(g->Current_Column()->ID(), "SHOW_DATA");
  EXPECT_EQ(g->Current_Row(), row);
  Png(*f, "extra_def_click_" + std::string(maria() ? "maria" : "sqlite"));
  shown.clear();
  Press_Process(f);
  EXPECT_TRUE(Last_Shown(DATA_SAVED)) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(Extra_Rows("ACC", "A.RELATED_DICT = \"CC\" And A.SHOW_TYPE = \"CODE\""), 1);
  // Cleared, the grid is empty; the main entry chosen again reads its stored rows.
  platform::simulate_click(*f->Panel()->Button("SYS_BTN_CLEAR_FORM"));
  EXPECT_EQ(f->Row_Of("CC"), 0);
  Double_Click(*f->Dict_List(), "ACC");
  EXPECT_GT(f->Row_Of("CC"), 0);
}

TEST_P(Extra_Def_Form_Test, AClerkIsRefusedTheSave) {
  Log_In_As("CLERK", T_User_Type::utNORMAL_USER);
  auto* f = Open<TExtra_Def_Form>("Extra_Def_Form");
  ASSERT_NE(f, nullptr);
  Double_Click(*f->Dict_List(), "ACC");
  Double_Click(*f->Add_Dict_List(), "CC");
  shown.clear();
  Press_Process(f);
  EXPECT_TRUE(Last_Shown(ADMIN_ONLY)) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(Extra_Rows("ACC", "A.OBJ_ADD = \"1\""), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, Extra_Def_Form_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
