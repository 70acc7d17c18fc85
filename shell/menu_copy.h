#pragma once

// Copying menu items between run-time menus: the active main menu copies the module menus into itself,
// the permission editor copies them into the menu it shows.

#include <memory>

namespace zyl {

class O_Menu_Item;
class o_main_menu;

// A copy of the item and its branch, made by the target menu (the copy keeps the ids, captions, form,
// access type and permission set).
std::unique_ptr<O_Menu_Item> Copy_Menu_Item(const O_Menu_Item& from, o_main_menu& into);

}  // namespace zyl
