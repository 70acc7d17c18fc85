#pragma once

// The main window and the views of the active main menu it holds.
//
//  - O_Menu_Bar: the menu bar, one entry per top-level item (System Tools last) with its branch of
//    sub-menus; a chosen item runs its click road.
//  - O_Panel_Menu_Tree / O_Panel_MenuTree: the whole menu as a tree (the framework's owner-drawn tree)
//    and the panel that holds it; double-click or Enter runs a leaf item; its "Menu Property" entry
//    (renaming an item of the company's menu) is the administrators' alone.
//  - O_Groups_Menu_Panel: the user's menu groups of S_MENU_GROUP_TBL, one open at a time.
//  - O_Menus_Areas: the menu as a grid of large buttons, one block per top-level menu.
//  - TMaster_Form: the window itself: maximised, it ignores restore, and asks before closing; it
//    closes the open forms first and stays when one refuses; "S_NOT_CLOSED_PROG" keeps it open. With
//    "_ASSIGN_FORM2TAB" on it holds a page control on whose tab sheets forms open; its first sheet holds
//    the tree panel, the group panel and the button grid.
// Every view runs items through the item's own click road (shell/active_menu.h), which checks the
// user's permission before anything runs.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "controls/tree.h"
#include "forms/pre_form.h"
#include "platform/ui/control.h"
#include "platform/ui/menus.h"
#include "shell/active_menu.h"
#include "shell/speed_bar.h"

namespace zyl::platform {
class SpeedButton;
class PushButton;
class Label;
class TabSheet;
}  // namespace zyl::platform

namespace zyl {

class O_PageControl;
class ZYL_Status_Panel;

// The main menu on the platform's menu bar: one entry per visible top-level item with its whole
// branch; a chosen item runs its click road. Right to left in Arabic.
class O_Menu_Bar : public platform::MainMenu {
 public:
  explicit O_Menu_Bar(platform::Component* owner);
  void Load(o_main_menu& menu, T_Language language);
  int Count() const { return shown_count(); }
  // The caption of a top-level entry as shown.
  std::string Button_Caption(int index) const { return shown_caption(index); }
  // Chooses the item of that id as a click on its entry does (false when it does not show).
  bool Choose(std::string_view id) { return choose(std::string(id)); }
};

// The menu as a tree: one node per visible item (its data the item, its id the item's id), captioned
// in both languages; the tree shows the language it is given.
class O_Custom_Panel_Menu_Tree : public O_CustomTree {
 public:
  explicit O_Custom_Panel_Menu_Tree(platform::Component* owner);
  o_main_menu* Main_Menu() const { return F_Main_Menu; }
  const std::string& Main_Menu_Id() const { return F_Main_Menu_Id; }
  void Main_Menu_Id(std::string_view id) { F_Main_Menu_Id = std::string(id); }
  // Shows the menu: every visible top-level item a root node, every visible son at every depth a
  // node below its father; a separator reads 70 dashes in both languages. 0.
  T_Result Begin_Loading(o_main_menu& menu);
  static O_Menu_Item* Item_Of(const O_TreeNode* node);
  // Runs the node's item when it is a leaf (a branch opens or closes); true when an item ran.
  bool Run_Node(O_TreeNode* node);
  // "Menu Property": the administrators' alone; nothing on a branch. Opens the menu attribute form
  // for the node's item; "1" when it saved, and then the node shows the new captions and
  // On_Menu_Changed runs.
  T_Logic Menu_Property(O_TreeNode* node);
  std::function<void()> On_Menu_Changed;
  // The node's place among its siblings, from 1.
  std::string Node_Label(const O_TreeNode* node) const override;
  static constexpr const char* Menu_Attribute_Command = "MENU_ATTRIBUTE";
  // The tree's context menu adds "Menu Property" to expand all and collapse all.
  std::string Command_Caption(std::string_view command) const override;
  bool Run_Command(std::string_view command) override;
  void key_down(std::uint16_t& key, platform::ShiftState shift) override;
  void dbl_click() override;

