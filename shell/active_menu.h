#pragma once

// The program's menus as the user meets them.
//
// A module's menu is its design-time tree (shell/gl_menu.h for the ledger) changed by the company's
// rows of the menu table S_Menu_Tbl; the process keeps one such menu per module and company
// (dictionary/menus.h) and composes from them the one active main menu that the main window's menu
// bar, tree panel, group panel and button grid show. Its items carry their own click road.
//
// The click road checks before it acts: an item whose permission set grants nothing shows -1088 and
// nothing else happens (no handler runs, no form is made); then the main module's ProcessMenu rule;
// then a handler registered under the item's form id; then the form; then an external form program.
// Forms opened by id from other forms pass the same permission check (Install_Menu_Form_Check).
//
// An external form program is only ever a plain file name inside the program's "Forms/" folder,
// started from an argument vector with its parameter file (0600, in a 0700 folder) as its only
// argument; the file is removed once the program has ended. S_Menu_Tbl is a table others can
// write, so a name with a folder, "..", or any other path is refused.

#include <memory>
#include <string>
#include <string_view>

#include "database/fields.h"
#include "dictionary/menus.h"
#include "foundation/enums.h"
#include "platform/ui/graphics.h"

namespace zyl {

// ---------------------------------------------------------------------------------------------
// Captions and codes

// The accelerator of a list order: "&1 " .. "&9 ", then "&A " for 10, "&B " for 11 ...; none for 0.
std::string Menu_Accelerator(int list_order);
// Either stored caption "-", or both empty.
bool Is_Menu_Separator(const O_Menu_Item& item);
// The displayed captions: the stored one, else the bound dictionary's name in that language, then
// the caption text of the item's caption id when caption texts are in use.
std::string Menu_Item_ACaption(const O_Menu_Item& item);
std::string Menu_Item_LCaption(const O_Menu_Item& item);
// The displayed captions of the item and of the branches above it, from the top of the menu down,
// joined by " › " ("System Tools › Reports"): branches of the same caption under different fathers
// read apart in a list of branches.
std::string Menu_Item_Path_ACaption(const O_Menu_Item& item);
std::string Menu_Item_Path_LCaption(const O_Menu_Item& item);
// The text shown in the language: the accelerator and the caption, or "-" for a separator.
std::string Menu_Item_Caption(const O_Menu_Item& item, T_Language language);

// ACCESSTYPE codes of the menu table ("READWRITE" ...; compared trimmed and upper-cased; an unknown
// code reads as PROCESS_ACCESS).
T_Access_Type Access_Type_From_Code(std::string_view code);
std::string Access_Type_Code(T_Access_Type access);

// Renumbers the sons of every item and the top level: a visible non-separator counts up from 1; a
// separator or hidden item repeats the number before it.
void Adjust_Order_List(o_main_menu& menu);

// ---------------------------------------------------------------------------------------------
// The active items and menus

class O_Active_Menu_Item : public O_Menu_Item {
 public:
  // A plain file name of the "Forms/" folder (stored trimmed and upper-cased, as the table writes it).
  std::string Exe_Name;
  // The module an item of the periods branch runs for; empty: the menu's module.
  std::string Running_Module_Id;
  int Help_Id = 0;
  T_Logic In_Bar = LOGIC_FALSE;
  T_Logic Has_Icon = LOGIC_FALSE;
  // The item's picture in the menus: the company's menu picture file of the item, when there is one
  // (Load_Menu_Pictures); empty shows none.
  platform::Bitmap Picture;
  // "1": every click makes a new form instead of reusing an open one.
  T_Logic new_from = LOGIC_FALSE;

  std::string Module_Id() const;
  // The stored form id, else the bound dictionary's form for the item's module.
  std::string Read_Form_Id() const;

