/*
 * Checks how menus are built, filtered by permission, ordered and looked up. A small design tree
 * is converted into a main menu, which the permission tests build afresh for each case because
 * Assign_Perm rewrites the visibility and letters of its items in place. The form lookup tests go
 * through a process-wide menu list and builder, so their fixture resets both around each test. Ids
 * are given in mixed case throughout, since lookups have to ignore it.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "dictionary/menus.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// A small module menu: three branches with definition, report and process items.
std::unique_ptr<O_ZYLMenu> Design_Tree() {
  // Later counts depend on this shape: three branches plus five visible leaves give the 8 items of
  // a built menu.
  auto tree = std::make_unique<O_ZYLMenu>();
  tree->Id = "GL_MAIN";
  tree->module_id = "GL";
  // The lower-case id comes back as GL_BASICS from the built menu. Each branch is filled before
  // the next one is added, so no reference is used after Items has grown.
  O_ZYLMenuItem& basics = tree->Items.Add({.Id = "gl_basics", .ACaption = "الأساسيات", .LCaption = "Basics"});
  // The one item with a Dict_Id, so a lookup by dictionary has a single possible answer.
  basics.Add({.Id = "B_GL_AC",
              .ACaption = "الحسابات",
              .LCaption = "Accounts",
              .Form_id = "GL_ACCOUNTS",
              .Dict_Id = "ACC",
              .Access_Type = T_Access_Type::READ_WRITE_ACCESS});
  // A separator is an ordinary item: it counts as a son and super users get full letters on it,
  // but NO_ACCESS keeps it hidden from data entry users.
  basics.Add(
      {.Id = "BASICS_SEP1", .ACaption = "-", .LCaption = "-", .Access_Type = T_Access_Type::NO_ACCESS});
  basics.Add({.Id = "B_GL_CC",
              .ACaption = "مراكز التكلفة",
              .LCaption = "Cost centres",
              .Form_id = "GL_CC",
              .Access_Type = T_Access_Type::READ_WRITE_ACCESS});
  basics.Add({.Id = "B_GL_OLD", .LCaption = "Retired", .Form_id = "GL_OLD", .Visible = false});
  O_ZYLMenuItem& reports =
      tree->Items.Add({.Id = "GL_REPORTS", .ACaption = "التقارير", .LCaption = "Reports"});
  reports.Add({.Id = "R_GL_TB",
               .ACaption = "ميزان المراجعة",
               .LCaption = "Trial balance",
               .Form_id = "GL_TB",
               .Access_Type = T_Access_Type::REPORT_ACCESS});
  O_ZYLMenuItem& process =
      tree->Items.Add({.Id = "GL_PROCESS", .ACaption = "العمليات", .LCaption = "Processes"});
  process.Add({.Id = "P_GL_POST",
               .ACaption = "الترحيل",
               .LCaption = "Posting",
               .Form_id = "GL_POST",
               .Access_Type = T_Access_Type::PROCESS_ACCESS});
  return tree;
}

// The design tree is destroyed on return, so the menu must not depend on it afterwards.
std::unique_ptr<o_main_menu> Built_Menu() {
  auto tree = Design_Tree();
  auto menu = std::make_unique<o_main_menu>();
  menu->Assign_From_ZYLMenu(tree.get());
  return menu;
}

TEST(Menus, BuiltFromTheDesignTree) {
  auto menu = Built_Menu();
  EXPECT_EQ(menu->Id, "GL_MAIN");
  EXPECT_EQ(menu->Module_Id, "GL");
  ASSERT_EQ(menu->Count(), 3);
  O_Menu_Item* basics = menu->Get_item(0);
  EXPECT_EQ(basics->Id(), "GL_BASICS");
  ASSERT_EQ(basics->Count(), 3);  // the invisible design item is left out
  EXPECT_EQ(menu->Get_Menu_Item("B_GL_OLD"), nullptr);
  // Surrounding blanks are dropped as well as case.
  O_Menu_Item* accounts = menu->Get_Menu_Item(" b_gl_ac ");
  ASSERT_NE(accounts, nullptr);
  EXPECT_EQ(accounts->Father_Menu(), basics);
  EXPECT_EQ(accounts->Father_Id, "GL_BASICS");
  EXPECT_EQ(accounts->main_menu(), menu.get());
  EXPECT_EQ(accounts->menu_level(), 2);
  EXPECT_EQ(accounts->Access_Type(), T_Access_Type::READ_WRITE_ACCESS);
  EXPECT_EQ(accounts->Perm().Access_Type(), T_Access_Type::READ_WRITE_ACCESS);
  EXPECT_EQ(menu->Get_Menu_By_Form_ID("gl_tb"), menu->Get_Menu_Item("R_GL_TB"));
  EXPECT_EQ(menu->Get_Menu_By_Dict_ID("acc"), accounts);

  // Ids are appended depth first, a father before its sons, and one already in the list is not
  // repeated: 2 given plus 8 items less the shared R_GL_TB makes 9.
  T_Strings ids = {"R_GL_TB", "OTHER"};
  menu->add_menu2List(ids);
  const T_Strings expected = {"R_GL_TB", "OTHER",      "GL_BASICS",  "B_GL_AC",  "BASICS_SEP1",
                              "B_GL_CC", "GL_REPORTS", "GL_PROCESS", "P_GL_POST"};
  EXPECT_EQ(ids, expected);
}

// Assign_Perm with items hidden, by user type: the letters of every item that shows, and nothing
// else showing.
TEST(Menus, AssignPermByUserType) {
  // The whole shown map is compared, so an item missing from it must be hidden.
  struct Case {
    const char* name;
    T_User_Type type;
    std::map<std::string, std::string> stored;  // menu id -> letters given in the permission list
    std::map<std::string, std::string> shown;   // menu id -> letters of every visible item
  };
  const std::string all = "IUDVPAC";
  // A branch shows with "A" once one of its sons shows. A stored row replaces the user type's
  // default for that item alone: the empty row hides B_GL_CC, while B_GL_AC keeps "IUDP".
  const Case cases[] = {
      {"normal user without rows", T_User_Type::utNORMAL_USER, {}, {}},
      {"normal user with a row",
       T_User_Type::utNORMAL_USER,
       {{"b_gl_ac", "IU"}},
       {{"GL_BASICS", "A"}, {"B_GL_AC", "IU"}}},
      {"data entry",
       T_User_Type::utDATA_ENTRY_USER,
       {},
       {{"GL_BASICS", "A"}, {"B_GL_AC", "IUDP"}, {"B_GL_CC", "IUDP"}}},
      {"data entry, a row takes a right away",
       T_User_Type::utDATA_ENTRY_USER,
       {{"B_GL_CC", ""}},
       {{"GL_BASICS", "A"}, {"B_GL_AC", "IUDP"}}},
      {"query and report", T_User_Type::utQUERY_REPORT_USER, {}, {{"GL_REPORTS", "A"}, {"R_GL_TB", "VPAC"}}},
  };
  for (const Case& c : cases) {
    auto menu = Built_Menu();
    O_main_Menu_Perm perms("GL");
    for (const auto& [id, letters] : c.stored) {
      // The letters decide the outcome, not the access type given here: "IU" ends as exactly "IU"
      // on the menu item.
      auto item = std::make_unique<O_Menu_Item_Perm>(T_Access_Type::READ_WRITE_ACCESS);
      item->menu_Id = id;
      item->Perm->astext(letters);
      perms.Add(std::move(item));
    }
    EXPECT_EQ(menu->Assign_Perm(true, c.type, &perms), 0);
    std::map<std::string, std::string> shown;
    menu->For_Each_Item([&](O_Menu_Item& item) {
      if (item.Visible) shown[item.Id()] = item.Perm().astext();
    });
    EXPECT_EQ(shown, c.shown) << c.name;
  }

  // These types need no permission list, hence the null, and get every letter even on branches and
  // the separator.
  for (T_User_Type super : {T_User_Type::utMODULE_COMPANY_SUPER_USER, T_User_Type::utMODULE_SUPER_USER,
                            T_User_Type::utCOMPANY_SUPER_USER, T_User_Type::utADMIN_USER}) {
    auto menu = Built_Menu();
    menu->Assign_Perm(true, super, nullptr);
    // Without the count, a walk that visited nothing would pass.
    int items = 0;
    menu->For_Each_Item([&](O_Menu_Item& item) {
      ++items;
      EXPECT_TRUE(item.Visible) << item.Id();
      EXPECT_EQ(item.Perm().astext(), all) << item.Id();
      EXPECT_EQ(item.Perm().Access_Type(), T_Access_Type::ALL_ACCESS);
    });
    EXPECT_EQ(items, 8);
  }
}

TEST(Menus, AssignPermWithoutHidingOnlyShowsGrantedBranches) {
  auto menu = Built_Menu();
  // Starts with branches hidden and leaves visible, so GL_REPORTS can only become visible through
  // Assign_Perm.
  menu->For_Each_Item([](O_Menu_Item& item) { item.Visible = item.Count() == 0; });
  menu->Assign_Perm(false, T_User_Type::utQUERY_REPORT_USER, nullptr);
  EXPECT_TRUE(menu->Get_Menu_Item("GL_REPORTS")->Visible);
  EXPECT_FALSE(menu->Get_Menu_Item("GL_BASICS")->Visible);
  EXPECT_TRUE(menu->Get_Menu_Item("B_GL_AC")->Visible);  // nothing is hidden without the flag
  // Visible yet without a single right: when hiding is off, visibility says nothing about
  // permission.
  EXPECT_EQ(menu->Get_Menu_Item("B_GL_AC")->Perm().Has_One_True(), '0');
}

TEST(Menus, InsertMenuPlacesByOrder) {
  o_main_menu menu;
  // The new item belongs to no father until it is handed to Insert_Menu or Add_Menu.
  auto make = [&](std::string_view id, int order) {
    auto item = menu.Create_Menu_Item();
    item->Id(id);
    item->Order = order;
    return item;
  };
  O_Menu_Item* father = menu.Insert_Menu(make("F", 1));
  for (auto [id, order] : {std::pair{"A", 1}, {"B", 2}, {"C", 5}}) father->Insert_Menu(make(id, order));
  father->Insert_Menu(make("b", 3));  // the same id re-inserted lands before the son ordered 5
  father->Insert_Menu(make("D", 3));  // a new id is appended
  // A duplicate left by the second "b" would give ABBCD, and placing D by its order would give
  // ABDC.
  std::string ids;
  for (int i = 0; i < father->Count(); ++i) ids += father->Get_Item(i)->Id();
  EXPECT_EQ(ids, "ABCD");
  EXPECT_EQ(father->Get_Menu_Son("b")->Order, 3);

  // A top-level item with an Order goes before the first item of greater Order.
  menu.Insert_Menu(make("Z", 9));
  // The top level holds orders 1 and 9, so 4 lands between them at index 1.
  menu.Insert_Menu(make("Y", 4));
  EXPECT_EQ(menu.Get_item(1)->Id(), "Y");
  // Add_Menu finds the place through Father_Id and answers '0' when no such father exists.
  auto orphan = make("O", 0);
  orphan->Father_Id = "NOWHERE";
  EXPECT_EQ(menu.Add_Menu(std::move(orphan)), '0');
  auto son = make("S", 0);
  son->Father_Id = "z";
  EXPECT_EQ(menu.Add_Menu(std::move(son)), '1');
  EXPECT_EQ(menu.Get_Menu_Item("S")->Father_Menu(), menu.Get_Menu_Item("Z"));
}

class Form_Menu_Id_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    // Menus left in the list by another test would be found there and spoil the build count.
    Main_Menu_List().Clear();
    Set_Module_Menu_Builder([this](std::string_view, std::string_view module_id, std::string_view,
                                   std::string_view) -> std::unique_ptr<o_main_menu> {
      // Counted before the module check, so a call that yields no menu counts too.
      ++builds;
      if (module_id != "GL") return nullptr;
      return Built_Menu();
    });
  }
  void TearDown() override {
    // The builder captured this fixture and must not outlive it.
    Set_Module_Menu_Builder(nullptr);
    Main_Menu_List().Clear();
  }
  int builds = 0;
};

TEST_F(Form_Menu_Id_Test, FormIdThenFormNameThenDictionary) {
  struct Case {
    const char* form_name;
    const char* form_id;
    const char* dict_id;
    const char* menu_id;
  };
  // In the first row the dictionary alone would lead to B_GL_AC, so R_GL_TB proves the form id
  // wins. The second row's form name is matched against the items' Form_id.
  const Case cases[] = {
      {"TGL_ACCOUNTS", "gl_tb", "ACC", "R_GL_TB"},         // the form id first
      {"GL_POST", "NO_SUCH_FORM", "", "P_GL_POST"},        // then the form name
      {"NO_SUCH_FORM", "NO_SUCH_FORM", "acc", "B_GL_AC"},  // then the dictionary
      {"X", "Y", "", ""},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    // A failed lookup must overwrite the caller's text with an empty one.
    std::string menu_id = "stale";
    get_form_menu_id("S", "GL", "01", "", c.form_name, c.form_id, c.dict_id, menu_id);
    EXPECT_EQ(menu_id, c.menu_id) << c.form_name << "/" << c.form_id << "/" << c.dict_id;
  }
  EXPECT_EQ(builds, 1);  // built once for the module and company, then found in the list
  ASSERT_NE(Main_Menu_List().Get_Module_Comp_Menu("GL", "01", ""), nullptr);
  EXPECT_EQ(Main_Menu_List().Get_Menu_Item("GL", "01", "P_GL_POST", "")->Form_id, "GL_POST");

  std::string menu_id;
  get_form_menu_id("S", "GL", "02", "", "", "GL_TB", "", menu_id);  // another company: its own menu
  EXPECT_EQ(menu_id, "R_GL_TB");
  EXPECT_EQ(builds, 2);
  // The builder returns null here, so the earlier R_GL_TB is cleared and the list keeps just the
  // two GL menus.
  get_form_menu_id("S", "AR", "01", "", "", "GL_TB", "", menu_id);  // a module without a menu
  EXPECT_EQ(menu_id, "");
  EXPECT_EQ(Main_Menu_List().Count(), 2);
}

TEST(Popup_Menu, ItemsAreEnabledAndFoundByName) {
  O_PopupMenu popup;
  o_popup_menu_item* insert = popup.Add_Menu("_GRID_INSERT_ROW", "إضافة سطر", "Insert row");
  popup.Add_Menu("_GRID_DELETE_ROW", "حذف سطر", "Delete row");
  // Adding a name already present, whatever its case, returns the existing item with its captions
  // replaced.
  EXPECT_EQ(popup.Add_Menu("_grid_insert_row", "إدراج", "Insert"), insert);
  ASSERT_EQ(popup.Count(), 2);
  EXPECT_EQ(popup.get_item(0)->Caption.LText(), "Insert");
  EXPECT_TRUE(popup.get_item(1)->menu_enable());
  // Disabling does not remove the item: it is still found by name.
  popup.get_item(1)->menu_enable(false);
  EXPECT_FALSE(popup.Get_Menu_By_Name("_GRID_DELETE_ROW")->menu_enable());
}

}  // namespace
}  // namespace zyl