 private:
  void Add_Branch(O_TreeNode* parent, O_Menu_Item& item);
  o_main_menu* F_Main_Menu = nullptr;
  std::string F_Main_Menu_Id;
};

class O_Panel_Menu_Tree : public O_Custom_Panel_Menu_Tree {
 public:
  explicit O_Panel_Menu_Tree(platform::Component* owner) : O_Custom_Panel_Menu_Tree(owner) {}
};

class O_Panel_MenuTree : public platform::CustomPanel {
 public:
  explicit O_Panel_MenuTree(platform::Component* owner);
  O_Panel_Menu_Tree* Tree() const { return f_tree; }
  T_Result Begin_Loading(o_main_menu& menu) { return f_tree->Begin_Loading(menu); }
  T_Language Language() const { return f_tree->Language(); }
  void Language(T_Language language) { f_tree->Language(language); }
  // All nodes of the tree, shown or folded.
  int Node_Count() const;

 private:
  O_Panel_Menu_Tree* f_tree = nullptr;
};

class O_Groups_Menu_Panel : public platform::CustomPanel {
 public:
  explicit O_Groups_Menu_Panel(platform::Component* owner);
  struct T_Group {
    std::string Id;
    std::string ACaption, LCaption;
    std::vector<O_Menu_Item*> Items;
  };
  // Reads the groups of the module, company and user (and of all users, "NO") with their items. 0.
  T_Result Load_Groups(std::string_view session_id, std::string_view module_id, std::string_view user_id,
                       o_main_menu& menu);
  int Group_Count() const { return static_cast<int>(f_groups.size()); }
  const T_Group& Group(int index) const { return f_groups.at(static_cast<std::size_t>(index)); }
  int Active_Group_Index() const { return f_active; }
  void Active_Group_Index(int index);
  void Language(T_Language language);
  // Runs the item of the active group at the position.
  void Run_Icon(int index);

 private:
  void Layout();
  std::vector<T_Group> f_groups;
  std::vector<platform::PushButton*> f_group_buttons;
  std::vector<platform::SpeedButton*> f_icons;
  int f_active = -1;
  T_Language f_language = T_Language::ARABIC;
};

// The grid metrics of the menu areas for N buttons: row height, gap between blocks, columns.
struct T_Area_Metrics {
  int Row_Height = 0;
  int Gap = 0;
  int Columns = 0;
};
T_Area_Metrics Menu_Area_Metrics(int buttons, T_Area_Metrics kept = {});

class O_Menus_Areas {
 public:
  explicit O_Menus_Areas(platform::WinControl& holder);
  ~O_Menus_Areas();
  // One button per visible leaf below each top-level item but System Tools.
  void Load_From_Menu(o_main_menu& menu, T_Language language);
  int count() const { return static_cast<int>(f_buttons.size()); }
  platform::SpeedButton* Get_Item(int index) const { return f_buttons.at(static_cast<std::size_t>(index)); }
  O_Menu_Item* Item(int index) const { return f_items.at(static_cast<std::size_t>(index)); }
  bool Visible() const { return f_visible; }
  void Visible(bool on);
  void Layout(int top);

 private:
  platform::WinControl& f_holder;
  std::vector<O_Menu_Item*> f_items;
  std::vector<int> f_blocks;
  std::vector<platform::SpeedButton*> f_buttons;
  T_Area_Metrics f_metrics;
  bool f_visible = false;
};

class TMaster_Form : public o_preForm {
 public:
  explicit TMaster_Form(platform::Component* owner);
  ~TMaster_Form() override;

