#include "shell/master_form.h"

#include <algorithm>

#include "controls/page_control.h"
#include "controls/panels.h"
#include "database/query.h"
#include "database/sql_text.h"
#include "database/table_schema_ops.h"
#include "dictionary/users.h"
#include "forms/form_props.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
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
#include "shell/main_module.h"

namespace zyl {

namespace {

constexpr T_Result kAdmin_Only = -1101;
constexpr int kStatus_Height = 20;

void Run_Item(O_Menu_Item* item) {
  if (auto* active = dynamic_cast<O_Active_Menu_Item*>(item)) active->Do_Menu_Click();
}

bool Is_Tools(const O_Menu_Item& item) {
  return item.Id() == "_TOOLS_DEF";
}

// Adds the visible sons of the item to the popup item, depth first; leaves run their click road.
void Fill_Popup(platform::MenuItem& into, O_Menu_Item& item, T_Language language) {
  for (int i = 0; i < item.Count(); ++i) {
    O_Menu_Item& son = *item.Get_Item(i);
    if (!son.Visible) continue;
    platform::MenuItem* entry = into.add(son.Id(), Menu_Item_Caption(son, language));
    entry->set_enabled(son.Enabled);
    if (son.Count() > 0) {
      Fill_Popup(*entry, son, language);
    } else if (!Is_Menu_Separator(son)) {
      O_Menu_Item* target = &son;
      entry->on_click = [target](platform::Component&) { Run_Item(target); };
    }
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The menu bar

O_Menu_Bar::O_Menu_Bar(platform::Component* owner) : platform::CustomPanel(owner) {
  set_name("MAIN_MENU_BAR");
  set_bevel_outer(platform::BevelCut::bvNone);
  set_show_caption(false);
  set_height(kHeight);
}

void O_Menu_Bar::Load(o_main_menu& menu, T_Language language) {
  for (platform::SpeedButton* b : f_buttons) delete b;
  f_buttons.clear();
  f_items.clear();
  f_language = language;
  const bool rtl = language == T_Language::ARABIC;
  int x = 2;
  for (int i = 0; i < menu.Count(); ++i) {
    O_Menu_Item* item = menu.Get_item(i);
    if (!item->Visible || Is_Menu_Separator(*item)) continue;
    auto* button = new platform::SpeedButton(this);
    button->set_name("MENU_" + std::to_string(f_items.size()));
    button->set_parent(this);
    button->set_flat(true);
    const std::string caption = Menu_Item_Caption(*item, language);
    button->set_text(caption);
    const int width = std::max(60, static_cast<int>(Text_Length(caption)) * 8 + 16);
    button->set_bounds(rtl ? client_width() - x - width : x, 1, width, kHeight - 2);
    x += width + 2;
    const int index = static_cast<int>(f_items.size());
    button->on_click = [this, index](platform::Component&) { Open_Menu(index); };
    f_items.push_back(item);
    f_buttons.push_back(button);
  }
}

std::string O_Menu_Bar::Button_Caption(int index) const {
  return f_buttons.at(static_cast<std::size_t>(index))->text();
}

void O_Menu_Bar::Open_Menu(int index) {
  O_Menu_Item* item = f_items.at(static_cast<std::size_t>(index));
  if (item->Count() == 0) {
    Run_Item(item);
    return;
  }
  platform::PopupMenu popup(nullptr);
  popup.set_right_to_left(f_language == T_Language::ARABIC);
  Fill_Popup(popup.items(), *item, f_language);
  platform::SpeedButton* button = f_buttons.at(static_cast<std::size_t>(index));
  const platform::Point at = button->client_to_screen({0, button->height()});
  popup.popup(at.x, at.y);
}

// ---------------------------------------------------------------------------------------------
// The menu tree panel

O_Custom_Panel_Menu_Tree::O_Custom_Panel_Menu_Tree(platform::Component* owner) : O_CustomTree(owner) {
  set_name("MENU_TREE");
  BoldOnSelect(LOGIC_FALSE);
  image_shape(t_node_image_shape::isMenu);
}

void O_Custom_Panel_Menu_Tree::Add_Branch(O_TreeNode* parent, O_Menu_Item& item) {
  if (!item.Visible) return;
  const std::string atext = Menu_Item_ACaption(item), ltext = Menu_Item_LCaption(item);
  const bool line = Trim_Text(atext) == "-" || Trim_Text(ltext) == "-" || Is_Menu_Separator(item);
  const std::string dashes(70, '-');
  O_TreeNode* node = New_Node(line ? dashes : atext, line ? dashes : ltext, item.Id());
  node->Data(&item);
  Add(parent, node);
  for (int i = 0; i < item.Count(); ++i) Add_Branch(node, *item.Get_Item(i));
}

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

O_Menu_Item* O_Custom_Panel_Menu_Tree::Item_Of(const O_TreeNode* node) {
  return node != nullptr ? dynamic_cast<O_Menu_Item*>(node->Data()) : nullptr;
}

bool O_Custom_Panel_Menu_Tree::Run_Node(O_TreeNode* node) {
  O_Menu_Item* item = Item_Of(node);
  if (item == nullptr || node->HasChildren() || Is_Menu_Separator(*item)) return false;
  Run_Item(item);
  return true;
}

T_Logic O_Custom_Panel_Menu_Tree::Menu_Property(O_TreeNode* node) {
  O_Menu_Item* item = Item_Of(node);
  if (item == nullptr || node->HasChildren()) return LOGIC_FALSE;
  // Renaming an item changes the company's menu for every user.
  if (Current_User().Is_Admin() != LOGIC_TRUE) {
    Show_Error(O_Main_Data().Current_Language, kAdmin_Only);
    return LOGIC_FALSE;
  }
  return LOGIC_TRUE;
}

std::string O_Custom_Panel_Menu_Tree::Node_Label(const O_TreeNode* node) const {
  return node != nullptr ? std::to_string(node->GetNodeOrder() + 1) : std::string();
}

std::string O_Custom_Panel_Menu_Tree::Command_Caption(std::string_view command) const {
  if (command == Menu_Attribute_Command) return Language() == T_Language::ARABIC ? "مواصفات القائمة" : "Menu Property";
  return O_CustomTree::Command_Caption(command);
}

bool O_Custom_Panel_Menu_Tree::Run_Command(std::string_view command) {
  if (command != Menu_Attribute_Command) return O_CustomTree::Run_Command(command);
  Menu_Property(Current_Node());
  return true;
}

void O_Custom_Panel_Menu_Tree::key_down(std::uint16_t& key, platform::ShiftState shift) {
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
    platform::DrawGrid::dbl_click();
    Run_Node(node);
    return;
  }
  O_CustomTree::dbl_click();
}

void O_Custom_Panel_Menu_Tree::mouse_down(platform::MouseButton button, platform::ShiftState shift, int x, int y) {
  O_CustomTree::mouse_down(button, shift, x, y);
  if (button != platform::MouseButton::mbRight) return;
  if (O_TreeNode* node = GetItem(x, y)) Current_Node(node);
  Show_Popup(x, y);
}

void O_Custom_Panel_Menu_Tree::Show_Popup(int x, int y) {
  platform::PopupMenu popup(nullptr);
  popup.set_right_to_left(Language() == T_Language::ARABIC);
  for (const char* command : {Expand_All_Command, Collapse_All_Command, Menu_Attribute_Command})
    popup.add(command, Command_Caption(command));
  const platform::Point at = client_to_screen({x, y});
  const std::string chosen = popup.popup(at.x, at.y);
  if (!chosen.empty()) Run_Command(chosen);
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

T_Result O_Groups_Menu_Panel::Load_Groups(std::string_view session_id, std::string_view module_id,
                                          std::string_view user_id, o_main_menu& menu) {
  f_groups.clear();
  f_active = -1;
  if (Is_Table_Exist(session_id, "S_MENU_GROUP_TBL") == 0) {
    O_Query query;
    query.Name = "Menu_Groups";
    query.SQL = {"Select *", "From &S_MENU_GROUP_TBL A", "Where MODULE_ID=" + Sql_Literal(module_id),
                 "And COMP_ID=" + Sql_Literal(get_session_comp_id(session_id)),
                 "And ((USER_NO=" + Sql_Literal(user_id) + " )", "    OR (USER_NO=" + Sql_Literal("NO") + " ))",
                 "Order By USER_NO,GROUP_ID"};
    if (query.Open_Query(session_id) == 0)
      for (query.First(); query.not_eof(); query.Next()) {
        const std::string id = query.AsText_trim("GROUP_ID");
        auto group = std::find_if(f_groups.begin(), f_groups.end(), [&](const T_Group& g) { return g.Id == id; });
        if (group == f_groups.end()) {
          f_groups.push_back({id, query.AsText_trim("ANAME"), query.AsText_trim("LNAME"), {}});
          group = f_groups.end() - 1;
        }
        if (O_Menu_Item* item = menu.Get_Menu_Item(query.AsText_trim("MENU_ID"))) group->Items.push_back(item);
      }
  }
  for (platform::PushButton* b : f_group_buttons) delete b;
  f_group_buttons.clear();
  for (std::size_t i = 0; i < f_groups.size(); ++i) {
    auto* button = new platform::PushButton(this);
    button->set_parent(this);
    button->set_name("GROUP_" + std::to_string(i));
    const int index = static_cast<int>(i);
    button->on_click = [this, index](platform::Component&) { Active_Group_Index(index); };
    f_group_buttons.push_back(button);
  }
  if (!f_groups.empty()) Active_Group_Index(0);
  return 0;
}

void O_Groups_Menu_Panel::Active_Group_Index(int index) {
  if (index < 0 || index >= Group_Count()) return;
  f_active = index;
  Layout();
}

void O_Groups_Menu_Panel::Language(T_Language language) {
  f_language = language;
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
    const int y = i <= f_active ? top : h - (Group_Count() - i) * bh;
    b->set_bounds(0, y, w, bh);
    if (i <= f_active) top += bh;
  }
  if (f_active < 0) return;
  const T_Group& group = f_groups[static_cast<std::size_t>(f_active)];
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
  if (buttons < 0) return kept;
  if (buttons <= 59) return {50, 20, 6};
  if (buttons <= 85) return {kept.Row_Height, 10, 7};
  if (buttons <= 100) return {kept.Row_Height, 10, 8};
  if (buttons <= 3000) return {40, 10, 8};
  return kept;
}

O_Menus_Areas::O_Menus_Areas(platform::WinControl& holder) : f_holder(holder) {}

O_Menus_Areas::~O_Menus_Areas() = default;  // the buttons belong to the holder

void O_Menus_Areas::Load_From_Menu(o_main_menu& menu, T_Language language) {
  for (platform::SpeedButton* b : f_buttons) delete b;
  f_buttons.clear();
  f_items.clear();
  f_blocks.clear();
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
      button->set_name("AREA_" + son.Id());
      button->set_text(language == T_Language::ARABIC ? Menu_Item_ACaption(son) : Menu_Item_LCaption(son));
      O_Menu_Item* target = &son;
      button->on_click = [target](platform::Component&) { Run_Item(target); };
      button->set_visible(f_visible);
      f_buttons.push_back(button);
      f_items.push_back(&son);
      f_blocks.push_back(block);
    }
  };
  for (int i = 0; i < menu.Count(); ++i)
    if (!Is_Tools(*menu.Get_item(i))) walk(*menu.Get_item(i), i);
  f_metrics = Menu_Area_Metrics(count(), f_metrics);
}

void O_Menus_Areas::Visible(bool on) {
  f_visible = on;
  for (platform::SpeedButton* b : f_buttons) b->set_visible(on);
}

void O_Menus_Areas::Layout(int top) {
  if (f_metrics.Columns == 0) return;
  const int w = f_holder.client_width() / f_metrics.Columns;
  int y = top - f_metrics.Row_Height - f_metrics.Gap, column = 0, block = -1;
  for (int i = 0; i < count(); ++i) {
    if (f_blocks[static_cast<std::size_t>(i)] != block) {
      block = f_blocks[static_cast<std::size_t>(i)];
      y += f_metrics.Row_Height + f_metrics.Gap;
      column = 0;
    } else if (column >= f_metrics.Columns) {
      y += f_metrics.Row_Height;
      column = 0;
    }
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
  f_status = new ZYL_Status_Panel(this);
  f_status->set_name("F_VIRTUALSTATUSBAR");
  f_status->set_parent(this);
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
    Set_Main_Page_Control(f_pages);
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
  f_areas = std::make_unique<O_Menus_Areas>(*holder);
  set_border_icons(static_cast<unsigned>(platform::BorderIcon::biSystemMenu) |
                   static_cast<unsigned>(platform::BorderIcon::biMinimize));
  set_bounds(0, 0, platform::Screen::width(), platform::Screen::height());
  set_window_state(platform::WindowState::wsMaximized);
  on_resize = [this](platform::Component&) { Layout_Panels(); };
}

TMaster_Form::~TMaster_Form() {
  if (f_pages != nullptr && Main_Page_Control() == f_pages) Set_Main_Page_Control(nullptr);
}

void TMaster_Form::Start_Form(platform::Component* sender) {
  o_preForm::Start_Form(sender);
  O_Active_Main_Menu& menu = Active_Main_Menu();
  const std::string session = menu.session_id.empty() ? Current_Session_Id() : menu.session_id;
  f_tree->Tree()->Main_Menu_Id(menu.Id);
  f_tree->Tree()->font().set_size(6);
  f_tree->Tree()->Selected_Node_Color(12615680);
  f_tree->Begin_Loading(menu);
  f_tree->Language(Language());
  f_groups->Load_Groups(session, menu.Module_Id, get_session_user_id(session), menu);
  if (f_groups->Active_Group_Index() < 0) Hide_Button("SYS_BTN_TOGGEL_OUTLOOK");
  f_areas->Load_From_Menu(menu, Language());
  f_areas->Visible(Main_Sys_Params().Show_Menu_area());
  f_status->session_id_external(session);
  f_status->Bar_Text(" " + get_session_user_id(session) + "  |  " + get_session_comp_id(session));
  f_status->Start_Status();
  f_logo->set_visible(false);
  Language(Language());
}

void TMaster_Form::Language(T_Language language) {
  o_preForm::Language(language);
  Active_Main_Menu().Language = language;
  O_Main_Data().Current_Language = language;
  if (f_menu_bar == nullptr) return;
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
  Layout_Panels();
}

void TMaster_Form::Layout_Panels() {
  if (f_menu_bar == nullptr || f_laying_out) return;
  f_laying_out = true;
  const bool rtl = Language() == T_Language::ARABIC;
  // The bar's buttons start at its reading edge, which moves with its width.
  f_menu_bar->Load(Active_Main_Menu(), Language());
  int top = f_menu_bar->height() + (Panel() != nullptr ? Panel()->height() : 0);
  // The status bar floats 6 pixels inside the client's edges.
  const int status_top = client_height() - 6 - kStatus_Height;
  f_status->set_bounds(6, status_top, std::max(0, client_width() - 12), kStatus_Height);
  int bottom = status_top;
  int width = client_width();
  if (f_pages != nullptr) {
    f_pages->set_bounds(0, top, client_width(), std::max(0, status_top - 2 - top));
    top = 0;
    bottom = f_main_tab->client_height();
    width = f_main_tab->client_width();
  }
  const int tree_width = std::max(200, width / 4);
  f_panel_tree->set_bounds(rtl ? width - tree_width : 0, top, tree_width, std::max(0, bottom - top));
  f_groups->set_bounds(rtl ? 5 : width - 205, top, 200, std::max(0, bottom - top - 50));
  f_areas->Layout(top + 30);
  f_logo->set_bounds((client_width() - f_logo->width()) / 2 + 5, (client_height() - f_logo->height()) / 2 + 5,
                     f_logo->width(), f_logo->height());
  f_laying_out = false;
}

void TMaster_Form::set_bounds(int left, int top, int width, int height) {
  o_preForm::set_bounds(left, top, width, height);
  Layout_Panels();
}

void TMaster_Form::Toggle_Menu_Tree() {
  f_panel_tree->set_visible(!f_panel_tree->visible());
  if (f_panel_tree->visible()) f_areas->Visible(false);
  invalidate();
}

void TMaster_Form::Toggle_Menu_Buttons() {
  f_areas->Visible(!f_areas->Visible());
  if (f_areas->Visible()) {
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

bool TMaster_Form::close_query() {
  // An installation may keep the program open for good.
  if (Trim_Text(Main_Sys_Params().get_param_text("S_NOT_CLOSED_PROG")) == "1") return false;
  if (!o_preForm::close_query()) return false;
  return Close_Open_Forms() == 0;
}

void Run_Master_Form(std::string_view session_id) {
  auto* form = new TMaster_Form(&platform::Application::instance());
  form->set_name("MASTER_FORM");
  form->Complete_Creation();
  form->release_On_Close(false);  // freed here once it closed
  form->session_id(session_id);
  form->Language(O_Main_Data().Current_Language);
  platform::Application::instance().set_main_form(form);
  form->Open_Form(LOGIC_TRUE, LOGIC_TRUE);
  platform::Application::instance().set_main_form(nullptr);
  delete form;
}

}  // namespace zyl
