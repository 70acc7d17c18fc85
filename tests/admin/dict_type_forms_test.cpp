// The users' own dictionaries through their System Tools forms: a coded type saved on the
// "Dictionary Definition" form becomes the dictionary "DICT_<type>" of the company (three-digit codes,
// the code form and search) with a menu item under "Dictionary Codes Definition"; that item opens the
// code form of the list, whose saved codes are then the dictionary's codes wherever a form is bound
// to it (the audit log's criteria offer it and check a typed code against it). A width outside 1 to
// 255 is refused; another kind takes the menu item away.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "admin/dict_type_forms.h"
#include "admin/trans_log_reports.h"
#include "admin_fixture.h"
#include "controls/combo_box.h"
#include "controls/data_control.h"
#include "dictionary/code_lookups.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "forms/data_ctrl_makers.h"
#include "forms/menu_components.h"
#include "shell/active_menu.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

class Dict_Type_Forms_Test : public test_admin::Admin_Module_Test {
 protected:
  void SetUp() override {
    Admin_Module_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Register_Data_Ctrl_Makers();
    Prepare_Location();
    // The program's running menu, as its start installs it (the main window's refresh counted).
    Set_Running_Menu_Services({.Menu = [] { return static_cast<o_main_menu*>(&Active_Main_Menu()); },
                               .Changed = [this] { ++menu_changes_; }});
  }
  void TearDown() override {
    Set_Running_Menu_Services({});
    Admin_Module_Test::TearDown();
  }
  int menu_changes_ = 0;

  template <class F>
  F* Click(const std::string& item_id) {
    return Click_Menu_Item<F>(item_id, false);
  }
};

TEST_P(Dict_Type_Forms_Test, ACodedTypeGetsItsDictionaryMenuAndCodes) {
  auto* types = Click<TO_DICT_TYPE_FORM>("_DICT_TYPE");
  ASSERT_NE(types, nullptr);
  Type(*types, "DICT_TYPE_ID", "0007");
  auto* name = Ctrl(*types, "DICT_NAME");
  name->AText("فروع المبيعات");
  name->LText("Sales Branches");
  dynamic_cast<O_ComboBox*>(Ctrl(*types, "DATA_TYPE"))->Selected_Item(0);  // ID: a coded list
  EXPECT_EQ(Trim_Text(Ctrl(*types, "DATA_SIZE")->AsText()), "20");
  // A width outside 1 to 255 is refused.
  Ctrl(*types, "DATA_SIZE")->AsText("300");
  EXPECT_EQ(types->DATA_SIZEValidate(*Ctrl(*types, "DATA_SIZE")), DATA_SIZE_OUT_OF_RANGE);
  Ctrl(*types, "DATA_SIZE")->AsText("20");
  Png(*types, "dict_type_form_en");
  shown.clear();
  const int changes_before = menu_changes_;
  platform::simulate_key(*types, platform::vk::f(2));
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.back().find("saved"), std::string::npos) << shown.back();
  EXPECT_EQ(Trim_Text(Cell("S_DICT_TYPE_TBL", "COMP_ID;DICT_TYPE_ID", "LNAME", comp_ + ";0007")), "Sales Branches");
  EXPECT_EQ(Trim_Text(Cell("S_DICT_TBL", "COMP_ID;DICT_ID", "DICT_ID", comp_ + ";DICT_0007")), "DICT_0007");
  EXPECT_EQ(Trim_Text(Cell("S_MENU_TBL", "COMP_ID;MENU_ID", "FORM_PARAM", comp_ + ";DICT_0007")), "DICT_TYPE_ID;0007");
  EXPECT_EQ(Trim_Text(Cell("S_MENU_TBL", "COMP_ID;MENU_ID", "FATHER_ID", comp_ + ";DICT_0007")), "_DICT_VAL");
  const O_Dict* dict = get_session_dict(session_id(), "DICT_0007");
  ASSERT_NE(dict, nullptr);
  EXPECT_EQ(dict->Form_id, "O_DICT_VAL_FORM");
  EXPECT_EQ(dict->master_Table_Info_Name(), "S_DICT_VAL_TBL");
  EXPECT_EQ(dict->Format.Length(), 3);
  EXPECT_EQ(dict->Obj_Name.LText(), "Sales Branches");
  // The running menu shows the list's item at once, under the codes' branch, and it opens.
  {
    const O_Menu_Item* shown_item = Active_Main_Menu().Get_Menu_Item("DICT_0007");
    ASSERT_NE(shown_item, nullptr);
    ASSERT_NE(shown_item->Father_Menu(), nullptr);
    EXPECT_EQ(shown_item->Father_Menu()->Id(), "_DICT_VAL");
    EXPECT_EQ(shown_item->LCaption, "Sales Branches");
    EXPECT_EQ(shown_item->Perm().Has_One_True(), LOGIC_TRUE);
    EXPECT_EQ(menu_changes_, changes_before + 1);
  }
  types->close();

  // The list's menu item opens its code form.
  auto* codes = Click<TO_DICT_Val_Form>("DICT_0007");
  ASSERT_NE(codes, nullptr);
  EXPECT_EQ(codes->name(), "T_DICT_0007");
  EXPECT_EQ(codes->F_Init_Val(), "0007");
  EXPECT_EQ(Trim_Text(Ctrl(*codes, "DICT_TYPE_ID")->AsText()), "0007");
  for (const auto& [code, lname] : {std::pair<const char*, const char*>{"1", "Cairo"}, {"2", "Giza"}}) {
    Type(*codes, "DICT_VAL_ID", code);
    auto* n = Ctrl(*codes, "ID_NAME");
    n->AText(std::string("فرع ") + lname);
    n->LText(lname);
    shown.clear();
    platform::simulate_key(*codes, platform::vk::f(2));
    Png(*codes, "dict_codes_form_en");
    platform::simulate_key(*codes, platform::vk::f(3));  // a new record
  }
  EXPECT_EQ(Trim_Text(Cell("S_DICT_VAL_TBL", "COMP_ID;DICT_TYPE_ID;DICT_VAL_ID", "LNAME", comp_ + ";0007;001")), "Cairo");
  EXPECT_EQ(Trim_Text(Cell("S_DICT_VAL_TBL", "COMP_ID;DICT_TYPE_ID;DICT_VAL_ID", "LNAME", comp_ + ";0007;002")), "Giza");
  std::string aname, lname;
  EXPECT_EQ(get_code_names(session_id(), "DICT_0007", "002", aname, lname), 0);
  EXPECT_EQ(lname, "Giza");
  codes->close();

  // Used in a form: the audit log's criteria offer the new dictionary and check a code against it.
  auto* log = Click<TQ_SYS_TRANS_LOG>("_TRANS_LOG_REP");
  ASSERT_NE(log, nullptr);
  const auto& ids = log->Dict_Ids();
  const auto at = std::find(ids.begin(), ids.end(), "DICT_0007");
  ASSERT_NE(at, ids.end());
  dynamic_cast<O_ComboBox*>(Ctrl(*log, "DICT"))->Selected_Item(static_cast<int>(at - ids.begin()));
  EXPECT_EQ(Ctrl(*log, "FROM_ID")->Dict_ID(), "DICT_0007");
  shown.clear();
  Type(*log, "FROM_ID", "009");
  EXPECT_FALSE(shown.empty());  // no such code
  Type(*log, "FROM_ID", "001");
  log->close();

  // Another kind takes the menu item away.
  types = Click<TO_DICT_TYPE_FORM>("_DICT_TYPE");
  ASSERT_NE(types, nullptr);
  Type(*types, "DICT_TYPE_ID", "0007");
  dynamic_cast<O_ComboBox*>(Ctrl(*types, "DATA_TYPE"))->Selected_Item(1);
  platform::simulate_key(*types, platform::vk::f(2));
  EXPECT_EQ(Trim_Text(Cell("S_MENU_TBL", "COMP_ID;MENU_ID", "MENU_ID", comp_ + ";DICT_0007")), "");
  EXPECT_EQ(Trim_Text(Cell("S_DICT_TYPE_TBL", "COMP_ID;DICT_TYPE_ID", "DATA_TYPE", comp_ + ";0007")), "S");
  EXPECT_EQ(Active_Main_Menu().Get_Menu_Item("DICT_0007"), nullptr);
}

