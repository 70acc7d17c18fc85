// Popup menus: items by id at any depth, separators and numbering, modes, restricted items and the
// language of the captions.

#include "dictionary/users.h"
#include "forms/popup_menu.h"
#include "forms_fixture.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

using platform::Application;

TEST_F(FormsTest, PopupItemsAreFoundByIdAtAnyDepthAndNumberedSkippingSeparators) {
  auto* menu = new O_Form_PopupMenu(&Application::instance());
  menu->Language(T_Language::LATIN);
  int a = 0, b = 0;
  o_form_popup_item* first = menu->Add_Menu(
      "FIRST", "أول", [&](platform::Component&) { ++a; }, "First");
  menu->Add_Menu("SEP1", "-", nullptr, "word");  // "-" in Arabic makes a separator whatever the Latin says
  o_form_popup_item* second = menu->Add_Menu("SECOND", "ثاني", nullptr, "Second");
  o_form_popup_item* son = menu->Add_son_Menu(second, "SON", nullptr, "Son", "ابن");
  EXPECT_EQ(menu->count(), 3);
  EXPECT_TRUE(menu->get_item(1)->separator());
  EXPECT_EQ(first->caption(), "&1 First");
  EXPECT_EQ(menu->get_item(1)->caption(), "-");
  EXPECT_EQ(second->caption(), "&2 Second");
  EXPECT_EQ(son->caption(), "&1 Son");
  // The same id again updates the item where it stands (a son here), with no second item.
  EXPECT_EQ(menu->Add_Menu(
                "son", "ابن آخر", [&](platform::Component&) { ++b; }, "Other son"),
            son);
  EXPECT_EQ(son->caption(), "&1 Other son");
  son->click();
  EXPECT_EQ(b, 1);
  EXPECT_EQ(a, 0);
  // Arabic re-captions with the same accelerators.
  menu->Language(T_Language::ARABIC);
  EXPECT_TRUE(menu->right_to_left());
  EXPECT_EQ(second->caption(), "&2 ثاني");
  // From the tenth item on the accelerator is a letter.
  for (int i = 3; i <= 10; ++i) menu->Add_Menu("ITEM" + std::to_string(i), "بند", nullptr, "Item");
  EXPECT_EQ(menu->Get_Menu_By_Name("ITEM10")->caption(), "&A بند");
  menu->Clear_Menus();
  EXPECT_EQ(menu->count(), 0);
  delete menu;
}

TEST_F(FormsTest, AlwaysModesStickAndAdminItemsAreDisabledForOthers) {
  auto* menu = new O_Form_PopupMenu(&Application::instance());
  o_form_popup_item* item = menu->Add_Menu("ITEM", "بند", nullptr, "Item");
  item->mode(T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN);
  item->menu_visible(true);
  item->menu_enable(true);
  EXPECT_FALSE(item->visible());
  EXPECT_EQ(item->menu_visible(), LOGIC_FALSE);

  o_form_popup_item* other = menu->Add_Menu("OTHER", "آخر", nullptr, "Other");
  other->menu_enable(false);
  EXPECT_TRUE(other->visible());
  EXPECT_FALSE(other->enabled());
  EXPECT_TRUE(other->menu_enable());  // shown as displayed

  Current_User().Local_User_Type = T_User_Type::utDATA_ENTRY_USER;
  o_form_popup_item* admin = menu->Add_Menu_for_admin("ADMIN", "مشرف", nullptr, "Admin");
  EXPECT_TRUE(admin->visible());
  EXPECT_FALSE(admin->enabled());
  EXPECT_EQ(admin->is_allowed(), LOGIC_FALSE);
  o_form_popup_item* secured = menu->Add_Menu_Secured("SECURED", "مؤمن", nullptr, "Secured");
  EXPECT_EQ(secured->tag(), o_form_popup_item::kSecuredTag);
  EXPECT_EQ(secured->is_allowed(), LOGIC_TRUE);
  delete menu;
}

}  // namespace
}  // namespace zyl::test
