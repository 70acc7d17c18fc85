/*
 * Builds the program's main window and shows the active menu in several ways: a menu bar, a tree,
 * a panel of groups and a field of buttons. These views keep plain addresses of the menu's items
 * and run a chosen one through Run_Item, so the items must outlive the views or the views must be
 * loaded again. Run_Master_Form creates the window, opens it and frees it; Start_Form lets the
 * installed hooks and the report-writer check change the menu, then fills the views. Language is
 * the shared refresh: it reloads what carries captions and ends in Layout_Panels, which places
 * everything. The rest loads stored caption texts and holds the replaceable opener of the mail
 * form.
 */
#include "shell/master_form.h"

#include <algorithm>
#include <map>

#include "controls/page_control.h"
#include "controls/panels.h"
#include "controls/progress_panel.h"
#include "database/module_tables.h"
#include "database/query.h"
#include "database/sql_text.h"
#include "database/table_schema_ops.h"
#include "dictionary/login.h"
#include "dictionary/users.h"
#include "forms/background_image_form.h"
#include "forms/form_props.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/captions.h"
#include "foundation/globals.h"
#include "foundation/message_box.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/menus.h"
#include "platform/ui/misc_controls.h"
#include "platform/ui/pages.h"
#include "shell/login_forms.h"
#include "shell/main_module.h"
#include "shell/menu_attribute.h"

