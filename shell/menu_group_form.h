#pragma once

// The menu groups of the main window's group panel (System Tools > "Def. Menu Groups"): per module,
// company and user ("NO": every user), named groups of leaf menu items in their order, kept in
// S_MENU_GROUP_TBL one row per item.
// - `Read_Menu_Groups` and `Save_Menu_Groups`: an administrator's or module super user's (checked
//   here, -1101); the save replaces the shown module's, company's and user's groups in one unit of
//   work, a failed write reported and nothing of it kept. Group ids are numbered by their place on
//   every save: module + "_" + user + "_" + place ("GL_NO_1"); a group without items is not kept.
// - `TMenu_Group_DEF_Form` ("MENU_GROUP_DEF_FORM"): the groups of the chosen module and user in a
//   grid, the items of the current group in a list, the running menu as a tree; "<" adds the tree's
//   leaf, Up, Down and Delete order the list; Save stores them.
//
// User-interface thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/process_form.h"

namespace zyl {

class O_ComboBox;
class O_Custom_Grid;
class O_ListBox;
class O_Menu_Tree;
class o_main_menu;

struct T_Menu_Group {
  std::string id, aname, lname;
  std::vector<std::string> items;  // menu ids, upper-cased, in order
};

// The groups of the module, the session's company and the user value, in group id order.
T_Result Read_Menu_Groups(std::string_view session_id, std::string_view module_id, std::string_view user_no,
                          std::vector<T_Menu_Group>& groups);
// Replaces them by the groups given, each numbered by its place (from 1).
T_Result Save_Menu_Groups(std::string_view session_id, std::string_view module_id, std::string_view user_no,
                          const std::vector<T_Menu_Group>& groups);

class TMenu_Group_DEF_Form : public O_PForm {
 public:
  static constexpr const char* Form_Id = "MENU_GROUP_DEF_FORM";
  explicit TMenu_Group_DEF_Form(platform::Component* owner);
  ~TMenu_Group_DEF_Form() override;

  O_ComboBox* Modules() const;
  O_ComboBox* Users() const;
  O_Custom_Grid* Group_Grid() const { return f_grid; }
  O_ListBox* Items_List() const { return f_list; }
  O_Menu_Tree* Menu_Tree() const { return f_tree; }
  std::string Module() const;
  std::string User_No() const;
  // The groups as the grid holds them, one per row (a row without a name or items included).
  std::vector<T_Menu_Group> Shown_Groups() const;

  void Read_Groups();
  // A user chosen: his stored groups are shown, unless groups were typed and not saved; those stay
  // when he has none stored, and otherwise the question says that they are not saved and OK keeps
  // them (to be saved under him), Cancel shows his stored groups.
  void User_Chosen();
  // Groups typed or changed since the groups were last read or saved.
  bool Groups_Typed() const;
  void Show_Row_Items(int row);
  void Add_Item();
  void Move_Item(bool up);
  void Delete_Item();
  void Save();

 protected:
  void Set_Form_Defaults() override;

 private:
  void Start();
  void Fill_Modules();
  void Fill_Users();
  void Store_Row_Items();
  int Grid_Row() const;
  O_Custom_Grid* f_grid = nullptr;
  O_ListBox* f_list = nullptr;
  O_Menu_Tree* f_tree = nullptr;
  // The running menu as the tree shows it: a copy, so that the tree's settings never reach the menu
  // the program runs on.
  std::unique_ptr<o_main_menu> f_menu;
  bool f_loading = false;
  // The groups as last read or saved: what the grid holds when nothing was typed.
  std::vector<T_Menu_Group> f_read_groups;
  void Show_Groups(const std::vector<T_Menu_Group>& groups);
};

void Register_Menu_Group_Form();

}  // namespace zyl