// A type id typed short takes its four digits, and a name typed in one language names the list in
// both: the list of a type named only in English is not a blank item of the Arabic menu.
TEST_P(Dict_Type_Forms_Test, AShortIdAndAOneLanguageNameMakeAWholeList) {
  auto* types = Click<TO_DICT_TYPE_FORM>("_DICT_TYPE");
  ASSERT_NE(types, nullptr);
  Type(*types, "DICT_TYPE_ID", "8");
  EXPECT_EQ(Trim_Text(Ctrl(*types, "DICT_TYPE_ID")->AsText()), "0008");
  Type(*types, "DICT_NAME", "Regions");
  dynamic_cast<O_ComboBox*>(Ctrl(*types, "DATA_TYPE"))->Selected_Item(0);  // ID: a coded list
  shown.clear();
  platform::simulate_key(*types, platform::vk::f(2));
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.back().find("saved"), std::string::npos) << shown.back();
  for (const char* field : {"ANAME", "LNAME"})
    EXPECT_EQ(Trim_Text(Cell("S_DICT_TYPE_TBL", "COMP_ID;DICT_TYPE_ID", field, comp_ + ";0008")), "Regions") << field;
  const O_Dict* dict = get_session_dict(session_id(), "DICT_0008");
  ASSERT_NE(dict, nullptr);
  EXPECT_EQ(dict->Obj_Name.AText(), "Regions");
  EXPECT_EQ(dict->Caption.AText(), "Regions");
  const O_Menu_Item* item = Active_Main_Menu().Get_Menu_Item("DICT_0008");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->ACaption, "Regions");
  types->close();
  // The menu as the next log-in builds it from the stored type.
  ASSERT_EQ(Build_Active_Main_Menu(session_id(), ""), 0);
  item = Active_Main_Menu().Get_Menu_Item("DICT_0008");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->ACaption, "Regions");
  // Its code form shows the type's name.
  auto* codes = Click<TO_DICT_Val_Form>("DICT_0008");
  ASSERT_NE(codes, nullptr);
  EXPECT_EQ(Trim_Text(Ctrl(*codes, "DICT_TYPE_NAME")->AsText()), "Regions");
  codes->close();
}

INSTANTIATE_TEST_SUITE_P(Engines, Dict_Type_Forms_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::ZYL_TEST_FILE