  O_Menu_Bar* Menu_Bar() const { return f_menu_bar; }
  O_Panel_MenuTree* Panel_MenuTree() const { return f_tree; }
  platform::CustomPanel* Panel_Tree() const { return f_panel_tree; }
  O_Groups_Menu_Panel* Groups_Menu_Panel() const { return f_groups; }
  O_Menus_Areas* Menus_Areas() const { return f_areas.get(); }
  O_GradLabel* Logo_Label() const { return f_logo; }
  // Shown in the window's middle when the user's rights leave him no menu entry (System Tools aside).
  platform::Label* No_Menu_Notice() const { return f_no_menu; }
  ZYL_Status_Panel* Status_Panel() const { return f_status; }
  // The page control of the tabbed mode and its first sheet (nil otherwise).
  O_PageControl* Pages() const { return f_pages; }
  platform::TabSheet* Main_Tab() const { return f_main_tab; }

  void Language(T_Language language) override;
  using o_preForm::Language;
  // The toolbar's toggles.
  void Toggle_Menu_Tree();
  void Toggle_Menu_Buttons();
  void Toggle_Groups();
  // The toolbar's form keys: the next and the previous open form, and the opened-forms popup (a
  // disabled title, a line, then one item "OPENED_FORM_" + position per open form, the current one
  // checked) shown below the sender's middle.
  void Next_Form();
  void Prev_Form();
  void Show_Open_Forms(platform::Component* sender);
  // A double-click on the status panel opens the internal mail when some is unread.
  void Status_Dbl_Click();
  // Lays the panels out for the client size and the language.
  void Layout_Panels();
  // The program's progress panel, carried in the toolbar as a line: two thirds of the toolbar wide,
  // 50 pixels in from the edge where the toolbar's keys end (the left for Arabic, the right
  // otherwise).
  void Place_Progress();
  void set_bounds(int left, int top, int width, int height) override;
  // Refused without a question when the program may not be closed; else the common question, then
  // every open form is closed first and the window stays when one of them refuses.
  bool close_query() override;

 protected:
  void Start_Form(platform::Component* sender) override;
  // The forms' defaults, then what makes this window the main one again: the defaults are applied
  // when the creation completes, after the constructor had set them.
  void Set_Form_Defaults() override;

 private:
  // Marks the window as the program's main window, with the system menu and the minimise key.
  void Set_Main_Window_Frame();
  O_Menu_Bar* f_menu_bar = nullptr;
  platform::CustomPanel* f_panel_tree = nullptr;
  O_Panel_MenuTree* f_tree = nullptr;
  O_Groups_Menu_Panel* f_groups = nullptr;
  ZYL_Status_Panel* f_status = nullptr;
  O_PageControl* f_pages = nullptr;
  platform::TabSheet* f_main_tab = nullptr;
  O_GradLabel* f_logo = nullptr;
  platform::Label* f_no_menu = nullptr;
  std::unique_ptr<O_Menus_Areas> f_areas;
  bool f_laying_out = false;
};

// The caption texts of S_Caption_Text_TBL into the process's caption store (nothing with
// "S_USE_CAPTION_TEXT" "0"): each row's TEXT_ID gets the texts of its TEXTS lines ("n=text", n the
// language number); with "S_CAPTION_TEXT_CATEGORY" set, only the rows of that category. 0.
T_Result Load_Session_Caption_Texts(std::string_view session_id);

// The internal-mail form ("USER_DUREVE_FORM"), opened from the status panel and the toolbar. The
// program's start-up installs the opener; until the messaging subsystem exists it installs
// Mail_Form_Not_Available, which says so.
using T_Mail_Form_Opener = std::function<void(std::string_view session_id, T_Language language)>;
void Set_Mail_Form_Opener(T_Mail_Form_Opener opener);
void Open_Mail_Form(std::string_view session_id, T_Language language);
void Mail_Form_Not_Available(std::string_view session_id, T_Language language);

// Work that later subsystems run once the main window exists, before it loads the menu (the
// administration's due-alarms list). Each installs its own under an id, side by side; an empty hook
// removes it. They run in the order of their ids.
using T_Main_Window_Start = std::function<void(std::string_view session_id, T_Language language)>;
void Set_Main_Window_Start(std::string_view id, T_Main_Window_Start start);

// Makes the main window for the session, shows it until it closes and frees it.
void Run_Master_Form(std::string_view session_id);

}  // namespace zyl
