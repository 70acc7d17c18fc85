#include "platform/ui/menus.h"

#include "platform/ui/application.h"
#include "platform/ui/modal_host.h"

namespace zyl::platform {

MenuItem::MenuItem(Component* owner) : Component(owner) {}

int MenuItem::count() const {
  int n = 0;
  for (int i = 0; i < component_count(); ++i) {
    if (dynamic_cast<MenuItem*>(component(i))) ++n;
  }
  return n;
}

MenuItem* MenuItem::item(int index) const {
  int n = 0;
  for (int i = 0; i < component_count(); ++i) {
    if (auto* m = dynamic_cast<MenuItem*>(component(i))) {
      if (n++ == index) return m;
    }
  }
  return nullptr;
}

MenuItem* MenuItem::add(const std::string& name, const std::string& caption) {
  auto* m = new MenuItem(this);
  m->set_name(name);
  m->set_caption(caption);
  return m;
}

void MenuItem::click() {
  if (enabled_ && on_click) on_click(*this);
}

PopupMenu::PopupMenu(Component* owner) : Component(owner), root_(new MenuItem(this)) {}

MenuItem* PopupMenu::find_item(const std::string& name) const {
  return dynamic_cast<MenuItem*>(root_->find_component_deep(name));
}

std::string PopupMenu::popup(int x, int y) {
  if (on_popup) on_popup(*this);
  ComponentRef<PopupMenu> alive(this);
  const std::string chosen = Application::instance().modal_host().popup_menu(*this, x, y);
  if (!alive || chosen.empty()) return chosen;
  if (MenuItem* m = find_item(chosen); m && m->enabled() && m->visible()) m->click();
  return chosen;
}

}  // namespace zyl::platform
