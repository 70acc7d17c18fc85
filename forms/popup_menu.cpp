/*
 * Builds the popup menu that is shown and keeps its items captioned, numbered and switched.
 * Additions all end in Add_son_Menu, which finds or creates the item, renumbers the menu and only
 * then writes the caption, because the caption carries the number. An item holds a base mode and a
 * current mode: what is seen follows the current one, is_allowed follows the base one. Items read
 * the language from the menu they hang under, so a language change only has to be stored there and
 * the captions applied again.
 */
#include "forms/popup_menu.h"

#include "dictionary/users.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"

namespace zyl {

namespace {

// Modes that lock an item: once one of them is current, o_form_popup_item::mode ignores later
// changes.
bool Always_Mode(T_Control_Mode m) {
  return m == T_Control_Mode::CONTROL_IS_ALWAYS_EDITED || m == T_Control_Mode::CONTROL_IS_ALWAYS_DISPLAYED ||
         m == T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN;
}
bool Hidden_Mode(T_Control_Mode m) {
  return m == T_Control_Mode::CONTROL_IS_HIDDEN || m == T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN;
}
bool Edit_Mode(T_Control_Mode m) {
  return m == T_Control_Mode::CONTROL_IS_UNKNOWN || m == T_Control_Mode::CONTROL_IS_EDITED ||
         m == T_Control_Mode::CONTROL_IS_ALWAYS_EDITED;
}
bool Displayed_Mode(T_Control_Mode m) {
  return m == T_Control_Mode::CONTROL_IS_DISPLAYED || m == T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP ||
         m == T_Control_Mode::CONTROL_IS_ALWAYS_DISPLAYED;
}

// Climbs the owner chain, since an item may be a son of another item rather than of the menu
// itself. Answers nullptr for an item with no menu above it, whose caption is then left alone.
O_Form_PopupMenu* Menu_Of(const platform::Component* c) {
  for (const platform::Component* o = c; o; o = o->owner())
    if (auto* m = dynamic_cast<const O_Form_PopupMenu*>(o)) return const_cast<O_Form_PopupMenu*>(m);
  return nullptr;
}

// A copy of the direct children only, so a caller may delete items while going through it.
// Platform items of another class are left out and do not count as positions.
std::vector<o_form_popup_item*> Items_Of(platform::MenuItem& father) {
  std::vector<o_form_popup_item*> out;
  for (int i = 0; i < father.count(); ++i)
    if (auto* it = dynamic_cast<o_form_popup_item*>(father.item(i))) out.push_back(it);
  return out;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Items

o_form_popup_item::o_form_popup_item(platform::Component* owner) : platform::MenuItem(owner) {}
o_form_popup_item::~o_form_popup_item() = default;

void o_form_popup_item::acaption(std::string_view text) {
  f_acaption = text;
  Apply_Caption();
}

void o_form_popup_item::lcaption(std::string_view text) {
  f_lcaption = text;
  Apply_Caption();
}

void o_form_popup_item::mode(T_Control_Mode m) {
  // The current mode decides, not the new one: an item that is CONTROL_IS_ALWAYS_HIDDEN stays
  // hidden after menu_visible(true).
  if (Always_Mode(f_mode)) return;
  f_mode = m;
  set_visible(!Hidden_Mode(m));
  // Only the non-stop displayed mode greys the item; CONTROL_IS_DISPLAYED leaves it enabled.
  set_enabled(m != T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
}

void o_form_popup_item::org_mode(T_Control_Mode m) {
  // The base mode is stored even where mode() then refuses the change, so the two can differ.
  f_org_mode = m;
  mode(m);
}

T_Logic o_form_popup_item::menu_visible() const {
  return Hidden_Mode(f_mode) ? LOGIC_FALSE : LOGIC_TRUE;
}

bool o_form_popup_item::menu_enable() const {
  return Edit_Mode(f_mode) || Displayed_Mode(f_mode);
}

T_Logic o_form_popup_item::is_allowed() const {
  // Reads the base mode, so hiding or disabling the item for a while does not change the answer.
  return Edit_Mode(f_org_mode) ? LOGIC_TRUE : LOGIC_FALSE;
}

void o_form_popup_item::Apply_Caption() {
  O_Form_PopupMenu* menu = Menu_Of(this);
  if (!menu) return;
  if (separator()) {
    set_caption("-");
    return;
  }
  // Every language but Arabic shows the Latin caption, including LANG_NONE, which a new menu
  // starts with.
  set_caption(platform::numbered_caption(f_order, menu->Language() == T_Language::ARABIC ? f_acaption : f_lcaption));
}

// ---------------------------------------------------------------------------------------------
// The menu

O_Form_PopupMenu::O_Form_PopupMenu(platform::Component* owner) : platform::PopupMenu(owner) {}

void O_Form_PopupMenu::Language(T_Language language) {
  if (language == f_language) return;
  // Stored before the captions are applied, as each item reads it back through Menu_Of.
  f_language = language;
  set_right_to_left(Lang_Direction(language) == 0);
  Apply_Captions();
}

o_form_popup_item* O_Form_PopupMenu::Get_Menu_By_Name(std::string_view name) const {
  const std::string wanted = Upper_Text(name);
  o_form_popup_item* found = nullptr;
  const_cast<O_Form_PopupMenu*>(this)->items().for_each_component([&](platform::Component& c) {
    // The walk cannot be stopped, so this test keeps the first match.
    if (found) return;
    if (auto* it = dynamic_cast<o_form_popup_item*>(&c); it && Upper_Text(it->name()) == wanted) found = it;
  });
  return found;
}

o_form_popup_item* O_Form_PopupMenu::Add_son_Menu(o_form_popup_item* father, std::string_view id,
                                                  Handler handler, std::string_view lcaption,
                                                  std::string_view acaption) {
  o_form_popup_item* item = Get_Menu_By_Name(id);
  if (!item) {
    // The owner is the only link made to the father and is what Menu_Of climbs later. For an item
    // that already exists the father argument has no effect.
    item = new o_form_popup_item(father ? static_cast<platform::Component*>(father) : &items());
    item->set_name(std::string(id));
  }
  item->acaption(acaption);
  item->lcaption(lcaption);
  item->on_click = std::move(handler);
  // Has to come before set_menus_order, so that a new separator takes no number.
  if (acaption == "-") item->separator(true);
  set_menus_order();
  // The caption setters above ran with the old order, so the caption is written again with the new
  // one. Other items keep their shown captions until Apply_Captions.
  item->Apply_Caption();
  return item;
}

o_form_popup_item* O_Form_PopupMenu::Add_Menu(std::string_view id, std::string_view acaption, Handler handler,
                                              std::string_view lcaption) {
  return Add_son_Menu(nullptr, id, std::move(handler), lcaption, acaption);
}

o_form_popup_item* O_Form_PopupMenu::Add_Separator(std::string_view id) {
  return Add_Menu(id, "-", nullptr, "-");
}

o_form_popup_item* O_Form_PopupMenu::Add_Menu_for_admin(std::string_view id, std::string_view acaption,
                                                        Handler handler, std::string_view lcaption) {
  o_form_popup_item* item = Add_son_Menu(nullptr, id, std::move(handler), lcaption, acaption);
  // The user is looked up once, when the item is added; a later change of user does not alter the
  // item.
  item->org_mode(Current_User().Is_Admin() == LOGIC_TRUE ? T_Control_Mode::CONTROL_IS_EDITED
                                                         : T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
  return item;
}

o_form_popup_item* O_Form_PopupMenu::Add_Menu_Secured(std::string_view id, std::string_view acaption,
                                                      Handler handler, std::string_view lcaption) {
  o_form_popup_item* item = Add_son_Menu(nullptr, id, std::move(handler), lcaption, acaption);
  item->set_tag(o_form_popup_item::kSecuredTag);
  return item;
}

int O_Form_PopupMenu::count() const {
  return static_cast<int>(Items_Of(const_cast<O_Form_PopupMenu*>(this)->items()).size());
}

o_form_popup_item* O_Form_PopupMenu::get_item(int position) const {
  auto all = Items_Of(const_cast<O_Form_PopupMenu*>(this)->items());
  if (position < 0 || position >= static_cast<int>(all.size())) return nullptr;
  return all[static_cast<std::size_t>(position)];
}

void O_Form_PopupMenu::Clear_Menus() {
  auto all = Items_Of(items());
  for (auto it = all.rbegin(); it != all.rend(); ++it) delete *it;
}

// Hidden items and separators are skipped and keep the order they had. With Open, a separator, a
// hidden Print and Close, Open gets 1 and Close gets 2. Sons start again from 1 under each father;
// those of a skipped father are not renumbered.
void O_Form_PopupMenu::set_menus_order() {
  int n = 0;
  for (o_form_popup_item* top : Items_Of(items())) {
    if (!top->visible() || top->separator()) continue;
    top->order(++n);
    int m = 0;
    for (o_form_popup_item* son : Items_Of(*top)) {
      if (!son->visible() || son->separator()) continue;
      son->order(++m);
    }
  }
}

void O_Form_PopupMenu::Apply_Captions() {
  items().for_each_component([](platform::Component& c) {
    if (auto* it = dynamic_cast<o_form_popup_item*>(&c)) it->Apply_Caption();
  });
}

}  // namespace zyl