namespace zyl {

namespace {

// Built on first use, so a hook can be installed at any point of the start-up. The map is ordered:
// Start_Form runs the hooks in ascending order of id, and one id holds one hook.
std::map<std::string, T_Main_Window_Start, std::less<>>& Main_Window_Starts() {
  static std::map<std::string, T_Main_Window_Start, std::less<>> starts;
  return starts;
}

}  // namespace


namespace {

// The same message number that the module object's ProcessMenu shows when it refuses a form.
constexpr T_Result kMaster_Admin_Only = -1101;
constexpr int kStatus_Height = 20;

// The one road by which the views of this window run an item. A null item, or one that is not an
// O_Active_Menu_Item, fails the cast and nothing happens.
void Run_Item(O_Menu_Item* item) {
  if (auto* active = dynamic_cast<O_Active_Menu_Item*>(item)) active->Do_Menu_Click();
}

bool Is_Tools(const O_Menu_Item& item) {
  return item.Id() == "_TOOLS_DEF";
}

// The item's picture on its entry.
void Show_Picture(platform::MenuItem& entry, const O_Menu_Item& item) {
  // A plain menu item has no picture of its own to give; it and an active item with an empty
  // Picture leave the entry as it was made.
  if (const auto* active = dynamic_cast<const O_Active_Menu_Item*>(&item); active != nullptr && !active->Picture.empty())
    entry.set_picture(active->Picture);
}

// Adds the visible sons of the item to the menu entry, depth first; leaves run their click road.
void Fill_Menu(platform::MenuItem& into, O_Menu_Item& item, T_Language language) {
  for (int i = 0; i < item.Count(); ++i) {
    O_Menu_Item& son = *item.Get_Item(i);
    // Skipping a hidden son also drops everything below it, since the recursion is never reached
    // for it.
    if (!son.Visible) continue;
    platform::MenuItem* entry = into.add(son.Id(), Menu_Item_Caption(son, language));
    entry->set_enabled(son.Enabled);
    Show_Picture(*entry, son);
    // A separator is added as an entry but gets no click, so choosing it runs nothing. A son with
    // sons of its own only opens its submenu.
    if (son.Count() > 0) {
      Fill_Menu(*entry, son, language);
    } else if (!Is_Menu_Separator(son)) {
      // The click keeps the item's address, not a copy, so the item must live as long as the entry
      // does.
      O_Menu_Item* target = &son;
      entry->on_click = [target](platform::Component&) { Run_Item(target); };
    }
  }
}

// Whether the menu offers the user anything to run outside System Tools.
bool Has_Menu_Entry(O_Menu_Item& item) {
  // The rule is recursive: a branch counts only when a leaf below it does. A visible branch
  // holding one separator and one hidden leaf therefore answers false. Enabled is not looked at,
  // so a greyed leaf still counts as an entry.
  if (!item.Visible || Is_Tools(item) || Is_Menu_Separator(item)) return false;
  if (item.Count() == 0) return true;
  for (int i = 0; i < item.Count(); ++i)
    if (Has_Menu_Entry(*item.Get_Item(i))) return true;
  return false;
}

bool Has_Menu_Entry(o_main_menu& menu) {
  for (int i = 0; i < menu.Count(); ++i)
    if (Has_Menu_Entry(*menu.Get_item(i))) return true;
  return false;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The menu bar

O_Menu_Bar::O_Menu_Bar(platform::Component* owner) : platform::MainMenu(owner) {
  set_name("MAIN_MENU_BAR");
}

// Rebuilds the bar from nothing. Entries are deleted from the last one back, and the loop relies
// on a deleted entry leaving items() by itself, as it ends only when the count reaches 0.
void O_Menu_Bar::Load(o_main_menu& menu, T_Language language) {
  while (items().count() > 0) delete items().item(items().count() - 1);
  for (int i = 0; i < menu.Count(); ++i) {
    O_Menu_Item& item = *menu.Get_item(i);
    // Separators are dropped at the top level, while Fill_Menu keeps them inside the submenus.
    if (!item.Visible || Is_Menu_Separator(item)) continue;
    platform::MenuItem* entry = add(item.Id(), Menu_Item_Caption(item, language));
    entry->set_enabled(item.Enabled);
    Show_Picture(*entry, item);
    if (item.Count() > 0) {
      Fill_Menu(*entry, item, language);
    } else {
      O_Menu_Item* target = &item;
      entry->on_click = [target](platform::Component&) { Run_Item(target); };
    }
  }
  set_right_to_left(language == T_Language::ARABIC);  // shows the items
  // Taken once the entries are in place; callers run Layout_Panels after Load, because everything
  // below the bar is placed by this height.
  set_height(preferred_height());
}

// ---------------------------------------------------------------------------------------------
// The menu tree panel

O_Custom_Panel_Menu_Tree::O_Custom_Panel_Menu_Tree(platform::Component* owner) : O_CustomTree(owner) {
  set_name("MENU_TREE");
  BoldOnSelect(LOGIC_FALSE);
  image_shape(t_node_image_shape::isMenu);
  // Registers the extra command that Command_Caption names and Run_Command carries out below.
  Add_Command(Menu_Attribute_Command);
}

void O_Custom_Panel_Menu_Tree::Add_Branch(O_TreeNode* parent, O_Menu_Item& item) {
  if (!item.Visible) return;
  const std::string atext = Menu_Item_ACaption(item), ltext = Menu_Item_LCaption(item);
  // Either caption being a lone "-" makes the node a line, as does the item's own separator mark.
  // The node then shows 70 dashes in both languages, so switching the language cannot turn it back
  // into text.
  const bool line = Trim_Text(atext) == "-" || Trim_Text(ltext) == "-" || Is_Menu_Separator(item);
  const std::string dashes(70, '-');
  O_TreeNode* node = New_Node(line ? dashes : atext, line ? dashes : ltext, item.Id());
  // The link from the tree back to the menu: Item_Of reads this address again when the node is run
  // or renamed.
  node->Data(&item);
  Add(parent, node);
  for (int i = 0; i < item.Count(); ++i) Add_Branch(node, *item.Get_Item(i));
}

// Replaces the whole tree. The menu's address is kept as well as its id, because Menu_Property
// later takes the session and module from it; the menu must therefore outlive this tree or a newer
// load.
T_Result O_Custom_Panel_Menu_Tree::Begin_Loading(o_main_menu& menu) {
  Clear();
  F_Main_Menu = &menu;
  F_Main_Menu_Id = menu.Id;
  BeginUpdate();
  for (int i = 0; i < menu.Count(); ++i) Add_Branch(nullptr, *menu.Get_item(i));
  EndUpdate();
  if (ItemCount() > 0) Select_Node(Get(0), false);
  return 0;
}

// Answers null for no node and for a node whose data is not a menu item, so callers test one
// result for both cases.
O_Menu_Item* O_Custom_Panel_Menu_Tree::Item_Of(const O_TreeNode* node) {
  return node != nullptr ? dynamic_cast<O_Menu_Item*>(node->Data()) : nullptr;
}

// True means that the item was handed to Run_Item, not that a form opened. Item_Of answers null
// for a null node, so testing the item first also protects the HasChildren call after it.
bool O_Custom_Panel_Menu_Tree::Run_Node(O_TreeNode* node) {
  O_Menu_Item* item = Item_Of(node);
  if (item == nullptr || node->HasChildren() || Is_Menu_Separator(*item)) return false;
  Run_Item(item);
  return true;
}

// Renames the item behind a leaf; "1" is answered only when the edit was accepted and the tree
// still exists. Branches are refused without a message, users who are not administrators with one.
T_Logic O_Custom_Panel_Menu_Tree::Menu_Property(O_TreeNode* node) {
  O_Menu_Item* item = Item_Of(node);
  if (item == nullptr || node->HasChildren()) return LOGIC_FALSE;
  // Renaming an item changes the company's menu for every user.
  if (Current_User().Is_Admin() != LOGIC_TRUE) {
    Show_Error(O_Main_Data().Current_Language, kMaster_Admin_Only);
    return LOGIC_FALSE;
  }
  // A menu that carries no session of its own falls back to the current session.
  const std::string session =
      F_Main_Menu != nullptr && !F_Main_Menu->session_id.empty() ? F_Main_Menu->session_id : Current_Session_Id();
  const std::string module = F_Main_Menu != nullptr ? F_Main_Menu->Module_Id : std::string();
  // The tree may be destroyed while the edit is under way. The reference is tested after
  // Edit_Menu_Attribute returns, and no member may be touched before that test.
  platform::ComponentRef<O_Custom_Panel_Menu_Tree> alive(this);
  if (Edit_Menu_Attribute(session, module, *item, F_Main_Menu_Id, Language()) != LOGIC_TRUE || !alive)
    return LOGIC_FALSE;
  // Only this node's texts are refreshed, so the tree keeps its open branches and its selection.
  // The other holder of the captions, the menu bar, is reloaded through On_Menu_Changed.
  node->SetAText(0, Menu_Item_ACaption(*item));
  node->SetLText(0, Menu_Item_LCaption(*item));
  invalidate();
  if (On_Menu_Changed) On_Menu_Changed();
  return LOGIC_TRUE;
}

// Orders count from 0 and labels from 1: the node of order 0 is labelled "1".
std::string O_Custom_Panel_Menu_Tree::Node_Label(const O_TreeNode* node) const {
  return node != nullptr ? std::to_string(node->GetNodeOrder() + 1) : std::string();
}

std::string O_Custom_Panel_Menu_Tree::Command_Caption(std::string_view command) const {
  if (command == Menu_Attribute_Command) return Language() == T_Language::ARABIC ? "مواصفات القائمة" : "Menu Property";
  return O_CustomTree::Command_Caption(command);
}

// True says the command was known here, even when Menu_Property refused to act; other commands go
// on to the base tree.
bool O_Custom_Panel_Menu_Tree::Run_Command(std::string_view command) {
  if (command != Menu_Attribute_Command) return O_CustomTree::Run_Command(command);
  Menu_Property(Current_Node());
  return true;
}

void O_Custom_Panel_Menu_Tree::key_down(std::uint16_t& key, platform::ShiftState shift) {
  // Return is swallowed only when an item was run. On a branch, a separator or no node it stays
  // alive and gets the base tree's handling.
  if (key == platform::vk::kReturn && Run_Node(Current_Node())) {
    key = 0;
    return;
  }
  O_CustomTree::key_down(key, shift);
}

// A leaf runs its item; a branch opens or closes as in every tree.
void O_Custom_Panel_Menu_Tree::dbl_click() {
  O_TreeNode* node = Current_Node();
  if (node != nullptr && !node->HasChildren()) {
    // Calls the grid's handler directly and so passes over O_CustomTree's own double click, which
    // is kept for branches. Running the item comes last, as nothing here is used after it.
    platform::DrawGrid::dbl_click();
    Run_Node(node);
    return;
  }
  O_CustomTree::dbl_click();
}

O_Panel_MenuTree::O_Panel_MenuTree(platform::Component* owner) : platform::CustomPanel(owner) {
  set_name("PANEL_MENUTREE");
  set_show_caption(false);
  set_bevel_outer(platform::BevelCut::bvNone);
  set_border_style(platform::BorderStyle::bsSingle);
  f_tree = new O_Panel_Menu_Tree(this);
  f_tree->set_parent(this);
  f_tree->set_align(platform::Align::alClient);
  f_tree->set_color(color());
}

// Counts the nodes at all depths without the root: two branches, one of them with three leaves,
// give 5. The lambda receives itself as an argument because it cannot call itself by name.
int O_Panel_MenuTree::Node_Count() const {
  int count = 0;
  auto walk = [&](auto&& self, const O_TreeNode* node) -> void {
    for (const O_TreeNode* son : node->sons()) {
      ++count;
      self(self, son);
    }
  };
  walk(walk, f_tree->Root());
  return count;
}

// ---------------------------------------------------------------------------------------------
// The menu group panel

O_Groups_Menu_Panel::O_Groups_Menu_Panel(platform::Component* owner) : platform::CustomPanel(owner) {
  set_name("GROUPS_MENU_PANEL");
  set_show_caption(false);
  set_bevel_outer(platform::BevelCut::bvLowered);
  set_border_style(platform::BorderStyle::bsSingle);
  set_bounds(0, 0, 180, 450);
}

// Gathers the groups stored for this user together with those stored under "NO", for the module
// and the session's company, and makes one button for each. With no table, a failing query or no
// rows the panel stays without groups and the active index remains -1, which Start_Form uses to
// hide the toggle button.
T_Result O_Groups_Menu_Panel::Load_Groups(std::string_view session_id, std::string_view module_id,
                                          std::string_view user_id, o_main_menu& menu) {
  f_groups.clear();
  f_active = -1;
  if (Is_Table_Exist(session_id, "S_MENU_GROUP_TBL") == 0) {
    O_Query query;
    query.Name = "Menu_Groups";
    // The order decides more than the display: a group takes its names from the first row that
    // carries its id, so rows sorted earlier by USER_NO win over later ones.
    query.SQL = {"Select *", "From &S_MENU_GROUP_TBL A", "Where MODULE_ID=" + Sql_Literal(module_id),
                 "And COMP_ID=" + Sql_Literal(get_session_comp_id(session_id)),
                 "And ((USER_NO=" + Sql_Literal(user_id) + " )", "    OR (USER_NO=" + Sql_Literal("NO") + " ))",
                 "Order By USER_NO,GROUP_ID"};
    if (query.Open_Query(session_id) == 0)
      for (query.First(); query.not_eof(); query.Next()) {
        const std::string id = query.AsText_trim("GROUP_ID");
        // Each row names one entry, and rows are merged by group id. Rows G1/M1, G2/M2, G1/M3 make
        // two groups, G1 holding M1 and M3.
        auto group = std::find_if(f_groups.begin(), f_groups.end(), [&](const T_Group& g) { return g.Id == id; });
        if (group == f_groups.end()) {
          f_groups.push_back({id, query.AsText_trim("ANAME"), query.AsText_trim("LNAME"), {}});
          // push_back may move the vector's storage, so the iterator is taken anew instead of the
          // old one being used.
          group = f_groups.end() - 1;
        }
        // A stored id that the menu does not hold adds no entry, but its group stays, even if it
        // ends up empty.
        if (O_Menu_Item* item = menu.Get_Menu_Item(query.AsText_trim("MENU_ID"))) group->Items.push_back(item);
      }
  }
  for (platform::PushButton* b : f_group_buttons) delete b;
  f_group_buttons.clear();
  for (std::size_t i = 0; i < f_groups.size(); ++i) {
    auto* button = new platform::PushButton(this);
    button->set_parent(this);
    button->set_name("GROUP_" + std::to_string(i));
    // Copied into the click by value. Buttons and groups share the same index, and Layout relies
    // on there being one button for each group.
    const int index = static_cast<int>(i);
    button->on_click = [this, index](platform::Component&) { Active_Group_Index(index); };
    f_group_buttons.push_back(button);
  }
  // Must follow the loop above: opening a group runs Layout, which reads f_group_buttons for every
  // group.
  if (!f_groups.empty()) Active_Group_Index(0);
  return 0;
}

void O_Groups_Menu_Panel::Active_Group_Index(int index) {
  // An index outside the groups is ignored and the open group stays open.
  if (index < 0 || index >= Group_Count()) return;
  f_active = index;
  Layout();
}

void O_Groups_Menu_Panel::Language(T_Language language) {
  f_language = language;
  // Layout writes the captions of the headings and the icons anew, so it is all a language switch
  // needs here.
  Layout();
}

void O_Groups_Menu_Panel::Run_Icon(int index) {
  if (f_active < 0) return;
  const T_Group& group = f_groups[static_cast<std::size_t>(f_active)];
  if (index >= 0 && index < static_cast<int>(group.Items.size())) Run_Item(group.Items[static_cast<std::size_t>(index)]);
}

// The groups before the open one stand at the top, the ones after it at the bottom; the open one's
// entries fill the space between.
void O_Groups_Menu_Panel::Layout() {
  for (platform::SpeedButton* b : f_icons) delete b;
  f_icons.clear();
  const int w = client_width(), h = client_height(), bh = 22;
  const bool arabic = f_language == T_Language::ARABIC;
  int top = 0;
  for (int i = 0; i < Group_Count(); ++i) {
    platform::PushButton* b = f_group_buttons[static_cast<std::size_t>(i)];
    b->set_text(arabic ? f_groups[static_cast<std::size_t>(i)].ACaption
                       : f_groups[static_cast<std::size_t>(i)].LCaption);
    // With a client height of 450, four groups and group 1 open, the headings stand at 0, 22, 406
    // and 428: 450 - (4 - 2) * 22 = 406 for the third. Only headings up to the open one advance
    // top, which ends at 44.
    const int y = i <= f_active ? top : h - (Group_Count() - i) * bh;
    b->set_bounds(0, y, w, bh);
    if (i <= f_active) top += bh;
  }
  if (f_active < 0) return;
  const T_Group& group = f_groups[static_cast<std::size_t>(f_active)];
  // Continuing the same example, the first icon stands at 49 and the next at 104, as each takes 40
  // pixels and a space of 15.
  int y = top + 5;
  for (std::size_t i = 0; i < group.Items.size(); ++i) {
    auto* icon = new platform::SpeedButton(this);
    icon->set_parent(this);
    icon->set_flat(true);
    icon->set_text(arabic ? Menu_Item_ACaption(*group.Items[i]) : Menu_Item_LCaption(*group.Items[i]));
    icon->set_enabled(group.Items[i]->Enabled);
    icon->set_bounds(8, y, w - 16, 40);
    const int index = static_cast<int>(i);
    icon->on_click = [this, index](platform::Component&) { Run_Icon(index); };
    f_icons.push_back(icon);
    y += 40 + 15;
  }
}

// ---------------------------------------------------------------------------------------------
// The menu areas

T_Area_Metrics Menu_Area_Metrics(int buttons, T_Area_Metrics kept) {
  // The two middle ranges take over the row height of the previous metrics, so the answer depends
  // on the load before: 70 buttons after a load of 40 get rows of 50, but after a load of 200 they
  // get rows of 40. Negative counts and counts above 3000 change nothing.
  if (buttons < 0) return kept;
  if (buttons <= 59) return {50, 20, 6};
  if (buttons <= 85) return {kept.Row_Height, 10, 7};
  if (buttons <= 100) return {kept.Row_Height, 10, 8};
  if (buttons <= 3000) return {40, 10, 8};
  return kept;
}

O_Menus_Areas::O_Menus_Areas(platform::WinControl& holder) : f_holder(holder) {}

O_Menus_Areas::~O_Menus_Areas() = default;  // the buttons belong to the holder

// Flattens the menu into buttons, one for each visible leaf below a top-level item. f_buttons,
// f_items and f_blocks run in parallel by index, so they are cleared and extended together. New
// buttons have no position until Layout runs.
void O_Menus_Areas::Load_From_Menu(o_main_menu& menu, T_Language language) {
  for (platform::SpeedButton* b : f_buttons) delete b;
  f_buttons.clear();
  f_items.clear();
  f_blocks.clear();
  // A std::function so that the lambda can call itself. The block is passed down unchanged: leaves
  // two or three levels below top-level item 2 all get block 2, which keeps them together in
  // Layout.
  std::function<void(O_Menu_Item&, int)> walk = [&](O_Menu_Item& item, int block) {
    for (int i = 0; i < item.Count(); ++i) {
      O_Menu_Item& son = *item.Get_Item(i);
      if (!son.Visible || Trim_Text(Menu_Item_ACaption(son)) == "-" || Is_Menu_Separator(son)) continue;
      if (son.Count() > 0) {
        walk(son, block);
        continue;
      }
      auto* button = new platform::SpeedButton(&f_holder);
      button->set_parent(&f_holder);
      // The same item id may stand in two modules' branches: only the first button takes the name.
      if (f_holder.find_component("AREA_" + son.Id()) == nullptr) button->set_name("AREA_" + son.Id());
      button->set_text(language == T_Language::ARABIC ? Menu_Item_ACaption(son) : Menu_Item_LCaption(son));
      O_Menu_Item* target = &son;
      button->on_click = [target](platform::Component&) { Run_Item(target); };
      // New buttons take the area's present state, so reloading for another language does not
      // bring a hidden area back.
      button->set_visible(f_visible);
      f_buttons.push_back(button);
      f_items.push_back(&son);
      f_blocks.push_back(block);
    }
  };
  // The top-level items themselves become no buttons, since the walk starts with their sons;
  // System Tools is left out whole.
  for (int i = 0; i < menu.Count(); ++i)
    if (!Is_Tools(*menu.Get_item(i))) walk(*menu.Get_item(i), i);
  // Needs the final number of buttons, so it comes after the walk.
  f_metrics = Menu_Area_Metrics(count(), f_metrics);
}

void O_Menus_Areas::Visible(bool on) {
  f_visible = on;
  for (platform::SpeedButton* b : f_buttons) b->set_visible(on);
}

void O_Menus_Areas::Layout(int top) {
  // Metrics without columns would divide by zero on the next line.
  if (f_metrics.Columns == 0) return;
  const int w = f_holder.client_width() / f_metrics.Columns;
  // Starts one block step above top with a block number that no button has, so the first button
  // opens a block and lands exactly on top.
  int y = top - f_metrics.Row_Height - f_metrics.Gap, column = 0, block = -1;
  for (int i = 0; i < count(); ++i) {
    // With top 30, rows of 50, a gap of 20 and 6 columns, a block of seven buttons has rows at 30
    // and 80, and the next block starts at 150. The gap is added only between blocks, not between
    // the rows of one.
    if (f_blocks[static_cast<std::size_t>(i)] != block) {
      block = f_blocks[static_cast<std::size_t>(i)];
      y += f_metrics.Row_Height + f_metrics.Gap;
      column = 0;
    } else if (column >= f_metrics.Columns) {
      y += f_metrics.Row_Height;
      column = 0;
    }
    // The button is set inside its cell: a cell 100 wide and 50 high in column 0 gives a button at
    // x = 6, 88 wide and 40 high.
    f_buttons[static_cast<std::size_t>(i)]->set_bounds(column * w + 6, y + 5, w - 12, f_metrics.Row_Height - 10);
    ++column;
  }
}

// ---------------------------------------------------------------------------------------------
// The main window

TMaster_Form::TMaster_Form(platform::Component* owner) : o_preForm(owner, T_Access_Type::ALL_ACCESS) {
  auto* prop = new O_IFFrmProp(this);
  prop->Id("MASTER_FORM");
  prop->Language(O_Main_Data().Current_Language);
  prop->Confirm_Close = true;
  Confirm_Close(LOGIC_TRUE);
  Is_Master_Form(LOGIC_TRUE);
  System_Form(LOGIC_TRUE);
  // The module's names come from its stored row, where Read_Module_Property has already put the
  // application title in place of empty ones; the title is used directly only when there is no
  // module object.
  prop->Caption().Assign(Main_Module() != nullptr ? Main_Module()->Module_Name().AText() : kApp_Title,
                         Main_Module() != nullptr ? Main_Module()->Module_Name().LText() : kApp_Title);
  Title().Assign(prop->Caption().AText(), prop->Caption().LText());
  // The menu bar stands above the toolbar.
  f_menu_bar = new O_Menu_Bar(this);
  f_menu_bar->set_parent(this);
  f_menu_bar->set_align(platform::Align::alTop);
  Set_ToolBar(new O_MainForm_ToolBar(this));
  Assign_Btn_Event("SYS_BTN_TOGGEL_MEU_TREE", [this](platform::Component&) { Toggle_Menu_Tree(); });
  Assign_Btn_Event("SYS_BTN_MENU_AS_BTN", [this](platform::Component&) { Toggle_Menu_Buttons(); });
  Assign_Btn_Event("SYS_BTN_TOGGEL_OUTLOOK", [this](platform::Component&) { Toggle_Groups(); });
  Assign_Btn_Event("SYS_BTN_NEXT_FORM", [this](platform::Component&) { Next_Form(); });
  Assign_Btn_Event("SYS_BTN_PREV_FORM", [this](platform::Component&) { Prev_Form(); });
  Assign_Btn_Event("SYS_BTN_COMBO_OPEN_FORMS", [this](platform::Component& sender) { Show_Open_Forms(&sender); });
  Assign_Btn_Event("BTN_DUREVE", [this](platform::Component&) { Open_Mail_Form(session_id(), Language()); });
  f_status = new ZYL_Status_Panel(this);
  f_status->set_name("F_VIRTUALSTATUSBAR");
  f_status->set_parent(this);
  f_status->on_dbl_click = [this](platform::Component&) { Status_Dbl_Click(); };
  // In tabbed mode the forms open as sheets of a page control after its first sheet, which holds
  // the menu's own views.
  platform::WinControl* holder = this;
  if (Main_Sys_Params().assign_form2tab() == LOGIC_TRUE) {
    f_pages = new O_PageControl(this);
    f_pages->set_name("MAIN_PAGES");
    f_pages->set_parent(this);
    f_pages->font().set_size(12);
    f_pages->font().set_color(platform::make_rgb(0, 0, 255));
    f_main_tab = new platform::TabSheet(f_pages);
    f_main_tab->set_name("MAIN_TAB");
    f_main_tab->set_page_control(f_pages);
    f_pages->Set_Captions(0, T_Language::ARABIC, "الصفحة الرئيسية");
    f_pages->Set_Captions(0, T_Language::LATIN, "Main Data Sheet");
    f_main_tab->on_enter = [this](platform::Component&) {
      if (!focused()) set_focus();
    };
    // Published process-wide so that code outside this window can reach the pages; the destructor
    // withdraws it.
    Set_Main_Page_Control(f_pages);
    // From here on the tree, the groups and the button area are children of the first sheet.
    // Layout_Panels therefore measures them in the sheet's coordinates, not the window's.
    holder = f_main_tab;
  }
  f_panel_tree = new platform::CustomPanel(this);
  f_panel_tree->set_name("PANEL_TREE");
  f_panel_tree->set_parent(holder);
  f_panel_tree->set_show_caption(false);
  f_panel_tree->set_bevel_outer(platform::BevelCut::bvNone);
  f_panel_tree->set_border_width(0);
  f_tree = new O_Panel_MenuTree(this);
  f_tree->set_parent(f_panel_tree);
  f_tree->set_align(platform::Align::alClient);
  f_groups = new O_Groups_Menu_Panel(this);
  f_groups->set_parent(holder);
  f_groups->set_visible(false);
  f_logo = new O_GradLabel(this);
  f_logo->set_parent(this);
  f_logo->set_bounds(0, 0, 600, 60);
  f_logo->Caption(kApp_Title);
  f_no_menu = new platform::Label(this);
  f_no_menu->set_name("NO_MENU_NOTICE");
  f_no_menu->set_parent(this);
  f_no_menu->set_alignment(platform::Alignment::taCenter);
  f_no_menu->font().set_size(12);
  f_no_menu->set_visible(false);
  // The area keeps a reference to its holder, so it is made only after the choice between the
  // window and the first sheet.
  f_areas = std::make_unique<O_Menus_Areas>(*holder);
  Set_Main_Window_Frame();
  // Runs Layout_Panels through the override below. That method tests only the menu bar for null,
  // so the status bar, panels, logo, notice and button area must exist before this call.
  set_bounds(0, 0, platform::Screen::width(), platform::Screen::height());
  set_window_state(platform::WindowState::wsMaximized);
  // The window stays maximised: the desktop's restore is refused (minimising is allowed).
  on_window_state_query = [](platform::Form&, platform::WindowState to) {
    return to != platform::WindowState::wsNormal;
  };
  // Hidden until the start shows it for a program of several modules (the toolbar toggles it).
  f_panel_tree->set_visible(false);
  // The new captions may change the bar's height, so the layout follows the reload.
  f_tree->Tree()->On_Menu_Changed = [this] {
    f_menu_bar->Load(Active_Main_Menu(), Language());
    Layout_Panels();
  };
  Update_Open_Forms_Buttons(this);
  on_resize = [this](platform::Component&) { Layout_Panels(); };
}

void TMaster_Form::Set_Main_Window_Frame() {
  Is_Master_Form(LOGIC_TRUE);
  // The maximise button is left out, in keeping with a window that stays maximised.
  set_border_icons(static_cast<unsigned>(platform::BorderIcon::biSystemMenu) |
                   static_cast<unsigned>(platform::BorderIcon::biMinimize));
}

void TMaster_Form::Set_Form_Defaults() {
  o_preForm::Set_Form_Defaults();
  // Without this the window took itself for a form like the others: shrunk to fit the screen (and
  // so no longer maximised) whenever it came back after a form closed, and without its minimise key.
  Set_Main_Window_Frame();
}

TMaster_Form::~TMaster_Form() {
  // Withdrawn only while it is still this window's, so a page control set by someone else is left
  // in place.
  if (f_pages != nullptr && Main_Page_Control() == f_pages) Set_Main_Page_Control(nullptr);
  // The progress panel outlives the window: it leaves the toolbar before the toolbar frees it.
  if (O_Gage_Process* gage = Get_Gage_Process(); gage && Panel() && gage->parent() == Panel())
    gage->set_parent(nullptr);
}

// Prepares the menu first and fills the views afterwards; the order matters, because the views
// take the items' visibility as it stands when they are loaded.
void TMaster_Form::Start_Form(platform::Component* sender) {
  o_preForm::Start_Form(sender);
  O_Active_Main_Menu& menu = Active_Main_Menu();
  const std::string session = menu.session_id.empty() ? Current_Session_Id() : menu.session_id;
  // A copy: a start may install or remove hooks.
  const auto starts = Main_Window_Starts();
  // The hooks run before any view is loaded here, so what they change in the menu shows in all of
  // them.
  for (const auto& [id, start] : starts) start(session, Language());
  // The module's report-writer branch lists its tables: without one for the company it offers nothing.
  const std::string module = !Trim_Text(Owner_Module_Id()).empty() ? Owner_Module_Id() : menu.Module_Id;
  // Done before the loads below, so the branch is missing from the tree and the bar alike.
  if (Count_Visible_Module_Tables(session, module, get_session_comp_id(session)) == 0)
    if (O_Menu_Item* report_writer = menu.Get_Menu_Item("_RW_" + menu.Module_Id)) report_writer->Visible = false;
  f_tree->Tree()->Main_Menu_Id(menu.Id);
  f_tree->Tree()->font().set_size(6);
  f_tree->Tree()->Selected_Node_Color(12615680);
  f_tree->Begin_Loading(menu);
  f_tree->Language(Language());
  f_groups->Load_Groups(session, menu.Module_Id, get_session_user_id(session), menu);
  // Readable only after Load_Groups: an index of -1 means that there is no group to show, and the
  // toggle would do nothing.
  if (f_groups->Active_Group_Index() < 0) Hide_Button("SYS_BTN_TOGGEL_OUTLOOK");
  f_areas->Load_From_Menu(menu, Language());
  // The setting applies to the buttons just made and is remembered, so it survives the reload that
  // Language does at the end.
  f_areas->Visible(Main_Sys_Params().Show_Menu_area());
  f_status->session_id_external(session);
  f_status->Bar_Text(" " + get_session_user_id(session) + "  |  " + get_session_comp_id(session));
  f_status->Start_Status();
  // The code "00" is not counted. "00" with "GL" gives 1 and the tree stays hidden; one further
  // module gives 2 and the tree is shown.
  int modules = 0;
  for (const std::string& code : Linked_Modules())
    if (code != "00") ++modules;
  if (modules > 1) f_panel_tree->set_visible(true);
  if (O_Gage_Process* gage = Get_Gage_Process(); gage && Panel()) {
    // The progress panel is borrowed, not owned: it sits in the toolbar while the window lives,
    // and the destructor takes it out again.
    gage->set_parent(Panel());
    gage->Progress_Align(T_Progress_Align::paLine);
    gage->Clear();
  }
  f_logo->set_visible(false);
  // A user whose rights leave him nothing to open is told so, not shown an empty window.
  f_no_menu->set_visible(!Has_Menu_Entry(menu));
  // The window's context menu holds the background picture alone (administrators).
  Add_Background_Image_Menu(*this);
  // Applying the language already in force is not idle: it loads the menu bar for the first time
  // in this method, sets the notice's text, and places the panels and the progress line.
  Language(Language());
}

void TMaster_Form::Place_Progress() {
  O_Gage_Process* gage = Get_Gage_Process();
  // Left alone unless it sits in this toolbar, as its place would otherwise be computed for the
  // wrong parent.
  if (!gage || !Panel() || gage->parent() != Panel()) return;
  gage->Language(Language());
  gage->Adjust();
  // The division comes first and drops the remainder: a toolbar 1000 wide gives 666. The line then
  // starts at 50 in Arabic and at 1000 - 50 - 666 = 284 otherwise.
  const int width = Panel()->width() / 3 * 2;
  gage->set_bounds(Language() == T_Language::ARABIC ? 50 : Panel()->width() - 50 - width, 1, width,
                   std::max(0, Panel()->client_height() - 2));
}

void TMaster_Form::Language(T_Language language) {
  // The base stores the language first; Layout_Panels and Place_Progress below read it back
  // through Language().
  o_preForm::Language(language);
  Active_Main_Menu().Language = language;
  O_Main_Data().Current_Language = language;
  Use_Language_In_Dialogs(language);
  // The process-wide language above is set even without a bar; the views are refreshed only once
  // the constructor has begun to build them.
  if (f_menu_bar == nullptr) return;
  // A switch of the built window is the user's choice: the next start opens in it.
  if (O_User& user = Current_User(); language != user.Language && !user.Id().empty())
    save_user_language(session_id(), user.Id(), language);
  f_menu_bar->Load(Active_Main_Menu(), language);
  f_tree->Language(language);
  f_status->Language(language);
  if (f_pages != nullptr) {
    f_pages->Language(language);
    f_pages->set_bidi_mode(language == T_Language::ARABIC ? platform::BiDiMode::bdRightToLeft
                                                         : platform::BiDiMode::bdLeftToRight);
  }
  f_areas->Load_From_Menu(Active_Main_Menu(), language);
  f_areas->Visible(f_areas->Visible());
  f_groups->Language(language);
  f_no_menu->set_text(language == T_Language::ARABIC
                          ? "صلاحياتك لا تتيح لك أي بند من قوائم البرنامج غير وسائل النظام ... اطلب الصلاحيات من "
                            "مدير النظام"
                          : "Your permissions give you no entry of the program's menus but System Tools ... Ask your "
                            "administrator for permissions");
  // Follows the bar's reload, since the bar's new height decides where everything below it starts.
  Layout_Panels();
  Place_Progress();
}

void TMaster_Form::Layout_Panels() {
  // Setting bounds below can raise another resize and lead back here; the flag stops that
  // recursion.
  if (f_menu_bar == nullptr || f_laying_out) return;
  f_laying_out = true;
  const bool rtl = Language() == T_Language::ARABIC;
  int top = f_menu_bar->height() + (Panel() != nullptr ? Panel()->height() : 0);
  // The status bar floats 6 pixels inside the client's edges.
  const int status_top = client_height() - 6 - kStatus_Height;
  f_status->set_bounds(6, status_top, std::max(0, client_width() - 12), kStatus_Height);
  int bottom = status_top;
  int width = client_width();
  if (f_pages != nullptr) {
    f_pages->set_bounds(0, top, client_width(), std::max(0, status_top - 2 - top));
    // The panels now stand inside the sheet, so their top is 0 and their limits are the sheet's.
    // These are read after the page control has received its new bounds.
    top = 0;
    bottom = f_main_tab->client_height();
    width = f_main_tab->client_width();
  }
  // A quarter of the width but at least 200: a width of 1000 gives 250, one of 600 gives 200.
  const int tree_width = std::max(200, width / 4);
  f_panel_tree->set_bounds(rtl ? width - tree_width : 0, top, tree_width, std::max(0, bottom - top));
  // Placed on the side opposite the tree in both directions, so the two can be open together. 205
  // is the panel's 200 and a margin of 5.
  f_groups->set_bounds(rtl ? 5 : width - 205, top, 200, std::max(0, bottom - top - 50));
  f_areas->Layout(top + 30);
  // The logo and the notice are children of the window even in tabbed mode, so they are centred in
  // the window's client area.
  f_logo->set_bounds((client_width() - f_logo->width()) / 2 + 5, (client_height() - f_logo->height()) / 2 + 5,
                     f_logo->width(), f_logo->height());
  f_no_menu->set_bounds(20, std::max(top, (client_height() - 40) / 2), std::max(0, client_width() - 40), 40);
  f_laying_out = false;
}

void TMaster_Form::set_bounds(int left, int top, int width, int height) {
  o_preForm::set_bounds(left, top, width, height);
  Layout_Panels();
}

void TMaster_Form::Toggle_Menu_Tree() {
  f_panel_tree->set_visible(!f_panel_tree->visible());
  // The button area fills the same space as the tree, so showing one hides the other; the groups
  // panel is left as it is.
  if (f_panel_tree->visible()) f_areas->Visible(false);
  invalidate();
}

void TMaster_Form::Toggle_Menu_Buttons() {
  f_areas->Visible(!f_areas->Visible());
  if (f_areas->Visible()) {
    // The buttons need the whole width, so the tree and the groups both go. Hiding the buttons
    // again does not bring them back.
    f_panel_tree->set_visible(false);
    f_groups->set_visible(false);
  }
  invalidate();
}

void TMaster_Form::Toggle_Groups() {
  if (f_groups->Active_Group_Index() < 0) return;
  f_groups->set_visible(!f_groups->visible());
  if (f_groups->visible()) f_areas->Visible(false);
  invalidate();
}

void TMaster_Form::Next_Form() {
  const int n = Open_Forms_Count(), i = Open_Form_Index(Get_Current_Open_Form());
  // Stops at the last form and does not wrap: of three open forms, 0 and 1 move on and 2 stays. An
  // index below 0 does nothing.
  if (i >= 0 && i <= n - 2) Activate_Open_Form(this, Get_Open_Form(i + 1));
}

void TMaster_Form::Prev_Form() {
  const int n = Open_Forms_Count(), i = Open_Form_Index(Get_Current_Open_Form());
  if (i >= 1 && i <= n - 1) Activate_Open_Form(this, Get_Open_Form(i - 1));
}

void TMaster_Form::Show_Open_Forms(platform::Component* sender) {
  const int n = Open_Forms_Count();
  if (n == 0) return;
  platform::PopupMenu popup(nullptr);
  popup.set_right_to_left(Language() == T_Language::ARABIC);
  platform::MenuItem* title =
      popup.add("OPENED_FORMS", Language() == T_Language::ARABIC ? "الشاشات المفتوحة" : "Opened Forms");
  title->set_enabled(false);
  // -1 marks an entry that stands for no form, because 0 is the tag of the first open form.
  title->set_tag(-1);
  popup.add("OPENED_FORMS_SEP1", "-")->set_tag(-1);
  o_preForm* current = Get_Current_Open_Form();
  for (int i = 0; i < n; ++i) {
    o_preForm* form = Get_Open_Form(i);
    platform::MenuItem* item = popup.add("OPENED_FORM_" + std::to_string(i), form->caption());
    item->set_tag(i);
    item->set_checked(form == current);
    // The form could be gone by the time its entry is chosen; the reference then tests false and
    // the click does nothing.
    platform::ComponentRef<o_preForm> target(form);
    item->on_click = [this, target](platform::Component&) {
      if (!target || (target.get() == Get_Current_Open_Form() && target->active())) return;
      Activate_Open_Form(this, target.get());
    };
  }
  platform::Point at{width() / 2, height() / 2};
  if (auto* control = dynamic_cast<platform::Control*>(sender))
    at = control->client_to_screen({control->width() / 2, control->height()});
  popup.popup(at.x, at.y);
}

void TMaster_Form::Status_Dbl_Click() {
  // With no unread mail the double click does nothing at all.
  if (Unread_Mail_Count(session_id()) > 0) Open_Mail_Form(session_id(), Language());
}

bool TMaster_Form::close_query() {
  // An installation may keep the program open for good.
  if (Trim_Text(Main_Sys_Params().get_param_text("S_NOT_CLOSED_PROG")) == "1") return false;
  // Asked before the open forms are closed, so a refusal here leaves them untouched. After that, a
  // non-zero answer from Close_Open_Forms still keeps the window open.
  if (!o_preForm::close_query()) return false;
  return Close_Open_Forms() == 0;
}

// Fills the process's caption store from the company's stored texts. The answer is 0 in every
// case: a switched-off setting, a missing table or a failing query just leaves the captions as
// they are, and the start goes on.
T_Result Load_Session_Caption_Texts(std::string_view session_id) {
  if (Main_Sys_Params().Use_Caption_Text() == LOGIC_FALSE) return 0;
  if (Is_Table_Exist(session_id, "S_CAPTION_TEXT_TBL") != 0) return 0;
  O_Query query;
  query.Name = "Caption_Texts";
  query.SQL = {"Select A.*", "From &S_CAPTION_TEXT_TBL A"};
  if (const std::string category = Trim_Text(Main_Sys_Params().Caption_Text_Category()); !category.empty())
    query.SQL.push_back("Where CATEGORY_ID = " + Sql_Literal(category));
  query.SQL.push_back("Order By TEXT_ID");
  if (query.Open_Query(session_id) != 0) return 0;
  O_language_Caption_Collection& store = Caption_Store().Captions;
  for (query.First(); query.not_eof(); query.Next()) {
    const std::string id = Trim_Upper(query.AsText("TEXT_ID"));
    if (id.empty()) continue;
    // A caption already in the store is changed in place, so stored texts replace texts it held
    // before; an unknown id gets a new entry.
    O_language_Caption_Item* caption = store.Get_caption(id);
    if (caption == nullptr) {
      caption = &store.Add();
      caption->caption_ID(id);
    }
    // The field holds one text for each line, as number=text. "1= A=B" sets the text " A=B" for
    // language 1: only the first "=" divides, and spaces are trimmed from the number but not from
    // the text.
    for (std::string line : Split2List(query.AsText("TEXTS"), "\n")) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const std::size_t eq = line.find('=');
      if (eq == std::string::npos) continue;
      const std::string number = Trim_Text(line.substr(0, eq));
      // Exactly one digit from 0 to 4 is accepted, which keeps the cast below within that range.
      // "12=x", "7=x" and "=x" are skipped and the remaining lines are still read.
      if (number.size() != 1 || number[0] < '0' || number[0] > '4') continue;
      const auto language = static_cast<T_Language>(number[0] - '0');
      const std::string text = line.substr(eq + 1);
      if (o_list_language_text* texts = caption->caption.get_list_language(language))
        texts->texts({text});
      else
        caption->caption.add_language_text(language, text);
    }
  }
  return 0;
}

namespace {
T_Mail_Form_Opener& Mail_Form_Opener() {
  static T_Mail_Form_Opener opener;
  return opener;
}
}  // namespace

// An empty opener removes the installed one, and Open_Mail_Form then shows the notice that mail is
// not available.
void Set_Mail_Form_Opener(T_Mail_Form_Opener opener) {
  Mail_Form_Opener() = std::move(opener);
}

void Open_Mail_Form(std::string_view session_id, T_Language language) {
  if (Mail_Form_Opener())
    Mail_Form_Opener()(session_id, language);
  else
    Mail_Form_Not_Available(session_id, language);
}

void Mail_Form_Not_Available(std::string_view, T_Language language) {
  Show_Msg_Texts(language, "البريد الداخلى غير متاح فى هذا الإصدار من البرنامج",
                 "Internal mail is not available in this version of the program");
}

// Installing under an id already in use replaces its hook, and an empty start removes it.
// Start_Form reads the hooks when it begins, so a later change does not affect a window that has
// already started.
void Set_Main_Window_Start(std::string_view id, T_Main_Window_Start start) {
  if (start)
    Main_Window_Starts()[std::string(id)] = std::move(start);
  else
    Main_Window_Starts().erase(std::string(id));
}

// Returns only when the main window is finished with, since the form is deleted at the end; the
// module's Run writes the log-out after that.
void Run_Master_Form(std::string_view session_id) {
  auto* form = new TMaster_Form(&platform::Application::instance());
  form->set_name("MASTER_FORM");
  form->Complete_Creation();
  form->release_On_Close(false);  // freed here once it closed
  form->session_id(session_id);
  // Set before the window opens, so that it first appears in the language chosen at the log-in.
  form->Language(O_Main_Data().Current_Language);
  platform::Application::instance().set_main_form(form);
  form->Open_Form(LOGIC_TRUE, LOGIC_TRUE);
  // Cleared before the delete, so the application never holds the address of a freed form.
  platform::Application::instance().set_main_form(nullptr);
  delete form;
}

}  // namespace zyl