  // The click road (see the header comment).
  virtual void Do_Menu_Click();
  // 0 when a form was found and opened (or refused for want of permission); 1456 when none.
  virtual T_Result Fire_Form();
  // 0 when a program was started.
  virtual T_Result Fire_Form_Program();
};

// A menu whose items are active items: the module menus the program builds and the active main menu.
class O_Active_Main_Menu : public o_main_menu {
 public:
  std::unique_ptr<O_Menu_Item> Create_Menu_Item() override;
  T_Language Language = T_Language::ARABIC;
};

// The one active main menu of the process (made on first use, freed by Free_Active_Main_Menu).
O_Active_Main_Menu& Active_Main_Menu();
void Free_Active_Main_Menu();

// ---------------------------------------------------------------------------------------------
// The menu table

// Applies one S_Menu_Tbl row to the item (exists: the item was found in the menu, so the row's access
// type is not taken).
void Fill_Menu_Item_From_Flds(O_Menu_Item& item, const O_Flds& row, bool exists);
// Writes the item as a menu-table row (every column of S_Menu_Tbl but the keys of company and menu).
void Menu_Item_To_Flds(const O_Menu_Item& item, O_Flds& row);
// Writes the item's row of the company: keyed by company and item id (the table's unique key), the
// module and main-menu ids among the data. The code of the write.
T_Result Save_Menu_Row(std::string_view session_id, std::string_view module_id, std::string_view main_menu_id,
                       const O_Menu_Item& item);
// Creates or changes an item of the active main menu from a description (text fields "MENU_ID",
// "FATHER_ID", "ACAPTION", "LCAPTION", "FORM_ID", "FORM_PARAM", "ACCESS_TYPE" as the menu table's
// codes, "DICT_ID", "MODULE_ID"), and writes its row (Save_Menu_Row, under that module and the
// active menu's id). An empty "MENU_ID" changes nothing (0). The item moves from its present father
// to the new one; under a father it takes his in-bar, icon and group settings, his help when he has
// one, and his permissions, and his sons are renumbered; an item with a form id names him as its
// father. A father the menu does not hold leaves the item out of the menu, its row written all the
// same. Administrators only, as Save_Menu_Row: a refusal changes nothing, in memory either.
T_Result Save_Menu_Item(std::string_view session_id, const O_Flds& description);
// Whether the company's stored row of that id opens another form than `form_id`: the ids made from a
// report's code ("Q_" + module + "_" + company + "_" + code) are shared by user reports and user list
// reports, whose codes are numbered apart, and one must never take the other's item.
bool Menu_Id_Held_By_Other(std::string_view session_id, std::string_view menu_id, std::string_view form_id);
// Applies the company's rows of the module (and the rows for every module) to the menu: a row
// changes the item of its id or adds one; VISIBLE "0" removes the item with its branch; new items
// whose father comes later wait and attach after the last row. Always 0.
T_Result Load_Menu_Table_Rows(std::string_view session_id, std::string_view module_id, o_main_menu& menu,
                              std::string_view extra_condition = {});

// Installs the builder of module menus: the data module's tree as active items, then the company's
// menu-table rows; and the permission check of forms opened by id (Install_Menu_Form_Check).
void Install_Shell_Menu_Services();
void Remove_Shell_Menu_Services();

// ---------------------------------------------------------------------------------------------
// Composing the active main menu

// The module menus of the program's modules merged into the active main menu (one module: that
// menu itself), empty top-level items dropped, System Tools added last, then the company's
// system-level rows (module "00"). 0.
T_Result Build_Active_Main_Menu(std::string_view session_id, std::string_view sub_menu_id);
// The System Tools branch, built in code.
void Add_System_Tools_Menu(o_main_menu& menu);

// Every item of the menu takes the picture of its menu picture file (the session's menu images
// folder, the item id, ".png"), read by its content; an item without a readable file shows none.
void Load_Menu_Pictures(std::string_view session_id, o_main_menu& menu);

// The program's icon per module: the session's images folder, "/PROG/", the module id, ".ico".
std::string Module_Icon_File(std::string_view session_id, std::string_view module_id);
// The application's icon from that file: 0 (a file that cannot be read leaves the default icon), or
// -1179 when there is no such file.
T_Result Load_Module_Icon(std::string_view session_id, std::string_view module_id);
// Writes the application's icon to that file, its folder made when missing: 0, or -1 when there is
// no icon or the file cannot be written.
T_Result Save_Module_Icon(std::string_view session_id, std::string_view module_id);

// The check forms opened by id pass: a form that menu items open may be opened only when one of
// them grants something to the current user (-1088 otherwise). Forms no item opens are free.
bool Menu_Form_Allowed(std::string_view form_id);

}  // namespace zyl
